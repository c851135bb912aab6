// The roles tests of the labourers' and part-timers' records, attendance, overtime and pay, as the
// demo users' own roles.
#include "database/procs/attendance/PlanApproval.h"
#include "tests/app/roles/RolesTest.h"

namespace {

using namespace insa;
using namespace insa::rolestest;

// The staff's plans and shift hours and the labourers' attendance, holiday exclusions, plans and
// overtime are written by their keepers and, beside them, by a user whose rights hold one of their
// screens for the people and departments his posts cover (a labourer placed by his work area, the
// department of his wage row or his accounting department), the approvals only on the writer's
// level; the staff's planning periods, plan months, exceptions and maternity leaves, the labourers'
// closing flags, holiday calendar and record side rows only by their groups and screens. What the
// labourers' closing and pay run read is the same after every refused statement.
TEST_F(RolesTest, PlansAndLabourersRowsAreWrittenWithinTheWritersDepartments)
{
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const QString labourer = labourerUser();
    ASSERT_FALSE(labourer.isEmpty());
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    // The team leader's department, and HR's, which none of his posts covers.
    const QString own
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Team);
    const QString other
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Hr);
    ASSERT_FALSE(own.isEmpty());
    ASSERT_NE(own, other);
    // Labourers of his department by work area (16990001), of another (16990002), of another with
    // his accounting department (16990003) or his wage row's department (16990004) in his.
    s_admin->execute(
        QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE) VALUES"
                       " ('16990001', '갑', '%1', '%1', '2090-01-01'), ('16990002', '을', '%2', '%2',"
                       " '2090-01-01'), ('16990003', '병', '%2', '%1', '2090-01-01'), ('16990004', '정',"
                       " '%2', '%2', '2090-01-01')")
            .arg(own, other));
    s_admin->execute(
        QStringLiteral("INSERT INTO QG060MS (LAB_NO, STAN_DATE, AFF_DEPT, ACCT_DEPT) VALUES ('16990004', '2090-01-01',"
                       " '%1', '%2')")
            .arg(own, other));
    s_admin->execute(QStringLiteral("INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, USE_YN) VALUES"
                                    " ('2091-01-01', '%1', '01', '0800', 'Y'), ('2091-01-01', '%2', '01', '0800', 'Y')")
                         .arg(own, other));
    // A date of the labourers' holiday calendar, which their holiday exclusions take.
    s_admin->execute(
        QStringLiteral("INSERT INTO QG100TS (LAB_DATE, HOLI_NAME, HOLI_CNT) VALUES ('2091-01-04', '시험', 1)"
                       " ON CONFLICT DO NOTHING"));
    s_admin->execute(QStringLiteral(
        "INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, TEAM_APPR_YN, AFF_APPR_YN) VALUES ('16990001', '2091-01-02',"
        " '0', 'N', 'N'), ('16990002', '2091-01-02', '0', 'N', 'N'), ('16990003', '2091-01-04', '0', 'N', 'N')"));
    s_admin->execute(QStringLiteral("INSERT INTO QG110MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES"
                                    " ('209112', '1', '1', '1')"));
    // The team leader keeps the labourers' attendance and its approval, exclusions, overtime and
    // plans of his departments by program rights alone (none of them brings a group).
    givePrograms(Team, { "QGI100", "QGI105", "QGI118", "QGI270", "QGI272", "QGI290" }, true);
    EXPECT_EQ(groupsOf(Team), std::string());

    const auto plan = [](const char *table, const QString &emp, const char *approved) {
        return QStringLiteral("INSERT INTO %1 (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, TEAM_APPR_YN, AFF_APPR_YN)"
                              " VALUES ('209101', '%2', '2091-01-05', '01', 'N', '%3')")
            .arg(QLatin1String(table), emp, QLatin1String(approved));
    };
    const auto day = [](const QString &lab, const char *approved) {
        return generatedLabourDay(lab, QStringLiteral("2091-01-03"), QStringLiteral("0, 0, 'N', '%1'").arg(approved));
    };
    const auto lab = [](const char *table, const QString &no, const char *dayColumn) {
        return QStringLiteral("INSERT INTO %1 (LAB_NO, %3) VALUES ('%2', '2091-01-04')")
            .arg(QLatin1String(table), no, QLatin1String(dayColumn));
    };
    const QString shift
        = QStringLiteral("UPDATE QB010MS SET USE_YN = 'N' WHERE WORK_DATE = '2091-01-01' AND DEPT_CODE = '%1'");
    const QString labPlan = QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND) VALUES"
                                           " ('209101', '%1', '2091-01-05', '0')");
    const std::vector<WriteCase> cases {
        // The team leader: his department's shift hours (their in-use flag), his team's plans, his
        // labourers (the missing days of their attendance; his day entry approves none).
        { Team, shift.arg(own), "" },
        { Team, shift.arg(other), "no row" },
        { Team, QString(shift).replace(QStringLiteral("USE_YN = 'N'"), QStringLiteral("USE_YN = 'Q'")).arg(own),
            "값이 올바르지 않습니다(QB010MS.USE_YN: 'Q', Y 또는 N만 저장됩니다)" },
        { Team, QString(shift).replace(QStringLiteral("USE_YN = 'N'"), QStringLiteral("USE_YN = NULL")).arg(own),
            "값을 입력하세요(QB010MS.USE_YN: 빈 값은 저장되지 않습니다)" },
        { Team, QString(shift).replace(QStringLiteral("USE_YN = 'N'"), QStringLiteral("WORK_S_TIME = '0900'")).arg(own),
            "ORA-20981" },
        { Team, "INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART) VALUES ('2091-02-01', '" + other + "', '01')",
            "ORA-20981" },
        { Team, plan("QB020MS", mate, "N"), "" },
        { Team, plan("QB020MS", Hr, "N"), "ORA-20981" },
        { Team, plan("QB020MS", mate, "Y"), "ORA-20981" },
        { Team, plan("QB021MS", mate, "N"), "" },
        { Team, plan("QB021MS", Hr, "N"), "ORA-20981" },
        { Team, day(QStringLiteral("16990001"), "N"), "" },
        { Team, day(QStringLiteral("16990004"), "N"), "" },
        { Team, day(QStringLiteral("16990002"), "N"), "ORA-20981" },
        { Team, day(QStringLiteral("16990001"), "Y"), "인사 담당자만 저장할 수 있습니다" },
        { Team, "UPDATE QG100MS SET WORK_KIND = '1' WHERE LAB_NO = '16990002'", "no row" },
        { Team, "UPDATE QG100MS SET AFF_APPR_YN = 'Y' WHERE LAB_NO = '16990001'", "ORA-20982" },
        { Team, "UPDATE QG100MS SET ATTE_TIME = '0500' WHERE LAB_NO = '16990001'", "인사 담당자만 저장할 수 있습니다" },
        // Nothing in a closed month of the labourers (2091-11-16 to 2091-12-15).
        { Team, generatedLabourDay(QStringLiteral("16990001"), QStringLiteral("2091-11-20")), "마감이 완료되었으므로" },
        { Team, "INSERT INTO QG100HS (LAB_NO, NON_HOLI_DATE, HOLI_REM) VALUES ('16990001', '2091-01-04', 'N')", "" },
        { Team, lab("QG100HS", QStringLiteral("16990002"), "NON_HOLI_DATE"), "ORA-20981" },
        { Team,
            "INSERT INTO QG105MS (LAB_NO, LAB_DATE, DAY_E_OT, DAY_N_OT, OT_REAS) VALUES ('16990003', '2091-01-04', 0, "
            "0,"
            " 'x')",
            "" },
        { Team, lab("QG105MS", QStringLiteral("16990002"), "LAB_DATE"), "ORA-20981" },
        { Team, lab("QG106MS", QStringLiteral("16990002"), "LAB_DATE"), "ORA-20981" },
        { Team, labPlan.arg(QStringLiteral("16990001")), "" },
        { Team, labPlan.arg(QStringLiteral("16990002")), "ORA-20981" },
        // ... and nothing of what HR, the closings and the labourer records keep.
        { Team, "UPDATE QB023MS SET WEEK_DAY_CNT = 7", "permission denied" },
        { Team, "DELETE FROM QB024MS", "permission denied" },
        { Team, "UPDATE QB030MS SET WKEX_END_DATE = WKEX_END_DATE", "permission denied" },
        { Team, "INSERT INTO QB130MS (DELI_S_DATE, EMP_NO) VALUES ('2091-01-01', '" + mate + "')",
            "permission denied" },
        { Team, "UPDATE QG110MS SET WORK_CLOS = '0', OT_CLOS = '0', PAYM_CLOS = '0'", "refused" },
        { Team, "INSERT INTO QG110MS (CLOS_MONT, WORK_CLOS) VALUES ('209102', '0')", "permission denied" },
        { Team, "INSERT INTO QG100TS (LAB_DATE, HOLI_CNT) VALUES ('2091-05-05', 1)", "permission denied" },
        { Team, "UPDATE QG014DT SET PROV_CNT = 9", "permission denied" },
        { Team, "SELECT COUNT(*) FROM QG015DT", "permission denied" },
        { Team, "DELETE FROM QG911DT", "permission denied" },
        // An employee without those screens, and a labourer, write none of it, their own rows
        // included.
        { Clerk, plan("QB020MS", Staff, "N"), "permission denied" },
        { Clerk, day(QStringLiteral("16990001"), "N"), "permission denied" },
        { Clerk, shift.arg(own), "no row" },
        { labourer, day(labourer, "N"), "permission denied" },
        { labourer, lab("QG106MS", labourer, "LAB_DATE"), "permission denied" },
        { labourer, "UPDATE QG106MS SET DAY_E_OT = 99", "refused" },
        { labourer, "UPDATE QG110MS SET PAYM_CLOS = '0'", "refused" },
        { labourer, "UPDATE QG100TS SET HOLI_CNT = 9", "refused" },
        // The labour keeper: the labourers of his departments like any writer, the labour pay's
        // closing flag; the approvals of his level alone.
        { labour, "UPDATE QG100MS SET WORK_KIND = '1' WHERE LAB_NO = '16990002'", "no row" },
        { labour, day(QStringLiteral("16990002"), "N"), "ORA-20981" },
        { labour, "UPDATE QG100MS SET AFF_APPR_YN = 'Y' WHERE LAB_NO = '16990002'", "no row" },
        { labour, "UPDATE QG110MS SET PAYM_CLOS = '0' WHERE CLOS_MONT = '209112'", "" },
        { labour, "UPDATE QG014DT SET PROV_CNT = PROV_CNT", "" },
        { labour, "SELECT COUNT(*) FROM QG015DT", "" },
        { labour, "UPDATE QB030MS SET WKEX_END_DATE = WKEX_END_DATE", "permission denied" },
        { Hr, "UPDATE QB030MS SET WKEX_END_DATE = WKEX_END_DATE", "" },
        // HR, whose rights hold no labourer screen, writes none of their rows.
        { Hr, "UPDATE QG100MS SET AFF_APPR_YN = 'Y' WHERE LAB_NO = '16990002'", "no row" },
        { Hr, "UPDATE QG110MS SET WORK_CLOS = '0' WHERE CLOS_MONT = '209112'", "refused" },
    };
    // What the labourers' closing and pay run read, and the staff's plans, periods and exceptions.
    const QStringList read { QStringLiteral("QB010MS"), QStringLiteral("QB020MS"), QStringLiteral("QB021MS"),
        QStringLiteral("QB023MS"), QStringLiteral("QB024MS"), QStringLiteral("QB030MS"), QStringLiteral("QB130MS"),
        QStringLiteral("QG100MS"), QStringLiteral("QG100HS"), QStringLiteral("QG100TS"), QStringLiteral("QG105MS"),
        QStringLiteral("QG106MS"), QStringLiteral("QG110MS"), QStringLiteral("QG115MS"), QStringLiteral("QG014DT"),
        QStringLiteral("QG015DT") };
    const QStringList before = fingerprint(read);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(read), before);

    // The team approval of a day through the stored code on the team leader's own role: it adds the
    // day of his planned labourer and carries his night shift over (a work day after over ten hours),
    // within his team alone, leaving the labourer of another department (who worked one) to that
    // department's approval.
    const QString path = scalar(*s_admin,
        QStringLiteral("SELECT R_CODE FROM QA160MS_DATE WHERE DEPT_CODE = :pEMP_NO AND BGN_DATE <= '2091-02-10'"
                       " AND END_DATE >= '2091-02-10'"),
        own);
    ASSERT_FALSE(path.isEmpty());
    s_admin->execute(QStringLiteral(
        "INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, WORK_PART) VALUES ('209102', '16990001',"
        " '2091-02-10', '0', '01'), ('209102', '16990002', '2091-02-10', '0', '01')"));
    s_admin->execute(QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, WORK_PART, TEAM_APPR_YN) VALUES"
                                    " ('16990001', '2091-02-09', '0', 'NT1', 'N'), ('16990002', '2091-02-09', '0',"
                                    " 'NT1', 'N'), ('16990002', '2091-02-10', '1', '01', 'N')"));
    s_admin->execute(QStringLiteral(
        "INSERT INTO QB090MS (WORK_DATE, EMP_NO, GUBUN, WORK_TIME) SELECT '2091-02-09', n, g, t FROM (VALUES"
        " ('16990001'), ('16990002')) l(n), (VALUES ('1', '209102092100'), ('2', '209102100800')) k(g, t)"));
    {
        auto team = signIn(Team);
        db::Transaction tx(*team);
        procs::labour::DayApproval approval;
        approval.month = QStringLiteral("209102");
        approval.day = QStringLiteral("2091-02-10");
        approval.column = procs::labour::kDayTeam;
        approval.prefix = path;
        approval.writer = { Team, QStringLiteral("127.0.0.1") };
        try {
            procs::labour::runDayApproval(*team, approval);
            tx.commit();
        } catch (const db::DbError &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT string_agg(LAB_NO || ':' || WORK_KIND || ':' || TEAM_APPR_YN, ' ' ORDER BY"
                                 " LAB_NO) FROM QG100MS WHERE LAB_DATE = '2091-02-10'")),
        QStringLiteral("16990001:0:Y 16990002:1:N"));

    s_admin->execute(QStringLiteral("DELETE FROM QB090MS WHERE EMP_NO LIKE '1699%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG115MS WHERE LAB_NO LIKE '1699%'"));
    givePrograms(Team, { "QGI100", "QGI105", "QGI118", "QGI270", "QGI272", "QGI290" }, false);
    s_admin->execute(QStringLiteral("DELETE FROM QG110MS WHERE CLOS_MONT = '209112'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG100MS WHERE LAB_DATE LIKE '2091%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB010MS WHERE WORK_DATE = '2091-01-01'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG060MS WHERE LAB_NO LIKE '1699%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO LIKE '1699%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG100TS WHERE LAB_DATE = '2091-01-04' AND HOLI_NAME = '시험'"));
}

// The labourer screens pair a person's records and notices by his resident number under the labour
// keeper's own role, although every number he writes is stored under a random IV and he reads no
// blind index: two engagements count as two, the profile shows the newer one, the notice names him
// once. The pairing answers the keepers alone, and with labourer numbers, never an index.
TEST_F(RolesTest, TheLabourKeeperPairsALabourersRecordsByHisNumber)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString dept = scalar(*s_admin, QStringLiteral("SELECT MIN(DEPT_CODE) FROM QG010MS WHERE DEPT_CODE > '0'"));
    ASSERT_FALSE(dept.isEmpty());
    auto keeper = signIn(labour);
    s_admin->execute(counterAt("QL", QStringLiteral("1699"), 0));
    db::Transaction added(*keeper);
    keeper->execute(drawnPast("QL", QStringLiteral("1699"), 2));
    for (const char *no : { "16990001", "16990002" }) {
        db::Query q(*keeper,
            QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, RESI_NO, REQU_DATE, LAB_BGN_DATE, DEPT_CODE,"
                           " WORK_AREA) VALUES (:pNO, '두번온', FN_ZA010MS_03('8502021234561'), '2099-03-02',"
                           " '2099-03-05', :pDEPT, :pDEPT)"));
        q.bind(QStringLiteral("pNO"), QString::fromLatin1(no)).bind(QStringLiteral("pDEPT"), dept).exec();
    }
    added.commit();
    keeper->execute(QStringLiteral(
        "INSERT INTO QG180MS (RESI_NO, PAY_YM, HEALTH_AMT) VALUES (FN_ZA010MS_03('8502021234561'), '201803', 700)"));
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT COUNT(DISTINCT RESI_NO) || ' ' || MIN(left(RESI_NO, 3)) FROM"
                                 " (SELECT RESI_NO FROM QG010MS WHERE LAB_NO LIKE '1699%'"
                                 "  UNION ALL SELECT RESI_NO FROM QG180MS WHERE PAY_YM = '201803') r")),
        QStringLiteral("3 P2$"));

    test::ScriptedDialogs dialogs;
    TfrmZZD000 dm;
    openScreensAs(dm, *keeper, labour);
    {
        std::unique_ptr<TfrmQGI010> records(forms::createForm<TfrmQGI010>());
        records->medOptBgnDate->setText(QStringLiteral("2099-03-01"));
        records->medOptEndDate->setText(QStringLiteral("2099-03-31"));
        test::FormDriver(records.get()).press(Qt::Key_F3);
        for (const QString &no : { QStringLiteral("16990001"), QStringLiteral("16990002") }) {
            ASSERT_TRUE(records->cdsQG010->locate(QStringLiteral("LAB_NO"), { no })) << no.toStdString();
            EXPECT_EQ(records->cdsQG010->fieldByName(QStringLiteral("CNT_NO")).asString(), QStringLiteral("2"));
        }
    }
    {
        std::unique_ptr<TfrmQGS015> profile(forms::createForm<TfrmQGS015>());
        profile->edtSearchLAB_NO->setText(QStringLiteral("1699000"));
        test::FormDriver(profile.get()).press(Qt::Key_F3);
        EXPECT_EQ(profile->Shown(QStringLiteral("LAB_NO"))->text(), QStringLiteral("16990002"));
        EXPECT_EQ(profile->Shown(QStringLiteral("CNT_NO"))->text(), QStringLiteral("2"));
    }
    {
        std::unique_ptr<TfrmQGI240> notices(forms::createForm<TfrmQGI240>());
        notices->medSearch_YM->setText(QStringLiteral("201803"));
        test::FormDriver(notices.get()).press(Qt::Key_F3);
        data::DataSet *listed = notices->notices.at(0).cds;
        ASSERT_EQ(listed->recordCount(), 2); // the notice and the total row
        listed->first();
        EXPECT_EQ(listed->fieldByName(QStringLiteral("LAB_K_NAME")).asString(), QStringLiteral("두번온"));
        // The resident-number picker names him once, with the number he reads masked, which a pick
        // does not hand on as a number to store.
        TPopupBtn *picker = notices->notices.at(0).ppwKey;
        db::Query people(*keeper, picker->LinkSQL().join(u'\n'));
        people.bind(QStringLiteral("pRESI_NO"), QStringLiteral("두번온")).exec();
        QStringList rows;
        while (people.next())
            rows << people.str(0) + u'|' + people.str(1);
        EXPECT_EQ(rows, QStringList { QStringLiteral("850202-1******|두번온") });
        test::FormDriver driver(notices.get());
        driver.press(Qt::Key_F4);
        listed->fieldByName(QStringLiteral("RESI_NO")).setAsString(QStringLiteral("850202-1234561"));
        notices->notices.at(0).dedKey->setText(QStringLiteral("두번"));
        picker->PopupClick();
        EXPECT_EQ(listed->fieldByName(QStringLiteral("RESI_NO")).asString(), QString());
        EXPECT_EQ(listed->fieldByName(QStringLiteral("LAB_K_NAME")).asString(), QStringLiteral("두번온"));
        driver.click(QStringLiteral("bbtCancel"));
    }
    frmZZD000 = nullptr;
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u' ').toStdString();

    EXPECT_EQ(scalar(*keeper,
                  QStringLiteral("SELECT string_agg(PERSON_NO, ',' ORDER BY LAB_NO) FROM insa_lab_people()"
                                 " WHERE LAB_NO LIKE '1699%'")),
        QStringLiteral("16990001,16990001"));
    const std::vector<Refusal> refused = {
        { labour, "SELECT RESI_NO_PDX FROM QG010MS", "permission denied" },
        { labour, "SELECT INSA_PD_INDEX('8502021234561')", "permission denied" },
        { labour, "SELECT EMP_SOC_ID_PDX FROM QA220MS", "permission denied" },
        { labour, "SELECT * FROM insa_lab_notice_names('QA220MS')", "ORA-20970" },
        { Team, "SELECT * FROM insa_lab_people()", "permission denied" },
        { Team, "SELECT * FROM insa_lab_notice_names('QG180MS')", "permission denied" },
    };
    expectRefused(refused);
    s_admin->execute(QStringLiteral("DELETE FROM QG180MS WHERE PAY_YM = '201803'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO LIKE '1699%'"));
}

