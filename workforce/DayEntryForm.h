#pragma once

#include "framework/forms/RecordForm.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

class QAction;
class QMenu;
class TPopupBtn;
namespace insa::data {
class DataSet;
}
namespace insa::db {
class Connection;
}
namespace insa::forms {
class Builder;
}
namespace insa::widgets {
class Button;
class CheckBox;
class DBEdit;
class Grid;
struct GridColumn;
class Label;
class MaskEdit;
class Panel;
} // namespace insa::widgets

namespace insa::attendance {

// What tells the day's rows of the staff (QB040MS) from those of the labourers (QG100MS).
struct DayRows
{
    QString table; // the rows of the day
    QString key; // the person's number in the rows and the lists
    QString name; // the person's name in the row list
    QString keyCaption; // the number's caption in the messages
    QString date; // the date column of a stored row
    QString kindName; // the name of the row's kind in the row list
    QString deptKey; // the key of the department list
    QStringList sortTitles; // the row list's titles that sort the list on a click
};

} // namespace insa::attendance

// What the daily attendance screens of the staff (QBI040) and of the labourers (QGI100, with the
// labourers' approval screen QGI105 on TLabourDayForm) share: the work month, "전체보기", the
// three linked lists (days, departments of the day, the department's people), the list panel
// below them and, on the two entry screens, the quick entry of a row: the kind (popWork) and shift
// (popPart) menus, the shift and time edits, the generation of the day's missing rows, the deletion
// of a row and of its clock-in photos. The differences are the DayRows settings and the hooks.
// The people's list (cdsDef in rgrDef) is the record list of the record cycle; it stays listed
// when browsing ends. Input states: 0 cleared, 1 browsing, 3 editing.
class TDayEntryForm : public TfrmRecordForm
{
    Q_OBJECT
public:
    // The edit guard of the day for `action`; shows the refusal itself.
    virtual bool CheckEditable(const QString &action) = 0;
    virtual void rgrDefDblClick() = 0;
    // The people's list scrolled: cdsDefAfterScroll(cdsDef).
    void cdsDefAfterScroll() override;

    void bbt_Cal_CancelClick();
    void chkAllViewClick();
    // Quick entry: the kind (popWork) or shift (popPart) of the item on the chosen row, saved at
    // once; personnel users only.
    void PopupItemClick(QAction *item);

    insa::widgets::MaskEdit *medSearchWORK_MONT;
    insa::widgets::CheckBox *chkAllView;
    insa::data::DataSet *cdsDate;
    insa::widgets::Grid *rgrDate = nullptr;
    insa::data::DataSet *cdsDept;
    insa::widgets::Grid *rgrDept = nullptr;
    insa::widgets::Panel *panResult = nullptr;
    insa::data::DataSet *cdsNon;
    insa::widgets::Grid *rgrNon = nullptr;
    insa::widgets::Button *bbt_Cal_Cancel = nullptr;

    insa::widgets::Label *dtxDAY_OF_WEEK = nullptr;
    insa::widgets::DBEdit *dedWORK_PART = nullptr;
    TPopupBtn *ppwWORK_PART = nullptr;
    insa::widgets::DBEdit *dedWORK_PART_NAME = nullptr;
    insa::widgets::DBEdit *dedATTE_TIME = nullptr;
    insa::widgets::DBEdit *dedLEAV_TIME = nullptr;
    insa::widgets::Button *bbtPic_Del = nullptr;
    QMenu *popWork = nullptr;
    QMenu *popPart = nullptr;

protected:
    // The work month in the search panel, "전체보기" in the list panel and the four lists' data.
    TDayEntryForm(QWidget *parent, insa::attendance::DayRows rows);

    // The list panel below the lists (hidden) with the columns of its grid; the derived
    // constructor calls it after building its three grids (the people's grid is the record grid).
    void addListPanel(insa::forms::Builder &disp, const QList<insa::widgets::GridColumn> &columns);
    // The shift line (code, look-up, name) and the two time edits of the input panel.
    void addShiftInputs(insa::forms::Builder &in);
    // The quick entry: the photo button (hidden), the two menus, the row list's context menu
    // showing the one of the column pressed last (the kinds at first) and the sorting titles. New,
    // Print, Preview and Excel are not used: hidden and disabled.
    void addQuickEntry();

    // The scroll handler of the three lists: each reopens the lists below it; the row's values go
    // to the input panel (the record cycle's after-scroll, RecordShown after it).
    virtual void cdsDefAfterScroll(QObject *sender);
    // The days' and departments' lists run cdsDefAfterScroll(sender) when they scroll (after
    // InitFormControls).
    void watchDayLists();
    virtual void openDepts() = 0;
    virtual void openRows() = 0;
    // The department's shift menu.
    virtual void fillPartMenu();
    // The menu item on the row being edited.
    virtual void applyMenuItem(QAction *item);
    // The department's hours of the row's shift on the day into the row.
    virtual void fillShiftHours() { }

    // The leave checks on an enabled control; leaving the shift edit while editing fills the
    // shift's hours.
    void exitControl(QWidget *control);
    // True, with the input state back to browsing, when the edit guard refuses the change.
    bool editRefused();
    // The question, then in one transaction `write` generates the day's missing rows under the
    // wait window; the departments are reread and the end is reported.
    void generateRows(QString question, const std::function<void(insa::db::Connection &)> &write);
    // Deletes the chosen row after the refusals (not stored, the edit guard, `refused` for the
    // screen's own) and the question: the row's `cleared` fields are emptied and its `flags` set
    // to "N" with their marks. False when nothing was deleted.
    bool deleteRow(const std::function<bool()> &refused, std::initializer_list<const char *> cleared,
        std::initializer_list<const char *> flags);
    // Deletes the clock-in records and photos of the row's person on `date` after the question.
    void deletePhotos(const QString &date);
    // Posts the row and commits: saved, browsing.
    void rowWritten(insa::db::Connection &db);

    bool hrUser() const;
    QString day() const;
    QString dept(const char *field) const;
    QString cur(const char *field) const;
    void setCur(const char *field, const QString &value);
    // "사원번호 : [number] name" and a line break, with the screen's caption.
    QString rowLine() const;

    const insa::attendance::DayRows FRows;
    insa::widgets::Label *FDateText = nullptr; // the day above the input panel
    QString FRememberDept;
    QString FRememberRow;
    bool FRemember = true; // off while a list is being reopened
    bool FMayGenerate = false;
    QMenu *FGridMenu = nullptr;

private:
    void rgrDefMouseDown(int column);
    void rgrDefColumnTitleClick(insa::widgets::Grid *grid, int column);
};
