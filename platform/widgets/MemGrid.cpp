/*
 * A table view over rows of strings held in memory, with a state per row, posting row by row and a
 * footer strip below the cells. An edit reaches MemGridModel::setData(), which stores the text,
 * marks the row and calls rowEdited(); the row then stays open until post() runs, for instance
 * when the current cell moves to another row. m_editRow and m_editInsert describe that open row,
 * so code that inserts, removes or reorders rows either adjusts them or posts first.
 */
#include "platform/widgets/MemGrid.h"
#include "platform/widgets/TextFit.h"

#include "platform/data/Format.h"
#include "platform/db/Decimal.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>

namespace insa::widgets {

namespace {

// Anything but String counts as a number, which decides formatting, default alignment and the way
// of sorting.
bool isNumberType(MemDataType t)
{
    return t != MemDataType::String;
}

} // namespace

// Holds the data that MemGrid's methods change directly. The using lines make the begin and end
// calls public, so that the grid can wrap its own changes to rows and states in them.
class MemGridModel : public QAbstractTableModel
{
public:
    explicit MemGridModel(MemGrid *grid)
        : QAbstractTableModel(grid)
        , m_grid(grid)
    {
    }
    using QAbstractTableModel::beginInsertRows;
    using QAbstractTableModel::beginRemoveRows;
    using QAbstractTableModel::beginResetModel;
    using QAbstractTableModel::endInsertRows;
    using QAbstractTableModel::endRemoveRows;
    using QAbstractTableModel::endResetModel;

    QVector<MemColumn> columns;
    // A row may be shorter than the column list, even empty as insertRow() leaves it. Readers
    // therefore use value(), and writers pad the row first.
    QVector<QStringList> rows;
    // Parallel to rows: both lists must be resized and reordered together.
    QVector<int> states;

    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(rows.size()); }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(columns.size());
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        const MemColumn &c = columns.at(index.column());
        const QString text = rows.at(index.row()).value(index.column());
        switch (role) {
        case Qt::DisplayRole:
            // The format is for display only; EditRole hands out the stored text, so an editor
            // does not start from the formatted one.
            if (!c.format.isEmpty() && isNumberType(c.type) && !text.isEmpty())
                return data::formatNumberText(c.format, data::stripNumberText(text));
            return text;
        case Qt::EditRole:
            return text;
        case Qt::BackgroundRole:
        case Qt::ForegroundRole: {
            CellStyle style;
            // The handler starts from the column's colour and may replace it. It runs separately
            // for background and foreground, so painting one cell can call it more than once.
            style.background = c.color;
            if (m_grid->m_drawCell)
                m_grid->m_drawCell(index.row(), index.column(), style);
            const QColor &color = role == Qt::BackgroundRole ? style.background : style.foreground;
            return color.isValid() ? QVariant(color) : QVariant();
        }
        case Qt::TextAlignmentRole: {
            Qt::Alignment a = c.alignment;
            if (!(a & Qt::AlignHorizontal_Mask))
                a |= isNumberType(c.type) ? Qt::AlignRight : Qt::AlignLeft;
            return int(a | Qt::AlignVCenter);
        }
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < columns.size())
            return columns.at(section).title;
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        // Without this flag the view opens no editor; code can still fill a read-only column
        // through setText().
        if (index.isValid() && !columns.at(index.column()).readOnly)
            f |= Qt::ItemIsEditable;
        return f;
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole || !index.isValid())
            return false;
        QStringList &row = rows[index.row()];
        const QString text = value.toString();
        // An unchanged text is a success that marks nothing and emits nothing, so opening and
        // closing an editor does not open the row for posting.
        if (row.value(index.column()) == text)
            return true;
        while (row.size() < columns.size())
            row << QString();
        row[index.column()] = text;
        // A started row stays in state 0 until it is posted as a new row.
        const bool started = m_grid->m_editInsert && m_grid->m_editRow == index.row();
        // Only None turns into Existing; a row already marked New stays New when it is edited
        // again.
        if (states.at(index.row()) == MemGrid::None && !started)
            states[index.row()] = MemGrid::Existing;
        Q_EMIT dataChanged(index, index);
        m_grid->rowEdited(index.row());
        Q_EMIT m_grid->valueChanged(index.row(), index.column());
        // Last, so that the sums include what a directly connected valueChanged() slot filled in
        // through setText(), which does not recalculate them.
        m_grid->recalcFooters();
        return true;
    }

    void reset()
    {
        beginResetModel();
        endResetModel();
    }

