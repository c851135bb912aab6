#pragma once

#include "payroll/base/ItemCatalogue.h"

class QRadioButton;
class TPopupBtn;
namespace insa::widgets {
class DBCheckBox;
class DBMemo;
} // namespace insa::widgets

// The allowance item catalogue (QD020MS): every pay item with the flags that say into which
// bases it counts, and the monthly tax-free cap of a tax-free item ("비과세한도").
class TfrmQDI020 : public TfrmItemCatalogue
{
    Q_OBJECT
public:
    explicit TfrmQDI020(QWidget *parent = nullptr);
    void FormCreate() override;

    QRadioButton *rbtSearchALLW_TYPE_All;
    QRadioButton *rbtSearchALLW_TYPE_1;
    QRadioButton *rbtSearchALLW_TYPE_2;
    insa::widgets::DBEdit *dedALLW_CODE;
    insa::widgets::DBEdit *dedALLW_NAME;
    insa::widgets::DBCheckBox *dckALLW_YN;
    insa::widgets::DBCheckBox *dckALLW_NPAY_YN;
    insa::widgets::DBCheckBox *dckALLW_BON_YN;
    insa::widgets::DBCheckBox *dckALLW_EINS_YN;
    insa::widgets::DBCheckBox *dckALLW_LUNI_YN;
    insa::widgets::DBCheckBox *dckALLW_FTAX_YN;
    insa::widgets::DBCheckBox *dckALLW_COM_YN;
    insa::widgets::DBCheckBox *dckALLW_AVG_YN;
    insa::widgets::DBCheckBox *dckALLW_CHECK_YN;
    insa::widgets::DBEdit *dedALLW_FTAX_LIMIT;
    insa::widgets::DBEdit *dedALLW_SORT_ORD;
    insa::widgets::DBEdit *dedALLW_TARG;
    insa::widgets::DBMemo *dmmALLW_CONT;
    insa::widgets::DBEdit *dedALLW_REM;
    insa::widgets::DBEdit *dedALLW_ACCT_CODE;
    TPopupBtn *ppwALLW_ACCT_CODE;
    insa::widgets::DBEdit *dedALLW_ACCT_NAME;

protected:
    void InitControls() override;
    QString SearchSQL() const override;
    bool CheckSave() override;
    void ControlKeyPress(QWidget *control, QChar &key) override;
};
