#pragma once

#include "framework/forms/ListForm.h"

namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Edit;
class Grid;
class MaskEdit;
} // namespace insa::widgets

// 노무자 급여내역: the labourers under contract on a day, and the monthly pay results of the one
// chosen, newest first, closed by a totals row of his months. Read only.
class TfrmQGS130 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQGS130(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void cdsQG130PersAfterScroll();

    insa::widgets::MaskEdit *medSearch_YM = nullptr;
    insa::widgets::Edit *edt_S_Name = nullptr;
    insa::data::DataSet *cdsQG130Pers = nullptr;
    insa::widgets::Grid *rdgQG130Pers = nullptr;
    insa::data::DataSet *cdsQG130 = nullptr;
    insa::widgets::Grid *rdgQG130 = nullptr;

private:
    bool m_loading = false;
};
