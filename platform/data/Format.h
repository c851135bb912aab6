#pragma once

#include <QString>

namespace insa::data {

// Number formatting with the picture formats the screens use ("#,##0", "#,##0.#0", "0.00",
// "#,##0원"): "0" a required digit, "#" an optional digit, "," thousands separators in the integer
// part, "." the decimal point; other characters are copied. The fraction has as many digits as
// the last "0" or "#" after the point; trailing fraction digits beyond the last "0" are dropped
// when they are zero. Rounds half away from zero.
QString formatNumber(const QString &format, double value);
// The same for an exact decimal text ("12345.678"); used for whole won and NUMERIC values so that
// large amounts do not pass through a double.
QString formatNumberText(const QString &format, const QString &number);

// The text without any "," and " " (plain digits of a formatted number).
QString stripNumberText(const QString &text);

} // namespace insa::data
