/*
 * Checks the labour cost screens and their printed reports against one small set of labourers
 * whose figures can be worked out by hand. The fixture stores monthly results, a test sets the
 * search conditions on a screen and searches, and the helpers then read the screen's dataset
 * either as raw values or as displayed text. The second fixture adds another month and looks at
 * the pages a print form lays out. The expected numbers all rest on the fixture rows, so a change
 * to one labourer's result shifts the sums in several tests.
 */
#include "labour/pay/LabourCostReports.h"
#include "labour/pay/QGP140.h"
#include "labour/pay/QGP160.h"
#include "labour/pay/QGP190.h"
#include "labour/pay/QGS140.h"
#include "labour/pay/QGS160.h"
#include "labour/pay/QGS170.h"
#include "labour/pay/QGS190.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/RadioGroup.h"
#include "tests/support/LabourScreenFixture.h"

#include <QDate>
#include <QDir>
#include <QMessageBox>
#include <QRadioButton>

using namespace insa;

namespace {

// The month 2025-06 of six labourers on LabourFixture's company:
// - 16240001 강회차 (2200), 16250002 나일용 (2200, wage 200,000 / 25,000 on the 15th, 20.5 days),
//   16250005 마연수 (2200, no wage row), 16250004 라계절 (3300), 16250003 다실습 (WORK_AREA 1100, wage
//   departments 1100 / 3300), 16259999 김외부 (WORK_AREA 9900, which QA160MS does not hold);
// - banks: 04 for 나일용, 라계절 and 김외부, 11 for the others;
// - 3300 is a sales department ('P': "판관").
class LabourCostTest : public test::LabourScreenFixture
{
protected:
    // The base set-up comes first, since the updates below change rows that it has inserted.
    void SetUp() override
    {
        LabourScreenFixture::SetUp();
        labourer("16259999", "김외부", "9001011234567", "0", "2025-05-06", "2025-05-06", "", "2200", "9900");
        // His wage row names department 3300 although his WORK_AREA 9900 is unknown. Lists that go
        // by the wage row therefore put him under 3300, while those that go by WORK_AREA show no
        // department.
        wage("16259999", "2025-05-06", "3300", "3300");
        run("UPDATE QG060MS SET DAY_COST = 200000, TIME_COST = 25000 WHERE LAB_NO = '16250002' AND STAN_DATE = "
            "'2025-05-10'");
        run("UPDATE QG010MS SET BANK_CODE = '04' WHERE LAB_NO IN ('16250002', '16250004', '16259999')");
        // Touches only labourers still without a bank, so the '04' set above stays.
        run("UPDATE QG010MS SET BANK_CODE = '11' WHERE BANK_CODE IS NULL");
        run("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q058', '11', '농협')");
        run("UPDATE QA160MS SET DEPT_AFF_YN = 'P' WHERE AFF_DEPT_CODE = '3300'");
        result("202506", "16240001",
            { { "TOT_WORK_DAY", 10 }, { "TOT_PAYM_AMOU", 800000 }, { "PAYM_AMOU", 760000 }, { "EDUC_DAY", 2 },
                { "EDUC_AMOU", 0 } });
        // The figures are chosen so that derived columns differ from stored ones: 4,500,000 -
        // 4,200,000 leaves 300,000 withheld beside a DEDU_AMOU of 3,000, and the bonus of 12,345
        // shows where a screen rounds.
        result("202506", "16250002",
            { { "TOT_WORK_DAY", 20.5 }, { "TOT_HOLI_DAY", 1.5 }, { "TOT_WORK_AMOU", 4100000 }, { "TOT_OT_TIME", 1.5 },
                { "TOT_OT_AMOU", 56250 }, { "ADD_BONUS_DAY", 1 }, { "ADD_BONUS_AMOU", 12345 },
                { "TOT_PAYM_AMOU", 4500000 }, { "PAYM_AMOU", 4200000 }, { "DEDU_AMOU", 3000 } });
        result("202506", "16250003",
            { { "TOT_WORK_DAY", 5 }, { "TOT_OT_TIME", 2.5 }, { "TOT_OT_AMOU", 30000 }, { "TOT_PAYM_AMOU", 400000 },
                { "PAYM_AMOU", 390000 }, { "EQUI_AMOU", 7000 }, { "DEDU_AMOU", 1000 } });
        result("202506", "16250004", { { "TOT_WORK_DAY", 3 }, { "TOT_PAYM_AMOU", 240000 }, { "PAYM_AMOU", 240000 } });
        result("202506", "16250005", { { "TOT_WORK_DAY", 2 }, { "TOT_PAYM_AMOU", 160000 }, { "PAYM_AMOU", 150000 } });
        result("202506", "16259999", { { "TOT_WORK_DAY", 4 }, { "TOT_PAYM_AMOU", 320000 }, { "PAYM_AMOU", 300000 } });
    }

