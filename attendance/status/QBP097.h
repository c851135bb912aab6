#pragma once

#include "framework/forms/ReportViewerForm.h"

// The work-plan viewer of the monthly attendance status: the personal in/out list (kind "2"),
// the work plan of a department (kind "3") and the earlier work result (any other kind).
class TfrmQBP097 : public insa::forms::TfrmReportViewer
{
    Q_OBJECT
public:
    explicit TfrmQBP097(QWidget *parent = nullptr);
};
