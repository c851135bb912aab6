/*
 * Puts the test subsystem's one screen into the program registry under its class name.
 */
#include "tests/framework/shell/subsystem/Screens.h"

#include "framework/shell/ProgramRegistry.h"
#include "tests/framework/shell/subsystem/ZZT010.h"

void registerTestSubsystemScreens()
{
    ProgramRegistry::registerScreen<TfrmZZT010>(QStringLiteral("TfrmZZT010"));
}
