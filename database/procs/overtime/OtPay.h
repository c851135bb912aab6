#pragma once

#include "database/procs/payroll/PayCalc.h"
#include "platform/db/Decimal.h"
#include "platform/db/Engine.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>

// The expected overtime pay shown beside the approvals, in whole won, without widgets.
namespace insa::overtime {

// The code of the information value (QJ050MS) that holds the monthly hours the wage base is
// divided by, and that divisor from its text: 209 when it is empty or not a positive whole number.
// The pay run computes with the same divisor and the same formulas.
inline const QString kOtPayDivisorCode = procs::payroll::kPayDivisorCode;
inline const QString kOtPayDefaultDivisor = procs::payroll::kDefaultPayDivisor;
inline qint64 OtPayDivisor(const QString &infoValue)
{
    return procs::payroll::payDivisor(infoValue);
}

// A row source (to be given an alias) with one row per employee who has a fixed allowance (QD041DT,
// pay code '01') in force on :pEND_DATE among A001, B001, B002 and B003: EMP_NO and BASE_AMT =
// A001 + B001 + B002 + B003, each code at its largest amount in force and a missing code as 0. An A001
// of exactly 0 is replaced by the employee's basic pay at :pEND_DATE (the salary table's amount
// for his class and step, procs::payroll::basicPaySql: on PostgreSQL NULL, so 0, for an employee
// the user's role may not learn it of); a missing A001 stays missing. On PostgreSQL the allowances
// come through insa_fixed_allowances, so a user's role sums those of the employees whose pay
// figures it learns (himself, an approver's people; the pay group everyone's). Sums of whole won,
// exact on every engine.
QString OtPayBaseSQL(db::Engine engine);

// The allowance codes the two wage bases sum (OtPayBaseSQL, OtNormWageSQL). On PostgreSQL a user
// outside HR is answered only these (insa_overtime_allowance_codes holds them together).
QStringList OtPayBaseCodes();
QStringList OtNormWageCodes();

// The basic wage of the monthly totals, a row source (to be given an alias) with one row per
// employee who has a fixed allowance (QD041DT, pay code '01') valid over the whole period
// (:pBGN_DATE to :pEND_DATE) among A001 and the twelve allowances B001, B002, B004, B005, B006,
// B008, B010, B013, B016, B017, B018 and B019: EMP_NO and NORM_AMT, the sum of each code's largest
// amount. An A001 of exactly 0 is replaced by the basic pay as for OtPayBaseSQL, except for
// employees whose stay code is '02'.
QString OtNormWageSQL(db::Engine engine);

// TRUNC(base / divisor × hours × 1.5) and TRUNC(base / divisor × hours × 0.5), computed exactly
// and cut toward zero to whole won: the pay run's B033 and B022.
using procs::payroll::ExtendedOtPay;
using procs::payroll::NightOtPay;

} // namespace insa::overtime
