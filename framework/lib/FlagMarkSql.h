#pragma once

#include <QString>

// The full-width marks of a yes/no flag in lists and status fields, "Ｏ" for 'Y' and "Ｘ"
// otherwise, and the SQL that shows them; the status fields that show them are in FlagMark.h.
namespace insa::lib {

inline const QString kMarkYes = QStringLiteral("Ｏ");
inline const QString kMarkNo = QStringLiteral("Ｘ");

// "CASE WHEN <flag> = 'Y' THEN 'Ｏ' ELSE 'Ｘ' END", followed by " <name>" when a column name is
// given; `flag` is a column or expression of the statement.
QString flagMarkSql(const QString &flag, const QString &name = {});

// The mark of a flag over a group of rows, as an aggregate of the statement's group (empty
// counts as 'N'):
// - AllApproved: the smallest flag: "Ｏ" when every row is approved, "Ｘ" when one is not,
//   nothing without rows;
// - AnyApproved: the largest flag: "Ｏ" as soon as one row is approved, "Ｘ" otherwise and
//   without rows (also the indicator of a day or month as a whole);
// - NoneOpen: "Ｘ" when the largest flag is 'N', otherwise "Ｏ", also without rows.
enum class MarkOver { AllApproved, AnyApproved, NoneOpen };
QString flagGroupMarkSql(MarkOver over, const QString &flag);

// The mark column of a flag column <alias>.<stem>_YN, named <stem>_OX.
QString flagMarkColumnSql(const QString &alias, const QString &stem);

// The mark of a status value: 'Y' "Ｏ", 'N' "Ｘ", anything else (no row, empty) nothing.
QString flagMark(const QString &yn);

} // namespace insa::lib
