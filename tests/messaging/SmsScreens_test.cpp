/*
 * Drives the two SMS sending screens, one for employees and one for applicants, part-timers and
 * address groups, from search to hand-over. The tests fill the recipient grid by a search, by
 * hand, from a worksheet or from a group, tick rows, set a message and press send, then compare
 * what the gateway double was handed and which rows are still ticked. Dialog answers must be
 * queued before the handler that asks for them. The double and the dialog log collect across
 * sends, so tests clear them between steps where a check needs it.
 */
#include "messaging/QMS010.h"
#include "messaging/QMS020.h"
#include "platform/db/DbError.h"
#include "tests/messaging/MessagingFixture.h"
#include "tests/platform/office/Biff8Workbook.h"

#include <QDate>
#include <QListWidget>
#include <QRadioButton>
#include <xlsxwriter.h>

using namespace insa;

namespace {

class SmsScreensTest : public test::MessagingFixture
{
protected:
    static void choose(widgets::ComboBox *combo, const QString &name) { combo->setCurrentIndex(combo->findText(name)); }

    // Adds recipients through "개별 추가/삭제", each at the end of the grid.
    static void add(SmsScreen *f, const QList<std::pair<const char *, const char *>> &people)
    {
        for (const auto &[name, phone] : people) {
            // Done before each recipient, so that no row is current when Button4Click adds the
            // next one.
            f->RealGrid1->setCurrentRow(-1);
            f->ed_pname->setText(QString::fromUtf8(name));
            f->ed_pphone->setText(QLatin1String(phone));
            f->Button4Click();
        }
    }

    static void tickAll(SmsScreen *f)
    {
        // The handler is called directly as well, so rows are ticked again even when the box is
        // still checked from an earlier send, which unticked them.
        f->CheckBox1->setChecked(true);
        f->CheckBox1Click();
    }

    // Joins number, kind letter and final text as "01000000001|S|하나님 안내", so one comparison covers
    // all three and the order of sending.
    QStringList handedMessages() const
    {
        QStringList out;
        for (const auto &h : gateway.handed)
            out << h.phone + u'|' + h.kind + u'|' + h.message;
        return out;
    }

    // A worksheet of five recipients: name, mobile number, remark.
    QString sheet(const QString &suffix)
    {
        // The third column doubles as the message text of the consent notice, so each remark
        // differs. There is no title row here; the screen supplies its own.
        const QList<QStringList> people { { "가나", "010-1111-0001", "첫째 동의문" },
            { "다라", "010-1111-0002", "둘째" }, { "마바", "010-1111-0003", "셋째" },
            { "사아", "010-1111-0004", "넷째" }, { "자차", "010-1111-0005", "다섯째" } };
        const QString path = dirPath(QStringLiteral("recipients.") + suffix);
        if (suffix == u"xlsx") {
            // The library writes the file in workbook_close, so the path can be read only after
            // that call, which also frees the book and its sheet.
            lxw_workbook *book = workbook_new(path.toUtf8().constData());
            lxw_worksheet *ws = workbook_add_worksheet(book, nullptr);
            for (int r = 0; r < people.size(); ++r)
                for (int c = 0; c < 3; ++c)
                    worksheet_write_string(ws, r, c, people[r][c].toUtf8().constData(), nullptr);
            workbook_close(book);
        } else {
            // The old format is built by the test's own writer: cells into a sheet, the sheet into
            // a book, and the book's stream into a compound file.
            test::Biff8Sheet ws;
            for (int r = 0; r < people.size(); ++r)
                for (int c = 0; c < 3; ++c)
                    ws.label(r, c, people[r][c]);
            test::Biff8Book book;
            book.sheets = { ws };
            EXPECT_TRUE(test::writeBytes(path, test::compoundFile(book.stream())));
        }
        return path;
    }

