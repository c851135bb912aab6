/*
 * Drives the two leaving settlement screens against a test database that holds two leavers with
 * known pay results, and checks lists, starting rates, messages and stored rows. F3 fills
 * cdsQG125MS for the month; from there bbtCreateWork writes the employment back pay to QG120DT,
 * and BitBtn1 stores the settlement in QG120TM. Once QG120TM holds the month, a later search lists
 * those stored rows. The tests therefore fill the boxes before F3 and open the screen again to see
 * what was stored.
 */
#include "database/procs/labour/pay/LeavingInsurance.h"
#include "labour/pay/QGI128.h"
#include "labour/pay/QGI340.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/widgets/Controls.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/support/LabourScreenFixture.h"

using namespace insa;

namespace {

// Two leavers of the labourer month 2025-06 (2025-05-16 .. 2025-06-15): X1 16249001 (start
// 2024-03-05) and X2 16249002 (start 2025-02-01), with their pay results of 2024 and 2025.
class LeavingSettlementTest : public test::LabourScreenFixture
{
protected:
    void SetUp() override
    {
        LabourScreenFixture::SetUp();
        // Rates are stored in percent and come back as fractions, 0.8 as 0.008. The second row has
        // no end date, so it stays in force for later days.
        run("INSERT INTO QH010MS (FROM_DATE, TODA_DATE, UNEM_RATE) VALUES ('2024-01-01', '2024-12-31', 0.8), "
            "('2025-01-01', NULL, 0.9)");
        // The care share of the health premium: in force at the end of 2025 is the row of 2024.
        run("DELETE FROM QH027MS WHERE PARM_CODE = 'LTC_SHARE'");
        // The row of July 2008 gives a first year that is covered in part, and the row of 2026 is
        // there to be passed over when 2025 is asked for.
        run("INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, RATE) VALUES ('2008-07-01', 'LTC_SHARE', 1, 4.05), "
            "('2024-01-01', 'LTC_SHARE', 1, 12.9506), ('2026-01-01', 'LTC_SHARE', 1, 13.1405)");
        // Both leaving dates lie inside the labourer month. The start dates steer the month
        // counts: 2024-03-05 reaches into the year before, 2025-02-01 does not, so the second
        // labourer's last-year figures come out as 0.
        labourer("16249001", "일퇴직", "8001011234561", "1", "2024-02-01", "2024-03-05", "2025-06-10", "2200", "2200");
        labourer("16249002", "이퇴직", "8101011234561", "2", "2025-01-20", "2025-02-01", "2025-06-01", "3300", "3300");
        result("202412", "16249001", 9'000'000, 250'000, 70'000);
        result("202505", "16249001", 6'000'000, 200'000, 50'000);
        result("202505", "16249002", 5'000'000, 150'000, 40'000);
        // A result of another year adds nothing; a labourer who leaves outside the month is not listed.
        result("202301", "16249001", 1'000'000, 1'000, 1'000);
        result("202505", "16250004", 1'000'000, 1'000, 1'000);
    }
    // The fixed values matter to the expectations: TAX_ANNU 1000 comes back as THIS_YEAR_ANNU, the
    // year sums must come out right beside a NULL RETR_UNEM, and 'N' leaves the month open for
    // writing.
    void result(const char *month, const char *labNo, qint64 pay, qint64 health, qint64 employment)
    {
        run(QStringLiteral("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, TOT_PAYM_AMOU, TAX_MEDI, RETR_MEDI, TAX_UNEM, "
                           "RETR_UNEM, TAX_ANNU, PAY_CLOSE_YN) VALUES (:pM, :pL, :pPAY, :pH, 0, :pE, NULL, 1000, 'N')"),
            { { "pM", QString::fromLatin1(month) }, { "pL", QString::fromLatin1(labNo) }, { "pPAY", pay },
                { "pH", health }, { "pE", employment } });
    }
    // Opens the screen and overwrites the month and the four rates it started with, so that the
    // figures do not depend on today's date. It does not search; the caller presses F3 after any
    // further change.
    TfrmQGI340 *openQGI340()
    {
        auto *f = open<TfrmQGI340>();
        f->medSearch_YM->setText(QStringLiteral("202506"));
        // Differs from year_rate on purpose. Last year's employment back pay takes this year's
        // rate: 9,000,000 x 0.009 = 81,000, less 70,000 withheld, is 11,000; with 0.008 it would
        // be 2,000.
        f->pre_rate->setText(QStringLiteral("0.008"));
        f->year_rate->setText(QStringLiteral("0.009"));
        f->pre_medi_rate->setText(QStringLiteral("0.03545"));
        f->year_medi_rate->setText(QStringLiteral("0.03545"));
        return f;
    }
    // Turns the dataset into one text per record, cells joined by '|' in the order of the given
    // names. An empty field leaves nothing between two bars, and the record order counts in the
    // comparison.
    QStringList listed(data::DataSet *ds, const QStringList &fields)
    {
        QStringList out;
        for (int r = 0; r < ds->recordCount(); ++r) {
            QStringList cells;
            for (const QString &f : fields)
                cells << ds->textAt(r, ds->fieldByName(f).index());
            out << cells.join(u'|');
        }
        return out;
    }
    QStringList rows(const QString &sql)
    {
        db::Query q(db(), sql);
        q.exec();
        QStringList out;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.fieldCount(); ++i)
                cells << q.str(i);
            out << cells.join(u'|');
        }
        return out;
    }
    // The order here fixes the position of each number in the expected texts; a column added or
    // moved changes them all.
    const QStringList computed { "LAB_NO", "LAST_YEAR_TOT", "THIS_YEAR_TOT", "LAST_CAL_MONT", "YEAR_CAL_MONT",
        "LAST_CNT_MONT", "YEAR_CNT_MONT", "YEAR_YO_CNT", "LAST_TOT_AMT", "YEAR_TOT_AMT", "TOT_MEDI_AMT",
        "TOT_UNEM_AMT" };
};

