/*
 * Assembles the text of one large query for the holiday balance and a separate one for the six-day
 * weeks. In the balance query, LABS selects the labourers, five further subqueries count or add up
 * per labourer, and BASE joins them into one row under the alias B. The small column functions
 * return expressions over B and build on each other, so changing one also changes the columns
 * derived from it. bindBalance must then supply the parameters of the finished text.
 */
#include "database/procs/labour/attendance/HolidayBalance.h"

#include "database/procs/attendance/ProcSupport.h"
#include "database/procs/attendance/SixDayWeeks.h"
#include "database/procs/common/LabourSql.h"
#include "platform/db/Query.h"

#include <QStringList>

namespace insa::procs::labour::holidays {

namespace {

// TRUNC(x / divisor) for a count x that is a multiple of 0.5 and not negative: whole half days
// divided as integers, which truncates alike on both engines.
QString truncDiv(const QString &x, int divisor)
{
    // Doubling makes a count with halves whole, so integer division can cut it: 6.5 days by 6 is
    // 13 / 12 = 1, and 5.5 days is 11 / 12 = 0. ROUND only settles the type, since 2x is already
    // whole.
    return QStringLiteral("(CAST(ROUND(2 * (%1)) AS INTEGER) / %2)").arg(x).arg(2 * divisor);
}

} // namespace

QString totCntSql()
{
    return QStringLiteral("(CASE WHEN B.LAB_CLAS = '06' THEN B.W0 + B.W2 + B.W4 ELSE B.W0 + B.W4 END)");
}

// The half days count once: W4 already holds 0.5 per half day.
QString totHoliSql()
{
    // Unlike the days worked, W2 counts here for every class. With W0 = 20, W2 = 1 and W4 = 1.5
    // the sum is 22.5, and 45 / 12 gives 3 days.
    return QStringLiteral("(CASE WHEN B.CONT_TYPE = '2' THEN 0 ELSE %1 END)")
        .arg(truncDiv(QStringLiteral("B.W0 + B.W2 + B.W4"), 6));
}

QString totPayDaySql()
{
    return QStringLiteral("(CASE WHEN B.LAB_CLAS = '06' THEN B.CUM_WORK + B.CUM_PAID ELSE B.CUM_WORK END)");
}

QString totUseHoliSql()
{
    return QStringLiteral("B.CUM_USED");
}

// Cuts the fraction once over the whole total, so it can exceed the sum of the monthly figures:
// two months of 4 days earn nothing singly, but 8 days together earn 1.
QString totPayHoliSql()
{
    return QStringLiteral("(CASE WHEN B.CONT_TYPE = '2' THEN 0 ELSE %1 END)").arg(truncDiv(totPayDaySql(), 6));
}

// Work and used rest are added before dividing. A kind '4' day stands as 0.5 in each, so it counts
// as one full day towards the thirty.
QString monthHoliSql()
{
    return QStringLiteral("(CASE WHEN B.LAB_CLAS = '05' THEN %1 ELSE 0 END)")
        .arg(truncDiv(totPayDaySql() + QStringLiteral(" + ") + totUseHoliSql(), 30));
}

QString publicHoliSql()
{
    return QStringLiteral("B.P");
}

QString accuPayHoliSql()
{
    return QStringLiteral("B.E");
}

QString payHoliSql()
{
    return QStringLiteral("(B.D + B.E)");
}

QString totRHoliSql()
{
    // Earned days less used and accumulated ones, plus monthly and public days: 10 - 4 - 3 + 1 + 2
    // leaves 6. The parts are bracketed or single columns, so each minus covers its whole part.
    return QStringLiteral("(%1 - %2 - %3 + %4 + %5)")
        .arg(totPayHoliSql(), totUseHoliSql(), accuPayHoliSql(), monthHoliSql(), publicHoliSql());
}

QString balanceSql(BalanceScope scope)
{
    const QString dept = insa::labour::LabDeptAtSql(QStringLiteral("L"), QStringLiteral(":pTO_DATE"));
    // An empty or NULL accounting department in the wage row falls back to the labourer's own
    // DEPT_CODE.
    const QString acct = QStringLiteral("COALESCE(NULLIF(%1, ''), L.DEPT_CODE)")
                             .arg(insa::labour::LabWageColumnAtSql(
                                 QStringLiteral("ACCT_DEPT"), QStringLiteral("L.LAB_NO"), QStringLiteral(":pTO_DATE")));
    // DEPT is computed in the inner SELECT, so the filter has to stand outside it, on X. For
    // everyone the placeholder is absent altogether.
    const QString inScope
        = scope == BalanceScope::Department ? QStringLiteral("WHERE X.DEPT = :pDEPT_CODE") : QString();
    // The labourers first, so that the counts read only their records.
    const QString labs = QStringLiteral(
        "WITH LABS AS (SELECT * FROM (SELECT L.LAB_NO, L.LAB_K_NAME, L.LAB_CLAS, L.CONT_TYPE, L.LAB_BGN_DATE, "
        "NULLIF(L.LAB_END_DATE, '') AS LAB_END_DATE, %1 AS DEPT, %2 AS ACCT FROM QG010MS L "
        "WHERE L.LAB_BGN_DATE > '2004-12-01' AND L.LAB_BGN_DATE <= :pTO_DATE "
        "AND (COALESCE(L.LAB_END_DATE, '') = '' OR L.LAB_END_DATE >= :pFROM_DATE) AND COALESCE(L.DEPT_CODE, '') <> '') "
        "X %3), ")
                             .arg(dept, acct, inScope);
    // MON and CUM are inner-joined in BASE, so a labourer lacking either drops out, while PAY, PUB
    // and EXC may be missing and count as 0. The two settlement sums end differently: for month
    // '202405', D includes May but E stops at April.
    const QString counts = QStringLiteral(
        "MON AS (SELECT R.LAB_NO, SUM(CASE WHEN R.WORK_KIND IN ('0', '5', '7') THEN 1 ELSE 0 END) AS W0, "
        "SUM(CASE WHEN R.WORK_KIND = '1' THEN 1 ELSE 0 END) AS W1, SUM(CASE WHEN R.WORK_KIND = '2' THEN 1 ELSE 0 END) "
        "AS W2, "
        "SUM(CASE WHEN R.WORK_KIND = '3' THEN 1 ELSE 0 END) AS W3, SUM(CASE WHEN R.WORK_KIND = '4' THEN 0.5 ELSE 0 "
        "END) AS W4 "
        "FROM LABS JOIN QG100MS R ON R.LAB_NO = LABS.LAB_NO AND R.LAB_DATE BETWEEN :pFROM_DATE AND :pTO_DATE "
        "GROUP BY R.LAB_NO), "
        "CUM AS (SELECT R.LAB_NO, SUM(CASE WHEN R.WORK_KIND IN ('0', '5', '7') THEN 1 WHEN R.WORK_KIND = '4' THEN 0.5 "
        "ELSE 0 END) AS CUM_WORK, SUM(CASE WHEN R.WORK_KIND = '2' THEN 1 ELSE 0 END) AS CUM_PAID, "
        "SUM(CASE WHEN R.WORK_KIND = '1' THEN 1 WHEN R.WORK_KIND = '4' THEN 0.5 ELSE 0 END) AS CUM_USED "
        "FROM LABS JOIN QG100MS R ON R.LAB_NO = LABS.LAB_NO AND R.LAB_DATE >= LABS.LAB_BGN_DATE AND R.LAB_DATE <= "
        ":pTO_DATE "
        "WHERE COALESCE(R.WORK_KIND, '') <> '3' GROUP BY R.LAB_NO), "
        "PAY AS (SELECT Q.LAB_NO, SUM(CASE WHEN Q.OCCU_MONT <= :pMONT THEN COALESCE(Q.TOT_HOLI_DAY, 0) ELSE 0 END) AS "
        "D, "
        "SUM(CASE WHEN Q.OCCU_MONT < :pMONT THEN COALESCE(Q.ACCU_HOLI, 0) ELSE 0 END) AS E "
        "FROM LABS JOIN QG120MS Q ON Q.LAB_NO = LABS.LAB_NO GROUP BY Q.LAB_NO), "
        "PUB AS (SELECT LABS.LAB_NO, COUNT(*) AS N FROM LABS JOIN QG100TS T ON T.LAB_DATE >= LABS.LAB_BGN_DATE "
        "AND T.LAB_DATE <= :pPUB_END AND (LABS.LAB_END_DATE IS NULL OR T.LAB_DATE <= LABS.LAB_END_DATE) GROUP BY "
        "LABS.LAB_NO), "
        "EXC AS (SELECT LABS.LAB_NO, COUNT(*) AS N FROM LABS JOIN QG100HS H ON H.LAB_NO = LABS.LAB_NO "
        "AND H.NON_HOLI_DATE >= LABS.LAB_BGN_DATE AND H.NON_HOLI_DATE <= COALESCE(LABS.LAB_END_DATE, :pTO_DATE) "
        "GROUP BY LABS.LAB_NO), "
        "BASE AS (SELECT LABS.LAB_NO, LABS.LAB_K_NAME, LABS.LAB_CLAS, LABS.CONT_TYPE, LABS.DEPT, LABS.ACCT, "
        "MON.W0, MON.W1, MON.W2, MON.W3, MON.W4, CUM.CUM_WORK, CUM.CUM_PAID, CUM.CUM_USED, COALESCE(PAY.D, 0) AS D, "
        "COALESCE(PAY.E, 0) AS E, CASE WHEN PUB.N IS NULL THEN 0 ELSE PUB.N - COALESCE(EXC.N, 0) END AS P "
        "FROM LABS JOIN MON ON MON.LAB_NO = LABS.LAB_NO JOIN CUM ON CUM.LAB_NO = LABS.LAB_NO "
        "LEFT JOIN PAY ON PAY.LAB_NO = LABS.LAB_NO LEFT JOIN PUB ON PUB.LAB_NO = LABS.LAB_NO "
        "LEFT JOIN EXC ON EXC.LAB_NO = LABS.LAB_NO) ");
    // The first arg() call fills %1 to %9 in one pass and leaves %10 for the second. The inserted
    // expressions contain no place markers of their own, which the second call would otherwise
    // replace.
    const QString select = QStringLiteral(
        "SELECT B.LAB_NO, B.LAB_K_NAME, B.DEPT AS DEPT_CODE, "
        "(SELECT Z.AFF_DEPT_NAME FROM QA160MS Z WHERE Z.AFF_DEPT_CODE = B.DEPT) AS AFF_NAME, "
        "(SELECT Z.AFF_DEPT_NAME FROM QA160MS Z WHERE Z.AFF_DEPT_CODE = B.ACCT) AS ACC_DEPT_NAME, "
        "B.W0 AS WORK_KIND_0, B.W1 AS WORK_KIND_1, B.W2 AS WORK_KIND_2, B.W3 AS WORK_KIND_3, B.W4 AS WORK_KIND_4, "
        "%1 AS TOT_CNT, %2 AS TOT_HOLI, %3 AS TOT_PAY_DAY, %4 AS TOT_PAY_HOLI, %5 AS PUBLIC_HOLI_DAY, "
        "%6 AS TOT_USE_HOLI, %7 AS ACCU_PAY_HOLI, %8 AS TOT_R_HOLI, %9 AS PAY_HOLI, %10 AS MONTH_HOLI "
        "FROM BASE B ORDER BY B.DEPT, B.LAB_K_NAME, B.LAB_NO")
                               .arg(totCntSql(), totHoliSql(), totPayDaySql(), totPayHoliSql(), publicHoliSql(),
                                   totUseHoliSql(), accuPayHoliSql(), totRHoliSql(), payHoliSql())
                               .arg(monthHoliSql());
    return labs + counts + select;
}

void bindBalance(db::Query &query, const BalancePeriod &period, const QString &deptCode)
{
    // Public holidays are counted up to the earlier of the period's end and today: with an end of
    // 2024-05-20 and today 2024-05-10, the limit is 2024-05-10. The text comparison works because
    // both are 'YYYY-MM-DD'; without a today, the period's end applies.
    query.bind(QStringLiteral("pMONT"), period.month)
        .bind(QStringLiteral("pFROM_DATE"), period.fromDate)
        .bind(QStringLiteral("pTO_DATE"), period.toDate)
        .bind(QStringLiteral("pPUB_END"),
            period.today.isEmpty() || period.toDate < period.today ? period.toDate : period.today);
    // Only the department scope contains this placeholder.
    if (query.hasParam(QStringLiteral("pDEPT_CODE")))
        query.bind(QStringLiteral("pDEPT_CODE"), deptCode);
}

} // namespace insa::procs::labour::holidays