    void applicant(const char *labNo, const char *name, const char *gisu, const char *form, const char *accept,
        const char *cnt, const char *mobile)
    {
        // The mobile and resident numbers are stored through FN_ZA010MS_03, as the screen expects
        // to read them. All applicants share one resident number, so the masked column shows the
        // same text for each.
        db::Query q(db(),
            QStringLiteral(
                "INSERT INTO QG910MS (LAB_NO, LAB_K_NAME, CHK_GISU, WORK_FORM, ACCEPT_FLAG, CNT_NO, LAB_MOBI, "
                "RESI_NO) VALUES (:pLAB_NO, :pNAME, :pGISU, :pFORM, :pACCEPT, :pCNT, FN_ZA010MS_03(:pMOBI), "
                "FN_ZA010MS_03('9001011234567'))"));
        q.bindAll({ { "pLAB_NO", labNo }, { "pNAME", QString::fromUtf8(name) }, { "pGISU", gisu },
            { "pFORM", QString::fromUtf8(form) }, { "pACCEPT", accept }, { "pCNT", cnt }, { "pMOBI", mobile } });
        q.exec();
    }
};

TEST_F(SmsScreensTest, EmployeeSearchesFollowTheCurrentChart)
{
    employee({ "10000003", "김하나", "1100", "05" });
    employee({ "10000004", "박둘", "1200", "07" });
    employee({ "10000005", "최셋", "2100", "01" });
    // The last field marks this employee as having left, and the next one has duty 99. Both are
    // entered in department 1000 and must stay out of the team's result below.
    employee({ "10000006", "퇴직자", "1000", "01", "", "", "02" });
    employee({ "10000007", "무직책", "1000", "99" });
    auto *f = open<TfrmQMS010>();
    EXPECT_EQ(f->cb_team->count(), 2);
    // With no M1 row stored, 기타 is the duty left out of the list. The test of the information
    // values below shows that a stored code takes its place.
    EXPECT_EQ(f->cb_duty->findText(QStringLiteral("기타")), -1);

    f->rbtn_team->setChecked(true);
    choose(f->cb_team, QStringLiteral("영업팀"));
    f->cb_teamChange();
    f->Button1Click();
    // A team's search takes in its parts: one employee of the team itself and one from each of two
    // parts. 최셋, in 2100, belongs elsewhere.
    EXPECT_EQ(column(f->RealGrid1, 3), (QStringList { "10000002", "10000003", "10000004" }));
    EXPECT_EQ(column(f->RealGrid1, 0), (QStringList { "N", "N", "N" }));
    EXPECT_EQ(column(f->RealGrid1, 5), (QStringList { "파트장", "파트장", "" }));
    EXPECT_EQ(column(f->RealGrid1, 8), (QStringList { "영업팀", "영업1파트", "영업2파트" }));
    EXPECT_EQ(f->Label2->text(), QStringLiteral("3건이 조회되었습니다"));

    f->rbtn_duty->setChecked(true);
    choose(f->cb_duty, QStringLiteral("없음"));
    f->cb_dutyChange();
    f->Button1Click();
    EXPECT_EQ(column(f->RealGrid1, 1), QStringList { "박둘" });
    // The same duty 07 that the team search left blank is shown as 없음 when searched by duty.
    EXPECT_EQ(column(f->RealGrid1, 5), QStringList { "없음" });

    // No part has been chosen in cb_part, so the search must find nobody instead of falling back
    // to everyone.
    f->rbtn_part->setChecked(true);
    f->Button1Click();
    EXPECT_EQ(f->Label2->text(), QStringLiteral("0건이 조회되었습니다"));

    f->rbtn_emptotal->setChecked(true);
    f->Button1Click();
    EXPECT_EQ(f->Label2->text(), QStringLiteral("5건이 조회되었습니다"));
    snapshot(f, QStringLiteral("QMS010"));
}

// "성별" shows the name of the stored code on both screens, empty without one.
TEST_F(SmsScreensTest, TheSexColumnShowsTheCodesName)
{
    employee({ "10000003", "김하나", "1100", "05" });
    employee({ "10000004", "박둘", "1200", "07" });
    // 박둘 is given no code, which is the case of the empty text expected below.
    exec("UPDATE QA010MS SET EMP_SEX_TYPE = 'F' WHERE EMP_NO = '10000002'");
    exec("UPDATE QA010MS SET EMP_SEX_TYPE = 'M' WHERE EMP_NO = '10000003'");
    auto *f = open<TfrmQMS010>();
    f->rbtn_team->setChecked(true);
    choose(f->cb_team, QStringLiteral("영업팀"));
    f->cb_teamChange();
    f->Button1Click();
    ASSERT_EQ(column(f->RealGrid1, 3), (QStringList { "10000002", "10000003", "10000004" }));
    EXPECT_EQ(column(f->RealGrid1, 4), (QStringList { "여", "남", "" }));

    exec("INSERT INTO QK010MS (PART_NO, PART_K_NAME, PART_SEX) VALUES ('18000001', '파트일', 'F'), "
         "('18000002', '파트이', 'M')");
    exec("INSERT INTO QK020MS (PART_NO, WORK_FROM_DATE, WORK_TO_DATE) VALUES ('18000001', '2026-06-01', "
         "'2026-08-31'), ('18000002', '2026-06-01', '2026-08-31')");
    auto *g = open<TfrmQMS020>();
    g->rbtn_part->setChecked(true);
    // Part-timers are found by a year of their work periods, so both need a QK020MS row that
    // touches 2026.
    choose(g->cb_parttime, QStringLiteral("2026"));
    g->Button1Click();
    ASSERT_EQ(column(g->RealGrid1, 5), (QStringList { "18000001", "18000002" }));
    EXPECT_EQ(g->RealGrid1->columns()[4].title, QStringLiteral("성별"));
    EXPECT_EQ(column(g->RealGrid1, 4), (QStringList { "여", "남" }));
}

TEST_F(SmsScreensTest, InformationValuesNameTheHeadingsAndTheDutyNeverOffered)
{
    // Both rows are stored before the forms open. M1 holds the code of the duty to leave out, here
    // 05 for 파트장, which brings 기타 back into the list. M2 is the name put into the message
    // headings.
    exec("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('M1', '05')");
    exec("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('M2', '바른리조트')");
    auto *f = open<TfrmQMS010>();
    EXPECT_EQ(f->cb_duty->findText(QStringLiteral("파트장")), -1);
    EXPECT_NE(f->cb_duty->findText(QStringLiteral("기타")), -1);
    f->kindRadios[5]->setChecked(true);
    f->rbtn_01Click();
    EXPECT_EQ(f->mm_msg->text(), QStringLiteral("[바른리조트]"));
    auto *g = open<TfrmQMS020>();
    // The headings differ by screen: this one joins the name and the subject with an underscore
    // and ends in a space, while the employees' screen above shows the name alone.
    g->kindRadios[4]->setChecked(true);
    g->rbtn_01Click();
    EXPECT_EQ(g->mm_msg->text(), QStringLiteral("[바른리조트_채용면접안내] "));
    delete f;
}

TEST_F(SmsScreensTest, EverythingTickedIsCheckedBeforeTheFirstHandOver)
{
    auto *f = open<TfrmQMS010>();
    f->mm_msg->setText(QStringLiteral("@a 안내"));

    // Without a gateway setting the send is refused before the question, so one dialog is shown
    // and no answer needs to be queued.
    setGateway(QString());
    f->SpeedButton1Click();
    EXPECT_EQ(dialogs.texts(), QStringList { "SMS 발송 설정이 없습니다." });
    EXPECT_EQ(dialogs.shown().last().caption, QStringLiteral("발송불가"));
    setGateway(QStringLiteral("test"));

    // With nothing ticked the question is still asked and a count of 0 reported; it is not an
    // error.
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    f->SpeedButton1Click();
    EXPECT_EQ(dialogs.texts(), (QStringList { "0 건 선택되었습니다\r발송하시겠습니까?", "0 건이 발송되었습니다" }));

    // 셋 has no number. That one row must stop the whole batch, including the two complete rows
    // before it.
    add(f,
        { { "하나", "010-0000-0001" }, { "둘", "010-0000-0002" }, { "셋", "" }, { "넷", "010-0000-0004" },
            { "다섯", "010-0000-0005" } });
    ASSERT_EQ(f->RealGrid1->rowCount(), 5);
    tickAll(f);
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    f->SpeedButton1Click();
    ASSERT_EQ(dialogs.texts().size(), 2);
    EXPECT_TRUE(dialogs.texts()[1].startsWith(QStringLiteral("전화번호와 성명을 확인해주세요")))
        << dialogs.texts()[1].toStdString();
    // The check covers all ticked rows before the first hand-over, so nothing has gone out and all
    // five ticks remain for another try.
    EXPECT_TRUE(gateway.handed.isEmpty());
    EXPECT_EQ(column(f->RealGrid1, 0), QStringList(5, QStringLiteral("Y")));

    // The double fails at the third of five: two go, are unticked and counted; three stay ticked.
    f->RealGrid1->setText(2, 2, QStringLiteral("010-0000-0003"));
    gateway.failAt = 3;
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    // The error leaves the handler, but the count of those already sent is still reported first.
    // Unticking row by row is what keeps a second send from repeating them.
    EXPECT_THROW(f->SpeedButton1Click(), db::DbError);
    EXPECT_EQ(gateway.handed.size(), 2);
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("2 건이 발송되었습니다"));
    EXPECT_EQ(column(f->RealGrid1, 0), (QStringList { "N", "N", "Y", "Y", "Y" }));