    // Inserts one QG120MS row holding only the columns named in `values`; the others keep the
    // table's default, which several tests rely on as "no amount". A single PAYM_AMOU gives
    // "(OCCU_MONT, LAB_NO, PAYM_AMOU) VALUES (:pOCCU_MONT, :pLAB_NO, :pPAYM_AMOU)". The column
    // names go into the SQL text as they are, the values are bound.
    void result(const QString &month, const QString &labNo, const QVariantMap &values)
    {
        QStringList columns { QStringLiteral("OCCU_MONT"), QStringLiteral("LAB_NO") };
        QStringList params { QStringLiteral(":pOCCU_MONT"), QStringLiteral(":pLAB_NO") };
        QVariantMap bound { { QStringLiteral("pOCCU_MONT"), month }, { QStringLiteral("pLAB_NO"), labNo } };
        // Column and parameter are appended in the same pass, which keeps the two lists in step
        // whatever order the map has.
        for (auto it = values.begin(); it != values.end(); ++it) {
            columns << it.key();
            params << QStringLiteral(":p") + it.key();
            bound.insert(QStringLiteral("p") + it.key(), it.value());
        }
        run(QStringLiteral("INSERT INTO QG120MS (%1) VALUES (%2)")
                .arg(columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))),
            bound);
    }

    // Looks at the latest message only, so a test that cares about the number of messages has to
    // check it itself. The assertion ends this helper, not the calling test.
    void expectMessage(const char *text, const char *caption)
    {
        ASSERT_FALSE(dialogs.shown().isEmpty()) << text;
        EXPECT_EQ(dialogs.shown().last().text, QString::fromUtf8(text));
        EXPECT_EQ(dialogs.shown().last().caption, QString::fromUtf8(caption));
    }

    // The values of a column over the rows, in order.
    static QStringList column(data::DataSet &ds, const char *field)
    {
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.fieldByName(QLatin1String(field)).asString();
        // The walk ends behind the last row. Going back to the first gives value() and shown() a
        // row to read, and a detail dataset that follows the cursor gets the first master row
        // again.
        ds.first();
        return out;
    }
    // The row whose key field holds `key`.
    static bool locate(data::DataSet &ds, const char *field, const QString &key)
    {
        // Leaves the cursor on the row found, which is what value() and shown() then read. Without
        // a match it stays behind the last row, so callers assert the result before they read on.
        for (ds.first(); !ds.eof(); ds.next())
            if (ds.fieldByName(QLatin1String(field)).asString() == key)
                return true;
        return false;
    }
    static QStringList shownColumn(data::DataSet &ds, const char *field)
    {
        QStringList out;
        // Reads the formatted text by row index, without moving the cursor; column() gives the raw
        // values instead.
        const int index = ds.fieldByName(QLatin1String(field)).index();
        for (int r = 0; r < ds.recordCount(); ++r)
            out << ds.displayTextAt(r, index);
        return out;
    }
    static QString value(data::DataSet &ds, const char *field)
    {
        return ds.fieldByName(QLatin1String(field)).asString();
    }
    static QString shown(data::DataSet &ds, const char *field)
    {
        // recNo() counts from 1 and the row index from 0.
        return ds.displayTextAt(ds.recNo() - 1, ds.fieldByName(QLatin1String(field)).index());
    }

    // Cancels the search shown, if any, and searches.
    void search()
    {
        driver->press(Qt::Key_F8);
        driver->press(Qt::Key_F3);
    }

    // Works for screens whose month editor is medSearch_YM. TfrmQGS190 names it differently, and
    // the screens with a period or a day have other editors, so their tests open them by hand.
    template <class T> T *searched(const QString &month = QStringLiteral("202506"))
    {
        T *f = open<T>();
        f->medSearch_YM->setText(month);
        search();
        return f;
    }
};

// Creates the folder for the exported pages under the working directory. It is kept after the run,
// and calling this again when it exists does no harm.
QString printDir()
{
    const QString dir = QDir::current().filePath(QStringLiteral("LabourCost"));
    QDir().mkpath(dir);
    return dir;
}

TEST_F(LabourCostTest, LedgerDerivesItsColumns)
{
    auto *f = searched<TfrmQGS160>();
    data::DataSet &ds = *f->cdsQG160PRT;
    ASSERT_EQ(ds.recordCount(), 6);
    EXPECT_EQ(f->RecordCount, 6);
    ASSERT_TRUE(locate(ds, "LAB_NO", "16250002"));
    EXPECT_EQ(value(ds, "WORK_AMOU"), "4100000");
    // 1.5 holiday days at the daily wage of 200,000.
    EXPECT_EQ(value(ds, "HOLI_AMOU"), "300000");
    // Both hourly rates are 1.5 times the TIME_COST of 25,000. They are compared as numbers
    // because the text form of a computed rate is not what matters.
    EXPECT_EQ(value(ds, "OT_COST").toDouble(), 37500);
    EXPECT_EQ(value(ds, "NI_COST").toDouble(), 37500);
    // The ledger brings the stored 12,345 to full tens. The statement screen keeps it unrounded,
    // as its own test shows.
    EXPECT_EQ(value(ds, "ADD_BONUS_AMOU"), "12350");
    EXPECT_EQ(shown(ds, "ADD_BONUS_AMOU"), "12,350");
    EXPECT_EQ(value(ds, "DEDU_TOT"), "3000"); // no equipment amount
    // The difference between TOT_PAYM_AMOU and PAYM_AMOU, 4,500,000 - 4,200,000, and not the
    // stored DEDU_AMOU.
    EXPECT_EQ(value(ds, "DEDU_PAYM"), "300000");
    EXPECT_EQ(shown(ds, "TOT_WORK_DAY"), "20.5");
    EXPECT_EQ(shown(ds, "TOT_OT_TIME"), "1.5");
    EXPECT_EQ(value(ds, "MEDI_TAYN"), "공제");
    EXPECT_EQ(value(ds, "RETR_UNEM"), "0");
    EXPECT_EQ(value(ds, "RESINO"), "950505-1234567");
    EXPECT_EQ(value(ds, "AFF_NAME"), "객실운영팀");
    EXPECT_EQ(value(ds, "ACC_NAME"), "객실팀");
    ASSERT_TRUE(locate(ds, "LAB_NO", "16250003"));
    // 7,000 for equipment and 1,000 of deductions. For 나일용 above, the missing equipment amount
    // counts as 0 and does not empty the sum.
    EXPECT_EQ(value(ds, "DEDU_TOT"), "8000");
    // Without a wage row valid on the 15th: listed, wages empty.
    ASSERT_TRUE(locate(ds, "LAB_NO", "16250005"));
    EXPECT_EQ(value(ds, "DAY_COST"), "");
    EXPECT_EQ(value(ds, "WORK_AMOU"), "");
    EXPECT_EQ(value(ds, "MEDI_TAYN"), "");
    // Outside the department master: listed without a department.
    ASSERT_TRUE(locate(ds, "LAB_NO", "16259999"));
    EXPECT_EQ(value(ds, "AFF_NAME"), "");
}

