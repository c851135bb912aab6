/*
 * Checks the monthly overtime approval on two screens built on TfrmLabourOtMonth: TfrmQGI280 works
 * on the results in QG106MS and TfrmQGS200 on the applications in QG105MS. A test first prepares
 * rows, closing and user in the database, then openAt signs the user in, opens one of the screens,
 * searches 202509 and chooses a department. The test then clicks or calls a handler and compares
 * the dialogs, the approval flags in the tables and the contents of the grids. Several tests run
 * both screens through one table of cases, through pointers to the common base, to pin where they
 * differ.
 */
#include "framework/binding/ControlEvents.h"
#include "labour/overtime/QGI280.h"
#include "platform/data/DataSet.h"
#include "platform/db/Query.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/labour/attendance/LabourApprovalFixture.h"
#include "tests/overtime/OtMonthChecks.h"

#include <QCheckBox>
#include <QDate>
#include <QMessageBox>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace insa;

namespace {

// The monthly approval of the labourers' overtime on the labourer company of
// LabourApprovalFixture (month 202509: 2025-08-16 .. 2025-09-15, 31 days). Every labourer works
// on D and on 2025-08-20 with results (QG106MS) and applications (QG105MS) of 2.0 and 0.5 hours
// on D. 10240001 is personnel.
class QGI280Test : public LabourApprovalFixture
{
protected:
    // Attendance exists on two days but overtime only on D, so 2025-08-20 is a worked day with
    // zero hours. Tests that need an empty month leave this call out.
    void withRows()
    {
        flagRows("QG100MS", D);
        flagRows("QG100MS", QStringLiteral("2025-08-20"));
        flagRows("QG106MS", D);
        flagRows("QG105MS", D);
        // The updates have no WHERE and reach every row of both tables, so the rows must have been
        // inserted before.
        for (const char *t : { "QG105MS", "QG106MS" })
            run(QStringLiteral("UPDATE %1 SET BGN_TIME = '1800', END_TIME = '2000', DAY_E_OT = 2, DAY_N_OT = 0.5")
                    .arg(QLatin1String(t)));
    }