TEST_F(RolesTest, TheLabourerAndPartTimerTablesAreWrittenAsTheirScreensWrite)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString settlement = s_keepers.value(QStringLiteral("settlement"));
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    const QString dept = scalar(*s_admin, QStringLiteral("SELECT MIN(DEPT_CODE) FROM QG010MS WHERE DEPT_CODE > '0'"));
    ASSERT_FALSE(dept.isEmpty());
    s_admin->execute(QStringLiteral("INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES"
                                    " ('%1', 'INSA', 'QGI125', 'Y'), ('%2', 'INSA', 'QGI010', 'Y'),"
                                    " ('%3', 'INSA', 'QGI030', 'Y')")
                         .arg(Clerk, settlement, Hr));
    // A serving labourer and a leaving one, each with a card; the leaving one's card given out once.
    s_admin->execute(QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE,"
                                    " LAB_END_DATE) VALUES ('16990021', '갑', '%1', '%1', '2090-01-01', NULL),"
                                    " ('16990022', '을', '%1', '%1', '2090-01-01', '2091-01-31')")
                         .arg(dept));
    s_admin->execute(QStringLiteral("INSERT INTO QG014DT (LAB_NO, PROV_CODE, PROV_PRIC, PROV_DATE, PROV_CNT) VALUES"
                                    " ('16990021', '01', 5000, '2091-01-02', 1)"));
    s_admin->execute(QStringLiteral("INSERT INTO QG060MS (LAB_NO, STAN_DATE, DAY_COST, TIME_COST) VALUES"
                                    " ('16990021', '2091-01-01', 90000, 11250)"));
    s_admin->execute(QStringLiteral("INSERT INTO QI120MS (MPCM_NO, MPCM_K_NAME) VALUES ('17906001', '기')"));
    s_admin->execute(QStringLiteral(
        "INSERT INTO QG310MS (ACCEPT_NO, RF_NUMBER, MEMBER_NO, LAB_NO, USE_YN, NOTICE1, ACCEPT_AC_DATE) VALUES"
        " ('9901', 'RF9901', '9099000001', '1699002100', 'Y', ' ', '20141201'), ('9902', 'RF9902', '9099000002',"
        " '1699002200', 'Y', ' ', '20141201')"));
    s_admin->execute(QStringLiteral("INSERT INTO QG310DT (SEQ_NO, RF_NUMBER, MEMBER_NO, LAB_NO, CARD_PROV_DATE) VALUES"
                                    " (1, 'RF9902', '9099000002', '1699002200', '20910102')"));
    // Two applications still open (one never marked) and a confirmed one.
    s_admin->execute(QStringLiteral("INSERT INTO QG910MS (LAB_NO, LAB_K_NAME, ACCEPT_FLAG, WORK_FORM) VALUES"
                                    " ('99000001', '병', 'N', '사원'), ('99000002', '정', 'A', '사원'),"
                                    " ('99000003', '무', NULL, '사원')"));
    const char *flagMenu = "미선택(N), 선택(Y), 불가(X)로만";
    // A part-timer with a settled period (January) and an open one (February), a day in each.
    s_admin->execute(QStringLiteral("INSERT INTO QK010MS (PART_NO, PART_K_NAME) VALUES ('99990001', '무')"));
    s_admin->execute(QStringLiteral("INSERT INTO QK020MS (PART_NO, WORK_FROM_DATE, WORK_TO_DATE, WORK_TIME_PAY) VALUES"
                                    " ('99990001', '2091-01-01', '2091-01-31', 10000),"
                                    " ('99990001', '2091-02-01', '2091-02-28', 10000)"));
    s_admin->execute(QStringLiteral("INSERT INTO QK021DT (PART_NO, WORK_DATE, WORK_TIME) VALUES"
                                    " ('99990001', '2091-01-10', 8), ('99990001', '2091-02-10', 8)"));
    s_admin->execute(QStringLiteral("INSERT INTO QK030MS (PAY_YM, PAY_DATE, PART_NO, WORK_FROM_DATE, WORK_TO_DATE)"
                                    " VALUES ('209102', '2091-02-10', '99990001', '2091-01-01', '2091-01-31')"));
    const auto period = [](const char *from, const char *to) {
        return QStringLiteral("INSERT INTO QK020MS (PART_NO, WORK_FROM_DATE, WORK_TO_DATE, PART_AFF_DEPT_CODE,"
                              " WORK_TIME_PAY, PAY_DATE) VALUES ('99990001', '%1', '%2', '2100', 10000, '')")
            .arg(QLatin1String(from), QLatin1String(to));
    };
    const auto workDay = [](const char *day) {
        return QStringLiteral("INSERT INTO QK021DT (PART_NO, WORK_DATE, WORK_TIME, WORK_OT_TIME, WORK_NI_TIME) VALUES"
                              " ('99990001', '%1', 8, 0, 0)")
            .arg(QLatin1String(day));
    };
    const auto card = [](const char *rf, const char *holder, const char *use) {
        return QStringLiteral("INSERT INTO QG310MS (ACCEPT_NO, RF_NUMBER, MEMBER_NO, LAB_NO, LAB_K_NAME, USE_YN,"
                              " WORK_REM) VALUES ('9903', '%1', '9099000003', '%2', ' ', '%3', ' ')")
            .arg(QLatin1String(rf), QLatin1String(holder), QLatin1String(use));
    };
    // A contractor's staff member under a number of this year's counter: drawn in the statement's
    // transaction (as the screen draws it), or not; `earlier` the number before the one drawn, which
    // an earlier transaction drew (the counter stands past it, below).
    const auto staff = [](bool drawn, bool earlier = false) {
        return QStringLiteral(
            "DO $b$ DECLARE p text := '17' || substr(insa_today(), 3, 2); n numeric; BEGIN%1 INSERT INTO QI120MS"
            " (MPCM_NO, MPCM_K_NAME) VALUES (p || lpad(%2::text, 4, '0'), '경'); END $b$")
            .arg(drawn ? QStringLiteral(" INSERT INTO ZX950MS (SEQ_KIND, SEQ_PREFIX, LAST_NO) VALUES ('QI120', p,"
                                        " insa_counter_start('QI120', p)) ON CONFLICT (SEQ_KIND, SEQ_PREFIX) DO"
                                        " NOTHING; UPDATE ZX950MS SET LAST_NO = LAST_NO + 1 WHERE SEQ_KIND = 'QI120'"
                                        " AND SEQ_PREFIX = p RETURNING LAST_NO INTO n;")
                       : QString(),
                !drawn        ? QStringLiteral("6990")
                    : earlier ? QStringLiteral("(n - 1)")
                              : QStringLiteral("n"));
    };
    s_admin->execute(QStringLiteral("INSERT INTO ZX950MS (SEQ_KIND, SEQ_PREFIX, LAST_NO) SELECT 'QI120', p,"
                                    " insa_counter_start('QI120', p) + 1 FROM (SELECT '17' || substr(insa_today(), 3,"
                                    " 2) AS p) x ON CONFLICT DO NOTHING"));
    const QString openPeriod = QStringLiteral(" WHERE PART_NO = '99990001' AND WORK_FROM_DATE = '2091-02-01'");
    const QString settledPeriod = QStringLiteral(" WHERE PART_NO = '99990001' AND WORK_FROM_DATE = '2091-01-01'");
    const std::vector<WriteCase> cases {
        // The equipment: the records and the equipment screen; a labourer pay screen writes none.
        { Clerk, "UPDATE QG014DT SET PROV_CNT = 9", "permission denied" },
        { Clerk, "DELETE FROM QG014DT WHERE LAB_NO = '16990021'", "permission denied" },
        { labour,
            "UPDATE QG014DT SET PROV_CODE = '02', PROV_PRIC = 6000, PROV_DATE = '2091-01-03', RETU_DATE = '2091-01-10',"
            " PROV_CNT = 1, RETU_CNT = 1, PROV_REM = '반납' WHERE LAB_NO = '16990021' AND PROV_CODE = '01'",
            "" },
        { labour, "DELETE FROM QG014DT WHERE LAB_NO = '16990021' AND PROV_CODE = '01'", "" },
        // The cards: registered blank and in use, numbered, assigned; their registration columns
        // and holders' history as no screen writes them.
        { Clerk, "UPDATE QG310MS SET USE_YN = 'N'", "permission denied" },
        { labour, card("RF9903", "1699002100", "Y"), "새 카드만" },
        { labour, card(" ", " ", "N"), "새 카드만" },
        { labour, "UPDATE QG310MS SET NOTICE1 = '공지' WHERE ACCEPT_NO = '9901'", "NOTICE1" },
        { labour, "UPDATE QG310MS SET ACCEPT_AC_DATE = NULL WHERE ACCEPT_NO = '9901'", "ACCEPT_AC_DATE" },
        { labour, "UPDATE QG310MS SET MEMBER_NO = '9099000009', WORK_REM = 'x' WHERE ACCEPT_NO = '9901'", "" },
        { labour,
            "INSERT INTO QG310MS (ACCEPT_NO, RF_NUMBER, MEMBER_NO, LAB_NO, LAB_K_NAME, WORK_CODE, WORK_NAME, WORK_AREA,"
            " WORK_AREA_NAME, LAB_BGN_DATE, LAB_END_DATE, ACCEPT_AC_DATE, ACCEPT_RE_DATE, RESI_NO, LAB_SEX, NOTICE1,"
            " NOTICE2, NOTICE3, USE_YN, WORK_REM) VALUES ('9903', ' ', '9099000003', ' ', ' ', ' ', '인사', ' ', ' ',"
            " '20141201', '20151231', '20141201', '20141201', ' ', ' ', ' ', ' ', ' ', 'Y', '비고')",
            "" },
        { labour, "DELETE FROM QG310MS WHERE ACCEPT_NO = '9901'", "" },
        { labour, "UPDATE QG310DT SET SEQ_NO = 2", "SEQ_NO" },
        { labour, "DELETE FROM QG310DT", "refused" },
        { labour,
            "UPDATE QG310DT SET LAB_NO = '1699002100', LAB_K_NAME = '갑', CARD_RETU_DATE = '20910131' WHERE"
            " RF_NUMBER = 'RF9902' AND SEQ_NO = 1",
            "" },
        // The records switch a leaving labourer's cards off, and nothing else of them.
        { settlement, "UPDATE QG310MS SET USE_YN = 'N' WHERE LAB_NO = '1699002100'", "퇴사한 노무자" },
        { settlement, "UPDATE QG310MS SET RF_NUMBER = 'X' WHERE LAB_NO = '1699002200'", "RF_NUMBER" },
        { settlement, "UPDATE QG310MS SET USE_YN = 'N' WHERE LAB_NO = '1699002200'", "" },
        // The applications: an open one marked and corrected, none confirmed but by HR's
        // confirmation, a confirmed one neither changed nor removed.
        { labour, "UPDATE QG910MS SET ACCEPT_FLAG = 'A' WHERE LAB_NO = '99000001'", "인사 담당자" },
        { labour, "UPDATE QG910MS SET LAB_REM = '재검토' WHERE LAB_NO = '99000002'", "이미 등록되었습니다" },
        { labour, "UPDATE QG910MS SET ACCEPT_FLAG = 'N' WHERE LAB_NO = '99000002'", "이미 등록되었습니다" },
        { labour, "DELETE FROM QG910MS WHERE LAB_NO = '99000002'", "이미 등록되었습니다" },
        { labour, "UPDATE QG910MS SET WORK_FORM = '경기도우미' WHERE LAB_NO = '99000001'", "WORK_FORM" },
        { labour, "UPDATE QG910MS SET ACCEPT_FLAG = 'Y', LAB_REM = '면접' WHERE LAB_NO = '99000001'", "" },
        // ... marked only as its menu marks it, a save writing back the flag as it stands.
        { labour, "UPDATE QG910MS SET ACCEPT_FLAG = 'Z' WHERE LAB_NO = '99000001'", flagMenu },
        { labour, "UPDATE QG910MS SET ACCEPT_FLAG = 'a' WHERE LAB_NO = '99000001'", flagMenu },
        { labour, "UPDATE QG910MS SET ACCEPT_FLAG = NULL WHERE LAB_NO = '99000001'", flagMenu },
        { labour, "UPDATE QG910MS SET ACCEPT_FLAG = 'X' WHERE LAB_NO = '99000001'", "" },
        { labour, "UPDATE QG910MS SET ACCEPT_FLAG = NULL, LAB_REM = '면접' WHERE LAB_NO = '99000003'", "" },
        { Hr, "UPDATE QG910MS SET ACCEPT_FLAG = 'A', LAB_REM = '확정' WHERE LAB_NO = '99000001'", "확정 작업으로만" },
        { Hr, "UPDATE QG910MS SET ACCEPT_FLAG = 'A' WHERE LAB_NO = '99000001'", "" },
        { Hr,
            "INSERT INTO QG014DT (LAB_NO, PROV_CODE, PROV_PRIC, PROV_DATE, PROV_CNT) VALUES ('16990021', '21', 5000,"
            " '2091-01-02', 1)",
            "" },
        { Hr, "INSERT INTO QG014DT (LAB_NO, PROV_CODE, RETU_DATE) VALUES ('16990021', '21', '2091-01-03')",
            "RETU_DATE" },
        { labour, "DELETE FROM QG910MS WHERE LAB_NO = '99000001'", "" },
        // The part-timers' periods: a settled one neither changed nor removed; a period ends on or
        // after its start and overlaps no other.
        { labour, "UPDATE QK020MS SET WORK_TIME_PAY = 1" + settledPeriod, "정산 데이타가 있으므로, 수정" },
        { labour, "DELETE FROM QK020MS" + settledPeriod, "정산 데이타가 있으므로, 삭제" },
        { labour, "UPDATE QK020MS SET WORK_FROM_DATE = '2091-01-02'" + settledPeriod, "정산 데이타가" },
        { labour, "UPDATE QK020MS SET WORK_TO_DATE = '2091-01-15'" + openPeriod, "근무종료일을 제대로" },
        { labour, "UPDATE QK020MS SET WORK_TO_DATE = NULL, PAY_DATE = NULL" + openPeriod, "refused" },
        { labour, period("2091-02-20", "2091-03-10"), "다른 계약기간과 겹칩니다" },
        { labour, period("2091-3-1", "2091-03-31"), "날짜 형식" },
        { labour, period("2091-03-01", "2091-3-31"), "근무종료일을 제대로" },
        { labour, period("2091-03-01", "2091-03-31"), "" },
        { labour, "UPDATE QK020MS SET WORK_TO_DATE = '2091-02-27', WORK_SET_PAY = 500" + openPeriod, "" },
        { labour, "UPDATE QK020MS SET WORK_TIME = 8, WORK_OT_TIME = 0, WORK_NI_TIME = 0" + settledPeriod, "" },
        { labour, "DELETE FROM QK020MS" + openPeriod, "" },
        // ... and their days: none of a settled period, none outside every period.
        { labour, "UPDATE QK021DT SET WORK_TIME = 4 WHERE WORK_DATE = '2091-01-10'", "정산 데이타가 있으므로, 수정" },
        { labour, "DELETE FROM QK021DT WHERE WORK_DATE = '2091-01-10'", "정산 데이타가" },
        { labour, "UPDATE QK021DT SET WORK_DATE = '2091-01-11' WHERE WORK_DATE = '2091-02-10'", "정산 데이타가" },
        { labour, workDay("2091-01-12"), "정산 데이타가" },
        { labour, workDay("2091-04-01"), "계약기간을 벗어났습니다" },
        { labour, workDay("2091-2-11"), "날짜 형식" },
        { labour, workDay("2091-02-11"), "" },
        { labour, "UPDATE QK021DT SET WORK_DATE = '2091-02-12', WORK_TIME = 4 WHERE WORK_DATE = '2091-02-10'", "" },
        { labour, "DELETE FROM QK021DT WHERE WORK_DATE = '2091-02-10'", "" },
        // ... the deduction never below zero, a day's hours within the day and its night window.
        { labour, "UPDATE QK020MS SET WORK_OTH_PAY = -2600000" + openPeriod, "기타공제를 제대로" },
        { labour, "UPDATE QK020MS SET WORK_OTH_PAY = 0" + openPeriod, "" },
        { labour, "UPDATE QK021DT SET WORK_TIME = 30 WHERE WORK_DATE = '2091-02-10'", "24시간을 넘을 수 없습니다" },
        { labour, "UPDATE QK021DT SET WORK_OT_TIME = 16.5 WHERE WORK_DATE = '2091-02-10'",
            "24시간을 넘을 수 없습니다" },
        { labour, "UPDATE QK021DT SET WORK_OT_TIME = -2 WHERE WORK_DATE = '2091-02-10'", "연장근무를 제대로" },
        { labour, "UPDATE QK021DT SET WORK_TIME = 16, WORK_NI_TIME = 8.5 WHERE WORK_DATE = '2091-02-10'",
            "8시간을 넘을 수 없습니다" },
        { labour, "UPDATE QK021DT SET WORK_TIME = 4, WORK_OT_TIME = 1, WORK_NI_TIME = 6 WHERE WORK_DATE = '2091-02-10'",
            "합을 넘을 수 없습니다" },
        { labour,
            "INSERT INTO QK021DT (PART_NO, WORK_DATE, WORK_TIME, WORK_OT_TIME, WORK_NI_TIME) VALUES ('99990001',"
            " '2091-02-13', 20, 5, 0)",
            "24시간을 넘을 수 없습니다" },
        { labour,
            "UPDATE QK021DT SET WORK_TIME = 16, WORK_OT_TIME = 8, WORK_NI_TIME = 8 WHERE WORK_DATE = '2091-02-10'",
            "" },
        // The wage rows: with their wages, from a day in its one format.
        { labour, "UPDATE QG060MS SET STAN_DATE = '2091-1-5' WHERE LAB_NO = '16990021'", "날짜 형식" },
        { labour, "UPDATE QG060MS SET TIME_COST = NULL WHERE LAB_NO = '16990021'", "시급은 반드시" },
        { labour, "INSERT INTO QG060MS (LAB_NO, STAN_DATE, TIME_COST) VALUES ('16990021', '2091-02-01', 11250)",
            "일급은 반드시" },
        { labour, "UPDATE QG060MS SET STAN_DATE = '2091-01-05', DAY_COST = 95000 WHERE LAB_NO = '16990021'", "" },
        { labour, "DELETE FROM QG060MS WHERE LAB_NO = '16990021'", "" },
        // The contractors' staff: added under a number drawn for them, never renumbered.
        { welfare, staff(false), "새로 받은" },
        { welfare, "UPDATE QI120MS SET MPCM_NO = '17906002' WHERE MPCM_NO = '17906001'", "MPCM_NO" },
        { welfare, staff(true, true), "새로 받은" },
        { welfare, staff(true), "" },
        { welfare, "UPDATE QI120MS SET MPCM_K_NAME = '기순', MPCM_REM = '전출' WHERE MPCM_NO = '17906001'", "" },
        { welfare, "DELETE FROM QI120MS WHERE MPCM_NO = '17906001'", "" },
    };
    const QStringList tables { QStringLiteral("QG014DT"), QStringLiteral("QG310MS"), QStringLiteral("QG310DT"),
        QStringLiteral("QG910MS"), QStringLiteral("QK020MS"), QStringLiteral("QK021DT"), QStringLiteral("QG060MS"),
        QStringLiteral("QI120MS"), QStringLiteral("ZX950MS") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(tables), before);

    s_admin->execute(QStringLiteral("DELETE FROM QK030MS WHERE PART_NO = '99990001'"));
    s_admin->execute(QStringLiteral("DELETE FROM QK021DT WHERE PART_NO = '99990001'"));
    s_admin->execute(QStringLiteral("DELETE FROM QK020MS WHERE PART_NO = '99990001'"));
    s_admin->execute(QStringLiteral("DELETE FROM QK010MS WHERE PART_NO = '99990001'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG910MS WHERE LAB_NO IN ('99000001', '99000002', '99000003')"));
    s_admin->execute(QStringLiteral("DELETE FROM QG310DT WHERE RF_NUMBER = 'RF9902'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG310MS WHERE ACCEPT_NO IN ('9901', '9902')"));
    s_admin->execute(QStringLiteral("DELETE FROM QG014DT WHERE LAB_NO = '16990021'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG060MS WHERE LAB_NO = '16990021'"));
    s_admin->execute(QStringLiteral("DELETE FROM QI120MS WHERE MPCM_NO = '17906001'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO IN ('16990021', '16990022')"));
    s_admin->execute(QStringLiteral("DELETE FROM ZA150MS WHERE (EMP_NO = '%1' AND PROGRAM_ID = 'QGI125')"
                                    " OR (EMP_NO = '%2' AND PROGRAM_ID = 'QGI010') OR (EMP_NO = '%3' AND PROGRAM_ID ="
                                    " 'QGI030')")
                         .arg(Clerk, settlement, Hr));
}

