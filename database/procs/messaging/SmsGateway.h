#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace insa::db {
class Connection;
}

namespace insa::messaging {

// One checked message for the gateway.
struct SmsHandOver
{
    QString phone; // the recipient's number, digits only
    QString callback; // the number the recipient may answer
    QString message; // the finished text
    QString kind; // hand-over kind ("S", "L", "K", "E", "B", "A", "I")
    QString senderEmpNo; // the signed-in user who sends it
    QString recipientName; // the one person the number belongs to, empty when none or several
};

// Where PR_QMI010_01 hands its messages over. The gateway in use is chosen by name, the setting
// Gateway of group [Sms] in insa.ini ("queue"; docs/messaging.md); without one nothing is sent.
class SmsGateway
{
public:
    virtual ~SmsGateway() = default;

    // Takes one message; throws (DbError or another std::exception) when it cannot.
    virtual void handOver(const SmsHandOver &message) = 0;

    // Makes the gateway of a name; registered by whoever can build it (the messaging screens
    // register "queue", the tests their double).
    using Factory = std::function<std::unique_ptr<SmsGateway>()>;
    static void registerKind(const QString &name, Factory factory);
    static void unregisterKind(const QString &name);

    // Makes the gateway of this name the one in use; false (and none in use) when the name is
    // empty or unknown. Throws what the factory throws.
    static bool select(const QString &name);
    // The gateway in use, nullptr when none is selected.
    static SmsGateway *selected();
    static void deselect();
};

// The gateway "queue": one waiting row of SC_TRAN per message in the SMS database, committed at
// once (a savepoint inside a transaction the connection already has), for the gateway program that
// polls that table. TR_SENDDATE is that database's server time; TR_MSGTYPE 0 for a short message,
// 5 for every other kind.
class QueueSmsGateway : public SmsGateway
{
public:
    explicit QueueSmsGateway(db::Connection &smsDatabase);
    void handOver(const SmsHandOver &message) override;

private:
    db::Connection &m_sms;
};

} // namespace insa::messaging
