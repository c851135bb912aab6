/*
 * Checks the screen that compares rest days earned with rest days taken, per department and in a
 * totals row. SetUp builds a small department tree with employees, monthly balances and daily
 * records; search opens the form and runs the query, and lines turns the resulting dataset into
 * text that can be compared at once. The expected figures follow from the rows in SetUp, so a
 * change there shifts the sums below. The rate is also tested on its own through the static
 * RestRate, without a form.
 */
#include "attendance/plans/QBS160.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/attendance/screens/ScreenFixture.h"

#include <gtest/gtest.h>

namespace {

// Work month 202503 (2025-02-16 .. 2025-03-15); 객실1파트 (2410, a fifth-level department) and
// its sixth-level part 2411 share one team code.
class QBS160Test : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
        exec("UPDATE QA160MS_DATE SET DEPT_TYPE = '3'");
        exec("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES ('2410', '객실1파트'), ('2411', '객실1A')");
        // R_CODE strings together four-character codes, one for each level: 2411 on level 6 has
        // the six groups 0000, 1000, 2400, 2410, 2410 and 2411.
        exec(
            "INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN, LVL, "
            "SORT_ORD, "
            "R_CODE) VALUES ('2024-01-01', '2100-01-01', '2410', '객실1파트', '3', 'Y', 5, 4, '00001000240024102410'), "
            "('2024-01-01', '2100-01-01', '2411', '객실1A', '3', 'Y', 6, 5, '000010002400241024102411')");
        employee("10000001", "2410");
        employee("10000002", "2411");
        employee("10000003", "2411");
        employee("10000004", "2300");
        employee("10000005", "2410", "01"); // executive
        // The 202503 figures of 10000001 add up to 7 and those of 10000002 to 4, which makes the
        // 11 accrued days expected for their team.
        balance("202502", "10000001", "2, 4, 1, 0, 1");
        balance("202503", "10000001", "0, 4, 2, 1, 0");
        balance("202502", "10000002", "0, 4, 0, 0, 0");
        balance("202503", "10000002", "0, 4, 0, 0, 0");
        balance("202503", "10000003", "0, 4, 0, 0, 0"); // no previous month's row
        balance("202502", "10000004", "0, 0, 0, 0, 0");
        balance("202503", "10000004", "0, 0, 0, 0, 0");
        balance("202502", "10000005", "0, 4, 0, 0, 0");
        balance("202503", "10000005", "0, 4, 0, 0, 0");
        // For the team this gives one day on 03-01 and two halves, '22' and '23', on 03-03: two
        // days taken. The '01' on 03-04 adds nothing, and neither do the '21' days of 10000003 and
        // of the executive.
        day("2025-03-01", "10000001", "21");
        day("2025-03-03", "10000001", "22");
        day("2025-03-03", "10000002", "23");
        day("2025-03-04", "10000002", "01");
        day("2025-03-04", "10000003", "21");
        day("2025-03-05", "10000004", "21");
        day("2025-03-05", "10000005", "21");
    }

    void employee(const char *emp, const char *dept, const char *kind = "02")
    {
        exec(QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_AFF_DEPT_CODE, EMP_ENT_DATE) "
                            "VALUES ('%1', '직원', '%2', '%3', '2020-01-01')")
                 .arg(QLatin1String(emp), QLatin1String(kind), QLatin1String(dept)));
    }
    // R_ACCU_HOLI, WEEK_HOLI, SAT_HOLI, PAY_HOLI, N_REST_HOLI
    void balance(const char *month, const char *emp, const char *figures)
    {
        // figures goes into the statement as it stands and must hold five numbers in the column
        // order named above.
        exec(QStringLiteral("INSERT INTO QB100MS (WORK_MONT, EMP_NO, R_ACCU_HOLI, WEEK_HOLI, SAT_HOLI, PAY_HOLI, "
                            "N_REST_HOLI) VALUES ('%1', '%2', %3)")
                 .arg(QLatin1String(month), QLatin1String(emp), QLatin1String(figures)));
    }
    void day(const char *date, const char *emp, const char *kind)
    {
        exec(QStringLiteral("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND) VALUES ('%1', '%2', '%3')")
                 .arg(QLatin1String(date), QLatin1String(emp), QLatin1String(kind)));
    }

    TfrmQBS160 *search(const char *month)
    {
        auto *f = open<TfrmQBS160>();
        f->medSearchWORK_MONT->setText(QString::fromLatin1(month));
        driver->press(Qt::Key_F3);
        return f;
    }

    // One line per row: name, count, carried, accrued, total, days 03-01, 03-03, 03-05, taken, rate, left.
    static QStringList lines(insa::data::DataSet *ds)
    {
        // Walks the dataset with its own cursor, which stands behind the last row afterwards.
        QStringList out;
        for (ds->first(); !ds->eof(); ds->next()) {
            QStringList cols;
            for (const char *f : { "DEPT_NAME", "EMP_CNT", "R_ACCU_HOLI", "HOLI", "TOT_HOLI", "WORK_KIND_NAME_0301",
                     "WORK_KIND_NAME_0303", "WORK_KIND_NAME_0305", "TOT_WORK_KIND", "TOT_RATE", "TOT_R_HOLI" })
                cols << ds->fieldByName(QString::fromLatin1(f)).asString();
            out << cols.join(u'|');
        }
        return out;
    }
};

