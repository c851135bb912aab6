#include "platform/text/Cp949.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <stdexcept>

namespace insa::text {

namespace {

// One iconv descriptor per direction and thread; opening one per call would dominate the cost of
// exports that encode every cell.
class Converter
{
public:
    Converter(const char *to, const char *from)
        : m_cd(iconv_open(to, from))
    {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error(std::string("iconv cannot convert ") + from + " to " + to);
    }
    ~Converter() { iconv_close(m_cd); }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;

    iconv_t reset()
    {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        return m_cd;
    }

private:
    iconv_t m_cd;
};

#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
constexpr const char *kUtf16 = "UTF-16LE";
#else
constexpr const char *kUtf16 = "UTF-16BE";
#endif

iconv_t encoder()
{
    thread_local Converter converter("CP949", kUtf16);
    return converter.reset();
}

iconv_t decoder()
{
    thread_local Converter converter(kUtf16, "CP949");
    return converter.reset();
}

bool isAscii(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

} // namespace

Cp949Encoded toCp949(const QString &text, char substitute)
{
    Cp949Encoded out;
    if (isAscii(text)) {
        out.bytes = text.toLatin1();
        return out;
    }
    iconv_t cd = encoder();
    const char *base = reinterpret_cast<const char *>(text.utf16());
    char *in = const_cast<char *>(base);
    size_t inLeft = size_t(text.size()) * 2;
    // Two bytes per UTF-16 unit is the most CP949 needs.
    out.bytes.resize(text.size() * 2);
    char *dst = out.bytes.data();
    size_t dstLeft = size_t(out.bytes.size());
    while (inLeft > 0) {
        if (iconv(cd, &in, &inLeft, &dst, &dstLeft) != size_t(-1))
            break;
        if (errno != EILSEQ && errno != EINVAL)
            throw std::runtime_error("CP949 encoding failed");
        // The character at the input position has no CP949 code (or is a broken surrogate).
        const qsizetype index = (in - base) / 2;
        out.unmappable << index;
        *dst++ = substitute;
        --dstLeft;
        const bool pair
            = index + 1 < text.size() && text.at(index).isHighSurrogate() && text.at(index + 1).isLowSurrogate();
        const size_t skip = pair ? 4 : 2;
        in += skip;
        inLeft -= skip;
        encoder(); // clear the shift state after the failure
    }
    out.bytes.truncate(dst - out.bytes.data());
    return out;
}

Cp949Decoded fromCp949(const QByteArray &bytes)
{
    Cp949Decoded out;
    bool ascii = true;
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) {
        out.text = QString::fromLatin1(bytes);
        return out;
    }
    iconv_t cd = decoder();
    const char *base = bytes.constData();
    char *in = const_cast<char *>(base);
    size_t inLeft = size_t(bytes.size());
    QString text(bytes.size(), Qt::Uninitialized); // never more UTF-16 units than bytes
    char *dstBase = reinterpret_cast<char *>(text.data());
    char *dst = dstBase;
    size_t dstLeft = size_t(text.size()) * 2;
    while (inLeft > 0) {
        const char *from = in;
        const char *written = dst;
        if (iconv(cd, &in, &inLeft, &dst, &dstLeft) != size_t(-1))
            break;
        if (errno != EILSEQ && errno != EINVAL)
            throw std::runtime_error("CP949 decoding failed");
        // Where the bad sequence starts. The library usually stops in front of it, but for some
        // pairs (A2 E8) it reports the error after consuming both bytes. Every CP949 character is
        // one UTF-16 unit, so the characters it passed over without writing one are the bad one.
        const qsizetype units = (dst - written) / 2;
        const char *bad = in;
        qsizetype passed = 0;
        for (const char *p = from; p < in; p += static_cast<unsigned char>(*p) >= 0x80 ? 2 : 1) {
            if (passed == units)
                bad = p;
            ++passed;
        }
        // When it stopped in front of the sequence, its first byte is skipped; otherwise the
        // decoding goes on where the library stopped.
        const bool consumed = bad != in;
        out.invalid << (bad - base);
        const char16_t replacement = 0xFFFD; // native order, as the UTF-16 side of the decoder
        memcpy(dst, &replacement, 2);
        dst += 2;
        dstLeft -= 2;
        if (!consumed) {
            ++in;
            --inLeft;
        }
        decoder();
    }
    text.truncate((dst - dstBase) / 2);
    out.text = text;
    return out;
}

QByteArray cp949Left(const QByteArray &bytes, qsizetype maxBytes)
{
    qsizetype i = 0;
    while (i < bytes.size()) {
        // A lead byte (0x80 and above) starts a two-byte character.
        const qsizetype len = static_cast<unsigned char>(bytes.at(i)) >= 0x80 ? 2 : 1;
        if (i + len > maxBytes)
            break;
        i += len;
    }
    return bytes.left(i);
}

qsizetype cp949Size(const QString &text)
{
    return isAscii(text) ? text.size() : toCp949(text).bytes.size();
}

} // namespace insa::text
