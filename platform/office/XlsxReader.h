#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace insa::office {

// The cells of the first worksheet of an .xlsx workbook as texts, row by row from row 1 and column
// by column from column A, up to the last used row; missing cells are empty. Shared and inline
// strings give their text, numbers their stored text ("1", "2.5"). The whole numbers from 20000 on
// in row `dateRow` (0-based; -1: none) are Excel day numbers and given as 'YYYY-MM-DD', since a
// date typed into a cell is stored as such a number. Nothing when the file is no workbook.
std::optional<QList<QStringList>> readFirstSheet(const QString &file, int dateRow = 0);

} // namespace insa::office
