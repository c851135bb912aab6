/*
 * Checks which report definition a viewer picks, how its parameters are written and where the
 * report comes from. A test builds a viewer from definitions, sets ReportKind and ReportParams and
 * calls OpenReport. The outcome is read from the recorded viewer calls, from the control and from
 * the list of addresses sent to the browser. A report known to the program is made by the program
 * itself; otherwise the server address goes out through QDesktopServices, where the fixture
 * catches it so that no real browser starts.
 */
#include "framework/forms/ReportViewerForm.h"
#include "framework/lib/DataModule.h"
#include "platform/report/BuiltInReport.h"
#include "platform/widgets/WindowPlacement.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QScreen>
#include <QUrl>
#include <gtest/gtest.h>

using namespace insa::forms;

namespace {

// Receives the addresses the viewer hands to the desktop's browser.
class Browser : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    // Has to be a slot: setUrlHandler is given the method's name and Qt calls it through the
    // meta-object.
    void open(const QUrl &url) { urls << url; }
};

class ReportViewerFormTest : public ::testing::Test
{
protected:
    void SetUp() override { QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "open"); }
    // Qt keeps a pointer to the handler object, so it has to be released before the browser member
    // is destroyed.
    void TearDown() override { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }

    // A viewer of two definitions on a known server.
    TfrmReportViewer *viewer(QVector<ReportDefinition> definitions)
    {
        // Created without a parent, so the caller owns the viewer; the tests hold it in a
        // unique_ptr.
        auto *v = new TfrmReportViewer(QStringLiteral("frmQBP290"), QStringLiteral("출력"), std::move(definitions));
        v->Server.host = QStringLiteral("10.0.0.5");
        return v;
    }

    Browser browser;
};

TEST(ReportParamString, BracketsEachValueAndJoinsThemAsTheReportExpects)
{
    // The value in the middle has no text but keeps its brackets, so the values after it hold
    // their position. Quotes and blanks inside a value pass through unchanged.
    const QStringList values { QStringLiteral("2024-03-04"), QString(), QStringLiteral("A' B") };
    EXPECT_EQ(ReportParamString(values, ParamJoin::Adjacent), QStringLiteral("/rp [2024-03-04][][A' B]"));
    EXPECT_EQ(ReportParamString(values, ParamJoin::Spaced), QStringLiteral("/rp [2024-03-04] [] [A' B]"));
    EXPECT_EQ(ReportParamString({ QStringLiteral("1") }, ParamJoin::Spaced), QStringLiteral("/rp [1]"));
}

// A viewer in a window of its own opens most of the screen large and centred on it, never small in
// the corner over the main window's menu; one embedded in a screen keeps the screen's layout.
TEST_F(ReportViewerFormTest, AViewerWindowOpensCentredAtAReadableSize)
{
    std::unique_ptr<TfrmReportViewer> window(viewer({ { QString(), QStringLiteral("출퇴근.mrd") } }));
    window->show();
    // Lets pending show and resize events run before the geometry is read.
    QApplication::processEvents();
    const QRect available = window->screen()->availableGeometry();
    EXPECT_EQ(window->geometry(), insa::widgets::readableCentredGeometry(available));

    // Declared before the embedded viewer and therefore destroyed after it. In the other order the
    // parent would delete its child first and the unique_ptr would delete it again.
    QWidget screen;
    screen.resize(600, 400);
    std::unique_ptr<TfrmReportViewer> embedded(viewer({ { QString(), QStringLiteral("출퇴근.mrd") } }));
    embedded->EmbedIn(&screen);
    // Set before the screen is shown, so the check proves that showing does not replace this
    // layout with the centred one.
    embedded->setGeometry(10, 20, 300, 200);
    screen.show();
    QApplication::processEvents();
    EXPECT_EQ(embedded->geometry(), QRect(10, 20, 300, 200));
}

TEST_F(ReportViewerFormTest, AKindOpensItsDefinitionAfterPreparingTheControl)
{
    std::unique_ptr<TfrmReportViewer> v(viewer({ { QStringLiteral("1"), QStringLiteral("Day_OT.mrd") },
        { QStringLiteral("2"), QStringLiteral("Sum_Day_OT.mrd") } }));
    v->ReportKind = QStringLiteral("2");
    v->ReportParams = QStringLiteral("/rp [202403] [0001]");
    EXPECT_TRUE(v->OpenReport());

    const QString address = QStringLiteral("http://10.0.0.5:8080/report/인사급여/Sum_Day_OT.mrd");
    // The order matters: three calls prepare the control, then the last one opens the address with
    // the parameters. In the control's own record below, calls 3 and 1 appear as AutoAdjust and
    // ZoomRatio.
    const QVector<ViewerCall> expected { { 93, { "0" } }, { 3, { "0" } }, { 1, { "90" } },
        { 14, { address, "/rp [202403] [0001]" } } };
    EXPECT_EQ(v->ViewerCalls(), expected);
    EXPECT_EQ(v->AutoAdjust(), 0);
    EXPECT_EQ(v->ZoomRatio(), 90);
    // The preparation reaches the control itself.
    EXPECT_EQ(v->Rdviewer401->operations(),
        (QStringList { "93(0)", "AutoAdjust=0", "ZoomRatio=90", "14(" + address + ", /rp [202403] [0001])" }));
    EXPECT_EQ(v->Rdviewer401->zoomRatio(), 90);
    EXPECT_EQ(v->Rdviewer401->autoAdjust(), 0);
    v->PrepareViewer(120);
    EXPECT_EQ(v->Rdviewer401->zoomRatio(), 120);
    // The opening left four operations, so mid(4) holds what the second preparation added. It sets
    // up the control again without reopening, which is why the address and parameters below are
    // unchanged.
    EXPECT_EQ(v->Rdviewer401->operations().mid(4), (QStringList { "93(0)", "AutoAdjust=0", "ZoomRatio=120" }));
    EXPECT_EQ(v->Rdviewer401->address(), address);
    EXPECT_EQ(v->Rdviewer401->parameters(), "/rp [202403] [0001]");
    ASSERT_EQ(browser.urls.size(), 1);
    // path() returns decoded text, so the Korean folder name compares directly and not in its
    // percent-encoded form.
    EXPECT_EQ(browser.urls.first().path(), QStringLiteral("/report/인사급여/Sum_Day_OT.mrd"));
}

