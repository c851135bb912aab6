/*
 * Runs the overtime reports by definition name and bracketed parameter string against a small set
 * of employees, plans, attendance and overtime. make() finds a definition in the registry and runs
 * it, which yields either a report or a refusal text. The tests then compare the data rows, check
 * who may open which report, and look for known words on the rendered first page. SetUp replaces
 * the global SessionEmpInfo once its rows are in place, and TearDown puts the former value back.
 * The expected figures come from the rows inserted in SetUp, so a change there has to be carried
 * through the tables of cases.
 */
#include "../../attendance/screens/ScreenFixture.h"

#include "framework/lib/EmpInfo.h"
#include "overtime/reports/OvertimeReports.h"
#include "tests/support/BuiltInReports.h"

#include <gtest/gtest.h>

using namespace insa;

namespace {

// Team 2400 (객실팀): 10000001 and 10000002; 10000004 in 2300 (식음팀). Plans, attendance,
// overtime applied for and its results around 2025-01-07; 10000004 has a work exception in January.
class OvertimeReportsTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // These names reappear as expected cells and column values: Q045 names the work kinds,
        // Q006 the value stored in ANN_CLS_CODE and Q005 the one in ANN_POS_CODE.
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q045', '01', '근무'), ('Q045', '21', '휴무'),"
             " ('Q045', '32', '연차'), ('Q006', '30', '대리'), ('Q006', '40', '사원'), ('Q005', '19', '대리')");
        // Each string packs the employee number, the department and the class code. The name is
        // built from the last digit of the number, so 10000004 becomes 직원4.
        for (const char *e : { "10000001:2400:30", "10000002:2400:40", "10000004:2300:40" }) {
            const QStringList p = QString::fromLatin1(e).split(u':');
            exec(QStringLiteral(
                "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_AFF_DEPT_CODE, EMP_ENT_DATE)"
                " VALUES ('%1', '직원%2', '02', '%3', '2020-01-01')")
                     .arg(p[0], p[0].right(1), p[1]));
            // The same announcement goes into both tables, so department and class agree wherever
            // a report takes them from.
            for (const char *table : { "QA140MS", "QA140HS" })
                exec(QStringLiteral("INSERT INTO %1 (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE,"
                                    " ANN_CLS_CODE, ANN_POS_CODE) VALUES ('%2', '2020010101', '2020-01-01', '01', '%3',"
                                    " '%4', '19')")
                         .arg(QLatin1String(table), p[0], p[1], p[2]));
        }
        // The plans cover 01-07 alone. 10000001 also worked on 01-06, which is why
        // person_inout.mrd expects an empty plan kind on that day.
        exec("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND) VALUES"
             " ('202501', '10000001', '2025-01-07', '01'), ('202501', '10000002', '2025-01-07', '32'),"
             " ('202501', '10000004', '2025-01-07', '01')");
        // 10000002 is on leave with kind 32 and has no clock times. He still counts as a person
        // with attendance, but not among those who came in.
        exec("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, ATTE_TIME, LEAV_TIME) VALUES"
             " ('2025-01-06', '10000001', '01', '0830', '1800'), ('2025-01-07', '10000001', '01', '0830', '2100'),"
             " ('2025-01-07', '10000002', '32', NULL, NULL), ('2025-01-07', '10000004', '01', '0900', '1800')");
        // 10000001 applied for 1 hour on 01-06 and 2 plus 1.5 on 01-07. This gives 3.5 for the day
        // and 4.5 for the period from 01-01.
        exec("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS) VALUES"
             " ('2025-01-06', '10000001', '1800', '1900', 1, 0, '정리'),"
             " ('2025-01-07', '10000001', '1800', '2130', 2, 1.5, '행사'),"
             " ('2025-01-07', '10000004', '1800', '1900', 1, 0, '마감')");
        // The result is 3 hours against 3.5 applied for, so a report that mixed up the two tables
        // would show the wrong figure.
        exec("INSERT INTO QB070MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT) VALUES"
             " ('2025-01-07', '10000001', '1800', '2100', 3)");
        exec("INSERT INTO QB030MS (EMP_NO, WKEX_BGN_DATE, WKEX_END_DATE, WKEX_WORK_EXCP_YN) VALUES"
             " ('10000004', '2025-01-01', '2025-01-31', 'Y')");
        // The global is kept before LoadEmpInfo() replaces it. The load comes last because it has
        // to see the employees inserted above.
        m_posts = SessionEmpInfo;
        LoadEmpInfo(QString());
    }
    // Without this, the employees loaded here would remain in the global for tests that run later
    // in the same process.
    void TearDown() override
    {
        SessionEmpInfo = m_posts;
        ScreenFixture::TearDown();
    }

    // An unknown definition is recorded as a failure and gives an empty result instead of a null
    // dereference. Callers must still test made.report before using it.
    static report::BuiltInResult make(db::Connection &c, const QString &definition, const QString &params)
    {
        const report::BuiltInReport *r = overtime::overtimeReports().find(definition);
        EXPECT_NE(r, nullptr) << definition.toStdString();
        return r ? report::BuiltInRegistry::run(*r, c, params) : report::BuiltInResult();
    }

    // Gives a row as its mark and the requested fields, joined by '|'. The mark is empty for a
    // detail line, S for a subtotal and T for the total, so "T|합계|3" is a total line with two
    // fields.
    static QStringList rowsOf(report::BuiltInResult &made, const QStringList &fields)
    {
        return test::reportRows(made, fields);
    }

    QList<TQEmpInfo> m_posts;
};

