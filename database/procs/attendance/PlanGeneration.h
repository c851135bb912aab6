#pragma once

#include "database/procs/attendance/PlanRules.h"
#include "database/procs/common/Calendar.h"

#include <QString>

namespace insa::db {
class Connection;
}

// The generation of an employee's missing plan days: every day of the period without a stored row
// of the plan month gets one, with '21' on Saturdays and Sundays and '01' on the other days (every
// day '01' when the month already holds a '91' or '92' day), the shifts the request names
// ('F10' unless it says otherwise) and no approval. Stored
// days are never changed. The period is the plan month's pay period, or a typed part of it.
namespace insa::attendance::plan {

struct GenerationRequest
{
    PlanTable table = PlanTable::Monthly;
    QString planMonth; // 'YYYYMM'
    QString empNo;
    QString fromDate; // 'YYYY-MM-DD'
    QString toDate;
    QString userEmpNo; // audit columns
    QString userIp;
    // The shifts of generated work and rest days; a month with a '91' or '92' day gets `workPart`
    // on every day.
    QString workPart = QStringLiteral("F10");
    QString restPart = QStringLiteral("F10");
};

// The typed period cut to the plan month's period; an end before the start stays so (nothing is
// generated).
procs::Period clampedPeriod(
    const QString &fromDate, const QString &toDate, const QString &monthFrom, const QString &monthTo);

// Inserts the missing days in one transaction (a savepoint inside the caller's) with bound values;
// returns the number of days inserted.
int generatePlan(db::Connection &db, const GenerationRequest &request);

} // namespace insa::attendance::plan
