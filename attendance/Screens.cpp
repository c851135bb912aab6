/*
 * Ties the class of each attendance screen to a text name, so that the program registry can know a
 * screen by a string instead of by its type. One function does all the work: it first adds the
 * attendance reports to the shared program reports, then registers the screens one by one. It
 * creates no screen itself, and a class left out of the list stays unknown to the registry by
 * name.
 */
#include "attendance/Screens.h"

#include "attendance/closing/QBI080.h"
#include "attendance/closing/QBI100.h"
#include "attendance/closing/QBI130.h"
#include "attendance/closing/QBI160.h"
#include "attendance/closing/QBP290.h"
#include "attendance/closing/QBS030.h"
#include "attendance/closing/QBS290.h"
#include "attendance/daily/QBI040.h"
#include "attendance/daily/QBI050.h"
#include "attendance/daily/QBI090.h"
#include "attendance/daily/QBP040.h"
#include "attendance/daily/QBP050.h"
#include "attendance/plans/PlanForms.h"
#include "attendance/plans/QBI010.h"
#include "attendance/plans/QBI020.h"
#include "attendance/plans/QBI021.h"
#include "attendance/plans/QBI270.h"
#include "attendance/plans/QBI280.h"
#include "attendance/plans/QBP150.h"
#include "attendance/plans/QBS150.h"
#include "attendance/plans/QBS160.h"
#include "attendance/reports/AttendanceReports.h"
#include "attendance/reports/QBS170.h"
#include "attendance/reports/QBS210.h"
#include "attendance/reports/QBS220.h"
#include "attendance/reports/QBS230.h"
#include "attendance/reports/QBS300.h"
#include "attendance/reports/QBS310.h"
#include "attendance/status/QBP095.h"
#include "attendance/status/QBS090.h"
#include "attendance/status/QBS140.h"
#include "framework/shell/ProgramRegistry.h"

void registerAttendanceScreens()
{
    // The report list is one shared object that this call adds to, so running the function a
    // second time would hand it the same attendance reports again.
    insa::report::programReports().add(insa::attendance::attendanceReports());
    // The class is a template argument and the name a separate string, so the compiler checks only
    // the first. Here the string equals the class name in each line; a misspelt one would still
    // build and register the screen under a name nobody asks for. A new screen needs its header
    // above, because the template needs the class declared.
    ProgramRegistry::registerScreen<TfrmQBI010>(QStringLiteral("TfrmQBI010"));
    ProgramRegistry::registerScreen<TfrmQBI020>(QStringLiteral("TfrmQBI020"));
    ProgramRegistry::registerScreen<TfrmQBI021>(QStringLiteral("TfrmQBI021"));
    // TfrmQBI022, TfrmQBI026, TfrmQBS095 and TfrmQBS190 have no header of their own name among the
    // includes; their declarations come in through the other headers, so an include that looks
    // unused may still be needed.
    ProgramRegistry::registerScreen<TfrmQBI022>(QStringLiteral("TfrmQBI022"));
    ProgramRegistry::registerScreen<TfrmQBI026>(QStringLiteral("TfrmQBI026"));
    ProgramRegistry::registerScreen<TfrmQBI040>(QStringLiteral("TfrmQBI040"));
    ProgramRegistry::registerScreen<TfrmQBI050>(QStringLiteral("TfrmQBI050"));
    ProgramRegistry::registerScreen<TfrmQBI080>(QStringLiteral("TfrmQBI080"));
    ProgramRegistry::registerScreen<TfrmQBI090>(QStringLiteral("TfrmQBI090"));
    ProgramRegistry::registerScreen<TfrmQBI100>(QStringLiteral("TfrmQBI100"));
    ProgramRegistry::registerScreen<TfrmQBI130>(QStringLiteral("TfrmQBI130"));
    ProgramRegistry::registerScreen<TfrmQBI160>(QStringLiteral("TfrmQBI160"));
    ProgramRegistry::registerScreen<TfrmQBI270>(QStringLiteral("TfrmQBI270"));
    ProgramRegistry::registerScreen<TfrmQBI280>(QStringLiteral("TfrmQBI280"));
    ProgramRegistry::registerScreen<TfrmQBP040>(QStringLiteral("TfrmQBP040"));
    ProgramRegistry::registerScreen<TfrmQBP050>(QStringLiteral("TfrmQBP050"));
    ProgramRegistry::registerScreen<TfrmQBP095>(QStringLiteral("TfrmQBP095"));
    ProgramRegistry::registerScreen<TfrmQBP150>(QStringLiteral("TfrmQBP150"));
    ProgramRegistry::registerScreen<TfrmQBP290>(QStringLiteral("TfrmQBP290"));
    ProgramRegistry::registerScreen<TfrmQBS030>(QStringLiteral("TfrmQBS030"));
    ProgramRegistry::registerScreen<TfrmQBS090>(QStringLiteral("TfrmQBS090"));
    ProgramRegistry::registerScreen<TfrmQBS095>(QStringLiteral("TfrmQBS095"));
    ProgramRegistry::registerScreen<TfrmQBS140>(QStringLiteral("TfrmQBS140"));
    ProgramRegistry::registerScreen<TfrmQBS150>(QStringLiteral("TfrmQBS150"));
    ProgramRegistry::registerScreen<TfrmQBS160>(QStringLiteral("TfrmQBS160"));
    ProgramRegistry::registerScreen<TfrmQBS170>(QStringLiteral("TfrmQBS170"));
    ProgramRegistry::registerScreen<TfrmQBS190>(QStringLiteral("TfrmQBS190"));
    ProgramRegistry::registerScreen<TfrmQBS210>(QStringLiteral("TfrmQBS210"));
    ProgramRegistry::registerScreen<TfrmQBS220>(QStringLiteral("TfrmQBS220"));
    ProgramRegistry::registerScreen<TfrmQBS230>(QStringLiteral("TfrmQBS230"));
    ProgramRegistry::registerScreen<TfrmQBS290>(QStringLiteral("TfrmQBS290"));
    ProgramRegistry::registerScreen<TfrmQBS300>(QStringLiteral("TfrmQBS300"));
    ProgramRegistry::registerScreen<TfrmQBS310>(QStringLiteral("TfrmQBS310"));
}
