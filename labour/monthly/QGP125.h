#pragma once

#include "framework/forms/ReportViewerForm.h"

// The labourers' work-result reports ("근무결과표"): ReportKind "1" the plan schedule, "2" the
// work results of every department, any other kind those of one department.
class TfrmQGP125 : public insa::forms::TfrmReportViewer
{
    Q_OBJECT
public:
    explicit TfrmQGP125(QWidget *parent = nullptr);
};
