/*
 * Drives the main window TfrmQ0Main against a test database to check its menus, its tabs and the
 * way it closes. The fixture fills the rights tables and points the globals frmZZD000, ExeDir and
 * SessionEmpNo at its own objects, and it puts stub screens into the shared program registry. A
 * test then calls window(), which writes Main.ini, builds the window and runs FormCreate, so
 * rights and session values have to be in place before that call. TearDown undoes the shared state
 * in the opposite direction, starting with the window.
 */
#include "framework/forms/ZQI020.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/ProgramHost.h"
#include "framework/shell/ProgramRegistry.h"
#include "framework/shell/TfrmQ0Main.h"
#include "tests/framework/shell/TestScreen.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QMenuBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Menus M1 (QAI010, QAI070, QAI080) and M2 (QBI010, QBI020), M3 (QDI010); level L1 grants
// QAI010, QAI070 and QDI010. The users' exceptions are set per test.
class MainWindowTest : public insa::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z9999', 'HXUSER', '인사급여')"));
        // M9 has display sequence 0 and is expected in no menu bar, although one of its programs
        // is granted below. The row of project OTHER reuses the id M1, so a query that forgot the
        // project would show up as a wrong or doubled menu.
        exec(QStringLiteral(
            "INSERT INTO ZA040MS (PROJECT_ID, MENU_ID, MENU_NAME, DISPLAY_SEQ) VALUES "
            "('INSA', 'M1', '인사관리', 10), ('INSA', 'M2', '근태관리', 20), ('INSA', 'M3', '급여관리', 30), "
            "('INSA', 'M9', '숨김', 0), ('OTHER', 'M1', '다른 프로그램', 10)"));
        // M3 collects the awkward ids: qai010 differs from a real id only in case, QII320 opens
        // the class TfrmQII330, and QII330 is the number of a class but no program id. All three
        // can appear in the menu, because the menu follows these rows and not the registry.
        exec(QStringLiteral(
            "INSERT INTO ZA050MS (PROJECT_ID, MENU_ID, PROGRAM_ID, PROGRAM_NAME, DISPLAY_SEQ) VALUES "
            "('INSA', 'M1', 'QAI010', '인사기본(&A)', 10), ('INSA', 'M1', 'QAI070', '건강검진 관리', 20), "
            "('INSA', 'M1', 'QAI080', '보증 관리', 30), ('INSA', 'M2', 'QBI010', '부서별 근무시간', 10), "
            "('INSA', 'M2', 'QBI020', '개인별 근무계획', 20), ('INSA', 'M3', 'QDI010', '급여', 10), "
            "('INSA', 'M3', 'qai010', '소문자', 20), ('INSA', 'M3', 'QII320', '시설이용권 신청_', 30), "
            "('INSA', 'M3', 'QII330', '없는 번호', 40), ('INSA', 'M9', 'QAI090', '어학 관리', 10)"));
        exec(QStringLiteral(
            "INSERT INTO ZA130MS (EMP_NO, PROJECT_ID, PROJECT_LEVEL) VALUES ('10000001', 'INSA', 'L1')"));
        // L1 grants nothing in M2, so that menu stays away until a user exception adds a program.
        // QAI080 belongs to L2 alone and is therefore out of reach for user 10000001.
        exec(QStringLiteral(
            "INSERT INTO ZA140MS (PROJECT_ID, PROJECT_LEVEL, PROGRAM_ID) VALUES "
            "('INSA', 'L1', 'QAI010'), ('INSA', 'L1', 'QAI070'), ('INSA', 'L1', 'QDI010'), "
            "('INSA', 'L1', 'qai010'), ('INSA', 'L1', 'QII320'), ('INSA', 'L1', 'QII330'), ('INSA', 'L1', 'QAI090'), "
            "('INSA', 'L2', 'QAI080')"));
        // The data module works on the fixture's connection, so the rows inserted above are what
        // the window reads. The global is a plain pointer to m_dm and must be cleared before the
        // module goes.
        m_dm = std::make_unique<TfrmZZD000>();
        m_dm->borrowConnection(db());
        m_dm->setParam(QStringLiteral("USER_NAME"), QStringLiteral("hxuser"));
        frmZZD000 = m_dm.get();
        // The slash is needed because ExeDir is used as a path prefix; it names the directory in
        // which window() writes Main.ini.
        ExeDir = m_dir.path() + QLatin1Char('/');
        SessionEmpNo = QStringLiteral("10000001");
        // TfrmQDI010 is left out on purpose: its id is in the menu and in the registry but makes
        // no screen, unless a test registers one.
        for (const char *cls : { "TfrmQAI010", "TfrmQAI070", "TfrmQAI080", "TfrmQII330", "TfrmQII360" })
            ProgramRegistry::registerFactory(QString::fromLatin1(cls), [](QWidget *p) { return new TestScreen(p); });
    }
    void TearDown() override
    {
        // The window goes first, while the data module and the connection it was built on still
        // exist.
        m_window.reset();
        // The registry outlives the test, so empty factories take the stubs out again. The list
        // also names TfrmQDI010, which SetUp does not register but single tests do.
        for (const char *cls : { "TfrmQAI010", "TfrmQAI070", "TfrmQAI080", "TfrmQII330", "TfrmQII360", "TfrmQDI010" })
            ProgramRegistry::registerFactory(QString::fromLatin1(cls), {});
        frmZZD000 = nullptr;
        m_dm.reset();
        DbTest::TearDown();
    }

    // Builds a window whose tab limit is programCount. On a second call the new window is
    // constructed before the assignment destroys the old one; a test that wants the old one gone
    // first resets m_window itself.
    TfrmQ0Main &window(int programCount = 10)
    {
        // The settings object is a temporary, so it is destroyed at the end of this statement and
        // the value is in the file before the window is created.
        QSettings(m_dir.filePath(QStringLiteral("Main.ini")), QSettings::IniFormat)
            .setValue(QStringLiteral("MAIN/PROGRAM_COUNT"), programCount);
        m_window = std::make_unique<TfrmQ0Main>();
        m_window->setProjectId(QStringLiteral("INSA"));
        // The process id keeps test runs that go on side by side from sharing one local socket
        // name.
        m_window->launcherChannel = QStringLiteral("insa-test-launcher-%1").arg(QCoreApplication::applicationPid());
        m_window->FormCreate();
        return *m_window;
    }

    // Menu captions with their program ids, in menu order.
    QStringList menus() const
    {
        // Hidden items are skipped, and a menu without ids still gives its caption and a colon, as
        // the window menu does before a tab is open. Every action in the bar must own a submenu,
        // since menu->menu() is used unchecked.
        QStringList out;
        for (QAction *menu : m_window->menuBar()->actions()) {
            QStringList ids;
            for (QAction *item : menu->menu()->actions())
                if (item->isVisible())
                    ids << item->data().toString();
            out << menu->text() + QLatin1Char(':') + ids.join(QLatin1Char(','));
        }
        return out;
    }

    // Gives null when the tab holds something other than a TestScreen, so callers test it or know
    // which factory made the screen.
    TestScreen *screen(int tab) const { return qobject_cast<TestScreen *>(m_window->screenAt(tab)); }

    // Objects released with deleteLater wait for the event loop; this delivers those pending
    // deletions at once.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Members are destroyed from the bottom up, so the window would go before the data module, the
    // dialogs and the directory even without TearDown.
    QTemporaryDir m_dir;
    insa::test::ScriptedDialogs m_dialogs;
    std::unique_ptr<TfrmZZD000> m_dm;
    std::unique_ptr<TfrmQ0Main> m_window;
};

