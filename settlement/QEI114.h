#pragma once

#include "settlement/YearEndLines.h"

class TPopupBtn;
namespace insa::widgets {
class Button;
class DBComboBox;
class DBEdit;
} // namespace insa::widgets

// "연말정산 연금저축 소득공제": the pension and savings accounts an employee declares for the
// year (QE024MS), one line per account. HR staff settle the accounts of every listed employee
// into the year-end rows with "정산" (PR_QEI160_01), all in one transaction.
class TfrmQEI114 : public TfrmYearEndLines
{
    Q_OBJECT
public:
    explicit TfrmQEI114(QWidget *parent = nullptr);

    void FormCreate() override;
    void ControlExit(QWidget *control) override;
    void bbtCalcProvClick();

    insa::widgets::DBEdit *dedSEQ_NO;
    insa::widgets::DBComboBox *cmbANNU_RENO;
    insa::widgets::DBEdit *dedANNU_CODE;
    TPopupBtn *ppwANNU_CODE;
    insa::widgets::DBEdit *dedANNU_NAME;
    insa::widgets::DBEdit *dedANNU_AMT;
    insa::widgets::DBComboBox *cmbANNU_INVE_GUBUN;
    insa::widgets::Button *bbtCalcProv;

protected:
    QString LineSelectSQL() const override;
    QList<LineColumn> LineColumns() const override;
    QString LineValue(const QString &column) const override;
    bool CheckLine() override;
    QWidget *FirstInput() const override;
    void InputStateSet(int state) override;
};
