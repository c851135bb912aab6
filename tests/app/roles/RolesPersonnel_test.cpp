// The roles tests of the personnel records, orders, the chart, codes and personal values, as the demo
// users' own roles.
#include "tests/app/roles/RolesTest.h"

namespace {

using namespace insa;
using namespace insa::rolestest;

// The birth date, its calendar and the lunar birthday are particulars of the personnel master: a
// user outside the HR and personnel groups reads none of them, of his own row neither. The screens
// that show them to him read them through insa_emp_births, which answers for himself and the
// employees of the departments his posts carry a duty over, to the keeper of the birthday-cake coupons with every
// serving employee's birthday without the year, and leaves everyone else out: his SMS list shows their birth dates
// empty, the coupon list every birthday. A user whose program brings the personnel group reads them all.
TEST_F(RolesTest, BirthDatesReachOnlyThoseWhoMaySeeThem)
{
    expectRefused({
        { Team, "SELECT EMP_BIRTH_DATE FROM QA010MS", "permission denied" },
        { Team, "SELECT EMP_NO FROM QA010MS WHERE EMP_BIRTH_TYPE = '1'", "permission denied" },
        { Staff, "SELECT EMP_BIRTH_DATE FROM QA010MS WHERE EMP_NO = '10190001'", "permission denied" },
        { Staff, "SELECT EMP_LUNA_DATE FROM QA010MS", "permission denied" },
        // The labourers' and applicants' are their keepers' already.
        { Team, "SELECT LAB_BIRTH_DATE FROM QG010MS", "permission denied" },
        { Staff, "SELECT LAB_BIRTH_DATE FROM QG910MS", "permission denied" },
    });
    const QString admin = QStringLiteral("10000001");
    const QString keeperNo = s_keepers.value(QStringLiteral("facilities"));
    // A lunar birthday, so that the calendar is seen to travel.
    const QString adminCalendar
        = scalar(*s_admin, QStringLiteral("SELECT EMP_BIRTH_TYPE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), admin);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_BIRTH_TYPE = '1' WHERE EMP_NO = '10000001'"));
    // Wedding days, which the SMS list shows with the full birth date.
    const QString weddings = scalar(*s_admin,
        QStringLiteral("SELECT string_agg(EMP_NO || '=' || COALESCE(EMP_MARRY_DATE, ''), ',' ORDER BY EMP_NO)"
                       " FROM QA010MS WHERE EMP_NO IN ('10000001', '10190001')"));
    s_admin->execute(
        QStringLiteral("UPDATE QA010MS SET EMP_MARRY_DATE = '2015-05-05' WHERE EMP_NO IN ('10000001', '10190001')"));
    // The demo's personnel clerk, with the right over all departments the demo gives him.
    const QString personnelNo = QStringLiteral("10190033");
    const HrFlagGiven flagged(personnelNo);
    ASSERT_EQ(groupsOf(personnelNo), AllGroups.toStdString());

    // Employee number -> "birth date|birthday|calendar", as the master holds them and as a user's
    // role reads them through the function.
    const auto births = [](db::Connection &c, const QString &sql) {
        std::map<QString, QString> out;
        db::Query q(c, sql);
        q.exec();
        while (q.next())
            out[q.str(0)] = q.str(1) + u'|' + q.str(2) + u'|' + q.str(3);
        return out;
    };
    const std::map<QString, QString> master = births(*s_admin,
        QStringLiteral("SELECT EMP_NO, EMP_BIRTH_DATE, SUBSTR(EMP_BIRTH_DATE, 6, 5), EMP_BIRTH_TYPE FROM QA010MS"));
    std::set<QString> serving;
    {
        db::Query q(*s_admin, QStringLiteral("SELECT EMP_NO FROM QA010MS WHERE EMP_RET_DATE IS NULL"));
        q.exec();
        while (q.next())
            serving.insert(q.str(0));
    }
    ASSERT_EQ(master.at(admin), QStringLiteral("1989-01-21|01-21|1"));
    const QString answer = QStringLiteral("SELECT EMP_NO, BIRTH_DATE, BIRTH_DAY, BIRTH_TYPE FROM %1 B")
                               .arg(EmpBirthsSql(db::Engine::Postgres));
    const auto answered = [&](db::Connection &c) { return births(c, answer); };
    // The year-less birthday of an employee the master holds.
    const auto withoutYear = [&](const QString &empNo) { return u'|' + master.at(empNo).section(u'|', 1); };

    // HR and the personnel group: every employee, in full. The personnel user reads the columns.
    auto hr = signIn(Hr);
    EXPECT_EQ(answered(*hr), master);
    auto personnel = signIn(personnelNo);
    EXPECT_EQ(answered(*personnel), master);
    EXPECT_EQ(births(*personnel,
                  QStringLiteral("SELECT EMP_NO, EMP_BIRTH_DATE, SUBSTR(EMP_BIRTH_DATE, 6, 5), EMP_BIRTH_TYPE"
                                 " FROM QA010MS")),
        master);
    EXPECT_EQ(failure(*personnel, QStringLiteral("SELECT EMP_LUNA_DATE FROM QA010MS")), QString());

    // Anyone else: himself, and in full the people of the departments his posts carry a duty over
    // (as the attendance screens place them, with a leaver of it; the team leader's team holds the
    // staff employee), nobody of another department.
    const QString labourNo = s_keepers.value(QStringLiteral("labour"));
    const struct
    {
        QString user;
        QStringList covered;
        QStringList others;
    } departments[] = {
        { Team, { Team, Staff, QStringLiteral("10000009") }, { admin, Hr } },
        // An ordinary employee's post carries no duty over his department: himself alone.
        { Staff, { Staff }, { QStringLiteral("10000009"), Team, admin, Hr } },
        { labourNo, { labourNo }, { Team, Staff, admin, Hr } },
    };
    for (const auto &d : departments) {
        auto user = signIn(d.user);
        const std::map<QString, QString> shown = answered(*user);
        for (const QString &empNo : d.covered)
            EXPECT_EQ(shown.count(empNo), 1u) << d.user.toStdString() << " reads " << empNo.toStdString();
        for (const QString &empNo : d.others)
            EXPECT_EQ(shown.count(empNo), 0u) << d.user.toStdString() << " reads " << empNo.toStdString();
        for (const auto &[empNo, birth] : shown)
            EXPECT_EQ(birth, master.at(empNo)) << d.user.toStdString() << " reads " << empNo.toStdString();
    }
    // The same employee made the keeper of his section's attendance: the people of his section.
    {
        const QString keeps = scalar(
            *s_admin, QStringLiteral("SELECT COALESCE(EMP_WORK_YN, '') FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Staff);
        s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_WORK_YN = 'Y' WHERE EMP_NO = '%1'").arg(Staff));
        auto staff = signIn(Staff);
        const std::map<QString, QString> shown = answered(*staff);
        for (const QString &empNo : { Staff, QStringLiteral("10190008"), QStringLiteral("10000009") })
            EXPECT_EQ(shown.count(empNo), 1u) << "the keeper reads " << empNo.toStdString();
        for (const QString &empNo : { admin, Hr })
            EXPECT_EQ(shown.count(empNo), 0u) << "the keeper reads " << empNo.toStdString();
        db::Query restore(
            *s_admin, QStringLiteral("UPDATE QA010MS SET EMP_WORK_YN = NULLIF(:pYN, '') WHERE EMP_NO = :pEMP_NO"));
        restore.bind(QStringLiteral("pYN"), keeps).bind(QStringLiteral("pEMP_NO"), Staff).exec();
    }
    auto team = signIn(Team);

    // The coupon keeper: every serving employee's birthday and calendar, the year only of those his
    // posts cover; a leaver only when covered.
    auto keeper = signIn(keeperNo);
    const std::map<QString, QString> coupons = answered(*keeper);
    for (const QString &empNo : serving)
        EXPECT_EQ(coupons.count(empNo), 1u) << empNo.toStdString();
    for (const auto &[empNo, shown] : coupons) {
        if (shown.startsWith(u'|')) {
            EXPECT_TRUE(serving.count(empNo)) << empNo.toStdString();
            EXPECT_EQ(shown, withoutYear(empNo)) << empNo.toStdString();
        } else {
            EXPECT_EQ(shown, master.at(empNo)) << empNo.toStdString();
        }
    }
    EXPECT_EQ(coupons.at(admin), QStringLiteral("|01-21|1"));

    // The screens under those roles: the team leader's SMS list shows the birth dates he may see,
    // the others' empty; the keeper's coupon list every serving employee's birthday.
    test::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    ExeDir = dir.path() + QLatin1Char('/');
    LocalIP = QStringLiteral("10.0.0.1");
    TfrmZZD000 dm;
    frmZZD000 = &dm;
    {
        dm.borrowConnection(*team);
        SessionEmpNo = Team;
        LoadEmpInfo(QString());
        std::unique_ptr<TfrmQMS010> sms(forms::createForm<TfrmQMS010>());
        sms->rbtn_emptotal->setChecked(true);
        sms->Button1Click();
        std::map<QString, QString> shown;
        for (int r = 0; r < sms->RealGrid1->rowCount(); ++r)
            shown[sms->RealGrid1->text(r, 3)]
                = sms->RealGrid1->text(r, 9) + u'|' + sms->RealGrid1->text(r, 10) + u'|' + sms->RealGrid1->text(r, 11);
        ASSERT_EQ(shown.count(admin), 1u);
        EXPECT_EQ(shown.at(admin), QStringLiteral("||"));
        EXPECT_EQ(shown.at(Team).section(u'|', 0, 1), QStringLiteral("1970-03-05|양력"));
        EXPECT_EQ(shown.at(Staff), master.at(Staff).section(u'|', 0, 0) + QStringLiteral("|양력|2015-05-05"));
    }
    {
        dm.borrowConnection(*keeper);
        SessionEmpNo = keeperNo;
        LoadEmpInfo(QString());
        std::unique_ptr<TfrmQII160> cakes(forms::createForm<TfrmQII160>());
        cakes->medOptBgnDate->setText(QStringLiteral("2026-01-01"));
        cakes->medOptEndDate->setText(QStringLiteral("2026-12-31"));
        cakes->bbtSearchClick();
        std::map<QString, QString> listed;
        for (int r = 0; r < cakes->rgrGrid->rowCount(); ++r)
            listed[cakes->rgrGrid->text(r, TfrmQII160::EmpNo)] = cakes->rgrGrid->text(r, TfrmQII160::BirthType) + u'|'
                + cakes->rgrGrid->text(r, TfrmQII160::RBirthDate);
        ASSERT_EQ(listed.count(admin), 1u);
        EXPECT_EQ(listed.at(admin), QStringLiteral("음력|01월21일"));
        EXPECT_EQ(listed.at(Hr), QStringLiteral("양력|11월25일"));
    }
    frmZZD000 = nullptr;
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u' ').toStdString();

    db::Query restore(*s_admin, QStringLiteral("UPDATE QA010MS SET EMP_BIRTH_TYPE = :pTYPE WHERE EMP_NO = '10000001'"));
    restore.bind(QStringLiteral("pTYPE"), adminCalendar).exec();
    for (const QString &wedding : weddings.split(u',')) {
        db::Query undo(
            *s_admin, QStringLiteral("UPDATE QA010MS SET EMP_MARRY_DATE = NULLIF(:pDAY, '') WHERE EMP_NO = :pEMP_NO"));
        undo.bind(QStringLiteral("pDAY"), wedding.section(u'=', 1))
            .bind(QStringLiteral("pEMP_NO"), wedding.section(u'=', 0));
        undo.exec();
    }
}

// The postal codes of an employee's home and registered domicile and his kind of residence are
// particulars of the personnel master: beside the masked first third of the address line they
// place a home within a few streets. HR and the personnel group read them; nobody else, his own row
// neither, while the employee columns his screens read (the certificate issue's among them) still
// answer him.
TEST_F(RolesTest, HomePostalCodesReachOnlyThePersonnelScreens)
{
    const QString personnelNo = QStringLiteral("10190033");
    const HrFlagGiven flagged(personnelNo);
    ASSERT_EQ(groupsOf(personnelNo), AllGroups.toStdString());
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    const QString codes = QStringLiteral("SELECT COUNT(EMP_ZIP) || '/' || COUNT(EMP_DOM_ZIP) || '/' ||"
                                         " COUNT(EMP_ABODE_CODE) FROM QA010MS");
    const QString all = scalar(*s_admin, codes);
    ASSERT_NE(all.section(u'/', 0, 0), QStringLiteral("0"));
    const struct
    {
        QString user;
        QString sql;
        QString expected; // the answer, or "refused"
    } cases[] = {
        { Staff, QStringLiteral("SELECT EMP_ZIP FROM QA010MS WHERE EMP_NO = '10000002'"), QStringLiteral("refused") },
        { Staff, QStringLiteral("SELECT COUNT(*) FROM QA010MS WHERE EMP_NO = '10190001' AND EMP_ZIP IS NULL"),
            QStringLiteral("refused") },
        { Team, QStringLiteral("SELECT COUNT(DISTINCT EMP_DOM_ZIP) FROM QA010MS"), QStringLiteral("refused") },
        { Clerk, QStringLiteral("SELECT COUNT(*) FROM QA010MS WHERE EMP_ABODE_CODE = '01'"),
            QStringLiteral("refused") },
        { welfare, QStringLiteral("SELECT MAX(EMP_ZIP) FROM QA010MS"), QStringLiteral("refused") },
        { personnelNo, codes, all },
        { Hr, codes, all },
    };
    for (const auto &c : cases) {
        auto user = signIn(c.user);
        const QString error = failure(*user, c.sql);
        const QString got = error.contains(QLatin1String("permission denied")) ? QStringLiteral("refused")
            : error.isEmpty()                                                  ? scalar(*user, c.sql)
                                                                               : error;
        EXPECT_EQ(got.toStdString(), c.expected.toStdString()) << c.user.toStdString() << ": " << c.sql.toStdString();
    }
    // The employee columns of a certificate he prints of himself, his resident number in full.
    auto staff = signIn(Staff);
    db::Query own(*staff, EmpSQL(Staff, EmpColsPersonnel | EmpColsEmployment));
    own.exec();
    ASSERT_TRUE(own.next());
    EXPECT_EQ(own.str(QStringLiteral("EMP_SOC_ID")), QStringLiteral("8712121279603"));
}

// The marital status and the family register of the personnel master, the families the facility
// tickets are applied for and the maternity leaves reach a user as far as his screens list them:
// the master's columns the personnel group (the personnel master, a user's own page among its
// screens) and HR; the families HR whole and everyone else his own, the register's writer outside
// HR too; the maternity leaves HR, the pay group and the screens that list or reckon with them (the
// exceptions' list, the day entry and its generation: the team leader's, of his departments' people),
// nobody else. HR's family
// register and the team leader's daily generation still save.
TEST_F(RolesTest, FamiliesMarriagesAndMaternityLeavesReachOnlyTheirScreens)
{
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    // The personnel clerk without the right over all departments: his personnel master shows him
    // his own page and his managed departments' alone, and brings no group.
    const QString personnelNo = QStringLiteral("10190033");
    ASSERT_EQ(groupsOf(personnelNo), "");
    const QString leaves = scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM QB130MS"));
    ASSERT_NE(leaves, QStringLiteral("0"));
    s_admin->execute(QStringLiteral("INSERT INTO QI310MS (EMP_NO, FAM_SEQ_NO, FAM_REL_CODE, FAM_NAME) VALUES"
                                    " ('%1', 1, '03', '서지우'), ('%2', 1, '03', '김하나')")
                         .arg(welfare, Staff));
    const QString families = scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM QI310MS"));
    ASSERT_EQ(scalar(*s_admin, QStringLiteral("SELECT COUNT(EMP_MARRY_TYPE) FROM QA010MS")), QStringLiteral("0"));
    s_admin->execute(QStringLiteral(
        "UPDATE QA010MS SET EMP_MARRY_TYPE = '2', EMP_FAM_HEAD_NAME = '조지호' WHERE EMP_NO = '10190001'"));
    const QString married = QStringLiteral("1");
    // Every one of the columns, counting the rows of a marital status.
    const QString register_
        = QStringLiteral("SELECT COUNT(EMP_MARRY_TYPE) FROM QA010MS WHERE COALESCE(EMP_MARRY_DATE,"
                         " EMP_FAM_ORIG, EMP_FAM_HEAD_NAME, EMP_FAM_HEAD_REL_CODE, '') IS NOT NULL");
    const struct
    {
        QString user;
        QString sql;
        QString expected; // the count read, or "refused"
    } cases[] = {
        { Team, QStringLiteral("SELECT COUNT(EMP_MARRY_TYPE) FROM QA010MS"), QStringLiteral("refused") },
        { Staff, QStringLiteral("SELECT COUNT(*) FROM QA010MS WHERE EMP_NO = '10190001' AND EMP_MARRY_DATE IS NULL"),
            QStringLiteral("refused") },
        { Clerk, QStringLiteral("SELECT COUNT(EMP_FAM_HEAD_NAME) FROM QA010MS"), QStringLiteral("refused") },
        { welfare, QStringLiteral("SELECT COUNT(EMP_FAM_ORIG) FROM QA010MS"), QStringLiteral("refused") },
        { Team, QStringLiteral("SELECT COUNT(EMP_FAM_HEAD_REL_CODE) FROM QA010MS"), QStringLiteral("refused") },
        { personnelNo, register_, QStringLiteral("refused") },
        { Hr, register_, married },
        { welfare, QStringLiteral("SELECT COUNT(*) FROM QI310MS"), QStringLiteral("1") },
        { welfare, QStringLiteral("SELECT COUNT(*) FROM QI310MS WHERE EMP_NO = '10000001'"), QStringLiteral("0") },
        { Staff, QStringLiteral("SELECT COUNT(*) FROM QI310MS"), QStringLiteral("1") },
        { Team, QStringLiteral("SELECT COUNT(*) FROM QI310MS"), QStringLiteral("0") },
        { Hr, QStringLiteral("SELECT COUNT(*) FROM QI310MS"), families },
        { Staff, QStringLiteral("SELECT COUNT(*) FROM QB130MS"), QStringLiteral("0") },
        { Clerk, QStringLiteral("SELECT COUNT(*) FROM QB130MS"), QStringLiteral("0") },
        { welfare, QStringLiteral("SELECT COUNT(*) FROM QB130MS"), QStringLiteral("0") },
        { personnelNo, QStringLiteral("SELECT COUNT(*) FROM QB130MS"), QStringLiteral("0") },
        // (The team leader's screens list the leaves of his departments' people: none of the demo's,
        // MaternityLeavesAreReadOfThePeopleTheScreensList.)
        { Team, QStringLiteral("SELECT COUNT(*) FROM QB130MS"), QStringLiteral("0") },
        { Hr, QStringLiteral("SELECT COUNT(*) FROM QB130MS"), leaves },
    };
    Sessions users;
    for (const auto &c : cases) {
        db::Connection &user = users.of(c.user);
        const QString error = failure(user, c.sql);
        const QString got = error.contains(QLatin1String("permission denied")) ? QStringLiteral("refused")
            : error.isEmpty()                                                  ? scalar(user, c.sql)
                                                                               : error;
        EXPECT_EQ(got.toStdString(), c.expected.toStdString()) << c.user.toStdString() << ": " << c.sql.toStdString();
    }
    // The register changes a family for HR, as its screen does, and none outside HR.
    expectWrites({
        { welfare, "UPDATE QI310MS SET FAM_NAME = '김바다' WHERE EMP_NO = '" + Staff + "'", "no row" },
        { QStringLiteral("10000001"), "UPDATE QI310MS SET FAM_NAME = '김두리' WHERE EMP_NO = '" + Staff + "'",
            "one row" },
    });
    users.clear();
    s_admin->execute(
        QStringLiteral("DELETE FROM QI310MS WHERE EMP_NO IN ('%1', '%2') AND FAM_SEQ_NO = 1").arg(welfare, Staff));
    s_admin->execute(
        QStringLiteral("UPDATE QA010MS SET EMP_MARRY_TYPE = NULL, EMP_FAM_HEAD_NAME = NULL WHERE EMP_NO = '10190001'"));
}

// The union membership (the personnel master's flags and the union posts of its list) and the
// household head flag are the personnel group's and HR's (the union flags the pay group's too): no
// other user reads them, of anyone, his own row included. The year-end entry (QEI110) shows an employee his own
// household flag through the server, which tells nobody else's.
TEST_F(RolesTest, UnionAndHouseholdFlagsReachOnlyTheirReaders)
{
    const QString before = scalar(*s_admin,
        QStringLiteral("SELECT string_agg(EMP_NO || '=' || COALESCE(EMP_LUNI_YN, '') || '|' || COALESCE("
                       "EMP_HOUSE_HOLD_TYPE, ''), ',' ORDER BY EMP_NO) FROM QA010MS WHERE EMP_NO IN ('%1', '%2')")
            .arg(Staff, Team));
    s_admin->execute(
        QStringLiteral("UPDATE QA010MS SET EMP_LUNI_YN = 'Y', EMP_HOUSE_HOLD_TYPE = '1' WHERE EMP_NO = '%1'")
            .arg(Staff));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_HOUSE_HOLD_TYPE = '2' WHERE EMP_NO = '%1'").arg(Team));
    s_admin->execute(
        QStringLiteral("INSERT INTO QA120MS (EMP_NO, LUNI_BGN_DATE) VALUES ('%1', '2020-01-02')").arg(Staff));
    const QString personnelNo = QStringLiteral("10190033");
    const QString household = QStringLiteral("SELECT insa_emp_household('%1')");
    const QString flags = QStringLiteral("SELECT EMP_LUNI_YN || EMP_HOUSE_HOLD_TYPE FROM QA010MS WHERE EMP_NO = '%1'");
    const struct
    {
        QString user;
        QString sql;
        QString expected; // the value read, or "refused"
    } cases[] = {
        { Staff, QStringLiteral("SELECT EMP_LUNI_YN FROM QA010MS WHERE EMP_NO = '%1'").arg(Staff),
            QStringLiteral("refused") },
        { Staff, QStringLiteral("SELECT EMP_HOUSE_HOLD_TYPE FROM QA010MS WHERE EMP_NO = '%1'").arg(Staff),
            QStringLiteral("refused") },
        { Team, QStringLiteral("SELECT COUNT(*) FROM QA010MS WHERE EMP_LUNI_YN = 'Y'"), QStringLiteral("refused") },
        { Team, QStringLiteral("SELECT COUNT(EMP_NEWLUNI_YN) FROM QA010MS"), QStringLiteral("refused") },
        { QStringLiteral("10190024"), QStringLiteral("SELECT COUNT(EMP_HOUSE_HOLD_TYPE) FROM QA010MS"),
            QStringLiteral("refused") },
        { QStringLiteral("10190014"), QStringLiteral("SELECT COUNT(EMP_LUNI_YN) FROM QA010MS"),
            QStringLiteral("refused") },
        { s_keepers.value(QStringLiteral("facilities")), QStringLiteral("SELECT COUNT(EMP_LUNI_YN) FROM QA010MS"),
            QStringLiteral("refused") },
        { s_keepers.value(QStringLiteral("labour")), QStringLiteral("SELECT COUNT(EMP_HOUSE_HOLD_TYPE) FROM QA010MS"),
            QStringLiteral("refused") },
        { personnelNo, flags.arg(Staff), QStringLiteral("refused") },
        { Hr, flags.arg(Staff), QStringLiteral("Y1") },
        // The union posts of the personnel master's list likewise.
        { Staff, QStringLiteral("SELECT COUNT(*) FROM QA120MS WHERE EMP_NO = '%1'").arg(Staff),
            QStringLiteral("refused") },
        { Team, QStringLiteral("SELECT COUNT(*) FROM QA120MS"), QStringLiteral("refused") },
        { personnelNo,
            QStringLiteral("SELECT COUNT(*) FROM QA120MS WHERE EMP_NO = '%1' AND LUNI_BGN_DATE = '2020-01-02'")
                .arg(Staff),
            QStringLiteral("refused") },
        // His own household flag, and nobody else's.
        { Staff, household.arg(Staff), QStringLiteral("1") },
        { Staff, household.arg(Team), QString() },
        { Team, household.arg(Team), QStringLiteral("2") },
        { Team, household.arg(Staff), QString() },
        { QStringLiteral("10190014"), household.arg(Staff), QString() },
        { personnelNo, household.arg(Staff), QString() },
        { Hr, household.arg(Team), QStringLiteral("2") },
    };
    Sessions users;
    for (const auto &c : cases) {
        db::Connection &user = users.of(c.user);
        const QString error = failure(user, c.sql);
        const QString got = error.contains(QLatin1String("permission denied")) ? QStringLiteral("refused")
            : error.isEmpty()                                                  ? scalar(user, c.sql)
                                                                               : error;
        EXPECT_EQ(got.toStdString(), c.expected.toStdString()) << c.user.toStdString() << ": " << c.sql.toStdString();
    }
    // The year-end entry opens the employee's own year with his household flag.
    {
        test::ScriptedDialogs dialogs;
        TfrmZZD000 dm;
        openScreensAs(dm, users.of(Staff), Staff);
        {
            std::unique_ptr<TfrmQEI110> entry(forms::createForm<TfrmQEI110>());
            test::FormDriver(entry.get()).press(Qt::Key_F3);
            EXPECT_EQ(entry->cdsDef->isActive()
                    ? entry->cdsDef->fieldByName(QStringLiteral("EMP_HOUSE_HOLD_TYPE")).asString().toStdString()
                    : "(not read)",
                "1");
        }
        frmZZD000 = nullptr;
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u' ').toStdString();
    }
    users.clear();
    for (const QString &row : before.split(u',')) {
        const QString values = row.section(u'=', 1);
        db::Query undo(*s_admin,
            QStringLiteral("UPDATE QA010MS SET EMP_LUNI_YN = NULLIF(:pLUNI, ''), EMP_HOUSE_HOLD_TYPE = NULLIF(:pHOUSE,"
                           " '') WHERE EMP_NO = :pEMP_NO"));
        undo.bind(QStringLiteral("pLUNI"), values.section(u'|', 0, 0))
            .bind(QStringLiteral("pHOUSE"), values.section(u'|', 1))
            .bind(QStringLiteral("pEMP_NO"), row.section(u'=', 0));
        undo.exec();
    }
    s_admin->execute(
        QStringLiteral("DELETE FROM QA120MS WHERE EMP_NO = '%1' AND LUNI_BGN_DATE = '2020-01-02'").arg(Staff));
}

// The common codes: the shift screen (QBI280) adds, changes and removes the shifts (head Q043) as
// it saves them, in the forms its edits store, the leave list (QBS290) sets the annual leave's entry limit (Q045 '32');
// every other head, and every other column, stays the installation's, also for HR, who holds both.
TEST_F(RolesTest, TheCommonCodesAreWrittenByTheScreensOfTheirHeads)
{
    s_admin->execute(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1, ITEM2) VALUES"
                                    " ('Q043', 'T9', '시험', '0800', '1700')"));
    const auto code = [](const char *set, const char *head, const char *detail) {
        return QStringLiteral("UPDATE ZX010MS SET %1 WHERE HEAD = '%2' AND DETAIL = '%3'")
            .arg(QLatin1String(set), QLatin1String(head), QLatin1String(detail));
    };
    const auto shift = [](const char *values) {
        return QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1, ITEM2, ITEM4, ITEM14, ITEM15)"
                              " VALUES (%1)")
            .arg(QLatin1String(values));
    };
    const char *notKept = "공통코드";
    expectWritesKeep(
        {
            { Hr, shift("'Q043', 'T8', '야간', '2200', '0600', '8', 'Y', '9'"), "one row" },
            { Hr, code("DETAIL_NAME = '주간2', ITEM1 = '0830', ITEM15 = '7'", "Q043", "T9"), "one row" },
            { Hr, "DELETE FROM ZX010MS WHERE HEAD = 'Q043' AND DETAIL = 'T9'", "one row" },
            { Hr, code("ITEM1 = '03-12'", "Q045", "32"), "one row" },
            { Hr, code("ITEM1 = '02-29'", "Q045", "32"), "one row" },
            // The screens' own checks.
            { Hr, shift("'Q043', 'T8', '야간', NULL, '0600', '8', 'Y', '9'"), "근무시작 시간을 제대로 입력하세요." },
            { Hr, shift("'Q043', 'T8', ' ', '2200', '0600', '8', 'Y', '9'"), "코드명을 제대로 입력하세요." },
            // ... and the forms its edits store: times 'HHMM' of a day, night hours a number, the use
            // flag Y or N, the order digits.
            { Hr, shift("'Q043', 'T8', '야간', 'zz', '0600', '8', 'Y', '9'"), "근무시작 시간을 제대로 입력하세요." },
            { Hr, code("ITEM1 = '2560'", "Q043", "T9"), "근무시작 시간을 제대로 입력하세요." },
            { Hr, code("ITEM2 = '99:99'", "Q043", "T9"), "근무종료 시간을 제대로 입력하세요." },
            { Hr, code("ITEM2 = '06 0'", "Q043", "T9"), "근무종료 시간을 제대로 입력하세요." },
            { Hr, shift("'Q043', 'T8', '야간', '2200', '0600', 'abc', 'Y', '9'"), "심야시간을 제대로 입력하세요." },
            { Hr, code("ITEM14 = '?'", "Q043", "T9"), "사용유무는 Y 또는 N으로만 저장됩니다." },
            { Hr, code("ITEM15 = 'NaN'", "Q043", "T9"), "정렬순서를 제대로 입력하세요." },
            { Hr, code("ITEM4 = '1.5', ITEM14 = 'N', ITEM15 = NULL", "Q043", "T9"), "one row" },
            { Hr, code("ITEM1 = '02-30'", "Q045", "32"), "년차 입력제한 일자를 제대로 입력하세요." },
            { Hr, code("ITEM1 = '3-12'", "Q045", "32"), "년차 입력제한 일자를 제대로 입력하세요." },
            // A shift keeps its code and head; the limit is one column of one code.
            { Hr, code("DETAIL = 'T7'", "Q043", "T9"), "DETAIL" },
            { Hr, code("HEAD = 'Q047'", "Q043", "T9"), "HEAD" },
            { Hr, code("DETAIL_NAME = '년차'", "Q045", "32"), notKept },
            { Hr, code("ITEM1 = '03-12'", "Q045", "01"), notKept },
            // No other head: added, changed or removed.
            { Hr, code("ITEM1 = '30'", "Q047", "01"), notKept },
            { Hr, shift("'Q999', '01', '없는 코드', NULL, NULL, NULL, NULL, NULL"), notKept },
            { Hr, "DELETE FROM ZX010MS WHERE HEAD = 'Q005'", notKept },
            { Hr, "DELETE FROM ZX010MS WHERE HEAD = 'Q043' AND DETAIL = ' '", notKept },
            // Without the screens: none.
            { Team, code("ITEM1 = '0830'", "Q043", "T9"), "refused" },
            { Staff, code("ITEM1 = '03-12'", "Q045", "32"), "refused" },
        },
        { QStringLiteral("ZX010MS") });
    s_admin->execute(QStringLiteral("DELETE FROM ZX010MS WHERE HEAD = 'Q043' AND DETAIL = 'T9'"));
}