// A part-timer's period as its screen (QKI020) saves it, as the labour keeper's role: either
// department one its pickers offer (both list the whole of today's chart, a department without
// people too) or none, as a period saved without a pick; a code the period keeps stays.
TEST_F(RolesTest, ThePartTimePeriodsKeepTheDepartmentsTheirPickersOffer)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    s_admin->execute(QStringLiteral("INSERT INTO QK010MS (PART_NO, PART_K_NAME) VALUES ('99990061', '무')"));
    // A period under departments that today's chart no longer holds.
    s_admin->execute(QStringLiteral("INSERT INTO QK020MS (PART_NO, WORK_FROM_DATE, WORK_TO_DATE, PART_AFF_DEPT_CODE,"
                                    " PART_ACC_DEPT_CODE, WORK_TIME_PAY) VALUES ('99990061', '2091-01-01',"
                                    " '2091-01-31', '7777', '7777', 10000)"));
    const auto period = [](const char *aff, const char *acc) {
        return QStringLiteral("INSERT INTO QK020MS (PART_NO, WORK_FROM_DATE, WORK_TO_DATE, PART_AFF_DEPT_CODE,"
                              " PART_ACC_DEPT_CODE, WORK_TIME_PAY, WORK_TRAF_PAY, WORK_SET_PAY, WORK_OTH_PAY, PAY_DATE)"
                              " VALUES ('99990061', '2091-02-01', '2091-02-28', %1, %2, NULL, NULL, NULL, NULL, NULL)")
            .arg(QLatin1String(aff), QLatin1String(acc));
    };
    const auto changed = [](const char *set) {
        return QStringLiteral("UPDATE QK020MS SET %1 WHERE PART_NO = '99990061'").arg(QLatin1String(set));
    };
    expectWritesKeep(
        {
            { labour, period("'9999'", "'2100'"), "인사부서를 제대로 입력하세요.(PART_AFF_DEPT_CODE: 9999" },
            { labour, period("'2100'", "'ZZZZ'"), "회계부서를 제대로 입력하세요.(PART_ACC_DEPT_CODE: ZZZZ" },
            { labour, changed("PART_AFF_DEPT_CODE = '7776'"), "인사부서를 제대로 입력하세요." },
            { labour, changed("PART_ACC_DEPT_CODE = '9999', WORK_SET_PAY = 500"), "회계부서를 제대로 입력하세요." },
            // The pickers' departments (the cost department 9100, which carries no people, as either),
            // none picked and no amounts typed, the kept codes written back with the row.
            { labour, period("'9100'", "'2200'"), "" },
            { labour, period("NULL", "NULL"), "" },
            { labour, changed("PART_ACC_DEPT_CODE = '9100'"), "" },
            { labour, changed("PART_AFF_DEPT_CODE = '7777', PART_ACC_DEPT_CODE = '7777', WORK_SET_PAY = 500"), "" },
        },
        { QStringLiteral("QK020MS") });
    s_admin->execute(QStringLiteral("DELETE FROM QK020MS WHERE PART_NO = '99990061'"));
    s_admin->execute(QStringLiteral("DELETE FROM QK010MS WHERE PART_NO = '99990061'"));
}

// The labourers' pay results and the part-time settlements are written as their runs write them:
// a month (a pay day) settled once, by its run's first write, one row per labourer the run counts
// (per contract period of the pay day that pays something), left open; closed, reopened and
// cancelled whole, a month's closing with the labour closing's pay flag; by those screens alone.
// The refused statements change nothing; the screens' closings, cancellation and settlement land.
TEST_F(RolesTest, TheLabourPayAndPartTimeSettlementsAreWrittenAsTheirRunsWrite)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString settlement = s_keepers.value(QStringLiteral("settlement"));
    giveProgram(settlement, QStringLiteral("QGI010"), true);
    // Labourers: 41 worked in the periods of 2091-02, -03, -05 and -08, 42 never, 43 in 2091-02 and -08.
    s_admin->execute(QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, LAB_BGN_DATE) VALUES"
                                    " ('16990041', '갑', '2090-01-01'), ('16990042', '을', '2090-01-01'),"
                                    " ('16990043', '병', '2090-01-01')"));
    s_admin->execute(
        QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND) VALUES ('16990041', '2091-02-02',"
                       " '0'), ('16990041', '2091-03-02', '0'), ('16990041', '2091-05-02', '0'),"
                       " ('16990043', '2091-02-03', '0'), ('16990041', '2091-08-03', '0'), ('16990043', '2091-08-03',"
                       " '0')"));
    // 2091-01 settled and closed with the labour closing, 2091-02 and -03 settled and open, 2091-06
    // and -07 closed.
    s_admin->execute(QStringLiteral("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, PAY_DATE, PAY_CLOSE_YN) VALUES"
                                    " ('209101', '16990041', '2091-01-15', 'Y'), ('209101', '16990042', '2091-01-15',"
                                    " 'Y'), ('209102', '16990041', '2091-02-15', 'N'), ('209102', '16990042',"
                                    " '2091-02-15', 'N'), ('209103', '16990041', '2091-03-15', 'N'), ('209106',"
                                    " '16990041', '2091-06-15', 'Y'), ('209107', '16990041', '2091-07-15', 'Y')"));
    s_admin->execute(QStringLiteral("INSERT INTO QG110MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES"
                                    " ('209101', '1', '1', '1'), ('209106', '1', '1', '1'), ('209107', '1', '1',"
                                    " '1')"));
    // Part-timers: 51's periods paid on 2091-02-10 (settled), 03-10, 04-10 (no day, no allowance)
    // and 05-10; 52's on 2091-02-10, one settled, one not; both May's on 06-10.
    s_admin->execute(QStringLiteral("INSERT INTO QK010MS (PART_NO, PART_K_NAME) VALUES ('99990051', '무'),"
                                    " ('99990052', '기')"));
    s_admin->execute(QStringLiteral(
        "INSERT INTO QK020MS (PART_NO, WORK_FROM_DATE, WORK_TO_DATE, WORK_TIME_PAY, PAY_DATE) VALUES"
        " ('99990051', '2091-01-01', '2091-01-31', 10000, '2091-02-10'), ('99990051', '2091-02-01', '2091-02-28',"
        " 10000, '2091-03-10'), ('99990051', '2091-03-01', '2091-03-31', 10000, '2091-04-10'), ('99990051',"
        " '2091-04-01', '2091-04-30', 10000, '2091-05-10'), ('99990052', '2091-01-01', '2091-01-31', 10000,"
        " '2091-02-10'), ('99990052', '2091-02-01', '2091-02-05', 10000, '2091-02-10'), ('99990051', '2091-05-01',"
        " '2091-05-31', 10000, '2091-06-10'), ('99990052', '2091-05-01', '2091-05-31', 10000, '2091-06-10')"));
    s_admin->execute(QStringLiteral("INSERT INTO QK021DT (PART_NO, WORK_DATE, WORK_TIME) VALUES ('99990051',"
                                    " '2091-01-10', 8), ('99990051', '2091-02-10', 8), ('99990051', '2091-04-10', 8),"
                                    " ('99990052', '2091-01-11', 8), ('99990052', '2091-02-02', 8), ('99990051',"
                                    " '2091-05-12', 8), ('99990052', '2091-05-12', 8)"));
    s_admin->execute(QStringLiteral("INSERT INTO QK030MS (PAY_YM, PAY_DATE, PART_NO, WORK_FROM_DATE, WORK_TO_DATE,"
                                    " CLOSE_YN) VALUES ('209102', '2091-02-10', '99990051', '2091-01-01', '2091-01-31',"
                                    " 'N'), ('209102', '2091-02-10', '99990052', '2091-01-01', '2091-01-31', 'N')"));
    // Their wage rows (no insurance deducted).
    s_admin->execute(QStringLiteral("INSERT INTO QG060MS (LAB_NO, STAN_DATE, DAY_COST, TIME_COST) VALUES ('16990041',"
                                    " '2090-01-01', 100000, 12500), ('16990042', '2090-01-01', 100000, 12500),"
                                    " ('16990043', '2090-01-01', 100000, 12500)"));
    const auto result = [](const char *month, const char *lab, const char *flag) {
        return "INSERT INTO QG120MS " + labourPayRow(QLatin1String(month), QLatin1String(lab), QLatin1String(flag));
    };
    // August's run of both labourers who worked in its period.
    const QString august = result("209108", "16990041", "'N'") + " UNION ALL "
        + labourPayRow(QStringLiteral("209108"), QStringLiteral("16990043"));
    // A part-time settlement row with the figures the settlement computes (insa_part_time_pay), in
    // the window the screen opened today fixes (the first of the month to today) unless given.
    const QString today = dayFrom(0), monthStart = today.left(8) + QStringLiteral("01");
    const auto settledRow = [&today, &monthStart](const char *month, const char *part, const char *from, const char *to,
                                const char *day, const QString &window = QString()) {
        const QString due = scalar(*s_admin,
            QStringLiteral("SELECT insa_part_time_pay('%1', '%2', '%3', '%4')::text")
                .arg(QLatin1String(part), QLatin1String(from), QLatin1String(to), QLatin1String(day)));
        const QString d = QLatin1String(day);
        return QStringLiteral("SELECT * FROM jsonb_populate_record(NULL::QK030MS, '%1'::jsonb || jsonb_build_object("
                              "'pay_ym', '%2', 'pay_date', '%3', 'part_no', '%4', 'work_from_date', '%5',"
                              " 'work_to_date', '%6', 'close_yn', 'N', %7))")
            .arg(due, QLatin1String(month), d, QLatin1String(part), QLatin1String(from), QLatin1String(to),
                window.isEmpty() ? QStringLiteral("'pay_from_date', '%1', 'pay_to_date', '%2'").arg(monthStart, today)
                                 : window);
    };
    const auto exact = [&settledRow](const char *month, const char *part, const char *from, const char *to,
                           const char *day, const QString &window = QString()) {
        return "INSERT INTO QK030MS " + settledRow(month, part, from, to, day, window);
    };
    const auto windowOf = [](const QString &from, const QString &to) {
        return QStringLiteral("'pay_from_date', '%1', 'pay_to_date', '%2'").arg(from, to);
    };
    // A window of an earlier month and one that ends tomorrow.
    const QString earlier = dayFrom(-40), tomorrow = dayFrom(1);
    const QString open = QStringLiteral(" WHERE OCCU_MONT = '209102'");
    const QString payDay = QStringLiteral(" WHERE PAY_YM = '209102' AND PAY_DATE = '2091-02-10'");
    // Statements of one transaction, the checks of its commit made at once after them.
    const auto committed = [](const QStringList &statements) {
        return QStringLiteral("DO $b$ BEGIN %1; SET CONSTRAINTS ALL IMMEDIATE; END $b$")
            .arg(statements.join(QStringLiteral("; ")));
    };
    const QString checked = QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE");
    const auto ended = [](const char *lab, const char *day) {
        return QStringLiteral("UPDATE QG010MS SET LAB_END_DATE = %1 WHERE LAB_NO = '%2'")
            .arg(day ? QStringLiteral("'%1'").arg(QLatin1String(day)) : QStringLiteral("NULL"), QLatin1String(lab));
    };
    const auto paidOn = [](const char *part, const char *from, const char *day) {
        return QStringLiteral("UPDATE QK020MS SET PAY_DATE = '%1' WHERE PART_NO = '%2' AND WORK_FROM_DATE = '%3'")
            .arg(QLatin1String(day), QLatin1String(part), QLatin1String(from));
    };
    const std::vector<WriteCase> cases {
        // The labour pay run: a month whose month before is closed or unsettled, settled once, of
        // the labourers it counts, open, paid on a real day.
        { labour, result("209103", "16990041", "'N'"), "전월 급여가 마감되지 않았습니다" },
        { labour, result("209105", "16990042", "'N'"), "정산 대상이 아닙니다" },
        { labour, result("209102", "16990043", "'N'"), "자료가 존재 합니다" },
        { labour, result("209105", "16990041", "NULL"), "마감되지 않은(N) 자료로만" },
        { labour, result("209105", "16990041", "'N'").replace(QLatin1String("2091-05-15"), QLatin1String("2091-05-32")),
            "PAY_DATE: '2091-05-32'" },
        { labour, result("209105", "16990041", "'N'"), "" },
        // ... all of them: a month of two counted labourers left with one of them, or paying one the
        // run no longer counts (his contract ended before the period by the same statement).
        { labour, result("209108", "16990041", "'N'"), "정산되지 않은 노무자 16990043" },
        { labour,
            "WITH gone AS (UPDATE QG010MS SET LAB_END_DATE = '2091-07-10' WHERE LAB_NO = '16990043' RETURNING 1) "
                + august,
            "자료가 없는 노무자 16990043" },
        // ... as the transaction ends, whatever the order: a run of the month for some, the others
        // taken out of its count around it (their contract ended, then given back after the
        // month's check), or a labourer taken out after the run; a contract changed outside the
        // run's count still lands.
        { labour,
            committed({ ended("16990043", "2091-07-10"), result("209108", "16990041", "'N'"), checked,
                ended("16990043", nullptr) }),
            "정산되지 않은 노무자 16990043" },
        { labour, committed({ august, checked, ended("16990043", "2091-07-10") }), "자료가 없는 노무자 16990043" },
        { labour, committed({ august, checked, ended("16990043", "2091-08-20") }), "" },
        // ... judged again as the transaction ends after a check made before it.
        { labour,
            committed({ result("209105", "16990041", "'N'"), checked, QStringLiteral("SET CONSTRAINTS ALL DEFERRED"),
                result("209108", "16990041", "'N'") }),
            "정산되지 않은 노무자 16990043" },
        // ... closed and reopened by month with the labour closing, cancelled by month, its
        // figures written by the run alone.
        { labour, "UPDATE QG120MS SET PAY_CLOSE_YN = 'Y'" + open + " AND LAB_NO = '16990041'", "자료 전체가 함께" },
        { labour, "UPDATE QG120MS SET PAY_CLOSE_YN = 'N' WHERE OCCU_MONT = '209101' AND LAB_NO = '16990042'",
            "자료 전체가 함께" },
        { labour, "UPDATE QG120MS SET PAY_CLOSE_YN = 'Y'" + open, "QG110MS PAYM_CLOS" },
        { labour, "UPDATE QG120MS SET PAY_CLOSE_YN = 'N' WHERE OCCU_MONT = '209101'", "QG110MS PAYM_CLOS" },
        { labour, "UPDATE QG120MS SET PAY_CLOSE_YN = 'Y' WHERE OCCU_MONT = '209103'", "[2091-02] 전월급여가 마감되지" },
        { labour, "UPDATE QG120MS SET PAY_CLOSE_YN = 'N' WHERE OCCU_MONT = '209106'",
            "[2091-07] 다음월의 급여가 마감" },
        { labour, "UPDATE QG120MS SET PAY_CLOSE_YN = NULL" + open, "(PAY_CLOSE_YN)" },
        { labour, "UPDATE QG120MS SET TOT_PAYM_AMOU = 5000000" + open, "TOT_PAYM_AMOU" },
        { labour, "DELETE FROM QG120MS" + open + " AND LAB_NO = '16990042'", "정산취소는" },
        { labour, "DELETE FROM QG120MS" + open, "" },
        { settlement, "UPDATE QG120MS SET PAY_CLOSE_YN = 'Y'" + open, "refused" },
        // The part-time settlement: a pay day settled once, its month in its one format.
        { labour, exact("209102", "99990052", "2091-02-01", "2091-02-05", "2091-02-10"), "자료가 존재 합니다" },
        { labour, exact("209113", "99990051", "2091-02-01", "2091-02-28", "2091-03-10"), "PAY_YM: '209113'" },
        // ... every period of the pay day that pays something, in the window the screen fixes as it
        // opens (the first of its day's month to that day), one window for the pay day.
        { labour, exact("209106", "99990051", "2091-05-01", "2091-05-31", "2091-06-10"),
            "정산되지 않은 계약기간 99990052 2091-05-01~2091-05-31" },
        { labour,
            exact("201901", "99990051", "2091-05-01", "2091-05-31", "2091-06-10", windowOf("2019-01-01", "2019-13-02")),
            "PAY_TO_DATE: '2019-13-02'" },
        { labour,
            exact(
                "209106", "99990051", "2091-05-01", "2091-05-31", "2091-06-10", windowOf(today.left(8) + "02", today)),
            "정산 기간은" },
        { labour,
            exact("209106", "99990051", "2091-05-01", "2091-05-31", "2091-06-10",
                windowOf(tomorrow.left(8) + "01", tomorrow)),
            "정산 기간은" },
        { labour,
            exact("209106", "99990051", "2091-05-01", "2091-05-31", "2091-06-10") + " UNION ALL "
                + settledRow("209106", "99990052", "2091-05-01", "2091-05-31", "2091-06-10",
                    windowOf(earlier.left(8) + "01", earlier)),
            "자료 모두에 같습니다" },
        // ... as the transaction ends, whatever the order: a pay day settled for some, the other
        // periods moved to another pay day around it.
        { labour,
            committed({ paidOn("99990052", "2091-05-01", "2091-06-30"),
                exact("209106", "99990051", "2091-05-01", "2091-05-31", "2091-06-10"), checked,
                paidOn("99990052", "2091-05-01", "2091-06-10") }),
            "정산되지 않은 계약기간 99990052 2091-05-01~2091-05-31" },
        // ... closed, reopened and cancelled by pay day, its figures written by the run alone.
        { labour, "UPDATE QK030MS SET CLOSE_YN = 'Y'" + payDay + " AND PART_NO = '99990051'", "자료 전체가 함께" },
        { labour, "UPDATE QK030MS SET CLOSE_YN = 'Y'" + payDay, "" },
        { labour, "UPDATE QK030MS SET TOT_PAY = 9999999" + payDay, "TOT_PAY" },
        { labour, "DELETE FROM QK030MS" + payDay + " AND PART_NO = '99990052'", "정산취소는" },
        { labour, "DELETE FROM QK030MS" + payDay, "" },
        { settlement, "UPDATE QK030MS SET CLOSE_YN = 'Y'" + payDay, "refused" },
    };
    const QStringList tables { QStringLiteral("QG120MS"), QStringLiteral("QG110MS"), QStringLiteral("QK030MS"),
        QStringLiteral("QK020MS") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    // Refused where the server's notes of the transaction would be a table the user made himself (a
    // session of his own, which none of the server's notes are in yet).
    expectWrites({ { labour,
        committed({ QStringLiteral("CREATE TEMP TABLE insa_notes_due (stamp text, note text, judge regproc)"),
            result("209105", "16990041", "'N'") }),
        "확인할 수 없어 저장하지 않습니다" } });
    EXPECT_EQ(fingerprint(tables), before);

    // The screens' own writes land: the month closed and reopened, then cancelled; a pay day settled.
    {
        auto user = signIn(labour);
        const insa::labour::Writer writer { labour, QStringLiteral("10.0.0.1") };
        const QString flags = QStringLiteral("SELECT string_agg(DISTINCT PAY_CLOSE_YN, ',') || ' ' || (SELECT"
                                             " PAYM_CLOS FROM QG110MS WHERE CLOS_MONT = '209102') FROM QG120MS"
                                             " WHERE OCCU_MONT = '209102'");
        EXPECT_EQ(insa::labour::pay::setLabourPayClosed(*user, QStringLiteral("209102"), true, writer),
            insa::labour::pay::CloseRefusal::None);
        EXPECT_EQ(scalar(*s_admin, flags), QStringLiteral("Y 1"));
        EXPECT_EQ(insa::labour::pay::setLabourPayClosed(*user, QStringLiteral("209102"), false, writer),
            insa::labour::pay::CloseRefusal::None);
        EXPECT_EQ(scalar(*s_admin, flags), QStringLiteral("N 0"));
        EXPECT_TRUE(insa::labour::pay::cancelLabourPay(*user, QStringLiteral("209102")));
        EXPECT_EQ(insa::labour::pay::settlePartTimePay(*user,
                      { QStringLiteral("2091-05"), monthStart, today, QStringLiteral("2091-05-10"), labour,
                          QStringLiteral("10.0.0.1") }),
            1);
    }
    EXPECT_EQ(scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM QG120MS WHERE OCCU_MONT = '209102'")),
        QStringLiteral("0"));
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT PART_NO || ' ' || WORK_FROM_DATE || ' ' || CLOSE_YN FROM QK030MS"
                                 " WHERE PAY_DATE = '2091-05-10'")),
        QStringLiteral("99990051 2091-04-01 N"));

    for (const char *sql : { "DELETE FROM QK030MS WHERE PART_NO LIKE '9999005%'",
             "DELETE FROM QK021DT WHERE PART_NO LIKE '9999005%'", "DELETE FROM QK020MS WHERE PART_NO LIKE '9999005%'",
             "DELETE FROM QK010MS WHERE PART_NO LIKE '9999005%'", "DELETE FROM QG120MS WHERE LAB_NO LIKE '1699004%'",
             "DELETE FROM QG110MS WHERE CLOS_MONT IN ('209101', '209102', '209106', '209107')",
             "DELETE FROM QG100MS WHERE LAB_NO LIKE '1699004%'", "DELETE FROM QG060MS WHERE LAB_NO LIKE '1699004%'",
             "DELETE FROM QG010MS WHERE LAB_NO LIKE '1699004%'" })
        s_admin->execute(QString::fromUtf8(sql));
    giveProgram(settlement, QStringLiteral("QGI010"), false);
}

