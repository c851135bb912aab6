// insa: the HR, attendance and payroll program. Started by the sign-in launcher with four
// parameters: database alias, database user, employee number, display name.
#include "app/Screens.h"
#include "database/procs/Procedures.h"
#include "framework/shell/SingleInstance.h"
#include "framework/shell/Startup.h"
#include "framework/shell/TfrmQ0Main.h"
#include "platform/widgets/StandardTexts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcStartup, "insa.startup", QtWarningMsg)

namespace {

// Reports the time from process start to the main window's first paint (enable with
// QT_LOGGING_RULES="insa.startup.info=true").
class FirstPaint : public QObject
{
public:
    // The timer is kept by reference, so it has to outlive the filter; main declares it before the
    // block that holds the filter.
    explicit FirstPaint(const QElapsedTimer &timer)
        : m_timer(timer)
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter takes itself off the window at the first paint, so a later repaint logs
        // nothing. Returning false lets the window still handle its events.
        if (event->type() == QEvent::Paint) {
            qCInfo(lcStartup, "main window shown after %lld ms", static_cast<long long>(m_timer.elapsed()));
            watched->removeEventFilter(this);
        }
        return false;
    }

private:
    const QElapsedTimer &m_timer;
};

} // namespace

int main(int argc, char **argv)
{
    QElapsedTimer timer;
    timer.start();
    QApplication app(argc, argv);
    insa::widgets::installStandardTexts(&app);
    QCoreApplication::setApplicationName(QStringLiteral("insa"));
    QCoreApplication::setApplicationVersion(QStringLiteral(INSA_VERSION));

    SingleInstance instance;
    // A false from acquire ends this process with code 0 before any screen or procedure is
    // registered.
    if (!instance.acquire())
        return 0;

    registerProgramScreens();
    registerProgramProcedures();

    int rc = 1;
    {
        Startup startup(QCoreApplication::applicationDirPath());
        // mid(1) drops the program path, so run starts with the database alias.
        if (!startup.run(QCoreApplication::arguments().mid(1)))
            return 1;
        TfrmQ0Main *window = startup.mainWindow();
        instance.onRaiseRequest([window] {
            // Clearing just the minimized bit brings a window back maximized if it was maximized
            // before.
            window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
            window->raise();
            window->activateWindow();
        });
        FirstPaint firstPaint(timer);
        window->installEventFilter(&firstPaint);
        window->showMaximized();
        window->activateWindow();
        rc = QApplication::exec();
        // Matters when the loop ends before a first paint; after one the filter is already off and
        // Qt ignores the second removal.
        window->removeEventFilter(&firstPaint);
    }
    return rc;
}
