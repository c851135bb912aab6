#pragma once

#include "personnel/orders/ContractScreen.h"

#include <optional>

class TPopupBtn;

// Individual personnel actions ("개인인사명령"): per employee and effective date the kind of
// action, the class and step after it, the eight monthly amounts and the contract terms
// (QA210MS), printed as the personnel action form (TfrmQAP170). Reserved to the HR department.
class TfrmQAI170 : public TfrmContractScreen
{
    Q_OBJECT
public:
    explicit TfrmQAI170(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoAdd() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    void ControlExit(QWidget *control) override;

    // The terms every new record starts with; line 1 (the pay) is printed in front of them.
    static QString defaultTerms();

    insa::widgets::Edit *edtSearchEMP_NO;
    TPopupBtn *ppwSearchEMP_NO;
    insa::widgets::Label *wlbSearchEMP_K_NAME;
    insa::widgets::MaskEdit *medSearchEMP_DATE;
    insa::widgets::RadioGroup *rdgSearchANN_KIND;
    insa::widgets::DBEdit *dedEMP_NO;
    TPopupBtn *ppwEMP_NO;
    insa::widgets::DBEdit *dedEMP_K_NAME;
    insa::widgets::DBEdit *dedEMP_CLS2_CODE;
    TPopupBtn *ppwEMP_CLS2_CODE;
    insa::widgets::DBEdit *dedEMP_CLS2_NAME;
    insa::widgets::DBEdit *dedEMP_SAL_CLS2_CODE;
    TPopupBtn *ppwEMP_SAL_CLS2_CODE;
    insa::widgets::DBEdit *dedEMP_SAL_CLS2_NAME;
    insa::widgets::DBEdit *dedEMP_FROM;
    insa::widgets::DBEdit *dedEMP_TO;

protected:
    std::unique_ptr<TfrmQAP170> reportForm() const override;

private:
    // The kind list's item into EMP_ANN_CODE and EMP_ANN_NAME of the record being written.
    void kindToField();
};

namespace insa::personnel {

// The four amounts of the salary table (QD010MS) for a class and step, from the table's latest
// version on or before `date`: basic pay, duty, development and overtime allowance. Empty when
// the table has no row for the pair.
struct SalaryTableAmounts
{
    qint64 basic = 0;
    qint64 duty = 0;
    qint64 development = 0;
    qint64 overtime = 0;
};
std::optional<SalaryTableAmounts> salaryTableAmounts(
    const QString &clsCode, const QString &salClsCode, const QString &date);
// Fills the four amount fields of the current record from the salary table as of the server's
// date; nothing changes when the pair is unknown.
void fillFromSalaryTable(insa::data::DataSet &record, const QString &clsCode, const QString &salClsCode);
// The bonus of a basic pay: one and a half times it, cut to whole won.
inline qint64 bonusOf(qint64 basic)
{
    return basic * 3 / 2;
}

} // namespace insa::personnel
