#include "labour/monthly/Screens.h"

#include "framework/shell/ProgramRegistry.h"
#include "labour/monthly/QGS295.h"

void registerLabourMonthlyScreens()
{
    ProgramRegistry::registerScreen<TfrmQGS295>(QStringLiteral("TfrmQGS295"));
}
