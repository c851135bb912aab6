/*
 * Runs the tabbed main window. FormCreate reads the settings and builds the menu; a menu click
 * reaches OpenProgram, which adds a tab, has CreateProgram fill it through EmbedForm and lists it
 * in the window menu. Tabs and window-menu items are matched by position alone, so the two have to
 * be added and removed together. The program id kept on the tab sheet tells which programs are
 * open. F12, a screen's own request and closing the window all end in removeTab, which defers
 * deletion because the screen may still be running the handler that asked for it.
 */
#include "framework/shell/TfrmZZMain.h"
#include "platform/widgets/TextFit.h"

#include "framework/lib/CommonUtils.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/LocalChannels.h"
#include "platform/db/Query.h"

#include "platform/image/Jpeg.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QSettings>
#include <QShortcut>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Marks of inactive and active tabs and window-menu items.
QIcon mark(const QColor &color)
{
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(color.darker(150));
    painter.setBrush(color);
    painter.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    return QIcon(pixmap);
}

// Closes a query when its rows have been read, also after an error.
struct QueryCloser
{
    insa::db::Query &query;
    ~QueryCloser() { query.close(); }
};

// The part of a menu caption before its accelerator in parentheses: "인사기본(&A)" -> "인사기본".
QString tabCaption(const QString &caption)
{
    const qsizetype cut = caption.indexOf(QLatin1String("(&"));
    return cut >= 0 ? caption.left(cut) : caption;
}

const char *const ProgramIdProperty = "programId";

// The first widget of a screen that takes the focus by Tab.
QWidget *firstTabStop(QWidget *form)
{
    // The focus chain is a ring through the whole window: the walk ends on returning to the form,
    // and isAncestorOf passes over widgets outside it.
    for (QWidget *w = form->nextInFocusChain(); w && w != form; w = w->nextInFocusChain())
        if (form->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(form))
            return w;
    return nullptr;
}

} // namespace

TfrmZZMain::TfrmZZMain(QWidget *parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmZZMain"));
    setMinimumSize(1024, 746);
    m_inactiveMark = mark(QColor(170, 170, 170));
    m_activeMark = mark(QColor(40, 160, 60));
    // A program file "insa.exe" gives "INSA". BuildMenu binds this id, so setProjectId affects the
    // menu only when called before FormCreate.
    m_projectId = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toUpper();
    launcherChannel = insa::channels::launcherServerName();

    menuBar()->setObjectName(QStringLiteral("mmuMenu"));
    mmuMenuWindow = menuBar()->addMenu(QStringLiteral("창(&W)"));
    mmuMenuWindow->setObjectName(QStringLiteral("mmuMenuWindow"));
    mmuMenuWindowClose = mmuMenuWindow->addAction(QStringLiteral("종료"));
    mmuMenuWindowClose->setObjectName(QStringLiteral("mmuMenuWindowClose"));
    mmuMenuWindowClose->setShortcut(QKeySequence(Qt::Key_F12));
    mmuMenuWindowClose->setVisible(false);
    // An invisible menu item fires no shortcut: F12 is a shortcut of the window itself, so that
    // it works in the window and in every embedded screen.
    m_closeShortcut = new QShortcut(
        QKeySequence(Qt::Key_F12), this, this, &TfrmZZMain::mmuMenuWindowCloseClick, Qt::WindowShortcut);
    connect(mmuMenuWindowClose, &QAction::triggered, this, &TfrmZZMain::mmuMenuWindowCloseClick);

    panTabs = new QFrame(this);
    panTabs->setObjectName(QStringLiteral("panTabs"));
    panTabs->setFrameShape(QFrame::Box);
    panTabs->setBackgroundRole(QPalette::Dark);
    panTabs->setAutoFillBackground(true);
    auto *layout = new QVBoxLayout(panTabs);
    layout->setContentsMargins(0, 0, 0, 0);
    pgcTabs = new QTabWidget(panTabs);
    pgcTabs->setObjectName(QStringLiteral("pgcTabs"));
    pgcTabs->setDocumentMode(true);
    // Open screens draw on the normal window background with the normal text colours; the dark
    // area shows only while no screen is open (the tab control is hidden then).
    pgcTabs->setBackgroundRole(QPalette::Window);
    pgcTabs->setAutoFillBackground(true);
    pgcTabs->hide();
    layout->addWidget(pgcTabs);
    setCentralWidget(panTabs);
    insa::widgets::keepDisabledTextReadable(this);
    connect(pgcTabs, &QTabWidget::currentChanged, this, &TfrmZZMain::pgcTabsChange);
}

