/*
 * Drives a sample screen through simulated keys and direct calls, then checks the resulting mode,
 * enabled buttons and panels, dialogs and stored rows. A key press reaches the form's handler,
 * which changes Mode, runs SQL and refreshes the toolbar; the tests read the outcome from the
 * widgets and, through scalar(), from the database. Answers to questions are queued in dialogs
 * before the key that raises them, because the dialog runs inside that press. Mode ties the steps
 * together: 0 is idle, 1 is browsing after a search, 2 is editing and 3 is entering a new row, and
 * a key works only while its button is enabled.
 */
#include "FormFixture.h"
#include "SampleScreen.h"

#include "framework/forms/FrmError.h"
#include "framework/forms/ZZI010.h"
#include "platform/data/Errors.h"
#include "platform/widgets/ControlKind.h"
#include "tests/support/FormDriver.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/ScriptedDialogs.h"
#include "tests/support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace insa;
using insa::test::FormDriver;
using insa::test::ScriptedDialogs;

namespace {

// The sample tables on the form fixture.
class FormTest : public FormFixture
{
protected:
    // The base part runs first and the tables are then created through db(). ZT_SAMPLE_LOG has no
    // primary key, so a repeated CODE is refused by ZT_SAMPLE alone, and the log count shows
    // whether a failed save left anything behind.
    void SetUp() override
    {
        FormFixture::SetUp();
        db().execute(
            QStringLiteral("CREATE TABLE ZT_SAMPLE (CODE VARCHAR(10) NOT NULL PRIMARY KEY, NAME VARCHAR(40) NOT NULL,"
                           " AMT NUMERIC(15), U_EMP_NO VARCHAR(10), U_DATE VARCHAR(19), U_IP VARCHAR(20))"));
        db().execute(
            QStringLiteral("CREATE TABLE ZT_SAMPLE_LOG (CODE VARCHAR(10), U_EMP_NO VARCHAR(10), U_DATE VARCHAR(19),"
                           " U_IP VARCHAR(20))"));
    }

    // Makes a form and hands it to the fixture's keep(). Tests that close or delete a form
    // themselves call createForm directly instead.
    TfrmZQT001 *screen() { return keep(forms::createForm<TfrmZQT001>()); }

