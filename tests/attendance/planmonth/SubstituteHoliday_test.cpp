/*
 * Checks the rules for moving a rest day to another date, the weekly work limit, and the saving,
 * import and generation of plan rows. The first three tests run tables of cases through functions
 * that get no database and return a verdict. The others share a fixture that stores one employee
 * and two adjoining plan months, call a procedure on that database and read the tables back as
 * text. Expected rows therefore show both what a call wrote and what a refused or failed call left
 * alone.
 */
#include "attendance/plans/PlanForms.h"
#include "database/procs/attendance/PlanGeneration.h"
#include "database/procs/attendance/SubstituteHoliday.h"
#include "framework/lib/DataModule.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace insa::attendance::plan;

namespace {

// 2024-03-05 is a Tuesday; 2024-03-09 a Saturday, 2024-03-10 a Sunday.
TEST(SubstituteVerdict, LaterFindingsReplaceEarlierOnes)
{
    // The rows fix an order of precedence: a weekend beats a stored kind, and a stored kind beats
    // the three-month limit. So 2024-07-13, a Saturday past the limit, gives 97 and not 90. Among
    // stored kinds 01 beats 21 and 21 beats 41 wherever they stand in the list, while 22 alone
    // leaves the date free.
    const struct
    {
        const char *rest, *date;
        QStringList stored;
        const char *code, *text;
    } cases[] = {
        { "2024-03-05", "2024-03-06", {}, "", "대체가능" },
        { "2024-03-05", "2024-06-05", {}, "", "대체가능" }, // exactly three months
        { "2024-03-05", "2024-06-06", {}, "90", "3개월 초과" },
        { "2024-03-05", "2024-07-09", { "21" }, "21", "휴무" }, // a stored kind wins over the limit
        { "2024-03-05", "2024-03-06", { "41" }, "41", "대휴" },
        { "2024-03-05", "2024-03-06", { "41", "21" }, "21", "휴무" },
        { "2024-03-05", "2024-03-06", { "21", "01", "41" }, "01", "근무" },
        { "2024-03-05", "2024-03-06", { "22" }, "", "대체가능" },
        { "2024-03-05", "2024-03-09", { "01" }, "97", "토요일" },
        { "2024-03-05", "2024-03-10", { "41" }, "91", "일요일" },
        { "2024-03-05", "2024-07-13", {}, "97", "토요일" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.date) + " " + c.stored.join(',').toStdString());
        const SubstituteVerdict v = judgeSubstituteDate(c.rest, c.date, c.stored);
        EXPECT_EQ(v.code.toStdString(), c.code);
        EXPECT_EQ(v.text.toStdString(), c.text);
        // The expectation comes from the returned text, so savable() has to agree with the
        // wording: any finding, even one from a stored kind, blocks the save.
        EXPECT_EQ(v.savable(), v.text == QStringLiteral("대체가능"));
    }
    // The optional fourth argument replaces the text shown for a stored 41, which is 대휴 by
    // default.
    EXPECT_EQ(judgeSubstituteDate("2024-03-05", "2024-03-06", { "41" }, QStringLiteral("대체휴일")).text,
        QStringLiteral("대체휴일"));
}

TEST(SubstituteStart, WhoMayMoveWhichDay)
{
    // Under the HR rules an HR user may move a 21 or a 41 even with no rest days counted, but
    // never a 01. Others may move only a 21, and only if another rest day remains: restDays 2
    // passes, 1 is refused.
    const struct
    {
        const char *kind;
        bool hr, hrRules;
        int restDays;
        const char *message; // empty: the panel opens
    } cases[] = {
        { "21", true, true, 0, "" },
        { "41", true, true, 0, "" },
        { "01", true, true, 2, "휴무 및 대체휴일 일때만 대체휴일를 선택 할수 있습니다." },
        { "41", false, true, 2, "휴무 일때만 대체휴일를 선택 할수 있습니다." },
        { "21", false, true, 1, "주1회 휴무는 필수입니다." },
        { "21", false, true, 2, "" },
        // Without the HR rules everyone is held to them.
        { "41", true, false, 2, "휴무 일때만 대체휴일를 선택 할수 있습니다." },
        { "21", true, false, 1, "주1회 휴무는 필수입니다." },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.kind) + (c.hr ? " HR" : " team") + (c.hrRules ? "" : " strict"));
        const Verdict v = substituteStart({ c.kind, c.hr, c.hrRules, c.restDays });
        EXPECT_EQ(v.text.toStdString(), c.message);
        EXPECT_EQ(v.passed, std::string(c.message).empty());
        if (!v.passed) {
            EXPECT_EQ(v.caption, QStringLiteral("입력오류"));
        }
    }
}

