/*
 * Drives the daily attendance screen as a user would and checks what it shows, asks and stores. A
 * test seeds its rows and settings first, opens the screen with openAt(), which searches a month
 * and moves to one labourer, then presses keys, buttons or popup items. Results are read from
 * three places: the scripted dialogs, the form's datasets and the table QG100MS. Dialog answers
 * have to be queued before the action that asks, and data changed behind an open form needs a
 * reload or a new form.
 */
#include "framework/forms/ReportViewerForm.h"
#include "framework/lib/DataModule.h"
#include "labour/attendance/QGI100.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/support/LabourScreenFixture.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPointer>

using namespace insa;

namespace {

// Month 202509 (pay day 16: 2025-08-16 to 2025-09-15), day 2025-09-10. On that day 3300 holds
// 16250001 (A/B), 16250002 (daily; his wage row moved him there in July) and 16250004 (seasonal);
// 2200 holds 16250005 (trainee). The signed-in user 10240001 works in 1100.
class QGI100Test : public test::LabourScreenFixture
{
protected:
    const QString D = QStringLiteral("2025-09-10");

    void SetUp() override
    {
        LabourScreenFixture::SetUp();
        run("INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, WORK_S_TIME, WORK_E_TIME, USE_YN) VALUES "
            "('2025-01-01', '3300', '01', '0800', '1700', 'Y')");
    }
    // Takes things down from the outside in: the driver before the form it works on, then the
    // viewers, and the database fixture last because the form still uses its connection.
    void TearDown() override
    {
        driver.reset();
        delete m_form.data();
        // The viewers are top-level windows, so deleting the form is not relied on to remove them.
        // The loop runs over a returned list, which deleting a widget does not change.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<forms::TfrmReportViewer *>(w))
                delete w;
        LabourScreenFixture::TearDown();
    }

    // Opens the screen, searches the month and chooses the day, the department and the labourer.
    void openAt(const QString &month = QStringLiteral("202509"), const QString &dept = QStringLiteral("3300"),
        const QString &lab = QStringLiteral("16250001"))
    {
        f = open<TfrmQGI100>();
        f->medSearchWORK_MONT->setText(month);
        driver->press(Qt::Key_F3);
        // Day D exists only in month 202509, so for another month the helper stops after the
        // search.
        if (month != QLatin1String("202509"))
            return;
        // The day comes first because moving to it reloads the departments. A failed ASSERT leaves
        // only this helper, not the calling test.
        ASSERT_TRUE(f->cdsDate->locate("FDATE", { D }));
        ASSERT_TRUE(f->cdsDept->locate("AFF_CODE", { dept }));
        ASSERT_TRUE(f->cdsDef->locate("LAB_NO", { lab }));
    }
    // Reads the current row of the form's dataset, what the screen holds, whereas stored() asks
    // the database.
    QString cur(const char *field) const { return f->cdsDef->fieldByName(QLatin1String(field)).asString(); }
    // An empty list means the labourer has no row on D. Otherwise there is one text, such as
    // "9||||N|N" for kind 9 without shift or times and with neither approval given.
    QStringList stored(const QString &lab = QStringLiteral("16250001"))
    {
        db::Query q(db(),
            QStringLiteral("SELECT WORK_KIND, WORK_PART, ATTE_TIME, LEAV_TIME, TEAM_APPR_YN, AFF_APPR_YN "
                           "FROM QG100MS WHERE LAB_NO = :pNO AND LAB_DATE = :pDAY"));
        q.bind(QStringLiteral("pNO"), lab).bind(QStringLiteral("pDAY"), D).exec();
        QStringList out;
        while (q.next())
            out << QStringList { q.str(0), q.str(1), q.str(2), q.str(3), q.str(4), q.str(5) }.join(u'|');
        return out;
    }
    // The shift and hours are the same for every kind, so a test can tell whether a later change
    // of kind cleared them.
    void row(const QString &lab, const QString &kind, const QString &team = QStringLiteral("N"),
        const QString &aff = QStringLiteral("N"))
    {
        run(QStringLiteral(
                "INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, WORK_PART, ATTE_TIME, LEAV_TIME, TEAM_APPR_YN, "
                "AFF_APPR_YN) VALUES (:pNO, :pDAY, :pKIND, '01', '0800', '1700', :pTEAM, :pAFF)"),
            { { "pNO", lab }, { "pDAY", D }, { "pKIND", kind }, { "pTEAM", team }, { "pAFF", aff } });
    }
    // Matches the beginning of the text, so the code in brackets is enough. A missing item is
    // recorded as a failure before null is returned.
    QAction *menuItem(QMenu *menu, const QString &text)
    {
        for (QAction *a : menu->actions())
            if (a->text().startsWith(text))
                return a;
        ADD_FAILURE() << "no menu item " << text.toStdString();
        return nullptr;
    }
    // The departments of the day: name and count, and whether the row is drawn blue.
    QStringList depts()
    {
        QStringList out;
        data::DataSet *ds = f->cdsDept;
        for (int r = 0; r < ds->recordCount(); ++r) {
            // The colour is asked from the grid's model, as painting would, so the check covers
            // the drawing rule and not just the data.
            const QVariant colour = f->rgrDept->model()->data(f->rgrDept->model()->index(r, 0), Qt::ForegroundRole);
            out << ds->textAt(r, ds->fieldByName("AFFR_NAME").index()) + u'|'
                    + ds->textAt(r, ds->fieldByName("EMP_CNT").index())
                    + (colour.value<QColor>() == QColor(0, 0, 255) ? QStringLiteral("|blue") : QString());
        }
        return out;
    }
    // Returns null both when no window has the name and when the window is not a report viewer.
    forms::TfrmReportViewer *viewer(const QString &name)
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == name)
                return qobject_cast<forms::TfrmReportViewer *>(w);
        return nullptr;
    }

    TfrmQGI100 *f = nullptr;
};

