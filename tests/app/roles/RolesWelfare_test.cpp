// The roles tests of welfare, facilities, coupons, members, contractors and SMS, as the demo users'
// own roles.
#include "tests/app/roles/RolesTest.h"

namespace {

using namespace insa;
using namespace insa::rolestest;

// The welfare and facilities tables, the settings and codes the records pick from, the clubs whose
// dues the pay run deducts, the clock photos' companion rows, the message templates and the users
// are written only by the groups and screens that keep them. The team leader, an employee and a
// labourer change none of them beyond their own templates and the clock rows of the departments
// they keep, and lock none; the welfare keeper and HR keep working; nothing refused moves a row.
TEST_F(RolesTest, WelfareTablesSettingsAndCodesAreWrittenByTheirKeepers)
{
    const QString labourer = labourerUser();
    ASSERT_FALSE(labourer.isEmpty());
    const QString facilities = s_keepers.value(QStringLiteral("facilities"));
    // Clock-in photos of yesterday (the day entry lists no day after today).
    const QString clocked = dayFrom(-1);
    s_admin->execute(QStringLiteral("INSERT INTO QZ010MS (WORK_DATE, EMP_NO, GUBUN, WORK_TIME) SELECT '%1', E, '1',"
                                    " '%2' FROM unnest('{10000003,10000001,10190001}'::text[]) E")
                         .arg(clocked, QString(clocked).remove(u'-') + QStringLiteral("0800")));
    s_admin->execute(QStringLiteral("INSERT INTO QM010MS (SEQNO, MSG_TITLE, MSG_MEMO, U_EMP_NO) VALUES"
                                    " (99901, 'T99', '팀장', '10000003'), (99902, 'T99', '관리', '10000001')"));
    // A row in each table the demo leaves empty (code 'T9').
    const QStringList markers {
        QStringLiteral("INSERT INTO QI030MS (FIXT_CODE, FIXT_NAME) VALUES ('T9', '시험')"),
        QStringLiteral("INSERT INTO QI040MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, FIXT_CODE) VALUES ('T9', 'T9',"
                       " 'T9', 'T9')"),
        QStringLiteral("INSERT INTO QI050MS (LODG_TOWN_CODE, LEXP_DATE, LEXP_ITEM_CODE, LEXP_AMT) VALUES ('T9',"
                       " '2091-01-02', 'T9', 1000)"),
        QStringLiteral("INSERT INTO QI110MS (CLUB_CODE, CLUB_NAME, CLUB_AMT) VALUES ('T9', '시험', 1000)"),
        QStringLiteral("INSERT INTO QI120DT (MPCM_NO, U_IP) SELECT MIN(MPCM_NO), 'T9' FROM QI120MS"
                       " WHERE MPCM_NO NOT IN (SELECT MPCM_NO FROM QI120DT)"),
        QStringLiteral("INSERT INTO QI210MS (OPEN_CODE, FROM_TIME, TO_TIME) VALUES ('T9', '0800', '1800')"),
        QStringLiteral(
            "INSERT INTO QI220MS (MEMBER_NO, DIRECTION, PASSTIME) VALUES ('T9', 'IN', '2091-01-02 08:00:00')"),
        QStringLiteral("INSERT INTO QD060MS (EMP_NO, CLUB_CODE) VALUES ('10000001', 'T9')"),
        QStringLiteral("INSERT INTO ZX030MS (ZIP_CODE, SEQ_NO) VALUES ('T9', 1)"),
        QStringLiteral("INSERT INTO ZX035MS (ZIP_CODE, SEQ_NO) VALUES ('T9', 1)"),
        QStringLiteral("INSERT INTO VA020MS (ACCT_CODE) VALUES ('T9')"),
    };
    for (const QString &sql : markers)
        s_admin->execute(sql);
    // The tables whose keepers alone remove a row; each holds rows, so that a refusal is one.
    const QStringList kept { QStringLiteral("QI010MS"), QStringLiteral("QI020MS"), QStringLiteral("QI030MS"),
        QStringLiteral("QI040MS"), QStringLiteral("QI050MS"), QStringLiteral("QI080MS"), QStringLiteral("QI090MS"),
        QStringLiteral("QI100MS"), QStringLiteral("QI110MS"), QStringLiteral("QI120DT"), QStringLiteral("QI130DT"),
        QStringLiteral("QI130MS"), QStringLiteral("QI151MS"), QStringLiteral("QI210MS"), QStringLiteral("QI220MS"),
        QStringLiteral("QI310MS"), QStringLiteral("QI320MS"), QStringLiteral("QF010MS"), QStringLiteral("QJ020MS"),
        QStringLiteral("QJ030MS"), QStringLiteral("QJ030DT"), QStringLiteral("QJ040MS"), QStringLiteral("QJ040DT"),
        QStringLiteral("QD060MS"), QStringLiteral("ZX020MS"), QStringLiteral("ZX030MS"), QStringLiteral("ZX035MS"),
        QStringLiteral("VA020MS"), QStringLiteral("ZX900DT"), QStringLiteral("ZA010MS") };
    for (const QString &table : kept)
        ASSERT_NE(scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), QStringLiteral("0"))
            << table.toStdString() << " has no row to try";
    std::vector<WriteCase> cases;
    for (const QString &user : { Team, Staff, labourer }) {
        for (const QString &table : kept)
            cases.push_back({ user, QStringLiteral("DELETE FROM %1").arg(table), "refused" });
        const std::vector<WriteCase> each {
            // What the pay run deducts: the club dues, an employee's clubs, the dorm fee.
            { user, "UPDATE QI110MS SET CLUB_AMT = 999999", "refused" },
            { user, "INSERT INTO QD060MS (EMP_NO, CLUB_CODE) VALUES ('10000001', '99')", "permission denied" },
            { user, "UPDATE QI020MS SET LODG_AMT = 0", "refused" },
            { user, "INSERT INTO QJ020MS (EDUC_CLAS, AREA_CODE, EDUC_CODE) VALUES ('99', '99', '99')",
                "permission denied" },
            { user, "UPDATE ZX020MS SET HOLIDAY_NAME = '휴일'", "permission denied" },
            { user,
                "INSERT INTO QI220MS (MEMBER_NO, DIRECTION, PASSTIME) VALUES ('1000000300', 'IN',"
                " '2091-01-02 08:00:00')",
                "permission denied" },
            { user,
                "INSERT INTO QZ010MS (WORK_DATE, EMP_NO, GUBUN, WORK_TIME) VALUES ('2091-01-03', '" + user
                    + "', '1', '209101030800')",
                "permission denied" },
            { user, "DELETE FROM QZ010MS WHERE EMP_NO = '10000001'", "permission denied" },
            { user, "UPDATE QM010MS SET MSG_MEMO = '바뀜' WHERE SEQNO = 99902", "refused" },
            { user, "DELETE FROM QM010MS WHERE SEQNO = 99902", "refused" },
            // None of them holds an SMS screen: he saves no template (a login without any program
            // adds nothing at all).
            { user, "INSERT INTO QM010MS (SEQNO, MSG_TITLE, MSG_MEMO, U_EMP_NO) VALUES (99903, 'T99', 'x', '10000001')",
                user == labourer ? "permission denied" : "ORA-20981" },
            { user, "LOCK TABLE ZA010MS IN ACCESS EXCLUSIVE MODE", "permission denied" },
            { user, "INSERT INTO ZA010MS (EMP_NO, EMP_NAME, USE_YN, ADMIN_YN) VALUES ('77000051', 'x', 'Y', 'N')",
                "permission denied" },
        };
        cases.insert(cases.end(), each.begin(), each.end());
    }
    const std::vector<WriteCase> screens {
        // The employee has no attendance screen; the day entry's clock rows are removed by HR alone,
        // the team leader's own included.
        { Clerk, "DELETE FROM QZ010MS WHERE EMP_NO = '10190001'", "permission denied" },
        { Team, "DELETE FROM QZ010MS WHERE EMP_NO = '10000003'", "permission denied" },
        { Hr, "DELETE FROM QZ010MS WHERE EMP_NO = '10000003'", "" },
        // A template is its sender's, but no SMS screen of his rights: he neither changes nor removes
        // it (the senders' own: SmsTemplatesAreSavedAsTheSmsScreensSaveThem).
        { Team, "UPDATE QM010MS SET MSG_MEMO = '바뀜' WHERE SEQNO = 99901", "refused" },
        { Team, "DELETE FROM QM010MS WHERE SEQNO = 99901", "refused" },
        { Hr, "DELETE FROM QM010MS WHERE SEQNO = 99902", "refused" },
        // The welfare keeper's screens; the pay base, the settings and the door log are not his.
        { facilities, "UPDATE QI020MS SET LODG_AMT = LODG_AMT", "" },
        { facilities, "UPDATE QI110MS SET CLUB_AMT = CLUB_AMT", "" },
        { facilities, "UPDATE QI010MS SET LODG_POSS_CNT = LODG_POSS_CNT", "" },
        { facilities,
            "INSERT INTO QI151MS (UPJANG_CODE, MENU_CODE, MENU_ITEM1, USE_QTY, DANGA_AMT, USE_YN) VALUES ('4001', "
            "'S002',"
            " '1', 1, 12000, 'Y')",
            "" },
        { facilities, "DELETE FROM QI320MS", "본인이" },
        { facilities, "UPDATE QD060MS SET U_IP = U_IP", "permission denied" },
        { facilities, "UPDATE QJ020MS SET U_IP = U_IP", "refused" },
        { facilities, "INSERT INTO QI220MS (MEMBER_NO, PASSTIME) VALUES ('1000000300', '2091-01-02 08:00:00')",
            "permission denied" },
        { Hr, "UPDATE QJ020MS SET U_IP = U_IP", "" },
        { Hr, "UPDATE QD060MS SET U_IP = U_IP", "" },
        { Hr, "UPDATE ZX020MS SET U_IP = U_IP", "permission denied" },
        { Hr, "DELETE FROM QI220MS", "permission denied" },
    };
    cases.insert(cases.end(), screens.begin(), screens.end());
    const QStringList tables = kept + QStringList { QStringLiteral("QZ010MS"), QStringLiteral("QM010MS") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases, labourer);
    EXPECT_EQ(fingerprint(tables), before);
    {
        // The applications' refusal names no applicant: the keeper's screen reads his own alone.
        const QString applicants
            = scalar(*s_admin, QStringLiteral("SELECT string_agg(DISTINCT EMP_NO, ',') FROM QI320MS"));
        ASSERT_FALSE(applicants.isEmpty());
        const QString refusal = failure(*signIn(facilities), QStringLiteral("DELETE FROM QI320MS"));
        EXPECT_TRUE(refusal.contains(QStringLiteral("본인이"))) << refusal.toStdString();
        for (const QString &applicant : applicants.split(u','))
            EXPECT_FALSE(refusal.contains(applicant)) << refusal.toStdString();
    }
    s_admin->execute(QStringLiteral("DELETE FROM QZ010MS WHERE WORK_DATE = '%1'").arg(clocked));
    s_admin->execute(QStringLiteral("DELETE FROM QM010MS WHERE SEQNO BETWEEN 99901 AND 99905"));
    for (const char *sql : { "DELETE FROM QI040MS WHERE FIXT_CODE = 'T9'", "DELETE FROM QI030MS WHERE FIXT_CODE = 'T9'",
             "DELETE FROM QI050MS WHERE LODG_TOWN_CODE = 'T9'", "DELETE FROM QI110MS WHERE CLUB_CODE = 'T9'",
             "DELETE FROM QI120DT WHERE U_IP = 'T9'", "DELETE FROM QI210MS WHERE OPEN_CODE = 'T9'",
             "DELETE FROM QI220MS WHERE MEMBER_NO = 'T9'", "DELETE FROM QD060MS WHERE CLUB_CODE = 'T9'",
             "DELETE FROM ZX030MS WHERE ZIP_CODE = 'T9'", "DELETE FROM ZX035MS WHERE ZIP_CODE = 'T9'",
             "DELETE FROM VA020MS WHERE ACCT_CODE = 'T9'" })
        s_admin->execute(QString::fromLatin1(sql));
}

// The contractor staff as the screens read them: the tickets, the salon, the dorm status and the
// staff picker pick a worker by number and name (the departments and period choosing), only the
// dorm and canteen screens and the register show their particulars (resident number, contacts,
// address), as they do to whoever is given one of them.
TEST_F(RolesTest, ContractorStaffParticularsAreReadOnlyWhereAScreenShowsThem)
{
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    s_admin->execute(QStringLiteral("INSERT INTO QI120MS (MPCM_NO, MPCM_K_NAME, MPCM_AFF_DEPT_CODE, MPCM_BGN_DATE,"
                                    " MPCM_MOBI, MPCM_ADDR_1) VALUES ('17906011', '용', '0101', '2091-01-01',"
                                    " '010-1234-5678', '강원')"));
    const QString picked
        = QStringLiteral("SELECT A.MPCM_NO, A.MPCM_K_NAME, A.MPCM_AFF_DEPT_CODE, A.MPCM_ACC_DEPT_CODE FROM QI120MS A"
                         " WHERE A.MPCM_END_DATE IS NULL AND A.MPCM_BGN_DATE IS NOT NULL AND A.MPCM_NO LIKE '17906%'");
    const struct
    {
        QString reader;
        const char *given; // a program given him for the case
        QString sql;
        bool read;
    } readings[] = {
        { Staff, nullptr, picked, true },
        { Staff, nullptr, QStringLiteral("SELECT FN_ZA010MS_04(RESI_NO) FROM QI120MS"), false },
        { Staff, nullptr, QStringLiteral("SELECT MPCM_MOBI, MPCM_ADDR_1, MPCM_ADDR_2, MPCM_ZIP FROM QI120MS"), false },
        { Staff, nullptr, QStringLiteral("SELECT COUNT(*) FROM QI120MS WHERE MPCM_SEX = 'M'"), false },
        { Staff, nullptr, QStringLiteral("SELECT * FROM QI120MS"), false },
        { Staff, "QII140", QStringLiteral("SELECT FN_ZA010MS_04(RESI_NO), MPCM_MOBI FROM QI120MS"), true },
        { Staff, "QII020", QStringLiteral("SELECT * FROM QI120MS"), true },
        { welfare, nullptr, QStringLiteral("SELECT * FROM QI120MS"), true },
        { Hr, nullptr, QStringLiteral("SELECT * FROM QI120MS"), true },
    };
    const QString count = QStringLiteral("SELECT COUNT(*) FROM (%1) X");
    for (const auto &r : readings)
        readAs(r.reader, r.given, [&](db::Connection &user) {
            const QString error = failure(user, r.sql);
            EXPECT_EQ(error.isEmpty(), r.read)
                << r.reader.toStdString() << ": " << r.sql.toStdString() << " gave " << error.toStdString();
            if (r.read && error.isEmpty())
                EXPECT_EQ(scalar(user, count.arg(r.sql)), scalar(*s_admin, count.arg(r.sql))) << r.sql.toStdString();
        });
    // The program taken back, the particulars close again.
    EXPECT_FALSE(failure(*signIn(Staff), QStringLiteral("SELECT RESI_NO FROM QI120MS")).isEmpty());
    s_admin->execute(QStringLiteral("DELETE FROM QI120MS WHERE MPCM_NO = '17906011'"));
}

