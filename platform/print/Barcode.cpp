/*
 * Has zint encode the text as Code 128 and redraws the bars as a one-bit image, so that each
 * module is a whole number of pixels wide. A bad argument or a failed encoding ends in a null
 * image.
 */
#include "platform/print/Barcode.h"

#include <memory>
#include <zint.h>

namespace insa::print {

QImage code128Image(const QString &text, int moduleWidth, int height)
{
    const QByteArray data = text.toLatin1();
    // The round trip finds characters outside Latin-1: toLatin1() replaces them, so the text that
    // comes back differs.
    if (text.isEmpty() || QString::fromLatin1(data) != text || moduleWidth < 1 || height < 1)
        return {};
    const std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> symbol(ZBarcode_Create(), ZBarcode_Delete);
    if (!symbol)
        return {};
    symbol->symbology = BARCODE_CODE128;
    symbol->show_hrt = 0;
    symbol->whitespace_width = 10;
    // The raster output draws a module two pixels wide at scale 1.
    symbol->scale = 0.5f;
    symbol->height = 1.0f;
    // Codes below ZINT_ERROR are warnings, and the symbol is still drawn.
    if (ZBarcode_Encode_and_Buffer(
            symbol.get(), reinterpret_cast<const unsigned char *>(data.constData()), int(data.size()), 0)
            >= ZINT_ERROR
        || !symbol->bitmap || symbol->bitmap_width <= 0 || symbol->bitmap_height <= 0)
        return {};
    // One row of the raster gives the modules; the image repeats it to the height.
    const int modules = symbol->bitmap_width;
    QImage image(modules * moduleWidth, height, QImage::Format_Mono);
    image.setColorTable({ qRgb(255, 255, 255), qRgb(0, 0, 0) });
    image.fill(0);
    const unsigned char *row = symbol->bitmap;
    for (int m = 0; m < modules; ++m) {
        // The bitmap has three bytes a pixel; bars are black, so the first byte is enough.
        const bool dark = row[m * 3] < 128;
        if (!dark)
            continue;
        // With a module width of 2, module 5 fills the pixel columns 10 and 11.
        for (int y = 0; y < height; ++y)
            for (int x = m * moduleWidth; x < (m + 1) * moduleWidth; ++x)
                image.setPixel(x, y, 1);
    }
    return image;
}

} // namespace insa::print