TEST(WeeklyWorkLimit, TheStoredLoadPlusTheNewDayWithinTheAllowedDays)
{
    // A 01 adds one day and a 22 half a day, and the sum may equal the allowed days but not exceed
    // them. With 5 allowed, 9 stored half days plus a 22 make 5.0 and pass, plus a 01 they make
    // 5.5 and fail.
    const struct
    {
        std::optional<int> allowed;
        // Counted in halves so that the stored load stays a whole number: 9 stands for 4.5 days.
        int halfDays;
        const char *kind;
        bool passed;
    } cases[] = {
        { 5, 10, "01", false }, // load 6
        { 5, 9, "22", true }, // 4.5 + 0.5
        { 5, 9, "01", false }, // 5.5
        { 5, 8, "01", true }, { std::nullopt, 0, "22", false }, // no weekly period: nothing allowed
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.halfDays) + " " + c.kind);
        const Verdict v = weeklyWorkLimit({ c.allowed, c.halfDays }, c.kind);
        EXPECT_EQ(v.passed, c.passed);
        if (!v.passed) {
            EXPECT_EQ(v.text, QStringLiteral("근무를 선택 할수 없습니다."));
        }
    }
}

// Employee 10000001 with plan months 202403 (2024-02-16..2024-03-15) and 202404.
class PlanMonthDbTest : public insa::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        SessionEmpNo = QStringLiteral("10240001");
        LocalIP = QStringLiteral("10.1.2.3");
        exec("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_ENT_DATE) VALUES ('10000001', '직원1', '2020-01-01')");
        // The two periods adjoin without a gap, so a date from 2024-02-16 to 2024-04-15 has
        // exactly one plan month and a date outside has none.
        exec("INSERT INTO QB024MS (PLAN_MONT, PLAN_FROM_DATE, PLAN_TO_DATE) VALUES ('202403', '2024-02-16', "
             "'2024-03-15'), "
             "('202404', '2024-03-16', '2024-04-15')");
    }
    // Gives one string per row with the columns joined by a bar, in the order the query delivers
    // them. Queries that can return several rows need an ORDER BY for a stable comparison.
    QStringList rows(const QString &sql)
    {
        insa::db::Query q(db(), sql);
        q.exec();
        QStringList out;
        while (q.next()) {
            QStringList cols;
            for (int i = 0; i < q.fields().size(); ++i)
                cols << q.str(i);
            out << cols.join(u'|');
        }
        return out;
    }
};

TEST_F(PlanMonthDbTest, ADayFindsThePlanMonthThatHoldsIt)
{
    // Both ends of a period belong to it, and the last two cases lie one day outside the stored
    // periods.
    const struct
    {
        const char *day;
        std::optional<QString> month;
    } cases[] = { { "2024-03-15", "202403" }, { "2024-03-16", "202404" }, { "2024-02-16", "202403" },
        { "2024-04-15", "202404" }, { "2024-04-16", std::nullopt }, { "2024-02-15", std::nullopt } };
    for (const auto &c : cases)
        EXPECT_EQ(planMonthOf(db(), c.day), c.month) << c.day;
}