TEST_F(LabourCostTest, LedgerFiltersAndSorts)
{
    struct Case
    {
        const char *name;
        int sort;
        QStringList numbers;
    };
    // Sort 0 goes by department and puts the labourer without one last, sort 1 by labour number,
    // sort 2 by name. The search text is trimmed and fits a name or a number: "1625" leaves out
    // 16240001. "_" and "%" must find nothing, since they would match every row if they reached a
    // LIKE pattern as wildcards.
    const Case cases[] = {
        { "", 0, { "16250003", "16240001", "16250002", "16250005", "16250004", "16259999" } },
        { "", 1, { "16240001", "16250002", "16250003", "16250004", "16250005", "16259999" } },
        { "", 2, { "16240001", "16259999", "16250002", "16250003", "16250004", "16250005" } },
        { " 김 ", 0, { "16259999" } },
        { "1625", 1, { "16250002", "16250003", "16250004", "16250005", "16259999" } },
        { "_", 0, {} },
        { "%", 0, {} },
    };
    auto *f = open<TfrmQGS160>();
    for (const Case &c : cases) {
        f->medSearch_YM->setText(QStringLiteral("202506"));
        f->edt_S_Name->setText(QString::fromUtf8(c.name));
        f->rgpSort->setItemIndex(c.sort);
        f->DoSearch();
        EXPECT_EQ(column(*f->cdsQG160PRT, "LAB_NO"), c.numbers) << c.name << ' ' << c.sort;
    }
    // A click on a title orders by that column.
    f->edt_S_Name->clear();
    // Starts from number order, in which 김외부 comes last, so the name order below can only come
    // from the title click.
    f->rgpSort->setItemIndex(1);
    f->DoSearch();
    // The column is looked up by its field, so the test does not depend on the grid's layout.
    int nameColumn = -1;
    for (int i = 0; i < f->rdgQG160PRT->columns().size(); ++i)
        if (f->rdgQG160PRT->column(i).field == u"LAB_K_NAME")
            nameColumn = i;
    Q_EMIT f->rdgQG160PRT->titleClicked(nameColumn);
    EXPECT_EQ(column(*f->cdsQG160PRT, "LAB_K_NAME"),
        QStringList({ "강회차", "김외부", "나일용", "다실습", "라계절", "마연수" }));
}

TEST_F(LabourCostTest, MonthIsChecked)
{
    struct Case
    {
        const char *month;
        bool refused;
    };
    for (const Case &c : { Case { "202513", true }, Case { "2025", true }, Case { "202506", false } }) {
        dialogs.clear();
        const QString month = QString::fromUtf8(c.month);
        searched<TfrmQGS160>(month);
        searched<TfrmQGS140>(month);
        searched<TfrmQGS270>(month);
        searched<TfrmQGS180>(month);
        if (c.refused) {
            // One message for each of the four screens. Only the last is compared in full, which
            // is why the count is asserted first.
            ASSERT_EQ(dialogs.shown().size(), 4) << c.month;
            expectMessage("조회년월을 제대로 입력하세요.", "조건오류");
        } else {
            EXPECT_TRUE(dialogs.shown().isEmpty()) << c.month;
        }
    }
}

// Groups are pairs of department and accounting department. 다실습 (1100 / 3300) forms one alone, 강회차
// and 나일용 share 2200, and 라계절 and 김외부 meet under 3300 through their wage rows. That makes 1 + 2 +
// 2 = 5 people, with 마연수 missing.
TEST_F(LabourCostTest, CostByDepartmentCountsAndTotals)
{
    auto *f = searched<TfrmQGS270>();
    data::DataSet &ds = *f->cdsQG160PRT;
    EXPECT_EQ(ds.recNo(), 1);
    // Groups by the wage row's departments; the labourer without a wage row is left out.
    EXPECT_EQ(column(ds, "AFF_NAME"), QStringList({ "인사팀", "객실운영팀", "리프트팀", "합계" }));
    EXPECT_EQ(column(ds, "ACC_NAME"), QStringList({ "리프트팀", "객실팀", "리프트팀", "    " }));
    // The mark follows the accounting department: the first group is charged to 3300, which the
    // fixture made a sales department.
    EXPECT_EQ(column(ds, "AFF_YN"), QStringList({ "판관", "", "판관", "" }));
    EXPECT_EQ(column(ds, "INWON"), QStringList({ "1", "2", "2", "5" }));
    // These head counts take only people who have the item, so a group without overtime shows 0
    // although it has two labourers.
    EXPECT_EQ(column(ds, "OT_INWON"), QStringList({ "1", "1", "0", "2" }));
    EXPECT_EQ(column(ds, "ADD_BONUS_INWON"), QStringList({ "0", "1", "0", "1" }));
    EXPECT_EQ(shownColumn(ds, "TOT_OT_TIME"), QStringList({ "2.5", "1.5", "0.0", "4.0" }));
    EXPECT_EQ(column(ds, "TOT_OT_AMOU"), QStringList({ "30000", "56250", "0", "86250" }));
    // 800,000 for 강회차 and 20.5 × 200,000 = 4,100,000 for 나일용 make 4,900,000. BASIC_AMOU on the
    // next line has only the 4,100,000, because 강회차 has no stored TOT_WORK_AMOU.
    EXPECT_EQ(column(ds, "WORK_AMOU"), QStringList({ "400000", "4900000", "560000", "5860000" }));
    EXPECT_EQ(column(ds, "BASIC_AMOU"), QStringList({ "0", "4100000", "0", "4100000" }));
    // Overtime plus the unrounded bonus: 56,250 + 12,345 = 68,595.
    EXPECT_EQ(column(ds, "SUB_AMOU"), QStringList({ "30000", "68595", "0", "98595" }));
    EXPECT_EQ(shownColumn(ds, "TOT_WORK_DAY"), QStringList({ "5.0", "30.5", "7.0", "42.5" }));
    ASSERT_TRUE(locate(ds, "AFF_NAME", "합계"));
    EXPECT_EQ(value(ds, "AFF_CODE"), "0000");
}

