#include "app/launcher/DemoRoles.h"
#include "app/launcher/SignIn.h"
#include "attendance/daily/QBI040.h"
#include "attendance/daily/QBI050.h"
#include "attendance/daily/QBI090.h"
#include "database/procs/common/Calendar.h"
#include "database/procs/common/LabourSql.h"
#include "database/procs/payroll/PayRun.h"
#include "facilities/canteen/QII130.h"
#include "facilities/points/QII150.h"
#include "framework/forms/FrmError.h"
#include "framework/forms/ZQI020.h"
#include "framework/lib/EmpInfo.h"
#include "framework/shell/StartupForms.h"
#include "framework/shell/TfrmQ0Main.h"
#include "labour/attendance/QGI100.h"
#include "labour/pay/QGI120.h"
#include "overtime/QBI060.h"
#include "overtime/QBI065.h"
#include "overtime/QBI070.h"
#include "payroll/run/QDI140.h"
#include "payroll/statements/QDI350.h"
#include "personnel/orders/QAI150.h"
#include "platform/data/DataSet.h"
#include "platform/db/PersonalData.h"
#include "platform/db/Query.h"
#include "platform/db/Roles.h"
#include "platform/db/StoredProc.h"
#include "platform/widgets/MaskEdit.h"
#include "settlement/RetirementForm.h"
#include "tests/app/screens/DemoCompany.h"
#include "tests/support/FormDriver.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

namespace {

using insa::launcher::SignInResult;

// The demo users as a clerk meets them: each signs in, the program starts as it does for him (the
// main window with his menus, the hidden start-up forms, the events that follow) without an error
// box, and the first screen of his menu finds rows.
class DemoUsersTest : public insa::test::DemoCompanyTest
{
public: // the test walks the steps by member pointers
    void SetUp() override
    {
        DemoCompanyTest::SetUp();
        if (onPostgres()) {
            insa::db::roles::storeServerKey(db(), *insa::db::PersonalDataKey::fromFile(insa::test::testKeyFile()));
            insa::launcher::createDemoRoles(db(), prefix());
        }
    }
    // This process's role prefix: roles belong to the whole server, schemas to one test process.
    static QString prefix()
    {
        static const QString p = QStringLiteral("u%1_").arg(QCoreApplication::applicationPid());
        return p;
    }
    static QString passwordOf(const QString &empNo)
    {
        for (const auto &[no, password] : insa::launcher::demoSignIns())
            if (no == empNo)
                return password;
        return {};
    }
    // A demo user at his workstation: on PostgreSQL the program's connection is his own role,
    // signed in with his demo password, so the server decides what he reads and writes; on
    // SQLite it is the database's. The test's own connection (db()) stays the owner's.
    class Session
    {
    public:
        Session(DemoUsersTest &test, const QString &empNo)
            : m_before(frmZZD000)
        {
            if (test.onPostgres()) {
                insa::db::ConnectionConfig c = test.db().config();
                c.keyFile.clear();
                c.user = insa::db::roles::userRoleName(prefix(), empNo);
                c.password = passwordOf(empNo);
                m_own = std::make_unique<insa::db::Connection>(c);
                m_dm = std::make_unique<TfrmZZD000>();
                m_dm->borrowConnection(*m_own);
                frmZZD000 = m_dm.get();
            }
            SessionEmpNo = empNo;
            LoadEmpInfo();
        }
        ~Session()
        {
            frmZZD000 = m_before;
            m_dm.reset();
            m_own.reset();
            SessionEmpNo = QStringLiteral("10000001");
            LoadEmpInfo();
        }
        Session(const Session &) = delete;
        Session &operator=(const Session &) = delete;

