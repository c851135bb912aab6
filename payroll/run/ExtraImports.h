#pragma once

#include <QString>

class QWidget;
namespace insa::data {
class DataSet;
}

// The worksheet imports of the extra-income and extra-suspension-days screens, and what their
// saves share. Row 1 of a sheet is its heading; a row whose first cell is empty is skipped; the
// whole file goes in one transaction, and a failing row names its second cell in the message.
namespace insa::payroll {

// Extra allowances into QD041DT: employee, pay code, allowance item, start date, end date,
// amount, remark.
void importExtraAllowances(QWidget *owner);
// Fixed deductions into QD042DT: employee, pay code, deduction item, start month, end month,
// amount, remark.
void importExtraDeductions(QWidget *owner);
// Extra suspension days into QB110MS: employee, pay month 'YYYYMM', days.
void importSuspensionDays(QWidget *owner);

// The pay month of QB110MS: 'YYYYMM' with a real month.
bool validWorkMonth(const QString &month);
inline const QString kWorkMonthFault = QStringLiteral("급여적용월을 제대로 입력하세요.");
// The added suspension days of QB110MS: a whole number given, none below zero (fewer paid days
// than the period's would pay the fixed allowances beyond their whole).
bool validSuspensionDays(const QString &days);
inline const QString kSuspensionDaysFault = QStringLiteral("추가휴업일을 제대로 입력하세요.");

// After a save: the row's department and position names as of the server's today.
void refillEmployeeNames(data::DataSet *dataSet, const QString &empNo);

} // namespace insa::payroll
