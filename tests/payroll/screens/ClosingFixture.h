/*
 * Fills the database with one worked pay run and gives derived tests small writers for
 * departments, orders, employees, run headers and results. SetUp goes from the example to the
 * codes and departments, and then to the order and the employee row that name them. The pay
 * writers are separate inserts: result() adds neither a header nor item rows and sums none, so a
 * test calls header(), allowance() and deduction() itself and chooses the amounts.
 */
#pragma once

// The payroll screens of closed runs and their results: the worked example of the pay run (April
// 2026, pay day 16, employee 10000031) with two departments and the employees' orders.

#include "PayrollFixture.h"
#include "tests/payroll/payrun/PayRunExample.h"

namespace insa::test {

class ClosingScreenTest : public PayrollScreenTest
{
protected:
    void SetUp() override
    {
        PayrollScreenTest::SetUp();
        exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
        insertPayRunExample([this](const QString &sql) { exec(sql); });
        for (const auto &c : { std::array<const char *, 3> { "Q047", "02", "상여" }, { "Q047", "03", "소급" },
                 { "Q005", "10", "사원" }, { "Q005", "20", "대리" } })
            code(c[0], c[1], c[2], c[1]);
        dept("3100", "객실팀", 10);
        dept("4100", "식음팀", 20);
        // The employee comes from the example, so the UPDATE below can only work after it.
        // Position '10' there matches the one order() writes and the Q005 code above.
        order("10000031", "3100");
        exec("UPDATE QA010MS SET EMP_AFF_DEPT_CODE = '3100', EMP_ACC_DEPT_CODE = '3100', EMP_POS_CODE = '10', "
             "EMP_SEX_TYPE = 'M' WHERE EMP_NO = '10000031'");
    }

    // A department valid from 2000 until `end`.
    void dept(const char *code, const char *name, int sort, const char *end = "2100-01-01")
    {
        db::Query c(db(), QStringLiteral("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES (:pCODE, :pNAME)"));
        c.bindAll({ { "pCODE", QString::fromLatin1(code) }, { "pNAME", QString::fromUtf8(name) } });
        c.exec();
        db::Query q(db(),
            QStringLiteral(
                "INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN, "
                "LVL, SORT_ORD, R_CODE, R_NAME, R_NAME2) VALUES ('2000-01-01', :pEND, :pCODE, :pNAME, '3', "
                "'Y', 2, :pSORT, :pPATH, :pRNAME, :pNAME)"));
        // pNAME is bound once and fills both DEPT_NAME and R_NAME2. For 3100 the path becomes
        // 00003100 and R_NAME becomes 본사―객실팀.
        q.bindAll({ { "pEND", QString::fromLatin1(end) }, { "pCODE", QString::fromLatin1(code) },
            { "pNAME", QString::fromUtf8(name) }, { "pSORT", sort },
            { "pPATH", QStringLiteral("0000") + QString::fromLatin1(code) },
            { "pRNAME", QStringLiteral("본사―") + QString::fromUtf8(name) } });
        q.exec();
    }

    // An order of the employee (code '01' unless given) into the department.
    void order(const char *empNo, const char *deptCode, const char *date = "2020-01-01", const char *seq = "2020010101",
        const char *annCode = "01")
    {
        // The same order goes into both tables. A table name cannot be a bound parameter, hence
        // arg() for it and bindings for the values.
        for (const char *table : { "QA140MS", "QA140HS" }) {
            db::Query o(db(),
                QStringLiteral(
                    "INSERT INTO %1 (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE, ANN_POS_CODE) "
                    "VALUES (:pEMP_NO, :pSEQ, :pDATE, :pCODE, :pDEPT, '10')")
                    .arg(QLatin1String(table)));
            o.bindAll({ { "pEMP_NO", QString::fromLatin1(empNo) }, { "pSEQ", QString::fromLatin1(seq) },
                { "pDATE", QString::fromLatin1(date) }, { "pCODE", QString::fromLatin1(annCode) },
                { "pDEPT", QString::fromLatin1(deptCode) } });
            o.exec();
        }
    }

