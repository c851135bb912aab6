/*
 * Collects the cells and shared strings of a workbook while holding them to fixed limits. Each
 * check ends in refuse(), which throws Refused, so a reader has to run under a handler such as
 * refusedAsNothing(). put() accepts cells in any order and pads rows and columns up to the one it
 * is given.
 */
#include "platform/office/SheetGrid.h"

#include <QFile>

#include <algorithm>

namespace insa::office {

void refuse(const QString &reason)
{
    throw Refused { reason };
}

QByteArray readWorkbookFile(const QString &file, qint64 maxBytes)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        refuse(f.errorString());
    if (f.size() > maxBytes)
        refuse(QStringLiteral("파일이 너무 큽니다."));
    return f.readAll();
}

SheetGrid::SheetGrid(int dateRow, QDate dayZero, int rowCount, int columnCount)
    : m_dateRow(dateRow)
    , m_dayZero(dayZero)
    , m_rowCount(rowCount)
    , m_columnCount(columnCount)
{
}

void SheetGrid::checkCellText(const QString &text)
{
    if (text.size() > kMaxCellChars)
        refuse(QStringLiteral("셀의 내용이 %1자를 넘습니다.").arg(kMaxCellChars));
}

void SharedStrings::add(const QString &text)
{
    if (m_strings.size() >= SheetGrid::kMaxCells)
        refuse(QStringLiteral("시트가 너무 큽니다."));
    SheetGrid::checkCellText(text);
    // The total is kept as a running sum, so the strings need not be walked again at each add.
    m_chars += text.size();
    if (m_chars > SheetGrid::kMaxSharedChars)
        refuse(QStringLiteral("공유 문자열이 너무 큽니다."));
    m_strings << text;
}

void SheetGrid::put(int row, int column, QString value, bool numeric)
{
    if (row < 0 || row >= m_rowCount)
        refuse(QStringLiteral("행 번호가 시트의 범위를 벗어났습니다."));
    if (column < 0 || column >= m_columnCount)
        refuse(QStringLiteral("열 번호가 시트의 범위를 벗어났습니다."));
    // Counted before anything is added, so that a far-away cell is refused without allocating.
    const qint64 newRows = std::max<qint64>(0, row + 1 - rows.size());
    const qint64 width = row < rows.size() ? rows.at(row).size() : 0;
    // Each new row counts one and each new column in the target row counts one. On an empty grid,
    // row 5 and column 2 add 6 + 3 = 9; a later cell at row 5, column 0 adds nothing.
    m_cells += newRows + std::max<qint64>(0, column + 1 - width);
    if (m_cells > kMaxCells)
        refuse(QStringLiteral("시트가 너무 큽니다."));
    checkCellText(value);
    if (numeric && row == m_dateRow && value.size() <= 10) {
        bool whole = false;
        const int serial = value.toInt(&whole);
        // Smaller whole numbers stay as they are, so "15" in the date row remains "15".
        if (whole && serial >= 20000)
            value = m_dayZero.addDays(serial).toString(QStringLiteral("yyyy-MM-dd"));
    }
    while (rows.size() <= row)
        rows << QStringList();
    QStringList &cells = rows[row];
    while (cells.size() <= column)
        cells << QString();
    cells[column] = value;
}

} // namespace insa::office
