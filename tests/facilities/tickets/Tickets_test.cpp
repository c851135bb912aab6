/*
 * Drives the facility ticket forms the way a user does and checks the outcome in message texts,
 * grid cells and database rows. A test opens a form, fills its controls, sends function keys or
 * clicks, then reads the tables back with plain SQL. F3 or search() loads, F4 starts a new record,
 * F5 an edit, F2 saves and F9 deletes. Replies to questions are queued in dialogs before the
 * action that raises them, and dialogs.clear() empties the collected messages so that the next
 * comparison sees new ones alone.
 */
#include "facilities/tickets/FacilityBase.h"
#include "facilities/tickets/FacilityPerson.h"
#include "facilities/tickets/FacilityTickets.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/DBControls.h"
#include "tests/facilities/points/PointsFixture.h"
#include "tests/facilities/tickets/TicketFixture.h"

using namespace insa;

namespace {

using Col = TfrmQII330::Column;

class TicketsTest : public test::TicketFixture
{
protected:
    // An empty text gives type() no character to enter, so Backspace follows to clear what the
    // control held.
    void put(const QString &name, const QString &text)
    {
        driver->type(name, text);
        if (text.isEmpty())
            driver->press(Qt::Key_Backspace);
    }

    // Both search values must be in place before F3, which runs the query with them. The fixed
    // default day lets the tests compare grid dates as literals.
    TfrmQII330 *applications(const char *empNo = "10000001", const char *day = "2026-01-10")
    {
        auto *f = open<TfrmQII330>();
        f->person->edtSearchEMP_NO->setText(QString::fromLatin1(empNo));
        f->medSerchDate->setText(QString::fromLatin1(day));
        driver->press(Qt::Key_F3);
        return f;
    }

    // Returns the cells of one row as text; callers cut the list with mid() where the later
    // columns don't matter.
    static QStringList gridRow(widgets::MemGrid *grid, int row)
    {
        QStringList out;
        for (int c = 0; c < grid->columnCount(); ++c)
            out << grid->text(row, c);
        return out;
    }

    static QStringList gridColumn(widgets::MemGrid *grid, int c)
    {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r)
            out << grid->text(r, c);
        return out;
    }

    // Asks the model for the role the view paints with. A cell without a colour yields an invalid
    // QColor, which equals none of the expected ones.
    static QColor cellColor(widgets::MemGrid *grid, int row, int c, int role)
    {
        return grid->model()->data(grid->model()->index(row, c), role).value<QColor>();
    }
};

// ---- Allowances