    private:
        TfrmZZD000 *m_before;
        std::unique_ptr<insa::db::Connection> m_own;
        std::unique_ptr<TfrmZZD000> m_dm;
    };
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
    // A step of the user's work in his own session and main window; the rows it wrote are kept.
    void walk(const char *empNo, void (DemoUsersTest::*step)(TfrmQ0Main &))
    {
        SCOPED_TRACE(empNo);
        {
            Session session(*this, QString::fromLatin1(empNo));
            TfrmQ0Main main;
            start(main, QString::fromLatin1(empNo));
            dialogs.clear();
            (this->*step)(main);
        }
        keepWrittenRows(QStringLiteral("%1 #%2").arg(QLatin1String(empNo)).arg(++m_steps));
    }
    // Every row of the database as the owner reads it, by table: each row its columns by name
    // joined by '|', the tables and rows sorted, as two runs of the same steps on the same day
    // write them: without the stamps of the workstation and the time, the server's numbering of
    // password tries and its counters' numbers before a transaction, times of the day cut to their day, personal values
    // as they read (each process encrypts with a key of its own, which also makes their blind indexes, X_PDX) and
    // password hashes by their scheme (each is salted).
    QMap<QString, QStringList> everyRow()
    {
        static const QStringList stamps = { QStringLiteral("U_DATE"), QStringLiteral("I_DATE"), QStringLiteral("U_IP"),
            QStringLiteral("I_IP"), QStringLiteral("TRY_SERIAL"), QStringLiteral("TXN_BASE_NO") };
        static const QRegularExpression time(
            QStringLiteral("^(\\d{4}-\\d{2}-\\d{2})[ T]\\d{2}:\\d{2}(:\\d{2}(\\.\\d+)?)?$"));
        static const QRegularExpression hash(QStringLiteral("^(pbkdf2-[^$]+\\$\\d+)\\$.*$"));
        const auto key = insa::db::PersonalDataKey::fromFile(insa::test::testKeyFile());
        // A row is a line of the file: a line break in a value is written as \n.
        const auto comparable = [&](QString value) {
            if (value.startsWith(QLatin1String("P1$")))
                value = key->reveal(value).value_or(QStringLiteral("(unreadable)"));
            return value.replace(time, QStringLiteral("\\1"))
                .replace(hash, QStringLiteral("\\1"))
                .replace(u'\\', QStringLiteral("\\\\"))
                .replace(u'\n', QStringLiteral("\\n"))
                .replace(u'\r', QStringLiteral("\\r"));
        };
        const QString tables = onPostgres()
            ? QStringLiteral("SELECT UPPER(table_name) FROM information_schema.tables WHERE table_schema = "
                             "current_schema() AND table_type = 'BASE TABLE'")
            : QStringLiteral("SELECT UPPER(name) FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite%'");
        // The database's own bookkeeping (its migrations, the roles' prefix, the server's key) is
        // the engine's; the server keeps a count of password tries for every user from the start,
        // SQLite from his first wrong try: a count of none is no count.
        static const QString untried = QStringLiteral("FAIL_CNT=0|LOCKED_UNTIL=");
        QMap<QString, QStringList> rows;
        for (const QString &table : rowsOf(tables)) {
            if (table.startsWith(QLatin1String("ZZ_")))
                continue;
            insa::db::Query q(db(), QStringLiteral("SELECT * FROM %1").arg(table));
            q.exec();
            QStringList &out = rows[table];
            while (q.next()) {
                QStringList columns;
                for (int i = 0; i < q.fieldCount(); ++i)
                    if (!stamps.contains(q.field(i).name) && !q.field(i).name.endsWith(QLatin1String("_PDX")))
                        columns << q.field(i).name + u'=' + comparable(q.str(i));
                columns.sort();
                const QString row = columns.join(u'|');
                if (table != u"ZX960MS" || !row.endsWith(untried))
                    out << row;
            }
            out.sort();
        }
        return rows;
    }
    // The rows written since the last call, under `stage`: "+" a row that came, "-" one that went
    // (a changed row both), by table.
    void keepWrittenRows(const QString &stage)
    {
        QMap<QString, QStringList> now = everyRow();
        for (auto table = now.cbegin(); table != now.cend(); ++table) {
            const QStringList before = m_rows.value(table.key());
            QStringList came, went;
            std::set_difference(table->begin(), table->end(), before.begin(), before.end(), std::back_inserter(came));
            std::set_difference(before.begin(), before.end(), table->begin(), table->end(), std::back_inserter(went));
            for (const QString &row : std::as_const(went))
                m_written << stage + u' ' + table.key() + QStringLiteral(" - ") + row;
            for (const QString &row : std::as_const(came))
                m_written << stage + u' ' + table.key() + QStringLiteral(" + ") + row;
        }
        m_rows = std::move(now);
    }
    // The team leader's screens, opened in turn, and his day's work.
    void teamLeadersWork(TfrmQ0Main &main);
    // The team leader's own day's work on his approval screens.
    void teamLeadersDayWork(TfrmQ0Main &main);
    // The employee's overtime application, applied for and changed.
    void employeeAppliesForOvertime(TfrmQ0Main &main);
    // The attendance keeper's day of a team of his section.
    void keeperFindsADay(TfrmQ0Main &main);
    // The welfare keeper's meal tickets, requested and issued.
    void welfareKeeperIssuesMealTickets(TfrmQ0Main &main);
    // The welfare keeper's conversion of an employee's rest day into points.
    void welfareKeeperConvertsRestIntoPoints(TfrmQ0Main &main);
    // The labour keeper's run of the labourers' pay of this month, cancelled and run again.
    void labourKeeperRunsTheLabourPay(TfrmQ0Main &main);
    // The division head's approvals of the day the team leader approved and of the overtime month.
    void divisionHeadsApprovals(TfrmQ0Main &main);
    // The clerk's settlement of this year's leaver on the retirement settlement screen.
    void clerkSettlesTheYearsLeaver(TfrmQ0Main &main);
    // The employee's own pay behind his pay password, confirmed and opened.
    void employeeOpensHisPay(TfrmQ0Main &main);
    // The employee's change of the pay password HR gave him.
    void employeeChangesHisPayPassword(TfrmQ0Main &main);
    // The pay clerk's run of the month's pay.
    void payClerkRunsThePay(TfrmQ0Main &main);
    // The personnel clerk's order, entered and confirmed.
    void personnelClerkEntersAnOrder(TfrmQ0Main &main);
    // The labour keeper's labourers, listed by their departments, and a labourer's day entered.
    void labourKeeperEntersALabourersDay(TfrmQ0Main &main);
    // The attendance keeper's overtime row of an employee of his section.
    void keeperEntersOvertime(TfrmQ0Main &main);
    // Whether a message of the caption was shown since the dialogs were last cleared.
    bool asked(const QString &caption) const
    {
        return std::any_of(dialogs.shown().begin(), dialogs.shown().end(),
            [&](const auto &shown) { return shown.caption == caption; });
    }
    // The rows of a statement read as the owner, each as its columns joined by '|'.
    QStringList rowsOf(const QString &sql, const QList<std::pair<QString, QVariant>> &params = {})
    {
        insa::db::Query q(db(), sql);
        for (const auto &[name, value] : params)
            q.bind(name, value);
        q.exec();
        QStringList out;
        while (q.next()) {
            QStringList columns;
            for (int i = 0; i < q.fieldCount(); ++i)
                columns << q.str(i);
            out << columns.join(u'|');
        }
        return out;
    }
    // The open month after the closed one, as the month boxes show it (yyyy-MM).
    QString openMonth()
    {
        return QDate::fromString(
            insa::db::Query::scalar(db(), QStringLiteral("SELECT MAX(CLOS_MONT) FROM QB080MS")) + QStringLiteral("01"),
            QStringLiteral("yyyyMMdd"))
            .addMonths(1)
            .toString(QStringLiteral("yyyy-MM"));
    }
    // A screen searched again on the open month: the search cancelled (취소), the month typed, searched.
    void searchOpenMonth(TfrmZQI020 *form)
    {
        auto *field = form->findChild<insa::widgets::MaskEdit *>(QStringLiteral("medSearchWORK_MONT"));
        ASSERT_NE(field, nullptr);
        form->bbtCancel->click();
        field->setText(openMonth());
        ASSERT_TRUE(form->bbtSearch->isEnabled());
        form->bbtSearch->click();
        QApplication::processEvents();
    }
    // The database error windows shown from now on are recorded with their details (the server's
    // refusal), which shown() reports.
    void recordErrors()
    {
        m_errors.clear();
        dialogs.answerDialog([this](QDialog &dialog) {
            if (auto *error = qobject_cast<TFrmError *>(&dialog))
                m_errors << error->sentence() + QStringLiteral(" / ") + error->details();
            return int(QDialog::Accepted);
        });
    }
    // A button pressed with every question answered yes; the caption of the last message.
    QString press(QWidget *form, const char *button)
    {
        dialogs.clear();
        dialogs.answer(QMessageBox::Yes);
        recordErrors();
        insa::test::FormDriver(form).click(QLatin1String(button));
        return dialogs.shown().isEmpty() ? QString() : dialogs.shown().last().caption;
    }
    // Rows of a department's employees (by the master's department) from `from` to `to` whose
    // approval `column` is not given.
    int waiting(
        const QString &table, const QString &column, const QString &dept, const QString &from, const QString &to)
    {
        return insa::db::Query::scalar(db(),
            QStringLiteral("SELECT COUNT(*) FROM %1 W JOIN QA010MS E ON E.EMP_NO = W.EMP_NO WHERE E.EMP_AFF_DEPT_CODE "
                           "= :pDEPT AND W.WORK_DATE BETWEEN :pFROM AND :pTO AND COALESCE(W.%2, 'N') <> 'Y'")
                .arg(table, column),
            { { QStringLiteral("pDEPT"), dept }, { QStringLiteral("pFROM"), from }, { QStringLiteral("pTO"), to } })
            .toInt();
    }
    // The department names of a list.
    static QStringList names(insa::data::DataSet *depts)
    {
        QStringList out;
        if (!depts->isActive())
            return out;
        for (depts->first(); !depts->eof(); depts->next())
            out << depts->fieldByName(QStringLiteral("R_NAME")).asString();
        return out;
    }
    // The file of an engine's rows in the folder that INSA_DEMO_ROWS names; empty without one.
    static QString rowsFile(const char *engine)
    {
        const QString folder = qEnvironmentVariable("INSA_DEMO_ROWS");
        return folder.isEmpty()
            ? QString()
            : QDir(folder).filePath(QStringLiteral("demo-users-rows.%1.txt").arg(QLatin1String(engine)));
    }
    // The rows the walk wrote on this engine go to the folder that INSA_DEMO_ROWS names (set for
    // this folder's own ctest entry only): on SQLite they are kept there, on PostgreSQL compared
    // with those the SQLite run of the same program wrote on the same day (the SQLite pass runs
    // first, see scripts/test): the same steps write the same rows on both engines.
    void compareWithTheOtherEngine()
    {
        if (rowsFile("sqlite").isEmpty())
            return;
        const QStringList written = QStringList { QStringLiteral("day ") + db().serverDate() } + m_written;
        QFile out(rowsFile(onPostgres() ? "postgres" : "sqlite"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << out.fileName().toStdString();
        out.write((written.join(u'\n') + u'\n').toUtf8());
        out.close();
        if (!onPostgres())
            return;
        QFile kept(rowsFile("sqlite"));
        ASSERT_TRUE(kept.exists() && kept.open(QIODevice::ReadOnly)
            && QFileInfo(kept).lastModified() >= QFileInfo(QCoreApplication::applicationFilePath()).lastModified())
            << kept.fileName().toStdString() << ": no rows of this program's walk on SQLite; run it there first";
        const QStringList onSqlite = QString::fromUtf8(kept.readAll()).split(u'\n', Qt::SkipEmptyParts);
        // The demo's rows follow its day: a pass that ran past midnight has nothing to compare.
        if (onSqlite.value(0) != written.first())
            GTEST_SKIP() << "the SQLite walk ran on another day: " << onSqlite.value(0).toStdString();
        for (qsizetype i = 0; i < std::max(onSqlite.size(), written.size()); ++i)
            ASSERT_EQ(onSqlite.value(i, QStringLiteral("(none)")).toStdString(),
                written.value(i, QStringLiteral("(none)")).toStdString())
                << "the first row written differently, line " << i + 1 << " of " << kept.fileName().toStdString()
                << " (SQLite) and " << out.fileName().toStdString() << " (PostgreSQL)";
    }
    QStringList m_errors; // the database errors shown since the last press
    QMap<QString, QStringList> m_rows; // every row as the last step left it (everyRow)
    QStringList m_written; // the rows each step wrote (keepWrittenRows)
    int m_steps = 0;
    QString m_day; // the past day of the open month the team leader approved
    QString shown() const
    {
        QStringList out;
        for (const auto &s : dialogs.shown())
            out << s.caption + QStringLiteral(": ") + s.text;
        return (out + m_errors).join(u" | ");
    }
};

// One test: the demo company is made once per process (and PostgreSQL schema). Each demo user works
// under his own role on PostgreSQL.
TEST_F(DemoUsersTest, EachSignsInWithoutAnErrorAndFindsHisWork)
{
    // Every row of the demo company as made, then the rows of each step, kept for the comparison of
    // the two engines (compareWithTheOtherEngine); a walk that stops leaves no rows of this engine.
    if (const QString file = rowsFile(onPostgres() ? "postgres" : "sqlite"); !file.isEmpty())
        QFile::remove(file);
    keepWrittenRows(QStringLiteral("demo"));
    const auto users = insa::launcher::demoSignIns();
    ASSERT_EQ(users.size(), 11);
    for (const auto &[empNo, password] : users) {
        const std::string who = empNo.toStdString();
        ASSERT_EQ(insa::launcher::checkSignIn(db(), empNo, password).status, SignInResult::Ok) << who;
        Session session(*this, empNo);
        dialogs.clear();
        TfrmQ0Main main;
        start(main, empNo);
        StartupForms hidden;
        EXPECT_FALSE(hidden.create().isEmpty());
        QApplication::processEvents();
        EXPECT_TRUE(dialogs.shown().isEmpty()) << who << " at sign-in: " << shown().toStdString();

        // The first screen of his menu that lets him in (the screens reserved to the HR department
        // refuse him with their own message) finds rows.
        QWidget *first = nullptr;
        QString id;
        for (const auto &program : menuPrograms(main)) {
            if (!ProgramRegistry::factory(ProgramRegistry::screenClass(program.second)))
                continue;
            dialogs.clear();
            first = open(main, program);
            id = program.second;
            // A screen whose search needs an employee number is searched on this year's leaver
            // (10190031), whom the personnel and settlement screens have work for.
            auto *number = first ? first->findChild<QLineEdit *>(QStringLiteral("edtSearchEMP_NO")) : nullptr;
            if (number && asked(QStringLiteral("조건오류"))) {
                dialogs.clear();
                number->setText(QStringLiteral("10190031"));
                insa::test::FormDriver(first).press(Qt::Key_F3);
                QApplication::processEvents();
            }
            if (first)
                break;
            EXPECT_TRUE(shown().contains(QStringLiteral("인사부서에서만 사용이 가능한 화면입니다.")))
                << who << " " << id.toStdString() << ": " << shown().toStdString();
        }
        ASSERT_NE(first, nullptr) << who;
        if (empNo != u"10190001") // the employee's first screen lists his own applications: none yet
            EXPECT_GT(mostRows(first), 0) << who << " " << id.toStdString();
        EXPECT_TRUE(dialogs.shown().isEmpty()) << who << " " << id.toStdString() << ": " << shown().toStdString();
    }
    // The user whose account is no longer in use is refused at the launcher.
    EXPECT_EQ(insa::launcher::checkSignIn(db(), QStringLiteral("10000009"), QStringLiteral("insa-left")).status,
        SignInResult::Inactive);

    // The managers' and the keeper's day approval lists the departments their posts cover and no
    // other: the team leader his team and his concurrent post's, the division head (본부장 of
    // 시설본부 by a concurrent post) its teams and the attendance keeper his section's
    // (리조트운영본부).
    struct Covered
    {
        const char *empNo;
        QStringList listed, unlisted;
    };
    const QList<Covered> covered = { { "10000003", { QStringLiteral("객실팀"), QStringLiteral("고객서비스팀") },
                                         { QStringLiteral("인사팀"), QStringLiteral("스키운영팀") } },
        { "10190024", { QStringLiteral("시설관리팀"), QStringLiteral("곤돌라팀") },
            { QStringLiteral("인사팀"), QStringLiteral("객실팀") } },
        { "10190014", { QStringLiteral("스키운영팀"), QStringLiteral("식음팀") },
            { QStringLiteral("인사팀"), QStringLiteral("시설관리팀") } } };
    for (const Covered &c : covered) {
        Session session(*this, QString::fromLatin1(c.empNo));
        TfrmQ0Main main;
        start(main, QString::fromLatin1(c.empNo));
        dialogs.clear();
        auto *approval = qobject_cast<TfrmQBI050 *>(
            open(main, { QStringLiteral("정규직 일근태 결재"), QStringLiteral("QBI050") }));
        ASSERT_NE(approval, nullptr) << c.empNo;
        EXPECT_TRUE(dialogs.shown().isEmpty()) << c.empNo << ": " << shown().toStdString();
        const QString listed = names(approval->cdsDept).join(u' ');
        for (const QString &name : c.listed)
            EXPECT_TRUE(listed.contains(name)) << c.empNo << ": " << listed.toStdString();
        for (const QString &name : c.unlisted)
            EXPECT_FALSE(listed.contains(name)) << c.empNo << ": " << listed.toStdString();
        EXPECT_TRUE(approval->cdsDef->isActive() && approval->cdsDef->recordCount() > 0) << c.empNo;
        main.closeProgram(approval);
        QApplication::processEvents();
    }

    keepWrittenRows(QStringLiteral("sign-in"));

    // Each user's work in turn, under his own role on PostgreSQL.
    walk("10190001", &DemoUsersTest::employeeAppliesForOvertime);
    walk("10190001", &DemoUsersTest::employeeChangesHisPayPassword);
    walk("10190001", &DemoUsersTest::employeeOpensHisPay);
    walk("10190014", &DemoUsersTest::keeperFindsADay);
    walk("10190014", &DemoUsersTest::keeperEntersOvertime);
    walk("10000003", &DemoUsersTest::teamLeadersWork);
    walk("10190024", &DemoUsersTest::divisionHeadsApprovals);
    walk("10190004", &DemoUsersTest::welfareKeeperIssuesMealTickets);
    walk("10190004", &DemoUsersTest::welfareKeeperConvertsRestIntoPoints);
    walk("10190002", &DemoUsersTest::labourKeeperEntersALabourersDay);
    walk("10190002", &DemoUsersTest::labourKeeperRunsTheLabourPay);
    // The clerks work on the HR department's screens, whose right the administration gave them.
    walk("10190027", &DemoUsersTest::payClerkRunsThePay);
    walk("10190003", &DemoUsersTest::clerkSettlesTheYearsLeaver);
    walk("10190033", &DemoUsersTest::personnelClerkEntersAnOrder);
    compareWithTheOtherEngine();
}

// The team leader's own work: every screen of his menu lets him in (none is reserved to the HR
// department), and his day's work on the approval screens.
void DemoUsersTest::teamLeadersWork(TfrmQ0Main &main)
{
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
    teamLeadersDayWork(main);
}

// The employee applies, on 연장근로신청, for overtime on a working day of the open month that has
// none of his yet, from the shift's start the screen offers, and changes only its end time; and he
// changes only the end of an application the demo made. The screen reads the day's span less the
// shift (09:00 to 18:00): so many hours are saved. He applies for a colleague as well.
void DemoUsersTest::employeeAppliesForOvertime(TfrmQ0Main &main)
{
    const QString me = QStringLiteral("10190001");
    auto *screen = qobject_cast<TfrmQBI065 *>(open(main, { QStringLiteral("연장근로신청"), QStringLiteral("QBI065") }));
    ASSERT_NE(screen, nullptr) << shown().toStdString();
    searchOpenMonth(screen);
    const auto dayOf = [&](const char *applied) {
        return insa::db::Query::scalar(db(),
            QStringLiteral("SELECT MAX(P.PLAN_DATE) FROM QB020MS P WHERE P.EMP_NO = :pEMP_NO AND P.WORK_KIND = '01' "
                           "AND P.PLAN_DATE BETWEEN :pFROM AND :pTO AND %1 EXISTS (SELECT 1 FROM QB060MS Q WHERE "
                           "Q.EMP_NO = P.EMP_NO AND Q.WORK_DATE = P.PLAN_DATE)")
                .arg(QLatin1String(applied)),
            { { QStringLiteral("pEMP_NO"), me }, { QStringLiteral("pFROM"), screen->WorkVar.FromDate },
                { QStringLiteral("pTO"), screen->WorkVar.ToDate } });
    };
    const QString fresh = dayOf("NOT"), demo = dayOf("");
    insa::test::FormDriver driver(screen);
    struct Change
    {
        QString day;
        const char *end, *saved, *hours;
    };
    const Change changes[] = { { fresh, "2000", "0900-2000", "2" }, { fresh, "2100", "0900-2100", "3" },
        { demo, "2100", "0900-2100", "3" } };
    for (const Change &c : changes) {
        SCOPED_TRACE(c.day.toStdString() + " " + c.end);
        ASSERT_FALSE(c.day.isEmpty());
        ASSERT_TRUE(screen->cdsDate->locate(QStringLiteral("FDATE"), { c.day }));
        ASSERT_TRUE(screen->cdsDept->locate(QStringLiteral("DEPT_CODE"), { QStringLiteral("2200") }));
        ASSERT_TRUE(screen->cdsDef->locate(QStringLiteral("EMP_NO"), { me }));
        dialogs.clear();
        recordErrors();
        driver.press(Qt::Key_F5);
        driver.type(QStringLiteral("dedEND_TIME"), QLatin1String(c.end));
        driver.type(QStringLiteral("dedOT_REAS"), QStringLiteral("객실 점검"));
        driver.type(QStringLiteral("dedBIGO"), QStringLiteral("본관"));
        driver.press(Qt::Key_F2);
        EXPECT_EQ(insa::db::Query::scalar(db(),
                      QStringLiteral("SELECT BGN_TIME || '-' || END_TIME FROM QB060MS WHERE EMP_NO = :pEMP_NO AND "
                                     "WORK_DATE = :pDAY"),
                      { { QStringLiteral("pEMP_NO"), me }, { QStringLiteral("pDAY"), c.day } }),
            QLatin1String(c.saved))
            << shown().toStdString();
        EXPECT_EQ(insa::db::Query::scalar(db(),
                      QStringLiteral("SELECT DAY_E_OT FROM QB060MS WHERE EMP_NO = :pEMP_NO AND WORK_DATE = :pDAY"),
                      { { QStringLiteral("pEMP_NO"), me }, { QStringLiteral("pDAY"), c.day } })
                      .toDouble(),
            QString::fromLatin1(c.hours).toDouble());
    }
    // The screen lists him his department's people too: he applies for a colleague of the
    // positions it lists, on a working day of the colleague's without an application of his nor an
    // approval of anyone's.
    const QString colleague = insa::db::Query::scalar(db(),
        QStringLiteral(
            "SELECT MIN(P.PLAN_DATE || ' ' || P.EMP_NO) FROM QB020MS P JOIN QA010MS E ON E.EMP_NO = P.EMP_NO "
            "WHERE E.EMP_AFF_DEPT_CODE = '2200' AND E.EMP_NO <> :pEMP_NO AND E.EMP_RET_DATE IS NULL AND "
            "E.EMP_POS_CODE IN ('13', '14', '15', '16', '17', '18', '19', '51', '23', '56') AND "
            "P.WORK_KIND = '01' AND P.PLAN_DATE BETWEEN :pFROM AND :pTO AND NOT EXISTS (SELECT 1 FROM "
            "QB060MS Q WHERE Q.WORK_DATE = P.PLAN_DATE AND (Q.EMP_NO = P.EMP_NO OR 'Y' IN (Q.SECT_APPR_YN, "
            "Q.BON_APPR_YN, Q.AFF_APPR_YN)))"),
        { { QStringLiteral("pEMP_NO"), me }, { QStringLiteral("pFROM"), screen->WorkVar.FromDate },
            { QStringLiteral("pTO"), screen->WorkVar.ToDate } });
    ASSERT_FALSE(colleague.isEmpty());
    const QString day = colleague.section(u' ', 0, 0), mate = colleague.section(u' ', 1);
    ASSERT_TRUE(screen->cdsDate->locate(QStringLiteral("FDATE"), { day }));
    ASSERT_TRUE(screen->cdsDept->locate(QStringLiteral("DEPT_CODE"), { QStringLiteral("2200") }));
    ASSERT_TRUE(screen->cdsDef->locate(QStringLiteral("EMP_NO"), { mate })) << mate.toStdString();
    dialogs.clear();
    recordErrors();
    driver.press(Qt::Key_F5);
    driver.type(QStringLiteral("dedEND_TIME"), QStringLiteral("1900"));
    driver.type(QStringLiteral("dedOT_REAS"), QStringLiteral("객실 점검"));
    driver.type(QStringLiteral("dedBIGO"), QStringLiteral("본관"));
    driver.press(Qt::Key_F2);
    EXPECT_EQ(insa::db::Query::scalar(db(),
                  QStringLiteral("SELECT END_TIME || ' ' || BIGO FROM QB060MS WHERE EMP_NO = :pEMP_NO AND "
                                 "WORK_DATE = :pDAY"),
                  { { QStringLiteral("pEMP_NO"), mate }, { QStringLiteral("pDAY"), day } }),
        QStringLiteral("1900 본관"))
        << mate.toStdString() << " " << day.toStdString() << ": " << shown().toStdString();
    main.closeProgram(screen);
    QApplication::processEvents();
}

// The employee changes the pay password HR gave him (527460, docs/operations.md) on 개인별 급여
// 비밀번호등록 (비밀번호변경: the current one, the new one twice).
void DemoUsersTest::employeeChangesHisPayPassword(TfrmQ0Main &main)
{
    auto *screen = open(main, { QStringLiteral("개인별 급여 비밀번호등록"), QStringLiteral("QDI360") });
    ASSERT_NE(screen, nullptr) << shown().toStdString();
    insa::test::FormDriver driver(screen);
    driver.click(QStringLiteral("bbtPW"));
    driver.type(QStringLiteral("pw_edit"), QStringLiteral("527460"));
    driver.type(QStringLiteral("new_edit"), QStringLiteral("864209"));
    driver.type(QStringLiteral("new2_edit"), QStringLiteral("864209"));
    EXPECT_EQ(press(screen, "bbt_pw"), QStringLiteral("변경완료")) << shown().toStdString();
    main.closeProgram(screen);
    QApplication::processEvents();
}

// The employee opens his own pay on 개인별급여조회 with his new pay password: the one he replaced is
// refused and lists nothing, his own lists his pay and nobody else's; he opens a statement he
// confirmed, and confirms his latest statement (급여확정).
void DemoUsersTest::employeeOpensHisPay(TfrmQ0Main &main)
{
    const QString me = QStringLiteral("10190001");
    auto *screen
        = qobject_cast<TfrmQDI350 *>(open(main, { QStringLiteral("개인별급여조회"), QStringLiteral("QDI350") }));
    ASSERT_NE(screen, nullptr) << shown().toStdString();
    insa::test::FormDriver driver(screen);
    const auto search = [&](const QString &password) {
        if (screen->Mode != 0)
            driver.click(QStringLiteral("bbtCancel"));
        screen->edtSearchEMP_NO->setText(me);
        screen->edit_pass->setText(password);
        screen->medSearchPAY_YM->setText(QString());
        dialogs.clear();
        recordErrors();
        driver.press(Qt::Key_F3);
        QStringList listed;
        if (screen->cdsHPay->isActive())
            for (screen->cdsHPay->first(); !screen->cdsHPay->eof(); screen->cdsHPay->next())
                listed << screen->cdsHPay->fieldByName(QStringLiteral("EMP_NO")).asString();
        return listed;
    };
    EXPECT_TRUE(search(QStringLiteral("527460")).isEmpty());
    EXPECT_TRUE(shown().contains(QStringLiteral("비밀번호가 일치하지 않습니다."))) << shown().toStdString();
    const QStringList listed = search(QStringLiteral("864209"));
    EXPECT_TRUE(dialogs.shown().isEmpty()) << shown().toStdString();
    ASSERT_FALSE(listed.isEmpty());
    EXPECT_EQ(listed.count(me), listed.size());

    // A statement he confirmed opens (the demo's employees confirmed those of the months before the
    // one just paid).
    const auto opened = [&] {
        dialogs.clear();
        recordErrors();
        insa::test::FormDriver(screen).click(QStringLiteral("BitBtn1"));
        const auto windows = QApplication::topLevelWidgets();
        const auto viewer = std::find_if(windows.begin(), windows.end(),
            [](QWidget *w) { return w->isVisible() && w->objectName() == QLatin1String("frmQDP360"); });
        if (viewer == windows.end())
            return false;
        (*viewer)->close();
        QApplication::processEvents();
        return dialogs.shown().isEmpty();
    };
    ASSERT_TRUE(screen->cdsHPay->locate(QStringLiteral("CHECK_YN"), { QStringLiteral("Y") }));
    ASSERT_TRUE(screen->BitBtn1->isEnabled());
    EXPECT_TRUE(opened()) << shown().toStdString();

    // He confirms the latest, which then opens too.
    screen->cdsHPay->first();
    const QString month = screen->cdsHPay->fieldByName(QStringLiteral("PAY_YM")).asString();
    const QString code = screen->cdsHPay->fieldByName(QStringLiteral("PAY_CODE")).asString();
    ASSERT_TRUE(screen->bbtCheck->isEnabled());
    EXPECT_FALSE(screen->BitBtn1->isEnabled());
    const QString confirmed = press(screen, "bbtCheck");
    EXPECT_EQ(confirmed, QStringLiteral("급여확인")) << shown().toStdString();
    EXPECT_EQ(insa::db::Query::scalar(db(),
                  QStringLiteral("SELECT CHECK_YN || U_EMP_NO FROM QD110MS WHERE PAY_YM = :pPAY_YM AND PAY_CODE = "
                                 ":pPAY_CODE AND EMP_NO = :pEMP_NO"),
                  { { QStringLiteral("pPAY_YM"), month }, { QStringLiteral("pPAY_CODE"), code },
                      { QStringLiteral("pEMP_NO"), me } }),
        QStringLiteral("Y") + me);
    ASSERT_TRUE(screen->cdsHPay->locate(QStringLiteral("PAY_YM;PAY_CODE"), { month, code }));
    ASSERT_TRUE(screen->BitBtn1->isEnabled());
    EXPECT_TRUE(opened()) << shown().toStdString();
    main.closeProgram(screen);
    QApplication::processEvents();
}

// The pay clerk runs the month's pay (급상여 발생 opens on the month to run, the regular pay),
// dated the month's pay day, as HR runs it. The run under his role pays the same people the same:
// the owner's run of the month changes no row.
void DemoUsersTest::payClerkRunsThePay(TfrmQ0Main &main)
{
    auto *screen = qobject_cast<TfrmQDI140 *>(open(main, { QStringLiteral("급상여 발생"), QStringLiteral("QDI140") }));
    ASSERT_NE(screen, nullptr) << shown().toStdString();
    EXPECT_TRUE(dialogs.shown().isEmpty()) << shown().toStdString();
    const QString month = screen->medSearchPAY_YM->text().remove(u'-');
    ASSERT_EQ(screen->edtSearchPAY_CODE->text(), QStringLiteral("01"));
    insa::test::FormDriver driver(screen);
    if (!screen->bbtCalcPay->isEnabled())
        driver.click(QStringLiteral("bbtEdit"));
    ASSERT_TRUE(screen->bbtCalcPay->isEnabled());
    const int payDay = insa::procs::storedPayDay(db());
    const QString payDate = QDate::fromString(month + QStringLiteral("01"), QStringLiteral("yyyyMMdd"))
                                .addDays(payDay - 1)
                                .toString(Qt::ISODate);
    screen->medPAY_DATE->setText(payDate);
    dialogs.clear();
    driver.press(Qt::Key_F2);
    EXPECT_TRUE(dialogs.shown().isEmpty()) << shown().toStdString();
    EXPECT_EQ(press(screen, "bbtCalcPay"), QStringLiteral("정산완료")) << shown().toStdString();
    const QString paid = QStringLiteral(
        "SELECT EMP_NO, PAY_DATE, PAY_NORM_AMT, PAY_ALLW_TOT_AMT, PAY_DEDU_TOT_AMT, PAY_REAL_AMT FROM QD110MS WHERE "
        "PAY_YM = :pPAY_YM AND PAY_CODE = '01' ORDER BY EMP_NO");
    const QStringList byClerk = rowsOf(paid, { { QStringLiteral("pPAY_YM"), month } });
    EXPECT_GT(byClerk.size(), 10);
    insa::db::StoredProc owners(db(), QStringLiteral("PR_QDI140_01"));
    for (const auto &[name, value] :
        { std::pair { "pPAY_YM", month }, std::pair { "pPAY_CODE", QStringLiteral("01") },
            std::pair { "pEMP_NO", QString() }, std::pair { "pPAY_DATE", payDate },
            std::pair { "pPAY_RCAL_YN", QStringLiteral("N") }, std::pair { "pPAY_MONT_HOLI_YN", QStringLiteral("N") },
            std::pair { "pPAY_ACCU_HOLI_YN", QStringLiteral("N") }, std::pair { "pPAY_RETR_BGN_DATE", QString() },
            std::pair { "pPAY_RETR_END_DATE", QString() }, std::pair { "pCONT_PAY_YN", QStringLiteral("N") },
            std::pair { "pU_EMP_NO", QStringLiteral("10000001") }, std::pair { "pU_IP", QStringLiteral("127.0.0.1") } })
        owners.setParam(QLatin1String(name), value);
    owners.execProc();
    EXPECT_EQ(rowsOf(paid, { { QStringLiteral("pPAY_YM"), month } }), byClerk);
    main.closeProgram(screen);
    QApplication::processEvents();
}

// The personnel clerk enters, on 발령처리, a transfer (전보 '03') of an employee of 스키운영팀 to
// 곤돌라팀 from tomorrow, and confirms it (개별확정).
void DemoUsersTest::personnelClerkEntersAnOrder(TfrmQ0Main &main)
{
    auto *screen = qobject_cast<TfrmQAI150 *>(open(main, { QStringLiteral("발령처리"), QStringLiteral("QAI150") }));
    ASSERT_NE(screen, nullptr) << shown().toStdString();
    const QStringList employee = rowsOf(QStringLiteral(
        "SELECT EMP_NO, EMP_POS_CODE, EMP_CLS_CODE FROM QA010MS WHERE EMP_AFF_DEPT_CODE = '2100' AND EMP_RET_DATE IS "
        "NULL AND EMP_NO NOT IN ('10190014') ORDER BY EMP_NO"));
    ASSERT_FALSE(employee.isEmpty());
    const QStringList post = employee.first().split(u'|');
    const QString day = insa::procs::parseDay(db().serverDate()).addDays(1).toString(QStringLiteral("yyyyMMdd"));
    insa::test::FormDriver driver(screen);
    dialogs.clear();
    recordErrors();
    driver.press(Qt::Key_F4);
    const std::pair<const char *, QString> fields[] = { { "dedEMP_NO", post[0] }, { "medANN_DATE", day },
        { "dedANN_CODE", QStringLiteral("03") }, { "dedANN_REAS_CODE", QStringLiteral("01") },
        { "dedANN_POS_CODE", post[1] }, { "dedANN_CLS_CODE", post[2] },
        { "dedANN_AFF_DEPT_CODE", QStringLiteral("3200") }, { "dedANN_ACC_DEPT_CODE", QStringLiteral("3200") } };
    for (const auto &[name, value] : fields) {
        driver.type(QLatin1String(name), value);
        driver.focus(QStringLiteral("dedANN_REM"));
    }
    driver.press(Qt::Key_F2);
    EXPECT_TRUE(dialogs.shown().isEmpty()) << shown().toStdString();
    const QString order = QStringLiteral(
        "SELECT ANN_SEQ_NO, ANN_AFF_DEPT_CODE, U_EMP_NO, COALESCE(ANN_FIX_DATE, '') FROM QA140MS WHERE EMP_NO = "
        ":pEMP_NO AND ANN_CODE = '03' AND ANN_DATE = :pDAY");
    const QList<std::pair<QString, QVariant>> params = { { QStringLiteral("pEMP_NO"), post[0] },
        { QStringLiteral("pDAY"), insa::procs::dayText(QDate::fromString(day, QStringLiteral("yyyyMMdd"))) } };
    const QStringList entered = rowsOf(order, params);
    ASSERT_EQ(entered.size(), 1) << shown().toStdString();
    const QString seq = entered.first().section(u'|', 0, 0);
    EXPECT_EQ(entered.first(), seq + QStringLiteral("|3200|10190033|"));
    ASSERT_TRUE(screen->cdsList->locate(QStringLiteral("EMP_NO;ANN_SEQ_NO"), { post[0], seq }));
    press(screen, "bbtFixOne");
    EXPECT_FALSE(rowsOf(order, params).first().endsWith(u'|')) << shown().toStdString();
    main.closeProgram(screen);
    QApplication::processEvents();
}

// The attendance keeper enters, on 정규직 OT 관리, an overtime row of an employee of 스키운영팀 on a
// working day of the open month that has none: no team of his section has approved its overtime.
void DemoUsersTest::keeperEntersOvertime(TfrmQ0Main &main)
{
    auto *screen
        = qobject_cast<TfrmQBI060 *>(open(main, { QStringLiteral("정규직 OT 관리"), QStringLiteral("QBI060") }));
    ASSERT_NE(screen, nullptr) << shown().toStdString();
    searchOpenMonth(screen);
    ASSERT_TRUE(screen->cdsDept->locate(QStringLiteral("DEPT_CODE"), { QStringLiteral("2100") }))
        << names(screen->cdsDept).join(u',').toStdString();
    ASSERT_TRUE(screen->cdsEmp->isActive() && !screen->cdsEmp->isEmpty());
    const QString employee = screen->cdsEmp->fieldByName(QStringLiteral("EMP_NO")).asString();
    const QString day = insa::db::Query::scalar(db(),
        QStringLiteral("SELECT MAX(P.PLAN_DATE) FROM QB020MS P WHERE P.EMP_NO = :pEMP_NO AND P.WORK_KIND = '01' AND "
                       "P.PLAN_DATE BETWEEN :pFROM AND :pTO AND NOT EXISTS (SELECT 1 FROM QB060MS Q WHERE Q.EMP_NO = "
                       "P.EMP_NO AND Q.WORK_DATE = P.PLAN_DATE)"),
        { { QStringLiteral("pEMP_NO"), employee }, { QStringLiteral("pFROM"), screen->WorkVar.FromDate },
            { QStringLiteral("pTO"), std::min(screen->WorkVar.ToDate, db().serverDate()) } });
    ASSERT_FALSE(day.isEmpty()) << employee.toStdString();
    ASSERT_TRUE(screen->cdsDef->locate(QStringLiteral("FDATE"), { day }));
    insa::test::FormDriver driver(screen);
    dialogs.clear();
    recordErrors();
    driver.press(Qt::Key_F5);
    driver.type(QStringLiteral("dedBGN_TIME"), QStringLiteral("0900"));
    driver.type(QStringLiteral("dedEND_TIME"), QStringLiteral("2000"));
    driver.type(QStringLiteral("dedOT_REAS"), QStringLiteral("설비 점검"));
    driver.type(QStringLiteral("dedBIGO"), QStringLiteral("슬로프"));
    driver.press(Qt::Key_F2);
    EXPECT_TRUE(dialogs.shown().isEmpty()) << shown().toStdString();
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT BGN_TIME, END_TIME, BIGO, U_EMP_NO, CASE WHEN DAY_E_OT > 0 THEN 'Y' ELSE "
                                    "'N' END FROM QB060MS WHERE EMP_NO = :pEMP_NO AND WORK_DATE = :pDAY"),
                  { { QStringLiteral("pEMP_NO"), employee }, { QStringLiteral("pDAY"), day } }),
        QStringList { QStringLiteral("0900|2000|슬로프|10190014|Y") });
    main.closeProgram(screen);
    QApplication::processEvents();
}

