/*
 * Checks the daily attendance screen TfrmQBS140 and its three print forms around one seeded day, 5
 * March 2024. SetUp() builds a department tree with staff and labourers and opens the screen; a
 * test then searches a pay month, moves the day cursor with day() and switches pages with page(),
 * and the page shown loads its figures for that day. The expected numbers are hand-made sums over
 * the seeded people, so one more employee or labourer changes the totals, department and print
 * checks together. The last test instead hands a print form rows of its own.
 */
#include "StatusFixture.h"

#include "attendance/status/QBP141.h"
#include "attendance/status/QBP142.h"
#include "attendance/status/QBP143.h"
#include "attendance/status/QBS140.h"
#include "framework/lib/WorkPeriod.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "tests/platform/print/PdfText.h"

#include <QDate>
#include <QDir>
#include <QTabWidget>
#include <gtest/gtest.h>
#include <iostream>

namespace {

// On 5 March 2024: 10000001 (kind 02, man) works, 10000002 (kind 06, woman) takes annual leave,
// 10000003 (kind 02, woman, 2400) has no row, 10000004 (kind 05, man) of 2310 below 2300 is away
// unpaid ('39'). Labourers: a man working in 2300, a woman resting in 2310, one with the century
// digit 3 on paid leave in 2300, one with 4 in 2400 without a row, and one who left in February.
class QBS140Test : public StatusFixture
{
protected:
    // The rows go in before the screen is opened on the last line, so whatever it reads on opening
    // is already there.
    void SetUp() override
    {
        StatusFixture::SetUp();
        exec("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES ('0000', '회사'), ('1000', '본사'), "
             "('2310', '식음1파트')");
        // Path codes grow by four characters per level: 2310 has 0000 1000 2300 2310 and so lies
        // below 2300. Its path name is left empty to exercise the fallback to the department's
        // name.
        exec("INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN, LVL, "
             "SORT_ORD, "
             "R_CODE, R_NAME, R_NAME2) VALUES ('2024-01-01', '2100-01-01', '0000', '회사', '0', 'Y', 0, 0, '0000', "
             "'회사', "
             "'회사'), ('2024-01-01', '2100-01-01', '1000', '본사', '0', 'Y', 1, 1, '00001000', '본사', '본사'), "
             "('2024-01-01', '2100-01-01', '2310', '식음1파트', '3', 'Y', 3, 1, '0000100023002310', '', '식음1파트')");
        // Moves both departments off type '1', which the base fixture gave them; 1100 keeps it.
        exec("UPDATE QA160MS_DATE SET DEPT_TYPE = '2' WHERE DEPT_CODE IN ('2300', '2400')");
        // The tree lines of the department print.
        exec("UPDATE QA160MS_DATE SET L_NAME = '  ' || DEPT_NAME WHERE LVL = 2");
        exec("UPDATE QA160MS_DATE SET L_NAME = '   ' || DEPT_NAME WHERE LVL = 3");
        exec("UPDATE QA160MS_DATE SET L_NAME = DEPT_NAME WHERE LVL = 0");
        // The labourer kinds are looked up in the totals under these codes too, so rows 03, 06 and
        // 23 must exist there.
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM15) VALUES ('Q045', '03', '조퇴', '2'), "
             "('Q045', '06', '공가', '3'), ('Q045', '23', '오후반차', '5')");
        employee("10000004", "최사", "05", "2310", "10", "M");
        work("10000001", "2024-03-05", "01");
        work("10000002", "2024-03-05", "32", "가족여행");
        // Unpaid absence has its own row and counts in the roll but not in the subtotal, which
        // makes the two closing rows differ for staff.
        work("10000004", "2024-03-05", "39");
        // The seventh digit of the resident number is the century digit. The labourers cover 1 to
        // 4, because the totals page and the department page treat 3 and 4 differently.
        labourer("90000001", "M", "8001011234567", "2300");
        labourer("90000002", "F", "8001012234567", "2310");
        labourer("90000003", "M", "0001013234567", "2300");
        labourer("90000004", "F", "0001014234567", "2400");
        labourer("90000005", "M", "8001011234568", "2300", "2024-02-29");
        labourerDay("90000001", "0");
        labourerDay("90000002", "1");
        labourerDay("90000003", "2");
        // This labourer left on 29 February yet has a working row on 5 March. He must not be
        // counted: the roll has four labourers and the work row one.
        labourerDay("90000005", "0");
        f = open<TfrmQBS140>();
    }

    // Adds a labourer whose department and work area are both `area` and whose name is his number.
    // Without `end` a null text is bound as the leaving date, meaning he is still employed.
    void labourer(const char *lab, const char *sex, const char *resi, const char *area, const char *end = nullptr)
    {
        insa::db::Query q(db(),
            QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_BGN_DATE, LAB_END_DATE, DEPT_CODE, LAB_SEX, "
                           "RESI_NO, WORK_AREA, LAB_K_NAME) VALUES (:pLAB, '2020-01-01', :pEND, :pAREA, "
                           ":pSEX, FN_ZA010MS_03(:pRESI), :pAREA, :pLAB)"));
        q.bind("pLAB", QString::fromLatin1(lab)).bind("pEND", end ? QString::fromLatin1(end) : QString());
        q.bind("pAREA", QString::fromLatin1(area)).bind("pSEX", QString::fromLatin1(sex));
        q.bind("pRESI", QString::fromLatin1(resi));
        q.exec();
    }
    // `kind` is the labourers' own one-digit code, not the two-digit staff kind; an empty text is
    // passed as well.
    void labourerDay(const char *lab, const char *kind, const char *date = "2024-03-05")
    {
        exec(QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND) VALUES ('%1', '%2', '%3')")
                 .arg(QLatin1String(lab), QLatin1String(date), QLatin1String(kind)));
    }

    // The screen is already open here, so this needs no open(). It leaves the day cursor where the
    // screen puts it, and tests pick their day afterwards.
    void search(const QString &month)
    {
        if (f->Mode != 0)
            driver->press(Qt::Key_F8);
        driver->type("medSearchWORK_MONT", month);
        driver->press(Qt::Key_F3);
    }
    // The assertion ends this helper and not the calling test, so a day missing from the list is
    // recorded as a failure and the test runs on.
    void day(const char *date) { ASSERT_TRUE(f->cdsDate->locate("FDATE", { QString::fromLatin1(date) })); }
    void page(insa::widgets::Panel *sheet) { f->pgcWork->setCurrentWidget(sheet); }

    // The rows of a dataset: the listed fields joined by "|".
    static QStringList listed(insa::data::DataSet *ds, const QStringList &fields)
    {
        // Rows are read by index instead of by stepping the cursor, so the screen's current row
        // does not have to change for a check. A closed dataset gives an empty list.
        QStringList out;
        if (!ds->isActive())
            return out;
        for (int r = 0; r < ds->recordCount(); ++r) {
            QStringList cols;
            for (const QString &name : fields)
                cols << ds->textAt(r, ds->fieldByName(name).index());
            out << cols.join(u'|');
        }
        return out;
    }
    // Finds the totals row of a two-digit kind and cuts off the code and its bar, three
    // characters. "none" tells a missing row from one full of zeros.
    QString sumRow(const char *detail)
    {
        const QStringList all = listed(f->cdsSumWork,
            { "DETAIL", "WORK_KIND_NAME", "EMP_M_02_CNT", "EMP_F_02_CNT", "EMP_M_03_CNT", "EMP_F_03_CNT", "EMP_T_CNT",
                "LAB_M_CNT", "LAB_F_CNT", "LAB_T_CNT", "TOT_T_CNT" });
        for (const QString &r : all)
            if (r.startsWith(QLatin1String(detail) + u'|'))
                return r.mid(3);
        return QStringLiteral("none");
    }
    // As sumRow(), but for a four-digit department code, so five characters are cut off.
    QString deptRow(const char *dept, const QStringList &fields)
    {
        for (const QString &r : listed(f->cdsDeptWork, QStringList { "DEPT_CODE" } + fields))
            if (r.startsWith(QLatin1String(dept) + u'|'))
                return r.mid(5);
        return QStringLiteral("none");
    }

    TfrmQBS140 *f = nullptr;
};

