#pragma once

#include "framework/forms/DailyLists.h"
#include "framework/lib/WorkPeriod.h"

#include <QString>

class QRadioButton;
class QWidget;

// The three linked lists that the daily attendance screen and the daily approval screen share:
// the days of a month's pay period, the departments of the chosen day and the department's
// employees. The statements bind the day as :pWORK_DATE; the screens add their own columns. The
// parts the labourers' screens share too are in framework/forms/DailyLists.h.
namespace insa::attendance {

// The kind code of the radio choice: "02" regular, "06" contract staff, empty for all.
QString kindCode(const QRadioButton *regular, const QRadioButton *contract);

// Refills the month's part of the working-month record (period and closing flags) for the
// searched month; the server's date and time and the limits stay those read at the start.
void refillMonth(TQWorkVar &workVar, const QString &month, QWidget *form);

// The department list ("부서", "인원", "팀장", "본부장") of the daily screens, beside the day list
// (addDayGrid) on a row.
widgets::Grid *addDeptGrid(forms::Builder &row, data::DataSet *depts);

// The department of the employee column as of :pWORK_DATE (his latest confirmed order).
QString deptOfDaySql(const QString &empColumn);

// The employee conditions of a day's lists, on the alias C: in service on :pWORK_DATE, not an
// executive, of the kind '02' or '06' when one is given, without a work exception on the day,
// and the employee :pEMP_NO when `oneEmployee`.
QString dailyEmployeeConditions(const QString &kindCode, bool oneEmployee);

// The departments of :pWORK_DATE that pass the rights condition, with the head count of the
// employee conditions, the count of their rows of the day (EXIST_YN), the team and division
// marks (TEAM_APPR_YN/_OX on the 20-character team path, BON_APPR_YN/_OX on the 16-character
// section path, the section as AA). `noDays` empties the list.
QString dailyDeptsSql(const QString &employeeConditions, const QString &rights, bool noDays);

// The clock-in reports, each in a viewer of its own beside the screen: a department's day
// ("/rp [day][department path] [department name]") and an employee's ("... [employee]").
void showDeptClockReport(const QString &day, const QString &rCode, const QString &deptName);
void showEmployeeClockReport(const QString &day, const QString &rCode, const QString &empNo);

} // namespace insa::attendance
