// Test main of every test executable: Qt on the offscreen platform, GoogleTest as the runner, the
// program's stored procedures registered before any test looks one up. With --insa_make_templates
// it only prepares the migrated databases the other test programs of a ctest run copy. A program
// that holds the tests of several folders (INSA_TEST_GROUPS in cmake/insa.cmake) is given
// --insa_members=<sources of folder 0>|<sources of folder 1>|... (comma-separated; a path ending
// in '/' stands for the files of that folder) and --insa_member=<index>, and runs only the tests
// defined in that folder's sources: a test in no listed source runs with the first folder's.
// With --insa_split=<suite>:<i>/<n> the process runs of the tests of <suite> only part i (0 to n-1),
// every n-th in their order from the i-th, and the other tests as the filter selects them: one long
// suite in n processes (ctest entries) at once, each followed by the same later tests.
#include "database/procs/Procedures.h"
#include "platform/db/DbError.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// The value of the option `name` (e.g. "--insa_member="), null when not given.
const char *option(int argc, char **argv, const char *name)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], name, std::strlen(name)) == 0)
            return argv[i] + std::strlen(name);
    return nullptr;
}

// The index of the folder whose sources define a test in `file`: a named file first, then a folder.
int ownerOf(const QString &file, const QList<QStringList> &members)
{
    const QString path = QDir::cleanPath(file);
    const QString dir = QFileInfo(path).path() + u'/';
    const auto matches
        = [](const QString &path, const QString &item) { return path == item || path.endsWith(u'/' + item); };
    for (qsizetype i = 0; i < members.size(); ++i)
        for (const QString &item : members[i])
            if (!item.endsWith(u'/') && matches(path, item))
                return int(i);
    for (qsizetype i = 0; i < members.size(); ++i)
        for (const QString &item : members[i])
            if (item.endsWith(u'/') && matches(dir, item))
                return int(i);
    return 0;
}

// Restricts the run to the tests of folder `member` (see the top of this file).
void selectMember(int member, const QString &spec)
{
    QList<QStringList> members;
    for (const QString &sources : spec.split(u'|'))
        members << sources.split(u',', Qt::SkipEmptyParts);
    QStringList owned;
    const ::testing::UnitTest *unit = ::testing::UnitTest::GetInstance();
    for (int i = 0; i < unit->total_test_suite_count(); ++i) {
        const ::testing::TestSuite *suite = unit->GetTestSuite(i);
        for (int j = 0; j < suite->total_test_count(); ++j) {
            const ::testing::TestInfo *info = suite->GetTestInfo(j);
            if (ownerOf(QString::fromUtf8(info->file()), members) == member)
                owned << QString::fromUtf8(suite->name()) + u'.' + QString::fromUtf8(info->name());
        }
    }
    GTEST_FLAG_SET(filter, owned.isEmpty() ? std::string("-*") : owned.join(u':').toStdString());
}

// Keeps of the tests of the suite only every n-th from the i-th (see the top of this file): the others
// are added to the filter's negative patterns.
void splitSuite(const QString &spec)
{
    const qsizetype colon = spec.lastIndexOf(u':');
    const QStringList part = spec.mid(colon + 1).split(u'/');
    const int i = part.value(0).toInt(), n = part.value(1).toInt();
    if (colon <= 0 || part.size() != 2 || n < 1 || i < 0 || i >= n) {
        std::fprintf(stderr, "--insa_split=%s: expected <suite>:<i>/<n> with 0 <= i < n\n", qPrintable(spec));
        std::exit(2);
    }
    const QString suiteName = spec.left(colon);
    QStringList dropped;
    const ::testing::UnitTest *unit = ::testing::UnitTest::GetInstance();
    for (int s = 0; s < unit->total_test_suite_count(); ++s) {
        const ::testing::TestSuite *suite = unit->GetTestSuite(s);
        if (QString::fromUtf8(suite->name()) != suiteName)
            continue;
        for (int j = 0; j < suite->total_test_count(); ++j)
            if (j % n != i)
                dropped << suiteName + u'.' + QString::fromUtf8(suite->GetTestInfo(j)->name());
    }
    if (dropped.isEmpty())
        return;
    const std::string filter = GTEST_FLAG_GET(filter);
    const std::string negative = dropped.join(u':').toStdString();
    GTEST_FLAG_SET(filter, filter.find('-') == std::string::npos ? filter + "-" + negative : filter + ":" + negative);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerProgramProcedures();
    if (argc == 2 && std::strcmp(argv[1], "--insa_make_templates") == 0) {
        try {
            insa::test::makeTestTemplates();
        } catch (const insa::db::DbError &e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.message()));
            return 1;
        }
        return 0;
    }
    ::testing::InitGoogleTest(&argc, argv);
    const char *member = option(argc, argv, "--insa_member=");
    const char *members = option(argc, argv, "--insa_members=");
    if (member && members)
        selectMember(std::atoi(member), QString::fromUtf8(members));
    if (const char *split = option(argc, argv, "--insa_split="))
        splitSuite(QString::fromUtf8(split));
    return RUN_ALL_TESTS();
}
