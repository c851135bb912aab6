#include "PayListFixture.h"

#include "framework/lib/EmpInfo.h"
#include "payroll/statements/QDP170.h"
#include "payroll/statements/QDS300.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/platform/mail/MailTestSupport.h"

#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>

using namespace insa;

namespace {

// 홍길동 (10190001) over February to April 2024: regular pay of February and March, a bonus in
// March and a leaver's settlement in April; May lies outside the range. 김퇴사 (10190002) has a
// March row of his own.
class QDS300Test : public test::PayListTest
{
protected:
    void SetUp() override
    {
        PayListTest::SetUp();
        exec("UPDATE QD100MS SET PAY_CONT = NULL");
        payRow("202402", "01", "10190001", "2024-02-25", 1000000, 30000);
        payRow("202403", "01", "10190001", "2024-03-25", 1050000, 33000);
        payRow("202403", "02", "10190001", "2024-03-30", 500000, 0);
        payRow("202404", "04", "10190001", "2024-04-10", 200000, 0, "Y");
        payRow("202405", "01", "10190001", "2024-05-25", 1050000, 33000);
        payRow("202403", "01", "10190002", "2024-03-25", 900000, 0);
        exec("UPDATE QD100MS SET PAY_CONT = '2월 급여입니다.' WHERE PAY_YM = '202402' AND PAY_CODE = '01'");
        for (const char *row : { "202402:01", "202403:01", "202403:02", "202404:04" }) {
            const QStringList f = QString::fromLatin1(row).split(u':');
            const QByteArray ym = f[0].toLatin1(), code = f[1].toLatin1();
            lines("QD111DT", ym, code, "10190001", "A001:1000000");
            lines("QD112DT", ym, code, "10190001", "A011:30000");
        }
        email("10190001", "hong@harin.example");
    }
    void email(const char *empNo, const char *address)
    {
        db::Query q(db(), "UPDATE QA010MS SET EMP_EMAIL = FN_ZA010MS_03(:pMAIL) WHERE EMP_NO = :pEMP_NO");
        q.bindAll({ { "pMAIL", address }, { "pEMP_NO", empNo } });
        q.exec();
    }
    TfrmQDS300 *screen()
    {
        if (!m_screen)
            m_screen = open<TfrmQDS300>();
        return m_screen;
    }
    // The range, pay code and employee as typed, then F3.
    TfrmQDS300 *searched(const char *from, const char *to, const char *code, const char *empNo)
    {
        TfrmQDS300 *f = screen();
        if (f->Mode != 0)
            driver->click(QStringLiteral("bbtCancel"));
        f->medSearchPAY_YM->setText(QLatin1String(from));
        f->medSearch2PAY_YM->setText(QLatin1String(to));
        f->edtSearchPAY_CODE->setText(QLatin1String(code));
        f->edtSearchEMP_NO->setText(QLatin1String(empNo));
        f->wlbSearchEMP_K_NAME->setText(QStringLiteral("홍길동"));
        f->bbtSearch->setFocus();
        dialogs.clear();
        driver->press(Qt::Key_F3);
        return f;
    }
    // Each row: employee, month, code, name, the two leave months, department and net pay as shown.
    QStringList listed(TfrmQDS300 *f)
    {
        QStringList out;
        for (int row = 1; f->cdsDef->isActive() && row <= f->cdsDef->recordCount(); ++row) {
            f->cdsDef->setRecNo(row);
            QStringList cells;
            for (const char *field :
                { "EMP_NO", "PAY_YM", "PAY_CODE", "PAY_NAME", "PAY_PREV_YM", "PAY_NEXT_YM", "ANN_AFF_DEPT_NAME" })
                cells << f->cdsDef->fieldByName(QLatin1String(field)).asString();
            cells << f->rgrDef->cellText(row - 1, 10);
            out << cells.join(u'|');
        }
        return out;
    }
    void useServer(TfrmQDS300 *f, int port, const QString &bodyFolder)
    {
        f->MailSettings = {};
        f->MailSettings.host = QStringLiteral("127.0.0.1");
        f->MailSettings.port = port;
        f->MailSettings.security = mail::TlsMode::None;
        f->MailSettings.from = QStringLiteral("insa@harin.example");
        f->MailSettings.timeoutMs = 5000;
        f->MailSettings.bodyFolder = bodyFolder;
        f->MailSettingsError.clear();
    }
    // "급여메일발송" answered with Yes.
    void mail()
    {
        dialogs.clear();
        dialogs.answer(QMessageBox::Yes);
        driver->click(QStringLiteral("SpeedButton2"));
    }

