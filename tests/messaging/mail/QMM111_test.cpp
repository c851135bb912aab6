/*
 * Drives the QMM111 screen through its three mailing runs against a local mail server and checks
 * what went out. The server leaves accepted messages as files and the commands as a log in a
 * temporary directory; the helpers read both back, so a test can tell a recipient that was tried
 * from a message that was delivered. A test chooses a group, fills its inputs and calls send(),
 * which also answers the confirmation. One address is refused on purpose, to cover a failure in
 * the middle of a run.
 */
#include "StatementMailFixture.h"
#include "tests/messaging/ScreenPicture.h"

#include "framework/lib/EmpInfo.h"
#include "messaging/QMM111.h"
#include "tests/platform/mail/MailTestSupport.h"

#include <QDir>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QTemporaryDir>

using namespace insa;

namespace {

class QMM111Test : public test::StatementMailTest
{
protected:
    void SetUp() override
    {
        StatementMailTest::SetUp();
        m_port = m_server.start({ "smtp", m_dir.path(), "--refuse", "lab3@harin.example" });
        ASSERT_GT(m_port, 0);
        m_screen = open<TfrmQMM111>();
        // The settings can be replaced only once the screen exists. Assigning {} first drops
        // whatever it held, so fields not set here have their defaults, and the port is the one
        // the server reported above.
        m_screen->MailSettings = {};
        m_screen->MailSettings.host = QStringLiteral("127.0.0.1");
        m_screen->MailSettings.port = m_port;
        m_screen->MailSettings.security = mail::TlsMode::None;
        m_screen->MailSettings.from = QStringLiteral("insa@harin.example");
        m_screen->MailSettings.timeoutMs = 5000;
        m_screen->MailSettingsError.clear();
    }

    // The group's radio button, its inputs, then the send button answered `answer`.
    void send(const char *button, QMessageBox::StandardButton answer = QMessageBox::Yes)
    {
        // The answer has to be ready before the click, because the confirmation comes up while the
        // click is being handled. Clearing first leaves in shown() just the dialogs of this click.
        dialogs.clear();
        dialogs.answer(answer);
        driver->click(QLatin1String(button));
    }
    void choose(QRadioButton *radio) { radio->click(); }
    QByteArray message(int n) const
    {
        return test::readAll(QDir(m_dir.path()).filePath(QStringLiteral("message-%1.eml").arg(n)));
    }
    // Counts over the whole test, not per run: the files of an earlier run stay in the directory.
    int messages() const
    {
        return int(QDir(m_dir.path()).entryList({ QStringLiteral("message-*.eml") }, QDir::Files).size());
    }
    QString commands() const
    {
        return QString::fromLatin1(test::readAll(QDir(m_dir.path()).filePath(QStringLiteral("commands.log"))));
    }
    QString html(int n) const
    {
        // The headers end at the first blank line, and the 4 skips its two line ends. What follows
        // is Base64 of a CP949 text, so it is decoded in that order.
        const QByteArray m = message(n);
        return text::fromCp949(QByteArray::fromBase64(m.mid(m.indexOf("\r\n\r\n") + 4))).text;
    }

