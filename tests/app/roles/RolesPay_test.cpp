// The roles tests of the pay run, the pay base and rates, the credit union, retirement pay and the
// year-end settlement, as the demo users' own roles.
#include "tests/app/roles/RolesTest.h"

#include "database/procs/settlement/RetirementFiling.h"

namespace {

using namespace insa;
using namespace insa::rolestest;

// A role without the pay right reads his own rows of the pay tables or none (of the pay exceptions
// not even his own, OwnPayRowsAreReadWhereAScreenShowsThem), writes none of them, and never reads a
// password hash or the server's key; HR reads every row.
TEST_F(RolesTest, PayTablesShowTheirRowsByRight)
{
    const QString everyone = scalar(*s_admin, QStringLiteral("SELECT COUNT(DISTINCT EMP_NO) FROM QD110MS"));
    ASSERT_GT(everyone.toInt(), 1);
    ASSERT_GT(
        scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM QD110MS WHERE EMP_NO = :pEMP_NO"), Staff).toInt(), 0);
    const struct
    {
        QString empNo;
        QString distinct; // distinct employees of QD110MS seen
        QString others; // rows of other employees seen
    } cases[] = {
        { Hr, everyone, QString() },
        { Team, QString(), QStringLiteral("0") },
        // (his own pay results only after his pay password, SelfServiceReadsTheUsersOwnPay)
        { Staff, QStringLiteral("0"), QStringLiteral("0") },
    };
    for (const auto &c : cases) {
        auto user = signIn(c.empNo);
        if (!c.distinct.isEmpty()) {
            EXPECT_EQ(scalar(*user, QStringLiteral("SELECT COUNT(DISTINCT EMP_NO) FROM QD110MS")), c.distinct)
                << c.empNo.toStdString();
        }
        if (c.others.isEmpty())
            continue;
        for (const char *table : { "QD110MS", "QD111DT", "QD040MS", "QD041DT", "QE020MS", "QC040MS" }) {
            EXPECT_EQ(scalar(*user,
                          QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EMP_NO <> :pEMP_NO").arg(QLatin1String(table)),
                          c.empNo),
                c.others)
                << c.empNo.toStdString() << " " << table;
        }
    }

    auto staff = signIn(Staff);
    for (const char *sql : { "UPDATE QD110MS SET PAY_REAL_AMT = 0 WHERE EMP_NO = '10190001'",
             "DELETE FROM QD111DT WHERE EMP_NO = '10190001'", "SELECT PASSWORD_HASH FROM ZA010MS",
             "SELECT * FROM ZZ_PD_KEY", "SELECT insa_pd_key()", "SELECT insa_pd_reveal('P1$x')",
             "SELECT insa_set_user_password('10190001', 'x')", "UPDATE ZZ_DB_ROLES SET ROLE_PREFIX = 'x_'" })
        EXPECT_TRUE(failure(*staff, QString::fromLatin1(sql)).contains(QLatin1String("permission denied"))) << sql;
    EXPECT_EQ(failure(*staff, QStringLiteral("SELECT EMP_NO, EMP_NAME, USE_YN FROM ZA010MS")), QString());
    // No user reads a pay or signature password's hash, his own or, in the pay group, another's: the
    // server tries them (insa_password_try).
    for (const QString &user : { Staff, Clerk, Hr }) {
        auto c = signIn(user);
        for (const char *sql : { "SELECT PAY_PW FROM QD040MS", "SELECT EMP_PW FROM QD180MS", "SELECT * FROM QD040MS" })
            EXPECT_TRUE(failure(*c, QString::fromLatin1(sql)).contains(QLatin1String("permission denied")))
                << user.toStdString() << ": " << sql;
    }
    // His own pay password he changes only through the function that checks the current one.
    EXPECT_TRUE(failure(*staff, QStringLiteral("UPDATE QD040MS SET PAY_PW = PAY_PW WHERE EMP_NO = '10190001'"))
                    .contains(QLatin1String("permission denied")));
}

// The rate and figure tables are read by everyone and written by the groups that keep them; the
// labourers' and part-timers' pay is the labour and pay groups', read by HR, and of the wage rows,
// staff, contracts and work days everyone reads only what carries no pay.
TEST_F(RolesTest, RateTablesAndLabourerPayByGroup)
{
    // A user in one group only, beside everyone's.
    const struct
    {
        const char *empNo;
        const char *group;
    } members[] = {
        { "77000011", "labour" },
        { "77000012", "facilities" },
        { "77000013", "settlement" },
        { "77000014", "pay" },
        { "77000015", "hr" },
        { "77000016", "personnel" },
    };
    for (const auto &m : members) {
        s_admin->execute(QStringLiteral("INSERT INTO ZA010MS (EMP_NO, EMP_NAME, USE_YN, ADMIN_YN)"
                                        " VALUES ('%1', '시험', 'Y', 'N')")
                             .arg(QLatin1String(m.empNo)));
        db::roles::setUserPassword(*s_admin, QLatin1String(m.empNo), QStringLiteral("group-pass"), false);
        s_admin->execute(QStringLiteral("GRANT \"%1grp_%2\" TO \"%3\"")
                             .arg(prefix(), QLatin1String(m.group), roleOf(QLatin1String(m.empNo))));
    }
    const QString labour = QStringLiteral("77000011");
    const QString facilities = QStringLiteral("77000012");
    const QString settlement = QStringLiteral("77000013");
    const QString pay = QStringLiteral("77000014");
    const QString hr = QStringLiteral("77000015");
    const QString personnel = QStringLiteral("77000016");
    const struct
    {
        QString user;
        const char *sql;
        bool allowed;
    } cases[] = {
        // Rates and figures: everyone reads, only their keepers write; of the tax tables, the
        // funds and the settlement imports those whose rights hold the screens that write them (the
        // groups read them, the programs write them).
        { Staff, "SELECT COUNT(*) FROM QH020MS", true },
        { Staff, "SELECT COUNT(*) FROM QH011MS", true },
        { Team, "SELECT COUNT(*) FROM QD010MS", false },
        { Staff, "DELETE FROM QH020MS WHERE 1 = 0", false },
        { Team, "DELETE FROM QH011MS WHERE 1 = 0", false },
        { Staff, "DELETE FROM QH027MS WHERE 1 = 0", false },
        { Team, "DELETE FROM QD010MS WHERE 1 = 0", false },
        { Staff, "DELETE FROM QD020MS WHERE 1 = 0", false },
        { Team, "DELETE FROM QD100MS WHERE 1 = 0", false },
        { Staff, "DELETE FROM QD090MS WHERE 1 = 0", false },
        { Staff, "DELETE FROM QE050MS WHERE 1 = 0", false },
        { Staff, "DELETE FROM QC030MS WHERE 1 = 0", false },
        { labour, "DELETE FROM QH022MS WHERE 1 = 0", false },
        { pay, "DELETE FROM QH020MS WHERE 1 = 0", false },
        // A group's members read its tables; they write them by the programs that write them
        // (insa_table_writers), which these members of a group alone do not hold.
        { pay, "DELETE FROM QH011MS WHERE 1 = 0", false },
        { pay, "DELETE FROM QD010MS WHERE 1 = 0", false },
        { pay, "DELETE FROM QC030MS WHERE 1 = 0", false },
        { settlement, "DELETE FROM QH020MS WHERE 1 = 0", false },
        { settlement, "DELETE FROM QH027MS WHERE 1 = 0", false },
        { settlement, "DELETE FROM QE050MS WHERE 1 = 0", false },
        { settlement, "DELETE FROM QE024DT WHERE 1 = 0", false },
        { settlement, "DELETE FROM QH011MS WHERE 1 = 0", false },
        { settlement, "DELETE FROM QD010MS WHERE 1 = 0", false },
        { facilities, "DELETE FROM QC030MS WHERE 1 = 0", false },
        { facilities, "DELETE FROM QI300MS WHERE 1 = 0", false },
        { facilities, "DELETE FROM QH020MS WHERE 1 = 0", false },
        { Hr, "UPDATE QH020MS SET U_IP = NULL WHERE 1 = 0", true },
        // The labourers' attendance: its group's and of those whose rights write it, not everyone's;
        // removed by none whose screens do not remove it (HR's, QGI100).
        { Team, "DELETE FROM QG100MS WHERE 1 = 0", false },
        { labour, "DELETE FROM QG100MS WHERE 1 = 0", false },
        { labour, "UPDATE QG100MS SET U_IP = NULL WHERE 1 = 0", true },
        { Staff, "DELETE FROM QG106MS WHERE 1 = 0", false },
        // Labourers' and part-timers' pay.
        { Staff, "SELECT COUNT(*) FROM QG120MS", false },
        { Team, "SELECT COUNT(*) FROM QG121DT", false },
        { Team, "SELECT COUNT(*) FROM QG180MS", false },
        { Staff, "SELECT COUNT(*) FROM QG200MS", false },
        { Team, "SELECT COUNT(*) FROM QG130MS", false },
        { Staff, "SELECT COUNT(*) FROM QK030MS", false },
        { Team, "SELECT COUNT(*) FROM QK021DT", true },
        { Team, "DELETE FROM QK021DT WHERE 1 = 0", false },
        { Staff, "SELECT COUNT(*) FROM QE030MS", false },
        { Team, "SELECT DAY_COST FROM QG060MS", false },
        { Team, "SELECT BANK_ACCT_NO FROM QG060MS", false },
        { Team, "SELECT LAB_NO, STAN_DATE, AFF_DEPT, ACCT_DEPT FROM QG060MS", true },
        { Staff, "SELECT COUNT(*) FROM QG060MS", true },
        { Staff, "SELECT PART_BANK_ACCT_NO FROM QK010MS", false },
        { Staff, "SELECT PART_NO, PART_K_NAME FROM QK010MS", true },
        { Staff, "SELECT PART_MOBI FROM QK010MS", false },
        { Staff, "SELECT PART_RESI_NO FROM QK010MS", false },
        { Team, "SELECT LAB_NO, LAB_K_NAME, DEPT_CODE, LAB_BGN_DATE, LAB_END_DATE FROM QG010MS", true },
        { Team, "SELECT LAB_MOBI FROM QG010MS", false },
        { Team, "SELECT BANK_ACCT_NO FROM QG010MS", false },
        { Team, "UPDATE QG010MS SET LAB_K_NAME = LAB_K_NAME WHERE 1 = 0", false },
        { Staff, "SELECT WORK_TIME_PAY FROM QK020MS", false },
        { Staff, "SELECT PART_NO, WORK_FROM_DATE, WORK_TO_DATE FROM QK020MS", true },
        { Team, "DELETE FROM QG060MS WHERE 1 = 0", false },
        { Staff, "DELETE FROM QK010MS WHERE 1 = 0", false },
        { labour, "SELECT COUNT(*) FROM QG120MS", true },
        { labour, "SELECT DAY_COST, BANK_ACCT_NO FROM QG060MS", true },
        { labour, "SELECT COUNT(*) FROM QG210MS", true },
        { labour, "DELETE FROM QG120MS WHERE 1 = 0", false },
        { s_keepers.value(QStringLiteral("labour")), "DELETE FROM QG120MS WHERE 1 = 0", true },
        { labour, "DELETE FROM QG124DT WHERE 1 = 0", false },
        { labour, "DELETE FROM QK030MS WHERE 1 = 0", false },
        { labour, "UPDATE QK010MS SET U_IP = NULL WHERE 1 = 0", false },
        { s_keepers.value(QStringLiteral("labour")), "UPDATE QK010MS SET U_IP = NULL WHERE 1 = 0", true },
        { labour, "SELECT COUNT(*) FROM QE030MS", false },
        { pay, "SELECT COUNT(*) FROM QG120MS", true },
        { pay, "DELETE FROM QK020MS WHERE 1 = 0", false },
        { hr, "SELECT COUNT(*) FROM QG120MS", true },
        { hr, "SELECT COUNT(*) FROM QK030MS", true },
        { hr, "SELECT TIME_COST FROM QG060MS", true },
        { hr, "DELETE FROM QG120MS WHERE 1 = 0", false },
        { facilities, "DELETE FROM QG124DT WHERE 1 = 0", false },
        { facilities, "SELECT COUNT(*) FROM QG120MS", false },
        { facilities, "DELETE FROM QG120MS WHERE 1 = 0", false },
        { settlement, "SELECT COUNT(*) FROM QE030MS", true },
        { settlement, "SELECT COUNT(*) FROM QG120MS", false },
        { Hr, "SELECT COUNT(*) FROM QG120MS", true },
        // HR's menu carries no labourer or part-time pay screen: HR reads their pay, writes none of it.
        { Hr, "DELETE FROM QG120MS WHERE 1 = 0", false },
        { Hr, "DELETE FROM QK030MS WHERE 1 = 0", false },
        // The personnel master: everyone places and names employees by it, the particulars are the
        // personnel group's (his own row's too: no grant tells rows apart by their columns), its
        // guards decide what is written.
        { Team, "SELECT EMP_NO, EMP_K_NAME, EMP_AFF_DEPT_CODE, EMP_POS_CODE, EMP_SOC_ID FROM QA010MS", true },
        { Staff, "SELECT EMP_RET_DATE, EMP_WORK_YN, EMP_MOBIL_NO FROM QA010MS", true },
        { Team, "SELECT EMP_MIL_CODE FROM QA010MS", false },
        { Staff, "SELECT EMP_HLTH_BLOOD_CODE FROM QA010MS WHERE EMP_NO = '10190001'", false },
        { Staff, "SELECT EMP_RELIG_CODE FROM QA010MS", false },
        { labour, "SELECT EMP_OBS_GRADE_CODE, EMP_RLF_CODE FROM QA010MS", false },
        { pay, "SELECT EMP_PASS_NO FROM QA010MS", false },
        { Team, "UPDATE QA010MS SET U_IP = U_IP WHERE 1 = 0", true },
        { personnel, "SELECT EMP_MIL_CODE, EMP_HLTH_BLOOD_CODE, EMP_RELIG_CODE, EMP_CAR_NO FROM QA010MS", true },
        { personnel, "SELECT COUNT(*) FROM QG120MS", false },
        // The salary table and the step, which give the basic pay with the class.
        { personnel, "SELECT EMP_SAL_CLS_CODE FROM QA010MS", true },
        { personnel, "SELECT COUNT(*) FROM QD010MS", false },
        { pay, "SELECT EMP_SAL_CLS_CODE FROM QA010MS", true },
        { pay, "SELECT COUNT(*) FROM QD010MS", true },
        { hr, "SELECT COUNT(*) FROM QD010MS", true },
        { labour, "SELECT EMP_SAL_CLS_CODE FROM QA010MS", false },
        // The union flags, by which the pay base is kept and the pay run deducts the union dues.
        { pay, "SELECT EMP_LUNI_YN, EMP_NEWLUNI_YN FROM QA010MS", true },
        { pay, "SELECT EMP_HOUSE_HOLD_TYPE FROM QA010MS", false },
        { labour, "SELECT COUNT(*) FROM QA010MS WHERE EMP_LUNI_YN = 'Y'", false },
        { personnel, "SELECT EMP_LUNI_YN, EMP_NEWLUNI_YN, EMP_HOUSE_HOLD_TYPE FROM QA010MS", true },
        { hr, "SELECT EMP_RLF_CODE, EMP_FAM_HEAD_NAME FROM QA010MS", true },
        { Hr, "SELECT EMP_OBS_GRADE_CODE FROM QA010MS", true },
        // The schooling, the major and whether a labourer or part-timer is a foreigner: only their
        // groups' screens show them; the sex the attendance status, the labourers' attendance and
        // the messaging screens show, and of employees the menstrual and maternity leave go by it.
        { Staff, "SELECT PART_SCH_NAME FROM QK010MS", false },
        { Team, "SELECT PART_MJR_NAME FROM QK010MS", false },
        { Staff, "SELECT PART_CNTRY_IO_TYPE FROM QK010MS", false },
        { Staff, "SELECT LAB_SCH_CODE FROM QG010MS", false },
        { Team, "SELECT LAB_CNTRY_IO_TYPE FROM QG010MS", false },
        { Staff, "SELECT EMP_SCH_CODE FROM QA010MS WHERE EMP_NO = '10190001'", false },
        { labour, "SELECT EMP_SCH_CODE FROM QA010MS", false },
        { facilities, "SELECT PART_SCH_NAME, LAB_SCH_CODE FROM QK010MS, QG010MS", false },
        { Staff, "SELECT PART_K_NAME, PART_SEX, PART_AREA FROM QK010MS", true },
        { Team, "SELECT LAB_K_NAME, LAB_SEX FROM QG010MS", true },
        { Staff, "SELECT EMP_SEX_TYPE, EMP_CNTRY_IO_TYPE, EMP_CNTRY_CODE, EMP_RESIDENT_YN FROM QA010MS", true },
        { s_keepers.value(QStringLiteral("labour")),
            "SELECT LAB_SCH_CODE, LAB_CNTRY_IO_TYPE, PART_SCH_NAME, PART_MJR_NAME, PART_CNTRY_IO_TYPE FROM QG010MS, "
            "QK010MS",
            true },
        { labour, "SELECT LAB_SCH_CODE, LAB_CNTRY_IO_TYPE, PART_SCH_NAME FROM QG010MS, QK010MS", true },
        { pay, "SELECT PART_SCH_NAME, PART_MJR_NAME, PART_CNTRY_IO_TYPE FROM QK010MS", true },
        { pay, "SELECT EMP_SCH_CODE FROM QA010MS", true },
        { personnel, "SELECT EMP_SCH_CODE FROM QA010MS", true },
        { Hr, "SELECT EMP_SCH_CODE, LAB_SCH_CODE, PART_MJR_NAME FROM QA010MS, QG010MS, QK010MS", true },
    };
    Sessions users;
    for (const auto &c : cases) {
        db::Connection &user
            = users.of(c.user, c.user.startsWith(QLatin1String("770000")) ? QStringLiteral("group-pass") : QString());
        const QString error = failure(user, QString::fromLatin1(c.sql));
        if (c.allowed)
            EXPECT_EQ(error, QString()) << c.user.toStdString() << ": " << c.sql;
        else
            EXPECT_TRUE(error.contains(QLatin1String("permission denied")))
                << c.user.toStdString() << ": " << c.sql << " gave " << error.toStdString();
    }
    // A member of the labour group reads no one else's staff pay.
    EXPECT_EQ(scalar(users.of(labour), QStringLiteral("SELECT COUNT(*) FROM QD110MS")), QStringLiteral("0"));
    users.clear();
    for (const auto &m : members)
        s_admin->execute(QStringLiteral("DELETE FROM ZA010MS WHERE EMP_NO = '%1'").arg(QLatin1String(m.empNo)));
}

// An employee's basic pay, which his class, his salary step and the salary table give together,
// is learnt only by himself, the pay group and the approver of his department (of his overtime):
// the salary table and the step are closed to everyone else, and insa_basic_pay, by which the
// other users' screens show figures built on it, answers NULL of anyone else, a colleague of the
// same department included.
TEST_F(RolesTest, OnlyThoseEntitledLearnABasicPay)
{
    const char *join = "SELECT S.SCLS_BASIC_AMT FROM QA010MS E JOIN QD010MS S ON S.SCLS_EMP_CLS_CODE = E.EMP_CLS_CODE"
                       " AND S.SCLS_SAL_CLS_CODE = E.EMP_SAL_CLS_CODE WHERE E.EMP_NO = '10000002'";
    ASSERT_FALSE(scalar(*s_admin, QString::fromLatin1(join)).isEmpty());
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString settlement = s_keepers.value(QStringLiteral("settlement"));
    std::vector<Refusal> refused;
    for (const QString &user : { Team, Staff, labour, settlement })
        refused.push_back({ user, join, "permission denied" });
    for (const char *sql :
        { "SELECT COUNT(*) FROM QD010MS", "SELECT EMP_SAL_CLS_CODE FROM QA010MS WHERE EMP_NO = '10000002'",
            "SELECT COUNT(*) FROM QA010MS WHERE EMP_SAL_CLS_CODE = '05'",
            "SELECT EMP_NO FROM QA010MS ORDER BY EMP_SAL_CLS_CODE LIMIT 1" })
        refused.push_back({ Team, sql, "permission denied" });
    // His own step too: a column is granted for every row or for none.
    refused.push_back({ Staff, "SELECT EMP_SAL_CLS_CODE FROM QA010MS WHERE EMP_NO = '10190001'", "permission denied" });
    expectRefused(refused);
    auto hr = signIn(Hr);
    EXPECT_EQ(failure(*hr, QString::fromLatin1(join)), QString());

    // A serving member of the team leader's department with a basic pay, beside the employee.
    const QString basic = QStringLiteral(
        "SELECT COALESCE(CAST(insa_basic_pay(:pEMP_NO, to_char(current_date, 'YYYY-MM-DD')) AS VARCHAR(20)), 'NULL')");
    const QString member = scalar(*s_admin,
        QStringLiteral("SELECT MIN(E.EMP_NO) FROM QA010MS E JOIN QA010MS T ON T.EMP_NO = '10000003'"
                       " AND T.EMP_AFF_DEPT_CODE = E.EMP_AFF_DEPT_CODE WHERE E.EMP_NO NOT IN (T.EMP_NO, :pEMP_NO)"
                       " AND E.EMP_RET_DATE IS NULL"
                       " AND insa_basic_pay(E.EMP_NO, to_char(current_date, 'YYYY-MM-DD')) IS NOT NULL"),
        Staff);
    ASSERT_FALSE(member.isEmpty());
    const struct
    {
        QString reader;
        QString subject;
        bool learns;
    } cases[] = {
        { Team, Team, true },
        { Team, member, true },
        { Team, Hr, false },
        { Staff, Staff, false }, // none of his screens shows it
        { Staff, Team, false },
        { Staff, member, false }, // a colleague
        { labour, Hr, false },
        { settlement, member, false },
        { Hr, Team, true },
        { Hr, member, true },
    };
    Sessions users;
    for (const auto &c : cases) {
        db::Connection &user = users.of(c.reader);
        const QString truth = scalar(*s_admin, basic, c.subject);
        ASSERT_NE(truth, QStringLiteral("NULL")) << c.subject.toStdString();
        EXPECT_EQ(scalar(user, basic, c.subject), c.learns ? truth : QStringLiteral("NULL"))
            << c.reader.toStdString() << " learns the basic pay of " << c.subject.toStdString();
    }
    // A class that is none of his reads no other row of the table through his own.
    EXPECT_EQ(scalar(users.of(Team),
                  QStringLiteral("SELECT COALESCE(CAST(insa_basic_pay(:pEMP_NO, to_char(current_date, 'YYYY-MM-DD'),"
                                 " '99') AS VARCHAR(20)), 'NULL')"),
                  Team),
        QStringLiteral("NULL"));

    // The wage base of the expected overtime pay beside the approvals (basic pay and the fixed
    // allowances): an approver's people and his own, the pay group everyone's, no one else's.
    const QString base = QStringLiteral("SELECT COALESCE(MAX(CAST(X.BASE_AMT AS VARCHAR(20))), 'NONE') FROM ")
        + overtime::OtPayBaseSQL(db::Engine::Postgres) + QStringLiteral(" X WHERE X.EMP_NO = :pEMP_NO");
    const auto baseOf = [&](db::Connection &c, const QString &empNo) {
        return db::Query::scalar(c, base,
            { { QStringLiteral("pEMP_NO"), empNo },
                { QStringLiteral("pEND_DATE"), QDate::currentDate().toString(Qt::ISODate) } });
    };
    for (const auto &c : cases) {
        const QString truth = baseOf(*s_admin, c.subject);
        ASSERT_NE(truth, QStringLiteral("NONE")) << c.subject.toStdString();
        EXPECT_EQ(baseOf(users.of(c.reader), c.subject), c.learns ? truth : QStringLiteral("NONE"))
            << c.reader.toStdString() << " learns the wage base of " << c.subject.toStdString();
    }
}

// The employees' pay results as the pay run writes them whole, by the pay clerk's own role: a row
// of an employee the run pays, dated and flagged as the run writes it (a leaver's settlement of a
// leaver of the month), its totals those of its lines when the transaction ends, of the screens'
// own changes only theirs; the run itself and a whole employee's removal land.
TEST_F(RolesTest, PayResultsAreWrittenAsThePayRunWritesThem)
{
    const int payDay = procs::storedPayDay(*s_admin);
    ASSERT_GT(payDay, 0);
    // A month of 2091: a regular run open, an employee who left in its period, one who left before.
    const QString month = QStringLiteral("209105");
    const QString leftOn = QStringLiteral("2091-05-01");
    ASSERT_EQ(procs::payroll::payMonthOfDay(leftOn, payDay), month);
    for (const QString &sql :
        { QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_ENT_DATE, EMP_RET_DATE) VALUES ('77000081',"
                         " '퇴직', '2000-01-01', '%1'), ('77000082', '전퇴직', '2000-01-01', '2091-01-31')")
                .arg(leftOn),
            QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_CLOSE_YN) VALUES ('%1', '01',"
                           " '2091-05-25', 'N')")
                .arg(month),
            // A result as the run left it: 300,000 paid, 20,000 deducted.
            QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_DATE, PAY_RCAL_YN, PAY_ALLW_TOT_AMT,"
                           " PAY_DEDU_TOT_AMT, PAY_REAL_AMT, PAY_ACC_DEPT_CODE) VALUES ('%1', '01', '%2', '2091-05-25',"
                           " 'N', 300000, 20000, 280000, 'A100')")
                .arg(month, Staff),
            QStringLiteral("INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT) VALUES ('%1', '01',"
                           " '%2', 'A001', 300000)")
                .arg(month, Staff),
            QStringLiteral("INSERT INTO QD112DT (PAY_YM, PAY_CODE, EMP_NO, DEDU_CODE, DEDU_AMT) VALUES ('%1', '01',"
                           " '%2', 'A011', 20000)")
                .arg(month, Staff) })
        s_admin->execute(sql);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(Clerk));
    // Statements of one transaction, the checks of its commit made at once after them.
    const auto committed = [](const QStringList &statements) {
        return QStringLiteral("DO $b$ BEGIN %1; SET CONSTRAINTS ALL IMMEDIATE; END $b$")
            .arg(statements.join(QStringLiteral("; ")));
    };
    // A result of the month with its lines: its totals, its leave flag and pay date as given.
    const auto result = [&](const QString &emp, const char *rcal, const QString &day, const char *totals) {
        return QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_DATE, PAY_RCAL_YN, PAY_ALLW_TOT_AMT,"
                              " PAY_DEDU_TOT_AMT, PAY_REAL_AMT) VALUES ('%1', '01', '%2', '%3', '%4', %5)")
            .arg(month, emp, day, QLatin1String(rcal), QLatin1String(totals));
    };
    const auto lines = [&](const QString &emp, int paid, int deducted) {
        return QStringList { QStringLiteral("INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT) VALUES"
                                            " ('%1', '01', '%2', 'A001', %3)")
                                 .arg(month, emp)
                                 .arg(paid),
            QStringLiteral("INSERT INTO QD112DT (PAY_YM, PAY_CODE, EMP_NO, DEDU_CODE, DEDU_AMT) VALUES ('%1', '01',"
                           " '%2', 'A011', %3)")
                .arg(month, emp)
                .arg(deducted) };
    };
    const QString row = QStringLiteral(" WHERE PAY_YM = '%1' AND PAY_CODE = '01' AND EMP_NO = '%2'").arg(month, Staff);
    const QString serving = Team;
    const std::vector<WriteCase> cases {
        // A new result: of an employee the run pays, on its pay date, its totals its lines'.
        { Clerk,
            committed(QStringList { result(serving, "N", "2091-05-25", "100000, 5000, 95000") }
                + lines(serving, 100000, 5000)),
            "" },
        { Clerk,
            committed(QStringList { result(serving, "N", "2091-05-25", "99999999, 5000, 99994999") }
                + lines(serving, 100000, 5000)),
            "지급총액(PAY_ALLW_TOT_AMT)은 지급 항목(QD111DT)의 합" },
        { Clerk, committed({ result(serving, "N", "2091-05-25", "0, 0, 0") }), "" },
        { Clerk, committed({ result(serving, "N", "2091-05-25", "0, 0, 1") }), "실지급액(PAY_REAL_AMT)은 그 차이" },
        { Clerk, result(serving, "N", "2091-05-20", "0, 0, 0"), "지급일(PAY_DATE)은" },
        { Clerk, result(QStringLiteral("77000082"), "N", "2091-05-25", "0, 0, 0"), "대상 사원(그 기간 재직)" },
        { Clerk, result(QStringLiteral("77000081"), "N", "2091-05-25", "0, 0, 0"), "대상 사원(그 기간 재직)" },
        // A leaver's settlement: of a leaver of the month alone, dated his leaving day.
        { Clerk, result(serving, "Y", "2091-05-25", "0, 0, 0"), "퇴직일자()가 급여년월(2091-05)과 맞지 않습니다" },
        { Clerk, result(QStringLiteral("77000082"), "Y", QStringLiteral("2091-01-31"), "0, 0, 0"),
            "퇴직일자(2091-01-31)" },
        { Clerk,
            committed(QStringList { result(QStringLiteral("77000081"), "Y", leftOn, "100000, 5000, 95000") }
                + lines(QStringLiteral("77000081"), 100000, 5000)),
            "" },
        { Clerk,
            QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_DATE, PAY_RCAL_YN, CHECK_YN) VALUES"
                           " ('%1', '01', '%2', '2091-05-25', 'N', 'Y')")
                .arg(month, serving),
            "확인 여부" },
        // The screens' own changes: the accounting department (never to none), the accumulated
        // rest of a leaver's settlement alone.
        { Clerk, "UPDATE QD110MS SET PAY_ACC_DEPT_CODE = 'A200'" + row, "one row" },
        { Clerk, "UPDATE QD110MS SET PAY_ACC_DEPT_CODE = ' '" + row, "회계부서는 반드시 입력하세요" },
        { Clerk, "UPDATE QD110MS SET PAY_C003_YN = 'Y'" + row, "적치휴무 반영(PAY_C003_YN)" },
        { Clerk,
            committed({ result(serving, "N", "2091-05-25", "0, 0, 0"),
                QStringLiteral("UPDATE QD110MS SET EMP_NO = '%1' WHERE PAY_YM = '%2' AND EMP_NO = '%3'")
                    .arg(Hr, month, serving) }),
            "바뀌지 않습니다" },
        // Figures changed: as the run rewrites them, with their lines, never alone.
        { Clerk, committed({ "UPDATE QD110MS SET PAY_REAL_AMT = 123456789, PAY_ALLW_TOT_AMT = 1" + row }),
            "그 차이로만 저장됩니다" },
        { Clerk, committed({ "UPDATE QD111DT SET ALLW_AMT = 99999999" + row }),
            "(사원 10190001: 지급 300000/99999999" },
        { Clerk, committed({ "DELETE FROM QD112DT" + row }), "공제 20000/0" },
        { Clerk,
            committed({ "UPDATE QD111DT SET ALLW_AMT = 310000" + row,
                "UPDATE QD110MS SET PAY_ALLW_TOT_AMT = 310000, PAY_REAL_AMT = 290000" + row }),
            "" },
        // A whole employee's result removed, as the run's cancellation removes it.
        { Clerk, committed({ "DELETE FROM QD111DT" + row, "DELETE FROM QD112DT" + row, "DELETE FROM QD110MS" + row }),
            "" },
        // Judged again as the transaction ends after a check made before it.
        { Clerk,
            committed({ "UPDATE QD111DT SET ALLW_AMT = 310000" + row,
                "UPDATE QD110MS SET PAY_ALLW_TOT_AMT = 310000, PAY_REAL_AMT = 290000" + row,
                QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE"), QStringLiteral("SET CONSTRAINTS ALL DEFERRED"),
                "UPDATE QD111DT SET ALLW_AMT = 99999999" + row }),
            "지급 310000/99999999" },
        // Still judged when the constraints are set to be checked at once, first or between
        // statements: a net pay with no line behind it.
        { Clerk, immediately({ "UPDATE QD110MS SET PAY_ALLW_TOT_AMT = 50000000, PAY_REAL_AMT = 50000000" + row }),
            "지급총액(PAY_ALLW_TOT_AMT)은 지급 항목(QD111DT)의 합" },
        { Clerk,
            QStringLiteral("DO $b$ BEGIN UPDATE QD110MS SET PAY_ACC_DEPT_CODE = 'A200'%1; SET CONSTRAINTS ALL"
                           " IMMEDIATE; UPDATE QD110MS SET PAY_ALLW_TOT_AMT = 50000000, PAY_REAL_AMT = 50000000%1;"
                           " END $b$")
                .arg(row),
            "지급총액(PAY_ALLW_TOT_AMT)은 지급 항목(QD111DT)의 합" },
    };
    const QStringList tables { QStringLiteral("QD110MS"), QStringLiteral("QD111DT"), QStringLiteral("QD112DT") };
    expectWritesKeep(cases, tables);
    // Refused where the server's notes of the transaction would be a table the user made himself (a
    // session of his own, which none of the server's notes are in yet).
    expectWritesKeep(
        { { Clerk,
            committed({ QStringLiteral("CREATE TEMP TABLE insa_notes_due (stamp text, note text, judge regproc)"),
                "UPDATE QD111DT SET ALLW_AMT = 310000" + row,
                "UPDATE QD110MS SET PAY_ALLW_TOT_AMT = 310000, PAY_REAL_AMT = 290000" + row }),
            "확인할 수 없어 저장하지 않습니다" } },
        tables);
    // The run itself by the clerk's own role, its checks made as it commits, as HR's owner run makes it.
    {
        auto clerk = signIn(Clerk);
        const QString paid = regularPayRun(*clerk);
        EXPECT_TRUE(!paid.isEmpty() && !paid.startsWith(u'0')) << paid.toStdString();
        EXPECT_EQ(paid, regularPayTotals());
    }
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '%1'").arg(Clerk));
    for (const char *table : { "QD111DT", "QD112DT", "QD110MS", "QD100MS" })
        s_admin->execute(QStringLiteral("DELETE FROM %1 WHERE PAY_YM = '%2'").arg(QLatin1String(table), month));
    s_admin->execute(QStringLiteral("DELETE FROM QA010MS WHERE EMP_NO IN ('77000081', '77000082')"));
}

