#pragma once

#include "framework/forms/ListForm.h"

namespace insa::data {
class DataSet;
}
namespace insa::labour {
struct ListConditions;
}
namespace insa::widgets {
class CheckBox;
class Edit;
class Grid;
class MaskEdit;
class RadioGroup;
} // namespace insa::widgets

// "부서별 노무자 현황": the labourers of a period counted by HR department (each department counts
// its whole subtree), split by sex, and the labourers of the chosen department with their latest
// schooling. Search and Excel of the labourer list only. Both lists stay listed when browsing ends.
class TfrmQGS050 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQGS050(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;

    // Lists the labourers of the current department's subtree.
    void LoadLabourers();
    void chbDate_StanClick();

    insa::widgets::MaskEdit *medOptBgnDate = nullptr;
    insa::widgets::MaskEdit *medOptEndDate = nullptr;
    insa::widgets::CheckBox *chbDate_Stan = nullptr;
    insa::widgets::RadioGroup *rgpSelectData = nullptr;
    insa::widgets::RadioGroup *rgpContract = nullptr;
    insa::widgets::Edit *edt_S_Name = nullptr;

    insa::data::DataSet *cdsQG010MS = nullptr;
    insa::widgets::Grid *rdgQG010MS = nullptr;
    insa::data::DataSet *cdsQG010DT = nullptr;
    insa::widgets::Grid *rdgQG010DT = nullptr;

private:
    insa::labour::ListConditions conditions() const;
    bool m_loading = false;
};