TEST_F(MainWindowTest, MenuFollowsTheRightsAlgebra)
{
    window();
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("인사/급여(인사급여)"));
    EXPECT_EQ(menus(),
        (QStringList { QStringLiteral("인사관리:QAI010,QAI070"), QStringLiteral("급여관리:QDI010,qai010,QII320,QII330"),
            QStringLiteral("창(&W):") }));
    // The first window is dropped before the rights change, so the second menu comes from a fresh
    // read.
    m_window.reset();

    // 'N' withdraws a level grant, 'Y' adds a program; a menu left without programs disappears.
    exec(QStringLiteral("INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES "
                        "('10000001', 'INSA', 'QAI070', 'N'), ('10000001', 'INSA', 'QBI020', 'Y'), "
                        "('10000001', 'INSA', 'QDI010', 'N'), ('10000001', 'INSA', 'qai010', 'N'), "
                        "('10000001', 'INSA', 'QII320', 'N'), ('10000001', 'INSA', 'QII330', 'N')"));
    // Traced by menu: M1 loses QAI070 and keeps QAI010, M2 appears for QBI020 alone, and M3 loses
    // its four programs and vanishes.
    window();
    EXPECT_EQ(menus(),
        (QStringList {
            QStringLiteral("인사관리:QAI010"), QStringLiteral("근태관리:QBI020"), QStringLiteral("창(&W):") }));
}

