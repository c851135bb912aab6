#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace insa::print {

// Lengths of the report are millimetres; design sizes given in screen pixels convert at 96 dpi.
constexpr double px(double pixels)
{
    return pixels * 25.4 / 96.0;
}

// One printed element of a band, placed relative to the band's top left corner.
class ReportItem
{
public:
    enum Kind {
        Label, // fixed text (setText)
        Field, // the current record's field
        System, // a value of the print run
        Shape, // a rectangle: outline pen and fill brush
        Picture,
        Sum, // the sum of a field over the records of the band: its group in a group footer, every
             // record in the summary, the current record elsewhere
        Count, // the number of those records
    };
    enum SystemValue { PageNumber, PageCount, PrintDate, PrintDateTime, ProgramId };

    ReportItem(Kind kind, const QString &name, const QRectF &rect)
        : m_kind(kind)
        , m_name(name)
        , m_rect(rect)
    {
        setFont(QFont());
    }

    Kind kind() const { return m_kind; }
    const QString &name() const { return m_name; }
    QRectF rect() const { return m_rect; }
    void setRect(const QRectF &rect) { m_rect = rect; }

    QString text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    QString field() const { return m_field; }
    void setField(const QString &field) { m_field = field; }
    // Field and sum items: a picture format for numbers ("#,###.#", see insa::data::formatNumber);
    // empty shows the text as it is. A text that is no number is shown unchanged.
    QString format() const { return m_format; }
    void setFormat(const QString &format) { m_format = format; }
    SystemValue systemValue() const { return m_system; }
    void setSystemValue(SystemValue value) { m_system = value; }

    // The font as drawn: Latin runs take the font's own glyph of each character, as the shaping
    // substitutes of some fonts (the digits of the CJK fonts in Latin words) have no character in
    // a PDF's text map: the page would show them and its text lose them.
    QFont font() const { return m_font; }
    void setFont(const QFont &font)
    {
        m_font = font;
        m_font.setStyleStrategy(QFont::StyleStrategy(font.styleStrategy() | QFont::PreferNoShaping));
    }
    Qt::Alignment alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment) { m_alignment = alignment; }
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool wrap) { m_wordWrap = wrap; }
    QColor color() const { return m_color; }
    void setColor(const QColor &color) { m_color = color; }
    QPen pen() const { return m_pen; }
    void setPen(const QPen &pen) { m_pen = pen; }
    QBrush brush() const { return m_brush; }
    void setBrush(const QBrush &brush) { m_brush = brush; }
    QImage picture() const { return m_picture; }
    void setPicture(const QImage &picture) { m_picture = picture; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    // Printed only for records whose field is not empty (a box of a sheet of several records);
    // empty prints the item always.
    QString printWhenField() const { return m_printWhenField; }
    void setPrintWhenField(const QString &field) { m_printWhenField = field; }

private:
    Kind m_kind;
    QString m_name;
    QRectF m_rect;
    QString m_printWhenField;
    QString m_text;
    QString m_field;
    QString m_format;
    SystemValue m_system = PageNumber;
    QFont m_font;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool m_wordWrap = false;
    QColor m_color = Qt::black;
    QPen m_pen = QPen(Qt::NoPen);
    QBrush m_brush;
    QImage m_picture;
    bool m_visible = true;
};

// A horizontal strip of the report, printed where its kind says.
class ReportBand
{
public:
    enum Kind {
        Title, // the first page only, at the top
        PageHeader, // every page
        ColumnHeader, // every page, below the page header
        GroupHeader, // before the first record of each group
        Detail, // once per record
        GroupFooter, // after the last record of each group
        Summary, // after the last record
        PageFooter, // the bottom of every page
    };

    ReportBand(Kind kind, const QString &name, double height)
        : m_kind(kind)
        , m_name(name)
        , m_height(height)
    {
    }

    Kind kind() const { return m_kind; }
    // A form may turn a band of its base into another kind (a title into a page header).
    void setKind(Kind kind) { m_kind = kind; }
    const QString &name() const { return m_name; }
    double height() const { return m_height; }
    // The band begins a new page unless the page holds no record band yet (a group that starts
    // on its own page: a group header with this set).
    bool startsNewPage() const { return m_newPage; }
    void setStartsNewPage(bool newPage) { m_newPage = newPage; }
    void setHeight(double height) { m_height = height; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    // Group bands: a group runs while this field keeps its value.
    QString groupField() const { return m_groupField; }
    void setGroupField(const QString &field) { m_groupField = field; }
    // Printed only for records whose field holds one of the values (a group footer: the group's
    // last record; a detail band: the record itself); a band left out takes no room. Sums of
    // later bands still count every record.
    void setPrintWhen(const QString &field, const QStringList &values)
    {
        m_printWhenField = field;
        m_printWhenValues = values;
    }
    QString printWhenField() const { return m_printWhenField; }
    bool printsFor(const QString &value) const
    {
        return m_printWhenField.isEmpty() || m_printWhenValues.contains(value);
    }

    ReportItem *addLabel(const QString &name, const QRectF &rect, const QString &text, const QFont &font,
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    ReportItem *addField(const QString &name, const QRectF &rect, const QString &field, const QFont &font,
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    ReportItem *addSystem(const QString &name, const QRectF &rect, ReportItem::SystemValue value, const QFont &font,
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
    ReportItem *addShape(const QString &name, const QRectF &rect, const QPen &pen, const QBrush &brush);
    ReportItem *addSum(const QString &name, const QRectF &rect, const QString &field, const QString &format,
        const QFont &font, Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter);
    ReportItem *addPicture(const QString &name, const QRectF &rect, const QImage &picture = QImage());
    ReportItem *addCount(const QString &name, const QRectF &rect, const QFont &font,
        Qt::Alignment alignment = Qt::AlignRight | Qt::AlignVCenter);

    // Items in drawing order (later ones on top).
    const std::vector<std::unique_ptr<ReportItem>> &items() const { return m_items; }
    ReportItem *item(const QString &name) const;

private:
    ReportItem *add(std::unique_ptr<ReportItem> item);

    Kind m_kind;
    QString m_name;
    double m_height;
    bool m_visible = true;
    bool m_newPage = false;
    QString m_groupField;
    QString m_printWhenField;
    QStringList m_printWhenValues;
    std::vector<std::unique_ptr<ReportItem>> m_items;
};

} // namespace insa::print