// The part-timers' and labourers' pay carry what their runs compute: the labour keeper's
// settlement (QKI030) lands with the days' hours summed into its periods; a settlement row, a
// period's hours or a labourer's pay typed otherwise is refused, the settlement's closing flag and
// its cancellation still land.
TEST_F(RolesTest, ThePartTimeAndLabourersPayCarryWhatTheirRunsCompute)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString labourer = scalar(*s_admin, QStringLiteral("SELECT MIN(LAB_NO) FROM QG010MS"));
    const QString another = scalar(*s_admin, QStringLiteral("SELECT MAX(LAB_NO) FROM QG010MS"));
    ASSERT_NE(labourer, another);
    // The rates of 2093 as the worked examples have them: exemption 150,000 a day, the lowest bands
    // 6 % and 55 %, the resident tax 10 %, premiums 150 / 50, nothing withheld under 1,000.
    for (const char *sql : { "INSERT INTO QH010MS (FROM_DATE, TODA_DATE, UNEM_RATE) VALUES ('2093-01-01', NULL, 0.9)",
             "INSERT INTO QH020MS (FROM_DATE, TODA_DATE, EXCE_DAIL, RESD_RATE) VALUES ('2093-01-01', NULL, 150000, 10)",
             "INSERT INTO QH022MS (FROM_DATE, TAX_BASI_FROM, TAX_BASI_TO, TAX_RATE) VALUES ('2093-01-01', 0, 14000000, "
             "6)",
             "INSERT INTO QH023MS (FROM_DATE, TAX_CALC_FROM, TAX_CALC_TO, TAX_RATE) VALUES ('2093-01-01', 0, 1300000, "
             "55)",
             "INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, BASE_AMT, RATE) VALUES ('2093-01-01', 'SMALL_TAX', 1,"
             " 1000, NULL), ('2093-01-01', 'LAB_PREM', 1, NULL, 150), ('2093-01-01', 'LAB_PREM', 2, NULL, 50),"
             " ('2093-01-01', 'LAB_PREM', 3, NULL, 50)",
             // A part-timer's January, paid on 10 February, and his February, not yet settled.
             "INSERT INTO QK010MS (PART_NO, PART_K_NAME) VALUES ('99990002', '기')",
             "INSERT INTO QK020MS (PART_NO, WORK_FROM_DATE, WORK_TO_DATE, WORK_TIME_PAY, WORK_TRAF_PAY, WORK_OTH_PAY,"
             " PAY_DATE) VALUES ('99990002', '2093-01-01', '2093-01-31', 25000, 10000, 3000, '2093-02-10'),"
             " ('99990002', '2093-02-01', '2093-02-28', 25000, NULL, NULL, '2093-03-10')",
             "INSERT INTO QK021DT (PART_NO, WORK_DATE, WORK_TIME, WORK_OT_TIME, WORK_NI_TIME) VALUES ('99990002',"
             " '2093-01-05', 8, 2, NULL), ('99990002', '2093-01-06', 8, NULL, NULL), ('99990002', '2093-01-07', 8,"
             " NULL, 1), ('99990002', '2093-02-05', 8, NULL, NULL)" })
        s_admin->execute(QString::fromUtf8(sql));
    s_admin->execute(QStringLiteral("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, TOT_WORK_AMOU, TOT_PAYM_AMOU, TAX_INCM,"
                                    " PAYM_AMOU, PAY_CLOSE_YN) VALUES ('209301', '%1', 100000, 100000, 1000, 99000,"
                                    " 'N')")
                         .arg(labourer));
    // The window the settlement screen fixes as it opens today.
    const std::pair<QString, QString> window { dayFrom(0).left(8) + QStringLiteral("01"), dayFrom(0) };
    {
        auto user = signIn(labour);
        db::StoredProc run(*user, QStringLiteral("PR_QKI030_01"));
        for (const auto &[name, value] : { std::pair { "pPAY_YM", QStringLiteral("2093-02") },
                 { "pPAY_FROM_DATE", window.first }, { "pPAY_TO_DATE", window.second },
                 { "pPAY_DATE", QStringLiteral("2093-02-10") }, { "pU_IP", QStringLiteral("10.0.0.9") } })
            run.setParam(QString::fromLatin1(name), value);
        run.setParam(QStringLiteral("pU_EMP_NO"), labour);
        EXPECT_NO_THROW(run.execProc());
    }
    // 24 hours, 2 extended, 1 at night of 3 days at 25,000: 600,000 + 75,000 + 12,500 and the
    // transport; (697,500 - 450,000) x 6 % x 45 % withheld, 10 % of it beside, the deduction.
    EXPECT_EQ(
        scalar(*s_admin,
            QStringLiteral("SELECT concat_ws(' ', TOT_WORK_DAY, WORK_PAY, OT_PAY, NI_PAY, TOT_PAY, TAX_INCM,"
                           " TAX_RESD, TOT_DEDU_PAY, TOT_REAL_PAY, (SELECT concat_ws(' ', WORK_TIME, WORK_OT_TIME,"
                           " WORK_NI_TIME) FROM QK020MS P WHERE P.PART_NO = K.PART_NO AND P.WORK_FROM_DATE ="
                           " K.WORK_FROM_DATE)) FROM QK030MS K WHERE PART_NO = '99990002'")),
        QStringLiteral("3.0 600000 75000 12500 697500 6680 660 10340 687160 24.0 2.0 1.0"));

    const QString january = QStringLiteral(" WHERE PART_NO = '99990002' AND WORK_FROM_DATE = '2093-01-01'");
    const QString february = QStringLiteral(" WHERE PART_NO = '99990002' AND WORK_FROM_DATE = '2093-02-01'");
    // February settled on its pay day with the given figures: 8 hours of one day, (200,000 -
    // 150,000) x 6 % x 45 % withheld and 10 % of it beside.
    const auto settled = [&window](const char *payDate, const char *figures) {
        return QStringLiteral("INSERT INTO QK030MS (PAY_YM, PAY_DATE, PART_NO, WORK_FROM_DATE, WORK_TO_DATE,"
                              " PAY_FROM_DATE, PAY_TO_DATE, TOT_WORK_DAY, WORK_PAY, OT_PAY, NI_PAY, TRAF_PAY, SET_PAY,"
                              " TOT_PAY, TAX_INCM, TAX_RESD, OTH_DEDU, TOT_DEDU_PAY, TOT_REAL_PAY, CLOSE_YN) VALUES"
                              " ('209303', '%1', '99990002', '2093-02-01', '2093-02-28', '%3', '%4', %2, 'N')")
            .arg(QLatin1String(payDate), QLatin1String(figures), window.first, window.second);
    };
    const auto labourPay = [](const QString &lab, const char *figures) {
        return QStringLiteral("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, PAY_DATE, TOT_WORK_AMOU, TOT_PAYM_AMOU,"
                              " TAX_INCM, PAYM_AMOU, PAY_CLOSE_YN) VALUES ('209301', '%1', '2093-01-15', %2, 'N')")
            .arg(lab, QLatin1String(figures));
    };
    const std::vector<WriteCase> cases {
        // A period's hours: the sums of its days, written as it is settled.
        { labour, "UPDATE QK020MS SET WORK_TIME = 999, WORK_OT_TIME = -50" + january, "근무일의 시간 합계" },
        { labour, "UPDATE QK020MS SET WORK_OT_TIME = NULL" + january, "근무일의 시간 합계(근무 24.0, 연장 2.0" },
        { labour, "UPDATE QK020MS SET WORK_TIME = 8, WORK_OT_TIME = 0, WORK_NI_TIME = 0" + february,
            "정산한 계약기간에" },
        { labour,
            "INSERT INTO QK020MS (PART_NO, WORK_FROM_DATE, WORK_TO_DATE, WORK_TIME_PAY, PAY_DATE, WORK_TIME) VALUES"
            " ('99990002', '2093-03-01', '2093-03-31', 25000, '2093-04-10', 999)",
            "WORK_TIME" },
        // A settlement row: its figures as the run computes them, its closing flag alone changed.
        { labour, "UPDATE QK030MS SET TOT_PAY = TOT_PAY + 1000000, TOT_REAL_PAY = TOT_REAL_PAY + 1000000" + january,
            "정산 결과(TOT_PAY)는 바꿀 수 없습니다" },
        { labour, "UPDATE QK030MS SET TAX_INCM = 0, TAX_RESD = 0" + january, "정산 결과(TAX_INCM)" },
        { labour, "UPDATE QK030MS SET CLOSE_YN = 'X'" + january, "정산 결과(CLOSE_YN)" },
        { labour, "UPDATE QK030MS SET CLOSE_YN = 'Y', U_IP = '10.0.0.8'" + january, "" },
        { labour, "DELETE FROM QK030MS" + january, "" },
        { labour, settled("2093-03-10", "1, 200000, 0, 0, 0, 0, 200000, 1350, 130, 0, 1480, 298520"),
            "계산한 금액으로만 저장됩니다(TOT_REAL_PAY: 298520, 정산 198520" },
        { labour, settled("2093-03-10", "1, 200000, 0, 0, 0, 0, 200000, 0, 0, 0, 0, 200000"),
            "계산한 금액으로만 저장됩니다(TAX_INCM" },
        { labour, settled("2093-03-11", "1, 200000, 0, 0, 0, 0, 200000, 1350, 130, 0, 1480, 198520"),
            "정산할 계약기간이 아닙니다" },
        { labour, settled("2093-03-10", "1, 200000, 0, 0, 0, 0, 200000, 1350, 130, 0, 1480, 198520"), "" },
        // A labourer's pay: the figures its run computes (even summed right, typed figures are not
        // those); none changed but its closing flag.
        { labour, "UPDATE QG120MS SET PAYM_AMOU = PAYM_AMOU + 1000000 WHERE OCCU_MONT = '209301'",
            "정산 결과(PAYM_AMOU)" },
        { labour, labourPay(another, "100000, 1100000, 1000, 1099000"), "계산한 금액으로만" },
        { labour, labourPay(another, "100000, 100000, 1000, 100000"), "계산한 금액으로만" },
        { labour, labourPay(another, "100000, 100000, 1000, 99000"), "계산한 금액으로만" },
    };
    const QStringList tables { QStringLiteral("QK020MS"), QStringLiteral("QK030MS"), QStringLiteral("QG120MS") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(tables), before);

    for (const char *sql : { "DELETE FROM QG120MS WHERE OCCU_MONT = '209301'",
             "DELETE FROM QK030MS WHERE PART_NO = '99990002'", "DELETE FROM QK021DT WHERE PART_NO = '99990002'",
             "DELETE FROM QK020MS WHERE PART_NO = '99990002'", "DELETE FROM QK010MS WHERE PART_NO = '99990002'",
             "DELETE FROM QH027MS WHERE FROM_DATE = '2093-01-01'", "DELETE FROM QH023MS WHERE FROM_DATE = '2093-01-01'",
             "DELETE FROM QH022MS WHERE FROM_DATE = '2093-01-01'", "DELETE FROM QH020MS WHERE FROM_DATE = '2093-01-01'",
             "DELETE FROM QH010MS WHERE FROM_DATE = '2093-01-01'" })
        s_admin->execute(QString::fromUtf8(sql));
}

// The labourers' pay as its run computes it from what it reads, by the labour keeper's own role: a
// month's rows with one labourer's pay raised (its sums kept) or his withholding left out are
// refused with nothing written; the rows as the run computes them land, and so does the run itself.
TEST_F(RolesTest, TheLabourersPayIsWhatItsRunComputes)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    // The rates of 2094; two labourers of the period of 2094-02 (2094-01-16 .. 02-15): 91 with
    // employment insurance, 7 days at 90,000, 92 without, 1 day at 100,000.
    for (const char *sql : { "INSERT INTO QH010MS (FROM_DATE, TODA_DATE, UNEM_RATE) VALUES ('2094-01-01', NULL, 0.9)",
             "INSERT INTO QH020MS (FROM_DATE, TODA_DATE, EXCE_DAIL, RESD_RATE) VALUES ('2094-01-01', NULL, 150000, 10)",
             "INSERT INTO QH022MS (FROM_DATE, TAX_BASI_FROM, TAX_BASI_TO, TAX_RATE) VALUES ('2094-01-01', 0, 14000000,"
             " 6)",
             "INSERT INTO QH023MS (FROM_DATE, TAX_CALC_FROM, TAX_CALC_TO, TAX_RATE) VALUES ('2094-01-01', 0, 1300000,"
             " 55)",
             "INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, BASE_AMT, RATE) VALUES ('2094-01-01', 'SMALL_TAX', 1,"
             " 1000, NULL), ('2094-01-01', 'LAB_PREM', 1, NULL, 150), ('2094-01-01', 'LAB_PREM', 2, NULL, 50),"
             " ('2094-01-01', 'LAB_PREM', 3, NULL, 50)",
             "INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, LAB_BGN_DATE, LAB_END_DATE, EINS_YN) VALUES ('16990091', '갑',"
             " '2093-01-01', NULL, '0'), ('16990092', '을', '2093-01-01', '2094-02-10', '1')",
             // 91's sixth days paid (none in the period's weeks), 92 leaving in the period (no rest left).
             "INSERT INTO QG060MS (LAB_NO, STAN_DATE, DAY_COST, TIME_COST, ADD_AMOU_YN) VALUES ('16990091',"
             " '2093-01-01', 90000, 11250, 'Y'), ('16990092', '2093-01-01', 100000, 12500, 'N')",
             "INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND) SELECT '16990091', to_char(d, 'YYYY-MM-DD'), '0' FROM"
             " generate_series(date '2094-01-19', date '2094-01-25', interval '1 day') d UNION ALL SELECT '16990092',"
             " '2094-01-20', '0'" })
        s_admin->execute(QString::fromUtf8(sql));
    const QString month = QStringLiteral("209402");
    // The month's rows, 91's with the columns of `changed` (jsonb) set.
    const auto rows = [&month](const char *changed) {
        return QStringLiteral("INSERT INTO QG120MS SELECT (jsonb_populate_record(NULL::QG120MS, to_jsonb(R) ||"
                              " '%1'::jsonb)).* FROM (%2) R UNION ALL %3")
            .arg(QLatin1String(changed), labourPayRow(month, QStringLiteral("16990091")),
                labourPayRow(month, QStringLiteral("16990092")));
    };
    // The month's rows, 91's or 92's figures worked out for what `given` (jsonb) claims of the row.
    const auto claimed = [&month](const char *lab, const char *given) {
        const QString other
            = QLatin1String(lab) == u"16990091" ? QStringLiteral("16990092") : QStringLiteral("16990091");
        return "INSERT INTO QG120MS "
            + labourPayRow(month, QLatin1String(lab), QStringLiteral("'N'"), QLatin1String(given)) + " UNION ALL "
            + labourPayRow(month, other);
    };
    const std::vector<WriteCase> cases {
        // Sixth days and rest days the attendance does not give, or a pay date of his own (the run
        // pays a month on one day), each paid in full.
        { labour, claimed("16990091", R"({"add_bonus_day": 20})"), "ADD_BONUS_DAY: 20.00, 정산 0" },
        { labour, claimed("16990092", R"({"accu_holi": 20})"), "ACCU_HOLI: 20.00, 정산 0" },
        { labour, claimed("16990091", R"({"pay_date": "2094-02-20"})"),
            "그 월의 자료 모두에 같습니다(PAY_DATE 2094-02-15, 2094-02-20" },
        // 5,000,000 more for his work, the total and the net raised alike.
        { labour, rows(R"({"tot_work_amou": 5630000, "tot_paym_amou": 5630000, "paym_amou": 5624330})"),
            "계산한 금액으로만 저장됩니다(PAYM_AMOU: 5624330, 정산 624330; TOT_PAYM_AMOU: 5630000, 정산 630000;"
            " TOT_WORK_AMOU: 5630000, 정산 630000" },
        // ... or his employment insurance left out, or days he did not work.
        { labour, rows(R"({"tax_unem": 0, "paym_amou": 630000})"), "TAX_UNEM: 0, 정산 5670" },
        { labour, rows(R"({"tot_work_day": 9, "tot_work_amou": 810000, "tot_paym_amou": 810000, "paym_amou": 804330})"),
            "TOT_WORK_DAY: 9.00, 정산 7.0" },
        // What the run computes.
        { labour, rows("{}"), "" },
    };
    expectWritesKeep(cases, { QStringLiteral("QG120MS") });

    // The run itself, as the keeper's screen calls it: 630,000 less trunc10(0.9 %) of it; 100,000.
    {
        auto user = signIn(labour);
        EXPECT_EQ(
            insa::labour::pay::runLabourPay(*user,
                { QStringLiteral("2094-02"), QStringLiteral("2094-02-15"), { labour, QStringLiteral("10.0.0.1") } }),
            2);
    }
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT string_agg(concat_ws(' ', LAB_NO, TOT_WORK_DAY, TOT_PAYM_AMOU, TAX_UNEM,"
                                 " PAYM_AMOU), ', ' ORDER BY LAB_NO) FROM QG120MS WHERE OCCU_MONT = '209402'")),
        QStringLiteral("16990091 7.00 630000 5670 624330, 16990092 1.00 100000 0 100000"));

    for (const char *sql :
        { "DELETE FROM QG120MS WHERE OCCU_MONT = '209402'", "DELETE FROM QG100MS WHERE LAB_NO LIKE '1699009%'",
            "DELETE FROM QG060MS WHERE LAB_NO LIKE '1699009%'", "DELETE FROM QG010MS WHERE LAB_NO LIKE '1699009%'",
            "DELETE FROM QH027MS WHERE FROM_DATE = '2094-01-01'", "DELETE FROM QH023MS WHERE FROM_DATE = '2094-01-01'",
            "DELETE FROM QH022MS WHERE FROM_DATE = '2094-01-01'", "DELETE FROM QH020MS WHERE FROM_DATE = '2094-01-01'",
            "DELETE FROM QH010MS WHERE FROM_DATE = '2094-01-01'" })
        s_admin->execute(QString::fromUtf8(sql));
}

// The labourers' insurance back deductions (QG120DT) as their screens write them, by the labour
// keeper's own role: without the back pay screen (QGI125), the leavers' settlement's (QGI340)
// employment insurance back pay of a leaver of the month alone; with it, the three amounts of either
// sign for any labourer, changed and removed.
TEST_F(RolesTest, TheLabourersInsuranceBackPayIsWrittenAsItsScreensWrite)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    // 93 leaves in the pay period of 2094-03 (2094-02-16 .. 03-15), 95 after it, 94 stays.
    s_admin->execute(QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, LAB_BGN_DATE, LAB_END_DATE) VALUES"
                                    " ('16990093', '병', '2093-01-01', '2094-03-05'), ('16990094', '정', '2093-01-01',"
                                    " NULL), ('16990095', '무', '2093-01-01', '2094-03-16')"));
    const auto back = [](const char *lab, const char *annu, const char *medi, const char *unem) {
        return QStringLiteral("INSERT INTO QG120DT (OCCU_MONT, LAB_NO, RETR_ANNU, RETR_MEDI, RETR_UNEM) VALUES"
                              " ('209403', '%1', %2, %3, %4)")
            .arg(QLatin1String(lab), QLatin1String(annu), QLatin1String(medi), QLatin1String(unem));
    };
    const QString changed = QStringLiteral("UPDATE QG120DT SET RETR_UNEM = -900000 WHERE LAB_NO = '16990093'");
    const QString removed = QStringLiteral("DELETE FROM QG120DT WHERE LAB_NO = '16990093'");
    const QStringList tables { QStringLiteral("QG120DT") };
    const insa::labour::Writer writer { labour, QStringLiteral("10.0.0.1") };
    takeProgram(labour, QStringLiteral("QGI125"));
    expectWritesKeep(
        {
            { labour, back("16990094", "NULL", "0", "-500000"), "퇴직자에게 고용보험 소급액만" },
            { labour, back("16990095", "NULL", "0", "-500000"), "퇴직자에게 고용보험 소급액만" },
            { labour, back("16990093", "NULL", "-300000", "-500000"), "퇴직자에게 고용보험 소급액만" },
            { labour, back("16990093", "-100000", "0", "-500000"), "refused" },
            { labour, back("16990093", "NULL", "0", "-500000"), "" },
        },
        tables);
    {
        auto user = signIn(labour);
        EXPECT_EQ(insa::labour::pay::writeEmploymentBackPay(
                      *user, QStringLiteral("209403"), { { QStringLiteral("16990093"), -500000 } }, writer),
            QStringList());
    }
    expectWritesKeep({ { labour, changed, "refused" }, { labour, removed, "refused" } }, tables);
    giveProgram(labour, QStringLiteral("QGI125"), false);
    expectWrites({
        { labour, back("16990094", "-100000", "-200000", "-500000"), "" },
        { labour, changed, "" },
        { labour, removed, "" },
    });
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT string_agg(concat_ws(' ', LAB_NO, RETR_ANNU, RETR_MEDI, RETR_UNEM), ', ')"
                                 " FROM QG120DT WHERE OCCU_MONT = '209403'")),
        QStringLiteral("16990093 0 -500000"));

    for (const char *sql : { "DELETE FROM QG120DT WHERE OCCU_MONT = '209403'",
             "DELETE FROM QG010MS WHERE LAB_NO IN ('16990093', '16990094', '16990095')" })
        s_admin->execute(QString::fromUtf8(sql));
}

