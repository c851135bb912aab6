#include "labour/overtime/Screens.h"

#include "framework/shell/ProgramRegistry.h"
#include "labour/overtime/QGI270.h"

void registerLabourOvertimeScreens()
{
    ProgramRegistry::registerScreen<TfrmQGI270>(QStringLiteral("TfrmQGI270"));
}