TEST_F(LeavingSettlementTest, ListsTheLeaversOfTheMonthWithTheirSettlement)
{
    TfrmQGI340 *f = openQGI340();
    driver->press(Qt::Key_F3);
    // For the first labourer, health back pay is 319,050 - 250,000 = 69,050 for last year plus
    // 240,240 - 200,000 = 40,240 for this year, together 109,290; employment is 11,000 + 4,000 =
    // 15,000. The second has this year alone: 200,200 - 150,000 = 50,200 and 45,000 - 40,000 =
    // 5,000.
    EXPECT_EQ(listed(f->cdsQG125MS, computed),
        (QStringList { "16249001|9000000|6000000|9|6|9|6|6|319050|240240|109290|15000",
            "16249002|0|5000000|0|5|0|5|5|0|200200|50200|5000" }));
    // The typed last-year rate is kept in the record although the employment figures above come
    // from year_rate.
    EXPECT_EQ(f->cdsQG125MS->fieldByName(QStringLiteral("PRE_RATE")).asString(), "0.008");
    EXPECT_EQ(f->RecordCount, 2);

    // The listing screen shows the same leavers with their year sums and computes nothing.
    auto *g = open<TfrmQGI128>();
    g->medSearch_YM->setText(QStringLiteral("202506"));
    driver->press(Qt::Key_F3);
    EXPECT_EQ(listed(g->cdsQG125MS,
                  { "LAB_NO", "LAST_YEAR", "THIS_YEAR", "LAST_YEAR_TOT", "THIS_YEAR_MEDI", "THIS_YEAR_ANNU" }),
        (QStringList { "16249001|2024|2025|9000000|200000|1000", "16249002|2024|2025|0|150000|1000" }));
    // The listing's dataset lacks the back pay field altogether, rather than holding it empty.
    EXPECT_EQ(g->cdsQG125MS->findField(QStringLiteral("TOT_UNEM_AMT")), nullptr);
    EXPECT_FALSE(g->bbtEdit->isEnabled());
}

TEST_F(LeavingSettlementTest, ReadsTheCareShareOfEachYearAndTheEmploymentRates)
{
    const struct
    {
        int year;
        const char *rate;
        int fromMonth;
    } cases[]
        = { { 2007, "", 1 }, { 2008, "4.05", 7 }, { 2023, "4.05", 1 }, { 2025, "12.9506", 1 }, { 2026, "13.1405", 1 } };
    // 2007 lies before the first row and has no rate. 2008 starts with the row of 1 July, hence
    // month 7; by 2023 the same row has been in force since an earlier year, so the share counts
    // from January.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.year);
        const labour::pay::CareShare share = labour::pay::careShareOf(db(), c.year);
        EXPECT_EQ(share.rate ? share.rate->toString() : QString(), QLatin1String(c.rate));
        EXPECT_EQ(share.fromMonth, c.fromMonth);
    }
    // The end date still belongs to its row: 2024-12-31 finds 0.8 percent. A day before the first
    // row gives no value instead of zero.
    EXPECT_EQ(labour::pay::employmentRateAt(db(), QStringLiteral("2024-12-31"))->toString(), "0.008");
    EXPECT_EQ(labour::pay::employmentRateAt(db(), QStringLiteral("2025-06-15"))->toString(), "0.009");
    EXPECT_FALSE(labour::pay::employmentRateAt(db(), QStringLiteral("2023-12-31")).has_value());
    // The screen starts with them for the current month's year.
    TfrmQGI340 *f = open<TfrmQGI340>();
    EXPECT_EQ(f->pre_rate->text(), "0.009");
    EXPECT_EQ(f->year_rate->text(), "0.009");
}

