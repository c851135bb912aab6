/*
 * Prints small forms to memory and to PDF and checks what lands on the pages. Two test forms
 * derive from the portrait base: one is fed from a string table handed to its report, the other
 * prints the form's own dataset, opened from a query. Both PDF tests check in two stages, first
 * the laid-out pages the report keeps after an export, then the text taken back out of the PDF;
 * the second stage is skipped when no page texts come back. The other tests cover the dataset
 * source by itself, a report without rows, the landscape base, the company settings and the
 * freeing of a closed form.
 */
#include "framework/print/ZZP010.h"
#include "framework/print/ZZP020.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "tests/platform/print/PdfText.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace insa::print;
using insa::data::DataSet;
using insa::data::FieldType;

namespace {

// A print form as the screens derive them: a column header and one detail band per record,
// every value taken by field name.
class TfrmQBP141 : public TfrmZZP010
{
public:
    // The name handed to the base also supplies the program id printed on each page: "frmQBP141"
    // comes out as "QBP141", without its first three letters.
    explicit TfrmQBP141(QWidget *parent = nullptr)
        : TfrmZZP010(QStringLiteral("frmQBP141"), parent)
    {
        const QFont f(QStringLiteral("굴림"), 9);
        // Each title has the same left edge and width as the field below it (0 and 30, 35 and 40),
        // so a column that moves has to be changed in both bands. Heights go through px() and
        // match the height of their band.
        ReportBand *columns = qrpReport.addBand(ReportBand::ColumnHeader, QStringLiteral("qrbColumns"), px(24));
        columns->addLabel(QStringLiteral("qrlEmpNoTitle"), QRectF(0, 0, 30, px(24)), QStringLiteral("사번"), f);
        columns->addLabel(QStringLiteral("qrlNameTitle"), QRectF(35, 0, 40, px(24)), QStringLiteral("성명"), f);
        qrbDetail = qrpReport.addBand(ReportBand::Detail, QStringLiteral("qrbDetail"), px(20));
        qrbDetail->addField(QStringLiteral("qrdEmpNo"), QRectF(0, 0, 30, px(20)), QStringLiteral("EMP_NO"), f);
        qrbDetail->addField(QStringLiteral("qrdName"), QRectF(35, 0, 40, px(20)), QStringLiteral("EMP_K_NAME"), f);
    }

    // The base version runs first so that its own preparation still happens; the counter then
    // shows how often an export calls this hook.
    void qrpReportBeforePrint() override
    {
        TfrmZZP010::qrpReportBeforePrint();
        ++beforePrintCalls;
    }