    // The enabled toolbar buttons, by name without "bbt", in toolbar order.
    static QString enabledButtons(TfrmZQI020 *f)
    {
        QStringList out;
        // The order of this list fixes the order of names in the expected strings, so both must
        // change together. The Close button is not in it and is checked separately.
        const QList<QPair<QString, QWidget *>> buttons { { "Search", f->bbtSearch }, { "Excel", f->bbtExcel },
            { "Print", f->bbtPrint }, { "Preview", f->bbtPreview }, { "Add", f->bbtAdd }, { "Edit", f->bbtEdit },
            { "Delete", f->bbtDelete }, { "Save", f->bbtSave }, { "Cancel", f->bbtCancel } };
        for (const auto &b : buttons)
            if (b.second->isEnabled())
                out << b.first;
        return out.join(u' ');
    }
};

// Runs one form through a table of states. Each round sets the mode, row count, six flags and
// check box anew, so no case depends on what the one before it left.
TEST_F(FormTest, SetButtonStateFollowsModeRowsAndAllowFlags)
{
    struct Case
    {
        int mode, rows;
        // Six digits, 1 for allowed, in the same order as the flags array below. "000111" refuses
        // Add, Edit and Delete and allows Print, Preview and Excel.
        QString allow; // Add Edit Delete Print Preview Excel
        bool allRows; // "전체" checked before
        QString enabled;
        QString panels; // Search Input Disp
    };
    // In mode 1, Edit and Delete need rows while Add does not: with 0 rows and all flags set, just
    // Add and Cancel remain. With 0 rows and the box ticked, "111001" still gives Excel, Print and
    // Preview, although the Print and Preview digits are 0. In modes 2 and 3 the flags and rows no
    // longer matter and only Save and Cancel are left. Mode 4 opens both the input and the display
    // panel and offers neither Save nor Cancel.
    const Case cases[] = {
        { 0, 0, "111111", false, "Search", "S D" },
        { 1, 1234, "111111", false, "Excel Print Preview Add Edit Delete Cancel", "D" },
        { 1, 0, "111111", false, "Add Cancel", "D" },
        { 1, 0, "111001", true, "Excel Print Preview Add Cancel", "D" },
        { 1, 5, "000111", false, "Excel Print Preview Cancel", "D" },
        { 1, 5, "111110", true, "Print Preview Add Edit Delete Cancel", "D" },
        { 2, 5, "111111", false, "Save Cancel", "I" },
        { 3, 0, "111111", true, "Save Cancel", "I" },
        { 4, 5, "111111", false, "Excel Print Preview Add Edit Delete", "I D" },
        { 0, 5, "111111", true, "Search", "S D" },
    };
    TfrmZQT001 *f = screen();
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("mode %1 rows %2 allow %3").arg(c.mode).arg(c.rows).arg(c.allow).toStdString());
        f->Mode = c.mode;
        f->RecordCount = c.rows;
        // Pointers in digit order let the loop write digit i to flag i. Reordering one side alone
        // would test the wrong permissions without any compile error.
        int *flags[]
            = { &f->AllowAdd, &f->AllowEdit, &f->AllowDelete, &f->AllowPrint, &f->AllowPreview, &f->AllowExcel };
        for (int i = 0; i < 6; ++i)
            *flags[i] = c.allow.at(i) == u'1' ? 1 : 0;
        // Puts the box into a known state, since SetButtonState may have changed it in the
        // previous round.
        f->chkExcelAllData->setEnabled(true);
        f->chkExcelAllData->setChecked(c.allRows);
        f->SetButtonState();
        EXPECT_EQ(enabledButtons(f), c.enabled);
        QStringList panels;
        if (f->panSearch->isEnabled())
            panels << "S";
        if (f->panInput->isEnabled())
            panels << "I";
        if (f->panDisp->isEnabled())
            panels << "D";
        EXPECT_EQ(panels.join(u' '), c.panels);
        // The last case gives this check its force: it enters mode 0 with the box ticked and
        // expects it cleared.
        if (c.mode == 0) {
            EXPECT_FALSE(f->chkExcelAllData->isChecked());
        }
    }
    // The loop ended in mode 0 with 5 rows, so a count above 999 is set again here to show the
    // thousands separator.
    f->Mode = 1;
    f->RecordCount = 1234;
    f->SetButtonState();
    EXPECT_EQ(f->lblRecordCount->text(), "RecordCount : 1,234");
}

// Pins the state before any key: mode 0, Search and Close usable, input panel locked. Other tests
// rely on it when they start with F3.
TEST_F(FormTest, FreshFormIsIdle)
{
    TfrmZQT001 *f = screen();
    FormDriver d(f);
    EXPECT_EQ(f->Mode, 0);
    EXPECT_EQ(enabledButtons(f), "Search");
    EXPECT_TRUE(f->bbtClose->isEnabled());
    EXPECT_TRUE(f->panSearch->isEnabled());
    EXPECT_FALSE(f->panInput->isEnabled());
    EXPECT_EQ(f->lblRecordCount->text(), "RecordCount : 0");
    // Panel 0 carries the screen's name without the "frm" prefix, and panel 2 the name of the
    // session user.
    EXPECT_EQ(f->stbMessage->panelText(0), "ZQT001");
    EXPECT_EQ(f->stbMessage->panelText(2), "사용자 : 홍길동");
}

