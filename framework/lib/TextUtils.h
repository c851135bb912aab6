#pragma once

#include <QString>
#include <QtGlobal>

// Free-standing text operations without widgets: weekday names, numbers, digits, dates and
// registration numbers. The stored code uses them as well as the screens.

// The weekday name ("일요일" .. "토요일") of a date given as yyyymmdd; empty for anything else.
QString WeekdayName(const QString &text);
// The text as a decimal 64-bit integer; 0 when it is blank or does not convert. Leading blanks
// are accepted, trailing blanks are not.
qint64 StrToInt64Safe(const QString &text);
// The digits of the text in order, with a leading "-" kept when it is the first character.
QString DigitsOnly(const QString &text);
// yyyymmdd in any punctuation to yyyy-mm-dd; the text unchanged when it is not such a date.
QString DashDate(const QString &text);
// yyyy-mm-dd to yyyymmdd; the text unchanged when it is not such a date.
QString PlainDate(const QString &text);
// True when DashDate of the text gives a date (ten characters).
bool IsDateDigits(const QString &text);
// Check digit of a resident (13 digits) or business (10 digits) registration number. An empty
// number is valid exactly when it is not required.
bool CheckRegNo(const QString &text, bool required);
// The workstation's date as "yyyymmdd".
QString TodayStr();
// A valid date unchanged; otherwise kind 1 the workstation's date, 2 "1900-01-01",
// 3 "2100-01-01", any other kind "".
QString DateOrDefault(const QString &text, int kind);
