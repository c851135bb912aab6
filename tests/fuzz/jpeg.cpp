// Photos as the employee master and the labourer look-up show them, full size and scaled.
#include "platform/image/Jpeg.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // A lower pixel limit than the program's keeps each run short; the limit itself is tested.
    static const bool limited = [] {
        insa::image::setMaxJpegPixels(4'000'000);
        return true;
    }();
    (void)limited;
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    if (size % 2)
        (void)insa::image::decodeJpeg(bytes);
    else
        (void)insa::image::boundedJpeg(bytes, QSize(120, 150));
    return 0;
}
