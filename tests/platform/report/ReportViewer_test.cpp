/*
 * Checks how a report's address and parameter string are built and what the viewer does with them.
 * Server settings read from an INI file turn a report file name into an address; the viewer shows
 * address and parameters in labels, records its calls and hands an accepted address to
 * QDesktopServices. A Browser object registered as the http handler catches that address, so it
 * must be registered before open() and unregistered while it still exists.
 */
#include "Browser.h"

#include "platform/report/ReportViewer.h"

#include <QDesktopServices>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace insa::report;

namespace {

TEST(ReportServer, AddressIsTheHostPortAndReportFolder)
{
    QTemporaryDir dir;
    QSettings ini(dir.filePath(QStringLiteral("insa.ini")), QSettings::IniFormat);
    // The blanks around the host must not reach the address. Port and folder are not set here, so
    // 8080 and "report" in the expected address are defaults.
    ini.setValue(QStringLiteral("ReportServer/Host"), QStringLiteral(" report.tavo.local "));
    ini.sync();
    const ReportServer server = ReportServer::fromSettings(ini);
    EXPECT_EQ(server.address(QStringLiteral("emp_info_net_card(2010)_1.mrd")),
        QStringLiteral("http://report.tavo.local:8080/report/인사급여/emp_info_net_card(2010)_1.mrd"));

    // Nothing was ever written to this second file, so the host comes back empty instead of some
    // fallback name.
    QSettings none(dir.filePath(QStringLiteral("other.ini")), QSettings::IniFormat);
    EXPECT_TRUE(ReportServer::fromSettings(none).host.isEmpty());
}

TEST(ReportViewer, ShowsAddressAndParametersAndOpensTheAddressInTheBrowser)
{
    Browser browser;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
    ReportViewer viewer;
    const QString address = ReportServer { QStringLiteral("10.0.0.5") }.address(QStringLiteral("주간보고.mrd"));
    // Parameters pass exactly as the form built them, blanks between brackets included.
    const QString parameters = QStringLiteral("/rp [2024-03-04] [2024-03-10]");
    EXPECT_TRUE(viewer.open(address, parameters));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));

    EXPECT_EQ(viewer.objectName(), QStringLiteral("Rdviewer401"));
    EXPECT_EQ(viewer.findChild<QLabel *>(QStringLiteral("lblReportAddress"))->text(), address);
    EXPECT_EQ(viewer.findChild<QLabel *>(QStringLiteral("lblReportParameters"))->text(), parameters);
    EXPECT_EQ(viewer.parameters(), parameters);
    // Stops the test here on an empty list, because first() below needs an element.
    ASSERT_EQ(browser.urls.size(), 1);
    EXPECT_EQ(browser.urls.first().host(), QStringLiteral("10.0.0.5"));
    EXPECT_EQ(browser.urls.first().port(), 8080);
    // QUrl::path() gives the decoded path, so the Hangul compares directly, without percent
    // escapes.
    EXPECT_EQ(browser.urls.first().path(), QStringLiteral("/report/인사급여/주간보고.mrd"));
}

} // namespace

namespace {

TEST(ReportServer, SchemeIsASettingAndTheFolderMayBeCapitalised)
{
    QTemporaryDir dir;
    QSettings ini(dir.filePath(QStringLiteral("insa.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("ReportServer/Host"), QStringLiteral("rs"));
    // The scheme is lowered to "https" in the address, whereas a folder passed as "REPORT" below
    // keeps its capitals.
    ini.setValue(QStringLiteral("ReportServer/Scheme"), QStringLiteral("HTTPS"));
    ini.sync();
    const ReportServer server = ReportServer::fromSettings(ini);
    EXPECT_EQ(server.address(QStringLiteral("a.mrd")), QStringLiteral("https://rs:8080/report/인사급여/a.mrd"));
    EXPECT_EQ(server.address(QStringLiteral("a.mrd"), QStringLiteral("REPORT")),
        QStringLiteral("https://rs:8080/REPORT/인사급여/a.mrd"));
    EXPECT_EQ(ReportServer {}.scheme, QStringLiteral("http"));
}

TEST(ReportViewer, ParameterStrings)
{
    EXPECT_EQ(parameterString({ QStringLiteral("10190001") }), QStringLiteral("/rp [10190001]"));
    // A null value still gets its brackets, so later values would keep their position.
    EXPECT_EQ(parameterString({ QStringLiteral("2024-03"), QStringLiteral("01"), QString() }),
        QStringLiteral("/rp [2024-03][01][]"));
    // The second argument replaces the text between two values, brackets included: "a" and "b"
    // joined by "] [" give "[a] [b]".
    EXPECT_EQ(parameterString({ QStringLiteral("a"), QStringLiteral("b") }, QStringLiteral("] [")),
        QStringLiteral("/rp [a] [b]"));
}

TEST(ReportViewer, RecordsTheCallsAndOpensNothingWithoutAReportServer)
{
    Browser browser;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open");
    ReportViewer viewer;
    viewer.setViewOption(13);
    viewer.setViewOption(14);
    viewer.prepare(0);
    viewer.setAutoAdjust(0);
    viewer.setZoomRatio(120);
    EXPECT_FALSE(viewer.open(ReportServer {}.address(QStringLiteral("x.mrd")), QStringLiteral("/rp [1]")));
    // A resident number in an address is never handed to the browser.
    EXPECT_FALSE(viewer.open(
        ReportServer { QStringLiteral("rs") }.address(QStringLiteral("8001011234567.mrd")), QStringLiteral("/rp [1]")));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    EXPECT_TRUE(browser.urls.isEmpty());
    // The list is exact and in call order: the second view option is added beside the first, and
    // both refused open() calls are recorded too.
    EXPECT_EQ(viewer.operations(),
        (QStringList { QStringLiteral("77(13)"), QStringLiteral("77(14)"), QStringLiteral("93(0)"),
            QStringLiteral("AutoAdjust=0"), QStringLiteral("ZoomRatio=120"),
            QStringLiteral("14(http://:8080/report/인사급여/x.mrd, /rp [1])"),
            QStringLiteral("14(http://rs:8080/report/인사급여/8001011234567.mrd, /rp [1])") }));
    EXPECT_EQ(viewer.findChild<QLabel *>(QStringLiteral("lblReportZoom"))->text(), QStringLiteral("120%"));
    EXPECT_EQ(viewer.zoomRatio(), 120);
}

} // namespace
