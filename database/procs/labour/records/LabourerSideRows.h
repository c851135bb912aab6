#pragma once

#include "database/MemberRow.h"

#include <QString>

namespace insa::db {
class Connection;
}

// A labourer's rows in the surrounding systems, kept in step with his master row by every screen
// that writes labourers (the record screen, the confirmation of applications, the bulk edit):
// the login row (ZA010MS), the resort-member row (BA040MS), the default equipment row (QG014DT)
// and his cards (QG310MS). Every function writes inside the caller's transaction.
namespace insa::labour {

// Who writes, for the audit columns.
struct Writer
{
    QString empNo;
    QString ip;
};

// The member number of a labourer: the labourer number followed by "00".
QString MemberNoOf(const QString &labNo);

// Whether a new labourer's login holds the launcher's hash of his first password: not where the
// user is signed in as his own database role (PostgreSQL), where the labourer signs in as his own
// role too, with the first password the administration gives it, and the server takes no
// password from the screens.
bool LoginTakesHash(db::Connection &db);
// A new labourer's login: EMP_NO the labourer number, his name, in use unless the contract end of his
// labourer row (written before) is the server's date or earlier, no administrator. Where the login
// takes a hash (LoginTakesHash) the initial password (the labourer number) is stored only as the
// launcher's salted hash, `passwordHash` when it was made beforehand (empty: it is made here);
// elsewhere no password is stored.
void InsertLabLogin(db::Connection &db, const QString &labNo, const QString &name, const Writer &writer,
    const QString &passwordHash = {});
// An existing labourer's login: his name, in use while he has no end date or one after the
// server's date, else 'N'.
void UpdateLabLogin(
    db::Connection &db, const QString &labNo, const QString &name, const QString &endDate, const Writer &writer);

// Writes the member row of a labourer that has a contract start (nothing without one): member
// number MemberNoOf(LAB_NO), POST_NAME the name of his HR department, OFFICE_POSITION the
// contract type's list text; group '16', guest type '106' (on insert only), golf code '00' and
// the member PIN (information value 91) of a new row. See database::writeMemberRow. Returns
// whether a row was written.
bool UpsertLabMember(db::Connection &db, const database::MemberPerson &member, const Writer &writer);

// The contract type's text in the record screen's list ("A/B", "계절A/B", "일용직", "실습생",
// "연수생"): the member row's OFFICE_POSITION, whichever screen writes it; empty for another code.
QString ContractListText(const QString &contType);

// The name of a labourer's HR department (WORK_AREA in QA160MS): the member row's POST_NAME.
QString HrDeptName(db::Connection &db, const QString &workArea);

// The equipment row a new labourer gets: '01' for a daily labourer (contract type '2'), else '21';
// price 5000, one piece, issued on the server's date.
QString DefaultEquipmentCode(const QString &contType);
void InsertDefaultEquipment(db::Connection &db, const QString &labNo, const QString &contType, const Writer &writer);
// One equipment row of that kind (price 5000, one piece, the server's date).
void InsertEquipment(db::Connection &db, const QString &labNo, const QString &provCode, const Writer &writer);

// Switches off every card of the labourer (USE_YN 'N' on the QG310MS rows of his member number).
void SwitchLabCardsOff(db::Connection &db, const QString &labNo, const Writer &writer);

// Whether attendance, plan, overtime, certificate, card or pay rows name the labourer.
bool LabourerInUse(db::Connection &db, const QString &labNo);
// Deletes a labourer: his login, photo, the seven detail tables and the master row. The member
// row and the member photo stay.
void DeleteLabourer(db::Connection &db, const QString &labNo);

} // namespace insa::labour