// A running month is listed only up to the current day and opens there, while a finished one is
// listed in full and opens on its first day. The first half depends on the clock, so its
// expectations are computed from the current date.
TEST_F(QBS140Test, TheCurrentMonthListsTheDaysUpToTodayAndOpensOnToday)
{
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    search(PayMonthOf(today, QStringLiteral("01")));
    ASSERT_TRUE(f->cdsDate->isActive());
    // The period starts on the 1st, so on the 12th, for instance, twelve days are listed.
    EXPECT_EQ(f->cdsDate->recordCount(), QDate::currentDate().day());
    EXPECT_EQ(f->cdsDate->fieldByName("FDATE").asString(), today);
    EXPECT_EQ(f->SumPageDate, today);
    // A past month: every day of its period, from the first.
    search("202404");
    EXPECT_EQ(f->cdsDate->recordCount(), 31);
    EXPECT_EQ(f->cdsDate->fieldByName("FDATE").asString(), "2024-03-01");
    EXPECT_EQ(f->cdsDate->fieldByName("DAY_OF_WEEK").asString(), "금");
}

// Staff kinds 02 and 05 fall into the first pair of columns and 06 into the second. The roll
// therefore has two regular men, one regular woman and one other woman, four staff in all.
TEST_F(QBS140Test, TheTotalsCountStaffAndLabourersByKindAndCloseWithTheTotalAndTheRoll)
{
    search("202404");
    day("2024-03-05");
    EXPECT_EQ(f->SumPageDate, "2024-03-05");
    EXPECT_EQ(dialogs.dialogs(), QStringList {});
    // Columns: (regular) men, women, (other) men, women, staff, labourer men, women, labourers, all.
    EXPECT_EQ(sumRow("01"), "근무|1|0|0|0|1|1|0|1|2");
    EXPECT_EQ(sumRow("21"), "휴무|0|0|0|0|0|0|1|1|1");
    EXPECT_EQ(sumRow("06"), "공가|0|0|0|0|0|1|0|1|1");
    EXPECT_EQ(sumRow("32"), "년차|0|0|0|1|1|0|0|0|1");
    EXPECT_EQ(sumRow("39"), "무급|1|0|0|0|1|0|0|0|1");
    // A kind without a totals row yields "none" rather than a row of zeros.
    EXPECT_EQ(sumRow("91"), "none");
    // "합계" leaves out '39'; "총원" is the roll, labourers by the century digit (3 and 4 too).
    EXPECT_EQ(sumRow("98"), "합계|1|0|0|1|2|2|1|3|5");
    // 10000003 and 90000004 have no row that day and 10000004 is unpaid: 8 on the roll less these
    // three gives the 5 of the subtotal.
    EXPECT_EQ(sumRow("99"), "총원|2|1|0|1|4|2|2|4|8");
    EXPECT_EQ(f->cdsSumWork->recNo(), 1);
    EXPECT_TRUE(f->bbtPrint->isEnabled());
    EXPECT_TRUE(f->bbtExcel->isEnabled());

    // "계약직" ('06') matches no staff group of this page.
    search("202404");
    f->rbtSearchEMP_KIND_CODE_03->setChecked(true);
    driver->press(Qt::Key_F8);
    // Chosen again after F8; this second choice is the one F3 searches with.
    f->rbtSearchEMP_KIND_CODE_03->setChecked(true);
    driver->press(Qt::Key_F3);
    day("2024-03-05");
    // The employment filter empties the staff columns but leaves the four labourers alone.
    EXPECT_EQ(sumRow("99"), "총원|0|0|0|0|0|2|2|4|4");
}

