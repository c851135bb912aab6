/*
 * Drives the canteen screens the way a user does, with key presses and scripted dialog answers,
 * and then compares the messages, the form fields and the database rows. F4 starts a new row (Mode
 * 3), F5 edits one (Mode 2), F2 saves, F8 cancels, F9 deletes and F11 issues tickets; Mode 1 is
 * plain browsing. Rows must be in the database before the search that loads them into a form, and
 * dialog answers must be queued before the key that opens the dialog. Card tests put a fake serial
 * device behind the form's port, except one that reads through a pseudo-terminal. Report tests
 * compare the operations sent to the viewer, not a rendered report.
 */
#include "database/procs/facilities/MealTickets.h"
#include "facilities/canteen/QII130.h"
#include "facilities/canteen/QII140.h"
#include "facilities/canteen/QIP130.h"
#include "facilities/canteen/QIS150.h"
#include "facilities/canteen/QIS210.h"
#include "framework/lib/CodeSql.h"
#include "framework/lookup/DeptBtn.h"
#include "framework/lookup/PopupBtn.h"
#include "platform/data/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/db/StoredProc.h"
#include "platform/serial/CardReader.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/StatusBar.h"
#include "tests/facilities/contractors/ContractorFixture.h"
#include "tests/platform/print/PdfText.h"
#include "tests/support/FakeSerialDevice.h"

#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <fcntl.h>
#include <stdlib.h>
#include <tuple>
#include <unistd.h>

using namespace insa;

namespace {

class CanteenTest : public test::ContractorFixture
{
protected:
    // Reads the current row of the form's dataset, so the result depends on the last search,
    // locate or new row.
    QString value(TfrmRecordForm *f, const char *field) const
    {
        return f->cdsDef->fieldByName(QLatin1String(field)).asString();
    }
    void setValue(TfrmRecordForm *f, const char *field, const QString &text)
    {
        // This writes to the dataset, not to the control, so nothing is typed and no field is
        // left. Tests that need the look-up on leaving a field use enter instead.
        f->cdsDef->fieldByName(QLatin1String(field)).setAsString(text);
    }
};

// ---- Meal tickets

class MealTicketTest : public CanteenTest
{
protected:
    void SetUp() override
    {
        CanteenTest::SetUp();
        // Only the path is set here; the file appears when a test prints to it.
        pdf = dir.filePath(QStringLiteral("tickets.pdf"));
    }

    // Puts a request straight into the table, past the form and its numbering, so a test can
    // choose the number. The use date is fixed at 2009-03-10, which the confirmation text of the
    // printing test repeats.
    void request(const char *no, int breakfasts, int lunches, int dinners, const char *dept = "1000")
    {
        db::Query q(db(),
            QStringLiteral("INSERT INTO QI130MS (FOOD_NO, FOOD_APPL_DATE, FOOD_ACC_DEPT_CODE, "
                           "FOOD_BREAKFAST_CNT, FOOD_LUNCH_CNT, FOOD_DINNER_CNT) VALUES (:pNO, "
                           "'2009-03-10', :pDEPT, :pB, :pL, :pD)"));
        q.bindAll({ { "pNO", no }, { "pDEPT", dept }, { "pB", breakfasts }, { "pL", lunches }, { "pD", dinners } });
        q.exec();
    }

    TfrmQII130 *openAt(const char *foodNo)
    {
        auto *f = open<TfrmQII130>();
        // The search loads the rows that locate looks through, so the request must have been
        // inserted before this is called.
        search();
        // An ASSERT would not compile here, because it returns without a value and this function
        // returns the form.
        EXPECT_TRUE(f->cdsDef->locate(QStringLiteral("FOOD_NO"), { QString::fromLatin1(foodNo) }));
        return f;
    }

    // Issues (prints) the current request, answering Yes.
    void issue()
    {
        // Drops the messages of earlier steps, so texts() afterwards shows this attempt alone. A
        // printer file queued before the call has to survive this, as the printing test relies on
        // it.
        dialogs.clear();
        dialogs.answer(QMessageBox::Yes);
        driver->press(Qt::Key_F11);
    }

    // The page count comes from the text read out of the PDF; callers skip their page check when
    // it is 0.
    int pdfPages() { return int(test::pdfPageTexts(pdf).size()); }

