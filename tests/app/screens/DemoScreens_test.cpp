#include "app/Screens.h"
#include "app/launcher/DemoDatabase.h"
#include "framework/forms/ZQI020.h"
#include "framework/forms/ZZI000.h"
#include "framework/lib/DataModule.h"
#include "framework/shell/ProgramRegistry.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Every built screen opens on the demo company as the administrator, and its search runs without
// a database error.
class DemoScreensTest : public insa::test::DbTest
{
};

TEST_F(DemoScreensTest, EveryBuiltScreenOpensAndSearches)
{
    ASSERT_FALSE(insa::launcher::prepareDatabase(db(), QStringLiteral(INSA_SEED_DIR)).isEmpty());
    insa::test::ScriptedDialogs dialogs;
    TfrmZZD000 dm;
    dm.borrowConnection(db());
    frmZZD000 = &dm;
    QTemporaryDir dir;
    ExeDir = dir.path() + QLatin1Char('/');
    SessionEmpNo = QStringLiteral("10000001");
    LocalIP = QStringLiteral("10.0.0.1");
    registerProgramScreens();

    int opened = 0;
    for (const QString &id : ProgramRegistry::programIds()) {
        if (!ProgramRegistry::factory(ProgramRegistry::screenClass(id)))
            continue;
        dialogs.clear();
        QPointer<QWidget> screen;
        try {
            screen = ProgramRegistry::create(id);
        } catch (const std::exception &e) {
            ADD_FAILURE() << id.toStdString() << ": " << e.what();
            continue;
        }
        if (!screen)
            continue;
        ++opened;
        if (auto *form = qobject_cast<TfrmZZI000 *>(screen.data()))
            form->FormCreate();
        if (auto *form = qobject_cast<TfrmZQI020 *>(screen.data()); form && form->bbtSearch->isEnabled()) {
            insa::test::FormDriver driver(form);
            driver.press(Qt::Key_F3);
        }
        EXPECT_FALSE(dialogs.dialogs().contains(QStringLiteral("TFrmError")))
            << id.toStdString() << ": " << dialogs.texts().join(u' ').toStdString();
        delete screen.data();
        QApplication::processEvents();
    }
    EXPECT_GE(opened, 60);
    frmZZD000 = nullptr;
}

} // namespace