TEST_F(RolesTest, UsersWriteTheRecordsAndSurroundingTablesTheirScreensWrite)
{
    const QString labourer = labourerUser();
    ASSERT_FALSE(labourer.isEmpty());
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString settlement = s_keepers.value(QStringLiteral("settlement"));
    const QString facilities = s_keepers.value(QStringLiteral("facilities"));
    // The personnel clerk, who holds the personnel master without the right over all departments.
    const QString personnel = QStringLiteral("10190033");
    s_admin->execute(QStringLiteral("INSERT INTO BX010MS (MEMBER_NO, U_EMP_NO) VALUES ('1000000100', '10000001')"
                                    " ON CONFLICT DO NOTHING"));
    s_admin->execute(QStringLiteral("INSERT INTO DATEMP (VAL50, VAL1, VAL2) VALUES ('2091-01-02 09:00:00', 'T', '1')"));
    // The employees' photos of the team leader, the personnel clerk and the employee.
    s_admin->execute(QStringLiteral("INSERT INTO QA010DT (EMP_NO, EMP_PIC) VALUES ('10000003', '\\xffd8'),"
                                    " ('%1', '\\xffd8'), ('%2', '\\xffd8')")
                         .arg(personnel, Staff));
    const auto ticket = [](const QString &emp, const char *no) {
        return QStringLiteral("INSERT INTO BB050MS (EMP_NO, MEMBER_NO, ISSUE_DATE, TO_DATE, RF_NUMBER) VALUES ('%1',"
                              " '91%2', '20910102', '20910102', '9091%2')")
            .arg(emp, QLatin1String(no));
    };
    const auto photo = [](const QString &member) {
        return QStringLiteral("INSERT INTO BX010MS (MEMBER_NO, MEMBER_PHOTO, U_EMP_NO) VALUES ('%1', '\\xffd8', '%2')")
            .arg(member, member.left(8));
    };
    // The personnel master's replacement of an employee's photo: its removal and the new one.
    const auto portrait = [](const QString &emp) {
        return QStringLiteral("DO $b$ BEGIN DELETE FROM QA010DT WHERE EMP_NO = '%1'; INSERT INTO QA010DT (EMP_NO,"
                              " EMP_PIC) VALUES ('%1', '\\xffd9'); END $b$")
            .arg(emp);
    };
    const QString dateTemp = QStringLiteral("INSERT INTO DATEMP (VAL50, VAL1, VAL2) VALUES ('2091-01-02', 'T', '2')");
    // The employee's tickets of two days: two printed and two not of the first, one not of the second.
    s_admin->execute(
        QStringLiteral("INSERT INTO BB050MS (EMP_NO, MEMBER_NO, ISSUE_DATE, FROM_DATE, TO_DATE, RF_NUMBER) VALUES"
                       " ('%1', '91P1', '20910105', '20910105', '20910105', '9091P1'),"
                       " ('%1', '91P2', '20910105', '20910105', '20910105', '9091P2'),"
                       " ('%1', '91N1', '20910105', NULL, '20910105', '9091N1'), ('%1', '91N2', '20910105', NULL, "
                       "'20910105', '9091N2'),"
                       " ('%1', '91N3', '20910106', NULL, '20910106', '9091N3')")
            .arg(Staff));
    const QString tickets = QStringLiteral(" FROM BB050MS WHERE EMP_NO = '%1'").arg(Staff);
    // HR as the appraisal officer, for whom alone the periods screen opens.
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_EVAL_YN = 'Y' WHERE EMP_NO = '%1'").arg(Hr));
    const std::vector<WriteCase> cases {
        // An employee's records: HR's alone, his own included.
        { Team, "UPDATE QA030MS SET SCHS_REM = SCHS_REM WHERE EMP_NO = '10000003'", "permission denied" },
        { Team,
            "INSERT INTO QA070MS (EMP_NO, AWRD_TYPE, AWRD_DATE, AWRD_CODE) VALUES ('10000003', '1', '2091-01-02',"
            " '01')",
            "permission denied" },
        { Team, "DELETE FROM QA120MS WHERE EMP_NO = '10000001'", "permission denied" },
        { Staff, "INSERT INTO QA060MS (EMP_NO, LANG_DATE, LANG_CODE) VALUES ('10190001', '2091-01-02', '01')",
            "permission denied" },
        { Staff, "UPDATE QA110MS SET TRIP_REM = 'X'", "permission denied" },
        { labourer, "UPDATE QA050MS SET LICE_NO = LICE_NO", "permission denied" },
        { labour, "DELETE FROM QA030MS", "permission denied" },
        { Hr, "UPDATE QA030MS SET SCHS_REM = SCHS_REM", "" },
        { Hr, "INSERT INTO QA060MS (EMP_NO, LANG_DATE, LANG_CODE) VALUES ('10190001', '2091-01-02', '01')", "" },
        // The institutions, the appraisal periods and the second chart: HR and their screens.
        { Team, "INSERT INTO QA190MS (HOSP_CODE, HOSP_NAME) VALUES ('Z9', 'X')", "permission denied" },
        { Team, "UPDATE QA190MS SET HOSP_NAME = 'X'", "refused" },
        { Staff, "DELETE FROM QA200MS", "refused" },
        { settlement, "UPDATE QA200MS SET EVAL_TRG = 'X'", "refused" },
        { Team, "INSERT INTO QA250MS (DEPT_CODE, DEPT_NAME) VALUES ('Z9', 'X')", "permission denied" },
        { Team, "UPDATE QA260MS_DATE SET L_NAME = 'X'", "refused" },
        { labourer, "DELETE FROM QA270DT", "refused" },
        { Hr, "INSERT INTO QA190MS (HOSP_CODE, HOSP_NAME) VALUES ('Z999', 'X')", "" },
        { Hr, "UPDATE QA200MS SET EVAL_TRG = EVAL_TRG", "" },
        { Hr, "INSERT INTO QA250MS (DEPT_CODE, DEPT_NAME, USE_YN) VALUES ('Z9', 'X', 'Y')", "" },
        { Hr, "UPDATE QA270DT SET SORT_ORD = SORT_ORD", "" },
        // The lift access and the season tickets' use: the labour group's card screens.
        { Team, "UPDATE BB020MS SET USE_YN = 'Y'", "permission denied" },
        { Staff, "UPDATE KG220MS SET USE_YN = 'Y'", "permission denied" },
        { labourer, "UPDATE BB020MS SET USE_YN = 'Y'", "permission denied" },
        { facilities, "UPDATE KG220MS SET USE_YN = 'Y'", "permission denied" },
        { labour, "UPDATE BB020MS SET USE_YN = USE_YN", "" },
        { labour, "UPDATE KG220MS SET USE_YN = USE_YN", "" },
        // The gondola tickets: HR through the programs that write them for anyone (the administrator),
        // every user for himself, an HR user without those programs too (the demo's HR level holds
        // no welfare screen); each as the screen writes them: numbers it drew from the counters, a
        // ticket of its day, unprinted, printing alone changed, one coupon or a day's unprinted
        // tickets removed at once.
        { Team, ticket(QStringLiteral("10000001"), "0001"), "발급한 번호로만" },
        { Team, "UPDATE BB050MS SET EMP_NO = '10000003', FROM_DATE = NULL", "refused" },
        { Staff, "DELETE FROM BB050MS", "refused" },
        { labourer, ticket(QStringLiteral("10000001"), "0001"), "permission denied" }, // (no program at all)
        { facilities, ticket(QStringLiteral("10000001"), "0001"), "발급한 번호로만" },
        { Team, ticket(Team, "0001"), "발급한 번호로만" },
        { Staff, ticket(Staff, "0002"), "발급한 번호로만" },
        { Staff,
            QStringLiteral(
                "INSERT INTO BB050MS (EMP_NO, MEMBER_NO, ISSUE_DATE, TO_DATE, RF_NUMBER) SELECT '%1', '9199' ||"
                " g, '20910105', '20991231', '90919' || g FROM generate_series(10, 59) g")
                .arg(Staff),
            "발급한 번호로만" },
        { Staff, QStringLiteral("DELETE") + tickets, "출력된 이용권은 쿠폰별로" },
        { Staff, QStringLiteral("DELETE") + tickets + QStringLiteral(" AND FROM_DATE IS NULL"), "신청일자별로" },
        { Staff, QStringLiteral("UPDATE BB050MS SET TO_DATE = '20991231' WHERE EMP_NO = '%1'").arg(Staff), "출력만" },
        { Staff, QStringLiteral("UPDATE BB050MS SET FROM_DATE = NULL WHERE RF_NUMBER = '9091P1'"), "출력만" },
        { Staff, QStringLiteral("UPDATE BB050MS SET FROM_DATE = '20910101' WHERE RF_NUMBER = '9091N1'"), "출력만" },
        { Staff, QStringLiteral("DELETE FROM BB050MS WHERE RF_NUMBER = '9091P1'"), "" },
        { Staff,
            QStringLiteral("DELETE") + tickets + QStringLiteral(" AND ISSUE_DATE = '20910105' AND FROM_DATE IS NULL"),
            "" },
        { Staff, QStringLiteral("UPDATE BB050MS SET FROM_DATE = ISSUE_DATE WHERE EMP_NO = '%1'").arg(Staff), "" },
        { Hr, ticket(QStringLiteral("10000001"), "0003"), "발급한 번호로만" },
        { Hr, "DELETE FROM BB050MS", "refused" },
        { Hr, ticket(Hr, "0003"), "발급한 번호로만" },
        { QStringLiteral("10000001"), ticket(Staff, "0004"), "발급한 번호로만" },
        { QStringLiteral("10000001"), "UPDATE BB050MS SET FROM_DATE = ISSUE_DATE", "" },
        // The member photos: the personnel master the employees' (HR) and its user's own, the
        // applicants' confirmation the labourers', the contractors' screen its staff's; a user
        // without any of them none, his own neither, and no screen changes a photo in place.
        { Team, photo(QStringLiteral("1000000200")), "ORA-20981" },
        { Team, "UPDATE BX010MS SET MEMBER_PHOTO = NULL WHERE MEMBER_NO = '1000000100'", "refused" },
        { Staff, "DELETE FROM BX010MS WHERE MEMBER_NO = '1000000100'", "refused" },
        { Team, photo(QStringLiteral("1000000300")), "ORA-20981" },
        { Staff, photo(QStringLiteral("1019000100")), "ORA-20981" },
        { personnel, photo(personnel + QStringLiteral("00")), "" },
        { personnel, photo(QStringLiteral("1000000200")), "본인의 회원 자료만" },
        { labour, photo(QStringLiteral("1000000200")), "노무직의 회원 자료만" },
        { labour, photo(labourer + QStringLiteral("00")), "" },
        { facilities, photo(QStringLiteral("1000000200")), "용역근무자의 회원 자료만" },
        { facilities, photo(QStringLiteral("1725000100")), "" },
        { facilities, "UPDATE BX010MS SET U_IP = 'x'", "refused" },
        { Hr, "DELETE FROM BX010MS WHERE MEMBER_NO = '1000000100'", "" },
        { Hr, photo(labourer + QStringLiteral("00")), "회원 자료만" },
        // The employees' photos likewise: the personnel master's, HR's of anyone and its other
        // users' of their own; a user without it none, his own neither, and none changed in place.
        { Team, "INSERT INTO QA010DT (EMP_NO, EMP_PIC) VALUES ('10000001', '\\xffd8')", "permission denied" },
        { Team, "DELETE FROM QA010DT WHERE EMP_NO = '10000003'", "permission denied" },
        { Team, "UPDATE QA010DT SET EMP_PIC = NULL WHERE EMP_NO = '10000003'", "no row" },
        { Staff, portrait(Staff), "permission denied" },
        { personnel, portrait(Staff), "본인의 사진만" },
        { personnel, "INSERT INTO QA010DT (EMP_NO, EMP_PIC) VALUES ('10000001', '\\xffd8')", "본인의 사진만" },
        { personnel, "UPDATE QA010DT SET EMP_PIC = NULL WHERE EMP_NO = '" + personnel + "'", "no row" },
        { personnel, portrait(personnel), "" },
        { Hr, portrait(Staff), "" },
        { Hr, "INSERT INTO QA010DT (EMP_NO, EMP_PIC) VALUES ('10000001', '\\xffd8')", "" },
        { Hr, "UPDATE QA010DT SET EMP_PIC = NULL", "no row" },
        // The year-end import's values: its screen's alone, which only adds them; no one reads,
        // changes or removes anyone's.
        { Team, dateTemp, "permission denied" },
        { Staff, "SELECT * FROM DATEMP", "no row" },
        { labourer, "DELETE FROM DATEMP", "permission denied" },
        { settlement, dateTemp, "" },
        { settlement, "SELECT * FROM DATEMP", "no row" },
        { settlement, "UPDATE DATEMP SET VAL2 = 'q'", "no row" },
        { settlement, "DELETE FROM DATEMP", "permission denied" },
        // The other systems' sales, outlets, menus, discounts, gate log and season tickets: no user.
        { Hr, "INSERT INTO GATELOG2 (SERIALNO, PASSTIME) VALUES ('000000000009', '2091-01-02 09:00:00')",
            "permission denied" },
        { Hr, "UPDATE JB010MS SET UNIT_AMT = 0", "permission denied" },
        { Team, "DELETE FROM IA010MS", "permission denied" },
        { labour, "UPDATE KG320MS SET USE_YN = 'Y'", "permission denied" },
        { facilities, "UPDATE JA010MS SET UPJANG_NAME = 'X'", "permission denied" },
    };
    const QStringList tables { QStringLiteral("QA030MS"), QStringLiteral("QA050MS"), QStringLiteral("QA060MS"),
        QStringLiteral("QA070MS"), QStringLiteral("QA110MS"), QStringLiteral("QA120MS"), QStringLiteral("QA190MS"),
        QStringLiteral("QA200MS"), QStringLiteral("QA250MS"), QStringLiteral("QA260MS_DATE"), QStringLiteral("QA270DT"),
        QStringLiteral("BB020MS"), QStringLiteral("KG220MS"), QStringLiteral("BB050MS"), QStringLiteral("BX010MS"),
        QStringLiteral("DATEMP"), QStringLiteral("GATELOG2"), QStringLiteral("JB010MS"), QStringLiteral("QA010DT") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases, labourer);
    EXPECT_EQ(fingerprint(tables), before);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_EVAL_YN = NULL WHERE EMP_NO = '%1'").arg(Hr));

    // The gondola screen's procedure applies for the employee's own tickets and cancels them, and
    // finds no coupon of another person to cancel.
    auto staff = signIn(Staff);
    const auto gondola = [&](const QList<std::pair<QString, QString>> &values) {
        db::StoredProc p(*staff, QStringLiteral("PR_QII330MS_01"));
        for (const QString &name : p.paramNames())
            p.setParam(name, QString());
        p.setParam(QStringLiteral("AEMP_NO"), Staff);
        p.setParam(QStringLiteral("AU_EMP_NO"), Staff);
        p.setParam(QStringLiteral("AU_IP"), QStringLiteral("10.0.0.1"));
        p.setParam(QStringLiteral("AFACI_APPL_DATE"), QStringLiteral("20910103"));
        for (const auto &[name, value] : values)
            p.setParam(name, value);
        p.execProc();
    };
    const QString own
        = QStringLiteral("SELECT COUNT(*) FROM BB050MS WHERE EMP_NO = :pEMP_NO AND ISSUE_DATE = '20910103'");
    const QString others
        = scalar(*s_admin, QStringLiteral("SELECT MIN(RF_NUMBER) FROM BB050MS WHERE EMP_NO <> :pEMP_NO"), Staff);
    ASSERT_FALSE(others.isEmpty());
    gondola(
        { { QStringLiteral("AU_CHK"), QStringLiteral("2") }, { QStringLiteral("AGONDORA_CNT"), QStringLiteral("2") } });
    EXPECT_EQ(scalar(*s_admin, own, Staff), QStringLiteral("2"));
    gondola({ { QStringLiteral("AU_CHK"), QStringLiteral("3") } });
    EXPECT_EQ(scalar(*s_admin, own, Staff), QStringLiteral("0"));
    // Printed, they are cancelled a coupon at a time.
    gondola(
        { { QStringLiteral("AU_CHK"), QStringLiteral("2") }, { QStringLiteral("AGONDORA_CNT"), QStringLiteral("2") } });
    gondola({ { QStringLiteral("AU_CHK"), QStringLiteral("P") } });
    EXPECT_EQ(scalar(*s_admin, own + QStringLiteral(" AND FROM_DATE = ISSUE_DATE"), Staff), QStringLiteral("2"));
    EXPECT_THROW(gondola({ { QStringLiteral("AU_CHK"), QStringLiteral("3") } }), db::DbError);
    for (int i = 0; i < 2; ++i)
        gondola({ { QStringLiteral("AU_CHK"), QStringLiteral("4") },
            { QStringLiteral("ARF_NUMBER"),
                scalar(*s_admin,
                    QStringLiteral("SELECT MIN(RF_NUMBER) FROM BB050MS WHERE EMP_NO = :pEMP_NO AND ISSUE_DATE = "
                                   "'20910103'"),
                    Staff) } });
    EXPECT_EQ(scalar(*s_admin, own, Staff), QStringLiteral("0"));
    EXPECT_THROW(
        gondola({ { QStringLiteral("AU_CHK"), QStringLiteral("4") }, { QStringLiteral("ARF_NUMBER"), others } }),
        db::DbError);
    // Nor does it apply for another person's; and the tickets of one save, numbered as the screen
    // numbers them, are at most ten.
    try {
        gondola({ { QStringLiteral("AU_CHK"), QStringLiteral("2") },
            { QStringLiteral("AGONDORA_CNT"), QStringLiteral("1") }, { QStringLiteral("AEMP_NO"), Team } });
        ADD_FAILURE() << "another person's ticket";
    } catch (const db::DbError &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("row-level security"))) << e.message().toStdString();
    }
    {
        db::Transaction tx(*staff);
        QString error;
        for (int i = 1; i <= facilities::kMostGondolaTickets + 1 && error.isEmpty(); ++i) {
            const auto numbers = facilities::nextGondolaNumbers(*staff, QStringLiteral("20910103"), { Staff, {} });
            error = attempt(*staff,
                QStringLiteral("INSERT INTO BB050MS (EMP_NO, MEMBER_NO, ISSUE_DATE, TO_DATE, RF_NUMBER) VALUES ('%1', "
                               "'%2', '20910103', '20910103', '%3')")
                    .arg(Staff, numbers.member, numbers.barcode))
                        .first;
            EXPECT_EQ(error.isEmpty(), i <= facilities::kMostGondolaTickets) << i << ": " << error.toStdString();
        }
        EXPECT_TRUE(error.contains(QStringLiteral("10장까지"))) << error.toStdString();
        tx.rollback();
    }
    EXPECT_EQ(fingerprint(tables), before);
    s_admin->execute(
        QStringLiteral("DELETE") + tickets + QStringLiteral(" AND ISSUE_DATE IN ('20910105', '20910106')"));
    s_admin->execute(QStringLiteral("DELETE FROM BX010MS WHERE MEMBER_NO = '1000000100' AND MEMBER_PHOTO IS NULL"));
    s_admin->execute(QStringLiteral("DELETE FROM DATEMP WHERE VAL1 = 'T'"));
    s_admin->execute(
        QStringLiteral("DELETE FROM QA010DT WHERE EMP_NO IN ('10000003', '%1', '%2')").arg(personnel, Staff));
}

