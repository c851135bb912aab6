/*
 * Registers TfrmZZI090 under its class name with the program registry.
 */
#include "framework/forms/Screens.h"

#include "framework/forms/ZZI090.h"
#include "framework/shell/ProgramRegistry.h"

void registerFormScreens()
{
    ProgramRegistry::registerScreen<TfrmZZI090>(QStringLiteral("TfrmZZI090"));
}
