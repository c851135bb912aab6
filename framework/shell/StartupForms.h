#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QWidget;

// The forms start-up creates hidden after the main window, in this order. Four classes appear
// twice; the second instance takes the form variable and the first stays alive, unreferenced,
// until the program ends. Only the classes that exist in the build are created.
QStringList StartupFormClasses();

// The hidden forms of a running program: owned here, never shown. Their creation code does not
// run while they stay hidden (it would query for nothing, and a screen the user may not use would
// refuse him at sign-in).
class StartupForms : public QObject
{
public:
    StartupForms() = default;
    ~StartupForms();
    StartupForms(const StartupForms &) = delete;
    StartupForms &operator=(const StartupForms &) = delete;

    // Creates the built classes of the list in order; returns the classes created.
    QStringList create();
    // The form variable of a class (the latest instance), or nullptr.
    QWidget *form(const QString &className) const { return m_variables.value(className); }

private:
    QList<QWidget *> m_all;
    QHash<QString, QWidget *> m_variables;
};
