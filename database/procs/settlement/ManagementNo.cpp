/*
 * Both public functions draw a number through one helper and differ only in the counter kind,
 * table and column they pass. The helper refuses a malformed year, lets the counter seed itself
 * from the table's numbers, and joins the year and the padded serial.
 */
#include "database/procs/settlement/ManagementNo.h"

namespace insa::procs::settlement {

namespace {

bool isYear(const QString &year)
{
    if (year.size() != 4)
        return false;
    for (const QChar c : year)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// A counter-drawn number "YYYY" + serial of `kind`, whose counter starts after the greatest
// number of the year in `column` of `table` (program constants, never input).
std::optional<QString> nextNumber(db::Connection &connection, const QString &kind, const QString &table,
    const QString &column, const QString &year, const database::CounterUser &user)
{
    if (!isYear(year))
        return std::nullopt;
    // Eight-character numbers with the year's prefix count, and characters 5 to 8 are cast to a
    // number: 20250012 as the greatest yields 12.
    const database::CounterSeed seed { QStringLiteral("SELECT MAX(CAST(SUBSTR(%1, 5, 4) AS INTEGER)) FROM %2 "
                                                      "WHERE LENGTH(%1) = 8 AND SUBSTR(%1, 1, 4) = :pPREFIX")
                                           .arg(column, table) };
    const auto serial = database::nextCounterValue(connection, { kind, year }, seed, 9999, user);
    if (!serial)
        return std::nullopt;
    // The padding keeps the eight characters that the seed query's LENGTH test looks for: serial 7
    // of 2025 gives 20250007.
    return year + QString::number(*serial).rightJustified(4, u'0');
}

} // namespace

std::optional<QString> nextRetirementMngNo(
    db::Connection &connection, const QString &year, const database::CounterUser &user)
{
    return nextNumber(
        connection, QStringLiteral("RCAL"), QStringLiteral("QE010MS"), QStringLiteral("RCAL_MNG_NO"), year, user);
}

std::optional<QString> nextYearEndMngNo(
    db::Connection &connection, const QString &year, const database::CounterUser &user)
{
    return nextNumber(
        connection, QStringLiteral("YCAL"), QStringLiteral("QE020MS"), QStringLiteral("YCAL_MNG_NO"), year, user);
}

} // namespace insa::procs::settlement
