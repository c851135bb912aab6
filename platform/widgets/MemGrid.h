#pragma once

#include "platform/widgets/CellStyle.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <QTableView>
#include <QVector>
#include <functional>
#include <utility>

namespace insa::widgets {

// Data type of an in-memory grid column (decides number cells in exports and footers).
enum class MemDataType { String, Byte, Short, Small, Word, Long, Float };

enum class FooterKind { None, Sum, Count };

struct MemColumn
{
    MemColumn() = default;
    MemColumn(QString title_, int width_ = 80, MemDataType type_ = MemDataType::String, QString format_ = {},
        FooterKind footer_ = FooterKind::None)
        : title(std::move(title_))
        , width(width_)
        , type(type_)
        , format(std::move(format_))
        , footer(footer_)
    {
    }

    QString title;
    int width = 80;
    MemDataType type = MemDataType::String;
    QString format; // display format of numbers and of the footer ("#,##0")
    Qt::Alignment alignment = {};
    bool readOnly = false;
    bool visible = true;
    FooterKind footer = FooterKind::None;
    QColor color; // background of the column's cells; invalid: the grid's
};

class MemGridModel;
class MemGridFooter;

// In-memory grid (rgr, MemGrid): cells are texts, each row carries a state (0 none, 1 existing,
// 2 new, 3 deleted), and a footer row can show sums or counts under the columns.
//
// Row editing: a row the user changed, or a row started with beginInsert(), is being edited
// until it is posted, which happens when the current row moves to another row or on post().
// Posting gives a started row state 2 (an edited row in state 0 already became 1) and emits
// afterPost(row). Rows changed through setText() are not edited rows.
class MemGrid : public QTableView
{
    Q_OBJECT
public:
    enum RowState { None = 0, Existing = 1, New = 2, Deleted = 3 };

    explicit MemGrid(QWidget *parent = nullptr);
    ~MemGrid() override;

    void setColumns(const QVector<MemColumn> &columns);
    const QVector<MemColumn> &columns() const;
    MemColumn &column(int index);
    int columnCount() const;

    int rowCount() const;
    // Adds empty rows (state 0) or drops rows at the end.
    void setRowCount(int count);
    void clear() { setRowCount(0); }
    QString text(int row, int column) const;
    void setText(int row, int column, const QString &text);
    QStringList rowTexts(int row) const;
    // A new empty row at the end (state 0); returns its index.
    int appendRow();
    void insertRow(int row);
    // Removes the row (rowDeleting is emitted first).
    void deleteRow(int row);

    int rowState(int row) const;
    void setRowState(int row, int state);
    // Every row back to state 0 (after a save).
    void clearRowStates();

    int currentRow() const;
    void setCurrentRow(int row);
    int currentColumn() const;
    void setCurrentCell(int row, int column);

    // Appends an empty row, makes it current and starts editing it as a new row; returns it.
    int beginInsert();
    // Commits an open cell editor and posts the row being edited, if any.
    void post();
    // The row being edited (changed or started, not yet posted), -1 when none.
    int editingRow() const { return m_editRow; }

    // Enter moves to the next cell that is not read-only (then to the next row).
    void setEnterMovesToNextCell(bool on) { m_enterMoves = on; }

    // Cell colours: called for every shown cell with its row and column.
    using DrawCellHandler = std::function<void(int row, int column, CellStyle &style)>;
    void setDrawCellHandler(DrawCellHandler handler);
    // Repaints every cell (after the draw handler's inputs changed).
    void repaintCells();

    void sortByColumn(int column, Qt::SortOrder order);
    // The column that shows the sort mark, -1 when none does, and the mark's direction.
    int sortColumn() const;
    Qt::SortOrder sortOrder() const;
    void clearSortMark();

    void setFooterVisible(bool visible);
    bool isFooterVisible() const;
    QString footerText(int column) const;
    // Replaces a footer text until the next calculation (footersCalculated handlers).
    void setFooterText(int column, const QString &text);
    void recalcFooters();

Q_SIGNALS:
    // The user changed a cell (a row in state 0 becomes 1).
    void valueChanged(int row, int column);
    // The row being edited was posted.
    void afterPost(int row);
    void rowDeleting(int row);
    void titleClicked(int column);
    void footersCalculated();

protected:
    void updateGeometries() override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool viewportEvent(QEvent *event) override;

public:
    QSize sizeHint() const override;

protected:
private:
    friend class MemGridModel;
    void rowEdited(int row);
    void moveToNextCell();

    MemGridModel *m_model;
    MemGridFooter *m_footer;
    QStringList m_footerTexts;
    DrawCellHandler m_drawCell;
    int m_editRow = -1;
    bool m_editInsert = false;
    bool m_enterMoves = false;
    bool m_movingCurrent = false;
};

} // namespace insa::widgets
