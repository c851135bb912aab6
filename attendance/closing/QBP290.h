#pragma once

#include "framework/forms/ReportViewerForm.h"

// The leave-notice viewer: the annual-leave use notice (kind "1"), the designation of unused
// annual leave (kind "3") and, for any other kind, the refusal to accept work, on the report
// server. The caller fills ReportParams and ReportKind and shows it; it opens its notice when it
// is shown, unless the caller has opened it already.
class TfrmQBP290 : public insa::forms::TfrmReportViewer
{
    Q_OBJECT
public:
    explicit TfrmQBP290(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};
