#pragma once

#include "database/procs/labour/pay/LabourMonth.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace insa::db {
class Query;
}

// The bound statements of the labour-cost reports over the monthly pay results (QG120MS): the pay
// ledger, the statements, the bank-transfer ledger, the costs by department and by month, the
// headcount by department, a labourer's pay history and the department cost table (QG130MS)
// (docs/labour-pay.md, "Labour-cost reports"). Every value is a parameter; the builders take
// months and dates already checked.
namespace insa::labour::pay {

struct LabCostStatement
{
    QString sql;
    QList<QPair<QString, QVariant>> params;

    // Prepares the query on the statement and binds its parameters.
    void prepare(db::Query &query) const;
};

// "정렬순서": the department's tree order then the number, the number, the name.
enum class LabCostSort { DeptAndNo, No, Name };

// The month's result rows with the labourer's data, his wage row of the 15th (outer join) and his
// affiliated department; the name filter matches the number or the name anywhere (blank: all).
// The ledger reads the tree of the 25th with the accounting department's name (ACC_NAME), the
// readable resident number and the derived columns WORK_AMOU, HOLI_AMOU, DEDU_PAYM and DEDU_TOT,
// the stored deduction as DEDU_AMOU; the statements read the tree of the 15th, the masked
// resident number, TOT_DAY, the gross less the net as DEDU_AMOU and the stored deduction as D_AMOU.
enum class LabCostRows { Ledger, Statements };
LabCostStatement labCostRowsSql(LabCostRows rows, const LabourMonth &month, const QString &name, LabCostSort sort);

// Per HR department of the wage rows of the 15th (labourers without one left out) and accounting
// department: the head count, the sums and the counts of labourers with an item.
LabCostStatement labCostByDeptSql(const LabourMonth &month);
// The same sums per month from `from` through `to`.
LabCostStatement labCostByMonthSql(const LabourMonth &from, const LabourMonth &to);
// The summed and counted columns of those two lists, for their total rows.
QStringList labCostSummedFields(bool byDept);

// The labourers under contract on `date` ('YYYY-MM-DD') and 365 days before, per HR and
// accounting department of their wage rows of those days: PRE_CNT, LAST_CNT and CNT_CHA.
LabCostStatement labHeadcountSql(const QString &date);

// The bank-transfer ledger of a month 'YYYYMM' (empty: no rows), ordered by bank, department and
// name; a labourer whose department has no master row is listed without its name.
LabCostStatement labBankLedgerSql(const QString &month);

// The department cost rows of the month over the tree of the 15th: every department, or only
// those with a row.
LabCostStatement labDeptCostSql(const LabourMonth &month, bool allDepartments);

// The pay history list: the labourer selection of the window.
struct LabHistorySelection
{
    QString bgnDate, endDate; // 'YYYY-MM-DD'
    bool stan = false; // "기준일자"
    int basis = 0; // 0 "접수일자기준", 1 "계약일자기준"
    int contract = 0; // 0 "모든노무자", 1 "계약중", 2 "계약전"
    QString name; // trimmed; contained in the name
};
LabCostStatement labHistoryLabourersSql(const LabHistorySelection &selection);
// One labourer's months, newest first, each with the day wage of its wage row of the 15th.
LabCostStatement labPayHistorySql(const QString &labNo);
// The summed columns of the history (its total row).
QStringList labPayHistorySummedFields();

// The text columns of these statements; every other column they read is a number (a list reads
// an expression column whose first value is NULL as a number by this).
bool labCostIsTextField(const QString &field);

} // namespace insa::labour::pay
