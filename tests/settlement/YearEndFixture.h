/*
 * Seeds the reference codes that the year-end tests rely on and offers helpers that turn a few
 * arguments into INSERT statements. Each helper hands finished SQL text to the exec of Base, so
 * the same helpers work over whichever fixture lies underneath. Allowances and deductions meet in
 * payLine, which makes the pay run and the employee's result before the line itself.
 */
#pragma once

#include "tests/support/QtPrinters.h"
#include "tests/support/TestDatabase.h"

#include <QString>

namespace insa::test {

// Employees, pay items and pay lines of the year-end tests, over a database test (Base: DbTest, or
// the screen tests' fixture). Pay lines need their run and result rows (QD100MS, QD110MS), which
// are made on the way.
template <class Base> class YearEndData : public Base
{
protected:
    using Base::exec;

    void SetUp() override
    {
        // Base goes first because the inserts below run on its database.
        Base::SetUp();
        exec("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES ('0000', '회사')");
        for (const char *item : { "A001", "C004", "B044", "B045" })
            exec(QStringLiteral("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME, ALLW_FTAX_YN) VALUES ('%1', '%1', 'N')")
                     .arg(QLatin1String(item)));
        // The one item seeded with 'Y': the monthly pay test expects its amount in ftaxOth and not
        // in sal.
        exec("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME, ALLW_FTAX_YN) VALUES ('B030', '식대', 'Y')");
        for (const char *code : { "A011", "A012", "A021", "A022", "B011", "B012", "B013", "B021", "C001", "C009" })
            exec(QStringLiteral("INSERT INTO QD030MS (DEDU_CODE, DEDU_NAME) VALUES ('%1', '%1')")
                     .arg(QLatin1String(code)));
    }

    void employee(const QString &empNo, const QString &name, const QString &entDate, const QString &retDate = {},
        const QString &affYN = QStringLiteral("N"))
    {
        // %4 brings its own quotes so that an empty retDate becomes a plain NULL. EMP_SOC_ID is
        // built from characters 3 to 8 of empNo: 10200001 gives 8001011200001, which the satellite
        // tests read back through FN_ZA010MS_04.
        exec(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_AFF_DEPT_CODE, EMP_ENT_DATE, EMP_RET_DATE,"
                            " EMP_AFF_YN, EMP_SOC_ID, EMP_CNTRY_IO_TYPE, EMP_KIND_CODE) VALUES ('%1', '%2', '0000',"
                            " '%3', %4, '%5', FN_ZA010MS_03('8001011' || SUBSTR('%1', 3, 6)), 'I', '02')")
                 .arg(empNo, name, entDate, retDate.isEmpty() ? QStringLiteral("NULL") : "'" + retDate + "'", affYN));
    }

    void payResult(const QString &empNo, const QString &payYm, const QString &payCode)
    {
        // Several pay lines share one run and one result, so both inserts skip a row that is
        // already there.
        exec(QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE) VALUES ('%1', '%2') ON CONFLICT DO NOTHING")
                 .arg(payYm, payCode));
        exec(QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO) VALUES ('%1', '%2', '%3') ON CONFLICT DO "
                            "NOTHING")
                 .arg(payYm, payCode, empNo));
    }
    void allowance(const QString &empNo, const QString &payYm, const QString &payCode, const QString &item, qint64 amt)
    {
        payLine("QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT)", empNo, payYm, payCode, item, amt);
    }
    void deduction(const QString &empNo, const QString &payYm, const QString &payCode, const QString &code, qint64 amt)
    {
        payLine("QD112DT (PAY_YM, PAY_CODE, EMP_NO, DEDU_CODE, DEDU_AMT)", empNo, payYm, payCode, code, amt);
    }
    // One allowance or deduction line into the table and columns given.
    void payLine(const char *into, const QString &empNo, const QString &payYm, const QString &payCode,
        const QString &code, qint64 amt)
    {
        payResult(empNo, payYm, payCode);
        // The order of the values is fixed here, so the column list in into must run month, pay
        // code, employee, item, amount.
        exec(QStringLiteral("INSERT INTO %1 VALUES ('%2', '%3', '%4', '%5', %6)")
                 .arg(QLatin1String(into), payYm, payCode, empNo, code)
                 .arg(amt));
    }
    void baseRow(const QString &empNo, const QString &year, const QString &type = QStringLiteral("1"),
        const QString &calc = QStringLiteral("N"), const QString &close = QStringLiteral("N"))
    {
        // There is no conflict clause as in payResult; a test that sets the same employee and year
        // again deletes the old row first.
        exec(QStringLiteral("INSERT INTO QE020MS (YCAL_YEAR, EMP_NO, YCAL_TYPE, YCAL_CALC_YN, YCAL_CLOSE_YN) VALUES "
                            "('%1', '%2', '%3', '%4', '%5')")
                 .arg(year, empNo, type, calc, close));
    }
};

using YearEndFixture = YearEndData<DbTest>;

} // namespace insa::test
