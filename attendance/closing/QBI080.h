#pragma once

#include "workforce/MonthClosingForm.h"

// Monthly closing of staff attendance and overtime (QB080MS): the day counts by work kind and the
// overtime hours of the chosen employee kinds.
class TfrmQBI080 : public TfrmMonthClosing
{
    Q_OBJECT
public:
    explicit TfrmQBI080(QWidget *parent = nullptr);

    TQWorkVar WorkVar;

protected:
    TQWorkVarFields &ClosingVar() override { return WorkVar; }
    bool LoadClosingVar(const QString &month) override;
    insa::attendance::ClosingVerdict PayRefusal(const QString &action) override;
    insa::attendance::ClosingVerdict CloseRefusal(insa::attendance::ClosingFlag flag) override;
    insa::attendance::ClosingVerdict ReopenRefusal(insa::attendance::ClosingFlag flag) override;
    insa::attendance::ClosingVerdict ApplyClosing(insa::attendance::ClosingFlag flag, bool closed) override;
    void OpenLists(int kindIndex) override;
};
