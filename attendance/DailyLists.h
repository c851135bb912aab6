#pragma once

#include "framework/lib/WorkPeriod.h"

#include <QColor>
#include <QString>
#include <QStringList>

class QMenu;
class QRadioButton;
class QWidget;
namespace insa::data {
class DataSet;
}
namespace insa::forms {
class Builder;
}
namespace insa::widgets {
struct CellStyle;
class Grid;
class MaskEdit;
} // namespace insa::widgets

// The three linked lists that the daily attendance screen and the daily approval screen share:
// the days of a month's pay period, the departments of the chosen day and the department's
// employees. The statements bind the day as :pWORK_DATE; the screens add their own columns.
namespace insa::attendance {

const QString kMarkO = QStringLiteral("Ｏ");
const QString kMarkX = QStringLiteral("Ｘ");

// The working month "작업년월" of the search panel (mask "9999-99;0;_"); the employee kind beside it
// comes from addEmpKindRadios (StaffSearch.h).
widgets::MaskEdit *addMonthEdit(forms::Builder &search);
// The kind code of the radio choice: "02" regular, "06" contract staff, empty for all.
QString kindCode(const QRadioButton *regular, const QRadioButton *contract);

// Whether the month edit holds a real month; otherwise "작업년월을 제대로 입력하세요." ("조건오류"),
// the focus on the month, and false (the caller cancels its search).
bool checkSearchMonth(widgets::MaskEdit *month);
// Refills the month's part of the working-month record (period and closing flags) for the
// searched month; the server's date and time and the limits stay those read at the start.
void refillMonth(TQWorkVar &workVar, const QString &month, QWidget *form);

// The day list ("근태일자", "요일", "인사") and the department list ("부서", "인원", "팀장",
// "본부장") of the daily screens, side by side on a row.
widgets::Grid *addDayGrid(forms::Builder &row, data::DataSet *days);
widgets::Grid *addDeptGrid(forms::Builder &row, data::DataSet *depts);

// The department of the employee column as of :pWORK_DATE (his latest confirmed order).
QString deptOfDaySql(const QString &empColumn);

// The employee conditions of a day's lists, on the alias C: in service on :pWORK_DATE, not an
// executive, of the kind '02' or '06' when one is given, without a work exception on the day,
// and the employee :pEMP_NO when `oneEmployee`.
QString dailyEmployeeConditions(const QString &kindCode, bool oneEmployee);

// The days of the month's pay period between :pBGN_DATE and :pEND_DATE: FDATE, DAY_OF_WEEK and
// the day's HR and final marks (AFF_APPR_YN/_OX, FINA_APPR_YN/_OX: 'Y' when any row of the day
// carries the flag). `extra` is a condition on A.FDATE written by the screen. The rows are the
// staff's (QB040MS by WORK_DATE) unless the screen names the labourers' (QG100MS by LAB_DATE).
struct DailyRowsTable
{
    QString table = QStringLiteral("QB040MS");
    QString dayColumn = QStringLiteral("WORK_DATE");
};
QString dailyDaysSql(
    const QString &month, const QString &payDay, const QString &extra = {}, const DailyRowsTable &rows = {});

// The departments of :pWORK_DATE that pass the rights condition, with the head count of the
// employee conditions, the count of their rows of the day (EXIST_YN), the team and division
// marks (TEAM_APPR_YN/_OX on the 20-character team path, BON_APPR_YN/_OX on the 16-character
// section path, the section as AA). `noDays` empties the list.
QString dailyDeptsSql(const QString &employeeConditions, const QString &rights, bool noDays);

// The question before approving or withdrawing ("결재" or "결재취소" as `verb`, its caption) a
// day: the day, the department line when `namesDept`, the warning that every kind of employee is
// included; No preselected. True for Yes.
bool askDayApproval(const QString &day, bool namesDept, const QString &deptName, const QString &verb);

// The cell colours of every grid of the daily screens: Saturday and Sunday in DAY_OF_WEEK, blue
// rows of departments that miss rows (deptGrid), and the "Ｘ" marks of the team and HR columns
// on `markBackground`.
void drawDailyCell(widgets::Grid *grid, int row, int column, widgets::CellStyle &style, bool deptGrid,
    const QColor &markBackground = QColor(200, 220, 255));

// The shift menu of a department: one item "[name] HH:MM ~ HH:MM" per shift of its hours in use
// (QB010MS USE_YN 'Y', any date; the same hours once), and "[없음]" with code '99', in the shifts'
// display order. Each item carries its code (data) and the shift's name (property "name").
void fillShiftMenu(QMenu *menu, const QString &deptCode);

// The clock-in reports, each in a viewer of its own beside the screen: a department's day
// ("/rp [day][department path] [department name]") and an employee's ("... [employee]").
void showDeptClockReport(const QString &day, const QString &rCode, const QString &deptName);
void showEmployeeClockReport(const QString &day, const QString &rCode, const QString &empNo);

// A new viewer of its own (a TfrmReportViewer), open beside the screen, for
// "/rp [day][department path] [last]".
QString clockReportParams(const QString &day, const QString &rCode, const QString &last);
template <class Viewer> Viewer *showClockViewer(const QString &day, const QString &rCode, const QString &last)
{
    auto *viewer = new Viewer();
    viewer->setAttribute(Qt::WA_DeleteOnClose);
    viewer->ReportParams = clockReportParams(day, rCode, last);
    viewer->OpenReport();
    viewer->show();
    return viewer;
}

} // namespace insa::attendance
