#pragma once

#include "framework/lib/WorkPeriod.h"
#include "platform/widgets/Grid.h"

#include <QColor>
#include <QString>
#include <QStringList>

class QMenu;
class QWidget;
namespace insa::data {
class DataSet;
}
namespace insa::forms {
class Builder;
}
namespace insa::widgets {
struct CellStyle;
class MaskEdit;
} // namespace insa::widgets

// The parts of the daily attendance lists that the staff's and the labourers' daily screens
// share: the working month, the day list of a month's pay period, the approval question, the cell
// colours, the shift menu and the clock-in viewers. The staff's own lists are in
// attendance/daily/DailyLists.h.
namespace insa::attendance {

const QString kMarkO = QStringLiteral("Ｏ");
const QString kMarkX = QStringLiteral("Ｘ");

// The working month "작업년월" of the search panel (mask "9999-99;0;_").
widgets::MaskEdit *addMonthEdit(forms::Builder &search);
// Whether the month edit holds a real month; otherwise "작업년월을 제대로 입력하세요." ("조건오류"),
// the focus on the month, and false (the caller cancels its search).
bool checkSearchMonth(widgets::MaskEdit *month);
// The day list ("근태일자", "요일", "인사") of the daily screens.
widgets::Grid *addDayGrid(forms::Builder &row, data::DataSet *days);
// A column of a list that carries a field without showing it.
widgets::GridColumn hiddenGridColumn(const char *field);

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

// The question before approving or withdrawing ("결재" or "결재취소" as `verb`, its caption) a
// day: the day, the department line when `namesDept`, the warning that every kind of employee is
// included; No preselected. True for Yes.
bool askDayApproval(const QString &day, bool namesDept, const QString &deptName, const QString &verb);

// The colours of a weekday cell: Saturday ("토") blue on light blue, Sunday ("일") red on light
// brown. False, and the style untouched, for other days.
bool weekdayCellStyle(const QString &weekday, widgets::CellStyle &style);

// The cell colours of every grid of the daily screens: Saturday and Sunday in DAY_OF_WEEK, blue
// rows of departments that miss rows (deptGrid), and the "Ｘ" marks of the team and HR columns
// on `markBackground`.
void drawDailyCell(widgets::Grid *grid, int row, int column, widgets::CellStyle &style, bool deptGrid,
    const QColor &markBackground = QColor(200, 220, 255));

// The shift menu of a department: one item "[name] HH:MM ~ HH:MM" per shift of its hours in use
// (QB010MS USE_YN 'Y', any date; the same hours once), and "[없음]" with code '99', in the shifts'
// display order. Each item carries its code (data) and the shift's name (property "name").
void fillShiftMenu(QMenu *menu, const QString &deptCode);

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
