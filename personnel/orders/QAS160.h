#pragma once

#include "framework/forms/FormBuilder.h"
#include "framework/forms/ListForm.h"

#include <QRadioButton>

class TPopupBtn;

// The order list ("발령내역"): every personnel order across order numbers, with its confirmed
// copy, within the user's data-level rights; searches and exports only. Reserved to the HR
// department.
class TfrmQAS160 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQAS160(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;
    void ControlKeyPress(QWidget *control, QChar &key) override;

    insa::widgets::Edit *edtSearchANN_NO;
    TPopupBtn *ppwSearchANN_NO;
    insa::widgets::Label *wlbSearchANN_NO_NAME;
    insa::widgets::Edit *edtSearchEMP_NO;
    TPopupBtn *ppwSearchEMP_NO;
    insa::widgets::Label *wlbSearchEMP_K_NAME;
    insa::widgets::Edit *edtSearchEMP_K_NAME;
    insa::widgets::MaskEdit *medSearchEMP_SOC_ID;
    insa::widgets::Edit *edtSearchANN_CODE;
    TPopupBtn *ppwSearchANN_CODE;
    insa::widgets::Label *wlbSearchANN_NAME;
    insa::widgets::MaskEdit *medSearchANN_DATE_From;
    insa::widgets::MaskEdit *medSearchANN_DATE_To;
    insa::widgets::Panel *panSearchANN_FIX_YN;
    QRadioButton *rbtSearchANN_FIX_YN_All;
    QRadioButton *rbtSearchANN_FIX_YN_Y;
    QRadioButton *rbtSearchANN_FIX_YN_N;
    insa::widgets::MaskEdit *medSearchANN_FIX_DATE_From;
    insa::widgets::Label *lblSearchANN_FIX_DATE_Tilde;
    insa::widgets::MaskEdit *medSearchANN_FIX_DATE_To;
    insa::data::DataSet *cdsList;
    insa::widgets::Grid *rgrList;

protected:
    // The Excel right.
    void ListStateSet() override;

private:
    void edtSearchEMP_NOChange(QObject *sender);
    void ppwSearchEMP_NOClick(QObject *sender);
    void ppwSearchEMP_NOMouseUp(QObject *sender);
    // Shows the confirmation-date range exactly while "확정" is selected.
    void rbtSearchANN_FIX_YN_AllClick(QObject *sender);
    // A refused condition: its message, the focus on its field.
    void refuseSearch(QWidget *control, const QString &message, const QString &caption, bool idle);
};