// The part-time programs show the part-timers, their periods, work days and settlements and none of
// the labourers' tables: a user given the part-time work days alone reads the part-timers' days but
// no labourer's pay, family or particulars, and still saves a day as his screen does.
TEST_F(RolesTest, APartTimeProgramReadsThePartTimersAndNoLabourer)
{
    const QString keeper = QStringLiteral("77000041");
    s_admin->execute(QStringLiteral("INSERT INTO ZA010MS (EMP_NO, EMP_NAME, USE_YN, ADMIN_YN)"
                                    " VALUES ('77000041', '파트', 'Y', 'N')"));
    giveProgram(keeper, QStringLiteral("QKI021"), true);
    db::roles::setUserPassword(*s_admin, keeper, QStringLiteral("part-pass"), false);
    s_admin->execute(QStringLiteral("INSERT INTO QK010MS (PART_NO, PART_K_NAME) VALUES ('99990081', '무')"));
    s_admin->execute(QStringLiteral("INSERT INTO QK020MS (PART_NO, WORK_FROM_DATE, WORK_TO_DATE, WORK_TIME_PAY)"
                                    " VALUES ('99990081', '2091-05-01', '2091-05-31', 10000)"));
    EXPECT_EQ(groupsOf(keeper), "parttime");
    const struct
    {
        const char *sql;
        bool read;
    } readings[] = {
        { "SELECT COUNT(*) FROM QK010MS", true },
        { "SELECT COUNT(*) FROM QK020MS", true },
        { "SELECT COUNT(*) FROM QK021DT", true },
        { "SELECT COUNT(*) FROM QK030MS", true },
        { "SELECT COUNT(*) FROM QG120MS", false },
        { "SELECT COUNT(*) FROM QG015DT", false },
        { "SELECT COUNT(*) FROM QG012DT", false },
        { "SELECT COUNT(*) FROM QG121DT", false },
        { "SELECT RESI_NO FROM QG010MS", false },
    };
    {
        auto user = signIn(keeper, QStringLiteral("part-pass"));
        for (const auto &r : readings) {
            const QString sql = QString::fromLatin1(r.sql);
            const QString error = failure(*user, sql);
            EXPECT_EQ(error.isEmpty(), r.read) << r.sql << " gave " << error.toStdString();
            if (r.read && error.isEmpty() && sql.startsWith(QLatin1String("SELECT COUNT")))
                EXPECT_EQ(scalar(*user, sql), scalar(*s_admin, sql)) << r.sql;
        }
        db::Transaction undone(*user);
        EXPECT_EQ(attempt(*user,
                      QStringLiteral("INSERT INTO QK021DT (PART_NO, WORK_DATE, WORK_TIME, WORK_OT_TIME,"
                                     " WORK_NI_TIME) VALUES ('99990081', '2091-05-10', 8, 0, 0)")),
            std::make_pair(QString(), 1));
    }
    s_admin->execute(QStringLiteral("DELETE FROM QK021DT WHERE PART_NO = '99990081'"));
    s_admin->execute(QStringLiteral("DELETE FROM QK020MS WHERE PART_NO = '99990081'"));
    s_admin->execute(QStringLiteral("DELETE FROM QK010MS WHERE PART_NO = '99990081'"));
    s_admin->execute(QStringLiteral("DELETE FROM ZA150MS WHERE EMP_NO = '77000041'"));
    s_admin->execute(QStringLiteral("DELETE FROM ZA010MS WHERE EMP_NO = '77000041'"));
}

// The labourers' overtime on the days their entry screens open, for everyone: the results
// (QGI272) of a day whose attendance is a work, half or late day, the department entry (QGI270) of
// a work or half day by the attendance, the application by date (QGI271) of a work day by the plan
// and its accounting twin (QGI273) of a half day too; nothing added or changed on a day on which HR
// approved a labourer's row of the table; the month closed by the staff's overtime closing, which
// the screens read, not by the labourers' own flag. HR removes a labourer's overtime of a day on
// the day's approval (QGI275), whatever the day or its approvals.
TEST_F(RolesTest, TheLabourersOvertimeGoesOnlyOnTheDaysItsScreensOpen)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString labourDept
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), labour);
    const QString teamDept
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Team);
    // The keeper holds the labourers' menu (QGI270 to QGI275); the team leader the application by
    // date alone, HR the day's overtime approval.
    setException(Team, "QGI271", "Y");
    setException(Hr, "QGI275", "Y");
    s_admin->execute(
        QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE) VALUES"
                       " ('16990081', '갑', '%1', '%1', '2090-01-01'), ('16990082', '을', '%1', '%1', '2090-01-01'),"
                       " ('16990083', '병', '%2', '%2', '2090-01-01')")
            .arg(labourDept, teamDept));
    // Shift 91 from 09:00 to 18:00 with half an hour of fixed overtime in both departments.
    s_admin->execute(QStringLiteral("INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME,"
                                    " WORK_O_TIME, WORK_N_TIME, USE_YN) SELECT DISTINCT '2094-01-01', d, '91', '0900',"
                                    " '1800', '0.5', '2', 'Y' FROM unnest(ARRAY['%1', '%2']) d")
                         .arg(labourDept, teamDept));
    s_admin->execute(QStringLiteral("INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, MAX_HOUR_CNT)"
                                    " VALUES ('2094-14', '2094-04-01', '2094-04-07', 12)"));
    // 16990081: attendance 04-02 work, 04-03 day off, 04-04 late, 04-06 work; plans 04-02 work,
    // 04-03 day off, 04-05 half day, 04-06 work. 04-06 is closed by HR's approval of 16990082's
    // rows. The team leader's 16990083 plans 04-02 work, 04-05 half day.
    s_admin->execute(QStringLiteral(
        "INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, WORK_PART) SELECT '16990081', d, k, '91' FROM (VALUES"
        " ('2094-04-02', '0'), ('2094-04-03', '1'), ('2094-04-04', '5'), ('2094-04-06', '0'), ('2094-06-10', '0'),"
        " ('2094-08-10', '0')) v(d, k)"));
    s_admin->execute(QStringLiteral(
        "INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, WORK_PART) SELECT insa_work_month(d), l, d, k,"
        " '91' FROM (VALUES ('16990081', '2094-04-02', '0'), ('16990081', '2094-04-03', '1'),"
        " ('16990081', '2094-04-05', '4'), ('16990081', '2094-04-06', '0'), ('16990083', '2094-04-02', '0'),"
        " ('16990083', '2094-04-05', '4')) v(l, d, k)"));
    for (const char *table : { "QG105MS", "QG106MS" })
        s_admin->execute(QStringLiteral("INSERT INTO %1 (LAB_DATE, LAB_NO, DAY_E_OT, DAY_N_OT, OT_REAS, SECT_APPR_YN,"
                                        " AFF_APPR_YN) VALUES ('2094-04-06', '16990082', 0, 0, 'x', 'Y', 'Y'),"
                                        " ('2094-04-03', '16990081', 0, 0, 'x', 'N', 'N')")
                             .arg(QLatin1String(table)));
    // The staff's overtime of 2094-06-10's month closed, the labourers' of 2094-08-10's.
    closeMonth({ "QB080MS" }, scalar(*s_admin, QStringLiteral("SELECT insa_work_month('2094-06-10')")));
    closeMonth({ "QG110MS" }, scalar(*s_admin, QStringLiteral("SELECT insa_work_month('2094-08-10')")));

    // The hours 09:00 to 21:00 give on the application screens (3 and the fixed half hour), and
    // less on the results.
    const auto entry = [](const char *table, const char *lab, const char *day) {
        return QStringLiteral("INSERT INTO %1 (LAB_DATE, LAB_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS,"
                              " SECT_APPR_YN, AFF_APPR_YN, PART_APPR_YN) VALUES ('%3', '%2', '0900', '2100', %4, 0,"
                              " 'x', 'N', 'N', 'N')")
            .arg(QLatin1String(table), QLatin1String(lab), QLatin1String(day),
                qstrcmp(table, "QG105MS") == 0 ? QStringLiteral("3.5") : QStringLiteral("3"));
    };
    const auto rowOf = [](const char *verb, const char *table, const char *lab, const char *day) {
        return QStringLiteral("%1 %2 WHERE LAB_NO = '%3' AND LAB_DATE = '%4'")
            .arg(QLatin1String(verb), QLatin1String(table), QLatin1String(lab), QLatin1String(day));
    };
    const char *dayOff = "에는 연장/심야 입력 불가입니다";
    const char *locked = "이미 인사팀 결재가 완료 되었습니다";
    const std::vector<WriteCase> cases {
        // The results: a work day and a late day; not a day off nor a day without attendance, not
        // a day HR approved; the day off's row neither changed nor removed.
        { labour, entry("QG106MS", "16990081", "2094-04-02"), "" },
        { labour, entry("QG106MS", "16990081", "2094-04-04"), "" },
        { labour, entry("QG106MS", "16990081", "2094-04-03"), dayOff },
        { labour, entry("QG106MS", "16990081", "2094-04-05"), dayOff },
        { labour, entry("QG106MS", "16990081", "2094-04-06"), locked },
        { labour, rowOf("UPDATE", "QG106MS SET OT_REAS = 'y'", "16990081", "2094-04-03"), dayOff },
        { labour, rowOf("DELETE FROM", "QG106MS", "16990081", "2094-04-03"), "ORA-20985" },
        // The applications: a work day; a half day by the plan (QGI273); not a late day, which only
        // the attendance gives (QGI270 takes a work or half day), nor a day off, nor a locked day.
        { labour, entry("QG105MS", "16990081", "2094-04-02"), "" },
        { labour, entry("QG105MS", "16990081", "2094-04-05"), "" },
        { labour, entry("QG105MS", "16990081", "2094-04-04"), dayOff },
        { labour, entry("QG105MS", "16990081", "2094-04-03"), dayOff },
        { labour, entry("QG105MS", "16990081", "2094-04-06"), locked },
        { labour, rowOf("DELETE FROM", "QG105MS", "16990081", "2094-04-03"), "ORA-2098" },
        // The application by date alone edits the plan's work days, not a half day.
        { Team, entry("QG105MS", "16990083", "2094-04-02"), "" },
        { Team, entry("QG105MS", "16990083", "2094-04-05"), dayOff },
        // The staff's overtime closing closes the month, the labourers' own flag does not.
        { labour, entry("QG106MS", "16990081", "2094-06-10"), "마감" },
        { labour, entry("QG106MS", "16990081", "2094-08-10"), "" },
        // HR's removal on the day's approval: the day off's application and result, a row HR
        // approved; nothing else of the rows.
        { Hr, rowOf("DELETE FROM", "QG105MS", "16990081", "2094-04-03"), "" },
        { Hr, rowOf("DELETE FROM", "QG106MS", "16990081", "2094-04-03"), "" },
        { Hr, rowOf("DELETE FROM", "QG106MS", "16990082", "2094-04-06"), "" },
        { Hr, rowOf("UPDATE", "QG105MS SET OT_REAS = 'y'", "16990081", "2094-04-03"), "ORA-20981" },
    };
    const QStringList read { QStringLiteral("QG105MS"), QStringLiteral("QG106MS") };
    expectWritesKeep(cases, read);

    s_admin->execute(QStringLiteral("DELETE FROM QB080MS WHERE CLOS_MONT = insa_work_month('2094-06-10')"));
    s_admin->execute(QStringLiteral("DELETE FROM QB010MS WHERE WORK_DATE = '2094-01-01'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB023MS WHERE WORK_CAHSU = '2094-14'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG110MS WHERE CLOS_MONT = insa_work_month('2094-08-10')"));
    for (const char *table : { "QG105MS", "QG106MS", "QG100MS", "QG115MS", "QG010MS" })
        s_admin->execute(QStringLiteral("DELETE FROM %1 WHERE LAB_NO IN ('16990081', '16990082', '16990083')")
                             .arg(QLatin1String(table)));
    setException(Team, "QGI271", nullptr);
    setException(Hr, "QGI275", nullptr);
}

// The labourers' applications (QGI271, QGI273) save outside HR nothing on a day their edit stops
// at: a day on which the team approved an application of the team of the department the screen
// lists the labourer under, or the division one of its division. Another team's approval locks
// nothing, a removal is no save, the generation of a shift's overtime (its own row) and HR pass,
// and a user holding both screens saves what either of them lists open (the labour keeper, whose
// department entry QGI270 opens no day without attendance).
TEST_F(RolesTest, TheLabourersApplicationsSaveNothingOnADayTheHeadsApprovalsLock)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString labourDept
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), labour);
    const QString teamDept
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Team);
    ASSERT_NE(labourDept, teamDept);
    setException(Team, "QGI271", "Y");
    setException(Hr, "QGI271", "Y");
    // 16990091, 16990092 in the keeper's department; 16990093, 16990094 in the team leader's;
    // 16990095 works in the keeper's department for the team leader's accounting department.
    s_admin->execute(
        QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE) VALUES"
                       " ('16990091', '갑', '%1', '%1', '2090-01-01'), ('16990092', '을', '%1', '%1', '2090-01-01'),"
                       " ('16990093', '병', '%2', '%2', '2090-01-01'), ('16990094', '정', '%2', '%2', '2090-01-01'),"
                       " ('16990095', '무', '%1', '%2', '2090-01-01')")
            .arg(labourDept, teamDept));
    s_admin->execute(QStringLiteral("INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME,"
                                    " WORK_O_TIME, WORK_N_TIME, USE_YN) SELECT DISTINCT '2095-01-01', d, '91', '0900',"
                                    " '1800', '0.5', '2', 'Y' FROM unnest(ARRAY['%1', '%2']) d")
                         .arg(labourDept, teamDept));
    s_admin->execute(QStringLiteral("INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, MAX_HOUR_CNT)"
                                    " VALUES ('2095-14', '2095-04-01', '2095-04-07', 12)"));
    s_admin->execute(QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, WORK_PART) SELECT"
                                    " insa_work_month(d), l, d, '0', '91' FROM unnest(ARRAY['16990091', '16990094',"
                                    " '16990095']) l, unnest(ARRAY['2095-04-02', '2095-04-03', '2095-04-04']) d"));
    // In the team leader's department 04-02 team-approved, 04-03 division-approved (16990094's own
    // open application beside); in the keeper's 04-04 team-approved.
    const QString team = QStringLiteral("2095-04-02"), division = QStringLiteral("2095-04-03"),
                  other = QStringLiteral("2095-04-04");
    s_admin->execute(QStringLiteral("INSERT INTO QG105MS (LAB_DATE, LAB_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT,"
                                    " OT_REAS, SECT_APPR_YN, BON_APPR_YN, AFF_APPR_YN) VALUES"
                                    " ('%1', '16990093', '1800', '2100', 0, 0, 'x', 'Y', 'N', 'N'),"
                                    " ('%2', '16990093', '1800', '2100', 0, 0, 'x', 'N', 'Y', 'N'),"
                                    " ('%2', '16990094', '1800', '2100', 0, 0, 'x', 'N', 'N', 'N'),"
                                    " ('%3', '16990092', '1800', '2100', 0, 0, 'x', 'Y', 'N', 'N')")
                         .arg(team, division, other));

    // (The values from the start to the work place.)
    const auto application = [](const char *lab, const QString &day, const char *values) {
        return QStringLiteral("INSERT INTO QG105MS (LAB_DATE, LAB_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS,"
                              " BIGO, SECT_APPR_YN, AFF_APPR_YN, PART_APPR_YN) VALUES ('%1', '%2', %3, 'N', 'N', 'N')")
            .arg(day, QLatin1String(lab), QString::fromUtf8(values));
    };
    const char *typed = "'0900', '2100', 3.5, 0, '객실 점검', '본관'";
    const char *generated = "'0900', '1800', 0.5, 2, '근무조OT(야간외)', NULL";
    const QString own = QStringLiteral("LAB_NO = '16990094' AND LAB_DATE = '%1'").arg(division);
    expectWritesKeep(
        {
            { Team, application("16990094", team, typed), "[2095-04-02] 이미 팀장 OT 결재가 완료 되었습니다." },
            { Team, application("16990094", team, generated), "" },
            { Hr, application("16990094", team, typed), "" },
            { Team, application("16990094", division, typed), "[2095-04-03] 이미 본부장 OT 결재가 완료 되었습니다." },
            { Team, "UPDATE QG105MS SET OT_REAS = '객실 정리' WHERE " + own,
                "[2095-04-03] 이미 본부장 OT 결재가 완료 되었습니다." },
            { Team, "DELETE FROM QG105MS WHERE " + own, "" },
            { Team, application("16990094", other, typed), "" },
            { labour, application("16990091", other, typed), "ORA-20985" },
            { labour, application("16990095", other, typed), "" },
        },
        { QStringLiteral("QG105MS") });

    s_admin->execute(QStringLiteral("DELETE FROM QB010MS WHERE WORK_DATE = '2095-01-01'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB023MS WHERE WORK_CAHSU = '2095-14'"));
    for (const char *table : { "QG105MS", "QG115MS", "QG010MS" })
        s_admin->execute(
            QStringLiteral("DELETE FROM %1 WHERE LAB_NO BETWEEN '16990091' AND '16990095'").arg(QLatin1String(table)));
    setException(Team, "QGI271", nullptr);
    setException(Hr, "QGI271", nullptr);
}

// The labourers' day approval run (QGI105) generates its missing days only on the days it
// approves, for every user: not today, not a day whose rows carry the final approval; a day HR
// approved stays open to it (its final level approves over HR's).
TEST_F(RolesTest, TheLabourersDayApprovalGeneratesOnlyOnTheDaysItApproves)
{
    const QString teamDept
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Team);
    const QString today = dayFrom(0);
    setException(Team, "QGI105", "Y");
    s_admin->execute(
        QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE) VALUES"
                       " ('16990091', '갑', '%1', '%1', '2020-01-01'), ('16990092', '을', '%1', '%1', '2020-01-01')")
            .arg(teamDept));
    s_admin->execute(
        QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, WORK_PART) SELECT"
                       " insa_work_month(d), '16990091', d, '0', '01' FROM unnest(ARRAY['%1', '2094-04-07',"
                       " '2094-04-08']) d")
            .arg(today));
    // 2094-04-07 approved by HR, 2094-04-08 by HR and the final level too (the other labourer's).
    s_admin->execute(QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, TEAM_APPR_YN, AFF_APPR_YN,"
                                    " FINA_APPR_YN) VALUES ('16990092', '2094-04-07', '1', 'N', 'Y', 'N'),"
                                    " ('16990092', '2094-04-08', '1', 'N', 'Y', 'Y')"));
    // The row the run makes: a day off without a shift, as he clocked in nowhere.
    const auto generated = [](const QString &day) {
        return QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, WORK_PART, ATTE_TIME, LEAV_TIME,"
                              " OT_TIME, NI_TIME, TEAM_APPR_YN, AFF_APPR_YN) VALUES ('16990091', '%1', %2, 0, 0, 'N',"
                              " 'N')")
            .arg(day,
                scalar(*s_admin,
                    QStringLiteral("SELECT concat_ws(', ', quote_nullable(work_kind), quote_nullable(work_part),"
                                   " quote_nullable(atte_time), quote_nullable(leav_time)) FROM"
                                   " insa_generated_labour_day('QGI105', '16990091', '%1')")
                        .arg(day)));
    };
    const std::vector<WriteCase> cases {
        { Team, generated(QStringLiteral("2094-04-07")), "" },
        { Team, generated(QStringLiteral("2094-04-08")), "[2094-04-08] 이미 인사부서 결재가 완료 되었습니다." },
        { Team, generated(today), "당일 결재는 불가합니다." },
    };
    expectWritesKeep(cases, { QStringLiteral("QG100MS") });

    for (const char *table : { "QG100MS", "QG115MS", "QG010MS" })
        s_admin->execute(
            QStringLiteral("DELETE FROM %1 WHERE LAB_NO IN ('16990091', '16990092')").arg(QLatin1String(table)));
    setException(Team, "QGI105", nullptr);
}