    // The directory and the PDF in it are removed when the fixture is destroyed.
    QTemporaryDir dir;
    QString pdf;
};

TEST_F(MealTicketTest, RequestNumbersComeFromTheServerMonthInOrder)
{
    auto *f = open<TfrmQII130>();
    // Replaces the server's date so that the month part of the number is fixed: 2009-03 gives
    // 0903, followed by a four-digit count.
    f->ServerDate = [] { return QStringLiteral("2009-03-05"); };
    search();
    for (const char *expected : { "09030001", "09030002" }) {
        driver->press(Qt::Key_F4);
        // A new row starts with zero counts, which is why only the lunch count is typed below.
        EXPECT_EQ(value(f, "FOOD_BREAKFAST_CNT"), "0");
        // The use date lies in April while the save happens in March, so a number taken from the
        // wrong date would start with 0904.
        f->medFOOD_APPL_DATE->setText(QStringLiteral("20090410"));
        setValue(f, "FOOD_ACC_DEPT_CODE", QStringLiteral("1000"));
        driver->type(QStringLiteral("dedFOOD_LUNCH_CNT"), QStringLiteral("3"));
        driver->press(Qt::Key_F2);
        EXPECT_EQ(texts(), QStringList());
        EXPECT_EQ(value(f, "FOOD_NO"), expected);
    }
    // The number follows the day of the save, not the use date.
    EXPECT_EQ(rows("SELECT FOOD_NO, FOOD_APPL_DATE, FOOD_ACC_DEPT_CODE, FOOD_BREAKFAST_CNT, FOOD_LUNCH_CNT, "
                   "FOOD_DINNER_CNT, U_EMP_NO FROM QI130MS ORDER BY FOOD_NO"),
        QStringList({ "09030001|2009-04-10|1000|0|3|0|10000001", "09030002|2009-04-10|1000|0|3|0|10000001" }));
    search();
    // The department name, the total (0 + 3 + 0) and the mark are not columns of the insert; they
    // are checked after a fresh search. X is the mark before any ticket exists, and a printed
    // request shows ○.
    EXPECT_EQ(column(f->cdsDef, "FOOD_ACC_DEPT_NAME"), QStringList({ "영업팀", "영업팀" }));
    EXPECT_EQ(column(f->cdsDef, "FOOD_TOT_CNT"), QStringList({ "3", "3" }));
    EXPECT_EQ(column(f->cdsDef, "YN"), QStringList({ "X", "X" }));
}

TEST_F(MealTicketTest, ARequestNeedsADateADepartmentAndWholeCounts)
{
    // Each case spoils a single field and leaves the others valid, so the message shows which
    // check refused the row.
    const struct
    {
        const char *date, *dept, *breakfasts, *message;
    } cases[] = {
        { "", "1000", "1", "사용일자를 제대로 입력하세요." },
        { "20090230", "1000", "1", "사용일자를 제대로 입력하세요." },
        { "20090310", "", "1", "회계부서를 입력하세요." },
        { "20090310", "1000", "-1", "신청수를 제대로 입력하세요." },
    };
    auto *f = open<TfrmQII130>();
    search();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        // A refused save stays in the new row, so F4 is needed only for the first case; the later
        // ones correct that same row.
        if (f->Mode != 3)
            driver->press(Qt::Key_F4);
        dialogs.clear();
        f->medFOOD_APPL_DATE->setText(QLatin1String(c.date));
        setValue(f, "FOOD_ACC_DEPT_CODE", QLatin1String(c.dept));
        setValue(f, "FOOD_BREAKFAST_CNT", QString::fromLatin1(c.breakfasts));
        driver->press(Qt::Key_F2);
        // Looks for the expected text among the messages, so further messages do not fail the
        // case.
        EXPECT_TRUE(texts().contains(QString::fromUtf8(c.message))) << texts().join(u',').toStdString();
        EXPECT_EQ(f->Mode, 3);
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QI130MS"), "0");
    // An empty count is 0.
    dialogs.clear();
    // Still the row of the last case: its department is valid, so the date and the emptied count
    // are all that is set.
    f->medFOOD_APPL_DATE->setText(QStringLiteral("20090310"));
    setValue(f, "FOOD_BREAKFAST_CNT", QString());
    driver->press(Qt::Key_F2);
    EXPECT_EQ(texts(), QStringList());
    EXPECT_EQ(scalar("SELECT FOOD_BREAKFAST_CNT FROM QI130MS"), "0");
}

TEST_F(MealTicketTest, FifteenTicketsPrintOnTwoSheetsOnceAndAgainAfterACancelledPrint)
{
    // 5 breakfasts and 10 lunches make 15 tickets; a sheet holds 12, so they need two.
    request("09030001", 5, 10, 0);
    auto *f = openAt("09030001");
    // No default printer, and none chosen in the printer dialog offered: the tickets exist but are
    // not counted as printed, and the message says why.
    issue();
    EXPECT_EQ(texts(),
        QStringList({ "신청번호 : [09030001] \r신청일자 : [2009-03-10] \r발급 하시겠습니까?",
            "기본 프린터가 지정되지 않았습니다.\r프린터를 선택하거나 PDF 파일로 저장하시겠습니까?",
            "신청번호[09030001] 식권을 출력하지 못했습니다.\r기본 프린터가 지정되지 않았습니다." }));
    // The tickets were stored before printing was tried, and a failed print must leave PRN_CNT at
    // 0 so that they can be printed later.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QI130DT WHERE PRN_CNT = 0"), "15");

    // Printed again without issuing anew, into the PDF file chosen in the printer dialog.
    dialogs.answerPrinterFile(pdf);
    issue();
    // Just the confirmation and the printer question are shown; a third message would be the
    // failure from before.
    EXPECT_EQ(texts().size(), 2) << texts().join(u',').toStdString();
    // Ordering by the third column, the lowest number, puts the kinds in issuing order. The
    // sequence runs on across the kinds, 001 to 005 and then 006 to 015, and the counts of 5 and
    // 10 show that the second attempt created no further tickets.
    EXPECT_EQ(rows("SELECT FOOD_KIND, COUNT(*), MIN(FOOD_NO_SEQ), MAX(FOOD_NO_SEQ), MIN(PRN_CNT), MAX(PRN_CNT) "
                   "FROM QI130DT GROUP BY FOOD_KIND ORDER BY 3"),
        QStringList({ "조식|5|09030001001|09030001005|1|1", "중식|10|09030001006|09030001015|1|1" }));
    if (const int pages = pdfPages()) {
        EXPECT_EQ(pages, 2);
    }
    EXPECT_EQ(value(f, "YN"), "○");

    // A printed request is not issued again.
    issue();
    EXPECT_EQ(texts().last(), "신청번호[09030001] 관련 식권은 이미 발급되었습니다.");
    EXPECT_EQ(dialogs.shown().last().caption, "출력불가");
    // PRN_CNT is still 1 on all 15 tickets, so the refused attempt printed nothing.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QI130DT WHERE PRN_CNT = 1"), "15");
}

TEST_F(MealTicketTest, TwelveTicketsFillOneSheet)
{
    // 6 lunches and 6 dinners fill the 12 boxes exactly, the edge at which a second, empty sheet
    // must not appear.
    request("09030002", 0, 6, 6);
    openAt("09030002");
    // With a default printer set, no printer question comes up and the tickets count as printed at
    // the first attempt.
    dialogs.setDefaultPrinterFile(pdf);
    issue();
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QI130DT WHERE PRN_CNT = 1"), "12");
    if (const int pages = pdfPages()) {
        EXPECT_EQ(pages, 1);
    }
}

TEST_F(MealTicketTest, AnIssuedRequestIsNeitherChangedNorDeleted)
{
    request("09030003", 1, 0, 0);
    auto *f = openAt("09030003");
    issue(); // no printer: issued, not printed
    // Issuing alone locks the request, even though nothing was printed. Both keys show the same
    // text and differ only in the caption.
    for (const auto &[key, caption] : { std::pair { Qt::Key_F5, "수정불가" }, std::pair { Qt::Key_F9, "삭제불가" } }) {
        dialogs.clear();
        driver->press(key);
        EXPECT_EQ(texts(), QStringList { "신청번호[09030003] 관련 식권이 발급되었으므로, 수정/삭제 할수 없습니다." });
        EXPECT_EQ(dialogs.shown().value(0).caption, caption);
        // The refusal comes before the form enters editing, so it stays in browsing.
        EXPECT_EQ(f->Mode, 1);
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QI130MS"), "1");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QI130DT"), "1");
}

