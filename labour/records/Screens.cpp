/*
 * Registers the TfrmQGI010 form with the program registry under its class name.
 */
#include "labour/records/Screens.h"

#include "framework/shell/ProgramRegistry.h"
#include "labour/records/QGI010.h"

void registerLabourRecordScreens()
{
    ProgramRegistry::registerScreen<TfrmQGI010>(QStringLiteral("TfrmQGI010"));
}
