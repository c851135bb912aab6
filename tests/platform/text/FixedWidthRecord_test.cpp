/*
 * Tests the building of fixed-width CP949 records and the file that stores them. Calls on a record
 * append fields one after another, each padded to its width in bytes, while the record remembers
 * refusals and warnings. The file takes finished records, checks their validity and length, adds a
 * carriage return to each and puts the result under the chosen name at close(). Tests that read
 * the result therefore close the file first.
 */
#include "platform/text/FixedWidthRecord.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

using namespace insa::text;
using insa::Decimal;

namespace {

// Takes two hex digits for each byte, so "c8abb1e620" is five bytes: two syllables of two bytes
// and one blank.
QByteArray cp949(const char *utf8)
{
    // Expected bytes are spelt as hex of the CP949 code points to keep the table readable.
    return QByteArray::fromHex(utf8);
}

// One row of the table: calls that fill a new record, and the exact bytes, validity, warning count
// and refused field they must leave.
struct FieldCase
{
    const char *name;
    // May append several fields in a chain, which lets a row check the position of the refused
    // one.
    std::function<void(FixedWidthRecord &)> field;
    QByteArray bytes;
    bool valid;
    int warnings;
    // Counted from 1 over everything appended, literals and fillers included; 0 means that nothing
    // was refused.
    int errorField = 0; // the field named by the refusal
};

class FixedWidthField : public ::testing::TestWithParam<FieldCase>
{
};

TEST_P(FixedWidthField, RendersToItsWidth)
{
    const FieldCase &c = GetParam();
    FixedWidthRecord r;
    c.field(r);
    // The bytes are compared even for a refused record, because a refused field still has to take
    // up its full width.
    EXPECT_EQ(r.bytes().toStdString(), c.bytes.toStdString());
    EXPECT_EQ(r.isValid(), c.valid) << r.error().toStdString();
    EXPECT_EQ(r.warnings().size(), c.warnings);
    EXPECT_EQ(r.errorField(), c.errorField);
}

// Multiplies in Decimal, so the half is exact: 12345 gives 1234.5, which rounds to 1235, and 12344
// gives 1234.4, which rounds to 1234. A double could not hold 0.1 exactly.
Decimal tenthOf(qint64 amount)
{
    return Decimal::fromInt64(amount) * *Decimal::parse(u"0.1");
}

// Numbers and texts treat excess differently. A number that is too wide is refused and leaves
// zeros, as 123456 in width 5 gives "00000", since a cut number would be a wrong amount. A text is
// cut with a warning and the record stays valid; even a right-aligned one keeps its beginning, so
// "ABCDEF" in width 4 gives "ABCD". A minus sign uses one position of the width: -42 in width 5 is
// "-0042", while -1234 no longer fits in width 4.
INSTANTIATE_TEST_SUITE_P(Cases, FixedWidthField,
    ::testing::Values(FieldCase { "leftPadsRight", [](auto &r) { r.left(QStringLiteral("AB"), 5); }, "AB   ", true, 0 },
        FieldCase { "rightPadsLeft", [](auto &r) { r.right(QStringLiteral("AB"), 5); }, "   AB", true, 0 },
        FieldCase { "hangulCountsTwoBytes", [](auto &r) { r.left(QStringLiteral("홍길동"), 8); },
            cp949("c8abb1e6b5bf2020"), true, 0 },
        FieldCase { "nullTextIsBlanks", [](auto &r) { r.right(QString(), 3); }, "   ", true, 0 },
        FieldCase { "numberLeadingZeros", [](auto &r) { r.number(qint64(42), 5); }, "00042", true, 0 },
        FieldCase { "numberFillsWidth", [](auto &r) { r.number(qint64(12345), 5); }, "12345", true, 0 },
        FieldCase { "negativeKeepsWidth", [](auto &r) { r.number(qint64(-42), 5); }, "-0042", true, 0 },
        FieldCase { "halfRoundsAwayFromZero", [](auto &r) { r.number(2.5, 3).number(-2.5, 3); }, "003-03", true, 0 },
        FieldCase { "numberTooWideIsAnError", [](auto &r) { r.number(qint64(123456), 5); }, "00000", false, 0, 1 },
        FieldCase { "nullAmountIsZeros", [](auto &r) { r.amount(std::optional<qint64>(), 5); }, "00000", true, 0 },
        FieldCase { "nullFractionIsZeros", [](auto &r) { r.amount(std::optional<Decimal>(), 3); }, "000", true, 0 },
        // An amount field has no room for a sign: the record is refused and names the field.
        FieldCase { "negativeAmountRefused", [](auto &r) { r.literal(QStringLiteral("C")).amount(qint64(-5), 5); },
            "C00000", false, 0, 2 },
        FieldCase { "twelveDigitsInElevenRefused",
            [](auto &r) {
                // Two amounts are refused here, the third field for its twelve digits and the
                // fourth for its sign. The first refusal is the one kept, so the expected field is
                // 3, and the 11 and 2 positions become 13 zeros.
                r.literal(QStringLiteral("C")).filler(2).amount(qint64(123456789012), 11).amount(qint64(-1), 2);
            },
            "C  0000000000000", false, 0, 3 },
        FieldCase {
            "tenthRoundsHalfAwayFromZero", [](auto &r) { r.amount(tenthOf(12345), 11); }, "00000001235", true, 0 },
        FieldCase { "tenthBelowHalfRoundsDown", [](auto &r) { r.amount(tenthOf(12344), 11); }, "00000001234", true, 0 },
        FieldCase { "negativeTooWide", [](auto &r) { r.number(qint64(-1234), 4); }, "0000", false, 0, 1 },
        FieldCase { "minimumValue", [](auto &r) { r.number(std::numeric_limits<qint64>::min(), 20); },
            "-9223372036854775808", true, 0 },
        FieldCase { "dashedDate", [](auto &r) { r.date(QStringLiteral("2024-03-05")); }, "20240305", true, 0 },
        FieldCase { "plainDate", [](auto &r) { r.date(QStringLiteral("20240305")); }, "20240305", true, 0 },
        FieldCase { "otherDateIsBlank", [](auto &r) { r.date(QStringLiteral("2024-3-5")); }, "        ", true, 0 },
        // A syllable that would be split at the end becomes a blank; the cut is reported.
        FieldCase { "longHangulCutAtCharacter", [](auto &r) { r.left(QStringLiteral("홍길동"), 5); },
            cp949("c8abb1e620"), true, 1 },
        FieldCase { "longTextCutRight", [](auto &r) { r.right(QStringLiteral("ABCDEF"), 4); }, "ABCD", true, 1 },
        FieldCase { "unmappableReported", [](auto &r) { r.left(QString::fromUtf8("a😀"), 3); }, "a? ", true, 1 },
        FieldCase {
            "literalAndFiller", [](auto &r) { r.literal(QStringLiteral("CLZW87")).filler(3); }, "CLZW87   ", true, 0 }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(FixedWidthFile, WritesRecordsEachEndedByCarriageReturn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("EA1234567.890"));
    FixedWidthFile file;
    // The length excludes the carriage return. Both records below add up to it: 3+3+8+10+10+6 and
    // 3+5+8+5+4+3+12 are 40.
    ASSERT_TRUE(file.open(path, 40));
    FixedWidthRecord a;
    a.literal(QStringLiteral("A25"))
        .right(QStringLiteral("123"), 3)
        .date(QStringLiteral("2024-03-05"))
        .left(QStringLiteral("홍길동"), 10)
        .right(QStringLiteral("인사"), 10)
        .number(qint64(42), 6);
    // Two fields here lose text, the name cut to 5 bytes and the emoji replaced by "?"; these are
    // the two warnings expected below. The date in another form turns into blanks without a
    // warning.
    FixedWidthRecord c;
    c.literal(QStringLiteral("C25"))
        .number(qint64(-42), 5)
        .date(QStringLiteral("2024-3-5"))
        .left(QStringLiteral("홍길동"), 5)
        .number(2.5, 4)
        .left(QString::fromUtf8("a😀"), 3)
        .filler(12);
    ASSERT_TRUE(file.write(a)) << file.errorString().toStdString();
    ASSERT_TRUE(file.write(c)) << file.errorString().toStdString();
    // Must come before the path is read, because the records reach the chosen name only now.
    ASSERT_TRUE(file.close());
    EXPECT_EQ(file.warnings().size(), 2);
    EXPECT_TRUE(file.warnings().at(0).startsWith(QStringLiteral("record 2,")));

    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    QFile golden(QStringLiteral(INSA_TEXT_GOLDEN "/two_records.rec"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // Hex keeps a mismatch readable, carriage returns and Hangul bytes included.
    EXPECT_EQ(written.readAll().toHex(' ').toStdString(), golden.readAll().toHex(' ').toStdString());
}

TEST(FixedWidthFile, RefusesRecordsThatWouldShiftTheLayout)
{
    QTemporaryDir dir;
    FixedWidthFile file;
    ASSERT_TRUE(file.open(dir.filePath(QStringLiteral("f")), 5));
    FixedWidthRecord shortRecord;
    shortRecord.left(QStringLiteral("A"), 4);
    EXPECT_FALSE(file.write(shortRecord));
    EXPECT_EQ(file.errorString(), QStringLiteral("record 1 has 4 bytes instead of 5"));
    FixedWidthRecord overflow;
    // The refused number still leaves five zeros, which is the right length, so the record has to
    // be turned away for its error and not for its size.
    overflow.number(qint64(123456), 5);
    EXPECT_FALSE(file.write(overflow));
    EXPECT_TRUE(file.errorString().contains(QStringLiteral("does not fit")));
    // A CR typed into a text would split the record in two: no control character is written.
    for (const QString &typed : { QStringLiteral("A\rB"), QStringLiteral("\n"), QStringLiteral("가\t"),
             QStringLiteral("A\x7f"), QStringLiteral("A\x1b") }) {
        FixedWidthRecord control;
        // The valid first field puts the control character in field 2. Four blanks take the place
        // of the refused text, so this record also has the expected 5 bytes.
        control.left(QStringLiteral("X"), 1).right(typed, 4);
        EXPECT_FALSE(control.isValid()) << typed.toStdString();
        EXPECT_EQ(control.errorField(), 2);
        EXPECT_TRUE(control.errorIsControlCharacter());
        EXPECT_EQ(control.bytes(), QByteArray("X    "));
        EXPECT_FALSE(file.write(control));
        EXPECT_TRUE(file.errorString().contains(QStringLiteral("field 2: the text holds a control character")));
    }
    FixedWidthRecord plain;
    // The blank and "~" are the first and last printable ASCII characters, just inside the range;
    // 0x7F, one above "~", is refused in the loop.
    plain.left(QStringLiteral("A B~"), 5);
    EXPECT_TRUE(plain.isValid());
    EXPECT_FALSE(plain.errorIsControlCharacter());
    file.close();
    // Refused records leave no partial bytes: closing still creates the file, but it is empty.
    EXPECT_EQ(QFileInfo(dir.filePath(QStringLiteral("f"))).size(), 0);
}

// Records go to a temporary file beside the chosen one: until close() an older file of that name
// stays byte for byte, a discarded run leaves nothing behind, and the new file is the owner's only.
TEST(FixedWidthFile, ReplacesTheChosenFileOnlyWhenClosed)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("EA1234567.890"));
    {
        // The inner scope destroys this QFile, which flushes and closes it before the path is used
        // again.
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old file\r");
        // Opened to other users on purpose, so that the permission check at the end shows the new
        // file does not take over the old one's rights.
        old.setPermissions(old.permissions() | QFileDevice::ReadOther);
    }
    FixedWidthRecord record;
    record.literal(QStringLiteral("A25"));

    FixedWidthFile dropped;
    ASSERT_TRUE(dropped.open(path, 3));
    ASSERT_TRUE(dropped.write(record));
    dropped.discard();
    QFile check(path);
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("old file\r"));
    // An open QFile cannot be opened again, and the same object reads the replacement later.
    check.close();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("EA1234567.890") });

    FixedWidthFile kept;
    ASSERT_TRUE(kept.open(path, 3));
    ASSERT_TRUE(kept.write(record));
    ASSERT_TRUE(kept.close());
    ASSERT_TRUE(check.open(QIODevice::ReadOnly));
    EXPECT_EQ(check.readAll(), QByteArray("A25\r"));
    // Masks out everything except reading by group and others, and neither bit may remain.
    EXPECT_EQ(check.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("EA1234567.890") });
}

TEST(FixedWidthFile, ReportsAFolderThatCannotBeWritten)
{
    FixedWidthFile file;
    // The missing folder has to show at open(), before any record is written.
    EXPECT_FALSE(file.open(QStringLiteral("/nonexistent-folder/f"), 0));
    EXPECT_FALSE(file.errorString().isEmpty());
}

} // namespace
