#pragma once

#include "platform/widgets/CellStyle.h"

#include <QColor>
#include <QPointer>
#include <QString>
#include <QTableView>
#include <QVector>
#include <functional>
#include <utility>

namespace insa::data {
class DataSet;
}

namespace insa::widgets {

// One column of a data-aware grid: the field it shows, its title, width and number format
// ("#,##0"; empty uses the field's display format).
struct GridColumn
{
    GridColumn() = default;
    GridColumn(QString field_, QString title_, int width_ = 80, QString format_ = {})
        : field(std::move(field_))
        , title(std::move(title_))
        , width(width_)
        , format(std::move(format_))
    {
    }

    QString field;
    QString title;
    int width = 80;
    QString format;
    Qt::Alignment alignment = {};
    bool readOnly = false;
    bool visible = true;
    // A check-box column: ticked when the field holds this value, clear otherwise (no text).
    QString checkedValue;
    // Background of the column's cells; invalid: its band's, else the grid's.
    QColor color;
};

// A column group: its caption stands in a band row above the titles of its columns (positions
// first to last in the column list), and its colour, when valid, tints their cells. A group
// without a caption only tints.
struct GridBand
{
    QString caption;
    int first = 0;
    int last = 0;
    QColor color;
};

class GridModel;

// Data-aware grid (rgr) over a DataSet: one row per record, the grid's current row is the
// dataset's current record. Columns are declared as a list; without one, every field is shown.
// The first fixedColumns() columns stay in view when the grid scrolls sideways.
//
// Column groups (bands): while a group has a caption and the bands are shown, the header has a
// band row above the titles. A caption spans the shown columns of its group that stand side by
// side, so it follows their widths, moves, hiding and the sideways scrolling; the title of a
// column outside every captioned group takes the whole header height.
class Grid : public QTableView
{
    Q_OBJECT
public:
    explicit Grid(QWidget *parent = nullptr);
    ~Grid() override;

    void setDataSet(data::DataSet *dataSet);
    data::DataSet *dataSet() const;

    // Other columns (other fields) drop the column groups, which name column positions.
    void setColumns(const QVector<GridColumn> &columns);
    const QVector<GridColumn> &columns() const;
    int columnCount() const;
    // The column at this position, or of this field.
    const GridColumn &column(int index) const;
    int columnOf(const QString &field) const;

    void setBands(const QVector<GridBand> &bands);
    const QVector<GridBand> &bands() const;
    // The band row on or off; the groups' colours stay.
    void setBandsVisible(bool visible);
    bool bandsVisible() const;
    // The group of a column (index into bands()), -1 when it belongs to none.
    int bandOf(int column) const;
    // Where the caption over this column is drawn, in the header's viewport; empty when the
    // column stands under no caption.
    QRect bandRect(int column) const;

    int fixedColumns() const { return m_fixed; }
    void setFixedColumns(int count);

    // Cell colours: called for every visible cell with its row (0-based record) and column.
    using DrawCellHandler = std::function<void(int row, int column, CellStyle &style)>;
    void setDrawCellHandler(DrawCellHandler handler);

    // Cells of columns that are not read-only may be edited (each change posts at once).
    void setEditable(bool editable);
    bool isEditable() const;

    // The shown text of a cell.
    QString cellText(int row, int column) const;

Q_SIGNALS:
    void titleClicked(int column);

protected:
    void updateGeometries() override;
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;

public:
    QSize sizeHint() const override;

protected:
private:
    void syncFromDataSet();
    void applyColumns();
    void updateFrozen();
    void fitBandCaptions();
    void bandsChanged();

    GridModel *m_model;
    QTableView *m_frozen = nullptr;
    int m_fixed = 0;
    bool m_syncing = false;
};

} // namespace insa::widgets
