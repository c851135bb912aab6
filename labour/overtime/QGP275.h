#pragma once

#include "framework/forms/ReportViewerForm.h"

// "연장근로 결과": the labourers' daily overtime reports, chosen by ReportKind ("1", "2", "3", "13",
// "11", "12", compared as exact text; any other kind opens nothing). The caller creates a new
// window for every print, sets ReportParams and ReportKind and shows it; the report opens when
// the window is shown.
class TfrmQGP275 : public insa::forms::TfrmReportViewer
{
    Q_OBJECT
public:
    explicit TfrmQGP275(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};
