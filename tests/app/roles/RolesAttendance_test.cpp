// The roles tests of plans, daily attendance, overtime and their approvals and closings, as the demo
// users' own roles.
#include "tests/app/roles/RolesTest.h"

#include "attendance/reports/AttendanceReports.h"

#include <atomic>

namespace {

using namespace insa;
using namespace insa::rolestest;

// The attendance, overtime and leave balances are written only as the screens of the writer's
// rights write them (insa_row_writes): a reading screen writes nothing, an overtime application
// only its user's own rows (a team leader his team's), nothing in a closed month or before the
// hiring, an approval on the approver's level whatever other levels the row carries, and an
// approved row's content not at all (a key change is a removal and an insert); the pay run gives
// the same figures afterwards.
TEST_F(RolesTest, AttendanceAndOvertimeAreWrittenAsTheirScreensWrite)
{
    const QString mate = staffsColleague();
    ASSERT_FALSE(mate.isEmpty());
    const QString labourer = labourerUser();
    ASSERT_FALSE(labourer.isEmpty());
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    // The employee holds the overtime application screens and a status screen, nothing else of
    // attendance; the month 209102 (from 2091-01-16 to 2091-02-15) is closed.
    givePrograms(Staff, { "QBI060", "QBI065", "QBS090", "QBS290" }, true);
    s_admin->execute(QStringLiteral("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES"
                                    " ('209102', '1', '1', '0')"));
    // The team leader keeps the labourers' overtime of his departments too, and the leave balances
    // (the HR department's screen, given to him by exception).
    givePrograms(Team, { "QGI270", "QGI272", "QBI100" }, true);
    // Plans: 2091-03-03 a working day, 2091-03-04 a half day off, the other days of the
    // applications working days.
    s_admin->execute(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND) VALUES"
                                    " ('209103', '%1', '2091-03-03', '01'), ('209103', '%1', '2091-03-04', '02'),"
                                    " ('209103', '%1', '2091-03-05', '01'), ('209103', '%1', '2091-03-06', '01'),"
                                    " ('209103', '%1', '2091-03-10', '01'), ('209103', '%2', '2091-03-06', '01'),"
                                    " ('209103', '%2', '2091-03-07', '01'), ('209103', '%2', '2091-03-10', '01')")
                         .arg(Staff, mate));
    // Applications (the flags SECT, PART, BON, AFF): approved by the part head alone on both days,
    // by HR on 03-05, open on 03-06; a colleague's open one.
    const auto application = [](const QString &emp, const char *day, const char *flags) {
        return QStringLiteral("('%1', '%2', '1800', '2000', 2, 0, 'x', 'x', %3, 'N')")
            .arg(QLatin1String(day), emp, QLatin1String(flags));
    };
    s_admin->execute(QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT,"
                                    " OT_REAS, BIGO, SECT_APPR_YN, PART_APPR_YN, BON_APPR_YN, AFF_APPR_YN,"
                                    " FINA_APPR_YN) VALUES ")
        + QStringList { application(Staff, "2091-03-03", "'N', 'Y', 'N', 'N'"),
            application(Staff, "2091-03-04", "'N', 'Y', 'N', 'N'"),
            application(Staff, "2091-03-05", "'Y', 'Y', 'Y', 'Y'"),
            application(Staff, "2091-03-06", "'N', 'N', 'N', 'N'"),
            application(mate, "2091-03-06", "'N', 'N', 'N', 'N'"),
            application(mate, "2091-03-07", "'Y', 'N', 'N', 'N'") }
              .join(QStringLiteral(", ")));
    // Daily attendance of the team leader's team on two past days of the open months (no day after
    // today is entered or approved), the demo's kept aside: approved by HR (not yet by him), by the
    // division. (The first day the mate's row alone: the day approval gives the team level to the
    // team's whole day.)
    const QString hrApproved = dayFrom(-2), divisionApproved = dayFrom(-1);
    const QString mateDays = QStringLiteral("(EMP_NO = '%1' AND WORK_DATE = '%3') OR WORK_DATE = '%2'")
                                 .arg(mate, hrApproved, divisionApproved);
    keepAside("QB040MS", mateDays);
    s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE %1").arg(mateDays));
    s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, WORK_PART, TEAM_APPR_YN,"
                                    " BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('%2', '%1', '01',"
                                    " '01', 'N', 'N', 'Y', 'N'), ('%3', '%1', '01', '01', 'Y', 'Y', 'N', 'N')")
                         .arg(mate, hrApproved, divisionApproved));
    // The applications approved on the day's approval, which lists no day after today: on past days
    // of open months, everyone's overtime of those days kept aside (the approval looks at the day's
    // rows), approved by the part head alone, at every level, open; the colleague's by the team.
    const QString partDay = dayFrom(-9), allDay = dayFrom(-8), openDay = dayFrom(-7), teamDay = dayFrom(-6);
    const QString approvalDays = QStringLiteral("WORK_DATE BETWEEN '%1' AND '%2'").arg(partDay, teamDay);
    const QString approvalMonths
        = QStringLiteral("CLOS_MONT IN (insa_work_month('%1'), insa_work_month('%2'))").arg(partDay, teamDay);
    keepAside("QB060MS", approvalDays);
    keepAside("QB080MS", approvalMonths);
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE %1").arg(approvalDays));
    s_admin->execute(QStringLiteral("UPDATE QB080MS SET WORK_CLOS = '0', OT_CLOS = '0' WHERE %1").arg(approvalMonths));
    s_admin->execute(QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT,"
                                    " SECT_APPR_YN, PART_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES"
                                    " ('%3', '%1', '1800', '2000', 2, 0, 'N', 'Y', 'N', 'N', 'N'),"
                                    " ('%4', '%1', '1800', '2000', 2, 0, 'Y', 'Y', 'Y', 'Y', 'N'),"
                                    " ('%5', '%1', '1800', '2000', 2, 0, 'N', 'N', 'N', 'N', 'N'),"
                                    " ('%6', '%2', '1800', '2000', 2, 0, 'Y', 'N', 'N', 'N', 'N')")
                         .arg(Staff, mate, partDay, allDay, openDay, teamDay));
    // A labourer's overtime worked, approved at every level, and the balances of a month.
    s_admin->execute(QStringLiteral("INSERT INTO QG106MS (LAB_DATE, LAB_NO, DAY_E_OT, SECT_APPR_YN, BON_APPR_YN,"
                                    " AFF_APPR_YN, FINA_APPR_YN) VALUES ('2091-03-03', '%1', 2.5, 'Y', 'Y', 'Y', 'Y')")
                         .arg(labourer));
    s_admin->execute(QStringLiteral("INSERT INTO QB100MS (WORK_MONT, EMP_NO, R_MONT_HOLI, R_ACCU_HOLI, N_CLO_HOLI)"
                                    " VALUES ('200003', '%1', 1, 1, 0), ('200003', '%2', 1, 1, 0), ('200003', '%3', 1,"
                                    " 1, 0)")
                         .arg(mate, Team, Staff));

    // (The hours those the times give on a day without a shift: none; an application's work place.)
    const auto ot = [](const char *table, const QString &emp, const char *day) {
        const bool applied = qstrcmp(table, "QB060MS") == 0;
        return QStringLiteral("INSERT INTO %1 (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS%4)"
                              " VALUES ('%3', '%2', '1800', '2359', 0, 0, 'x'%5)")
            .arg(QLatin1String(table), emp, QLatin1String(day), QLatin1String(applied ? ", BIGO" : ""),
                QLatin1String(applied ? ", 'x'" : ""));
    };
    const auto application_of = [](const QString &emp, const char *day, const char *set) {
        return QStringLiteral("UPDATE QB060MS SET %3 WHERE EMP_NO = '%1' AND WORK_DATE = '%2'")
            .arg(emp, QLatin1String(day), QLatin1String(set));
    };
    const auto approval_of = [&](const QString &emp, const QString &day, const char *set) {
        return application_of(emp, day.toLatin1().constData(), set);
    };
    const auto daily = [&](const QString &day, const char *set) {
        return QStringLiteral("UPDATE QB040MS SET %2 WHERE EMP_NO = '%1' AND WORK_DATE = '%3'")
            .arg(mate, QLatin1String(set), day);
    };
    const auto balance = [](const QString &emp, const char *set) {
        return QStringLiteral("UPDATE QB100MS SET %2 WHERE EMP_NO = '%1' AND WORK_MONT = '200003'")
            .arg(emp, QLatin1String(set));
    };
    const QString labourOt
        = QStringLiteral("UPDATE QG106MS SET DAY_E_OT = 40 WHERE LAB_NO = '%1' AND LAB_DATE = '2091-03-03'")
              .arg(labourer);
    std::vector<WriteCase> cases {
        // An employee with the overtime application and a status screen: no overtime worked, no
        // daily attendance, no application but of his own department's people, not in a closed
        // month nor before his hiring, no balances.
        // (No screen of his writes the overtime worked or the daily attendance: he holds no privilege to
        // add their rows.)
        { Staff, ot("QB070MS", Staff, "2091-03-10"), "permission denied" },
        { Staff, ot("QB070MS", mate, "2091-03-10"), "permission denied" },
        { Staff,
            "INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, WORK_PART) VALUES ('2091-03-10', '" + Staff
                + "', '01', '01')",
            "permission denied" },
        { Staff, ot("QB060MS", Hr, "2091-03-10"), "ORA-20981" },
        { Staff, ot("QB060MS", Staff, "2091-02-10"), "ORA-20985" },
        { Staff, ot("QB060MS", Staff, "2015-01-02"), "ORA-20985" },
        { Staff, application_of(mate, "2091-03-06", "DAY_E_OT = 9"), "ORA-20985" },
        { Staff, application_of(Staff, "2091-03-06", "SECT_APPR_YN = 'Y'"), "ORA-20981" },
        { Staff, balance(Staff, "R_MONT_HOLI = 30"), "refused" },
        // ... his own open application, and one of a working day that only the part head approved;
        // not the half day's, not after HR's approval, not moved to another day.
        { Staff, ot("QB060MS", Staff, "2091-03-10"), "" },
        { Staff, application_of(Staff, "2091-03-06", "DAY_E_OT = 0, END_TIME = '2100'"), "" },
        { Staff, application_of(Staff, "2091-03-03", "DAY_E_OT = 0, END_TIME = '2100'"), "" },
        { Staff, application_of(Staff, "2091-03-04", "DAY_E_OT = 0, END_TIME = '2100'"), "ORA-20985" },
        { Staff, application_of(Staff, "2091-03-05", "DAY_E_OT = 0, END_TIME = '2100'"), "ORA-20985" },
        { Staff, "DELETE FROM QB060MS WHERE EMP_NO = '" + Staff + "' AND WORK_DATE = '2091-03-05'", "ORA-20985" },
        { Staff, application_of(Staff, "2091-03-04", "WORK_DATE = '2091-03-11'"), "ORA-20985" },
        { Staff, application_of(Staff, "2091-03-06", "WORK_DATE = '2091-02-11'"), "ORA-20985" },
        { Staff, "DELETE FROM QB060MS WHERE EMP_NO = '" + Staff + "' AND WORK_DATE = '2091-03-06'", "" },
        // The team leader: his team's applications and their approval on his level, whatever other
        // levels the rows carry; the daily approval beside HR's, not withdrawn under the division's;
        // no approved content, no moving an approved row away, no level but his.
        { Team, ot("QB060MS", mate, "2091-03-10"), "" },
        { Team, ot("QB060MS", Hr, "2091-03-10"), "ORA-20981" },
        { Team, approval_of(Staff, partDay, "SECT_APPR_YN = 'Y'"), "" },
        { Team, approval_of(mate, teamDay, "SECT_APPR_YN = 'N'"), "" },
        { Team, application_of(mate, "2091-03-07", "DAY_E_OT = 0, END_TIME = '2100'"), "ORA-20985" },
        { Team, application_of(mate, "2091-03-07", "WORK_DATE = '2091-03-12'"), "ORA-20985" },
        { Team, approval_of(Staff, allDay, "AFF_APPR_YN = 'N'"), "ORA-20982" },
        { Team, approval_of(mate, teamDay, "BON_APPR_YN = 'Y'"), "ORA-20982" },
        { Team, daily(hrApproved, "TEAM_APPR_YN = 'Y'"), "" },
        { Team, daily(divisionApproved, "TEAM_APPR_YN = 'N'"), "상위 결재가 완료되었으므로" },
        { Team, daily(divisionApproved, "WORK_KIND = '21'"), "ORA-20981" },
        { Team, daily(hrApproved, "WORK_KIND = '21'"), "ORA-20981" },
        { Hr, daily(hrApproved, "WORK_KIND = '21'"), "ORA-20985" },
        { Hr, daily(divisionApproved, "WORK_KIND = '21'"), "" },
        { Team, ot("QB070MS", mate, "2091-02-10"), "ORA-20985" },
        // Balances: rows are the generation's; the balance screen edits figures only with the
        // personnel right of the user's own post, which the team leader lacks: he holds the screen
        // (given by exception) to look at his team's balances.
        { Team,
            "INSERT INTO QB100MS (WORK_MONT, EMP_NO, R_MONT_HOLI, R_ACCU_HOLI) VALUES ('200004', '" + Team
                + "', 30, 30)",
            "ORA-20981" },
        { Team, "DELETE FROM QB100MS WHERE WORK_MONT = '200003'", "permission denied" },
        { Team, balance(mate, "N_CLO_HOLI = 20"), "refused" },
        { Team, balance(Hr, "R_MONT_HOLI = 30"), "refused" },
        { Team, balance(mate, "R_MONT_HOLI = 2"), "refused" },
        { Team, balance(mate, "R_YEAR_HOLI = R_YEAR_HOLI + 10, R_ACCU_HOLI = 5"), "refused" },
        // The accumulated rest moves with the welfare points or passes alone.
        { welfare, balance(mate, "R_ACCU_HOLI = 0"), "잔여적치휴무는" },
        // The labourers' overtime worked: its hours stay under its approvals; their keeper writes
        // the labourers of his departments alone, and HR, whose rights hold no labourer screen,
        // none.
        { labour, labourOt, "no row" },
        { Team, labourOt, "refused" },
        { labour, "UPDATE QG106MS SET U_IP = U_IP WHERE LAB_NO = '" + labourer + "' AND LAB_DATE = '2091-03-03'",
            "no row" },
        { Hr, labourOt, "no row" },
        // HR changes an application that the part head approved, not one that HR approved, nor
        // one of a closed month.
        { Hr, application_of(Staff, "2091-03-03", "DAY_E_OT = 0, END_TIME = '2100'"), "" },
        { Hr, application_of(Staff, "2091-03-05", "DAY_E_OT = 0, END_TIME = '2100'"), "ORA-20985" },
        { Hr, ot("QB060MS", Staff, "2091-02-10"), "ORA-20985" },
    };
    // Down the list: the employee changes and removes nothing of a table none of his screens writes.
    QStringList read;
    {
        db::Query tables(*s_admin, QStringLiteral("SELECT DISTINCT upper(table_name) FROM insa_row_writes()"));
        tables.exec();
        while (tables.next())
            read << tables.str(0);
    }
    ASSERT_GT(read.size(), 10);
    for (const QString &table : std::as_const(read)) {
        if (table == u"QB060MS")
            continue;
        cases.push_back({ Staff, QStringLiteral("UPDATE %1 SET U_IP = 'x'").arg(table), "refused" });
        cases.push_back({ Staff, QStringLiteral("DELETE FROM %1").arg(table), "refused" });
    }
    const QString paid = regularPayTotals();
    const QStringList before = fingerprint(read);
    expectWrites(cases, labourer);
    EXPECT_EQ(fingerprint(read), before);
    EXPECT_EQ(regularPayTotals(), paid);

    // What the employee and his team leader still write of the current pay month, kept: his own
    // application of a planned working day, corrected, and its team approval leave the pay run's
    // figures as they were.
    const QString free = scalar(*s_admin,
        QStringLiteral("SELECT to_char(MIN(d), 'YYYY-MM-DD') FROM generate_series(current_date, current_date + 14,"
                       " interval '1 day') d WHERE insa_work_month(to_char(d, 'YYYY-MM-DD')) ="
                       " insa_work_month(to_char(current_date, 'YYYY-MM-DD')) AND NOT EXISTS (SELECT 1 FROM QB060MS"
                       " WHERE EMP_NO = :pEMP_NO AND WORK_DATE = to_char(d, 'YYYY-MM-DD')) AND EXISTS (SELECT 1 FROM"
                       " QB020MS WHERE EMP_NO = :pEMP_NO AND PLAN_DATE = to_char(d, 'YYYY-MM-DD') AND WORK_KIND ="
                       " '01')"),
        Staff);
    EXPECT_FALSE(free.isEmpty());
    if (!free.isEmpty()) {
        auto staff = signIn(Staff);
        EXPECT_EQ(failure(*staff,
                      QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT,"
                                     " OT_REAS, BIGO) VALUES ('%1', '%2', '1800', '2000', 0, 0, 'x', 'x')")
                          .arg(free, Staff)),
            QString());
        EXPECT_EQ(failure(*staff,
                      QStringLiteral("UPDATE QB060MS SET END_TIME = '2100' WHERE EMP_NO = '%1' AND WORK_DATE = '%2'")
                          .arg(Staff, free)),
            QString());
        // The team level is given to the team's whole pay period at once, as the month's approval
        // gives it (the period's rows as they stood given back after).
        const QString period = scalar(*s_admin,
            QStringLiteral("SELECT format('WORK_DATE BETWEEN %L AND %L', from_day, to_day) FROM"
                           " insa_approval_period('QBI070', '%1')")
                .arg(free));
        const QString waiting = scalar(*s_admin,
            QStringLiteral("SELECT string_agg(DISTINCT quote_literal(EMP_NO), ', ') FROM QB060MS, insa_approval_period("
                           "'QBI070', '%1') p WHERE %2 AND COALESCE(SECT_APPR_YN, 'N') = 'N' AND"
                           " starts_with(insa_row_dept_path(EMP_NO, p.to_day), (SELECT unit FROM"
                           " insa_ot_level_unit('QBI070', 'sect_appr_yn', :pEMP_NO, '%1')))")
                .arg(free, period),
            Staff);
        s_admin->execute(
            QStringLiteral("CREATE TEMP TABLE period_qb060ms AS SELECT * FROM QB060MS WHERE %1").arg(period));
        auto team = signIn(Team);
        EXPECT_EQ(failure(*team,
                      QStringLiteral("UPDATE QB060MS SET SECT_APPR_YN = 'Y' WHERE %1 AND EMP_NO IN (%2)")
                          .arg(period, waiting))
                      .toStdString(),
            "");
        EXPECT_EQ(regularPayTotals(), paid);
        s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE %1").arg(period));
        s_admin->execute(QStringLiteral("INSERT INTO QB060MS SELECT * FROM period_qb060ms"));
        s_admin->execute(QStringLiteral("DROP TABLE period_qb060ms"));
    }
    EXPECT_EQ(regularPayTotals(), paid);
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'").arg(Staff, free));

    // The team leader's approval of a day of his team that HR approved already, kept.
    {
        auto team = signIn(Team);
        db::Transaction tx(*team);
        EXPECT_EQ(failure(*team,
                      QStringLiteral("UPDATE QB040MS SET TEAM_APPR_YN = 'Y' WHERE WORK_DATE = '%1' AND"
                                     " EMP_NO = '%2'")
                          .arg(hrApproved, mate)),
            QString());
        tx.commit();
    }
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT TEAM_APPR_YN || AFF_APPR_YN FROM QB040MS WHERE WORK_DATE = '%1'"
                                 " AND EMP_NO = :pEMP_NO")
                      .arg(hrApproved),
                  mate),
        QStringLiteral("YY"));

    // A division head over the team (the settlement keeper, made one for a while) with the day
    // approval and the overtime approval: his level on rows that carry the team's (and HR's), not
    // over the part's alone, nothing else of them.
    const QString head = s_keepers.value(QStringLiteral("settlement"));
    const QString placed = scalar(*s_admin,
        QStringLiteral("SELECT EMP_AFF_DEPT_CODE || '|' || COALESCE(EMP_DUTY_CODE, '') FROM QA010MS WHERE EMP_NO ="
                       " :pEMP_NO"),
        head);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_DUTY_CODE = '14', EMP_AFF_DEPT_CODE = (SELECT"
                                    " EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = '%1') WHERE EMP_NO = '%2'")
                         .arg(Team, head));
    givePrograms(head, { "QBI050", "QBI075" }, true);
    expectWrites({
        { head, daily(hrApproved, "BON_APPR_YN = 'Y'"), "" },
        { head, daily(divisionApproved, "BON_APPR_YN = 'N'"), "" },
        { head, approval_of(mate, teamDay, "BON_APPR_YN = 'Y'"), "" },
        { head, approval_of(Staff, partDay, "BON_APPR_YN = 'Y'"), "팀장 결재가 되어있지 않습니다" },
        { head, daily(hrApproved, "WORK_KIND = '21'"), "ORA-20981" },
        { head, daily(hrApproved, "AFF_APPR_YN = 'N'"), "ORA-20982" },
        { head, application_of(Staff, "2091-03-06", "DAY_E_OT = 9"), "ORA-20981" },
    });
    givePrograms(head, { "QBI050", "QBI075" }, false);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_DEPT_CODE = '%1', EMP_DUTY_CODE = NULLIF('%2', '')"
                                    " WHERE EMP_NO = '%3'")
                         .arg(placed.section(u'|', 0, 0), placed.section(u'|', 1), head));

    s_admin->execute(QStringLiteral("DELETE FROM QB100MS WHERE WORK_MONT = '200003'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG106MS WHERE LAB_DATE = '2091-03-03'"));
    giveBack("QB040MS", mateDays);
    giveBack("QB060MS", approvalDays);
    giveBack("QB080MS", approvalMonths);
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE WORK_DATE LIKE '2091%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE PLAN_DATE LIKE '2091%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB080MS WHERE CLOS_MONT = '209102'"));
    givePrograms(Staff, { "QBI060", "QBI065", "QBS090", "QBS290" }, false);
    givePrograms(Team, { "QGI270", "QGI272", "QBI100" }, false);
}

// The attendance rows hold what their screens write, as the demo users' own roles: the temporary
// staff's public holidays one day of the calendar a row (each counts as a public holiday of every
// labourer in service), the added suspension days none below zero, the staff's plans only of the
// employees the plan screens list (in service over the plan month's period), and the lift cards
// read by the labour screens' users alone.
TEST_F(RolesTest, AttendanceRowsHoldTheirScreensDaysAndPeople)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const QString leaver = QStringLiteral("10000009");
    ASSERT_FALSE(
        scalar(*s_admin, QStringLiteral("SELECT EMP_RET_DATE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), leaver).isEmpty());
    const auto holiday = [](const char *day) {
        return QStringLiteral("INSERT INTO QG100TS (LAB_DATE, HOLI_NAME, HOLI_CNT) VALUES ('%1', '시험', 1)")
            .arg(QLatin1String(day));
    };
    const auto plan = [](const char *table, const QString &emp) {
        return QStringLiteral("INSERT INTO %1 (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, TEAM_APPR_YN, AFF_APPR_YN)"
                              " VALUES ('209101', '%2', '2091-01-05', '01', 'N', 'N')")
            .arg(QLatin1String(table), emp);
    };
    const auto suspension = [](int days) {
        return QStringLiteral("INSERT INTO QB110MS (EMP_NO, WORK_MONT, ADD_HOLI_DAY) VALUES ('10190001', '209112', %1)")
            .arg(days);
    };
    const QStringList tables { QStringLiteral("QG100TS"), QStringLiteral("QB020MS"), QStringLiteral("QB021MS"),
        QStringLiteral("QB110MS"), QStringLiteral("QG310MS") };
    expectWritesKeep(
        {
            { labour, holiday("2091-06-06"), "" },
            { labour, holiday("2091-06-ab"), "날짜 형식이 올바르지 않습니다(QG100TS.LAB_DATE: '2091-06-ab'" },
            { labour, holiday("2091-02-30"), "날짜 형식이 올바르지 않습니다(QG100TS.LAB_DATE: '2091-02-30'" },
            { labour, holiday("abc"), "날짜 형식이 올바르지 않습니다(QG100TS.LAB_DATE: 'abc'" },
            { Hr, suspension(2), "" },
            { Hr, suspension(-30), "추가휴업일을 제대로 입력하세요." },
            { Team, plan("QB020MS", mate), "" },
            { Team, plan("QB021MS", mate), "" },
            { Team, plan("QB020MS", leaver), "계획기간에 재직 중인 사원이 아닙니다" },
            { Team, plan("QB021MS", leaver), "계획기간에 재직 중인 사원이 아닙니다" },
            { Hr, plan("QB020MS", leaver), "계획기간에 재직 중인 사원이 아닙니다" },
            { labour, "SELECT COUNT(*) FROM QG310MS", "" },
            { Staff, "SELECT RF_NUMBER, LAB_K_NAME, FROM_TIME FROM QG310MS", "permission denied" },
            { Team, "SELECT COUNT(*) FROM QG310MS", "permission denied" },
        },
        tables);
}

// The leave balances (menstrual leave among them) as the screens read them: the plan and the team's
// month approval list the people of the user's departments, and their holders read those people's
// rows and no one else's; the monthly rest totals, opened on every team, read the month's rest days
// alone; a user with neither reads his own row; HR reads every row.
TEST_F(RolesTest, LeaveBalancesAreReadOfThePeopleTheScreensList)
{
    const QString mate = staffsColleague();
    ASSERT_FALSE(mate.isEmpty());
    s_admin->execute(QStringLiteral("INSERT INTO QB100MS (WORK_MONT, EMP_NO, WEEK_HOLI, R_ACCU_HOLI, MENS_HOLI)"
                                    " VALUES ('209007', '%1', 4, 1, 0), ('209007', '%2', 4, 2, 1),"
                                    " ('209007', '%3', 4, 3, 1), ('209007', '%4', 4, 0, 0)")
                         .arg(Team, mate, Hr, Staff));
    const QString all = QStringList { Team, mate, Hr, Staff }.join(u',');
    const QString listed = QStringLiteral("SELECT COALESCE(string_agg(EMP_NO, ',' ORDER BY EMP_NO), '') FROM %1");
    const QString balances = listed.arg(QStringLiteral("QB100MS WHERE WORK_MONT = '209007'"));
    const QString rest = listed.arg(QStringLiteral("insa_rest_balances('209007') WHERE WEEK_HOLI = 4"));
    const auto sorted = [](QStringList people) {
        people.sort();
        return people.join(u',');
    };
    const struct
    {
        QString reader;
        QString sql;
        QString read;
    } readings[] = {
        // The team leader: his own department's people, not HR's.
        { Team, balances, sorted({ Team, mate, Staff }) },
        { Team, QStringLiteral("SELECT COALESCE(SUM(MENS_HOLI), 0) FROM QB100MS WHERE EMP_NO = '%1'").arg(Hr),
            QStringLiteral("0") },
        { Team, rest, sorted(all.split(u',')) },
        // The employee: his own row, and no one's rest days.
        { Staff, balances, Staff },
        { Staff, rest, QString() },
        { Hr, balances, sorted(all.split(u',')) },
    };
    for (const auto &r : readings) {
        auto user = signIn(r.reader);
        EXPECT_EQ(scalar(*user, r.sql).toStdString(), r.read.toStdString())
            << r.reader.toStdString() << ": " << r.sql.toStdString();
    }
    // The rest days alone: the leave figures are no column of the rest totals.
    EXPECT_FALSE(
        failure(*signIn(Team), QStringLiteral("SELECT MENS_HOLI FROM insa_rest_balances('209007')")).isEmpty());
    // Given the rest totals, the employee learns the month's rest days of everyone, still no leave.
    giveProgram(Staff, QStringLiteral("QBS160"), true);
    EXPECT_EQ(scalar(*signIn(Staff), rest), sorted(all.split(u',')));
    EXPECT_EQ(scalar(*signIn(Staff), balances), Staff);
    giveProgram(Staff, QStringLiteral("QBS160"), false);
    s_admin->execute(QStringLiteral("DELETE FROM QB100MS WHERE WORK_MONT = '209007'"));
}

// The maternity leaves as the screens that list them read them: the exceptions' list and the day
// entry list them of the people of the user's departments, and their holders read those people's
// leaves and no one else's (a leave of the HR team is no team leader's); a user with none of those
// screens reads none; HR reads every leave.
TEST_F(RolesTest, MaternityLeavesAreReadOfThePeopleTheScreensList)
{
    const QString mate = staffsColleague();
    ASSERT_FALSE(mate.isEmpty());
    s_admin->execute(QStringLiteral("INSERT INTO QB130MS (DELI_S_DATE, EMP_NO, DELI_E_DATE) VALUES"
                                    " ('2090-07-01', '%1', '2090-09-27'), ('2090-07-01', '%2', '2090-09-27')")
                         .arg(mate, Hr));
    const QString leaves = QStringLiteral("SELECT COALESCE(string_agg(EMP_NO, ',' ORDER BY EMP_NO), '')"
                                          " FROM QB130MS WHERE DELI_S_DATE = '2090-07-01'");
    QStringList both { mate, Hr };
    both.sort();
    const struct
    {
        QString reader;
        QString read;
    } readings[] = { { Team, mate }, { Staff, QString() }, { Hr, both.join(u',') } };
    for (const auto &r : readings)
        EXPECT_EQ(scalar(*signIn(r.reader), leaves).toStdString(), r.read.toStdString()) << r.reader.toStdString();
    s_admin->execute(QStringLiteral("DELETE FROM QB130MS WHERE DELI_S_DATE = '2090-07-01'"));
}

// The clock photos (QB090MS.WORK_PHOTO, a picture of the person's face) as the screens show them:
// no user reads the column from the table, HR neither (SELECT * is refused with it; the clock times
// are read by name, everyone's); through the server the clock-photo report (QBS300) gives its
// holder the photos of the people of his departments and his own, the day entry (QBI040) only
// whether a row has one, HR every photo, a user with neither screen no row; the reports show them
// to their holders as before.
TEST_F(RolesTest, ClockPhotosAreReadWhereTheirScreensShowThem)
{
    const QString mate = staffsColleague();
    ASSERT_FALSE(mate.isEmpty());
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString day = QStringLiteral("2091-03-04");
    // A member of the team leader's team on a day of 2024, in another department since 2025.
    const QString former = QStringLiteral("10190015"), then = QStringLiteral("2024-06-03");
    // A labourer of the colleague's department: his clock-in rows are in the table too, shown by no
    // screen.
    const QString worker = scalar(*s_admin,
        QStringLiteral("SELECT MIN(L.LAB_NO) FROM QG010MS L WHERE L.LAB_NO NOT IN (SELECT EMP_NO FROM QA010MS)"
                       " AND L.DEPT_CODE = (SELECT A.EMP_AFF_DEPT_CODE FROM QA010MS A WHERE A.EMP_NO = '%1')")
            .arg(mate));
    ASSERT_FALSE(worker.isEmpty());
    QImage face(30, 40, QImage::Format_RGB32);
    face.fill(Qt::darkGreen);
    {
        db::Query q(*s_admin,
            QStringLiteral("INSERT INTO QB090MS (WORK_DATE, EMP_NO, GUBUN, WORK_TIME, WORK_PHOTO) VALUES"
                           " (:pDAY, :pMATE, '1', '209103040830', :pPIC), (:pDAY, :pMATE, '2', '209103041800', NULL),"
                           " (:pDAY, :pHR, '1', '209103040900', :pPIC), (:pDAY, :pSTAFF, '1', '209103040800', :pPIC),"
                           " (:pDAY, :pWORKER, '1', '209103040700', :pPIC),"
                           " (:pTHEN, :pFORMER, '1', '202406030830', :pPIC)"));
        q.bind(QStringLiteral("pDAY"), day)
            .bind(QStringLiteral("pTHEN"), then)
            .bind(QStringLiteral("pFORMER"), former)
            .bind(QStringLiteral("pMATE"), mate)
            .bind(QStringLiteral("pHR"), Hr)
            .bind(QStringLiteral("pSTAFF"), Staff)
            .bind(QStringLiteral("pWORKER"), worker)
            .bind(QStringLiteral("pPIC"), image::encodeJpeg(face))
            .exec();
    }
    const QString ofDay = QStringLiteral("WORK_DATE = '%1'").arg(day);
    const QStringList read { QStringLiteral("QB090MS") };
    const QStringList prints = fingerprint(read);

    // The table: the photo column refused to every user, whatever statement names it or the whole
    // row; the clock times read by name as before.
    expectRefused({
        { Staff, "SELECT WORK_PHOTO FROM QB090MS", "permission denied" },
        { Staff, "SELECT * FROM QB090MS", "permission denied" },
        { Team, "SELECT COUNT(*) FROM QB090MS WHERE WORK_PHOTO IS NOT NULL", "permission denied" },
        { Team, "SELECT to_jsonb(K) FROM QB090MS K", "permission denied" },
        { labour, "SELECT K.* FROM QB090MS K", "permission denied" },
        { Hr, "SELECT WORK_PHOTO FROM QB090MS", "permission denied" },
        { Hr, "DELETE FROM QB090MS WHERE WORK_DATE = '2091-03-04' RETURNING WORK_PHOTO", "permission denied" },
    });
    const QString times
        = QStringLiteral("SELECT string_agg(concat_ws(' ', WORK_DATE, EMP_NO, GUBUN, WORK_TIME, U_EMP_NO,"
                         " U_DATE, U_IP), ',' ORDER BY EMP_NO, WORK_TIME) FROM QB090MS WHERE %1")
              .arg(ofDay);
    EXPECT_EQ(scalar(*signIn(Staff), times), scalar(*s_admin, times));

    // Through the server: "time photo-kept photo-given" of each row of the employee's day.
    const auto clockRows = [&](const QString &emp, const QString &on = QString()) {
        return QStringLiteral("SELECT COALESCE(string_agg(right(WORK_TIME, 4) || ' ' || PHOTO_KEPT::text || ' '"
                              " || (WORK_PHOTO IS NOT NULL)::text, ',' ORDER BY WORK_TIME), '')"
                              " FROM insa_clock_photos('%1', '%2', '%2')")
            .arg(emp, on.isEmpty() ? day : on);
    };
    const QString photos = QStringLiteral("0830 true true,1800 false false");
    const QString kept = QStringLiteral("0830 true false,1800 false false");
    const QString own = QStringLiteral("0800 true true");
    const auto programs = [](const QString &user, const char *report, const char *entry) {
        setException(user, "QBS300", report);
        setException(user, "QBI040", entry);
        setException(user, "QBI050", entry);
    };
    const struct
    {
        QString reader;
        const char *report, *entry;
        QString emp, read;
    } readings[] = {
        // The team leader with the photo report: his team's photos, not HR's.
        { Team, "Y", "N", mate, photos },
        { Team, "Y", "N", Hr, QString() },
        // With the day entry alone: whether his team's rows have one.
        { Team, "N", "Y", mate, kept },
        { Team, "N", "N", mate, QString() },
        // The employee: with the photo report his own photos and his department's, not HR's;
        // without it none, his own neither.
        { Staff, "Y", "N", Staff, own },
        { Staff, "Y", "N", mate, photos },
        { Staff, "Y", "N", Hr, QString() },
        { Staff, "N", "N", Staff, QString() },
        { Staff, "N", "N", mate, QString() },
        { labour, "N", "N", mate, QString() },
        { Hr, nullptr, nullptr, mate, photos },
        { Hr, nullptr, nullptr, Staff, own },
        // A labourer's: to no one, the leader of his department and HR included.
        { Team, "Y", "Y", worker, QString() },
        { Hr, nullptr, nullptr, worker, QString() },
    };
    for (const auto &r : readings) {
        if (r.report)
            programs(r.reader, r.report, r.entry);
        EXPECT_EQ(scalar(*signIn(r.reader), clockRows(r.emp)).toStdString(), r.read.toStdString())
            << r.reader.toStdString() << " " << (r.report ? r.report : "-") << (r.entry ? r.entry : "-") << " of "
            << r.emp.toStdString();
    }
    // The former member: no photo to the leader, on whatever day the period ends (the report's
    // screen lists the people of his departments today); the day entry's record of a day he was in
    // the team still tells whether a row has one.
    programs(Team, "Y", "N");
    EXPECT_EQ(scalar(*signIn(Team), clockRows(former, then)), QString());
    programs(Team, "N", "Y");
    EXPECT_EQ(scalar(*signIn(Team), clockRows(former, then)), QStringLiteral("0830 true false"));

    // The reports as the team leader: the photo report with the picture, the day entry's clock
    // record with whether each row has one.
    programs(Team, "Y", "Y");
    {
        auto team = signIn(Team);
        test::ScriptedDialogs dialogs;
        TfrmZZD000 dm;
        openScreensAs(dm, *team, Team);
        const auto make = [&](const char *definition, const QString &params) {
            const report::BuiltInReport *r = attendance::attendanceReports().find(QString::fromUtf8(definition));
            EXPECT_NE(r, nullptr) << definition;
            return r ? report::BuiltInRegistry::run(*r, *team, params) : report::BuiltInResult();
        };
        report::BuiltInResult shown = make("EMP_NO_WORK_IMG.mrd", QStringLiteral("/rp [%1][%2][%2]").arg(mate, day));
        ASSERT_TRUE(shown.report) << shown.refusal.toStdString();
        EXPECT_FALSE(shown.report->pictureOf(day + QStringLiteral("|1|209103040830")).isNull());
        EXPECT_TRUE(shown.report->pictureOf(day + QStringLiteral("|2|209103041800")).isNull());
        EXPECT_FALSE(make("EMP_NO_WORK_IMG.mrd", QStringLiteral("/rp [%1][%2][%2]").arg(former, then)).report);
        const QString dept
            = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), mate);
        report::BuiltInResult record
            = make("출퇴근_개인별.mrd", QStringLiteral("/rp [%1][%2] [%3]").arg(day, dept, mate));
        ASSERT_TRUE(record.report && record.source) << record.refusal.toStdString();
        QStringList rows;
        for (bool more = record.source->first(); more; more = record.source->next())
            rows << record.source->fieldText(QStringLiteral("WORK_TIME")) + u'|'
                    + record.source->fieldText(QStringLiteral("PHOTO_YN"));
        EXPECT_EQ(rows, (QStringList { QStringLiteral("209103040830|있음"), QStringLiteral("209103041800|") }));
        frmZZD000 = nullptr;
    }

    for (const QString &user : { Team, Staff, labour })
        programs(user, nullptr, nullptr);
    EXPECT_EQ(fingerprint(read), prints);
    s_admin->execute(QStringLiteral("DELETE FROM QB090MS WHERE %1 OR WORK_DATE = '%2'").arg(ofDay, then));
}

// The day rows' kinds that tell a person's health or absence (a leave of absence, work injury,
// menstrual leave or maternity; a labourer's sick leave) reach a user only as far as his screens
// list them: his own, those of the people his posts cover to the holders of the screens by
// department (the employee's overtime application reads his department's plans; the team leader's
// day entry his team's), everyone's to the holders of the screens that list every department (the
// team level's daily status) and to the groups whose runs reckon with them (the right over all
// departments: the pay clerk without it has no screen of them); the days of every other kind
// everyone's as before.
TEST_F(RolesTest, HealthKindsOfTheDayRowsReachOnlyTheScreensThatListThem)
{
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString mate = staffsColleague();
    ASSERT_FALSE(mate.isEmpty());
    const QString lab = scalar(*s_admin, QStringLiteral("SELECT MIN(LAB_NO) FROM QG010MS"));
    ASSERT_FALSE(lab.isEmpty());
    // The staff's colleague's menstrual leave, the staff's own injury; HR's employee, outside the
    // team leader's departments, on maternity leave and on an ordinary day.
    s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND) VALUES ('2091-03-02', '%1',"
                                    " '34'), ('2091-03-02', '%2', '35'), ('2091-03-03', '%2', '01'),"
                                    " ('2091-03-02', '%3', '12')")
                         .arg(mate, Hr, Staff));
    s_admin->execute(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND) VALUES"
                                    " ('209103', '%1', '2091-03-02', '11'), ('209103', '%2', '2091-03-02', '35')")
                         .arg(mate, Hr));
    s_admin->execute(
        QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND) VALUES ('%1', '2091-03-02', '3'),"
                       " ('%1', '2091-03-03', '0')")
            .arg(lab));
    s_admin->execute(QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND) VALUES"
                                    " ('209103', '%1', '2091-03-02', '3'), ('209103', '%1', '2091-03-03', '0')")
                         .arg(lab));
    const auto read = [](const char *table, const char *person, const char *day) {
        return QStringLiteral(
            "SELECT COALESCE(string_agg(%2 || ':' || WORK_KIND, ',' ORDER BY %2 || ':' || WORK_KIND), '') FROM %1"
            " WHERE %3 IN ('2091-03-02', '2091-03-03')")
            .arg(QLatin1String(table), QLatin1String(person), QLatin1String(day));
    };
    const QString days = read("QB040MS", "EMP_NO", "WORK_DATE"), plans = read("QB020MS", "EMP_NO", "PLAN_DATE"),
                  labourers = read("QG100MS", "LAB_NO", "LAB_DATE"),
                  labourPlans = read("QG115MS", "LAB_NO", "PLAN_DATE");
    const auto rows = [](QStringList list) {
        list.sort();
        return list.join(u',');
    };
    const QString allDays = rows({ mate + ":34", Hr + ":01", Hr + ":35", Staff + ":12" });
    const QString allPlans = rows({ mate + ":11", Hr + ":35" });
    const QString allLabourers = lab + ":0," + lab + ":3";
    const struct
    {
        QString user;
        QString sql;
        QString expected;
    } readings[] = {
        { Staff, days, rows({ Hr + ":01", Staff + ":12" }) },
        { Staff, plans, mate + ":11" },
        { Staff, labourers, lab + ":0" },
        { Staff, labourPlans, lab + ":0" },
        { welfare, days, Hr + ":01" },
        { welfare, plans, QString() },
        { welfare, labourers, lab + ":0" },
        { welfare, labourPlans, lab + ":0" },
        { Team, days, allDays },
        { Team, plans, allPlans },
        { Team, labourers, allLabourers },
        { Team, labourPlans, allLabourers },
        { Hr, days, allDays },
        { Hr, plans, allPlans },
        { Clerk, days, Hr + ":01" },
        { labour, labourers, allLabourers },
        { labour, labourPlans, allLabourers },
    };
    {
        Sessions users;
        for (const auto &r : readings) {
            db::Connection &user = users.of(r.user);
            EXPECT_EQ(scalar(user, r.sql).toStdString(), r.expected.toStdString())
                << r.user.toStdString() << ": " << r.sql.toStdString();
        }
    }
    // The team leader without the screens that list every department: his day entry and plans
    // list his departments' people, no one else's leave.
    const char *const everyDepartment[] = { "QBS140", "QBS160", "QBS210", "QBS230", "QBS310" };
    for (const char *program : everyDepartment)
        setException(Team, program, "N");
    {
        auto team = signIn(Team);
        EXPECT_EQ(scalar(*team, days).toStdString(), rows({ mate + ":34", Hr + ":01", Staff + ":12" }).toStdString());
        EXPECT_EQ(scalar(*team, plans).toStdString(), (mate + ":11").toStdString());
    }
    for (const char *program : everyDepartment)
        setException(Team, program, nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE WORK_DATE IN ('2091-03-02', '2091-03-03')"));
    s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE PLAN_DATE = '2091-03-02'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG100MS WHERE LAB_DATE IN ('2091-03-02', '2091-03-03')"));
    s_admin->execute(QStringLiteral("DELETE FROM QG115MS WHERE PLAN_DATE IN ('2091-03-02', '2091-03-03')"));
}

TEST_F(RolesTest, AClosingWritesOnlyTheFlagsItSets)
{
    const QString attendance = s_keepers.value(QStringLiteral("settlement"));
    const auto open = [&](bool opened) {
        s_admin->execute(opened ? QStringLiteral("DELETE FROM ZA160MS WHERE PROGRAM_ID IN ('QDI200', 'QBI080')")
                                : QStringLiteral("INSERT INTO ZA160MS (PROGRAM_ID) VALUES ('QDI200'), ('QBI080')"));
        setException(attendance, "QBI080", opened ? "Y" : nullptr);
        s_admin->execute(QStringLiteral("SELECT insa_sync_user_role('%1')").arg(Clerk));
    };
    s_admin->execute(QStringLiteral("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES"
                                    " ('209111', '1', '1', '0')"));
    // A day of December 2091, approved by HR, for its attendance closing.
    s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, AFF_APPR_YN) SELECT"
                                    " insa_work_month_end('209112'), '%1', '01', 'Y'")
                         .arg(Staff));
    open(true);
    const QStringList before = fingerprint({ QStringLiteral("QB080MS") });
    expectWrites({
        { Clerk, "UPDATE QB080MS SET PAYM_CLOS = '1' WHERE CLOS_MONT = '209111'", "" },
        { Clerk, "UPDATE QB080MS SET WORK_CLOS = '0', OT_CLOS = '0' WHERE CLOS_MONT = '209111'", "WORK_CLOS" },
        { Clerk, "UPDATE QB080MS SET PAYM_CLOS = '1', OT_CLOS = '0' WHERE CLOS_MONT = '209111'", "OT_CLOS" },
        { Clerk, "DELETE FROM QB080MS WHERE CLOS_MONT = '209111'", "refused" },
        { Clerk, "INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('209112', '0', '0', '1')",
            "refused" },
        { attendance,
            "INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('209112', '1', '0', '0')"
            " ON CONFLICT (CLOS_MONT) DO UPDATE SET WORK_CLOS = '1'",
            "" },
        { attendance, "UPDATE QB080MS SET WORK_CLOS = '0', OT_CLOS = '0' WHERE CLOS_MONT = '209111'", "" },
        { attendance, "UPDATE QB080MS SET PAYM_CLOS = '1' WHERE CLOS_MONT = '209111'", "PAYM_CLOS" },
        { attendance, "INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('209112', '1', '0', '1')",
            "PAYM_CLOS" },
        { attendance, "DELETE FROM QB080MS WHERE CLOS_MONT = '209111'", "refused" },
    });
    EXPECT_EQ(fingerprint({ QStringLiteral("QB080MS") }), before);
    open(false);
    s_admin->execute(QStringLiteral("DELETE FROM QB080MS WHERE CLOS_MONT IN ('209111', '209112')"));
    s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE WORK_DATE = insa_work_month_end('209112')"));
}

// The added rest days of a pay month (QB110MS) are written as their screens write them: the added
// rest days' screen (QDI340) adds, changes (the month too) and removes them, the extra income's
// worksheet import (QDI260) only adds them (no row of them is his to change); the month in its one
// format and the days given, whole and not below zero, whoever writes them.
TEST_F(RolesTest, TheAddedRestDaysAreWrittenAsTheirScreensWriteThem)
{
    s_admin->execute(
        QStringLiteral("INSERT INTO QB110MS (EMP_NO, WORK_MONT, ADD_HOLI_DAY) VALUES ('10190001', '209101', 2)"));
    const QString row = QStringLiteral(" WHERE EMP_NO = '10190001' AND WORK_MONT = '209101'");
    const QString add
        = QStringLiteral("INSERT INTO QB110MS (EMP_NO, WORK_MONT, ADD_HOLI_DAY) VALUES ('10190001', '209102', 1)");
    const auto holds = [] {
        return scalar(*s_admin,
            QStringLiteral("SELECT string_agg(p, ',' ORDER BY p) FROM unnest(insa_rights_programs(:pEMP_NO)) p"
                           " WHERE p IN ('QDI260', 'QDI340')"),
            Hr);
    };
    ASSERT_EQ(holds(), QStringLiteral("QDI260,QDI340"));
    expectWrites({
        { Hr, add, "" },
        { Hr, "UPDATE QB110MS SET ADD_HOLI_DAY = 3, WORK_MONT = '209102'" + row, "" },
        { Hr, "DELETE FROM QB110MS" + row, "" },
        { Hr, "UPDATE QB110MS SET WORK_MONT = '2091-2'" + row,
            "날짜 형식이 올바르지 않습니다(QB110MS.WORK_MONT: '2091-2', YYYYMM만 저장됩니다)" },
        { Hr, "UPDATE QB110MS SET ADD_HOLI_DAY = 1.5" + row, "추가휴업일을 제대로 입력하세요." },
        { Hr, "UPDATE QB110MS SET ADD_HOLI_DAY = NULL" + row, "추가휴업일을 제대로 입력하세요." },
        { Hr, "UPDATE QB110MS SET ADD_HOLI_DAY = -1" + row, "추가휴업일을 제대로 입력하세요." },
    });
    setException(Hr, "QDI340", "N");
    EXPECT_EQ(holds(), QStringLiteral("QDI260"));
    const QStringList before = fingerprint({ QStringLiteral("QB110MS") });
    expectWrites({
        { Hr, add, "" },
        { Hr, "INSERT INTO QB110MS (EMP_NO, WORK_MONT, ADD_HOLI_DAY) VALUES ('10190001', '209103', 0.5)",
            "추가휴업일을 제대로 입력하세요." },
        { Hr, "UPDATE QB110MS SET ADD_HOLI_DAY = 3" + row, "no row" },
        { Hr, "UPDATE QB110MS SET WORK_MONT = '209102'" + row, "no row" },
        { Hr, "DELETE FROM QB110MS" + row, "QB110MS 자료를 삭제할 수 없습니다" },
    });
    EXPECT_EQ(fingerprint({ QStringLiteral("QB110MS") }), before);
    setException(Hr, "QDI340", nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QB110MS") + row);
}

// An attendance keeper outside HR and the personnel group lists the leave balances of his
// departments: the list reads no particular of the personnel master that only they read.
TEST_F(RolesTest, AnAttendanceKeeperListsTheLeaveBalances)
{
    s_admin->execute(QStringLiteral("INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN)"
                                    " VALUES ('%1', 'INSA', 'QBI100', 'Y') ON CONFLICT DO NOTHING")
                         .arg(Team));
    const QString month
        = procs::payroll::payMonthOfDay(QDate::currentDate().toString(Qt::ISODate), procs::storedPayDay(*s_admin));
    test::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    ExeDir = dir.path() + QLatin1Char('/');
    LocalIP = QStringLiteral("10.0.0.1");
    auto team = signIn(Team);
    TfrmZZD000 dm;
    frmZZD000 = &dm;
    dm.borrowConnection(*team);
    SessionEmpNo = Team;
    LoadEmpInfo(QString());
    {
        std::unique_ptr<TfrmQBI100> balances(forms::createForm<TfrmQBI100>());
        test::FormDriver driver(balances.get());
        driver.type("medSearchWORK_MONT", month);
        driver.press(Qt::Key_F3);
        EXPECT_TRUE(balances->cdsDef->isActive()) << dialogs.texts().join(u' ').toStdString();
    }
    frmZZD000 = nullptr;
    for (const char *sign : { "permission denied", "row-level security" })
        EXPECT_FALSE(dialogs.texts().join(u' ').contains(QLatin1String(sign)))
            << dialogs.texts().join(u' ').toStdString();
    s_admin->execute(QStringLiteral("DELETE FROM ZA150MS WHERE EMP_NO = '%1' AND PROGRAM_ID = 'QBI100'").arg(Team));
}

// The monthly plan's remaining annual leave subtracts the leave days paid out by a pay line's remark
// (information value 41) without the pay password: the team leader's of the people his posts cover,
// the employee's of himself; no one else's days reach a user, nor does an amount.
TEST_F(RolesTest, ThePlansRemainingLeaveSubtractsThePaidOutDaysOfThePeopleItLists)
{
    const QString mate = staffsColleague();
    ASSERT_FALSE(mate.isEmpty());
    const QString setting
        = scalar(*s_admin, QStringLiteral("SELECT MAX(INFO_VALUE) FROM QJ050MS WHERE INFO_CODE = '41'"));
    s_admin->execute(QStringLiteral("DELETE FROM QJ050MS WHERE INFO_CODE = '41'"));
    s_admin->execute(QStringLiteral("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('41', '2090,209002,C002')"));
    s_admin->execute(QStringLiteral("INSERT INTO QB100MS (WORK_MONT, EMP_NO, YEAR_HOLI) VALUES ('209007', '%1', 10),"
                                    " ('209007', '%2', 10), ('209007', '%3', 10)")
                         .arg(Staff, mate, Hr));
    s_admin->execute(QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_CLOSE_YN) VALUES"
                                    " ('209002', '01', '2090-02-25', 'N')"));
    const struct
    {
        QString emp, days;
    } paid[] = { { Staff, QStringLiteral("2.5") }, { mate, QStringLiteral("1.5") }, { Hr, QStringLiteral("3") } };
    for (const auto &p : paid) {
        s_admin->execute(QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_DATE, PAY_RCAL_YN,"
                                        " PAY_ALLW_TOT_AMT, PAY_DEDU_TOT_AMT, PAY_REAL_AMT, PAY_ACC_DEPT_CODE) VALUES"
                                        " ('209002', '01', '%1', '2090-02-25', 'N', 50000, 0, 50000, 'A100')")
                             .arg(p.emp));
        s_admin->execute(QStringLiteral("INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT, ALLW_REM)"
                                        " VALUES ('209002', '01', '%1', 'C002', 50000, '%2')")
                             .arg(p.emp, p.days));
    }
    setException(Team, "QBI020", "Y");
    setException(Staff, "QBI020", "Y");
    const auto remaining = [](db::Connection &user, const QString &emp) {
        return attendance::plan::annualLeaveBalance(
            user, attendance::plan::PlanTable::Monthly, emp, QStringLiteral("209007"), 16)
            .total.toString();
    };
    const QString days = QStringLiteral(
        "SELECT COALESCE(string_agg(ALLW_REM, ','), '') FROM insa_paid_out_leave_days('%1', '209007')");
    {
        auto team = signIn(Team);
        EXPECT_EQ(remaining(*team, Staff), QStringLiteral("7.5"));
        EXPECT_EQ(remaining(*team, mate), QStringLiteral("8.5"));
        // Not HR's, whom his posts do not cover.
        EXPECT_EQ(scalar(*team, days.arg(Hr)), QString());
    }
    {
        auto staff = signIn(Staff);
        EXPECT_EQ(remaining(*staff, Staff), QStringLiteral("7.5"));
        // Not of another department.
        EXPECT_EQ(scalar(*staff, days.arg(Hr)), QString());
        // His own pay lines themselves stay behind his pay password.
        EXPECT_EQ(scalar(*staff, QStringLiteral("SELECT COUNT(*) FROM QD111DT WHERE PAY_YM = '209002'")),
            QStringLiteral("0"));
        EXPECT_FALSE(
            failure(*staff, QStringLiteral("SELECT ALLW_AMT FROM insa_paid_out_leave_days('%1', '209007')").arg(Staff))
                .isEmpty());
    }
    EXPECT_EQ(remaining(*signIn(Hr), mate), QStringLiteral("8.5"));
    setException(Team, "QBI020", nullptr);
    setException(Staff, "QBI020", nullptr);
    for (const char *table : { "QD111DT", "QD110MS", "QD100MS" })
        s_admin->execute(QStringLiteral("DELETE FROM %1 WHERE PAY_YM = '209002'").arg(QLatin1String(table)));
    s_admin->execute(QStringLiteral("DELETE FROM QB100MS WHERE WORK_MONT = '209007'"));
    s_admin->execute(QStringLiteral("DELETE FROM QJ050MS WHERE INFO_CODE = '41'"));
    if (!setting.isEmpty())
        s_admin->execute(
            QStringLiteral("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('41', '%1')").arg(setting));
}

// Each overtime approval screen places the employee as it lists him: the day's approval (QBI075)
// by his department on the row's day, the month's (QBI070) by his department at the period's end.
// For an employee moved into the team leader's department within the month, the team leader
// approves the days after the move on the day's screen and not those before it, and every day of
// the month on the month's screen. (A month that has ended: the day's approval lists no day after
// today. Its overtime is open and holds no one's but the moved employee's, since the approvals look
// at the day's or the month's rows.)
TEST_F(RolesTest, EachApprovalScreenPlacesTheEmployeeAsItListsHim)
{
    const QString ended = dayFrom(-40);
    const QString overtimeDays = QStringLiteral("WORK_DATE BETWEEN '%1' AND '%2'").arg(dayFrom(-80), dayFrom(-1));
    const QString closing = QStringLiteral("CLOS_MONT = insa_work_month('%1')").arg(ended);
    keepAside("QB060MS", overtimeDays);
    keepAside("QB080MS", closing);
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE %1").arg(overtimeDays));
    s_admin->execute(QStringLiteral("UPDATE QB080MS SET WORK_CLOS = '0', OT_CLOS = '0' WHERE %1").arg(closing));
    const Move move = moveIntoTeam(ended);
    ASSERT_FALSE(move.emp.isEmpty());
    const QString &moved = move.emp;
    s_admin->execute(
        QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, SECT_APPR_YN)"
                       " VALUES ('%2', '%1', '1800', '2000', 2, 'N'), ('%3', '%1', '1800', '2000', 2, 'N')")
            .arg(moved, move.before, move.after));
    const auto approve = [&](const QString &day) {
        return QStringLiteral("UPDATE QB060MS SET SECT_APPR_YN = 'Y' WHERE EMP_NO = '%1' AND WORK_DATE = '%2'")
            .arg(moved, day);
    };
    const struct
    {
        const char *holds, *without;
        QString sql;
        const char *expected;
    } cases[] = {
        { "QBI075", "QBI070", approve(move.after), "" },
        { "QBI075", "QBI070", approve(move.before), "no row" },
        { "QBI070", "QBI075", approve(move.before), "" },
        { "QBI070", "QBI075", approve(move.after), "" },
    };
    const QStringList prints = fingerprint({ QStringLiteral("QB060MS") });
    // (Without the application, which lists him at the period's end and changes no approval.)
    setException(Team, "QBI065", "N");
    for (const auto &c : cases) {
        setException(Team, c.holds, "Y");
        setException(Team, c.without, "N");
        auto team = signIn(Team);
        db::Transaction tx(*team);
        const auto [error, rows] = attempt(*team, c.sql);
        tx.rollback();
        const std::string at = std::string(c.holds) + ": " + c.sql.toStdString();
        EXPECT_TRUE(error.isEmpty() && rows == (*c.expected ? 0 : 1))
            << at << " gave " << error.toStdString() << ", " << rows << " rows";
    }
    EXPECT_EQ(fingerprint({ QStringLiteral("QB060MS") }), prints);
    for (const char *program : { "QBI070", "QBI075", "QBI065" })
        setException(Team, program, nullptr);
    undoMove(move);
    giveBack("QB060MS", overtimeDays);
    giveBack("QB080MS", closing);
}

// The users that the information values name apart count on the screens that read them: the staff's
// day approvals (QBI050, QBI075) those of 07 to 09, the labourers' (QGI105, QGI275) those of 92 to
// 94, the month's approval (QBI070) none. A team-like user (09) approves his department's overtime
// at the team level on the day's approval alone; the labourers' list (94) gives him nothing there;
// the limited approver (07) approves there only under the teams of his departments (08), his duty's
// own team not otherwise, and on the month's approval as his duty gives it. And the overtime
// application of a planned working day that carries the part approval alone: its own screen
// (QBI065) still changes and removes it, the entry by employee (QBI060) neither. The team leader's
// entry by employee removes his people's rows before the division's or the part's approval, of a
// day whose plan is of a kind it edits.
TEST_F(RolesTest, TheApproversThatInformationValuesNameCountOnTheirScreensAlone)
{
    const QString mate = staffsColleague(), day = dayFrom(-7), planned = dayFrom(-8), open = dayFrom(-9),
                  sect = dayFrom(-10), leave = dayFrom(-11);
    ASSERT_FALSE(mate.isEmpty());
    const QString teamDept
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Team);
    const QString list = QStringLiteral("('%1', '%2', '%3', '%4', '%5')").arg(day, planned, open, sect, leave);
    const QString days = QStringLiteral("WORK_DATE IN ") + list;
    const QString months = QStringLiteral("CLOS_MONT IN (SELECT insa_work_month(D) FROM unnest(ARRAY[")
        + list.mid(1).chopped(1) + QStringLiteral("]) D)");
    const QString plan = QStringLiteral("EMP_NO = '%1' AND PLAN_DATE IN ").arg(Staff) + list;
    // The overtime of the days' months kept aside and its levels taken back: the demo approves its
    // closed month at every level, and which of these days fall in it goes with the calendar.
    const QString monthDays = QStringLiteral("(insa_work_month(WORK_DATE) IN (SELECT insa_work_month(D) FROM"
                                             " unnest(ARRAY[%1]) D) OR %2)")
                                  .arg(list.mid(1).chopped(1), days);
    keepAside("QB060MS", monthDays);
    keepAside("QB080MS", months);
    keepAside("QB020MS", plan);
    keepAside("QJ050MS", QStringLiteral("INFO_CODE IN ('07', '08', '09', '92', '93', '94')"));
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE %1").arg(days));
    s_admin->execute(QStringLiteral("UPDATE QB060MS SET SECT_APPR_YN = 'N', PART_APPR_YN = 'N', BON_APPR_YN = 'N',"
                                    " AFF_APPR_YN = 'N', FINA_APPR_YN = 'N' WHERE %1")
                         .arg(monthDays));
    s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE %1").arg(plan));
    s_admin->execute(QStringLiteral("UPDATE QB080MS SET WORK_CLOS = '0', OT_CLOS = '0' WHERE %1").arg(months));
    s_admin->execute(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND) SELECT"
                                    " insa_work_month(D), '%1', D, K FROM (VALUES ('%2', '01'), ('%3', '01'),"
                                    " ('%4', '02'), ('%5', '33')) P(D, K)")
                         .arg(Staff, planned, open, sect, leave));
    s_admin->execute(
        QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT,"
                       " OT_REAS, BIGO, SECT_APPR_YN, PART_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN)"
                       " VALUES ('%3', '%1', '1800', '2000', 0, 0, 'x', 'x', 'N', 'N', 'N', 'N', 'N'),"
                       " ('%4', '%2', '1800', '2000', 0, 0, 'x', 'x', 'N', 'Y', 'N', 'N', 'N'),"
                       " ('%5', '%2', '1800', '2000', 0, 0, 'x', 'x', 'N', 'N', 'N', 'N', 'N'),"
                       " ('%6', '%2', '1800', '2000', 0, 0, 'x', 'x', 'Y', 'N', 'N', 'N', 'N'),"
                       " ('%7', '%2', '1800', '2000', 0, 0, 'x', 'x', 'N', 'N', 'N', 'N', 'N')")
            .arg(mate, Staff, day, planned, open, sect, leave));
    const QString approve
        = QStringLiteral("UPDATE QB060MS SET SECT_APPR_YN = 'Y' WHERE EMP_NO = '%1' AND WORK_DATE = '%2'")
              .arg(mate, day);
    const QString own = QStringLiteral("EMP_NO = '%1' AND WORK_DATE = '%2'").arg(Staff, planned);
    const auto removed = [&](const QString &on) {
        return QStringLiteral("DELETE FROM QB060MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'").arg(Staff, on);
    };
    const QString month = scalar(*s_admin, QStringLiteral("SELECT insa_work_month('%1')").arg(planned));
    const QByteArray partApproved
        = QStringLiteral("[%1-%2] 파트장 OT 결재가 완료되었으므로").arg(month.left(4), month.mid(4)).toUtf8();
    const struct
    {
        QString user;
        const char *holds, *without, *code;
        QString value, sql;
        const char *expected;
    } cases[] = {
        { Staff, "QBI075", "QBI070", "09", Staff, approve, "" },
        { Staff, "QBI070", "QBI075", "09", Staff, approve, "ORA-20982" },
        { Staff, "QBI075", "QBI070", "94", Staff, approve, "ORA-20982" },
        { Staff, "QBI075", "QBI070", "09", QStringLiteral("10000001"), approve, "refused" },
        { Team, "QBI075", "QBI070", "07", Team, approve, "ORA-20982" },
        { Team, "QBI070", "QBI075", "07", Team, approve, "" },
        { Team, "QBI075", "QBI070", "92", Team, approve, "" },
        { Staff, "QBI060", "QBI065", "", QString(), "UPDATE QB060MS SET DAY_N_OT = 1 WHERE " + own,
            "파트장 OT 결재가 완료되었으므로" },
        { Staff, "QBI060", "QBI065", "", QString(), "DELETE FROM QB060MS WHERE " + own,
            "파트장 OT 결재가 완료되었으므로" },
        { Staff, "QBI065", "QBI060", "", QString(), "UPDATE QB060MS SET END_TIME = '2100' WHERE " + own, "" },
        { Staff, "QBI065", "QBI060", "", QString(), "DELETE FROM QB060MS WHERE " + own, "" },
        { Team, "QBI060", "QBI065", "", QString(), removed(planned), partApproved.constData() },
        { Team, "QBI060", "QBI065", "", QString(), removed(sect), "부문장 OT 결재가 완료되었으므로" },
        { Team, "QBI060", "QBI065", "", QString(), removed(leave), "01, 02, 07, 22, 23인 날의 OT 자료만 삭제" },
        { Team, "QBI060", "QBI065", "", QString(), removed(open), "" },
        { Hr, "QBI060", "QBI065", "", QString(), removed(sect), "" },
        { Hr, "QBI060", "QBI065", "", QString(), removed(leave), "01, 02, 07, 22, 23인 날의 OT 자료만 삭제" },
    };
    const QStringList prints = fingerprint({ QStringLiteral("QB060MS") });
    // (The plan screen's removal, with the day's plan alone, is judged as the transaction ends.)
    for (const QString &user : { Team, Hr })
        setException(user, "QBI020", "N");
    for (const auto &c : cases) {
        setException(c.user, c.holds, "Y");
        setException(c.user, c.without, "N");
        s_admin->execute(QStringLiteral("DELETE FROM QJ050MS WHERE INFO_CODE IN ('07', '08', '09', '92', '93', '94')"));
        if (*c.code)
            s_admin->execute(
                QStringLiteral("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('%1', '%2'), ('08', '9999')")
                    .arg(QLatin1String(c.code), c.value));
        expectWrites({ { c.user, c.sql, c.expected } });
    }
    // The limited approver approves under the team of his department.
    setException(Team, "QBI075", "Y");
    setException(Team, "QBI070", "N");
    s_admin->execute(QStringLiteral("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('07', '%1'), ('08', '%2')")
                         .arg(Team, teamDept));
    expectWrites({ { Team, approve, "" } });
    EXPECT_EQ(fingerprint({ QStringLiteral("QB060MS") }), prints);
    for (const QString &user : { Staff, Team, Hr })
        for (const char *program : { "QBI020", "QBI060", "QBI065", "QBI070", "QBI075" })
            setException(user, program, nullptr);
    giveBack("QJ050MS", QStringLiteral("INFO_CODE IN ('07', '08', '09', '92', '93', '94')"));
    giveBack("QB020MS", plan);
    giveBack("QB060MS", monthDays);
    giveBack("QB080MS", months);
}

// Who entered a day and when (INPUT_EMP_NO, INPUT_DATE of the staff's and the labourers' daily
// attendance) the server sets as it sets the writer: an insert names the signed-in user and the
// server's clock, whatever it gives; a change keeps the time of the entry, and its entrant but
// where the day entry names its writer, on a change of a staff day's content (not an approval).
// No user names another or dates an entry of his own choosing; the owner's rows keep what he gives.
TEST_F(RolesTest, TheServerNamesWhoEnteredADay)
{
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT COALESCE(string_agg(c.relname, ', '), '') FROM pg_class c WHERE"
                                 " c.relnamespace = current_schema()::regnamespace AND c.relkind = 'r'"
                                 " AND (SELECT COUNT(*) FROM pg_attribute a WHERE a.attrelid = c.oid AND a.attname IN"
                                 " ('input_emp_no', 'input_date') AND NOT a.attisdropped) = 2 AND (SELECT COUNT(*) FROM"
                                 " pg_trigger g WHERE g.tgrelid = c.oid AND g.tgname IN ('insa_write_rows_entered',"
                                 " 'insa_write_rows_reentered')) <> 2"))
                  .toStdString(),
        std::string());
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString labourDept
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), labour);
    setException(Team, "QBI040", "Y");
    s_admin->execute(QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE)"
                                    " VALUES ('16990021', '갑', '%1', '%1', '2090-01-01')")
                         .arg(labourDept));
    // A day of each, entered by the employee at a time of his: the mate's the day before yesterday,
    // yesterday's his to add (the day entry takes no day after today; the demo's kept aside).
    const QString entered = QStringLiteral("2091-09-01 08:00:00");
    const QString third = dayFrom(-2), fourth = dayFrom(-1);
    const QString mateDays = QStringLiteral("EMP_NO = '%1' AND WORK_DATE IN ('%2', '%3')").arg(mate, third, fourth);
    keepAside("QB040MS", mateDays);
    s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE %1").arg(mateDays));
    s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN,"
                                    " AFF_APPR_YN, FINA_APPR_YN, INPUT_EMP_NO, INPUT_DATE) VALUES ('%4', '%1',"
                                    " '01', 'N', 'N', 'N', 'N', '%2', '%3')")
                         .arg(mate, Staff, entered, third));
    s_admin->execute(QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, TEAM_APPR_YN, AFF_APPR_YN,"
                                    " INPUT_EMP_NO, INPUT_DATE) VALUES ('16990021', '2091-09-03', '1', 'N', 'N',"
                                    " '%1', '%2')")
                         .arg(Staff, entered));
    // (After a night shift of eleven hours, which the approval run makes the 3rd a work day for.)
    s_admin->execute(QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, WORK_PART) VALUES ('16990021',"
                                    " '2091-09-02', '0', 'NT1')"));
    s_admin->execute(
        QStringLiteral("INSERT INTO QB090MS (WORK_DATE, EMP_NO, GUBUN, WORK_TIME) VALUES ('2091-09-02',"
                       " '16990021', '1', '209109022000'), ('2091-09-02', '16990021', '2', '209109030700')"));
    // The rows of the day (of the 3rd, of the 4th) and a change of the 3rd's.
    const auto staffDay = [&](const char *day) {
        return QStringLiteral("QB040MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'")
            .arg(mate, qstrcmp(day, "03") == 0 ? third : fourth);
    };
    const auto labourerDay = [](const char *day) {
        return QStringLiteral("QG100MS WHERE LAB_NO = '16990021' AND LAB_DATE = '2091-09-%1'").arg(QLatin1String(day));
    };
    const auto entryOf = [](db::Connection &c, const QString &row) {
        return scalar(c, "SELECT INPUT_EMP_NO || ' ' || INPUT_DATE FROM " + row).toStdString();
    };
    const auto change = [](const QString &row, const QString &set) {
        return QString(row).replace(QStringLiteral(" WHERE "), " SET " + set + " WHERE ").prepend(u"UPDATE ");
    };
    EXPECT_EQ(entryOf(*s_admin, staffDay("03")), (Staff + u' ' + entered).toStdString());
    EXPECT_EQ(entryOf(*s_admin, labourerDay("03")), (Staff + u' ' + entered).toStdString());

    const QString forged = QStringLiteral("INPUT_EMP_NO = '%1', INPUT_DATE = '2020-01-01 00:00:00'").arg(Hr);
    // A new day of the mate's as the day entry generates it, with an entrant and a time of entry.
    const auto newStaffDay = [&](const QString &entrant,
                                 const QString &time = QStringLiteral("'2020-01-01 00:00:00'")) {
        return generatedDay(mate, fourth, QStringLiteral("INPUT_EMP_NO, INPUT_DATE"), "'" + entrant + "', " + time);
    };
    struct Entry
    {
        QString user, sql, row;
        // Who the row names afterwards, and whether at the statement's time (else as entered).
        QString entrant;
        bool now;
    };
    const std::vector<Entry> cases {
        // The team leader on the day entry: HR named as entrant with a date of 2020, or nobody.
        { Team, change(staffDay("03"), forged), staffDay("03"), Staff, false },
        { Team, change(staffDay("03"), QStringLiteral("INPUT_EMP_NO = NULL, INPUT_DATE = NULL")), staffDay("03"), Staff,
            false },
        // ... his approval enters nothing; a save of the day's content (HR's alone on the day entry),
        // as the day entry writes it or otherwise, names its writer, at the time of the entry.
        { Team, change(staffDay("03"), "TEAM_APPR_YN = 'Y', INPUT_EMP_NO = '" + Team + u'\''), staffDay("03"), Staff,
            false },
        { Hr, change(staffDay("03"), "WORK_KIND = '21', ATTE_TIME = '0800', INPUT_EMP_NO = '" + Team + u'\''),
            staffDay("03"), Hr, false },
        { Hr,
            change(staffDay("03"), "WORK_REM = 'x', INPUT_EMP_NO = '" + Team + "', INPUT_DATE = '2020-01-01 00:00:00'"),
            staffDay("03"), Hr, false },
        // ... a day he adds is his, now; HR's the same.
        { Team, newStaffDay(Hr), staffDay("04"), Team, true },
        { Hr, newStaffDay(Team), staffDay("04"), Hr, true },
        // The labour keeper on the labourers' day entry, which leaves a day its entrant.
        { labour, change(labourerDay("03"), forged), labourerDay("03"), Staff, false },
        { labour, change(labourerDay("03"), "WORK_KIND = '0', INPUT_EMP_NO = '" + labour + u'\''), labourerDay("03"),
            Staff, false },
        { labour,
            generatedLabourDay(QStringLiteral("16990021"), QStringLiteral("2091-09-04"),
                "0, 0, 'N', 'N', '" + Hr + "', '2020-01-01 00:00:00'", QStringLiteral("INPUT_EMP_NO, INPUT_DATE")),
            labourerDay("04"), labour, true },
    };
    for (const Entry &c : cases) {
        auto user = signIn(c.user);
        db::Transaction tx(*user);
        const auto [error, rows] = attempt(*user, c.sql);
        EXPECT_EQ(std::make_pair(error, rows), std::make_pair(QString(), 1)) << c.sql.toStdString();
        const QString when = c.now ? user->serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : entered;
        EXPECT_EQ(entryOf(*user, c.row), (c.entrant + u' ' + when).toStdString())
            << c.user.toStdString() << ": " << c.sql.toStdString();
        tx.rollback();
    }
    // A session's own zone dates no entry: the server's clock reads in the zone of its rules.
    {
        const QString zone = scalar(*s_admin, QStringLiteral("SELECT current_setting('timezone')"));
        auto team = signIn(Team);
        db::Transaction tx(*team);
        team->execute(QStringLiteral("SET LOCAL timezone = 'Pacific/Kiritimati'"));
        team->execute(newStaffDay(Team, QStringLiteral("to_char(LOCALTIMESTAMP, 'YYYY-MM-DD HH24:MI:SS')")));
        EXPECT_EQ(entryOf(*team, staffDay("04")),
            (Team + u' '
                + scalar(*team,
                    QStringLiteral("SELECT to_char(CURRENT_TIMESTAMP AT TIME ZONE '%1', 'YYYY-MM-DD HH24:MI:SS')")
                        .arg(zone)))
                .toStdString());
        tx.rollback();
    }

    s_admin->execute(QStringLiteral("DELETE FROM QG100MS WHERE LAB_NO = '16990021'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB090MS WHERE EMP_NO = '16990021'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO = '16990021'"));
    giveBack("QB040MS", mateDays);
    setException(Team, "QBI040", nullptr);
}

// The overtime rows' hours as their screens give them: an application (QBI065, the labourers'
// QGI271) holds the hours its times give with the day's shift, or the shift's own (its generation),
// and keeps the week's cap but for HR; an entry of typed hours (QBI060, the labourers' results
// QGI272) no more extended hours than the times give. Shift 09:00-18:00 with half an hour of fixed
// overtime and two night hours; week 2092-03-02..08 capped at 12 hours, 8.5 of them applied for.
TEST_F(RolesTest, TheOvertimeHoursAreThoseTheirTimesGive)
{
    const QString dept
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Staff);
    const QString teamDept
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Team);
    givePrograms(Team, { "QBI060", "QGI271", "QGI272" }, true);
    s_admin->execute(QStringLiteral("INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME,"
                                    " WORK_O_TIME, WORK_N_TIME, USE_YN) SELECT DISTINCT '2092-01-01', d, '91', '0900',"
                                    " '1800', '0.5', '2', 'Y' FROM unnest(ARRAY['%1', '%2']) d")
                         .arg(dept, teamDept));
    s_admin->execute(QStringLiteral("INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, MAX_HOUR_CNT)"
                                    " VALUES ('2092-10', '2092-03-02', '2092-03-08', 12)"));
    s_admin->execute(
        QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART) SELECT"
                       " insa_work_month(d), '%1', d, '01', '91' FROM unnest(ARRAY['2092-03-02', '2092-03-03',"
                       " '2092-03-04', '2092-03-06']) d")
            .arg(Staff));
    s_admin->execute(QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT,"
                                    " OT_REAS, BIGO) VALUES ('2092-03-02', '%1', '0900', '2300', 5, 1, 'x', 'w'),"
                                    " ('2092-03-06', '%1', '0900', '2100', 3.5, 0, 'x', 'w')")
                         .arg(Staff));
    s_admin->execute(
        QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE) VALUES"
                       " ('16990031', '병', '%1', '%1', '2090-01-01')")
            .arg(teamDept));
    s_admin->execute(QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, WORK_PART) VALUES"
                                    " (insa_work_month('2092-03-03'), '16990031', '2092-03-03', '0', '91')"));
    s_admin->execute(QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, WORK_PART) VALUES"
                                    " ('16990031', '2092-03-03', '0', '91')"));

    const auto applied = [](const QString &emp, const char *day, const char *times, const char *hours) {
        return QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS,"
                              " SECT_APPR_YN, PART_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN, BIGO) VALUES"
                              " ('%1', '%2', %3, %4, 'x', 'N', 'N', 'N', 'N', 'N', 'w')")
            .arg(QLatin1String(day), emp, QLatin1String(times), QLatin1String(hours));
    };
    const auto labourer = [](const char *table, const char *times, const char *hours) {
        return QStringLiteral("INSERT INTO %1 (LAB_DATE, LAB_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS)"
                              " VALUES ('2092-03-03', '16990031', %2, %3, 'x')")
            .arg(QLatin1String(table), QLatin1String(times), QLatin1String(hours));
    };
    const QString mine = QStringLiteral("UPDATE QB060MS SET %1 WHERE EMP_NO = '%2' AND WORK_DATE = '2092-03-02'");
    const char *computed = "계산된 시간만 저장됩니다";
    const char *raised = "연장시간이 실제 근무연장시간보다 더 많습니다";
    const char *nightRaised = "심야시간이 실제 근무심야시간보다 더 많습니다";
    const std::vector<WriteCase> cases {
        // The employee on QBI065: 80 hours in two evenings are refused, the hours the times give
        // pass (3 extended and the fixed half hour; past 22:00 the night to 23:59), and so do the
        // shift's own; a time changed without its hours is refused.
        { Staff, applied(Staff, "2092-03-03", "'1800', '2359'", "40, 20"), computed },
        { Staff, applied(Staff, "2092-03-04", "'1800', '2359'", "40, 20"), computed },
        { Staff, applied(Staff, "2092-03-03", "'0900', '2100'", "3.5, 0"), "" },
        { Staff, applied(Staff, "2092-03-03", "'0900', '2100'", "4, 0"), computed },
        { Staff, applied(Staff, "2092-03-03", "'0900', '2100'", "3.5, NULL"), "심야근무를 제대로 입력하세요." },
        { Staff, applied(Staff, "2092-03-03", "'1800', '2359'", "0.5, 1.9833"), ".0 또는 .5 단위로만" },
        { Staff, applied(Staff, "2092-03-03", "'1800', '2330'", "0.5, 1.5"), "" },
        { Staff, applied(Staff, "2092-03-03", "'0900', '1800'", "0.5, 2"), "" },
        { Staff, mine.arg(QStringLiteral("END_TIME = '2100'"), Staff), computed },
        { Staff, mine.arg(QStringLiteral("DAY_N_OT = 0"), Staff), computed },
        { Staff, mine.arg(QStringLiteral("END_TIME = '2100', DAY_E_OT = 3.5, DAY_N_OT = 0"), Staff), "" },
        { Staff, mine.arg(QStringLiteral("OT_REAS = 'y'"), Staff), "" },
        // The week's cap: 8.5 applied hours and 7 more (09:00-01:00) pass 12; HR is not capped.
        { Staff, applied(Staff, "2092-03-04", "'0900', '0100'", "7, 3"), "1주일 연장시간:12시간을 초과할수 없습니다." },
        { Staff, applied(Staff, "2092-03-04", "'0900', '2030'", "3, 0"), "" },
        { Hr, applied(Staff, "2092-03-04", "'0900', '0100'", "7, 3"), "" },
        { Hr, applied(Staff, "2092-03-04", "'1800', '2359'", "40, 20"), "ORA-20985" },
        // The team leader's entry of typed hours (QBI060) lowers the extended and night hours,
        // never raises them past what the times give (09:00-23:00: an hour of night), HR neither;
        // the shift's own night hours go with its own times (the generation), not with others.
        { Team, mine.arg(QStringLiteral("DAY_E_OT = 2"), Staff), "" },
        { Team, mine.arg(QStringLiteral("DAY_E_OT = 9"), Staff), raised },
        { Team, mine.arg(QStringLiteral("DAY_N_OT = 20"), Staff), nightRaised },
        { Team, mine.arg(QStringLiteral("DAY_E_OT = 2, DAY_N_OT = 1.5"), Staff), nightRaised },
        { Hr, mine.arg(QStringLiteral("DAY_E_OT = 2, DAY_N_OT = 20"), Staff), nightRaised },
        { Hr, mine.arg(QStringLiteral("DAY_E_OT = 2, DAY_N_OT = 1"), Staff), "" },
        { Team, mine.arg(QStringLiteral("DAY_E_OT = 2, DAY_N_OT = 0"), Staff), "" },
        { Team, mine.arg(QStringLiteral("END_TIME = '1800', DAY_E_OT = 0.5, DAY_N_OT = 2"), Staff), "" },
        { Team, mine.arg(QStringLiteral("END_TIME = '1900', DAY_E_OT = 0.5, DAY_N_OT = 2"), Staff), nightRaised },
        // The fields as the entry screens check them: the staff's hours neither empty nor below
        // zero (the application's extended hours aside, which its times give), night hours whole or
        // half, a reason; the holiday hours, which no staff screen writes, as they were.
        { Team, mine.arg(QStringLiteral("DAY_E_OT = -7777, DAY_N_OT = -3"), Staff), "연장근무를 제대로 입력하세요." },
        { Team, mine.arg(QStringLiteral("DAY_E_OT = NULL"), Staff), "연장근무를 제대로 입력하세요." },
        { Team, mine.arg(QStringLiteral("DAY_N_OT = -3"), Staff), "심야근무를 제대로 입력하세요." },
        { Team, mine.arg(QStringLiteral("DAY_N_OT = 0.3"), Staff), ".0 또는 .5 단위로만" },
        { Team, mine.arg(QStringLiteral("DAY_N_OT = 0.5"), Staff), "" },
        { Team, mine.arg(QStringLiteral("OT_REAS = ' '"), Staff), "연장사유를 입력해야 합니다." },
        { Staff, mine.arg(QStringLiteral("OT_REAS = NULL"), Staff), "연장사유를 입력해야 합니다." },
        { Staff, mine.arg(QStringLiteral("DAY_S_OT = 500"), Staff), "DAY_S_OT" },
        { Team, mine.arg(QStringLiteral("DAY_S_OT = 0"), Staff), "" },
        { Staff,
            applied(Staff, "2092-03-03", "'0900', '2100'", "3.5, 0")
                .replace(QStringLiteral("OT_REAS,"), QStringLiteral("OT_REAS, DAY_S_OT,"))
                .replace(QStringLiteral("'x',"), QStringLiteral("'x', 2,")),
            "DAY_S_OT" },
        // The labourers' application by date (QGI271) and results (QGI272) alike.
        { Team, labourer("QG105MS", "'0900', '2100'", "3.5, 0"), "" },
        { Team, labourer("QG105MS", "'1800', '2359'", "40, 20"), computed },
        { Team, labourer("QG106MS", "'0900', '2100'", "3, 0"), "" },
        { Team, labourer("QG106MS", "'0900', '2100'", "9, 0"), raised },
        { Team, labourer("QG106MS", "'0900', '2100'", "3, 20"), nightRaised },
        // A labourer's correction is typed as negative hours, the night hours whole or half.
        { Team, labourer("QG106MS", "'0900', '2100'", "-2, -2"), "" },
        { Team, labourer("QG106MS", "'0900', '2100'", "-2, -1.5"), ".0 또는 .5 단위로만" },
    };
    const QStringList read { QStringLiteral("QB060MS"), QStringLiteral("QG105MS"), QStringLiteral("QG106MS") };
    const QStringList prints = fingerprint(read);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(read), prints);

    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE WORK_DATE LIKE '2092-03-%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE PLAN_DATE LIKE '2092-03-%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG100MS WHERE LAB_NO = '16990031'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG115MS WHERE LAB_NO = '16990031'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO = '16990031'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB023MS WHERE WORK_CAHSU = '2092-10'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB010MS WHERE WORK_DATE = '2092-01-01'"));
    givePrograms(Team, { "QBI060", "QGI271", "QGI272" }, false);
}

// The plan screens' days and the approval screens' periods on the server, as the screens say them:
// outside HR no plan of a day that already has the person's attendance but the generation's row
// of a missing day (the labourers' removals aside), in QGI290 no day of today or earlier added or
// given another kind; no team level given or withdrawn in an approval screen's period (the month,
// the day, the plan approvals' day) once HR approved any row of it, the other periods open.
TEST_F(RolesTest, ThePlanDaysAndTheApprovalPeriodsKeepTheirScreensGates)
{
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString today = dayFrom(0), tomorrow = dayFrom(1), later = dayFrom(3), latest = dayFrom(4);
    const auto monthOf
        = [](const QString &day) { return scalar(*s_admin, QStringLiteral("SELECT insa_work_month('%1')").arg(day)); };
    const QString months = QStringLiteral("('%1', '%2', '%3')").arg(monthOf(today), monthOf(tomorrow), monthOf(latest));
    keepAside("QB080MS", QStringLiteral("CLOS_MONT IN %1").arg(months));
    s_admin->execute(
        QStringLiteral("UPDATE QB080MS SET WORK_CLOS = '0', OT_CLOS = '0' WHERE CLOS_MONT IN %1").arg(months));
    for (const char *program : { "QBI020", "QBI021", "QBI070", "QBS150", "QGS295", "QGI275", "QGI280" })
        setException(Team, program, "Y");
    setException(Hr, "QGI280", "Y");
    // (QBI020 alone removes the mate's overtime applications.)
    for (const char *program : { "QBI075", "QBI065", "QBI060" })
        setException(Team, program, "N");
    setException(labour, "QGI290", "Y");
    for (const char *program : { "QGI290", "QGS295" })
        setException(Hr, program, "Y");
    // A labourer of the labour keeper's department, two of the team leader's.
    const auto deptOf = [](const QString &empNo) {
        return scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), empNo);
    };
    s_admin->execute(QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE)"
                                    " VALUES ('16990041', '정', '%1', '%1', '2020-01-01'), ('16990042', '무', '%2',"
                                    " '%2', '2020-01-01'), ('16990043', '기', '%2', '%2', '2020-01-01')")
                         .arg(deptOf(labour), deptOf(Team)));
    // Two more of the labour keeper's department: a contract ending today, one starting later.
    s_admin->execute(QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE,"
                                    " LAB_END_DATE) VALUES ('16990044', '경', '%1', '%1', '2020-01-01', '%2'),"
                                    " ('16990045', '신', '%1', '%1', '%3', NULL)")
                         .arg(deptOf(labour), today, later));
    // Their wage rows, by which the labourers' plan approval (QGS295) places them: the first and
    // the third in the team leader's department, the second in the labour keeper's.
    s_admin->execute(
        QStringLiteral("INSERT INTO QG060MS (LAB_NO, STAN_DATE, AFF_DEPT) VALUES ('16990041', '2090-01-01',"
                       " '%2'), ('16990042', '2090-01-01', '%1'), ('16990043', '2090-01-01', '%2')")
            .arg(deptOf(labour), deptOf(Team)));
    // The mate's attendance and overtime applications on the later days (overtime alone tomorrow),
    // his plan of the latest (none of the days before, nor of the meals' day); the labourer's
    // attendance on the later days, his plans of today and the latest day.
    const QString mealDay = dayFrom(5);
    const QString mateDays
        = QStringLiteral("EMP_NO = '%1' AND WORK_DATE IN ('%2', '%3', '%4')").arg(mate, tomorrow, later, latest);
    const QString matePlans = QStringLiteral("EMP_NO = '%1' AND PLAN_DATE IN ('%2', '%3', '%4', '%5')")
                                  .arg(mate, tomorrow, later, latest, mealDay);
    keepAside("QB040MS", mateDays);
    keepAside("QB060MS", mateDays);
    keepAside("QB020MS", matePlans);
    keepAside("QB021MS", matePlans);
    // (No weekly period over those days, whose input deadline is another test's.)
    const QString weeks = QStringLiteral("PLAN_TO_DATE >= '%1' AND PLAN_FROM_DATE <= '%2'").arg(tomorrow, mealDay);
    keepAside("QB023MS", weeks);
    s_admin->execute(QStringLiteral("DELETE FROM QB023MS WHERE %1").arg(weeks));
    for (const char *table : { "QB040MS", "QB060MS", "QB020MS", "QB021MS" })
        s_admin->execute(QStringLiteral("DELETE FROM %1 WHERE %2")
                             .arg(QLatin1String(table),
                                 QLatin1String(table).startsWith(QLatin1String("QB02")) ? matePlans : mateDays));
    s_admin->execute(QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, DAY_E_OT, SECT_APPR_YN, AFF_APPR_YN)"
                                    " VALUES ('%2', '%1', 2, 'N', 'N'), ('%3', '%1', 2, 'N', 'N')")
                         .arg(mate, tomorrow, later));
    s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND) VALUES ('%2', '%1', '01'),"
                                    " ('%3', '%1', '01')")
                         .arg(mate, later, latest));
    s_admin->execute(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART) VALUES"
                                    " ('%2', '%1', '%3', '01', 'F10')")
                         .arg(mate, monthOf(latest), latest));
    s_admin->execute(QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND) VALUES ('16990041', '%1', '0'),"
                                    " ('16990041', '%2', '0')")
                         .arg(later, latest));
    s_admin->execute(QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND) VALUES"
                                    " ('%1', '16990041', '%2', '0'), ('%3', '16990041', '%4', '0')")
                         .arg(monthOf(today), today, monthOf(latest), latest));
    // Of 2093: the mate's overtime and plans on the 3rd and 4th of March, waiting or team approved,
    // and on 20 April (the pay period after); another employee's approved by HR on the 3rd (the pay
    // period of both days); a labourer's of the team waiting on the 3rd and 20 April, another's
    // approved by HR on the 3rd.
    s_admin->execute(QStringLiteral(
        "INSERT INTO QB060MS (WORK_DATE, EMP_NO, DAY_E_OT, SECT_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN)"
        " VALUES ('2093-03-03', '%1', 2, 'N', 'N', 'N', 'N'), ('2093-03-04', '%1', 2, 'Y', 'N', 'N', 'N'),"
        " ('2093-04-20', '%1', 2, 'N', 'N', 'N', 'N'), ('2093-03-03', '%2', 2, 'Y', 'N', 'Y', 'N')")
                         .arg(mate, Hr));
    s_admin->execute(QStringLiteral(
        "INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN,"
        " FINA_APPR_YN) VALUES ('209303', '%1', '2093-03-03', '01', 'N', 'N', 'N', 'N'),"
        " ('209303', '%1', '2093-03-04', '01', 'N', 'N', 'N', 'N'), ('209303', '%2', '2093-03-03', '01', 'Y', 'N',"
        " 'Y', 'N'), ('209306', '%1', '2093-06-04', '01', 'N', 'N', 'N', 'N')")
                         .arg(mate, Hr));
    // The overtime of June 2093 closed.
    s_admin->execute(QStringLiteral("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES"
                                    " ('209306', '0', '1', '0')"));
    for (const char *table : { "QG105MS", "QG106MS" })
        s_admin->execute(QStringLiteral("INSERT INTO %1 (LAB_DATE, LAB_NO, DAY_E_OT, SECT_APPR_YN, BON_APPR_YN,"
                                        " AFF_APPR_YN, FINA_APPR_YN) VALUES ('2093-03-03', '16990043', 2, 'N', 'N',"
                                        " 'N', 'N'), ('2093-04-20', '16990043', 2, 'N', 'N', 'N', 'N'),"
                                        " ('2093-03-03', '16990042', 2, 'Y', 'N', 'Y', 'N'), ('2093-06-10',"
                                        " '16990043', 2, 'N', 'N', 'N', 'N')")
                             .arg(QLatin1String(table)));
    s_admin->execute(QStringLiteral(
        "INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN,"
        " FINA_APPR_YN) VALUES ('209303', '16990043', '2093-03-03', '0', 'N', 'N', 'N', 'N'),"
        " ('209303', '16990042', '2093-03-03', '0', 'Y', 'Y', 'Y', 'Y'),"
        " ('209303', '16990042', '2093-03-20', '0', 'N', 'N', 'N', 'N'),"
        " ('209303', '16990041', '2093-03-04', '0', 'Y', 'N', 'N', 'N'),"
        " ('209303', '16990043', '2093-03-04', '0', 'Y', 'Y', 'N', 'N'),"
        " ('209303', '16990041', '2093-03-05', '0', 'Y', 'N', 'N', 'N')"));

    const auto plan = [&](const char *table, const QString &day, const char *kindAndPart) {
        return QStringLiteral("INSERT INTO %1 (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART) VALUES"
                              " ('%2', '%3', '%4', %5)")
            .arg(QLatin1String(table), monthOf(day), mate, day, QLatin1String(kindAndPart));
    };
    const auto labourPlan = [&](const QString &day) {
        return QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN,"
                              " AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '16990041', '%2', '1', 'N', 'N', 'N', 'N')")
            .arg(monthOf(day), day);
    };
    const auto contractPlan = [&](const char *lab, const QString &day) {
        return QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND) VALUES ('%1', '%2', '%3',"
                              " '1')")
            .arg(monthOf(day), QLatin1String(lab), day);
    };
    const auto labourKind = [&](const char *kindAndPart) {
        return QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, WORK_PART, TEAM_APPR_YN,"
                              " BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '16990041', '%2', %3, 'N', 'N',"
                              " 'N', 'N')")
            .arg(monthOf(tomorrow), tomorrow, QLatin1String(kindAndPart));
    };
    // The labourer's and the mate's meals five days ahead, on a rest day or a shift of their
    // departments from that day: the day shift '01' at 09:00, the night shift 'NT1' at 22:00.
    for (const QString &dept : { deptOf(labour), deptOf(Team) })
        s_admin->execute(QStringLiteral("INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, USE_YN)"
                                        " VALUES ('%1', '%2', '01', '0900', 'Y'), ('%1', '%2', 'NT1', '2200', 'Y')"
                                        " ON CONFLICT DO NOTHING")
                             .arg(mealDay, dept));
    const auto staffMeal = [&](const QString &day, const char *kindAndPart, const char *meal) {
        return QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART, MEAL) VALUES"
                              " ('%1', '%2', '%3', %4, '%5')")
            .arg(monthOf(day), mate, day, QLatin1String(kindAndPart), QLatin1String(meal));
    };
    const auto labourMeal = [&](const QString &day, const char *kindAndPart) {
        return QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, WORK_PART, MEAL,"
                              " TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '16990041', '%2',"
                              " %3, '2', 'N', 'N', 'N', 'N')")
            .arg(monthOf(day), day, QLatin1String(kindAndPart));
    };
    const auto labourPlanSet = [](const char *set, const QString &day) {
        return QStringLiteral("UPDATE QG115MS SET %1 WHERE LAB_NO = '16990041' AND PLAN_DATE = '%2'")
            .arg(QLatin1String(set), day);
    };
    const auto approve = [&](const char *table, const char *set, const char *day) {
        return QStringLiteral("UPDATE %1 SET %2 WHERE %3 = '%4' AND %5 = '%6'")
            .arg(QLatin1String(table), QLatin1String(set),
                QLatin1String(table).startsWith(QLatin1String("QG")) ? QStringLiteral("LAB_NO")
                                                                     : QStringLiteral("EMP_NO"),
                QLatin1String(table).startsWith(QLatin1String("QG")) ? QStringLiteral("16990043") : mate,
                QLatin1String(table) == QLatin1String("QB020MS") || QLatin1String(table) == QLatin1String("QG115MS")
                    ? QStringLiteral("PLAN_DATE")
                    : QLatin1String(table).startsWith(QLatin1String("QG")) ? QStringLiteral("LAB_DATE")
                                                                           : QStringLiteral("WORK_DATE"),
                QLatin1String(day));
    };
    const char *attended = "계획일의 일근태 자료가 존재합니다";
    const char *hrDone = "이미 인사부서 OT 결재가 완료 되었습니다.";
    const QString hrWithdrawn
        = QStringLiteral("UPDATE QG115MS SET AFF_APPR_YN = 'N' WHERE LAB_NO = '16990042' AND PLAN_DATE = '2093-03-03'");
    const char *otClosed = "월OT 마감이 완료되었으므로, OT 자료를 결재 할수 없습니다.";
    const QStringList read { QStringLiteral("QB020MS"), QStringLiteral("QB021MS"), QStringLiteral("QB060MS"),
        QStringLiteral("QG105MS"), QStringLiteral("QG106MS"), QStringLiteral("QG115MS") };
    const QStringList prints = fingerprint(read);
    expectWrites({
        // The plans of a day with attendance: a chosen kind refused, the generation's day taken.
        { Team, plan("QB020MS", later, "'32', 'F10'"), attended },
        { Team, plan("QB020MS", later, "'01', 'F10'"), "" },
        { Team, plan("QB020MS", later, "'01', '02'"), attended },
        { Team, plan("QB021MS", later, "'22', '01'"), attended },
        { Team, plan("QB021MS", later, "'01', '01'"), "" },
        { Team, plan("QB020MS", tomorrow, "'32', 'F10'"), "" },
        { Team,
            QStringLiteral("UPDATE QB020MS SET WORK_KIND = '21' WHERE EMP_NO = '%1' AND PLAN_DATE = '%2'")
                .arg(mate, latest),
            attended },
        { Team, QStringLiteral("DELETE FROM QB020MS WHERE EMP_NO = '%1' AND PLAN_DATE = '%2'").arg(mate, latest),
            attended },
        { Hr,
            QStringLiteral("UPDATE QB020MS SET WORK_KIND = '21' WHERE EMP_NO = '%1' AND PLAN_DATE = '%2'")
                .arg(mate, latest),
            "" },
        // The overtime application that the plan's change removes, on those days alike.
        { Team, QStringLiteral("DELETE FROM QB060MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'").arg(mate, later),
            attended },
        { Team, QStringLiteral("DELETE FROM QB060MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'").arg(mate, tomorrow),
            "" },
        // The labourers' plans: a day with attendance added or changed, a day up to today added,
        // removed or given another kind refused, a day under another month than its own; its shift
        // or remark changes, and the removal of a day with attendance goes.
        { labour, labourPlan(later), attended },
        { labour, labourPlan(today), "입력 마감 시간이 지났습니다." },
        { labour, labourPlan(tomorrow), "" },
        // Only days of the labourer's contract, as its day list runs from its start to its end.
        { labour, contractPlan("16990044", tomorrow), "계약기간이 아닌 일자입니다." },
        { labour, contractPlan("16990045", tomorrow), "계약기간이 아닌 일자입니다." },
        { labour, contractPlan("16990045", later), "" },
        // Its kinds '0' to '8' (HR's import also '9'), a shift of the shifts or none ('99') on a work
        // or half day alone.
        { labour, labourKind("'Z', 'QQ'"), "근태구분이 잘못되었습니다. Z" },
        { labour, labourKind("'9', NULL"), "근태구분이 잘못되었습니다. 9" },
        { labour, labourKind("'8', NULL"), "" },
        { labour, labourKind("'1', '01'"), "근무조가 잘못되었습니다. 01" },
        { labour, labourKind("'0', 'QQ'"), "근무조가 잘못되었습니다. QQ" },
        { labour, labourKind("'4', '99'"), "" },
        { labour,
            QString(labourPlan(tomorrow))
                .replace(QLatin1Char('\'') + monthOf(tomorrow), QLatin1Char('\'') + monthOf(dayFrom(40))),
            "계획일자가 잘못되었습니다." },
        { labour, labourPlanSet("WORK_KIND = '1'", today), "입력 마감 시간이 지났습니다." },
        { labour, labourPlanSet("WORK_REM = 'x'", today), "" },
        { labour, QStringLiteral("DELETE FROM QG115MS WHERE LAB_NO = '16990041' AND PLAN_DATE = '%1'").arg(today),
            "입력 마감 시간이 지났습니다." },
        { labour, labourPlanSet("WORK_REM = 'x'", latest), attended },
        { labour, QStringLiteral("DELETE FROM QG115MS WHERE LAB_NO = '16990041' AND PLAN_DATE = '%1'").arg(latest),
            "" },
        // Its meals outside HR as its meal menu offers them: on a rest day or a shift starting from
        // 15:00 to 00:59, until 12:00 two days before the day; a row saved with its meals kept.
        { labour, labourMeal(mealDay, "'1', NULL"), "" },
        { labour, labourMeal(mealDay, "'0', 'NT1'"), "" },
        { labour, labourMeal(mealDay, "'0', '01'"), "간편식 선택 불가" },
        { labour, labourMeal(mealDay, "'0', '99'"), "간편식 선택 불가" },
        { labour, labourMeal(tomorrow, "'1', NULL"), "간편식 선택 불가" },
        { labour, labourPlanSet("MEAL = '1'", today), "간편식 선택 불가" },
        { labour, labourPlanSet("MEAL = ''", today), "" },
        { Hr, labourPlanSet("MEAL = '1'", today), "" },
        // The staff's the same (a day of a kind named 휴무 or 년차), and for everyone the menu's
        // counts alone.
        { Team, staffMeal(mealDay, "'32', 'F10'", "2"), "" },
        { Team, staffMeal(mealDay, "'01', 'NT1'", "1"), "" },
        { Team, staffMeal(mealDay, "'01', '01'", "1"), "간편식 선택 불가" },
        { Team, staffMeal(tomorrow, "'32', 'F10'", "1"), "간편식 선택 불가" },
        { Team, staffMeal(mealDay, "'32', 'F10'", "9"), "간편식수량은 0개, 1개, 2개 중에서 선택하세요" },
        { Hr, staffMeal(mealDay, "'01', '01'", "2"), "" },
        { Hr, staffMeal(mealDay, "'01', '01'", "Q"), "간편식수량은 0개, 1개, 2개 중에서 선택하세요" },
        // The month's overtime approval (QBI070): HR approved a row of the pay period.
        { Team, approve("QB060MS", "SECT_APPR_YN = 'Y'", "2093-03-03"), hrDone },
        { Team, approve("QB060MS", "SECT_APPR_YN = 'N'", "2093-03-04"), "(팀장 OT 결재취소를 할수 없습니다)" },
        { Team, approve("QB060MS", "SECT_APPR_YN = 'Y'", "2093-04-20"), "" },
        { Hr, approve("QB060MS", "SECT_APPR_YN = 'N'", "2093-03-04"), "" },
        // The plan approval (QBS150) on the day HR approved a plan of, the next day open; none in
        // a plan month whose overtime is closed, HR's neither.
        { Team, approve("QB020MS", "TEAM_APPR_YN = 'Y'", "2093-03-03"),
            "이미 인사팀 계획근태  결재가 완료 되었습니다." },
        { Team, approve("QB020MS", "TEAM_APPR_YN = 'Y'", "2093-03-04"), "" },
        { Team, approve("QB020MS", "TEAM_APPR_YN = 'Y'", "2093-06-04"), "월OT 마감이 완료되었으므로" },
        { Hr, approve("QB020MS", "TEAM_APPR_YN = 'Y'", "2093-06-04"), "월OT 마감이 완료되었으므로" },
        // The labourers' plan approval (QGS295) under a final approval of the day, the day's and
        // the month's overtime approvals (QGI275, QGI280).
        { Team, approve("QG115MS", "TEAM_APPR_YN = 'Y'", "2093-03-03"), "이미 계획근태  결재가 완료 되었습니다." },
        { Team, approve("QG105MS", "SECT_APPR_YN = 'Y'", "2093-03-03"), hrDone },
        { Team, approve("QG105MS", "SECT_APPR_YN = 'Y'", "2093-04-20"), "" },
        { Team, approve("QG106MS", "SECT_APPR_YN = 'Y'", "2093-03-03"), hrDone },
        { Team, approve("QG106MS", "SECT_APPR_YN = 'Y'", "2093-04-20"), "" },
        // The labourers' overtime approvals in a month whose staff overtime is closed, HR's neither.
        { Team, approve("QG105MS", "SECT_APPR_YN = 'Y'", "2093-06-10"), otClosed },
        { Team, approve("QG106MS", "SECT_APPR_YN = 'Y'", "2093-06-10"), otClosed },
        { Hr, approve("QG106MS", "AFF_APPR_YN = 'Y'", "2093-06-10"), otClosed },
        // The labourers' plan approval places them by their wage rows, not where they work.
        { Team, labourPlanSet("TEAM_APPR_YN = 'Y'", latest), "" },
        { Team,
            QStringLiteral(
                "UPDATE QG115MS SET TEAM_APPR_YN = 'Y' WHERE LAB_NO = '16990042' AND PLAN_DATE = '2093-03-20'"),
            "refused" },
        // ... withdraws the team level from the department's labourers of the day at once: not
        // while the division level stands on one of them; and holds HR to its team level under a
        // final approval, while HR without the final duty withdraws HR's level under it.
        { Team, labourPlanSet("TEAM_APPR_YN = 'N'", QStringLiteral("2093-03-04")),
            "상위 결재가 완료되었으므로, 계획근태 결재취소를 할수 없습니다." },
        { Team, labourPlanSet("TEAM_APPR_YN = 'N'", QStringLiteral("2093-03-05")), "" },
        { Hr, approve("QG115MS", "TEAM_APPR_YN = 'Y'", "2093-03-03"), "이미 계획근태  결재가 완료 되었습니다." },
        { Hr, hrWithdrawn, "" },
    });
    // HR on a post of the final duty '14' is held by HR's and the final approvals of the day.
    const QString hrDuty
        = scalar(*s_admin, QStringLiteral("SELECT EMP_DUTY_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Hr);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_DUTY_CODE = '14' WHERE EMP_NO = '%1'").arg(Hr));
    expectWrites({ { Hr, hrWithdrawn, "이미 인사부서 최종 결재가 되었습니다.." } });
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_DUTY_CODE = %1 WHERE EMP_NO = '%2'")
                         .arg(hrDuty.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(hrDuty), Hr));
    // The day's overtime approval (QBI075) alone: the day HR approved a row of refused; another day
    // of the period, after today, is not listed either.
    setException(Team, "QBI070", "N");
    setException(Team, "QBI075", "Y");
    expectWrites({
        { Team, approve("QB060MS", "SECT_APPR_YN = 'Y'", "2093-03-03"), hrDone },
        { Team, approve("QB060MS", "SECT_APPR_YN = 'N'", "2093-03-04"),
            "[2093-03-04] 미래 일자의 근태는 결재취소 할수 없습니다." },
    });
    EXPECT_EQ(fingerprint(read), prints);

    for (const char *program :
        { "QBI020", "QBI021", "QBI070", "QBS150", "QGS295", "QGI275", "QGI280", "QBI075", "QBI065", "QBI060" })
        setException(Team, program, nullptr);
    setException(Hr, "QGI280", nullptr);
    setException(labour, "QGI290", nullptr);
    for (const char *program : { "QGI290", "QGS295" })
        setException(Hr, program, nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QB010MS WHERE WORK_DATE = '%1' AND DEPT_CODE IN ('%2', '%3')")
                         .arg(mealDay, deptOf(labour), deptOf(Team)));
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE WORK_DATE LIKE '2093%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE PLAN_DATE LIKE '2093%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB080MS WHERE CLOS_MONT = '209306'"));
    for (const char *table : { "QG105MS", "QG106MS", "QG115MS", "QG100MS", "QG060MS" })
        s_admin->execute(QStringLiteral("DELETE FROM %1 WHERE LAB_NO LIKE '1699004_'").arg(QLatin1String(table)));
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO LIKE '1699004_'"));
    giveBack("QB040MS", mateDays);
    giveBack("QB060MS", mateDays);
    giveBack("QB020MS", matePlans);
    giveBack("QB021MS", matePlans);
    giveBack("QB023MS", weeks);
    giveBack("QB080MS", QStringLiteral("CLOS_MONT IN ") + months);
}

// The final approval level and the days of the overtime approvals as their screens move them: the
// final level (FINA_APPR_YN) given and withdrawn by HR's final approver alone (a post of the final
// duty '14'), given only over the level below it (HR's; of the plans the division's) and standing
// once HR's is withdrawn under it; the day's overtime approval (QBI075) and the labourers'
// applications by the month (QGS200) list no day after today, for HR neither; the month plans'
// substitute day (QBI021) adds its day with the kind it replaces and changes nothing else of it.
TEST_F(RolesTest, TheFinalLevelAndTheApprovalDaysGoAsTheScreensGiveThem)
{
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const QString head = QStringLiteral("10190024");
    const QString yesterday = dayFrom(-1), tomorrow = dayFrom(1), later = dayFrom(2);
    // The mate's days of overtime: HR's level alone, the team's alone, the final one without HR's,
    // HR's and the final one.
    const QString hrOnly = dayFrom(-2), teamOnly = dayFrom(-3), finalAlone = dayFrom(-4), both = dayFrom(-5);
    const QString first = dayFrom(-70);
    const auto monthOf
        = [](const QString &day) { return scalar(*s_admin, QStringLiteral("SELECT insa_work_month('%1')").arg(day)); };
    const QString months = QStringLiteral("('%1', '%2', '%3')").arg(monthOf(both), monthOf(yesterday), monthOf(later));
    const QString overtimeDays = QStringLiteral("WORK_DATE BETWEEN '%1' AND '%2'").arg(first, later);
    const QString labourDays = QStringLiteral("LAB_DATE BETWEEN '%1' AND '%2'").arg(first, later);
    const QString mateDays = QStringLiteral("EMP_NO = '%1' AND WORK_DATE BETWEEN '%2' AND '%3'").arg(mate, both, later);
    // Every overtime row of the days aside (the approvals look at the day's or the period's rows of
    // everyone), the months open.
    keepAside("QB060MS", overtimeDays);
    keepAside("QG105MS", labourDays);
    keepAside("QB040MS", mateDays);
    keepAside("QB080MS", QStringLiteral("CLOS_MONT IN %1").arg(months));
    keepAside("QG110MS", QStringLiteral("CLOS_MONT IN %1").arg(months));
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE %1").arg(overtimeDays));
    s_admin->execute(QStringLiteral("DELETE FROM QG105MS WHERE %1").arg(labourDays));
    s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE %1").arg(mateDays));
    for (const char *table : { "QB080MS", "QG110MS" })
        s_admin->execute(QStringLiteral("UPDATE %1 SET WORK_CLOS = '0', OT_CLOS = '0' WHERE CLOS_MONT IN %2")
                             .arg(QLatin1String(table), months));
    const QString teamDept
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Team);
    s_admin->execute(
        QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE)"
                       " VALUES ('16990061', '경', '%1', '%1', '2020-01-01'), ('16990062', '위', '%1', '%1',"
                       " '2020-01-01')")
            .arg(teamDept));
    s_admin->execute(QStringLiteral(
        "INSERT INTO QB060MS (WORK_DATE, EMP_NO, DAY_E_OT, SECT_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES"
        " ('%2', '%1', 2, 'N', 'N', 'N', 'N'), ('%3', '%1', 2, 'N', 'N', 'N', 'N'), ('%4', '%1', 2, 'Y', 'N', 'N', "
        "'N'),"
        " ('%5', '%1', 2, 'Y', 'N', 'Y', 'N'), ('%6', '%1', 2, 'Y', 'N', 'N', 'N'), ('%7', '%1', 2, 'Y', 'N', 'N', "
        "'Y'),"
        " ('%8', '%1', 2, 'Y', 'N', 'Y', 'Y')")
                         .arg(mate, yesterday, tomorrow, later, hrOnly, teamOnly, finalAlone, both));
    s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN,"
                                    " AFF_APPR_YN, FINA_APPR_YN) VALUES ('%2', '%1', '01', 'Y', 'N', 'Y', 'N'),"
                                    " ('%3', '%1', '01', 'Y', 'N', 'N', 'N')")
                         .arg(mate, hrOnly, teamOnly));
    s_admin->execute(QStringLiteral("INSERT INTO QG105MS (LAB_DATE, LAB_NO, DAY_E_OT, SECT_APPR_YN, BON_APPR_YN,"
                                    " AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '16990061', 2, 'N', 'N', 'N', 'N'),"
                                    " ('%2', '16990061', 2, 'N', 'N', 'N', 'N'),"
                                    // (and another of the team with the division's level on a day the
                                    // first has the team's)
                                    " ('%3', '16990061', 2, 'Y', 'N', 'N', 'N'), ('%3', '16990062', 2, 'Y', 'Y', 'N',"
                                    " 'N')")
                         .arg(yesterday, tomorrow, teamOnly));
    // The mate's plans of March 2093: the team's level alone, the team's and the division's; a
    // month plan day, and one given up as a substitute holiday does for the 9th.
    s_admin->execute(QStringLiteral(
        "INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN,"
        " FINA_APPR_YN) VALUES ('209303', '%1', '2093-03-05', '01', 'Y', 'N', 'N', 'N'),"
        " ('209303', '%1', '2093-03-06', '01', 'Y', 'Y', 'N', 'N')")
                         .arg(mate));
    s_admin->execute(QStringLiteral("INSERT INTO QB021MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART,"
                                    " REPL_DATE) VALUES ('209303', '%1', '2093-03-08', '21', '99', NULL),"
                                    " ('209303', '%1', '2093-03-07', '01', '01', '2093-03-09')")
                         .arg(mate));
    // The team leader with the day's overtime approval, the labourers' applications by the month
    // and the month plans alone of their tables' screens.
    for (const char *program : { "QBI070", "QGI275", "QGI271" })
        setException(Team, program, "N");
    for (const char *program : { "QBI075", "QGS200", "QBI021" })
        setException(Team, program, "Y");

    const auto overtime = [&](const char *set, const QString &day) {
        return QStringLiteral("UPDATE QB060MS SET %1 WHERE EMP_NO = '%2' AND WORK_DATE = '%3'")
            .arg(QLatin1String(set), mate, day);
    };
    const auto daily = [&](const char *set, const QString &day) {
        return QStringLiteral("UPDATE QB040MS SET %1 WHERE EMP_NO = '%2' AND WORK_DATE = '%3'")
            .arg(QLatin1String(set), mate, day);
    };
    const auto planned = [&](const char *table, const char *set, const char *day) {
        return QStringLiteral("UPDATE %1 SET %2 WHERE EMP_NO = '%3' AND PLAN_DATE = '%4'")
            .arg(QLatin1String(table), QLatin1String(set), mate, QLatin1String(day));
    };
    const auto labourer = [](const char *set, const QString &day) {
        return QStringLiteral("UPDATE QG105MS SET %1 WHERE LAB_NO = '16990061' AND LAB_DATE = '%2'")
            .arg(QLatin1String(set), day);
    };
    const auto future = [](const QString &day, const char *action) {
        return QStringLiteral("[%1] 미래 일자의 근태는 %2 할수 없습니다.").arg(day, QString::fromUtf8(action)).toUtf8();
    };
    const QByteArray approveTomorrow = future(tomorrow, "결재"), withdrawLater = future(later, "결재취소");
    const QByteArray noHr = QStringLiteral("[%1] 인사부서 결재가 되어있지 않습니다.").arg(teamOnly).toUtf8();
    const char *finalGiven = "최종 결재는 인사부서의 본부장만 결재 할수 있습니다.";
    const char *finalWithdrawn = "최종 결재는 인사부서의 본부장만 결재취소 할수 있습니다.";
    const QStringList read { QStringLiteral("QB060MS"), QStringLiteral("QB040MS"), QStringLiteral("QG105MS"),
        QStringLiteral("QB020MS"), QStringLiteral("QB021MS") };
    const QStringList prints = fingerprint(read);
    expectWrites({
        // The days the overtime approvals list: up to today, the team leader's and HR's alike.
        { Team, overtime("SECT_APPR_YN = 'Y'", tomorrow), approveTomorrow.constData() },
        { Team, overtime("SECT_APPR_YN = 'N'", later), withdrawLater.constData() },
        { Team, overtime("SECT_APPR_YN = 'Y'", yesterday), "" },
        { Team, labourer("SECT_APPR_YN = 'Y'", tomorrow), approveTomorrow.constData() },
        { Team, labourer("SECT_APPR_YN = 'Y'", yesterday), "" },
        // The applications' team level withdrawn over the section's labourers of the period at once.
        { Team, labourer("SECT_APPR_YN = 'N'", teamOnly),
            "상위 OT 결재가 완료되었으므로, OT 결재취소를 할수 없습니다." },
        // The final level outside HR, by a post of the final duty too.
        { Team, overtime("FINA_APPR_YN = 'Y'", hrOnly), "인사 결재 권한이 없습니다" },
        { head, overtime("FINA_APPR_YN = 'Y'", hrOnly), "refused" },
        // HR without the final duty moves HR's level, under the final one too, and not the final.
        { Hr, overtime("FINA_APPR_YN = 'Y'", hrOnly), finalGiven },
        { Hr, overtime("FINA_APPR_YN = 'N'", finalAlone), finalWithdrawn },
        { Hr, daily("FINA_APPR_YN = 'Y'", hrOnly), finalGiven },
        { Hr, planned("QB020MS", "FINA_APPR_YN = 'Y'", "2093-03-06"), finalGiven },
        { Hr, overtime("AFF_APPR_YN = 'N'", both), "" },
        // The month plans' substitute day: its replaced kind added with the day, nothing else of it
        // changed.
        { Team,
            QStringLiteral(
                "INSERT INTO QB021MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART, WORK_REM, REPL_DATE,"
                " WORK_REPL_KIND, TEAM_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('209303', '%1',"
                " '2093-03-09', '41', '01', '2093-03-07', '2093-03-07', '21', 'N', 'N', 'N')")
                .arg(mate),
            "" },
        { Team, planned("QB021MS", "WORK_REPL_KIND = '21'", "2093-03-08"), "WORK_REPL_KIND 항목" },
        { Team, planned("QB021MS", "PLAN_MONT = '209304'", "2093-03-08"), "PLAN_MONT 항목" },
        { Team, planned("QB021MS", "WORK_KIND = '01', WORK_PART = '01', REPL_DATE = '2093-03-09'", "2093-03-08"), "" },
    });
    // HR's final approver: the final level over HR's (of the plans over the division's, HR's
    // left open), withdrawn where it stands alone; not on a day after today.
    const QString hrDuty
        = scalar(*s_admin, QStringLiteral("SELECT EMP_DUTY_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Hr);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_DUTY_CODE = '14' WHERE EMP_NO = '%1'").arg(Hr));
    setException(Hr, "QBI070", "N");
    expectWrites({
        { Hr, overtime("FINA_APPR_YN = 'Y'", hrOnly), "" },
        { Hr, overtime("FINA_APPR_YN = 'Y'", teamOnly), noHr.constData() },
        { Hr, overtime("FINA_APPR_YN = 'N'", finalAlone), "" },
        { Hr, overtime("AFF_APPR_YN = 'Y'", tomorrow), approveTomorrow.constData() },
        { Hr, daily("FINA_APPR_YN = 'Y'", hrOnly), "" },
        { Hr, daily("FINA_APPR_YN = 'Y'", teamOnly), noHr.constData() },
        { Hr, planned("QB020MS", "FINA_APPR_YN = 'Y'", "2093-03-05"), "[2093-03-05] 본부장 결재가 되어있지 않습니다." },
        { Hr, planned("QB020MS", "FINA_APPR_YN = 'Y'", "2093-03-06"), "" },
    });
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_DUTY_CODE = %1 WHERE EMP_NO = '%2'")
                         .arg(hrDuty.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(hrDuty), Hr));
    EXPECT_EQ(fingerprint(read), prints);
    // With no level above it in the section, the team level goes.
    s_admin->execute(QStringLiteral("UPDATE QG105MS SET BON_APPR_YN = 'N' WHERE LAB_NO = '16990062'"));
    expectWrites({ { Team, labourer("SECT_APPR_YN = 'N'", teamOnly), "" } });

    setException(Hr, "QBI070", nullptr);
    for (const char *program : { "QBI070", "QGI275", "QGI271", "QBI075", "QGS200", "QBI021" })
        setException(Team, program, nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE PLAN_DATE LIKE '2093-03-0%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB021MS WHERE PLAN_DATE LIKE '2093-03-0%'"));
    giveBack("QB060MS", overtimeDays);
    giveBack("QG105MS", labourDays);
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO IN ('16990061', '16990062')"));
    giveBack("QB040MS", mateDays);
    giveBack("QB080MS", QStringLiteral("CLOS_MONT IN ") + months);
    giveBack("QG110MS", QStringLiteral("CLOS_MONT IN ") + months);
}

// Each approval level given only over the level below it on the row, as the approval screens give
// them, whoever gives it (HR too): the division's over the team's of the day attendance (QBI050, in
// its words) and of the overtime applications (QBI075; the labourers' QGI275), of the plans
// (QBS150) the division's over the team's and HR's over the division's; a level given over its
// level below, or with it, lands.
TEST_F(RolesTest, EachApprovalLevelIsGivenOverTheLevelBelow)
{
    const QString head = QStringLiteral("10190024");
    const QString headsMate = scalar(*s_admin,
        QStringLiteral("SELECT MIN(E.EMP_NO) FROM QA010MS E WHERE E.EMP_RET_DATE IS NULL AND E.EMP_NO <> :pEMP_NO"
                       " AND E.EMP_AFF_DEPT_CODE = (SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO)"
                       " AND NOT EXISTS (SELECT 1 FROM QA140HS H WHERE H.EMP_NO = E.EMP_NO"
                       " AND H.ANN_AFF_DEPT_CODE <> E.EMP_AFF_DEPT_CODE)"),
        head);
    ASSERT_FALSE(headsMate.isEmpty());
    const auto monthOf
        = [](const QString &day) { return scalar(*s_admin, QStringLiteral("SELECT insa_work_month('%1')").arg(day)); };
    // Two past days, the team level missing on the first; three plan days: none, the team's, the
    // team's and the division's.
    const QString bare = dayFrom(-8), teamGiven = dayFrom(-9);
    const QString days = QStringLiteral("IN ('%1', '%2')").arg(bare, teamGiven);
    const QString months = QStringLiteral("CLOS_MONT IN ('%1', '%2')").arg(monthOf(bare), monthOf(teamGiven));
    keepAside("QB040MS", QStringLiteral("WORK_DATE ") + days);
    keepAside("QB060MS", QStringLiteral("WORK_DATE ") + days);
    keepAside("QG105MS", QStringLiteral("LAB_DATE ") + days);
    keepAside("QB080MS", months);
    keepAside("QG110MS", months);
    keepAside("QJ050MS", QStringLiteral("INFO_CODE IN ('01', '02')"));
    for (const char *table : { "QB040MS", "QB060MS" })
        s_admin->execute(QStringLiteral("DELETE FROM %1 WHERE WORK_DATE %2").arg(QLatin1String(table), days));
    s_admin->execute(QStringLiteral("DELETE FROM QG105MS WHERE LAB_DATE ") + days);
    for (const char *table : { "QB080MS", "QG110MS" })
        s_admin->execute(
            QStringLiteral("UPDATE %1 SET WORK_CLOS = '0', OT_CLOS = '0' WHERE %2").arg(QLatin1String(table), months));
    setDayInformation("24:00:00", "N");
    s_admin->execute(QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE)"
                                    " SELECT '16990071', '을', EMP_AFF_DEPT_CODE, EMP_AFF_DEPT_CODE, '2020-01-01'"
                                    " FROM QA010MS WHERE EMP_NO = '%1'")
                         .arg(headsMate));
    for (const QString &day : { bare, teamGiven }) {
        const char *team = day == bare ? "N" : "Y";
        s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN,"
                                        " AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2', '01', '%3', 'N', 'N', 'N')")
                             .arg(day, headsMate, QLatin1String(team)));
        s_admin->execute(QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, OT_REAS,"
                                        " SECT_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2',"
                                        " '1800', '2000', 2, 'x', '%3', 'N', 'N', 'N')")
                             .arg(day, headsMate, QLatin1String(team)));
        s_admin->execute(QStringLiteral("INSERT INTO QG105MS (LAB_DATE, LAB_NO, DAY_E_OT, SECT_APPR_YN, BON_APPR_YN,"
                                        " AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '16990071', 2, '%2', 'N', 'N', 'N')")
                             .arg(day, QLatin1String(team)));
    }
    s_admin->execute(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, PLAN_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN,"
                                    " BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES"
                                    " ('%1', '2095-02-10', '%2', '01', 'N', 'N', 'N', 'N'),"
                                    " ('%1', '2095-02-11', '%2', '01', 'Y', 'N', 'N', 'N'),"
                                    " ('%1', '2095-02-12', '%2', '01', 'Y', 'Y', 'N', 'N')")
                         .arg(monthOf(QStringLiteral("2095-02-10")), headsMate));
    for (const char *program : { "QBI050", "QBI075", "QBS150" })
        setException(head, program, "Y");
    setException(Hr, "QGI275", "Y");

    const auto set = [&](const char *table, const char *levels, const QString &day) {
        return QStringLiteral("UPDATE %1 SET %2 WHERE EMP_NO = '%3' AND %4 = '%5'")
            .arg(QLatin1String(table), QLatin1String(levels), headsMate,
                qstrcmp(table, "QB020MS") == 0 ? QStringLiteral("PLAN_DATE") : QStringLiteral("WORK_DATE"), day);
    };
    const auto noTeam
        = [](const QString &day) { return QStringLiteral("[%1] 팀장 결재가 되어있지 않습니다.").arg(day).toUtf8(); };
    const QByteArray noTeamOvertime = noTeam(bare), noTeamPlan = noTeam(QStringLiteral("2095-02-10"));
    const QStringList read { QStringLiteral("QB040MS"), QStringLiteral("QB060MS"), QStringLiteral("QB020MS"),
        QStringLiteral("QG105MS") };
    const QStringList prints = fingerprint(read);
    expectWrites({
        // The division head past the team level, of the day, the overtime and the plans.
        { head, set("QB040MS", "BON_APPR_YN = 'Y'", bare), "팀장 결재가 이루어지지 않은 팀이 있습니다." },
        { head, set("QB060MS", "BON_APPR_YN = 'Y'", bare), noTeamOvertime.constData() },
        { head, set("QB020MS", "BON_APPR_YN = 'Y'", QStringLiteral("2095-02-10")), noTeamPlan.constData() },
        // HR the same, and HR's plan level past the division's.
        { Hr, set("QB060MS", "BON_APPR_YN = 'Y'", bare), noTeamOvertime.constData() },
        { Hr,
            QStringLiteral("UPDATE QG105MS SET BON_APPR_YN = 'Y' WHERE LAB_NO = '16990071' AND LAB_DATE = '%1'")
                .arg(bare),
            noTeamOvertime.constData() },
        { Hr, set("QB020MS", "AFF_APPR_YN = 'Y'", QStringLiteral("2095-02-11")),
            "[2095-02-11] 본부장 결재가 되어있지 않습니다." },
        // Over the level below, or with it, each lands.
        { head, set("QB040MS", "BON_APPR_YN = 'Y'", teamGiven), "one row" },
        { head, set("QB060MS", "BON_APPR_YN = 'Y'", teamGiven), "one row" },
        { head, set("QB020MS", "BON_APPR_YN = 'Y'", QStringLiteral("2095-02-11")), "one row" },
        { Hr,
            QStringLiteral("UPDATE QG105MS SET BON_APPR_YN = 'Y' WHERE LAB_NO = '16990071' AND LAB_DATE = '%1'")
                .arg(teamGiven),
            "one row" },
        { Hr, set("QB020MS", "AFF_APPR_YN = 'Y'", QStringLiteral("2095-02-12")), "one row" },
        { Hr, set("QB020MS", "TEAM_APPR_YN = 'Y', BON_APPR_YN = 'Y', AFF_APPR_YN = 'Y'", QStringLiteral("2095-02-10")),
            "one row" },
    });
    EXPECT_EQ(fingerprint(read), prints);

    for (const char *program : { "QBI050", "QBI075", "QBS150" })
        setException(head, program, nullptr);
    setException(Hr, "QGI275", nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE PLAN_DATE LIKE '2095-02-1%'"));
    giveBack("QB040MS", QStringLiteral("WORK_DATE ") + days);
    giveBack("QB060MS", QStringLiteral("WORK_DATE ") + days);
    giveBack("QG105MS", QStringLiteral("LAB_DATE ") + days);
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO = '16990071'"));
    giveBack("QB080MS", months);
    giveBack("QG110MS", months);
    giveBack("QJ050MS", QStringLiteral("INFO_CODE IN ('01', '02')"));
}

// The plan screen (QBI020) removes an employee's overtime application of a day only with the day's
// plan, removed or saved from its work-kind menu in the same transaction, and so under the plan's
// own gates (its approvals); the application alone, or of a day without a plan, stays, judged
// when the transaction ends. The employee's own application screen removes his own.
TEST_F(RolesTest, ThePlanScreenRemovesAnApplicationOnlyWithItsDaysPlan)
{
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const auto monthOf
        = [](const QString &day) { return scalar(*s_admin, QStringLiteral("SELECT insa_work_month('%1')").arg(day)); };
    // Days of 2096: a plan waiting, a plan HR approved, no plan; each with an application waiting.
    // And the employee's own working day with his application.
    const QString waiting = QStringLiteral("2096-04-07"), approved = QStringLiteral("2096-04-08"),
                  unplanned = QStringLiteral("2096-04-09"), own = QStringLiteral("2096-04-06");
    s_admin->execute(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART,"
                                    " TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2', '%3',"
                                    " '01', 'F10', 'N', 'N', 'N', 'N'), ('%1', '%2', '%4', '01', 'F10', 'Y', 'Y', 'Y',"
                                    " 'N'), ('%1', '%5', '%6', '01', 'F10', 'N', 'N', 'N', 'N')")
                         .arg(monthOf(waiting), mate, waiting, approved, Staff, own));
    s_admin->execute(QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, OT_REAS,"
                                    " BIGO) VALUES ('%1', '%2', '1800', '2000', 2, 'x', 'x')")
                         .arg(own, Staff));
    s_admin->execute(
        QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, OT_REAS,"
                       " SECT_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) SELECT D, E, '1800', '2000',"
                       " 2, 'x', 'N', 'N', 'N', 'N' FROM unnest(ARRAY['%2', '%3', '%4']) D,"
                       " (SELECT DISTINCT unnest(ARRAY['%1', '%5'])) P(E)")
            .arg(mate, waiting, approved, unplanned, Staff));
    setException(Team, "QBI020", "Y");
    for (const char *program : { "QBI065", "QBI060" })
        setException(Team, program, "N");
    setException(Staff, "QBI065", "Y");

    // Statements of one save, the checks of its commit made at once after them.
    const auto saved = [](const QStringList &statements) {
        return QStringLiteral("DO $b$ BEGIN %1; SET CONSTRAINTS ALL IMMEDIATE; END $b$")
            .arg(statements.join(QStringLiteral("; ")));
    };
    const auto application = [](const QString &emp, const QString &day) {
        return QStringLiteral("DELETE FROM QB060MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'").arg(emp, day);
    };
    const auto planDeleted = [&](const QString &day) {
        return QStringLiteral("DELETE FROM QB020MS WHERE EMP_NO = '%1' AND PLAN_DATE = '%2'").arg(mate, day);
    };
    const QString kindChanged
        = QStringLiteral("UPDATE QB020MS SET WORK_KIND = '33' WHERE EMP_NO = '%1' AND PLAN_DATE = '%2'")
              .arg(mate, waiting);
    const QString planAdded = QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART)"
                                             " VALUES ('%1', '%2', '%3', '33', 'F10')")
                                  .arg(monthOf(unplanned), mate, unplanned);
    const char *alone = "근무계획을 삭제하거나 근태구분을 바꿀 때만 그날의 연장근로 신청이 함께 삭제됩니다";
    const char *standing = "연장근로 신청이 있는 날의 근태구분은";
    const QStringList read { QStringLiteral("QB020MS"), QStringLiteral("QB060MS") };
    const QStringList prints = fingerprint(read);
    expectWrites({
        // The application alone, of a planned day or of a day without a plan; another day's plan
        // changed beside it.
        { Team, saved({ application(mate, waiting) }), alone },
        { Team, saved({ application(mate, unplanned) }), alone },
        { Team, saved({ application(mate, unplanned), kindChanged }), alone },
        // With the day's plan removed, its kind changed or the day planned, as the screen saves it;
        // not under the plan's approval.
        { Team, saved({ application(mate, waiting), planDeleted(waiting) }), "" },
        { Team, saved({ application(mate, waiting), kindChanged }), "" },
        { Team, saved({ application(mate, unplanned), planAdded }), "" },
        { Team, saved({ application(mate, approved), planDeleted(approved) }), "결재가 완료되어 수정할 수 없습니다." },
        // The day's kind changed, or the day planned, while its application stands; the plan's
        // remark beside it is no change of its kind.
        { Team, saved({ kindChanged }), standing },
        { Team, saved({ planAdded }), standing },
        { Team, saved({ kindChanged, application(mate, waiting) }), "" },
        { Team,
            saved({ QStringLiteral("UPDATE QB020MS SET WORK_REM = 'x' WHERE EMP_NO = '%1' AND PLAN_DATE = '%2'")
                        .arg(mate, waiting) }),
            "" },
        // The employee's own application on his own screen, of a day planned as a working day, not
        // of a day without a plan.
        { Staff, saved({ application(Staff, own) }), "" },
        { Staff, saved({ application(Staff, unplanned) }), "01, 02, 07인 날의 OT 자료만 삭제" },
    });
    EXPECT_EQ(fingerprint(read), prints);

    setException(Team, "QBI020", nullptr);
    for (const char *program : { "QBI065", "QBI060" })
        setException(Team, program, nullptr);
    setException(Staff, "QBI065", nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE WORK_DATE LIKE '2096-04-0%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE PLAN_DATE LIKE '2096-04-0%'"));
}

// The overtime approvals outside HR give and withdraw a level on a team's applications at once: the
// approval by date (QBI075) over the team's day, the approval by month (QBI070) over its pay
// period. One application's level moved alone is refused when the transaction ends, nothing
// changed; the team's whole day or period lands. (A pay period that has ended, its overtime open
// and holding none but the team's two applications of a day and one of another day.)
TEST_F(RolesTest, AnOvertimeLevelMovesOnTheTeamsWholeDayOrPeriod)
{
    const QString mate = staffsColleague();
    ASSERT_FALSE(mate.isEmpty());
    const QString day = dayFrom(-40);
    const auto bound = [&](const char *end) {
        return scalar(*s_admin,
            QStringLiteral("SELECT %1 FROM insa_approval_period('QBI070', '%2')").arg(QLatin1String(end), day));
    };
    const QString from = bound("from_day"), to = bound("to_day");
    const QString other = from < day ? from : to;
    ASSERT_LT(to, dayFrom(0));
    const QString period = QStringLiteral("WORK_DATE BETWEEN '%1' AND '%2'").arg(from, to);
    const QString closing = QStringLiteral("CLOS_MONT = insa_work_month('%1')").arg(day);
    keepAside("QB060MS", period);
    keepAside("QB080MS", closing);
    s_admin->execute(QStringLiteral("UPDATE QB080MS SET WORK_CLOS = '0', OT_CLOS = '0' WHERE %1").arg(closing));
    const auto fill = [&](const char *level) {
        s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE %1").arg(period));
        s_admin->execute(QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT,"
                                        " SECT_APPR_YN) VALUES ('%1', '%3', '1800', '2000', 2, '%5'), ('%1', '%4',"
                                        " '1800', '2000', 2, '%5'), ('%2', '%3', '1800', '2000', 2, '%5')")
                             .arg(day, other, Staff, mate, QLatin1String(level)));
    };
    const auto level = [](const char *yn, const QString &where) {
        return QStringLiteral("DO $b$ BEGIN UPDATE QB060MS SET SECT_APPR_YN = '%1' WHERE %2; SET CONSTRAINTS ALL"
                              " IMMEDIATE; END $b$")
            .arg(QLatin1String(yn), where);
    };
    const QString alone = QStringLiteral("EMP_NO = '%1' AND WORK_DATE = '%2'").arg(Staff, day);
    const QString wholeDay = QStringLiteral("WORK_DATE = '%1'").arg(day);
    const char *whole = "부서의 OT 전체를 한 번에";
    const struct
    {
        const char *holds, *without, *before, *yn;
        QString where;
        const char *expected;
    } cases[] = {
        { "QBI075", "QBI070", "N", "Y", alone, whole },
        { "QBI075", "QBI070", "Y", "N", alone, whole },
        { "QBI075", "QBI070", "N", "Y", wholeDay, "" },
        { "QBI075", "QBI070", "Y", "N", wholeDay, "" },
        { "QBI070", "QBI075", "N", "Y", wholeDay, whole },
        { "QBI070", "QBI075", "Y", "N", wholeDay, whole },
        { "QBI070", "QBI075", "N", "Y", period, "" },
        { "QBI070", "QBI075", "Y", "N", period, "" },
    };
    setException(Team, "QBI065", "N");
    for (const auto &c : cases) {
        fill(c.before);
        setException(Team, c.holds, "Y");
        setException(Team, c.without, "N");
        SCOPED_TRACE(c.holds);
        expectWritesKeep({ { Team, level(c.yn, c.where), c.expected } }, { QStringLiteral("QB060MS") });
    }
    // The approval of the day that lands, committed: the team's rows of the day alone carry it.
    fill("N");
    setException(Team, "QBI075", "Y");
    setException(Team, "QBI070", "N");
    {
        auto team = signIn(Team);
        EXPECT_EQ(failure(*team, level("Y", wholeDay)).toStdString(), "");
    }
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT string_agg(SECT_APPR_YN, '' ORDER BY WORK_DATE = '%1', EMP_NO) FROM QB060MS"
                                 " WHERE %2")
                      .arg(day, period)),
        QStringLiteral("NYY"));
    for (const char *program : { "QBI070", "QBI075", "QBI065" })
        setException(Team, program, nullptr);
    giveBack("QB060MS", period);
    giveBack("QB080MS", closing);
}

// The division head's approval by date (QBI075) gives and withdraws the division level on the
// whole day of a division path (the department path's first 16 characters, as the screen takes it:
// in the demo's chart his team) at once: one application of such a day with several moved alone is
// refused when the transaction ends, nothing changed; the path's whole day lands, another team's
// application of the day left as it was. (A past day of an open month holding, the team level
// given, the applications of two of the head's department and one of the other team of his
// division.)
TEST_F(RolesTest, TheDivisionLevelMovesOnTheDivisionsWholeDay)
{
    const QString head = QStringLiteral("10190024");
    const QString day = dayFrom(-8);
    const auto placed
        = [&](const char *where, const QString &besides) { return placedBeside(head, day, where, besides); };
    const QString headsMate = placed("%1 = %2", QString());
    const QString secondMate = placed("%1 = %2", headsMate);
    const QString otherTeam = placed("left(%1, 16) <> left(%2, 16) AND left(%1, 8) = left(%2, 8)", QString());
    for (const QString &emp : { headsMate, secondMate, otherTeam })
        ASSERT_FALSE(emp.isEmpty());
    const QString applications = QStringLiteral("WORK_DATE = '%1'").arg(day);
    keepAside("QB060MS", applications);
    openApprovalDay(day);
    const auto fill = [&](const char *division) {
        s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE %1").arg(applications));
        s_admin->execute(QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, OT_REAS,"
                                        " SECT_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) SELECT '%1', E, '1800',"
                                        " '2000', 2, 'x', 'Y', CASE WHEN E = '%5' THEN 'N' ELSE '%2' END, 'N', 'N' FROM"
                                        " unnest(ARRAY['%3', '%4', '%5']) E")
                             .arg(day, QLatin1String(division), headsMate, secondMate, otherTeam));
    };
    const auto level = [&](const char *yn, const QStringList &whose) {
        return QStringLiteral("DO $b$ BEGIN UPDATE QB060MS SET BON_APPR_YN = '%1' WHERE %2 AND EMP_NO IN ('%3'); SET"
                              " CONSTRAINTS ALL IMMEDIATE; END $b$")
            .arg(QLatin1String(yn), applications, whose.join(QStringLiteral("', '")));
    };
    setException(head, "QBI075", "Y");
    setException(head, "QBI070", "N");
    const char *whole = "부서의 OT 전체를 한 번에";
    const QStringList alone { headsMate }, department { headsMate, secondMate };
    const struct
    {
        const char *before, *yn;
        QStringList whose;
        const char *expected;
    } cases[] = {
        { "N", "Y", alone, whole },
        { "Y", "N", alone, whole },
        { "N", "Y", department, "" },
        { "Y", "N", department, "" },
    };
    for (const auto &c : cases) {
        fill(c.before);
        SCOPED_TRACE(c.whose.join(u' ').toStdString() + " " + c.yn);
        expectWritesKeep({ { head, level(c.yn, c.whose), c.expected } }, { QStringLiteral("QB060MS") });
    }
    // The department's day approved, committed: its two applications carry the division level, the
    // other team's does not.
    fill("N");
    {
        auto division = signIn(head);
        EXPECT_EQ(failure(*division, level("Y", department)).toStdString(), "");
    }
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT string_agg(BON_APPR_YN, '' ORDER BY EMP_NO = '%1', EMP_NO) FROM QB060MS"
                                 " WHERE %2")
                      .arg(otherTeam, applications)),
        QStringLiteral("YYN"));
    for (const char *program : { "QBI070", "QBI075" })
        setException(head, program, nullptr);
    giveBack("QB060MS", applications);
    closeApprovalDay(day);
}

// The day approval (QBI050) and the plan approval (QBS150) give and withdraw the team and division
// levels of a department's day at once, never one employee's: of the daily attendance (QB040MS) the
// team level over the team path (the path's first 20 characters), the division level over the
// division path (16); of the staff's plans (QB020MS) the team level over the department chosen and
// those under it, the division level over the division path. One employee's day moved alone of the
// two of the approver's department is refused when the transaction ends, nothing changed; both
// together land, and the day's row of another division stays as it was. (A past day of an open
// month, past days open to the day approval and its close time not reached.)
TEST_F(RolesTest, TheDayAndPlanApprovalsMoveADepartmentsWholeDay)
{
    const QString head = QStringLiteral("10190024");
    const QString day = dayFrom(-8);
    // Two employees of the user's department and one of another division, placed there by every order.
    struct People
    {
        QString mate, second, other;
    };
    const auto peopleOf = [&](const QString &user) {
        People p;
        p.mate = placedBeside(user, day, "%1 = %2", QString());
        p.second = placedBeside(user, day, "%1 = %2", p.mate);
        p.other = placedBeside(user, day, "left(%1, 16) <> left(%2, 16) AND left(%1, 8) = left(%2, 8)", QString());
        return p;
    };
    const People teams = peopleOf(Team), division = peopleOf(head);
    for (const People &p : { teams, division })
        for (const QString &emp : { p.mate, p.second, p.other })
            ASSERT_FALSE(emp.isEmpty());
    const QString days = QStringLiteral("WORK_DATE = '%1'").arg(day);
    const QString plans = QStringLiteral("PLAN_DATE = '%1'").arg(day);
    keepAside("QB040MS", days);
    keepAside("QB020MS", plans);
    openApprovalDay(day);
    // The three rows of the day in both tables, the level at `before` (the division level over the
    // team's given, the team level under none).
    const auto fill = [&](const People &p, const char *column, const char *before) {
        const bool team = qstrcmp(column, "TEAM_APPR_YN") == 0;
        const QString levels = QStringLiteral("'%1', '%2', 'N', 'N' FROM unnest(ARRAY['%3', '%4', '%5']) E")
                                   .arg(team ? QLatin1String(before) : QLatin1String("Y"),
                                       team ? QLatin1String("N") : QLatin1String(before), p.mate, p.second, p.other);
        s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE %1").arg(days));
        s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE %1").arg(plans));
        s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN,"
                                        " AFF_APPR_YN, FINA_APPR_YN) SELECT '%1', E, '01', ")
                             .arg(day)
            + levels);
        s_admin->execute(
            QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, TEAM_APPR_YN,"
                           " BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) SELECT insa_work_month('%1'), E, '%1',"
                           " '01', ")
                .arg(day)
            + levels);
    };
    const auto level = [&](const char *table, const char *column, const char *yn, const QStringList &whose) {
        return QStringLiteral("DO $b$ BEGIN UPDATE %1 SET %2 = '%3' WHERE %4 = '%5' AND EMP_NO IN ('%6'); SET"
                              " CONSTRAINTS ALL IMMEDIATE; END $b$")
            .arg(QLatin1String(table), QLatin1String(column), QLatin1String(yn),
                qstrcmp(table, "QB020MS") == 0 ? QLatin1String("PLAN_DATE") : QLatin1String("WORK_DATE"), day,
                whose.join(QStringLiteral("', '")));
    };
    const struct
    {
        QString user;
        const People &people;
        const char *program, *table, *column, *whole;
    } units[] = {
        { Team, teams, "QBI050", "QB040MS", "TEAM_APPR_YN", "부서의 일근태 전체를 한 번에" },
        { head, division, "QBI050", "QB040MS", "BON_APPR_YN", "부서의 일근태 전체를 한 번에" },
        { Team, teams, "QBS150", "QB020MS", "TEAM_APPR_YN", "부서의 계획근태 전체를 한 번에" },
        { head, division, "QBS150", "QB020MS", "BON_APPR_YN", "부서의 계획근태 전체를 한 번에" },
    };
    // The department's day approved, committed: its two rows carry the level, the other row not.
    const auto landsWhole = [&](const QString &user, const People &people, const char *table, const char *column) {
        fill(people, column, "N");
        {
            auto approver = signIn(user);
            EXPECT_EQ(failure(*approver, level(table, column, "Y", { people.mate, people.second })).toStdString(), "");
        }
        EXPECT_EQ(
            scalar(*s_admin,
                QStringLiteral("SELECT string_agg(%1, '' ORDER BY EMP_NO = '%2', EMP_NO) FROM %3 WHERE %4 = '%5'")
                    .arg(QLatin1String(column), people.other, QLatin1String(table),
                        qstrcmp(table, "QB020MS") == 0 ? QLatin1String("PLAN_DATE") : QLatin1String("WORK_DATE"), day)),
            QStringLiteral("YYN"));
    };
    const QStringList tables { QStringLiteral("QB040MS"), QStringLiteral("QB020MS") };
    for (const QString &user : { Team, head })
        for (const char *program : { "QBI050", "QBI090", "QBS150" })
            setException(user, program, "N");
    for (const auto &u : units) {
        setException(u.user, u.program, "Y");
        const QStringList alone { u.people.mate }, department { u.people.mate, u.people.second };
        for (const char *yn : { "Y", "N" }) {
            const char *before = qstrcmp(yn, "Y") == 0 ? "N" : "Y";
            for (const QStringList &whose : { alone, department }) {
                fill(u.people, u.column, before);
                SCOPED_TRACE(
                    QStringLiteral("%1 %2 %3 %4")
                        .arg(QLatin1String(u.program), QLatin1String(u.column), QLatin1String(yn), whose.join(u' '))
                        .toStdString());
                expectWritesKeep(
                    { { u.user, level(u.table, u.column, yn, whose), whose.size() == 1 ? u.whole : "" } }, tables);
            }
        }
        landsWhole(u.user, u.people, u.table, u.column);
        setException(u.user, u.program, "N");
    }
    // The limited approver of the day approval (information value 07) gives the division level over
    // the team path of his department (08), as the screen passes it: his team's day lands, the row
    // of another team of his division (where the demo has one; else of another division) left open.
    const QString sideTeam
        = placedBeside(Team, day, "left(%1, 16) = left(%2, 16) AND left(%1, 20) <> left(%2, 20)", QString());
    s_admin->execute(QStringLiteral("DELETE FROM QJ050MS WHERE INFO_CODE IN ('07', '08')"));
    s_admin->execute(QStringLiteral("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) SELECT '07', '%1' UNION ALL SELECT"
                                    " '08', EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = '%1'")
                         .arg(Team));
    setException(Team, "QBI050", "Y");
    landsWhole(
        Team, { teams.mate, teams.second, sideTeam.isEmpty() ? teams.other : sideTeam }, "QB040MS", "BON_APPR_YN");
    for (const QString &user : { Team, head })
        for (const char *program : { "QBI050", "QBI090", "QBS150" })
            setException(user, program, nullptr);
    giveBack("QB040MS", days);
    giveBack("QB020MS", plans);
    closeApprovalDay(day);

    // A transfer confirmed today ahead of its date (tomorrow), out of the team leader's department:
    // the day approval lists its departments as of the month's end or today if sooner, so the moved
    // employee's yesterday goes with his present department still. (Where yesterday's month ends
    // before tomorrow, both dates place him alike: nothing to show.)
    const QString tomorrow = dayFrom(1), ahead = dayFrom(-1);
    if (scalar(*s_admin,
            QStringLiteral("SELECT CASE WHEN insa_work_month_end(insa_work_month('%1')) >= '%2' THEN 'Y' END")
                .arg(ahead, tomorrow))
        != QStringLiteral("Y"))
        return;
    const QString aheadDays = QStringLiteral("WORK_DATE = '%1'").arg(ahead);
    keepAside("QB040MS", aheadDays);
    openApprovalDay(ahead);
    for (const char *table : { "QA140MS", "QA140HS" })
        s_admin->execute(QStringLiteral("INSERT INTO %1 (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE)"
                                        " SELECT '%2', '2091080102', '%3', '03', EMP_AFF_DEPT_CODE FROM QA010MS"
                                        " WHERE EMP_NO = '%4'")
                             .arg(QLatin1String(table), teams.mate, tomorrow, teams.other));
    s_admin->execute(QStringLiteral("UPDATE QA140MS SET ANN_FIX_DATE = '%1' WHERE EMP_NO = '%2' AND ANN_SEQ_NO ="
                                    " '2091080102'")
                         .arg(dayFrom(0), teams.mate));
    s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE %1").arg(aheadDays));
    s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN,"
                                    " AFF_APPR_YN, FINA_APPR_YN) SELECT '%1', E, '01', 'N', 'N', 'N', 'N' FROM"
                                    " unnest(ARRAY['%2', '%3', '%4']) E")
                         .arg(ahead, teams.mate, teams.second, teams.other));
    const auto aheadLevel = [&](const char *yn, const QStringList &whose) {
        return QStringLiteral("DO $b$ BEGIN UPDATE QB040MS SET TEAM_APPR_YN = '%1' WHERE WORK_DATE = '%2' AND EMP_NO"
                              " IN ('%3'); SET CONSTRAINTS ALL IMMEDIATE; END $b$")
            .arg(QLatin1String(yn), ahead, whose.join(QStringLiteral("', '")));
    };
    setException(Team, "QBI050", "Y");
    setException(Team, "QBI090", "N");
    expectWritesKeep({ { Team, aheadLevel("Y", { teams.mate }), "부서의 일근태 전체를 한 번에" },
                         { Team, aheadLevel("Y", { teams.second }), "부서의 일근태 전체를 한 번에" } },
        { QStringLiteral("QB040MS") });
    const QString aheadLevels = QStringLiteral("SELECT string_agg(TEAM_APPR_YN, '' ORDER BY EMP_NO = '%1', EMP_NO)"
                                               " FROM QB040MS WHERE %2")
                                    .arg(teams.other, aheadDays);
    {
        auto team = signIn(Team);
        EXPECT_EQ(failure(*team, aheadLevel("Y", { teams.mate, teams.second })).toStdString(), "");
        EXPECT_EQ(scalar(*s_admin, aheadLevels), QStringLiteral("YYN"));
        EXPECT_EQ(failure(*team, aheadLevel("N", { teams.mate, teams.second })).toStdString(), "");
        EXPECT_EQ(scalar(*s_admin, aheadLevels), QStringLiteral("NNN"));
    }
    setException(Team, "QBI050", nullptr);
    setException(Team, "QBI090", nullptr);
    for (const char *table : { "QA140HS", "QA140MS" })
        s_admin->execute(QStringLiteral("DELETE FROM %1 WHERE EMP_NO = '%2' AND ANN_SEQ_NO = '2091080102'")
                             .arg(QLatin1String(table), teams.mate));
    giveBack("QB040MS", aheadDays);
    closeApprovalDay(ahead);
}

// The overtime application (QBI065) lets HR remove an application of an open month whatever its
// approvals, HR's own and the final one too; not of a closed month, not its content, and no other
// screen of HR removes it, nor the team leader's.
TEST_F(RolesTest, HrRemovesAnApprovedApplicationOnItsScreenAlone)
{
    const QString open = QStringLiteral("2097-05-07"), closed = QStringLiteral("2097-03-06");
    s_admin->execute(QStringLiteral("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES"
                                    " (insa_work_month('%1'), '1', '1', '0')")
                         .arg(closed));
    s_admin->execute(QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, OT_REAS,"
                                    " BIGO, SECT_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) SELECT D, '%1',"
                                    " '1800', '2000', 2, 'x', 'x', 'Y', 'Y', 'Y', 'Y' FROM unnest(ARRAY['%2', '%3']) D")
                         .arg(Staff, open, closed));
    const auto removed = [&](const QString &day) {
        return QStringLiteral("DELETE FROM QB060MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'").arg(Staff, day);
    };
    const struct
    {
        QString user;
        const char *holds, *without;
        QString sql;
        const char *expected;
    } cases[] = {
        { Hr, "QBI065", "QBI060", removed(open), "one row" },
        { Hr, "QBI065", "QBI060", removed(closed), "ORA-20985" },
        { Hr, "QBI065", "QBI060",
            QStringLiteral("UPDATE QB060MS SET DAY_E_OT = 1 WHERE EMP_NO = '%1' AND WORK_DATE = '%2'").arg(Staff, open),
            "ORA-20985" },
        { Hr, "QBI060", "QBI065", removed(open), "ORA-20985" },
        { Team, "QBI065", "QBI060", removed(open), "ORA-20985" },
    };
    for (const auto &c : cases) {
        setException(c.user, c.holds, "Y");
        setException(c.user, c.without, "N");
        expectWritesKeep({ { c.user, c.sql, c.expected } }, { QStringLiteral("QB060MS") });
    }
    for (const QString &user : { Hr, Team })
        for (const char *program : { "QBI060", "QBI065" })
            setException(user, program, nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE WORK_DATE IN ('%1', '%2')").arg(open, closed));
    s_admin->execute(QStringLiteral("DELETE FROM QB080MS WHERE CLOS_MONT = insa_work_month('%1')").arg(closed));
}

// The month plans' approval flags (QB021MS), which no screen sets, stay as they are, for HR too;
// the remark of a month plan day carrying an approval changes only as its content does.
TEST_F(RolesTest, TheMonthPlansApprovalsAreNoScreensToGive)
{
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const QString month = scalar(*s_admin, QStringLiteral("SELECT insa_work_month('2095-03-10')"));
    s_admin->execute(QStringLiteral("INSERT INTO QB021MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART,"
                                    " TEAM_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2', '2095-03-10', '01',"
                                    " '01', 'N', 'N', 'N'), ('%1', '%2', '2095-03-11', '01', '01', 'Y', 'Y', 'Y')")
                         .arg(month, mate));
    for (const char *program : { "QBI021", "QBS150" })
        setException(Team, program, "Y");
    setException(Hr, "QBS150", "Y");
    const auto set = [&](const char *columns, const char *day) {
        return QStringLiteral("UPDATE QB021MS SET %1 WHERE EMP_NO = '%2' AND PLAN_DATE = '%3'")
            .arg(QLatin1String(columns), mate, QLatin1String(day));
    };
    expectWritesKeep(
        {
            { Team, set("TEAM_APPR_YN = 'Y'", "2095-03-10"), "TEAM_APPR_YN 항목" },
            { Hr, set("AFF_APPR_YN = 'Y'", "2095-03-10"), "AFF_APPR_YN 항목" },
            { Team, set("WORK_REM = 'x'", "2095-03-11"), "결재" },
            { Team, set("WORK_REM = 'x'", "2095-03-10"), "one row" },
        },
        { QStringLiteral("QB021MS") });
    for (const char *program : { "QBI021", "QBS150" })
        setException(Team, program, nullptr);
    setException(Hr, "QBS150", nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QB021MS WHERE PLAN_DATE IN ('2095-03-10', '2095-03-11')"));
}

// A team level and HR's level moved in one approval period at once: the second waits for the
// first's transaction, then judges what it left (the team level is refused once HR approved in
// the period, "이미 인사부서 OT 결재가 완료 되었습니다").
TEST_F(RolesTest, TheLevelsOfAnApprovalPeriodAreJudgedOneAfterTheOther)
{
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const QString day = dayFrom(-8);
    const QString month = scalar(*s_admin, QStringLiteral("SELECT insa_work_month('%1')").arg(day));
    const QString days = QStringLiteral("WORK_DATE = '%1'").arg(day);
    keepAside("QB060MS", days);
    keepAside("QB080MS", QStringLiteral("CLOS_MONT = '%1'").arg(month));
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE ") + days);
    s_admin->execute(
        QStringLiteral("UPDATE QB080MS SET WORK_CLOS = '0', OT_CLOS = '0' WHERE CLOS_MONT = '%1'").arg(month));
    s_admin->execute(
        QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, OT_REAS,"
                       " SECT_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2', '1800',"
                       " '2000', 2, 'x', 'N', 'N', 'N', 'N'), ('%1', '%3', '1800', '2000', 2, 'x', 'Y', 'N',"
                       " 'N', 'N')")
            .arg(day, mate, Hr));
    setException(Team, "QBI075", "Y");
    setException(Hr, "QBI075", "Y");
    const QString team
        = QStringLiteral("UPDATE QB060MS SET SECT_APPR_YN = 'Y' WHERE EMP_NO = '%1' AND WORK_DATE = '%2'")
              .arg(mate, day);
    const QString hr
        = QStringLiteral("UPDATE QB060MS SET AFF_APPR_YN = 'Y' WHERE EMP_NO = '%1' AND WORK_DATE = '%2'").arg(Hr, day);
    auto leader = signIn(Team), approver = signIn(Hr);
    // The first user's change held open, the second's waits for it; the first then ends as told.
    const auto secondWaits = [](db::Connection &first, const QString &firstSql, db::Connection &second,
                                 const QString &secondSql, bool commit) {
        db::Transaction one(first);
        ASSERT_EQ(attempt(first, firstSql).first, QString());
        {
            db::Transaction two(second);
            EXPECT_EQ(attempt(second, QStringLiteral("SET LOCAL lock_timeout = '500ms'")).first, QString());
            EXPECT_TRUE(attempt(second, secondSql).first.contains(QStringLiteral("lock timeout")))
                << secondSql.toStdString();
            two.rollback();
        }
        if (commit)
            one.commit();
        else
            one.rollback();
    };
    // The team level first: HR's waits for it. HR's first: the team level waits for it, then finds
    // the period approved by HR.
    secondWaits(*leader, team, *approver, hr, false);
    secondWaits(*approver, hr, *leader, team, true);
    {
        db::Transaction two(*leader);
        EXPECT_TRUE(attempt(*leader, team).first.contains(QStringLiteral("이미 인사부서 OT 결재가 완료 되었습니다")));
    }

    setException(Team, "QBI075", nullptr);
    setException(Hr, "QBI075", nullptr);
    giveBack("QB060MS", days);
    giveBack("QB080MS", QStringLiteral("CLOS_MONT = '%1'").arg(month));
}

// The plan rows as the plan screens write them, for every user: each day under the month whose pay
// period holds it (so no second plan of a day under another month), a kind of the kinds' codes and
// a shift of the shifts' that the menus and look-ups read, no menstrual leave for a man.
TEST_F(RolesTest, ThePlanRowsKeepTheirDaysMonthAndTheMenusCodes)
{
    const auto member = [](const char *sex) {
        return scalar(*s_admin,
            QStringLiteral("SELECT MIN(EMP_NO) FROM QA010MS WHERE EMP_AFF_DEPT_CODE = (SELECT EMP_AFF_DEPT_CODE"
                           " FROM QA010MS WHERE EMP_NO = :pEMP_NO) AND EMP_NO <> :pEMP_NO AND EMP_RET_DATE IS NULL"
                           " AND EMP_SEX_TYPE = '%1' AND NOT EXISTS (SELECT 1 FROM QA140HS H WHERE H.EMP_NO ="
                           " QA010MS.EMP_NO AND H.ANN_AFF_DEPT_CODE <> QA010MS.EMP_AFF_DEPT_CODE)")
                .arg(QLatin1String(sex)),
            Team);
    };
    const QString man = member("M"), woman = member("F");
    ASSERT_FALSE(man.isEmpty());
    ASSERT_FALSE(woman.isEmpty());
    const auto monthOf
        = [](const QString &day) { return scalar(*s_admin, QStringLiteral("SELECT insa_work_month('%1')").arg(day)); };
    // Two days of two pay periods; the man's plans of both stored, the first approved by HR.
    const QString first = QStringLiteral("2094-03-03"), second = QStringLiteral("2094-03-20"),
                  third = QStringLiteral("2094-03-21");
    ASSERT_NE(monthOf(first), monthOf(second));
    for (const char *program : { "QBI020", "QBI021" })
        setException(Team, program, "Y");
    s_admin->execute(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART,"
                                    " TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2', '%3',"
                                    " '32', '01', 'Y', 'N', 'Y', 'N')")
                         .arg(monthOf(first), man, first));
    s_admin->execute(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART,"
                                    " TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2', '%3',"
                                    " '01', '01', 'N', 'N', 'N', 'N')")
                         .arg(monthOf(second), man, second));
    const auto set = [&](const QString &columns, const QString &day) {
        return QStringLiteral("UPDATE QB020MS SET %1 WHERE EMP_NO = '%2' AND PLAN_DATE = '%3'").arg(columns, man, day);
    };
    const auto plan
        = [](const char *table, const QString &month, const QString &emp, const QString &day, const char *kindAndPart) {
              return QStringLiteral("INSERT INTO %1 (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART) VALUES"
                                    " ('%2', '%3', '%4', %5)")
                  .arg(QLatin1String(table), month, emp, day, QLatin1String(kindAndPart));
          };
    // The woman's substitute holidays of QBI021: a rest day given up (turned to a work day naming
    // its new day), a rest day and a work day.
    const QString keeper = QStringLiteral("10190014"), restGivenUp = QStringLiteral("2094-03-22"),
                  newDay = QStringLiteral("2094-03-23"), restDay = QStringLiteral("2094-03-24"),
                  workDay = QStringLiteral("2094-03-25"), otherDay = QStringLiteral("2094-03-26");
    s_admin->execute(QStringLiteral("INSERT INTO QB021MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, REPL_DATE,"
                                    " TEAM_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2', '%3', '01', '%4',"
                                    " 'N', 'N', 'N'), ('%5', '%2', '%6', '21', NULL, 'N', 'N', 'N'), ('%7', '%2', '%8',"
                                    " '01', NULL, 'N', 'N', 'N')")
                         .arg(monthOf(restGivenUp), woman, restGivenUp, newDay, monthOf(restDay), restDay,
                             monthOf(workDay), workDay));
    // The rest day's week, which keeps her second rest day on its Saturday.
    const QString saturday = QStringLiteral("2094-03-27"), sunday = QStringLiteral("2094-03-28");
    s_admin->execute(QStringLiteral("INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, WEEK_DAY_CNT,"
                                    " WEEK_END_CNT, MIN_HOLI_CNT) VALUES ('2094-12', '2094-03-21', '2094-03-27', 5, 2,"
                                    " 2)"));
    s_admin->execute(QStringLiteral("INSERT INTO QB021MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND) VALUES ('%1', '%2',"
                                    " '%3', '21')")
                         .arg(monthOf(saturday), woman, saturday));
    const auto substitute = [&](const QString &rest, const QString &day) {
        return QStringLiteral("INSERT INTO QB021MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, REPL_DATE, TEAM_APPR_YN,"
                              " AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2', '%3', '41', '%4', 'N', 'N', 'N')")
            .arg(monthOf(day), woman, day, rest);
    };
    const auto giveUp = [&](const QString &day, const QString &to) {
        return QStringLiteral(
            "UPDATE QB021MS SET WORK_KIND = '01', REPL_DATE = '%1' WHERE EMP_NO = '%2' AND PLAN_DATE = '%3'")
            .arg(to, woman, day);
    };
    const char *month = "계획일자가 잘못되었습니다.";
    const char *noKind = "근태구분을 입력하세요.";
    const char *noShift = "근무조가 잘못되었습니다.";
    const char *man34 = "남자는 [생휴]를 선택 할수 없습니다.";
    const QStringList read { QStringLiteral("QB020MS"), QStringLiteral("QB021MS") };
    const QStringList prints = fingerprint(read);
    std::vector<WriteCase> cases;
    for (const char *table : { "QB020MS", "QB021MS" }) {
        cases.insert(cases.end(),
            {
                // The day's own month, its kinds and shifts from the menus' codes.
                { Team, plan(table, monthOf(second), woman, second, "'32', '01'"), "" },
                { Team, plan(table, monthOf(second), woman, second, "'34', NULL"), "" },
                { Team, plan(table, monthOf(second), woman, second, "'35', NULL"), "" },
                { Team, plan(table, monthOf(first), woman, second, "'32', '01'"), month },
                { Hr, plan(table, monthOf(first), woman, second, "'32', '01'"), month },
                { Team, plan(table, monthOf(second), woman, second, "'ZZ', '01'"), noKind },
                { Hr, plan(table, monthOf(second), woman, second, "'4', NULL"), noKind },
                { Team, plan(table, monthOf(second), woman, second, "'01', 'ZZ'"), noShift },
                { Team, plan(table, monthOf(second), man, third, "'34', NULL"), man34 },
                { Hr, plan(table, monthOf(second), man, third, "'34', NULL"), man34 },
            });
    }
    cases.insert(cases.end(),
        {
            // The approved day's plan filed again under another month, or another day's plan moved
            // onto it; the other day's plan changed in its own month.
            { Team, plan("QB020MS", monthOf(second), man, first, "'21', NULL"), month },
            { Team, set("PLAN_DATE = '" + first + "'", second), month },
            { Team, set("PLAN_MONT = '" + monthOf(first) + "'", second), month },
            { Team, set("WORK_KIND = '33'", second), "" },
            { Hr, set("WORK_KIND = 'ZZ'", second), noKind },
            { Hr, set("WORK_KIND = '34'", second), man34 },
            { Hr, set("WORK_PART = 'ZZ'", second), noShift },
            { Hr, set("WORK_KIND = '21', WORK_PART = NULL", second), "" },
            // The kinds each screen gives: outside HR no half substitute rest '42' of QBI020 (its menu
            // offers '41' to everyone, the kinds only typed too), no substitute rest '41' of QBI021
            // but as its substitute holiday adds it, naming the rest day given up that names it.
            { Team, plan("QB020MS", monthOf(second), woman, second, "'42', NULL"), noKind },
            { keeper, plan("QB020MS", monthOf(second), woman, second, "'42', NULL"), noKind },
            { Hr, plan("QB020MS", monthOf(second), woman, second, "'42', NULL"), "" },
            { Team, plan("QB020MS", monthOf(second), woman, second, "'92', NULL"), "" },
            { Team, plan("QB020MS", monthOf(second), woman, second, "'41', NULL"), "" },
            { Team, substitute(restGivenUp, newDay), "" },
            { keeper, substitute(restGivenUp, newDay), "" },
            { Team, substitute(restGivenUp, otherDay), noKind },
            { Team, plan("QB021MS", monthOf(otherDay), woman, otherDay, "'41', NULL"), noKind },
            { keeper, plan("QB021MS", monthOf(otherDay), woman, otherDay, "'41', NULL"), noKind },
            { Hr, plan("QB021MS", monthOf(otherDay), woman, otherDay, "'41', NULL"), "" },
            { Team, giveUp(restDay, otherDay), "" },
            { Team, giveUp(workDay, otherDay), "휴무 일때만 대체휴일를 선택 할수 있습니다." },
            // The substitute date as its calendar offers it, to HR too: no weekend day, none later
            // than three months after the rest day; outside HR the week keeps another rest day.
            { Team, giveUp(restDay, saturday), "토요일" },
            { Hr, giveUp(restDay, sunday), "일요일" },
            { Team, giveUp(restDay, QStringLiteral("2094-06-25")), "3개월 초과" },
            { Hr, substitute(restDay, QStringLiteral("2094-06-25")), "3개월 초과" },
            { Hr, substitute(restDay, saturday), "토요일" },
            { Team, giveUp(restDay, QStringLiteral("2094-06-24")), "" },
            { Team,
                QStringLiteral("DO $d$ BEGIN DELETE FROM QB021MS WHERE EMP_NO = '%1' AND PLAN_DATE = '%2'; %3; END $d$")
                    .arg(woman, saturday, giveUp(restDay, otherDay)),
                "주1회 휴무는 필수입니다." },
            { Hr,
                QStringLiteral("DO $d$ BEGIN DELETE FROM QB021MS WHERE EMP_NO = '%1' AND PLAN_DATE = '%2'; %3; END $d$")
                    .arg(woman, saturday, giveUp(restDay, otherDay)),
                "" },
            // A work day added naming a day, as if a rest day had been given up for it.
            { Team,
                QStringLiteral("INSERT INTO QB021MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, REPL_DATE) VALUES ('%1',"
                               " '%2', '%3', '01', '%4')")
                    .arg(monthOf(otherDay), woman, otherDay, newDay),
                "휴무 일때만 대체휴일를 선택 할수 있습니다." },
        });
    expectWrites(cases);
    EXPECT_EQ(fingerprint(read), prints);

    for (const char *program : { "QBI020", "QBI021" })
        setException(Team, program, nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE PLAN_DATE LIKE '2094%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB021MS WHERE PLAN_DATE LIKE '2094%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB023MS WHERE WORK_CAHSU = '2094-12'"));
}

// The substitute holiday of the plans on plan months (QBI021) goes whole: outside HR the rest day
// given up and its substitute day '41' only together, in one transaction, as the screen saves them
// (its own save landing under the team leader's role), and neither half of a stored one removed or
// given another kind; HR writes one half alone.
TEST_F(RolesTest, TheSubstituteDayGoesWithTheRestDayItReplaces)
{
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const auto monthOf
        = [](const QString &day) { return scalar(*s_admin, QStringLiteral("SELECT insa_work_month('%1')").arg(day)); };
    // The mate's plans of April 2088: a rest day, and a substitute holiday stored whole (the 7th
    // given up for the 8th); the plan month the screen files the substitute day under.
    const QString rest = QStringLiteral("2088-04-05"), day = QStringLiteral("2088-04-06"),
                  givenUp = QStringLiteral("2088-04-07"), substituted = QStringLiteral("2088-04-08"),
                  later = QStringLiteral("2088-04-13");
    const QString plans = QStringLiteral("INSERT INTO QB021MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, REPL_DATE,"
                                         " TEAM_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ");
    const auto row = [&](const QString &date, const char *kind, const QString &named) {
        return QStringLiteral("('%1', '%2', '%3', '%4', %5, 'N', 'N', 'N')")
            .arg(monthOf(date), mate, date, QLatin1String(kind),
                named.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(named));
    };
    s_admin->execute(plans
        + QStringList { row(rest, "21", {}), row(givenUp, "01", substituted), row(substituted, "41", givenUp) }.join(
            u','));
    s_admin->execute(QStringLiteral("INSERT INTO QB024MS (PLAN_MONT, PLAN_FROM_DATE, PLAN_TO_DATE) VALUES ('%1',"
                                    " '2088-03-16', '2088-04-15')")
                         .arg(monthOf(day)));
    setException(Team, "QBI021", "Y");

    const auto set = [&](const QString &columns, const QString &date) {
        return QStringLiteral("UPDATE QB021MS SET %1 WHERE EMP_NO = '%2' AND PLAN_DATE = '%3'")
            .arg(columns, mate, date);
    };
    const auto giveUp = [&](const QString &from, const QString &to) {
        return set(QStringLiteral("WORK_KIND = '01', REPL_DATE = '%1'").arg(to), from);
    };
    const auto substitute = [&](const QString &date, const QString &from) { return plans + row(date, "41", from); };
    const auto remove = [&](const QString &date) {
        return QStringLiteral("DELETE FROM QB021MS WHERE EMP_NO = '%1' AND PLAN_DATE = '%2'").arg(mate, date);
    };
    // Statements of one transaction, with the checks of its end.
    const auto together = [](const QStringList &statements) {
        return QStringLiteral("DO $d$ BEGIN %1; SET CONSTRAINTS ALL IMMEDIATE; END $d$").arg(statements.join(u';'));
    };
    const char *alone = "휴무일과 대체휴일은 함께 저장해야 합니다.";
    const char *locked = "대체휴일은 변경 할수 없습니다.";
    const QStringList read { QStringLiteral("QB021MS") };
    const QStringList prints = fingerprint(read);
    expectWrites({
        // A half committed alone: the rest day turned to work naming its day, the '41' of a rest day
        // that stays one.
        { Team, giveUp(rest, day), alone },
        { Team, substitute(day, rest), "근태구분을 입력하세요." },
        // Both halves in one transaction, as the screen writes them; a stored half's remark saved.
        { Team, together({ giveUp(rest, day), substitute(day, rest) }), "" },
        { Team, together({ set(QStringLiteral("WORK_KIND = '01', WORK_REM = '교대'"), givenUp) }), "" },
        // A stored half removed or given another kind, alone or with the other half.
        { Team, remove(substituted), locked },
        { Team, remove(givenUp), locked },
        { Team, set(QStringLiteral("WORK_KIND = '21'"), givenUp), locked },
        { Team, set(QStringLiteral("WORK_KIND = '01'"), substituted), locked },
        { Team, together({ remove(givenUp), remove(substituted) }), locked },
        // HR: a rest day given up alone, a half removed or changed, the substitute day moved on.
        { Hr, together({ giveUp(rest, day) }), "" },
        { Hr, together({ remove(substituted) }), "" },
        { Hr, together({ set(QStringLiteral("WORK_KIND = '21'"), givenUp) }), "" },
        { Hr, together({ giveUp(substituted, later), substitute(later, substituted) }), "" },
    });
    EXPECT_EQ(fingerprint(read), prints);

    // The screen's own save, under the team leader's role: both days land.
    auto team = signIn(Team);
    attendance::plan::SubstituteSave save;
    save.table = attendance::plan::PlanTable::PlanMonths;
    save.planMonth = monthOf(rest);
    save.empNo = mate;
    save.restDay = rest;
    save.date = day;
    save.userEmpNo = Team;
    save.userIp = QStringLiteral("127.0.0.1");
    try {
        const attendance::plan::Verdict saved = attendance::plan::saveSubstituteHoliday(*team, save);
        EXPECT_TRUE(saved.passed) << saved.text.toStdString();
    } catch (const db::DbError &e) {
        ADD_FAILURE() << e.message().toStdString();
    }
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT string_agg(PLAN_DATE || ' ' || WORK_KIND || ' ' || REPL_DATE, ', ' ORDER BY"
                                 " PLAN_DATE) FROM QB021MS WHERE EMP_NO = :pEMP_NO AND PLAN_DATE IN ('%1', '%2')")
                      .arg(rest, day),
                  mate),
        QStringLiteral("%1 01 %2, %2 41 %1").arg(rest, day));

    setException(Team, "QBI021", nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QB021MS WHERE PLAN_DATE LIKE '2088-04%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB024MS WHERE PLAN_MONT = '%1'").arg(monthOf(day)));
}

// The personal plan screen's limits of a day (QBI020), as it says them: no family event leave on a
// national holiday and no regular leave beyond the leave year's days, for HR neither; outside HR no
// rest day beyond the month's rest days, no annual leave once the year's limit date is past, no
// change of a carried-over annual leave, no change of a planned rest '51' but its shift or meal from
// the first of its month on nor of an approved day, no day removed or given a kind after its week's
// input deadline.
TEST_F(RolesTest, ThePlanDaysKeepThePlanScreensLimits)
{
    // The employee's own plans, as his team leader, the attendance keeper and HR write them.
    const QString mate = Staff, keeper = QStringLiteral("10190014");
    const auto monthOf
        = [](const QString &day) { return scalar(*s_admin, QStringLiteral("SELECT insa_work_month('%1')").arg(day)); };
    // The days of a pay period that a condition on the day d picks, in order.
    const auto periodDays = [](const QString &month, const char *condition) {
        QStringList days;
        db::Query q(*s_admin,
            QStringLiteral("SELECT to_char(d, 'YYYY-MM-DD') FROM generate_series(to_date('%1', 'YYYYMM') - 45,"
                           " to_date('%1', 'YYYYMM') + 45, interval '1 day') d WHERE insa_work_month(to_char(d,"
                           " 'YYYY-MM-DD')) = '%1' AND %2 ORDER BY d")
                .arg(month, QLatin1String(condition)));
        q.exec();
        while (q.next())
            days << q.str(0);
        return days;
    };
    const QString today = dayFrom(0), tomorrow = dayFrom(1);
    const QString mine = QStringLiteral("EMP_NO = '%1' AND (PLAN_DATE IN ('%2', '%3') OR PLAN_DATE >= '2094-10-01')")
                             .arg(mate, today, tomorrow);
    // The mate's plans of the days used and his attendance today, the information value, the
    // annual leave's code and the holidays of 2095, kept aside and given back at the end.
    const std::vector<std::pair<const char *, QString>> kept { { "QB020MS", mine },
        { "QB040MS", QStringLiteral("EMP_NO = '%1' AND WORK_DATE IN ('%2', '%3')").arg(mate, today, tomorrow) },
        { "QB023MS", QStringLiteral("PLAN_TO_DATE >= '%1' AND PLAN_FROM_DATE <= '%1'").arg(tomorrow) },
        { "QJ050MS", QStringLiteral("INFO_CODE = '03'") },
        { "ZX010MS", QStringLiteral("(HEAD = 'Q045' AND DETAIL = '32') OR (HEAD = 'Z0013' AND DETAIL LIKE '2095%')") },
        { "ZX020MS", QStringLiteral("CALN_DATE LIKE '2095%'") } };
    for (const auto &[table, where] : kept) {
        keepAside(table, where);
        if (qstrcmp(table, "ZX010MS") != 0)
            s_admin->execute(QStringLiteral("DELETE FROM %1 WHERE %2").arg(QLatin1String(table), where));
    }
    s_admin->execute(QStringLiteral("DELETE FROM ZX010MS WHERE HEAD = 'Z0013' AND DETAIL LIKE '2095%'"));
    // Three regular leave days a year; an annual leave limit date before any day of its year.
    s_admin->execute(QStringLiteral("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('03', '3')"));
    s_admin->execute(QStringLiteral("UPDATE ZX010MS SET ITEM1 = '00' WHERE HEAD = 'Q045' AND DETAIL = '32'"));
    for (const QString &writer : { Team, Staff })
        setException(writer, "QBI020", "Y");

    const auto add = [&](const QString &day, const char *kind, const char *remark = nullptr) {
        s_admin->execute(
            QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_REM,"
                           " TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2', '%3',"
                           " '%4', %5, 'N', 'N', 'N', 'N')")
                .arg(monthOf(day), mate, day, QLatin1String(kind),
                    remark ? QStringLiteral("'%1'").arg(QString::fromUtf8(remark)) : QStringLiteral("NULL")));
    };
    const auto plans = [&](std::initializer_list<std::pair<QString, const char *>> days) {
        QStringList rows;
        for (const auto &[day, kind] : days)
            rows << QStringLiteral("('%1', '%2', '%3', '%4')").arg(monthOf(day), mate, day, QLatin1String(kind));
        return QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND) VALUES ")
            + rows.join(u',');
    };
    const auto set = [&](const QString &columns, const QString &day) {
        return QStringLiteral("UPDATE QB020MS SET %1 WHERE EMP_NO = '%2' AND PLAN_DATE = '%3'").arg(columns, mate, day);
    };
    const auto remove = [&](const QString &day) {
        return QStringLiteral("DELETE FROM QB020MS WHERE EMP_NO = '%1' AND PLAN_DATE = '%2'").arg(mate, day);
    };

    // The regular leave of the leave year 2095 on its first day (in the pay period of January, which
    // may begin in December) and another; three of 2096.
    const QString leaveYearStart = periodDays(QStringLiteral("209501"), "true").value(0);
    ASSERT_FALSE(leaveYearStart.isEmpty());
    add(leaveYearStart, "33");
    add(QStringLiteral("2095-05-10"), "33");
    for (const char *day : { "2096-05-09", "2096-05-10", "2096-05-11" })
        add(QLatin1String(day), "33");
    // The pay period of December 2095's first: every weekend day a rest day, so that the rest left
    // are its weekdays of the calendar's holiday, of Z0013's and the foundation day 12-01.
    const QString restMonth = monthOf(QStringLiteral("2095-12-01"));
    const QStringList weekdays = periodDays(restMonth, "extract(isodow FROM d) < 6 AND to_char(d, 'MM-DD') <> '12-01'");
    ASSERT_GE(weekdays.size(), 6);
    s_admin->execute(
        QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND) SELECT '%1', '%2', d,"
                       " '21' FROM unnest(string_to_array('%3', ',')) d")
            .arg(restMonth, mate, periodDays(restMonth, "extract(isodow FROM d) >= 6").join(u',')));
    s_admin->execute(QStringLiteral("INSERT INTO ZX020MS (CALN_DATE, HOLIDAY_NAME) VALUES ('%1', '휴일')")
                         .arg(QString(weekdays.at(0)).remove(u'-')));
    s_admin->execute(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Z0013', '%1', '휴일')")
                         .arg(QString(weekdays.at(1)).remove(u'-')));
    // A family event leave on a national holiday stored before; annual leaves carried over and not;
    // today a planned rest.
    add(QStringLiteral("2095-10-03"), "36");
    add(QStringLiteral("2095-07-12"), "32", "이월 년차");
    add(QStringLiteral("2095-07-13"), "32");
    add(today, "51");
    // A working day approved by the team leader.
    add(QStringLiteral("2095-09-05"), "01");
    s_admin->execute(QStringLiteral("UPDATE QB020MS SET TEAM_APPR_YN = 'Y' WHERE EMP_NO = '%1' AND PLAN_DATE ="
                                    " '2095-09-05'")
                         .arg(mate));
    // Tomorrow a working day of a week that ends tomorrow: its input closed nine days before.
    add(tomorrow, "01");
    s_admin->execute(QStringLiteral("INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, WEEK_DAY_CNT,"
                                    " WEEK_END_CNT) VALUES ('999', '%1', '%1', 5, 2)")
                         .arg(tomorrow));
    // (The limit date is of the plan's year: a pay month of the next year has not reached it.)
    const bool limitPast = monthOf(today).left(4) == today.left(4);

    const char *national = "국경일에는 경조휴가가 적용되지 않습니다.";
    const char *regular = "정기휴가 사용일이 초과되었습니다.";
    const char *rest = "당월 발생  휴무를 모두 사용했습니다.";
    const char *deadline = "입력 마감 시간이 지났습니다.";
    const char *approved = "결재가 완료되어 수정할 수 없습니다.";
    const QString w2 = weekdays.at(2), w3 = weekdays.at(3), w4 = weekdays.at(4), w5 = weekdays.at(5);
    const QStringList read { QStringLiteral("QB020MS") };
    const QStringList prints = fingerprint(read);
    expectWrites({
        { Team, plans({ { QStringLiteral("2095-03-01"), "36" } }), national },
        { Hr, plans({ { QStringLiteral("2095-08-15"), "36" } }), national },
        { Team, plans({ { QStringLiteral("2095-03-02"), "36" } }), "" },
        { Staff, plans({ { QStringLiteral("2095-10-09"), "36" } }), national },
        { keeper, plans({ { w2, "21" }, { w3, "21" }, { w4, "21" }, { w5, "22" } }), rest },
        { keeper, plans({ { w2, "21" }, { w3, "21" }, { w4, "21" } }), "" },
        { Staff, set("WORK_KIND = '01'", today), deadline },
        { Hr, set("WORK_PART = 'F10'", QStringLiteral("2095-10-03")), national },
        { Team, plans({ { QStringLiteral("2095-06-07"), "33" } }), "" },
        { Team, plans({ { QStringLiteral("2095-06-07"), "33" }, { QStringLiteral("2095-06-08"), "33" } }), regular },
        { Hr, plans({ { QStringLiteral("2095-06-07"), "33" }, { QStringLiteral("2095-06-08"), "33" } }), regular },
        { Team, plans({ { QStringLiteral("2096-06-07"), "33" } }), regular },
        { Team, set("WORK_REM = 'x'", QStringLiteral("2096-05-09")), "" },
        { Team, plans({ { w2, "21" }, { w3, "21" }, { w4, "21" } }), "" },
        { Team, plans({ { w2, "21" }, { w3, "21" }, { w4, "21" }, { w5, "22" } }), rest },
        { Team, set("WORK_KIND = '23'", QStringLiteral("2095-07-13")), "" },
        { Hr, plans({ { w2, "21" }, { w3, "21" }, { w4, "21" }, { w5, "22" } }), "" },
        { Team, set("MEAL = '1'", QStringLiteral("2095-07-12")), "이월 년차는 수정 불가합니다." },
        { Team, remove(QStringLiteral("2095-07-12")), "이월 년차는 삭제 불가합니다." },
        { Hr, set("MEAL = '1'", QStringLiteral("2095-07-12")), "" },
        { Team, set("WORK_KIND = '01'", QStringLiteral("2095-07-13")), "" },
        { Team, set("WORK_KIND = '32'", today), limitPast ? "년차 입력 및 수정 기한  : " : deadline },
        { Hr, set("WORK_KIND = '32'", today), "" },
        { Team, set("WORK_KIND = '01'", today), deadline },
        { Team, remove(today), deadline },
        { Team, set("WORK_PART = 'F10'", today), "" },
        { Team, set("MEAL = '1'", today), "간편식 선택 불가" },
        { Hr, set("WORK_KIND = '01'", today), "" },
        { Team, set("WORK_KIND = '07'", QStringLiteral("2095-09-05")), approved },
        { Staff, set("WORK_REM = 'x'", QStringLiteral("2095-09-05")), approved },
        { Team, remove(QStringLiteral("2095-09-05")), approved },
        { Team, set("WORK_PART = 'F10'", QStringLiteral("2095-09-05")), "" },
        { Hr, set("WORK_KIND = '07'", QStringLiteral("2095-09-05")), "" },
        { Team, set("WORK_KIND = '07'", tomorrow), deadline },
        { Team, remove(tomorrow), deadline },
        { Team, set("WORK_PART = 'F10'", tomorrow), "" },
        { Hr, remove(tomorrow), "" },
    });
    EXPECT_EQ(fingerprint(read), prints);

    // Two saves at once of the employee's last regular leave day of the year, or of the month's last
    // rest days, each within the count alone: the second counts once the first's transaction ends,
    // and finds the count full. (The days saved go with the employee's plans given back below.)
    struct Race
    {
        QString user;
        QString first, second;
        const char *expected;
    };
    for (const Race &race : std::vector<Race> {
             { Team, plans({ { QStringLiteral("2095-06-07"), "33" } }),
                 plans({ { QStringLiteral("2095-06-08"), "33" } }), regular },
             { keeper, plans({ { w2, "21" }, { w3, "21" }, { w4, "21" } }), plans({ { w5, "22" } }), rest },
         }) {
        auto one = signIn(race.user), two = signIn(race.user);
        {
            db::Transaction first(*one);
            ASSERT_EQ(attempt(*one, race.first).first, QString());
            db::Transaction second(*two);
            ASSERT_EQ(attempt(*two, QStringLiteral("SET LOCAL lock_timeout = '500ms'")).first, QString());
            EXPECT_TRUE(attempt(*two, race.second).first.contains(QStringLiteral("lock timeout")))
                << race.second.toStdString();
            second.rollback();
            first.commit();
        }
        db::Transaction second(*two);
        EXPECT_TRUE(attempt(*two, race.second).first.contains(QString::fromUtf8(race.expected)))
            << race.second.toStdString();
        second.rollback();
    }

    for (const QString &writer : { Team, Staff })
        setException(writer, "QBI020", nullptr);
    for (const auto &[table, where] : kept)
        giveBack(table, where);
}

// The plan days keep their weeks' rest as the plan screens judge it outside HR, on the week as the
// transaction leaves it: the personal plans (QBI020) no week of six working days without a rest day
// '21' and no fewer whole rest days than the period's least, the labourers' (QGI290) no more than six
// days of work and no week of six other days without a rest day '1'. Week 2097-03-04 (a Monday) to
// 03-10 with two least rest days: the employee's weekdays '01' and weekend '21', the labourer's
// Monday to Thursday '0'.
TEST_F(RolesTest, ThePlanWeeksKeepTheirRestDays)
{
    const QString keeper = QStringLiteral("10190014"), labour = s_keepers.value(QStringLiteral("labour")),
                  labourer = QStringLiteral("16990061");
    // A labourer of the labour keeper's department.
    s_admin->execute(
        QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE) SELECT"
                       " '%1', '정', EMP_AFF_DEPT_CODE, EMP_AFF_DEPT_CODE, '2090-01-01' FROM QA010MS WHERE"
                       " EMP_NO = '%2'")
            .arg(labourer, labour));
    const QString staffPlans = QStringLiteral("EMP_NO = '%1' AND PLAN_DATE LIKE '2097-03%'").arg(Staff);
    const QString labourPlans = QStringLiteral("LAB_NO = '%1' AND PLAN_DATE LIKE '2097-03%'").arg(labourer);
    s_admin->execute(QStringLiteral("INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, WEEK_DAY_CNT,"
                                    " WEEK_END_CNT, MIN_HOLI_CNT) VALUES ('2097-10', '2097-03-04', '2097-03-10', 5, 2,"
                                    " 2)"));
    s_admin->execute(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART) SELECT"
                                    " insa_work_month(d), '%1', d, CASE WHEN d < '2097-03-09' THEN '01' ELSE '21' END,"
                                    " 'F10' FROM unnest(ARRAY['2097-03-04', '2097-03-05', '2097-03-06', '2097-03-07',"
                                    " '2097-03-08', '2097-03-09', '2097-03-10']) d")
                         .arg(Staff));
    s_admin->execute(QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, WORK_PART) SELECT"
                                    " insa_work_month(d), '%1', d, '0', '01' FROM unnest(ARRAY['2097-03-04',"
                                    " '2097-03-05', '2097-03-06', '2097-03-07']) d")
                         .arg(labourer));
    setException(Team, "QBI020", "Y");
    const auto staff = [&](const char *kind, const QString &days) {
        return QStringLiteral("UPDATE QB020MS SET WORK_KIND = '%1' WHERE EMP_NO = '%2' AND PLAN_DATE IN (%3)")
            .arg(QLatin1String(kind), Staff, days);
    };
    const auto labourDays = [&](std::initializer_list<std::pair<const char *, const char *>> days) {
        QStringList rows;
        for (const auto &[day, kind] : days)
            rows << QStringLiteral("(insa_work_month('%1'), '%2', '%1', '%3', %4)")
                        .arg(QLatin1String(day), labourer, QLatin1String(kind),
                            qstrcmp(kind, "1") == 0 ? QStringLiteral("NULL") : QStringLiteral("'01'"));
        return QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, WORK_PART) VALUES ")
            + rows.join(u',');
    };
    const char *weekly = "주1회 휴무는 필수입니다.", *least = "주2회는 필수 휴무입니다.";
    const QString weekend = QStringLiteral("'2097-03-09', '2097-03-10'"), sunday = QStringLiteral("'2097-03-10'");
    struct WeekCase
    {
        QString user;
        QStringList statements; // one transaction, its deferred checks run at its end
        const char *expected;
    };
    const std::vector<WeekCase> cases {
        { keeper, { staff("01", weekend) }, weekly },
        { keeper, { staff("01", sunday) }, least },
        { Team, { staff("22", sunday) }, least },
        { Hr, { staff("01", weekend) }, "" },
        { keeper, { staff("33", sunday) }, "" },
        { keeper, { staff("21", QStringLiteral("'2097-03-06'")) }, "" },
        // The rest moved within the week in one save: judged as the save leaves the week.
        { keeper, { staff("01", sunday), staff("21", QStringLiteral("'2097-03-06'")) }, "" },
        { keeper, { staff("01", sunday), staff("21", sunday) }, "" },
        { keeper, { staff("21", QStringLiteral("'2097-03-06'")), staff("01", weekend) }, least },
        { labour, { labourDays({ { "2097-03-08", "0" }, { "2097-03-09", "0" }, { "2097-03-10", "0" } }) }, weekly },
        { labour, { labourDays({ { "2097-03-08", "0" }, { "2097-03-09", "4" }, { "2097-03-10", "4" } }) }, weekly },
        { labour, { labourDays({ { "2097-03-08", "0" }, { "2097-03-09", "0" }, { "2097-03-10", "1" } }) }, "" },
        { labour, { labourDays({ { "2097-03-08", "0" }, { "2097-03-09", "0" } }) }, "" },
    };
    const QStringList read { QStringLiteral("QB020MS"), QStringLiteral("QG115MS") };
    const QStringList prints = fingerprint(read);
    Sessions users;
    for (const WeekCase &c : cases) {
        db::Connection &user = users.of(c.user);
        db::Transaction tx(user);
        QString error;
        for (const QString &sql : c.statements + QStringList { QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE") }) {
            error = attempt(user, sql).first;
            if (!error.isEmpty())
                break;
        }
        tx.rollback();
        const std::string where = c.user.toStdString() + ": " + c.statements.join(u';').toStdString();
        if (!*c.expected)
            EXPECT_EQ(error, QString()) << where;
        else
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.expected))) << where << " gave " << error.toStdString();
    }
    EXPECT_EQ(fingerprint(read), prints);

    // Two saves of one keeper at once, each leaving the week rest enough alone: the second's check
    // waits for the first's transaction, then judges what it left; at REPEATABLE READ, which would
    // not read it after the wait, such checks are refused.
    s_admin->execute(staff("21", QStringLiteral("'2097-03-06'")));
    auto first = signIn(keeper), second = signIn(keeper);
    const auto judge = [](db::Connection &c, const QString &sql) {
        const QString error = attempt(c, sql).first;
        return error.isEmpty() ? attempt(c, QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE")).first : error;
    };
    {
        db::Transaction one(*first);
        ASSERT_EQ(judge(*first, staff("01", QStringLiteral("'2097-03-09'"))), QString());
        db::Transaction two(*second);
        ASSERT_EQ(attempt(*second, QStringLiteral("SET LOCAL lock_timeout = '500ms'")).first, QString());
        EXPECT_TRUE(judge(*second, staff("01", sunday)).contains(QStringLiteral("lock timeout")));
        two.rollback();
        one.commit();
    }
    {
        db::Transaction two(*second);
        EXPECT_TRUE(judge(*second, staff("01", sunday)).contains(QString::fromUtf8(least)));
    }
    // (Nor at SERIALIZABLE, which fails the later of two saves only where both are serializable.)
    for (const char *level : { "REPEATABLE READ", "SERIALIZABLE" }) {
        ASSERT_EQ(attempt(*second,
                      QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION ISOLATION LEVEL %1")
                          .arg(QLatin1String(level)))
                      .first,
            QString());
        db::Transaction two(*second);
        EXPECT_TRUE(
            judge(*second, staff("21", QStringLiteral("'2097-03-05'"))).contains(QStringLiteral("REPEATABLE READ")))
            << level;
    }

    setException(Team, "QBI020", nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE %1").arg(staffPlans));
    s_admin->execute(QStringLiteral("DELETE FROM QG115MS WHERE %1").arg(labourPlans));
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO = '%1'").arg(labourer));
    s_admin->execute(QStringLiteral("DELETE FROM QB023MS WHERE WORK_CAHSU = '2097-10'"));
}

// The day approval's remark on the plan (QBI050): on the days it lists, up to today, in any month;
// outside HR never on a carried-over annual leave day, whose mark ("이월") the personal plan screen
// keeps from users outside HR.
TEST_F(RolesTest, TheDayApprovalsRemarkKeepsTheCarriedOverLeave)
{
    const QString keeper = QStringLiteral("10190014");
    const QString yesterday = dayFrom(-1), today = dayFrom(0), tomorrow = dayFrom(1);
    const QString mine
        = QStringLiteral("EMP_NO = '%1' AND PLAN_DATE IN ('%2', '%3', '%4')").arg(Staff, yesterday, today, tomorrow);
    keepAside("QB020MS", mine);
    s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE %1").arg(mine));
    s_admin->execute(
        QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_REM, TEAM_APPR_YN,"
                       " BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) SELECT insa_work_month(d), '%1', d, k, r,"
                       " 'N', 'N', 'N', 'N' FROM (VALUES ('%2', '32', NULL), ('%3', '32', '2025 이월'),"
                       " ('%4', '32', '2025 이월')) v(d, k, r)")
            .arg(Staff, yesterday, today, tomorrow));
    const auto remark = [](const char *value, const QString &day) {
        return QStringLiteral("UPDATE QB020MS SET WORK_REM = %1 WHERE EMP_NO = '%2' AND PLAN_DATE = '%3'")
            .arg(QLatin1String(value), Staff, day);
    };
    const char *carried = "이월 년차는 수정 불가합니다.";
    expectWritesKeep(
        {
            { keeper, remark("'외부 교육'", yesterday), "one row" },
            { keeper, remark("NULL", today), carried },
            { keeper, remark("'2025 이월 확인'", today), carried },
            { Team, remark("NULL", today), carried },
            { Staff, remark("NULL", today), "refused" },
            { keeper, remark("NULL", tomorrow), "refused" },
            { Hr, remark("NULL", today), "one row" },
            { Hr, remark("NULL", tomorrow), "one row" },
        },
        { QStringLiteral("QB020MS") });

    giveBack("QB020MS", mine);
}

// The screens' gates on the server, as the screens say them: the day approval approves a day only
// while it is open to a team leader (the close time and the past days of the information values;
// HR's at any time), no level is withdrawn under a higher one, an approval flag is Y or N; a closed
// month freezes the plans, the balances and the clock-in rows even for HR (the pay run's figures of
// the balances go on), a labourer's clock-in rows by the labourers' closing, and the labour
// screens remove a labourer's alone; the pay closing goes
// over the attendance and overtime closings alone, which stay while it stands; the plan screens
// remove no labourers' overtime that HR approved.
TEST_F(RolesTest, TheApprovalsPlansAndClosingsKeepTheirScreensGates)
{
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString yesterday = dayFrom(-1), today = dayFrom(0), tomorrow = dayFrom(1);
    const auto monthOf
        = [](const QString &day) { return scalar(*s_admin, QStringLiteral("SELECT insa_work_month('%1')").arg(day)); };
    const QString closed = monthOf(QStringLiteral("2091-09-03")), otOpen = monthOf(QStringLiteral("2091-10-03")),
                  paid = monthOf(QStringLiteral("2091-11-03")), open = monthOf(QStringLiteral("2091-12-10"));
    ASSERT_EQ(QSet<QString>({ closed, otOpen, paid, open, monthOf(QStringLiteral("2091-12-01")) }).size(), 4);
    ASSERT_EQ(monthOf(QStringLiteral("2091-12-01")), open);

    // Today's and the days before's attendance of the mate and their months' closings, and the day
    // approval's information values, kept aside and given back at the end. (The levels' days are
    // past: no day after today is approved.)
    const QString divisionOver = dayFrom(-2), hrOver = dayFrom(-3), finalOver = dayFrom(-4), teamAlone = dayFrom(-5);
    const QString days = QStringLiteral("('%1', '%2', '%3', '%4', '%5', '%6', '%7')")
                             .arg(yesterday, today, tomorrow, divisionOver, hrOver, finalOver, teamAlone);
    // The last day of the month before the current one, its month open.
    const QString lastMonthsEnd = scalar(*s_admin,
        QStringLiteral("SELECT insa_work_month_end(to_char(to_date(insa_work_month(insa_today()), 'YYYYMM')"
                       " - interval '1 month', 'YYYYMM'))"));
    const QString lastMonth = monthOf(lastMonthsEnd);
    const QString months = QStringLiteral("('%1', '%2', '%3')").arg(monthOf(yesterday), monthOf(today), lastMonth);
    const QString mateDays = QStringLiteral("EMP_NO = '%1' AND WORK_DATE IN %2").arg(mate, days);
    // Every day of the days' months kept aside too, their levels taken back: the demo approves the
    // days of its closed month at every level, and which of these days fall in it goes with the
    // calendar; the approvals' own checks read every row of a day and of a section's month.
    QStringList dayMonths;
    for (const QString &day : { yesterday, today, tomorrow, divisionOver, hrOver, finalOver, teamAlone })
        dayMonths << QStringLiteral("'%1'").arg(monthOf(day));
    dayMonths.removeDuplicates();
    const QString monthDays = QStringLiteral("(insa_work_month(WORK_DATE) IN (%1) OR %2)")
                                  .arg(dayMonths.join(QStringLiteral(", ")), mateDays);
    const QString information = QStringLiteral("INFO_CODE IN ('01', '02')");
    keepAside("QB040MS", monthDays);
    keepAside("QB080MS", QStringLiteral("CLOS_MONT IN %1").arg(months));
    keepAside("QJ050MS", information);
    s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE %1").arg(mateDays));
    s_admin->execute(QStringLiteral("UPDATE QB040MS SET TEAM_APPR_YN = 'N', BON_APPR_YN = 'N', AFF_APPR_YN = 'N',"
                                    " FINA_APPR_YN = 'N' WHERE %1")
                         .arg(monthDays));
    s_admin->execute(QStringLiteral("UPDATE QB080MS SET WORK_CLOS = '0' WHERE CLOS_MONT IN %1").arg(months));
    // The close time passed all day, past days restricted.
    setDayInformation("00:00:00", "Y");

    // The mate's days: yesterday and tomorrow open, today approved by the team; on four days before
    // the team's approval under the division's, under HR's, under HR's and the final one, alone.
    s_admin->execute(QStringLiteral(
        "INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN)"
        " VALUES ('%2', '%1', '01', 'N', 'N', 'N', 'N'), ('%3', '%1', '01', 'Y', 'N', 'N', 'N'),"
        " ('%4', '%1', '01', 'N', 'N', 'N', 'N'), ('%5', '%1', '01', 'Y', 'Y', 'N', 'N'),"
        " ('%6', '%1', '01', 'Y', 'N', 'Y', 'N'), ('%7', '%1', '01', 'Y', 'N', 'Y', 'Y'),"
        " ('%8', '%1', '01', 'Y', 'N', 'N', 'N')")
                         .arg(mate, yesterday, today, tomorrow, divisionOver, hrOver, finalOver, teamAlone));
    // A month closed (its pay open), one closed but for its overtime, one paid; the labourers'
    // month of 2091-09-03 closed too.
    closeMonth({ "QB080MS", "QG110MS" }, closed);
    s_admin->execute(QStringLiteral("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES"
                                    " ('%1', '1', '0', '0'), ('%2', '1', '1', '1')")
                         .arg(otOpen, paid));
    // The mate's plans, balances and clock-ins in the closed month and in an open one; a labourer of
    // the labour keeper's department with clock-ins and overtime, HR's approved on 2091-12-10.
    const QString labourDept
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), labour);
    s_admin->execute(QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE)"
                                    " VALUES ('16990021', '병', '%1', '%1', '2090-01-01')")
                         .arg(labourDept));
    s_admin->execute(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND) VALUES"
                                    " ('209109', '%1', '2091-09-03', '01'), ('209112', '%1', '2091-12-10', '01')")
                         .arg(mate));
    s_admin->execute(QStringLiteral("INSERT INTO QB100MS (WORK_MONT, EMP_NO, YEAR_HOLI, R_ACCU_HOLI, N_CLO_HOLI) VALUES"
                                    " ('%2', '%1', 1, 1, 0), ('%3', '%1', 1, 1, 0)")
                         .arg(mate, closed, open));
    // The month plans of the mate and the labourer in the closed month, none of the mate's on the
    // last day of the month before the current one.
    const QString matesLastDay = QStringLiteral("EMP_NO = '%1' AND PLAN_DATE = '%2'").arg(mate, lastMonthsEnd);
    keepAside("QB021MS", matesLastDay);
    s_admin->execute(QStringLiteral("DELETE FROM QB021MS WHERE %1").arg(matesLastDay));
    s_admin->execute(QStringLiteral("INSERT INTO QB021MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND) VALUES"
                                    " ('209109', '%1', '2091-09-03', '01')")
                         .arg(mate));
    s_admin->execute(QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND) VALUES"
                                    " ('209109', '16990021', '2091-09-03', '1')"));
    // The regular pay of the month before the closed one, open: it pays leave out of the closed
    // month's balances.
    s_admin->execute(QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_CLOSE_YN) SELECT"
                                    " to_char(to_date('%1', 'YYYYMM') - interval '1 month', 'YYYYMM'), '01', 'N'")
                         .arg(closed));
    s_admin->execute(QStringLiteral("INSERT INTO QB090MS (WORK_DATE, EMP_NO, GUBUN, WORK_TIME) VALUES"
                                    " ('2091-09-03', '%1', '1', '0900'), ('%2', '%1', '1', '0900'),"
                                    " ('2091-09-03', '16990021', '1', '0900'), ('2091-10-03', '16990021', '1', '0900'),"
                                    " ('2091-12-10', '%3', '1', '0900')")
                         .arg(mate, yesterday, labour));
    s_admin->execute(QStringLiteral("INSERT INTO QG105MS (LAB_DATE, LAB_NO, DAY_E_OT, SECT_APPR_YN, BON_APPR_YN,"
                                    " AFF_APPR_YN, FINA_APPR_YN) VALUES ('2091-12-10', '16990021', 2, 'Y', 'N', 'Y',"
                                    " 'N'), ('2091-12-11', '16990021', 2, 'Y', 'N', 'N', 'N')"));

    const auto daily = [&](const QString &day, const char *set) {
        return QStringLiteral("UPDATE QB040MS SET %1 WHERE EMP_NO = '%2' AND WORK_DATE = '%3'")
            .arg(QLatin1String(set), mate, day);
    };
    const auto of = [](const char *sql, const QString &who, const QString &when) {
        return QString::fromUtf8(sql).arg(who, when);
    };
    const QStringList read { QStringLiteral("QB020MS"), QStringLiteral("QB040MS"), QStringLiteral("QB080MS"),
        QStringLiteral("QB090MS"), QStringLiteral("QB100MS"), QStringLiteral("QG105MS"), QStringLiteral("QB021MS"),
        QStringLiteral("QG115MS") };
    const QStringList prints = fingerprint(read);
    // The team leader on the day approval alone, then on the month's team approval alone. No day
    // after today is approved, nor a level but the final one given on today, whoever approves.
    const QByteArray future = QStringLiteral("[%1] 미래 일자의 근태는 결재 할수 없습니다.").arg(tomorrow).toUtf8();
    const char *sameDay = "당일 결재는 불가합니다. 결재 일자를 확인하세요.";
    setException(Team, "QBI050", "Y");
    setException(Team, "QBI090", "N");
    expectWrites({
        { Team, daily(today, "TEAM_APPR_YN = 'N'"), "마감시각(00:00:00)이 경과 하였으므로, 결재취소 할수 없습니다." },
        { Team, daily(yesterday, "TEAM_APPR_YN = 'Y'"), "] 지난 일근태 자료는 결재 할수 없습니다." },
        { Team, daily(tomorrow, "TEAM_APPR_YN = 'Y'"), future.constData() },
        { Team, daily(tomorrow, "BON_APPR_YN = NULL, AFF_APPR_YN = NULL"), "결재 구분은 Y 또는 N으로만 저장됩니다" },
        { Hr, daily(today, "TEAM_APPR_YN = 'N'"), "" },
        { Hr, daily(yesterday, "AFF_APPR_YN = 'Y'"), "" },
        { Hr, daily(tomorrow, "AFF_APPR_YN = 'Y'"), future.constData() },
        { Hr, daily(today, "AFF_APPR_YN = 'Y'"), sameDay },
        { Hr, daily(today, "BON_APPR_YN = 'Y'"), sameDay },
        { Hr, daily(hrOver, "TEAM_APPR_YN = 'N'"), "상위 결재가 완료되었으므로, 결재취소 할수 없습니다" },
        { Hr, daily(divisionOver, "BON_APPR_YN = 'N'"), "" },
        { Hr, daily(finalOver, "AFF_APPR_YN = 'N'"), "" },
    });
    setException(Team, "QBI050", "N");
    setException(Team, "QBI090", "Y");
    // (The month's team approval withdraws the team's month at once: not the day of the team's
    // level alone while a level above stands on another day of its month.)
    const auto aboveIn = [&](const QString &day) {
        return QSet<QString>({ monthOf(divisionOver), monthOf(hrOver), monthOf(finalOver) }).contains(monthOf(day));
    };
    const bool aboveInMonth = aboveIn(teamAlone);
    // (A single day of the month's team approval lands alone only while no row of the month's
    // section carries the team level: its transaction ends refused unless the team's whole month is
    // approved, TheTeamLeadersMonthApprovalTakesTheTeamsWholeMonth.)
    const bool sectionApproved
        = scalar(*s_admin,
              QStringLiteral(
                  "SELECT COUNT(*) FROM QB040MS W, insa_team_month_of(jsonb_build_object('work_date', '%1',"
                  " 'emp_no', CAST(:pEMP_NO AS text))) m WHERE W.WORK_DATE BETWEEN m.from_day AND m.to_day AND"
                  " W.TEAM_APPR_YN = 'Y' AND left(insa_row_dept_path(W.EMP_NO, m.to_day), 16) = m.section")
                  .arg(yesterday),
              mate)
        != u"0";
    expectWrites({
        { Team, daily(today, "TEAM_APPR_YN = 'N'"), aboveIn(today) ? "상위 결재가 완료되었으므로" : "" },
        { Team, daily(yesterday, "TEAM_APPR_YN = 'Y'"),
            sectionApproved ? "이미 팀장 일근태 결재가 완료 되었습니다" : "" },
        { Team, daily(hrOver, "TEAM_APPR_YN = 'N'"), "상위 결재가 완료되었으므로" },
        { Team, daily(teamAlone, "TEAM_APPR_YN = 'N'"),
            aboveInMonth ? "상위 결재가 완료되었으므로, 일근태 결재취소를 할수 없습니다." : "" },
    });
    setException(Team, "QBI050", "Y");
    setException(Team, "QBI090", "N");
    // The close time not yet reached, past days open; today's day of another of his team open.
    setDayInformation("24:00:00", "N");
    const QString other = scalar(*s_admin,
        QStringLiteral("SELECT MIN(W.EMP_NO) FROM QB040MS W JOIN QA010MS E ON E.EMP_NO = W.EMP_NO WHERE W.WORK_DATE ="
                       " '%1' AND W.EMP_NO NOT IN ('%2', :pEMP_NO) AND COALESCE(W.TEAM_APPR_YN, 'N') <> 'Y' AND"
                       " E.EMP_AFF_DEPT_CODE = (SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO)")
            .arg(today, mate),
        Team);
    EXPECT_FALSE(other.isEmpty());
    expectWrites({
        { Team, daily(today, "TEAM_APPR_YN = 'N'"), "" },
        { Team, daily(yesterday, "TEAM_APPR_YN = 'Y'"), "" },
        { Team,
            QStringLiteral("UPDATE QB040MS SET TEAM_APPR_YN = 'Y' WHERE EMP_NO = '%1' AND WORK_DATE = '%2'")
                .arg(other, today),
            sameDay },
        { Team, daily(tomorrow, "TEAM_APPR_YN = 'Y'"), future.constData() },
        { Team, daily(divisionOver, "TEAM_APPR_YN = 'N'"), "상위 결재가 완료되었으므로" },
        { Team, daily(teamAlone, "TEAM_APPR_YN = 'N'"), "" },
    });
    expectWrites({
        { Hr, of("UPDATE QB020MS SET WORK_KIND = '21' WHERE EMP_NO = '%1' AND PLAN_DATE = '%2'", mate, "2091-09-03"),
            "근태 마감이 완료되었으므로" },
        { Hr, of("DELETE FROM QB020MS WHERE EMP_NO = '%1' AND PLAN_DATE = '%2'", mate, "2091-09-03"),
            "근태 마감이 완료되었으므로" },
        { Hr, of("UPDATE QB020MS SET WORK_KIND = '21' WHERE EMP_NO = '%1' AND PLAN_DATE = '%2'", mate, "2091-12-10"),
            "" },
        { Hr, of("UPDATE QB100MS SET WEEK_HOLI = 9 WHERE EMP_NO = '%1' AND WORK_MONT = '%2'", mate, closed),
            "근태 마감이 완료되었으므로" },
        { Hr, of("DELETE FROM QB100MS WHERE EMP_NO = '%1' AND WORK_MONT = '%2'", mate, closed),
            "근태 마감이 완료되었으므로" },
        { Hr, of("UPDATE QB100MS SET WEEK_HOLI = 9 WHERE EMP_NO = '%1' AND WORK_MONT = '%2'", mate, open),
            "전월급여종료일(" },
        { Hr,
            of("UPDATE QB100MS SET R_ACCU_HOLI = 0, P_ACCU_HOLI = 1 WHERE EMP_NO = '%1' AND WORK_MONT = '%2'", mate,
                closed),
            "" },
        { Hr, of("DELETE FROM QB090MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'", mate, "2091-09-03"),
            "근태 마감이 완료되었으므로" },
        { Hr, of("DELETE FROM QB090MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'", mate, yesterday), "" },
        { Team, of("DELETE FROM QB090MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'", mate, yesterday),
            "permission denied" },
        { labour, of("DELETE FROM QB090MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'", "16990021", "2091-09-03"),
            "근태 마감이 완료되었으므로" },
        { labour, of("DELETE FROM QB090MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'", "16990021", "2091-10-03"), "" },
        { labour, of("DELETE FROM QB090MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'", labour, "2091-12-10"),
            "노무직의 출퇴근 자료만 삭제할 수 있습니다" },
        { Hr, QStringLiteral("UPDATE QB080MS SET PAYM_CLOS = '1' WHERE CLOS_MONT = '%1'").arg(closed), "" },
        { Hr, QStringLiteral("UPDATE QB080MS SET PAYM_CLOS = '1' WHERE CLOS_MONT = '%1'").arg(otOpen),
            "월OT 미마감 상태 이므로, [급여] 마감 할수 없습니다." },
        { Hr, QStringLiteral("UPDATE QB080MS SET OT_CLOS = '1' WHERE CLOS_MONT = '%1'").arg(otOpen), "" },
        { Hr, QStringLiteral("UPDATE QB080MS SET WORK_CLOS = '0' WHERE CLOS_MONT = '%1'").arg(paid),
            "급여 마감이 완료되었으므로, 월근태 마감취소 할수 없습니다." },
        { Hr, QStringLiteral("UPDATE QB080MS SET PAYM_CLOS = '0' WHERE CLOS_MONT = '%1'").arg(paid), "" },
        { labour, of("DELETE FROM QG105MS WHERE LAB_NO = '%1' AND LAB_DATE = '%2'", "16990021", "2091-12-10"),
            "인사 승인된 연장근로는" },
        { labour, of("DELETE FROM QG105MS WHERE LAB_NO = '%1' AND LAB_DATE = '%2'", "16990021", "2091-12-11"), "" },
        { labour,
            of("UPDATE QG105MS SET BON_APPR_YN = NULL WHERE LAB_NO = '%1' AND LAB_DATE = '%2'", "16990021",
                "2091-12-11"),
            "결재 구분은 Y 또는 N으로만 저장됩니다" },
    });
    // The month plans of the staff (QBI021) and the labourers (QGI290): no plan of a month whose
    // staff attendance closing is done, by its plan month or its day, HR's too; but for HR none of a
    // month before the current one.
    const auto plan = [&](const QString &month, const QString &day) {
        return QStringLiteral("INSERT INTO QB021MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, TEAM_APPR_YN, AFF_APPR_YN,"
                              " FINA_APPR_YN) VALUES ('%1', '%2', '%3', '01', 'N', 'N', 'N')")
            .arg(month, mate, day);
    };
    const auto labourPlan = [](const QString &month, const QString &day) {
        return QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN,"
                              " AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '16990021', '%2', '1', 'N', 'N', 'N', 'N')")
            .arg(month, day);
    };
    const char *closedPlan = "월근태 마감이 완료되었으므로, 근무계획 자료를 저장 할수 없습니다";
    const char *pastPlan = "계획년월이 현재년월 이전이므로, 근무계획 자료를 저장 할수 없습니다";
    expectWrites({
        { Team, plan(QStringLiteral("209109"), QStringLiteral("2091-09-04")), closedPlan },
        { Team, plan(QStringLiteral("209112"), QStringLiteral("2091-09-04")), closedPlan },
        { Hr, plan(QStringLiteral("209109"), QStringLiteral("2091-09-04")), closedPlan },
        { Team, of("UPDATE QB021MS SET WORK_REM = 'x' WHERE EMP_NO = '%1' AND PLAN_DATE = '%2'", mate, "2091-09-03"),
            "월근태 마감이 완료되었으므로, 근무계획 자료를 저장" },
        { Hr, of("DELETE FROM QB021MS WHERE EMP_NO = '%1' AND PLAN_DATE = '%2'", mate, "2091-09-03"),
            "월근태 마감이 완료되었으므로, 근무계획 자료를 삭제 할수 없습니다" },
        { Team, plan(lastMonth, lastMonthsEnd), pastPlan },
        { Hr, plan(lastMonth, lastMonthsEnd), "" },
        { Team, plan(QStringLiteral("209112"), QStringLiteral("2091-12-10")), "" },
        { labour, labourPlan(QStringLiteral("209109"), QStringLiteral("2091-09-04")), closedPlan },
        { labour,
            of("UPDATE QG115MS SET WORK_REM = 'x' WHERE LAB_NO = '%1' AND PLAN_DATE = '%2'", "16990021", "2091-09-03"),
            "월근태 마감이 완료되었으므로, 근무계획 자료를 저장" },
        { labour, labourPlan(lastMonth, lastMonthsEnd), pastPlan },
        { labour, labourPlan(QStringLiteral("209112"), QStringLiteral("2091-12-10")), "" },
    });
    EXPECT_EQ(fingerprint(read), prints);

    setException(Team, "QBI050", nullptr);
    setException(Team, "QBI090", nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE PLAN_DATE LIKE '2091%'"));
    giveBack("QB021MS", QStringLiteral("PLAN_DATE LIKE '2091%' OR (") + matesLastDay + u')');
    s_admin->execute(QStringLiteral("DELETE FROM QG115MS WHERE LAB_NO = '16990021'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB090MS WHERE WORK_DATE LIKE '2091%' OR (%1)").arg(mateDays));
    giveBack("QB040MS", QStringLiteral("WORK_DATE LIKE '2091%' OR ") + monthDays);
    s_admin->execute(QStringLiteral("DELETE FROM QB100MS WHERE WORK_MONT LIKE '2091%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QD100MS WHERE PAY_YM LIKE '2091%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG105MS WHERE LAB_NO = '16990021'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO = '16990021'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG110MS WHERE CLOS_MONT = '%1'").arg(closed));
    giveBack("QB080MS", QStringLiteral("CLOS_MONT LIKE '2091%' OR CLOS_MONT IN ") + months);
    giveBack("QJ050MS", information);
}

// A team's or a division's level is withdrawn as the approval screens withdraw it, from the people
// of a department over the screen's period at once: not from one of them while a level above
// stands on a row of another of them there (the day approvals QBI050 and the labourers' QGI105,
// which withdraw none of the day while HR's level stands on any row of it; the team's month
// approval QBI090; the overtime approvals of the month QBI070 and of the day QBI075, the
// labourers' QGI275; the plan approval QBS150 over the days typed); another team's levels are not
// in the way.
TEST_F(RolesTest, ALevelIsWithdrawnFromATeamOnlyWhereItsScreenWithdrawsItFromTheWholeTeam)
{
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const QString head = QStringLiteral("10190024");
    const QString today = dayFrom(0);
    // Another of the mate's department and of the division head's, and one of another team (the
    // screens' team: a path's first 20 characters), each placed by every order where he is.
    const auto placed = [&](const QString &of, const char *where, const QString &besides) {
        return scalar(*s_admin,
            QStringLiteral("SELECT MIN(E.EMP_NO) FROM QA010MS E WHERE E.EMP_RET_DATE IS NULL AND E.EMP_NO NOT IN"
                           " ('%1', '%2', '%3', '%4') AND E.EMP_ENT_DATE < '%5' AND %7 AND NOT EXISTS (SELECT 1 FROM"
                           " QA140HS H WHERE H.EMP_NO = E.EMP_NO AND H.ANN_AFF_DEPT_CODE <> E.EMP_AFF_DEPT_CODE)")
                .arg(of, Team, head, besides, dayFrom(-40))
                .arg(QString::fromUtf8(where).arg(QStringLiteral("insa_row_dept_path(E.EMP_NO, '%1')").arg(today),
                    QStringLiteral("insa_row_dept_path('%1', '%2')").arg(of, today))));
    };
    const QString colleague = placed(mate, "%1 = %2", mate), headsMate = placed(head, "%1 = %2", mate);
    const QString stranger = placed(mate, "left(%1, 20) <> left(%2, 20)", headsMate);
    for (const QString &emp : { colleague, headsMate, stranger })
        ASSERT_FALSE(emp.isEmpty());
    const auto monthOf
        = [](const QString &day) { return scalar(*s_admin, QStringLiteral("SELECT insa_work_month('%1')").arg(day)); };
    const QString month = QStringLiteral("2093-05-10"), monthLater = QStringLiteral("2093-05-12"),
                  other = QStringLiteral("2093-07-10"), otherLater = QStringLiteral("2093-07-12");
    ASSERT_EQ(monthOf(month), monthOf(monthLater));
    ASSERT_EQ(monthOf(other), monthOf(otherLater));
    const QString shown = monthOf(month).insert(4, u'-');

    // Three past days, each with the mate's team level: beside the colleague's division level;
    // beside the stranger's division level; beside the colleague's division level and the
    // stranger's HR level. The days' months open, past days open to the day approval.
    const QString teamOver = dayFrom(-8), strangerOver = dayFrom(-9), hrOver = dayFrom(-10);
    const QString days = QStringLiteral("WORK_DATE IN ('%1', '%2', '%3')").arg(teamOver, strangerOver, hrOver);
    const QString months = QStringLiteral("CLOS_MONT IN ('%1', '%2', '%3')")
                               .arg(monthOf(teamOver), monthOf(strangerOver), monthOf(hrOver));
    const QString information = QStringLiteral("INFO_CODE IN ('01', '02')");
    keepAside("QB040MS", days);
    keepAside("QB060MS", days);
    keepAside("QB020MS", QString(days).replace(QLatin1String("WORK_DATE"), QLatin1String("PLAN_DATE")));
    const QString labourDays = QString(days).replace(QLatin1String("WORK_DATE"), QLatin1String("LAB_DATE"));
    keepAside("QG100MS", labourDays);
    keepAside("QG105MS", labourDays);
    keepAside("QB080MS", months);
    keepAside("QG110MS", months);
    keepAside("QJ050MS", information);
    s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE %1").arg(days));
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE %1").arg(days));
    s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE %1")
                         .arg(days)
                         .replace(QLatin1String("WORK_DATE"), QLatin1String("PLAN_DATE")));
    s_admin->execute(QStringLiteral("DELETE FROM QG100MS WHERE %1").arg(labourDays));
    s_admin->execute(QStringLiteral("DELETE FROM QG105MS WHERE %1").arg(labourDays));
    for (const char *closings : { "QB080MS", "QG110MS" })
        s_admin->execute(QStringLiteral("UPDATE %1 SET WORK_CLOS = '0', OT_CLOS = '0' WHERE %2")
                             .arg(QLatin1String(closings), months));
    // Labourers working where the mate, the colleague, the stranger and the head's mate work, with
    // their days.
    const QStringList labourerOf { mate, colleague, stranger, headsMate };
    for (qsizetype i = 0; i < labourerOf.size(); ++i)
        s_admin->execute(QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE)"
                                        " SELECT '1699005%1', '갑', EMP_AFF_DEPT_CODE, EMP_AFF_DEPT_CODE, '2090-01-01'"
                                        " FROM QA010MS WHERE EMP_NO = '%2'")
                             .arg(i + 1)
                             .arg(labourerOf[i]));
    setDayInformation("24:00:00", "N");
    // (day, employee, team, division, HR level) of the attendance, the overtime applications and the
    // plans; the month screens' rows in two months of 2093 alike.
    const QList<QStringList> rows {
        { teamOver, mate, "Y", "N", "N" },
        { teamOver, colleague, "Y", "Y", "N" },
        { strangerOver, mate, "Y", "N", "N" },
        { strangerOver, colleague, "Y", "N", "N" },
        { strangerOver, stranger, "Y", "Y", "N" },
        { hrOver, mate, "Y", "N", "N" },
        { hrOver, colleague, "Y", "Y", "N" },
        { hrOver, stranger, "Y", "Y", "Y" },
        { teamOver, headsMate, "Y", "Y", "N" },
        { hrOver, headsMate, "Y", "Y", "N" },
        { month, mate, "Y", "N", "N" },
        { monthLater, colleague, "Y", "Y", "N" },
        { other, mate, "Y", "N", "N" },
        { otherLater, stranger, "Y", "Y", "N" },
    };
    QStringList attendance, applications, plans, labourers;
    for (const QStringList &r : rows) {
        labourers << QStringLiteral("('%1', '1699005%2', '%3', '%4', '%5', 'N')")
                         .arg(r[0], QString::number(labourerOf.indexOf(r[1]) + 1), r[2], r[3], r[4]);
        attendance << QStringLiteral("('%1', '%2', '01', '%3', '%4', '%5', 'N')").arg(r[0], r[1], r[2], r[3], r[4]);
        plans << QStringLiteral("('%1', '%2', '%3', '01', '%4', '%5', '%6', 'N')")
                     .arg(monthOf(r[0]), r[0], r[1], r[2], r[3], r[4]);
        applications << QStringLiteral("('%1', '%2', '1800', '2000', 2, 'x', '%3', '%4', '%5', 'N')")
                            .arg(r[0], r[1], r[2], r[3], r[4]);
    }
    s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN,"
                                    " AFF_APPR_YN, FINA_APPR_YN) VALUES ")
        + attendance.join(u", "));
    s_admin->execute(QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, OT_REAS,"
                                    " SECT_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ")
        + applications.join(u", "));
    s_admin->execute(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, PLAN_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN,"
                                    " BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ")
        + plans.join(u", "));
    s_admin->execute(QStringLiteral("INSERT INTO QG100MS (LAB_DATE, LAB_NO, TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN,"
                                    " FINA_APPR_YN) VALUES ")
        + labourers.join(u", "));
    s_admin->execute(QStringLiteral("INSERT INTO QG105MS (LAB_DATE, LAB_NO, SECT_APPR_YN, BON_APPR_YN, AFF_APPR_YN,"
                                    " FINA_APPR_YN) VALUES ")
        + labourers.join(u", "));

    const auto withdraw = [](const char *table, const char *level, const QString &emp, const QString &day) {
        const bool labour = table[1] == 'G';
        return QStringLiteral("UPDATE %1 SET %2 = 'N' WHERE %6 = '%3' AND %5 = '%4'")
            .arg(QLatin1String(table), QLatin1String(level), emp, day,
                labour                               ? QStringLiteral("LAB_DATE")
                    : qstrcmp(table, "QB020MS") == 0 ? QStringLiteral("PLAN_DATE")
                                                     : QStringLiteral("WORK_DATE"),
                labour ? QStringLiteral("LAB_NO") : QStringLiteral("EMP_NO"));
    };
    const QString dayRefusal = QStringLiteral("[%1] 상위 결재가 완료되었으므로, 결재취소 할수 없습니다.").arg(teamOver);
    const QString hrDone
        = QStringLiteral("[%1] 이미 인사부서 결재가 완료 되었습니다.\r(팀장 결재취소를 할수 없습니다)").arg(hrOver);
    const QString monthRefusal
        = QStringLiteral("[%1] 상위 결재가 완료되었으므로, 일근태 결재취소를 할수 없습니다.").arg(shown);
    const QString otMonthRefusal
        = QStringLiteral("[%1] 상위 OT 결재가 완료되었으므로, OT 결재취소를 할수 없습니다.").arg(shown);
    const QString otDayRefusal
        = QStringLiteral("[%1] 상위 OT 결재가 완료되었으므로, OT 결재취소를 할수 없습니다.").arg(teamOver);
    const QString planRefusal
        = QStringLiteral("[%1 ~ %1] 상위 결재가 완료되었으므로, 계획근태 결재취소를 할수 없습니다.")
              .arg(QString(teamOver).remove(u'-'));
    const QStringList read { QStringLiteral("QB040MS"), QStringLiteral("QB060MS"), QStringLiteral("QB020MS"),
        QStringLiteral("QG100MS"), QStringLiteral("QG105MS") };
    const QStringList prints = fingerprint(read);
    // Each screen alone, as the team leader and the division head hold it.
    const std::vector<std::pair<const char *, std::vector<std::tuple<QString, QString, QString>>>> screens {
        { "QBI050",
            {
                { Team, withdraw("QB040MS", "TEAM_APPR_YN", mate, teamOver), dayRefusal },
                { Team, withdraw("QB040MS", "TEAM_APPR_YN", mate, strangerOver), "one row" },
                { Team, withdraw("QB040MS", "TEAM_APPR_YN", mate, hrOver), hrDone },
                { head, withdraw("QB040MS", "BON_APPR_YN", headsMate, teamOver), "one row" },
                { head, withdraw("QB040MS", "BON_APPR_YN", headsMate, hrOver), hrDone },
            } },
        { "QBI090",
            {
                { Team, withdraw("QB040MS", "TEAM_APPR_YN", mate, month), monthRefusal },
                { Team, withdraw("QB040MS", "TEAM_APPR_YN", mate, other), "one row" },
            } },
        { "QBI070",
            {
                { Team, withdraw("QB060MS", "SECT_APPR_YN", mate, month), otMonthRefusal },
                { Team, withdraw("QB060MS", "SECT_APPR_YN", mate, other), "one row" },
            } },
        { "QBI075",
            {
                { Team, withdraw("QB060MS", "SECT_APPR_YN", mate, teamOver), otDayRefusal },
                { Team, withdraw("QB060MS", "SECT_APPR_YN", mate, strangerOver), "one row" },
            } },
        { "QGI105",
            {
                { Team, withdraw("QG100MS", "TEAM_APPR_YN", "16990051", teamOver), dayRefusal },
                { Team, withdraw("QG100MS", "TEAM_APPR_YN", "16990051", strangerOver), "one row" },
                { Team, withdraw("QG100MS", "TEAM_APPR_YN", "16990051", hrOver), hrDone },
            } },
        { "QGI275",
            {
                { Team, withdraw("QG105MS", "SECT_APPR_YN", "16990051", teamOver), otDayRefusal },
                { Team, withdraw("QG105MS", "SECT_APPR_YN", "16990051", strangerOver), "one row" },
                { Team, withdraw("QG105MS", "SECT_APPR_YN", "16990051", hrOver), hrDone },
            } },
        { "QBS150",
            {
                { Team, withdraw("QB020MS", "TEAM_APPR_YN", mate, teamOver), planRefusal },
                { Team, withdraw("QB020MS", "TEAM_APPR_YN", mate, strangerOver), "one row" },
            } },
    };
    const QStringList programs { "QBI050", "QBI090", "QBI070", "QBI075", "QBS150", "QGI105", "QGI275" };
    // (The division head withdraws on the day approval alone.)
    for (const QString &p : programs)
        setException(Team, p.toLatin1().constData(), "N");
    setException(head, "QBI050", "Y");
    for (const auto &[program, cases] : screens) {
        SCOPED_TRACE(program);
        setException(Team, program, "Y");
        std::vector<WriteCase> writes;
        std::vector<QByteArray> expected;
        expected.reserve(cases.size());
        for (const auto &[user, sql, refusal] : cases) {
            expected.push_back(refusal.toUtf8());
            writes.push_back({ user, sql, expected.back().constData() });
        }
        expectWrites(writes);
        setException(Team, program, "N");
    }
    EXPECT_EQ(fingerprint(read), prints);

    for (const QString &p : programs)
        setException(Team, p.toLatin1().constData(), nullptr);
    setException(head, "QBI050", nullptr);
    const QString written = days + QStringLiteral(" OR WORK_DATE LIKE '2093%'");
    giveBack("QB040MS", written);
    giveBack("QB060MS", written);
    giveBack("QB020MS", QString(written).replace(QLatin1String("WORK_DATE"), QLatin1String("PLAN_DATE")));
    giveBack("QG100MS", labourDays + QStringLiteral(" OR LAB_NO LIKE '1699005_'"));
    giveBack("QG105MS", labourDays + QStringLiteral(" OR LAB_NO LIKE '1699005_'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO LIKE '1699005_'"));
    giveBack("QB080MS", months);
    giveBack("QG110MS", months);
    giveBack("QJ050MS", information);
}

// The day entry, the leave balances and the month closings keep their screens' gates on the
// server, as the screens say them: the day entry's missing rows (QBI040) generated only on the
// days the day approval leaves open to a user outside HR, its rows and clock-in photos changed and
// removed by HR alone (at any time), the maternity leave screen (QBI130, HR's alone) no row but its
// own days', which it adds and removes alone; no balance row of a
// month whose month before is still being worked (QBI100, HR's too); the attendance, overtime and
// pay closings of the staff and the labourers month after month, each taken back only while the
// month after is open.
TEST_F(RolesTest, TheDayEntryBalancesAndClosingMonthsKeepTheirScreensGates)
{
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString yesterday = dayFrom(-1), today = dayFrom(0), tomorrow = dayFrom(1);
    const auto monthAfter = [](const QString &month, int offset) {
        return scalar(*s_admin,
            QStringLiteral("SELECT to_char(to_date('%1', 'YYYYMM') + interval '%2 months', 'YYYYMM')")
                .arg(month)
                .arg(offset));
    };
    const QString current = scalar(*s_admin, QStringLiteral("SELECT insa_work_month(insa_today())"));
    const QString next = monthAfter(current, 1);
    const QString currentEnd = scalar(*s_admin, QStringLiteral("SELECT insa_work_month_end('%1')").arg(current));
    // A day of April 2091 by the pay day, whose month is '209104'.
    const QString april = scalar(*s_admin, QStringLiteral("SELECT insa_work_month_end('209104')"));

    // The mate's days around today, his balances and the closings of the months they fall in, and
    // the day approval's information values, kept aside and given back at the end.
    const QString later = dayFrom(2);
    const QString days = QStringLiteral("('%1', '%2', '%3', '%4')").arg(yesterday, today, tomorrow, later);
    const QString months = QStringLiteral("(insa_work_month('%1'), '%2', '%3')").arg(yesterday, current, next);
    const QString mateDays = QStringLiteral("EMP_NO = '%1' AND WORK_DATE IN %2").arg(mate, days);
    const QString mateBalances = QStringLiteral("EMP_NO = '%1' AND WORK_MONT IN ('%2', '%3')").arg(mate, current, next);
    const QString information = QStringLiteral("INFO_CODE IN ('01', '02')");
    keepAside("QB040MS", mateDays);
    keepAside("QB100MS", mateBalances);
    keepAside("QB080MS", QStringLiteral("CLOS_MONT IN %1").arg(months));
    keepAside("QJ050MS", information);
    s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE %1").arg(mateDays));
    s_admin->execute(QStringLiteral("DELETE FROM QB100MS WHERE %1").arg(mateBalances));
    s_admin->execute(QStringLiteral("UPDATE QB080MS SET WORK_CLOS = '0' WHERE CLOS_MONT IN %1").arg(months));
    // The close time passed all day, past days restricted.
    setDayInformation("00:00:00", "Y");
    s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN,"
                                    " AFF_APPR_YN, FINA_APPR_YN) VALUES ('%2', '%1', '01', 'N', 'N', 'N', 'N'),"
                                    " ('%3', '%1', '01', 'N', 'N', 'N', 'N'), ('%4', '%1', '01', 'N', 'N', 'N', 'N')")
                         .arg(mate, yesterday, today, tomorrow));
    s_admin->execute(QStringLiteral("INSERT INTO QB090MS (WORK_DATE, EMP_NO, GUBUN, WORK_TIME) VALUES"
                                    " ('%2', '%1', '1', '0900'), ('%3', '%1', '1', '0900')")
                         .arg(mate, yesterday, tomorrow));
    s_admin->execute(QStringLiteral("INSERT INTO QB100MS (WORK_MONT, EMP_NO, YEAR_HOLI, N_CLO_HOLI) VALUES"
                                    " ('%2', '%1', 1, 0), ('%3', '%1', 1, 0)")
                         .arg(mate, current, next));

    // The closings: the staff's January to March 2091 closed (February's pay too), April open with
    // a day of its own that HR has not approved, May and June without a row, July closed and August
    // without a day; February's regular pay run open with its results, March's closed. The
    // labourers' February and March closed (February's pay), April without a day; their pay rows of
    // February open, of March and April closed.
    s_admin->execute(QStringLiteral(
        "INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('209101', '1', '1', '0'),"
        " ('209102', '1', '1', '1'),"
        " ('209103', '1', '1', '0'), ('209104', '0', '0', '0'), ('209107', '1', '1', '0')"));
    s_admin->execute(QStringLiteral("INSERT INTO QG110MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES"
                                    " ('209102', '1', '1', '1'), ('209103', '1', '1', '0')"));
    s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN,"
                                    " AFF_APPR_YN, FINA_APPR_YN) VALUES ('%2', '%1', '01', 'N', 'N', 'N', 'N')")
                         .arg(mate, april));
    s_admin->execute(QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_CLOSE_YN) VALUES ('209102', '01', 'N'),"
                                    " ('209103', '01', 'Y')"));
    s_admin->execute(QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_RCAL_YN) VALUES"
                                    " ('209102', '01', '%1', 'N')")
                         .arg(mate));
    s_admin->execute(QStringLiteral("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, PAY_CLOSE_YN) SELECT M, MIN(LAB_NO), Y"
                                    " FROM QG010MS, (VALUES ('209102', 'N'), ('209103', 'Y'), ('209104', 'Y')) V(M, Y)"
                                    " GROUP BY M, Y"));

    const auto entry = [&](const char *sql, const QString &day) { return QString::fromUtf8(sql).arg(mate, day); };
    const auto closing = [](const char *table, const char *set, const char *month) {
        return QStringLiteral("UPDATE %1 SET %2 WHERE CLOS_MONT = '%3'")
            .arg(QLatin1String(table), QLatin1String(set), QLatin1String(month));
    };
    const char *update = "UPDATE QB040MS SET WORK_KIND = '21' WHERE EMP_NO = '%1' AND WORK_DATE = '%2'";
    const char *remove = "DELETE FROM QB040MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'";
    const char *photos = "DELETE FROM QB090MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'";
    const char *balance = "UPDATE QB100MS SET YEAR_HOLI = 9 WHERE EMP_NO = '%1' AND WORK_MONT = '%2'";
    const QStringList read { QStringLiteral("QB040MS"), QStringLiteral("QB080MS"), QStringLiteral("QB090MS"),
        QStringLiteral("QB100MS"), QStringLiteral("QG110MS") };
    const QStringList prints = fingerprint(read);
    const QByteArray pastDay = QStringLiteral("[%1] 지난 일근태 자료는 저장 할수 없습니다.").arg(yesterday).toUtf8();
    const QByteArray periodOpen
        = QStringLiteral("전월급여종료일(%1) 전에는 휴무/휴가 자료를 저장 할수 없습니다.").arg(currentEnd).toUtf8();
    // The team leader on the day entry alone of the screens that write the day rows; the labour
    // keeper on the labourers' attendance and overtime closing (reserved to the HR department, opened
    // here to him) beside their pay closing.
    setException(Team, "QBI040", "Y");
    setException(Team, "QBI130", "N");
    s_admin->execute(QStringLiteral("DELETE FROM ZA160MS WHERE PROGRAM_ID = 'QGI116'"));
    setException(labour, "QGI116", "Y");
    // (Outside HR the day entry only generates the missing rows; a row changed or removed, and its
    // clock-in photos, are HR's.)
    const auto generate = [&](const QString &day) { return generatedDay(mate, day); };
    const char *hrOnly = "화면의 이 작업은 인사 담당자만 저장할 수 있습니다";
    // (It lists no day after today, whoever enters.)
    const auto future = [](const QString &day, const char *action) {
        return QStringLiteral("[%1] 미래 일자의 근태는 %2 할수 없습니다.").arg(day, QString::fromUtf8(action)).toUtf8();
    };
    const QByteArray laterRefused = future(later, "저장"), updateRefused = future(tomorrow, "저장"),
                     removeRefused = future(tomorrow, "삭제");
    const std::vector<WriteCase> cases {
        { Team, generate(yesterday), pastDay.constData() },
        { Team, generate(today), "마감시각(00:00:00)이 경과 하였으므로, 저장 할수 없습니다." },
        { Team, generate(later), laterRefused.constData() },
        { Team, entry(update, tomorrow), hrOnly },
        // (His removals meet the grants first: a table's DELETE is held by those whose screens remove
        // its rows alone.)
        { Team, entry(remove, tomorrow), "permission denied" },
        { Team, entry(photos, tomorrow), "permission denied" },
        { Hr, entry(update, yesterday), "" },
        { Hr, entry(photos, yesterday), "" },
        { Hr, entry(remove, today), "" },
        // (HR's row added or removed is refused by the maternity leave screen's kind too.)
        { Hr, generate(later), "ORA-20985" },
        { Hr, entry(update, tomorrow), updateRefused.constData() },
        { Hr, entry(remove, tomorrow), "ORA-20985" },
        { Hr, entry(photos, tomorrow), removeRefused.constData() },
        // The balances of the month after this one wait for this month's pay period to end.
        { Hr, entry(balance, next), periodOpen.constData() },
        { Hr, entry("DELETE FROM QB100MS WHERE EMP_NO = '%1' AND WORK_MONT = '%2'", next),
            "자료를 삭제 할수 없습니다." },
        { Hr,
            entry("INSERT INTO QB100MS (WORK_MONT, EMP_NO, YEAR_HOLI) SELECT '%2', EMP_NO, 1 FROM QA010MS WHERE"
                  " EMP_NO = '%1'",
                monthAfter(current, 2)),
            "자료를 생성 할수 없습니다." },
        { Hr, entry(balance, current), "" },
        // The staff's closings month after month, the attendance closing over the month's days all
        // approved by HR (the overtime closing over no rows of its own).
        { Hr, closing("QB080MS", "WORK_CLOS = '1'", "209104"), "[2091-04] 미결재 근태 자료가 존재합니다." },
        { Hr, "INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('209108', '1', '0', '0')",
            "[2091-08] 근태 자료가 존재하지 않습니다." },
        { Hr, "INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('209108', '0', '1', '0')", "" },
        { Hr, "INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('209105', '1', '0', '0')",
            "[2091-04] 전월 월근태가 마감되지 않았습니다.\r(전월 월근태를 먼저 마감하시기 바랍니다)" },
        { Hr,
            "INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('209106', '0', '1', '0')"
            " ON CONFLICT (CLOS_MONT) DO UPDATE SET OT_CLOS = '1'",
            "[2091-06] 당월 월OT 마감을 할수 없습니다." },
        { Hr, closing("QB080MS", "WORK_CLOS = '0'", "209101"),
            "[2091-02] 다음월의 월근태가 마감되었으므로, 당월 월근태 마감취소를 할수 없습니다." },
        { Hr, closing("QB080MS", "OT_CLOS = '0'", "209103"), "" },
        { Hr, closing("QB080MS", "PAYM_CLOS = '1'", "209103"),
            "[2091-02] 전월 [급여] 마감되지 않았습니다.\r(전월 [급여] 먼저 마감하시기 바랍니다)" },
        { Hr, closing("QB080MS", "PAYM_CLOS = '0'", "209102"),
            "[2091-03] 다음월의 [급여] 마감되었으므로, 당월 마감취소를 할수 없습니다." },
        // The labourers' closings: the attendance by the month after, the pay by their pay rows.
        { labour, closing("QG110MS", "WORK_CLOS = '0'", "209102"),
            "[2091-03] 다음월의 월근태가 마감되었으므로, 당월 월근태 마감취소를 할수 없습니다." },
        { labour, closing("QG110MS", "OT_CLOS = '0'", "209103"), "" },
        { labour,
            "INSERT INTO QG110MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('209104', '1', '0', '0')"
            " ON CONFLICT (CLOS_MONT) DO UPDATE SET WORK_CLOS = '1'",
            "[2091-04] 근태 자료가 존재하지 않습니다." },
        { labour, closing("QG110MS", "PAYM_CLOS = '1'", "209103"),
            "[2091-02] 전월급여가 마감되지 않았습니다.\r(전월 급여 먼저 마감하시기 바랍니다)" },
        { labour, closing("QG110MS", "PAYM_CLOS = '0'", "209102"),
            "[2091-03] 다음월의 급여가 마감되었습니다.\r당월 마감취소를 할수 없습니다." },
        { labour,
            "INSERT INTO QG110MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('209104', '0', '0', '1')"
            " ON CONFLICT (CLOS_MONT) DO UPDATE SET PAYM_CLOS = '1'",
            "" },
    };
    expectWrites(cases);
    EXPECT_EQ(fingerprint(read), prints);
    // The close time not yet reached, past days open; April's day approved by HR.
    setDayInformation("24:00:00", "N");
    s_admin->execute(QStringLiteral("UPDATE QB040MS SET AFF_APPR_YN = 'Y' WHERE EMP_NO = '%1' AND WORK_DATE = '%2'")
                         .arg(mate, april));
    expectWrites({
        { Team, generate(yesterday), "" },
        { Team, generate(today), "" },
        { Team, generate(later), laterRefused.constData() },
        { Hr, closing("QB080MS", "WORK_CLOS = '1'", "209104"), "" },
    });
    // The maternity leave screen alone adds and removes its own days, on any day, and nothing else;
    // HR's alone.
    setException(Team, "QBI040", "N");
    setException(Team, "QBI130", "Y");
    setException(Hr, "QBI040", "N");
    const auto leaveDay = [&](const char *kind) {
        return QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN,"
                              " AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2', '%3', 'N', 'N', 'N', 'N')")
            .arg(later, mate, QLatin1String(kind));
    };
    setDayInformation("00:00:00", "Y");
    expectWrites({
        { Team, leaveDay("35"), hrOnly },
        { Hr, leaveDay("35"), "" },
        { Hr, leaveDay("01"), "근태구분 35(출산)의 일근태만 추가하거나 삭제할 수 있습니다" },
        { Hr, entry(remove, tomorrow), "근태구분 35(출산)의 일근태만 추가하거나 삭제할 수 있습니다" },
        { Hr, entry(update, yesterday), "ORA-20981" },
    });

    setException(Team, "QBI040", nullptr);
    setException(Team, "QBI130", nullptr);
    setException(Hr, "QBI040", nullptr);
    s_admin->execute(QStringLiteral("INSERT INTO ZA160MS (PROGRAM_ID) VALUES ('QGI116')"));
    setException(labour, "QGI116", nullptr);
    giveBack("QB040MS", mateDays + QStringLiteral(" OR (EMP_NO = '%1' AND WORK_DATE = '%2')").arg(mate, april));
    s_admin->execute(QStringLiteral("DELETE FROM QB090MS WHERE %1").arg(mateDays));
    giveBack("QB100MS", mateBalances);
    giveBack("QB080MS", QStringLiteral("CLOS_MONT LIKE '2091%' OR CLOS_MONT IN ") + months);
    s_admin->execute(QStringLiteral("DELETE FROM QG110MS WHERE CLOS_MONT LIKE '2091%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QD110MS WHERE PAY_YM LIKE '2091%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QD100MS WHERE PAY_YM LIKE '2091%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG120MS WHERE OCCU_MONT LIKE '2091%'"));
    giveBack("QJ050MS", information);
}

// The day entry's generation (PR_QBI050_01) of the team leader's team lands on his own role: the
// server takes each row it makes, one for every employee of the team that the server's own
// reckoning of the generation (insa_generated_day) gives a row, a member's maternity leave read
// alike.
TEST_F(RolesTest, TheTeamLeadersDayGenerationLandsAsTheServerReckonsIt)
{
    const QString today = dayFrom(0);
    const QString month = scalar(*s_admin, QStringLiteral("SELECT insa_work_month(insa_today())"));
    const QString path = scalar(*s_admin,
        QStringLiteral("SELECT insa_dept_path(EMP_AFF_DEPT_CODE, insa_today()) FROM QA010MS WHERE EMP_NO = :pEMP_NO"),
        Team);
    ASSERT_FALSE(path.isEmpty());
    const QString teamDay
        = QStringLiteral("WORK_DATE = '%1' AND insa_row_dept_path(EMP_NO, '%1') LIKE '%2%'").arg(today, path);
    const QString information = QStringLiteral("INFO_CODE IN ('01', '02')");
    keepAside("QB040MS", teamDay);
    keepAside("QJ050MS", information);
    s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE %1").arg(teamDay));
    setDayInformation("24:00:00", "N");
    setException(Team, "QBI040", "Y");
    // One of them on maternity leave today, which the generation reads as the server reckons it.
    const QString mother = scalar(*s_admin,
        QStringLiteral("SELECT MIN(E.EMP_NO) FROM QA010MS E WHERE insa_row_dept_path(E.EMP_NO, '%1') LIKE '%2%' AND"
                       " EXISTS (SELECT 1 FROM insa_generated_day(E.EMP_NO, '%1')) AND NOT EXISTS (SELECT 1 FROM"
                       " QB130MS M WHERE M.EMP_NO = E.EMP_NO AND M.DELI_S_DATE <= '%1')")
            .arg(today, path));
    ASSERT_FALSE(mother.isEmpty());
    const QString working = scalar(
        *s_admin, QStringLiteral("SELECT work_kind FROM insa_generated_day(:pEMP_NO, '%1')").arg(today), mother);
    s_admin->execute(QStringLiteral("INSERT INTO QB130MS (DELI_S_DATE, EMP_NO, DELI_E_DATE) VALUES ('%1', '%2', '%1')")
                         .arg(today, mother));
    EXPECT_NE(scalar(*s_admin,
                  QStringLiteral("SELECT COALESCE((SELECT work_kind FROM insa_generated_day(:pEMP_NO, '%1')), '-')")
                      .arg(today),
                  mother),
        working);
    const QString made = scalar(*s_admin,
        QStringLiteral("SELECT COUNT(*) FROM QA010MS E WHERE insa_row_dept_path(E.EMP_NO, '%1') LIKE '%2%' AND"
                       " EXISTS (SELECT 1 FROM insa_generated_day(E.EMP_NO, '%1'))")
            .arg(today, path));
    EXPECT_GT(made.toInt(), 0);
    {
        auto team = signIn(Team);
        db::Transaction tx(*team);
        try {
            EXPECT_EQ(procs::attendance::runDailyAttendance(*team,
                          { month, today, today, path, QStringLiteral("T"), QStringLiteral("X"), Team,
                              QStringLiteral("127.0.0.1") }),
                made.toInt());
        } catch (const db::DbError &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
    s_admin->execute(
        QStringLiteral("DELETE FROM QB130MS WHERE DELI_S_DATE = '%1' AND EMP_NO = '%2'").arg(today, mother));
    setException(Team, "QBI040", nullptr);
    giveBack("QB040MS", teamDay);
    giveBack("QJ050MS", information);
}

// What the screens give HR or a manager alone, the order of the approval levels, the pay runs'
// closings month after month and a closed retirement settlement hold on the server as the screens
// hold them: the day entries of the staff (QBI040) and the labourers (QGI100) only generate the
// missing rows outside HR, as their generations make them, the maternity leaves' days (QBI130) and
// the shift hours' rows (QBI010) are HR's to add and remove (no manager's, in HR or not), a shift's
// in-use flag HR's or a manager's; no level below HR's is
// given or withdrawn on a row HR approved, none withdrawn under a higher one (the application's
// part approval is none); a pay run is reopened only while the month after is open and closed
// only after the month before, over its month's closings and with results; a settlement its filing
// closed is neither changed nor removed, and its filing's cancellation opens the whole year.
TEST_F(RolesTest, ScreensThatReserveChangesKeepTheirLevelsAndClosingsInOrder)
{
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const QString keeper = QStringLiteral("10190014");
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString teamDept
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Team);
    const QString labourDept
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), labour);
    s_admin->execute(
        QStringLiteral("INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME, USE_YN)"
                       " VALUES ('2093-08-01', '%1', '01', '0900', '1800', 'Y')")
            .arg(teamDept));
    // The mate's day of yesterday, and none the day before (the day entry takes no day after today;
    // the demo's kept aside).
    const QString entered = dayFrom(-1), missing = dayFrom(-2);
    const QString mateDays = QStringLiteral("EMP_NO = '%1' AND WORK_DATE IN ('%2', '%3')").arg(mate, entered, missing);
    keepAside("QB040MS", mateDays);
    s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE %1").arg(mateDays));
    s_admin->execute(QStringLiteral(
        "INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN)"
        " VALUES ('%2', '%1', '01', 'N', 'N', 'N', 'N')")
                         .arg(mate, entered));
    s_admin->execute(QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE)"
                                    " VALUES ('16990031', '정', '%1', '%1', '2090-01-01')")
                         .arg(labourDept));
    s_admin->execute(QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, ATTE_TIME, LEAV_TIME,"
                                    " TEAM_APPR_YN, AFF_APPR_YN) VALUES ('16990031', '2093-08-11', '1', '0900',"
                                    " '1800', 'N', 'N')"));
    // His days off after night shifts: of ten hours and a minute (the 21st), of ten hours (the 24th).
    s_admin->execute(QStringLiteral(
        "INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, WORK_PART, TEAM_APPR_YN, AFF_APPR_YN) VALUES"
        " ('16990031', '2093-08-20', '0', 'NT1', 'N', 'N'), ('16990031', '2093-08-21', '1', '99', 'N', 'N'),"
        " ('16990031', '2093-08-23', '0', 'NT1', 'N', 'N'), ('16990031', '2093-08-24', '1', '99', 'N', 'N')"));
    s_admin->execute(QStringLiteral(
        "INSERT INTO QB090MS (WORK_DATE, EMP_NO, GUBUN, WORK_TIME) VALUES ('2093-08-20', '16990031', '1',"
        " '209308200830'), ('2093-08-20', '16990031', '1', '209308202100'), ('2093-08-20', '16990031', '2',"
        " '209308210701'), ('2093-08-23', '16990031', '1', '209308232100'), ('2093-08-23', '16990031', '2',"
        " '209308240700')"));
    // The mate's overtime on past days of open months (the day's approval lists no day after today;
    // everyone's overtime of those days kept aside): the team's and the division's approvals, HR's
    // alone, the part approval over the team's, none; his plan of a day HR approved.
    const QString bothDay = dayFrom(-12), hrDay = dayFrom(-11), partDay = dayFrom(-10), openDay = dayFrom(-9);
    const QString overtimeDays = QStringLiteral("WORK_DATE BETWEEN '%1' AND '%2'").arg(bothDay, openDay);
    const QString overtimeMonths
        = QStringLiteral("CLOS_MONT IN (insa_work_month('%1'), insa_work_month('%2'))").arg(bothDay, openDay);
    keepAside("QB060MS", overtimeDays);
    keepAside("QB080MS", overtimeMonths);
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE %1").arg(overtimeDays));
    s_admin->execute(QStringLiteral("UPDATE QB080MS SET WORK_CLOS = '0', OT_CLOS = '0' WHERE %1").arg(overtimeMonths));
    s_admin->execute(QStringLiteral(
        "INSERT INTO QB060MS (EMP_NO, WORK_DATE, BGN_TIME, END_TIME, DAY_E_OT, SECT_APPR_YN, PART_APPR_YN, "
        "BON_APPR_YN,"
        " AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2', '1800', '2000', 2, 'Y', 'N', 'Y', 'N', 'N'),"
        " ('%1', '%3', '1800', '2000', 2, 'N', 'N', 'N', 'Y', 'N'),"
        " ('%1', '%4', '1800', '2000', 2, 'Y', 'Y', 'N', 'N', 'N'),"
        " ('%1', '%5', '1800', '2000', 2, 'N', 'N', 'N', 'N', 'N')")
                         .arg(mate, bothDay, hrDay, partDay, openDay));
    s_admin->execute(
        QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN,"
                       " AFF_APPR_YN, FINA_APPR_YN) VALUES ('209308', '%1', '2093-08-13', '01', 'N', 'N', 'Y', 'N')")
            .arg(mate));
    // The regular pay runs of February and March 2093 closed, April's and May's open with results,
    // May's attendance and overtime closed.
    s_admin->execute(QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_CLOSE_YN) VALUES ('209302', '01', 'Y'),"
                                    " ('209303', '01', 'Y'), ('209304', '01', 'N'), ('209305', '01', 'N')"));
    s_admin->execute(QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_RCAL_YN) VALUES"
                                    " ('209304', '01', '%1', 'N'), ('209305', '01', '%1', 'N')")
                         .arg(mate));
    s_admin->execute(QStringLiteral("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES"
                                    " ('209305', '1', '1', '0')"));
    // Two interim settlements of 2093 that the filing closed, one calculated and open, one not
    // calculated; of 20 December, which the interim screen counts in 2094, one numbered, one not.
    s_admin->execute(QStringLiteral(
        "INSERT INTO QE010MS SELECT (jsonb_populate_record(NULL::QE010MS, to_jsonb(x) || "
        "jsonb_build_object('emp_no',"
        " v.emp, 'rcal_ret_date', v.day, 'rcal_type', '2', 'rcal_calc_yn', v.calc, 'rcal_close_yn', v.closed,"
        " 'rcal_mng_no', v.mng, 'rcal_bgn_date', v.day, 'rcal_end_date', v.day))).* FROM (SELECT * FROM QE010MS"
        " LIMIT 1) x, (VALUES ('%1', '2093-03-31', 'Y', 'Y',"
        " NULL), ('%2', '2093-03-31', 'Y', 'Y', NULL), ('%1', '2093-06-30', 'Y', 'N', NULL), ('%2', '2093-06-30',"
        " 'N', 'N', NULL), ('%1', '2093-12-20', 'Y', 'N', '20940001'), ('%2', '2093-12-20', 'N', 'N', NULL))"
        " v(emp, day, calc, closed, mng)")
                         .arg(mate, Hr));
    // HR's own reckoning start after his interim settlement of March.
    const QString hrStart
        = scalar(*s_admin, QStringLiteral("SELECT EMP_RET_BGN_DATE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Hr);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_RET_BGN_DATE = '2093-04-01' WHERE EMP_NO = '%1'").arg(Hr));
    const QString information = QStringLiteral("INFO_CODE IN ('01', '02')");
    keepAside("QJ050MS", information);
    setDayInformation("24:00:00", "N");
    const auto settlement = [](const char *set, const QString &emp, const char *day) {
        return QStringLiteral("UPDATE QE010MS SET %1 WHERE EMP_NO = '%2' AND RCAL_RET_DATE = '%3'")
            .arg(QLatin1String(set), emp, QLatin1String(day));
    };
    // A settlement row as the screens add it, blank, from the employee's reckoning start, or with
    // one column more.
    const auto blankSettlement = [](const QString &emp, const char *day, const char *type, const char *column = nullptr,
                                     const char *value = nullptr) {
        return QStringLiteral("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_BGN_DATE, RCAL_END_DATE,"
                              " RCAL_RET_AMT%4) SELECT '%1', '%2', '%3', EMP_RET_BGN_DATE, '%2', 0%5 FROM QA010MS"
                              " WHERE EMP_NO = '%1'")
            .arg(emp, QLatin1String(day), QLatin1String(type),
                column ? QStringLiteral(", %1").arg(QLatin1String(column)) : QString(),
                value ? QStringLiteral(", %1").arg(QLatin1String(value)) : QString());
    };
    const auto overtime = [&](const char *set, const QString &day) {
        return QStringLiteral("UPDATE QB060MS SET %1 WHERE EMP_NO = '%2' AND WORK_DATE = '%3'")
            .arg(QLatin1String(set), mate, day);
    };
    const QByteArray higher
        = QStringLiteral("[%1] 상위 결재가 완료되었으므로, 결재취소 할수 없습니다").arg(bothDay).toUtf8();
    const QByteArray hrDone = QStringLiteral("[%1] 이미 인사부서 결재가 완료 되었습니다").arg(hrDay).toUtf8();
    const auto payRun = [](const char *flag, const char *month) {
        return QStringLiteral("UPDATE QD100MS SET PAY_CLOSE_YN = '%1' WHERE PAY_CODE = '01' AND PAY_YM = '%2'")
            .arg(QLatin1String(flag), QLatin1String(month));
    };
    const QString shift = QStringLiteral(" WHERE DEPT_CODE = '%1' AND WORK_DATE = '2093-08-01'").arg(teamDept);
    const QString mateDay = QStringLiteral(" WHERE EMP_NO = '%1' AND WORK_DATE = '%2'").arg(mate, entered);
    const QString labourerDay = QStringLiteral(" WHERE LAB_NO = '16990031' AND LAB_DATE = '2093-08-11'");
    const auto carried = [](const char *day) {
        return QStringLiteral(" WHERE LAB_NO = '16990031' AND LAB_DATE = '2093-08-%1'").arg(QLatin1String(day));
    };
    const char *nightOnly
        = "화면에서는 전날 야간근무(NT1)를 10시간 넘게 한 노무자의 근태구분만 출근(0)으로 바꿀 수 있습니다";
    const QString hrOnly = QStringLiteral("화면의 이 작업은 인사 담당자만 저장할 수 있습니다");
    const QByteArray hrOnlyText = hrOnly.toUtf8();
    const QStringList read { QStringLiteral("QB010MS"), QStringLiteral("QB020MS"), QStringLiteral("QB040MS"),
        QStringLiteral("QB060MS"), QStringLiteral("QD100MS"), QStringLiteral("QE010MS"), QStringLiteral("QG100MS") };
    const QStringList prints = fingerprint(read);
    expectWrites({
        // The day entries: a day row changed or removed by HR alone, a missing one generated as the
        // generation makes it, and no other (a maternity leave's day, clock times, overtime hours).
        { Team, QStringLiteral("UPDATE QB040MS SET ATTE_TIME = '0500', LEAV_TIME = '2330'") + mateDay,
            hrOnlyText.constData() },
        { Team, QStringLiteral("DELETE FROM QB040MS") + mateDay, "permission denied" },
        { Team, generatedDay(mate, missing), "" },
        { Team,
            QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, WORK_PART, TEAM_APPR_YN, BON_APPR_YN,"
                           " AFF_APPR_YN, FINA_APPR_YN) VALUES ('2093-08-19', '%1', '35', '01', 'N', 'N', 'N', 'N')")
                .arg(mate),
            "화면에서는 근태생성이 만드는 근태(근태구분 01, 근무조 01)만 추가할 수 있습니다" },
        { Team,
            QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, WORK_PART, ATTE_TIME, TEAM_APPR_YN,"
                           " BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('2093-08-19', '%1', '01', '01', '0500',"
                           " 'N', 'N', 'N', 'N')")
                .arg(mate),
            hrOnlyText.constData() },
        { Hr, QStringLiteral("UPDATE QB040MS SET ATTE_TIME = '0500'") + mateDay, "" },
        { labour, QStringLiteral("UPDATE QG100MS SET ATTE_TIME = '0500', LEAV_TIME = '2330'") + labourerDay,
            hrOnlyText.constData() },
        { labour, QStringLiteral("DELETE FROM QG100MS") + labourerDay, "permission denied" },
        // ... and the approval run makes a day off a work day only after a night shift over ten hours.
        { labour, QStringLiteral("UPDATE QG100MS SET WORK_KIND = '0'") + carried("21"), "" },
        { labour, QStringLiteral("UPDATE QG100MS SET WORK_KIND = '0'") + carried("24"), nightOnly },
        { labour, QStringLiteral("UPDATE QG100MS SET WORK_KIND = '0'") + labourerDay, nightOnly },
        { labour, QStringLiteral("UPDATE QG100MS SET WORK_KIND = 'Z'") + carried("21"), nightOnly },
        { labour, QStringLiteral("UPDATE QG100MS SET WORK_KIND = NULL") + carried("21"), nightOnly },
        { labour, QStringLiteral("UPDATE QG100MS SET WORK_KIND = '1'") + carried("20"), nightOnly },
        { labour, generatedLabourDay(QStringLiteral("16990031"), QStringLiteral("2093-08-12")), "" },
        { labour, generatedLabourDay(QStringLiteral("16990031"), QStringLiteral("2093-08-12"), "8, 0, 'N', 'N'"),
            "화면에서는 근태생성이 만드는 근태(" },
        { labour,
            QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, WORK_PART, ATTE_TIME, LEAV_TIME, OT_TIME,"
                           " NI_TIME, TEAM_APPR_YN, AFF_APPR_YN) VALUES ('16990031', '2093-08-12', '1', '01', '0500',"
                           " '2330', 0, 0, 'N', 'N')"),
            "화면에서는 근태생성이 만드는 근태(" },
        // The shift hours: added and removed by HR, the in-use flag by HR or a manager.
        { Team,
            QStringLiteral("INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME, USE_YN)"
                           " VALUES ('2093-08-02', '%1', '01', '0300', '2300', 'Y')")
                .arg(teamDept),
            hrOnlyText.constData() },
        { Team, QStringLiteral("UPDATE QB010MS SET USE_YN = 'N'") + shift, "" },
        { Team, QStringLiteral("UPDATE QB010MS SET WORK_S_TIME = '0300'") + shift,
            "WORK_S_TIME 항목을 저장할 수 없습니다" },
        { keeper, QStringLiteral("UPDATE QB010MS SET USE_YN = 'N'") + shift,
            "인사 담당자나 부서장만 저장할 수 있습니다" },
        { keeper, QStringLiteral("DELETE FROM QB010MS") + shift, "permission denied" },
        { Hr, QStringLiteral("DELETE FROM QB010MS") + shift, "" },
        // The levels in their order.
        { Team, overtime("SECT_APPR_YN = 'N'", bothDay), higher.constData() },
        { Team, overtime("SECT_APPR_YN = 'Y'", hrDay), hrDone.constData() },
        { Hr, overtime("SECT_APPR_YN = 'Y'", hrDay), hrDone.constData() },
        { Team, overtime("SECT_APPR_YN = 'N'", partDay), "" },
        { Team, overtime("SECT_APPR_YN = 'Y'", openDay), "" },
        { Hr, overtime("BON_APPR_YN = 'N'", bothDay), "" },
        { Team,
            QStringLiteral("UPDATE QB020MS SET TEAM_APPR_YN = 'Y' WHERE EMP_NO = '%1' AND PLAN_DATE = '2093-08-13'")
                .arg(mate),
            "이미 인사부서 결재가 완료 되었습니다" },
        // The pay runs' closings month after month.
        { Hr, payRun("N", "209302"), "[2093-03] 다음월의 [급여] 마감되었으므로, 당월 마감취소를 할수 없습니다." },
        { Hr, payRun("N", "209303"), "" },
        { Hr, payRun("Y", "209305"),
            "[2093-04] 전월 [급여] 마감되지 않았습니다.\r(전월 [급여] 먼저 마감하시기 바랍니다)" },
        { Hr, payRun("Y", "209304"), "[2093-04] 월근태 미마감 상태 이므로, [급여] 마감 할수 없습니다." },
        // The retirement settlements.
        { Hr, settlement("RCAL_RET_AMT = RCAL_RET_AMT + 10000000", mate, "2093-03-31"), "퇴직정산이 마감되었으므로" },
        { Hr, QStringLiteral("DELETE FROM QE010MS WHERE EMP_NO = '%1' AND RCAL_RET_DATE = '2093-03-31'").arg(mate),
            "퇴직정산이 마감되었으므로" },
        { Hr, settlement("RCAL_CLOSE_YN = 'N'", mate, "2093-03-31"), "2093년 퇴직정산의 마감을 모두 함께 취소합니다" },
        { Hr,
            QStringLiteral("UPDATE QE010MS SET RCAL_CLOSE_YN = 'N' WHERE RCAL_RET_DATE = '2093-03-31' AND"
                           " RCAL_CLOSE_YN = 'Y'"),
            "" },
        { Hr, settlement("RCAL_RET_AMT = RCAL_RET_AMT + 1, RCAL_CLOSE_YN = 'Y'", mate, "2093-06-30"),
            "퇴직정산의 마감은" },
        { Hr, settlement("RCAL_CLOSE_YN = 'Y'", mate, "2093-06-30"), "" },
        { Hr, settlement("RCAL_CLOSE_YN = 'Y'", Hr, "2093-06-30"), "계산된 정산에만" },
        // Nothing of a year whose filing is made is saved, added or removed, though the row itself
        // is open.
        { Hr, settlement("RCAL_RET_AMT = 5", Hr, "2093-06-30"), "파일생성이 완료되었으므로, 저장 할수 없습니다." },
        { Hr, QStringLiteral("DELETE FROM QE010MS WHERE EMP_NO = '%1' AND RCAL_RET_DATE = '2093-06-30'").arg(Hr),
            "파일생성이 완료되었으므로, 삭제 할수 없습니다." },
        { Hr, blankSettlement(mate, "2093-07-31", "2"), "파일생성이 완료되었으므로, 저장 할수 없습니다." },
        // The interim targets: a blank row of a serving employee added, an unnumbered one removed;
        // no row with a flag, a number or an amount, nor a retirement settlement of a serving
        // employee, nor a numbered (processed) row removed.
        { Hr, blankSettlement(Hr, "2093-12-24", "2"), "" },
        { Hr, QStringLiteral("DELETE FROM QE010MS WHERE EMP_NO = '%1' AND RCAL_RET_DATE = '2093-12-20'").arg(Hr), "" },
        { Hr, blankSettlement(Hr, "2093-12-24", "2", "RCAL_CALC_YN", "'N'"), "빈 정산 자료" },
        { Hr, blankSettlement(Hr, "2093-12-24", "2", "RCAL_MNG_NO", "'20940002'"), "빈 정산 자료" },
        { Hr, blankSettlement(Hr, "2093-12-24", "2", "RCAL_HONR_AMT", "900000000"), "빈 정산 자료" },
        { Hr, blankSettlement(Hr, "2093-12-24", "1"), "정산구분" },
        { Hr, QStringLiteral("DELETE FROM QE010MS WHERE EMP_NO = '%1' AND RCAL_RET_DATE = '2093-12-20'").arg(mate),
            "관리번호가 있는(정산된) 퇴직정산 자료는" },
    });
    // The maternity leave screen adds its own days for HR alone.
    setException(Team, "QBI040", "N");
    expectWrites({
        { Team,
            QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN,"
                           " FINA_APPR_YN) VALUES ('2093-08-18', '%1', '35', 'N', 'N', 'N', 'N')")
                .arg(mate),
            hrOnlyText.constData() },
        { Hr,
            QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, TEAM_APPR_YN, BON_APPR_YN, AFF_APPR_YN,"
                           " FINA_APPR_YN) VALUES ('2093-08-18', '%1', '35', 'N', 'N', 'N', 'N')")
                .arg(mate),
            "" },
    });
    // An HR user who is also a manager only changes the in-use flag of a shift, as a manager.
    const QString hrDuty
        = scalar(*s_admin, QStringLiteral("SELECT EMP_DUTY_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Hr);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_DUTY_CODE = '04' WHERE EMP_NO = '%1'").arg(Hr));
    const char *noManager = "화면의 이 작업은 부서장이 아닌 인사 담당자만 저장할 수 있습니다";
    expectWrites({
        { Hr,
            QStringLiteral("INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME, USE_YN)"
                           " VALUES ('2093-08-02', '%1', '01', '0900', '1800', 'Y')")
                .arg(teamDept),
            noManager },
        { Hr, QStringLiteral("DELETE FROM QB010MS") + shift, noManager },
        { Hr, QStringLiteral("UPDATE QB010MS SET USE_YN = 'N'") + shift, "" },
    });
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_DUTY_CODE = %1 WHERE EMP_NO = '%2'")
                         .arg(hrDuty.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(hrDuty), Hr));
    EXPECT_EQ(fingerprint(read), prints);

    setException(Team, "QBI040", nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QB010MS WHERE WORK_DATE LIKE '2093%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE PLAN_DATE LIKE '2093%'"));
    giveBack("QB040MS", QStringLiteral("WORK_DATE LIKE '2093%' OR (") + mateDays + u')');
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE WORK_DATE LIKE '2093%'"));
    giveBack("QB060MS", overtimeDays);
    giveBack("QB080MS", overtimeMonths);
    s_admin->execute(QStringLiteral("DELETE FROM QG100MS WHERE LAB_NO = '16990031'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB090MS WHERE EMP_NO = '16990031'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO = '16990031'"));
    s_admin->execute(QStringLiteral("DELETE FROM QD110MS WHERE PAY_YM LIKE '2093%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QD100MS WHERE PAY_YM LIKE '2093%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB080MS WHERE CLOS_MONT LIKE '2093%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QE010MS WHERE RCAL_RET_DATE LIKE '2093%'"));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_RET_BGN_DATE = %1 WHERE EMP_NO = '%2'")
                         .arg(hrStart.isEmpty() ? QStringLiteral("NULL") : QStringLiteral("'%1'").arg(hrStart), Hr));
    giveBack("QJ050MS", information);
}

// The overtime worked (QBI250, QB070MS) as the RFID screen writes it, for every writer: the
// extended hours no more than the times give under its rule set (lowered by hand, never raised;
// the shift by the day's attendance row), only on a day whose daily attendance is of a kind it
// opens ('01', '02', '07', '22', '23') and none on which a row of the day carries HR's approval,
// HR's own saves too. Four past days of an open month of one of the team leader's people whom the
// screen lists: a work day on a shift of 09:00-18:00, a day off ('21'), a day HR approved on
// another's row, and a work day with his row.
TEST_F(RolesTest, TheOvertimeWorkedKeepsItsScreensHoursAndDays)
{
    const QString teamDept
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Team);
    const QString emp = scalar(*s_admin,
        QStringLiteral("SELECT MIN(EMP_NO) FROM QA010MS E WHERE EMP_AFF_DEPT_CODE = :pEMP_NO AND EMP_RET_DATE IS NULL"
                       " AND EMP_POS_CODE = ANY (insa_rfid_positions()) AND NOT EXISTS (SELECT 1 FROM QA140HS H WHERE"
                       " H.EMP_NO = E.EMP_NO AND H.ANN_AFF_DEPT_CODE <> E.EMP_AFF_DEPT_CODE)"),
        teamDept);
    ASSERT_FALSE(emp.isEmpty());
    const QStringList days = scalar(*s_admin,
        QStringLiteral("SELECT string_agg(x, ',' ORDER BY x) FROM (SELECT to_char(d, 'YYYY-MM-DD') x FROM"
                       " generate_series(insa_today()::date - 40, insa_today()::date - 1, interval '1 day') d"
                       " WHERE NOT EXISTS (SELECT 1 FROM QB080MS WHERE CLOS_MONT = insa_work_month(to_char(d,"
                       " 'YYYY-MM-DD')) AND (OT_CLOS = '1' OR WORK_CLOS = '1')) AND to_char(d, 'YYYY-MM-DD') >="
                       " (SELECT EMP_ENT_DATE FROM QA010MS WHERE EMP_NO = :pEMP_NO) ORDER BY d DESC LIMIT 4) y"),
        emp)
                                 .split(u',');
    ASSERT_EQ(days.size(), 4);
    const QString &work = days[0], &off = days[1], &approved = days[2], &kept = days[3];
    const QString inDays = QStringLiteral("WORK_DATE IN ('%1')").arg(days.join(QStringLiteral("', '")));
    keepAside("QB070MS", inDays);
    keepAside("QB040MS", inDays + QStringLiteral(" AND EMP_NO = '%1'").arg(emp));
    s_admin->execute(QStringLiteral("DELETE FROM QB070MS WHERE %1").arg(inDays));
    s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE %1 AND EMP_NO = '%2'").arg(inDays, emp));
    s_admin->execute(QStringLiteral("INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME,"
                                    " USE_YN) VALUES ('2001-01-01', '%1', '93', '0900', '1800', 'Y')")
                         .arg(teamDept));
    s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, WORK_PART) VALUES"
                                    " ('%2', '%1', '01', '93'), ('%3', '%1', '21', '99'), ('%4', '%1', '01', '93'),"
                                    " ('%5', '%1', '01', '93')")
                         .arg(emp, work, off, approved, kept));
    s_admin->execute(QStringLiteral("INSERT INTO QB070MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT,"
                                    " OT_REAS, SECT_APPR_YN, PART_APPR_YN, AFF_APPR_YN) VALUES ('%2', '%1', '0900',"
                                    " '2100', 3, 0, 'x', 'N', 'N', 'N'), ('%3', '%1', '0900', '2100', 3, 0, 'x', 'N',"
                                    " 'N', 'N'), ('%4', '10000001', '0900', '1800', 0, 0, 'x', 'N', 'N', 'Y')")
                         .arg(emp, kept, off, approved));

    const auto worked = [&](const QString &day, const char *times, const char *hours) {
        return QStringLiteral("INSERT INTO QB070MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS,"
                              " SECT_APPR_YN, PART_APPR_YN, AFF_APPR_YN) VALUES ('%1', '%2', %3, %4, '마감', 'N', 'N',"
                              " 'N')")
            .arg(day, emp, QLatin1String(times), QLatin1String(hours));
    };
    const auto his = [&](const QString &day, const QString &change) {
        return change == u"DELETE"
            ? QStringLiteral("DELETE FROM QB070MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'").arg(emp, day)
            : QStringLiteral("UPDATE QB070MS SET %3 WHERE EMP_NO = '%1' AND WORK_DATE = '%2'").arg(emp, day, change);
    };
    const char *raised = "연장시간이 실제 근무연장시간보다 더 많습니다";
    const char *nightRaised = "심야시간이 실제 근무심야시간보다 더 많습니다";
    const char *kinds = "01, 02, 07, 22, 23인 날의 연장근로 실적만";
    const char *closed = "인사부서 OT 결재가 완료되었으므로";
    expectWritesKeep(
        {
            // The hours typed above what 09:00-21:00 gives on the shift (3 extended, no night) or
            // 09:00-23:00 (4.5 extended, an hour of night) are refused, the computed ones and lower
            // ones land.
            { Team, worked(work, "'0900', '1800'", "40, 20"), raised },
            { Team, worked(work, "'0900', '2100'", "4, 0"), raised },
            { Team, worked(work, "'0900', '2100'", "3, 0"), "" },
            { Team, worked(work, "'0900', '2100'", "2, 1"), nightRaised },
            { Team, worked(work, "'0900', '2300'", "4.5, 1"), "" },
            { Team, worked(work, "'0900', '2300'", "2, 0.5"), "" },
            { Team, worked(work, "'0900', '2300'", "4.5, 1.5"), nightRaised },
            { Team, his(kept, QStringLiteral("DAY_N_OT = 20")), nightRaised },
            { Team, his(kept, QStringLiteral("DAY_E_OT = 9")), raised },
            { Team, his(kept, QStringLiteral("END_TIME = '2359', DAY_E_OT = 5.5")), raised },
            { Team, his(kept, QStringLiteral("END_TIME = '2200', DAY_E_OT = 3.5")), "" },
            { Team, his(kept, QStringLiteral("DAY_E_OT = 1.5")), "" },
            { Team, his(kept, QStringLiteral("DELETE")), "" },
            // A day off is none of the screen's days: no row added, changed or removed there.
            { Team, worked(off, "'0900', '2100'", "0, 0"), kinds },
            { Team, his(off, QStringLiteral("DAY_E_OT = 0")), kinds },
            { Team, his(off, QStringLiteral("DELETE")), kinds },
            { Hr, worked(off, "'0900', '2100'", "0, 0"), kinds },
            // A day on which HR approved a row is closed to every writer.
            { Team, worked(approved, "'0900', '2100'", "3, 0"), closed },
            { Hr, worked(approved, "'0900', '2100'", "3, 0"), closed },
            { Hr, worked(work, "'0900', '1800'", "40, 20"), raised },
            { Hr, worked(work, "'0900', '2100'", "3, 20"), nightRaised },
            { Hr, worked(work, "'0900', '2100'", "3, 0"), "" },
        },
        { QStringLiteral("QB070MS"), QStringLiteral("QB040MS") });

    s_admin->execute(QStringLiteral("DELETE FROM QB010MS WHERE WORK_DATE = '2001-01-01' AND WORK_PART = '93'"));
    giveBack("QB040MS", inDays + QStringLiteral(" AND EMP_NO = '%1'").arg(emp));
    giveBack("QB070MS", inDays);
}

// The overtime applications (QB060MS) as their screens open them, for every writer: the
// application (QBI065) only on a day planned as work ('01'), late ('02') or a trip ('07'), HR's
// removal on any day; the entry by employee (QBI060) on those and the half days ('22', '23'), none
// on a day on which HR approved an application; both only with the work place, but the generated
// overtime of a night shift, which writes none. An application refused on an annual leave day
// leaves the day's generation as it was (the leave stays a leave). Days of an open month of 2094:
// planned work (with the night shift '93'), annual leave, rest, none, late, a morning half day, and
// work on a day HR approved another's application; the employee's application on the leave day
// kept from before.
TEST_F(RolesTest, ApplicationsGoOnlyOnTheDaysTheirScreensOpenWithTheirWorkPlace)
{
    const QString mate = staffsColleague();
    ASSERT_FALSE(mate.isEmpty());
    const QString teamDept
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Team);
    const QString work = QStringLiteral("2094-03-02"), leave = QStringLiteral("2094-03-03"),
                  rest = QStringLiteral("2094-03-04"), none = QStringLiteral("2094-03-05"),
                  late = QStringLiteral("2094-03-06"), half = QStringLiteral("2094-03-09"),
                  locked = QStringLiteral("2094-03-10");
    s_admin->execute(QStringLiteral("INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME,"
                                    " WORK_O_TIME, WORK_N_TIME, USE_YN) VALUES ('2001-01-01', '%1', '93', '2200',"
                                    " '0700', '0', '7', 'Y')")
                         .arg(teamDept));
    for (const QString &emp : { Staff, mate })
        s_admin->execute(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART)"
                                        " SELECT insa_work_month(D), '%1', D, K, P FROM (VALUES ('%2', '01', '93'),"
                                        " ('%3', '32', '99'), ('%4', '21', '99'), ('%5', '02', '99'), ('%6', '22',"
                                        " '99'), ('%7', '01', '93')) V(D, K, P)")
                             .arg(emp, work, leave, rest, late, half, locked));
    s_admin->execute(QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT,"
                                    " OT_REAS, BIGO, SECT_APPR_YN, PART_APPR_YN, BON_APPR_YN, AFF_APPR_YN,"
                                    " FINA_APPR_YN) VALUES ('%1', '10000001', '1800', '2000', 0, 0, 'x', 'x', 'Y', 'N',"
                                    " 'Y', 'Y', 'N'), ('%2', '%3', '1800', '2000', 0, 0, 'x', 'x', 'N', 'N', 'N', 'N',"
                                    " 'N'), ('%4', '%3', '1800', '2000', 0, 0, 'x', 'x', 'N', 'N', 'N', 'N', 'N')")
                         .arg(locked, leave, Staff, work));
    const auto applied = [](const QString &emp, const QString &day, const char *place) {
        return QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS,"
                              " BIGO, SECT_APPR_YN, PART_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES"
                              " ('%1', '%2', '1800', '2000', 0, 0, '업무 마감', %3, 'N', 'N', 'N', 'N', 'N')")
            .arg(day, emp, QString::fromUtf8(place));
    };
    // The night shift's generation: its times and night hours, its reason, no work place.
    const auto generated = [](const QString &emp, const QString &day, const char *times) {
        return QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS,"
                              " SECT_APPR_YN, PART_APPR_YN, BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES"
                              " ('%1', '%2', %3, 0, 7, '근무NT(야간외)', 'N', 'N', 'N', 'N', 'N')")
            .arg(day, emp, QLatin1String(times));
    };
    const auto his = [](const QString &emp, const QString &day, const QString &change) {
        return change == u"DELETE"
            ? QStringLiteral("DELETE FROM QB060MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2'").arg(emp, day)
            : QStringLiteral("UPDATE QB060MS SET %3 WHERE EMP_NO = '%1' AND WORK_DATE = '%2'").arg(emp, day, change);
    };
    const QString leaveDay
        = scalar(*s_admin, QStringLiteral("SELECT work_kind FROM insa_generated_day(:pEMP_NO, '%1')").arg(leave), mate);
    EXPECT_EQ(leaveDay, QStringLiteral("32"));
    const char *applicationDays = "01, 02, 07인 날의 OT 자료만 저장";
    const char *entryDays = "01, 02, 07, 22, 23인 날의 OT 자료만 저장";
    const char *place = "근무지를 입력해야 합니다";
    const QStringList tables { QStringLiteral("QB060MS"), QStringLiteral("QB020MS") };
    // (The team leader with the application alone; HR with both screens.)
    setException(Team, "QBI060", "N");
    expectWritesKeep(
        {
            // The employee's own applications: none on a leave, rest, unplanned or half day, none
            // without a work place, on a work or late day with one.
            { Staff, applied(Staff, leave, "'본관'"), applicationDays },
            { Staff, applied(Staff, rest, "'본관'"), applicationDays },
            { Staff, applied(Staff, none, "'본관'"), applicationDays },
            { Staff, applied(Staff, half, "'본관'"), applicationDays },
            { Staff, his(Staff, leave, "END_TIME = '2100'"), applicationDays },
            { Staff, his(Staff, leave, "DELETE"), "01, 02, 07인 날의 OT 자료만 삭제" },
            { Staff, his(Staff, work, "WORK_DATE = '" + leave + "'"), applicationDays },
            { Staff, applied(Staff, late, "NULL"), place },
            { Staff, applied(Staff, late, "' '"), place },
            { Staff, his(Staff, work, "BIGO = ''"), place },
            { Staff, his(Staff, work, "END_TIME = '2100', BIGO = NULL"), place },
            { Staff, applied(Staff, late, "'본관'"), "" },
            { Staff, his(Staff, work, "END_TIME = '2100', BIGO = '별관'"), "" },
            // The team leader for his people: the same days; the night shift's generation on the
            // work day without a work place, not other times under its reason.
            { Team, applied(mate, leave, "'본관'"), applicationDays },
            { Team, applied(mate, work, "NULL"), place },
            { Team, generated(mate, work, "'1800', '2000'"), place },
            { Team, generated(mate, work, "'2200', '0700'"), "" },
            { Team, applied(mate, work, "'본관'"), "" },
            // HR: no application on a leave day, but the removal of one there.
            { Hr, applied(mate, leave, "'본관'"), "인 날의 OT 자료만 저장" },
            { Hr, his(Staff, leave, "DELETE"), "" },
        },
        tables);
    EXPECT_EQ(
        scalar(*s_admin, QStringLiteral("SELECT work_kind FROM insa_generated_day(:pEMP_NO, '%1')").arg(leave), mate),
        leaveDay);
    // The day's plan changed to a half day at the same time as an application of the day: the
    // application waits for the plan's change and then finds the day closed to it.
    setException(Team, "QBI020", "Y");
    const QString planOf
        = QStringLiteral("UPDATE QB020MS SET WORK_KIND = '%3' WHERE EMP_NO = '%1' AND PLAN_DATE = '%2'");
    expectRaces({ { Team, planOf.arg(mate, work, QStringLiteral("23")), applied(mate, work, "'본관'"), applicationDays,
        planOf.arg(mate, work, QStringLiteral("01")) } });

    // The entry by employee, the team leader's by exception: the half days too, not a day on which
    // HR approved an application, HR's own entry neither.
    setException(Team, "QBI060", "Y");
    setException(Team, "QBI065", "N");
    expectWritesKeep(
        {
            { Team, applied(mate, half, "'본관'"), "" },
            { Team, applied(mate, work, "'본관'"), "" },
            { Team, applied(mate, leave, "'본관'"), entryDays },
            { Team, applied(mate, none, "'본관'"), entryDays },
            { Team, applied(mate, half, "NULL"), place },
            { Team, applied(mate, locked, "'본관'"), "인사부서 OT 결재가 완료되었으므로, 저장 할수 없습니다" },
            { Hr, applied(mate, locked, "'본관'"), "결재가 완료" },
        },
        tables);

    for (const char *program : { "QBI020", "QBI060", "QBI065" })
        setException(Team, program, nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE WORK_DATE LIKE '2094-03-%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE PLAN_DATE LIKE '2094-03-%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB010MS WHERE WORK_DATE = '2001-01-01' AND WORK_PART = '93'"));
}

// The day entries' generations (the staff's QBI040, the labourers' QGI100) add a missing row only
// on a day they generate, as they refuse it: for every user no day on which a row carries HR's
// approval; outside HR none on which the team approved a row of the department the generation
// runs over (the staff's team, the labourers listed under the labourer's work area), another
// team's approval leaving the day open; a labourer's past day not while the dates are restricted.
// The team leader's and the labour keeper's own generations of an open day land. Today approved by
// HR (on another department's row), then by the team, then by another team; yesterday open;
// labourers of the keeper's department (one to generate, one approved) and of another.
TEST_F(RolesTest, TheDayGenerationsKeepToTheDaysTheyGenerate)
{
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const auto deptOf = [](const QString &emp) {
        return scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), emp);
    };
    const QString teamDept = deptOf(Team), labourDept = deptOf(labour);
    ASSERT_NE(teamDept, labourDept);
    const QString other = scalar(*s_admin,
        QStringLiteral("SELECT MIN(EMP_NO) FROM QA010MS WHERE EMP_RET_DATE IS NULL AND left(insa_row_dept_path(EMP_NO,"
                       " insa_today()), 20) <> left(insa_row_dept_path(:pEMP_NO, insa_today()), 20)"),
        mate);
    ASSERT_FALSE(other.isEmpty());
    const QString today = dayFrom(0), yesterday = dayFrom(-1);
    const QString inDays = QStringLiteral("IN ('%1', '%2')").arg(today, yesterday);
    // Both days in open months whose labour pay is not run (which takes no labourer's day after it).
    ASSERT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT COUNT(*) FROM unnest(ARRAY['%1', '%2']) d WHERE EXISTS (SELECT 1 FROM QG120MS"
                                 " WHERE OCCU_MONT = insa_work_month(d)) OR EXISTS (SELECT 1 FROM QB080MS WHERE"
                                 " CLOS_MONT = insa_work_month(d) AND WORK_CLOS = '1') OR EXISTS (SELECT 1 FROM QG110MS"
                                 " WHERE CLOS_MONT = insa_work_month(d) AND WORK_CLOS = '1')")
                      .arg(today, yesterday)),
        QStringLiteral("0"));
    const QString information = QStringLiteral("INFO_CODE IN ('01', '02')");
    keepAside("QB040MS", "WORK_DATE " + inDays);
    keepAside("QG100MS", "LAB_DATE " + inDays);
    keepAside("QJ050MS", information);
    s_admin->execute("DELETE FROM QB040MS WHERE WORK_DATE " + inDays);
    s_admin->execute("DELETE FROM QG100MS WHERE LAB_DATE " + inDays);
    s_admin->execute(
        QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, LAB_BGN_DATE) VALUES"
                       " ('16990041', '갑', '%1', '%1', '2000-01-01'), ('16990042', '을', '%1', '%1',"
                       " '2000-01-01'), ('16990043', '병', '%2', '%2', '2000-01-01')")
            .arg(labourDept, teamDept));
    s_admin->execute(QStringLiteral("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, WORK_PART) SELECT"
                                    " insa_work_month(d), '16990041', d, '0', '01' FROM unnest(ARRAY['%1', '%2']) d")
                         .arg(today, yesterday));
    setException(Team, "QBI040", "Y");
    setDayInformation("24:00:00", "N");
    // Today's approved rows: the staff's (employee, team, HR) and the labourers' (labourer, team, HR).
    const auto approvedToday = [&](const QString &emp, const char *hr, const QString &lab) {
        s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE WORK_DATE = '%1'").arg(today));
        s_admin->execute(QStringLiteral("DELETE FROM QG100MS WHERE LAB_DATE = '%1'").arg(today));
        s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, WORK_PART, TEAM_APPR_YN,"
                                        " BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2', '01', '01', 'Y',"
                                        " 'N', '%3', 'N')")
                             .arg(today, emp, QLatin1String(hr)));
        s_admin->execute(QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, TEAM_APPR_YN, AFF_APPR_YN)"
                                        " VALUES ('%1', '%2', '0', 'Y', '%3')")
                             .arg(lab, today, QLatin1String(hr)));
    };
    const QString generated = QStringLiteral("16990041");
    const QStringList tables { QStringLiteral("QB040MS"), QStringLiteral("QG100MS") };
    approvedToday(other, "Y", QStringLiteral("16990043"));
    expectWritesKeep(
        {
            { Team, generatedDay(mate, today), "이미 인사부서 결재가 완료 되었습니다" },
            { labour, generatedLabourDay(generated, today), "인사부서 결재가 완료되었으므로, 근태생성 할수 없습니다" },
        },
        tables);
    approvedToday(Team, "N", QStringLiteral("16990042"));
    expectWritesKeep(
        {
            { Team, generatedDay(mate, today), "이미 팀장 결재가 완료 되었습니다" },
            { labour, generatedLabourDay(generated, today),
                "팀장 결재가 완료되었으므로, 일근태 자료를 근태생성 할수 없습니다" },
        },
        tables);
    approvedToday(other, "N", QStringLiteral("16990043"));
    expectWritesKeep(
        {
            { Team, generatedDay(mate, today), "" },
            { labour, generatedLabourDay(generated, today), "" },
            { labour, generatedLabourDay(generated, yesterday), "" },
        },
        tables);
    setDayInformation("24:00:00", "Y");
    expectWritesKeep(
        { { labour, generatedLabourDay(generated, yesterday), "지난 일근태 자료는 근태생성 할수 없습니다" } }, tables);

    // The screens' own generations of the open day, as the team leader and the labour keeper.
    setDayInformation("24:00:00", "N");
    const QString teamPath
        = scalar(*s_admin, QStringLiteral("SELECT left(insa_row_dept_path(:pEMP_NO, insa_today()), 20)"), Team);
    {
        auto team = signIn(Team);
        db::Transaction tx(*team);
        try {
            EXPECT_GT(procs::attendance::runDailyAttendance(*team,
                          { scalar(*s_admin, QStringLiteral("SELECT insa_work_month(insa_today())")), today, today,
                              teamPath, QStringLiteral("T"), QStringLiteral("X"), Team, QStringLiteral("127.0.0.1") }),
                0);
        } catch (const db::DbError &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }
    {
        auto keeper = signIn(labour);
        db::Transaction tx(*keeper);
        try {
            EXPECT_GT(procs::labour::generateForDepartment(*keeper, today,
                          scalar(*s_admin, QStringLiteral("SELECT insa_dept_path('%1', '%2')").arg(labourDept, today)),
                          procs::labour::GenerationMode::Exact, { labour, QStringLiteral("127.0.0.1") }),
                0);
        } catch (const db::DbError &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
    }

    setException(Team, "QBI040", nullptr);
    s_admin->execute("DELETE FROM QB040MS WHERE WORK_DATE " + inDays);
    s_admin->execute("DELETE FROM QG100MS WHERE LAB_DATE " + inDays);
    s_admin->execute(QStringLiteral("DELETE FROM QG115MS WHERE LAB_NO LIKE '1699004%'"));
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO LIKE '1699004%'"));
    giveBack("QB040MS", "WORK_DATE " + inDays);
    giveBack("QG100MS", "LAB_DATE " + inDays);
    giveBack("QJ050MS", information);
}

// The team leader's month approval (QBI090) outside HR gives and withdraws the team level as its
// screen does: the team's whole pay period at once (checked when the transaction ends), and gives
// none once a row of the month's section carries it; a single day of it, or the rest of a month
// partly approved, is refused with nothing changed, the screen's own approval and withdrawal of the
// month land, and HR is held to neither. Three days of the team's month in 2091 (the team
// leader's, two of a colleague's).
TEST_F(RolesTest, TheTeamLeadersMonthApprovalTakesTheTeamsWholeMonth)
{
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const QString month = QStringLiteral("209105");
    const QString first = scalar(*s_admin, QStringLiteral("SELECT insa_work_month_start('%1')").arg(month));
    const QString second = scalar(*s_admin, QStringLiteral("SELECT to_char('%1'::date + 1, 'YYYY-MM-DD')").arg(first));
    const QString last = scalar(*s_admin, QStringLiteral("SELECT insa_work_month_end('%1')").arg(month));
    const QString period = QStringLiteral("WORK_DATE BETWEEN '%1' AND '%2'").arg(first, last);
    s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, WORK_PART, TEAM_APPR_YN,"
                                    " BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%3', '01', '01', 'N', 'N',"
                                    " 'N', 'N'), ('%1', '%4', '01', '01', 'N', 'N', 'N', 'N'), ('%2', '%4', '01', '01',"
                                    " 'N', 'N', 'N', 'N')")
                         .arg(first, second, Team, mate));
    // Two days of the month after, waiting.
    const QString nextFirst
        = scalar(*s_admin, QStringLiteral("SELECT insa_work_month_start('%1')").arg(QStringLiteral("209106")));
    s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, WORK_PART, TEAM_APPR_YN,"
                                    " BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) SELECT to_char('%1'::date + d,"
                                    " 'YYYY-MM-DD'), '%2', '01', '01', 'N', 'N', 'N', 'N' FROM generate_series(0, 1) d")
                         .arg(nextFirst, mate));
    setException(Team, "QBI090", "Y");
    const QString teamPath
        = scalar(*s_admin, QStringLiteral("SELECT left(insa_row_dept_path(:pEMP_NO, '%1'), 20)").arg(last), Team);
    const QString single
        = QStringLiteral("UPDATE QB040MS SET TEAM_APPR_YN = 'Y' WHERE EMP_NO = '%1' AND WORK_DATE = '%2'")
              .arg(mate, first);
    const QString rest
        = QStringLiteral("UPDATE QB040MS SET TEAM_APPR_YN = 'Y' WHERE %1 AND TEAM_APPR_YN = 'N' AND EMP_NO"
                         " IN ('%2', '%3')")
              .arg(period, Team, mate);
    // The screen's approval of the month, or its withdrawal, as the team leader: its rows, the
    // checks of its commit made.
    const auto approveMonth = [&](bool approve = true) -> QString {
        auto team = signIn(Team);
        db::Transaction tx(*team);
        QString error;
        try {
            const int approved
                = attendance::ApplyTeamApproval(*team, { month, teamPath, approve, Team, QStringLiteral("127.0.0.1") })
                      .size();
            error = attempt(*team, QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE")).first;
            if (error.isEmpty())
                error = QString::number(approved);
        } catch (const db::DbError &e) {
            error = e.message();
        }
        tx.rollback();
        return error;
    };
    const QStringList tables { QStringLiteral("QB040MS") };
    expectWritesKeep(
        { { Team, single, "팀의 급여기간 일근태 전체를 한 번에 결재합니다" },
            { Team, immediately({ single }), "팀의 급여기간 일근태 전체를 한 번에 결재합니다" }, { Hr, single, "" } },
        tables);
    EXPECT_EQ(approveMonth(), QStringLiteral("3"));
    // Judged again as the transaction ends after a check made before it: the whole month passed,
    // then a single day of the next month.
    expectWritesKeep(
        { { Team,
            QStringLiteral("DO $b$ BEGIN %1; SET CONSTRAINTS ALL IMMEDIATE; SET CONSTRAINTS ALL DEFERRED;"
                           " UPDATE QB040MS SET TEAM_APPR_YN = 'Y' WHERE EMP_NO = '%2' AND WORK_DATE = '%3';"
                           " END $b$")
                .arg(rest, mate, nextFirst),
            "결재되지 않은 일근태가 있습니다" } },
        tables);
    // Refused at once, the whole month too, where the note or the requests of the checks made when
    // the transaction ends would be a table the user made himself.
    for (const char *own : { "CREATE TEMP TABLE insa_team_months (stamp text, team text, month text, checked boolean)",
             "CREATE TEMP TABLE insa_notes_due (stamp text, note text, judge regproc)" })
        expectWritesKeep({ { Team, QStringLiteral("DO $b$ BEGIN %1; %2; END $b$").arg(QLatin1String(own), rest),
                             "팀의 급여기간 일근태 전체를 한 번에 결재합니다(" } },
            tables);
    // The team level withdrawn as the screen withdraws it: the whole period at once.
    const QString approved = QStringLiteral("UPDATE QB040MS SET TEAM_APPR_YN = '%2' WHERE %1").arg(period);
    s_admin->execute(approved.arg(QLatin1Char('Y')));
    const QString singleBack = QString(single).replace(QLatin1String("= 'Y'"), QLatin1String("= 'N'"));
    expectWritesKeep(
        { { Team, singleBack, "팀의 급여기간 일근태 전체를 한 번에 결재취소합니다" }, { Hr, singleBack, "" } }, tables);
    EXPECT_EQ(approveMonth(false), QStringLiteral("3"));
    s_admin->execute(approved.arg(QLatin1Char('N')));
    // Once a day of the team's month carries the team level, the rest of it is refused.
    s_admin->execute(single);
    expectWritesKeep({ { Team, rest, "이미 팀장 일근태 결재가 완료 되었습니다" }, { Hr, rest, "" } }, tables);
    EXPECT_TRUE(approveMonth().contains(QStringLiteral("이미 팀장 일근태 결재가 완료 되었습니다")));

    setException(Team, "QBI090", nullptr);
    s_admin->execute("DELETE FROM QB040MS WHERE " + period);
    s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE WORK_DATE BETWEEN '%1' AND '%2'")
                         .arg(nextFirst, scalar(*s_admin, QStringLiteral("SELECT insa_work_month_end('209106')"))));
}

// The overtime application (QBI065) writes the people its lists give its user: under the
// departments its rights list (the own post's, those of a post of a manager's duty, the section he
// keeps; every one for HR) every employee of the positions it lists. The employee applies for his
// colleague as for himself, the team leader for the people of his departments, the attendance keeper
// for his section's; nobody for another department's, nor by a concurrent post without a duty (the
// labour keeper's), nor, HR included, for an employee of a position the screen does not list (the
// team leader himself, of the employee's department).
TEST_F(RolesTest, TheApplicationWritesThePeopleItsListsGiveItsUser)
{
    const QString mate = staffsColleague();
    ASSERT_FALSE(mate.isEmpty());
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString keeper = QStringLiteral("10190014");
    // A listed employee of 식음팀 (the labour keeper's own department, in the keeper's section) and
    // one of the team leader's concurrent department, neither of them moved.
    const auto listedOf = [](const char *dept) {
        return scalar(*s_admin,
            QStringLiteral("SELECT MIN(EMP_NO) FROM QA010MS E WHERE EMP_AFF_DEPT_CODE = '%1' AND EMP_RET_DATE IS NULL"
                           " AND EMP_NO NOT LIKE '1019%' AND EMP_POS_CODE = ANY (insa_rfid_positions()) AND NOT EXISTS"
                           " (SELECT 1 FROM QA140HS H WHERE H.EMP_NO = E.EMP_NO AND H.ANN_AFF_DEPT_CODE <> '%1')")
                .arg(QLatin1String(dept)));
    };
    const QString cook = listedOf("2300"), service = listedOf("2400");
    ASSERT_FALSE(cook.isEmpty());
    ASSERT_FALSE(service.isEmpty());
    // The team leader is of the employee's department, his position one the screen does not list.
    const QString placed = QStringLiteral("SELECT EMP_AFF_DEPT_CODE || ' ' || (EMP_POS_CODE = ANY"
                                          " (insa_rfid_positions()))::text FROM QA010MS WHERE EMP_NO = :pEMP_NO");
    ASSERT_EQ(scalar(*s_admin, placed, Team),
        scalar(*s_admin, placed, Staff).replace(QStringLiteral("true"), QStringLiteral("false")));
    for (const QString &user : { labour, keeper })
        setException(user, "QBI065", "Y");
    // (HR without the other screens that write the applications: the entry by employee, the plan.)
    for (const char *program : { "QBI060", "QBI020" })
        setException(Hr, program, "N");
    // Applications of the colleague and of the team leader on a day of an open month.
    const QString day = QStringLiteral("2091-05-12"), applied = QStringLiteral("2091-05-13");
    s_admin->execute(QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT,"
                                    " OT_REAS, BIGO) VALUES ('%3', '%1', '1800', '2359', 0, 0, 'x', 'x'),"
                                    " ('%3', '%2', '1800', '2359', 0, 0, 'x', 'x')")
                         .arg(mate, Team, applied));
    // Both days planned as working days.
    s_admin->execute(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND) SELECT"
                                    " insa_work_month(d), e, d, '01' FROM unnest(ARRAY['%1', '%2']) d,"
                                    " unnest(ARRAY['%3', '%4', '%5', '%6']) e")
                         .arg(day, applied, mate, Team, cook, service));
    // The screen's save of a new row (times of a day without a shift: no hours).
    const auto application = [&](const QString &emp) {
        return QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS,"
                              " SECT_APPR_YN, AFF_APPR_YN, PART_APPR_YN, BON_APPR_YN, FINA_APPR_YN, BIGO) VALUES"
                              " ('%1', '%2', '1800', '2359', 0, 0, '객실 점검', 'N', 'N', 'N', 'N', 'N', '본관')")
            .arg(day, emp);
    };
    const auto of = [&](const char *statement, const QString &emp) {
        return QStringLiteral("%1 WHERE EMP_NO = '%2' AND WORK_DATE = '%3'")
            .arg(QString::fromUtf8(statement), emp, applied);
    };
    const char *unlisted = "화면에서 연장근로를 신청하는 직위가 아닙니다";
    expectWritesKeep(
        {
            { Staff, application(mate), "" },
            { Staff, of("UPDATE QB060MS SET OT_REAS = '객실 정리'", mate), "" },
            { Staff, of("DELETE FROM QB060MS", mate), "" },
            { Staff, application(Team), unlisted },
            { Staff, of("UPDATE QB060MS SET OT_REAS = '객실 정리'", Team), unlisted },
            { Staff, of("DELETE FROM QB060MS", Team), unlisted },
            { Staff, application(cook), "부서의 사원이 아닙니다" },
            { Staff, application(service), "부서의 사원이 아닙니다" },
            { Team, application(mate), "" },
            { Team, application(service), "" },
            { Team, application(cook), "부서의 사원이 아닙니다" },
            { keeper, application(cook), "" },
            { keeper, application(mate), "" },
            { labour, application(cook), "" },
            { labour, application(mate), "부서의 사원이 아닙니다" },
            { labour, of("DELETE FROM QB060MS", mate), "refused" },
            { Hr, application(cook), "" },
            { Hr, application(Team), unlisted },
            { Hr, of("DELETE FROM QB060MS", Team), unlisted },
        },
        { QStringLiteral("QB060MS") });
    // Nor, HR included, for an employee on a work exception of the day, whom its lists leave out
    // (open-ended, from the day before).
    s_admin->execute(QStringLiteral("INSERT INTO QB030MS (EMP_NO, WKEX_BGN_DATE, WKEX_WORK_EXCP_YN) VALUES"
                                    " ('%1', '%2', 'Y')")
                         .arg(mate, day));
    const char *excepted = "해당 사원의 근태예외기간 이므로";
    expectWritesKeep(
        {
            { Staff, application(mate), excepted },
            { Staff, of("UPDATE QB060MS SET OT_REAS = '객실 정리'", mate), excepted },
            { Staff, of("DELETE FROM QB060MS", mate), excepted },
            { Team, application(mate), excepted },
            { Hr, application(mate), excepted },
        },
        { QStringLiteral("QB060MS") });
    // A new row that leaves its levels out carries them as the screens insert them: those every
    // screen opens 'N', the division's and the final level as given (some screens leave them empty).
    {
        auto team = signIn(Team);
        db::Transaction tx(*team);
        team->execute(QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT,"
                                     " OT_REAS, BIGO) VALUES ('%1', '%2', '1800', '2359', 0, 0, '객실 점검', '본관')")
                          .arg(day, service));
        EXPECT_EQ(scalar(*team,
                      QStringLiteral("SELECT SECT_APPR_YN || PART_APPR_YN || AFF_APPR_YN || COALESCE(BON_APPR_YN, '-')"
                                     " || COALESCE(FINA_APPR_YN, '-') FROM QB060MS WHERE EMP_NO = '%1' AND"
                                     " WORK_DATE = '%2'")
                          .arg(service, day)),
            QStringLiteral("NNN--"));
        tx.rollback();
    }
    s_admin->execute(QStringLiteral("DELETE FROM QB030MS WHERE EMP_NO = '%1' AND WKEX_BGN_DATE = '%2'").arg(mate, day));
    // Row locks: the employee locks his department's applications, the labour keeper none of them.
    for (const auto &[user, rows] : { std::pair { Staff, "2" }, std::pair { labour, "0" } }) {
        auto c = signIn(user);
        db::Transaction tx(*c);
        EXPECT_EQ(scalar(*c,
                      QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM QB060MS WHERE WORK_DATE = '%1' FOR UPDATE) x")
                          .arg(applied)),
            QLatin1String(rows))
            << user.toStdString();
        tx.rollback();
    }
    // The employee's own post of the work code '01' (관리): the screen lists him every department,
    // but where he is the appraisal officer, whose right brings the list back to his posts.
    const QString workCode = scalar(
        *s_admin, QStringLiteral("SELECT COALESCE(EMP_WORK_CODE, '') FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Staff);
    const QString staffPost = QStringLiteral("UPDATE QA010MS SET %1 WHERE EMP_NO = '%2'");
    s_admin->execute(staffPost.arg(QStringLiteral("EMP_WORK_CODE = '01'"), Staff));
    expectWritesKeep({ { Staff, application(cook), "" }, { Staff, application(service), "" },
                         { Staff, application(Team), unlisted } },
        { QStringLiteral("QB060MS") });
    s_admin->execute(staffPost.arg(QStringLiteral("EMP_EVAL_YN = 'Y'"), Staff));
    expectWritesKeep({ { Staff, application(cook), "부서의 사원이 아닙니다" }, { Staff, application(mate), "" } },
        { QStringLiteral("QB060MS") });
    s_admin->execute(
        staffPost.arg(QStringLiteral("EMP_EVAL_YN = NULL, EMP_WORK_CODE = NULLIF('%1', '')").arg(workCode), Staff));
    for (const QString &user : { labour, keeper })
        setException(user, "QBI065", nullptr);
    for (const char *program : { "QBI060", "QBI020" })
        setException(Hr, program, nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE WORK_DATE IN ('%1', '%2')").arg(day, applied));
    s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE PLAN_DATE IN ('%1', '%2')").arg(day, applied));
}

// The application's save stops where its edit stops, on a day its approvals lock: for everyone a
// day on which HR approved anyone's application; outside HR a day on which the team approved an
// application of the team of the department it lists the employee under, or the division one of
// its division. The approvals of another team lock nothing, a removal is no save, and the
// generation of a shift's overtime (its own row) stops on HR's approval alone.
TEST_F(RolesTest, TheApplicationSavesNothingOnADayItsApprovalsLock)
{
    const QString mate = staffsColleague();
    ASSERT_FALSE(mate.isEmpty());
    const QString cook = scalar(*s_admin,
        QStringLiteral("SELECT MIN(EMP_NO) FROM QA010MS E WHERE EMP_AFF_DEPT_CODE = '2300' AND EMP_RET_DATE IS NULL AND"
                       " EMP_NO NOT LIKE '1019%' AND NOT EXISTS (SELECT 1 FROM QA140HS H WHERE H.EMP_NO = E.EMP_NO AND"
                       " H.ANN_AFF_DEPT_CODE <> '2300')"));
    ASSERT_FALSE(cook.isEmpty());
    const QString dept
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Staff);
    for (const char *program : { "QBI060", "QBI020" })
        setException(Hr, program, "N");
    // Team-approved (the colleague's), another team's approval, HR-approved (another team's),
    // division-approved (the colleague's, beside the employee's own open application); a week of 12
    // hours; the employee's shift 09:00-18:00 with half an hour of fixed overtime and two night
    // hours on the first and the third day.
    const QString team = QStringLiteral("2091-06-12"), other = QStringLiteral("2091-06-13"),
                  hr = QStringLiteral("2091-06-14"), division = QStringLiteral("2091-06-15");
    s_admin->execute(QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT,"
                                    " OT_REAS, BIGO, SECT_APPR_YN, BON_APPR_YN, AFF_APPR_YN) VALUES"
                                    " ('%3', '%1', '1800', '2359', 0, 0, 'x', 'x', 'Y', 'N', 'N'),"
                                    " ('%4', '%2', '1800', '2359', 0, 0, 'x', 'x', 'Y', 'N', 'N'),"
                                    " ('%5', '%2', '1800', '2359', 0, 0, 'x', 'x', 'Y', 'N', 'Y'),"
                                    " ('%6', '%1', '1800', '2359', 0, 0, 'x', 'x', 'N', 'Y', 'N'),"
                                    " ('%6', '%7', '1800', '2359', 0, 0, 'x', 'x', 'N', 'N', 'N')")
                         .arg(mate, cook, team, other, hr, division, Staff));
    s_admin->execute(QStringLiteral("INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, MAX_HOUR_CNT)"
                                    " VALUES ('2091-24', '2091-06-10', '2091-06-16', 12)"));
    s_admin->execute(QStringLiteral("INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME,"
                                    " WORK_O_TIME, WORK_N_TIME, USE_YN) VALUES ('2091-06-01', '%1', '92', '0900',"
                                    " '1800', '0.5', '2', 'Y')")
                         .arg(dept));
    s_admin->execute(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART) SELECT"
                                    " insa_work_month(d), '%1', d, '01', '92' FROM unnest(ARRAY['%2', '%3']) d")
                         .arg(Staff, team, hr));
    s_admin->execute(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART) SELECT"
                                    " insa_work_month(d), '%1', d, '01', '99' FROM unnest(ARRAY['%2', '%3']) d")
                         .arg(Staff, other, division));

    // (The values from the start to the work place.)
    const auto application = [](const QString &day, const char *values) {
        return QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS,"
                              " BIGO, SECT_APPR_YN, AFF_APPR_YN, PART_APPR_YN, BON_APPR_YN, FINA_APPR_YN) VALUES"
                              " ('%1', '%2', %3, 'N', 'N', 'N', 'N', 'N')")
            .arg(day, Staff, QString::fromUtf8(values));
    };
    const char *typed = "'1800', '2359', 0, 0, '객실 점검', '본관'";
    const char *generated = "'0900', '1800', 0.5, 2, '근무NT(야간외)', NULL";
    const QString own = QStringLiteral("EMP_NO = '%1' AND WORK_DATE = '%2'").arg(Staff, division);
    setException(Team, "QBI060", "N");
    expectWritesKeep(
        {
            { Staff, application(team, typed), "[2091-06-12] 이미 팀장 OT 결재가 완료 되었습니다." },
            { Team, application(team, typed), "[2091-06-12] 이미 팀장 OT 결재가 완료 되었습니다." },
            { Staff, application(team, generated), "" },
            { Hr, application(team, typed), "" },
            { Staff, application(other, typed), "" },
            { Staff, application(hr, typed), "[2091-06-14] 이미 인사팀 결재가 완료 되었습니다." },
            { Staff, application(hr, generated), "[2091-06-14] 이미 인사팀 결재가 완료 되었습니다." },
            { Hr, application(hr, typed), "[2091-06-14] 이미 인사팀 결재가 완료 되었습니다." },
            { Staff, "UPDATE QB060MS SET OT_REAS = '객실 정리' WHERE " + own,
                "[2091-06-15] 이미 본부장 OT 결재가 완료 되었습니다." },
            { Hr, "UPDATE QB060MS SET OT_REAS = '객실 정리' WHERE " + own, "" },
            { Staff, "DELETE FROM QB060MS WHERE " + own, "" },
        },
        { QStringLiteral("QB060MS") });
    for (const char *program : { "QBI060", "QBI020" })
        setException(Hr, program, nullptr);
    setException(Team, "QBI060", nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE WORK_DATE BETWEEN '%1' AND '%2'").arg(team, division));
    s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE EMP_NO = '%1' AND PLAN_DATE BETWEEN '%2' AND '%3'")
                         .arg(Staff, team, division));
    s_admin->execute(QStringLiteral("DELETE FROM QB010MS WHERE WORK_DATE = '2091-06-01' AND WORK_PART = '92'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB023MS WHERE WORK_CAHSU = '2091-24'"));
}

// An employee moved out of the team leader's department within a pay period (to a department of
// another section) is his on the day approval (QBI075) for the days before the move, but neither on
// the month approval (QBI070) nor on the plan approval (QBS150), which list him where he ends the
// period: the team leader gives and withdraws his days' levels only with his team's whole day, never
// alone, however the unit he ends in stands; the plan approval gives him none. One moved into the
// team within the period is the team leader's on both for the days before the move, and lands with
// the team's rows of the period.
TEST_F(RolesTest, ALevelGoesWhereItsScreenPlacesAnEmployeeMovedWithinThePeriod)
{
    const QString day = dayFrom(-40);
    const auto bound = [&](const char *end) {
        return scalar(*s_admin,
            QStringLiteral("SELECT %1 FROM insa_approval_period('QBI070', '%2')").arg(QLatin1String(end), day));
    };
    const QString from = bound("from_day"), to = bound("to_day");
    ASSERT_LT(to, dayFrom(0));
    const QString leaver = placedBeside(Team, day, "%1 = %2", QString());
    const QString mate = placedBeside(Team, day, "%1 = %2", leaver);
    const QString outsider = placedBeside(Team, day, "left(%1, 12) <> left(%2, 12)", QString());
    for (const QString &emp : { leaver, mate, outsider })
        ASSERT_FALSE(emp.isEmpty());
    const Move joiner = moveIntoTeam(day);
    ASSERT_FALSE(joiner.emp.isEmpty());
    const QString before = joiner.before;
    // The leaver goes to the outsider's department on the day the joiner comes.
    for (const char *table : { "QA140MS", "QA140HS" })
        s_admin->execute(QStringLiteral("INSERT INTO %1 (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE)"
                                        " SELECT '%2', '2091080103', H.ANN_DATE, '03', E.EMP_AFF_DEPT_CODE FROM"
                                        " QA140HS H, QA010MS E WHERE H.EMP_NO = '%3' AND H.ANN_SEQ_NO = '2091080101'"
                                        " AND E.EMP_NO = '%4'")
                             .arg(QLatin1String(table), leaver, joiner.emp, outsider));
    const QString period = QStringLiteral("WORK_DATE BETWEEN '%1' AND '%2'").arg(from, to);
    const QString plans = QStringLiteral("PLAN_DATE = '%1'").arg(before);
    const QString closing = QStringLiteral("CLOS_MONT = insa_work_month('%1')").arg(day);
    keepAside("QB060MS", period);
    keepAside("QB020MS", plans);
    keepAside("QB080MS", closing);
    s_admin->execute(QStringLiteral("UPDATE QB080MS SET WORK_CLOS = '0', OT_CLOS = '0' WHERE %1").arg(closing));
    // The three of them on the day before the moves, each level at `level`.
    const auto fill = [&](const char *level) {
        s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE %1").arg(period));
        s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE %1").arg(plans));
        s_admin->execute(QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT,"
                                        " SECT_APPR_YN) SELECT '%1', E, '1800', '2000', 2, '%2' FROM"
                                        " unnest(ARRAY['%3', '%4', '%5']) E")
                             .arg(before, QLatin1String(level), leaver, mate, joiner.emp));
        s_admin->execute(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, TEAM_APPR_YN,"
                                        " BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) SELECT insa_work_month('%1'), E,"
                                        " '%1', '01', '%2', 'N', 'N', 'N' FROM unnest(ARRAY['%3', '%4', '%5']) E")
                             .arg(before, QLatin1String(level), leaver, mate, joiner.emp));
    };
    const auto level = [&](const char *table, const char *yn, const QStringList &whose) {
        const bool plan = qstrcmp(table, "QB020MS") == 0;
        return QStringLiteral("DO $b$ BEGIN UPDATE %1 SET %2 = '%3' WHERE %4 = '%5' AND EMP_NO IN ('%6'); SET"
                              " CONSTRAINTS ALL IMMEDIATE; END $b$")
            .arg(QLatin1String(table), plan ? QLatin1String("TEAM_APPR_YN") : QLatin1String("SECT_APPR_YN"),
                QLatin1String(yn), plan ? QLatin1String("PLAN_DATE") : QLatin1String("WORK_DATE"), before,
                whose.join(QStringLiteral("', '")));
    };
    const char *whole = "부서의 OT 전체를 한 번에";
    const struct
    {
        const char *table, *yn;
        QStringList whose;
        const char *expected;
    } cases[] = {
        // The leaver alone (the unit he ends the period in has nothing open), given and withdrawn.
        { "QB060MS", "Y", { leaver }, whole },
        { "QB060MS", "N", { leaver }, whole },
        { "QB020MS", "Y", { leaver }, "팀장 결재 권한이 없습니다" },
        { "QB020MS", "N", { leaver }, "팀장 결재 권한이 없습니다" },
        // The team's day as the day approval lists it; the team's period and plans as the month and
        // plan approvals list them.
        { "QB060MS", "Y", { leaver, mate }, "" },
        { "QB060MS", "N", { leaver, mate }, "" },
        { "QB060MS", "Y", { mate, joiner.emp }, "" },
        { "QB060MS", "N", { mate, joiner.emp }, "" },
        { "QB020MS", "Y", { mate, joiner.emp }, "" },
        { "QB020MS", "N", { mate, joiner.emp }, "" },
    };
    for (const char *program : { "QBI070", "QBI075", "QBS150" })
        setException(Team, program, "Y");
    setException(Team, "QBI065", "N");
    const QStringList tables { QStringLiteral("QB060MS"), QStringLiteral("QB020MS") };
    for (const auto &c : cases) {
        fill(qstrcmp(c.yn, "Y") == 0 ? "N" : "Y");
        SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                         .arg(QLatin1String(c.table), QLatin1String(c.yn), c.whose.join(u' '))
                         .toStdString());
        expectWritesKeep({ { Team, level(c.table, c.yn, c.whose), c.expected } }, tables);
    }
    // The joiner's day with the team's period, committed: the leaver's row left as it was.
    fill("N");
    {
        auto team = signIn(Team);
        EXPECT_EQ(failure(*team, level("QB060MS", "Y", { mate, joiner.emp })).toStdString(), "");
    }
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT string_agg(SECT_APPR_YN, '' ORDER BY EMP_NO = '%1', EMP_NO) FROM QB060MS"
                                 " WHERE %2")
                      .arg(leaver, period)),
        QStringLiteral("YYN"));
    for (const char *program : { "QBI070", "QBI075", "QBS150", "QBI065" })
        setException(Team, program, nullptr);
    for (const char *table : { "QA140HS", "QA140MS" })
        s_admin->execute(QStringLiteral("DELETE FROM %1 WHERE EMP_NO = '%2' AND ANN_SEQ_NO = '2091080103'")
                             .arg(QLatin1String(table), leaver));
    undoMove(joiner);
    giveBack("QB060MS", period);
    giveBack("QB020MS", plans);
    giveBack("QB080MS", closing);
}

// An application saved in one session while the team leader moves its day's team level in another,
// either first: the second waits for the first and reads what it left, so that the approval of a
// whole period leaves no open application of the team beside it (it is refused) and an
// application comes on no day the team approved (refused as the screen says it); the first stands.
TEST_F(RolesTest, AnApplicationAndItsDaysApprovalAreJudgedOneAfterTheOther)
{
    const QString mate = staffsColleague();
    ASSERT_FALSE(mate.isEmpty());
    const QString dept
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Staff);
    const QString day = QStringLiteral("2091-07-14");
    const auto bound = [&](const char *end) {
        return scalar(*s_admin,
            QStringLiteral("SELECT %1 FROM insa_approval_period('QBI070', '%2')").arg(QLatin1String(end), day));
    };
    const QString period = QStringLiteral("WORK_DATE BETWEEN '%1' AND '%2'").arg(bound("from_day"), bound("to_day"));
    // The employee's working day, its shift and week, and his colleague's open application of it.
    s_admin->execute(QStringLiteral("INSERT INTO QB023MS (WORK_CAHSU, PLAN_FROM_DATE, PLAN_TO_DATE, MAX_HOUR_CNT)"
                                    " VALUES ('2091-28', '2091-07-10', '2091-07-16', 12)"));
    s_admin->execute(QStringLiteral("INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME,"
                                    " WORK_O_TIME, WORK_N_TIME, USE_YN) VALUES ('2091-07-01', '%1', '92', '0900',"
                                    " '1800', '0.5', '2', 'Y')")
                         .arg(dept));
    s_admin->execute(QStringLiteral("INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND, WORK_PART) VALUES"
                                    " (insa_work_month('%2'), '%1', '%2', '01', '92')")
                         .arg(Staff, day));
    s_admin->execute(QStringLiteral("INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT,"
                                    " OT_REAS, BIGO, SECT_APPR_YN) VALUES ('%1', '%2', '1800', '2359', 0, 0, 'x', 'x',"
                                    " 'N')")
                         .arg(day, mate));
    const QString application = QStringLiteral(
        "INSERT INTO QB060MS (WORK_DATE, EMP_NO, BGN_TIME, END_TIME, DAY_E_OT, DAY_N_OT, OT_REAS, BIGO,"
        " SECT_APPR_YN, AFF_APPR_YN, PART_APPR_YN, BON_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2',"
        " '1800', '2359', 0, 0, '객실 점검', '본관', 'N', 'N', 'N', 'N', 'N')")
                                    .arg(day, Staff);
    const QString approval = QStringLiteral("UPDATE QB060MS SET SECT_APPR_YN = 'Y' WHERE %1").arg(period);
    setException(Team, "QBI070", "Y");
    setException(Team, "QBI065", "N");
    setException(Staff, "QBI060", "N");
    // Each in turn first, as the month is worked in before (the month's checks' rows made).
    const auto undo = [&] {
        s_admin->execute(
            QStringLiteral("DELETE FROM QB060MS WHERE WORK_DATE = '%1' AND EMP_NO = '%2'").arg(day, Staff));
        s_admin->execute(QStringLiteral("UPDATE QB060MS SET SECT_APPR_YN = 'N' WHERE %1").arg(period));
    };
    for (const auto &[user, sql] : { std::pair { Staff, application }, std::pair { Team, approval } }) {
        auto c = signIn(user);
        ASSERT_EQ(failure(*c, sql).toStdString(), "");
        undo();
    }
    const struct
    {
        QString firstUser, first, secondUser, second;
        const char *refused, *left;
    } races[] = {
        { Staff, application, Team, approval, "결재되지 않은 OT 자료가 있습니다", "NN" },
        { Team, approval, Staff, application, "[2091-07-14] 이미 팀장 OT 결재가 완료 되었습니다.", "Y" },
    };
    for (const auto &r : races) {
        auto one = signIn(r.firstUser), two = signIn(r.secondUser);
        std::pair<QString, int> second;
        QString committed;
        {
            db::Transaction tx(*one);
            ASSERT_EQ(attempt(*one, r.first).first.toStdString(), "");
            std::atomic<bool> done = false;
            std::thread other([&] {
                second = attempt(*two, r.second);
                done = true;
            });
            // (Until the second ends or waits for a lock.)
            QElapsedTimer waiting;
            waiting.start();
            while (!done && waiting.elapsed() < 30000
                && scalar(*s_admin, QStringLiteral("SELECT count(*) FROM pg_locks WHERE NOT granted"))
                    == QStringLiteral("0"))
                QThread::msleep(50);
            try {
                tx.commit();
            } catch (const db::DbError &e) {
                committed = e.message();
            }
            other.join();
        }
        EXPECT_EQ(committed.toStdString(), "") << r.first.toStdString();
        EXPECT_TRUE(second.first.contains(QString::fromUtf8(r.refused)))
            << r.second.toStdString() << " gave " << second.first.toStdString();
        EXPECT_EQ(scalar(*s_admin,
                      QStringLiteral("SELECT string_agg(SECT_APPR_YN, '' ORDER BY EMP_NO = '%1') FROM QB060MS WHERE"
                                     " WORK_DATE = '%2'")
                          .arg(mate, day)),
            QString::fromUtf8(r.left));
        undo();
    }
    setException(Team, "QBI070", nullptr);
    setException(Team, "QBI065", nullptr);
    setException(Staff, "QBI060", nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QB060MS WHERE %1").arg(period));
    s_admin->execute(QStringLiteral("DELETE FROM QB020MS WHERE EMP_NO = '%1' AND PLAN_DATE = '%2'").arg(Staff, day));
    s_admin->execute(QStringLiteral("DELETE FROM QB010MS WHERE WORK_DATE = '2091-07-01' AND WORK_PART = '92'"));
    s_admin->execute(QStringLiteral("DELETE FROM QB023MS WHERE WORK_CAHSU = '2091-28'"));
}

} // namespace
