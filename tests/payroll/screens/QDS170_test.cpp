/*
 * Tests the pay statement screen TfrmQDS170 and the report it creates, from the search conditions
 * to the placed items on the printed page. The fixture stores one month with pay rows, item lines,
 * worked days and leave figures, and the tests change single facts before searching. A search
 * fills cdsDef, and statements() then builds the report from that result and returns its pages, so
 * a search has to come first. One screen serves all searches of a test, so conditions set on it
 * carry over to the next search.
 */
#include "PayListFixture.h"

#include "payroll/statements/QDP170.h"
#include "payroll/statements/QDS170.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"

#include <QFile>
#include <QMessageBox>
#include <cmath>

using namespace insa;

namespace {

// April 2024 (2024-03-16 .. 2024-04-15): 10190001 asks for a statement; 10190002 does not; the
// row of 10190003 is a leaver's settlement.
class QDS170Test : public test::PayListTest
{
protected:
    void SetUp() override
    {
        PayListTest::SetUp();
        // Clears the remarks of the runs already stored, so the text set for 202404 below is the
        // one the statement has to find.
        exec("UPDATE QD100MS SET PAY_CONT = NULL");
        // The totals agree with the lines below: 1000000 + 50000 = 1050000 in allowances and 30000
        // + 3000 = 33000 in deductions, which leaves 1,017,000 net.
        payRow("202404", "01", "10190001", "2024-04-25", 1050000, 33000);
        payRow("202404", "01", "10190002", "2024-04-25", 900000, 0);
        payRow("202404", "01", "10190003", "2024-04-10", 500000, 0, "Y");
        exec("UPDATE QD100MS SET PAY_CONT = '4월 급여입니다.' WHERE PAY_YM = '202404'");
        // A zero line and a missing item leave no gap; a remark that is no number counts 0 hours.
        lines("QD111DT", "202404", "01", "10190001", "A001:1000000 B033:0:12.5 B022:50000:abc");
        lines("QD112DT", "202404", "01", "10190001", "A011:30000 A012:3000");
        // Days worked: two inside the period, a half day, a kind not counted, two outside.
        for (const char *d :
            { "2024-03-15:01", "2024-03-16:01", "2024-03-17:22", "2024-03-20:05", "2024-04-15:02", "2024-04-16:01" }) {
            // Each entry is "date:kind". The expected count is 1 + 1 + 0.5 = 2.5, so both end days
            // of the period, 2024-03-16 and 2024-04-15, must count; dropping either would give
            // 1.5.
            const QStringList f = QString::fromLatin1(d).split(u':');
            exec(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND) VALUES ('%1', '10190001', '%2')")
                     .arg(f[0], f[1]));
        }
        // The figures are spread over three months on purpose: the statement takes the previous
        // balance 14.5 from March, the 15 days from April and the .5 from May. A lookup in the
        // wrong month finds NULL or another number.
        exec("INSERT INTO QB100MS (WORK_MONT, EMP_NO, YEAR_HOLI, N_YEAR_HOLI, R_MONT_HOLI, R_YEAR_HOLI, MONT_HOLI,"
             " P_MONT_HOLI, N_MONT_HOLI) VALUES ('202404', '10190001', 15, 3, 0, 12, NULL, NULL, NULL),"
             " ('202403', '10190001', NULL, NULL, 1, 14.5, NULL, NULL, NULL),"
             " ('202405', '10190001', NULL, NULL, NULL, NULL, 2, 1, 0.5)");
    }

    TfrmQDS170 *searched(const char *month, const char *code)
    {
        // The screen is opened by the first search and reused, which lets a test set the employee
        // kind or number between two searches.
        auto *f = m_screen ? m_screen : (m_screen = open<TfrmQDS170>());
        searchRun(f, month, code, QLatin1String(code) == QLatin1String("01") ? "급여" : "");
        return f;
    }
    // Reads the row the data set stands on, so callers first make sure that a row was listed.
    QString value(TfrmQDS170 *f, const char *field) { return f->cdsDef->fieldByName(QLatin1String(field)).asString(); }
    // The statement texts of the listed rows, page by page.
    QList<print::Report::Page> statements(TfrmQDS170 *f)
    {
        // The report stays in a member because StatementLayout still asks it for the page size and
        // exports it after this returns. The next call replaces and destroys it. The pages are
        // read only after prepare().
        m_print.reset(f->CreateStatements());
        m_print->qrpDef.prepare();
        return m_print->qrpDef.pages();
    }

