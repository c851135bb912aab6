/*
 * Runs the two closing screens and the weekend report screen against a test database and checks
 * what they show, ask and write. Small helpers insert attendance and overtime rows, a search
 * helper opens a screen and presses F3, and the tests then compare the screen's data sets, its
 * scripted dialogs and the month's row in QG110MS. Rows must be in place before the search,
 * because the tests read the lists straight after it. Answers to questions must be queued before a
 * closing handler is called, since the handler asks and finishes within that one call.
 */
#include "framework/lib/CodeSql.h"
#include "labour/attendance/QGI116.h"
#include "labour/attendance/QGP108.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "tests/support/LabourScreenFixture.h"

#include <QApplication>
#include <QRadioButton>
#include <QTabWidget>

using namespace insa;

namespace {

// Month 202509 (pay day 16: 2025-08-16 to 2025-09-15). Accounting departments at its end: 3300
// holds 16250001 (A/B), 16250003 (trainee) and 16250004 (seasonal), 2200 holds 16250002 (daily;
// he works in 3300); 16250005 has no wage row and is never counted.
class QGI116Test : public test::LabourScreenFixture
{
protected:
    // Adds one attendance row with a fixed 1.5 in OT_TIME and a NULL in NI_TIME. Only the
    // labourer, day, kind and personnel approval vary; an empty string for the approval makes a
    // row that personnel has not approved.
    void day(const char *lab, const char *date, const char *kind, const char *aff = "Y")
    {
        run(QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, OT_TIME, NI_TIME, AFF_APPR_YN) "
                           "VALUES (:pNO, :pDAY, :pKIND, 1.5, NULL, :pAFF)"),
            { { "pNO", lab }, { "pDAY", date }, { "pKIND", kind }, { "pAFF", aff } });
    }
    // Adds an overtime row that already carries the division and personnel approvals. A null night
    // value is stored as NULL, not as 0, so the totals are also tried with a missing figure.
    void overtime(const char *lab, const char *date, const char *extended, const char *night)
    {
        run(QStringLiteral("INSERT INTO QG106MS (LAB_DATE, LAB_NO, DAY_E_OT, DAY_N_OT, BON_APPR_YN, AFF_APPR_YN) "
                           "VALUES (:pDAY, :pNO, :pE, :pN, 'Y', 'Y')"),
            { { "pNO", lab }, { "pDAY", date }, { "pE", QString::fromLatin1(extended) },
                { "pN", night ? QVariant(QString::fromLatin1(night)) : QVariant() } });
    }
    // The contract argument is the index of the radio button: 0 counts all contract types, 1 only
    // the A/B labourers. Month and contract are filled in before F3 because that key starts the
    // search.
    template <class T> T *search(const QString &month = QStringLiteral("202509"), int contract = 0)
    {
        auto *f = open<T>();
        f->medSearchCLOS_MONT->setText(month);
        f->grpSearchEMP_KIND_CODE->setItemIndex(contract);
        driver->press(Qt::Key_F3);
        return f;
    }
    // Turns a data set into one text per row, with the cursor left behind the last row. NULL
    // becomes an empty column while a real zero stays "0", so the expected texts tell a department
    // without rows from one with a zero count. Numbers pass through a float, which gives "2" for
    // 2.0 and "6.5" for 6.50.
    static QStringList list(data::DataSet *ds, const QStringList &fields)
    {
        QStringList out;
        for (ds->first(); !ds->eof(); ds->next()) {
            QStringList cols;
            for (const QString &field : fields) {
                const data::Field &v = ds->fieldByName(field);
                cols << (v.isNull() ? QString() : v.isNumeric() ? QString::number(v.asFloat()) : v.asString());
            }
            out << cols.join(u'|');
        }
        return out;
    }
    // Reads the table itself, so a test can tell what was stored from what the screen shows. A
    // NULL overtime flag appears as an empty column: "202509|1||0" means attendance closed,
    // overtime not set, pay open.
    QStringList closing()
    {
        QStringList out;
        db::Query q(db(), QStringLiteral("SELECT CLOS_MONT, WORK_CLOS, COALESCE(OT_CLOS, ''), PAYM_CLOS FROM QG110MS"));
        q.exec();
        while (q.next())
            out << q.str(0) + u'|' + q.str(1) + u'|' + q.str(2) + u'|' + q.str(3);
        return out;
    }
    // Clears the earlier dialogs first, so that the texts read afterwards belong to the next
    // action alone.
    void answerYes()
    {
        dialogs.clear();
        dialogs.answer(QMessageBox::Yes);
    }
};

