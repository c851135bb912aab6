/*
 * Makes the overtime module's reports and screens known to the program. Reports go into the shared
 * report registry first; then each screen class is registered under a text key that repeats its
 * class name.
 */
#include "overtime/Screens.h"

#include "framework/shell/ProgramRegistry.h"
#include "overtime/QBI060.h"
#include "overtime/QBI065.h"
#include "overtime/QBI070.h"
#include "overtime/QBI075.h"
#include "overtime/QBI250.h"
#include "overtime/QBS110.h"
#include "overtime/reports/OvertimeReports.h"
#include "workforce/QBP060.h"

void registerOvertimeScreens()
{
    insa::report::programReports().add(insa::overtime::overtimeReports());
    ProgramRegistry::registerScreen<TfrmQBI060>(QStringLiteral("TfrmQBI060"));
    ProgramRegistry::registerScreen<TfrmQBI065>(QStringLiteral("TfrmQBI065"));
    ProgramRegistry::registerScreen<TfrmQBI070>(QStringLiteral("TfrmQBI070"));
    ProgramRegistry::registerScreen<TfrmQBI075>(QStringLiteral("TfrmQBI075"));
    ProgramRegistry::registerScreen<TfrmQBI250>(QStringLiteral("TfrmQBI250"));
    // This screen's class comes from the workforce folder but is registered with the overtime
    // screens.
    ProgramRegistry::registerScreen<TfrmQBP060>(QStringLiteral("TfrmQBP060"));
    ProgramRegistry::registerScreen<TfrmQBS110>(QStringLiteral("TfrmQBS110"));
    // Declared in QBS110.h together with its sibling, so it has no include of its own.
    ProgramRegistry::registerScreen<TfrmQBS115>(QStringLiteral("TfrmQBS115"));
}
