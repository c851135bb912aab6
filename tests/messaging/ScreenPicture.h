#pragma once

#include <QApplication>
#include <QDir>
#include <QWidget>

namespace insa::test {

// Saves a picture of the screen at 1024x768 into INSA_SCREEN_PNG_DIR when it is set.
inline void screenPicture(QWidget *form, const QString &name)
{
    const QString dir = qEnvironmentVariable("INSA_SCREEN_PNG_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    form->resize(1024, 768);
    QApplication::processEvents();
    form->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace insa::test
