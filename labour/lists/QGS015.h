#pragma once

#include "framework/forms/ListForm.h"

#include <QMap>

class TPopupBtn;

namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class CheckBox;
class Edit;
class Grid;
class Label;
class MaskEdit;
class RadioGroup;
} // namespace insa::widgets

// "노무자 개인별 현황": one labourer on a page, read only: person and contract of his newest
// engagement, the number of engagements, his dorm room, latest schooling and photo, the history of
// his wages and his monthly pay with a total. Search only.
class TfrmQGS015 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQGS015(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void ControlExit(QWidget *control) override;

    // The read-only edit that shows a profile value (edt + field), for the screen and its tests.
    insa::widgets::Edit *Shown(const QString &field) const { return m_shown.value(field); }

    insa::widgets::Edit *edtSearchLAB_NO = nullptr;
    TPopupBtn *ppwSearchLAB_NO = nullptr;
    insa::widgets::Label *wlbSearchLAB_K_NAME = nullptr;
    insa::widgets::MaskEdit *medSearchRESINO = nullptr;
    insa::widgets::MaskEdit *medStanDate = nullptr;

    insa::data::DataSet *cdsProfile = nullptr;
    insa::data::DataSet *cdsSchool = nullptr;
    insa::data::DataSet *cdsQG060MS = nullptr;
    insa::widgets::Grid *rgrQG060MS = nullptr;
    insa::data::DataSet *cdsQG120MS = nullptr;
    insa::widgets::Grid *rgrQG120MS = nullptr;

    insa::widgets::MaskEdit *medRESINO = nullptr;
    insa::widgets::MaskEdit *medLAB_BGN_DATE = nullptr;
    insa::widgets::MaskEdit *medLAB_END_DATE = nullptr;
    insa::widgets::MaskEdit *medEDUC_DATE = nullptr;
    insa::widgets::RadioGroup *rgpLAB_SEX = nullptr;
    insa::widgets::RadioGroup *rgpCAREER = nullptr;
    insa::widgets::CheckBox *chkMEDI_YN = nullptr;
    insa::widgets::CheckBox *chkNPNS_YN = nullptr;
    insa::widgets::CheckBox *chkEINS_YN = nullptr;
    insa::widgets::Label *imgLAB_IMG = nullptr;

private:
    void clearPage();
    void showProfile();
    void loadSchool(const QString &labNo);
    void loadWages(const QString &labNo);
    void loadPay(const QString &labNo);

    QMap<QString, insa::widgets::Edit *> m_shown;
};
