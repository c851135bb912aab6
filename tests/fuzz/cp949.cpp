// CP949 text as files and mail from outside bring it: every byte sequence decodes without reading
// past its input, with at most one character per byte and the bad offsets in order inside it.
#include "platform/text/Cp949.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const insa::text::Cp949Decoded decoded = insa::text::fromCp949(bytes);
    if (decoded.text.size() > bytes.size())
        abort();
    qsizetype previous = -1;
    for (qsizetype offset : decoded.invalid) {
        if (offset <= previous || offset >= bytes.size())
            abort();
        previous = offset;
    }
    return 0;
}