// The list follows the sort order 0, 1, 1, 2, 3, so 2310 stands ahead of its own parent 2300. The
// figures of a department include those below it, which makes parent and child rows overlap:
// adding up the whole column would count people twice.
TEST_F(QBS140Test, ADepartmentSumsItselfAndEveryDepartmentBelowIt)
{
    search("202404");
    day("2024-03-05");
    page(f->tshDeptWork);
    ASSERT_TRUE(f->cdsDeptWork->isActive());
    EXPECT_EQ(f->DeptPageDate, "2024-03-05");
    // The top department is listed although of type '0'; 1000 is not.
    EXPECT_EQ(listed(f->cdsDeptWork, { "DEPT_CODE" }), (QStringList { "0000", "1100", "2310", "2400", "2300" }));
    const QStringList counts { "TOT_M_CNT", "TOT_F_CNT", "TOT_CNT", "EMP_M_CNT", "EMP_F_CNT", "EMP_CNT", "LAB_M_CNT",
        "LAB_F_CNT", "LAB_CNT" };
    // The labourer with the century digit 3 counts in LAB_CNT but as neither man nor woman.
    EXPECT_EQ(deptRow("2310", counts), "1|1|2|1|0|1|0|1|1");
    // Three staff (two of its own and one of 2310) and three labourers make 6. Men and women add
    // up to 5, as the labourer with century digit 3 has no sex on this page.
    EXPECT_EQ(deptRow("2300", counts), "3|2|6|2|1|3|1|1|3");
    // Staff count here even without an attendance row, labourers only with one: 10000003 is in and
    // 90000004 is out, so 4 + 3 = 7, against 8 on the roll.
    EXPECT_EQ(deptRow("0000", counts), "3|3|7|2|2|4|1|1|3");
    EXPECT_EQ(deptRow("1100", counts), "0|0|0||||0|0|0"); // no staff: the staff values stay empty
    EXPECT_EQ(deptRow("2300",
                  { "TOT_WORK_KIND_01", "WORK_KIND_01_M", "LAB_WORK_KIND_01_M", "WORK_KIND_32", "LAB_WORK_KIND_06",
                      "LAB_WORK_KIND_21" }),
        "2|1|1|1|1|1");
    EXPECT_EQ(deptRow("2310", { "R_NAME" }), "식음1파트"); // no path name: the department's name
}

