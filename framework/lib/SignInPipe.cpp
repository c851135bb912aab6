/*
 * Carries a password from one process to another through a pipe on standard input. The sending
 * side encodes it and starts the program with startWithInput; the receiving side reads with
 * readHandOver, decodes, and can keep the result in a process-wide slot until it is forgotten.
 * Both sides share the header line and the size limit, so these must change together.
 */
#include "framework/lib/SignInPipe.h"

#include <QElapsedTimer>
#include <QProcess>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace insa::signin {

namespace {

const QByteArray Header = QByteArrayLiteral("insa-signin 1\n");
constexpr qsizetype MaxHandOver = 4096;

std::optional<QString> &handedOver()
{
    static std::optional<QString> password;
    return password;
}

} // namespace

QByteArray encodeSignIn(const QString &password)
{
    return Header + password.toUtf8().toBase64() + '\n';
}

std::optional<QString> decodeSignIn(const QByteArray &text)
{
    if (!text.startsWith(Header) || !text.endsWith('\n'))
        return std::nullopt;
    // Cuts off the header and the final newline. For the password "ab" the text is the 14-byte
    // header, "YWI=" and a newline, 19 bytes in all, which leaves 19 - 14 - 1 = 4.
    const QByteArray body = text.mid(Header.size(), text.size() - Header.size() - 1);
    if (body.isEmpty() || body.contains('\n'))
        return std::nullopt;
    const auto decoded = QByteArray::fromBase64Encoding(body, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.isEmpty())
        return std::nullopt;
    return QString::fromUtf8(decoded.decoded);
}

QByteArray readHandOver(int fd)
{
    struct stat st
    {
    };
    if (::fstat(fd, &st) != 0 || !(S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode)))
        return {};
    QByteArray data;
    QElapsedTimer timer;
    timer.start();
    char buffer[512];
    // Exactly 4096 bytes still go round once more to meet the end of input; one byte more ends the
    // loop and the whole input is dropped.
    while (data.size() <= MaxHandOver) {
        // The five seconds cover the whole transfer, not each read: after 1200 ms the next poll
        // waits at most 3800 ms.
        const qint64 left = 5000 - timer.elapsed();
        if (left <= 0)
            return {};
        pollfd p { fd, POLLIN, 0 };
        const int ready = ::poll(&p, 1, static_cast<int>(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return {};
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return {};
        // Only end of input makes the data complete, so a writer that keeps its end open gets
        // nothing accepted.
        if (n == 0)
            return data;
        data.append(buffer, n);
    }
    return {};
}

void keepHandedOverPassword(const QString &password)
{
    handedOver() = password;
}

std::optional<QString> handedOverPassword()
{
    return handedOver();
}

void forgetHandedOverPassword()
{
    if (handedOver())
        handedOver()->fill(u'\0');
    handedOver().reset();
}

bool startWithInput(const QString &program, const QStringList &arguments, const QString &workingDir,
    const QByteArray &input, qint64 *pid)
{
    int fds[2];
    // With O_CLOEXEC neither descriptor survives into a started program, where a leftover write
    // end would keep the end of input from arriving.
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return false;
    // The hand-over is small: the pipe holds it whole before the program starts.
    bool written = input.size() <= MaxHandOver;
    for (qsizetype done = 0; written && done < input.size();) {
        const ssize_t n = ::write(fds[1], input.constData() + done, static_cast<size_t>(input.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes counts as failure too, otherwise the loop could turn for ever.
        if (n <= 0)
            written = false;
        else
            done += n;
    }
    ::close(fds[1]);
    if (!written) {
        ::close(fds[0]);
        return false;
    }
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setWorkingDirectory(workingDir);
    // The path opens the pipe's read end anew as the program's input, so fds[0] must stay open
    // until startDetached has returned.
    process.setStandardInputFile(QStringLiteral("/proc/self/fd/%1").arg(fds[0]));
    const bool started = process.startDetached(pid);
    ::close(fds[0]);
    return started;
}

} // namespace insa::signin