    // An employee of a kind with his order into the department.
    void staff(const char *empNo, const char *kind, const char *deptCode)
    {
        // The UPDATE needs the row that employee() inserts. The entry date equals the default date
        // of order(), so the order holds from the first day.
        employee(empNo, "직원", "N");
        exec(QStringLiteral("UPDATE QA010MS SET EMP_KIND_CODE = '%1', EMP_ENT_DATE = '2020-01-01' WHERE EMP_NO = '%2'")
                 .arg(QLatin1String(kind), QLatin1String(empNo)));
        order(empNo, deptCode);
    }

    // A run header of the month and code (closing flag 'N' or 'Y').
    void header(const char *ym, const char *code, const char *closed = "N")
    {
        // The day is 2 followed by the last digit of the code: 202604 with 02 gives 2026-04-22,
        // while 01 and 71 both give 2026-04-21. A code ending in 9 gives the 29th, which February
        // has in leap years only.
        exec(QStringLiteral(
            "INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_CLOSE_YN) VALUES ('%1', '%2', '%3', '%4')")
                 .arg(QLatin1String(ym), QLatin1String(code),
                     QStringLiteral("%1-%2-2%3")
                         .arg(QLatin1String(ym).left(4), QLatin1String(ym).mid(4), QLatin1String(code).right(1)),
                     QLatin1String(closed)));
    }

    // A result row: totals (allowances, deductions, net), PAY_RCAL_YN and PAY_YEAR_YN.
    void result(const char *ym, const char *code, const char *empNo, qint64 allowances, qint64 deductions,
        const char *rcal = "N", const char *year = "N", const char *accDept = "3100")
    {
        // PAY_DATE is 2026-04-25 whatever the month and code, so for a run such as 02 it differs
        // from the date header() writes, and a test can tell which of the two was read.
        db::Query q(db(),
            QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_RCAL_YN, PAY_YEAR_YN, PAY_DATE, "
                           "PAY_NORM_AMT, PAY_ALLW_TOT_AMT, PAY_DEDU_TOT_AMT, PAY_REAL_AMT, PAY_ACC_DEPT_CODE) VALUES "
                           "(:pYM, :pCODE, :pEMP, :pRCAL, :pYEAR, '2026-04-25', 3000000, :pA, :pD, :pR, :pACC)"));
        // The net amount is derived from the two totals and turns negative when the deductions are
        // larger. A null accDept is bound as an empty string.
        q.bindAll({ { "pYM", QString::fromLatin1(ym) }, { "pCODE", QString::fromLatin1(code) },
            { "pEMP", QString::fromLatin1(empNo) }, { "pRCAL", QString::fromLatin1(rcal) },
            { "pYEAR", QString::fromLatin1(year) }, { "pA", allowances }, { "pD", deductions },
            { "pR", allowances - deductions }, { "pACC", QString::fromLatin1(accDept ? accDept : "") } });
        q.exec();
    }
    void allowance(const char *ym, const char *code, const char *empNo, const char *item, qint64 amount)
    {
        // The first arg() call fills %1 to %4 in one pass and leaves %5 for the amount. ALLW_REM
        // is fixed at '1', so a case that depends on the remark needs another writer.
        exec(QStringLiteral("INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT, ALLW_REM) VALUES "
                            "('%1', '%2', '%3', '%4', %5, '1')")
                 .arg(QLatin1String(ym), QLatin1String(code), QLatin1String(empNo), QLatin1String(item))
                 .arg(amount));
    }
    void deduction(const char *ym, const char *code, const char *empNo, const char *item, qint64 amount)
    {
        exec(QStringLiteral("INSERT INTO QD112DT (PAY_YM, PAY_CODE, EMP_NO, DEDU_CODE, DEDU_AMT) VALUES "
                            "('%1', '%2', '%3', '%4', %5)")
                 .arg(QLatin1String(ym), QLatin1String(code), QLatin1String(empNo), QLatin1String(item))
                 .arg(amount));
    }

    // Several rows are joined with blanks; no row at all gives an empty string.
    QString one(const QString &sql) { return rows(sql).join(u' '); }
    QString one(const char *sql) { return one(QString::fromUtf8(sql)); }
};

} // namespace insa::test
