#include "framework/forms/RecordForm.h"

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
    : TfrmEnabledExit(parent)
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
        for (int i = line->count() - 1; i >= 0; --i)
            if (line->itemAt(i)->spacerItem())
                delete line->takeAt(i);
        line->setStretchFactor(rgrDef, 1);
    }
    rgrDef->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SetRecordList(cdsDef, rgrDef);
}

void TfrmRecordForm::SetRecordList(data::DataSet *list, widgets::Grid *grid)
{
    m_list = list;
    m_grid = grid;
    connect(m_list, &data::DataSet::afterScroll, this, widgets::handler(this, &TfrmRecordForm::cdsDefAfterScroll));
}

void TfrmRecordForm::SetInputState(int state)
{
    if (state == 0 || state == 2)
        SetPanelEditable(panInput, false, false);
    for (QWidget *key : m_keyControls)
        SetControlEditable(key, state == 3, true);
    ShowRecordCount(RecordCount, m_list, this, nullptr, Mode != 3);
    InputStateSet(state);
    SetButtonState();
}

void TfrmRecordForm::cdsDefAfterScroll()
{
    // A new row in an empty list is a row.
    if (!m_list->isActive() || (m_list->isEmpty() && !m_list->isEditing())) {
        SetInputState(0);
        return;
    }
    LoadRecordToControls(this, m_list);
    RecordShown();
    if (ScrollSetsState && (Mode == 1 || Mode == 2))
        SetInputState(1);
}

void TfrmRecordForm::DoAdd()
{
    if (!m_list->isActive()) {
        DoSearch();
        if (Mode == 0)
            return;
    }
    m_keptValue.clear();
    SetInputState(2);
    m_list->append();
    forms::focusFirstIn(panInput);
}

void TfrmRecordForm::DoEdit()
{
    if (!m_keptField.isEmpty())
        m_keptValue = Value(m_keptField);
    SetInputState(3);
    m_list->edit();
    forms::focusFirstIn(panInput);
}

// Default: the row's changes are dropped and the row is shown again (state 1).
void TfrmRecordForm::DoCancel()
{
    if (m_list->isActive())
        m_list->cancel();
    cdsDefAfterScroll();
    SetInputState(1);
}

void TfrmRecordForm::DoExcel()
{
    ExportDataSetToExcel(m_grid, QString());
}

// Only the plain date edits of panInput with a field: the data-aware edits (also masked edits)
// write their own field.
static bool isRecordDateEdit(QWidget *panel, data::DataSet *list, widgets::MaskEdit *edit)
{
    return edit && widgets::controlKind(edit) == widgets::ControlKind::MaskEdit && panel->isAncestorOf(edit)
        && list->findField(binding::stemOf(edit));
}

void TfrmRecordForm::FlushInput()
{
    if (!m_list->isEditing())
        return;
    // Values typed into the input panel reach the row even when Save is pressed by its key
    // without leaving the control.
    Q_EMIT m_list->updateRecord();
    for (auto *edit : panInput->findChildren<widgets::MaskEdit *>())
        if (isRecordDateEdit(panInput, m_list, edit))
            MaskEditToField(this, edit, m_list);
}

// Default: the form's checks, then a code's name (LookupCodesOnExit) or an entered row's date edit into its field.
void TfrmRecordForm::ControlExit(QWidget *control)
{
    TfrmEnabledExit::ControlExit(control);
    if (LookupCodesOnExit && HasLookup(this, control)) {
        binding::controlExit(this, control);
        return;
    }
    if (Mode < 2)
        return;
    if (auto *edit = qobject_cast<widgets::MaskEdit *>(control); isRecordDateEdit(panInput, m_list, edit))
        MaskEditToField(this, edit, m_list);
}

QString TfrmRecordForm::Value(const QString &field) const
{
    const data::Field *f = m_list && m_list->isActive() ? m_list->findField(field) : nullptr;
    return f ? f->asString() : QString();
}

void TfrmRecordForm::SetValue(const QString &field, const QString &value)
{
    if (data::Field *f = m_list->findField(field))
        f->setAsString(value);
}