// The department list tints its item groups by turns: the columns of a group share a tint that
// differs from the next group's; the department and pay columns keep the grid's colour.
TEST_F(LabourCostTest, CostByDepartmentTintsItsItemGroups)
{
    auto *f = searched<TfrmQGS270>();
    widgets::Grid *g = f->rdgQG160PRT;
    // Asks the model for the background of a column in the first row. An invalid colour means that
    // the column sets none and the grid's own applies.
    const auto tint = [&](const char *field) {
        return g->model()->index(0, g->columnOf(QLatin1String(field))).data(Qt::BackgroundRole).value<QColor>();
    };
    for (const char *field : { "AFF_NAME", "INWON", "TOT_PAYM_AMOU", "SUB_AMOU" })
        EXPECT_FALSE(tint(field).isValid()) << field;
    // Groups with two columns repeat the second one to fill the three places.
    const char *const groups[][3] = { { "OT_INWON", "TOT_OT_TIME", "TOT_OT_AMOU" },
        { "NI_INWON", "TOT_NI_TIME", "TOT_NI_AMOU" }, { "TOT_WORK_DAY", "WORK_AMOU", "WORK_AMOU" },
        { "TOT_HOLI_DAY", "HOLI_AMOU", "HOLI_AMOU" }, { "DAY_HOLI_INWON", "DAY_HOLI_CNT", "DAY_HOLI_AMOU" } };
    // Starts out invalid, so the first group passes the comparison with its predecessor. Only
    // neighbours are compared, which two alternating tints satisfy.
    QColor previous;
    for (const auto &group : groups) {
        SCOPED_TRACE(group[0]);
        EXPECT_TRUE(tint(group[0]).isValid());
        EXPECT_EQ(tint(group[1]), tint(group[0]));
        EXPECT_EQ(tint(group[2]), tint(group[0]));
        EXPECT_NE(tint(group[0]), previous);
        previous = tint(group[0]);
    }
}

TEST_F(LabourCostTest, CostByMonthOverAPeriod)
{
    result("202504", "16250002", { { "TOT_WORK_DAY", 1 }, { "TOT_PAYM_AMOU", 100000 } });
    // Lies before the period and must not add its 900,000 to the total.
    result("202407", "16250002", { { "TOT_WORK_DAY", 9 }, { "TOT_PAYM_AMOU", 900000 } });
    auto *f = open<TfrmQGS340>();
    f->medSearch_From_YM->setText(QStringLiteral("202504"));
    f->medSearch_To_YM->setText(QStringLiteral("202506"));
    search();
    data::DataSet &ds = *f->cdsQG160PRT;
    EXPECT_EQ(column(ds, "OCCU_MONT"), QStringList({ "202504", "202506", "합  계" }));
    // The total adds the monthly counts, so 나일용, who worked in both months, is counted twice.
    // 202505 has no results and gets no row.
    EXPECT_EQ(column(ds, "INWON"), QStringList({ "1", "6", "7" }));
    // The six results of 202506 add up to 6,420,000, including 마연수, whom the department list
    // leaves out for want of a wage row.
    EXPECT_EQ(column(ds, "TOT_PAYM_AMOU"), QStringList({ "100000", "6420000", "6520000" }));
    // The end month is checked after the start month, each with its own focus.
    dialogs.clear();
    f->medSearch_To_YM->setText(QStringLiteral("202599"));
    search();
    expectMessage("조회년월을 제대로 입력하세요.", "조건오류");
    EXPECT_EQ(QApplication::focusWidget(), f->medSearch_To_YM);
}

// The comparison goes back 365 days, not to the same calendar day: 29 February 2024 lies between,
// so 2024-03-01 leads to 2023-03-02. Going by the calendar would give 2023-03-01 and count 나작년 as
// well. The last day of a contract still counts, as 가작년 shows.
TEST_F(LabourCostTest, HeadcountComparesWithAYearBefore)
{
    // Under contract on 2023-03-02 (365 days before 2024-03-01) and not on 2024-03-01, and one
    // whose contract ended the day before.
    labourer("16229001", "가작년", "8001011234567", "0", "2021-12-01", "2022-01-01", "2023-03-02", "3300", "3300");
    labourer("16229002", "나작년", "8001021234567", "0", "2021-12-01", "2022-01-01", "2023-03-01", "3300", "3300");
    wage("16229001", "2022-01-01", "3300", "3300");
    wage("16229002", "2022-01-01", "3300", "3300");
    auto *f = open<TfrmQGS350>();
    dialogs.clear();
    f->medSearch_Date->setText(QString());
    search();
    expectMessage("조회 조건일자는 반드시 입력하세요", "입력오류");
    f->medSearch_Date->setText(QStringLiteral("20240301"));
    search();
    data::DataSet &ds = *f->cdsQG160PRT;
    EXPECT_EQ(column(ds, "AFF_DEPT_NAME"), QStringList({ "객실팀", "리프트팀", "합  계" }));
    EXPECT_EQ(column(ds, "AFF_YN"), QStringList({ "", "판관", "  " }));
    // Despite the names, PRE_CNT belongs to the date searched and LAST_CNT to the day 365 days
    // before. 가작년 appears in the second only, and CNT_CHA is the first minus the second: 0 - 1 =
    // -1 for 리프트팀.
    EXPECT_EQ(column(ds, "PRE_CNT"), QStringList({ "1", "0", "1" }));
    EXPECT_EQ(column(ds, "LAST_CNT"), QStringList({ "0", "1", "1" }));
    EXPECT_EQ(column(ds, "CNT_CHA"), QStringList({ "1", "-1", "0" }));
}

