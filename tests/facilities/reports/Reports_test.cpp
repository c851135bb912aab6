/*
 * Checks the facility reports end to end on one small set of data: SetUp stores a week of stays,
 * work, tickets, coupons, points, cakes, salon visits and meals, and make runs a report definition
 * on it. A result carries either a report or a refusal text, so a report has to be there before
 * its rows or pages are read. The expected figures are worked out by hand from the rows in SetUp,
 * so a change there moves totals in several tests. Each test opens a session first, HR or plain
 * employee, because that decides which reports are given.
 */
#include "facilities/reports/FacilityReports.h"
#include "platform/db/Query.h"
#include "tests/facilities/dorms/DormFixture.h"
#include "tests/settlement/ReportSession.h"

#include <QRegularExpression>
#include <cmath>

using namespace insa;

namespace {

// A week of March 2025 on the dorm company: stays in two villages, work days, facility and
// gondola tickets, a point coupon and a cancelled one, points, birthday-cake issues, salon visits
// and simple meals.
class FacilityReportsTest : public test::DormFixture
{
protected:
    void SetUp() override
    {
        // The rows below name employees and rooms that this method does not create, so the base
        // set-up has to run first.
        DormFixture::SetUp();
        // 하린 (01): 김사원 from the 1st on, 박사원 on the 5th and 6th in the same room; 솔 (02): 이과장
        // on the 2nd and 3rd.
        stay("01", "A", "101", "10250001", "1", "2025-03-01");
        // The second person in room 101 is what tells the two lodging counts apart: on the 5th
        // LODG_TOWN_CNT shows 2 people and LODG_TOWN_ROOM_CNT 1 room.
        stay("01", "A", "101", "10250003", "1", "2025-03-05", "2025-03-06");
        // Both end days count as stayed, so this is two nights; 김사원's stay has no end date and
        // runs through the whole week.
        stay("02", "B", "201", "10250002", "1", "2025-03-02", "2025-03-03");
        // The reports weigh these kinds as 1 day for '01', half a day for '22' and nothing for
        // '31', which makes 1.5 days for 10250001 and 0 for 10250002.
        exec("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND) VALUES ('2025-03-03', '10250001', '01'),"
             " ('2025-03-04', '10250001', '22'), ('2025-03-04', '10250002', '31')");
        // Publication number F250001 covers two family members and so prints two coupons. The last
        // row has no publication date or number, which keeps it out of EMP_LIFT_RESULT.
        exec("INSERT INTO QI320MS (EMP_NO, FACI_APPL_DATE, FACI_APPL_SEQ_NO, FACI_FAM_NAME, FACI_JOO_LIFT,"
             " FACI_GONDORA, FACI_RENT_SKI, FACI_SAUNA, FACI_PUBL_DATE, FACI_PUBL_NO) VALUES"
             " ('10250001', '2025-03-02', 1, '김하나', '1', '1', NULL, NULL, '2025-03-01', 'F250001'),"
             " ('10250001', '2025-03-02', 2, '김둘', NULL, NULL, '1', NULL, '2025-03-01', 'F250001'),"
             " ('10250002', '2025-03-03', 1, '이하나', NULL, NULL, NULL, '1', '2025-03-02', 'F250002'),"
             " ('10250002', '2025-03-04', 2, '이둘', '1', NULL, NULL, NULL, NULL, NULL)");
        // Two cards issued to one person on the same day, so that the gondola sheet has a second
        // barcode to show.
        exec("INSERT INTO BB050MS (EMP_NO, MEMBER_NO, ISSUE_DATE, FROM_DATE, TO_DATE, RF_NUMBER) VALUES"
             " ('10250001', '1425000001', '20250305', NULL, '20250305', '900000000001'),"
             " ('10250001', '1425000002', '20250305', NULL, '20250305', '900000000002')");
        exec("INSERT INTO JA010MS (UPJANG_CODE, UPJANG_NAME, UPJANG_TYPE) VALUES ('1001', '하린호텔', '10'),"
             " ('5038', '골프연습장', '50')");
        // 2025H 0001 adds up to 150,000 over two lines. 2025F 0001 is 2 x 10,000 followed by -2 x
        // 10,000, a net of 0, and that is the form a cancelled coupon takes here.
        exec("INSERT INTO QI152MS (COUPON_NO, SEQ_NO, EMP_NO, ISSUE_DATE, USE_DATE, UPJANG_CODE, MENU_CODE, NIGHTS,"
             " USE_QTY, DANGA_AMT, USE_AMT) VALUES"
             " ('2025H 0001', 1, '10250001', '20250301', '20250305', '1001', 'D1001', 1, 1, 100000, 100000),"
             " ('2025H 0001', 2, '10250001', '20250301', '20250306', '1001', 'D1001', 1, 1, 50000, 50000),"
             " ('2025F 0001', 1, '10250001', '20250301', '20250306', '5038', 'M1', 0, 2, 10000, 20000),"
             " ('2025F 0001', 2, '10250001', '20250302', '20250306', '5038', 'M1', 0, -2, 10000, -20000)");
        // For March 10250001 has 200,000 less 20,000; the 99,000 of 10250002 is dated February and
        // must not show up in the point report for 202503.
        exec("INSERT INTO QI150MS (ISSU_NUM, EMP_NO, ISSU_DATE, CONVERSION_CODE, POINT_AMT) VALUES"
             " (1, '10250001', '20250301', 'T', 200000), (2, '10250001', '20250302', 'R', -20000),"
             " (3, '10250002', '20250210', 'T', 99000)");
        // 10250001 is issued twice, as numbers 1 and 2: the list shows both issues, the coupon
        // sheet just the later one. The row with APPLY_YN 'N' appears in neither.
        exec("INSERT INTO QI160MS (INSA_SEQ, EMP_NO, EMP_POS_NAME, EMP_NAME, BIRTH_TYPE, R_BIRTH_DATE, BIRTH_DATE,"
             " APPLY_YN) VALUES (1, '10250001', '사원', '김사원', '양력', '03월10일', '20250310', 'Y'),"
             " (1, '10250003', '사원', '박사원', '음력', '03월01일', '20250320', 'Y'),"
             " (1, '10250002', '과장', '이과장', '양력', '03월15일', '20250315', 'N'),"
             " (2, '10250001', '사원', '김사원', '양력', '03월10일', '20250310', 'Y')");
        // The last visit is already marked as paid, and the reports still count it: 15,000 +
        // 20,000 = 35,000 for 10250001.
        exec("INSERT INTO QI170MS (EMP_NO, USE_DATE, SEQ_NO, USE_TIME, HAIR_KIND, HAIR_AMT, HAIR_PAY_YN) VALUES"
             " ('10250001', '2025-03-05', 1, '1000', '커트', 15000, 'N'),"
             " ('16250001', '2025-03-05', 1, '1100', '염색', 10000, 'N'),"
             " ('10250001', '2025-03-10', 2, '0900', '펌', 20000, 'Y')");
        // MEAL holds the number of meals: 1 + 2 gives 10250001 three meals on two days. The NULL
        // on the 5th counts neither as a day nor as a meal for 10250003.
        exec("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, MEAL) VALUES"
             " ('202503', '10250001', '2025-03-03', '01', '1'), ('202503', '10250001', '2025-03-04', '01', '2'),"
             " ('202503', '10250003', '2025-03-04', '01', '1'), ('202503', '10250003', '2025-03-05', '01', NULL)");
    }

