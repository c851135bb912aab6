#pragma once

#include "framework/forms/RecordForm.h"
#include "framework/lib/WorkPeriod.h"

class TPopupBtn;
namespace insa::widgets {
class DBEdit;
class DBMemo;
class MaskEdit;
} // namespace insa::widgets

// 미용실관리: the beauty salon's visits (QI170MS) of employees, labourers and contractor staff in a
// period, with their date, time, service and amount. A visit whose amount has gone into a pay
// deduction (HAIR_PAY_YN 'Y') is neither changed nor deleted; the update and the delete carry that
// condition themselves, so a transfer made elsewhere after the list was read is respected too.
class TfrmQII170 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQII170(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoAdd() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    void ControlExit(QWidget *control) override;
    void ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift) override;

    // The visits of the period :pFROM..:pTO of the three kinds of people, each with the name of
    // its department (employees' HR department, labourers' work area, contractor staff's
    // accounting department).
    static QString VisitListSql();

    TQWorkVar WorkVar;

    insa::widgets::MaskEdit *medSearchWORK_DATE;
    insa::widgets::MaskEdit *medSearchWORK_to_DATE;

    insa::widgets::DBEdit *dedEMP_NO;
    TPopupBtn *ppwEMP_NO;
    insa::widgets::DBEdit *dedEMP_K_NAME;
    insa::widgets::MaskEdit *medUSE_DATE;
    insa::widgets::DBEdit *dedUSE_TIME;
    insa::widgets::DBEdit *dedHAIR_KIND;
    insa::widgets::DBEdit *dedHAIR_AMT;
    insa::widgets::DBMemo *dmmHAIR_REM;

protected:
    void InputStateSet(int state) override;
    void RecordShown() override;

private:
    // The refusal of a row (its typed texts) that a visit cannot be stored with; true when the
    // visit is sound.
    bool checkVisit();
    // Inserts the new visit with the next running number of the person's day; returns it.
    qint64 insertVisit(const QString &empNo, const QString &useDate);
    // The visit (exact number, date and running number) has gone into a deduction.
    bool isDeducted(const QString &empNo, const QString &useDate, const QString &seqNo);

    // An amount typed that is no amount (kept out of the number field), refused by the save.
    QString m_typedAmount;
};