    TfrmQDS300 *m_screen = nullptr;
};

TEST_F(QDS300Test, SearchRules)
{
    TfrmQDS300 *f = searched("2024-02", "2024-04", "", "10190001");
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // Every code of the range in month order, the leaver's settlement too; regular pay takes the
    // leave months around its pay date, any other code its own month.
    EXPECT_EQ(listed(f),
        (QStringList { "10190001|202402|01|급여|202401|202403|객실1팀|970,000",
            "10190001|202403|01|급여|202402|202404|객실1팀|1,017,000",
            "10190001|202403|02|상여|202403|202403|객실1팀|500,000",
            "10190001|202404|04|연차수당|202404|202404|객실1팀|200,000" }));
    EXPECT_EQ(f->StatementRemark, ""); // no code typed: no run header
    // The registered address is proposed, readable.
    EXPECT_EQ(f->Edit1->text(), "hong@harin.example");

    searched("2024-02", "2024-03", "01", "10190001");
    EXPECT_EQ(f->RecordCount, 2);
    EXPECT_EQ(f->StatementRemark, "2월 급여입니다.");

    const struct
    {
        const char *from, *empNo, *message, *caption;
    } refused[] = {
        { "2024-02", "", "대상자를 입력해주세요", "" },
        { "2024-13", "10190001", "급상여년월을 제대로 입력하세요.", "조건오류" },
    };
    for (const auto &r : refused) {
        searched(r.from, "2024-04", "01", r.empNo);
        expectMessage(r.message, r.caption);
        EXPECT_EQ(f->Mode, 0) << r.message;
    }
    // The employee number is a value: "%" matches nothing.
    searched("2024-02", "2024-04", "", "1019000%");
    EXPECT_EQ(f->RecordCount, 0);
    EXPECT_EQ(f->Edit1->text(), "");
}

TEST_F(QDS300Test, OnlyTheHrDepartmentSeesPay)
{
    // Opening is refused outside the HR department.
    exec("UPDATE QA010MS SET EMP_AFF_YN = 'N' WHERE EMP_NO = '10000001'");
    QPointer<QWidget> refused = forms::createForm<TfrmQDS300>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(refused.isNull());
    expectMessage("인사부서에서만 사용이 가능한 화면입니다.", "사용불가");
    exec("UPDATE QA010MS SET EMP_AFF_YN = 'Y' WHERE EMP_NO = '10000001'");

    // A screen that stays open after the user's post has left HR reads nothing either.
    TfrmQDS300 *f = searched("2024-02", "2024-04", "", "10190001");
    ASSERT_EQ(f->RecordCount, 4);
    const QList<TQEmpInfo> posts = SessionEmpInfo;
    SessionEmpInfo[0].AffYN = false;
    f->cdsDef->close();
    searched("2024-02", "2024-04", "", "10190001");
    expectMessage("인사부서에서만 사용이 가능한 화면입니다.", "사용불가");
    EXPECT_FALSE(f->cdsDef->isActive());
    SessionEmpInfo = posts;
}

TEST_F(QDS300Test, StatementsGoOnlyToTheRegisteredAddress)
{
    QTemporaryDir dir;
    test::PythonServer server;
    const int port = server.start({ "smtp", dir.path(), "--refuse", "kim@refused.example" });
    ASSERT_GT(port, 0);
    TfrmQDS300 *f = searched("2024-02", "2024-04", "", "10190001");
    useServer(f, port, dir.filePath("bodies"));

    // No address, another address: nothing is sent.
    const struct
    {
        const char *address, *message, *caption;
    } refused[] = {
        { "", "메일 수신주소를 입력해주세요", "" },
        { "boss@elsewhere.example", "등록된 메일주소로만 발송할 수 있습니다.", "메일발송" },
    };
    for (const auto &r : refused) {
        f->Edit1->setText(QLatin1String(r.address));
        mail();
        ASSERT_EQ(dialogs.shown().size(), 1) << r.address;
        expectMessage(r.message, r.caption);
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("commands.log")));

