#pragma once

#include "framework/lib/SqlArg.h"

#include <QString>

class TPopupBtn;

// Configurations of the code look-up button: each fills the button's SQL, ColumnTitles and
// ColumnWidths and rebuilds its Params from the statement (one parameter per ":name", in order).
// The code comes second to last and its name last, so that the shared write-back of the forms
// takes them from there; the exceptions are the school and subject kinds (name first, code
// last), the zip kind (code in the fourth column, the address in the first three) and the pay-run
// kind (pay month and pay date last).
//
// Every statement ends with the lines " where 1 = 1" and "   and 1 = 1" (or an AND line of its
// own) ahead of its ORDER BY, where the look-up window's find condition lands. The typed code
// parameters match as prefixes; an empty one matches every row. Sort kinds 0, 1 and 2 choose the
// ordering; any other adds none. Extra conditions are SQL written by the program (SqlExpr), such
// as "and DETAIL < '70'", never a user's text.

// Employees: department, position, status, number, name (widths 15, 10, 6, 10, 12), limited by
// the signed-in user's rights (DeptRightsFilter with these flags, filter mode, duty codes,
// use-work-start flag, employee number and dates). With two valid dates the department, position
// and status names are those of the order valid at the to-date; otherwise the current ones.
// Parameters pEMP_NO and pEMP_K_NAME. Sort kinds: 0 number, 1 name, 2 status, name, number.
void SetEmpPopup(TPopupBtn *button, const SqlExpr &extra, int flags, int filterMode, const QString &dutyCodes,
    bool useWorkStart, const QString &empNo, const QString &fromDate, const QString &toDate, int sortKind);

// Code and reference look-ups by kind:
//   0 common codes of group `head` (ZX010MS)      1 zip codes (ZX030MS)
//   2 schools (QJ020MS)     3 major fields (QJ030MS)     4 major subjects (QJ030DT)
//   5 certificate fields (QJ040MS)     6 certificates (QJ040DT)     7 order numbers (QA140MS)
//   8 accounts (VA020MS)    9 allowances (QD020MS)       10 deductions (QD030MS)
//   11 pay runs (QD100MS)   12 interim retirement settlements (QE010MS)
//   13 fixtures (QI030MS)   14 clubs (QI110MS)   15 contractors (QI080MS)
//   16 health-check institutions (QA190MS)    17 banks (QE024DT)
//   18 work shifts (group Q043; head and extra condition ignored; no parameter)
// Another kind leaves the button's statement, titles and widths as they are.
void SetCodePopup(TPopupBtn *button, int kind, const QString &head, const SqlExpr &extra = {}, int sortKind = 0);

// Zip codes (kind 1 only, as SetCodePopup kind 1); `head` is not used. Another kind only rebuilds
// the parameters.
void SetZipPopup(TPopupBtn *button, int kind, const QString &head = {}, const SqlExpr &extra = {}, int sortKind = 0);
