#include "framework/forms/RecordForm.h"

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/FormFocus.h"
#include "framework/lib/MsgBox.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/ControlKind.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"

#include <QTabWidget>

using namespace insa;

TfrmRecordForm::TfrmRecordForm(QWidget *parent)
    : TfrmListForm(parent)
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
    m_input = panInput;
    watch(list);
    AddList(list, AtBrowseEnd::Keep);
    SetCountedList(list);
}

// Only the current list's scroll runs the cycle's after-scroll: another page's list moves on its own.
void TfrmRecordForm::watch(data::DataSet *list)
{
    connect(list, &data::DataSet::afterScroll, this, widgets::handler(this, [this, list] {
        if (list == m_list)
            cdsDefAfterScroll();
    }));
}

void TfrmRecordForm::AddRecordPage(
    QWidget *page, data::DataSet *list, widgets::Grid *grid, QWidget *input, const QList<QWidget *> &keyControls)
{
    m_pages.append({ page, list, grid, input ? input : panInput, keyControls });
    watch(list);
    AddList(list, AtBrowseEnd::Keep);
    if (m_current < 0)
        makeCurrent(0);
}

void TfrmRecordForm::makeCurrent(int page)
{
    const RecordPage &p = m_pages.at(page);
    m_current = page;
    m_list = p.list;
    m_grid = p.grid;
    m_input = p.input;
    m_keyControls = p.keyControls;
    SetCountedList(p.list);
}

void TfrmRecordForm::FollowPages(QTabWidget *tabs)
{
    connect(tabs, &QTabWidget::currentChanged, this, widgets::handler(this, [this, tabs](int) {
        QWidget *shown = tabs->currentWidget();
        for (int i = 0; i < m_pages.size(); ++i)
            if (m_pages.at(i).page == shown && i != m_current) {
                makeCurrent(i);
                RecordPageShown();
                return;
            }
    }));
}

void TfrmRecordForm::SetCurrentList(data::DataSet *list)
{
    for (int i = 0; i < m_pages.size(); ++i)
        if (m_pages.at(i).list == list) {
            makeCurrent(i);
            return;
        }
    // A list of no page (a detail): it works in the input panel of the list it replaces.
    m_list = list;
    SetCountedList(list);
}

data::DataSet *TfrmRecordForm::pageList(QWidget *page) const
{
    for (const RecordPage &p : m_pages)
        if (p.page == page)
            return p.list;
    return nullptr;
}

QWidget *TfrmRecordForm::recordInput() const
{
    return m_input ? m_input : panInput;
}

void TfrmRecordForm::CloseRecordListsAtBrowseEnd()
{
    if (m_pages.isEmpty()) {
        AddList(m_list, AtBrowseEnd::Close);
        return;
    }
    for (const RecordPage &p : std::as_const(m_pages))
        AddList(p.list, AtBrowseEnd::Close);
}

void TfrmRecordForm::RecordPageShown()
{
    if (Mode == 1 && m_list->isActive() && !m_list->isEmpty()) {
        cdsDefAfterScroll();
        return;
    }
    CountList(false);
    SetButtonState();
}

void TfrmRecordForm::SetInputState(int state)
{
    if ((state == 0 && InputWhenIdle == IdleInput::Cleared) || (state == 2 && InputWhenIdle != IdleInput::FollowsList))
        SetPanelEditable(recordInput(), false, state == 2 && !ClearInputOnNew);
    for (QWidget *key : m_keyControls)
        SetControlEditable(key, state == 3, true);
    CountList(Mode != 3);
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
    if (LoadUnboundControls)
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
    forms::focusFirstIn(recordInput());
}

void TfrmRecordForm::DoEdit()
{
    if (!m_keptField.isEmpty())
        m_keptValue = Value(m_keptField);
    SetInputState(3);
    m_list->edit();
    forms::focusFirstIn(recordInput());
}

// Default: the row's changes are dropped and the row is shown again (state 1); when browsing ends,
// the lists registered to close are closed (a closed record list, or RowShownAtBrowseEnd off, leaves
// state 0).
void TfrmRecordForm::DoCancel()
{
    if (m_list->isActive())
        m_list->cancel();
    if (Mode == 0) {
        const bool listed = m_list->isActive();
        CloseLists();
        BrowsingEnded();
        if (listed && !m_list->isActive()) {
            SetInputState(0);
            return;
        }
    }
    cdsDefAfterScroll();
    SetInputState(Mode == 0 && !RowShownAtBrowseEnd ? 0 : 1);
}

void TfrmRecordForm::DoExcel()
{
    ExportDataSetToExcel(m_grid, QString());
}

// Only the plain date edits of panInput with a field: the data-aware edits (also masked edits)
// write their own field.
static bool isRecordDateEdit(const QWidget *panel, data::DataSet *list, widgets::MaskEdit *edit)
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
    QWidget *input = recordInput();
    for (auto *edit : input->findChildren<widgets::MaskEdit *>())
        if (isRecordDateEdit(input, m_list, edit))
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
    if (auto *edit = qobject_cast<widgets::MaskEdit *>(control); isRecordDateEdit(recordInput(), m_list, edit))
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
