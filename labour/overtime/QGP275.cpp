/*
 * Gives the overtime report window its six report kinds, of which "3" and "13" share one template,
 * and opens the chosen report on show.
 */
#include "labour/overtime/QGP275.h"

#include <QShowEvent>

TfrmQGP275::TfrmQGP275(QWidget *parent)
    : TfrmReportViewer(QStringLiteral("frmQGP275"), QStringLiteral("연장근로 결과"),
        { { QStringLiteral("1"), QStringLiteral("AB_Day_OT.mrd") },
            { QStringLiteral("2"), QStringLiteral("AB_Sum_Day_OT.mrd") },
            { QStringLiteral("3"), QStringLiteral("AB_RFID_REPORT.mrd") },
            { QStringLiteral("13"), QStringLiteral("AB_RFID_REPORT.mrd") },
            { QStringLiteral("11"), QStringLiteral("AB_Day_OT_OLD.mrd") },
            { QStringLiteral("12"), QStringLiteral("AB_Sum_Day_OT_OLD.mrd") } },
        parent)
{
}

void TfrmQGP275::showEvent(QShowEvent *event)
{
    TfrmReportViewer::showEvent(event);
    // A spontaneous show comes from the window system, as when a minimised window is restored; it
    // must not open the report again.
    if (!event->spontaneous())
        OpenReport();
}
