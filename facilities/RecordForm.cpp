/*
 * Runs the browse, add, edit and cancel cycle for screens that show one list and the fields of its
 * current row. A subclass calls SetRecordList() first, because the other methods use cdsDef.
 * Moving in the list leads to cdsDefAfterScroll(), which fills the controls and sets the state,
 * while Mode (2 edit, 3 new) decides how far typed values are written back to the row.
 */
#include "facilities/RecordForm.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/FormFocus.h"
#include "framework/lib/MsgBox.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/ControlKind.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"

using namespace insa;

TfrmRecordForm::TfrmRecordForm(QWidget *parent)
    : TfrmZQI020(parent)
{
}

void TfrmRecordForm::SetRecordList(const QVector<widgets::GridColumn> &columns, forms::Builder *where)
{
    cdsDef = forms::Builder::dataSet(this, QStringLiteral("cdsDef"));
    forms::Builder disp(panDisp);
    rgrDef = (where ? *where : disp).grid(QStringLiteral("rgrDef"), cdsDef, columns);
    if (where) {
        // Beside other lists the record list takes the rest of the line.
        QBoxLayout *line = where->layout();
        // Runs backwards because takeAt() shifts the later items down; a forward loop would skip
        // the item after each removed spacer.
        for (int i = line->count() - 1; i >= 0; --i)
            if (line->itemAt(i)->spacerItem())
                delete line->takeAt(i);
        line->setStretchFactor(rgrDef, 1);
    }
    rgrDef->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(cdsDef, &data::DataSet::afterScroll, this, widgets::handler(this, &TfrmRecordForm::cdsDefAfterScroll));
}

void TfrmRecordForm::SetInputState(int state)
{
    if (state == 0 || state == 2)
        SetPanelEditable(panInput, false, false);
    ShowRecordCount(RecordCount, cdsDef, this, nullptr, Mode != 3);
    SetButtonState();
}

void TfrmRecordForm::cdsDefAfterScroll()
{
    // An empty list that is being edited is a first row just started, so it must not fall back to
    // state 0.
    if (!cdsDef->isActive() || (cdsDef->isEmpty() && !cdsDef->isEditing())) {
        SetInputState(0);
        return;
    }
    LoadRecordToControls(this, cdsDef);
    RecordShown();
    if (Mode == 1 || Mode == 2)
        SetInputState(1);
}

void TfrmRecordForm::DoAdd()
{
    if (!cdsDef->isActive()) {
        DoSearch();
        // Mode 0 after the search means there is nothing to add to, so no row is appended.
        if (Mode == 0)
            return;
    }
    SetInputState(2);
    cdsDef->append();
    forms::focusFirstIn(panInput);
}

void TfrmRecordForm::DoEdit()
{
    SetInputState(3);
    cdsDef->edit();
    forms::focusFirstIn(panInput);
}

void TfrmRecordForm::DoCancel()
{
    if (cdsDef->isActive())
        cdsDef->cancel();
    cdsDefAfterScroll();
    // The after-scroll sets state 1 only in modes 1 and 2, so it is set here whatever the mode
    // was.
    SetInputState(1);
}

void TfrmRecordForm::DoExcel()
{
    ExportDataSetToExcel(rgrDef, QString());
}

void TfrmRecordForm::FlushInput()
{
    if (!cdsDef->isEditing())
        return;
    // Asks the data-aware edits to write their pending text; the plain date edits are not bound
    // and follow in the loop, matched by name stem, as medFOOD_APPL_DATE to FOOD_APPL_DATE.
    Q_EMIT cdsDef->updateRecord();
    for (auto *edit : panInput->findChildren<widgets::MaskEdit *>()) {
        if (widgets::controlKind(edit) == widgets::ControlKind::MaskEdit && cdsDef->findField(binding::stemOf(edit)))
            MaskEditToField(this, edit, cdsDef);
    }
}

void TfrmRecordForm::ControlExit(QWidget *control)
{
    if (control->isEnabled())
        TfrmZQI020::ControlExit(control);
    if (Mode < 2)
        return;
    // Only the plain date edits: the data-aware edits (also masked edits) write their own field.
    if (auto *edit = qobject_cast<widgets::MaskEdit *>(control); edit
        && widgets::controlKind(edit) == widgets::ControlKind::MaskEdit && panInput->isAncestorOf(edit)
        && cdsDef->findField(binding::stemOf(edit)))
        MaskEditToField(this, edit, cdsDef);
}

// A closed list and an unknown field both give an empty string, just like an empty field.
QString TfrmRecordForm::Value(const QString &field) const
{
    const data::Field *f = cdsDef->isActive() ? cdsDef->findField(field) : nullptr;
    return f ? f->asString() : QString();
}

// An unknown field name is passed over silently, so a misspelt name shows up only as a value that
// never arrives.
void TfrmRecordForm::SetValue(const QString &field, const QString &value)
{
    if (data::Field *f = cdsDef->findField(field))
        f->setAsString(value);
}