// The labourers' overtime approvals outside HR move a level on a department's rows at once, as the
// staff's do: the day's approval (QGI275) the team level on the labourers of the department's day,
// the division level on the division's; the month approvals (QGS200 on the applications, QGI280 on
// the results) the team level on the section's pay period. One labourer's level moved alone is
// refused when the transaction ends, nothing changed; the whole day or period lands; the results'
// team level is withdrawn from none of the section under a higher level of one of them. (A pay period
// that has ended, its overtime open, holding none but two labourers of the employee's department on
// a day and one of them on another day.)
TEST_F(RolesTest, ALabourersOvertimeLevelMovesOnTheDepartmentsWholeDayOrPeriod)
{
    const QString head = QStringLiteral("10190024");
    const QString day = dayFrom(-40);
    const auto bound = [&](const char *end) {
        return scalar(*s_admin,
            QStringLiteral("SELECT %1 FROM insa_approval_period('QGI280', '%2')").arg(QLatin1String(end), day));
    };
    const QString from = bound("from_day"), to = bound("to_day");
    const QString other = from < day ? from : to;
    ASSERT_LT(to, dayFrom(0));
    const QString period = QStringLiteral("LAB_DATE BETWEEN '%1' AND '%2'").arg(from, to);
    const QString closing = QStringLiteral("CLOS_MONT = insa_work_month('%1')").arg(day);
    for (const char *table : { "QG105MS", "QG106MS" })
        keepAside(table, period);
    keepAside("QB080MS", closing);
    s_admin->execute(QStringLiteral("UPDATE QB080MS SET WORK_CLOS = '0', OT_CLOS = '0' WHERE %1").arg(closing));
    // Two labourers, working where the employee works (under the team leader) or where the division
    // head does.
    const QString one = QStringLiteral("16990071"), two = QStringLiteral("16990072");
    s_admin->execute(QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE)"
                                    " SELECT N, '갑', EMP_AFF_DEPT_CODE, EMP_AFF_DEPT_CODE, '2090-01-01' FROM QA010MS,"
                                    " unnest(ARRAY['%1', '%2']) N WHERE EMP_NO = '%3'")
                         .arg(one, two, Staff));
    const auto fill = [&](const QString &where, const char *table, const char *team) {
        s_admin->execute(QStringLiteral("UPDATE QG010MS SET WORK_AREA = (SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE"
                                        " EMP_NO = '%1') WHERE LAB_NO IN ('%2', '%3')")
                             .arg(where, one, two));
        s_admin->execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(QLatin1String(table), period));
        s_admin->execute(
            QStringLiteral("INSERT INTO %1 (LAB_DATE, LAB_NO, BGN_TIME, END_TIME, DAY_E_OT, SECT_APPR_YN,"
                           " BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('%2', '%4', '1800', '2000',"
                           " 2, '%6', 'N', 'N', 'N'), ('%2', '%5', '1800', '2000', 2, '%6', 'N', 'N', 'N'),"
                           " ('%3', '%4', '1800', '2000', 2, '%6', 'N', 'N', 'N')")
                .arg(QLatin1String(table), day, other, one, two, QLatin1String(team)));
    };
    const auto level = [](const char *table, const char *column, const char *yn, const QString &where) {
        return QStringLiteral("DO $b$ BEGIN UPDATE %1 SET %2 = '%3' WHERE %4; SET CONSTRAINTS ALL IMMEDIATE; END $b$")
            .arg(QLatin1String(table), QLatin1String(column), QLatin1String(yn), where);
    };
    const QString alone = QStringLiteral("LAB_NO = '%1' AND LAB_DATE = '%2'").arg(one, day);
    const QString wholeDay = QStringLiteral("LAB_DATE = '%1'").arg(day);
    const char *whole = "부서의 OT 전체를 한 번에";
    const struct
    {
        QString user;
        const char *program, *table, *column, *before, *yn;
        QString where;
        const char *expected;
    } cases[] = {
        { Team, "QGI275", "QG105MS", "SECT_APPR_YN", "N", "Y", alone, whole },
        { Team, "QGI275", "QG105MS", "SECT_APPR_YN", "Y", "N", alone, whole },
        { Team, "QGI275", "QG105MS", "SECT_APPR_YN", "N", "Y", wholeDay, "" },
        { Team, "QGI275", "QG105MS", "SECT_APPR_YN", "Y", "N", wholeDay, "" },
        { head, "QGI275", "QG105MS", "BON_APPR_YN", "Y", "Y", alone, whole },
        { head, "QGI275", "QG105MS", "BON_APPR_YN", "Y", "Y", wholeDay, "" },
        { Team, "QGS200", "QG105MS", "SECT_APPR_YN", "N", "Y", wholeDay, whole },
        { Team, "QGS200", "QG105MS", "SECT_APPR_YN", "Y", "N", wholeDay, whole },
        { Team, "QGS200", "QG105MS", "SECT_APPR_YN", "N", "Y", period, "" },
        { Team, "QGS200", "QG105MS", "SECT_APPR_YN", "Y", "N", period, "" },
        { Team, "QGI280", "QG106MS", "SECT_APPR_YN", "N", "Y", wholeDay, whole },
        { Team, "QGI280", "QG106MS", "SECT_APPR_YN", "N", "Y", period, "" },
    };
    const char *const programs[] = { "QGI275", "QGS200", "QGI280" };
    for (const auto &c : cases) {
        fill(c.user == head ? head : Staff, c.table, c.before);
        for (const char *program : programs)
            setException(c.user, program, qstrcmp(program, c.program) == 0 ? "Y" : "N");
        SCOPED_TRACE(std::string(c.program) + " " + c.column + " " + c.yn);
        expectWritesKeep({ { c.user, level(c.table, c.column, c.yn, c.where), c.expected } },
            { QStringLiteral("QG105MS"), QStringLiteral("QG106MS") });
    }
    // The month's results are withdrawn from none of the section while a level above stands on a
    // row of it in the period.
    fill(Staff, "QG106MS", "Y");
    s_admin->execute(
        QStringLiteral("UPDATE QG106MS SET BON_APPR_YN = 'Y' WHERE LAB_NO = '%1' AND LAB_DATE = '%2'").arg(two, day));
    for (const char *program : programs)
        setException(Team, program, qstrcmp(program, "QGI280") == 0 ? "Y" : "N");
    expectWritesKeep({ { Team, level("QG106MS", "SECT_APPR_YN", "N", QStringLiteral("LAB_NO = '%1'").arg(one)),
                         "상위 OT 결재가 완료되었으므로, OT 결재취소를 할수 없습니다." } },
        { QStringLiteral("QG106MS") });
    // The team's approval of the day that lands, committed: the labourers' rows of the day alone
    // carry it.
    setException(Team, "QGI280", "N");
    fill(Staff, "QG105MS", "N");
    setException(Team, "QGI275", "Y");
    {
        auto team = signIn(Team);
        EXPECT_EQ(failure(*team, level("QG105MS", "SECT_APPR_YN", "Y", wholeDay)).toStdString(), "");
    }
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT string_agg(SECT_APPR_YN, '' ORDER BY LAB_DATE = '%1', LAB_NO) FROM QG105MS"
                                 " WHERE %2")
                      .arg(day, period)),
        QStringLiteral("NYY"));
    for (const QString &user : { Team, head })
        for (const char *program : programs)
            setException(user, program, nullptr);
    for (const char *table : { "QG105MS", "QG106MS" })
        giveBack(table, period);
    giveBack("QB080MS", closing);
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO IN ('%1', '%2')").arg(one, two));
}

// The division head gives the division level of the labourers' day (QGI275) only once every team of
// his division has given its own on the day, as the screen refuses him before ("팀장 결재가
// 이루어지지 않은 팀이 있습니다."): his approval of the team-approved applications is refused when the
// transaction ends, nothing changed, while a counted labourer's application of his department lacks
// the team level; it lands once it has it, a labourer without a wage row (whom the screen does not
// count) or one of another team standing open. (A past day of an open month holding the applications
// of four labourers: three working in the head's department, two of them with a wage row, and one
// in the other team, with a wage row.)
TEST_F(RolesTest, TheLabourersDivisionLevelWaitsForEveryTeamOfTheDivision)
{
    const QString head = QStringLiteral("10190024");
    const QString day = dayFrom(-40);
    const QString applications = QStringLiteral("LAB_DATE = '%1'").arg(day);
    const QString closing = QStringLiteral("CLOS_MONT = insa_work_month('%1')").arg(day);
    keepAside("QG105MS", applications);
    keepAside("QB080MS", closing);
    s_admin->execute(QStringLiteral("DELETE FROM QG105MS WHERE %1").arg(applications));
    s_admin->execute(QStringLiteral("UPDATE QB080MS SET WORK_CLOS = '0', OT_CLOS = '0' WHERE %1").arg(closing));
    const QString headsDept
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = '%1'").arg(head));
    const QString otherTeam = scalar(*s_admin,
        QStringLiteral("SELECT MIN(T.DEPT_CODE) FROM QA160MS_DATE T WHERE T.DEPT_TYPE IN ('2', '3') AND"
                       " T.DEPT_AFF_YN = 'Y' AND T.BGN_DATE <= '%1' AND T.END_DATE >= '%1' AND left(T.R_CODE, 16) <>"
                       " left(insa_row_dept_path('%2', '%1'), 16) AND left(T.R_CODE, 8) = left(insa_row_dept_path("
                       "'%2', '%1'), 8)")
            .arg(day, head));
    ASSERT_FALSE(otherTeam.isEmpty());
    // 16990073 and 16990074 counted in the head's department, 16990075 there without a wage row,
    // 16990076 counted in the other team.
    s_admin->execute(QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE)"
                                    " VALUES ('16990073', '갑', '%1', '%1', '2020-01-01'), ('16990074', '을', '%1',"
                                    " '%1', '2020-01-01'), ('16990075', '병', '%1', '%1', '2020-01-01'), ('16990076',"
                                    " '정', '%2', '%2', '2020-01-01')")
                         .arg(headsDept, otherTeam));
    s_admin->execute(QStringLiteral("INSERT INTO QG060MS (LAB_NO, STAN_DATE, DAY_COST, TIME_COST) SELECT N,"
                                    " '2020-01-01', 90000, 11250 FROM unnest(ARRAY['16990073', '16990074',"
                                    " '16990076']) N"));
    // The team levels of 16990074, 16990075 and 16990076 (16990073's given).
    const auto fill = [&](const char *teams) {
        s_admin->execute(QStringLiteral("DELETE FROM QG105MS WHERE %1").arg(applications));
        s_admin->execute(QStringLiteral("INSERT INTO QG105MS (LAB_DATE, LAB_NO, BGN_TIME, END_TIME, DAY_E_OT,"
                                        " SECT_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) SELECT '%1', N,"
                                        " '1800', '2000', 2, substr('Y%2', i::int, 1), 'N', 'N', 'N' FROM"
                                        " unnest(ARRAY['16990073', '16990074', '16990075', '16990076']) WITH"
                                        " ORDINALITY x(N, i)")
                             .arg(day, QLatin1String(teams)));
    };
    // The screen's approval: the division level on the team-approved applications of the division.
    const QString approval = QStringLiteral(
        "DO $b$ BEGIN UPDATE QG105MS SET BON_APPR_YN = 'Y' WHERE %1 AND SECT_APPR_YN = 'Y' AND LAB_NO IN"
        " ('16990073', '16990074', '16990075'); SET CONSTRAINTS ALL IMMEDIATE; END $b$")
                                 .arg(applications);
    for (const char *program : { "QGI275", "QGS200", "QGI280" })
        setException(head, program, qstrcmp(program, "QGI275") == 0 ? "Y" : "N");
    const char *open = "팀장 결재가 이루어지지 않은 팀이 있습니다.";
    const struct
    {
        const char *teams, *expected;
    } cases[] = {
        { "NYY", open },
        { "YNN", "" },
    };
    for (const auto &c : cases) {
        fill(c.teams);
        SCOPED_TRACE(c.teams);
        expectWritesKeep({ { head, approval, c.expected } }, { QStringLiteral("QG105MS") });
    }
    for (const char *program : { "QGI275", "QGS200", "QGI280" })
        setException(head, program, nullptr);
    giveBack("QG105MS", applications);
    giveBack("QB080MS", closing);
    s_admin->execute(QStringLiteral("DELETE FROM QG060MS WHERE LAB_NO BETWEEN '16990073' AND '16990076'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO BETWEEN '16990073' AND '16990076'"));
}

// The labourers' pay closing sets its flag as it leaves the month's pay rows: closed, every one,
// once it has closed them; reopened, every one, when it takes the flag back. The labour keeper's
// statement of the closing on the flag alone is refused with nothing changed, a closed month
// without pay rows among them; the one that follows the rows lands.
TEST_F(RolesTest, TheLabourPayClosingFlagGoesWithTheMonthsPayRows)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QStringList labourers { scalar(*s_admin, QStringLiteral("SELECT MIN(LAB_NO) FROM QG010MS")),
        scalar(*s_admin, QStringLiteral("SELECT MAX(LAB_NO) FROM QG010MS")) };
    ASSERT_NE(labourers[0], labourers[1]);
    struct Case
    {
        const char *rows; // PAY_CLOSE_YN of the month's pay rows, one per labourer
        const char *flag; // PAYM_CLOS of the month's closing row before ("" no row)
        const char *set;
        const char *expected;
    };
    const Case cases[] = {
        { "", "", "1", "[2092-04] 의 급여 지급 자료가 존재하지 않습니다." },
        { "N", "", "1", "[2092-04] 의 급여 지급 자료가 마감되지 않았으므로, 마감 할수 없습니다." },
        { "YN", "0", "1", "[2092-04] 의 급여 지급 자료가 마감되지 않았으므로, 마감 할수 없습니다." },
        { "Y", "", "1", "" },
        { "YY", "0", "1", "" },
        { "Y", "1", "0", "[2092-04] 의 급여 지급 자료가 마감되었으므로, 마감취소 할수 없습니다." },
        { "NY", "1", "0", "[2092-04] 의 급여 지급 자료가 마감되었으므로, 마감취소 할수 없습니다." },
        { "NN", "1", "0", "" },
        { "", "1", "0", "" },
    };
    const QStringList tables { QStringLiteral("QG110MS"), QStringLiteral("QG120MS") };
    for (const Case &c : cases) {
        const std::string where = std::string("rows '") + c.rows + "', flag '" + c.flag + "', set " + c.set;
        for (int i = 0; c.rows[i]; ++i)
            s_admin->execute(QStringLiteral("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, PAY_CLOSE_YN) VALUES"
                                            " ('209204', '%1', '%2')")
                                 .arg(labourers[i], QChar::fromLatin1(c.rows[i])));
        if (*c.flag)
            s_admin->execute(QStringLiteral("INSERT INTO QG110MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES"
                                            " ('209204', '0', '0', '%1')")
                                 .arg(QLatin1String(c.flag)));
        const QStringList before = fingerprint(tables);
        // The pay closing's own statement (setLabourPayClosed).
        expectWrites({ { labour,
            QStringLiteral("INSERT INTO QG110MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('209204', '0', '0',"
                           " '%1') ON CONFLICT (CLOS_MONT) DO UPDATE SET PAYM_CLOS = '%1'")
                .arg(QLatin1String(c.set)),
            c.expected } });
        EXPECT_EQ(fingerprint(tables), before) << where;
        s_admin->execute(QStringLiteral("DELETE FROM QG110MS WHERE CLOS_MONT = '209204'"));
        s_admin->execute(QStringLiteral("DELETE FROM QG120MS WHERE OCCU_MONT = '209204'"));
    }
}

// A labourer's certificate as its screen (QGI080) writes it, its screen's alone: added by its
// issuer with no copy printed under the register's next number of its year, edited but for its
// labourer, number and issuer, one copy counted per print, removed.
TEST_F(RolesTest, ALabourersCertificateIsWrittenAsItsScreenWritesIt)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString lab = scalar(*s_admin, QStringLiteral("SELECT MIN(LAB_NO) FROM QG010MS"));
    const QString other = scalar(*s_admin, QStringLiteral("SELECT MAX(LAB_NO) FROM QG010MS"));
    ASSERT_NE(lab, other);
    s_admin->execute(QStringLiteral("INSERT INTO QG070MS (LAB_NO, CERT_PUBL_DATE, CERT_PUBL_NO, CERT_CODE, CERT_USE,"
                                    " CERT_PUBL_CNT, CERT_PUBL_EMP_NO) VALUES ('%1', '2091-04-07', '20910001', '01',"
                                    " '은행 제출', 1, '%2'), ('%1', '2090-04-07', '20900001', '01', '은행 제출', NULL,"
                                    " '%2')")
                         .arg(lab, Hr));
    const QString add
        = QStringLiteral("INSERT INTO QG070MS (LAB_NO, CERT_PUBL_DATE, CERT_PUBL_NO, CERT_CODE, CERT_USE,"
                         " CERT_SUBM_NAME, CERT_PUBL_CNT, CERT_PUBL_EMP_NO) VALUES ('%1', '%2', '%3', '01',"
                         " '은행 제출', '은행', %4, '%5')");
    const QString issued = QStringLiteral(" WHERE CERT_PUBL_NO = '20910001'");
    const char *next = "다음 발행번호(20910002)로만";
    const char *kept = "발행사원을 바꾸지 않고";
    const std::vector<WriteCase> cases {
        // Another certificate program's user writes none.
        { QStringLiteral("10190033"),
            add.arg(lab, QStringLiteral("2091-05-01"), QStringLiteral("20910002"), QStringLiteral("0"),
                QStringLiteral("10190033")),
            "permission denied" },
        // Another issuer, a copy counted on adding, a number not the next of the year, a day the
        // calendar lacks.
        { labour, add.arg(lab, QStringLiteral("2091-05-01"), QStringLiteral("20910002"), QStringLiteral("0"), Hr),
            next },
        { labour, add.arg(lab, QStringLiteral("2091-05-01"), QStringLiteral("20910002"), QStringLiteral("-5"), labour),
            next },
        { labour, add.arg(lab, QStringLiteral("2091-05-01"), QStringLiteral("X0000001"), QStringLiteral("0"), labour),
            next },
        { labour, add.arg(lab, QStringLiteral("2091-05-01"), QStringLiteral("20910003"), QStringLiteral("0"), labour),
            next },
        // A number taken meanwhile: the register's key refuses it, and the screen draws again.
        { labour, add.arg(lab, QStringLiteral("2091-05-01"), QStringLiteral("20910001"), QStringLiteral("0"), labour),
            "duplicate key" },
        { labour, add.arg(lab, QStringLiteral("2019-01-01"), QStringLiteral("20910002"), QStringLiteral("0"), labour),
            "다음 발행번호(20190001)로만" },
        { labour, add.arg(lab, QStringLiteral("2091-13-45"), QStringLiteral("20910002"), QStringLiteral("0"), labour),
            "날짜 형식이 올바르지 않습니다" },
        // An issued one's issuer, count, number or labourer changed, or its day to none.
        { labour, "UPDATE QG070MS SET CERT_PUBL_EMP_NO = '" + labour + "'" + issued, kept },
        { labour, "UPDATE QG070MS SET CERT_PUBL_CNT = 99" + issued, kept },
        { labour, "UPDATE QG070MS SET CERT_PUBL_CNT = 0" + issued, kept },
        { labour, "UPDATE QG070MS SET CERT_PUBL_NO = '20910009'" + issued, kept },
        { labour, "UPDATE QG070MS SET LAB_NO = '" + other + "'" + issued, kept },
        { labour, "UPDATE QG070MS SET CERT_PUBL_DATE = '2091-02-30'" + issued, "날짜 형식이 올바르지 않습니다" },
        // What the screen writes: the next number, an edit, a print, a removal.
        { labour, add.arg(lab, QStringLiteral("2091-05-01"), QStringLiteral("20910002"), QStringLiteral("0"), labour),
            "" },
        { labour,
            "UPDATE QG070MS SET CERT_PUBL_DATE = '2091-04-09', CERT_CODE = '02', CERT_USE = '대출',"
            " CERT_PUBL_CNT = 1, CERT_PUBL_EMP_NO = '"
                + Hr + "'" + issued,
            "" },
        { labour, "UPDATE QG070MS SET CERT_PUBL_CNT = COALESCE(CERT_PUBL_CNT, 0) + 1" + issued, "" },
        { labour, "UPDATE QG070MS SET CERT_USE = '대출', CERT_PUBL_CNT = 0 WHERE CERT_PUBL_NO = '20900001'", "" },
        { labour, "DELETE FROM QG070MS" + issued, "" },
    };
    expectWritesKeep(cases, { QStringLiteral("QG070MS") });
    s_admin->execute(QStringLiteral("DELETE FROM QG070MS WHERE CERT_PUBL_NO IN ('20910001', '20900001')"));
}

