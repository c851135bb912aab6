/*
 * Checks the print form base classes: what they put on the page themselves, and how a derived form
 * adds its bands and hooks into printing. A small derived form with one detail per employee is
 * exported and inspected twice, first as laid-out items and then as the text of the PDF. Further
 * tests cover the landscape base, the company shown on the form and the form's lifetime. Since
 * closing a form frees it, forms made on the stack here must not be closed.
 */
#include "framework/print/ZZP010.h"
#include "framework/print/ZZP020.h"
#include "tests/platform/print/PdfText.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace insa::print;

namespace {

// A print form as the screens derive them: a column header and one detail band per record,
// every value taken by field name.
class TfrmQBP141 : public TfrmZZP010
{
public:
    // The base constructor receives the form name and takes the program id from it: frmQBP141
    // becomes QBP141. The bands added here join those the base has already put into qrpReport.
    explicit TfrmQBP141(QWidget *parent = nullptr)
        : TfrmZZP010(QStringLiteral("frmQBP141"), parent)
    {
        const QFont f(QStringLiteral("굴림"), 9);
        // Heights are given in pixels and converted by px(), while the left edges and widths are
        // plain report units; the two must not be mixed up when a label is moved.
        ReportBand *columns = qrpReport.addBand(ReportBand::ColumnHeader, QStringLiteral("qrbColumns"), px(24));
        columns->addLabel(QStringLiteral("qrlEmpNoTitle"), QRectF(0, 0, 30, px(24)), QStringLiteral("사번"), f);
        columns->addLabel(QStringLiteral("qrlNameTitle"), QRectF(35, 0, 40, px(24)), QStringLiteral("성명"), f);
        qrbDetail = qrpReport.addBand(ReportBand::Detail, QStringLiteral("qrbDetail"), px(20));
        qrbDetail->addField(QStringLiteral("qrdEmpNo"), QRectF(0, 0, 30, px(20)), QStringLiteral("EMP_NO"), f);
        qrbDetail->addField(QStringLiteral("qrdName"), QRectF(35, 0, 40, px(20)), QStringLiteral("EMP_K_NAME"), f);
    }

    // Runs before the report is laid out. The base version is called first so that its own
    // preparation is kept, then the call is counted for the test.
    void qrpReportBeforePrint() override
    {
        TfrmZZP010::qrpReportBeforePrint();
        ++beforePrintCalls;
    }

    ReportBand *qrbDetail;
    int beforePrintCalls = 0;
};

TableSource employees(int count)
{
    QList<QStringList> rows;
    // The number is padded to three digits: 7 gives 1024007 and 120 gives 1024120. With 0 the
    // source has its fields but no records.
    for (int i = 1; i <= count; ++i)
        rows << QStringList{QStringLiteral("1024%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("사원%1").arg(i)};
    return TableSource({QStringLiteral("EMP_NO"), QStringLiteral("EMP_K_NAME")}, rows);
}

TEST(PrintForm, ThreePagePdfShowsPageOfPagesAndTheProgramId)
{
    QTemporaryDir dir;
    TfrmQBP141 form;
    // The report gets only the address, so the source must live as long as the form prints from
    // it.
    TableSource source = employees(120);
    form.qrpReport.setSource(&source);
    form.qrlTitle->setText(QStringLiteral("사원 명단"));
    form.qrlCondition->setText(QStringLiteral("기준일자 : 2024-03-05"));
    const QString pdf = dir.filePath(QStringLiteral("QBP141.pdf"));
    ASSERT_TRUE(form.qrpReport.exportPdf(pdf));
    // One export prepares the report once, although it has three pages and each page shows the
    // total.
    EXPECT_EQ(form.beforePrintCalls, 1);
    ASSERT_EQ(form.qrpReport.pageCount(), 3);

    for (int p = 0; p < 3; ++p) {
        const Report::Page &page = form.qrpReport.pages().at(p);
        EXPECT_EQ(page.text(QStringLiteral("qrlPageCurrent")), QString::number(p + 1));
        EXPECT_EQ(page.text(QStringLiteral("qrlPageTotal")), QStringLiteral("3"));
        EXPECT_EQ(page.text(QStringLiteral("qrlProgramID")), QStringLiteral("QBP141"));
        EXPECT_EQ(page.text(QStringLiteral("qrlCompany")), QStringLiteral("하린리조트"));
    }

    const QStringList pages = insa::test::pdfPageTexts(pdf);
    if (pages.isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed: the laid-out pages were checked, the PDF text is not";
    ASSERT_EQ(pages.size(), 3);
    for (int p = 0; p < 3; ++p) {
        const QString &text = pages.at(p);
        // The blanks or line ends on both sides keep a longer number from passing: "11 / 3" does
        // not count as page 1.
        const QRegularExpression pageOf(QStringLiteral("(^|\\s)%1 / 3(\\s|$)").arg(p + 1));
        EXPECT_TRUE(pageOf.match(text).hasMatch()) << "page " << p + 1 << ":\n" << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("QBP141"))) << p + 1;
        EXPECT_TRUE(text.contains(QStringLiteral("TAVO RESORT"))) << p + 1;
        // The title box is on the first page only.
        EXPECT_EQ(text.contains(QStringLiteral("사원 명단")), p == 0) << p + 1;
    }
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("기준일자 : 2024-03-05")));
    // Finding the last of the 120 employees on page 3 shows that the records reach the end of the
    // report.
    EXPECT_TRUE(pages.at(2).contains(QStringLiteral("사원120")));

