#pragma once

#include <QString>

class QWidget;

// What a screen may ask of the main window that hosts it. The main window installs itself at
// start-up; screens never include the shell's headers.
//
// The other direction needs no header either: the main window asks a screen to close by
// QWidget::close() (the screen may refuse in its closeEvent), tells it about size changes by
// invoking its slot "mainWindowResized()" when it has one, and a screen asks for its own tab to
// be closed by emitting its signal "closeRequested()".
class ProgramHost
{
public:
    virtual ~ProgramHost() = default;

    // Opens the program with this id as a tab, or activates its tab when it is open; returns the
    // screen, or nullptr when the id is unknown, not permitted or the tab limit is reached.
    virtual QWidget *openProgram(const QString &programId) = 0;
    // The open screen of this program id, or nullptr.
    virtual QWidget *findProgram(const QString &programId) const = 0;
    // Closes the tab that shows this screen.
    virtual void closeProgram(QWidget *screen) = 0;
    // Opens a further connection that screens use by name ("ZADOZARConn", ...) unless it is open
    // already; screens then reach it through frmZZD000->namedConnection(name). Throws DbError when
    // it cannot be opened. A host without further connections opens nothing.
    virtual void OpenConnection(const QString &name) { (void)name; }

    // The host in use (nullptr before the main window exists and in tests without one).
    static ProgramHost *instance();
    static void setInstance(ProgramHost *host);
};