// Both closing screens must refuse a user without personnel rights and then close.
TEST_F(QGI116Test, UsersOutsideHrAreTurnedAway)
{
    setUser(false);
    for (int screen = 0; screen < 2; ++screen) {
        dialogs.clear();
        // The refused form may already be destroyed once the events have run. QPointer then turns
        // null, which the check below accepts, and deleting a null pointer does nothing.
        QPointer<QWidget> f
            = screen == 0 ? static_cast<QWidget *>(forms::createForm<TfrmQGI116>()) : forms::createForm<TfrmQGI115>();
        QApplication::processEvents();
        EXPECT_EQ(dialogs.texts(), QStringList { "인사부서에서만 사용이 가능한 화면입니다." }) << screen;
        EXPECT_EQ(dialogs.shown().value(0).caption, "사용불가");
        EXPECT_TRUE(f.isNull() || static_cast<TfrmZZI000 *>(f.data())->isClosing());
        delete f.data();
    }
}

// Departments of the tree at the period's end (the root of type '0' left out), labourers under
// their accounting department, the contract type narrowing the counts, and a total of every column.
TEST_F(QGI116Test, TheOverviewsCountPerAccountingDepartmentAndEndWithAGreyTotal)
{
    run("UPDATE QA160MS_DATE SET DEPT_TYPE = '0' WHERE DEPT_CODE = '0000'");
    // In department 3300, 16250001 brings two rows of kind 0 and one of kind 5, and 16250003 one
    // of kind 8. The row therefore reads 2 labourers and 2, 0, 0, 1, 1; 16250004 has no record and
    // is not counted.
    day("16250001", "2025-08-20", "0");
    day("16250001", "2025-08-21", "0");
    day("16250001", "2025-09-15", "5");
    day("16250001", "2025-09-16", "0"); // the next month
    day("16250002", "2025-09-01", "1");
    day("16250003", "2025-09-01", "8");
    day("16250005", "2025-09-01", "0"); // no wage row
    // The two rows of 16250001 add up to 2.5 + 1 = 3.5 extended hours, and 1 + NULL stays 1 night
    // hour. He counts as one labourer despite two rows. With 3 and 0.5 from 16250002 the total is
    // 6.5 and 1.5.
    overtime("16250001", "2025-09-01", "2.5", "1");
    overtime("16250001", "2025-09-02", "1", nullptr);
    overtime("16250002", "2025-09-02", "3", "0.5");

    const QStringList fields { "R_NAME", "EMP_CNT", "KIND_0", "KIND_1", "KIND_4", "KIND_5", "KIND_8" };
    const struct
    {
        int contract;
        QStringList work, overtime;
    } cases[] = {
        { 0, { "회사―인사팀||||||", "회사―객실운영팀|1|0|1|0|0|0", "회사―리프트팀|2|2|0|0|1|1", "합계|3|2|1|0|1|1" },
            { "회사―인사팀|||", "회사―객실운영팀|1|3|0.5", "회사―리프트팀|1|3.5|1", "합계|2|6.5|1.5" } },
        { 1, { "회사―인사팀||||||", "회사―객실운영팀||||||", "회사―리프트팀|1|2|0|0|1|0", "합계|1|2|0|0|1|0" },
            { "회사―인사팀|||", "회사―객실운영팀|||", "회사―리프트팀|1|3.5|1", "합계|1|3.5|1" } },
    };
    // With contract 1 only 16250001 remains, so 2200 falls back to empty columns but keeps its
    // row: departments are listed whether or not anyone is counted in them.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.contract);
        auto *f = search<TfrmQGI116>(QStringLiteral("202509"), c.contract);
        EXPECT_EQ(list(f->cdsWork, fields), c.work);
        EXPECT_EQ(list(f->cdsOT, { "R_NAME", "EMP_CNT", "DAY_E_OT_TOT", "DAY_N_OT_TOT" }), c.overtime);
        // Three departments and the total make four rows, so the total is model row 3 and the last
        // department row 2.
        EXPECT_EQ(f->RecordCount, 4);
        const QAbstractItemModel *model = f->rgrWork->model();
        EXPECT_EQ(model->data(model->index(3, 0), Qt::BackgroundRole).value<QColor>(), QColor(210, 210, 210));
        EXPECT_NE(model->data(model->index(2, 0), Qt::BackgroundRole).value<QColor>(), QColor(210, 210, 210));
    }

    // The attendance-only screen counts the same labourers but has no KIND_5 column, a single page
    // and a hidden overtime mark.
    auto *g = search<TfrmQGI115>();
    EXPECT_EQ(list(g->cdsWork, { "R_NAME", "CNT", "KIND_0", "KIND_1", "KIND_4" }),
        (QStringList { "회사―인사팀||||", "회사―객실운영팀|1|0|1|0", "회사―리프트팀|2|2|0|0", "합계|3|2|1|0" }));
    EXPECT_FALSE(g->cdsWork->findField(QStringLiteral("KIND_5")));
    EXPECT_EQ(g->pgcClose->count(), 1);
    EXPECT_TRUE(g->edtOT_CLOS_OX->isHidden());
    if (const QString dir = qEnvironmentVariable("INSA_FORM_PNG_DIR"); !dir.isEmpty()) {
        auto *f = search<TfrmQGI116>();
        f->resize(1024, 600);
        f->grab().save(dir + QStringLiteral("/QGI116.png"));
    }
}

