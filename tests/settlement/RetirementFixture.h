/*
 * Writes test rows as SQL text through an ExecSql callback, so that test classes with different
 * bases can share the helpers by passing their own exec. The company-wide rows come first, then a
 * person, then that person's pay. Pay has two layers: insertPayRun writes the run and the
 * employee's entry in it, insertPayLine the single amounts. insertPreviewPayroll adds lines to
 * 202507 without making a run for it, so it counts on insertLeaver having been called for the same
 * employee. Arguments are pasted between quotes and must not contain a quote themselves.
 */
#pragma once

// The retirement settlement's company data shared by the calculation's and the screen's tests:
// the 2023 retirement income tax tables, the allowance items, a leaver with the ordinary wage
// 3,000,000 and pay runs with their lines.

#include <QDate>
#include <QString>
#include <functional>

namespace insa::test {

using ExecSql = std::function<void(const QString &)>;

// The inserts are unconditional, so this runs once for each test, from SetUp.
inline void insertRetirementTables(const ExecSql &exec)
{
    exec(QStringLiteral("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES ('0000', '회사')"));
    // The company is level 1 of the department tree, valid from 2020 to 2100; departments added by
    // other fixtures continue from its R_CODE '0000'.
    exec(QStringLiteral(
        "INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_AFF_YN, LVL, SORT_ORD, "
        "R_CODE) VALUES ('2020-01-01', '2100-01-01', '0000', '회사', 'Y', 1, 1, '0000')"));
    // The code doubles as the name, since both '%1' markers take the same argument. A test that
    // pays with another item has to add it itself.
    for (const char *code : { "A001", "B001", "B002", "C002", "C003", "C004", "Z012", "D001" })
        exec(QStringLiteral("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME) VALUES ('%1', '%1')").arg(QLatin1String(code)));
    exec(QStringLiteral("INSERT INTO QH020MS (FROM_DATE, TODA_DATE) VALUES ('2023-01-01', '2026-02-28')"));
    // Each base is what the band before it reaches in its last year: 5 x 1,000,000 = 5,000,000,
    // then 5,000,000 + 5 x 2,000,000 = 15,000,000, then 15,000,000 + 10 x 2,500,000 = 40,000,000.
    // Change one figure and the later bases must follow.
    exec(QStringLiteral(
        "INSERT INTO QH024MS (FROM_DATE, WORK_YEAR_FROM, WORK_YEAR_TO, PENS_BASI, ADD_PENS, EXCE_YEAR) VALUES "
        "('2023-01-01', 1, 5, 0, 1000000, 0), ('2023-01-01', 6, 10, 5000000, 2000000, 5), "
        "('2023-01-01', 11, 20, 15000000, 2500000, 10), ('2023-01-01', 21, 999, 40000000, 3000000, 20)"));
    // Neighbouring bands share a limit and agree on it: 14,000,000 at 6% is 840,000, and at 15%
    // less 1,260,000 it is 840,000 too. At 50,000,000 both sides give 6,240,000.
    exec(QStringLiteral("INSERT INTO QH025MS (FROM_DATE, TAX_BASI_FROM, TAX_BASI_TO, TAX_RATE, SUCC_AMOU) VALUES "
                        "('2023-01-01', 0, 14000000, 6, 0), ('2023-01-01', 14000000, 50000000, 15, 1260000), "
                        "('2023-01-01', 50000000, 999999999999999, 24, 5760000)"));
    // The last band is open, with NULL as its upper limit. Its base continues the second:
    // 8,000,000 + 60% of 62,000,000 = 45,200,000.
    exec(QStringLiteral(
        "INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, AMT_FROM, AMT_TO, BASE_AMT, RATE) VALUES "
        "('2020-01-01', 'RCHG', 1, 0, 8000000, 0, 100), ('2020-01-01', 'RCHG', 2, 8000000, 70000000, 8000000, "
        "60), ('2020-01-01', 'RCHG', 3, 70000000, NULL, 45200000, 55)"));
}

// Several employees can share a run, so its QD100MS row is written just when it is not there yet.
// The employee's own QD110MS row has no such guard: call this once per month, code and employee.
inline void insertPayRun(
    const ExecSql &exec, const QString &month, const QString &code, const QString &empNo, const QString &settlement)
{
    exec(QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE) SELECT '%1', '%2' WHERE NOT EXISTS (SELECT 1 FROM "
                        "QD100MS WHERE PAY_YM = '%1' AND PAY_CODE = '%2')")
             .arg(month, code));
    exec(QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_RCAL_YN) VALUES ('%1', '%2', '%3', '%4')")
             .arg(month, code, empNo, settlement));
}

inline void insertPayLine(const ExecSql &exec, const QString &month, const QString &code, const QString &empNo,
    const QString &item, qint64 amount)
{
    // The first arg call fills %1 to %4 in one pass, and the number then takes the marker left
    // over, %5.
    exec(QStringLiteral("INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT) VALUES ('%1', '%2', "
                        "'%3', '%4', %5)")
             .arg(month, code, empNo, item)
             .arg(amount));
}