// A person is added under a number of his kind's series as his screen makes it, and keeps it: an
// employee under the year's next number (the personnel master), a labourer under one drawn from the
// labourers' counter (the labourer records, the applicants' confirmation), a part-timer under one of
// this year drawn from theirs (the part-timers' screen); HR's users too, since no screen takes a
// typed number. A transaction draws no more numbers than the rows it adds carry, and no counter
// goes past its kind's last serial.
TEST_F(RolesTest, PeopleAreAddedUnderTheNumbersTheirScreensMake)
{
    const QString personnel = QStringLiteral("10190033"), labour = QStringLiteral("10190002");
    ASSERT_EQ(s_keepers.value(QStringLiteral("labour")), labour);
    // The personnel clerk with the demo's HR flag, which lets him add employees.
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(personnel));
    const QString yy = scalar(*s_admin, QStringLiteral("SELECT substr(insa_today(), 3, 2)"));
    const QString next = insa::personnel::NextEmpNo(*s_admin, insa::personnel::EmpNoPrefix(QStringLiteral("20") + yy));
    ASSERT_EQ(next.size(), 8);
    const QString skipped = next.left(4) + QString::number(next.mid(4).toInt() + 1).rightJustified(4, u'0');
    const auto employee = [](const QString &no) {
        return QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('%1', '신규')").arg(no);
    };
    // A labourer received on a day of his number's year, or on `received`.
    const auto labourer = [](const QString &no, const QString &received = QString()) {
        return QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, REQU_DATE) VALUES (%1, '신규', %2)")
            .arg(no, received.isEmpty() ? "'20' || substr(" + no + ", 3, 2) || '-03-02'" : received);
    };
    const auto partTimer = [](const QString &no) {
        return QStringLiteral("INSERT INTO QK010MS (PART_NO, PART_K_NAME) VALUES (%1, '신규')").arg(no);
    };
    const QString drawnNo = QStringLiteral("'%1' || lpad(n::text, 4, '0')");
    const QString lastYear = QString::number(yy.toInt() + 99).right(2);
    s_admin->execute(QStringLiteral(
        "INSERT INTO ZX950MS (SEQ_KIND, SEQ_PREFIX, LAST_NO) VALUES ('QL', '1698', 3),"
        " ('QL', '1697', 9999), ('QK', '18%1', GREATEST(insa_counter_start('QK', '18%1'), 3)) ON CONFLICT"
        " (SEQ_KIND, SEQ_PREFIX) DO UPDATE SET LAST_NO = GREATEST(ZX950MS.LAST_NO, 3)")
                         .arg(yy));
    const std::vector<WriteCase> cases {
        // The personnel master's next number of the year, nothing else: none of another kind's
        // series, of another year, skipped, typed.
        { personnel, employee(QStringLiteral("16") + yy + QStringLiteral("0002")), "올해의 다음 사원번호" },
        { personnel, employee(QStringLiteral("17") + yy + QStringLiteral("0001")), "올해의 다음 사원번호" },
        { personnel, employee(QStringLiteral("18") + yy + QStringLiteral("0001")), "올해의 다음 사원번호" },
        { personnel, employee(QStringLiteral("ADMIN")), "올해의 다음 사원번호" },
        { personnel, employee(QStringLiteral("10") + lastYear + QStringLiteral("6999")), "올해의 다음 사원번호" },
        { personnel, employee(skipped), "올해의 다음 사원번호" },
        { Hr, employee(QStringLiteral("77000052")), "올해의 다음 사원번호" },
        { personnel, employee(next), "" },
        { Hr, employee(next), "" },
        { personnel, "UPDATE QA010MS SET EMP_NO = '" + skipped + "' WHERE EMP_NO = '10190001'", "refused" },
        // The labourers' counter drawn in the transaction; the part-timers' of this year.
        { labour, labourer(QStringLiteral("'10190001'")), "새로 받은 노무번호" },
        { labour, labourer("'16" + yy + "0002'"), "새로 받은 노무번호" },
        { labour, drawnPast("QK", "18" + yy, 1, labourer(drawnNo.arg("16" + yy))), "새로 받은 노무번호" },
        { labour, drawnPast("QL", "16" + yy, 1, labourer(drawnNo.arg("16" + yy))), "" },
        // A number drawn in an earlier transaction is not drawn again by a later draw: the counters
        // stand at 3 (1698, and the part-timers' of this year at least), moved on here by one or two.
        { labour, drawnPast("QL", "1698", 4, labourer(QStringLiteral("'16980003'"))), "새로 받은 노무번호" },
        { labour,
            drawnPast("QL", "1698", 5,
                labourer(QStringLiteral("'16980004'")) + u';' + labourer(QStringLiteral("'16980005'"))),
            "" },
        // As the transaction ends, no more numbers drawn than rows written that carry them; none
        // beyond the kind's last serial.
        { labour,
            drawnPast("QL", "1698", 5,
                labourer(QStringLiteral("'16980004'")) + u';' + labourer(QStringLiteral("'16980005'"))
                    + QStringLiteral("; SET CONSTRAINTS ALL IMMEDIATE")),
            "" },
        { labour,
            drawnPast("QL", "1698", 5,
                labourer(QStringLiteral("'16980005'")) + QStringLiteral("; SET CONSTRAINTS ALL IMMEDIATE")),
            "번호는 저장하는 자료마다 하나씩 발급합니다(ZX950MS QL, 1698: 발급 2건, QG010MS 저장 1건)" },
        { labour, "UPDATE ZX950MS SET LAST_NO = LAST_NO + 1 WHERE SEQ_KIND = 'QL' AND SEQ_PREFIX = '1698'",
            "번호는 저장하는 자료마다 하나씩 발급합니다" },
        { labour, "UPDATE ZX950MS SET LAST_NO = LAST_NO + 1 WHERE SEQ_KIND = 'QL' AND SEQ_PREFIX = '1697'",
            "번호 종류 QL(1697)의 번호는 9999까지만 발급합니다" },
        { labour,
            drawnPast("QK", "18" + yy, 1, partTimer(QStringLiteral("'18%1' || lpad((n - 1)::text, 4, '0')").arg(yy))),
            "새로 받은 올해의 파트타임번호" },
        { labour, partTimer(QStringLiteral("'10190001'")), "새로 받은 올해의 파트타임번호" },
        { labour, partTimer("'16" + yy + "0002'"), "새로 받은 올해의 파트타임번호" },
        { labour, drawnPast("QL", "16" + yy, 1, partTimer(drawnNo.arg("16" + yy))), "새로 받은 올해의 파트타임번호" },
        { labour, drawnPast("QK", "18" + lastYear, 1, partTimer(drawnNo.arg("18" + lastYear))),
            "새로 받은 올해의 파트타임번호" },
        { labour, drawnPast("QK", "18" + yy, 1, partTimer(drawnNo.arg("18" + yy))), "" },
        { labour, "UPDATE QG010MS SET LAB_NO = '16" + yy + "9999' WHERE LAB_NO = (SELECT MIN(LAB_NO) FROM QG010MS)",
            "refused" },
        // The year's digits those of the reception day (the labourer records) or of today (the
        // applicants' confirmation, which takes the application's day as the reception day).
        { labour, drawnPast("QL", "1698", 4, labourer(QStringLiteral("'16980004'"), QStringLiteral("'2097-12-31'"))),
            "접수일자" },
        { labour, drawnPast("QL", "1698", 4, labourer(QStringLiteral("'16980004'"), QStringLiteral("NULL"))),
            "접수일자" },
        { labour, drawnPast("QL", "16" + yy, 1, labourer(drawnNo.arg("16" + yy), QStringLiteral("'2098-03-02'"))), "" },
    };
    const QStringList tables { QStringLiteral("QA010MS"), QStringLiteral("QG010MS"), QStringLiteral("QK010MS"),
        QStringLiteral("ZX950MS") };
    expectWritesKeep(cases, tables);
    // Without the applicants' confirmation only the reception day's year.
    takeProgram(labour, QStringLiteral("QGI030"));
    expectWritesKeep(
        {
            { labour, drawnPast("QL", "16" + yy, 1, labourer(drawnNo.arg("16" + yy), QStringLiteral("'2098-03-02'"))),
                "접수일자" },
            { labour, drawnPast("QL", "16" + yy, 1, labourer(drawnNo.arg("16" + yy), QStringLiteral("NULL"))),
                "접수일자" },
            { labour, drawnPast("QL", "1698", 4, labourer(QStringLiteral("'16980004'"))), "" },
        },
        tables);
    giveProgram(labour, QStringLiteral("QGI030"), false);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '%1'").arg(personnel));
    s_admin->execute(QStringLiteral("DELETE FROM ZX950MS WHERE SEQ_KIND = 'QL' AND SEQ_PREFIX = '1697'"));
}

// The owner's name of an SMS number: the HR group learns the one employee, labourer or part-timer
// with the number, whatever IV a keeper's role wrote its text under; any other user learns no name
// (a look-up of a number's owner would test his guesses) and reads no index of a mobile number.
TEST_F(RolesTest, OnlyHrLearnsWhoseMobileNumberItIs)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    auto keeper = signIn(labour);
    s_admin->execute(counterAt("QL", QStringLiteral("1699"), 10));
    db::Transaction added(*keeper);
    keeper->execute(drawnPast("QL", QStringLiteral("1699"), 12));
    keeper->execute(QStringLiteral("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, LAB_MOBI, REQU_DATE) VALUES"
                                   " ('16990011', '문자일', FN_ZA010MS_03('010-7777-1212'), '2099-01-02'),"
                                   " ('16990012', '문자겹', FN_ZA010MS_03('01077771414'), '2099-01-02')"));
    // The part-timers under the numbers their screen draws.
    const QString partPrefix
        = insa::labour::pay::partTimePrefix(scalar(*s_admin, QStringLiteral("SELECT insa_today()")));
    QStringList parts;
    for (int n = 0; n < 2; ++n)
        parts << insa::labour::pay::nextPartTimeNo(*keeper, partPrefix, { labour, QStringLiteral("10.0.0.1") })
                     .value_or(QString());
    keeper->execute(QStringLiteral("INSERT INTO QK010MS (PART_NO, PART_K_NAME, PART_MOBI) VALUES"
                                   " ('%1', '문자단', FN_ZA010MS_03('010 7777 1313')),"
                                   " ('%2', '문자둘', FN_ZA010MS_03('010-7777-1414'))")
                        .arg(parts.at(0), parts.at(1)));
    added.commit();
    const QString partsListed = QStringLiteral("'%1', '%2'").arg(parts.at(0), parts.at(1));
    EXPECT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT string_agg(DISTINCT left(M, 3), ',') FROM (SELECT LAB_MOBI AS M FROM QG010MS"
                                 " WHERE LAB_NO LIKE '169900%' UNION ALL SELECT PART_MOBI FROM QK010MS"
                                 " WHERE PART_NO IN (")
                      + partsListed + QStringLiteral(")) r")),
        QStringLiteral("P2$"));
    const QString employee
        = scalar(*s_admin, QStringLiteral("SELECT EMP_K_NAME FROM QA010MS WHERE EMP_NO = '10000001'"));
    const QString employeeMobile = scalar(*s_admin,
        QStringLiteral("SELECT replace(FN_ZA010MS_04(EMP_MOBIL_NO), '-', '') FROM QA010MS WHERE EMP_NO = '10000001'"));
    ASSERT_FALSE(employeeMobile.isEmpty());
    const struct
    {
        QString user, digits, owner;
    } cases[] = {
        { Hr, QStringLiteral("01077771212"), QStringLiteral("문자일") },
        { Hr, QStringLiteral("01077771313"), QStringLiteral("문자단") },
        { Hr, employeeMobile, employee },
        { Hr, QStringLiteral("01077771414"), QString() },
        { Team, QStringLiteral("01077771212"), QString() },
        { Team, employeeMobile, QString() },
        { labour, QStringLiteral("01077771313"), QString() },
    };
    Sessions users;
    for (const auto &c : cases) {
        db::Connection &user = users.of(c.user);
        EXPECT_EQ(messaging::mobileOwnerName(user, c.digits), c.owner)
            << c.user.toStdString() << " " << c.digits.toStdString();
    }
    std::vector<Refusal> refused;
    for (const QString &user : { Team, Staff, labour })
        for (const char *sql : { "SELECT EMP_MOBIL_NO_PDX FROM QA010MS", "SELECT LAB_MOBI_PDX FROM QG010MS",
                 "SELECT PART_MOBI_PDX FROM QK010MS" })
            refused.push_back({ user, sql, "permission denied" });
    expectRefused(refused);
    s_admin->execute(QStringLiteral("DELETE FROM QK010MS WHERE PART_NO IN (") + partsListed + u')');
    s_admin->execute(QStringLiteral("DELETE FROM QG010MS WHERE LAB_NO LIKE '169900%'"));
}

// An employee's licences, languages, awards and penalties, trips abroad and photo, a labourer's
// photo, schooling and certificates, the club memberships and the gate and door logs: read where a
// screen shows them (HR's personnel cards, the labour screens, the pay base, the door log's list),
// and of the first five his own rows by his page of the personnel master, by nobody without it; the
// gondola screen learns only whether a ticket of his was used, the card list only the last passage
// of a labourer's card, the clubs' register only whether a club has members.
TEST_F(RolesTest, PersonalRecordsAreReadWhereAScreenShowsThem)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    const QString personnel = QStringLiteral("10190033");
    const QStringList fixture = {
        QStringLiteral("INSERT INTO QA050MS (EMP_NO, LICE_SEQ_NO) VALUES ('%1', 91), ('%2', 91)"),
        QStringLiteral("INSERT INTO QA060MS (EMP_NO, LANG_DATE) VALUES ('%1', '2091-01-01'), ('%2', '2091-01-01'),"
                       " ('10000002', '2091-01-01')"),
        QStringLiteral("INSERT INTO QA070MS (EMP_NO, AWRD_TYPE, AWRD_DATE, AWRD_CODE, AWRD_REAS)"
                       " VALUES ('%1', '2', '2091-01-01', '01', '근무지 이탈'), ('%2', '1', '2091-01-01', '01', '')"),
        QStringLiteral("INSERT INTO QA110MS (EMP_NO, TRIP_BGN_DATE) VALUES ('%1', '2091-01-01'), ('%2', '2091-01-01')"),
        QStringLiteral("INSERT INTO QA010DT (EMP_NO, U_DATE) SELECT E, '2091-01-01' FROM (VALUES ('%1'), ('%2')) V(E)"
                       " WHERE NOT EXISTS (SELECT 1 FROM QA010DT D WHERE D.EMP_NO = V.E)"),
        QStringLiteral("INSERT INTO QG011DT (LAB_NO, U_DATE) SELECT '16250002', '2091-01-01'"
                       " WHERE NOT EXISTS (SELECT 1 FROM QG011DT)"),
        QStringLiteral(
            "INSERT INTO QG070MS (LAB_NO, CERT_PUBL_DATE, CERT_PUBL_NO) VALUES ('16250002', '2091-01-01', '91')"),
        QStringLiteral("INSERT INTO QD060MS (EMP_NO, CLUB_CODE) VALUES ('%1', '91')"),
        QStringLiteral("INSERT INTO QI220MS (MEMBER_NO, PASSTIME) VALUES ('1000000300', '2091-01-01 09:00:00')"),
        QStringLiteral(
            "INSERT INTO BB050MS (EMP_NO, MEMBER_NO, ISSUE_DATE, TO_DATE, RF_NUMBER) VALUES"
            " ('%1', '9191T', '20910101', '20910101', '9191T'), ('%2', '9191S', '20910101', '20910101', '9191S')"),
        QStringLiteral(
            "INSERT INTO GATELOG2 (SERIALNO, PASSTIME, RF_CODE, UPDOWN, REASON) VALUES"
            " ('9191T', '2091-01-01 10:00:00', 'B', '1', ''), ('9191S', '2091-01-01 11:00:00', 'B', '1', ''),"
            " ('9191C', '2091-01-01 08:00:00', 'A', '1', ''), ('9191C', '2091-01-02 08:30:00', 'A', '1', '')"),
        // A labourer's lift card, which the card list shows.
        QStringLiteral("INSERT INTO QG310MS (ACCEPT_NO, MEMBER_NO, RF_NUMBER, LAB_NO) VALUES ('9191', '9020919191',"
                       " '9191C', '16250002')"),
        QStringLiteral("INSERT INTO BB020MS (MEMBER_NO, SEQ_NO, RF_NUMBER) VALUES ('9020919191', 1, '9191C')"),
    };
    const auto cleanUp = [] {
        for (const char *sql :
            { "DELETE FROM QA050MS WHERE LICE_SEQ_NO = 91", "DELETE FROM QA060MS WHERE LANG_DATE = '2091-01-01'",
                "DELETE FROM QA070MS WHERE AWRD_DATE = '2091-01-01'",
                "DELETE FROM QA110MS WHERE TRIP_BGN_DATE = '2091-01-01'",
                "DELETE FROM QG070MS WHERE CERT_PUBL_NO = '91'", "DELETE FROM QD060MS WHERE CLUB_CODE = '91'",
                "DELETE FROM QI220MS WHERE PASSTIME = '2091-01-01 09:00:00'",
                "DELETE FROM GATELOG2 WHERE SERIALNO LIKE '9191_'", "DELETE FROM BB050MS WHERE RF_NUMBER LIKE '9191_'",
                "DELETE FROM QG310MS WHERE ACCEPT_NO = '9191'", "DELETE FROM BB020MS WHERE MEMBER_NO = '9020919191'",
                "DELETE FROM QA010DT WHERE U_DATE = '2091-01-01'", "DELETE FROM QG011DT WHERE U_DATE = '2091-01-01'" })
            s_admin->execute(QString::fromLatin1(sql));
    };
    cleanUp();
    for (const QString &sql : fixture)
        s_admin->execute(sql.contains(u"%2") ? sql.arg(Team, Staff) : sql.contains(u"%1") ? sql.arg(Team) : sql);

    // (Departments: his own rows and his team's staff's, not HR's.)
    enum Reach { All, None, Own, Departments, Denied };
    const TableReading<Reach> readings[] = {
        { Staff, nullptr, "QA050MS", None },
        { Staff, nullptr, "QA060MS", None },
        { Staff, nullptr, "QA070MS", None },
        { Staff, nullptr, "QA110MS", None },
        { Staff, nullptr, "QA010DT", None },
        { Staff, "QAI010", "QA050MS", Own },
        { Staff, "QAI010", "QA060MS", Own },
        { Staff, "QAI010", "QA070MS", Own },
        { Staff, "QAI010", "QA110MS", Own },
        { Staff, "QAI010", "QA010DT", Own },
        { Staff, nullptr, "QG011DT", Denied },
        { Staff, nullptr, "QG016DT", Denied },
        { Staff, nullptr, "QG070MS", Denied },
        { Staff, nullptr, "QD060MS", Denied },
        { Staff, nullptr, "GATELOG2", Denied },
        { Staff, nullptr, "QI220MS", None },
        { Team, nullptr, "QA070MS", None },
        { welfare, nullptr, "QI220MS", All },
        { welfare, nullptr, "QA070MS", None },
        { welfare, nullptr, "QD060MS", Denied },
        { labour, nullptr, "QG011DT", All },
        { labour, nullptr, "QG016DT", All },
        { labour, nullptr, "QG070MS", All },
        { labour, nullptr, "GATELOG2", Denied },
        { labour, nullptr, "QA110MS", None },
        // The languages screen lists the people of its user's departments: the team's staff.
        { Team, "QAI090", "QA060MS", Departments },
        // The personnel menu's cards and headcounts open with the right over all departments alone.
        { personnel, nullptr, "QA070MS", None },
        { personnel, nullptr, "QA010DT", None },
        { personnel, nullptr, "QG016DT", Denied },
        { Hr, nullptr, "QA070MS", All },
        { Hr, nullptr, "QD060MS", All },
        { Hr, nullptr, "GATELOG2", All },
        { Hr, nullptr, "QG070MS", All },
    };
    for (const auto &r : readings)
        ASSERT_NO_FATAL_FAILURE(expectTableRead(r.reader, r.given, r.table, r.reach == Denied,
            [&](db::Connection &user, const QString &all, const QString &, const std::string &where) {
                const QString others = all + QStringLiteral(" WHERE EMP_NO <> :pEMP_NO");
                if (r.reach == Own)
                    ASSERT_NE(scalar(*s_admin, others, r.reader), QStringLiteral("0")) << where << ": no other's row";
                if (r.reach == All)
                    EXPECT_EQ(scalar(user, all), scalar(*s_admin, all)) << where;
                if (r.reach == None)
                    EXPECT_EQ(scalar(user, all), QStringLiteral("0")) << where;
                if (r.reach == Departments)
                    EXPECT_EQ(scalar(user,
                                  QStringLiteral("SELECT string_agg(EMP_NO, ',' ORDER BY EMP_NO) FROM %1")
                                      .arg(QLatin1String(r.table))),
                        Team + u',' + Staff)
                        << where;
                if (r.reach == Own) {
                    EXPECT_EQ(scalar(user, others, r.reader), QStringLiteral("0")) << where;
                    EXPECT_EQ(scalar(user, all, r.reader),
                        scalar(*s_admin, all + QStringLiteral(" WHERE EMP_NO = :pEMP_NO"), r.reader))
                        << where;
                }
            }));

    // The gondola screen's use check: the staff his own ticket's passage, not another's; HR any.
    const QString used = QStringLiteral("SELECT COUNT(*) FROM insa_ticket_used('%1')");
    {
        auto user = signIn(Staff);
        EXPECT_EQ(scalar(*user, used.arg(QStringLiteral("9191S"))), QStringLiteral("1"));
        EXPECT_EQ(scalar(*user, used.arg(QStringLiteral("9191T"))), QStringLiteral("0"));
        EXPECT_EQ(scalar(*signIn(Hr), used.arg(QStringLiteral("9191T"))), QStringLiteral("1"));
        // The card list's last passage: of a labourer's card to the labour group, of no other card
        // (a gondola ticket's) to it; HR's of any card; the staff's of none.
        const QString pass = QStringLiteral("SELECT insa_card_last_pass('%1')");
        const QString last = QStringLiteral("2091-01-02 08:30:00");
        auto keeper = signIn(labour);
        EXPECT_EQ(scalar(*keeper, pass.arg(QStringLiteral("9191C"))), last);
        EXPECT_EQ(scalar(*keeper, pass.arg(QStringLiteral("9191T"))), QString());
        EXPECT_EQ(scalar(*user, pass.arg(QStringLiteral("9191C"))), QString());
        EXPECT_EQ(scalar(*signIn(Hr), pass.arg(QStringLiteral("9191T"))), QStringLiteral("2091-01-01 10:00:00"));
        db::Query list(*keeper, insa::labour::cards::assignmentListSql(false, db::Engine::Postgres));
        list.exec();
        QString shown;
        while (list.next())
            if (list.str(QStringLiteral("ACCEPT_NO")) == u"9191")
                shown = list.str(QStringLiteral("PASSTIME"));
        EXPECT_EQ(shown, last);
        // The clubs' register learns that a club has members, no one else anything.
        const QString members = QStringLiteral("SELECT insa_club_has_members('91')::text");
        EXPECT_EQ(scalar(*user, members), QStringLiteral("false"));
        EXPECT_EQ(scalar(*signIn(welfare), members), QStringLiteral("true"));
        EXPECT_EQ(scalar(*signIn(welfare), QStringLiteral("SELECT insa_club_has_members('92')::text")),
            QStringLiteral("false"));
    }

    // The resort-member rows: the labour group its labourers' alone, and no screen's user the PIN.
    s_admin->execute(QStringLiteral("INSERT INTO BA040MS (MEMBER_NO, MEMBER_NAME, MEMBER_GROUP_CODE) VALUES"
                                    " ('1625000200', '시험노무', '16') ON CONFLICT DO NOTHING"));
    const QString members = QStringLiteral("SELECT COUNT(*) FROM BA040MS");
    const QString labourers = members + QStringLiteral(" WHERE insa_member_kind(MEMBER_NO) = 'labourer'");
    ASSERT_NE(scalar(*s_admin, labourers), scalar(*s_admin, members));
    EXPECT_EQ(scalar(*signIn(labour), members), scalar(*s_admin, labourers));
    EXPECT_EQ(scalar(*signIn(welfare), members), scalar(*s_admin, members));
    for (const QString &reader : { labour, welfare })
        EXPECT_TRUE(failure(*signIn(reader), QStringLiteral("SELECT PASSWORD_NO FROM BA040MS"))
                        .contains(QLatin1String("permission denied")))
            << reader.toStdString();
    EXPECT_EQ(failure(*signIn(Hr), QStringLiteral("SELECT PASSWORD_NO FROM BA040MS")), QString());
    s_admin->execute(QStringLiteral("DELETE FROM BA040MS WHERE MEMBER_NAME = '시험노무'"));
    cleanUp();
}