TEST_F(MainWindowTest, UserWithoutLevelSeesOnlyAddedPrograms)
{
    // User 10000002 has no row in ZA130MS, hence no level; the single 'Y' row is the whole of the
    // rights.
    exec(QStringLiteral(
        "INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES ('10000002', 'INSA', 'QAI080', 'Y')"));
    SessionEmpNo = QStringLiteral("10000002");
    window();
    EXPECT_EQ(menus(), (QStringList { QStringLiteral("인사관리:QAI080"), QStringLiteral("창(&W):") }));
}

TEST_F(MainWindowTest, OpensAScreenInATabWithTheCutCaption)
{
    window();
    EXPECT_FALSE(m_window->pgcTabs->isVisible());
    ASSERT_TRUE(m_window->OpenProgram(QStringLiteral("인사기본(&A)"), QStringLiteral("QAI010")));
    EXPECT_EQ(m_window->pgcTabs->count(), 1);
    EXPECT_EQ(m_window->pgcTabs->tabText(0), QStringLiteral("인사기본"));
    EXPECT_EQ(m_window->openProgramIds(), QStringList { QStringLiteral("QAI010") });
    ASSERT_NE(screen(0), nullptr);
    EXPECT_TRUE(m_window->pgcTabs->widget(0)->isAncestorOf(screen(0)));
    ASSERT_EQ(m_window->windowItems().size(), 1);
    EXPECT_EQ(m_window->windowItems().at(0)->text(), QStringLiteral("인사기본"));

    // Opening it again activates its tab and opens nothing.
    ASSERT_TRUE(m_window->OpenProgram(QStringLiteral("건강검진 관리"), QStringLiteral("QAI070")));
    EXPECT_EQ(m_window->pgcTabs->currentIndex(), 1);
    // False here means that no new tab was made, the same answer as for an id that cannot be
    // opened. The current index, back from 1 to 0, shows the difference.
    EXPECT_FALSE(m_window->OpenProgram(QStringLiteral("인사기본(&A)"), QStringLiteral("QAI010")));
    EXPECT_EQ(m_window->pgcTabs->count(), 2);
    EXPECT_EQ(m_window->pgcTabs->currentIndex(), 0);
}

TEST_F(MainWindowTest, UnknownOrUnbuiltIdsOpenNothing)
{
    window();
    // Ids are matched exactly, including case. QII330 has a factory for its class but is no id,
    // while QII320 is the id that leads to that class. The refusals are silent: no dialog appears.
    const struct
    {
        const char *id;
        bool opens;
    } cases[]
        = { { "qai010", false }, { "QII330", false }, { "QDI010", false }, { "NOSUCH", false }, { "QII320", true } };
    for (const auto &c : cases) {
        EXPECT_EQ(m_window->OpenProgram(QStringLiteral("x"), QString::fromLatin1(c.id)), c.opens) << c.id;
    }
    EXPECT_EQ(m_window->openProgramIds(), QStringList { QStringLiteral("QII320") });
    EXPECT_TRUE(m_dialogs.shown().isEmpty());
    EXPECT_EQ(m_window->windowItems().size(), 1);
}

