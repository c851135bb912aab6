/*
 * Lays out small reports from in-memory tables and compares the placed items, their order, text
 * and position, with what the bands should give. Two fixtures serve most tests: one groups
 * employees by department to check paging, the other adds up figures over nested groups. Layout
 * tests call prepare() first and then read pages(), while the export, print and preview tests let
 * the report prepare itself. The PDF tests read the finished file back as text, and dialogs are
 * scripted so that nothing waits for a user.
 */
#include "PdfText.h"
#include "platform/print/Report.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

using namespace insa::print;

namespace {

// A list of employees grouped by department: title, page header, column header, group header
// and footer per department, one detail per employee, a summary and a page footer.
struct DepartmentReport
{
    // With perDepartment 0 the table has its two columns but no rows, whatever the departments
    // are. Employee names start again at 사원1 in each department, so a name alone does not identify
    // a record.
    explicit DepartmentReport(int perDepartment, const QStringList &departments = { "인사팀", "총무팀" })
    {
        QList<QStringList> rows;
        for (const QString &d : departments)
            for (int i = 1; i <= perDepartment; ++i)
                rows << QStringList { d, QStringLiteral("사원%1").arg(i) };
        source = std::make_unique<TableSource>(QStringList { "DEPT_NAME", "EMP_K_NAME" }, rows);
        const QFont f(QStringLiteral("Noto Sans CJK KR"), 9);
        report.setProgramId(QStringLiteral("QAP010"));
        // A fixed time keeps the printed date predictable; the date item shows only its day part,
        // 2024-03-05.
        report.setPrintDateTime(QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
        report.addBand(ReportBand::Title, QStringLiteral("title"), 20)
            ->addLabel(QStringLiteral("titleText"), QRectF(0, 0, 190, 10), QStringLiteral("부서별 명단"), f);
        report.addBand(ReportBand::PageHeader, QStringLiteral("pageHeader"), 8)
            ->addSystem(QStringLiteral("programId"), QRectF(0, 0, 50, 8), ReportItem::ProgramId, f);
        report.addBand(ReportBand::ColumnHeader, QStringLiteral("columns"), 8)
            ->addLabel(QStringLiteral("nameTitle"), QRectF(0, 0, 50, 8), QStringLiteral("성명"), f);
        ReportBand *gh = report.addBand(ReportBand::GroupHeader, QStringLiteral("deptHeader"), 8);
        // Header and footer name the same field, so both belong to the group that ends when
        // DEPT_NAME changes from one record to the next.
        gh->setGroupField(QStringLiteral("DEPT_NAME"));
        gh->addField(QStringLiteral("deptName"), QRectF(0, 0, 80, 8), QStringLiteral("DEPT_NAME"), f);
        report.addBand(ReportBand::Detail, QStringLiteral("detail"), 10)
            ->addField(QStringLiteral("empName"), QRectF(10, 0, 80, 10), QStringLiteral("EMP_K_NAME"), f);
        ReportBand *gf = report.addBand(ReportBand::GroupFooter, QStringLiteral("deptFooter"), 8);
        gf->setGroupField(QStringLiteral("DEPT_NAME"));
        gf->addField(QStringLiteral("deptEnd"), QRectF(0, 0, 80, 8), QStringLiteral("DEPT_NAME"), f);
        report.addBand(ReportBand::Summary, QStringLiteral("summary"), 8)
            ->addLabel(QStringLiteral("end"), QRectF(0, 0, 50, 8), QStringLiteral("끝"), f);
        ReportBand *footer = report.addBand(ReportBand::PageFooter, QStringLiteral("footer"), 10);
        // Items are placed in the order they are added, not from left to right: the date stands at
        // x 0 but comes last in the item lists the tests expect.
        footer->addSystem(QStringLiteral("page"), QRectF(80, 0, 10, 10), ReportItem::PageNumber, f);
        footer->addSystem(QStringLiteral("pages"), QRectF(95, 0, 10, 10), ReportItem::PageCount, f);
        footer->addSystem(QStringLiteral("date"), QRectF(0, 0, 40, 10), ReportItem::PrintDate, f);
        report.setSource(source.get());
    }

    // The names of the placed items of a page, in order.
    QStringList itemNames(int page) const
    {
        QStringList out;
        for (const auto &placed : report.pages().at(page).items)
            out << placed.item->name();
        return out;
    }

    // The report is given a plain pointer to the source and reads it when it prepares. Declared
    // before the report, the source is destroyed after it.
    std::unique_ptr<TableSource> source;
    Report report;
};

TEST(Report, BandsComeInTheirOrderWithinOnePage)
{
    DepartmentReport r(2);
    ASSERT_EQ(r.report.prepare(), 1);
    // Title, page header and column header come first, then each department's header, its two
    // details and its footer, then the summary. The page footer's three items close the list
    // although they sit at a fixed place. The indexes used below follow from this: 6 is the first
    // deptEnd, 7 the second deptName and 12 the page number.
    EXPECT_EQ(r.itemNames(0),
        (QStringList { "titleText", "programId", "nameTitle", "deptName", "empName", "empName", "deptEnd", "deptName",
            "empName", "empName", "deptEnd", "end", "page", "pages", "date" }));
    const Report::Page &page = r.report.pages().at(0);
    EXPECT_EQ(page.text(QStringLiteral("programId")), QStringLiteral("QAP010"));
    EXPECT_EQ(page.text(QStringLiteral("date")), QStringLiteral("2024-03-05"));
    // The group footer shows the last record of its group, not the next group's first.
    EXPECT_EQ(page.items.at(6).text, QStringLiteral("인사팀"));
    EXPECT_EQ(page.items.at(7).text, QStringLiteral("총무팀"));
    // The page footer sits at the bottom margin.
    EXPECT_DOUBLE_EQ(page.items.at(12).rect.bottom(), 297.0 - 10.0);
}

TEST(Report, RecordsFlowOverPagesWithPageAndCount)
{
    // Page 1: 277 mm less title, headers and footer leave room for 22 bands of 10 mm; later
    // pages repeat the page and column headers only.
    DepartmentReport r(30);
    const int pages = r.report.prepare();
    ASSERT_EQ(pages, 3);
    for (int p = 0; p < pages; ++p) {
        const Report::Page &page = r.report.pages().at(p);
        EXPECT_EQ(page.text(QStringLiteral("page")), QString::number(p + 1));
        EXPECT_EQ(page.text(QStringLiteral("pages")), QStringLiteral("3"));
        EXPECT_EQ(r.itemNames(p).count(QStringLiteral("titleText")), p == 0 ? 1 : 0);
        EXPECT_EQ(r.itemNames(p).count(QStringLiteral("programId")), 1);
        EXPECT_EQ(r.itemNames(p).count(QStringLiteral("nameTitle")), 1);
        // No item may reach below the bottom margin; the tiny allowance absorbs rounding from
        // adding up band heights.
        for (const auto &placed : page.items)
            EXPECT_LE(placed.rect.bottom(), 297.0 - 10.0 + 1e-9) << placed.item->name().toStdString();
    }
    // The sum over the pages shows that no record is lost or printed twice at a page break.
    int details = 0;
    for (int p = 0; p < pages; ++p)
        details += int(r.itemNames(p).count(QStringLiteral("empName")));
    EXPECT_EQ(details, 60);
    EXPECT_EQ(r.itemNames(2).count(QStringLiteral("end")), 1);
}

TEST(Report, NoRecordsStillPrintsTheFirstPage)
{
    DepartmentReport r(0);
    ASSERT_EQ(r.report.prepare(), 1);
    // Without records there is no group to open or close, so the department bands and the detail
    // are absent, while the summary and the page bands still print.
    EXPECT_EQ(r.itemNames(0), (QStringList { "titleText", "programId", "nameTitle", "end", "page", "pages", "date" }));
}

TEST(Report, PageCountUsesAThousandsSeparator)
{
    Report report;
    // The 1001 rows hold no values, which is enough because the detail band has no items; only
    // their number matters. Each detail is 277 mm high, the full space between the margins, so
    // every record takes a page of its own.
    std::vector<QStringList> rows(1001);
    TableSource source({ QStringLiteral("X") }, QList<QStringList>(rows.begin(), rows.end()));
    report.addBand(ReportBand::Detail, QStringLiteral("detail"), 277);
    report.addBand(ReportBand::PageFooter, QStringLiteral("footer"), 0)
        ->addSystem(QStringLiteral("pages"), QRectF(), ReportItem::PageCount, QFont());
    report.setSource(&source);
    // A band as tall as the page leaves no room for the footer: it is printed cut, one per page.
    ASSERT_EQ(report.prepare(), 1001);
    EXPECT_EQ(report.pages().at(0).text(QStringLiteral("pages")), QStringLiteral("1,001"));
}

TEST(Report, PdfCarriesEveryPageWithItsNumber)
{
    QTemporaryDir dir;
    DepartmentReport r(30);
    const QString pdf = dir.filePath(QStringLiteral("r.pdf"));
    // No prepare() is needed before this: the export lays out the pages itself.
    ASSERT_TRUE(r.report.exportPdf(pdf));
    const QStringList pages = insa::test::pdfPageTexts(pdf);
    if (pages.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the PDF text is not checked";
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("부서별 명단")));
    // The last employee of the second department ends up on the last page.
    EXPECT_TRUE(pages.at(2).contains(QStringLiteral("사원30")));
}

// The PDF's text is the text on the page, in every font the reports use, written as the export
// writes it and as printed to a PDF file: digits after Latin letters (e-mail addresses, rooms,
// coupon numbers) included, and the hanja of names as the ideographs drawn, not as the radicals
// of the same shape the fonts draw them with (金 is not ⾦ U+2FA6, 民 not ⺠ U+2EA0).
TEST(Report, PdfTextIsTheTextOnThePage)
{
    const QStringList texts { QStringLiteral("user0001@harin-resort.example"), QStringLiteral("01-A-101 기숙사"),
        QStringLiteral("2025H 0001"), QStringLiteral("QBS090 부서: 객실1팀 (2024-03-05)"),
        QStringLiteral("金成民 김성민"), QStringLiteral("李長高龍 入門 車") };
    const QStringList families { QStringLiteral("Noto Sans CJK KR"), QStringLiteral("Noto Serif CJK KR"),
        QStringLiteral("Noto Sans Mono CJK KR"), QStringLiteral("굴림체") };
    Report report;
    // Four families, two weights and six texts make 48 labels of 5 mm, 240 mm in all, so they fit
    // this band and the PDF has one page. Adding a family or texts beyond 54 labels would overrun
    // the band.
    ReportBand *band = report.addBand(ReportBand::Title, QStringLiteral("title"), 270);
    int line = 0;
    for (const QString &family : families)
        for (const bool bold : { false, true })
            for (const QString &text : texts) {
                QFont font(family, 9);
                font.setBold(bold);
                band->addLabel(QStringLiteral("l%1").arg(line), QRectF(0, 5 * line, 190, 5), text, font);
                ++line;
            }
    // The texts are the innermost loop above, so the page repeats the same six lines once for each
    // family and weight, eight times in all.
    QStringList expected;
    for (int i = 0; i < families.size() * 2; ++i)
        expected << texts;
    QTemporaryDir dir;
    for (const bool printed : { false, true }) {
        const QString pdf = dir.filePath(printed ? QStringLiteral("printed.pdf") : QStringLiteral("text.pdf"));
        if (printed) {
            QPrinter printer;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            ASSERT_TRUE(report.print(printer));
        } else {
            ASSERT_TRUE(report.exportPdf(pdf));
        }
        const QStringList pages = insa::test::pdfPageTexts(pdf);
        ASSERT_EQ(pages.size(), 1) << printed;
        // pdftotext pads lines to keep the layout, so each is trimmed and blank ones are dropped;
        // what remains must match in content and in order.
        QStringList lines = pages.first().split(u'\n');
        for (QString &l : lines)
            l = l.trimmed();
        lines.removeAll(QString());
        EXPECT_EQ(lines, expected) << printed;
    }
}

TEST(Report, PrinterDialogDecidesWhetherToPrint)
{
    insa::test::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    DepartmentReport r(2);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    // Each call scripts the answer for the print that follows. A cancelled dialog returns false
    // and must leave no file behind, which is checked before the accepted print creates it.
    dialogs.answerPrinter(false);
    EXPECT_FALSE(r.report.printWithDialog(nullptr, printer));
    EXPECT_FALSE(QFile::exists(printer.outputFileName()));
    dialogs.answerPrinter(true);
    EXPECT_TRUE(r.report.printWithDialog(nullptr, printer));
    EXPECT_GT(QFileInfo(printer.outputFileName()).size(), 0);
    // A file that cannot be written is no print.
    dialogs.answerPrinterFile(dir.filePath(QStringLiteral("missing/printed.pdf")));
    EXPECT_FALSE(r.report.printWithDialog(nullptr, printer));
}

TEST(Report, PreviewPaintsThePages)
{
    DepartmentReport r(2);
    int prepared = 0;
    // Called when the report prepares its pages; counting it shows that the preview did lay them
    // out.
    r.report.beforePrint = [&] { ++prepared; };
    // The timer has to be set before preview(), which does not return until its window closes. The
    // event loop of that window then fires the timer; set afterwards, it would come too late and
    // the test would hang.
    QTimer::singleShot(0, [] {
        // The preview lays the pages out when shown; close it once it is up.
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
    r.report.preview(nullptr);
    EXPECT_GE(prepared, 1);
}

// Two teams with two parts each: part footers, team footers and the summary add up a figure.
struct TotalsReport
{
    TotalsReport()
    {
        // One figure has a thousands separator, one is negative and one is a fraction, so reading
        // the text as a number is tested along with the adding.
        source = std::make_unique<TableSource>(QStringList { "TEAM", "PART", "N" },
            QList<QStringList> { { "T1", "P1", "1" }, { "T1", "P1", "2" }, { "T1", "P2", "1,000" },
                { "T2", "P3", "-4" }, { "T2", "P3", "" }, { "T2", "P4", "0.5" } });
        const QFont f(QStringLiteral("Noto Sans CJK KR"), 9);
        // The outer group's footer is added before the inner one's, yet on paper the part's sum
        // comes before the team's, as the inner group closes first.
        ReportBand *team = report.addBand(ReportBand::GroupFooter, QStringLiteral("team"), 8);
        team->setGroupField(QStringLiteral("TEAM"));
        team->addSum(QStringLiteral("teamSum"), QRectF(0, 0, 30, 8), QStringLiteral("N"), QStringLiteral("#,###.#"), f);
        ReportBand *part = report.addBand(ReportBand::GroupFooter, QStringLiteral("part"), 8);
        part->setGroupField(QStringLiteral("PART"));
        part->addSum(QStringLiteral("partSum"), QRectF(0, 0, 30, 8), QStringLiteral("N"), QStringLiteral("#,###.#"), f);
        ReportBand *detail = report.addBand(ReportBand::Detail, QStringLiteral("detail"), 8);
        detail->addField(QStringLiteral("n"), QRectF(0, 0, 30, 8), QStringLiteral("N"), f)
            ->setFormat(QStringLiteral("#,###.#"));
        // No number format is given here, so the grand total prints as the plain number 999.5.
        report.addBand(ReportBand::Summary, QStringLiteral("summary"), 8)
            ->addSum(QStringLiteral("grand"), QRectF(0, 0, 30, 8), QStringLiteral("N"), QString(), f);
        report.setSource(source.get());
    }
    // Gives each placed item as name=text, through all pages in print order, so one list
    // comparison covers order and values together.
    QStringList texts() const
    {
        QStringList out;
        for (const auto &page : report.pages())
            for (const auto &placed : page.items)
                out << placed.item->name() + u'=' + placed.text;
        return out;
    }
    std::unique_ptr<TableSource> source;
    Report report;
};

TEST(Report, SumItemsAddUpTheirGroupAndTheWholeReport)
{
    TotalsReport r;
    r.report.prepare();
    // Formatted with "#,###.#": zero and empty print nothing, a thousand gets its separator.
    EXPECT_EQ(r.texts(),
        (QStringList { "n=1", "n=2", "partSum=3", "n=1,000", "partSum=1,000", "teamSum=1,003", "n=-4",
            "n=", "partSum=-4", "n=.5", "partSum=.5", "teamSum=-3.5", "grand=999.5" }));
}

TEST(Report, ABandPrintedOnlyForSomeValuesKeepsTheSumsWhole)
{
    TotalsReport r;
    // Only the footer of P2 passes the condition. The sums of P1, P3 and P4 vanish from the page,
    // but their figures still count in teamSum and grand.
    r.report.band(QStringLiteral("part"))->setPrintWhen(QStringLiteral("PART"), { QStringLiteral("P2") });
    r.report.prepare();
    EXPECT_EQ(r.texts(),
        (QStringList { "n=1", "n=2", "n=1,000", "partSum=1,000", "teamSum=1,003", "n=-4", "n=", "n=.5", "teamSum=-3.5",
            "grand=999.5" }));
    // The left-out bands take no room.
    const auto &items = r.report.pages().at(0).items;
    // Items 1 and 2 are the details on both sides of the dropped P1 footer; they must touch, with
    // no gap of 8 mm between them.
    EXPECT_DOUBLE_EQ(items.at(2).rect.top(), items.at(1).rect.bottom());
}

TEST(Report, ADetailBandPrintedOnlyForSomeValuesLeavesTheOtherRecordsToTheOtherBands)
{
    TotalsReport r;
    // The records of P2 and P3 lose their detail lines, but their part sums 1,000 and -4 still
    // print, so a hidden detail is still added up.
    r.report.band(QStringLiteral("detail"))
        ->setPrintWhen(QStringLiteral("PART"), { QStringLiteral("P1"), QStringLiteral("P4") });
    r.report.prepare();
    EXPECT_EQ(r.texts(),
        (QStringList { "n=1", "n=2", "partSum=3", "partSum=1,000", "teamSum=1,003", "partSum=-4", "n=.5", "partSum=.5",
            "teamSum=-3.5", "grand=999.5" }));
}

TEST(Report, ZoomShrinksTheBandsOnThePaper)
{
    const struct
    {
        int zoom;
        int pages;
        double footerBottom; // design millimetres of the page footer's bottom
    } cases[] = { { 100, 3, 287.0 }, { 50, 2, 297.0 * 2 - 20.0 }, { 5, 1, 297.0 * 10 - 100.0 } };
    // Zoom 50 doubles the paper in design millimetres: 594 high, less a margin of 20, puts the
    // footer at 574. Zoom 5 behaves as 10, which gives 2970 - 100 = 2870 on a single page.
    for (const auto &c : cases) {
        DepartmentReport r(30);
        r.report.setZoom(c.zoom);
        EXPECT_EQ(r.report.prepare(), c.pages) << c.zoom;
        EXPECT_NEAR(r.report.pages().at(0).items.last().rect.bottom(), c.footerBottom, 1e-9) << c.zoom;
        // The width is computed from the zoom the report kept, not from the one asked for: for 5
        // it keeps 10, and the width is 1900.
        EXPECT_NEAR(r.report.designWidth(), 190.0 * 100 / r.report.zoom(), 1e-9) << c.zoom;
    }
}

} // namespace
