// The framework services as the attendance and overtime screens call them: the forms of the
// builders and rights they pass, the shift look-up, the HR gate and the landscape print base.

#include "framework/binding/Binding.h"
#include "framework/forms/FormBuilder.h"
#include "framework/forms/ZQI020.h"
#include "framework/lib/CodeSql.h"
#include "framework/lib/DataModule.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/EmpSql.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/Validation.h"
#include "framework/lookup/LookupConfig.h"
#include "framework/lookup/PopupBtn.h"
#include "framework/print/ZZP020.h"
#include "platform/db/Query.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QPointer>
#include <gtest/gtest.h>

using namespace insa;

namespace {

// Joins a data module to the test database, so that the services, which find the module through a
// global, see the rows the tests insert.
class ServicesTest : public test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        m_module = std::make_unique<TfrmZZD000>();
        // The module borrows the fixture's connection, so DbTest::SetUp() has to run before this.
        m_module->borrowConnection(db());
        frmZZD000 = m_module.get();
        SessionEmpNo = QStringLiteral("10240001");
        // The department tree valid in 2024: 1100 with the section 1110 below it, and 2000 with 2100.
        const struct
        {
            // A path is made of groups of four digits and ends in the department's own code: 0000
            // 1000 1100 1110 for 1110. A department below another one starts with that one's whole
            // path, as 2100 does with 00002000.
            const char *code, *path;
        } depts[] = { { "1100", "000010001100" }, { "1110", "0000100011001110" }, { "2000", "00002000" },
            { "2100", "000020002100" } };
        int order = 0;
        for (const auto &d : depts) {
            // :pDEPT_CODE stands in three places, for the code and both names, but is bound once.
            // The validity dates enclose 2024-06-01, the day the department tests ask for.
            db::Query q(db(),
                QStringLiteral("INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_TYPE, "
                               "DEPT_AFF_YN, LVL, SORT_ORD, R_CODE, R_NAME) VALUES ('2024-01-01', '2100-01-01', "
                               ":pDEPT_CODE, :pDEPT_CODE, '1', 'Y', 1, :pSORT_ORD, :pR_CODE, :pDEPT_CODE)"));
            q.bind("pDEPT_CODE", QString::fromLatin1(d.code))
                .bind("pSORT_ORD", QString::number(++order))
                .bind("pR_CODE", QString::fromLatin1(d.path));
            q.exec();
        }
    }
    void TearDown() override
    {
        // The reverse of SetUp(): the global is cleared before its module goes, and the module
        // goes before the connection it borrowed.
        frmZZD000 = nullptr;
        m_module.reset();
        DbTest::TearDown();
    }

    QStringList column(const QString &sql)
    {
        db::Query q(db(), sql);
        q.exec();
        QStringList out;
        while (q.next())
            out << q.str(0);
        return out;
    }
    QStringList empNos(const QString &filter)
    {
        // The filter follows a complete condition, so a filter that is not empty has to bring its
        // own leading AND.
        return column(QStringLiteral("select A.EMP_NO from QA010MS A where 1 = 1 ") + filter
            + QStringLiteral(" order by A.EMP_NO"));
    }
    void employee(const char *empNo, const char *entered)
    {
        exec(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_ENT_DATE, EMP_KIND_CODE) VALUES ('%1', "
                            "'사원', '%2', '01')")
                 .arg(QLatin1String(empNo), QLatin1String(entered)));
    }

    test::ScriptedDialogs dialogs;
    std::unique_ptr<TfrmZZD000> m_module;
};

TEST_F(ServicesTest, AnExceptionCoveringAWholePeriodIsAskedForWithTheDatesReversed)
{
    employee("10240001", "2020-01-01");
    employee("10240002", "2020-01-01");
    employee("10240003", "2024-03-10");
    exec("INSERT INTO QB030MS (EMP_NO, WKEX_BGN_DATE, WKEX_END_DATE, WKEX_WORK_EXCP_YN) "
         "VALUES ('10240001', '2024-03-01', '2024-03-31', 'Y')");
    // No end date is given here or in the next row. Such an exception has no last day, so it still
    // counts for a period after its beginning.
    exec("INSERT INTO QB030MS (EMP_NO, WKEX_BGN_DATE, WKEX_WORK_EXCP_YN) VALUES ('10240002', '2024-03-10', 'Y')");
    exec("INSERT INTO QB030MS (EMP_NO, WKEX_BGN_DATE, WKEX_WORK_EXCP_YN) VALUES ('10240003', '2024-03-10', 'Y')");
    // An overlap test compares an exception's begin with the last day of the period and its end
    // with the first. With the days swapped, the begin must be no later than 03-05 and the end no
    // earlier than 03-20. 10240001 (03-01 to 03-31) meets both. 10240002 begins on 03-10 and drops
    // out. 10240003 begins on the same day, but that is also its entry date, so it stays. The last
    // call, with true at the end, gives the opposite choice: 10240002 alone.
    const SqlExpr emp("A.EMP_NO");
    // In the usual order: any exception touching the period.
    EXPECT_EQ(empNos(WorkExceptionFilter(emp, "2024-03-05", "2024-03-20", WorkExcpWork)),
        (QStringList { "10240001", "10240002", "10240003" }));
    // The last day first: only exceptions over the whole period; one that begins on the entry date
    // of an employee who joined inside the period covers that employee's whole period.
    EXPECT_EQ(empNos(WorkExceptionFilter(emp, "2024-03-20", "2024-03-05", WorkExcpWork)),
        (QStringList { "10240001", "10240003" }));
    // Column expressions take the place of the dates.
    EXPECT_EQ(
        empNos(WorkExceptionFilter(emp, SqlExpr("'2024-03-20'"), SqlExpr("'2024-03-05'"), WorkExcpWork, {}, true)),
        (QStringList { "10240002" }));
}