// A labourer's monthly inputs of his pay as their screens write them: the monthly adjustment's other
// deduction and reason alone (its back pay, allowance and additional income are hidden), the paid
// weekly-holiday and annual-leave days of the screens' menus for a labourer with attendance in the
// month's pay period, their amounts left to the pay run; what the screens save lands.
TEST_F(RolesTest, TheLabourersMonthlyInputsKeepTheirScreensValues)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    // Attendance of 16240002 in the pay period of 209103; 16250002 has none there.
    s_admin->execute(QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, WORK_PART) VALUES"
                                    " ('16240002', '2091-03-03', '0', '01')"));
    s_admin->execute(QStringLiteral("INSERT INTO QG121DT (OCCU_MONT, LAB_NO, RETR_PAYM, ALLW_AMOU, DEDU_AMOU)"
                                    " VALUES ('209102', '16240002', 30000, 20000, 1000)"));
    s_admin->execute(QStringLiteral("INSERT INTO QG122DT (OCCU_MONT, LAB_NO, DAY_HOLI_CNT, DAY_HOLI_AMOU) VALUES"
                                    " ('209103', '16240002', 1, 0)"));
    const auto adjustment = [](const char *columns, const char *values) {
        return QStringLiteral("INSERT INTO QG121DT (OCCU_MONT, LAB_NO, %1) VALUES ('209103', '16240002', %2)")
            .arg(QLatin1String(columns), QLatin1String(values));
    };
    const auto days = [](const char *table, const char *lab, const char *count, const char *amount = "0") {
        const bool weekly = qstrcmp(table, "QG122DT") == 0;
        return QStringLiteral("INSERT INTO %1 (OCCU_MONT, LAB_NO, %2, %3) VALUES ('209103', '%4', %5, %6)")
            .arg(QLatin1String(table), QLatin1String(weekly ? "DAY_HOLI_CNT" : "YEAR_HOLI_CNT"),
                QLatin1String(weekly ? "DAY_HOLI_AMOU" : "YEAR_HOLI_AMOU"), QLatin1String(lab), QLatin1String(count),
                QLatin1String(amount));
    };
    const char *adjusted = "UPDATE QG121DT SET %1 WHERE OCCU_MONT = '209102' AND LAB_NO = '16240002'";
    // A holiday exclusion of a labourer of the keeper's department on a day given as SQL.
    const QString own = labourerOfKeeper();
    ASSERT_FALSE(own.isEmpty());
    const auto exclusion = [&own](const char *day, const char *mark) {
        return QStringLiteral("INSERT INTO QG100HS (LAB_NO, NON_HOLI_DATE, HOLI_REM) SELECT LAB_NO, %1, '%2' FROM"
                              " QG010MS WHERE LAB_NO = '%3'")
            .arg(QLatin1String(day), QLatin1String(mark), own);
    };
    // The labourers' holiday calendar holds the first day of his contract and a day long before it.
    s_admin->execute(QStringLiteral("INSERT INTO QG100TS (LAB_DATE, HOLI_NAME, HOLI_CNT) SELECT LAB_BGN_DATE, '시험',"
                                    " 1 FROM QG010MS WHERE LAB_NO = '%1' UNION ALL SELECT '2000-12-25', '시험', 1"
                                    " ON CONFLICT DO NOTHING")
                         .arg(own));
    const std::vector<WriteCase> cases {
        { labour, adjustment("RETR_PAYM, ALLW_AMOU, ALLW_ADD_AMOU", "3000000, 5000000, 2000000"),
            "기타공제액과 공제사유만 입력합니다" },
        { labour, adjustment("DEDU_ADD_AMOU", "1"), "기타공제액과 공제사유만 입력합니다" },
        // A deduction typed below zero pays the labourer more: refused as the salon deduction's is.
        { labour, adjustment("DEDU_AMOU, DEDU_REM", "-5000000, '정산'"), "QG121DT.DEDU_AMOU: '-5000000'" },
        { labour, QString::fromLatin1(adjusted).arg(QStringLiteral("DEDU_AMOU = -1")), "0 이상만 저장됩니다" },
        { labour,
            "INSERT INTO QG124DT (OCCU_MONT, LAB_NO, HAIR_PAYM, HAIR_REM) VALUES ('209103', '16240002', -3000000,"
            " '미용')",
            "QG124DT.HAIR_PAYM: '-3000000'" },
        { labour, QString::fromLatin1(adjusted).arg(QStringLiteral("ALLW_AMOU = 5000000")), "ORA-20981" },
        { labour, QString::fromLatin1(adjusted).arg(QStringLiteral("RETR_PAYM = NULL")), "ORA-20981" },
        // A holiday exclusion of a calendar date within the contract, marked 'N', added or removed.
        { labour, exclusion("'2091-03-03'", "N"), "휴일 달력의 날짜만" },
        { labour, exclusion("LAB_BGN_DATE", "X"), "휴일 달력의 날짜만" },
        { labour, exclusion("'2000-12-25'", "N"), "휴일 달력의 날짜만" },
        { labour, exclusion("LAB_BGN_DATE", "N"), "" },
        { labour, days("QG122DT", "16240002", "25"), "메뉴의" },
        { labour, days("QG125DT", "16240002", "1.5"), "메뉴의" },
        { labour, days("QG125DT", "16240002", "NULL"), "메뉴의" },
        { labour, days("QG125DT", "16240002", "-1"), "메뉴의" },
        { labour, days("QG122DT", "16250002", "2"), "근태가 없는 노무자" },
        { labour, days("QG125DT", "16240002", "2", "900000"), "노무자 급여 작업에서만" },
        { labour, "UPDATE QG122DT SET DAY_HOLI_CNT = 20 WHERE OCCU_MONT = '209103' AND LAB_NO = '16240002'", "메뉴의" },
        // What the screens save.
        { labour, adjustment("DEDU_AMOU, DEDU_REM", "15000, '식대'"), "" },
        { labour,
            "INSERT INTO QG124DT (OCCU_MONT, LAB_NO, HAIR_PAYM, HAIR_REM) VALUES ('209103', '16240002', 12000,"
            " '미용')",
            "" },
        { labour, adjustment("RETR_PAYM, ALLW_AMOU, ALLW_ADD_AMOU, DEDU_ADD_AMOU, DEDU_AMOU", "0, 0, 0, 0, 15000"),
            "" },
        { labour, QString::fromLatin1(adjusted).arg(QStringLiteral("OCCU_MONT = '209104', DEDU_AMOU = 2000")), "" },
        { labour, "DELETE FROM QG121DT WHERE OCCU_MONT = '209102' AND LAB_NO = '16240002'", "" },
        { labour, days("QG125DT", "16240002", "8"), "" },
        { labour, "UPDATE QG122DT SET DAY_HOLI_CNT = 1.5 WHERE OCCU_MONT = '209103' AND LAB_NO = '16240002'", "" },
    };
    expectWritesKeep(cases,
        { QStringLiteral("QG121DT"), QStringLiteral("QG122DT"), QStringLiteral("QG125DT"), QStringLiteral("QG100HS"),
            QStringLiteral("QG124DT") });
    s_admin->execute(QStringLiteral("DELETE FROM QG121DT WHERE LAB_NO = '16240002' AND OCCU_MONT = '209102'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG122DT WHERE LAB_NO = '16240002' AND OCCU_MONT = '209103'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG100MS WHERE LAB_NO = '16240002' AND LAB_DATE = '2091-03-03'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG100TS WHERE HOLI_NAME = '시험'"));
}

// The contractors' headcounts as their two screens save them: the monthly entry (QII075) a
// contractor it lists on a day of the calendar, outside HR from today on; the category view
// (QII095) its eight categories on any day, a day's rows removed from today on. Counts none or
// whole and not below zero.
TEST_F(RolesTest, ContractorHeadcountsKeepTheirScreensDays)
{
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    s_admin->execute(QStringLiteral("INSERT INTO QI080MS (MPCM_CODE, MPCM_NAME, MPCM_BGN_DATE, MPCM_PERS_CNT,"
                                    " MPCM_MANAGER) VALUES ('9902', '시험용역', '2024-01-01', '3', '%1')")
                         .arg(welfare));
    s_admin->execute(QStringLiteral("INSERT INTO QI090MS (MPCM_CODE, MPCM_DATE, MPCM_WORK_CNT, MPCM_HOLI_CNT) VALUES"
                                    " ('9902', '2091-01-05', 5, 0), ('9902', '2025-12-05', 5, 0),"
                                    " ('03', '2091-01-05', 3, 0)"));
    const auto day = [](const char *code, const char *date, const char *counts) {
        return QStringLiteral("INSERT INTO QI090MS (MPCM_CODE, MPCM_DATE, MPCM_WORK_CNT, MPCM_HOLI_CNT) VALUES ('%1',"
                              " '%2', %3)")
            .arg(QLatin1String(code), QLatin1String(date), QLatin1String(counts));
    };
    const std::vector<WriteCase> cases {
        // A past day of a contractor changed, removed or added outside HR (the monthly entry's
        // buttons are off; the category view keeps neither the remark nor a contractor's code).
        { welfare, "UPDATE QI090MS SET MPCM_REM = 'x' WHERE MPCM_CODE = '9902' AND MPCM_DATE = '2025-12-05'",
            "오늘 이전 일자" },
        { welfare, "DELETE FROM QI090MS WHERE MPCM_CODE = '9902' AND MPCM_DATE = '2025-12-05'", "오늘 이전 일자" },
        { welfare, day("9902", "2025-12-06", "5, 0"), "refused" },
        // No contractor, one whose contract ended, a day that is none, counts below zero.
        { welfare, day("ZZZ", "2091-01-06", "5, 0"), "refused" },
        { welfare, day("1003", "2091-01-06", "1, 0"), "refused" },
        { welfare, day("01", "2091-1-6", "1, 0"), "근무일자를 제대로 입력하세요." },
        { welfare, day("01", "2091-01-06", "-5, 0"), "인원수를 제대로 입력하세요." },
        { welfare, "UPDATE QI090MS SET MPCM_HOLI_CNT = -1 WHERE MPCM_CODE = '03'", "인원수를 제대로 입력하세요." },
        // The category view removes no past day.
        { welfare, "DELETE FROM QI090MS WHERE MPCM_CODE = '01' AND MPCM_DATE = '2025-12-01'", "오늘 이전 일자" },
        { Staff, "UPDATE QI090MS SET MPCM_WORK_CNT = 1 WHERE MPCM_CODE = '03'", "refused" },
        // What the screens save: the monthly entry from today on, the category view on any day.
        { welfare, day("9902", "2091-01-06", "4, 1"), "" },
        { welfare, day("9902", "2091-01-07", "NULL, NULL"), "" },
        { welfare,
            "UPDATE QI090MS SET MPCM_WORK_CNT = 6, MPCM_REM = '행사' WHERE MPCM_CODE = '9902' AND MPCM_DATE = "
            "'2091-01-05'",
            "" },
        { welfare, "DELETE FROM QI090MS WHERE MPCM_CODE = '9902' AND MPCM_DATE = '2091-01-05'", "" },
        { welfare, day("04", "2025-12-01", "2, 0"), "" },
        { welfare, "UPDATE QI090MS SET MPCM_WORK_CNT = 9 WHERE MPCM_CODE = '01' AND MPCM_DATE = '2025-12-01'", "" },
        { welfare, "DELETE FROM QI090MS WHERE MPCM_DATE = '2091-01-05'", "" },
    };
    expectWritesKeep(cases, { QStringLiteral("QI090MS") });
    s_admin->execute(QStringLiteral("DELETE FROM QI090MS WHERE MPCM_CODE IN ('9902', '03') AND MPCM_DATE IN"
                                    " ('2091-01-05', '2025-12-05')"));
    s_admin->execute(QStringLiteral("DELETE FROM QI080MS WHERE MPCM_CODE = '9902'"));
}

// The daily attendance as the day entry (QBI040) saves it, HR's too: against the day's plan, times
// that are times, no menstrual leave for a man nor monthly leave for a contract post, a remark where
// the kind needs one. The labourer master as its screen saves it: no contract ending before it
// starts, no receipt day, grade or department taken away.
TEST_F(RolesTest, DayEntriesAndLabourersKeepTheirScreensSaveChecks)
{
    const auto member = [](const char *sex) {
        return scalar(*s_admin,
            QStringLiteral("SELECT MIN(EMP_NO) FROM QA010MS WHERE EMP_RET_DATE IS NULL AND EMP_SEX_TYPE = '%1'"
                           " AND EMP_NO <> '%2' AND EMP_ENT_DATE < '2020-01-01' AND EXISTS (SELECT 1 FROM QA140HS H "
                           "WHERE H.EMP_NO ="
                           " QA010MS.EMP_NO)")
                .arg(QLatin1String(sex), Hr));
    };
    const QString man = member("M"), woman = member("F");
    ASSERT_FALSE(man.isEmpty());
    ASSERT_FALSE(woman.isEmpty());
    // Two past days: plans '91' (the man) and '92' (the woman) on the first, '21' (the man) on the
    // second; the days entered as worked, the man's second as the holiday planned. The woman's post
    // is one named '계약' from before.
    const QString first = dayFrom(-3), second = dayFrom(-2);
    const QString days = QStringLiteral("EMP_NO IN ('%1', '%2') AND %4 IN ('%3', '%5')").arg(man, woman, first);
    keepAside("QB040MS", days.arg(QStringLiteral("WORK_DATE"), second));
    // Their months open (the demo closes the month before its current one, into which past days
    // fall early in a month).
    const QString months
        = QStringLiteral("CLOS_MONT IN (insa_work_month('%1'), insa_work_month('%2'))").arg(first, second);
    keepAside("QB080MS", months);
    s_admin->execute(QStringLiteral("UPDATE QB080MS SET WORK_CLOS = '0' WHERE %1").arg(months));
    keepAside("QB020MS", days.arg(QStringLiteral("PLAN_DATE"), second));
    s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE ") + days.arg(QStringLiteral("WORK_DATE"), second));
    s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE ") + days.arg(QStringLiteral("PLAN_DATE"), second));
    s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, WORK_PART) VALUES ('%3', '%1',"
                                    " '01', '01'), ('%3', '%2', '01', '01'), ('%4', '%1', '21', '01'), ('%4', '%2',"
                                    " '01', '01')")
                         .arg(man, woman, first, second));
    s_admin->execute(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND) VALUES"
                                    " (insa_work_month('%3'), '%1', '%3', '91'), (insa_work_month('%3'), '%2', '%3',"
                                    " '92'), (insa_work_month('%4'), '%1', '%4', '21')")
                         .arg(man, woman, first, second));
    s_admin->execute(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q005', '97', '계약')"));
    s_admin->execute(QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE) SELECT EMP_NO,"
                                    " '9999999998', '%2', ANN_CODE FROM QA140HS WHERE EMP_NO = '%1' ORDER BY"
                                    " ANN_SEQ_NO DESC LIMIT 1")
                         .arg(woman, dayFrom(-20)));
    s_admin->execute(
        QStringLiteral("INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_POS_CODE, ANN_AFF_DEPT_CODE)"
                       " SELECT EMP_NO, '9999999998', '%2', ANN_CODE, '97', ANN_AFF_DEPT_CODE FROM QA140HS WHERE"
                       " EMP_NO = '%1' ORDER BY ANN_SEQ_NO DESC LIMIT 1")
            .arg(woman, dayFrom(-20)));
    // A labourer of the labour keeper's department with his receipt day, grade and department.
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    s_admin->execute(QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_CLAS,"
                                    " REQU_DATE, LAB_BGN_DATE) SELECT '16990091', '갑', EMP_AFF_DEPT_CODE,"
                                    " EMP_AFF_DEPT_CODE, '01', '2089-12-01', '2090-01-01' FROM QA010MS WHERE"
                                    " EMP_NO = '%1'")
                         .arg(labour));
    const auto daily = [](const QString &emp, const QString &day, const char *set) {
        return QStringLiteral("UPDATE QB040MS SET %3 WHERE EMP_NO = '%1' AND WORK_DATE = '%2'")
            .arg(emp, day, QLatin1String(set));
    };
    const auto labourer
        = [](const char *set) { return QStringLiteral("UPDATE QG010MS SET %1 WHERE LAB_NO = '16990091'").arg(set); };
    expectWrites({
        { Hr, daily(man, first, "WORK_KIND = '22'"), "] 인 경우는 [" },
        { Hr, daily(woman, first, "WORK_KIND = '34', WORK_REM = 'x'"), "] 인 경우는 [" },
        { Hr, daily(man, first, "WORK_KIND = '1'"), "근태구분을 입력하세요." },
        { Hr, daily(man, first, "ATTE_TIME = '2500'"), "출근시간을 제대로 입력하세요." },
        { Hr, daily(man, first, "ATTE_TIME = '0900', LEAV_TIME = '1860'"), "퇴근시간을 제대로 입력하세요." },
        { Hr, daily(man, second, "WORK_KIND = '34', WORK_REM = 'x'"), "남자는 [생휴]를 선택 할수 없습니다." },
        { Hr, daily(woman, second, "WORK_KIND = '31'"), "계약직은 [월차]를 선택 할수 없습니다." },
        { Hr, daily(man, first, "WORK_KIND = '36'"), "은 비고를 입력해야 합니다." },
        { Hr, daily(man, first, "WORK_KIND = '07', WORK_REM = ' '"), "은 비고를 입력해야 합니다." },
        { Hr, daily(man, second, "WORK_KIND = '01'"), "은 비고를 입력해야 합니다." },
        { Hr, daily(man, first, "ATTE_TIME = '0900', LEAV_TIME = '1830'"), "" },
        { Hr, daily(man, first, "WORK_KIND = '36', WORK_REM = '부친상'"), "" },
        { Hr, daily(woman, first, "WORK_KIND = '22', ATTE_TIME = NULL"), "" },
        { Hr, daily(woman, second, "WORK_KIND = '34'"), "" },
        { Hr, daily(man, second, "WORK_KIND = '01', WORK_REM = '근무'"), "" },
        { labour, labourer("LAB_BGN_DATE = '2090-02-01', LAB_END_DATE = '2090-01-31'"), "근무 종료일은 근무 시작일" },
        { labour, labourer("LAB_END_DATE = '2089-12-31'"), "근무 종료일은 근무 시작일" },
        { labour, labourer("DEPT_CODE = NULL"), "노무부서는 반드시 입력하세요" },
        { labour, labourer("LAB_CLAS = ' '"), "노무등급은 반드시 입력하세요" },
        { labour, labourer("REQU_DATE = NULL"), "접수일자는 반드시 입력하세요" },
        { labour, labourer("LAB_END_DATE = '2090-01-01'"), "" },
        { labour, labourer("LAB_K_NAME = '을'"), "" },
    });
    // His plan, overtime and daily attendance of February: the labourer records give no leaving day
    // before them; the labourer list, which saves the day without looking, lets its holder give it.
    s_admin->execute(QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND) VALUES"
                                    " (insa_work_month('2090-02-10'), '16990091', '2090-02-10', '0')"));
    s_admin->execute(QStringLiteral("INSERT INTO QG106MS (LAB_DATE, LAB_NO) VALUES ('2090-02-20', '16990091')"));
    s_admin->execute(QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE) VALUES ('16990091', '2090-02-25')"));
    expectWrites({ { labour, labourer("LAB_END_DATE = '2090-02-05'"), "" } });
    takeProgram(labour, QStringLiteral("QGS040"));
    expectWrites({
        { labour, labourer("LAB_END_DATE = '2090-02-05'"), "퇴사일 이후에 입력한 계획근태와 연장자료가 있습니다." },
        { labour, labourer("LAB_END_DATE = '2090-02-15'"), "퇴사일 이후에 입력한 연장신청이 있습니다." },
        { labour, labourer("LAB_END_DATE = '2090-02-24'"),
            "퇴사일 이후에 입력한 실제 근태가 있습니다.\r자료를 확인 하시기 바랍니다" },
        { labour, labourer("LAB_END_DATE = '2090-02-25'"), "" },
        { labour, labourer("LAB_END_DATE = NULL"), "" },
    });
    giveProgram(labour, QStringLiteral("QGS040"), false);
    s_admin->execute(QStringLiteral("DELETE FROM QG115MS WHERE LAB_NO = '16990091'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG106MS WHERE LAB_NO = '16990091'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG100MS WHERE LAB_NO = '16990091'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO = '16990091'"));
    s_admin->execute(
        QStringLiteral("DELETE FROM QA140HS WHERE EMP_NO = '%1' AND ANN_SEQ_NO = '9999999998'").arg(woman));
    s_admin->execute(
        QStringLiteral("DELETE FROM QA140MS WHERE EMP_NO = '%1' AND ANN_SEQ_NO = '9999999998'").arg(woman));
    s_admin->execute(QStringLiteral("DELETE FROM ZX010MS WHERE HEAD = 'Q005' AND DETAIL = '97'"));
    giveBack("QB020MS", days.arg(QStringLiteral("PLAN_DATE"), second));
    giveBack("QB040MS", days.arg(QStringLiteral("WORK_DATE"), second));
    giveBack("QB080MS", months);
}

