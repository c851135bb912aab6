/*
 * Builds the SQL and parameters that list settled part-time rows for the reports, without running
 * anything. partTimeResultsStatement starts from QK030MS, joins part-timer, contract period and
 * department names, and appends the filters that are set. Each placeholder is added together with
 * its parameter, so the two must be changed as a pair.
 */
#include "database/procs/labour/pay/PartTimeResults.h"

#include "framework/lib/CodeListSql.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/SqlArg.h"

namespace insa::labour::pay {

namespace {

// The window's end, or the open end for a text that is no date.
QString windowEnd(const QString &date, const char *open)
{
    return sqltext::isValidDate(date.trimmed()) ? date.trimmed() : QLatin1String(open);
}

} // namespace

const QStringList &partTimeAmountFields()
{
    static const QStringList fields { "WORK_PAY", "OT_PAY", "NI_PAY", "TRAF_PAY", "SET_PAY", "TOT_PAY", "TAX_INCM",
        "TAX_RESD", "OTH_DEDU", "TOT_DEDU_PAY", "TOT_REAL_PAY" };
    return fields;
}

procs::ReportStatement partTimeResultsStatement(const PartTimeResultsFilter &filter)
{
    // The hours of a settled period are its part-timer's day hours within its dates.
    auto hours = [](const char *column) {
        // The hours are summed from the day rows at the time of the report, while the amounts are
        // those stored at settlement; days edited later change only the hours. Without day rows
        // the sum is NULL, not 0.
        return QStringLiteral("(SELECT SUM(COALESCE(W.%1, 0)) FROM QK021DT W WHERE W.PART_NO = C.PART_NO"
                              " AND W.WORK_DATE >= C.WORK_FROM_DATE AND W.WORK_DATE <= C.WORK_TO_DATE)")
            .arg(QLatin1String(column));
    };
    procs::ReportStatement s;
    // The left joins keep a settlement row whose part-timer, period or department is not found. An
    // HR department outside the tree shows its code as its name and sorts behind the others with
    // 999999.
    s.sql = QStringLiteral(
                "SELECT A.PART_AFF_DEPT_CODE, COALESCE(N.AFF_NAME, A.PART_AFF_DEPT_CODE) PART_AFF_DEPT_NAME,"
                " COALESCE(N.ROWCNT, 999999) DEPT_ORD, D.DEPT_NAME PART_ACC_DEPT_NAME, C.PART_NO, B.PART_K_NAME,"
                " C.PAY_YM, C.PAY_DATE, C.WORK_FROM_DATE, C.WORK_TO_DATE, C.TOT_WORK_DAY, ")
        + hours("WORK_TIME") + QStringLiteral(" TOT_WORK_TIME, ") + hours("WORK_OT_TIME")
        + QStringLiteral(" TOT_OT_TIME, ") + hours("WORK_NI_TIME")
        + QStringLiteral(" TOT_NI_TIME, A.WORK_TIME_PAY, C.WORK_PAY, C.OT_PAY, C.NI_PAY, C.TRAF_PAY, C.SET_PAY,"
                         " C.TOT_PAY, C.TAX_INCM, C.TAX_RESD, C.OTH_DEDU, C.TOT_DEDU_PAY, C.TOT_REAL_PAY,"
                         " B.PART_BANK_CODE, ")
        + CodeNameSQL(QStringLiteral("Q058"), SqlExpr("B.PART_BANK_CODE"))
        + QStringLiteral(" PART_BANK_NAME, FN_ZA010MS_04(B.PART_BANK_ACCT_NO) PART_BANK_ACCT_NO FROM QK030MS C"
                         " LEFT JOIN QK010MS B ON B.PART_NO = C.PART_NO"
                         " LEFT JOIN QK020MS A ON A.PART_NO = C.PART_NO AND A.WORK_FROM_DATE = C.WORK_FROM_DATE"
                         " AND A.WORK_TO_DATE = C.WORK_TO_DATE"
                         " LEFT JOIN (%1) D ON D.DEPT_CODE = A.PART_ACC_DEPT_CODE"
                         " LEFT JOIN (%2) N ON N.AFF_CODE = A.PART_AFF_DEPT_CODE WHERE 1 = 1")
              .arg(GetDeptTreeSql(filter.treeDate, QStringLiteral("Y")),
                  GetDeptTreeSql(filter.treeDate, QStringLiteral("N")));
    if (!filter.month.isEmpty()) {
        s.sql += QStringLiteral(" AND C.PAY_YM = :pPAY_YM");
        s.params << qMakePair(QStringLiteral("pPAY_YM"), QVariant(filter.month));
    }
    // A period belongs to the work window as soon as they share a day: 2024-02-25 to 2024-03-05 is
    // listed for March, since it ends after the 1st and starts before the 31st.
    if (filter.window == PartTimeWindow::PayDate)
        s.sql += QStringLiteral(" AND C.PAY_DATE >= :pFROM_DATE AND C.PAY_DATE <= :pTO_DATE");
    else if (filter.window == PartTimeWindow::WorkPeriod)
        s.sql += QStringLiteral(" AND C.WORK_TO_DATE >= :pFROM_DATE AND C.WORK_FROM_DATE <= :pTO_DATE");
    if (filter.window != PartTimeWindow::None)
        s.params << qMakePair(QStringLiteral("pFROM_DATE"), QVariant(windowEnd(filter.fromDate, "1900-01-01")))
                 << qMakePair(QStringLiteral("pTO_DATE"), QVariant(windowEnd(filter.toDate, "2100-01-01")));
    // The numbers are positions in the select list, 3 for DEPT_ORD and 1 for PART_AFF_DEPT_CODE. A
    // column put in front of them would change the order of the report.
    s.sql += QStringLiteral(" ORDER BY 3, 1, C.PART_NO, C.WORK_FROM_DATE");
    return s;
}

} // namespace insa::labour::pay
