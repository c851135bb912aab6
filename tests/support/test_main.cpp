// Test main of every test executable: Qt on the offscreen platform, GoogleTest as the runner, the
// program's stored procedures registered before any test looks one up. With --insa_make_templates
// it only prepares the migrated databases the other test programs of a ctest run copy.
#include "database/procs/Procedures.h"
#include "platform/db/DbError.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>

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
    return RUN_ALL_TESTS();
}
