#pragma once

#include "framework/forms/ReportViewerForm.h"

// The report-viewer prints of web applications. Each opens one definition of the report server
// with the parameter string its caller sets; a caller creates one per request and shows it beside
// itself.

// "입사지원서": "/rp [intake][application number]".
class TfrmQGP035 : public insa::forms::TfrmReportViewer
{
    Q_OBJECT
public:
    explicit TfrmQGP035(QWidget *parent = nullptr);
};

// "개인정보제공동의서": "/rp [intake][application number]", the number empty for every applicant.
class TfrmQGP034 : public insa::forms::TfrmReportViewer
{
    Q_OBJECT
public:
    explicit TfrmQGP034(QWidget *parent = nullptr);
};

// "면접표": "/rp [intake] [turn] [application number]", the number empty for every applicant.
class TfrmQGP033 : public insa::forms::TfrmReportViewer
{
    Q_OBJECT
public:
    explicit TfrmQGP033(QWidget *parent = nullptr);
};
