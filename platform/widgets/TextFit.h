#pragma once

#include <QString>

class QAbstractItemView;
class QTableView;
#include <QSize>
class QEvent;
class QWidget;

namespace insa::widgets {

// Layout rules that keep texts whole: widths grow to their text, and a text that still does not
// fit shows whole in a tool tip.

// The width of a text's widest line in the widget's font (mnemonic marks left out).
int textWidth(const QWidget *widget, const QString &text);
// A grid column's width: the declared one, grown to its title (each line of a "DD\n(요일)"
// title) plus the section margins.
int columnWidthForTitle(const QWidget *grid, const QString &title, int width);
// Grows each shown column of a table view to the widest text of its rows in view (up to a limit),
// so that the numbers, dates and codes of a list show whole; never narrows a column. In a view
// held to a maximum width the names grow only into the room left, so that no column is pushed out
// of it. Columns hidden or of width 0 stay as they are. Wider texts still show whole in a tool tip.
void growColumnsToCells(QTableView *view);
// The size a grid asks for: as wide as its visible columns (and the vertical scroll bar), so that
// a list beside the client grid keeps its columns' width and the client grid takes the rest.
QSize gridSizeHint(const QTableView *grid, QSize base);
// Handles a tool-tip event of an item view's viewport: a cell whose text is wider than the cell
// shows its whole text. False when the event is not a tool tip the view should leave to Qt.
bool showCutCellText(QAbstractItemView *view, QEvent *event);
// Check boxes, radio buttons, group titles and push buttons of a built form at least as wide as
// their texts (a box layout would otherwise squeeze them to nothing in a crowded line).
void keepTextsWhole(QWidget *form);
// Texts of disabled controls (the labels of an input panel that is off until a record is edited)
// in a grey that still reads at 4.5:1 on the window and button colours; set on a form, its
// controls inherit it.
void keepDisabledTextReadable(QWidget *form);

} // namespace insa::widgets
