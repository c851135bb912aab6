/*
 * Holds the rules for part-timer master data, contract periods and day hours: giving out numbers,
 * converting postal codes, finding rows that use a part-timer or clash with a period, and checking
 * typed amounts. The functions write no part-time rows themselves; they answer with a value, a
 * flag or a refusal text for the caller to act on. The typed checks share typedAmount, which
 * separates an empty entry from a wrong one.
 */
#include "database/procs/labour/pay/PartTimeStaff.h"

#include "platform/db/Connection.h"
#include "platform/db/Decimal.h"
#include "platform/db/Query.h"

namespace insa::labour::pay {

// The third and fourth digits of the year follow the fixed '18': '2024-05-01' gives '1824'.
QString partTimePrefix(const QString &date)
{
    return QStringLiteral("18") + date.mid(2, 2);
}

std::optional<QString> nextPartTimeNo(
    db::Connection &connection, const QString &prefix, const database::CounterUser &user)
{
    // The greatest serial in use below 8000; numbers from 8000 on are not counted.
    const database::CounterSeed seed { QStringLiteral(
        "SELECT MAX(CAST(SUBSTR(PART_NO, 5, 4) AS INTEGER)) FROM QK010MS "
        "WHERE SUBSTR(PART_NO, 1, 4) = :pPREFIX AND LENGTH(PART_NO) = 8 AND SUBSTR(PART_NO, 5, 4) < '8000'") };
    const auto serial
        = database::nextCounterValue(connection, { QStringLiteral("QK"), prefix }, seed, kLastPartTimeSerial, user);
    // No serial is left for this prefix; partTimeNumbersUsedUpText has the message for that case.
    if (!serial)
        return std::nullopt;
    // Serial 12 under '1824' becomes '18240012'. The zeros matter, because the seed query counts
    // only numbers of exactly eight characters.
    return prefix + QString::number(*serial).rightJustified(4, u'0');
}

QString partTimeNumbersUsedUpText(const QString &prefix)
{
    return QStringLiteral("파트타임번호 ") + prefix + QStringLiteral("0001 ~ ") + prefix
        + QStringLiteral("7999 가 모두 사용되어 신규 파트타임을 저장할 수 없습니다.");
}

std::optional<QString> storedZip(const QString &typed)
{
    // An empty entry is allowed and gives an empty string, whereas nullopt means the text was
    // refused. Callers have to keep the two apart.
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return QString();
    // Five or six digits, or six in the shown form 'NNN-NNN'.
    QString digits = text;
    // '123-456' becomes '123456'. A hyphen anywhere else stays in and is refused below, so
    // '12-345' passes the length check but fails the digit check.
    if (text.size() == 7 && text.at(3) == u'-')
        digits.remove(3, 1);
    if (digits.size() < 5 || digits.size() > 6)
        return std::nullopt;
    for (QChar c : digits)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    return digits;
}

QString shownZip(const QString &stored)
{
    // Five-digit codes have no hyphenated form and are shown as stored; '123456' is shown as
    // '123-456'.
    return stored.size() == 6 ? stored.left(3) + u'-' + stored.mid(3) : stored;
}

bool partTimerInUse(db::Connection &connection, const QString &partNo)
{
    // A contract period, a day row or a settlement row is each enough. The LIMIT applies to the
    // whole union, as one hit settles the question.
    db::Query q(connection,
        QStringLiteral("SELECT 1 FROM QK020MS WHERE PART_NO = :pPART_NO "
                       "UNION ALL SELECT 1 FROM QK021DT WHERE PART_NO = :pPART_NO "
                       "UNION ALL SELECT 1 FROM QK030MS WHERE PART_NO = :pPART_NO LIMIT 1"));
    q.bind(QStringLiteral("pPART_NO"), partNo);
    q.exec();
    return q.next();
}

} // namespace insa::labour::pay

