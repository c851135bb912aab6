/*
 * Reads the font family from an INI file beside the executable on each call.
 */
#include "framework/print/StatementFont.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace insa::print {

QString statementFontFamily()
{
    const QSettings settings(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("insa.ini")), QSettings::IniFormat);
    // A missing key and a value of blanks both end up empty and take the default.
    const QString family = settings.value(QStringLiteral("Print/StatementFont")).toString().trimmed();
    return family.isEmpty() ? QStringLiteral("Noto Sans Mono CJK KR") : family;
}

} // namespace insa::print
