/*
 * Restricts files to their owner through the process umask, a check of the mode bits and an
 * exclusive create.
 */
#include "platform/db/OwnerOnlyFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace insa::files {

OwnerOnlyUmask::OwnerOnlyUmask()
    : m_previous(::umask(077))
{
}

OwnerOnlyUmask::~OwnerOnlyUmask()
{
    ::umask(m_previous);
}

bool openToOthers(const QString &path)
{
    struct stat st
    {
    };
    // A path that stat cannot examine gives false. Mode 0640 leaves 040 after the mask and gives
    // true.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && (st.st_mode & 077) != 0;
}

QString openToOthersMessage(const QString &what, const QString &path)
{
    return QStringLiteral("%1(%2)을(를) 다른 사용자도 읽을 수 있습니다.\r소유자만 읽을 수 있게 하세요. (chmod 600 %2)")
        .arg(what, path);
}

bool createOwnerOnly(const QString &path)
{
    const int fd
        = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    // O_EXCL makes open fail on an existing path; that counts as success, and the file's mode
    // stays as it was.
    return errno == EEXIST;
}

} // namespace insa::files