TEST_F(MealTicketTest, TheStoredCodeIssuesOneTicketPerMealOnce)
{
    request("24050007", 1, 2, 0);
    // Runs the procedure and returns 0 on success or the database error code. The counts are
    // passed as text so that malformed ones can be sent too.
    auto call = [this](const char *no, const char *b, const char *l, const char *d) {
        db::StoredProc proc(db(), QStringLiteral("PR_QII130_01"));
        proc.setParam(QStringLiteral("pFOOD_NO"), no);
        proc.setParam(QStringLiteral("pFOOD_APPL_DATE"), "2024-05-20");
        proc.setParam(QStringLiteral("pFOOD_ACC_DEPT_CODE"), "1000");
        proc.setParam(QStringLiteral("pFOOD_BREAKFAST_CNT"), b);
        proc.setParam(QStringLiteral("pFOOD_LUNCH_CNT"), l);
        proc.setParam(QStringLiteral("pFOOD_DINNER_CNT"), d);
        proc.setParam(QStringLiteral("pU_EMP_NO"), "10000001");
        proc.setParam(QStringLiteral("pU_IP"), "10.1.2.3");
        try {
            proc.execProc();
        } catch (const db::DbError &e) {
            return e.nativeCode();
        }
        return 0;
    };
    // A number without a request gives 20945, and bad counts give 20000: negative, fractional or
    // not a number. 500 and 500 are valid one by one but make 1000 tickets, one more than a
    // three-digit sequence can number from 001.
    const struct
    {
        const char *no, *b, *l, *d;
        int code;
    } refusals[] = {
        { "24050099", "1", "0", "0", 20945 },
        { "24050007", "-1", "0", "0", 20000 },
        { "24050007", "1", "2.5", "0", 20000 },
        { "24050007", "1", "x", "0", 20000 },
        { "24050007", "500", "500", "0", 20000 },
    };
    for (const auto &r : refusals)
        EXPECT_EQ(call(r.no, r.b, r.l, r.d), r.code) << r.no << " " << r.b << " " << r.l;
    // No refused call may leave tickets behind; otherwise the successful call below would not
    // start at 001.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QI130DT"), "0");
    // An empty count is taken as 0, so this issues one breakfast and two lunches.
    EXPECT_EQ(call("24050007", "1", "2", ""), 0);
    EXPECT_EQ(rows("SELECT FOOD_NO_SEQ, FOOD_NO, FOOD_APPL_DATE, FOOD_KIND, PRN_CNT, U_EMP_NO FROM QI130DT ORDER BY 1"),
        QStringList({ "24050007001|24050007|2024-05-20|조식|0|10000001",
            "24050007002|24050007|2024-05-20|중식|0|10000001", "24050007003|24050007|2024-05-20|중식|0|10000001" }));
    // Repeating the call with the same meals is refused with a code of its own, as the request
    // already has tickets.
    EXPECT_EQ(call("24050007", "1", "2", "0"), 20946);
}

