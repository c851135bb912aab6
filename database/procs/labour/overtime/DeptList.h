#pragma once

#include <QString>

struct DeptRightsContext;

// The department list of the labourers' overtime entry, which the holiday exclusion screen shows
// too: the affiliated departments valid at :pTO, types '0' and '1' left out, limited to the
// departments the user of `rights` may see for the period :pFROM .. :pTO, each with LAB_CNT, the
// labourers counted for the period under their department at :pTO (0 when none). Columns
// SORT_ORD, DEPT_CODE, DEPT_NAME, R_SECT_CODE, R_NAME, LAB_CNT; by SORT_ORD, DEPT_CODE.
namespace insa::procs::labour {

QString OtDeptListSql(const DeptRightsContext &rights, const QString &fromDate, const QString &toDate);

} // namespace insa::procs::labour
