/*
 * Exercises encoding, decoding, scaled decoding and file access for JPEG pictures, on good data
 * and on data damaged by hand. Most tests start from gradient(), encode it and then decode it, cut
 * it, patch its header or repeat parts of it. Failures come back as a not-ok result or empty bytes
 * with an error text, so the same process can go on decoding afterwards. Two tests also bound the
 * processor time, and one the memory, that a refusal may cost. The pixel limit outlives the call
 * that sets it, so the test that lowers it puts the default back.
 */
#include "platform/image/Jpeg.h"
#include "tests/support/TimeLimit.h"

#include <QColor>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

using namespace insa::image;

namespace {

// At 64 x 48 the largest values are 63 * 4 = 252 and 47 * 5 = 235, so no colour channel overflows
// its byte. Smooth slopes also lose little in JPEG, which lets the round trip use a narrow
// tolerance.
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
    for (QImage::Format format : { QImage::Format_RGB32, QImage::Format_Grayscale8 }) {
        const QImage original = gradient(format);
        QString error;
        const QByteArray data = encodeJpeg(original, 95, &error);
        ASSERT_FALSE(data.isEmpty()) << error.toStdString();
        EXPECT_TRUE(data.startsWith("\xFF\xD8"));
        const JpegDecoded decoded = decodeJpeg(data);
        ASSERT_TRUE(decoded.ok()) << decoded.error.toStdString();
        EXPECT_TRUE(decoded.warnings.isEmpty());
        EXPECT_EQ(decoded.image.size(), original.size());
        // A grey picture must come back grey, not as a colour picture with equal channels.
        EXPECT_EQ(decoded.image.isGrayscale(), format == QImage::Format_Grayscale8);
        // JPEG is lossy, so one inner pixel is compared within 6 steps a channel. In colour it
        // starts as (160, 150, 128).
        const QColor a = original.pixelColor(40, 30), b = decoded.image.pixelColor(40, 30);
        EXPECT_NEAR(a.red(), b.red(), 6);
        EXPECT_NEAR(a.green(), b.green(), 6);
        EXPECT_NEAR(a.blue(), b.blue(), 6);
    }
}

TEST(Jpeg, CorruptDataIsAnErrorAndTheProcessGoesOn)
{
    const QByteArray good = encodeJpeg(gradient(QImage::Format_RGB32));
    // Bytes 2 to 199 are zeroed and the leading FF D8 is kept, so the data still begins like a
    // JPEG and fails further inside the decoder.
    QByteArray badHuffman = good;
    // Destroy the tables after the start-of-image marker.
    for (qsizetype i = 2; i < 200 && i < badHuffman.size(); ++i)
        badHuffman[i] = char(0x00);
    const struct
    {
        const char *name;
        // The marker case passes its length explicitly, and "headerCut" ends within the first 100
        // bytes, before a picture can be decoded.
        QByteArray data;
    } cases[] = {
        { "notJpeg", QByteArray("GIF89a not a jpeg at all") },
        { "startOfImageOnly", QByteArray("\xFF\xD8", 2) },
        { "headerCut", good.left(100) },
        { "tablesDestroyed", badHuffman },
        { "empty", QByteArray() },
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
    // Three quarters of the file keeps the whole header and loses the end of the scan. libjpeg
    // fills in the missing part and warns, so the result is a picture with warnings, unlike the
    // header damage above, which is an error.
    const JpegDecoded decoded = decodeJpeg(good.left(good.size() * 3 / 4));
    ASSERT_TRUE(decoded.ok()) << decoded.error.toStdString();
    EXPECT_FALSE(decoded.warnings.isEmpty());
}

TEST(Jpeg, FilesAndTheirErrors)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("1024001.JPEG"));
    QString error;
    // The source has an alpha channel, which JPEG cannot store; saving must accept it all the
    // same.
    ASSERT_TRUE(saveJpeg(path, gradient(QImage::Format_ARGB32), 80, &error)) << error.toStdString();
    EXPECT_EQ(loadJpeg(path).image.size(), QSize(64, 48));
    EXPECT_FALSE(loadJpeg(dir.filePath(QStringLiteral("missing.jpg"))).ok());
    EXPECT_FALSE(saveJpeg(QStringLiteral("/nonexistent-folder/x.jpg"), gradient(QImage::Format_RGB32), 80, &error));
    EXPECT_FALSE(error.isEmpty());
    // A null picture gives empty bytes, the same sign of failure as any other encoding error.
    EXPECT_TRUE(encodeJpeg(QImage(), 80, &error).isEmpty());
}