// The welfare registers of people (the dorm stays with their fee, phone and car, the rooms, the
// contractors and their headcounts, the passes, meal tickets, ticket applications, canteen cards),
// the labourers' equipment and card holders and the sales lines by member number are read where a
// screen shows them and nowhere else: the employee, the team leader and the labour keeper read no
// dorm stay, the welfare keeper no labourer's equipment; the ticket screen's user outside HR reads
// his own applications alone, and still issues the day's next number.
TEST_F(RolesTest, TheWelfareRegistersAreReadWhereAScreenShowsThem)
{
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    // (Own: his own rows alone; Labourers: the stays of the labourers alone.)
    enum Reach { All, None, Own, Labourers, Denied };
    const TableReading<Reach> readings[] = {
        { Staff, nullptr, "QI020MS", None },
        { Staff, nullptr, "QI010MS", None },
        { Staff, nullptr, "QI080MS", None },
        { Staff, nullptr, "QI090MS", None },
        { Staff, nullptr, "QI100MS", None },
        { Staff, nullptr, "QI130MS", None },
        { Staff, nullptr, "QI130DT", None },
        { Staff, nullptr, "QI320MS", None },
        { Staff, nullptr, "QF010MS", None },
        { Staff, nullptr, "IA010MS", None },
        { Staff, nullptr, "JC030ST", None },
        { Staff, nullptr, "QG014DT", Denied },
        { Staff, nullptr, "QG310DT", Denied },
        { Team, nullptr, "QI020MS", None },
        { Team, nullptr, "QF010MS", None },
        // The labourer lists show a labourer's latest room; the labour screens his equipment and cards.
        { labour, nullptr, "QI020MS", Labourers },
        { labour, nullptr, "QG014DT", All },
        { labour, nullptr, "QG310DT", All },
        { labour, nullptr, "QF010MS", None },
        { labour, nullptr, "QI320MS", None },
        // The welfare keeper's screens; the family passes are HR's screens, which he does not open.
        { welfare, nullptr, "QI020MS", All },
        { welfare, nullptr, "QI010MS", All },
        { welfare, nullptr, "QF010MS", All },
        { welfare, nullptr, "QI130DT", All },
        { welfare, nullptr, "IA010MS", All },
        { welfare, nullptr, "QI320MS", Own },
        { welfare, nullptr, "QI100MS", None },
        { welfare, nullptr, "QG014DT", Denied },
        // A screen that lists a register reads it, and only it.
        { Staff, "QIS060", "QI020MS", All },
        { Staff, "QIS060", "QI010MS", All },
        { Staff, "QIS060", "QF010MS", None },
        { Staff, "QII075", "QI080MS", All },
        { Staff, "QII070", "QI090MS", All },
        { Staff, "JGS020", "JC030ST", All },
        { Hr, nullptr, "QI020MS", All },
        { Hr, nullptr, "QI320MS", All },
        { Hr, nullptr, "QG014DT", All },
    };
    for (const auto &r : readings)
        ASSERT_NO_FATAL_FAILURE(expectTableRead(r.reader, r.given, r.table, r.reach == Denied,
            [&](db::Connection &user, const QString &all, const QString &error, const std::string &where) {
                const QString labourers = all + QStringLiteral(" WHERE LODG_PERS IN (SELECT LAB_NO FROM QG010MS)");
                if (r.reach == Labourers)
                    EXPECT_NE(scalar(*s_admin, labourers), scalar(*s_admin, all)) << where;
                if (r.reach != Denied && error.isEmpty())
                    EXPECT_EQ(scalar(user, r.reach == Own ? all + QStringLiteral(" WHERE EMP_NO <> :pEMP_NO") : all,
                                  r.reader),
                        r.reach == All             ? scalar(*s_admin, all)
                            : r.reach == Labourers ? scalar(*s_admin, labourers)
                                                   : QStringLiteral("0"))
                        << where;
            }));

    // The ticket screen outside HR: his own family's applications alone, and the day's next number
    // after one issued to another today, which he does not read; the number's start is the ticket
    // screen's to ask.
    const QString today = dayFrom(0);
    const QString number = QString(today).remove(u'-');
    ASSERT_EQ(
        scalar(*s_admin,
            QStringLiteral("SELECT COUNT(*) FROM ZX950MS WHERE SEQ_KIND = 'QI320' AND SEQ_PREFIX = '%1'").arg(number)),
        QStringLiteral("0"));
    s_admin->execute(QStringLiteral("INSERT INTO QI310MS (EMP_NO, FAM_SEQ_NO, FAM_REL_CODE, FAM_NAME) VALUES"
                                    " ('%1', 1, '03', '조하늘')")
                         .arg(Staff));
    s_admin->execute(QStringLiteral(
        "INSERT INTO QI320MS (EMP_NO, FACI_APPL_DATE, FACI_APPL_SEQ_NO, FACI_FAM_NAME, FACI_JOO_LIFT, FACI_HOO_LIFT,"
        " FACI_RENT_SKI, FACI_RENT_BOARD, FACI_SCHOOL, FACI_SN_SLED, FACI_GONDORA, FACI_WA_SLED, FACI_HORSE,"
        " FACI_SAUNA, FACI_PUBL_DATE, FACI_PUBL_NO) VALUES ('10000001', '2091-05-09', 1, '김하늘', '0', '0', '0', '0',"
        " '0', '0', '1', '0', '0', '0', '%1', '%2')")
                         .arg(today, number + QStringLiteral("0001")));
    EXPECT_TRUE(failure(*signIn(Team), QStringLiteral("SELECT insa_counter_seed('QI320', '%1')").arg(number))
                    .contains(QLatin1String("ORA-20984")));
    giveProgram(Staff, QStringLiteral("QII320"), true);
    {
        auto user = signIn(Staff);
        EXPECT_EQ(scalar(*user, QStringLiteral("SELECT COUNT(*) FROM QI320MS")), QStringLiteral("0"));
        db::Transaction tx(*user);
        EXPECT_EQ(issueGondolaTicket(*user, Staff, QStringLiteral("조하늘")), number + QStringLiteral("0002"));
        EXPECT_EQ(scalar(*user, QStringLiteral("SELECT COUNT(*) FROM QI320MS")), QStringLiteral("1"));
        EXPECT_EQ(attempt(*user, QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE")).first, QString());
        tx.rollback();
    }
    giveProgram(Staff, QStringLiteral("QII320"), false);
    s_admin->execute(QStringLiteral("DELETE FROM QI320MS WHERE FACI_APPL_DATE = '2091-05-09'"));
    s_admin->execute(QStringLiteral("DELETE FROM QI310MS WHERE EMP_NO = '%1'").arg(Staff));
}

// The member photos, which no screen shows, and the contractor workers' photos, which their register
// alone shows: a writer of the member photos reads the kind of member his screen replaces, every
// user his own, HR every one; the contractor photos only the register's users, HR's neither.
TEST_F(RolesTest, MemberAndContractorPhotosReadOnlyByTheirWriters)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    const QString labourer = labourerUser();
    ASSERT_FALSE(labourer.isEmpty());
    // A contractor worker without a photo yet.
    const QString contractor = scalar(*s_admin,
        QStringLiteral(
            "SELECT MIN(MPCM_NO) FROM QI120MS WHERE MPCM_NO NOT IN (SELECT MPCM_NO FROM QI120DT)"
            " AND MPCM_NO NOT IN (SELECT EMP_NO FROM QA010MS) AND MPCM_NO NOT IN (SELECT LAB_NO FROM QG010MS)"));
    ASSERT_FALSE(contractor.isEmpty());
    const auto cleanUp = [&] {
        s_admin->execute(QStringLiteral("DELETE FROM BX010MS WHERE U_IP = 'T91'"));
        s_admin->execute(QStringLiteral("DELETE FROM QI120DT WHERE U_IP = 'T91'"));
    };
    cleanUp();
    for (const QString &member : { Staff, Team, QStringLiteral("10190008"), labourer, contractor })
        s_admin->execute(QStringLiteral("INSERT INTO BX010MS (MEMBER_NO, MEMBER_PHOTO, U_EMP_NO, U_IP)"
                                        " VALUES ('%1', '\\x01', '10000001', 'T91') ON CONFLICT DO NOTHING")
                             .arg(member + QStringLiteral("00")));
    s_admin->execute(
        QStringLiteral("INSERT INTO QI120DT (MPCM_NO, MPCM_PIC, U_IP) VALUES ('%1', '\\x02', 'T91')").arg(contractor));
    const QString photos = QStringLiteral(
        "SELECT COALESCE(string_agg(MEMBER_NO, ',' ORDER BY MEMBER_NO), '') FROM BX010MS WHERE U_IP = 'T91'");
    const QString pictures = QStringLiteral("SELECT COUNT(MPCM_PIC) FROM QI120DT WHERE MPCM_NO = '%1'").arg(contractor);
    const auto members = [](const QStringList &people) {
        QStringList numbers;
        for (const QString &p : people)
            numbers << p + QStringLiteral("00");
        numbers.sort();
        return numbers.join(u',');
    };
    const struct
    {
        QString reader;
        QString photos; // member numbers read
        const char *pictures; // contractor photos read
    } cases[] = {
        { Staff, members({ Staff }), "0" },
        { Team, members({ Team }), "0" },
        { labour, members({ labourer }), "0" },
        { welfare, members({ contractor }), "1" },
        { Hr, members({ Staff, Team, QStringLiteral("10190008"), labourer, contractor }), "0" },
    };
    for (const auto &c : cases) {
        auto user = signIn(c.reader);
        EXPECT_EQ(scalar(*user, photos), c.photos) << c.reader.toStdString();
        EXPECT_EQ(scalar(*user, pictures), QLatin1String(c.pictures)) << c.reader.toStdString();
    }
    // Their writers still replace them as the contractor register does: each removed and added anew.
    {
        auto user = signIn(welfare);
        db::Transaction tx(*user);
        const QString replace = QStringLiteral("DO $b$ BEGIN DELETE FROM %1 WHERE %2 = '%3'; INSERT INTO %1 (%2, %4)"
                                               " VALUES ('%3', '\\x03', 'T91'); END $b$");
        EXPECT_EQ(failure(*user,
                      replace.arg(QStringLiteral("BX010MS"), QStringLiteral("MEMBER_NO"),
                          contractor + QStringLiteral("00"), QStringLiteral("MEMBER_PHOTO, U_IP"))),
            QString());
        EXPECT_EQ(failure(*user,
                      replace.arg(QStringLiteral("QI120DT"), QStringLiteral("MPCM_NO"), contractor,
                          QStringLiteral("MPCM_PIC, U_IP"))),
            QString());
        EXPECT_EQ(scalar(*user, QStringLiteral("SELECT COUNT(*) FROM BX010MS WHERE MEMBER_PHOTO = '\\x03'")),
            QStringLiteral("1"));
        EXPECT_EQ(scalar(*user, QStringLiteral("SELECT COUNT(*) FROM QI120DT WHERE MPCM_PIC = '\\x03'")),
            QStringLiteral("1"));
        tx.rollback();
    }
    cleanUp();
}

// The salon transfer (QII180) is a screen reserved to the HR department: a facilities keeper
// without the right over all departments transfers nothing, and nothing changes; with it, as the
// rights screen gives it, his transfer writes the regular employees' salon deductions into payroll's
// fixed deductions, adding to a row the month has, and leaves his own other deduction as it was.
TEST_F(RolesTest, TheSalonTransferWorksForTheFacilitiesKeeper)
{
    const QString keeper = s_keepers.value(QStringLiteral("facilities"));
    ASSERT_EQ(groupsOf(keeper), "");
    s_admin->execute(QStringLiteral(
        "INSERT INTO QI170MS (EMP_NO, USE_DATE, SEQ_NO, USE_TIME, HAIR_KIND, HAIR_AMT, HAIR_PAY_YN) VALUES"
        " ('10000002', '2031-03-05', 1, '1000', '커트', 12000, 'N'), ('10000002', '2031-03-06', 1, '1000', '펌', "
        "30000, 'N'),"
        " ('10000003', '2031-03-07', 1, '1000', '커트', 12000, 'N')"));
    db::Query own(*s_admin,
        QStringLiteral("INSERT INTO QD042DT (EMP_NO, PAY_CODE, DEDU_CODE, PDED_BGN_YM, PDED_END_YM, PDED_AMT)"
                       " VALUES ('10000003', '01', 'D051', '203103', '203103', 1000),"
                       " ('10000003', '01', 'D051', '203102', '203102', 50000),"
                       " (:pEMP_NO, '01', 'C001', '203103', '203103', 5000)"));
    own.bind(QStringLiteral("pEMP_NO"), keeper);
    own.exec();
    const auto transfer = [&] {
        auto user = signIn(keeper);
        return facilities::transferSalonCharges(*user, facilities::SalonPayee::Regular, QStringLiteral("203103"),
            QStringLiteral("2031-03-01"), QStringLiteral("2031-03-31"), { keeper, QStringLiteral("10.0.0.1") },
            QStringLiteral("2031-03-31 18:00:00"));
    };
    const QStringList tables { QStringLiteral("QD042DT"), QStringLiteral("QI170MS") };
    const QStringList before = fingerprint(tables);
    try {
        EXPECT_NE(transfer().outcome, facilities::SalonTransfer::Outcome::Done);
    } catch (const db::DbError &) {
    }
    EXPECT_EQ(fingerprint(tables), before);
    const auto flag = [&](const char *yn) {
        s_admin->execute(
            QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = '%1' WHERE EMP_NO = '%2'").arg(QLatin1String(yn), keeper));
    };
    flag("Y");
    // Nothing but the transfer marks a visit deducted: not alone, nor beside a deduction that does
    // not cover it; and it marks none undeducted.
    const QString marked
        = QStringLiteral("DO $b$ BEGIN UPDATE QI170MS SET HAIR_PAY_YN = 'P' WHERE USE_DATE LIKE '2031-03-%'; %1"
                         " UPDATE QI170MS SET HAIR_PAY_YN = 'Y' WHERE HAIR_PAY_YN = 'P'; END $b$");
    const QString held = QStringLiteral(
        "DO $b$ BEGIN UPDATE QI170MS SET HAIR_PAY_YN = 'P' WHERE EMP_NO = '10000003' AND USE_DATE LIKE '2031-03-%';"
        " UPDATE QD042DT SET PDED_AMT = %1 WHERE EMP_NO = '10000003' AND DEDU_CODE = 'D051' AND PDED_BGN_YM = '203102';"
        " UPDATE QI170MS SET HAIR_PAY_YN = 'Y' WHERE HAIR_PAY_YN = 'P'; END $b$");
    const std::vector<WriteCase> cases {
        { keeper, "UPDATE QI170MS SET HAIR_PAY_YN = 'Y' WHERE USE_DATE LIKE '2031-03-%'", "급여공제여부는" },
        { keeper, marked.arg(QString()), "급여공제여부는" },
        { keeper,
            marked.arg(QStringLiteral("UPDATE QD042DT SET PDED_AMT = PDED_AMT + 12000 WHERE EMP_NO = '10000003'"
                                      " AND DEDU_CODE = 'D051' AND PDED_BGN_YM = '203103';"
                                      " INSERT INTO QD042DT (EMP_NO, PAY_CODE, DEDU_CODE, PDED_BGN_YM, PDED_END_YM,"
                                      " PDED_AMT) VALUES ('10000002', '01', 'D051', '203103', '203103', 12000);")),
            "급여공제여부는" },
        // Nor beside a deduction that covers it but did not grow by it: an earlier month's row
        // written unchanged or raised by less.
        { keeper, held.arg(QStringLiteral("PDED_AMT")), "급여공제여부는" },
        { keeper, held.arg(QStringLiteral("PDED_AMT + 11000")), "급여공제여부는" },
    };
    expectWrites(cases);
    EXPECT_EQ(fingerprint(tables), before);
    const facilities::SalonTransfer done = transfer();
    flag("N");
    EXPECT_EQ(done.outcome, facilities::SalonTransfer::Outcome::Done);
    EXPECT_EQ(done.people, 2);
    EXPECT_EQ(done.amount, 54000);
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT string_agg(EMP_NO || '=' || PDED_AMT, ' ' ORDER BY EMP_NO) FROM QD042DT"
                                 " WHERE DEDU_CODE = 'D051' AND PDED_BGN_YM = '203103'")),
        QStringLiteral("10000002=42000 10000003=13000"));
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT PDED_AMT FROM QD042DT WHERE EMP_NO = :pEMP_NO AND DEDU_CODE = 'C001'"
                                 " AND PDED_BGN_YM = '203103'"),
                  keeper),
        QStringLiteral("5000"));
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT COUNT(*) FROM QI170MS WHERE USE_DATE LIKE '2031-03-%'"
                                 " AND HAIR_PAY_YN = 'Y'")),
        QStringLiteral("3"));
    s_admin->execute(QStringLiteral("DELETE FROM QD042DT WHERE PDED_BGN_YM IN ('203102', '203103')"));
    s_admin->execute(QStringLiteral("DELETE FROM QI170MS WHERE USE_DATE LIKE '2031-03-%'"));
}