    // Declared before the server, so it is destroyed after it: the server never outlives the
    // directory it writes to.
    QTemporaryDir m_dir;
    test::PythonServer m_server;
    int m_port = 0;
    TfrmQMM111 *m_screen = nullptr;
};

TEST_F(QMM111Test, GroupsAndInputs)
{
    TfrmQMM111 *f = m_screen;
    test::screenPicture(f, QStringLiteral("QMM111"));
    // Only the selected group sends.
    const struct
    {
        QRadioButton *radio;
        bool regular, labour, quarter;
    } groups[] = { { f->RadioButton1, true, false, false }, { f->RadioButton2, false, true, false },
        { f->RadioButton3, false, false, true }, { f->RadioButton1, true, false, false } };
    for (const auto &g : groups) {
        choose(g.radio);
        EXPECT_EQ(f->SpeedButton1->isEnabled(), g.regular);
        EXPECT_EQ(f->SpeedButton2->isEnabled(), g.regular);
        EXPECT_EQ(f->SpeedButton3->isEnabled(), g.labour);
        EXPECT_EQ(f->SpeedButton5->isEnabled(), g.labour);
        EXPECT_EQ(f->SpeedButton6->isEnabled(), g.quarter);
        EXPECT_EQ(f->SpeedButton7->isEnabled(), g.quarter);
        // The list of groups returns to the first one, so switching back is covered too; the sum
        // of the three states proves that exactly one button is checked.
        EXPECT_EQ(int(f->RadioButton1->isChecked()) + f->RadioButton2->isChecked() + f->RadioButton3->isChecked(), 1);
    }

    // The kinds and their codes; a text that is no kind keeps the code.
    const struct
    {
        const char *kind, *code;
    } kinds[] = { { "급여", "01" }, { "상여", "02" }, { "소급", "03" }, { "년차", "04" }, { "적치휴무", "05" },
        { "봉사료", "06" }, { "명절상여", "09" }, { "격려금", "07" }, { "성과급", "08" }, { "판촉성과급", "10" },
        { "없는종류", "10" } };
    // The order of the rows matters at the end: 없는종류 is expected to show 10 because 판촉성과급 was set
    // just before it.
    for (const auto &k : kinds) {
        f->cb_paycode->setEditText(QString::fromUtf8(k.kind));
        EXPECT_EQ(f->ed_paycode->text(), QLatin1String(k.code)) << k.kind;
    }

    // Missing inputs: nothing is read or sent.
    const struct
    {
        QRadioButton *radio;
        const char *button, *first, *second, *message;
    } missing[] = {
        { f->RadioButton1, "SpeedButton1", "", "", "지급연월과 지급종류를 입력해주세요" },
        { f->RadioButton1, "SpeedButton1", "", "급여", "지급연월을 입력해주세요" },
        { f->RadioButton1, "SpeedButton1", "202403", "", "지급종류를 입력해주세요" },
        { f->RadioButton2, "SpeedButton3", "", "", "지급연월을 입력해주세요" },
        { f->RadioButton3, "SpeedButton6", "", "", "지급연도와 분기 입력해주세요" },
        { f->RadioButton3, "SpeedButton6", "", "1/4", "지급연도를 입력해주세요" },
        { f->RadioButton3, "SpeedButton6", "2024", "", "분기를 입력해주세요" },
    };
    for (const auto &m : missing) {
        choose(m.radio);
        // The same two values go into the inputs of all the groups; the expected message depends
        // on the group chosen.
        f->ed_empDate->setText(QLatin1String(m.first));
        f->ed_LabDate->setText(QLatin1String(m.first));
        f->ed_p1->setText(QLatin1String(m.first));
        f->cb_paycode->setEditText(QString::fromUtf8(m.second));
        f->cb_bungi->setEditText(QString::fromUtf8(m.second));
        // Setting the edit text does not move the selection of a combo box, so the index is set as
        // well. findText() gives -1 for a text that is no item, such as 급여 here, and that selects
        // nothing.
        f->cb_bungi->setCurrentIndex(f->cb_bungi->findText(QString::fromUtf8(m.second)));
        send(m.button);
        ASSERT_EQ(dialogs.shown().size(), 1) << m.message;
        EXPECT_EQ(dialogs.shown().first().text, QString::fromUtf8(m.message));
    }
    EXPECT_EQ(messages(), 0);

    // The individual selection: the numbers of the people of exactly that name.
    EXPECT_FALSE(f->Edit1->isVisibleTo(f));
    f->CheckBox1->click();
    EXPECT_TRUE(f->Edit1->isVisibleTo(f));
    driver->type(QStringLiteral("Edit1"), QStringLiteral("홍길동"));
    driver->press(Qt::Key_Return);
    EXPECT_EQ(f->cb_userid->currentText(), "10190001");
    // The labourer search depends on this month: for 202402 it finds 김일 but not 박삼. It must be set
    // before SpeedButton9 is clicked.
    f->ed_LabDate->setText(QStringLiteral("202402"));
    f->CheckBox2->click();
    f->Edit2->setText(QStringLiteral("박삼")); // paid in March only
    driver->click(QStringLiteral("SpeedButton9"));
    EXPECT_EQ(f->cb_albaid->count(), 0);
    f->Edit2->setText(QStringLiteral("김일"));
    driver->click(QStringLiteral("SpeedButton9"));
    EXPECT_EQ(f->cb_albaid->currentText(), "20240001");
    f->CheckBox2->click();
    EXPECT_EQ(f->cb_albaid->count(), 0);
    EXPECT_FALSE(f->Edit2->isVisibleTo(f));
}

TEST_F(QMM111Test, RegularRunMailsEachPersonBlindCopied)
{
    TfrmQMM111 *f = m_screen;
    f->ed_empDate->setText(QStringLiteral("202403"));
    f->cb_paycode->setCurrentIndex(0); // 급여
    send("SpeedButton1", QMessageBox::No);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown().first().icon, QMessageBox::Information);
    EXPECT_EQ(
        dialogs.shown().first().text, "2024년 03월 \r정규직/계약직 분들에대한 급여메일을 발송하시겠습니까? (대상 2명)");
    EXPECT_EQ(messages(), 0);