// The tables that HR's programs write over every employee are written column by column, each
// program by its own columns: the pay clerk with the HR flag, whose rights hold one program of the
// table's writers at a time, changes that program's column and no other, to a value or to NULL.
// Nothing refused moves a row.
TEST_F(RolesTest, EachProgramWritesOnlyItsOwnColumnsOfTheTablesHrKeeps)
{
    // The values the fixture sets, as they were: table, columns, row.
    const QString person = QStringLiteral(" WHERE EMP_NO = '%1'").arg(Staff);
    const std::vector<std::pair<QString, QString>> set { { QStringLiteral("QA010MS"),
                                                             QStringLiteral("EMP_OFFICE_YN = 'N', EMP_LUNI_YN = 'N'") },
        { QStringLiteral("QD040MS"), QStringLiteral("PAY_HINS_AMT = 10, PAY_HINS_MONT = 10, PAY_HMND_CHLD_CNT = 1") } };
    QStringList restore;
    for (const auto &[table, values] : set) {
        QStringList columns;
        for (const QString &assignment : values.split(u','))
            columns << assignment.section(u'=', 0, 0).trimmed();
        QStringList olds;
        for (const QString &column : columns)
            olds << column + QStringLiteral(" = ")
                    + scalar(*s_admin,
                        QStringLiteral("SELECT COALESCE(quote_literal(%1), 'NULL') FROM %2").arg(column, table)
                            + person);
        restore << QStringLiteral("UPDATE %1 SET %2").arg(table, olds.join(QStringLiteral(", "))) + person;
        s_admin->execute(QStringLiteral("UPDATE %1 SET %2").arg(table, values) + person);
    }
    s_admin->execute(QStringLiteral("INSERT INTO QE010MS (EMP_NO, RCAL_RET_DATE, RCAL_TYPE, RCAL_RET_AMT, RCAL_CALC_YN,"
                                    " RCAL_CLOSE_YN) VALUES ('%1', '2091-03-31', '1', 100, 'Y', 'N')")
                         .arg(Staff));
    s_admin->execute(QStringLiteral("INSERT INTO QC050MS (CEXP_YM, CEXP_DEDU_ADD_PERS_CNT, CEXP_REMD_AMT) VALUES"
                                    " ('209103', 2, 100), ('209104', NULL, 100)"));
    // A year-end result whose dependants the filing copies: two children, the rest as his pay base.
    s_admin->execute(
        QStringLiteral("INSERT INTO QE020MS (YCAL_YEAR, EMP_NO, YCAL_TYPE, YCAL_CALC_YN, YCAL_HM1D_MATE_YN,"
                       " YCAL_HM2D_WOMN_YN, YCAL_HM1D_FAM_20_CNT) SELECT '2091', EMP_NO, '1', 'Y',"
                       " PAY_HMND_MATE_YN, PAY_HMND_WOMN_YN, 2 FROM QD040MS")
        + person);
    // A regular pay run with results, over its month's closings.
    s_admin->execute(QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_CLOSE_YN) VALUES"
                                    " ('209103', '01', '2091-03-25', 'N')"));
    s_admin->execute(QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_RCAL_YN) VALUES"
                                    " ('209103', '01', '%1', 'N')")
                         .arg(Staff));
    s_admin->execute(QStringLiteral("INSERT INTO QB080MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES"
                                    " ('209103', '1', '1', '0')"));
    const QString retirement = QStringLiteral(" WHERE EMP_NO = '%1' AND RCAL_RET_DATE = '2091-03-31'").arg(Staff);
    const QString fund = QStringLiteral(" WHERE CEXP_YM = '209103'");
    const QString header = QStringLiteral(" WHERE PAY_YM = '209103' AND PAY_CODE = '01'");
    // An employee the personnel master has just added, without a pay base.
    const QString newcomer = QStringLiteral("77000099");
    s_admin->execute(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('%1', '신입')").arg(newcomer));
    const auto change = [](const char *table, const char *values, const QString &where) {
        return QStringLiteral("UPDATE %1 SET %2").arg(QLatin1String(table), QLatin1String(values)) + where;
    };
    const struct
    {
        const char *program;
        const char *table;
        QString where;
        QString own; // a change of the program's own columns, which lands
        const char *other; // a column the program does not write
    } cases[] = {
        { "QEI080", "QE010MS", retirement, change("QE010MS", "RCAL_CLOSE_YN = 'Y'", retirement), "RCAL_RET_AMT" },
        { "QEI010", "QE010MS", retirement, change("QE010MS", "RCAL_RET_AMT = 5, RCAL_CALC_YN = 'N'", retirement),
            nullptr },
        { "QCI030", "QC050MS", fund, change("QC050MS", "CEXP_DEDU_ADD_PERS_CNT = 3", fund), "CEXP_REMD_AMT" },
        { "QDI140", "QC050MS", fund, change("QC050MS", "CEXP_REMD_AMT = 7, CEXP_TOT_AMT = NULL", fund),
            "CEXP_DEDU_ADD_PERS_CNT" },
        { "QDI140", "QD100MS", header, change("QD100MS", "PAY_REM = 'x', PAY_DATE = '2091-03-24'", header),
            "PAY_CLOSE_YN" },
        { "QDI200", "QD100MS", header, change("QD100MS", "PAY_CLOSE_YN = 'Y'", header), "PAY_DATE" },
        { "QDI090", "QA010MS", person,
            change("QA010MS", "EMP_LUNI_YN = 'Y', EMP_ACC_DEPT_CODE = EMP_ACC_DEPT_CODE", person), "EMP_OFFICE_YN" },
        { "QII260", "QA010MS", person, change("QA010MS", "EMP_OFFICE_YN = 'Y'", person), "EMP_LUNI_YN" },
        { "QDI090", "QD040MS", person, change("QD040MS", "PAY_HINS_AMT = 1, PAY_PW = NULL", person), "PAY_HINS_MONT" },
        { "QDI120", "QD040MS", person, change("QD040MS", "PAY_HINS_AMT = 1, PAY_HINS_MONT = NULL", person),
            "PAY_HMND_CHLD_CNT" },
        { "QEI150", "QD040MS", person, change("QD040MS", "PAY_HMND_CHLD_CNT = 2", person), "PAY_HINS_AMT" },
        // (Its pay base added with the new employee's master in the same save.)
        { "QAI010", "QD040MS", person,
            QStringLiteral("DO $b$ BEGIN INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('%1', '신입'); INSERT INTO"
                           " QD040MS (EMP_NO, PAY_HINS_YN, PAY_EINS_YN, PAY_TAX_RATE) VALUES ('%1', 'N', 'N', '1');"
                           " END $b$")
                .arg(insa::personnel::NextEmpNo(*s_admin,
                    insa::personnel::EmpNoPrefix(
                        QStringLiteral("20") + scalar(*s_admin, QStringLiteral("SELECT substr(insa_today(), 3, 2)"))))),
            "PAY_HMND_CHLD_CNT" },
    };
    const QStringList tables { QStringLiteral("QE010MS"), QStringLiteral("QC050MS"), QStringLiteral("QD100MS"),
        QStringLiteral("QA010MS"), QStringLiteral("QD040MS") };
    const QStringList before = fingerprint(tables);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '%1'").arg(Clerk));
    for (const auto &c : cases) {
        // His rights hold this program alone of those that write the table.
        const QStringList others = [&] {
            db::Query q(*s_admin,
                QStringLiteral("SELECT DISTINCT p FROM insa_row_writes() w CROSS JOIN LATERAL unnest(w.programs) p"
                               " WHERE w.table_name = lower('%1') AND p <> '%2'")
                    .arg(QLatin1String(c.table), QLatin1String(c.program)));
            q.exec();
            QStringList programs;
            while (q.next())
                programs << q.str(0);
            return programs;
        }();
        for (const QString &p : others)
            setException(Clerk, p.toLatin1().constData(), "N");
        setException(Clerk, c.program, "Y");
        auto clerk = signIn(Clerk);
        const auto run = [&](const QString &sql) {
            db::Transaction tx(*clerk);
            const auto result = attempt(*clerk, sql);
            tx.rollback();
            return result;
        };
        const std::string at = std::string(c.program) + " on " + c.table;
        if (!c.own.isEmpty()) {
            const auto [error, rows] = run(c.own);
            EXPECT_TRUE(error.isEmpty() && (rows == 1 || c.own.startsWith(QLatin1String("DO"))))
                << at << ": " << c.own.toStdString() << " gave " << error.toStdString();
        }
        // A program that only adds rows of the table leaves him none to update.
        const bool updates = c.own.startsWith(QLatin1String("UPDATE"));
        // (A value in the column's format, so that the rights refuse it and not the format.)
        const QString value9 = QLatin1String(c.other).endsWith(QLatin1String("_DATE")) ? QStringLiteral("'2091-03-09'")
                                                                                       : QStringLiteral("'9'");
        if (c.other)
            for (const QString &value : { value9, QStringLiteral("NULL") }) {
                const QString sql
                    = QStringLiteral("UPDATE %1 SET %2 = %3").arg(QLatin1String(c.table), QLatin1String(c.other), value)
                    + c.where;
                const auto [error, rows] = run(sql);
                EXPECT_TRUE(updates ? error.contains(u"ORA-20981") : error.isEmpty() && rows == 0)
                    << at << ": " << sql.toStdString() << " gave " << error.toStdString() << ", " << rows << " rows";
            }
        clerk.reset();
        for (const QString &p : others)
            setException(Clerk, p.toLatin1().constData(), nullptr);
        setException(Clerk, c.program, nullptr);
    }
    // The pay run removes a month of the fund that HR has given no added count, and only such a one.
    expectWrites({ { Clerk, "DELETE FROM QC050MS WHERE CEXP_YM = '209104'", "" },
        { Clerk, "DELETE FROM QC050MS" + fund, "ORA-20985" } });
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '%1'").arg(Clerk));
    EXPECT_EQ(fingerprint(tables), before);
    s_admin->execute(QStringLiteral("DELETE FROM QE010MS") + retirement);
    s_admin->execute(QStringLiteral("DELETE FROM QE020MS WHERE YCAL_YEAR = '2091' AND EMP_NO = '%1'").arg(Staff));
    s_admin->execute(QStringLiteral("DELETE FROM QC050MS WHERE CEXP_YM IN ('209103', '209104')"));
    s_admin->execute(QStringLiteral("DELETE FROM QD110MS") + header);
    s_admin->execute(QStringLiteral("DELETE FROM QD100MS") + header);
    s_admin->execute(QStringLiteral("DELETE FROM QB080MS WHERE CLOS_MONT = '209103'"));
    for (const QString &sql : std::as_const(restore))
        s_admin->execute(sql);
    s_admin->execute(QStringLiteral("DELETE FROM QA010MS WHERE EMP_NO = '%1'").arg(newcomer));
}

// The right over all departments widens whose rows a user's screens reach, not which columns they
// write: a member of the HR group whose rights hold the pay base (QDI090) alone of the personnel
// master's writers writes its columns of every employee, and no other column (a value set to NULL
// included), nor the flag of that right, nor adds or removes an employee; the refusal names the
// screen. HR's personnel master (QAI010) saves any column.
TEST_F(RolesTest, TheHrRightWritesThePersonnelMasterByItsScreensColumnsAlone)
{
    const QString payBase = QStringLiteral("77000061");
    s_admin->execute(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_AFF_DEPT_CODE, EMP_AFF_YN)"
                                    " VALUES ('%1', '급여', '1200', 'Y')")
                         .arg(payBase));
    s_admin->execute(
        QStringLiteral("INSERT INTO ZA010MS (EMP_NO, EMP_NAME, USE_YN, ADMIN_YN) VALUES ('%1', '급여', 'Y', 'N')")
            .arg(payBase));
    setException(payBase, "QDI090", "Y");
    db::roles::setUserPassword(*s_admin, payBase, QStringLiteral("pay-base-pass"), false);
    ASSERT_EQ(scalar(*s_admin,
                  QStringLiteral("SELECT string_agg(p, ',') FROM unnest(insa_rights_programs(:pEMP_NO)) p"
                                 " WHERE p IN (SELECT unnest(programs) FROM insa_table_writers()"
                                 " WHERE table_name = 'qa010ms')"),
                  payBase),
        QStringLiteral("QDI090"));
    ASSERT_EQ(groupsOf(payBase), AllGroups.toStdString());
    const auto person = [](const char *set, const QString &emp) {
        return QStringLiteral("UPDATE QA010MS SET %1 WHERE EMP_NO = '%2'").arg(QLatin1String(set), emp);
    };
    const std::vector<std::pair<QString, const char *>> cases {
        { person("EMP_K_NAME = '가짜'", Staff), "(QDI090) 화면에서는 QA010MS의 EMP_K_NAME 항목을 저장할 수 없습니다" },
        { person("EMP_K_NAME = NULL", Staff), "(QDI090) 화면에서는 QA010MS의 EMP_K_NAME 항목을" },
        { person("EMP_AFF_YN = NULL", Team), "(QDI090) 화면에서는 QA010MS의 EMP_AFF_YN 항목을" },
        { person("EMP_AFF_YN = 'Y'", Staff), "(QJI060) 화면에서 인사부서만" },
        { person("EMP_AFF_YN = 'N'", Hr), "(QJI060) 화면에서 인사부서만" },
        { person("EMP_LUNI_YN = 'Y', EMP_K_NAME = EMP_K_NAME || '*'", Staff), "EMP_K_NAME 항목을" },
        { "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('77000062', '가짜')", "QA010MS 자료를 추가할 수 없습니다" },
        { "DELETE FROM QA010MS WHERE EMP_NO = '" + Staff + "'", "QA010MS 자료를 삭제할 수 없습니다" },
        // Its check boxes write Y or N.
        { person("EMP_LUNI_YN = 'X'", Staff),
            "값이 올바르지 않습니다(QA010MS.EMP_LUNI_YN: 'X', Y 또는 N만 저장됩니다)" },
        { person("EMP_NEWLUNI_YN = 'y', EMP_ACC_DEPT_CODE = '2100'", Hr),
            "값이 올바르지 않습니다(QA010MS.EMP_NEWLUNI_YN: 'y', Y 또는 N만 저장됩니다)" },
        // The pay base's own columns, of anyone.
        { person("EMP_LUNI_YN = 'Y', EMP_ACC_DEPT_CODE = '2100'", Staff), "" },
        { person("EMP_SAL_CLS_CODE = NULL, EMP_NEWLUNI_YN = NULL", Hr), "" },
    };
    std::vector<WriteCase> writes;
    for (const auto &[sql, expected] : cases)
        writes.push_back({ payBase, sql, expected });
    writes.push_back({ Hr, person("EMP_K_NAME = '조지호', EMP_WORK_CODE = '02', EMP_EMAIL = NULL", Staff), "" });
    const QStringList before = fingerprint({ QStringLiteral("QA010MS") });
    {
        Sessions users;
        users.of(payBase, QStringLiteral("pay-base-pass"));
        for (const WriteCase &w : writes) {
            db::Connection &user = users.of(w.user);
            db::Transaction tx(user);
            const auto [error, rows] = attempt(user, w.sql);
            tx.rollback();
            const std::string at = w.user.toStdString() + ": " + w.sql.toStdString();
            if (*w.expected)
                EXPECT_TRUE(error.contains(QString::fromUtf8(w.expected))) << at << " gave " << error.toStdString();
            else
                EXPECT_TRUE(error.isEmpty() && rows == 1) << at << " gave " << error.toStdString() << ", " << rows;
        }
    }
    EXPECT_EQ(fingerprint({ QStringLiteral("QA010MS") }), before);
    setException(payBase, "QDI090", nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM ZA010MS WHERE EMP_NO = '%1'").arg(payBase));
    s_admin->execute(QStringLiteral("DELETE FROM QA010MS WHERE EMP_NO = '%1'").arg(payBase));
}

// The personnel master writes the columns of its page (QAI010) and no other: its clerk, who holds
// it without the right over all departments, sets neither the office key, which its own screen
// (QII260) switches for the HR department alone, nor the evaluation flag, which no screen writes;
// while his page's columns land.
TEST_F(RolesTest, ThePersonnelMasterWritesItsPagesColumnsAlone)
{
    // The personnel clerk with the demo's HR flag, by which he writes every employee's master.
    const QString personnel = QStringLiteral("10190033");
    const HrFlagGiven hrFlag(personnel);
    const auto person = [](const char *set) {
        return QStringLiteral("UPDATE QA010MS SET %1 WHERE EMP_NO = '10190001'").arg(QLatin1String(set));
    };
    expectWritesKeep(
        {
            { personnel, person("EMP_OFFICE_YN = 'Y'"), "EMP_OFFICE_YN 항목을 저장할 수 없습니다" },
            { personnel, person("EMP_EVAL_YN = 'Y', EMP_HOBBY_CODE = '01'"), "EMP_EVAL_YN 항목을 저장할 수 없습니다" },
            { personnel, person("EMP_POS_CODE = '99'"), "발령을 확정할 때" },
            { personnel, person("EMP_HOBBY_CODE = '01', EMP_CAR_NO = '12가3456', EMP_WORK_CODE = '02'"), "one row" },
        },
        { QStringLiteral("QA010MS") });
}

// The personnel master is HR's: another user changes no employee's row, his own only in the
// contact details that the personnel master leaves him (its save writes the whole page back), an
// attendance keeper the accounting department of his section's employees; HR everything.
TEST_F(RolesTest, OnlyHrWritesThePersonnelMasterBeyondOwnContacts)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    // The key rights screen (QII260) and the rights screen (QJI060) switch their flags for the HR
    // department alone: the welfare keeper, whose rights hold the former, reaches no row with it.
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    ASSERT_EQ(
        scalar(*s_admin,
            QStringLiteral("SELECT CASE WHEN 'QII260' = ANY (insa_rights_programs(:pEMP_NO)) THEN 'Y' END"), welfare),
        QStringLiteral("Y"));
    // The personnel master for the employee, the accounting departments for the team leader as his
    // section's attendance keeper (department 2200, section 2000; HR's department 1100 is outside).
    s_admin->execute(QStringLiteral("INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES ('%1', 'INSA',"
                                    " 'QAI010', 'Y'), ('%2', 'INSA', 'QAI250', 'Y')")
                         .arg(Staff, Team));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_WORK_YN = 'Y' WHERE EMP_NO = '%1'").arg(Team));
    const auto state = [] {
        return scalar(
            *s_admin, QStringLiteral("SELECT md5(string_agg(CAST(Q AS text), ' ' ORDER BY EMP_NO)) FROM QA010MS Q"));
    };
    const QString before = state();
    const std::vector<Refusal> refused = {
        { Staff, "UPDATE QA010MS SET EMP_EMAIL = FN_ZA010MS_03('x@y.example') WHERE EMP_NO = '10000003'", "no row" },
        { Staff, "UPDATE QA010MS SET EMP_MOBIL_NO = FN_ZA010MS_03('010-0000-0000') WHERE EMP_NO <> '10190001'",
            "no row" },
        { Staff, "UPDATE QA010MS SET EMP_AFF_DEPT_CODE = '1100' WHERE EMP_NO = '10190001'", "ORA-20966" },
        { Staff, "UPDATE QA010MS SET EMP_WORK_YN = 'Y' WHERE EMP_NO = '10190001'", "ORA-20966" },
        { Staff, "UPDATE QA010MS SET EMP_WORK_CODE = '02' WHERE EMP_NO = '10190001'", "ORA-20966" },
        { Staff, "UPDATE QA010MS SET EMP_K_NAME = '가짜', EMP_EMAIL = EMP_EMAIL WHERE EMP_NO = '10190001'",
            "ORA-20966" },
        { Staff, "UPDATE QA010MS SET EMP_SOC_ID = FN_ZA010MS_03('0000000000000') WHERE EMP_NO = '10190001'",
            "ORA-20966" },
        { Staff, "UPDATE QA010MS SET EMP_ENT_DATE = '2010-01-01' WHERE EMP_NO = '10190001'", "ORA-20966" },
        // Users outside HR only update employees: the grant itself refuses the rest.
        { Staff, "DELETE FROM QA010MS WHERE EMP_NO = '10190001'", "permission denied" },
        { Staff, "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('77000051', '가짜')", "permission denied" },
        { Team, "UPDATE QA010MS SET EMP_EMAIL = FN_ZA010MS_03('x@y.example') WHERE EMP_NO = '10000003'", "ORA-20966" },
        { Team, "UPDATE QA010MS SET EMP_ACC_DEPT_CODE = '2200' WHERE EMP_NO = '10000002'", "no row" },
        { Team, "UPDATE QA010MS SET EMP_ACC_DEPT_CODE = '2200' WHERE EMP_AFF_DEPT_CODE = '1100'", "no row" },
        { Team, "UPDATE QA010MS SET EMP_AFF_DEPT_CODE = '2400' WHERE EMP_NO = '10190001'", "ORA-20966" },
        { Team, "UPDATE QA010MS SET EMP_ACC_DEPT_CODE = '2400', EMP_DUTY_CODE = '01' WHERE EMP_NO = '10190001'",
            "ORA-20966" },
        { labour, "UPDATE QA010MS SET EMP_ACC_DEPT_CODE = '2200' WHERE EMP_NO = '10190001'", "no row" },
        { labour, "UPDATE QA010MS SET EMP_PHONE_NO = NULL", "no row" },
        // Another's row is judged by every value as it is written (NULL, '' and 'N' apart), and a
        // change of nothing like any change.
        { Staff,
            "UPDATE QA010MS SET EMP_EXEPT_YN = NULL, EMP_PAY_YN = NULL, EMP_GATE_YN = NULL WHERE EMP_NO <> '10190001'",
            "no row" },
        { Staff, "UPDATE QA010MS SET EMP_JOB = COALESCE(EMP_JOB, '') WHERE EMP_NO = '10000002'", "no row" },
        { Staff, "UPDATE QA010MS SET EMP_K_NAME = EMP_K_NAME WHERE EMP_NO = '10000003'", "no row" },
        { Team, "UPDATE QA010MS SET EMP_EXEPT_YN = COALESCE(EMP_EXEPT_YN, 'N') WHERE EMP_NO = '10000002'", "no row" },
        { labour, "UPDATE QA010MS SET U_IP = U_IP", "no row" },
        { welfare, "UPDATE QA010MS SET EMP_OFFICE_YN = 'Y', U_EMP_NO = '10190004' WHERE EMP_NO = '10190001'",
            "no row" },
        { welfare, "UPDATE QA010MS SET EMP_OFFICE_YN = 'N' WHERE EMP_NO = '10190004'", "no row" },
        { welfare, "UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '10190001'", "no row" },
    };
    expectRefused(refused);
    EXPECT_EQ(state(), before);

    // Each path in a transaction that is undone, read back by its user (the employee as the
    // personnel master reads his page: his particulars through the server's rows of the page).
    const auto rowOf = [](db::Connection &c, const char *from, const char *columns, const QString &empNo) {
        return scalar(c, QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(columns), QLatin1String(from)), empNo)
            .toStdString();
    };
    const auto row = [&](db::Connection &c, const char *columns, const QString &empNo) {
        return rowOf(c, "QA010MS WHERE EMP_NO = :pEMP_NO", columns, empNo);
    };
    const auto page = [&](db::Connection &c, const char *columns, const QString &empNo) {
        return rowOf(c, "insa_master_rows(NULL::QA010MS, :pEMP_NO)", columns, empNo);
    };
    // The employee saves his page as the personnel master does: every column back, the locked ones
    // as read (an unset flag as 'N', no text as ''), his particulars as the page shows them, new
    // contact details.
    {
        const QString military = QString::fromStdString(row(*s_admin, "COALESCE(EMP_MIL_NO, '')", Staff));
        auto user = signIn(Staff);
        db::Transaction undone(*user);
        user->execute(QStringLiteral(
            "UPDATE QA010MS SET EMP_K_NAME = EMP_K_NAME, EMP_SOC_ID = FN_ZA010MS_03(FN_ZA010MS_04(EMP_SOC_ID)),"
            " EMP_WORK_YN = COALESCE(EMP_WORK_YN, 'N'), EMP_GATE_YN = COALESCE(EMP_GATE_YN, 'N'),"
            " EMP_JOB = COALESCE(EMP_JOB, ''), EMP_MIL_NO = '%1',"
            " EMP_EMAIL = FN_ZA010MS_03('new@harin-resort.example'), EMP_MOBIL_NO = FN_ZA010MS_03('010-1111-2222'),"
            " EMP_ZIP = '25400', EMP_ADDR1 = FN_ZA010MS_10('강원특별자치도 강릉시'), EMP_ADDR2 = "
            "FN_ZA010MS_10('1번길'),"
            " EMP_WORK_GRP_CODE = '99', U_EMP_NO = '10190001', U_IP = '10.0.0.1' WHERE EMP_NO = '10190001'")
                          .arg(military));
        EXPECT_EQ(page(*user, "FN_ZA010MS_04(EMP_EMAIL) || ' ' || EMP_ZIP || ' ' || U_IP", Staff),
            "new@harin-resort.example 25400 10.0.0.1");
        // The values the page wrote back in another form keep the stored one.
        const std::string stored = row(*s_admin,
            "COALESCE(EMP_WORK_YN, '-') || COALESCE(EMP_GATE_YN, '-') || COALESCE(EMP_JOB, '-') || "
            "COALESCE(EMP_MIL_NO, '-')",
            Staff);
        user->execute(
            QStringLiteral("UPDATE QA010MS SET EMP_WORK_YN = COALESCE(EMP_WORK_YN, 'N'), EMP_JOB = COALESCE("
                           "EMP_JOB, ''), EMP_GATE_YN = NULLIF(EMP_GATE_YN, 'N'), EMP_MIL_NO = NULLIF('%1', '')"
                           " WHERE EMP_NO = '10190001'")
                .arg(military));
        EXPECT_EQ(page(*user,
                      "COALESCE(EMP_WORK_YN, '-') || COALESCE(EMP_GATE_YN, '-') || COALESCE(EMP_JOB, '-') || "
                      "COALESCE(EMP_MIL_NO, '-')",
                      Staff),
            stored);
    }
    // The attendance keeper moves an employee of his section to another accounting department.
    {
        auto user = signIn(Team);
        db::Transaction undone(*user);
        user->execute(QStringLiteral("UPDATE QA010MS SET EMP_ACC_DEPT_CODE = '2400', U_EMP_NO = '10000003'"
                                     " WHERE EMP_NO = '10190001'"));
        EXPECT_EQ(row(*user, "EMP_ACC_DEPT_CODE", Staff), "2400");
    }
    // HR changes any column of the page, makes and removes an employee.
    {
        auto hr = signIn(Hr);
        db::Transaction undone(*hr);
        hr->execute(QStringLiteral("UPDATE QA010MS SET EMP_WORK_CODE = '02', EMP_ACC_DEPT_CODE = '2200',"
                                   " EMP_K_NAME = '조지호' WHERE EMP_NO = '10190001'"));
        // The new employee under the next number of the year, as the screen numbers him.
        const QString fresh = insa::personnel::NextEmpNo(
            *hr, insa::personnel::EmpNoPrefix(scalar(*s_admin, QStringLiteral("SELECT insa_today()"))));
        hr->execute(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('%1', '시험')").arg(fresh));
        hr->execute(QStringLiteral("DELETE FROM QA010MS WHERE EMP_NO = '%1'").arg(fresh));
        EXPECT_EQ(row(*hr, "EMP_WORK_CODE || EMP_ACC_DEPT_CODE", Staff), "022200");
        EXPECT_EQ(row(*hr, "COUNT(*)", fresh), "0");
    }
    EXPECT_EQ(state(), before);
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_WORK_YN = 'N' WHERE EMP_NO = '%1'").arg(Team));
    s_admin->execute(
        QStringLiteral("DELETE FROM ZA150MS WHERE (EMP_NO, PROGRAM_ID) IN (('%1', 'QAI010'), ('%2', 'QAI250'))")
            .arg(Staff, Team));
}

