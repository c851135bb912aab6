#pragma once

#include "database/Counter.h"
#include "database/MemberRow.h"

#include <QString>
#include <optional>

namespace insa::db {
class Connection;
}

// The numbers and the resort-member row of contractor staff (QI120MS): the parts of the register's
// save that other code must get exactly right, kept apart from the screen.
namespace insa::facilities {

// Contractor staff numbers: "17" (or "13" for gondola-card holders) + the two-digit year +
// a serial 0001..6999; numbers from 7000 upward are outside the count.
inline constexpr qint64 kLastStaffSerial = 6999;

// "13"/"17" followed by the two-digit year of `date` ('YYYY-MM-DD').
QString contractorStaffPrefix(bool gondolaCard, const QString &date);

// Draws the next number of the prefix from the counter (kind 'QI120') inside the caller's
// transaction: two workstations never share one and a rollback gives it back. The counter starts
// after the greatest serial below 7000 already in QI120MS. Nothing when 6999 is used.
std::optional<QString> nextContractorStaffNo(
    db::Connection &connection, const QString &prefix, const database::CounterUser &user);

// The refusal when a prefix has used every serial.
QString staffNumbersUsedUpText(const QString &prefix);

struct MemberDefaults
{
    QString pin; // the member PIN of a new row
    QString companyName; // COMPANY_NAME
};

// Writes the member row (BA040MS) of a contractor staff member (member number MPCM_NO + "00",
// POST_NAME his accounting department) with the contractor codes: group '17', guest type '107'
// (written again on update), golf code '99', OFFICE_POSITION '용역'. See database::writeMemberRow.
void writeContractorMember(db::Connection &connection, database::MemberPerson member, const MemberDefaults &defaults,
    const database::CounterUser &user);

} // namespace insa::facilities
