#pragma once

#include "settlement/YearEndLines.h"

namespace insa::widgets {
class DBEdit;
}

// "연말정산 종전근무지내역": the employers an employee worked for earlier in the settlement year
// (QE022DT) with the pay and the taxes and premiums withheld there. A user without the HR right
// cannot keep the screen open outside the year's input period.
class TfrmQEI115 : public TfrmYearEndLines
{
    Q_OBJECT
public:
    explicit TfrmQEI115(QWidget *parent = nullptr);

    insa::widgets::DBEdit *dbeYCAL_SEQ_NO;
    insa::widgets::DBEdit *dbeYCAL_COMP_NAME;

protected:
    QString LineSelectSQL() const override;
    QList<LineColumn> LineColumns() const override;
    bool CheckLine() override { return true; }
    void LinesLoaded() override;
    QWidget *FirstInput() const override;
};
