/*
 * Checks how the company's details are read from an ini file, and above all how a missing key
 * differs from a bad value. Each case writes its own insa.ini in a new temporary directory and
 * passes the open settings to fromSettings. A missing key gives the built-in default, while a tax
 * office code that is present but malformed gives an empty string.
 */
#include "framework/lib/CompanyIdentity.h"

#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(CompanyIdentity, TheTaxOfficeCodeIsThreeDigitsOrNothing)
{
    // Surrounding blanks are trimmed before the length is checked, so " 603 " is valid. An empty
    // value counts as configured and does not bring back the default. The full-width row matters
    // because QChar::isDigit accepts such digits, so that test alone would let them through.
    const struct
    {
        const char *configured; // nullptr: the key is absent
        const char *expected;
    } cases[] = {
        { nullptr, "225" }, // the default, the office of the default registration number
        { "101", "101" },
        { " 603 ", "603" },
        { "12", "" },
        { "1234", "" },
        { "12a", "" },
        { "１２３", "" }, // full-width digits are no code
        { "", "" },
    };
    for (const auto &c : cases) {
        // A new directory for each case keeps a key written by one row from being present in the
        // next.
        QTemporaryDir dir;
        QSettings ini(dir.filePath(QStringLiteral("insa.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Company/Name"), QStringLiteral("다른회사"));
        // The key is left out completely for nullptr; writing an empty value would test a
        // different case.
        if (c.configured)
            ini.setValue(QStringLiteral("Company/TaxOfficeCode"), QString::fromUtf8(c.configured));
        ini.sync();
        const CompanyIdentity company = CompanyIdentity::fromSettings(ini, dir.path());
        EXPECT_EQ(company.taxOfficeCode, QString::fromUtf8(c.expected)) << (c.configured ? c.configured : "(absent)");
        // A rejected code affects only its own field; the name is still read.
        EXPECT_EQ(company.name, QStringLiteral("다른회사"));
    }
}

// The home page of the promotional mail: the configured address, the company's own without one.
TEST(CompanyIdentity, HomePageOfTheMemberMail)
{
    const struct
    {
        const char *configured;
        const char *expected;
    } cases[] = { { nullptr, "http://www.harinresort.co.kr" }, { "https://harin.example", "https://harin.example" } };
    // The address is passed on exactly as configured; only a missing key selects the default.
    for (const auto &c : cases) {
        QTemporaryDir dir;
        QSettings ini(dir.filePath(QStringLiteral("insa.ini")), QSettings::IniFormat);
        if (c.configured)
            ini.setValue(QStringLiteral("Company/HomePage"), QString::fromUtf8(c.configured));
        ini.sync();
        EXPECT_EQ(CompanyIdentity::fromSettings(ini, dir.path()).homePage, QString::fromUtf8(c.expected));
    }
}

} // namespace
