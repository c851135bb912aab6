/*
 * Drives the registration, assignment and lift-pass screens by keys and clicks, then checks both
 * the stored rows and what the screen shows. F3 searches, F4 starts a new card, F5 edits, F2
 * saves, F9 deletes, and F8 leaves an edit or clears the way for another search. Mode is 3 for a
 * new card, 2 while editing and 1 after a save. Screens reach the database through the global
 * frmZZD000 and take the user and address from SessionEmpNo and LocalIP, so these are set before a
 * form is created. Dialogs are answered and recorded by the scripted dialogs.
 */
#include "framework/lib/DataModule.h"
#include "labour/cards/QGI301.h"
#include "labour/cards/QGI310.h"
#include "labour/cards/QGI360.h"
#include "platform/data/DataSet.h"
#include "platform/serial/CardReader.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Grid.h"
#include "tests/labour/cards/CardFixture.h"
#include "tests/support/FakeSerialDevice.h"
#include "tests/support/FormDriver.h"
#include "tests/support/ScriptedDialogs.h"

#include <QPointer>
#include <QTest>

using namespace insa;

namespace {

// Shared set-up for one screen type. The form is not created by SetUp: a derived fixture or the
// test itself calls open(), and has to do so before using f() or driver.
template <class Form> class CardScreenTest : public test::CardFixture
{
protected:
    void SetUp() override
    {
        CardFixture::SetUp();
        m_module = std::make_unique<TfrmZZD000>();
        // The module works on the fixture's own connection, so rows written by a test and rows
        // saved by the screen are seen by both.
        m_module->borrowConnection(db());
        frmZZD000 = m_module.get();
        SessionEmpNo = QStringLiteral("10000001");
        LocalIP = QStringLiteral("10.0.0.9");
    }
    void open()
    {
        m_form = forms::createForm<Form>();
        driver = std::make_unique<test::FormDriver>(m_form.data());
    }
    void TearDown() override
    {
        // The order matters: the driver points at the form, the form uses the data module, and the
        // module borrows the connection that the base class takes down last. The global pointer is
        // cleared before its module is destroyed, so it never dangles.
        driver.reset();
        delete m_form.data();
        frmZZD000 = nullptr;
        m_module.reset();
        CardFixture::TearDown();
    }
    Form *f() const { return m_form.data(); }
    // Only the latest dialog is looked at. With none shown the result is an empty string, so a
    // missing message fails the comparison instead of reading from an empty list.
    QString lastMessage() const { return dialogs.shown().isEmpty() ? QString() : dialogs.shown().last().text; }
    QString lastCaption() const { return dialogs.shown().isEmpty() ? QString() : dialogs.shown().last().caption; }
    // Reads the current record of the list's data set, so the value depends on which row is
    // selected.
    QString field(const char *name) const { return f()->cdsDef->fieldByName(QLatin1String(name)).asString(); }

    test::ScriptedDialogs dialogs;
    std::unique_ptr<test::FormDriver> driver;

private:
    std::unique_ptr<TfrmZZD000> m_module;
    // Becomes null if the form is destroyed elsewhere, which makes the delete in TearDown harmless
    // in that case and when no form was opened.
    QPointer<Form> m_form;
};

// ---- Registration and reading (QGI301)

class RegistrationTest : public CardScreenTest<TfrmQGI301>
{
protected:
    void SetUp() override
    {
        CardScreenTest::SetUp();
        open();
        auto device = std::make_unique<test::FakeSerialDevice>();
        // The reader component takes ownership of the fake device; this plain pointer is kept to
        // feed and inspect it, and is valid only while the component holds the device.
        reader = device.get();
        f()->posRF15693->setDevice(std::move(device));
        f()->posRF15693->setPortName(QStringLiteral("/dev/ttyUSB0"));
    }
    test::FakeSerialDevice *reader = nullptr;
};

TEST_F(RegistrationTest, NewProposesNumbersAndRegistersABlankCard)
{
    driver->press(Qt::Key_F3);
    driver->press(Qt::Key_F4);
    ASSERT_EQ(f()->Mode, 3);
    EXPECT_EQ(f()->Edit_Accept_No->text(), "0001");
    EXPECT_EQ(f()->Edit_Member_No->text(), "9020140001");
    // The member number is only proposed on the screen and cannot be edited; the management number
    // below it can be typed over.
    EXPECT_FALSE(f()->Edit_Member_No->isEnabled());
    EXPECT_EQ(f()->dedMPCM_CODE->text(), "0001");
    // Either way of blocking input is accepted: a new card is registered without a serial number,
    // which is added later by an edit.
    EXPECT_TRUE(f()->dedMPCM_NAME->isReadOnly() || !f()->dedMPCM_NAME->isEnabled());
    driver->type(QStringLiteral("dmmMPCM_REM"), QStringLiteral("spare"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f()->Mode, 1) << lastMessage().toStdString();
    // Joining the columns into one string also checks for NULL, because one NULL would make the
    // whole result NULL. Serial and holder number must therefore be stored as a single blank.
    EXPECT_EQ(cell(QStringLiteral("SELECT ACCEPT_NO || '|' || RF_NUMBER || '|' || MEMBER_NO || '|' || LAB_NO || '|' || "
                                  "WORK_NAME || '|' || LAB_BGN_DATE || '|' || LAB_END_DATE || '|' || ACCEPT_AC_DATE || "
                                  "'|' || USE_YN || '|' || WORK_REM || '|' || U_EMP_NO FROM QG310MS")),
        "0001| |9020140001| |인사|20141201|20151231|20141201|Y|spare|10000001");
    // The stored card is selected in the list, with its member number.
    EXPECT_EQ(field("MEMBER_NO"), "9020140001");
    // Registering a new card does not open the reader; the edit tests below show F5 doing so.
    EXPECT_FALSE(reader->isOpen());
}

TEST_F(RegistrationTest, ADuplicateManagementNumberIsRefused)
{
    card(QStringLiteral("0007"), QStringLiteral("9020140001"), QStringLiteral("RF1"));
    driver->press(Qt::Key_F3);
    driver->press(Qt::Key_F4);
    EXPECT_EQ(f()->Edit_Accept_No->text(), "0008");
    EXPECT_EQ(f()->Edit_Member_No->text(), "9020140002");
    // The proposed 0008 is overwritten with the number already in the table, so the refusal comes
    // from the check at saving.
    driver->type(QStringLiteral("dedMPCM_CODE"), QStringLiteral("0007"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(lastMessage(), QStringLiteral("관리번호코드 : 0007\r\r같은 번호가 이미 존재합니다."));
    EXPECT_EQ(lastCaption(), QStringLiteral("중복"));
    // After the refusal the screen is still in new mode with the cursor in the offending field, so
    // the number can be corrected and saved again.
    EXPECT_EQ(f()->Mode, 3);
    EXPECT_EQ(driver->focused(), "dedMPCM_CODE");
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM QG310MS")), "1");
    // The refused save leaves no row in ZX950MS either, so nothing is used up by a failed attempt.
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM ZX950MS")), "0");
}

TEST_F(RegistrationTest, EditReadsTheCardAndSaveStoresIt)
{
    card(QStringLiteral("0001"), QStringLiteral("9020140001"), QStringLiteral(" "));
    driver->press(Qt::Key_F3);
    driver->press(Qt::Key_F5);
    ASSERT_EQ(f()->Mode, 2);
    ASSERT_TRUE(reader->isOpen());
    EXPECT_EQ(reader->opened.portName, "/dev/ttyUSB0");
    // The serial number arrives in two chunks; the field takes it once the reader is quiet.
    reader->send("E0040150");
    // The two chunks join to sixteen characters plus the line end, of which the field takes the
    // first ten: E0040150A1.
    reader->send("A1B2C3D4\r\n");
    // The timer is active until the reader has gone quiet. qWait keeps the event loop running so
    // that it can fire, and the limit of about five seconds stops a stuck timer from hanging the
    // test.
    for (int waited = 0; f()->tmrRF15693->isActive() && waited < 5000; waited += 10)
        QTest::qWait(10);
    EXPECT_EQ(f()->dedMPCM_NAME->text(), "E0040150A1");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f()->Mode, 1);
    EXPECT_EQ(cell(QStringLiteral("SELECT RF_NUMBER || '|' || U_IP FROM QG310MS")), "E0040150A1|10.0.0.9");
    // The port stays open while the screen exists; closing the screen closes it.
    EXPECT_TRUE(reader->isOpen());
    // Called directly rather than by closing the form: the form owns the device, so reader could
    // not be examined after the form is gone.
    f()->FinishRF15693();
    EXPECT_FALSE(reader->isOpen());
}

TEST_F(RegistrationTest, AReaderThatCannotBeOpenedIsReportedAndTheNumberTyped)
{
    card(QStringLiteral("0001"), QStringLiteral("9020140001"), QStringLiteral(" "));
    // Has to be set before F5, because that key opens the port.
    reader->missing << QStringLiteral("/dev/ttyUSB0");
    driver->press(Qt::Key_F3);
    driver->press(Qt::Key_F5);
    ASSERT_EQ(f()->Mode, 2);
    // The failure goes to the status bar, not to a dialog, and edit mode is entered all the same,
    // so the serial number can be typed by hand.
    EXPECT_EQ(f()->stbMessage->panelText(1),
        QStringLiteral("카드리더를 열 수 없습니다: /dev/ttyUSB0 (No such file or directory)"));
    driver->type(QStringLiteral("dedMPCM_NAME"), QStringLiteral("TYPED12345"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(cell(QStringLiteral("SELECT RF_NUMBER FROM QG310MS")), "TYPED12345");
}

TEST_F(RegistrationTest, DeleteKeepsTheHistory)
{
    card(QStringLiteral("0001"), QStringLiteral("9020140001"), QStringLiteral("RF1"));
    run(QStringLiteral("INSERT INTO QG310DT (SEQ_NO, RF_NUMBER, LAB_NO) VALUES (1, 'RF1', '1625000100')"));
    driver->press(Qt::Key_F3);
    // The answer is queued before the key is pressed, since the question is asked and answered
    // while the key is being handled.
    dialogs.answer(QMessageBox::No);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM QG310MS")), "1");
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(lastMessage(), QStringLiteral("관리코드 : 0001\r삭제 하시겠습니까?"));
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM QG310MS")), "0");
    // Only the card row goes; the history row with the same serial number stays.
    EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM QG310DT")), "1");
}

// ---- Assignment (QGI310)

class AssignmentTest : public CardScreenTest<TfrmQGI310>
{
protected:
    void SetUp() override
    {
        CardScreenTest::SetUp();
        // The assignment list shows a card only when its current access row names the same serial
        // number, so both rows are needed for F3 to find it. The card starts with a blank holder
        // number.
        card(QStringLiteral("0001"), QStringLiteral("9020140001"), QStringLiteral("RF00000001"));
        access(QStringLiteral("9020140001"), 1, QStringLiteral("RF00000001"));
        open();
        driver->press(Qt::Key_F3);
    }
    // Edit, a holder typed and looked up, Save.
    void assign(const QString &labNo)
    {
        driver->press(Qt::Key_F5);
        // A failed ASSERT leaves only this helper, not the calling test, which then carries on
        // with its own checks.
        ASSERT_EQ(f()->Mode, 2);
        driver->type(QStringLiteral("dedEMP_NO"), labNo);
        // Moving the focus away from the holder field is what triggers the look-up; it has to
        // happen before F2, so that name and departments are filled in when the card is saved.
        driver->focus(QStringLiteral("dbeWork_Rem"));
        driver->press(Qt::Key_F2);
        ASSERT_EQ(f()->Mode, 1) << lastMessage().toStdString();
    }
    // Gives the whole history as one string, fields separated by "|" and rows by ";", ordered by
    // SEQ_NO so that the comparison does not depend on the order of storage.
    QString history()
    {
        db::Query q(db(),
            QStringLiteral("SELECT SEQ_NO, LAB_NO, LAB_K_NAME, WORK_AREA, DEPT_CODE, MEMBER_NO FROM QG310DT "
                           "ORDER BY SEQ_NO"));
        q.exec();
        QStringList rows;
        while (q.next())
            rows << QStringList { q.str(0), q.str(1), q.str(2), q.str(3), q.str(4), q.str(5) }.join(u'|');
        return rows.join(u';');
    }
};

TEST_F(AssignmentTest, FirstAssignmentStartsTheHistory)
{
    assign(QStringLiteral("16250003"));
    // 16250003 works in 1100 (HR) and is paid by 3300.
    EXPECT_EQ(cell(QStringLiteral("SELECT LAB_NO || '|' || LAB_K_NAME || '|' || WORK_AREA || '|' || USE_YN || '|' || "
                                  "COALESCE(SKI_USE_YN, '-') || '|' || JOO_YN || '|' || HOO_YN FROM QG310MS")),
        "1625000300|다실습|1100|Y|Y|Y|N");
    EXPECT_EQ(history(), "1|1625000300|다실습|1100|3300|9020140001");
    // Saving also updates the gate's access row and stamps it with the signed-in user and address.
    EXPECT_EQ(
        cell(QStringLiteral("SELECT USE_YN || '|' || I_EMP_NO || '|' || I_IP FROM BB020MS")), "Y|10000001|10.0.0.9");
    // The list shows the saved card with its history and the labourer's contract.
    EXPECT_EQ(field("ACC_DEPT_NAME"), "리프트팀");
    EXPECT_EQ(field("SEQ_NO"), "1");
    EXPECT_EQ(f()->cds310DT->recordCount(), 1);
}

TEST_F(AssignmentTest, TheSameHolderUpdatesHisHistoryRowAnotherStartsOne)
{
    assign(QStringLiteral("16250003"));
    // Saved again with another accounting department.
    driver->press(Qt::Key_F5);
    // Written straight into the data set, without a look-up, so the holder stays the same and only
    // the department changes: history row 1 is updated, with no row 2.
    f()->cdsDef->fieldByName(QStringLiteral("ACC_DEPT_CODE")).setAsString(QStringLiteral("2200"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(history(), "1|1625000300|다실습|1100|2200|9020140001");
    EXPECT_EQ(field("ACC_DEPT_NAME"), "객실팀");
    // Picked again from the look-up: still his row.
    assign(QStringLiteral("16250003"));
    // The look-up fills the department again from the labourer's data, so 2200 goes back to 3300,
    // still in row 1.
    EXPECT_EQ(history(), "1|1625000300|다실습|1100|3300|9020140001");
    assign(QStringLiteral("16250002"));
    // A different holder gets row 2, and row 1 stays as it was, keeping the record of who had the
    // card before.
    EXPECT_EQ(history(), "1|1625000300|다실습|1100|3300|9020140001;2|1625000200|나일용|2200|2200|9020140001");
    EXPECT_EQ(f()->cds310DT->recordCount(), 2);
    // The history's current record after the save is the new holder's row, not the oldest one.
    EXPECT_EQ(f()->cds310DT->fieldByName(QStringLiteral("LAB_NO")).asString(), "1625000200");
}

TEST_F(AssignmentTest, AHolderNumberIsRequired)
{
    const struct
    {
        const char *typed;
    } cases[] = { { "" }, { "162599" } };
    for (const auto &c : cases) {
        driver->press(Qt::Key_F5);
        // Set in the data set directly, so no look-up can correct it: the first case is empty, the
        // second has six digits, a length that makes no holder number.
        f()->cdsDef->fieldByName(QStringLiteral("LAB_NO")).setAsString(QLatin1String(c.typed));
        driver->press(Qt::Key_F2);
        EXPECT_EQ(lastMessage(), QStringLiteral("사원번호를 확인하세요")) << c.typed;
        EXPECT_EQ(lastCaption(), QStringLiteral("사원번호등록요망"));
        EXPECT_EQ(f()->Mode, 2);
        // A refused save must leave no open transaction, which would otherwise hold up later work
        // on this connection; card and history are unchanged too.
        EXPECT_FALSE(db().inTransaction());
        EXPECT_EQ(cell(QStringLiteral("SELECT LAB_NO FROM QG310MS")), " ");
        EXPECT_EQ(cell(QStringLiteral("SELECT COUNT(*) FROM QG310DT")), "0");
        // Leaves the edit, so that the next case starts with F5 from the list again.
        driver->press(Qt::Key_F8);
    }
}

TEST_F(AssignmentTest, ClearingTheUseBoxSwitchesTheCardOffAtTheGate)
{
    assign(QStringLiteral("16250003"));
    driver->press(Qt::Key_F5);
    f()->chkUse_YN->setChecked(false);
    driver->press(Qt::Key_F2);
    // The one box is saved to both the card and the gate's access row, and the screen shows it
    // cleared after the save.
    EXPECT_EQ(cell(QStringLiteral("SELECT USE_YN FROM QG310MS")), "N");
    EXPECT_EQ(cell(QStringLiteral("SELECT USE_YN FROM BB020MS")), "N");
    EXPECT_FALSE(f()->chkUse_YN->isChecked());
}

TEST_F(AssignmentTest, PassBoxesTimeSlotsAndLiftUse)
{
    // The fixture's card has JOO_YN set, which alone would give lift use. The row is changed
    // behind the screen's back, so F8 and F3 read it again before the edit.
    run(QStringLiteral("UPDATE QG310MS SET JOO_YN = 'N'"));
    driver->press(Qt::Key_F8);
    driver->press(Qt::Key_F3);
    assign(QStringLiteral("16250003"));
    EXPECT_EQ(cell(QStringLiteral("SELECT COALESCE(SKI_USE_YN, '-') FROM QG310MS")), "-");
    driver->press(Qt::Key_F5);
    // Ticking the box fills in the all-day window, and the save then derives SKI_USE_YN as Y.
    f()->chkSKI_ALL_YN->click();
    EXPECT_EQ(field("FROM_TIME") + u'-' + field("TO_TIME"), "0600-2359");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(
        cell(QStringLiteral("SELECT SKI_ALL_YN || SKI_USE_YN || FROM_TIME || TO_TIME FROM QG310MS")), "YY06002359");
    // 0600 is not the start of a time slot, so the all-day window shows as entry 0.
    EXPECT_EQ(f()->dbeUSE_PART->currentIndex(), 0);
    driver->press(Qt::Key_F5);
    f()->dbeUSE_PART->setCurrentIndex(2);
    // In Qt, setCurrentIndex does not emit activated, which stands for a choice by the user, so
    // the signal is sent by hand. Entry 2 puts in 1000 to 1600.
    Q_EMIT f()->dbeUSE_PART->activated(2);
    EXPECT_EQ(field("FROM_TIME") + u'-' + field("TO_TIME"), "1000-1600");
    // Unticking clears the times and the kind of work, even though a slot was chosen in between.
    // With no flag and no start time left, SKI_USE_YN is stored as NULL, read here as "-".
    f()->chkSKI_ALL_YN->click();
    EXPECT_EQ(field("FROM_TIME") + field("TO_TIME") + field("WORK_KIND"), "");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(cell(QStringLiteral("SELECT SKI_ALL_YN || COALESCE(SKI_USE_YN, '-') FROM QG310MS")), "N-");
}

TEST_F(AssignmentTest, EditFillsAnEmptyIssueDateWithTheServersDate)
{
    driver->press(Qt::Key_F5);
    // Without a history row the date comes from the database server, with the dashes removed to
    // fit the stored form, such as 20250101.
    EXPECT_EQ(field("CARD_PROV_DATE"), db().serverDate().remove(u'-'));
    driver->press(Qt::Key_F8);
    // Once a history row for the card's serial number holds an issue date, that date is shown
    // instead of today's. The row is written outside the screen, so the list is searched again
    // before the edit.
    run(QStringLiteral("INSERT INTO QG310DT (SEQ_NO, RF_NUMBER, LAB_NO, CARD_PROV_DATE) VALUES (1, 'RF00000001', "
                       "'1625000300', '20250101')"));
    driver->press(Qt::Key_F8);
    driver->press(Qt::Key_F3);
    driver->press(Qt::Key_F5);
    EXPECT_EQ(field("CARD_PROV_DATE"), "20250101");
}

TEST_F(AssignmentTest, SearchByHolderAndLastPassage)
{
    card(QStringLiteral("0002"), QStringLiteral("9020140002"), QStringLiteral("RF00000002"),
        QStringLiteral("1625000100"), QStringLiteral("강회차"));
    // An access row switched off with N still counts as known to the gate, so the card stays in
    // the list.
    access(QStringLiteral("9020140002"), 1, QStringLiteral("RF00000002"), QStringLiteral("N"));
    passage(QStringLiteral("RF00000002"), QStringLiteral("2025-12-01 08:00:00"));
    driver->press(Qt::Key_F8);
    driver->press(Qt::Key_F3);
    EXPECT_EQ(f()->cdsDef->recordCount(), 2);
    EXPECT_EQ(field("PASSTIME"), "");
    driver->press(Qt::Key_F8);
    // Part of a holder number is enough, and it need not be the beginning: 250001 is found inside
    // 1625000100.
    f()->edtSearchEMP_NO->setText(QStringLiteral("250001"));
    driver->press(Qt::Key_F3);
    ASSERT_EQ(f()->cdsDef->recordCount(), 1);
    EXPECT_EQ(field("ACCEPT_NO"), "0002");
    EXPECT_EQ(field("PASSTIME"), "2025-12-01 08:00:00");
    EXPECT_EQ(field("LAB_BGN_DATE2"), "2025-06-01");
}

// ---- Lift-pass cards (QGI360)

class LiftPassTest : public CardScreenTest<TfrmQGI360>
{
};

TEST_F(LiftPassTest, DoubleClickTogglesTheUseFlag)
{
    // K2 has no serial number and is not listed, which leaves K1 and K3. The name then narrows the
    // list to K1, since K2 stays out although its name matches too.
    run(QStringLiteral("INSERT INTO KG320MS (ACCEPT_NO, APPLICANT_NAME, RF_NUMBER, USE_YN) VALUES "
                       "('K1', '김스키', 'R1', NULL), ('K2', '김보드', NULL, 'Y'), ('K3', '이스키', 'R3', 'Y')"));
    run(QStringLiteral("INSERT INTO KG220MS (ACCEPT_NO, USE_YN) VALUES ('K1', NULL), ('K2', 'Y'), ('K3', 'Y')"));
    open();
    driver->press(Qt::Key_F3);
    EXPECT_EQ(f()->cdsDef->recordCount(), 2);
    driver->press(Qt::Key_F8);
    f()->edtName->setText(QStringLiteral("김"));
    driver->press(Qt::Key_F3);
    ASSERT_EQ(f()->cdsDef->recordCount(), 1);
    const QModelIndex first = f()->rgrDef->model()->index(0, 0);
    const struct
    {
        // The steps build on each other: K1 starts with NULL, which counts as not usable, so the
        // first double click gives Y and the second turns that into N.
        const char *flag;
        const char *message;
    } steps[] = { { "Y", "사용가능하게 변경되었습니다." }, { "N", "사용불가능으로 변경되었습니다." } };
    for (const auto &s : steps) {
        Q_EMIT f()->rgrDef->doubleClicked(first);
        EXPECT_EQ(cell(QStringLiteral("SELECT USE_YN || '|' || U_EMP_NO FROM KG220MS WHERE ACCEPT_NO = 'K1'")),
            QLatin1String(s.flag) + QStringLiteral("|10000001"));
        EXPECT_EQ(lastMessage(), QString::fromUtf8(s.message));
        EXPECT_EQ(lastCaption(), QStringLiteral("사용유무"));
        // The list shows the new flag at once, without another search.
        EXPECT_EQ(field("USE_YN"), QLatin1String(s.flag));
    }
    // The update is limited to the clicked card; K3 keeps its flag.
    EXPECT_EQ(cell(QStringLiteral("SELECT USE_YN FROM KG220MS WHERE ACCEPT_NO = 'K3'")), "Y");
}

} // namespace