    TfrmQDS170 *m_screen = nullptr;
    std::unique_ptr<TfrmQDP170> m_print;
};

TEST_F(QDS170Test, RegularPayStatement)
{
    TfrmQDS170 *f = searched("202404", "01");
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // The rest of the test reads the first row and page, so a wrong count stops it here.
    ASSERT_EQ(f->cdsDef->recordCount(), 1);
    EXPECT_EQ(value(f, "EMP_NO"), "10190001");
    EXPECT_EQ(value(f, "ANN_AFF_DEPT_NAME"), "객실1팀"); // as of the period's last day
    EXPECT_EQ(f->StatementRemark, "4월 급여입니다.");
    EXPECT_EQ(f->rgrDef->cellText(0, 8), "1,050,000");

    const auto pages = statements(f);
    ASSERT_EQ(pages.size(), 1);
    const print::Report::Page &p = pages.first();
    // Item names of the page with their printed text. B033 has a zero amount and therefore takes
    // no item slot, yet the 12.5 in its remark is still printed as hours.
    const struct
    {
        const char *label, *text;
    } expected[] = {
        { "qrlTitle", "2024-04 급여 명세서" },
        { "qrlCompany", "하린리조트" },
        { "qrlPAY_DATE", "2024-04-25" },
        { "qrrPAY_CONT", "4월 급여입니다." },
        { "qrlEMP_NO", "10190001" },
        { "qrlEMP_K_NAME", "홍길동" },
        { "qrlPAY_ALLW_TOT_AMT", "1,050,000" },
        { "qrlPAY_REAL_AMT", "1,017,000" },
        { "qrlPAY_HMND_MATE_CNT", "1" },
        { "qrlPAY_HMND_FAM_CNT", "2" },
        { "qrlPAY_HMND_OLD_CNT", "" }, // zero counts print nothing
        { "qrlWORK_01_CNT", "2.5" },
        { "qrlWORK_B033_HOUR", "12.5" },
        { "qrlWORK_B022_HOUR", "" }, // "abc" is no number
        { "qrlPREV_R_YEAR_HOLI", "14.5" },
        { "qrlYEAR_HOLI", "15" },
        { "qrlMONT_HOLI", "1" },
        { "qrlN_MONT_HOLI", ".5" },
        { "qrlR_MONT_HOLI", "" },
        { "qrlALLW_01_NAME", "기본급" },
        { "qrlALLW_01_AMT", "1,000,000" },
        { "qrlALLW_02_NAME", "야간수당" }, // the zero B033 line leaves no gap
        { "qrlALLW_02_AMT", "50,000" },
        { "qrlALLW_03_NAME", "" },
        { "qrlDEDU_01_NAME", "소득세" },
        { "qrlDEDU_02_AMT", "3,000" },
    };
    for (const auto &e : expected)
        EXPECT_EQ(p.text(QLatin1String(e.label)), QString::fromUtf8(e.text)) << e.label;
}

