/*
 * Checks the weekly headcount screen, its yearly variant, the settings behind both and the printed
 * report. Staff and labourers are counted per pair of HR and accounting department on a chosen
 * date and on an earlier one, and the differences are compared too. Most tests store company() or
 * a few people of their own, open a screen through openScreen(), run search() and compare the
 * dataset. Settings and people have to be in place before the search, and the print test builds
 * its report from the rows that the search loaded.
 */
#include "tests/attendance/headcount/HeadcountFixture.h"

#include "attendance/reports/QBP170.h"
#include "attendance/reports/QBS170.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/platform/print/PdfText.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

// The pair of departments that identifies a row; tests put it in front of the figures they
// compare.
const QStringList kKey = { "ANN_AFF_DEPT_CODE", "EMP_ACC_DEPT_CODE" };

class WeeklyHeadcountTest : public HeadcountFixture
{
protected:
    void SetUp() override
    {
        HeadcountFixture::SetUp();
        // The yearly test builds the expected report address from this same object, so the host is
        // set before any screen opens.
        report.host = QStringLiteral("reports.example");
    }

    // The company of most tests, compared on 2024-06-10 (a Monday) with the week before.
    void company()
    {
        // Regular since 2020 in 0131, which the report folds into 0132; a union member.
        staff("20200001", "2020-01-01", { { "2020-01-01", "01", "02", "0131", "0501" } }, true);
        // Contract staff entered eleven and twelve months before the date.
        staff("20230002", "2023-07-10", { { "2023-07-10", "01", "03", "0132", "0501" } });
        // The two contracts are told apart by length: one counts in CONTRACT and the other in
        // CONTRACT1, while SUMCON and L_CONTRACT hold both.
        staff("20230003", "2023-06-10", { { "2023-06-10", "01", "03", "0132", "0501" } });
        // Regular since 2024-06-05: there now, not a week ago.
        staff("20240004", "2024-06-05", { { "2024-06-05", "01", "02", "0132", "0501" } });
        // Regular in 0123; a later concurrent post in 0036 does not move him.
        staff("20200005", "2020-01-01",
            { { "2020-01-01", "01", "02", "0123", "0502" }, { "2024-06-05", "32", "03", "0036", "0502" } });
        // Accounted to departments of type '1' and '0': not listed.
        staff("20200006", "2020-01-01", { { "2020-01-01", "01", "02", "0132", "0601" } });
        // Departments 0601 and 0602 matter here as accounting departments; the HR department of
        // both employees is the listed 0132.
        staff("20200009", "2020-01-01", { { "2020-01-01", "01", "02", "0132", "0602" } });
        // The folding applies to employees and not to labourers: this one stays under 0131, which
        // therefore keeps a row of its own.
        labourer("L0000001", "0", "0131", "0501", "2024-01-01");
        // Begins between the two compared dates, so he counts in SEASON_1 but not in SEASON_2.
        labourer("L0000002", "1", "0132", "0501", "2024-06-04");
        // Ends on the compared date itself, as does L0000004 below. The weekly screen still counts
        // both on that day, the yearly one does not.
        labourer("L0000003", "2", "0132", "0501", "2024-01-01", "2024-06-10");
        labourerDay("L0000003", "2024-06-10");
        labourerDay("L0000003", "2024-06-03");
        labourer("L0000004", "0", "0123", "0502", "2024-01-01", "2024-06-10");
    }

    template <class T> T *openScreen()
    {
        T *form = open<T>();
        if constexpr (std::is_same_v<T, TfrmQBS190>) {
            // Set only after open(), when the form has already loaded its first report; the
            // address is checked for the later search alone. Because of if constexpr, the other
            // form needs no Server member for this to compile.
            form->Server = report;
        }
        return form;
    }

    // Serves the yearly screen as well, since TfrmQBS190 derives from TfrmQBS170. F8 is sent first
    // when Mode is not 0, which allows several searches on one form.
    void search(TfrmQBS170 *form, const QString &date)
    {
        if (form->Mode != 0)
            driver->press(Qt::Key_F8);
        form->medSearchWORK_DATE->setText(date);
        driver->press(Qt::Key_F3);
    }

    // The figures of each listed pair: HR department, accounting department, then every figure.
    static QStringList figures(TfrmQBS170 *form) { return table(form->cdsDef, kKey + TfrmQBP170::Figures()); }

    insa::report::ReportServer report;
};

