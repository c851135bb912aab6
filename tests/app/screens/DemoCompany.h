#pragma once

// The demo company signed in as the administrator, and a walk over every built screen of the
// program: each is created, its creation code runs, the caller looks at it, then it goes.

#include "app/Screens.h"
#include "app/launcher/DemoDatabase.h"
#include "framework/forms/ZZI000.h"
#include "framework/lib/DataModule.h"
#include "framework/shell/ProgramRegistry.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace insa::test {

class DemoCompanyTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_FALSE(launcher::prepareDatabase(db(), QStringLiteral(INSA_SEED_DIR)).isEmpty());
        m_dm = std::make_unique<TfrmZZD000>();
        m_dm->borrowConnection(db());
        frmZZD000 = m_dm.get();
        ExeDir = m_dir.path() + QLatin1Char('/');
        SessionEmpNo = QStringLiteral("10000001");
        LocalIP = QStringLiteral("10.0.0.1");
        registerProgramScreens();
    }
    void TearDown() override
    {
        frmZZD000 = nullptr;
        m_dm.reset(); // it closes the connection it borrowed
        DbTest::TearDown();
    }

    // Creates `name` with `make` (a failure is reported under the name), runs its creation code
    // and hands it to `look`; the screen is deleted afterwards. False when nothing was created.
    bool visit(
        const QString &name, const std::function<QWidget *()> &make, const std::function<void(QWidget *screen)> &look)
    {
        dialogs.clear();
        QPointer<QWidget> screen;
        try {
            screen = make();
        } catch (const std::exception &e) {
            ADD_FAILURE() << name.toStdString() << ": " << e.what();
            return false;
        }
        if (!screen)
            return false;
        if (auto *form = qobject_cast<TfrmZZI000 *>(screen.data()))
            form->FormCreate();
        look(screen.data());
        delete screen.data();
        QApplication::processEvents();
        return true;
    }

    ScriptedDialogs dialogs;

private:
    std::unique_ptr<TfrmZZD000> m_dm;
    QTemporaryDir m_dir;
};

} // namespace insa::test
