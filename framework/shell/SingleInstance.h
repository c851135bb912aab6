#pragma once

#include <QLockFile>
#include <QObject>
#include <functional>
#include <memory>

class QLocalServer;

// Keeps one running copy per user: a lock file held for the program's lifetime, and a local
// socket on which a second copy asks the first to bring its main window to the front.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit SingleInstance(QObject *parent = nullptr);
    ~SingleInstance() override;

    // True when this copy is the first; otherwise the running copy has been asked to come to the
    // front and this copy must end.
    bool acquire();
    // Called in the first copy when a second one starts.
    void onRaiseRequest(std::function<void()> handler) { m_raise = std::move(handler); }

private:
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
    std::function<void()> m_raise;
};
