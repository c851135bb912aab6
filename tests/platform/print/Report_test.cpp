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
    explicit DepartmentReport(int perDepartment, const QStringList &departments = {"인사팀", "총무팀"})
    {
        QList<QStringList> rows;
        for (const QString &d : departments)
            for (int i = 1; i <= perDepartment; ++i)
                rows << QStringList{d, QStringLiteral("사원%1").arg(i)};
        source = std::make_unique<TableSource>(QStringList{"DEPT_NAME", "EMP_K_NAME"}, rows);
        const QFont f(QStringLiteral("Noto Sans CJK KR"), 9);
        report.setProgramId(QStringLiteral("QAP010"));
        report.setPrintDateTime(QDateTime(QDate(2024, 3, 5), QTime(9, 30)));
        report.addBand(ReportBand::Title, QStringLiteral("title"), 20)
            ->addLabel(QStringLiteral("titleText"), QRectF(0, 0, 190, 10), QStringLiteral("부서별 명단"), f);
        report.addBand(ReportBand::PageHeader, QStringLiteral("pageHeader"), 8)
            ->addSystem(QStringLiteral("programId"), QRectF(0, 0, 50, 8), ReportItem::ProgramId, f);
        report.addBand(ReportBand::ColumnHeader, QStringLiteral("columns"), 8)
            ->addLabel(QStringLiteral("nameTitle"), QRectF(0, 0, 50, 8), QStringLiteral("성명"), f);
        ReportBand *gh = report.addBand(ReportBand::GroupHeader, QStringLiteral("deptHeader"), 8);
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

    std::unique_ptr<TableSource> source;
    Report report;
};

TEST(Report, BandsComeInTheirOrderWithinOnePage)
{
    DepartmentReport r(2);
    ASSERT_EQ(r.report.prepare(), 1);
    EXPECT_EQ(r.itemNames(0), (QStringList{"titleText", "programId", "nameTitle", "deptName", "empName", "empName",
                                           "deptEnd", "deptName", "empName", "empName", "deptEnd", "end", "page",
                                           "pages", "date"}));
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
        for (const auto &placed : page.items)
            EXPECT_LE(placed.rect.bottom(), 297.0 - 10.0 + 1e-9) << placed.item->name().toStdString();
    }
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
    EXPECT_EQ(r.itemNames(0), (QStringList{"titleText", "programId", "nameTitle", "end", "page", "pages", "date"}));
}

TEST(Report, PageCountUsesAThousandsSeparator)
{
    Report report;
    std::vector<QStringList> rows(1001);
    TableSource source({QStringLiteral("X")}, QList<QStringList>(rows.begin(), rows.end()));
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
    ASSERT_TRUE(r.report.exportPdf(pdf));
    const QStringList pages = insa::test::pdfPageTexts(pdf);
    if (pages.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the PDF text is not checked";
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("부서별 명단")));
    EXPECT_TRUE(pages.at(2).contains(QStringLiteral("사원30")));
}

TEST(Report, PrinterDialogDecidesWhetherToPrint)
{
    insa::test::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    DepartmentReport r(2);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    dialogs.answerPrinter(false);
    EXPECT_FALSE(r.report.printWithDialog(nullptr, printer));
    EXPECT_FALSE(QFile::exists(printer.outputFileName()));
    dialogs.answerPrinter(true);
    EXPECT_TRUE(r.report.printWithDialog(nullptr, printer));
    EXPECT_GT(QFileInfo(printer.outputFileName()).size(), 0);
}

TEST(Report, PreviewPaintsThePages)
{
    DepartmentReport r(2);
    int prepared = 0;
    r.report.beforePrint = [&] { ++prepared; };
    QTimer::singleShot(0, [] {
        // The preview lays the pages out when shown; close it once it is up.
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
    r.report.preview(nullptr);
    EXPECT_GE(prepared, 1);
}

} // namespace
