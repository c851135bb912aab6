/*
 * Drives two screens that show a day labourer's attendance as a calendar and store the paid days
 * picked from a popup menu, then checks both the grids and the tables behind them. SetUp writes
 * attendance rows, searched() opens a screen and runs the search for a month, choose() fires a
 * menu item, and rows() reads back what was stored. The searched month starts on the 16th of the
 * month before, so a date in May can belong to either of the two calendars. The data must be in
 * place before the search, because the calendars are checked as that search filled them.
 */
#include "framework/lookup/PopupBtn.h"
#include "labour/pay/QGI210.h"
#include "labour/pay/QGI330.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "tests/support/LabourScreenFixture.h"

#include <QMenu>

using namespace insa;

namespace {

// The month 2025-06 runs from 2025-05-16 (a Friday) to 2025-06-15 (a Sunday). 나일용 16250002, a
// day labourer, has four days in it and one in the month before.
class PayDaysTest : public test::LabourScreenFixture
{
protected:
    // The base SetUp runs first, since the inserts go through the database of the fixture.
    void SetUp() override
    {
        LabourScreenFixture::SetUp();
        // Each entry is a date and a WORK_KIND split at the colon. The last one, 2025-05-12, lies
        // before the 16th and so lands in the previous calendar.
        const char *days[] = { "2025-05-16:0", "2025-05-17:1", "2025-05-18:3", "2025-06-15:2", "2025-05-12:0" };
        for (const char *d : days) {
            const QStringList p = QString::fromLatin1(d).split(u':');
            run(QStringLiteral("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND) VALUES ('16250002', :pD, :pK)"),
                { { "pD", p[0] }, { "pK", p[1] } });
        }
    }
    // The form comes back whether the search succeeded or was refused, so a test that needs
    // results has to check Mode or the datasets itself.
    template <class T> T *searched(const QString &month = QStringLiteral("202506"))
    {
        auto *f = open<T>();
        f->medSearchWORK_MONT->setText(month);
        driver->press(Qt::Key_F3);
        return f;
    }
    // Matches the whole caption and triggers the first hit, so the handler has run when this
    // returns. An absent caption fails the test without stopping it.
    void choose(PayDaysForm *f, const QString &caption)
    {
        for (QAction *a : f->popWork->actions())
            if (a->text() == caption) {
                a->trigger();
                return;
            }
        ADD_FAILURE() << "no menu item " << caption.toStdString();
    }
    // The arguments days and amount are SQL expressions, not just column names, so a caller can
    // pass a COALESCE to make NULL visible. Days are multiplied by ten to keep half days in an
    // integer: 1.5 reads 15.
    QStringList rows(const QString &table, const QString &days, const QString &amount)
    {
        db::Query q(db(),
            QStringLiteral("SELECT OCCU_MONT, LAB_NO, CAST(%2 * 10 AS INTEGER), CAST(%3 AS INTEGER), U_EMP_NO FROM %1 "
                           "ORDER BY LAB_NO")
                .arg(table, days, amount));
        q.exec();
        QStringList out;
        while (q.next())
            out << QStringList { q.str(0), q.str(1), q.str(2), q.str(3), q.str(4) }.join(u'|');
        return out;
    }
    QStringList weekly() { return rows(QStringLiteral("QG122DT"), "DAY_HOLI_CNT", "DAY_HOLI_AMOU"); }
    // Reads the record the calendar's dataset currently stands on.
    QString now(PayDaysForm *f, const char *field)
    {
        return f->cdsNowWork->fieldByName(QLatin1String(field)).asString();
    }
};

TEST_F(PayDaysTest, TheMonthsCalendarRunsFromThe16thInDateOrderWithWeekendColours)
{
    auto *f = searched<TfrmQGI210>();
    ASSERT_EQ(f->Mode, 1);
    ASSERT_TRUE(f->cdsDef->isActive());
    EXPECT_EQ(f->cdsDef->recordCount(), 1); // the day labourers of the month
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("AFF_NAME")).asString(), "객실운영팀");
    // Three fixed columns, 31 days, the day count.
    ASSERT_EQ(f->rgrNowWork->columnCount(), 3 + 31 + 1);
    // Day columns start at index 3. The sixteen days 05-16 to 05-31 fill 3 to 18, so 06-01 is at
    // 19, 06-15 at 33 and the day count at 34.
    EXPECT_EQ(f->rgrNowWork->column(3).field, "WORK_KIND_NAME_0516");
    EXPECT_EQ(f->rgrNowWork->column(3 + 16).field, "WORK_KIND_NAME_0601");
    EXPECT_EQ(f->rgrNowWork->column(33).field, "WORK_KIND_NAME_0615");
    EXPECT_EQ(f->rgrNowWork->column(4).title, "17  (토)");
    EXPECT_EQ(f->rgrNowWork->column(34).title, "주휴갯수");
    // The previous calendar has its first day, 04-16, at index 2, one column earlier than in the
    // current one.
    EXPECT_EQ(f->rgrPreWork->column(2).field, "WORK_KIND_NAME_0416");
    auto background
        = [f](int column) { return f->rgrNowWork->model()->index(0, column).data(Qt::BackgroundRole).value<QColor>(); };
    EXPECT_EQ(background(4), QColor(200, 220, 255)); // Saturday 05-17
    EXPECT_EQ(background(5), QColor(240, 220, 200)); // Sunday 05-18
    // Column 3 is Friday 05-16: a weekday carries no background at all rather than white.
    EXPECT_FALSE(background(3).isValid());
    // The kinds of the days; the day-off kind '3' reads "병가" here.
    EXPECT_EQ(now(f, "WORK_KIND_NAME_0516"), "출근");
    EXPECT_EQ(now(f, "WORK_KIND_NAME_0517"), "휴무");
    EXPECT_EQ(now(f, "WORK_KIND_NAME_0518"), "병가");
    EXPECT_EQ(now(f, "WORK_KIND_NAME_0615"), "유급");
    // A day without an attendance row reads empty, which differs from kind '0', read as "출근".
    EXPECT_EQ(now(f, "WORK_KIND_NAME_0520"), "");
    // No QG122DT row exists yet. The count still shows 0, so REG_YN is what tells a labourer
    // without a row from one stored with zero days.
    EXPECT_EQ(now(f, "REG_YN"), "N");
    EXPECT_EQ(now(f, "DAY_HOLI_CNT"), "0");
    EXPECT_EQ(f->cdsPreWork->fieldByName(QStringLiteral("WORK_KIND_NAME_0512")).asString(), "출근");
}

