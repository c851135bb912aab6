/*
 * Exercises the office forms for clubs, access slots, key rights, the door log and the night duty
 * roster, through key presses, clicks or direct handler calls. Each test seeds its tables, opens a
 * form, sets the search fields and searches, since the later keys act on the record the search
 * made current. Results are checked in the messages, in the database and often in the loaded
 * dataset too, which has to follow a write without a new search. The night duty tests add roster
 * worksheets written to a temporary folder and fed to the import through a queued file answer.
 */
#include "facilities/office/QII100.h"
#include "facilities/office/QII210.h"
#include "facilities/office/QII220.h"
#include "facilities/office/QII230.h"
#include "facilities/office/QII260.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/facilities/contractors/ContractorFixture.h"
#include "tests/platform/office/Biff8Workbook.h"

#include <QScopeGuard>
#include <QTemporaryDir>
#include <xlsxwriter.h>

using namespace insa;

namespace {

class OfficeTest : public test::ContractorFixture
{
protected:
    // Ends the current form so that a test can open another one, for example as a different user.
    // The driver goes first because it works on that form.
    void reopen() { driver.reset(), delete m_form.data(); }

    // Types over a control's text; an empty text clears it.
    void put(const QString &name, const QString &text)
    {
        driver->type(name, text);
        if (text.isEmpty())
            driver->press(Qt::Key_Backspace);
    }
};

// ---- Clubs

TEST_F(OfficeTest, AClubNeedsItsFullCodeANameAndAFeeWhereZeroCounts)
{
    auto *f = open<TfrmQII100>();
    EXPECT_EQ(f->dedCLUB_CODE->maxLength(), 4);
    search();
    const struct
    {
        // Each case fails one check only. The blank in the second case shows that a name made of
        // spaces counts as missing.
        const char *code, *name, *fee, *message;
    } cases[] = {
        { "C01", "산악회", "10000", "동호회코드(4자리)를 제대로 입력하세요." },
        { "C001", " ", "10000", "동호회명칭을 입력하세요." },
        { "C001", "산악회", "", "회비를 제대로 입력하세요." },
    };
    for (const auto &c : cases) {
        dialogs.clear();
        // A refused save keeps Mode 3, as asserted at the end of the loop, so F4 is needed for the
        // first case only and later cases type over the same record.
        if (f->Mode != 3)
            driver->press(Qt::Key_F4);
        put(QStringLiteral("dedCLUB_CODE"), QString::fromUtf8(c.code));
        put(QStringLiteral("dedCLUB_NAME"), QString::fromUtf8(c.name));
        put(QStringLiteral("dedCLUB_AMT"), QString::fromUtf8(c.fee));
        driver->press(Qt::Key_F2);
        EXPECT_EQ(texts(), QStringList { QString::fromUtf8(c.message) });
        EXPECT_EQ(f->Mode, 3);
    }
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QI110MS"), "0");

    dialogs.clear();
    // The code and name are still those of the last case. Only the empty fee is replaced, which
    // separates a fee of 0 from no fee.
    driver->type(QStringLiteral("dedCLUB_AMT"), QStringLiteral("0"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(texts(), QStringList());
    EXPECT_EQ(rows("SELECT CLUB_CODE, CLUB_NAME, CLUB_AMT, U_EMP_NO, U_IP FROM QI110MS"),
        QStringList { "C001|산악회|0|10000001|10.1.2.3" });

    driver->press(Qt::Key_F4);
    // The name and fee differ from the stored club, so the clash rests on the code alone.
    driver->type(QStringLiteral("dedCLUB_CODE"), QStringLiteral("C001"));
    driver->type(QStringLiteral("dedCLUB_NAME"), QStringLiteral("낚시회"));
    driver->type(QStringLiteral("dedCLUB_AMT"), QStringLiteral("5000"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(texts(), QStringList { QStringLiteral("동호회코드 : C001\r\r같은 자료가 이미 존재합니다.") });
    EXPECT_EQ(dialogs.shown().last().caption, QStringLiteral("중복"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QI110MS"), "1");
    snapshot(f, QStringLiteral("QII100"));
}

TEST_F(OfficeTest, AClubWithMembersIsNotDeletedOneWithoutIs)
{
    exec("INSERT INTO QI110MS (CLUB_CODE, CLUB_NAME, CLUB_AMT) VALUES ('C001', '산악회', 10000)");
    exec("INSERT INTO QI110MS (CLUB_CODE, CLUB_NAME, CLUB_AMT) VALUES ('C002', '낚시회', 5000)");
    exec("INSERT INTO QD060MS (EMP_NO, CLUB_CODE) VALUES ('10000002', 'C001')");
    auto *f = open<TfrmQII100>();
    search();
    ASSERT_EQ(column(f->cdsDef, "CLUB_CODE"), (QStringList { "C001", "C002" }));
    // The search leaves the cursor on the first row, C001, which has a member. Its deletion is
    // refused without a question, so no answer is queued.
    driver->press(Qt::Key_F9);
    EXPECT_EQ(texts(),
        QStringList { QStringLiteral(
            "동호회코드 : [C001] 산악회\r\r해당 동호회에 가입된 사원이 있으므로, 삭제 할수 없습니다.") });
    EXPECT_EQ(dialogs.shown().last().caption, QStringLiteral("삭제불가"));
    f->cdsDef->locate(QStringLiteral("CLUB_CODE"), { QStringLiteral("C002") });
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(texts(), QStringList { QStringLiteral("동호회코드 : [C002] 낚시회\r\r삭제 하시겠습니까?") });
    EXPECT_EQ(rows("SELECT CLUB_CODE FROM QI110MS"), QStringList { "C001" });
    // The deleted club also leaves the loaded dataset, with no new search.
    EXPECT_EQ(column(f->cdsDef, "CLUB_CODE"), QStringList { "C001" });
}

// ---- Office access slots

TEST_F(OfficeTest, SlotsAreEditedAndDeletedButNeverAdded)
{
    exec("INSERT INTO QI210MS (OPEN_CODE, FROM_TIME, TO_TIME) VALUES ('01', '0700', '1900')");
    exec("INSERT INTO QI210MS (OPEN_CODE, FROM_TIME, TO_TIME) VALUES ('02', '1900', '2300')");
    auto *f = open<TfrmQII210>();
    EXPECT_FALSE(f->bbtAdd->isEnabled());
    search();
    EXPECT_FALSE(f->bbtAdd->isEnabled());
    EXPECT_EQ(column(f->cdsDef, "OPEN_CODE"), (QStringList { "01", "02" }));
    // F4 must do no more than the disabled button: the form stays in Mode 1 instead of starting a
    // record.
    driver->press(Qt::Key_F4);
    EXPECT_EQ(f->Mode, 1);

    driver->press(Qt::Key_F5);
    EXPECT_FALSE(f->bbtAdd->isEnabled());
    for (const char *field : { "dedFROM_TIME", "dedTO_TIME" }) {
        dialogs.clear();
        // The old text is put back at the end of the pass. Without that, the second pass would
        // stop at the empty start time again and never reach the check of the end time.
        const QString kept = f->findChild<widgets::DBEdit *>(QLatin1String(field))->text();
        put(QLatin1String(field), QString());
        driver->press(Qt::Key_F2);
        EXPECT_EQ(texts(),
            QStringList { QLatin1String(field) == u"dedFROM_TIME" ? QStringLiteral("시작시간을 입력하세요.")
                                                                  : QStringLiteral("종료시간을 입력하세요.") });
        driver->type(QLatin1String(field), kept);
    }
    dialogs.clear();
    driver->type(QStringLiteral("dedTO_TIME"), QStringLiteral("20:00"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(texts(), QStringList());
    // The end time is stored as typed, colon included, while the untouched start time keeps its
    // four digits. Only the edited row is stamped with user, address and a 19-character time; slot
    // 02 stays unstamped.
    EXPECT_EQ(
        rows("SELECT OPEN_CODE, FROM_TIME, TO_TIME, U_EMP_NO, U_IP, LENGTH(U_DATE) FROM QI210MS ORDER BY OPEN_CODE"),
        (QStringList { "01|0700|20:00|10000001|10.1.2.3|19", "02|1900|2300|||" }));
    EXPECT_FALSE(f->bbtAdd->isEnabled());

    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(texts(), QStringList { QStringLiteral("사무실 오픈시간 코드 : [01] 0700\r\r삭제 하시겠습니까?") });
    EXPECT_EQ(rows("SELECT OPEN_CODE FROM QI210MS"), QStringList { "02" });
    EXPECT_FALSE(f->bbtAdd->isEnabled());
}

// ---- Office key rights

TEST_F(OfficeTest, ADoubleClickSwitchesTheKeyRightAndTwoRestoreIt)
{
    const struct
    {
        // Only a stored Y counts as holding the right. An empty value, N and X all lead to Y on
        // the first switch.
        const char *stored, *first;
    } cases[] = { { "", "Y" }, { "N", "Y" }, { "X", "Y" }, { "Y", "N" } };
    auto *f = open<TfrmQII260>();
    for (const auto &c : cases) {
        // Clearing U_EMP_NO on each pass makes sure that the user number checked later was written
        // by this switch and not by the previous case.
        db::Query q(
            db(), QStringLiteral("UPDATE QA010MS SET EMP_OFFICE_YN = :pYN, U_EMP_NO = NULL WHERE EMP_NO = '10000002'"));
        q.bind(QStringLiteral("pYN"), QString::fromUtf8(c.stored));
        q.exec();
        f->edtSearchEMP_NO->setText(QStringLiteral("10000002"));
        search();
        ASSERT_EQ(column(f->cdsDef, "EMP_NO"), QStringList { "10000002" });
        dialogs.clear();
        dialogs.answer(QMessageBox::Yes);
        f->rgrDefDblClick();
        // The first message is the question, whose wording depends on the direction, granting or
        // withdrawing; the second reports completion.
        EXPECT_EQ(texts().value(0),
            QStringLiteral("[10000002] 이담당\r\r사무실 권한을 ")
                + (c.first == std::string("Y") ? QStringLiteral("부여하시겠습니까?")
                                               : QStringLiteral("회수하시겠습니까?")));
        EXPECT_EQ(texts().value(1), QStringLiteral("권한 변경이 완료 되었습니다."));
        EXPECT_EQ(rows("SELECT EMP_OFFICE_YN, U_EMP_NO, U_IP FROM QA010MS WHERE EMP_NO = '10000002'"),
            QStringList { QString::fromUtf8(c.first) + QStringLiteral("|10000001|10.1.2.3") })
            << c.stored;
        // The loaded row has to show the new value as well, because the second switch below starts
        // from it without a new search.
        EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("EMP_OFFICE_YN")).asString(), QString::fromUtf8(c.first));
        dialogs.answer(QMessageBox::Yes);
        f->rgrDefDblClick();
        // A stored X goes to Y and then to N, so X itself does not come back; a stored Y goes to N
        // and then to Y again.
        const QString back = c.first == std::string("Y") ? QStringLiteral("N") : QStringLiteral("Y");
        EXPECT_EQ(scalar("SELECT EMP_OFFICE_YN FROM QA010MS WHERE EMP_NO = '10000002'"), back);
        // A second switch gives back a right that was held; any other value reads as none.
        EXPECT_EQ(back == u"Y", c.stored == std::string("Y")) << c.stored;
    }
    snapshot(f, QStringLiteral("QII260"));
}

TEST_F(OfficeTest, OnlyHrSwitchesKeyRightsAfterAYes)
{
    auto *f = open<TfrmQII260>();
    search();
    ASSERT_TRUE(f->cdsDef->locate(QStringLiteral("EMP_NO"), { QStringLiteral("10000002") }));
    dialogs.answer(QMessageBox::No);
    f->rgrDefDblClick();
    // COALESCE turns NULL into a dash, which tells a column never written from one set to an empty
    // string.
    EXPECT_EQ(scalar("SELECT COALESCE(EMP_OFFICE_YN, '-') FROM QA010MS WHERE EMP_NO = '10000002'"), "-");
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("EMP_OFFICE_YN")).asString(), QString());
    reopen();

    SessionEmpNo = QStringLiteral("10000002");
    f = open<TfrmQII260>();
    search();
    ASSERT_TRUE(f->cdsDef->locate(QStringLiteral("EMP_NO"), { QStringLiteral("10000002") }));
    dialogs.clear();
    // The Yes is queued although no question is expected: the refusal is the only message, so the
    // user's department is checked before anything is asked.
    dialogs.answer(QMessageBox::Yes);
    f->rgrDefDblClick();
    EXPECT_EQ(texts(), QStringList { QStringLiteral("인사부서에서만 변경이 가능합니다.") });
    EXPECT_EQ(scalar("SELECT COALESCE(EMP_OFFICE_YN, '-') FROM QA010MS WHERE EMP_NO = '10000002'"), "-");
}

TEST_F(OfficeTest, SwitchingOnesOwnRightReloadsOnesPosts)
{
    auto *f = open<TfrmQII260>();
    f->edtSearchEMP_NO->setText(QStringLiteral("10000001"));
    search();
    ASSERT_EQ(column(f->cdsDef, "EMP_NO"), QStringList { "10000001" });
    ASSERT_FALSE(SessionEmpInfo.isEmpty());
    // A wrong department is planted in the session. Finding 2000 there afterwards proves that the
    // switch loaded the session data again.
    SessionEmpInfo[0].DeptCode = QStringLiteral("9999");
    dialogs.answer(QMessageBox::Yes);
    f->rgrDefDblClick();
    EXPECT_EQ(scalar("SELECT EMP_OFFICE_YN FROM QA010MS WHERE EMP_NO = '10000001'"), "Y");
    EXPECT_EQ(SessionEmpInfo.value(0).DeptCode, QStringLiteral("2000"));
}

TEST_F(OfficeTest, AFailedWriteLeavesTheKeyRightAndTheGridAsTheyWere)
{
    exec("UPDATE QA010MS SET EMP_OFFICE_YN = 'Y' WHERE EMP_NO = '10000002'");
    auto *f = open<TfrmQII260>();
    f->edtSearchEMP_NO->setText(QStringLiteral("10000002"));
    search();
    ASSERT_EQ(column(f->cdsDef, "EMP_NO"), QStringList { "10000002" });
    // The column is away while the switch writes: the update fails.
    exec("ALTER TABLE QA010MS RENAME COLUMN EMP_OFFICE_YN TO EMP_OFFICE_AWAY");
    // The guard renames the column back when the test ends, also when an assertion leaves it
    // early.
    const auto restore
        = qScopeGuard([this] { exec("ALTER TABLE QA010MS RENAME COLUMN EMP_OFFICE_AWAY TO EMP_OFFICE_YN"); });
    dialogs.answer(QMessageBox::Yes);
    // Emitting the grid's signal, rather than calling the handler, sends the failure along the
    // path of a real double click, where it ends in the error dialog.
    Q_EMIT f->rgrDef->doubleClicked(f->rgrDef->currentIndex());
    EXPECT_TRUE(dialogs.dialogs().contains(QStringLiteral("TFrmError")));
    // The failed update must not leave a transaction open, and the grid must still show Y because
    // nothing was stored.
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("EMP_OFFICE_YN")).asString(), QStringLiteral("Y"));
    EXPECT_FALSE(texts().contains(QStringLiteral("권한 변경이 완료 되었습니다.")));
}

// ---- The door log

TEST_F(OfficeTest, TheDoorLogListsTheEmployeesPassagesOfTheDayInTimeOrder)
{
    // The rows are out of time order on purpose. Two lie just outside the day, at 23:59:59 before
    // it and 00:00:00 after it, and one has a number that matches no employee, which leaves three.
    // The first eight digits of MEMBER_NO are the employee number: 1000000200 belongs to 10000002.
    exec("INSERT INTO QI220MS (MEMBER_NO, DIRECTION, PASSTIME) VALUES "
         "('1000000200', 'OUT', '2025-03-07 18:01:00'), ('1000000100', 'IN', '2025-03-07 08:30:00'), "
         "('1000000200', 'IN', '2025-03-07 08:59:59'), ('9999999900', 'IN', '2025-03-07 09:00:00'), "
         "('1000000100', 'IN', '2025-03-06 23:59:59'), ('1000000100', 'IN', '2025-03-08 00:00:00')");
    auto *f = open<TfrmQII220>();
    // Dashes and blanks are removed first, since an unfilled date mask could otherwise pass for a
    // default date.
    EXPECT_FALSE(f->medSearchWORK_DATE->text().remove(u'-').trimmed().isEmpty());
    f->medSearchWORK_DATE->setText(QStringLiteral("20250307"));
    search();
    EXPECT_EQ(column(f->cdsDef, "PASSTIME"),
        (QStringList { "2025-03-07 08:30:00", "2025-03-07 08:59:59", "2025-03-07 18:01:00" }));
    EXPECT_EQ(column(f->cdsDef, "EMP_NO"), (QStringList { "10000001", "10000002", "10000002" }));
    EXPECT_EQ(column(f->cdsDef, "PASSDATE"), (QStringList { "20250307", "20250307", "20250307" }));
    EXPECT_EQ(column(f->cdsDef, "DIRECTION"), (QStringList { "IN", "IN", "OUT" }));
    EXPECT_EQ(f->lblRecordCount->text(), QStringLiteral("RecordCount : 3"));
    snapshot(f, QStringLiteral("QII220"));

    // A day without passages is an ordinary result with a count of 0, unlike the impossible date
    // below, which is refused and leaves Mode 0.
    f->medSearchWORK_DATE->setText(QStringLiteral("20250309"));
    search();
    EXPECT_EQ(f->RecordCount, 0);
    EXPECT_EQ(f->lblRecordCount->text(), QStringLiteral("RecordCount : 0"));

    dialogs.clear();
    f->medSearchWORK_DATE->setText(QStringLiteral("20250231"));
    search();
    EXPECT_TRUE(texts().contains(QStringLiteral("기준일자를 제대로 입력하세요."))) << texts().join(u',').toStdString();
    EXPECT_EQ(dialogs.shown().last().caption, QStringLiteral("조건오류"));
    EXPECT_EQ(f->Mode, 0);
}

// ---- Night duty

class NightDutyTest : public OfficeTest
{
protected:
    void SetUp() override
    {
        OfficeTest::SetUp();
        // The mobile number is stored through FN_ZA010MS_03, the counterpart of FN_ZA010MS_04,
        // with which nights() reads contacts back.
        exec("UPDATE QA010MS SET EMP_MOBIL_NO = FN_ZA010MS_03('010-2222-3333') WHERE EMP_NO = '10000002'");
    }

    // Opens the roster form on one month, given as year and month such as 202403, and loads its
    // nights.
    TfrmQII230 *roster(const QString &month)
    {
        auto *f = open<TfrmQII230>();
        f->medSearchNIGHT_YM->setText(month);
        search();
        return f;
    }

    // A worksheet of the roster: three heading rows, then (day, label, employee, contact, remark).
    struct Line
    {
        // The day is kept as text so that it can be empty, in which case the sheet gets no day
        // cell for that line.
        QString day, label, empNo, contact, remark;
    };

    // Writes the lines from the fourth row on: day, label and employee in the first three columns,
    // contact and remark in the sixth and seventh. The file name is fixed, so a later call
    // replaces the earlier workbook.
    QString xlsx(const QList<Line> &lines)
    {
        const QString path = m_dir.filePath(QStringLiteral("roster.xlsx"));
        lxw_workbook *book = workbook_new(path.toUtf8().constData());
        lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
        worksheet_write_string(sheet, 0, 0, "야간본부장 근무명령", nullptr);
        worksheet_write_string(sheet, 2, 0, "일", nullptr);
        for (int i = 0; i < lines.size(); ++i) {
            const Line &l = lines.at(i);
            if (!l.day.isEmpty())
                worksheet_write_number(sheet, 3 + i, 0, l.day.toDouble(), nullptr);
            worksheet_write_string(sheet, 3 + i, 1, l.label.toUtf8().constData(), nullptr);
            worksheet_write_string(sheet, 3 + i, 2, l.empNo.toUtf8().constData(), nullptr);
            worksheet_write_string(sheet, 3 + i, 3, "본부장", nullptr);
            worksheet_write_string(sheet, 3 + i, 5, l.contact.toUtf8().constData(), nullptr);
            worksheet_write_string(sheet, 3 + i, 6, l.remark.toUtf8().constData(), nullptr);
        }
        // Closing the workbook writes the file and frees the book, so the path is of use only
        // after this call.
        workbook_close(book);
        return path;
    }

    // Builds the same layout in the older binary format, so one list of lines can test both
    // readers. It leaves out the title column, which the import does not need.
    QString xls(const QList<Line> &lines)
    {
        test::Biff8Sheet sheet;
        sheet.label(0, 0, QStringLiteral("야간본부장 근무명령")).label(2, 0, QStringLiteral("일"));
        for (int i = 0; i < lines.size(); ++i) {
            const Line &l = lines.at(i);
            if (!l.day.isEmpty())
                sheet.number(3 + i, 0, l.day.toDouble());
            sheet.label(3 + i, 1, l.label)
                .label(3 + i, 2, l.empNo)
                .label(3 + i, 5, l.contact)
                .label(3 + i, 6, l.remark);
        }
        test::Biff8Book book;
        book.sheets = { sheet };
        const QString path = m_dir.filePath(QStringLiteral("roster.xls"));
        // EXPECT is used because ASSERT returns without a value and cannot stand in a function
        // that returns one.
        EXPECT_TRUE(test::writeBytes(path, test::compoundFile(book.stream())));
        return path;
    }

    void import(const QString &file)
    {
        // Clearing drops the recorded messages but keeps a queued file answer; the test of a month
        // that already has a night depends on this. With an empty path no new answer is queued.
        dialogs.clear();
        if (!file.isEmpty())
            dialogs.answerFile(file);
        driver->click(QStringLiteral("bbtExcelImport"));
    }

    // Lists the stored nights in date order with the contact turned back into readable form, so
    // the expected strings can hold plain numbers.
    QStringList nights()
    {
        return rows("SELECT NIGHT_DATE, EMP_NO, FN_ZA010MS_04(EMP_MOBIL_NO), NIGHT_REM, U_EMP_NO FROM QI180MS ORDER BY "
                    "NIGHT_DATE");
    }

    // The folder and the worksheets in it are removed when the fixture is destroyed.
    QTemporaryDir m_dir;
};

TEST_F(NightDutyTest, ASecondOfficerForANightIsADuplicate)
{
    exec("INSERT INTO QI180MS (NIGHT_DATE, EMP_NO) VALUES ('2024-03-07', '10000001')");
    auto *f = roster(QStringLiteral("202403"));
    ASSERT_EQ(column(f->cdsDef, "NIGHT_DATE"), QStringList { "2024-03-07" });
    driver->press(Qt::Key_F4);
    // The date is entered without dashes and the officer differs from the stored one. The night
    // still clashes with 2024-03-07, because a night takes a single officer.
    f->medNIGHT_DATE->setText(QStringLiteral("20240307"));
    enter(QStringLiteral("dedEMP_NO"), QStringLiteral("10000002"), QStringLiteral("dmmNIGHT_REM"));
    dialogs.clear();
    driver->press(Qt::Key_F2);
    EXPECT_EQ(
        texts(), QStringList { QStringLiteral("해당 일자는  : 2024-03-07\r\r이미 야간 당직자가 등록되어 있습니다.") });
    EXPECT_EQ(dialogs.shown().last().caption, QStringLiteral("중복"));
    EXPECT_EQ(rows("SELECT NIGHT_DATE, EMP_NO FROM QI180MS"), QStringList { "2024-03-07|10000001" });
}

TEST_F(NightDutyTest, TheContactIsTheOfficersMobileStoredProtectedAndTheDateIsFixedInEdit)
{
    auto *f = roster(QStringLiteral("202403"));
    driver->press(Qt::Key_F4);
    f->medNIGHT_DATE->setText(QStringLiteral("20240308"));
    // A contact is typed before the officer so that both outcomes can be seen: an unknown number
    // leaves it alone, a known one replaces it with the officer's mobile.
    driver->type(QStringLiteral("dedEMP_MOBIL_NO"), QStringLiteral("010-9999-0000"));
    // A number of nobody leaves the contact as it was.
    enter(QStringLiteral("dedEMP_NO"), QStringLiteral("10009999"), QStringLiteral("dmmNIGHT_REM"));
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("EMP_MOBIL_NO")).asString(), QStringLiteral("010-9999-0000"));
    enter(QStringLiteral("dedEMP_NO"), QStringLiteral("10000002"), QStringLiteral("dmmNIGHT_REM"));
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("EMP_MOBIL_NO")).asString(), QStringLiteral("010-2222-3333"));
    EXPECT_EQ(f->dedEMP_K_NAME->text(), QStringLiteral("이담당"));
    dialogs.clear();
    driver->press(Qt::Key_F2);
    EXPECT_EQ(texts(), QStringList());
    EXPECT_EQ(nights(), QStringList { "2024-03-08|10000002|010-2222-3333||10000001" });
    EXPECT_EQ(column(f->cdsDef, "NIGHT_DATE"), QStringList { "2024-03-08" });
    // No row matches the plain number, which shows that the contact is not stored in readable
    // form.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QI180MS WHERE EMP_MOBIL_NO = '010-2222-3333'"), "0");

    // Edit: the night cannot change; the row of the loaded night is updated.
    driver->press(Qt::Key_F5);
    EXPECT_FALSE(f->medNIGHT_DATE->isEnabled());
    // setText changes the text even though the control is disabled, yet the save still updates the
    // night of 2024-03-08 and creates none for the 9th.
    f->medNIGHT_DATE->setText(QStringLiteral("20240309"));
    driver->type(QStringLiteral("dmmNIGHT_REM"), QStringLiteral("교대"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(nights(), QStringList { "2024-03-08|10000002|010-2222-3333|교대|10000001" });
    snapshot(f, QStringLiteral("QII230"));
}

TEST_F(NightDutyTest, AWorksheetImportsTheMonthsNightsFromXlsxAndXls)
{
    // The middle line has no day and is skipped without an error, so three lines give two nights.
    const QList<Line> lines { { "7", "첫째", "10000001", "010-1111-2222", "비고" }, { "", "빈줄", "", "", "" },
        { "17", "둘째", "10000002", "010-3333-4444", "" } };
    auto *f = roster(QStringLiteral("202403"));
    for (const QString &file : { xlsx(lines), xls(lines) }) {
        // The month has to be empty before each import, or the second file would be refused.
        exec("DELETE FROM QI180MS");
        import(file);
        EXPECT_EQ(texts(), QStringList { QStringLiteral("작업을 완료 하였습니다.") }) << file.toStdString();
        EXPECT_EQ(dialogs.shown().last().caption, QStringLiteral("작업 완료"));
        EXPECT_EQ(nights(),
            (QStringList {
                "2024-03-07|10000001|010-1111-2222|비고|10000001", "2024-03-17|10000002|010-3333-4444||10000001" }))
            << file.toStdString();
    }
    // Three heading rows only: nothing to store, still complete.
    exec("DELETE FROM QI180MS");
    import(xlsx({}));
    EXPECT_EQ(texts(), QStringList { QStringLiteral("작업을 완료 하였습니다.") });
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QI180MS"), "0");
    (void)f;
}

TEST_F(NightDutyTest, AMonthWithANightIsRefusedBeforeTheFileDialog)
{
    // The night lies on the last day of the month while the file holds the 7th, so any night in
    // the month blocks the import, not just one on the same date.
    exec("INSERT INTO QI180MS (NIGHT_DATE, EMP_NO) VALUES ('2024-03-31', '10000001')");
    roster(QStringLiteral("202403"));
    const QString file = xlsx({ { "7", "첫째", "10000001", "", "" } });
    import(file);
    EXPECT_EQ(texts(), QStringList { QStringLiteral("자료가 존재 합니다.") });
    EXPECT_EQ(dialogs.shown().last().caption, QStringLiteral("Data Import 오류"));
    // The file answer was not taken: the dialog never opened.
    exec("DELETE FROM QI180MS");
    import(QString());
    // This import queues no file of its own and still completes with the night of the 7th, taken
    // from the answer left over above.
    EXPECT_EQ(texts(), QStringList { QStringLiteral("작업을 완료 하였습니다.") });
    EXPECT_EQ(rows("SELECT NIGHT_DATE FROM QI180MS"), QStringList { "2024-03-07" });
}

TEST_F(NightDutyTest, ABadRowStoresNothingAndNamesItsColumnTwo)
{
    const struct
    {
        // The bad line comes last in each case, so earlier good lines have been read by then and
        // still must not remain. The faults are an unknown employee, 31 April and two officers on
        // the 5th. The last case has no fixed message, so only its beginning is compared, up to
        // the label of the failing line.
        const char *month;
        QList<Line> lines;
        const char *message;
    } cases[] = {
        { "202403",
            { { "1", "첫째", "10000001", "", "" }, { "2", "둘째", "10000002", "", "" },
                { "3", "셋째", "10009999", "", "" } },
            "작업이 취소되었습니다. Data확인요망-셋째\r사원번호 [10009999]가 등록되어 있지 않습니다." },
        { "202404", { { "30", "삼십일", "10000001", "", "" }, { "31", "삼십일일", "10000002", "", "" } },
            "작업이 취소되었습니다. Data확인요망-삼십일일\r날짜 [2024-04-31]가 올바르지 않습니다." },
        { "202403", { { "5", "하나", "10000001", "", "" }, { "5", "둘", "10000002", "", "" } }, nullptr },
    };
    auto *f = roster(QStringLiteral("202403"));
    for (const auto &c : cases) {
        // Only the month field is set, with no new search. The message about 2024-04-31 shows that
        // the import joins this field with the day from the sheet.
        f->medSearchNIGHT_YM->setText(QString::fromUtf8(c.month));
        import(xlsx(c.lines));
        // The test must stop here if there is no message, because first() below needs one.
        ASSERT_EQ(texts().size(), 1);
        if (c.message)
            EXPECT_EQ(texts().first(), QString::fromUtf8(c.message));
        else
            EXPECT_TRUE(texts().first().startsWith(QStringLiteral("작업이 취소되었습니다. Data확인요망-둘\r")))
                << texts().first().toStdString();
        // Neither rows nor an open transaction may be left behind, since the next case starts from
        // an empty month.
        EXPECT_EQ(scalar("SELECT COUNT(*) FROM QI180MS"), "0");
        EXPECT_FALSE(db().inTransaction());
    }
}

} // namespace