TEST_F(LabourCostTest, StatementsSplitTheDeductions)
{
    auto *f = searched<TfrmQGS140>();
    data::DataSet &ds = *f->cdsDef;
    ASSERT_EQ(ds.recordCount(), 6);
    ASSERT_TRUE(locate(ds, "LAB_NO", "16250002"));
    // On this screen DEDU_AMOU is what was withheld in all, 4,500,000 - 4,200,000, while the
    // stored column of that name comes out as D_AMOU.
    EXPECT_EQ(value(ds, "DEDU_AMOU"), "300000");
    EXPECT_EQ(value(ds, "D_AMOU"), "3000");
    // 20.5 days worked and 1.5 holiday days.
    EXPECT_EQ(shown(ds, "TOT_DAY"), "22.0");
    EXPECT_EQ(value(ds, "ADD_BONUS_AMOU"), "12345");
    // The statement hides the last seven digits, which the ledger shows in full.
    EXPECT_EQ(value(ds, "RESINO"), "950505-*******");
    EXPECT_EQ(shown(ds, "TOT_WORK_DAY"), "20.5");
}

TEST_F(LabourCostTest, HistorySelectsAndTotalsEveryMonth)
{
    // Lies far outside the dates searched below, to show that the search window picks labourers
    // and does not limit their history.
    result("202401", "16250002",
        { { "TOT_PAYM_AMOU", 100000 }, { "PAYM_AMOU", 90000 }, { "EDUC_DAY", 1 }, { "EDUC_AMOU", 5000 } });
    struct Case
    {
        bool stan;
        int basis, contract;
        const char *end;
        QStringList numbers;
    };
    // Without the check box, contract choice 1 leaves out 다실습 and choice 2 lists him alone. The
    // last case also has choice 2, but there the check box disables it along with the start date,
    // so the result is not narrowed to him.
    const Case cases[] = {
        { false, 0, 0, "2025-05-31", { "16250001", "16259999", "16250002", "16250003", "16250004", "16250005" } },
        { false, 0, 1, "2025-05-31", { "16250001", "16259999", "16250002", "16250004", "16250005" } },
        { false, 0, 2, "2025-05-31", { "16250003" } },
        { false, 1, 0, "2025-05-31", { "16259999", "16250002", "16250004", "16250005" } },
        { true, 0, 2, "2025-06-30", { "16250001", "16259999", "16250002", "16250004", "16250005" } },
    };
    auto *f = open<TfrmQGS170>();
    for (const Case &c : cases) {
        f->medOptBgnDate->setText(QStringLiteral("20250501"));
        f->medOptEndDate->setText(QString::fromLatin1(c.end).remove(u'-'));
        f->chbDate_Stan->setChecked(c.stan);
        f->rgpSelectData->setItemIndex(c.basis);
        f->rgpContract->setItemIndex(c.contract);
        // The two keys are pressed separately here, because F8 opens the conditions for input and
        // their enabled state has to be seen before F3 searches.
        driver->press(Qt::Key_F8);
        EXPECT_EQ(f->medOptBgnDate->isEnabled(), !c.stan);
        EXPECT_EQ(f->rgpContract->isEnabled(), !c.stan);
        driver->press(Qt::Key_F3);
        EXPECT_EQ(column(*f->cdsQG170MS, "LAB_NO"), c.numbers) << c.basis << c.contract << c.stan;
    }
    // 계약전 with the labourer outside the department master.
    f->chbDate_Stan->setChecked(false);
    f->rgpContract->setItemIndex(0);
    f->medOptEndDate->setText(QStringLiteral("20250531"));
    f->edt_S_Name->setText(QStringLiteral("외부"));
    search();
    ASSERT_EQ(f->cdsQG170MS->recordCount(), 1);
    EXPECT_EQ(value(*f->cdsQG170MS, "AFF_DEPT_NAME"), "");
    f->edt_S_Name->setText(QStringLiteral("다실습"));
    search();
    EXPECT_EQ(value(*f->cdsQG170MS, "CONT_NAME"), "실습");
    EXPECT_EQ(value(*f->cdsQG170MS, "LAB_BGN_DATE"), "");
    // The history: newest first, every month in the total whatever the window.
    f->edt_S_Name->setText(QStringLiteral("나일용"));
    search();
    // The history follows the master row, so after a search it belongs to the first labourer
    // listed. The reference stays in use across the later searches.
    data::DataSet &h = *f->cdsQG170DT;
    EXPECT_EQ(column(h, "OCCU_MONT"), QStringList({ "2025-06", "2024-01", "총  계" }));
    EXPECT_EQ(column(h, "TOT_PAYM_AMOU"), QStringList({ "4500000", "100000", "4600000" }));
    // Again the amount withheld: 300,000 from the first month and 100,000 - 90,000 = 10,000 from
    // the second.
    EXPECT_EQ(column(h, "DEDU_AMOU"), QStringList({ "300000", "10000", "310000" }));
    EXPECT_EQ(column(h, "D_AMOU"), QStringList({ "3000", "", "3000" }));
    // A daily wage is not a sum, so the total row carries 0 here instead of 200,000.
    EXPECT_EQ(column(h, "DAY_COST"), QStringList({ "200000", "", "0" }));
    EXPECT_EQ(column(h, "EDUC_DAY"), QStringList({ "", "1", "1" }));
    // EDUC_DAY without an amount is not shown.
    f->edt_S_Name->setText(QStringLiteral("강회차"));
    f->rgpContract->setItemIndex(0);
    f->chbDate_Stan->setChecked(true);
    // 강회차 has two labour numbers. This day selects 16240001, the one whose result holds two
    // EDUC_DAY and an amount of 0.
    f->medOptEndDate->setText(QStringLiteral("20250301"));
    search();
    ASSERT_EQ(column(*f->cdsQG170MS, "LAB_NO"), QStringList({ "16240001" }));
    EXPECT_EQ(column(h, "EDUC_DAY").first(), "");
    // Both dates are required.
    dialogs.clear();
    f->medOptEndDate->setText(QString());
    search();
    expectMessage("조회 조건일자는 반드시 입력하세요", "입력오류");
}

