/*
 * Adds the applicant reports to the report registry shared by the program and registers three
 * screen classes, each under a string equal to its own class name.
 */
#include "labour/applicants/Screens.h"

#include "framework/shell/ProgramRegistry.h"
#include "labour/applicants/ApplicationReports.h"
#include "labour/applicants/ApplicationViewers.h"
#include "labour/applicants/QGI030.h"
#include "labour/applicants/QGI035.h"

void registerLabourApplicantScreens()
{
    insa::report::programReports().add(insa::labour::applicationReports());
    ProgramRegistry::registerScreen<TfrmQGI030>(QStringLiteral("TfrmQGI030"));
    ProgramRegistry::registerScreen<TfrmQGI035>(QStringLiteral("TfrmQGI035"));
    ProgramRegistry::registerScreen<TfrmQGP035>(QStringLiteral("TfrmQGP035"));
}