// The congratulatory fund's month holds what the whole regular run works out. The pay clerk's own
// share of a month not yet run, which a one-employee run would deduct as it stands, is refused, as
// is a share changed after the run; the runs themselves land, whole and of one employee, by his
// own role.
TEST_F(RolesTest, FundMonthHoldsWhatTheRunWorksOut)
{
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QString month = procs::payroll::payMonthOfDay(today, procs::storedPayDay(*s_admin));
    const QString fund = QStringLiteral(" WHERE CEXP_YM = '%1'").arg(month);
    ASSERT_EQ(scalar(*s_admin, "SELECT COUNT(*) FROM QC050MS" + fund), "0");
    const HrFlagGiven hrFlag(Clerk);
    // An event of the month's period for the run to share out.
    s_admin->execute(QStringLiteral("INSERT INTO QC040MS (EMP_NO, CEXP_DATE, CEXP_SEQ_NO, CEXP_EMP_AMT) VALUES"
                                    " ('%1', '%2', 9, 700000)")
                         .arg(Staff, today));
    const QStringList tables { QStringLiteral("QC050MS"), QStringLiteral("QD110MS"), QStringLiteral("QD112DT") };
    expectWritesKeep(
        { { Clerk,
              QStringLiteral("INSERT INTO QC050MS (CEXP_YM, CEXP_DEDU_PERS_AMT) VALUES ('%1', -1000000)").arg(month),
              "CEXP_DEDU_PERS_AMT -1000000 <> " },
            { Clerk,
                QStringLiteral("INSERT INTO QC050MS (CEXP_YM, CEXP_PREV_AMT, CEXP_TOT_AMT, CEXP_DEDU_PERS_CNT,"
                               " CEXP_DEDU_PERS_AMT, CEXP_DEDU_AMT, CEXP_DEDU_ADD_AMT, CEXP_REMD_AMT) VALUES ('%1', 0,"
                               " 0, 0, 0, 0, 0, 0)")
                    .arg(month),
                "계산한 금액으로만 저장됩니다" },
            { Clerk, QStringLiteral("INSERT INTO QC050MS (CEXP_YM) VALUES ('%1')").arg(month),
                "계산한 금액으로만 저장됩니다" } },
        tables);
    auto clerk = signIn(Clerk);
    const QString f001 = QStringLiteral("SELECT COALESCE(SUM(DEDU_AMT), 0) FROM QD112DT WHERE PAY_YM = '%1' AND"
                                        " PAY_CODE = '01' AND EMP_NO = '%2' AND DEDU_CODE = 'F001'")
                             .arg(month, Staff);
    const auto run = [&](const QString &emp) {
        procs::payroll::runPayRun(*clerk,
            { month, QStringLiteral("01"), emp, month.left(4) + u'-' + month.mid(4, 2) + QStringLiteral("-25"),
                QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"), QString(), QString(),
                QStringLiteral("Y"), Clerk, QStringLiteral("127.0.0.1") });
        // The checks of its commit, made at once; those of later statements wait for the end again.
        const QString error = attempt(*clerk, QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE")).first;
        clerk->execute(QStringLiteral("SET CONSTRAINTS ALL DEFERRED"));
        return error;
    };
    {
        db::Transaction tx(*clerk);
        regularRunHeader(*clerk, month);
        // One employee of a month the whole run has not worked out: no share to deduct.
        EXPECT_EQ(run(Staff).toStdString(), "");
        EXPECT_EQ(scalar(*clerk, f001), "0");
        // The whole run works the month out and deducts its share; one employee's run again takes it.
        EXPECT_EQ(run(QString()).toStdString(), "");
        const QString share = scalar(*clerk, "SELECT CEXP_DEDU_PERS_AMT FROM QC050MS" + fund);
        EXPECT_GT(share.toLongLong(), 0);
        EXPECT_EQ(scalar(*clerk, f001), share);
        EXPECT_EQ(run(Staff).toStdString(), "");
        EXPECT_EQ(scalar(*clerk, f001), share);
        EXPECT_EQ(attempt(*clerk, "UPDATE QC050MS SET CEXP_DEDU_PERS_AMT = -1000000" + fund).first, QString());
        const QString changed = attempt(*clerk, QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE")).first;
        EXPECT_TRUE(changed.contains("CEXP_DEDU_PERS_AMT -1000000 <> " + share)) << changed.toStdString();
        tx.rollback();
    }
    clerk.reset();
    s_admin->execute(QStringLiteral("DELETE FROM QC040MS WHERE EMP_NO = '%1' AND CEXP_DATE = '%2' AND CEXP_SEQ_NO = 9")
                         .arg(Staff, today));
}

// The days off a pay run pays out of the next month's balances move with its leave lines alone: the
// accumulated rest's run and its removal by the pay clerk land; a move beside them, under a run
// header registered and removed at once, or one leaving a figure below zero, is refused.
TEST_F(RolesTest, PayClerkMovesLeaveDaysOnlyWithTheRunsLines)
{
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QString month = procs::payroll::payMonthOfDay(today, procs::storedPayDay(*s_admin));
    const QString next = QDate::fromString(month + QStringLiteral("01"), QStringLiteral("yyyyMMdd"))
                             .addMonths(1)
                             .toString(QStringLiteral("yyyyMM"));
    const QString payDate = month.left(4) + u'-' + month.mid(4, 2) + QStringLiteral("-25");
    const QString balanceSql = QStringLiteral(
        "SELECT R_ACCU_HOLI || '/' || P_ACCU_HOLI FROM QB100MS WHERE WORK_MONT = '%1' AND EMP_NO = '%2'")
                                   .arg(next, Staff);
    // (The row as it stands, restored afterwards.)
    const QString before = scalar(*s_admin,
        QStringLiteral("SELECT COALESCE(R_ACCU_HOLI::text, 'NULL') || ', ' || COALESCE(P_ACCU_HOLI::text, 'NULL') FROM"
                       " QB100MS WHERE WORK_MONT = '%1' AND EMP_NO = '%2'")
            .arg(next, Staff));
    const HrFlagGiven hrFlag(Clerk);
    s_admin->execute(QStringLiteral("INSERT INTO QB100MS (WORK_MONT, EMP_NO, R_ACCU_HOLI, P_ACCU_HOLI) VALUES"
                                    " ('%1', '%2', 2, 1) ON CONFLICT (WORK_MONT, EMP_NO) DO UPDATE SET R_ACCU_HOLI = 2,"
                                    " P_ACCU_HOLI = 1")
                         .arg(next, Staff));
    const QString header = QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_MONT_HOLI_YN,"
                                          " PAY_ACCU_HOLI_YN, PAY_CLOSE_YN) VALUES ('%1', '05', '%2', 'N', 'Y', 'N')")
                               .arg(month, payDate);
    {
        auto clerk = signIn(Clerk);
        db::Transaction tx(*clerk);
        clerk->execute(header);
        procs::payroll::runPayRun(*clerk,
            { month, QStringLiteral("05"), QString(), payDate, QStringLiteral("N"), QStringLiteral("N"),
                QStringLiteral("Y"), QString(), QString(), QStringLiteral("N"), Clerk, QStringLiteral("127.0.0.1") });
        clerk->execute(QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE"));
        EXPECT_EQ(scalar(*clerk, balanceSql), QStringLiteral("0.0/3.0"));
        EXPECT_EQ(
            scalar(*clerk,
                QStringLiteral("SELECT ALLW_REM FROM QD111DT WHERE PAY_YM = '%1' AND PAY_CODE = '05' AND EMP_NO = "
                               "'%2' AND ALLW_CODE = 'C003'")
                    .arg(month, Staff))
                .toDouble(),
            2.0);
        // Its removal with its header, as the run screen deletes it (its checks again when it ends).
        clerk->execute(QStringLiteral("SET CONSTRAINTS ALL DEFERRED"));
        procs::payroll::RemoveRunProducts(
            *clerk, month, QStringLiteral("05"), QString(), Clerk, QStringLiteral("127.0.0.1"), false);
        clerk->execute(QStringLiteral("DELETE FROM QD100MS WHERE PAY_YM = '%1' AND PAY_CODE = '05'").arg(month));
        clerk->execute(QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE"));
        EXPECT_EQ(scalar(*clerk, balanceSql), QStringLiteral("2.0/1.0"));
        tx.rollback();
    }
    const auto moved = [&](const char *change) {
        return QStringLiteral("DO $b$ BEGIN %1; UPDATE QB100MS SET %2 WHERE WORK_MONT = '%3' AND EMP_NO = '%4';"
                              " DELETE FROM QD100MS WHERE PAY_YM = '%5' AND PAY_CODE = '05';"
                              " SET CONSTRAINTS ALL IMMEDIATE; END $b$")
            .arg(header, QLatin1String(change), next, Staff, month);
    };
    expectWritesKeep(
        {
            // The day a closed run paid given back, and days made from nothing.
            { Clerk, moved("R_ACCU_HOLI = 3, P_ACCU_HOLI = 0"), "지급일수(P_ACCU_HOLI)는" },
            { Clerk, moved("R_ACCU_HOLI = 100, P_ACCU_HOLI = -97"), "0 미만이 될 수 없습니다" },
            { Clerk, moved("R_ACCU_HOLI = 0, P_ACCU_HOLI = 3"), "지급일수(P_ACCU_HOLI)는" },
        },
        { QStringLiteral("QB100MS"), QStringLiteral("QD100MS") });
    // A closed run stays closed for the days it paid: reopened, its line's days written as a text
    // that counts none, the days given back and the run closed again, all in one transaction.
    s_admin->execute(
        QStringLiteral("CREATE TABLE insa_test_balances AS SELECT * FROM QB100MS WHERE WORK_MONT = '%1'").arg(next));
    s_admin->execute(header);
    procs::payroll::runPayRun(*s_admin,
        { month, QStringLiteral("05"), QString(), payDate, QStringLiteral("N"), QStringLiteral("N"),
            QStringLiteral("Y"), QString(), QString(), QStringLiteral("N"), Clerk, QStringLiteral("127.0.0.1") });
    const QString run = QStringLiteral(" WHERE PAY_YM = '%1' AND PAY_CODE = '05'").arg(month);
    // An open run's line given days of its own, judged within the statement by a function of the
    // clerk's that sets the constraints to be checked at once: judged again after it.
    expectWritesKeep(
        { { Clerk,
            QStringLiteral("DO $b$ BEGIN CREATE FUNCTION pg_temp.checked_now(v text) RETURNS text LANGUAGE plpgsql AS"
                           " $f$ BEGIN SET CONSTRAINTS ALL IMMEDIATE; RETURN v; END $f$;"
                           " UPDATE QD111DT SET ALLW_REM = pg_temp.checked_now('5')%1 AND EMP_NO = '%2'"
                           " AND ALLW_CODE = 'C003'; END $b$")
                .arg(run, Staff),
            "지급일수(P_ACCU_HOLI)는" } },
        { QStringLiteral("QB100MS"), QStringLiteral("QD100MS"), QStringLiteral("QD111DT") });
    s_admin->execute(
        QStringLiteral("UPDATE QD100MS SET PAY_CLOSE_YN = 'Y' WHERE PAY_YM = '%1' AND PAY_CODE = '05'").arg(month));
    expectWritesKeep(
        {
            { Clerk,
                QStringLiteral("DO $b$ BEGIN UPDATE QD100MS SET PAY_CLOSE_YN = 'N'%1;"
                               " UPDATE QB100MS SET R_ACCU_HOLI = R_ACCU_HOLI + 2, P_ACCU_HOLI = P_ACCU_HOLI - 2"
                               " WHERE WORK_MONT = '%2' AND EMP_NO = '%3';"
                               " UPDATE QD111DT SET ALLW_REM = '2일'%1 AND EMP_NO = '%3' AND ALLW_CODE = 'C003';"
                               " UPDATE QD100MS SET PAY_CLOSE_YN = 'Y'%1; SET CONSTRAINTS ALL IMMEDIATE; END $b$")
                    .arg(run, next, Staff),
                "지급일수(P_ACCU_HOLI)는" },
            // ... nor after the reopening judged and the session's temporary tables dropped with
            // the transaction's notes, so that the moves would be compared with the run reopened.
            { Clerk,
                QStringLiteral("DO $b$ BEGIN UPDATE QD100MS SET PAY_CLOSE_YN = 'N'%1;"
                               " SET CONSTRAINTS ALL IMMEDIATE; SET CONSTRAINTS ALL DEFERRED; DISCARD TEMP;"
                               " UPDATE QB100MS SET R_ACCU_HOLI = R_ACCU_HOLI + 2, P_ACCU_HOLI = P_ACCU_HOLI - 2"
                               " WHERE WORK_MONT = '%2' AND EMP_NO = '%3';"
                               " UPDATE QD111DT SET ALLW_REM = '0'%1 AND EMP_NO = '%3' AND ALLW_CODE = 'C003';"
                               " UPDATE QD100MS SET PAY_CLOSE_YN = 'Y'%1; SET CONSTRAINTS ALL IMMEDIATE; END $b$")
                    .arg(run, next, Staff),
                "앞서 기록한 내용을 확인할 수 없어" },
        },
        { QStringLiteral("QB100MS"), QStringLiteral("QD100MS"), QStringLiteral("QD111DT") });
    for (const char *table : { "QD111DT", "QD112DT", "QD110MS", "QD100MS" })
        s_admin->execute(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)) + run);
    s_admin->execute(QStringLiteral("DELETE FROM QB100MS WHERE WORK_MONT = '%1'").arg(next));
    s_admin->execute(QStringLiteral("INSERT INTO QB100MS SELECT * FROM insa_test_balances"));
    s_admin->execute(QStringLiteral("DROP TABLE insa_test_balances"));
    if (before.isEmpty())
        s_admin->execute(
            QStringLiteral("DELETE FROM QB100MS WHERE WORK_MONT = '%1' AND EMP_NO = '%2'").arg(next, Staff));
    else
        s_admin->execute(QStringLiteral("UPDATE QB100MS SET (R_ACCU_HOLI, P_ACCU_HOLI) = (%3) WHERE WORK_MONT = '%1'"
                                        " AND EMP_NO = '%2'")
                             .arg(next, Staff, before));
}

// The pay day, the information values and the pay exceptions as their screens check them.
TEST_F(RolesTest, PaySettingsAndExceptionsAreWrittenAsTheirScreensCheckThem)
{
    const HrFlagGiven hrFlag(Clerk);
    const auto exception = [](const char *values) {
        return QStringLiteral("INSERT INTO QD070MS (EMP_NO, PAY_CODE, PYEX_BGN_YM, PYEX_END_YM, PYEX_CODE, PYEX_RATE)"
                              " VALUES ('%1', '01', %2)")
            .arg(Staff, QLatin1String(values));
    };
    const QString payDay = scalar(*s_admin, QStringLiteral("SELECT PAY_DATE FROM QJ010MS"));
    const std::vector<WriteCase> cases {
        // The pay day's one row: its day changed, of 1 to 31, never emptied, added or removed.
        { Hr, QStringLiteral("UPDATE QJ010MS SET PAY_DATE = '%1'").arg(payDay), "one row" },
        { Hr, "UPDATE QJ010MS SET PAY_DATE = '20'", "one row" },
        { Hr, "UPDATE QJ010MS SET PAY_DATE = NULL", "지급기준일은 반드시 입력하세요" },
        { Hr, "UPDATE QJ010MS SET PAY_DATE = '  '", "지급기준일은 반드시 입력하세요" },
        { Hr, "UPDATE QJ010MS SET PAY_DATE = '32'", "1일에서 31일 사이로" },
        { Hr, "INSERT INTO QJ010MS (PAY_DATE) VALUES ('01')", "한 건으로" },
        { Hr, "DELETE FROM QJ010MS", "refused" },
        // An information value: a code of the column's width, a value given, its code kept.
        { Hr, "INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('9Y', 'x')", "" },
        { Hr, "INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('7', 'x')", "정보코드(2자리)를 제대로 입력하세요." },
        { Hr, "INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES (' 7', 'x')", "정보코드(2자리)" },
        { Hr, "INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('9Y', NULL)", "정보내용을 입력하세요." },
        { Hr, "UPDATE QJ050MS SET INFO_VALUE = ' ' WHERE INFO_CODE = '01'", "정보내용을 입력하세요." },
        { Hr, "UPDATE QJ050MS SET INFO_REM = 'x' WHERE INFO_CODE = '01'", "one row" },
        { Hr, "UPDATE QJ050MS SET INFO_CODE = '9Y' WHERE INFO_CODE = '01'", "refused" },
        // A pay exception: months of its format in order, a kind of Q049, a rate of 0 or more but
        // for '01', no period of the employee and pay code overlapping it.
        { Clerk, exception("'209101', '209112', '02', 50"), "" },
        { Clerk, exception("'209101', NULL, '01', NULL"), "" },
        { Clerk, exception("'209112', '209101', '02', 50"), "예외종료년월(2091-01)을 예외시작년월(2091-12) 이후로" },
        { Clerk, exception("'209101', NULL, 'ZZ', 50"), "예외구분을 입력하세요." },
        { Clerk, exception("'209101', NULL, '02', -250"), "지급비율을 제대로 입력하세요." },
        { Clerk, exception("'209101', NULL, '01', 50"), "지급비율을 제대로 입력하세요." },
        { Clerk, exception("'2091-1', NULL, '02', 50"), "YYYYMM만 저장됩니다" },
        { Clerk,
            QStringLiteral("DO $b$ BEGIN %1; %2; END $b$")
                .arg(exception("'209101', NULL, '02', 50"), exception("'209102', NULL, '02', 300")),
            "예외시작년월이 이미 등록된 예외종료년월 이전 입니다." },
        { Clerk,
            QStringLiteral("DO $b$ BEGIN %1; %2; END $b$")
                .arg(exception("'209101', '209103', '02', 50"), exception("'209104', NULL, '02', 30")),
            "" },
    };
    expectWritesKeep(cases, { QStringLiteral("QJ010MS"), QStringLiteral("QJ050MS"), QStringLiteral("QD070MS") });
    // A second session's period is judged after the first one's save ends.
    {
        auto first = signIn(Clerk);
        auto second = signIn(Clerk);
        db::Transaction tx(*first);
        first->execute(exception("'209101', NULL, '02', 50"));
        std::pair<QString, int> waited;
        std::thread other([&] { waited = attempt(*second, exception("'209105', NULL, '02', 30")); });
        QThread::msleep(300);
        tx.commit();
        other.join();
        EXPECT_TRUE(waited.first.contains(QStringLiteral("예외시작년월이 이미 등록된"))) << waited.first.toStdString();
    }
    s_admin->execute(
        QStringLiteral("DELETE FROM QD070MS WHERE EMP_NO = '%1' AND PYEX_BGN_YM LIKE '2091%%'").arg(Staff));
    // An exception ended before the current pay month is the past runs' history: neither changed
    // nor removed; one ending in that month still is.
    const QString current
        = procs::payroll::payMonthOfDay(QDate::currentDate().toString(Qt::ISODate), procs::storedPayDay(*s_admin));
    s_admin->execute(QStringLiteral("INSERT INTO QD070MS (EMP_NO, PAY_CODE, PYEX_BGN_YM, PYEX_END_YM, PYEX_CODE,"
                                    " PYEX_RATE) VALUES ('%1', '01', '200101', '200106', '02', 50),"
                                    " ('%1', '01', '200107', '%2', '02', 50)")
                         .arg(Staff, current));
    const auto of = [](const char *start) {
        return QStringLiteral(" WHERE EMP_NO = '%1' AND PAY_CODE = '01' AND PYEX_BGN_YM = '%2'")
            .arg(Staff, QLatin1String(start));
    };
    expectWritesKeep(
        {
            { Clerk, "UPDATE QD070MS SET PYEX_END_YM = '209912', PYEX_RATE = 500" + of("200101"),
                "종료된 급상여예외 자료는 수정 할수 없습니다." },
            { Clerk, "DELETE FROM QD070MS" + of("200101"), "종료된 급상여예외 자료는 삭제 할수 없습니다." },
            { Clerk, "UPDATE QD070MS SET PYEX_RATE = 60" + of("200107"), "one row" },
            { Clerk, "DELETE FROM QD070MS" + of("200107"), "one row" },
        },
        { QStringLiteral("QD070MS") });
    s_admin->execute(
        QStringLiteral("DELETE FROM QD070MS WHERE EMP_NO = '%1' AND PYEX_BGN_YM LIKE '2001%%'").arg(Staff));
}

// The filings read the pay base and write none of it: the settlement clerk with the flag, whose
// rights hold the retirement and half-year filings (QEI080, QEI160) but not the year-end's
// dependants (QEI150, taken away here), neither sets another's pay password nor changes a pay base
// figure; given QEI150 back, its save of the dependants lands.
TEST_F(RolesTest, AFilingThatReadsThePayBaseWritesNoneOfIt)
{
    const QString settlement = s_keepers.value(QStringLiteral("settlement"));
    const auto setUp = [&](const char *flag, bool without) {
        s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = '%1' WHERE EMP_NO = '%2'")
                             .arg(QLatin1String(flag), settlement));
        setException(settlement, "QEI150", without ? "N" : nullptr);
    };
    const QString filings = QStringLiteral("SELECT string_agg(p, ',' ORDER BY p) FROM unnest(insa_rights_programs("
                                           ":pEMP_NO)) p WHERE p IN ('QEI080', 'QEI150', 'QEI160')");
    const QStringList before = fingerprint({ QStringLiteral("QD040MS") });
    setUp("Y", true);
    EXPECT_EQ(scalar(*s_admin, filings, settlement), u"QEI080,QEI160");
    expectWrites({
        { settlement,
            "UPDATE QD040MS SET PAY_PW = (SELECT PAY_PW FROM QD040MS WHERE EMP_NO = '10190003')"
            " WHERE EMP_NO = '10000002'",
            "permission denied" },
        { settlement, "UPDATE QD040MS SET PAY_HMND_CHLD_CNT = 5 WHERE EMP_NO = '10000002'", "permission denied" },
        { settlement, "DELETE FROM QD040MS WHERE EMP_NO = '10000002'", "permission denied" },
    });
    EXPECT_EQ(fingerprint({ QStringLiteral("QD040MS") }), before);
    setUp("Y", false);
    EXPECT_EQ(scalar(*s_admin, filings, settlement), u"QEI080,QEI150,QEI160");
    {
        auto clerk = signIn(settlement);
        db::Transaction tx(*clerk);
        const QString year = scalar(*s_admin,
            QStringLiteral("SELECT MAX(YCAL_YEAR) FROM QE020MS WHERE EMP_NO = :pEMP_NO AND YCAL_CALC_YN = 'Y'"),
            settlement);
        EXPECT_GT(copyDependants(*clerk, settlement, year), 0);
        tx.rollback();
    }
    setUp("N", false);
}

// The year-end filing (QEI150) writes into the pay base the dependants of the year-end results it
// lists, and nothing else: the settlement clerk stores no counts or flags of his own choosing (his
// own or a colleague's, a negative count, none, a flag of no check box), nor a year's results with
// one count changed, nor those of a result the filing does not list (computed, of the whole year);
// the screen's copy of the year lands, the children for tax counted from the declared dependants.
TEST_F(RolesTest, TheFilingCopiesOnlyTheYearEndDependantsIntoThePayBase)
{
    const QString settlement = s_keepers.value(QStringLiteral("settlement"));
    const QString staff = QStringLiteral(" WHERE EMP_NO = '%1'").arg(Staff);
    const QString payBase = QStringLiteral(
        "SELECT concat_ws('|', PAY_HMND_MATE_YN, PAY_HMND_PRNT_CNT, PAY_HMND_CHLD_CNT, PAY_HMND_BRTH_CNT,"
        " PAY_HMND_OLD_CNT, PAY_HMND_OBS_CNT, PAY_HMND_WOMN_YN, PAY_HMND_REAR_CNT) FROM QD040MS");
    const QString restore = scalar(*s_admin,
        QStringLiteral("SELECT format('UPDATE QD040MS SET PAY_HMND_MATE_YN = %L, PAY_HMND_PRNT_CNT = %L,"
                       " PAY_HMND_CHLD_CNT = %L, PAY_HMND_BRTH_CNT = %L, PAY_HMND_OLD_CNT = %L, PAY_HMND_OBS_CNT = %L,"
                       " PAY_HMND_WOMN_YN = %L, PAY_HMND_REAR_CNT = %L', PAY_HMND_MATE_YN, PAY_HMND_PRNT_CNT,"
                       " PAY_HMND_CHLD_CNT, PAY_HMND_BRTH_CNT, PAY_HMND_OLD_CNT, PAY_HMND_OBS_CNT, PAY_HMND_WOMN_YN,"
                       " PAY_HMND_REAR_CNT) FROM QD040MS")
            + staff);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(settlement));
    s_admin->execute(
        QStringLiteral("INSERT INTO QE020MS (YCAL_YEAR, EMP_NO, YCAL_TYPE, YCAL_CALC_YN, YCAL_CLOSE_YN,"
                       " YCAL_BGN_DATE, YCAL_END_DATE, YCAL_HM1D_MATE_YN, YCAL_HM2D_WOMN_YN,"
                       " YCAL_HM1D_FAM_60_CNT, YCAL_HM1D_FAM_20_CNT, YCAL_HM1D_FAM_YO_CNT, YCAL_HM2D_OLD_CNT,"
                       " YCAL_HM2D_OBS_CNT) VALUES ('2091', '%1', '1', 'Y', 'N', '2091-01-01', '2091-12-31',"
                       " 'Y', 'N', 1, 2, NULL, 1, 0)")
            .arg(Staff));
    s_admin->execute(QStringLiteral("INSERT INTO QE023DT (YCAL_YEAR, EMP_NO, YCAL_SEQ_NO, YCAL_CHID) VALUES"
                                    " ('2091', '%1', 2, '1'), ('2091', '%1', 3, '1'), ('2091', '%1', 4, NULL)")
                         .arg(Staff));
    const auto set = [&](const char *values) {
        return QStringLiteral("UPDATE QD040MS SET %1").arg(QLatin1String(values)) + staff;
    };
    const char *results = "PAY_HMND_MATE_YN = 'Y', PAY_HMND_PRNT_CNT = 1, PAY_HMND_CHLD_CNT = 2, PAY_HMND_BRTH_CNT = 0,"
                          " PAY_HMND_OLD_CNT = 1, PAY_HMND_OBS_CNT = 0, PAY_HMND_WOMN_YN = 'N', PAY_HMND_REAR_CNT = 2";
    const char *refused = "연말정산 결과대로만 저장됩니다";
    const QStringList before = fingerprint({ QStringLiteral("QD040MS") });
    expectWrites({
        { settlement,
            QStringLiteral("UPDATE QD040MS SET PAY_HMND_CHLD_CNT = 99, PAY_HMND_REAR_CNT = 99, PAY_HMND_PRNT_CNT = 99"
                           " WHERE EMP_NO = '%1'")
                .arg(settlement),
            refused },
        { settlement, set("PAY_HMND_CHLD_CNT = -9, PAY_HMND_MATE_YN = 'X', PAY_HMND_OBS_CNT = NULL"), refused },
        { settlement, set(results), "" },
        { settlement,
            set(results).replace(QStringLiteral("PAY_HMND_CHLD_CNT = 2"), QStringLiteral("PAY_HMND_CHLD_CNT = 3")),
            refused },
        { settlement,
            set(results).replace(QStringLiteral("PAY_HMND_REAR_CNT = 2"), QStringLiteral("PAY_HMND_REAR_CNT = NULL")),
            refused },
        { settlement,
            set(results).replace(QStringLiteral("PAY_HMND_WOMN_YN = 'N'"), QStringLiteral("PAY_HMND_WOMN_YN = 'Y'")),
            refused },
    });
    for (const char *unlisted : { "YCAL_TYPE = '2'", "YCAL_CALC_YN = 'N'" }) {
        s_admin->execute(QStringLiteral("UPDATE QE020MS SET %1 WHERE YCAL_YEAR = '2091' AND EMP_NO = '%2'")
                             .arg(QLatin1String(unlisted), Staff));
        expectWrites({ { settlement, set(results), refused } });
        s_admin->execute(
            QStringLiteral("UPDATE QE020MS SET YCAL_TYPE = '1', YCAL_CALC_YN = 'Y' WHERE YCAL_YEAR = '2091'"
                           " AND EMP_NO = '%1'")
                .arg(Staff));
    }
    EXPECT_EQ(fingerprint({ QStringLiteral("QD040MS") }), before);
    // The screen's copy of the year, in the clerk's own session.
    {
        auto clerk = signIn(settlement);
        db::Transaction tx(*clerk);
        EXPECT_EQ(copyDependants(*clerk, settlement, QStringLiteral("2091")), 1);
        tx.commit();
    }
    EXPECT_EQ(scalar(*s_admin, payBase + staff), u"Y|1|2|0|1|0|N|2");
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '%1'").arg(settlement));
    s_admin->execute(QStringLiteral("DELETE FROM QE023DT WHERE YCAL_YEAR = '2091' AND EMP_NO = '%1'").arg(Staff));
    s_admin->execute(QStringLiteral("DELETE FROM QE020MS WHERE YCAL_YEAR = '2091' AND EMP_NO = '%1'").arg(Staff));
    s_admin->execute(restore + staff);
}

// The pay clerk (the pay base QDI090, the insurances QDI120) stores in the pay base the values his
// screens take: no negative dependant count or insurance grade, no switch but 'Y' or 'N', no
// withholding level but those of the radio group; the pay base screen's save of the same row lands,
// and so does the insurances screen's negative amount.
TEST_F(RolesTest, ThePayBaseKeepsTheValuesOfThePayClerksScreens)
{
    const HrFlagGiven hrFlag(Clerk);
    const QString own = QStringLiteral(" WHERE EMP_NO = '%1'").arg(Clerk);
    const auto set
        = [&](const char *values) { return QStringLiteral("UPDATE QD040MS SET %1").arg(QLatin1String(values)) + own; };
    expectWritesKeep(
        {
            { Clerk, set("PAY_HMND_CHLD_CNT = -5"), "QD040MS.PAY_HMND_CHLD_CNT: '-5', 0 이상만 저장됩니다" },
            { Clerk, set("PAY_HINS_GRADE = -1"), "QD040MS.PAY_HINS_GRADE: '-1', 0 이상만 저장됩니다" },
            { Clerk, set("PAY_HINS_YN = 'Q'"), "QD040MS.PAY_HINS_YN: 'Q', Y 또는 N만 저장됩니다" },
            { Clerk, set("PAY_TAX_RATE = '9'"), "QD040MS.PAY_TAX_RATE: '9', 0, 1 또는 2만 저장됩니다" },
            { Clerk,
                set("PAY_HMND_MATE_YN = 'Y', PAY_HMND_PRNT_CNT = 2, PAY_HMND_CHLD_CNT = 0, PAY_HMND_REAR_CNT = NULL,"
                    " PAY_HINS_GRADE = 0, PAY_HINS_YN = 'N', PAY_EINS_YN = 'Y', PAY_TAX_RATE = '0', PAY_HINS_AMT = "
                    "99000"),
                "" },
            { Clerk, set("PAY_TAX_RATE = NULL, PAY_HINS_AMT = -12000, PAY_NPNS_AMT = -1"), "" },
        },
        { QStringLiteral("QD040MS") });
}