TEST_F(LabourCostTest, DepartmentCostsAllOrWithData)
{
    run("INSERT INTO QG130MS (OCCU_MONT, DEPT_CODE, PAY_BASI, WORK_DAY) VALUES ('202506', '2200', 1500000, 20.5)");
    // A row of another month; 3300 must not be listed for 202506 because of it.
    run("INSERT INTO QG130MS (OCCU_MONT, DEPT_CODE, PAY_BASI) VALUES ('202505', '3300', 900000)");
    auto *f = open<TfrmQGS180>();
    f->medSearch_YM->setText(QStringLiteral("202506"));
    search();
    EXPECT_EQ(column(*f->cdsDef, "R_NAME"), QStringList({ "회사―객실운영팀" }));
    EXPECT_EQ(column(*f->cdsDef, "PAY_BASI"), QStringList({ "1500000" }));
    f->rbtAllDept->setChecked(true);
    search();
    // With this choice every department appears with its full path, and those without costs in the
    // month have empty amounts, not 0.
    EXPECT_EQ(column(*f->cdsDef, "R_NAME"), QStringList({ "회사", "회사―인사팀", "회사―객실운영팀", "회사―리프트팀" }));
    EXPECT_EQ(column(*f->cdsDef, "PAY_BASI"), QStringList({ "", "", "1500000", "" }));
}

TEST_F(LabourCostTest, BankLedgerOrdersByBankDepartmentName)
{
    auto *f = open<TfrmQGS190>();
    f->medSearchPAY_YM->setText(QStringLiteral("202506"));
    search();
    data::DataSet &ds = *f->cdsDef;
    // Bank 04 comes before 11. Within a bank the order is by department and then by name, with the
    // labourer who has no department at the end, so 김외부 closes the first bank.
    EXPECT_EQ(
        column(ds, "LAB_NO"), QStringList({ "16250002", "16250004", "16259999", "16250003", "16240001", "16250005" }));
    EXPECT_EQ(column(ds, "AFF_DEPT_NAME"), QStringList({ "객실팀", "리프트팀", "", "인사팀", "객실팀", "객실팀" }));
    EXPECT_EQ(column(ds, "BANK_NAME"), QStringList({ "국민은행", "국민은행", "국민은행", "농협", "농협", "농협" }));
    EXPECT_EQ(column(ds, "RESI_NO").first(), "950505-*******");
    // An empty month lists nothing and says nothing; an invalid one is refused.
    dialogs.clear();
    f->medSearchPAY_YM->setText(QString());
    search();
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(f->RecordCount, 0);
    f->medSearchPAY_YM->setText(QStringLiteral("202500"));
    search();
    expectMessage("급상여년월을 제대로 입력하세요.", "조건오류");
}

// The prints over the month 2025-07 of five labourers in two departments: 2200 (강회차, 나일용 with
// a half day, 마연수) and 3300 (강회차 16250001, 라계절).
class LabourCostPrintTest : public LabourCostTest
{
protected:
    // The results of 202506 remain in the table. The prints use a month of their own, so none of
    // them can slip into the totals.
    void SetUp() override
    {
        LabourCostTest::SetUp();
        const char *rows[][3] = { { "16240001", "10", "800000" }, { "16250002", "20.5", "4100000" },
            { "16250005", "2", "160000" }, { "16250001", "3", "240000" }, { "16250004", "1", "80000" } };
        // Gross and paid amounts are equal, so nothing is withheld, and a sum over either column
        // gives the same figure.
        for (const auto &r : rows)
            result("202507", QLatin1String(r[0]),
                { { "TOT_WORK_DAY", QString::fromLatin1(r[1]).toDouble() }, { "TOT_WORK_AMOU", QLatin1String(r[2]) },
                    { "TOT_PAYM_AMOU", QLatin1String(r[2]) }, { "PAYM_AMOU", QLatin1String(r[2]) } });
    }
};

