#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <iosfwd>

namespace insa::office {

// One cell of an exported sheet.
struct Cell
{
    enum Kind { Empty, Text, Number };
    Kind kind = Empty;
    QString text;
    double number = 0;

    static Cell makeText(const QString &text) { return Cell { Text, text, 0 }; }
    static Cell makeNumber(double value) { return Cell { Number, QString(), value }; }
    friend bool operator==(const Cell &, const Cell &) = default;
};

// Readable test output.
void PrintTo(const Cell &cell, std::ostream *os);

// How the texts of one column become cells.
enum class ColumnKind {
    Text, // always a text cell
    Number, // a numeric field: a number cell, an empty value being 0
    Detect, // an in-memory grid cell: a number when the text reads as one (gridCell)
};

// What an export writes, independent of where it came from (dataset, grid, query): the title,
// the column titles and the rows. The writers place it on the sheet in their own layout.
struct Sheet
{
    QString title;
    bool hasTitle = true; // false: no title cell at all
    QStringList columnTitles;
    // Captions of column groups in the row above the column titles, by column (empty texts
    // between them); an empty list writes no such row. Only the .xls worksheet carries it.
    QStringList bandTitles;
    QList<QList<Cell>> rows;

    // Appends a row of texts, converted column by column by the kinds (missing kinds are Text).
    void appendRow(const QStringList &texts, const QList<ColumnKind> &kinds);
};

// The title of an export: the form's caption, followed by " - " and the subtitle when one is given.
QString exportTitle(const QString &caption, const QString &subtitle);

// A numeric field's value (plain number text as the field holds it, not its display text): a
// number cell; empty gives 0. A text that is no number stays a text cell rather than being lost.
Cell numberFieldCell(const QString &value);

// An in-memory grid cell: after leading blanks it must hold no further blank and read as a plain
// floating-point number ("1234.5", "-3", "1E3"; no thousands separators) to be a number cell;
// everything else ("1,234", "12 34", "") is a text cell with the text as shown.
Cell gridCell(const QString &text);

// Data types of the in-memory grid's columns, as far as the quiet grid export tells them apart.
enum class GridDataType { Other, Byte, Short, Small, Word, Long, Float };

// The quiet grid export writes a column as numbers when its type is one of the number types
// other than Byte and its display format has no "-" (a date or a pattern with a minus part).
ColumnKind gridColumnKind(GridDataType type, const QString &displayFormat);

} // namespace insa::office