TEST_F(QBS160Test, TeamFiguresOnEveryDepartmentOfTheTeamAndTheTotalsRow)
{
    auto *f = search("202503");
    ASSERT_EQ(f->RecordCount, 6);
    // The team's two departments repeat the same figures: 10 + 11 = 21 in total, 21 - 2 = 19 left,
    // and 2 / 11 gives 18%. 식음팀 accrued nothing, so its rate is blank and its balance -1. The
    // totals row adds up the listed rows, the team twice: 5 taken of 22 gives 22%, and -1 + 19 +
    // 19 leaves 37.
    EXPECT_EQ(lines(f->cdsDef),
        QStringList({ "인사팀|0|0|0|0|0|0|0|0||0", "객실팀|0|0|0|0|0|0|0|0||0", "식음팀|1|0|0|0|0|0|1|1||-1",
            "객실1파트|2|10|11|21|1|1|0|2|18%|19", "객실1A|2|10|11|21|1|1|0|2|18%|19",
            "합계|5|20|22|42|2|2|1|5|22%|37" }));
    // The period's days follow the fixed columns; Saturday 03-01 is coloured.
    const int col = f->rgrDef->columnOf("WORK_KIND_NAME_0301");
    // Five fixed columns and 13 February days put 03-01 at index 18.
    EXPECT_EQ(col, 5 + 13); // 2025-02-16 .. 2025-02-28 come first
    EXPECT_EQ(f->rgrDef->column(col).title, QStringLiteral("01  (토)"));
    EXPECT_TRUE(f->rgrDef->model()->index(0, col).data(Qt::BackgroundRole).isValid());
    // Two columns on is Monday 03-03, an ordinary working day without a colour.
    EXPECT_FALSE(f->rgrDef->model()->index(0, col + 2).data(Qt::BackgroundRole).isValid());
    EXPECT_EQ(f->rgrDef->column(f->rgrDef->columnCount() - 2).title, QStringLiteral("당월발생대비휴무율"));
}

TEST_F(QBS160Test, EmptyListsAndBadMonths)
{
    auto *f = search("202305"); // before the department tree
    EXPECT_EQ(f->RecordCount, 0);
    // A closed dataset and an open one without rows are both accepted here.
    EXPECT_FALSE(f->cdsDef->isActive() && !f->cdsDef->isEmpty());

    // F8 cancels the first search before another month is entered.
    driver->press(Qt::Key_F8);
    f->medSearchWORK_MONT->setText("202513");
    dialogs.clear();
    driver->press(Qt::Key_F3);
    EXPECT_EQ(dialogs.texts(), QStringList({ "작업년월을 제대로 입력하세요." }));
    EXPECT_EQ(f->Mode, 0);
}

// The rate is TRUNC(taken / accrued x 100) in exact decimals: half days that binary floating
// point puts just below a whole percent keep that percent.
TEST(QBS160Rate, WholePercentOrNothing)
{
    // Covers the edges: a zero accrual gives an empty text and not "0%", nothing taken of 7.5 does
    // give "0%", 2 of 3 is cut to 66 and not rounded to 67, and 11.5 of 10 is not capped at 100.
    const struct
    {
        const char *taken, *accrued, *rate;
    } cases[] = { { "2", "11", "18%" }, { "11", "11", "100%" }, { "1", "0", "" }, { "0", "0", "" },
        { "0.5", "3", "16%" }, { "14.5", "25", "58%" }, { "11.5", "10", "115%" }, { "29", "50", "58%" },
        { "0", "7.5", "0%" }, { "1", "3", "33%" }, { "2", "3", "66%" } };
    for (const auto &c : cases)
        EXPECT_EQ(TfrmQBS160::RestRate(*insa::Decimal::parse(QString::fromLatin1(c.taken)),
                      *insa::Decimal::parse(QString::fromLatin1(c.accrued))),
            QString::fromLatin1(c.rate))
            << c.taken << " / " << c.accrued;
    // Every pair of half days up to 100, against the rate in whole numbers of half days.
    for (int taken = 0; taken <= 200; ++taken)
        for (int accrued = 1; accrued <= 200; ++accrued) {
            // Both sides are halves, so the halves cancel and integer division gives the truncated
            // percentage: 1 half of 6 halves is 100 / 6 = 16. accrued starts at 1 to keep the
            // divisor above zero.
            const QString expected = QString::number(taken * 100 / accrued) + u'%';
            const QString rate = TfrmQBS160::RestRate(insa::Decimal::fromInt64(taken) / insa::Decimal::fromInt64(2),
                insa::Decimal::fromInt64(accrued) / insa::Decimal::fromInt64(2));
            // ASSERT ends the test at the first wrong pair; a systematic error would otherwise
            // report up to 40,200 of them.
            ASSERT_EQ(rate, expected) << taken << "/2 of " << accrued << "/2";
        }
}

} // namespace
