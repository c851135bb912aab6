#pragma once

#include "framework/forms/ReportViewerForm.h"

// The attendance book of a department on a day ("AB_출퇴근.mrd"); ReportParams
// "/rp [day][department path] [department name]".
class TfrmQGP105 : public insa::forms::TfrmReportViewer
{
    Q_OBJECT
public:
    explicit TfrmQGP105(QWidget *parent = nullptr);
};