// The labour keeper finds on 일근태 관리 the departments of every labourer the month's labourer pay
// settled, and enters today's day of a labourer who has none yet.
void DemoUsersTest::labourKeeperEntersALabourersDay(TfrmQ0Main &main)
{
    auto *screen = qobject_cast<TfrmQGI100 *>(open(main, { QStringLiteral("일근태 관리"), QStringLiteral("QGI100") }));
    ASSERT_NE(screen, nullptr) << shown().toStdString();
    const QString today = db().serverDate();
    ASSERT_TRUE(screen->cdsDate->locate(QStringLiteral("FDATE"), { today }));
    const QString deptOf = insa::labour::LabDeptAtSql(QStringLiteral("M"), QStringLiteral(":pDAY"));
    const QStringList depts = rowsOf(QStringLiteral("SELECT DISTINCT %1 FROM QG120MS R JOIN QG010MS M ON M.LAB_NO = "
                                                    "R.LAB_NO WHERE R.OCCU_MONT = :pMONT ORDER BY 1")
                                         .arg(deptOf),
        { { QStringLiteral("pMONT"), today.left(4) + today.mid(5, 2) }, { QStringLiteral("pDAY"), today } });
    EXPECT_GE(depts.size(), 2);
    for (const QString &dept : depts)
        EXPECT_TRUE(screen->cdsDept->locate(QStringLiteral("AFF_CODE"), { dept })) << dept.toStdString();
    // A labourer without a row of today, in a department whose team has not approved the day.
    const QStringList free
        = rowsOf(QStringLiteral("SELECT %1, M.LAB_NO FROM QG010MS M WHERE %1 IN ('%2') AND NOT EXISTS (SELECT 1 FROM "
                                "QG100MS G WHERE G.LAB_NO = M.LAB_NO AND G.LAB_DATE = :pDAY) ORDER BY 1, 2")
                     .arg(deptOf, depts.join(QStringLiteral("', '"))),
            { { QStringLiteral("pDAY"), today } });
    QString lab;
    for (const QString &row : free) {
        if (!screen->cdsDept->locate(QStringLiteral("AFF_CODE"), { row.section(u'|', 0, 0) })
            || screen->cdsDept->fieldByName(QStringLiteral("TEAM_APPR_YN")).asString() == u"Y")
            continue;
        if (screen->cdsDef->locate(QStringLiteral("LAB_NO"), { row.section(u'|', 1, 1) })) {
            lab = row.section(u'|', 1, 1);
            break;
        }
    }
    ASSERT_FALSE(lab.isEmpty()) << free.join(u' ').toStdString();
    // Only the HR department corrects a row (Edit stays disabled for him): he generates the day's
    // rows of the labourer's department that are missing (근태생성).
    EXPECT_FALSE(screen->bbtEdit->isEnabled());
    ASSERT_TRUE(screen->bbtCreateWork->isEnabled());
    EXPECT_EQ(press(screen, "bbtCreateWork"), QStringLiteral("근태생성")) << shown().toStdString();
    EXPECT_TRUE(shown().contains(QStringLiteral("근태자료 생성이 완료 되었습니다."))) << shown().toStdString();
    EXPECT_EQ(rowsOf(QStringLiteral("SELECT U_EMP_NO FROM QG100MS WHERE LAB_NO = :pLAB_NO AND LAB_DATE = :pDAY"),
                  { { QStringLiteral("pLAB_NO"), lab }, { QStringLiteral("pDAY"), today } }),
        QStringList { QStringLiteral("10190002") })
        << lab.toStdString() << ": " << shown().toStdString();
    main.closeProgram(screen);
    QApplication::processEvents();
}