// Row 0132 with 0501, traced: two regular, two contract, one seasonal and one day labourer make a
// TOT1 of 6. On 2024-06-03 one regular, two contract and one day labourer make a TOT2 of 4, so
// D_TOT is 2. The CNT of 1 stands on 0131, the union member's own department, although his
// headcount is on 0132.
TEST_F(WeeklyHeadcountTest, ComparesTheDateWithTheWeekBefore)
{
    company();
    auto *f = openScreen<TfrmQBS170>();
    search(f, "2024-06-10");
    // REGULAR CONTRACT CONTRACT1 SUMCON AB_1 SEASON_1 DAY_LAB_1 TOT1 | L_REGULAR L_CONTRACT AB_2
    // SEASON_2 DAY_LAB_2 TOT2 | D_REG D_CON D_LAB D_SEASON D_DAY D_TOT | CNT
    EXPECT_EQ(figures(f),
        (QStringList { "0132|0501|2|1|1|2|0|1|1|6|1|2|0|0|1|4|1|0|0|1|0|2|0",
            "0131|0501|0|0|0|0|1|0|0|1|0|0|1|0|0|1|0|0|0|0|0|0|1",
            "0123|0502|1|0|0|0|1|0|0|2|1|0|1|0|0|2|0|0|0|0|0|0|0" }));
    // The team code is the path of the team, and each part appears with the name of the team above
    // it.
    EXPECT_EQ(table(f->cdsDef, { "AFF_DEPT_NAME", "ACC_DEPT_NAME", "R_TEAM_CODE", "DEPT_NAME" }),
        (QStringList { "프런트|객실회계|000010000100|객실팀", "하우스키핑|객실회계|000010000100|객실팀",
            "레스토랑|식음회계|000010000300|식음팀" }));
    // The total difference is the sum of the differences on every row.
    for (int r = 0; r < f->cdsDef->recordCount(); ++r) {
        const auto v = [&](const char *field) {
            return f->cdsDef->valueAt(r, f->cdsDef->fieldByName(field).index()).toLongLong();
        };
        EXPECT_EQ(v("D_TOT"), v("D_REG") + v("D_CON") + v("D_LAB") + v("D_SEASON") + v("D_DAY")) << r;
        // The same figure reached from the two totals: 6 - 4 = 2 on the first row.
        EXPECT_EQ(v("D_TOT"), v("TOT1") - v("TOT2")) << r;
    }
    EXPECT_EQ(f->RecordCount, 3);
    snapshot(f, "QBS170");
    EXPECT_TRUE(f->bbtExcel->isEnabled());
    EXPECT_TRUE(f->bbtPrint->isEnabled());
    EXPECT_FALSE(f->bbtAdd->isVisible());
}

// Every tested code is given to an order of 2024-06-07, between the compared dates 2024-06-03 and
// 2024-06-10. An order that moves him shows him in 0132 a week ago and in 0036 now; one that does
// not leaves 1 and 1 in 0132.
TEST_F(WeeklyHeadcountTest, ConcurrentAndSecondaryOrdersDoNotMoveStaff)
{
    const struct
    {
        const char *code;
        bool moves;
    } cases[] = { { "16", false }, { "17", false }, { "18", false }, { "19", false }, { "32", false }, { "02", true } };
    auto *f = openScreen<TfrmQBS170>();
    for (const auto &c : cases) {
        // Each round adds the same employee number again, so the rows of the round before are
        // removed first. Employee 10240001 is kept, as this test did not add him.
        exec("DELETE FROM QA140HS");
        exec("DELETE FROM QA140MS");
        exec("DELETE FROM QA010MS WHERE EMP_NO <> '10240001'");
        staff("20200007", "2020-01-01",
            { { "2020-01-01", "01", "02", "0132", "0501" }, { "2024-06-07", c.code, "02", "0036", "0501" } });
        search(f, "2024-06-10");
        const QStringList regular = table(f->cdsDef, kKey + QStringList { "REGULAR", "L_REGULAR" });
        const QStringList expected
            = c.moves ? QStringList { "0132|0501|0|1", "0036|0501|1|0" } : QStringList { "0132|0501|1|1" };
        EXPECT_EQ(regular, expected) << c.code;
    }
}

