// The enciphered database password of CVUpdate.ini: any text deciphers or is refused, and every
// text enciphers to one that deciphers back to it.
#include "framework/lib/Cipher.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const quint16 startKey = quint16(data[0] | (data[1] << 8));
    CipherOffsets offsets;
    for (int i = 0; i < 32; ++i)
        offsets[i] = quint8((i * 7) % 32 + 1); // a permutation of 1..32
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    try {
        (void)DecipherText(text, startKey, offsets);
    } catch (const CipherError &) {
    }
    const QString enciphered = EncipherText(text, startKey, offsets);
    if (DecipherText(enciphered, startKey, offsets) != text)
        std::abort();
    return 0;
}
