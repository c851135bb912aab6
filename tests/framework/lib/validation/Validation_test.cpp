/*
 * Checks the validation and text helpers on plain values, without a database or a window. The
 * table tests run through a local array and add the input to the message, because a failed EXPECT
 * carries on with the next case and would not say which one it was. Many cases sit just on either
 * side of a rule, such as a date that exists in one year and not in another. Several of the
 * rejected numbers break a single rule, so a case fails for the reason it names.
 */
#include "framework/lib/Validation.h"

#include <gtest/gtest.h>

namespace {

// A valid resident number (check digit 8 for 900101-123456_) and a valid foreigner number
// (900101-5: born 1990, office 24, kind digit 8, check digit 0).
const QString kResident = QStringLiteral("9001011234568");
// The check digit takes the weights 2 to 9 and then 2 to 5. The sum is 168, 168 mod 11 is 3, 11 -
// 3 is 8, and a foreigner's number adds 2: 10, of which the last digit, 0, is kept.
const QString kForeigner = QStringLiteral("9001015244580");

// The resident rule uses the same weights without the added 2: for 900101-123456 the sum is 124,
// 124 mod 11 is 3, and 11 - 3 gives 8.
TEST(Validation, CheckResidentNo)
{
    const struct
    {
        QString number;
        // Matters only for a number that is empty or all blanks.
        bool emptyAllowed;
        bool valid;
    } cases[] = {
        { QString(), true, true },
        { QString(), false, false },
        { QStringLiteral("   "), true, true },
        { kResident, false, true },
        { QStringLiteral("900101-1234568"), false, true },
        { QStringLiteral("9001011234565"), false, false }, // wrong check digit
        { QStringLiteral("900101123456"), false, false }, // 12 digits
        { QStringLiteral("1234567890"), false, false }, // wrong business check digit
        // A business registration number by its own check digit.
        { QStringLiteral("2208103013"), false, true },
        { QStringLiteral("220-81-03013"), false, true },
        { QStringLiteral("2208103014"), false, false },
        { QStringLiteral("1048100000"), false, true }, // weighted sum ending in 0: check digit 0
        { QStringLiteral("1048100003"), false, false },
        { QStringLiteral("1234506782"), false, false }, // 7th digit 6: checked as a foreigner
        { QStringLiteral("22081030131"), false, false }, // 11 digits
        // The digits count whatever stands between them, for residents and foreigners alike.
        { QStringLiteral("900101x1234568"), false, true },
        { QStringLiteral("900101.1234568"), false, true },
        { QStringLiteral(" 900101 - 1234568 "), false, true },
        { QStringLiteral("900101.1234565"), false, false },
        { QStringLiteral("-9001011234568"), false, false }, // a "-" in front is no separator
        { kForeigner, false, true }, // 7th digit 5: checked as a foreigner
        { QStringLiteral("900101-5244580"), false, true },
        { QStringLiteral("900101x5244580"), false, true },
        { QStringLiteral("900101.5244580"), false, true },
        { QStringLiteral("9001015244581"), false, false },
        { QStringLiteral("900101x5244581"), false, false },
        // A text without any digit is no empty number.
        { QStringLiteral("abc"), true, false },
        { QStringLiteral(" - "), true, false },
        { QStringLiteral("abc"), false, false },
    };
    // The seventh digit is looked at before the length. 1234506782 would pass as a business number
    // (114 plus the tens digit of 8 * 5 is 118, so the check digit is 2), but its 6 sends it to
    // the foreigner check, where ten digits fail.
    for (const auto &c : cases)
        EXPECT_EQ(CheckResidentNo(c.number, c.emptyAllowed), c.valid)
            << c.number.toStdString() << " " << c.emptyAllowed;
}

// Blanks around the number are accepted but separators are not, whereas CheckResidentNo takes the
// same foreigner number with a separator in it.
TEST(Validation, CheckForeignerNo)
{
    const struct
    {
        QString number;
        bool valid;
    } cases[] = {
        { kForeigner, true },
        { QStringLiteral(" 9001015244580 "), true },
        { QStringLiteral("900101-5244580"), false }, // separators are not accepted
        { QStringLiteral("9002305244585"), false }, // 1990-02-30
        { QStringLiteral("9001015134580"), false }, // office 13 is odd
        { QStringLiteral("9001015244553"), false }, // kind digit 5
        { QStringLiteral("9001011234568"), false }, // sex digit 1
        { QStringLiteral("9001015244581"), false }, // check digit
        { QStringLiteral("0502287244588"), true }, // 7: born in the 2000s
        { QStringLiteral("0002297244585"), true }, // 2000-02-29 exists
        { QStringLiteral("0002295244580"), false }, // 1900-02-29 does not
        { QString(), false },
    };
    // The seventh digit sets the century of the birth date: with 7, 000229 is 2000-02-29, a leap
    // day, and with 5 it is 1900-02-29, which never existed. 9002305244585 has a correct check
    // digit (184 mod 11 is 8, 3 + 2 is 5), so only its date can fail it.
    for (const auto &c : cases)
        EXPECT_EQ(CheckForeignerNo(c.number), c.valid) << c.number.toStdString();
}

// Separators and blanks are dropped, and exactly eight digits must remain: "2024-3-5" leaves only
// six, so months and days need their leading zero.
TEST(Validation, IsValidDate)
{
    const struct
    {
        const char *text;
        // The caller chooses the result for an empty text, so one function serves both optional
        // and required fields.
        bool emptyResult;
        bool valid;
    } cases[] = {
        { "2024/03/05", false, true },
        { "2024-03-05", false, true },
        { "20240305", false, true },
        { " 2024 03 05 ", false, true },
        { "2024_03_05", false, true },
        { "2024-3-5", false, false },
        { "20240230", false, false },
        { "20240229", false, true },
        { "20230229", false, false },
        { "20241301", false, false },
        { "00000101", false, false },
        { "2024030a", false, false },
        { "", true, true },
        { " - ", false, false },
        { "202403051", false, false },
    };
    // Eight digits are not enough, the day must exist: 02-29 passes in 2024 and fails in 2023, and
    // the year 0000 is refused although its month and day fit.
    for (const auto &c : cases)
        EXPECT_EQ(IsValidDate(QString::fromLatin1(c.text), c.emptyResult), c.valid) << c.text;
}

// Without the colons a time has four or six digits, so "930" and "09300" fail. The last valid
// second is 235959; 2400 is not taken as midnight.
TEST(Validation, IsValidTime)
{
    const struct
    {
        const char *text;
        bool emptyResult;
        bool valid;
    } cases[] = {
        { "0930", false, true },
        { "09:30:00", false, true },
        { "09:30", false, true },
        { "093015", false, true },
        { "2400", false, false },
        { "0960", false, false },
        { "093060", false, false },
        { "235959", false, true },
        { "", true, true },
        { "  ", false, false },
        { "930", false, false },
        { "09300", false, false },
        { "0a30", false, false },
        { "0930001", false, false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(IsValidTime(QString::fromLatin1(c.text), c.emptyResult), c.valid) << c.text;
}

// A minus or a point may occur once, and the place of the minus is not checked: "1-2" passes and
// "1--2" fails.
TEST(Validation, IsNumber)
{
    const struct
    {
        const char *text;
        // A sum of bits: 1 refuses empty text, 2 allows zero, 4 a minus, 8 a decimal point and 16
        // commas. 0x0D is 1 + 4 + 8, so "-12.5" passes, while 19 is 1 + 2 + 16 and refuses both
        // the minus and the point.
        int flags;
        bool valid;
    } cases[] = {
        { "0", 0x01, false },
        { "0", 0x03, true },
        { "-12.5", 0x0D, true },
        { "1-2", 0x05, true },
        { "", 0x00, true },
        { "", 0x01, false },
        { "12", 0x01, true },
        { "-12", 0x01, false },
        { "1--2", 0x05, false },
        { "1.2.3", 0x09, false },
        { "1,234", 0x01, false },
        { "1,234", 0x11, true },
        { "0.0", 0x09, false },
        { "-0,0", 0x1D, false },
        { "-0,0", 0x1F, true },
        { "1a", 0x1F, false },
        { "１２", 0x01, false }, // full-width digits are no digits
        // Amounts (19: not empty, zero allowed, commas) and rates (3: not empty, zero allowed).
        { "1,234,000", 19, true },
        { "0", 19, true },
        { "", 19, false },
        { "-1,000", 19, false },
        { "12.5", 19, false },
        { "3", 3, true },
        { "000", 3, true },
        { "1,000", 3, false },
        // Without flag 2 a value made only of zeros fails, however many zeros.
        { "000", 0x01, false },
        { "000", 0x00, false },
        { "0,000", 0x11, false },
        { "100", 0x01, true },
    };
    // The texts are read as UTF-8 for the sake of the full-width digits; as Latin-1 each of their
    // bytes would become a character of its own.
    for (const auto &c : cases)
        EXPECT_EQ(IsNumber(QString::fromUtf8(c.text), c.flags), c.valid) << c.text << " " << c.flags;
}

// Control keys pass whatever the text holds. Other keys are judged together with the text already
// there: "-" is fine after "12" but is a second minus after "-12", and "0" in an empty field makes
// a zero, which needs flag 2.
TEST(Validation, NumberKeyFilter)
{
    const struct
    {
        QChar key;
        const char *controlText;
        int flags;
        bool passes;
    } cases[] = {
        { u'\b', "abc", 0x01, true },
        { u'\r', "", 0x01, true },
        { u'5', "12", 0x01, true },
        { u'a', "12", 0x01, false },
        { u'-', "12", 0x05, true },
        { u'-', "-12", 0x05, false },
        { u'0', "", 0x01, false },
        { u'0', "", 0x03, true },
        { u'\b', "", 0x01, true },
    };
    for (const auto &c : cases) {
        // The filter changes the key it is given, so it gets a copy and the case keeps the
        // original for the comparison.
        QChar key = c.key;
        EXPECT_EQ(NumberKeyFilter(QString::fromLatin1(c.controlText), key, c.flags), c.passes) << c.controlText;
        // A refused key comes back as the null character, a passed one unchanged.
        EXPECT_EQ(key, c.passes ? c.key : QChar(u'\0'));
    }
}

TEST(Validation, SpaceOutChars)
{
    // The separator goes between characters only, never after the last, so a single character or
    // an empty text stays as it is.
    EXPECT_EQ(SpaceOutChars(QStringLiteral("홍길동"), QStringLiteral(" ")), QStringLiteral("홍 길 동"));
    EXPECT_EQ(SpaceOutChars(QStringLiteral("홍길A"), QStringLiteral(" ")), QStringLiteral("홍 길 A"));
    EXPECT_EQ(SpaceOutChars(QStringLiteral("AB"), QStringLiteral("  ")), QStringLiteral("A  B"));
    EXPECT_EQ(SpaceOutChars(QStringLiteral("김"), QStringLiteral(" ")), QStringLiteral("김"));
    EXPECT_EQ(SpaceOutChars(QString(), QStringLiteral(" ")), QString());
}

TEST(Validation, FormatYMD)
{
    const struct
    {
        const char *text, *first, *second;
        // Adds the first separator once more at the end, even when the text itself could not be
        // formatted.
        bool trailing;
        const char *result;
    } cases[] = {
        { "202403", "-", "", false, "2024-03" },
        { "2024-03", ".", "", false, "2024.03" },
        { "20240305", "-", "", false, "2024-03-05" },
        { "2024-03-05", "", "", false, "20240305" },
        { "2024-03-05", "/", "", true, "2024/03/05/" },
        { "202403051", "-", "", false, "" },
        { "202403051", "-", "", true, "-" },
        { "20240305", ". ", "", false, "2024. 03. 05" },
        { "20240305", "-", "-", false, "2024--03--05" },
    };
    // Old separators are dropped before the digits are grouped: six give year and month, eight a
    // full date, and nine give no date at all. The second separator follows the first in both
    // gaps, which is how "-" and "-" make "2024--03--05".
    for (const auto &c : cases)
        EXPECT_EQ(FormatYMD(QString::fromLatin1(c.text), QString::fromLatin1(c.first), QString::fromLatin1(c.second),
                      c.trailing),
            QString::fromLatin1(c.result))
            << c.text;
}

// Kind 0 splits after six digits and kind 1 after four; an unknown kind gives empty text.
TEST(Validation, FormatRegNo)
{
    EXPECT_EQ(FormatRegNo(kResident, 0), QStringLiteral("900101-1234568"));
    EXPECT_EQ(FormatRegNo(QStringLiteral("12345678"), 1), QStringLiteral("1234-5678"));
    EXPECT_EQ(FormatRegNo(kResident, 2), QString());
}

TEST(Validation, ComboItems)
{
    const QString item = ComboItem(QStringLiteral("인사팀"), QStringLiteral("0110"));
    // The name is padded to 100 characters and the code follows from the 101st, so a code of four
    // makes 104. ComboCode goes by this position alone.
    EXPECT_EQ(item.size(), 104);
    EXPECT_EQ(ComboName(item), QStringLiteral("인사팀"));
    EXPECT_EQ(ComboCode(item), QStringLiteral("0110"));
    EXPECT_EQ(ComboCode(QStringLiteral("인사팀")), QString()); // shorter than 101 characters
    EXPECT_EQ(ComboName(QStringLiteral(" 인사팀 ")), QStringLiteral("인사팀"));
    // A name longer than the name part is cut so that the code stays where it belongs.
    EXPECT_EQ(ComboCode(ComboItem(QString(120, u'가'), QStringLiteral("7"))), QStringLiteral("7"));
}

TEST(Validation, CountPartsAndSplitText)
{
    const QString text = QStringLiteral(" a , b,, c ");
    // The count is the number of separators plus one. Three commas give four parts, with the empty
    // one between ",," included, and an empty text still counts as one part.
    EXPECT_EQ(CountParts(text, QStringLiteral(",")), 4);
    EXPECT_EQ(CountParts(QString(), QStringLiteral(",")), 1);
    EXPECT_EQ(CountParts(QStringLiteral("a,"), QStringLiteral(",")), 2);
    // Each search starts one character after the previous match: "aaa" holds "aa" twice.
    EXPECT_EQ(CountParts(QStringLiteral("aaa"), QStringLiteral("aa")), 3);

    // The caller sets the size of the list, and the old values show whether each entry is really
    // overwritten.
    QStringList parts(4, QStringLiteral("old"));
    SplitText(parts, text, QStringLiteral(","));
    // The extra parentheses keep the macro from taking the commas in the braces as separators of
    // its own arguments.
    EXPECT_EQ(parts, (QStringList { "a", "b", "", "c" }));

    QStringList two(2, QStringLiteral("old"));
    SplitText(two, text, QStringLiteral(","));
    // Parts beyond the size of the list are dropped; the list does not grow.
    EXPECT_EQ(two, (QStringList { "a", "b" }));

    QStringList five(5, QStringLiteral("old"));
    SplitText(five, QStringLiteral("x;y;"), QStringLiteral(";"));
    // Entries without a part are cleared, so no value from an earlier split is left behind.
    EXPECT_EQ(five, (QStringList { "x", "y", "", "", "" }));
    SplitText(five, QString(), QStringLiteral(";"));
    EXPECT_EQ(five, QStringList(5, QString()));
}

} // namespace
