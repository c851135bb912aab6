#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace insa::office {

// The cells of the first worksheet of a workbook chosen by the file's extension: an Excel
// 97-2003 workbook (.xls) through readFirstXlsSheet, anything else through the .xlsx reader
// readFirstSheet, with their conventions and `dateRow` (0-based; -1: no row of dates). Nothing
// when the file cannot be read; `error`, when given, then says why where the reader tells.
std::optional<QList<QStringList>> readFirstWorksheet(const QString &file, int dateRow, QString *error = nullptr);

} // namespace insa::office