// Both screens start their boxes at the rates in force for the year of the current month: the
// year before's at its 31 December, the year's in the month. Every rate differs from the others,
// so that a box showing another year's or another insurance's rate fails.
TEST_F(LeavingSettlementTest, BothScreensStartWithTheRatesInForceForTheMonthsYear)
{
    // The month comes from a freshly opened screen, and the rates below are laid around its year,
    // so the test holds in whatever year it runs.
    const QString month = open<TfrmQGI128>()->medSearch_YM->text();
    const int year = month.left(4).toInt();
    const auto day = [year](int offset, const char *monthDay) {
        return QStringLiteral("%1-%2").arg(year + offset).arg(QLatin1String(monthDay));
    };
    run("DELETE FROM QH010MS");
    // The row of the following year, 0.77, catches a lookup that takes the newest row instead of
    // the one in force.
    run("INSERT INTO QH010MS (FROM_DATE, TODA_DATE, UNEM_RATE) VALUES (:pA, :pAE, 0.85), (:pB, :pBE, 0.95), (:pC, "
        "NULL, "
        "0.77)",
        { { "pA", day(-1, "01-01") }, { "pAE", day(-1, "12-31") }, { "pB", day(0, "01-01") },
            { "pBE", day(0, "12-31") }, { "pC", day(1, "01-01") } });
    run("DELETE FROM QH027MS WHERE PARM_CODE = 'HINS_RATE'");
    run("INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, RATE) VALUES (:pA, 'HINS_RATE', 1, 3.43), (:pB, "
        "'HINS_RATE', 1, 3.595), (:pC, 'HINS_RATE', 1, 4.1)",
        { { "pA", day(-1, "01-01") }, { "pB", day(0, "01-01") }, { "pC", day(1, "01-01") } });

    // Both screens are handled through LeavingSettlementForm. They are opened inside the loop,
    // after the rates are stored, because the boxes are filled on opening.
    const struct
    {
        const char *screen;
        std::function<LeavingSettlementForm *()> open;
        const char *health[2];
    } cases[] = { { "QGI340", [this] { return open<TfrmQGI340>(); }, { "0.0343", "0.03595" } },
        { "QGI128", [this] { return open<TfrmQGI128>(); }, { "", "" } } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.screen);
        LeavingSettlementForm *f = c.open();
        EXPECT_EQ(f->medSearch_YM->text(), month);
        EXPECT_EQ(f->pre_rate->text(), "0.0085");
        EXPECT_EQ(f->year_rate->text(), "0.0095");
        // The listing screen has no health boxes.
        EXPECT_EQ(f->pre_medi_rate ? f->pre_medi_rate->text() : QString(), QLatin1String(c.health[0]));
        EXPECT_EQ(f->year_medi_rate ? f->year_medi_rate->text() : QString(), QLatin1String(c.health[1]));
    }

    // Without a health figure the health boxes start empty.
    run("DELETE FROM QH027MS WHERE PARM_CODE = 'HINS_RATE'");
    // The employment box keeps its 0.0095, which shows that a missing health rate does not disturb
    // the other lookup.
    TfrmQGI340 *f = open<TfrmQGI340>();
    EXPECT_EQ(f->pre_medi_rate->text(), "");
    EXPECT_EQ(f->year_medi_rate->text(), "");
    EXPECT_EQ(f->year_rate->text(), "0.0095");
}

TEST_F(LeavingSettlementTest, RefusesAMonthOrARateThatIsNoNumber)
{
    // The rows spoil one box at a time, the others keeping the valid values of openQGI340, so the
    // single message names the right cause. A decimal comma and an empty box are both refused.
    const struct
    {
        const char *month, *rate, *message;
    } cases[] = { { "202513", "0.009", "급상여년월을 제대로 입력하세요." },
        { "202506", "0,009", "요율을 제대로 입력하세요." }, { "202506", "", "요율을 제대로 입력하세요." } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.month);
        TfrmQGI340 *f = openQGI340();
        f->medSearch_YM->setText(QLatin1String(c.month));
        f->year_rate->setText(QLatin1String(c.rate));
        // Drops messages from opening the screen, so that the comparison sees those of the search.
        dialogs.clear();
        driver->press(Qt::Key_F3);
        EXPECT_EQ(dialogs.texts(), QStringList { QString::fromUtf8(c.message) });
        EXPECT_EQ(f->Mode, 0);
    }
}

