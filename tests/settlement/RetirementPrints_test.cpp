#include "database/procs/settlement/RetirementStatement.h"
#include "settlement/QEP011.h"
#include "settlement/QEP012.h"
#include "settlement/QEP013.h"
#include "tests/platform/print/PdfText.h"
#include "tests/settlement/RetirementPrintFixture.h"
#include "tests/settlement/TaxSteps.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <iostream>
#include <map>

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

// The receipt's decided tax is the calculated one with a tenth of it as local tax, the tax to
// withhold what was withheld: the demo leaver's 164,686 (local 16,468) withheld as 164,680 (local
// 16,460), R1b's deferred tax, and a row typed before the withheld tax was kept (withheld = decided
// less deferred, cut to tens).
TEST(RetirementStatementRules, ReceiptTaxesDecidedAndWithheld)
{
    const struct
    {
        const char *name;
        std::map<std::string, qint64> row;
        rules::ReceiptTaxes taxes;
    } cases[] = {
        { "cut to tens",
            { { "RCAL_TAX_CALC_INCM_AMT", 164686 }, { "RCAL_TAX_REAL_INCM_AMT", 164680 },
                { "RCAL_TAX_CALC_RESD_AMT", 16460 } },
            { 164686, 16468, 164680, 16460, 0 } },
        { "deferred into a pension account",
            { { "RCAL_TAX_CALC_INCM_AMT", 270026 }, { "RCAL_BANK_TAX", 195781 }, { "RCAL_TAX_REAL_INCM_AMT", 74240 },
                { "RCAL_TAX_CALC_RESD_AMT", 7420 } },
            { 270026, 27002, 74240, 7420, 0 } },
        { "no withheld tax kept",
            { { "RCAL_TAX_CALC_INCM_AMT", 270026 }, { "RCAL_BANK_TAX", 195781 }, { "RCAL_TAX_CALC_RESD_AMT", 7420 },
                { "RCAL_TAX_CALC_SPC_AMT", 5 } },
            { 270026, 27002, 74240, 7420, 5 } },
    };
    for (const auto &c : cases) {
        const rules::ReceiptTaxes t = rules::receiptTaxes(
            [&](const char *f) {
                const auto it = c.row.find(f);
                return it == c.row.end() ? qint64(0) : it->second;
            },
            [&](const char *f) { return c.row.count(f) > 0; });
        EXPECT_EQ(t, c.taxes) << c.name << ": " << t.decidedIncome << " " << t.decidedLocal << " " << t.withheldIncome
                              << " " << t.withheldLocal << " " << t.rural;
        EXPECT_EQ(t.withheldTotal(), t.withheldIncome + t.withheldLocal + t.rural) << c.name;
    }
}

