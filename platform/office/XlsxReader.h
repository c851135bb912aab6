#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace insa::office {

// The cells of the first worksheet of an .xlsx workbook as texts, row by row from row 1 and column
// by column from column A, up to the last used row; missing cells are empty. Shared and inline
// strings give their text, numbers their stored text ("1", "2.5"). The whole numbers from 20000 on
// in row `dateRow` (0-based; -1: none) are Excel day numbers and given as 'YYYY-MM-DD', since a
// date typed into a cell is stored as such a number. Nothing when the file is no workbook or is
// refused; `error`, when given, then says why.
//
// Hostile files are refused before they cost memory or time: parts larger than kMaxXlsxPartBytes
// or compressed more than kMaxXlsxRatio times (from the zip directory, and again while
// inflating), cells outside 1,048,576 rows x 16,384 columns, more cells than the grid's cap.
std::optional<QList<QStringList>> readFirstSheet(const QString &file, int dateRow = -1, QString *error = nullptr);
// The same for the bytes of such a file.
std::optional<QList<QStringList>> readXlsxSheet(const QByteArray &bytes, int dateRow = -1, QString *error = nullptr);

constexpr qint64 kMaxXlsxFileBytes = 64 * 1024 * 1024;
constexpr qint64 kMaxXlsxPartBytes = 64 * 1024 * 1024;
// Applies to parts from 1 MB on: a small part may compress as well as it likes.
constexpr qint64 kMaxXlsxRatio = 100;

// "C12" -> row 11, column 2 (0-based); false for anything else, also for a reference beyond
// column XFD or row 1048576 (read without overflow however long it is).
bool parseCellReference(QStringView ref, int *row, int *column);

} // namespace insa::office
