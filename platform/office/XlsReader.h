#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace insa::office {

// The cells of the first worksheet of an Excel 97-2003 workbook (.xls: BIFF8 records in a compound
// file) as texts, with the conventions of readFirstSheet: row by row from row 1 and column by
// column from column A, up to the last used row; missing cells are empty. Texts give their text,
// numbers their shortest text ("1", "2.5"), booleans "1" or "0", errors their code ("#N/A"),
// formulas their cached result. The whole numbers from 20000 on in row `dateRow` (0-based; -1:
// none) are Excel day numbers and given as 'YYYY-MM-DD'. Nothing when the file cannot be read or
// is no such workbook; `error`, when given, then says why.
std::optional<QList<QStringList>> readFirstXlsSheet(const QString &file, int dateRow = -1, QString *error = nullptr);
// The same for the bytes of such a file.
std::optional<QList<QStringList>> readXlsSheet(const QByteArray &bytes, int dateRow = -1, QString *error = nullptr);

} // namespace insa::office