    ReportBand *qrbDetail;
    int beforePrintCalls = 0;
};

// Builds rows numbered from 1. The number is padded to three digits, so 1 gives "1024001" and 120
// gives "1024120", while the name stays unpadded ("사원1", "사원120"). A count of 0 gives a source
// that has its field names but no rows.
TableSource employees(int count)
{
    QList<QStringList> rows;
    for (int i = 1; i <= count; ++i)
        rows << QStringList { QStringLiteral("1024%1").arg(i, 3, 10, QLatin1Char('0')),
            QStringLiteral("사원%1").arg(i) };
    return TableSource({ QStringLiteral("EMP_NO"), QStringLiteral("EMP_K_NAME") }, rows);
}

TEST(PrintForm, ThreePagePdfShowsPageOfPagesAndTheProgramId)
{
    QTemporaryDir dir;
    TfrmQBP141 form;
    TableSource source = employees(120);
    form.qrpReport.setSource(&source);
    form.qrlTitle->setText(QStringLiteral("사원 명단"));
    form.qrlCondition->setText(QStringLiteral("기준일자 : 2024-03-05"));
    const QString pdf = dir.filePath(QStringLiteral("QBP141.pdf"));
    ASSERT_TRUE(form.qrpReport.exportPdf(pdf));
    // Three pages come out of one export, yet the hook runs once: it belongs to the report, not to
    // a page.
    EXPECT_EQ(form.beforePrintCalls, 1);
    // Stops the test on a mismatch, because the loop below indexes pages 0 to 2.
    ASSERT_EQ(form.qrpReport.pageCount(), 3);

    for (int p = 0; p < 3; ++p) {
        const Report::Page &page = form.qrpReport.pages().at(p);
        EXPECT_EQ(page.text(QStringLiteral("qrlPageCurrent")), QString::number(p + 1));
        // The total has to be right on page 1 already, so it cannot simply be the number of pages
        // laid out so far.
        EXPECT_EQ(page.text(QStringLiteral("qrlPageTotal")), QStringLiteral("3"));
        EXPECT_EQ(page.text(QStringLiteral("qrlProgramID")), QStringLiteral("QBP141"));
        EXPECT_EQ(page.text(QStringLiteral("qrlCompany")), QStringLiteral("하린리조트"));
    }

    // An empty list is taken as a missing tool, not as a failure. The skip leaves the test at that
    // point, but a check that failed further up still makes it fail.
    const QStringList pages = insa::test::pdfPageTexts(pdf);
    if (pages.isEmpty())
        GTEST_SKIP()
            << "pdftotext (poppler-utils) is not installed: the laid-out pages were checked, the PDF text is not";
    ASSERT_EQ(pages.size(), 3);
    for (int p = 0; p < 3; ++p) {
        const QString &text = pages.at(p);
        // The number must stand between white space or the ends of the text. For page 1 the
        // pattern finds "1 / 3" but not the tail of "11 / 3" or the start of "1 / 30".
        const QRegularExpression pageOf(QStringLiteral("(^|\\s)%1 / 3(\\s|$)").arg(p + 1));
        EXPECT_TRUE(pageOf.match(text).hasMatch()) << "page " << p + 1 << ":\n" << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("QBP141"))) << p + 1;
        EXPECT_TRUE(text.contains(QStringLiteral("TAVO RESORT"))) << p + 1;
        // The title box is on the first page only.
        EXPECT_EQ(text.contains(QStringLiteral("사원 명단")), p == 0) << p + 1;
    }
    EXPECT_TRUE(pages.at(0).contains(QStringLiteral("기준일자 : 2024-03-05")));
    // The last of the 120 rows has to be on the last page, which shows that the rows run on across
    // the page breaks to the end.
    EXPECT_TRUE(pages.at(2).contains(QStringLiteral("사원120")));

    // The check is that a file path came back; the look of the picture is not compared. The path
    // is printed so that a person can open it. After a skip above, this step does not run.
    const QString png = insa::test::writePagePng(form.qrpReport, 0, QStringLiteral("QBP141_page1"));
    ASSERT_FALSE(png.isEmpty());
    std::cout << "first page: " << png.toStdString() << "\n";
}

// A print form on the base's dataset: the employees of a query, the amount by its display format.
class TfrmQDP210 : public TfrmZZP010
{
public:
    // Neither this form nor its test calls setSource(): the report takes its rows from cdsQuery
    // once the test has opened it.
    TfrmQDP210()
        : TfrmZZP010(QStringLiteral("frmQDP210"))
    {
        const QFont f(QStringLiteral("굴림"), 9);
        ReportBand *detail = qrpReport.addBand(ReportBand::Detail, QStringLiteral("qrbDetail"), px(20));
        detail->addField(QStringLiteral("qrdEmpNo"), QRectF(0, 0, 30, px(20)), QStringLiteral("EMP_NO"), f);
        detail->addField(QStringLiteral("qrdName"), QRectF(35, 0, 40, px(20)), QStringLiteral("EMP_K_NAME"), f);
        // The field name is in lower case while the table column is PAY_AMT; the amount still
        // prints, so the look-up by name ignores case.
        detail->addField(QStringLiteral("qrdAmount"), QRectF(80, 0, 40, px(20)), QStringLiteral("pay_amt"), f,
            Qt::AlignRight | Qt::AlignVCenter);
    }
};

// Adds nothing to the database fixture; it gives these tests a suite name of their own along with
// db() and exec().
class PrintFormOnDataSet : public insa::test::DbTest
{
};