    // Zero turns the failure off. Only the three rows still ticked go out, so the double ends with
    // five messages and none twice.
    gateway.failAt = 0;
    dialogs.clear();
    dialogs.answer(QMessageBox::Yes);
    f->SpeedButton1Click();
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("3 건이 발송되었습니다"));
    EXPECT_EQ(column(f->RealGrid1, 0), QStringList(5, QStringLiteral("N")));
    EXPECT_EQ(handedMessages(),
        (QStringList { "01000000001|S|하나님 안내", "01000000002|S|둘님 안내", "01000000003|S|셋님 안내",
            "01000000004|S|넷님 안내", "01000000005|S|다섯님 안내" }));
    EXPECT_EQ(gateway.handed.first().senderEmpNo, QStringLiteral("10000001"));
}

TEST_F(SmsScreensTest, PlaceholdersAndKindsFollowTheFinishedMessage)
{
    // The year is taken from today's date, so @b gives 45 in whichever year the test runs.
    const QString birth = QString::number(QDate::currentDate().year() - 45) + QStringLiteral("-03-01");
    employee({ "10000003", "김하나", "1100", "05", "010-2222-3333", birth.toUtf8().constData() });
    // This name contains a placeholder itself. It must come out as "@n이님": text put in for @a may
    // not be replaced again. Without a birth date @b gives 0.
    employee({ "10000008", "@n이", "1100", "05", "01055556666" });
    auto *f = open<TfrmQMS010>();
    f->rbtn_part->setChecked(true);
    choose(f->cb_part, QStringLiteral("영업1파트"));
    f->cb_partChange();
    f->Button1Click();
    ASSERT_EQ(column(f->RealGrid1, 3), (QStringList { "10000003", "10000008" }));

    // For the plain kind the letter follows the finished text, not the typed one. A Hangul
    // syllable counts two bytes: 김하나님 is 8, twice makes 16, plus 76 is 92 and goes as L; @n이님 is
    // 6, twice makes 12, plus 76 is 88 and stays S. Kinds 1 and 5 keep their own letters and get
    // the staff notice appended. @h keeps the dashes of the stored number, while the number handed
    // over loses them.
    const struct
    {
        int kind; // radio index
        QString typed;
        QStringList handed;
    } cases[] = {
        { 0, QStringLiteral("@a @c @p @h @n @b"),
            { "01022223333|S|김하나님 파트장님 영업1파트 010-2222-3333 10000003 45번째",
                "01055556666|S|@n이님 파트장님 영업1파트 01055556666 10000008 0번째" } },
        // 80 bytes as typed; the names make 92 and 88.
        { 0, QStringLiteral("@a@a") + QString(76, u'x'),
            { QStringLiteral("01022223333|L|김하나님김하나님") + QString(76, u'x'),
                QStringLiteral("01055556666|S|@n이님@n이님") + QString(76, u'x') } },
        { 1, QStringLiteral("@a"),
            { "01022223333|K|김하나님\r\n※본 메세지는 당사 임직원 전용 안내문입니다.",
                "01055556666|K|@n이님\r\n※본 메세지는 당사 임직원 전용 안내문입니다." } },
        { 5, QString(100, u'y'),
            { QStringLiteral("01022223333|E|") + QString(100, u'y')
                    + QStringLiteral("\r\n※본 메세지는 당사 임직원 전용 안내문입니다."),
                QStringLiteral("01055556666|E|") + QString(100, u'y')
                    + QStringLiteral("\r\n※본 메세지는 당사 임직원 전용 안내문입니다.") } },
    };
    for (const auto &c : cases) {
        gateway.handed.clear();
        f->kindRadios[c.kind]->setChecked(true);
        f->mm_msg->setText(c.typed);
        // The previous case's send unticked the rows, so they are ticked again for each case.
        tickAll(f);
        dialogs.answer(QMessageBox::Yes);
        f->SpeedButton1Click();
        EXPECT_EQ(handedMessages(), c.handed) << c.typed.toStdString();
    }
    // The length shown is that of the typed text, the 100 letters of the last case, without the
    // appended notice.
    EXPECT_EQ(f->findChild<widgets::Label *>(QStringLiteral("Label6"))->text(), QStringLiteral("100"));
}