// The team leader's day's work waits for him whatever the day and the hour the demo was made, and
// he does it after the close time (10:00, information value '02' off, '01' the close time): his
// teams' open month (the one after the closed month, the month just ended on the first days of a
// pay month) waits for his month approval, its past days for his day approval and its overtime for
// his overtime approval. Today's attendance is closed to him after the close time.
void DemoUsersTest::teamLeadersDayWork(TfrmQ0Main &main)
{
    const QString room = QStringLiteral("2200"); // 객실팀
    const QString service = QStringLiteral("2400"); // 고객서비스팀, his concurrent post

    // The day approval, past the close time: today is closed to him; a past day of his open month
    // (the day before yesterday, which the other teams' leaders have approved) is his to approve,
    // and to withdraw while HR has not approved it.
    auto *daily
        = qobject_cast<TfrmQBI050 *>(open(main, { QStringLiteral("정규직 일근태 결재"), QStringLiteral("QBI050") }));
    ASSERT_NE(daily, nullptr);
    const QString today = db().serverDate();
    daily->WorkVar.NowTime = QStringLiteral("23:00:00");
    ASSERT_TRUE(daily->cdsDate->locate(QStringLiteral("FDATE"), { today }));
    ASSERT_TRUE(daily->cdsDept->locate(QStringLiteral("DEPT_CODE"), { room }));
    EXPECT_EQ(press(daily, "bbtApproveComplete"), QStringLiteral("결재불가"));
    EXPECT_TRUE(shown().contains(QStringLiteral("마감시각(10:00:00)이 경과 하였으므로, 결재 할수 없습니다.")))
        << shown().toStdString();
    searchOpenMonth(daily);
    m_day = std::min(insa::procs::dayText(insa::procs::parseDay(today).addDays(-2)), daily->WorkVar.ToDate);
    ASSERT_TRUE(daily->cdsDate->locate(QStringLiteral("FDATE"), { m_day }));
    ASSERT_TRUE(daily->cdsDept->locate(QStringLiteral("DEPT_CODE"), { room }));
    EXPECT_GT(waiting(QStringLiteral("QB040MS"), QStringLiteral("TEAM_APPR_YN"), room, m_day, m_day), 0);
    EXPECT_EQ(press(daily, "bbtApproveComplete"), QStringLiteral("결재완료")) << shown().toStdString();
    EXPECT_EQ(waiting(QStringLiteral("QB040MS"), QStringLiteral("TEAM_APPR_YN"), room, m_day, m_day), 0);
    EXPECT_EQ(press(daily, "bbtApproveCancel"), QStringLiteral("결재취소완료")) << shown().toStdString();
    EXPECT_GT(waiting(QStringLiteral("QB040MS"), QStringLiteral("TEAM_APPR_YN"), room, m_day, m_day), 0);
    main.closeProgram(daily);
    QApplication::processEvents();

    // The month approval: nothing of his teams is approved yet in the month, and he approves both.
    auto *month
        = qobject_cast<TfrmQBI090 *>(open(main, { QStringLiteral("일근태결재(팀장)"), QStringLiteral("QBI090") }));
    ASSERT_NE(month, nullptr);
    searchOpenMonth(month);
    const QString from = month->WorkVar.FromDate, to = month->WorkVar.ToDate;
    for (const QString &team : { room, service }) {
        EXPECT_GT(waiting(QStringLiteral("QB040MS"), QStringLiteral("TEAM_APPR_YN"), team, from, to), 0);
        ASSERT_TRUE(month->cdsDept->locate(QStringLiteral("DEPT_CODE"), { team })) << team.toStdString();
        EXPECT_EQ(press(month, "bbtApproveComplete"), QStringLiteral("일근태결재완료")) << shown().toStdString();
        EXPECT_EQ(waiting(QStringLiteral("QB040MS"), QStringLiteral("TEAM_APPR_YN"), team, from, to), 0);
        // His people's rest days of the month's balances (발생휴무) stand in their rows.
        int balanced = 0;
        for (month->cdsDef->first(); !month->cdsDef->eof(); month->cdsDef->next()) {
            const QString person = month->cdsDef->fieldByName(QStringLiteral("EMP_NO")).asString();
            if (person == QStringLiteral("합계")) // the totals row
                continue;
            const QString rest = insa::db::Query::scalar(db(),
                QStringLiteral("SELECT COALESCE(WEEK_HOLI, 0) + COALESCE(SAT_HOLI, 0) + COALESCE(PAY_HOLI, 0)"
                               " FROM QB100MS WHERE EMP_NO = :pEMP_NO AND WORK_MONT = :pMONT"),
                { { QStringLiteral("pEMP_NO"), person }, { QStringLiteral("pMONT"), month->WorkVar.Month } });
            const QString shownRest = month->cdsDef->fieldByName(QStringLiteral("WORK_HOLI_CNT")).asString();
            EXPECT_EQ(shownRest.isEmpty(), rest.isEmpty()) << team.toStdString() << " " << person.toStdString();
            if (!rest.isEmpty() && !shownRest.isEmpty()) {
                EXPECT_EQ(shownRest.toDouble(), rest.toDouble()) << team.toStdString();
                ++balanced;
            }
        }
        EXPECT_GT(balanced, 0) << team.toStdString();
    }

    // The overtime approval of the month: his team's overtime waits at the department head's level.
    auto *overtime = qobject_cast<TfrmQBI070 *>(open(main, { QStringLiteral("OT 결재"), QStringLiteral("QBI070") }));
    ASSERT_NE(overtime, nullptr);
    searchOpenMonth(overtime);
    ASSERT_TRUE(overtime->cdsDept->locate(QStringLiteral("DEPT_CODE"), { room }));
    // His team's staff are counted (the staff positions) and their month's hours and expected pay
    // stand in the matrix.
    EXPECT_GT(overtime->cdsDept->fieldByName(QStringLiteral("EMP_CNT")).asInteger(), 0);
    EXPECT_TRUE(overtime->cdsDef->isActive() && overtime->cdsDef->recordCount() > 0);
    EXPECT_GT(waiting(QStringLiteral("QB060MS"), QStringLiteral("SECT_APPR_YN"), room, from, to), 0);
    ASSERT_TRUE(overtime->bbtApproveComplete->isEnabled());
    EXPECT_EQ(press(overtime, "bbtApproveComplete"), QStringLiteral("OT결재완료")) << shown().toStdString();
    EXPECT_EQ(waiting(QStringLiteral("QB060MS"), QStringLiteral("SECT_APPR_YN"), room, from, to), 0);
}

