/*
 * Maintains the rows that accompany a labourer's master row: his login, his member entry, his
 * issued equipment and his cards, and answers whether he may be deleted. Most tables know him by
 * his labourer number, but the card table holds his member number, so statements on it convert
 * first. The functions run one or more statements each and open no transaction, so a caller that
 * combines them has to supply one. Audit times and today's date come from the database server.
 */
#include "database/procs/labour/records/LabourerSideRows.h"

#include "database/MemberRow.h"
#include "framework/lib/InfoValues.h"
#include "framework/lib/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Roles.h"

#include <QStringList>

namespace insa::labour {

namespace {

QString serverNow(db::Connection &db)
{
    return db.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// The server is asked for its time only when the statement has a place for it.
void bindWriter(db::Query &q, db::Connection &db, const Writer &writer)
{
    q.bind(QStringLiteral("pU_EMP_NO"), writer.empNo).bind(QStringLiteral("pU_IP"), writer.ip);
    if (q.hasParam(QStringLiteral("pU_DATE")))
        q.bind(QStringLiteral("pU_DATE"), serverNow(db));
}

// Whether a labourer's login is in use: while he has no contract end or one after the server's date.
QString loginUse(db::Connection &db, const QString &endDate)
{
    const QString today = db.serverNow().toString(QStringLiteral("yyyy-MM-dd"));
    // The end date itself no longer counts as in use: with today 2024-05-10, an end of 2024-05-10
    // gives 'N' and 2024-05-11 gives 'Y'. Both are 'YYYY-MM-DD', so text order is date order.
    return endDate.isEmpty() || endDate > today ? QStringLiteral("Y") : QStringLiteral("N");
}

} // namespace

// Labourer "24001" becomes member "2400100".
QString MemberNoOf(const QString &labNo)
{
    return labNo + QStringLiteral("00");
}

// True while the connection has no employee number of its own in its session; InsertLabLogin
// stores a hash only then.
bool LoginTakesHash(db::Connection &db)
{
    return db::roles::sessionEmpNo(db).isEmpty();
}

void InsertLabLogin(
    db::Connection &db, const QString &labNo, const QString &name, const Writer &writer, const QString &passwordHash)
{
    db::Query q(db,
        QStringLiteral("INSERT INTO ZA010MS (EMP_NO, EMP_NAME, PASSWORD_CODE, PASSWORD_HASH, USE_YN, ADMIN_YN, "
                       "U_EMP_NO, U_DATE, U_IP) VALUES (:pEMP_NO, :pEMP_NAME, NULL, :pHASH, :pUSE_YN, 'N', "
                       ":pU_EMP_NO, :pU_DATE, :pU_IP)"));
    // The contract end is read from the master, so that row must be written first; without it the
    // end reads as empty and the login is switched on.
    const QString end
        = db::Query::scalar(db, QStringLiteral("SELECT LAB_END_DATE FROM QG010MS WHERE LAB_NO = :pLAB_NO"),
            { { QStringLiteral("pLAB_NO"), labNo } });
    q.bind(QStringLiteral("pEMP_NO"), labNo)
        .bind(QStringLiteral("pEMP_NAME"), name)
        .bind(QStringLiteral("pUSE_YN"), loginUse(db, end))
        .bind(QStringLiteral("pHASH"),
            !LoginTakesHash(db)          ? QString()
                : passwordHash.isEmpty() ? security::hashPassword(labNo)
                                         : passwordHash);
    bindWriter(q, db, writer);
    q.exec();
}

// Here the caller supplies the contract end, so the master need not be saved yet. The password
// columns are left alone, and a labourer without a login row does not get one.
void UpdateLabLogin(
    db::Connection &db, const QString &labNo, const QString &name, const QString &endDate, const Writer &writer)
{
    db::Query q(db,
        QStringLiteral("UPDATE ZA010MS SET EMP_NAME = :pEMP_NAME, USE_YN = :pUSE_YN, U_EMP_NO = :pU_EMP_NO, "
                       "U_DATE = :pU_DATE, U_IP = :pU_IP WHERE EMP_NO = :pEMP_NO"));
    q.bind(QStringLiteral("pEMP_NAME"), name)
        .bind(QStringLiteral("pUSE_YN"), loginUse(db, endDate))
        .bind(QStringLiteral("pEMP_NO"), labNo);
    bindWriter(q, db, writer);
    q.exec();
}

bool UpsertLabMember(db::Connection &db, const database::MemberPerson &member, const Writer &writer)
{
    // Without a start date no member row is written; the false tells the caller so.
    if (member.bgnDate.isEmpty())
        return false;
    // The guest type is the member system's own once the row exists.
    const database::MemberKind kind { QStringLiteral("(주)하린리조트"), QStringLiteral("16"), QStringLiteral("106"),
        QStringLiteral("00"), false };
    database::writeMemberRow(db, member, kind, lib::memberPin(db), { writer.empNo, writer.ip });
    return true;
}

QString ContractListText(const QString &contType)
{
    static const QStringList texts { QStringLiteral("A/B"), QStringLiteral("계절A/B"), QStringLiteral("일용직"),
        QStringLiteral("실습생"), QStringLiteral("연수생") };
    bool ok = false;
    const int index = contType.toInt(&ok);
    // value() gives an empty text past the end of the list, so "7" is as harmless as a letter; the
    // length test refuses "02", which would parse as 2.
    return ok && contType.size() == 1 ? texts.value(index) : QString();
}

// Empty when the code has no row in QA160MS.
QString HrDeptName(db::Connection &db, const QString &workArea)
{
    return db::Query::scalar(db, QStringLiteral("SELECT AFF_DEPT_NAME FROM QA160MS WHERE AFF_DEPT_CODE = :pCODE"),
        { { QStringLiteral("pCODE"), workArea } });
}

QString DefaultEquipmentCode(const QString &contType)
{
    // Contract type '2' is the "일용직" of ContractListText; every other value, an empty one
    // included, gets "21".
    return contType == QLatin1String("2") ? QStringLiteral("01") : QStringLiteral("21");
}

void InsertDefaultEquipment(db::Connection &db, const QString &labNo, const QString &contType, const Writer &writer)
{
    InsertEquipment(db, labNo, DefaultEquipmentCode(contType), writer);
}

// Price and count are fixed in the statement, one piece at 5000, and the issue date is the
// server's today. Existing equipment is not looked up first.
void InsertEquipment(db::Connection &db, const QString &labNo, const QString &provCode, const Writer &writer)
{
    db::Query q(db,
        QStringLiteral("INSERT INTO QG014DT (LAB_NO, PROV_CODE, PROV_PRIC, PROV_DATE, PROV_CNT, U_EMP_NO, "
                       "U_DATE, U_IP) VALUES (:pLAB_NO, :pPROV_CODE, 5000, :pPROV_DATE, 1, :pU_EMP_NO, "
                       ":pU_DATE, :pU_IP)"));
    q.bind(QStringLiteral("pLAB_NO"), labNo)
        .bind(QStringLiteral("pPROV_CODE"), provCode)
        .bind(QStringLiteral("pPROV_DATE"), db.serverNow().toString(QStringLiteral("yyyy-MM-dd")));
    bindWriter(q, db, writer);
    q.exec();
}

void SwitchLabCardsOff(db::Connection &db, const QString &labNo, const Writer &writer)
{
    db::Query q(db,
        QStringLiteral("UPDATE QG310MS SET USE_YN = 'N', U_EMP_NO = :pU_EMP_NO, U_DATE = :pU_DATE, "
                       "U_IP = :pU_IP WHERE LAB_NO = :pMEMBER_NO"));
    // QG310MS keeps the member number in its LAB_NO column; the plain labourer number would match
    // no card. The cards stay as rows, merely out of use.
    q.bind(QStringLiteral("pMEMBER_NO"), MemberNoOf(labNo));
    bindWriter(q, db, writer);
    q.exec();
}

// One row from whichever table is enough, so UNION ALL spares the removal of duplicates and only
// the first row is fetched. Cards count even when switched off, and a single wage row already
// keeps the labourer.
bool LabourerInUse(db::Connection &db, const QString &labNo)
{
    const QString sql = QStringLiteral(
        "SELECT 1 FROM QG100MS WHERE LAB_NO = :pNO UNION ALL SELECT 1 FROM QG115MS WHERE LAB_NO = :pNO "
        "UNION ALL SELECT 1 FROM QG105MS WHERE LAB_NO = :pNO UNION ALL SELECT 1 FROM QG106MS WHERE LAB_NO = :pNO "
        "UNION ALL SELECT 1 FROM QG070MS WHERE LAB_NO = :pNO UNION ALL SELECT 1 FROM QG310MS WHERE LAB_NO = "
        ":pMEMBER_NO "
        "UNION ALL SELECT 1 FROM QG060MS WHERE LAB_NO = :pNO UNION ALL SELECT 1 FROM QG120MS WHERE LAB_NO = :pNO");
    db::Query q(db, sql);
    q.bind(QStringLiteral("pNO"), labNo).bind(QStringLiteral("pMEMBER_NO"), MemberNoOf(labNo));
    q.exec();
    return q.next();
}

// Does not check for use itself: attendance, plans, wage rows and cards are not in this list and
// would stay behind, so LabourerInUse has to be asked first. The master goes last, after the rows
// that carry his number. A failure midway leaves the earlier deletes to the caller's rollback.
void DeleteLabourer(db::Connection &db, const QString &labNo)
{
    for (const char *table :
        { "ZA010MS", "QG011DT", "QG012DT", "QG013DT", "QG014DT", "QG015DT", "QG016DT", "QG017DT", "QG010MS" }) {
        // The login table knows him under EMP_NO, the others under LAB_NO. Only these fixed names
        // are spliced into the statement; the number is bound.
        const bool login = QLatin1String(table) == QLatin1String("ZA010MS");
        db::Query q(db,
            QStringLiteral("DELETE FROM %1 WHERE %2 = :pNO")
                .arg(QLatin1String(table), login ? QStringLiteral("EMP_NO") : QStringLiteral("LAB_NO")));
        q.bind(QStringLiteral("pNO"), labNo);
        q.exec();
    }
}

} // namespace insa::labour