// Each report's rows on the fixture, from the parameter strings its callers write.
TEST_F(OvertimeReportsTest, TheRowsOfEachReport)
{
    // The brackets are positional, and their order differs between definitions. A blank or empty
    // value widens the selection: WORK_RESULT_tatal_2.mrd with [ ] covers both departments, and
    // WORK_KIND_Plan.mrd with [] lists both 근무 and 연차.
    const struct
    {
        const char *definition;
        const char *params;
        // Picks the columns compared, so a report may have others that go untested here. In the
        // day grids D1 is 01-06 and D2 is 01-07: 10000002, who has attendance on the second day
        // alone, shows an empty D1 and 연차 in D2.
        QStringList fields;
        // Order matters: 식음팀 (2300) comes before 객실팀 (2400). Sum_Day_OT.mrd shows the arithmetic:
        // 1 person with 1 hour and 1 person with 2 hours make 2 and 3, and the periods 1 and 4.5
        // make 5.5. Whether a zero prints depends on the report: Sum_Day_OT_OLD.mrd leaves the
        // night hours of 식음팀 empty, while TEAM_WORK_RESULT.mrd prints 0.
        QStringList rows;
    } cases[] = {
        { "Day_OT.mrd", "/rp [2025-01-07][2025-01-01][2400] [객실팀]",
            { "DEPT_NAME", "EMP_NO", "DAY_E_OT", "DAY_N_OT", "PERIOD_OT" },
            { "|객실팀|10000001|2|1.5|4.5", "S|객실팀|소계|2|1.5|4.5", "T||합계|2|1.5|4.5" } },
        { "Day_OT_OLD.mrd", "/rp [2025-01-07][2025-01-01][2400] [객실팀]",
            { "EMP_NO", "BGN_TIME", "END_TIME", "OT_REAS" }, { "|10000001|18:00|21:30|행사", "T|합계|||" } },
        { "Sum_Day_OT.mrd", "/rp [2025-01-07][2025-01-01]", { "DEPT_NAME", "EMP_CNT", "DAY_E_OT", "PERIOD_OT" },
            { "|식음팀|1|1|1", "|객실팀|1|2|4.5", "T|합계|2|3|5.5" } },
        { "Sum_Day_OT_OLD.mrd", "/rp [2025-01-07][2025-01-01]", { "DEPT_NAME", "EMP_CNT", "DAY_N_OT" },
            { "|식음팀|1|", "|객실팀|1|1.5", "T|합계|2|1.5" } },
        { "RFID_REPORT.mrd", "/rp [2025-01-07][2400]", { "EMP_NO", "ATTE_TIME", "LEAV_TIME", "APPL_OT", "RSLT_OT" },
            { "|10000001|08:30|21:00|3.5|3", "T|합계|||3.5|3" } },
        { "WORK_RESULT2.mrd", "/rp [2025-01-06][2025-01-07][2400][202501][객실팀][202412]",
            { "EMP_NO", "D1", "D2", "DAY_CNT" }, { "|10000001|근무|근무|2", "|10000002||연차|1", "T|합계|||3" } },
        { "PL_WORK_RESULT.mrd", "/rp [2025-01-06][2025-01-07][2400][202501][객실팀][202412]", { "EMP_NO", "D2" },
            { "|10000001|근무", "|10000002|연차", "T|합계|" } },
        { "person_inout.mrd", "/rp [2025-01-06][2025-01-07][10000001][직원1][객실팀]",
            { "WORK_DATE", "PLAN_KIND_NAME", "WORK_KIND_NAME", "LEAV_TIME", "OT_HOUR" },
            { "|2025-01-06||근무|18:00|", "|2025-01-07|근무|근무|21:00|3", "T|합계||||3" } },
        // 근무결과표(ALL): the day grid of every department, a subtotal each.
        { "WORK_RESULT_tatal_2.mrd", "/rp [2025-01-06][2025-01-07][ ][202501][전체]",
            { "DEPT_NAME", "EMP_NO", "EMP_K_NAME", "D1", "D2", "DAY_CNT" },
            { "|식음팀|10000004|직원4||근무|1", "S|식음팀|소계|1명|||1", "|객실팀|10000001|직원1|근무|근무|2",
                "|객실팀|10000002|직원2||연차|1", "S|객실팀|소계|2명|||3", "T||합계|3명|||4" } },
        { "TEAM_WORK_RESULT.mrd", "/rp [2025-01-06][2025-01-07][202501]", { "DEPT_NAME", "EMP_CNT", "K1", "K2" },
            { "|식음팀|1|1|0", "|객실팀|2|2|1", "T|합계|3|3|1" } },
        { "worker.mrd", "/rp [2025-01-07]", { "DEPT_NAME", "EMP_CNT", "C1", "C2" },
            { "|식음팀|1|0|1", "|객실팀|2|1|1", "T|합계|3|1|2" } },
        { "work_team2.mrd", "/rp [2025-01-07]", { "DEPT_NAME", "EMP_CNT", "C1", "C2" },
            { "|식음팀|1|1|0", "|객실팀|2|1|1", "T|합계|3|2|1" } },
        { "tavo_inwon.mrd", "/rp [2025-01-07]", { "DEPT_NAME", "EMP_CNT", "ATTE_CNT", "WORK_CNT", "NONE_CNT" },
            { "|식음팀|1|1|1|0", "|객실팀|2|1|2|0", "T|합계|3|2|3|0" } },
        { "tavo_inwon_old.mrd", "/rp [2025-01-07]", { "DEPT_NAME", "EMP_CNT", "ATTE_CNT", "OTHER_CNT" },
            { "|식음팀|1|1|0", "|객실팀|2|1|1", "T|합계|3|2|1" } },
        { "work_team_COM.mrd", "/rp [2025-01-07]", { "DEPT_NAME", "KIND_NAME", "PLAN_CNT", "WORK_CNT" },
            { "|식음팀|근무|1|1", "S|식음팀|소계|1|1", "|객실팀|근무|1|1", "|객실팀|연차|1|1", "S|객실팀|소계|2|2",
                "T|합계||3|3" } },
        { "DAY_WORK_RESULT.mrd", "/rp [2025-01-07]", { "EMP_NO", "ATTE_TIME" },
            { "|10000004|09:00", "S|소계|", "|10000001|08:30", "S|소계|", "T|합계|" } },
        { "WORK_KIND.mrd", "/rp [2025-01-06][2025-01-07][32]", { "WORK_DATE", "EMP_NO" },
            { "|2025-01-07|10000002", "S|소계|1일", "T|합계|1일" } },
        // A line per employee and day: the counts are days (10000001 works on both days).
        { "WORK_KIND.mrd", "/rp [2025-01-06][2025-01-07][01]", { "WORK_DATE", "EMP_NO" },
            { "|2025-01-06|10000001", "|2025-01-07|10000001", "|2025-01-07|10000004", "S|소계|3일", "T|합계|3일" } },
        { "WORK_KIND_Plan.mrd", "/rp [2025-01-06][2025-01-07][]", { "WORK_KIND_NAME", "EMP_NO" },
            { "|근무|10000001", "|근무|10000004", "S|근무|2일", "|연차|10000002", "S|연차|1일", "T||3일" } },
        { "WORK_EXCEPT.mrd", "/rp [2025-01-06][2025-01-07]", { "EMP_NO", "WKEX_BGN_DATE", "WKEX_WORK_EXCP_YN" },
            { "|10000004|2025-01-01|Y", "T|합계||" } },
    };
    for (const auto &c : cases) {
        report::BuiltInResult made = make(db(), QString::fromUtf8(c.definition), QString::fromUtf8(c.params));
        // A missing report ends the whole test here, since the rows below cannot be read without
        // one; the refusal text tells why.
        ASSERT_TRUE(made.report) << c.definition << ' ' << made.refusal.toStdString();
        QStringList rows = rowsOf(made, c.fields);
        // Sums print as decimals on one engine and whole numbers on the other.
        for (QString &row : rows) {
            // Splitting on '|' works as long as no cell contains that character itself.
            QStringList cells = row.split(u'|');
            for (QString &cell : cells) {
                bool number = false;
                const double d = cell.toDouble(&number);
                // The decimal point decides. "2.00" becomes "2", while 10000001 has to stay as it
                // is, because six significant digits would turn it into 1e+07. Dates and times
                // such as 18:00 do not parse as numbers and pass through.
                if (number && cell.contains(u'.'))
                    cell = QString::number(d, 'g', 6);
            }
            row = cells.join(u'|');
        }
        EXPECT_EQ(rows, c.rows) << c.definition;
    }
}