    // The registered address, typed in other case: one message per row, the recipient in the
    // blind copy only.
    f->Edit1->setText(QStringLiteral("Hong@Harin.example"));
    mail();
    ASSERT_GE(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().first().icon, QMessageBox::Information);
    EXPECT_EQ(dialogs.shown().first().text, "홍길동님의\r급여메일을 발송하시겠습니까?");
    EXPECT_EQ(dialogs.waitTexts(), QStringList { "메일 발송중입니다." });
    expectMessage("전체 메일 발송이  완료 되었습니다.", "메일발송");
    const QStringList subjects { "하린서하산리조트 2024년 02월급여 메일", "하린서하산리조트 2024년 03월급여 메일",
        "하린서하산리조트 2024년 03월상여 메일", "하린서하산리조트 2024년 04월연차수당 메일" };
    for (int i = 0; i < subjects.size(); ++i) {
        const QByteArray message = test::readAll(dir.filePath(QStringLiteral("message-%1.eml").arg(i + 1)));
        ASSERT_FALSE(message.isEmpty()) << i;
        EXPECT_EQ(test::decodeWords(test::headerValue(message, "Subject")), subjects[i]);
        EXPECT_EQ(test::headerValue(message, "Content-Type"), "text/html; charset=\"KS_C_5601-1987\"");
        EXPECT_EQ(test::headerValue(message, "To"), "undisclosed-recipients:;");
        EXPECT_EQ(test::headerValue(message, "Cc"), "");
        EXPECT_EQ(test::headerValue(message, "Bcc"), "");
        const QString html = text::fromCp949(QByteArray::fromBase64(message.mid(message.indexOf("\r\n\r\n") + 4))).text;
        EXPECT_TRUE(html.contains("10190001")) << i;
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("message-5.eml")));
    const QString commands = QString::fromLatin1(test::readAll(dir.filePath("commands.log")));
    EXPECT_EQ(commands.count("RCPT TO:"), 4);
    EXPECT_EQ(commands.count("RCPT TO:<Hong@Harin.example>"), 4);
    // The body file of the last message, where a body folder is set.
    EXPECT_TRUE(QFile::exists(dir.filePath("bodies/Regular.htm")));
    EXPECT_EQ(f->RecordCount, 4); // searched again

    // A recipient the server refuses: every row failed, each month named.
    email("10190001", "kim@refused.example");
    searched("2024-03", "2024-03", "", "10190001");
    EXPECT_EQ(f->Edit1->text(), "kim@refused.example");
    f->MailSettings.bodyFolder.clear();
    QFile::remove(dir.filePath("bodies/Regular.htm"));
    mail();
    expectMessage("메일 발송 실패 : 2건\r2024-03 급여, 2024-03 상여", "메일발송");
    EXPECT_TRUE(f->mm_status->toPlainText().contains("550")) << f->mm_status->toPlainText().toStdString();
    EXPECT_FALSE(QFile::exists(dir.filePath("message-5.eml")));
    EXPECT_FALSE(QFile::exists(dir.filePath("bodies/Regular.htm"))); // no body folder, no file
}