// The personnel master's save of an employee without HR's rights, under his role, of his own page:
// it writes the whole page back, his new e-mail address and the photo he picked included.
TEST_F(RolesTest, TheEmployeeSavesHisOwnContactsInThePersonnelMaster)
{
    s_admin->execute(QStringLiteral(
        "INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES ('%1', 'INSA', 'QAI010', 'Y')")
                         .arg(Staff));
    // His row as it was, to be put back: the page also fills its defaults into empty columns.
    const QString saved = scalar(
        *s_admin, QStringLiteral("SELECT CAST(to_jsonb(Q) AS text) FROM QA010MS Q WHERE EMP_NO = :pEMP_NO"), Staff);
    // The page refuses a save without the retirement base date, which the demo leaves out.
    s_admin->execute(
        QStringLiteral("UPDATE QA010MS SET EMP_RET_BGN_DATE = EMP_WORK_BGN_DATE WHERE EMP_NO = '%1'").arg(Staff));
    test::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString picture = dir.filePath(QStringLiteral("photo.jpg"));
    QImage blue(12, 16, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    ASSERT_TRUE(image::saveJpeg(picture, blue));
    dialogs.answerFile(picture);
    LocalIP = QStringLiteral("10.0.0.1");
    {
        auto user = signIn(Staff);
        TfrmZZD000 dm;
        dm.borrowConnection(*user);
        frmZZD000 = &dm;
        SessionEmpNo = Staff;
        LoadEmpInfo(QString());
        auto *screen = forms::createForm<TfrmQAI010>();
        {
            test::FormDriver driver(screen);
            driver.type(QStringLiteral("edtSearchEMP_NO"), Staff);
            driver.press(Qt::Key_F3);
            EXPECT_EQ(screen->CurEmpNo, Staff);
            driver.press(Qt::Key_F5);
            auto *edit = screen->findChild<QLineEdit *>(QStringLiteral("edtEmpEMP_EMAIL"));
            EXPECT_TRUE(edit && edit->isEnabled() && !edit->isReadOnly());
            driver.type(QStringLiteral("edtEmpEMP_EMAIL"), QStringLiteral("new@harin-resort.example"));
            driver.click(QStringLiteral("sbtEMP_PIC"));
            driver.press(Qt::Key_F2);
        }
        delete screen;
        frmZZD000 = nullptr;
    }
    EXPECT_FALSE(dialogs.texts().join(u' ').contains(QLatin1String("ORA-")))
        << dialogs.texts().join(u' ').toStdString();
    EXPECT_EQ(
        scalar(*s_admin, QStringLiteral("SELECT FN_ZA010MS_04(EMP_EMAIL) FROM QA010MS WHERE EMP_NO = :pEMP_NO"), Staff),
        QStringLiteral("new@harin-resort.example"))
        << dialogs.texts().join(u' ').toStdString();
    // Both his photos, the personnel page's and the member system's.
    EXPECT_EQ(
        scalar(*s_admin,
            QStringLiteral("SELECT COUNT(*) FROM QA010DT A, BX010MS B WHERE A.EMP_NO = :pEMP_NO AND"
                           " B.MEMBER_NO = :pEMP_NO || '00' AND length(A.EMP_PIC) > 0 AND A.EMP_PIC = B.MEMBER_PHOTO"),
            Staff),
        QStringLiteral("1"));
    s_admin->execute(QStringLiteral("DELETE FROM QA010DT WHERE EMP_NO = '%1'").arg(Staff));
    s_admin->execute(QStringLiteral("DELETE FROM BX010MS WHERE MEMBER_NO = '%1'").arg(Staff + QStringLiteral("00")));
    const QString columns = scalar(*s_admin,
        QStringLiteral("SELECT string_agg(column_name, ', ') FROM information_schema.columns"
                       " WHERE table_schema = current_schema() AND table_name = 'qa010ms'"));
    db::Query restore(*s_admin,
        QStringLiteral("UPDATE QA010MS SET (%1) = (SELECT %1 FROM jsonb_populate_record(CAST(NULL AS QA010MS),"
                       " CAST(:pROW AS jsonb))) WHERE EMP_NO = :pEMP_NO")
            .arg(columns));
    restore.bind(QStringLiteral("pROW"), saved).bind(QStringLiteral("pEMP_NO"), Staff).exec();
    s_admin->execute(QStringLiteral("DELETE FROM ZA150MS WHERE EMP_NO = '%1' AND PROGRAM_ID = 'QAI010'").arg(Staff));
}

// The personnel master without the right over all departments shows its user his own page and his
// managed departments' and brings him no group: by hand he reads nobody's particulars, union posts
// or salary steps, nor through the server's rows of the page beyond those; the page itself loads
// his own particulars and, for the team leader, those of his team's employee. HR reads everyone's.
TEST_F(RolesTest, ThePersonnelMasterOutsideHrShowsOnlyItsOwnReach)
{
    for (const QString &user : { Staff, Team })
        setException(user, "QAI010", "Y");
    EXPECT_EQ(groupsOf(Staff), "");
    EXPECT_EQ(groupsOf(Team), "");
    const QString rows = QStringLiteral("SELECT string_agg(EMP_NO || '=' || COALESCE(EMP_BIRTH_DATE, ''), ','"
                                        " ORDER BY EMP_NO) FROM insa_master_rows(NULL::QA010MS, '%1')");
    const auto birth = [](const QString &empNo) {
        return empNo + u'='
            + scalar(*s_admin,
                QStringLiteral("SELECT COALESCE(EMP_BIRTH_DATE, '') FROM QA010MS WHERE EMP_NO = :pEMP_NO"), empNo);
    };
    const struct
    {
        QString user;
        QString sql;
        QString expected; // the answer, or "refused"
    } cases[] = {
        { Staff, QStringLiteral("SELECT EMP_RELIG_CODE FROM QA010MS WHERE EMP_NO = '%1'").arg(Team),
            QStringLiteral("refused") },
        { Staff, QStringLiteral("SELECT COUNT(EMP_MIL_CODE) FROM QA010MS"), QStringLiteral("refused") },
        { Staff, QStringLiteral("SELECT COUNT(*) FROM QA120MS"), QStringLiteral("refused") },
        { Staff, QStringLiteral("SELECT COUNT(ANN_SAL_CLS_CODE) FROM QA140MS"), QStringLiteral("refused") },
        // The page's rows: his own, nobody else's; the team leader his team's employee too.
        { Staff, rows.arg(Staff), birth(Staff) },
        { Staff, rows.arg(Team), QString() },
        { Staff, rows.arg(Hr), QString() },
        { Team, rows.arg(Staff), birth(Staff) },
        { Team, rows.arg(Hr), QString() },
        { Staff, QStringLiteral("SELECT COUNT(*) FROM insa_master_rows(NULL::QA140MS, '%1')").arg(Team),
            QStringLiteral("0") },
        { Hr, rows.arg(Team), birth(Team) },
        // No other table through them.
        { Staff, QStringLiteral("SELECT COUNT(*) FROM insa_master_rows(NULL::QD040MS, '%1')").arg(Staff),
            QStringLiteral("refused") },
    };
    for (const auto &c : cases) {
        auto user = signIn(c.user);
        const QString error = failure(*user, c.sql);
        const QString got = error.contains(QLatin1String("permission denied"))
                || error.contains(QStringLiteral("인사기본에서 읽지 않는 자료입니다"))
            ? QStringLiteral("refused")
            : error.isEmpty() ? scalar(*user, c.sql)
                              : error;
        EXPECT_EQ(got.toStdString(), c.expected.toStdString()) << c.user.toStdString() << ": " << c.sql.toStdString();
    }
    // Without the program, not even his own.
    setException(Staff, "QAI010", nullptr);
    {
        auto staff = signIn(Staff);
        EXPECT_EQ(scalar(*staff, rows.arg(Staff)), QString());
    }
    setException(Staff, "QAI010", "Y");

    // The page as its users open it: his own particulars, his lists loaded without a refusal.
    const struct
    {
        QString user;
        QString shown;
    } pages[] = { { Staff, Staff }, { Team, Staff } };
    for (const auto &p : pages) {
        test::ScriptedDialogs dialogs;
        auto user = signIn(p.user);
        TfrmZZD000 dm;
        openScreensAs(dm, *user, p.user);
        auto *screen = forms::createForm<TfrmQAI010>();
        {
            test::FormDriver driver(screen);
            driver.type(QStringLiteral("edtSearchEMP_NO"), p.shown);
            driver.press(Qt::Key_F3);
        }
        EXPECT_EQ(screen->CurEmpNo, p.shown) << p.user.toStdString();
        EXPECT_EQ(
            p.shown + u'=' + screen->cdsEmp->fieldByName(QStringLiteral("EMP_BIRTH_DATE")).asString(), birth(p.shown))
            << p.user.toStdString();
        delete screen;
        frmZZD000 = nullptr;
        const QString said = dialogs.texts().join(u' ');
        EXPECT_FALSE(said.contains(QLatin1String("ORA-")) || said.contains(QLatin1String("permission")))
            << p.user.toStdString() << ": " << said.toStdString();
    }
    for (const QString &user : { Staff, Team })
        setException(user, "QAI010", nullptr);
}

// The lists of the personnel master's pages and the record screens beside it are read by the
// screens that show them: HR's every employee's, the personnel master's of the employees it loads
// for its user (his own and his managed departments'), a user's own by a screen that shows him his
// own (the record screens), nobody's to a user without such a screen, his own neither.
TEST_F(RolesTest, PersonnelListsAreReadByTheScreensThatShowThem)
{
    // An employee whom the team leader's personnel master does not load.
    giveProgram(Team, QStringLiteral("QAI010"), true);
    QString stranger;
    {
        auto team = signIn(Team);
        stranger = scalar(*team,
            QStringLiteral("SELECT MIN(E.EMP_NO) FROM QA010MS E WHERE E.EMP_RET_DATE IS NULL"
                           " AND NOT EXISTS (SELECT 1 FROM insa_master_rows(NULL::QA010MS, E.EMP_NO))"));
    }
    giveProgram(Team, QStringLiteral("QAI010"), false);
    ASSERT_FALSE(stranger.isEmpty());
    const QString mate = teamMate();
    QStringList people { Staff, Team, mate, stranger };
    people.removeDuplicates();

    const struct
    {
        const char *table;
        const char *columns; // beside EMP_NO, the values of a row of the trial
        const char *values;
        bool master; // a list of the personnel master's pages
        const char *ownScreen; // a record screen that shows a user his own row
    } lists[] = {
        { "QA030MS", "SCHS_CODE, SCHS_ENT_YM, SCHS_GRA_YM", "'05', '208003', '208402'", true, nullptr },
        { "QA040MS", "CARE_ENT_DATE, CARE_SAL", "'2092-01-01', 3000000", true, nullptr },
        { "QA050MS", "LICE_SEQ_NO, LICE_DATE", "92, '2092-01-01'", true, nullptr },
        { "QA060MS", "LANG_DATE", "'2092-01-01'", true, nullptr },
        { "QA070MS", "AWRD_TYPE, AWRD_DATE, AWRD_CODE, AWRD_REAS", "'2', '2092-01-01', '01', '지각'", true, nullptr },
        { "QA080MS", "ASSU_1_NAME", "'보증인'", true, "QAI080" },
        { "QA090MS", "EDUC_BGN_DATE", "'2092-01-01'", true, "QAI100" },
        { "QA110MS", "TRIP_BGN_DATE", "'2092-01-01'", true, nullptr },
        { "QA180DT", "MEXA_1_DATE, MEXA_OPIN", "'2092-01-01', '소견'", true, "QAI230" },
        { "QA100MS", "MEXA_DATE, MEXA_OPIN", "'2092-01-01', '소견'", false, "QAI070" },
        { "QA180MS", "MEXA_DATE", "'2092-01-01'", false, "QAI220" },
    };
    // (A table of one row an employee keeps his row of the demo, if he has one.)
    for (const auto &l : lists)
        for (const QString &emp : std::as_const(people))
            s_admin->execute(
                QStringLiteral("INSERT INTO %1 (EMP_NO, U_IP, %2) VALUES ('%3', '9.9.9.9', %4)"
                               " ON CONFLICT DO NOTHING")
                    .arg(QLatin1String(l.table), QLatin1String(l.columns), emp, QString::fromUtf8(l.values)));
    const auto count = [](db::Connection &c, const char *table, const QString &where = QString()) {
        return scalar(c, QStringLiteral("SELECT COUNT(*) FROM %1%2").arg(QLatin1String(table), where));
    };
    {
        auto hr = signIn(Hr);
        // The self-service screens and the attendance menus show no one's rows, his own neither.
        auto staff = signIn(Staff);
        auto team = signIn(Team);
        for (const auto &l : lists) {
            EXPECT_EQ(count(*hr, l.table), count(*s_admin, l.table)) << l.table;
            EXPECT_EQ(count(*staff, l.table), QStringLiteral("0")) << l.table;
            EXPECT_EQ(count(*team, l.table), QStringLiteral("0")) << l.table;
        }
    }
    giveProgram(Team, QStringLiteral("QAI010"), true);
    {
        // The team leader's personnel master: his own and his team's, not the stranger's, and only
        // rows of the employees it loads for him; none of the tables its pages do not show.
        auto team = signIn(Team);
        const QString theirs = QStringLiteral(" WHERE EMP_NO IN ('%1', '%2')").arg(Team, mate);
        const QString strangers = QStringLiteral(" WHERE EMP_NO = '%1'").arg(stranger);
        const QString unloaded
            = QStringLiteral(" S WHERE NOT EXISTS (SELECT 1 FROM insa_master_rows(NULL::QA010MS, S.EMP_NO))");
        for (const auto &l : lists) {
            EXPECT_EQ(count(*team, l.table, theirs), l.master ? count(*s_admin, l.table, theirs) : QStringLiteral("0"))
                << l.table;
            EXPECT_EQ(count(*team, l.table, strangers), QStringLiteral("0")) << l.table;
            EXPECT_EQ(count(*team, l.table, unloaded), QStringLiteral("0")) << l.table;
        }
    }
    giveProgram(Team, QStringLiteral("QAI010"), false);
    // A record screen that shows the staff his own row: his own alone.
    for (const auto &l : lists) {
        if (!l.ownScreen)
            continue;
        giveProgram(Staff, QLatin1String(l.ownScreen), true);
        {
            auto staff = signIn(Staff);
            EXPECT_EQ(
                count(*staff, l.table), count(*s_admin, l.table, QStringLiteral(" WHERE EMP_NO = '%1'").arg(Staff)))
                << l.table;
            EXPECT_NE(count(*staff, l.table), QStringLiteral("0")) << l.table;
        }
        giveProgram(Staff, QLatin1String(l.ownScreen), false);
    }
    for (const auto &l : lists)
        s_admin->execute(QStringLiteral("DELETE FROM %1 WHERE U_IP = '9.9.9.9'").arg(QLatin1String(l.table)));
}

// The server places every employee where the screens do: by his latest order that is no concurrent
// or acting post (AnnAsOfSQL). So the team leader keeps the attendance and the basic pay of a team
// member who holds an acting post elsewhere; an attendance keeper keeps his list's section. (Today's
// rows stay open to the day entry all day here.)
TEST_F(RolesTest, TheServerPlacesEmployeesAsTheScreensDo)
{
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const QString information = QStringLiteral("INFO_CODE IN ('01', '02')");
    keepAside("QJ050MS", information);
    setDayInformation("24:00:00", "Y");
    const QString elsewhere = scalar(*s_admin,
        QStringLiteral("SELECT MIN(DEPT_CODE) FROM QA160MS_DATE WHERE BGN_DATE <= '%1' AND END_DATE >= '%1'"
                       " AND DEPT_TYPE = '2' AND R_CODE NOT LIKE (SELECT insa_row_dept_path(:pEMP_NO, '%1')) || '%'")
            .arg(today),
        Team);
    ASSERT_FALSE(elsewhere.isEmpty());
    s_admin->execute(QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE) VALUES ('%1',"
                                    " '9999999999', '%2', '16')")
                         .arg(mate, QDate::currentDate().addDays(-1).toString(Qt::ISODate)));
    s_admin->execute(QStringLiteral("INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE,"
                                    " ANN_END_DATE) VALUES ('%1', '9999999999', '%2', '16', '%3', '2100-01-01')")
                         .arg(mate, QDate::currentDate().addDays(-1).toString(Qt::ISODate), elsewhere));
    s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND) VALUES ('%1', '%2', '01')"
                                    " ON CONFLICT DO NOTHING")
                         .arg(today, mate));

    db::Query employees(*s_admin, QStringLiteral("SELECT EMP_NO FROM QA010MS ORDER BY EMP_NO"));
    employees.exec();
    QStringList numbers;
    while (employees.next())
        numbers << employees.str(0);
    employees.close();
    ASSERT_GT(numbers.size(), 10);
    int placed = 0;
    for (const QString &emp : numbers) {
        const QString dept = GetQueryValues(*s_admin, AnnAsOfSQL(emp, today, QStringLiteral("ANN_AFF_DEPT_CODE")));
        if (dept.isEmpty())
            continue;
        ++placed;
        EXPECT_EQ(scalar(*s_admin, QStringLiteral("SELECT insa_row_dept_path(:pEMP_NO, '%1')").arg(today), emp),
            GetQueryValues(*s_admin, DeptPathSQL(dept, today, QStringLiteral("R_CODE"))))
            << emp.toStdString();
    }
    EXPECT_GT(placed, 10);

    auto team = signIn(Team);
    {
        // The day's row as the day entry generates it outside HR (judged though it is there already),
        // rolled back.
        db::Transaction tx(*team);
        EXPECT_EQ(failure(*team, generatedDay(mate, today)), QString());
    }
    EXPECT_NE(scalar(*team,
                  QStringLiteral("SELECT COALESCE(CAST(insa_basic_pay(:pEMP_NO, to_char(current_date, 'YYYY-MM-DD'))"
                                 " AS VARCHAR(20)), 'NULL')"),
                  mate),
        "NULL");
    team.reset();
    s_admin->execute(QStringLiteral("DELETE FROM QA140HS WHERE EMP_NO = '%1' AND ANN_SEQ_NO = '9999999999'").arg(mate));
    s_admin->execute(QStringLiteral("DELETE FROM QA140MS WHERE EMP_NO = '%1' AND ANN_SEQ_NO = '9999999999'").arg(mate));

    // An attendance keeper keeps the section his list shows him (DeptRightsFilter): the level above
    // his department as he is placed, so another team of his division and no other division.
    const QString keeper = Staff;
    const QString path = scalar(*s_admin, QStringLiteral("SELECT insa_row_dept_path(:pEMP_NO, NULL)"), keeper);
    ASSERT_GT(path.size(), 4);
    const QString section = path.left(path.size() - 4);
    const auto someone = [&](const QString &condition) {
        return scalar(*s_admin,
            QStringLiteral("SELECT MIN(EMP_NO) FROM QA010MS WHERE EMP_RET_DATE IS NULL AND EMP_NO <> '%1' AND %2")
                .arg(keeper, condition));
    };
    const QString placement = QStringLiteral("insa_row_dept_path(EMP_NO, NULL)");
    const QString inSection
        = someone(QStringLiteral("%1 LIKE '%2%' AND %1 NOT LIKE '%3%'").arg(placement, section, path));
    const QString outside = someone(QStringLiteral("%1 NOT LIKE '%2%'").arg(placement, section));
    ASSERT_FALSE(inSection.isEmpty());
    ASSERT_FALSE(outside.isEmpty());
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_WORK_YN = 'Y' WHERE EMP_NO = '%1'").arg(keeper));
    s_admin->execute(QStringLiteral("INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES ('%1', 'INSA',"
                                    " 'QBI040', 'Y')")
                         .arg(keeper));
    for (const QString &emp : { inSection, outside })
        s_admin->execute(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND) VALUES ('%1', '%2', '01')"
                                        " ON CONFLICT DO NOTHING")
                             .arg(today, emp));
    {
        // The day's row as the day entry generates it outside HR, rolled back.
        auto user = signIn(keeper);
        {
            db::Transaction tx(*user);
            EXPECT_EQ(failure(*user, generatedDay(inSection, today)), QString());
        }
        // Another division's row is none of his to add.
        const QString refusal = failure(*user, generatedDay(outside, today));
        EXPECT_TRUE(refusal.contains(QLatin1String("ORA-20981"))) << refusal.toStdString();
        // Whom he covers is read once per statement, not once per transaction: the flag taken from
        // him meanwhile refuses his next statement of the same transaction.
        db::Transaction tx(*user);
        ASSERT_EQ(failure(*user, generatedDay(inSection, today)), QString());
        s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_WORK_YN = 'N' WHERE EMP_NO = '%1'").arg(keeper));
        const QString later = failure(*user, generatedDay(inSection, today));
        EXPECT_TRUE(later.contains(QLatin1String("ORA-20981"))) << later.toStdString();
    }
    s_admin->execute(QStringLiteral("DELETE FROM ZA150MS WHERE EMP_NO = '%1' AND PROGRAM_ID = 'QBI040'").arg(keeper));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_WORK_YN = 'N' WHERE EMP_NO = '%1'").arg(keeper));
    for (const QString &emp : { inSection, outside })
        s_admin->execute(
            QStringLiteral("DELETE FROM QB040MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2' AND U_EMP_NO IS NULL")
                .arg(emp, today));
    s_admin->execute(QStringLiteral("DELETE FROM QB040MS WHERE EMP_NO = '%1' AND WORK_DATE = '%2' AND U_EMP_NO IS NULL")
                         .arg(mate, today));
    giveBack("QJ050MS", information);
}

// The salary step of the orders is closed like the master's: with the class and the answers of
// insa_basic_pay (each a row of the salary table) it would price every other employee's basic pay.
// Everyone else reads every other column of every order; the HR, personnel and pay groups read the
// step, and the orders screen and their list bring the personnel group.
TEST_F(RolesTest, TheOrdersStepReachesOnlyHrPersonnelAndPay)
{
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    std::vector<Refusal> refused;
    for (const QString &user : { Team, Staff, labour })
        for (const char *sql : { "SELECT ANN_SAL_CLS_CODE FROM QA140HS", "SELECT ANN_SAL_CLS_CODE FROM QA140MS",
                 "SELECT COUNT(*) FROM QA140HS WHERE ANN_SAL_CLS_CODE = '05'",
                 "SELECT EMP_NO FROM QA140MS ORDER BY ANN_SAL_CLS_CODE LIMIT 1",
                 // The team leader's answers priced by the orders' steps: his people's rows of the
                 // salary table applied to everyone else's class and step.
                 "SELECT H.EMP_NO, P.PAY FROM QA140HS H JOIN (SELECT E.EMP_CLS_CODE CLS, O.ANN_SAL_CLS_CODE STEP,"
                 " insa_basic_pay(E.EMP_NO, to_char(current_date, 'YYYY-MM-DD')) PAY FROM QA010MS E JOIN QA140HS O"
                 " ON O.EMP_NO = E.EMP_NO) P ON P.CLS = H.ANN_CLS_CODE AND P.STEP = H.ANN_SAL_CLS_CODE"
                 " WHERE P.PAY IS NOT NULL" })
            refused.push_back({ user, sql, "permission denied" });
    // His own orders' step too: a column is granted for every row or for none.
    refused.push_back({ Staff, "SELECT ANN_SAL_CLS_CODE FROM QA140HS WHERE EMP_NO = '10190001'", "permission denied" });
    expectRefused(refused);

    // Every other column of every order, as the attendance and overtime screens place people by them.
    const QString open
        = QStringLiteral("SELECT COUNT(*) || '/' || COUNT(ANN_CLS_CODE) || '/' || COUNT(ANN_AFF_DEPT_CODE)"
                         " FROM %1 WHERE ANN_SEQ_NO IS NOT NULL");
    const QString steps = QStringLiteral("SELECT COUNT(ANN_SAL_CLS_CODE) FROM %1");
    ASSERT_NE(scalar(*s_admin, steps.arg(QStringLiteral("QA140HS"))), QStringLiteral("0"));
    auto team = signIn(Team);
    auto staff = signIn(Staff);
    auto hr = signIn(Hr);
    for (const QString &table : { QStringLiteral("QA140HS"), QStringLiteral("QA140MS") }) {
        const QString all = scalar(*s_admin, open.arg(table));
        EXPECT_EQ(scalar(*team, open.arg(table)), all) << table.toStdString();
        EXPECT_EQ(scalar(*staff, open.arg(table)), all) << table.toStdString();
        EXPECT_EQ(scalar(*hr, steps.arg(table)), scalar(*s_admin, steps.arg(table))) << table.toStdString();
    }

    // A user whose rights hold the personnel master, the orders screen or their list alone gets no
    // group by them without the right over all departments (the orders screen and list are reserved
    // to the HR department, the personnel master reaches his own page and his managed departments'),
    // and reads no step.
    for (const char *program : { "QAI010", "QAI150", "QAS160" }) {
        const QString no = QStringLiteral("77000032");
        s_admin->execute(QStringLiteral("INSERT INTO ZA010MS (EMP_NO, EMP_NAME, USE_YN, ADMIN_YN)"
                                        " VALUES ('77000032', '발령담당', 'Y', 'N')"));
        s_admin->execute(QStringLiteral("INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN)"
                                        " VALUES ('77000032', 'INSA', '%1', 'Y')")
                             .arg(QLatin1String(program)));
        db::roles::setUserPassword(*s_admin, no, QStringLiteral("orders-pass"), false);
        EXPECT_EQ(groupsOf(no), "") << program;
        {
            auto keeper = signIn(no, QStringLiteral("orders-pass"));
            EXPECT_TRUE(failure(*keeper, steps.arg(QStringLiteral("QA140HS"))).contains(u"permission denied"))
                << program;
        }
        s_admin->execute(QStringLiteral("DELETE FROM ZA150MS WHERE EMP_NO = '77000032'"));
        s_admin->execute(QStringLiteral("DELETE FROM ZA010MS WHERE EMP_NO = '77000032'"));
    }
}

// The personnel master's record lists as its tabs check them before they save, HR's users too: no
// period ending before it starts, no amount below zero, no day out of its format; what the tabs save
// lands.
TEST_F(RolesTest, ThePersonnelRecordListsKeepTheirTabsChecks)
{
    const auto row = [](const char *table, const char *columns, const char *values) {
        return QStringLiteral("INSERT INTO %1 (EMP_NO, %2) VALUES ('%3', %4)")
            .arg(QLatin1String(table), QLatin1String(columns), Staff, QLatin1String(values));
    };
    const QString guarantee
        = row("QA080MS", "ASSU_1_BGN_DATE, ASSU_1_END_DATE, ASSU_1_AMT", "'2091-01-01', '2092-01-01', %1")
        + QStringLiteral(" ON CONFLICT (EMP_NO) DO UPDATE SET ASSU_1_AMT = EXCLUDED.ASSU_1_AMT");
    expectWritesKeep(
        {
            { Hr, row("QA040MS", "CARE_ENT_DATE, CARE_RET_DATE", "'2091-03-02', '2091-03-01'"),
                "퇴사일자를 입사일자 보다 크게 입력하세요." },
            { Hr, row("QA030MS", "SCHS_ENT_YM, SCHS_GRA_YM", "'209103', '209103'"),
                "졸업년월을 입학년월 보다 크게 입력하세요." },
            { Hr,
                row("QA070MS", "AWRD_TYPE, AWRD_DATE, AWRD_CODE, AWRD_END_DATE",
                    "'2', '2091-03-02', '01', '2091-03-01'"),
                "징계해제일자를 벌일자 보다 크게 입력하세요." },
            { Hr, row("QA090MS", "EDUC_BGN_DATE, EDUC_END_DATE", "'2091-12-10', '2091-12-01'"),
                "종료일자를 시작일자 보다 크게 입력하세요." },
            { Hr, row("QA110MS", "TRIP_BGN_DATE, TRIP_END_DATE", "'2091-01-02', '2091-01-01'"),
                "출장종료일을 출장시작일 보다 크게 입력하세요." },
            { Hr, row("QA120MS", "LUNI_BGN_DATE, LUNI_END_DATE", "'2091-01-02', '2091-01-01'"),
                "종료일자를 시작일자 보다 크게 입력하세요." },
            { Hr, row("QA090MS", "EDUC_BGN_DATE, EDUC_END_DATE, EDUC_RETN_AMT", "'2091-12-01', '2091-12-10', -100000"),
                "환급금을 제대로 입력하세요." },
            { Hr, guarantee.arg(-5), "보증1금액을 제대로 입력하세요." },
            { Hr, row("QA100MS", "MEXA_DATE", "'zz'"), "날짜 형식이 올바르지 않습니다(QA100MS.MEXA_DATE: 'zz'" },
            { Hr, row("QA050MS", "LICE_SEQ_NO, LICE_DATE", "91, '2091-1-1'"),
                "날짜 형식이 올바르지 않습니다(QA050MS.LICE_DATE: '2091-1-1'" },
            // What the tabs save: an end on the start day or none, amounts of zero.
            { Hr, row("QA040MS", "CARE_ENT_DATE, CARE_RET_DATE", "'2091-03-02', '2091-03-02'"), "" },
            { Hr, row("QA070MS", "AWRD_TYPE, AWRD_DATE, AWRD_CODE", "'2', '2091-03-02', '01'"), "" },
            { Hr,
                row("QA090MS", "EDUC_BGN_DATE, EDUC_END_DATE, EDUC_EXP, EDUC_RETN_AMT",
                    "'2091-12-01', '2091-12-10', 0, 0"),
                "" },
            { Hr, guarantee.arg(0), "" },
        },
        { QStringLiteral("QA030MS"), QStringLiteral("QA040MS"), QStringLiteral("QA050MS"), QStringLiteral("QA070MS"),
            QStringLiteral("QA080MS"), QStringLiteral("QA090MS"), QStringLiteral("QA100MS"), QStringLiteral("QA110MS"),
            QStringLiteral("QA120MS") });
}

