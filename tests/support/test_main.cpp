// Test main of every test executable: Qt on the offscreen platform, GoogleTest as the runner, the
// program's stored procedures registered before any test looks one up.
#include "database/procs/Procedures.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerProgramProcedures();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
