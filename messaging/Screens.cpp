/*
 * Makes the messaging area known to the program in one call: its report definitions, its screen
 * classes, each under its own class name, and the SMS gateway kind "queue".
 */
#include "messaging/Screens.h"

#include "database/procs/messaging/SmsGateway.h"
#include "framework/shell/ProgramRegistry.h"
#include "messaging/QMM111.h"
#include "messaging/QMM222.h"
#include "messaging/QMS010.h"
#include "messaging/QMS020.h"
#include "messaging/QMS030.h"
#include "messaging/QMS040.h"
#include "messaging/reports/MessagingReports.h"

void registerMessagingScreens()
{
    insa::report::programReports().add(insa::messaging::messagingReports());
    ProgramRegistry::registerScreen<TfrmQMS010>(QStringLiteral("TfrmQMS010"));
    ProgramRegistry::registerScreen<TfrmQMS020>(QStringLiteral("TfrmQMS020"));
    ProgramRegistry::registerScreen<TfrmQMS030>(QStringLiteral("TfrmQMS030"));
    ProgramRegistry::registerScreen<TfrmQMS040>(QStringLiteral("TfrmQMS040"));
    // The pay statements by mail and the promotional member mail.
    ProgramRegistry::registerScreen<TfrmQMM111>(QStringLiteral("TfrmQMM111"));
    ProgramRegistry::registerScreen<TfrmQMM222>(QStringLiteral("TfrmQMM222"));
    // smsDb() stands inside the lambda, so ZADOZARConn is looked up and opened, or its DbError
    // thrown, when the lambda runs and not when it is passed here.
    insa::messaging::SmsGateway::registerKind(
        QStringLiteral("queue"), [] { return std::make_unique<insa::messaging::QueueSmsGateway>(SmsScreen::smsDb()); });
}
