#pragma once

#include <QString>

// The rules of the training and appraisal screens that do not need a screen: the refund entry of
// a course, the open state of an appraisal period, the evaluator standing, the employees a user
// may appraise and the range of a score.
namespace insa::topics {

// What is wrong with the refund of a course: nothing (no date and no amount, or a valid date
// with an amount that is a number of digits and commas, not only zeros), the date (an invalid
// date, or an amount without a date) or the amount (a valid date without a proper amount).
enum class RefundFault { None, Date, Amount };
RefundFault refundFault(const QString &refundDate, const QString &amount);

// A period is open while its input period covers `today`; all three are 'YYYY-MM-DD' texts, and
// a missing bound leaves the period closed. 'Y' open, 'N' closed.
QString periodState(const QString &fromDate, const QString &toDate, const QString &today);

// The user is an evaluator of a period when exactly one evaluator row names him.
bool isEvaluator(const QString &countText);

// Which employees of a period the user sees: those above position '15' in the user's own work
// code (an evaluator while the period is open), every one the department rights give (the HR
// standing: the affiliation right or a managing duty), or else only the user himself.
enum class AppraisalScope { All, WorkCode, Self };
AppraisalScope appraisalScope(bool evaluator, const QString &periodState, bool hrRight);

// Scores may be entered and removed by an evaluator while the period is open, and by a user with
// the affiliation right at any time.
bool mayChangeScores(bool evaluator, const QString &periodState, bool affiliationRight);

// A score as entered: empty, or a number from 0 to 100 (two decimals at most).
bool scoreInRange(const QString &text);

} // namespace insa::topics
