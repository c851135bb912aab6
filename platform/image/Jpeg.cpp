/*
 * Decodes and encodes JPEG pictures with libjpeg, turning its fatal errors into error text. Each
 * run keeps its libjpeg state in a job struct owned by the calling function; errorExit() and
 * boundDecode() store a message there and jump back to the setjmp in runDecode() or runEncode(),
 * which releases the library's memory. Decoding checks the declared size before it allocates
 * pixels, and lets libjpeg shrink the picture while reading. boundedJpeg() chains decoding, a
 * final resize and encoding, and saveJpeg() writes the encoder's result to a file. The pixel limit
 * is the one piece of state shared by all calls.
 */
#include "platform/image/Jpeg.h"

#include <QFile>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace insa::image {

namespace {

// libjpeg's error manager extended with a jump back to the caller. error_exit must not return
// (libjpeg's default calls exit()); it leaves the library through longjmp.
struct ErrorManager
{
    // Must stay the first member: the callbacks receive a pointer to pub and cast it to the whole
    // ErrorManager.
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    QStringList *warnings;
    // A decode still running at this time is ended (kMaxJpegDecodeMs).
    std::chrono::steady_clock::time_point deadline;
};

[[noreturn]] void errorExit(j_common_ptr cinfo)
{
    auto *err = reinterpret_cast<ErrorManager *>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    // Lands in the setjmp of the running job, which then returns 1 there. C++ destructors on the
    // way are not run, so the run functions keep what needs cleaning up in the job.
    std::longjmp(err->jump, 1);
}

// Warnings (damaged data libjpeg can read past) are collected instead of printed on stderr.
void outputMessage(j_common_ptr cinfo)
{
    auto *err = reinterpret_cast<ErrorManager *>(cinfo->err);
    char text[JMSG_LENGTH_MAX];
    (*cinfo->err->format_message)(cinfo, text);
    if (err->warnings)
        *err->warnings << QString::fromLocal8Bit(text);
}

void installErrorManager(ErrorManager &err, QStringList *warnings)
{
    // This fills in all the default handlers, so our own have to be assigned after it.
    jpeg_std_error(&err.pub);
    err.pub.error_exit = errorExit;
    err.pub.output_message = outputMessage;
    err.message[0] = '\0';
    err.warnings = warnings;
    // The clock starts here, before the header is read. Only boundDecode() looks at the deadline,
    // so it has no effect on encoding.
    err.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kMaxJpegDecodeMs);
}

// Atomic, so the limit can be changed while another thread decodes.
std::atomic<qint64> g_maxPixels { kDefaultMaxJpegPixels };

// Ends decoding of a progressive JPEG with an absurd number of scans, each of which would cost
// a pass over the whole picture, and any decode that runs longer than kMaxJpegDecodeMs (libjpeg
// reports its progress many times per scan).
void boundDecode(j_common_ptr cinfo)
{
    auto *err = reinterpret_cast<ErrorManager *>(cinfo->err);
    // The common struct may belong to a compressor, which has no scan number, hence the test
    // before the cast. Scan 100 still passes and scan 101 ends the decode.
    if (cinfo->is_decompressor && reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxJpegScans) {
        std::snprintf(err->message, sizeof err->message, "more than %d scans", kMaxJpegScans);
        std::longjmp(err->jump, 1);
    }
    if (std::chrono::steady_clock::now() > err->deadline) {
        std::snprintf(err->message, sizeof err->message, "decoding took longer than %d ms", kMaxJpegDecodeMs);
        std::longjmp(err->jump, 1);
    }
}

// The scale in eighths whose output still covers `fit` (8: none).
unsigned scaleFor(JDIMENSION width, JDIMENSION height, QSize fit)
{
    if (!fit.isValid() || fit.isEmpty())
        return 8;
    // Tries the smallest scale first and rounds sizes up as libjpeg does. For 4000 x 3000 and a
    // fit of 600 x 750, 1/8 gives a width of 500, too small; 2/8 gives 1000 x 750, which covers
    // it, so the result is 2. A picture smaller than the fit passes no test and stays at 8, its
    // full size.
    for (unsigned num = 1; num < 8; ++num)
        if ((quint64(width) * num + 7) / 8 >= quint64(fit.width())
            && (quint64(height) * num + 7) / 8 >= quint64(fit.height()))
            return num;
    return 8;
}

// The decoder's state lives in the caller's frame, so that nothing the jump skips needs a
// destructor and nothing read after the jump was held in a register.
struct DecodeJob
{
    // Not owned: libjpeg reads straight from these bytes, so they must outlive the run.
    const QByteArray *data;
    QSize fitInto;
    JpegDecoded *out;
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    jpeg_progress_mgr progress;
};

