#include "framework/forms/ListForm.h"

#include "framework/lib/MsgBox.h"
#include "platform/data/DataSet.h"

using insa::data::DataSet;

// A list registered again keeps its place (and its count) and takes the new end.
void TfrmListForm::AddList(DataSet *list, AtBrowseEnd end)
{
    for (ListEntry &entry : m_lists)
        if (entry.list == list) {
            entry.end = end;
            return;
        }
    m_lists.append({ list, end });
}

void TfrmListForm::AddLists(std::initializer_list<DataSet *> lists)
{
    for (DataSet *list : lists)
        AddList(list);
}

DataSet *TfrmListForm::countedList() const
{
    if (m_counted)
        return m_counted;
    return m_lists.isEmpty() ? nullptr : m_lists.first().list;
}

void TfrmListForm::CloseLists()
{
    for (const ListEntry &entry : std::as_const(m_lists))
        if (entry.end == AtBrowseEnd::Close)
            entry.list->close();
}

void TfrmListForm::CountList(bool closeWhenEmpty)
{
    ShowRecordCount(
        RecordCount, countedList(), this, lblRecordCount, closeWhenEmpty && CloseEmptyList && m_countedCloses);
}

void TfrmListForm::RefreshListState()
{
    CountList();
    ListStateSet();
    SetButtonState();
}

// Default: browsing's end closes the lists; the state follows either way.
void TfrmListForm::DoCancel()
{
    if (Mode == 0) {
        CloseLists();
        BrowsingEnded();
    }
    RefreshListState();
}
