/*
 * Makes the payroll part known to the rest of the program. A single function first adds the
 * payroll reports to the program-wide report collection and then registers the screen classes one
 * by one, each under its class name as a string. It keeps no state of its own; what it adds lives
 * in the report collection and in ProgramRegistry.
 */
#include "payroll/Screens.h"

#include "framework/shell/ProgramRegistry.h"
#include "payroll/base/QDI010.h"
#include "payroll/base/QDI020.h"
#include "payroll/base/QDI030.h"
#include "payroll/base/QDI080.h"
#include "payroll/base/QDI090.h"
#include "payroll/base/QDI110.h"
#include "payroll/base/QDS100.h"
#include "payroll/base/QDS320.h"
#include "payroll/creditunion/QDI040.h"
#include "payroll/creditunion/QDI050.h"
#include "payroll/creditunion/QDI060.h"
#include "payroll/creditunion/QDS070.h"
#include "payroll/insurance/QDI120.h"
#include "payroll/insurance/QDI230.h"
#include "payroll/insurance/QDS130.h"
#include "payroll/insurance/QHI010.h"
#include "payroll/insurance/QHI020.h"
#include "payroll/ledgers/QDS150.h"
#include "payroll/ledgers/QDS160.h"
#include "payroll/ledgers/QDS190.h"
#include "payroll/ledgers/QDS270.h"
#include "payroll/reports/PayrollReports.h"
#include "payroll/run/QDI140.h"
#include "payroll/run/QDI200.h"
#include "payroll/run/QDI210.h"
#include "payroll/run/QDI220.h"
#include "payroll/run/QDI260.h"
#include "payroll/run/QDI340.h"
#include "payroll/statements/QDI350.h"
#include "payroll/statements/QDI360.h"
#include "payroll/statements/QDP360.h"
#include "payroll/statements/QDS170.h"
#include "payroll/statements/QDS300.h"
#include "payroll/statistics/QDS180.h"
#include "payroll/statistics/QDS185.h"
#include "payroll/statistics/QDS210.h"
#include "payroll/statistics/QDS240.h"
#include "payroll/statistics/QDS250.h"
#include "payroll/statistics/QDS280.h"
#include "payroll/statistics/QDS310.h"
#include "payroll/statistics/QDS330.h"

