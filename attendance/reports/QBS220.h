#pragma once

#include "framework/forms/ZQI020.h"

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
class TfrmQBS220 : public TfrmZQI020
{
    Q_OBJECT
public:
    explicit TfrmQBS220(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoCancel() override;
    void DoExcel() override;

    // 0 and 2 clear the (hidden) input panel; then the count, the Excel right and the toolbar.
    void SetInputState(int state);

    insa::widgets::MaskEdit *medOptBgnDate;
    insa::widgets::MaskEdit *medOptEndDate;
    insa::data::DataSet *cdsDept;
    insa::widgets::Grid *rgrDept;
    insa::data::DataSet *cdsDef;
    insa::widgets::Grid *rgrDef;

private:
    void cdsDeptAfterScroll();
    void cdsDefAfterScroll();
    // The weekly table of a team department (its path code).
    void LoadWeek(const QString &teamRCode);

    bool m_searched = false;
};
