/*
 * Decides refund entry, appraisal access and score range from text and flags alone, keeping no
 * state between calls. The "Y" that periodState returns is the letter appraisalScope and
 * mayChangeScores test for, so the three must change together.
 */
#include "database/procs/personnel/rules/TopicRules.h"

#include "framework/lib/Validation.h"

#include <QRegularExpression>

namespace insa::topics {

RefundFault refundFault(const QString &refundDate, const QString &amount)
{
    // An empty date edit gives its literals and blanks only.
    static const QRegularExpression blank(QStringLiteral("^[-/_ ]*$"));
    const bool noDate = blank.match(refundDate).hasMatch();
    if (noDate && amount.trimmed().isEmpty())
        return RefundFault::None;
    // A blank date gets here only with an amount typed, so the date is reported first.
    if (noDate || !IsValidDate(refundDate, false))
        return RefundFault::Date;
    return IsNumber(amount, NumNotEmpty | NumComma) ? RefundFault::None : RefundFault::Amount;
}

QString periodState(const QString &fromDate, const QString &toDate, const QString &today)
{
    // Comparing texts follows date order because the form is year-first and zero-padded.
    const bool open = !fromDate.isEmpty() && !toDate.isEmpty() && fromDate <= today && toDate >= today;
    return open ? QStringLiteral("Y") : QStringLiteral("N");
}

bool isEvaluator(const QString &countText)
{
    return countText == QLatin1String("1");
}

AppraisalScope appraisalScope(bool evaluator, const QString &periodState, bool hrRight)
{
    // Tested before hrRight, so an evaluator with both sees only the work code while the period is
    // open.
    if (evaluator && periodState == QLatin1String("Y"))
        return AppraisalScope::WorkCode;
    return hrRight ? AppraisalScope::All : AppraisalScope::Self;
}

bool mayChangeScores(bool evaluator, const QString &periodState, bool affiliationRight)
{
    return affiliationRight || (evaluator && periodState == QLatin1String("Y"));
}

bool scoreInRange(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return true;
    static const QRegularExpression number(QStringLiteral("^\\d{1,3}(\\.\\d{1,2})?$"));
    if (!number.match(t).hasMatch())
        return false;
    // The pattern admits no sign but reaches 999.99, leaving the upper bound: 100.00 passes,
    // 100.01 fails.
    return t.toDouble() <= 100.0;
}

} // namespace insa::topics