// One continuous session in which each step needs the state left by the one before. The keys are
// F3 search, F4 new, F2 save, F5 edit, F8 cancel and F9 delete. The row count goes from 2 to 3
// with B7 and back to 2 when A1 is deleted.
TEST_F(FormTest, ScreenRunsSearchNewEditSaveCancelDeleteByKeys)
{
    db().execute("INSERT INTO ZT_SAMPLE (CODE, NAME, AMT) VALUES ('A1', '가', 1000)");
    db().execute("INSERT INTO ZT_SAMPLE (CODE, NAME, AMT) VALUES ('A2', '나', 2500000)");
    TfrmZQT001 *f = screen();
    FormDriver d(f);
    d.focus("edtSearchNAME");

    d.press(Qt::Key_F3);
    // Asserted rather than expected: in another mode the following keys would meet disabled
    // buttons and the later failures would mislead.
    ASSERT_EQ(f->Mode, 1);
    EXPECT_EQ(f->RecordCount, 2);
    EXPECT_EQ(f->lblRecordCount->text(), "RecordCount : 2");
    // Row 1, column 2 is the amount of A2, stored as 2500000 and grouped only for display.
    EXPECT_EQ(f->rgrList->cellText(1, 2), "2,500,000");
    EXPECT_EQ(enabledButtons(f), "Excel Print Preview Add Edit Delete Cancel");

    // New, then save: the row carries the audit columns.
    d.press(Qt::Key_F4);
    ASSERT_EQ(f->Mode, 3);
    EXPECT_EQ(f->edtCODE->text(), "");
    d.type("edtCODE", "B7");
    d.type("edtNAME", "다람쥐");
    // Typed with a separator on purpose. The column must receive 1500, so the comma has to be
    // removed on the way to the database.
    d.type("edtAMT", "1,500");
    d.press(Qt::Key_F2);
    ASSERT_EQ(f->Mode, 1) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(f->RecordCount, 3);
    // Joining the columns checks the typed values and the session's employee number and address in
    // one comparison.
    EXPECT_EQ(scalar("SELECT NAME || '/' || AMT || '/' || U_EMP_NO || '/' || U_IP FROM ZT_SAMPLE WHERE CODE = 'B7'"),
        "다람쥐/1500/1012345/10.1.2.3");
    // The time depends on the clock, so only its shape is checked: "yyyy-mm-dd hh:mm:ss", 19
    // characters, which exactly fills U_DATE.
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")
                    .match(scalar("SELECT U_DATE FROM ZT_SAMPLE WHERE CODE = 'B7'"))
                    .hasMatch());
    // The save must have ended its transaction itself, as nothing after it would.
    EXPECT_FALSE(db().inTransaction());

    // Edit the current row and save.
    EXPECT_EQ(f->cdsList->fieldByName("CODE").asString(), "B7");
    // F5 edits whichever row is current. The save has left the list on B7, as just checked, so no
    // locate is needed.
    d.press(Qt::Key_F5);
    ASSERT_EQ(f->Mode, 2);
    d.type("edtNAME", "청설모");
    d.press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(scalar("SELECT NAME FROM ZT_SAMPLE WHERE CODE = 'B7'"), "청설모");

    // Edit, then cancel: nothing written.
    d.press(Qt::Key_F5);
    d.type("edtNAME", "버려짐");
    d.press(Qt::Key_F8);
    // Cancelling an edit goes back to browsing with the list kept; cancelling while browsing goes
    // on to mode 0.
    EXPECT_EQ(f->Mode, 1);
    EXPECT_EQ(f->cancels, 1);
    EXPECT_EQ(scalar("SELECT NAME FROM ZT_SAMPLE WHERE CODE = 'B7'"), "청설모");

    // A refused validation writes nothing and keeps the mode.
    d.press(Qt::Key_F4);
    d.type("edtCODE", "C1");
    // C1 has no name yet, so validation stops the save before any row is written.
    d.press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 3);
    EXPECT_EQ(dialogs.texts().last(), "이름을 입력하십시오.");
    EXPECT_TRUE(f->bbtSave->isEnabled());
    // Leaves mode 3 first, because Delete is disabled there and F9 would do nothing.
    d.press(Qt::Key_F8);

    // Delete, answered Yes.
    ASSERT_TRUE(f->cdsList->locate("CODE", { "A1" }));
    dialogs.answer(QMessageBox::Yes);
    d.press(Qt::Key_F9);
    EXPECT_EQ(f->Mode, 1);
    // A2 and B7 remain of the three rows.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZT_SAMPLE"), "2");
    EXPECT_EQ(f->lblRecordCount->text(), "RecordCount : 2");
}

