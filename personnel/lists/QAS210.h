#pragma once

#include "framework/forms/FormBuilder.h"
#include "framework/forms/ListForm.h"

// The individual change comparison ("개인변동사항"): for one reference date, every employee whose
// fixed pay items (QD041DT) change on that date, with each item's amount after and before the
// change side by side. A basic or overtime pay of 0 is completed from the salary table (QD010MS)
// by the employee's class and salary step. Kind "발령" takes the classes from the confirmed
// personnel orders, kind "급여" from the employee master. Reserved to the HR department; it only
// reads.
class TfrmQAS210 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQAS210(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift) override;

    insa::widgets::MaskEdit *medSearchBASE_DATE;
    insa::widgets::RadioGroup *rdgSearchKIND; // 0 "발령", 1 "급여"
    insa::data::DataSet *cdsList;
    insa::widgets::Grid *rgrList;

protected:
    // The Excel right.
    void ListStateSet() override;
};
