#pragma once

#include "framework/forms/RecordForm.h"
#include "framework/lib/WorkPeriod.h"

class TPopupBtn;
namespace insa::widgets {
class DBEdit;
class DBMemo;
class Edit;
class Label;
class MaskEdit;
} // namespace insa::widgets

// "급상여 예외자 관리": per employee and pay code the periods (QD070MS) in which the employee is
// left out of a pay or bonus ('01') or paid at a rate (PYEX_RATE, a percent). At most one period
// of an employee and pay code is open-ended and the periods do not overlap. A period that touches
// a closed run paying the employee is neither entered, moved nor deleted: the closing flags are
// read from the database at each save and delete. Reserved to the HR department.
class TfrmQDI080 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQDI080(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoAdd() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    void ControlExit(QWidget *control) override;
    void ControlKeyPress(QWidget *control, QChar &key) override;

    TQWorkVar WorkVar;

    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    TPopupBtn *ppwSearchEMP_NO = nullptr;
    insa::widgets::Label *wlbSearchEMP_K_NAME = nullptr;
    insa::widgets::MaskEdit *medSearchPAY_YM = nullptr;
    TPopupBtn *ppwSearchPAY_YM = nullptr;
    insa::widgets::Edit *edtSearchPAY_CODE = nullptr;
    TPopupBtn *ppwSearchPAY_CODE = nullptr;
    insa::widgets::Label *wlbSearchPAY_NAME = nullptr;
    insa::widgets::Edit *edtSearchPYEX_CODE = nullptr;
    TPopupBtn *ppwSearchPYEX_CODE = nullptr;
    insa::widgets::Label *wlbSearchPYEX_NAME = nullptr;

    insa::widgets::DBEdit *dedEMP_NO = nullptr, *dedEMP_K_NAME = nullptr;
    TPopupBtn *ppwEMP_NO = nullptr;
    insa::widgets::DBEdit *dedPAY_CODE = nullptr, *dedPAY_NAME = nullptr;
    TPopupBtn *ppwPAY_CODE = nullptr;
    insa::widgets::DBEdit *dedPYEX_CODE = nullptr, *dedPYEX_NAME = nullptr;
    TPopupBtn *ppwPYEX_CODE = nullptr;
    insa::widgets::DBEdit *dedPYEX_BGN_YM = nullptr, *dedPYEX_END_YM = nullptr, *dedPYEX_RATE = nullptr;
    insa::widgets::DBMemo *dmmPYEX_REM = nullptr;

    // The months of the row when editing started (empty for a new row).
    QString OldBgnYm, OldEndYm;

private:
    // The panel is grey while a row is only shown; the names, and the key of an edited row, are
    // never typed; the rate follows the kind; Edit and Delete only for a period still running.
    void InputStateSet(int state) override;
    void cdsDefAfterScroll() override;
    void cdsDefAfterInsert();
    void codeChange(QObject *sender);
    // The rate is typed only for a kind that pays at a rate.
    void rateFollowsKind();
    QString field(const char *name) const;
    // A closed run of the pay code with PAY_YM from `fromYm` to `toYm` pays the employee; read
    // from the database each time.
    bool closedRunPays(const QString &empNo, const QString &payCode, const QString &fromYm, const QString &toYm) const;
};
