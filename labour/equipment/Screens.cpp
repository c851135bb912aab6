#include "labour/equipment/Screens.h"

#include "framework/shell/ProgramRegistry.h"
#include "labour/equipment/QGI080.h"

void registerLabourEquipmentScreens()
{
    ProgramRegistry::registerScreen<TfrmQGI080>(QStringLiteral("TfrmQGI080"));
}
