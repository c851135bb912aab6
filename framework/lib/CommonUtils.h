#pragma once

#include "framework/lib/TextUtils.h"

#include <QString>

// Free-standing operations that the framework and the screens share; the text operations without
// widgets are in TextUtils.h.

// The application title: the caption of every framework message box and the splash's title.
QString ApplicationTitle();

// Message boxes on the active window, captioned with the application title, through the
// Dialogs service.
void ShowInfo(const QString &text);
void ShowError(const QString &text);
// Yes/No question; true when answered Yes. No is the default button.
bool AskYesNo(const QString &text);

// The workstation's IPv4 address ("a.b.c.d") from resolving its host name; empty when the name
// does not resolve to an IPv4 address.
QString GetLocalIP();
QString GetLocalIP(const QString &hostName);
