#include "labour/pay/Screens.h"

#include "framework/shell/ProgramRegistry.h"
#include "labour/pay/QGI060.h"
#include "labour/pay/QGI120.h"
#include "labour/pay/QGS130.h"

void registerLabourPayScreens()
{
    ProgramRegistry::registerScreen<TfrmQGI060>(QStringLiteral("TfrmQGI060"));
    ProgramRegistry::registerScreen<TfrmQGI120>(QStringLiteral("TfrmQGI120"));
    ProgramRegistry::registerScreen<TfrmQGS130>(QStringLiteral("TfrmQGS130"));
}
