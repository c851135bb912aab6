#pragma once

#include "database/procs/overtime/OtHours.h"
#include "framework/lib/SqlArg.h"
#include "platform/db/Decimal.h"

#include <QString>
#include <QStringList>
#include <functional>

struct TQWorkVar;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
struct CellStyle;
class DBEdit;
class MaskEdit;
} // namespace insa::widgets
namespace insa::forms {
class Builder;
}
class QCheckBox;
class QToolButton;
class TfrmZQI020;
class QObject;
class QWidget;

// What the overtime entry screens (application, actual overtime, entry by employee) share around
// their rows: the approval marks, the shift length, the closing check, the field checks of a save
// and the colours of their grids.
namespace insa::overtime {

// Full-width marks of an approval flag: 'Y' shows "Ｏ", anything else "Ｘ".
inline const QString kApprovedMark = QStringLiteral("Ｏ");
inline const QString kOpenMark = QStringLiteral("Ｘ");

// Who the marks of a day list look at: the day and person columns of the overtime table, the
// number prefix of the people counted and the approval flags shown (each as <flag>_YN and
// <flag>_OX). Staff by default; labourers LAB_DATE, LAB_NO, "16", the HR and final approvals.
struct OtDayMarks
{
    QString dayColumn = QStringLiteral("WORK_DATE");
    QString keyColumn = QStringLiteral("EMP_NO");
    QString prefix = QStringLiteral("10");
    QStringList flags { QStringLiteral("AFF_APPR") };
};

// The days of a month's pay period from :pFROM to :pTO with FDATE, DAY_OF_WEEK and per flag of
// `marks` <flag>_YN / <flag>_OX: approved when some row of the overtime table `table` of that day
// whose person number begins with the prefix carries the flag.
QString otDayListSQL(const QString &table, const QString &month, const QString &payDay, const OtDayMarks &marks = {});

// The departments of a day (SORT_ORD, DEPT_CODE, R_NAME, R_CODE, R_TEAM_CODE, EMP_CNT) within the
// rights condition `rightsFilter` (department alias A); R_NAME is the path below the company's
// root, as the other attendance screens list it. EMP_CNT counts the employees of the
// department on the day who are in service (only `empNo` when one is given), not executives,
// without a work exception, and of kind '03' or with a position among `positions` (an SQL list)
// as of `fromDate`.
QString otDepartmentListSQL(const SqlArg &day, const SqlArg &empNo, const QString &fromDate, const QString &positions,
    const QString &rightsFilter);

// " and ..." over the employees under `alias` that may have overtime on the day: in service (only
// `empNo` when one is given), not executives, without a work exception covering the day.
QString otEligibleSQL(const QString &alias, const SqlArg &day, const SqlArg &empNo);

// The write of one overtime row of `table` keyed by its day and person columns (each from :p + the
// column; staff WORK_DATE and EMP_NO): with `update` an UPDATE of the columns (each from :p +
// column) and the audit columns, else an INSERT of the key, the columns, the SECT, AFF and PART
// approvals and the `insertFlags` as 'N', and the audit columns. The names are the program's own,
// never a user's text.
QString otRowWriteSQL(const QString &table, bool update, const QStringList &columns, const QStringList &insertFlags,
    const QString &dayColumn = QStringLiteral("WORK_DATE"), const QString &keyColumn = QStringLiteral("EMP_NO"));

// The edits of `panel` written to the row being edited in `rows`, then its hours from its start
// and end under `rules` and the break box `restTime` (which rule sets 1 and 2 set to whether a
// break was deducted). A start or end that is no time leaves the hours as they are.
void applyOtHours(data::DataSet &rows, QWidget *panel, OtRuleSet rules, QCheckBox *restTime);

// Which typed hours may be below zero.
enum class OtSigns {
    // None: the staff screens that refuse them as not properly entered (a typed minus sign or
    // rule set 3's break on a short day would otherwise store negative overtime).
    NoneNegative,
    ExtendedNegative, // the extended hours may carry a minus sign, the night hours not
    // Both: the labourers' screens, where a correction of an earlier row is typed as negative
    // hours (night hours still whole or half: -2 passes, -1.5 not).
    BothNegative,
};

// The most night hours a row's times give under the rule set with the row's shift (BGN_TIME,
// END_TIME; WORK_S_TIME, WORK_E_TIME, WORK_O_TIME, WORK_N_TIME), or the shift's own night hours
// on the shift's own times (its generation); 0 when they give none.
Decimal nightHoursCap(const data::DataSet &rows, OtRuleSet rules);

// The edits of `panel` written to the row being edited in `rows`, then the field checks of a save
// (checkOtFields); on a refusal its message (caption "입력오류"), the focus on the failing edit
// ("ded" + column) while the panel is enabled, and false. Then night hours above those the times
// give (nightHoursCap under `rules`): "심야시간이 실제 근무심야시간보다 더 많습니다." (caption
// "입력불가"), the focus on the night hours. The hours in their shortest form.
bool checkOtRow(data::DataSet &rows, QWidget *panel, bool placeRequired, OtSigns signs, OtRuleSet rules,
    QString &extended, QString &night);

// Whether the row of a day may be edited on the actual-overtime and entry-by-employee screens:
// the month open, the row without the HR approval, a work kind '01', '02', '07', '22' or '23',
// and for users outside HR neither the team nor the part approval.
bool otRowEditable(const data::DataSet &rows, bool hr, bool monthClosed);

// The key of one overtime row: its table, day and employee (labourers: LAB_DATE and LAB_NO).
struct OtRowKey
{
    QString table;
    QString day;
    QString empNo;
    QString dayColumn = QStringLiteral("WORK_DATE");
    QString keyColumn = QStringLiteral("EMP_NO");
};

// Writes the row being edited in `rows` (REG_YN 'Y' updates, else inserts with the day, the
// employee and open approvals): start, end, hours, reason and the `extraColumns`, taken from the
// row, with the hours given in their checked form; `insertFlags` are further flags a new row sets
// to 'N'. The row is marked registered and posted; the transaction is committed.
void saveOtRow(data::DataSet &rows, const OtRowKey &key, const QString &extended, const QString &night,
    const QStringList &extraColumns, const QStringList &insertFlags);

// The grid takes the focus; false after "미 등록된 자료입니다." (caption "삭제불가") when the row has
// no overtime row.
bool registeredForDelete(const data::DataSet &rows, QWidget *grid);

// "사원번호 : [<empNo>] <name>\r근태일자 : <day>\r\r" + `question` (caption "삭제"); on Yes the
// row is deleted and the local row emptied (its `extraColumns` too) with open approvals. True when
// deleted.
bool deleteOtRow(data::DataSet &rows, const OtRowKey &key, const QString &name, const QString &question,
    const QStringList &extraColumns);

// A new results report window (kind "3") of the day and department, shown beside the screen.
void openOtResults(const QString &day, const QString &deptCode);

// Leaving the extended hours: a value above the one the field had on entering shows "연장시간이
// 실제 근무연장시간보다 더 많습니다." (caption "입력불가") and gives true; the hours may only be
// lowered by hand.
bool extendedRaised(const QString &typed, const QString &entered);

// The key filter of the hour fields: one point, and one minus sign where `minus` (the extended
// hours; on the labourers' screens every hour field).
void filterHourKey(const QString &text, QChar &key, bool minus);

// The hour fields of an entry panel: leaving the end time computes the hours; leaving the
// extended hours above the value they had on entering refuses (extendedRaised, the focus back)
// and Save stays refused until they are lowered; the hour edits filter their keys (a minus sign
// on the other hours only with `signs` BothNegative).
class OtHourFields
{
public:
    OtHourFields(widgets::DBEdit *end, widgets::DBEdit *extended, QList<widgets::DBEdit *> otherHours,
        OtSigns signs = OtSigns::ExtendedNegative);
    void enter(QWidget *control);
    // `editing`: the form is in edit or insert mode; `calc` computes the hours.
    void exit(QWidget *control, bool editing, const std::function<void()> &calc);
    void keyPress(QWidget *control, QChar &key) const;
    bool raised() const { return m_raised; }
    void reset() { m_raised = false; }

private:
    widgets::DBEdit *m_end;
    widgets::DBEdit *m_extended;
    QList<widgets::DBEdit *> m_otherHours;
    OtSigns m_signs;
    QString m_entered;
    bool m_raised = false;
};

// The copy buffer of a day list: the `columns` of a registered day ("DAY_E_OT" among them),
// shared by every day of the screen.
class OtCopyBuffer
{
public:
    explicit OtCopyBuffer(QStringList columns);
    // The current row is a day of the list: open, not empty, not stepped past its last day.
    static bool onDay(const data::DataSet &rows);
    // Copies a registered day; any other row leaves the buffer as it was.
    void copy(const data::DataSet &rows);
    // The buffer holds extended hours to paste.
    bool filled() const;
    // Puts the current row into edit with the buffer's values.
    void pasteInto(data::DataSet &rows) const;
    // Fill-down: copies the registered day above the current one, runs `paste`, and steps to the
    // next day when `saved` says the paste was saved. Nothing on the first day, and nothing below
    // an unregistered day (it would paste an older copy).
    void fillDown(data::DataSet &rows, const std::function<void()> &paste, const std::function<bool()> &saved);

private:
    QStringList m_columns;
    QStringList m_values;
};

// "근태일자 : <day>\r근태구분 : <kind>\r연장근무 : <shown>\r심야근무 : <shown>": the head of the question
// before a paste over a registered day.
QString otPasteQuestionHead(const data::DataSet &rows, const QString &day);

// The edit mask "99:99;0;" of the time fields and the display format "#0.0" of `hours`.
void setOtFieldFormats(data::DataSet &rows, const QStringList &hours);

// A column of the lists row `row`: a panel named `name` with a vertical layout, at most
// `maxWidth` wide (0: it takes the rest of the row).
forms::Builder otListColumn(forms::Builder &row, const QString &name, int maxWidth);

// The buttons above a day list: fill-down, copy and paste.
struct OtCopyTools
{
    QToolButton *up2Down;
    QToolButton *copy;
    QToolButton *paste;
};
OtCopyTools addOtCopyTools(forms::Builder &row);

// The division and final levels, which an insert writes 'N' beside SECT, AFF and PART. The
// labourers' entry by department leaves them empty: its rows never take those two levels.
inline const QStringList kOtUpperInsertFlags { QStringLiteral("BON_APPR_YN"), QStringLiteral("FINA_APPR_YN") };

// The applied overtime of a shift's fixed hours: one row of an employee and day with open
// approvals, SECT, AFF, PART and `insertFlags` 'N', into QB060MS or the table of `key` (whose day
// and employee are taken from the row); `saturday` (DAY_S_OT) only when given. Runs in the
// caller's transaction.
struct OtShiftRow
{
    QString day;
    QString empNo;
    QString start;
    QString end;
    QString extended;
    QString night;
    QString reason;
    QString saturday;
};
void insertShiftOvertime(const OtShiftRow &row, const OtRowKey &key = { QStringLiteral("QB060MS"), {}, {} },
    const QStringList &insertFlags = kOtUpperInsertFlags);

// B_WORK: shift end minus shift start as times of one day, in hours; 0 without both times.
Decimal shiftLength(const QString &start, const QString &end);

// A number text read as a decimal; empty or not a number reads as 0.
Decimal decimalOf(const QString &text);

// The SECT, AFF and PART approvals of a row without an overtime row: 'N' with "Ｘ".
void clearApprovals(data::DataSet &rows);

// The employee has a row of the day in the overtime table of the key.
bool dayHasRow(const OtRowKey &key);
bool dayHasRow(const QString &table, const QString &day, const QString &empNo);

// The planning week (QB023MS) of a day and all the extended hours the employee applied for in it
// (the applications of `tables`, the day itself included): what the night-shift generation holds
// to 12 hours. No week: empty dates and 0 hours.
OtWeek WeekAppliedHours(
    db::Connection &connection, const QString &empNo, const QString &day, const OtWeekTables &tables = staffOtTables());

// Some row of the overtime table `table` of the day carries the HR approval (every employee's).
bool dayApprovedByHr(const QString &table, const QString &day, const QString &dayColumn = QStringLiteral("WORK_DATE"));

// "[yyyy-mm] 인사부서 OT 결재가 완료되었으므로, <operation> 할수 없습니다.", the refusal of a change
// after the HR approval (month 'yyyymm').
QString hrApprovedRefusal(const QString &month, const QString &operation);

// The pay period that limits the employee look-up of the search panel: from the month edit's
// 'yyyymm' with the pay day, or the current month when that is no date; start one month earlier,
// end one day earlier than that date.
struct OtLookupPeriod
{
    QString from;
    QString to;
};
OtLookupPeriod lookupPeriod(const QString &monthText, const TQWorkVar &var);

// "근태일자 : <day>\r사원번호 : [<empNo>] <name>\r\r같은 자료가 이미 존재합니다.\r(...)" with caption
// "중복", the refusal of a second row of an employee and day.
void showDuplicateRow(const QString &day, const QString &empNo, const QString &name);

// The first failing field check of an overtime row before it is written, with the field that
// failed; an empty text when the row passes.
struct OtFieldRefusal
{
    enum Field { None, Start, End, Extended, Night, Reason, Place };
    Field field = None;
    QString text;
};

// The row's values as typed; the hours in their shortest decimal form when they are numbers.
struct OtRowValues
{
    QString start;
    QString end;
    QString extended;
    QString night;
    QString reason;
    QString place;
};

// Times valid or empty, the hours numbers (signed as `signs` allows), the night hours whole or
// half, a reason, and (when `placeRequired`) a work place.
OtFieldRefusal checkOtFields(const OtRowValues &row, bool placeRequired, OtSigns signs);

// The number in its shortest decimal text ("2.50" gives "2.5"); other text unchanged.
QString normalHours(const QString &text);

// The grid colours of the overtime screens: Saturday blue and Sunday red in the weekday column,
// an open approval mark "Ｘ" on light blue in the mark columns (names ending in "_OX").
void paintOtCell(QObject *grid, int row, int column, widgets::CellStyle &style);

// The searched month "YYYYMM" of the month edit in `month`; a month that is not a date is refused
// with "작업년월을 제대로 입력하세요." ("조건오류"), the focus on the edit and the form back to idle.
bool acceptSearchMonth(TfrmZQI020 &form, widgets::MaskEdit *edit, QString &month);

// The head of an overtime input panel, shown only: the day and its weekday (fields of `days`) on
// one line, the planned kind and shift (fields of `rows`) on the next.
struct OtDayHeader
{
    widgets::DBEdit *date = nullptr; // dedFDATE
    widgets::DBEdit *weekday = nullptr; // dedDAY_OF_WEEK
    widgets::DBEdit *kind = nullptr; // dedWORK_KIND_NAME
    widgets::DBEdit *part = nullptr; // dedWORK_PART_NAME
};
OtDayHeader addOtDayHeader(forms::Builder &input, data::DataSet *days, data::DataSet *rows);

// The row's start and end times and its extended and night hours, one per line.
struct OtTimes
{
    widgets::DBEdit *begin = nullptr; // dedBGN_TIME
    widgets::DBEdit *end = nullptr; // dedEND_TIME
    widgets::DBEdit *extended = nullptr; // dedDAY_E_OT
    widgets::DBEdit *night = nullptr; // dedDAY_N_OT
};
OtTimes addOtTimes(forms::Builder &input, data::DataSet *rows);

} // namespace insa::overtime
