/*
 * Follows a built-in report from its parameter string to the viewer. The string is split into
 * values, the registry finds the report by name, its check may refuse the values, and only then is
 * the report built. A refusal travels in the result as a text, and the viewer shows it where pages
 * would be. The setting that switches between built-in reports and a report server is tested as
 * well.
 */
#include "platform/report/BuiltInReport.h"
#include "platform/report/ReportViewer.h"

#include "platform/db/Connection.h"

#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace insa::report;

namespace {

TEST(ParameterString, ReadsTheValuesAsTheScreensWriteThem)
{
    const struct
    {
        const char *text;
        // An empty list and no value are different results: "/rp " is valid and has no parameters,
        // while a string that cannot be read gives nullopt.
        std::optional<QStringList> values;
    } cases[] = {
        { "/rp [202404] [01] [2024-04-15]", QStringList { "202404", "01", "2024-04-15" } },
        { "/rp [202401][202403] [2023-12-16] [2024-03-15] [2024-03-31] ",
            QStringList { "202401", "202403", "2023-12-16", "2024-03-15", "2024-03-31" } },
        { "/rp [202404][]", QStringList { "202404", "" } },
        { "/rp [202404] [01] []", QStringList { "202404", "01", "" } },
        { "/rp [ a b ]", QStringList { " a b " } },
        { "/rp ", QStringList {} },
        { "/RP [1]", QStringList { "1" } },
        // Refused: no "/rp", a value holding a bracket, text outside the brackets, an open bracket.
        { "[202404]", std::nullopt },
        { "/rp[202404]", std::nullopt },
        { "/rp [20[2404]", std::nullopt },
        { "/rp [2024]04]", std::nullopt },
        { "/rp [202404] x [01]", std::nullopt },
        { "/rp [202404", std::nullopt },
    };
    // The prefix is accepted in either case but needs the blank after it, and blanks inside
    // brackets are kept as part of the value.
    for (const auto &c : cases)
        EXPECT_EQ(parseParameterString(QString::fromUtf8(c.text)), c.values) << c.text;
}

// The registry runs the right check before the report is built, and refuses an unreadable string.
TEST(BuiltInRegistry, ChecksBeforeBuilding)
{
    BuiltInRegistry registry;
    QStringList built;
    // value(0) gives an empty string when the list is empty, so a call without parameters passes
    // this check instead of reading out of range.
    registry.add({ QStringLiteral("PAY_BANK.mrd"),
        [](const QStringList &values) { return values.value(0) == u"no" ? QStringLiteral("안 됩니다.") : QString(); },
        [&built](insa::db::Connection &, const QStringList &values) {
            // Each build leaves its values here, which lets the test see whether the builder ran
            // at all.
            built << values.join(u',');
            BuiltInResult result;
            result.report = std::make_unique<insa::print::Report>();
            return result;
        } });
    // Names are found without regard to case; an unknown one gives a null pointer.
    const BuiltInReport *r = registry.find(QStringLiteral("pay_bank.MRD"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(registry.find(QStringLiteral("PAY_CLS.mrd")), nullptr);
    insa::db::Connection unopened; // the stand-in reads nothing
    EXPECT_EQ(BuiltInRegistry::run(*r, unopened, QStringLiteral("/rp [no]")).refusal, "안 됩니다.");
    // The string is parsed before the check sees it, so the refusal is the general one and not the
    // report's own.
    EXPECT_EQ(BuiltInRegistry::run(*r, unopened, QStringLiteral("/rp [a]b]")).refusal, kBadParameters);
    const BuiltInResult made = BuiltInRegistry::run(*r, unopened, QStringLiteral("/rp [a] [b]"));
    EXPECT_TRUE(made.refusal.isEmpty());
    EXPECT_TRUE(made.report);
    // A single entry proves that neither refused run reached the builder.
    EXPECT_EQ(built, QStringList { "a,b" });
}

TEST(ReportServer, BuiltInUnlessTheSettingSaysNo)
{
    QTemporaryDir dir;
    const struct
    {
        const char *value;
        bool builtIn;
    } cases[] = { { nullptr, true }, { "1", true }, { " 0 ", false }, { "", true } };
    // Only a 0 turns the built-in reports off, and blanks around it are ignored. Each case has its
    // own file, so no value carries over from the case before.
    for (const auto &c : cases) {
        QSettings ini(dir.filePath(QStringLiteral("insa%1.ini").arg(c.value ? c.value : "-")), QSettings::IniFormat);
        if (c.value)
            ini.setValue(QStringLiteral("ReportServer/BuiltIn"), QString::fromLatin1(c.value));
        EXPECT_EQ(ReportServer::fromSettings(ini).builtIn, c.builtIn) << (c.value ? c.value : "none");
    }
}

TEST(ReportViewer, ShowsARefusalInsteadOfPages)
{
    ReportViewer viewer;
    BuiltInResult refused;
    refused.refusal = QStringLiteral("본인의 급여만 볼 수 있습니다.");
    viewer.showBuiltIn(std::move(refused));
    EXPECT_EQ(viewer.findChild<QLabel *>(QStringLiteral("lblReportRefusal"))->text(), "본인의 급여만 볼 수 있습니다.");
    // After a refusal the viewer holds no report, so the page count is 0 and the page image is
    // null rather than an error.
    EXPECT_EQ(viewer.builtInReport(), nullptr);
    EXPECT_EQ(viewer.pageCount(), 0);
    EXPECT_TRUE(viewer.pageImage().isNull());
}

} // namespace
