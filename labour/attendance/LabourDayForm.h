#pragma once

#include "database/procs/labour/attendance/LabourDaily.h"
#include "framework/lib/WorkPeriod.h"
#include "workforce/DayEntryForm.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace insa::widgets {
class Button;
struct CellStyle;
class Grid;
} // namespace insa::widgets

// What the labourers' daily attendance screen and its approval screen share on top of the daily
// screens' base: the labourers' rows (QG100MS by labourer number, departments by AFF_CODE), the
// work-month record of the labourers, the list of missing labourers and the clock-in reports. The
// derived constructor sets BitBtn3 ("출퇴근기록") among its buttons.
class TLabourDayForm : public TDayEntryForm
{
    Q_OBJECT
public:
    // `sortTitles`: the row list's titles that sort it on a click (on the entry screen).
    explicit TLabourDayForm(QWidget *parent = nullptr, const QStringList &sortTitles = {});

    void BitBtn3Click();
    void rgrDefDblClick() override;

    TQLabWorkVar WorkVar;

    insa::widgets::Button *BitBtn3 = nullptr;

protected:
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

    // The name of the department the department clock-in report prints.
    virtual QString clockDeptName() const = 0;
    // Reads the department list of the chosen day from the statement (the day bound as :pDAY)
    // and returns to the remembered department.
    void fillDepts(const QString &sql);
    // Reads the labourer list of the chosen day and department (:pDAY, :pDEPT), shows the times
    // through "99:99" and returns to the remembered labourer.
    void fillLabourers(const QString &sql, const QStringList &timeFields);

    QString FWindowEnd;
    QString FRights;
    bool FDateRestrict = true;

private:
    void drawCell(insa::widgets::Grid *grid, int row, int column, insa::widgets::CellStyle &style);
};
