#pragma once

#include "framework/forms/ListForm.h"

namespace insa::data {
class DataSet;
}
namespace insa::widgets {
class Grid;
class MaskEdit;
} // namespace insa::widgets

// The office door log of one day (QI220MS, written by the door system): the employees' passages
// in time order. Cards whose first eight characters are no employee number are not listed.
class TfrmQII220 : public TfrmListForm
{
    Q_OBJECT
public:
    explicit TfrmQII220(QWidget *parent = nullptr);

    void FormCreate() override;
    void DoSearch() override;
    void ControlKeyDown(QWidget *control, int &key, Qt::KeyboardModifiers shift) override;

    // The passages between :pFROM_TIME and :pTO_TIME, departments as valid at :pDEPT_DATE.
    static QString PassagesSQL();

    insa::widgets::MaskEdit *medSearchWORK_DATE;
    insa::data::DataSet *cdsDef;
    insa::widgets::Grid *rgrDef;
};
