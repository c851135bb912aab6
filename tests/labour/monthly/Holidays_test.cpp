/*
 * Checks two screens around the holidays: TfrmQGI119 maintains the calendar in QG100TS, and
 * TfrmQGI118 switches single dates off and on for one labourer through rows in QG100HS. holiday()
 * writes calendar rows straight to the database and has to run before the screen searches; list()
 * reads back what the screen then shows. The two tables are kept apart: removing a calendar date
 * leaves the labourers' rows for it.
 */
#include "labour/monthly/QGI118.h"
#include "labour/monthly/QGI119.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/labour/monthly/MonthlyFixture.h"

#include <QDate>

using namespace insa;

namespace {

class HolidaysTest : public MonthlyFixture
{
protected:
    void holiday(const QString &date, const char *name = "휴일")
    {
        run("INSERT INTO QG100TS (LAB_DATE, HOLI_NAME, HOLI_CNT) VALUES (:pD, :pN, 1)",
            { { "pD", date }, { "pN", QString::fromUtf8(name) } });
    }
    // Returns one text per row, or "first:second" when a second field is named. It moves the
    // current record and leaves it on the last row, so a caller that needs a certain row has to
    // locate it afterwards.
    QStringList list(data::DataSet *ds, const char *field, const char *second = nullptr)
    {
        QStringList out;
        if (!ds->isActive())
            return out;
        for (int i = 0; i < ds->recordCount(); ++i) {
            // Record numbers start at 1, the loop at 0.
            ds->setRecNo(i + 1);
            QString v = ds->fieldByName(QLatin1String(field)).asString();
            if (second)
                v += u':' + ds->fieldByName(QLatin1String(second)).asString();
            out << v;
        }
        return out;
    }
};

TEST_F(HolidaysTest, CalendarYearsDuplicatesAndDeletes)
{
    holiday(QStringLiteral("2024-12-25"), "성탄절");
    holiday(QStringLiteral("2025-05-05"), "어린이날");
    run("INSERT INTO QG100HS (LAB_NO, NON_HOLI_DATE, HOLI_REM) VALUES ('16260001', '2025-05-05', 'N')");
    auto *f = open<TfrmQGI119>();
    EXPECT_EQ(f->medSearchWORK_MONT->text(), QString::number(QDate::currentDate().year()));
    // The screen starts with the current year; an emptied year searches the whole calendar.
    f->medSearchWORK_MONT->setText(QString());
    driver->press(Qt::Key_F3);
    EXPECT_EQ(list(f->cdsDef, "LAB_DATE"), QStringList({ "2024-12-25", "2025-05-05" }));
    driver->press(Qt::Key_F8);
    driver->type("medSearchWORK_MONT", "2025");
    driver->press(Qt::Key_F3);
    EXPECT_EQ(list(f->cdsDef, "LAB_DATE", "HOLI_NAME"), QStringList({ "2025-05-05:어린이날" }));

    // A date already in the calendar is refused and the row stays in insert mode.
    f->bbtAdd->click();
    driver->type("dedLAB_DATE", "2025-05-05");
    driver->type("dedHOLI_NAME", QStringLiteral("중복일"));
    f->bbtSave->click();
    EXPECT_EQ(said(), "중복:공휴일 : 2025-05-05\r\r같은 자료가 이미 존재합니다.");
    EXPECT_EQ(f->cdsDef->state(), data::DataSet::State::Insert);
    // This is still the refused row: the name typed before stays in it and is saved with the new
    // date, as the query below shows.
    driver->type("dedLAB_DATE", "2025-06-06");
    driver->type("dedHOLI_CNT", "1");
    f->bbtSave->click();
    EXPECT_EQ(scalar("SELECT HOLI_NAME FROM QG100TS WHERE LAB_DATE = '2025-06-06'"), "중복일");

    // Editing keeps the date; the name changes.
    ASSERT_TRUE(f->cdsDef->locate("LAB_DATE", { QStringLiteral("2025-06-06") }));
    f->bbtEdit->click();
    // The date cannot be changed in an edit, so moving a holiday takes a delete and an add.
    EXPECT_TRUE(f->dedLAB_DATE->isReadOnly());
    driver->type("dedHOLI_NAME", QStringLiteral("현충일"));
    f->bbtSave->click();
    EXPECT_EQ(scalar("SELECT HOLI_NAME FROM QG100TS WHERE LAB_DATE = '2025-06-06'"), "현충일");

    // Deleting a date keeps the labourers' exclusions of it.
    ASSERT_TRUE(f->cdsDef->locate("LAB_DATE", { QStringLiteral("2025-05-05") }));
    dialogs.clear();
    // The answer has to be ready before the click, because the question is asked while the click
    // is being handled.
    dialogs.answer(QMessageBox::Yes);
    f->bbtDelete->click();
    EXPECT_EQ(said(), "삭제:공휴일: [2025-05-05] 어린이날\r\r삭제 하시겠습니까?");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QG100TS WHERE LAB_DATE = '2025-05-05'"), "0");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QG100HS WHERE NON_HOLI_DATE = '2025-05-05'"), "1");
}

