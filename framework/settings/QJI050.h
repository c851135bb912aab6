#pragma once

#include "framework/forms/RecordForm.h"

namespace insa::widgets {
class DBEdit;
}

// Information values (QJ050MS) that the program reads, such as the daily closing time ("01")
// and the date restriction switch ("02"). Reserved to the HR department.
class TfrmQJI050 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQJI050(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoSave() override;
    void DoDelete() override;

    insa::widgets::DBEdit *dedINFO_CODE;
    insa::widgets::DBEdit *dedINFO_VALUE;
    insa::widgets::DBEdit *dedINFO_REM;

protected:
    // The code is read only (not disabled) while a stored row is edited.
    void InputStateSet(int state) override;
};
