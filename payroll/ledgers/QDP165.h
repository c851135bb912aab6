#pragma once

#include "framework/forms/ReportViewerForm.h"

// "은행이체자료": the bank-transfer report PAY_BANK.mrd of the report server. The bank-transfer
// ledger creates one per press of its print button, fills ReportParams and shows it beside
// itself; it opens the report when it is shown and is freed when closed.
class TfrmQDP165 : public insa::forms::TfrmReportViewer
{
    Q_OBJECT
public:
    explicit TfrmQDP165(QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
};
