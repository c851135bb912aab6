/*
 * Shows a dataset as a table with optional column groups, fixed left columns and check-box cells.
 * GridModel reads cells straight from the dataset, and Grid changes the model's members directly,
 * then calls rebind or refreshAll to make the views reload. Dataset signals lead to applyColumns
 * and syncFromDataSet, while a new current row in the view moves the dataset's record; m_syncing
 * stops these two from calling each other in a circle. Width changes run in a fixed order: titles,
 * group captions, then growth to the cell values from a timer, with the fixed view copying the
 * result.
 */
#include "platform/widgets/Grid.h"
#include "platform/widgets/TextFit.h"

#include "platform/data/DataSet.h"
#include "platform/data/Format.h"
#include "platform/widgets/Handlers.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QFont>
#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionHeader>
#include <QStyledItemDelegate>
#include <QTimer>

namespace insa::widgets {

// Table model over a dataset. It keeps no copy of the values: each cell is read from the dataset
// when a view asks for it. Grid sets the public members itself, so a change of dataSet or columns
// has to be followed by rebind.
class GridModel : public QAbstractTableModel
{
public:
    explicit GridModel(QObject *parent)
        : QAbstractTableModel(parent)
    {
    }

    QPointer<data::DataSet> dataSet;
    QVector<GridColumn> columns;
    // Runs parallel to columns: the dataset's index of the column's field, or -1 when the dataset
    // has no such field. It is valid until columns or the dataset's fields change.
    QVector<int> fieldIndex;
    Grid::DrawCellHandler drawCell;
    bool editable = false;
    // Bands name columns by position, first to last inclusive, so they lose their meaning when the
    // column order changes.
    QVector<GridBand> bands;
    bool bandsShown = true;

    int bandOf(int column) const
    {
        // Where bands overlap, the earlier one in the list owns the column.
        for (int b = 0; b < bands.size(); ++b)
            if (column >= bands.at(b).first && column <= bands.at(b).last)
                return b;
        return -1;
    }
    // The band of a column when its caption stands in the band row, -1 otherwise.
    int captionedBandOf(int column) const
    {
        const int b = bandOf(column);
        return b >= 0 && bandsShown && !bands.at(b).caption.isEmpty() ? b : -1;
    }
    bool hasBandRow() const
    {
        if (bandsShown)
            for (const GridBand &b : bands)
                if (!b.caption.isEmpty())
                    return true;
        return false;
    }
    // The column's own colour, else its group's.
    QColor tint(int column) const
    {
        const QColor &own = columns.at(column).color;
        if (own.isValid())
            return own;
        // Goes by bandOf, not captionedBandOf, so a group's colour stays on its columns when the
        // band row is hidden or the caption is empty.
        const int b = bandOf(column);
        return b >= 0 ? bands.at(b).color : QColor();
    }

