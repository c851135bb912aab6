#pragma once

#include "framework/forms/ListForm.h"
#include "framework/forms/ZZI090.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/MemGrid.h"

class TPopupBtn;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Grid;
}

// "계열사직원현황": the resort-member rows of the affiliates' staff ("10" numbers whose company
// code is not "00"), their resident number shortened and their mobile number for HR users only.
class TfrmQIS200 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQIS200(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void ControlExit(QWidget *control) override;

    // The list: :pMEMBER and :pCOMPANY are "contains" patterns; the mobile number only `withMobile`.
    static QString AffiliateStaffSQL(bool withMobile);

    insa::widgets::Edit *edtSearchMEMBER_NO;
    TPopupBtn *ppwSearchMEMBER_NO;
    insa::widgets::Label *wlbSearchMEMBER_NAME;
    insa::widgets::Edit *edtSearchCOMPANY_NO;
    TPopupBtn *ppwSearchCOMPANY_NO;
    insa::widgets::Label *wlbSearchCOMPANY_NAME;
    insa::data::DataSet *cdsDef;
    insa::widgets::Grid *rgrDef;
};

// The staff-discount search (JGS020): valid staff members of a number kind and affiliate, and the
// chosen member's staff-discount sales of both sales tables, by day and line by line.
class TfrmJGS020 : public TfrmZZI090
{
    Q_OBJECT
public:
    explicit TfrmJGS020(QWidget *parent = nullptr);

    void FormCreate() override;

    insa::widgets::Edit *edtSearchEMP_GUBUN = nullptr;
    insa::widgets::Label *wlbSearchEMP_GUBUN = nullptr;
    TPopupBtn *ppwSearchEMP_GUBUN = nullptr;
    insa::widgets::Edit *edtSearchCOM_GUBUN = nullptr;
    insa::widgets::Label *wlbSearchCOM_GUBUN = nullptr;
    TPopupBtn *ppwSearchCOM_GUBUN = nullptr;
    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    insa::widgets::Label *wlbSearchEMP_NAME = nullptr;
    TPopupBtn *ppwSearchEMP_NO = nullptr;
    insa::widgets::MaskEdit *s_Date = nullptr;
    insa::widgets::MaskEdit *e_Date = nullptr;
    insa::widgets::MemGrid *rgrEmpList = nullptr;
    insa::widgets::MemGrid *rgrLimitMember = nullptr;
    insa::widgets::Button *bbtExcel = nullptr;

    void edtSearchEMP_GUBUNChange();
    void edtSearchCOM_GUBUNChange();
    void ppwSearchEMP_NOClick(QObject *sender);
    void edtSearchEMP_NOKeyDown();
    void rgrEmpListRowChange();
    void bbtExcelClick();

    void edtExit(QWidget *control) override;

public Q_SLOTS:
    void bbtSearchClick() override;
    void bbtCancelClick() override;

private:
    void loadSales(const QString &memberNo);
};
