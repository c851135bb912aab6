// insa-launcher: signs a user in and starts insa with its four parameters.
//
//   insa-launcher                       the sign-in window
//   insa-launcher --close-with-program  the same, closing when the program's main window closes
//   insa-launcher --encipher-password   reads a database password from standard input and prints
//                                       the text to store as [Database] Password of insa-launcher.ini
#include "app/launcher/LauncherSettings.h"
#include "app/launcher/TfrmLauncher.h"
#include "framework/lib/Cipher.h"
#include "platform/widgets/StandardTexts.h"

#include <QApplication>
#include <QTextStream>

#include <cstring>

namespace {

int encipherPassword()
{
    QTextStream in(stdin);
    const QString password = in.readLine();
    try {
        QTextStream(stdout) << insa::launcher::LauncherSettings::encipherPassword(
            QCoreApplication::applicationDirPath(), password)
                            << Qt::endl;
        return 0;
    } catch (const CipherError &e) {
        QTextStream(stderr) << e.what() << Qt::endl;
        return 1;
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 2 && std::strcmp(argv[1], "--encipher-password") == 0) {
        QCoreApplication app(argc, argv);
        return encipherPassword();
    }
    QApplication app(argc, argv);
    insa::widgets::installStandardTexts(&app);
    QCoreApplication::setApplicationName(QStringLiteral("insa-launcher"));
    insa::launcher::TfrmLauncher window(QCoreApplication::applicationDirPath());
    window.setCloseWithProgram(QCoreApplication::arguments().contains(QStringLiteral("--close-with-program")));
    window.show();
    window.activateWindow();
    return QApplication::exec();
}