TEST_F(SmsScreensTest, TemplatesAreBrowsedUsedAndKeptByTheirAuthors)
{
    auto *f = open<TfrmQMS010>();
    // The session user is switched on the open form, so the author is read at the time of saving.
    // Both templates are saved under the same kind, Q01.
    SessionEmpNo = QStringLiteral("10000002");
    f->mm_msg->setText(QStringLiteral("남의 공지"));
    f->SpeedButton4Click();
    SessionEmpNo = QStringLiteral("10000001");
    f->mm_msg->setText(QStringLiteral("내 공지"));
    f->SpeedButton4Click();
    EXPECT_EQ(dialogs.texts(), QStringList(2, QStringLiteral("메세지가 저장되었습니다")));
    EXPECT_EQ(rows("SELECT SEQNO, MSG_TITLE, MSG_MEMO, U_EMP_NO FROM QM010MS ORDER BY SEQNO"),
        (QStringList { "1|Q01|남의 공지|10000002", "2|Q01|내 공지|10000001" }));

    // Opening the box shows the user's own templates; choosing a kind, everyone's newest first.
    f->CheckBox2->setChecked(true);
    f->CheckBox2Click();
    EXPECT_EQ(f->mm_msgbox->toPlainText(), QStringLiteral("내 공지"));
    // With one template of the user's own, the next button comes back to it.
    f->SpeedButton5Click();
    EXPECT_EQ(f->mm_msgbox->toPlainText(), QStringLiteral("내 공지"));
    f->kindRadios[0]->setChecked(true);
    f->rbtn_01Click();
    EXPECT_EQ(f->mm_msgbox->toPlainText(), QStringLiteral("내 공지"));
    // Two templates are listed now, number 2 before number 1. The next button goes to the older
    // one and then wraps round to the newest.
    f->SpeedButton5Click();
    EXPECT_EQ(f->mm_msgbox->toPlainText(), QStringLiteral("남의 공지"));
    f->SpeedButton5Click();
    EXPECT_EQ(f->mm_msgbox->toPlainText(), QStringLiteral("내 공지"));

    // Choosing another kind through its handler puts that kind's heading into the message.
    f->kindRadios[1]->setChecked(true);
    f->rbtn_01Click();
    EXPECT_EQ(f->mm_msg->text(), QStringLiteral("[부고 안내]"));
    f->kindRadios[0]->setChecked(true);
    f->rbtn_01Click();
    f->SpeedButton5Click(); // 남의 공지
    // Only the radio is switched here, without its handler, so the box keeps the template found
    // under the first kind. Using it then joins the newly chosen kind's heading and the template
    // with a line break.
    f->kindRadios[1]->setChecked(true);
    f->mm_msg->clear();
    f->SpeedButton6Click();
    EXPECT_EQ(f->mm_msg->text(), QStringLiteral("[부고 안내]\n남의 공지"));

    // 내 공지 (10000001's) is refused to 10000002 and deleted by its author.
    f->SpeedButton5Click();
    ASSERT_EQ(f->mm_msgbox->toPlainText(), QStringLiteral("내 공지"));
    SessionEmpNo = QStringLiteral("10000002");
    dialogs.clear();
    f->SpeedButton2Click();
    EXPECT_EQ(dialogs.texts(), QStringList { "본인이 저장한 메세지만 삭제할 수 있습니다." });
    EXPECT_EQ(dialogs.shown().last().caption, QStringLiteral("삭제불가"));
    SessionEmpNo = QStringLiteral("10000001");
    dialogs.clear();
    f->SpeedButton2Click();
    EXPECT_EQ(dialogs.texts(), QStringList { "삭제되었습니다" });
    // The row is gone from the table, and the box moves on to the template that is left.
    EXPECT_EQ(rows("SELECT SEQNO FROM QM010MS"), QStringList { "1" });
    EXPECT_EQ(f->mm_msgbox->toPlainText(), QStringLiteral("남의 공지"));
}

