/*
 * Tests the labourer certificate screen and the routines behind its numbers and the leaving
 * settlement. Screen tests seed QG070MS with certificate(), call openOnLabourer() to choose a
 * department and then a labourer, press keys, and read back dialogs, datasets and table rows.
 * add() goes through the screen instead, so that the issue number comes from the program. The
 * settlement period, the attendance figures, the number reservation and the certificate pages are
 * called directly without the form. One test needs two database connections at once and is skipped
 * unless the tests run on PostgreSQL.
 */
#include "database/procs/labour/attendance/LeavingSettlement.h"
#include "framework/lib/DataModule.h"
#include "labour/equipment/QGI080.h"
#include "labour/equipment/QGP080.h"
#include "platform/data/DataSet.h"
#include "platform/db/DbError.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/labour/equipment/EquipmentScreenTest.h"
#include "tests/platform/print/PdfText.h"
#include "workforce/Certificates.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <atomic>
#include <iostream>
#include <thread>

using namespace insa;

namespace {

class QGI080Test : public test::EquipmentScreenTest<TfrmQGI080>
{
protected:
    void SetUp() override
    {
        EquipmentScreenTest::SetUp();
        // The kind decides the form printed: 01 uses QGP080 and 02 uses QGP081, while 03 has none
        // and serves the test of a refused print.
        for (const char *k : { "01:재직증명서", "02:경력증명서", "03:근로소득원천징수영수증" }) {
            const QStringList p = QString::fromUtf8(k).split(u':');
            run(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q040', :pC, :pN)"),
                { { "pC", p[0] }, { "pN", p[1] } });
        }
    }

