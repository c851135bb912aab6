/*
 * Checks the overtime building blocks beneath the screens: the pay amounts, the matrix of days and
 * the approval levels. The pay and matrix tests work on values and an in-memory data set, while
 * the approval tests run against database rows that the fixture inserts unapproved at every level.
 * An approval request carries a level's column, a direction, a department path as scope and a
 * period. ApplyOtApproval changes the rows it may and returns them, and HigherOtLevelApproved only
 * answers whether a withdrawal is blocked.
 */
#include "tests/attendance/screens/ScreenFixture.h"

#include "database/procs/overtime/OtApproval.h"
#include "database/procs/overtime/OtMatrix.h"
#include "database/procs/overtime/OtPay.h"
#include "platform/data/DataSet.h"

#include <gtest/gtest.h>

using namespace insa;
using namespace insa::overtime;

namespace {

// The hourly wage is base / divisor, paid at 1.5 for extended and 0.5 for night hours: 2,090,000 /
// 209 = 10,000, so 2.5 hours give 37,500 and 12,500. For -0.5 hours on 1,000,000 the extended
// amount is about -3,588.5 and becomes -3,588, where rounding down would give -3,589.
TEST(OtPayTest, TheAmountsAreCutTowardZeroToWholeWon)
{
    const struct
    {
        qint64 base;
        const char *hours;
        qint64 divisor, extended, night;
    } cases[] = {
        { 2090000, "2.5", 209, 37500, 12500 },
        { 2090000, "1", 209, 15000, 5000 },
        { 1000000, "1", 209, 7177, 2392 }, // 7,177.03 and 2,392.34
        { 1000000, "-0.5", 209, -3588, -1196 }, // toward zero, not down
        { 2090000, "0.25", 209, 3750, 1250 },
        { 2260000, "1", 226, 15000, 5000 },
        { 0, "3", 209, 0, 0 },
    };
    for (const auto &c : cases) {
        const Decimal hours = *Decimal::parse(QString::fromLatin1(c.hours));
        EXPECT_EQ(ExtendedOtPay(c.base, hours, c.divisor), c.extended) << c.base << ' ' << c.hours;
        EXPECT_EQ(NightOtPay(c.base, hours, c.divisor), c.night) << c.base << ' ' << c.hours;
    }
    // The divisor is a positive whole number or the default.
    const QStringList texts = { "", "abc", "0", "-5", " 226 " };
    // Matched to the texts by index. Empty, non-numeric, zero and negative texts fall back to 209,
    // and the spaces around 226 are ignored.
    const QList<qint64> divisors = { 209, 209, 209, 209, 226 };
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(OtPayDivisor(texts[i]), divisors[i]) << texts[i].toStdString();
}

// Two employees over three days (2025-01-06 .. 01-08); the second has no daily row on 01-08.
TEST(OtMatrixTest, ThreeLinesPerEmployeeWithTheLayoutsClosingColumns)
{
    // Both ends count, so the grid has three day columns.
    attendance::MonthGrid grid(QStringLiteral("2025-01-06"), QStringLiteral("2025-01-08"));
    data::DataSet source;
    // The order matters: the rows below are written by field index, so a name moved here must move
    // in both rows too. The per-day fields end in month and day, as in DAY_E_OT_0106.
    const QStringList names = { "DEPT_NAME", "EMP_NO", "EMP_K_NAME", "ANN_POS_NAME", "DAY_E_OT_0106", "DAY_N_OT_0106",
        "WORK_KIND_NAME_0106", "DAY_E_OT_0107", "DAY_N_OT_0107", "WORK_KIND_NAME_0107", "DAY_E_OT_0108",
        "DAY_N_OT_0108", "WORK_KIND_NAME_0108", "DAY_E_OT_TOT", "DAY_N_OT_TOT", "E_OT_AMT", "N_OT_AMT", "NORM_AMT" };
    for (const QString &name : names)
        source.addField(name, data::FieldType::String, 20);
    source.createDataSet();
    // The second employee's 01-08 has hours of "0" but an empty work kind. That empty name is what
    // marks a day without a daily row, and the matrix must leave its cells blank instead of
    // showing 0.0 as it does for a real zero.
    const QList<QStringList> rows = {
        { "식음팀", "10250001", "김철수", "대리", "2.5", "1", "정상근무", "0", "0", "휴일", "1.5", "0.5", "정상근무",
            "4", "1.5", "60000", "7500", "2090000" },
        { "식음팀", "10250002", "이영희", "사원", "1", "0", "정상근무", "2", "0", "정상근무", "0", "0", "", "3", "0",
            "21000", "0", "" },
    };
    for (const QStringList &r : rows) {
        source.append();
        for (int i = 0; i < r.size(); ++i)
            source.field(i).setAsString(r[i]);
        source.post();
    }
    // Appending leaves the cursor at the last row. Starting from the first one gives the check of
    // recNo at the end of the test its meaning.
    source.first();

    OtMatrixLayout pay;
    pay.closing = OtMatrixLayout::Closing::Pay;
    const QVector<QStringList> lines = FillOtMatrix(grid, source, pay);
    // Two employees take three lines each: extended hours, night hours and attendance. This layout
    // adds no total lines.
    ASSERT_EQ(lines.size(), 6);
    // Hours are shown with one decimal and amounts with thousands separators. The last two cells
    // are the employee's total and the pay, taken from DAY_E_OT_TOT and E_OT_AMT.
    EXPECT_EQ(lines[0], (QStringList { "1", "10250001", "연장", "2.5", "0.0", "1.5", "4.0", "60,000" }));
    EXPECT_EQ(lines[1], (QStringList { "", "김철수", "심야", "1.0", "0.0", "0.5", "1.5", "7,500" }));
    EXPECT_EQ(lines[2], (QStringList { "", "대리", "근태", "정상", "휴일", "정상", "", "" }));
    EXPECT_EQ(lines[3], (QStringList { "2", "10250002", "연장", "1.0", "2.0", "", "3.0", "21,000" }));
    EXPECT_EQ(lines[5], (QStringList { "", "사원", "근태", "정상", "정상", "", "", "" }));

    // The management layout: a department column, the basic wage and the day totals.
    OtMatrixLayout wage;
    wage.departmentColumn = true;
    wage.closing = OtMatrixLayout::Closing::Wage;
    wage.dayTotals = true;
    const QVector<QStringList> managed = FillOtMatrix(grid, source, wage);
    // Six employee lines plus two lines of day totals, one for extended and one for night hours.
    ASSERT_EQ(managed.size(), 8);
    // The department column moves every later cell one to the right, and the closing cell now
    // holds NORM_AMT, the basic wage, in place of the pay.
    EXPECT_EQ(managed[0], (QStringList { "1", "식음팀", "10250001", "연장", "2.5", "0.0", "1.5", "4.0", "2,090,000" }));
    EXPECT_EQ(managed[4], (QStringList { "", "", "이영희", "심야", "0.0", "0.0", "", "0.0", "" }));
    // Sums down the columns: 2.5 + 1.0 = 3.5, 0.0 + 2.0 = 2.0, 1.5 with a blank, and 4.0 + 3.0 =
    // 7.0 for the totals. The wage column is not summed.
    EXPECT_EQ(managed[6], (QStringList { "", "", "연장", "합계", "3.5", "2.0", "1.5", "7.0", "" }));
    EXPECT_EQ(managed[7], (QStringList { "", "", "심야", "합계", "1.0", "0.0", "0.5", "1.5", "" }));
    // After both fills the cursor is back on the first row, so a caller can go on using the same
    // data set.
    EXPECT_EQ(source.recNo(), 1);
}

// 식음팀 (2300) with 김철수 and 이영희, 객실팀 (2400) with 최지우; overtime on 2025-01-06 and 07.
class OtApprovalTest : public ScreenFixture
{
protected:
    // The department is written both to the employee's master row and to his appointment history.
    // Every daily overtime row starts with all four levels at 'N', so each test sets only the
    // approvals it is about.
    void SetUp() override
    {
        ScreenFixture::SetUp();
        const struct
        {
            const char *no, *dept;
        } staff[] = { { "10250001", "2300" }, { "10250002", "2300" }, { "10250011", "2400" } };
        for (const auto &e : staff) {
            exec(QStringLiteral(
                "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_AFF_DEPT_CODE, EMP_ENT_DATE) "
                "VALUES ('%1', '직원', '02', '%2', '2020-01-01')")
                     .arg(QLatin1String(e.no), QLatin1String(e.dept)));
            exec(QStringLiteral(
                "INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE) VALUES ('%1', '1', '2020-01-01', '01')")
                     .arg(QLatin1String(e.no)));
            exec(
                QStringLiteral("INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE) VALUES "
                               "('%1', '1', '2020-01-01', '01', '%2')")
                    .arg(QLatin1String(e.no), QLatin1String(e.dept)));
            for (const char *day : { "2025-01-06", "2025-01-07" })
                exec(QStringLiteral(
                    "INSERT INTO QB060MS (WORK_DATE, EMP_NO, SECT_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) "
                    "VALUES ('%1', '%2', 'N', 'N', 'N', 'N')")
                         .arg(QLatin1String(day), QLatin1String(e.no)));
        }
    }