TEST_F(SmsScreensTest, AWorksheetFillsTheGridUnderItsTitleRow)
{
    // Both file formats must give the same grid, so one set of expectations serves the two.
    for (const char *suffix : { "xlsx", "xls" }) {
        auto *f = open<TfrmQMS010>();
        dialogs.answerFile(sheet(QLatin1String(suffix)));
        f->Button2Click();
        // Five recipients plus the title row, which becomes row 0 of the grid; recipients
        // therefore start at row 1. The line count in the label leaves the title out.
        ASSERT_EQ(f->RealGrid1->rowCount(), 6) << suffix;
        EXPECT_EQ(f->RealGrid1->rowTexts(0).mid(0, 4), (QStringList { "선택/해제", "성   명", "전화번호", "비고란" }));
        EXPECT_EQ(f->RealGrid1->rowTexts(1).mid(0, 4), (QStringList { "N", "가나", "010-1111-0001", "첫째 동의문" }));
        EXPECT_EQ(
            f->Label2->text(), QStringLiteral("recipients.%1을 읽어들였습니다 5 Line").arg(QLatin1String(suffix)));
        tickAll(f);
        EXPECT_EQ(column(f->RealGrid1, 0), (QStringList { "선택/해제", "Y", "Y", "Y", "Y", "Y" }));
        // Clicks the middle of the title row's first cell, where a click on a recipient's row
        // would change the tick. Row 0 must keep its text, as it did under tickAll.
        QTest::mouseClick(f->RealGrid1->viewport(), Qt::LeftButton, {},
            f->RealGrid1->visualRect(f->RealGrid1->model()->index(0, 0)).center());
        EXPECT_EQ(f->RealGrid1->text(0, 0), QStringLiteral("선택/해제"));
        // The driver is let go before its form is deleted, and the next pass opens a fresh one.
        driver.reset();
        delete m_form.data();
    }
}

