#pragma once

#include <QString>

#include <functional>

class QAction;
class QMenu;
class TfrmZQI020;
class TPopupBtn;
namespace insa::data {
class DataSet;
}
namespace insa::db {
class Query;
}
namespace insa::forms {
class Builder;
}
namespace insa::widgets {
class DBEdit;
class Grid;
} // namespace insa::widgets

// What the day grids of the daily attendance screens and of the work plan screens share: the
// quick entry of a kind or shift through the grid's menus, the shift line of the input panel and
// the kinds the look-up leaves out but a user may type, the department list of the day.
namespace insa::workforce {

struct DayMenus
{
    QMenu *work = nullptr; // popWork: the kinds
    QMenu *part = nullptr; // popPart: the shifts
};

// The two menus of `grid`: its context menu shows `*shown` (the kinds at first), a press in a
// column runs `pressed` (which chooses `*shown`), an item chosen runs `chosen`. New, Print,
// Preview and Excel are not used: hidden and disabled.
DayMenus addDayMenus(TfrmZQI020 *form, insa::widgets::Grid *grid, QMenu **shown, std::function<void(int)> pressed,
    std::function<void(QAction *)> chosen);

struct ShiftLine
{
    insa::widgets::DBEdit *code = nullptr; // dedWORK_PART
    TPopupBtn *lookup = nullptr; // ppwWORK_PART
    insa::widgets::DBEdit *name = nullptr; // dedWORK_PART_NAME
};

// "근무조": the shift code, its look-up and its name on a line of `in`, bound to `list`.
ShiftLine addShiftLine(insa::forms::Builder &in, insa::data::DataSet *list);

// The codes of `head` but `excluded` (a list of quoted codes, empty for none) as items of `menu`:
// "[code] name", named pmi + code, the code as tool tip and data.
void fillCodeMenu(QMenu *menu, const QString &head, const QString &excluded);

// The kinds of Q045 that the menus and look-ups of the daily and plan screens never offer: they are
// only typed (quoted, as a list for the look-ups' conditions).
QString typedOnlyKinds();

// The look-up of the kinds leaves out those only typed or set by the screens: a kind typed into the
// editing row that the look-up emptied stays with its name when it is one of those only typed; any
// other code stays empty, as the look-up left it.
void keepTypedKind(insa::data::DataSet *list, const QString &typed);

// Opens the departments from the prepared and bound `query` (closed after) without moving the
// lists below at each row, back at the `remembered` department or else at the first staffed one.
void openDepts(insa::data::DataSet *depts, insa::db::Query &query, const QString &remembered);

} // namespace insa::workforce