TEST_F(LeavingSettlementTest, WritesTheEmploymentBackPayOnceWithOneDuplicateMessagePerLabourer)
{
    TfrmQGI340 *f = openQGI340();
    driver->press(Qt::Key_F3);
    dialogs.clear();
    f->bbtCreateWork->click();
    // RETR_UNEM receives the total of both years, 15,000 and 5,000, while RETR_MEDI stays 0: the
    // health back pay is not written by this button.
    EXPECT_EQ(rows("SELECT OCCU_MONT, LAB_NO, RETR_MEDI, RETR_UNEM, U_EMP_NO FROM QG120DT ORDER BY LAB_NO"),
        (QStringList { "202506|16249001|0|15000|10240001", "202506|16249002|0|5000|10240001" }));
    EXPECT_EQ(dialogs.texts(), QStringList { "전체 등록자료 생성이 완료 되었습니다." });
    EXPECT_EQ(dialogs.waitTexts(), QStringList { "전체 등록자료 생성중 입니다." });

    f = openQGI340();
    driver->press(Qt::Key_F3);
    dialogs.clear();
    f->bbtCreateWork->click();
    // A duplicate does not stop the run: it reports each labourer in list order and still ends
    // with the completion message, and the table keeps its two rows.
    EXPECT_EQ(dialogs.texts(),
        (QStringList { "성명 : [일퇴직] \r은 이미 등록되었습니다.", "성명 : [이퇴직] \r은 이미 등록되었습니다.",
            "전체 등록자료 생성이 완료 되었습니다." }));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QG120DT"), QStringList { "2" });
}

TEST_F(LeavingSettlementTest, AFailedOrClosedRunWritesNothing)
{
    // The second row fails: the first one's row does not stay.
    EXPECT_ANY_THROW(labour::pay::writeEmploymentBackPay(
        db(), QStringLiteral("202506"), { { "16249001", 15'000 }, { "16299999", 5'000 } }, { "10240001", "1" }));
    // The failed call must also have ended its own transaction, or the next statements would run
    // inside it.
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QG120DT"), QStringList { "0" });
    // A closed month is refused.
    run("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, PAY_CLOSE_YN) VALUES ('202506', '16250001', 'Y')");
    // The closed row belongs to another labourer, so one closed result is enough to close the
    // month for everyone.
    EXPECT_ANY_THROW(labour::pay::writeEmploymentBackPay(
        db(), QStringLiteral("202506"), { { "16249001", 15'000 } }, { "10240001", "1" }));
    EXPECT_EQ(rows("SELECT COUNT(*) FROM QG120DT"), QStringList { "0" });
}

TEST_F(LeavingSettlementTest, StoredSettlementsAreListedAndEdited)
{
    TfrmQGI340 *f = openQGI340();
    driver->press(Qt::Key_F3);
    // Freshly computed rows cannot be edited; they have to be stored first.
    EXPECT_FALSE(f->bbtEdit->isEnabled());
    dialogs.clear();
    f->BitBtn1->click();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
    // YEAR_TOT_UNEM holds the amount withheld, 50,000, not the back pay of 4,000.
    EXPECT_EQ(rows("SELECT LAB_NO, LAST_TOT_PAY, YEAR_TOT_PAY, LAST_CNT_MONT, YEAR_TOT_AMT, YEAR_TOT_UNEM, "
                   "TOT_MEDI_AMT FROM QG120TM WHERE OCCU_MONT = '202506' ORDER BY LAB_NO"),
        (QStringList { "16249001|9000000|6000000|9|240240|50000|109290", "16249002|0|5000000|0|200200|40000|50200" }));
    // A second time each one is a duplicate.
    dialogs.clear();
    f->BitBtn1->click();
    EXPECT_EQ(dialogs.texts().size(), 2);

    // A new search of the month lists the stored rows, without pension and employment back pay.
    f = openQGI340();
    driver->press(Qt::Key_F3);
    EXPECT_EQ(listed(f->cdsQG125MS,
                  { "LAB_NO", "LAST_YEAR_TOT", "THIS_YEAR_UNEM", "YEAR_TOT_AMT", "TOT_UNEM_AMT", "LAST_YEAR_ANNU" }),
        (QStringList { "16249001|9000000|50000|240240||", "16249002|0|40000|200200||" }));
    // The stored rows carry no employment back pay, so there is nothing for this button to write.
    EXPECT_FALSE(f->bbtCreateWork->isEnabled());
    ASSERT_TRUE(f->bbtEdit->isEnabled());
    // F5 starts the edit and F2 saves it. The change lands on 16249001, the first record of the
    // list.
    driver->press(Qt::Key_F5);
    driver->type(QStringLiteral("dbeTHIS_YEAR_TOT"), QStringLiteral("6100000"));
    driver->press(Qt::Key_F2);
    EXPECT_EQ(f->Mode, 1) << dialogs.texts().join(u'|').toStdString();
    EXPECT_EQ(rows("SELECT YEAR_TOT_PAY, U_EMP_NO FROM QG120TM WHERE LAB_NO = '16249001'"),
        QStringList { "6100000|10240001" });
}

} // namespace
