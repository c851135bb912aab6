#pragma once

#include "database/procs/labour/records/LabourerSideRows.h"

#include <QByteArray>
#include <QHash>
#include <QString>

namespace insa::db {
class Connection;
}

// Confirmation of a screened web application into a labourer record ("확정"), without widgets.
namespace insa::labour {

// One row of the screening list as the screen holds it: the columns of ApplicationSelectSql by
// name, with the values the user changed on the screen, saved or not.
using ApplicantValues = QHash<QString, QString>;

enum class ImportResult {
    Confirmed, // the labourer and his rows are written, the application flagged 'A'
    AlreadyConfirmed, // refused: the application is flagged 'A' (caption "중복")
    Caddie, // refused: a form of employment beginning "경기" (caption "경기도우미")
    NumberFailed, // PR_GETADMINNO gave a text beginning "ERR" (caption "관리번호")
};

struct ImportOutcome
{
    ImportResult result = ImportResult::Confirmed;
    QString labNo; // the new labourer number when confirmed
    QString message; // the refusal's or the failure's text
    QString caption;
};

// Confirms one application inside the caller's transaction: claims the application's flag 'A'
// by a conditional update (so that two workstations make one labourer), draws the number with
// PR_GETADMINNO (the two-digit year of the server's date), then writes the master row, schooling,
// family, career, licences, languages, the equipment rows '21' and '01', the login and, when
// `photo` holds the application's JPEG, the labourer and member photos. A refusal or a failed
// number writes nothing; the caller rolls back whenever the result is not Confirmed. Database
// errors are thrown.
// The stored photograph of an application (QG911DT) when it is a JPEG; empty otherwise, and for a
// number of other than 8 characters.
QByteArray ApplicationPhoto(db::Connection &db, const QString &applicationNo);

// `loginHashes` holds hashes of initial passwords made ahead, by labourer number (see
// LoginHashesAhead); a number without one is hashed here.
ImportOutcome ImportApplicants(db::Connection &db, const ApplicantValues &row, const QByteArray &photo,
    const Writer &writer, const QHash<QString, QString> &loginHashes = {});

// The login hashes of the next `count` labourer numbers, made on every processor core before a
// run of confirmations (a hash of the standard strength takes a noticeable fraction of a second,
// which a run of hundreds would otherwise spend one after the other). The next number is learnt by
// drawing it in a transaction that is rolled back; nothing is made while a transaction is open,
// when no number can be drawn or where logins take no hash (LoginTakesHash). A number that another workstation takes
// meanwhile is simply hashed at its confirmation.
QHash<QString, QString> LoginHashesAhead(db::Connection &db, int count);

} // namespace insa::labour