void runDecode(DecodeJob &job)
{
    job.cinfo.err = &job.err.pub;
    // The handlers and the jump target must be ready before the decompressor is created, since
    // creation itself can already fail.
    installErrorManager(job.err, &job.out->warnings);
    if (setjmp(job.err.jump)) {
        // A partly filled picture is dropped, so that ok() is false after any fatal error.
        // Warnings collected before it remain.
        job.out->image = QImage();
        job.out->error = QString::fromLocal8Bit(job.err.message);
        jpeg_destroy_decompress(&job.cinfo);
        return;
    }
    jpeg_create_decompress(&job.cinfo);
    jpeg_mem_src(&job.cinfo, reinterpret_cast<const unsigned char *>(job.data->constData()),
        static_cast<unsigned long>(job.data->size()));
    // Set after jpeg_create_decompress(), which clears every field of cinfo except the error
    // manager and client data.
    job.progress.progress_monitor = boundDecode;
    job.cinfo.progress = &job.progress;
    jpeg_read_header(&job.cinfo, TRUE);
    // Multiplied in 64 bits, because a JPEG can declare 65535 pixels each way, more than an int
    // can count. A picture of exactly the limit, such as 8000 x 5000 with the default, is
    // accepted.
    if (qint64(job.cinfo.image_width) * qint64(job.cinfo.image_height) > maxJpegPixels()) {
        job.out->error = QStringLiteral("the picture is too large (%1 x %2 pixels, at most %3 allowed)")
                             .arg(job.cinfo.image_width)
                             .arg(job.cinfo.image_height)
                             .arg(maxJpegPixels());
        jpeg_destroy_decompress(&job.cinfo);
        return;
    }
    // Scale and output colour space take effect only when set between reading the header and
    // starting the decompressor.
    job.cinfo.scale_num = scaleFor(job.cinfo.image_width, job.cinfo.image_height, job.fitInto);
    job.cinfo.scale_denom = 8;
    // libjpeg turns YCCK into CMYK but neither into RGB, so the last step for both is done by hand
    // below.
    const bool cmyk = job.cinfo.jpeg_color_space == JCS_CMYK || job.cinfo.jpeg_color_space == JCS_YCCK;
    const bool gray = job.cinfo.jpeg_color_space == JCS_GRAYSCALE;
    job.cinfo.out_color_space = cmyk ? JCS_CMYK : gray ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_start_decompress(&job.cinfo);
    const QImage::Format format = cmyk ? QImage::Format_RGB32
        : gray                         ? QImage::Format_Grayscale8
                                       : QImage::Format_RGB888;
    job.out->image = QImage(int(job.cinfo.output_width), int(job.cinfo.output_height), format);
    if (job.out->image.isNull()) {
        job.out->error = QStringLiteral("not enough memory for a %1 x %2 image")
                             .arg(job.cinfo.output_width)
                             .arg(job.cinfo.output_height);
        jpeg_destroy_decompress(&job.cinfo);
        return;
    }
    // CMYK rows are decoded into the image's own 4-byte pixels and converted in place.
    while (job.cinfo.output_scanline < job.cinfo.output_height) {
        // Rows are fetched one at a time through scanLine() because QImage pads each row to a
        // multiple of 4 bytes.
        JSAMPROW row = job.out->image.scanLine(int(job.cinfo.output_scanline));
        jpeg_read_scanlines(&job.cinfo, &row, 1);
    }
    if (cmyk) {
        // Adobe writes CMYK JPEGs inverted: each channel is 255 - ink.
        for (int y = 0; y < job.out->image.height(); ++y) {
            uchar *p = job.out->image.scanLine(y);
            auto *px = reinterpret_cast<QRgb *>(p);
            for (int x = 0; x < job.out->image.width(); ++x, p += 4) {
                const int k = p[3];
                // With inverted values, multiplying by k darkens the colour: 200, 100, 0 with k =
                // 128 becomes 100, 50, 0. The four source bytes are read before the pixel is
                // written over them.
                px[x] = qRgb(p[0] * k / 255, p[1] * k / 255, p[2] * k / 255);
            }
        }
    }
    jpeg_finish_decompress(&job.cinfo);
    jpeg_destroy_decompress(&job.cinfo);
}

// State of one encoding. The buffer is allocated by libjpeg and released by encodeJpeg(); size is
// final only after jpeg_finish_compress().
struct EncodeJob
{
    const QImage *image;
    int quality;
    unsigned char *buffer;
    unsigned long size;
    QString error;
    jpeg_compress_struct cinfo;
    ErrorManager err;
};