TEST_F(SmsScreensTest, ApplicantsAreFoundByIntakeAndTheirAcceptance)
{
    applicant("16000001", "지원일", "2026-1", "정규직", "", "1", "01030000001");
    // An empty flag and N both count as 미선택, so this applicant is found and 지원삼, with A, is not.
    // 지원사 differs only by intake and is ruled out by that.
    applicant("16000002", "지원이", "2026-1", "계약직", "N", "2", "01030000002");
    applicant("16000003", "지원삼", "2026-1", "정규직", "A", "1", "01030000003");
    applicant("16000004", "지원사", "2025-2", "정규직", "", "1", "01030000004");
    auto *f = open<TfrmQMS020>();
    EXPECT_EQ(f->cb_gisu->currentText(), QStringLiteral("2026-1"));
    EXPECT_EQ(f->ListBox1->count(), 0);

    choose(f->cb_accept, QStringLiteral("미선택"));
    f->Button1Click();
    EXPECT_EQ(f->Label2->text(), QStringLiteral("0건이 조회되었습니다"));
    // The search also goes by round: with the field as it opens nobody matches, and 전체 takes in
    // applicants of both round 1 and round 2.
    f->ed_chasu->setText(QStringLiteral("전체"));
    f->Button1Click();
    EXPECT_EQ(f->Label2->text(), QStringLiteral("2건이 조회되었습니다"));
    EXPECT_EQ(column(f->RealGrid1, 1), (QStringList { "지원일", "지원이" }));
    // The first seven digits of the resident number are shown and the remaining six masked.
    EXPECT_EQ(column(f->RealGrid1, 3), (QStringList { "900101-1******", "900101-1******" }));
    EXPECT_EQ(column(f->RealGrid1, 4), (QStringList { "미선택", "미선택" }));

    // "@b": the round with "차수", or alone for a season ticket.
    f->mm_msg->setText(QStringLiteral("@a @b 안내"));
    for (bool season : { false, true }) {
        gateway.handed.clear();
        f->ck_season->setChecked(season);
        tickAll(f);
        dialogs.answer(QMessageBox::Yes);
        f->SpeedButton1Click();
        const QStringList expected = season
            ? QStringList { "01030000001|S|지원일님 1 안내", "01030000002|S|지원이님 2 안내" }
            : QStringList { "01030000001|S|지원일님 1차수 안내", "01030000002|S|지원이님 2차수 안내" };
        EXPECT_EQ(handedMessages(), expected);
        EXPECT_EQ(column(f->RealGrid1, 0), (QStringList { "N", "N" }));
    }

    // The consent notice sends each row's own column 3: only for a worksheet.
    f->kindRadios[6]->setChecked(true);
    f->rbtn_01Click();
    // These rows came from a search, so the send is refused before the question and no answer is
    // queued.
    tickAll(f);
    dialogs.clear();
    f->SpeedButton1Click();
    EXPECT_EQ(dialogs.texts(), QStringList { "정기적_수신동의는 Excel로 불러온 명단에만 발송할 수 있습니다." });
    gateway.handed.clear();
    dialogs.answerFile(sheet(QStringLiteral("xlsx")));
    f->Button2Click();
    // Row 0 is the title, so rows 2 and 5 are the second and fifth recipients. Each gets its own
    // remark as the message, and the text in the message field plays no part.
    f->RealGrid1->setText(2, 0, QStringLiteral("Y"));
    f->RealGrid1->setText(5, 0, QStringLiteral("Y"));
    dialogs.answer(QMessageBox::Yes);
    f->SpeedButton1Click();
    EXPECT_EQ(handedMessages(), (QStringList { "01011110002|I|둘째", "01011110005|I|다섯째" }));
    snapshot(f, QStringLiteral("QMS020"));
}

