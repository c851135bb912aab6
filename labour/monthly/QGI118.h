#pragma once

#include "framework/forms/ListForm.h"
#include "framework/lib/WorkPeriod.h"

namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Edit;
class Grid;
class MaskEdit;
} // namespace insa::widgets

// For a month, the departments with their labourers and each labourer's public holidays from his
// start to his end (or the month's end, at most today); a double click on a holiday switches its
// exclusion for him (QG100HS) on or off. The lists stay listed when browsing ends; no record tool
// but Search and Cancel.
class TfrmQGI118 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQGI118(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoAdd() override { }
    void DoEdit() override { }
    void DoSave() override { }
    void DoDelete() override { }
    void DoPrint() override { }
    void DoPreview() override { }
    void DoExcel() override { }

    void cdsDefAfterScroll(QObject *sender);
    void rgrDefDblClick();

    insa::widgets::MaskEdit *medSearchWORK_MONT;
    insa::widgets::Edit *edtAFF_APPR_OX;
    insa::data::DataSet *cdsDept;
    insa::widgets::Grid *rgrDept;
    insa::data::DataSet *cdsEmp;
    insa::widgets::Grid *rgrEmp;
    insa::data::DataSet *cdsDef;
    insa::widgets::Grid *rgrDef;

    TQWorkVar WorkVar;

protected:
    // The record tools stay denied.
    void ListStateSet() override;

private:
    void openLabourers();
    void openHolidays();
};
