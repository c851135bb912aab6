#pragma once

#include "database/procs/labour/pay/LabourCost.h"
#include "database/procs/labour/pay/LabourMonth.h"

#include <QString>

// The statements of the labourers' insurance inquiries (docs/labour-pay.md): each one bound
// statement, the resident number and the texts always bound.
namespace insa::labour::pay {

// 보험대상자조회: the labourers of the labourer month (contract from the 16th of the month before to
// the 15th, department known) with their insurance eligibility, report dates, amounts, wage row
// of the 15th and readable contacts; `REPORT_KEY` '0' without an entry report, '1' a leaver
// without a loss report, '2' otherwise. `name` (trimmed, optional) is contained in the number or
// the name.
LabCostStatement insuranceSubjectsSql(const LabourMonth &month, const QString &name, LabCostSort sort);

// 4대보험 개인내역조회, the person: the record with the greatest LAB_NO among those of the resident
// number (13 digits), with the department, contract kind, readable resident number, zip code and
// address.
LabCostStatement insurancePersonSql(const QString &residentDigits);

// The twelve months "01" to "12" of year `year` and the year before for the resident number: the
// pay month, the pay, each insurance's back pay plus withheld amount over every record of the
// person, and the notified amounts (missing values 0); ordered by MON.
LabCostStatement insuranceMonthsSql(const QString &residentDigits, int year);

} // namespace insa::labour::pay