TEST_F(LabourCostPrintTest, LedgerByDepartment)
{
    auto *f = searched<TfrmQGS160>(QStringLiteral("202507"));
    ASSERT_EQ(f->RecordCount, 5);
    // The test owns the form, and the report and its pages live inside it. The references taken
    // below end when the form is replaced further down, which is why the later lines go through
    // `form` again.
    std::unique_ptr<TfrmQGP160> form = f->createPrintForm();
    // The screen's sort decides the layout: department order gives this form with groups, number
    // order the plain one checked in the next test.
    ASSERT_NE(dynamic_cast<TfrmQGP160_1 *>(form.get()), nullptr);
    const print::Report &report = form->qrpReport;
    // 17 by 11 inches in millimetres, the paper used unless A3 is chosen.
    EXPECT_NEAR(report.paperSize().width(), 431.8, 0.1);
    EXPECT_NEAR(report.paperSize().height(), 279.4, 0.1);
    // Each department starts its own page.
    ASSERT_EQ(report.pageCount(), 2);
    const auto &pages = report.pages();
    EXPECT_EQ(pages.at(0).text(QStringLiteral("qrlTitle")), "2025-07 노무비 대장");
    // The date printed lies five years after the day of printing, so it is computed here and not
    // written as a constant.
    EXPECT_EQ(pages.at(0).text(QStringLiteral("qrlDis_date")), QDate::currentDate().addYears(5).toString(Qt::ISODate));
    EXPECT_EQ(pages.at(0).text(QStringLiteral("qrlAFFR_NAME")), "회사―객실운영팀");
    EXPECT_EQ(pages.at(0).text(QStringLiteral("qrlGroupCountCaption")), "합계 인원");
    EXPECT_EQ(pages.at(0).text(QStringLiteral("qrlGroupCount")), "3");
    EXPECT_EQ(pages.at(0).text(QStringLiteral("qrlGroupCountUnit")), "명");
    EXPECT_EQ(pages.at(0).text(QStringLiteral("qrlGroupTOT_WORK_DAY")), "32.5");
    // 800,000 + 4,100,000 + 160,000. With the 320,000 of the second department this gives the
    // grand total of 5,380,000 on the last page.
    EXPECT_EQ(pages.at(0).text(QStringLiteral("qrlGroupTOT_PAYM_AMOU")), "5,060,000");
    // The detail item is placed once for each labourer under the same name, so the page's items
    // are walked to collect them all in print order.
    QStringList days;
    for (const auto &placed : pages.at(0).items)
        if (placed.item->name() == u"qrlTOT_WORK_DAY")
            days << placed.text;
    EXPECT_EQ(days, QStringList({ "10", "20.5", "2" }));
    EXPECT_EQ(pages.at(1).text(QStringLiteral("qrlGroupCount")), "2");
    EXPECT_EQ(pages.at(1).text(QStringLiteral("qrlGroupTOT_PAYM_AMOU")), "320,000");
    EXPECT_EQ(pages.at(1).text(QStringLiteral("qrlTotCountCaption")), "총계 인원");
    EXPECT_EQ(pages.at(1).text(QStringLiteral("qrlTotCount")), "5");
    EXPECT_EQ(pages.at(1).text(QStringLiteral("qrlTotTOT_PAYM_AMOU")), "5,380,000");
    EXPECT_EQ(pages.at(1).text(QStringLiteral("qrlPageTotal")), "2");
    // The screen's cursor has not moved.
    EXPECT_EQ(f->cdsQG160PRT->recNo(), 1);
    const QString dir = printDir();
    EXPECT_TRUE(form->qrpReport.exportPdf(dir + QStringLiteral("/QGP160_1.pdf")));
    EXPECT_TRUE(form->qrpReport.renderPage(0, 60).save(dir + QStringLiteral("/QGP160_1_page1.png")));
    // A3: 30 mm side margins on this form.
    f->rbtPrintA3->setChecked(true);
    form = f->createPrintForm();
    EXPECT_NEAR(form->qrpReport.paperSize().width(), 420, 0.1);
    // 420 less 30 on each side.
    EXPECT_NEAR(form->qrpReport.contentWidth(), 360, 0.1);
}

TEST_F(LabourCostPrintTest, LedgerInOrderOnA3)
{
    auto *f = open<TfrmQGS160>();
    f->medSearch_YM->setText(QStringLiteral("202507"));
    f->rgpSort->setItemIndex(1);
    f->rbtPrintA3->setChecked(true);
    search();
    std::unique_ptr<TfrmQGP160> form = f->createPrintForm();
    ASSERT_NE(dynamic_cast<TfrmQGP160_2 *>(form.get()), nullptr);
    const print::Report &report = form->qrpReport;
    EXPECT_NEAR(report.paperSize().width(), 420, 0.1);
    // The margins of this form take 80 mm together, against 60 on the form with groups.
    EXPECT_NEAR(report.contentWidth(), 340, 0.1);
    ASSERT_EQ(report.pageCount(), 1);
    const auto &page = report.pages().at(0);
    EXPECT_EQ(page.text(QStringLiteral("qrlConditionCaption")), "조건 : ");
    EXPECT_EQ(page.text(QStringLiteral("qrlCondition")), "노무번호");
    // There are no groups in this order, so the group count yields an empty text and the grand
    // total stands alone.
    EXPECT_EQ(page.text(QStringLiteral("qrlGroupCount")), QString());
    EXPECT_EQ(page.text(QStringLiteral("qrlTotCount")), "5");
    EXPECT_EQ(page.text(QStringLiteral("qrlLAB_NO")), "16240001");
    EXPECT_EQ(page.text(QStringLiteral("qrlAFF_NAME")), "객실운영팀");
    const QString dir = printDir();
    EXPECT_TRUE(form->qrpReport.exportPdf(dir + QStringLiteral("/QGP160_2.pdf")));
    EXPECT_TRUE(form->qrpReport.renderPage(0, 60).save(dir + QStringLiteral("/QGP160_2_page1.png")));
}

