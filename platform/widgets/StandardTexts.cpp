/*
 * Gives Qt's standard dialogs Korean texts and works out the path where a file dialog opens.
 */
#include "platform/widgets/StandardTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>

namespace insa::widgets {

bool installStandardTexts(QCoreApplication *app)
{
    // The application owns the translator, which must outlive this call because installing does
    // not copy it.
    auto *translator = new QTranslator(app);
    if (!translator->load(QLocale(QLocale::Korean, QLocale::SouthKorea), QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

QString dialogStartPath(const QString &dir, const QString &lastFolder, const QString &documents)
{
    const QString folder = lastFolder.isEmpty() ? documents : lastFolder;
    if (dir.isEmpty())
        return folder;
    // Any separator marks a path to keep as given. Only a bare name goes on: "a.txt" with last
    // folder "/data" gives "/data/a.txt".
    if (QDir::isAbsolutePath(dir) || dir.contains(u'/') || dir.contains(u'\\'))
        return dir;
    return QDir(folder).filePath(dir);
}

QString documentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // mkpath() also succeeds when the folder already exists.
    if (!documents.isEmpty() && QDir().mkpath(documents))
        return documents;
    return QDir::homePath();
}

} // namespace insa::widgets
