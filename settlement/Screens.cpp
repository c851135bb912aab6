#include "settlement/Screens.h"

#include "framework/shell/ProgramRegistry.h"
#include "settlement/QEI010.h"
#include "settlement/QEI080.h"
#include "settlement/QEP142.h"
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
    // The retirement income filing file.
    ProgramRegistry::registerScreen<TfrmQEI080>(QStringLiteral("TfrmQEI080"));
}