TfrmZZMain::~TfrmZZMain()
{
    if (ProgramHost::instance() == this)
        ProgramHost::setInstance(nullptr);
}

QMenuBar *TfrmZZMain::mmuMenu() const
{
    return menuBar();
}

// A second call would insert the menus again and append another pair of parentheses to the
// caption.
void TfrmZZMain::FormCreate()
{
    m_showOnStart = false;
    const QSettings mainIni(QDir(ExeDir).filePath(QStringLiteral("Main.ini")), QSettings::IniFormat);
    bool ok = false;
    const int count = mainIni.value(QStringLiteral("MAIN/PROGRAM_COUNT")).toString().trimmed().toInt(&ok);
    // A missing or unreadable number gives 10; a readable one is taken as it is, 0 and negative
    // values included.
    ProgramCount = ok ? count : 10;
    // The largest picture (in pixels) a JPEG may declare before it is decoded.
    insa::image::setMaxJpegPixels(
        mainIni.value(QStringLiteral("MAIN/JPEG_MAX_PIXELS")).toString().trimmed().toLongLong());
    BuildMenu();
    const QString displayName = frmZZD000 && frmZZD000->dbsDB().isOpen()
        ? insa::db::Query::scalar(frmZZD000->dbsDB(),
            QStringLiteral("SELECT DETAIL_NAME FROM ZX010MS WHERE HEAD = 'Z9999' "
                           "AND DETAIL = :pDETAIL"),
            { { QStringLiteral("pDETAIL"), frmZZD000->param(QStringLiteral("USER_NAME")).toUpper() } })
        : QString();
    setWindowTitle(windowTitle() + QLatin1Char('(') + displayName + QLatin1Char(')'));
}

