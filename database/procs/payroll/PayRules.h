#pragma once

#include "database/procs/common/PaySql.h"

#include <QString>
#include <QtGlobal>

namespace insa::db {
class Connection;
}

// The pay rules that every payroll screen, ledger and the settlement share (no widgets).
namespace insa::procs::payroll {

// Leave-line rules of a pay result row (QD110MS). An empty PAY_YEAR_YN or PAY_C003_YN counts
// as 'N'.
// The annual-leave rule: the row's "C002" lines count when (PAY_RCAL_YN, PAY_YEAR_YN) is
// ('N', 'N') or ('Y', 'Y').
bool annualLeaveCounts(const QString &rcalYN, const QString &yearYN);
// The accumulated-leave rule (the days-off rule of the pay totals): the row's "C003" lines count
// under the annual-leave rule or when (PAY_RCAL_YN, PAY_YEAR_YN, PAY_C003_YN) is ('Y', 'N', 'Y').
bool accumulatedLeaveCounts(const QString &rcalYN, const QString &yearYN, const QString &c003YN);
// The same rules as conditions on the result row under `alias`.
QString annualLeaveRuleSql(const QString &alias);
QString accumulatedLeaveRuleSql(const QString &alias);

// The monthly hours the wage base is divided by as the company keeps them: information value 50
// read through payDivisor (PayCalc.h), 209 when it is missing or not a positive whole number.
qint64 storedPayDivisor(db::Connection &connection);

// The step table in force at a day: the greatest SCLS_BGN_DATE of QD010MS not after the day
// ('YYYY-MM-DD'); empty when the table has no version that early.
QString stepTableDate(db::Connection &connection, const QString &day);
// The same as a scalar sub-select; `day` is an SQL expression (a column or a parameter).
QString stepTableDateSql(const QString &day);
// The salary step (Q007) of the employee at a day: the step of his QD050MS row with the latest
// PSCL_BGN_DATE on or before the day; empty without one.
QString salaryStepAt(db::Connection &connection, const QString &empNo, const QString &day);
// The same as a scalar sub-select: salaryStepSql (database/procs/common/PaySql.h).

// Pay codes (Q047, two characters). Codes below "70" are the runs opened on the pay run screen;
// "71" and above are retroactive runs made by a "03" run: the first digit is the stage (7 as
// first paid, 8 recomputed, 9 the difference), the second the retroactive type.
inline const QString kRegularPay = QStringLiteral("01");
inline const QString kRetroPay = QStringLiteral("03");
bool isRunPayCode(const QString &payCode);
bool isRetroPayCode(const QString &payCode);
// The stage digit ('7', '8', '9') and the type digit of a retroactive code; '\0' otherwise.
QChar retroStage(const QString &payCode);
QChar retroType(const QString &payCode);
// The retroactive code of a stage and type ("7" + "1" = "71").
QString retroPayCode(QChar stage, QChar type);

} // namespace insa::procs::payroll
