/*
 * Drives the gondola ticket form TfrmQII370 through its keys, buttons and text fields and checks
 * the dialogs, grids and BB050MS rows that result. The usual path is to open the form, search with
 * F3, apply with F2 and cancel with F9. Messages are read from the fixture's recorded dialogs,
 * which are cleared before a step whose texts are compared. Printing leads on to the viewer
 * TfrmQIR330 and its sheet, and the last test builds such a sheet without a form and reads its
 * barcodes back. Rows for other seasons or other people are inserted directly.
 */
#include "facilities/tickets/FacilityPerson.h"
#include "facilities/tickets/FacilityTickets.h"
#include "facilities/tickets/Gondola.h"
#include "facilities/tickets/GondolaSheet.h"
#include "tests/facilities/tickets/TicketFixture.h"

#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>

using namespace insa;

namespace {

// Holds the steps the tests share; the database, the dialog recorder and the key driver come from
// the base fixtures.
class GondolaTest : public test::TicketFixture
{
protected:
    // The employee and the day have to be in their fields before F3, because the search works from
    // them.
    TfrmQII370 *gondola(const char *empNo = "10000001", const char *day = "2026-01-10")
    {
        auto *f = open<TfrmQII370>();
        f->person->edtSearchEMP_NO->setText(QString::fromLatin1(empNo));
        f->medSerchDate->setText(QString::fromLatin1(day));
        driver->press(Qt::Key_F3);
        return f;
    }

    // The quantity stays text so that input which is no number, such as "3개", can be passed. F2 is
    // sent through the driver and not to f, so f has to be the form the driver is working on.
    void apply(TfrmQII370 *f, const QString &count)
    {
        f->Edit1->setText(count);
        driver->press(Qt::Key_F2);
    }

    // Joins the first cells of each row into one string, so that a single comparison covers the
    // number of rows, their order and their content. An empty grid gives an empty list.
    static QStringList lines(widgets::MemGrid *grid, int columns)
    {
        QStringList out;
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < columns; ++c)
                cells << grid->text(r, c);
            out << cells.join(u'|');
        }
        return out;
    }

    // Writes a ticket row past the form. The day serves as both ISSUE_DATE and TO_DATE, and an
    // empty from leaves the ticket unprinted. RF_NUMBER is "9" plus the last 11 digits of the
    // member number, so 142601100099 gets 942601100099 and the two numbers can be told apart in
    // results.
    void ticket(const char *member, const char *day, const char *from, const char *empNo = "10000001")
    {
        db::Query q(db(),
            QStringLiteral("INSERT INTO BB050MS (EMP_NO, MEMBER_NO, ISSUE_DATE, FROM_DATE, TO_DATE, RF_NUMBER) "
                           "VALUES (:pEMP, :pMEMBER, :pDAY, :pFROM, :pDAY, :pRF)"));
        q.bindAll({ { "pEMP", empNo }, { "pMEMBER", member }, { "pDAY", day }, { "pFROM", from },
            { "pRF", QStringLiteral("9") + QString::fromLatin1(member).right(11) } });
        q.exec();
    }
};

TEST_F(GondolaTest, AQuantityOfOneToTenIsAppliedForAndAnythingElseRefused)
{
    auto *f = gondola();
    EXPECT_EQ(f->rgrGrid->rowCount(), 0);
    // 11 lies just above the limit and has its own message. Empty, zero and text with a trailing
    // non-digit share the other one.
    const struct
    {
        const char *count, *message;
    } refused[] = { { "11", "관광곤도라는 1회 출력시 10장까지 출력 가능합니다." }, { "", "곤도라 수량을 입력하세요." },
        { "0", "곤도라 수량을 입력하세요." }, { "3개", "곤도라 수량을 입력하세요." } };
    for (const auto &c : refused) {
        dialogs.clear();
        apply(f, QString::fromUtf8(c.count));
        EXPECT_EQ(texts(), QStringList { QString::fromUtf8(c.message) }) << c.count;
    }
    // A refusal must stop before the insert, so four refused attempts leave the table empty.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM BB050MS"), QStringLiteral("0"));
    dialogs.clear();
    // Ten is the largest quantity accepted. Success empties the quantity field and shows the day's
    // tickets as one grid row with their count, without another search.
    apply(f, QStringLiteral("10"));
    EXPECT_EQ(texts(), QStringList { QStringLiteral("신청이 완료되었습니다.") });
    EXPECT_EQ(f->Edit1->text(), QString());
    EXPECT_EQ(lines(f->rgrGrid, 4), QStringList { "10000001|20260110|10|미출력" });
    EXPECT_EQ(f->allowance->rgrResult->rowCount(), 8);
    snapshot(f, QStringLiteral("QII370"));
}

