#pragma once

#include "framework/forms/RecordForm.h"

namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class DBEdit;
class Grid;
class MaskEdit;
} // namespace insa::widgets

// The public holidays that count for temporary staff (QG100TS), year by year: add, change,
// delete. A holiday's date is its key and stays as it is once stored.
class TfrmQGI119 : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmQGI119(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoEdit() override;
    void DoSave() override;
    void DoDelete() override;
    void DoPrint() override { }
    void DoPreview() override { }

    insa::widgets::MaskEdit *medSearchWORK_MONT;
    insa::widgets::DBEdit *dedLAB_DATE;
    insa::widgets::DBEdit *dedHOLI_NAME;
    insa::widgets::DBEdit *dedHOLI_CNT;

protected:
    void InputStateSet(int state) override;

private:
    QString value(const char *field) const;
};
