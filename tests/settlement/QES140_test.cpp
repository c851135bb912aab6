/*
 * Seeds one year of settlement data for three earners and checks what the query screen TfrmQES140,
 * its printed forms and the report definitions make of it. Some tests query the database directly
 * with ledger(), while others open the screen through searched() or open(), press its shortcut
 * keys and read the grid, the forms or the dialogs. The expected figures are all worked out from
 * the rows inserted in SetUp(), so changing a seeded amount changes results in several tests.
 * Forms and reports have to be prepared before their pages are read.
 */
#include "database/procs/settlement/YearEndRows.h"
#include "database/procs/settlement/YearEndStatements.h"
#include "framework/lib/Programs.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/TextFit.h"
#include "settlement/QEP141.h"
#include "settlement/QEP143.h"
#include "settlement/QES140.h"
#include "settlement/ReportViewers.h"
#include "settlement/reports/SettlementReports.h"
#include "tests/platform/print/PdfText.h"
#include "tests/settlement/ReportSession.h"
#include "tests/settlement/YearEndScreenFixture.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>

using namespace insa;
namespace ps = insa::procs::settlement;

namespace {

// The year 2025 of three earners: 10300001 calculated with January and March and a previous
// employer, employer 3 and card sums; 10300002 calculated without any month; 10300003 a mid-year
// row not calculated.
class QES140Test : public test::YearEndScreenTest
{
protected:
    // The base fixture is set up first because employee() and exec() work on what it provides. The
    // amounts are picked so that a wrongly included or omitted part shows in the sum, as the
    // comments on the single inserts explain.
    void SetUp() override
    {
        YearEndScreenTest::SetUp();
        employee("10300001", "가나다", "2010-01-01");
        employee("10300002", "나다라", "2012-01-01");
        employee("10300003", "다라마", "2015-01-01", "2025-06-30");
        // The family counts 2, 1 and 1 are counted in three ways: the ledger adds earner and
        // spouse but no siblings (1 + 1 + 2 + 1 = 5), the receipt takes all three counts (4), and
        // the combined sheet leaves the siblings out (3). The credits 100, 1000 and 10 differ in
        // their digits, so the receipt's 110 shows that 1000 was left out.
        exec("INSERT INTO QE020MS (YCAL_YEAR, EMP_NO, YCAL_TYPE, YCAL_CALC_YN, YCAL_CLOSE_YN, YCAL_MNG_NO,"
             " YCAL_BGN_DATE, YCAL_END_DATE, YCAL_WKIN_0_SAL_AMT, YCAL_INCM_TOT_AMT, YCAL_HM1D_MATE_YN,"
             " YCAL_HM1D_FAM_20_CNT, YCAL_HM1D_FAM_60_CNT, YCAL_HM1D_FAM_YO_CNT, YCAL_NTXD_4_1_AMT, YCAL_NTXD_4_2_AMT,"
             " YCAL_NTXD_4_16_AMT) VALUES ('2025', '10300001', '1', 'Y', 'Y', '20250001', '2025-01-01', '2025-12-31',"
             " 30000000, 35000000, 'Y', 2, 1, 1, 100, 1000, 10)");
        // No amounts are given here, so those columns stay at their defaults. Together with the
        // missing month rows this earner shows that calculated employees still get a full page of
        // zeros.
        exec("INSERT INTO QE020MS (YCAL_YEAR, EMP_NO, YCAL_TYPE, YCAL_CALC_YN, YCAL_MNG_NO, YCAL_BGN_DATE,"
             " YCAL_END_DATE) VALUES ('2025', '10300002', '1', 'Y', '20250002', '2025-01-01', '2025-12-31')");
        // This row differs from the others in both type ('2') and calculation flag ('N'), so a
        // filter on either one separates it.
        exec("INSERT INTO QE020MS (YCAL_YEAR, EMP_NO, YCAL_TYPE, YCAL_CALC_YN, YCAL_BGN_DATE, YCAL_END_DATE)"
             " VALUES ('2025', '10300003', '2', 'N', '2025-01-01', '2025-06-30')");
        // February is left out between the two months so that the pivot has a gap to fill. The
        // year's sums are salary 2000000 + 3000000 = 5000000, total with bonus 5500000 and income
        // tax 300000.
        month("10300001", "202501", 2000000, 500000, 100000);
        month("10300001", "202503", 3000000, 0, 200000);
        exec("INSERT INTO QE022DT (EMP_NO, YCAL_YEAR, YCAL_SEQ_NO, YCAL_COMP_NAME, YCAL_SAL_TOT_AMT, YCAL_BON1_TOT_AMT)"
             " VALUES ('10300001', '2025', 1, '앞회사', 5000000, 0)");
        // Number 3 follows number 1 directly, so the receipt has to place employers by their
        // sequence number and not by their position. Its total is 700000 + 300000 = 1000000.
        exec("INSERT INTO QE022DT (EMP_NO, YCAL_YEAR, YCAL_SEQ_NO, YCAL_COMP_NAME, YCAL_SAL_TOT_AMT, YCAL_BON1_TOT_AMT)"
             " VALUES ('10300001', '2025', 3, '셋째회사', 700000, 300000)");
        exec("INSERT INTO QE023DT (YCAL_YEAR, EMP_NO, YCAL_SEQ_NO, YCAL_CARD_AMT, YCAL_CARD2_AMT, YCAL_CASH_AMT)"
             " VALUES ('2025', '10300001', 1, 100, 20, 5)");
        // The NULL has to count as zero, or it would turn this person's sum into NULL. Card
        // amounts over both rows are 100 + 20 + 1000 = 1120 and cash is 5 + 50 = 55; per person
        // the sums are 125 and 1050.
        exec("INSERT INTO QE023DT (YCAL_YEAR, EMP_NO, YCAL_SEQ_NO, YCAL_CARD_AMT, YCAL_CARD2_AMT, YCAL_CASH_AMT)"
             " VALUES ('2025', '10300001', 2, 1000, NULL, 50)");
    }
    // Inserts one pay month. The placeholder %5 stands twice in the text, so incomeTax goes into
    // both YCAL_TAX_INCM_AMT and YCAL_TAX_AMT; tests on either column therefore expect the same
    // figure. Each arg() call fills the lowest placeholder still open, which is why the calls must
    // keep this order.
    void month(const char *empNo, const char *ym, qint64 sal, qint64 bon1, qint64 incomeTax)
    {
        exec(QStringLiteral("INSERT INTO QE021DT (EMP_NO, YCAL_YEAR, YCAL_PAY_YM, YCAL_SAL_AMT, YCAL_BON1_AMT,"
                            " YCAL_TAX_INCM_AMT, YCAL_TAX_AMT) VALUES ('%1', '2025', '%2', %3, %4, %5, %5)")
                 .arg(QLatin1String(empNo), QLatin1String(ym))
                 .arg(sal)
                 .arg(bon1)
                 .arg(incomeTax));
    }
    // The ledger rows of the conditions, as the year-end query reads them.
    std::unique_ptr<data::DataSet> ledger(const ps::YearEndConditions &c)
    {
        // The order by employee number is appended here, and the tests rely on it when they take
        // rows and pages by position.
        db::Query q(db(),
            ps::BuildLedgerSql(QStringLiteral("       N.EMP_NO, N.EMP_K_NAME,\n")) + ps::yearEndWhere(c)
                + QStringLiteral(" order by N.EMP_NO"));
        // The condition text and its values are built apart, so both calls must get the same
        // conditions, and binding has to come before exec().
        ps::bindYearEndWhere(q, c);
        q.exec();
        auto rows = std::make_unique<data::DataSet>();
        // The query ends with this function while the data set goes on to the caller, so
        // everything a test reads afterwards comes from the data set alone.
        rows->open(q);
        return rows;
    }
    // Opens the screen, fills in the conditions and runs the search with F3. The radio button is
    // passed as a pointer to member because the form, and with it the button, does not exist until
    // open() has run. An empty number searches all employees, and the default keeps to calculated
    // rows, which gives two of the three earners.
    TfrmQES140 *searched(
        const QString &empNo = {}, QRadioButton *(TfrmQES140::*calc) = &TfrmQES140::rbtSearchYCAL_CALC_YN_Y)
    {
        auto *f = open<TfrmQES140>();
        f->medSearchYCAL_YEAR->setText("2025");
        f->edtSearchEMP_NO->setText(empNo);
        (f->*calc)->setChecked(true);
        driver->press(Qt::Key_F3);
        return f;
    }
    static QString text(const data::DataSet &rows, const char *field)
    {
        return rows.fieldByName(QLatin1String(field)).asString();
    }
    // The viewers opened meanwhile, taken over by the test.
    static QList<TfrmQEP140_4 *> viewers()
    {
        QList<TfrmQEP140_4 *> out;
        // The list covers the whole application, so a viewer that an earlier step left open would
        // be found again. Callers delete what they get.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *v = qobject_cast<TfrmQEP140_4 *>(w))
                out << v;
        return out;
    }
};

TEST_F(QES140Test, TheLedgerPivotsTheTwelveMonthsWithZerosForMissingOnes)
{
    // Empty strings mean no condition, so the row that is not calculated is part of the result too
    // and three rows come back.
    auto rows = ledger({ "2025", "", "", "" });
    ASSERT_EQ(rows->recordCount(), 3);
    EXPECT_EQ(text(*rows, "EMP_NO"), "10300001");
    EXPECT_EQ(text(*rows, "YCAL_HM1D_CNT"), "5"); // earner, spouse, 2 + 1; siblings not counted
    const struct
    {
        const char *field;
        const char *value;
    } first[] = {
        { "YCAL_PAY_YM_1_1", "2025-01" },
        { "YCAL_SAL_AMT_1", "2000000" },
        { "YCAL_TOT_AMT_1", "2500000" },
        { "YCAL_TAX_INCM_AMT_1", "100000" },
        { "YCAL_PAY_YM_1_2", "2025-02" },
        { "YCAL_SAL_AMT_2", "0" },
        { "YCAL_TOT_AMT_2", "0" },
        { "YCAL_FTAX_OTH_NAME_2", "" },
        { "YCAL_TOT_AMT_3", "3000000" },
        { "YCAL_PAY_YM_1_12", "2025-12" },
        { "YCAL_UNIN_AMT_12", "0" },
    };
    for (const auto &e : first)
        EXPECT_EQ(text(*rows, e.field), QLatin1String(e.value)) << e.field;
    // An earner without any month: twelve zero lines of the year.
    rows->next();
    EXPECT_EQ(text(*rows, "EMP_NO"), "10300002");
    for (int m = 1; m <= 12; ++m) {
        // The month is padded to two digits, so m = 3 asks column YCAL_PAY_YM_1_3 for "2025-03".
        // The column suffix itself is not padded.
        EXPECT_EQ(text(*rows, qPrintable(QStringLiteral("YCAL_PAY_YM_1_%1").arg(m))),
            QStringLiteral("2025-%1").arg(m, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(text(*rows, qPrintable(QStringLiteral("YCAL_TOT_AMT_%1").arg(m))), "0");
    }
}

TEST_F(QES140Test, TheConditionsAreBoundAndANumberIsMatchedTrimmedAndWhole)
{
    const struct
    {
        // The fields stand in the order year, employee number, type, calculation flag. Blanks
        // around a number are dropped, but the seven digits "1030000" find nothing although all
        // three numbers begin with them. Type "1" with flag "N" is empty because the only row with
        // "N" has type "2". Values holding quotes are compared as plain text and match no row.
        ps::YearEndConditions conditions;
        const char *numbers;
    } cases[] = {
        { { "2025", "", "", "" }, "10300001 10300002 10300003" },
        { { "2025", " 10300002 ", "", "" }, "10300002" },
        { { "2025", "1030000", "", "" }, "" },
        { { "2025", "", "2", "" }, "10300003" },
        { { "2025", "", "", "Y" }, "10300001 10300002" },
        { { "2025", "", "1", "N" }, "" },
        { { "2025", "'", "", "" }, "" },
        { { "2025", "' or '1'='1", "", "" }, "" },
        { { "2025' or '1'='1", "", "", "" }, "" },
        { { "2024", "", "", "" }, "" },
    };
    for (const auto &c : cases) {
        auto rows = ledger(c.conditions);
        QStringList numbers;
        // The cursor is put back to the first row before the walk, so the list does not depend on
        // where opening left it.
        for (rows->first(); !rows->eof(); rows->next())
            numbers << text(*rows, "EMP_NO");
        EXPECT_EQ(numbers.join(u' '), QLatin1String(c.numbers)) << c.conditions.empNo.toStdString();
    }
}

TEST_F(QES140Test, TheReceiptRowsCarryThePreviousEmployersAndTheCardSums)
{
    // Previous employers become columns numbered by their sequence, and the missing employer 2
    // reads as "0" instead of being empty. The expected 35000000 equals 30000000 plus employer 1's
    // 5000000; with employer 3 it would be 36000000. The test asks for exactly one row although
    // there are two employer rows and two card rows, since a join that multiplied rows would also
    // inflate the sums.
    auto rows = settlement::YearEndReceiptRows(db(), "10300001", "2025");
    ASSERT_EQ(rows->recordCount(), 1);
    const struct
    {
        const char *field;
        const char *value;
    } expected[] = {
        { "YCAL1_COMP_NAME", "앞회사" },
        { "YCAL3_COMP_NAME", "셋째회사" },
        { "YCAL_WKIN_3_TOT_AMT", "1000000" },
        { "YCAL2_SAL_TOT_AMT", "0" },
        // Employer 3 is not added to the totals.
        { "YCAL_WKIN_SAL_TOT_AMT", "35000000" },
        { "YCAL_HM1D_FAM_CNT", "4" },
        // Every card deduction but the academy giro payments.
        { "YCAL_NTXD_4_TOT_AMT", "110" },
        { "YCAL_CARD_AMT", "1120" },
        { "YCAL_CASH_AMT", "55" },
        { "YCAL_CALC_OX", "Ｏ" },
        { "YCAL_TYPE_NAME", "연말" },
    };
    for (const auto &e : expected)
        EXPECT_EQ(text(*rows, e.field), QString::fromUtf8(e.value)) << e.field;
}

TEST_F(QES140Test, TheLedgerTotalsBelongToEachEarnerAlone)
{
    TfrmQEP141 form;
    form.setRecords(ledger({ "2025", "", "", "Y" }));
    // prepare() lays out the pages and returns their number. There is one page per earner, and the
    // flag "Y" in the conditions leaves the third earner out.
    ASSERT_EQ(form.qrpDef.prepare(), 2);
    const auto &first = form.qrpDef.pages().at(0);
    const auto &second = form.qrpDef.pages().at(1);
    const struct
    {
        const char *item;
        // The same item is read from both pages. If the sums ran on from one earner to the next,
        // the second page would show 5,000,000 for the salary where "0" is expected.
        const char *first, *second;
    } cases[] = {
        { "qrlYCAL_SAL_AMT_SUM", "5,000,000", "0" },
        { "qrlYCAL_TOT_AMT_SUM", "5,500,000", "0" },
        { "qrlYCAL_TAX_INCM_AMT_SUM", "300,000", "0" },
        { "qrlYCAL_UNIN_AMT_SUM", "0", "0" },
        { "qrlYCAL_SAL_AMT_2", "0", "0" },
        { "qrlYCAL_PAY_YM_1_3", "2025-03", "2025-03" },
        { "qrlYCAL_PAY_YM_2_3", "2025-03", "2025-03" },
        { "qrlYCAL_YEAR", "2025", "2025" },
        { "qrlReportDateMon", "12", "12" },
        { "qrlEMP_K_NAME", "가나다", "나다라" },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(first.text(QLatin1String(c.item)), QString::fromUtf8(c.first)) << c.item;
        EXPECT_EQ(second.text(QLatin1String(c.item)), QString::fromUtf8(c.second)) << c.item;
    }
    EXPECT_TRUE(form.qrpDef.exportPdf(QStringLiteral("QEP141.pdf")));
    EXPECT_FALSE(test::writePagePng(form.qrpDef, 0, QStringLiteral("QEP141_page1")).isEmpty());
}

TEST_F(QES140Test, ASearchForOneEmployeeCoversBothTypesAndOnlyCalculatedRowsPrint)
{
    auto *f = open<TfrmQES140>();
    f->medSearchYCAL_YEAR->setText("20x5");
    driver->press(Qt::Key_F3);
    // The check is an ASSERT because the next line takes the first dialog, which must not be done
    // on an empty list. After the refusal Mode is still 0, so no search has begun.
    ASSERT_EQ(dialogs.texts(), QStringList { "정산년도를 제대로 입력하세요." });
    EXPECT_EQ(dialogs.shown().first().caption, "조건오류");
    EXPECT_EQ(f->Mode, 0);

    f->medSearchYCAL_YEAR->setText("2025");
    f->edtSearchEMP_NO->setText("10300003");
    // Type 1 is chosen on purpose although this employee's row has type 2. The search finds the
    // row only because entering a number switches the type to all, which the next check confirms.
    f->rbtSearchYCAL_TYPE_1->setChecked(true);
    driver->press(Qt::Key_F3);
    EXPECT_TRUE(f->rbtSearchYCAL_TYPE_All->isChecked());
    EXPECT_EQ(column(f->rgrDef, 0), QStringList { "10300003" });
    // The resident number with its dash, as every list shows it.
    EXPECT_EQ(f->rgrDef->cellText(0, f->rgrDef->columnOf("EMP_SOC_ID_SHOWN")), "800101-1300003");
    EXPECT_EQ(f->rgrDef->column(f->rgrDef->columnOf("EMP_SOC_ID_SHOWN")).title, "주민등록번호");
    // Printing and preview stay disabled since the only row found is not calculated, while the
    // Excel export does not depend on calculation.
    EXPECT_FALSE(f->bbtPrint->isEnabled());
    EXPECT_FALSE(f->bbtPreview->isEnabled());
    EXPECT_TRUE(f->bbtExcel->isEnabled());
    // Not calculated: the flag cell shows "Ｘ" and is painted.
    EXPECT_EQ(f->rgrDef->cellText(0, f->rgrDef->columnOf("YCAL_CALC_OX")), "Ｘ");

    f->bbtCancel->click();
    f->edtSearchEMP_NO->clear();
    // With the number cleared, the calculation flag is what keeps 10300003 out of the list. Both
    // remaining rows are calculated, so the print buttons become enabled.
    f->rbtSearchYCAL_CALC_YN_Y->setChecked(true);
    driver->press(Qt::Key_F3);
    EXPECT_EQ(column(f->rgrDef, 0), (QStringList { "10300001", "10300002" }));
    EXPECT_TRUE(f->bbtPrint->isEnabled());
    EXPECT_TRUE(f->bbtPreview->isEnabled());
    EXPECT_EQ(f->rgrDef->cellText(0, f->rgrDef->columnOf("YCAL_WKIN_0_SAL_AMT")), "30,000,000");
    screenshot(f, QStringLiteral("QES140"));
}

// Every column stands under its group's caption in the band row, and a caption wider than its
// columns widens them; the column titles are the plain ones.
TEST_F(QES140Test, TheColumnsStandUnderTheirGroups)
{
    auto *f = open<TfrmQES140>();
    widgets::Grid *g = f->rgrDef;
    const struct
    {
        const char *field, *group;
    } cases[] = {
        { "EMP_NO", "사원" },
        { "EMP_ADDR", "사원" },
        { "YCAL_CALC_OX", "기본" },
        { "YCAL_PENS_DAMT", "1.2_1 연금보험료 공제" },
        { "YCAL_SPCD_TOT_AMT", "1.3 특별소득공제-계" },
        { "YCAL_HM2D_REAR_CNT", "" },
        { "YCAL_NTXD_11_AMT", "2.2_5 기타 공제" },
        { "YCAL_TAX_RSLT_RESD_AMT", "세액명세" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        const int column = g->columnOf(QLatin1String(c.field));
        // Both lookups are checked with ASSERT because their results are used as indexes right
        // below, and a field or band that was not found must not get that far.
        ASSERT_GE(column, 0);
        ASSERT_GE(g->bandOf(column), 0);
        const widgets::GridBand &band = g->bands().at(g->bandOf(column));
        EXPECT_EQ(band.caption, QString::fromUtf8(c.group));
        EXPECT_FALSE(g->column(column).title.contains(u'\n'));
        int width = 0;
        // Hidden columns add nothing to the width. A band whose columns are all hidden comes to 0
        // and is skipped, since it has no room in which to show a caption.
        for (int i = band.first; i <= band.last; ++i)
            width += g->isColumnHidden(i) ? 0 : g->columnWidth(i);
        if (width > 0) {
            EXPECT_GE(width, widgets::textWidth(g, band.caption));
        }
    }
    // A column without a group still belongs to a band, one with an empty caption as for
    // YCAL_HM2D_REAR_CNT, so no column may answer with a negative band.
    for (int column = 0; column < g->columnCount(); ++column)
        EXPECT_GE(g->bandOf(column), 0) << g->column(column).field.toStdString();
}

TEST_F(QES140Test, TheLedgerIsReadOnceUntilCancel)
{
    auto *f = searched();
    // A new form is built on each call, so a total that stays the same shows that the screen kept
    // its ledger rows, not that an old form was reused.
    auto pagesOf = [&] {
        auto form = f->PrintForm();
        form->qrpDef.prepare();
        return form->qrpDef.pages().at(0).text("qrlYCAL_SAL_AMT_SUM");
    };
    EXPECT_EQ(pagesOf(), "5,000,000");
    // This May salary raises the stored sum to 6,000,000, yet the form goes on printing 5,000,000.
    // Only cancelling, which closes cdsBook, and searching again bring the new row in.
    month("10300001", "202505", 1000000, 0, 0);
    EXPECT_EQ(pagesOf(), "5,000,000");
    f->bbtCancel->click();
    EXPECT_FALSE(f->cdsBook->isActive());
    driver->press(Qt::Key_F3);
    EXPECT_EQ(pagesOf(), "6,000,000");
}

TEST_F(QES140Test, ThePrintKindsChooseTheFormAndThePaper)
{
    auto *f = searched();
    EXPECT_TRUE(f->grbPaperSize->isHidden());
    // click() acts like the user and emits clicked(), which setChecked() does not do, and the
    // paper size box has to appear in answer to it.
    f->rbtPrintTotal->click();
    EXPECT_FALSE(f->grbPaperSize->isHidden());
    auto sheet = f->PrintForm();
    ASSERT_TRUE(sheet);
    // toSize() rounds to whole millimetres: the 11 by 17 inch sheet measures 279.4 by 431.8 and
    // becomes 279 by 432.
    EXPECT_EQ(sheet->qrpDef.paperSize().toSize(), QSize(279, 432)); // Ledger
    EXPECT_EQ(sheet->qrpDef.orientation(), QPageLayout::Portrait);
    EXPECT_EQ(sheet->qrpDef.margins().left(), 15);
    ASSERT_EQ(sheet->qrpDef.prepare(), 2);
    // Part A's values, the ledger's months of each earner.
    const auto &second = sheet->qrpDef.pages().at(1);
    EXPECT_EQ(second.text("qrlEMP_NO"), "10300002");
    EXPECT_EQ(second.text("qrlYCAL_PAY_YM_1_1"), "2025-01");
    EXPECT_EQ(second.text("qrlYCAL_PAY_YM_2_12"), "2025-12");
    EXPECT_EQ(second.text("qrlYCAL_TOT_AMT_SUM"), "0");
    const auto &first = sheet->qrpDef.pages().at(0);
    EXPECT_EQ(first.text("qrlYCAL1_SAL_TOT_AMT"), "5,000,000");
    // The sum is 100,000 + 200,000. It comes from YCAL_TAX_AMT, which month() fills with the
    // income tax.
    EXPECT_EQ(first.text("qrlYCAL_TAX_AMT_SUM"), "300,000");
    EXPECT_EQ(first.text("qrlYCAL_HM1D_FAM_CNT"), "3"); // siblings not counted here
    EXPECT_TRUE(sheet->qrpDef.exportPdf(QStringLiteral("QEP143_ledger.pdf")));
    EXPECT_FALSE(test::writePagePng(sheet->qrpDef, 0, QStringLiteral("QEP143_ledger_page1")).isEmpty());

    f->rbtPrintA3->setChecked(true);
    // The paper choice is read when the form is made, so a new form is requested after the button
    // changes. Orientation and left margin change along with the paper size.
    auto a3 = f->PrintForm();
    EXPECT_EQ(a3->qrpDef.pageSize().id(), QPageSize::A3);
    EXPECT_EQ(a3->qrpDef.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(a3->qrpDef.margins().left(), 30);
    EXPECT_TRUE(a3->qrpDef.exportPdf(QStringLiteral("QEP143_a3.pdf")));
    EXPECT_FALSE(test::writePagePng(a3->qrpDef, 0, QStringLiteral("QEP143_a3_page1")).isEmpty());

    f->rbtPrintReceiptGive->click();
    EXPECT_TRUE(f->grbPaperSize->isHidden());
    auto receipt = f->PrintForm();
    ASSERT_EQ(receipt->qrpDef.prepare(), 2);
    EXPECT_EQ(receipt->qrpDef.pages().at(0).text("qrlTitleKind"), "(발행자 보관용)");
    EXPECT_EQ(receipt->qrpDef.pages().at(0).text("qrlYCAL1_COMP_NAME"), "앞회사");
    EXPECT_TRUE(receipt->qrpDef.exportPdf(QStringLiteral("QEP142_issuer.pdf")));
    EXPECT_FALSE(test::writePagePng(receipt->qrpDef, 0, QStringLiteral("QEP142_issuer_page1")).isEmpty());

    // The report copy prints nothing: no question, no form.
    f->rbtPrintReceiptRpt->click();
    EXPECT_FALSE(f->PrintForm());
    // Earlier dialogs are dropped so that the check after F7 sees only what this key press brings
    // up.
    dialogs.clear();
    driver->press(Qt::Key_F7);
    EXPECT_TRUE(dialogs.dialogs().isEmpty());
}

TEST_F(QES140Test, TheReceiptViewerGetsTheYearNumberTypeAndCopy)
{
    auto *f = open<TfrmQES140>();
    f->medSearchYCAL_YEAR->setText("2025");
    const struct
    {
        // An empty type in the parameters stands for the button that covers all types. The copy is
        // "2" for the issuer's receipt, "3" for the report copy and empty for the book, which is
        // no receipt.
        QRadioButton *type, *kind;
        const char *empNo;
        const char *params, *copy;
    } cases[] = {
        { f->rbtSearchYCAL_TYPE_1, f->rbtPrintReceiptGive, "", "/rp [2025] [] [1] [2]", "2" },
        { f->rbtSearchYCAL_TYPE_All, f->rbtPrintReceiptRpt, "10300001", "/rp [2025] [10300001] [] [3]", "3" },
        { f->rbtSearchYCAL_TYPE_2, f->rbtPrintBook, "", "/rp [2025] [] [2] []", "" },
    };
    for (const auto &c : cases) {
        c.type->setChecked(true);
        c.kind->setChecked(true);
        f->edtSearchEMP_NO->setText(QLatin1String(c.empNo));
        // No search has been run, so the viewer's parameters come straight from the input fields
        // and chosen buttons.
        f->BitBtn1->click();
        const auto shown = viewers();
        ASSERT_EQ(shown.size(), 1);
        EXPECT_EQ(shown.first()->ReportParams, QLatin1String(c.params));
        EXPECT_EQ(shown.first()->CopyKind, QLatin1String(c.copy));
        // Without this the next case would find two viewers and fail on the count.
        delete shown.first();
    }
}

TEST_F(QES140Test, ADoubleClickHandsTheYearAndNumberToTheBaseDataScreen)
{
    auto *f = searched("10300002");
    clickRow(f->rgrDef, 0, true);
    EXPECT_EQ(HandOverParam1, "2025");
    EXPECT_EQ(HandOverParam2, "10300002");
    // Both values are emptied once checked, so that nothing handed over here is left for a later
    // screen.
    HandOverParam1.clear();
    HandOverParam2.clear();
}

TEST_F(QES140Test, StaffWithoutTheHrRightAreTurnedAway)
{
    employee("10300009", "일반직원", "2010-01-01");
    signInAs("10300009");
    QPointer<QWidget> f = forms::createForm<TfrmQES140>();
    // Objects released with deleteLater() wait for an event loop, and none is running here.
    // Sending the deferred deletes by hand lets the QPointer turn null before it is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(dialogs.texts(), QStringList { "인사부서에서만 사용이 가능한 화면입니다." });
    EXPECT_EQ(dialogs.shown().first().caption, "사용불가");
}

// The year-end receipt report: one receipt per calculated row of the query screen's search, in
// the screen's order and with its figures, in the copy its caller asks for; the certificate issue
// screen's parameters print the earner's copy as often as requested.
TEST_F(QES140Test, TheReceiptReportPrintsTheSearchedRows)
{
    auto *f = searched();
    QStringList names;
    QStringList totals;
    // The screen's own rows provide the expected names and totals. renderField() formats the
    // amount as the receipt does, so the comparison below is made on printed text.
    for (f->cdsDef->first(); !f->cdsDef->eof(); f->cdsDef->next()) {
        names << text(*f->cdsDef, "EMP_K_NAME");
        totals << TfrmReceiptForm::renderField(*f->cdsDef, QStringLiteral("YCAL_WKIN_SAL_TOT_AMT"));
    }
    ASSERT_EQ(names.size(), 2);
    auto make = [this](const QString &params) {
        return test::makeReport(settlement::settlementReports(), db(), "yearend.mrd", params);
    };
    const struct
    {
        // The first five cases read as year, number, type and copy, and an empty copy gives the
        // issuer's. The last case has six brackets: the third holds the settlement number seeded
        // for 10300001, and the closing 2 is a number of copies, so the earner's copy is printed
        // twice.
        QString params;
        int pages;
        const char *copy;
        int copies;
    } cases[] = {
        { QStringLiteral("/rp [2025] [] [] [1]"), 2, "(소득자 보관용)", 1 },
        { QStringLiteral("/rp [2025] [] [1] [2]"), 2, "(발행자 보관용)", 1 },
        { QStringLiteral("/rp [2025] [] [] [3]"), 2, "(발행자 보고용)", 1 },
        { QStringLiteral("/rp [2025] [] [] []"), 2, "(발행자 보관용)", 1 },
        { QStringLiteral("/rp [2025] [10300001] [] [2]"), 1, "(발행자 보관용)", 1 },
        { QStringLiteral("/rp [2025] [10300001] [20250001][은행제출][국민은행][2]"), 1, "(소득자 보관용)", 2 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.params.toStdString());
        report::BuiltInResult made = make(c.params);
        ASSERT_TRUE(made.report) << made.refusal.toStdString();
        ASSERT_EQ(made.report->prepare(), c.pages);
        // Copies are counted apart from pages: the certificate case has one page and two copies.
        EXPECT_EQ(made.report->copies(), c.copies);
        for (int i = 0; i < c.pages; ++i) {
            const print::Report::Page &page = made.report->pages().at(i);
            // The index works for the cases with a single employee as well, because 10300001 is
            // also the first row of the search.
            EXPECT_EQ(page.text(QStringLiteral("qrlEMP_K_NAME")), names.at(i));
            EXPECT_EQ(page.text(QStringLiteral("qrlYCAL_WKIN_SAL_TOT_AMT")), totals.at(i));
            EXPECT_EQ(page.text(QStringLiteral("qrlTitleKind")), QString::fromUtf8(c.copy));
        }
    }
    // The mid-year row is not calculated: no receipt.
    EXPECT_EQ(make(QStringLiteral("/rp [2025] [10300003] [] [1]")).refusal, "2025년 정산된 연말정산 자료가 없습니다.");

    report::BuiltInResult made = make(QStringLiteral("/rp [2025] [10300001] [] [1]"));
    ASSERT_TRUE(made.report);
    const QString page = test::reportFirstPage(made, "yearend.mrd");
    EXPECT_TRUE(page.contains(QStringLiteral("근로소득원천징수영수증"))) << page.toStdString();
    EXPECT_TRUE(page.contains(totals.first())) << page.toStdString();
}

// The declaration lists the persons of the year with their deductible amounts, the tax service's
// and the other evidence added, and their total.
TEST_F(QES140Test, TheDeductionDeclarationAddsUpThePersons)
{
    report::BuiltInResult made = test::makeReport(
        settlement::settlementReports(), db(), "tax_print.mrd", QStringLiteral("/rp [2025] [10300001]"));
    ASSERT_TRUE(made.report) << made.refusal.toStdString();
    // Each row comes back as its kind and the requested fields joined by bars. Detail rows have an
    // empty kind, so person 1 reads "|1|125" from 100 + 20 + 5 and person 2 reads "|2|1050".
    const QStringList rows = test::reportRows(made, { "YCAL_SEQ_NO", "CARD_AMT" });
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows.at(0), "|1|125");
    EXPECT_EQ(rows.at(1), "|2|1050");
    // The total is added up a second time in SQL, independently of the report. COALESCE is needed
    // for the NULL of person 2; the result is 125 + 1050 = 1175.
    db::Query sum(db(),
        QStringLiteral(
            "SELECT SUM(COALESCE(YCAL_CARD_AMT, 0) + COALESCE(YCAL_CARD2_AMT, 0) + COALESCE(YCAL_CASH_AMT, 0))"
            " FROM QE023DT WHERE YCAL_YEAR = '2025' AND EMP_NO = '10300001'"));
    sum.exec();
    ASSERT_TRUE(sum.next());
    EXPECT_EQ(rows.at(2).section(u'|', 0, 0), "T");
    EXPECT_EQ(qint64(rows.at(2).section(u'|', 2).toDouble()), sum.int64(0));
    const QString page = test::reportFirstPage(made, "tax_print.mrd");
    EXPECT_TRUE(page.contains(QStringLiteral("2025년 소득공제신고서"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("1,175"))) << page.toStdString();
}

// The self-service callers ask for the employee's own year; a user outside HR gets nothing else,
// and nothing is read for a refused request.
TEST_F(QES140Test, TheReceiptReportsAreTheEmployeesOwn)
{
    employee("10300009", "일반직원", "2010-01-01");
    // This local hides the fixture's employee() method from here on, so the extra employee has to
    // be inserted before it.
    const test::ReportSession employee(QStringLiteral("10300001"), false);
    auto refusal = [this](const char *definition, const char *params) {
        return test::makeReport(settlement::settlementReports(), db(), definition, QString::fromUtf8(params)).refusal;
    };
    EXPECT_EQ(refusal("yearend.mrd", "/rp [2025] [10300001] [] [1]"), "");
    EXPECT_EQ(refusal("tax_print.mrd", "/rp [2025] [10300001]"), "");
    // With the tables renamed, reading them would fail with a database error. Getting the plain
    // refusal texts shows that the permission check comes before the queries. A failed EXPECT does
    // not leave the test, so the names are still put back below.
    exec("ALTER TABLE QE020MS RENAME TO QE020MS_AWAY");
    exec("ALTER TABLE QE023DT RENAME TO QE023DT_AWAY");
    EXPECT_EQ(refusal("yearend.mrd", "/rp [2025] [10300002] [] [1]"), "본인의 연말정산 자료만 볼 수 있습니다.");
    EXPECT_EQ(refusal("yearend.mrd", "/rp [2025] [] [] [1]"), reports::kHrOnlyMessage);
    EXPECT_EQ(refusal("tax_print.mrd", "/rp [2025] [10300002]"), "본인의 연말정산 자료만 볼 수 있습니다.");
    exec("ALTER TABLE QE020MS_AWAY RENAME TO QE020MS");
    exec("ALTER TABLE QE023DT_AWAY RENAME TO QE023DT");
}

} // namespace
