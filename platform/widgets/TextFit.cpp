#include "platform/widgets/TextFit.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QHelpEvent>
#include <QList>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableView>
#include <QToolTip>
#include <algorithm>
#include <limits>

namespace insa::widgets {

namespace {

// Room the style takes around a cell's or a title's text (frame, margins, sort mark).
constexpr int CellMargin = 8;
// The rows whose texts set a column's width (those in view, at least this many), and the widest a
// column grows so (a long name or address past it keeps its tool tip rather than pushing every
// other column away).
constexpr int SampledRows = 40;
constexpr int WidestColumn = 320;

} // namespace

int textWidth(const QWidget *widget, const QString &text)
{
    QString plain = text;
    plain.remove(QLatin1Char('&'));
    int widest = 0;
    for (const QString &line : plain.split(QLatin1Char('\n')))
        widest = std::max(widest, widget->fontMetrics().horizontalAdvance(line));
    return widest;
}

int columnWidthForTitle(const QWidget *grid, const QString &title, int width)
{
    if (width <= 0 || title.isEmpty())
        return width;
    return std::max(width, textWidth(grid, title) + CellMargin);
}

void growColumnsToCells(QTableView *view)
{
    const QAbstractItemModel *model = view->model();
    if (!model)
        return;
    const int inView = view->viewport()->height() / std::max(1, view->verticalHeader()->defaultSectionSize()) + 1;
    const int rows = std::min(model->rowCount(), std::max(inView, SampledRows));
    if (rows == 0)
        return;
    const QFontMetrics plain = view->fontMetrics();
    QFont boldFont = view->font();
    boldFont.setBold(true);
    const QFontMetrics bold(boldFont);
    // The widest text of each shown column, and whether all its texts are values a clerk reads
    // off whole (numbers, amounts, dates, times, codes) rather than names.
    static const QRegularExpression value(QStringLiteral("^[-+]?[0-9][0-9,.:/ -]*%?$|^[A-Z0-9_-]{1,12}$"));
    struct Column
    {
        int index, wanted;
        bool values;
    };
    QList<Column> growing;
    for (int c = 0; c < model->columnCount(); ++c) {
        const int width = view->columnWidth(c);
        if (view->isColumnHidden(c) || width == 0)
            continue;
        int widest = 0;
        bool values = true;
        for (int r = 0; r < rows; ++r) {
            const QModelIndex index = model->index(r, c);
            const QString text = index.data(Qt::DisplayRole).toString();
            if (text.isEmpty())
                continue;
            values = values && value.match(text.trimmed()).hasMatch();
            const QVariant font = index.data(Qt::FontRole);
            const bool isBold = font.isValid() && qvariant_cast<QFont>(font).bold();
            widest = std::max(widest, (isBold ? bold : plain).horizontalAdvance(text));
        }
        const int wanted = std::min(widest + CellMargin, WidestColumn);
        if (widest > 0 && wanted > width)
            growing << Column { c, wanted, values };
    }
    // A list held to a width (beside the client grid) grows its names only into the room its
    // values leave in it, so that a long name pushes no column out of sight.
    int room = std::numeric_limits<int>::max();
    if (view->maximumWidth() < QWIDGETSIZE_MAX) {
        int used = 2 * view->frameWidth() + view->verticalScrollBar()->sizeHint().width()
            + (view->verticalHeader()->isVisible() ? view->verticalHeader()->width() : 0);
        for (int c = 0; c < model->columnCount(); ++c)
            used += view->isColumnHidden(c) ? 0 : view->columnWidth(c);
        for (const Column &c : growing)
            used += c.values ? c.wanted - view->columnWidth(c.index) : 0;
        room = std::max(0, view->maximumWidth() - used);
    }
    for (const Column &c : growing) {
        const int width = view->columnWidth(c.index);
        const int grown = c.values ? c.wanted - width : std::min(c.wanted - width, room);
        if (grown <= 0)
            continue;
        view->setColumnWidth(c.index, width + grown);
        if (!c.values)
            room -= grown;
    }
}

QSize gridSizeHint(const QTableView *grid, QSize base)
{
    const QHeaderView *header = grid->horizontalHeader();
    int width = 0;
    for (int i = 0; i < header->count(); ++i)
        if (!header->isSectionHidden(i))
            width += header->sectionSize(i);
    if (width == 0)
        return base;
    if (grid->verticalHeader()->isVisible())
        width += grid->verticalHeader()->width();
    width += 2 * grid->frameWidth() + grid->verticalScrollBar()->sizeHint().width();
    return { width, base.height() };
}

bool showCutCellText(QAbstractItemView *view, QEvent *event)
{
    if (event->type() != QEvent::ToolTip)
        return false;
    auto *help = static_cast<QHelpEvent *>(event);
    const QModelIndex index = view->indexAt(help->pos());
    if (!index.isValid())
        return false;
    if (index.data(Qt::ToolTipRole).isValid())
        return false;
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty() || view->visualRect(index).width() >= textWidth(view, text) + CellMargin) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    QToolTip::showText(help->globalPos(), text, view->viewport(), view->visualRect(index));
    return true;
}

void keepTextsWhole(QWidget *form)
{
    for (QAbstractButton *b : form->findChildren<QAbstractButton *>()) {
        if (b->text().isEmpty())
            continue;
        int needed = 0;
        if (qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b))
            needed = b->sizeHint().width();
        else if (qobject_cast<QPushButton *>(b))
            needed = textWidth(b, b->text()) + CellMargin + (b->icon().isNull() ? 0 : b->iconSize().width() + 4);
        if (needed > b->minimumWidth() && b->maximumWidth() >= needed)
            b->setMinimumWidth(needed);
    }
    for (QGroupBox *g : form->findChildren<QGroupBox *>()) {
        // An explicit minimum replaces the layout's: set only where the title needs more.
        const int needed = textWidth(g, g->title()) + 2 * CellMargin;
        if (!g->title().isEmpty() && needed > g->minimumSizeHint().width() && needed > g->minimumWidth()
            && g->maximumWidth() >= needed)
            g->setMinimumWidth(needed);
    }
}

void keepDisabledTextReadable(QWidget *form)
{
    QPalette p = form->palette();
    const QColor grey(0x5e, 0x5e, 0x5e);
    for (const QPalette::ColorRole role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        p.setColor(QPalette::Disabled, role, grey);
    form->setPalette(p);
}

} // namespace insa::widgets
