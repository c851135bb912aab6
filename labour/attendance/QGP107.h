#pragma once

#include "framework/forms/ReportViewerForm.h"

// The attendance book of one labourer on a day ("AB_출퇴근_개인별.mrd"); ReportParams
// "/rp [day][department path] [labourer number]".
class TfrmQGP107 : public insa::forms::TfrmReportViewer
{
    Q_OBJECT
public:
    explicit TfrmQGP107(QWidget *parent = nullptr);
};