// Provokes a duplicate key by entering A1 a second time, then looks at the transaction both while
// the error dialog is open and after it.
TEST_F(FormTest, FailedSaveShowsErrorDialogAndRollsBack)
{
    db().execute("INSERT INTO ZT_SAMPLE (CODE, NAME) VALUES ('A1', '가')");
    TfrmZQT001 *f = screen();
    FormDriver d(f);
    d.press(Qt::Key_F3);
    d.press(Qt::Key_F4);
    d.type("edtCODE", "A1");
    d.type("edtNAME", "중복");
    QString sentence, details;
    // Starts as true so that the check below also fails if the dialog never opens and the callback
    // never runs.
    bool openWhileShown = true;
    // Runs while the dialog is up, the one moment at which an open transaction would hold locks as
    // long as the user reads. The cast relies on the dialog being a TFrmError, which the check of
    // dialogs() below confirms.
    dialogs.answerDialog([&](QDialog &dialog) {
        auto &error = static_cast<TFrmError &>(dialog);
        sentence = error.sentence();
        details = error.details();
        openWhileShown = db().inTransaction();
        return int(QDialog::Accepted);
    });
    d.press(Qt::Key_F2);

    EXPECT_EQ(dialogs.dialogs(), QStringList { "TFrmError" });
    EXPECT_EQ(sentence, "같은 키값을 가지는 자료가 이미 존재합니다.");
    EXPECT_TRUE(details.contains("☞ NativeError : 1")) << details.toStdString();
    // Rolled back before the dialog shows, not after it closes.
    EXPECT_FALSE(openWhileShown);
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZT_SAMPLE_LOG"), "0");
    // The form stays in new mode with Save enabled, so the user can correct the code and try again
    // without retyping.
    EXPECT_EQ(f->Mode, 3);
    EXPECT_TRUE(f->bbtSave->isEnabled());
}

// Leaves browse mode with F8 and checks that the list, the count and the display fields return to
// their idle state.
TEST_F(FormTest, CancelInBrowseModeClearsTheDisplayPanel)
{
    db().execute("INSERT INTO ZT_SAMPLE (CODE, NAME) VALUES ('A1', '가')");
    TfrmZQT001 *f = screen();
    FormDriver d(f);
    d.press(Qt::Key_F3);
    f->edtDispNote->setText("메모");
    f->edtDispFixed->setText("고정");
    f->chkDispFlag->setChecked(true);
    // A date far from today, so that the reset to the current date can be told from no change.
    f->dtpDispDate->setDate(QDate(2001, 1, 1));

    d.press(Qt::Key_F8);
    EXPECT_EQ(f->Mode, 0);
    EXPECT_EQ(f->RecordCount, 0);
    EXPECT_EQ(f->cancels, 1);
    // The data set is closed, not just hidden, and the grid's model therefore reports no rows.
    EXPECT_FALSE(f->cdsList->isActive());
    EXPECT_EQ(f->rgrList->model()->rowCount(), 0);
    EXPECT_EQ(f->edtDispNote->text(), "");
    // The exception among the display fields: clearing passes over edtDispFixed while edtDispNote
    // is emptied.
    EXPECT_EQ(f->edtDispFixed->text(), "고정");
    EXPECT_FALSE(f->chkDispFlag->isChecked());
    EXPECT_EQ(f->dtpDispDate->date(), QDate::currentDate());
    EXPECT_EQ(f->lblRecordCount->text(), "RecordCount : 0");
    EXPECT_EQ(d.focused(), "edtSearchNAME");
}

