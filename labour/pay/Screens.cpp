#include "labour/pay/Screens.h"

#include "framework/shell/ProgramRegistry.h"
#include "labour/pay/QGI060.h"

void registerLabourPayScreens()
{
    ProgramRegistry::registerScreen<TfrmQGI060>(QStringLiteral("TfrmQGI060"));
}
