#include "platform/office/DesktopOpen.h"

#include <QDesktopServices>
#include <QUrl>

namespace insa::office {

bool openWithDesktop(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace insa::office
