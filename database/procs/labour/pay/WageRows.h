#pragma once

#include "database/procs/labour/records/LabourerSideRows.h"

#include <QString>
#include <optional>

namespace insa::db {
class Connection;
}

// The writes of a labourer's dated wage rows (QG060MS), inside the caller's transaction.
namespace insa::labour::pay {

struct WageRow
{
    QString labNo;
    QString stanDate; // 'YYYY-MM-DD'
    std::optional<qint64> dayCost, timeCost;
    QString mediTayn; // '0' subject, '1' not
    QString annuGrad, mediGrad;
    QString bankCode;
    QString bankAcctNo; // readable; stored protected (a blank when empty)
    QString acctDept, affDept;
    QString addAmouYn, accuHoliYn, yearHoliYn; // 'Y' / 'N'
};

// Inserts the row (`oldStanDate` empty) or updates the row of the labourer found by
// `oldStanDate`, its start date included; then the master follows the latest row
// (syncLabourerDepartments). A second row of the same start date is the key's refusal.
void saveWageRow(db::Connection &db, const WageRow &row, const QString &oldStanDate, const Writer &writer);
// Deletes the row of that start date; then the master follows the latest row left.
void deleteWageRow(db::Connection &db, const QString &labNo, const QString &stanDate, const Writer &writer);
// The labourer's WORK_AREA and DEPT_CODE take AFF_DEPT and ACCT_DEPT of his wage row with the
// greatest STAN_DATE, with the audit columns; without any wage row they stay.
void syncLabourerDepartments(db::Connection &db, const QString &labNo, const Writer &writer);

} // namespace insa::labour::pay
