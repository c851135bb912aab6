/*
 * Prints the demo company's retirement and year-end settlement forms, reads the amounts back from
 * the rendered pages and checks them against each other and against the database rows. In the
 * retirement and year-end passes the same query runs once for each form and once for the test
 * itself, and page n is compared with row n, so both results need the same order and one page per
 * record. Page amounts come through printed() and sum(), row amounts through stored(), all as
 * whole numbers with a blank counting as 0. The settlement screen pass goes first and calculates
 * one leaver in the database, so the other passes read the tables after that change. It also
 * drives the screen itself and compares the PDF it prints with one exported directly.
 */
#include "database/procs/settlement/RetirementQueries.h"
#include "database/procs/settlement/YearEndRows.h"
#include "database/procs/settlement/YearEndStatements.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/Controls.h"
#include "settlement/QEI010.h"
#include "settlement/QEP011.h"
#include "settlement/QEP012.h"
#include "settlement/QEP013.h"
#include "settlement/QEP142.h"
#include "settlement/RetirementPrintRun.h"
#include "tests/app/screens/DemoCompany.h"
#include "tests/platform/print/PdfText.h"
#include "tests/settlement/TaxSteps.h"

#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QRadioButton>

#include <initializer_list>
#include <string>

namespace {

using insa::data::DataSet;

// The demo company's retirement and year-end documents as printed: every printed total is the sum
// of its printed lines, and every printed tax the settlement row's.
class DemoDocumentsTest : public insa::test::DemoCompanyTest
{
protected:
    // The callers pass a query that is local to them, so the returned data set has to hold its
    // rows by itself once open() is done.
    std::unique_ptr<DataSet> open(insa::db::Query &q)
    {
        q.exec();
        auto rows = std::make_unique<DataSet>();
        rows->open(q);
        return rows;
    }
    std::unique_ptr<DataSet> retirementRows(bool interim)
    {
        insa::db::Query q(db());
        insa::procs::settlement::prepareSettlementList(
            q, interim, { QString(), QString(), QString(), insa::procs::settlement::CalcFilter::Calculated }, 16);
        return open(q);
    }
    // The same conditions object builds the where clause and binds its parameters, so the two
    // cannot disagree. The order by employee number is what lets a second run of this query line
    // up with the pages made from the first.
    std::unique_ptr<DataSet> yearEndRows(const QString &year)
    {
        const insa::procs::settlement::YearEndConditions where { year, QString(), QString(), QStringLiteral("Y") };
        insa::db::Query q(db(),
            insa::settlement::yearEndRowsSql(db(), insa::settlement::YearEndShape::Query)
                + insa::procs::settlement::yearEndWhere(where) + QStringLiteral(" order by A.EMP_NO"));
        insa::procs::settlement::bindYearEndWhere(q, where);
        return open(q);
    }

    // A printed amount ("1,234", "-5", empty 0) of the page.
    static qint64 printed(const insa::print::Report &report, int page, const QString &item)
    {
        // toLongLong() gives 0 for a blank text and equally for one that is not a number, so
        // "1,234" becomes 1234 and a caption would read as 0. The page index must be in range,
        // which the callers secure by checking the result of prepare() first.
        QString text = report.pages().at(page).text(QStringLiteral("qrl") + item);
        return text.remove(u',').toLongLong();
    }
    static qint64 sum(const insa::print::Report &report, int page, std::initializer_list<const char *> items)
    {
        qint64 total = 0;
        for (const char *item : items)
            total += printed(report, page, QLatin1String(item));
        return total;
    }
    // A null value, or a field the row does not have, reads as 0. That matches printed(), which
    // gives 0 for a blank item, so an amount that is null in the row and blank on the page
    // compares equal.
    static qint64 stored(const DataSet &row, const char *field)
    {
        const insa::data::Field *f = row.findField(QLatin1String(field));
        return f && !f->isNull() ? f->asInteger() : 0;
    }