    // Opens the screen and searches the labourers received in 2025, standing on the seasonal
    // labourer 16250004 of 3300.
    void openOnLabourer()
    {
        openForm();
        f->medOptBgnDate->setText(QStringLiteral("2025-01-01"));
        f->medOptEndDate->setText(QStringLiteral("2025-12-31"));
        driver->press(Qt::Key_F3);
        // The department comes first because cdsQG070 lists the labourers of the department
        // currently chosen.
        ASSERT_TRUE(f->cdsQG070Dept->locate(QStringLiteral("AFF_CODE"), { QStringLiteral("3300") }));
        ASSERT_TRUE(f->cdsQG070->locate(QStringLiteral("LAB_NO"), { QStringLiteral("16250004") }));
    }
    // Writes the row by SQL, so a test can pick the number and the count of printed copies freely.
    // An open screen does not notice such a row: insert it before openOnLabourer() or call
    // LoadCertificates() afterwards.
    void certificate(const QString &no, const QString &date, const QString &code, int printed = 0,
        const QString &labNo = QStringLiteral("16250004"))
    {
        run(QStringLiteral("INSERT INTO QG070MS (LAB_NO, CERT_PUBL_DATE, CERT_PUBL_NO, CERT_CODE, CERT_USE, "
                           "CERT_SUBM_NAME, CERT_PUBL_CNT, CERT_PUBL_EMP_NO) VALUES (:pL, :pD, :pN, :pC, '은행 제출', "
                           "'하린은행', :pP, '10000001')"),
            { { "pL", labNo }, { "pD", date }, { "pN", no }, { "pC", code }, { "pP", printed } });
    }
    // New certificate of the current labourer dated `date` (digits), saved.
    void add(const QString &date, const QString &code = QStringLiteral("01"))
    {
        // No issue number is entered here; the screen supplies it, drawn from the year of the date
        // given.
        driver->press(Qt::Key_F4);
        f->medCert_Publ_Date->setText(date);
        f->cdsQG070MS->fieldByName(QStringLiteral("CERT_CODE")).setAsString(code);
        driver->press(Qt::Key_F2);
    }
    // The number of printed copies as stored in the table, not as the screen shows it.
    QString count(const QString &no)
    {
        return scalar(QStringLiteral("SELECT CERT_PUBL_CNT FROM QG070MS WHERE CERT_PUBL_NO = '") + no + u'\'');
    }
};

// A period starts on the 16th. When the closing day is the 16th or later it starts in the same
// month, otherwise in the month before: 2024-03-20 gives 2024-03-16, but 2024-03-10 gives
// 2024-02-16. The start may fall in the previous year, as 2024-01-15 gives 2023-12-16.
TEST(LeavingPeriodTest, ThePeriodEndsAtTheContractEndOrTodayAndStartsOnASixteenth)
{
    const struct
    {
        // An empty `end` is a contract without an end date, and `today` then closes the period.
        // With an end date, `today` has no influence on the result.
        const char *end, *today, *from, *to;
    } cases[] = {
        { "2024-03-10", "2024-05-01", "2024-02-16", "2024-03-10" },
        { "2024-03-20", "2024-05-01", "2024-03-16", "2024-03-20" },
        { "2024-03-16", "2024-05-01", "2024-03-16", "2024-03-16" },
        { "", "2024-03-05", "2024-02-16", "2024-03-05" },
        { "2024-01-15", "2024-05-01", "2023-12-16", "2024-01-15" },
    };
    for (const auto &c : cases) {
        const labour::SettlementPeriod p = labour::LeavingPeriod(QLatin1String(c.end), QLatin1String(c.today));
        EXPECT_EQ(p.from, c.from) << c.end << " " << c.today;
        EXPECT_EQ(p.to, c.to) << c.end << " " << c.today;
    }
}

TEST_F(QGI080Test, TheSheetCountsAttendanceKindsAndSumsTheOvertimeResults)
{
    const char *days[] = { "2024-02-15:0", "2024-02-16:0", "2024-02-17:4", "2024-02-18:1", "2024-02-19:2",
        "2024-02-20:3", "2024-02-21:8", "2024-02-22:9", "2024-02-23:5", "2024-03-10:7", "2024-03-11:0" };
    // Each entry is "date:kind". The first and last dates lie one day outside the period on either
    // side, and kinds 3, 8 and 9 add to neither count.
    for (const char *d : days) {
        const QStringList p = QString::fromUtf8(d).split(u':');
        run(QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND) VALUES ('16230001', :pD, :pK)"),
            { { "pD", p[0] }, { "pK", p[1] } });
    }
    // Both bounds belong to the period: the kind 0 on 2024-02-16 and the kind 7 on 2024-03-10 are
    // needed to reach 3.5.
    const labour::SettlementPeriod period { QStringLiteral("2024-02-16"), QStringLiteral("2024-03-10") };
    labour::SettlementFigures f = labour::LeavingFigures(db(), QStringLiteral("16230001"), period);
    EXPECT_DOUBLE_EQ(f.workCnt, 3.5); // 0, 5, 7 and half of 4
    EXPECT_DOUBLE_EQ(f.holiCnt, 2.5); // 1, 2 and half of 4
    // Without overtime rows the sums are empty text, not "0", so a sheet can leave them blank.
    EXPECT_EQ(f.dayEOt, "");
    EXPECT_EQ(f.dayNOt, "");
    for (const char *d : { "2024-02-16", "2024-03-10", "2024-03-11" })
        run(QStringLiteral(
                "INSERT INTO QG106MS (LAB_DATE, LAB_NO, DAY_E_OT, DAY_N_OT) VALUES (:pD, '16230001', 1.5, 2)"),
            { { "pD", QString::fromUtf8(d) } });
    // Two of the three new rows fall inside the period, so the sums are 2 x 1.5 = 3 and 2 x 2 = 4;
    // the row of 2024-03-11 is left out.
    f = labour::LeavingFigures(db(), QStringLiteral("16230001"), period);
    // Compared as a number because the sum is text, and "3" and "3.0" are equally good here.
    EXPECT_DOUBLE_EQ(f.dayEOt.toDouble(), 3.0);
    EXPECT_DOUBLE_EQ(f.dayNOt.toDouble(), 4.0);
}

