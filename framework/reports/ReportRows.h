#pragma once

#include "database/procs/common/ReportStatement.h"
#include "platform/report/BuiltInReport.h"
#include "platform/report/TableReport.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

#include "framework/lib/EmpInfo.h"

namespace insa::data {
class DataSet;
}

namespace insa::db {
class Connection;
}

// What the built-in reports of every subsystem share: a statement with bound values read into a
// list, the subtotal rows of its groups and the total row (the query lists' total-row code), the
// pages of the shared tabular layout over them, and the right checks asked before anything is read.
namespace insa::reports {

using procs::ReportStatement;

// The subtotal of each run of rows with the same `field`: `labelField` shows `label` ("은행계"),
// `countField` the number of rows "N명"; the summed fields their sums.
struct ReportGroup
{
    QString field;
    QString labelField;
    QString label = QStringLiteral("소계");
    QString countField;
    // A field whose text the subtotal row repeats (the group's name).
    QString nameField;
};

struct ReportRowsSpec
{
    QStringList summed;
    // The total row (the list's total-row code): its label's field and the field of its count.
    bool total = true;
    QString totalLabelField;
    QString totalCountField;
    QList<ReportGroup> groups; // at most one is used: the first
    // What the counts of the subtotal and total rows count: "N명", or "N일" for a list of days.
    QString countUnit = QStringLiteral("명");
};

// A list of its own for a report that counts in the program: text fields, then whole-number fields.
std::unique_ptr<data::DataSet> newList(const QStringList &texts, const QStringList &numbers);

// A result that is no report: `message` instead (nothing found, a cancelled coupon).
report::BuiltInResult refusedResult(const QString &message);

// Reads the statement into a list.
std::unique_ptr<data::DataSet> readRows(db::Connection &connection, const ReportStatement &statement);

// The list's rows with the kind field (kRowKindField): the listed rows, a subtotal after each
// group and the total row (none for an empty list); every value as the report prints it.
std::unique_ptr<print::TableSource> tableRows(data::DataSet &list, const ReportRowsSpec &spec);

// The result of a report: the pages of the layout over the rows. Without rows the pages say so
// (kNoRowsMessage) above the layout's footer lines.
report::BuiltInResult tableResult(report::TableLayout layout, std::unique_ptr<print::TableSource> rows);
inline const QString kNoRowsMessage = QStringLiteral("조회할 내용이 없습니다.");

// The issuer of a notice as the certificates print it: "(주) <company>   대표이사  <the
// representative's name, its characters apart>".
QString issuerLine();

// The result of a report that an object of its own lays out over its records (a print form, a
// ticket sheet), so that the object need not outlive it: the report moves to the result with the
// texts of every field its bands name, read once from each record.
report::BuiltInResult snapshotResult(print::Report &&report, print::RecordSource &records);

// The page header of a band report (a card, a form) in the shared layout's style: the company's
// name, the title, "page x / y" and the header lines across `width` mm.
print::ReportBand *addPageHeader(print::Report &report, const QString &title, const QStringList &lines, double width);

// The right checks of the calling screens, asked before anything is read. Whether the signed-in
// user's own post carries the right over every department (the HR department).
bool seesEveryone();
// The HR department only (screens reserved to it).
QString hrOnlyRefusal();
// The employees' own data, or a user who sees everyone's: `message` when an employee number
// other than the signed-in user's is asked for (empty numbers ask for nobody).
QString ownDataRefusal(const QStringList &empNos, const QString &message);

inline const QString kHrOnlyMessage = QStringLiteral("인사부서에서만 볼 수 있는 보고서입니다.");
// The rights of the team screens: a manager's subtrees, the section, the own post's subtree, the
// own rows.
inline constexpr int kDeptRights = RightAffiliation | RightManager | RightSection | RightOwnDept | RightSelf;
// A team screen's right over a department code or a path code: a user who sees everyone, or one
// of whose posts' subtrees holds it (`rights` of them); else kDeptMessage. An empty code asks for
// every department: only a user who sees everyone.
QString deptRefusal(const QString &code, int rights = kDeptRights);
inline const QString kDeptMessage = QStringLiteral("담당 부서의 자료만 볼 수 있습니다.");
// The same for a department code: its path in the tree valid on `day` (or in any version when none
// is valid then) decides, so that a manager sees the departments of his subtree.
QString deptCodeRefusal(
    db::Connection &connection, const QString &deptCode, const QString &day, int rights = kDeptRights);
// A department's path and name in the tree valid on `day` (or in its latest version when none is
// valid then); empty for an unknown code.
struct DeptOfDay
{
    QString path, name;
};
DeptOfDay deptOfDay(db::Connection &connection, const QString &deptCode, const QString &day);
// The right over one employee's rows, for the reports that go by employee number: the user's own,
// a user who sees everyone, or one whose `rights` cover the department the employee belongs to on
// `day` (his latest confirmed order as of the day, its path in the tree of the day); else
// `message`. An employee without such an order (or unknown) is someone else's.
QString employeeRefusal(db::Connection &connection, const QString &empNo, const QString &day,
    const QString &message = kDeptMessage, int rights = kDeptRights);
// The same for a labourer's rows: a user who sees everyone, or one whose `rights` cover the
// department the labourer works in on `day` (his wage row's, else his HR department, as the
// labourers' attendance screens place him); else kDeptMessage. An unknown labourer is someone else's.
QString labourerRefusal(db::Connection &connection, const QString &labNo, const QString &day, int rights = kDeptRights);
// A report's build that first asks deptCodeRefusal of the department and day at those indexes of
// the values (the department's path is read from the tree, so the check runs with the build).
using ReportBuild = std::function<report::BuiltInResult(db::Connection &, const QStringList &)>;
ReportBuild deptChecked(int deptIndex, int dayIndex, ReportBuild build);
// The same with employeeRefusal of the employee and day at those indexes.
ReportBuild employeeChecked(int empIndex, int dayIndex, ReportBuild build);
// The day index of a check that asks for today, whatever the values' days.
inline constexpr int kToday = -1;
// The same with labourerRefusal of the labourer and day at those indexes.
ReportBuild labourerChecked(int labIndex, int dayIndex, ReportBuild build);

// The value at `index` of a parameter string's values, without surrounding blanks ("" past the end).
QString parameter(const QStringList &values, int index);

// Columns of the tabular layout: text and amounts ("#,##0", right-aligned).
report::TableColumn textColumn(const char *field, const char *title, double width);
report::TableColumn amountColumn(const char *field, const char *title, double width);
// A figure as its text stands ("12.5"), right-aligned.
report::TableColumn figureColumn(const char *field, const char *title, double width);

// Times of a list as the reports print them: "HHMM" becomes "HH:MM" in each of the fields.
void showTimes(data::DataSet &list, const QStringList &fields);
// Hours of a list as the reports print them: without trailing zeros ("1.5", "2"), none for 0.
void showHours(data::DataSet &list, const QStringList &fields);
// The days from..to ('YYYY-MM-DD'), at most `most` of them; none for a date that is none.
QList<QDate> periodDays(const QString &from, const QString &to, int most = 31);
// The day of the week of a date as the reports head a day's column ("월" ... "일").
QString weekDayName(const QDate &date);

// An amount as the reports print it, "#,##0".
QString amountText(qint64 won);

} // namespace insa::reports
