#include "platform/text/Cp949.h"

#include <gtest/gtest.h>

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

} // namespace