    void rebind()
    {
        beginResetModel();
        fieldIndex.clear();
        // Without columns of its own the grid takes one for each dataset field, with the field
        // name as title. The list is then no longer empty, so later calls keep it.
        if (dataSet && columns.isEmpty() && dataSet->fieldCount() > 0) {
            for (const QString &name : dataSet->fieldNames())
                columns << GridColumn(name, name);
        }
        for (const GridColumn &c : columns) {
            data::Field *f = dataSet ? dataSet->findField(c.field) : nullptr;
            fieldIndex << (f ? f->index() : -1);
        }
        endResetModel();
    }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A table has no child rows, so a valid parent gives 0.
        if (parent.isValid() || !dataSet || !dataSet->isActive())
            return 0;
        return dataSet->recordCount();
    }
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(columns.size());
    }

    bool numeric(int column) const
    {
        // A column beyond the list or without a field counts as not numeric.
        const int fi = fieldIndex.value(column, -1);
        return dataSet && fi >= 0 && dataSet->field(fi).isNumeric();
    }

    QString text(int row, int column) const
    {
        const int fi = fieldIndex.value(column, -1);
        if (!dataSet || fi < 0)
            return QString();
        const QString &format = columns.at(column).format;
        // The column's format applies to numeric fields only. An empty value stays empty instead
        // of being formatted as a number; other fields use the dataset's own display text.
        if (!format.isEmpty() && numeric(column)) {
            const QString raw = dataSet->textAt(row, fi);
            return raw.isEmpty() ? raw : data::formatNumberText(format, raw);
        }
        return dataSet->displayTextAt(row, fi);
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        const int row = index.row(), col = index.column();
        const QString &checkedValue = columns.at(col).checkedValue;
        switch (role) {
        case Qt::DisplayRole:
            // A check-box column returns no text, otherwise its stored value would be drawn beside
            // the box.
            return checkedValue.isEmpty() ? QVariant(text(row, col)) : QVariant();
        case Qt::CheckStateRole: {
            const int fi = fieldIndex.value(col, -1);
            if (checkedValue.isEmpty() || !dataSet || fi < 0)
                return {};
            return dataSet->textAt(row, fi) == checkedValue ? Qt::Checked : Qt::Unchecked;
        }
        case Qt::EditRole: {
            const int fi = fieldIndex.value(col, -1);
            // Editing starts from the plain field text, not from the formatted text of
            // DisplayRole, because setData hands the edited string back to setAsString.
            return dataSet && fi >= 0 ? dataSet->textAt(row, fi) : QString();
        }
        case Qt::TextAlignmentRole: {
            Qt::Alignment a = columns.at(col).alignment;
            // Only a missing horizontal part is filled in: numbers go right, other values left. A
            // column set to AlignHCenter keeps it, and the vertical centre is added in either
            // case.
            if (!(a & Qt::AlignHorizontal_Mask))
                a |= numeric(col) ? Qt::AlignRight : Qt::AlignLeft;
            return int(a | Qt::AlignVCenter);
        }
        case Qt::BackgroundRole:
        case Qt::ForegroundRole:
        case Qt::FontRole: {
            CellStyle style;
            // The handler starts with the column's tint in place and may replace it.
            style.background = tint(col);
            if (!drawCell)
                return role == Qt::BackgroundRole && style.background.isValid() ? QVariant(style.background)
                                                                                : QVariant();
            // Runs anew for each of the three roles, so one cell can call the handler several
            // times in a single repaint. It has to give the same style each time.
            drawCell(row, col, style);
            if (role == Qt::BackgroundRole && style.background.isValid())
                return style.background;
            if (role == Qt::ForegroundRole && style.foreground.isValid())
                return style.foreground;
            if (role == Qt::FontRole && style.bold) {
                QFont f;
                f.setBold(true);
                return f;
            }
            return {};
        }
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < columns.size())
            return columns.at(section).title;
        if (orientation == Qt::Horizontal && role == Qt::BackgroundRole && section < columns.size()) {
            const QColor color = tint(section);
            return color.isValid() ? QVariant(color) : QVariant();
        }
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        const int fi = fieldIndex.value(index.column(), -1);
        // A cell can be edited when the grid, the column and the field all permit it; the test of
        // fi comes before the field is read.
        if (editable && fi >= 0 && !columns.at(index.column()).readOnly && !dataSet->field(fi).isReadOnly())
            f |= Qt::ItemIsEditable;
        return f;
    }

    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole || !dataSet)
            return false;
        const int fi = fieldIndex.value(index.column(), -1);
        if (fi < 0)
            return false;
        bool ok = false;
        // Writes the cell as a complete edit of its own: move to the record, edit, set, post.
        // Records count from 1 and rows from 0, so row 4 is record 5. The move must come first,
        // since edit works on the dataset's current record.
        guard(parent(), [&] {
            if (dataSet->recNo() != index.row() + 1)
                dataSet->setRecNo(index.row() + 1);
            dataSet->edit();
            dataSet->field(fi).setAsString(value.toString());
            dataSet->post();
            // Reached only after post has returned, so a step that throws does not report success.
            ok = true;
        });
        return ok;
    }

    // Makes the views read the rows again while keeping the field indexes. A reset drops the
    // current cell, which is why syncFromDataSet follows it in setDataSet.
    void refreshAll()
    {
        beginResetModel();
        endResetModel();
    }
};

