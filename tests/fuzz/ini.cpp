// The settings files the program reads at start-up: the database aliases and the cipher keys.
#include "framework/lib/Cipher.h"
#include "platform/db/ConnectionConfig.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir dir;
    static int run = 0;
    // A new name each time: QSettings keeps files it has read in a cache.
    const QString path = dir.filePath(QStringLiteral("settings%1.ini").arg(++run));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    for (const char *alias : { "INSA", "ORAHX", "Cipher" }) {
        try {
            (void)insa::db::ConnectionConfig::fromIni(path, QLatin1String(alias));
        } catch (const std::exception &) {
        }
    }
    try {
        (void)LoadCipherKeys(path);
    } catch (const std::exception &) {
    }
    QFile::remove(path);
    return 0;
}
