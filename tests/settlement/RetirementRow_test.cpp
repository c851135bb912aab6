/*
 * Checks when ensureRetirementRow writes a retirement row to QE010MS and when it leaves the table
 * as it is. A case plants an employee with a reckoning start, sometimes an earlier row too, then
 * compares the function's return value and the printed rows. Planted rows carry amount 7 and no
 * U_IP, so the printout tells a moved row (7, new IP) from a new one (0, new IP) and an untouched
 * one (7, no IP). The last test reaches the same rule through stored procedures, where a repeat
 * must still leave one row.
 */
#include "database/procs/settlement/RetirementCalc.h"
#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "tests/personnel/OrderFixture.h"
#include "tests/support/QtPrinters.h"

using namespace insa::db;
using insa::procs::settlement::ensureRetirementRow;

namespace {

// The leaver's retirement row, made when the retirement order is confirmed.
class RetirementRowTest : public insa::test::OrderFixture
{
protected:
    // An empty retBgn is stored as NULL, which is how the case without a reckoning start is made.
    // The UPDATE needs the row that employee() inserts first.
    void leaver(const char *empNo, const char *retBgn)
    {
        employee(empNo, "02", "06", "1000", "2020-01-01");
        exec(QStringLiteral("UPDATE QA010MS SET EMP_RET_BGN_DATE = NULLIF('%1', '') WHERE EMP_NO = '%2'")
                 .arg(QLatin1String(retBgn), QLatin1String(empNo)));
    }