namespace {

// The grid's timer that grows the columns to their values once the rows settle.
const QString kGrowTimer = QStringLiteral("tmrGrowColumns");

// Draws the check box of a check-box column in the middle of its cell. A department path that
// does not fit keeps its end, the department's own name, in sight.
class CheckCellDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // Eliding on the left cuts the beginning of the path and keeps its end.
        if (option->text.contains(u'―'))
            option->textElideMode = Qt::ElideLeft;
    }

public:
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QVariant state = index.data(Qt::CheckStateRole);
        // The model gives a check state only for columns with a checkedValue, so other cells are
        // drawn the standard way.
        if (!state.isValid()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        QStyle *style = option.widget ? option.widget->style() : QApplication::style();
        // Without this feature flag the style draws just background and selection; otherwise a
        // second box would appear at the cell's edge.
        item.features &= ~QStyleOptionViewItem::HasCheckIndicator;
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, option.widget);
        QStyleOptionViewItem check = option;
        const QSize box(style->pixelMetric(QStyle::PM_IndicatorWidth, &option, option.widget),
            style->pixelMetric(QStyle::PM_IndicatorHeight, &option, option.widget));
        // Centres the box in the whole cell: a box 16 wide in a cell 60 wide starts 22 from its
        // left edge.
        check.rect = QStyle::alignedRect(option.direction, Qt::AlignCenter, box, option.rect);
        check.state = (option.state & ~QStyle::State_HasFocus)
            | (state.toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off);
        style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, option.widget);
    }
};

// One line of header text.
int headerLineHeight(const QHeaderView *header)
{
    QStyleOptionHeader option;
    option.initFrom(header);
    // The height comes from the style and the header's font, measured on a Hangul sample, so it
    // follows a change of either.
    option.text = QStringLiteral("가");
    return header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).height();
}

// The caption's place over a column of a captioned group (header viewport coordinates): the shown
// sections beside it that belong to the same group, one band row high. Empty for other columns.
QRect bandSpan(const QHeaderView *header, const GridModel &model, int logical)
{
    const int band = model.captionedBandOf(logical);
    if (band < 0 || header->isSectionHidden(logical))
        return {};
    // Walks in visual order from the column to the last shown section of the same group, passing
    // over hidden ones. With sections A, A, hidden, A, B and a start at the second, the left edge
    // is the first and the right edge the fourth. A group split by a moved column therefore forms
    // separate runs, each with its own caption.
    const auto edge = [&](int step) {
        int at = header->visualIndex(logical);
        for (int v = at + step; v >= 0 && v < header->count(); v += step) {
            const int l = header->logicalIndex(v);
            if (header->isSectionHidden(l))
                continue;
            if (model.captionedBandOf(l) != band)
                break;
            at = v;
        }
        return header->logicalIndex(at);
    };
    const int left = edge(-1), right = edge(1);
    // May be negative when the run begins left of the visible part.
    const int x = header->sectionViewportPosition(left);
    return QRect(
        x, 0, header->sectionViewportPosition(right) + header->sectionSize(right) - x, headerLineHeight(header));
}

