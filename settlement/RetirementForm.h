#pragma once

#include "framework/forms/RecordForm.h"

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

// The settlement screen of one QE010MS row: the retirement settlement of a leaver (type '1') or an
// interim settlement of a serving employee (type '2'). A row never saved shows the preview the
// database computes from payroll; the user edits the inputs, saves (the row then waits for its
// calculation), and "정산" calculates it in the database (PR_QEI010_02). Edits, saves and
// calculations are refused while a filed settlement lies in the row's year window, and for a
// retirement until the leaver's last pay is settled. Reserved to the HR department.
class TfrmRetirementForm : public TfrmRecordForm
{
    Q_OBJECT
public:
    // `interim`: the interim settlement (type '2'), else the retirement settlement (type '1').
    TfrmRetirementForm(bool interim, QWidget *parent);

    void FormCreate() override;
    void DoSearch() override;
    void DoEdit() override;
    void DoSave() override;
    void DoPrint() override;
    void DoPreview() override;
    void ControlExit(QWidget *control) override;
    void ControlEnter(QWidget *control) override;
    void ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift) override;
    void ControlKeyPress(QWidget *control, QChar &key) override;
    void bbtCalculationClick();
    // The toolbar's keys act while the focus is inside the screen: when the panels it was in have
    // been locked, it goes to the print kind.
    void SetButtonState() override;

    insa::widgets::Edit *edtSearchEMP_NO = nullptr;
    TPopupBtn *ppwSearchEMP_NO = nullptr;
    insa::widgets::Label *wlbSearchEMP_K_NAME = nullptr;
    QGroupBox *grpPrintKind = nullptr;
    QRadioButton *rbtPrintCalc = nullptr, *rbtPrintReceiptTake = nullptr, *rbtPrintReceiptGive = nullptr;
    insa::widgets::Button *bbtCalculation = nullptr;
    insa::widgets::ComboBox *cmbRCAL_RET_TYPE = nullptr;
    insa::widgets::Edit *edtWork_day = nullptr;
    insa::widgets::DBCheckBox *dckRCAL_INSU_YN = nullptr;
    insa::widgets::DBMemo *dmmRCAL_REM = nullptr;
    QGroupBox *grpInputBank = nullptr;

    // The data-aware edit of a column ("RCAL_SAL_1_AMT" gives dedRCAL_SAL_1_AMT).
    insa::widgets::DBEdit *ded(const QString &column) const { return m_edits.value(column); }

protected:
    // Edit, Print and the calculation by the row's flags and the right.
    void InputStateSet(int state) override;
    // The reason's code, the bank group and the flags of the row shown.
    void RecordShown() override;
    // The end of browsing also forgets the typed working days.
    void BrowsingEnded() override;
    bool CheckCalcAllowed(const QString &operation);
    // The length check of the searched number, with its message.
    bool checkSearchedEmpNo();
    // Shows the employee's settlement of the date (the preview when never saved); false with the
    // message shown when there is none.
    bool loadSettlement(const QString &empNo, const QString &retDate);
    QString settlementType() const { return m_interim ? QStringLiteral("2") : QStringLiteral("1"); }
    // The defined-benefit pension date of interim settlements (company information value 7A).
    QString pensionDate();

    QString field(const char *name) const;

    const bool m_interim;

private:
    void showFlags();

    QHash<QString, insa::widgets::DBEdit *> m_edits;
};