// Tests the mapping function directly and then through both pages. The two targets differ: kinds 2
// and 6 both total as '06', but 6 has no department column, and kind 3 totals as '39' while its
// department column is the one for 04.
TEST_F(QBS140Test, TheLabourerKindsCountAsTheirStaffKindsAndColumns)
{
    const struct
    {
        const char *kind, *totalsKind, *deptColumn;
    } cases[] = {
        { "0", "01", "LAB_WORK_KIND_01" },
        { "1", "21", "LAB_WORK_KIND_21" },
        { "2", "06", "LAB_WORK_KIND_06" },
        { "3", "39", "LAB_WORK_KIND_04" },
        { "4", "23", "LAB_WORK_KIND_23" },
        { "5", "02", "" },
        { "6", "06", "" },
        { "7", "03", "" },
        { "8", "39", "" },
        { "9", "99", "" },
        { "", "99", "" },
    };
    const QStringList deptColumns { "LAB_WORK_KIND_01", "LAB_WORK_KIND_21", "LAB_WORK_KIND_06", "LAB_WORK_KIND_04",
        "LAB_WORK_KIND_23" };
    search("202404");
    for (const auto &c : cases) {
        const LabourerKindCount count = TfrmQBS140::LabourerKind(QString::fromLatin1(c.kind));
        EXPECT_EQ(count.totalsKind, QLatin1String(c.totalsKind)) << c.kind;
        EXPECT_EQ(count.deptColumn, QLatin1String(c.deptColumn)) << c.kind;
        // The only labourer row of 7 March is 90000004's, of this kind.
        exec("DELETE FROM QG100MS WHERE LAB_DATE = '2024-03-07'");
        // Inserted after the delete above, which keeps a single labourer row on the 7th; leftovers
        // from the previous case would fill a second column.
        labourerDay("90000004", c.kind, "2024-03-07");
        // Each page is loaded again for a day it was not loaded for.
        page(f->tshDeptWork);
        // Stepping to the 6th and back to the 7th forces a reload. Staying on the 7th would leave
        // the figures of the previous case on the page.
        day("2024-03-06");
        day("2024-03-07");
        QStringList columns;
        for (const QString &column : deptColumns)
            if (deptRow("2400", { column }) == u"1")
                columns << column;
        EXPECT_EQ(columns.join(u','), QLatin1String(c.deptColumn)) << c.kind;
        page(f->tshSumWork);
        day("2024-03-06");
        day("2024-03-07");
        QString counted;
        // The tail tested below means no labourer man, one woman, one labourer and one person in
        // all. Here century digit 4 does count as a woman.
        for (const char *detail : { "01", "02", "03", "06", "21", "23", "39" })
            if (sumRow(detail).endsWith(QStringLiteral("|0|1|1|1")))
                counted = QLatin1String(detail);
        // The mapping answers '99' for a kind that belongs to no counted row, so nothing may be
        // found in that case.
        EXPECT_EQ(counted, QString::fromLatin1(c.totalsKind == QLatin1String("99") ? "" : c.totalsKind)) << c.kind;
        // Even a kind without a column of its own still adds the labourer to the department's
        // count.
        EXPECT_EQ(deptRow("2400", { "LAB_CNT", "LAB_F_CNT" }), "1|0") << c.kind; // century digit 4: no sex here
    }
}

