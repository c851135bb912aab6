#pragma once

#include "framework/forms/ZZI000.h"

// The search/edit form: a search panel and a save/cancel pair. In the search state the search
// panel works and the content of panMain and the buttons do not; Search switches to the edit
// state, Cancel back.
class TfrmZZI010 : public TfrmZZI000
{
    Q_OBJECT
public:
    explicit TfrmZZI010(QWidget *parent = nullptr);

    void FormCreate() override;
    void SetSearchMode(bool searching);
    bool isSearching() const { return m_searching; }

    insa::widgets::Panel *panSearch = nullptr;
    insa::widgets::Button *bbtSearch = nullptr;
    insa::widgets::Button *bbtSave = nullptr;
    insa::widgets::Button *bbtCancel = nullptr;
    QAction *popHotkeySearch = nullptr;
    QAction *popHotkeySave = nullptr;
    QAction *popHotkeyCancel = nullptr;

public Q_SLOTS:
    virtual void bbtSearchClick();
    virtual void bbtSaveClick();
    virtual void bbtCancelClick();

private:
    bool m_searching = true;
};
