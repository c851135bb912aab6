#include "database/procs/settlement/RetirementStatement.h"
#include "settlement/QEP011.h"
#include "settlement/QEP012.h"
#include "settlement/QEP013.h"
#include "tests/platform/print/PdfText.h"
#include "tests/settlement/RetirementPrintFixture.h"

#include <QFontMetricsF>
#include <QImage>
#include <iostream>

using namespace insa;
namespace rules = insa::procs::settlement;

namespace {

TEST(RetirementStatementRules, AttributionPeriodOfTheReceipt)
{
    const struct
    {
        const char *bgn, *end, *from, *to;
    } cases[] = {
        // The end's calendar year: from the reckoning start within it, else 1 January; December
        // ends alike.
        { "2025-03-01", "2025-12-15", "2025-03-01", "2025-12-15" },
        { "2018-03-01", "2025-12-15", "2025-01-01", "2025-12-15" },
        { "2024-12-31", "2025-06-30", "2025-01-01", "2025-06-30" },
        { "2025-03-01", "2025-12-16", "2025-03-01", "2025-12-16" },
        { "2018-03-01", "2025-12-31", "2025-01-01", "2025-12-31" },
    };
    for (const auto &c : cases) {
        const rules::AttributionPeriod p = rules::attributionPeriod(QLatin1String(c.bgn), QLatin1String(c.end));
        EXPECT_EQ(p.from.year + u'-' + p.from.month + u'-' + p.from.day, QLatin1String(c.from))
            << c.bgn << " " << c.end;
        EXPECT_EQ(p.to.year + u'-' + p.to.month + u'-' + p.to.day, QLatin1String(c.to)) << c.bgn << " " << c.end;
    }
}

TEST(RetirementStatementRules, SalaryMonthPeriodRunsFromTheSixteenthBefore)
{
    const struct
    {
        const char *month, *from, *to;
    } cases[] = { { "202505", "2025-04-16", "2025-05-15" }, { "202501", "2024-12-16", "2025-01-15" },
        { "202403", "2024-02-16", "2024-03-15" }, { "202513", "", "" }, { "2025-0", "", "" }, { "", "", "" } };
    for (const auto &c : cases) {
        const rules::SalaryPeriod p = rules::salaryMonthPeriod(QLatin1String(c.month));
        EXPECT_EQ(p.from + u'|' + p.to, QLatin1String(c.from) + u'|' + QLatin1String(c.to)) << c.month;
    }
}

TEST(RetirementStatementRules, AverageWageCutsEachPartTowardZero)
{
    // (1,000,001 x 3 + 1) / 3 = 1,000,001.33 -> 1,000,001; 1,200,011 / 12 = 100,000.9 -> 100,000.
    rules::AverageWageInputs in;
    in.basic[0] = in.basic[1] = in.basic[2] = 1000001;
    in.other[2] = 1;
    in.bonusTotal = 1200000;
    in.monthlyLeave = 5;
    in.annualLeave = 6;
    in.accumulatedLeave = 7;
    EXPECT_EQ(rules::statementAverageWage(in), 1000001 + 100000 + 7);
    // A negative correction cuts toward zero too: -10 / 3 -> -3.
    rules::AverageWageInputs negative;
    negative.other[0] = -10;
    EXPECT_EQ(rules::statementAverageWage(negative), -3);
}

class RetirementPrintsTest : public test::RetirementPrintTest
{
protected:
    static QString out(const QString &name) { return QDir::current().filePath(name); }

