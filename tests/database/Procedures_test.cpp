#include "database/procs/Procedures.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/StoredProc.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

using namespace insa::db;

namespace {

// The procedure names written as literals in the program's sources (every folder but the tests'
// and the build's), with a file that names each: the call sites of the screens, the launcher and
// the benchmarks, and the definitions under database/procs/.
QHash<QString, QString> procedureNamesInSources()
{
    const QString root = QStringLiteral(INSA_SOURCE_DIR);
    // "PR_..." literals, and the name a stored-procedure component is created with at a call site
    // (procedures that stored code calls by a name of its own, such as EnsureRetirementRow).
    const QRegularExpression literal(QStringLiteral("\"(PR_[A-Z0-9_]+)\"|StoredProc\\s+\\w+\\(\\s*[\\w.>()-]+,\\s*"
                                                    "QStringLiteral\\(\"([A-Za-z][A-Za-z0-9_]*)\"\\)"));
    QHash<QString, QString> out;
    QDirIterator it(
        root, { QStringLiteral("*.cpp"), QStringLiteral("*.h") }, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString relative = path.mid(root.size() + 1);
        if (relative.startsWith(QLatin1String("tests/")) || relative.startsWith(QLatin1String("build"))
            || relative.startsWith(QLatin1Char('.')))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString text = QString::fromUtf8(file.readAll());
        // A call site names the procedure better than its definition.
        const bool definition = relative.startsWith(QLatin1String("database/procs/"));
        for (auto m = literal.globalMatch(text); m.hasNext();) {
            const QRegularExpressionMatch match = m.next();
            const QString name = match.captured(1).isEmpty() ? match.captured(2) : match.captured(1);
            if (!definition || !out.contains(name))
                out.insert(name, relative);
        }
    }
    return out;
}

// The test main has called registerProgramProcedures(): the registry then holds exactly the
// procedures the sources name, so every call site finds its procedure and nothing registered is
// missing from the tree.
TEST(ProgramProcedures, EveryProcedureTheSourcesNameIsRegistered)
{
    const QHash<QString, QString> named = procedureNamesInSources();
    ASSERT_FALSE(named.isEmpty()) << "no procedure name found under " << INSA_SOURCE_DIR;
    // A literal ending in "_" is the stem of names made by appending a year ("PR_QEI130_01_" + the
    // year): it names every registered stem + digits, and at least one must be registered.
    const QRegularExpression year(QStringLiteral("^[0-9]+$"));
    auto stemOf = [&](const QString &name) {
        for (auto it = named.cbegin(); it != named.cend(); ++it)
            if (it.key().endsWith(u'_') && name.startsWith(it.key())
                && year.match(name.mid(it.key().size())).hasMatch())
                return it.key();
        return QString();
    };
    const QStringList registered = ProcRegistry::instance().names();
    for (auto it = named.cbegin(); it != named.cend(); ++it) {
        const bool found = it.key().endsWith(u'_') ? std::any_of(registered.cbegin(), registered.cend(),
                               [&](const QString &name) { return stemOf(name) == it.key(); })
                                                   : ProcRegistry::instance().find(it.key()) != nullptr;
        EXPECT_TRUE(found) << qPrintable(it.key()) << " (named in " << qPrintable(it.value()) << ") is not registered";
    }
    for (const QString &name : registered)
        EXPECT_TRUE(named.contains(name) || !stemOf(name).isEmpty())
            << qPrintable(name) << " is registered but named in no source";
}

TEST(ProgramProcedures, RegisteringAgainChangesNothing)
{
    const QStringList before = ProcRegistry::instance().names();
    QHash<QString, QStringList> params;
    for (const QString &name : before)
        for (const ProcParam &p : ProcRegistry::instance().find(name)->params)
            params[name] << p.name;
    registerProgramProcedures();
    EXPECT_EQ(ProcRegistry::instance().names(), before);
    for (const QString &name : before) {
        QStringList again;
        for (const ProcParam &p : ProcRegistry::instance().find(name)->params)
            again << p.name;
        EXPECT_EQ(again, params.value(name)) << qPrintable(name);
    }
}

// A procedure that no library registers is an error that names it, when it is selected and
// before anything runs.
TEST(ProgramProcedures, AnUnregisteredNameIsANamedError)
{
    Connection connection;
    for (const char *name : { "PR_NOT_REGISTERED", "pr_zz999_01" }) {
        try {
            StoredProc proc(connection, QLatin1String(name));
            ADD_FAILURE() << name << " was found";
        } catch (const DbError &e) {
            EXPECT_EQ(e.nativeCode(), 6550);
            EXPECT_EQ(
                e.message(), QStringLiteral("ORA-06550: identifier '%1' must be declared").arg(QLatin1String(name)));
        }
    }
}

} // namespace
