#pragma once

#include <QImage>
#include <QString>

namespace insa::print {

// A Code 128 symbol of the text as a black-on-white image: `moduleWidth` pixels per module,
// `height` pixels high, with the symbol's quiet zone of ten modules on either side and no text
// beneath (the caller prints the digits as it likes). A null image when the text cannot be
// encoded (empty, or characters outside Latin-1, which Code 128 covers).
QImage code128Image(const QString &text, int moduleWidth = 2, int height = 80);

} // namespace insa::print
