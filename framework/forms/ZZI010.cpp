/*
 * Lays out the search panel with the save and cancel buttons and switches the form between its two
 * states. Each button and its hotkey lead to the same virtual slot, which clears the notice and
 * checks with requireUsable that the button may be used; Search and Cancel then change the state
 * through SetSearchMode. Because SetSearchMode disables the buttons of the other state, that check
 * also stops a key pressed in the wrong state. Storing the data is left to forms that override the
 * save slot.
 */
#include "framework/forms/ZZI010.h"

#include "framework/forms/FormFocus.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/Hotkeys.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace insa::widgets;

TfrmZZI010::TfrmZZI010(QWidget *parent)
    : TfrmZZI000(parent)
{
    panSearch = new Panel(this, Panel::Bevel::Raised);
    panSearch->setObjectName(QStringLiteral("panSearch"));
    panSearch->setMinimumHeight(40);
    auto *row = new QHBoxLayout(panSearch);
    row->setContentsMargins(6, 4, 6, 4);
    auto *conditions = new QHBoxLayout;
    row->addLayout(conditions);
    row->addStretch(1);
    // Conditions put into this layout stay left of the stretch, so the search button keeps its
    // place at the right edge.
    panSearch->setContentLayout(conditions);
    bbtSearch = new Button(panSearch);
    bbtSearch->setObjectName(QStringLiteral("bbtSearch"));
    bbtSearch->setText(QStringLiteral("조회(F3)"));
    row->addWidget(bbtSearch);
    formLayout()->insertWidget(0, panSearch);

    bbtSave = addBarButton(QStringLiteral("bbtSave"), QStringLiteral("저장(F2)"));
    bbtCancel = addBarButton(QStringLiteral("bbtCancel"), QStringLiteral("취소(F8)"));

    connect(bbtSearch, &QPushButton::clicked, this, handler(this, &TfrmZZI010::bbtSearchClick));
    connect(bbtSave, &QPushButton::clicked, this, handler(this, &TfrmZZI010::bbtSaveClick));
    connect(bbtCancel, &QPushButton::clicked, this, handler(this, &TfrmZZI010::bbtCancelClick));
    popHotkeySearch = addHotkey(this, popHotkey, QStringLiteral("popHotkeySearch"), QStringLiteral("조회"), Qt::Key_F3);
    popHotkeySave = addHotkey(this, popHotkey, QStringLiteral("popHotkeySave"), QStringLiteral("저장"), Qt::Key_F2);
    popHotkeyCancel = addHotkey(this, popHotkey, QStringLiteral("popHotkeyCancel"), QStringLiteral("취소"), Qt::Key_F8);
    connect(popHotkeySearch, &QAction::triggered, this, handler(this, &TfrmZZI010::bbtSearchClick));
    connect(popHotkeySave, &QAction::triggered, this, handler(this, &TfrmZZI010::bbtSaveClick));
    connect(popHotkeyCancel, &QAction::triggered, this, handler(this, &TfrmZZI010::bbtCancelClick));
}

void TfrmZZI010::FormCreate()
{
    TfrmZZI000::FormCreate();
    SetSearchMode(true);
}

void TfrmZZI010::SetSearchMode(bool searching)
{
    m_searching = searching;
    // Named controls only (the components of the form), not the inner parts of Qt's widgets;
    // labels are not windowed controls.
    for (QWidget *w : findChildren<QWidget *>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")) || qobject_cast<QLabel *>(w)
            || w->isWindow() || w == stbMessage || stbMessage->isAncestorOf(w))
            continue;
        // Direct children of the button bar count as edit controls. Other controls do so only if
        // panMain is among their nearest six ancestors.
        bool inMain = w->parentWidget() == panButtons;
        QWidget *a = w->parentWidget();
        for (int level = 0; level < 6 && a && !inMain; ++level, a = a->parentWidget())
            inMain = a == panMain;
        w->setEnabled(inMain ? !searching : searching);
    }
    if (searching && isVisible()) {
        insa::forms::placeLastInTabOrder(panSearch, bbtSearch);
        insa::forms::focusFirstIn(panSearch);
    }
    // The loop disables the close button in the search state and both panels in the edit state. A
    // disabled panel disables everything inside it, so all three are switched on again here.
    bbtClose->setEnabled(true);
    panMain->setEnabled(true);
    panButtons->setEnabled(true);
}

void TfrmZZI010::bbtSearchClick()
{
    SetStatusMsg(QString());
    // Must come before the switch, which disables this very button.
    requireUsable(bbtSearch);
    SetSearchMode(false);
    panMain->setFocus();
}

void TfrmZZI010::bbtSaveClick()
{
    SetStatusMsg(QString());
    requireUsable(bbtSave);
}

void TfrmZZI010::bbtCancelClick()
{
    SetStatusMsg(QString());
    requireUsable(bbtCancel);
    SetSearchMode(true);
}
