/*
 * Makes the labourers' overtime part known to the program: its reports join the shared report
 * list, and its seven screens enter the registry under their class names.
 */
#include "labour/overtime/Screens.h"

#include "framework/shell/ProgramRegistry.h"
#include "labour/overtime/LabourOtDay.h"
#include "labour/overtime/LabourOvertimeReports.h"
#include "labour/overtime/QGI270.h"
#include "labour/overtime/QGI275.h"
#include "labour/overtime/QGI280.h"

void registerLabourOvertimeScreens()
{
    insa::report::programReports().add(insa::labour::labourOvertimeReports());
    // The compiler does not compare the text with the template argument, so a new line has to name
    // the class correctly in both places.
    ProgramRegistry::registerScreen<TfrmQGI270>(QStringLiteral("TfrmQGI270"));
    ProgramRegistry::registerScreen<TfrmQGI271>(QStringLiteral("TfrmQGI271"));
    ProgramRegistry::registerScreen<TfrmQGI272>(QStringLiteral("TfrmQGI272"));
    ProgramRegistry::registerScreen<TfrmQGI273>(QStringLiteral("TfrmQGI273"));
    ProgramRegistry::registerScreen<TfrmQGI275>(QStringLiteral("TfrmQGI275"));
    ProgramRegistry::registerScreen<TfrmQGI280>(QStringLiteral("TfrmQGI280"));
    ProgramRegistry::registerScreen<TfrmQGS200>(QStringLiteral("TfrmQGS200"));
}