TEST_F(ServicesTest, DeptRightsFilterLeavesTheConcurrentPostsOutUnderFlag0x200)
{
    // The first post in the list is the user's own; those after it are concurrent posts.
    TQEmpInfo own;
    own.DeptCode = QStringLiteral("1110");
    own.RCode = QStringLiteral("0000100011001110");
    TQEmpInfo concurrent;
    concurrent.DeptCode = QStringLiteral("2000");
    concurrent.RCode = QStringLiteral("00002000");
    TQEmpInfo hr = own;
    hr.AffYN = true;
    const QList<TQEmpInfo> posts { own, concurrent };
    // A post opens its department and those below it: 1110 has none below, while 2000 brings 2100
    // along. With RightNoPostTerms added, the second post no longer counts and 1110 alone is left.
    // RightAll gives all four departments to a post with AffYN set and none to an empty post.
    const struct
    {
        QList<TQEmpInfo> posts;
        int flags;
        QStringList expected;
    } cases[] = {
        { posts, RightOwnDept, { "1110", "2000", "2100" } }, { posts, RightOwnDept | RightNoPostTerms, { "1110" } },
        { { hr, concurrent }, RightAll, { "1100", "1110", "2000", "2100" } }, // " 1 = 1 "
        { { TQEmpInfo() }, RightAll, {} }, // no post: " 1 = 2 "
    };
    for (const auto &c : cases) {
        const DeptRightsContext context { db(), c.posts, SessionEmpNo, QStringLiteral("2024-06-01") };
        const QString where = DeptRightsFilter(
            context, c.flags, 2, {}, false, "A", {}, {}, QStringLiteral("2024-06-01"), QStringLiteral("2024-06-01"));
        // The filter is placed directly after "where", so it has to be a full condition even when
        // it restricts nothing.
        EXPECT_EQ(column("select A.DEPT_CODE from QA160MS_DATE A where " + where + " order by A.DEPT_CODE"), c.expected)
            << c.flags << where.toStdString();
    }
}

TEST_F(ServicesTest, TheShiftLookUpOffersTheShiftsInUseWithTheirTimes)
{
    // Four rows, two of them to be offered: the row with the blank DETAIL carries the name of the
    // group, and 02 has 'N' in ITEM14. The times are stored without a colon, "0900", and must come
    // out as "09:00".
    exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM1, ITEM2, ITEM14, ITEM15) VALUES "
         "('Q043', ' ', '근무조', NULL, NULL, NULL, NULL), ('Q043', '01', '주간', '0900', '1800', 'Y', '1'), "
         "('Q043', '02', '오전', '0700', '1600', 'N', '2'), ('Q043', 'NT1', '야간', '2200', '0700', 'Y', '3')");
    TPopupBtn button;
    SetCodePopup(&button, 18, QStringLiteral("Q043"), {}, 2);
    // Runs the statement that the button was given, its lines joined into one text, so no look-up
    // window has to open.
    db::Query q(db(), button.SQL().join(u'\n'));
    q.exec();
    QStringList rows;
    while (q.next())
        rows << q.str("DETAIL") + u'|' + q.str("DETAIL_NAME") + u'|' + q.str("WORK_S_TIME") + u'|'
                + q.str("WORK_E_TIME");
    EXPECT_EQ(rows, (QStringList { "01|주간|09:00|18:00", "NT1|야간|22:00|07:00" }));
}

