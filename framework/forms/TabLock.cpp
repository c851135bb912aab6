/*
 * Reverts a tab change while the screen reports itself locked, and otherwise remembers the new
 * page and notifies the screen.
 */
#include "framework/forms/TabLock.h"

#include <QTabWidget>
#include <memory>

namespace insa::forms {

void lockTabsWhileEditing(QTabWidget *tabs, std::function<bool()> locked, std::function<void()> changed)
{
    struct State
    {
        int last = 0;
        bool reverting = false;
    };
    // Shared ownership keeps the state alive as long as the connected lambda.
    auto state = std::make_shared<State>();
    state->last = tabs->currentIndex();
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs,
        [tabs, state, locked = std::move(locked), changed = std::move(changed)](int index) {
            if (state->reverting)
                return;
            if (locked()) {
                // Setting the index back emits currentChanged again; the flag makes that nested
                // call return.
                state->reverting = true;
                tabs->setCurrentIndex(state->last);
                state->reverting = false;
                return;
            }
            state->last = index;
            changed();
        });
}

} // namespace insa::forms
