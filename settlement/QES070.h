#pragma once

#include "framework/forms/ListForm.h"

namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Grid;
class MaskEdit;
} // namespace insa::widgets

// "퇴직 추계액 조회 ": the estimate of retirement pay for everybody serving as if they all retired
// on the date (the company's accrued retirement liability), computed by PR_QEI010_01 into the
// work table and listed with an Excel export. Reserved to the HR department.
class TfrmQES070 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQES070(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void DoExcel() override;
    void ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift) override;

    insa::widgets::MaskEdit *medSearchRCAL_RET_DATE = nullptr;
    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;

protected:
    void ListStateSet() override;

private:
    void estimate(const QString &date);
};
