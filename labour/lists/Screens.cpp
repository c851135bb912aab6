/*
 * Makes the four list screens of the labour area known to the program registry, each under its
 * class name as the text key it is registered by.
 */
#include "labour/lists/Screens.h"

#include "framework/shell/ProgramRegistry.h"
#include "labour/lists/QGS015.h"
#include "labour/lists/QGS040.h"
#include "labour/lists/QGS050.h"
#include "labour/lists/QGS210.h"

void registerLabourListScreens()
{
    ProgramRegistry::registerScreen<TfrmQGS015>(QStringLiteral("TfrmQGS015"));
    ProgramRegistry::registerScreen<TfrmQGS040>(QStringLiteral("TfrmQGS040"));
    ProgramRegistry::registerScreen<TfrmQGS050>(QStringLiteral("TfrmQGS050"));
    ProgramRegistry::registerScreen<TfrmQGS210>(QStringLiteral("TfrmQGS210"));
}