TEST_F(QGI100Test, TodayIsSelectedAndAMonthNotBegunShowsNoDay)
{
    // An empty month makes the search stop with a message, which is the only dialog expected up to
    // here.
    openAt(QString());
    ASSERT_EQ(dialogs.texts().join("|"), "작업년월을 제대로 입력하세요.");
    f->medSearchWORK_MONT->setText(f->WorkVar.CurMonth);
    driver->press(Qt::Key_F3);
    ASSERT_TRUE(f->cdsDate->isActive());
    EXPECT_EQ(f->cdsDate->fieldByName("FDATE").asString(), f->WorkVar.Today);
    // Today being the last row as well shows that the list does not run on into coming days.
    f->cdsDate->last();
    EXPECT_EQ(f->cdsDate->fieldByName("FDATE").asString(), f->WorkVar.Today);
    // Two months on, the pay period has not begun.
    const QDate next = QDate::fromString(f->WorkVar.CurMonth + "01", "yyyyMMdd").addMonths(2);
    // The month was worked out before this line because it reads WorkVar from the form being
    // deleted.
    delete f;
    openAt(next.toString("yyyyMM"));
    EXPECT_FALSE(f->cdsDate->isActive());
    EXPECT_EQ(depts(), QStringList { "합계|0" });
}

TEST_F(QGI100Test, TheDepartmentListCountsByContractTypeAndMarksMissingRows)
{
    // One row for the three labourers of 3300 leaves two without, so 3300 is blue, as is 2200 with
    // none. The department counts add up to 4 but the total is 3, because the daily labourer is
    // left out of it.
    row("16250001", "0");
    openAt();
    // 1100 has nobody under contract (16250003 never started); a daily labourer without a worked
    // day does not count.
    EXPECT_EQ(depts(),
        (QStringList { "회사|0", "회사―인사팀|0", "회사―객실운영팀|1|blue", "회사―리프트팀|3|blue", "A/B|1",
            "계절A/B|1", "일용직|0", "연수생|1", "합계|3" }));
    // Kind 5 is a worked kind, so the daily labourer now counts and the total rises from 3 to 4.
    row("16250002", "5");
    row("16250004", "1");
    row("16250005", "1");
    // D is already the current day, so the cursor has to leave it and come back for the
    // departments to be read again.
    f->cdsDate->first();
    ASSERT_TRUE(f->cdsDate->locate("FDATE", { D }));
    EXPECT_EQ(depts(),
        (QStringList { "회사|0", "회사―인사팀|0", "회사―객실운영팀|1", "회사―리프트팀|3", "A/B|1", "계절A/B|1",
            "일용직|1", "연수생|1", "합계|4" }));
}