// Only regular pay counts days and hours and is judged on the period's end; '01' and '04' show
// the leave figures.
TEST_F(QDS170Test, OtherRunsByTheirOwnPayDate)
{
    // Moved to 3200 in October 2024.
    exec("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE) VALUES ('10190001', '2024100101', '2024-10-01',"
         " '02')");
    // The department is in this history row, tied to the announcement above by the same
    // ANN_SEQ_NO. From 2024-10-01 the employee belongs to 3200, shown as "객실2팀".
    exec("INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_KIND_CODE, ANN_POS_CODE, ANN_CLS_CODE,"
         " ANN_AFF_DEPT_CODE) VALUES ('10190001', '2024100101', '2024-10-01', '02', '02', '05', '11', '3200')");
    for (const char *code : { "02", "04" }) {
        // The pay date lies after the move although the pay month lies before it. A search that
        // used the April period end for these runs would show "객실1팀".
        payRow("202404", code, "10190001", "2025-01-10", 300000, 0);
        // The remark of 7 hours is there to be ignored: both runs must report 0 hours for B033.
        lines("QD111DT", "202404", code, "10190001", "A001:300000 B033:1000:7");
    }
    // The run '01' comes from SetUp. The run '04' shows that leave figures do not depend on
    // counted work: it has 15 days of leave with no days or hours worked.
    const struct
    {
        const char *code, *work, *hours, *yearLeave;
    } cases[] = { { "01", "2.5", "12.5", "15" }, { "02", "0", "0", "0" }, { "04", "0", "0", "15" } };
    for (const auto &c : cases) {
        TfrmQDS170 *f = searched("202404", c.code);
        ASSERT_EQ(f->cdsDef->recordCount(), 1) << c.code;
        // Compared as numbers, so the way a zero or a decimal is written does not matter. A blank
        // text also converts to 0.
        EXPECT_EQ(value(f, "WORK_01_CNT").toDouble(), QString::fromLatin1(c.work).toDouble()) << c.code;
        EXPECT_EQ(value(f, "WORK_B033_HOUR").toDouble(), QString::fromLatin1(c.hours).toDouble()) << c.code;
        EXPECT_EQ(value(f, "YEAR_HOLI").toDouble(), QString::fromLatin1(c.yearLeave).toDouble()) << c.code;
        // The department of the pay date.
        EXPECT_EQ(value(f, "ANN_AFF_DEPT_NAME"),
            QString::fromUtf8(QLatin1String(c.code) == QLatin1String("01") ? "객실1팀" : "객실2팀"))
            << c.code;
    }
}

TEST_F(QDS170Test, ConditionsKindAndEmployee)
{
    TfrmQDS170 *f = searched("2024-13", "01");
    expectMessage("급상여년월을 제대로 입력하세요.", "조건오류");
    EXPECT_EQ(f->Mode, 0);
    searched("202404", "1");
    expectMessage("급상여구분을 제대로 입력하세요.", "조건오류");

    f->grpSearchEMP_KIND_CODE->setItemIndex(1); // 임원: nobody
    searched("202404", "01");
    EXPECT_EQ(f->RecordCount, 0);
    f->grpSearchEMP_KIND_CODE->setItemIndex(2); // 정규직 ('02')
    searched("202404", "01");
    EXPECT_EQ(f->RecordCount, 1);
    // A typed employee number drops the kind.
    f->grpSearchEMP_KIND_CODE->setItemIndex(1);
    // The kind chosen above lists nobody, so the one row found proves that the number replaced it,
    // and the screen has to show the reset as index 0.
    f->edtSearchEMP_NO->setText(QStringLiteral("10190001"));
    searched("202404", "01");
    EXPECT_EQ(f->grpSearchEMP_KIND_CODE->itemIndex(), 0);
    EXPECT_EQ(f->RecordCount, 1);
    // The kind is already back at 0 here, so an empty list can only be due to the number. Taken as
    // a pattern, the text would match 10190001.
    f->edtSearchEMP_NO->setText(QStringLiteral("1019000%"));
    searched("202404", "01");
    EXPECT_EQ(f->RecordCount, 0); // typed text is a value, "%" no wildcard
}

