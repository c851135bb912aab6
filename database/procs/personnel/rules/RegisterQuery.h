#pragma once

#include "platform/db/Engine.h"

#include <QString>

// The joiners' and leavers' registers of QAS190 without their widgets: the employees with a
// personnel order of the kind dated within :pSTART_DATE .. :pEND_DATE, with their department,
// personal data, the pay at hire or at leaving, the last school and the order's reason.
namespace insa::registers {

enum class Kind { Joiners, Leavers };

// Joiners: orders 01, 22, 26, 28 with both departments of the order, by entry date; the pay is
// the fixed allowances that begin on the entry date. Leavers: orders 10, 27, 29, 30, by
// retirement date; the pay is the pay run of the month of leaving (the retirement date's month
// from the 16th on, the month before up to the 15th), with the retirement settlement. A joiner's
// A001 of 0 is valued at his basic pay at hire (procs::payroll::basicPaySql on `engine`).
QString RegisterSQL(Kind kind, db::Engine engine);

} // namespace insa::registers
