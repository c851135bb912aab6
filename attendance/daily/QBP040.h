#pragma once

#include "framework/forms/ReportViewerForm.h"

// The clock-in records of one employee on a day ("출퇴근_개인별.mrd"); ReportParams
// "/rp [day][department path] [employee number]".
class TfrmQBP040 : public insa::forms::TfrmReportViewer
{
    Q_OBJECT
public:
    explicit TfrmQBP040(QWidget *parent = nullptr);
};
