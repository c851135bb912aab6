/*
 * Checks the message box, the wait window and the record count label through their public
 * functions. Most message box cases run against scripted dialogs, which supply the answer and
 * record what was shown; one runs the real Qt dialog and presses a key in it from a timer. The
 * wait window is reached through the application's top-level widgets. The record count tests use
 * small in-memory data sets and compare the count, the label text and whether the set is still
 * open.
 */
#include "framework/lib/MsgBox.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/WaitWindow.h"
#include "tests/support/ScriptedDialogs.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using insa::data::DataSet;
using insa::data::FieldType;
using insa::test::ScriptedDialogs;

namespace {

TEST(MsgBox, KindsGiveTheirIconButtonsAndResult)
{
    struct Case
    {
        int kind;
        QMessageBox::StandardButton answer; // NoButton: the default button
        QMessageBox::Icon icon;
        QMessageBox::StandardButton defaultButton;
        int result;
    } cases[] = {
        { MsgInformation, QMessageBox::NoButton, QMessageBox::Information, QMessageBox::Ok, MsgOk },
        { MsgError, QMessageBox::NoButton, QMessageBox::Critical, QMessageBox::Ok, MsgOk },
        { MsgQuestion, QMessageBox::Yes, QMessageBox::Question, QMessageBox::No, MsgYes },
        { MsgQuestion, QMessageBox::No, QMessageBox::Question, QMessageBox::No, MsgNo },
        { MsgQuestion, QMessageBox::NoButton, QMessageBox::Question, QMessageBox::No, MsgNo },
        // A box closed without a choice counts as No.
        { MsgQuestion, QMessageBox::Cancel, QMessageBox::Question, QMessageBox::No, MsgNo },
        { 9, QMessageBox::NoButton, QMessageBox::NoIcon, QMessageBox::Ok, MsgOk },
    };
    for (const Case &c : cases) {
        // Made anew for each case, so that shown() holds this case's box alone and the size check
        // can ask for exactly 1.
        ScriptedDialogs dialogs;
        // Without a scripted answer the box gives its default button, which is why an unanswered
        // question is expected to return MsgNo.
        if (c.answer != QMessageBox::NoButton)
            dialogs.answer(c.answer);
        EXPECT_EQ(MsgBox(QStringLiteral("저장하시겠습니까?\r확인"), QStringLiteral("입력오류"), c.kind), c.result)
            << c.kind << " " << c.answer;
        ASSERT_EQ(dialogs.shown().size(), 1);
        const ScriptedDialogs::Shown &shown = dialogs.shown().first();
        EXPECT_EQ(shown.icon, c.icon) << c.kind;
        EXPECT_EQ(shown.defaultButton, c.defaultButton) << c.kind;
        EXPECT_EQ(shown.caption, QStringLiteral("입력오류"));
        // The caller's text reaches the service unchanged, "\r" included.
        EXPECT_EQ(shown.text, QStringLiteral("저장하시겠습니까?\r확인"));
    }
}

// On the real dialog: modal to the whole program, "\r" shown as a line break, and Enter at once
// answers a question with No.
TEST(MsgBox, QuestionOnTheQtDialogAnswersNoToEnter)
{
    QString shownText;
    Qt::WindowModality modality = Qt::NonModal;
    // Queued before the call because MsgBox blocks until the box is closed; the timer fires in the
    // event loop that the modal box runs. Capturing the locals by reference works because they are
    // still in scope at that time.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shownText = box->text();
        modality = box->windowModality();
        QTest::keyClick(box, Qt::Key_Return);
    });
    EXPECT_EQ(MsgBox(QStringLiteral("첫째 줄\r둘째 줄"), QStringLiteral("삭제"), MsgQuestion), MsgNo);
    EXPECT_EQ(shownText, QStringLiteral("첫째 줄\n둘째 줄"));
    EXPECT_EQ(modality, Qt::ApplicationModal);
}

TEST(WaitWindow, ShowsTheTextAndProgressUntilHidden)
{
    ShowWaitWindow(QStringLiteral("급여 계산 중입니다."));
    insa::widgets::WaitWindow *window = nullptr;
    // ShowWaitWindow hands back no pointer, so the window is found by its type among the top-level
    // widgets.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *wait = qobject_cast<insa::widgets::WaitWindow *>(w))
            window = wait;
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("처리중..."));
    EXPECT_EQ(window->text(), QStringLiteral("급여 계산 중입니다."));
    SetWaitProgress(30, 120);
    auto *bar = window->findChild<QProgressBar *>(QStringLiteral("aniWait"));
    EXPECT_EQ(bar->maximum(), 120);
    EXPECT_EQ(bar->value(), 30);
    // A QPointer turns null when its widget is destroyed, so the check after hiding proves that
    // the window was deleted and not merely made invisible.
    QPointer<QWidget> alive = window;
    HideWaitWindow();
    EXPECT_TRUE(alive.isNull());
    HideWaitWindow(); // a second hide does nothing
}

// Builds an open data set with one string field and the given number of rows, holding "0", "1" and
// so on. The field is defined before createDataSet, and each row is posted before the next is
// appended. With 0 rows the result is active but empty.
std::unique_ptr<DataSet> openDataSet(int rows)
{
    auto ds = std::make_unique<DataSet>();
    ds->addField(QStringLiteral("EMP_NO"), FieldType::String, 10);
    ds->createDataSet();
    for (int i = 0; i < rows; ++i) {
        ds->append();
        ds->field(0).setAsString(QString::number(i));
        ds->post();
    }
    return ds;
}

TEST(ShowRecordCount, CountsFormatsAndClosesAnEmptyDataSet)
{
    QWidget form;
    auto *lblRecordCount = new QLabel(&form);
    lblRecordCount->setObjectName(QStringLiteral("lblRecordCount"));
    QLabel own;

    // Starts at a value no count can have, so that the 0 expected below must have been written by
    // the call.
    int count = -1;
    DataSet closed;
    ShowRecordCount(count, &closed, &form, nullptr, true);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(lblRecordCount->text(), QStringLiteral("RecordCount : 0"));

    auto empty = openDataSet(0);
    // The last argument decides whether an empty set is closed: false leaves it open here, true
    // closes it in the next call. A set with rows stays open even with true, as the 12,345 rows
    // below show.
    ShowRecordCount(count, empty.get(), &form, nullptr, false);
    EXPECT_TRUE(empty->isActive());
    ShowRecordCount(count, empty.get(), &form, nullptr, true);
    EXPECT_FALSE(empty->isActive());

    auto many = openDataSet(12345);
    ShowRecordCount(count, many.get(), &form, nullptr, true);
    EXPECT_EQ(count, 12345);
    EXPECT_EQ(lblRecordCount->text(), QStringLiteral("RecordCount : 12,345"));
    EXPECT_TRUE(many->isActive());

    // A label given wins over the form's label.
    auto three = openDataSet(3);
    ShowRecordCount(count, three.get(), &form, &own, false);
    EXPECT_EQ(own.text(), QStringLiteral("RecordCount : 3"));
    EXPECT_EQ(lblRecordCount->text(), QStringLiteral("RecordCount : 12,345"));
}

} // namespace
