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

// A counter-drawn number "YYYY" + serial; `seedSql` yields the greatest serial of :pPREFIX in the
// owning table.
std::optional<QString> nextNumber(db::Connection &connection, const QString &kind, const QString &year,
    const QString &seedSql, const database::CounterUser &user)
{
    if (!isYear(year))
        return std::nullopt;
    const auto serial = database::nextCounterValue(connection, { kind, year }, { seedSql }, 9999, user);
    if (!serial)
        return std::nullopt;
    return year + QString::number(*serial).rightJustified(4, u'0');
}

} // namespace

std::optional<QString> nextRetirementMngNo(
    db::Connection &connection, const QString &year, const database::CounterUser &user)
{
    return nextNumber(connection, QStringLiteral("RCAL"), year,
        QStringLiteral("SELECT MAX(CAST(SUBSTR(RCAL_MNG_NO, 5, 4) AS INTEGER)) FROM QE010MS "
                       "WHERE LENGTH(RCAL_MNG_NO) = 8 AND SUBSTR(RCAL_MNG_NO, 1, 4) = :pPREFIX"),
        user);
}

std::optional<QString> nextYearEndMngNo(
    db::Connection &connection, const QString &year, const database::CounterUser &user)
{
    return nextNumber(connection, QStringLiteral("YCAL"), year,
        QStringLiteral("SELECT MAX(CAST(SUBSTR(YCAL_MNG_NO, 5, 4) AS INTEGER)) FROM QE020MS "
                       "WHERE LENGTH(YCAL_MNG_NO) = 8 AND SUBSTR(YCAL_MNG_NO, 1, 4) = :pPREFIX"),
        user);
}

} // namespace insa::procs::settlement
