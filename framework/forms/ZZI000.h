#pragma once

#include "platform/widgets/Controls.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/StatusBar.h"

#include <QWidget>

class QAction;
#include <memory>
#include <vector>

class QMenu;

namespace insa::db {
class Connection;
class Query;
} // namespace insa::db

// The workstation's role from section "Role" of the program's INI file (status panel 3).
extern QString RoleSiteCode;
extern QString RoleSiteName;
extern QString RoleTeamCode;
extern QString RoleTeamName;
extern QString RoleOutletCode;
extern QString RoleOutletName;

// The base of every screen: the button bar with the close button, the main panel and the
// four-panel status bar (program id, notice, user, workstation role), and the close protocol
// with the main window.
//
// A screen embedded in a tab never closes itself: F12 emits closeRequested() and the main window
// closes the tab (calling close(), which runs FormCloseQuery). A top-level form (a dialog)
// closes itself. Forms are freed when they close.
//
// Construction: the constructor builds the components; FormCreate() runs once the whole form is
// built. Create screens with insa::forms::createForm<T>(...) (it calls FormCreate); a form shown
// without it runs FormCreate before it is first shown.
class TfrmZZI000 : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmZZI000(QWidget *parent = nullptr);
    ~TfrmZZI000() override;

    // Runs FormCreate once.
    void create();
    bool isCreated() const { return m_created; }

    virtual void FormCreate();
    virtual void FormResize();
    // May the form close? Closes the form's queries first. Derived forms may refuse.
    virtual bool FormCloseQuery();
    virtual void FormClose() { }

    // Notice in status panel 1.
    void SetStatusMsg(const QString &text);
    // Colours an edit control by its kind and read-only state.
    void SetEditColor(QWidget *control, const QColor &color);
    // Enter and exit colouring that derived forms attach to their edits (hookEditColors).
    virtual void edtEnter(QWidget *control);
    virtual void edtExit(QWidget *control);
    void hookEditColors(QWidget *control);

    // A query on the shared connection owned by the form (closed when the form closes).
    insa::db::Query *createQuery();
    // The shared connection.
    static insa::db::Connection &dbsDB();

    // The program's INI file: ExeDir + the program file's name with ".ini".
    static QString ProgramIniPath();

    // Closing state: the form must not be used for errors any more.
    bool isClosing() const { return m_closing; }

    insa::widgets::Panel *panButtons = nullptr;
    QFrame *bvlButtons = nullptr;
    insa::widgets::Button *bbtClose = nullptr;
    insa::widgets::Panel *panMain = nullptr;
    insa::widgets::StatusBar *stbMessage = nullptr;
    insa::db::Query *qryQuery = nullptr;
    QMenu *popHotkey = nullptr;

public Q_SLOTS:
    virtual void bbtCloseClick();
    // WM_PROGRAM_RESIZE of the main window: take the size of the tab.
    void mainWindowResized();

Q_SIGNALS:
    // Asks the main window to close this screen's tab.
    void closeRequested();

protected:
    // Puts a button on the button bar before the close button.
    insa::widgets::Button *addBarButton(const QString &name, const QString &caption);
    // A silent abort unless the button is visible and enabled (a shortcut of an unusable button
    // does nothing).
    void requireUsable(QWidget *button) const;
    // The vertical layout of the form: the search panel goes above panMain.
    class QVBoxLayout *formLayout() const { return m_layout; }

    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void readRole();
    void updateCloseHotkey();

    QVBoxLayout *m_layout = nullptr;
    QAction *m_closeHotkey = nullptr;
    std::vector<std::unique_ptr<insa::db::Query>> m_queries;
    bool m_created = false;
    bool m_closing = false;
};

namespace insa::forms {

// Creates a form and runs its FormCreate.
template <class T, class... Args> T *createForm(Args &&...args)
{
    T *form = new T(std::forward<Args>(args)...);
    form->create();
    return form;
}

} // namespace insa::forms