void runEncode(EncodeJob &job)
{
    job.cinfo.err = &job.err.pub;
    installErrorManager(job.err, nullptr);
    if (setjmp(job.err.jump)) {
        job.error = QString::fromLocal8Bit(job.err.message);
        jpeg_destroy_compress(&job.cinfo);
        return;
    }
    jpeg_create_compress(&job.cinfo);
    // With a null buffer and size 0, libjpeg allocates the output itself and enlarges it as
    // needed.
    jpeg_mem_dest(&job.cinfo, &job.buffer, &job.size);
    const bool gray = job.image->format() == QImage::Format_Grayscale8;
    job.cinfo.image_width = JDIMENSION(job.image->width());
    job.cinfo.image_height = JDIMENSION(job.image->height());
    job.cinfo.input_components = gray ? 1 : 3;
    job.cinfo.in_color_space = gray ? JCS_GRAYSCALE : JCS_RGB;
    // The defaults depend on in_color_space, which must be set first, and they would overwrite a
    // quality set earlier.
    jpeg_set_defaults(&job.cinfo);
    jpeg_set_quality(&job.cinfo, job.quality, TRUE);
    jpeg_start_compress(&job.cinfo, TRUE);
    while (job.cinfo.next_scanline < job.cinfo.image_height) {
        // libjpeg's row type is not const, but the compressor only reads the pixels.
        JSAMPROW row = const_cast<uchar *>(job.image->constScanLine(int(job.cinfo.next_scanline)));
        jpeg_write_scanlines(&job.cinfo, &row, 1);
    }
    jpeg_finish_compress(&job.cinfo);
    jpeg_destroy_compress(&job.cinfo);
}

} // namespace

void setMaxJpegPixels(qint64 pixels)
{
    g_maxPixels = pixels > 0 ? pixels : kDefaultMaxJpegPixels;
}

qint64 maxJpegPixels()
{
    return g_maxPixels;
}

JpegDecoded decodeJpeg(const QByteArray &data, QSize fitInto)
{
    JpegDecoded out;
    if (data.isEmpty()) {
        out.error = QStringLiteral("empty JPEG data");
        return out;
    }
    // The braces zero the libjpeg struct, so destroying it is harmless even if its creation fails.
    DecodeJob job {};
    job.data = &data;
    job.fitInto = fitInto;
    job.out = &out;
    runDecode(job);
    return out;
}

JpegDecoded loadJpeg(const QString &path, QSize fitInto)
{
    QFile file(path);
    JpegDecoded out;
    if (!file.open(QIODevice::ReadOnly)) {
        out.error = file.errorString();
        return out;
    }
    // Checked before readAll(), so an oversized file never gets into memory.
    if (file.size() > kMaxJpegFileBytes) {
        out.error = QStringLiteral("the file is too large (%1 bytes)").arg(file.size());
        return out;
    }
    return decodeJpeg(file.readAll(), fitInto);
}

QByteArray encodeJpeg(const QImage &image, int quality, QString *error)
{
    if (image.isNull()) {
        if (error)
            *error = QStringLiteral("no image to encode");
        return {};
    }
    // Held in a local because the job only points at it. Anything but 8-bit gray becomes 3-byte
    // RGB, matching the component counts in runEncode(); an alpha channel is lost.
    const QImage source
        = image.format() == QImage::Format_Grayscale8 ? image : image.convertToFormat(QImage::Format_RGB888);
    EncodeJob job {};
    job.image = &source;
    job.quality = std::clamp(quality, 0, 100);
    runEncode(job);
    QByteArray out;
    if (job.error.isEmpty())
        out = QByteArray(reinterpret_cast<const char *>(job.buffer), qsizetype(job.size));
    else if (error)
        *error = job.error;
    // The bytes were copied into out above; the original block came from libjpeg's malloc, hence
    // free().
    std::free(job.buffer);
    return out;
}

QByteArray boundedJpeg(const QByteArray &data, QSize bounds, int quality, QString *error)
{
    const JpegDecoded decoded = decodeJpeg(data, bounds);
    if (!decoded.ok()) {
        if (error)
            *error = decoded.error;
        return {};
    }
    QImage image = decoded.image;
    // The decoder only gets close to the bounds: 4000 x 3000 for 600 x 750 arrives as 1000 x 750
    // and is scaled here to 600 x 450. Without the test, scaled() would enlarge small pictures.
    if (image.width() > bounds.width() || image.height() > bounds.height())
        image = image.scaled(bounds, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return encodeJpeg(image, quality, error);
}

bool saveJpeg(const QString &path, const QImage &image, int quality, QString *error)
{
    // Encoding comes before opening the file, so a failed encoding does not truncate an existing
    // one.
    const QByteArray data = encodeJpeg(image, quality, error);
    if (data.isEmpty())
        return false;
    QFile file(path);
    // flush() brings out write errors that buffering would otherwise hide until the file is
    // closed.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size() || !file.flush()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace insa::image