// A definition among the program's built-in reports is made by the program, whichever form opens
// it; an installation that sends reports to its server gets the address instead.
TEST_F(ReportViewerFormTest, TheProgramsBuiltInReportsServeEveryViewer)
{
    insa::report::BuiltInRegistry subsystem;
    // The first function refuses whatever it is given and echoes the values. The refusal therefore
    // shows both that this report was picked and how "/rp [202403] [0001]" was split, as
    // 202403,0001. The name is registered in mixed case and opened in lower case, so the lookup
    // has to ignore case.
    subsystem.add({ QStringLiteral("Program_Test.mrd"),
        [](const QStringList &values) { return QStringLiteral("거절: ") + values.join(u','); },
        [](insa::db::Connection &, const QStringList &) { return insa::report::BuiltInResult(); } });
    // Adds to the registry of the whole program, and this test does not take the entry out again.
    // Its name is not used by the other tests in this file.
    insa::report::programReports().add(subsystem);
    // A report is made on the program's connection.
    TfrmZZD000 module;
    module.setConnection(insa::test::openTestDatabase());
    frmZZD000 = &module;
    // Clears the global on every way out, including the early return of a failed ASSERT. It is
    // declared after the module, so it runs while the module still exists.
    struct Reset
    {
        ~Reset() { frmZZD000 = nullptr; }
    } reset;

    std::unique_ptr<TfrmReportViewer> v(viewer({ { QString(), QStringLiteral("program_test.mrd") } }));
    v->ReportParams = QStringLiteral("/rp [202403] [0001]");
    // True although the report refused its values: the definition was found, and the refusal is
    // shown in the control.
    EXPECT_TRUE(v->OpenReport());
    EXPECT_EQ(v->Rdviewer401->refusal(), "거절: 202403,0001");
    EXPECT_TRUE(browser.urls.isEmpty());

    std::unique_ptr<TfrmReportViewer> server(viewer({ { QString(), QStringLiteral("program_test.mrd") } }));
    server->Server.builtIn = false;
    server->ReportParams = QStringLiteral("/rp [202403] [0001]");
    EXPECT_TRUE(server->OpenReport());
    EXPECT_TRUE(server->Rdviewer401->refusal().isEmpty());
    ASSERT_EQ(browser.urls.size(), 1);
    EXPECT_EQ(browser.urls.first().path(), QStringLiteral("/report/인사급여/program_test.mrd"));
}

TEST_F(ReportViewerFormTest, AKindThatNamesNoDefinitionOpensNothing)
{
    // A definition whose kind matches is used, and "*" serves a kind that has no match of its own.
    // If neither exists, nothing opens.
    const struct
    {
        QVector<ReportDefinition> definitions;
        const char *kind;
        bool opens;
    } cases[] = {
        { { { "1", "Day_OT.mrd" }, { "2", "Sum_Day_OT.mrd" } }, "3", false },
        { { { "1", "Day_OT.mrd" }, { "2", "Sum_Day_OT.mrd" } }, "", false },
        { { { "", "주간보고.mrd" } }, "", true }, // a single-definition form needs no kind
        { {}, "", false },
        { { { "1", "Day_OT.mrd" }, { "*", "Other.mrd" } }, "", true }, // "*" serves every other kind
        { { { "1", "Day_OT.mrd" }, { "*", "Other.mrd" } }, "9", true },
    };
    for (const auto &c : cases) {
        // The browser belongs to the fixture and outlives each case, so addresses from the case
        // before would be counted again.
        browser.urls.clear();
        std::unique_ptr<TfrmReportViewer> v(viewer(c.definitions));
        v->ReportKind = QString::fromUtf8(c.kind);
        v->ReportParams = QStringLiteral("/rp [x]");
        EXPECT_EQ(v->OpenReport(), c.opens) << c.kind;
        // When nothing opens, the control is not even prepared: no call at all is recorded.
        EXPECT_EQ(v->ViewerCalls().isEmpty(), !c.opens) << c.kind;
        EXPECT_EQ(v->Rdviewer401->address().isEmpty(), !c.opens) << c.kind;
        EXPECT_EQ(browser.urls.size(), c.opens ? 1 : 0) << c.kind;
        EXPECT_EQ(
            v->Rdviewer401->findChild<QLabel *>(QStringLiteral("lblReportParameters"))->text().isEmpty(), !c.opens);
    }
}

} // namespace

#include "ReportViewerForm_test.moc"
