#pragma once

#include "framework/forms/EnabledExitForm.h"

#include <QList>
#include <initializer_list>

namespace insa::data {
class DataSet;
}

// The base of the screens that list rows. The screen registers its lists (AddList): the counted
// list (the first one registered, unless SetCountedList names another) gives the record count, and
// the lists registered to close are closed when browsing ends (Cancel in Mode 1, which leaves
// Mode 0). RefreshListState counts the counted list (an empty one is closed, so that an empty
// search leaves nothing to browse), runs the screen's ListStateSet for its extra buttons and Allow
// flags, then sets the toolbar; a screen calls it after its search and when it is created.
//
// Defaults:
// - DoCancel: when browsing ends, the lists are closed and BrowsingEnded runs; then
//   RefreshListState.
class TfrmListForm : public TfrmEnabledExit
{
    Q_OBJECT
public:
    using TfrmEnabledExit::TfrmEnabledExit;

    void DoCancel() override;

    // The record count of the counted list, the screen's ListStateSet, the toolbar.
    void RefreshListState();

protected:
    // What a registered list does when browsing ends.
    enum class AtBrowseEnd { Close, Keep };

    void AddList(insa::data::DataSet *list, AtBrowseEnd end = AtBrowseEnd::Close);
    void AddLists(std::initializer_list<insa::data::DataSet *> lists);
    // The list that gives the record count; `closeWhenEmpty` off keeps it open when it is empty
    // (a list the screen shows empty, such as the people of a department without any).
    void SetCountedList(insa::data::DataSet *list, bool closeWhenEmpty = true)
    {
        m_counted = list;
        m_countedCloses = closeWhenEmpty;
    }
    insa::data::DataSet *countedList() const;

    // Closes the lists registered to close when browsing ends.
    void CloseLists();
    // Counts the counted list into RecordCount and the record count label; an empty list is
    // closed when `closeWhenEmpty`, CloseEmptyList and its SetCountedList allow it.
    void CountList(bool closeWhenEmpty = true);

    // An empty counted list is closed when counted (an empty search leaves nothing to browse); a
    // screen that adds rows into an empty list keeps it open.
    bool CloseEmptyList = true;

    // The screen's part of RefreshListState: Allow flags and its own buttons, before the toolbar.
    virtual void ListStateSet() { }
    // What else the end of browsing clears (edits, marks, pages), after the lists are closed.
    virtual void BrowsingEnded() { }

private:
    struct ListEntry
    {
        insa::data::DataSet *list;
        AtBrowseEnd end;
    };
    QList<ListEntry> m_lists;
    insa::data::DataSet *m_counted = nullptr;
    bool m_countedCloses = true;
};