// Has to run before a payroll screen is asked for by name. The compiler checks that the class in
// angle brackets exists, but not that the string agrees with it: TfrmQDS180 registered with the
// text of TfrmQDS185 would still build. A new screen needs its header above and a line here, with
// the name written the same way twice.
void registerPayrollScreens()
{
    // TfrmPayReportQuery points its viewer's BuiltIns at this same payrollReports() object, so a
    // report added there reaches both the query screens and this collection.
    insa::report::programReports().add(insa::payroll::payrollReports());
    ProgramRegistry::registerScreen<TfrmQDI010>(QStringLiteral("TfrmQDI010"));
    ProgramRegistry::registerScreen<TfrmQDI020>(QStringLiteral("TfrmQDI020"));
    ProgramRegistry::registerScreen<TfrmQDI030>(QStringLiteral("TfrmQDI030"));
    ProgramRegistry::registerScreen<TfrmQDI080>(QStringLiteral("TfrmQDI080"));
    ProgramRegistry::registerScreen<TfrmQDI090>(QStringLiteral("TfrmQDI090"));
    ProgramRegistry::registerScreen<TfrmQDI110>(QStringLiteral("TfrmQDI110"));
    ProgramRegistry::registerScreen<TfrmQDS100>(QStringLiteral("TfrmQDS100"));
    ProgramRegistry::registerScreen<TfrmQDS150>(QStringLiteral("TfrmQDS150"));
    ProgramRegistry::registerScreen<TfrmQDS190>(QStringLiteral("TfrmQDS190"));
    ProgramRegistry::registerScreen<TfrmQDS270>(QStringLiteral("TfrmQDS270"));
    // This class has no header of its own in the list above; its declaration comes in through one
    // of the others, so removing an include that looks unneeded can break this line.
    ProgramRegistry::registerScreen<TfrmQDS290>(QStringLiteral("TfrmQDS290"));
    ProgramRegistry::registerScreen<TfrmQDS320>(QStringLiteral("TfrmQDS320"));
    ProgramRegistry::registerScreen<TfrmQDS160>(QStringLiteral("TfrmQDS160"));
    ProgramRegistry::registerScreen<TfrmQDS170>(QStringLiteral("TfrmQDS170"));
    ProgramRegistry::registerScreen<TfrmQDS300>(QStringLiteral("TfrmQDS300"));
    ProgramRegistry::registerScreen<TfrmQDS250>(QStringLiteral("TfrmQDS250"));
    ProgramRegistry::registerScreen<TfrmQDS280>(QStringLiteral("TfrmQDS280"));
    ProgramRegistry::registerScreen<TfrmQDS330>(QStringLiteral("TfrmQDS330"));
    ProgramRegistry::registerScreen<TfrmQDI120>(QStringLiteral("TfrmQDI120"));
    ProgramRegistry::registerScreen<TfrmQDI140>(QStringLiteral("TfrmQDI140"));
    ProgramRegistry::registerScreen<TfrmQDI210>(QStringLiteral("TfrmQDI210"));
    ProgramRegistry::registerScreen<TfrmQHI010>(QStringLiteral("TfrmQHI010"));
    ProgramRegistry::registerScreen<TfrmQHI020>(QStringLiteral("TfrmQHI020"));
    ProgramRegistry::registerScreen<TfrmQDI200>(QStringLiteral("TfrmQDI200"));
    ProgramRegistry::registerScreen<TfrmQDI220>(QStringLiteral("TfrmQDI220"));
    ProgramRegistry::registerScreen<TfrmQDS210>(QStringLiteral("TfrmQDS210"));
    ProgramRegistry::registerScreen<TfrmQDI230>(QStringLiteral("TfrmQDI230"));
    ProgramRegistry::registerScreen<TfrmQDI260>(QStringLiteral("TfrmQDI260"));
    // Unlike the two statistics screens QDS180 and QDS185 below, this class also overrides adding,
    // editing, saving and deleting.
    ProgramRegistry::registerScreen<TfrmQDI340>(QStringLiteral("TfrmQDI340"));
    ProgramRegistry::registerScreen<TfrmQDS130>(QStringLiteral("TfrmQDS130"));
    ProgramRegistry::registerScreen<TfrmQDI350>(QStringLiteral("TfrmQDI350"));
    ProgramRegistry::registerScreen<TfrmQDI360>(QStringLiteral("TfrmQDI360"));
    ProgramRegistry::registerScreen<TfrmQDP360>(QStringLiteral("TfrmQDP360"));
    // Declared through another screen's header too, like TfrmQDS290.
    ProgramRegistry::registerScreen<TfrmQDP370>(QStringLiteral("TfrmQDP370"));
    // This screen and the next are built from the same parts, a RunSearch line and tabs derived
    // from GridTab, but neither derives from the other. Each needs its own registration, and a
    // change to the shared parts affects both.
    ProgramRegistry::registerScreen<TfrmQDS180>(QStringLiteral("TfrmQDS180"));
    ProgramRegistry::registerScreen<TfrmQDS185>(QStringLiteral("TfrmQDS185"));
    ProgramRegistry::registerScreen<TfrmQDS310>(QStringLiteral("TfrmQDS310"));
    ProgramRegistry::registerScreen<TfrmQDI040>(QStringLiteral("TfrmQDI040"));
    ProgramRegistry::registerScreen<TfrmQDI050>(QStringLiteral("TfrmQDI050"));
    ProgramRegistry::registerScreen<TfrmQDI060>(QStringLiteral("TfrmQDI060"));
    ProgramRegistry::registerScreen<TfrmQDS070>(QStringLiteral("TfrmQDS070"));
    ProgramRegistry::registerScreen<TfrmQDS240>(QStringLiteral("TfrmQDS240"));
}
