/*
 * Makes the settings screens available to the program registry, each under its class name as text.
 */
#include "framework/settings/Screens.h"

#include "framework/settings/QJI010.h"
#include "framework/settings/QJI020.h"
#include "framework/settings/QJI030.h"
#include "framework/settings/QJI040.h"
#include "framework/settings/QJI050.h"
#include "framework/settings/QJI060.h"
#include "framework/shell/ProgramRegistry.h"

void registerSettingsScreens()
{
    // Each text must equal the class name that the registry's program table gives for the id;
    // otherwise create() finds no factory for it.
    ProgramRegistry::registerScreen<TfrmQJI010>(QStringLiteral("TfrmQJI010"));
    ProgramRegistry::registerScreen<TfrmQJI020>(QStringLiteral("TfrmQJI020"));
    ProgramRegistry::registerScreen<TfrmQJI030>(QStringLiteral("TfrmQJI030"));
    ProgramRegistry::registerScreen<TfrmQJI040>(QStringLiteral("TfrmQJI040"));
    ProgramRegistry::registerScreen<TfrmQJI050>(QStringLiteral("TfrmQJI050"));
    ProgramRegistry::registerScreen<TfrmQJI060>(QStringLiteral("TfrmQJI060"));
}