TEST_F(PrintFormOnDataSet, QueryRowsPrintToAThreePagePdf)
{
    exec(QStringLiteral("CREATE TABLE ZT_PRINT_EMP (EMP_NO VARCHAR(10) NOT NULL PRIMARY KEY, EMP_K_NAME VARCHAR(20),"
                        " PAY_AMT NUMERIC(15))"));
    db().beginIfNone();
    // One statement is bound anew for each row, all within the transaction that the commit below
    // ends. Amounts rise by a million per row, from 1,000,000 to 120,000,000, and the cast makes
    // the product 64 bits wide before it is bound. The checks below look for the first amount on
    // page 1 and the last on page 3.
    insa::db::Query insert(db(), QStringLiteral("INSERT INTO ZT_PRINT_EMP VALUES (:pEMP_NO, :pEMP_K_NAME, :pPAY_AMT)"));
    for (int i = 1; i <= 120; ++i)
        insert.bind(QStringLiteral("pEMP_NO"), QStringLiteral("1024%1").arg(i, 3, 10, QLatin1Char('0')))
            .bind(QStringLiteral("pEMP_K_NAME"), QStringLiteral("사원%1").arg(i))
            .bind(QStringLiteral("pPAY_AMT"), qint64(i) * 1000000)
            .exec();
    db().commit();

    TfrmQDP210 form;
    // The order matters to the page checks. Padded numbers sort as text in the same order as by
    // value, so 1024001 comes first and 1024120 last.
    insa::db::Query q(db(), QStringLiteral("SELECT EMP_NO, EMP_K_NAME, PAY_AMT FROM ZT_PRINT_EMP ORDER BY EMP_NO"));
    q.exec();
    form.cdsQuery->open(q);
    // The format is set on the dataset's field, not on the report's: the page prints the field's
    // display text, so 1000000 appears as "1,000,000".
    form.cdsQuery->fieldByName(QStringLiteral("PAY_AMT")).setDisplayFormat(QStringLiteral("#,##0"));
    // Record 7 is neither the first nor the last, so a report that left the cursor at either end
    // would show up in the recNo() check. Page 1 must still begin with record 1.
    form.cdsQuery->setRecNo(7);
    form.qrlTitle->setText(QStringLiteral("급여 명세"));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("QDP210.pdf"));
    ASSERT_TRUE(form.qrpReport.exportPdf(pdf));
    ASSERT_EQ(form.qrpReport.pageCount(), 3);
    const Report::Page &first = form.qrpReport.pages().at(0);
    // The detail band repeats on the page, so this name occurs once per row; text() answers with
    // the first of them.
    EXPECT_EQ(first.text(QStringLiteral("qrdEmpNo")), QStringLiteral("1024001"));
    EXPECT_EQ(first.text(QStringLiteral("qrdAmount")), QStringLiteral("1,000,000"));
    // The report walks the rows by itself: the screen's record stays current.
    EXPECT_EQ(form.cdsQuery->recNo(), 7);

    const QStringList pages = insa::test::pdfPageTexts(pdf);
    if (pages.isEmpty())
        GTEST_SKIP()
            << "pdftotext (poppler-utils) is not installed: the laid-out pages were checked, the PDF text is not";
    ASSERT_EQ(pages.size(), 3);
    for (int p = 0; p < 3; ++p) {
        const QRegularExpression pageOf(QStringLiteral("(^|\\s)%1 / 3(\\s|$)").arg(p + 1));
        EXPECT_TRUE(pageOf.match(pages.at(p)).hasMatch()) << "page " << p + 1 << ":\n" << pages.at(p).toStdString();
        EXPECT_TRUE(pages.at(p).contains(QStringLiteral("QDP210"))) << p + 1;
    }
    EXPECT_TRUE(pages.at(2).contains(QStringLiteral("120,000,000")));
}

TEST(DataSetSource, ReadsDisplayTextsByFieldNameAndHasNoRowsWhenClosed)
{
    DataSet ds;
    ds.addField(QStringLiteral("EMP_NO"), FieldType::String, 10);
    ds.addField(QStringLiteral("RATE"), FieldType::Float);
    ds.field(1).setDisplayFormat(QStringLiteral("#,##0.#0"));
    // The source is built on a dataset that is still closed and asked again after it has been
    // opened, filled and closed once more. It therefore has to look at the dataset on each call
    // instead of taking a copy of the rows here.
    DataSetSource source(&ds);
    EXPECT_FALSE(source.first());

    ds.createDataSet();
    // With the format above, 1234.5 gains a thousands comma and a second decimal ("1,234.50"),
    // while 0.25 keeps its leading zero and gets no comma.
    const QList<QPair<QString, double>> rows { { QStringLiteral("1001"), 1234.5 }, { QStringLiteral("1002"), 0.25 } };
    for (const auto &row : rows) {
        ds.append();
        ds.field(0).setAsString(row.first);
        ds.field(1).setAsFloat(row.second);
        ds.post();
    }
    // The loop ends on the row appended last, so first() has to move back for "1001" to be read.
    ASSERT_TRUE(source.first());
    // Found although the field was added as "EMP_NO": case does not count in the name.
    EXPECT_EQ(source.fieldText(QStringLiteral("emp_no")), QStringLiteral("1001"));
    EXPECT_EQ(source.fieldText(QStringLiteral("RATE")), QStringLiteral("1,234.50"));
    // An unknown name gives an empty text instead of an error. Comparing with QString() does not
    // tell a null string from an empty one.
    EXPECT_EQ(source.fieldText(QStringLiteral("NONE")), QString());
    ASSERT_TRUE(source.next());
    EXPECT_EQ(source.fieldText(QStringLiteral("RATE")), QStringLiteral("0.25"));
    EXPECT_FALSE(source.next());
    // Once next() has failed there is no current row, so even a known field gives an empty text
    // and not the last row's value.
    EXPECT_EQ(source.fieldText(QStringLiteral("EMP_NO")), QString());

    ds.close();
    EXPECT_FALSE(source.first());
}

