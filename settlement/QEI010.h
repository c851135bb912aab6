#pragma once

#include "framework/forms/ZQI020.h"

#include <QHash>

class QGroupBox;
class QRadioButton;
class TPopupBtn;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Button;
class ComboBox;
class DBCheckBox;
class DBEdit;
class DBMemo;
class Edit;
class Label;
} // namespace insa::widgets

// "퇴직정산": the retirement settlement of one leaver (QE010MS, type '1'). A row never saved shows
// the preview the database computes from payroll; the user edits the inputs, saves (the row then
// waits for its calculation), and "정산" calculates it in the database (PR_QEI010_02). Edits, saves
// and calculations are refused while a filed settlement lies in the row's year window, and until
// the leaver's last pay is settled. Reserved to the HR department.
class TfrmQEI010 : public TfrmZQI020
{
    Q_OBJECT
public:
    explicit TfrmQEI010(QWidget *parent = nullptr);

    void FormCreate() override;
    // Searches the employee that another screen handed over (HandOverParam1).
    Q_INVOKABLE void FormShow();
    void DoSearch() override;
    void DoEdit() override;
    void DoSave() override;
    void DoCancel() override;
    void DoPrint() override;
    void DoPreview() override;
    void ControlExit(QWidget *control) override;
    void ControlEnter(QWidget *control) override;
    void ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift) override;
    void ControlKeyPress(QWidget *control, QChar &key) override;
    void bbtCalculationClick();

    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    TPopupBtn *ppwSearchEMP_NO = nullptr;
    insa::widgets::Label *wlbSearchEMP_K_NAME = nullptr;
    QGroupBox *grpPrintKind = nullptr;
    QRadioButton *rbtPrintCalc = nullptr, *rbtPrintReceiptTake = nullptr, *rbtPrintReceiptGive = nullptr;
    insa::widgets::Button *bbtCalculation = nullptr;
    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::ComboBox *cmbRCAL_RET_TYPE = nullptr;
    insa::widgets::Edit *edtWork_day = nullptr;
    insa::widgets::DBCheckBox *dckRCAL_INSU_YN = nullptr;
    insa::widgets::DBMemo *dmmRCAL_REM = nullptr;
    QGroupBox *grpInputBank = nullptr;

    // The data-aware edit of a column ("RCAL_SAL_1_AMT" gives dedRCAL_SAL_1_AMT).
    insa::widgets::DBEdit *ded(const QString &column) const { return m_edits.value(column); }

private:
    void RefreshCalcState(int kind);
    bool CheckCalcAllowed(const QString &operation);
    void cdsDefAfterScroll();
    void showFlags();
    QString field(const char *name) const;

    QHash<QString, insa::widgets::DBEdit *> m_edits;
};
