/*
 * Writes one person's row of BA040MS, choosing between an insert and an update by looking up the
 * member number first. That choice decides the statement's text and also which parameters are
 * bound, so the two parts have to be changed together. Both statements run the ID number through
 * the same database function and stamp the row with the server's time and the given user.
 */
#include "database/MemberRow.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

namespace insa::database {

namespace {

// 'YYYY-MM-DD' as 'YYYYMMDD'.
QString plainDate(const QString &date)
{
    // remove() changes the string it is called on, hence the copy. '2024-03-05' gives '20240305',
    // and an empty date stays empty.
    return QString(date).remove(u'-');
}

} // namespace

void writeMemberRow(db::Connection &connection, const MemberPerson &member, const MemberKind &kind, const QString &pin,
    const CounterUser &user)
{
    const bool insert
        = db::Query::scalar(connection, QStringLiteral("SELECT MEMBER_NO FROM BA040MS WHERE MEMBER_NO = :pMEMBER_NO"),
            { { QStringLiteral("pMEMBER_NO"), member.memberNo } })
              .isEmpty();

    // ID_NO: a missing number is encrypted as a blank; the cast gives the parameter a type.
    const QString idNo = QStringLiteral("FN_ZA010MS_03(COALESCE(CAST(:pID_NO AS VARCHAR(20)), ' '))");
    QString sql;
    if (insert) {
        // :pMEMBER_NO stands three times in the values, for the number itself and for
        // MAIN_MEMBER_NO and CAP_MEMBER_NO; one bind by name fills them all. The contact columns
        // get an encoded blank, so they are not left NULL.
        sql = QStringLiteral(
            "INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME, MEMBER_NAME_ENG, ID_NO, SEX_CODE, NATION_CODE, "
            "PASSWORD_NO, CALENDAR_CODE, MAIN_MEMBER_NO, CAP_MEMBER_NO, COMPANY_NAME, POST_NAME, "
            "OFFICE_POSITION, USE_DATE_FROM, USE_DATE_TO, MEMBER_GROUP_CODE, GUEST_TYPE, GOLF_CODE, "
            "USE_ROOM_TYPE, E_MAIL, HOME_TEL, OFFICE_TEL, MOBILE_TEL, HOME_ADDRESS1, HOME_ADDRESS2, "
            "U_SYS_DATE, U_EMP_NO, U_IP) VALUES (:pMEMBER_NO, :pMEMBER_NAME, :pMEMBER_NAME_ENG, %1, :pSEX_CODE, "
            "'KR', :pPASSWORD_NO, '2', :pMEMBER_NO, :pMEMBER_NO, :pCOMPANY_NAME, :pPOST_NAME, :pOFFICE_POSITION, "
            ":pUSE_DATE_FROM, :pUSE_DATE_TO, :pGROUP_CODE, :pGUEST_TYPE, :pGOLF_CODE, '99', FN_ZA010MS_03(' '), "
            "FN_ZA010MS_03(' '), FN_ZA010MS_03(' '), FN_ZA010MS_03(' '), FN_ZA010MS_10(' '), FN_ZA010MS_10(' '), "
            ":pU_DATE, :pU_EMP_NO, :pU_IP)")
                  .arg(idNo);
    } else {
        // PASSWORD_NO, the contacts and the two linked member numbers are missing from the SET
        // list on purpose: naming one here would overwrite what the member already has. %2 brings
        // its own trailing comma, so the list stays valid when GUEST_TYPE is left out.
        sql = QStringLiteral(
            "UPDATE BA040MS SET MEMBER_NAME = :pMEMBER_NAME, MEMBER_NAME_ENG = :pMEMBER_NAME_ENG, ID_NO = %1, "
            "SEX_CODE = :pSEX_CODE, NATION_CODE = 'KR', CALENDAR_CODE = '2', COMPANY_NAME = :pCOMPANY_NAME, "
            "POST_NAME = :pPOST_NAME, OFFICE_POSITION = :pOFFICE_POSITION, USE_DATE_FROM = :pUSE_DATE_FROM, "
            "USE_DATE_TO = :pUSE_DATE_TO, MEMBER_GROUP_CODE = :pGROUP_CODE, %2GOLF_CODE = :pGOLF_CODE, "
            "USE_ROOM_TYPE = '99', U_SYS_DATE = :pU_DATE, U_EMP_NO = :pU_EMP_NO, U_IP = :pU_IP "
            "WHERE MEMBER_NO = :pMEMBER_NO")
                  .arg(idNo, kind.guestTypeOnUpdate ? QStringLiteral("GUEST_TYPE = :pGUEST_TYPE, ") : QString());
    }
    db::Query q(connection, sql);
    // These parameters occur in both statements. An empty end date becomes 99991231, the same
    // eight-digit form as the other dates, so it compares as later than any real end.
    q.bind(QStringLiteral("pMEMBER_NO"), member.memberNo)
        .bind(QStringLiteral("pMEMBER_NAME"), member.name)
        .bind(QStringLiteral("pMEMBER_NAME_ENG"), member.engName)
        .bind(QStringLiteral("pID_NO"), member.resiNo)
        .bind(QStringLiteral("pSEX_CODE"), member.sex)
        .bind(QStringLiteral("pCOMPANY_NAME"), kind.companyName)
        .bind(QStringLiteral("pPOST_NAME"), member.postName)
        .bind(QStringLiteral("pOFFICE_POSITION"), member.officePosition)
        .bind(QStringLiteral("pUSE_DATE_FROM"), plainDate(member.bgnDate))
        .bind(QStringLiteral("pUSE_DATE_TO"),
            member.endDate.isEmpty() ? QStringLiteral("99991231") : plainDate(member.endDate))
        .bind(QStringLiteral("pGROUP_CODE"), kind.groupCode)
        .bind(QStringLiteral("pGOLF_CODE"), kind.golfCode)
        .bind(QStringLiteral("pU_DATE"), connection.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
        .bind(QStringLiteral("pU_EMP_NO"), user.empNo)
        .bind(QStringLiteral("pU_IP"), user.ip);
    // The statement holds :pGUEST_TYPE on every insert, but on an update only when the kind asks
    // for it; the condition mirrors the one that built the text.
    if (insert || kind.guestTypeOnUpdate)
        q.bind(QStringLiteral("pGUEST_TYPE"), kind.guestType);
    // The PIN is used for a new row only; on an update the argument is ignored.
    if (insert)
        q.bind(QStringLiteral("pPASSWORD_NO"), pin);
    q.exec();
}

} // namespace insa::database