TEST_F(QDS170Test, PrintAsksPreviewNever)
{
    TfrmQDS170 *f = searched("202404", "01");
    const QString pdf = QDir::current().filePath(QStringLiteral("QDS170_print.pdf"));
    // A file left by an earlier run would break the check that answering "No" prints nothing.
    QFile::remove(pdf);
    // Printing goes to this file, so its existence shows whether a print took place.
    dialogs.setDefaultPrinterFile(pdf);
    dialogs.clear();
    // The answer has to be set before the click, because the question is asked and answered while
    // the click is handled.
    dialogs.answer(QMessageBox::No);
    driver->click(QStringLiteral("bbtPrint"));
    expectMessage("출력 하시겠습니까?", "출력");
    EXPECT_FALSE(QFile::exists(pdf));
    dialogs.answer(QMessageBox::Yes);
    driver->click(QStringLiteral("bbtPrint"));
    EXPECT_TRUE(QFile::exists(pdf));
    // Drops the print questions, so the checks below see only what the preview opens.
    dialogs.clear();
    driver->click(QStringLiteral("bbtPreview"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.dialogs(), QStringList { "QPrintPreviewDialog" });
    // The search result stays open after printing and preview; a refused search leaves the mode at
    // 0.
    EXPECT_EQ(f->Mode, 1);
    screenshot(f, QStringLiteral("QDS170"));
}

// A 19th non-zero allowance: slot 18 shows "기타" with the sum of the 18th and the 19th.
TEST_F(QDS170Test, NineteenAllowancesEndInOthers)
{
    QString items;
    // Codes Z01 to Z19 get sort orders 101 to 119 and amounts of 1000 to 19000, so slot n should
    // hold item n and a misplaced item shows in its amount.
    for (int i = 1; i <= 19; ++i) {
        exec(QStringLiteral("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME, ALLW_SORT_ORD) VALUES ('Z%1', '수당%1', %2)")
                 .arg(i, 2, 10, QLatin1Char('0'))
                 .arg(100 + i));
        items += QStringLiteral(" Z%1:%2").arg(i, 2, 10, QLatin1Char('0')).arg(i * 1000);
    }
    // The lines from SetUp would take slots too and push the nineteen new items out of place.
    exec("DELETE FROM QD111DT");
    lines("QD111DT", "202404", "01", "10190001", items.toUtf8().constData());
    const auto pages = statements(searched("202404", "01"));
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages.first().text(QStringLiteral("qrlALLW_17_NAME")), "수당17");
    EXPECT_EQ(pages.first().text(QStringLiteral("qrlALLW_17_AMT")), "17,000");
    EXPECT_EQ(pages.first().text(QStringLiteral("qrlALLW_18_NAME")), "기타");
    // 18,000 + 19,000: the last slot must not lose the 18th item when it turns into the collective
    // one.
    EXPECT_EQ(pages.first().text(QStringLiteral("qrlALLW_18_AMT")), "37,000");
}

