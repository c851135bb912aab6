// Every registered screen of the program opened inside the main window (1024x768) on the demo
// company as its administrator, the way the menu opens it, and searched once where it has an
// enabled search button, with the criteria it opens with (the payroll screens of one run on the
// demo's regular pay of January 2026; a search refused for missing criteria, as on the screens of
// one employee, is timed like the others: it is what the user gets on the first press). Prints the
// slowest opening and the slowest first search with their screens; exit status 1 when one of them
// reaches 0.3 s, when a screen does not open or when one shows the error window. Runs on an
// in-memory SQLite database and, when INSA_TEST_PG holds a connection string, in a schema of its
// own on PostgreSQL. Every screen is opened and searched three times, at either size, and
// its fastest time counts: a screen's first opening in the process also loads what its kind of
// screen uses the first time, and a loaded machine stalls single runs. INSA_BENCH_SCREENS (ids
// separated by commas) limits the run to those screens and prints each one's times.
#include "BenchSize.h"
#include "app/Screens.h"
#include "app/launcher/DemoDatabase.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchEngines.h"
#include "bench/BenchMain.h"
#include "database/procs/Procedures.h"
#include "framework/lib/DataModule.h"
#include "framework/shell/ProgramRegistry.h"
#include "framework/shell/TfrmQ0Main.h"
#include "platform/db/Connection.h"
#include "tests/support/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <map>

namespace screen_open_bench {

using namespace insa::db;

namespace {

const int kRounds = 3;

struct Slowest
{
    QString screen;
    double seconds = 0;

    void take(const QString &id, double s)
    {
        if (s > seconds) {
            screen = id;
            seconds = s;
        }
    }
};

double run(Connection &c)
{
    if (insa::launcher::prepareDatabase(c, QStringLiteral(INSA_SEED_DIR)).isEmpty()) {
        std::printf("  the demo company could not be prepared\n");
        return -1;
    }
    insa::bench::gatherStatistics(c);
    TfrmZZD000 module;
    module.borrowConnection(c);
    frmZZD000 = &module;
    QTemporaryDir dir;
    ExeDir = dir.path() + QLatin1Char('/');
    SessionEmpNo = QStringLiteral("10000001");
    LocalIP = QStringLiteral("10.0.0.1");

    // A message box or dialog a screen shows is answered at once with its default button and
    // recorded: an error message fails the bench.
    insa::test::ScriptedDialogs dialogs;
    // For each screen its fastest opening and first search over the rounds.
    std::map<QString, double> opening, search;
    const QStringList only = QString::fromLocal8Bit(qgetenv("INSA_BENCH_SCREENS")).split(u',', Qt::SkipEmptyParts);
    bool ok = true;
    int screens = 0;
    for (int round = 0; round < kRounds; ++round) {
        TfrmQ0Main main;
        main.ProgramCount = -1;
        main.resize(1024, 768);
        main.show();
        QApplication::processEvents();
        // The window's first screen loads what every screen shares (fonts, style, the menu's
        // icons): one opening before the timed ones, so that no screen is charged for it.
        if (const QStringList ids = ProgramRegistry::programIds(); !ids.isEmpty() && main.OpenProgram(ids[0], ids[0])) {
            main.closeProgram(main.findProgram(ids[0]));
            QApplication::processEvents();
        }
        screens = 0;
        for (const QString &id : ProgramRegistry::programIds()) {
            if (!ProgramRegistry::factory(ProgramRegistry::screenClass(id)) || (!only.isEmpty() && !only.contains(id)))
                continue;
            ++screens;
            dialogs.clear();
            QElapsedTimer t;
            t.start();
            const bool shown = main.OpenProgram(id, id);
            QApplication::processEvents();
            const double open = t.nsecsElapsed() / 1e9;
            QPointer<QWidget> screen = main.findProgram(id);
            if (!shown || !screen) {
                std::printf("  %s does not open\n", qPrintable(id));
                ok = false;
                continue;
            }
            opening[id] = round == 0 ? open : std::min(opening[id], open);
            // The payroll screens of one run search the demo's regular pay of January 2026.
            auto *payMonth = screen->findChild<QLineEdit *>(QStringLiteral("medSearchPAY_YM"));
            auto *payCode = screen->findChild<QLineEdit *>(QStringLiteral("edtSearchPAY_CODE"));
            if (payMonth && payCode && payCode->isEnabled() && payCode->text().trimmed().isEmpty()) {
                payMonth->setText(QStringLiteral("2026-01"));
                payCode->setText(QStringLiteral("01"));
            }
            auto *button = screen->findChild<QAbstractButton *>(QStringLiteral("bbtSearch"));
            if (button && button->isEnabled() && button->isVisible()) {
                t.restart();
                button->click();
                QApplication::processEvents();
                const double searched = t.nsecsElapsed() / 1e9;
                search[id] = round == 0 ? searched : std::min(search[id], searched);
            }
            if (dialogs.dialogs().contains(QStringLiteral("TFrmError"))) {
                std::printf("  %s: %s\n", qPrintable(id), qPrintable(dialogs.texts().join(u' ')));
                ok = false;
            }
            main.closeProgram(screen);
            QApplication::processEvents();
        }
    }
    frmZZD000 = nullptr;
    for (const QString &id : only)
        if (opening.count(id))
            std::printf("  %s: opening %.3f s, first search %.3f s\n", qPrintable(id), opening[id],
                search.count(id) ? search[id] : 0.0);
    Slowest open, searched;
    for (const auto &[id, seconds] : opening)
        open.take(id, seconds);
    for (const auto &[id, seconds] : search)
        searched.take(id, seconds);
    std::printf("  %d screens opened, %d searched; slowest opening %s %.3f s, slowest first search %s %.3f s\n",
        screens, int(search.size()), qPrintable(open.screen), open.seconds, qPrintable(searched.screen),
        searched.seconds);
    if (!ok || screens == 0)
        return -1;
    return std::max(open.seconds, searched.seconds);
}

bool report(const char *label, double seconds, double limit)
{
    if (seconds < 0) {
        std::printf("%-10s FAIL: a screen did not open or reported an error\n", label);
        return false;
    }
    std::printf(
        "%-10s every screen: the slowest opening or first search %.3f s (limit %.1f s)\n", label, seconds, limit);
    return seconds < insa::bench::limit(limit);
}

} // namespace

int benchMain(int argc, char **argv)
{
    registerProgramProcedures();
    insa::bench::drawOffscreen();
    QApplication app(argc, argv);
    registerProgramScreens();
    return insa::bench::runOnEngines(QStringLiteral("screens"), run, report, 0.3, 0.3, insa::bench::Keyed::Yes);
}

const insa::bench::Registration registration("screen_open", benchMain);

} // namespace screen_open_bench
