#pragma once

#include "database/Counter.h"

#include <QString>

namespace insa::db {
class Connection;
}

// The resort-member row (BA040MS) of a person the staff systems keep (labourers, contractor
// staff): one writer so that every system fills the member row the same way.
namespace insa::database {

// The member's columns as the staff system holds them.
struct MemberPerson
{
    QString memberNo; // the person number followed by "00"
    QString name; // MEMBER_NAME
    QString engName; // MEMBER_NAME_ENG
    QString resiNo; // 13 digits or empty; stored encrypted in ID_NO
    QString sex; // 'M', 'F' or empty
    QString postName; // POST_NAME
    QString officePosition; // OFFICE_POSITION
    QString bgnDate; // 'YYYY-MM-DD', filled
    QString endDate; // 'YYYY-MM-DD' or empty (open: "99991231")
};

// What the member system sets for every member of one staff kind.
struct MemberKind
{
    QString companyName; // COMPANY_NAME
    QString groupCode; // MEMBER_GROUP_CODE
    QString guestType; // GUEST_TYPE
    QString golfCode; // GOLF_CODE
    bool guestTypeOnUpdate = true; // whether an update writes GUEST_TYPE again or leaves it
};

// Inserts the member row when no row has its member number, with `pin` as PASSWORD_NO,
// MAIN_MEMBER_NO and CAP_MEMBER_NO the member number itself and blank protected contacts; else
// updates the staff columns and leaves the PIN, the member's own contact columns, MAIN_MEMBER_NO
// and CAP_MEMBER_NO as the member system holds them. Writes inside the caller's transaction.
void writeMemberRow(db::Connection &connection, const MemberPerson &member, const MemberKind &kind, const QString &pin,
    const CounterUser &user);

} // namespace insa::database
