#pragma once

#include "settlement/YearEndLines.h"

namespace insa::widgets {
class DBCheckBox;
class DBComboBox;
class DBEdit;
} // namespace insa::widgets

// "연말정산_의료비명세서": the medical expenses an employee declares for the year (QE021MS), one
// line per payee, read by the medical-expense filing file.
class TfrmQEI111 : public TfrmYearEndLines
{
    Q_OBJECT
public:
    explicit TfrmQEI111(QWidget *parent = nullptr);

    void DoAdd() override;

    insa::widgets::DBEdit *dbeSEQ_NO;
    insa::widgets::DBEdit *dbePROV_RENO;
    insa::widgets::DBEdit *dbePROV_PAYM;
    insa::widgets::DBEdit *medFAMI_RESI;
    insa::widgets::DBComboBox *cmbFAMI_RERA;
    insa::widgets::DBComboBox *cmbHAND_OLD;
    insa::widgets::DBComboBox *cmbPROV_MEDI_CODE;
    insa::widgets::DBCheckBox *chkYCAL_BABY_YN;
    insa::widgets::DBCheckBox *chkYCAL_PRE_BABY_YN;

protected:
    QString LineSelectSQL() const override;
    QList<LineColumn> LineColumns() const override;
    bool CheckLine() override;
    void LinesLoaded() override;
    QWidget *FirstInput() const override;
};
