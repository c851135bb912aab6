#pragma once

#include <QKeySequence>
#include <QString>

class QAction;
class QMenu;
class QWidget;

namespace insa::widgets {

// A hot-key item: an invisible item of the form's pop-up menu whose shortcut works anywhere
// inside the form (also inside a main window's tab). Connect its triggered() to the handler.
QAction *addHotkey(QWidget *form, QMenu *menu, const QString &name, const QString &caption, const QKeySequence &key);

} // namespace insa::widgets
