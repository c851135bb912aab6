#pragma once

#include "attendance/closing/PeriodRegister.h"

#include <QString>

namespace insa::widgets {
class DBCheckBox;
class DBEdit;
class MaskEdit;
} // namespace insa::widgets

// Attendance exceptions (QB030MS): periods in which an employee is left out of attendance, of the
// rest-day and leave balances or of accumulation. Reserved to the HR department. An exception
// that ended before the day the screen was opened is locked.
class TfrmQBI160 : public TfrmPeriodRegister
{
    Q_OBJECT
public:
    explicit TfrmQBI160(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoAdd() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;

    insa::widgets::MaskEdit *medWKEX_BGN_DATE;
    insa::widgets::MaskEdit *medWKEX_END_DATE;
    insa::widgets::DBCheckBox *dckWKEX_WORK_EXCP_YN;
    insa::widgets::DBCheckBox *dckWKEX_HOLI_EXCP_YN;
    insa::widgets::DBCheckBox *dckWKEX_ACCU_EXCP_YN;
    insa::widgets::DBEdit *dedWKEX_REM;

    // The server's date when the screen opened: exceptions that ended before it are locked.
    QString ExceptionToday;
    // The row's dates as they were when editing began; both empty for a new row.
    QString OldExceptionStart;
    QString OldExceptionEnd;

protected:
    // The period panel's states, then HR's rights on an open (not ended) row.
    void InputStateSet(int state) override;

private:
    void initNewPeriod() override;
    void RecordShown() override;
    // Whether the current row's end (open read as far future) lies before ExceptionToday.
    bool currentRowEnded() const;
};
