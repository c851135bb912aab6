/*
 * Adds the labourers' monthly reports to the shared report registry and registers five screen
 * classes, so that the program registry can find each class by a string.
 */
#include "labour/monthly/Screens.h"

#include "framework/shell/ProgramRegistry.h"
#include "labour/monthly/LabourMonthlyReports.h"
#include "labour/monthly/QGI118.h"
#include "labour/monthly/QGI119.h"
#include "labour/monthly/QGP125.h"
#include "labour/monthly/QGS120.h"
#include "labour/monthly/QGS295.h"

void registerLabourMonthlyScreens()
{
    insa::report::programReports().add(insa::labour::monthly::labourMonthlyReports());
    // The string is the lookup key and repeats the class name, so a renamed class needs both parts
    // changed.
    ProgramRegistry::registerScreen<TfrmQGI118>(QStringLiteral("TfrmQGI118"));
    ProgramRegistry::registerScreen<TfrmQGI119>(QStringLiteral("TfrmQGI119"));
    ProgramRegistry::registerScreen<TfrmQGP125>(QStringLiteral("TfrmQGP125"));
    ProgramRegistry::registerScreen<TfrmQGS120>(QStringLiteral("TfrmQGS120"));
    ProgramRegistry::registerScreen<TfrmQGS295>(QStringLiteral("TfrmQGS295"));
}