// The sheet itself: 15 tickets give a full sheet and one of three boxes; the picture of the first
// sheet and the PDF are kept for a look.
TEST_F(MealTicketTest, TheSheetLeavesOutTheBoxesWithoutATicket)
{
    QList<MealTicket> tickets;
    // The number is padded to three digits, so i = 1 gives 09030001001; the first five tickets are
    // breakfasts.
    for (int i = 1; i <= 15; ++i)
        tickets << MealTicket { QStringLiteral("09030001%1").arg(i, 3, 10, QLatin1Char('0')),
            QStringLiteral("2009-03-10"), i <= 5 ? QStringLiteral("조식") : QStringLiteral("중식"),
            QStringLiteral("영업팀"), QStringLiteral("관리자") };
    TfrmQIP130 form;
    form.SetTickets(tickets);
    // An ASSERT, because the checks below read the second page and need it to exist.
    ASSERT_EQ(form.qrpReport.prepare(), 2);
    // Counts the box frames placed on a page. Boxes without a ticket must not be placed at all, so
    // the count equals the tickets on that page.
    auto frames = [&form](int page) {
        int n = 0;
        for (const auto &placed : form.qrpReport.pages().at(page).items)
            n += placed.item->name().startsWith(QLatin1String("qrsFrame"));
        return n;
    };
    EXPECT_EQ(frames(0), 12);
    EXPECT_EQ(frames(1), 3);
    const print::Report::Page &second = form.qrpReport.pages().at(1);
    // Boxes are numbered from 0 on each page. The first sheet takes tickets 1 to 12, so box 0 of
    // the second holds ticket 13 and box 2 the last, ticket 15.
    EXPECT_EQ(second.text(QStringLiteral("qrdNo0")), "NO : 09030001013");
    EXPECT_EQ(second.text(QStringLiteral("qrdKind2")), "중식");
    EXPECT_EQ(second.text(QStringLiteral("qrdIssuer2")), "관리자 (인)");
    // Box 3 would be the sixteenth ticket; its title must be empty as well as its frame missing.
    EXPECT_EQ(second.text(QStringLiteral("qrlTitle3")), QString());
    // Without INSA_SCREEN_PNG_DIR the PDF goes to the current directory.
    const QDir out(qEnvironmentVariable("INSA_SCREEN_PNG_DIR", QDir::currentPath()));
    EXPECT_TRUE(form.qrpReport.exportPdf(out.filePath(QStringLiteral("QIP130.pdf"))));
    EXPECT_FALSE(test::writePagePng(form.qrpReport, 0, QStringLiteral("QIP130_page1")).isEmpty());
}

// ---- Canteen cards

class CanteenCardTest : public CanteenTest
{
protected:
    // Adds a labourer and two people of QI120MS to those of the base fixture. The second of the
    // two ended in 2020 and stands for a person who is no longer current.
    void SetUp() override
    {
        CanteenTest::SetUp();
        exec("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, LAB_BGN_DATE, DEPT_CODE, WORK_AREA) "
             "VALUES ('16250001', '박노무', '2025-01-02', '3000', '3000')");
        exec("INSERT INTO QI120MS (MPCM_NO, MPCM_K_NAME, MPCM_AFF_DEPT_CODE, MPCM_ACC_DEPT_CODE) "
             "VALUES ('17253450', '최용역', '1000', '1000')");
        exec("INSERT INTO QI120MS (MPCM_NO, MPCM_K_NAME, MPCM_END_DATE) VALUES ('17253451', '퇴직자', '2020-01-31')");
    }

    // Inserts a card row past the form. FOOD30 is N here but Y in the form's defaults, so a row
    // that kept its meals can be told from one that was filled anew.
    void card(const char *empNo, const char *cardNo)
    {
        db::Query q(db(),
            QStringLiteral("INSERT INTO QF010MS (EMP_NO, CARDNO_RF, FOOD10, FOOD30, FOOD50, FOOD60, FOODGBN, "
                           "LUNCHBOX, FOOD_BGN_DATE) VALUES (:pEMP, :pCARD, 'Y', 'N', 'Y', 'N', 'N', 'B', "
                           "'2025-01-01')"));
        q.bindAll({ { "pEMP", empNo }, { "pCARD", cardNo } });
        q.exec();
    }

    TfrmQII140 *openCards()
    {
        auto *f = open<TfrmQII140>();
        auto device = std::make_unique<test::FakeSerialDevice>();
        // The plain pointer is taken before ownership moves to the port; it serves to send
        // readings and to see whether the port is open, and must not be deleted here.
        reader = device.get();
        f->ComPort1->setDevice(std::move(device));
        f->ComPort1->setPortName(QStringLiteral("/dev/ttyUSB0"));
        return f;
    }

