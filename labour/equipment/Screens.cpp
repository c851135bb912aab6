/*
 * Registers three form classes with the program registry, each under a string equal to its class
 * name; the two must stay in step.
 */
#include "labour/equipment/Screens.h"

#include "framework/shell/ProgramRegistry.h"
#include "labour/equipment/QGI020.h"
#include "labour/equipment/QGI080.h"
#include "labour/equipment/QGP080.h"

void registerLabourEquipmentScreens()
{
    ProgramRegistry::registerScreen<TfrmQGI020>(QStringLiteral("TfrmQGI020"));
    ProgramRegistry::registerScreen<TfrmQGI080>(QStringLiteral("TfrmQGI080"));
    ProgramRegistry::registerScreen<TfrmQGP080>(QStringLiteral("TfrmQGP080"));
}
