#include "database/procs/facilities/ContractorStaff.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

namespace insa::facilities {

namespace {

QString auditNow(db::Connection &connection)
{
    return connection.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString plainDate(const QString &date)
{
    return QString(date).remove(u'-');
}

} // namespace

QString contractorStaffPrefix(bool gondolaCard, const QString &date)
{
    return (gondolaCard ? QStringLiteral("13") : QStringLiteral("17")) + date.mid(2, 2);
}

std::optional<QString> nextContractorStaffNo(db::Connection &connection, const QString &prefix,
                                             const database::CounterUser &user)
{
    // The greatest serial in use below 7000; numbers from 7000 on are not counted.
    const database::CounterSeed seed{QStringLiteral(
        "SELECT MAX(CAST(SUBSTR(MPCM_NO, 5, 4) AS INTEGER)) FROM QI120MS "
        "WHERE SUBSTR(MPCM_NO, 1, 4) = :pPREFIX AND LENGTH(MPCM_NO) = 8 AND SUBSTR(MPCM_NO, 5, 4) < '7000'")};
    const auto serial =
        database::nextCounterValue(connection, {QStringLiteral("QI120"), prefix}, seed, kLastStaffSerial, user);
    if (!serial)
        return std::nullopt;
    return prefix + QString::number(*serial).rightJustified(4, u'0');
}

QString staffNumbersUsedUpText(const QString &prefix)
{
    return QStringLiteral("용역근무자번호 ") + prefix + QStringLiteral("0001 ~ ") + prefix
        + QStringLiteral("6999 가 모두 사용되어 신규 용역근무자를 저장할 수 없습니다.");
}

void writeContractorMember(db::Connection &connection, const ContractorMember &member,
                           const MemberDefaults &defaults, const database::CounterUser &user)
{
    const QString memberNo = member.mpcmNo + QStringLiteral("00");
    db::Query exists(connection, QStringLiteral("SELECT COUNT(*) FROM BA040MS WHERE MEMBER_NO = :pMEMBER_NO"));
    exists.bind(QStringLiteral("pMEMBER_NO"), memberNo);
    exists.exec();
    const bool insert = !exists.next() || exists.int64(0) == 0;
    exists.close();

    db::Query q(connection,
                insert ? QStringLiteral(
                    "INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME, MEMBER_NAME_ENG, ID_NO, SEX_CODE, NATION_CODE, "
                    "PASSWORD_NO, CALENDAR_CODE, MAIN_MEMBER_NO, CAP_MEMBER_NO, COMPANY_NAME, POST_NAME, "
                    "OFFICE_POSITION, USE_DATE_FROM, USE_DATE_TO, MEMBER_GROUP_CODE, GUEST_TYPE, GOLF_CODE, "
                    "USE_ROOM_TYPE, E_MAIL, HOME_TEL, OFFICE_TEL, MOBILE_TEL, HOME_ADDRESS1, HOME_ADDRESS2, "
                    "U_SYS_DATE, U_EMP_NO, U_IP) VALUES (:pMEMBER_NO, :pMEMBER_NAME, :pMEMBER_NAME_ENG, "
                    "FN_ZA010MS_03(COALESCE(CAST(:pID_NO AS VARCHAR(13)), ' ')), :pSEX_CODE, 'KR', :pPASSWORD_NO, "
                    "'2', :pMEMBER_NO, :pMEMBER_NO, :pCOMPANY_NAME, :pPOST_NAME, '용역', :pUSE_DATE_FROM, "
                    ":pUSE_DATE_TO, '17', '107', '99', '99', FN_ZA010MS_03(' '), FN_ZA010MS_03(' '), "
                    "FN_ZA010MS_03(' '), FN_ZA010MS_03(' '), FN_ZA010MS_10(' '), FN_ZA010MS_10(' '), "
                    ":pU_DATE, :pU_EMP_NO, :pU_IP)")
                       : QStringLiteral(
                           "UPDATE BA040MS SET MEMBER_NAME = :pMEMBER_NAME, MEMBER_NAME_ENG = :pMEMBER_NAME_ENG, "
                           "ID_NO = FN_ZA010MS_03(COALESCE(CAST(:pID_NO AS VARCHAR(13)), ' ')), "
                           "SEX_CODE = :pSEX_CODE, NATION_CODE = 'KR', CALENDAR_CODE = '2', "
                           "COMPANY_NAME = :pCOMPANY_NAME, POST_NAME = :pPOST_NAME, OFFICE_POSITION = '용역', "
                           "USE_DATE_FROM = :pUSE_DATE_FROM, USE_DATE_TO = :pUSE_DATE_TO, MEMBER_GROUP_CODE = '17', "
                           "GUEST_TYPE = '107', GOLF_CODE = '99', USE_ROOM_TYPE = '99', U_SYS_DATE = :pU_DATE, "
                           "U_EMP_NO = :pU_EMP_NO, U_IP = :pU_IP WHERE MEMBER_NO = :pMEMBER_NO"));
    q.bind(QStringLiteral("pMEMBER_NO"), memberNo)
        .bind(QStringLiteral("pMEMBER_NAME"), member.kName)
        .bind(QStringLiteral("pMEMBER_NAME_ENG"), member.eName)
        .bind(QStringLiteral("pID_NO"), member.resiNo)
        .bind(QStringLiteral("pSEX_CODE"), member.sex)
        .bind(QStringLiteral("pCOMPANY_NAME"), defaults.companyName)
        .bind(QStringLiteral("pPOST_NAME"), member.accDeptName)
        .bind(QStringLiteral("pUSE_DATE_FROM"), plainDate(member.bgnDate))
        .bind(QStringLiteral("pUSE_DATE_TO"),
              member.endDate.isEmpty() ? QStringLiteral("99991231") : plainDate(member.endDate))
        .bind(QStringLiteral("pU_DATE"), auditNow(connection))
        .bind(QStringLiteral("pU_EMP_NO"), user.empNo)
        .bind(QStringLiteral("pU_IP"), user.ip);
    if (insert)
        q.bind(QStringLiteral("pPASSWORD_NO"), defaults.pin);
    q.exec();
}

} // namespace insa::facilities
