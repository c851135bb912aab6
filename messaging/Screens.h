#pragma once

// Registers the messaging screens with the program registry, and the SMS gateway "queue" (the
// send table of the SMS database, ZADOZARConn) with the gateways that [Sms] Gateway may name.
void registerMessagingScreens();
