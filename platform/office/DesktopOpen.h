#pragma once

#include <QString>

#include <functional>

namespace insa::office {

// Opens a file with the desktop's default application for its type; false when none could be
// started. A spreadsheet opens in LibreOffice Calc where it is installed; otherwise xdg-open
// chooses. Without a screen (offscreen or minimal platform) only a registered file-URL handler
// takes it. Exports take it as a parameter so that tests can stand in for the desktop.
using FileOpener = std::function<bool(const QString &path)>;

bool openWithDesktop(const QString &path);

} // namespace insa::office