TEST(PrintForm, WithoutRowsTheFirstPageHasTheTitleBand)
{
    TfrmQBP141 form;
    TableSource none = employees(0);
    form.qrpReport.setSource(&none);
    // prepare() lays out the pages without writing a file and returns their number. Without rows
    // that is still one page, and since no title was set, it shows the base's own text.
    ASSERT_EQ(form.qrpReport.prepare(), 1);
    const Report::Page &page = form.qrpReport.pages().at(0);
    EXPECT_EQ(page.text(QStringLiteral("qrlTitle")), QStringLiteral("제목"));
    EXPECT_EQ(page.text(QStringLiteral("qrlPageCurrent")), QStringLiteral("1"));
    EXPECT_EQ(page.text(QStringLiteral("qrlProgramID")), QStringLiteral("QBP141"));
}

TEST(PrintForm, LandscapeBaseTurnsThePageAndCentresTheTitle)
{
    TfrmZZP020 landscape(QStringLiteral("frmQEP080"));
    // Built without a name, the base uses its own, so its program id below is "ZZP010".
    TfrmZZP010 portrait;
    EXPECT_EQ(landscape.qrpReport.orientation(), QPageLayout::Landscape);
    // Checks the paper size as well as the orientation: the measures used for the layout have to
    // be turned too.
    EXPECT_GT(landscape.qrpReport.paperSize().width(), landscape.qrpReport.paperSize().height());
    EXPECT_EQ(portrait.qrpReport.orientation(), QPageLayout::Portrait);
    // The middle of the box must lie at half the content width in either orientation. The
    // comparison allows for rounding in the last digits, as the two values are calculated in
    // different ways.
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
    // The unusual size of 67 by 47 lets the check below recognise this very image.
    QImage logo(67, 47, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    ASSERT_TRUE(logo.save(dir.filePath(QStringLiteral("logo.png"))));
    QSettings ini(dir.filePath(QStringLiteral("insa.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Company/Name"), QStringLiteral("다른회사"));
    // A bare file name: it is resolved against the directory passed to fromSettings(), which is
    // where the image was saved.
    ini.setValue(QStringLiteral("Company/Logo"), QStringLiteral("logo.png"));
    ini.setValue(QStringLiteral("Company/StampUrl"), QStringLiteral("https://www.example.com/seal.png"));
    ini.setValue(QStringLiteral("Company/ContactPhone"), QStringLiteral("02-123-4567"));
    ini.sync();

    // Missing keys fall back one by one, so setting some of them does not blank the others.
    const CompanyIdentity company = CompanyIdentity::fromSettings(ini, dir.path());
    EXPECT_EQ(company.name, QStringLiteral("다른회사"));
    EXPECT_EQ(company.englishName, QStringLiteral("TAVO RESORT")); // not set: the default
    EXPECT_EQ(company.logo.size(), QSize(67, 47));
    EXPECT_EQ(company.stampUrl, QStringLiteral("https://www.example.com/seal.png"));
    EXPECT_EQ(company.contactPhone, QStringLiteral("02-123-4567"));
    EXPECT_EQ(company.mailSignature, QStringLiteral("(주)하린서하산리조트")); // not set: the default

    TfrmZZP010 form;
    // The form is already built here, so setCompany() has to renew the label and the picture that
    // the constructor made.
    form.setCompany(company);
    EXPECT_EQ(form.qrlCompany->text(), QStringLiteral("다른회사"));
    EXPECT_FALSE(form.qriLogo->picture().isNull());
}

TEST(PrintForm, IsFreedWhenItCloses)
{
    // The form has no parent that would delete it, so closing it must do so. The QPointer turns
    // null when the object is destroyed.
    QPointer<TfrmZZP010> form = new TfrmZZP010(QStringLiteral("frmQBP141"));
    form->close();
    // Qt carries out a deferred delete when control returns to an event loop. The test runs none,
    // so the pending events are sent by hand; nullptr means for all receivers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(form.isNull());
}

} // namespace