    // Runs one definition with its "/rp [..][..]" arguments. It asserts nothing itself, so that
    // the tests can also look at the refusal text of a request that gives no report.
    report::BuiltInResult make(const char *definition, const char *params)
    {
        return test::makeReport(facilities::facilityReports(), db(), definition, QString::fromUtf8(params));
    }
};

// Each tabular report's rows and totals on the week's data.
TEST_F(FacilityReportsTest, TheListsAddUp)
{
    // This has to be a named object: a temporary would be destroyed at the end of the line, before
    // the first report is made.
    const test::ReportSession hr(QStringLiteral("10000001"), true);
    const struct
    {
        const char *definition;
        const char *params;
        QStringList fields;
        // A row is its kind and the chosen fields joined by '|'. The kind is empty for a detail
        // line, S for a subtotal and T for the grand total, so "|2025-03-01|1|0|1" is a detail
        // line.
        QStringList rows;
    } cases[] = {
        // People a day: 하린 1,1,1,1,2,2,1 and 솔 on the 2nd and 3rd.
        { "LODG_TOWN_CNT.mrd", "/rp [20250301][20250307]", { "WORK_DATE", "TOWN1", "TOWN2", "TOT" },
            { "|2025-03-01|1|0|1", "|2025-03-02|1|1|2", "|2025-03-03|1|1|2", "|2025-03-04|1|0|1", "|2025-03-05|2|0|2",
                "|2025-03-06|2|0|2", "|2025-03-07|1|0|1", "T|합계|9|2|11" } },
        // Rooms a day: the shared room counts once.
        { "LODG_TOWN_ROOM_CNT.mrd", "/rp [20250304][20250306]", { "WORK_DATE", "TOWN1", "TOT" },
            { "|2025-03-04|1|1", "|2025-03-05|1|1", "|2025-03-06|1|1", "T|합계|3|3" } },
        // 하린: two people, 9 nights, 김사원 worked 1.5 days while he stayed; 솔: 이과장's day off.
        { "LODG_WORK_COUNT.mrd", "/rp [2025-03-01][2025-03-07]",
            { "TOWN_NAME", "PERS_CNT", "NIGHT_CNT", "AVG_CNT", "WORK_EMP_CNT", "AVG_WORK_DAYS" },
            { "|하린|2|9|1.3|1|1.5", "|솔|1|2|0.3|0|0", "|별빛|0|0|0|0|0", "|눈꽃|0|0|0|0|0", "|계곡|0|0|0|0|0",
                "|숲속|0|0|0|0|0", "T|합계|3|11||1|" } },
        // Issued tickets only, by person.
        { "EMP_LIFT_RESULT.mrd", "/rp [20250301][20250331]", { "EMP_NO", "FACI_FAM_NAME", "LIFT_CNT", "SAUNA_CNT" },
            { "|10250001|김하나|1|0", "|10250001|김둘|0|0", "S|10250001|2명|1|0", "|10250002|이하나|0|1",
                "S|10250002|1명|0|1", "T|합계||1|1" } },
        { "hair_rpt1.mrd", "/rp [10250001]", { "USE_DATE", "HAIR_AMT" },
            { "|2025-03-05|15000", "|2025-03-10|20000", "T||35000" } },
        { "hair_rpt2.mrd", "/rp [2025-03-05]", { "EMP_NO", "EMP_K_NAME", "HAIR_AMT" },
            { "|10250001|김사원|15000", "|16250001|최노무|10000", "T|합계|2명|25000" } },
        { "hair_rpt3.mrd", "/rp [2025-03-01][2025-03-15]", { "EMP_NO", "HAIR_AMT" },
            { "|10250001|15000", "|10250001|20000", "S|10250001|35000", "|16250001|10000", "S|16250001|10000",
                "T|합계|45000" } },
        { "MEAL_RESULT.mrd", "/rp [2025-03-01][2025-03-07][]", { "EMP_NO", "DAY_CNT", "MEAL_CNT" },
            { "|10250001|2|3", "|10250003|1|1", "S|소계|3|4", "T||3|4" } },
        { "MEAL_RESULT_GUBUN.mrd", "/rp [2025-03-01][2025-03-07][]", { "EMP_CNT", "DAY_CNT", "MEAL_CNT" },
            { "|2|3|4", "T|2|3|4" } },
        // 김사원: 200,000 converted, 20,000 back to rest days, 150,000 on rooms.
        { "holi_point2.mrd", "/rp [202503][202503][20250301][2025-03-31]",
            { "EMP_NO", "TOT_POINT", "R_POINT", "USE_AMT_R", "USE_AMT_G", "TOT_REM_POINT" },
            { "|10250001|200000|-20000|150000|0|30000", "S|소계|200000|-20000|150000|0|30000",
                "T||200000|-20000|150000|0|30000" } },
        { "생일케익쿠폰발급리스트.mrd", "/rp [202503]", { "INSA_SEQ", "EMP_NO" },
            { "|1|10250001", "|1|10250003", "|2|10250001", "T||합계" } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.definition);
        report::BuiltInResult made = make(c.definition, c.params);
        // The rows can't be read without a report, so the test ends at the first definition that
        // is refused; the trace above names it.
        ASSERT_TRUE(made.report) << made.refusal.toStdString();
        QStringList rows = test::reportRows(made, c.fields);
        // Sums and decimals print as the engine gives them ("1.5", "1.50", "2.0"): compare values.
        for (QString &row : rows) {
            // Each cell is tried as a number on its own; dates, names and the empty first cell
            // fail to convert and stay as they are.
            QStringList cells = row.split(u'|');
            for (QString &cell : cells) {
                bool number = false;
                const double d = cell.toDouble(&number);
                // Fifteen digits keep an eight-digit employee number out of exponent notation,
                // while "1.50" and "1.5" both become "1.5". The expected rows must be written in
                // this short form.
                if (number)
                    cell = QString::number(d, 'g', 15);
            }
            row = cells.join(u'|');
        }
        EXPECT_EQ(rows, c.rows);
    }
}

// The working days by department: the employees in service and the days they worked, a half day
// counting a half; the three definitions group by accounting department, HR department or the
// master's accounting department.
TEST_F(FacilityReportsTest, TheWorkingDaysAverageTheEmployeesInService)
{
    const test::ReportSession hr(QStringLiteral("10000001"), true);
    // Counts whoever was in service for at least one day of the week: entered by its last day and
    // not gone before its first. A missing leaving date is read as 2100-01-01, which keeps those
    // still employed in the count.
    db::Query serving(db(),
        QStringLiteral("SELECT COUNT(*) FROM QA010MS WHERE EMP_ENT_DATE <= '2025-03-07' AND COALESCE(EMP_RET_DATE,"
                       " '2100-01-01') >= '2025-03-01'"));
    serving.exec();
    ASSERT_TRUE(serving.next());
    // The three definitions group differently, but the grand total has to be the same for each:
    // grouping may neither lose nor repeat an employee.
    for (const char *definition : { "work_count_acc.mrd", "work_count_acc_new.mrd", "work_count_acc_new_QA010.mrd" }) {
        SCOPED_TRACE(definition);
        report::BuiltInResult made = make(definition, "/rp [2025-03-01] [2025-03-07]");
        ASSERT_TRUE(made.report) << made.refusal.toStdString();
        const QStringList rows = test::reportRows(made, { "GRP_CODE", "EMP_CNT", "WORK_DAYS" });
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(rows.last().section(u'|', 0, 0), "T");
        // Section 0 is the row kind, so the requested fields start at section 1: EMP_CNT is
        // section 2 and WORK_DAYS section 3.
        EXPECT_EQ(rows.last().section(u'|', 2, 2).toLongLong(), serving.int64(0));
        // One full day on the 3rd and half a day on the 4th, both by 10250001; the '31' of
        // 10250002 adds nothing.
        EXPECT_DOUBLE_EQ(rows.last().section(u'|', 3, 3).toDouble(), 1.5);
        // The figures stand right-aligned as the counts beside them.
        for (const char *item : { "qrdEMP_CNT", "qrdWORK_DAYS", "qrdAVG_DAYS", "qrtWORK_DAYS" })
            EXPECT_TRUE(made.report->item(QLatin1String(item))->alignment() & Qt::AlignRight) << item;
    }
    // The same week with its dates written without dashes, which must give the same figures as the
    // dashed form above.
    report::BuiltInResult master = make("work_count_acc_new_QA010.mrd", "/rp [20250301] [20250307]");
    const QStringList rows = test::reportRows(master, { "GRP_CODE", "EMP_CNT", "WORK_DAYS", "AVG_DAYS" });
    // The bars on both sides make the filter match a whole cell, so a code that merely contains
    // 1000 is not picked up. The size check makes sure that the row taken below is the only one.
    const QStringList dept1000 = rows.filter(QStringLiteral("|1000|"));
    ASSERT_EQ(dept1000.size(), 1);
    db::Query inDept(db(),
        QStringLiteral("SELECT COUNT(*) FROM QA010MS WHERE EMP_ACC_DEPT_CODE = '1000' AND EMP_ENT_DATE <= '2025-03-07'"
                       " AND COALESCE(EMP_RET_DATE, '2100-01-01') >= '2025-03-01'"));
    inDept.exec();
    ASSERT_TRUE(inDept.next());
    EXPECT_EQ(dept1000.first().section(u'|', 2, 2).toLongLong(), inDept.int64(0));
    EXPECT_DOUBLE_EQ(dept1000.first().section(u'|', 3, 3).toDouble(), 1.5);
    // 1.5 days over n people, rounded to one decimal: round(10 * 1.5 / n) / 10. With n = 4 that is
    // round(3.75) / 10 = 0.4. The 15.0 keeps the division from being done in integers.
    EXPECT_DOUBLE_EQ(dept1000.first().section(u'|', 4, 4).toDouble(), std::round(15.0 / inDept.int64(0)) / 10);
    // Every average is printed with its one decimal, a whole one too ("20.0" beside "19.9").
    static const QRegularExpression oneDecimal(QStringLiteral("^\\d+\\.\\d$"));
    // The pages are laid out here; the printed texts below are read from them.
    master.report->prepare();
    QStringList averages;
    for (const print::Report::PlacedItem &placed : master.report->pages().first().items)
        if (placed.item->name() == QLatin1String("qrdAVG_DAYS") && !placed.text.isEmpty())
            averages << placed.text;
    // One average per department line: the total row is the one taken off. The count looks at the
    // first page alone, so the departments have to fit on it.
    EXPECT_EQ(averages.size(), rows.size() - 1);
    for (const QString &average : averages)
        EXPECT_TRUE(oneDecimal.match(average).hasMatch()) << average.toStdString();
    // A department where nobody worked prints its zero as "0.0" instead of leaving the cell blank.
    EXPECT_TRUE(averages.contains(QStringLiteral("0.0"))) << averages.join(u' ').toStdString();
}

// Tickets and coupons: one framed coupon per ticket with its number as a barcode; the gondola
// sheet; the point coupon's lines and total; a cancelled coupon is not printed again.
TEST_F(FacilityReportsTest, TicketsAndCouponsCarryTheirNumbers)
{
    const test::ReportSession hr(QStringLiteral("10000001"), true);
    report::BuiltInResult ticket = make("faci_print.mrd", "/rp [F250001]");
    ASSERT_TRUE(ticket.report) << ticket.refusal.toStdString();
    // Both coupons of F250001 have to share one page, because the checks below look at the first
    // page alone.
    ASSERT_EQ(ticket.report->prepare(), 1);
    const print::Report::Page &page = ticket.report->pages().first();
    EXPECT_EQ(page.text(QStringLiteral("qrlFACI_FAM_NAME")), "김하나");
    // The facilities marked '1' in 김하나's row, joined by a blank; the ski rental belongs to the
    // second ticket.
    EXPECT_EQ(page.text(QStringLiteral("qrlFACI_LIST")), "리프트 곤도라");
    EXPECT_EQ(page.text(QStringLiteral("qrlBarcode")), "F250001");
    int coupons = 0;
    // The same item name is placed once per coupon, so the items are counted one by one.
    // Placements without text are left out, as they are no printed barcode.
    for (const auto &placed : page.items)
        coupons += placed.item->name() == u"qriBarcode" && !placed.text.isEmpty() ? 1 : 0;
    EXPECT_EQ(coupons, 2);

    report::BuiltInResult gondola = make("gon_barcode_print.mrd", "/rp [10250001][20250305]");
    ASSERT_TRUE(gondola.report) << gondola.refusal.toStdString();
    gondola.report->prepare();
    // The second card of 10250001 issued on that day.
    EXPECT_EQ(gondola.report->pages().first().text(QStringLiteral("qrlBarcode2")), "900000000002");

    report::BuiltInResult room = make("객실이용쿠폰.mrd", "/rp [2025H 0001]");
    ASSERT_TRUE(room.report) << room.refusal.toStdString();
    EXPECT_EQ(test::reportRows(room, { "USE_DATE", "UPJANG_NAME", "MENU_NAME", "USE_AMT" }),
        (QStringList { "|20250305|하린호텔|객실료|100000", "|20250306|하린호텔|객실료|50000", "T|합계|||150000" }));
    // A cancelled coupon and an unknown number are refused with different texts, so the rows of
    // the cancelled one must be found and netted before the answer is chosen.
    EXPECT_EQ(
        make("시설이용쿠폰.mrd", "/rp [2025F 0001]").refusal, "쿠폰번호 2025F 0001은(는) 발급이 취소된 쿠폰입니다.");
    EXPECT_EQ(make("시설이용쿠폰.mrd", "/rp [2025F 0009]").refusal, "쿠폰번호 2025F 0009의 쿠폰이 없습니다.");

    // The latest issue of each birthday of the month, one coupon each.
    report::BuiltInResult cakes = make("생일케익쿠폰.mrd", "/rp [20250301] [20250331] []");
    // The empty third argument asks for everyone's coupons, which HR may do.
    ASSERT_TRUE(cakes.report) << cakes.refusal.toStdString();
    EXPECT_EQ(cakes.report->prepare(), 1);
    QStringList numbers;
    for (const auto &placed : cakes.report->pages().first().items)
        if (placed.item->name() == u"qrlBarcode")
            numbers << placed.text;
    // 10250001 appears with issue 2 alone, ahead of 10250003, as the birthday on the 10th comes
    // before the one on the 20th.
    EXPECT_EQ(numbers, (QStringList { "2-10250001", "1-10250003" }));

    // The first page of every report, as a picture.
    const struct
    {
        const char *definition, *params, *title;
    } pictures[] = {
        { "LODG_TOWN_CNT.mrd", "/rp [20250301][20250307]", "기간별 숙소 인원 현황" },
        { "LODG_TOWN_ROOM_CNT.mrd", "/rp [20250301][20250307]", "기간별 사용객실수 현황" },
        { "LODG_WORK_COUNT.mrd", "/rp [2025-03-01][2025-03-07]", "숙소 평균근무현황" },
        { "EMP_LIFT_RESULT.mrd", "/rp [20250301][20250331]", "직원가족 시설물 사용현황" },
        { "faci_print.mrd", "/rp [F250001]", "시설이용권" },
        { "gon_barcode_print.mrd", "/rp [10250001][20250305]", "관광곤도라" },
        { "객실이용쿠폰.mrd", "/rp [2025H 0001]", "150,000" },
        { "시설이용쿠폰.mrd", "/rp [2025H 0001]", "시설이용쿠폰" },
        { "holi_point2.mrd", "/rp [202503][202503][20250301][2025-03-31]", "30,000" },
        { "생일케익쿠폰.mrd", "/rp [20250301] [20250331] []", "생일케익쿠폰" },
        { "생일케익쿠폰발급리스트.mrd", "/rp [202503]", "생일케익쿠폰 발급리스트" },
        { "hair_rpt1.mrd", "/rp [10250001]", "35,000" },
        { "hair_rpt2.mrd", "/rp [2025-03-05]", "25,000" },
        { "hair_rpt3.mrd", "/rp [2025-03-01][2025-03-15]", "45,000" },
        { "MEAL_RESULT.mrd", "/rp [2025-03-01][2025-03-07][]", "개인별 간편식 신청 현황" },
        { "MEAL_RESULT_GUBUN.mrd", "/rp [2025-03-01][2025-03-07][]", "부서별 간편식 신청 현황" },
        { "work_count_acc.mrd", "/rp [2025-03-01] [2025-03-07]", "회계부서별 평균 근무일수" },
        { "work_count_acc_new.mrd", "/rp [2025-03-01] [2025-03-07]", "(보고용)" },
        { "work_count_acc_new_QA010.mrd", "/rp [2025-03-01] [2025-03-07]", "(인사기본)" },
    };
    QStringList names;
    for (const auto &p : pictures) {
        // The names are collected to be compared with the registered definitions below, so a
        // report added to facilityReports() fails this test until it gets an entry here.
        names << QString::fromUtf8(p.definition);
        report::BuiltInResult made = make(p.definition, p.params);
        ASSERT_TRUE(made.report) << p.definition << ' ' << made.refusal.toStdString();
        const QString text = test::reportFirstPage(made, p.definition);
        EXPECT_TRUE(text.contains(QString::fromUtf8(p.title))) << p.definition << '\n' << text.toStdString();
    }
    // The registry lists its file names without regard to case, so the collected names are put in
    // the same order before the comparison.
    names.sort(Qt::CaseInsensitive);
    EXPECT_EQ(facilities::facilityReports().fileNames(), names);
}

// An employee outside HR: the lists are HR's; tickets, coupons and cake coupons are his own only.
// A refused request reads nothing.
TEST_F(FacilityReportsTest, OutsideHrOnlyTheEmployeesOwnTickets)
{
    // 10250002 owns ticket F250002 and none of the coupons stored in SetUp.
    const test::ReportSession employee(QStringLiteral("10250002"), false);
    const QString own = QStringLiteral("본인의 이용권만 볼 수 있습니다.");
    const struct
    {
        const char *definition, *params;
        // An empty text means that the report must be given.
        QString refusal;
    } cases[] = {
        { "faci_print.mrd", "/rp [F250002]", QString() },
        { "faci_print.mrd", "/rp [F250001]", own },
        { "gon_barcode_print.mrd", "/rp [10250001][20250305]", own },
        { "객실이용쿠폰.mrd", "/rp [2025H 0001]", QStringLiteral("본인의 쿠폰만 볼 수 있습니다.") },
        { "생일케익쿠폰.mrd", "/rp [20250301] [20250331] [10250001]", QStringLiteral("본인의 쿠폰만 볼 수 있습니다.") },
        { "생일케익쿠폰.mrd", "/rp [20250301] [20250331] []", reports::kHrOnlyMessage },
        { "LODG_TOWN_CNT.mrd", "/rp [20250301][20250307]", reports::kHrOnlyMessage },
        { "hair_rpt1.mrd", "/rp [10250002]", reports::kHrOnlyMessage },
        { "MEAL_RESULT.mrd", "/rp [2025-03-01][2025-03-07][]", reports::kHrOnlyMessage },
        { "holi_point2.mrd", "/rp [202503][202503][20250301][2025-03-31]", reports::kHrOnlyMessage },
    };
    // hair_rpt1 is refused even for the employee's own number, since it is one of HR's lists. The
    // cake coupon has two refusals: another person's number gets the text about one's own coupons,
    // an empty number asks for everybody and gets the HR one.
    for (const auto &c : cases) {
        const report::BuiltInResult made = make(c.definition, c.params);
        EXPECT_EQ(made.refusal, c.refusal) << c.definition << ' ' << c.params;
        // A refusal and a report exclude each other: exactly one of them must be present in each
        // case.
        EXPECT_EQ(bool(made.report), c.refusal.isEmpty()) << c.definition;
    }
}

} // namespace
