/*
 * Fills a payroll database with everything one employee's pay depends on, as finished INSERT
 * statements handed one by one to the caller's exec. The callback decides the connection, so the
 * function itself opens nothing and commits nothing. The rows lean on each other through their
 * codes: fixed items, club and savings contract are paid or deducted under items of the two
 * catalogues, and the rates and tax rows are chosen to cover the resulting pay. Changing one
 * amount therefore moves the totals that tests expect. It inserts without looking first, so the
 * keys must not be there yet.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace insa::test {

// The worked example of the regular pay run (docs/pay-run.md): April 2026 (pay day 16, so
// 2026-03-16 .. 2026-04-15) for employee 10000031 "김사원", a union member of kind '02' with the
// tables, catalogues, pay base, fixed items, overtime, balances, dorm, club, credit-union contract
// and fixed deduction of the example, and the run's saved header. The pay day and the HR user
// 10000001 are the caller's.
inline void insertPayRunExample(const std::function<void(const QString &)> &exec)
{
    exec(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_ENT_DATE, EMP_LUNI_YN, "
                        "EMP_ACC_DEPT_CODE) VALUES ('10000031', '김사원', '02', '2020-03-02', 'Y', NULL)"));
    exec(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q047', '01', '급여')"));
    exec(QStringLiteral(
        "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1) VALUES ('Q048', '01', '정기적금', 'E011')"));
    exec(QStringLiteral(
        "INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_MONT_HOLI_YN, PAY_ACCU_HOLI_YN, PAY_CLOSE_YN) "
        "VALUES ('202604', '01', '2026-04-25', 'Y', 'Y', 'N')"));
    exec(QStringLiteral("INSERT INTO QH010MS (FROM_DATE, UNEM_RATE) VALUES ('2026-01-01', 0.9)"));
    exec(
        QStringLiteral("INSERT INTO QH020MS (FROM_DATE, LABO_RATE, RESD_RATE, CHLD_DEDU_1, CHLD_DEDU_2, CHLD_DEDU_ADD) "
                       "VALUES ('2026-03-01', 1.0, 10, 20830, 45830, 33330)"));
    // The middle row serves the example. Pay of 3,710,620 less 200,000 tax-free leaves 3,510,620,
    // which lies between 3,500,000 and 3,520,000; TAX_FAM_4 gives 49,340, and CHLD_DEDU_1 of
    // 20,830 comes off, so the tax is 28,510.
    exec(QStringLiteral(
        "INSERT INTO QH026MS (FROM_DATE, TAX_FAM_FROM, TAX_FAM_TO, TAX_FAM_1, TAX_FAM_2, TAX_FAM_3, TAX_FAM_4) "
        "VALUES ('2026-03-01', 1060000, 1065000, 1040, 0, 0, 0), "
        "('2026-03-01', 3500000, 3520000, 142000, 110000, 60000, 49340), "
        "('2026-03-01', 10000000, 10000001, 1500000, 1400000, 1300000, 1200000)"));
    // At 209 hours a month the minimum wage is 209 x 10,320 = 2,156,880, below the employee's
    // 3,000,000.
    exec(QStringLiteral("INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, AMT_FROM, AMT_TO, BASE_AMT, RATE) VALUES "
                        "('2026-03-01', 'WTAX_TOP', 1, 10000000, 14000000, 25000, 34.3), "
                        "('2026-01-01', 'MIN_WAGE', 1, NULL, NULL, 10320, NULL)"));
    // Code, then the flags for normal pay, employment insurance, union dues and tax-free pay, then
    // the tax-free limit. The last colon must stay even without a limit: split then still yields a
    // sixth, empty part, which is written as NULL.
    const char *items[] = { "A001:Y:Y:Y:N:", "B001:Y:Y:Y:N:", "B004:N:Y:N:N:", "B011:N:N:N:Y:200000", "B022:N:Y:N:N:",
        "B028:N:Y:N:N:", "B033:N:Y:N:N:", "B050:N:Y:N:N:", "B051:N:Y:N:N:", "C002:N:Y:N:N:", "C003:N:Y:N:N:" };
    for (const char *item : items) {
        const QStringList f = QString::fromLatin1(item).split(':');
        exec(QStringLiteral("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME, ALLW_NPAY_YN, ALLW_EINS_YN, ALLW_LUNI_YN, "
                            "ALLW_FTAX_YN, ALLW_FTAX_LIMIT) VALUES ('%1', '%1', '%2', '%3', '%4', '%5', %6)")
                 .arg(f[0], f[1], f[2], f[3], f[4], f[5].isEmpty() ? QStringLiteral("NULL") : f[5]));
    }
    for (const char *code : { "A011", "A012", "A021", "B011", "B013", "B021", "C001", "D011", "D023", "D051", "E011" })
        exec(QStringLiteral("INSERT INTO QD030MS (DEDU_CODE, DEDU_NAME) VALUES ('%1', '%1')").arg(QLatin1String(code)));
    exec(QStringLiteral(
        "INSERT INTO QD040MS (EMP_NO, PAY_HMND_MATE_YN, PAY_HMND_CHLD_CNT, PAY_HMND_REAR_CNT, PAY_HINS_YN, "
        "PAY_HINS_AMT, PAY_HINS_OLD_AMT, PAY_NPNS_AMT, PAY_EINS_YN, PAY_TAX_RATE, PAY_HINS_GRADE, PAY_NPNS_GRADE) "
        "VALUES ('10000031', 'Y', 2, 1, 'Y', 125820, 16530, 166250, 'Y', '1', 41, 33)"));
    // A001 and B001 are the items flagged as normal pay, so normal pay is 3,000,000 and an hour is
    // worth 3,000,000 / 209 = 14,354.07. Union dues of 1 % on the same two items make 30,000.
    for (const char *fixed : { "A001:2800000", "B001:200000", "B004:80000", "B011:200000" }) {
        const QStringList f = QString::fromLatin1(fixed).split(':');
        exec(QStringLiteral("INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_AMT) VALUES "
                            "('10000031', '01', '%1', '2020-03-02', %2)")
                 .arg(f[0], f[1]));
    }
    // Two days give 6 overtime and 2 night hours: B033 pays 6 x 14,354.07 x 1.5 = 129,186 and B022
    // pays 2 x 14,354.07 x 0.5 = 14,354, fractions dropped.
    exec(QStringLiteral(
        "INSERT INTO QB070MS (WORK_DATE, EMP_NO, DAY_E_OT, DAY_N_OT) VALUES ('2026-03-17', '10000031', 3, 1), "
        "('2026-03-18', '10000031', 3, 1)"));
    // April's run pays the days off from the row of the following month, hence 202605.
    exec(QStringLiteral(
        "INSERT INTO QB100MS (WORK_MONT, EMP_NO, R_MONT_HOLI, P_MONT_HOLI, R_ACCU_HOLI, P_ACCU_HOLI) VALUES "
        "('202605', '10000031', 1, 0, 1, 0)"));
    exec(QStringLiteral(
        "INSERT INTO QI020MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, LODG_PERS, LODG_IN_DATE, LODG_AMT) "
        "VALUES ('01', '1', '101', '10000031', '2025-01-01', 50000)"));
    exec(QStringLiteral(
        "INSERT INTO QI110MS (CLUB_CODE, CLUB_NAME, CLUB_AMT) VALUES ('03', '등산', 10000), ('04', '낚시', 5000)"));
    exec(QStringLiteral("INSERT INTO QD060MS (EMP_NO, CLUB_CODE) VALUES ('10000031', '03')"));
    exec(QStringLiteral(
        "INSERT INTO QD080MS (EMP_NO, KFCC_SEQ_NO, KFCC_CODE, KFCC_BGN_DATE, KFCC_TERM_MON, KFCC_PAYM_AMT) "
        "VALUES ('10000031', 1, '01', '2025-04-01', 36, 100000)"));
    // Twelve instalments are behind the contract, so April's deduction becomes number 13.
    exec(QStringLiteral(
        "INSERT INTO QD080DT (EMP_NO, KFCC_SEQ_NO, KFCC_DEDU_DATE, PAY_CODE, KFCC_PAY_DEDU_YN, KFCC_PAYM_CNT, "
        "KFCC_PAYM_AMT) VALUES ('10000031', 1, '2026-03-25', '01', 'Y', 12, 100000)"));
    exec(QStringLiteral("INSERT INTO QD042DT (EMP_NO, PAY_CODE, DEDU_CODE, PDED_BGN_YM, PDED_AMT, PDED_REM) VALUES "
                        "('10000031', '01', 'D051', '202601', 23000, '상조회')"));
}

} // namespace insa::test
