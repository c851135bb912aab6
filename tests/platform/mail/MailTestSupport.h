#pragma once

#include "platform/text/Cp949.h"

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace insa::test {

inline QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One of the servers of servers.py, run with Debian's Python; stopped with the test.
class PythonServer
{
public:
    // Starts the server and reads the port it listens on; 0 when it did not start.
    int start(const QStringList &arguments)
    {
        m_process.setProgram(QStringLiteral("/usr/bin/python3"));
        m_process.setArguments(QStringList { QStringLiteral(INSA_MAIL_SERVERS) } + arguments);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start();
        if (!m_process.waitForStarted(5000))
            return 0;
        while (!m_process.canReadLine())
            if (!m_process.waitForReadyRead(5000))
                return 0;
        return m_process.readLine().trimmed().toInt();
    }
    ~PythonServer()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }

private:
    QProcess m_process;
};

// The unfolded value of a header of a message (the first occurrence); empty when absent.
inline QByteArray headerValue(const QByteArray &message, const QByteArray &name)
{
    const QByteArray head = message.left(message.indexOf("\r\n\r\n") + 2);
    const QList<QByteArray> lines = head.split('\n');
    QByteArray value;
    bool in = false;
    for (QByteArray line : lines) {
        line.chop(line.endsWith('\r') ? 1 : 0);
        if (in && (line.startsWith(' ') || line.startsWith('\t'))) {
            value += line;
            continue;
        }
        if (in)
            break;
        if (line.toLower().startsWith(QByteArray(name.toLower() + ':'))) {
            value = line.mid(name.size() + 1);
            in = true;
        }
    }
    return value.trimmed();
}

// Decodes RFC 2047 "B" words of a CP949 or UTF-8 charset; blanks between adjacent words vanish.
inline QString decodeWords(const QByteArray &value)
{
    static const QRegularExpression word(QStringLiteral("=\\?([^?]+)\\?[Bb]\\?([A-Za-z0-9+/=]*)\\?=(\\s+(?==\\?))?"));
    const QString text = QString::fromLatin1(value);
    QString out;
    qsizetype at = 0;
    for (auto it = word.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out += text.mid(at, m.capturedStart() - at);
        const QByteArray bytes = QByteArray::fromBase64(m.captured(2).toLatin1());
        out += m.captured(1).compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0 ? QString::fromUtf8(bytes)
                                                                                       : text::fromCp949(bytes).text;
        at = m.capturedEnd();
    }
    return out + text.mid(at);
}

} // namespace insa::test