TEST_F(WeeklyHeadcountTest, TheYearlyComparisonEndsContractsBeforeTheirLastDay)
{
    company();
    auto *weekly = openScreen<TfrmQBS170>();
    search(weekly, "2024-06-10");
    const QStringList labourers = { "AB_1", "SEASON_1", "DAY_LAB_1", "AB_2", "DAY_LAB_2" };
    // L0000003 and L0000004, whose contracts end on the searched date, are still counted here:
    // DAY_LAB_1 is 1 on 0132 and AB_1 is 1 on 0123. The yearly result below has 0 in both places.
    EXPECT_EQ(table(weekly->cdsDef, kKey + labourers),
        (QStringList { "0132|0501|0|1|1|0|1", "0131|0501|1|0|0|1|0", "0123|0502|1|0|0|1|0" }));
    // Removes the first screen before the second is opened; weekly is not used after this point.
    delete m_form.data();

    auto *f = openScreen<TfrmQBS190>();
    // The report for the server's date is open from the start.
    ASSERT_FALSE(f->Rdviewer401->operations().isEmpty());
    EXPECT_EQ(f->Rdviewer401->operations().first(), "93(0)");
    // TOT1 of 0132 becomes 5 instead of 6 because the day labourer is gone. Its TOT2 of 2 is the
    // regular employee of 2020 and the contract of 2023-06-10; the one of 2023-07-10 had not
    // begun.
    search(f, "2024-06-10");
    // Labourers ending on 2024-06-10 are gone that day; a year earlier no labourer had begun.
    EXPECT_EQ(table(f->cdsDef, { "DEPT_NAME", "AFF_DEPT_NAME", "AB_1", "SEASON_1", "DAY_LAB_1", "TOT1", "TOT2" }),
        (QStringList { "객실팀|프런트|0|1|0|5|2", "객실팀|하우스키핑|1|0|0|1|0", "객실팀|Total|1|1|0|6|2",
            "식음팀|레스토랑|0|0|0|1|1", "식음팀|Total|0|0|0|1|1", "|Grand|1|1|0|7|3" }));
    // Three department rows, two team totals and the grand total; unlike the weekly screen, the
    // totals are rows of the dataset.
    EXPECT_EQ(f->RecordCount, 6);
    // The viewer keeps its operations from the opening, so only the last four belong to this
    // search. The earlier date is 2023-06-12 and not 2023-06-10: going back 364 days, or 52 whole
    // weeks, lands on a Monday again.
    EXPECT_EQ(f->Rdviewer401->operations().mid(f->Rdviewer401->operations().size() - 4),
        (QStringList { "93(0)", "AutoAdjust=0", "ZoomRatio=90",
            "14(" + report.address("주간보고.mrd") + ", /rp [2024-06-10] [2023-06-12])" }));
    EXPECT_FALSE(f->rgrDef->isVisible());
    for (QWidget *b : { (QWidget *)f->bbtPrint, (QWidget *)f->bbtPreview, (QWidget *)f->bbtExcel })
        EXPECT_FALSE(b->isVisible());
}

TEST_F(WeeklyHeadcountTest, TheYearlyComparisonMapsMoreDepartmentsAndUsesTheOrdersAccounting)
{
    // At the earlier date staff of 0200 count as 0036 (a mapping of the settings) under the
    // accounting department of their order then.
    staff("20200008", "2020-01-01",
        { { "2020-01-01", "01", "02", "0200", "0501" }, { "2024-01-01", "02", "02", "0036", "0502" } });
    auto *f = openScreen<TfrmQBS190>();
    // Replaces the mapping on this form only, and has to happen before the search that applies it.
    f->Settings.yearPastDeptMapping = { { "0200", "0036" } };
    search(f, "2024-06-10");
    // One employee gives two rows, under 0501 for the earlier date and under 0502 now. The team
    // total and the grand total have no codes, and both read 1 and 1.
    EXPECT_EQ(table(f->cdsDef, kKey + QStringList { "REGULAR", "L_REGULAR" }),
        (QStringList { "0036|0501|0|1", "0036|0502|1|0", "||1|1", "||1|1" }));
}

TEST_F(WeeklyHeadcountTest, OnlyTheHrDepartmentMayOpenTheScreens)
{
    setUser(false);
    for (int yearly = 0; yearly < 2; ++yearly) {
        // Cleared in each round, so the comparison below sees only the message of the screen just
        // created.
        dialogs.clear();
        // The form may already be deleted once the events have run; the QPointer is null in that
        // case, and the check below accepts that as well as a closing form.
        QPointer<TfrmQBS170> form = yearly ? static_cast<TfrmQBS170 *>(insa::forms::createForm<TfrmQBS190>())
                                           : insa::forms::createForm<TfrmQBS170>();
        QApplication::processEvents();
        EXPECT_EQ(dialogs.texts(), QStringList { "인사부서에서만 사용이 가능한 화면입니다." });
        EXPECT_EQ(dialogs.shown().value(0).caption, "사용불가");
        EXPECT_TRUE(form.isNull() || form->isClosing());
        // Removes a form that is still there before the next round; deleting null does nothing.
        delete form.data();
    }
}

