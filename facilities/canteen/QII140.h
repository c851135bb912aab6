#pragma once

#include "framework/forms/RecordForm.h"

class TPopupBtn;
namespace insa::serial {
class CardReader;
}
namespace insa::widgets {
class DBCheckBox;
class DBEdit;
class Edit;
class Label;
class MaskEdit;
} // namespace insa::widgets

// RFCARD 등록: the canteen RF cards (QF010MS) of the current employees, labourers and contractor
// staff, with the meals each may take. The card number is typed or read on the canteen card
// reader (group [CanteenCardReader] key Port of insa.ini), whose port is open from New or Edit
// until the row is saved or cancelled. A card belongs to one person: saving it takes it from its
// former holder in the same transaction.
class TfrmQII140 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQII140(QWidget *parent = nullptr);
    ~TfrmQII140() override;

    void FormCreate() override;
    void FormClose() override;
    void DoSearch() override;
    void DoAdd() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    void ControlExit(QWidget *control) override;
    void ControlKeyPress(QWidget *control, QChar &key) override;

    // A card number handed over by the reader: it replaces the field's number while a row is
    // being entered or edited.
    void ComPort1RxChar(const QString &number);

    // The people whose numbers a card row may carry: current employees, labourers and contractor
    // staff (EMP_NO, EMP_K_NAME, AFF, ACC, RESI), as of the day bound to :pTODAY.
    static QString CurrentPeopleSql();
    // The people look-up over CurrentPeopleSql (binds :pTODAY): number, name, resident number
    // RESI_NO (whole, or with `birthPartOnly` its first six digits followed by "-"), the names of
    // the HR and the accounting department; with `linked` only the people whose number or name
    // contains :pEMP_NO.
    static QString PeopleLookupSql(bool linked, bool birthPartOnly = false);
    // The card list: the card rows of the current people with their department names; binds
    // :pTODAY, :pEMP_ALL / :pEMP_NO (a LIKE pattern of the person number) and :pCARD_ALL /
    // :pCARDNO_RF (of the card number), 'Y' in the _ALL parameters taking every row.
    static QString CardListSql();

    insa::serial::CardReader *ComPort1 = nullptr;

    insa::widgets::Edit *edtSearchEMP_NO;
    TPopupBtn *ppwSearchEMP_NO;
    insa::widgets::Label *wlbSearchEMP_K_NAME;
    insa::widgets::Edit *edtSearchRFCARD_NO;

    insa::widgets::DBEdit *dedEMP_NO;
    TPopupBtn *ppwEMP_NO;
    insa::widgets::DBEdit *dedEMP_K_NAME;
    insa::widgets::DBEdit *dbeCARDNO_RF;
    insa::widgets::DBCheckBox *chkFOOD10;
    insa::widgets::DBCheckBox *chkFOOD30;
    insa::widgets::DBCheckBox *chkFOOD50;
    insa::widgets::DBCheckBox *chkFOOD60;
    insa::widgets::DBCheckBox *chkFOODGBN;
    insa::widgets::DBEdit *dbemontcnt;
    insa::widgets::DBEdit *dbeDAYCNT;
    insa::widgets::DBEdit *dbeLUNCHBOX;
    insa::widgets::MaskEdit *medFOOD_BGN_DATE;
    insa::widgets::DBEdit *dbeFood_Rem;

protected:
    void InputStateSet(int state) override;

private:
    void openReader();
    void preparePeopleLookup(TPopupBtn *button);
    bool isCurrentPerson(const QString &empNo);
    bool hasCardRow(const QString &empNo);
    void save();
};