private:
    MemGrid *m_grid;
};

// Paints the footer texts under their columns. Positions, widths and hiding are read from the
// header at each paint, so the footer keeps no column geometry of its own.
class MemGridFooter : public QWidget
{
public:
    explicit MemGridFooter(MemGrid *grid)
        : QWidget(grid)
        , m_grid(grid)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Button));
        QFont f = font();
        p.setPen(Qt::blue);
        p.setFont(f);
        QHeaderView *h = m_grid->horizontalHeader();
        for (int c = 0; c < m_grid->columnCount(); ++c) {
            if (h->isSectionHidden(c))
                continue;
            // Header positions can be used as they are, because updateGeometries() aligns the
            // footer with the cells' left edge. A section at 80 with width 100 gets its text from
            // 82, 96 wide.
            const QRect r(h->sectionViewportPosition(c) + 2, 0, h->sectionSize(c) - 4, height());
            p.drawText(r, Qt::AlignRight | Qt::AlignVCenter, m_grid->footerText(c));
        }
    }

private:
    MemGrid *m_grid;
};

MemGrid::MemGrid(QWidget *parent)
    : QTableView(parent)
    , m_model(new MemGridModel(this))
    , m_footer(new MemGridFooter(this))
{
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &MemGrid::titleClicked);
    m_footer->hide();
    // Rows are filled cell by cell: the columns grow to their values once the filling is done.
    auto *fit = new QTimer(this);
    // Each change restarts the timer, so filling many cells in one go leads to a single column fit
    // when control returns to the event loop.
    fit->setSingleShot(true);
    fit->setInterval(0);
    connect(fit, &QTimer::timeout, this, [this] {
        growColumnsToCells(this);
        updateGeometry();
    });
    auto later = [fit] { fit->start(); };
    connect(m_model, &QAbstractItemModel::modelReset, fit, later);
    connect(m_model, &QAbstractItemModel::dataChanged, fit, later);
    connect(m_model, &QAbstractItemModel::rowsInserted, fit, later);
}

MemGrid::~MemGrid() = default;

void MemGrid::setColumns(const QVector<MemColumn> &columns)
{
    m_model->columns = columns;
    // The reset comes before the loop because the header must have the new sections before their
    // widths and hiding can be set. Rows are kept, each text staying at its column position.
    m_model->reset();
    for (int i = 0; i < columns.size(); ++i) {
        setColumnWidth(i, columnWidthForTitle(this, columns.at(i).title, columns.at(i).width));
        setColumnHidden(i, !columns.at(i).visible);
    }
    updateGeometry();
    recalcFooters();
}

QSize MemGrid::sizeHint() const
{
    return gridSizeHint(this, QTableView::sizeHint());
}

bool MemGrid::viewportEvent(QEvent *event)
{
    // The base sees only the events that showCutCellText() does not take.
    return showCutCellText(this, event) || QTableView::viewportEvent(event);
}

const QVector<MemColumn> &MemGrid::columns() const
{
    return m_model->columns;
}

// The index must be valid. Changes through this reference emit nothing, and a new width or
// visibility reaches the view only through setColumns().
MemColumn &MemGrid::column(int index)
{
    return m_model->columns[index];
}

int MemGrid::columnCount() const
{
    return int(m_model->columns.size());
}

int MemGrid::rowCount() const
{
    return int(m_model->rows.size());
}

