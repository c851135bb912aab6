// Excel 97-2003 workbooks as the attendance plan import reads them.
#include "platform/office/XlsReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)insa::office::readXlsSheet(bytes, 0);
    return 0;
}
