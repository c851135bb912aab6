/*
 * Adds the labour attendance reports to the shared report list and registers the eight screens
 * under the text of their class names. Nothing here creates a screen; registerScreen gets the
 * class as template argument, so each form's header has to be included.
 */
#include "labour/attendance/Screens.h"

#include "framework/shell/ProgramRegistry.h"
#include "labour/attendance/LabourAttendanceReports.h"
#include "labour/attendance/QGI100.h"
#include "labour/attendance/QGI105.h"
#include "labour/attendance/QGI116.h"
#include "labour/attendance/QGP105.h"
#include "labour/attendance/QGP107.h"
#include "labour/attendance/QGP108.h"
#include "labour/attendance/QGS110.h"

void registerLabourAttendanceScreens()
{
    insa::report::programReports().add(insa::labour::labourAttendanceReports());
    ProgramRegistry::registerScreen<TfrmQGI100>(QStringLiteral("TfrmQGI100"));
    ProgramRegistry::registerScreen<TfrmQGI105>(QStringLiteral("TfrmQGI105"));
    // No header above carries this name; the class comes in through one of the others.
    ProgramRegistry::registerScreen<TfrmQGI115>(QStringLiteral("TfrmQGI115"));
    ProgramRegistry::registerScreen<TfrmQGI116>(QStringLiteral("TfrmQGI116"));
    ProgramRegistry::registerScreen<TfrmQGP105>(QStringLiteral("TfrmQGP105"));
    ProgramRegistry::registerScreen<TfrmQGP107>(QStringLiteral("TfrmQGP107"));
    ProgramRegistry::registerScreen<TfrmQGP108>(QStringLiteral("TfrmQGP108"));
    ProgramRegistry::registerScreen<TfrmQGS110>(QStringLiteral("TfrmQGS110"));
}