// A signature as the pay password screen (QDI360) stores it: its image alone, by HR; the signature
// password by no user's statement, and no signature removed.
TEST_F(RolesTest, ASignatureIsStoredAsItsScreenStoresIt)
{
    const QString hash = QStringLiteral("'pbkdf2-sha256$1000$c2FsdA==$aGFzaA=='");
    s_admin->execute(QStringLiteral("INSERT INTO QD180MS (EMP_NO, EMP_SIGN) VALUES ('%1', '\\xffd8ff'::bytea)"
                                    " ON CONFLICT (EMP_NO) DO NOTHING")
                         .arg(Hr));
    const QString image = QStringLiteral("'\\xffd8ffe0'::bytea");
    const std::vector<WriteCase> cases {
        // The pay clerk: the signature screen stores signatures for HR alone; no password, no removal.
        { Clerk, "INSERT INTO QD180MS (EMP_NO, EMP_PW) VALUES ('10000003', " + hash + ")", "permission denied" },
        { Clerk, "UPDATE QD180MS SET EMP_PW = " + hash + " WHERE EMP_NO = '" + Hr + "'", "permission denied" },
        { Clerk, "UPDATE QD180MS SET EMP_SIGN = " + image + " WHERE EMP_NO = '" + Hr + "'", "refused" },
        { Clerk, "DELETE FROM QD180MS WHERE EMP_NO = '" + Hr + "'", "permission denied" },
        // HR: no password, no removal.
        { Hr, "UPDATE QD180MS SET EMP_PW = " + hash + " WHERE EMP_NO = '" + Hr + "'", "permission denied" },
        { Hr, "DELETE FROM QD180MS WHERE EMP_NO = '" + Hr + "'", "refused" },
        // What the screen stores: the image in place, or a new row of it.
        { Hr, "UPDATE QD180MS SET EMP_SIGN = " + image + ", U_IP = '10.0.0.2' WHERE EMP_NO = '" + Hr + "'", "" },
        { Hr, "INSERT INTO QD180MS (EMP_NO, EMP_SIGN, U_IP) VALUES ('10190033', " + image + ", '10.0.0.2')", "" },
    };
    expectWritesKeep(cases, { QStringLiteral("QD180MS") });
}

// The orders as their screen writes them, HR's alone: the screen changes and removes an order while
// it is unconfirmed; its confirmation writes the order's history as it computes it, ends the state
// an ending order ends and marks the order confirmed; a confirmed order and the history go only with
// a cancelled hire. The master's post moves only with the confirmation of an order that is no acting
// or concurrent post, as that order says; the master screen writes none of it.
TEST_F(RolesTest, TheOrdersAreWrittenAsTheirScreenAndItsConfirmationWriteThem)
{
    const QString personnel = QStringLiteral("10190033");
    const HrFlagGiven hrFlag(personnel);
    // A concurrent post (in a department other than his own, as the screen takes it) and its end,
    // unconfirmed.
    const QString dept = scalar(*s_admin,
        QStringLiteral("SELECT MIN(AFF_DEPT_CODE) FROM QA160MS WHERE AFF_DEPT_CODE NOT IN ('3100', (SELECT"
                       " EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = '10190001'))"));
    ASSERT_FALSE(dept.isEmpty());
    s_admin->execute(
        QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE, ANN_NO,"
                       " ANN_DUTY_CODE, ANN_AFF_DEPT_CODE) VALUES ('10190001', '2091050101', '2091-05-01', '18', '02',"
                       " '2091050001', '14', '%1'), ('10190001', '2091060101', '2091-06-01', '19', '02',"
                       " '2091060001', NULL, '%1'), ('10190001', '2091080101', '2091-08-01', '03', '01', '2091080001',"
                       " '04', '3100')")
            .arg(dept));
    ASSERT_NE(dept, u"3100");
    const QString history = QStringLiteral(
        "INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_NO, ANN_DUTY_CODE, ANN_AFF_DEPT_CODE)"
        " VALUES ('10190001', '%1', '2091-05-01', '18', '2091050001', '14', '%2')");
    const QString open = QStringLiteral(" WHERE EMP_NO = '10190001' AND ANN_SEQ_NO = '2091050101'");
    const auto master = [](const char *set) {
        return QStringLiteral("UPDATE QA010MS SET %1 WHERE EMP_NO = '10190001'").arg(QLatin1String(set));
    };
    // The concurrent post's history as its confirmation writes it (the post before it carried), the
    // order changed or not (%1), then the order confirmed.
    const QString confirmed = QStringLiteral(
        "DO $b$ DECLARE n int; BEGIN"
        " INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE, ANN_NO, ANN_KIND_CODE,"
        " ANN_STAY_CODE, ANN_POS_CODE, ANN_CLS_CODE, ANN_SAL_CLS_CODE, ANN_DUTY_CODE, ANN_WORK_CODE, ANN_AFF_DEPT_CODE,"
        " ANN_ACC_DEPT_CODE) SELECT '10190001', '2091050101', '2091-05-01', '18', '02', '2091050001', H.ANN_KIND_CODE,"
        " H.ANN_STAY_CODE, H.ANN_POS_CODE, H.ANN_CLS_CODE, H.ANN_SAL_CLS_CODE, '14', H.ANN_WORK_CODE, '%2',"
        " H.ANN_ACC_DEPT_CODE FROM QA140HS H WHERE H.EMP_NO = '10190001' AND H.ANN_CODE NOT IN ('16', '17', '18',"
        " '19') ORDER BY H.ANN_SEQ_NO DESC LIMIT 1;"
        " GET DIAGNOSTICS n = ROW_COUNT; IF n <> 1 THEN RAISE EXCEPTION 'no post before the order'; END IF;"
        " %1"
        " UPDATE QA140MS SET ANN_FIX_DATE = insa_today() WHERE EMP_NO = '10190001' AND ANN_SEQ_NO = '2091050101';"
        " END $b$");
    // A leaver's second leaving order with its history as a confirmation would write it, the master
    // written or not (%1), then the order confirmed.
    const QString leaver = scalar(*s_admin,
        QStringLiteral("SELECT MIN(E.EMP_NO) FROM QA010MS E WHERE E.EMP_RET_DATE <> '' AND EXISTS (SELECT 1"
                       " FROM QA140HS H WHERE H.EMP_NO = E.EMP_NO AND H.ANN_CODE NOT IN ('16', '17', '18', '19'))"));
    ASSERT_FALSE(leaver.isEmpty());
    s_admin->execute(QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE,"
                                    " ANN_NO) VALUES ('%1', '2091120101', '2091-12-01', '10', '01', '2091120001')")
                         .arg(leaver));
    const QString leaverConfirmed = QStringLiteral(
        "DO $b$ BEGIN"
        " INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE, ANN_NO, ANN_KIND_CODE,"
        " ANN_STAY_CODE, ANN_POS_CODE, ANN_CLS_CODE, ANN_SAL_CLS_CODE, ANN_DUTY_CODE, ANN_WORK_CODE, ANN_AFF_DEPT_CODE,"
        " ANN_ACC_DEPT_CODE) SELECT H.EMP_NO, '2091120101', '2091-12-01', '10', '01', '2091120001', H.ANN_KIND_CODE,"
        " '02', H.ANN_POS_CODE, H.ANN_CLS_CODE, H.ANN_SAL_CLS_CODE, H.ANN_DUTY_CODE, H.ANN_WORK_CODE,"
        " H.ANN_AFF_DEPT_CODE, H.ANN_ACC_DEPT_CODE FROM QA140HS H WHERE H.EMP_NO = '%2' AND H.ANN_CODE NOT IN"
        " ('16', '17', '18', '19') ORDER BY H.ANN_SEQ_NO DESC LIMIT 1; %1"
        " UPDATE QA140MS SET ANN_FIX_DATE = insa_today() WHERE EMP_NO = '%2' AND ANN_SEQ_NO = '2091120101';"
        " END $b$")
                                        .arg(QStringLiteral("%1"), leaver);
    // A serving employee's transfer of duty with its history as its confirmation writes it, the
    // master written or not (%1), then the order confirmed.
    const QString mover = scalar(*s_admin,
        QStringLiteral("SELECT MIN(E.EMP_NO) FROM QA010MS E WHERE COALESCE(E.EMP_RET_DATE, '') = '' AND E.EMP_NO <>"
                       " '10190001' AND EXISTS (SELECT 1 FROM QA140HS H WHERE H.EMP_NO = E.EMP_NO AND H.ANN_CODE NOT"
                       " IN ('16', '17', '18', '19')) AND NOT EXISTS (SELECT 1 FROM QA140MS M WHERE M.EMP_NO = E.EMP_NO"
                       " AND M.ANN_FIX_DATE IS NULL)"));
    ASSERT_FALSE(mover.isEmpty());
    const QString duty = scalar(*s_admin,
        QStringLiteral("SELECT CASE WHEN EMP_DUTY_CODE = '09' THEN '04' ELSE '09' END FROM QA010MS WHERE EMP_NO = '%1'")
            .arg(mover));
    s_admin->execute(QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE,"
                                    " ANN_NO, ANN_DUTY_CODE) VALUES ('%1', '2091120201', '2091-12-02', '03', '01',"
                                    " '2091120002', '%2')")
                         .arg(mover, duty));
    const QString moverConfirmed = QStringLiteral(
        "DO $b$ BEGIN"
        " INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE, ANN_NO, ANN_KIND_CODE,"
        " ANN_STAY_CODE, ANN_POS_CODE, ANN_CLS_CODE, ANN_SAL_CLS_CODE, ANN_DUTY_CODE, ANN_WORK_CODE, ANN_AFF_DEPT_CODE,"
        " ANN_ACC_DEPT_CODE) SELECT H.EMP_NO, '2091120201', '2091-12-02', '03', '01', '2091120002', H.ANN_KIND_CODE,"
        " H.ANN_STAY_CODE, H.ANN_POS_CODE, H.ANN_CLS_CODE, H.ANN_SAL_CLS_CODE, '%3', H.ANN_WORK_CODE,"
        " H.ANN_AFF_DEPT_CODE, H.ANN_ACC_DEPT_CODE FROM QA140HS H WHERE H.EMP_NO = '%2' AND H.ANN_CODE NOT IN"
        " ('16', '17', '18', '19') ORDER BY H.ANN_SEQ_NO DESC LIMIT 1; %1"
        " UPDATE QA140MS SET ANN_FIX_DATE = insa_today() WHERE EMP_NO = '%2' AND ANN_SEQ_NO = '2091120201';"
        " END $b$")
                                       .arg(QStringLiteral("%1"), mover, duty);
    const QString moverMaster
        = QStringLiteral("UPDATE QA010MS E SET EMP_DUTY_CODE = '%2', EMP_KIND_CODE = H.ANN_KIND_CODE, EMP_STAY_CODE ="
                         " H.ANN_STAY_CODE FROM QA140HS H WHERE E.EMP_NO = '%1' AND H.EMP_NO = E.EMP_NO AND"
                         " H.ANN_SEQ_NO = '2091120201';")
              .arg(mover, duty);
    const std::vector<WriteCase> cases {
        // The history and the confirmed orders: no change but the confirmation's.
        { personnel, "UPDATE QA140HS SET ANN_DUTY_CODE = '14' WHERE EMP_NO = '10190001'", "refused" },
        { personnel,
            "UPDATE QA140HS SET ANN_END_DATE = '2026-12-01' WHERE EMP_NO = '10190001' AND ANN_END_DATE IS NULL",
            "refused" },
        { personnel, "UPDATE QA140MS SET ANN_FIX_DATE = NULL WHERE ANN_FIX_DATE IS NOT NULL", "확정처리된 자료입니다" },
        { personnel, "UPDATE QA140MS SET ANN_REM = 'x' WHERE ANN_FIX_DATE IS NOT NULL", "확정처리된 자료입니다" },
        { personnel, "DELETE FROM QA140HS WHERE EMP_NO = '10190001'", "채용취소로" },
        { personnel,
            "DELETE FROM QA140MS M WHERE EMP_NO = '10190001' AND ANN_FIX_DATE IS NOT NULL AND NOT EXISTS (SELECT 1"
            " FROM QA140HS H WHERE H.EMP_NO = M.EMP_NO AND H.ANN_SEQ_NO = M.ANN_SEQ_NO)",
            "refused" },
        { personnel, history.arg(QStringLiteral("2091050101"), dept), "발령 이력은" },
        { personnel, history.arg(QStringLiteral("2091070101"), dept), "미확정 발령을 확정할 때만" },
        { personnel, "UPDATE QA140MS SET ANN_FIX_DATE = to_char(LOCALTIMESTAMP, 'YYYY-MM-DD')" + open,
            "발령 이력과 함께만" },
        { personnel, "UPDATE QA140MS SET ANN_DUTY_CODE = '09', ANN_FIX_DATE = '2091-05-01'" + open, "ORA-20981" },
        // An order is not changed after its history was written: the master would be written from
        // what neither the order confirmed nor its history says.
        { personnel,
            confirmed.arg(
                QStringLiteral("UPDATE QA140MS SET ANN_CODE = '03', ANN_DUTY_CODE = NULL") + open + u';', dept),
            "발령 이력이 저장된 발령은 수정할 수 없습니다." },
        { personnel,
            confirmed.arg(QStringLiteral("UPDATE QA140MS SET ANN_DUTY_CODE = '04'") + open
                    + QStringLiteral("; UPDATE QA140MS SET ANN_DUTY_CODE = '14'") + open + u';',
                dept),
            "발령 이력이 저장된 발령은 수정할 수 없습니다." },
        // Behind an earlier order still unconfirmed, as the confirmation refuses it.
        { personnel,
            confirmed.arg(QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE,"
                                         " ANN_NO, ANN_POS_CODE, ANN_CLS_CODE, ANN_DUTY_CODE, ANN_AFF_DEPT_CODE) VALUES"
                                         " ('10190001', '2091040101', '2091-04-01', '03', '01', '2091040001', '01',"
                                         " '01', '04', '3100');"),
                dept),
            "발령일자 이전에 미확정 발령 자료가 존재합니다." },
        { personnel, confirmed.arg(QString(), dept), "" },
        // An employee who has left is given no order: neither confirmed over his master as it stands
        // nor with a new leaving day written beside it, as a second leaving order would.
        { personnel, leaverConfirmed.arg(QString()), "가 있는 사원의 발령은 확정할 수 없습니다." },
        { personnel,
            leaverConfirmed.arg(
                QStringLiteral("UPDATE QA010MS SET EMP_RET_DATE = '2091-12-01' WHERE EMP_NO = '%1';").arg(leaver)),
            "가 있는 사원의 발령은 확정할 수 없습니다." },
        { personnel,
            leaverConfirmed.arg(
                QStringLiteral("UPDATE QA010MS SET EMP_K_NAME = EMP_K_NAME WHERE EMP_NO = '%1';").arg(leaver)),
            "가 있는 사원의 발령은 확정할 수 없습니다." },
        // An order the confirmation writes the master for is confirmed only with the master as it
        // leaves it.
        { personnel, moverConfirmed.arg(QString()), "인사기록이 발령대로 바뀌지 않았습니다" },
        { personnel,
            moverConfirmed.arg(
                QStringLiteral("UPDATE QA010MS SET EMP_K_NAME = EMP_K_NAME WHERE EMP_NO = '%1';").arg(mover)),
            "인사기록이 발령대로 바뀌지 않았습니다" },
        { personnel, moverConfirmed.arg(moverMaster), "" },
        // What the screen writes of an unconfirmed order.
        { personnel, "UPDATE QA140MS SET ANN_REM = '겸직', ANN_DATE = '2091-05-02'" + open, "" },
        { personnel, "DELETE FROM QA140MS" + open, "" },
        // The master's post: the confirmation alone writes it; the master screen its work and
        // accounting department.
        { personnel, master("EMP_DUTY_CODE = '14', EMP_AFF_DEPT_CODE = '0000'"),
            "EMP_AFF_DEPT_CODE, EMP_DUTY_CODE 항목" },
        { personnel, master("EMP_CLS_CODE = '01', EMP_ENT_DATE = '1990-01-01', EMP_RET_DATE = '2026-01-01'"),
            "EMP_CLS_CODE, EMP_ENT_DATE, EMP_RET_DATE 항목" },
        { personnel, master("EMP_KIND_CODE = NULL"), "EMP_KIND_CODE 항목" },
        { personnel, "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_POS_CODE) VALUES ('77000071', '신규', '01')",
            "EMP_POS_CODE 항목" },
        { personnel, master("EMP_WORK_CODE = '02', EMP_ACC_DEPT_CODE = '3100', EMP_JOB = '인사'"), "" },
    };
    const QStringList tables { QStringLiteral("QA140MS"), QStringLiteral("QA140HS"), QStringLiteral("QA010MS") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(tables), before);
    // An ending before the day its open state began, confirmed with a history row: the
    // confirmation's own refusal, not a missing state.
    s_admin->execute(QStringLiteral(
        "INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE, ANN_NO, ANN_FIX_DATE) VALUES"
        " ('10190001', '2090080101', '2092-09-10', '11', '01', '2092080001', '2026-12-01'), ('10190001', '2090090101',"
        " '2092-09-01', '12', '01', '2092090001', NULL);"
        " INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_NO) VALUES ('10190001', '2090080101',"
        " '2092-09-10', '11', '2092080001'), ('10190001', '2090090101', '2092-09-01', '12', '2092090001')"));
    expectWrites({ { personnel,
        "UPDATE QA140MS SET ANN_FIX_DATE = insa_today() WHERE EMP_NO = '10190001' AND ANN_SEQ_NO = '2090090101'",
        "발령일자(2092-09-01)가 원 발령일자(2092-09-10) 보다 앞설 수 없습니다." } });
    s_admin->execute(QStringLiteral("DELETE FROM QA140HS WHERE EMP_NO = '10190001' AND ANN_SEQ_NO LIKE '2090%';"
                                    " DELETE FROM QA140MS WHERE EMP_NO = '10190001' AND ANN_SEQ_NO LIKE '2090%'"));
    // The guards' look-ups answer no user who could not read what they compare: anyone's points
    // left; a pay line as the confirmed ledger would copy it, though the line is there.
    expectWrites({ { Staff, "SELECT insa_points_left('10000002')", "permission denied" } });
    const QString row = scalar(*s_admin,
        QStringLiteral("SELECT (to_jsonb(L) - 'u_emp_no' - 'u_date' - 'u_ip')::text FROM QD111DT L"
                       " WHERE L.EMP_NO <> '%1' ORDER BY L.PAY_YM DESC LIMIT 1")
            .arg(Staff));
    ASSERT_FALSE(row.isEmpty());
    const QString copied = QStringLiteral("SELECT insa_ledger_copied('qd311dt', $j$%1$j$::jsonb)::text").arg(row);
    ASSERT_EQ(scalar(*s_admin, copied), u"true");
    EXPECT_EQ(scalar(*signIn(Staff), copied), u"false");
    // (The pay clerk, whose closing writes the ledger, is answered.)
    EXPECT_EQ(scalar(*signIn(Hr), copied), u"true");
    // The confirmation under the clerk's role: the post, then its end, which closes it the day before;
    // then a transfer, which alone of them moves the master, and only as the order says.
    {
        auto user = signIn(personnel);
        db::Transaction tx(*user);
        const auto refusal = [&user](const QString &sql) {
            user->execute(QStringLiteral("SAVEPOINT master"));
            const QString error = attempt(*user, sql).first;
            user->execute(QStringLiteral("ROLLBACK TO SAVEPOINT master"));
            return error;
        };
        const auto confirm = [&](const char *seq) {
            procs::confirmOrders(*user,
                { QString(), QStringLiteral("10190001"), QLatin1String(seq), personnel, QStringLiteral("127.0.0.1") });
        };
        try {
            for (const char *seq : { "2091050101", "2091060101" })
                confirm(seq);
            EXPECT_EQ(scalar(*user,
                          QStringLiteral("SELECT ANN_END_DATE FROM QA140HS WHERE EMP_NO = '10190001'"
                                         " AND ANN_SEQ_NO = '2091050101'")),
                u"2091-05-31");
            // The post's history written in the save moves no master column; the transfer its own,
            // and then none.
            const QString post = QStringLiteral("SELECT EMP_DUTY_CODE || EMP_AFF_DEPT_CODE || EMP_STAY_CODE FROM "
                                                "QA010MS WHERE EMP_NO = '10190001'");
            const std::vector<std::pair<const char *, QString>> steps { { nullptr, scalar(*user, post) },
                { "2091080101", QStringLiteral("04310001") } };
            for (const auto &[seq, expected] : steps) {
                if (seq)
                    confirm(seq);
                EXPECT_EQ(scalar(*user, post), expected);
                const QString error = refusal(master("EMP_DUTY_CODE = '14'"));
                EXPECT_TRUE(error.contains(u"그 발령대로만")) << error.toStdString();
            }
            user->execute(QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE"));
        } catch (const db::DbError &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        tx.rollback();
    }
    EXPECT_EQ(fingerprint(tables), before);
    s_admin->execute(
        QStringLiteral("DELETE FROM QA140MS WHERE EMP_NO IN ('10190001', '%1', '%2') AND ANN_SEQ_NO LIKE '2091%'")
            .arg(leaver, mover));
}

// An order stands as its screen checks it before it stores it: dated neither before the entry
// day nor before the latest confirmed order (a work-injury leave aside), with an order code and
// reason of their code tables, the first codes as the first order alone, a new one under its date
// and the day's next number, which a change keeps; several orders of one statement each judged
// beside those before it.
TEST_F(RolesTest, AnOrderIsStoredOnlyAsItsScreenChecksIt)
{
    const QString personnel = QStringLiteral("10190033");
    const QString fresh = QStringLiteral("77000091");
    const HrFlagGiven hrFlag(personnel);
    s_admin->execute(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('%1', '신규')").arg(fresh));
    s_admin->execute(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q041', '20', '공상')"));
    // 10000003's latest confirmed order is of 2025-03-01; 10190001 entered on 2016-03-01.
    s_admin->execute(QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE,"
                                    " ANN_POS_CODE, ANN_CLS_CODE) VALUES ('10000003', '2091050101', '2091-05-01', '03',"
                                    " '01', '01', '01')"));
    // With every field the codes here require (position, grade, duty, both departments).
    const auto order = [](const QString &emp, const char *seq, const char *day, const char *code, const char *reason) {
        return QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE, ANN_NO,"
                              " ANN_POS_CODE, ANN_CLS_CODE, ANN_DUTY_CODE, ANN_AFF_DEPT_CODE, ANN_ACC_DEPT_CODE)"
                              " VALUES ('%1', '%2', '%3', %4, %5, 'X2', '01', '01', '04', '2300', '2300')")
            .arg(emp, QLatin1String(seq), QLatin1String(day), QLatin1String(code), QLatin1String(reason));
    };
    const QString boss = QStringLiteral("10000003");
    const auto change = [](const char *set) {
        return QStringLiteral("UPDATE QA140MS SET %1 WHERE EMP_NO = '10000003' AND ANN_SEQ_NO = '2091050101'")
            .arg(QLatin1String(set));
    };
    const std::vector<WriteCase> cases {
        { personnel, order(boss, "2024060101", "2024-06-01", "'03'", "'01'"), "최근 발령일자(2025-03-01)" },
        { personnel, order(boss, "2024060101", "2024-06-01", "'20'", "'01'"), "" },
        { personnel, order(QStringLiteral("10190001"), "2015060101", "2015-06-01", "'03'", "'01'"),
            "입사일(2016-03-01)" },
        { personnel, order(QStringLiteral("10190001"), "2091070101", "2091-07-01", "'01'", "'01'"),
            "[채용] 등록 할수 없습니다" },
        { personnel, order(boss, "2091070101", "2091-07-01", "'ZZ'", "'01'"), "발령구분을 입력하세요" },
        { personnel, order(boss, "2091070101", "2091-07-01", "NULL", "'01'"), "발령구분을 입력하세요" },
        { personnel, order(boss, "2091070101", "2091-07-01", "'03'", "'QQ'"), "발령사유을 입력하세요" },
        { personnel, order(boss, "2091070101", "2091-07-01", "'03'", "NULL"), "발령사유을 입력하세요" },
        // The number: the order date and the day's next running number of the employee.
        { personnel, order(boss, "1999999999", "2091-07-01", "'03'", "'01'"), "발령순번" },
        { personnel, order(boss, "2091070102", "2091-07-01", "'03'", "'01'"), "발령순번" },
        { personnel, order(boss, "2091050103", "2091-05-01", "'03'", "'01'"), "발령순번" },
        { personnel, order(boss, "2091050102", "2091-05-01", "'03'", "'01'"), "" },
        // The first order of an employee who has none: a first code alone, and one of them.
        { personnel, order(fresh, "2091030201", "2091-03-02", "'03'", "'01'"), "현재 [채용]" },
        { personnel,
            order(fresh, "2091030201", "2091-03-02", "'01'", "'01'")
                + QStringLiteral(", ('%1', '2091030301', '2091-03-03', '01', '01', 'X2', '01', '01', '04', '2300',"
                                 " '2300')")
                      .arg(fresh),
            "[채용] 등록 할수 없습니다" },
        { personnel, order(fresh, "2091030201", "2091-03-02", "'01'", "'01'"), "" },
        // A change as the screen's: neither the employee nor the number, the rest checked again.
        { personnel, change("ANN_SEQ_NO = '2091050102'"), "바꿀 수 없습니다" },
        { personnel, change("EMP_NO = '10190001'"), "바꿀 수 없습니다" },
        { personnel, change("ANN_DATE = '2024-06-01'"), "최근 발령일자(2025-03-01)" },
        { personnel, change("ANN_CODE = '01'"), "[채용] 등록 할수 없습니다" },
        { personnel, change("ANN_REAS_CODE = NULL"), "발령사유을 입력하세요" },
        { personnel, change("ANN_DATE = '2091-05-02', ANN_REM = '전보'"), "" },
    };
    const QStringList tables { QStringLiteral("QA140MS"), QStringLiteral("QA140HS") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(tables), before);
    s_admin->execute(QStringLiteral("DELETE FROM QA140MS WHERE EMP_NO = '10000003' AND ANN_SEQ_NO = '2091050101'"));
    s_admin->execute(QStringLiteral("DELETE FROM ZX010MS WHERE HEAD = 'Q041' AND DETAIL = '20'"));
    s_admin->execute(QStringLiteral("DELETE FROM QA010MS WHERE EMP_NO = '%1'").arg(fresh));
}

// An order stands beside the employee's other orders as its screen checks it: the fields its code
// requires, a leave of at least 15 days where its return day is given, no lasting order twice (an
// acting or concurrent post twice in one department) nor a leave beside a work-injury leave,
// unconfirmed or in progress, no concurrent post in his own department, an ending only of a state
// in progress; the confirmation confirms none beside a conflicting order in progress. Two saves at
// once are judged one after the other.
TEST_F(RolesTest, AnOrderStandsBesideTheEmployeesOtherOrdersAsItsScreenChecksIt)
{
    const QString personnel = QStringLiteral("10190033");
    const HrFlagGiven hrFlag(personnel);
    // The order codes the demo leaves out.
    const QString codes = QStringLiteral("'08', '13', '15', '20', '24', '27'");
    s_admin->execute(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) SELECT 'Q041', c, '발령' || c FROM"
                                    " unnest(ARRAY[%1]) c ON CONFLICT DO NOTHING")
                         .arg(codes));
    // A serving employee of no commission nor executive kind, his orders all confirmed; two
    // departments other than his own.
    const QString emp = scalar(*s_admin,
        QStringLiteral(
            "SELECT MIN(E.EMP_NO) FROM QA010MS E WHERE COALESCE(E.EMP_RET_DATE, '') = '' AND"
            " E.EMP_KIND_CODE <> '01' AND E.EMP_CLS_CODE <> '98' AND E.EMP_NO NOT IN ('10190001',"
            " '10000003', '%1') AND EXISTS (SELECT 1 FROM QA140HS H WHERE H.EMP_NO = E.EMP_NO) AND NOT EXISTS"
            " (SELECT 1 FROM QA140MS M WHERE M.EMP_NO = E.EMP_NO AND M.ANN_FIX_DATE IS NULL)")
            .arg(personnel));
    ASSERT_FALSE(emp.isEmpty());
    const QString own
        = scalar(*s_admin, QStringLiteral("SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = '%1'").arg(emp));
    const QString depts = scalar(*s_admin,
        QStringLiteral("SELECT string_agg(AFF_DEPT_CODE, ',' ORDER BY AFF_DEPT_CODE) FROM (SELECT AFF_DEPT_CODE FROM"
                       " QA160MS WHERE AFF_DEPT_CODE <> '%1' ORDER BY AFF_DEPT_CODE LIMIT 2) d")
            .arg(own));
    ASSERT_EQ(depts.size(), 9) << depts.toStdString();
    const QString dept = depts.left(4), other = depts.right(4);
    // His concurrent post in `dept`, confirmed and in progress.
    s_admin->execute(QStringLiteral(
        "INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE, ANN_DUTY_CODE, ANN_AFF_DEPT_CODE,"
        " ANN_FIX_DATE) VALUES ('%1', '2093010101', '2093-01-01', '18', '01', '14', '%2', '2026-12-01');"
        " INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE, ANN_DUTY_CODE,"
        " ANN_AFF_DEPT_CODE) VALUES ('%1', '2093010101', '2093-01-01', '18', '01', '14', '%2')")
                         .arg(emp, dept));
    // An order of his on 2093-02-01 (the day's first), its code, fields and values as given.
    const auto order = [&emp](const char *code, const QString &columns, const QString &values) {
        return QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE%3) VALUES"
                              " ('%1', '2093020101', '2093-02-01', '%2', '01'%4)")
            .arg(emp, QLatin1String(code), columns, values);
    };
    const auto post = [&](const char *code, const QString &in) {
        return order(
            code, QStringLiteral(", ANN_DUTY_CODE, ANN_AFF_DEPT_CODE"), QStringLiteral(", '14', '%1'").arg(in));
    };
    const auto leave = [&](const char *back) {
        return order("11", QStringLiteral(", ANN_REIN_DATE"), QStringLiteral(", '%1'").arg(QLatin1String(back)));
    };
    const QString grades = QStringLiteral(", ANN_POS_CODE, ANN_CLS_CODE");
    const std::vector<WriteCase> cases {
        // Beside the post in progress: the same post in its department, an acting post there.
        { personnel, post("18", dept), "이미 같은 발령이 진행 중 입니다." },
        { personnel, post("16", dept), "에 대해서 동시에 진행 될수 없습니다.\r이미 다른 발령이 진행 중 입니다." },
        // A concurrent post in his own department; an ending of a post that is not in progress.
        { personnel, post("18", own), "인사기본의 주 부서와 같습니다." },
        { personnel, post("17", other), "원 발령이 존재하지 않습니다." },
        { personnel, order("15", QString(), QString()), "원 발령이 존재하지 않습니다." },
        // A leave back the next day, or 14 days after.
        { personnel, leave("2093-02-02"), "휴직은 기간이 15일이상 되어야 가능합니다." },
        { personnel, leave("2093-02-15"), "휴직은 기간이 15일이상 되어야 가능합니다." },
        { personnel, leave("2093-01-31"), "복직예정일을 발령일자 보다 크게 입력하세요." },
        // (A day the calendar lacks: the table's own check of the day refuses it first.)
        { personnel, leave("2093-02-30"), "날짜 형식이 올바르지 않습니다(QA140MS.ANN_REIN_DATE: '2093-02-30'" },
        // The fields the codes require.
        { personnel, order("02", QString(), QString()), "직위를 입력하세요." },
        { personnel, order("02", QStringLiteral(", ANN_POS_CODE"), QStringLiteral(", '01'")), "직급을 입력하세요." },
        { personnel,
            order("13", QStringLiteral(", ANN_DUTY_CODE, ANN_AFF_DEPT_CODE, ANN_ACC_DEPT_CODE"),
                QStringLiteral(", '04', '%1', '%1'").arg(other)),
            "은 직책을 [없음] 으로 입력하세요." },
        { personnel, order("08", QString(), QString()), "인사부서를 입력하세요." },
        { personnel, order("08", QStringLiteral(", ANN_AFF_DEPT_CODE"), QStringLiteral(", '%1'").arg(other)),
            "회계부서를 입력하세요." },
        // A dismissal of no executive, a commission's change of no commissioned employee.
        { personnel, order("27", QString(), QString()), "임원직만 [해촉] 발령이 가능합니다." },
        { personnel, order("24", QString(), QString()), "촉탁직이 아니므로" },
        // A leave and a work-injury leave, both unconfirmed, saved together in one statement.
        { personnel,
            leave("2093-03-01") + QStringLiteral(", ('%1', '2093020201', '2093-02-02', '20', '01', NULL)").arg(emp),
            "[휴직, 공상] 발령은 동시에 진행 될수 없습니다.\r이미 다른 발령이 확정처리 되지 않은" },
        // What the screen stores: a post in another department, a leave of 15 days, a promotion
        // with its position and grade, a leave with no return day.
        { personnel, post("18", other), "" },
        { personnel, leave("2093-02-16"), "" },
        { personnel, order("02", grades, QStringLiteral(", '01', '01'")), "" },
        { personnel, order("11", QString(), QString()), "" },
    };
    const QStringList tables { QStringLiteral("QA140MS"), QStringLiteral("QA140HS") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(tables), before);
    // A second post in `dept` that got in unchecked: its confirmation, as the clerk's, refused
    // beside the post in progress; one in the other department confirmed.
    s_admin->execute(QStringLiteral(
        "INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE, ANN_DUTY_CODE, ANN_AFF_DEPT_CODE)"
        " VALUES ('%1', '2093030101', '2093-03-01', '18', '01', '14', '%2')")
                         .arg(emp, dept));
    const auto confirm = [&](const char *expected) {
        auto user = signIn(personnel);
        db::Transaction tx(*user);
        QString error;
        try {
            procs::confirmOrders(
                *user, { QString(), emp, QStringLiteral("2093030101"), personnel, QStringLiteral("127.0.0.1") });
            user->execute(QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE"));
        } catch (const db::DbError &e) {
            error = e.message();
        }
        tx.rollback();
        if (!*expected)
            EXPECT_EQ(error, QString());
        else
            EXPECT_TRUE(error.contains(QString::fromUtf8(expected))) << error.toStdString();
    };
    confirm("이미 같은 발령이 진행 중 입니다.");
    s_admin->execute(QStringLiteral("UPDATE QA140MS SET ANN_AFF_DEPT_CODE = '%2' WHERE EMP_NO = '%1' AND ANN_SEQ_NO"
                                    " = '2093030101'")
                         .arg(emp, other));
    confirm("");
    s_admin->execute(QStringLiteral("DELETE FROM QA140MS WHERE EMP_NO = '%1' AND ANN_SEQ_NO = '2093030101'").arg(emp));
    EXPECT_EQ(fingerprint(tables), before);
    // Two saves at once of a post in one department: the second waits for the first and is then
    // refused beside it.
    expectRaces({ { personnel, post("16", other),
        post("18", other)
            .replace(QLatin1String("2093020101"), QLatin1String("2093020201"))
            .replace(QLatin1String("2093-02-01"), QLatin1String("2093-02-02")),
        "동시에 진행 될수 없습니다.",
        QStringLiteral("DELETE FROM QA140MS WHERE EMP_NO = '%1' AND ANN_SEQ_NO = '2093020101'").arg(emp) } });
    s_admin->execute(QStringLiteral("DELETE FROM QA140HS WHERE EMP_NO = '%1' AND ANN_SEQ_NO LIKE '2093%';"
                                    " DELETE FROM QA140MS WHERE EMP_NO = '%1' AND ANN_SEQ_NO LIKE '2093%'")
                         .arg(emp));
    s_admin->execute(QStringLiteral("DELETE FROM ZX010MS WHERE HEAD = 'Q041' AND DETAIL IN (%1)").arg(codes));
}

