#pragma once

#include "workforce/WorksheetImport.h"

namespace insa::db {
class Connection;
}

// The worksheet imports of the labourers' insurance back pay (QG120DT), each row checked before
// it is written: the month 'YYYYMM' (column A) of an open labour-pay month, a labourer number of
// the labourer master (column B), amounts that are whole numbers or empty.
namespace insa::labour::pay {

// "Excel Import": month, labourer, pension, health and employment insurance; each row inserts one
// row (a second row of one labourer and month is the key's refusal).
payroll::WorksheetImport backPayImport(db::Connection &db);

// "Import(고용보험조정)": month, labourer, employment and health insurance corrections added to the
// labourer's row of that month (an empty stored amount counts as 0, an empty correction changes
// nothing); a row without a stored row changes nothing.
payroll::WorksheetImport backPayCorrectionImport(db::Connection &db);

} // namespace insa::labour::pay
