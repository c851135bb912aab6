#pragma once

#include "framework/forms/ListForm.h"

namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Grid;
class MaskEdit;
} // namespace insa::widgets

// The rest days of a week per part of a team department: planned in the work plans against
// recorded in the daily attendance, by weekday. The team departments the user may see are listed
// on the left; the weekly table of the selected one on the right. Only HR may export.
class TfrmQBS220 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQBS220(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;

    insa::widgets::MaskEdit *medOptBgnDate;
    insa::widgets::MaskEdit *medOptEndDate;
    insa::data::DataSet *cdsDept;
    insa::widgets::Grid *rgrDept;
    insa::data::DataSet *cdsDef;
    insa::widgets::Grid *rgrDef;

protected:
    void ListStateSet() override;

private:
    void cdsDeptAfterScroll();
    // The weekly table of a team department (its path code).
    void LoadWeek(const QString &teamRCode);
};
