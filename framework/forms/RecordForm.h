#pragma once

#include "framework/forms/ListForm.h"
#include "platform/widgets/Grid.h"

#include <QList>
#include <QString>
#include <QVector>

class QTabWidget;

namespace insa::data {
class DataSet;
}
namespace insa::forms {
class Builder;
}

// The base of the record screens: a list (the record list, `cdsDef` in `rgrDef` unless the screen
// names its own) in panDisp and its current row in panInput. It owns the record cycle that every
// record screen shares; a screen declares its controls and list, and writes its search, save and
// delete. It overrides the cycle only where its own behaviour differs.
//
// Several lists. A screen with a list per tab registers each page's list, grid, input panel and key
// controls (AddRecordPage) and lets the record list follow the tab shown (FollowPages); a master
// and its detail name the list the cycle works on (SetCurrentList). The cycle below always works on
// the current list, its input panel (panInput unless its page names another) and its key controls.
// The record list is also a list of the list form: counted, and kept when browsing ends unless
// the screen registers it to close (CloseRecordListsAtBrowseEnd); other lists the screen adds
// (AddList) close then.
//
// Input states. SetInputState(state) is told what just happened: 0 nothing selected, 1 a record
// is shown, 2 a new record, 3 a record put into edit (not the toolbar's Mode, where 2 is edit and
// 3 insert). States 0 and 2 clear (2 unless ClearInputOnNew is off) and open panInput, as
// InputWhenIdle says; the key
// controls (SetKeyControls) are locked in state 3 only; the record count follows the list (an
// empty list is closed, except while a new row is started or without CloseEmptyList); then the screen's InputStateSet
// and the toolbar (SetButtonState).
//
// Defaults:
// - DoAdd: without an open list searches first (a search that refuses leaves Mode 0 and nothing
//   is added), then state 2, a new row, the focus on panInput's first control;
// - DoEdit: keeps the value of KeepValueOf's field, state 3, the row into edit, the focus;
// - DoCancel: drops the row's changes; when browsing ends, the lists registered to close are closed
//   and BrowsingEnded runs; then the row is shown again (cdsDefAfterScroll) in state 1, or state 0
//   when the record list was closed (or, without RowShownAtBrowseEnd, when browsing ended);
// - DoExcel: the record grid to Excel without subtitle;
// - ControlExit: the form's checks (date check) on enabled controls; with LookupCodesOnExit, a
//   code edit with a look-up gets its name; otherwise, while a row is entered or edited, a plain
//   date edit of panInput writes its date into its field.
// - cdsDefAfterScroll (the record list's after-scroll, whichever dataset the list is): an empty
//   list is state 0; otherwise the row goes into the unbound controls (LoadRecordToControls unless
//   LoadUnboundControls is off, then RecordShown) and, with ScrollSetsState, in Mode 1 or 2 state 1.
// - RecordPageShown (the current list changed with the tab): the new list's row is shown, state 1
//   while browsing a list with rows, else the count and the toolbar follow.
//
// Refusals of a check go through TfrmZQI020::Refuse (message, focus, false).
class TfrmRecordForm : public TfrmListForm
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
    virtual void cdsDefAfterScroll();

    // Made by SetRecordList(columns); null on a screen that names its own list.
    insa::data::DataSet *cdsDef = nullptr;
    insa::widgets::Grid *rgrDef = nullptr;

