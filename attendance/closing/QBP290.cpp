/*
 * Ties each report kind to its report file and opens the notice when the window is shown.
 */
#include "attendance/closing/QBP290.h"

#include <QShowEvent>

using insa::forms::kAnyOtherKind;

TfrmQBP290::TfrmQBP290(QWidget *parent)
    : TfrmReportViewer(QStringLiteral("frmQBP290"), QStringLiteral("노무수령거부통지서"),
        { { QStringLiteral("1"), QStringLiteral("EMP_YEAR_HOLI_PRINT.mrd") },
            { QStringLiteral("3"), QStringLiteral("EMP_YEAR_HOLI_PL_PRINT.mrd") },
            { QString(kAnyOtherKind), QStringLiteral("EMP_YEAR_HOLI.mrd") } },
        parent)
{
}

void TfrmQBP290::showEvent(QShowEvent *event)
{
    TfrmReportViewer::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window, and must not open anything.
    if (!event->spontaneous() && ViewerCalls().isEmpty())
        OpenReport();
}