// A statement with more allowances than it holds shows its refusal and is not mailed; the others
// go out and the run reports the one failure.
TEST_F(QDS300Test, ARefusedStatementCountsAsFailed)
{
    QTemporaryDir dir;
    test::PythonServer server;
    const int port = server.start({ "smtp", dir.path() });
    ASSERT_GT(port, 0);
    const QString codes
        = QStringLiteral("A002 B001 B002 B003 B004 B005 B006 B007 B008 B047 B010 B011 B012 B013 B014 B015"
                         " B016 B017");
    QString items;
    for (const QString &c : codes.split(u' ')) {
        exec(
            QStringLiteral("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME, ALLW_SORT_ORD) VALUES ('%1', '%1', 50)").arg(c));
        items += c + QStringLiteral(":1 ");
    }
    lines("QD111DT", "202402", "01", "10190001", items.toUtf8().constData());
    TfrmQDS300 *f = searched("2024-02", "2024-03", "01", "10190001");
    useServer(f, port, QString());
    mail();
    QStringList texts;
    for (const auto &s : dialogs.shown())
        texts << s.text;
    EXPECT_TRUE(texts.contains("지급내역 항목이 18개를 넘어갔습니다 현재%j개")) << texts.join(" | ").toStdString();
    expectMessage("메일 발송 실패 : 1건\r2024-02 급여", "메일발송");
    EXPECT_TRUE(QFile::exists(dir.filePath("message-1.eml")));
    EXPECT_FALSE(QFile::exists(dir.filePath("message-2.eml")));
    EXPECT_EQ(test::decodeWords(test::headerValue(test::readAll(dir.filePath("message-1.eml")), "Subject")),
        "하린서하산리조트 2024년 03월급여 메일");
}

// Printed as statements: a page per row titled by its own month and run, with the header fields
// and the totals only.
TEST_F(QDS300Test, PrintFillsTheHeaderAndTotalsOnly)
{
    TfrmQDS300 *f = searched("2024-02", "2024-03", "01", "10190001");
    f->wlbSearchPAY_NAME->setText(QStringLiteral("급여"));
    std::unique_ptr<TfrmQDP170> p(f->CreateStatements());
    p->qrpDef.prepare();
    const auto pages = p->qrpDef.pages();
    ASSERT_EQ(pages.size(), 2);
    const struct
    {
        const char *label, *first, *second;
    } expected[] = {
        { "qrlTitle", "2024-02 급여 명세서", "2024-03 급여 명세서" },
        { "qrrPAY_CONT", "2월 급여입니다.", "2월 급여입니다." },
        { "qrlEMP_NO", "10190001", "10190001" },
        { "qrlEMP_K_NAME", "홍길동", "홍길동" },
        { "qrlANN_AFF_DEPT_NAME", "객실1팀", "객실1팀" },
        { "qrlANN_POS_NAME", "사원", "사원" },
        { "qrlPAY_ALLW_TOT_AMT", "1,000,000", "1,050,000" },
        { "qrlPAY_DEDU_TOT_AMT", "30,000", "33,000" },
        { "qrlPAY_REAL_AMT", "970,000", "1,017,000" },
        { "qrlPAY_HMND_MATE_CNT", "", "" },
        { "qrlWORK_01_CNT", "", "" },
        { "qrlYEAR_HOLI", "", "" },
        { "qrlALLW_01_NAME", "", "" },
        { "qrlALLW_01_AMT", "", "" },
        { "qrlDEDU_01_AMT", "", "" },
    };
    for (const auto &e : expected) {
        EXPECT_EQ(pages.at(0).text(QLatin1String(e.label)), QString::fromUtf8(e.first)) << e.label;
        EXPECT_EQ(pages.at(1).text(QLatin1String(e.label)), QString::fromUtf8(e.second)) << e.label;
    }
    // Print asks first.
    dialogs.clear();
    dialogs.answer(QMessageBox::No);
    driver->click(QStringLiteral("bbtPrint"));
    expectMessage("출력 하시겠습니까?", "출력");
    screenshot(f, QStringLiteral("QDS300"));
}

} // namespace