// A labourer's wage row as its screen (QGI060) saves it, as the labour keeper's role: the
// departments its pickers offer (any of today's chart as the accounting department, one that
// carries people as the HR department) and a bank of Q058, a code the row keeps staying; wages not
// below zero and the switches of its check boxes. The screen's own saves land.
TEST_F(RolesTest, TheWageRowsKeepWhatTheirScreenOffers)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    s_admin->execute(QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE)"
                                    " VALUES ('16990171', '갑', '2100', '2100', '2090-01-01')"));
    // A row of departments and a bank the chart and the codes no longer hold.
    s_admin->execute(QStringLiteral("INSERT INTO QG060MS (LAB_NO, STAN_DATE, DAY_COST, TIME_COST, MEDI_TAYN, BANK_CODE,"
                                    " ACCT_DEPT, AFF_DEPT, ADD_AMOU_YN, ACCU_HOLI_YN, YEAR_HOLI_YN) VALUES"
                                    " ('16990171', '2091-01-01', 90000, 11250, '0', '77', '7777', '7777', 'Y', 'N',"
                                    " 'N')"));
    const auto added = [](const char *bank, const char *acct, const char *aff) {
        return QStringLiteral("INSERT INTO QG060MS (LAB_NO, STAN_DATE, DAY_COST, TIME_COST, MEDI_TAYN, BANK_CODE,"
                              " ACCT_DEPT, AFF_DEPT, ADD_AMOU_YN, ACCU_HOLI_YN, YEAR_HOLI_YN) VALUES ('16990171',"
                              " '2091-02-01', 90000, 11250, '0', '%1', '%2', '%3', 'Y', 'N', 'N')")
            .arg(QLatin1String(bank), QLatin1String(acct), QLatin1String(aff));
    };
    const auto changed = [](const char *set) {
        return QStringLiteral("UPDATE QG060MS SET %1 WHERE LAB_NO = '16990171'").arg(QLatin1String(set));
    };
    expectWritesKeep(
        {
            // Departments no picker offers: none of today's chart, none that carries no people as
            // the HR department (the cost department 9100); a bank of no code.
            { labour, added("11", "8888", "2100"), "회계부서를 제대로 입력하세요.(ACCT_DEPT: 8888" },
            { labour, added("11", "2100", "9100"), "인사부서를 제대로 입력하세요.(AFF_DEPT: 9100" },
            { labour, added("11", "2100", "8888"), "인사부서를 제대로 입력하세요.(AFF_DEPT: 8888" },
            { labour, added("99", "2100", "2100"), "거래은행을 제대로 입력하세요.(BANK_CODE: 99" },
            { labour, changed("AFF_DEPT = '7776'"), "인사부서를 제대로 입력하세요." },
            { labour, changed("ACCT_DEPT = '7776', AFF_DEPT = '2100'"), "회계부서를 제대로 입력하세요." },
            // Wages below zero, switches outside their boxes.
            { labour, changed("DAY_COST = -90000"), "(QG060MS.DAY_COST: '-90000', 0 이상만 저장됩니다)" },
            { labour, changed("TIME_COST = -1"), "(QG060MS.TIME_COST: '-1', 0 이상만 저장됩니다)" },
            { labour, changed("ADD_AMOU_YN = 'X'"), "(QG060MS.ADD_AMOU_YN: 'X', Y 또는 N만 저장됩니다)" },
            { labour, changed("YEAR_HOLI_YN = '1'"), "(QG060MS.YEAR_HOLI_YN: '1', Y 또는 N만 저장됩니다)" },
            { labour, changed("MEDI_TAYN = 'N'"), "(QG060MS.MEDI_TAYN: 'N', 0 또는 1만 저장됩니다)" },
            // The pickers' departments (the cost department as the accounting one, the sales and
            // administration one, which carries people, as the HR one), or none; the row's own
            // kept as they were, the whole row written back.
            { labour, added("11", "9100", "9200"), "" },
            { labour,
                QStringLiteral("INSERT INTO QG060MS (LAB_NO, STAN_DATE, DAY_COST, TIME_COST, MEDI_TAYN,"
                               " ADD_AMOU_YN, ACCU_HOLI_YN, YEAR_HOLI_YN) VALUES ('16990171', '2091-02-01', 0,"
                               " 0, '1', 'N', 'Y', 'Y')"),
                "" },
            { labour,
                changed("STAN_DATE = '2091-01-05', DAY_COST = 95000, TIME_COST = 11875, MEDI_TAYN = '0', BANK_CODE ="
                        " '77', ACCT_DEPT = '7777', AFF_DEPT = '7777', ADD_AMOU_YN = 'N'"),
                "" },
        },
        { QStringLiteral("QG060MS"), QStringLiteral("QG010MS") });

    // The screen's saves of a new row and of the kept one, as its user.
    {
        auto user = signIn(labour);
        const insa::labour::Writer writer { labour, QStringLiteral("10.0.0.1") };
        insa::labour::pay::WageRow row;
        row.labNo = QStringLiteral("16990171");
        row.stanDate = QStringLiteral("2091-03-01");
        row.dayCost = 92000;
        row.timeCost = 11500;
        row.mediTayn = QStringLiteral("0");
        row.bankCode = QStringLiteral("11");
        row.bankAcctNo = QStringLiteral("352-0418-7731-26");
        row.acctDept = QStringLiteral("2100");
        row.affDept = QStringLiteral("2100");
        row.addAmouYn = QStringLiteral("Y");
        row.accuHoliYn = row.yearHoliYn = QStringLiteral("N");
        db::Transaction tx(*user);
        EXPECT_NO_THROW(insa::labour::pay::saveWageRow(*user, row, QString(), writer));
        row.stanDate = QStringLiteral("2091-01-01");
        row.bankCode = QStringLiteral("77");
        row.acctDept = row.affDept = QStringLiteral("7777");
        EXPECT_NO_THROW(insa::labour::pay::saveWageRow(*user, row, QStringLiteral("2091-01-01"), writer));
        tx.commit();
    }
    EXPECT_EQ(
        scalar(*s_admin,
            QStringLiteral("SELECT string_agg(STAN_DATE || ' ' || DAY_COST || ' ' || BANK_CODE || ' ' || ACCT_DEPT"
                           " || ' ' || AFF_DEPT, ', ' ORDER BY STAN_DATE) FROM QG060MS WHERE LAB_NO = '16990171'")),
        QStringLiteral("2091-01-01 92000 77 7777 7777, 2091-03-01 92000 11 2100 2100"));

    s_admin->execute(QStringLiteral("DELETE FROM QG060MS WHERE LAB_NO = '16990171'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO = '16990171'"));
}

// The labourers' general plan screen (QGI290) removes a labourer's overtime application of a day
// only with the day's plan, removed or saved from its kind menu in the same transaction, and so
// under the plan's own gates (its approvals), as the staff's plan screen (QBI020) does; its
// accounting twin (QGI295), which refuses the plan's change while the day has applications,
// removes none. Judged when the transaction ends, as the labour keeper's and the team leader's
// roles; the screen's own save lands.
TEST_F(RolesTest, TheLabourersPlanScreenRemovesAnApplicationOnlyWithItsDaysPlan)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const auto deptOf = [](const QString &empNo) {
        return scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), empNo);
    };
    const auto monthOf
        = [](const QString &day) { return scalar(*s_admin, QStringLiteral("SELECT insa_work_month('%1')").arg(day)); };
    // A labourer of the labour keeper's department, one of the team leader's.
    s_admin->execute(QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE)"
                                    " VALUES ('16990181', '을', '%1', '%1', '2020-01-01'), ('16990182', '병', '%2',"
                                    " '%2', '2020-01-01')")
                         .arg(deptOf(labour), deptOf(Team)));
    // Days of 2097: a plan waiting, a plan the team approved, no plan, a plan waiting with an
    // application HR approved; each day with an application of each labourer.
    const QString waiting = QStringLiteral("2097-05-06"), approved = QStringLiteral("2097-05-07"),
                  unplanned = QStringLiteral("2097-05-08"), hrApproved = QStringLiteral("2097-05-09");
    s_admin->execute(QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, WORK_PART,"
                                    " TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) SELECT '%1', L, D, '0',"
                                    " '01', CASE WHEN D = '%3' THEN 'Y' ELSE 'N' END, 'N', 'N', 'N' FROM"
                                    " unnest(ARRAY['%2', '%3', '%4']) D, unnest(ARRAY['16990181', '16990182']) L")
                         .arg(monthOf(waiting), waiting, approved, hrApproved));
    s_admin->execute(QStringLiteral("INSERT INTO QG105MS (LAB_DATE, LAB_NO, BGN_TIME, END_TIME, DAY_E_OT, OT_REAS,"
                                    " SECT_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) SELECT D, L, '1800',"
                                    " '2000', 2, 'x', 'N', 'N', CASE WHEN D = '%4' THEN 'Y' ELSE 'N' END, 'N' FROM"
                                    " unnest(ARRAY['%1', '%2', '%3', '%4']) D, unnest(ARRAY['16990181', '16990182']) L")
                         .arg(waiting, approved, unplanned, hrApproved));
    // The plan screens alone remove the applications: the entry and application screens taken away.
    setException(labour, "QGI290", "Y");
    setException(Team, "QGI295", "Y");
    for (const QString &user : { labour, Team })
        for (const char *program : { "QGI270", "QGI271", "QGI273" })
            setException(user, program, "N");
    setException(Team, "QGI290", "N");

    // Statements of one save, the checks of its commit made at once after them.
    const auto saved = [](const QStringList &statements) {
        return QStringLiteral("DO $b$ BEGIN %1; SET CONSTRAINTS ALL IMMEDIATE; END $b$")
            .arg(statements.join(QStringLiteral("; ")));
    };
    const auto application = [](const char *lab, const QString &day) {
        return QStringLiteral("DELETE FROM QG105MS WHERE LAB_NO = '%1' AND LAB_DATE = '%2'")
            .arg(QLatin1String(lab), day);
    };
    const auto planDeleted = [](const char *lab, const QString &day) {
        return QStringLiteral("DELETE FROM QG115MS WHERE LAB_NO = '%1' AND PLAN_DATE = '%2'")
            .arg(QLatin1String(lab), day);
    };
    const auto kindChanged = [](const QString &day) {
        return QStringLiteral("UPDATE QG115MS SET WORK_KIND = '1', WORK_PART = NULL WHERE LAB_NO = '16990181' AND"
                              " PLAN_DATE = '%1'")
            .arg(day);
    };
    const QString planAdded = QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND,"
                                             " TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1',"
                                             " '16990181', '%2', '1', 'N', 'N', 'N', 'N')")
                                  .arg(monthOf(unplanned), unplanned);
    const char *alone = "근무계획을 삭제하거나 근태구분을 바꿀 때만 그날의 연장근로 신청이 함께 삭제됩니다";
    expectWritesKeep(
        {
            // The application alone, of a planned day or of a day without a plan; another day's
            // plan changed beside it.
            { labour, saved({ application("16990181", waiting) }), alone },
            { labour, saved({ application("16990181", unplanned) }), alone },
            { labour, saved({ application("16990181", unplanned), kindChanged(waiting) }), alone },
            // With the day's plan removed, its kind changed or the day planned, as the screen
            // saves it; not under the plan's approval, nor an application HR approved.
            { labour, saved({ application("16990181", waiting), planDeleted("16990181", waiting) }), "" },
            { labour, saved({ application("16990181", waiting), kindChanged(waiting) }), "" },
            { labour, saved({ application("16990181", unplanned), planAdded }), "" },
            { labour, saved({ application("16990181", approved), planDeleted("16990181", approved) }), "결재" },
            { labour, saved({ application("16990181", hrApproved), planDeleted("16990181", hrApproved) }),
                "인사 승인된 연장근로는" },
            // The accounting twin removes the plan alone (it holds no removal of the applications).
            { Team, saved({ application("16990182", waiting), planDeleted("16990182", waiting) }),
                "permission denied for table qg105ms" },
            { Team, saved({ planDeleted("16990182", waiting) }), "" },
        },
        { QStringLiteral("QG105MS"), QStringLiteral("QG115MS") });

    // The screen's kind menu as it saves, committed: the day's applications, then its plan.
    {
        auto user = signIn(labour);
        db::Transaction tx(*user);
        insa::procs::labour::plans::deleteOvertimeApplications(*user, QStringLiteral("16990181"), waiting);
        db::Query q(*user, kindChanged(waiting));
        q.exec();
        EXPECT_NO_THROW(tx.commit());
    }
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT (SELECT WORK_KIND FROM QG115MS WHERE LAB_NO = '16990181' AND PLAN_DATE = '%1')"
                                 " || (SELECT COUNT(*) FROM QG105MS WHERE LAB_NO = '16990181' AND LAB_DATE = '%1')")
                      .arg(waiting)),
        QStringLiteral("10"));

    setException(labour, "QGI290", nullptr);
    for (const QString &user : { labour, Team })
        for (const char *program : { "QGI270", "QGI271", "QGI273", "QGI290", "QGI295" })
            setException(user, program, nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QG105MS WHERE LAB_NO IN ('16990181', '16990182')"));
    s_admin->execute(QStringLiteral("DELETE FROM QG115MS WHERE LAB_NO IN ('16990181', '16990182')"));
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO IN ('16990181', '16990182')"));
}

// The labourers' day approval (QGI105) and plan approval (QGS295) give and withdraw the team and
// division levels of a department's whole day, as their stored code does: the day approval over
// the team path (its division path) of the labourers placed by their work area, the plan approval
// over the department chosen (its division path) of the labourers placed by their wage rows. One
// labourer's level moved alone is refused, nothing changed, at once or when the transaction ends,
// and so is the department's without the labourer the screen places there; the screens' own
// approvals and withdrawals land on the department, a labourer the screen places in another
// division left as he is. (Four labourers with a day and a plan on a past day of an open month: two
// working and paid in the approver's department, one working there but paid in another division,
// one the other way round.)
TEST_F(RolesTest, TheLabourersDayAndPlanApprovalsMoveADepartmentsWholeDay)
{
    const QString head = QStringLiteral("10190024");
    const QString day = dayFrom(-8);
    const QString month = scalar(*s_admin, QStringLiteral("SELECT insa_work_month('%1')").arg(day));
    const QString labDays = QStringLiteral("LAB_DATE = '%1'").arg(day),
                  plans = QStringLiteral("PLAN_DATE = '%1'").arg(day);
    const QString closing = QStringLiteral("CLOS_MONT = '%1'").arg(month);
    keepAside("QG100MS", labDays);
    keepAside("QG115MS", plans);
    keepAside("QG110MS", closing);
    openApprovalDay(day);
    s_admin->execute(QStringLiteral("UPDATE QG110MS SET WORK_CLOS = '0' WHERE %1").arg(closing));
    const QString one = QStringLiteral("16990191"), two = QStringLiteral("16990192"),
                  byArea = QStringLiteral("16990193"), byWage = QStringLiteral("16990194");
    const QString labourers = QStringLiteral("LAB_NO IN ('%1', '%2', '%3', '%4')").arg(one, two, byArea, byWage);
    const auto deptOf = [&](const QString &emp) {
        return scalar(*s_admin, QStringLiteral("SELECT insa_row_dept(:pEMP_NO, '%1')").arg(day), emp);
    };
    // The labourers placed by the user's department or another division's, with the day's rows
    // carrying the level at `before` (the division level over the team's given).
    const auto fill = [&](const QString &user, const char *column, const char *before) {
        const QString other = placedBeside(user, day, "left(%1, 16) <> left(%2, 16) AND left(%1, 8) = left(%2, 8)", {});
        ASSERT_FALSE(other.isEmpty());
        const QString own = deptOf(user), away = deptOf(other);
        s_admin->execute(QStringLiteral("DELETE FROM QG100MS WHERE %1").arg(labDays));
        s_admin->execute(QStringLiteral("DELETE FROM QG115MS WHERE %1").arg(plans));
        for (const char *table : { "QG060MS", "QG010MS" })
            s_admin->execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(QLatin1String(table), labourers));
        s_admin->execute(QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE)"
                                        " VALUES ('%1', '갑', '%5', '%5', '2020-01-01'), ('%2', '을', '%5', '%5',"
                                        " '2020-01-01'), ('%3', '병', '%5', '%5', '2020-01-01'), ('%4', '정', '%6',"
                                        " '%6', '2020-01-01')")
                             .arg(one, two, byArea, byWage, own, away));
        s_admin->execute(QStringLiteral("INSERT INTO QG060MS (LAB_NO, STAN_DATE, AFF_DEPT) VALUES ('%1', '2020-01-01',"
                                        " '%5'), ('%2', '2020-01-01', '%5'), ('%3', '2020-01-01', '%6'), ('%4',"
                                        " '2020-01-01', '%5')")
                             .arg(one, two, byArea, byWage, own, away));
        const bool team = qstrcmp(column, "TEAM_APPR_YN") == 0;
        const QString levels = QStringLiteral("'%1', '%2', 'N', 'N' FROM QG010MS L WHERE %3")
                                   .arg(team ? QLatin1String(before) : QLatin1String("Y"),
                                       team ? QLatin1String("N") : QLatin1String(before), labourers);
        s_admin->execute(QStringLiteral("INSERT INTO QG100MS (LAB_DATE, LAB_NO, WORK_KIND, WORK_PART, TEAM_APPR_YN,"
                                        " BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) SELECT '%1', LAB_NO, '0', '01', ")
                             .arg(day)
            + levels);
        s_admin->execute(QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, WORK_PART,"
                                        " TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) SELECT '%1', LAB_NO,"
                                        " '%2', '0', '01', ")
                             .arg(month, day)
            + levels);
    };
    const auto level
        = [&](const char *table, const char *column, const char *yn, const QStringList &whose, bool immediate) {
              const QString update
                  = QStringLiteral("UPDATE %1 SET %2 = '%3' WHERE %4 = '%5' AND LAB_NO IN ('%6')")
                        .arg(QLatin1String(table), QLatin1String(column), QLatin1String(yn),
                            qstrcmp(table, "QG115MS") == 0 ? QLatin1String("PLAN_DATE") : QLatin1String("LAB_DATE"),
                            day, whose.join(QStringLiteral("', '")));
              return immediate ? immediately({ update }) : update;
          };
    // Each screen's unit: its table, the labourer it places in the department besides the two, and
    // the day's levels once it approved (by labourer number).
    const struct
    {
        QString user;
        const char *program, *table, *column, *whole;
        QString placed;
        const char *approved;
    } units[] = {
        { Team, "QGI105", "QG100MS", "TEAM_APPR_YN", "부서의 일근태 전체를 한 번에", byArea, "YYYN" },
        { head, "QGI105", "QG100MS", "BON_APPR_YN", "부서의 일근태 전체를 한 번에", byArea, "YYYN" },
        { Team, "QGS295", "QG115MS", "TEAM_APPR_YN", "부서의 계획근태 전체를 한 번에", byWage, "YYNY" },
        { head, "QGS295", "QG115MS", "BON_APPR_YN", "부서의 계획근태 전체를 한 번에", byWage, "YYNY" },
    };
    const QStringList tables { QStringLiteral("QG100MS"), QStringLiteral("QG115MS") };
    for (const QString &user : { Team, head })
        for (const char *program : { "QGI105", "QGS295" })
            setException(user, program, "N");
    for (const auto &u : units) {
        setException(u.user, u.program, "Y");
        for (const char *yn : { "Y", "N" }) {
            fill(u.user, u.column, qstrcmp(yn, "Y") == 0 ? "N" : "Y");
            SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                             .arg(QLatin1String(u.program), QLatin1String(u.column), QLatin1String(yn))
                             .toStdString());
            expectWritesKeep(
                {
                    { u.user, level(u.table, u.column, yn, { one }, false), u.whole },
                    { u.user, level(u.table, u.column, yn, { two }, true), u.whole },
                    { u.user, level(u.table, u.column, yn, { one, two }, true), u.whole },
                    { u.user, level(u.table, u.column, yn, { one, two, u.placed }, true), "" },
                },
                tables);
        }
        // The screen's approval and withdrawal, committed.
        fill(u.user, u.column, "N");
        const bool team = qstrcmp(u.column, "TEAM_APPR_YN") == 0;
        const QString path = scalar(
            *s_admin, QStringLiteral("SELECT insa_dept_path(insa_row_dept(:pEMP_NO, '%1'), '%1')").arg(day), u.user);
        const QString levels = QStringLiteral("SELECT string_agg(%1, '' ORDER BY LAB_NO) FROM %2 WHERE %3")
                                   .arg(QLatin1String(u.column), QLatin1String(u.table),
                                       qstrcmp(u.table, "QG115MS") == 0 ? plans : labDays);
        for (const char *yn : { "Y", "N" }) {
            {
                auto approver = signIn(u.user);
                db::Transaction tx(*approver);
                try {
                    if (qstrcmp(u.program, "QGI105") == 0) {
                        procs::labour::DayApproval approval;
                        approval.month = month;
                        approval.day = day;
                        approval.column = QLatin1String(u.column);
                        approval.prefix = path.left(team ? 20 : 16);
                        approval.approve = qstrcmp(yn, "Y") == 0;
                        approval.writer = { u.user, QStringLiteral("127.0.0.1") };
                        procs::labour::runDayApproval(*approver, approval);
                    } else {
                        procs::attendance::SetPlanApproval(*approver,
                            { QLatin1String(yn), day, day, team ? path : path.left(16), QLatin1String(u.column), day,
                                u.user, QStringLiteral("127.0.0.1"), true });
                    }
                    tx.commit();
                } catch (const db::DbError &e) {
                    ADD_FAILURE() << u.program << " " << yn << ": " << e.message().toStdString();
                }
            }
            EXPECT_EQ(scalar(*s_admin, levels).toStdString(), qstrcmp(yn, "Y") == 0 ? u.approved : "NNNN")
                << u.program << " " << u.column << " " << yn;
        }
        setException(u.user, u.program, "N");
    }
    for (const QString &user : { Team, head })
        for (const char *program : { "QGI105", "QGS295" })
            setException(user, program, nullptr);
    giveBack("QG100MS", labDays);
    giveBack("QG115MS", plans);
    giveBack("QG110MS", closing);
    closeApprovalDay(day);
    s_admin->execute(QStringLiteral("DELETE FROM QG060MS WHERE %1").arg(labourers));
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE %1").arg(labourers));
}

} // namespace