// The grid's column header. With captioned column groups it is a band row taller: each title of a
// grouped column stands under its slice of the group's caption, any other title takes the whole
// height. Without them it is the plain header.
//
// The header of the fixed columns' view lays its bands out by the grid's own header (`layout`):
// both draw the same band at the same place, so a group running on past the fixed columns reads
// as one, with one caption.
class BandHeader : public QHeaderView
{
public:
    BandHeader(const GridModel *model, QWidget *parent, const QHeaderView *layout = nullptr)
        : QHeaderView(Qt::Horizontal, parent)
        , m_model(model)
        , m_layout(layout ? layout : this)
    {
        setSectionsClickable(true);
        setHighlightSections(true);
        // A caption is centred on the whole run of its columns, so a change of one of them
        // redraws the row.
        const auto redraw = [this] {
            if (m_model->hasBandRow())
                viewport()->update();
        };
        connect(this, &QHeaderView::sectionResized, this, redraw);
        connect(this, &QHeaderView::sectionMoved, this, redraw);
        // The fixed view's bands are measured on the grid's header, so changes there must redraw
        // this one too.
        if (m_layout != this) {
            connect(m_layout, &QHeaderView::sectionResized, this, redraw);
            connect(m_layout, &QHeaderView::sectionMoved, this, redraw);
        }
    }

    int bandHeight() const { return m_model->hasBandRow() ? headerLineHeight(this) : 0; }

    QSize sizeHint() const override
    {
        QSize size = QHeaderView::sizeHint();
        // This extra height is what paintSection later takes off the top of a grouped section for
        // its band.
        size.rheight() += bandHeight();
        return size;
    }

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logical) const override
    {
        const int band = m_model->captionedBandOf(logical);
        const int height = bandHeight();
        if (band < 0 || height == 0) {
            QHeaderView::paintSection(painter, rect, logical);
            return;
        }
        painter->save();
        // Qt paints the header section by section, so the whole band is drawn for each of its
        // sections and clipped to that section's slice; the slices join into one caption.
        // IntersectClip keeps a clip the painter already has.
        painter->setClipRect(QRect(rect.left(), rect.top(), rect.width(), height), Qt::IntersectClip);
        paintBand(painter, bandSpan(m_layout, *m_model, logical).translated(0, rect.top()), m_model->bands.at(band));
        painter->restore();
        // The title gets what is left below: in a section 44 high with a band of 20, the lower 24.
        QHeaderView::paintSection(painter, rect.adjusted(0, height, 0, 0), logical);
    }

private:
    void paintBand(QPainter *painter, const QRect &rect, const GridBand &band) const
    {
        QStyleOptionHeader option;
        initStyleOption(&option);
        option.rect = rect;
        option.position = QStyleOptionHeader::Middle;
        // A pressed or highlighted column must not make the band above it look pressed.
        option.state &= ~(QStyle::State_Sunken | QStyle::State_On);
        if (band.color.isValid()) {
            option.palette.setColor(QPalette::Button, band.color);
            option.palette.setColor(QPalette::Window, band.color);
        }
        // The frame covers the full run, while the label below is placed separately.
        style()->drawControl(QStyle::CE_HeaderSection, &option, painter, this);
        // The caption stays in view while its group is partly scrolled away.
        option.rect = rect.intersected(m_layout->viewport()->rect());
        option.text = band.caption;
        option.textAlignment = Qt::AlignCenter;
        style()->drawControl(QStyle::CE_HeaderLabel, &option, painter, this);
    }

    const GridModel *m_model;
    const QHeaderView *m_layout;
};

} // namespace