// Two statements on A4, one a page, laid out as a statement: every figure under its caption, the
// allowance and deduction of one line side by side, the totals under the items and inside the
// paper.
TEST_F(QDS170Test, StatementLayout)
{
    // The second employee now asks for a statement as well, which gives the second page.
    exec("UPDATE QD040MS SET PAY_SPEC_PRT_YN = 'Y' WHERE EMP_NO = '10190002'");
    const auto pages = statements(searched("202404", "01"));
    ASSERT_EQ(pages.size(), 2);
    EXPECT_EQ(
        m_print->qrpDef.pageSize().size(QPageSize::Millimeter), QPageSize(QPageSize::A4).size(QPageSize::Millimeter));
    // Finds the box of an item by name. An unknown name gives an empty rectangle at 0,0, so a
    // check that needs one edge strictly beyond another fails when both items are missing.
    auto place = [](const print::Report::Page &page, const QString &name) {
        for (const print::Report::PlacedItem &placed : page.items)
            if (placed.item->name() == name)
                return placed.rect;
        return QRectF();
    };
    // The caption printed over a field's box.
    auto captionOver = [&](const print::Report::Page &page, const QString &name) {
        // A caption belongs to the box if their centres are less than 0.5 apart across the page
        // and it ends at most 0.01 below the top of the box and less than 0.5 above it. Without
        // such a caption the text is empty and the comparison fails.
        const QRectF box = place(page, name);
        for (const print::Report::PlacedItem &placed : page.items)
            if (placed.item->name().startsWith(QStringLiteral("qrlCaption"))
                && std::abs(placed.rect.center().x() - box.center().x()) < 0.5
                && placed.rect.bottom() <= box.top() + 0.01 && box.top() - placed.rect.bottom() < 0.5)
                return placed.text;
        return QString();
    };
    // For the item columns only slot 01 is listed, since the caption has to sit directly on the
    // box.
    const struct
    {
        const char *field, *caption;
    } captions[] = { { "qrlANN_AFF_DEPT_NAME", "부서" }, { "qrlEMP_NO", "사원번호" }, { "qrlEMP_K_NAME", "성명" },
        { "qrlPAY_DATE", "지급일" }, { "qrlPAY_HMND_FAM_CNT", "부양가족" }, { "qrlWORK_B033_HOUR", "연장근로" },
        { "qrlYEAR_HOLI", "연차" }, { "qrlR_MONT_HOLI", "월차" }, { "qrlALLW_01_NAME", "지급항목" },
        { "qrlALLW_01_AMT", "지급액" }, { "qrlDEDU_01_NAME", "공제항목" }, { "qrlDEDU_01_AMT", "공제액" } };
    const QSizeF paper = m_print->qrpDef.pageSize().size(QPageSize::Millimeter);
    for (const print::Report::Page &page : pages) {
        EXPECT_EQ(page.text(QStringLiteral("qrlCompany")), "하린리조트");
        for (const auto &c : captions)
            EXPECT_EQ(captionOver(page, QLatin1String(c.field)), QString::fromUtf8(c.caption)) << c.field;
        // Slot names carry two digits, 01 upwards. Both sides of a line must share the same top,
        // and the allowance amount must end before the deduction name begins.
        for (int n = 1; n <= TfrmQDP170::kSlots; ++n) {
            const QString no = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
            const QRectF allowance = place(page, QStringLiteral("qrlALLW_%1_AMT").arg(no));
            const QRectF deduction = place(page, QStringLiteral("qrlDEDU_%1_NAME").arg(no));
            EXPECT_NEAR(allowance.top(), deduction.top(), 0.01) << n;
            EXPECT_LT(allowance.right(), deduction.left()) << n;
        }
        const QRectF last = place(page, QStringLiteral("qrlALLW_18_AMT"));
        const QRectF total = place(page, QStringLiteral("qrlPAY_ALLW_TOT_AMT"));
        // The total may touch the last slot, hence the small tolerance, but must not overlap it.
        EXPECT_GT(total.top(), last.bottom() - 0.01);
        EXPECT_NEAR(total.left(), last.left(), 0.01);
        EXPECT_NEAR(place(page, QStringLiteral("qrlPAY_DEDU_TOT_AMT")).top(), total.top(), 0.01);
        const QRectF remark = place(page, QStringLiteral("qrrPAY_CONT"));
        EXPECT_GT(remark.top(), place(page, QStringLiteral("qrlPAY_REAL_AMT")).bottom());
        // Keeps the last 10 mm of the paper free below the remark.
        EXPECT_LT(remark.bottom(), paper.height() - 10);
    }
    // In name order: 김퇴사 (no lines) before 홍길동.
    EXPECT_EQ(pages.at(0).text(QStringLiteral("qrlEMP_NO")), "10190002");
    EXPECT_EQ(pages.at(0).text(QStringLiteral("qrlALLW_01_NAME")), "");
    EXPECT_EQ(pages.at(1).text(QStringLiteral("qrlALLW_01_NAME")), "기본급");
    const QString dir = QDir::current().filePath(QStringLiteral("QDP170"));
    // The folder has to exist before the PDF and the images are written into it.
    QDir().mkpath(dir);
    EXPECT_TRUE(m_print->qrpDef.exportPdf(dir + QStringLiteral("/QDP170.pdf")));
    // Pages are counted from 0 in the report and from 1 in the file names.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(m_print->qrpDef.renderPage(i).save(dir + QStringLiteral("/QDP170_page%1.png").arg(i + 1)));
}

} // namespace
