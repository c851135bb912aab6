#pragma once

#include <functional>

class QTabWidget;

namespace insa::forms {

// Keeps a screen's page control on its page while a record is edited or inserted: a change of
// page while `locked()` holds is turned back at once. `changed` runs after every change of page
// that stands.
void lockTabsWhileEditing(QTabWidget *tabs, std::function<bool()> locked, std::function<void()> changed);

} // namespace insa::forms
