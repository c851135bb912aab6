#include "settlement/Screens.h"

#include "framework/shell/ProgramRegistry.h"
#include "settlement/QEP142.h"

void registerSettlementScreens()
{
    ProgramRegistry::registerScreen<TfrmQEP142>(QStringLiteral("TfrmQEP142"));
}
