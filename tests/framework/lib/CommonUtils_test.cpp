/*
 * Checks the small text, number, date, dialog and host helpers, mostly through tables of inputs
 * and expected results. The text helpers do not report bad input: depending on the function it
 * comes back unchanged, or as an empty string or zero, so callers cannot rely on an error. The
 * message box test replaces the user with ScriptedDialogs, which supplies the answers and records
 * what was shown.
 */
#include "framework/lib/CommonUtils.h"
#include "tests/support/ScriptedDialogs.h"

#include <QDate>
#include <gtest/gtest.h>

#include <limits>

namespace {

// The conversions share one signature, so a single table can drive them through a function
// pointer. The name is stored beside it because a pointer would say nothing in a failure message.
struct TextCase
{
    QString (*fn)(const QString &);
    const char *name;
    QString input;
    QString expected;
};

TEST(CommonUtils, TextConversions)
{
    // DashDate and PlainDate return what they cannot convert unchanged: 20240230 is no calendar
    // day, and slashes are not a separator PlainDate removes. WeekdayName takes only eight bare
    // digits and otherwise gives an empty string. DigitsOnly keeps a minus sign only at the very
    // start, so "-12-3" becomes "-123" but "12-3" becomes "123".
    const TextCase cases[] = {
        { DashDate, "DashDate", QStringLiteral("2024.03.05"), QStringLiteral("2024-03-05") },
        { DashDate, "DashDate", QStringLiteral("20240305"), QStringLiteral("2024-03-05") },
        { DashDate, "DashDate", QStringLiteral("20240230"), QStringLiteral("20240230") },
        { DashDate, "DashDate", QStringLiteral("123"), QStringLiteral("123") },
        { PlainDate, "PlainDate", QStringLiteral("2024-03-05"), QStringLiteral("20240305") },
        { PlainDate, "PlainDate", QStringLiteral("2024/03/05"), QStringLiteral("2024/03/05") },
        { PlainDate, "PlainDate", QStringLiteral("2024-02-30"), QStringLiteral("2024-02-30") },
        { WeekdayName, "WeekdayName", QStringLiteral("20240303"), QStringLiteral("일요일") },
        { WeekdayName, "WeekdayName", QStringLiteral("20240309"), QStringLiteral("토요일") },
        { WeekdayName, "WeekdayName", QStringLiteral("2024-03-03"), QString() },
        { WeekdayName, "WeekdayName", QStringLiteral("20240230"), QString() },
        { DigitsOnly, "DigitsOnly", QStringLiteral("-12-3"), QStringLiteral("-123") },
        { DigitsOnly, "DigitsOnly", QStringLiteral("12-3"), QStringLiteral("123") },
        { DigitsOnly, "DigitsOnly", QStringLiteral("a1b2"), QStringLiteral("12") },
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(c.fn(c.input), c.expected) << c.name << "(" << c.input.toStdString() << ")";
}

TEST(CommonUtils, StrToInt64Safe)
{
    // Leading spaces are accepted but a trailing one is not. One above the largest 64-bit value
    // gives 0 instead of wrapping or clamping, so a result of 0 does not tell a real zero from bad
    // input.
    const struct
    {
        QString input;
        qint64 expected;
    } cases[] = {
        { QStringLiteral(" 42"), 42 },
        { QStringLiteral("42 "), 0 },
        { QString(), 0 },
        { QStringLiteral("   "), 0 },
        { QStringLiteral("-7"), -7 },
        { QStringLiteral("9223372036854775807"), std::numeric_limits<qint64>::max() },
        { QStringLiteral("9223372036854775808"), 0 },
        { QStringLiteral("12a"), 0 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(StrToInt64Safe(c.input), c.expected) << c.input.toStdString();
}

TEST(CommonUtils, CheckRegNo)
{
    // For 900101-1234568 the weighted sum is 124, 124 mod 11 is 3, and 11 - 3 gives the check
    // digit 8; the same number ending in 7 fails. Hyphens are optional. The length selects the
    // rule: 13 digits for a resident number, 10 for a business number.
    const struct
    {
        QString number;
        // Matters only for an empty number. A number that is present must be valid either way, as
        // "12345" shows.
        bool required;
        bool valid;
    } cases[] = {
        { QString(), false, true },
        { QString(), true, false },
        // Resident numbers: weights 2..9,2..5, check digit (11 - s mod 11) mod 10.
        { QStringLiteral("900101-1234568"), true, true },
        { QStringLiteral("9001011234567"), true, false },
        // Business numbers; a weighted sum ending in 0 has the check digit 0.
        { QStringLiteral("123-45-67891"), true, true },
        { QStringLiteral("1234567890"), true, false },
        { QStringLiteral("1000000090"), true, true },
        { QStringLiteral("1000000091"), true, false },
        { QStringLiteral("12345"), false, false },
    };
    for (const auto &c : cases)
        EXPECT_EQ(CheckRegNo(c.number, c.required), c.valid) << c.number.toStdString() << " required " << c.required;
}

TEST(CommonUtils, DateHelpers)
{
    // Separators are allowed, but the date must exist: 20241305 has eight digits and is refused
    // for its month 13.
    EXPECT_TRUE(IsDateDigits(QStringLiteral("2024.03.05")));
    EXPECT_FALSE(IsDateDigits(QStringLiteral("20241305")));
    EXPECT_EQ(TodayStr(), QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
}

TEST(CommonUtils, MessageBoxes)
{
    insa::test::ScriptedDialogs dialogs;
    ShowInfo(QStringLiteral("정보"));
    ShowError(QStringLiteral("오류"));
    // The answer has to be set before the call, since AskYesNo returns only once its box has been
    // answered.
    dialogs.answer(QMessageBox::No);
    EXPECT_FALSE(AskYesNo(QStringLiteral("삭제?")));
    dialogs.answer(QMessageBox::Yes);
    EXPECT_TRUE(AskYesNo(QStringLiteral("삭제?")));
    // Stops the test on a wrong count, because the at() calls below need these entries. They are
    // in call order: info, error, then the two questions.
    ASSERT_EQ(dialogs.shown().size(), 4);
    EXPECT_EQ(dialogs.shown().at(0).icon, QMessageBox::Information);
    EXPECT_EQ(dialogs.shown().at(1).icon, QMessageBox::Critical);
    EXPECT_EQ(dialogs.shown().at(2).icon, QMessageBox::Question);
    // No is the default, so pressing Enter by reflex does not confirm a deletion.
    EXPECT_EQ(dialogs.shown().at(2).defaultButton, QMessageBox::No);
    for (const auto &s : dialogs.shown())
        EXPECT_EQ(s.caption, QStringLiteral("인사/급여 관리"));
}

TEST(CommonUtils, UnresolvableHostGivesEmptyAddress)
{
    // The .invalid domain is reserved and never resolves, so the failure does not depend on the
    // network. A numeric address needs no lookup and comes back as it is.
    EXPECT_EQ(GetLocalIP(QStringLiteral("no-such-host.invalid")), QString());
    EXPECT_EQ(GetLocalIP(QStringLiteral("127.0.0.1")), QStringLiteral("127.0.0.1"));
}

} // namespace
