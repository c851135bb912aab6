#pragma once

#include <QHash>
#include <QList>
#include <QString>

class QFont;

namespace insa::print {

// The characters a PDF's text gives for its glyphs. Qt's PDF writer names each embedded glyph by
// the lowest character the font maps to it, and a CJK font draws an ideograph and the radical of
// the same shape with one glyph: 金 is written as the Kangxi radical ⾦ (U+2FA6), 民 as ⺠
// (U+2EA0), and a search or a copy of the PDF's text finds another character. A space shares its
// glyph with the tab in some fonts the same way.

// The character that should stand for each such character of the fonts (drawn in any writing
// system Qt falls back to for them): the ideograph, or the space, the font draws with the same
// glyph. The Kangxi radicals map to their compatibility ideographs whatever the fonts.
QHash<char16_t, char16_t> pdfTextSubstitutes(const QList<QFont> &fonts);

// Rewrites the text maps (ToUnicode CMaps) of the PDF file at `path` in place, each mapped
// character by its substitute; the file keeps its length and layout. False when the file cannot
// be read or written.
bool mendPdfTextMaps(const QString &path, const QHash<char16_t, char16_t> &substitutes);

} // namespace insa::print