// The attendance-only screen creates the month's row without an overtime flag; the two-page
// screen then shows the overtime open and closes it by an update; the contract choice narrows
// nothing of what is closed.
TEST_F(QGI116Test, AnAttendanceOnlyClosingLeavesTheOvertimeToTheTwoPageScreen)
{
    day("16250001", "2025-09-01", "0");
    // This row lacks the personnel approval, and the closing below is still expected to go
    // through.
    day("16250002", "2025-09-01", "0", "");
    overtime("16250001", "2025-09-01", "1", "0");
    auto *g = search<TfrmQGI115>(QStringLiteral("202509"), 3);
    EXPECT_EQ(g->edtWORK_CLOS_OX->text(), "");
    ASSERT_TRUE(g->bbtCloseComplete->isEnabled());
    answerYes();
    g->bbtCloseCompleteClick();
    EXPECT_EQ(dialogs.texts(),
        (QStringList { "마감년월 : 2025-09\r\r월근태 마감 하시겠습니까?\r(사원구분에 상관없이 전체 마감 됩니다)",
            "[2025-09] 월근태 마감이 완료 되었습니다." }));
    EXPECT_EQ(closing(), QStringList { "202509|1||0" });
    EXPECT_EQ(g->edtWORK_CLOS_OX->text(), "Ｏ");
    EXPECT_TRUE(g->bbtCloseCancel->isEnabled());

    auto *f = search<TfrmQGI116>();
    EXPECT_EQ(f->edtOT_CLOS_OX->text(), "Ｘ");
    // The current page decides which flag the close button works on; on the overtime page it sets
    // OT_CLOS and leaves WORK_CLOS as it was.
    f->pgcClose->setCurrentWidget(f->tshOT);
    ASSERT_TRUE(f->bbtCloseComplete->isEnabled());
    answerYes();
    f->bbtCloseCompleteClick();
    EXPECT_EQ(dialogs.texts().last(), "[2025-09] 월OT 마감이 완료 되었습니다.");
    EXPECT_EQ(dialogs.shown().last().caption, "OT마감완료");
    // Still a single row for the month: the overtime flag was written into the existing row, not
    // into a second one.
    EXPECT_EQ(closing(), QStringList { "202509|1|1|0" });
    EXPECT_EQ(f->edtOT_CLOS_OX->text(), "Ｏ");
}