// The department list here counts a department's own employees: 2300 shows 2, not the 3 it has on
// the department page with 2310 included.
TEST_F(QBS140Test, TheEmployeePageListsOtherKindsAndPrintsOnlyWithAllData)
{
    search("202404");
    day("2024-03-05");
    page(f->tshEmpWork);
    EXPECT_TRUE(f->chkAllWork->isVisible());
    EXPECT_TRUE(f->grpExcel->isVisible());
    ASSERT_TRUE(f->cdsDept->isActive());
    EXPECT_EQ(listed(f->cdsDept, { "DEPT_CODE", "EMP_CNT" }), (QStringList { "2310|1", "2400|1", "2300|2" }));
    ASSERT_TRUE(f->cdsDept->locate("DEPT_CODE", { "2300" }));
    EXPECT_EQ(f->EmpPageDept, "2300");
    EXPECT_EQ(listed(f->cdsEmpWork, { "EMP_NO", "WORK_KIND_NAME", "WORK_REM", "TEAM_APPR_OX" }),
        QStringList { "10000002|년차|가족여행|Ｘ" });
    // Export is available at once, but the print buttons wait until all data is ticked.
    EXPECT_FALSE(f->bbtPrint->isEnabled());
    EXPECT_TRUE(f->bbtExcel->isEnabled());
    f->chkExcelAllData->click();
    EXPECT_TRUE(f->bbtPrint->isEnabled());
    EXPECT_TRUE(f->bbtPreview->isEnabled());

    driver->focus("chkAllWork");
    // Ticking the box adds 10000001, whose plain work day was left out of the list before.
    driver->press(Qt::Key_Space);
    EXPECT_EQ(listed(f->cdsEmpWork, { "EMP_NO" }), (QStringList { "10000001", "10000002" }));
    // The chosen department survives a change of day.
    day("2024-03-06");
    EXPECT_EQ(f->cdsDept->fieldByName("DEPT_CODE").asString(), "2300");
}

// Runs the same button twice, refused and then confirmed. The missing file after the first click
// shows that the question comes before any output.
TEST_F(QBS140Test, PrintingAsksFirstAndPrintsThePageOfTheDay)
{
    search("202404");
    day("2024-03-05");
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    dialogs.setDefaultPrinterFile(pdf);
    // The answer is scripted before the click, because the question is asked while click() is
    // still running.
    dialogs.answer(QMessageBox::No);
    f->bbtPrint->click();
    EXPECT_EQ(dialogs.texts(), QStringList { "출력 하시겠습니까?" });
    EXPECT_EQ(dialogs.shown().value(0).caption, "출력");
    EXPECT_FALSE(QFile::exists(pdf));
    dialogs.answer(QMessageBox::Yes);
    f->bbtPrint->click();
    ASSERT_TRUE(QFile::exists(pdf));
    const QStringList pages = insa::test::pdfPageTexts(pdf);
    // The text checks are skipped when no page texts could be read; the existence of the file is
    // then the proof of printing.
    if (!pages.isEmpty()) {
        EXPECT_TRUE(pages.first().contains("출근 보고서 (집계)"));
        EXPECT_TRUE(pages.first().contains("일자 : 2024-03-05 (화)"));
    }
}