// The division head (본부장 of 시설본부) approves, at the division's level, a past day of the open
// month that its teams' leaders have approved (the day the team leader approved above). The month's
// overtime approval QBI070 has no division level: it offers him nothing on 시설관리팀, whose team
// level is its leader's, and refuses his withdrawal there.
void DemoUsersTest::divisionHeadsApprovals(TfrmQ0Main &main)
{
    ASSERT_FALSE(m_day.isEmpty());
    const QString facilities = QStringLiteral("3100"); // 시설관리팀
    auto *daily
        = qobject_cast<TfrmQBI050 *>(open(main, { QStringLiteral("정규직 일근태 결재"), QStringLiteral("QBI050") }));
    ASSERT_NE(daily, nullptr);
    searchOpenMonth(daily);
    ASSERT_TRUE(daily->cdsDate->locate(QStringLiteral("FDATE"), { m_day }));
    ASSERT_TRUE(daily->cdsDept->locate(QStringLiteral("DEPT_CODE"), { facilities }));
    EXPECT_GT(waiting(QStringLiteral("QB040MS"), QStringLiteral("BON_APPR_YN"), facilities, m_day, m_day), 0);
    EXPECT_EQ(press(daily, "bbtApproveComplete"), QStringLiteral("결재완료")) << shown().toStdString();
    EXPECT_EQ(waiting(QStringLiteral("QB040MS"), QStringLiteral("BON_APPR_YN"), facilities, m_day, m_day), 0);

    auto *overtime = qobject_cast<TfrmQBI070 *>(open(main, { QStringLiteral("OT 결재"), QStringLiteral("QBI070") }));
    ASSERT_NE(overtime, nullptr);
    searchOpenMonth(overtime);
    ASSERT_TRUE(overtime->cdsDept->locate(QStringLiteral("DEPT_CODE"), { facilities }));
    EXPECT_FALSE(overtime->bbtApproveComplete->isEnabled());
    EXPECT_FALSE(overtime->bbtApproveCancel->isEnabled());
    const QString from = overtime->WorkVar.FromDate, to = overtime->WorkVar.ToDate;
    const int open = waiting(QStringLiteral("QB060MS"), QStringLiteral("SECT_APPR_YN"), facilities, from, to);
    dialogs.clear();
    recordErrors();
    overtime->bbtApproveCancelClick();
    EXPECT_TRUE(shown().startsWith(QStringLiteral("OT결재취소불가: ["))
        && shown().endsWith(QStringLiteral("] 선택한 부서의 OT 결재취소 권한이 없습니다.")))
        << shown().toStdString();
    EXPECT_EQ(waiting(QStringLiteral("QB060MS"), QStringLiteral("SECT_APPR_YN"), facilities, from, to), open);
}