// Of the pay tables besides the results, a user outside the pay group and HR reads his own rows
// only while his rights hold a screen that shows them (the fixed allowances by the points lookup,
// the salary step by the monthly attendance or, once his pay password was given, by his pay
// statement, the insurance premiums by the insurance statistics; his retirement settlements only
// the HR department's retirement screens show), none of his fixed deductions, and
// nothing of the pay exceptions or the credit union's contracts and payments; HR reads them all.
TEST_F(RolesTest, OwnPayRowsAreReadWhereAScreenShowsThem)
{
    const struct
    {
        const char *table, *columns, *values, *key;
        const char *screens; // the screens of those tried by which he reads his row; "" none, nullptr not granted
    } cases[] = {
        { "QD041DT", "PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_AMT", "'01', 'B001', '2090-05-01', 1",
            "PALW_BGN_DATE = '2090-05-01'", "QIS154,QBS090" },
        { "QD042DT", "PAY_CODE, DEDU_CODE, PDED_BGN_YM, PDED_AMT", "'01', 'C001', '209005', 1",
            "PDED_BGN_YM = '209005'", "" },
        { "QD050MS", "PSCL_BGN_DATE, PSCL_SAL_CLS_CODE", "'2090-05-01', '01'", "PSCL_BGN_DATE = '2090-05-01'",
            "QBS090" },
        { "QD130MS", "PAY_YM", "'209005'", "PAY_YM = '209005'", "QDS130" },
        { "QD140MS", "PAY_YM", "'209005'", "PAY_YM = '209005'", "QDS130" },
        { "QD160MS", "PAY_YM", "'209005'", "PAY_YM = '209005'", "QDS130" },
        { "QE010MS", "RCAL_RET_DATE, RCAL_TYPE", "'2090-05-01', '2'", "RCAL_RET_DATE = '2090-05-01'", "" },
        { "QD070MS", "PAY_CODE, PYEX_BGN_YM", "'01', '209005'", "PYEX_BGN_YM = '209005'", nullptr },
        { "QD080MS", "KFCC_SEQ_NO", "98", "KFCC_SEQ_NO = 98", nullptr },
        { "QD080DT", "KFCC_SEQ_NO, KFCC_DEDU_DATE, PAY_CODE", "98, '2090-05-25', '01'", "KFCC_SEQ_NO = 98", nullptr },
    };
    for (const auto &c : cases)
        s_admin->execute(QStringLiteral("INSERT INTO %1 (EMP_NO, %2) VALUES ('%3', %4)")
                             .arg(QLatin1String(c.table), QLatin1String(c.columns), Staff, QLatin1String(c.values)));
    const QString payPassword
        = scalar(*s_admin, QStringLiteral("SELECT PAY_PW FROM QD040MS WHERE EMP_NO = :pEMP_NO"), Staff);
    // What the employee reads of each table: his row ("1"), nothing ("0") or a refusal.
    const auto reads = [&](db::Connection &user, const auto &c) {
        const QString mine = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EMP_NO = '%2' AND %3")
                                 .arg(QLatin1String(c.table), Staff, QLatin1String(c.key));
        const QString refused = failure(user, mine);
        return refused.isEmpty() ? scalar(user, mine) : refused;
    };
    {
        // His self-service screens show none of them.
        auto staff = signIn(Staff);
        auto hr = signIn(Hr);
        for (const auto &c : cases) {
            if (c.screens)
                EXPECT_EQ(reads(*staff, c), QStringLiteral("0")) << c.table;
            else
                EXPECT_TRUE(reads(*staff, c).contains(QLatin1String("permission denied"))) << c.table;
            EXPECT_EQ(reads(*hr, c), QStringLiteral("1")) << c.table;
        }
    }
    // (The insurance statistics are the HR department's screen, whose holders read every row.)
    for (const char *screen : { "QIS154", "QBS090" }) {
        giveProgram(Staff, QLatin1String(screen), true);
        {
            auto staff = signIn(Staff);
            for (const auto &c : cases)
                if (c.screens)
                    EXPECT_EQ(reads(*staff, c),
                        QString::fromLatin1(c.screens).split(u',').contains(QLatin1String(screen))
                            ? QStringLiteral("1")
                            : QStringLiteral("0"))
                        << screen << " " << c.table;
        }
        giveProgram(Staff, QLatin1String(screen), false);
    }
    {
        // His pay statement shows his salary step beside his pay results, after his pay password.
        auto staff = signIn(Staff);
        s_admin->execute(QStringLiteral("UPDATE QD040MS SET PAY_PW = '%1' WHERE EMP_NO = '%2'")
                             .arg(security::hashPassword(QStringLiteral("135246"), 1000), Staff));
        liftTryLocks();
        EXPECT_TRUE(payroll::PayPassword::check(*staff, Staff, QStringLiteral("135246")).right);
        for (const auto &c : cases)
            if (c.screens)
                EXPECT_EQ(
                    reads(*staff, c), qstrcmp(c.table, "QD050MS") == 0 ? QStringLiteral("1") : QStringLiteral("0"))
                    << c.table;
    }
    s_admin->execute(
        QStringLiteral("UPDATE QD040MS SET PAY_PW = NULLIF('%1', '') WHERE EMP_NO = '%2'").arg(payPassword, Staff));
    for (auto c = std::rbegin(cases); c != std::rend(cases); ++c)
        s_admin->execute(QStringLiteral("DELETE FROM %1 WHERE EMP_NO = '%2' AND %3")
                             .arg(QLatin1String(c->table), Staff, QLatin1String(c->key)));
}

// The employee's self-service pay statement shows his own pay under his role once he gave his pay
// password in the session, as the personal pay view asks it: nothing before, after a wrong one, in
// another session, or by a note of his own making; never another's.
TEST_F(RolesTest, SelfServiceReadsTheUsersOwnPay)
{
    const QStringList tables { QStringLiteral("QD110MS"), QStringLiteral("QD111DT"), QStringLiteral("QD112DT"),
        QStringLiteral("QD150MS"), QStringLiteral("QD310MS"), QStringLiteral("QD311DT"), QStringLiteral("QD312DT") };
    // Per table: his rows as the owner counts them, and what the user reads.
    const auto counts = [&](db::Connection &c) {
        QStringList seen;
        for (const QString &t : tables)
            seen << scalar(c, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EMP_NO = :pEMP_NO").arg(t), Staff);
        return seen.join(u' ');
    };
    const QString own = counts(*s_admin);
    ASSERT_GT(
        scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM QD111DT WHERE EMP_NO = :pEMP_NO"), Staff).toInt(), 0);
    const QString none = QStringLiteral("0 0 0 0 0 0 0");
    auto staff = signIn(Staff);
    EXPECT_EQ(counts(*staff), none);
    s_admin->execute(QStringLiteral("UPDATE QD040MS SET PAY_PW = '%1' WHERE EMP_NO = '%2'")
                         .arg(security::hashPassword(QStringLiteral("135246"), 1000), Staff));
    liftTryLocks();
    EXPECT_FALSE(payroll::PayPassword::check(*staff, Staff, QStringLiteral("999999")).right);
    EXPECT_EQ(counts(*staff), none);
    {
        // A note of his own making opens nothing.
        auto forger = signIn(Staff);
        failure(*forger, QStringLiteral("CREATE TEMP TABLE insa_pay_unlocked (emp text)"));
        failure(*forger, QStringLiteral("INSERT INTO pg_temp.insa_pay_unlocked VALUES ('%1')").arg(Staff));
        EXPECT_EQ(counts(*forger), none);
    }
    EXPECT_TRUE(payroll::PayPassword::check(*staff, Staff, QStringLiteral("135246")).right);
    EXPECT_EQ(counts(*staff), own);
    EXPECT_EQ(scalar(*staff, QStringLiteral("SELECT COUNT(*) FROM QD110MS WHERE EMP_NO <> :pEMP_NO"), Staff),
        QStringLiteral("0"));
    EXPECT_EQ(scalar(*staff, QStringLiteral("SELECT COALESCE(SUM(PAY_REAL_AMT), 0) FROM QD110MS")),
        scalar(*s_admin, QStringLiteral("SELECT COALESCE(SUM(PAY_REAL_AMT), 0) FROM QD110MS WHERE EMP_NO = :pEMP_NO"),
            Staff));
    // Another session asks it again.
    auto again = signIn(Staff);
    EXPECT_EQ(counts(*again), none);
}

// The employee confirms his own pay statement through the server, once, and nobody else's, and only
// one his screen lists (from its opening day, a total above zero, a code below '70'); his role writes
// no column of the pay results itself, the confirmation's neither.
TEST_F(RolesTest, AnEmployeeConfirmsOnlyHisOwnPayStatementOnce)
{
    const QString key = scalar(*s_admin,
        QStringLiteral("SELECT PAY_YM || PAY_CODE FROM QD110MS WHERE EMP_NO = :pEMP_NO"
                       " ORDER BY PAY_YM DESC, PAY_CODE LIMIT 1"),
        Staff);
    ASSERT_EQ(key.size(), 8);
    const QString month = key.left(6), code = key.mid(6);
    const QString other = scalar(*s_admin,
        QStringLiteral("SELECT MIN(EMP_NO) FROM QD110MS WHERE PAY_YM = '%1' AND PAY_CODE = '%2' AND EMP_NO <> :pEMP_NO")
            .arg(month, code),
        Staff);
    ASSERT_FALSE(other.isEmpty());
    s_admin->execute(QStringLiteral("UPDATE QD110MS SET CHECK_YN = 'N', CHECK_DATE = NULL WHERE PAY_YM = '%1'"
                                    " AND PAY_CODE = '%2' AND EMP_NO IN ('%3', '%4')")
                         .arg(month, code, Staff, other));
    const auto confirm = [&](const QString &emp) {
        return QStringLiteral("SELECT insa_confirm_pay_statement('%1', '%2', '%3', 'x', '127.0.0.1')")
            .arg(month, code, emp);
    };
    const QString row
        = QStringLiteral(" WHERE PAY_YM = '%1' AND PAY_CODE = '%2' AND EMP_NO = '%3'").arg(month, code, Staff);
    const QString total = scalar(*s_admin, QStringLiteral("SELECT PAY_ALLW_TOT_AMT FROM QD110MS") + row);
    // A copy of the run and the statement under a code the screen never lists.
    for (const QString &table : { QStringLiteral("QD100MS"), QStringLiteral("QD110MS") }) {
        s_admin->execute(
            QStringLiteral("CREATE TEMP TABLE pay_copy AS SELECT * FROM %1 WHERE PAY_YM = '%2' AND"
                           " PAY_CODE = '%3' AND %4")
                .arg(table, month, code,
                    table == u"QD110MS" ? QStringLiteral("EMP_NO = '%1'").arg(Staff) : QStringLiteral("TRUE")));
        s_admin->execute(QStringLiteral("UPDATE pay_copy SET PAY_CODE = '71'"));
        s_admin->execute(QStringLiteral("INSERT INTO %1 SELECT * FROM pay_copy ON CONFLICT DO NOTHING").arg(table));
        s_admin->execute(QStringLiteral("DROP TABLE pay_copy"));
    }
    auto staff = signIn(Staff);
    // Not before his pay password, as the screen lists his pay only behind it.
    EXPECT_TRUE(failure(*staff, confirm(Staff)).contains(QStringLiteral("급여 비밀번호를 확인한 뒤에")));
    givePayPassword(*staff, Staff);
    const struct
    {
        QString setup; // run as the administrator first
        QString sql;
        QString result; // the value returned, or a refusal the error contains
    } cases[] = {
        { {}, confirm(other), QStringLiteral("ORA-20981") },
        { {}, QStringLiteral("UPDATE QD110MS SET CHECK_YN = 'Y' WHERE EMP_NO = '%1'").arg(Staff),
            QStringLiteral("permission denied") },
        { QStringLiteral("UPDATE QD110MS SET PAY_DATE = add_days(insa_today(), 1 + (SELECT to_num(ITEM1) FROM"
                         " ZX010MS WHERE HEAD = 'Q047' AND DETAIL = PAY_CODE))")
                + row,
            confirm(Staff), QStringLiteral("ORA-20981") },
        { QStringLiteral("UPDATE QD110MS SET PAY_DATE = add_days(insa_today(), (SELECT to_num(ITEM1) FROM"
                         " ZX010MS WHERE HEAD = 'Q047' AND DETAIL = PAY_CODE)), PAY_ALLW_TOT_AMT = 0")
                + row,
            confirm(Staff), QStringLiteral("ORA-20981") },
        { {}, QStringLiteral("SELECT insa_confirm_pay_statement('%1', '71', '%2', 'x', '127.0.0.1')").arg(month, Staff),
            QStringLiteral("ORA-20981") },
        { QStringLiteral("UPDATE QD110MS SET PAY_ALLW_TOT_AMT = %1").arg(total) + row, confirm(Staff),
            QStringLiteral("1") },
        { {}, confirm(Staff), QStringLiteral("0") },
    };
    for (const auto &c : cases) {
        if (!c.setup.isEmpty())
            s_admin->execute(c.setup);
        QString got;
        try {
            got = db::Query::scalar(*staff, c.sql);
        } catch (const db::DbError &e) {
            got = e.message();
        }
        EXPECT_TRUE(got == c.result || (c.result.size() > 1 && got.contains(c.result)))
            << c.sql.toStdString() << " gave " << got.toStdString();
    }
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT string_agg(EMP_NO || COALESCE(CHECK_YN, '-') || COALESCE(U_EMP_NO, '-'), ' '"
                                 " ORDER BY EMP_NO <> :pEMP_NO) FROM QD110MS WHERE PAY_YM = '%1' AND PAY_CODE = '%2'"
                                 " AND EMP_NO IN (:pEMP_NO, '%3')")
                      .arg(month, code, other),
                  Staff)
                  .section(u' ', 0, 0),
        Staff + QStringLiteral("Y") + Staff);
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT COALESCE(CHECK_YN, '-') FROM QD110MS WHERE PAY_YM = '%1' AND PAY_CODE = '%2'"
                                 " AND EMP_NO = '%3'")
                      .arg(month, code, other)),
        QStringLiteral("N"));
}

// An employee's year-end settlement: he writes his declarations and no other column of his row, his
// monthly pay comes from payroll through the server (insa_year_end_pay_months) and he removes it
// only with his year; the statements by which he once raised his refund change nothing.
TEST_F(RolesTest, AnEmployeeWritesHisYearEndDeclarationsAndNothingThePayrollOrTheCalculationMade)
{
    const QString year = QStringLiteral("2094");
    // The team leader declares his year on the year-end entry (QEI110), which removes his rows too,
    // in the year's input period.
    setException(Team, "QEI110", "Y");
    inputPeriod({ "2094" });
    s_admin->execute(QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_CALC_YN, YCAL_CLOSE_YN,"
                                    " YCAL_INCM_TAX_STND_AMT, YCAL_TAXD_TOT_AMT) VALUES ('%1', '%2', '1', 'Y', 'N',"
                                    " 30000000, 1500000)")
                         .arg(Team, year));
    s_admin->execute(QStringLiteral("INSERT INTO QE021DT (EMP_NO, YCAL_YEAR, YCAL_PAY_YM, YCAL_SAL_AMT,"
                                    " YCAL_TAX_INCM_AMT) VALUES ('%1', '%2', '%3', 4000000, 120000)")
                         .arg(Team, year, year + QStringLiteral("12")));
    const QString own = QStringLiteral(" WHERE EMP_NO = '%1' AND YCAL_YEAR = '%2'").arg(Team, year);
    const std::vector<WriteCase> cases {
        // His monthly pay and tax withheld, which the calculation reads.
        { Team,
            "UPDATE QE021DT SET YCAL_TAX_INCM_AMT = YCAL_TAX_INCM_AMT + 1000000" + own + " AND YCAL_PAY_YM = '" + year
                + "12'",
            "permission denied" },
        { Team,
            "INSERT INTO QE021DT (EMP_NO, YCAL_YEAR, YCAL_PAY_YM, YCAL_TAX_INCM_AMT) VALUES ('" + Team + "', '" + year
                + "', '" + year + "11', 5000000)",
            "permission denied" },
        { Team, "DELETE FROM QE021DT" + own, "ORA-20983" },
        { Team, "SELECT insa_year_end_pay_months('10000002', '" + year + "', NULL, NULL, NULL)",
            "다른 사원(10000002)의 연말정산 월별 급여는 인사부서에서만 만듭니다 (QE021DT)" },
        { Team, "SELECT * FROM insa_year_end_deduction_lines('10000002', '" + year + "')",
            "다른 사원(10000002)의 급여 공제는 인사부서에서만 가져옵니다 (QD112DT)" },
        // The year-end note takes his own rows alone (a keeper's, anyone's): the commit's refusal would
        // tell him whether another's year stands calculated.
        { Team, "SELECT insa_year_end_rows_noted(NULL, '{\"emp_no\": \"10000002\", \"ycal_year\": \"" + year + "\"}')",
            "다른 사원(10000002)의 연말정산 자료는" },
        { Hr, "SELECT insa_year_end_rows_noted(NULL, '{\"emp_no\": \"10000002\", \"ycal_year\": \"" + year + "\"}')",
            "" },
        // The calculation's figures of his calculated row, printed on the receipt and filed.
        { Team, "UPDATE QE020MS SET YCAL_INCM_TAX_STND_AMT = 1" + own, "ORA-20983" },
        { Team, "UPDATE QE020MS SET YCAL_TAXD_TOT_AMT = 9999999" + own, "ORA-20983" },
        { Team, "UPDATE QE020MS SET YCAL_BGN_DATE = '" + year + "-12-01'" + own, "ORA-20983" },
        { Team, "LOCK TABLE QE021DT IN ACCESS EXCLUSIVE MODE", "" },
        // His declarations of a calculated year left calculated; with the mark to be calculated
        // again, as every save of his screens writes it.
        { Team, "UPDATE QE020MS SET YCAL_HM1D_FAM_20_CNT = 5" + own, "정산 여부를 N으로 돌립니다" },
        { Team, "UPDATE QE020MS SET YCAL_SPCD_3_SELF_AMT = 700000, YCAL_HM1D_FAM_20_CNT = 2, YCAL_CALC_YN = 'N'" + own,
            "" },
    };
    const QStringList tables { QStringLiteral("QE021DT") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(tables), before);
    EXPECT_EQ(scalar(*s_admin, "SELECT YCAL_INCM_TAX_STND_AMT || ' ' || YCAL_TAXD_TOT_AMT FROM QE020MS" + own),
        "30000000 1500000");

    // Removed with his year, his months are made again from payroll when he registers it anew.
    auto team = signIn(Team);
    {
        db::Transaction tx(*team);
        team->execute("DELETE FROM QE021DT" + own);
        team->execute("DELETE FROM QE020MS" + own);
        tx.commit();
    }
    EXPECT_EQ(scalar(*s_admin, "SELECT COUNT(*) FROM QE021DT" + own), "0");
    // His last year of pay, whose months are set aside meanwhile: made again from payroll.
    const QString paid = scalar(
        *s_admin, QStringLiteral("SELECT MAX(SUBSTR(PAY_YM, 1, 4)) FROM QD111DT WHERE EMP_NO = :pEMP_NO"), Team);
    ASSERT_FALSE(paid.isEmpty());
    const QString kept = QStringLiteral(" WHERE EMP_NO = '%1' AND YCAL_YEAR = '%2'").arg(Team, paid);
    ASSERT_EQ(scalar(*s_admin, "SELECT COUNT(*) FROM QE020MS" + kept + " AND YCAL_CLOSE_YN = 'N'"), "1");
    s_admin->execute("CREATE TEMP TABLE KEPT_QE021DT AS SELECT * FROM QE021DT" + kept);
    s_admin->execute("DELETE FROM QE021DT" + kept);
    const QString made = scalar(*s_admin,
        QStringLiteral("SELECT COUNT(DISTINCT L.PAY_YM) FROM QD111DT L WHERE L.EMP_NO = :pEMP_NO"
                       " AND SUBSTR(L.PAY_YM, 1, 4) = '%1' AND LENGTH(L.PAY_CODE) = 2 AND L.PAY_CODE < '70'")
            .arg(paid),
        Team);
    ASSERT_NE(made, "0");
    // (Made in the year's input period, as his screens make them.)
    keepAside("QE050MS", QStringLiteral("YCAL_YEAR = '%1'").arg(paid));
    s_admin->execute(QStringLiteral("DELETE FROM QE050MS WHERE YCAL_YEAR = '%1'").arg(paid));
    inputPeriod({ qPrintable(paid) });
    const QString makeMonths
        = QStringLiteral("SELECT insa_year_end_pay_months(:pEMP_NO, '%1', NULL, '%1-12-31 09:00:00', '10.0.0.1')")
              .arg(paid);
    EXPECT_EQ(scalar(*team, makeMonths, Team), made);
    EXPECT_EQ(
        scalar(*team,
            QStringLiteral("SELECT COUNT(*) || ' ' || MIN(U_EMP_NO) FROM QE021DT WHERE YCAL_YEAR = '%1'").arg(paid)),
        made + u' ' + Team);
    // Once made, they are not made again.
    EXPECT_EQ(scalar(*team, makeMonths, Team), "0");
    s_admin->execute("DELETE FROM QE021DT" + kept);
    s_admin->execute(QStringLiteral("INSERT INTO QE021DT SELECT * FROM KEPT_QE021DT"));
    s_admin->execute(QStringLiteral("DROP TABLE KEPT_QE021DT"));
    giveBack("QE050MS", QStringLiteral("YCAL_YEAR = '%1'").arg(paid));
    setException(Team, "QEI110", nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QE050MS WHERE YCAL_YEAR = '2094'"));
}

// An employee writes his year-end rows only in the year's input period, as his self-service screens
// open them ("이용기간이 아닙니다."): not in a year whose period has passed or has none; in the period
// his declarations land.
TEST_F(RolesTest, AnEmployeeWritesHisYearEndOnlyInTheInputPeriod)
{
    const QString today = scalar(*s_admin, QStringLiteral("SELECT insa_today()"));
    inputPeriod({ "2085" });
    inputPeriod({ "2086" }, QString::number(today.left(4).toInt() + 1) + QStringLiteral("-01-15"));
    s_admin->execute(QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_CALC_YN, YCAL_CLOSE_YN)"
                                    " VALUES ('%1', '2085', '1', 'N', 'N'), ('%1', '2086', '1', 'N', 'N')")
                         .arg(Staff));
    const auto own = [](const char *year) {
        return QStringLiteral(" WHERE EMP_NO = '%1' AND YCAL_YEAR = '%2'").arg(Staff, QLatin1String(year));
    };
    const auto previous = [](const char *year) {
        return QStringLiteral("INSERT INTO QE022DT (EMP_NO, YCAL_YEAR, YCAL_SEQ_NO, YCAL_SAL_TOT_AMT) VALUES"
                              " ('%1', '%2', 1, 50000000)")
            .arg(Staff, QLatin1String(year));
    };
    // The labour keeper, whose rights hold no year-end screen, has a year in its period too.
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    s_admin->execute(QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_CALC_YN, YCAL_CLOSE_YN)"
                                    " VALUES ('%1', '2085', '1', 'N', 'N')")
                         .arg(labour));
    const QString his = QStringLiteral(" WHERE EMP_NO = '%1' AND YCAL_YEAR = '2085'").arg(labour);
    const auto months = [](const QString &emp, const char *year) {
        return QStringLiteral("SELECT insa_year_end_pay_months('%1', '%2', NULL, NULL, NULL)")
            .arg(emp, QLatin1String(year));
    };
    const QStringList tables { QStringLiteral("QE020MS"), QStringLiteral("QE021DT"), QStringLiteral("QE022DT") };
    const QStringList before = fingerprint(tables);
    expectWrites({
        // Without a screen that writes them, in the period.
        { labour, "UPDATE QE020MS SET YCAL_HM1D_FAM_20_CNT = 5" + his, "연말정산 자료를 저장할 화면 권한이 없습니다" },
        { labour,
            QStringLiteral("INSERT INTO QE022DT (EMP_NO, YCAL_YEAR, YCAL_SEQ_NO) VALUES ('%1', '2085', 9)").arg(labour),
            "화면 권한이 없습니다" },
        { labour, months(labour, "2085"), "의 저장에서만 만듭니다 (QE021DT" },
        { labour, QStringLiteral("SELECT * FROM insa_year_end_deduction_lines('%1', '2085')").arg(labour),
            "연말정산의 보험료와 조합비는" },
        // (Their check of the caller, and the pay base's counts a new row may take, are the server's.)
        { Staff, "SELECT insa_year_end_registration_caller('" + Staff + "', '2085', 'qe021dt', 'QE021DT', '', '', '')",
            "permission denied" },
        { Staff, "SELECT insa_year_end_pay_base_counts('" + Staff + "')", "permission denied" },
        // A year whose input period has not begun, and years without one.
        { Staff, "UPDATE QE020MS SET YCAL_SPCD_3_SELF_AMT = 9999999" + own("2086"), "이용기간이 아닙니다" },
        { Staff, months(Staff, "2086"), "이용기간이 아닙니다" },
        { Staff, previous("2086"), "이용기간이 아닙니다" },
        { Staff, QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR) VALUES ('%1', '2019')").arg(Staff),
            "이용기간이 아닙니다" },
        { Staff, QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR) VALUES ('%1', 'ABCD')").arg(Staff),
            "이용기간이 아닙니다" },
        // The year in its period, its amounts and counts as the screens' digits give them: none below
        // zero (a negative insurance refund would raise the medical base), whatever the table.
        { Staff, "UPDATE QE020MS SET YCAL_SPCD_6_MEDI_INSU_AMT = -5000000, YCAL_SPCD_2_NORM_AMT = 300000" + own("2085"),
            "0 이상의 숫자로" },
        { Staff, "UPDATE QE020MS SET YCAL_HM1D_FAM_20_CNT = -1" + own("2085"), "0 이상의 숫자로" },
        { Staff,
            QStringLiteral("INSERT INTO QE022DT (EMP_NO, YCAL_YEAR, YCAL_SEQ_NO, YCAL_SAL_TOT_AMT) VALUES"
                           " ('%1', '2085', 2, -50000000)")
                .arg(Staff),
            "0 이상의 숫자로" },
        { Staff, "UPDATE QE020MS SET YCAL_SPCD_3_SELF_AMT = 700000" + own("2085"), "" },
        { Staff, "UPDATE QE020MS SET YCAL_SPCD_6_MEDI_INSU_AMT = 0, YCAL_SPCD_2_NORM_AMT = 300000" + own("2085"), "" },
        { Staff, previous("2085"), "" },
        // Each count one digit, as the base data screen takes it; the foreign workers' flat rate
        // for a foreign worker alone.
        { Staff, "UPDATE QE020MS SET YCAL_HM2D_OLD70_CNT = 55, YCAL_HM1D_FAM_20_CNT = 40" + own("2085"),
            "2085: YCAL_HM1D_FAM_20_CNT, YCAL_HM2D_OLD70_CNT)" },
        { Staff, "UPDATE QE020MS SET YCAL_HM2D_OLD70_CNT = 9, YCAL_HM1D_FAM_20_CNT = 0" + own("2085"), "" },
        { Staff, "UPDATE QE020MS SET YCAL_FORG_SMPL_RATE_YN = 'Y'" + own("2085"), "외국인 근로자만" },
    });
    EXPECT_EQ(fingerprint(tables), before);
    const QString country
        = scalar(*s_admin, QStringLiteral("SELECT EMP_CNTRY_IO_TYPE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Staff);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_CNTRY_IO_TYPE = 'O' WHERE EMP_NO = '%1'").arg(Staff));
    expectWritesKeep({ { Staff, "UPDATE QE020MS SET YCAL_FORG_SMPL_RATE_YN = 'Y'" + own("2085"), "" } }, tables);
    s_admin->execute(
        QStringLiteral("UPDATE QA010MS SET EMP_CNTRY_IO_TYPE = '%1' WHERE EMP_NO = '%2'").arg(country, Staff));
    s_admin->execute(QStringLiteral("DELETE FROM QE020MS WHERE YCAL_YEAR IN ('2085', '2086')"));
    s_admin->execute(QStringLiteral("DELETE FROM QE050MS WHERE YCAL_YEAR IN ('2085', '2086')"));
}

// A year-end row's first save holds each count to one digit, as the screens' edits take it, but for
// the household counts the base data screen copies from the employee's pay base as they stand (two
// digits there): for the settlement clerk registering an employee's year and for the employee
// registering his own alike.
TEST_F(RolesTest, ANewYearEndRowTakesOneDigitCountsOrThoseOfThePayBase)
{
    const QString clerk = s_keepers.value(QStringLiteral("settlement"));
    const HrFlagGiven hrFlag(clerk);
    inputPeriod({ "2089" });
    const QString payBase = QStringLiteral("EMP_NO = '%1'").arg(Staff);
    keepAside("QD040MS", payBase);
    s_admin->execute("UPDATE QD040MS SET PAY_HMND_CHLD_CNT = 12, PAY_HMND_PRNT_CNT = 2 WHERE " + payBase);
    const auto registered = [](const char *columns, const char *counts) {
        return QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_CALC_YN, YCAL_CLOSE_YN,"
                              " YCAL_BGN_DATE, YCAL_END_DATE, %1) VALUES ('%2', '2089', '1', 'N', 'N', '2089-01-01',"
                              " '2089-12-31', %3)")
            .arg(QLatin1String(columns), Staff, QLatin1String(counts));
    };
    const char *family = "YCAL_HM1D_FAM_60_CNT, YCAL_HM1D_FAM_20_CNT, YCAL_HM2D_OLD70_CNT";
    const QStringList tables { QStringLiteral("QE020MS") };
    expectWritesKeep(
        {
            { clerk, registered(family, "55, 40, 77"),
                "2089: YCAL_HM1D_FAM_20_CNT, YCAL_HM1D_FAM_60_CNT, YCAL_HM2D_OLD70_CNT)" },
            { clerk, registered(family, "13, 12, 0"), "2089: YCAL_HM1D_FAM_60_CNT)" },
            { clerk, registered("YCAL_SPCD_3_SCH_CNT", "10"), "한 자리 숫자(0~9)로 입력합니다" },
            { Staff, registered(family, "0, 40, 0"), "2089: YCAL_HM1D_FAM_20_CNT)" },
            // The pay base's children as they stand, the others one digit.
            { clerk, registered(family, "9, 12, 9"), "" },
            { Staff, registered(family, "2, 12, 1"), "" },
        },
        tables);
    giveBack("QD040MS", payBase);
    s_admin->execute(QStringLiteral("DELETE FROM QE050MS WHERE YCAL_YEAR = '2089'"));
}

// The results the calculation writes of a year's pay of 40,000,000 with 1,000,000 income tax and
// 100,000 resident tax withheld (QE021DT). (As the year's figures give them: the pay's deduction
// 7,500,000 + 15 % above 15,000,000; the base the income less the worker's own 1,500,000; its tax
// 15 % less 1,260,000; the earned-income credit 715,000 + 30 % above 1,300,000 within 740,000 -
// 0.8 % of the pay above 33,000,000; the standard credit, as the route with the lower tax.)
QString yearEndResults()
{
    return QStringLiteral(
        "YCAL_WKIN_0_SAL_AMT = 40000000, YCAL_WKIN_0_TOT_AMT = 40000000, YCAL_INCM_TOT_AMT = 40000000,"
        " YCAL_INCM_DAMT = 11250000, YCAL_INCM_AMT = 28750000, YCAL_HM1D_SELF_DAMT = 1500000, YCAL_RSLT_INCM_AMT ="
        " 27250000, YCAL_INCM_TAX_STND_AMT = 27250000, YCAL_TAX_AMT = 2827500, YCAL_TAXD_1_DAMT = 684000,"
        " YCAL_STND_DTAX = 130000, YCAL_TAXD_TOT_AMT = 814000, YCAL_TAX_CALC_AMT = 2013500, YCAL_TAX_CALC_INCM_AMT ="
        " 2013500, YCAL_TAX_CALC_RESD_AMT = 201350, YCAL_TAX_PAYM_0_INCM_AMT = 1000000, YCAL_TAX_PAYM_0_RESD_AMT ="
        " 100000, YCAL_TAX_RSLT_INCM_AMT = 1013500, YCAL_TAX_RSLT_RESD_AMT = 101350");
}

