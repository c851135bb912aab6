#pragma once

#include <QString>

class QCoreApplication;

namespace insa::widgets {

// Loads Qt's Korean translation of its own texts (the buttons of message boxes, the file and
// print dialogs) into the application, so that the standard dialogs speak the program's
// language. Returns false when the translation is not installed (Debian: qt6-translations-l10n);
// the dialogs then stay in English.
bool installStandardTexts(QCoreApplication *app);

// The folder or file a file dialog opens at. A caller's path with a folder is kept; an empty one
// becomes the last folder used (or the user's documents folder before any), and a bare file name
// (a suggested name) is put into that folder. Never the program's working folder.
QString dialogStartPath(const QString &dir, const QString &lastFolder, const QString &documents);

// The documents folder a file dialog starts in before any folder was used: the user's documents
// folder (QStandardPaths::DocumentsLocation), made when it does not exist, so that a dialog never
// falls back to the program's working folder; the home folder when it cannot be made.
QString documentsFolder();

} // namespace insa::widgets
