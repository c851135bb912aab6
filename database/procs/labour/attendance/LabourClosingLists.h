#pragma once

#include "database/procs/common/WorkMonth.h"

#include <QString>

namespace insa::db {
class Connection;
}
namespace insa::data {
class DataSet;
}

// The two overviews of the labourers' monthly closing, per department of the tree valid at the
// period's end (types other than '0', also without labourers). A labourer counts under the
// accounting department of his wage row in force at the period's end (else his DEPT_CODE); one
// without a wage row by then is not counted.
namespace insa::labour {

struct ClosingListOptions
{
    // CONT_TYPE of QG010MS, or empty for every contract type.
    QString contType;
    // Kinds '0' to lastKind are counted as KIND_0 ... KIND_<lastKind>.
    int lastKind = 8;
    // The name of the labourer count column.
    QString countField = QStringLiteral("EMP_CNT");
};

// SORT_ORD, DEPT_CODE, R_NAME, the count (labourers with a day row in the period), KIND_n (their
// rows of each kind), OT_TIME and NI_TIME (sums, empty as 0); departments without labourers show
// empty figures. A list with rows ends with "합계" (SORT_ORD 999, DEPT_CODE "ZZZZ"), the sums of
// every figure column, and stands on its first row.
void openLabourWorkList(
    db::Connection &db, const TQLabWorkVar &var, const ClosingListOptions &options, data::DataSet &list);
// The overtime overview: EMP_CNT (labourers with an overtime row in the period), DAY_E_OT_TOT and
// DAY_N_OT_TOT (sums of DAY_E_OT and DAY_N_OT), ending with "합계" as above.
void openLabourOvertimeList(
    db::Connection &db, const TQLabWorkVar &var, const ClosingListOptions &options, data::DataSet &list);

} // namespace insa::labour
