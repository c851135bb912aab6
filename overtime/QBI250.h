#pragma once

#include "workforce/OtDayLists.h"

// Actual overtime (QB070MS): per day of a pay month up to today and department, the eligible
// employees with the overtime they actually worked. Start and end are typed; the extended and
// night hours follow from them and the employee's shift, and may then be lowered by hand. No
// weekly cap applies here.
class TfrmQBI250 : public TfrmOtDayLists
{
    Q_OBJECT
public:
    explicit TfrmQBI250(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    void ControlEnter(QWidget *control) override;
    void ControlExit(QWidget *control) override;
    void ControlKeyPress(QWidget *control, QChar &key) override;

    // Refused when the month's overtime is closed or the row or its day carries the HR approval.
    bool CheckOtOpen(const QString &operation) override;

protected:
    // Edit and Delete while the row may be changed; Excel for HR.
    void InputStateSet(int) override;
    QString employeeRowsSQL() const override;
    // Overtime is recorded after it was worked: the days end at today.
    void periodRead() override;

private:
    void ppwSearchEMP_NOMouseUp(QObject *sender);

    // DAY_E_OT when its field was entered: a hand correction may only lower it.
    QString m_enteredExtended;
    // The extended hours were left above that value: Save stays refused until they are lowered.
    bool m_extendedRaised = false;
};