TEST_F(GondolaTest, TheSeasonRunsFromDecemberToNovemberAndLeavesUnprintedTicketsOut)
{
    // December already belongs to the next year's season: 2024-12-05 gives 2025, while 2024-11-30
    // still gives 2024. Both bounds are inclusive.
    EXPECT_EQ(TfrmQII370::SeasonYear(QDate(2024, 12, 5)), QStringLiteral("2025"));
    EXPECT_EQ(TfrmQII370::SeasonYear(QDate(2024, 11, 30)), QStringLiteral("2024"));
    EXPECT_EQ(TfrmQII370::SeasonBounds(QStringLiteral("2025")),
        std::make_pair(QStringLiteral("20241201"), QStringLiteral("20251130")));
    // The first and fifth tickets lie one day outside season 2025, and the sixth lies inside it
    // but has no FROM_DATE. That leaves two tickets of 20241201 and one of 20251130, hence two
    // grid rows with counts 2 and 1.
    ticket("142411300001", "20241130", "20241130");
    ticket("142412010001", "20241201", "20241201");
    ticket("142412010002", "20241201", "20241201");
    ticket("142511300001", "20251130", "20251130");
    ticket("142512010001", "20251201", "20251201");
    ticket("142502010001", "20250201", "");
    auto *f = open<TfrmQII370>();
    f->person->edtSearchEMP_NO->setText(QStringLiteral("10000001"));
    f->edt_serch_year->setText(QStringLiteral("2025"));
    driver->press(Qt::Key_F3);
    EXPECT_EQ(lines(f->rgrIssue, 6),
        (QStringList { "10000001|20241201|발행|20241201|20241201|2", "10000001|20251130|발행|20251130|20251130|1" }));
}

TEST_F(GondolaTest, TicketsCountAsPrintedOnlyOnceTheirSheetWasWritten)
{
    auto *f = gondola();
    apply(f, QStringLiteral("3"));
    f->Button1->click();
    auto opened = viewers<TfrmQIR330>();
    // Stops the test here if no viewer opened, since first() must not be called on an empty list.
    ASSERT_EQ(opened.size(), 1);
    TfrmQIR330 *viewer = opened.first();
    // The report gets the employee and the day, the day without its dashes, each in brackets.
    EXPECT_EQ(viewer->Rdviewer401->parameters(), QStringLiteral("/rp [10000001][20260110]"));
    EXPECT_TRUE(viewer->Rdviewer401->address().endsWith(QStringLiteral("/gon_barcode_print.mrd")));
    ASSERT_TRUE(viewer->Sheet);
    EXPECT_EQ(viewer->Sheet->ticketCount(), 3);

    // A cancelled print marks nothing.
    dialogs.answerPrinter(false);
    EXPECT_FALSE(viewer->PrintGondolaSheet());
    // An empty file name stands for a cancelled file dialog. Both ways out, printer and PDF, have
    // to return false and leave the tickets unprinted.
    dialogs.answerFile(QString());
    EXPECT_FALSE(viewer->SaveGondolaPdf());
    // The grid is loaded again so that the state compared comes from the stored tickets and not
    // from what was shown before printing.
    f->bbtCancelClick();
    f->bbtSearchClick();
    EXPECT_EQ(lines(f->rgrGrid, 4), QStringList { "10000001|20260110|3|미출력" });

    QTemporaryDir dir;
    // With a path given, the file is written and the same three tickets change to printed. This is
    // the step that separates a written sheet from one that was merely opened.
    EXPECT_TRUE(viewer->SaveGondolaPdf(dir.filePath(QStringLiteral("tickets.pdf"))));
    f->bbtCancelClick();
    f->bbtSearchClick();
    EXPECT_EQ(lines(f->rgrGrid, 4), QStringList { "10000001|20260110|3|출력완료" });
    // A printed day is cancelled coupon by coupon.
    dialogs.clear();
    // The answer is Yes, so it is the printed state and not the question that keeps the three
    // rows. The refusal arrives as a TFrmError dialog.
    dialogs.answer(QMessageBox::Yes);
    f->bbtDelete->click();
    EXPECT_TRUE(dialogs.dialogs().contains(QStringLiteral("TFrmError")));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM BB050MS"), QStringLiteral("3"));
}

TEST_F(GondolaTest, TheDayIsCancelledOnlyAfterYes)
{
    auto *f = gondola();
    apply(f, QStringLiteral("2"));
    dialogs.clear();
    // No ends the step after the question: one message and both rows still stored. Yes adds the
    // second message and empties table and grid.
    dialogs.answer(QMessageBox::No);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(texts(), QStringList { QStringLiteral("현재 자료를 삭제하시겠습니까?") });
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM BB050MS"), QStringLiteral("2"));
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(texts(),
        (QStringList { QStringLiteral("현재 자료를 삭제하시겠습니까?"), QStringLiteral("신청이 취소되었습니다.") }));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM BB050MS"), QStringLiteral("0"));
    EXPECT_EQ(f->rgrGrid->rowCount(), 0);
}