// In mode 0 only Search is enabled, so F8, F2 and F4 all belong to disabled buttons. The cancels
// counter proves that the handler did not run, which an unchanged mode alone would not.
TEST_F(FormTest, KeyOfADisabledButtonDoesNothing)
{
    TfrmZQT001 *f = screen();
    FormDriver d(f);
    d.focus("edtSearchNAME");
    d.press(Qt::Key_F8);
    d.press(Qt::Key_F2);
    d.press(Qt::Key_F4);
    EXPECT_EQ(f->Mode, 0);
    EXPECT_EQ(f->cancels, 0);
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

// The check runs when the edit loses focus, not while typing. The search finds no rows here, yet
// F4 works because Add does not need any.
TEST_F(FormTest, DateEditsAreCheckedWhenLeft)
{
    TfrmZQT001 *f = screen();
    FormDriver d(f);
    d.press(Qt::Key_F3);
    d.press(Qt::Key_F4);

    // Only digits are typed; the mask supplies the dashes. 30 February fits the mask, so it stays
    // in the edit until Return leaves it.
    d.type("medBASE_DATE", "20240230");
    EXPECT_EQ(f->medBASE_DATE->text(), "2024-02-30");
    d.press(Qt::Key_Return);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().at(0).caption, "입력오류");
    EXPECT_EQ(dialogs.shown().at(0).text, "날짜를 바르게 입력하십시오.");
    EXPECT_EQ(dialogs.shown().at(0).icon, QMessageBox::Critical);
    // A refused date is emptied back to the blank mask, and the focus still moves on to the next
    // edit instead of being held.
    EXPECT_EQ(f->medBASE_DATE->text(), "    -  -  ");
    EXPECT_EQ(d.focused(), "medBASE_YM");

    dialogs.clear();
    // The date is blank now, and leaving it that way must raise no message.
    d.focus("medBASE_DATE");
    d.press(Qt::Key_Return);
    d.type("medBASE_DATE", "20240229");
    d.press(Qt::Key_Return);
    // Month 13 is accepted and kept: leaving this edit triggers no date check, unlike the full
    // date before it.
    d.type("medBASE_YM", "202413");
    d.press(Qt::Key_Return);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(f->medBASE_DATE->text(), "2024-02-29");
    EXPECT_EQ(f->medBASE_YM->text(), "202413");
}

// The second text is what the argument must hold afterwards, or "!" for a refusal. lfDateChk works
// on the caller's string: a blank mask or "--" counts as valid and becomes empty, while "2024-1-5"
// passes unchanged. 29 February is accepted in 2024 and refused in 2023.
TEST_F(FormTest, DateTextChecks)
{
    const QList<QPair<QString, QString>> cases { { "2024-02-29", "2024-02-29" }, { "    -  -  ", "" }, { "--", "" },
        { "2024-02-30", "!" }, { "2023-02-29", "!" }, { "2024-13-01", "!" }, { "2024-1-5", "2024-1-5" },
        { "2024- 1- 5", "2024- 1- 5" }, { "abcd-ef-gh", "!" }, { "2024-01", "!" } };
    for (const auto &c : cases) {
        QString text = c.first;
        const bool ok = TfrmZQI020::lfDateChk(text);
        EXPECT_EQ(ok, c.second != "!") << c.first.toStdString();
        // The text after a refusal is not part of what is pinned here.
        if (ok) {
            EXPECT_EQ(text, c.second) << c.first.toStdString();
        }
    }
    // Blanks inside the text go as well as those at its ends.
    EXPECT_EQ(TfrmZQI020::gpTrimSpace(" 2024 - 01 "), "2024-01");
}