// The attendance keeper of 리조트운영본부 finds, on 일근태 관리, the latest past day of the open month of
// 객실팀, a team of his section, with its employees. (The screen lets only the HR department change a
// day's row: his edit key does nothing.)
void DemoUsersTest::keeperFindsADay(TfrmQ0Main &main)
{
    const QString employee = QStringLiteral("10190001");
    auto *screen = qobject_cast<TfrmQBI040 *>(open(main, { QStringLiteral("일근태 관리"), QStringLiteral("QBI040") }));
    ASSERT_NE(screen, nullptr) << shown().toStdString();
    searchOpenMonth(screen);
    const QString day
        = std::min(insa::procs::dayText(insa::procs::parseDay(db().serverDate()).addDays(-1)), screen->WorkVar.ToDate);
    ASSERT_TRUE(screen->cdsDate->locate(QStringLiteral("FDATE"), { day }));
    ASSERT_TRUE(screen->cdsDept->locate(QStringLiteral("DEPT_CODE"), { QStringLiteral("2200") }))
        << names(screen->cdsDept).join(u',').toStdString();
    EXPECT_TRUE(screen->cdsDef->locate(QStringLiteral("EMP_NO"), { employee }));
    EXPECT_TRUE(dialogs.shown().isEmpty()) << shown().toStdString();
    main.closeProgram(screen);
    QApplication::processEvents();
}

