/*
 * Runs the contractor screens against the fixture's database and checks both what they show and
 * what they leave in the tables. Rows are inserted directly, a form is opened and driven by keys
 * (F3 search, F4 new, F5 edit, F9 delete, F2 save), then its data sets, the scripted dialogs'
 * texts and the stored rows are compared. The company, pay-month and category screens meet in
 * QI090MS, the headcount per contractor code and day: a row there blocks a company's deletion,
 * marks a day as registered and counts towards the category totals. Answers to questions have to
 * be queued before the key that raises them.
 */
#include "facilities/contractors/QII070.h"
#include "facilities/contractors/QII075.h"
#include "facilities/contractors/QII095.h"
#include "facilities/tickets/QIH153.h"
#include "framework/lib/WorkPeriod.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/facilities/contractors/ContractorFixture.h"

#include <memory>

using namespace insa;

namespace {

class ContractorsTest : public test::ContractorFixture
{
protected:
    // Inserts a company straight into QI080MS, past the entry checks of the screen. Dates are
    // yyyy-MM-dd text, an empty end stands for an open contract, and the manager is the employee
    // number by which a user without the HR right gets to see the company.
    void contractor(const char *code, const char *name, const char *bgn, const char *end, const char *manager = "")
    {
        db::Query q(db(),
            QStringLiteral("INSERT INTO QI080MS (MPCM_CODE, MPCM_NAME, MPCM_BGN_DATE, MPCM_END_DATE, "
                           "MPCM_PERS_CNT, MPCM_MANAGER) VALUES (:pCODE, :pNAME, :pBGN, :pEND, '5', :pMAN)"));
        q.bindAll({ { "pCODE", code }, { "pNAME", QString::fromUtf8(name) }, { "pBGN", bgn }, { "pEND", end },
            { "pMAN", manager } });
        q.exec();
    }