// A JPEG whose frame header declares another size than its data holds, as a hostile file does.
QByteArray declaring(QByteArray jpeg, quint16 width, quint16 height)
{
    // FF C0 opens the baseline frame header. After the marker come two length bytes and one
    // precision byte, so the height stands at offset 5 and the width at 7, both big-endian. A
    // progressive file uses another marker and would not be found here.
    const qsizetype sof = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    qToBigEndian<quint16>(height, jpeg.data() + sof + 5);
    qToBigEndian<quint16>(width, jpeg.data() + sof + 7);
    return jpeg;
}

qint64 peakResident()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in kilobytes. It is a high-water mark that does not fall when memory
    // is freed, so the difference of two readings shows how far the peak rose between them.
    return qint64(usage.ru_maxrss) * 1024;
}

TEST(Jpeg, AHugeDeclaredPictureIsRefusedFromItsHeader)
{
    // 65500 x 65500 is about 4.3 thousand million pixels, some 16 GiB at four bytes each, declared
    // by a file of less than 2000 bytes. Decoding before checking would show in both the time and
    // the memory bound.
    const QByteArray huge = declaring(encodeJpeg(gradient(QImage::Format_RGB32)), 65500, 65500);
    ASSERT_LT(huge.size(), 2000);
    const qint64 before = peakResident();
    insa::test::CpuTimer timer;
    timer.start();
    const JpegDecoded decoded = decodeJpeg(huge);
    EXPECT_LT(timer.elapsed(), insa::test::cpuLimitMs(1)); // under 1 ms: refused from the header
    EXPECT_LT(peakResident() - before, 100 * 1024 * 1024);
    EXPECT_FALSE(decoded.ok());
    EXPECT_TRUE(decoded.error.contains(QStringLiteral("65500 x 65500"))) << decoded.error.toStdString();
    QString error;
    EXPECT_TRUE(boundedJpeg(huge, QSize(600, 750), 90, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());

    // The limit is a setting: one pixel less than the picture refuses it, the default accepts it.
    const QByteArray good = encodeJpeg(gradient(QImage::Format_RGB32));
    // The picture has 64 * 48 = 3072 pixels and the limit becomes 3071.
    setMaxJpegPixels(64 * 48 - 1);
    EXPECT_FALSE(decodeJpeg(good).ok());
    // Zero restores the default. Without this line the lowered limit would refuse the pictures of
    // later tests in this process.
    setMaxJpegPixels(0);
    EXPECT_EQ(maxJpegPixels(), kDefaultMaxJpegPixels);
    EXPECT_TRUE(decodeJpeg(good).ok());
}

// A progressive JPEG of the picture (about ten scans), made by libjpeg itself.
QByteArray progressive(const QImage &picture)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    jpeg_compress_struct cinfo {};
    jpeg_error_mgr err {};
    // The standard error manager ends the process on a fatal error, which is acceptable here
    // because the input is a valid picture made by the test.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the buffer itself and leaves it to the caller, hence the std::free()
    // below. Pointer and size are final once jpeg_finish_compress() has run.
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = JDIMENSION(grey.width());
    cinfo.image_height = JDIMENSION(grey.height());
    cinfo.input_components = 1;
    cinfo.in_color_space = JCS_GRAYSCALE;
    // The defaults depend on in_color_space, so that is set before; the progressive script comes
    // after, because setting the defaults would discard it.
    jpeg_set_defaults(&cinfo);
    jpeg_simple_progression(&cinfo);
    jpeg_start_compress(&cinfo, TRUE);
    for (int y = 0; y < grey.height(); ++y) {
        JSAMPROW row = const_cast<JSAMPROW>(grey.constScanLine(y));
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    // QByteArray copies the bytes here, so the buffer can be freed before returning.
    const QByteArray out(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return out;
}

// A progressive JPEG whose last scan is repeated, as a hostile file repeats scans so that each
// costs a pass over the picture: refused after kMaxJpegScans scans, quickly.
TEST(Jpeg, AProgressiveJpegOfTooManyScansIsRefused)
{
    const QByteArray ordinary = progressive(gradient(QImage::Format_RGB32).scaled(640, 480));
    ASSERT_TRUE(decodeJpeg(ordinary).ok()) << decodeJpeg(ordinary).error.toStdString();
    // FF DA starts a scan. Within compressed data an FF byte is followed by a stuffed 00, so the
    // last match is a real scan header and not picture data.
    const qsizetype lastScan = ordinary.lastIndexOf(QByteArrayLiteral("\xff\xda"));
    ASSERT_GT(lastScan, 0);
    ASSERT_TRUE(ordinary.endsWith(QByteArrayLiteral("\xff\xd9")));
    // From the last scan header up to the two-byte end marker: a complete scan that can be
    // appended again.
    const QByteArray scan = ordinary.mid(lastScan, ordinary.size() - 2 - lastScan);
    const struct
    {
        // Twenty extra scans stay within the limit and must decode, so it is the number of scans
        // that is refused and not repetition as such.
        int repeats;
        bool ok;
    } cases[] = { { 20, true }, { kMaxJpegScans + 5, false } };
    for (const auto &c : cases) {
        // The end marker comes off, the copies go in and the marker is put back; a decoder would
        // stop at a marker left in the middle and not see the repeats.
        QByteArray hostile = ordinary.left(ordinary.size() - 2);
        for (int i = 0; i < c.repeats; ++i)
            hostile += scan;
        hostile += QByteArrayLiteral("\xff\xd9");
        insa::test::CpuTimer timer;
        timer.start();
        const JpegDecoded decoded = decodeJpeg(hostile);
        EXPECT_LT(timer.elapsed(), insa::test::cpuLimitMs(25)); // 7-28 ms at load 15
        EXPECT_EQ(decoded.ok(), c.ok) << c.repeats;
        if (!c.ok) {
            EXPECT_EQ(decoded.error, QStringLiteral("more than %1 scans").arg(kMaxJpegScans));
        }
    }
}

// A photo is decoded by eighths to the smallest size that still covers the place it is shown in.
TEST(Jpeg, ScaledDecodingCoversTheShownSize)
{
    const QByteArray jpeg = encodeJpeg(gradient(QImage::Format_RGB32).scaled(800, 600));
    const struct
    {
        // One eighth of 800 x 600 is 100 x 75. For 120 x 150 that is too small both ways, and two
        // eighths, 200 x 150, just cover it. For 700 x 10 the width decides: seven eighths, 700 x
        // 525. An empty size decodes in full, and a place larger than the picture does not enlarge
        // it.
        QSize fit, expected;
    } cases[] = {
        { QSize(), QSize(800, 600) },
        { QSize(120, 150), QSize(200, 150) },
        { QSize(100, 75), QSize(100, 75) },
        { QSize(10, 10), QSize(100, 75) },
        { QSize(700, 10), QSize(700, 525) },
        { QSize(1600, 1200), QSize(800, 600) },
    };
    for (const auto &c : cases)
        EXPECT_EQ(decodeJpeg(jpeg, c.fit).image.size(), c.expected) << c.fit.width() << "x" << c.fit.height();
}

// An upload is stored re-encoded within its bounds; a smaller one keeps its size.
TEST(Jpeg, BoundedJpegShrinksWhatIsStored)
{
    const struct
    {
        // The tighter side sets the factor within 600 x 750: 2000 x 1000 shrinks by 0.3 to 600 x
        // 300, and 1000 x 2000 by 0.375 to 375 x 750.
        QSize original, expected;
    } cases[] = {
        { QSize(2000, 1000), QSize(600, 300) },
        { QSize(1000, 2000), QSize(375, 750) },
        { QSize(64, 48), QSize(64, 48) },
    };
    for (const auto &c : cases) {
        QString error;
        const QByteArray stored
            = boundedJpeg(encodeJpeg(gradient(QImage::Format_RGB32).scaled(c.original)), QSize(600, 750), 90, &error);
        ASSERT_FALSE(stored.isEmpty()) << error.toStdString();
        EXPECT_EQ(decodeJpeg(stored).image.size(), c.expected);
    }
    QString error;
    EXPECT_TRUE(boundedJpeg(QByteArray("not a jpeg"), QSize(600, 750), 90, &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
}

} // namespace
