#pragma once

#include "framework/forms/ReportViewerForm.h"

// The clock-in records of a department on a day ("출퇴근.mrd"); ReportParams
// "/rp [day][department path] [department name]".
class TfrmQBP050 : public insa::forms::TfrmReportViewer
{
    Q_OBJECT
public:
    explicit TfrmQBP050(QWidget *parent = nullptr);
};
