#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace insa::office {

// Thrown inside the workbook readers with the reason a file is refused; the readers catch it and
// return nothing with the reason.
struct Refused
{
    QString reason;
};

[[noreturn]] void refuse(const QString &reason);

// The bytes of a workbook file; refuses a file it cannot open or one larger than maxBytes.
QByteArray readWorkbookFile(const QString &file, qint64 maxBytes);

// Runs a reader on the bytes: its rows, or nothing with the reason in *error (when given).
template <class Read> std::optional<QList<QStringList>> refusedAsNothing(Read read, QString *error)
{
    try {
        return read();
    } catch (const Refused &r) {
        if (error)
            *error = r.reason;
        return std::nullopt;
    }
}

// The cells the workbook readers return, with their common limits against hostile or broken
// files: a row and column range, a cap on the cells held (empty ones included) and on the text of
// one cell. Whole numbers from 20000 on in the date row are Excel day numbers and become
// 'YYYY-MM-DD'; no other cell's text is read as a number.
class SheetGrid
{
public:
    // Cells of the result (empty ones included) and shared strings a reader accepts.
    static constexpr qint64 kMaxCells = 2 * 1024 * 1024;
    // Characters of one cell (the spreadsheet programs' own limit).
    static constexpr qsizetype kMaxCellChars = 32767;
    // Characters of the shared strings of a workbook together.
    static constexpr qint64 kMaxSharedChars = 8 * 1024 * 1024;

    // Refuses a cell's text longer than kMaxCellChars.
    static void checkCellText(const QString &text);

    SheetGrid(int dateRow, QDate dayZero, int rowCount, int columnCount);

    // Places a cell (0-based row and column); refuses one outside the sheet or past the cap.
    void put(int row, int column, QString value, bool numeric);

    QList<QStringList> rows;

private:
    int m_dateRow;
    QDate m_dayZero;
    int m_rowCount;
    int m_columnCount;
    qint64 m_cells = 0;
};

// The shared strings of a workbook, refused past the caps on their number, on one string's
// length and on their total length as they are read.
class SharedStrings
{
public:
    void add(const QString &text);
    qsizetype size() const { return m_strings.size(); }
    // The string at `index`; an empty one when there is none.
    QString value(qsizetype index) const { return m_strings.value(index); }

private:
    QStringList m_strings;
    qint64 m_chars = 0;
};

} // namespace insa::office