// The settlement clerk, given the HR flag that opens the settlement screens to him, writes the
// settlements as those screens do. A year-end year is marked calculated only by the calculation
// (QEI130), with its results and without a changed declaration, and its saves mark it 'N'; a keeper
// whose screens write only the declarations writes nothing else. A retirement settlement stays the
// employee's, of its date and kind; its flags are only those its screens set ('N' on a save, 'Y'
// by the calculation of a saved one), and a calculated one keeps the figures the calculation gives,
// else it is saved as to be calculated again.
TEST_F(RolesTest, TheSettlementClerkWritesTheSettlementsAsTheirScreensDo)
{
    const QString clerk = s_keepers.value(QStringLiteral("settlement"));
    const HrFlagGiven hrFlag(clerk);
    // A year registered but not calculated (no results) and one calculated; no input period: the
    // clerk's screens need none.
    s_admin->execute(QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_CALC_YN, YCAL_CLOSE_YN)"
                                    " VALUES ('%1', '2087', '1', 'N', 'N')")
                         .arg(Staff));
    // The year's pay and tax withheld, and the results the calculation draws from them.
    s_admin->execute(
        QStringLiteral("INSERT INTO QE021DT (EMP_NO, YCAL_YEAR, YCAL_PAY_YM, YCAL_SAL_AMT, YCAL_TAX_INCM_AMT,"
                       " YCAL_TAX_RESD_AMT) VALUES ('%1', '2087', '208712', 40000000, 1000000, 100000)")
            .arg(Staff));
    const QString results = yearEndResults();
    s_admin->execute(QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_CALC_YN, YCAL_CLOSE_YN)"
                                    " VALUES ('%1', '2088', '1', 'Y', 'N')")
                         .arg(Staff));
    s_admin->execute(
        QStringLiteral("UPDATE QE020MS SET %1 WHERE EMP_NO = '%2' AND YCAL_YEAR = '2088'").arg(results, Staff));
    // A calculated retirement settlement and a saved one not calculated.
    const QString calculated = QStringLiteral(
        "RCAL_CALC_YN = 'Y', RCAL_CLOSE_YN = 'N', RCAL_MNG_NO = '20870001', RCAL_RET_AMT = 30000000, RCAL_HONR_AMT ="
        " 5000000, RCAL_RET_TOT_AMT = 35000000, RCAL_TAX_REAL_INCM_AMT = 300000, RCAL_TAX_CALC_RESD_AMT = 30000,"
        " RCAL_RET_REAL_AMT = 34670000");
    s_admin->execute(
        QStringLiteral("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_CALC_YN, RCAL_CLOSE_YN)"
                       " VALUES ('%1', '2087-03-31', '1', 'N', 'N'), ('%1', '2087-04-30', '1', 'N', 'N')")
            .arg(Staff));
    s_admin->execute(QStringLiteral("UPDATE QE010MS SET %1 WHERE EMP_NO = '%2' AND RCAL_RET_DATE = '2087-03-31'")
                         .arg(calculated, Staff));
    // Every column the calculation writes, each a value (the tax columns as the calculation leaves
    // them without tax: 0).
    s_admin->execute(
        QStringLiteral("UPDATE QE010MS SET %1 WHERE EMP_NO = '%2' AND RCAL_RET_DATE = '2087-03-31'")
            .arg(scalar(*s_admin,
                     QStringLiteral("SELECT string_agg(k || ' = COALESCE(' || k || ', 0)', ', ') FROM"
                                    " unnest(insa_retirement_calculated()) k WHERE k NOT IN ('rcal_mng_no',"
                                    " 'rcal_calc_yn')")),
                Staff));
    const auto year = [](const QString &set, const char *y) {
        return QStringLiteral("UPDATE QE020MS SET %1 WHERE EMP_NO = '%2' AND YCAL_YEAR = '%3'")
            .arg(set, Staff, QLatin1String(y));
    };
    // The results with one figure of them another, marked calculated.
    const auto altered = [&results](const char *from, const char *to) {
        return QString(results).replace(QLatin1String(from), QLatin1String(to))
            + QStringLiteral(", YCAL_CALC_YN = 'Y'");
    };
    const auto retirement = [](const QString &set, const char *day) {
        return QStringLiteral("UPDATE QE010MS SET %1 WHERE EMP_NO = '%2' AND RCAL_RET_DATE = '2087-%3'")
            .arg(set, Staff, QLatin1String(day));
    };
    const QStringList tables { QStringLiteral("QE020MS"), QStringLiteral("QE010MS") };
    const QStringList before = fingerprint(tables);
    expectWrites({
        // Year-end: marked calculated without a calculation, with a changed declaration, or to a
        // flag the screens never write; closed over such a mark.
        { clerk, year(QStringLiteral("YCAL_CALC_YN = 'Y'"), "2087"), "ORA-20983" },
        { clerk, year(results + QStringLiteral(", YCAL_CALC_YN = 'Y', YCAL_SPCD_3_SELF_AMT = 9000000"), "2087"),
            "ORA-20983" },
        { clerk, year(QStringLiteral("YCAL_CALC_YN = 'X'"), "2088"), "ORA-20983" },
        { clerk, year(QStringLiteral("YCAL_CALC_YN = 'Y', YCAL_CLOSE_YN = 'Y'"), "2087"), "ORA-20983" },
        // Results that the calculation never writes together: a tax decided that is no income tax,
        // resident tax or tax less credits, a pay that is not the year's, a negative result.
        { clerk, year(altered("YCAL_TAX_CALC_INCM_AMT = 2013500", "YCAL_TAX_CALC_INCM_AMT = 123"), "2087"),
            "계산과 맞지 않음: YCAL_TAX_CALC_INCM_AMT 123 <> 2013500" },
        { clerk, year(altered("YCAL_TAX_CALC_RESD_AMT = 201350", "YCAL_TAX_CALC_RESD_AMT = 5"), "2087"),
            "YCAL_TAX_CALC_RESD_AMT 5 <> 201350" },
        { clerk, year(altered("YCAL_TAX_CALC_AMT = 2013500", "YCAL_TAX_CALC_AMT = 900000"), "2087"),
            "YCAL_TAX_CALC_AMT 900000 <> 2013500" },
        { clerk, year(altered("YCAL_WKIN_0_SAL_AMT = 40000000", "YCAL_WKIN_0_SAL_AMT = 90000000"), "2087"),
            "YCAL_WKIN_0_SAL_AMT 90000000 <> 40000000" },
        { clerk, year(altered("YCAL_TAX_RSLT_INCM_AMT = 1013500", "YCAL_TAX_RSLT_INCM_AMT = 0"), "2087"),
            "YCAL_TAX_RSLT_INCM_AMT 0 <> 1013500" },
        { clerk, year(altered("YCAL_INCM_TAX_STND_AMT = 27250000", "YCAL_INCM_TAX_STND_AMT = -1"), "2087"),
            "음수인 계산 결과: YCAL_INCM_TAX_STND_AMT" },
        // A calculated year kept calculated: its results or its declarations changed.
        { clerk,
            year(QStringLiteral(
                     "YCAL_TAX_CALC_INCM_AMT = -9000000, YCAL_TAX_CALC_RESD_AMT = 5, YCAL_TAX_CALC_AMT = 123"),
                "2088"),
            "정산된 연말정산 자료를 고치는 저장은 정산 여부를 N으로 돌립니다" },
        { clerk, year(QStringLiteral("YCAL_SPCD_3_SELF_AMT = 700000"), "2088"), "정산 여부를 N으로 돌립니다" },
        // The calculation's write, and a save of a calculated year, which marks it 'N'.
        { clerk, year(results + QStringLiteral(", YCAL_CALC_YN = 'Y'"), "2087"), "" },
        { clerk, year(QStringLiteral("YCAL_SPCD_3_SELF_AMT = 700000, YCAL_CALC_YN = 'N'"), "2088"), "" },
        // Retirement: moved to another employee, day or kind; its flags forged; its amounts raised
        // beside the calculated mark; an input changed without the save's mark; an uncalculated one
        // marked calculated.
        { clerk, retirement(QStringLiteral("EMP_NO = '10000009'"), "03-31"), "ORA-20985" },
        { clerk, retirement(QStringLiteral("RCAL_RET_DATE = '2087-05-31', RCAL_END_DATE = '2087-05-31'"), "04-30"),
            "ORA-20985" },
        { clerk, retirement(QStringLiteral("RCAL_TYPE = '2'"), "04-30"), "ORA-20985" },
        { clerk, retirement(QStringLiteral("RCAL_CLOSE_YN = 'Z'"), "04-30"), "ORA-20985" },
        { clerk, retirement(QStringLiteral("RCAL_CLOSE_YN = NULL"), "04-30"), "ORA-20985" },
        { clerk, retirement(QStringLiteral("RCAL_CALC_YN = NULL"), "04-30"), "ORA-20985" },
        { clerk, retirement(QStringLiteral("RCAL_CALC_YN = 'Y'"), "04-30"), "ORA-20985" },
        { clerk, retirement(QStringLiteral("RCAL_RET_AMT = RCAL_RET_AMT + 10000000"), "03-31"), "ORA-20985" },
        { clerk, retirement(QStringLiteral("RCAL_HONR_AMT = 9000000"), "03-31"), "ORA-20985" },
        // The screen's save; amounts typed beside the calculated mark, even added up as the
        // calculation adds them (the calculation's own figures are worked out again on the server).
        { clerk, retirement(QStringLiteral("RCAL_HONR_AMT = 9000000, RCAL_CALC_YN = 'N'"), "03-31"), "" },
        { clerk,
            retirement(QStringLiteral("RCAL_RET_AMT = 31000000, RCAL_RET_TOT_AMT = 36000000, RCAL_RET_REAL_AMT ="
                                      " 35670000"),
                "03-31"),
            "ORA-20985" },
    });
    // The calculation itself under the clerk's role, of a year the demo calculated and no filing
    // closed, again and as a first calculation: its results as it keeps them.
    const QString calculatedYear = scalar(*s_admin,
        QStringLiteral("SELECT MAX(YCAL_YEAR) FROM QE020MS A WHERE YCAL_CALC_YN = 'Y' AND YCAL_YEAR < '2087' AND NOT"
                       " EXISTS (SELECT 1 FROM QE020MS F WHERE F.YCAL_YEAR = A.YCAL_YEAR AND F.YCAL_CLOSE_YN = 'Y')"));
    ASSERT_FALSE(calculatedYear.isEmpty());
    const QString calculatedEmp = scalar(*s_admin,
        QStringLiteral("SELECT MIN(EMP_NO) FROM QE020MS WHERE YCAL_YEAR = '%1' AND YCAL_CALC_YN = 'Y'")
            .arg(calculatedYear));
    {
        auto settler = signIn(clerk);
        db::Transaction tx(*settler);
        try {
            procs::settlement::settleYearEnd(
                *settler, calculatedEmp, calculatedYear, QString(), { clerk, QStringLiteral("10.0.0.1") });
        } catch (const db::DbError &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        EXPECT_EQ(scalar(*settler,
                      QStringLiteral("SELECT YCAL_CALC_YN FROM QE020MS WHERE EMP_NO = '%1' AND YCAL_YEAR = '%2'")
                          .arg(calculatedEmp, calculatedYear)),
            "Y");
        tx.rollback();
        const QString row
            = QStringLiteral(" WHERE EMP_NO = '%1' AND YCAL_YEAR = '%2'").arg(calculatedEmp, calculatedYear);
        s_admin->execute("UPDATE QE020MS SET YCAL_CALC_YN = 'N'" + row);
        db::Transaction first(*settler);
        try {
            procs::settlement::settleYearEnd(
                *settler, calculatedEmp, calculatedYear, QString(), { clerk, QStringLiteral("10.0.0.1") });
        } catch (const db::DbError &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        first.rollback();
        s_admin->execute("UPDATE QE020MS SET YCAL_CALC_YN = 'Y'" + row);
    }
    // A keeper whose screens write only the declarations (the persons' card sums): no result.
    for (const char *program : { "QEI110", "QEI114", "QEI130" })
        setException(clerk, program, "N");
    expectWrites({
        { clerk, year(QStringLiteral("YCAL_TAX_CALC_AMT = 0, YCAL_CALC_YN = 'N'"), "2088"), "ORA-20983" },
        { clerk, year(QStringLiteral("YCAL_SPCD_3_SELF_AMT = 700000, YCAL_CALC_YN = 'N'"), "2088"), "" },
    });
    for (const char *program : { "QEI110", "QEI114", "QEI130" })
        setException(clerk, program, nullptr);
    EXPECT_EQ(fingerprint(tables), before);
    s_admin->execute(QStringLiteral("DELETE FROM QE021DT WHERE YCAL_YEAR = '2087'"));
    s_admin->execute(QStringLiteral("DELETE FROM QE020MS WHERE YCAL_YEAR IN ('2087', '2088')"));
    s_admin->execute(QStringLiteral("DELETE FROM QE010MS WHERE RCAL_RET_DATE LIKE '2087%'"));
}

// The self-service statements of the year-end, under the employee's own role: his registration
// (QEI180) with its satellites, his corrections, his persons' card sums and his confirmation, the
// base data's save of the whole row (QEI110), and the removal of his year with its satellites.
TEST_F(RolesTest, AnEmployeeRegistersAndDeclaresHisYearUnderHisOwnRole)
{
    namespace ps = procs::settlement;
    const QString year = QStringLiteral("2097");
    const QString own = QStringLiteral(" WHERE EMP_NO = '%1' AND YCAL_YEAR = '%2'").arg(Staff, year);
    inputPeriod({ "2097" });
    // (The confirmation is the self-service screen's, QEI180.)
    setException(Staff, "QEI180", "Y");
    // A pay of the year, whose health and employment insurance premiums his registration takes
    // without his pay password.
    for (const char *sql :
        { "INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_CLOSE_YN) VALUES ('209703', '01', '2097-03-25', 'N')",
            "INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_DATE, PAY_RCAL_YN, PAY_ALLW_TOT_AMT, PAY_DEDU_TOT_AMT,"
            " PAY_REAL_AMT, PAY_ACC_DEPT_CODE) VALUES ('209703', '01', ':emp', '2097-03-25', 'N', 300000, 39000,"
            " 261000, 'A100')",
            "INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT) VALUES ('209703', '01', ':emp', "
            "'A001',"
            " 300000)",
            "INSERT INTO QD112DT (PAY_YM, PAY_CODE, EMP_NO, DEDU_CODE, DEDU_AMT) VALUES ('209703', '01', ':emp', "
            "'B011',"
            " 30000), ('209703', '01', ':emp', 'A021', 9000)" })
        s_admin->execute(QString::fromLatin1(sql).replace(QLatin1String(":emp"), Staff));
    auto staff = signIn(Staff);
    const database::CounterUser user { Staff, QStringLiteral("10.0.0.1") };
    ps::SelfServiceBase base;
    base.house = true;
    base.children = 2;
    // The registration takes a number drawn for it, or none, and the period his service gives: no
    // other's number, no period of his choosing.
    const QString registered = QStringLiteral(
        "INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_MNG_NO, YCAL_BGN_DATE, YCAL_END_DATE, YCAL_CALC_YN,"
        " YCAL_CLOSE_YN) VALUES ('%1', '2097', '1', %2, '%3', '%4', 'N', 'N')");
    const char *registration = "연말정산 등록의 관리번호는 그 해의 새 번호로 부여되고 귀속기간은";
    expectWrites({
        { Staff,
            registered.arg(
                Staff, QStringLiteral("'20970001'"), QStringLiteral("2097-01-01"), QStringLiteral("2097-12-31")),
            registration },
        { Staff,
            registered.arg(Staff, QStringLiteral("NULL"), QStringLiteral("2097-11-01"), QStringLiteral("2097-11-30")),
            registration },
        { Staff,
            registered.arg(Staff, QStringLiteral("NULL"), QStringLiteral("2097-01-01"), QStringLiteral("2097-12-31")),
            "" },
    });
    try {
        db::Transaction tx(*staff);
        ps::RegisterSelfService(*staff, Staff, year, base, false, user);
        base.parents = 1;
        ps::UpdateSelfServiceBase(*staff, Staff, year, base, user);
        // His persons as he declares them: two children and a parent of the basic deduction.
        staff->execute(QStringLiteral("INSERT INTO QE023DT (EMP_NO, YCAL_YEAR, YCAL_SEQ_NO, YCAL_RERA, YCAL_BASI)"
                                      " VALUES ('%1', '%2', 11, '4', '1'), ('%1', '%2', 12, '4', '1'),"
                                      " ('%1', '%2', 13, '1', '1')")
                           .arg(Staff, year));
        ps::RefreshCardSums(*staff, Staff, year, user);
        EXPECT_EQ(ps::declarationMismatch(*staff, Staff, year), QString());
        ps::ConfirmDeclaration(*staff, Staff, year, user);
        tx.commit();
    } catch (const db::DbError &e) {
        ADD_FAILURE() << e.message().toStdString();
    }
    EXPECT_EQ(scalar(*s_admin,
                  "SELECT YCAL_HM1D_FAM_20_CNT || ' ' || YCAL_HM1D_FAM_60_CNT || ' ' || YCAL_CALC_YN || ' '"
                  " || (YCAL_CHECK_DATE IS NOT NULL) FROM QE020MS"
                      + own),
        "2 1 N true");
    EXPECT_EQ(scalar(*s_admin,
                  "SELECT YCAL_INSU_12_AMT || ' ' || YCAL_INSU_14_AMT FROM QE023DT" + own + " AND YCAL_SEQ_NO = 1"),
        "30000 9000");
    // His year calculated, his corrections and his persons' sums mark it to be calculated again.
    s_admin->execute("UPDATE QE020MS SET YCAL_CALC_YN = 'Y'" + own);
    try {
        db::Transaction tx(*staff);
        base.parents = 2;
        ps::UpdateSelfServiceBase(*staff, Staff, year, base, user);
        tx.commit();
    } catch (const db::DbError &e) {
        ADD_FAILURE() << e.message().toStdString();
    }
    s_admin->execute("UPDATE QE020MS SET YCAL_CALC_YN = 'Y'" + own);
    try {
        db::Transaction tx(*staff);
        ps::RefreshCardSums(*staff, Staff, year, user);
        tx.commit();
    } catch (const db::DbError &e) {
        ADD_FAILURE() << e.message().toStdString();
    }
    EXPECT_EQ(scalar(*s_admin, "SELECT YCAL_HM1D_FAM_60_CNT || ' ' || YCAL_CALC_YN FROM QE020MS" + own), "2 N");
    // The base data writes every column of the row as it shows it (but those no screen writes), his
    // inputs changed.
    const QString columns = scalar(*s_admin,
        QStringLiteral(
            "SELECT string_agg(column_name, ', ') FROM information_schema.columns WHERE table_schema ="
            " current_schema() AND table_name = 'qe020ms' AND column_name NOT IN ('emp_no', 'ycal_year',"
            " 'ycal_spcd_3_self_amt', 'ycal_calc_yn') AND NOT insa_unwritten_column(table_name, column_name)"));
    EXPECT_EQ(failure(*staff,
                  QStringLiteral("UPDATE QE020MS SET (%1) = (SELECT %1 FROM QE020MS%2), YCAL_SPCD_3_SELF_AMT = 500000,"
                                 " YCAL_CALC_YN = 'N'%2")
                      .arg(columns, own)),
        QString());
    {
        db::Transaction tx(*staff);
        ps::DeleteYearEndRow(*staff, Staff, year);
        tx.commit();
    }
    EXPECT_EQ(scalar(*s_admin, "SELECT COUNT(*) FROM QE020MS" + own), "0");
    EXPECT_EQ(scalar(*s_admin, "SELECT COUNT(*) FROM QE023DT" + own), "0");
    s_admin->execute(QStringLiteral("DELETE FROM QE050MS WHERE YCAL_YEAR = '2097'"));
    for (const char *table : { "QD112DT", "QD111DT", "QD110MS", "QD100MS" })
        s_admin->execute(QStringLiteral("DELETE FROM %1 WHERE PAY_YM = '209703'").arg(QLatin1String(table)));
    setException(Staff, "QEI180", nullptr);
}

// The confirmation of a declaration (YCAL_CHECK_DATE) is the server's stamp: set once, through the
// self-service screen (QEI180), on a year-end row not yet confirmed and by a statement that changes
// nothing else, with the server's clock whatever the statement typed; then it stays. The employee
// and the settlement clerk (HR, who opens anyone's on the screen) alike.
TEST_F(RolesTest, TheDeclarationsConfirmationIsTheServersStamp)
{
    const QString settler = s_keepers.value(QStringLiteral("settlement"));
    // The settlement clerk with the demo's HR flag, by which the screen opens anyone's year.
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(settler));
    inputPeriod({ "2097", "2098" });
    s_admin->execute(QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_CALC_YN, YCAL_CLOSE_YN)"
                                    " VALUES ('%1', '2097', '1', 'N', 'N'), ('%1', '2098', '2', 'N', 'N')")
                         .arg(Staff));
    // His spouse of the basic deduction, whom the year does not declare yet.
    s_admin->execute(QStringLiteral("INSERT INTO QE023DT (EMP_NO, YCAL_YEAR, YCAL_SEQ_NO, YCAL_RERA, YCAL_BASI) VALUES"
                                    " ('%1', '2097', 1, '3', '1')")
                         .arg(Staff));
    const QString own = QStringLiteral(" WHERE EMP_NO = '%1' AND YCAL_YEAR = '2097'").arg(Staff);
    const QString typed = QStringLiteral("UPDATE QE020MS SET YCAL_CHECK_DATE = '2000-01-01 00:00:00'");
    const char *refused = "소득공제 신고서의 확정시간은";
    // Without the screen, nobody confirms.
    expectWrites({ { Staff, typed + own, refused } });
    setException(Staff, "QEI180", "Y");
    expectWrites({
        { Staff,
            QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_CHECK_DATE) VALUES ('%1',"
                           " '2098', '1', '2000-01-01 00:00:00')")
                .arg(Staff),
            refused },
        { Staff, typed + QStringLiteral(", YCAL_HM1D_MATE_YN = 'Y'") + own, refused },
        { settler, typed + QStringLiteral(" WHERE EMP_NO = '%1' AND YCAL_YEAR = '2098'").arg(Staff), refused },
        // A declaration that disagrees with his persons is not confirmed, in the screen's words.
        { Staff, typed + own, "배우자 공제 여부를 확인해주시기 바랍니다." },
    });
    s_admin->execute("UPDATE QE020MS SET YCAL_HM1D_MATE_YN = 'Y'" + own);
    expectWrites({ { settler, typed + own, "" }, { Staff, typed + own, "" } });
    {
        auto staff = signIn(Staff);
        EXPECT_EQ(failure(*staff, typed + own), QString());
    }
    EXPECT_EQ(
        scalar(*s_admin,
            "SELECT CASE WHEN left(YCAL_CHECK_DATE, 10) = insa_today()::text THEN 'today' END FROM QE020MS" + own),
        "today");
    // Confirmed, the stamp stays.
    const QString stamp = scalar(*s_admin, "SELECT YCAL_CHECK_DATE FROM QE020MS" + own);
    expectWrites({
        { Staff, typed + own, refused },
        { Staff, "UPDATE QE020MS SET YCAL_CHECK_DATE = NULL" + own, refused },
        { settler, "UPDATE QE020MS SET YCAL_CHECK_DATE = NULL" + own, refused },
        { Staff, "UPDATE QE020MS SET YCAL_HM1D_HOUSE_YN = 'Y'" + own, "" },
    });
    EXPECT_EQ(scalar(*s_admin, "SELECT YCAL_CHECK_DATE FROM QE020MS" + own), stamp);
    s_admin->execute(QStringLiteral("DELETE FROM QE023DT WHERE YCAL_YEAR = '2097'"));
    s_admin->execute(QStringLiteral("DELETE FROM QE020MS WHERE YCAL_YEAR IN ('2097', '2098')"));
    s_admin->execute(QStringLiteral("DELETE FROM QE050MS WHERE YCAL_YEAR IN ('2097', '2098')"));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '%1'").arg(settler));
    setException(Staff, "QEI180", nullptr);
}

// A closed year-end freezes every table of the employee's year, for him and for the settlement
// clerk alike: each statement that lands on his open year is refused on his closed one. The
// table list covers every table of an employee's year (EMP_NO and YCAL_YEAR).
TEST_F(RolesTest, AClosedYearEndFreezesEveryTableOfItsYear)
{
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT COALESCE(string_agg(table_name, ', ' ORDER BY table_name), '') FROM"
                                 " (SELECT table_name FROM information_schema.columns WHERE table_schema ="
                                 " current_schema() AND column_name IN ('emp_no', 'ycal_year') GROUP BY table_name"
                                 " HAVING COUNT(*) = 2 EXCEPT SELECT unnest(insa_year_end_tables())) t")),
        QString());
    const QString open = QStringLiteral("2091"), closed = QStringLiteral("2092");
    const QString settler = s_keepers.value(QStringLiteral("settlement"));
    struct Table
    {
        const char *name;
        const char *key; // the serial beside EMP_NO and YCAL_YEAR
    };
    const Table tables[] = { { "QE021DT", "YCAL_PAY_YM" }, { "QE021MS", "SEQ_NO" }, { "QE022DT", "YCAL_SEQ_NO" },
        { "QE023DT", "YCAL_SEQ_NO" }, { "QE023MS", "SEQ_NO" }, { "QE024MS", "SEQ_NO" }, { "QE027MS", "SEQ_NO" } };
    // HR keeps everyone's settlement, and meets a closed year like anyone; the team leader declares
    // his own on the year-end entries (QEI110, QEI114).
    const QString users[] = { Team, settler, Hr };
    setException(Team, "QEI110", "Y");
    setException(Team, "QEI114", "Y");
    // Both years in their input period, when the employees write theirs.
    inputPeriod({ "2091", "2092" });
    for (const QString &user : users) {
        for (const QString &year : { open, closed }) {
            s_admin->execute(QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_CALC_YN,"
                                            " YCAL_CLOSE_YN) VALUES ('%1', '%2', '1', 'Y', '%3')")
                                 .arg(user, year, year == closed ? QStringLiteral("Y") : QStringLiteral("N")));
            for (const Table &t : tables)
                s_admin->execute(
                    QStringLiteral("INSERT INTO %1 (EMP_NO, YCAL_YEAR, %2) VALUES ('%3', '%4', '%5')")
                        .arg(QLatin1String(t.name), QLatin1String(t.key), user, year,
                            QLatin1String(t.name) == u"QE021DT" ? year + QStringLiteral("01") : QStringLiteral("1")));
        }
    }
    std::vector<WriteCase> cases;
    for (const QString &user : users) {
        for (const QString &year : { open, closed }) {
            const QString own = QStringLiteral(" WHERE EMP_NO = '%1' AND YCAL_YEAR = '%2'").arg(user, year);
            const char *frozen = year == closed ? "연말정산이 마감되었으므로" : "";
            cases.push_back(
                { user, "UPDATE QE020MS SET YCAL_SPCD_3_SELF_AMT = 700000, YCAL_CALC_YN = 'N'" + own, frozen });
            cases.push_back({ user, "DELETE FROM QE021DT" + own, frozen });
            for (const Table &t : tables) {
                if (QLatin1String(t.name) == u"QE021DT")
                    continue;
                const QString name = QLatin1String(t.name);
                cases.push_back({ user,
                    QStringLiteral("INSERT INTO %1 (EMP_NO, YCAL_YEAR, %2) VALUES ('%3', '%4', '2')")
                        .arg(name, QLatin1String(t.key), user, year),
                    frozen });
                cases.push_back({ user, "UPDATE " + name + " SET U_IP = '10.9.9.9'" + own, frozen });
                cases.push_back({ user, "DELETE FROM " + name + own, frozen });
            }
        }
    }
    // The filing's cancellation opens the closed year whole.
    cases.push_back({ Hr, "UPDATE QE020MS SET YCAL_CLOSE_YN = 'N' WHERE YCAL_YEAR = '" + closed + "'", "" });
    cases.push_back(
        { Hr, "UPDATE QE020MS SET YCAL_CLOSE_YN = 'N' WHERE EMP_NO = '" + Team + "' AND YCAL_YEAR = '" + closed + "'",
            "생성취소" });
    QStringList names { QStringLiteral("QE020MS") };
    for (const Table &t : tables)
        names << QLatin1String(t.name);
    const QStringList before = fingerprint(names);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(names), before);
    for (const Table &t : tables)
        s_admin->execute(
            QStringLiteral("DELETE FROM %1 WHERE YCAL_YEAR IN ('%2', '%3')").arg(QLatin1String(t.name), open, closed));
    s_admin->execute(QStringLiteral("DELETE FROM QE020MS WHERE YCAL_YEAR IN ('%1', '%2')").arg(open, closed));
    s_admin->execute(QStringLiteral("DELETE FROM QE050MS WHERE YCAL_YEAR IN ('%1', '%2')").arg(open, closed));
    setException(Team, "QEI110", nullptr);
    setException(Team, "QEI114", nullptr);
}