// Return and Down go forward and Up goes back. The colour of the edit being left is checked too,
// since a hook that only coloured on entry would leave a trail.
TEST_F(FormTest, EnterAndArrowsMoveInTabOrderAndColourTheFocus)
{
    TfrmZQT001 *f = screen();
    // Read-only edits have their own pair of colours: readOnlyFocused with the focus and
    // buttonFace without it.
    f->medBASE_YM->setReadOnly(true);
    FormDriver d(f);
    // Brings the form to mode 3; before that the input panel is disabled and its edits cannot take
    // the focus.
    d.press(Qt::Key_F3);
    d.press(Qt::Key_F4);
    d.focus("edtCODE");
    EXPECT_EQ(widgets::controlColor(f->edtCODE), widgets::colors::highlight());
    d.press(Qt::Key_Return);
    EXPECT_EQ(d.focused(), "edtNAME");
    EXPECT_EQ(widgets::controlColor(f->edtCODE), widgets::colors::window());
    d.press(Qt::Key_Down);
    EXPECT_EQ(d.focused(), "edtAMT");
    d.press(Qt::Key_Up);
    EXPECT_EQ(d.focused(), "edtNAME");
    // With Shift held the arrow does not navigate.
    d.press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(d.focused(), "edtNAME");
    d.focus("medBASE_YM");
    EXPECT_EQ(widgets::controlColor(f->medBASE_YM), widgets::colors::readOnlyFocused());
    d.press(Qt::Key_Up);
    EXPECT_EQ(widgets::controlColor(f->medBASE_YM), widgets::colors::buttonFace());
}

// Adds a combo and a bound edit to the running form, to cover the two controls that treat keys or
// focus differently from a plain edit.
TEST_F(FormTest, CombosKeepTheirArrowsAndBoundNumbersShowPlainDigits)
{
    TfrmZQT001 *f = screen();
    forms::Builder in(f->panInput);
    auto *combo = in.combo("cboKIND", "구분", { { "정규직", "10" }, { "계약직", "11" }, { "임시직", "12" } });
    auto *cds = forms::Builder::dataSet(f, "cdsOne");
    cds->addField("AMT", data::FieldType::Integer);
    cds->createDataSet();
    cds->append();
    cds->fieldByName("AMT").setAsInteger(1234);
    cds->post();
    f->SetNumericFormats(cds);
    auto *amt = in.dbEdit("dedAMT", "금액", cds, "AMT", 100);
    // Both controls were added after the form was built, so the hooks are applied to the panel
    // again to give them focus colours and key handling.
    f->ApplyToControls(f->panInput, TfrmZQI020::ControlOp::Hook);
    EXPECT_EQ(amt->text(), "1,234");
    FormDriver d(f);
    d.press(Qt::Key_F3);
    d.press(Qt::Key_F4);
    combo->setCurrentIndex(0);
    d.focus("cboKIND");
    EXPECT_EQ(widgets::controlColor(combo), widgets::colors::highlight());
    // Down picks the second item, code 11, and the focus stays; Return is the key that leaves a
    // combo.
    d.press(Qt::Key_Down);
    EXPECT_EQ(combo->code(), "11");
    EXPECT_EQ(d.focused(), "cboKIND");
    d.press(Qt::Key_Return);
    EXPECT_EQ(d.focused(), "dedAMT");
    // Lets events queued by the focus change run before the text is read. The grouped "1,234" then
    // becomes plain, fully selected digits, ready to be overtyped.
    QApplication::processEvents();
    EXPECT_EQ(amt->text(), "1234");
    EXPECT_EQ(amt->selectedText(), "1234");
}

