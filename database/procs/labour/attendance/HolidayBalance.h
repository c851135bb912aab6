#pragma once

#include <QString>

namespace insa::db {
class Query;
}

// The labourers' monthly attendance summary with each labourer's holiday (휴무) balance: the
// month's counts by kind, the counts since his start, the holidays labourer pay has settled and
// the public holidays of temporary staff less his exclusions. One statement builder serves the
// department page and the all-departments export; each derived column is one function, so that
// every reader of a column uses the same definition.
namespace insa::procs::labour::holidays {

// The month searched and its pay period; `today` is the server date the screen read at opening.
struct BalancePeriod
{
    QString month; // 'YYYYMM'
    QString fromDate; // 'YYYY-MM-DD'
    QString toDate;
    QString today;
};

// Which labourers the statement lists.
enum class BalanceScope {
    Department, // those whose department (:pDEPT_CODE) is the one given
    Everyone, // every labourer, with the names of his department and accounting department
};

// The summary: one row per labourer whose department is in scope, who started after 2004-12-01
// and on or before the period's end, whose contract has not ended before the period, who has an
// accounting department (DEPT_CODE) and records in the period and, kind '3' left out, since his
// start. Columns LAB_NO, LAB_K_NAME, DEPT_CODE, AFF_NAME, ACC_DEPT_NAME, WORK_KIND_0 ... _4,
// TOT_CNT, TOT_HOLI, TOT_PAY_DAY, TOT_PAY_HOLI, PUBLIC_HOLI_DAY, TOT_USE_HOLI, ACCU_PAY_HOLI,
// TOT_R_HOLI, PAY_HOLI, MONTH_HOLI; ordered by department, name and number. Bind with bindBalance.
QString balanceSql(BalanceScope scope);
void bindBalance(db::Query &query, const BalancePeriod &period, const QString &deptCode = {});

// The derived columns as SQL over the per-labourer counts of the statement (alias B): the month's
// W0 (kinds '0', '5', '7'), W1, W2, W3 and W4 (0.5 per kind '4'); the cumulative CUM_WORK (1 per
// '0', '5', '7', 0.5 per '4'), CUM_PAID ('2'), CUM_USED ('1', 0.5 per '4'); D (settled holiday
// days up to the month), E (accumulated holidays before it), P (public holidays); LAB_CLAS,
// CONT_TYPE.
QString totCntSql(); // days worked in the month; class '06' counts paid rest as work
QString totHoliSql(); // a rest day per six days worked in the month; none for a daily contract
QString totPayDaySql(); // days worked since the start
QString totUseHoliSql(); // rest used since the start
QString totPayHoliSql(); // a rest day per six days worked since the start; none for a daily contract
QString monthHoliSql(); // class '05': a day per thirty days since the start
QString publicHoliSql(); // public holidays less exclusions, 0 without public holidays
QString accuPayHoliSql(); // E
QString payHoliSql(); // D + E
QString totRHoliSql(); // the remaining rest days

} // namespace insa::procs::labour::holidays

namespace insa::procs::labour {

// The six-day weeks of the labourers for Excel: one row per labourer with days of the counted
// kinds in the weeks of :pADD_BGN .. :pADD_END (bindSixDayWeeks), whose wage row up to the last
// week's end exists and whose work area and department are the same affiliated department valid
// at :pTO_DATE (alias C of QA160MS_DATE, which `rights` may restrict; empty: none). Columns NUM,
// LAB_NO, DEPT_NAME, ACCT_DEPT_NAME, LAB_K_NAME, WEEK_6, DAY_COST, by the departments' order.
QString sixDayWeekListSql(const QString &rights);

} // namespace insa::procs::labour
