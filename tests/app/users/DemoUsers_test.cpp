#include "app/launcher/DemoRoles.h"
#include "app/launcher/SignIn.h"
#include "attendance/daily/QBI050.h"
#include "attendance/daily/QBI090.h"
#include "database/procs/common/Calendar.h"
#include "framework/forms/ZQI020.h"
#include "framework/lib/EmpInfo.h"
#include "framework/shell/StartupForms.h"
#include "framework/shell/TfrmQ0Main.h"
#include "overtime/QBI070.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/MaskEdit.h"
#include "settlement/RetirementForm.h"
#include "tests/app/screens/DemoCompany.h"
#include "tests/support/FormDriver.h"

#include <QDate>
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
    // The team leader's own day's work on his approval screens.
    void teamLeadersDayWork(TfrmQ0Main &main);
    // The clerk's settlement of this year's leaver on the retirement settlement screen.
    void clerkSettlesTheYearsLeaver();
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

    clerkSettlesTheYearsLeaver();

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
    main.closeProgram(approval);
    QApplication::processEvents();

    teamLeadersDayWork(main);
}

// The team leader's day's work waits for him whatever the day and the hour the demo was made, and
// he does it after the close time (10:00, information value '02' off, '01' the close time): his
// teams' open month (the one after the closed month, the month just ended on the first days of a
// pay month) waits for his month approval, its past days for his day approval and its overtime for
// his overtime approval. Today's attendance is closed to him after the close time.
void DemoUsersTest::teamLeadersDayWork(TfrmQ0Main &main)
{
    const QString room = QStringLiteral("2200"); // 객실팀
    auto lastCaption = [this] { return dialogs.shown().isEmpty() ? QString() : dialogs.shown().last().caption; };
    auto press = [this](QWidget *form, const char *button) {
        dialogs.clear();
        dialogs.answer(QMessageBox::Yes);
        insa::test::FormDriver(form).click(QLatin1String(button));
    };
    // Rows of the room team's employees in the month's period (or on a day) not yet approved by him.
    auto waiting = [this, &room](const QString &table, const QString &column, const QString &from, const QString &to) {
        return insa::db::Query::scalar(db(),
            QStringLiteral("SELECT COUNT(*) FROM %1 W JOIN QA010MS E ON E.EMP_NO = W.EMP_NO WHERE E.EMP_AFF_DEPT_CODE "
                           "= :pDEPT AND W.WORK_DATE BETWEEN :pFROM AND :pTO AND COALESCE(W.%2, 'N') <> 'Y'")
                .arg(table, column),
            { { QStringLiteral("pDEPT"), room }, { QStringLiteral("pFROM"), from }, { QStringLiteral("pTO"), to } })
            .toInt();
    };
    const QString openMonth = QDate::fromString(
        insa::db::Query::scalar(db(), QStringLiteral("SELECT MAX(CLOS_MONT) FROM QB080MS")) + QStringLiteral("01"),
        QStringLiteral("yyyyMMdd"))
                                  .addMonths(1)
                                  .toString(QStringLiteral("yyyy-MM"));
    // A screen searched again on the open month: the search cancelled (취소), the month typed, searched.
    auto searchOpenMonth = [&openMonth](TfrmZQI020 *form) {
        auto *field = form->findChild<insa::widgets::MaskEdit *>(QStringLiteral("medSearchWORK_MONT"));
        ASSERT_NE(field, nullptr);
        form->bbtCancel->click();
        field->setText(openMonth);
        ASSERT_TRUE(form->bbtSearch->isEnabled());
        form->bbtSearch->click();
        QApplication::processEvents();
    };

    // The day approval, past the close time: today is closed to him; the latest past day of his
    // open month is his to approve, and to withdraw while HR has not approved it.
    auto *daily
        = qobject_cast<TfrmQBI050 *>(open(main, { QStringLiteral("정규직 일근태 결재"), QStringLiteral("QBI050") }));
    ASSERT_NE(daily, nullptr);
    const QString today = db().serverDate();
    daily->WorkVar.NowTime = QStringLiteral("23:00:00");
    ASSERT_TRUE(daily->cdsDate->locate(QStringLiteral("FDATE"), { today }));
    ASSERT_TRUE(daily->cdsDept->locate(QStringLiteral("DEPT_CODE"), { room }));
    press(daily, "bbtApproveComplete");
    EXPECT_EQ(lastCaption(), QStringLiteral("결재불가"));
    EXPECT_TRUE(shown().contains(QStringLiteral("마감시각(10:00:00)이 경과 하였으므로, 결재 할수 없습니다.")))
        << shown().toStdString();
    searchOpenMonth(daily);
    const QString day = std::min(insa::procs::dayText(insa::procs::parseDay(today).addDays(-1)), daily->WorkVar.ToDate);
    ASSERT_TRUE(daily->cdsDate->locate(QStringLiteral("FDATE"), { day }));
    ASSERT_TRUE(daily->cdsDept->locate(QStringLiteral("DEPT_CODE"), { room }));
    EXPECT_GT(waiting(QStringLiteral("QB040MS"), QStringLiteral("TEAM_APPR_YN"), day, day), 0);
    press(daily, "bbtApproveComplete");
    EXPECT_EQ(lastCaption(), QStringLiteral("결재완료")) << shown().toStdString();
    EXPECT_EQ(waiting(QStringLiteral("QB040MS"), QStringLiteral("TEAM_APPR_YN"), day, day), 0);
    press(daily, "bbtApproveCancel");
    EXPECT_EQ(lastCaption(), QStringLiteral("결재취소완료")) << shown().toStdString();
    main.closeProgram(daily);
    QApplication::processEvents();

    // The month approval: nothing of his teams is approved yet in the month, and he approves it.
    auto *month
        = qobject_cast<TfrmQBI090 *>(open(main, { QStringLiteral("일근태결재(팀장)"), QStringLiteral("QBI090") }));
    ASSERT_NE(month, nullptr);
    searchOpenMonth(month);
    const QString from = month->WorkVar.FromDate, to = month->WorkVar.ToDate;
    EXPECT_GT(waiting(QStringLiteral("QB040MS"), QStringLiteral("TEAM_APPR_YN"), from, to), 0);
    ASSERT_TRUE(month->cdsDept->locate(QStringLiteral("DEPT_CODE"), { room }));
    press(month, "bbtApproveComplete");
    EXPECT_EQ(lastCaption(), QStringLiteral("일근태결재완료")) << shown().toStdString();
    EXPECT_EQ(waiting(QStringLiteral("QB040MS"), QStringLiteral("TEAM_APPR_YN"), from, to), 0);

    // The overtime approval of the month: his teams' overtime waits at the department head's level.
    auto *overtime = qobject_cast<TfrmQBI070 *>(open(main, { QStringLiteral("OT 결재"), QStringLiteral("QBI070") }));
    ASSERT_NE(overtime, nullptr);
    searchOpenMonth(overtime);
    ASSERT_TRUE(overtime->cdsDept->locate(QStringLiteral("DEPT_CODE"), { room }));
    EXPECT_GT(waiting(QStringLiteral("QB060MS"), QStringLiteral("SECT_APPR_YN"), from, to), 0);
    ASSERT_TRUE(overtime->bbtApproveComplete->isEnabled());
    press(overtime, "bbtApproveComplete");
    EXPECT_EQ(lastCaption(), QStringLiteral("OT결재완료")) << shown().toStdString();
    EXPECT_EQ(waiting(QStringLiteral("QB060MS"), QStringLiteral("SECT_APPR_YN"), from, to), 0);
}