TEST_F(GondolaTest, ACouponIsCancelledByItsNumberAndCheckedAgainstTheGateLog)
{
    auto *f = gondola();
    apply(f, QStringLiteral("2"));
    f->BitBtn2->click();
    EXPECT_TRUE(f->Panel7->isVisibleTo(f));
    dialogs.clear();
    f->Edit2->setText(QStringLiteral("999999999999"));
    f->Button2->click();
    EXPECT_EQ(texts(), QStringList { QStringLiteral("해당하는 쿠폰이 없습니다.\r쿠폰번호를 확인하세요.") });
    EXPECT_EQ(dialogs.shown().last().caption, QStringLiteral("번호 오류"));
    dialogs.clear();
    // The two tickets applied for above carry 000000000001 and 000000000002. Cancelling the second
    // closes the panel and brings the grid down to 1 without a new search.
    f->Edit2->setText(QStringLiteral("000000000002"));
    f->Button2->click();
    EXPECT_EQ(texts(), QStringList { QStringLiteral("발급이 취소되었습니다.") });
    EXPECT_FALSE(f->Panel7->isVisibleTo(f));
    EXPECT_EQ(rows("SELECT RF_NUMBER FROM BB050MS"), QStringList { "000000000001" });
    EXPECT_EQ(lines(f->rgrGrid, 4), QStringList { "10000001|20260110|1|미출력" });

    // Serial 1 has two passes, and the one expected in the message is 10:15 with RF_CODE B, not
    // the 09:00 one with A. Serial 2 differs from that pass in UPDOWN and serial 3 in having a
    // REASON; both are answered as not used.
    exec("INSERT INTO GATELOG2 (SERIALNO, PASSTIME, RF_CODE, UPDOWN, REASON) VALUES "
         "('000000000001', '2026-01-10 10:15:00', 'B', '1', NULL), ('000000000001', '2026-01-10 09:00:00', 'A', '1', "
         "NULL), "
         "('000000000002', '2026-01-10 11:00:00', 'B', '2', NULL), ('000000000003', '2026-01-10 11:00:00', 'B', '1', "
         "'X')");
    const struct
    {
        const char *serial, *message, *caption;
    } cases[] = { { "000000000001", "이미 사용하였습니다.\r사용시간:2026-01-10 10:15:00", "이미사용" },
        { "000000000002", "사용 내역이 없습니다.\r쿠폰번호를 확인하세요.", "번호 오류" },
        { "000000000003", "사용 내역이 없습니다.\r쿠폰번호를 확인하세요.", "번호 오류" } };
    for (const auto &c : cases) {
        dialogs.clear();
        f->Edit3->setText(QString::fromLatin1(c.serial));
        f->Button3->click();
        EXPECT_EQ(texts(), QStringList { QString::fromUtf8(c.message) });
        EXPECT_EQ(dialogs.shown().last().caption, QString::fromUtf8(c.caption));
        EXPECT_EQ(f->Edit3->text(), QString());
    }
}

TEST_F(GondolaTest, TheCouponNumbersOfAnIssueShowInFourLinesOfFive)
{
    QStringList numbers;
    for (int i = 1; i <= 23; ++i)
        numbers << QString::number(i);
    // Four lines of five hold 20 numbers, so 21 to 23 are dropped. Lines after the first begin
    // with the comma that continues the list.
    const QStringList all = TfrmQII370::CouponLines(numbers);
    EXPECT_EQ(
        all, (QStringList { "1, 2, 3, 4, 5", ", 6, 7, 8, 9, 10", ", 11, 12, 13, 14, 15", ", 16, 17, 18, 19, 20" }));

    // The number is padded to two digits, giving 142601100001 to 142601100007. The temporary byte
    // array lives until the call has returned, so the pointer into it stays valid.
    for (int i = 1; i <= 7; ++i)
        ticket(QStringLiteral("1426011000%1").arg(i, 2, 10, QLatin1Char('0')).toLatin1().constData(), "20260110",
            "20260110");
    auto *f = open<TfrmQII370>();
    f->person->edtSearchEMP_NO->setText(QStringLiteral("10000001"));
    f->edt_serch_year->setText(QStringLiteral("2026"));
    driver->press(Qt::Key_F3);
    ASSERT_EQ(f->rgrIssue->rowCount(), 1);
    dialogs.clear();
    // Column 2 shows nothing; column 5, the ticket count, opens the list. It holds member numbers,
    // not RF numbers, and seven of them fill two lines, so the message ends in two empty ones.
    f->rgrIssueDblClick(0, 2);
    EXPECT_EQ(texts(), QStringList());
    f->rgrIssueDblClick(0, 5);
    EXPECT_EQ(texts(),
        QStringList { QStringLiteral("쿠폰번호: 142601100001, 142601100002, 142601100003, 142601100004, 142601100005\r"
                                     ", 142601100006, 142601100007\r\r") });
    EXPECT_EQ(dialogs.shown().last().caption, QStringLiteral("쿠폰번호"));
}

