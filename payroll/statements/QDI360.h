#pragma once

#include "framework/forms/RecordForm.h"
#include "framework/lib/WorkPeriod.h"

#include <QByteArray>
#include <QString>

class QLabel;
class TPopupBtn;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Button;
class DBEdit;
class Edit;
class Grid;
class Label;
class Panel;
} // namespace insa::widgets

// "개인별 급여 비밀번호등록": an employee changes his own pay password (QD040MS.PAY_PW, through
// PayPassword), and the HR department registers the signature image of an employee (QD180MS).
// A user outside the HR department reads and changes his own row only: the list and the
// signature are read with his own number bound in the query. No password is read back: the list
// shows only whether one is registered.
class TfrmQDI360 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQDI360(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoEdit() override;
    void DoExcel() override;

    void bbtPWClick();
    void bbt_pwClick();
    void Button2Click();
    void bbt_SIGNClick();
    void sbtEMP_PICClick();
    void Button1Click();
    void Button3Click();

    // The list's statement: the serving employees whose number starts with :pEMP_NO; for a user
    // outside the HR department (`hr` false) only the row of :pSELF; on the server (`server`) whether
    // a pay password is set is told without reading its hash.
    static QString SearchSQL(bool hr, bool server);
    // Stores `jpeg` as the employee's signature: the row is updated in place (EMP_PW is kept) or
    // inserted when there is none. Only for a user of the HR department (std::runtime_error).
    static void StoreSignature(const QString &empNo, const QByteArray &jpeg);
    // The stored signature of the employee; empty when there is none or when the signed-in user,
    // outside the HR department, asks for somebody else's.
    static QByteArray ReadSignature(const QString &empNo);

    TQWorkVar WorkVar;
    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    TPopupBtn *ppwSearchEMP_NO = nullptr;
    insa::widgets::Label *wlbSearchEMP_K_NAME = nullptr;
    insa::widgets::DBEdit *dedEMP_NO = nullptr, *dedEMP_K_NAME = nullptr, *dedPAY_PW = nullptr;
    TPopupBtn *ppwEMP_NO = nullptr;
    QLabel *imgEMP_PIC = nullptr;
    insa::widgets::Panel *Pancheck_pw = nullptr;
    insa::widgets::Edit *pw_edit = nullptr, *new_edit = nullptr, *new2_edit = nullptr;
    insa::widgets::Button *bbt_pw = nullptr, *Button2 = nullptr;
    insa::widgets::Panel *pan_picture = nullptr;
    QLabel *imgEMP_SIGN = nullptr;
    insa::widgets::Button *sbtEMP_PIC = nullptr, *Button1 = nullptr, *Button3 = nullptr;
    insa::widgets::Button *bbtPW = nullptr, *bbt_SIGN = nullptr;

private:
    // The signature and its buttons stay usable, no Add, Excel for who sees everyone's pay.
    void InputStateSet(int) override;
    void RecordShown() override;
    void showSignature(QLabel *image, const QByteArray &jpeg);
    void clearPasswordEdits();
    QString rowEmpNo() const;

    // The signature chosen in the picture panel, re-encoded within bounds.
    QByteArray m_chosenSign;
};
