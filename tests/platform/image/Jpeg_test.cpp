#include "platform/image/Jpeg.h"

#include <QColor>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace insa::image;

namespace {

QImage gradient(QImage::Format format)
{
    QImage image(64, 48, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 4, y * 5, 128));
    return image.convertToFormat(format);
}

TEST(Jpeg, RoundTripsColourAndGrey)
{
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_Grayscale8}) {
        const QImage original = gradient(format);
        QString error;
        const QByteArray data = encodeJpeg(original, 95, &error);
        ASSERT_FALSE(data.isEmpty()) << error.toStdString();
        EXPECT_TRUE(data.startsWith("\xFF\xD8"));
        const JpegDecoded decoded = decodeJpeg(data);
        ASSERT_TRUE(decoded.ok()) << decoded.error.toStdString();
        EXPECT_TRUE(decoded.warnings.isEmpty());
        EXPECT_EQ(decoded.image.size(), original.size());
        EXPECT_EQ(decoded.image.isGrayscale(), format == QImage::Format_Grayscale8);
        const QColor a = original.pixelColor(40, 30), b = decoded.image.pixelColor(40, 30);
        EXPECT_NEAR(a.red(), b.red(), 6);
        EXPECT_NEAR(a.green(), b.green(), 6);
        EXPECT_NEAR(a.blue(), b.blue(), 6);
    }
}

TEST(Jpeg, CorruptDataIsAnErrorAndTheProcessGoesOn)
{
    const QByteArray good = encodeJpeg(gradient(QImage::Format_RGB32));
    QByteArray badHuffman = good;
    // Destroy the tables after the start-of-image marker.
    for (qsizetype i = 2; i < 200 && i < badHuffman.size(); ++i)
        badHuffman[i] = char(0x00);
    const struct
    {
        const char *name;
        QByteArray data;
    } cases[] = {
        {"notJpeg", QByteArray("GIF89a not a jpeg at all")},
        {"startOfImageOnly", QByteArray("\xFF\xD8", 2)},
        {"headerCut", good.left(100)},
        {"tablesDestroyed", badHuffman},
        {"empty", QByteArray()},
    };
    for (const auto &c : cases) {
        const JpegDecoded decoded = decodeJpeg(c.data);
        EXPECT_FALSE(decoded.ok()) << c.name;
        EXPECT_FALSE(decoded.error.isEmpty()) << c.name;
    }
    // After all of that the library still works in this process.
    EXPECT_TRUE(decodeJpeg(good).ok());
}

TEST(Jpeg, TruncatedScanDataDecodesWithAWarning)
{
    const QByteArray good = encodeJpeg(gradient(QImage::Format_RGB32));
    const JpegDecoded decoded = decodeJpeg(good.left(good.size() * 3 / 4));
    ASSERT_TRUE(decoded.ok()) << decoded.error.toStdString();
    EXPECT_FALSE(decoded.warnings.isEmpty());
}

TEST(Jpeg, FilesAndTheirErrors)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("1024001.JPEG"));
    QString error;
    ASSERT_TRUE(saveJpeg(path, gradient(QImage::Format_ARGB32), 80, &error)) << error.toStdString();
    EXPECT_EQ(loadJpeg(path).image.size(), QSize(64, 48));
    EXPECT_FALSE(loadJpeg(dir.filePath(QStringLiteral("missing.jpg"))).ok());
    EXPECT_FALSE(saveJpeg(QStringLiteral("/nonexistent-folder/x.jpg"), gradient(QImage::Format_RGB32), 80, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(encodeJpeg(QImage(), 80, &error).isEmpty());
}

} // namespace