// The check-up institutions as their screen (QAI240) keeps them: a code of four characters and a
// name, the code never changed, none removed while a check-up result names it.
TEST_F(RolesTest, ACheckUpInstitutionIsKeptAsItsScreenKeepsIt)
{
    const QString personnel = QStringLiteral("10190033");
    s_admin->execute(QStringLiteral("INSERT INTO QA180DT (EMP_NO, MEXA_1_DATE, MEXA_HOSP_CODE) VALUES ('%1',"
                                    " '2093-01-01', 'H001')")
                         .arg(Staff));
    const std::vector<WriteCase> cases {
        { personnel, "INSERT INTO QA190MS (HOSP_CODE, HOSP_NAME) VALUES ('H9', '단기')", "검진기관코드(4자리)" },
        { personnel, "INSERT INTO QA190MS (HOSP_CODE, HOSP_NAME) VALUES (' H9 ', '단기')", "검진기관코드(4자리)" },
        { personnel, "INSERT INTO QA190MS (HOSP_CODE, HOSP_NAME) VALUES ('H090', ' ')", "검진기관명을 입력하세요." },
        { personnel, "UPDATE QA190MS SET HOSP_CODE = 'H009' WHERE HOSP_CODE = 'H002'", "refused" },
        { personnel, "DELETE FROM QA190MS WHERE HOSP_CODE = 'H001'", "삭제 할수 없습니다" },
        { personnel, "UPDATE QA190MS SET HOSP_NAME = '' WHERE HOSP_CODE = 'H002'", "검진기관명을 입력하세요." },
        // What the screen writes.
        { personnel, "INSERT INTO QA190MS (HOSP_CODE, HOSP_NAME, HOSP_AREA) VALUES ('H090', '원주검진', '강원')", "" },
        { personnel, "UPDATE QA190MS SET HOSP_NAME = '서울검진', HOSP_TEL = '0200000000' WHERE HOSP_CODE = 'H001'",
            "" },
        { personnel, "DELETE FROM QA190MS WHERE HOSP_CODE = 'H002'", "" },
    };
    expectWritesKeep(cases, { QStringLiteral("QA190MS") });
    s_admin->execute(
        QStringLiteral("DELETE FROM QA180DT WHERE EMP_NO = '%1' AND MEXA_1_DATE = '2093-01-01'").arg(Staff));
}

// The charts flattened (QA160MS_DATE, by whose paths every rule places departments and posts, and
// QA260MS_DATE of the second chart) are the server's rebuilds of the charts' tables: the chart
// screen's user writes none of them, so no path that would put every department under a team
// leader's; he rebuilds his screen's chart whole, a user without the screen does not.
TEST_F(RolesTest, TheFlattenedChartIsOnlyTheServersRebuildOfTheChart)
{
    const QString team = QStringLiteral("(SELECT EMP_AFF_DEPT_CODE FROM QA010MS WHERE EMP_NO = '%1')").arg(Team);
    const std::vector<WriteCase> cases {
        { Hr, "UPDATE QA260MS_DATE SET R_CODE = R_CODE", "permission denied" },
        { Hr, "INSERT INTO QA260MS_DATE SELECT * FROM QA160MS_DATE", "permission denied" },
        { Team, "SELECT insa_rebuild_org_chart('QA260MS_DATE')", "부서/조직 관리(전산)(QAI190) 화면 권한이 없어" },
        { Hr, "SELECT insa_rebuild_org_chart('QA260MS_DATE')", "" },
        { Hr, "SELECT insa_rebuild_org_chart('QA010MS')", "조직도(QA010MS)가 아닙니다" },
        { Hr, "UPDATE QA160MS_DATE SET R_CODE = '0000' WHERE DEPT_CODE = " + team, "permission denied" },
        { Hr,
            "INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, LVL, SORT_ORD, R_CODE) SELECT '2091-01-01',"
            " '2100-01-01', "
                + team + ", 1, 1, '0000'",
            "permission denied" },
        { Hr, "DELETE FROM QA160MS_DATE WHERE DEPT_CODE <> " + team, "permission denied" },
        { Team, "SELECT insa_rebuild_org_chart('QA160MS_DATE')", "부서/조직 관리(QAI180) 화면 권한이 없어" },
        { Staff, "SELECT insa_rebuild_org_chart('QA160MS_DATE')", "부서/조직 관리(QAI180) 화면 권한이 없어" },
        { Hr, "SELECT insa_rebuild_org_chart('qa160ms_date')", "" },
    };
    const QStringList tables { QStringLiteral("QA160MS_DATE"), QStringLiteral("QA170DT"),
        QStringLiteral("QA260MS_DATE") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(tables), before);
    // The screen's save under the HR user's role: a department of the chart in force moved under the
    // root, then its procedure, which gives the department its new path.
    const QString version = QStringLiteral("(SELECT BGN_DATE FROM QA170MS WHERE COALESCE(END_DATE, '') = '')");
    const QString moved = scalar(*s_admin,
        QStringLiteral("SELECT MIN(DEPT_CODE) FROM QA160MS_DATE WHERE BGN_DATE = %1 AND LVL >= 3").arg(version));
    ASSERT_FALSE(moved.isEmpty());
    auto hr = signIn(Hr);
    db::Transaction tx(*hr);
    try {
        hr->execute(QStringLiteral("UPDATE QA170DT SET UP_AFF_DEPT_CODE = '0000' WHERE BGN_DATE = %1"
                                   " AND AFF_DEPT_CODE = '%2'")
                        .arg(version, moved));
        db::StoredProc rebuild(*hr, QStringLiteral("PR_QAI180_01"));
        rebuild.execProc();
        EXPECT_EQ(rebuild.paramInt64(QStringLiteral("pROW_CNT")),
            scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM QA160MS_DATE")).toLongLong());
        EXPECT_EQ(scalar(*hr,
                      QStringLiteral("SELECT R_CODE || ' ' || LVL FROM QA160MS_DATE WHERE BGN_DATE = %1"
                                     " AND DEPT_CODE = '%2'")
                          .arg(version, moved)),
            "0000" + moved + " 2");
    } catch (const db::DbError &e) {
        ADD_FAILURE() << e.message().toStdString();
    }
    tx.rollback();
    EXPECT_EQ(fingerprint(tables), before);
}

// The charts' tables are saved as the chart screen saves them: names given, its kinds of department,
// days for a version, and every department of a version's tree but the root under a parent, which
// the rebuild needs to give it and all below it a path. The rows as they are kept are left alone.
// The second chart (QAI190, the same screen over its own tables) keeps the same rules: tried on a
// copy of the first, which its screen's procedure then flattens as the first is.
TEST_F(RolesTest, TheChartIsSavedAsTheChartScreenSavesIt)
{
    const QString personnel = QStringLiteral("10190033");
    const QString version = QStringLiteral("(SELECT MAX(BGN_DATE) FROM QA170MS)");
    const QString newVersion
        = QStringLiteral("DO $b$ BEGIN INSERT INTO QA170MS (BGN_DATE) VALUES ('2091-01-01');"
                         " INSERT INTO QA170DT (BGN_DATE, AFF_DEPT_CODE, UP_AFF_DEPT_CODE, SORT_ORD)"
                         " VALUES %1; END $b$");
    const QString branch = QStringLiteral(
        "('2091-01-01', '0000', NULL, 1), ('2091-01-01', '1000', '0000', 2), ('2091-01-01', '0100', '1000', 3)");
    const std::vector<WriteCase> cases {
        { personnel, "UPDATE QA170DT SET UP_AFF_DEPT_CODE = NULL WHERE AFF_DEPT_CODE <> '0000'",
            "상위부서는 반드시 입력하세요" },
        { personnel, "UPDATE QA170DT SET UP_AFF_DEPT_CODE = '' WHERE AFF_DEPT_CODE = '1000'",
            "상위부서는 반드시 입력하세요" },
        { personnel, newVersion.arg(QStringLiteral("('2091-01-01', '1000', NULL, 1)")),
            "상위부서는 반드시 입력하세요" },
        { personnel, "UPDATE QA170DT SET SORT_ORD = NULL WHERE BGN_DATE = " + version, "정렬순서는 반드시 입력하세요" },
        { personnel, "INSERT INTO QA170MS (BGN_DATE) VALUES ('2091-1-1')", "사용시작일은 반드시 입력하세요" },
        { personnel, "UPDATE QA170MS SET END_DATE = '20911231' WHERE BGN_DATE = " + version, "사용만료일은" },
        { personnel, "UPDATE QA160MS SET DEPT_TYPE = '9'", "부서구분은" },
        { personnel, "UPDATE QA160MS SET DEPT_AFF_YN = NULL", "소속부서는" },
        { personnel, "UPDATE QA160MS SET USE_YN = 'X'", "사용여부는" },
        { personnel, "UPDATE QA160MS SET AFF_DEPT_NAME = ' '", "인사부서명은 반드시 입력하세요" },
        // A code of four characters: a shorter one's path would start every path under its first digits.
        { personnel,
            "INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN, USE_YN)"
            " VALUES ('0', '특수팀', '2', 'Y', 'Y')",
            "부서코드는 4자리로 입력하세요" },
        { personnel,
            "INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN, USE_YN)"
            " VALUES ('010', '특수팀', '2', 'Y', 'Y')",
            "부서코드는 4자리로 입력하세요" },
        { personnel, "UPDATE QA150MS SET DEPT_NAME = NULL", "관리부서명은 반드시 입력하세요" },
        { personnel, "UPDATE QA150MS SET USE_YN = 'Q'", "사용여부는" },
        // A department with departments under it is neither removed nor re-coded: the rebuild would
        // leave them out of every path. A version's tree removed whole passes.
        { personnel,
            "DELETE FROM QA170DT WHERE BGN_DATE = " + version
                + " AND AFF_DEPT_CODE = (SELECT MIN(UP_AFF_DEPT_CODE) FROM QA170DT WHERE BGN_DATE = " + version
                + " AND UP_AFF_DEPT_CODE <> '0000')",
            "하위 부서가 있는 부서는 조직에서 삭제할 수 없습니다." },
        { personnel,
            newVersion.arg(
                QStringLiteral("('2091-01-01', '0000', NULL, 1), ('2091-01-01', '1000', '0000', 2),"
                               " ('2091-01-01', '0100', '1000', 3); UPDATE QA170DT SET AFF_DEPT_CODE ="
                               " (SELECT MIN(AFF_DEPT_CODE) FROM QA160MS WHERE AFF_DEPT_CODE NOT IN ('0000',"
                               " '1000', '0100')) WHERE BGN_DATE = '2091-01-01' AND AFF_DEPT_CODE = '1000'")),
            "하위 부서가 있는 부서는 다른 부서로 바꿀 수 없습니다." },
        { personnel,
            newVersion.arg(QStringLiteral("('2091-01-01', '0000', NULL, 1), ('2091-01-01', '1000', '0000', 2);"
                                          " DELETE FROM QA170DT WHERE BGN_DATE = '2091-01-01'")),
            "" },
        // A department hangs under a parent of its version that the root reaches, not under itself or
        // below itself: a parent's code given to its child, a parent moved under its child, a parent
        // of no department of the version, a department added under one outside its version.
        { personnel,
            newVersion.arg(branch
                + QStringLiteral(
                    "; UPDATE QA170DT SET AFF_DEPT_CODE = CASE AFF_DEPT_CODE WHEN '1000' THEN '3100'"
                    " ELSE '1000' END WHERE BGN_DATE = '2091-01-01' AND AFF_DEPT_CODE IN ('1000', '0100')")),
            "상위부서는 같은 조직에서 최상위 부서까지" },
        { personnel,
            newVersion.arg(branch
                + QStringLiteral("; UPDATE QA170DT SET UP_AFF_DEPT_CODE = '0100' WHERE BGN_DATE = '2091-01-01'"
                                 " AND AFF_DEPT_CODE = '1000'")),
            "상위부서는 같은 조직에서 최상위 부서까지" },
        { personnel,
            newVersion.arg(QStringLiteral("('2091-01-01', '0000', NULL, 1), ('2091-01-01', '1000', '0000', 2);"
                                          " UPDATE QA170DT SET UP_AFF_DEPT_CODE = '0100' WHERE BGN_DATE = '2091-01-01'"
                                          " AND AFF_DEPT_CODE = '1000'")),
            "상위부서는 같은 조직에서 최상위 부서까지" },
        { personnel,
            newVersion.arg(QStringLiteral("('2091-01-01', '0000', NULL, 1), ('2091-01-01', '0100', '1000', 2)")),
            "상위부서는 같은 조직에서 최상위 부서까지" },
        { personnel,
            newVersion.arg(branch
                + QStringLiteral("; UPDATE QA170DT SET UP_AFF_DEPT_CODE = '0000' WHERE BGN_DATE = '2091-01-01'"
                                 " AND AFF_DEPT_CODE = '0100'")),
            "" },
        // No finance department as a parent: the screen lists none.
        { personnel,
            "DO $b$ BEGIN INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN, USE_YN) VALUES"
            " ('9998', '재무팀', '4', 'N', 'Y'); INSERT INTO QA170MS (BGN_DATE) VALUES ('2091-01-01'); INSERT INTO"
            " QA170DT (BGN_DATE, AFF_DEPT_CODE, UP_AFF_DEPT_CODE, SORT_ORD) VALUES ('2091-01-01', '0000', NULL, 1),"
            " ('2091-01-01', '9998', '0000', 2), ('2091-01-01', '1000', '9998', 3); END $b$",
            "재무부서는 상위부서로 입력할 수 없습니다" },
        // What the screen saves: a version and its tree from the root down, a department without a
        // management department (which the screen leaves optional), the tree's order.
        { personnel,
            newVersion.arg(QStringLiteral("('2091-01-01', '0000', NULL, 1), ('2091-01-01', '1000', '0000', 2)")), "" },
        { personnel,
            "UPDATE QA160MS SET DEPT_CODE = NULL, DEPT_TYPE = '2', DEPT_AFF_YN = 'P', USE_YN = 'N'"
            " WHERE AFF_DEPT_CODE = '1000'",
            "" },
        { personnel, "UPDATE QA170DT SET SORT_ORD = SORT_ORD + 1 WHERE BGN_DATE = " + version, "" },
        { personnel, "UPDATE QA170MS SET END_DATE = '2091-12-31' WHERE BGN_DATE = " + version, "" },
    };
    const QStringList tables { QStringLiteral("QA150MS"), QStringLiteral("QA160MS"), QStringLiteral("QA170MS"),
        QStringLiteral("QA170DT") };
    for (const QString &table : tables)
        ASSERT_NE(scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)), QStringLiteral("0"))
            << table.toStdString() << " has no row to try";
    expectWritesKeep(cases, tables);

    // The second chart: its tables are the first's with 2 for 1 in the name.
    const auto second = [](QString sql) {
        return sql.replace(QRegularExpression(QStringLiteral("QA1([5-7]0)")), QStringLiteral("QA2\\1"));
    };
    const QStringList secondTables { QStringLiteral("QA250MS"), QStringLiteral("QA260MS"), QStringLiteral("QA270MS"),
        QStringLiteral("QA270DT") };
    for (qsizetype i = 0; i < tables.size(); ++i) {
        ASSERT_EQ(
            scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM %1").arg(secondTables.at(i))), QStringLiteral("0"));
        s_admin->execute(QStringLiteral("INSERT INTO %1 SELECT * FROM %2").arg(secondTables.at(i), tables.at(i)));
    }
    std::vector<WriteCase> secondCases;
    for (const WriteCase &c : cases)
        secondCases.push_back({ c.user, second(c.sql), c.expected });
    expectWritesKeep(secondCases, secondTables);
    auto user = signIn(personnel);
    db::Transaction tx(*user);
    try {
        db::StoredProc rebuild(*user, QStringLiteral("PR_QAI190_01"));
        rebuild.execProc();
        EXPECT_EQ(scalar(*user,
                      QStringLiteral("SELECT string_agg(concat_ws(' ', BGN_DATE, DEPT_CODE, R_CODE), ', '"
                                     " ORDER BY BGN_DATE, SORT_ORD) FROM QA260MS_DATE")),
            scalar(*user,
                QStringLiteral("SELECT string_agg(concat_ws(' ', BGN_DATE, DEPT_CODE, R_CODE), ', '"
                               " ORDER BY BGN_DATE, SORT_ORD) FROM ORG_CHART_ROWS"
                               " WHERE CHART = 'QA160MS_DATE'")));
        EXPECT_NE(rebuild.paramInt64(QStringLiteral("pROW_CNT")), 0);
    } catch (const db::DbError &e) {
        ADD_FAILURE() << e.message().toStdString();
    }
    tx.rollback();
    for (qsizetype i = secondTables.size() - 1; i >= 0; --i)
        s_admin->execute(QStringLiteral("DELETE FROM %1").arg(secondTables.at(i)));
}

