#pragma once

#include "framework/forms/ZQI020.h"

namespace insa::data {
class DataSet;
}
namespace insa::db {
class Query;
}
namespace insa::widgets {
class Grid;
}

// The form of the credit-union screens that keep rows: the rows of cdsDef listed in rgrDef, one of
// them in the input panel. It carries the steps these screens share: New (searching first when the
// list is closed), Cancel, the end of a save and a delete, and the export of the list.
class TfrmKfccForm : public TfrmZQI020
{
    Q_OBJECT
public:
    explicit TfrmKfccForm(QWidget *parent = nullptr);

    void DoAdd() override;
    void DoCancel() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;

    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;

protected:
    // 0 idle, 1 browse, 2 new, 3 edit.
    virtual void SetInputState(int kind) = 0;
    // The row-change handler of cdsDef.
    virtual void cdsDefAfterScroll() = 0;
    // The control a new row starts in.
    virtual QWidget *firstInput() const = 0;
    // After the row's statement: posts the row, commits, browse.
    void finishSave();
    // Runs the delete of the current row in the save transaction, removes it from the list, browse.
    void removeRow(insa::db::Query &remove);
};