TEST_F(PlanMonthDbTest, ASaveMovesTheRestDayAndIsRefusedWithoutThePlanMonth)
{
    exec(
        "INSERT INTO QB021MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART, WORK_REM, WORK_REPL_KIND, "
        "TEAM_APPR_YN, "
        "AFF_APPR_YN, FINA_APPR_YN) VALUES ('202403', '10000001', '2024-03-09', '21', '99', '쉼', 'K', 'N', 'N', 'N')");
    // 2024-04-20 lies after the end of 202404, so the new date has no plan month and the save must
    // be refused before the rest day changes.
    SubstituteSave s { PlanTable::PlanMonths, "202403", "10000001", "2024-03-09", "2024-04-20", "99", "쉼", "K", false,
        "10240001", "10.1.2.3" };
    const Verdict refused = saveSubstituteHoliday(db(), s);
    EXPECT_EQ(refused.text, QStringLiteral("[2024-04-20] 대체일자의 계획월이 등록되어 있지 않습니다."));
    EXPECT_EQ(rows("SELECT PLAN_DATE, WORK_KIND FROM QB021MS"), QStringList { "2024-03-09|21" });

    // 2024-03-20 belongs to 202404 while the rest day stays in 202403. The new row must take its
    // plan month from its own date, not from the month passed in the request.
    s.date = "2024-03-20";
    EXPECT_TRUE(saveSubstituteHoliday(db(), s).passed);
    // The old rest day turns into 01 and the new date becomes 41, with REPL_DATE in each row
    // pointing to the other. The remark stays with the old day only.
    EXPECT_EQ(rows("SELECT PLAN_MONT, PLAN_DATE, WORK_KIND, WORK_PART, COALESCE(WORK_REM, ''), REPL_DATE, "
                   "COALESCE(WORK_REPL_KIND, ''), "
                   "TEAM_APPR_YN || AFF_APPR_YN || FINA_APPR_YN, U_EMP_NO FROM QB021MS ORDER BY PLAN_DATE"),
        (QStringList { "202403|2024-03-09|01|99|쉼|2024-03-20|K|NNN|10240001",
            "202404|2024-03-20|41|99||2024-03-09|K|NNN|10240001" }));
}

TEST_F(PlanMonthDbTest, TheOlderFormWritesThePartnerDatesIntoTheRemarks)
{
    exec("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART, WORK_REM) VALUES "
         "('202403', '10000001', '2024-03-09', '21', '01', '쉼')");
    SubstituteSave s { PlanTable::Monthly, "202403", "10000001", "2024-03-09", "2024-03-12", "01", "쉼", "", false,
        "10240001", "10.1.2.3" };
    // With this flag the partner date replaces the remark in both rows, so the 쉼 passed in the
    // request is not kept.
    s.remarksCarryDates = true;
    ASSERT_TRUE(saveSubstituteHoliday(db(), s).passed);
    EXPECT_EQ(rows("SELECT PLAN_DATE, WORK_KIND, WORK_REM, REPL_DATE FROM QB020MS ORDER BY PLAN_DATE"),
        (QStringList { "2024-03-09|01|2024-03-12|2024-03-12", "2024-03-12|41|2024-03-09|2024-03-09" }));
}

TEST_F(PlanMonthDbTest, AKeyConflictOfTheSubstituteDayLeavesTheRestDayUnchanged)
{
    // The new date already holds a 22, so inserting the substitute day there hits the existing
    // key.
    exec("INSERT INTO QB021MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART) VALUES "
         "('202403', '10000001', '2024-03-09', '21', '99'), ('202403', '10000001', '2024-03-12', '22', '01')");
    const SubstituteSave s { PlanTable::PlanMonths, "202403", "10000001", "2024-03-09", "2024-03-12", "99", "", "",
        false, "10240001", "10.1.2.3" };
    // The conflict surfaces as an exception, not as a refused verdict. The rest day must still be
    // 21 afterwards, so its update and the insert have to succeed or fail together.
    EXPECT_ANY_THROW(saveSubstituteHoliday(db(), s));
    EXPECT_EQ(rows("SELECT PLAN_DATE, WORK_KIND FROM QB021MS ORDER BY PLAN_DATE"),
        (QStringList { "2024-03-09|21", "2024-03-12|22" }));
}

