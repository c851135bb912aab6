/*
 * Ties five report kinds to their report files and opens the chosen one whenever the program shows
 * the window.
 */
#include "workforce/QBP060.h"

#include <QShowEvent>

TfrmQBP060::TfrmQBP060(QWidget *parent)
    : TfrmReportViewer(QStringLiteral("frmQBP060"), QStringLiteral("연장근로신청"),
        { { QStringLiteral("1"), QStringLiteral("Day_OT.mrd") },
            { QStringLiteral("11"), QStringLiteral("Day_OT_OLD.mrd") },
            { QStringLiteral("2"), QStringLiteral("Sum_Day_OT.mrd") },
            { QStringLiteral("12"), QStringLiteral("Sum_Day_OT_OLD.mrd") },
            { QStringLiteral("3"), QStringLiteral("RFID_REPORT.mrd") } },
        parent)
{
}

void TfrmQBP060::showEvent(QShowEvent *event)
{
    TfrmReportViewer::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimized
    // window, and must not open the report again.
    if (!event->spontaneous())
        OpenReport();
}