    // Waits until the reader has been quiet and handed its number over.
    void settle(TfrmQII140 *f)
    {
        // The port's timer runs while a reading may still continue. qWait keeps the event loop
        // going so that it can expire, and the limit of about 5 seconds stops a hanging test.
        for (int waited = 0; f->ComPort1->timer()->isActive() && waited < 5000; waited += 10)
            QTest::qWait(10);
    }

    // Edits the card row of a person with a card number and saves.
    void saveCard(TfrmQII140 *f, const char *empNo, const QString &cardNo)
    {
        search();
        // A failed ASSERT leaves only this helper, not the calling test, whose later checks still
        // run.
        ASSERT_TRUE(f->cdsDef->locate(QStringLiteral("EMP_NO"), { QString::fromLatin1(empNo) }));
        driver->press(Qt::Key_F5);
        ASSERT_EQ(f->Mode, 2);
        setValue(f, "CARDNO_RF", cardNo);
        driver->press(Qt::Key_F2);
    }

    // Null until openCards has been called.
    test::FakeSerialDevice *reader = nullptr;
};

TEST_F(CanteenCardTest, ANewCardHasTheDefaultsAndTakesTheCardFromItsHolder)
{
    // An employee already holds the card that the new row is going to claim.
    card("10000002", "CARD000001");
    auto *f = openCards();
    search();
    driver->press(Qt::Key_F4);
    ASSERT_EQ(f->Mode, 3);
    // Starting a new row opens the port, and saving closes it again. The fake device records the
    // settings it was opened with.
    EXPECT_TRUE(reader->isOpen());
    EXPECT_EQ(reader->opened.baudRate, 9600);
    EXPECT_FALSE(reader->opened.dtr);
    EXPECT_FALSE(reader->opened.rts);
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(QStringList({ value(f, "FOOD10"), value(f, "FOOD30"), value(f, "FOOD50"), value(f, "FOOD60"),
                  value(f, "FOODGBN"), value(f, "LUNCHBOX"), value(f, "FOOD_BGN_DATE") }),
        QStringList({ "Y", "Y", "Y", "N", "N", "B", today }));
    setValue(f, "EMP_NO", QStringLiteral("16250001"));
    setValue(f, "CARDNO_RF", QStringLiteral("CARD000001"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(texts(), QStringList());
    EXPECT_FALSE(reader->isOpen());
    // The former holder keeps his row and his meals (FOOD30 is still N) and loses only the card
    // number, shown as a dash when null.
    EXPECT_EQ(rows("SELECT EMP_NO, COALESCE(CARDNO_RF, '-'), FOOD10, FOOD30, FOOD50 FROM QF010MS ORDER BY EMP_NO"),
        QStringList({ "10000002|-|Y|N|Y", "16250001|CARD000001|Y|Y|Y" }));

    // A person already holding a card row, and a person who is not current, are refused.
    for (const auto &[person, message] : { std::pair { "16250001", "해당 사원은 이미 RF카드가 등록되어 있습니다." },
             std::pair { "17253451", "사원번호를 제대로 입력하세요." },
             std::pair { "99999999", "사원번호를 제대로 입력하세요." } }) {
        dialogs.clear();
        driver->press(Qt::Key_F4);
        setValue(f, "EMP_NO", QLatin1String(person));
        driver->press(Qt::Key_F2);
        EXPECT_EQ(texts(), QStringList { QString::fromUtf8(message) });
        // The refused row is still being entered, so it is cancelled before the next case presses
        // F4.
        driver->press(Qt::Key_F8);
    }
    // Still the two rows from before: none of the three refusals stored anything.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QF010MS"), "2");
    search();
}

// Leaving the person number looks the person up among the current people of the three kinds.
TEST_F(CanteenCardTest, ThePersonLookUpFillsTheName)
{
    // The number is stored through FN_ZA010MS_03, so the popup has to turn it back into readable
    // form.
    exec("UPDATE QI120MS SET RESI_NO = FN_ZA010MS_03('8505051234561') WHERE MPCM_NO = '17253450'");
    auto *f = openCards();
    search();
    driver->press(Qt::Key_F4);
    // A part of the name, a whole number and a part of a number each have to find a single person.
    // 1725345 begins two numbers, but 17253451 is no longer current, so one match is left.
    for (const auto &[typed, number, name] : { std::tuple { "최용", "17253450", "최용역" },
             std::tuple { "16250001", "16250001", "박노무" }, std::tuple { "1725345", "17253450", "최용역" } }) {
        // Moving on to the card field makes the number field lose the focus, which is what starts
        // the look-up.
        enter(QStringLiteral("dedEMP_NO"), QString::fromUtf8(typed), QStringLiteral("dbeCARDNO_RF"));
        EXPECT_EQ(value(f, "EMP_NO"), number);
        EXPECT_EQ(value(f, "EMP_K_NAME"), QString::fromUtf8(name));
    }
    EXPECT_EQ(texts(), QStringList());
    // The resident number is read through the protecting function.
    f->ppwEMP_NO->PopupClick();
    EXPECT_EQ(f->ppwEMP_NO->ReturnValue.value(2), "850505-1234561");
}

TEST_F(CanteenCardTest, SavingACardTakesItOnlyFromAnotherHolder)
{
    card("10000001", "AAAA000001");
    card("10000002", "BBBB000002");
    // The labourer has a row without a card number, so two empty numbers could be taken for the
    // same card.
    card("16250001", "");
    auto *f = openCards();
    // A's own unchanged card stays.
    saveCard(f, "10000001", QStringLiteral("AAAA000001"));
    // An empty card number takes nothing from anyone (the labourer's is empty too).
    saveCard(f, "16250001", QString());
    // Neither save changed anything: saving one's own card does not clear it, and an empty number
    // clears no other row.
    EXPECT_EQ(rows("SELECT EMP_NO, COALESCE(CARDNO_RF, '-') FROM QF010MS ORDER BY EMP_NO"),
        QStringList({ "10000001|AAAA000001", "10000002|BBBB000002", "16250001|-" }));
    // A with B's card: B keeps his meals and loses the card.
    saveCard(f, "10000001", QStringLiteral("BBBB000002"));
    EXPECT_EQ(texts(), QStringList());
    // Only the card number moved; the three meal columns of both rows are as they were inserted.
    EXPECT_EQ(rows("SELECT EMP_NO, COALESCE(CARDNO_RF, '-'), FOOD10, FOOD50, LUNCHBOX FROM QF010MS ORDER BY EMP_NO"),
        QStringList({ "10000001|BBBB000002|Y|Y|B", "10000002|-|Y|Y|B", "16250001|-|Y|Y|B" }));
}

TEST_F(CanteenCardTest, AFailedSaveLeavesTheFormerHolderHisCard)
{
    card("10000001", "AAAA000001");
    card("10000002", "BBBB000002");
    // The update of A fails after the card was taken from B.
    if (db().isSqlite()) {
        // The condition on NEW.EMP_NO lets the update that clears the other row pass and stops
        // only the one that gives the card to its new holder.
        exec("CREATE TRIGGER TR_FAIL BEFORE UPDATE ON QF010MS WHEN NEW.EMP_NO = '10000001' "
             "BEGIN SELECT RAISE(ABORT, 'forced'); END");
    } else {
        // PostgreSQL triggers call a function, so the exception needs a function of its own.
        exec("CREATE FUNCTION FN_FAIL() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'forced'; END $$ LANGUAGE plpgsql");
        exec("CREATE TRIGGER TR_FAIL BEFORE UPDATE ON QF010MS FOR EACH ROW WHEN (NEW.EMP_NO = '10000001') "
             "EXECUTE FUNCTION FN_FAIL()");
    }
    // The database outlives the test: the trigger goes when the test ends.
    const auto drop = qScopeGuard([this] {
        // The guard runs on each way out of the test, including a failed ASSERT. On PostgreSQL the
        // trigger goes first, because it depends on the function.
        if (db().isSqlite()) {
            exec("DROP TRIGGER TR_FAIL");
        } else {
            exec("DROP TRIGGER TR_FAIL ON QF010MS");
            exec("DROP FUNCTION FN_FAIL()");
        }
    });
    auto *f = openCards();
    saveCard(f, "10000001", QStringLiteral("BBBB000002"));
    EXPECT_EQ(dialogs.dialogs(), QStringList { QStringLiteral("TFrmError") });
    // The port must be closed after a failed save too, not just after a successful one.
    EXPECT_FALSE(reader->isOpen());
    // Taking the card and giving it have to be undone together; a separate commit would leave the
    // card with nobody.
    EXPECT_EQ(rows("SELECT EMP_NO, CARDNO_RF FROM QF010MS ORDER BY EMP_NO"),
        QStringList({ "10000001|AAAA000001", "10000002|BBBB000002" }));
}

TEST_F(CanteenCardTest, SearchByAPartOfTheNumberOrTheCard)
{
    // The digits 345 stand in a person number, 17253450, and in another person's card number, so a
    // filter applied to the wrong column finds the wrong row.
    card("10000001", "X345000001");
    card("16250001", "Y000000002");
    card("17253450", "Z000000003");
    card("17253451", "Z345000004"); // no longer current: not listed
    auto *f = openCards();
    // Both filters match anywhere in the text and must hold together: 1625 with 000 finds the
    // labourer, 1625 with 345 finds nobody. 0000 fits 10000001 but not 16250001, which has three
    // zeros in a row. A percent sign is an ordinary character, not a wildcard.
    const struct
    {
        const char *emp, *cardNo;
        QStringList expected;
    } cases[] = {
        { "345", "", { "17253450" } },
        { "", "345", { "10000001" } },
        { "0000", "", { "10000001" } },
        { "", "", { "10000001", "16250001", "17253450" } },
        { "1625", "000", { "16250001" } },
        { "1625", "345", {} },
        { "%", "", {} },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.emp) + "/" + c.cardNo);
        driver->press(Qt::Key_F8);
        driver->press(Qt::Key_F8);
        f->edtSearchEMP_NO->setText(QLatin1String(c.emp));
        f->edtSearchRFCARD_NO->setText(QLatin1String(c.cardNo));
        f->DoSearch();
        EXPECT_EQ(column(f->cdsDef, "EMP_NO"), c.expected);
    }
    f->edtSearchEMP_NO->clear();
    f->edtSearchRFCARD_NO->clear();
    f->DoSearch();
    // With both filters empty the three current people are listed by number, each with the
    // department name of their own kind of record.
    EXPECT_EQ(column(f->cdsDef, "EMP_ACC_DEPT_NAME"), QStringList({ "관리팀", "시설팀", "영업팀" }));
}