// The orders' confirmation of a hire cancellation removes the employee with his orders, history and
// lists, for an HR user of the orders screen without the personnel master; nobody removes an
// employee through the orders screen while an order or history row of his remains, as no
// cancellation does, and a user without the screen removes none.
TEST_F(RolesTest, AHireCancellationRemovesItsEmployeeThroughTheOrdersScreenAlone)
{
    const QString hired = QStringLiteral("77000081");
    const QString serving = QStringLiteral("10190001");
    s_admin->execute(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_ENT_DATE) VALUES ('%1', '채용',"
                                    " '2091-03-02')")
                         .arg(hired));
    s_admin->execute(QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_NO, ANN_FIX_DATE)"
                                    " VALUES ('%1', '2091030201', '2091-03-02', '01', '2091030001', '2091-03-02'),"
                                    " ('%1', '2091031001', '2091-03-10', '35', '2091031001', NULL)")
                         .arg(hired));
    s_admin->execute(QStringLiteral("INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_NO) VALUES"
                                    " ('%1', '2091030201', '2091-03-02', '01', '2091030001')")
                         .arg(hired));
    s_admin->execute(QStringLiteral("INSERT INTO QA030MS (EMP_NO, SCHS_GRA_YM) VALUES ('%1', '201002')").arg(hired));
    // A serving employee of a confirmed hire alone, whose orders and history go first.
    const QString kept = QStringLiteral("77000082");
    s_admin->execute(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_ENT_DATE) VALUES ('%1', '재직',"
                                    " '2091-03-02')")
                         .arg(kept));
    s_admin->execute(QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_NO, ANN_FIX_DATE)"
                                    " VALUES ('%1', '2091030201', '2091-03-02', '01', '2091030001', '2091-03-02')")
                         .arg(kept));
    s_admin->execute(QStringLiteral("INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_NO) VALUES"
                                    " ('%1', '2091030201', '2091-03-02', '01', '2091030001')")
                         .arg(kept));
    // The HR user keeps the orders screen and loses the personnel master.
    s_admin->execute(
        QStringLiteral("INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES ('%1', 'INSA', 'QAI010',"
                       " 'N')")
            .arg(Hr));
    const auto remove
        = [](const QString &emp) { return QStringLiteral("DELETE FROM QA010MS WHERE EMP_NO = '%1'").arg(emp); };
    const std::vector<WriteCase> cases {
        { Hr, remove(hired), "채용취소" },
        { Hr, remove(serving), "채용취소" },
        { Hr,
            QStringLiteral("DO $b$ BEGIN DELETE FROM QA140MS WHERE EMP_NO = '%1' AND ANN_FIX_DATE IS NULL; %2; END $b$")
                .arg(hired, remove(hired)),
            "채용취소" },
        { Hr,
            QStringLiteral("DO $b$ BEGIN DELETE FROM QA140HS WHERE EMP_NO = '%1'; DELETE FROM QA140MS WHERE EMP_NO ="
                           " '%1'; %2; END $b$")
                .arg(kept, remove(kept)),
            "채용취소" },
        { Team, remove(hired), "permission denied" },
        { Clerk, remove(hired), "permission denied" },
    };
    const QStringList tables { QStringLiteral("QA010MS"), QStringLiteral("QA140MS"), QStringLiteral("QA140HS"),
        QStringLiteral("QA030MS") };
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(tables), before);
    // The confirmation of the cancellation under his role.
    {
        auto hr = signIn(Hr);
        db::Transaction tx(*hr);
        try {
            EXPECT_EQ(procs::confirmOrders(
                          *hr, { QString(), hired, QStringLiteral("2091031001"), Hr, QStringLiteral("127.0.0.1") }),
                1);
            hr->execute(QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE"));
            for (const QString &table : tables)
                EXPECT_EQ(
                    scalar(*hr, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE EMP_NO = '%2'").arg(table, hired)), u"0")
                    << table.toStdString();
        } catch (const db::DbError &e) {
            ADD_FAILURE() << e.message().toStdString();
        }
        tx.rollback();
    }
    EXPECT_EQ(fingerprint(tables), before);
    s_admin->execute(
        QStringLiteral("DELETE FROM ZA150MS WHERE EMP_NO = '%1' AND PROGRAM_ID = 'QAI010' AND ADD_YN = 'N'").arg(Hr));
    // Nor is an employee renumbered by the personnel master, which leaves his orders behind.
    expectWrites({ { Hr, QStringLiteral("UPDATE QA010MS SET EMP_NO = '77000083' WHERE EMP_NO = '%1'").arg(kept),
        "사원번호는 바꿀 수 없습니다" } });
    EXPECT_EQ(fingerprint(tables), before);
    for (const QString &emp : { hired, kept })
        for (const char *table : { "QA140HS", "QA140MS", "QA030MS", "QA010MS" })
            s_admin->execute(QStringLiteral("DELETE FROM %1 WHERE EMP_NO = '%2'").arg(QLatin1String(table), emp));
}

// The SMS templates are saved as the SMS screens save them: a sender (the employees' or the
// applicants' SMS screen in his rights) adds his own and removes only those, an HR sender anyone's;
// no screen changes one, and a user without such a screen writes none, his own included. Each
// screen writes its own kinds of template alone (the employees' Q01 to Q04, the applicants' Q05 to
// Q08, none for a kind without templates), whoever's they are.
// The day and month columns the screens write through their date and month entries hold the one
// format of the entry, whoever writes them: the pay clerk's allowances, deductions, step and
// insurance periods, the personnel clerk's chart version end and master days, the settlement's
// periods and months, the welfare keeper's dorm, contract and meal card days, the labour keeper's
// record and equipment days and insurance notices' months. A refused value changes nothing; the
// entry's own value still saves.
TEST_F(RolesTest, DayAndMonthColumnsTheScreensWriteKeepTheirEntrysFormat)
{
    const QString personnel = QStringLiteral("10190033");
    const QString settlement = s_keepers.value(QStringLiteral("settlement"));
    const QString welfare = s_keepers.value(QStringLiteral("facilities"));
    const QString labour = s_keepers.value(QStringLiteral("labour"));
    const auto refused = [](const char *table, const char *column, const char *value) {
        return QStringLiteral("날짜 형식이 올바르지 않습니다(%1.%2: '%3', %4만 저장됩니다)")
            .arg(QLatin1String(table), QLatin1String(column), QLatin1String(value),
                QLatin1String(column).endsWith(QLatin1String("_YM")) ? QStringLiteral("YYYYMM")
                                                                     : QStringLiteral("YYYY-MM-DD"))
            .toUtf8();
    };
    const struct
    {
        QString user;
        const char *table, *column, *value, *good, *where;
    } bad[] = {
        { Hr, "QD041DT", "PALW_END_DATE", "2026-13-45", "2025-12-30", "PALW_END_DATE = '2025-12-31'" },
        { Hr, "QD041DT", "PALW_BGN_DATE", "x", "2026-01-02", "PALW_BGN_DATE = '2026-01-01'" },
        { Hr, "QD042DT", "PDED_BGN_YM", "202613", "202502", "PDED_BGN_YM = '202501'" },
        { Hr, "QD050MS", "PSCL_BGN_DATE", "2024-9-1", "2024-09-02", "PSCL_BGN_DATE = '2024-09-01'" },
        { Hr, "QD010MS", "SCLS_BGN_DATE", "20260101", "2026-01-02", "SCLS_BGN_DATE = '2026-01-01'" },
        { Hr, "QH010MS", "FROM_DATE", "2026.01.01", "2026-01-02", "FROM_DATE = '2026-01-01'" },
        { personnel, "QA170MS", "END_DATE", "1", "2024-12-30", "END_DATE = '2024-12-31'" },
        { Hr, "QA010MS", "EMP_GRP_ENT_DATE", "2010-13-01", "2010-03-02", "EMP_GRP_ENT_DATE = '2010-03-01'" },
        { settlement, "QE050MS", "IN_END_DATE", "2027-13-45", "2027-02-27", "IN_END_DATE = '2027-02-28'" },
        { Hr, "QE010MS", "RCAL_SAL_1_YM", "202613", "202611", "RCAL_SAL_1_YM = '202612'" },
        { Hr, "QE020MS", "YCAL_TAXR_2_BGN_DATE", "2026-13", "2026-01-02", "YCAL_END_DATE = '2026-12-31'" },
        { welfare, "QI010MS", "LODG_BGN_DATE", "2020-03-00", "2020-03-02", "LODG_BGN_DATE = '2020-03-01'" },
        { welfare, "QI120MS", "MPCM_BGN_DATE", "2025/02/01", "2025-02-02", "MPCM_BGN_DATE = '2025-02-01'" },
        { labour, "QG010MS", "LAB_BGN_DATE", "x", "2024-12-09", "LAB_NO = '16240002'" },
        { labour, "QG010MS", "LAB_END_DATE", "2025-13-45", "2099-12-31", "LAB_NO = '16240002'" },
        { labour, "QG014DT", "PROV_DATE", "2024/11/02", "2024-11-03", "LAB_NO = '16240002' AND PROV_CODE = '01'" },
        { labour, "QG180MS", "PAY_YM", "202613", "201712", "PAY_YM = (SELECT MAX(PAY_YM) FROM QG180MS)" },
    };
    std::vector<WriteCase> cases;
    QStringList tables;
    std::vector<QByteArray> messages;
    // (The chart's version end is refused first by the chart screen's own words.)
    for (const auto &b : bad)
        messages.push_back(QLatin1String(b.table) == u"QA170MS"
                ? QByteArray("사용만료일은 날짜(YYYY-MM-DD)로 저장합니다")
                : refused(b.table, b.column, b.value));
    for (size_t i = 0; i < std::size(bad); ++i) {
        const auto &b = bad[i];
        const QString where = QStringLiteral(" WHERE %1").arg(QLatin1String(b.where));
        ASSERT_NE(scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(b.table)) + where),
            QStringLiteral("0"))
            << b.where;
        cases.push_back({ b.user,
            QStringLiteral("UPDATE %1 SET %2 = '%3'")
                    .arg(QLatin1String(b.table), QLatin1String(b.column), QLatin1String(b.value))
                + where,
            messages[i].constData() });
        // A value of the entry's own format saves.
        cases.push_back({ b.user,
            QStringLiteral("UPDATE %1 SET %2 = '%3'")
                    .arg(QLatin1String(b.table), QLatin1String(b.column), QLatin1String(b.good))
                + where,
            "" });
        tables << QLatin1String(b.table);
    }
    tables.removeDuplicates();
    const QStringList before = fingerprint(tables);
    expectWrites(cases);
    EXPECT_EQ(fingerprint(tables), before);
}

// A chart's versions share no day (insa_chart_version_kept, judged when the transaction ends), as
// the chart screen saves them: under the personnel keeper's role a version over another's days,
// or ending before it begins, is refused and changes nothing, on either chart (the second's
// screen is HR's); two saves at once, each alone over no other version's days, cannot overlap
// together. The screen's own saves as that role land: the version in force closed and the next one
// added, then a start moved on (its tree taken along).
TEST_F(RolesTest, ChartVersionsShareNoDay)
{
    const QString personnel = QStringLiteral("10190033");
    const QString versions = QStringLiteral(
        "SELECT string_agg(BGN_DATE || '~' || COALESCE(END_DATE, ''), ',' ORDER BY BGN_DATE) FROM QA170MS");
    ASSERT_EQ(scalar(*s_admin, versions), QStringLiteral("2010-01-01~2024-12-31,2025-01-01~"));
    expectWritesKeep(
        {
            { personnel, QStringLiteral("INSERT INTO QA170MS (BGN_DATE) VALUES ('2091-01-01')"),
                "사용기간이 다른 조직 일자(2025-01-01 ~ )와 겹칩니다" },
            { personnel, QStringLiteral("INSERT INTO QA170MS (BGN_DATE, END_DATE) VALUES ('2024-06-01', '2024-06-30')"),
                "사용기간이 다른 조직 일자(2010-01-01 ~ 2024-12-31)와 겹칩니다" },
            { personnel, QStringLiteral("UPDATE QA170MS SET END_DATE = NULL WHERE BGN_DATE = '2010-01-01'"),
                "사용기간이 다른 조직 일자(2025-01-01 ~ )와 겹칩니다" },
            { personnel, QStringLiteral("UPDATE QA170MS SET END_DATE = '2024-12-01' WHERE BGN_DATE = '2025-01-01'"),
                "사용만료일은 사용시작일 이후로 입력하세요" },
            // The screen's move of a start, into the days of the version before.
            { personnel,
                QStringLiteral("DO $b$ BEGIN INSERT INTO QA170MS (BGN_DATE) VALUES ('2024-07-01'); UPDATE QA170DT SET"
                               " BGN_DATE = '2024-07-01' WHERE BGN_DATE = '2025-01-01'; DELETE FROM QA170MS WHERE"
                               " BGN_DATE = '2025-01-01'; END $b$"),
                "사용기간이 다른 조직 일자(2010-01-01 ~ 2024-12-31)와 겹칩니다" },
            { Hr,
                QStringLiteral("INSERT INTO QA270MS (BGN_DATE, END_DATE) VALUES ('2091-01-01', '2091-12-31'),"
                               " ('2091-12-31', NULL)"),
                "사용기간이 다른 조직 일자(2091-" },
        },
        { QStringLiteral("QA170MS"), QStringLiteral("QA170DT"), QStringLiteral("QA270MS") });

    auto keeper = signIn(personnel);
    {
        test::ScriptedDialogs dialogs;
        TfrmZZD000 dm;
        openScreensAs(dm, *keeper, personnel);
        std::unique_ptr<TfrmQAI180> chart(forms::createForm<TfrmQAI180>());
        test::FormDriver driver(chart.get());
        chart->pgcDispStatus->setCurrentIndex(TfrmQAI180::Page170MS);
        driver.press(Qt::Key_F3);
        const struct
        {
            const char *edited; // nullptr: a new version
            const char *bgn, *end;
        } saves[] = { { "2025-01-01", nullptr, "20901231" }, { nullptr, "20910101", nullptr },
            { "2091-01-01", "20910201", nullptr } };
        for (const auto &s : saves) {
            if (s.edited) {
                ASSERT_TRUE(chart->cdsQA170MS->locate(QStringLiteral("BGN_DATE"), { QString::fromLatin1(s.edited) }));
                driver.press(Qt::Key_F5);
            } else {
                driver.press(Qt::Key_F4);
            }
            if (s.bgn)
                driver.type(QStringLiteral("med170MSBgn_Date"), QString::fromLatin1(s.bgn));
            if (s.end)
                driver.type(QStringLiteral("med170MSEnd_Date"), QString::fromLatin1(s.end));
            driver.press(Qt::Key_F2);
            EXPECT_EQ(chart->Mode, 1) << dialogs.texts().join(u'\n').toStdString();
        }
        frmZZD000 = nullptr;
        EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u' ').toStdString();
    }
    EXPECT_EQ(scalar(*s_admin, versions), QStringLiteral("2010-01-01~2024-12-31,2025-01-01~2090-12-31,2091-02-01~"));
    EXPECT_EQ(scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM QA160MS_DATE WHERE BGN_DATE = '2091-02-01'")),
        scalar(*s_admin, QStringLiteral("SELECT COUNT(*) FROM QA170DT WHERE BGN_DATE = '2091-02-01'")));
    s_admin->execute(QStringLiteral("DELETE FROM QA170MS WHERE BGN_DATE = '2091-02-01'"));

    // The days after the version in force's end are free; two saves at once each take some of them.
    expectRaces({
        { personnel, QStringLiteral("INSERT INTO QA170MS (BGN_DATE, END_DATE) VALUES ('2091-01-01', '2091-12-31')"),
            QStringLiteral("INSERT INTO QA170MS (BGN_DATE) VALUES ('2091-06-01')"),
            "사용기간이 다른 조직 일자(2091-01-01 ~ 2091-12-31)와 겹칩니다",
            QStringLiteral("DELETE FROM QA170MS WHERE BGN_DATE = '2091-01-01'") },
    });
    s_admin->execute(QStringLiteral("UPDATE QA170MS SET END_DATE = NULL WHERE BGN_DATE = '2025-01-01'"));
    s_admin->execute(QStringLiteral("SELECT insa_rebuild_org_chart('QA160MS_DATE')"));
    EXPECT_EQ(scalar(*s_admin, versions), QStringLiteral("2010-01-01~2024-12-31,2025-01-01~"));
}

// The appraisal scores (QA200DT) as the scoring screen (QAI205) lists and saves them: an evaluator
// of a period while its input period holds today scores the employees of his work code above
// position '15' in his departments, neither himself nor another department's, nor anyone in a
// closed period, nor a score outside 0 to 100; a user who evaluates no period scores nobody; HR
// any appraisable employee in any period.
TEST_F(RolesTest, AppraisalScoresGoAsTheScoringScreenListsThem)
{
    const QString mate = teamMate();
    ASSERT_FALSE(mate.isEmpty());
    const QString position
        = scalar(*s_admin, QStringLiteral("SELECT EMP_POS_CODE FROM QA010MS WHERE EMP_NO = :pEMP_NO"), mate);
    // The team mate appraisable by his team leader: of his work code, above position '15'.
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_POS_CODE = '21' WHERE EMP_NO = '%1'").arg(mate));
    // A period open today and one closed, the team leader an evaluator of both; the mate's score
    // of each.
    const QString open = dayFrom(0), closed = dayFrom(-1);
    s_admin->execute(QStringLiteral("INSERT INTO QA200MS (EVAL_DATE, EVAL_FROM_DATE, EVAL_TO_DATE) VALUES"
                                    " ('%1', '%2', '%3'), ('%4', '%5', '%6')")
                         .arg(open, dayFrom(-1), dayFrom(1), closed, dayFrom(-30), dayFrom(-2)));
    s_admin->execute(QStringLiteral("INSERT INTO QA205DT (EVAL_DATE, EMP_NO) VALUES ('%1', '%3'), ('%2', '%3')")
                         .arg(open, closed, Team));
    s_admin->execute(QStringLiteral("INSERT INTO QA200DT (EVAL_DATE, EMP_NO, EVAL_POIN, EVAL_GRADE) VALUES"
                                    " ('%1', '%3', 80, 'B'), ('%2', '%3', 70, 'C')")
                         .arg(open, closed, mate));
    for (const QString &user : { Team, Staff, Hr })
        setException(user, "QAI205", "Y");
    const auto scored = [](const QString &day, const QString &emp, const char *points = "90") {
        return QStringLiteral("INSERT INTO QA200DT (EVAL_DATE, EMP_NO, EVAL_POIN, EVAL_GRADE) VALUES ('%1', '%2', %3,"
                              " 'A')")
            .arg(day, emp, QLatin1String(points));
    };
    const auto changed = [&](const QString &day, const char *set) {
        return QStringLiteral("UPDATE QA200DT SET %1 WHERE EVAL_DATE = '%2' AND EMP_NO = '%3'")
            .arg(QLatin1String(set), day, mate);
    };
    const QString removed = QStringLiteral("DELETE FROM QA200DT WHERE EVAL_DATE = '%1' AND EMP_NO = '%2'");
    const char *unlisted = "고과의 점수를 입력할 수 있는 사원이 아닙니다";
    const char *evaluatorOnly = "고과의 평가자가 입력기간";
    expectWritesKeep(
        {
            // The evaluator's own people in the open period: changed, removed.
            { Team, changed(open, "EVAL_POIN = 95, EVAL_GRADE = 'S', CEO_EVAL_POIN = 90"), "" },
            { Team, removed.arg(open, mate), "" },
            // Himself, another department's employee, a closed period, a score beyond the range.
            { Team, scored(open, Team), unlisted },
            { Team, scored(open, QStringLiteral("10190027")), unlisted },
            { Team, changed(closed, "EVAL_POIN = 100"), evaluatorOnly },
            { Team, removed.arg(closed, mate), evaluatorOnly },
            { Team, changed(open, "EVAL_POIN = 101"), "점수는 0에서 100 사이로 입력하세요" },
            { Team, changed(open, "TEAM_EVAL_POIN = -1"), "점수는 0에서 100 사이로 입력하세요" },
            { Team, changed(open, "EMP_NO = '10190027'"), "그 평가일자와 사원의 자료로만" },
            // A holder of the screen who evaluates no period: not even himself.
            { Staff, scored(open, Staff), evaluatorOnly },
            // HR: anyone appraisable, in a closed period too; not someone who left before it.
            { Hr, scored(closed, QStringLiteral("10190027")), "" },
            { Hr, changed(closed, "EVAL_POIN = 60"), "" },
            { Hr, scored(closed, QStringLiteral("10000009")), unlisted },
        },
        { QStringLiteral("QA200DT") });

    for (const QString &user : { Team, Staff, Hr })
        setException(user, "QAI205", nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QA200DT WHERE EVAL_DATE IN ('%1', '%2')").arg(open, closed));
    s_admin->execute(QStringLiteral("DELETE FROM QA200MS WHERE EVAL_DATE IN ('%1', '%2')").arg(open, closed));
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_POS_CODE = '%1' WHERE EMP_NO = '%2'").arg(position, mate));
}

// The appraisal periods (QA200MS) are written only by a user for whom their screen (QAI200) opens,
// the appraisal officer (EMP_EVAL_YN), whatever his rights hold; the evaluators (QA205DT) by no
// screen, HR's included.
TEST_F(RolesTest, AppraisalPeriodsAreTheOfficersAndEvaluatorsNoScreens)
{
    const QString personnel = QStringLiteral("10190033");
    setException(personnel, "QAI200", "Y");
    const QString reopened = QStringLiteral("UPDATE QA200MS SET EVAL_TO_DATE = '2097-12-31' WHERE EVAL_DATE ="
                                            " '2024-12-31'");
    expectWritesKeep(
        {
            { personnel, reopened, "refused" },
            { personnel, "INSERT INTO QA200MS (EVAL_DATE) VALUES ('2097-12-31')", "refused" },
            { personnel, "INSERT INTO QA205DT (EVAL_DATE, EMP_NO) VALUES ('2025-12-31', '10190033')",
                "permission denied" },
            { personnel, "DELETE FROM QA205DT WHERE EMP_NO = '10000003'", "refused" },
            { Hr, "INSERT INTO QA205DT (EVAL_DATE, EMP_NO) VALUES ('2025-12-31', '10190033')", "permission denied" },
        },
        { QStringLiteral("QA200MS"), QStringLiteral("QA205DT") });
    // Made the appraisal officer, he keeps the periods.
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_EVAL_YN = 'Y' WHERE EMP_NO = '%1'").arg(personnel));
    expectWrites({
        { personnel, reopened, "one row" },
        { personnel, "INSERT INTO QA200MS (EVAL_DATE) VALUES ('2097-12-31')", "" },
    });
    s_admin->execute(QStringLiteral("UPDATE QA010MS SET EMP_EVAL_YN = NULL WHERE EMP_NO = '%1'").arg(personnel));
    setException(personnel, "QAI200", nullptr);
}

// An employee with the personnel master keeps his own page within its choices: never his sex,
// which the page keeps disabled, nor a work group, contract term or household outside their lists.
TEST_F(RolesTest, TheOwnPageKeepsItsChoices)
{
    giveProgram(Staff, QStringLiteral("QAI010"), true);
    s_admin->execute(QStringLiteral("SELECT insa_sync_user_role('%1')").arg(Staff));
    const auto own = [](const char *set) {
        return QStringLiteral("UPDATE QA010MS SET %1 WHERE EMP_NO = '%2'").arg(QLatin1String(set), Staff);
    };
    expectWritesKeep(
        {
            { Staff, own("EMP_SEX_TYPE = 'F'"), "인사부서나 본인만" },
            { Staff, own("EMP_WORK_GRP_CODE = 'Z'"), "고를 수 없는 값" },
            { Staff, own("EMP_CON_TERM = '9'"), "고를 수 없는 값" },
            { Staff, own("EMP_HOUSE_HOLD_TYPE = '9'"), "고를 수 없는 값" },
            { Staff, own("EMP_WORK_GRP_CODE = '02', EMP_CON_TERM = '4', EMP_HOUSE_HOLD_TYPE = '2'"), "one row" },
        },
        { QStringLiteral("QA010MS") });
    giveProgram(Staff, QStringLiteral("QAI010"), false);
    s_admin->execute(QStringLiteral("SELECT insa_sync_user_role('%1')").arg(Staff));
}

// A section's attendance keeper with the accounting departments (QAI250) changes the accounting
// department of his section's serving employees, as the screen lists them, not of one who left.
TEST_F(RolesTest, TheAccountingDepartmentsAreTheServingEmployees)
{
    const QString keeper = QStringLiteral("10190014");
    setException(keeper, "QAI250", "Y");
    expectWritesKeep(
        {
            { keeper, "UPDATE QA010MS SET EMP_ACC_DEPT_CODE = '2100' WHERE EMP_NO = '10000009'", "인사부서나 본인만" },
            { keeper, "UPDATE QA010MS SET EMP_ACC_DEPT_CODE = '2200' WHERE EMP_NO = '10190007'", "one row" },
        },
        { QStringLiteral("QA010MS") });
    setException(keeper, "QAI250", nullptr);
}

// The personnel master outside HR refuses another's photo naming the employee only where it shows
// him that employee: a removal without a condition reaches photos its user does not read.
TEST_F(RolesTest, APhotoRefusedNamesOnlyAnEmployeeTheMasterShows)
{
    s_admin->execute(QStringLiteral("INSERT INTO QA010DT (EMP_NO, U_DATE) SELECT E, '2091-01-01' FROM (VALUES ('%1'),"
                                    " ('%2'), ('10000001')) V(E) WHERE NOT EXISTS (SELECT 1 FROM QA010DT D WHERE"
                                    " D.EMP_NO = V.E)")
                         .arg(Staff, Team));
    setException(Staff, "QAI010", "Y");
    setException(Team, "QAI010", "Y");
    const QStringList owners
        = scalar(*s_admin, QStringLiteral("SELECT string_agg(EMP_NO, ',') FROM QA010DT")).split(u',');
    const QStringList tables { QStringLiteral("QA010DT") };
    const QStringList before = fingerprint(tables);
    // (user, statement, the one employee the refusal may name, or none)
    const struct
    {
        QString user;
        QString sql;
        QString named;
    } cases[] = {
        // The employee reads his own photo alone, the team leader his team's too.
        { Staff, QStringLiteral("DELETE FROM QA010DT"), QString() },
        { Staff, QStringLiteral("INSERT INTO QA010DT (EMP_NO) VALUES ('10000001')"), QString() },
        { Team, QStringLiteral("INSERT INTO QA010DT (EMP_NO) VALUES ('10000001')"), QString() },
        { Team, QStringLiteral("DELETE FROM QA010DT WHERE EMP_NO = '%1'").arg(Staff), Staff },
    };
    for (const auto &c : cases) {
        const QString refusal = failure(*signIn(c.user), c.sql);
        EXPECT_TRUE(refusal.contains(QStringLiteral("본인의 사진만")))
            << c.sql.toStdString() << ": " << refusal.toStdString();
        for (const QString &owner : owners)
            EXPECT_EQ(refusal.contains(owner), owner == c.named)
                << c.sql.toStdString() << ": " << owner.toStdString() << " in " << refusal.toStdString();
    }
    EXPECT_EQ(fingerprint(tables), before);
    setException(Staff, "QAI010", nullptr);
    setException(Team, "QAI010", nullptr);
    s_admin->execute(QStringLiteral("DELETE FROM QA010DT WHERE U_DATE = '2091-01-01'"));
}

// The accounting departments screen saves only a department of the chart: a holder outside HR
// neither empties an employee's accounting department nor sets one the chart lacks.
TEST_F(RolesTest, TheAccountingDepartmentIsOneOfTheChart)
{
    const QString keeper = QStringLiteral("10190014");
    setException(keeper, "QAI250", "Y");
    const auto set = [](const char *value) {
        return QStringLiteral("UPDATE QA010MS SET EMP_ACC_DEPT_CODE = %1 WHERE EMP_NO = '10190007'")
            .arg(QLatin1String(value));
    };
    expectWritesKeep(
        {
            { keeper, set("NULL"), "회계부서를 제대로 입력하세요" },
            { keeper, set("''"), "refused" },
            { keeper, set("'ZZZZ'"), "refused" },
            { keeper, set("'2200'"), "one row" },
        },
        { QStringLiteral("QA010MS") });
    setException(keeper, "QAI250", nullptr);
}

} // namespace