TEST_F(QGI080Test, ListsDepartmentsAndLabourersWithAContractStart)
{
    openOnLabourer();
    // 1100's trainee has no contract start and counts nowhere.
    EXPECT_FALSE(f->cdsQG070Dept->locate(QStringLiteral("AFF_CODE"), { QStringLiteral("1100") }));
    // Locates 3300 again after the search for 1100 found nothing, so that the checks below do not
    // depend on where the cursor was left.
    ASSERT_TRUE(f->cdsQG070Dept->locate(QStringLiteral("AFF_CODE"), { QStringLiteral("3300") }));
    // The two are 16250001 and 16250004; other tests move between them without changing the
    // department.
    EXPECT_EQ(f->cdsQG070Dept->fieldByName(QStringLiteral("LABCNT")).asString(), "2");
    ASSERT_TRUE(f->cdsQG070->locate(QStringLiteral("LAB_NO"), { QStringLiteral("16250004") }));
    EXPECT_EQ(f->cdsQG070->fieldByName(QStringLiteral("RESI_NO")).asString(), "880808-2234567");
    EXPECT_EQ(f->cdsQG070->fieldByName(QStringLiteral("CONT_NAME")).asString(), "계절A/B");
    // The resident-number filter compares the readable number.
    driver->press(Qt::Key_F8);
    // The first six digits are enough to match 880808-2234567, and the filter narrows the
    // department list as well as the labourers.
    f->edtBirth_Day->setText(QStringLiteral("880808"));
    driver->press(Qt::Key_F3);
    EXPECT_EQ(f->cdsQG070Dept->recordCount(), 1);
    EXPECT_EQ(f->cdsQG070->recordCount(), 1);
    // Without dates the search is refused.
    driver->press(Qt::Key_F8);
    f->medOptBgnDate->setText(QString());
    driver->press(Qt::Key_F3);
    EXPECT_EQ(lastMessage(), "조회 조건일자는 반드시 입력하세요");
}

// A number is the issue year followed by a sequence of at least four digits. After 20259999 comes
// 202510000, the year 2025 with sequence 10000; simply adding one would give 20260000, which
// belongs to the next year. The year is that of the certificate's date, so a date in 2024 starts
// at 20240001 whatever 2025 has reached.
TEST_F(QGI080Test, IssueNumbersFollowTheSeriesOfTheIssueYear)
{
    const struct
    {
        const char *existing; // a number of another labourer, or none
        const char *date;
        const char *expected;
    } cases[] = {
        { "", "20250601", "20250001" },
        { "20250009", "20250601", "20250010" },
        { "20259999", "20250601", "202510000" },
        // Dated in another year: that year's series.
        { "20250009", "20241230", "20240001" },
    };
    openOnLabourer();
    for (const auto &c : cases) {
        // Emptied for each case, since a number left by the previous one would carry its series
        // on.
        run(QStringLiteral("DELETE FROM QG070MS"));
        // The existing number belongs to another labourer, which shows that the series is shared
        // and not kept per person.
        if (*c.existing)
            certificate(QLatin1String(c.existing), QStringLiteral("2025-01-02"), QStringLiteral("01"), 0,
                QStringLiteral("16250001"));
        // The rows were changed by SQL behind the screen, so its list has to be read again before
        // a certificate is added.
        f->LoadCertificates();
        add(QLatin1String(c.date));
        EXPECT_EQ(scalar(QStringLiteral("SELECT CERT_PUBL_NO FROM QG070MS WHERE LAB_NO = '16250004'")), c.expected)
            << c.date;
        EXPECT_EQ(f->cdsQG070MS->fieldByName(QStringLiteral("CERT_PUBL_NO")).asString(), c.expected);
        EXPECT_EQ(f->cdsQG070MS->fieldByName(QStringLiteral("CERT_PUBL_EMP_NAME")).asString(), "관리자");
        // Saving is not printing: a new certificate starts with no copies counted.
        EXPECT_EQ(f->cdsQG070MS->fieldByName(QStringLiteral("CERT_PUBL_CNT")).asString(), "0");
    }
}

// The record count is the chosen labourer's certificates: it follows a save and a move to a
// labourer without any, whose empty register stays open for his first certificate.
TEST_F(QGI080Test, TheCountFollowsTheLabourersCertificates)
{
    // Inserted before the screen opens, so it is already counted when the labourer is chosen.
    certificate(QStringLiteral("20250001"), QStringLiteral("2025-06-01"), QStringLiteral("01"));
    openOnLabourer();
    EXPECT_EQ(f->lblRecordCount->text(), "RecordCount : 1");
    add(QStringLiteral("20250701"));
    EXPECT_EQ(f->lblRecordCount->text(), "RecordCount : 2");
    ASSERT_TRUE(f->cdsQG070->locate(QStringLiteral("LAB_NO"), { QStringLiteral("16250001") }));
    EXPECT_EQ(f->lblRecordCount->text(), "RecordCount : 0");
    EXPECT_TRUE(f->cdsQG070MS->isActive());
    // Saved for 16250001, which proves that the new row takes the labourer now chosen and not the
    // one the screen opened on.
    add(QStringLiteral("20250702"));
    EXPECT_EQ(f->lblRecordCount->text(), "RecordCount : 1");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM QG070MS WHERE LAB_NO = '16250001'")), "1");
}

