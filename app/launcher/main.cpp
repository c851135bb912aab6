// insa-launcher: signs a user in and starts insa with its four parameters.
#include "app/launcher/TfrmLauncher.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("insa-launcher"));
    insa::launcher::TfrmLauncher window(QCoreApplication::applicationDirPath());
    window.show();
    window.activateWindow();
    return QApplication::exec();
}