// The welfare keeper requests meal tickets for his department for tomorrow on 식권발급 and issues
// them to the printer.
void DemoUsersTest::welfareKeeperIssuesMealTickets(TfrmQ0Main &main)
{
    auto *screen = qobject_cast<TfrmQII130 *>(open(main, { QStringLiteral("식권발급"), QStringLiteral("QII130") }));
    ASSERT_NE(screen, nullptr) << shown().toStdString();
    QTemporaryDir printed;
    dialogs.setDefaultPrinterFile(printed.filePath(QStringLiteral("tickets.pdf")));
    const auto count
        = [this](const char *sql) { return insa::db::Query::scalar(db(), QString::fromUtf8(sql)).toInt(); };
    const int requests = count("SELECT COUNT(*) FROM QI130MS");
    insa::test::FormDriver driver(screen);
    dialogs.clear();
    driver.press(Qt::Key_F4);
    screen->medFOOD_APPL_DATE->setText(
        QDate::fromString(db().serverDate(), Qt::ISODate).addDays(1).toString(QStringLiteral("yyyyMMdd")));
    screen->cdsDef->fieldByName(QStringLiteral("FOOD_ACC_DEPT_CODE")).setAsString(QStringLiteral("3200"));
    driver.type(QStringLiteral("dedFOOD_LUNCH_CNT"), QStringLiteral("3"));
    driver.press(Qt::Key_F2);
    EXPECT_TRUE(dialogs.shown().isEmpty()) << shown().toStdString();
    ASSERT_EQ(count("SELECT COUNT(*) FROM QI130MS"), requests + 1) << shown().toStdString();
    const QString request = screen->cdsDef->fieldByName(QStringLiteral("FOOD_NO")).asString();
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    driver.press(Qt::Key_F11); // 출력: issued and printed
    EXPECT_EQ(insa::db::Query::scalar(db(),
                  QStringLiteral("SELECT COUNT(*) FROM QI130DT WHERE FOOD_NO = :pNO AND PRN_CNT > 0"),
                  { { QStringLiteral("pNO"), request } }),
        QStringLiteral("3"))
        << shown().toStdString();
    dialogs.setDefaultPrinterFile(QString());
    main.closeProgram(screen);
    QApplication::processEvents();
}