Grid::Grid(QWidget *parent)
    : QTableView(parent)
    , m_model(new GridModel(this))
{
    // The header reads the bands from the model, so the model has to exist first.
    setHorizontalHeader(new BandHeader(m_model, this));
    // This also creates the selection model that is connected further down. Setting another model
    // later would replace it and lose that connection.
    setModel(m_model);
    connect(horizontalScrollBar(), &QAbstractSlider::valueChanged, this, [this] {
        if (!m_model->hasBandRow())
            return;
        // Scrolling alone shifts the pixels already drawn, but the caption's centre depends on the
        // visible part, so the whole header is painted again.
        horizontalHeader()->viewport()->update();
        if (m_frozen)
            m_frozen->horizontalHeader()->viewport()->update();
    });
    auto *grow = new QTimer(this);
    grow->setObjectName(kGrowTimer);
    grow->setSingleShot(true);
    // Interval 0 fires once control is back in the event loop. Starting a timer that is already
    // running restarts it, so five applyColumns calls in one go lead to a single growth.
    grow->setInterval(0);
    connect(grow, &QTimer::timeout, this, [this] {
        growColumnsToCells(this);
        // Comes after the growth because the fixed view copies the grid's column widths.
        updateFrozen();
        updateGeometry();
    });
    setItemDelegate(new CheckCellDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // These take effect only for cells whose flags carry ItemIsEditable, so a grid without
    // setEditable(true) opens no editor.
    setEditTriggers(
        QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &Grid::titleClicked);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        handler(this, [this](const QModelIndex &current, const QModelIndex &) {
            data::DataSet *ds = m_model->dataSet;
            if (m_syncing || !ds || !ds->isActive() || !current.isValid())
                return;
            if (ds->recNo() != current.row() + 1) {
                // While the flag is set, syncFromDataSet returns at once, so the move to the new
                // record does not set the current cell again. The destructor clears it even when
                // setRecNo throws.
                m_syncing = true;
                struct Reset
                {
                    bool &flag;
                    ~Reset() { flag = false; }
                } reset { m_syncing };
                ds->setRecNo(current.row() + 1);
            }
        }));
}

Grid::~Grid() = default;

void Grid::setDataSet(data::DataSet *ds)
{
    // Cuts the connections from the previous dataset to this grid, which would otherwise still
    // reload it.
    if (m_model->dataSet)
        disconnect(m_model->dataSet, nullptr, this, nullptr);
    m_model->dataSet = ds;
    if (ds) {
        connect(ds, &data::DataSet::dataChanged, this, [this] {
            // An empty list or a -1 means that some field was not found, for instance because the
            // dataset was not open yet, so the fields are looked up again. Otherwise the known
            // indexes are kept and the rows are just reloaded.
            if (m_model->fieldIndex.isEmpty() || m_model->fieldIndex.contains(-1))
                m_model->rebind();
            else
                m_model->refreshAll();
            applyColumns();
            // Comes last, since the reset above has dropped the current cell.
            syncFromDataSet();
        });
        connect(ds, &data::DataSet::recordChanged, this, [this] { viewport()->update(); });
        connect(ds, &data::DataSet::afterScroll, this, &Grid::syncFromDataSet);
    }
    // Also runs for a null dataset, which leaves the columns with -1 and no rows.
    m_model->rebind();
    applyColumns();
    syncFromDataSet();
}

data::DataSet *Grid::dataSet() const
{
    return m_model->dataSet;
}

void Grid::setColumns(const QVector<GridColumn> &columns)
{
    const auto fields = [](const QVector<GridColumn> &list) {
        QStringList out;
        for (const GridColumn &c : list)
            out << c.field;
        return out;
    };
    // Compared before the new list is stored. Going from fields A, B, C to A, C, B drops the
    // bands, because their positions would cover other columns; new titles or widths for the same
    // fields keep them.
    const bool grouped = !m_model->bands.isEmpty() && fields(columns) != fields(m_model->columns);
    m_model->columns = columns;
    if (grouped)
        m_model->bands.clear();
    m_model->rebind();
    // bandsChanged includes applyColumns, so either branch sets the widths.
    if (grouped)
        bandsChanged();
    else
        applyColumns();
}

const QVector<GridColumn> &Grid::columns() const
{
    return m_model->columns;
}

int Grid::columnCount() const
{
    return int(m_model->columns.size());
}

// The index must lie between 0 and columnCount() - 1; columnOf can return -1, so check its result
// first.
const GridColumn &Grid::column(int index) const
{
    return m_model->columns.at(index);
}