    OtApprovalRequest request(const QString &column, bool approve, const QString &scope)
    {
        OtApprovalRequest r;
        r.column = column;
        r.approve = approve;
        r.scope = scope;
        r.fromDate = QStringLiteral("2025-01-06");
        // The order date and the date that picks the department tree both follow the end of the
        // period. A test that changes only toDate leaves these two at 01-07.
        r.toDate = r.orderDate = r.treeDate = QStringLiteral("2025-01-07");
        r.userEmpNo = QStringLiteral("10240001");
        r.userIp = QStringLiteral("10.1.2.3");
        return r;
    }

    // Applies the request and writes each changed row as day:employee, using the last two digits
    // of both. "06:11" is employee 10250011 on 2025-01-06. The order is the one ApplyOtApproval
    // returns.
    QString changed(const OtApprovalRequest &r)
    {
        QStringList out;
        for (const auto &row : ApplyOtApproval(db(), r))
            out << row.date.right(2) + u':' + row.empNo.right(2);
        return out.join(u' ');
    }
};

TEST_F(OtApprovalTest, EachLevelNeedsTheOneBelowAndWorkExceptionsAreSkipped)
{
    exec("UPDATE QB060MS SET SECT_APPR_YN = 'Y' WHERE EMP_NO = '10250001'");
    exec("UPDATE QB060MS SET AFF_APPR_YN = 'Y' WHERE EMP_NO = '10250011' AND WORK_DATE = '2025-01-06'");
    // An exception without an end date, beginning on 01-07, so the same employee's row of 01-06
    // can still be approved.
    exec("INSERT INTO QB030MS (EMP_NO, WKEX_BGN_DATE, WKEX_END_DATE, WKEX_WORK_EXCP_YN) VALUES ('10250002', "
         "'2025-01-07', NULL, 'Y')");
    // The cases run in order on the same rows, and rows already approved at the asked level are
    // not returned. In 2300 employee 01 has the team level from the start, which leaves only
    // 06:02. In 2400 the row of 01-06 already has the HR level, which leaves 07:11.
    const struct
    {
        const char *column;
        const char *scope;
        const char *rows;
    } cases[] = {
        { "BON_APPR_YN", "", "06:01 07:01" }, // team-approved rows only
        { "FINA_APPR_YN", "", "06:11" }, // HR-approved rows only
        { "SECT_APPR_YN", "000010002300", "06:02" }, // 07:02 lies in a work exception
        { "AFF_APPR_YN", "000010002400", "07:11" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(changed(request(QLatin1String(c.column), true, QLatin1String(c.scope))), QLatin1String(c.rows))
            << c.column;
    EXPECT_FALSE(db().inTransaction()); // committed
}

TEST_F(OtApprovalTest, AWithdrawalUnderAHigherLevelIsDetectedInTheScopeOnly)
{
    exec("UPDATE QB060MS SET SECT_APPR_YN = 'Y', BON_APPR_YN = 'Y' WHERE EMP_NO = '10250011'");
    // Only the row of 01-07 gets the higher levels. The narrowed request at the end of the test
    // relies on 01-06 having none.
    exec("UPDATE QB060MS SET SECT_APPR_YN = 'Y', AFF_APPR_YN = 'Y', FINA_APPR_YN = 'Y' WHERE EMP_NO = '10250001' "
         "AND WORK_DATE = '2025-01-07'");
    const struct
    {
        const char *column, *scope;
        bool higher;
    } cases[] = {
        { "SECT_APPR_YN", "000010002400", true }, // BON above
        { "SECT_APPR_YN", "000010002300", true }, // AFF and FINA above on 01-07
        { "BON_APPR_YN", "000010002400", false },
        { "BON_APPR_YN", "000010002300", true },
        { "AFF_APPR_YN", "", false }, // the HR level may be withdrawn under a final approval
        { "FINA_APPR_YN", "", false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(
            HigherOtLevelApproved(db(), request(QLatin1String(c.column), false, QLatin1String(c.scope))), c.higher)
            << c.column << ' ' << c.scope;
    // The same scope gave true over both days. Cut down to 01-06 it has no higher approval left,
    // so the period limits the check as well as the department does.
    OtApprovalRequest one = request(QStringLiteral("SECT_APPR_YN"), false, QStringLiteral("000010002300"));
    one.fromDate = QStringLiteral("2025-01-06");
    one.toDate = QStringLiteral("2025-01-06");
    EXPECT_FALSE(HigherOtLevelApproved(db(), one));
}

TEST_F(OtApprovalTest, AfterAPathChangeTheOldPathApprovesNothing)
{
    // From 2025-01-01 식음팀 sits under another division.
    exec("UPDATE QA160MS_DATE SET END_DATE = '2024-12-31' WHERE DEPT_CODE = '2300'");
    // The old path ended the day before this one begins, so just one path of 2300 is in force on
    // the request's tree date, 2025-01-07.
    exec("INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN, LVL, SORT_ORD, "
         "R_CODE) "
         "VALUES ('2025-01-01', '2100-01-01', '2300', '식음팀', '3', 'Y', 2, 3, '000020002300')");
    EXPECT_EQ(changed(request(QStringLiteral("SECT_APPR_YN"), true, QStringLiteral("000010002300"))), "");
    // All four rows were still open, so the empty result for the old path came from the scope and
    // not from the state of the rows.
    EXPECT_EQ(changed(request(QStringLiteral("SECT_APPR_YN"), true, QStringLiteral("000020002300"))),
        "06:01 06:02 07:01 07:02");
}

} // namespace
