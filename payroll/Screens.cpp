#include "payroll/Screens.h"

#include "framework/shell/ProgramRegistry.h"
#include "payroll/QDI010.h"
#include "payroll/QDI020.h"
#include "payroll/QDI030.h"

void registerPayrollScreens()
{
    ProgramRegistry::registerScreen<TfrmQDI010>(QStringLiteral("TfrmQDI010"));
    ProgramRegistry::registerScreen<TfrmQDI020>(QStringLiteral("TfrmQDI020"));
    ProgramRegistry::registerScreen<TfrmQDI030>(QStringLiteral("TfrmQDI030"));
}
