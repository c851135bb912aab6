#pragma once

#include "framework/forms/RecordForm.h"

#include <QByteArray>
#include <QString>

class QLabel;
class TDeptBtn;
class TPopupBtn;
namespace insa::widgets {
class Button;
class CheckBox;
class DBEdit;
class Edit;
class Label;
class MaskEdit;
class RadioGroup;
} // namespace insa::widgets

// The contractor staff register (QI120MS, photo QI120DT): numbers "17" and "13" (gondola-card
// holders) from the counter, personal data stored protected, and the person's resort-member row
// (BA040MS) and member photo (BX010MS) written in the same transaction.
class TfrmQII090 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQII090(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoSave() override;
    void DoDelete() override;
    void ControlExit(QWidget *control) override;
    void ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift) override;

    void sbtEMP_PICClick();

    // The register's search as of `today` (department trees of that date): every column but the
    // audit ones, personal data readable, with :pMPCM_NO (empty: everybody) and :pKIND ("17" or
    // "13"); people whose contract has ended only when `includeEnded`.
    static QString SearchSQL(const QString &today, bool includeEnded);

    insa::widgets::Edit *edtSearchMPCM_NO;
    TPopupBtn *ppwSearchMPCM_NO;
    insa::widgets::Label *wlbSearchMPCM_K_NAME;
    insa::widgets::CheckBox *chkEND;
    insa::widgets::CheckBox *chkGondora;

    insa::widgets::DBEdit *dbeMPCM_NO;
    insa::widgets::DBEdit *dbeMPCM_AFF_DEPT_CODE;
    TDeptBtn *ppwMPCM_AFF_DEPT_CODE;
    insa::widgets::DBEdit *dbeMPCM_AFF_DEPT_NAME;
    insa::widgets::DBEdit *dbeMPCM_ACC_DEPT_CODE;
    TDeptBtn *ppwMPCM_ACC_DEPT_CODE;
    insa::widgets::DBEdit *dbeMPCM_ACC_DEPT_NAME;
    insa::widgets::MaskEdit *medMPCM_BGN_DATE;
    insa::widgets::MaskEdit *medMPCM_END_DATE;
    insa::widgets::MaskEdit *medResiNo;
    insa::widgets::DBEdit *dbeMPCM_K_NAME;
    insa::widgets::DBEdit *dbeMPCM_C_NAME;
    insa::widgets::DBEdit *dbeMPCM_FIRST_NAME;
    insa::widgets::DBEdit *dbeMPCM_E_NAME;
    insa::widgets::RadioGroup *rgpMPCM_Sex;
    insa::widgets::DBEdit *dbeMPCM_TEL;
    insa::widgets::DBEdit *dbeMPCM_MOBI;
    insa::widgets::DBEdit *dbeMPCM_EMAIL;
    insa::widgets::DBEdit *dbeMPCM_ZIP;
    TPopupBtn *ppwMPCM_Zip;
    insa::widgets::DBEdit *dbeMPCM_ADDR_1;
    insa::widgets::DBEdit *dbeMPCM_ADDR_2;
    insa::widgets::RadioGroup *rgpMPCM_CARD;
    insa::widgets::RadioGroup *rgpMPCM_RETU;
    insa::widgets::DBEdit *dbeMPCM_REM;
    QLabel *imgMPCM_PIC;
    insa::widgets::Button *sbtEMP_PIC;

protected:
    void InputStateSet(int state) override;

private:
    void RecordShown() override;
    void LoadPhoto(const QString &mpcmNo);
    void ShowPhoto(const QByteArray &jpeg);
    void deptChosen(TDeptBtn *button, const QString &codeField, const QString &nameField);
    void zipChosen();
    void searchNumberChosen();

    // The photo file chosen for the person being entered or edited, and its bytes; forgotten on
    // search, scroll, New, Edit and Cancel.
    QString m_picFile;
    QByteArray m_picBytes;
    // The bytes of the picture shown (chosen, or loaded from QI120DT).
    QByteArray m_shownPic;
};
