#pragma once

#include "attendance/closing/PeriodRegister.h"

#include <QString>

namespace insa::widgets {
class MaskEdit;
}

// Maternity leave periods of female employees (QB130MS). Every calendar day of a period gets the
// employee's daily attendance row of kind '35', written, replaced and removed in the same
// transaction as the period itself. HR users register, change and delete; others only search.
class TfrmQBI130 : public TfrmPeriodRegister
{
    Q_OBJECT
public:
    explicit TfrmQBI130(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoAdd() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    void ControlExit(QWidget *control) override;

protected:
    // The period panel's states, then the HR right.
    void InputStateSet(int state) override;

public:
    // The longest period: the last day at most this many days after the first.
    static constexpr int kMaxLeaveDays = 90;

    insa::widgets::MaskEdit *medDELI_S_DATE;
    insa::widgets::MaskEdit *medDELI_E_DATE;

    // The period of the row as it was when editing began; both empty for a new row.
    QString OldLeaveStart;
    QString OldLeaveEnd;

private:
    void deleteLeaveDays(const QString &empNo, const QString &from, const QString &to);
    void insertLeaveDays(const QString &empNo, const QString &from, const QString &to);
};