// A user outside HR: his departments' reports only, the company's none; nothing is read first.
TEST_F(OvertimeReportsTest, RightsAreCheckedBeforeReading)
{
    setUser(false);
    // The user now belongs to 2400, so 2300 is the foreign department in the cases below.
    exec("UPDATE QA010MS SET EMP_AFF_DEPT_CODE = '2400' WHERE EMP_NO = '10240001'");
    // SetUp loaded the employee info before the user was moved, so it is loaded again.
    LoadEmpInfo(QString());
    // With the applications table gone, a report that queried it before checking the rights would
    // end in a database error and not in the expected refusal. The cases that are allowed have to
    // run without this table.
    exec("ALTER TABLE QB060MS RENAME TO QB060MS_AWAY");
    // An empty refusal marks a report the user may open. The two person_inout.mrd cases differ in
    // the employee: 10000004 of 2300 is refused and 10000001 of 2400 is allowed. worker.mrd takes
    // a day and no department, and is expected to run for him too.
    const struct
    {
        const char *definition, *params, *refusal;
    } cases[] = {
        { "Day_OT.mrd", "/rp [2025-01-07][2025-01-01][2300] [식음팀]", "담당 부서의 자료만 볼 수 있습니다." },
        { "RFID_REPORT.mrd", "/rp [2025-01-07][2300]", "담당 부서의 자료만 볼 수 있습니다." },
        { "Sum_Day_OT.mrd", "/rp [2025-01-07][2025-01-01]", "인사부서에서만 볼 수 있는 보고서입니다." },
        { "WORK_RESULT2.mrd", "/rp [2025-01-06][2025-01-07][2300][202501][식음팀][202412]",
            "담당 부서의 자료만 볼 수 있습니다." },
        { "person_inout.mrd", "/rp [2025-01-06][2025-01-07][10000004][직원4][식음팀]",
            "담당 부서의 자료만 볼 수 있습니다." },
        // An employee of his own team: the employee's department decides, not his number.
        { "person_inout.mrd", "/rp [2025-01-06][2025-01-07][10000001][직원1][객실팀]", "" },
        { "WORK_RESULT_tatal_2.mrd", "/rp [2025-01-06][2025-01-07][ ][202501][전체]",
            "인사부서에서만 볼 수 있는 보고서입니다." },
        { "TEAM_WORK_RESULT.mrd", "/rp [2025-01-06][2025-01-07][202501]", "인사부서에서만 볼 수 있는 보고서입니다." },
        { "DAY_WORK_RESULT_new.mrd", "/rp [2025-01-07]", "인사부서에서만 볼 수 있는 보고서입니다." },
        { "WORK_RESULT2.mrd", "/rp [2025-01-06][2025-01-07][2400][202501][객실팀][202412]", "" },
        { "worker.mrd", "/rp [2025-01-07]", "" },
    };
    for (const auto &c : cases) {
        report::BuiltInResult made = make(db(), QString::fromUtf8(c.definition), QString::fromUtf8(c.params));
        EXPECT_EQ(made.refusal, QString::fromUtf8(c.refusal)) << c.definition;
        // A result holds a report or a refusal, not both and not neither.
        EXPECT_EQ(bool(made.report), made.refusal.isEmpty()) << c.definition;
    }
    // The loop uses EXPECT and not ASSERT, so a failed case does not skip this rename.
    exec("ALTER TABLE QB060MS_AWAY RENAME TO QB060MS");
}