    // "date:calc:begin-end:amount" of the employee's retirement rows, by date.
    QString rows(const char *empNo)
    {
        // A NULL flag prints as "-", which keeps it apart from the blank " " of the row that
        // moves. U_IP comes last and shows whether the call under test wrote the row.
        Query q(db(),
            "SELECT RCAL_RET_DATE, COALESCE(RCAL_CALC_YN, '-'), RCAL_BGN_DATE, RCAL_END_DATE, RCAL_RET_AMT, U_IP FROM "
            "QE010MS WHERE EMP_NO = :pEMP_NO AND RCAL_TYPE = '1' ORDER BY RCAL_RET_DATE");
        q.bind("pEMP_NO", empNo).exec();
        QStringList out;
        while (q.next())
            out << QStringLiteral("%1:%2:%3-%4:%5:%6").arg(q.str(0), q.str(1), q.str(2), q.str(3), q.str(4), q.str(5));
        return out.join(u' ');
    }
};

TEST_F(RetirementRowTest, TheRowOfTheRetirementDate)
{
    // Both end days count: 2024-07-01 to 2025-06-30 is a full year and gets a row, while a start
    // on 2024-07-02 is one day short.
    const struct
    {
        const char *name;
        const char *retBgn;
        const char *existing; // an earlier row: "date:calc"
        bool written;
        const char *expected;
    } cases[] = {
        { "a year of service", "2024-07-01", "", true, "2025-06-30:-:2024-07-01-2025-06-30:0:10.0.0.5" },
        { "a day short of a year", "2024-07-02", "", false, "" },
        { "no reckoning start", "", "", false, "" },
        { "a never-saved row moves", "2020-01-01", "2025-05-31: ", true,
            "2025-06-30: :2020-01-01-2025-06-30:7:10.0.0.5" },
        { "a saved row stays", "2020-01-01", "2025-05-31:N", true,
            "2025-05-31:N:2020-01-01-2025-05-31:7: 2025-06-30:-:2020-01-01-2025-06-30:0:10.0.0.5" },
        { "the row of the date stays", "2020-01-01", "2025-06-30:", false, "2025-06-30:-:2020-01-01-2025-06-30:7:" },
    };
    // Each case gets its own employee number, so rows left by earlier cases stay out of its
    // printout.
    int serial = 0;
    for (const auto &c : cases) {
        const QString empNo = QStringLiteral("1026000%1").arg(++serial);
        leaver(qPrintable(empNo), c.retBgn);
        if (*c.existing) {
            // "2025-05-31: " splits into the date and a blank flag, while "2025-06-30:" gives an
            // empty second part, which NULLIF below stores as NULL.
            const QStringList p = QString::fromUtf8(c.existing).split(u':');
            exec(QStringLiteral("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_CALC_YN, RCAL_BGN_DATE, "
                                "RCAL_END_DATE, RCAL_RET_AMT) VALUES ('%1', '%2', '1', NULLIF('%3', ''), '2020-01-01', "
                                "'%2', 7)")
                     .arg(empNo, p[0], p[1]));
        }
        EXPECT_EQ(ensureRetirementRow(db(), empNo, "2025-06-30", "10000001", "10.0.0.5"), c.written) << c.name;
        EXPECT_EQ(rows(qPrintable(empNo)), c.expected) << c.name;
    }
}

// Reckoned from 29 February 2024, the year of service ends on 28 February 2025.
TEST_F(RetirementRowTest, AYearFromTheLeapDayEndsOnTheLastDayOfFebruary)
{
    const struct
    {
        const char *retDate;
        bool written;
    } cases[] = { { "2025-02-28", true }, { "2025-02-27", false } };
    int serial = 0;
    for (const auto &c : cases) {
        const QString empNo = QStringLiteral("1026100%1").arg(++serial);
        leaver(qPrintable(empNo), "2024-02-29");
        EXPECT_EQ(ensureRetirementRow(db(), empNo, QLatin1String(c.retDate), "10000001", "10.0.0.5"), c.written)
            << c.retDate;
        // The one argument fills both %1 places, since the row is keyed by the retirement date and
        // also ends on it.
        EXPECT_EQ(rows(qPrintable(empNo)),
            c.written ? QStringLiteral("%1:-:2024-02-29-%1:0:10.0.0.5").arg(QLatin1String(c.retDate)) : QString())
            << c.retDate;
    }
}

TEST_F(RetirementRowTest, ConfirmingTheRetirementOrderMakesOneBlankRow)
{
    leaver("10260001", "2020-01-01");
    confirmedOrder({ "10260001", "2020010101", "2020-01-01", "01", "1000", "1000", "11", "06", "09" });
    order({ "10260001", "2025063001", "2025-06-30", "10" });
    // The first pass confirms the order; the second repeats the confirmation and then asks for the
    // row directly.
    for (int n = 0; n < 2; ++n) {
        StoredProc proc(db(), "PR_QAI150_01");
        proc.setParam("pANN_NO", "2025000001");
        proc.setParam("pEMP_NO", "10260001");
        proc.setParam("pANN_SEQ_NO", "2025063001");
        proc.setParam("pU_EMP_NO", "10000001");
        proc.setParam("pU_IP", "10.0.0.5");
        if (n == 0) {
            proc.execProc();
        } else {
            // Confirmed already: refused, and the settlement row is made only once.
            EXPECT_THROW(proc.execProc(), DbError);
            StoredProc again(db(), "EnsureRetirementRow");
            again.setParam("pEMP_NO", "10260001");
            again.setParam("pRET_DATE", "2025-06-30");
            again.setParam("pU_EMP_NO", "10000001");
            again.setParam("pU_IP", "10.0.0.6");
            again.execProc();
        }
    }
    EXPECT_EQ(rows("10260001"), "2025-06-30:-:2020-01-01-2025-06-30:0:10.0.0.5");
    // Counts over the whole table, so the result also shows that no second row was made for
    // anyone. The amounts named here start at 0, while the others stay NULL.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QE010MS WHERE RCAL_MNG_NO IS NULL AND RCAL_CLOSE_YN IS NULL AND "
                     "RCAL_BON_12_AMT = 0 AND RCAL_RET_REAL_AMT = 0 AND RCAL_SAL_4_AMT IS NULL"),
        "1");
}

} // namespace
