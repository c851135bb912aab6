#pragma once

#include "framework/forms/ReportLauncher.h"

class QGroupBox;
class QRadioButton;
namespace insa::widgets {
class MaskEdit;
}

// "숙소현황": three dorm reports of the report server for a period (average occupancy, occupants
// per village, rooms in use per village), shown in the screen's own viewer.
class TfrmQIS070 : public TfrmReportLauncher
{
    Q_OBJECT
public:
    explicit TfrmQIS070(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;

    insa::widgets::MaskEdit *medSearchWORK_FROM_DATE;
    insa::widgets::MaskEdit *medSearchWORK_TO_DATE;
    QGroupBox *grpKind;
    QRadioButton *rbtWorkcnt;
    QRadioButton *rbtCls_old;
    QRadioButton *RadioButton1;
};
