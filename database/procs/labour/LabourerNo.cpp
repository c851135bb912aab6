/*
 * Builds a labourer number from the fixed "16", the two-digit year and a counter value. Both
 * arguments are checked before the counter is touched, so a refused call uses up no number.
 * Failures come back as text in place of the number, so callers have to look for the leading
 * "ERR".
 */
#include "database/procs/labour/LabourerNo.h"

#include "database/Counter.h"

namespace insa::procs {

namespace {

bool isTwoDigits(const QString &text)
{
    // The length is tested first, which keeps both at() calls in range for an empty text.
    return text.size() == 2 && text.at(0).isDigit() && text.at(1).isDigit();
}

} // namespace

QString nextAdminNo(
    db::Connection &connection, const QString &kind, const QString &year, const QString &empNo, const QString &ip)
{
    if (kind != QLatin1String("QL"))
        return QStringLiteral("ERR: 알 수 없는 관리번호 구분입니다. (") + kind + u')';
    if (!isTwoDigits(year))
        return QStringLiteral("ERR: 관리번호의 연도가 올바르지 않습니다. (") + year + u')';
    const QString prefix = QStringLiteral("16") + year;
    // Numbers of the prefix already used, in the master and in its 2019 copy (the copy keeps
    // numbers that the current master may have lost).
    const database::CounterSeed seed { QStringLiteral(
        "SELECT MAX(S) FROM ("
        "SELECT SUBSTR(LAB_NO, 5, 4) AS S FROM QG010MS WHERE LENGTH(LAB_NO) = 8 AND SUBSTR(LAB_NO, 1, 4) = :pPREFIX "
        "UNION ALL "
        "SELECT SUBSTR(LAB_NO, 5, 4) FROM QG010MS_2019 WHERE LENGTH(LAB_NO) = 8 AND SUBSTR(LAB_NO, 1, 4) = :pPREFIX"
        ") X") };
    // Each year has a counter of its own, because the prefix is part of the key: year "24" counts
    // under "1624".
    const auto serial
        = database::nextCounterValue(connection, { QStringLiteral("QL"), prefix }, seed, 9999, { empNo, ip });
    if (!serial)
        return QStringLiteral("ERR: ") + prefix + QStringLiteral("년도의 노무번호(") + prefix
            + QStringLiteral("0001 ~ ") + prefix + QStringLiteral("9999)가 모두 사용되었습니다.");
    // The padding keeps the number at eight characters, as the seed query expects: 7 gives
    // "16240007".
    return prefix + QString::number(*serial).rightJustified(4, u'0');
}

} // namespace insa::procs