protected:
    // Creates cdsDef and rgrDef (read only) with the columns, in panDisp or where the builder
    // places it, as the record list.
    void SetRecordList(const QVector<insa::widgets::GridColumn> &columns, insa::forms::Builder *where = nullptr);
    // A screen's own dataset and grid as the record list (before the input controls are built).
    void SetRecordList(insa::data::DataSet *list, insa::widgets::Grid *grid);
    insa::data::DataSet *recordList() const { return m_list; }
    insa::widgets::Grid *recordGrid() const { return m_grid; }
    // The current list's input panel (panInput unless its page names another).
    QWidget *recordInput() const;

    // A page of a screen with several record lists: its list, grid, input panel (null: panInput)
    // and key controls. The first page added is the current one until another is shown.
    void AddRecordPage(QWidget *page, insa::data::DataSet *list, insa::widgets::Grid *grid, QWidget *input = nullptr,
        const QList<QWidget *> &keyControls = {});
    // The current record list follows the page that `tabs` shows (RecordPageShown after a change).
    void FollowPages(QTabWidget *tabs);
    // Makes the list (a registered page's list, or a detail list) the one the cycle works on.
    void SetCurrentList(insa::data::DataSet *list);
    // The page of the current list (null for a screen with one list).
    QWidget *currentPage() const { return m_current >= 0 ? m_pages.at(m_current).page : nullptr; }
    // The page's list (null when the page has none).
    insa::data::DataSet *pageList(QWidget *page) const;
    // After the tab shown changed the current list.
    virtual void RecordPageShown();
    // The record lists are closed when browsing ends (default: kept, the rows stay listed).
    void CloseRecordListsAtBrowseEnd();

    // The controls that address the row: locked while a stored row is edited.
    void SetKeyControls(const QList<QWidget *> &keyControls) { m_keyControls = keyControls; }
    // DoEdit keeps the row's value of this field (a key an edit may change, for the update's
    // WHERE); DoAdd forgets it. KeptValue() is empty for a new row.
    void KeepValueOf(const QString &field) { m_keptField = field; }
    QString KeptValue() const { return m_keptValue; }

    // The unbound controls from the current row (after LoadRecordToControls).
    virtual void RecordShown() { }
    // The screen's part of SetInputState: after the record count, before the toolbar is set
    // (Allow flags, read-only companions).
    virtual void InputStateSet(int) { }
    // Puts what is typed but not yet in the row (the focused edit, date edits) into the row.
    void FlushInput();
    // The current row's text of a field (empty without an open list or such a field).
    QString Value(const QString &field) const;
    void SetValue(const QString &field, const QString &value);

    // Code edits with a look-up button get their name on exit (the name binding's controlExit).
    bool LookupCodesOnExit = false;
    // A shown row in Mode 1 or 2 sets state 1 (the toolbar follows the row).
    bool ScrollSetsState = true;
    // A shown row fills the input panel's unbound date edits and combo boxes from the fields their
    // names give; a screen whose unbound controls are named otherwise fills them in RecordShown.
    bool LoadUnboundControls = true;
    // State 2 empties the input panel; a screen whose new row starts from the unbound values of
    // the row shown (switches, a range's end) keeps them.
    bool ClearInputOnNew = true;
    // What states 0 and 2 do to the input panel. Cleared: both empty and open it. KeptWhenIdle:
    // state 0 leaves it as it is (input controls that keep the look the screen's own rules gave
    // them, a shift locked by the kind). FollowsList: neither touches it (data-aware controls that
    // follow the list, the panel enabled by the toolbar's mode).
    enum class IdleInput { Cleared, KeptWhenIdle, FollowsList };
    IdleInput InputWhenIdle = IdleInput::Cleared;
    // When browsing ends with the record list kept, its row stays shown (state 1); a screen that
    // shows nothing selected then (state 0) turns this off.
    bool RowShownAtBrowseEnd = true;

private:
    struct RecordPage
    {
        QWidget *page;
        insa::data::DataSet *list;
        insa::widgets::Grid *grid;
        QWidget *input;
        QList<QWidget *> keyControls;
    };
    void watch(insa::data::DataSet *list);
    void makeCurrent(int page);

    insa::data::DataSet *m_list = nullptr;
    insa::widgets::Grid *m_grid = nullptr;
    QWidget *m_input = nullptr;
    QList<RecordPage> m_pages;
    int m_current = -1;
    QList<QWidget *> m_keyControls;
    QString m_keptField;
    QString m_keptValue;
};