TEST_F(QGI080Test, SaveAndNewRefuseWhatIsMissing)
{
    openOnLabourer();
    driver->press(Qt::Key_F4);
    // Month 13, day 41: the field is filled in but holds no real date, so the save must stop
    // before anything is written.
    f->medCert_Publ_Date->setText(QStringLiteral("20251341"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(lastMessage(), "발행일자를 제대로 입력하세요");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM QG070MS")), "0");
    driver->press(Qt::Key_F8);
    // Edit keeps the number and the row's count.
    certificate(QStringLiteral("20250003"), QStringLiteral("2025-06-01"), QStringLiteral("01"), 2);
    f->LoadCertificates();
    driver->press(Qt::Key_F5);
    // The date moves to another day, yet the number must stay 20250003, as a number is given to a
    // new certificate and not to an edited one.
    f->medCert_Publ_Date->setText(QStringLiteral("20250602"));
    f->cdsQG070MS->fieldByName(QStringLiteral("CERT_USE")).setAsString(QStringLiteral("관공서"));
    driver->press(Qt::Key_F2);
    // The four values joined are the date 2025-06-02, the number 20250003, the use 관공서 and the
    // unchanged count of 2.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CERT_PUBL_DATE || CERT_PUBL_NO || CERT_USE || CERT_PUBL_CNT FROM QG070MS")),
        "2025-06-0220250003관공서2");
    // A labourer list without rows: nobody to issue to.
    driver->press(Qt::Key_F8);
    driver->press(Qt::Key_F8);
    // A name that matches nobody leaves the labourer list empty, so F4 has no one to attach a
    // certificate to and must say so.
    f->edtS_Name->setText(QStringLiteral("없는사람"));
    driver->press(Qt::Key_F3);
    driver->press(Qt::Key_F4);
    EXPECT_EQ(lastMessage(), "입력할 사람을 선택하세요.");
}

// Checks that the kind picks the right form and that a print raises the count of that certificate
// from 0 to 1. The two forms are told apart by the leaving date, which QGP081 prints and QGP080
// omits.
TEST_F(QGI080Test, PrintsTheCertificateOfItsKindAndCountsTheCopy)
{
    certificate(QStringLiteral("20250001"), QStringLiteral("2025-06-01"), QStringLiteral("01"));
    certificate(QStringLiteral("20250002"), QStringLiteral("2025-06-02"), QStringLiteral("02"));
    openOnLabourer();
    const struct
    {
        // `number` is the stored form and `shown` the printed one, with a dash after the year:
        // 20250001 becomes 2025-0001.
        const char *number, *shown, *form;
        bool leavingDate;
    } cases[] = { { "20250001", "2025-0001", "QGP080", false }, { "20250002", "2025-0002", "QGP081", true } };
    for (const auto &c : cases) {
        dialogs.clear();
        ASSERT_TRUE(f->cdsQG070MS->locate(QStringLiteral("CERT_PUBL_NO"), { QLatin1String(c.number) }));
        // Each form prints to a file of its own, so the text read below cannot come from the
        // previous case.
        const QString pdf = printerFile(QStringLiteral("QGI080_") + QLatin1String(c.form));
        dialogs.answer(QMessageBox::Yes);
        driver->press(Qt::Key_F11);
        ASSERT_FALSE(dialogs.shown().isEmpty());
        EXPECT_TRUE(dialogs.shown().first().text.startsWith("노무번호 : [16250004] 라계절\r재  증 명 : ["));
        EXPECT_EQ(dialogs.shown().first().caption, "출력");
        EXPECT_EQ(count(QLatin1String(c.number)), "1") << c.form;
        // Blanks are removed because captions are printed with spaced letters; the expected
        // strings are therefore written without them.
        const QString text = test::pdfPageTexts(pdf).join("\f").remove(' ');
        EXPECT_TRUE(text.contains(QLatin1String(c.shown))) << text.toStdString();
        EXPECT_TRUE(text.contains("(주)하린서하산리조트")) << text.toStdString();
        EXPECT_TRUE(text.contains("880808-2234567")) << text.toStdString();
        EXPECT_TRUE(text.contains("2025.05.20")) << text.toStdString();
        // Caption and date are checked separately, so a form that prints one without the other
        // fails too.
        EXPECT_EQ(text.contains("퇴사일:"), c.leavingDate) << c.form;
        EXPECT_EQ(text.contains("2025.09.30"), c.leavingDate) << c.form;
        std::cout << "labourer certificate: " << pdf.toStdString() << "\n";
    }
    // No: nothing printed, nothing counted.
    dialogs.answer(QMessageBox::No);
    driver->press(Qt::Key_F11);
    // The screen still stands on the second certificate, whose count stays at the 1 from the loop.
    EXPECT_EQ(count(QStringLiteral("20250002")), "1");
}

TEST_F(QGI080Test, AFailedPrintOrAKindWithoutFormCountsNothing)
{
    certificate(QStringLiteral("20250001"), QStringLiteral("2025-06-01"), QStringLiteral("01"));
    certificate(QStringLiteral("20250002"), QStringLiteral("2025-06-02"), QStringLiteral("03"));
    openOnLabourer();
    ASSERT_TRUE(f->cdsQG070MS->locate(QStringLiteral("CERT_PUBL_NO"), { QStringLiteral("20250001") }));
    dialogs.setDefaultPrinterFile(QString());
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F11);
    EXPECT_EQ(dialogs.dialogs(), QStringList { "TFrmError" });
    // The user agreed to print, but the print failed. The count records copies that came out, so
    // it must not rise on the answer alone.
    EXPECT_EQ(count(QStringLiteral("20250001")), "0");
    dialogs.clear();
    ASSERT_TRUE(f->cdsQG070MS->locate(QStringLiteral("CERT_PUBL_NO"), { QStringLiteral("20250002") }));
    // No answer is queued: a kind without a form is refused before the print question, and the
    // refusal is the one message shown.
    driver->press(Qt::Key_F11);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().text, "출력할 수 있는 재증명구분이 아닙니다.");
    EXPECT_EQ(dialogs.shown().first().caption, "출력불가");
    EXPECT_EQ(count(QStringLiteral("20250002")), "0");
}

