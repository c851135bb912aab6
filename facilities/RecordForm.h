#pragma once

#include "framework/forms/ZQI020.h"
#include "platform/widgets/Grid.h"

#include <QVector>

namespace insa::data {
class DataSet;
}
namespace insa::forms {
class Builder;
}

// The base of the facilities' record screens: a list `cdsDef` in `rgrDef` and its current row in
// `panInput`. It owns the record cycle the screens share:
// - SetInputState(state), whose argument tells what just happened (0 nothing selected, 1 a record
//   is shown, 2 a new record, 3 a record put into edit): 0 and 2 clear and open panInput; then the
//   record count (an empty list is closed except while a new row is started) and the toolbar;
// - New searches first when the list is not open, then appends a row; Edit puts the row into
//   edit; Cancel drops the changes and shows the row again; Excel exports rgrDef;
// - the list's after-scroll: an empty list is state 0, otherwise the row goes into the unbound
//   controls (RecordShown) and, in browse or edit mode, state 1;
// - ControlExit: the date check of enabled controls, and a date edit of panInput writes its date
//   into its field while a row is being entered or edited.
class TfrmRecordForm : public TfrmZQI020
{
    Q_OBJECT
public:
    explicit TfrmRecordForm(QWidget *parent = nullptr);

    virtual void SetInputState(int state);
    void DoAdd() override;
    void DoEdit() override;
    void DoCancel() override;
    void DoExcel() override;
    void ControlExit(QWidget *control) override;

    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;

protected:
    // Creates cdsDef and rgrDef with the columns, in panDisp or where the builder places it.
    void SetRecordList(const QVector<insa::widgets::GridColumn> &columns, insa::forms::Builder *where = nullptr);
    void cdsDefAfterScroll();
    // The unbound controls from the current row (after LoadRecordToControls).
    virtual void RecordShown() { }
    // Puts what is typed but not yet in the row (the focused edit, date edits) into the row.
    void FlushInput();
    // The current row's text of a field.
    QString Value(const QString &field) const;
    void SetValue(const QString &field, const QString &value);
};