    // Inserts the headcount of one code and day. No company has to exist for the code, which lets
    // the category tests use bare codes such as 01 next to the four-digit 0101.
    void headcount(const QString &code, const QString &day, int work, int holi, const QString &rem = {})
    {
        db::Query q(db(),
            QStringLiteral("INSERT INTO QI090MS (MPCM_CODE, MPCM_DATE, MPCM_WORK_CNT, MPCM_HOLI_CNT, "
                           "MPCM_REM) VALUES (:pCODE, :pDATE, :pWORK, :pHOLI, :pREM)"));
        q.bindAll({ { "pCODE", code }, { "pDATE", day }, { "pWORK", work }, { "pHOLI", holi }, { "pREM", rem } });
        q.exec();
    }
};

// ---- The contractor staff picker

TEST_F(ContractorsTest, ThePickerTakesTheCurrentRowOnCloseAndNothingFromAnEmptyList)
{
    // Two of the three names contain the typed 길, and one of those two has an end date in the
    // past. The single row expected below therefore shows that both the name and the end date
    // filter.
    exec("INSERT INTO QI120MS (MPCM_NO, MPCM_K_NAME) VALUES ('17250001', '홍길동')");
    exec("INSERT INTO QI120MS (MPCM_NO, MPCM_K_NAME, MPCM_END_DATE) VALUES ('17250002', '김길수', '2025-01-31')");
    exec("INSERT INTO QI120MS (MPCM_NO, MPCM_K_NAME) VALUES ('13250001', '박철수')");
    {
        const std::unique_ptr<TfrmQIH153> picker(forms::createForm<TfrmQIH153>());
        picker->edtSearchEMP_NO->setText(QStringLiteral("길"));
        picker->bbtSearchClick();
        ASSERT_EQ(picker->rgrGrid->rowCount(), 1); // the ended one is not offered
        // Nothing is selected by hand: closing the picker takes the row the list stands on after
        // the search.
        picker->bbtCloseClick();
        EXPECT_EQ(picker->PickedCode, QStringLiteral("17250001"));
        EXPECT_EQ(picker->PickedName, QStringLiteral("홍길동"));
    }
    {
        // A fresh picker, so that a code or name picked in the block above cannot show up here.
        const std::unique_ptr<TfrmQIH153> picker(forms::createForm<TfrmQIH153>());
        picker->edtSearchEMP_NO->setText(QStringLiteral("없는이름"));
        picker->bbtSearchClick();
        picker->bbtCloseClick();
        EXPECT_EQ(picker->PickedCode, QString());
        EXPECT_EQ(picker->PickedName, QString());
    }
}

// ---- Contractor companies

TEST_F(ContractorsTest, ACompanyNeedsANonZeroCodeANameAStartAndANonZeroHeadcount)
{
    auto *f = open<TfrmQII070>();
    search();
    // Each case spoils one value and keeps the others valid, so its message can only come from
    // that value. A code of zeros counts as missing like an empty one, a name of blanks too, and
    // 20251399 fails for its month 13, while an empty end date is accepted.
    const struct
    {
        const char *code, *name, *bgn, *end, *count, *message;
    } cases[] = {
        { "0000", "경비업체", "20250101", "", "5", "용역업체 코드를 제대로 입력하세요." },
        { "", "경비업체", "20250101", "", "5", "용역업체 코드를 제대로 입력하세요." },
        { "0101", "  ", "20250101", "", "5", "용역업체명을 제대로 입력하세요." },
        { "0101", "경비업체", "", "", "5", "계약시작일을 제대로 입력하세요." },
        { "0101", "경비업체", "20250101", "20251399", "5", "계약만료일을 제대로 입력하세요." },
        { "0101", "경비업체", "20250101", "", "0", "계약 인원수를 제대로 입력하세요." },
        { "0101", "경비업체", "20250101", "", "", "계약 인원수를 제대로 입력하세요." },
    };
    for (const auto &c : cases) {
        dialogs.clear();
        // F4 is pressed for the first case only. A refused save stays in mode 3, the entry of a
        // new record, and the later cases overwrite the same unsaved record.
        if (f->Mode != 3)
            driver->press(Qt::Key_F4);
        driver->type(QStringLiteral("dedMPCM_CODE"), QString::fromUtf8(c.code));
        driver->type(QStringLiteral("dedMPCM_NAME"), QString::fromUtf8(c.name));
        f->medMPCM_BGN_DATE->setText(QString::fromUtf8(c.bgn));
        f->medMPCM_END_DATE->setText(QString::fromUtf8(c.end));
        driver->type(QStringLiteral("dedMPCM_PERS_CNT"), QString::fromUtf8(c.count));
        // Moves the focus off the headcount, so that its exit handling has run before F2 saves.
        driver->focus(QStringLiteral("dedMPCM_NAME"));
        driver->press(Qt::Key_F2);
        EXPECT_TRUE(texts().contains(QString::fromUtf8(c.message)))
            << c.message << " / " << texts().join(u',').toStdString();
        EXPECT_EQ(f->Mode, 3);
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QI080MS"), "0");

    dialogs.clear();
    // The record still holds the last case's values, of which only the headcount was missing.
    // Typing 12 is enough to make it valid, and the empty end date is stored as blank.
    driver->type(QStringLiteral("dedMPCM_PERS_CNT"), QStringLiteral("12"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(texts(), QStringList());
    EXPECT_EQ(rows("SELECT MPCM_CODE, MPCM_NAME, MPCM_BGN_DATE, MPCM_END_DATE, MPCM_PERS_CNT FROM QI080MS"),
        QStringList { "0101|경비업체|2025-01-01||12" });

    // The same code again is a duplicate.
    driver->press(Qt::Key_F4);
    // The dialogs are not cleared again: the successful save left no text, so the exact comparison
    // below admits the duplicate message alone.
    driver->type(QStringLiteral("dedMPCM_CODE"), QStringLiteral("0101"));
    driver->type(QStringLiteral("dedMPCM_NAME"), QStringLiteral("다른업체"));
    f->medMPCM_BGN_DATE->setText(QStringLiteral("20250101"));
    driver->type(QStringLiteral("dedMPCM_PERS_CNT"), QStringLiteral("3"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(texts(), QStringList { QStringLiteral("용역업체코드 : 0101\r\r같은 자료가 이미 존재합니다.") });
}

TEST_F(ContractorsTest, ACompanyWithHeadcountsIsNotDeletedWhileStaffDoNotBlock)
{
    // The two companies differ in what refers to them: 0101 has a headcount row, 0102 a staff
    // member. The first must stop the delete, the second must not.
    contractor("0101", "경비업체", "2025-01-01", "");
    contractor("0102", "미화업체", "2025-01-01", "");
    headcount("0101", "2025-02-01", 3, 1);
    exec("INSERT INTO QI120MS (MPCM_NO, MPCM_CODE, MPCM_K_NAME) VALUES ('17250001', '0102', '홍길동')");
    auto *f = open<TfrmQII070>();
    search();
    ASSERT_EQ(column(f->cdsDef, "MPCM_CODE"), (QStringList { "0102", "0101" }));
    f->cdsDef->locate(QStringLiteral("MPCM_CODE"), { QStringLiteral("0101") });
    // No answer is queued here, because the refusal comes without a confirming question; the
    // single expected text shows that too.
    driver->press(Qt::Key_F9);
    EXPECT_EQ(texts(),
        QStringList { QStringLiteral("용역업체코드 : 0101\r용역업체명　 : 경비업체\r\r해당 용역회사를 "
                                     "다른곳에서 사용하고 있으므로, 삭제 할수 없습니다.") });
    f->cdsDef->locate(QStringLiteral("MPCM_CODE"), { QStringLiteral("0102") });
    // This delete does ask, so the Yes has to be waiting before F9 is pressed.
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(rows("SELECT MPCM_CODE FROM QI080MS"), QStringList { "0101" });
}

// ---- Monthly headcount entry (pay base day 16: month 202502 runs 2025-01-16 to 2025-02-15)

TEST_F(ContractorsTest, TheMonthListsContractsCoveringThePeriodAndOthersSeeTheirOwnOnly)
{
    // The contracts sit on the edges of 2025-01-16 to 2025-02-15. 0101 starts one day late and
    // 0102 ends one day early, so both drop out, while 0104 matches the period to the day and
    // stays. 0103 has no end and covers it as well.
    contractor("0101", "늦게시작", "2025-01-17", "");
    contractor("0102", "일찍종료", "2024-01-01", "2025-02-14");
    contractor("0103", "계속", "2024-01-01", "", "10000002");
    contractor("0104", "꼭맞음", "2025-01-16", "2025-02-15", "10000001");
    auto *f = open<TfrmQII075>();
    f->medSearchWORK_MONT->setText(QStringLiteral("202502"));
    search();
    EXPECT_EQ(column(f->cdsMpcm, "MPCM_CODE"), (QStringList { "0103", "0104" }));
    // 16 days from January 16 to 31 and 15 from February 1 to 15 make the 31 rows.
    EXPECT_EQ(column(f->cdsDef, "FDATE").size(), 31);
    EXPECT_EQ(column(f->cdsDef, "FDATE").value(0), QStringLiteral("2025-01-16"));
    snapshot(f, QStringLiteral("QII075"));

    // The driver works on the form and goes first. Deleting the form clears the QPointer, so the
    // fixture can open another one and its TearDown does not delete the old one twice.
    driver.reset();
    delete m_form.data();
    SessionEmpNo = QStringLiteral("10000002");
    f = open<TfrmQII075>();
    f->medSearchWORK_MONT->setText(QStringLiteral("202502"));
    search();
    // Of the two companies that cover the month, 0103 is the one managed by 10000002; 0104 belongs
    // to the other user and disappears.
    EXPECT_EQ(column(f->cdsMpcm, "MPCM_CODE"), QStringList { "0103" });
}

TEST_F(ContractorsTest, DaysAreChangedByHrAnyTimeAndByOthersFromTodayOn)
{
    // The contract starts in 2000 and has no end, so it covers whatever day the test runs on. Its
    // manager is the user without the HR right, who would otherwise not see the company at all.
    contractor("0101", "경비업체", "2000-01-01", "", "10000002");
    // The offsets count from the database's date, not from this machine's clock, which may be on
    // another day.
    const QDate server = QDate::fromString(db().serverDate(), QStringLiteral("yyyy-MM-dd"));
    // Editing needs the HR right or a day from today on; deleting needs a registered row besides.
    // Yesterday with a row is thus open to HR in both ways and closed to the manager, and today
    // without a row can be edited but not deleted.
    const struct
    {
        int offset;
        bool hr, registered, edit, remove;
    } cases[] = {
        { -1, true, true, true, true },
        { -1, true, false, true, false },
        { -1, false, true, false, false },
        { -1, false, false, false, false },
        { 0, false, true, true, true },
        { 0, false, false, true, false },
        { 1, false, true, true, true },
        { 1, false, false, true, false },
        { 1, true, true, true, true },
    };
    for (const auto &c : cases) {
        const QString day = server.addDays(c.offset).toString(QStringLiteral("yyyy-MM-dd"));
        exec("DELETE FROM QI090MS");
        if (c.registered)
            headcount(QStringLiteral("0101"), day, 2, 1);
        driver.reset();
        delete m_form.data();
        SessionEmpNo = c.hr ? QStringLiteral("10000001") : QStringLiteral("10000002");
        auto *f = open<TfrmQII075>();
        // The pay month is not always the calendar month of the day: with base day 16, 2025-01-20
        // falls into 202502. Searching the calendar month could miss the day.
        f->medSearchWORK_MONT->setText(PayMonthOf(day, QStringLiteral("16")));
        search();
        ASSERT_TRUE(f->cdsDef->locate(QStringLiteral("FDATE"), { day })) << day.toStdString();
        EXPECT_EQ(f->bbtEdit->isEnabled(), c.edit) << c.offset << c.hr << c.registered;
        EXPECT_EQ(f->bbtDelete->isEnabled(), c.remove) << c.offset << c.hr << c.registered;
    }
}

TEST_F(ContractorsTest, ADeletedDayIsInsertedAgainBySave)
{
    contractor("0101", "경비업체", "2024-01-01", "");
    headcount("0101", "2025-02-03", 4, 1, "메모");
    auto *f = open<TfrmQII075>();
    f->medSearchWORK_MONT->setText(QStringLiteral("202502"));
    search();
    ASSERT_TRUE(f->cdsDef->locate(QStringLiteral("FDATE"), { QStringLiteral("2025-02-03") }));
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QI090MS"), "0");
    // The delete removes the table row but not the day from the list: the data set stays on
    // 2025-02-03 and only its registered mark changes.
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("REG_YN")).asString(), QStringLiteral("N"));
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("FDATE")).asString(), QStringLiteral("2025-02-03"));

    driver->press(Qt::Key_F5);
    driver->type(QStringLiteral("dedMPCM_WORK_CNT"), QStringLiteral("6"));
    driver->focus(QStringLiteral("dedMPCM_REM"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(texts(),
        QStringList { QStringLiteral("용역업체 : [0101] 경비업체\r근무일자 : 2025-02-03\r\r삭제 하시겠습니까?") });
    // The holiday count is blank and not the former 1, so the save wrote a new row from what was
    // typed after the delete and brought nothing of the deleted one back.
    EXPECT_EQ(rows("SELECT MPCM_CODE, MPCM_DATE, MPCM_WORK_CNT, MPCM_HOLI_CNT FROM QI090MS"),
        QStringList { "0101|2025-02-03|6|" });
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("REG_YN")).asString(), QStringLiteral("Y"));
}

// ---- Work by category

TEST_F(ContractorsTest, TheCategoryViewListsTheCalendarMonth)
{
    // The total expected below is 6: 3 + 1 of code 0101 and 2 + 0 of code 01, work and holiday
    // counts together.
    headcount("0101", "2024-12-05", 3, 1);
    headcount("01", "2024-12-05", 2, 0);
    auto *f = open<TfrmQII095>();
    f->medSearchWORK_MONT->setText(QStringLiteral("202412"));
    search();
    const QStringList days = column(f->cdsDate, "FDATE");
    // The list runs from the first to the last of December. The pay base day 16, which shifts the
    // month of the headcount entry, has no effect here.
    ASSERT_EQ(days.size(), 31);
    EXPECT_EQ(days.first(), QStringLiteral("2024-12-01"));
    EXPECT_EQ(days.last(), QStringLiteral("2024-12-31"));
    // The totals cover every contractor code of the day.
    ASSERT_TRUE(f->cdsDate->locate(QStringLiteral("FDATE"), { QStringLiteral("2024-12-05") }));
    EXPECT_EQ(f->cdsDate->fieldByName(QStringLiteral("TOT_CNT")).asString(), QStringLiteral("6"));
}

// A registered day's save updates the categories it has and creates none; an unregistered day's
// save writes all ten; a delete removes the category rows of the day.
TEST_F(ContractorsTest, ADaysSaveUpdatesTheRowsItHasAndANewDayGetsAllTen)
{
    // Tomorrow is counted from the database's date, as the day limits are.
    const QDate tomorrow = QDate::fromString(db().serverDate(), QStringLiteral("yyyy-MM-dd")).addDays(1);
    const QString day = tomorrow.toString(QStringLiteral("yyyy-MM-dd"));
    // A second day of the same month, without rows.
    const QString other = tomorrow.addDays(tomorrow.day() == 1 ? 1 : -1).toString(QStringLiteral("yyyy-MM-dd"));
    // 01 and 03 are categories with a row, 02 and 10 have none, and 0101 is a company's own code
    // that the category save and delete must leave alone.
    headcount("01", day, 3, 1, "경비메모");
    headcount("03", day, 5, 2);
    headcount("0101", day, 7, 0);
    auto *f = open<TfrmQII095>();
    f->medSearchWORK_MONT->setText(day.left(4) + day.mid(5, 2));
    search();
    ASSERT_TRUE(f->cdsDate->locate(QStringLiteral("FDATE"), { day }));
    // The number in a field name is the category: WORK_CNT1 shows the row of code 01, HOLI_CNT3
    // that of 03. Category 02 has no row and shows 0.
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("WORK_CNT1")).asString(), QStringLiteral("3"));
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("WORK_CNT2")).asString(), QStringLiteral("0"));
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("HOLI_CNT3")).asString(), QStringLiteral("2"));
    snapshot(f, QStringLiteral("QII095"));

    driver->press(Qt::Key_F5);
    driver->type(QStringLiteral("dedWORK_CNT1"), QStringLiteral("4"));
    // Category 10 has no row on this day, so its 4 is not stored; the rows read below contain no
    // code 10.
    driver->type(QStringLiteral("dedWORK_CNT10"), QStringLiteral("4"));
    driver->focus(QStringLiteral("dedHOLI_CNT10"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(rows("SELECT MPCM_CODE, MPCM_WORK_CNT, MPCM_HOLI_CNT, MPCM_REM FROM QI090MS WHERE MPCM_DATE = '" + day
                  + "' ORDER BY MPCM_CODE"),
        (QStringList { "01|4|1|경비메모", "0101|7|0|", "03|5|2|" }));

    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    // The delete took 01 and 03 and left the four-digit code of the same day.
    EXPECT_EQ(rows("SELECT MPCM_CODE FROM QI090MS"), QStringList { "0101" });

    ASSERT_TRUE(f->cdsDate->locate(QStringLiteral("FDATE"), { other }));
    driver->press(Qt::Key_F5);
    driver->type(QStringLiteral("dedWORK_CNT10"), QStringLiteral("4"));
    driver->focus(QStringLiteral("dedHOLI_CNT10"));
    driver->press(Qt::Key_F2);
    // One count was typed, yet ten rows are there: a day without category rows gets the full set
    // at its first save.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QI090MS WHERE MPCM_DATE = '" + other + "'"), "10");
    EXPECT_EQ(scalar("SELECT MPCM_WORK_CNT FROM QI090MS WHERE MPCM_DATE = '" + other + "' AND MPCM_CODE = '10'"), "4");
}

} // namespace