// Another workstation closed or reopened the month after the search: the message, and the screen
// closes itself.
TEST_F(QGI116Test, TheScreenClosesWhenTheMonthChangedBehindIt)
{
    // Each case searches in one state and then replaces the month's row behind the screen, so the
    // buttons still reflect the old state when the handler runs.
    day("16250001", "2025-09-01", "0");
    const struct
    {
        bool close;
        // The outside text holds two quoted SQL values, WORK_CLOS and OT_CLOS, and is pasted into
        // the INSERT as it stands.
        const char *outside, *message;
    } cases[] = {
        { true, "'1', '0'", "[2025-09] 이미 월근태 마감이 완료 되었습니다." },
        { false, "'0', '0'", "[2025-09] 이미 월근태 마감취소가 완료 되었습니다." },
    };
    for (const auto &c : cases) {
        run("DELETE FROM QG110MS");
        if (!c.close)
            run("INSERT INTO QG110MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('202509', '1', '0', '0')");
        QPointer<TfrmQGI116> f = search<TfrmQGI116>();
        ASSERT_TRUE((c.close ? f->bbtCloseComplete : f->bbtCloseCancel)->isEnabled());
        run(QStringLiteral("DELETE FROM QG110MS"));
        run(QStringLiteral("INSERT INTO QG110MS (CLOS_MONT, WORK_CLOS, OT_CLOS, PAYM_CLOS) VALUES ('202509', %1, '0')")
                .arg(QLatin1String(c.outside)));
        answerYes();
        if (c.close)
            f->bbtCloseCompleteClick();
        else
            f->bbtCloseCancelClick();
        // The message is the only dialog, so the state is checked again before the question and
        // the queued Yes is not used.
        EXPECT_EQ(dialogs.texts(), QStringList { QString::fromUtf8(c.message) });
        QApplication::processEvents();
        EXPECT_TRUE(f.isNull() || f->isClosing()) << c.message;
    }
}

// The report gets a definition file according to the radio button and the date as its parameter.
// An incomplete date or one missing from the calendar, such as 2025-02-30, stops the search before
// the viewer is touched.
TEST_F(QGI116Test, TheWeekendReportOpensForAWholeDateOnly)
{
    auto *f = open<TfrmQGP108>();
    const QString today = GetToday(true);
    EXPECT_EQ(f->medSearchWORK_DATE->text(), today);
    EXPECT_TRUE(f->rbtCls->isChecked());
    for (QWidget *hidden : std::initializer_list<QWidget *> {
             f->bbtExcel, f->bbtPrint, f->bbtPreview, f->bbtAdd, f->bbtEdit, f->bbtDelete, f->bbtSave, f->bbtCancel })
        EXPECT_TRUE(hidden->isHidden()) << hidden->objectName().toStdString();
    const struct
    {
        // A null definition marks a date that must be refused.
        bool working;
        const char *date, *definition;
    } cases[] = {
        { false, "2025-03-08", "AB_WEEKAND.mrd" },
        { true, "2025-03-08", "AB_WEEKAND_WORK.mrd" },
        { false, "2025-03-", nullptr },
        { true, "2025-02-30", nullptr },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.date);
        dialogs.clear();
        (c.working ? f->rbtCls_Work : f->rbtCls)->setChecked(true);
        f->medSearchWORK_DATE->setText(QLatin1String(c.date));
        // The viewer keeps its calls from earlier cases, as all cases share one form. Only those
        // added after this count belong to the current search.
        const int before = f->Rdviewer401->operations().size();
        f->DoSearch();
        const QStringList calls = f->Rdviewer401->operations().mid(before);
        if (c.definition) {
            EXPECT_TRUE(dialogs.texts().isEmpty());
            // The list is compared as a whole, so the order counts too: the settings come before
            // the call that opens the definition.
            EXPECT_EQ(calls,
                (QStringList { "93(0)", "AutoAdjust=0", "ZoomRatio=90",
                    QStringLiteral("14(%1, /rp [%2])")
                        .arg(f->Server.address(QLatin1String(c.definition)), QLatin1String(c.date)) }));
        } else {
            EXPECT_EQ(dialogs.texts(), QStringList { "조회일자를 제대로 입력하세요." });
            EXPECT_EQ(dialogs.shown().value(0).caption, "조건오류");
            EXPECT_TRUE(calls.isEmpty());
        }
    }
}

} // namespace