void TfrmZZMain::BuildMenu()
{
    if (!frmZZD000 || !frmZZD000->dbsDB().isOpen()) {
        m_showOnStart = false;
        return;
    }
    m_showOnStart = true;

    // The menus are read in full first: on PostgreSQL a connection streams one result at a time.
    QList<std::pair<QString, QString>> menuRows;
    {
        insa::db::Query &menus = frmZZD000->qryQuery();
        // Closes the menu query at the end of this block, before the first program query runs.
        QueryCloser closeMenus { menus };
        menus.prepare(QStringLiteral("SELECT MENU_ID, MENU_NAME FROM ZA040MS "
                                     "WHERE PROJECT_ID = :pPROJECT_ID AND DISPLAY_SEQ > 0 ORDER BY DISPLAY_SEQ"));
        menus.bind(QStringLiteral("pPROJECT_ID"), m_projectId);
        menus.exec();
        while (menus.next())
            menuRows << std::pair { menus.str(0), menus.str(1) };
    }
    insa::db::Query &programs = frmZZD000->qryQuery2();
    // The user's programs: the level's grants, plus the user's own 'Y' grants, minus the user's
    // 'N' withdrawals, applied from left to right.
    const QString programSql = QStringLiteral(
        "SELECT MENU_ID, PROGRAM_ID, PROGRAM_NAME FROM ZA050MS "
        " WHERE PROJECT_ID = :pPROJECT_ID AND MENU_ID = :pMENU_ID "
        "   AND PROGRAM_ID IN (SELECT PROGRAM_ID FROM ZA140MS "
        "                       WHERE PROJECT_ID = :pPROJECT_ID "
        "                         AND PROJECT_LEVEL = (SELECT PROJECT_LEVEL FROM ZA130MS "
        "                                               WHERE EMP_NO = :pEMP_NO AND PROJECT_ID = :pPROJECT_ID) "
        "                      UNION ALL "
        "                      SELECT PROGRAM_ID FROM ZA150MS "
        "                       WHERE EMP_NO = :pEMP_NO AND PROJECT_ID = :pPROJECT_ID AND ADD_YN = 'Y' "
        "                      EXCEPT "
        "                      SELECT PROGRAM_ID FROM ZA150MS "
        "                       WHERE EMP_NO = :pEMP_NO AND PROJECT_ID = :pPROJECT_ID AND ADD_YN = 'N') "
        "   AND DISPLAY_SEQ > 0 "
        " ORDER BY DISPLAY_SEQ");
    for (const auto &[menuId, menuName] : menuRows) {
        auto *menu = new QMenu(menuName, this);
        menu->setObjectName(QStringLiteral("mnu") + menuId);
        menuBar()->insertMenu(mmuMenuWindow->menuAction(), menu);
        QueryCloser closePrograms { programs };
        // With P1 and P2 granted to the level, an own 'Y' for P3 and an own 'N' for P2, the list
        // is P1 and P3. An 'N' also outweighs an own 'Y' for the same program, as EXCEPT comes
        // last.
        programs.prepare(programSql);
        programs.bind(QStringLiteral("pPROJECT_ID"), m_projectId);
        programs.bind(QStringLiteral("pMENU_ID"), menuId);
        programs.bind(QStringLiteral("pEMP_NO"), SessionEmpNo);
        programs.exec();
        bool any = false;
        while (programs.next()) {
            QAction *item = menu->addAction(programs.str(2));
            item->setStatusTip(programs.str(1));
            item->setData(programs.str(1));
            connect(item, &QAction::triggered, this, &TfrmZZMain::MenuProgramClick);
            any = true;
        }
        // Deleting the menu also takes its entry off the bar, so the user sees no menu without
        // programs.
        if (!any)
            delete menu;
    }
}

// Serves the database menus and the window menu alike: both kinds of item carry the program id as
// data, and for an open program OpenProgram just activates the tab. A call that comes from no
// signal has no sender and does nothing.
void TfrmZZMain::MenuProgramClick()
{
    if (auto *item = qobject_cast<QAction *>(sender()))
        OpenProgram(item->text(), item->data().toString());
}

bool TfrmZZMain::OpenProgram(const QString &caption, const QString &programId)
{
    // Tested before the limit, so that an open program can still be activated when all tabs are
    // taken.
    if (const int open = tabOfProgram(programId); open >= 0) {
        pgcTabs->setCurrentIndex(open);
        // setCurrentIndex emits nothing when the tab is current already, hence the direct call.
        pgcTabsChange();
        return false;
    }
    if (pgcTabs->count() == ProgramCount) {
        ShowError(QStringLiteral("최대 %1개의 프로그램만 동시에 실행할 수 있습니다.").arg(ProgramCount));
        return false;
    }
    const QString title = tabCaption(caption);
    pgcTabs->show();
    // The sheet must be in the tab control, as its last tab, before CreateProgram runs: EmbedForm
    // looks for it there.
    auto *sheet = new QWidget;
    sheet->setProperty(ProgramIdProperty, programId);
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    const int index = pgcTabs->addTab(sheet, m_inactiveMark, title);
    pgcTabs->setTabToolTip(index, programId);
    pgcTabs->setCurrentIndex(index);

    QWidget *screen = nullptr;
    QString failure;
    try {
        // An exception must not escape through the menu's signal handler; its text is kept and
        // shown after the tab has been cleared away.
        screen = CreateProgram(programId);
    } catch (const std::exception &e) {
        failure = QString::fromUtf8(e.what());
    } catch (...) {
        failure = QStringLiteral("unknown error");
    }
    bool opened = false;
    if (!screen || failure.size()) {
        // No screen: the tab goes again (a screen whose construction failed must not leave a tab
        // that neither F12 nor closing the window can remove).
        pgcTabs->removeTab(pgcTabs->indexOf(sheet));
        // removeTab does not delete the page, so the sheet is deleted here, together with anything
        // already embedded in it.
        sheet->hide();
        sheet->deleteLater();
        if (pgcTabs->count() == 0)
            pgcTabs->hide();
        if (failure.size())
            reportScreenError(programId, failure);
    } else {
        // Appended like the tab, so that the item's position in windowItems() equals the tab's
        // index; pgcTabsChange and removeTab depend on this.
        QAction *item = mmuMenuWindow->addAction(m_inactiveMark, title);
        item->setStatusTip(programId);
        item->setData(programId);
        connect(item, &QAction::triggered, this, &TfrmZZMain::MenuProgramClick);
        opened = true;
    }
    // The currentChanged signal of the new tab came before its menu item existed; this call sets
    // the item's mark.
    pgcTabsChange();
    return opened;
}