    // Returns the form so that one test can open both screens. The user's rights and the rows must
    // be in place before the call, because the form is opened and searched here.
    template <class Form> Form *openAt(const QString &emp, const QString &dept = QStringLiteral("5100"))
    {
        SessionEmpNo = emp;
        auto *form = open<Form>();
        form->medSearchWORK_MONT->setText(QStringLiteral("202509"));
        driver->press(Qt::Key_F3);
        // The department is located only when the search has opened the list. EXPECT is used
        // because a googletest ASSERT cannot stand in a function that returns a value.
        if (form->cdsDept->isActive()) {
            EXPECT_TRUE(form->cdsDept->locate("DEPT_CODE", { dept })) << dept.toStdString();
        }
        dialogs.clear();
        return form;
    }
    QString said() const
    {
        QStringList out;
        // Captions are included because some refusals are told apart by them, and joining
        // everything makes an unexpected extra dialog fail the comparison.
        for (const auto &s : dialogs.shown())
            out << s.caption + u':' + s.text;
        return out.join(u'|');
    }
    QString field(data::DataSet *ds, const char *name) const { return ds->fieldByName(QLatin1String(name)).asString(); }
    // The signed-in user 10240001 as a member of 5100 outside personnel, with the duty ('04': the
    // team leader).
    void memberOf5100(const QString &duty = QStringLiteral("04"))
    {
        // Changes the same employee instead of adding one, so openAt is still called with
        // 10240001. After setUser it has to come second, or its department and duty could be
        // replaced.
        run("UPDATE QA010MS SET EMP_AFF_DEPT_CODE = '5100', EMP_AFF_YN = 'N', EMP_DUTY_CODE = :pDUTY WHERE EMP_NO = "
            "'10240001'",
            { { "pDUTY", duty } });
    }
    static QString buttons(const TfrmLabourOtMonth &f)
    {
        QString out;
        // Hidden is tested first, so '-' says nothing about whether the button is enabled.
        // isHidden reports an explicit hide even if the window itself is not on screen. "EdEd"
        // means that both approvals can be pressed and both withdrawals cannot.
        for (const auto *b :
            { f.bbtApproveComplete, f.bbtApproveCancel, f.bbtTEAMApproveComplete, f.bbtTeamApproveCancel })
            out += b->isHidden() ? u'-' : b->isEnabled() ? u'E' : u'd';
        return out;
    }
};

TEST_F(QGI280Test, AMonthWithoutRowsShowsNothingToApprove)
{
    auto *f = openAt<TfrmQGI280>(QStringLiteral("10240001"));
    EXPECT_EQ(f->edtAFF_APPR_OX->text(), "");
    EXPECT_FALSE(f->bbtApproveComplete->isEnabled());
    EXPECT_FALSE(f->bbtApproveCancel->isEnabled());
    EXPECT_EQ(f->rgrDef->rowCount(), 0);
}

// The applications' month indicator stands on the staff overtime of the period: without a staff
// row it stays empty whatever the applications hold; with one it tells whether personnel has
// approved an application.
TEST_F(QGI280Test, TheApplicationsIndicatorReadsTheStaffOvertime)
{
    // The first two cases differ only in the approval and both show nothing; the last two show
    // that it counts once a staff row exists.
    const struct
    {
        bool staffRow, approved;
        const char *shown;
    } cases[] = {
        { false, true, "" },
        { false, false, "" },
        { true, false, "Ｘ" },
        { true, true, "Ｏ" },
    };
    withRows();
    for (const auto &c : cases) {
        run("DELETE FROM QB060MS");
        if (c.staffRow)
            run("INSERT INTO QB060MS (WORK_DATE, EMP_NO) VALUES ('2025-08-20', '10240001')");
        // One approved labourer out of all is enough for the full-width O. The flag is written in
        // both directions, so no round depends on the one before.
        run("UPDATE QG105MS SET AFF_APPR_YN = :pFLAG WHERE LAB_NO = '16260004'",
            { { "pFLAG", c.approved ? QStringLiteral("Y") : QStringLiteral("N") } });
        auto *f = openAt<TfrmQGS200>(QStringLiteral("10240001"));
        EXPECT_EQ(f->edtAFF_APPR_OX->text(), QString::fromUtf8(c.shown)) << c.staffRow << c.approved;
        f->close();
    }
    // The refusal of a second personnel approval reads the applications themselves.
    openAt<TfrmQGS200>(QStringLiteral("10240001"));
    // The last round left 16260004 approved, and that single application is enough to refuse the
    // whole month.
    driver->click("bbtApproveComplete");
    EXPECT_EQ(said(), "OT결재불가:[2025-09] 이미 인사부서 OT 결재가 완료 되었습니다.");
}

TEST_F(QGI280Test, PersonnelApprovesAndCancelsTheWholeMonth)
{
    withRows();
    auto *f = openAt<TfrmQGI280>(QStringLiteral("10240001"));
    EXPECT_EQ(f->edtAFF_APPR_OX->text(), "Ｘ");
    // An assertion, because the rest of the test depends on the click below having an effect.
    ASSERT_TRUE(f->bbtApproveComplete->isEnabled());
    EXPECT_FALSE(f->bbtApproveCancel->isEnabled());
    dialogs.answer(QMessageBox::Yes);
    driver->click("bbtApproveComplete");
    EXPECT_EQ(said(),
        "OT결재:작업년월 : 2025-09\r\rOT 결재 하시겠습니까?\r(사원구분에 상관없이 전체 결재 됩니다)|"
        "OT결재완료:[2025-09] OT 결재가 완료 되었습니다.");
    // Every labourer is approved, whatever department is chosen, and the applications of the same
    // day keep their flags.
    EXPECT_EQ(approved("QG106MS", "AFF_APPR_YN", D), kAll.join(u' '));
    EXPECT_EQ(approved("QG105MS", "AFF_APPR_YN", D), "");
    EXPECT_EQ(f->edtAFF_APPR_OX->text(), "Ｏ");
    // The lists are read again after the approval, and the department chosen before must come back
    // as the current one.
    EXPECT_EQ(field(f->cdsDept, "DEPT_CODE"), "5100");
    EXPECT_TRUE(f->bbtApproveCancel->isEnabled());

    // Once personnel approved, the team level stays as it is.
    dialogs.clear();
    driver->click("bbtTEAMApproveComplete");
    EXPECT_EQ(said(), "OT결재불가:[2025-09] 이미 인사부서 OT 결재가 완료 되었습니다.");
    dialogs.clear();
    // The handler is called directly, so its own check answers whatever state the button is in.
    f->bbtTeamApproveCancelClick();
    EXPECT_EQ(said(),
        "OT결재취소불가:[2025-09] 이미 인사부서 OT 결재가 완료 되었습니다.\r(팀장 OT 결재취소를 할수 없습니다)");

    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    driver->click("bbtApproveCancel");
    EXPECT_EQ(approved("QG106MS", "AFF_APPR_YN", D), "");
    EXPECT_EQ(f->edtAFF_APPR_OX->text(), "Ｘ");
}

TEST_F(QGI280Test, TheTeamLevelCoversTheSectionAndShowsOnItsDepartment)
{
    withRows();
    // The division listed as a department of its own, with its 16-character path.
    run("UPDATE QA160MS_DATE SET DEPT_TYPE = '2' WHERE DEPT_CODE = '5000'");
    auto *f = openAt<TfrmQGI280>(QStringLiteral("10240001"), QStringLiteral("5100"));
    dialogs.answer(QMessageBox::Yes);
    driver->click("bbtTEAMApproveComplete");
    // The section of 5100 is 5000: the labourers working in its teams 5100 and 5200; 16260007,
    // whose wage row says 5100, works in 6100 and is not approved here.
    EXPECT_EQ(approved("QG106MS", "SECT_APPR_YN", D), "16260001 16260002 16260003 16260006");
    EXPECT_EQ(field(f->cdsDept, "DEPT_CODE"), "5100");
    // A 16-character path shows its subtree's state, a longer one none.
    ASSERT_TRUE(f->cdsDept->locate("DEPT_CODE", { QStringLiteral("5000") }));
    EXPECT_EQ(field(f->cdsDept, "SECT_APPR_OX"), "Ｏ");
    ASSERT_TRUE(f->cdsDept->locate("DEPT_CODE", { QStringLiteral("5100") }));
    // 16260001 and 16260002 of this team have just been approved, yet the team's own line keeps
    // the X; the state is to be read on the division's line.
    EXPECT_EQ(field(f->cdsDept, "SECT_APPR_OX"), "Ｘ");
    EXPECT_TRUE(f->bbtTeamApproveCancel->isVisible() || !f->isVisible());
}

TEST_F(QGI280Test, ThePivotHasThreeLinesPerLabourerOverTheDays)
{
    withRows();
    // Zero hours take 16260002 out of the matrix, but his result stays in the list, which is why
    // that still counts two records below.
    run("UPDATE QG106MS SET DAY_E_OT = 0, DAY_N_OT = 0 WHERE LAB_NO = '16260002'");
    auto *f = openAt<TfrmQGI280>(QStringLiteral("10240001"), QStringLiteral("5100"));
    // 16260001 and 16260007 (by his wage row); 16260002 has no hours.
    ASSERT_EQ(f->rgrDef->rowCount(), 6);
    // Three leading columns, one for each day and one for the total make 35. Each labourer takes
    // three lines: overtime, night hours and the kind of work, so two labourers give the six rows.
    const int fixed = 3, days = 31;
    EXPECT_EQ(f->rgrDef->columnCount(), fixed + days + 1);
    EXPECT_EQ(f->rgrDef->text(0, 1), "16260001");
    EXPECT_EQ(f->rgrDef->text(2, 1), "A/B");
    EXPECT_EQ(f->rgrDef->text(3, 1), "16260007");
    // The first day column, 3, is 2025-08-16. September 1 lies 16 days after it and September 10
    // lies 25, which gives column 28.
    const int d = fixed + 25; // 2025-09-10
    EXPECT_EQ(f->rgrDef->text(0, d), "2.0");
    EXPECT_EQ(f->rgrDef->text(1, d), "0.5");
    EXPECT_EQ(f->rgrDef->text(2, d), "근");
    EXPECT_EQ(f->rgrDef->text(2, fixed + 4), "근"); // 2025-08-20, worked without overtime
    EXPECT_EQ(f->rgrDef->text(0, fixed + 4), "0.0");
    EXPECT_EQ(f->rgrDef->text(0, fixed + days), "2.0");
    EXPECT_EQ(f->rgrDef->text(1, fixed + days), "0.5");
    // The list holds the results of the labourers working in 5100.
    EXPECT_EQ(f->cdsList->recordCount(), 2);
    EXPECT_EQ(field(f->cdsList, "WORK_KIND_NAME"), "근무");

    // The whole list of every department is never exported.
    f->chkExcelAllData->setChecked(true);
    f->rbtExcelKindList->setChecked(true);
    dialogs.clear();
    // Both the whole-company box and the list kind are set; the refusal is the only dialog
    // expected.
    f->DoExcel();
    EXPECT_EQ(said(), "Excel불가:OT내역은 전체 자료를 Excel Download 하지 않습니다.");
    // Saves a picture of the form only when the environment variable names a directory; no check
    // depends on it.
    if (const QString dir = qEnvironmentVariable("INSA_FORM_PNG_DIR"); !dir.isEmpty()) {
        f->resize(1024, 600);
        f->grab().save(dir + QStringLiteral("/QGI280.png"));
    }
}

TEST_F(QGI280Test, TheFullSummaryExportsTheMonthOnScreen)
{
    withRows();
    // Only 16260004 gets attendance and a result in this month, so the exported figures can come
    // from no other row.
    flagRows("QG100MS", QStringLiteral("2025-03-04"), { QStringLiteral("16260004") });
    flagRows("QG106MS", QStringLiteral("2025-03-04"), { QStringLiteral("16260004") });
    run("UPDATE QG106MS SET DAY_E_OT = 3, DAY_N_OT = 1 WHERE LAB_DATE = '2025-03-04'");
    auto *f = openAt<TfrmQGI280>(QStringLiteral("10240001"));
    QTemporaryDir dir;
    // Month 202503 runs 28 days, 2025-02-16 .. 2025-03-15; it is exported without a search.
    f->medSearchWORK_MONT->setText(QStringLiteral("202503"));
    // The last two arguments choose all departments and the summary instead of the list. The month
    // typed above is used although the screen still holds the search of 202509.
    const QString cells = ExportOtMonth(*f, dialogs, dir.filePath(QStringLiteral("all")), true, false);
    // Four leading columns instead of the three on screen, so the labourer's number moves from
    // column 1 to column 2. The 28 days are 13 in February and 15 in March.
    EXPECT_EQ(f->rgrExcel->columnCount(), 4 + 28 + 1);
    const QList<QStringList> lines = OtMatrixLinesOf(*f->rgrExcel, QStringLiteral("지원1팀"));
    ASSERT_EQ(lines.size(), 3) << cells.left(300).toStdString();
    EXPECT_EQ(lines[0].value(2), "16260004");
    EXPECT_EQ(lines[0].value(4 + 16), "3.0"); // 2025-03-04
    EXPECT_EQ(lines[2].value(4 + 16), "근");
    // The total follows the last day, and the single day of 3 hours makes the month's 3.0.
    EXPECT_EQ(lines[0].value(4 + 28), "3.0");
    EXPECT_TRUE(cells.contains(QStringLiteral("2025-03"))) << cells.left(200).toStdString();
}

TEST_F(QGI280Test, TheApplicationsLeaveTheDaysAfterTodayAlone)
{
    withRows();
    // The month indicator needs the staff overtime of the period.
    run("INSERT INTO QB060MS (WORK_DATE, EMP_NO) VALUES (:pDAY, '10240001')", { { "pDAY", D } });
    auto *f = openAt<TfrmQGS200>(QStringLiteral("10240001"));
    const QString today = f->WorkVar.Today;
    // ISO dates compare as text in calendar order. On a clock before D the indicator is empty and
    // the approval below would have nothing to reach, so the test ends there.
    EXPECT_EQ(f->edtAFF_APPR_OX->text(), today >= D ? "Ｘ" : "");
    if (today < D)
        return;
    dialogs.answer(QMessageBox::Yes);
    driver->click("bbtApproveComplete");
    EXPECT_EQ(approved("QG105MS", "AFF_APPR_YN", D), kAll.join(u' '));
    // The counterpart of the approval of the results: here the applications change and the results
    // do not.
    EXPECT_EQ(approved("QG106MS", "AFF_APPR_YN", D), "");
}

TEST_F(QGI280Test, TheTwinsLayOutTheirGridsAndHours)
{
    withRows();
    // 1234.5 hours are far beyond a real day, but four digits are needed to show that only the
    // applications use a thousands separator.
    run("UPDATE QG105MS SET DAY_E_OT = 1234.5");
    run("UPDATE QG106MS SET DAY_E_OT = 1234.5");
    const struct
    {
        bool applications;
        const char *dept, *matrix, *list;
        int day, total;
        const char *hours;
    } cases[] = {
        { false, "rgrDept", "rgrDef", "rgrList", 30, 37, "1234.5" },
        { true, "rdgQG200Dept", "rdgQG200", "rdgQG200DT", 27, 35, "1,234.5" },
    };
    for (const auto &c : cases) {
        // The two branches have different pointer types, so one is cast to the base and the other
        // converts to it.
        TfrmLabourOtMonth *f = c.applications
            ? static_cast<TfrmLabourOtMonth *>(openAt<TfrmQGS200>(QStringLiteral("10240001")))
            : openAt<TfrmQGI280>(QStringLiteral("10240001"));
        // The grids are found by object name, which differs between the screens, and must be the
        // very widgets the shared base members point to.
        EXPECT_EQ(f->findChild<QWidget *>(QLatin1String(c.dept)), f->rgrDept) << c.dept;
        EXPECT_EQ(f->findChild<QWidget *>(QLatin1String(c.matrix)), f->rgrDef) << c.matrix;
        EXPECT_EQ(f->findChild<QWidget *>(QLatin1String(c.list)), f->rgrList) << c.list;
        // The screen matrix and the export grid must have the same widths. The last column is the
        // total, and the one before it is the last day.
        for (widgets::MemGrid *grid : { f->rgrDef, f->rgrExcel }) {
            const auto &columns = grid->columns();
            EXPECT_EQ(columns.value(columns.size() - 2).width, c.day) << c.matrix;
            EXPECT_EQ(columns.last().width, c.total) << c.matrix;
            EXPECT_EQ(columns.last().title, "합계");
        }
        ASSERT_TRUE(f->cdsList->isActive()) << c.list;
        EXPECT_EQ(f->cdsList->fieldByName("DAY_E_OT").displayText(), c.hours) << c.list;
        // "전체보기" of the applications leaves the matrix alone on the screen.
        EXPECT_EQ(f->chkAllView->isHidden(), !c.applications);
        if (c.applications) {
            f->chkAllView->click();
            EXPECT_TRUE(f->panDept->isHidden());
        }
    }
}

TEST_F(QGI280Test, TheApplicationsLeaveTheirButtonsToTheActions)
{
    // E enabled, d disabled, - hidden: "결재", "결재취소", "팀장결재", "팀장결재취소".
    const struct
    {
        const char *name;
        bool rows, hr;
        const char *duty; // of a member of 5100 outside personnel
        bool closed;
        const char *results, *applications;
        // A null pointer means that the button is not pressed; an empty text means that it is
        // pressed and must say nothing.
        const char *approval = nullptr; // what "결재" of the applications says, when pressed
    } cases[] = {
        { "personnel, nothing to approve", false, true, nullptr, false, "ddEd", "EEEE" },
        { "personnel, rows", true, true, nullptr, false, "EdEd", "EEEE" },
        // The enabled buttons meet the closing in the action.
        { "personnel, closed month", true, true, nullptr, true, "dd--", "EE--",
            "결재불가:[2025-09] 월OT 마감이 완료되었으므로, OT 자료를 결재 할수 없습니다." },
        { "team leader", true, false, "04", false, "dd--", "EE--" },
        // Nobody else approves, however the button is reached.
        { "neither", true, false, "", false, "dd--", "dd--", "" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Tables are emptied in each round, so a closing or rows from an earlier case cannot
        // change the expected letters.
        run("DELETE FROM QG100MS");
        run("DELETE FROM QG105MS");
        run("DELETE FROM QG106MS");
        run("DELETE FROM QB080MS");
        if (c.rows)
            withRows();
        if (c.closed)
            run("INSERT INTO QB080MS (CLOS_MONT, OT_CLOS) VALUES ('202509', '1')");
        setUser(c.hr);
        // Tests the pointer, not the text: the empty duty of "neither" still makes the user a
        // member of 5100, while null leaves him as setUser made him.
        if (c.duty)
            memberOf5100(QString::fromLatin1(c.duty));
        EXPECT_EQ(buttons(*openAt<TfrmQGI280>(QStringLiteral("10240001"))), c.results);
        auto *f = openAt<TfrmQGS200>(QStringLiteral("10240001"));
        EXPECT_EQ(buttons(*f), c.applications);
        if (c.approval) {
            // Called directly, since in the last case the button is disabled and a click would not
            // reach the handler.
            f->bbtApproveCompleteClick();
            EXPECT_EQ(said(), c.approval);
        }
    }
    // The rows were rebuilt for the last case, so this shows that the user without rights changed
    // nothing.
    EXPECT_EQ(approved("QG105MS", "SECT_APPR_YN", D), "");
}

TEST_F(QGI280Test, AnApprovalOfTheApplicationsStartsAgainFromTheFirstDepartment)
{
    withRows();
    // The two rounds approve different tables, so the first leaves no approval that could refuse
    // the second.
    for (bool applications : { false, true }) {
        TfrmLabourOtMonth *f = applications
            ? static_cast<TfrmLabourOtMonth *>(openAt<TfrmQGS200>(QStringLiteral("10240001"), QStringLiteral("6100")))
            : openAt<TfrmQGI280>(QStringLiteral("10240001"), QStringLiteral("6100"));
        // The chosen department must not be the first one, or staying on it and starting again
        // from the top would look the same.
        ASSERT_GT(f->cdsDept->recNo(), 1);
        dialogs.answer(QMessageBox::Yes);
        driver->click("bbtTEAMApproveComplete");
        // Equality with the flag covers both screens: the applications must be on row 1 and the
        // results must not.
        EXPECT_EQ(f->cdsDept->recNo() == 1, applications) << field(f->cdsDept, "DEPT_CODE").toStdString();
        EXPECT_EQ(field(f->cdsDept, "DEPT_CODE") == u"6100", !applications);
        // The matrix follows the department shown.
        EXPECT_EQ(f->rgrDef->rowCount() > 0 && f->rgrDef->text(0, 1) == u"16260004", !applications);
    }
}

TEST_F(QGI280Test, TheApplicationsCountAndApproveUpToToday)
{
    // The division listed with its 16-character path, whose state gathers its teams' labourers.
    run("UPDATE QA160MS_DATE SET DEPT_TYPE = '2' WHERE DEPT_CODE = '5000'");
    // Opened before the rows exist, because their days come from the form's own WorkVar; the F3
    // below then reads them. The month is left as the form sets it, so the period contains today.
    auto *f = open<TfrmQGS200>();
    const QString today = f->WorkVar.Today;
    ASSERT_TRUE(f->WorkVar.FromDate <= today && today <= f->WorkVar.ToDate) << today.toStdString();
    const QString tomorrow = QDate::fromString(today, Qt::ISODate).addDays(1).toString(Qt::ISODate);
    // Today approved by the teams, tomorrow not yet.
    for (const QString &day : { today, tomorrow }) {
        flagRows("QG100MS", day);
        flagRows("QG105MS", day);
    }
    // Tomorrow stays without the team level, so the O expected below is possible only if the count
    // stops at today.
    run("UPDATE QG105MS SET SECT_APPR_YN = 'Y' WHERE LAB_DATE = :pDAY", { { "pDAY", today } });
    // The month indicator needs the staff overtime of the period.
    run("INSERT INTO QB060MS (WORK_DATE, EMP_NO) VALUES (:pDAY, '10240001')", { { "pDAY", today } });
    driver->press(Qt::Key_F3);
    ASSERT_TRUE(f->cdsDept->locate("DEPT_CODE", { QStringLiteral("5000") }));
    EXPECT_EQ(field(f->cdsDept, "SECT_APPR_OX"), "Ｏ");
    EXPECT_EQ(f->edtAFF_APPR_OX->text(), "Ｘ");
    dialogs.answer(QMessageBox::Yes);
    driver->click("bbtApproveComplete");
    EXPECT_EQ(approved("QG105MS", "AFF_APPR_YN", today), kAll.join(u' '));
    // Tomorrow's rows were there when the approval ran, so their missing flag shows the limit of
    // the update itself.
    EXPECT_EQ(approved("QG105MS", "AFF_APPR_YN", tomorrow), "");
}

TEST_F(QGI280Test, ATeamLeadersApprovalNamesHisSection)
{
    withRows();
    memberOf5100();
    auto *f = openAt<TfrmQGI280>(QStringLiteral("10240001"), QStringLiteral("5100"));
    dialogs.answer(QMessageBox::Yes);
    // The results screen disables this button for a team leader, so the handler is called
    // directly. It writes the section level for him, where for personnel it writes the personnel
    // level.
    f->bbtApproveCompleteClick();
    EXPECT_EQ(said(),
        "OT결재:작업년월 : 2025-09\r결재부서 : 운영본부\r\rOT 결재 하시겠습니까?\r(사원구분에 상관없이 전체 결재 "
        "됩니다)|"
        "OT결재완료:[2025-09] OT 결재가 완료 되었습니다.");
    EXPECT_EQ(approved("QG106MS", "SECT_APPR_YN", D), "16260001 16260002 16260003 16260006");
    EXPECT_EQ(approved("QG106MS", "AFF_APPR_YN", D), "");
    // His withdrawal asks without the department.
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    f->bbtApproveCancelClick();
    EXPECT_EQ(dialogs.texts().value(0),
        "작업년월 : 2025-09\r\rOT 결재취소 하시겠습니까?\r(사원구분에 상관없이 전체 결재취소 됩니다)");
    // The withdrawal clears the four labourers approved above, those working in the teams of
    // section 5000.
    EXPECT_EQ(approved("QG106MS", "SECT_APPR_YN", D), "");
}

TEST_F(QGI280Test, OneDepartmentExportsWithTheMonthAndItsNameAndTheApplicationsTheirMatrix)
{
    withRows();
    QTemporaryDir dir;
    const struct
    {
        // Full dates such as 2025-09-10 occur in the list but not in the matrix. Their absence
        // therefore proves in the third case that the matrix was exported although the list was
        // asked for.
        bool applications, all, list;
        const char *file, *title, *cell, *absent;
    } cases[] = {
        { false, false, false, "sum", "L0,0:임시직 OT월결재 - 2025-09 / 운영1팀|", "N3,1:16260001|", "2025-09-10" },
        { false, false, true, "list", "L0,0:임시직 OT월결재 - 2025-09 / 운영1팀|", "L3,0:2025-09-10|", nullptr },
        // The applications export the matrix on screen whatever the boxes say.
        { true, true, true, "app", "L0,0:임시직 OT신청 월결재 - 2025-09|", "N3,1:16260001|", "2025-09-10" },
    };
    for (const auto &c : cases) {
        TfrmLabourOtMonth *f = c.applications
            ? static_cast<TfrmLabourOtMonth *>(openAt<TfrmQGS200>(QStringLiteral("10240001")))
            : openAt<TfrmQGI280>(QStringLiteral("10240001"));
        // Each case writes its own file in the temporary directory, which is removed when the test
        // ends. The returned text holds the cells with their positions, so title and labourer are
        // checked in their places.
        const QString cells = ExportOtMonth(*f, dialogs, dir.filePath(QLatin1String(c.file)), c.all, c.list);
        EXPECT_TRUE(cells.contains(QString::fromUtf8(c.title))) << c.file << ' ' << cells.left(300).toStdString();
        EXPECT_TRUE(cells.contains(QString::fromUtf8(c.cell))) << c.file << ' ' << cells.left(600).toStdString();
        if (c.absent) {
            EXPECT_FALSE(cells.contains(QString::fromUtf8(c.absent))) << c.file;
        }
    }
}

} // namespace