TEST_F(PayDaysTest, MenuChoicesInsertThenUpdate)
{
    auto *f = searched<TfrmQGI210>();
    choose(f, QStringLiteral("[1.5] 주휴1.5"));
    // 15 is 1.5 days times ten, and the amount starts at 0 on the insert.
    EXPECT_EQ(weekly(), QStringList { "202506|16250002|15|0|10240001" });
    EXPECT_EQ(now(f, "REG_YN"), "Y");
    // The amount is set behind the screen's back so that an update can be told from a delete and a
    // new insert, which would bring it back to 0.
    run("UPDATE QG122DT SET DAY_HOLI_AMOU = 300000");
    choose(f, QStringLiteral("[3] 주휴3"));
    // The row is updated; the amount paid stays for the settlement to replace.
    EXPECT_EQ(weekly(), QStringList { "202506|16250002|30|300000|10240001" });
    EXPECT_FALSE(db().inTransaction());
}

TEST_F(PayDaysTest, ZeroDaysForALabourerWithoutARowInsertsOne)
{
    auto *f = searched<TfrmQGI210>();
    choose(f, QStringLiteral("[0] 주휴0"));
    // Choosing the count already on display still has to write, since a stored zero is a row of
    // its own.
    EXPECT_EQ(weekly(), QStringList { "202506|16250002|0|0|10240001" });
}

TEST_F(PayDaysTest, WithoutAttendanceInTheMonthBothCalendarsStayEmptyAndTheMenuDoesNothing)
{
    // 16250001 has no attendance; his row in the month before does not show either.
    run("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND) VALUES ('16250001', '2025-05-10', '0')");
    auto *f = open<TfrmQGI210>();
    f->medSearchWORK_MONT->setText(QStringLiteral("202506"));
    f->rgpSearchCONT_TYPE->setItemIndex(0);
    f->edtSearchLAB_NO->setText(QStringLiteral("16250001"));
    driver->press(Qt::Key_F3);
    ASSERT_EQ(f->cdsDef->recordCount(), 1);
    EXPECT_TRUE(f->cdsNowWork->isEmpty());
    // Either state is accepted here, a dataset that was not opened or one that is open with no
    // rows.
    EXPECT_FALSE(f->cdsPreWork->isActive() && !f->cdsPreWork->isEmpty());
    // The menu items exist even with empty calendars, so choose() finds this one and the handler
    // itself has to write nothing.
    choose(f, QStringLiteral("[2] 주휴2"));
    EXPECT_TRUE(weekly().isEmpty());
}

TEST_F(PayDaysTest, AClosedMonthRefusesTheMenu)
{
    // The closed flag sits on another labourer, 16230001: one closed row closes the month for
    // 16250002 too.
    run("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, PAY_CLOSE_YN) VALUES ('202506', '16230001', 'Y')");
    auto *f = searched<TfrmQGI210>();
    choose(f, QStringLiteral("[1] 주휴1"));
    EXPECT_EQ(dialogs.texts(), QStringList { "[2025-06] 급여가 마감되었으므로, 저장 할수 없습니다." });
    EXPECT_TRUE(weekly().isEmpty());
    EXPECT_EQ(now(f, "REG_YN"), "N");
}

