/*
 * Puts the two work plan screens into the program registry under their class names.
 */
#include "labour/plans/Screens.h"

#include "framework/shell/ProgramRegistry.h"
#include "labour/plans/QGI290.h"

void registerLabourPlanScreens()
{
    ProgramRegistry::registerScreen<TfrmQGI290>(QStringLiteral("TfrmQGI290"));
    ProgramRegistry::registerScreen<TfrmQGI295>(QStringLiteral("TfrmQGI295"));
}