// A closed pay run is final to every user, HR included: its header, results and lines, the
// retroactive months it took, the repayments it deducted and the fund's month refuse every write
// but the pay closing's reopening, the results' accounting department and the employee's
// confirmation; an open run's rows are written as before, but the pay results and the labourers'
// and part-timers' pay, which carry their runs' figures. A closed labourers' pay month likewise, for
// the labour keeper. A regular run closes with its month's pay flag of the attendance closing, as the
// pay closing sets both.
TEST_F(RolesTest, AClosedPayRunRefusesEveryWriteButWhatItsScreensDo)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString labourer = scalar(*s_admin, QStringLiteral("SELECT MIN(LAB_NO) FROM QG010MS"));
    const QString another = scalar(*s_admin, QStringLiteral("SELECT MAX(LAB_NO) FROM QG010MS"));
    const QString open = QStringLiteral("209104"), closed = QStringLiteral("209105");
    s_admin->execute(QStringLiteral("INSERT INTO QD080MS (EMP_NO, KFCC_SEQ_NO) VALUES ('%1', 91)").arg(Staff));
    for (const QString &month : { open, closed }) {
        const QString flag = month == closed ? QStringLiteral("Y") : QStringLiteral("N");
        const QString day = month.left(4) + u'-' + month.mid(4, 2) + QStringLiteral("-25");
        for (const char *code : { "01", "03" })
            s_admin->execute(QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_CLOSE_YN) VALUES"
                                            " ('%1', '%2', '%3', '%4')")
                                 .arg(month, QLatin1String(code), day, flag));
        for (QString sql :
            { QStringLiteral(
                  "INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_ALLW_TOT_AMT, PAY_REAL_AMT,"
                  " PAY_ACC_DEPT_CODE, PAY_RCAL_YN, PAY_DATE) VALUES (:month, '01', :emp, 3000000, 3000000, 'A',"
                  " 'N', insa_today())"),
                QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_REAL_AMT) VALUES"
                               " (:month, '03', :team, 1000)"),
                QStringLiteral("INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT) VALUES"
                               " (:month, '01', :emp, 'A001', 3000000)"),
                QStringLiteral("INSERT INTO QD112DT (PAY_YM, PAY_CODE, EMP_NO, DEDU_CODE, DEDU_AMT) VALUES"
                               " (:month, '01', :emp, 'A011', 90000)"),
                QStringLiteral("INSERT INTO QD150MS (PAY_YM, PAY_CODE, EMP_NO) VALUES (:month, '01', :emp)"),
                QStringLiteral("INSERT INTO QD120MS (PAY_YM, RETR_PAY_YM, RETR_PAY_CODE, RETR_PAY_TYPE) VALUES"
                               " (:month, '209001', '01', '1')"),
                QStringLiteral("INSERT INTO QD080DT (EMP_NO, KFCC_SEQ_NO, KFCC_DEDU_DATE, PAY_CODE, KFCC_PAY_DEDU_YN,"
                               " KFCC_PAYM_AMT) VALUES (:emp, 91, :day, '01', 'Y', 100000)"),
                QStringLiteral("INSERT INTO QC050MS (CEXP_YM, CEXP_TOT_AMT) VALUES (:month, 500000)"),
                QStringLiteral("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, TOT_PAYM_AMOU, PAY_CLOSE_YN) VALUES"
                               " (:month, :lab, 900000, :flag)"),
                QStringLiteral("INSERT INTO QG120DT (OCCU_MONT, LAB_NO, RETR_ANNU) VALUES (:month, :lab, 1000)"),
                // The confirmed ledger as the pay closing copies it, and a part-time settlement of the
                // month closed with it.
                QStringLiteral("INSERT INTO QD310MS (PAY_YM, PAY_CODE, EMP_NO, PAY_ALLW_TOT_AMT, PAY_REAL_AMT,"
                               " PAY_ACC_DEPT_CODE) VALUES (:month, '01', :emp, 3000000, 3000000, 'A')"),
                QStringLiteral("INSERT INTO QD311DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT) VALUES"
                               " (:month, '01', :emp, 'A001', 3000000)"),
                QStringLiteral("INSERT INTO QD312DT (PAY_YM, PAY_CODE, EMP_NO, DEDU_CODE, DEDU_AMT) VALUES"
                               " (:month, '01', :emp, 'A011', 90000)"),
                QStringLiteral("INSERT INTO QK030MS (PAY_YM, PAY_DATE, PART_NO, WORK_FROM_DATE, WORK_TO_DATE,"
                               " PAY_FROM_DATE, PAY_TO_DATE, TOT_PAY, TOT_REAL_PAY, CLOSE_YN) VALUES (:month, :day,"
                               " 'P9100001', :first, :last, :first, :last, 500000, 480000, :flag)") }) {
            const std::pair<const char *, QString> values[] = { { ":month", month }, { ":emp", Staff },
                { ":team", Team }, { ":day", day }, { ":lab", labourer }, { ":flag", flag },
                { ":first", day.left(8) + QStringLiteral("01") }, { ":last", day.left(8) + QStringLiteral("20") } };
            for (const auto &[name, value] : values)
                sql.replace(QLatin1String(name), u'\'' + value + u'\'');
            s_admin->execute(sql);
        }
    }
    // The open month's attendance and overtime closed, over which its regular run closes.
    s_admin->execute(QStringLiteral("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES"
                                    " ('%1', '1', '1', '0')")
                         .arg(open));
    std::vector<WriteCase> cases;
    QStringList confirmations; // the employee's, behind his pay password
    for (const QString &month : { open, closed }) {
        const char *frozen = month == closed ? "마감이 완료되었으므로" : "";
        const QString run = QStringLiteral(" WHERE PAY_YM = '%1'").arg(month);
        const QString labourMonth = QStringLiteral(" WHERE OCCU_MONT = '%1'").arg(month);
        // The lines of a closed run are out of reach of a change or removal.
        const char *unreached = month == closed ? "refused" : "";
        cases.push_back({ Hr, "UPDATE QD111DT SET ALLW_AMT = ALLW_AMT + 1000000" + run, unreached });
        cases.push_back({ Hr, "DELETE FROM QD112DT" + run, unreached });
        cases.push_back({ Hr, "UPDATE QD150MS SET U_IP = 'x'" + run, unreached });
        const std::pair<QString, QString> writes[] = {
            { Hr,
                QStringLiteral("INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT) VALUES"
                               " ('%1', '01', '%2', 'B001', 500000)")
                    .arg(month, Staff) },
            { Hr, "UPDATE QD112DT SET PAY_YM = '" + month + "' WHERE PAY_YM = '" + open + "'" },
            { Hr, "UPDATE QD100MS SET PAY_DATE = '2091-06-01'" + run },
            { Hr, "DELETE FROM QD120MS" + run },
            { Hr, "UPDATE QC050MS SET CEXP_TOT_AMT = 0 WHERE CEXP_YM = '" + month + "'" },
            { labour, "DELETE FROM QG120DT" + labourMonth },
            { Hr, "DELETE FROM QD312DT" + run },
            { labour, "DELETE FROM QK030MS" + run },
            { Hr, "DELETE FROM QD110MS WHERE PAY_CODE = '03' AND PAY_YM = '" + month + "'" },
        };
        for (const auto &[user, sql] : writes)
            cases.push_back({ user, sql, frozen });
        // A repayment the run deducted is the run's alone, open or closed.
        cases.push_back({ Hr,
            QStringLiteral("UPDATE QD080DT SET KFCC_PAYM_AMT = 0 WHERE KFCC_DEDU_DATE = '%1-%2-25'")
                .arg(month.left(4), month.mid(4, 2)),
            month == closed ? frozen : "급여공제 처리된 자료이므로, 수정" });
        // The results, judged once per statement: added, the department beside another column,
        // which the pay run alone writes of an open run, as it writes them.
        for (const QString &sql : { "UPDATE QD110MS SET PAY_REAL_AMT = PAY_REAL_AMT + 1000000" + run,
                 QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO) VALUES ('%1', '03', '%2')")
                     .arg(month, Staff),
                 "UPDATE QD110MS SET PAY_ACC_DEPT_CODE = 'B', PAY_REAL_AMT = 0" + run })
            cases.push_back({ Hr, sql, month == closed ? frozen : "급상여 결과" });
        // The labourers' and part-timers' pay, open or closed, carry the figures of their runs.
        const auto typed = [&](const char *refusal) { return month == closed ? frozen : refusal; };
        cases.push_back({ labour, "UPDATE QG120MS SET TOT_PAYM_AMOU = TOT_PAYM_AMOU + 1000000" + labourMonth,
            typed("정산 결과(TOT_PAYM_AMOU)는 바꿀 수 없습니다") });
        cases.push_back(
            { labour, "UPDATE QK030MS SET TOT_PAY = TOT_PAY + 1000000, TOT_REAL_PAY = TOT_REAL_PAY + 1000000" + run,
                typed("정산 결과(TOT_PAY)는 바꿀 수 없습니다") });
        cases.push_back({ labour,
            QStringLiteral("INSERT INTO QK030MS (PAY_YM, PAY_DATE, PART_NO, WORK_FROM_DATE, WORK_TO_DATE, CLOSE_YN)"
                           " VALUES ('%1', '%2-%3-25', 'P9100002', '%2-%3-01', '%2-%3-20', 'N')")
                .arg(month, month.left(4), month.mid(4, 2)),
            typed("정산할 계약기간이 아닙니다") });
        // The confirmed ledger of an open run is no more the user's to change or add to than a
        // closed run's: the confirmation copies it from the results.
        const QString ledger[] = { "UPDATE QD310MS SET PAY_REAL_AMT = PAY_REAL_AMT + 1000000" + run,
            "UPDATE QD311DT SET ALLW_AMT = 0" + run,
            QStringLiteral("INSERT INTO QD312DT (PAY_YM, PAY_CODE, EMP_NO, DEDU_CODE, DEDU_AMT) VALUES"
                           " ('%1', '01', '%2', 'A012', 1)")
                .arg(month, Staff) };
        for (const QString &sql : ledger)
            cases.push_back({ Hr, sql, month == closed ? frozen : "급여대장 확정" });
        // What the screens still write of a closed run: its reopening, the results' department, the
        // employee's confirmation of his statement.
        cases.push_back({ Hr, "UPDATE QD100MS SET PAY_CLOSE_YN = 'N'" + run, "" });
        cases.push_back({ Hr, "UPDATE QD110MS SET PAY_ACC_DEPT_CODE = 'B'" + run, "" });
        confirmations.push_back(
            "SELECT insa_confirm_pay_statement('" + month + "', '01', '" + Staff + "', NULL, NULL)");
        // (A month is not reopened while the month after is closed.)
        cases.push_back({ labour, "UPDATE QG120MS SET PAY_CLOSE_YN = 'N'" + labourMonth,
            month == open ? "다음월의 급여가 마감" : "" });
        cases.push_back({ labour, "UPDATE QK030MS SET CLOSE_YN = 'N'" + run, "" });
    }
    cases.push_back({ labour, "UPDATE QK030MS SET CLOSE_YN = 'Y' WHERE PAY_YM = '" + open + "'", "" });
    cases.push_back(
        { labour, "UPDATE QK030MS SET CLOSE_YN = 'N', TOT_PAY = 0 WHERE PAY_YM = '" + closed + "'", "CLOSE_YN" });
    cases.push_back({ labour,
        QStringLiteral("INSERT INTO QK030MS (PAY_YM, PAY_DATE, PART_NO, WORK_FROM_DATE, WORK_TO_DATE, CLOSE_YN)"
                       " VALUES ('%1', '2091-06-25', 'P9100003', '2091-02-01', '2091-02-28', 'Y')")
            .arg(open),
        "CLOSE_YN" });
    // A result moved between an open and a closed run, either way; one statement over both runs.
    for (const auto &[from, to] : { std::pair { open, closed }, std::pair { closed, open } })
        cases.push_back({ Hr,
            QStringLiteral("UPDATE QD110MS SET PAY_YM = '%1' WHERE PAY_YM = '%2' AND PAY_CODE = '03'").arg(to, from),
            "마감이 완료되었으므로" });
    cases.push_back({ Hr,
        QStringLiteral("UPDATE QD110MS SET PAY_REAL_AMT = PAY_REAL_AMT + 1 WHERE PAY_YM IN ('%1', '%2')")
            .arg(open, closed),
        "마감이 완료되었으므로" });
    // A closed run's results with their lines: the closing refuses before the lines' key would.
    cases.push_back({ Hr, "DELETE FROM QD110MS WHERE PAY_YM = '" + closed + "'", "마감이 완료되었으므로" });
    // The closing flag goes alone, and by the closings alone.
    cases.push_back(
        { Hr, "UPDATE QD100MS SET PAY_CLOSE_YN = 'N', PAY_DATE = '2091-06-01' WHERE PAY_YM = '" + closed + "'",
            "마감이 완료되었으므로" });
    cases.push_back(
        { Hr, "UPDATE QD100MS SET PAY_CLOSE_YN = 'Y' WHERE PAY_CODE = '01' AND PAY_YM = '" + open + "'", "" });
    // ... a regular run's with the month's pay flag of the attendance closing, which the pay closing
    // sets with it: neither of the two committed alone.
    const QString regular = "UPDATE QD100MS SET PAY_CLOSE_YN = 'Y' WHERE PAY_CODE = '01' AND PAY_YM = '" + open + "'";
    const QString monthFlag = "UPDATE QB080MS SET PAYM_CLOS = '1' WHERE CLOS_MONT = '" + open + "'";
    cases.push_back({ Hr, regular, "급여 마감(QB080MS PAYM_CLOS)과 함께 합니다(QD100MS)" });
    cases.push_back({ Hr, monthFlag, "급여 마감(QB080MS PAYM_CLOS)과 함께 합니다(QB080MS)" });
    cases.push_back(
        { Hr, "DO $b$ BEGIN " + monthFlag + "; " + regular + "; SET CONSTRAINTS ALL IMMEDIATE; END $b$", "" });
    // A run's month and pay day in their one format.
    cases.push_back({ Hr,
        "INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_CLOSE_YN) VALUES ('209113', '02', '2091-12-25', 'N')",
        "날짜 형식이 올바르지 않습니다(QD100MS.PAY_YM: '209113', YYYYMM만 저장됩니다)" });
    cases.push_back(
        { Hr, "UPDATE QD100MS SET PAY_DATE = '2091-02-30' WHERE PAY_CODE = '01' AND PAY_YM = '" + open + "'",
            "날짜 형식이 올바르지 않습니다(QD100MS.PAY_DATE: '2091-02-30', YYYY-MM-DD만 저장됩니다)" });
    cases.push_back({ Hr,
        QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_CLOSE_YN) VALUES ('%1', '02', 'Y')").arg(closed),
        "PAY_CLOSE_YN" });
    cases.push_back(
        { labour, QStringLiteral("INSERT INTO QG120MS (OCCU_MONT, LAB_NO) VALUES ('%1', '%2')").arg(closed, another),
            "노무급여 마감이 완료되었으므로" });
    const QStringList tables { QStringLiteral("QD100MS"), QStringLiteral("QD110MS"), QStringLiteral("QD111DT"),
        QStringLiteral("QD112DT"), QStringLiteral("QD150MS"), QStringLiteral("QD120MS"), QStringLiteral("QD080DT"),
        QStringLiteral("QC050MS"), QStringLiteral("QG120MS"), QStringLiteral("QG120DT"), QStringLiteral("QD310MS"),
        QStringLiteral("QD311DT"), QStringLiteral("QD312DT"), QStringLiteral("QK030MS") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    {
        auto staff = signIn(Staff);
        givePayPassword(*staff, Staff);
        for (const QString &sql : confirmations) {
            db::Transaction tx(*staff);
            EXPECT_EQ(failure(*staff, sql), QString()) << sql.toStdString();
            tx.rollback();
        }
    }
    EXPECT_EQ(fingerprint(tables), before);
    // The pay closing confirms a closed run's ledger again: its copy of the results lands as it was.
    const QString ledger = QStringLiteral("SELECT string_agg(concat_ws(' ', EMP_NO, PAY_ALLW_TOT_AMT, PAY_REAL_AMT,"
                                          " PAY_ACC_DEPT_CODE), ',') FROM QD310MS WHERE PAY_YM = '%1'")
                               .arg(closed);
    const QString confirmed = scalar(*s_admin, ledger);
    {
        auto hr = signIn(Hr);
        EXPECT_EQ(procs::payroll::confirmLedger(*hr, closed, QStringLiteral("01"), Hr, QStringLiteral("10.0.0.1")), 1);
    }
    EXPECT_EQ(scalar(*s_admin, ledger), confirmed);
    EXPECT_EQ(
        scalar(*s_admin,
            QStringLiteral("SELECT COUNT(*) FROM QD311DT WHERE PAY_YM = '%1' AND ALLW_AMT = 3000000").arg(closed)),
        QStringLiteral("1"));
    // The pay closing's own closing of the open regular run lands with the month's flag.
    {
        auto hr = signIn(Hr);
        EXPECT_TRUE(procs::payroll::setRunClosed(
            *hr, open, QStringLiteral("01"), QStringLiteral("Y"), Hr, QStringLiteral("10.0.0.1")));
    }
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT PAY_CLOSE_YN || (SELECT PAYM_CLOS FROM QB080MS WHERE CLOS_MONT = '%1') FROM"
                                 " QD100MS WHERE PAY_CODE = '01' AND PAY_YM = '%1'")
                      .arg(open)),
        QStringLiteral("Y1"));
    for (const QString &sql : { QStringLiteral("DELETE FROM QK030MS WHERE PART_NO LIKE 'P91%'"),
             QStringLiteral("DELETE FROM QD312DT WHERE PAY_YM LIKE '2091%'"),
             QStringLiteral("DELETE FROM QD311DT WHERE PAY_YM LIKE '2091%'"),
             QStringLiteral("DELETE FROM QD310MS WHERE PAY_YM LIKE '2091%'"),
             QStringLiteral("DELETE FROM QG120DT WHERE OCCU_MONT LIKE '2091%'"),
             QStringLiteral("DELETE FROM QG120MS WHERE OCCU_MONT LIKE '2091%'"),
             QStringLiteral("DELETE FROM QC050MS WHERE CEXP_YM LIKE '2091%'"),
             QStringLiteral("DELETE FROM QD080DT WHERE KFCC_DEDU_DATE LIKE '2091%'"),
             QStringLiteral("DELETE FROM QD080MS WHERE KFCC_SEQ_NO = 91"),
             QStringLiteral("DELETE FROM QD120MS WHERE PAY_YM LIKE '2091%'"),
             QStringLiteral("DELETE FROM QD150MS WHERE PAY_YM LIKE '2091%'"),
             QStringLiteral("DELETE FROM QD112DT WHERE PAY_YM LIKE '2091%'"),
             QStringLiteral("DELETE FROM QD111DT WHERE PAY_YM LIKE '2091%'"),
             QStringLiteral("DELETE FROM QD110MS WHERE PAY_YM LIKE '2091%'"),
             QStringLiteral("DELETE FROM QD100MS WHERE PAY_YM LIKE '2091%'"),
             QStringLiteral("DELETE FROM QB080MS WHERE CLOS_MONT = '%1'").arg(open) })
        s_admin->execute(sql);
}

// The pay clerk's rate screen (QHI020) keeps the income-tax periods and their tables, and of the
// yearly statutory figures the tiers above the withholding table and the minimum wages alone, by
// their own columns; the confirmed ledger is written only by the confirmation (QDI200) as a copy of
// a run's results, of a run that is there; the results' accounting department (QDI220) is changed
// on a closed run, never emptied. Nothing refused moves a row; the screens' own writes land.
TEST_F(RolesTest, ThePayClerkWritesTheRatesAndTheLedgerOnlyAsHisScreensDo)
{
    const QString open = QStringLiteral("209201"), closed = QStringLiteral("209202");
    // A run of each month with a result and its line.
    for (const QString &month : { open, closed })
        for (QString sql :
            { QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_CLOSE_YN) VALUES"
                             " (':month', '01', ':day', ':flag')"),
                QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_ALLW_TOT_AMT, PAY_REAL_AMT,"
                               " PAY_ACC_DEPT_CODE, PAY_RCAL_YN) VALUES (':month', '01', ':emp', 3000000, 2900000, 'A',"
                               " 'N')"),
                QStringLiteral("INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT) VALUES"
                               " (':month', '01', ':emp', 'A001', 3000000)") })
            s_admin->execute(
                sql.replace(QLatin1String(":month"), month)
                    .replace(QLatin1String(":emp"), Staff)
                    .replace(QLatin1String(":day"), month.left(4) + u'-' + month.mid(4, 2) + QStringLiteral("-25"))
                    .replace(QLatin1String(":flag"), month == closed ? QStringLiteral("Y") : QStringLiteral("N")));
    s_admin->execute(QStringLiteral("INSERT INTO QH020MS (FROM_DATE, EXCE_DAIL, LABO_RATE, UNCONF_YN) VALUES"
                                    " ('2092-01-01', 150000, 1, 'Y')"));
    s_admin->execute(QStringLiteral("INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, AMT_FROM, BASE_AMT, RATE,"
                                    " PARM_REM) VALUES ('2092-01-01', 'WTAX_TOP', 1, 10000000, 25000, 35, 'x'),"
                                    " ('2092-01-01', 'RCHG', 1, 0, 8000000, 100, NULL)"));
    const QString period = QStringLiteral(" WHERE FROM_DATE = '2092-01-01'");
    std::vector<WriteCase> cases {
        // The figures the installation loads, and the columns the screen shows but never writes.
        { Clerk, "UPDATE QH027MS SET RATE = 0, LIMIT_AMT = 999999999" + period + " AND PARM_CODE = 'RCHG'",
            "저장하는 수치가 아닙니다" },
        { Clerk, "DELETE FROM QH027MS WHERE PARM_CODE = 'RCHG' AND FROM_DATE = '2092-01-01'",
            "저장하는 수치가 아닙니다" },
        { Clerk, "INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, BASE_AMT) VALUES ('2092-01-01', 'CHILD', 1, 0)",
            "저장하는 수치가 아닙니다" },
        { Clerk, "UPDATE QH027MS SET PARM_CODE = 'CARD'" + period + " AND PARM_CODE = 'WTAX_TOP'",
            "저장하는 수치가 아닙니다" },
        { Clerk, "UPDATE QH027MS SET LIMIT_AMT = 999999999" + period + " AND PARM_CODE = 'WTAX_TOP'",
            "QH027MS.LIMIT_AMT" },
        { Clerk, "UPDATE QH027MS SET PARM_REM = NULL" + period + " AND PARM_CODE = 'WTAX_TOP'", "QH027MS.PARM_REM" },
        { Clerk, "UPDATE QH027MS SET SEQ_NO = 7" + period + " AND PARM_CODE = 'WTAX_TOP'", "QH027MS.SEQ_NO" },
        { Clerk,
            "INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, BASE_AMT, RATE) VALUES ('2092-01-01', 'MIN_WAGE', 1,"
            " 11000, 5)",
            "QH027MS.RATE" },
        { Clerk,
            "INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, BASE_AMT) VALUES ('2092-01-01', 'MIN_WAGE', 2, 11000)",
            "SEQ_NO 1" },
        { Clerk, "UPDATE QH020MS SET UNCONF_YN = 'N'" + period, "QH020MS.UNCONF_YN" },
        { Clerk, "UPDATE QH020MS SET INSU_RATE = 3" + period, "QH020MS.INSU_RATE" },
        // What the screen writes: a period's figures, its date moving its tiers, a tier, a minimum
        // wage, the tables of the period and the import's replacement of the withholding table.
        { Clerk, "UPDATE QH020MS SET MEDI_LIMI = 7000000, UNCONF_YN = 'Y'" + period, "" },
        { Clerk, "UPDATE QH027MS SET FROM_DATE = '2092-01-02'" + period + " AND PARM_CODE = 'WTAX_TOP'", "" },
        { Clerk,
            "UPDATE QH027MS SET AMT_TO = 14000000, BASE_AMT = 26000, RATE = 34.3" + period
                + " AND PARM_CODE = 'WTAX_TOP'",
            "" },
        { Clerk,
            "INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, BASE_AMT) VALUES ('2092-01-01', 'MIN_WAGE', 1, 11000)",
            "" },
        { Clerk, "DELETE FROM QH027MS WHERE PARM_CODE = 'WTAX_TOP' AND FROM_DATE = '2092-01-01'", "" },
        { Clerk, "DELETE FROM QH026MS" + period, "" },
        { Clerk,
            "INSERT INTO QH025MS (FROM_DATE, TAX_BASI_FROM, TAX_BASI_TO, TAX_RATE, SUCC_AMOU) VALUES ('2092-01-01', 0,"
            " 14000000, 6, 0)",
            "" },
        // The confirmation's copy of a result of the open run.
        { Clerk,
            "INSERT INTO QD310MS (PAY_YM, PAY_CODE, EMP_NO, PAY_RCAL_YN, PAY_DATE, PAY_ACC_DEPT_CODE, PAY_NORM_AMT,"
            " PAY_ALLW_TOT_AMT, PAY_DEDU_TOT_AMT, PAY_REAL_AMT, PAY_YEAR_YN) SELECT PAY_YM, PAY_CODE, EMP_NO,"
            " PAY_RCAL_YN, PAY_DATE, PAY_ACC_DEPT_CODE, PAY_NORM_AMT, PAY_ALLW_TOT_AMT, PAY_DEDU_TOT_AMT, PAY_REAL_AMT,"
            " PAY_YEAR_YN FROM QD110MS WHERE PAY_YM = '"
                + open + "'",
            "" },
        // A closed run's accounting department: changed, never emptied.
        { Clerk, "UPDATE QD110MS SET PAY_ACC_DEPT_CODE = NULL WHERE PAY_YM = '" + closed + "'",
            "회계부서는 반드시 입력하세요" },
        { Clerk, "UPDATE QD110MS SET PAY_ACC_DEPT_CODE = ' ' WHERE PAY_YM = '" + closed + "'",
            "회계부서는 반드시 입력하세요" },
        { Clerk, "UPDATE QD110MS SET PAY_ACC_DEPT_CODE = 'B' WHERE PAY_YM = '" + closed + "'", "" },
    };
    // The ledger of no run, and one that is no copy of the run's results.
    const struct
    {
        const char *table, *columns;
        QString month;
        const char *code, *values, *expected;
    } ledgers[] = {
        { "QD310MS", "PAY_ALLW_TOT_AMT, PAY_REAL_AMT", open, "99", "99000000, 99000000",
            "지급 자료가 존재하지 않습니다" },
        { "QD311DT", "ALLW_CODE, ALLW_AMT", QStringLiteral("209204"), "01", "'A001', 99000000",
            "지급 자료가 존재하지 않습니다" },
        { "QD310MS", "PAY_ALLW_TOT_AMT, PAY_REAL_AMT", open, "01", "99000000, 99000000", "급여대장 확정" },
        { "QD311DT", "ALLW_CODE, ALLW_AMT", open, "01", "'A001', 99000000", "급여대장 확정" },
    };
    for (const auto &l : ledgers)
        cases.push_back({ Clerk,
            QStringLiteral("INSERT INTO %1 (PAY_YM, PAY_CODE, EMP_NO, %2) VALUES ('%3', '%4', '%5', %6)")
                .arg(QLatin1String(l.table), QLatin1String(l.columns), l.month, QLatin1String(l.code), Staff,
                    QString::fromUtf8(l.values)),
            l.expected });
    const QStringList tables { QStringLiteral("QH020MS"), QStringLiteral("QH025MS"), QStringLiteral("QH026MS"),
        QStringLiteral("QH027MS"), QStringLiteral("QD110MS"), QStringLiteral("QD310MS"), QStringLiteral("QD311DT") };
    const QStringList before = fingerprint(tables);
    // The clerk as the demo has him, with the HR flag that opens the pay closing to him.
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(Clerk));
    expectWrites(cases);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '%1'").arg(Clerk));
    EXPECT_EQ(fingerprint(tables), before);
    // The confirmation of the open run copies its results; a change of the copy is refused after.
    {
        auto hr = signIn(Hr);
        EXPECT_EQ(procs::payroll::confirmLedger(*hr, open, QStringLiteral("01"), Hr, QStringLiteral("10.0.0.1")), 1);
    }
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT concat_ws(' ', PAY_ALLW_TOT_AMT, PAY_REAL_AMT, PAY_ACC_DEPT_CODE) FROM QD310MS"
                                 " WHERE PAY_YM = '%1'")
                      .arg(open)),
        QStringLiteral("3000000 2900000 A"));
    expectWrites(
        { { Hr, "UPDATE QD310MS SET PAY_REAL_AMT = 99000000 WHERE PAY_YM = '" + open + "'", "급여대장 확정" } });
    for (const QString &table : { QStringLiteral("QD311DT"), QStringLiteral("QD310MS"), QStringLiteral("QD111DT"),
             QStringLiteral("QD110MS"), QStringLiteral("QD100MS") })
        s_admin->execute(QStringLiteral("DELETE FROM %1 WHERE PAY_YM IN ('%2', '%3')").arg(table, open, closed));
    s_admin->execute(QStringLiteral("DELETE FROM QH027MS") + period);
    s_admin->execute(QStringLiteral("DELETE FROM QH020MS") + period);
}

// The rate screen's own saves land as the pay clerk: a period's figure (its unconfirmed mark and
// insurance rate written back as loaded, empty or not), a tier and a minimum wage, the period
// re-dated with its tier, then removed with it.
TEST_F(RolesTest, TheRateScreenSavesItsFiguresAsThePayClerk)
{
    s_admin->execute(QStringLiteral("INSERT INTO QH020MS (FROM_DATE, EXCE_DAIL, LABO_RATE, INSU_RATE, UNCONF_YN) VALUES"
                                    " ('2093-01-01', 150000, 1, 0.5, 'Y'), ('2094-01-01', 150000, 1, NULL, NULL)"));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(Clerk));
    test::ScriptedDialogs dialogs;
    auto clerk = signIn(Clerk);
    TfrmZZD000 dm;
    openScreensAs(dm, *clerk, Clerk);
    {
        std::unique_ptr<TfrmQHI020> rates(forms::createForm<TfrmQHI020>());
        test::FormDriver driver(rates.get());
        // Typed as a user types, over what the edit shows.
        const auto put = [&](const char *edit, const QString &text) {
            const QString name = QLatin1String(edit);
            driver.focus(name);
            if (auto *e = qobject_cast<QLineEdit *>(driver.find(name)))
                e->selectAll();
            driver.press(Qt::Key_Backspace);
            driver.type(name, text);
        };
        const auto show = [&](int main, int sub) {
            rates->pgcMain->setCurrentIndex(main);
            if (sub >= 0)
                qobject_cast<QTabWidget *>(rates->pgcMain->currentWidget())->setCurrentIndex(sub);
        };
        driver.press(Qt::Key_F3);
        // Each period's figure edited (2093 left current), then on the 2093 period a tier and a
        // minimum wage added.
        const struct
        {
            int main, sub;
            const char *period;
            Qt::Key key;
            std::vector<std::pair<const char *, const char *>> typed;
        } saves[] = {
            { 0, -1, "2094-01-01", Qt::Key_F5, { { "dedMEDI_LIMI", "7000000" } } },
            { 0, -1, "2093-01-01", Qt::Key_F5, { { "dedMEDI_LIMI", "7000000" } } },
            { 1, 4, nullptr, Qt::Key_F4,
                { { "dedWTAX_TOPAMT_FROM", "10000000" }, { "dedWTAX_TOPBASE_AMT", "25000" },
                    { "dedWTAX_TOPRATE", "35" } } },
            { 1, 5, nullptr, Qt::Key_F4,
                { { "dedMIN_WAGEFROM_DATE", "2093-01-01" }, { "dedMIN_WAGEBASE_AMT", "11000" } } },
        };
        for (const auto &save : saves) {
            show(save.main, save.sub);
            if (save.period)
                ASSERT_TRUE(
                    rates->cdsPeriod->locate(QStringLiteral("FROM_DATE"), { QString::fromLatin1(save.period) }));
            driver.press(save.key);
            for (const auto &[edit, text] : save.typed)
                put(edit, QString::fromLatin1(text));
            driver.press(Qt::Key_F2);
            ASSERT_EQ(rates->Mode, 1) << dialogs.texts().join(u' ').toStdString();
        }
        show(0, -1);
        ASSERT_TRUE(rates->cdsPeriod->locate(QStringLiteral("FROM_DATE"), { QStringLiteral("2093-01-01") }));
        driver.press(Qt::Key_F5);
        rates->medFROM_DATE->setText(QStringLiteral("2093-02-01"));
        driver.press(Qt::Key_F2);
        ASSERT_EQ(rates->Mode, 1) << dialogs.texts().join(u' ').toStdString();
        EXPECT_EQ(scalar(*s_admin,
                      QStringLiteral("SELECT string_agg(concat_ws(' ', FROM_DATE, MEDI_LIMI, INSU_RATE, UNCONF_YN), ','"
                                     " ORDER BY FROM_DATE) FROM QH020MS WHERE FROM_DATE >= '2093-01-01'")),
            QStringLiteral("2093-02-01 7000000 0.5000 Y,2094-01-01 7000000"));
        EXPECT_EQ(scalar(*s_admin,
                      QStringLiteral("SELECT string_agg(concat_ws(' ', FROM_DATE, PARM_CODE, SEQ_NO, BASE_AMT), ','"
                                     " ORDER BY PARM_CODE) FROM QH027MS WHERE FROM_DATE LIKE '2093%'")),
            QStringLiteral("2093-01-01 MIN_WAGE 1 11000,2093-02-01 WTAX_TOP 1 25000"));
        dialogs.answer(QMessageBox::Yes);
        driver.press(Qt::Key_F9);
    }
    frmZZD000 = nullptr;
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT string_agg(FROM_DATE || ' ' || PARM_CODE, ',') FROM QH027MS WHERE FROM_DATE"
                                 " LIKE '2093%'")),
        QStringLiteral("2093-01-01 MIN_WAGE"));
    EXPECT_EQ(scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM QH020MS WHERE FROM_DATE LIKE '2093%'")),
        QStringLiteral("0"));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '%1'").arg(Clerk));
    s_admin->execute(QStringLiteral("DELETE FROM QH027MS WHERE FROM_DATE LIKE '2093%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QH020MS WHERE FROM_DATE >= '2093-01-01'"));
}

