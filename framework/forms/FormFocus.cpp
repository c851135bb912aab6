/*
 * Walks Qt's focus chain, the ring that links a window's widgets in Tab order, to find controls
 * inside one container. A walk ends when it is back at its start, or after 10000 steps should the
 * ring never lead there.
 */
#include "framework/forms/FormFocus.h"

#include <QWidget>

namespace insa::forms {

bool canTakeFocus(const QWidget *w)
{
    // A widget with a focus proxy is passed over because setFocus on it would land on the proxy
    // instead.
    return w && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible() && !w->focusProxy();
}

QWidget *nextControl(QWidget *form, QWidget *from, bool forward)
{
    if (!form || !from)
        return nullptr;
    QWidget *w = from;
    for (int guard = 0; guard < 10000; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from)
            return nullptr;
        if (form->isAncestorOf(w) && canTakeFocus(w))
            return w;
    }
    return nullptr;
}

bool focusFirstIn(QWidget *container)
{
    if (!container)
        return false;
    QWidget *w = container;
    for (int guard = 0; guard < 10000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == container)
            return false;
        if (container->isAncestorOf(w) && canTakeFocus(w)) {
            w->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return false;
}

void placeLastInTabOrder(QWidget *container, QWidget *widget)
{
    QWidget *last = nullptr;
    QWidget *w = container;
    for (int guard = 0; guard < 10000; ++guard) {
        w = w->nextInFocusChain();
        if (!w || w == container)
            break;
        // Unlike canTakeFocus, this ignores visibility and enabled state, so the order also comes
        // out right on a form not yet shown.
        if (w != widget && container->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            last = w;
    }
    if (last)
        QWidget::setTabOrder(last, widget);
}

} // namespace insa::forms
