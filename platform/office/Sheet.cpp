/*
 * Decides for each exported text whether it becomes a number cell or a text cell. appendRow()
 * picks a rule per column: plain text, numberFieldCell() for numeric fields, or gridCell() for
 * grid cells that may hold either. The last two share readNumber(), and where it rejects a text
 * they keep the original, so nothing is lost.
 */
#include "platform/office/Sheet.h"

#include <QLocale>

#include <cmath>
#include <ostream>

namespace insa::office {

namespace {

bool readNumber(const QString &text, double *value)
{
    // Plain numbers only: "1,234" is a text, as the grid shows it with a thousands separator.
    static const QLocale plain = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        return c;
    }();
    bool ok = false;
    const double v = plain.toDouble(text, &ok);
    // Infinity and NaN are turned down, and *value is left untouched on failure.
    if (!ok || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

} // namespace

void Sheet::appendRow(const QStringList &texts, const QList<ColumnKind> &kinds)
{
    QList<Cell> row;
    row.reserve(texts.size());
    for (qsizetype i = 0; i < texts.size(); ++i) {
        switch (i < kinds.size() ? kinds.at(i) : ColumnKind::Text) {
        case ColumnKind::Text:
            row << Cell::makeText(texts.at(i));
            break;
        case ColumnKind::Number:
            row << numberFieldCell(texts.at(i));
            break;
        case ColumnKind::Detect:
            row << gridCell(texts.at(i));
            break;
        }
    }
    rows << row;
}

QString exportTitle(const QString &caption, const QString &subtitle)
{
    return subtitle.isEmpty() ? caption : caption + QStringLiteral(" - ") + subtitle;
}

// The blanks are trimmed only for reading: " 12 " gives the number 12, while " n/a " stays a text
// cell with its blanks.
Cell numberFieldCell(const QString &value)
{
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty())
        return Cell::makeNumber(0);
    double v = 0;
    return readNumber(trimmed, &v) ? Cell::makeNumber(v) : Cell::makeText(value);
}

Cell gridCell(const QString &text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == u' ')
        ++start;
    // For "  12" start is 2 and the rest, "12", becomes a number. For "12 " the trailing blank
    // makes it a text cell. The empty test must come first, as the at() calls need at least one
    // character.
    const QString rest = text.mid(start);
    double v = 0;
    if (rest.isEmpty() || rest.contains(u' ') || rest.at(rest.size() - 1).isSpace() || rest.at(0).isSpace()
        || !readNumber(rest, &v))
        return Cell::makeText(text);
    return Cell::makeNumber(v);
}

void PrintTo(const Cell &cell, std::ostream *os)
{
    // Indexed by Cell::Kind, so the names must follow the order of that enum.
    static const char *const kinds[] = { "empty", "text", "number" };
    *os << kinds[cell.kind] << '('
        << (cell.kind == Cell::Number ? QByteArray::number(cell.number, 'g', 15).toStdString()
                                      : cell.text.toStdString())
        << ')';
}

ColumnKind gridColumnKind(GridDataType type, const QString &displayFormat)
{
    switch (type) {
    case GridDataType::Short:
    case GridDataType::Small:
    case GridDataType::Word:
    case GridDataType::Long:
    case GridDataType::Float:
        // A format such as "yyyy-MM-dd" contains '-' and so keeps a numeric column as text.
        return displayFormat.contains(u'-') ? ColumnKind::Text : ColumnKind::Number;
    case GridDataType::Byte:
    case GridDataType::Other:
        break;
    }
    return ColumnKind::Text;
}

} // namespace insa::office
