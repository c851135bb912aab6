#pragma once

#include "attendance/ReportViewerForm.h"

// The leave-notice viewer: the annual-leave use notice (kind "1"), the designation of unused
// annual leave (kind "3") and the refusal to accept work (no kind) on the report server.
class TfrmQBP290 : public insa::attendance::TfrmReportViewer
{
    Q_OBJECT
public:
    explicit TfrmQBP290(QWidget *parent = nullptr);
};
