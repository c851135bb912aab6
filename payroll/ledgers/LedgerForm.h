#pragma once

#include "database/procs/payroll/LedgerSql.h"
#include "framework/forms/ListForm.h"
#include "framework/lib/WorkPeriod.h"
#include "payroll/RunSearch.h"
#include "platform/widgets/Grid.h"

class QGroupBox;
class QRadioButton;
class TPopupBtn;
class TfrmQDP150;
namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Edit;
class Grid;
class Label;
class MaskEdit;
class RadioGroup;
} // namespace insa::widgets

// The common part of the pay ledger screens (QDS150, QDS270, QDS290): the run's month and pay
// code with their look-ups, "출력물구분" (by department, position or employee number), "용지구분"
// (Ledger paper or A3) on the button bar, the ledger grid and its print through the pay ledger
// print forms. Reserved to the HR department; reads only.
class LedgerForm : public TfrmListForm
{
    Q_OBJECT
public:
    void FormCreate() override;
    void DoPrint() override;
    void DoPreview() override;
    void ControlExit(QWidget *control) override;
    void ControlEnter(QWidget *control) override;

    insa::widgets::MaskEdit *medSearchPAY_YM;
    TPopupBtn *ppwSearchPAY_YM;
    insa::widgets::Edit *edtSearchPAY_CODE;
    TPopupBtn *ppwSearchPAY_CODE;
    insa::widgets::Label *wlbSearchPAY_NAME;
    insa::widgets::RadioGroup *grpDataKind;
    QGroupBox *grpPrintKind;
    QRadioButton *rbtPrintNormal;
    QRadioButton *rbtPrintA3;
    insa::data::DataSet *cdsDef;
    insa::widgets::Grid *rgrDef;

    TQWorkVar WorkVar;

protected:
    explicit LedgerForm(QWidget *parent);

    // Builds the grid after the screen's own search controls, its columns under the captioned
    // groups of the printed ledger ("인적사항", "기본사항" from `basicFirstField`, "근무성적",
    // "소득내역", "공제내역", "소득종합"), each group up to the next one's first column.
    void buildGrid(const QVector<insa::widgets::GridColumn> &columns, const QString &basicFirstField);
    QString month() const; // 'YYYYMM'
    QString payCode() const;
    // Opens cdsDef on the statement, formats the amounts and shows the count.
    void openLedger(const insa::payroll::LedgerStatement &statement, const QStringList &plainFields);
    // The run search line.
    insa::payroll::RunSearch m_search;
};
