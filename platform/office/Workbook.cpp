/*
 * Picks the reader by the file name's ending, in any letter case, after clearing `error`, so no
 * earlier text survives in it.
 */
#include "platform/office/Workbook.h"

#include "platform/office/XlsReader.h"
#include "platform/office/XlsxReader.h"

namespace insa::office {

std::optional<QList<QStringList>> readFirstWorksheet(const QString &file, int dateRow, QString *error)
{
    if (error)
        error->clear();
    if (file.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive))
        return readFirstXlsSheet(file, dateRow, error);
    return readFirstSheet(file, dateRow);
}

} // namespace insa::office
