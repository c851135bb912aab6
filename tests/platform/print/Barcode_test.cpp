/*
 * Draws Code 128 symbols and checks their size and single pixels, where index 0 is light and 1 is
 * dark.
 */
#include "platform/print/Barcode.h"

#include <gtest/gtest.h>

using namespace insa::print;

TEST(Barcode, ACode128SymbolIsDrawnAtTheModuleWidthWithQuietZones)
{
    const QImage one = code128Image(QStringLiteral("000000000001"), 1, 10);
    const QImage three = code128Image(QStringLiteral("000000000001"), 3, 40);
    ASSERT_FALSE(one.isNull());
    // The quiet zones scale with the module width too; otherwise the ratio would not be exactly 3.
    EXPECT_EQ(three.width(), one.width() * 3);
    EXPECT_EQ(three.height(), 40);
    // Ten light modules on either side, a dark bar right after them.
    for (int x = 0; x < 10; ++x) {
        EXPECT_EQ(one.pixelIndex(x, 5), 0) << x;
        EXPECT_EQ(one.pixelIndex(one.width() - 1 - x, 5), 0) << x;
    }
    EXPECT_EQ(one.pixelIndex(10, 5), 1);
}

TEST(Barcode, TextOutsideCode128GivesNoImage)
{
    // A null text, Hangul and the euro sign each give a null image.
    for (const QString &text : { QString(), QStringLiteral("곤도라"), QStringLiteral("12\u20ac") })
        EXPECT_TRUE(code128Image(text).isNull()) << text.toStdString();
}