// The method of the tax steps and the name of the local tax go by the leaving date: the conversion
// method from 2016, 지방소득세 from 2010.
// The statement's department: the section's path, then the department's own name unless the path
// already ends in it.
TEST(RetirementStatementRules, DepartmentNamedOnce)
{
    const struct
    {
        const char *path, *name, *printed;
    } cases[] = {
        { "경영지원본부－인사부－인사과", "인사1팀", "경영지원본부－인사부－인사과 인사1팀" },
        { "하린리조트－리조트운영본부－객실팀", "객실팀", "하린리조트－리조트운영본부－객실팀" },
        { "객실팀", "객실팀", "객실팀" },
        { "", "객실팀", "객실팀" },
        { "하린리조트－객실", "객실팀", "하린리조트－객실 객실팀" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(TfrmRetirementPrint::departmentText(QString::fromUtf8(c.path), QString::fromUtf8(c.name)),
            QString::fromUtf8(c.printed))
            << c.path << " / " << c.name;
}

TEST(RetirementStatementRules, MethodAndLocalTaxByTheLeavingDate)
{
    const struct
    {
        const char *date;
        bool converted;
        const char *local;
    } cases[] = { { "2009-12-31", false, "주민세" }, { "2010-01-01", false, "지방소득세" },
        { "2015-12-31", false, "지방소득세" }, { "2016-01-01", true, "지방소득세" },
        { "2025-06-30", true, "지방소득세" } };
    for (const auto &c : cases) {
        EXPECT_EQ(rules::convertedTaxMethod(QLatin1String(c.date)), c.converted) << c.date;
        EXPECT_EQ(rules::localTaxName(QLatin1String(c.date)), QString::fromUtf8(c.local)) << c.date;
        const rules::RetirementTaxLines lines = rules::retirementTaxLines(
            QLatin1String(c.date), [](const char *) { return qint64(0); }, [](const char *) { return false; });
        EXPECT_EQ(lines.converted, c.converted);
        EXPECT_EQ(lines.lines.size() - lines.receiptLines, 4) << c.date;
        EXPECT_EQ(lines.lines.at(lines.lines.size() - 2).caption, QString::fromUtf8(c.local)) << c.date;
    }
}

// The steps of the worked examples with interim pay (R4: 20,000,000 paid and 100,000 taxed at the
// interim settlement, 10 years) and with a pension account (R1b: 20,000,000 deferred): each line
// follows from those above it, and the notes name the interim pay and the account's amount.
TEST(RetirementStatementRules, TaxStepsWithInterimPayAndADeferredTax)
{
    const struct
    {
        const char *name;
        std::map<std::string, qint64> row;
        const char *incomeNote, *deferredNote;
    } cases[] = {
        { "R4",
            { { "RCAL_TOT_YEAR", 10 }, { "RCAL_RPT_CONT_YEAR", 3 }, { "RCAL_RET_AMT", 9390456 },
                { "RCAL_RET_TOT_AMT", 9390456 }, { "RCAL_INTER_AMT", 20000000 }, { "RCAL_RET_DAMT", 15000000 },
                { "RCAL_ASSE_YEAR_AVG_AMT", 17268547 }, { "RCAL_CHANGE_DAMT", 13561128 },
                { "RCAL_ASSE_STND_AMT", 3707419 }, { "RCAL_TAX_YEAR_AVG_AMT", 222445 }, { "RCAL_TAX_AMT", 185370 },
                { "RCAL_INTER_TAX", 100000 }, { "RCAL_TAX_CALC_INCM_AMT", 85370 }, { "RCAL_TAX_REAL_INCM_AMT", 85370 },
                { "RCAL_TAX_CALC_RESD_AMT", 8530 }, { "RCAL_RET_REAL_AMT", 9296556 } },
            "퇴직금 + 퇴직위로금 + 중간정산 퇴직금 20,000,000", "" },
        { "R1b",
            { { "RCAL_TOT_YEAR", 8 }, { "RCAL_RET_AMT", 27584464 }, { "RCAL_RET_TOT_AMT", 27584464 },
                { "RCAL_RET_DAMT", 11000000 }, { "RCAL_ASSE_YEAR_AVG_AMT", 24876696 }, { "RCAL_CHANGE_DAMT", 18126017 },
                { "RCAL_ASSE_STND_AMT", 6750679 }, { "RCAL_TAX_YEAR_AVG_AMT", 405040 }, { "RCAL_TAX_AMT", 270026 },
                { "RCAL_TAX_CALC_INCM_AMT", 270026 }, { "RCAL_BANK_AMT", 20000000 }, { "RCAL_BANK_TAX", 195781 },
                { "RCAL_TAX_REAL_INCM_AMT", 74240 }, { "RCAL_TAX_CALC_RESD_AMT", 7420 },
                { "RCAL_RET_REAL_AMT", 27502804 } },
            "퇴직금 + 퇴직위로금", "결정세액 × 연금계좌입금액 20,000,000 ÷ 퇴직소득금액" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const rules::RetirementTaxLines lines = rules::retirementTaxLines(
            QStringLiteral("2025-06-30"),
            [&](const char *f) {
                const auto it = c.row.find(f);
                return it == c.row.end() ? qint64(0) : it->second;
            },
            [&](const char *f) { return c.row.count(f) > 0; });
        QVector<test::PrintedStep> steps;
        for (const rules::TaxLine &l : lines.lines)
            steps << test::PrintedStep { l.caption, l.amount, l.note };
        test::expectStepsFollow(steps, c.row.at("RCAL_RET_TOT_AMT"), QStringLiteral("2025-06-30"), true);
        EXPECT_EQ(lines.receiptLines, 9);
        EXPECT_EQ(steps.first().note, QString::fromUtf8(c.incomeNote));
        EXPECT_EQ(steps.at(9).note, QString::fromUtf8(c.deferredNote));
    }
}

// The statements' months are the calculation's: the demo leaver's four windows, the partial
// first month included, adding up to the 8,951,612 the calculation summed; the basic pay split by
// the month's stored basic pay and other allowances (none stored: all basic pay); a month without
// a window prints its pay month's period, a missing month nothing.
TEST(RetirementStatementRules, StatementMonthsAreTheCalculationsOwn)
{
    const std::map<std::string, QString> texts { { "RCAL_SAL_1_YM", "202405" }, { "RCAL_SAL_1_FROM", "2024-04-16" },
        { "RCAL_SAL_1_TO", "2024-04-30" }, { "RCAL_SAL_2_YM", "202404" }, { "RCAL_SAL_2_FROM", "2024-03-16" },
        { "RCAL_SAL_2_TO", "2024-04-15" }, { "RCAL_SAL_3_YM", "202403" }, { "RCAL_SAL_4_YM", "202402" },
        { "RCAL_SAL_4_FROM", "2024-02-01" }, { "RCAL_SAL_4_TO", "2024-02-15" } };
    const std::map<std::string, qint64> amounts { { "RCAL_SAL_1_AMT", 1500000 }, { "RCAL_SAL_1_DAY", 15 },
        { "RCAL_SAL_1_A001", 2700000 }, { "RCAL_SAL_1_OTH", 300000 }, { "RCAL_SAL_2_AMT", 3000000 },
        { "RCAL_SAL_3_AMT", 3000000 }, { "RCAL_SAL_4_AMT", 1451612 }, { "RCAL_SAL_4_DAY", 15 } };
    const QVector<rules::StatementMonth> months = rules::statementMonths(
        [&](const char *f) {
            const auto it = texts.find(f);
            return it == texts.end() ? QString() : it->second;
        },
        [&](const char *f) {
            const auto it = amounts.find(f);
            return it == amounts.end() ? qint64(0) : it->second;
        });
    ASSERT_EQ(months.size(), 4);
    const struct
    {
        const char *from, *to;
        qint64 amount, basic, other;
    } expected[] = { { "2024-04-16", "2024-04-30", 1500000, 1350000, 150000 },
        { "2024-03-16", "2024-04-15", 3000000, 3000000, 0 }, { "2024-02-16", "2024-03-15", 3000000, 3000000, 0 },
        { "2024-02-01", "2024-02-15", 1451612, 1451612, 0 } };
    qint64 total = 0;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(months[i].n, i + 1);
        EXPECT_EQ(months[i].from + u'|' + months[i].to,
            QString::fromLatin1(expected[i].from) + u'|' + QString::fromLatin1(expected[i].to))
            << i;
        EXPECT_EQ(months[i].amount, expected[i].amount) << i;
        EXPECT_EQ(months[i].basic, expected[i].basic) << i;
        EXPECT_EQ(months[i].other, expected[i].other) << i;
        total += months[i].basic + months[i].other;
    }
    EXPECT_EQ(total, 8951612);
    EXPECT_EQ(months[3].days, 15);
    // 2017-03-01 to 2024-04-30, both counted: the demo leaver's 2,618 days of service.
    EXPECT_EQ(rules::serviceDays(QStringLiteral("2017-03-01"), QStringLiteral("2024-04-30")), 2618);
    EXPECT_EQ(rules::serviceDays(QString(), QStringLiteral("2024-04-30")), 0);
}

// The detailed statement's average lines of a row whose days the calculation kept, worked by hand
// (trunc cuts toward zero; the stored months' pay P over d days, the ledger's basic B and other O
// of the same months, the year's bonus and annual leave Y, the accumulated leave H):
//   basic = trunc(30 B / d); bonus = trunc(30 x 3 Y / 12d); accumulated = trunc(30 x 12 H / 12d);
//   other = average wage - basic - bonus - accumulated, or trunc(30 P / d) - basic when floored.
TEST(RetirementStatementRules, AverageLinesAddUpToTheAverageWageUsed)
{
    const struct
    {
        const char *name;
        int days;
        qint64 pay, basic, other, bonus, annual, accumulated, average;
        rules::StatementAverageLines lines;
    } cases[] = {
        // R1: 30 x 7,500,000 / 91 = 2,472,527.47; 30 x 6,000,000 / (4 x 91) = 494,505.49; the
        // ledger's months (8,330,000) fall short of the stored ones (9,900,000) and the other
        // line carries the rest of 30 x 9,900,000 / 91 = 3,263,736.26: 791,209.
        { "ledger short of the stored months", 91, 9900000, 7500000, 830000, 4800000, 1200000, 0, 3758241,
            { 2472527, 791209, 494505, 0, 3758241, false, true } },
        // 92 days, the ledger as stored: N = 12 x 7,500,000 + 3 x 3,600,000 + 12 x 300,000 =
        // 104,400,000, average trunc(30 N / 1,104) = 2,836,956; basic 30 x 6,000,000 / 92 =
        // 1,956,521.7; bonus 30 x 10,800,000 / 1,104 = 293,478.3; accumulated 30 x 3,600,000 /
        // 1,104 = 97,826.1; other 489,130.4 and the 1 the cuts left: 489,131.
        { "ledger as stored", 92, 7500000, 6000000, 1500000, 3000000, 600000, 300000, 2836956,
            { 1956521, 489131, 293478, 97826, 2836956, false, false } },
        // The ordinary wage of 2,500,000 a month gives 2,500,000 x 8 / 209 x 30 = 2,870,813 a
        // month, above the pay's 30 x 6,000,000 / 90 = 2,000,000: the lines add up to less.
        { "floored by the ordinary wage", 90, 6000000, 4500000, 1500000, 0, 0, 0, 2870813,
            { 1500000, 500000, 0, 0, 2870813, true, false } },
        // Stored months lowered below the ledger's basic pay: the other line goes negative and
        // the lines still add up to the average wage used.
        { "ledger above the stored months", 90, 6000000, 6300000, 0, 0, 0, 0, 2000000,
            { 2100000, -100000, 0, 0, 2000000, false, true } },
        // A row calculated before the days were kept has no lines (its statement keeps the
        // monthly averages).
        { "no days", 0, 9900000, 7500000, 830000, 4800000, 1200000, 0, 3758241, {} },
    };
    for (const auto &c : cases) {
        rules::AverageWageFigures settlement;
        settlement.payTotal = c.pay;
        settlement.bonusTotal = c.bonus;
        settlement.annualLeave = c.annual;
        settlement.accumulatedLeave = c.accumulated;
        settlement.days = c.days;
        settlement.averageWage = c.average;
        rules::AverageWageInputs ledger;
        ledger.basic[0] = c.basic;
        ledger.other[2] = c.other;
        ledger.bonusTotal = c.bonus;
        ledger.annualLeave = c.annual;
        ledger.accumulatedLeave = c.accumulated;
        const rules::StatementAverageLines l = rules::statementAverageLines(settlement, ledger);
        EXPECT_EQ(l, c.lines) << c.name << ": " << l.basic << " " << l.other << " " << l.bonusLeave << " "
                              << l.accumulated << " " << l.total << " " << l.floored << " " << l.otherFromSettlement;
        if (c.days > 0 && !c.lines.floored)
            EXPECT_EQ(l.basic + l.other + l.bonusLeave + l.accumulated, c.average) << c.name;
    }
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
    // Every value of the page stands whole in its box as printed at 300 dpi: one line within the
    // box's width, a wrapped value within its height. Returns how many values were measured.
    static int expectValuesFit(TfrmReceiptForm &form, int page)
    {
        QImage paper(8, 8, QImage::Format_RGB32);
        paper.setDotsPerMeterX(qRound(300 / 0.0254));
        paper.setDotsPerMeterY(qRound(300 / 0.0254));
        int measured = 0;
        for (const print::Report::PlacedItem &placed : form.qrpDef.pages().at(page).items) {
            if (!placed.item->name().startsWith(QStringLiteral("qrl")) || placed.text.isEmpty())
                continue;
            const QFontMetricsF metrics(placed.item->font(), &paper);
            const QRectF box(0, 0, placed.rect.width() * 300 / 25.4, placed.rect.height() * 300 / 25.4);
            if (placed.item->wordWrap()) {
                EXPECT_LE(metrics.boundingRect(box, Qt::TextWordWrap, placed.text).height(), box.height())
                    << placed.item->name().toStdString() << " \"" << placed.text.toStdString() << '"';
            } else {
                double widest = 0;
                for (const QString &line : placed.text.split(u'\n'))
                    widest = std::max(widest, metrics.horizontalAdvance(line));
                EXPECT_LE(widest, box.width())
                    << placed.item->name().toStdString() << " \"" << placed.text.toStdString() << '"';
            }
            ++measured;
        }
        return measured;
    }
};

// R1's detailed statement: the final pay as debit, the deductions as credit, the monthly averages
// as the 30-day shares of the average wage used against a hand computation, and the tax steps as
// stored.
TEST_F(RetirementPrintsTest, DetailedStatementOfR1)
{
    exec("INSERT INTO QE020MS (YCAL_YEAR, EMP_NO, YCAL_TYPE, YCAL_TAX_RSLT_INCM_AMT, YCAL_TAX_RSLT_RESD_AMT) VALUES "
         "('2025', '10200001', '2', -50000, -5000), ('2024', '10200001', '2', 999, 99)");
    auto rows = listRows(false);
    ASSERT_EQ(rows->recordCount(), 1);
    TfrmQEP013 form;
    form.setRecords(std::move(rows));
    exportForm(form, QStringLiteral("QEP013"));
    // Debit: 1,500,000 + 100,000 + 50,000 + 0 + 480,000 + 0 + 27,584,464 + 0 = 29,714,464. Credit,
    // with the retirement taxes withheld (270,020 and 27,000, not the decided 270,026): -50,000 -
    // 5,000 + 270,020 + 27,000 + 9,000 + 35,000 + 40,000 + 3,000 = 329,020.
    // The months are the settlement's (3,300,000 each, no split of basic pay and other
    // allowances stored: all basic pay). The averages over R1's 91 days (30 + 31 + 30): basic
    // 30 x 9,900,000 / 91 = 3,263,736.26, other 0; bonus and annual leave 30 x (4,800,000 +
    // 1,200,000) / (4 x 91) = 494,505.49; accumulated 0; TOT5 = 3,263,736 + 0 + 494,505 + 0 =
    // 3,758,241, the average wage the retirement pay was calculated with.
    expectTexts(form, 0,
        { { "qrlEMP_NO", "10200001" }, { "qrlDepartment", "경영지원본부－인사부－인사과 인사1팀" },
            { "qrlPosition", "과장" }, { "qrlSocId", "800101-1234567" }, { "qrlAddress", "강원도 평창군 대관령면 1" },
            { "qrlEMP_ENT_DATE", "2018-03-01" }, { "qrlA001", "1,500,000" }, { "qrlA001_SIDE", "1,500,000" },
            { "qrlOTH_AMT", "100,000" }, { "qrlB022B033", "50,000" }, { "qrlC001C002", "480,000" },
            { "qrlRCAL_RET_AMT", "27,584,464" }, { "qrlTOT1", "29,714,464" }, { "qrlTOT1_SIDE", "29,714,464" },
            { "qrlYCAL_TAX_RSLT_INCM_AMT", "-50,000" }, { "qrlB011B012", "35,000" }, { "qrlOTH_DEDUAMT", "3,000" },
            { "qrlTOT2", "329,020" }, { "qrlTOT3", "29,385,444" }, { "qrlPERIOD3", "2025-04-16 ~ 2025-05-15" },
            { "qrlPERIOD1", "2025-06-16 ~ 2025-07-15" }, { "qrlPERIOD4", "" }, { "qrlA001_AMT1", "3,300,000" },
            { "qrlOTH_AMT1", "0" }, { "qrlA001_AVG", "3,263,736" }, { "qrlOTH_AVG", "0" },
            { "qrlBONUS_AVG", "494,505" }, { "qrlHOLI_AVG", "0" }, { "qrlTOT5", "3,758,241" },
            { "qrlTOT5_CAPTION", "합계" }, { "qrlRCAL_PAY_AVG_AMT", "3,758,241" },
            { "qrlA001_NOTE", "3개월 평균기본급" }, { "qrlOTH_NOTE", "3개월 평균기타수당" },
            { "qrlAVG_NOTE", "※ 91일 임금을 30일분으로 환산" }, { "qrlServiceDays", "2,679" },
            { "qrlLocalEarnedCaption", "지방소득세(근로소득)" },
            // R1's tax steps (the worked example): 27,584,464 less 11,000,000 over 8 years gives
            // 24,876,696, less 18,126,017 the base 6,750,679, 6 % of it 405,040, for 8 years
            // 270,026; withheld 270,020 and 27,000, paid 27,287,444.
            { "qrlTAX_CAPTION0", "퇴직소득금액" }, { "qrlTAX_AMT0", "27,584,464" },
            { "qrlTAX_CAPTION1", "근속연수공제" }, { "qrlTAX_AMT1", "11,000,000" }, { "qrlTAX_CAPTION2", "환산급여" },
            { "qrlTAX_AMT2", "24,876,696" }, { "qrlTAX_CAPTION3", "환산급여공제" }, { "qrlTAX_AMT3", "18,126,017" },
            { "qrlTAX_CAPTION4", "퇴직소득과세표준" }, { "qrlTAX_AMT4", "6,750,679" },
            { "qrlTAX_CAPTION5", "환산산출세액" }, { "qrlTAX_AMT5", "405,040" }, { "qrlTAX_CAPTION6", "산출세액" },
            { "qrlTAX_AMT6", "270,026" }, { "qrlTAX_AMT7", "0" }, { "qrlTAX_CAPTION8", "결정세액" },
            { "qrlTAX_AMT8", "270,026" }, { "qrlTAX_NOTE9", "" }, { "qrlTAX_CAPTION10", "소득세" },
            { "qrlTAX_AMT10", "270,020" }, { "qrlTAX_CAPTION11", "지방소득세" }, { "qrlTAX_AMT11", "27,000" },
            { "qrlTAX_CAPTION12", "퇴직금(공제차감)" }, { "qrlTAX_AMT12", "27,287,444" },
            { "qrlTAX_NOTE12", "퇴직금 + 퇴직위로금 − 소득세 − 지방소득세" } });
    // The notes of the older method and of past rules are not printed.
    const QString text = test::pdfPageTexts(out(QStringLiteral("QEP013.pdf"))).value(0);
    for (const char *note :
        { "퇴직급여액의 40%", "30만원×근속년수", "1000만원이하", "2009년 한함", "연평균", "주민세" })
        EXPECT_FALSE(text.contains(QString::fromUtf8(note))) << note;
}

// R1 stored as the ordinary wage's floor would leave it, and as calculated before the days were
// kept: both statements say how their average came about, and every value stands whole.
TEST_F(RetirementPrintsTest, AverageLinesOfAFlooredRowAndOfARowWithoutDays)
{
    const struct
    {
        const char *name, *update;
        std::vector<std::pair<const char *, const char *>> detailed, summary;
    } cases[] = {
        // The lines are what R1's pay gave (3,758,241 in all); the total is the ordinary wage's.
        { "floored", "RCAL_PAY_AVG_AMT = 4000000",
            { { "qrlA001_AVG", "3,263,736" }, { "qrlOTH_AVG", "0" }, { "qrlBONUS_AVG", "494,505" },
                { "qrlTOT5", "4,000,000" }, { "qrlTOT5_CAPTION", "통상임금" }, { "qrlRCAL_PAY_AVG_AMT", "4,000,000" },
                { "qrlAVG_NOTE",
                    "※ 위 월평균의 합이 통상임금보다 적어 통상임금(1일 8시간분 × 30일)을 평균임금으로 함" } },
            { { "qrlAveragePay", "3,263,736" }, { "qrlRCAL_PAY_AVG_AMT", "4,000,000" },
                { "qrlAverageNote",
                    "※ 1＋2+3 이 통상임금보다 적어 통상임금(1일 8시간분 × 30일)을 평균임금으로 함" } } },
        // The months' averages as before, over the settlement's months: 9,900,000 / 3 =
        // 3,300,000, other 0; (4,800,000 + 1,200,000) / 12 = 500,000; TOT5 cuts: 3,300,000 +
        // (4,800,000 + 120,006 + 1,200,000) / 12 = 510,000.5 -> 510,000.
        { "without days", "RCAL_AVG_DAY = NULL",
            { { "qrlA001_AVG", "3,300,000" }, { "qrlOTH_AVG", "0" }, { "qrlBONUS_AVG", "500,000" },
                { "qrlHOLI_AVG", "0" }, { "qrlTOT5", "3,810,000" }, { "qrlTOT5_CAPTION", "합계" },
                { "qrlOTH_NOTE", "3개월 평균기타수당" }, { "qrlAVG_NOTE", "" } },
            { { "qrlAveragePay", "3,300,000" }, { "qrlAverageNote", "" } } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("UPDATE QE010MS SET %1 WHERE EMP_NO = '10200001'").arg(QLatin1String(c.update)));
        TfrmQEP013 detailed;
        detailed.setRecords(listRows(false));
        const QString stem = QString::fromLatin1(c.name).replace(u' ', u'_');
        exportForm(detailed, QStringLiteral("QEP013_") + stem);
        expectTexts(detailed, 0, c.detailed);
        EXPECT_GT(expectValuesFit(detailed, 0), 50);
        TfrmQEP011 summary;
        summary.setRecords(listRows(false));
        exportForm(summary, QStringLiteral("QEP011_") + stem);
        expectTexts(summary, 0, c.summary);
        expectValuesFit(summary, 0);
    }
}

TEST_F(RetirementPrintsTest, AMalformedSalaryMonthPrintsAnEmptyPeriod)
{
    // A month the table no longer takes, as a row kept from before its check holds it.
    execKept("UPDATE QE010MS SET RCAL_SAL_2_YM = '2025X6' WHERE EMP_NO = '10200001'", "QE010MS", "RCAL_SAL_2_YM");
    TfrmQEP013 form;
    form.setRecords(listRows(false));
    ASSERT_TRUE(form.qrpDef.exportPdf(out(QStringLiteral("QEP013_malformed.pdf"))));
    expectTexts(form, 0, { { "qrlPERIOD2", "" }, { "qrlPERIOD3", "2025-04-16 ~ 2025-05-15" } });
}

// Both statements print a row for each pay month the calculation used, three or four, and no
// empty one; the lines below follow the last month.
TEST_F(RetirementPrintsTest, StatementsPrintTheMonthsThereAre)
{
    const struct
    {
        const char *name, *update;
        int months;
    } cases[] = {
        { "three months", "RCAL_SAL_4_YM = NULL", 3 },
        { "a part of a month at each end",
            "RCAL_SAL_4_YM = '202504', RCAL_SAL_4_FROM = '2025-04-01', RCAL_SAL_4_TO = '2025-04-15',"
            " RCAL_SAL_4_AMT = 1650000, RCAL_SAL_4_DAY = 15",
            4 },
    };
    static const QRegularExpression monthAmount(QStringLiteral("^qrl(RCAL_SAL_\\d_AMT|A001_AMT\\d|OTH_AMT\\d)$"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("UPDATE QE010MS SET %1 WHERE EMP_NO = '10200001'").arg(QLatin1String(c.update)));
        TfrmQEP011 summary;
        summary.setRecords(listRows(false));
        TfrmQEP013 detailed;
        detailed.setRecords(listRows(false));
        for (TfrmReceiptForm *form : std::initializer_list<TfrmReceiptForm *> { &summary, &detailed }) {
            ASSERT_EQ(form->qrpDef.prepare(), 1);
            const print::Report::Page &page = form->qrpDef.pages().at(0);
            QStringList amounts;
            double lastMonthBottom = 0;
            for (const print::Report::PlacedItem &placed : page.items)
                if (monthAmount.match(placed.item->name()).hasMatch()) {
                    amounts << placed.text;
                    lastMonthBottom = std::max(lastMonthBottom, placed.rect.bottom());
                }
            // QEP013 prints the months twice: basic pay and other allowances.
            const int blocks = form == &detailed ? 2 : 1;
            EXPECT_EQ(amounts.size(), blocks * c.months) << form->qrpDef.title().toStdString();
            EXPECT_FALSE(amounts.contains(QString())) << amounts.join(u' ').toStdString();
            // The line after the (last) months: the total, or the monthly average.
            const QString after
                = form == &detailed ? QStringLiteral("qrlOTH_AVG") : QStringLiteral("qrlRCAL_SAL_TOT_AMT");
            for (const print::Report::PlacedItem &placed : page.items)
                if (placed.item->name() == after)
                    EXPECT_NEAR(placed.rect.top(), lastMonthBottom, 0.01) << after.toStdString();
        }
    }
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
            { "qrlRCAL_SAL_TOT_AMT", "9,900,000" }, { "qrlLeaveTotal", "1,200,000" },
            // The year's bonuses and annual leave the calculation counts, and their quarter.
            { "qrlRCAL_BON_YM_TOT_AMT", "6,000,000" }, { "qrlBonusQuarter", "1,500,000" }, { "qrlSAL_4_YEAR", "" },
            { "qrlServiceDays", "2,679" }, { "qrlRCAL_RET_AMT", "27,584,464" }, { "qrlOtherPayments", "0" },
            { "qrlRCAL_PAY_AVG_AMT", "3,758,241" }, { "qrlBgnYear", "2018" }, { "qrlEndMon", "06" },
            { "qrlEndDay", "30" }, { "qrlRCAL_CONT_YEAR", "7" }, { "qrlRCAL_CONT_MON", "4" },
            { "qrlRCAL_RET_TOT_AMT", "27,584,464" },
            // "평균임금(1＋2+3)": R1's 91 days give 30 / 91 of 9,900,000 and of a quarter of the
            // bonuses and annual leave (4,800,000 + 1,200,000), adding up to the average wage used.
            { "qrlAveragePay", "3,263,736" }, { "qrlAverageBonusLeave", "494,505" }, { "qrlAverageAccumulated", "0" },
            { "qrlAverageNote", "※ 91일 임금을 30일분으로 환산" } });

    TfrmQEP011 interim;
    interim.setRecords(listRows(true));
    exportForm(interim, QStringLiteral("QEP011_interim"));
    expectTexts(interim, 0,
        { { "qrlEMP_K_NAME", "김중간" }, { "qrlDepartment", "경영지원본부－인사부－인사과 인사1팀" },
            { "qrlClassName", "3급" }, { "qrlPosition", "과장" }, { "qrlSAL_3_YEAR", "2024" }, { "qrlSAL_3_MON", "12" },
            { "qrlRCAL_BON_YM_TOT_AMT", "4,200,000" }, { "qrlRCAL_RET_TOT_AMT", "30,000,000" },
            { "qrlAveragePay", "3,000,000" }, { "qrlAverageNote", "" } });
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
            { "qrlTAX_CAPTION1", "근속연수공제" }, { "qrlTAX_AMT1", "11,000,000" },
            { "qrlTAX_CAPTION3", "환산급여공제" }, { "qrlTAX_AMT3", "18,126,017" }, { "qrlTAX_CAPTION8", "결정세액" },
            { "qrlTAX_AMT8", "270,026" }, { "qrlLocalTaxHead", "지방소득세" },
            { "qrlRCAL_TAX_CALC_INCM_AMT", "270,026" }, { "qrlRCAL_TAX_CALC_INCM_AMTPREV", "0" },
            { "qrlRCAL_TAX_CALC_INCM_AMTWITHHELD", "270,020" }, { "qrlRCAL_TAX_CALC_RESD_AMT", "27,002" },
            { "qrlRCAL_TAX_CALC_RESD_AMTWITHHELD", "27,000" }, { "qrlRCAL_TAX_CALC_TOT_AMT", "297,028" },
            { "qrlRCAL_TAX_CALC_TOT_AMTWITHHELD", "297,020" }, { "qrlReportDateYear", "2025" },
            { "qrlReportDateDay", "30" } });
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
    EXPECT_GT(expectValuesFit(form, 0), 30);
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
