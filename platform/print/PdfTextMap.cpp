#include "platform/print/PdfTextMap.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QMutex>
#include <QRawFont>

namespace insa::print {

namespace {

constexpr char16_t kRadicalsFirst = 0x2E80; // CJK radicals supplement, then the Kangxi radicals
constexpr char16_t kRadicalsLast = 0x2FDF;

// The ideographs the radicals stand for: extension A and the unified block.
const QString &ideographs()
{
    static const QString all = [] {
        QString s;
        for (char16_t c = 0x3400; c <= 0x4DBF; ++c)
            s += QChar(c);
        for (char16_t c = 0x4E00; c <= 0x9FFF; ++c)
            s += QChar(c);
        return s;
    }();
    return all;
}

// The substitutes one font draws: a radical by the ideograph of its glyph, a control character by
// the space when they share one.
QHash<char16_t, char16_t> fontSubstitutes(const QRawFont &raw)
{
    QHash<char16_t, char16_t> out;
    if (!raw.isValid())
        return out;
    const QList<quint32> ideographGlyphs = raw.glyphIndexesForString(ideographs());
    QHash<quint32, char16_t> ideographOf;
    for (qsizetype i = 0; i < ideographGlyphs.size() && i < ideographs().size(); ++i)
        if (ideographGlyphs.at(i) != 0 && !ideographOf.contains(ideographGlyphs.at(i)))
            ideographOf.insert(ideographGlyphs.at(i), ideographs().at(i).unicode());
    QString radicals;
    for (char16_t c = kRadicalsFirst; c <= kRadicalsLast; ++c)
        radicals += QChar(c);
    const QList<quint32> radicalGlyphs = raw.glyphIndexesForString(radicals);
    for (qsizetype i = 0; i < radicalGlyphs.size() && i < radicals.size(); ++i) {
        const auto it = ideographOf.constFind(radicalGlyphs.at(i));
        if (radicalGlyphs.at(i) != 0 && it != ideographOf.cend())
            out.insert(radicals.at(i).unicode(), *it);
    }
    QString controls;
    for (char16_t c = 1; c < 0x20; ++c)
        controls += QChar(c);
    const quint32 space = raw.glyphIndexesForString(QStringLiteral(" ")).value(0);
    const QList<quint32> controlGlyphs = raw.glyphIndexesForString(controls);
    for (qsizetype i = 0; i < controlGlyphs.size() && i < controls.size(); ++i)
        if (space != 0 && controlGlyphs.at(i) == space)
            out.insert(controls.at(i).unicode(), u' ');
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