namespace insa::labour::pay {

bool partTimePeriodSettled(db::Connection &connection, const PartTimePeriod &period)
{
    db::Query q(connection,
        QStringLiteral("SELECT 1 FROM QK030MS WHERE PART_NO = :pPART_NO AND WORK_FROM_DATE = :pFROM "
                       "AND WORK_TO_DATE = :pTO"));
    q.bind(QStringLiteral("pPART_NO"), period.partNo);
    q.bind(QStringLiteral("pFROM"), period.fromDate);
    q.bind(QStringLiteral("pTO"), period.toDate);
    q.exec();
    return q.next();
}

std::optional<PartTimePeriod> overlappingPeriod(
    db::Connection &connection, const PartTimePeriod &period, const PartTimePeriod &oldKey)
{
    // Both ends count as part of a period, so one ending on 2024-03-15 clashes with one starting
    // that day. oldKey is the stored period being edited, which must not clash with itself. For a
    // new period its dates may be NULL; COALESCE turns them into '' because a NULL comparison
    // inside NOT could hide real overlaps.
    db::Query q(connection,
        QStringLiteral("SELECT WORK_FROM_DATE, WORK_TO_DATE FROM QK020MS WHERE PART_NO = :pPART_NO "
                       "AND WORK_FROM_DATE <= :pTO AND WORK_TO_DATE >= :pFROM "
                       "AND NOT (WORK_FROM_DATE = COALESCE(CAST(:pOLD_FROM AS VARCHAR(10)), '') "
                       "AND WORK_TO_DATE = COALESCE(CAST(:pOLD_TO AS VARCHAR(10)), '')) "
                       "ORDER BY WORK_FROM_DATE LIMIT 1"));
    q.bind(QStringLiteral("pPART_NO"), period.partNo);
    q.bind(QStringLiteral("pFROM"), period.fromDate);
    q.bind(QStringLiteral("pTO"), period.toDate);
    q.bind(QStringLiteral("pOLD_FROM"), oldKey.fromDate);
    q.bind(QStringLiteral("pOLD_TO"), oldKey.toDate);
    q.exec();
    if (!q.next())
        return std::nullopt;
    return PartTimePeriod { period.partNo, q.str(0), q.str(1) };
}

namespace {

// A typed number of at most `digits` decimals, not below zero (empty: zero); nullopt for anything
// else.
std::optional<Decimal> typedAmount(const QString &text, int digits)
{
    if (text.trimmed().isEmpty())
        return Decimal();
    const auto value = Decimal::parse(text);
    // Extra decimals are refused, not rounded: with one digit 7.5 stays 7.5 and passes, while 7.25
    // is cut to 7.2 and differs.
    if (!value || *value < Decimal() || value->truncated(digits) != *value)
        return std::nullopt;
    return value;
}

} // namespace

QString partTimeDeductionRefusal(const QString &otherDeduction)
{
    // Zero digits means whole won only; an empty entry counts as zero and is accepted.
    return typedAmount(otherDeduction, 0) ? QString() : QStringLiteral("기타공제를 제대로 입력하세요.");
}

// Returns the first refusal with a pointer to the member it concerns, so the caller can tell which
// entry is wrong. The three format checks come first because the limits below dereference the
// parsed values.
std::optional<PartTimeDayHoursRefusal> partTimeDayHoursRefusal(const PartTimeDayHours &hours)
{
    using H = PartTimeDayHours;
    const auto work = typedAmount(hours.work, 1);
    const auto overtime = typedAmount(hours.overtime, 1);
    const auto night = typedAmount(hours.night, 1);
    if (!work)
        return PartTimeDayHoursRefusal { &H::work, QStringLiteral("근무시간을 제대로 입력하세요.") };
    if (!overtime)
        return PartTimeDayHoursRefusal { &H::overtime, QStringLiteral("연장근무를 제대로 입력하세요.") };
    if (!night)
        return PartTimeDayHoursRefusal { &H::night, QStringLiteral("심야근무를 제대로 입력하세요.") };
    // Exactly 24 hours pass; 20 and 4.5 do not.
    if (*work + *overtime > Decimal::fromInt64(24))
        return PartTimeDayHoursRefusal { &H::overtime,
            QStringLiteral("근무시간과 연장근무의 합은 24시간을 넘을 수 없습니다.") };
    if (*night > Decimal::fromInt64(kPartTimeNightHours))
        return PartTimeDayHoursRefusal { &H::night,
            QStringLiteral("심야근무는 %1시간을 넘을 수 없습니다.").arg(kPartTimeNightHours) };
    // Night hours are a share of the hours already entered, not extra time: with 2 work and 1
    // overtime hours, 3 night hours pass this check and 3.5 do not.
    if (*night > *work + *overtime)
        return PartTimeDayHoursRefusal { &H::night,
            QStringLiteral("심야근무는 근무시간과 연장근무의 합을 넘을 수 없습니다.") };
    return std::nullopt;
}

} // namespace insa::labour::pay
