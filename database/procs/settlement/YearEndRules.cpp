/*
 * Answers the questions that guard year-end input (is a period open, is the year filed, is the
 * employee settled, is a mid-year type allowed) and builds the texts, date bounds and SQL
 * fragments that go with them. The two window bounds rest on isSettlementYear and are empty for a
 * year that fails it; leaverWindowSql and leaverAsOfSql write the placeholders that
 * bindLeaverWindow fills. Dates are compared as 'YYYY-MM-DD' text, whose character order is also
 * the date order. Nothing is cached or written: the state checks query QE050MS and QE020MS at each
 * call.
 */
#include "database/procs/settlement/YearEndRules.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QDate>

namespace insa::procs::settlement {

namespace {

struct YearEndPeriodColumns
{
    const char *begin;
    const char *end;
};

YearEndPeriodColumns periodColumnsOf(YearEndPeriod period)
{
    switch (period) {
    case YearEndPeriod::Input:
        return { "IN_BGN_DATE", "IN_END_DATE" };
    case YearEndPeriod::Query:
        return { "SR_BGN_DATE", "SR_END_DATE" };
    case YearEndPeriod::Result:
        return { "RE_BGN_DATE", "RE_END_DATE" };
    case YearEndPeriod::Opening:
        break;
    }
    // Opening leaves the switch by its break and lands here, pairing the begin of Input with the
    // end of Result.
    return { "IN_BGN_DATE", "RE_END_DATE" };
}

QString yearEndRefusal(const char *done, const QString &work)
{
    // The literal holds Korean text in a narrow string, so it has to be decoded as UTF-8 before it
    // is joined.
    return QString::fromUtf8(done) + work + QStringLiteral(" 할수 없습니다.");
}

} // namespace

bool yearEndPeriodOpen(db::Connection &connection, const QString &year, YearEndPeriod period)
{
    // Column names cannot be bound, so they are spliced in from the fixed pairs above; year and
    // date stay parameters.
    const YearEndPeriodColumns c = periodColumnsOf(period);
    // A NULL bound compares as unknown, so a period with an empty bound never counts.
    const QString sql = QStringLiteral("SELECT COUNT(*) AS CNT FROM QE050MS WHERE YCAL_YEAR = :P1 AND %1 <= :pTODAY "
                                       "AND %2 >= :pTODAY")
                            .arg(QLatin1String(c.begin), QLatin1String(c.end));
    // The count is compared as text: two overlapping rows give "2" and read as closed, just as
    // none does.
    return db::Query::scalar(connection, sql,
               { { QStringLiteral("P1"), year }, { QStringLiteral("pTODAY"), connection.serverDate() } })
        == QLatin1String("1");
}

bool isSettlementYear(const QString &year)
{
    if (year.size() != 4)
        return false;
    for (const QChar ch : year)
        if (!ch.isDigit())
            return false;
    // For "2024" the date tested is 2023-12-16; "0001" fails because QDate has no year 0.
    return QDate(year.toInt() - 1, 12, 16).isValid();
}

QString leaverWindowFrom(const QString &year)
{
    return isSettlementYear(year) ? QString::number(year.toInt() - 1) + QStringLiteral("-12-16") : QString();
}

QString leaverWindowTo(const QString &year)
{
    return isSettlementYear(year) ? year + QStringLiteral("-12-15") : QString();
}

QString leaverWindowSql(const QString &alias)
{
    // For 2024 a leaver of 2023-12-15 is left out and one of 2023-12-16 is kept; the far date
    // 2100-01-01 lets a serving employee pass the lower bound.
    return QStringLiteral(" and %1.EMP_ENT_DATE <= COALESCE(%1.EMP_RET_DATE, :pYE_TO_DATE)"
                          " and COALESCE(%1.EMP_RET_DATE, '2100-01-01') >= :pYE_FROM_DATE ")
        .arg(alias);
}

void bindLeaverWindow(db::Query &query, const QString &year)
{
    // Each name is tested first because a statement may use leaverAsOfSql alone, which has only
    // the to-date.
    if (query.hasParam(QStringLiteral("pYE_FROM_DATE")))
        query.bind(QStringLiteral("pYE_FROM_DATE"), leaverWindowFrom(year));
    if (query.hasParam(QStringLiteral("pYE_TO_DATE")))
        query.bind(QStringLiteral("pYE_TO_DATE"), leaverWindowTo(year));
}

QString leaverAsOfSql(const QString &alias)
{
    return QStringLiteral("COALESCE(%1.EMP_RET_DATE, :pYE_TO_DATE)").arg(alias);
}

QString attributionStart(const QString &year, const QString &workBgnDate)
{
    // For 2024, a start of 2024-03-04 is kept, while 2019-05-01 or an empty date gives 2024-01-01.
    return workBgnDate.startsWith(year) ? workBgnDate : year + QStringLiteral("-01-01");
}

QString attributionEnd(const QString &year, const QString &retDate)
{
    return retDate.startsWith(year) ? retDate : year + QStringLiteral("-12-31");
}

bool midYearSettlementAllowed(const QString &year, const QString &retDate)
{
    if (!isSettlementYear(year) || retDate.isEmpty())
        return false;
    // Both bounds are included: for 2024 a leaving date of 2024-12-15 passes and 2024-12-16 does
    // not.
    return leaverWindowFrom(year) <= retDate && retDate <= leaverWindowTo(year);
}

QString midYearRefusal(const QString &year)
{
    return QLatin1Char('"') + leaverWindowFrom(year) + QStringLiteral("\" ~ \"") + leaverWindowTo(year)
        + QStringLiteral("\" 퇴직자만 정산구분 [중도] 선택이 가능합니다.");
}

bool yearEndFileCreated(db::Connection &connection, const QString &year)
{
    return !db::Query::scalar(connection,
        QStringLiteral("SELECT 1 FROM QE020MS WHERE YCAL_YEAR = :pYCAL_YEAR AND YCAL_CLOSE_YN = 'Y' LIMIT 1"),
        { { QStringLiteral("pYCAL_YEAR"), year } })
                .isEmpty();
}

QString fileCreatedRefusal(const QString &work)
{
    return yearEndRefusal("파일생성이 완료되었으므로, ", work);
}

bool yearEndSettled(db::Connection &connection, const QString &year, const QString &empNo)
{
    // Both flags are required, so a row that is calculated but not yet filed does not count as
    // settled.
    return !db::Query::scalar(connection,
        QStringLiteral("SELECT 1 FROM QE020MS WHERE YCAL_YEAR = :pYCAL_YEAR AND EMP_NO = :pEMP_NO"
                       " AND YCAL_CALC_YN = 'Y' AND YCAL_CLOSE_YN = 'Y'"),
        { { QStringLiteral("pYCAL_YEAR"), year }, { QStringLiteral("pEMP_NO"), empNo } })
                .isEmpty();
}

QString settledRefusal(const QString &work)
{
    return yearEndRefusal("연말(중도)정산이 완료되었으므로, ", work);
}

QString refusalCaption(const QString &work)
{
    return work + QStringLiteral("불가");
}

YearEndScope yearEndScope(db::Connection &connection, bool hrStaff, const QString &sessionEmpNo,
    const QString &typedYear, const QString &typedEmpNo)
{
    if (hrStaff)
        return { typedYear, typedEmpNo, false };
    // On 2025-03-10 this is 2024-03-10, so the user works on 2024.
    const QDate yearAgo = connection.serverNow().date().addDays(-365);
    return { QString::number(yearAgo.year()), sessionEmpNo, true };
}

} // namespace insa::procs::settlement
