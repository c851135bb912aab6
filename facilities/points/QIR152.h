#pragma once

#include "framework/forms/ReportViewerForm.h"

// The printed coupons: rooms (also food-and-beverage uses) and facilities, opened with
// "/rp [coupon number]" from the report folder "REPORT".
class TfrmQIR152H : public insa::forms::TfrmReportViewer
{
    Q_OBJECT
public:
    explicit TfrmQIR152H(QWidget *parent = nullptr);
};

class TfrmQIR152F : public insa::forms::TfrmReportViewer
{
    Q_OBJECT
public:
    explicit TfrmQIR152F(QWidget *parent = nullptr);
};
