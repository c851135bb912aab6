#pragma once

#include "labour/pay/LabourCostForm.h"

class TPopupBtn;
namespace insa::widgets {
class Label;
class Panel;
} // namespace insa::widgets

// 4대보험 개인내역조회 (HR department only): one person by resident number, the newest of his
// labourer records and, month by month for the chosen year and the year before, his pay, the
// insurance contributions withheld over all his records and the amounts the agencies notified,
// with the total row.
class TfrmQGS250 : public LabourCostForm
{
    Q_OBJECT
public:
    explicit TfrmQGS250(QWidget *parent = nullptr);

    void FormCreate() override;
    void SetButtonState() override;
    void DoSearch() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;
    void ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift) override;

    insa::widgets::Edit *edtSearchLAB_NO = nullptr;
    TPopupBtn *ppwSearchLAB_NO = nullptr;
    insa::widgets::Label *wlbSearchLAB_K_NAME = nullptr;
    insa::widgets::MaskEdit *medSearchYCAL_YEAR = nullptr;
    insa::widgets::Panel *panEmpInfo = nullptr;
    insa::widgets::Label *wlbLAB_STAY_NAME = nullptr, *wlbLAB_POS_NAME = nullptr, *wlbLAB_AFF_DEPT_NAME = nullptr,
                         *wlbLAB_SOC_ID = nullptr, *wlbLAB_WORK_BGN_DATE = nullptr, *wlbLAB_RET_DATE = nullptr,
                         *wlbINSU_IN_DATE = nullptr, *wlbINSU_OUT_DATE = nullptr, *wlbLAB_ZIP = nullptr,
                         *wlbLAB_ADDR = nullptr;
    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;

protected:
    // The person searched is forgotten.
    void BrowsingEnded() override;

private:
    void clearPerson();
    bool m_hr = false;
};
