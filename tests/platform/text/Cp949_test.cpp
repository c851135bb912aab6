#include "platform/text/Cp949.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace insa::text;

namespace {

struct EncodeCase
{
    const char *name;
    QString text;
    QByteArray bytes;
    QList<qsizetype> unmappable;
};

class Cp949Encode : public ::testing::TestWithParam<EncodeCase>
{
};

TEST_P(Cp949Encode, WritesBytesAndReportsWhatItCannotMap)
{
    const EncodeCase &c = GetParam();
    const Cp949Encoded enc = toCp949(c.text);
    EXPECT_EQ(enc.bytes.toHex(' '), c.bytes.toHex(' '));
    EXPECT_EQ(enc.unmappable, c.unmappable);
    EXPECT_EQ(cp949Size(c.text), c.bytes.size());
}

INSTANTIATE_TEST_SUITE_P(Cases, Cp949Encode,
    ::testing::Values(EncodeCase { "ascii", QStringLiteral("ABC 1,234"), "ABC 1,234", {} },
        EncodeCase { "empty", QString(), QByteArray(), {} },
        EncodeCase { "hangul", QStringLiteral("가A각"),
            QByteArray("\xB0\xA1"
                       "A"
                       "\xB0\xA2"),
            {} },
        // U+1E01 is outside CP949; the syllables around it survive.
        EncodeCase { "unmappable", QString::fromUtf8("홍\u1E01동"), QByteArray("\xC8\xAB?\xB5\xBF"), { 1 } },
        // An emoji is a surrogate pair: one substitute, the index of its first unit.
        EncodeCase { "surrogatePair", QString::fromUtf8("a😀b😀"), "a?b?", { 1, 4 } },
        EncodeCase { "lonelySurrogate", QString(QChar(0xD800)) + u'x', "?x", { 0 } },
        // U+FEFF is a character CP949 lacks wherever it stands, never a byte-order mark.
        EncodeCase { "leadingFeff", QString(QChar(0xFEFF)) + QStringLiteral("홍"), QByteArray("?\xC8\xAB"), { 0 } },
        EncodeCase { "onlyFeff", QString(QChar(0xFEFF)), "?", { 0 } },
        EncodeCase { "feffThenAscii", QString(QChar(0xFEFF)) + QStringLiteral("abc"), "?abc", { 0 } },
        EncodeCase { "twoLeadingFeff", QString(2, QChar(0xFEFF)) + u'a', "??a", { 0, 1 } },
        EncodeCase { "innerFeff", u'a' + QString(QChar(0xFEFF)) + u'b', "a?b", { 1 } }),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Cp949, DecodesAndRoundTrips)
{
    const QString text = QStringLiteral("인사/급여 관리 2024");
    const Cp949Decoded dec = fromCp949(toCp949(text).bytes);
    EXPECT_EQ(dec.text, text);
    EXPECT_TRUE(dec.complete());
}

TEST(Cp949, ReportsBytesThatAreNotCp949)
{
    // 0xFF is never a CP949 lead byte; a lead byte at the very end has no trail byte.
    const Cp949Decoded dec = fromCp949(QByteArray("A\xFF"
                                                  "B\xB0\xA1\xB0",
        6));
    EXPECT_EQ(dec.text, QString::fromUtf8("A\uFFFDB가\uFFFD"));
    EXPECT_EQ(dec.invalid, (QList<qsizetype> { 1, 5 }));
}

struct DecodeCase
{
    const char *name;
    QByteArray bytes;
    QString text;
    QList<qsizetype> invalid;
};

class Cp949Decode : public ::testing::TestWithParam<DecodeCase>
{
};

TEST_P(Cp949Decode, ReadsEachBadSequenceAsOneReplacement)
{
    const DecodeCase &c = GetParam();
    const Cp949Decoded dec = fromCp949(c.bytes);
    EXPECT_EQ(dec.text, c.text);
    EXPECT_EQ(dec.invalid, c.invalid);
}

// A2 E8 is a pair the C library rejects only after reading both of its bytes.
INSTANTIATE_TEST_SUITE_P(Cases, Cp949Decode,
    ::testing::Values(DecodeCase { "consumedPairThenAscii",
                          QByteArray("\xA2\xE8"
                                     "A"),
                          QString::fromUtf8("\uFFFDA"), { 0 } },
        DecodeCase { "consumedPairAtTheEnd", QByteArray("\xA2\xE8"), QString::fromUtf8("\uFFFD"), { 0 } },
        DecodeCase { "consumedPairBetweenSyllables", QByteArray("\xB0\xA1\xA2\xE8\xB0\xA1"),
            QString::fromUtf8("가\uFFFD가"), { 2 } },
        DecodeCase {
            "twoConsumedPairs", QByteArray("a\xA2\xE8\xA2\xE8"), QString::fromUtf8("a\uFFFD\uFFFD"), { 1, 3 } },
        DecodeCase {
            "badLeadThenConsumedPair", QByteArray("\xFF\xA2\xE8"), QString::fromUtf8("\uFFFD\uFFFD"), { 0, 1 } },
        DecodeCase { "leadByteAlone", QByteArray("\xB0"), QString::fromUtf8("\uFFFD"), { 0 } }),
    [](const auto &info) { return std::string(info.param.name); });

// Every two-byte sequence from a buffer of exactly its size (the sanitizer build reports a read
// past it), and between a syllable and a byte that never continues a character: the pair decodes
// the same wherever it stands, the characters around it are never lost, and every bad offset lies
// inside the pair.
TEST(Cp949, DecodesEveryPairWithinItsBytes)
{
    for (int first = 0; first < 256; ++first)
        for (int second = 0; second < 256; ++second) {
            const auto pair = std::make_unique<char[]>(2);
            pair[0] = char(first);
            pair[1] = char(second);
            const Cp949Decoded alone = fromCp949(QByteArray::fromRawData(pair.get(), 2));
            const auto between = std::make_unique<char[]>(5);
            between[0] = '\xB0';
            between[1] = '\xA1';
            memcpy(between.get() + 2, pair.get(), 2);
            between[4] = '0';
            const Cp949Decoded dec = fromCp949(QByteArray::fromRawData(between.get(), 5));
            const std::string where = QByteArray(pair.get(), 2).toHex(' ').toStdString();
            ASSERT_LE(alone.text.size(), 2) << where;
            ASSERT_EQ(dec.text, QString::fromUtf8("가") + alone.text + u'0') << where;
            QList<qsizetype> shifted;
            for (qsizetype offset : alone.invalid) {
                ASSERT_TRUE(offset >= 0 && offset < 2) << where;
                shifted << offset + 2;
            }
            ASSERT_EQ(dec.invalid, shifted) << where;
        }
}

} // namespace
