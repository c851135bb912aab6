/*
 * Works out the standard income of an insurance grade, in C++ for a single band and as an SQL
 * expression for whole queries. Both take the top grade and its addition from a rule that read()
 * loads from settings, and both must round alike. gradeBandAt finds the band valid on a day and
 * applies that rule to it.
 */
#include "database/procs/payroll/StandardIncome.h"

#include "platform/db/Query.h"

namespace insa::procs::payroll {

namespace {

// Text that is not a whole number, blank included, gives the fallback.
qint64 infoNumber(db::Connection &connection, const char *code, qint64 fallback)
{
    const QString text
        = db::Query::scalar(connection, QStringLiteral("SELECT INFO_VALUE FROM QJ050MS WHERE INFO_CODE = :pINFO_CODE"),
            { { QStringLiteral("pINFO_CODE"), QString::fromLatin1(code) } })
              .trimmed();
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok ? value : fallback;
}

} // namespace

// Each setting falls back to the rule's own initial value independently of the others.
StandardIncomeRule StandardIncomeRule::read(db::Connection &connection)
{
    StandardIncomeRule rule;
    rule.pension.grade = infoNumber(connection, "61", rule.pension.grade);
    rule.pension.addition = infoNumber(connection, "62", rule.pension.addition);
    rule.health.grade = infoNumber(connection, "63", rule.health.grade);
    rule.health.addition = infoNumber(connection, "64", rule.health.addition);
    return rule;
}

// The top grade ignores its upper bound. Otherwise, bounds 1,015,000 and 1,030,000 give 2,055,000
// doubled, cut to 2,040,000, so 1,020,000.
qint64 StandardIncomeRule::income(InsuranceTable table, qint64 grade, qint64 amouFrom, qint64 amouTo) const
{
    const TopGrade &t = top(table);
    if (grade == t.grade)
        return amouFrom + t.addition;
    // (from + to) / 2 + 5000 cut to ten-thousands is (from + to + 10000) cut to twenty-thousands,
    // halved; whole numbers throughout.
    const qint64 doubled = amouFrom + amouTo + 10000;
    const qint64 cut = doubled - doubled % 20000;
    return cut / 2;
}

// Must stay in step with income(). The space after the modulo sign matters: without it, arg()
// would take the digits as a placeholder. The alias is inserted as plain text.
QString StandardIncomeRule::incomeSql(InsuranceTable table, const QString &alias) const
{
    const TopGrade &t = top(table);
    return QStringLiteral(
        "(CASE WHEN %1.CLAS_GRAD = %2 THEN %1.AMOU_FROM + %3"
        " ELSE ((%1.AMOU_FROM + %1.AMOU_TO + 10000) - (%1.AMOU_FROM + %1.AMOU_TO + 10000) % 20000) / 2"
        " END)")
        .arg(alias)
        .arg(t.grade)
        .arg(t.addition);
}

QString gradeTable(InsuranceTable table)
{
    return table == InsuranceTable::Health ? QStringLiteral("QH011MS") : QStringLiteral("QH012MS");
}

// A grade that is not a number, or has no band on the day, returns the band as initialised.
GradeBand gradeBandAt(db::Connection &connection, InsuranceTable table, const QString &grade, const QString &day)
{
    GradeBand band;
    bool ok = false;
    const qint64 number = grade.trimmed().toLongLong(&ok);
    if (!ok)
        return band;
    // A period without an end date counts as open; if periods overlap, the latest start wins.
    db::Query q(connection,
        QStringLiteral("SELECT B.CLAS_GRAD, B.AMOU_FROM, B.AMOU_TO, B.PENS_AMOU FROM ") + gradeTable(table)
            + QStringLiteral(" B JOIN QH010MS P ON P.FROM_DATE = B.FROM_DATE WHERE B.CLAS_GRAD = :pCLAS_GRAD"
                             " AND P.FROM_DATE <= :pDAY AND COALESCE(P.TODA_DATE, '2100-01-01') >= :pDAY"
                             " ORDER BY P.FROM_DATE DESC"));
    q.bind(QStringLiteral("pCLAS_GRAD"), number).bind(QStringLiteral("pDAY"), day);
    q.exec();
    if (!q.next())
        return band;
    band.found = true;
    band.premium = q.isNull(3) ? 0 : q.int64(3);
    // A band missing a bound it needs has no standard income.
    const StandardIncomeRule rule = StandardIncomeRule::read(connection);
    // Only the top grade can do without an upper bound. The band still counts as found and keeps
    // its premium.
    if (q.isNull(1) || (q.isNull(2) && number != rule.top(table).grade))
        return band;
    band.standardIncome = rule.income(table, number, q.int64(1), q.isNull(2) ? 0 : q.int64(2));
    return band;
}

} // namespace insa::procs::payroll
