#pragma once

#include "framework/forms/ZQI020.h"
#include "framework/lib/WorkPeriod.h"
#include "platform/report/ReportViewer.h"

#include <QString>

// A screen that only searches: the input panel, New, Edit, Delete, Save, Print and Preview are
// hidden and not allowed.
void HideRecordTools(TfrmZQI020 *form);

// The base of the screens that show a report of the report server inside themselves: the viewer
// control Rdviewer401 fills the display panel, the toolbar offers only Search, Cancel and Close
// and the input panel is hidden. The screen chooses a definition and its parameter string and
// calls OpenDefinition; every opening runs again in the same viewer.
class TfrmReportLauncher : public TfrmZQI020
{
    Q_OBJECT
public:
    explicit TfrmReportLauncher(QWidget *parent = nullptr);

    // Prepares the control (93 with 0, AutoAdjust 0, ZoomRatio 90) and opens the definition at
    // the report server with the parameter string (14).
    void OpenDefinition(const QString &definition, const QString &parameters);

    // The report server; the installation's setting unless a caller sets another.
    insa::report::ReportServer Server;
    insa::report::ReportViewer *Rdviewer401 = nullptr;
    // Filled with an empty month at creation; the launchers use nothing of it.
    TQWorkVar WorkVar;
};
