/*
 * Checks the SMS statistics screen and the SMS report viewer against one day of known messages.
 * SetUp stores staff and walks five messages through the gateway simulator to different stages, so
 * the counter, list and spreadsheet checks can be worked out from that one table. The statistics
 * tests set the widgets and call the form's handlers directly. The viewer tests also go through
 * the driver's typing and focus changes, then compare the operations the report control recorded.
 * Session and information values must be set before the form is opened.
 */
#include "framework/lib/CodeSql.h"
#include "framework/lookup/DeptBtn.h"
#include "framework/lookup/PopupBtn.h"
#include "messaging/QMS030.h"
#include "messaging/QMS040.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/messaging/MessagingFixture.h"
#include "tests/platform/office/BiffReader.h"
#include "tests/support/SmsGatewaySimulator.h"

#include <QRadioButton>
#include <QTest>
#include <algorithm>

using namespace insa;

namespace {

class SmsResultScreensTest : public test::MessagingFixture
{
protected:
    void SetUp() override
    {
        MessagingFixture::SetUp();
        employee({ "20000001", "김일", "1100", "05" });
        employee({ "20000002", "박이", "1100", "07" });
        exec("INSERT INTO ZA010MS (EMP_NO, EMP_NAME) VALUES ('20000001', '김일')");
        exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
        // The date comes from the database, not from the test machine's clock, so the queued times
        // and the screen's default period agree even if the two clocks differ.
        today = db().serverDate();
        // Today's messages: 김일 delivered and failed, 박이 waiting, 이담당 delivered, a number of
        // nobody sent.
        test::SmsGatewaySimulator gateway(db());
        // state is how far a message is walked: 0 stays queued, 1 is sent, 2 is sent and finished
        // with code. The code is read for state 2 alone; here 6 ends as delivered and 7 as failed.
        const struct
        {
            const char *sender, *time;
            int state, code;
        } messages[] = { { "20000001", "09:00:00", 2, 6 }, { "20000001", "10:00:00", 2, 7 },
            { "20000002", "11:00:00", 0, 0 }, { "10000002", "12:00:00", 2, 6 }, { "29999999", "13:00:00", 1, 0 } };
        for (const auto &m : messages) {
            const qint64 n = gateway.queue(QLatin1String(m.sender), today + u' ' + QLatin1String(m.time),
                QStringLiteral("01055550000"), QStringLiteral("받는이"));
            // A message in state 2 passes both steps, sent first and then finished.
            if (m.state >= 1)
                gateway.send(n);
            if (m.state == 2)
                gateway.finish(n, m.code);
        }
    }

