#pragma once

#include <QString>

// The resident number as the lists show it, for the employees' and the labourers' lists alike
// (no widgets).

// A protected resident number (`protectedExpr`, a column the caller names) shown as 6 digits,
// '-', 7 digits, as the lists show it: read through FN_ZA010MS_04, cut from its digits so that a
// number stored with its dash and the masked form a reader without the right gets
// ("NNNNNN-N******") come out the same way; NULL when none is stored.
QString ResiNoShownSQL(const QString &protectedExpr);
// Its two pieces: the readable number without its dash, and 6 digits, '-', the other 7 of a
// number's digits (`digitsExpr`, as the first gives it).
QString ResiDigitsSQL(const QString &protectedExpr);
QString ResiFromDigitsSQL(const QString &digitsExpr);
