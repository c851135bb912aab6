#pragma once

#include "framework/forms/RecordForm.h"

namespace insa::db {
class Query;
}

// The form of the credit-union screens that keep rows: the rows of cdsDef listed in rgrDef, one of
// them in the input panel, in the record form's cycle. It carries the steps these screens share
// besides: the end of a save and a delete.
class TfrmKfccForm : public TfrmRecordForm
{
    Q_OBJECT
public:
    explicit TfrmKfccForm(QWidget *parent = nullptr);

    // cdsDef and the screen's grid rgrDef become the record list.
    void FormCreate() override;

protected:
    // After the row's statement: posts the row, commits, browse.
    void finishSave();
    // Runs the delete of the current row in the save transaction, removes it from the list, browse.
    void removeRow(insa::db::Query &remove);
};