// The base window has no programs of its own: with this version OpenProgram takes a new tab away
// again without a message.
QWidget *TfrmZZMain::CreateProgram(const QString &)
{
    return nullptr;
}

QWidget *TfrmZZMain::EmbedForm(QWidget *form)
{
    // To be called while OpenProgram waits for CreateProgram: the last tab is then the one just
    // added. With no tab open there is no sheet to use.
    QWidget *sheet = pgcTabs->widget(pgcTabs->count() - 1);
    // Qt::Widget drops the window flags of a form built as a window of its own. setParent also
    // hides the form, hence the show() below.
    form->setParent(sheet, Qt::Widget);
    form->move(0, 0);
    sheet->layout()->addWidget(form);
    if (form->metaObject()->indexOfSignal("closeRequested()") >= 0)
        connect(form, SIGNAL(closeRequested()), this, SLOT(screenCloseRequested()));
    form->show();
    // Focus into the new screen once the current handler has returned.
    QPointer<QWidget> guard(form);
    // The timer is tied to the form and dies with it; a screen that is no longer visible, say
    // after a change of tab, does not take the focus.
    QTimer::singleShot(0, form, [guard] {
        if (guard && guard->isVisible())
            if (QWidget *first = firstTabStop(guard))
                first->setFocus(Qt::TabFocusReason);
    });
    return form;
}

// Clears all marks first and then sets the active ones, so it needs no memory of the tab that was
// active before.
void TfrmZZMain::pgcTabsChange()
{
    const QList<QAction *> items = windowItems();
    for (int i = 0; i < pgcTabs->count(); ++i)
        pgcTabs->setTabIcon(i, m_inactiveMark);
    for (QAction *item : items)
        item->setIcon(m_inactiveMark);
    const int active = pgcTabs->currentIndex();
    if (active < 0)
        return;
    pgcTabs->setTabIcon(active, m_activeMark);
    // While OpenProgram is still creating a screen, the new tab has no menu item yet.
    if (active < items.size())
        items.at(active)->setIcon(m_activeMark);
}

void TfrmZZMain::mmuMenuWindowCloseClick()
{
    const int active = pgcTabs->currentIndex();
    if (active < 0)
        return;
    QPointer<QWidget> screen = screenAt(active);
    if (!screen) {
        removeTab(active);
        return;
    }
    // The screen may refuse in its closeEvent; it may also have asked for its tab meanwhile.
    if (screen->close() && screen)
        if (const int index = tabOfScreen(screen); index >= 0)
            removeTab(index);
}

void TfrmZZMain::screenCloseRequested()
{
    if (auto *screen = qobject_cast<QWidget *>(sender()))
        closeProgram(screen);
}

void TfrmZZMain::closeProgram(QWidget *screen)
{
    if (const int index = tabOfScreen(screen); index >= 0)
        removeTab(index);
}

