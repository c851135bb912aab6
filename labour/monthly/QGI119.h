#pragma once

#include "framework/forms/ZQI020.h"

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
class TfrmQGI119 : public TfrmZQI020
{
    Q_OBJECT
public:
    explicit TfrmQGI119(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoAdd() override;
    void DoEdit() override;
    void DoSave() override;
    void DoCancel() override;
    void DoDelete() override;
    void DoExcel() override;
    void DoPrint() override { }
    void DoPreview() override { }
    void SetInputState(int state);

    insa::widgets::MaskEdit *medSearchWORK_MONT;
    insa::data::DataSet *cdsDef;
    insa::widgets::Grid *rgrDef;
    insa::widgets::DBEdit *dedLAB_DATE;
    insa::widgets::DBEdit *dedHOLI_NAME;
    insa::widgets::DBEdit *dedHOLI_CNT;

private:
    void cdsDefAfterScroll();
    QString value(const char *field) const;
};