void MemGrid::setRowCount(int count)
{
    count = qMax(0, count);
    // An open row that is cut off is forgotten without afterPost(): with row 5 open, a count of 5
    // leaves rows 0 to 4 and drops the edit.
    if (m_editRow >= count) {
        m_editRow = -1;
        m_editInsert = false;
    }
    m_model->beginResetModel();
    m_model->rows.resize(count);
    m_model->states.resize(count);
    m_model->endResetModel();
    recalcFooters();
}

QString MemGrid::text(int row, int column) const
{
    if (row < 0 || row >= m_model->rows.size())
        return QString();
    return m_model->rows.at(row).value(column);
}

// For filling by code: the row is not opened for posting, its state stays and valueChanged() is
// not emitted. Positions out of range are ignored.
void MemGrid::setText(int row, int column, const QString &text)
{
    if (row < 0 || row >= m_model->rows.size() || column < 0 || column >= columnCount())
        return;
    QStringList &r = m_model->rows[row];
    while (r.size() < columnCount())
        r << QString();
    r[column] = text;
    const QModelIndex i = m_model->index(row, column);
    Q_EMIT m_model->dataChanged(i, i);
}

// The result has at least one entry per column; a row out of range gives empty texts.
QStringList MemGrid::rowTexts(int row) const
{
    QStringList r = m_model->rows.value(row);
    while (r.size() < columnCount())
        r << QString();
    return r;
}

int MemGrid::appendRow()
{
    insertRow(rowCount());
    return rowCount() - 1;
}

void MemGrid::insertRow(int row)
{
    row = std::clamp(row, 0, rowCount());
    // The open row keeps its identity: with row 3 open, an insertion at 3 moves it to 4. With no
    // open row, -1 is below any clamped position.
    if (m_editRow >= row)
        ++m_editRow;
    m_model->beginInsertRows({}, row, row);
    m_model->rows.insert(row, QStringList());
    m_model->states.insert(row, None);
    m_model->endInsertRows();
}

void MemGrid::deleteRow(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    // Emitted while the row still exists, so a slot can read its texts and state.
    Q_EMIT rowDeleting(row);
    // A deleted row is no longer edited; an unposted new row simply goes away.
    if (m_editRow == row) {
        // Cleared before the removal, because removing rows can move the current cell, and
        // currentChanged() would then post the row being deleted.
        m_editRow = -1;
        m_editInsert = false;
    } else if (m_editRow > row) {
        --m_editRow;
    }
    m_model->beginRemoveRows({}, row, row);
    m_model->rows.removeAt(row);
    m_model->states.removeAt(row);
    m_model->endRemoveRows();
    recalcFooters();
}

int MemGrid::rowState(int row) const
{
    return m_model->states.value(row, None);
}

void MemGrid::setRowState(int row, int state)
{
    if (row >= 0 && row < m_model->states.size())
        m_model->states[row] = state;
}

void MemGrid::clearRowStates()
{
    std::fill(m_model->states.begin(), m_model->states.end(), int(None));
}

int MemGrid::currentRow() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

void MemGrid::setCurrentRow(int row)
{
    // The column is kept; without a current cell it would be -1, so column 0 is taken.
    setCurrentIndex(m_model->index(row, qMax(0, currentIndex().column())));
}

int MemGrid::currentColumn() const
{
    return currentIndex().isValid() ? currentIndex().column() : -1;
}

void MemGrid::setCurrentCell(int row, int column)
{
    setCurrentIndex(m_model->index(row, column));
}

// Posts first, since only one row can be open. The new row is recorded as open before the current
// cell moves to it, so currentChanged() finds it current and leaves it open. The cell chosen is
// the first one shown and not read-only, or column 0 if there is none.
int MemGrid::beginInsert()
{
    post();
    const int row = appendRow();
    m_editRow = row;
    m_editInsert = true;
    int column = 0;
    while (column < columnCount() && (m_model->columns.at(column).readOnly || isColumnHidden(column)))
        ++column;
    setCurrentCell(row, column < columnCount() ? column : 0);
    return row;
}