// A leaver with the ordinary wage 3,000,000 whose last pay (202507) is settled.
inline void insertLeaver(const ExecSql &exec, const QString &empNo, const QString &workBgn)
{
    // The leaving date is fixed at 2025-06-30, while `workBgn` fills the work, reckoning and entry
    // dates alike.
    exec(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_AFF_DEPT_CODE, EMP_WORK_BGN_DATE, "
                        "EMP_RET_BGN_DATE, EMP_ENT_DATE, EMP_RET_DATE) VALUES ('%1', '퇴직자', '0000', '%2', '%2', "
                        "'%2', '2025-06-30')")
             .arg(empNo, workBgn));
    exec(QStringLiteral("INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_AMT) VALUES ('%1', "
                        "'01', 'A001', '2015-01-01', 3000000)")
             .arg(empNo));
    // With pay day 16 the leaving date falls in pay month 202507, which runs from 06-16 to 07-15.
    // The run gets no lines here; the caller adds them.
    insertPayRun(exec, QStringLiteral("202507"), QStringLiteral("01"), empNo, QStringLiteral("Y"));
}

// The preview example's payroll (pay day 16): 3,000,000 a month, a bonus of 1,500,000 in 202412,
// the leaver's settlement run 202507 with 1,500,000 and an annual-leave allowance of 480,000.
inline void insertPreviewPayroll(const ExecSql &exec, const QString &empNo)
{
    exec(QStringLiteral("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')"));
    for (const char *month : { "202412", "202503", "202504", "202505", "202506" }) {
        insertPayRun(exec, QLatin1String(month), QStringLiteral("01"), empNo, QStringLiteral("N"));
        insertPayLine(exec, QLatin1String(month), QStringLiteral("01"), empNo, QStringLiteral("A001"), 3000000);
    }
    // Half of the monthly 3,000,000, for the 15 of 30 days from 06-16 to 06-30.
    insertPayLine(exec, QStringLiteral("202507"), QStringLiteral("01"), empNo, QStringLiteral("A001"), 1500000);
    insertPayLine(exec, QStringLiteral("202507"), QStringLiteral("01"), empNo, QStringLiteral("C002"), 480000);
    // The 99,999 here and the 77 of 'D001' below have odd digits that would show in any sum that
    // took them in.
    insertPayLine(exec, QStringLiteral("202506"), QStringLiteral("01"), empNo, QStringLiteral("Z012"), 99999);
    insertPayRun(exec, QStringLiteral("202412"), QStringLiteral("02"), empNo, QStringLiteral("N"));
    insertPayLine(exec, QStringLiteral("202412"), QStringLiteral("02"), empNo, QStringLiteral("C004"), 1500000);
    insertPayLine(exec, QStringLiteral("202412"), QStringLiteral("02"), empNo, QStringLiteral("D001"), 77);
}

// A serving employee of department '0000' whose service and reckoning start at `workBgn`; kind
// '01' is an executive.
inline void insertServingEmployee(const ExecSql &exec, const QString &empNo, const QString &workBgn,
    const QString &retDate = {}, const QString &kind = QStringLiteral("10"))
{
    // %4 stands without quotes because the argument brings its own: an empty `retDate` becomes a
    // bare NULL, a date becomes a quoted literal.
    exec(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_AFF_DEPT_CODE, EMP_KIND_CODE, "
                        "EMP_WORK_BGN_DATE, EMP_RET_BGN_DATE, EMP_ENT_DATE, EMP_RET_DATE) VALUES ('%1', '사원', "
                        "'0000', '%2', '%3', '%3', '%3', %4)")
             .arg(empNo, kind, workBgn, retDate.isEmpty() ? QStringLiteral("NULL") : u'\'' + retDate + u'\''));
}

// 'A001' 2,800,000 and 'B001' 200,000 of the fixed pay from 2022-07-01, paid every month of 202406
// to 202506.
inline void insertMonthlyPay(const ExecSql &exec, const QString &empNo)
{
    // The first letter of the item picks the amount: 2,800,000 for 'A001', 200,000 for 'B001',
    // together 3,000,000 a month.
    for (const char *item : { "A001", "B001" })
        exec(QStringLiteral("INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_AMT) VALUES "
                            "('%1', '01', '%2', '2022-07-01', %3)")
                 .arg(empNo, QLatin1String(item), QLatin1String(*item == 'A' ? "2800000" : "200000")));
    // Thirteen passes, as both ends count: m = 0 is 202406 and m = 12 is 202506. 202507 stays
    // unpaid, which is what the estimate test needs in order to see it projected.
    for (int m = 0; m <= 12; ++m) {
        const QString month = QDate(2024, 6, 1).addMonths(m).toString(QStringLiteral("yyyyMM"));
        insertPayRun(exec, month, QStringLiteral("01"), empNo, QStringLiteral("N"));
        insertPayLine(exec, month, QStringLiteral("01"), empNo, QStringLiteral("A001"), 2800000);
        insertPayLine(exec, month, QStringLiteral("01"), empNo, QStringLiteral("B001"), 200000);
    }
}

} // namespace insa::test
