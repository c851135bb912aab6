/*
 * Covers the search, the pay base tab, the step history and the clubs of the screen by driving the
 * form and then reading the tables. The form's Mode runs through these tests: 0 with nothing
 * searched, 1 while browsing, 2 while editing and 3 while adding a row. F4 and F5 start an insert
 * or an edit, F2 saves and returns to 1, and a refused save leaves the mode as it was. Rows
 * inserted with SQL must exist before searched() loads the employee.
 */
#include "PayBaseFixture.h"

#include "framework/lib/Programs.h"
#include "framework/lookup/PopupBtn.h"
#include "payroll/PayPasswordEntry.h"
#include "payroll/base/QDI090.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"

#include <QCheckBox>
#include <QTabWidget>
#include <functional>

using namespace insa;

namespace {

// Log messages written while a test runs.
QStringList g_log;
// Qt takes a plain function pointer as message handler, so the collected lines go to a global
// list. While it is installed, messages are kept here and not printed.
void keepLog(QtMsgType, const QMessageLogContext &, const QString &text)
{
    g_log << text;
}

class QDI090Test : public test::PayBaseTest
{
protected:
    // The iteration count is lowered before a password can be saved. It keeps the hashing quick,
    // and it becomes part of the stored text, which the save test compares.
    TfrmQDI090 *searched(const char *empNo = "10190001")
    {
        auto *f = open<TfrmQDI090>();
        f->PasswordIterations = 1000;
        f->edtSearchEMP_NO->setText(QString::fromLatin1(empNo));
        driver->press(Qt::Key_F3);
        return f;
    }
    void tab(TfrmQDI090 *f, QWidget *page) { f->pgcMain->setCurrentWidget(page); }
    // Finds a label by its object name, so that a table of names can drive the checks. The form
    // must have a QLabel of that name, since the result is used without a null check.
    QString label(TfrmQDI090 *f, const char *name) { return f->findChild<QLabel *>(QLatin1String(name))->text(); }
    // New, Edit, Delete, Excel.
    QString toolbar(TfrmQDI090 *f)
    {
        QString s;
        // One digit per button in this fixed order, so "0100" means that only Edit can be used.
        for (QWidget *b : { f->bbtAdd, f->bbtEdit, f->bbtDelete, f->bbtExcel })
            s += b->isEnabled() ? u'1' : u'0';
        return s;
    }
    // Reads the current step from the employee master, not from the history. An empty step comes
    // back as "-".
    QString step(const char *empNo = "10190001")
    {
        return one(QStringLiteral("SELECT COALESCE(EMP_SAL_CLS_CODE, '-') FROM QA010MS WHERE EMP_NO = '%1'")
                       .arg(QLatin1String(empNo)));
    }
    // Takes the value groups as finished SQL text, so one call can insert several rows.
    void history(const char *rows)
    {
        exec(QStringLiteral("INSERT INTO QD050MS (EMP_NO, PSCL_BGN_DATE, PSCL_SAL_CLS_CODE) VALUES ")
            + QLatin1String(rows));
    }
    // The whole history as "date|step", oldest first, with "-" for a row without a step.
    QStringList steps()
    {
        return rows(QStringLiteral("SELECT PSCL_BGN_DATE, COALESCE(PSCL_SAL_CLS_CODE, '-') FROM QD050MS"
                                   " WHERE EMP_NO = '10190001' ORDER BY PSCL_BGN_DATE"));
    }
};

// Seven digits are refused before anything is loaded. The screen stays in mode 0, and Search stays
// enabled for another try.
TEST_F(QDI090Test, SearchNeedsAWholeEmployeeNumber)
{
    auto *f = searched("1019000");
    expectMessage("사원번호(8자리)를 제대로 입력하세요.", "조건오류");
    EXPECT_EQ(f->Mode, 0);
    EXPECT_FALSE(f->cdsPay->isActive());
    EXPECT_EQ(f->wlbEMP_KIND_NAME->text(), "");
    EXPECT_TRUE(f->bbtSearch->isEnabled());
}

TEST_F(QDI090Test, ShowsThePayBaseRecordWithoutItsPassword)
{
    // A password must be present for this test to mean anything: with an empty column, an empty
    // edit would prove nothing.
    exec("UPDATE QD040MS SET PAY_PW = 'pbkdf2-sha256$1000$c2FsdA==$aGFzaA==' WHERE EMP_NO = '10190001'");
    // An ended stay and an open one of someone else.
    exec("INSERT INTO QI020MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, LODG_PERS, LODG_IN_DATE, LODG_OUT_DATE,"
         " LODG_AMT) VALUES ('01', '3', '201', '10190001', '2021-01-01', '2022-01-31', 50000),"
         " ('01', '3', '202', '10190002', '2021-01-01', NULL, 70000)");
    auto *f = searched();
    EXPECT_EQ(f->Mode, 1);
    // The lodging lines are empty and 0 because this employee's own stay has ended and the open
    // one belongs to 10190002.
    const struct
    {
        const char *label, *text;
    } cases[] = {
        { "wlbEMP_KIND_NAME", "정규직" },
        { "wlbEMP_STAY_NAME", "재직" },
        { "wlbEMP_CLS_NAME", "1직급" },
        { "wlbEMP_SAL_CLS_NAME", "1호봉" },
        { "wlbEMP_AFF_DEPT_CODE", "3100" },
        { "wlbEMP_AFF_DEPT_NAME", "본사－영업부－객실팀" },
        { "wlbEMP_SOC_ID", "850101-1234567" },
        { "wlbPAY_BANK_NAME", "국민은행" },
        { "wlbLODG_NAME", "" },
        { "wlbLODG_AMT", "0" },
        { "wlbEMP_GRP_ENT_DATE", "2019-01-01" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(label(f, c.label), QString::fromUtf8(c.text)) << c.label;
    EXPECT_EQ(f->edtPAY_BANK_ACCT_NO->text(), "123-456-789");
    EXPECT_EQ(f->edtPAY_HMND_CHLD_CNT->text(), "2");
    EXPECT_EQ(f->medPAY_HINS_DATE->text(), "2020-03-01");
    EXPECT_EQ(f->edtEMP_ACC_DEPT_CODE->text(), "3100");
    EXPECT_TRUE(f->chkPAY_SPEC_PRT_YN->isChecked());
    EXPECT_TRUE(f->chkEMP_LUNI_YN->isChecked());
    EXPECT_FALSE(f->chkEMP_NEWLUNI_YN->isChecked());
    EXPECT_EQ(f->rdgPAY_TAX_RATE->itemIndex(), 2);
    // The password is neither shown nor loaded.
    EXPECT_EQ(f->edtPAY_PW->text(), "");
    // A null field pointer shows that the column is not in the loaded record at all, which is
    // stronger than finding it blank.
    EXPECT_EQ(f->cdsPay->findField(QStringLiteral("PAY_PW")), nullptr);
    // Same colour as the form's own text; the next test expects red for an employee who has left.
    EXPECT_EQ(f->wlbEMP_STAY_NAME->palette().color(QPalette::WindowText), f->palette().color(QPalette::WindowText));
    // "급여기본": only Edit.
    EXPECT_EQ(toolbar(f), "0100");
    EXPECT_FALSE(f->panPayInput->findChild<QCheckBox *>(QStringLiteral("chkPAY_SPEC_PRT_YN"))->isEnabled());
    screenshot(f, QStringLiteral("QDI090"));
}

TEST_F(QDI090Test, ALeaverShowsTheDepartmentOfHisLastDayInRed)
{
    // The stay has no end date, so unlike an ended one it is shown with its room and amount.
    exec("INSERT INTO QI020MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, LODG_PERS, LODG_IN_DATE, LODG_OUT_DATE,"
         " LODG_AMT) VALUES ('01', '3', '202', '10190002', '2021-01-01', NULL, 70000)");
    auto *f = searched("10190002");
    EXPECT_EQ(f->wlbLODG_NAME->text(), "본관 3동 202호");
    EXPECT_EQ(f->wlbLODG_AMT->text(), "70,000");
    // 10190001 gets "객실팀" in this label. The leaver gets the name that applied on his last day,
    // "객실1팀".
    EXPECT_EQ(f->wlbEMP_AFF_DEPT_NAME->text(), "본사－영업부－객실1팀");
    EXPECT_EQ(f->wlbEMP_STAY_NAME->text(), "퇴직");
    EXPECT_EQ(f->wlbEMP_STAY_NAME->palette().color(QPalette::WindowText), QColor(Qt::red));
}

TEST_F(QDI090Test, AnEmployeeWithoutAPayBaseCannotBeEdited)
{
    auto *f = searched("10190003");
    EXPECT_EQ(f->Mode, 1);
    // The search ends in browse mode but without a record, so Edit has nothing to work on and
    // stays disabled.
    EXPECT_EQ(f->RecordCount, 0);
    EXPECT_FALSE(f->bbtEdit->isEnabled());
    EXPECT_EQ(f->wlbEMP_KIND_NAME->text(), "");
}

TEST_F(QDI090Test, SaveWritesThePayBaseAndTheMasterAndHashesThePassword)
{
    auto *f = searched();
    driver->press(Qt::Key_F5);
    ASSERT_EQ(f->Mode, 2);
    EXPECT_TRUE(f->chkPAY_SPEC_PRT_YN->isEnabled());
    // A refused accounting department.
    put(QStringLiteral("edtEMP_ACC_DEPT_CODE"), QStringLiteral("320"));
    driver->press(Qt::Key_F2);
    expectMessage("회계부서를 제대로 입력하세요.", "입력오류");
    EXPECT_EQ(f->Mode, 2);
    // The check runs before anything is written: the master still holds the old department.
    EXPECT_EQ(one("SELECT EMP_ACC_DEPT_CODE FROM QA010MS WHERE EMP_NO = '10190001'"), "3100");

    put(QStringLiteral("edtEMP_ACC_DEPT_CODE"), QStringLiteral("3200"));
    f->chkEMP_LUNI_YN->setChecked(false);
    f->chkEMP_NEWLUNI_YN->setChecked(true);
    f->chkPAY_CEXP_DEDU_YN->setChecked(false);
    put(QStringLiteral("edtPAY_HMND_PRNT_CNT"), QStringLiteral("2"));
    put(QStringLiteral("edtPAY_NPNS_AMT"), QStringLiteral("121030"));
    // Clearing a date must store NULL, which the query below shows as "-". The next line types a
    // date as bare digits, and it is stored as 2025-03-01.
    put(QStringLiteral("medPAY_NPNS_DATE"), QString());
    put(QStringLiteral("medPAY_EINS_DATE"), QStringLiteral("20250301"));
    put(QStringLiteral("edtPAY_BANK_ACCT_NO"), QStringLiteral("987-654"));
    f->rdgPAY_TAX_RATE->setItemIndex(0);
    // Korean letters, spaces and punctuation make sure that the typed text reaches the hash
    // unchanged, not only plain ASCII.
    const QString password = QStringLiteral("봄날의 급여 7!");
    put(QStringLiteral("edtPAY_PW"), password);
    g_log.clear();
    // The handler is swapped just around the save, the moment when the password is handled, and is
    // put back before the results are checked.
    const QtMessageHandler previous = qInstallMessageHandler(keepLog);
    driver->press(Qt::Key_F2);
    qInstallMessageHandler(previous);
    EXPECT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(one("SELECT EMP_ACC_DEPT_CODE || EMP_LUNI_YN || EMP_NEWLUNI_YN FROM QA010MS WHERE EMP_NO = '10190001'"),
        "3200NY");
    // Joining with || gives NULL as soon as one part is NULL, so the cleared date needs COALESCE.
    // The account number is read through FN_ZA010MS_04, not straight from the column.
    EXPECT_EQ(one("SELECT PAY_CEXP_DEDU_YN || '|' || PAY_HMND_PRNT_CNT || '|' || PAY_NPNS_AMT || '|'"
                  " || COALESCE(PAY_NPNS_DATE, '-') || '|' || PAY_EINS_DATE || '|' || PAY_TAX_RATE || '|'"
                  " || FN_ZA010MS_04(PAY_BANK_ACCT_NO) FROM QD040MS WHERE EMP_NO = '10190001'"),
        "N|2|121030|-|2025-03-01|0|987-654");
    expectAudited(QStringLiteral("QD040MS"), QStringLiteral("EMP_NO = '10190001'"));
    expectAudited(QStringLiteral("QA010MS"), QStringLiteral("EMP_NO = '10190001'"));

    // The password is stored as a hash that only the typed text matches.
    const QString stored = one("SELECT PAY_PW FROM QD040MS WHERE EMP_NO = '10190001'");
    // The 1000 is the iteration count that searched() set on the form.
    EXPECT_TRUE(stored.startsWith(QStringLiteral("pbkdf2-sha256$1000$")));
    EXPECT_TRUE(payroll::PayPassword::verify(db(), QStringLiteral("10190001"), password));
    // Near misses must fail too: no text at all, the password without its last character, and a
    // single blank.
    for (const QString &wrong : { QString(), QStringLiteral("봄날의 급여 7"), QStringLiteral(" ") })
        EXPECT_FALSE(payroll::PayPassword::verify(db(), QStringLiteral("10190001"), wrong)) << wrong.toStdString();
    // Neither the password nor its hash is left in a control, the record or the log.
    EXPECT_EQ(f->edtPAY_PW->text(), "");
    // The search goes through all levels of the form, so a line edit on another tab or panel is
    // checked as well. A field may neither contain the password nor hold the hash.
    for (QLineEdit *e : f->findChildren<QLineEdit *>())
        EXPECT_FALSE(e->text().contains(password) || e->text() == stored) << e->objectName().toStdString();
    EXPECT_EQ(f->cdsPay->findField(QStringLiteral("PAY_PW")), nullptr);
    for (const QString &line : std::as_const(g_log))
        EXPECT_FALSE(line.contains(password) || line.contains(stored)) << line.toStdString();

    // A save with the edit empty keeps the password; an empty account number is stored empty.
    driver->press(Qt::Key_F5);
    put(QStringLiteral("edtPAY_BANK_ACCT_NO"), QString());
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1);
    // The stored text is compared as a whole: saving with an empty password edit must not even
    // write a new hash.
    EXPECT_EQ(one("SELECT PAY_PW FROM QD040MS WHERE EMP_NO = '10190001'"), stored);
    EXPECT_EQ(one("SELECT COALESCE(PAY_BANK_ACCT_NO, '-') FROM QD040MS WHERE EMP_NO = '10190001'"), "-");
    EXPECT_EQ(f->cdsPay->fieldByName(QStringLiteral("PAY_BANK_ACCT_NO")).asString(), "");
    EXPECT_EQ(f->edtPAY_BANK_ACCT_NO->text(), "");
}

// Saving writes two tables in one transaction. A trigger makes the write to the employee master
// fail, and the test then checks that the change to the pay base is gone as well.
TEST_F(QDI090Test, AFailedMasterUpdateUndoesThePayBaseUpdate)
{
    // The employee master refuses every update.
    if (onPostgres()) {
        // PostgreSQL needs a separate function for the trigger to call; the other branch can raise
        // the error inside the trigger itself.
        exec("CREATE FUNCTION QDI090_REFUSE() RETURNS TRIGGER AS $$ BEGIN RAISE EXCEPTION 'refused'; END $$"
             " LANGUAGE plpgsql");
        exec("CREATE TRIGGER QDI090_REFUSE BEFORE UPDATE ON QA010MS FOR EACH ROW EXECUTE FUNCTION QDI090_REFUSE()");
    } else {
        exec("CREATE TRIGGER QDI090_REFUSE BEFORE UPDATE ON QA010MS BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    // The destructor removes the trigger on every way out of the test, including an early return.
    // Left behind, it would go on refusing updates of the employee master.
    struct Guard
    {
        std::function<void()> undo;
        ~Guard() { undo(); }
    } dropTrigger { [this, pg = onPostgres()] {
        // PostgreSQL wants the table named when a trigger is dropped. The function goes last,
        // because the trigger depends on it.
        exec(QStringLiteral("DROP TRIGGER QDI090_REFUSE") + (pg ? QStringLiteral(" ON QA010MS") : QString()));
        if (pg)
            exec(QStringLiteral("DROP FUNCTION QDI090_REFUSE()"));
    } };
    auto *f = searched();
    driver->press(Qt::Key_F5);
    f->chkPAY_SPEC_PRT_YN->setChecked(false);
    put(QStringLiteral("edtPAY_PW"), QStringLiteral("secret"));
    driver->press(Qt::Key_F2);
    EXPECT_TRUE(dialogs.dialogs().contains(QStringLiteral("TFrmError")));
    // After the failure the form is still in edit mode, and no transaction is left open on the
    // connection.
    EXPECT_EQ(f->Mode, 2);
    EXPECT_FALSE(db().inTransaction());
    // "Y" is the flag from before the edit and "-" means that no password was stored, so neither
    // change of the pay base survived.
    EXPECT_EQ(one("SELECT PAY_SPEC_PRT_YN || COALESCE(PAY_PW, '-') FROM QD040MS WHERE EMP_NO = '10190001'"), "Y-");
}

TEST_F(QDI090Test, TheToolbarFollowsTheTabAndTheTabStaysWhileEditing)
{
    exec("INSERT INTO QI110MS (CLUB_CODE, CLUB_NAME, CLUB_AMT) VALUES ('C001', '등산회', 10000)");
    exec("INSERT INTO QD060MS (EMP_NO, CLUB_CODE) VALUES ('10190001', 'C001')");
    auto *f = searched();
    // The same four buttons mean different things on each tab. With a club row everything is
    // available, the empty step history offers only New, and the contract and retroactive tabs,
    // which have no rows here, offer nothing.
    const struct
    {
        QWidget *page;
        const char *buttons;
    } cases[] = {
        { f->tshPay, "0100" },
        { f->tshClub, "1111" },
        { f->tshScls, "1000" }, // no history rows yet
        { f->tshKfcc, "0000" },
        { f->tshRetr, "0000" },
    };
    for (const auto &c : cases) {
        tab(f, c.page);
        EXPECT_EQ(toolbar(f), c.buttons) << c.page->objectName().toStdString();
    }
    tab(f, f->tshClub);
    EXPECT_EQ(f->lblClubRecordCount->text(), "RecordCount : 1");
    driver->press(Qt::Key_F5);
    ASSERT_EQ(f->Mode, 2);
    tab(f, f->tshPay);
    // The attempt to leave the tab during an edit is undone at once, so the club tab is current
    // again.
    EXPECT_EQ(f->pgcMain->currentWidget(), f->tshClub);
    driver->press(Qt::Key_Escape);
    driver->click(QStringLiteral("bbtCancel"));
    EXPECT_EQ(f->Mode, 1);
    tab(f, f->tshPay);
    EXPECT_EQ(f->pgcMain->currentWidget(), f->tshPay);
    // Cancel from browse empties every tab.
    driver->click(QStringLiteral("bbtCancel"));
    EXPECT_EQ(f->Mode, 0);
    EXPECT_FALSE(f->cdsClub->isActive());
    EXPECT_EQ(f->wlbEMP_KIND_NAME->text(), "");
}

TEST_F(QDI090Test, AHandOverCancelsAnEditAndSearchesTheHandedOverEmployee)
{
    // Stands in for the main program: RefreshProgram finds or opens the screen through the
    // registered instance. The host is a local object, so the registration must be cleared before
    // the test ends.
    test::ScreenHost<TfrmQDI090> host;
    host.menu = { QStringLiteral("QDI090") };
    ProgramHost::setInstance(&host);
    // The employee number travels in a global variable that must be set before RefreshProgram. The
    // screen empties it after use, as checked below, so that a later refresh does not search for
    // the same employee again.
    HandOverParam1 = QStringLiteral("10190001");
    RefreshProgram(QStringLiteral("QDI090"));
    auto *f = static_cast<TfrmQDI090 *>(host.findProgram(QStringLiteral("QDI090")));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(f->wlbEMP_KIND_NAME->text(), "정규직");
    EXPECT_TRUE(HandOverParam1.isEmpty());
    f->bbtEditClick();
    // Changed but not saved, so that the second handover meets an edit in progress.
    f->edtEMP_ACC_DEPT_CODE->setText(QStringLiteral("4000"));
    ASSERT_EQ(f->Mode, 2);

    HandOverParam1 = QStringLiteral("10190002");
    RefreshProgram(QStringLiteral("QDI090"));
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(f->edtSearchEMP_NO->text(), "10190002");
    EXPECT_EQ(f->wlbEMP_STAY_NAME->text(), "퇴직");
    // The master still has 3100: the open edit was thrown away, not saved on the way.
    EXPECT_EQ(one("SELECT EMP_ACC_DEPT_CODE FROM QA010MS WHERE EMP_NO = '10190001'"), "3100");
    ProgramHost::setInstance(nullptr);
}

TEST_F(QDI090Test, TheLatestStepRowIsTheCurrentStep)
{
    history("('10190001', '2024-01-01', '01')");
    // The master starts in step with the history, so each later difference comes from the screen's
    // own saves.
    exec("UPDATE QA010MS SET EMP_SAL_CLS_CODE = '01' WHERE EMP_NO = '10190001'");
    auto *f = searched();
    tab(f, f->tshScls);
    EXPECT_EQ(column(f->rgrScls, 2), QStringList { "1호봉" });

    // A new latest row: the master and the pay base tab take its step at once.
    driver->press(Qt::Key_F4);
    ASSERT_EQ(f->Mode, 3);
    driver->type(QStringLiteral("medSclsPSCL_BGN_DATE"), QStringLiteral("20250101"));
    driver->type(QStringLiteral("dedSclsPSCL_SAL_CLS_CODE"), QStringLiteral("03"));
    driver->press(Qt::Key_F2);
    ASSERT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(step(), "03");
    // This label sits on the pay base tab and follows a save made on the history tab without a new
    // search.
    EXPECT_EQ(f->wlbEMP_SAL_CLS_NAME->text(), "3호봉");
    expectAudited(QStringLiteral("QD050MS"), QStringLiteral("EMP_NO = '10190001' AND PSCL_BGN_DATE = '2025-01-01'"));

    // An earlier row changes only the history.
    driver->press(Qt::Key_F4);
    // 2023-01-01 lies before the latest row, 2025-01-01, so the master keeps step 03.
    driver->type(QStringLiteral("medSclsPSCL_BGN_DATE"), QStringLiteral("20230101"));
    driver->type(QStringLiteral("dedSclsPSCL_SAL_CLS_CODE"), QStringLiteral("02"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(step(), "03");
    EXPECT_EQ(steps(), (QStringList { "2023-01-01|02", "2024-01-01|01", "2025-01-01|03" }));

    // A new row on an existing date is a duplicate.
    driver->press(Qt::Key_F4);
    driver->type(QStringLiteral("medSclsPSCL_BGN_DATE"), QStringLiteral("20240101"));
    driver->press(Qt::Key_F2);
    expectMessage("기준일자 : 2024-01-01\r\r해당 기준일자가 이미 존재합니다.", "중복");
    EXPECT_EQ(f->Mode, 3);
    driver->click(QStringLiteral("bbtCancel"));

    // Editing the latest row without changing its date: no duplicate, an empty step is stored.
    f->cdsScls->locate(QStringLiteral("PSCL_BGN_DATE"), { QStringLiteral("2025-01-01") });
    driver->press(Qt::Key_F5);
    ASSERT_EQ(f->Mode, 2);
    put(QStringLiteral("dedSclsPSCL_SAL_CLS_CODE"), QString());
    // The duplicate message from above must go, because the next check expects that no dialog at
    // all was shown.
    dialogs.clear();
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(steps(), (QStringList { "2023-01-01|02", "2024-01-01|01", "2025-01-01|-" }));
    // The latest row counts even without a step: the master becomes empty and does not fall back
    // to the 01 of 2024.
    EXPECT_EQ(step(), "-");

    // Deleting the latest row falls back to the row before it; deleting the only row empties it.
    f->cdsScls->locate(QStringLiteral("PSCL_BGN_DATE"), { QStringLiteral("2025-01-01") });
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_EQ(step(), "01");
    EXPECT_EQ(f->wlbEMP_SAL_CLS_NAME->text(), "1호봉");
    // Removes the earliest row behind the screen's back. Only 2024-01-01 is left, so deleting it
    // must empty the master; otherwise the step would fall back to 02.
    exec("DELETE FROM QD050MS WHERE PSCL_BGN_DATE = '2023-01-01'");
    f->cdsScls->locate(QStringLiteral("PSCL_BGN_DATE"), { QStringLiteral("2024-01-01") });
    dialogs.answer(QMessageBox::Yes);
    driver->press(Qt::Key_F9);
    EXPECT_TRUE(steps().isEmpty());
    EXPECT_EQ(step(), "-");
}

// Changing a date can change which row is the latest. The row with step 03 moves from 2025 to 2023
// and keeps its step, so 2024-01-01 with step 01 becomes the latest, and the master must follow it
// although that row was not edited.
TEST_F(QDI090Test, MovingTheLatestRowBackReturnsTheCurrentStepToTheNewLatest)
{
    history("('10190001', '2024-01-01', '01'), ('10190001', '2025-01-01', '03')");
    exec("UPDATE QA010MS SET EMP_SAL_CLS_CODE = '03' WHERE EMP_NO = '10190001'");
    auto *f = searched();
    tab(f, f->tshScls);
    f->cdsScls->locate(QStringLiteral("PSCL_BGN_DATE"), { QStringLiteral("2025-01-01") });
    driver->press(Qt::Key_F5);
    put(QStringLiteral("medSclsPSCL_BGN_DATE"), QStringLiteral("20230101"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(steps(), (QStringList { "2023-01-01|03", "2024-01-01|01" }));
    EXPECT_EQ(step(), "01");
}

TEST_F(QDI090Test, ClubsAreListedAndADuplicateIsRefused)
{
    exec("INSERT INTO QI110MS (CLUB_CODE, CLUB_NAME, CLUB_AMT) VALUES ('C001', '등산회', 10000), ('C002', '낚시회', "
         "5000)");
    // C009 has no row in the club table. It must still be listed, so a missing club may not drop
    // the membership.
    exec("INSERT INTO QD060MS (EMP_NO, CLUB_CODE) VALUES ('10190001', 'C001'), ('10190001', 'C009')");
    auto *f = searched();
    tab(f, f->tshClub);
    // A club without a club-table row has no name and no fee.
    EXPECT_EQ(column(f->rgrClub, 0), (QStringList { "등산회", "" }));
    EXPECT_EQ(column(f->rgrClub, 1), (QStringList { "10,000", "" }));

    driver->press(Qt::Key_F4);
    driver->type(QStringLiteral("dedClubCLUB_CODE"), QStringLiteral("C001"));
    driver->press(Qt::Key_F2);
    // The message names the club, not its code, and the form stays in insert mode so that another
    // code can be tried.
    expectMessage("동호회 : 등산회\r\r같은 동호회 자료가 이미 존재합니다.", "중복");
    EXPECT_EQ(f->Mode, 3);
    put(QStringLiteral("dedClubCLUB_CODE"), QStringLiteral("C0"));
    driver->press(Qt::Key_F2);
    expectMessage("동호회코드(4자리)를 제대로 입력하세요.", "입력오류");
    put(QStringLiteral("dedClubCLUB_CODE"), QStringLiteral("C002"));
    // Leaving the field looks the club up and fills in its fee.
    driver->press(Qt::Key_Tab);
    EXPECT_EQ(f->dedClubCLUB_AMT->text(), "5,000");
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(rows("SELECT CLUB_CODE FROM QD060MS WHERE EMP_NO = '10190001' ORDER BY CLUB_CODE"),
        (QStringList { "C001", "C002", "C009" }));
    expectAudited(QStringLiteral("QD060MS"), QStringLiteral("CLUB_CODE = 'C002'"));
}

} // namespace

namespace {

TEST_F(QDI090Test, TheFirstClubOfAnEmployeeWithoutClubs)
{
    exec("INSERT INTO QI110MS (CLUB_CODE, CLUB_NAME, CLUB_AMT) VALUES ('C001', '등산회', 10000)");
    auto *f = searched("10190002");
    tab(f, f->tshClub);
    // Without memberships the set is closed, and F4 must still be able to start a new row.
    EXPECT_FALSE(f->cdsClub->isActive());
    driver->press(Qt::Key_F4);
    ASSERT_EQ(f->Mode, 3);
    driver->type(QStringLiteral("dedClubCLUB_CODE"), QStringLiteral("C001"));
    // Saved straight from the code field, without Tab; the name in the grid afterwards shows that
    // the list was filled after the save.
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(rows("SELECT CLUB_CODE FROM QD060MS WHERE EMP_NO = '10190002'"), QStringList { "C001" });
    EXPECT_EQ(column(f->rgrClub, 0), QStringList { "등산회" });
    EXPECT_EQ(f->lblClubRecordCount->text(), "RecordCount : 1");
    // Cancel of a new row on the last tab puts the list back.
    driver->press(Qt::Key_F4);
    driver->click(QStringLiteral("bbtCancel"));
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(column(f->rgrClub, 0), QStringList { "등산회" });
}

} // namespace