TEST_F(PlanMonthDbTest, TheImportInsertsEveryEmployeesPairOfRowsOrNothing)
{
    exec("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('10000002', '직원2')");
    QList<QStringList> sheet { { "월", "사번" } };
    // An employee takes two sheet rows: the first holds plan month, number and kinds, the second
    // the shifts under the same dates with its first two cells blank.
    QStringList kinds1 { "202403", "10000001" }, parts1 { "", "" }, kinds2 { "202403", "10000002" }, parts2 { "", "" };
    for (int d = 0; d < 30; ++d) {
        sheet[0] << QDate(2024, 2, 16).addDays(d).toString("yyyy-MM-dd");
        // The remainder is 1 for d = 1, 8, 15, 22 and 29, which gives the 5 rest days and 25 work
        // days expected below.
        kinds1 << (d % 7 == 1 ? "21" : "1");
        parts1 << "F10";
        kinds2 << "8";
        parts2 << "N1";
    }
    // One employee: 30 rows; a kind "1" is stored as "01".
    ImportResult r = importPlanRows(db(), PlanTable::Monthly, { sheet[0], kinds1, parts1 }, "10240001", "10.1.2.3");
    EXPECT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.inserted, 30);
    EXPECT_EQ(
        rows("SELECT WORK_KIND, WORK_PART, COUNT(*) FROM QB020MS GROUP BY WORK_KIND, WORK_PART ORDER BY WORK_KIND"),
        (QStringList { "01|F10|25", "21|F10|5" }));
    // The next import writes the same employee and dates again, so the table must be emptied first
    // or the keys would collide.
    exec("DELETE FROM QB020MS");
    // A title row, an empty row and two employees: 60 rows.
    r = importPlanRows(
        db(), PlanTable::Monthly, { sheet[0], { "" }, kinds1, parts1, kinds2, parts2 }, "10240001", "10.1.2.3");
    EXPECT_EQ(r.inserted, 60);
    EXPECT_EQ(rows("SELECT EMP_NO, COUNT(*), MIN(WORK_KIND), MIN(AFF_APPR_YN || FINA_APPR_YN) FROM QB020MS GROUP BY "
                   "EMP_NO ORDER BY EMP_NO"),
        (QStringList { "10000001|30|01|NN", "10000002|30|08|NN" }));
    // A key conflict of the second employee rolls back the first one too.
    exec("DELETE FROM QB020MS");
    // 2024-03-01 is one of the sheet's dates, so the second employee fails after the first one's
    // rows have been handled.
    exec("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND) VALUES ('202403', '10000002', '2024-03-01', "
         "'01')");
    r = importPlanRows(db(), PlanTable::Monthly, { sheet[0], kinds1, parts1, kinds2, parts2 }, "10240001", "10.1.2.3");
    EXPECT_FALSE(r.ok);
    // The message names the employee whose rows failed; only its beginning is compared.
    EXPECT_TRUE(r.message.startsWith(QStringLiteral("작업이 취소되었습니다. Data확인요망-10000002")))
        << r.message.toStdString();
    // The one row left is the one inserted by hand above.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QB020MS"), QStringList { "1" });
}

TEST_F(PlanMonthDbTest, GenerationNamesTheShiftsOfWorkAndRestDays)
{
    // Friday to Monday, both ends included, gives four days: the two weekend days become 21 with
    // the rest shift and the others 01 with the work shift.
    GenerationRequest r { PlanTable::PlanMonths, "202403", "10000001", "2024-03-08", "2024-03-11", "10240001",
        "10.1.2.3" };
    r.workPart = "01";
    r.restPart = "99";
    EXPECT_EQ(generatePlan(db(), r), 4);
    EXPECT_EQ(rows("SELECT PLAN_DATE, WORK_KIND, WORK_PART FROM QB021MS ORDER BY PLAN_DATE"),
        (QStringList { "2024-03-08|01|01", "2024-03-09|21|99", "2024-03-10|21|99", "2024-03-11|01|01" }));
}

} // namespace