// Printing asks first ("[A3] " in front on A3 for the ledger); preview asks nothing.
TEST_F(LabourCostPrintTest, PrintAsksAndPreviewDoesNot)
{
    struct Case
    {
        const char *program;
        bool a3;
        const char *question;
    };
    // `a3` matters for the ledger only; the other two screens are printed without choosing a
    // paper.
    const Case cases[] = { { "QGS160", true, "[A3] 출력 하시겠습니까?" }, { "QGS160", false, "출력 하시겠습니까?" },
        { "QGS140", false, "출력 하시겠습니까?" }, { "QGS190", false, "출력 하시겠습니까?" } };
    for (const Case &c : cases) {
        const QString program = QLatin1String(c.program);
        if (program == u"QGS160") {
            auto *f = searched<TfrmQGS160>(QStringLiteral("202507"));
            f->rbtPrintA3->setChecked(c.a3);
        } else if (program == u"QGS140") {
            searched<TfrmQGS140>(QStringLiteral("202507"));
        } else {
            auto *f = open<TfrmQGS190>();
            f->medSearchPAY_YM->setText(QStringLiteral("202507"));
            search();
        }
        dialogs.clear();
        // The answer has to be waiting before the key is pressed, since the question opens during
        // the key press. No also stops the printing itself.
        dialogs.answer(QMessageBox::No);
        driver->press(Qt::Key_F11);
        ASSERT_EQ(dialogs.shown().size(), 1) << c.program;
        EXPECT_EQ(dialogs.shown().first().text, QString::fromUtf8(c.question));
        EXPECT_EQ(dialogs.shown().first().caption, QStringLiteral("출력"));
        dialogs.clear();
        // Closes the preview window at once, which would otherwise wait for a user.
        dialogs.answerDialog([](QDialog &) { return 0; });
        driver->click(QStringLiteral("bbtPreview"));
        // Other dialogs may appear here, so only the caption of the print question is ruled out.
        for (const auto &shown : dialogs.shown())
            EXPECT_NE(shown.caption, QStringLiteral("출력")) << c.program;
    }
}

TEST_F(LabourCostPrintTest, StatementsOnePerLabourer)
{
    // The filter below takes the numbers starting with 1625000; without 마연수 it leaves the three
    // labourers expected.
    run("DELETE FROM QG120MS WHERE OCCU_MONT = '202507' AND LAB_NO = '16250005'");
    auto *f = open<TfrmQGS140>();
    f->medSearch_YM->setText(QStringLiteral("202507"));
    f->edt_S_Name->setText(QStringLiteral("1625000"));
    search();
    ASSERT_EQ(f->RecordCount, 3);
    std::unique_ptr<TfrmQGP140> form = f->createPrintForm();
    const print::Report &report = form->qrpReport;
    ASSERT_GE(report.pageCount(), 1);
    // The statements may share pages, so the items are gathered over the whole report and not page
    // by page.
    QStringList names, months, days;
    int closings = 0;
    for (const auto &page : report.pages())
        for (const auto &placed : page.items) {
            const QString &name = placed.item->name();
            if (name == u"qrlLAB_K_NAME")
                names << placed.text;
            else if (name == u"qrlPrtMonth")
                months << placed.text;
            else if (name == u"qrlTOT_DAY")
                days << placed.text;
            else if (name == u"qrsBottom")
                ++closings;
            // No page header or footer.
            EXPECT_NE(name, QStringLiteral("qrlPageTotal"));
            EXPECT_NE(name, QStringLiteral("qrlTitle"));
        }
    // Department order and then name: 나일용 of 2200 comes before the two of 3300.
    EXPECT_EQ(names, QStringList({ "나일용", "강회차", "라계절" }));
    EXPECT_EQ(months, QStringList({ "2025-07", "2025-07", "2025-07" }));
    EXPECT_EQ(days, QStringList({ "20.5", "3.0", "1.0" }));
    // The closing item appears once at the very end and not under each statement.
    EXPECT_EQ(closings, 1);
    const QString dir = printDir();
    EXPECT_TRUE(form->qrpReport.exportPdf(dir + QStringLiteral("/QGP140.pdf")));
    EXPECT_TRUE(form->qrpReport.renderPage(0, 60).save(dir + QStringLiteral("/QGP140_page1.png")));
}

TEST_F(LabourCostPrintTest, BankLedgerPerBank)
{
    auto *f = open<TfrmQGS190>();
    f->medSearchPAY_YM->setText(QStringLiteral("202507"));
    search();
    std::unique_ptr<TfrmQGP190> form = f->createPrintForm();
    const print::Report &report = form->qrpReport;
    // One page for each bank.
    ASSERT_EQ(report.pageCount(), 2);
    const auto &pages = report.pages();
    EXPECT_EQ(pages.at(0).text(QStringLiteral("qrlTitle")), "2025-07  노무자 예입 (지급) 명세서");
    // One month after the day of printing, unlike the ledger's five years.
    EXPECT_EQ(pages.at(0).text(QStringLiteral("qrlDis_date")), QDate::currentDate().addMonths(1).toString(Qt::ISODate));
    EXPECT_EQ(pages.at(0).text(QStringLiteral("qrlBANK_NAME")), "국민은행");
    EXPECT_EQ(pages.at(0).text(QStringLiteral("qrlCountCaption")), "인원수:");
    EXPECT_EQ(pages.at(0).text(QStringLiteral("qrlCount")), "2");
    EXPECT_EQ(pages.at(0).text(QStringLiteral("qrlSumCaption")), "합계액 :");
    // 4,100,000 for 나일용 and 80,000 for 라계절.
    EXPECT_EQ(pages.at(0).text(QStringLiteral("qrlSumPAYM_AMOU")), "4,180,000");
    EXPECT_EQ(pages.at(0).text(QStringLiteral("qrlConfirm1")),
        "상기와 같이 당 은행에 입금 (                          ) 되었음을 확인함");
    EXPECT_EQ(pages.at(1).text(QStringLiteral("qrlBANK_NAME")), "농협");
    EXPECT_EQ(pages.at(1).text(QStringLiteral("qrlCount")), "3");
    // 800,000 + 160,000 + 240,000. Both labour numbers of 강회차 are paid through this bank and count
    // as two of the three.
    EXPECT_EQ(pages.at(1).text(QStringLiteral("qrlSumPAYM_AMOU")), "1,200,000");
    EXPECT_EQ(pages.at(1).text(QStringLiteral("qrlPageTotal")), "2");
    const QString dir = printDir();
    EXPECT_TRUE(form->qrpReport.exportPdf(dir + QStringLiteral("/QGP190.pdf")));
    EXPECT_TRUE(form->qrpReport.renderPage(0, 60).save(dir + QStringLiteral("/QGP190_page1.png")));
}

} // namespace