// The settlement screens read the pay runs and write none of them: the settlement clerk with the
// right over all departments (in the pay group) leaves the runs' headers, retroactive months and
// credit-union repayments as they are.
TEST_F(RolesTest, TheSettlementScreensWriteNoPayRunTable)
{
    const QString settler = s_keepers.value(QStringLiteral("settlement"));
    s_admin->execute(QStringLiteral("INSERT INTO QD080MS (EMP_NO, KFCC_SEQ_NO) VALUES ('%1', 92)").arg(Staff));
    s_admin->execute(QStringLiteral("INSERT INTO QD080DT (EMP_NO, KFCC_SEQ_NO, KFCC_DEDU_DATE, PAY_CODE) VALUES"
                                    " ('%1', 92, '2091-07-25', '01')")
                         .arg(Staff));
    s_admin->execute(QStringLiteral("INSERT INTO QD120MS (PAY_YM, RETR_PAY_YM, RETR_PAY_CODE) VALUES"
                                    " ('209107', '209101', '01')"));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(settler));
    ASSERT_NE(scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM QD100MS")), QStringLiteral("0"));
    const std::vector<WriteCase> cases {
        { settler, QStringLiteral("DELETE FROM QD080DT"), "refused" },
        { settler, QStringLiteral("DELETE FROM QD120MS"), "refused" },
        { settler, QStringLiteral("UPDATE QD100MS SET PAY_REM = 'x'"), "refused" },
    };
    const QStringList tables { QStringLiteral("QD080DT"), QStringLiteral("QD120MS"), QStringLiteral("QD100MS") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(tables), before);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '%1'").arg(settler));
    s_admin->execute(QStringLiteral("DELETE FROM QD120MS WHERE PAY_YM = '209107'"));
    s_admin->execute(QStringLiteral("DELETE FROM QD080DT WHERE KFCC_SEQ_NO = 92"));
    s_admin->execute(QStringLiteral("DELETE FROM QD080MS WHERE KFCC_SEQ_NO = 92"));
}

// The settlement clerk holds the settlement screens that work on no employee's settlement: he
// keeps the year-end periods (QEI170) and writes no one's retirement pay, closing, results or
// withholding table, and no other employee's year. HR writes them.
TEST_F(RolesTest, TheSettlementClerkWritesTheSettlementTablesOnlyAsHisScreensDo)
{
    const QString settler = s_keepers.value(QStringLiteral("settlement"));
    const QString year = QStringLiteral("2093");
    s_admin->execute(QStringLiteral("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_RET_AMT) VALUES"
                                    " ('%1', '%2-03-31', '1', 50000000)")
                         .arg(Staff, year));
    s_admin->execute(QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_CALC_YN, YCAL_CLOSE_YN,"
                                    " YCAL_TAX_CALC_AMT) VALUES ('%1', '%2', '1', 'Y', 'Y', 900000), ('%3', '%2', '1',"
                                    " 'Y', 'N', 800000)")
                         .arg(Staff, year, settler));
    // Another employee's year, calculated and open.
    s_admin->execute(QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_CALC_YN, YCAL_CLOSE_YN,"
                                    " YCAL_TAX_CALC_AMT) VALUES ('%1', '%2', '1', 'Y', 'N', 700000)")
                         .arg(Team, year));
    s_admin->execute(QStringLiteral("INSERT INTO QH026MS (FROM_DATE, TAX_FAM_FROM, TAX_FAM_TO, TAX_FAM_1) VALUES"
                                    " ('%1-01-01', 1000000, 1010000, 1040)")
                         .arg(year));
    // The year in its input period, when the clerk writes his own as an employee.
    inputPeriod({ "2093" });
    const QString staffYear = QStringLiteral(" WHERE EMP_NO = '%1' AND YCAL_YEAR = '%2'").arg(Staff, year);
    const QString ownYear = QStringLiteral(" WHERE EMP_NO = '%1' AND YCAL_YEAR = '%2'").arg(settler, year);
    const std::vector<WriteCase> cases {
        { settler, "UPDATE QE010MS SET RCAL_RET_AMT = RCAL_RET_AMT + 10000000 WHERE EMP_NO = '" + Staff + "'",
            "refused" },
        { settler, "UPDATE QE020MS SET YCAL_CLOSE_YN = 'N'" + staffYear, "ORA-20983" },
        { settler, "UPDATE QE020MS SET YCAL_TAX_CALC_AMT = 0" + staffYear, "ORA-20983" },
        { settler, "UPDATE QE020MS SET YCAL_TAX_CALC_AMT = 0" + ownYear, "ORA-20983" },
        { settler, "DELETE FROM QE020MS" + staffYear, "ORA-20983" },
        { settler, "UPDATE QH026MS SET TAX_FAM_1 = 0 WHERE FROM_DATE = '" + year + "-01-01'", "refused" },
        { settler,
            "INSERT INTO QE022DT (EMP_NO, YCAL_YEAR, YCAL_SEQ_NO, YCAL_SAL_TOT_AMT) VALUES ('" + Staff + "', '" + year
                + "', 3, 9000000)",
            "ORA-20983" },
        // A former employer's tax added by HR's settlement screens under a calculated year, whatever
        // the user set the constraints: its calculation marked to be made again.
        { Hr,
            "INSERT INTO QE022DT (EMP_NO, YCAL_YEAR, YCAL_SEQ_NO, YCAL_SAL_TOT_AMT, YCAL_TAX_INCM_AMT) VALUES ('" + Team
                + "', '" + year + "', 9, 10000000, 3000000)",
            "정산 여부를 N으로 돌립니다" },
        { Hr,
            immediately({ "INSERT INTO QE022DT (EMP_NO, YCAL_YEAR, YCAL_SEQ_NO, YCAL_SAL_TOT_AMT, YCAL_TAX_INCM_AMT)"
                          " VALUES ('"
                + Team + "', '" + year + "', 9, 10000000, 3000000)" }),
            "정산 여부를 N으로 돌립니다" },
        // His own declarations, marking his calculated year to be calculated again, and the periods
        // of his screen.
        { settler, "UPDATE QE020MS SET YCAL_SPCD_3_SELF_AMT = 10000" + ownYear, "정산 여부를 N으로 돌립니다" },
        { settler, "UPDATE QE020MS SET YCAL_SPCD_3_SELF_AMT = 10000, YCAL_CALC_YN = 'N'" + ownYear, "" },
        { settler, "UPDATE QE050MS SET IN_BGN_DATE = '" + year + "-01-16' WHERE YCAL_YEAR = '" + year + "'", "" },
        // HR's settlement screens work on everyone's.
        { Hr, "UPDATE QE010MS SET RCAL_RET_AMT = RCAL_RET_AMT + 1, RCAL_CALC_YN = 'N' WHERE EMP_NO = '" + Staff + "'",
            "" },
        { Hr, "UPDATE QE020MS SET YCAL_CLOSE_YN = 'N'" + staffYear, "" },
        // A closed year binds HR too: the filing (QEI150) opens it again, by its flag alone.
        { Hr, "UPDATE QE020MS SET YCAL_TAX_CALC_AMT = 0" + staffYear, "연말정산이 마감되었으므로" },
        { Hr, "DELETE FROM QE020MS" + staffYear, "연말정산이 마감되었으므로" },
        { Hr, "UPDATE QE020MS SET YCAL_CLOSE_YN = 'N', YCAL_TAX_CALC_AMT = 0" + staffYear, "YCAL_TAX_CALC_AMT" },
        { Hr, "UPDATE QE020MS SET YCAL_CLOSE_YN = NULL" + staffYear, "파일생성" },
        { Hr, "UPDATE QE020MS SET YCAL_CLOSE_YN = 'Y', YCAL_CALC_YN = 'N'" + ownYear, "파일생성" },
        { Hr,
            "INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_CALC_YN, YCAL_CLOSE_YN) VALUES ('" + Hr + "', '"
                + year + "', '1', 'Y', 'Y')",
            "파일생성" },
        { Hr, "UPDATE QE020MS SET YCAL_CLOSE_YN = 'Y'" + ownYear, "" },
        { Hr, "UPDATE QH026MS SET TAX_FAM_1 = 0 WHERE FROM_DATE = '" + year + "-01-01'", "" },
    };
    const QStringList tables { QStringLiteral("QE010MS"), QStringLiteral("QE020MS"), QStringLiteral("QE022DT"),
        QStringLiteral("QH026MS"), QStringLiteral("QE050MS") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(tables), before);
    s_admin->execute(QStringLiteral("DELETE FROM QE010MS WHERE RCAL_RET_DATE = '%1-03-31'").arg(year));
    s_admin->execute(QStringLiteral("DELETE FROM QE020MS WHERE YCAL_YEAR = '%1'").arg(year));
    s_admin->execute(QStringLiteral("DELETE FROM QH026MS WHERE FROM_DATE = '%1-01-01'").arg(year));
    s_admin->execute(QStringLiteral("DELETE FROM QE050MS WHERE YCAL_YEAR = '%1'").arg(year));
}

// Every column the base data screen (QEI110) lets the employee enter on his year is one of his
// declarations, which the server lets him write.
TEST_F(RolesTest, EveryInputOfTheBaseDataIsADeclaration)
{
    const QStringList declared
        = scalar(*s_admin, QStringLiteral("SELECT array_to_string(insa_year_end_declarations(), ',')"))
              .toUpper()
              .split(u',');
    const QStringList columns = test::tableColumns(*s_admin, QStringLiteral("QE020MS"));
    TfrmQEI110 screen;
    QStringList inputs;
    for (QWidget *w : screen.findChildren<QWidget *>()) {
        const QString name = w->objectName();
        if (name.size() < 4 || !columns.contains(name.mid(3)))
            continue;
        if (auto *edit = qobject_cast<QLineEdit *>(w); edit && edit->isReadOnly())
            continue;
        if (name.startsWith(u"ded") || name.startsWith(u"dck") || name.startsWith(u"med"))
            inputs << name.mid(3);
    }
    ASSERT_GT(inputs.size(), 50);
    for (const QString &column : std::as_const(inputs))
        EXPECT_TRUE(declared.contains(column)) << column.toStdString();
}

// The pay figures of a day answer the approver of an employee's department on that day and today,
// of the rows in force on that day: a former approver asking of a day when the leaver was his
// learns nothing (neither his basic pay then nor the allowances of today), and nobody learns the
// allowances of another period through a day.
TEST_F(RolesTest, PayFiguresOfADayAnswerOnlyThatDayAndTodaysApprover)
{
    // 10190015 stood in the team leader's department until 2025 and stands in another since.
    const QString leaver = QStringLiteral("10190015");
    ASSERT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT string_agg(ANN_DATE || ':' || ANN_AFF_DEPT_CODE, ',' ORDER BY ANN_SEQ_NO)"
                                 " FROM QA140HS WHERE EMP_NO = :pEMP_NO"),
                  leaver),
        QStringLiteral("2023-09-01:2200,2025-01-01:2300"));
    const QString codes = QStringLiteral("'{A001,B011,B024}'");
    // Employee -> "code:begin:end:amount" rows of a day as the function answers, and as the table
    // holds those in force.
    const auto rows = [&](db::Connection &c, const QString &empNo, const QString &day) {
        return db::Query::scalar(c,
            QStringLiteral(
                "SELECT COALESCE(string_agg(allw_code || ':' || palw_bgn_date || ':' ||"
                " COALESCE(palw_end_date, '') || ':' || palw_amt, ',' ORDER BY allw_code, palw_bgn_date), '')"
                " FROM insa_fixed_allowances(%1, :pDAY) WHERE emp_no = :pEMP_NO")
                .arg(codes),
            { { QStringLiteral("pEMP_NO"), empNo }, { QStringLiteral("pDAY"), day } });
    };
    // (Outside HR only the codes the overtime pay sums: of these, the basic pay.)
    const QString overtimeCodes = QStringLiteral("'{A001}'");
    const auto inForce = [&](const QString &empNo, const QString &day, const QString &of) {
        return db::Query::scalar(*s_admin,
            QStringLiteral(
                "SELECT COALESCE(string_agg(ALLW_CODE || ':' || PALW_BGN_DATE || ':' ||"
                " COALESCE(PALW_END_DATE, '') || ':' || PALW_AMT, ',' ORDER BY ALLW_CODE, PALW_BGN_DATE), '')"
                " FROM QD041DT WHERE EMP_NO = :pEMP_NO AND PAY_CODE = '01' AND ALLW_CODE = ANY (%1::text[])"
                " AND PALW_BGN_DATE <= :pDAY AND (PALW_END_DATE IS NULL OR PALW_END_DATE >= :pDAY)")
                .arg(of),
            { { QStringLiteral("pEMP_NO"), empNo }, { QStringLiteral("pDAY"), day } });
    };
    const QString basic
        = QStringLiteral("SELECT COALESCE(CAST(insa_basic_pay(:pEMP_NO, :pDAY) AS VARCHAR(20)), 'NULL')");
    const auto basicOf = [&](db::Connection &c, const QString &empNo, const QString &day) {
        return db::Query::scalar(c, basic, { { QStringLiteral("pEMP_NO"), empNo }, { QStringLiteral("pDAY"), day } });
    };
    // The staff employee's rows of mid-2025 leave out his rows of 2026.
    ASSERT_FALSE(inForce(Staff, QStringLiteral("2025-06-30"), overtimeCodes).isEmpty());
    ASSERT_NE(inForce(Staff, QStringLiteral("2025-06-30"), codes), inForce(Staff, QStringLiteral("2026-06-30"), codes));
    ASSERT_NE(inForce(Staff, QStringLiteral("2025-06-30"), codes),
        inForce(Staff, QStringLiteral("2025-06-30"), overtimeCodes));
    const struct
    {
        QString reader;
        QString subject;
        QString day;
        bool learns;
    } cases[] = {
        { Team, Staff, QStringLiteral("2025-06-30"), true },
        { Team, Staff, QDate::currentDate().toString(Qt::ISODate), true },
        { Team, leaver, QStringLiteral("2024-12-31"), false },
        { Team, leaver, QStringLiteral("2025-06-30"), false },
        { Staff, Staff, QStringLiteral("2025-06-30"), false },
        { Staff, leaver, QStringLiteral("2025-06-30"), false },
        // An employee who left his team in 2024 is priced for nobody but the pay group after that.
        { Team, QStringLiteral("10000009"), QDate::currentDate().toString(Qt::ISODate), false },
        { Hr, QStringLiteral("10000009"), QDate::currentDate().toString(Qt::ISODate), true },
        { Hr, leaver, QStringLiteral("2024-12-31"), true },
        { Hr, leaver, QStringLiteral("2025-06-30"), true },
    };
    Sessions users;
    for (const auto &c : cases) {
        db::Connection &user = users.of(c.reader);
        const std::string at = c.reader.toStdString() + " of " + c.subject.toStdString() + " on " + c.day.toStdString();
        EXPECT_EQ(rows(*s_admin, c.subject, c.day), inForce(c.subject, c.day, codes)) << at;
        EXPECT_EQ(rows(user, c.subject, c.day),
            c.learns ? inForce(c.subject, c.day, c.reader == Hr ? codes : overtimeCodes) : QString())
            << at;
        const QString truth = basicOf(*s_admin, c.subject, c.day);
        EXPECT_EQ(basicOf(user, c.subject, c.day), c.learns ? truth : QStringLiteral("NULL")) << at;
    }

    // The staff employee moves to another department today: the team leader, his approver of
    // mid-2025, learns neither his basic pay nor his allowances of that day any more.
    const QString day = QStringLiteral("2025-06-30");
    const QString truth = basicOf(*s_admin, Staff, day);
    ASSERT_NE(truth, QStringLiteral("NULL"));
    EXPECT_EQ(basicOf(users.of(Team), Staff, day), truth);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QString seq = QString(today).remove(u'-') + QStringLiteral("99");
    for (const char *table : { "QA140MS", "QA140HS" }) {
        db::Query move(*s_admin,
            QStringLiteral("INSERT INTO %1 (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE,"
                           " ANN_ACC_DEPT_CODE) VALUES (:pEMP_NO, :pSEQ, :pDATE, '03', '2300', '2300')")
                .arg(QLatin1String(table)));
        move.bind(QStringLiteral("pEMP_NO"), Staff)
            .bind(QStringLiteral("pSEQ"), seq)
            .bind(QStringLiteral("pDATE"), today)
            .exec();
    }
    EXPECT_EQ(basicOf(users.of(Team), Staff, day), QStringLiteral("NULL"));
    EXPECT_EQ(rows(users.of(Team), Staff, day), QString());
    // His own figure on a screen of his that shows it (the monthly attendance), wherever he stands.
    giveProgram(Staff, QStringLiteral("QBS090"), true);
    EXPECT_EQ(basicOf(*signIn(Staff), Staff, day), truth);
    giveProgram(Staff, QStringLiteral("QBS090"), false);
    for (const char *table : { "QA140HS", "QA140MS" })
        s_admin->execute(QStringLiteral("DELETE FROM %1 WHERE EMP_NO = '%2' AND ANN_SEQ_NO = '%3'")
                             .arg(QLatin1String(table), Staff, seq));
}

// The credit union's rates and contracts and the salary steps as the pay screens check them before
// they save (QDI040, QDI050, QDI090), in their words; what they save lands.
TEST_F(RolesTest, TheCreditUnionAndTheStepsAreSavedAsThePayScreensCheckThem)
{
    const QString kind = scalar(*s_admin,
        QStringLiteral("SELECT MIN(DETAIL) FROM ZX010MS WHERE HEAD = 'Q048'"
                       " AND LENGTH(DETAIL) = 2"));
    const QString step
        = scalar(*s_admin, QStringLiteral("SELECT MIN(DETAIL) FROM ZX010MS WHERE HEAD = 'Q007' AND DETAIL > ' '"));
    ASSERT_FALSE(kind.isEmpty() || step.isEmpty());
    // The pay clerk, given the HR flag that opens every employee's pay base to him.
    const HrFlagGiven hrFlag(Clerk);
    const QString next = scalar(*s_admin,
        QStringLiteral("SELECT COALESCE(MAX(KFCC_SEQ_NO), 0) + 1 FROM QD080MS WHERE EMP_NO = :pEMP_NO"), Staff);
    s_admin->execute(QStringLiteral("INSERT INTO QD090MS (KFCC_RATE_DATE, KFCC_TERM_FROM, KFCC_TERM_TO, KFCC_RATE)"
                                    " VALUES ('2095-01-01', 1, 12, 2.5)"));
    const auto rate = [](const char *values) {
        return QStringLiteral("INSERT INTO QD090MS (KFCC_RATE_DATE, KFCC_TERM_FROM, KFCC_TERM_TO, KFCC_RATE) VALUES"
                              " ('2095-01-01', %1)")
            .arg(QLatin1String(values));
    };
    // A contract: seq, kind, start, end, termination, term, amount, instalment, rate.
    const auto contract = [&](const QString &seq, const QString &code, const char *rest) {
        return QStringLiteral("INSERT INTO QD080MS (EMP_NO, KFCC_SEQ_NO, KFCC_CODE, KFCC_BGN_DATE, KFCC_END_DATE,"
                              " KFCC_ABAN_DATE, KFCC_TERM_MON, KFCC_CONT_AMT, KFCC_PAYM_AMT, KFCC_RATE) VALUES"
                              " ('%1', %2, '%3', %4)")
            .arg(Staff, seq, code, QLatin1String(rest));
    };
    const char *good = "'2095-01-01', '2096-01-01', NULL, 12, 1200000, 100000, 2.5";
    const auto stepRow = [](const QString &code) {
        return QStringLiteral("INSERT INTO QD050MS (EMP_NO, PSCL_BGN_DATE, PSCL_SAL_CLS_CODE) VALUES ('%1',"
                              " '2095-01-01', '%2')")
            .arg(Staff, code);
    };
    expectWritesKeep(
        {
            { Clerk, rate("0, 12, 2"), "계약기간(From)을 제대로 입력하세요." },
            { Clerk, rate("13, NULL, 2"), "계약기간(To)을 제대로 입력하세요." },
            { Clerk, rate("20, 13, 2"), "계약기간(To)을 계약기간(From) 보다 크게 입력하세요." },
            { Clerk, rate("13, 24, -5"), "이율을 제대로 입력하세요." },
            { Clerk, rate("6, 24, 3"), "이 이미 등록된 다른 계약기간과 중복됩니다." },
            { Clerk, rate("13, 24, 3"), "" },
            { Clerk, "UPDATE QD090MS SET KFCC_TERM_TO = 0 WHERE KFCC_RATE_DATE = '2095-01-01'",
                "계약기간(To)을 제대로 입력하세요." },
            { Clerk, contract(next, QStringLiteral("ZZ"), good), "구분을 입력하세요." },
            { Clerk, contract(next, kind, "'2095-01-01', '2094-01-01', NULL, 12, 1200000, 100000, 2.5"),
                "계약종료일을 계약시작일 이후로 입력하세요." },
            { Clerk, contract(next, kind, "'2095-01-01', '2096-01-01', '2094-06-01', 12, 1200000, 100000, 2.5"),
                "해지일자를 계약시작일 이후로 입력하세요." },
            { Clerk, contract(next, kind, "'2095-01-01', '2096-01-01', NULL, -1, 1200000, 100000, 2.5"),
                "계약기간을 제대로 입력하세요." },
            { Clerk, contract(next, kind, "'2095-01-01', '2096-01-01', NULL, 12, 0, 100000, 2.5"),
                "계약금액을 제대로 입력하세요." },
            { Clerk, contract(next, kind, "'2095-01-01', '2096-01-01', NULL, 12, 1200000, -100, 2.5"),
                "월불입액을 제대로 입력하세요." },
            { Clerk, contract(next, kind, "'2095-01-01', '2096-01-01', NULL, 12, 1200000, 100000, NULL"),
                "이율을 제대로 입력하세요." },
            { Clerk, contract(QStringLiteral("99"), kind, good), "순번은 사원의 마지막 순번 다음" },
            { Clerk, contract(next, kind, good), "" },
            { Clerk, stepRow(QStringLiteral("ZZ")), "호봉을 제대로 입력하세요." },
            { Clerk, stepRow(step), "" },
        },
        { QStringLiteral("QD050MS"), QStringLiteral("QD080MS"), QStringLiteral("QD090MS") });
    s_admin->execute(QStringLiteral("DELETE FROM QD090MS WHERE KFCC_RATE_DATE = '2095-01-01'"));
}

