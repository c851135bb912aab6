#include "app/Screens.h"
#include "platform/report/BuiltInReport.h"
#include "tests/support/QtPrinters.h"

#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The report definitions a source's text names: each double-quoted literal that ends in ".mrd",
// split at '=', ',', ';' and blanks where it holds several (a setting's default
// "202402=PAY_REP_sign_202402.mrd"). A name pieced together from parts shows as its literal part
// (".mrd"), which no report has, so such a name cannot pass unseen.
QStringList definitionsIn(const QString &text)
{
    static const QRegularExpression literal(
        QStringLiteral("\"([^\"\\n]*\\.mrd)\""), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression separators(QStringLiteral("[=,;\\s]+"));
    QStringList out;
    for (auto m = literal.globalMatch(text); m.hasNext();)
        for (const QString &part : m.next().captured(1).split(separators, Qt::SkipEmptyParts))
            if (part.endsWith(QStringLiteral(".mrd"), Qt::CaseInsensitive))
                out << part;
    return out;
}

// Every definition the program's sources name (tests, benches and build folders aside), with the
// files that name it. Read from the sources as they are when the test runs, so that no list made
// at configure time can be out of date.
QMap<QString, QStringList> programDefinitions()
{
    const QString root = QStringLiteral(INSA_SOURCE_DIR);
    QMap<QString, QStringList> out;
    QDirIterator it(
        root, { QStringLiteral("*.cpp"), QStringLiteral("*.h") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(root.size() + 1);
        if (relative.startsWith(u"tests/") || relative.startsWith(u"bench/") || relative.startsWith(u"build")
            || relative.startsWith(u'.'))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "cannot read " << path.toStdString();
            continue;
        }
        for (const QString &name : definitionsIn(QString::fromUtf8(file.readAll())))
            if (!out[name].contains(relative))
                out[name] << relative;
    }
    return out;
}

TEST(ReportDefinitions, TheNamesAreTakenFromEveryLiteral)
{
    const struct
    {
        const char *text;
        QStringList names;
    } cases[] = {
        { R"~(Rdviewer401->open(Server.address(QStringLiteral("주간보고.mrd")), p);)~", { "주간보고.mrd" } },
        { R"~({ { QStringLiteral("1"), QStringLiteral("Day_OT.mrd") }, { "11", "Day_OT_OLD.MRD" } })~",
            { "Day_OT.mrd", "Day_OT_OLD.MRD" } },
        { R"~(const QString k = QStringLiteral("202402=PAY_REP_sign_202402.mrd, 202403=B.mrd");)~",
            { "PAY_REP_sign_202402.mrd", "B.mrd" } },
        { R"~(open(QStringLiteral("card(") + year + QStringLiteral(").mrd"));)~", { ").mrd" } },
        { R"~(// The report server keeps the report definitions (.mrd).)~", {} },
        { R"~(// "Report : http://:8080/…mrd" and "PAY_BANK.mrdx")~", {} },
    };
    for (const auto &c : cases)
        EXPECT_EQ(definitionsIn(QString::fromUtf8(c.text)), c.names) << c.text;
}

// No print button of a screen shows a report server's address while the program makes its
// reports itself: every definition a source names is a built-in report once every subsystem has
// registered its screens.
TEST(ReportDefinitions, EveryDefinitionTheScreensOpenIsBuiltIn)
{
    registerProgramScreens();
    const QMap<QString, QStringList> named = programDefinitions();
    // The scan reached the screens: a payroll viewer's definition and the yearly headcount's.
    ASSERT_TRUE(named.value(QStringLiteral("PAY_BANK.mrd")).contains(QStringLiteral("payroll/ledgers/QDP165.cpp")));
    ASSERT_TRUE(named.value(QStringLiteral("주간보고.mrd")).contains(QStringLiteral("attendance/reports/QBS170.cpp")));
    QStringList missing;
    for (auto it = named.cbegin(); it != named.cend(); ++it)
        if (!insa::report::programReports().find(it.key()))
            missing << it.key() + QStringLiteral(" (") + it.value().join(QStringLiteral(", ")) + u')';
    EXPECT_TRUE(missing.isEmpty()) << "without a built-in report:\n" << missing.join(u'\n').toStdString();
}

} // namespace
