#pragma once

#include "settlement/YearEndLines.h"

namespace insa::widgets {
class ComboBox;
class DBEdit;
} // namespace insa::widgets

// The housing contracts behind an employee's housing deductions of the settlement year (QE027MS):
// monthly rent, lease loans from a private lender and lease deposits. The three resident numbers
// are stored protected. A hidden start-up form: the constructor reads nothing.
class TfrmQEI117 : public TfrmYearEndLines
{
    Q_OBJECT
public:
    explicit TfrmQEI117(QWidget *parent = nullptr);

    void DoAdd() override;

    insa::widgets::DBEdit *dedSEQ_NO;
    insa::widgets::DBEdit *dedMONT_NAME;
    // The type of home; the stored code is the item's position from 1.
    insa::widgets::ComboBox *cmbWork_Kind;

protected:
    QString LineSelectSQL() const override;
    QList<LineColumn> LineColumns() const override;
    QString LineValue(const QString &column) const override;
    bool CheckLine() override { return true; }
    void LinesLoaded() override;
    QWidget *FirstInput() const override;
};
