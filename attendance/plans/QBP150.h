#pragma once

#include "framework/forms/ReportViewerForm.h"

// The weekly work plan schedules ("주간근무계획표"): ReportKind "1" overtime, "3" by team, "4" for
// HR, "5" all; any other kind the plain weekly schedule. ReportParams carries eight values.
class TfrmQBP150 : public insa::forms::TfrmReportViewer
{
    Q_OBJECT
public:
    explicit TfrmQBP150(QWidget *parent = nullptr);
};
