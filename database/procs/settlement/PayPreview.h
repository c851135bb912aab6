#pragma once

#include "database/procs/settlement/RetirementCalc.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <utility>

namespace insa::db {
class Connection;
}

// Retirement pay previewed from payroll: the pay months of the last three months before the end
// date, the bonuses and leave allowances of the year, read set-based from the pay lines and
// computed per employee. The retirement preview (PR_QEI010_02 "3"), the expected retirement pay
// and the estimate of the whole staff (PR_QEI010_01) share it. docs/settlement.md gives the rules.
namespace insa::procs::settlement {

// The pay lines of one employee, month, pay run and kind of item, summed. The kinds: "A001" the
// basic pay, "OTH" the other regular items, "C002" annual leave, "C003" accumulated leave, "C004"
// bonuses; the items that are no pay of the months are left out when reading.
struct PayKindLine
{
    QString month;
    QString payCode;
    QString kind;
    bool settlementRun = false; // the leaver's settlement run (PAY_RCAL_YN 'Y')
    qint64 amount = 0;
};

// The pay months a preview to `endDate` reads: the twelve pay months up to the one of the end date
// and the one before them ('YYYYMM', both inclusive).
std::pair<QString, QString> previewPayMonths(const QString &endDate, int payDay);

// The pay lines of the months `from` .. `to` (inclusive) grouped by employee, month, pay code,
// settlement flag and kind; `empNo` empty reads every employee. The result is keyed by EMP_NO.
QHash<QString, QList<PayKindLine>> readPayKindLines(
    db::Connection &connection, const QString &fromMonth, const QString &toMonth, const QString &empNo = {});

// The ordinary monthly wages at `date`, by employee (every employee with fixed pay when `empNo`
// is empty): 'A001', 'B001' and 'B002' of the fixed pay '01' in force, a basic pay of 0 taking the
// employee's basic pay of the salary table (payroll::basicPaySql).
QHash<QString, qint64> ordinaryWages(db::Connection &connection, const QString &date, const QString &empNo = {});

struct PreviewMonth
{
    QString month;
    QString from, to;
    int days = 0;
    qint64 a001 = 0;
    qint64 other = 0;
    qint64 amount = 0;
};

struct PreviewBonus
{
    QString month;
    qint64 amount = 0;
    Decimal rate;
};

struct PayPreview
{
    QList<PreviewMonth> months; // at most four, the latest first
    QList<PreviewBonus> bonuses; // at most twelve, the latest first
    qint64 yvacAlow = 0;
    qint64 holiAlow = 0;
};

// The preview of one employee from B to E. With `project`, a pay month of the window without
// regular pay yet takes the latest paid month's regular pay as a whole month's, prorated by its
// days in the window over the days of its pay period.
PayPreview payPreview(
    const QList<PayKindLine> &lines, const QString &bgnDate, const QString &endDate, int payDay, bool project);

// The wage part of a preview: the service from B to E and the average wage over the preview's
// pay, floored by the ordinary wage.
RetirementWage previewWage(
    const PayPreview &preview, const QString &bgnDate, const QString &endDate, qint64 ordinaryWage);

// The QE010TM row of a preview: key, period, the months, bonuses, allowances and wage columns
// (without the audit columns).
QList<std::pair<QString, QVariant>> previewRowColumns(const QString &empNo, const QString &type, const QString &retDate,
    const QString &bgnDate, const QString &endDate, const PayPreview &preview, const RetirementWage &wage);

} // namespace insa::procs::settlement