int Grid::columnOf(const QString &field) const
{
    // Letter case is ignored, and the first match wins when a field appears in two columns.
    for (int i = 0; i < m_model->columns.size(); ++i)
        if (m_model->columns.at(i).field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void Grid::setBands(const QVector<GridBand> &bands)
{
    m_model->bands = bands;
    bandsChanged();
}

const QVector<GridBand> &Grid::bands() const
{
    return m_model->bands;
}

void Grid::setBandsVisible(bool visible)
{
    // The bands are kept, so showing them again needs no new setBands call.
    m_model->bandsShown = visible;
    bandsChanged();
}

bool Grid::bandsVisible() const
{
    return m_model->bandsShown;
}

int Grid::bandOf(int column) const
{
    return m_model->bandOf(column);
}

QRect Grid::bandRect(int column) const
{
    return bandSpan(horizontalHeader(), *m_model, column);
}

void Grid::bandsChanged()
{
    // Runs before the loop because it can create or delete the fixed view through updateFrozen.
    applyColumns();
    for (QTableView *view : { static_cast<QTableView *>(this), m_frozen }) {
        if (!view)
            continue;
        // The header's height changes with the band row: the view lays itself out again.
        Q_EMIT view->horizontalHeader()->geometriesChanged();
        view->horizontalHeader()->viewport()->update();
        view->viewport()->update();
    }
}

// A caption wider than its shown columns widens them evenly.
void Grid::fitBandCaptions()
{
    if (!m_model->bandsShown)
        return;
    for (int b = 0; b < m_model->bands.size(); ++b) {
        const GridBand &band = m_model->bands.at(b);
        if (band.caption.isEmpty())
            continue;
        QVector<int> shown;
        int width = 0;
        // Band limits beyond the column list are cut to it. Hidden columns and those owned by an
        // earlier band take no part.
        for (int c = qMax(0, band.first); c <= band.last && c < m_model->columns.size(); ++c)
            if (m_model->bandOf(c) == b && !isColumnHidden(c)) {
                shown << c;
                width += columnWidth(c);
            }
        // Relies on the widths and hidden flags that applyColumns has just set.
        const int extra = columnWidthForTitle(this, band.caption, 1) - width;
        // The empty test also protects the division below.
        if (shown.isEmpty() || extra <= 0)
            continue;
        // The remainder goes to the first columns, one pixel apiece: 7 extra pixels over 3 columns
        // give 3, 2 and 2.
        for (int i = 0; i < shown.size(); ++i)
            setColumnWidth(
                shown.at(i), columnWidth(shown.at(i)) + extra / int(shown.size()) + (i < extra % shown.size() ? 1 : 0));
    }
}

void Grid::setFixedColumns(int count)
{
    // Counts positions from the left, hidden columns included; a negative count means none.
    m_fixed = qMax(0, count);
    updateFrozen();
}

void Grid::setDrawCellHandler(DrawCellHandler handler)
{
    m_model->drawCell = std::move(handler);
    viewport()->update();
}

void Grid::setEditable(bool editable)
{
    m_model->editable = editable;
}

bool Grid::isEditable() const
{
    return m_model->editable;
}

QString Grid::cellText(int row, int column) const
{
    return m_model->text(row, column);
}

void Grid::applyColumns()
{
    // Puts widths and visibility back to the column definitions, so a width the user has dragged
    // is lost here. Hidden flags must be set before fitBandCaptions, which counts shown columns
    // only.
    for (int i = 0; i < m_model->columns.size(); ++i) {
        const GridColumn &c = m_model->columns.at(i);
        setColumnWidth(i, columnWidthForTitle(this, c.title, c.width));
        setColumnHidden(i, !c.visible);
    }
    fitBandCaptions();
    // A search changes the rows several times (open, total row, columns): the columns grow once
    // it is done.
    if (auto *grow = findChild<QTimer *>(kGrowTimer, Qt::FindDirectChildrenOnly))
        grow->start();
    // Copies the widths as they are now; the timer does it again after the growth.
    updateFrozen();
    updateGeometry();
}

QSize Grid::sizeHint() const
{
    return gridSizeHint(this, QTableView::sizeHint());
}

bool Grid::viewportEvent(QEvent *event)
{
    // An event handled by the cut-text helper does not reach the table view.
    return showCutCellText(this, event) || QTableView::viewportEvent(event);
}

void Grid::syncFromDataSet()
{
    data::DataSet *ds = m_model->dataSet;
    // A record number below 1 means there is no record to select.
    if (m_syncing || !ds || !ds->isActive() || ds->recNo() < 1)
        return;
    // Keeps the currentRowChanged handler from moving the dataset while its own position is being
    // shown.
    m_syncing = true;
    // The user's column is kept; without a current cell, column() is -1 and column 0 is used.
    const int col = qMax(0, currentIndex().column());
    setCurrentIndex(m_model->index(ds->recNo() - 1, col));
    m_syncing = false;
}

// Fixed columns: a second view over the same model, laid over the left edge, showing only them.
void Grid::updateFrozen()
{
    if (m_fixed == 0) {
        delete m_frozen;
        m_frozen = nullptr;
        return;
    }
    if (!m_frozen) {
        m_frozen = new QTableView(this);
        m_frozen->setHorizontalHeader(new BandHeader(m_model, m_frozen, horizontalHeader()));
        m_frozen->setObjectName(objectName() + QStringLiteral("Fixed"));
        m_frozen->setModel(m_model);
        // Must follow setModel, which gives the view a selection model of its own. Sharing the
        // grid's makes a row selected in one view appear selected in both.
        m_frozen->setSelectionModel(selectionModel());
        // Keyboard input stays with the grid itself.
        m_frozen->setFocusPolicy(Qt::NoFocus);
        m_frozen->verticalHeader()->hide();
        m_frozen->setSelectionBehavior(QAbstractItemView::SelectRows);
        m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_frozen->setStyleSheet(QStringLiteral("QTableView { border: none; }"));
        m_frozen->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
        // Both views share one model, so titleClicked reports the same column number from either
        // header.
        connect(m_frozen->horizontalHeader(), &QHeaderView::sectionClicked, this, &Grid::titleClicked);
        // The fixed view has no visible scroll bar and follows the grid's vertical position.
        connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_frozen->verticalScrollBar(),
            &QAbstractSlider::setValue);
        // The fixed view has to lie above the grid's viewport to cover the same columns there.
        viewport()->stackUnder(m_frozen);
        m_frozen->show();
    }
    for (int i = 0; i < m_model->columns.size(); ++i) {
        // The fixed view holds the full set of columns, so those from m_fixed on are hidden.
        m_frozen->setColumnHidden(i, i >= m_fixed || !m_model->columns.at(i).visible);
        m_frozen->setColumnWidth(i, columnWidth(i));
    }
    int width = 0;
    // Hidden columns add nothing: with three fixed columns of 80, hidden and 60, the view is 140
    // wide.
    for (int i = 0; i < m_fixed && i < m_model->columns.size(); ++i)
        width += isColumnHidden(i) ? 0 : columnWidth(i);
    // Starts inside the frame and spans header and viewport, so that titles and rows line up with
    // the grid's.
    m_frozen->setGeometry(verticalHeader()->width() + frameWidth(), frameWidth(), width,
        viewport()->height() + horizontalHeader()->height());
}

void Grid::updateGeometries()
{
    // The base class goes first, because updateFrozen reads the header and viewport sizes it sets.
    QTableView::updateGeometries();
    if (m_frozen)
        updateFrozen();
}

void Grid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    // The fixed view is placed by hand, not by a layout, so a new size has to be passed on to it.
    if (m_frozen)
        updateFrozen();
}

} // namespace insa::widgets