TEST_F(ServicesTest, DeptLevelCodeCutsAPathOrADepartmentToItsSectionOrTeam)
{
    // By these cases a path is cut after 12 digits for level 0 and 16 for level 1.
    // 0000100011001110 at level 0 becomes 000010001100, or 1100 when the full path is not asked
    // for. The input may be a department code or a path.
    const struct
    {
        const char *input;
        int level;
        bool full;
        const char *expected;
    } cases[] = {
        { "1110", 1, true, "0000100011001110" },
        { "1110", 1, false, "1110" },
        { "1110", 0, false, "1100" },
        { "2100", 2, false, "2100" }, // a shorter path stays whole
        { "0000100011001110", 0, true, "000010001100" },
        { "00002000", 1, false, "2000" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(DeptLevelCode(db(), QString::fromLatin1(c.input), c.level, c.full, "2024-06-01"),
            QString::fromLatin1(c.expected))
            << c.input << " " << c.level;
}

TEST_F(ServicesTest, EmployeeKindRadioDigitsChooseTheKindFilter)
{
    employee("10240001", "2020-01-01");
    // Together with the employee above, this gives one employee for each of the kinds 01, 02 and
    // 06, so each filter result names the kind it let through.
    exec("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE) VALUES ('10240002', '계약', '02')");
    exec("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE) VALUES ('10240003', '기타', '06')");
    QWidget form;
    auto *group = new widgets::RadioGroup(&form);
    group->setItems({ QStringLiteral("전체"), QStringLiteral("정규직"), QStringLiteral("계약직") });
    const struct
    {
        int checked;
        QStringList expected;
    } cases[] = {
        { 0, { "10240001", "10240002", "10240003" } },
        { 1, { "10240002" } },
        { 2, { "10240003" } },
    };
    for (const auto &c : cases) {
        group->setItemIndex(c.checked);
        // The checked position picks a digit from "023", and that digit, not the position, is the
        // index into EmpKindFlags. Position 1 gives 2 and finds kind 02, position 2 gives 3 and
        // finds kind 06, and position 0 gives 0, which lets everyone through.
        const int digit = RadioValue(group, QStringLiteral("023")).toInt();
        EXPECT_EQ(empNos(EmpKindFilter(EmpKindFlags[digit], "A")), c.expected) << c.checked;
    }
}

TEST_F(ServicesTest, TimesAndDatesAsTheScreensCheckThem)
{
    // Each text goes through both checks, and none may pass as a time and a date at once. Out of
    // range are hour 24, minute 60 and 29 February in 2023, which is not a leap year. Blanks
    // around the parts of a date are accepted, but a mask holding nothing but its dashes counts as
    // no date.
    const struct
    {
        const char *text;
        bool time, date;
    } cases[] = {
        { "0900", true, false },
        { "09:00", true, false },
        { "23:59:59", true, false },
        { "2400", false, false },
        { "0960", false, false },
        { "", false, false },
        { "2024-02-29", false, true },
        { "2023-02-29", false, false },
        { "2024 - 01 - 07", false, true },
        { "    -  -  ", false, false },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(IsValidTime(QString::fromUtf8(c.text), false), c.time) << c.text;
        EXPECT_EQ(IsValidDate(QString::fromUtf8(c.text), false), c.date) << c.text;
    }
}

// A screen reserved to HR (ZA160MS) refuses a user whose own post lacks the personnel right and
// closes; another program's screen opens for him. The program is the one the screen was opened as.
TEST_F(ServicesTest, TheHrGateRefusesOtherUsersAndClosesTheScreen)
{
    TQEmpInfo hr;
    hr.AffYN = true;
    TQEmpInfo other;
    TQEmpInfo concurrentHr; // a concurrent post does not count
    concurrentHr.AffYN = true;
    // An empty list of posts is refused on a reserved program and let through on an open one, so
    // the program is what decides there.
    const struct
    {
        const char *program;
        QList<TQEmpInfo> posts;
        bool open;
    } cases[] = {
        { "QDI340", { hr }, true },
        { "QDI340", { other, concurrentHr }, false },
        { "QDI340", {}, false },
        { "QDI260", { other }, false }, // a second program of the same screen class
        { "QAS140", { other }, false },
        { "QBI065", { other }, true },
        { "QBI065", {}, true },
    };
    for (const auto &c : cases) {
        // The dialogs add up over the whole test, so they are cleared for each case to keep the
        // count of one below true.
        dialogs.clear();
        // Created on the heap because the gate closes the screen; the QPointer turns null if
        // closing also deletes it.
        QPointer<QWidget> form = new QWidget;
        // The widget is a plain QWidget, so this property is what tells the gate which program it
        // stands for.
        form->setProperty(ScreenProgramProperty, QString::fromLatin1(c.program));
        form->show();
        EXPECT_EQ(CheckHrScreen(form, c.posts), c.open) << c.program;
        // Hidden and deleted both count as closed.
        EXPECT_EQ(!form.isNull() && form->isVisible(), c.open) << c.program;
        if (!c.open) {
            // Stops here on a wrong count, since first() needs a list that is not empty.
            ASSERT_EQ(dialogs.shown().size(), 1);
            EXPECT_EQ(dialogs.shown().first().caption, "사용불가");
            EXPECT_EQ(dialogs.shown().first().text, "인사부서에서만 사용이 가능한 화면입니다.");
        } else {
            EXPECT_TRUE(dialogs.shown().isEmpty()) << c.program;
        }
        // Frees the screens that are still there; for one already deleted the pointer is null and
        // nothing happens.
        delete form.data();
    }
}

TEST(PrintBase, TheLandscapeBaseIsA4Landscape)
{
    TfrmZZP020 form(QStringLiteral("frmQBP141"));
    // The page size stays A4 and the turn lies in the orientation alone, so the two are checked
    // separately.
    EXPECT_EQ(form.qrpReport.pageSize().id(), QPageSize::A4);
    EXPECT_EQ(form.qrpReport.orientation(), QPageLayout::Landscape);
    EXPECT_EQ(form.qrlProgramID->text(), QStringLiteral("QBP141"));
}

} // namespace