    // The picture goes to the working folder or the one named by the environment, not to the
    // temporary folder, so it is still there after the test.
    const QString png = insa::test::writePagePng(form.qrpReport, 0, QStringLiteral("QBP141_page1"));
    ASSERT_FALSE(png.isEmpty());
    std::cout << "first page: " << png.toStdString() << "\n";
}

TEST(PrintForm, WithoutRowsTheFirstPageHasTheTitleBand)
{
    TfrmQBP141 form;
    TableSource none = employees(0);
    form.qrpReport.setSource(&none);
    ASSERT_EQ(form.qrpReport.prepare(), 1);
    const Report::Page &page = form.qrpReport.pages().at(0);
    // The title was not set here, so the form's initial text is printed.
    EXPECT_EQ(page.text(QStringLiteral("qrlTitle")), QStringLiteral("제목"));
    EXPECT_EQ(page.text(QStringLiteral("qrlPageCurrent")), QStringLiteral("1"));
    EXPECT_EQ(page.text(QStringLiteral("qrlProgramID")), QStringLiteral("QBP141"));
}

TEST(PrintForm, LandscapeBaseTurnsThePageAndCentresTheTitle)
{
    TfrmZZP020 landscape(QStringLiteral("frmQEP080"));
    // Made without a name, so the program id falls back to the one of the base form, ZZP010.
    TfrmZZP010 portrait;
    EXPECT_EQ(landscape.qrpReport.orientation(), QPageLayout::Landscape);
    EXPECT_GT(landscape.qrpReport.paperSize().width(), landscape.qrpReport.paperSize().height());
    EXPECT_EQ(portrait.qrpReport.orientation(), QPageLayout::Portrait);
    // The title box is centred on the width between the margins, so the same rule holds for both
    // orientations even though the widths differ.
    EXPECT_DOUBLE_EQ(landscape.qrsTitle->rect().center().x(), landscape.qrpReport.contentWidth() / 2);
    EXPECT_DOUBLE_EQ(portrait.qrsTitle->rect().center().x(), portrait.qrpReport.contentWidth() / 2);
    // The shadow lies 4 pixels right of and below the title box.
    EXPECT_EQ(portrait.qrsTitleShadow->rect(), portrait.qrsTitle->rect().translated(px(4), px(4)));
    EXPECT_EQ(landscape.qrlProgramID->text(), QStringLiteral("QEP080"));
    EXPECT_EQ(portrait.qrlProgramID->text(), QStringLiteral("ZZP010"));
}

TEST(PrintForm, CompanyComesFromTheSettings)
{
    QTemporaryDir dir;
    QImage logo(67, 47, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    ASSERT_TRUE(logo.save(dir.filePath(QStringLiteral("logo.png"))));
    QSettings ini(dir.filePath(QStringLiteral("insa.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Company/Name"), QStringLiteral("다른회사"));
    // The logo is stored as a bare file name and found through the folder passed to fromSettings,
    // not through the working folder.
    ini.setValue(QStringLiteral("Company/Logo"), QStringLiteral("logo.png"));
    ini.sync();

    const CompanyIdentity company = CompanyIdentity::fromSettings(ini, dir.path());
    EXPECT_EQ(company.name, QStringLiteral("다른회사"));
    EXPECT_EQ(company.englishName, QStringLiteral("TAVO RESORT")); // not set: the default
    // The unusual size of 67 by 47 shows that the picture just saved was loaded.
    EXPECT_EQ(company.logo.size(), QSize(67, 47));

    TfrmZZP010 form;
    // A form shows the default company until this call, which replaces both the name and the logo
    // on it.
    form.setCompany(company);
    EXPECT_EQ(form.qrlCompany->text(), QStringLiteral("다른회사"));
    EXPECT_FALSE(form.qriLogo->picture().isNull());
}

TEST(PrintForm, IsFreedWhenItCloses)
{
    // The form has to be on the heap because closing deletes it; the QPointer turns null when that
    // happens.
    QPointer<TfrmZZP010> form = new TfrmZZP010(QStringLiteral("frmQBP141"));
    form->close();
    // Closing only schedules the deletion. No event loop runs in this test, so the pending delete
    // is delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

} // namespace