// Two forms are open and the second was created last. Save is disabled by hand in mode 2 on both,
// so whichever form handles an error shows it by enabling the button again.
TEST_F(FormTest, ErrorsGoToTheFormWhoseHandlerFailedNeverToAClosedOne)
{
    TfrmZQT001 *first = screen();
    auto *second = forms::createForm<TfrmZQT001>();
    // Becomes null if the closed form is destroyed before the end of the test, which makes the
    // final delete harmless either way. It hides the fixture's keep() inside this test.
    QPointer<QWidget> keep(second);
    first->Mode = 2;
    first->bbtSave->setEnabled(false);
    second->Mode = 2;
    second->bbtSave->setEnabled(false);

    // The failing object lies inside the first form, and that decides, not which form is newest.
    widgets::guard(first->edtNAME, [] { throw data::DivideByZero(); });
    EXPECT_TRUE(first->bbtSave->isEnabled());
    EXPECT_FALSE(second->bbtSave->isEnabled());
    EXPECT_EQ(dialogs.dialogs().size(), 1);

    // A silent abort is never shown.
    widgets::guard(first, [] { widgets::silentAbort(); });
    EXPECT_EQ(dialogs.dialogs().size(), 1);

    // The latest form was closed: an error from outside any form is shown without it.
    second->close();
    // Has no parent, so no form can be found from it.
    QObject outside;
    widgets::guard(&outside, [] { throw std::runtime_error("boom"); });
    EXPECT_EQ(dialogs.dialogs().size(), 2);
    EXPECT_FALSE(second->bbtSave->isEnabled());
    delete keep.data();
}

// Presses Ctrl+P twice, refusing the first question and letting the second go through, with the
// printer directed into a file.
TEST_F(FormTest, ScreenPrintAsksAndPrintsTheFormImage)
{
    TfrmZQT001 *f = screen();
    FormDriver d(f);
    const QString pdf
        = QDir::temp().filePath(QStringLiteral("insa_screen_print_%1.pdf").arg(QCoreApplication::applicationPid()));
    // A file left by an earlier run would make the check after the refusal fail.
    QFile::remove(pdf);
    dialogs.setDefaultPrinterFile(pdf);
    dialogs.answer(QMessageBox::No);
    d.press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_FALSE(QFile::exists(pdf));
    d.press(Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().at(1).caption, "화면출력");
    EXPECT_EQ(dialogs.shown().at(1).text, "현재 화면을 출력 하시겠습니까?");
    // QFileInfo gives size 0 for a missing file, so this covers both that the file exists and that
    // it has content.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    QFile::remove(pdf);
}

// F12 has two outcomes: an embedded form only emits closeRequested and leaves the decision to its
// host, while a top-level form closes itself.
TEST_F(FormTest, CloseKeyAsksTheHostOrClosesADialog)
{
    TfrmZQT001 *f = screen();
    QWidget host;
    f->setParent(&host);
    FormDriver d(&host);
    f->show();
    int requests = 0;
    QObject::connect(f, &TfrmZZI000::closeRequested, [&] { ++requests; });
    d.focus("edtSearchNAME");
    d.press(Qt::Key_F12);
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(f->isVisible());

    auto *dialog = forms::createForm<TfrmZQT001>();
    QPointer<QWidget> alive(dialog);
    FormDriver dd(dialog);
    dd.focus("edtSearchNAME");
    dd.press(Qt::Key_F12);
    // Deletion on close is deferred to the event loop, which does not run here, so it is forced
    // before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    // The host is a local object and would delete its children when the test ends. Detaching the
    // form leaves its deletion to the fixture alone.
    f->setParent(nullptr);
}