    static QStringList items(const QComboBox *combo)
    {
        QStringList out;
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
    // A text that is not in the list gives index -1, which leaves the combo without a choice.
    // Setting the index does not stand in for the user's selection, so the tests call the Select
    // handler themselves.
    static void choose(QComboBox *combo, const QString &text) { combo->setCurrentIndex(combo->findText(text)); }

    static QStringList counters(const TfrmQMS030 *f)
    {
        // In order: queued, sent but unfinished, finished, total, and the cost. A count of zero
        // reads as an empty text, not as "0".
        return { f->ed_delaycnt->text(), f->ed_waitcnt->text(), f->ed_revcnt->text(), f->ed_totalcnt->text(),
            f->ed_sumsms->text() };
    }

    // The viewer's calls of one opening: prepare, AutoAdjust, ZoomRatio, then the definition.
    static QStringList opening(TfrmReportLauncher *f, const QString &definition, const QString &parameters)
    {
        // One opening is exactly these four operations, which the look-up test below relies on
        // when it counts them.
        return { "93(0)", "AutoAdjust=0", "ZoomRatio=90",
            QStringLiteral("14(%1, %2)").arg(f->Server.address(definition), parameters) };
    }

    void enter(const QString &name, const QString &text, const QString &next)
    {
        // Moving the focus on makes the typed field lose it, and the tests read the looked-up name
        // only after that.
        driver->type(name, text);
        driver->focus(next);
    }

    QString today;
};

TEST_F(SmsResultScreensTest, StatisticsScreenOpensWithTheChartsPartsAndNoPartChosen)
{
    auto *f = open<TfrmQMS030>();
    QStringList titles;
    for (const auto &c : f->StringGrid1->columns())
        titles << c.title;
    EXPECT_EQ(
        titles, (QStringList { "", "사번", "성명", "파트명", "직책", "받는사람", "수신번호", "보낸시간", "전송결과" }));
    EXPECT_EQ(items(f->cb_partlist), (QStringList { "영업1파트", "영업2파트", "관리파트" }));
    EXPECT_EQ(items(f->cb_partlist2), items(f->cb_partlist));
    // The combo already displays its first part, yet the part code stays empty until
    // cb_partlistSelect runs. The search goes by the chosen code, which is why it finds nothing
    // below.
    EXPECT_EQ(f->cb_partlist->currentText(), "영업1파트");
    EXPECT_EQ(f->ed_partcode->text(), "");
    EXPECT_EQ(f->cb_userid->count(), 0);
    EXPECT_TRUE(f->rbtn_between->isChecked());
    EXPECT_EQ(f->dtp_from->dateText(), today);
    EXPECT_EQ(f->dtp_to->dateText(), today);
    EXPECT_EQ(f->userText(), "10000001 / 관리자");
    EXPECT_TRUE(f->lblTitle->text().endsWith(QStringLiteral("10000001 / 관리자")));

    // "검색" before a part was chosen finds nothing.
    f->Button1Click();
    EXPECT_EQ(counters(f), (QStringList { "", "", "", "", "" }));
    EXPECT_EQ(f->StringGrid1->rowCount(), 0);
}

TEST_F(SmsResultScreensTest, PartUserAndAllStaffSearchesFillCountersAndList)
{
    // The cost is this value for each delivered message: one in 영업1파트 gives 1,500, two over all
    // staff give 3,000. Failed, queued and unfinished messages add nothing.
    exec("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('M3', '1500')");
    auto *f = open<TfrmQMS030>();
    f->rbtn_today->setChecked(true);
    choose(f->cb_partlist, QStringLiteral("영업1파트"));
    f->cb_partlistSelect();
    EXPECT_EQ(f->ed_partcode->text(), "1100");
    f->Button1Click();
    EXPECT_EQ(f->Label5->text(), "영업1파트");
    // 박이's message is queued (1), none is merely sent (empty), 김일's two are finished (2): three in
    // all. The failed one counts as finished but costs nothing.
    EXPECT_EQ(counters(f), (QStringList { "1", "", "2", "3", "1,500" }));
    EXPECT_EQ(column(f->StringGrid1, 0), (QStringList { "1", "2", "3" }));

    choose(f->cb_partlist2, QStringLiteral("영업1파트"));
    f->cb_partlist2Select();
    EXPECT_EQ(items(f->cb_userid), (QStringList { "20000001", "20000002" }));
    EXPECT_EQ(f->cb_userid->currentText(), "20000001");
    f->cb_useridSelect();
    EXPECT_EQ(f->ed_username->text(), "김일");
    f->Button3Click();
    EXPECT_EQ(counters(f), (QStringList { "", "", "2", "2", "1,500" }));
    QStringList results = column(f->StringGrid1, 8);
    // Sorted because the check is about the two result texts, not the order of the rows.
    results.sort();
    EXPECT_EQ(results, (QStringList { "비가입자/결번/서비스정지", "전송성공" }));

    // Choosing in the first part list empties the user list that the second one filled, so no user
    // of the former part stays selectable.
    choose(f->cb_partlist, QStringLiteral("관리파트"));
    f->cb_partlistSelect();
    EXPECT_EQ(f->cb_userid->count(), 0);
    f->Button1Click();
    EXPECT_EQ(counters(f), (QStringList { "", "", "", "", "" }));

    f->Button6Click();
    // All staff adds 이담당's delivered message and the unfinished one of 29999999, a number without
    // an employee: 1 + 1 + 3 = 5.
    EXPECT_EQ(counters(f), (QStringList { "1", "1", "3", "5", "3,000" }));
    EXPECT_EQ(f->StringGrid1->rowCount(), 5);
    snapshot(f, QStringLiteral("QMS030"));

    // The list as .xls: the caption and program id, the header row and every row.
    const QString file = dirPath(QStringLiteral("QMS030.xls"));
    // Both answers are queued before the click, because bbtExcelClick asks for them while it runs.
    dialogs.answerFile(file);
    dialogs.answer(QMessageBox::No);
    f->bbtExcelClick();
    QFile xls(file);
    ASSERT_TRUE(xls.open(QIODevice::ReadOnly));
    // Each cell comes back as a kind letter, row, column, a colon and the value, such as
    // "L0,0:...". The checks below compare the end of that text, so a column may move without
    // breaking them.
    const QStringList cells = test::readBiff(xls.readAll());
    EXPECT_TRUE(cells.contains(QStringLiteral("L0,0:SMS 전송 통계 - QMS030"))) << cells.join(u'\n').toStdString();
    for (const char *text : { "사번", "전송결과", "29999999", "김일", "영업1파트" })
        EXPECT_TRUE(std::any_of(cells.begin(), cells.end(), [&](const QString &c) {
            return c.endsWith(u':' + QString::fromUtf8(text));
        })) << text;
    // The 13:00:00 message must appear once and as a text cell (L), which shows that the sending
    // time is written as text and its row is not repeated.
    EXPECT_EQ(std::count_if(cells.begin(), cells.end(),
                  [&](const QString &c) { return c.startsWith(u'L') && c.endsWith(u':' + today + " 13:00:00"); }),
        1);
}

TEST_F(SmsResultScreensTest, OthersThanHrSeeOnlyTheirOwnMessagesButTheSameCounters)
{
    // Set before open, since the form takes its user from the session.
    SessionEmpNo = QStringLiteral("10000002");
    auto *f = open<TfrmQMS030>();
    EXPECT_EQ(f->userText(), "10000002 / 이담당");
    f->rbtn_1month->setChecked(true);
    f->Button6Click();
    // The counters still cover all five messages while the list is cut to the user's own row. With
    // no M3 row stored, the two delivered messages cost 17 each, hence 34.
    EXPECT_EQ(counters(f), (QStringList { "1", "1", "3", "5", "34" }));
    EXPECT_EQ(column(f->StringGrid1, 1), QStringList { "10000002" });
    EXPECT_EQ(column(f->StringGrid1, 0), QStringList { "1" });
}

TEST_F(SmsResultScreensTest, ReportViewerPassesThePeriodToBothReports)
{
    auto *f = open<TfrmQMS040>();
    EXPECT_EQ(f->windowTitle(), "SMS문자현황");
    EXPECT_EQ(f->medSearchWORK_FROM_DATE->text(), GetToday(true));
    EXPECT_EQ(f->medSearchWORK_TO_DATE->text(), GetToday(true));
    f->medSearchWORK_FROM_DATE->setText(QStringLiteral("2025-03-01"));
    f->medSearchWORK_TO_DATE->setText(QStringLiteral("2025-03-31"));
    // setText alone does not move the focus. Entering and leaving the end date hands it to the
    // department look-up as its reference date, so departments are looked up as of the period's
    // end.
    driver->focus(QStringLiteral("medSearchWORK_TO_DATE"));
    driver->focus(QStringLiteral("medSearchWORK_FROM_DATE"));
    EXPECT_EQ(f->ppdSearchEMP_AFF_DEPT_CODE->RefeDate, QDate(2025, 3, 31));
    enter(QStringLiteral("edtSearchEMP_AFF_DEPT_CODE"), QStringLiteral("1100"), QStringLiteral("edtSearchEMP_NO"));
    EXPECT_EQ(f->wlbSearchEMP_AFF_DEPT_NAME->text(), "영업1파트");
    enter(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("20000001"), QStringLiteral("medSearchWORK_FROM_DATE"));
    EXPECT_EQ(f->wlbSearchEMP_K_NAME->text(), "김일");

    // The two reports take different parameters: the first dashed dates, the department's name and
    // the employee number, the team report bare digits and the period alone, although department
    // and employee are still filled in.
    const struct
    {
        bool team;
        const char *definition, *parameters;
    } cases[] = {
        { false, "VELDRA_SMS_RESULT.mrd", "/rp [2025-03-01][2025-03-31][영업1파트][20000001]" },
        { true, "VELDRA_SMS_ACC_TEAM.mrd", "/rp [20250301][20250331]" },
    };
    for (const auto &c : cases) {
        f->chk_team->setChecked(c.team);
        // The control keeps its earlier operations, so only those added after this point belong to
        // the search.
        const qsizetype before = f->Rdviewer401->operations().size();
        f->DoSearch();
        EXPECT_EQ(f->Rdviewer401->operations().mid(before),
            opening(f, QLatin1String(c.definition), QString::fromUtf8(c.parameters)));
    }

    // Enter searches as the search button does.
    f->chk_team->setChecked(false);
    driver->focus(QStringLiteral("medSearchWORK_TO_DATE"));
    const qsizetype before = f->Rdviewer401->operations().size();
    driver->press(Qt::Key_Return);
    EXPECT_EQ(f->Rdviewer401->operations().mid(before),
        opening(f, QStringLiteral("VELDRA_SMS_RESULT.mrd"),
            QStringLiteral("/rp [2025-03-01][2025-03-31][영업1파트][20000001]")));
}

TEST_F(SmsResultScreensTest, AnEmployeeConfirmedInTheLookUpOpensTheReportAtOnce)
{
    auto *f = open<TfrmQMS040>();
    f->medSearchWORK_FROM_DATE->setText(QStringLiteral("2025-03-01"));
    f->medSearchWORK_TO_DATE->setText(QStringLiteral("2025-03-31"));
    driver->type(QStringLiteral("edtSearchEMP_NO"), QStringLiteral("20000002"));
    // Escape runs first: it must leave the typed number alone and open nothing. Enter then
    // confirms the same employee and opens one report.
    const struct
    {
        bool confirm;
        int openings;
    } cases[] = { { false, 0 }, { true, 1 } };
    for (const auto &c : cases) {
        const qsizetype before = f->Rdviewer401->operations().size();
        // Runs while the click below is still held in the look-up. Records count from 1, and the
        // wanted employee is made current before the key is pressed, so the result does not depend
        // on the list's order.
        dialogs.answerDialog([&](QDialog &d) {
            auto &w = static_cast<TfrmPopupWnd &>(d);
            for (int r = 1; r <= w.cdsPopup->recordCount(); ++r) {
                w.cdsPopup->setRecNo(r);
                if (w.cdsPopup->fieldByName(QStringLiteral("EMP_NO")).asString() == u"20000002")
                    break;
            }
            QTest::keyClick(w.DBGrid, c.confirm ? Qt::Key_Return : Qt::Key_Escape);
            return w.result();
        });
        f->ppwSearchEMP_NO->click();
        EXPECT_EQ(f->Rdviewer401->operations().mid(before).size(), c.openings * 4);
    }
    EXPECT_EQ(f->edtSearchEMP_NO->text(), "20000002");
    // The last operation carries the definition and parameters. The third bracket is empty because
    // no department was entered.
    EXPECT_EQ(f->Rdviewer401->operations().last(),
        opening(f, QStringLiteral("VELDRA_SMS_RESULT.mrd"), QStringLiteral("/rp [2025-03-01][2025-03-31][][20000002]"))
            .last());
}

} // namespace
