#include "framework/shell/TfrmZZC010.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A mask 537 pixels wide is read as 544 bits a row: the second row starts at byte 68.
TEST(Splash, RegionFromMaskBitsReadsWholeWords)
{
    const int width = 544, height = 2;
    QByteArray bits(width / 8 * height, char(0xFF));
    // Row 0: 0 bits at x 0..9 (closed by the 1 at x 10) and an open run at the row's end.
    bits[0] = 0;
    bits[1] = char(0x3F);
    bits[67] = char(0xF0);
    // Row 1: 0 bits at x 8..15.
    bits[68 + 1] = 0;
    const QRegion region = RegionFromMaskBits(bits, width, height);
    EXPECT_EQ(region, QRegion(QRect(0, 0, 10, 1)) + QRegion(QRect(8, 1, 8, 1)));
}

TEST(Splash, RegionFromMaskImage)
{
    QImage mask(537, 3, QImage::Format_Mono);
    mask.setColor(0, qRgb(0, 0, 0));
    mask.setColor(1, qRgb(255, 255, 255));
    mask.fill(1); // white: outside
    for (int x = 100; x < 200; ++x)
        mask.setPixel(x, 1, 0); // black: inside
    for (int x = 530; x < 537; ++x)
        mask.setPixel(x, 2, 0); // open to the edge: not added
    EXPECT_EQ(RegionFromMask(mask), QRegion(QRect(100, 1, 100, 1)));
    EXPECT_TRUE(RegionFromMask(QImage()).isEmpty());
}

TEST(Splash, WithoutPicturesItHasNoShape)
{
    QTemporaryDir dir;
    TfrmZZC010 splash(dir.path());
    EXPECT_FALSE(splash.hasShape());
    EXPECT_EQ(splash.size(), QSize(537, 284));
    EXPECT_EQ(splash.lblProjectName->text(), QStringLiteral("인사/급여 관리"));
    EXPECT_EQ(splash.lblProjectNameShadow->text(), splash.lblProjectName->text());
}

// The version label shows the program's version in four parts, major.minor.release.build.
TEST(Splash, VersionInFourParts)
{
    const struct
    {
        const char *version, *shown;
    } cases[] = { { "0.1.0", "0.1.0.0" }, { "1.2.3.4", "1.2.3.4" }, { "2", "2.0.0.0" }, { "", "" }, { "abc", "" } };
    for (const auto &c : cases)
        EXPECT_EQ(SplashVersionText(QString::fromLatin1(c.version)), QString::fromLatin1(c.shown)) << c.version;

    const QString saved = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("3.1.4"));
    QTemporaryDir dir;
    TfrmZZC010 splash(dir.path());
    EXPECT_EQ(splash.lblVersion->text(), QStringLiteral("3.1.4.0"));
    QCoreApplication::setApplicationVersion(saved);
}

} // namespace
