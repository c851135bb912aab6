// .xlsx workbooks as the attendance plan import reads them. An input starting with 'Z' is taken
// as it is (the zip container); any other is split at "\n--\n" into the sheet, the shared
// strings, the workbook and its relations, which are zipped uncompressed first, so that the
// fuzzer changes the XML directly instead of compressed bytes behind a checksum.
#include "platform/office/XlsxReader.h"

#include <zip.h>

#include <cstddef>
#include <cstdint>

namespace {

QByteArray zipped(const QList<QByteArray> &contents)
{
    static const char *const names[]
        = { "xl/worksheets/sheet1.xml", "xl/sharedStrings.xml", "xl/workbook.xml", "xl/_rels/workbook.xml.rels" };
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t *buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t *zip = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    QByteArray out;
    if (zip) {
        zip_source_keep(buffer);
        for (qsizetype i = 0; i < contents.size() && i < 4; ++i) {
            zip_source_t *s
                = zip_source_buffer(zip, contents.at(i).constData(), zip_uint64_t(contents.at(i).size()), 0);
            const zip_int64_t index = zip_file_add(zip, names[i], s, ZIP_FL_OVERWRITE);
            if (index >= 0)
                zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_STORE, 0);
        }
        if (zip_close(zip) == 0 && zip_source_open(buffer) == 0) {
            zip_source_seek(buffer, 0, SEEK_END);
            out.resize(qsizetype(zip_source_tell(buffer)));
            zip_source_seek(buffer, 0, SEEK_SET);
            zip_source_read(buffer, out.data(), zip_uint64_t(out.size()));
            zip_source_close(buffer);
        } else {
            zip_discard(zip);
        }
    }
    if (buffer)
        zip_source_free(buffer);
    zip_error_fini(&error);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    if (bytes.startsWith('Z')) {
        (void)insa::office::readXlsxSheet(bytes.mid(1), 0);
        return 0;
    }
    QList<QByteArray> parts;
    qsizetype from = 0;
    for (qsizetype at; parts.size() < 3 && (at = bytes.indexOf("\n--\n", from)) >= 0; from = at + 4)
        parts << bytes.mid(from, at - from);
    parts << bytes.mid(from);
    (void)insa::office::readXlsxSheet(zipped(parts), 0);
    return 0;
}