// The credit union's payments as the payment screen writes them (hand payments of the regular pay,
// not deducted) and as the pay run deducts them (beside a result of an open run of that day): the
// pay clerk's run of one employee and its removal land by his own role.
TEST_F(RolesTest, CreditUnionPaymentsAreWrittenAsTheirScreenAndThePayRunWriteThem)
{
    const HrFlagGiven hrFlag(Clerk);
    const QString kind = scalar(
        *s_admin, QStringLiteral("SELECT MIN(DETAIL) FROM ZX010MS WHERE HEAD = 'Q048' AND LENGTH(DETAIL) = 2"));
    s_admin->execute(QStringLiteral("INSERT INTO QD080MS (EMP_NO, KFCC_SEQ_NO, KFCC_CODE, KFCC_BGN_DATE, KFCC_TERM_MON,"
                                    " KFCC_CONT_AMT, KFCC_PAYM_AMT) VALUES ('%1', 93, '%2', '2095-06-01', 12, 1200000,"
                                    " 100000)")
                         .arg(Staff, kind));
    s_admin->execute(
        QStringLiteral("INSERT INTO QD080DT (EMP_NO, KFCC_SEQ_NO, KFCC_DEDU_DATE, PAY_CODE, KFCC_PAY_DEDU_YN,"
                       " KFCC_PAYM_CNT, KFCC_PAYM_AMT, KFCC_I_AMT) VALUES ('%1', 93, '2095-06-25', '01',"
                       " 'Y', 1, 100000, 0), ('%1', 93, '2095-07-10', '01', 'N', 2, 100000, 0)")
            .arg(Staff));
    // An abandoned contract with a hand payment from before.
    s_admin->execute(
        QStringLiteral("INSERT INTO QD080MS (EMP_NO, KFCC_SEQ_NO, KFCC_CODE, KFCC_BGN_DATE, KFCC_ABAN_DATE,"
                       " KFCC_TERM_MON, KFCC_CONT_AMT, KFCC_PAYM_AMT) VALUES ('%1', 95, '%2', '2095-06-01',"
                       " '2095-07-01', 12, 1200000, 100000)")
            .arg(Staff, kind));
    s_admin->execute(
        QStringLiteral("INSERT INTO QD080DT (EMP_NO, KFCC_SEQ_NO, KFCC_DEDU_DATE, PAY_CODE, KFCC_PAY_DEDU_YN,"
                       " KFCC_PAYM_CNT, KFCC_PAYM_AMT, KFCC_I_AMT) VALUES ('%1', 95, '2095-06-10', '01', 'N', 1,"
                       " 100000, 0)")
            .arg(Staff));
    // (day, pay code, flag, count, amount, interest)
    const auto payment = [](const char *values) {
        return QStringLiteral("INSERT INTO QD080DT (EMP_NO, KFCC_SEQ_NO, KFCC_DEDU_DATE, PAY_CODE, KFCC_PAY_DEDU_YN,"
                              " KFCC_PAYM_CNT, KFCC_PAYM_AMT, KFCC_I_AMT) VALUES ('%1', 93, %2)")
            .arg(Staff, QLatin1String(values));
    };
    const auto of = [](const char *day) {
        return QStringLiteral(" WHERE KFCC_SEQ_NO = 93 AND KFCC_DEDU_DATE = '%1'").arg(QLatin1String(day));
    };
    expectWritesKeep(
        {
            // A hand payment, and its change and removal while not deducted from pay.
            { Clerk, payment("'2095-08-10', '01', 'N', 3, 100000, 0"), "" },
            { Clerk, "UPDATE QD080DT SET KFCC_PAYM_AMT = 50000, KFCC_I_AMT = 10" + of("2095-07-10"), "one row" },
            { Clerk, "DELETE FROM QD080DT" + of("2095-07-10"), "one row" },
            // A deduction no run made, other flags and pay codes, figures below zero, a day that is
            // none or before the contract.
            { Clerk, payment("'2095-08-10', '01', 'Y', 3, 100000, 0"), "급여공제(Y) 새마을금고 불입은" },
            { Clerk, payment("'2095-08-10', '01', 'Z', 3, 100000, 0"), "급여공제 N으로만" },
            { Clerk, payment("'2095-08-10', '05', 'N', 3, 100000, 0"), "급상여구분 01" },
            { Clerk, payment("'2095-08-10', '01', 'N', -5, 100000, 0"), "불입횟수를 제대로 입력하세요." },
            { Clerk, payment("'2095-08-10', '01', 'N', 3, -200000, 0"), "불입금액을 제대로 입력하세요." },
            { Clerk, payment("'2095-08-10', '01', 'N', 3, 100000, -1"), "이자를 제대로 입력하세요." },
            { Clerk, payment("'2095-02-30', '01', 'N', 3, 100000, 0"), "공제일자를 제대로 입력하세요." },
            { Clerk, payment("'2095-05-16', '01', 'N', 3, 100000, 0"), "계약시작일 이후로" },
            { Clerk, "UPDATE QD080DT SET KFCC_PAYM_AMT = -1" + of("2095-07-10"), "불입금액을 제대로 입력하세요." },
            { Clerk, "UPDATE QD080DT SET KFCC_PAY_DEDU_YN = 'Y'" + of("2095-07-10"), "급여공제는 바꿀 수 없습니다" },
            { Clerk, "UPDATE QD080DT SET KFCC_DEDU_DATE = '2095-09-10'" + of("2095-07-10"), "바꿀 수 없습니다" },
            // The run's deduction stays: neither changed nor removed but by its run.
            { Clerk, "UPDATE QD080DT SET KFCC_PAYM_AMT = 0" + of("2095-06-25"), "급여공제 처리된 자료이므로, 수정" },
            { Clerk, "DELETE FROM QD080DT" + of("2095-06-25"), "급여공제 처리된 자료이므로, 삭제" },
            // Nothing paid by hand into an abandoned contract.
            { Clerk, QString(payment("'2095-08-10', '01', 'N', 2, 100000, 0")).replace(", 93,", ", 95,"), "해지된" },
            { Clerk, "UPDATE QD080DT SET KFCC_PAYM_AMT = 5 WHERE KFCC_SEQ_NO = 95", "해지된" },
            { Clerk, "DELETE FROM QD080DT WHERE KFCC_SEQ_NO = 95", "해지된" },
            // The record of the transactions that used the guards' notes is the server's alone.
            { Clerk, "DELETE FROM ZZ_NOTE_XACTS", "permission denied" },
        },
        { QStringLiteral("QD080DT") });
    // A deduction beside a run's result made for it: only the regular pay's next instalment of a
    // contract running that day, and only while that result stays in its open run.
    {
        // A run's deduction of its own (as the run wrote them together).
        s_admin->execute(QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_CLOSE_YN) VALUES"
                                        " ('209509', '01', '2095-09-25', 'N')"));
        s_admin->execute(QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_DATE, PAY_RCAL_YN,"
                                        " PAY_ALLW_TOT_AMT, PAY_DEDU_TOT_AMT, PAY_REAL_AMT) VALUES ('209509', '01',"
                                        " '%1', '2095-09-25', 'N', 0, 0, 0)")
                             .arg(Staff));
        s_admin->execute(
            QStringLiteral("INSERT INTO QD080DT (EMP_NO, KFCC_SEQ_NO, KFCC_DEDU_DATE, PAY_CODE, KFCC_PAY_DEDU_YN,"
                           " KFCC_PAYM_CNT, KFCC_PAYM_AMT, KFCC_I_AMT) VALUES ('%1', 93, '2095-09-25', '01', 'Y', 2,"
                           " 100000, 0)")
                .arg(Staff));
        // Another, the clerk's own: a header, an empty result and the deduction of a second contract
        // beside it, his transaction committed.
        s_admin->execute(QStringLiteral("INSERT INTO QD080MS (EMP_NO, KFCC_SEQ_NO, KFCC_CODE, KFCC_BGN_DATE,"
                                        " KFCC_TERM_MON, KFCC_CONT_AMT, KFCC_PAYM_AMT) VALUES ('%1', 96, '%2',"
                                        " '2095-06-01', 12, 1200000, 100000)")
                             .arg(Staff, kind));
        auto clerk = signIn(Clerk);
        {
            db::Transaction tx(*clerk);
            for (const QString &sql :
                { QStringLiteral(
                      "INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_CLOSE_YN) VALUES ('209510', '01',"
                      " '2095-10-25', 'N')"),
                    QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_DATE, PAY_RCAL_YN,"
                                   " PAY_ALLW_TOT_AMT, PAY_DEDU_TOT_AMT, PAY_REAL_AMT) VALUES ('209510', '01', '%1',"
                                   " '2095-10-25', 'N', 0, 0, 0)")
                        .arg(Staff),
                    QString(payment("'2095-10-25', '01', 'Y', 1, 100000, 0")).replace(", 93,", ", 96,") })
                ASSERT_EQ(attempt(*clerk, sql).first, QString()) << sql.toStdString();
            tx.commit();
        }
        const QStringList tables { QStringLiteral("QD080DT"), QStringLiteral("QD100MS"), QStringLiteral("QD110MS") };
        const QStringList before = fingerprint(tables);
        const auto within = [&](const QStringList &steps, const QStringList &first = {}) {
            db::Transaction tx(*clerk);
            QString error;
            for (const QString &sql : first)
                if (error.isEmpty())
                    error = attempt(*clerk, sql).first;
            for (const QString &code : { QStringLiteral("01"), QStringLiteral("08") })
                for (const QString &sql :
                    { QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_CLOSE_YN) VALUES ('209508',"
                                     " '%1', '2095-08-25', 'N')")
                            .arg(code),
                        QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_DATE, PAY_RCAL_YN,"
                                       " PAY_ALLW_TOT_AMT, PAY_DEDU_TOT_AMT, PAY_REAL_AMT) VALUES ('209508', '%1',"
                                       " '%2', '2095-08-25', 'N', 0, 0, 0)")
                            .arg(code, Staff) })
                    if (error.isEmpty())
                        error = attempt(*clerk, sql).first;
            for (const QString &sql : steps + QStringList { QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE") })
                if (error.isEmpty())
                    error = attempt(*clerk, sql).first;
            tx.rollback();
            return error;
        };
        const QString dropRun = QStringLiteral("DELETE FROM QD110MS WHERE PAY_YM = '209508'");
        const QString dropHeader = QStringLiteral("DELETE FROM QD100MS WHERE PAY_YM = '209508'");
        // The clerk's committed run: its result and header moved to another pay date.
        const QStringList moved { QStringLiteral("UPDATE QD100MS SET PAY_DATE = '2095-10-26' WHERE PAY_YM = '209510'"),
            QStringLiteral("UPDATE QD110MS SET PAY_DATE = '2095-10-26' WHERE PAY_YM = '209510'") };
        // The contract's instalment raised for a while.
        const auto instalment = [&](const char *amount) {
            return QStringLiteral("UPDATE QD080MS SET KFCC_PAYM_AMT = %1 WHERE EMP_NO = '%2' AND KFCC_SEQ_NO = 93")
                .arg(QLatin1String(amount), Staff);
        };
        const QString early = QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE");
        const QString deferred = QStringLiteral("SET CONSTRAINTS ALL DEFERRED");
        const struct
        {
            QStringList steps;
            const char *expected;
        } cases[] = {
            { { payment("'2095-08-25', '01', 'Y', 3, 100000, 0") }, "" },
            { { payment("'2095-08-25', '01', 'Y', 3, 100000, 0"), dropRun, dropHeader }, "결과와 함께만 남습니다" },
            { { payment("'2095-08-25', '01', 'Y', 3, 100000, 0"), dropRun }, "결과와 함께만 남습니다" },
            { { payment("'2095-08-25', '08', 'Y', 3, 100000, 0") }, "진행 중인 계약의 월불입액" },
            { { payment("'2095-08-25', '01', 'Y', 99, 100000, 0") }, "진행 중인 계약의 월불입액" },
            { { payment("'2095-08-25', '01', 'Y', 3, 99999999, 0") }, "진행 중인 계약의 월불입액" },
            { { QString(payment("'2095-08-25', '01', 'Y', 1, 100000, 0")).replace(", 93,", ", 95,") },
                "진행 중인 계약의 월불입액" },
            // The instalment or the count as the run makes them when the transaction ends, not only
            // at the addition: raised and put back, or a hand payment added and removed around it.
            { { instalment("99999999"), payment("'2095-08-25', '01', 'Y', 3, 99999999, 0"), instalment("100000") },
                "진행 중인 계약의 월불입액" },
            { { instalment("99999999"), payment("'2095-08-25', '01', 'Y', 3, 99999999, 0") }, "" },
            { { payment("'2095-08-10', '01', 'N', 3, 100000, 0"), payment("'2095-08-25', '01', 'Y', 4, 100000, 0"),
                  "DELETE FROM QD080DT" + of("2095-08-10") },
                "진행 중인 계약의 월불입액" },
            // ... judged again after a judgement asked before the end.
            { { instalment("99999999"), payment("'2095-08-25', '01', 'Y', 3, 99999999, 0"), early, deferred,
                  instalment("100000") },
                "진행 중인 계약의 월불입액" },
            { { payment("'2095-08-10', '01', 'N', 3, 100000, 0"), payment("'2095-08-25', '01', 'Y', 4, 100000, 0"),
                  early, deferred, "DELETE FROM QD080DT" + of("2095-08-10") },
                "진행 중인 계약의 월불입액" },
            // ... nor lets the session's temporary tables, dropped after it, take the transaction's
            // notes with them.
            { { instalment("99999999"), payment("'2095-08-25', '01', 'Y', 3, 99999999, 0"), early, deferred,
                  QStringLiteral("DISCARD TEMP"), instalment("100000") },
                "앞서 기록한 내용을 확인할 수 없어" },
            { { instalment("99999999"), payment("'2095-08-25', '01', 'Y', 3, 99999999, 0"), early, deferred,
                  QStringLiteral("DISCARD TEMP"), QStringLiteral("CREATE TEMP TABLE insa_notes_kept ()"),
                  instalment("100000") },
                "앞서 기록한 내용을 확인할 수 없어" },
            // A run's result goes only with its deductions.
            { { QStringLiteral("DELETE FROM QD110MS WHERE PAY_YM = '209509'") }, "결과와 함께만 남습니다" },
            // ... nor moved to another day first.
            { moved, "결과와 함께만 남습니다" },
            { moved
                    + QStringList { QStringLiteral("DELETE FROM QD110MS WHERE PAY_YM = '209510'"),
                        QStringLiteral("DELETE FROM QD100MS WHERE PAY_YM = '209510'") },
                "결과와 함께만 남습니다" },
            // ... whatever the user set the constraints.
            { { QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE"),
                  QStringLiteral("DELETE FROM QD110MS WHERE PAY_YM = '209509'"),
                  QStringLiteral("DELETE FROM QD100MS WHERE PAY_YM = '209509'") },
                "결과와 함께만 남습니다" },
            { { "DELETE FROM QD080DT" + of("2095-09-25"), QStringLiteral("DELETE FROM QD110MS WHERE PAY_YM = '209509'"),
                  QStringLiteral("DELETE FROM QD100MS WHERE PAY_YM = '209509'") },
                "" },
            // A deduction the transaction added goes back as it came; an earlier one of a month
            // without a run is not removed beside a run and a result made for it.
            { { payment("'2095-08-25', '01', 'Y', 3, 100000, 0"), "DELETE FROM QD080DT" + of("2095-08-25") }, "" },
            { { QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_CLOSE_YN) VALUES ('209506', '01',"
                               " '2095-06-16', 'N')"),
                  QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_DATE, PAY_RCAL_YN,"
                                 " PAY_ALLW_TOT_AMT, PAY_DEDU_TOT_AMT, PAY_REAL_AMT) VALUES ('209506', '01', '%1',"
                                 " '2095-06-16', 'N', 0, 0, 0)")
                      .arg(Staff),
                  "DELETE FROM QD080DT" + of("2095-06-25"),
                  QStringLiteral("DELETE FROM QD110MS WHERE PAY_YM = '209506'"),
                  QStringLiteral("DELETE FROM QD100MS WHERE PAY_YM = '209506'") },
                "급여공제 처리된 자료이므로, 삭제" },
        };
        for (const auto &c : cases) {
            const QString error = within(c.steps);
            if (!*c.expected)
                EXPECT_EQ(error, QString()) << c.steps.join(QStringLiteral("; ")).toStdString();
            else
                EXPECT_TRUE(error.contains(QString::fromUtf8(c.expected)))
                    << c.steps.join(QStringLiteral("; ")).toStdString() << " gave " << error.toStdString();
        }
        // A transaction that drops the temporary tables before its first note works as any other,
        // after the session's earlier transactions used theirs.
        const QString dropped = QStringLiteral("DISCARD TEMP");
        EXPECT_EQ(within({ payment("'2095-08-25', '01', 'Y', 3, 100000, 0") }, { dropped }), QString());
        EXPECT_EQ(attempt(*clerk, dropped).first, QString());
        EXPECT_EQ(within({ payment("'2095-08-25', '01', 'Y', 3, 100000, 0") }), QString());
        EXPECT_EQ(fingerprint(tables), before);
        // Two runs' deductions of one contract, each judged before either ends: the later judgement
        // waits for the earlier transaction and counts its deduction.
        const auto ran = [&](const char *month, const char *day, const QString &deduction) {
            return QStringLiteral("DO $b$ BEGIN INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_CLOSE_YN) VALUES"
                                  " ('%1', '01', '%2', 'N'); INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_DATE,"
                                  " PAY_RCAL_YN, PAY_ALLW_TOT_AMT, PAY_DEDU_TOT_AMT, PAY_REAL_AMT) VALUES ('%1', '01',"
                                  " '%3', '%2', 'N', 0, 0, 0); %4; END $b$")
                .arg(QLatin1String(month), QLatin1String(day), Staff, deduction);
        };
        expectRaces({ { Clerk, ran("209511", "2095-11-25", payment("'2095-11-25', '01', 'Y', 3, 100000, 0")),
            ran("209512", "2095-12-25", payment("'2095-12-25', '01', 'Y', 3, 100000, 0")), "진행 중인 계약의 월불입액",
            QStringLiteral("DO $u$ BEGIN DELETE FROM QD080DT WHERE KFCC_DEDU_DATE = '2095-11-25'; DELETE FROM QD110MS"
                           " WHERE PAY_YM = '209511'; DELETE FROM QD100MS WHERE PAY_YM = '209511'; END $u$") } });
        EXPECT_EQ(fingerprint(tables), before);
        s_admin->execute(QStringLiteral("DELETE FROM QD080DT WHERE KFCC_DEDU_DATE IN ('2095-09-25', '2095-10-25')"));
        s_admin->execute(QStringLiteral("DELETE FROM QD110MS WHERE PAY_YM IN ('209509', '209510')"));
        s_admin->execute(QStringLiteral("DELETE FROM QD100MS WHERE PAY_YM IN ('209509', '209510')"));
    }
    // The regular run of one employee deducts his running contract's instalment and its removal
    // takes it back, as the run screen does it.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QString month = procs::payroll::payMonthOfDay(today, procs::storedPayDay(*s_admin));
    s_admin->execute(
        QStringLiteral("INSERT INTO QD080MS (EMP_NO, KFCC_SEQ_NO, KFCC_CODE, KFCC_BGN_DATE, KFCC_END_DATE,"
                       " KFCC_TERM_MON, KFCC_CONT_AMT, KFCC_PAYM_AMT) VALUES ('%1', 94, '%2', '2000-01-01',"
                       " '2099-12-31', 0, 1200000, 70000)")
            .arg(Staff, kind));
    const QString deducted
        = QStringLiteral("SELECT string_agg(KFCC_PAY_DEDU_YN || ' ' || KFCC_PAYM_AMT || ' ' ||"
                         " KFCC_DEDU_DATE, ',') FROM QD080DT WHERE EMP_NO = '%1' AND KFCC_SEQ_NO = 94")
              .arg(Staff);
    {
        auto clerk = signIn(Clerk);
        db::Transaction tx(*clerk);
        const QString runDay = regularRunHeader(*clerk, month);
        procs::payroll::runPayRun(*clerk,
            { month, QStringLiteral("01"), Staff, runDay, QStringLiteral("N"), QStringLiteral("N"), QStringLiteral("N"),
                QString(), QString(), QStringLiteral("Y"), Clerk, QStringLiteral("127.0.0.1") });
        EXPECT_EQ(scalar(*clerk, deducted), "Y 70000 " + runDay);
        procs::payroll::RemoveRunProducts(
            *clerk, month, QStringLiteral("01"), Staff, Clerk, QStringLiteral("127.0.0.1"), false);
        EXPECT_EQ(scalar(*clerk, deducted), QString());
        tx.rollback();
    }
    s_admin->execute(
        QStringLiteral("DELETE FROM QD080DT WHERE KFCC_SEQ_NO IN (93, 94, 95, 96) AND EMP_NO = '%1'").arg(Staff));
    s_admin->execute(
        QStringLiteral("DELETE FROM QD080MS WHERE KFCC_SEQ_NO IN (93, 94, 95, 96) AND EMP_NO = '%1'").arg(Staff));
}

