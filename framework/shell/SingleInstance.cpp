/*
 * Decides through a lock file whether this copy is the first. The first copy keeps the lock and
 * listens on a local socket; a later one fails to lock, sends the raise message and returns false.
 * An event loop must run for the first copy to receive that message.
 */
#include "framework/shell/SingleInstance.h"

#include "framework/lib/LocalChannels.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

SingleInstance::SingleInstance(QObject *parent)
    : QObject(parent)
{
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    m_lock = std::make_unique<QLockFile>(
        QDir(dir).filePath(insa::channels::programServerName() + QStringLiteral(".lock")));
    // Zero means a lock never expires by age; with Qt's default of 30 seconds, a long-running
    // copy's lock could count as stale.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(0)) {
        insa::channels::send(insa::channels::programServerName(), insa::channels::Raise);
        return false;
    }
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // A crashed copy can leave its socket file behind on Unix, which would make listen() fail.
    // Holding the lock first keeps this from removing a running copy's socket.
    QLocalServer::removeServer(insa::channels::programServerName());
    m_server->listen(insa::channels::programServerName());
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().startsWith(insa::channels::Raise.trimmed()) && m_raise)
                    m_raise();
            });
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
    return true;
}