// An edit in another row posts the earlier one, which keeps the number of open rows at one.
void MemGrid::rowEdited(int row)
{
    if (m_editRow >= 0 && m_editRow != row)
        post();
    m_editRow = row;
}

void MemGrid::post()
{
    // Text still in an editor is committed first, so that it passes through setData() and is part
    // of the row when afterPost() is emitted.
    if (state() == QAbstractItemView::EditingState) {
        // Delegate editors are the viewport's direct children while a cell is being edited.
        for (QWidget *editor : viewport()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
            if (editor->isVisible()) {
                commitData(editor);
                QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
            }
    }
    // Tested only after the commit above, because that commit may be what opens the row.
    if (m_editRow < 0)
        return;
    const int row = m_editRow;
    if (m_editInsert)
        m_model->states[row] = New;
    else if (m_model->states.at(row) == None)
        m_model->states[row] = Existing;
    // Cleared before the signal, so a slot that calls post() or beginInsert() does not post this
    // row a second time.
    m_editRow = -1;
    m_editInsert = false;
    Q_EMIT afterPost(row);
}

void MemGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The base commits and closes the previous cell's editor.
    m_movingCurrent = true;
    QTableView::currentChanged(current, previous);
    m_movingCurrent = false;
    // Moving sideways leaves the row open. This waits until the base has dealt with the old cell's
    // editor; a current index that became invalid has row -1 and posts too.
    if (m_editRow >= 0 && current.row() != m_editRow)
        post();
}

void MemGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Enter in an editor submits; a move of the current cell closes editors the same way.
    const bool enter = hint == QAbstractItemDelegate::SubmitModelCache && m_enterMoves && !m_movingCurrent;
    // For Enter the editor is closed without a hint, and moveToNextCell() then does the moving,
    // which posts the row if it leads to another one.
    QTableView::closeEditor(editor, enter ? QAbstractItemDelegate::NoHint : hint);
    if (enter)
        moveToNextCell();
}

// Handles Enter on a cell that is not being edited; Enter inside an editor arrives through
// closeEditor() instead.
void MemGrid::keyPressEvent(QKeyEvent *event)
{
    if (m_enterMoves && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && state() != QAbstractItemView::EditingState) {
        moveToNextCell();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void MemGrid::moveToNextCell()
{
    int row = qMax(0, currentRow());
    int column = currentColumn();
    // Twice the column count covers the rest of this row and all of the next: from column 0 of 4
    // that is 3 + 4 = 7 steps out of 8. The limit ends the search when no column can be entered.
    for (int step = 0; step < columnCount() * 2; ++step) {
        if (++column >= columnCount()) {
            if (row + 1 >= rowCount())
                return;
            ++row;
            column = 0;
        }
        if (!m_model->columns.at(column).readOnly && !isColumnHidden(column)) {
            setCurrentCell(row, column);
            return;
        }
    }
}

void MemGrid::setDrawCellHandler(DrawCellHandler handler)
{
    m_drawCell = std::move(handler);
    viewport()->update();
}

void MemGrid::repaintCells()
{
    viewport()->update();
}

int MemGrid::sortColumn() const
{
    const QHeaderView *h = horizontalHeader();
    return h->isSortIndicatorShown() ? h->sortIndicatorSection() : -1;
}

Qt::SortOrder MemGrid::sortOrder() const
{
    return horizontalHeader()->sortIndicatorOrder();
}

void MemGrid::clearSortMark()
{
    horizontalHeader()->setSortIndicatorShown(false);
    horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
}

void MemGrid::sortByColumn(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= columnCount())
        return;
    // Reordering would leave m_editRow pointing at a different record, so the open row is posted
    // first.
    post();
    const bool numeric = isNumberType(m_model->columns.at(column).type);
    // Row numbers are sorted instead of the rows, so texts and states can be rebuilt in the same
    // order: 2, 0, 1 puts old row 2 first together with its state.
    QVector<int> order_(rowCount());
    for (int i = 0; i < order_.size(); ++i)
        order_[i] = i;
    auto key = [&](int r) { return m_model->rows.at(r).value(column); };
    // Stable, so rows with equal keys keep their order and an earlier sort by another column still
    // shows within them. "90" comes before "120" in a number column but after it in a text column.
    std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
        int c = 0;
        const auto da = Decimal::parse(data::stripNumberText(key(a)));
        const auto db = Decimal::parse(data::stripNumberText(key(b)));
        // In a number column, texts that are not numbers sort before every number.
        if (numeric && da && db)
            c = *da < *db ? -1 : (*db < *da ? 1 : 0);
        else if (numeric && (da || db))
            c = da ? 1 : -1;
        else
            c = key(a).compare(key(b));
        // Descending flips the whole comparison, so texts that are not numbers then come last.
        // Equal keys give false in both orders, as std::stable_sort requires.
        return order == Qt::AscendingOrder ? c < 0 : c > 0;
    });
    QVector<QStringList> rows;
    QVector<int> states;
    for (int i : order_) {
        rows << m_model->rows.at(i);
        states << m_model->states.at(i);
    }
    m_model->beginResetModel();
    m_model->rows = rows;
    m_model->states = states;
    m_model->endResetModel();
    horizontalHeader()->setSortIndicatorShown(true);
    horizontalHeader()->setSortIndicator(column, order);
}