// A year-end settlement is marked calculated only with the deductions, the tax and the credits its
// calculation gives from the declaration it read, the persons and the year's figures: the
// settlement clerk's calculation of a declaration with children, a birth, education, insurance,
// medical costs, donations and pension savings lands as his role's, and its results marked again as
// they are; the same results with a credit typed up to the tax, a credit, a reduction or a
// deduction raised, the tax lowered or the pay's deduction raised - every total and the tax decided
// following, so that the sums agree - are refused, and nothing changes.
TEST_F(RolesTest, ACalculatedYearEndCarriesOnlyTheResultsItsCalculationGives)
{
    // Every year the demo's calculation settled is what the server reckons from it (its declaration
    // as the calculation read it: the row as written).
    EXPECT_EQ(
        scalar(*s_admin,
            "SELECT COALESCE(string_agg(EMP_NO || ' ' || YCAL_YEAR || ': ' || m, '; '), '') FROM (SELECT A.EMP_NO,"
            " A.YCAL_YEAR, COALESCE(insa_year_end_result_mismatch(to_jsonb(A)), insa_year_end_tax_mismatch("
            "to_jsonb(A), to_jsonb(A))) m FROM QE020MS A WHERE A.YCAL_CALC_YN = 'Y') x WHERE m IS NOT NULL"),
        "");
    ASSERT_NE(scalar(*s_admin, "SELECT COUNT(*) FROM QE020MS WHERE YCAL_CALC_YN = 'Y'"), "0");
    const QString clerk = s_keepers.value(QStringLiteral("settlement"));
    const HrFlagGiven hrFlag(clerk);
    s_admin->execute(
        QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_CALC_YN, YCAL_CLOSE_YN,"
                       " YCAL_HM1D_FAM_20_CNT, YCAL_SPCD_1_GINS_1_AMT, YCAL_SPCD_2_NORM_AMT, YCAL_SPCD_5_KNOW_2_AMT,"
                       " YCAL_SPCD_5_POLI_AMT, YCAL_NTXD_2_AMT) VALUES ('%1', '2094', '1', 'N', 'N', 2, 1200000,"
                       " 4000000, 1500000, 100000, 3000000)")
            .arg(Staff));
    s_admin->execute(QStringLiteral(
        "INSERT INTO QE021DT (EMP_NO, YCAL_YEAR, YCAL_PAY_YM, YCAL_SAL_AMT, YCAL_NPNS_AMT, YCAL_HINS_AMT,"
        " YCAL_EINS_AMT, YCAL_TAX_INCM_AMT, YCAL_TAX_RESD_AMT) VALUES ('%1', '2094', '209412', 60000000,"
        " 2700000, 2100000, 540000, 4000000, 400000)")
                         .arg(Staff));
    s_admin->execute(QStringLiteral(
        "INSERT INTO QE023DT (YCAL_YEAR, EMP_NO, YCAL_SEQ_NO, YCAL_RERA, YCAL_BASI, YCAL_CHID, YCAL_BON_YN,"
        " YCAL_CHID_NUM, YCAL_EDUC_GUBUN, YCAL_EDUC_AMT) VALUES ('2094', '%1', 1, '0', '1', NULL, NULL, NULL, NULL,"
        " NULL), ('2094', '%1', 2, '4', '1', '1', NULL, 1, '3', 500000), ('2094', '%1', 3, '4', '1', '1', '1', 2,"
        " NULL, NULL)")
                         .arg(Staff));
    const QString row = QStringLiteral(" WHERE EMP_NO = '%1' AND YCAL_YEAR = '2094'").arg(Staff);
    const auto settle = [&clerk](db::Connection &settler) {
        try {
            procs::settlement::settleYearEnd(
                settler, Staff, QStringLiteral("2094"), QString(), { clerk, QStringLiteral("10.0.0.1") });
        } catch (const db::DbError &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    };
    {
        auto settler = signIn(clerk);
        db::Transaction tx(*settler);
        settle(*settler);
        tx.commit();
    }
    // Credits of every kind the declaration names, and tax decided left to take.
    EXPECT_EQ(scalar(*s_admin,
                  "SELECT YCAL_CALC_YN || (YCAL_TAXD_6_DAMT > 0 AND YCAL_TAXD_22_FAM_BON_DAMT > 0 AND"
                  " YCAL_TAXD_14_EDUC_LDAMT > 0 AND YCAL_TAXD_12_GINS_TOT_DAMT > 0 AND YCAL_TAXD_13_MEDI_LDAMT > 0"
                  " AND YCAL_TAXD_15_CONT_LDAMT > 0 AND YCAL_TAXD_11_PRAS_LDAMT > 0 AND YCAL_TAX_CALC_AMT > 100000)"
                  " FROM QE020MS"
                      + row),
        "Ytrue");
    // The rows beside the calculated year and its monthly pay go with its results: changed alone, by
    // the employee or by HR, they are refused when the transaction ends, also after the
    // calculation's mark; with the year marked to be calculated again (before or after them, as the
    // line screens and the persons' card sums save), or calculated after them, they land.
    inputPeriod({ "2094" });
    const QString employer = QStringLiteral("INSERT INTO QE022DT (EMP_NO, YCAL_YEAR, YCAL_SEQ_NO, YCAL_COMP_NAME,"
                                            " YCAL_SAL_TOT_AMT, YCAL_TAX_INCM_AMT, YCAL_TAX_RESD_AMT) VALUES ('%1',"
                                            " '2094', 1, '(주)전직장', 20000000, 3000000, 300000)")
                                 .arg(Staff);
    const QString person = QStringLiteral("INSERT INTO QE023DT (YCAL_YEAR, EMP_NO, YCAL_SEQ_NO, YCAL_RERA, YCAL_BASI)"
                                          " VALUES ('2094', '%1', 9, '1', '1')")
                               .arg(Staff);
    const QString month = "UPDATE QE021DT SET YCAL_SAL_AMT = YCAL_SAL_AMT + 1000000" + row;
    const QString unmarked = "UPDATE QE020MS SET YCAL_CALC_YN = 'N'" + row;
    const auto saved = [](const QString &first, const QString &second) {
        return QStringLiteral("DO $b$ BEGIN %1; %2; SET CONSTRAINTS ALL IMMEDIATE; END $b$").arg(first, second);
    };
    const char *recalculate = "정산된 연말정산 자료를 고치는 저장은 정산 여부를 N으로 돌립니다";
    expectWrites({
        { clerk, employer, recalculate },
        { Staff, person, recalculate },
        { Staff,
            QStringLiteral("DELETE FROM QE023DT WHERE EMP_NO = '%1' AND YCAL_YEAR = '2094' AND YCAL_SEQ_NO = 3")
                .arg(Staff),
            recalculate },
        { clerk, month, recalculate },
        { clerk, "DELETE FROM QE021DT" + row, recalculate },
        { Staff, saved(person, unmarked), "" },
        { Staff, saved(unmarked, person), "" },
        { clerk, saved(employer, unmarked), "" },
        { clerk, saved(month, unmarked), "" },
    });
    const auto judged = [](db::Connection &c) { return failure(c, QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE")); };
    for (const bool after : { true, false }) {
        auto settler = signIn(clerk);
        db::Transaction tx(*settler);
        if (after)
            settle(*settler);
        settler->execute(employer);
        if (!after)
            settle(*settler);
        EXPECT_EQ(judged(*settler).contains(QString::fromUtf8(recalculate)), after);
        tx.rollback();
    }
    {
        auto staff = signIn(Staff);
        db::Transaction tx(*staff);
        staff->execute(person);
        procs::settlement::MarkYearToRecalculate(
            *staff, Staff, QStringLiteral("2094"), { Staff, QStringLiteral("10.0.0.1") });
        EXPECT_EQ(judged(*staff), QString());
        EXPECT_EQ(scalar(*staff, "SELECT YCAL_CALC_YN FROM QE020MS" + row), "N");
        tx.rollback();
    }
    // Marked to be calculated again, as the base data's save does.
    s_admin->execute("UPDATE QE020MS SET YCAL_CALC_YN = 'N'" + row);
    // The results with `change`, the tax decided lowered by `amount` and what follows from it.
    const auto forged = [&row](const QString &change, const char *amount) {
        const QString calc = QStringLiteral("(YCAL_TAX_CALC_AMT - %1)").arg(QLatin1String(amount));
        return QStringLiteral("UPDATE QE020MS SET %1, YCAL_TAX_CALC_AMT = %2, YCAL_TAX_CALC_INCM_AMT = %2,"
                              " YCAL_TAX_CALC_RESD_AMT = trunc(%2 / 10), YCAL_TAX_RSLT_INCM_AMT = trunc((%2 -"
                              " YCAL_TAX_PAYM_0_INCM_AMT - YCAL_TAX_PAYM_1_INCM_AMT) / 10) * 10,"
                              " YCAL_TAX_RSLT_RESD_AMT = trunc((trunc(%2 / 10) - YCAL_TAX_PAYM_0_RESD_AMT -"
                              " YCAL_TAX_PAYM_1_RESD_AMT) / 10) * 10, YCAL_CALC_YN = 'Y'")
                   .arg(change.arg(QLatin1String(amount)), calc)
            + row;
    };
    // A credit column raised by the amount, with the credits' total.
    const auto credit = [](const char *column) {
        return QStringLiteral("%1 = %1 + %2, YCAL_TAXD_TOT_AMT = YCAL_TAXD_TOT_AMT + %2")
            .arg(QLatin1String(column), QStringLiteral("%1"));
    };
    const QStringList tables { QStringLiteral("QE020MS"), QStringLiteral("QE021DT"), QStringLiteral("QE023DT") };
    const QStringList before = fingerprint(tables);
    expectWrites({
        // A credit no input gives, up to the whole tax decided.
        { clerk, forged(credit("YCAL_TAXD_7_DAMT"), "YCAL_TAX_CALC_AMT"), "계산과 맞지 않음: YCAL_TAXD_7_DAMT" },
        // Credits above what their inputs and limits give: the earned-income credit, education,
        // the standard credit on the itemized route, the births beyond the persons born.
        { clerk, forged(credit("YCAL_TAXD_1_DAMT"), "100000"), "계산과 맞지 않음: YCAL_TAXD_1_DAMT" },
        { clerk, forged(credit("YCAL_TAXD_14_EDUC_LDAMT"), "50000"), "계산과 맞지 않음: YCAL_TAXD_14_EDUC_LDAMT" },
        { clerk, forged(credit("YCAL_STND_DTAX"), "130000"), "계산과 맞지 않음: " },
        { clerk,
            forged(credit("YCAL_TAXD_22_FAM_BON_DAMT") + QStringLiteral(", YCAL_TAXD_22_FAM_BON_CNT = 3"), "700000"),
            "계산과 맞지 않음: YCAL_TAXD_22_FAM_BON_CNT" },
        // A reduction no input gives.
        { clerk, forged(QStringLiteral("YCAL_TAXR_1_DAMT = %1, YCAL_TAXR_TOT_AMT = YCAL_TAXR_TOT_AMT + %1"), "200000"),
            "계산과 맞지 않음: YCAL_TAXR_1_DAMT" },
        // A deduction above what the declaration gives (a person more), the base and the tax
        // following it.
        { clerk,
            forged(QStringLiteral("YCAL_HM1D_FAM_DAMT = YCAL_HM1D_FAM_DAMT + 1500000, YCAL_RSLT_INCM_AMT ="
                                  " YCAL_RSLT_INCM_AMT - 1500000, YCAL_INCM_TAX_STND_AMT = YCAL_INCM_TAX_STND_AMT -"
                                  " 1500000, YCAL_TAX_AMT = YCAL_TAX_AMT - %1"),
                "225000"),
            "계산과 맞지 않음: YCAL_HM1D_FAM_DAMT" },
        // The tax below its bracket's, and the pay's deduction above its band's.
        { clerk, forged(QStringLiteral("YCAL_TAX_AMT = YCAL_TAX_AMT - %1"), "300000"),
            "계산과 맞지 않음: YCAL_TAX_AMT" },
        { clerk,
            "UPDATE QE020MS SET YCAL_INCM_DAMT = YCAL_INCM_DAMT + 1000000, YCAL_INCM_AMT = YCAL_INCM_AMT - 1000000,"
            " YCAL_CALC_YN = 'Y'"
                + row,
            "계산과 맞지 않음: YCAL_INCM_DAMT" },
        // The mark writes the calculation's columns alone: an input it reads changed with it (added
        // to or taken from what it read), or another management number than the one it keeps.
        { clerk, "UPDATE QE020MS SET YCAL_NTXD_4_2_AMT = 30000000, YCAL_CALC_YN = 'Y'" + row,
            "2094: YCAL_NTXD_4_2_AMT)" },
        { clerk, "UPDATE QE020MS SET YCAL_NTXD_4_16_2020_AMT = 12000000, YCAL_CALC_YN = 'Y'" + row,
            "2094: YCAL_NTXD_4_16_2020_AMT)" },
        { clerk, "UPDATE QE020MS SET YCAL_SPCD_2_OBS_AMT = 900000, YCAL_NTXD_3_1_AMT = 1, YCAL_CALC_YN = 'Y'" + row,
            "2094: YCAL_NTXD_3_1_AMT, YCAL_SPCD_2_OBS_AMT)" },
        { clerk, "UPDATE QE020MS SET YCAL_NTXD_2_AMT = 0, YCAL_CALC_YN = 'Y'" + row, "2094: YCAL_NTXD_2_AMT)" },
        { clerk, "UPDATE QE020MS SET YCAL_MNG_NO = '20949999', YCAL_CALC_YN = 'Y'" + row,
            "2094: YCAL_MNG_NO 20949999" },
        // The credit of the children of six and under, which the calculation of no year gives.
        { clerk, "UPDATE QE020MS SET YCAL_TAXD_21_REAR_DAMT = 150000, YCAL_CALC_YN = 'Y'" + row,
            "계산과 맞지 않음: YCAL_TAXD_21_REAR_DAMT 150000 <> 0" },
        // The results as the calculation wrote them.
        { clerk, "UPDATE QE020MS SET YCAL_CALC_YN = 'Y'" + row, "" },
    });
    EXPECT_EQ(fingerprint(tables), before);
    // The calculation again, over the row marked to be calculated again.
    {
        auto settler = signIn(clerk);
        db::Transaction tx(*settler);
        settle(*settler);
        EXPECT_EQ(scalar(*settler, "SELECT YCAL_CALC_YN FROM QE020MS" + row), "Y");
        tx.rollback();
    }
    s_admin->execute(QStringLiteral("DELETE FROM QE023DT WHERE YCAL_YEAR = '2094'"));
    s_admin->execute(QStringLiteral("DELETE FROM QE022DT WHERE YCAL_YEAR = '2094'"));
    s_admin->execute(QStringLiteral("DELETE FROM QE050MS WHERE YCAL_YEAR = '2094'"));
    s_admin->execute(QStringLiteral("DELETE FROM QE021DT WHERE YCAL_YEAR = '2094'"));
    s_admin->execute(QStringLiteral("DELETE FROM QE020MS WHERE YCAL_YEAR = '2094'"));
    s_admin->execute(QStringLiteral("DELETE FROM ZX950MS WHERE SEQ_KIND = 'YCAL' AND SEQ_PREFIX = '2094'"));
}

// The credit union's rates (QDI040): two terms of one base date saved at once, each alone over no
// other term, cannot overlap together (judged under the lock of the base date's terms).
TEST_F(RolesTest, TwoCreditUnionTermsSavedAtOnceDoNotOverlap)
{
    const HrFlagGiven hrFlag(Clerk);
    const auto rate = [](const char *values) {
        return QStringLiteral("INSERT INTO QD090MS (KFCC_RATE_DATE, KFCC_TERM_FROM, KFCC_TERM_TO, KFCC_RATE) VALUES"
                              " ('2095-01-01', %1)")
            .arg(QLatin1String(values));
    };
    expectRaces({
        { Clerk, rate("1, 12, 2.5"), rate("6, 24, 3"), "이 이미 등록된 다른 계약기간과 중복됩니다",
            QStringLiteral("DELETE FROM QD090MS WHERE KFCC_RATE_DATE = '2095-01-01'") },
        // A term beside it lands once the first is committed.
        { Clerk, rate("1, 12, 2.5"), rate("13, 24, 3"), "",
            QStringLiteral("DELETE FROM QD090MS WHERE KFCC_RATE_DATE = '2095-01-01'") },
    });
}

// A retirement settlement is marked calculated only with the figures its calculation gives: the
// server works the service, the average wage, the pay, the tax and the real amount out again from
// the row's own inputs and the tables the calculation reads, and refuses a calculated row whose
// figures were typed, even added up as the calculation adds them. The calculation itself lands on
// the settlement clerk's and on HR's role (again, and with days the user gives it), and so does the
// save that marks the row to be calculated again.
TEST_F(RolesTest, ARetirementSettlementIsMarkedCalculatedOnlyWithItsCalculatedFigures)
{
    const QString clerk = s_keepers.value(QStringLiteral("settlement"));
    const HrFlagGiven hrFlag(clerk);
    // The clerk without the interim targets screen, whose own refusal (it runs no calculation)
    // would stand beside the calculating screens' and hide theirs.
    setException(clerk, "QEI030", "N");
    // An interim settlement saved with three months' pay, two bonuses and an annual-leave allowance.
    s_admin->execute(QStringLiteral(
        "INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_CALC_YN, RCAL_CLOSE_YN,"
        " RCAL_BGN_DATE, RCAL_END_DATE, RCAL_SAL_1_AMT, RCAL_SAL_1_DAY, RCAL_SAL_2_AMT, RCAL_SAL_2_DAY,"
        " RCAL_SAL_3_AMT, RCAL_SAL_3_DAY, RCAL_BON_1_AMT, RCAL_BON_2_AMT, RCAL_YVAC_ALOW, RCAL_HOLI_ALOW,"
        " RCAL_HONR_AMT, RCAL_RET_INSU_AMT, RCAL_OTH_PAYM_AMT, RCAL_INTER_AMT, RCAL_INSU_YN) VALUES"
        " ('%1', '2079-06-30', '2', 'N', 'N', '2070-03-01', '2079-06-30', 3300000, 30, 3300000, 31,"
        " 3300000, 30, 2400000, 2400000, 1200000, 0, 0, 0, 0, 0, 'N')")
                         .arg(Staff));
    const QString key
        = QStringLiteral(" WHERE EMP_NO = '%1' AND RCAL_RET_DATE = '2079-06-30' AND RCAL_TYPE = '2'").arg(Staff);
    // The retirement screens' calculation (PR_QEI010_02) of the row on a user's role, committed.
    const auto calculate = [&](const QString &user, const QString &workDay) {
        auto session = signIn(user);
        db::Transaction tx(*session);
        try {
            procs::settlement::runRetirementSettlement(*session,
                { QStringLiteral("2"), QStringLiteral("2079-06-30"), Staff, workDay, user,
                    QStringLiteral("10.0.0.1") });
        } catch (const db::DbError &e) {
            return e.message();
        }
        tx.commit();
        return QString();
    };
    const auto figures = [&] {
        return scalar(*s_admin,
            "SELECT RCAL_CALC_YN || ' ' || RCAL_AVG_DAY || ' ' || (RCAL_RET_TOT_AMT = RCAL_RET_AMT + RCAL_HONR_AMT)"
            " || ' ' || (RCAL_RET_AMT > 0 AND RCAL_TAX_CALC_AMT > 0) FROM QE010MS"
                + key);
    };
    EXPECT_EQ(calculate(clerk, QString()), QString());
    EXPECT_EQ(figures(), "Y 91 true true");
    const auto typed = [&key](const char *set) { return QStringLiteral("UPDATE QE010MS SET ") + set + key; };
    const QStringList tables { QStringLiteral("QE010MS") };
    const QStringList before = fingerprint(tables);
    expectWrites({
        // The pay raised by ten million, its total and real amount with it.
        { clerk,
            typed("RCAL_RET_AMT = RCAL_RET_AMT + 10000000, RCAL_RET_TOT_AMT = RCAL_RET_TOT_AMT + 10000000,"
                  " RCAL_RET_REAL_AMT = RCAL_RET_REAL_AMT + 10000000"),
            "정산과 맞지 않습니다: RCAL_RET_AMT" },
        // The average wage raised with the pay it gives.
        { clerk,
            typed("RCAL_PAY_AVG_AMT = RCAL_PAY_AVG_AMT * 2, RCAL_RET_AMT = RCAL_RET_AMT * 2, RCAL_RET_TOT_AMT ="
                  " RCAL_RET_TOT_AMT + RCAL_RET_AMT, RCAL_RET_REAL_AMT = RCAL_RET_REAL_AMT + RCAL_RET_AMT"),
            "RCAL_PAY_AVG_AMT" },
        // No tax withheld, the real amount the whole pay.
        { clerk, typed("RCAL_TAX_REAL_INCM_AMT = 0, RCAL_TAX_CALC_RESD_AMT = 0, RCAL_RET_REAL_AMT = RCAL_RET_TOT_AMT"),
            "RCAL_TAX_REAL_INCM_AMT" },
        { clerk, typed("RCAL_TAX_CALC_AMT = 0, RCAL_TAX_AMT = 0"), "RCAL_TAX_AMT" },
        // Tax of an interim settlement he never had; service he never served.
        { clerk, typed("RCAL_INTER_TAX = 50000"), "RCAL_INTER_TAX" },
        { clerk, typed("RCAL_TOT_YEAR = 30, RCAL_CONT_YEAR = 30"), "RCAL_TOT_YEAR" },
        // Days of the average wage the calculation takes from no user.
        { clerk, typed("RCAL_AVG_DAY = 400"), "RCAL_AVG_DAY 400" },
        // Another management number.
        { clerk, typed("RCAL_MNG_NO = '20790999'"), "관리번호" },
        // A save with an interim pay or a month's pay below zero (the tax of a negative income is none).
        { clerk, typed("RCAL_INTER_AMT = -71000000, RCAL_CALC_YN = 'N'"), "0 이상의 숫자로 입력합니다" },
        { clerk, typed("RCAL_SAL_1_AMT = -1, RCAL_HONR_AMT = -5, RCAL_CALC_YN = 'N'"),
            "RCAL_HONR_AMT, RCAL_SAL_1_AMT" },
        // The screen's save, which marks it to be calculated again.
        { clerk, typed("RCAL_HONR_AMT = 1000000, RCAL_CALC_YN = 'N'"), "" },
    });
    EXPECT_EQ(fingerprint(tables), before);
    // Saved with an honorary payment: the figures of the last calculation are no longer the
    // calculation's, and marking them calculated is refused; HR's calculation with days typed lands.
    s_admin->execute("UPDATE QE010MS SET RCAL_HONR_AMT = 1000000, RCAL_CALC_YN = 'N'" + key);
    expectWrites({ { clerk, typed("RCAL_CALC_YN = 'Y'"), "RCAL_RET_TOT_AMT" } });
    EXPECT_EQ(calculate(Hr, QStringLiteral("95")), QString());
    EXPECT_EQ(figures(), "Y 95 true true");
    // Run again by the clerk on the calculated row.
    EXPECT_EQ(calculate(clerk, QString()), QString());
    EXPECT_EQ(figures(), "Y 91 true true");
    s_admin->execute("DELETE FROM QE010MS" + key);
    s_admin->execute(QStringLiteral("DELETE FROM ZX950MS WHERE SEQ_KIND = 'RCAL' AND SEQ_PREFIX = '2079'"));
    setException(clerk, "QEI030", nullptr);
}

// A retirement settlement keeps the period it was made with, which the screens only show: from
// the employee's retirement reckoning start in the master to the settlement's date, his leaving
// day for a retirement, over no service a calculated settlement of his already paid. The
// calculation's own check of a calculated row's figures is no user's to ask.
TEST_F(RolesTest, ARetirementSettlementKeepsThePeriodItWasMadeWith)
{
    const QString clerk = s_keepers.value(QStringLiteral("settlement"));
    const HrFlagGiven hrFlag(clerk);
    const QString start
        = scalar(*s_admin, QStringLiteral("SELECT EMP_RET_BGN_DATE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Staff);
    const auto master = [](const char *set) {
        s_admin->execute(QStringLiteral("UPDATE QA010MS SET %1 WHERE EMP_NO = '%2'").arg(QLatin1String(set), Staff));
    };
    master("EMP_RET_BGN_DATE = '2070-03-01'");
    // His interim settlement of 2079, calculated.
    s_admin->execute(
        QStringLiteral("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_CALC_YN, RCAL_CLOSE_YN,"
                       " RCAL_BGN_DATE, RCAL_END_DATE, RCAL_MNG_NO) VALUES ('%1', '2079-06-30', '2', 'Y',"
                       " 'N', '2070-03-01', '2079-06-30', '20790001')")
            .arg(Staff));
    const QString interim = QStringLiteral(" WHERE EMP_NO = '%1' AND RCAL_RET_DATE = '2079-06-30'").arg(Staff);
    const auto blank = [](const QString &emp, const char *day, const char *type, const char *bgn) {
        return QStringLiteral("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_BGN_DATE, RCAL_END_DATE)"
                              " VALUES ('%1', '%2', '%3', '%4', '%2')")
            .arg(emp, QLatin1String(day), QLatin1String(type), QLatin1String(bgn));
    };
    const char *moved = "정산기간은 바꿀 수 없습니다";
    const char *made = "정산기간은 사원의 퇴직기산일";
    const QStringList tables { QStringLiteral("QE010MS") };
    // The interim targets screen alone, then the retirement screens alone, so that each refusal is
    // the screen's own.
    for (const char *program : { "QEI010", "QEI040" })
        setException(clerk, program, "N");
    expectWritesKeep(
        {
            { clerk, "UPDATE QE010MS SET RCAL_BGN_DATE = '1990-01-01', RCAL_CALC_YN = 'N'" + interim, moved },
            { clerk, "UPDATE QE010MS SET RCAL_END_DATE = '2079-12-31', RCAL_CALC_YN = 'N'" + interim, moved },
            // The screen's save writes the period as it shows it.
            { clerk,
                "UPDATE QE010MS SET RCAL_BGN_DATE = '2070-03-01', RCAL_HONR_AMT = 1000000, RCAL_CALC_YN = 'N'"
                    + interim,
                "" },
            // A new interim settlement from the reckoning start the master holds, as the targets
            // screen makes it (moving the start after an interim settlement is HR's, on the master).
            { clerk, blank(Staff, "2080-06-30", "2", "2070-03-01"), "" },
            { clerk, blank(clerk, "2080-06-30", "2", "1990-01-01"), made },
            { clerk, "SELECT insa_retirement_calc_mismatch(to_jsonb(Q)) FROM QE010MS Q" + interim,
                "permission denied" },
        },
        tables);
    // HR moved his reckoning start past the interim settlement.
    master("EMP_RET_BGN_DATE = '2079-07-01'");
    expectWritesKeep({ { clerk, blank(Staff, "2080-06-30", "2", "2079-07-01"), "" },
                         { clerk, blank(Staff, "2080-06-30", "2", "2070-03-01"), made } },
        tables);
    // He leaves on 31 July 2080; a blank row of an earlier leaving day waits for his confirmation.
    master("EMP_RET_DATE = '2080-07-31'");
    s_admin->execute(blank(Staff, "2080-06-30", "1", "2079-07-01"));
    const QString leaving = QStringLiteral(" WHERE EMP_NO = '%1' AND RCAL_RET_DATE = '2080-06-30'").arg(Staff);
    for (const char *program : { "QEI010", "QEI040" })
        setException(clerk, program, nullptr);
    setException(clerk, "QEI030", "N");
    expectWritesKeep(
        {
            { clerk, "UPDATE QE010MS SET RCAL_RET_DATE = '2080-07-31', RCAL_END_DATE = '2080-07-31'" + leaving, "" },
            { clerk, "UPDATE QE010MS SET RCAL_RET_DATE = '2080-09-30', RCAL_END_DATE = '2080-09-30'" + leaving, moved },
            { clerk, blank(Staff, "2080-07-31", "1", "2079-07-01"), "" },
            { clerk, blank(Staff, "2080-09-30", "1", "2079-07-01"), made },
            { clerk, blank(Staff, "2080-07-31", "1", "1990-01-01"), made },
        },
        tables);
    setException(clerk, "QEI030", nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QE010MS WHERE EMP_NO = '%1' AND RCAL_RET_DATE >= '2079'").arg(Staff));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_RET_DATE = NULL, EMP_RET_BGN_DATE = %1 WHERE EMP_NO = '%2'")
                         .arg(start.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(start), Staff));
}

// The personnel master adds a new employee's pay base (QD040MS) with him, its flags 'N' and the
// withholding level '1'; no other values, and no pay base of an employee saved before.
TEST_F(RolesTest, TheNewEmployeesPayBaseCarriesThePersonnelMastersValues)
{
    const QString personnel = QStringLiteral("10190033");
    const HrFlagGiven hrFlag(personnel);
    const QString yy = scalar(*s_admin, QStringLiteral("SELECT substr(insa_today(), 3, 2)"));
    const QString next = insa::personnel::NextEmpNo(*s_admin, insa::personnel::EmpNoPrefix(QStringLiteral("20") + yy));
    ASSERT_EQ(next.size(), 8);
    const auto payBase = [](const QString &emp, const char *flag, const char *rate) {
        return QStringLiteral("INSERT INTO QD040MS (EMP_NO, PAY_HMND_MATE_YN, PAY_HMND_WOMN_YN, PAY_SPEC_PRT_YN,"
                              " PAY_RET_CALC_YN, PAY_CEXP_DEDU_YN, PAY_HINS_YN, PAY_HINS_REDUCE_YN, PAY_EINS_YN,"
                              " PAY_TAX_RATE) VALUES ('%1', '%2', 'N', 'N', 'N', 'N', 'N', '%2', 'N', '%3')")
            .arg(emp, QLatin1String(flag), QLatin1String(rate));
    };
    const auto saved = [&](const char *flag, const char *rate) {
        return QStringLiteral(
            "DO $b$ BEGIN INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('%1', '신규'); %2; END $b$")
            .arg(next, payBase(next, flag, rate));
    };
    // An employee saved before without a pay base.
    s_admin->execute(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('77000093', '기존')"));
    expectWritesKeep(
        {
            { personnel, saved("Y", "1"), "구분값 N, 세율구분 1로만" },
            { personnel, saved("N", "3"), "구분값 N, 세율구분 1로만" },
            { personnel, payBase(QStringLiteral("77000093"), "N", "1"), "신규 사원을 저장할 때만" },
            { personnel, saved("N", "1"), "" },
        },
        { QStringLiteral("QA010MS"), QStringLiteral("QD040MS") });
    s_admin->execute(QStringLiteral("DELETE FROM QA010MS WHERE EMP_NO = '77000093'"));
}

// The share lock by which a write holds a pay run against its closing is the server's only for a
// user whose screens write the table: anyone else calling the function himself holds nothing (the
// closing goes on), the pay clerk's call holds the run's header until his transaction ends.
TEST_F(RolesTest, OnlyAWriterOfAPayTableHoldsItsRunAgainstTheClosing)
{
    const QString month = scalar(*s_admin, QStringLiteral("SELECT MAX(PAY_YM) FROM QD100MS WHERE PAY_CODE = '01'"));
    ASSERT_FALSE(month.isEmpty());
    const QString labourMonth = scalar(*s_admin, QStringLiteral("SELECT MAX(OCCU_MONT) FROM QG120MS"));
    ASSERT_FALSE(labourMonth.isEmpty());
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    struct Case
    {
        QString user;
        QString held;
        QString locked; // the closing's row, taken by the administrator without waiting
        bool holds;
    };
    const QString header
        = QStringLiteral("SELECT 1 FROM QD100MS WHERE PAY_YM = '%1' AND PAY_CODE = '01' FOR UPDATE NOWAIT").arg(month);
    const QString labourPay
        = QStringLiteral("SELECT 1 FROM QG120MS WHERE OCCU_MONT = '%1' FOR UPDATE NOWAIT").arg(labourMonth);
    const QString qc050
        = QStringLiteral("SELECT insa_pay_run_held('qc050ms', '{\"cexp_ym\": \"%1\"}', true)").arg(month);
    const QString qg124
        = QStringLiteral("SELECT insa_pay_run_held('qg124dt', '{\"occu_mont\": \"%1\"}', true)").arg(labourMonth);
    const std::vector<Case> cases {
        { Staff, qc050, header, false },
        { Staff, qg124, labourPay, false },
        { Team, qc050, header, false },
        { Hr, qc050, header, true },
        { labour, qg124, labourPay, true },
    };
    for (const Case &c : cases) {
        const std::string where = c.user.toStdString() + ": " + c.held.toStdString();
        auto user = signIn(c.user);
        db::Transaction tx(*user);
        ASSERT_EQ(attempt(*user, c.held).first, QString()) << where;
        {
            db::Transaction closing(*s_admin);
            const QString error = attempt(*s_admin, c.locked).first;
            EXPECT_EQ(error.contains(QStringLiteral("could not obtain lock")), c.holds)
                << where << " gave " << error.toStdString();
            closing.rollback();
        }
        tx.rollback();
    }
}

// The year-end filing (QEI150) closes the calculated settlements of its year all at once, as its
// cancellation opens them: the settlement clerk who reopens the year and closes it again but for
// his own (with the constraints checked at once or not, his own year first marked to be calculated
// again, or in a transaction after the reopening) is refused, the year as it stood; the screen's
// filing and its cancellation land.
TEST_F(RolesTest, AFiledYearEndIsClosedWhole)
{
    const QString settler = s_keepers.value(QStringLiteral("settlement"));
    const QString year = QStringLiteral("2085");
    ASSERT_EQ(scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM QE020MS WHERE YCAL_YEAR = '%1'").arg(year)), u"0");
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(settler));
    for (const QString &emp : { Staff, Team, settler })
        s_admin->execute(
            QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_CALC_YN, YCAL_CLOSE_YN,"
                           " YCAL_BGN_DATE, YCAL_END_DATE) VALUES ('%1', '%2', '1', 'Y', 'N', '%2-01-01',"
                           " '%2-12-31')")
                .arg(emp, year));
    auto clerk = signIn(settler);
    QTemporaryDir dir;
    const auto file = [&] {
        procs::settlement::EarnedIncomeDetails details = procs::settlement::earnedIncomeDetails();
        return procs::settlement::writeEarnedIncomeFile(*clerk,
            { dir.filePath(QStringLiteral("C")), year, year + QStringLiteral("1231"),
                { QStringLiteral("인사"), QStringLiteral("김인사"), QStringLiteral("1234567890"),
                    QStringLiteral("1101110123456"), QStringLiteral("225") },
                { QStringLiteral("VWOE66"), QStringLiteral("인사팀"), QStringLiteral("김인사"),
                    QStringLiteral("033-330-1234") },
                settler, QStringLiteral("127.0.0.1") },
            procs::settlement::earnedIncomeRows(
                *clerk, year, EmpColumnsSQL(EmpColsBasic, QStringLiteral("B"), SqlExpr("A.YCAL_END_DATE"), true)),
            details);
    };
    const QString closed
        = QStringLiteral("SELECT string_agg(YCAL_CLOSE_YN, '' ORDER BY EMP_NO) FROM QE020MS WHERE YCAL_YEAR = '%1'")
              .arg(year);
    const QString reopen = "UPDATE QE020MS SET YCAL_CLOSE_YN = 'N' WHERE YCAL_YEAR = '" + year + "'";
    const QString closeOthers = "UPDATE QE020MS SET YCAL_CLOSE_YN = 'Y' WHERE YCAL_YEAR = '" + year
        + "' AND YCAL_CLOSE_YN = 'N' AND EMP_NO <> '" + settler + "'";
    const QString uncalculated
        = "UPDATE QE020MS SET YCAL_CALC_YN = 'N' WHERE YCAL_YEAR = '" + year + "' AND EMP_NO = '" + settler + "'";
    const char *whole = "모두 함께 마감";
    EXPECT_EQ(file(), 3);
    EXPECT_EQ(scalar(*s_admin, closed), u"YYY");
    expectWritesKeep(
        {
            { settler, immediately({ reopen, closeOthers }), whole },
            { settler,
                QStringLiteral("DO $i$ BEGIN %1; SET CONSTRAINTS ALL IMMEDIATE; %2; END $i$").arg(reopen, closeOthers),
                whole },
            { settler, immediately({ reopen, uncalculated, closeOthers }), whole },
        },
        { QStringLiteral("QE020MS") });
    EXPECT_EQ(procs::settlement::cancelEarnedIncomeFiling(*clerk, year, settler, QStringLiteral("127.0.0.1")), 3);
    EXPECT_EQ(scalar(*s_admin, closed), u"NNN");
    expectWritesKeep({ { settler, closeOthers, whole } }, { QStringLiteral("QE020MS") });
    EXPECT_EQ(file(), 3);
    EXPECT_EQ(scalar(*s_admin, closed), u"YYY");
    s_admin->execute(QStringLiteral("DELETE FROM QE020MS WHERE YCAL_YEAR = '%1'").arg(year));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '%1'").arg(settler));
}

// A year an employee registers stands with the months its registration makes from payroll: his year
// removed with its months and added again without them is refused, judged early or at the end, in
// one transaction or after the removal's; the self-service registration lands with its months, and
// without any for a year that payroll paid nothing in.
TEST_F(RolesTest, AYearRegisteredStandsWithItsMonthsFromPayroll)
{
    namespace ps = procs::settlement;
    inputPeriod({ "2095", "2096" });
    setException(Staff, "QEI180", "Y");
    for (const char *sql :
        { "INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_CLOSE_YN) VALUES ('209603', '01', '2096-03-25', 'N')",
            "INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_DATE, PAY_RCAL_YN, PAY_ALLW_TOT_AMT, PAY_DEDU_TOT_AMT,"
            " PAY_REAL_AMT, PAY_ACC_DEPT_CODE) VALUES ('209603', '01', ':emp', '2096-03-25', 'N', 300000, 0, 300000,"
            " 'A100')",
            "INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT) VALUES ('209603', '01', ':emp', "
            "'A001',"
            " 300000)",
            "INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_BGN_DATE, YCAL_END_DATE, YCAL_CALC_YN,"
            " YCAL_CLOSE_YN) VALUES (':emp', '2096', '1', '2096-01-01', '2096-12-31', 'N', 'N')",
            "INSERT INTO QE021DT (EMP_NO, YCAL_YEAR, YCAL_PAY_YM, YCAL_SAL_AMT, YCAL_TAX_INCM_AMT) VALUES (':emp',"
            " '2096', '209603', 300000, 9000)" })
        s_admin->execute(QString::fromLatin1(sql).replace(QLatin1String(":emp"), Staff));
    const QString own = QStringLiteral(" WHERE EMP_NO = '%1' AND YCAL_YEAR = '2096'").arg(Staff);
    const QString removeMonths = "DELETE FROM QE021DT" + own, removeYear = "DELETE FROM QE020MS" + own;
    const QString addYear = QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_BGN_DATE,"
                                           " YCAL_END_DATE, YCAL_CALC_YN, YCAL_CLOSE_YN) VALUES ('%1', '2096', '1',"
                                           " '2096-01-01', '2096-12-31', 'N', 'N')")
                                .arg(Staff);
    auto staff = signIn(Staff);
    const auto inOne = [&](const QStringList &statements) {
        try {
            db::Transaction tx(*staff);
            for (const QString &sql : statements)
                staff->execute(sql);
            tx.commit();
        } catch (const db::DbError &e) {
            return e.message();
        }
        return QString();
    };
    const char *withMonths = "급여에서 가져온 그 해의 월별 급여와 함께 등록합니다";
    const QStringList tables { QStringLiteral("QE020MS"), QStringLiteral("QE021DT") };
    const QStringList before = fingerprint(tables);
    EXPECT_TRUE(inOne(
        { removeMonths, removeYear, QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE"),
            QStringLiteral("SET CONSTRAINTS ALL DEFERRED"), addYear, QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE") })
                    .contains(QString::fromUtf8(withMonths)));
    EXPECT_EQ(fingerprint(tables), before);
    // In two transactions: the removal lands (the base data's delete), the year alone does not.
    EXPECT_EQ(inOne({ removeMonths, removeYear }), QString());
    EXPECT_TRUE(inOne({ addYear }).contains(QString::fromUtf8(withMonths)));
    EXPECT_EQ(scalar(*s_admin, "SELECT COUNT(*) FROM QE020MS" + own), "0");

    // The registration of his self-service makes the months payroll gives, or none.
    const database::CounterUser user { Staff, QStringLiteral("10.0.0.1") };
    for (const char *year : { "2096", "2095" }) {
        try {
            db::Transaction tx(*staff);
            ps::RegisterSelfService(*staff, Staff, QLatin1String(year), ps::SelfServiceBase(), false, user);
            tx.commit();
        } catch (const db::DbError &e) {
            ADD_FAILURE() << year << ": " << e.message().toStdString();
        }
    }
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT string_agg(M.YCAL_YEAR || ':' || (SELECT COUNT(*) FROM QE021DT D WHERE"
                                 " D.EMP_NO = M.EMP_NO AND D.YCAL_YEAR = M.YCAL_YEAR), ' ' ORDER BY M.YCAL_YEAR)"
                                 " FROM QE020MS M WHERE M.EMP_NO = :pEMP_NO AND M.YCAL_YEAR IN ('2095', '2096')"),
                  Staff),
        QStringLiteral("2095:0 2096:1"));
    for (const char *table :
        { "QE021DT", "QE021MS", "QE022DT", "QE023DT", "QE023MS", "QE024MS", "QE027MS", "QE020MS", "QE050MS" })
        s_admin->execute(
            QStringLiteral("DELETE FROM %1 WHERE YCAL_YEAR IN ('2095', '2096')").arg(QLatin1String(table)));
    for (const char *table : { "QD111DT", "QD110MS", "QD100MS" })
        s_admin->execute(QStringLiteral("DELETE FROM %1 WHERE PAY_YM = '209603'").arg(QLatin1String(table)));
    s_admin->execute(QStringLiteral("DELETE FROM ZX950MS WHERE SEQ_KIND = 'YCAL' AND SEQ_PREFIX IN ('2095', '2096')"));
    setException(Staff, "QEI180", nullptr);
}

// A year whose file is made (a row of it closed) takes no calculation, as the calculation refuses
// it: a row the settlement clerk registers into it stays uncalculated. Once the filing is
// cancelled the calculation lands, and the filing closes the year's calculated rows again.
TEST_F(RolesTest, AFiledYearEndYearTakesNoCalculation)
{
    const QString clerk = s_keepers.value(QStringLiteral("settlement"));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(clerk));
    s_admin->execute(QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_CALC_YN, YCAL_CLOSE_YN)"
                                    " VALUES ('%1', '2087', '1', 'N', 'N'), ('%2', '2087', '1', 'Y', 'Y')")
                         .arg(Staff, Team));
    s_admin->execute(
        QStringLiteral("INSERT INTO QE021DT (EMP_NO, YCAL_YEAR, YCAL_PAY_YM, YCAL_SAL_AMT, YCAL_TAX_INCM_AMT,"
                       " YCAL_TAX_RESD_AMT) VALUES ('%1', '2087', '208712', 40000000, 1000000, 100000)")
            .arg(Staff));
    const QString calculation
        = QStringLiteral("UPDATE QE020MS SET %1, YCAL_CALC_YN = 'Y' WHERE EMP_NO = '%2' AND YCAL_YEAR = '2087'")
              .arg(yearEndResults(), Staff);
    const QString cancellation
        = QStringLiteral("UPDATE QE020MS SET YCAL_CLOSE_YN = 'N' WHERE YCAL_YEAR = '2087' AND YCAL_CLOSE_YN = 'Y'");
    const QString filing = QStringLiteral("UPDATE QE020MS SET YCAL_CLOSE_YN = 'Y' WHERE YCAL_YEAR = '2087' AND"
                                          " YCAL_CALC_YN = 'Y' AND YCAL_CLOSE_YN = 'N'");
    expectWritesKeep(
        {
            { clerk, calculation, "파일생성이 완료되었으므로, 정산 할수 없습니다." },
            { Hr, cancellation, "one row" },
        },
        { QStringLiteral("QE020MS") });
    // The filing cancelled: the calculation, then the filing of both rows.
    s_admin->execute(cancellation);
    expectWrites({ { clerk, calculation, "one row" } });
    s_admin->execute(calculation);
    EXPECT_EQ(attempt(*signIn(Hr), filing), std::make_pair(QString(), 2));
    s_admin->execute(QStringLiteral("DELETE FROM QE021DT WHERE YCAL_YEAR = '2087'"));
    s_admin->execute(QStringLiteral("DELETE FROM QE020MS WHERE YCAL_YEAR = '2087'"));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '%1'").arg(clerk));
}

// The fixed allowances the overtime pay sums are every code it reads, and no other is answered
// outside HR.
TEST_F(RolesTest, TheFixedAllowancesOutsideHrAreThoseTheOvertimePaySums)
{
    QStringList codes = overtime::OtPayBaseCodes() + overtime::OtNormWageCodes();
    codes.removeDuplicates();
    codes.sort();
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT array_to_string(ARRAY(SELECT c FROM unnest(insa_overtime_allowance_codes()) c"
                                 " ORDER BY c), ',')")),
        codes.join(u','));
}

// The retirement filing marks its year whole: a transaction that marks settlements of a year ends
// with every calculated settlement of it marked and none left uncalculated, or with none marked;
// one settlement marked alone, or the year marked beside an uncalculated one, is refused, checked
// early or at the end, and the filing's own mark lands.
TEST_F(RolesTest, AFiledRetirementYearIsClosedWhole)
{
    const QString settler = s_keepers.value(QStringLiteral("settlement"));
    const QString year = QStringLiteral("2086");
    const QString ofYear = " RCAL_RET_DATE BETWEEN '" + year + "-01-01' AND '" + year + "-12-31'";
    ASSERT_EQ(scalar(*s_admin, "SELECT COUNT(*) FROM QE010MS WHERE" + ofYear), u"0");
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(settler));
    s_admin->execute(
        QStringLiteral("INSERT INTO QE010MS SELECT (jsonb_populate_record(NULL::QE010MS, to_jsonb(x) ||"
                       " jsonb_build_object('emp_no', v.emp, 'rcal_ret_date', v.day, 'rcal_type', '2', 'rcal_calc_yn',"
                       " v.calc, 'rcal_close_yn', 'N', 'rcal_mng_no', NULL, 'rcal_bgn_date', v.day, 'rcal_end_date',"
                       " v.day))).* FROM (SELECT * FROM QE010MS LIMIT 1) x, (VALUES ('%1', '%4-03-31', 'Y'),"
                       " ('%2', '%4-06-30', 'Y'), ('%3', '%4-09-30', 'N')) v(emp, day, calc)")
            .arg(Staff, Team, settler, year));
    const QString mark = "UPDATE QE010MS SET RCAL_CLOSE_YN = 'Y' WHERE" + ofYear + " AND RCAL_CALC_YN = 'Y'";
    const QString markOne = mark + " AND EMP_NO = '" + Staff + "'";
    const QString reopen = "UPDATE QE010MS SET RCAL_CLOSE_YN = 'N' WHERE" + ofYear;
    const char *whole = "모두 정산되었을 때 함께 마감";
    const std::vector<WriteCase> refused {
        { settler, markOne, whole },
        { settler, immediately({ markOne }), whole },
        { settler, immediately({ mark, reopen, markOne }), whole },
    };
    expectWritesKeep(refused, { QStringLiteral("QE010MS") });
    // With the uncalculated settlement left in the year, marking every calculated one is refused too.
    expectWritesKeep(
        { { settler, mark, whole }, { settler, immediately({ mark }), whole } }, { QStringLiteral("QE010MS") });
    s_admin->execute("UPDATE QE010MS SET RCAL_CALC_YN = 'Y' WHERE" + ofYear);
    expectWritesKeep(refused, { QStringLiteral("QE010MS") });
    expectWrites({ { settler, immediately({ mark }), "" }, { settler, immediately({ mark, reopen }), "" } });
    auto clerk = signIn(settler);
    clerk->execute(mark);
    const QString marks = "SELECT string_agg(RCAL_CLOSE_YN, '' ORDER BY RCAL_RET_DATE) FROM QE010MS WHERE" + ofYear;
    EXPECT_EQ(scalar(*s_admin, marks), u"YYY");
    EXPECT_EQ(procs::settlement::cancelRetirementFiling(*clerk, year, settler, QStringLiteral("127.0.0.1")), 3);
    EXPECT_EQ(scalar(*s_admin, marks), u"NNN");
    s_admin->execute("DELETE FROM QE010MS WHERE" + ofYear);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '%1'").arg(settler));
}

} // namespace

// A registered settlement keeps its management number and, a year-end one, its period: the
// settlement clerk's plain saves renumbering a year-end or a retirement settlement (another's
// number, letters, a number freshly drawn) or moving the year's period are refused, judged at once
// or at the end; a settlement without a number takes one drawn from its year's counter, and a save
// that leaves both as they are lands.
TEST_F(RolesTest, ARegisteredSettlementKeepsItsNumberAndPeriod)
{
    const QString clerk = s_keepers.value(QStringLiteral("settlement"));
    const HrFlagGiven hrFlag(clerk);
    setException(clerk, "QEI030", "N");
    for (const auto &[emp, no] :
        { std::pair { Staff, QStringLiteral("'20730001'") }, { Team, QStringLiteral("NULL") } }) {
        s_admin->execute(
            QStringLiteral("INSERT INTO QE020MS (EMP_NO, YCAL_YEAR, YCAL_TYPE, YCAL_CALC_YN, YCAL_CLOSE_YN,"
                           " YCAL_MNG_NO, YCAL_BGN_DATE, YCAL_END_DATE) VALUES ('%1', '2073', '1', 'N',"
                           " 'N', %2, '2073-01-01', '2073-12-31')")
                .arg(emp, no));
        s_admin->execute(QStringLiteral("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_CALC_YN,"
                                        " RCAL_CLOSE_YN, RCAL_MNG_NO, RCAL_BGN_DATE, RCAL_END_DATE) VALUES ('%1',"
                                        " '2073-06-30', '2', 'N', 'N', %2, '2065-03-01', '2073-06-30')")
                             .arg(emp, no));
    }
    s_admin->execute(QStringLiteral("INSERT INTO ZX950MS (SEQ_KIND, SEQ_PREFIX, LAST_NO) VALUES ('YCAL', '2073', 1),"
                                    " ('RCAL', '2073', 1)"));
    const auto yearEnd = [](const QString &emp, const QString &set) {
        return "UPDATE QE020MS SET " + set + " WHERE YCAL_YEAR = '2073' AND EMP_NO = '" + emp + "'";
    };
    const auto retirement = [](const QString &emp, const QString &set) {
        return "UPDATE QE010MS SET " + set + " WHERE RCAL_RET_DATE = '2073-06-30' AND EMP_NO = '" + emp + "'";
    };
    // A number drawn from the year's counter and saved on a row, the checks made at the end.
    const auto drawn = [](const char *kind, const QString &save) {
        return QStringLiteral("DO $i$ BEGIN UPDATE ZX950MS SET LAST_NO = LAST_NO + 1 WHERE SEQ_KIND = '%1' AND"
                              " SEQ_PREFIX = '2073'; %2; SET CONSTRAINTS ALL IMMEDIATE; END $i$")
            .arg(QLatin1String(kind), save);
    };
    const char *yearEndHeld = "관리번호와 귀속기간은 바뀌지 않습니다";
    const char *retirementHeld = "관리번호는 번호가 없는 자료에";
    expectWritesKeep(
        {
            { clerk, yearEnd(Staff, "YCAL_MNG_NO = '20250001'"), yearEndHeld },
            { clerk, yearEnd(Team, "YCAL_MNG_NO = 'ABCDEFGH'"), yearEndHeld },
            { clerk, drawn("YCAL", yearEnd(Staff, "YCAL_MNG_NO = '20730002'")), yearEndHeld },
            { clerk, yearEnd(Staff, "YCAL_BGN_DATE = '2073-06-01', YCAL_END_DATE = '2073-07-31'"), yearEndHeld },
            { clerk, yearEnd(Team, "YCAL_BGN_DATE = '2072-06-01', YCAL_CALC_YN = 'N'"), yearEndHeld },
            { clerk, retirement(Staff, "RCAL_MNG_NO = '20240001', RCAL_CALC_YN = 'N'"), retirementHeld },
            { clerk, retirement(Team, "RCAL_MNG_NO = 'XXXX'"), retirementHeld },
            { clerk, drawn("RCAL", retirement(Staff, "RCAL_MNG_NO = '20730002'")), retirementHeld },
            { clerk, drawn("RCAL", retirement(Team, "RCAL_MNG_NO = '20740002'")), retirementHeld },
            // Numbers given where there are none, as drawn here; saves that keep them.
            { clerk, drawn("YCAL", yearEnd(Team, "YCAL_MNG_NO = '20730002'")), "" },
            { clerk, drawn("RCAL", retirement(Team, "RCAL_MNG_NO = '20730002'")), "" },
            { clerk, yearEnd(Staff, "YCAL_MNG_NO = YCAL_MNG_NO, YCAL_BGN_DATE = YCAL_BGN_DATE, YCAL_CALC_YN = 'N'"),
                "" },
            { clerk, retirement(Staff, "RCAL_HONR_AMT = 1000000, RCAL_CALC_YN = 'N'"), "" },
        },
        { QStringLiteral("QE020MS"), QStringLiteral("QE010MS"), QStringLiteral("ZX950MS") });
    s_admin->execute(QStringLiteral("DELETE FROM QE020MS WHERE YCAL_YEAR = '2073'"));
    s_admin->execute(QStringLiteral("DELETE FROM QE010MS WHERE RCAL_RET_DATE = '2073-06-30'"));
    s_admin->execute(QStringLiteral("DELETE FROM ZX950MS WHERE SEQ_PREFIX = '2073'"));
    setException(clerk, "QEI030", nullptr);
}
