/*
 * Keeps the process-wide table of gateway factories and the one gateway in use, and implements the
 * gateway that queues messages in a table. A kind is registered first, select() then builds it by
 * name, and a sender takes selected() and calls handOver() on it.
 */
#include "database/procs/messaging/SmsGateway.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QHash>

namespace insa::messaging {

namespace {

struct Gateways
{
    QHash<QString, SmsGateway::Factory> factories;
    // Owned here: a pointer from selected() is valid only until the next select() or deselect().
    std::unique_ptr<SmsGateway> selected;
};

Gateways &gateways()
{
    // Built on first use, so a kind can be registered even while other static objects are still
    // being set up.
    static Gateways g;
    return g;
}

} // namespace

void SmsGateway::registerKind(const QString &name, Factory factory)
{
    // " Queue " and "queue" are the same key; registering a name again replaces its factory.
    gateways().factories.insert(name.trimmed().toLower(), std::move(factory));
}

void SmsGateway::unregisterKind(const QString &name)
{
    // Only the factory goes; a gateway already selected stays in use.
    gateways().factories.remove(name.trimmed().toLower());
}

bool SmsGateway::select(const QString &name)
{
    Gateways &g = gateways();
    // Dropped before the lookup, so an unknown name or a throwing factory leaves none in use
    // rather than the former one.
    g.selected.reset();
    const auto found = g.factories.constFind(name.trimmed().toLower());
    if (name.trimmed().isEmpty() || found == g.factories.constEnd())
        return false;
    g.selected = (*found)();
    // A factory may return nothing, which counts as not selected.
    return g.selected != nullptr;
}

SmsGateway *SmsGateway::selected()
{
    return gateways().selected.get();
}

void SmsGateway::deselect()
{
    gateways().selected.reset();
}

// Only a reference is kept, so the connection must outlive the gateway's use.
QueueSmsGateway::QueueSmsGateway(db::Connection &smsDatabase)
    : m_sms(smsDatabase)
{
}

void QueueSmsGateway::handOver(const SmsHandOver &message)
{
    db::Transaction transaction(m_sms);
    db::Query insert(m_sms,
        QStringLiteral(
            "INSERT INTO SC_TRAN (TR_ID, TR_SENDDATE, TR_SENDSTAT, TR_PHONE, TR_CALLBACK, TR_MSG, TR_MSGTYPE, "
            "TR_ETC2) VALUES (:pTR_ID, :pTR_SENDDATE, 0, :pTR_PHONE, :pTR_CALLBACK, :pTR_MSG, "
            "CAST(:pTR_MSGTYPE AS INTEGER), :pTR_ETC2)"));
    // The kind is compared exactly: "S" gives 0, while "L" or a small "s" gives 5.
    insert.bind(QStringLiteral("pTR_ID"), message.senderEmpNo)
        .bind(QStringLiteral("pTR_SENDDATE"), m_sms.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
        .bind(QStringLiteral("pTR_PHONE"), message.phone)
        .bind(QStringLiteral("pTR_CALLBACK"), message.callback)
        .bind(QStringLiteral("pTR_MSG"), message.message)
        .bind(QStringLiteral("pTR_MSGTYPE"), message.kind == u"S" ? 0 : 5)
        .bind(QStringLiteral("pTR_ETC2"), message.recipientName);
    insert.exec();
    transaction.commit();
}

} // namespace insa::messaging
