#pragma once

// Text checks and formatting shared by every screen: registration numbers, dates, times,
// numbers, key presses, date and number layouts, combo items and separated lists. They work on
// texts only; a caller that has a control passes its text.

#include <QChar>
#include <QString>
#include <QStringList>

// Flags of IsNumber and NumberKeyFilter.
enum NumberFlag : int {
    NumNotEmpty = 0x01, // an empty text fails
    NumZeroAllowed = 0x02, // a value of zero is allowed
    NumMinus = 0x04, // one "-" is allowed
    NumDot = 0x08, // one "." is allowed
    NumComma = 0x10, // "," is allowed
};

// A resident registration number (13 digits, whatever separates them) or a business registration
// number (10 digits) by its check digit; a number whose 7th digit is 5 to 8 is checked as a
// foreigner number. A blank number is valid exactly when emptyAllowed; a text without any digit
// that is not blank is never valid.
bool CheckResidentNo(const QString &number, bool emptyAllowed);
// A foreigner registration number: 13 digits without separators, a real birth date, the
// foreigner's sex digit, an even registration office number, the kind digit 6 to 9 and the check
// digit.
bool CheckForeignerNo(const QString &number);

// A date YYYYMMDD, written with or without "-", "/", "_" or blanks; an empty text gives emptyResult.
bool IsValidDate(const QString &text, bool emptyResult);
// A time HHMMSS or HHMM, with or without ":"; an empty text gives emptyResult.
bool IsValidTime(const QString &text, bool emptyResult);

// Digits with the characters the flags allow (see NumberFlag).
bool IsNumber(const QString &text, int flags);
// Key-press filter of number edits: Backspace and Enter pass; another key passes when the key
// followed by the control's text is a number under the flags, else it is replaced by the null
// character (swallowed) and the result is false.
bool NumberKeyFilter(const QString &controlText, QChar &key, int flags);

// Each character followed by the separator, the last one without: "홍길동" → "홍 길 동".
QString SpaceOutChars(const QString &text, const QString &separator);
// A month or date (yyyymm, yyyy-mm, yyyymmdd, yyyy-mm-dd) re-punctuated: the pieces joined by
// first + second; with trailing, first is appended at the end. Other lengths give "" (or first).
QString FormatYMD(const QString &text, const QString &first, const QString &second, bool trailing);
// Kind 0: a resident number "123456-1234567"; kind 1: "1234-5678"; other kinds "".
QString FormatRegNo(const QString &number, int kind);

// Combo items carry codes: the name padded with blanks to 100 characters, then the code.
inline constexpr int kComboNameWidth = 100;
QString ComboItem(const QString &name, const QString &code);
QString ComboCode(const QString &item);
QString ComboName(const QString &item);

// The number of pieces the separator cuts the text into (an empty text is one piece).
int CountParts(const QString &text, const QString &separator);
// Cuts the text at each separator into the existing elements of parts, trimmed; every element is
// emptied first, and pieces beyond the last element are dropped.
void SplitText(QStringList &parts, const QString &text, const QString &separator);