TEST_F(CanteenCardTest, TheReaderFillsTheNumberOnlyWhileARowIsEdited)
{
    card("10000001", "OLD0000001");
    auto *f = openCards();
    search();
    driver->press(Qt::Key_F5);
    ASSERT_TRUE(reader->isOpen());
    // One reading in pieces within the quiet interval.
    for (const char *piece : { "12", "345", "67890" })
        reader->send(piece);
    // The number reaches the field only after the quiet interval, so the test waits before it
    // reads the value.
    settle(f);
    // The three pieces, 2 + 3 + 5 characters, must arrive as one number of 10.
    EXPECT_EQ(value(f, "CARDNO_RF"), "1234567890");
    // A reading of 16 characters with CR LF gives its first 10.
    reader->send("E0040150A1B2C3D4\r\n");
    settle(f);
    EXPECT_EQ(value(f, "CARDNO_RF"), "E0040150A1");
    // After Cancel the port is closed and a late reading changes nothing.
    driver->press(Qt::Key_F8);
    EXPECT_FALSE(reader->isOpen());
    reader->send("9999999999\r\n");
    // Calls the handler directly, past the closed port, so the form itself must ignore a reading
    // when no row is being edited.
    f->ComPort1RxChar(QStringLiteral("8888888888"));
    settle(f);
    EXPECT_EQ(value(f, "CARDNO_RF"), "OLD0000001");
    EXPECT_EQ(scalar("SELECT CARDNO_RF FROM QF010MS"), "OLD0000001");
}

