#pragma once

#include "database/procs/payroll/ReportStatement.h"
#include "platform/report/BuiltInReport.h"
#include "platform/report/TableReport.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

namespace insa::data {
class DataSet;
}

namespace insa::db {
class Connection;
}

// What the built-in payroll reports share: a statement with bound values read into a list, the
// subtotal rows of its groups and the total row (the query lists' total-row code), and the pages
// of the shared tabular layout over them.
namespace insa::payroll::reports {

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
};

// Reads the statement into a list.
std::unique_ptr<data::DataSet> readRows(db::Connection &connection, const ReportStatement &statement);

// The list's rows with the kind field (kRowKindField): the listed rows, a subtotal after each
// group and the total row (none for an empty list); every value as the report prints it.
std::unique_ptr<print::TableSource> tableRows(data::DataSet &list, const ReportRowsSpec &spec);

// The result of a report: the pages of the layout over the rows.
report::BuiltInResult tableResult(report::TableLayout layout, std::unique_ptr<print::TableSource> rows);

// The right checks of the calling screens, asked before anything is read: the HR department
// (the bank list and the report screens), and the employee's own pay or a user who sees
// everyone's pay (statements, dorm bill).
QString hrOnlyRefusal();
QString ownPayRefusal(const QStringList &empNos);

inline const QString kHrOnlyMessage = QStringLiteral("인사부서에서만 볼 수 있는 보고서입니다.");
inline const QString kOwnPayMessage = QStringLiteral("본인의 급여만 볼 수 있습니다.");

// An amount as the reports print it, "#,##0".
QString amountText(qint64 won);

} // namespace insa::payroll::reports