    // Exports the form's rows and returns the first page's item texts by name.
    void exportForm(TfrmReceiptForm &form, const QString &name)
    {
        const QString pdf = out(name + QStringLiteral(".pdf"));
        ASSERT_TRUE(form.qrpDef.exportPdf(pdf));
        const QString png = test::writePagePng(form.qrpDef, 0, name + QStringLiteral("_page1"));
        ASSERT_FALSE(png.isEmpty());
        std::cout << name.toStdString() << ": " << pdf.toStdString() << ", " << png.toStdString() << "\n";
    }
    void expectTexts(TfrmReceiptForm &form, int page, const std::vector<std::pair<const char *, const char *>> &texts)
    {
        ASSERT_LT(page, form.qrpDef.pages().size());
        const auto &p = form.qrpDef.pages().at(page);
        for (const auto &[item, text] : texts)
            EXPECT_EQ(p.text(QLatin1String(item)), QString::fromUtf8(text)) << item << " page " << page;
    }
};

// R1's detailed statement: the final pay as debit, the deductions as credit, the average wage
// from the three salary months against a hand computation, and the tax steps as stored.
TEST_F(RetirementPrintsTest, DetailedStatementOfR1)
{
    exec("INSERT INTO QE020MS (YCAL_YEAR, EMP_NO, YCAL_TYPE, YCAL_TAX_RSLT_INCM_AMT, YCAL_TAX_RSLT_RESD_AMT) VALUES "
         "('2025', '10200001', '2', -50000, -5000), ('2024', '10200001', '2', 999, 99)");
    auto rows = listRows(false);
    ASSERT_EQ(rows->recordCount(), 1);
    TfrmQEP013 form;
    form.setRecords(std::move(rows));
    exportForm(form, QStringLiteral("QEP013"));
    // Debit: 1,500,000 + 100,000 + 50,000 + 0 + 480,000 + 0 + 27,584,464 + 0 = 29,714,464. Credit:
    // -50,000 - 5,000 + 270,026 + 27,000 + 9,000 + 35,000 + 40,000 + 3,000 = 329,026.
    // TOT5: (1,500,000 + 3,000,000 x 2 + 630,000 + 100,000 x 2) / 3 = 2,776,666.67 -> 2,776,666;
    // (4,800,000 + 120,006 + 1,200,000) / 12 = 510,000.5 -> 510,000; plus 0 accumulated leave.
    expectTexts(form, 0,
        { { "qrlEMP_NO", "10200001" }, { "qrlDepartment", "경영지원본부－인사부－인사과 인사1팀" },
            { "qrlPosition", "과장" }, { "qrlSocId", "800101-1234567" }, { "qrlAddress", "강원도 평창군 대관령면 1" },
            { "qrlEMP_ENT_DATE", "2018-03-01" }, { "qrlA001", "1,500,000" }, { "qrlA001_SIDE", "1,500,000" },
            { "qrlOTH_AMT", "100,000" }, { "qrlB022B033", "50,000" }, { "qrlC001C002", "480,000" },
            { "qrlRCAL_RET_AMT", "27,584,464" }, { "qrlTOT1", "29,714,464" }, { "qrlTOT1_SIDE", "29,714,464" },
            { "qrlYCAL_TAX_RSLT_INCM_AMT", "-50,000" }, { "qrlB011B012", "35,000" }, { "qrlOTH_DEDUAMT", "3,000" },
            { "qrlTOT2", "329,026" }, { "qrlTOT3", "29,385,438" }, { "qrlPERIOD3", "2025-04-16 ~ 2025-05-15" },
            { "qrlPERIOD1", "2025-06-16 ~ 2025-07-15" }, { "qrlA001_AMT1", "1,500,000" }, { "qrlOTH_AMT1", "630,000" },
            { "qrlA001_AVG", "2,500,000" }, { "qrlOTH_AVG", "276,667" }, { "qrlBONUS_AVG", "500,000" },
            { "qrlTOT5", "3,286,666" }, { "qrlRCAL_RET_DAMT", "11,000,000" }, { "qrlRCAL_ASSE_STND_AMT", "6,750,679" },
            { "qrlRCAL_TAX_CALC_INCM_AMT2", "270,026" }, { "qrlRCAL_RET_REAL_AMT", "27,287,444" } });
    // The notes of past rules are not printed.
    const QString text = test::pdfPageTexts(out(QStringLiteral("QEP013.pdf"))).value(0);
    for (const char *note : { "퇴직급여액의 40%", "30만원×근속년수", "1000만원이하", "2009년 한함" })
        EXPECT_FALSE(text.contains(QString::fromUtf8(note))) << note;
}

TEST_F(RetirementPrintsTest, AMalformedSalaryMonthPrintsAnEmptyPeriod)
{
    exec("UPDATE QE010MS SET RCAL_SAL_2_YM = '2025X6' WHERE EMP_NO = '10200001'");
    TfrmQEP013 form;
    form.setRecords(listRows(false));
    ASSERT_TRUE(form.qrpDef.exportPdf(out(QStringLiteral("QEP013_malformed.pdf"))));
    expectTexts(form, 0, { { "qrlPERIOD2", "" }, { "qrlPERIOD3", "2025-04-16 ~ 2025-05-15" } });
}

// The statement of a retirement (the employee's own department and position) and of an interim
// settlement (the order's as of its date).
TEST_F(RetirementPrintsTest, StatementOfARetirementAndAnInterimSettlement)
{
    interimSettlement("10300001");
    TfrmQEP011 retirement;
    retirement.setRecords(listRows(false));
    exportForm(retirement, QStringLiteral("QEP011"));
    expectTexts(retirement, 0,
        { { "qrlCompanyName", "하린리조트" }, { "qrlDepartment", "경영지원본부－인사부－인사과 인사1팀" },
            { "qrlClassName", "3급" }, { "qrlPosition", "과장" }, { "qrlSocId", "800101-1234567" },
            { "qrlSAL_1_YEAR", "2025" }, { "qrlSAL_1_MON", "07" }, { "qrlRCAL_SAL_1_AMT", "3,300,000" },
            { "qrlRCAL_SAL_TOT_AMT", "9,900,000" }, { "qrlLeaveTotal", "1,320,006" },
            { "qrlRCAL_BON_YM_TOT_AMT", "6,120,006" }, { "qrlRCAL_PAY_AVG_AMT", "3,758,241" }, { "qrlBgnYear", "2018" },
            { "qrlEndMon", "06" }, { "qrlEndDay", "30" }, { "qrlRCAL_CONT_YEAR", "7" }, { "qrlRCAL_CONT_MON", "4" },
            { "qrlRCAL_RET_TOT_AMT", "27,584,464" } });

    TfrmQEP011 interim;
    interim.setRecords(listRows(true));
    exportForm(interim, QStringLiteral("QEP011_interim"));
    expectTexts(interim, 0,
        { { "qrlEMP_K_NAME", "김중간" }, { "qrlDepartment", "경영지원본부－인사부－인사과 인사1팀" },
            { "qrlClassName", "3급" }, { "qrlPosition", "과장" }, { "qrlSAL_3_YEAR", "2024" }, { "qrlSAL_3_MON", "12" },
            { "qrlRCAL_BON_YM_TOT_AMT", "4,200,000" }, { "qrlRCAL_RET_TOT_AMT", "30,000,000" } });
}

// The receipt in each copy, for a national and a foreigner; every row prints its own receipt.
TEST_F(RetirementPrintsTest, ReceiptCopiesMarksAndCountry)
{
    leaver("10200002", "존스미스", "7502025123456");
    r1Pay("10200002", "2025", "04", 1);
    exec("UPDATE QA010MS SET EMP_CNTRY_IO_TYPE = 'O', EMP_CNTRY_CODE = 'US', EMP_RESIDENT_YN = 'N' WHERE EMP_NO = "
         "'10200002'");
    const struct
    {
        const char *copy, *label;
    } copies[] = { { "1", "(소득자 보관용)" }, { "2", "(발행자 보관용)" }, { "", "(발행자 보관용)" } };
    for (const auto &c : copies) {
        TfrmQEP012 form;
        form.CopyKind = QLatin1String(c.copy);
        form.setRecords(listRows(false));
        exportForm(form, QStringLiteral("QEP012_copy%1").arg(QLatin1String(*c.copy ? c.copy : "0")));
        ASSERT_EQ(form.qrpDef.pages().size(), 2) << c.copy;
        EXPECT_EQ(form.qrpDef.orientation(), QPageLayout::Landscape);
        for (int page = 0; page < 2; ++page)
            expectTexts(form, page, { { "qrlTitleKind", c.label } });
    }
    TfrmQEP012 form;
    form.CopyKind = QStringLiteral("1");
    form.setRecords(listRows(false));
    ASSERT_TRUE(form.qrpDef.exportPdf(out(QStringLiteral("QEP012.pdf"))));
    // The rows by number: the national first, then the foreigner.
    expectTexts(form, 0,
        { { "qrlEMP_K_NAME", "홍길동" }, { "qrlRCAL_MNG_NO", "2025-0001" }, { "qrlRESIDENT_Y", "■" },
            { "qrlRESIDENT_N", "□" }, { "qrlCNTRY_I", "■" }, { "qrlCNTRY_O", "□" }, { "qrlEMP_CNTRY_NAME", "" },
            { "qrlEMP_CNTRY_CODE", "" }, { "qrlSocIdBoxes", "8 0 0 1 0 1 － 1 2 3 4 5 6 7" },
            { "qrlBusinessNoBoxes", "2 2 5 8 1 0 0 1 2 3" }, { "qrlCompanyName", "하린리조트" },
            { "qrlCompanyName2", "하린리조트" }, { "qrlBusinessNo", "225-81-00123" }, { "qrlOwnerName", "김  하  린" },
            { "qrlReportOwnerName", "김  하  린" }, { "qrlFromYear", "2025" }, { "qrlFromMon", "01" },
            { "qrlFromDay", "01" }, { "qrlToMon", "06" }, { "qrlToDay", "30" }, { "qrlRCAL_RET_AMT", "27,584,464" },
            { "qrlInsuranceAmt", "0" }, { "qrlRCAL_RPT_CONT_MON", "88" }, { "qrlRCAL_RPT_CONT_YEAR", "8" },
            { "qrlRCAL_RET_DAMT", "11,000,000" }, { "qrlRCAL_TAX_CALC_INCM_AMT", "270,026" },
            { "qrlRCAL_TAX_CALC_INCM_AMTPREV", "0" }, { "qrlRCAL_TAX_CALC_INCM_AMTWITHHELD", "270,026" },
            { "qrlRCAL_TAX_CALC_TOT_AMT", "297,026" }, { "qrlReportDateYear", "2025" }, { "qrlReportDateDay", "30" } });
    expectTexts(form, 1,
        { { "qrlEMP_K_NAME", "존스미스" }, { "qrlRESIDENT_N", "■" }, { "qrlCNTRY_O", "■" }, { "qrlCNTRY_I", "□" },
            { "qrlEMP_CNTRY_NAME", "미국" }, { "qrlEMP_CNTRY_CODE", "US" } });
}

// Every value of the receipt stands whole in its box on paper: the company's business number in
// the payments table among them (a number cut at both ends reads as another number).
TEST_F(RetirementPrintsTest, ReceiptValuesFitTheirBoxes)
{
    leaver("10200002", "존스미스", "7502025123456");
    r1Pay("10200002", "2025", "04", 1);
    TfrmQEP012 form;
    form.CopyKind = QStringLiteral("1");
    form.setRecords(listRows(false));
    exportForm(form, QStringLiteral("QEP012"));
    ASSERT_FALSE(form.qrpDef.pages().isEmpty());
    // Measured as printed at 300 dpi; the box's width in design millimetres at the same scale.
    QImage paper(8, 8, QImage::Format_RGB32);
    paper.setDotsPerMeterX(qRound(300 / 0.0254));
    paper.setDotsPerMeterY(qRound(300 / 0.0254));
    int measured = 0;
    for (const print::Report::PlacedItem &placed : form.qrpDef.pages().first().items) {
        if (!placed.item->name().startsWith(QStringLiteral("qrl")) || placed.text.isEmpty() || placed.item->wordWrap())
            continue;
        const QFontMetricsF metrics(placed.item->font(), &paper);
        double widest = 0;
        for (const QString &line : placed.text.split(u'\n'))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        EXPECT_LE(widest, placed.rect.width() * 300 / 25.4)
            << placed.item->name().toStdString() << " \"" << placed.text.toStdString() << '"';
        ++measured;
    }
    EXPECT_GT(measured, 30);
    EXPECT_EQ(form.qrpDef.pages().first().text(QStringLiteral("qrlBusinessNo")), "225-81-00123");
}

TEST_F(RetirementPrintsTest, EveryRowPrintsItsOwnDocument)
{
    leaver("10200002", "이순신", "7001011234567");
    r1Pay("10200002", "2025", "04", 2);
    interimSettlement("10300001");
    leaver("10200003", "강감찬", "7101011234567");
    r1Pay("10200003", "2025", "04", 3);
    auto rows = listRows(false);
    ASSERT_EQ(rows->recordCount(), 3);
    TfrmQEP013 form;
    form.setRecords(std::move(rows));
    exportForm(form, QStringLiteral("QEP013_three"));
    ASSERT_EQ(form.qrpDef.pages().size(), 3);
    const char *names[] = { "홍길동", "이순신", "강감찬" };
    const char *basic[] = { "1,500,000", "3,000,000", "4,500,000" };
    for (int page = 0; page < 3; ++page)
        expectTexts(form, page, { { "qrlEMP_K_NAME", names[page] }, { "qrlA001", basic[page] } });
}

} // namespace