// A save refuses a typed text with a control character, naming the field by its caption; the line
// breaks of a memo are its own, and what is not saved (the search conditions, read-only and
// disabled edits) is not looked at.
TEST_F(FormTest, ASaveRefusesControlCharactersInTypedTexts)
{
    TfrmZQT001 *f = screen();
    // The caption is padded with blanks for layout; the message below names the field without
    // them.
    widgets::Memo *memo = forms::Builder(f->panInput).memo(QStringLiteral("mmoNOTE"), QStringLiteral("비    고"));
    FormDriver d(f);
    d.focus("edtSearchNAME");
    d.press(Qt::Key_F3);
    // These two texts stay in place to the end, so the successful save at the bottom also proves
    // that they are not looked at.
    f->edtSearchNAME->setText(QStringLiteral("검색\t"));
    f->edtDispFixed->setText(QStringLiteral("고정\r"));
    d.press(Qt::Key_F4);
    d.type("edtCODE", "B8");
    const QString name
        = QStringLiteral("[이름] 항목에 입력할 수 없는 제어문자(탭, 줄바꿈 등)가 있으므로, 저장할 수 없습니다.");
    const QString note
        = QStringLiteral("[비고] 항목에 입력할 수 없는 제어문자(탭, 줄바꿈 등)가 있으므로, 저장할 수 없습니다.");
    // An empty note marks a case about the name; the note cases use a valid name so that the memo
    // is reached. A tab and a null character are refused in the memo too, although its line breaks
    // pass.
    const struct
    {
        QString name, note, refusal;
    } cases[] = {
        { QStringLiteral("가\r나"), {}, name },
        { QStringLiteral("가\n"), {}, name },
        { QStringLiteral("\x1b[2J"), {}, name },
        { QStringLiteral("가\x7f"), {}, name },
        { QStringLiteral("가"), QStringLiteral("첫째\t둘째"), note },
        { QStringLiteral("가"), QStringLiteral("첫째") + QChar(0), note },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name.toStdString() + "/" + c.note.toStdString());
        f->edtNAME->setText(c.name);
        memo->setPlainText(c.note);
        dialogs.clear();
        d.press(Qt::Key_F2);
        // The focus may move through queued events, so they run before it is compared.
        QApplication::processEvents();
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown().at(0).caption, "입력오류");
        EXPECT_EQ(dialogs.shown().at(0).text, c.refusal);
        EXPECT_EQ(QApplication::focusWidget(), c.note.isEmpty() ? static_cast<QWidget *>(f->edtNAME) : memo);
        EXPECT_EQ(f->Mode, 3);
        EXPECT_TRUE(f->bbtSave->isEnabled());
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ZT_SAMPLE")), "0");
    f->edtNAME->setText(QStringLiteral("다람쥐"));
    memo->setPlainText(QStringLiteral("첫째 줄\n둘째 줄"));
    dialogs.clear();
    d.press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1) << dialogs.texts().join(" | ").toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT NAME FROM ZT_SAMPLE WHERE CODE = 'B8'")), "다람쥐");
}

// Refuse returns false, so a validating method can return its result directly. The three cases
// cover two controls and no control, each with its own caption.
TEST_F(FormTest, RefuseShowsTheErrorAndFocusesTheControl)
{
    TfrmZQT001 *f = screen();
    FormDriver d(f);
    f->Mode = 3;
    // Mode is set directly here, so the panel must be refreshed by hand before its edits can take
    // the focus.
    f->SetButtonState();
    f->edtNAME->setText(QStringLiteral("그대로"));
    struct Case
    {
        QWidget *control;
        QString caption;
    };
    const Case cases[] = { { f->edtCODE, "입력오류" }, { f->edtNAME, "조건오류" }, { nullptr, "중복" } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        dialogs.clear();
        // Starts each round on a third control, so that a move is visible and the case without a
        // control has a known answer.
        f->edtAMT->setFocus();
        QApplication::processEvents();
        EXPECT_FALSE(TfrmZQI020::Refuse(c.control, QStringLiteral("코드를 입력하세요."), c.caption));
        QApplication::processEvents();
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown().at(0).icon, QMessageBox::Critical);
        EXPECT_EQ(dialogs.shown().at(0).caption, c.caption);
        EXPECT_EQ(dialogs.shown().at(0).text, "코드를 입력하세요.");
        // Without a control the focus stays where it was.
        EXPECT_EQ(QApplication::focusWidget(), c.control ? c.control : f->edtAMT);
    }
    // Nothing is written and the mode stays.
    EXPECT_EQ(f->Mode, 3);
    EXPECT_EQ(f->edtNAME->text(), "그대로");
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ZT_SAMPLE")), "0");
}

} // namespace
