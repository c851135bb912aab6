/*
 * Runs the bank-transfer report in a viewer window that opens it by itself when the program first
 * shows it.
 */
#include "payroll/ledgers/QDP165.h"

#include "payroll/reports/PayrollReports.h"

#include <QShowEvent>

TfrmQDP165::TfrmQDP165(QWidget *parent)
    : TfrmReportViewer(QStringLiteral("frmQDP165"), QStringLiteral("은행이체자료"),
        { { QString(), QStringLiteral("PAY_BANK.mrd") } }, parent)
{
    BuiltIns = &insa::payroll::payrollReports();
}

void TfrmQDP165::showEvent(QShowEvent *event)
{
    TfrmReportViewer::showEvent(event);
    // The window system's own show events, such as restoring a minimised window, are spontaneous
    // and must not open the report again.
    if (!event->spontaneous() && ViewerCalls().isEmpty())
        OpenReport();
}