    // 10190003 has no address: not attempted, counted as failed; the run goes on.
    send("SpeedButton1");
    EXPECT_EQ(messages(), 1);
    const QByteArray m = message(1);
    EXPECT_EQ(test::decodeWords(test::headerValue(m, "Subject")), "하린서하산리조트 2024년 03월급여 메일");
    EXPECT_EQ(test::headerValue(m, "Content-Type"), "text/html; charset=\"KS_C_5601-1987\"");
    // The recipient appears in no header, so a person cannot see whom else the mail went to. The
    // address is found only in the RCPT TO command, which is checked below.
    EXPECT_EQ(test::headerValue(m, "To"), "undisclosed-recipients:;");
    EXPECT_EQ(test::headerValue(m, "Cc"), "");
    EXPECT_EQ(test::headerValue(m, "Bcc"), "");
    EXPECT_TRUE(html(1).contains(QStringLiteral("2024-03 급여")));
    EXPECT_EQ(commands().count("RCPT TO:"), 1);
    EXPECT_EQ(commands().count("RCPT TO:<hong@harin.example>"), 1);
    expectMessage("메일 발송 실패 : 1건", "메일발송");
    EXPECT_TRUE(f->mm_status->toPlainText().startsWith(QStringLiteral("ERROR: 10190003 ")))
        << f->mm_status->toPlainText().toStdString();
    EXPECT_TRUE(f->mm_status->toPlainText().contains(QStringLiteral("메일주소 없음")));
    // Counts the people handled, not the mails sent: two here, although one message left.
    EXPECT_EQ(f->Label13->text(), "2");
    EXPECT_EQ(f->lb_regular->text(), "파일생성완료.."); // the last one had no address
}