TEST_F(PayDaysTest, AMonthThatIsNoneIsRefused)
{
    // An empty month, a thirteenth month and a year without a month. The dialogs are cleared on
    // each pass so that the texts belong to that pass alone.
    for (const char *month : { "", "202513", "2025" }) {
        SCOPED_TRACE(month);
        dialogs.clear();
        auto *f = searched<TfrmQGI210>(QString::fromLatin1(month));
        EXPECT_EQ(dialogs.texts(), QStringList { "작업년월을 제대로 입력하세요." });
        EXPECT_EQ(dialogs.shown().first().caption, "조건오류");
        EXPECT_EQ(f->Mode, 0);
    }
}

TEST_F(PayDaysTest, AnnualLeaveShowsThePreviousMonthsPaidDaysAndWholeDaysOnly)
{
    run("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, YEAR_HOLI) VALUES ('202505', '16250002', 2)");
    // The two tables hold different counts, 2 and 5, so the value shown reveals which one is read:
    // the previous calendar takes YEAR_HOLI from QG120MS.
    run("INSERT INTO QG125DT (OCCU_MONT, LAB_NO, YEAR_HOLI_CNT) VALUES ('202505', '16250002', 5)");
    auto *f = searched<TfrmQGI330>();
    EXPECT_EQ(f->cdsPreWork->fieldByName(QStringLiteral("YEAR_HOLI_CNT")).asString(), "2");
    EXPECT_EQ(f->rgrPreWork->column(f->rgrPreWork->columnCount() - 1).title, "년치갯수");
    EXPECT_EQ(f->rgrNowWork->column(f->rgrNowWork->columnCount() - 1).title, "년차갯수");
    EXPECT_EQ(f->cdsDef->fieldByName(QStringLiteral("LAB_BGN_DATE")).asString(), "2025-05-10");
    QStringList items;
    for (QAction *a : f->popWork->actions())
        items << a->text();
    // The weekly menu offers 1.5 days, this one must not.
    EXPECT_FALSE(items.contains(QStringLiteral("[1.5] 년차1.5")));
    EXPECT_EQ(items.size(), 9);
    choose(f, QStringLiteral("[2] 년차2"));
    // The row of 202505 keeps its 5 days (50), its NULL amount (-1) and its empty U_EMP_NO, so the
    // choice wrote to 202506 alone.
    EXPECT_EQ(rows(QStringLiteral("QG125DT"), "YEAR_HOLI_CNT", "COALESCE(YEAR_HOLI_AMOU, -1)"),
        (QStringList { "202505|16250002|50|-1|", "202506|16250002|20|0|10240001" }));
}

TEST_F(PayDaysTest, TheLookUpShowsMaskedResidentNumbers)
{
    auto *f = open<TfrmQGI210>();
    driver->type(QStringLiteral("edtSearchLAB_NO"), QStringLiteral("나일"));
    // Moving the focus away is what starts the look-up; the typed part of the name is then
    // replaced by the number.
    driver->focus(QStringLiteral("medSearchWORK_MONT"));
    EXPECT_EQ(f->edtSearchLAB_NO->text(), "16250002");
    EXPECT_EQ(f->wlbSearchLAB_K_NAME->text(), "나일용");
    // Asserted before the elements are read, as at() needs an index inside the list.
    ASSERT_EQ(f->ppwSearchLAB_NO->ReturnValue.size(), 4);
    EXPECT_EQ(f->ppwSearchLAB_NO->ReturnValue.at(2), "일용직");
    EXPECT_EQ(f->ppwSearchLAB_NO->ReturnValue.at(3), "950505-*******");
    // Leaving the edit empty clears the name.
    f->edtSearchLAB_NO->clear();
    // The focus has to return to the edit first, otherwise there is no leaving to react to.
    driver->focus(QStringLiteral("edtSearchLAB_NO"));
    driver->focus(QStringLiteral("medSearchWORK_MONT"));
    EXPECT_EQ(f->wlbSearchLAB_K_NAME->text(), "");
}

TEST_F(PayDaysTest, TheWeeklyScreenIsMadeWithoutReadingAnything)
{
    // As a hidden start-up form it is built before any connection is there.
    TfrmZZD000 *module = frmZZD000;
    // The global pointer is cleared while the form is built and put back afterwards, because the
    // fixture and later tests still use it.
    frmZZD000 = nullptr;
    EXPECT_NO_THROW({ TfrmQGI210 form; });
    frmZZD000 = module;
}

} // namespace