// A certificate with a printed copy takes a second confirmation, and a No to that one keeps it.
// The cases build on each other: `left` is the number of rows in the whole table after each step,
// going 2, 1, 0.
TEST_F(QGI080Test, APrintedCertificateAsksTwiceBeforeDelete)
{
    certificate(QStringLiteral("20250001"), QStringLiteral("2025-06-01"), QStringLiteral("01"), 1);
    certificate(QStringLiteral("20250002"), QStringLiteral("2025-06-02"), QStringLiteral("01"), 0);
    openOnLabourer();
    const struct
    {
        const char *number;
        QList<QMessageBox::StandardButton> answers;
        int questions;
        const char *left;
    } cases[] = {
        { "20250001", { QMessageBox::Yes, QMessageBox::No }, 2, "2" },
        { "20250001", { QMessageBox::Yes, QMessageBox::Yes }, 2, "1" },
        { "20250002", { QMessageBox::Yes }, 1, "0" },
    };
    for (const auto &c : cases) {
        dialogs.clear();
        ASSERT_TRUE(f->cdsQG070MS->locate(QStringLiteral("CERT_PUBL_NO"), { QLatin1String(c.number) }));
        // Queued in the order of the questions, before F9 opens the first of them.
        for (auto a : c.answers)
            dialogs.answer(a);
        driver->press(Qt::Key_F9);
        EXPECT_EQ(dialogs.shown().size(), c.questions) << c.number;
        // The warning about an issued certificate comes first; an unprinted one is asked about
        // just once.
        if (c.questions == 2) {
            EXPECT_EQ(dialogs.shown().first().text, "이미 발급된 자료입니다. 삭제하시겠습니까?");
        }
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM QG070MS")), c.left) << c.number;
    }
}