TEST_F(QMM111Test, LabourRunGoesOnAfterARefusalAndStops)
{
    TfrmQMM111 *f = m_screen;
    choose(f->RadioButton2);
    f->ed_LabDate->setText(QStringLiteral("202403"));
    // The third labourer's address is refused: four messages, one failure.
    send("SpeedButton3");
    EXPECT_EQ(dialogs.shown().first().text,
        "2024년 03월\r아르바이트/실습 분들에 대한 급여메일을 발송하시겠습니까? (대상 5명)");
    EXPECT_EQ(messages(), 4);
    // All five addresses were tried, so the refusal of the third did not keep the fourth and fifth
    // from being mailed.
    EXPECT_EQ(commands().count("RCPT TO:"), 5);
    EXPECT_EQ(test::decodeWords(test::headerValue(message(1), "Subject")), "하린서하산리조트 2024년 03월 급여메일");
    EXPECT_TRUE(html(1).contains(QStringLiteral("임금명세서")));
    expectMessage("메일 발송 실패 : 1건", "메일발송");
    // The status names the person and carries the server's own reply, whose code 550 means that
    // the mailbox was refused.
    EXPECT_TRUE(f->mm_status->toPlainText().contains(QStringLiteral("ERROR: 20240003 박삼: ")));
    EXPECT_TRUE(f->mm_status->toPlainText().contains(QStringLiteral("550")));
    EXPECT_EQ(f->Label13->text(), "5");

    // A stop pressed after the second person ends the run there; no second run starts meanwhile.
    QFile::remove(QDir(m_dir.path()).filePath(QStringLiteral("commands.log")));
    int seen = 0;
    bool sendEnabled = true;
    // Called while send() is still running, so the local variables it refers to are alive.
    // sendEnabled turns false at the first person who finds the button enabled no longer, and the
    // stop button is clicked once, at the second person.
    f->AfterPerson = [&] {
        sendEnabled = sendEnabled && f->SpeedButton3->isEnabled();
        if (++seen == 2) {
            driver->click(QStringLiteral("SpeedButton3")); // disabled: nothing happens
            driver->click(QStringLiteral("SpeedButton5"));
        }
    };
    send("SpeedButton3");
    EXPECT_FALSE(sendEnabled);
    EXPECT_EQ(seen, 2);
    // The four messages of the first run are still in the directory, while the log was removed
    // before the second. Files therefore count on from four and commands from zero.
    EXPECT_EQ(messages(), 4 + 2);
    EXPECT_EQ(commands().count("RCPT TO:"), 2);
    expectMessage("발송이 중지되었습니다. (2건 처리)", "메일발송");
    EXPECT_EQ(f->Label13->text(), "2");
    EXPECT_TRUE(f->SpeedButton3->isEnabled());
}

TEST_F(QMM111Test, QuarterRunAndTheOnlyHrRule)
{
    TfrmQMM111 *f = m_screen;
    choose(f->RadioButton3);
    f->ed_p1->setText(QStringLiteral("2024"));
    f->cb_bungi->setCurrentIndex(0);
    f->AfterPerson = [] {};
    send("SpeedButton6");
    EXPECT_EQ(
        dialogs.shown().first().text, "2024년 1/4분기\r일용직 분들에 대한 급여메일을 발송하시겠습니까? (대상 6명)");
    EXPECT_EQ(messages(), 5); // the refused third labourer
    EXPECT_EQ(test::decodeWords(test::headerValue(message(1), "Subject")),
        "하린서하산리조트 2024년 1/4분기 일용직/파트타임 급여메일");
    EXPECT_TRUE(html(1).contains(QStringLiteral("일용근로소득 지급조서")));
    EXPECT_EQ(commands().count("RCPT TO:<part1@harin.example>"), 1);

    // Outside the HR department the screen does not open.
    exec("UPDATE QA010MS SET EMP_AFF_YN = 'N'");
    // The session's posts are shared by all tests, so they are copied here and put back at the
    // end. Both the table and the session lose the HR mark.
    const QList<TQEmpInfo> posts = SessionEmpInfo;
    for (TQEmpInfo &p : SessionEmpInfo)
        p.AffYN = false;
    dialogs.clear();
    // A form that gives itself up with deleteLater() is deleted only when events are delivered,
    // and no event loop runs here. sendPostedEvents() carries out the deletion, after which the
    // QPointer reads null.
    QPointer<QWidget> refused = forms::createForm<TfrmQMM111>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(refused.isNull());
    expectMessage("인사부서에서만 사용이 가능한 화면입니다.", "사용불가");
    SessionEmpInfo = posts;
}

} // namespace
