#include "labour/applicants/Screens.h"

#include "framework/shell/ProgramRegistry.h"
#include "labour/applicants/QGI030.h"

void registerLabourApplicantScreens()
{
    ProgramRegistry::registerScreen<TfrmQGI030>(QStringLiteral("TfrmQGI030"));
}
