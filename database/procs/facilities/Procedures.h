#pragma once

#include "platform/db/StoredProc.h"

namespace insa::facilities {

// The stored procedures of the staff facilities: name, declared parameters and body of each.
db::ProcDef PR_QII080_01(); // family passes paid with rest days
db::ProcDef PR_QII130_01(); // the meal tickets of a request
db::ProcDef PR_QII150MS_01(); // holiday points: conversion, return, manual issue, cancellation
db::ProcDef PR_QII151MS_01(); // the coupon base
db::ProcDef PR_QII152MS_01(); // a line of a point coupon's use
db::ProcDef PR_QII152MS_03(); // the staged nights of a stay
db::ProcDef PR_QII160MS_01(); // a row of the birthday coupons
db::ProcDef PR_QII320MS_01(); // a facility ticket application
db::ProcDef PR_QII330MS_01(); // gondola tickets

} // namespace insa::facilities

// Registers the stored procedures of the staff facilities with the procedure registry. Called
// through registerProgramProcedures() (database/procs/Procedures.h); calling it again changes
// nothing.
void registerFacilitiesProcedures();