// The welfare keeper converts a day of an employee's accumulated rest of the newest month into points
// on 휴무 포인트 전환: the screen prices the day by the server's value, which his role learns though
// it reads no pay figures, and the day leaves the month.
void DemoUsersTest::welfareKeeperConvertsRestIntoPoints(TfrmQ0Main &main)
{
    auto *screen
        = qobject_cast<TfrmQII150 *>(open(main, { QStringLiteral("휴무 포인트 전환"), QStringLiteral("QII150") }));
    ASSERT_NE(screen, nullptr) << shown().toStdString();
    // The demo's employee has two rest days carried into the newest month (the demo gives none).
    const QString employee = QStringLiteral("10190001");
    const QString month = screen->medSearchWORK_MONT->text().trimmed();
    insa::db::Query carried(
        db(), QStringLiteral("UPDATE QB100MS SET R_ACCU_HOLI = 2 WHERE EMP_NO = :pEMP_NO AND WORK_MONT = :pMONT"));
    carried.bind(QStringLiteral("pEMP_NO"), employee).bind(QStringLiteral("pMONT"), month).exec();
    ASSERT_EQ(carried.rowsAffected(), 1) << month.toStdString();
    const auto rest = [&] {
        return insa::db::Query::scalar(db(),
            QStringLiteral("SELECT R_ACCU_HOLI FROM QB100MS WHERE EMP_NO = :pEMP_NO AND WORK_MONT = :pMONT"),
            { { QStringLiteral("pEMP_NO"), employee }, { QStringLiteral("pMONT"), month } })
            .toDouble();
    };
    const double before = rest();
    insa::test::FormDriver driver(screen);
    dialogs.clear();
    screen->edtSearchEMP_NO->setText(employee);
    driver.press(Qt::Key_F3);
    ASSERT_EQ(screen->rgrGrid->rowCount(), 1) << shown().toStdString();
    screen->rgrGrid->setCurrentCell(0, 5); // 포인트전환 적치휴무
    driver.type(QStringLiteral("rgrGrid"), QStringLiteral("1"));
    driver.press(Qt::Key_Return);
    screen->rgrGrid->post();
    dialogs.answer(QMessageBox::Yes);
    recordErrors();
    driver.press(Qt::Key_F2);
    EXPECT_EQ(rest(), before - 1) << shown().toStdString();
    EXPECT_EQ(
        insa::db::Query::scalar(db(),
            QStringLiteral("SELECT COUNT(*) FROM QI150MS WHERE EMP_NO = :pEMP_NO AND PLAN_MONT = :pMONT AND "
                           "CONVERSION_CODE = 'P' AND USE_ACCU_HOLI = 1 AND DANGA_AMT > 0 AND POINT_AMT = DANGA_AMT"),
            { { QStringLiteral("pEMP_NO"), employee }, { QStringLiteral("pMONT"), month } }),
        QStringLiteral("1"))
        << shown().toStdString();
    main.closeProgram(screen);
    QApplication::processEvents();
}

// The labour keeper cancels the labourers' pay of this month (정산취소), which the demo settled,
// and runs it again (정산) on the labourer pay settlement.
void DemoUsersTest::labourKeeperRunsTheLabourPay(TfrmQ0Main &main)
{
    auto *screen
        = qobject_cast<TfrmQGI120 *>(open(main, { QStringLiteral("노무자 급여정산"), QStringLiteral("QGI120") }));
    ASSERT_NE(screen, nullptr) << shown().toStdString();
    const QString month = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
    const auto paid = [&] {
        return insa::db::Query::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM QG120MS WHERE OCCU_MONT = :pMONT"),
            { { QStringLiteral("pMONT"), month } })
            .toInt();
    };
    const int before = paid();
    ASSERT_GT(before, 0);
    ASSERT_TRUE(screen->bbtCanclePay->isEnabled()) << shown().toStdString();
    press(screen, "bbtCanclePay");
    EXPECT_EQ(paid(), 0) << shown().toStdString();
    EXPECT_EQ(press(screen, "bbtCalcPay"), QStringLiteral("정산완료")) << shown().toStdString();
    EXPECT_EQ(paid(), before) << shown().toStdString();
    main.closeProgram(screen);
    QApplication::processEvents();
}

// This year's leaver waits for his retirement settlement: his leaving order is confirmed (it gave him
// his leaving date and his retirement row), his last pay is settled as a leaver's, and his
// retirement row is saved; the clerk searches him on 퇴직정산 and 정산 runs.
void DemoUsersTest::clerkSettlesTheYearsLeaver(TfrmQ0Main &main)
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
    // The clerk's role reached every row the settlement reads: the owner's calculation of the same
    // settlement changes none of its columns.
    const auto settled = [&] {
        insa::db::Query q(db(), QStringLiteral("SELECT * FROM QE010MS WHERE EMP_NO = :pEMP_NO AND RCAL_TYPE = '1'"));
        q.bind(QStringLiteral("pEMP_NO"), leaver);
        q.exec();
        QStringList columns;
        while (q.next())
            for (int i = 0; i < q.fieldCount(); ++i)
                if (!q.field(i).name.startsWith(QLatin1String("U_")))
                    columns << q.field(i).name + u'=' + q.str(i);
        return columns;
    };
    const QStringList bySession = settled();
    insa::db::StoredProc owners(db(), QStringLiteral("PR_QEI010_02"));
    for (const auto &[name, value] :
        { std::pair { "pTYPE", QStringLiteral("1") },
            std::pair { "pRET_DATE",
                insa::db::Query::scalar(db(),
                    QStringLiteral("SELECT EMP_RET_DATE FROM QA010MS WHERE EMP_NO = :pEMP_NO"),
                    { { QStringLiteral("pEMP_NO"), leaver } }) },
            std::pair { "pEMP_NO", leaver }, std::pair { "pWORK_DAY", screen->edtWork_day->text() },
            std::pair { "pU_EMP_NO", QStringLiteral("10000001") }, std::pair { "pU_IP", QStringLiteral("127.0.0.1") } })
        owners.setParam(QLatin1String(name), value);
    owners.execProc();
    EXPECT_EQ(settled(), bySession);
}

} // namespace
