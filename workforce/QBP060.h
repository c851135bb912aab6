#pragma once

#include "framework/forms/ReportViewerForm.h"

// The report window of the overtime screens: one of the five overtime reports, chosen by
// ReportKind ("1", "11", "2", "12" or "3", compared as exact text). The caller creates a new
// window for every print, sets ReportParams and ReportKind and shows it; the report opens when
// the window is shown, and again whenever a hidden window is shown once more.
class TfrmQBP060 : public insa::forms::TfrmReportViewer
{
    Q_OBJECT
public:
    explicit TfrmQBP060(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};