// The first page of each report, as a PDF's text and a picture; every definition is registered.
TEST_F(OvertimeReportsTest, TheFirstPagesRender)
{
    // The title is the heading expected on the page, and the text is a second word that shows the
    // body was drawn, often a value from SetUp, such as the leaving time 21:00 of 10000001.
    const struct
    {
        const char *definition, *params, *title, *text;
    } cases[] = {
        { "Day_OT.mrd", "/rp [2025-01-07][2025-01-01][2400] [객실팀]", "연장근로신청서", "행사" },
        { "Day_OT_OLD.mrd", "/rp [2025-01-07][2025-01-01][2400] [객실팀]", "연장근로신청서", "행사" },
        { "Sum_Day_OT.mrd", "/rp [2025-01-07][2025-01-01]", "부서별 연장근로신청 현황", "객실팀" },
        { "Sum_Day_OT_OLD.mrd", "/rp [2025-01-07][2025-01-01]", "부서별 연장근로신청 현황", "식음팀" },
        { "RFID_REPORT.mrd", "/rp [2025-01-07][2400]", "연장근로 결과현황", "21:00" },
        { "WORK_RESULT2.mrd", "/rp [2025-01-06][2025-01-07][2400][202501][객실팀][202412]", "근무결과표", "연차" },
        { "WORK_RESULT2_OLD.mrd", "/rp [2025-01-06][2025-01-07][2400][202501][객실팀][202412]", "근무결과표", "연차" },
        { "PL_WORK_RESULT.mrd", "/rp [2025-01-06][2025-01-07][2400][202501][객실팀][202412]", "근무계획표", "연차" },
        { "person_inout.mrd", "/rp [2025-01-06][2025-01-07][10000001][직원1][객실팀]", "개인별 근무결과", "21:00" },
        { "WORK_RESULT_tatal_2.mrd", "/rp [2025-01-06][2025-01-07][ ][202501][전체]", "근무결과표", "식음팀" },
        { "TEAM_WORK_RESULT.mrd", "/rp [2025-01-06][2025-01-07][202501]", "팀별 근무결과", "객실팀" },
        { "worker.mrd", "/rp [2025-01-07]", "부서/직급별 인원현황", "대리" },
        { "worker_old.mrd", "/rp [2025-01-07]", "부서/직위별 인원현황", "대리" },
        { "work_team2.mrd", "/rp [2025-01-07]", "부서/근태별 인원현황", "연차" },
        { "work_team_COM.mrd", "/rp [2025-01-07]", "부서별 근태 비교", "연차" },
        { "tavo_inwon.mrd", "/rp [2025-01-07]", "인원 현황", "미입력" },
        { "tavo_inwon_old.mrd", "/rp [2025-01-07]", "인원 현황", "기타" },
        { "PL_tavo_inwon.mrd", "/rp [2025-01-07]", "인원 현황(계획)", "연차" },
        { "PL_tavo_inwon_sum.mrd", "/rp [2025-01-07]", "인원 보고(계획)", "소계" },
        { "DAY_WORK_RESULT.mrd", "/rp [2025-01-07]", "근무자현황", "09:00" },
        { "DAY_WORK_RESULT_new.mrd", "/rp [2025-01-07]", "근무자현황(인사)", "09:00" },
        { "WORK_KIND.mrd", "/rp [2025-01-06][2025-01-07][]", "기간별 근태", "연차" },
        { "WORK_KIND_Plan.mrd", "/rp [2025-01-06][2025-01-07][01]", "기간별 근태계획", "10000004" },
        { "WORK_EXCEPT.mrd", "/rp [2025-01-06][2025-01-07]", "상여예외자 현황", "2025-01-31" },
    };
    // Gathers the definitions tried, for the comparison with the registry at the end. A definition
    // may therefore appear once in the table above, as a second case would make the lists differ.
    QStringList names;
    for (const auto &c : cases) {
        names << QString::fromUtf8(c.definition);
        report::BuiltInResult made = make(db(), QString::fromUtf8(c.definition), QString::fromUtf8(c.params));
        ASSERT_TRUE(made.report) << c.definition;
        // Rendering goes further than the row test: the layout has to place the title and the
        // value on page one, not just have them in the data.
        const QString page = test::firstPageText(made, QString::fromUtf8(c.definition));
        EXPECT_TRUE(page.contains(QString::fromUtf8(c.title))) << c.definition << '\n' << page.toStdString();
        EXPECT_TRUE(page.contains(QString::fromUtf8(c.text))) << c.definition << '\n' << page.toStdString();
    }
    // The department is named by its code: the team name the screen passes may be empty.
    report::BuiltInResult unnamed = make(db(), QStringLiteral("WORK_RESULT2.mrd"),
        QStringLiteral("/rp [2025-01-06][2025-01-07][2400][202501][][202412]"));
    ASSERT_TRUE(unnamed.report);
    // The pages are laid out by prepare(), so it comes before they are read.
    unnamed.report->prepare();
    QStringList texts;
    for (const print::Report::PlacedItem &placed : unnamed.report->pages().first().items)
        texts << placed.text;
    // filter() matches parts of a text, so the department may stand in a longer line with other
    // details.
    EXPECT_FALSE(texts.filter(QStringLiteral("부서: 객실팀")).isEmpty()) << texts.join(u'|').toStdString();
    // Both lists are sorted the same way, so the order of registration does not count.
    names.sort(Qt::CaseInsensitive);
    QStringList registered = overtime::overtimeReports().fileNames();
    registered.sort(Qt::CaseInsensitive);
    // Compares in both directions: a newly registered report without a case above fails here, and
    // so does a case whose definition has left the registry.
    EXPECT_EQ(registered, names);
}

} // namespace
