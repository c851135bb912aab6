#pragma once

#include <QByteArray>

// The JPEG signature, without the image library: the stored code checks uploaded pictures with it.
namespace insa::image {

// Whether stored bytes are a JPEG file: they begin with the start-of-image marker FF D8, whatever
// header follows (JFIF, or the Exif header that phones write).
inline bool isJpeg(const QByteArray &data)
{
    return data.size() > 2 && uchar(data.at(0)) == 0xFF && uchar(data.at(1)) == 0xD8;
}

} // namespace insa::image