TEST_F(SmsScreensTest, PartTimersOfAYearGetTheirNumberForTheRound)
{
    exec("INSERT INTO QK010MS (PART_NO, PART_K_NAME, PART_MOBI) VALUES ('18000001', '파트일', "
         "FN_ZA010MS_03('010-5000-0001'))");
    exec("INSERT INTO QK010MS (PART_NO, PART_K_NAME, PART_MOBI) VALUES ('18000002', '파트이', "
         "FN_ZA010MS_03('010-5000-0002'))");
    // This period runs over the turn of the year and the next lies wholly in 2026. The part-timer
    // has both, yet must be listed once.
    exec("INSERT INTO QK020MS (PART_NO, WORK_FROM_DATE, WORK_TO_DATE) VALUES ('18000001', '2025-12-01', '2026-02-28')");
    exec("INSERT INTO QK020MS (PART_NO, WORK_FROM_DATE, WORK_TO_DATE) VALUES ('18000001', '2026-06-01', '2026-08-31')");
    exec("INSERT INTO QK020MS (PART_NO, WORK_FROM_DATE, WORK_TO_DATE) VALUES ('18000002', '2024-06-01', '2024-08-31')");
    auto *f = open<TfrmQMS020>();
    f->rbtn_part->setChecked(true);
    // No year is chosen yet, so nobody is found.
    f->Button1Click();
    EXPECT_EQ(f->Label2->text(), QStringLiteral("0건이 조회되었습니다"));
    choose(f->cb_parttime, QStringLiteral("2026"));
    f->Button1Click();
    EXPECT_EQ(column(f->RealGrid1, 5), QStringList { "18000001" });
    EXPECT_EQ(f->RealGrid1->columns()[5].title, QStringLiteral("파트번호"));
    // For part-timers @b stands for their number, not a round. As with applicants, the season
    // ticket box drops the 차수 after it.
    f->mm_msg->setText(QStringLiteral("@b"));
    for (bool season : { false, true }) {
        gateway.handed.clear();
        f->ck_season->setChecked(season);
        tickAll(f);
        dialogs.answer(QMessageBox::Yes);
        f->SpeedButton1Click();
        EXPECT_EQ(handedMessages(),
            QStringList {
                season ? QStringLiteral("01050000001|S|18000001") : QStringLiteral("01050000001|S|18000001차수") });
    }
}

