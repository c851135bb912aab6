#include "messaging/Screens.h"

#include "database/procs/messaging/SmsGateway.h"
#include "framework/shell/ProgramRegistry.h"
#include "messaging/QMS010.h"
#include "messaging/QMS020.h"

void registerMessagingScreens()
{
    ProgramRegistry::registerScreen<TfrmQMS010>(QStringLiteral("TfrmQMS010"));
    ProgramRegistry::registerScreen<TfrmQMS020>(QStringLiteral("TfrmQMS020"));
    insa::messaging::SmsGateway::registerKind(
        QStringLiteral("queue"), [] { return std::make_unique<insa::messaging::QueueSmsGateway>(SmsScreen::smsDb()); });
}