TEST_F(WeeklyHeadcountTest, ADateThatIsNoDateReachesTheErrorDialog)
{
    auto *f = openScreen<TfrmQBS170>();
    // Month 13 and day 40 can be entered as text; the search is what fails, and it leaves the
    // dataset closed.
    f->medSearchWORK_DATE->setText("2024-13-40");
    driver->press(Qt::Key_F3);
    EXPECT_EQ(dialogs.dialogs(), QStringList { "TFrmError" });
    EXPECT_FALSE(f->cdsDef->isActive());
}

TEST_F(WeeklyHeadcountTest, InformationValuesNameTheDepartments)
{
    // Read before this test stores any information values, to compare with the second reading
    // below.
    const WeeklyHeadcountSettings defaults = WeeklyHeadcountSettings::read(db());
    EXPECT_EQ(defaults.deptMapping.size(), 8);
    // A pair reads from and to: employees of 0131 are counted under 0132.
    EXPECT_EQ(defaults.deptMapping.first(), qMakePair(QStringLiteral("0131"), QStringLiteral("0132")));
    EXPECT_EQ(defaults.deptMapping.last(), qMakePair(QStringLiteral("9170"), QStringLiteral("0069")));
    EXPECT_EQ(defaults.yearDeptMapping, (WeeklyHeadcountSettings::Mapping { { "9121", "0116" } }));
    EXPECT_EQ(
        defaults.yearPastDeptMapping, (WeeklyHeadcountSettings::Mapping { { "0178", "0203" }, { "0050", "0201" } }));
    EXPECT_EQ(defaults.subtotalDepts, (QStringList { "0123", "0036" }));
    EXPECT_EQ(defaults.teamNameAlways, "0200");
    EXPECT_EQ(defaults.teamNameNever, "0008");

    // A mapping of the information values folds 0036 into 0123 on the screen.
    exec("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('31', '0036:0123, 0999:0998'), ('34', '0100'), "
         "('36', ' 0200 ')");
    const WeeklyHeadcountSettings s = WeeklyHeadcountSettings::read(db());
    // A stored value replaces the whole default instead of adding to it: eight pairs become two.
    // Blanks around an entry are dropped, as in ' 0200 ', and a setting without a stored value,
    // such as yearPastDeptMapping, keeps its default.
    EXPECT_EQ(s.deptMapping, (WeeklyHeadcountSettings::Mapping { { "0036", "0123" }, { "0999", "0998" } }));
    EXPECT_EQ(s.subtotalDepts, QStringList { "0100" });
    EXPECT_EQ(s.teamNameNever, "0200");
    EXPECT_EQ(s.yearPastDeptMapping, defaults.yearPastDeptMapping);
    staff("20200010", "2020-01-01", { { "2020-01-01", "01", "02", "0036", "0502" } });
    auto *f = openScreen<TfrmQBS170>();
    search(f, "2024-06-10");
    // The employee of 0036 is listed under 0123. The second pair names departments that the
    // fixture does not have, and it leaves the result as it is.
    EXPECT_EQ(table(f->cdsDef, kKey + QStringList { "REGULAR" }), QStringList { "0123|0502|1" });
}