namespace insa::procs::labour {

QString sixDayWeekListSql(const QString &rights)
{
    // All fixed conditions sit in the joins, which leaves the WHERE free for `rights`; that text
    // is inserted as an SQL condition and may refer to alias C. The numbering and the final ORDER
    // BY use the same keys, so NUM rises with the rows, and both must be changed together.
    return QStringLiteral(
        "SELECT ROW_NUMBER() OVER (ORDER BY C.SORT_ORD, C.DEPT_CODE, L.LAB_K_NAME, L.LAB_NO) AS NUM, L.LAB_NO, "
        "C.DEPT_NAME, "
        "(SELECT Z.AFF_DEPT_NAME FROM QA160MS Z WHERE Z.AFF_DEPT_CODE = G.ACCT_DEPT) AS ACCT_DEPT_NAME, L.LAB_K_NAME, "
        "W.WEEK_6, G.DAY_COST FROM %1 W JOIN QG010MS L ON L.LAB_NO = W.LAB_NO "
        "JOIN QG060MS G ON G.LAB_NO = L.LAB_NO AND G.STAN_DATE = %3 "
        "JOIN QA160MS_DATE C ON C.DEPT_CODE = L.WORK_AREA AND C.DEPT_CODE = COALESCE(NULLIF(G.AFF_DEPT, ''), "
        "L.WORK_AREA) "
        "AND C.DEPT_AFF_YN = 'Y' AND C.BGN_DATE <= :pTO_DATE AND C.END_DATE >= :pTO_DATE%2 "
        "ORDER BY C.SORT_ORD, C.DEPT_CODE, L.LAB_K_NAME, L.LAB_NO")
        .arg(attendance::labourSixDayWeeksSql(),
            rights.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ") + rights,
            insa::labour::LabLatestStanDateSql(QStringLiteral("L.LAB_NO"), QStringLiteral(":pADD_END")));
}

} // namespace insa::procs::labour