// Holds one number in an open transaction while a second connection asks for the next. The second
// must end up with 20250002, neither repeating 20250001 nor failing.
TEST_F(QGI080Test, TwoWorkstationsSavingAtOnceGetTwoNumbers)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite test databases are private to their connection";
    using insa::personnel::IssueRegister;
    using insa::personnel::ReserveNextNumber;
    // Builds the callback that ReserveNextNumber runs with the number it has picked; returning
    // true reports the row as stored. The connection is captured by reference and has to outlive
    // the callback, while the labourer number is copied.
    const auto insert = [](db::Connection &c, const QString &labNo) {
        return [&c, labNo](const QString &number) {
            db::Query q(c,
                QStringLiteral("INSERT INTO QG070MS (LAB_NO, CERT_PUBL_DATE, CERT_PUBL_NO, CERT_PUBL_CNT) "
                               "VALUES (:pL, '2025-06-01', :pN, 0)"));
            q.bind(QStringLiteral("pL"), labNo).bind(QStringLiteral("pN"), number);
            q.exec();
            return true;
        };
    };
    db().startTransaction();
    // Left uncommitted on purpose, so the other connection meets a number that is taken but not
    // yet visible to it.
    ASSERT_EQ(ReserveNextNumber(db(), "2025", IssueRegister::Labourer, insert(db(), "16250001")), "20250001");
    QString second, failure;
    std::atomic_bool saving = false;
    std::thread t([&] {
        try {
            // The thread opens a connection of its own, because the point is two separate
            // transactions.
            auto other = insa::test::openSecondConnection(db());
            other->startTransaction();
            // Set before the reservation and not after it: that call may wait for the first
            // transaction, which is committed only once this flag has been seen.
            saving = true;
            second = ReserveNextNumber(*other, "2025", IssueRegister::Labourer, insert(*other, "16250002"));
            other->commit();
        } catch (const db::DbError &e) {
            // An exception leaving a thread function ends the whole program, so the message is
            // kept and checked after the join.
            failure = e.message();
        }
        // Set again for the case where opening the connection fails with a DbError; otherwise the
        // loop below would wait forever.
        saving = true;
    });
    while (!saving)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The flag says that the call is about to start, not that it is waiting, so this pause gives
    // it time to reach the database before the commit.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    db().commit();
    // `second` and `failure` are plain strings without a lock, so they may be read only after the
    // join.
    t.join();
    EXPECT_EQ(failure, "");
    EXPECT_EQ(second, "20250002");
}

TEST_F(QGI080Test, CertificatePagesKeepTheLabourerCaptions)
{
    CertificateValues v { .title = "경 력 증 명 서",
        .number = "2025-0001",
        .name = "라 계 절",
        .socId = "880808-2234567",
        .address = "강원도 평창군",
        .deptName = "리프트팀",
        .posName = "계절A/B",
        .use = "은행 제출",
        .submitTo = "하린은행",
        .entDate = "2025. 05. 20",
        .retDate = "2025. 09. 30",
        .date = "2025.  10.  01.",
        .showRetDate = false };
    // Runs the plain form and then the one with the leaving date, sharing one set of values and
    // changing showRetDate to suit.
    for (const bool career : { false, true }) {
        // Both forms can be held by the same pointer because TfrmQGP081 is a kind of TfrmQGP080,
        // so fill() and qrpDef are used alike for both.
        std::unique_ptr<TfrmQGP080> form(career ? new TfrmQGP081 : new TfrmQGP080);
        v.showRetDate = career;
        // Filled before the export, which lays out the pages examined below.
        form->fill(v);
        const QString name = career ? QStringLiteral("QGP081") : QStringLiteral("QGP080");
        ASSERT_TRUE(form->qrpDef.exportPdf(QDir::current().filePath(name + ".pdf")));
        const auto &page = form->qrpDef.pages().at(0);
        EXPECT_EQ(page.text("QRLabel13"), "(주) 하린서하산리조트");
        EXPECT_EQ(page.text("QRLabel7"), "직        위:");
        // With showRetDate off the caption itself must be blank, not just the date next to it.
        EXPECT_EQ(page.text("qrlTitleEMP_RET_DATE"), career ? "퇴   사   일:" : "");
        EXPECT_EQ(page.text("qrlOwnerName"), "김  하  린");
        // The certificate has to fit on one sheet; a value that pushed the layout onto a second
        // page would fail here.
        EXPECT_EQ(form->qrpDef.pages().size(), 1);
        const QString png = test::writePagePng(form->qrpDef, 0, name + "_page1");
        EXPECT_FALSE(png.isEmpty());
        std::cout << "labourer certificate page: " << png.toStdString() << "\n";
    }
}

} // namespace
