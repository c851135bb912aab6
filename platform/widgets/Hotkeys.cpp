/*
 * Creates an action whose shortcut works while the form or one of its children has the focus.
 */
#include "platform/widgets/Hotkeys.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace insa::widgets {

QAction *addHotkey(QWidget *form, QMenu *menu, const QString &name, const QString &caption, const QKeySequence &key)
{
    auto *action = new QAction(caption, menu ? static_cast<QObject *>(menu) : form);
    action->setObjectName(name);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    action->setVisible(true);
    if (menu)
        menu->addAction(action);
    // The shortcut context is judged by the widgets that hold the action, so the form needs it
    // besides the menu.
    form->addAction(action);
    return action;
}

} // namespace insa::widgets