// The tables that groups keep write by the screens of the writer alone, whatever his groups: a
// clerk with the right over all departments (in the pay and facilities groups) writes no fixed
// deduction without a pay screen, the salon transfer only the salon charges, and the staff
// screens' member rows only their own kind of member (the labourers', the contractor staff's).
TEST_F(RolesTest, TheAccumulatedRestMovesOnlyWithTheWelfarePointsAndPasses)
{
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    // The points and passes screens of a user who learns the pay: the administrator's in the demo.
    const QString admin = QStringLiteral("10000001");
    s_admin->execute(
        QStringLiteral("INSERT INTO QB100MS (WORK_MONT, EMP_NO, R_ACCU_HOLI, P_ACCU_HOLI) VALUES ('209103', '10190001',"
                       " 0, NULL), ('209104', '10190001', 3, 1), ('209105', '10190001', 2, 1)"));
    const QString dayValue = QStringLiteral("SELECT insa_point_day_value('10190001', '%1')");
    const QString value = scalar(*s_admin, dayValue.arg(QLatin1String("209104")));
    ASSERT_GT(value.toLongLong(), 0);
    // A row of points issued today, as the screen stores them.
    const QString today = dayFrom(0).remove(u'-');
    const QString point = QStringLiteral("INSERT INTO QI150MS (ISSU_NUM, EMP_NO, PLAN_MONT, ISSU_DATE, CONVERSION_CODE,"
                                         " USE_ACCU_HOLI, DANGA_AMT, POINT_AMT) VALUES (%1, '10190001', '209104',"
                                         " '%6', '%2', %3, %4, %5)")
                              .replace(QLatin1String("%6"), today);
    // Two conversions of one day, made before; manual points and a return of half a day.
    const QString half = QString::number(value.toLongLong() / 2);
    s_admin->execute(point.arg(QLatin1String("9900001"), QLatin1String("T"), QLatin1String("1"), value, value));
    s_admin->execute(point.arg(QLatin1String("9900008"), QLatin1String("T"), QLatin1String("1"), value, value));
    s_admin->execute(
        point.arg(QLatin1String("9900004"), QLatin1String("I"), QLatin1String("0"), QLatin1String("0"), value));
    s_admin->execute(point.arg(QLatin1String("9900005"), QLatin1String("R"), QLatin1String("-0.5"), value, "-" + half));
    // The points' counter, which every save draws its number from (the screen starts it at the
    // greatest number used).
    const bool counted = !scalar(*s_admin, QStringLiteral("SELECT 1 FROM ZX950MS WHERE SEQ_KIND = 'QI150'")).isEmpty();
    if (!counted)
        s_admin->execute(QStringLiteral("INSERT INTO ZX950MS (SEQ_KIND, SEQ_PREFIX, LAST_NO)"
                                        " SELECT 'QI150', '0', MAX(ISSU_NUM) FROM QI150MS"));
    // A number drawn in the save, and the row under it: (drawn).
    const QString draw = QStringLiteral("UPDATE ZX950MS SET LAST_NO = LAST_NO + 1 WHERE SEQ_KIND = 'QI150'"
                                        " AND SEQ_PREFIX = '0'; ");
    const QString drawn = QStringLiteral("(SELECT LAST_NO FROM ZX950MS WHERE SEQ_KIND = 'QI150' AND SEQ_PREFIX = '0')");
    const auto alone
        = [](const QString &statements) { return QStringLiteral("DO $b$ BEGIN %1; END $b$").arg(statements); };
    const QString manual = draw + point.arg(drawn, QLatin1String("I"), QLatin1String("0"), QLatin1String("0"));
    const QString rest = QStringLiteral(
        "UPDATE QB100MS SET R_ACCU_HOLI = R_ACCU_HOLI + %1 WHERE EMP_NO = '10190001' AND WORK_MONT >= '209104'");
    const auto together = [](const QString &first, const QString &second) {
        return QStringLiteral("DO $b$ BEGIN %1; %2; END $b$").arg(first, second);
    };
    // A save of the screen's as it ends: its checks at the end of the transaction made at once.
    const auto saved = [&](const QString &first, const QString &second) {
        return together(first, second + QStringLiteral("; SET CONSTRAINTS ALL IMMEDIATE"));
    };
    const QString convert = draw + point.arg(drawn, QLatin1String("T"));
    const QString cancel = QStringLiteral("DELETE FROM QI150MS WHERE ISSU_NUM = 9900001");
    const QString unreturn = QStringLiteral("DELETE FROM QI150MS WHERE ISSU_NUM = 9900005");
    const QString v = value;
    // The pay clerk with the points screen beside the pay run (with the HR flag it asks for), whose
    // run of the months before is open: the pay run writes the balances too, but moves none of the
    // rest for the points.
    const QString payClerk = Clerk;
    giveProgram(payClerk, QStringLiteral("QII150"), true);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(payClerk));
    s_admin->execute(QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_CLOSE_YN) VALUES ('209103', '01', 'N'),"
                                    " ('209104', '01', 'N')"));
    const QString paid
        = QStringLiteral("UPDATE QB100MS SET R_ACCU_HOLI = R_ACCU_HOLI - 1, P_ACCU_HOLI ="
                         " COALESCE(P_ACCU_HOLI, 0) + 1 WHERE EMP_NO = '10190001' AND WORK_MONT >= '209104'");
    const QString twice = QString::number(2 * value.toLongLong());
    const std::vector<WriteCase> cases {
        { welfare, "UPDATE QB100MS SET R_ACCU_HOLI = 99 WHERE EMP_NO = '10190001'", "잔여적치휴무는" },
        { welfare, "UPDATE QB100MS SET R_ACCU_HOLI = R_ACCU_HOLI + 30 WHERE WORK_MONT = '209104'", "refused" },
        { welfare, alone(convert.arg(QLatin1String("0"), QLatin1String("0"), QLatin1String("5000000"))), "ORA-20985" },
        { welfare, alone(convert.arg(QLatin1String("1"), v, twice)), "ORA-20985" },
        { welfare, alone(convert.arg(QLatin1String("1"), v, v)), "잔여적치휴무와 함께만" },
        // The day value is no user's to ask, the points screen's holders' neither: the points' guard
        // prices a row with it, and only one the save can store (no more days than the month's
        // rest, a return out of converted points), telling no other value.
        { Staff, dayValue.arg(QLatin1String("209104")), "permission denied" },
        { Team, dayValue.arg(QLatin1String("209104")), "permission denied" },
        { welfare, dayValue.arg(QLatin1String("209104")), "permission denied" },
        { admin, dayValue.arg(QLatin1String("209104")), "permission denied" },
        { welfare, alone(convert.arg(QLatin1String("1"), QLatin1String("1"), QLatin1String("1"))), "그날의 단가" },
        { welfare, alone(convert.arg(QLatin1String("4"), QLatin1String("NULL"), QLatin1String("NULL"))),
            "잔여적치휴무가 부족합니다" },
        { welfare,
            alone(QString(convert)
                      .replace(QLatin1String("'209104'"), QLatin1String("'209103'"))
                      .arg(QLatin1String("1"), QLatin1String("NULL"), QLatin1String("NULL"))),
            "잔여적치휴무가 부족합니다" },
        { welfare, "UPDATE QI150MS SET POINT_AMT = POINT_AMT * 10 WHERE EMP_NO = '10190001'", "refused" },
        // A return gives back to rest days only the points converted from them: not the manual
        // points beside them, nor a typed amount (which the balance would cover).
        { welfare,
            together(draw + point.arg(drawn, QLatin1String("R"), QLatin1String("-2"), v, "-" + twice), rest.arg(2)),
            "휴무로 반환되는 포인트는 휴무에서 전환된 포인트" },
        { welfare,
            together(draw
                    + point.arg(drawn, QLatin1String("I"), QLatin1String("0"), QLatin1String("0"),
                        QString::number(10 * value.toLongLong()))
                    + "; " + draw
                    + point.arg(drawn, QLatin1String("R"), QLatin1String("-3"), v,
                        "-" + QString::number(3 * value.toLongLong())),
                rest.arg(3)),
            "휴무로 반환되는 포인트는 휴무에서 전환된 포인트" },
        // Points for days that the accumulated rest keeps.
        { admin, alone(convert.arg(QLatin1String("1"), v, v)), "잔여적치휴무와 함께만" },
        { admin, together(convert.arg(QLatin1String("1"), v, v), rest.arg(-2)), "ORA-20985" },
        { admin, together(convert.arg(QLatin1String("1"), v, v), rest.arg(0)), "ORA-20985" },
        { admin, together(convert.arg(QLatin1String("1"), v, v), rest.arg(-1) + " AND WORK_MONT = '209104'"),
            "그 달부터의 잔여적치휴무와 함께만" },
        { admin, together(convert.arg(QLatin1String("1"), v, v) + "; " + unreturn, rest.arg(-0.5)), "한 건씩" },
        { admin, together(convert.arg(QLatin1String("4"), v, QString::number(4 * value.toLongLong())), rest.arg(-4)),
            "ORA-20985" },
        { welfare, together(cancel, rest.arg(5)), "잔여적치휴무는" },
        // Nor by a note of removed points of his own making, under the name of the guard's own.
        { welfare,
            together(QStringLiteral("CREATE TEMP TABLE insa_points_removed (stamp text, emp text, mont text, days"
                                    " numeric); INSERT INTO pg_temp.insa_points_removed VALUES"
                                    " (pg_current_xact_id()::text, '10190001', '209104', 5)"),
                rest.arg(5)),
            "잔여적치휴무는" },
        { welfare, together(cancel, rest.arg(1) + "; " + rest.arg(1)), "한 번만" },
        // A cancellation gives its days back to its month and the later ones, and takes back those
        // a return gave, alone for the employee in the save.
        { welfare, cancel, "휴무일수 1만큼 되돌리는" },
        { welfare, unreturn, "휴무일수 -0.5만큼 되돌리는" },
        { welfare, together(unreturn, rest.arg(0.5)), "잔여적치휴무는" },
        { welfare, together(unreturn, rest.arg(-0.5) + " AND WORK_MONT = '209104'"), "되돌리는" },
        { welfare, together(cancel, rest.arg(0)), "잔여적치휴무는" },
        { welfare, together(cancel + "; " + unreturn, rest.arg(1)), "한 건씩" },
        // None of the rest is emptied.
        { welfare, "UPDATE QB100MS SET R_ACCU_HOLI = NULL WHERE EMP_NO = '10190001' AND WORK_MONT = '209103'",
            "잔여적치휴무는" },
        // Nor by the pay run's writes of the balances: its touch of the rows, its payment of the days.
        { payClerk, together(convert.arg(QLatin1String("1"), v, v), paid), "잔여적치휴무와 함께만" },
        { payClerk,
            together(convert.arg(QLatin1String("1"), v, v),
                QStringLiteral("UPDATE QB100MS SET R_ACCU_HOLI = R_ACCU_HOLI WHERE EMP_NO = '10190001'"
                               " AND WORK_MONT >= '209104'")),
            "잔여적치휴무와 함께만" },
        { payClerk,
            together(cancel,
                QStringLiteral(
                    "UPDATE QB100MS SET R_ACCU_HOLI = R_ACCU_HOLI + 1, P_ACCU_HOLI = COALESCE(P_ACCU_HOLI, 0)"
                    " - 1 WHERE EMP_NO = '10190001' AND WORK_MONT >= '209104'")),
            "되돌리는" },
        { payClerk, paid, "" },
        // What no save of the points screen writes, HR's alike: points of another day than today,
        // under a number not drawn in the save, for a number of nobody, a manual amount of none (the
        // column keeps whole points).
        { welfare, alone(QString(manual).replace(today, QLatin1String("19900101")).arg(5000000)), "발급하는 날" },
        { admin, alone(QString(manual).replace(today, QLatin1String("19900101")).arg(5000)), "발급하는 날" },
        { welfare, alone(QString(manual).replace(today, QLatin1String("NULL")).arg(5000)), "발급하는 날" },
        { welfare,
            alone(point.arg(QLatin1String("987654"), QLatin1String("I"), QLatin1String("0"), QLatin1String("0"),
                QLatin1String("5000"))),
            "전환순번" },
        { welfare,
            alone(draw
                + point.arg(QLatin1String("987654"), QLatin1String("I"), QLatin1String("0"), QLatin1String("0"),
                    QLatin1String("5000"))),
            "전환순번" },
        { welfare, alone(QString(manual).replace(QLatin1String("'10190001'"), QLatin1String("'19999999'")).arg(5000)),
            "사원이 아닌" },
        { welfare, alone(manual.arg(QLatin1String("NULL"))), "포인트금액을 제대로 입력하세요." },
        { admin, alone(manual.arg(0)), "포인트금액을 제대로 입력하세요." },
        // The screens' own saves: a manual amount, given or taken, a conversion (the welfare
        // keeper's and the pay clerk's too), its cancellation.
        { welfare, alone(manual.arg(5000)), "" },
        { admin, alone(manual.arg(-3000)), "" },
        { admin, together(convert.arg(QLatin1String("1"), v, v), rest.arg(-1)), "" },
        { welfare, together(convert.arg(QLatin1String("1"), v, v), rest.arg(-1)), "" },
        { welfare, saved(convert.arg(QLatin1String("1"), QLatin1String("NULL"), QLatin1String("NULL")), rest.arg(-1)),
            "" },
        { payClerk, saved(convert.arg(QLatin1String("1"), v, v), rest.arg(-1)), "" },
        { welfare, saved(cancel, rest.arg(1)), "" },
        { welfare, saved(unreturn, rest.arg(-0.5)), "" },
    };
    const QStringList tables { QStringLiteral("QB100MS"), QStringLiteral("QI150MS"), QStringLiteral("QI100MS") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    // The points screen's own procedure under its user's role (the administrator's and the welfare
    // keeper's, who prices the day by the server's value), each save of its own: a conversion of a
    // day under the run's number drawn in the save, a manual amount and the cancellation of the one
    // made before, each moving the month's rest and the later month's as it should.
    for (const QString &who : { admin, welfare }) {
        auto user = signIn(who);
        const auto save = [&](QList<std::pair<QString, QString>> values, double expected) {
            db::Transaction tx(*user);
            try {
                for (auto &[name, text] : values)
                    if (text == QLatin1String("drawn"))
                        text = QString::number(facilities::nextConversionNumber(*user, { who, QString() }));
                callAs(*user, QStringLiteral("PR_QII150MS_01"), who, values);
                user->execute(QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE"));
                EXPECT_EQ(scalar(*user,
                              QStringLiteral("SELECT SUM(R_ACCU_HOLI) FROM QB100MS WHERE EMP_NO = '10190001'"
                                             " AND WORK_MONT IN ('209104', '209105')"))
                              .toDouble(),
                    expected)
                    << who.toStdString();
            } catch (const db::DbError &e) {
                ADD_FAILURE() << who.toStdString() << ": " << e.message().toStdString();
            }
            tx.rollback();
        };
        save({ { "AEDITSTATUS", "1" }, { "aISSU_NUM", "drawn" }, { "aWORK_MONTH", "209104" }, { "aCHK_LUMP", "T" },
                 { "AEMP_NO", "10190001" }, { "APOINT_HOLI", "1" } },
            3.0);
        save(
            { { "AEDITSTATUS", "4" }, { "aWORK_MONTH", "209104" }, { "AEMP_NO", "10190001" }, { "aPOINTAMT", "5000" } },
            5.0);
        save({ { "AEDITSTATUS", "5" }, { "aISSU_NUM", "9900001" }, { "AEMP_NO", "10190001" } }, 7.0);
    }
    EXPECT_EQ(fingerprint(tables), before);
    giveProgram(payClerk, QStringLiteral("QII150"), false);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '%1'").arg(payClerk));
    s_admin->execute(QStringLiteral("DELETE FROM QD100MS WHERE PAY_YM IN ('209103', '209104')"));
    s_admin->execute(QStringLiteral("DELETE FROM QI150MS WHERE ISSU_NUM IN (9900001, 9900004, 9900005, 9900008)"));
    if (!counted)
        s_admin->execute(QStringLiteral("DELETE FROM ZX950MS WHERE SEQ_KIND = 'QI150'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB100MS WHERE WORK_MONT IN ('209103', '209104', '209105')"));
}

// The family passes (QI100MS) as their screen (QII080, HR alone) issues them: of an employee who
// has not left, today, unprinted, 2 rest days each, under a number drawn in the save, and only with
// his accumulated rest of the screen's month (the pay month of today) and of the later months less
// by their days; a pass is only printed afterwards, never changed otherwise nor removed.
TEST_F(RolesTest, FamilyPassesAreIssuedOnlyWithTheRestTheyTake)
{
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    const QString month = scalar(*s_admin, QStringLiteral("SELECT insa_work_month(insa_today())"));
    const QString next = scalar(*s_admin,
        QStringLiteral("SELECT to_char(to_date('%1' || '01', 'YYYYMMDD') + interval '1 month', 'YYYYMM')").arg(month));
    const QString today = dayFrom(0);
    const QString year = today.left(4);
    keepAside("QB100MS", QStringLiteral("EMP_NO = '10190001' AND WORK_MONT >= '%1'").arg(month));
    keepAside("ZX950MS", QStringLiteral("SEQ_KIND = 'QI100'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB100MS WHERE EMP_NO = '10190001' AND WORK_MONT >= '%1'").arg(month));
    s_admin->execute(QStringLiteral("INSERT INTO QB100MS (WORK_MONT, EMP_NO, R_ACCU_HOLI) VALUES ('%1', '10190001', 5),"
                                    " ('%2', '10190001', 4)")
                         .arg(month, next));
    s_admin->execute(QStringLiteral("DELETE FROM ZX950MS WHERE SEQ_KIND = 'QI100'"));
    s_admin->execute(
        QStringLiteral("INSERT INTO ZX950MS (SEQ_KIND, SEQ_PREFIX, LAST_NO) VALUES ('QI100', '%1', 9000)").arg(year));
    // A pass printed once, issued before.
    s_admin->execute(QStringLiteral("INSERT INTO QI100MS (EMP_NO, ISSU_DATE, ISSU_NO, ISSU_CNT, USE_ACCU_HOLI) VALUES"
                                    " ('10190001', '2091-04-07', '20919901', 1, 2)"));
    giveProgram(Hr, QStringLiteral("QII080"), true);
    const QString draw
        = QStringLiteral("UPDATE ZX950MS SET LAST_NO = LAST_NO + 1 WHERE SEQ_KIND = 'QI100' AND SEQ_PREFIX = '%1'")
              .arg(year);
    const auto pass = [&](const QString &number, const QString &day, int printed, int days) {
        return QStringLiteral("INSERT INTO QI100MS (EMP_NO, ISSU_DATE, ISSU_NO, ISSU_CNT, USE_ACCU_HOLI) VALUES"
                              " ('10190001', '%1', '%2', %3, %4)")
            .arg(day, number)
            .arg(printed)
            .arg(days);
    };
    const QString drawn = year + QStringLiteral("9001");
    const QString rest = QStringLiteral(
        "UPDATE QB100MS SET R_ACCU_HOLI = R_ACCU_HOLI + %1 WHERE EMP_NO = '10190001' AND WORK_MONT >= '%2'");
    const auto save = [](const QStringList &statements) {
        return QStringLiteral("DO $b$ BEGIN %1; END $b$").arg(statements.join(QStringLiteral("; ")));
    };
    const QString issue = save({ draw, pass(drawn, today, 0, 2), rest.arg(-2).arg(month) });
    const QString printed = QStringLiteral("UPDATE QI100MS SET ISSU_CNT = %1 WHERE ISSU_NO = '20919901'");
    const std::vector<WriteCase> cases {
        // The welfare keeper holds the screen without the HR flag, which it asks for (nor does he
        // reach its numbers' counter); the employee holds none.
        { welfare, issue, "permission denied" },
        { welfare, draw, "no row" },
        { welfare, printed.arg(2), "refused" },
        { Staff, pass(drawn, today, 0, 2), "permission denied" },
        // Passes beside no rest, or a rest moved otherwise than by their days from the screen's month.
        { Hr, save({ draw, pass(drawn, today, 0, 2) }), "잔여적치휴무를 발급에 필요한 휴무 2일만큼" },
        { Hr, save({ draw, pass(drawn, today, 0, 2), rest.arg(-3).arg(month) }), "ORA-20985" },
        { Hr, save({ draw, pass(drawn, today, 0, 2), rest.arg(-2).arg(next) }), "휴무 2일만큼" },
        { Hr,
            save({ draw, pass(drawn, today, 0, 2), rest.arg(-2).arg(month), draw,
                pass(year + QStringLiteral("9002"), today, 0, 2) }),
            "휴무 4일만큼" },
        // Passes as the screen issues them alone.
        { Hr, save({ draw, pass(drawn, today, 0, 5), rest.arg(-5).arg(month) }), "한 장에 휴무 2일씩" },
        { Hr, save({ draw, pass(drawn, dayFrom(-1), 0, 2), rest.arg(-2).arg(month) }), "오늘 새로 받은" },
        { Hr, save({ draw, pass(drawn, today, 1, 2), rest.arg(-2).arg(month) }), "출력 전으로" },
        { Hr, save({ pass(drawn, today, 0, 2), rest.arg(-2).arg(month) }), "오늘 새로 받은 발급번호" },
        { Hr,
            save({ draw, pass(drawn, today, 0, 2), rest.arg(-2).arg(month),
                pass(drawn, today, 0, 2).replace(QLatin1String("'10190001'"), QLatin1String("'10190004'")) }),
            "오늘 새로 받은 발급번호" },
        { Hr, printed.arg(3), "하나씩만" },
        { Hr, printed.arg(QStringLiteral("NULL")), "하나씩만" },
        { Hr, "UPDATE QI100MS SET USE_ACCU_HOLI = 0 WHERE ISSU_NO = '20919901'", "ORA-20981" },
        { Hr, "UPDATE QI100MS SET EMP_NO = '10190004' WHERE ISSU_NO = '20919901'", "ORA-20981" },
        { Hr, "DELETE FROM QI100MS WHERE ISSU_NO = '20919901'", "ORA-20981" },
        // The screen's print.
        { Hr, printed.arg(2), "" },
    };
    const QStringList tables { QStringLiteral("QB100MS"), QStringLiteral("QI100MS"), QStringLiteral("ZX950MS") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(tables), before);
    // The screen's own issue under HR's role: two passes, the rest of the month and the next less by
    // their four days.
    {
        auto hr = signIn(Hr);
        db::Transaction tx(*hr);
        try {
            db::StoredProc proc(*hr, QStringLiteral("PR_QII080_01"));
            proc.setParam(QStringLiteral("pWORK_MONT"), month);
            proc.setParam(QStringLiteral("pEMP_NO"), QStringLiteral("10190001"));
            proc.setParam(QStringLiteral("pUSE_ACCU_HOLI"), QStringLiteral("2"));
            proc.setParam(QStringLiteral("pCOPIES"), QStringLiteral("2"));
            proc.setParam(QStringLiteral("pU_EMP_NO"), Hr);
            proc.setParam(QStringLiteral("pU_IP"), QStringLiteral("127.0.0.1"));
            proc.execProc();
            hr->execute(QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE"));
            EXPECT_EQ(scalar(*hr,
                          QStringLiteral(
                              "SELECT string_agg(WORK_MONT || ' ' || trim_scale(R_ACCU_HOLI), ', ' ORDER BY WORK_MONT)"
                              " FROM QB100MS WHERE EMP_NO = '10190001' AND WORK_MONT >= '%1'")
                              .arg(month)),
                QStringLiteral("%1 1, %2 0").arg(month, next));
            EXPECT_EQ(scalar(*hr,
                          QStringLiteral("SELECT string_agg(ISSU_NO, ' ' ORDER BY ISSU_NO) FROM QI100MS"
                                         " WHERE ISSU_DATE = '%1'")
                              .arg(today)),
                drawn + u' ' + year + QStringLiteral("9002"));
        } catch (const db::DbError &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        tx.rollback();
    }
    EXPECT_EQ(fingerprint(tables), before);
    giveProgram(Hr, QStringLiteral("QII080"), false);
    s_admin->execute(QStringLiteral("DELETE FROM QI100MS WHERE ISSU_NO = '20919901'"));
    giveBack("ZX950MS", QStringLiteral("SEQ_KIND = 'QI100'"));
    giveBack("QB100MS", QStringLiteral("EMP_NO = '10190001' AND WORK_MONT >= '%1'").arg(month));
}

// The coupons paid with points (QI152MS) as the coupon screen writes them: a negative use is only a
// coupon's whole cancellation (each line negated under the coupon's next numbers), and a use is
// changed or removed only on its issue day, as the use dialogs do, never on a cancelled coupon.
TEST_F(RolesTest, CouponUsesAreCancelledOnlyAsTheCouponScreenCancelsThem)
{
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    const QString today = scalar(*s_admin, QStringLiteral("SELECT replace(insa_today(), '-', '')"));
    s_admin->execute(
        QStringLiteral("INSERT INTO QI152MS (COUPON_NO, SEQ_NO, EMP_NO, ISSUE_DATE, USE_DATE, UPJANG_CODE, MENU_CODE,"
                       " USE_QTY, DANGA_AMT, USE_AMT) VALUES ('2091F 0001', 1, '%1', '20910101', '20910101', '5038',"
                       " 'G001', 2, 10000, 20000), ('2091F 0001', 2, '%1', '20910101', '20910101', '4001', 'S001', 1,"
                       " 5000, 5000), ('2091S 0002', 1, '%1', '%2', '%2', '3001', '00000000', 1, 3000, 3000),"
                       " ('2091S 0003', 1, '%1', '%2', '%2', '3001', '00000000', 1, 4000, 4000),"
                       " ('2091S 0003', 2, '%1', '%2', '%2', '3001', '00000000', -1, 4000, -4000)")
            .arg(Staff, today));
    // The cancellation's statement (PR_QII152MS_01), its amounts and numbers as given.
    const auto cancel = [](const char *coupon, const char *shift, const char *amount, const char *lines = "") {
        return QStringLiteral("INSERT INTO QI152MS (COUPON_NO, SEQ_NO, EMP_NO, ISSUE_DATE, USE_DATE, UPJANG_CODE,"
                              " MENU_CODE, MENU_ITEM1, MENU_ITEM3, NIGHTS, USE_QTY, DANGA_AMT, USE_AMT, DC_RATE) SELECT"
                              " COUPON_NO, SEQ_NO + %2, EMP_NO, ISSUE_DATE, USE_DATE, UPJANG_CODE, MENU_CODE,"
                              " MENU_ITEM1, MENU_ITEM3, NIGHTS, -USE_QTY, DANGA_AMT, %3, DC_RATE FROM QI152MS WHERE"
                              " COUPON_NO = '%1'%4")
            .arg(QLatin1String(coupon), QLatin1String(shift), QLatin1String(amount), QLatin1String(lines));
    };
    const std::vector<WriteCase> cases {
        { welfare,
            QStringLiteral("INSERT INTO QI152MS (COUPON_NO, SEQ_NO, EMP_NO, USE_QTY, USE_AMT) VALUES ('2091X 0001', 1,"
                           " '%1', -1, -5000000)")
                .arg(welfare),
            "발급취소로만 저장됩니다" },
        { welfare, cancel("2091F 0001", "2", "-USE_AMT * 10"), "발급취소로만 저장됩니다" },
        { welfare, cancel("2091F 0001", "5", "-USE_AMT"), "발급취소로만 저장됩니다" },
        { welfare, cancel("2091F 0001", "2", "-USE_AMT", " AND SEQ_NO = 1"), "모든 사용을 함께 취소합니다" },
        { welfare, cancel("2091S 0003", "2", "-USE_AMT", " AND SEQ_NO = 1"), "발급취소로만 저장됩니다" },
        { welfare, "UPDATE QI152MS SET USE_QTY = -1, USE_AMT = -3000 WHERE COUPON_NO = '2091S 0002'",
            "발급취소로만 저장됩니다" },
        { welfare, "DELETE FROM QI152MS WHERE COUPON_NO = '2091F 0001'", "발급취소로만 취소됩니다" },
        { welfare, "UPDATE QI152MS SET USE_QTY = 0, USE_AMT = 0 WHERE COUPON_NO = '2091F 0001'",
            "발급취소로만 취소됩니다" },
        { welfare, "DELETE FROM QI152MS WHERE COUPON_NO = '2091S 0003' AND SEQ_NO = 1", "이미 취소된 발급번호" },
        { welfare, "UPDATE QI152MS SET EMP_NO = '10000001' WHERE COUPON_NO = '2091S 0002'", "바꿀 수 없습니다" },
        { Staff, cancel("2091F 0001", "2", "-USE_AMT"), "permission denied" },
        // A line of no number would pass every balance after it ('NaN' above every number).
        { welfare, "UPDATE QI152MS SET DANGA_AMT = 'NaN', USE_AMT = 'NaN' WHERE COUPON_NO = '2091S 0002'",
            "값이 올바르지 않습니다(QI152MS.DANGA_AMT: 'NaN', 숫자만 저장됩니다)" },
        // The screens' own: a coupon cancelled, a use dialog's line of today changed and removed.
        { welfare, cancel("2091F 0001", "2", "-USE_AMT"), "" },
        { welfare, "UPDATE QI152MS SET USE_QTY = 2, USE_AMT = 6000 WHERE COUPON_NO = '2091S 0002'", "" },
        { welfare, "DELETE FROM QI152MS WHERE COUPON_NO = '2091S 0002'", "" },
    };
    const QStringList tables { QStringLiteral("QI152MS") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    // The coupon screen's procedure under the welfare keeper's role: a coupon cancelled.
    auto user = signIn(welfare);
    const auto save = [&](const QList<std::pair<QString, QString>> &values, const char *sum) {
        db::Transaction tx(*user);
        try {
            callAs(*user, QStringLiteral("PR_QII152MS_01"), welfare, values);
            user->execute(QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE")); // the checks of its commit
            EXPECT_EQ(scalar(*user,
                          QStringLiteral("SELECT CAST(SUM(USE_AMT) AS INTEGER) FROM QI152MS WHERE COUPON_NO = "
                                         "'2091F 0001'")),
                QLatin1String(sum));
        } catch (const db::DbError &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        tx.rollback();
    };
    save({ { "aCOUPON_NO", "2091F 0001" }, { "AEDITSTATUS", "3" } }, "0");
    EXPECT_EQ(fingerprint(tables), before);
    s_admin->execute(QStringLiteral("DELETE FROM QI152MS WHERE COUPON_NO LIKE '2091%'"));
}

// A use is added only as the coupon screen issues it: today, under the number of its letter drawn
// in the same save, at the price the screen or its use dialog sets from the price lists, for a
// serving employee whose points still cover his uses when the transaction ends. The demo employee
// holds 90,000 points; the golf range's hour costs 20,000 less the range's staff rate of 10 %.
TEST_F(RolesTest, CouponUsesAreIssuedOnlyAsTheCouponScreenIssuesThem)
{
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    const QString ip = QStringLiteral("10.0.0.5");
    const QString today = scalar(*s_admin, QStringLiteral("SELECT replace(insa_today(), '-', '')"));
    const QString retired
        = scalar(*s_admin, QStringLiteral("SELECT MIN(EMP_NO) FROM QA010MS WHERE EMP_RET_DATE IS NOT NULL"));
    const QString weekday = scalar(*s_admin,
        QStringLiteral("SELECT MIN(USE_DATE) FROM CX011MS WHERE UPJANG_CODE = '1001' AND SEASON_CODE = '1'"
                       " AND USE_DATE > '%1'")
            .arg(today));
    ASSERT_FALSE(retired.isEmpty());
    ASSERT_FALSE(weekday.isEmpty());
    ASSERT_EQ(scalar(*s_admin, QStringLiteral("SELECT CAST(insa_points_left('%1') AS INTEGER)").arg(Staff)),
        QStringLiteral("90000"));
    // A line as SQL values by column, '%N' the number drawn for the save.
    const QList<std::pair<QString, QString>> line { { "COUPON_NO", "'%N'" }, { "SEQ_NO", "1" },
        { "EMP_NO", "'" + Staff + "'" }, { "ISSUE_DATE", "'" + today + "'" }, { "USE_DATE", "'" + today + "'" },
        { "UPJANG_CODE", "'5038'" }, { "MENU_CODE", "'G001'" }, { "MENU_ITEM1", "'1'" }, { "MENU_ITEM3", "'1'" },
        { "NIGHTS", "0" }, { "USE_QTY", "2" }, { "DANGA_AMT", "18000" }, { "USE_AMT", "36000" }, { "DC_RATE", "10" } };
    struct IssueCase
    {
        char letter;
        QMap<QString, QString> values; // in place of the line's
        const char *expected; // a part of the refusal, empty when the line lands
    };
    const auto stay = [&](const char *season, const char *unit) {
        return QMap<QString, QString> { { "UPJANG_CODE", "'1001'" }, { "MENU_CODE", "'D1001'" },
            { "MENU_ITEM1", QStringLiteral("'%1'").arg(QLatin1String(season)) }, { "MENU_ITEM3", "'01'" },
            { "NIGHTS", "1" }, { "USE_QTY", "1" }, { "DANGA_AMT", unit }, { "USE_AMT", unit }, { "DC_RATE", "0" },
            { "USE_DATE", "'" + weekday + "'" } };
    };
    const auto useLine = [](const char *outlet) {
        return QMap<QString, QString> { { "UPJANG_CODE", QStringLiteral("'%1'").arg(QLatin1String(outlet)) },
            { "MENU_CODE", "'00000000'" }, { "DANGA_AMT", "15000" }, { "USE_AMT", "30000" }, { "DC_RATE", "0" } };
    };
    const std::vector<IssueCase> cases {
        { 'F', {}, "" },
        { 'F', { { "USE_QTY", "5" }, { "USE_AMT", "90000" } }, "" },
        { 'F', { { "DC_RATE", "50" }, { "DANGA_AMT", "10000" }, { "USE_AMT", "20000" } }, "" },
        { 'H', stay("1", "90000"), "" },
        { 'S', useLine("3001"), "" },
        { 'F', { { "USE_QTY", "6" }, { "USE_AMT", "108000" } }, "포인트 잔여금액이 적용금액보다 적습니다." },
        { 'F', { { "EMP_NO", "'" + welfare + "'" } }, "포인트 잔여금액이 적용금액보다 적습니다." },
        { 'F', { { "EMP_NO", "'" + retired + "'" } }, "재직 중인 사원에게만" },
        { 'F', { { "ISSUE_DATE", "'20201217'" }, { "USE_DATE", "'20201217'" } }, "오늘 발급한 발급번호" },
        { 'F', { { "COUPON_NO", "'" + today.left(4) + "F 9002'" } }, "오늘 발급한 발급번호" },
        { 'F', { { "COUPON_NO", "replace('%N', 'F', 'H')" } }, "오늘 발급한 발급번호" },
        { 'F', { { "COUPON_NO", "'2090' || substr('%N', 5)" } }, "오늘 발급한 발급번호" },
        { 'F', { { "USE_QTY", "3" }, { "USE_AMT", "0" } }, "단가대로" },
        { 'F', { { "DANGA_AMT", "150000" }, { "USE_AMT", "300000" } }, "단가대로" },
        { 'F', { { "DC_RATE", "0" }, { "DANGA_AMT", "20000" }, { "USE_AMT", "40000" } }, "단가대로" },
        { 'F', { { "MENU_CODE", "'ZZZZ'" } }, "단가대로" },
        { 'F', { { "UPJANG_CODE", "'5073'" }, { "MENU_CODE", "'V001'" }, { "DC_RATE", "0" } }, "단가대로" },
        { 'F', { { "USE_DATE", "'" + weekday + "'" } }, "단가대로" },
        { 'H', stay("2", "90000"), "단가대로" },
        { 'H', stay("1", "1"), "단가대로" },
        { 'S', useLine("4001"), "단가대로" },
        { 'S', {}, "단가대로" },
    };
    const QStringList tables { QStringLiteral("QI152MS") };
    const QStringList before = fingerprint(tables);
    auto user = signIn(welfare);
    for (const IssueCase &c : cases) {
        QStringList columns, values;
        for (const auto &[column, value] : line) {
            columns << column;
            values << c.values.value(column, value);
        }
        QString error;
        {
            db::Transaction tx(*user);
            try {
                const QString number
                    = facilities::nextCouponNumber(*user, QChar::fromLatin1(c.letter), { welfare, ip });
                user->execute(QStringLiteral("INSERT INTO QI152MS (%1) VALUES (%2)")
                                  .arg(columns.join(u','), values.join(u',').replace(QStringLiteral("%N"), number)));
                user->execute(QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE")); // the checks of its commit
            } catch (const db::DbError &e) {
                error = e.message();
            }
            tx.rollback();
        }
        const std::string where = std::string(1, c.letter) + " " + values.join(u',').toStdString();
        if (!*c.expected)
            EXPECT_EQ(error, QString()) << where;
        else
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.expected))) << where << " gave " << error.toStdString();
    }
    // The screen's own issue through its procedure: two menus of the base under one new number.
    {
        db::Transaction tx(*user);
        try {
            const QString number = facilities::nextCouponNumber(*user, u'F', { welfare, ip });
            for (const char *quantity : { "1", "2" })
                callAs(*user, QStringLiteral("PR_QII152MS_01"), welfare,
                    { { "aCOUPON_NO", number }, { "AEMP_NO", Staff }, { "AISSUE_DATE", today }, { "AUSE_DATE", today },
                        { "AUPJANG_CODE", "5038" }, { "AMENU_CODE", "G001" }, { "AMENU_ITEM1", "1" },
                        { "AMENU_ITEM3", "1" }, { "ANIGHTS", "0" }, { "AUSE_QTY", quantity }, { "ADC_RATE", "10" },
                        { "ADANGA_AMT", "18000" },
                        { "AUSE_AMT", QString::number(18000 * QByteArray(quantity).toInt()) }, { "ACHK_YN", "Y" },
                        { "AEDITSTATUS", "1" } });
            user->execute(QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE"));
            EXPECT_EQ(scalar(*user,
                          QStringLiteral("SELECT CAST(SUM(USE_AMT) AS INTEGER) FROM QI152MS WHERE COUPON_NO = '%1'")
                              .arg(number)),
                QStringLiteral("54000"));
        } catch (const db::DbError &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        tx.rollback();
    }
    EXPECT_EQ(fingerprint(tables), before);
}

TEST_F(RolesTest, GroupsWriteTheDeductionsAndMemberRowsOnlyAsTheirScreensDo)
{
    const QString settlement = s_keepers.value(QStringLiteral("settlement"));
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString labourer = labourerUser();
    ASSERT_FALSE(labourer.isEmpty());
    const QString flagged = QStringLiteral("'%1', '%2', '%3'").arg(settlement, welfare, Clerk);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO IN (%1)").arg(flagged));
    ASSERT_EQ(groupsOf(settlement), AllGroups.toStdString());
    s_admin->execute(QStringLiteral(
        "INSERT INTO QD042DT (EMP_NO, PAY_CODE, DEDU_CODE, PDED_BGN_YM, PDED_END_YM, PDED_AMT) VALUES"
        " ('10000003', '01', 'C001', '209104', '209104', 5000), ('10000003', '01', 'D051', '209104', '209104', "
        "1000)"));
    s_admin->execute(QStringLiteral("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME, MEMBER_GROUP_CODE) VALUES"
                                    " ('%1', '시험노무', '16'), ('1725000100', '시험용역', '17')"
                                    " ON CONFLICT DO NOTHING")
                         .arg(labourer + QStringLiteral("00")));
    const QString deduction = QStringLiteral(
        "INSERT INTO QD042DT (EMP_NO, PAY_CODE, DEDU_CODE, PDED_BGN_YM, PDED_END_YM, PDED_AMT) VALUES ('10190001',"
        " '01', '%1', '209104', '209104', 900000)");
    const QString others = QStringLiteral(" WHERE MEMBER_NO IN ('1000000100', '1090000101', '2000000101')");
    // A labourer's new member row as the records save it (his record's names and sex, the name of
    // his work area's department, his contract type's text, the resort's name, blank contacts), of
    // the given PIN, main and card member and birthday; then of the given department, position,
    // e-mail and sex.
    const QString memberRow = QStringLiteral(
        "INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME, MEMBER_NAME_ENG, COMPANY_NAME, NATION_CODE, CALENDAR_CODE,"
        " MEMBER_GROUP_CODE, GUEST_TYPE, GOLF_CODE, USE_ROOM_TYPE, USE_DATE_FROM, USE_DATE_TO, PASSWORD_NO,"
        " MAIN_MEMBER_NO, CAP_MEMBER_NO, BIRTH_DAY, POST_NAME, OFFICE_POSITION, E_MAIL, SEX_CODE, HOME_TEL,"
        " OFFICE_TEL, MOBILE_TEL, HOME_ADDRESS1, HOME_ADDRESS2) SELECT LAB_NO || '00', LAB_K_NAME, LAB_E_NAME,"
        " '(주)하린리조트', 'KR', '2', '16', '106', '00', '99', replace(LAB_BGN_DATE, '-', ''),"
        " COALESCE(NULLIF(replace(trim(LAB_END_DATE), '-', ''), ''), '99991231'), %1, %2, %2, %3, %4, %5, %6, %7,"
        " FN_ZA010MS_03(' '), FN_ZA010MS_03(' '), FN_ZA010MS_03(' '), FN_ZA010MS_10(' '), FN_ZA010MS_10(' ')"
        " FROM QG010MS WHERE LAB_NO = '16250001'");
    const QString department
        = QStringLiteral("(SELECT AFF_DEPT_NAME FROM QA160MS WHERE AFF_DEPT_CODE = QG010MS.WORK_AREA)");
    const QString position = "'"
        + labour::ContractListText(
            scalar(*s_admin, QStringLiteral("SELECT CONT_TYPE FROM QG010MS WHERE LAB_NO = '16250001'")))
        + "'";
    const QString blank = QStringLiteral("FN_ZA010MS_03(' ')");
    const QString sex = QStringLiteral("LAB_SEX");
    const QString pin = "'" + lib::memberPin(*s_admin) + "'";
    const auto labourerRow = [&](const QString &pinNo, const QString &main, const QString &birthday) {
        return memberRow.arg(pinNo, main, birthday, department, position, blank, sex);
    };
    const QString own = QStringLiteral("LAB_NO || '00'");
    // The name a contract worker's accounting department has today.
    const QString accounting = QStringLiteral(
        "(SELECT D.DEPT_NAME FROM QA160MS_DATE D JOIN QI120MS P ON P.MPCM_ACC_DEPT_CODE = D.DEPT_CODE"
        " WHERE P.MPCM_NO = '17250001' AND to_char(current_date, 'YYYY-MM-DD') BETWEEN D.BGN_DATE AND D.END_DATE)");
    const std::vector<WriteCase> cases {
        // The fixed deductions: no pay screen, no deduction; the salon screen its own code and
        // amount alone.
        { settlement, "UPDATE QD042DT SET PDED_AMT = 0 WHERE EMP_NO <> insa_session_emp_no()", "refused" },
        { settlement, deduction.arg(QLatin1String("C001")), "refused" },
        { welfare, "UPDATE QD042DT SET PDED_AMT = 0 WHERE DEDU_CODE = 'C001'", "미용실 공제" },
        { welfare, deduction.arg(QLatin1String("C001")), "미용실 공제" },
        { welfare, "UPDATE QD042DT SET PDED_REM = 'x' WHERE DEDU_CODE = 'D051'", "ORA-20981" },
        { welfare, "UPDATE QD042DT SET DEDU_CODE = 'C001' WHERE DEDU_CODE = 'D051'", "refused" },
        { welfare, "DELETE FROM QD042DT WHERE DEDU_CODE = 'D051'", "refused" },
        { welfare, deduction.arg(QLatin1String("D051")), "" },
        { welfare, "UPDATE QD042DT SET PDED_AMT = 2000 WHERE DEDU_CODE = 'D051' AND PDED_BGN_YM = '209104'", "" },
        { Clerk,
            "UPDATE QD042DT SET PDED_AMT = 6000, PDED_END_YM = '209112' WHERE DEDU_CODE = 'C001'"
            " AND PDED_BGN_YM = '209104'",
            "" },
        { Clerk, "DELETE FROM QD042DT WHERE PDED_BGN_YM = '209104'", "" },
        // The member rows: the labour keeper's screens the labourers', the welfare keeper's the
        // contractor staff's; no screen removes one.
        { labour, "UPDATE BA040MS SET PASSWORD_NO = '0000', USE_DATE_TO = '20991231'" + others, "refused" },
        { labour, "DELETE FROM BA040MS WHERE MEMBER_NO NOT LIKE '16%'", "refused" },
        { labour, "DELETE FROM BA040MS WHERE MEMBER_NO = '" + labourer + "00'", "refused" },
        { labour, "UPDATE BA040MS SET PASSWORD_NO = 'x4x3' WHERE MEMBER_NO = '" + labourer + "00'", "ORA-20981" },
        // (A contractor worker's row he does not even read.)
        { labour, "UPDATE BA040MS SET MEMBER_NAME = '다른노무' WHERE MEMBER_NO = '1725000100'", "no row" },
        // ... under the name his record holds.
        { labour, "UPDATE BA040MS SET MEMBER_NAME = '새이름' WHERE MEMBER_NO = '" + labourer + "00'", "MEMBER_NAME" },
        { labour,
            "UPDATE BA040MS SET MEMBER_NAME = (SELECT LAB_K_NAME FROM QG010MS WHERE LAB_NO = '" + labourer
                + "') WHERE MEMBER_NO = '" + labourer + "00'",
            "" },
        // ... with the member system's codes of a labourer and his contract's days alone: not the
        // staff's guest type, another group, golf or room code, nor a validity past the contract;
        // and with the company's PIN, himself as main and card member and no birthday.
        { labour,
            "INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME, NATION_CODE, CALENDAR_CODE, MEMBER_GROUP_CODE, GUEST_TYPE,"
            " GOLF_CODE, USE_ROOM_TYPE, USE_DATE_FROM, USE_DATE_TO) SELECT LAB_NO || '00', '노무자', 'KR', '2', '01',"
            " '100', '99', '01', replace(LAB_BGN_DATE, '-', ''), '99991231' FROM QG010MS WHERE LAB_NO = '16250001'",
            "GOLF_CODE, GUEST_TYPE, MEMBER_GROUP_CODE, USE_ROOM_TYPE, COMPANY_NAME, MEMBER_NAME" },
        { labour, labourerRow(QStringLiteral("'0000'"), own, QStringLiteral("NULL")), "PASSWORD_NO" },
        { labour, labourerRow(pin, QStringLiteral("'1000000100'"), QStringLiteral("NULL")),
            "CAP_MEMBER_NO, MAIN_MEMBER_NO" },
        { labour, labourerRow(pin, own, QStringLiteral("'19890121'")), "BIRTH_DAY" },
        // ... in his work area's department, with his contract type's text, his sex and blank
        // contacts the member fills in himself.
        { labour, memberRow.arg(pin, own, QStringLiteral("NULL"), QStringLiteral("'사장'"), position, blank, sex),
            "POST_NAME" },
        { labour, memberRow.arg(pin, own, QStringLiteral("NULL"), department, QStringLiteral("'대표이사'"), blank, sex),
            "OFFICE_POSITION" },
        { labour,
            memberRow.arg(pin, own, QStringLiteral("NULL"), department, position,
                QStringLiteral("FN_ZA010MS_03('boss@example.com')"), sex),
            "E_MAIL" },
        { labour,
            memberRow.arg(pin, own, QStringLiteral("NULL"), department, position, blank,
                QStringLiteral("CASE LAB_SEX WHEN 'M' THEN 'F' ELSE 'M' END")),
            "SEX_CODE" },
        { labour, "UPDATE BA040MS SET POST_NAME = '사장' WHERE MEMBER_NO = '" + labourer + "00'", "POST_NAME" },
        { labour, "UPDATE BA040MS SET OFFICE_POSITION = '대표이사' WHERE MEMBER_NO = '" + labourer + "00'",
            "OFFICE_POSITION" },
        { labour,
            "UPDATE BA040MS SET MEMBER_GROUP_CODE = '01', USE_DATE_TO = '99991231' WHERE MEMBER_NO = '" + labourer
                + "00'",
            "MEMBER_GROUP_CODE, USE_DATE_FROM, USE_DATE_TO" },
        { welfare, "UPDATE BA040MS SET GUEST_TYPE = '100' WHERE MEMBER_NO = '1725000100'", "GUEST_TYPE" },
        { labour, labourerRow(pin, own, QStringLiteral("NULL")), "" },
        { welfare, "DELETE FROM BA040MS WHERE MEMBER_NO NOT LIKE '109%'", "refused" },
        { welfare, "INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME) VALUES ('1000009900', 'fake')",
            "용역근무자의 회원 자료만" },
        { welfare, "UPDATE BA040MS SET MEMBER_NAME = 'x'" + others, "refused" },
        { welfare, "UPDATE BA040MS SET MEMBER_NAME = '새이름' WHERE MEMBER_NO = '1725000100'", "MEMBER_NAME" },
        { welfare, "UPDATE BA040MS SET COMPANY_NAME = '아무회사' WHERE MEMBER_NO = '1725000100'", "COMPANY_NAME" },
        { welfare, "UPDATE BA040MS SET POST_NAME = '사장' WHERE MEMBER_NO = '1725000100'", "POST_NAME" },
        { welfare, "UPDATE BA040MS SET OFFICE_POSITION = '대표이사' WHERE MEMBER_NO = '1725000100'",
            "OFFICE_POSITION" },
        { welfare,
            "UPDATE BA040MS SET POST_NAME = " + accounting
                + ", OFFICE_POSITION = '용역' WHERE MEMBER_NO = '1725000100'",
            "" },
        { welfare,
            "UPDATE BA040MS SET MEMBER_NAME = (SELECT MPCM_K_NAME FROM QI120MS WHERE MPCM_NO = '17250001')"
            " WHERE MEMBER_NO = '1725000100'",
            "" },
        { Hr, "UPDATE BA040MS SET MEMBER_NAME = '새이름' WHERE MEMBER_NO = '" + labourer + "00'", "refused" },
    };
    const QStringList tables { QStringLiteral("QD042DT"), QStringLiteral("BA040MS") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    // A change of every member row at once reaches rows his read rule hides: refused without naming
    // one of them.
    {
        auto user = signIn(labour);
        const QString read = QStringLiteral("SELECT string_agg(MEMBER_NO, ',' ORDER BY MEMBER_NO) FROM BA040MS");
        const QStringList shown = scalar(*user, read).split(u',');
        const QString error = attempt(*user, QStringLiteral("UPDATE BA040MS SET POST_NAME = 'x'")).first;
        EXPECT_FALSE(error.isEmpty());
        for (const QString &member : scalar(*s_admin, read).split(u','))
            if (!shown.contains(member))
                EXPECT_FALSE(error.contains(member)) << error.toStdString();
    }
    EXPECT_EQ(fingerprint(tables), before);
    // The screens' own saves of a member row land: the labourer records' new row, the contractors'
    // register's change of its worker's row.
    const auto person = [](const QString &sql) {
        db::Query q(*s_admin, sql);
        q.exec();
        q.next();
        return database::MemberPerson { q.str(0) + QStringLiteral("00"), q.str(1), q.str(2), QString(), q.str(3),
            q.str(6), q.str(7), q.str(4), q.str(5) };
    };
    {
        auto user = signIn(labour);
        db::Transaction tx(*user);
        database::MemberPerson member
            = person(QStringLiteral("SELECT LAB_NO, LAB_K_NAME, LAB_E_NAME, LAB_SEX, LAB_BGN_DATE, LAB_END_DATE,"
                                    " WORK_AREA, CONT_TYPE FROM QG010MS WHERE LAB_NO = '16250001'"));
        member.postName = labour::HrDeptName(*user, member.postName);
        member.officePosition = labour::ContractListText(member.officePosition);
        EXPECT_NO_THROW(labour::UpsertLabMember(*user, member, { labour, QStringLiteral("127.0.0.1") }));
        EXPECT_EQ(scalar(*user, QStringLiteral("SELECT COUNT(*) FROM BA040MS WHERE MEMBER_NO = '1625000100'")),
            QStringLiteral("1"));
        tx.rollback();
    }
    {
        auto user = signIn(welfare);
        db::Transaction tx(*user);
        EXPECT_NO_THROW(facilities::writeContractorMember(*user,
            person("SELECT MPCM_NO, MPCM_K_NAME, MPCM_E_NAME, MPCM_SEX, MPCM_BGN_DATE, MPCM_END_DATE, " + accounting
                + ", '' FROM QI120MS WHERE MPCM_NO = '17250001'"),
            { lib::memberPin(*user), lib::infoValue(*user, QStringLiteral("F1"), QStringLiteral("(주)하린리조트")) },
            { welfare, QStringLiteral("127.0.0.1") }));
        tx.rollback();
    }
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO IN (%1)").arg(flagged));
    s_admin->execute(QStringLiteral("DELETE FROM QD042DT WHERE PDED_BGN_YM = '209104'"));
    s_admin->execute(QStringLiteral("DELETE FROM BA040MS WHERE MEMBER_NAME IN ('시험노무', '시험용역')"));
}

// A certificate request as its screens write it: the employee's request screen (QAI110) writes the
// request's own columns of an unissued request, dated today and of a certificate kind, with its
// purpose and recipient, under the day's next number and ten a day at most, and nothing of
// its issue; the issue (QAI120) is the issuer's own on today's date under a number of the year; an
// issued request stays as issued.
TEST_F(RolesTest, ACertificateRequestIsWrittenAsItsScreensWriteIt)
{
    const QString today = dayFrom(0);
    const QString number = today.left(4) + QStringLiteral("9901");
    s_admin->execute(QStringLiteral(
        "INSERT INTO QA130MS (EMP_NO, CERT_APPL_DATE, CERT_APPL_SEQ_NO, CERT_CODE, CERT_USE, CERT_APPL_CNT,"
        " CERT_PUBL_CNT, CERT_PUBL_YN, CERT_PUBL_NO, CERT_PUBL_DATE, CERT_PUBL_EMP_NO) VALUES"
        " ('10190001', '%1', 91, '01', '은행 제출', 1, 1, 'Y', '%2', '%1', '10000002'),"
        " ('10190001', '%1', 92, '01', '은행 제출', 1, 0, 'N', NULL, NULL, NULL)")
                         .arg(today, today.left(4) + QStringLiteral("9999")));
    const QString issued = " WHERE EMP_NO = '10190001' AND CERT_APPL_DATE = '" + today + "' AND CERT_APPL_SEQ_NO = 91";
    const QString open = " WHERE EMP_NO = '10190001' AND CERT_APPL_DATE = '" + today + "' AND CERT_APPL_SEQ_NO = 92";
    // The request screen's insert of a request of the given day and kind, with its issue columns.
    const auto request = [](const QString &day, const char *kind, const QString &issue) {
        return QStringLiteral(
            "INSERT INTO QA130MS (EMP_NO, CERT_APPL_DATE, CERT_APPL_SEQ_NO, CERT_CODE, CERT_USE, CERT_SUBM_NAME,"
            " CERT_APPL_CNT, CERT_PUBL_CNT, CERT_PUBL_YN, CERT_PUBL_NO, CERT_PUBL_DATE, CERT_PUBL_EMP_NO) VALUES"
            " ('10190001', '%1', 93, '%2', '은행 제출', '국민은행', 1, %3)")
            .arg(day, QLatin1String(kind), issue);
    };
    const QString unissued = QStringLiteral("0, 'N', NULL, NULL, NULL");
    const QString issue = QStringLiteral("UPDATE QA130MS SET CERT_PUBL_YN = 'Y', CERT_PUBL_NO = '%1',"
                                         " CERT_PUBL_DATE = '%2', CERT_PUBL_EMP_NO = '%3'");
    // Today's requests numbered from `first` to `last` in one statement, of a purpose and a recipient.
    const auto requests = [&](int first, int last, const char *use, const char *recipient) {
        return QStringLiteral("INSERT INTO QA130MS (EMP_NO, CERT_APPL_DATE, CERT_APPL_SEQ_NO, CERT_CODE, CERT_USE,"
                              " CERT_SUBM_NAME, CERT_APPL_CNT, CERT_PUBL_CNT, CERT_PUBL_YN) SELECT '10190001', '%1', g,"
                              " '01', %4, %5, 1, 0, 'N' FROM generate_series(%2, %3) g")
            .arg(today)
            .arg(first)
            .arg(last)
            .arg(QLatin1String(use), QLatin1String(recipient));
    };
    const std::vector<WriteCase> cases {
        // The employee: no issue of his own, no change or removal of an issued request.
        { Staff, request(today, "01", "1, 'Y', '" + number + "', '" + today + "', '10000002'"), "ORA-20981" },
        { Staff, request(today, "01", QStringLiteral("0, 'Y', NULL, NULL, NULL")), "재증명을 발행할 수 없습니다" },
        { Staff, "UPDATE QA130MS SET CERT_PUBL_YN = 'Y'" + open, "재증명을 발행할 수 없습니다" },
        { Staff, "UPDATE QA130MS SET CERT_PUBL_CNT = 9" + open, "재증명을 발행할 수 없습니다" },
        { Staff, "UPDATE QA130MS SET CERT_PUBL_NO = '" + number + "'" + open, "ORA-20981" },
        { Staff, issue.arg(number, today, Staff) + open, "ORA-20981" },
        { Staff, "UPDATE QA130MS SET CERT_USE = '대출', CERT_PUBL_CNT = 9 WHERE CERT_PUBL_YN = 'Y'",
            "발행된 자료입니다" },
        { Staff, "UPDATE QA130MS SET CERT_USE = '대출'" + issued, "발행된 자료입니다" },
        { Staff, "DELETE FROM QA130MS WHERE CERT_PUBL_YN = 'Y'", "발행된 자료입니다" },
        // A request of another day than today (the screen's), or moved to one; a kind not of the
        // certificate kinds; a request for no copy, a request day the calendar lacks.
        { Staff, request(dayFrom(-1), "01", unissued), "오늘 날짜로만 신청하고" },
        { Staff, request(dayFrom(1), "01", unissued), "오늘 날짜로만 신청하고" },
        { Staff, "UPDATE QA130MS SET CERT_APPL_DATE = '" + dayFrom(-1) + "'" + open, "신청일자를 바꾸지 않습니다" },
        { Staff, request(today, "ZZ", unissued), "재증명구분을 입력하세요." },
        { Staff, "UPDATE QA130MS SET CERT_CODE = NULL" + open, "재증명구분을 입력하세요." },
        { Staff, "UPDATE QA130MS SET CERT_CODE = ' '" + open, "재증명구분을 입력하세요." },
        { Staff,
            "INSERT INTO QA130MS (EMP_NO, CERT_APPL_DATE, CERT_APPL_SEQ_NO, CERT_CODE, CERT_USE, CERT_APPL_CNT,"
            " CERT_PUBL_CNT, CERT_PUBL_YN) VALUES ('10190001', '"
                + today + "', 94, '01', 'x', -5, 0, 'N')",
            "신청부수를 제대로 입력하세요." },
        { Staff, "UPDATE QA130MS SET CERT_APPL_CNT = 0" + open, "신청부수를 제대로 입력하세요." },
        { Staff, "UPDATE QA130MS SET CERT_USE = '대출', CERT_APPL_CNT = NULL" + open, "신청부수를 제대로 입력하세요." },
        { Staff, "UPDATE QA130MS SET CERT_APPL_DATE = '2091-02-30'" + open, "날짜 형식이 올바르지 않습니다" },
        // A request without its purpose or recipient; under another number than the day's next
        // (93, after 91 and 92) or past the day's ten requests; its number changed.
        { Staff, requests(93, 93, "' '", "'국민은행'"), "사용용도를 입력하세요." },
        { Staff, requests(93, 93, "'은행 제출'", "NULL"), "제출처를 입력하세요." },
        { Staff, "UPDATE QA130MS SET CERT_SUBM_NAME = ''" + open, "제출처를 입력하세요." },
        { Staff, requests(95, 95, "'은행 제출'", "'국민은행'"), "그 날의 다음 신청순번(93)으로만 신청합니다" },
        { Staff, requests(93, 101, "'은행 제출'", "'국민은행'"), "하루 재증명 신청건수(10)를 초과 하였습니다." },
        { Staff, requests(93, 100, "'은행 제출'", "'국민은행'"), "" },
        { Staff, "UPDATE QA130MS SET CERT_APPL_SEQ_NO = 99" + open, "신청순번을 바꾸지 않습니다" },
        // What his screen writes.
        { Staff, request(today, "02", unissued), "" },
        { Staff, "UPDATE QA130MS SET CERT_USE = '대출', CERT_CODE = '02', CERT_APPL_CNT = 2" + open, "" },
        { Staff, "DELETE FROM QA130MS" + open, "" },
        // The issue: the issuer himself, today, a number of the year, once.
        { Hr, issue.arg(number, today, Staff) + open, "발행하는 사원이" },
        { Hr, issue.arg(number, dayFrom(-1), Hr) + open, "발행하는 사원이" },
        { Hr, issue.arg(QStringLiteral("20900001"), today, Hr) + open, "발행하는 사원이" },
        { Hr, "UPDATE QA130MS SET CERT_PUBL_YN = 'N', CERT_PUBL_NO = NULL, CERT_PUBL_DATE = NULL" + issued,
            "발행된 자료입니다" },
        { Hr, "DELETE FROM QA130MS" + issued, "발행된 자료입니다" },
        { Hr, issue.arg(number, today, Hr) + open, "" },
        { Hr, "DELETE FROM QA130MS" + open, "" },
    };
    expectWritesKeep(cases, { QStringLiteral("QA130MS") });
    // Two requests of the day at once: the second waits for the first, then numbers after it.
    {
        const QString next = requests(94, 94, "'은행 제출'", "'국민은행'");
        auto first = signIn(Staff), second = signIn(Staff);
        db::Transaction one(*first);
        ASSERT_EQ(attempt(*first, requests(93, 93, "'은행 제출'", "'국민은행'")).first, QString());
        {
            db::Transaction two(*second);
            ASSERT_EQ(attempt(*second, QStringLiteral("SET LOCAL lock_timeout = '500ms'")).first, QString());
            EXPECT_TRUE(attempt(*second, next).first.contains(QStringLiteral("lock timeout")));
            two.rollback();
        }
        one.commit();
        db::Transaction two(*second);
        EXPECT_EQ(attempt(*second, next), std::make_pair(QString(), 1));
    }
    s_admin->execute("DELETE FROM QA130MS WHERE EMP_NO = '10190001' AND CERT_APPL_DATE = '" + today
        + "' AND CERT_APPL_SEQ_NO >= 91");
}

// The canteen's RF cards (QII140) and the facility allowances (QII350) as their screens write them:
// a card of a person in service, its holder kept, its flags Y or N and its counts not below zero, a
// card taken from its holder by clearing its number; an allowance under a code of two characters
// with every count given and not below zero, its code kept.
TEST_F(RolesTest, TheCanteenCardsAndFacilityAllowancesAreWrittenAsTheirScreensWriteThem)
{
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    const QString card = QStringLiteral(" WHERE EMP_NO = '17250001'");
    const QString add
        = QStringLiteral("INSERT INTO QF010MS (EMP_NO, CARDNO_RF, FOOD10, FOOD30, FOOD50, FOOD60, FOODGBN,"
                         " MONTCNT, DAYCNT, LUNCHBOX, FOOD_BGN_DATE) VALUES ('%1', NULL, 'Y', 'Y', 'Y',"
                         " 'N', 'N', NULL, 2, 'B', '2091-04-07')");
    const QString allowance = QStringLiteral("INSERT INTO QI300MS (APP_GUBUN, APP_GUBUN_NAME, LIFT_CNT, RENTAL_CNT,"
                                             " SCHOOL_CNT, SN_SLED_CNT, GONDORA_CNT, WA_SLED_CNT, HORSE_CNT, SAUNA_CNT)"
                                             " VALUES ('%1', '시험', 1, 1, 1, 1, 1, 1, 1, %2)");
    const QString staffRow = QStringLiteral(" WHERE APP_GUBUN = '10'");
    const std::vector<WriteCase> cases {
        // A contractor's card moved to an employee, counts below zero, a flag but Y or N, a card of
        // nobody in service.
        { welfare, "UPDATE QF010MS SET EMP_NO = '10190001'" + card, "ORA-20981" },
        { welfare, "UPDATE QF010MS SET DAYCNT = -7777" + card, "급식 횟수를 제대로 입력하세요." },
        { welfare, "UPDATE QF010MS SET MONTCNT = -1" + card, "급식 횟수를 제대로 입력하세요." },
        { welfare, "UPDATE QF010MS SET FOOD10 = 'Q'" + card, "급식 구분은 Y 또는 N으로만" },
        { welfare, add.arg(QStringLiteral("X9999999")), "사원번호를 제대로 입력하세요." },
        { welfare, "UPDATE QF010MS SET CARDNO_RF = NULL, DAYCNT = -1" + card, "급식 횟수를 제대로 입력하세요." },
        // A card another holds, given without taking it from him first.
        { welfare, "UPDATE QF010MS SET CARDNO_RF = (SELECT CARDNO_RF FROM QF010MS WHERE EMP_NO = '10000002')" + card,
            "이미 다른 사람(10000002)에게 등록되어 있습니다" },
        { welfare,
            "INSERT INTO QF010MS (EMP_NO, CARDNO_RF, FOOD10, FOOD30, FOOD50, FOOD60, FOODGBN, DAYCNT, LUNCHBOX,"
            " FOOD_BGN_DATE) SELECT '10190001', CARDNO_RF, 'Y', 'Y', 'Y', 'N', 'N', 2, 'B', '2091-04-07'"
            " FROM QF010MS WHERE EMP_NO = '10000002'",
            "이미 다른 사람(10000002)에게 등록되어 있습니다" },
        // Counts below zero or none, a code moved or of another width.
        { welfare, "UPDATE QI300MS SET LIFT_CNT = -7777" + staffRow, "수량을 제대로 입력하세요. (리프트)" },
        { welfare, "UPDATE QI300MS SET SAUNA_CNT = NULL" + staffRow, "수량을 제대로 입력하세요. (사우나)" },
        { welfare, "UPDATE QI300MS SET APP_GUBUN = '99'" + staffRow, "ORA-20981" },
        { welfare, allowance.arg(QStringLiteral("9"), QStringLiteral("1")), "구분코드(2자리)" },
        { welfare, allowance.arg(QStringLiteral("99"), QStringLiteral("-1")), "수량을 제대로 입력하세요. (사우나)" },
        // What the screens write.
        { welfare, add.arg(QStringLiteral("10190001")), "" },
        { welfare,
            "UPDATE QF010MS SET CARDNO_RF = 'E004015009', FOOD10 = 'N', FOOD60 = 'Y', MONTCNT = 0, DAYCNT = NULL,"
            " FOOD_REM = '야간'"
                + card,
            "" },
        { welfare, "UPDATE QF010MS SET CARDNO_RF = NULL WHERE CARDNO_RF = 'E004015003' AND EMP_NO <> '10190001'", "" },
        // The card taken from its holder, then given.
        { welfare,
            "DO $b$ BEGIN UPDATE QF010MS SET CARDNO_RF = NULL WHERE CARDNO_RF = (SELECT CARDNO_RF FROM QF010MS"
            " WHERE EMP_NO = '10000002') AND EMP_NO <> '17250001'; UPDATE QF010MS SET CARDNO_RF = (SELECT CARDNO_RF"
            " FROM QF010MS WHERE EMP_NO = '10000002')"
                + card + "; END $b$",
            "" },
        { welfare, "DELETE FROM QF010MS" + card, "" },
        { welfare, "UPDATE QI300MS SET APP_GUBUN_NAME = '직원', LIFT_CNT = 0" + staffRow, "" },
        { welfare, allowance.arg(QStringLiteral("99"), QStringLiteral("0")), "" },
        { welfare, "DELETE FROM QI300MS" + staffRow, "" },
    };
    expectWritesKeep(cases, { QStringLiteral("QF010MS"), QStringLiteral("QI300MS") });
}

// The lift gates' access rows, the season tickets, the salon visits and the facility ticket
// applications and families as their screens write them: the card screens (QGI310, QGI360) only let
// a card through or not, a lift gate's under its writer's name; the salon screen (QII170) changes and removes no
// deducted visit and adds none deducted or of someone it does not list; the ticket screen (QII320) changes and
// removes no issued application, applies only for the person's registered family, issues only under a number of today
// drawn in the same save, and takes its user for the person outside HR; the families are HR's.
TEST_F(RolesTest, CardsSalonVisitsAndFacilityTicketsAreWrittenAsTheirScreensWriteThem)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    const QString today = dayFrom(0);
    const QString number = QString(today).remove(u'-');
    s_admin->execute(QStringLiteral(
        "INSERT INTO QI170MS (EMP_NO, USE_DATE, SEQ_NO, USE_TIME, HAIR_KIND, HAIR_AMT, HAIR_PAY_YN) VALUES"
        " ('10000002', '2091-05-07', 1, '1000', '커트', 12000, 'Y'), ('10000002', '2091-05-08', 1, '1000', '커트',"
        " 12000, 'N')"));
    s_admin->execute(
        QStringLiteral("INSERT INTO ZX950MS (SEQ_KIND, SEQ_PREFIX, LAST_NO) VALUES ('QI320', '%1', 1)").arg(number));
    s_admin->execute(QStringLiteral(
        "INSERT INTO QI320MS (EMP_NO, FACI_APPL_DATE, FACI_APPL_SEQ_NO, FACI_FAM_NAME, FACI_GONDORA, FACI_LIFT_NUM,"
        " FACI_PUBL_DATE, FACI_PUBL_NO) VALUES"
        " ('10000001', '2091-05-07', 1, '한지혜', '0', NULL, '%1', '%2'),"
        " ('10000001', '2091-05-08', 1, '한지혜', '0', NULL, NULL, NULL),"
        " ('%3', '2091-05-07', 1, '서지우', '0', NULL, '2091-05-01', '209105010001'),"
        " ('%3', '2091-05-08', 1, '서지우', '0', NULL, NULL, NULL)")
                         .arg(today, number + QStringLiteral("0001"), welfare));
    s_admin->execute(QStringLiteral("INSERT INTO QI310MS (EMP_NO, FAM_SEQ_NO, FAM_REL_CODE, FAM_NAME) VALUES"
                                    " ('%1', 1, '03', '서지우'), ('%1', 2, '04', '정서연')")
                         .arg(welfare));
    // (The other facilities not applied for, as the ticket screen's procedure writes them.)
    s_admin->execute(QStringLiteral(
        "UPDATE QI320MS SET FACI_JOO_LIFT = '0', FACI_HOO_LIFT = '0', FACI_RENT_SKI = '0', FACI_RENT_BOARD = '0',"
        " FACI_SCHOOL = '0', FACI_SN_SLED = '0', FACI_WA_SLED = '0', FACI_HORSE = '0', FACI_SAUNA = '0'"
        " WHERE FACI_APPL_DATE LIKE '2091-05-%'"));
    const QString card = QStringLiteral(" WHERE RF_NUMBER = 'E004015002' AND MEMBER_NO = '9020140002'");
    // A season-ticket customer's access row of the gate system.
    s_admin->execute(QStringLiteral("INSERT INTO BB020MS (MEMBER_NO, SEQ_NO, RF_NUMBER, USE_YN) VALUES"
                                    " ('8010000001', 1, 'E999999999', 'N') ON CONFLICT DO NOTHING"));
    const QString deducted = QStringLiteral(" WHERE EMP_NO = '10000002' AND USE_DATE = '2091-05-07'");
    const QString undeducted = QStringLiteral(" WHERE EMP_NO = '10000002' AND USE_DATE = '2091-05-08'");
    // The salon screen's insert of a visit of 12,000 won on 2091-05-09.
    const auto visit = [](const char *person, const char *time, const char *deducted) {
        return QStringLiteral("INSERT INTO QI170MS (EMP_NO, USE_DATE, SEQ_NO, USE_TIME, HAIR_KIND, HAIR_AMT,"
                              " HAIR_PAY_YN, HAIR_REM) VALUES ('%1', '2091-05-09', 1, '%2', '커트', 12000, '%3', NULL)")
            .arg(QLatin1String(person), QLatin1String(time), QLatin1String(deducted));
    };
    const QString issued = " WHERE EMP_NO = '" + welfare + "' AND FACI_APPL_DATE = '2091-05-07'";
    const QString open = " WHERE EMP_NO = '" + welfare + "' AND FACI_APPL_DATE = '2091-05-08'";
    // An issue in the save that draws its number from today's counter (the counter stands at 1).
    const QString issue = QStringLiteral("DO $b$ BEGIN UPDATE ZX950MS SET LAST_NO = LAST_NO + 1 WHERE SEQ_KIND ="
                                         " 'QI320' AND SEQ_PREFIX = '%1'; UPDATE QI320MS SET FACI_PUBL_NO = '%1%2',"
                                         " FACI_PUBL_DATE = '%3'%4; END $b$")
                              .arg(number, QStringLiteral("%1"), today, open);
    // The ticket screen's application of a gondola ticket of the person for a family member on 2091-05-09.
    const QString application = QStringLiteral(
        "INSERT INTO QI320MS (EMP_NO, FACI_APPL_DATE, FACI_APPL_SEQ_NO, FACI_FAM_NAME, FACI_JOO_LIFT, FACI_HOO_LIFT,"
        " FACI_RENT_SKI, FACI_RENT_BOARD, FACI_SCHOOL, FACI_SN_SLED, FACI_GONDORA, FACI_WA_SLED, FACI_HORSE,"
        " FACI_SAUNA) VALUES ('%1', '2091-05-09', 1, '%2', '0', '0', '0', '0', '0', '0', '1', '0', '0', '0')");
    const std::vector<WriteCase> cases {
        // A card let through the gates, renumbered, moved to another member or removed: no screen.
        { labour,
            "INSERT INTO BB020MS (MEMBER_NO, SEQ_NO, RF_NUMBER, USE_YN, I_EMP_NO) VALUES ('1019000200', 1,"
            " 'E999999999', 'Y', '"
                + labour + "')",
            "ORA-20981" },
        { labour, "UPDATE BB020MS SET RF_NUMBER = 'E999999999', I_EMP_NO = '" + labour + "'" + card, "ORA-20981" },
        { labour, "UPDATE BB020MS SET MEMBER_NO = '9020149999', I_EMP_NO = '" + labour + "'" + card, "ORA-20981" },
        { labour, "DELETE FROM BB020MS" + card, "permission denied" },
        // The use flag as the screen writes it: Y or N, under the writer's own name.
        { labour, "UPDATE BB020MS SET USE_YN = 'Y'" + card, "사용여부 Y 또는 N만" },
        { labour, "UPDATE BB020MS SET USE_YN = 'Y', I_EMP_NO = '10000002'" + card, "사용여부 Y 또는 N만" },
        { labour, "UPDATE BB020MS SET USE_YN = NULL, I_EMP_NO = '" + labour + "'" + card, "사용여부 Y 또는 N만" },
        // The season tickets' use flag likewise, and nothing else of theirs.
        { labour, "INSERT INTO KG220MS (ACCEPT_NO, USE_YN) VALUES ('S99000001', 'Y')", "ORA-20981" },
        { labour, "UPDATE KG220MS SET ACCEPT_NO = 'S99000001' WHERE ACCEPT_NO = 'S25000002'", "ORA-20981" },
        { labour, "DELETE FROM KG220MS WHERE ACCEPT_NO = 'S25000002'", "permission denied" },
        { labour, "UPDATE KG220MS SET USE_YN = 'X' WHERE ACCEPT_NO = 'S25000002'", "사용여부 Y 또는 N만" },
        { labour, "UPDATE KG220MS SET USE_YN = NULL WHERE ACCEPT_NO = 'S25000002'", "사용여부 Y 또는 N만" },
        { labour, "UPDATE KG220MS SET USE_YN = 'Y' WHERE ACCEPT_NO = 'S25000002'", "" },
        // Only the cards the screens list: a season ticket without a card, a gate member who holds no
        // staff card; a staff card's row lands.
        { labour, "UPDATE KG220MS SET USE_YN = 'Y' WHERE ACCEPT_NO = 'S25000003'", "화면에 나오는 카드의" },
        { labour, "UPDATE BB020MS SET USE_YN = 'Y', I_EMP_NO = '" + labour + "' WHERE MEMBER_NO = '8010000001'",
            "화면에 나오는 카드의" },
        { labour, "UPDATE BB020MS SET USE_YN = 'Y', I_EMP_NO = '" + labour + "'" + card, "" },
        // The families the tickets are applied for: HR's alone on their screen.
        { welfare,
            "INSERT INTO QI310MS (EMP_NO, FAM_SEQ_NO, FAM_REL_CODE, FAM_NAME) VALUES ('" + welfare
                + "', 9, '03', '서지우')",
            "인사 담당자만" },
        { welfare, "DELETE FROM QI310MS WHERE EMP_NO = '10000001'", "permission denied" },
        { welfare, "UPDATE QI310MS SET FAM_NAME = '김바다' WHERE EMP_NO = '10000001'", "no row" },
        { QStringLiteral("10000001"),
            "UPDATE QI310MS SET FAM_NAME = '김바다', FAM_REL_CODE = '04' WHERE EMP_NO = '10000001'", "" },
        { QStringLiteral("10000001"), "UPDATE QI310MS SET EMP_NO = '10000002' WHERE EMP_NO = '10000001'", "ORA-20981" },
        // A deducted visit changed, moved, removed or marked undeducted; a visit marked deducted.
        { welfare, "UPDATE QI170MS SET HAIR_AMT = 0" + deducted, "급여정산에 반영된 내용은 수정할 수 없습니다" },
        { welfare, "UPDATE QI170MS SET USE_DATE = '2091-05-10'" + deducted, "급여정산에 반영된 내용은" },
        { welfare, "UPDATE QI170MS SET EMP_NO = '" + welfare + "'" + undeducted, "ORA-20981" },
        { welfare, "DELETE FROM QI170MS" + deducted, "이미 급여적용된 자료는 삭제할 수 없습니다" },
        { welfare, "UPDATE QI170MS SET HAIR_PAY_YN = 'N'" + deducted, "ORA-20981" },
        { welfare, "UPDATE QI170MS SET HAIR_PAY_YN = 'Y'" + undeducted, "ORA-20981" },
        // A visit added deducted, of nobody the screen lists, at no time of day, of a negative amount.
        { welfare, visit("10000002", "1000", "Y"), "급여공제여부 N으로만" },
        { welfare, visit("99999999", "1000", "N"), "사원번호를 제대로 입력하세요" },
        { welfare, visit("10000002", "2500", "N"), "이용시간을 제대로 입력하세요" },
        { welfare, "UPDATE QI170MS SET HAIR_AMT = -12000" + undeducted, "이용금액을 제대로 입력하세요" },
        // What the salon screen writes.
        { welfare, visit("10000002", "", "N"), "" },
        { welfare,
            "UPDATE QI170MS SET USE_TIME = '1130', HAIR_KIND = '펌', HAIR_AMT = 30000, HAIR_REM = '추가'" + undeducted,
            "" },
        { welfare, "DELETE FROM QI170MS" + undeducted, "" },
        // An issued application changed or removed; an issue under a number not drawn in the save, of
        // another day, or of another person's ticket; another person's application.
        { welfare, "UPDATE QI320MS SET FACI_GONDORA = '1', FACI_LIFT_NUM = '9'" + issued,
            "이미 발급된 이용권은 수정할 수 없습니다" },
        { welfare, "UPDATE QI320MS SET FACI_PUBL_NO = NULL, FACI_PUBL_DATE = NULL" + issued, "이미 발급된 이용권은" },
        { welfare, "DELETE FROM QI320MS" + issued, "이미 발급된 이용권은" },
        { welfare, "UPDATE QI320MS SET FACI_PUBL_NO = '" + number + "0099', FACI_PUBL_DATE = '" + today + "'" + open,
            "새로 받은 오늘의 발급번호" },
        { welfare, "UPDATE QI320MS SET FACI_PUBL_NO = '209105010002', FACI_PUBL_DATE = '2091-05-01'" + open,
            "새로 받은 오늘의 발급번호" },
        { welfare, issue.arg(QStringLiteral("0001")), "새로 받은 오늘의 발급번호" },
        { welfare, issue.arg(QStringLiteral("0003")), "새로 받은 오늘의 발급번호" },
        { welfare, "UPDATE QI320MS SET FACI_GONDORA = '1' WHERE EMP_NO = '10000001'", "no row" },
        { welfare, "DELETE FROM QI320MS WHERE EMP_NO = '10000001' AND FACI_PUBL_NO IS NULL", "no row" },
        { welfare,
            "INSERT INTO QI320MS (EMP_NO, FACI_APPL_DATE, FACI_APPL_SEQ_NO, FACI_FAM_NAME, FACI_GONDORA) VALUES"
            " ('10000001', '2091-05-09', 1, '한지혜', '1')",
            "본인이" },
        // An application for a name outside the person's family register (HR's likewise), or renamed or
        // moved to one.
        { welfare, application.arg(welfare, QStringLiteral("아무나")), "가족사항에 등록된 가족만" },
        { QStringLiteral("10000001"), application.arg(welfare, QStringLiteral("한지혜")), "가족사항에 등록된 가족만" },
        { welfare, "UPDATE QI320MS SET FACI_FAM_NAME = '아무나'" + open, "가족사항에 등록된 가족만" },
        { QStringLiteral("10000001"), "UPDATE QI320MS SET EMP_NO = '10000002'" + open, "가족사항에 등록된 가족만" },
        // The facilities as the ticket screen writes them: '1' or '0', one at least or a lift count.
        { welfare, "UPDATE QI320MS SET FACI_GONDORA = 'Q'" + open, "미신청(0)으로" },
        { welfare, "UPDATE QI320MS SET FACI_GONDORA = NULL" + open, "미신청(0)으로" },
        { welfare,
            "UPDATE QI320MS SET FACI_JOO_LIFT = '0', FACI_HOO_LIFT = '0', FACI_RENT_SKI = '0', FACI_RENT_BOARD = '0',"
            " FACI_SCHOOL = '0', FACI_SN_SLED = '0', FACI_GONDORA = '0', FACI_WA_SLED = '0', FACI_HORSE = '0',"
            " FACI_SAUNA = '0', FACI_LIFT_NUM = ' '"
                + open,
            "신청한 시설이 있는 신청만" },
        // What the ticket screen writes of his own applications.
        { welfare,
            "UPDATE QI320MS SET FACI_JOO_LIFT = '0', FACI_HOO_LIFT = '0', FACI_RENT_SKI = '0', FACI_RENT_BOARD = '0',"
            " FACI_SCHOOL = '0', FACI_SN_SLED = '0', FACI_GONDORA = '1', FACI_WA_SLED = '0', FACI_HORSE = '0',"
            " FACI_SAUNA = '0', FACI_LIFT_NUM = NULL"
                + open,
            "" },
        { welfare, "UPDATE QI320MS SET FACI_GONDORA = '1', FACI_LIFT_NUM = '2'" + open, "" },
        { welfare, application.arg(welfare, QStringLiteral("정서연")), "" },
        { welfare, issue.arg(QStringLiteral("0002")), "" },
        { welfare, "DELETE FROM QI320MS" + open, "" },
        { QStringLiteral("10000001"), "UPDATE QI320MS SET FACI_GONDORA = '1'" + open, "" },
    };
    const QStringList tables { QStringLiteral("BB020MS"), QStringLiteral("KG220MS"), QStringLiteral("QI170MS"),
        QStringLiteral("QI310MS"), QStringLiteral("QI320MS"), QStringLiteral("ZX950MS") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(tables), before);

    // The card screen's save and the ticket screen's issue land under their users' roles.
    {
        auto keeper = signIn(labour);
        db::Transaction tx(*keeper);
        insa::labour::cards::CardAssignment assignment;
        assignment.acceptNo = QStringLiteral("0002");
        assignment.rfNumber = QStringLiteral("E004015002");
        assignment.memberNo = QStringLiteral("9020140002");
        assignment.labNo = QStringLiteral("1625000200");
        assignment.labName = QStringLiteral("박지훈");
        assignment.workArea = QStringLiteral("2200");
        assignment.accDeptCode = QStringLiteral("2200");
        assignment.useYn = QStringLiteral("Y");
        EXPECT_NO_THROW(insa::labour::cards::saveAssignment(
            *keeper, assignment, QStringLiteral("1625000200"), { labour, QStringLiteral("10.0.0.1") }));
        EXPECT_EQ(scalar(*keeper, "SELECT USE_YN || I_EMP_NO FROM BB020MS" + card), "Y" + labour);
        // When and from where the server tells, whatever the writer gives: its clock as the program
        // writes it and the address the session came from; a write of nothing else changes nothing.
        const QString stamp = "SELECT USE_YN || ' ' || I_DATE || ' ' || COALESCE(I_IP, '-') FROM BB020MS" + card;
        const QString from = scalar(*keeper, QStringLiteral("SELECT COALESCE(host(inet_client_addr()), '-')"));
        const QString now = keeper->serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        EXPECT_EQ(scalar(*keeper, stamp), QStringLiteral("Y %1 %2").arg(now, from));
        // Turned off, then the same again, which changes nothing.
        const QString forged = QStringLiteral("UPDATE BB020MS SET USE_YN = 'N', I_EMP_NO = '%1', I_DATE = '2001-01-01"
                                              " 00:00:00', I_IP = '6.6.6.6'")
                                   .arg(labour)
            + card;
        for (int time = 0; time < 2; ++time) {
            keeper->execute(forged);
            EXPECT_EQ(scalar(*keeper, stamp), QStringLiteral("N %1 %2").arg(now, from)) << time;
        }
        tx.rollback();
    }
    {
        auto keeper = signIn(welfare);
        db::Transaction tx(*keeper);
        EXPECT_EQ(issueGondolaTicket(*keeper, welfare, QStringLiteral("정서연")), number + QStringLiteral("0002"));
        tx.rollback();
    }
    EXPECT_EQ(fingerprint(tables), before);
    s_admin->execute(QStringLiteral("DELETE FROM QI320MS WHERE FACI_APPL_DATE LIKE '2091-05-%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QI310MS WHERE EMP_NO = '%1'").arg(welfare));
    s_admin->execute(QStringLiteral("DELETE FROM QI170MS WHERE USE_DATE LIKE '2091-05-%'"));
    s_admin->execute(QStringLiteral("DELETE FROM ZX950MS WHERE SEQ_KIND = 'QI320' AND SEQ_PREFIX = '%1'").arg(number));
    s_admin->execute(QStringLiteral("DELETE FROM BB020MS WHERE MEMBER_NO = '8010000001'"));
}

// Two saves at once whose checks read what the other writes: a part-timer's periods (one
// overlapping another, a work day outside every period), a pay date's periods and days while its
// settlement runs, a meal ticket request and its tickets. The second save waits for the first's
// transaction (here until its lock timeout), then judges what it left, as it would alone.
TEST_F(RolesTest, PeriodsAndMealTicketsAreJudgedAsTheOtherSaveLeavesThem)
{
    const QString labour = s_keepers.value(QStringLiteral("labour")),
                  welfare = s_keepers.value(QStringLiteral("facilities"));
    const QString march = QStringLiteral("INSERT INTO QK020MS (PART_NO, WORK_FROM_DATE, WORK_TO_DATE, WORK_TIME_PAY,"
                                         " PAY_DATE) VALUES ('99990071', '2093-03-01', '2093-03-31', 10000,"
                                         " '2093-04-10')");
    s_admin->execute(QStringLiteral("INSERT INTO QK010MS (PART_NO, PART_K_NAME) VALUES ('99990071', '무')"));
    s_admin->execute(march);
    s_admin->execute(QStringLiteral(
        "INSERT INTO QI130MS (FOOD_NO, FOOD_APPL_DATE, FOOD_ACC_DEPT_CODE, FOOD_BREAKFAST_CNT, FOOD_LUNCH_CNT,"
        " FOOD_DINNER_CNT) VALUES ('T9930001', '2093-05-07', '3200', 0, 2, 1)"));
    const auto period = [](const char *from, const char *to) {
        return QStringLiteral("INSERT INTO QK020MS (PART_NO, WORK_FROM_DATE, WORK_TO_DATE, PART_AFF_DEPT_CODE,"
                              " WORK_TIME_PAY, PAY_DATE) VALUES ('99990071', '%1', '%2', '2100', 10000, '2093-02-17')")
            .arg(QLatin1String(from), QLatin1String(to));
    };
    const QString workDay = QStringLiteral("INSERT INTO QK021DT (PART_NO, WORK_DATE, WORK_TIME, WORK_OT_TIME,"
                                           " WORK_NI_TIME) VALUES ('99990071', '2093-03-10', 8, 0, 0)");
    const QString tickets = QStringLiteral(
        "INSERT INTO QI130DT (FOOD_NO_SEQ, FOOD_NO, FOOD_APPL_DATE, FOOD_KIND, PRN_CNT) VALUES ('T9930001001',"
        " 'T9930001', '2093-05-07', '중식', 0), ('T9930001002', 'T9930001', '2093-05-07', '중식', 0), ('T9930001003',"
        " 'T9930001', '2093-05-07', '석식', 0)");
    const QString fewer
        = QStringLiteral("UPDATE QI130MS SET FOOD_LUNCH_CNT = 1, FOOD_DINNER_CNT = 0 WHERE FOOD_NO = 'T9930001'");
    expectRaces({
        { labour, period("2093-01-01", "2093-01-31"), period("2093-01-15", "2093-02-15"), "다른 계약기간과 겹칩니다",
            QStringLiteral("DELETE FROM QK020MS WHERE WORK_FROM_DATE = '2093-01-01'") },
        { labour, QStringLiteral("DELETE FROM QK020MS WHERE PART_NO = '99990071'"), workDay,
            "근무일자가 선택한 계약기간을 벗어났습니다", march },
        // The pay date's settlement under way (its lock, which it takes first): the day waits for it.
        { labour, QStringLiteral("SELECT insa_lock_run(1363882800, 20930410)"), workDay, "",
            QStringLiteral("DELETE FROM QK021DT WHERE PART_NO = '99990071'") },
        { welfare, tickets, fewer, "식권이 발급되었으므로, 수정/삭제 할수 없습니다",
            QStringLiteral("DELETE FROM QI130DT WHERE FOOD_NO = 'T9930001'") },
        { welfare, fewer, tickets, "신청된 식사별 식권을",
            QStringLiteral("UPDATE QI130MS SET FOOD_LUNCH_CNT = 2, FOOD_DINNER_CNT = 1 WHERE FOOD_NO = 'T9930001'") },
        { welfare, QStringLiteral("DELETE FROM QI130MS WHERE FOOD_NO = 'T9930001'"), tickets, "신청된 식사별 식권을",
            QStringLiteral("INSERT INTO QI130MS (FOOD_NO, FOOD_APPL_DATE, FOOD_ACC_DEPT_CODE, FOOD_BREAKFAST_CNT,"
                           " FOOD_LUNCH_CNT, FOOD_DINNER_CNT) VALUES ('T9930001', '2093-05-07', '3200', 0, 2, 1)") },
    });

    s_admin->execute(QStringLiteral("DELETE FROM QI130DT WHERE FOOD_NO = 'T9930001'"));
    s_admin->execute(QStringLiteral("DELETE FROM QI130MS WHERE FOOD_NO = 'T9930001'"));
    s_admin->execute(QStringLiteral("DELETE FROM QK021DT WHERE PART_NO = '99990071'"));
    s_admin->execute(QStringLiteral("DELETE FROM QK020MS WHERE PART_NO = '99990071'"));
    s_admin->execute(QStringLiteral("DELETE FROM QK010MS WHERE PART_NO = '99990071'"));
}

// The dorm rooms and stays, the contractors and their headcounts and the meal tickets as their
// screens write them: a room, a stay, a contractor or a day's count changed stays where it is (the
// stay, whose fee the pay run deducts, its occupant's); the stays screen changes a room's capacity
// and remark alone; a meal ticket request stays once its tickets are issued, and they are issued
// once, as it counts them, each print counted by one.
TEST_F(RolesTest, DormsContractorsAndMealTicketsAreWrittenAsTheirScreensWriteThem)
{
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    s_admin->execute(QStringLiteral(
        "INSERT INTO QI130MS (FOOD_NO, FOOD_APPL_DATE, FOOD_ACC_DEPT_CODE, FOOD_BREAKFAST_CNT, FOOD_LUNCH_CNT,"
        " FOOD_DINNER_CNT) VALUES ('T9910001', '2091-05-07', '3200', 1, 2, 0),"
        " ('T9910002', '2091-05-07', '3200', 0, 1, 0)"));
    s_admin->execute(QStringLiteral("INSERT INTO QI130DT (FOOD_NO_SEQ, FOOD_NO, FOOD_APPL_DATE, FOOD_KIND, PRN_CNT)"
                                    " VALUES ('T9910002001', 'T9910002', '2091-05-07', '중식', 1)"));
    const auto ticket = [](const char *request, const char *serial, const char *kind) {
        return QStringLiteral("INSERT INTO QI130DT (FOOD_NO_SEQ, FOOD_NO, FOOD_APPL_DATE, FOOD_KIND, PRN_CNT) VALUES"
                              " ('%1%2', '%1', '2091-05-07', '%3', 0)")
            .arg(QLatin1String(request), QLatin1String(serial), QString::fromUtf8(kind));
    };
    const QString issued = QStringLiteral(" WHERE FOOD_NO = 'T9910002'");
    const std::vector<WriteCase> cases {
        { welfare, "UPDATE QI130MS SET FOOD_LUNCH_CNT = 9" + issued, "식권이 발급되었으므로, 수정/삭제 할수 없습니다" },
        { welfare, "DELETE FROM QI130MS" + issued, "식권이 발급되었으므로" },
        { welfare, "DELETE FROM QI130DT" + issued, "permission denied" },
        { welfare, "UPDATE QI130DT SET FOOD_KIND = '석식'" + issued, "ORA-20981" },
        { welfare, "UPDATE QI130DT SET PRN_CNT = 0" + issued, "하나씩만" },
        { welfare, ticket("T9910002", "002", "중식"), "관련 식권은 이미 발급되었습니다" },
        { welfare, ticket("T9910001", "004", "석식"), "신청된 식사별 식권을" },
        { welfare, ticket("T9910001", "002", "조식"), "신청된 식사별 식권을" },
        { welfare, ticket("T9910003", "001", "조식"), "신청된 식사별 식권을" },
        { welfare,
            "DO $b$ BEGIN " + ticket("T9910001", "001", "조식") + "; " + ticket("T9910001", "002", "중식") + "; "
                + ticket("T9910001", "003", "중식")
                + "; UPDATE QI130DT SET PRN_CNT = PRN_CNT + 1 WHERE FOOD_NO =" + " 'T9910001'; END $b$",
            "" },
        { welfare, "UPDATE QI130MS SET FOOD_LUNCH_CNT = 3 WHERE FOOD_NO = 'T9910001'", "" },
        { welfare, "UPDATE QI130DT SET PRN_CNT = PRN_CNT + 1" + issued, "" },
        { welfare, "UPDATE QI020MS SET LODG_PERS = '10000003'", "ORA-20981" },
        { welfare, "UPDATE QI020MS SET LODG_ROOM_NO = '999'", "ORA-20981" },
        { welfare, "UPDATE QI010MS SET LODG_ROOM_NO = '999'", "ORA-20981" },
        { welfare, "UPDATE QI080MS SET MPCM_CODE = 'Z9'", "ORA-20981" },
        { welfare, "UPDATE QI090MS SET MPCM_DATE = '2091-01-01'", "ORA-20981" },
        { welfare, "UPDATE QI090MS SET MPCM_CODE = 'Z9'", "ORA-20981" },
        // A stay's days in the one format the dorm fee compares, an occupant of the screen's kinds.
        { welfare, "UPDATE QI020MS SET LODG_IN_DATE = '20261217'",
            "날짜 형식이 올바르지 않습니다(QI020MS.LODG_IN_DATE: '20261217', YYYY-MM-DD만 저장됩니다)" },
        { welfare, "UPDATE QI020MS SET LODG_OUT_DATE = '2091-02-30'",
            "날짜 형식이 올바르지 않습니다(QI020MS.LODG_OUT_DATE: '2091-02-30', YYYY-MM-DD만 저장됩니다)" },
        { welfare, "UPDATE QI020MS SET LODG_PERS_TYPE = 'Z'",
            "값이 올바르지 않습니다(QI020MS.LODG_PERS_TYPE: 'Z', 1, 2, 3 또는 4만 저장됩니다)" },
        // The dorm fee the pay run deducts, which the stays screen only shows; a meal request as
        // its screen checks it: a day, an accounting department of the chart, counts of none or more.
        { welfare, "UPDATE QI020MS SET LODG_AMT = -7", "LODG_AMT 항목을 저장할 수 없습니다" },
        { welfare, "UPDATE QI020MS SET LODG_AMT = LODG_AMT + 1000, LODG_OUT_DATE = '2091-01-31'",
            "LODG_AMT 항목을 저장할 수 없습니다" },
        { welfare,
            "INSERT INTO QI020MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, LODG_PERS, LODG_PERS_TYPE, LODG_IN_DATE,"
            " LODG_AMT) SELECT LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, '외부인', '3', '2091-02-01', 1 FROM QI010MS"
            " LIMIT 1",
            "LODG_AMT 항목을 저장할 수 없습니다" },
        // No new stay beside an occupant's open one, whatever its end; a new stay of another lands.
        { welfare,
            "INSERT INTO QI020MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, LODG_PERS, LODG_PERS_TYPE, LODG_IN_DATE,"
            " LODG_OUT_DATE) SELECT S.LODG_TOWN_CODE, S.LODG_BLD_NO, S.LODG_ROOM_NO, S.LODG_PERS, '1', '2091-02-01',"
            " '2091-02-28' FROM QI020MS S WHERE S.LODG_OUT_DATE IS NULL AND S.LODG_PERS_TYPE = '1' LIMIT 1",
            "해당 입주자는 이미 숙소배정이 되어 있습니다" },
        { welfare,
            "INSERT INTO QI020MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, LODG_PERS, LODG_PERS_TYPE, LODG_IN_DATE,"
            " LODG_OUT_DATE) SELECT LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, '외부인', '3', '2091-02-01',"
            " '2091-02-28' FROM QI010MS LIMIT 1",
            "one row" },
        { welfare, "UPDATE QI130MS SET FOOD_BREAKFAST_CNT = -7 WHERE FOOD_NO = 'T9910001'",
            "신청수를 제대로 입력하세요." },
        { welfare, "UPDATE QI130MS SET FOOD_DINNER_CNT = NULL WHERE FOOD_NO = 'T9910001'",
            "신청수를 제대로 입력하세요." },
        { welfare, "UPDATE QI130MS SET FOOD_ACC_DEPT_CODE = NULL WHERE FOOD_NO = 'T9910001'",
            "회계부서를 입력하세요." },
        { welfare, "UPDATE QI130MS SET FOOD_ACC_DEPT_CODE = 'ZZZZ' WHERE FOOD_NO = 'T9910001'",
            "회계부서를 입력하세요." },
        { welfare, "UPDATE QI130MS SET FOOD_APPL_DATE = NULL WHERE FOOD_NO = 'T9910001'",
            "사용일자를 제대로 입력하세요." },
        { welfare,
            "INSERT INTO QI130MS (FOOD_NO, FOOD_APPL_DATE, FOOD_ACC_DEPT_CODE, FOOD_BREAKFAST_CNT, FOOD_LUNCH_CNT,"
            " FOOD_DINNER_CNT) VALUES ('T9910003', '2091-05-07', '3200', 0, -1, 0)",
            "신청수를 제대로 입력하세요." },
        // A contractor as its screen checks it: a number, a name, its contract's days, a daily
        // headcount of one or more.
        { welfare, "UPDATE QI080MS SET MPCM_PERS_CNT = '-7'", "계약 인원수를 제대로 입력하세요." },
        { welfare, "UPDATE QI080MS SET MPCM_PERS_CNT = '0'", "계약 인원수를 제대로 입력하세요." },
        { welfare, "UPDATE QI080MS SET MPCM_NAME = ' '", "용역업체명을 제대로 입력하세요." },
        { welfare, "UPDATE QI080MS SET MPCM_BGN_DATE = NULL", "계약시작일을 제대로 입력하세요." },
        { welfare, "UPDATE QI080MS SET MPCM_END_DATE = '2091-13-01'", "날짜 형식이 올바르지 않습니다" },
        { welfare,
            "INSERT INTO QI080MS (MPCM_CODE, MPCM_NAME, MPCM_BGN_DATE, MPCM_PERS_CNT) VALUES ('A1', '시험용역',"
            " '2091-01-01', '3')",
            "용역업체 코드를 제대로 입력하세요." },
        { welfare,
            "INSERT INTO QI080MS (MPCM_CODE, MPCM_NAME, MPCM_BGN_DATE, MPCM_PERS_CNT) VALUES ('9901', '시험용역',"
            " '2091-01-01', '3')",
            "" },
        // A room and a stay as their screens check them.
        { welfare, "UPDATE QI010MS SET LODG_BGN_DATE = NULL", "사용시작일을 제대로 입력하세요." },
        { welfare, "UPDATE QI010MS SET LODG_END_DATE = '2091-02-30'", "날짜 형식이 올바르지 않습니다" },
        { welfare,
            "INSERT INTO QI010MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, LODG_BGN_DATE) SELECT LODG_TOWN_CODE,"
            " ' ', '901', '2091-01-01' FROM QI010MS LIMIT 1",
            "동을 입력하세요." },
        { welfare, "UPDATE QI020MS SET LODG_PERS_TYPE = NULL", "입주자구분을 선택하세요." },
        { welfare,
            "INSERT INTO QI020MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, LODG_PERS, LODG_PERS_TYPE, LODG_IN_DATE)"
            " SELECT LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, '1019', '1', '2091-02-01' FROM QI010MS LIMIT 1",
            "사원번호(8자리)를 제대로 입력하세요." },
        { welfare,
            "INSERT INTO QI020MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, LODG_PERS, LODG_PERS_TYPE, LODG_IN_DATE)"
            " SELECT LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, '  ', '3', '2091-02-01' FROM QI010MS LIMIT 1",
            "입주자를 입력하세요." },
        { welfare,
            "INSERT INTO QI020MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, LODG_PERS, LODG_PERS_TYPE, LODG_IN_DATE)"
            " SELECT LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, '외부인', '3', '2091-02-01' FROM QI010MS LIMIT 1",
            "" },
        { welfare, "UPDATE QI020MS SET LODG_OUT_DATE = '2091-01-31', LODG_BIGO = '퇴실'", "" },
        { welfare, "UPDATE QI130MS SET FOOD_LUNCH_CNT = 0, FOOD_DINNER_CNT = 4 WHERE FOOD_NO = 'T9910001'", "" },
        { welfare, "UPDATE QI010MS SET LODG_POSS_CNT = 2, LODG_USE_YN = 'N', LODG_REM = '수리'", "" },
        { welfare, "UPDATE QI080MS SET MPCM_NAME = '시험용역', MPCM_PERS_CNT = '12'", "" },
        { welfare, "UPDATE QI090MS SET MPCM_WORK_CNT = 10, MPCM_HOLI_CNT = 2 WHERE MPCM_CODE IN ('01', '02', '05')",
            "" },
    };
    const QStringList tables { QStringLiteral("QI010MS"), QStringLiteral("QI020MS"), QStringLiteral("QI080MS"),
        QStringLiteral("QI090MS"), QStringLiteral("QI130MS"), QStringLiteral("QI130DT") };
    for (const QString &table : tables)
        ASSERT_NE(scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), QStringLiteral("0"))
            << table.toStdString() << " has no row to try";
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(tables), before);
    s_admin->execute(QStringLiteral("DELETE FROM QI130DT WHERE FOOD_NO LIKE 'T991%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QI130MS WHERE FOOD_NO LIKE 'T991%'"));
}

TEST_F(RolesTest, SmsTemplatesAreSavedAsTheSmsScreensSaveThem)
{
    s_admin->execute(QStringLiteral("INSERT INTO QM010MS (SEQNO, MSG_TITLE, MSG_MEMO, U_EMP_NO) VALUES"
                                    " (99911, 'Q01', '팀장', '%1'), (99912, 'Q05', '관리', '10000001'),"
                                    " (99913, 'Q01', '사원', '%2'), (99915, 'Q06', '팀장', '%1')")
                         .arg(Team, Staff));
    giveProgram(Team, QStringLiteral("QMS010"), true);
    giveProgram(Hr, QStringLiteral("QMS020"), true);
    const QString plant = QStringLiteral("INSERT INTO QM010MS (SEQNO, MSG_TITLE, MSG_MEMO) VALUES (99914, 'Q01',"
                                         " '@a, 급여계좌 변경 확인: http://example.invalid')");
    const std::vector<WriteCase> cases {
        // An employee without an SMS screen.
        { Staff, plant, "ORA-20981" },
        { Staff, "UPDATE QM010MS SET MSG_MEMO = 'x' WHERE SEQNO = 99913", "refused" },
        { Staff, "DELETE FROM QM010MS WHERE SEQNO = 99913", "permission denied" },
        // A sender: his own added and removed, none changed, no one else's removed.
        { Team, plant, "" },
        { Team, "UPDATE QM010MS SET MSG_MEMO = 'x' WHERE SEQNO = 99911", "refused" },
        { Team, "UPDATE QM010MS SET MSG_MEMO = 'x', U_EMP_NO = '10000001' WHERE SEQNO = 99912", "refused" },
        { Team, "DELETE FROM QM010MS WHERE SEQNO = 99912", "refused" },
        { Team, "DELETE FROM QM010MS WHERE SEQNO = 99911", "" },
        // An HR sender removes anyone's, and changes none.
        { Hr, "UPDATE QM010MS SET MSG_MEMO = 'x' WHERE SEQNO = 99912", "refused" },
        { Hr, "DELETE FROM QM010MS WHERE SEQNO = 99912", "" },
        // Each screen its own kinds: the employees' sender neither saves nor removes (his own
        // included) the applicants' nor another, the applicants' HR sender not the employees'.
        { Team, QString(plant).replace(QLatin1String("'Q01'"), QLatin1String("'Q05'")), "Q01, Q02, Q03, Q04 종류의" },
        { Team, QString(plant).replace(QLatin1String("'Q01'"), QLatin1String("'T99'")), "Q01, Q02, Q03, Q04 종류의" },
        { Team, "DELETE FROM QM010MS WHERE SEQNO = 99915", "Q01, Q02, Q03, Q04 종류의" },
        { Hr, plant, "Q05, Q06, Q07, Q08 종류의" },
        { Hr, "DELETE FROM QM010MS WHERE SEQNO = 99911", "Q05, Q06, Q07, Q08 종류의" },
        { Team, QString(plant).replace(QLatin1String("'Q01'"), QLatin1String("NULL")), "" },
        { Hr, QString(plant).replace(QLatin1String("'Q01'"), QLatin1String("'Q07'")), "" },
        { Hr, "DELETE FROM QM010MS WHERE SEQNO = 99915", "" },
    };
    const QStringList tables { QStringLiteral("QM010MS") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(tables), before);
    // The screens' own saves and removals land.
    const QString rows = QStringLiteral("SELECT string_agg(SEQNO || ' ' || U_EMP_NO, ', ' ORDER BY SEQNO) FROM QM010MS"
                                        " WHERE SEQNO > 99910");
    {
        auto team = signIn(Team);
        db::Transaction tx(*team);
        const qint64 saved = messaging::saveTemplate(
            *team, QStringLiteral("Q01"), QStringLiteral("안내"), Team, QStringLiteral("127.0.0.1"));
        EXPECT_EQ(scalar(*team, QStringLiteral("SELECT U_EMP_NO FROM QM010MS WHERE SEQNO = %1").arg(saved)), Team);
        EXPECT_FALSE(messaging::deleteTemplate(*team, 99912, Team));
        EXPECT_TRUE(messaging::deleteTemplate(*team, 99911, Team));
        EXPECT_TRUE(messaging::deleteTemplate(*team, saved, Team));
        EXPECT_EQ(scalar(*team, rows), QStringLiteral("99912 10000001, 99913 %1, 99915 %2").arg(Staff, Team));
        tx.rollback();
    }
    {
        auto hr = signIn(Hr);
        db::Transaction tx(*hr);
        EXPECT_TRUE(messaging::deleteTemplate(*hr, 99912, Hr));
        const qint64 saved
            = messaging::saveTemplate(*hr, QString(), QStringLiteral("안내"), Hr, QStringLiteral("127.0.0.1"));
        EXPECT_EQ(scalar(*hr, rows),
            QStringLiteral("99911 %1, 99913 %2, 99915 %1, %3 %4").arg(Team, Staff, QString::number(saved), Hr));
        tx.rollback();
    }
    giveProgram(Team, QStringLiteral("QMS010"), false);
    giveProgram(Hr, QStringLiteral("QMS020"), false);
    s_admin->execute(QStringLiteral("DELETE FROM QM010MS WHERE SEQNO > 99910"));
}

// The night-duty order's night, the dorm costs' day and a labourer's standing allowance as their
// screens write them: a day or month of another form is refused, a night of nobody, a cost below
// zero or of a village or item outside the screen's lists, a night or a cost moved to another key, an allowance of an
// item the allowance screen does not offer or ending before it starts too; what the screens save lands.
TEST_F(RolesTest, TheDutyNightsDormCostsAndStandingAllowancesKeepTheirEntrysValues)
{
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString night = QStringLiteral("INSERT INTO QI180MS (NIGHT_DATE, EMP_NO) VALUES ('%1', '10190001')");
    // A cost of a village and an item of the screen's lists ('05' of each), or of the codes given.
    const auto cost = [](const QString &day, const QString &amount, const char *town = "05", const char *item = "05") {
        return QStringLiteral("INSERT INTO QI050MS (LODG_TOWN_CODE, LEXP_DATE, LEXP_ITEM_CODE, LEXP_AMT)"
                              " VALUES ('%1', '%2', '%3', %4)")
            .arg(QLatin1String(town), day, QLatin1String(item), amount);
    };
    // A saved row moved to another key in the same statement.
    const auto moved = [](const QString &add, const QString &move) {
        return QStringLiteral("DO $b$ BEGIN %1; %2; END $b$").arg(add, move);
    };
    const auto allowance = [](const char *code, const char *first, const char *last) {
        return QStringLiteral("INSERT INTO QG123DT (LAB_NO, ALLW_CODE, PALW_BGN_MONT, PALW_END_MONT, PALW_AMOU)"
                              " VALUES ('16240002', '%1', '%2', %3, 1000)")
            .arg(QLatin1String(code), QLatin1String(first), QLatin1String(last));
    };
    const std::vector<WriteCase> cases {
        { welfare, night.arg(QStringLiteral("2091-11-1")),
            "날짜 형식이 올바르지 않습니다(QI180MS.NIGHT_DATE: '2091-11-1', YYYY-MM-DD만 저장됩니다)" },
        { welfare, night.arg(QStringLiteral("2091-13-45")), "(QI180MS.NIGHT_DATE: '2091-13-45'" },
        { welfare, cost(QStringLiteral("2091-02-30"), QStringLiteral("1000")),
            "날짜 형식이 올바르지 않습니다(QI050MS.LEXP_DATE: '2091-02-30', YYYY-MM-DD만 저장됩니다)" },
        // A night of nobody, a cost below zero, a night or a cost moved.
        { welfare, "INSERT INTO QI180MS (NIGHT_DATE, EMP_NO) VALUES ('2091-11-03', 'nobody')",
            "사원번호를 제대로 입력하세요." },
        { welfare, cost(QStringLiteral("2091-02-28"), QStringLiteral("-5000000")), "발생비용을 제대로 입력하세요." },
        // A village or an item outside the screen's lists, or a list's title.
        { welfare, cost(QStringLiteral("2091-02-28"), QStringLiteral("1000"), "T9"),
            "마을코드(2자리)를 제대로 입력하세요.(T9 2091-02-28 05," },
        { welfare, cost(QStringLiteral("2091-02-28"), QStringLiteral("1000"), " "), "마을코드(2자리)를" },
        { welfare, cost(QStringLiteral("2091-02-28"), QStringLiteral("1000"), "05", "Q9"),
            "품목코드(2자리)를 제대로 입력하세요.(05 2091-02-28 Q9," },
        { welfare, cost(QStringLiteral("2091-02-28"), QStringLiteral("1000"), "05", " "), "품목코드(2자리)를" },
        { welfare,
            moved(night.arg(QStringLiteral("2091-11-02")),
                QStringLiteral("UPDATE QI180MS SET NIGHT_DATE = '2091-11-04' WHERE NIGHT_DATE = '2091-11-02'")),
            "ORA-20981" },
        { welfare,
            moved(cost(QStringLiteral("2091-02-28"), QStringLiteral("1000")),
                QStringLiteral("UPDATE QI050MS SET LEXP_ITEM_CODE = 'T8' WHERE LODG_TOWN_CODE = '05'"
                               " AND LEXP_DATE = '2091-02-28'")),
            "ORA-20981" },
        { labour, allowance("B011", "2091-1", "NULL"),
            "날짜 형식이 올바르지 않습니다(QG123DT.PALW_BGN_MONT: '2091-1', YYYYMM만 저장됩니다)" },
        { labour, allowance("B011", "209113", "NULL"), "(QG123DT.PALW_BGN_MONT: '209113'" },
        { labour, allowance("A011", "209101", "NULL"), "수당코드 B011, B041, Z011, Z012, B050만" },
        { labour, allowance("B011", "209101", "'zz'"), "적용종료월을 제대로 입력하세요." },
        { labour, allowance("B011", "209101", "'209012'"), "적용종료월을 제대로 입력하세요." },
        { welfare,
            moved(night.arg(QStringLiteral("2091-11-02")),
                QStringLiteral(
                    "UPDATE QI180MS SET EMP_NO = '10190004', NIGHT_REM = '교대' WHERE NIGHT_DATE = '2091-11-02'")),
            "" },
        { welfare,
            moved(cost(QStringLiteral("2091-02-28"), QStringLiteral("1000")),
                QStringLiteral("UPDATE QI050MS SET LEXP_AMT = 0, LEXP_REM = '정정' WHERE LODG_TOWN_CODE = '05'"
                               " AND LEXP_DATE = '2091-02-28'")),
            "" },
        { welfare, cost(QStringLiteral("2091-02-28"), QStringLiteral("1000")), "" },
        { labour, allowance("B011", "209101", "NULL"), "" },
        { labour, allowance("Z012", "209101", "'      '"), "" },
        { labour, allowance("B050", "209101", "'209101'"), "" },
    };
    expectWritesKeep(cases, { QStringLiteral("QI180MS"), QStringLiteral("QI050MS"), QStringLiteral("QG123DT") });
}

// The birthday coupons as their screen issues them: the ticked coupons of employees in service
// under the run's number drawn in the transaction, each as the screen lists its employee (his name,
// position, calendar and birthday from the master, his birthday of the year); an issued coupon is
// neither changed nor removed. The screen's own issue of every coupon it lists lands.
TEST_F(RolesTest, BirthdayCouponsAreOnlyIssuedAsTheCouponScreenIssuesThem)
{
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    // The employee's birthday taken as lunar (a December one, which the screen converts in the year
    // before the server's), the team leader's left unrecorded, for the screen's run.
    const QString staffType = scalar(
        *s_admin, QStringLiteral("SELECT COALESCE(EMP_BIRTH_TYPE, '') FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Staff);
    const QString teamBirth = scalar(
        *s_admin, QStringLiteral("SELECT COALESCE(EMP_BIRTH_DATE, '') FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Team);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_BIRTH_TYPE = '1' WHERE EMP_NO = '%1'").arg(Staff));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_BIRTH_DATE = NULL WHERE EMP_NO = '%1'").arg(Team));
    const QString year = scalar(*s_admin, QStringLiteral("SELECT left(insa_today(), 4)"));

    // The screen's issue of the whole year's coupons, every listed row ticked.
    std::map<QString, QStringList> listed;
    test::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    ExeDir = dir.path() + QLatin1Char('/');
    LocalIP = QStringLiteral("10.0.0.1");
    {
        auto keeper = signIn(welfare);
        TfrmZZD000 dm;
        dm.borrowConnection(*keeper);
        frmZZD000 = &dm;
        SessionEmpNo = welfare;
        LoadEmpInfo(QString());
        std::unique_ptr<TfrmQII160> cakes(forms::createForm<TfrmQII160>());
        cakes->medOptBgnDate->setText(year + QStringLiteral("-01-01"));
        cakes->medOptEndDate->setText(year + QStringLiteral("-12-31"));
        cakes->bbtSearchClick();
        for (int r = 0; r < cakes->rgrGrid->rowCount(); ++r) {
            cakes->toggleApply(r);
            listed[cakes->rgrGrid->text(r, TfrmQII160::EmpNo)] = cakes->rgrGrid->rowTexts(r);
        }
        dialogs.answer(QMessageBox::Yes);
        test::FormDriver(cakes.get()).press(Qt::Key_F2);
        frmZZD000 = nullptr;
    }
    EXPECT_FALSE(dialogs.texts().join(u' ').contains(QLatin1String("ORA-")))
        << dialogs.texts().join(u' ').toStdString();
    ASSERT_TRUE(listed.count(Staff) && listed.count(Team) && listed.count(Hr));
    const QString run = scalar(*s_admin, QStringLiteral("SELECT MAX(INSA_SEQ) FROM QI160MS"));
    EXPECT_EQ(scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM QI160MS WHERE INSA_SEQ = %1").arg(run)),
        QString::number(listed.size()));
    const auto stored = [&](const QString &emp) {
        return scalar(*s_admin,
            QStringLiteral("SELECT BIRTH_TYPE || '|' || COALESCE(R_BIRTH_DATE, '') || '|' || COALESCE(BIRTH_DATE, '')"
                           " FROM QI160MS WHERE INSA_SEQ = %1 AND EMP_NO = :pEMP_NO")
                .arg(run),
            emp);
    };
    EXPECT_EQ(stored(Staff),
        QStringLiteral("음력|12월12일|")
            + scalar(*s_admin, QStringLiteral("SELECT sf_lunar_to_solar('%1' || '1212')").arg(year.toInt() - 1)));
    EXPECT_EQ(stored(Team), QStringLiteral("양력||"));
    EXPECT_EQ(stored(Hr), QStringLiteral("양력|11월25일|%1").arg(year + QStringLiteral("1125")));

    // A coupon of the screen's row with `column` (of the grid) given `value` instead.
    const auto issued = [&](const QString &emp, int column = -1, const QString &value = QString(),
                            const char *ticked = "Y") {
        QStringList row = listed.at(emp);
        if (column >= 0)
            row[column] = value;
        QStringList values;
        for (int c : { TfrmQII160::PosName, TfrmQII160::EmpName, TfrmQII160::BirthType, TfrmQII160::RBirthDate,
                 TfrmQII160::BirthDate })
            values << QStringLiteral("NULLIF('%1', '')").arg(row.at(c));
        return drawnPast("QI160", QStringLiteral("0"), 0,
            QStringLiteral("INSERT INTO QI160MS (INSA_SEQ, EMP_NO, EMP_POS_NAME, EMP_NAME, BIRTH_TYPE, R_BIRTH_DATE,"
                           " BIRTH_DATE, APPLY_YN) VALUES (n, '%1', %2, '%3')")
                .arg(emp, values.join(QStringLiteral(", ")), QLatin1String(ticked)));
    };
    const QString nulls = QStringLiteral(
        "DO $d$ DECLARE n numeric; BEGIN UPDATE ZX950MS SET LAST_NO = LAST_NO + 1 WHERE SEQ_KIND = 'QI160' AND"
        " SEQ_PREFIX = '0' RETURNING LAST_NO INTO n; INSERT INTO QI160MS (INSA_SEQ, EMP_NO, EMP_POS_NAME, EMP_NAME,"
        " BIRTH_TYPE, R_BIRTH_DATE, BIRTH_DATE, APPLY_YN) VALUES (n, '%1', NULL, NULL, NULL, NULL, NULL, 'Y'); END "
        "$d$");
    const std::vector<WriteCase> cases {
        // A number not drawn, a leaver, an unticked row; an issued coupon changed or removed.
        { welfare, "INSERT INTO QI160MS (INSA_SEQ, EMP_NO, EMP_NAME, APPLY_YN) VALUES (99998, '10190001', '시험', 'Y')",
            "재직 중인 사원의 쿠폰을" },
        { welfare,
            drawnPast("QI160", QStringLiteral("0"), 0,
                QStringLiteral("INSERT INTO QI160MS (INSA_SEQ, EMP_NO, APPLY_YN) VALUES (n, '10000009', 'Y')")),
            "재직 중인 사원의 쿠폰을" },
        { welfare, issued(Staff, -1, QString(), "N"), "재직 중인 사원의 쿠폰을" },
        { welfare, QStringLiteral("UPDATE QI160MS SET EMP_NAME = 'X', APPLY_YN = 'N' WHERE INSA_SEQ = %1").arg(run),
            "refused" },
        { welfare, QStringLiteral("DELETE FROM QI160MS WHERE INSA_SEQ = %1").arg(run), "refused" },
        // Another name, position, calendar or birthday than the master's; a coupon dated today, or
        // of the solar birthday of a lunar one; one of nothing but the number and the employee.
        { welfare, issued(Staff, TfrmQII160::EmpName, QStringLiteral("홍길동")), "(EMP_NAME: 홍길동" },
        { welfare, issued(Staff, TfrmQII160::PosName, QStringLiteral("대표이사")), "(EMP_POS_NAME: 대표이사" },
        { welfare, issued(Staff, TfrmQII160::BirthType, QStringLiteral("양력")), "(BIRTH_TYPE: 양력" },
        { welfare, issued(Staff, TfrmQII160::RBirthDate, QStringLiteral("01월01일")), "(R_BIRTH_DATE: 01월01일" },
        { welfare, issued(Staff, TfrmQII160::BirthDate, year + QStringLiteral("1212")), "인사기록대로만" },
        { welfare, issued(Hr, TfrmQII160::BirthDate, year + QStringLiteral("1218")), "(BIRTH_DATE: " },
        { welfare, issued(Team, TfrmQII160::BirthDate, year + QStringLiteral("1218")), "(BIRTH_DATE: " },
        { welfare, nulls.arg(Staff), "인사기록대로만" },
        // A user without the coupon screen.
        { Staff, issued(Hr), "refused" },
        // What the screen issues: the rows it lists, a solar birthday in whatever year is searched.
        { welfare, issued(Staff), "" },
        { welfare, issued(Team), "" },
        { welfare, issued(Hr, TfrmQII160::BirthDate, QStringLiteral("19901125")), "" },
    };
    expectWritesKeep(cases, { QStringLiteral("QI160MS") });
    s_admin->execute(QStringLiteral("DELETE FROM QI160MS WHERE INSA_SEQ = %1").arg(run));
    db::Query restoreType(
        *s_admin, QStringLiteral("UPDATE QA010MS SET EMP_BIRTH_TYPE = NULLIF(:pDAY, '') WHERE EMP_NO = :pEMP_NO"));
    restoreType.bind(QStringLiteral("pDAY"), staffType).bind(QStringLiteral("pEMP_NO"), Staff).exec();
    db::Query restoreBirth(
        *s_admin, QStringLiteral("UPDATE QA010MS SET EMP_BIRTH_DATE = NULLIF(:pDAY, '') WHERE EMP_NO = :pEMP_NO"));
    restoreBirth.bind(QStringLiteral("pDAY"), teamBirth).bind(QStringLiteral("pEMP_NO"), Team).exec();
}

// The coupon base as its dialog on the coupon screen saves it: a facility outlet's menu that its
// menu picker lists, of season 1, its price and use flag as typed, never below zero.
TEST_F(RolesTest, TheCouponBaseHoldsOnlyTheMenusItsPickersOffer)
{
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    const auto menu = [](const char *outlet, const char *code, const char *values) {
        return QStringLiteral("INSERT INTO QI151MS (UPJANG_CODE, MENU_CODE, MENU_ITEM1, USE_QTY, DANGA_AMT, USE_YN)"
                              " VALUES ('%1', '%2', %3)")
            .arg(QLatin1String(outlet), QLatin1String(code), QLatin1String(values));
    };
    const QString spa = QStringLiteral(" WHERE UPJANG_CODE = '4001' AND MENU_CODE = 'S001'");
    const std::vector<WriteCase> cases {
        // A menu of no sales system, of a restaurant or one the picker leaves out; values the dialog never
        // writes; a base row moved to another menu.
        { welfare, menu("ZZZZ", "NOMENU", "'1', 1, 100, 'Y'"), "메뉴 찾기에서 골라서만" },
        { welfare, menu("3001", "M001", "'1', 1, 100, 'Y'"), "메뉴 찾기에서 골라서만" },
        { welfare, menu("4001", "S002", "'9', 1, 100, 'Y'"), "시즌코드 1, 0 이상의 수량과 단가" },
        { welfare, menu("4001", "S002", "'1', -1, -50000, 'Y'"), "시즌코드 1, 0 이상의 수량과 단가" },
        { welfare, menu("4001", "S002", "'1', 1, 100, 'Q'"), "시즌코드 1, 0 이상의 수량과 단가" },
        { welfare, "UPDATE QI151MS SET DANGA_AMT = -1" + spa, "시즌코드 1, 0 이상의 수량과 단가" },
        { welfare, "UPDATE QI151MS SET MENU_CODE = 'S002'" + spa, "ORA-20981" },
        { Staff, "UPDATE QI151MS SET DANGA_AMT = 1" + spa, "refused" },
        // What the dialog saves: a new menu, a changed price and flag (as its save writes either), a
        // removal.
        { welfare, menu("4001", "S002", "'1', 1, 12000, 'Y'"), "" },
        { welfare,
            menu("4001", "S001", "'1', 1, 45000, 'N'")
                + " ON CONFLICT (UPJANG_CODE, MENU_CODE) DO UPDATE SET MENU_ITEM1 = '1', USE_QTY = EXCLUDED.USE_QTY,"
                  " DANGA_AMT = EXCLUDED.DANGA_AMT, USE_YN = EXCLUDED.USE_YN",
            "" },
        { welfare, "DELETE FROM QI151MS WHERE UPJANG_CODE = '5073' AND MENU_CODE = 'V001'", "" },
    };
    expectWritesKeep(cases, { QStringLiteral("QI151MS") });
}

// The club, fixture and door slot registers as their screens save them: codes of their width,
// names, dues, counts and prices whole and not below zero (the pay run deducts a club's dues from
// every member), a fixture given to a dorm room, no club with members nor fixture a room holds
// removed, no door slot added or emptied.
TEST_F(RolesTest, TheWelfareRegistersKeepTheirScreensSaveChecks)
{
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    const QString room
        = QStringLiteral("SELECT LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, %1 FROM QI010MS ORDER BY 1, 2, 3 LIMIT 1");
    s_admin->execute(
        QStringLiteral("INSERT INTO QI110MS (CLUB_CODE, CLUB_NAME, CLUB_AMT) VALUES ('C901', '산악회', 10000),"
                       " ('C902', '낚시회', 5000)"));
    s_admin->execute(QStringLiteral("INSERT INTO QD060MS (EMP_NO, CLUB_CODE) VALUES ('10190001', 'C901')"));
    s_admin->execute(QStringLiteral("INSERT INTO QI030MS (FIXT_CODE, FIXT_NAME, FIXT_CNT, FIXT_PRICE, FIXT_USE_YN)"
                                    " VALUES ('F901', '이불', 10, 30000, 'Y'), ('F902', '베개', 5, 8000, 'N')"));
    s_admin->execute(
        QStringLiteral("INSERT INTO QI040MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, FIXT_CODE, FIXT_PAYM_CNT) ")
        + room.arg(QStringLiteral("'F901', 2")));
    s_admin->execute(
        QStringLiteral("INSERT INTO QI210MS (OPEN_CODE, FROM_TIME, TO_TIME) VALUES ('91', '0800', '1800')"));
    const auto club = [](const char *values) {
        return QStringLiteral("INSERT INTO QI110MS (CLUB_CODE, CLUB_NAME, CLUB_AMT) VALUES (%1)")
            .arg(QLatin1String(values));
    };
    const auto fixture = [](const char *values) {
        return QStringLiteral(
            "INSERT INTO QI030MS (FIXT_CODE, FIXT_NAME, FIXT_CNT, FIXT_PRICE, FIXT_USE_YN) VALUES (%1)")
            .arg(QLatin1String(values));
    };
    const QString issue
        = QStringLiteral("INSERT INTO QI040MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, FIXT_CODE, FIXT_PAYM_CNT) ");
    const std::vector<WriteCase> cases {
        // Dues below zero (paid out to every member), none, no name, a short code.
        { welfare, "UPDATE QI110MS SET CLUB_AMT = -3000000 WHERE CLUB_CODE = 'C901'", "회비를 제대로 입력하세요." },
        { welfare, "UPDATE QI110MS SET CLUB_AMT = NULL WHERE CLUB_CODE = 'C901'", "회비를 제대로 입력하세요." },
        { welfare, "UPDATE QI110MS SET CLUB_NAME = ' ' WHERE CLUB_CODE = 'C901'", "동호회명칭을 입력하세요." },
        { welfare, club("'1', '바둑회', 0"), "동호회코드(4자리)를 제대로 입력하세요." },
        { welfare, "UPDATE QI110MS SET CLUB_CODE = 'C903' WHERE CLUB_CODE = 'C902'", "ORA-20981" },
        { welfare, "DELETE FROM QI110MS WHERE CLUB_CODE = 'C901'", "해당 동호회에 가입된 사원이 있으므로" },
        { Staff, "UPDATE QI110MS SET CLUB_AMT = 0 WHERE CLUB_CODE = 'C901'", "refused" },
        // A fixture kind's counts and flag, a fixture given to no dorm room, a held kind removed.
        { welfare, fixture("'F903', '수건', -3, 100, 'Y'"), "비품수량을 제대로 입력하세요." },
        { welfare, fixture("'F903', '수건', 3, -100, 'Y'"), "비품가격을 제대로 입력하세요." },
        { welfare, fixture("'F903', NULL, 3, 100, 'Y'"), "비품명을 입력하세요." },
        { welfare, fixture("'F903', '수건', 3, 100, '?'"), "사용여부는 Y 또는 N으로만" },
        { welfare, "DELETE FROM QI030MS WHERE FIXT_CODE = 'F901'", "해당 비품코드를 다른곳에서 사용하고 있으므로" },
        { welfare, issue + "VALUES ('zz', 'zz', 'zz', 'F902', 1)", "등록된 숙소의 호실에만" },
        { welfare, issue + room.arg(QStringLiteral("'F902', -5")), "지급수량을 제대로 입력하세요." },
        { welfare, "UPDATE QI040MS SET FIXT_PAYM_CNT = NULL WHERE FIXT_CODE = 'F901'",
            "지급수량을 제대로 입력하세요." },
        // A door slot added (its screen adds none) or emptied.
        { welfare, "INSERT INTO QI210MS (OPEN_CODE, FROM_TIME, TO_TIME) VALUES ('92', '0900', '1000')", "ORA-20981" },
        { welfare, "UPDATE QI210MS SET TO_TIME = '' WHERE OPEN_CODE = '91'", "종료시간을 입력하세요." },
        // What the screens save.
        { welfare, club("'C903', '바둑회', 0"), "" },
        { welfare, "UPDATE QI110MS SET CLUB_NAME = '등산회', CLUB_AMT = 12000 WHERE CLUB_CODE = 'C901'", "" },
        { welfare, "DELETE FROM QI110MS WHERE CLUB_CODE = 'C902'", "" },
        { welfare, fixture("'F903', '수건', 3, 100, 'N'"), "" },
        { welfare, "UPDATE QI030MS SET FIXT_CNT = 0, FIXT_USE_YN = 'Y', FIXT_REM = 'x' WHERE FIXT_CODE = 'F902'", "" },
        { welfare, "DELETE FROM QI030MS WHERE FIXT_CODE = 'F902'", "" },
        { welfare, issue + room.arg(QStringLiteral("'F902', 0")), "" },
        { welfare, "UPDATE QI040MS SET FIXT_PAYM_CNT = 3, FIXT_REM = 'x' WHERE FIXT_CODE = 'F901'", "" },
        { welfare, "DELETE FROM QI040MS WHERE FIXT_CODE = 'F901'", "" },
        { welfare, "UPDATE QI210MS SET FROM_TIME = '0700', TO_TIME = '1900' WHERE OPEN_CODE = '91'", "" },
        { welfare, "DELETE FROM QI210MS WHERE OPEN_CODE = '91'", "" },
    };
    expectWritesKeep(cases,
        { QStringLiteral("QI110MS"), QStringLiteral("QI030MS"), QStringLiteral("QI040MS"), QStringLiteral("QI210MS") });
    s_admin->execute(QStringLiteral("DELETE FROM QI210MS WHERE OPEN_CODE = '91'"));
    s_admin->execute(QStringLiteral("DELETE FROM QI040MS WHERE FIXT_CODE IN ('F901', 'F902')"));
    s_admin->execute(QStringLiteral("DELETE FROM QI030MS WHERE FIXT_CODE IN ('F901', 'F902')"));
    s_admin->execute(QStringLiteral("DELETE FROM QD060MS WHERE CLUB_CODE = 'C901'"));
    s_admin->execute(QStringLiteral("DELETE FROM QI110MS WHERE CLUB_CODE IN ('C901', 'C902')"));
}

// The resort members' PIN (information value 91) reads only for the screens that save new member
// rows (the labourer records, the contractor register) and the information values' screen; every
// user reads the other information values.
TEST_F(RolesTest, OnlyTheMemberSavingScreensReadTheMembersPin)
{
    const QString pin = QStringLiteral("INFO_CODE = '91'");
    keepAside("QJ050MS", pin);
    s_admin->execute(QStringLiteral("UPDATE QJ050MS SET INFO_VALUE = '4455' WHERE INFO_CODE = '91'"));
    const struct
    {
        QString user;
        const char *pin;
    } cases[] = { { Staff, "" }, { Team, "" }, { Clerk, "" }, { s_keepers.value(QStringLiteral("settlement")), "" },
        { s_keepers.value(QStringLiteral("labour")), "4455" },
        { s_keepers.value(QStringLiteral("facilities")), "4455" }, { Hr, "4455" } };
    const QString others = scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM QJ050MS WHERE INFO_CODE <> '91'"));
    for (const auto &c : cases) {
        auto user = signIn(c.user);
        const std::string who = c.user.toStdString();
        EXPECT_EQ(scalar(*user, QStringLiteral("SELECT MAX(INFO_VALUE) FROM QJ050MS WHERE INFO_CODE = '91'")),
            QString::fromLatin1(c.pin))
            << who;
        EXPECT_EQ(scalar(*user, QStringLiteral("SELECT COUNT(*) FROM QJ050MS WHERE INFO_CODE <> '91'")), others) << who;
        if (*c.pin)
            EXPECT_EQ(lib::memberPin(*user), QStringLiteral("4455")) << who;
    }
    giveBack("QJ050MS", pin);
}

// The records and cards keep to their screens' choices, as the users' roles write them: a lift
// card's pass flags and window (QGI310), the personnel master's check boxes and sex, the one its
// resident number gives (QAI010), a
// check-up's day and combos (QAI220), a dorm room's in-use box (QII010) and a contractor worker's
// departments and contractor (QII090); what the screens save still lands.
TEST_F(RolesTest, RecordsAndCardsKeepTheScreensChoices)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    const QString card = QStringLiteral(" WHERE ACCEPT_NO = '0001'");
    const QString worker = QStringLiteral(" WHERE MPCM_NO = (SELECT MIN(MPCM_NO) FROM QI120MS)");
    const QString staff = QStringLiteral(" WHERE EMP_NO = '%1'").arg(Staff);
    const QString woman = QStringLiteral(" WHERE EMP_NO = '10190005'");
    ASSERT_EQ(scalar(*s_admin, "SELECT EMP_SEX_TYPE || EMP_CNTRY_IO_TYPE FROM QA010MS" + woman), QStringLiteral("FI"));
    const QString checkUp
        = QStringLiteral("INSERT INTO QA180MS (EMP_NO, MEXA_DATE, MEXA_YN, MEXA_JOB_TYPE, MEXA_RESULT)"
                         " VALUES ('%1', %2)")
              .arg(Staff);
    expectWritesKeep(
        {
            { labour, "UPDATE QG310MS SET SKI_ALL_YN = 'Q'" + card, "(QG310MS.SKI_ALL_YN: 'Q', Y 또는 N만" },
            { labour, "UPDATE QG310MS SET LIFT_YN = 'y'" + card, "(QG310MS.LIFT_YN: 'y', Y 또는 N만" },
            { labour, "UPDATE QG310MS SET FROM_TIME = '0000', TO_TIME = 'abcd'" + card,
                "(QG310MS.TO_TIME: 'abcd', HHMM만" },
            { labour, "UPDATE QG310MS SET FROM_TIME = '9999'" + card, "(QG310MS.FROM_TIME: '9999', HHMM만" },
            { labour, "UPDATE QG310MS SET SKI_USE_YN = 'N'" + card, "(QG310MS.SKI_USE_YN: 'N', Y만" },
            // The holder: ten characters, as the screen makes them of a person's number.
            { labour, "UPDATE QG310MS SET LAB_NO = '10000001', LAB_K_NAME = '관리자'" + card, "사원번호를 확인하세요" },
            { labour, "UPDATE QG310MS SET LAB_NO = ' 162500010'" + card, "사원번호를 확인하세요" },
            { labour,
                "UPDATE QG310MS SET LAB_NO = '1625000100', USE_YN = 'Y', SKI_YN = 'Y', LIFT_YN = 'N', SKI_USE_YN = 'Y',"
                " FROM_TIME = '1430', TO_TIME = '2200'"
                    + card,
                "one row" },
            { Hr, "UPDATE QA010MS SET EMP_EXEPT_YN = 'Q'" + staff, "(QA010MS.EMP_EXEPT_YN: 'Q', Y 또는 N만" },
            { Hr, "UPDATE QA010MS SET EMP_BIRTH_TYPE = 'Q'" + staff, "(QA010MS.EMP_BIRTH_TYPE: 'Q', 1 또는 2만" },
            { Hr, "UPDATE QA010MS SET EMP_CNTRY_IO_TYPE = 'Q'" + staff, "(QA010MS.EMP_CNTRY_IO_TYPE: 'Q', I 또는 O만" },
            { Hr, "UPDATE QA010MS SET EMP_EXEPT_YN = 'Y', EMP_MARRY_TYPE = '2'" + staff, "one row" },
            // A woman by her resident number is not made a man; as a foreigner her sex is chosen.
            { Hr, "UPDATE QA010MS SET EMP_SEX_TYPE = 'M'" + woman, "성별이 주민등록번호와 맞지 않습니다(10190005: M," },
            { Hr, "UPDATE QA010MS SET EMP_SEX_TYPE = NULL" + woman, "성별이 주민등록번호와 맞지 않습니다" },
            { Hr, "UPDATE QA010MS SET EMP_CNTRY_IO_TYPE = 'O', EMP_SEX_TYPE = 'M'" + woman, "one row" },
            { Hr, checkUp.arg(QStringLiteral("'abc', '1', '1', '1'")), "(QA180MS.MEXA_DATE: 'abc', YYYY-MM-DD만" },
            { Hr, checkUp.arg(QStringLiteral("'2091-03-02', 'Q', '1', '1'")),
                "(QA180MS.MEXA_YN: 'Q', 1, 2, 3 또는 N만" },
            { Hr, checkUp.arg(QStringLiteral("'2091-03-02', '1', '4', '4'")), "" },
            { welfare, "UPDATE QI010MS SET LODG_USE_YN = 'Q'", "(QI010MS.LODG_USE_YN: 'Q', Y 또는 N만" },
            { welfare, "UPDATE QI120MS SET MPCM_AFF_DEPT_CODE = 'Q'" + worker, "인사부서를 제대로 입력하세요." },
            { welfare, "UPDATE QI120MS SET MPCM_ACC_DEPT_CODE = 'Q'" + worker, "회계부서를 제대로 입력하세요." },
            { welfare, "UPDATE QI120MS SET MPCM_CODE = 'Q'" + worker, "용역업체를 제대로 입력하세요." },
            { welfare,
                "UPDATE QI120MS SET MPCM_AFF_DEPT_CODE = '2200', MPCM_ACC_DEPT_CODE = '2200',"
                " MPCM_REM = 'x'"
                    + worker,
                "one row" },
        },
        { QStringLiteral("QG310MS"), QStringLiteral("QA010MS"), QStringLiteral("QA180MS"), QStringLiteral("QI010MS"),
            QStringLiteral("QI120MS") });
}

} // namespace
