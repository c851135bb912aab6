#pragma once

#include "framework/forms/ReportViewerForm.h"

// The work-result viewer of the monthly attendance status: the personal in/out list (kind "2"),
// the result of all staff (kind "3"), the team work status (kind "4") and the work result of a
// department (any other kind, the empty one included).
class TfrmQBP095 : public insa::forms::TfrmReportViewer
{
    Q_OBJECT
public:
    explicit TfrmQBP095(QWidget *parent = nullptr);
};