TEST_F(HolidaysTest, ExclusionsOfALabourer)
{
    const QDate today = QDate::currentDate();
    const QString month = today.addMonths(1).toString(QStringLiteral("yyyyMM"));
    // The month's period ends after today: the holidays stop at today.
    const struct
    {
        QString month;
        QStringList shown;
    } cases[] = {
        { QStringLiteral("202509"), { "2025-05-05", "2025-09-12" } },
        { month, { "2025-05-05", "2025-09-12", "2025-09-20", today.addDays(-1).toString(Qt::ISODate) } },
    };
    // The dates lie on both sides of the limits. September's list has the 12th but not the 20th,
    // so its period ends between them. Yesterday is shown for next month and tomorrow is not, and
    // 2024-12-25 appears in neither list.
    for (const QString &d : { QStringLiteral("2024-12-25"), QStringLiteral("2025-05-05"), QStringLiteral("2025-09-12"),
             QStringLiteral("2025-09-20"), today.addDays(-1).toString(Qt::ISODate),
             today.addDays(1).toString(Qt::ISODate) })
        holiday(d);
    for (const auto &c : cases) {
        auto *f = open<TfrmQGI118>();
        f->medSearchWORK_MONT->setText(c.month);
        driver->press(Qt::Key_F3);
        ASSERT_TRUE(f->cdsDept->locate("DEPT_CODE", { QStringLiteral("5100") })) << c.month.toStdString();
        EXPECT_EQ(list(f->cdsEmp, "LAB_NO"), QStringList({ "16260001", "16260002", "16260007" }));
        // list() left the last labourer current, so 16260001 has to be located before cdsDef shows
        // his dates.
        ASSERT_TRUE(f->cdsEmp->locate("LAB_NO", { QStringLiteral("16260001") }));
        EXPECT_EQ(list(f->cdsDef, "LAB_DATE"), c.shown) << c.month.toStdString();
    }

    // Two double clicks restore the first state.
    auto *f = qobject_cast<TfrmQGI118 *>(m_form.data());
    // This is the screen of the loop's last month, with 16260001 still the current labourer, and
    // the double clicks below act on him and the located date.
    ASSERT_TRUE(f->cdsDef->locate("LAB_DATE", { QStringLiteral("2025-09-12") }));
    dialogs.clear();
    f->rgrDefDblClick();
    EXPECT_EQ(said(), "변경완료:공휴일 예외가 변경되었습니다.");
    // 'Y' goes with a row in QG100HS for this labourer and date, 'N' with none; the screen and the
    // table have to change together.
    EXPECT_EQ(f->cdsDef->fieldByName("ACCEPT_YN").asString(), "Y");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QG100HS WHERE LAB_NO = '16260001' AND NON_HOLI_DATE = '2025-09-12'"), "1");
    f->rgrDefDblClick();
    EXPECT_EQ(f->cdsDef->fieldByName("ACCEPT_YN").asString(), "N");
    // Counted without a condition, so the second double click has removed the row instead of
    // marking it.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM QG100HS"), "0");
    EXPECT_FALSE(f->bbtAdd->isVisible());
}

} // namespace