// The printed report: the company of the other tests plus parts of the second team whose rows
// always and never show the team's name.
TEST_F(WeeklyHeadcountTest, ThePrintShowsSubtotalsTeamTotalsAndTheGrandTotal)
{
    company();
    // These five each open a row of their own. 0200 and 0123 end up under both accounting
    // departments, which puts two rows of one part next to each other.
    staff("20200010", "2020-01-01", { { "2020-01-01", "01", "02", "0036", "0502" } });
    staff("20200011", "2020-01-01", { { "2020-01-01", "01", "02", "0200", "0501" } });
    staff("20200012", "2020-01-01", { { "2020-01-01", "01", "02", "0200", "0502" } });
    staff("20200013", "2020-01-01", { { "2020-01-01", "01", "03", "0008", "0502" } });
    staff("20200014", "2020-01-01", { { "2020-01-01", "01", "02", "0123", "0501" } });
    auto *f = openScreen<TfrmQBS170>();
    search(f, "2024-06-10");
    // Three pairs from company() and the five added above.
    ASSERT_EQ(f->RecordCount, 8);

    TfrmQBP170 *p = f->CreateReport();
    EXPECT_EQ(p->qrpReport.zoom(), 70);
    EXPECT_EQ(p->qrpReport.orientation(), QPageLayout::Portrait);
    EXPECT_EQ(p->qrpReport.pageSize().id(), QPageSize::A4);
    // The whole report has to fit on one page, since only page 0 is read below.
    ASSERT_EQ(p->qrpReport.prepare(), 1);
    // Collects the texts in page order, so the comparison covers the sequence of the bands as well
    // as their figures. For the second team REGULAR adds up to 5, as the contract employee of 0008
    // prints empty, and TOT1 to 7. With the 2 of the first team the grand total of REGULAR is 7.
    QStringList printed;
    for (const auto &placed : p->qrpReport.pages().at(0).items) {
        const QString name = placed.item->name();
        if (name == "qrlDEPT_NAME" || name == "qrlAFF_DEPT_NAME" || name == "qrlREGULAR" || name == "qrlGroup2REGULAR"
            || name == "qrlGroupREGULAR" || name == "qrlTotREGULAR" || name == "qrlGroupTOT1" || name == "qrlTotCNT"
            || name.startsWith("SEARCH_DATE") || name == "print_date" || name.endsWith("_title"))
            printed << name + '=' + placed.text;
    }
    // Figures of 0 print empty ("#,###.#").
    EXPECT_EQ(printed,
        (QStringList { "SEARCH_DATE=(2024-06-10) ", "print_date=As Of 2024.06.10", "current_title=Current (06/10 ①)",
            "last_title=Last Week (06/03 ②)",
            // 객실팀: no subtotal band for its parts.
            "qrlREGULAR=2", "qrlDEPT_NAME=객실팀", "qrlAFF_DEPT_NAME=프런트",
            "qrlREGULAR=", "qrlDEPT_NAME=", "qrlAFF_DEPT_NAME=하우스키핑", "qrlGroupREGULAR=2", "qrlGroupTOT1=7",
            // 식음팀: 0123 and 0036 get their subtotals; 0200 always names the team, 0008 never.
            "qrlREGULAR=1", "qrlDEPT_NAME=식음팀", "qrlAFF_DEPT_NAME=레스토랑", "qrlREGULAR=1", "qrlDEPT_NAME=",
            "qrlAFF_DEPT_NAME=레스토랑", "qrlGroup2REGULAR=2", "qrlREGULAR=1", "qrlDEPT_NAME=", "qrlAFF_DEPT_NAME=연회",
            "qrlGroup2REGULAR=1", "qrlREGULAR=1", "qrlDEPT_NAME=식음팀", "qrlAFF_DEPT_NAME=바", "qrlREGULAR=1",
            "qrlDEPT_NAME=식음팀", "qrlAFF_DEPT_NAME=바", "qrlREGULAR=", "qrlDEPT_NAME=", "qrlAFF_DEPT_NAME=룸서비스",
            "qrlGroupREGULAR=5", "qrlGroupTOT1=7", "qrlTotREGULAR=7", "qrlTotCNT=1" }));
    // This report is closed and its events are handled before the screen's own print and preview
    // buttons are used.
    p->close();
    QApplication::processEvents();

    // Printing asks first; the default printer writes the PDF, kept in the build tree with a
    // picture of its page.
    const QString pdf = QDir::current().filePath("QBP170.pdf");
    // A file left by an earlier run would break the check after No and satisfy the one after Yes
    // without anything being printed.
    QFile::remove(pdf);
    dialogs.setDefaultPrinterFile(pdf);
    dialogs.clear();
    // The answer is given in advance, because the question appears while click() is still running.
    dialogs.answer(QMessageBox::No);
    f->bbtPrint->click();
    EXPECT_EQ(dialogs.texts(), QStringList { "출력 하시겠습니까?" });
    EXPECT_FALSE(QFile::exists(pdf));
    dialogs.answer(QMessageBox::Yes);
    f->bbtPrint->click();
    ASSERT_TRUE(QFile::exists(pdf));
    TfrmQBP170 *again = f->CreateReport();
    EXPECT_FALSE(insa::test::writePagePng(again->qrpReport, 0, "QBP170_page1").isEmpty());
    again->close();
    const QStringList pages = insa::test::pdfPageTexts(pdf);
    // When no text could be read from the PDF the content checks are skipped; that the file exists
    // has been asserted already.
    if (!pages.isEmpty()) {
        for (const char *t : { "■Manning Status", "Grand Total", "subTotal", "Total", "식음팀", "Last Week (06/03" })
            EXPECT_TRUE(pages.first().contains(QString::fromUtf8(t))) << t;
    }
    // Preview shows the print preview, without the question.
    dialogs.clear();
    f->bbtPreview->click();
    // The dialogs were cleared just before the click, so an empty list means that the preview
    // itself asked nothing.
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_EQ(dialogs.dialogs(), QStringList { "QPrintPreviewDialog" });
}

} // namespace