TEST_F(QGI100Test, AUserOutsidePersonnelGeneratesButCannotEdit)
{
    setUser(false);
    // Turns the date restriction off; D is long past and the generation would otherwise be
    // refused.
    run("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('02', 'N')");
    openAt();
    EXPECT_FALSE(f->bbtEdit->isEnabled());
    EXPECT_FALSE(f->bbtDelete->isEnabled());
    EXPECT_FALSE(f->bbtCreateWorkAll->isEnabled());
    ASSERT_TRUE(f->bbtCreateWork->isEnabled());
    // The popup item is still called directly here, and the empty result shows that the handler
    // itself turns the user away, not just the disabled buttons.
    f->PopupItemClick(menuItem(f->popWork, "[1]"));
    EXPECT_EQ(stored(), QStringList());
    dialogs.answer(QMessageBox::Yes);
    driver->click("bbtCreateWork");
    EXPECT_EQ(dialogs.texts().join("|"),
        "근태일자 : 2025-09-10\r근태부서 : 회사―리프트팀\r\r미입력된 근태 자료를 생성 하시겠습니까?|[2025-09-10] "
        "근태자료 생성이 완료 "
        "되었습니다.");
    // There is no plan, so the kind stays empty while shift 01 brings its hours.
    EXPECT_EQ(stored(), QStringList { "|01|0800|1700|N|N" });
    // The generation takes the labourers by their HR department: 16250002 works in 2200.
    EXPECT_EQ(stored("16250004"), QStringList { "|01|0800|1700|N|N" });
    EXPECT_EQ(stored("16250002"), QStringList());
    // With the date restriction on, a past day is refused.
    run("DELETE FROM QJ050MS");
    // The screen is opened anew after the setting is gone; with none stored, the restriction is on
    // again.
    delete f;
    openAt();
    dialogs.clear();
    // The word passed in is the action that the refusal names.
    EXPECT_FALSE(f->CheckEditable("근태생성"));
    EXPECT_EQ(dialogs.texts().join("|"), "[2025-09-10] 지난 일근태 자료는 근태생성 할수 없습니다.");
}

TEST_F(QGI100Test, ThePopupStoresSuspensionAndKeepsTheTimesOfHalfDays)
{
    row("16250001", "0");
    openAt();
    // The popup writes to the database at once, without F2.
    f->PopupItemClick(menuItem(f->popWork, "[9] 휴업"));
    EXPECT_EQ(stored(), QStringList { "9||||N|N" });
    EXPECT_EQ(cur("WORK_NAME"), "휴업");
    // The kind list has no entry for suspension, so nothing is selected.
    EXPECT_EQ(f->cmbWork_Kind->currentIndex(), -1);
    // Opened with F5 a suspension stays one.
    driver->press(Qt::Key_F5);
    // Saving must keep the 9 although the list shows no selection that could supply it.
    driver->press(Qt::Key_F2);
    EXPECT_EQ(stored(), QStringList { "9||||N|N" });
    // A half day from the popup keeps the shift and times.
    run("UPDATE QG100MS SET WORK_KIND = '0', WORK_PART = '01', ATTE_TIME = '0800', LEAV_TIME = '1700'");
    // The row was changed directly in the database, so a new form is needed to load it.
    delete f;
    openAt();
    f->PopupItemClick(menuItem(f->popWork, "[4]"));
    EXPECT_EQ(stored(), QStringList { "4|01|0800|1700|N|N" });
    // From the kind list it clears them.
    driver->press(Qt::Key_F5);
    f->cmbWork_Kind->setCode("4");
    // Qt sends activated only for a user's choice, not when the code is set by program, so the
    // signal is raised by hand to run the form's handler.
    Q_EMIT f->cmbWork_Kind->activated(4);
    EXPECT_EQ(cur("ATTE_TIME"), "");
    EXPECT_FALSE(f->dedATTE_TIME->isEnabled());
    driver->press(Qt::Key_F2);
    EXPECT_EQ(stored(), QStringList { "4||||N|N" });
    // A shift from the popup brings its hours.
    f->PopupItemClick(menuItem(f->popWork, "[0]"));
    // Kind 0 left the cleared times empty; the hours come from the shift row inserted in SetUp.
    f->PopupItemClick(menuItem(f->popPart, "[주간]"));
    EXPECT_EQ(stored(), QStringList { "0|01|0800|1700|N|N" });
    EXPECT_EQ(cur("WORK_PART_NAME"), "주간");
}

TEST_F(QGI100Test, DeletingAsksTheQuestionOfTheRow)
{
    // The team approval on this row is what brings the longer question; the second row has none
    // and gets the short one.
    row("16250001", "0", "Y");
    row("16250004", "1");
    openAt();
    dialogs.answer(QMessageBox::No);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(dialogs.texts().join("|"),
        "노무번호 : [16250001] 강회차\r근태일자 : 2025-09-10\r근태구분 : 근무\r\r이미 팀장 결재가 완료 "
        "되었습니다.\r정말 삭제 하시겠습니까?");
    // Answering No leaves the row in place.
    EXPECT_EQ(stored().size(), 1);
    ASSERT_TRUE(f->cdsDef->locate("LAB_NO", { "16250004" }));
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(dialogs.texts().join("|"),
        "노무번호 : [16250004] 라계절\r근태일자 : 2025-09-10\r근태구분 : 휴무\r\r삭제 하시겠습니까?");
    EXPECT_EQ(stored("16250004"), QStringList());
    // The labourer stays in the list after the delete, only marked as having no row, and there is
    // nothing left to delete.
    EXPECT_EQ(cur("REG_YN"), "N");
    EXPECT_FALSE(f->bbtDelete->isEnabled());
}

