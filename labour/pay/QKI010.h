/*
 * Declares the screen for the part-timers' personal records, built on the search, save and delete
 * steps of TfrmRecordForm. The constructor creates the controls and FormCreate connects the
 * popups. The DBEdit members follow the current row by themselves, while the MaskEdit and the two
 * RadioGroups depend on RecordShown and InputStateSet.
 */
#pragma once

#include "framework/forms/RecordForm.h"

class TPopupBtn;
namespace insa::widgets {
class DBEdit;
class Edit;
class Label;
class MaskEdit;
class RadioGroup;
} // namespace insa::widgets

// "파트타임인적사항": the part-timers (QK010MS), numbered "18" + YY from the counter, personal data
// stored protected.
class TfrmQKI010 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQKI010(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoSave() override;
    void DoDelete() override;
    void ControlExit(QWidget *control) override;
    void ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift) override;

    insa::widgets::Edit *edtSearchPART_NO;
    TPopupBtn *ppwSearchPART_NO;
    insa::widgets::Label *wlbSearchPART_K_NAME;

    insa::widgets::DBEdit *dbePART_NO;
    insa::widgets::DBEdit *dbePART_K_NAME;
    // Holds the full resident number, without a binding to the row.
    insa::widgets::MaskEdit *medResiNo;
    insa::widgets::DBEdit *dbePART_FOREIGN;
    insa::widgets::RadioGroup *rgpPART_Sex;
    insa::widgets::RadioGroup *rgpPART_IO;
    // Shows the zip code with its dash; the stored form is made on saving.
    insa::widgets::DBEdit *dbePART_ZIP;
    TPopupBtn *ppwPART_Zip;
    insa::widgets::DBEdit *dbePART_ADDR1;
    insa::widgets::DBEdit *dbePART_ADDR2;
    insa::widgets::DBEdit *dbePART_TEL;
    insa::widgets::DBEdit *dbePART_MOBI;
    insa::widgets::DBEdit *dbePART_EMAIL;
    insa::widgets::DBEdit *dbePART_Bank_Code;
    TPopupBtn *ppwPART_Bank_Code;
    insa::widgets::DBEdit *dbePART_Bank_Name;
    insa::widgets::DBEdit *dbePART_BANK_ACCT_NO;
    insa::widgets::DBEdit *dbePART_SCH_NAME;
    insa::widgets::DBEdit *dbePART_MJR_NAME;
    insa::widgets::DBEdit *dbePART_AREA;

protected:
    void InputStateSet(int state) override;

private:
    void RecordShown() override;
    // Shows an input error, puts the focus on the edit and returns false.
    bool refuse(const QString &text, QWidget *focus);
};
