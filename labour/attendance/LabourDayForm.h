#pragma once

#include "database/procs/labour/attendance/LabourDaily.h"
#include "framework/forms/ZQI020.h"
#include "framework/lib/WorkPeriod.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace insa::data {
class DataSet;
}
namespace insa::forms {
class Builder;
}
namespace insa::widgets {
class Button;
struct CellStyle;
class CheckBox;
class Grid;
struct GridColumn;
class MaskEdit;
class Panel;
} // namespace insa::widgets

// What the labourers' daily attendance screen and its approval screen share: the work month of the
// search panel, "전체보기", the three linked lists (days of the pay period, departments of the day,
// the department's labourers), the list panel of missing labourers and the clock-in reports.
class TLabourDayForm : public TfrmZQI020
{
    Q_OBJECT
public:
    explicit TLabourDayForm(QWidget *parent = nullptr);

    void bbt_Cal_CancelClick();
    void chkAllViewClick();
    void BitBtn3Click();
    void rgrDefDblClick();

    TQLabWorkVar WorkVar;

    insa::widgets::MaskEdit *medSearchWORK_MONT;
    insa::widgets::CheckBox *chkAllView;
    insa::data::DataSet *cdsDate;
    insa::widgets::Grid *rgrDate = nullptr;
    insa::data::DataSet *cdsDept;
    insa::widgets::Grid *rgrDept = nullptr;
    insa::data::DataSet *cdsDef;
    insa::widgets::Grid *rgrDef = nullptr;
    insa::widgets::Panel *panResult = nullptr;
    insa::data::DataSet *cdsNon;
    insa::widgets::Grid *rgrNon = nullptr;
    insa::widgets::Button *bbt_Cal_Cancel = nullptr;
    insa::widgets::Button *BitBtn3 = nullptr;

protected:
    // The list panel below the lists (hidden) with the columns of its grid, and the hooks of the
    // controls the screens share; the derived constructor calls it after building its grids and
    // sets BitBtn3 ("출퇴근기록") among its buttons.
    void addListPanel(insa::forms::Builder &disp, const QList<insa::widgets::GridColumn> &columns);
    // The shared part of creation: the scroll handler, the cell drawing, the work month and the
    // date-restriction switch. False when the work-month record could not be read.
    bool createDayLists(QWidget *codeEdit, QWidget *lookupButton);
    // The first steps of a search: the month checked (Mode 0 when it is not a month), the month's
    // period and closing, the window's end (today at the latest) and the rights condition.
    bool startSearch();
    // The missing labourers (with `teamOpen` also the unapproved ones) in the list panel.
    void showMissing(bool teamOpen, const QString &emptyText);

    // The row rules of the labourers' days for `action` on the chosen day; shows the refusal
    // (caption: action + "불가") and returns false. The facts of the day that only the daily
    // screen weighs come from the caller.
    bool passesRowRules(const QString &action, insa::procs::labour::RowRuleFacts facts);
    bool hrUser() const;

    virtual void cdsDefAfterScroll(QObject *sender) = 0;
    // The name of the department the department clock-in report prints.
    virtual QString clockDeptName() const = 0;
    QString day() const;
    QString dept(const char *field) const;
    QString cur(const char *field) const;

    // Reads the department list of the chosen day from the statement (the day bound as :pDAY)
    // and returns to the remembered department.
    void fillDepts(const QString &sql);
    // Reads the labourer list of the chosen day and department (:pDAY, :pDEPT), shows the times
    // through "99:99" and returns to the remembered labourer.
    void fillLabourers(const QString &sql, const QStringList &timeFields);

    QString FRememberDept;
    QString FRememberLab;
    QString FWindowEnd;
    QString FRights;
    bool FDateRestrict = true;
    bool FRemember = true; // off while a list is being reopened

private:
    void drawCell(insa::widgets::Grid *grid, int row, int column, insa::widgets::CellStyle &style);
};