TEST_F(CanteenCardTest, AMissingReaderIsReportedAndTheNumberTyped)
{
    card("10000001", "OLD0000001");
    auto *f = openCards();
    // Set before F5, since that key opens the port.
    reader->missing << QStringLiteral("/dev/ttyUSB0");
    search();
    driver->press(Qt::Key_F5);
    // A missing reader must not stop the editing: the reason goes to the status bar and the number
    // can still be typed.
    ASSERT_EQ(f->Mode, 2);
    EXPECT_EQ(f->stbMessage->panelText(1),
        QStringLiteral("카드리더를 열 수 없습니다: /dev/ttyUSB0 (No such file or directory)"));
    driver->type(QStringLiteral("dbeCARDNO_RF"), QStringLiteral("TYPED12345"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(scalar("SELECT CARDNO_RF FROM QF010MS"), "TYPED12345");
}

// The screen's own port through a pseudo-terminal pair that the test opens.
TEST_F(CanteenCardTest, ReadsThroughARealPort)
{
    card("10000001", "OLD0000001");
    // Opens the master side, which plays the card reader; O_NOCTTY keeps it from becoming the
    // controlling terminal of the test. grantpt and unlockpt have to follow before the other side
    // can be opened.
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    auto *f = open<TfrmQII140>();
    // ptsname gives the path of the other side, which the form opens as if it were its serial
    // port.
    f->ComPort1->setPortName(QString::fromLocal8Bit(ptsname(master)));
    search();
    driver->press(Qt::Key_F5);
    ASSERT_TRUE(f->ComPort1->isOpen()) << f->ComPort1->statusMessage().toStdString();
    // The literal is split because the digits after \x02 would otherwise be read as part of the
    // hexadecimal escape.
    const char text[] = "\x02"
                        "0123456789AB\r\n";
    // The size is reduced by one so that the terminating zero is not sent.
    ASSERT_EQ(write(master, text, sizeof text - 1), ssize_t(sizeof text - 1));
    // The reading arrives through the event loop, so the field is polled until it changes or about
    // 3 seconds have passed.
    for (int waited = 0; value(f, "CARDNO_RF") == "OLD0000001" && waited < 3000; waited += 10)
        QTest::qWait(10);
    // The leading control byte is dropped and the first 10 of the 12 characters are kept.
    EXPECT_EQ(value(f, "CARDNO_RF"), "0123456789");
    driver->press(Qt::Key_F2);
    EXPECT_FALSE(f->ComPort1->isOpen());
    EXPECT_EQ(scalar("SELECT CARDNO_RF FROM QF010MS"), "0123456789");
    // The master stays open until the form has closed its side, since closing it earlier would
    // hang up the line.
    close(master);
}

// ---- Report viewers

class MealReportTest : public CanteenTest
{
protected:
    // Builds the four operations expected each time a report is opened, in order. Only the last
    // one varies, with the address of the definition on the report server and the parameter text.
    static QStringList opening(TfrmReportLauncher *f, const QString &definition, const QString &parameters)
    {
        return { "93(0)", "AutoAdjust=0", "ZoomRatio=90",
            QStringLiteral("14(%1, %2)").arg(f->Server.address(definition), parameters) };
    }
};

TEST_F(MealReportTest, WorkingDaysByMonthOrPeriodInThreeVariants)
{
    auto *f = open<TfrmQIS150>();
    EXPECT_TRUE(f->rbtSearchTargetMon->isChecked());
    EXPECT_TRUE(f->CHK_REP->isChecked());
    EXPECT_TRUE(f->CHK_STAND->isChecked());
    EXPECT_FALSE(f->grpTerm->isEnabled());
    const struct
    {
        // Both boxes together choose work_count_acc_new, the second alone the QA010 variant, and
        // neither the plain one. A month is turned into its first and last day, so 200802 ends on
        // 2008-02-29, while a period is passed on without dashes. A null definition marks a case
        // that must be refused.
        bool byMonth, rep, stand;
        const char *month, *definition, *parameters, *message;
    } cases[] = {
        { true, true, true, "200802", "work_count_acc_new.mrd", "/rp [2008-02-01] [2008-02-29]", "" },
        { true, false, true, "200812", "work_count_acc_new_QA010.mrd", "/rp [2008-12-01] [2008-12-31]", "" },
        { true, false, false, "200802", "work_count_acc.mrd", "/rp [2008-02-01] [2008-02-29]", "" },
        { false, false, false, "", "work_count_acc.mrd", "/rp [20080203] [20080210]", "" },
        { true, true, false, "200813", nullptr, nullptr, "조회년월을 제대로 입력하세요." },
        { true, true, false, "", nullptr, nullptr, "조회년월을 제대로 입력하세요." },
    };
    // The period is filled in for all cases, so those by month also show that it is ignored there.
    f->medSearchWork_DATE_From->setText(QStringLiteral("20080203"));
    f->medSearchWork_DATE_To->setText(QStringLiteral("20080210"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.month);
        dialogs.clear();
        (c.byMonth ? f->rbtSearchTargetMon : f->rbtSearchTargetTerm)->click();
        EXPECT_EQ(f->grpMonth->isEnabled(), c.byMonth);
        f->CHK_REP->setChecked(c.rep);
        f->CHK_STAND->setChecked(c.stand);
        f->medSearchWORK_MONT->setText(QLatin1String(c.month));
        // The viewer's operations add up over the cases, so only those after this point belong to
        // the current search.
        const qsizetype before = f->Rdviewer401->operations().size();
        f->DoSearch();
        EXPECT_EQ(texts().join(u' '), QString::fromUtf8(c.message));
        // A refused search must not reach the viewer, so the number of operations stays the same.
        if (c.definition)
            EXPECT_EQ(f->Rdviewer401->operations().mid(before),
                opening(f, QLatin1String(c.definition), QLatin1String(c.parameters)));
        else
            EXPECT_EQ(f->Rdviewer401->operations().size(), before);
    }
}

TEST_F(MealReportTest, MealApplicationsForAPeriodAndADepartment)
{
    auto *f = open<TfrmQIS210>();
    const QString today = GetToday(true);
    EXPECT_EQ(f->medSearchWORK_FROM_DATE->text(), today);
    EXPECT_TRUE(f->rbtCls->isChecked());
    f->medSearchWORK_FROM_DATE->setText(QStringLiteral("2025-03-01"));
    f->medSearchWORK_TO_DATE->setText(QStringLiteral("2025-03-31"));
    // The focus goes to the end date and away again, because leaving that field passes its date on
    // to the department look-up.
    driver->focus(QStringLiteral("medSearchWORK_TO_DATE"));
    driver->focus(QStringLiteral("medSearchWORK_FROM_DATE"));
    EXPECT_EQ(f->ppdSearchEMP_AFF_DEPT_CODE->RefeDate, QDate(2025, 3, 31));
    f->DoSearch();
    // Without a department the third pair of brackets stays, but empty.
    EXPECT_EQ(f->Rdviewer401->operations(), opening(f, "MEAL_RESULT_GUBUN.mrd", "/rp [2025-03-01][2025-03-31][]"));

    // The code is typed and the field left, which fills in the name; the report is then given the
    // name, not the code.
    enter(QStringLiteral("edtSearchEMP_AFF_DEPT_CODE"), QStringLiteral("1000"),
        QStringLiteral("medSearchWORK_FROM_DATE"));
    EXPECT_EQ(f->wlbSearchEMP_AFF_DEPT_NAME->text(), "영업팀");
    f->rbtCls_old->setChecked(true);
    qsizetype before = f->Rdviewer401->operations().size();
    f->DoSearch();
    EXPECT_EQ(f->Rdviewer401->operations().mid(before),
        opening(f, "MEAL_RESULT.mrd", "/rp [2025-03-01][2025-03-31][영업팀]"));

    // 30 February does not exist, so the search stops with a message and the viewer gets nothing
    // new.
    f->medSearchWORK_TO_DATE->setText(QStringLiteral("2025-02-30"));
    before = f->Rdviewer401->operations().size();
    f->DoSearch();
    EXPECT_EQ(texts(), QStringList { "조회기간을 제대로 입력하세요." });
    EXPECT_EQ(dialogs.shown().value(0).caption, "조건오류");
    EXPECT_EQ(f->Rdviewer401->operations().size(), before);
}

} // namespace
