/*
 * Enters the three card screens in the program registry, each under its class name as text, which
 * must stay unique.
 */
#include "labour/cards/Screens.h"

#include "framework/shell/ProgramRegistry.h"
#include "labour/cards/QGI301.h"
#include "labour/cards/QGI310.h"
#include "labour/cards/QGI360.h"

void registerLabourCardScreens()
{
    ProgramRegistry::registerScreen<TfrmQGI301>(QStringLiteral("TfrmQGI301"));
    ProgramRegistry::registerScreen<TfrmQGI310>(QStringLiteral("TfrmQGI310"));
    ProgramRegistry::registerScreen<TfrmQGI360>(QStringLiteral("TfrmQGI360"));
}
