#include "settlement/Screens.h"

#include "framework/shell/ProgramRegistry.h"
#include "settlement/QEI010.h"
#include "settlement/QEI030.h"
#include "settlement/QEI040.h"
#include "settlement/QEI080.h"
#include "settlement/QEI110.h"
#include "settlement/QEI111.h"
#include "settlement/QEI112.h"
#include "settlement/QEI113.h"
#include "settlement/QEI114.h"
#include "settlement/QEI115.h"
#include "settlement/QEI117.h"
#include "settlement/QEI120.h"
#include "settlement/QEI170.h"
#include "settlement/QEP142.h"
#include "settlement/QES060.h"
#include "settlement/QES070.h"
#include "settlement/QES090.h"
#include "settlement/ReportViewers.h"

void registerSettlementScreens()
{
    ProgramRegistry::registerScreen<TfrmQEP142>(QStringLiteral("TfrmQEP142"));
    ProgramRegistry::registerScreen<TfrmQEP014>(QStringLiteral("TfrmQEP014"));
    ProgramRegistry::registerScreen<TfrmQEP015>(QStringLiteral("TfrmQEP015"));
    ProgramRegistry::registerScreen<TfrmQEP113>(QStringLiteral("TfrmQEP113"));
    ProgramRegistry::registerScreen<TfrmQEP140_4>(QStringLiteral("TfrmQEP140_4"));
    ProgramRegistry::registerScreen<TfrmQEP165>(QStringLiteral("TfrmQEP165"));
    ProgramRegistry::registerScreen<TfrmQEI010>(QStringLiteral("TfrmQEI010"));
    ProgramRegistry::registerScreen<TfrmQEI170>(QStringLiteral("TfrmQEI170"));
    ProgramRegistry::registerScreen<TfrmQEI120>(QStringLiteral("TfrmQEI120"));
    ProgramRegistry::registerScreen<TfrmQEI110>(QStringLiteral("TfrmQEI110"));
    // Interim settlements, expected retirement pay and estimates, the wage-peak list.
    ProgramRegistry::registerScreen<TfrmQEI030>(QStringLiteral("TfrmQEI030"));
    ProgramRegistry::registerScreen<TfrmQEI040>(QStringLiteral("TfrmQEI040"));
    ProgramRegistry::registerScreen<TfrmQES060>(QStringLiteral("TfrmQES060"));
    ProgramRegistry::registerScreen<TfrmQES070>(QStringLiteral("TfrmQES070"));
    ProgramRegistry::registerScreen<TfrmQES090>(QStringLiteral("TfrmQES090"));
    // The retirement income filing file.
    ProgramRegistry::registerScreen<TfrmQEI080>(QStringLiteral("TfrmQEI080"));
    // The year-end satellites: dependants.
    ProgramRegistry::registerScreen<TfrmQEI111>(QStringLiteral("TfrmQEI111"));
    ProgramRegistry::registerScreen<TfrmQEI112>(QStringLiteral("TfrmQEI112"));
    ProgramRegistry::registerScreen<TfrmQEI113>(QStringLiteral("TfrmQEI113"));
    ProgramRegistry::registerScreen<TfrmQEI114>(QStringLiteral("TfrmQEI114"));
    ProgramRegistry::registerScreen<TfrmQEI115>(QStringLiteral("TfrmQEI115"));
    ProgramRegistry::registerScreen<TfrmQEI117>(QStringLiteral("TfrmQEI117"));
}
