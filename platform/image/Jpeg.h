#pragma once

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

JpegDecoded decodeJpeg(const QByteArray &data);
JpegDecoded loadJpeg(const QString &path);

// Encodes at the quality (0-100); empty with *error set when it fails.
QByteArray encodeJpeg(const QImage &image, int quality = 90, QString *error = nullptr);
bool saveJpeg(const QString &path, const QImage &image, int quality = 90, QString *error = nullptr);

} // namespace insa::image
