#pragma once

#include "database/procs/messaging/SmsGateway.h"
#include "platform/db/DbError.h"
#include "platform/db/ErrorMap.h"

#include <QList>

namespace insa::test {

// Stands in for the SMS gateway under the name "test" (write "[Sms] Gateway=test" into insa.ini,
// or select it): records every hand-over and fails the one numbered `failAt` (1 = the first).
class SmsGatewayDouble
{
public:
    SmsGatewayDouble()
    {
        messaging::SmsGateway::registerKind(QStringLiteral("test"), [this] { return std::make_unique<Proxy>(*this); });
    }
    ~SmsGatewayDouble()
    {
        messaging::SmsGateway::deselect();
        messaging::SmsGateway::unregisterKind(QStringLiteral("test"));
    }
    SmsGatewayDouble(const SmsGatewayDouble &) = delete;
    SmsGatewayDouble &operator=(const SmsGatewayDouble &) = delete;

    QList<messaging::SmsHandOver> handed;
    int failAt = 0;

private:
    class Proxy : public messaging::SmsGateway
    {
    public:
        explicit Proxy(SmsGatewayDouble &owner)
            : m_owner(owner)
        {
        }
        void handOver(const messaging::SmsHandOver &message) override
        {
            if (m_owner.failAt > 0 && m_owner.handed.size() + 1 == m_owner.failAt)
                throw db::DbError(db::native::ConnectionLost,
                    db::DbError::oraMessage(db::native::ConnectionLost, QStringLiteral("gateway unreachable")));
            m_owner.handed << message;
        }

    private:
        SmsGatewayDouble &m_owner;
    };
};

} // namespace insa::test
