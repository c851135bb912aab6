#include "labour/attendance/Screens.h"

#include "framework/shell/ProgramRegistry.h"
#include "labour/attendance/QGI100.h"
#include "labour/attendance/QGI105.h"

void registerLabourAttendanceScreens()
{
    ProgramRegistry::registerScreen<TfrmQGI100>(QStringLiteral("TfrmQGI100"));
    ProgramRegistry::registerScreen<TfrmQGI105>(QStringLiteral("TfrmQGI105"));
}
