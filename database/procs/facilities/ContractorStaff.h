#pragma once

#include "database/Counter.h"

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
std::optional<QString> nextContractorStaffNo(db::Connection &connection, const QString &prefix,
                                             const database::CounterUser &user);

// The refusal when a prefix has used every serial.
QString staffNumbersUsedUpText(const QString &prefix);

// What the member row of a contractor staff member is made of.
struct ContractorMember
{
    QString mpcmNo;      // member number = mpcmNo + "00"
    QString kName;
    QString eName;
    QString resiNo;      // 13 digits or empty
    QString sex;         // 'M', 'F' or empty
    QString accDeptName; // POST_NAME
    QString bgnDate;     // 'YYYY-MM-DD', filled
    QString endDate;     // 'YYYY-MM-DD' or empty (open)
};

struct MemberDefaults
{
    QString pin;         // the member PIN of a new row
    QString companyName; // COMPANY_NAME
};

// Inserts the member row (BA040MS) when it is missing, with the PIN and blank protected contacts,
// or updates the member's staff columns; an update leaves the PIN, the member's own contact
// columns, MAIN_MEMBER_NO and CAP_MEMBER_NO as the member system holds them.
void writeContractorMember(db::Connection &connection, const ContractorMember &member,
                           const MemberDefaults &defaults, const database::CounterUser &user);

} // namespace insa::facilities
