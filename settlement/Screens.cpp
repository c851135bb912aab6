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
#include "settlement/QEI150.h"
#include "settlement/QEI160.h"
#include "settlement/QEI170.h"
#include "settlement/QEP142.h"
#include "settlement/QES020.h"
#include "settlement/QES050.h"
#include "settlement/QES060.h"
#include "settlement/QES070.h"
#include "settlement/QES090.h"
#include "settlement/ReportViewers.h"
#include "settlement/reports/SettlementReports.h"
// Withholding receipts and ledgers, the year-end query.
#include "settlement/QES140.h"
#include "settlement/QES160.h"
// The year-end run.
#include "settlement/QEI130.h"
// The employee's own year-end entry and the registration status.
#include "settlement/QEI180.h"
#include "settlement/QES190.h"

void registerSettlementScreens()
{
    insa::report::programReports().add(insa::settlement::settlementReports());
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
    // The retirement and interim settlement queries.
    ProgramRegistry::registerScreen<TfrmQES020>(QStringLiteral("TfrmQES020"));
    ProgramRegistry::registerScreen<TfrmQES050>(QStringLiteral("TfrmQES050"));
    // The earned-income filing file.
    ProgramRegistry::registerScreen<TfrmQEI150>(QStringLiteral("TfrmQEI150"));
    // Withholding receipts and ledgers, the year-end query.
    ProgramRegistry::registerScreen<TfrmQES140>(QStringLiteral("TfrmQES140"));
    ProgramRegistry::registerScreen<TfrmQES160>(QStringLiteral("TfrmQES160"));
    // The year-end line screens: medical expenses, donations, dependants, pension savings, previous
    // employers, housing.
    ProgramRegistry::registerScreen<TfrmQEI111>(QStringLiteral("TfrmQEI111"));
    ProgramRegistry::registerScreen<TfrmQEI112>(QStringLiteral("TfrmQEI112"));
    ProgramRegistry::registerScreen<TfrmQEI113>(QStringLiteral("TfrmQEI113"));
    ProgramRegistry::registerScreen<TfrmQEI114>(QStringLiteral("TfrmQEI114"));
    ProgramRegistry::registerScreen<TfrmQEI115>(QStringLiteral("TfrmQEI115"));
    ProgramRegistry::registerScreen<TfrmQEI117>(QStringLiteral("TfrmQEI117"));
    // The half-year simplified pay statement.
    ProgramRegistry::registerScreen<TfrmQEI160>(QStringLiteral("TfrmQEI160"));
    // The year-end run.
    ProgramRegistry::registerScreen<TfrmQEI130>(QStringLiteral("TfrmQEI130"));
    // The employee's own year-end entry and the registration status.
    ProgramRegistry::registerScreen<TfrmQEI180>(QStringLiteral("TfrmQEI180"));
    ProgramRegistry::registerScreen<TfrmQES190>(QStringLiteral("TfrmQES190"));
}
