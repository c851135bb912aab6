/*
 * Builds eight-character contractor staff numbers from a four-character prefix and a counter
 * serial, and writes the member row with the fixed contractor codes.
 */
#include "database/procs/facilities/ContractorStaff.h"

#include "database/MemberRow.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

namespace insa::facilities {

namespace {

} // namespace

// mid(2, 2) cuts the year's last two digits: '2024-05-01' gives "1724", or "1324" with a gondola
// card.
QString contractorStaffPrefix(bool gondolaCard, const QString &date)
{
    return (gondolaCard ? QStringLiteral("13") : QStringLiteral("17")) + date.mid(2, 2);
}

std::optional<QString> nextContractorStaffNo(
    db::Connection &connection, const QString &prefix, const database::CounterUser &user)
{
    // The greatest serial in use below 7000; numbers from 7000 on are not counted.
    const database::CounterSeed seed { QStringLiteral(
        "SELECT MAX(CAST(SUBSTR(MPCM_NO, 5, 4) AS INTEGER)) FROM QI120MS "
        "WHERE SUBSTR(MPCM_NO, 1, 4) = :pPREFIX AND LENGTH(MPCM_NO) = 8 AND SUBSTR(MPCM_NO, 5, 4) < '7000'") };
    // The seed's text comparison with '7000' orders like a number because the length test fixes
    // the serial at four characters.
    const auto serial
        = database::nextCounterValue(connection, { QStringLiteral("QI120"), prefix }, seed, kLastStaffSerial, user);
    if (!serial)
        return std::nullopt;
    // Padding keeps the length the seed query counts: prefix "1724" and serial 7 give "17240007".
    return prefix + QString::number(*serial).rightJustified(4, u'0');
}

QString staffNumbersUsedUpText(const QString &prefix)
{
    return QStringLiteral("용역근무자번호 ") + prefix + QStringLiteral("0001 ~ ") + prefix
        + QStringLiteral("6999 가 모두 사용되어 신규 용역근무자를 저장할 수 없습니다.");
}

void writeContractorMember(db::Connection &connection, database::MemberPerson member, const MemberDefaults &defaults,
    const database::CounterUser &user)
{
    // `member` is a copy, so the caller's position text stays as it was.
    member.officePosition = QStringLiteral("용역");
    const database::MemberKind kind { defaults.companyName, QStringLiteral("17"), QStringLiteral("107"),
        QStringLiteral("99"), true };
    database::writeMemberRow(connection, member, kind, defaults.pin, user);
}

} // namespace insa::facilities