// This year's leaver waits for his retirement settlement: his leaving order is confirmed (it gave him
// his leaving date and his retirement row), his last pay is settled as a leaver's, and his
// retirement row is saved; the clerk searches him on 퇴직정산 and 정산 runs.
void DemoUsersTest::clerkSettlesTheYearsLeaver()
{
    const QString year = db().serverDate().left(4);
    const QString leaver = insa::db::Query::scalar(db(),
        QStringLiteral("SELECT MIN(A.EMP_NO) FROM QA010MS A WHERE A.EMP_RET_DATE >= :pYEAR AND EXISTS (SELECT 1 FROM "
                       "QA140MS O WHERE O.EMP_NO = A.EMP_NO AND O.ANN_CODE = '10' AND O.ANN_DATE = A.EMP_RET_DATE AND "
                       "O.ANN_FIX_DATE IS NOT NULL) AND EXISTS (SELECT 1 FROM QD110MS P WHERE P.EMP_NO = A.EMP_NO AND "
                       "P.PAY_CODE = '01' AND P.PAY_RCAL_YN = 'Y') AND EXISTS (SELECT 1 FROM QE010MS R WHERE "
                       "R.EMP_NO = A.EMP_NO AND R.RCAL_TYPE = '1' AND R.RCAL_RET_DATE = A.EMP_RET_DATE AND "
                       "R.RCAL_CALC_YN = 'N')"),
        { { QStringLiteral("pYEAR"), year + QStringLiteral("-01-01") } });
    ASSERT_FALSE(leaver.isEmpty());

    TfrmQ0Main main;
    start(main, QStringLiteral("10000001"));
    dialogs.clear();
    main.OpenProgram(QStringLiteral("퇴직정산"), QStringLiteral("QEI010"));
    auto *screen = qobject_cast<TfrmRetirementForm *>(main.findProgram(QStringLiteral("QEI010")));
    ASSERT_NE(screen, nullptr);
    screen->edtSearchEMP_NO->setText(leaver);
    insa::test::FormDriver driver(screen);
    driver.press(Qt::Key_F3);
    EXPECT_TRUE(dialogs.shown().isEmpty()) << shown().toStdString();
    ASSERT_TRUE(screen->bbtCalculation->isEnabled());
    dialogs.answer(QMessageBox::Yes);
    driver.click(QStringLiteral("bbtCalculation"));
    ASSERT_FALSE(dialogs.shown().isEmpty());
    EXPECT_EQ(dialogs.shown().last().caption, QStringLiteral("정산완료")) << shown().toStdString();
    EXPECT_EQ(insa::db::Query::scalar(db(),
                  QStringLiteral("SELECT RCAL_CALC_YN FROM QE010MS WHERE EMP_NO = :pEMP_NO AND RCAL_TYPE = '1'"),
                  { { QStringLiteral("pEMP_NO"), leaver } }),
        QStringLiteral("Y"));
    EXPECT_GT(insa::db::Query::scalar(db(),
                  QStringLiteral("SELECT RCAL_RET_REAL_AMT FROM QE010MS WHERE EMP_NO = :pEMP_NO AND RCAL_TYPE = '1'"),
                  { { QStringLiteral("pEMP_NO"), leaver } })
                  .toLongLong(),
        0);
}

} // namespace