TEST_F(TicketsTest, AnAllowanceNeedsTheTwoCharacterCodeAndWholeCounts)
{
    auto *f = open<TfrmQII360>();
    EXPECT_EQ(f->dedAPP_GUBUN->maxLength(), 2);
    search();
    driver->press(Qt::Key_F4);
    // maxLength stops a third character, but a single one still fits, so the save itself has to
    // refuse the short code.
    put(QStringLiteral("dedAPP_GUBUN"), QStringLiteral("1"));
    put(QStringLiteral("dedAPP_GUBUN_NAME"), QStringLiteral("임원"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(texts(), QStringList { QStringLiteral("구분코드(2자리)를 제대로 입력하세요.") });
    EXPECT_EQ(dialogs.shown().last().caption, QStringLiteral("입력오류"));

    const struct
    {
        const char *edit, *text, *message;
    } cases[] = { { "dedRENTAL_CNT", "1a", "수량을 제대로 입력하세요. (렌탈)" },
        { "dedSAUNA_CNT", "-1", "수량을 제대로 입력하세요. (사우나)" },
        { "dedLIFT_CNT", "2.5", "수량을 제대로 입력하세요. (리프트)" } };
    // The code is made valid first, so that the save gets as far as the counts.
    put(QStringLiteral("dedAPP_GUBUN"), QStringLiteral("11"));
    // The bad texts are a letter, a sign and a fraction. Each pass ends by writing 5 into its
    // edit; otherwise the next save could stop at the old error again.
    for (const auto &c : cases) {
        dialogs.clear();
        put(QString::fromLatin1(c.edit), QString::fromUtf8(c.text));
        driver->press(Qt::Key_F2);
        EXPECT_EQ(texts(), QStringList { QString::fromUtf8(c.message) });
        // A refused save leaves the new record open, so the input can be corrected and saved
        // again.
        EXPECT_EQ(f->Mode, 3);
        put(QString::fromLatin1(c.edit), QStringLiteral("5"));
    }
    dialogs.clear();
    driver->press(Qt::Key_F2);
    EXPECT_EQ(texts(), QStringList());
    // SCHOOL_CNT was not typed and is stored as 0; the three corrected counts are 5.
    EXPECT_EQ(
        rows("SELECT APP_GUBUN, APP_GUBUN_NAME, LIFT_CNT, RENTAL_CNT, SCHOOL_CNT, SAUNA_CNT, U_EMP_NO FROM QI300MS "
             "WHERE APP_GUBUN = '11'"),
        QStringList { "11|임원|5|5|0|5|10000001" });
    snapshot(f, QStringLiteral("QII360"));
}

// ---- Family register

TEST_F(TicketsTest, AUserWithoutTheHrRightSeesOnlyHisOwnFamilyAndChangesNothing)
{
    // Must be set before the form opens, because the search box is already filled and locked right
    // after opening.
    SessionEmpNo = QStringLiteral("10000002");
    auto *f = open<TfrmQII340>();
    EXPECT_EQ(f->person->edtSearchEMP_NO->text(), QStringLiteral("10000002"));
    EXPECT_TRUE(f->person->edtSearchEMP_NO->isReadOnly());
    EXPECT_FALSE(f->person->SpeedButton2->isVisible());
    // setText() works on a read-only edit. The seven digits begin both 10000001 and 10000002, so
    // the single row expected below shows that the search is held to the user's own number
    // whatever the box contains.
    f->person->edtSearchEMP_NO->setText(QStringLiteral("1000000"));
    search();
    EXPECT_EQ(column(f->cdsEmp, "EMP_NO"), QStringList { "10000002" });
    EXPECT_EQ(column(f->cdsDef, "FAM_NAME"), QStringList { "이아들" });
    EXPECT_EQ(column(f->cdsDef, "FAM_REL_NAME"), QStringList { "자녀" });
    EXPECT_FALSE(f->bbtAdd->isEnabled());
    EXPECT_FALSE(f->bbtEdit->isEnabled());
    EXPECT_FALSE(f->bbtDelete->isEnabled());

    // The user is not found in this other class of persons, so the list is empty, and adding stays
    // disabled there too.
    f->person->rbtCls_old->setChecked(true);
    search();
    EXPECT_EQ(f->cdsEmp->recordCount(), 0);
    EXPECT_FALSE(f->bbtAdd->isEnabled());
}

TEST_F(TicketsTest, NewMembersTakeTheNextNumberAndASaveReturnsToTheFirstPerson)
{
    auto *f = open<TfrmQII340>();
    f->person->rbtCls_old->setChecked(true);
    search();
    EXPECT_EQ(column(f->cdsEmp, "EMP_NO"), (QStringList { "13240001", "17240001" }));
    // Empties the family of the first person, so that the numbering has to start without any
    // existing member.
    exec("DELETE FROM QI310MS WHERE EMP_NO = '13240001'");
    search();
    ASSERT_EQ(f->cdsDef->recordCount(), 0);
    EXPECT_TRUE(f->bbtAdd->isEnabled());
    driver->press(Qt::Key_F4);
    EXPECT_EQ(f->dbeFAM_SEQ_NO->text(), QStringLiteral("1"));
    // A new member without a name is refused; the record stays open and is completed by the next
    // lines.
    put(QStringLiteral("dbeFAM_NAME"), QString());
    driver->press(Qt::Key_F2);
    EXPECT_EQ(texts(), QStringList { QStringLiteral("성명을 입력하세요") });
    put(QStringLiteral("dbeFAM_NAME"), QStringLiteral("곤아들"));
    put(QStringLiteral("dedFamFAM_REL_CODE"), QStringLiteral("02"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(rows("SELECT FAM_SEQ_NO, FAM_REL_CODE, FAM_NAME, U_EMP_NO FROM QI310MS WHERE EMP_NO = '13240001'"),
        QStringList { "1|02|곤아들|10000001" });

    // Three members; after deleting the second the next is the fourth.
    f->cdsEmp->locate(QStringLiteral("EMP_NO"), { QStringLiteral("17240001") });
    // Each save moves the list back to 13240001, so 17240001 has to be located again before the
    // next F4. Without that the second child would be added to the wrong person.
    for (const char *name : { "박둘째", "박셋째" }) {
        driver->press(Qt::Key_F4);
        put(QStringLiteral("dbeFAM_NAME"), QString::fromUtf8(name));
        driver->press(Qt::Key_F2);
        // The lists stand on the first person again.
        EXPECT_EQ(f->cdsEmp->findField(QStringLiteral("EMP_NO"))->asString(), QStringLiteral("13240001"));
        f->cdsEmp->locate(QStringLiteral("EMP_NO"), { QStringLiteral("17240001") });
    }
    EXPECT_EQ(column(f->cdsDef, "FAM_SEQ_NO"), (QStringList { "1", "2", "3" }));
    f->cdsDef->locate(QStringLiteral("FAM_SEQ_NO"), { QStringLiteral("2") });
    // The reply is queued first, since the question comes up while F9 is being handled.
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(column(f->cdsDef, "FAM_SEQ_NO"), (QStringList { "1", "3" }));
    driver->press(Qt::Key_F4);
    // The next number is the highest one plus one: 1 and 3 are left, so 3 + 1 = 4. Counting the
    // members would give 2 + 1 = 3, which is taken.
    EXPECT_EQ(f->dbeFAM_SEQ_NO->text(), QStringLiteral("4"));
    put(QStringLiteral("dbeFAM_NAME"), QStringLiteral("박넷째"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(rows("SELECT FAM_SEQ_NO, FAM_NAME FROM QI310MS WHERE EMP_NO = '17240001' ORDER BY FAM_SEQ_NO"),
        (QStringList { "1|박부인", "3|박셋째", "4|박넷째" }));

    // An edit changes the remembered member only.
    f->cdsEmp->locate(QStringLiteral("EMP_NO"), { QStringLiteral("17240001") });
    f->cdsDef->locate(QStringLiteral("FAM_SEQ_NO"), { QStringLiteral("3") });
    driver->press(Qt::Key_F5);
    put(QStringLiteral("dbeFAM_NAME"), QStringLiteral("박막내"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(rows("SELECT FAM_SEQ_NO, FAM_NAME FROM QI310MS WHERE EMP_NO = '17240001' ORDER BY FAM_SEQ_NO"),
        (QStringList { "1|박부인", "3|박막내", "4|박넷째" }));
    snapshot(f, QStringLiteral("QII340"));
}

// ---- Applications

TEST_F(TicketsTest, AMemberWithoutAnApplicationIsListedWithTheDayAndNothingTicked)
{
    // Gives the first family member a stored application and leaves the second without one, so
    // that one search shows both kinds of row.
    exec("INSERT INTO QI320MS (EMP_NO, FACI_APPL_DATE, FACI_APPL_SEQ_NO, FACI_FAM_NAME, FACI_JOO_LIFT, FACI_GONDORA) "
         "VALUES ('10000001', '2026-01-10', 1, '김아내', '1', '0')");
    auto *f = applications();
    ASSERT_EQ(f->rgrGrid->rowCount(), 2);
    // The stored '1' appears as Y and '0' as N, and the twentieth column carries the application
    // number 1.
    EXPECT_EQ(gridRow(f->rgrGrid, 0).mid(0, 20),
        (QStringList { "N", "2026-01-10", "10000001", "01", "배우자", "김아내", "Y", "N", "", "N", "N", "N", "N", "N",
            "N", "N", "N", "", "", "1" }));
    // Nothing is stored for this member: the day comes from the search, the ticks are N and the
    // application number is empty.
    EXPECT_EQ(gridRow(f->rgrGrid, 1).mid(0, 20),
        (QStringList { "N", "2026-01-10", "10000001", "02", "자녀", "김첫째", "N", "N", "", "N", "N", "N", "N", "N",
            "N", "N", "N", "", "", "" }));
    EXPECT_EQ(f->Edit1->text(), QStringLiteral("20260110"));
    // A number that is not eight characters long is refused before any query.
    dialogs.clear();
    driver->press(Qt::Key_F8);
    f->person->edtSearchEMP_NO->setText(QStringLiteral("1000000"));
    driver->press(Qt::Key_F3);
    EXPECT_EQ(texts(), QStringList { QStringLiteral("사원번호가 입력되지 않았습니다. 확인바랍니다.") });
}

TEST_F(TicketsTest, AnIssueMarksTheRowsLocksThemAndLowersTheRemainingTickets)
{
    // Has to exist before the save, as it records the procedure calls made from here on.
    test::RecordedProc calls(QStringLiteral("PR_QII320MS_01"));
    auto *f = applications();
    EXPECT_EQ(gridColumn(f->allowance->rgrResult, 1), (QStringList { "4", "2", "1", "1", "2", "1", "1", "1" }));
    EXPECT_EQ(f->allowance->limits.at(0)->text(), QStringLiteral("4"));
    EXPECT_EQ(f->rgrIssue->rowCount(), 0);
    // Two different lift ticks for the first member and one gondola tick for the second; the
    // counts further down follow from these three.
    f->ToggleCheck(0, Col::JooLift);
    f->ToggleCheck(0, Col::HooLift);
    f->ToggleCheck(1, Col::Gondora);

    // A declined save opens no viewer and writes nothing.
    dialogs.answer(QMessageBox::No);
    f->BitBtn1->click();
    EXPECT_TRUE(viewers<TfrmQIR330>().isEmpty());
    // The table was empty before, so a count of 0 shows that the ticks were held in the grid alone
    // until the question was answered.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QI320MS"), QStringLiteral("0"));

    f->rgrGrid->setCurrentCell(1, Col::FamName);
    dialogs.answer(QMessageBox::Yes);
    f->BitBtn1->click();
    // The issue number is the server's day followed by four digits. No ticket has been issued yet,
    // so the first one ends in 0001.
    const QString number = serverDay() + QStringLiteral("0001");
    // One procedure call for each of the two ticked rows, and both rows then carry the same
    // number.
    ASSERT_EQ(calls.calls.size(), 2);
    EXPECT_EQ(calls.calls.at(0).value("AU_CHK"), QStringLiteral("P"));
    EXPECT_EQ(calls.calls.at(0).value("AEDITSTATUS"), QStringLiteral("1"));
    EXPECT_EQ(gridColumn(f->rgrGrid, Col::ChkYn), (QStringList { "Y", "Y" }));
    EXPECT_EQ(gridColumn(f->rgrGrid, Col::PublNo), (QStringList { number, number }));
    const auto opened = viewers<TfrmQIR330>();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.first()->Rdviewer401->parameters(), QStringLiteral("/rp [") + number + u']');
    EXPECT_TRUE(opened.first()->Rdviewer401->address().endsWith(QStringLiteral("/faci_print.mrd")));
    // Red on grey, and no more changes.
    EXPECT_EQ(cellColor(f->rgrGrid, 0, Col::ChkYn, Qt::ForegroundRole), QColor(Qt::red));
    EXPECT_EQ(cellColor(f->rgrGrid, 0, Col::ChkYn, Qt::BackgroundRole), QColor(128, 128, 128));
    // The edit triggers belong to the whole grid and not to a row, so an issued row is made
    // current before they are read.
    f->rgrGrid->setCurrentCell(0, Col::FamName);
    EXPECT_EQ(f->rgrGrid->editTriggers(), QAbstractItemView::NoEditTriggers);
    // A direct call passes by the grid's editing, so ToggleCheck has to refuse an issued row by
    // itself.
    f->ToggleCheck(0, Col::School);
    EXPECT_EQ(f->rgrGrid->text(0, Col::School), QStringLiteral("N"));
    EXPECT_EQ(f->rgrIssue->rowCount(), 1);
    // Both lift ticks count towards the same ticket kind, hence 2 in the first count; the gondola
    // gives the 1 in the fifth.
    EXPECT_EQ(gridRow(f->rgrIssue, 0), (QStringList { number, "2026-01-10", "2", "0", "0", "0", "1", "0", "0", "0" }));
    // The remaining tickets are the allowance less the issue: 4 - 2 = 2 for the lift and 2 - 1 = 1
    // for the gondola, the others unchanged.
    EXPECT_EQ(gridColumn(f->allowance->rgrResult, 1), (QStringList { "2", "2", "1", "1", "1", "1", "1", "1" }));

    // A copied row applies again for the same member; the reprint shows the issue again.
    f->rgrGrid->setCurrentCell(1, Col::FamName);
    f->rgrGridDblClick();
    ASSERT_EQ(f->rgrGrid->rowCount(), 3);
    EXPECT_EQ(
        gridRow(f->rgrGrid, 2).mid(0, 6), (QStringList { "N", "2026-01-10", "10000001", "02", "자녀", "김첫째" }));
    EXPECT_EQ(cellColor(f->rgrGrid, 2, Col::ChkYn, Qt::BackgroundRole), QColor(Qt::red));
    f->rgrIssue->setCurrentCell(0, 0);
    f->bbt_RePrint->click();
    // The first viewer is still open, so the reprint makes two.
    EXPECT_EQ(viewers<TfrmQIR330>().size(), 2);
}

TEST_F(TicketsTest, ContractorStaffFindTheirClassAndAClassWithoutAllowanceShowsNothing)
{
    auto *f = open<TfrmQII330>();
    f->person->rbtCls_old->setChecked(true);
    // A name goes into the number box; the key handler looks it up and replaces it with the
    // employee number.
    f->person->edtSearchEMP_NO->setText(QStringLiteral("용역일"));
    f->person->edtSearchEMP_NOKeyDown();
    EXPECT_EQ(f->person->edtSearchEMP_NO->text(), QStringLiteral("17240001"));
    EXPECT_EQ(f->person->wlbSearchEMP_K_NAME->text(), QStringLiteral("용역일"));
    driver->press(Qt::Key_F3);
    EXPECT_EQ(gridColumn(f->allowance->rgrResult, 1), QStringList(8, QStringLiteral("3")));
    EXPECT_EQ(gridColumn(f->rgrGrid, Col::FamName), QStringList { "박부인" });

    driver->press(Qt::Key_F8);
    // This person's class has no allowance: the result grid and the limits stay empty, yet the
    // family members are still listed.
    f->person->edtSearchEMP_NO->setText(QStringLiteral("13240001"));
    driver->press(Qt::Key_F3);
    EXPECT_EQ(f->allowance->rgrResult->rowCount(), 0);
    for (auto *l : f->allowance->limits)
        EXPECT_EQ(l->text(), QString());
    EXPECT_EQ(gridColumn(f->rgrGrid, Col::FamName), QStringList { "곤딸" });
}

TEST_F(TicketsTest, AFailingRowRollsTheWholeSaveBack)
{
    exec("INSERT INTO QI320MS (EMP_NO, FACI_APPL_DATE, FACI_APPL_SEQ_NO, FACI_FAM_NAME, FACI_JOO_LIFT) "
         "VALUES ('10000001', '2026-01-10', 1, '김아내', '1')");
    auto *f = applications();
    // Issued elsewhere after the search.
    exec("UPDATE QI320MS SET FACI_PUBL_NO = '202601100009'");
    // One new row for the second member and one change to the issued row, saved together.
    f->ToggleCheck(1, Col::JooLift);
    f->ToggleCheck(0, Col::HooLift);
    dialogs.answer(QMessageBox::Yes);
    f->bbtSave->click();
    ASSERT_FALSE(texts().isEmpty());
    EXPECT_TRUE(texts().last().contains(QStringLiteral("이미 발급된 이용권은 수정할 수 없습니다.")))
        << texts().last().toStdString();
    // Neither part was kept: there is no row for the second member, and the second lift tick of
    // the first is still empty.
    EXPECT_EQ(rows("SELECT FACI_FAM_NAME, FACI_HOO_LIFT FROM QI320MS"), QStringList { "김아내|" });

    // Saved with the Save button the rows are not issued.
    exec("UPDATE QI320MS SET FACI_PUBL_NO = NULL");
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    f->bbtSave->click();
    EXPECT_EQ(rows("SELECT FACI_FAM_NAME, FACI_JOO_LIFT, FACI_HOO_LIFT, COALESCE(FACI_PUBL_NO, '') FROM QI320MS "
                   "ORDER BY FACI_APPL_SEQ_NO"),
        (QStringList { "김아내|1|1|", "김첫째|1|0|" }));
    EXPECT_TRUE(viewers<TfrmQIR330>().isEmpty());
    snapshot(f, QStringLiteral("QII330"));
}

TEST_F(TicketsTest, TheUsageReportOpensWithThePeriodAsEightDigitsInAdjacentBrackets)
{
    // The dates are entered with hyphens and reach the report without them: 2025-12-01 becomes
    // 20251201.
    auto *f = open<TfrmQIS220>();
    f->medSearchWORK_FROM_DATE->setText(QStringLiteral("2025-12-01"));
    f->medSearchWORK_TO_DATE->setText(QStringLiteral("2026-02-28"));
    driver->press(Qt::Key_F3);
    EXPECT_EQ(f->Rdviewer401->parameters(), QStringLiteral("/rp [20251201][20260228]"));
    EXPECT_TRUE(f->Rdviewer401->address().endsWith(QStringLiteral("/EMP_LIFT_RESULT.mrd")));
}

} // namespace
