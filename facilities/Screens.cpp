#include "facilities/Screens.h"

#include "facilities/QIH153.h"
#include "facilities/QII070.h"
#include "facilities/QII075.h"
#include "facilities/QII090.h"
#include "facilities/QII095.h"
#include "framework/shell/ProgramRegistry.h"

void registerFacilitiesScreens()
{
    ProgramRegistry::registerScreen<TfrmQII070>(QStringLiteral("TfrmQII070"));
    ProgramRegistry::registerScreen<TfrmQII075>(QStringLiteral("TfrmQII075"));
    ProgramRegistry::registerScreen<TfrmQII090>(QStringLiteral("TfrmQII090"));
    ProgramRegistry::registerScreen<TfrmQII095>(QStringLiteral("TfrmQII095"));
    ProgramRegistry::registerScreen<TfrmQIH153>(QStringLiteral("TfrmQIH153"));
}