// The three prints with the screen's data, kept in the build tree (and their first pages as
// pictures) for a look.
TEST_F(QBS140Test, TheThreePrintsLayOutTheDataTheyAreHanded)
{
    search("202404");
    day("2024-03-05");
    // Takes the common base form, so one helper serves the different prints. Files go to the
    // current directory and stay there, and the export also lays out the pages that the checks
    // below inspect.
    auto keep = [](TfrmZZP010 *form, const QString &name) {
        const QString pdf = QDir::current().filePath(name + QStringLiteral(".pdf"));
        EXPECT_TRUE(form->qrpReport.exportPdf(pdf));
        EXPECT_FALSE(insa::test::writePagePng(form->qrpReport, 0, name + QStringLiteral("_page1")).isEmpty());
        std::cout << "print: " << pdf.toStdString() << "\n";
    };
    {
        TfrmQBP141 form(f->cdsSumWork);
        form.qrlCondition->setText(QStringLiteral("일자 : 2024-03-05 (화)"));
        keep(&form, QStringLiteral("QBP141"));
        ASSERT_EQ(form.qrpReport.pageCount(), 1);
        const auto &page = form.qrpReport.pages().first();
        EXPECT_EQ(page.text("qrlProgramID"), "QBP141");
        // The staff by sex add both groups; the last two rows close the table.
        QStringList women;
        for (const auto &placed : page.items)
            if (placed.item->name() == u"qrdEMP_F_CNT")
                women << placed.text;
        // The subtotal and the roll are printed through labels of their own, so the detail band
        // must appear for two rows fewer than the dataset holds.
        EXPECT_EQ(women.size(), f->cdsSumWork->recordCount() - 2);
        EXPECT_EQ(page.text("qrlSUM_WORK_KIND_NAME"), "합계");
        EXPECT_EQ(page.text("qrlALL_WORK_KIND_NAME"), "총원");
        EXPECT_EQ(page.text("qrlALL_EMP_M_CNT"), "2");
        // One regular woman plus one other woman: the print merges the two staff groups that the
        // screen keeps apart.
        EXPECT_EQ(page.text("qrlALL_EMP_F_CNT"), "2");
        EXPECT_EQ(page.text("qrlALL_EMP_T_CNT"), "4");
    }
    // The department dataset is loaded when its page is shown, so the switch must come before the
    // form is built on it.
    page(f->tshDeptWork);
    {
        TfrmQBP142 form(f->cdsDeptWork);
        keep(&form, QStringLiteral("QBP142"));
        EXPECT_EQ(form.qrpReport.orientation(), QPageLayout::Landscape);
        EXPECT_EQ(form.qrpReport.pages().first().text("qrdEMP_CNT"), "4"); // the company first
    }
}

// Uses a dataset built by hand, without the screen's query, to show that the print form works from
// the listed fields alone and can be given rows from elsewhere.
TEST_F(QBS140Test, TheEmployeePrintNumbersWithinEachDepartmentOfAnyCaller)
{
    // Rows that another screen hands over: two departments.
    insa::data::DataSet rows;
    for (const char *name :
        { "DEPT_CODE", "DEPT_NAME", "EMP_NO", "EMP_K_NAME", "ANN_POS_NAME", "WORK_KIND_NAME", "WORK_REM" })
        rows.addField(QLatin1String(name), insa::data::FieldType::String, 50);
    rows.createDataSet();
    const char *const data[][4] = { { "2300", "식음팀", "90000001", "노무일" },
        { "2300", "식음팀", "90000002", "노무이" }, { "2400", "객실팀", "90000003", "노무삼" } };
    for (const auto &d : data) {
        rows.append();
        rows.fieldByName("DEPT_CODE").setAsString(QLatin1String(d[0]));
        rows.fieldByName("DEPT_NAME").setAsString(QString::fromUtf8(d[1]));
        rows.fieldByName("EMP_NO").setAsString(QLatin1String(d[2]));
        rows.fieldByName("EMP_K_NAME").setAsString(QString::fromUtf8(d[3]));
        rows.fieldByName("WORK_KIND_NAME").setAsString(QStringLiteral("근무"));
        // Each post leaves the cursor on the row just added, so it ends on row 3, the position
        // checked after printing.
        rows.post();
    }
    TfrmQBP143 form(&rows);
    form.qrlCondition->setText(QStringLiteral("일자 : 2024-03-05 (화)"));
    const QString pdf = QDir::current().filePath(QStringLiteral("QBP143.pdf"));
    ASSERT_TRUE(form.qrpReport.exportPdf(pdf));
    EXPECT_FALSE(insa::test::writePagePng(form.qrpReport, 0, QStringLiteral("QBP143_page1")).isEmpty());
    QStringList numbers, groups;
    for (const auto &placed : form.qrpReport.pages().first().items) {
        if (placed.item->name() == u"qrdROW_NO")
            numbers << placed.text;
        if (placed.item->name() == u"qrdDEPT_NAME")
            groups << placed.text;
    }
    // The first number runs through the whole report and the second restarts with each department:
    // the third row is the first of 2400, hence "[3:1]".
    EXPECT_EQ(numbers, (QStringList { "[1:1]", "[2:2]", "[3:1]" }));
    EXPECT_EQ(groups, (QStringList { "식음팀", "객실팀" }));
    // Printing has to visit all rows, so an unchanged position means the form puts the cursor back
    // or reads without moving it.
    EXPECT_EQ(rows.recNo(), 3); // the caller's cursor stays
}

} // namespace
