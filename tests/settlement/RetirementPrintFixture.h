/*
 * Sets up a calculated settlement for tests that read or print one. SetUp lays the company tables,
 * the department chain and the codes, then calls leaver() and r1Pay(), which saves the inputs and
 * payroll and ends by running PR_QEI010_02 through calculate(). A test can add further leavers by
 * the same two calls in that order, or an interim settlement whose finished figures are stored
 * directly without the procedure. listRows() then reads the settlements through
 * prepareSettlementList, the query builder that the screens use.
 */
#pragma once

// R1 of the retirement settlement calculated for a leaver of a team four levels below the company,
// with his final pay, the pay lines of his three salary months and his mid-year settlement; the
// company data of tests/settlement/RetirementFixture.h.

#include "database/procs/settlement/RetirementQueries.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "tests/framework/settings/SettingsFixture.h"
#include "tests/settlement/RetirementFixture.h"

#include <memory>

namespace insa::test {

// Derived tests start with leaver 10200001 already calculated for 2025-06-30. Whatever they add
// goes on top of that row, so a list can hold him as well.
class RetirementPrintTest : public SettingsTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, as the inserts below run through its exec and db().
        SettingsTest::SetUp();
        insertRetirementTables(sql());
        exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
        // The leaver's team "인사1팀" lies in the section "인사과" of "경영지원본부－인사부".
        const char *depts[][4] = { { "1000", "경영지원본부", "00001000", "경영지원본부" },
            { "1100", "인사부", "000010001100", "경영지원본부―인사부" },
            { "1110", "인사과", "0000100011001110", "경영지원본부―인사부―인사과" },
            { "1111", "인사1팀", "00001000110011101111", "경영지원본부―인사부―인사과―인사1팀" } };
        int level = 1;
        for (const auto &d : depts) {
            exec(QStringLiteral("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES ('%1', '%2')")
                     .arg(QLatin1String(d[0]), QString::fromUtf8(d[1])));
            // The names are Korean and go through fromUtf8, while the codes are plain ASCII and
            // can use QLatin1String.
            db::Query q(db(),
                QStringLiteral("INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_AFF_YN, LVL, "
                               "SORT_ORD, R_CODE, R_NAME2) VALUES ('2010-01-01', '2100-01-01', :pC, :pN, 'Y', :pL, "
                               ":pL, :pR, :pR2)"));
            // `level` is raised before use, so the chain gets levels 2 to 5 below the company's 1.
            // The same number serves as sort order, because :pL stands twice in the statement.
            q.bindAll({ { "pC", d[0] }, { "pN", QString::fromUtf8(d[1]) }, { "pL", ++level }, { "pR", d[2] },
                { "pR2", QString::fromUtf8(d[3]) } });
            q.exec();
        }
        // Allowance items that r1Pay() pays and insertRetirementTables does not create.
        for (const char *item : { "B010", "B022" })
            exec(QStringLiteral("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME) VALUES ('%1', '%1')")
                     .arg(QLatin1String(item)));
        for (const char *item : { "A011", "A021", "B011", "B012", "B021", "X001", "Z001" })
            exec(QStringLiteral("INSERT INTO QD030MS (DEDU_CODE, DEDU_NAME) VALUES ('%1', '%1')")
                     .arg(QLatin1String(item)));
        // '20' and '30' are the position and class that leaver() and interimSettlement() give
        // their employees.
        code("Z0001", "US", "미국", "1");
        code("Q005", "20", "과장", "1");
        code("Q006", "30", "3급", "1");
        // The leaver must exist before his pay: insertLeaver also makes the 202507 settlement run
        // to which r1Pay() adds its lines.
        leaver("10200001", "홍길동", "8001011234567");
        r1Pay("10200001", "2025", "05", 1);
    }

    // A serving employee of "인사1팀" by his order of 2024-01-01 with an interim settlement of
    // 2025-01-31, calculated.
    void interimSettlement(const char *empNo)
    {
        // This puts the employee in department '0000'. The team '1111' comes from the order
        // inserted below, and the employee's own row is not moved.
        insertServingEmployee(sql(), QLatin1String(empNo), QStringLiteral("2016-03-01"));
        exec(QStringLiteral("UPDATE QA010MS SET EMP_K_NAME = '김중간', EMP_SOC_ID = FN_ZA010MS_03('8505052345678') "
                            "WHERE EMP_NO = '%1'")
                 .arg(QLatin1String(empNo)));
        // The same order goes into both tables, so a reader of either one finds the same team,
        // position and class.
        for (const char *table : { "QA140MS", "QA140HS" })
            exec(QStringLiteral("INSERT INTO %1 (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE, "
                                "ANN_POS_CODE, ANN_CLS_CODE) VALUES ('%2', '2024010101', '2024-01-01', '01', '1111', "
                                "'20', '30')")
                     .arg(QLatin1String(table), QLatin1String(empNo)));
        // A finished row, marked as calculated, with figures that are typed in and not computed.
        // The months differ so that they can be told apart: 2,900,000 + 3,000,000 + 3,100,000 =
        // 9,000,000, on average 3,000,000. The amount paid out is 30,000,000 - 400,000 - 40,000 =
        // 29,560,000. Service from 2016-03-01 to 2025-01-31 is 8 years and 11 months.
        exec(QStringLiteral(
            "INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_CALC_YN, RCAL_CLOSE_YN, "
            "RCAL_MNG_NO, RCAL_BGN_DATE, RCAL_END_DATE, RCAL_CONT_YEAR, RCAL_CONT_MON, RCAL_CONT_DAY, "
            "RCAL_SAL_1_YM, RCAL_SAL_1_AMT, RCAL_SAL_2_YM, RCAL_SAL_2_AMT, RCAL_SAL_3_YM, "
            "RCAL_SAL_3_AMT, RCAL_SAL_TOT_AMT, RCAL_SAL_AVG_AMT, RCAL_BON_TOT_AMT, RCAL_MVAC_ALOW, "
            "RCAL_YVAC_ALOW, RCAL_HOLI_ALOW, RCAL_BON_AVG_AMT, RCAL_PAY_AVG_AMT, RCAL_RET_AMT, "
            "RCAL_HONR_AMT, RCAL_RET_INSU_AMT, RCAL_OTH_PAYM_AMT, RCAL_RET_TOT_AMT, RCAL_TAX_CALC_INCM_AMT, "
            "RCAL_TAX_CALC_RESD_AMT, RCAL_TAX_CALC_SPC_AMT, RCAL_RET_REAL_AMT) VALUES ('%1', "
            "'2025-01-31', '2', 'Y', 'N', '20250002', '2016-03-01', '2025-01-31', 8, 11, 0, '202502', "
            "2900000, '202501', 3000000, '202412', 3100000, 9000000, 3000000, 3600000, 0, 600000, "
            "0, 300000, 3400000, 30000000, 0, 0, 0, 30000000, 400000, 40000, 0, 29560000)")
                 .arg(QLatin1String(empNo)));
    }

    // The returned function holds `this`, so it must not outlive the test object.
    ExecSql sql()
    {
        return [this](const QString &text) { exec(text); };
    }

    // A leaver of "인사1팀" on 2025-06-30 (reckoned from 2018-03-01), a resident national.
    void leaver(const char *empNo, const char *name, const char *socId)
    {
        // insertLeaver places him in department '0000' with a stock name; the update below moves
        // him to the team and fills in the personal data.
        insertLeaver(sql(), QLatin1String(empNo), QStringLiteral("2018-03-01"));
        db::Query q(db(),
            QStringLiteral(
                "UPDATE QA010MS SET EMP_K_NAME = :pNAME, EMP_AFF_DEPT_CODE = '1111', EMP_POS_CODE = '20', "
                "EMP_CLS_CODE = '30', EMP_SOC_ID = FN_ZA010MS_03(:pSOC), EMP_ADDR1 = "
                "FN_ZA010MS_03('강원도 평창군'), EMP_ADDR2 = FN_ZA010MS_03('대관령면 1 '), EMP_RESIDENT_YN = "
                "'Y', EMP_CNTRY_IO_TYPE = 'I', EMP_CNTRY_CODE = 'KR' WHERE EMP_NO = :pEMP_NO"));
        q.bindAll({ { "pNAME", QString::fromUtf8(name) }, { "pSOC", socId }, { "pEMP_NO", empNo } });
        q.exec();
    }

    // R1's saved inputs retiring on `year`-06-30 with the salary months of the pay day 16 and a
    // monthly-leave allowance of 120,006, calculated; the leaver's settlement run of that July
    // pays `scale` times the base lines (A001 1,500,000, overtime 50,000, monthly leave 480,000 and
    // other 100,000; deductions A011 12,000, A021 9,000, B011 30,000, B012 5,000, B021 40,000,
    // other 3,000 and the excluded Z001 7), the two months before it A001 3,000,000 and B010
    // 100,000 (the month `monthBefore` also a bonus of run '02' that the months leave out).
    void r1Pay(const char *empNo, const char *year, const char *monthBefore, int scale)
    {
        // Expects leaver() to have run for `empNo`, and one call per employee and year, since the
        // settlement row and the pay lines are inserted without a check for existing ones.
        const QString y = QLatin1String(year), e = QLatin1String(empNo);
        const QString july = y + QStringLiteral("07"), june = y + QStringLiteral("06"), may = y + QStringLiteral("05");
        // Saved as not calculated; calculate() at the end works on this row. The day counts follow
        // the pay day: 06-16 to 07-15 is 30 days, 05-16 to 06-15 is 31, 04-16 to 05-15 is 30. The
        // saved months hold 3,300,000 while the pay lines of June and May add up to 3,100,000, so
        // a figure shows whether it came from the settlement or from payroll.
        exec(QStringLiteral(
            "INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_CALC_YN, RCAL_CLOSE_YN, "
            "RCAL_BGN_DATE, RCAL_END_DATE, RCAL_SAL_1_YM, RCAL_SAL_1_AMT, RCAL_SAL_1_DAY, RCAL_SAL_2_YM, "
            "RCAL_SAL_2_AMT, RCAL_SAL_2_DAY, RCAL_SAL_3_YM, RCAL_SAL_3_AMT, RCAL_SAL_3_DAY, "
            "RCAL_BON_1_AMT, RCAL_BON_2_AMT, RCAL_YVAC_ALOW, RCAL_MVAC_ALOW, RCAL_HOLI_ALOW, "
            "RCAL_HONR_AMT, RCAL_RET_INSU_AMT, RCAL_OTH_PAYM_AMT, RCAL_INTER_AMT, RCAL_INSU_YN, "
            "RCAL_BANK_AMT) VALUES ('%1', '%2-06-30', '1', 'N', 'N', '%3', '%2-06-30', '%4', 3300000, "
            "30, '%5', 3300000, 31, '%6', 3300000, 30, 2400000, 2400000, 1200000, 120006, 0, 0, 0, 0, "
            "0, 'N', 0)")
                 .arg(e, y, y == u"2025" ? QStringLiteral("2018-03-01") : QStringLiteral("2016-03-01"), july, june,
                     may));
        // For 2025 insertLeaver has already entered the employee in the July run, and a second
        // entry would duplicate it. Other years have none yet.
        if (y != u"2025")
            insertPayRun(sql(), july, QStringLiteral("01"), e, QStringLiteral("Y"));
        // With scale 1 the July pay is 1,500,000 + 50,000 + 480,000 + 100,000 = 2,130,000, with
        // scale 2 it is 4,260,000. The amount is widened to qint64 before the multiplication, so
        // the product is not limited to int.
        for (const auto &[item, amount] : { std::pair { "A001", 1500000 }, std::pair { "B022", 50000 },
                 std::pair { "C002", 480000 }, std::pair { "B010", 100000 } })
            insertPayLine(sql(), july, QStringLiteral("01"), e, QLatin1String(item), qint64(amount) * scale);
        // Without Z001 the deductions come to 99,000 at scale 1. Its 7 would turn that into
        // 99,007, so a total that wrongly includes it is visible in the last digit.
        for (const auto &[item, amount] : { std::pair { "A011", 12000 }, std::pair { "A021", 9000 },
                 std::pair { "B011", 30000 }, std::pair { "B012", 5000 }, std::pair { "B021", 40000 },
                 std::pair { "X001", 3000 }, std::pair { "Z001", 7 } })
            exec(QStringLiteral("INSERT INTO QD112DT (PAY_YM, PAY_CODE, EMP_NO, DEDU_CODE, DEDU_AMT) VALUES ('%1', "
                                "'01', '%2', '%3', %4)")
                     .arg(july, e, QLatin1String(item))
                     .arg(qint64(amount) * scale));
        for (const QString &m : { june, may }) {
            insertPayRun(sql(), m, QStringLiteral("01"), e, QStringLiteral("N"));
            insertPayLine(sql(), m, QStringLiteral("01"), e, QStringLiteral("A001"), 3000000);
            insertPayLine(sql(), m, QStringLiteral("01"), e, QStringLiteral("B010"), 100000);
        }
        // The bonus goes into run '02', apart from the regular run '01' of the same month, so
        // insertPayRun makes a separate run for it.
        const QString bonusMonth = y + QLatin1String(monthBefore);
        insertPayRun(sql(), bonusMonth, QStringLiteral("02"), e, QStringLiteral("N"));
        insertPayLine(sql(), bonusMonth, QStringLiteral("02"), e, QStringLiteral("C004"), 2400000);
        // Runs last, when the inputs and the pay it may read are all stored. The date has to equal
        // the RCAL_RET_DATE saved above.
        calculate(e, y + QStringLiteral("-06-30"));
    }

    // Needs a saved QE010MS row for the employee and date; type '1' is the RCAL_TYPE that r1Pay()
    // stores. An error in the procedure makes the calling set-up or test fail.
    void calculate(const QString &empNo, const QString &retDate)
    {
        db::StoredProc proc(db(), QStringLiteral("PR_QEI010_02"));
        proc.setParam(QStringLiteral("pTYPE"), QStringLiteral("1"));
        proc.setParam(QStringLiteral("pRET_DATE"), retDate);
        proc.setParam(QStringLiteral("pEMP_NO"), empNo);
        proc.setParam(QStringLiteral("pWORK_DAY"), QString());
        proc.setParam(QStringLiteral("pU_EMP_NO"), QStringLiteral("10000001"));
        proc.setParam(QStringLiteral("pU_IP"), QStringLiteral("10.0.0.9"));
        proc.execProc();
    }

    // The rows of a list as the query screens read them.
    std::unique_ptr<data::DataSet> listRows(bool interim, const procs::settlement::SettlementSearch &search = {})
    {
        // The query is prepared, then executed, and only then opened as a data set. The caller
        // owns the result.
        db::Query q(db());
        procs::settlement::prepareSettlementList(q, interim, search, 16);
        q.exec();
        auto rows = std::make_unique<data::DataSet>();
        rows->open(q);
        return rows;
    }
};

} // namespace insa::test
