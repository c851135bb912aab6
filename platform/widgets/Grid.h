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
};

class GridModel;

// Data-aware grid (rgr) over a DataSet: one row per record, the grid's current row is the
// dataset's current record. Columns are declared as a list; without one, every field is shown.
// The first fixedColumns() columns stay in view when the grid scrolls sideways.
class Grid : public QTableView
{
    Q_OBJECT
public:
    explicit Grid(QWidget *parent = nullptr);
    ~Grid() override;

    void setDataSet(data::DataSet *dataSet);
    data::DataSet *dataSet() const;

    void setColumns(const QVector<GridColumn> &columns);
    const QVector<GridColumn> &columns() const;
    int columnCount() const;
    // The column at this position, or of this field.
    const GridColumn &column(int index) const;
    int columnOf(const QString &field) const;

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

    GridModel *m_model;
    QTableView *m_frozen = nullptr;
    int m_fixed = 0;
    bool m_syncing = false;
};

} // namespace insa::widgets
