#pragma once

#include <QString>
#include <QtGlobal>

// Free-standing operations that the framework and the screens share.

// The application title: the caption of every framework message box and the splash's title.
QString ApplicationTitle();

// Message boxes on the active window, captioned with the application title, through the
// Dialogs service.
void ShowInfo(const QString &text);
void ShowError(const QString &text);
// Yes/No question; true when answered Yes. No is the default button.
bool AskYesNo(const QString &text);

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

// The workstation's IPv4 address ("a.b.c.d") from resolving its host name; empty when the name
// does not resolve to an IPv4 address.
QString GetLocalIP();
QString GetLocalIP(const QString &hostName);
