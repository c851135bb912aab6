#pragma once

#include "framework/forms/ReportLauncher.h"

class QGroupBox;
class QRadioButton;
namespace insa::widgets {
class MaskEdit;
}

// "주말 인원 보고": the weekend headcount report of the report server for one day, with the rest
// days of the A/B labourers or with those at work only.
class TfrmQGP108 : public TfrmReportLauncher
{
    Q_OBJECT
public:
    explicit TfrmQGP108(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;

    insa::widgets::MaskEdit *medSearchWORK_DATE;
    QGroupBox *grpPrintKind;
    QRadioButton *rbtCls;
    QRadioButton *rbtCls_Work;
};
