/*
 * Prepares the printed forms TfrmQEP142, TfrmQEP143 and TfrmQEP144 from one in-memory row and
 * reads the text of named items on the first page, without a database. A test builds the row,
 * hands it to setRecords together with any identity or copy kind, calls prepare and then looks at
 * the page. The cases fix how codes become marks, how numbers, names and dates are laid out, and
 * what happens when a value is blank or a field is missing.
 */
#include "platform/data/DataSet.h"
#include "settlement/QEP142.h"
#include "settlement/QEP143.h"
#include "settlement/QEP144.h"

#include <gtest/gtest.h>
#include <memory>

using namespace insa;

namespace {

// One in-memory row of text fields and whole-number amounts.
std::unique_ptr<data::DataSet> row(const QList<std::pair<const char *, const char *>> &texts,
    const QList<std::pair<const char *, qint64>> &amounts = {})
{
    // The fields have to be declared before createDataSet, and the values go in between append and
    // post. A field left out of both lists does not exist in the row at all, which is different
    // from an empty one.
    auto rows = std::make_unique<data::DataSet>();
    for (const auto &t : texts)
        rows->addField(QLatin1String(t.first), data::FieldType::String, 40);
    for (const auto &a : amounts)
        rows->addField(QLatin1String(a.first), data::FieldType::LargeInt);
    rows->createDataSet();
    rows->append();
    for (const auto &t : texts)
        rows->fieldByName(QLatin1String(t.first)).setAsString(QString::fromUtf8(t.second));
    for (const auto &a : amounts)
        rows->fieldByName(QLatin1String(a.first)).setAsInteger(a.second);
    rows->post();
    return rows;
}

// A two-syllable name shows the padding: the receipt prints 김하 with two spaces between the
// syllables, the certificate's owner line with four.
CompanyIdentity twoSyllableRepresentative()
{
    CompanyIdentity c;
    c.repName = QStringLiteral("김하");
    return c;
}

TEST(ReceiptFormsTest, TheYearEndReceiptMarksTheCopyResidenceAndNationality)
{
    // In a pair of boxes the first stands for Y or I. Blank codes fall to the second box: the
    // third case has no residence or nationality code and prints as non-resident and foreign, with
    // the country. A blank single rate counts as N, as the first case shows.
    const struct
    {
        const char *copy, *resident, *io, *simpleRate;
        const char *expected; // title kind, resident Y/N, domestic I/O, single rate Y/N, country
    } cases[] = {
        { "1", "Y", "I", "", "(소득자 보관용) ■□ ■□ □■ -" },
        { "2", "N", "O", "Y", "(발행자 보관용) □■ □■ ■□ 미국" },
        { "", "", "", "N", "(발행자 보관용) □■ □■ □■ 미국" },
    };
    for (const auto &c : cases) {
        TfrmQEP142 form;
        form.setIdentity(twoSyllableRepresentative());
        form.CopyKind = QLatin1String(c.copy);
        // The country is 미국 in all three cases, so its absence from the first page is the form's
        // doing for a domestic employee and not a gap in the data.
        form.setRecords(row({ { "YCAL_MNG_NO", "20250015" }, { "EMP_RESIDENT_YN", c.resident },
            { "EMP_CNTRY_IO_TYPE", c.io }, { "YCAL_FORG_SMPL_RATE_YN", c.simpleRate },
            { "YCAL_END_DATE", "2025-12-31" }, { "EMP_CNTRY_NAME", "미국" }, { "EMP_SOC_ID", "8001011234567" } }));
        ASSERT_EQ(form.qrpDef.prepare(), 1);
        const auto &page = form.qrpDef.pages().at(0);
        auto text = [&](const char *item) { return page.text(QLatin1String(item)); };
        // An empty country becomes "-" so that the joined text keeps a visible last part.
        const QString country = text("qrlEMP_CNTRY_NAME");
        EXPECT_EQ(QStringList({ text("qrlTitleKind"), text("qrlRESIDENT_Y") + text("qrlRESIDENT_N"),
                                  text("qrlCNTRY_I") + text("qrlCNTRY_O"), text("qrlFORG_Y") + text("qrlFORG_N"),
                                  country.isEmpty() ? QStringLiteral("-") : country })
                      .join(u' '),
            QString::fromUtf8(c.expected))
            << c.copy;
        // The number is split after the year, 20250015 to 2025-0015, and the one below after six
        // digits.
        EXPECT_EQ(text("qrlRCAL_MNG_NO"), "2025-0015");
        EXPECT_EQ(text("qrlEMP_SOC_ID"), "800101-1234567");
        EXPECT_EQ(text("qrlOwnerName"), "김  하");
        EXPECT_EQ(text("qrlReportOwnerName"), "김  하");
        EXPECT_EQ(text("qrlReportDateMon"), "12");
        EXPECT_EQ(text("qrlYCAL_TAX_CALC_INCM_AMT"), ""); // no field of the name: empty
    }
}

// The tax table of the receipt and of the combined ledger sheet names the local tax on income as
// the forms of the settlement's year do: "주민세" up to 2009, "지방소득세" since.
TEST(ReceiptFormsTest, TheTaxTableNamesTheLocalTaxOfTheYear)
{
    // 2009 and 2010 are the two sides of the change of name. The last case has an empty end date,
    // so the name must come from YCAL_YEAR.
    const struct
    {
        const char *end, *year, *name;
    } cases[] = {
        { "2009-12-31", "2009", "주민세" }, { "2010-12-31", "2010", "지방소득세" },
        { "2025-12-31", "2025", "지방소득세" }, { "", "2025", "지방소득세" }, // a row without its end date: its year
    };
    for (const auto &c : cases) {
        TfrmQEP142 receipt;
        // The receipt needs the residence, nationality and rate codes even though this test
        // ignores them, because it reads them by name; the ledger sheet prepares with just the
        // date and the year.
        receipt.setRecords(
            row({ { "YCAL_MNG_NO", "20250015" }, { "EMP_RESIDENT_YN", "Y" }, { "EMP_CNTRY_IO_TYPE", "I" },
                { "YCAL_FORG_SMPL_RATE_YN", "" }, { "YCAL_END_DATE", c.end }, { "YCAL_YEAR", c.year } }));
        TfrmQEP143 sheet;
        sheet.setRecords(row({ { "YCAL_END_DATE", c.end }, { "YCAL_YEAR", c.year } }));
        // Both reports print the name in an item called qrlLocalTaxName, so one check serves for
        // the two.
        for (print::Report *report : { &receipt.qrpDef, &sheet.qrpDef }) {
            ASSERT_EQ(report->prepare(), 1);
            EXPECT_EQ(report->pages().at(0).text(QStringLiteral("qrlLocalTaxName")), QString::fromUtf8(c.name))
                << c.end << ' ' << c.year << ' ' << report->title().toStdString();
        }
    }
}

TEST(ReceiptFormsTest, AReceiptRowWithoutAFieldReadByNameStopsThePrint)
{
    TfrmQEP142 form;
    // EMP_CNTRY_IO_TYPE is the field left out. An item that merely finds no field of its name
    // prints empty, as qrlYCAL_TAX_CALC_INCM_AMT does above, but a code the form itself reads must
    // exist.
    form.setRecords(row({ { "YCAL_MNG_NO", "20250015" }, { "EMP_RESIDENT_YN", "Y" }, { "YCAL_END_DATE", "2025-12-31" },
        { "YCAL_FORG_SMPL_RATE_YN", "" } }));
    // The row is accepted by setRecords; the error is expected from prepare, when the form reads
    // the field.
    EXPECT_ANY_THROW(form.qrpDef.prepare());
}

TEST(ReceiptFormsTest, TheCertificateBlanksZeroMonthsAndNotesOnlyWithoutTaxFreePay)
{
    // The note appears for a tax-free amount of "0" and is dropped for "150000". An empty amount
    // is not taken as zero and gives no note either.
    const struct
    {
        const char *noTax;
        bool note;
    } cases[] = { { "0", true }, { "150000", false }, { "", false } };
    for (const auto &c : cases) {
        TfrmQEP144 form;
        form.setIdentity(twoSyllableRepresentative());
        // Year, month and day arrive as separate texts, so the day keeps its leading zero and
        // prints as "02".
        form.setRecords(row({ { "RCAL_MNG_NO", "20250003" }, { "EMP_K_NAME", "홍길" }, { "ReportDateYear", "2025" },
                                { "ReportDateMon", "06" }, { "ReportDateDay", "02" }, { "NO_TAX", c.noTax } },
            { { "ALLW_AMT_01", 2000000 }, { "ALLW_AMT_02", 0 } }));
        ASSERT_EQ(form.qrpDef.prepare(), 1);
        const auto &page = form.qrpDef.pages().at(0);
        EXPECT_EQ(page.text("qrlALLW_AMT_01"), "2,000,000");
        // A month of 0 prints as nothing, while 2000000 gets its thousands separators.
        EXPECT_EQ(page.text("qrlALLW_AMT_02"), "");
        EXPECT_EQ(page.text("qrlRCAL_MNG_NO"), "2025-0003");
        EXPECT_EQ(page.text("qrlEMP_K_NAME2"), "홍  길");
        EXPECT_EQ(page.text("qrlReportOwnerName"), "김    하");
        EXPECT_EQ(page.text("qrlReportDateDAY2"), "02");
        // Both sides are negated: the label must be empty exactly when no note is expected.
        EXPECT_EQ(page.text("QRLabel28").isEmpty(), !c.note) << c.noTax;
    }
}

} // namespace
