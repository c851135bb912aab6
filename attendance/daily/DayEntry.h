#pragma once

#include <functional>

class QAction;
class QMenu;
class TfrmZQI020;
namespace insa::widgets {
class Grid;
}

namespace insa::attendance {

// What the daily attendance screens of the staff (QBI040) and of the labourers (QGI100) hand to
// their shared controls: the rows, the missing list, and the handlers of a click on a row's
// column, a click on a list's title and an item of the quick-entry menus.
struct DayEntryHooks
{
    widgets::Grid *rows = nullptr;
    widgets::Grid *missing = nullptr;
    std::function<void(int column)> rowPressed;
    std::function<void(widgets::Grid *grid, int column)> titleClicked;
    std::function<void(QAction *item)> menuItem;
};

// The quick entry of a daily attendance screen: the kind (popWork) and shift (popPart) menus, the
// row list's context menu showing the one `*shown` points at (the kinds at first), and the hooks of
// the lists. New, Print, Preview and Excel are not used: hidden and disabled.
void addDayEntry(TfrmZQI020 *form, const DayEntryHooks &hooks, QMenu *&popWork, QMenu *&popPart, QMenu **shown);

} // namespace insa::attendance