TEST_F(GondolaTest, AUserWithoutTheHrRightAppliesOnlyForHimself)
{
    // The session user has to be set before the form opens, because the form fills in and locks
    // the employee field from it.
    SessionEmpNo = QStringLiteral("10000002");
    auto *f = open<TfrmQII370>();
    EXPECT_EQ(f->person->edtSearchEMP_NO->text(), QStringLiteral("10000002"));
    EXPECT_TRUE(f->person->edtSearchEMP_NO->isReadOnly());
    // setText() also works on a read-only field, so this puts another employee in. The stored row
    // must still belong to 10000002.
    f->person->edtSearchEMP_NO->setText(QStringLiteral("10000001"));
    f->medSerchDate->setText(QStringLiteral("2026-01-10"));
    driver->press(Qt::Key_F3);
    apply(f, QStringLiteral("1"));
    EXPECT_EQ(rows("SELECT EMP_NO FROM BB050MS"), QStringList { "10000002" });
    // Another person's coupon is not his to cancel.
    ticket("142601100099", "20260110", "", "10000001");
    dialogs.clear();
    // This is the RF number ticket() derived from 142601100099. The coupon exists, yet the answer
    // is the same as for an unknown number.
    f->Edit2->setText(QStringLiteral("942601100099"));
    f->Button2->click();
    EXPECT_EQ(texts(), QStringList { QStringLiteral("해당하는 쿠폰이 없습니다.\r쿠폰번호를 확인하세요.") });
}

TEST_F(GondolaTest, EveryBarcodeOfATenTicketSheetDecodesToItsNumber)
{
    call("PR_QII330MS_01",
        { { "AU_CHK", "2" }, { "AEMP_NO", "10000001" }, { "AFACI_APPL_DATE", "20260110" }, { "AGONDORA_CNT", "10" } });
    const QList<facilities::GondolaTicket> tickets
        = facilities::gondolaTickets(db(), QStringLiteral("10000001"), QStringLiteral("20260110"));
    ASSERT_EQ(tickets.size(), 10);
    facilities::GondolaSheet sheet(QStringLiteral("관리자"), tickets);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("gondola.pdf"));
    ASSERT_TRUE(sheet.report.exportPdf(pdf));
    EXPECT_GE(sheet.report.pageCount(), 2);
    QProcess raster;
    // Renders the pages at 200 dpi for zbarimg to read. Both tools must be installed:
    // waitForFinished() returns false when a program cannot start, and the test fails there.
    raster.start(QStringLiteral("pdftoppm"),
        { QStringLiteral("-r"), QStringLiteral("200"), QStringLiteral("-png"), pdf,
            dir.filePath(QStringLiteral("page")) });
    ASSERT_TRUE(raster.waitForFinished(60000));
    QStringList pages = QDir(dir.path()).entryList({ QStringLiteral("page*.png") }, QDir::Files, QDir::Name);
    ASSERT_FALSE(pages.isEmpty());
    // Sets ignore the order in which the barcodes are found, while a missing, misread or extra
    // number still breaks the equality.
    QSet<QString> decoded;
    for (const QString &page : pages) {
        QProcess scan;
        scan.start(QStringLiteral("zbarimg"), { QStringLiteral("--raw"), QStringLiteral("-q"), dir.filePath(page) });
        ASSERT_TRUE(scan.waitForFinished(60000));
        for (const QString &line : QString::fromLatin1(scan.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
            decoded.insert(line.trimmed());
    }
    QSet<QString> expected;
    for (const auto &t : tickets)
        expected.insert(t.rfNumber);
    EXPECT_EQ(decoded, expected);
    const QString pictures = qEnvironmentVariable("INSA_SCREEN_PNG_DIR");
    // Copies of the first page and the PDF are kept only when the variable is set. The old files
    // are removed first because QFile::copy() does not overwrite.
    if (!pictures.isEmpty()) {
        QDir().mkpath(pictures);
        QFile::remove(QDir(pictures).filePath(QStringLiteral("QIR330-gondola.png")));
        QFile::copy(dir.filePath(pages.first()), QDir(pictures).filePath(QStringLiteral("QIR330-gondola.png")));
        QFile::remove(QDir(pictures).filePath(QStringLiteral("QIR330-gondola.pdf")));
        QFile::copy(pdf, QDir(pictures).filePath(QStringLiteral("QIR330-gondola.pdf")));
    }
}

} // namespace
