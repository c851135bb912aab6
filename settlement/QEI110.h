#pragma once

#include "database/procs/settlement/YearSatellites.h"
#include "settlement/YearEndForm.h"

#include <QHash>
#include <QString>

class QGroupBox;

namespace insa::widgets {
class DBCheckBox;
class DBComboBox;
class DBEdit;
class Label;
class Panel;
} // namespace insa::widgets

// The year-end base data (QE020MS) of each employee and settlement year: the settlement type, the
// personal deductions and the declared amounts. The first save prepares the year's satellites
// (monthly pay from payroll, the employee's own dependant row, the union dues and last year's
// donations still to carry); the delete removes the row with all of them. HR staff work on every
// employee of the year's leaver window; other users on themselves, inside the input period.
class TfrmQEI110 : public TfrmYearEndForm
{
    Q_OBJECT
public:
    explicit TfrmQEI110(QWidget *parent = nullptr);
    void FormCreate() override;
    // Opening from the year-end query: the handed-over year and employee are searched.
    Q_INVOKABLE void FormShow();
    void DoSearch() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    void DoExcel() override { }
    void cmbYCAL_TYPEChange();
    // Entering an amount, count or flag input shows its hint in the help line.
    void ControlEnter(QWidget *control) override;
    // The 주택청약저축 amount is at most 1,200,000 a year (10만원 a month).
    void ControlExit(QWidget *control) override;
    // Amounts and counts take digits only.
    void ControlKeyPress(QWidget *control, QChar &key) override;

    insa::widgets::DBComboBox *cmbYCAL_TYPE;
    insa::widgets::DBEdit *dedYCAL_CALC_OX, *dedYCAL_CLOSE_OX, *dedYCAL_MNG_NO;
    insa::widgets::DBCheckBox *dckYCAL_FORG_SMPL_RATE_YN, *dckYCAL_HM2D_WOMN_YN, *dckYCAL_HM2D_ONE_YN;
    insa::widgets::DBEdit *dedYCAL_SPCD_4_1_2_AMT;
    insa::widgets::Label *lblHelp;
    insa::widgets::Panel *panDispEmp;

protected:
    void InputStateSet(int state) override;
    void EmployeeShown() override { loadRow(); }

private:
    // The employee's row of the year with its defaults, then shown.
    void loadRow();
    void readRow();
    QString empNo() const;
    // The save's checks of the inputs, group by group; the first failure is shown and focused.
    bool checkInputs();
    // The amounts and counts of a group, in their order, each refused by its own name.
    bool checkNumbers(const QString &caption);
    bool checkNumber(const QString &column, int flags, const QString &message);
    QGroupBox *group(const QString &caption) const;
    // The previous employer of sequence 1 or 2 as its group shows it.
    insa::procs::settlement::PreviousEmployerEntry previousEmployer(int seqNo) const;
    int m_helpPointSize = 0;
    QHash<QString, QGroupBox *> m_groups;
};