void MemGrid::setFooterVisible(bool visible)
{
    m_footer->setVisible(visible);
    updateGeometries();
}

bool MemGrid::isFooterVisible() const
{
    // isVisible() would also be false while the grid itself is not shown; isHidden() tells only
    // whether the footer was switched off.
    return !m_footer->isHidden();
}

QString MemGrid::footerText(int column) const
{
    return m_footerTexts.value(column);
}

// The text lasts until the next recalcFooters(), which rebuilds the whole list; a slot of
// footersCalculated() can set it again.
void MemGrid::setFooterText(int column, const QString &text)
{
    if (column < 0 || column >= m_footerTexts.size())
        return;
    m_footerTexts[column] = text;
    m_footer->update();
}

void MemGrid::recalcFooters()
{
    m_footerTexts.clear();
    for (int c = 0; c < columnCount(); ++c) {
        const MemColumn &col = m_model->columns.at(c);
        QString out;
        if (col.footer == FooterKind::Count) {
            out = data::formatNumber(QStringLiteral("#,##0"), rowCount());
        } else if (col.footer == FooterKind::Sum) {
            Decimal sum;
            // Texts that do not parse as numbers add nothing to the sum.
            for (int r = 0; r < rowCount(); ++r)
                if (const auto d = Decimal::parse(data::stripNumberText(text(r, c))))
                    sum = sum + *d;
            out = data::formatNumberText(col.format.isEmpty() ? QStringLiteral("#,##0") : col.format, sum.toString());
        }
        // Columns without a footer get an empty entry, so that list positions equal column
        // numbers.
        m_footerTexts << out;
    }
    m_footer->update();
    Q_EMIT footersCalculated();
}

void MemGrid::updateGeometries()
{
    QTableView::updateGeometries();
    if (m_footer->isHidden())
        return;
    const int h = fontMetrics().height() + 8;
    // The other margins hold the room for the headers, so only the bottom one is replaced.
    QMargins m = viewportMargins();
    if (m.bottom() != h) {
        m.setBottom(h);
        setViewportMargins(m);
    }
    // Read after the margin is set, because the strip goes directly below the reduced viewport.
    // QRect::bottom() is the last row inside: top 20 and height 100 give 119, and the footer
    // starts at 120.
    const QRect vg = viewport()->geometry();
    m_footer->setGeometry(vg.left(), vg.bottom() + 1, vg.width(), h);
}

} // namespace insa::widgets