void TfrmZZMain::removeTab(int index)
{
    // The menu item goes before the tab: removing the tab may emit currentChanged, and
    // pgcTabsChange then needs both lists in step.
    if (QAction *item = windowItems().value(index)) {
        mmuMenuWindow->removeAction(item);
        item->deleteLater();
    }
    // Taken before the tab is removed; afterwards the index belongs to the next tab.
    QWidget *sheet = pgcTabs->widget(index);
    // Stops further signals of the screen, such as a repeated closeRequested, from arriving before
    // the deferred deletion.
    if (QWidget *screen = screenAt(index))
        screen->disconnect(this);
    pgcTabs->removeTab(index);
    // The screen goes with its tab sheet, once the handler that asked for it has returned.
    sheet->hide();
    sheet->deleteLater();
    if (pgcTabs->count() == 0)
        pgcTabs->hide();
    pgcTabsChange();
}

void TfrmZZMain::closeEvent(QCloseEvent *event)
{
    // The number of tries is fixed beforehand: a screen that refuses keeps its tab, so a loop
    // waiting for the count to reach 0 might not end.
    const int tabs = pgcTabs->count();
    for (int i = 0; i < tabs; ++i)
        mmuMenuWindowCloseClick();
    event->setAccepted(pgcTabs->count() == 0);
    notifyLauncher();
    if (event->isAccepted())
        Q_EMIT mainClosed();
}

void TfrmZZMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (pgcTabs->currentIndex() < 0)
        return;
    // Screens in hidden tabs are told too. The method is called by name, so a screen must declare
    // it as a slot or invokable.
    for (int i = 0; i < pgcTabs->count(); ++i)
        if (QWidget *screen = screenAt(i); screen && screen->metaObject()->indexOfMethod("mainWindowResized()") >= 0)
            QMetaObject::invokeMethod(screen, "mainWindowResized");
}

void TfrmZZMain::notifyLauncher()
{
    insa::channels::send(launcherChannel, insa::channels::MainClosed, 500);
}

void TfrmZZMain::reportScreenError(const QString &programId, const QString &message)
{
    ShowError(QStringLiteral("프로그램(%1)을 열 수 없습니다.\r\r에러내용:\r%2").arg(programId, message));
}

QStringList TfrmZZMain::openProgramIds() const
{
    QStringList ids;
    // A sheet without an id gives an empty text and is not skipped, so positions in the list are
    // tab indexes; tabOfProgram relies on that.
    for (int i = 0; i < pgcTabs->count(); ++i)
        ids << pgcTabs->widget(i)->property(ProgramIdProperty).toString();
    return ids;
}

// Null for an index out of range and for a sheet into which no screen has been put yet.
QWidget *TfrmZZMain::screenAt(int tab) const
{
    QWidget *sheet = pgcTabs->widget(tab);
    if (!sheet || !sheet->layout() || sheet->layout()->count() == 0)
        return nullptr;
    return sheet->layout()->itemAt(0)->widget();
}

QList<QAction *> TfrmZZMain::windowItems() const
{
    // Anything else added to the window menu would shift the items against the tabs.
    QList<QAction *> items = mmuMenuWindow->actions();
    items.removeOne(mmuMenuWindowClose);
    return items;
}

// Pass an existing screen: null would match a tab that is still empty.
int TfrmZZMain::tabOfScreen(const QWidget *screen) const
{
    for (int i = 0; i < pgcTabs->count(); ++i)
        if (screenAt(i) == screen)
            return i;
    return -1;
}

int TfrmZZMain::tabOfProgram(const QString &programId) const
{
    return int(openProgramIds().indexOf(programId));
}

QWidget *TfrmZZMain::openProgram(const QString &programId)
{
    // Only programs of the user's menu open through the host.
    for (QAction *menu : menuBar()->actions()) {
        if (!menu->menu() || menu->menu() == mmuMenuWindow)
            continue;
        for (QAction *item : menu->menu()->actions()) {
            if (item->data().toString() == programId) {
                OpenProgram(item->text(), programId);
                // Null when the program did not open, because of the tab limit or a failed screen.
                return findProgram(programId);
            }
        }
    }
    return nullptr;
}

QWidget *TfrmZZMain::findProgram(const QString &programId) const
{
    const int index = tabOfProgram(programId);
    return index >= 0 ? screenAt(index) : nullptr;
}