TEST_F(SmsScreensTest, AddressGroupsBelongToTheirOwners)
{
    // The group belongs to another user but still appears in this user's list, and its name is
    // taken for everyone.
    exec("INSERT INTO MOKCHA (M_NAME, M_ID) VALUES ('남의그룹', '10000002')");
    auto *f = open<TfrmQMS020>();
    EXPECT_EQ(f->ListBox1->count(), 1);

    f->Edit3->setText(QStringLiteral("남의그룹"));
    f->SpeedButton7Click();
    EXPECT_EQ(dialogs.texts(), QStringList { "같은 그룹명이 존재합니다 / 다른 그룹명을 적어주세요!" });
    dialogs.clear();
    f->Edit3->setText(QStringLiteral("내그룹"));
    f->SpeedButton7Click();
    EXPECT_EQ(dialogs.texts(), QStringList { "그룹명이 추가되었습니다" });
    ASSERT_EQ(f->ListBox1->count(), 2);

    add(f, { { "하나", "010-0000-0001" }, { "둘", "010-0000-0002" } });
    // Sends the ticked rows through the selected group and back into the grid, so the group must
    // be selected first. Both recipients must return once, in the order they were added.
    tickAll(f);
    f->ListBox1->setCurrentRow(f->ListBox1->row(f->ListBox1->findItems(QStringLiteral("내그룹"), Qt::MatchExactly)[0]));
    f->Button7Click();
    f->SpeedButton3Click();
    f->SpeedButton8Click();
    EXPECT_EQ(column(f->RealGrid1, 1), (QStringList { "하나", "둘" }));
    EXPECT_EQ(column(f->RealGrid1, 10).size(), 2);

    // A group's rows have no title above them, unlike a worksheet's, so row 0 is 하나.
    f->RealGrid1->setText(0, 0, QStringLiteral("Y"));
    dialogs.answer(QMessageBox::Yes);
    f->SpeedButton9Click();
    EXPECT_EQ(column(f->RealGrid1, 1), QStringList { "둘" });

    dialogs.clear();
    f->ListBox1->setCurrentRow(
        f->ListBox1->row(f->ListBox1->findItems(QStringLiteral("남의그룹"), Qt::MatchExactly)[0]));
    // A Yes is queued for the other user's group too, and the refusal must come all the same; the
    // table check at the end confirms that the group stayed.
    dialogs.answer(QMessageBox::Yes);
    f->Button6Click();
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("다른 사용자의 그룹은 삭제할 수 없습니다."));
    f->ListBox1->setCurrentRow(f->ListBox1->row(f->ListBox1->findItems(QStringLiteral("내그룹"), Qt::MatchExactly)[0]));
    dialogs.answer(QMessageBox::Yes);
    f->Button6Click();
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("목록이 삭제되었습니다"));
    EXPECT_EQ(rows("SELECT M_NAME FROM MOKCHA"), QStringList { "남의그룹" });
    // 둘 was still in the group when it was deleted, so an empty member table shows that members go
    // with their group.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM MLIST"), QStringList { "0" });
}

} // namespace