TEST_F(MainWindowTest, TabLimitIsTestedForEquality)
{
    // QAI080 is not in this user's menu and still opens below, so OpenProgram does not consult the
    // menu; the host's openProgram does.
    const QStringList ids { QStringLiteral("QAI010"), QStringLiteral("QAI070"), QStringLiteral("QAI080"),
        QStringLiteral("QII320") };
    // The limit stops an opening when the tab count equals it. With 3 the fourth id is refused,
    // with 0 the first already is, and -1 never equals a count, so all four open.
    const struct
    {
        int limit;
        int opened;
    } cases[] = { { 3, 3 }, { 0, 0 }, { -1, 4 } };
    for (const auto &c : cases) {
        m_dialogs.clear();
        window(c.limit);
        int opened = 0;
        for (const QString &id : ids)
            opened += m_window->OpenProgram(id, id) ? 1 : 0;
        EXPECT_EQ(opened, c.opened) << "limit " << c.limit;
        if (c.opened < int(ids.size())) {
            EXPECT_EQ(m_dialogs.texts().value(0),
                QStringLiteral("최대 %1개의 프로그램만 동시에 실행할 수 있습니다.").arg(c.limit));
        } else {
            EXPECT_TRUE(m_dialogs.texts().isEmpty());
        }
    }
}

TEST_F(MainWindowTest, FailingConstructionFreesTheTabAndReports)
{
    // The screen fails while it is being built, after a tab was asked for; neither a tab nor a
    // window item may remain, and the window must still close.
    ProgramRegistry::registerFactory(QStringLiteral("TfrmQDI010"), [](QWidget *p) { return new BrokenScreen(p); });
    window();
    EXPECT_FALSE(m_window->OpenProgram(QStringLiteral("급여"), QStringLiteral("QDI010")));
    EXPECT_EQ(m_window->pgcTabs->count(), 0);
    EXPECT_TRUE(m_window->windowItems().isEmpty());
    ASSERT_EQ(m_dialogs.texts().size(), 1);
    EXPECT_TRUE(m_dialogs.texts().first().contains(QLatin1String("construction failed")));
    EXPECT_TRUE(m_window->close());
}

TEST_F(MainWindowTest, F12ClosesTheActiveTab)
{
    window();
    m_window->show();
    m_window->activateWindow();
    // Shortcuts are matched only in the active window, so the key clicks below depend on this
    // wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    QTest::keyClick(m_window.get(), Qt::Key_F12); // no tab: nothing happens
    m_window->OpenProgram(QStringLiteral("a"), QStringLiteral("QAI010"));
    m_window->OpenProgram(QStringLiteral("b"), QStringLiteral("QAI070"));
    // The guarded pointer turns null when the screen is really deleted, which is checked after the
    // deferred deletions have run.
    QPointer<QWidget> second = m_window->screenAt(1);
    // The key goes to an edit field inside the screen, so F12 has to work from wherever the focus
    // is.
    QTest::keyClick(screen(1)->edit, Qt::Key_F12);
    EXPECT_EQ(m_window->openProgramIds(), QStringList { QStringLiteral("QAI010") });
    EXPECT_EQ(m_window->windowItems().size(), 1);
    flushDeletes();
    EXPECT_TRUE(second.isNull());

    // A screen may refuse to close, and then its tab stays.
    screen(0)->refuseClose = true;
    m_window->mmuMenuWindowCloseClick();
    EXPECT_EQ(m_window->pgcTabs->count(), 1);
}

TEST_F(MainWindowTest, ScreenAsksForItsTab)
{
    window();
    m_window->OpenProgram(QStringLiteral("a"), QStringLiteral("QAI010"));
    m_window->OpenProgram(QStringLiteral("b"), QStringLiteral("QAI070"));
    m_window->pgcTabs->setCurrentIndex(1);
    // Tab 0 asks while tab 1 is active: the tab of the asking screen must go, not the active one.
    screen(0)->askToClose();
    EXPECT_EQ(m_window->openProgramIds(), QStringList { QStringLiteral("QAI070") });
    EXPECT_EQ(m_window->windowItems().at(0)->text(), QStringLiteral("b"));

    ProgramHost *host = ProgramHost::instance();
    ASSERT_EQ(host, m_window.get());
    // The host call passes an id without a caption; the tab text comes from the menu entry, cut as
    // usual.
    QWidget *opened = host->openProgram(QStringLiteral("QAI010"));
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(host->findProgram(QStringLiteral("QAI010")), opened);
    EXPECT_EQ(m_window->pgcTabs->tabText(1), QStringLiteral("인사기본"));
    EXPECT_EQ(host->openProgram(QStringLiteral("QAI080")), nullptr); // not in the user's menu
    host->closeProgram(opened);
    EXPECT_EQ(host->findProgram(QStringLiteral("QAI010")), nullptr);
}

