/*
 * Lays out the same three ledger rows with the three forms of QDP150 and checks on which page each
 * text lands. The forms differ in their grouping: by department, by change of position, or not at
 * all. In each test a form gets the rows as its source and prepare() lays out the pages, which has
 * to happen before their texts are read. No database is needed, as the rows come from a table in
 * memory. PDF files and pictures of the first page are also written.
 */
#include "payroll/ledgers/QDP150.h"
#include "platform/print/RecordSource.h"

#include <QDir>
#include <gtest/gtest.h>

#include <memory>

using namespace insa;

namespace {

// Ledger rows of three employees: (department, position, number, B001, days worked).
std::unique_ptr<print::TableSource> ledgerRows(const QList<QStringList> &rows)
{
    // Values belong to fields by position, so these names and the columns of kRows have to keep
    // the same order and number.
    const QStringList fields = { "ANN_AFF_DEPT_NAME", "R_NAME", "ANN_POS_NAME", "EMP_NO", "EMP_K_NAME", "ALLW_B001_AMT",
        "WORK_01_CNT", "ALLW_A001_AMT", "PAY_REAL_AMT" };
    return std::make_unique<print::TableSource>(fields, rows);
}

// The department changes once, after the first row; the position goes 과장, 대리, 과장 and so comes
// back. That makes two groups by department but three by position.
const QList<QStringList> kRows = {
    { "객실팀", "객실팀", "과장", "10000011", "김일", "0", "1.5", "2000000", "1900000" },
    { "식음팀", "식음팀", "대리", "10000012", "이이", "0", "20", "1000000", "1040000" },
    { "식음팀", "식음팀", "과장", "10000013", "박삼", "0", "21", "1500000", "1480000" },
};

// The page on which an item of this name prints with this text; -1 when none.
int pageOf(const print::Report &report, const QString &item, const QString &text)
{
    // Pages count from 0, and the first page that matches is returned.
    for (int p = 0; p < report.pageCount(); ++p)
        for (const auto &placed : report.pages().at(p).items)
            if (placed.item->name() == item && placed.text == text)
                return p;
    return -1;
}

QString pictureDir()
{
    // The folder lies under the current directory and stays after the run, so the output can be
    // looked at.
    const QString dir = QDir::current().filePath(QStringLiteral("QDP150"));
    QDir().mkpath(dir);
    return dir;
}

// By department: a one-employee department prints its block and a footer of 1, the next
// department starts a page, the summary has a page of its own; zero prints "0" in the detail and
// empty in the sums; a half day keeps its fraction.
TEST(QDP150, GroupsByDepartment)
{
    // The form gets a plain pointer, and the rows stay owned here. Declared before the form, they
    // are destroyed after it and outlive the report that reads them.
    auto rows = ledgerRows(kRows);
    TfrmQDP150_01 form;
    form.qrpReport.setSource(rows.get());
    form.qrlTitle->setText(QStringLiteral("2026-04 급여 대장"));
    // Two departments with a page each and one page for the summary. ASSERT, because the checks
    // below read pages 0 to 2.
    ASSERT_EQ(form.qrpReport.prepare(), 3);
    const auto &pages = form.qrpReport.pages();
    EXPECT_EQ(pages.at(0).text(QStringLiteral("qrlEMP_NO")), QStringLiteral("10000011"));
    EXPECT_EQ(pages.at(0).text(QStringLiteral("qrlConditionValue")), QStringLiteral("객실팀"));
    EXPECT_EQ(pages.at(0).text(QStringLiteral("qrlGroupCountCaption")), QStringLiteral("합계 인원"));
    EXPECT_EQ(pages.at(0).text(QStringLiteral("qrlGroupCount")), QStringLiteral("1"));
    EXPECT_EQ(pages.at(0).text(QStringLiteral("qrlGroupCountUnit")), QStringLiteral("명"));
    EXPECT_EQ(pages.at(0).text(QStringLiteral("qrlGroupALLW_A001_AMT")), QStringLiteral("2,000,000"));
    EXPECT_EQ(pages.at(0).text(QStringLiteral("qrlALLW_B001_AMT")), QStringLiteral("0"));
    EXPECT_EQ(pages.at(0).text(QStringLiteral("qrlGroupALLW_B001_AMT")), QString());
    EXPECT_EQ(pages.at(0).text(QStringLiteral("qrlWORK_01_CNT")), QStringLiteral("1.5"));
    EXPECT_EQ(pageOf(form.qrpReport, QStringLiteral("qrlEMP_NO"), QStringLiteral("10000012")), 1);
    EXPECT_EQ(pages.at(1).text(QStringLiteral("qrlConditionValue")), QStringLiteral("식음팀"));
    EXPECT_EQ(pages.at(1).text(QStringLiteral("qrlGroupCount")), QStringLiteral("2"));
    // 20 and 21 days; a whole sum prints without decimals.
    EXPECT_EQ(pages.at(1).text(QStringLiteral("qrlGroupWORK_01_CNT")), QStringLiteral("41"));
    EXPECT_EQ(pages.at(2).text(QStringLiteral("qrlTotCount")), QStringLiteral("3"));
    // 1,900,000 + 1,040,000 + 1,480,000.
    EXPECT_EQ(pages.at(2).text(QStringLiteral("qrlTotPAY_REAL_AMT")), QStringLiteral("4,420,000"));
    EXPECT_EQ(pages.at(2).text(QStringLiteral("qrlTotALLW_B001_AMT")), QString());
    // 1.5 + 20 + 21, so the half day is carried into the total.
    EXPECT_EQ(pages.at(2).text(QStringLiteral("qrlTotWORK_01_CNT")), QStringLiteral("42.5"));
    // Ledger paper, landscape shape.
    EXPECT_NEAR(form.qrpReport.paperSize().width(), 431.8, 0.1);
    // In millimetres, 431.8 by 279.4 is 17 by 11 inches.
    EXPECT_NEAR(form.qrpReport.paperSize().height(), 279.4, 0.1);
    const QString dir = pictureDir();
    EXPECT_TRUE(form.qrpReport.exportPdf(dir + QStringLiteral("/QDP150_01.pdf")));
    EXPECT_TRUE(form.qrpReport.renderPage(0, 60).save(dir + QStringLiteral("/QDP150_01_page1.png")));
    // Changes the paper after the first files have been written, so both sizes are on disk to
    // compare.
    form.setA3();
    EXPECT_NEAR(form.qrpReport.paperSize().width(), 420, 0.1);
    EXPECT_NEAR(form.qrpReport.contentWidth(), 340, 0.1);
    EXPECT_TRUE(form.qrpReport.exportPdf(dir + QStringLiteral("/QDP150_01_A3.pdf")));
    EXPECT_TRUE(form.qrpReport.renderPage(0, 60).save(dir + QStringLiteral("/QDP150_01_A3_page1.png")));
}

// By position: every change of position starts a group and a page, even when the position comes
// back; zero prints empty in the detail.
TEST(QDP150, GroupsByPositionAtEveryChange)
{
    auto rows = ledgerRows(kRows);
    TfrmQDP150_02 form;
    form.qrpReport.setSource(rows.get());
    // Three groups of one row each. The summary adds no page here: the checks below find it on the
    // page of the last group.
    ASSERT_EQ(form.qrpReport.prepare(), 3);
    const auto &pages = form.qrpReport.pages();
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(pages.at(p).text(QStringLiteral("qrlGroupCount")), QStringLiteral("1")) << p;
    // 과장 again, as on page 0. Grouping by value instead of by change would have joined the first
    // and third rows.
    EXPECT_EQ(pages.at(2).text(QStringLiteral("qrlConditionValue")), QStringLiteral("과장"));
    EXPECT_EQ(pages.at(2).text(QStringLiteral("qrlTotCount")), QStringLiteral("3"));
    // The same zero prints "0" in the detail of the department form, so the two forms must not
    // share one zero format.
    EXPECT_EQ(pages.at(0).text(QStringLiteral("qrlALLW_B001_AMT")), QString());
    EXPECT_EQ(pages.at(0).text(QStringLiteral("qrlR_NAME")), QStringLiteral("객실팀"));
    const QString dir = pictureDir();
    EXPECT_TRUE(form.qrpReport.exportPdf(dir + QStringLiteral("/QDP150_02.pdf")));
    EXPECT_TRUE(form.qrpReport.renderPage(0, 60).save(dir + QStringLiteral("/QDP150_02_page1.png")));
}

// In number order: no groups, the summary follows the rows.
TEST(QDP150, ListsByNumberWithoutGroups)
{
    auto rows = ledgerRows(kRows);
    TfrmQDP150_03 form;
    form.qrpReport.setSource(rows.get());
    // Without groups nothing starts a new page, so the three rows and the summary fit on one.
    ASSERT_EQ(form.qrpReport.prepare(), 1);
    const auto &page = form.qrpReport.pages().at(0);
    EXPECT_EQ(page.text(QStringLiteral("qrlDataKind")), QStringLiteral("[사번순]"));
    EXPECT_EQ(page.text(QStringLiteral("qrlTotCount")), QStringLiteral("3"));
    // 2,000,000 + 1,000,000 + 1,500,000.
    EXPECT_EQ(page.text(QStringLiteral("qrlTotALLW_A001_AMT")), QStringLiteral("4,500,000"));
    // An empty text here means that no group footer was printed.
    EXPECT_EQ(page.text(QStringLiteral("qrlGroupCount")), QString());
    const QString dir = pictureDir();
    EXPECT_TRUE(form.qrpReport.exportPdf(dir + QStringLiteral("/QDP150_03.pdf")));
    EXPECT_TRUE(form.qrpReport.renderPage(0, 60).save(dir + QStringLiteral("/QDP150_03_page1.png")));
}

} // namespace
