#pragma once

#include "platform/image/JpegSignature.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QStringList>

namespace insa::image {

// JPEG through libjpeg. A corrupt or truncated file is an error returned to the caller; the
// library's own error handler, which ends the process, is never used.

struct JpegDecoded
{
    QImage image; // null on error
    QString error;
    // Recoverable damage libjpeg reported while decoding (the image is still returned).
    QStringList warnings;
    bool ok() const { return !image.isNull(); }
};

// Hostile files: the header is read first, and a JPEG that declares more pixels (width x height)
// than maxJpegPixels() is refused before anything is decoded; a file larger than kMaxJpegFileBytes
// is not read; a progressive JPEG of more than kMaxJpegScans scans (an ordinary one has about
// ten) is refused, and a decode that runs longer than kMaxJpegDecodeMs is ended with an error.
constexpr qint64 kDefaultMaxJpegPixels = 40'000'000;
constexpr qint64 kMaxJpegFileBytes = 64 * 1024 * 1024;
constexpr int kMaxJpegScans = 100;
constexpr int kMaxJpegDecodeMs = 2000;
// The program sets the limit from its settings at start-up; 0 or less restores the default.
void setMaxJpegPixels(qint64 pixels);
qint64 maxJpegPixels();

// With a valid `fitInto`, the picture is decoded scaled down by libjpeg (in eighths) to the
// smallest size that still covers fitInto, which costs a fraction of a full decode; never larger
// than the picture itself.
JpegDecoded decodeJpeg(const QByteArray &data, QSize fitInto = QSize());
JpegDecoded loadJpeg(const QString &path, QSize fitInto = QSize());

// An uploaded picture made fit for storing: decoded, shrunk to fit within `bounds` (aspect ratio
// kept; a smaller picture keeps its size) and encoded again, so that what is stored is bounded
// whatever was uploaded. Empty with *error set when the upload is refused or cannot be decoded.
QByteArray boundedJpeg(const QByteArray &data, QSize bounds, int quality = 90, QString *error = nullptr);

// The bounds of a stored staff photo: five times the 120 x 150 picture box of the employee master,
// enough for print forms.
constexpr QSize kStoredPhotoBounds(600, 750);

// Encodes at the quality (0-100); empty with *error set when it fails.
QByteArray encodeJpeg(const QImage &image, int quality = 90, QString *error = nullptr);
bool saveJpeg(const QString &path, const QImage &image, int quality = 90, QString *error = nullptr);

} // namespace insa::image