TEST_F(QGI100Test, UnapprovedLabourersAreListedCompanyWide)
{
    openAt();
    driver->click("BitBtn5");
    EXPECT_TRUE(f->panResult->isVisible());
    // Nobody has a day row yet, and a missing row counts as unapproved: three labourers of 3300
    // and one of 2200, although only 3300 is chosen.
    EXPECT_EQ(f->cdsNon->recordCount(), 4);
    driver->click("bbt_Cal_Cancel");
    EXPECT_FALSE(f->panResult->isVisible());
    for (const char *lab : { "16250001", "16250002", "16250004", "16250005" })
        row(lab, "0", "Y");
    dialogs.clear();
    // With every row approved by the team leader the button gives a message and the panel stays
    // closed.
    driver->click("BitBtn5");
    EXPECT_EQ(dialogs.texts().join("|"), "미결재 자료가 없습니다.");
    EXPECT_FALSE(f->panResult->isVisible());
}

// The photo delete asks only a personnel user on a day the team leader has approved; every other
// press deletes at once, also on a day the personnel department has approved.
TEST_F(QGI100Test, ThePhotoDeleteAsksOnlyPersonnelOnATeamApprovedDay)
{
    const struct
    {
        const char *team, *aff;
        bool hr, asked;
    } cases[] = {
        { "Y", "N", true, true },
        { "N", "N", true, false },
        { "N", "Y", true, false },
        { "Y", "N", false, false },
    };
    for (const auto &c : cases) {
        run("DELETE FROM QG100MS");
        row("16250001", "0", QLatin1String(c.team), QLatin1String(c.aff));
        // The same clock record goes into both tables, since the delete has to clear both.
        for (const char *table : { "QB090MS", "QZ010MS" })
            run(QStringLiteral(
                "INSERT INTO %1 (WORK_DATE, EMP_NO, GUBUN, WORK_TIME) VALUES ('2025-09-10', '16250001', '1', "
                "'202509100755')")
                    .arg(QLatin1String(table)));
        setUser(c.hr);
        openAt();
        ASSERT_TRUE(f->cdsDef->locate("LAB_NO", { QStringLiteral("16250001") })) << c.team << c.aff << c.hr;
        dialogs.clear();
        // Queued in every case, though only the first one asks; the empty dialog text shows that
        // the others did not.
        dialogs.answer(QMessageBox::Yes);
        f->bbtPic_DelClick();
        EXPECT_EQ(dialogs.texts().join("|"),
            c.asked ? "노무번호 : [16250001] 강회차\r근태일자 : 2025-09-10\r출퇴근 사진을\r\r삭제 하시겠습니까?" : "")
            << c.team << c.aff << c.hr;
        // The two counts are added, so "0" proves that both tables are empty, whether or not a
        // question came first.
        EXPECT_EQ(scalar("SELECT (SELECT COUNT(*) FROM QB090MS) + (SELECT COUNT(*) FROM QZ010MS) FROM QJ010MS"), "0")
            << c.team << c.aff << c.hr;
    }
}

TEST_F(QGI100Test, TheAttendanceBooksOpenWithTheirParameters)
{
    openAt();
    driver->click("BitBtn3");
    forms::TfrmReportViewer *dept = viewer("frmQGP105");
    ASSERT_TRUE(dept);
    // The department's book gets the day, the tree code and the department's name.
    EXPECT_EQ(dept->ReportParams, "/rp [2025-09-10][00003300] [회사―리프트팀]");
    EXPECT_EQ(dept->DefinitionFile(), "AB_출퇴근.mrd");
    EXPECT_EQ(dept->ZoomRatio(), 90);
    f->rgrDefDblClick();
    forms::TfrmReportViewer *lab = viewer("frmQGP107");
    ASSERT_TRUE(lab);
    // The personal book, opened by a double click, gets the labourer's number where the other has
    // the name, and uses its own definition file.
    EXPECT_EQ(lab->ReportParams, "/rp [2025-09-10][00003300] [16250001]");
    EXPECT_EQ(lab->DefinitionFile(), "AB_출퇴근_개인별.mrd");
}

} // namespace