TEST_F(MainWindowTest, SizeChangesReachEveryScreen)
{
    window();
    m_window->show();
    m_window->OpenProgram(QStringLiteral("a"), QStringLiteral("QAI010"));
    m_window->OpenProgram(QStringLiteral("b"), QStringLiteral("QAI070"));
    // The counts are taken after both screens are open, because opening may resize them too.
    // Screen 0 lies in a background tab and must be told all the same.
    const int before0 = screen(0)->resized, before1 = screen(1)->resized;
    m_window->resize(m_window->width() + 40, m_window->height() + 30);
    EXPECT_GT(screen(0)->resized, before0);
    EXPECT_GT(screen(1)->resized, before1);
}

TEST_F(MainWindowTest, ClosingClosesEveryTabThenTheWindowAndTellsTheLauncher)
{
    QLocalServer launcher;
    window();
    // The channel name is set in window(), so the server can listen only after it.
    ASSERT_TRUE(launcher.listen(m_window->launcherChannel));
    QByteArray received;
    QObject::connect(&launcher, &QLocalServer::newConnection, [&] {
        QLocalSocket *s = launcher.nextPendingConnection();
        QObject::connect(s, &QLocalSocket::readyRead, [&received, s] { received += s->readAll(); });
    });
    m_window->show();
    for (const char *id : { "QAI010", "QAI070", "QII320" })
        m_window->OpenProgram(QString::fromLatin1(id), QString::fromLatin1(id));
    // Each pass closes the then active tab: the refusing screen stops the ones before it.
    screen(1)->refuseClose = true;
    // QII320 is active and closes first, then QAI070 refuses, and QAI010 is never asked.
    EXPECT_FALSE(m_window->close());
    EXPECT_EQ(m_window->openProgramIds(), (QStringList { QStringLiteral("QAI010"), QStringLiteral("QAI070") }));
    // The launcher gets its message even for this refused close. The wait runs the event loop,
    // without which the socket handlers above would not be called.
    EXPECT_TRUE(QTest::qWaitFor([&] { return received.contains("MAIN_CLOSED"); }, 2000));

    // Emptied so that the second wait cannot be satisfied by the first message.
    received.clear();
    screen(1)->refuseClose = false;
    QSignalSpy closed(m_window.get(), &TfrmZZMain::mainClosed);
    EXPECT_TRUE(m_window->close());
    EXPECT_EQ(m_window->pgcTabs->count(), 0);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_TRUE(QTest::qWaitFor([&] { return received.contains("MAIN_CLOSED"); }, 2000));
}

TEST_F(MainWindowTest, NoConnectionMeansNoWindow)
{
    TfrmZZD000 closed;
    frmZZD000 = &closed;
    TfrmQ0Main w;
    w.FormCreate();
    EXPECT_FALSE(w.showOnStart());
    // Restored before the local module leaves scope, so the global does not point to a destroyed
    // object.
    frmZZD000 = m_dm.get();
}

} // namespace

namespace {

// A standard business screen embedded as a tab: F12 with the focus inside it closes its tab
// (the screen's own F12 stands down while it is embedded).
class EmbeddedStandardScreen : public TfrmZQI020
{
public:
    using TfrmZQI020::TfrmZQI020;
};

TEST_F(MainWindowTest, F12InsideAnEmbeddedStandardScreenClosesItsTab)
{
    // The id QDI010 has no stub from SetUp, so this test can give it a real standard form;
    // TearDown removes the factory.
    ProgramRegistry::registerFactory(
        QStringLiteral("TfrmQDI010"), [](QWidget *p) { return insa::forms::createForm<EmbeddedStandardScreen>(p); });
    window();
    m_window->show();
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    ASSERT_TRUE(m_window->OpenProgram(QStringLiteral("급여"), QStringLiteral("QDI010")));
    QWidget *screen = m_window->screenAt(0);
    ASSERT_NE(screen, nullptr);
    auto *close = screen->findChild<QWidget *>(QStringLiteral("bbtClose"));
    ASSERT_NE(close, nullptr);
    // The focus has to be inside the embedded form, as this is the case where the form and the
    // main window could both answer F12.
    close->setFocus();
    QTest::keyClick(close, Qt::Key_F12);
    EXPECT_EQ(m_window->pgcTabs->count(), 0);
}

} // namespace
