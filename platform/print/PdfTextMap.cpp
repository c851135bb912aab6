#include "platform/print/PdfTextMap.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QMutex>
#include <QRawFont>

namespace insa::print {

namespace {

// The characters first..last.
QString characters(char16_t first, char16_t last)
{
    QString s;
    for (char16_t c = first; c <= last; ++c)
        s += QChar(c);
    return s;
}

// Each of `chars` the font draws with the glyph of one of `targets`, with that target (the first).
void addSharedGlyphs(const QRawFont &raw, const QString &chars, const QString &targets, QHash<char16_t, char16_t> &out)
{
    const QList<quint32> targetGlyphs = raw.glyphIndexesForString(targets);
    QHash<quint32, char16_t> targetOf;
    for (qsizetype i = 0; i < targetGlyphs.size() && i < targets.size(); ++i)
        if (targetGlyphs.at(i) != 0 && !targetOf.contains(targetGlyphs.at(i)))
            targetOf.insert(targetGlyphs.at(i), targets.at(i).unicode());
    const QList<quint32> glyphs = raw.glyphIndexesForString(chars);
    for (qsizetype i = 0; i < glyphs.size() && i < chars.size(); ++i) {
        const auto it = targetOf.constFind(glyphs.at(i));
        if (glyphs.at(i) != 0 && it != targetOf.cend())
            out.insert(chars.at(i).unicode(), *it);
    }
}

// The substitutes one font draws: a radical (the CJK radicals supplement and the Kangxi radicals)
// by the ideograph of its glyph (extension A and the unified block), a control character by the
// space.
QHash<char16_t, char16_t> fontSubstitutes(const QRawFont &raw)
{
    static const QString radicals = characters(0x2E80, 0x2FDF);
    static const QString ideographs = characters(0x3400, 0x4DBF) + characters(0x4E00, 0x9FFF);
    static const QString controls = characters(1, 0x1F);
    QHash<char16_t, char16_t> out;
    if (!raw.isValid())
        return out;
    addSharedGlyphs(raw, radicals, ideographs, out);
    addSharedGlyphs(raw, controls, QStringLiteral(" "), out);
    return out;
}

// The fonts' substitutes are read once per font file and style.
QHash<char16_t, char16_t> cachedFontSubstitutes(const QRawFont &raw)
{
    static QMutex mutex;
    static QHash<QString, QHash<char16_t, char16_t>> cache;
    const QString key = raw.familyName() + u'\n' + raw.styleName() + u'\n' + QString::number(raw.weight());
    const QMutexLocker lock(&mutex);
    const auto it = cache.constFind(key);
    if (it != cache.cend())
        return *it;
    return *cache.insert(key, fontSubstitutes(raw));
}

// A four-digit hexadecimal code at `at` of the text, or -1.
int hexCode(const QByteArray &text, qsizetype at)
{
    if (at + 4 > text.size())
        return -1;
    bool ok = false;
    const int code = text.mid(at, 4).toInt(&ok, 16);
    return ok ? code : -1;
}

// Replaces the characters of the range section text[from, to) that are listed one per glyph (in
// brackets: Qt's writer lists them so unless ten or more glyphs run on consecutive characters).
bool mendRanges(QByteArray &text, qsizetype from, qsizetype to, const QHash<char16_t, char16_t> &substitutes)
{
    bool changed = false;
    bool listed = false;
    for (qsizetype i = from; i < to; ++i) {
        const char c = text.at(i);
        if (c == '[' || c == ']')
            listed = c == '[';
        if (c != '<')
            continue;
        const qsizetype close = text.indexOf('>', i);
        if (close < 0 || close >= to)
            break;
        const int code = listed && close - i - 1 == 4 ? hexCode(text, i + 1) : -1;
        const auto it = code < 0 ? substitutes.cend() : substitutes.constFind(char16_t(code));
        if (it != substitutes.cend()) {
            text.replace(i + 1, 4, QByteArray::number(*it, 16).toUpper().rightJustified(4, '0'));
            changed = true;
        }
        i = close;
    }
    return changed;
}

} // namespace

QHash<char16_t, char16_t> pdfTextSubstitutes(const QList<QFont> &fonts)
{
    QHash<char16_t, char16_t> out;
    for (const QFont &font : fonts)
        for (const QFontDatabase::WritingSystem system : { QFontDatabase::Any, QFontDatabase::Korean,
                 QFontDatabase::SimplifiedChinese, QFontDatabase::TraditionalChinese, QFontDatabase::Japanese }) {
            const QHash<char16_t, char16_t> found = cachedFontSubstitutes(QRawFont::fromFont(font, system));
            for (auto it = found.cbegin(); it != found.cend(); ++it)
                if (!out.contains(it.key()))
                    out.insert(it.key(), it.value());
        }
    // A Kangxi radical no font tells of stands for its compatibility ideograph.
    for (char16_t c = 0x2F00; c <= 0x2FD5; ++c) {
        const QString decomposed = QChar(c).decomposition();
        if (!out.contains(c) && QChar(c).decompositionTag() == QChar::Compat && decomposed.size() == 1)
            out.insert(c, decomposed.at(0).unicode());
    }
    return out;
}

bool mendPdfTextMaps(const QString &path, const QHash<char16_t, char16_t> &substitutes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    QByteArray pdf = file.readAll();
    bool changed = false;
    // Each font's text map: the stream of the object its "/ToUnicode n 0 R" names.
    const QByteArray key = QByteArrayLiteral("/ToUnicode ");
    for (qsizetype at = pdf.indexOf(key); at >= 0; at = pdf.indexOf(key, at + key.size())) {
        const qsizetype numberEnd = pdf.indexOf(' ', at + key.size());
        const QByteArray number = pdf.mid(at + key.size(), numberEnd - at - key.size());
        const qsizetype object = numberEnd < 0 ? -1 : pdf.indexOf("\n" + number + " 0 obj");
        const qsizetype stream = object < 0 ? -1 : pdf.indexOf("stream", object);
        const qsizetype streamEnd = stream < 0 ? -1 : pdf.indexOf("endstream", stream);
        if (streamEnd < 0)
            continue;
        const QByteArray begin = QByteArrayLiteral("beginbfrange");
        for (qsizetype from = pdf.indexOf(begin, stream); from >= 0 && from < streamEnd;
             from = pdf.indexOf(begin, from)) {
            const qsizetype to = pdf.indexOf("endbfrange", from);
            if (to < 0 || to > streamEnd)
                break;
            changed = mendRanges(pdf, from + begin.size(), to, substitutes) || changed;
            from = to;
        }
    }
    if (!changed)
        return true;
    return file.seek(0) && file.write(pdf) == pdf.size();
}

} // namespace insa::print
