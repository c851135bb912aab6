#include "app/launcher/DemoRoles.h"
#include "app/launcher/SignIn.h"
#include "attendance/daily/QBI090.h"
#include "framework/forms/ZQI020.h"
#include "framework/lib/EmpInfo.h"
#include "framework/shell/StartupForms.h"
#include "framework/shell/TfrmQ0Main.h"
#include "platform/data/DataSet.h"
#include "tests/app/screens/DemoCompany.h"
#include "tests/support/FormDriver.h"

#include <QMenuBar>
#include <algorithm>

namespace {

using insa::launcher::SignInResult;

// The demo users as a clerk meets them: each signs in, the program starts as it does for him (the
// main window with his menus, the hidden start-up forms, the events that follow) without an error
// box, and the first screen of his menu finds rows.
class DemoUsersTest : public insa::test::DemoCompanyTest
{
protected:
    // The user's session and main window, shown as the program shows it.
    static void start(TfrmQ0Main &main, const QString &empNo)
    {
        SessionEmpNo = empNo;
        LoadEmpInfo();
        main.ProgramCount = -1;
        main.resize(1024, 768);
        main.setProjectId(QStringLiteral("INSA"));
        main.FormCreate();
        main.show();
    }
    // The programs of the user's menus, in menu order: caption and program id.
    static QList<std::pair<QString, QString>> menuPrograms(TfrmQ0Main &main)
    {
        QList<std::pair<QString, QString>> programs;
        for (QAction *menu : main.menuBar()->actions())
            if (menu->menu() && menu->menu() != main.mmuMenuWindow)
                for (QAction *item : menu->menu()->actions())
                    programs << std::pair { item->text(), item->data().toString() };
        return programs;
    }
    // The most rows any data set of the screen holds (its lists, or the record its boxes show).
    static int mostRows(QWidget *screen)
    {
        int most = 0;
        for (insa::data::DataSet *rows : screen->findChildren<insa::data::DataSet *>())
            if (rows->isActive())
                most = std::max(most, rows->recordCount());
        return most;
    }
    // Opens a program of the menu as the user does, and searches once where the screen searches.
    QWidget *open(TfrmQ0Main &main, const std::pair<QString, QString> &program)
    {
        main.OpenProgram(program.first, program.second);
        QWidget *screen = main.findProgram(program.second);
        QApplication::processEvents();
        if (auto *form = qobject_cast<TfrmZQI020 *>(screen); form && form->bbtSearch->isEnabled()) {
            insa::test::FormDriver driver(form);
            driver.press(Qt::Key_F3);
        }
        return screen;
    }
    QString shown() const
    {
        QStringList out;
        for (const auto &s : dialogs.shown())
            out << s.caption + QStringLiteral(": ") + s.text;
        return out.join(u" | ");
    }
};

// One test: the demo company is made once per process (and PostgreSQL schema).
TEST_F(DemoUsersTest, EachSignsInWithoutAnErrorAndFindsHisWork)
{
    const auto users = insa::launcher::demoSignIns();
    ASSERT_EQ(users.size(), 3);
    for (const auto &[empNo, password] : users) {
        const std::string who = empNo.toStdString();
        ASSERT_EQ(insa::launcher::checkSignIn(db(), empNo, password).status, SignInResult::Ok) << who;
        dialogs.clear();
        TfrmQ0Main main;
        start(main, empNo);
        StartupForms hidden;
        EXPECT_FALSE(hidden.create().isEmpty());
        QApplication::processEvents();
        EXPECT_TRUE(dialogs.shown().isEmpty()) << who << " at sign-in: " << shown().toStdString();

        const auto programs = menuPrograms(main);
        ASSERT_FALSE(programs.isEmpty()) << who;
        dialogs.clear();
        QWidget *first = open(main, programs.first());
        ASSERT_NE(first, nullptr) << who << " " << programs.first().second.toStdString();
        EXPECT_GT(mostRows(first), 0) << who << " " << programs.first().second.toStdString();
        EXPECT_TRUE(dialogs.shown().isEmpty()) << who << ": " << shown().toStdString();
    }
    // The user whose account is no longer in use is refused at the launcher.
    EXPECT_EQ(insa::launcher::checkSignIn(db(), QStringLiteral("10000009"), QStringLiteral("insa-left")).status,
        SignInResult::Inactive);

    // The team leader's own work: every screen of his menu lets him in (none is reserved to the HR
    // department), and his month approval lists his departments, 객실팀 and his concurrent post's
    // 고객서비스팀, with their employees.
    TfrmQ0Main main;
    start(main, QStringLiteral("10000003"));
    const auto programs = menuPrograms(main);
    ASSERT_FALSE(programs.isEmpty());
    for (const auto &program : programs) {
        if (!ProgramRegistry::factory(ProgramRegistry::screenClass(program.second)))
            continue;
        dialogs.clear();
        QPointer<QWidget> screen = open(main, program);
        for (const auto &s : dialogs.shown())
            EXPECT_NE(s.icon, QMessageBox::Critical) << program.second.toStdString() << ": " << shown().toStdString();
        EXPECT_TRUE(screen) << program.second.toStdString() << " closed: " << shown().toStdString();
        if (screen)
            main.closeProgram(screen);
        QApplication::processEvents();
    }

    dialogs.clear();
    auto *approval
        = qobject_cast<TfrmQBI090 *>(open(main, { QStringLiteral("일근태결재(팀장)"), QStringLiteral("QBI090") }));
    ASSERT_NE(approval, nullptr);
    EXPECT_TRUE(dialogs.shown().isEmpty()) << shown().toStdString();
    QStringList departments;
    for (approval->cdsDept->first(); !approval->cdsDept->eof(); approval->cdsDept->next())
        departments << approval->cdsDept->fieldByName(QStringLiteral("R_NAME")).asString();
    EXPECT_TRUE(departments.join(u' ').contains(QStringLiteral("객실팀"))) << departments.join(u',').toStdString();
    EXPECT_TRUE(departments.join(u' ').contains(QStringLiteral("고객서비스팀")))
        << departments.join(u',').toStdString();
    EXPECT_GT(approval->cdsDef->recordCount(), 0);
}

} // namespace