    // These steps return void because GoogleTest's ASSERT macros leave the enclosing function with
    // a plain return.
    void retirementDocuments();
    void settlementScreenStatement();
    void yearEndReceipts();
};

void DemoDocumentsTest::retirementDocuments()
{
    // Counts records over both passes of the loop, once per record however many forms print it.
    int documents = 0;
    for (const bool interim : { false, true }) {
        SCOPED_TRACE(interim ? "interim" : "retirement");
        const auto rows = retirementRows(interim);
        const int count = rows->recordCount();
        // Only the retirement pass must find rows here. An empty interim pass goes through the
        // loop without a check and is caught by the count at the end.
        if (!interim)
            ASSERT_GT(count, 0) << "the demo leaver's retirement";
        TfrmQEP011 statement;
        // setRecords() is handed a data set of its own for each form, while rows stays with the
        // test, so stepping through it for the comparisons does not move a form's cursor.
        statement.setRecords(retirementRows(interim));
        TfrmQEP012 receipt;
        receipt.setRecords(retirementRows(interim));
        TfrmQEP013 detailed;
        // The detailed statement is filled for retirements only. In the interim pass the row loop
        // continues before it reads this form.
        if (!interim)
            detailed.setRecords(retirementRows(interim));
        // prepare() has to come before any page is read or drawn. Its result equal to the record
        // count is what allows the row number to serve as the page number below.
        ASSERT_EQ(statement.qrpDef.prepare(), count);
        ASSERT_EQ(receipt.qrpDef.prepare(), count);
        if (!interim)
            ASSERT_EQ(detailed.qrpDef.prepare(), count);
        // Pictures of the demo leaver's documents (the first retirement).
        if (!interim && count > 0) {
            EXPECT_FALSE(insa::test::writePagePng(statement.qrpDef, 0, QStringLiteral("QEP011_demo_page1")).isEmpty());
            EXPECT_FALSE(insa::test::writePagePng(receipt.qrpDef, 0, QStringLiteral("QEP012_demo_page1")).isEmpty());
            EXPECT_FALSE(insa::test::writePagePng(detailed.qrpDef, 0, QStringLiteral("QEP013_demo_page1")).isEmpty());
        }
        rows->first();
        // The row advances in the loop header, so the continue for interim rows still moves page
        // and row together.
        for (int page = 0; page < count; ++page, rows->next()) {
            const DataSet &row = *rows;
            SCOPED_TRACE(row.fieldByName(QStringLiteral("EMP_NO")).asString().toStdString());
            ++documents;
            // The statement: the months, the year's bonus block, the average wage and the pay.
            const auto &s = statement.qrpDef;
            EXPECT_EQ(sum(s, page, { "RCAL_SAL_1_AMT", "RCAL_SAL_2_AMT", "RCAL_SAL_3_AMT", "RCAL_SAL_4_AMT" }),
                printed(s, page, QStringLiteral("RCAL_SAL_TOT_AMT")));
            EXPECT_EQ(printed(s, page, QStringLiteral("RCAL_SAL_TOT_AMT")), stored(row, "RCAL_SAL_TOT_AMT"));
            EXPECT_EQ(sum(s, page, { "RCAL_BON_TOT_AMT", "LeaveTotal" }),
                printed(s, page, QStringLiteral("RCAL_BON_YM_TOT_AMT")));
            // The multiplication comes first because the division is in whole numbers: 1,000,001 *
            // 3 / 12 gives 250,000, whereas 3 / 12 on its own would be 0.
            EXPECT_EQ(printed(s, page, QStringLiteral("BonusQuarter")),
                printed(s, page, QStringLiteral("RCAL_BON_YM_TOT_AMT")) * 3 / 12);
            // "1＋2+3" is the average wage, or, as its note says, less than the ordinary wage that
            // set it.
            const bool floored
                = s.pages().at(page).text(QStringLiteral("qrlAverageNote")).contains(QStringLiteral("통상임금"));
            // Without days in the averaging period there is no average to split, so the parts are
            // left unchecked. When the note names the ordinary wage, the printed average must be
            // strictly above the sum of the parts; an equal sum would mean the note is out of
            // place.
            if (stored(row, "RCAL_AVG_DAY") > 0) {
                const qint64 parts = sum(s, page, { "AveragePay", "AverageBonusLeave", "AverageAccumulated" });
                if (floored)
                    EXPECT_LT(parts, printed(s, page, QStringLiteral("RCAL_PAY_AVG_AMT")));
                else
                    EXPECT_EQ(parts, printed(s, page, QStringLiteral("RCAL_PAY_AVG_AMT")));
            }
            EXPECT_EQ(sum(s, page, { "RCAL_RET_AMT", "OtherPayments" }),
                printed(s, page, QStringLiteral("RCAL_RET_TOT_AMT")));
            // The receipt: the payments and both tax rows.
            const auto &r = receipt.qrpDef;
            EXPECT_EQ(sum(r, page, { "RCAL_RET_AMT", "RCAL_HONR_AMT", "InsuranceAmt" }),
                printed(r, page, QStringLiteral("RCAL_RET_TOT_AMT")));
            EXPECT_EQ(printed(r, page, QStringLiteral("RCAL_RET_TOT_AMT")), stored(row, "RCAL_RET_TOT_AMT"));
            // The receipt's second tax row uses the item names of the first with a suffix, so the
            // empty kind checks RCAL_TAX_CALC_INCM_AMT and the other
            // RCAL_TAX_CALC_INCM_AMTWITHHELD.
            for (const char *kind : { "", "WITHHELD" }) {
                auto item = [kind](const char *stem) { return QLatin1String(stem) + QLatin1String(kind); };
                EXPECT_EQ(printed(r, page, item("RCAL_TAX_CALC_INCM_AMT"))
                        + printed(r, page, item("RCAL_TAX_CALC_RESD_AMT"))
                        + printed(r, page, item("RCAL_TAX_CALC_SPC_AMT")),
                    printed(r, page, item("RCAL_TAX_CALC_TOT_AMT")))
                    << kind;
            }
            EXPECT_EQ(
                printed(r, page, QStringLiteral("RCAL_TAX_CALC_INCM_AMT")), stored(row, "RCAL_TAX_CALC_INCM_AMT"));
            // The two withheld items are compared with differently named columns: the income tax
            // with the REAL column, the local tax with the CALC one.
            EXPECT_EQ(printed(r, page, QStringLiteral("RCAL_TAX_CALC_INCM_AMTWITHHELD")),
                stored(row, "RCAL_TAX_REAL_INCM_AMT"));
            EXPECT_EQ(printed(r, page, QStringLiteral("RCAL_TAX_CALC_RESD_AMTWITHHELD")),
                stored(row, "RCAL_TAX_CALC_RESD_AMT"));
            // The receipt's tax steps follow from the payment to the decided tax, by the method of
            // the leaving date; the decided local tax is a tenth of the decided income tax.
            const QString endDate = row.fieldByName(QStringLiteral("RCAL_END_DATE")).asString();
            // Kept for the detailed statement further down, whose first steps must show the same
            // amounts.
            const QVector<insa::test::PrintedStep> settled = insa::test::printedSteps(r.pages().at(page));
            insa::test::expectStepsFollow(
                settled, printed(r, page, QStringLiteral("RCAL_RET_TOT_AMT")), endDate, false);
            // Whole-number division drops the last digit, so an income tax of 123,456 calls for a
            // local tax of 12,345. This compares two printed items and does not involve the row.
            EXPECT_EQ(printed(r, page, QStringLiteral("RCAL_TAX_CALC_RESD_AMT")),
                printed(r, page, QStringLiteral("RCAL_TAX_CALC_INCM_AMT")) / 10);
            if (interim)
                continue;
            // The detailed statement: debit, credit, what is paid, the averages and the taxes.
            const auto &d = detailed.qrpDef;
            EXPECT_EQ(
                sum(d, page,
                    { "A001", "OTH_AMT", "B022B033", "C004", "C001C002", "C003", "RCAL_RET_AMT", "RCAL_HONR_AMT2" }),
                printed(d, page, QStringLiteral("TOT1")));
            EXPECT_EQ(sum(d, page,
                          { "YCAL_TAX_RSLT_INCM_AMT", "YCAL_TAX_RSLT_RESD_AMT", "RCAL_TAX_CALC_INCM_AMT",
                              "RCAL_TAX_CALC_RESD_AMT", "A021", "B011B012", "B021B022", "OTH_DEDUAMT" }),
                printed(d, page, QStringLiteral("TOT2")));
            // What is paid is the debit total less the credit total, both as printed: 5,000,000
            // and 1,200,000 must leave 3,800,000.
            EXPECT_EQ(printed(d, page, QStringLiteral("TOT1")) - printed(d, page, QStringLiteral("TOT2")),
                printed(d, page, QStringLiteral("TOT3")));
            // This form spreads the pay over two lines of four amounts. Together they must reach
            // the same stored total as the four monthly sums of the statement.
            EXPECT_EQ(sum(d, page,
                          { "A001_AMT1", "A001_AMT2", "A001_AMT3", "A001_AMT4", "OTH_AMT1", "OTH_AMT2", "OTH_AMT3",
                              "OTH_AMT4" }),
                stored(row, "RCAL_SAL_TOT_AMT"));
            // The shares add up to the printed average only when the ordinary wage did not replace
            // it, so the note read from the statement page decides here too.
            if (stored(row, "RCAL_AVG_DAY") > 0 && !floored)
                EXPECT_EQ(sum(d, page, { "A001_AVG", "OTH_AVG", "BONUS_AVG", "HOLI_AVG" }),
                    printed(d, page, QStringLiteral("TOT5")));
            // The item has the same name as one on the receipt but another source: here it shows
            // the REAL column, while the receipt's unsuffixed item shows the CALC column.
            EXPECT_EQ(
                printed(d, page, QStringLiteral("RCAL_TAX_CALC_INCM_AMT")), stored(row, "RCAL_TAX_REAL_INCM_AMT"));
            // The tax steps from the payment to the tax withheld and the pay after it, the same
            // steps as the receipt's up to the decided tax.
            const QVector<insa::test::PrintedStep> steps = insa::test::printedSteps(d.pages().at(page));
            insa::test::expectStepsFollow(steps, sum(d, page, { "RCAL_RET_AMT", "RCAL_HONR_AMT2" }), endDate, true);
            // Has to stop the function on failure, because the loop below indexes steps by the
            // positions of settled. It also demands at least one step beyond those of the receipt.
            ASSERT_GT(steps.size(), settled.size());
            for (int i = 0; i < settled.size(); ++i)
                EXPECT_EQ(steps.at(i).amount, settled.at(i).amount) << steps.at(i).caption.toStdString();
            // Counted from the end, since the number of steps before it may vary. With ten steps
            // this reads index 7 for the tax withheld, and the last one, index 9, is the pay after
            // tax.
            EXPECT_EQ(steps.at(steps.size() - 3).amount, stored(row, "RCAL_TAX_REAL_INCM_AMT"));
            EXPECT_EQ(steps.last().amount, stored(row, "RCAL_RET_REAL_AMT"));
        }
    }
    EXPECT_GE(documents, 3) << "the leaver's retirement and the two interim settlements";
}

// This year's leaver (10190031) calculated: the statement 퇴직정산 prints is the one the retirement
// query's rows print, with the average wage's lines and note of the calculation's days, and the
// query's detailed statement shows the same shares of it.
void DemoDocumentsTest::settlementScreenStatement()
{
    const QString empNo = QStringLiteral("10190031");
    // MAX returns null when the employee has no such record, so the check that follows stops the
    // step before the procedure is called with an empty date.
    const QString retDate = insa::db::Query::scalar(db(),
        QStringLiteral("SELECT MAX(RCAL_RET_DATE) FROM QE010MS WHERE EMP_NO = :pEMP_NO AND RCAL_TYPE = '1'"),
        { { QStringLiteral("pEMP_NO"), empNo } });
    ASSERT_FALSE(retDate.isEmpty());
    {
        insa::db::StoredProc proc(db(), QStringLiteral("PR_QEI010_02"));
        // All pairs need the same type, a C string with a QString, because the braced list deduces
        // a single element type. That is why the blank work day is written as QString().
        for (const auto &[name, value] : { std::pair { "pTYPE", QStringLiteral("1") },
                 std::pair { "pRET_DATE", retDate }, std::pair { "pEMP_NO", empNo },
                 std::pair { "pWORK_DAY", QString() }, std::pair { "pU_EMP_NO", QStringLiteral("10000001") },
                 std::pair { "pU_IP", QStringLiteral("10.0.0.1") } })
            proc.setParam(QLatin1String(name), value);
        proc.execProc();
    }
    // The same date at both ends together with the employee number narrows the search to one
    // settlement, hence the single page expected of each form. The filter asks for calculated
    // rows, so the procedure above must have run.
    const insa::procs::settlement::SettlementSearch search { empNo, retDate, retDate,
        insa::procs::settlement::CalcFilter::Calculated };
    TfrmQEP011 listed;
    listed.setRecords(insa::settlement::retirementPrintRows(db(), false, search));
    TfrmQEP013 detailed;
    detailed.setRecords(insa::settlement::retirementPrintRows(db(), false, search));
    ASSERT_EQ(listed.qrpDef.prepare(), 1);
    ASSERT_EQ(detailed.qrpDef.prepare(), 1);
    const auto &s = listed.qrpDef, &d = detailed.qrpDef;
    // The statement shows as one amount what the detailed form splits in two; the other two shares
    // and the total match one to one.
    EXPECT_EQ(printed(s, 0, QStringLiteral("AveragePay")), sum(d, 0, { "A001_AVG", "OTH_AVG" }));
    EXPECT_EQ(printed(s, 0, QStringLiteral("AverageBonusLeave")), printed(d, 0, QStringLiteral("BONUS_AVG")));
    EXPECT_EQ(printed(s, 0, QStringLiteral("AverageAccumulated")), printed(d, 0, QStringLiteral("HOLI_AVG")));
    EXPECT_EQ(printed(s, 0, QStringLiteral("RCAL_PAY_AVG_AMT")), printed(d, 0, QStringLiteral("TOT5")));
    EXPECT_FALSE(s.pages().at(0).text(QStringLiteral("qrlAverageNote")).isEmpty());

    const QString pdf = QDir::current().filePath(QStringLiteral("QEI010_demo_statement.pdf"));
    const QString expectedPdf = QDir::current().filePath(QStringLiteral("QEP011_demo_listed.pdf"));
    ASSERT_TRUE(listed.qrpDef.exportPdf(expectedPdf));
    // Removes a file left by an earlier run, which could otherwise pass for the output of this
    // one. The printer file must be set before the screen prints.
    QFile::remove(pdf);
    dialogs.setDefaultPrinterFile(pdf);
    std::unique_ptr<TfrmQEI010> screen(insa::forms::createForm<TfrmQEI010>());
    screen->show();
    screen->edtSearchEMP_NO->setText(empNo);
    screen->bbtSearchClick();
    // The search has to fill the screen before anything is printed, and the single record makes it
    // the same settlement as in the exported file.
    ASSERT_EQ(screen->cdsDef->recordCount(), 1);
    ASSERT_TRUE(screen->bbtPrint->isEnabled());
    screen->rbtPrintCalc->setChecked(true);
    screen->PreviewFlag = 0;
    dialogs.clear();
    // The answer has to be in place before DoPrint(), as the test gets no chance to reply while
    // that call is running.
    dialogs.answer(QMessageBox::Yes);
    screen->DoPrint();
    // The same text on the printer as in the file (the spacing of the two renderings aside).
    auto words = [](const QString &path) {
        // Only the first page is compared. simplified() turns line breaks and runs of blanks into
        // single spaces and remove() then drops those, so "1 234", a line break and "5" become
        // "12345". A file without pages yields an empty string.
        return insa::test::pdfPageTexts(path).value(0).simplified().remove(u' ').toStdString();
    };
    // Without this check, two files that both gave no text would compare as equal.
    EXPECT_FALSE(words(pdf).empty());
    EXPECT_EQ(words(pdf), words(expectedPdf));
}

void DemoDocumentsTest::yearEndReceipts()
{
    insa::db::Query years(
        db(), QStringLiteral("SELECT DISTINCT YCAL_YEAR FROM QE020MS WHERE YCAL_CALC_YN = 'Y' ORDER BY YCAL_YEAR"));
    years.exec();
    // The years are collected first, so the loop below runs its own queries after this one has
    // been read to the end.
    QStringList list;
    while (years.next())
        list << years.str(0);
    ASSERT_FALSE(list.isEmpty());
    int receipts = 0;
    for (const QString &year : list) {
        SCOPED_TRACE(year.toStdString());
        const auto rows = yearEndRows(year);
        TfrmQEP142 form;
        // A second run of the query that filled rows; the ordering by employee number keeps the
        // receipts in step with it.
        form.setRecords(yearEndRows(year));
        const auto &r = form.qrpDef;
        ASSERT_EQ(form.qrpDef.prepare(), rows->recordCount());
        rows->first();
        for (int page = 0; page < r.pages().size(); ++page, rows->next()) {
            const DataSet &row = *rows;
            SCOPED_TRACE(row.fieldByName(QStringLiteral("EMP_NO")).asString().toStdString());
            // The rows the year-end run calculated (the earned-income filing's seeded rows hold
            // their results only).
            if (row.fieldByName(QStringLiteral("YCAL_INCM_TAX_STND_AMT")).isNull())
                continue;
            // Counts only rows that get past the skip above, so the final check fails if the loops
            // never reached a comparison.
            ++receipts;
            // A picture of the receipt of the employee with rent and pension savings credits.
            if (row.fieldByName(QStringLiteral("EMP_NO")).asString() == u"10190001")
                EXPECT_FALSE(
                    insa::test::writePagePng(form.qrpDef, page, QStringLiteral("QEP142_demo_page1")).isEmpty());
            auto p = [&](const char *item) { return printed(r, page, QLatin1String(item)); };
            EXPECT_EQ(sum(r, page, { "YCAL_SPCD_1_DAMT", "YCAL_SPCD_4_DAMT" }), p("YCAL_SPCD_TOT_AMT"));
            // Deductions can exceed the income, and the result then stops at zero: 10,000,000 less
            // 12,000,000 must print 0, not -2,000,000.
            EXPECT_EQ(std::max<qint64>(0,
                          p("YCAL_INCM_AMT")
                              - sum(r, page,
                                  { "YCAL_HM1D_SELF_DAMT", "YCAL_HM1D_MATE_DAMT", "YCAL_HM1D_FAM_DAMT",
                                      "YCAL_HM2D_OLD_DAMT", "YCAL_HM2D_OBS_DAMT", "YCAL_HM2D_WOMN_DAMT",
                                      "YCAL_HM2D_ONE_DAMT", "YCAL_PENS_DAMT", "YCAL_SPCD_TOT_AMT" })),
                p("YCAL_RSLT_INCM_AMT"));
            EXPECT_EQ(sum(r, page,
                          { "YCAL_NTXD_1_DAMT", "YCAL_NTXD_7_DAMT", "YCAL_SPCD_4_1_DAMT", "YCAL_NTXD_3_DAMT",
                              "YCAL_NTXD_4_DAMT", "YCAL_NTXD_5_DAMT", "LongTermFundDamt" }),
                p("YCAL_NTXD_TOT_AMT"));
            // The amount over the overall limit is added back to the base before the cut at zero:
            // 30,000,000 - 8,000,000 + 1,000,000 gives 23,000,000.
            EXPECT_EQ(std::max<qint64>(0, p("YCAL_RSLT_INCM_AMT") - p("YCAL_NTXD_TOT_AMT") + p("YCAL_TOT_LIM_AMT")),
                p("YCAL_INCM_TAX_STND_AMT"));
            EXPECT_EQ(sum(r, page, { "YCAL_TAXR_1_DAMT", "YCAL_TAXR_2_DAMT" }), p("YCAL_TAXR_TOT_AMT"));
            EXPECT_EQ(sum(r, page,
                          { "YCAL_TAXD_1_DAMT", "YCAL_TAXD_6_DAMT", "YCAL_TAXD_22_FAM_BON_DAMT", "YCAL_SPCD_6_DAMT",
                              "PensionAccountCredit", "YCAL_TAXD_12_GINS_TOT_DAMT", "MedicalCredit",
                              "YCAL_TAXD_14_EDUC_LDAMT", "DonationCredit", "YCAL_TAXD_17_MONT_AMT", "YCAL_TAXD_3_DAMT",
                              "YCAL_TAXD_5_DAMT", "YCAL_TAXD_7_DAMT", "YCAL_STND_DTAX" }),
                p("YCAL_TAXD_TOT_AMT"));
            // Reductions and credits can lower the tax to zero but not below: 500,000 with credits
            // of 740,000 leaves 0.
            EXPECT_EQ(std::max<qint64>(0, p("YCAL_TAX_AMT") - p("YCAL_TAXR_TOT_AMT") - p("YCAL_TAXD_TOT_AMT")),
                p("YCAL_TAX_CALC_INCM_AMT"));
            // The tax rows: each row's total, the decided tax the row's, the balance cut to tens.
            for (const char *stem : { "YCAL_TAX_CALC_", "YCAL_TAX_PAYM_1_", "YCAL_TAX_PAYM_0_", "YCAL_TAX_RSLT_" }) {
                const QString s = QLatin1String(stem);
                EXPECT_EQ(printed(r, page, s + QStringLiteral("INCM_AMT"))
                        + printed(r, page, s + QStringLiteral("RESD_AMT"))
                        + printed(r, page, s + QStringLiteral("SPC_AMT")),
                    printed(r, page, s + QStringLiteral("TOT_AMT")))
                    << stem;
            }
            for (const char *tax : { "INCM", "RESD" }) {
                const QString t = QLatin1String(tax);
                // Puts the tax between stem and ending, so "YCAL_TAX_RSLT_" with RESD gives
                // "YCAL_TAX_RSLT_RESD_AMT". The name serves for the printed item and for the row's
                // field alike.
                auto col = [&](const char *stem) { return QLatin1String(stem) + t + QStringLiteral("_AMT"); };
                EXPECT_EQ(
                    printed(r, page, col("YCAL_TAX_CALC_")), stored(row, col("YCAL_TAX_CALC_").toLatin1().constData()));
                // Both prepaid rows come off the decided tax, and dividing then multiplying by 10
                // cuts toward zero: a balance of 2,345 becomes 2,340, and a refund of -2,345
                // becomes -2,340, not -2,350.
                EXPECT_EQ((printed(r, page, col("YCAL_TAX_CALC_")) - printed(r, page, col("YCAL_TAX_PAYM_1_"))
                              - printed(r, page, col("YCAL_TAX_PAYM_0_")))
                        / 10 * 10,
                    printed(r, page, col("YCAL_TAX_RSLT_")))
                    << tax;
            }
            // Issued on the day the settlement was calculated.
            const QString calculated = row.fieldByName(QStringLiteral("U_DATE")).asString().left(10);
            EXPECT_EQ(r.pages().at(page).text(QStringLiteral("qrlReportDateYear")) + u'-'
                    + r.pages().at(page).text(QStringLiteral("qrlReportDateMon")) + u'-'
                    + r.pages().at(page).text(QStringLiteral("qrlReportDateDay")),
                calculated);
        }
    }
    // Every row may be skipped for a null tax base, in which case the loops would pass without
    // having checked a receipt.
    EXPECT_GT(receipts, 0);
}

// One test: the demo seed is applied once per process (and PostgreSQL schema).
TEST_F(DemoDocumentsTest, RetirementAndYearEndDocumentsAddUpToTheirTotalsAndPrintTheSettlementsTaxes)
{
    {
        SCOPED_TRACE("the settlement screen's statement");
        // Runs before the other two because it recalculates a leaver whom the retirement pass may
        // print. A failed ASSERT inside a step ends that step only, and the following ones still
        // run; the trace names the step in the failure message.
        settlementScreenStatement();
    }
    {
        SCOPED_TRACE("retirement documents");
        retirementDocuments();
    }
    SCOPED_TRACE("year-end receipts");
    yearEndReceipts();
}

} // namespace
