#pragma once

#include "framework/lib/ProgramHost.h"

#include <QIcon>
#include <QMainWindow>
#include <QPointer>

class QAction;
class QFrame;
class QMenu;
class QShortcut;
class QTabWidget;

// The framework's main window: the database menu filtered by the user's rights, one tab per
// open program, the window menu that lists the tabs, F12 to close the active tab, and the close
// protocol (every tab first, then the window; the launcher is told either way).
//
// Screens are plain widgets. The window asks a screen to close by QWidget::close() (the screen
// may refuse), tells it about size changes through its slot "mainWindowResized()" when it has
// one, and closes a screen's tab when the screen emits "closeRequested()".
class TfrmZZMain : public QMainWindow, public ProgramHost
{
    Q_OBJECT

public:
    explicit TfrmZZMain(QWidget *parent = nullptr);
    ~TfrmZZMain() override;

    // The creation handler: reads the tab limit, builds the menu and appends the display name
    // to the caption. Call once after construction.
    void FormCreate();
    void BuildMenu();
    // Activates the program's tab when it is open, otherwise opens it; true only when a new tab
    // was opened.
    bool OpenProgram(const QString &caption, const QString &programId);
    // Creates the screen of a program id and embeds it (EmbedForm); nullptr when there is none.
    virtual QWidget *CreateProgram(const QString &programId);
    // Puts a newly created screen into the newest tab.
    QWidget *EmbedForm(QWidget *form);
    void mmuMenuWindowCloseClick();
    void pgcTabsChange();

    // False when start-up must end without showing the window (no connection).
    bool showOnStart() const { return m_showOnStart; }
    // The program's id in the menu tables: the program file's name in upper case.
    QString projectId() const { return m_projectId; }
    void setProjectId(const QString &id) { m_projectId = id; }
    // The largest number of open tabs (tested for equality: 0 refuses every program, a negative
    // value sets no limit).
    int ProgramCount = 10;

    // Widgets, by their component names.
    QMenuBar *mmuMenu() const;
    QMenu *mmuMenuWindow = nullptr;
    QAction *mmuMenuWindowClose = nullptr;
    QFrame *panTabs = nullptr;
    QTabWidget *pgcTabs = nullptr;

    // The open programs' ids in tab order, and the screen of a tab.
    QStringList openProgramIds() const;
    QWidget *screenAt(int tab) const;
    // The window menu's tab items (after the hidden close item), in tab order.
    QList<QAction *> windowItems() const;
    // The local channel on which the launcher waits for the "main window closed" notice.
    QString launcherChannel;

    // ProgramHost
    QWidget *openProgram(const QString &programId) override;
    QWidget *findProgram(const QString &programId) const override;
    void closeProgram(QWidget *screen) override;

Q_SIGNALS:
    // The main window is closing (the launcher has been told).
    void mainClosed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private Q_SLOTS:
    void MenuProgramClick();
    void screenCloseRequested();

private:
    int tabOfScreen(const QWidget *screen) const;
    int tabOfProgram(const QString &programId) const;
    // Frees a tab, its window-menu item and its screen.
    void removeTab(int index);
    void notifyLauncher();
    void reportScreenError(const QString &programId, const QString &message);

    QShortcut *m_closeShortcut = nullptr;
    QIcon m_inactiveMark;
    QIcon m_activeMark;
    QString m_projectId;
    bool m_showOnStart = false;
};
