#include "database/procs/labour/Procedures.h"
#include "database/procs/labour/pay/LabourPayCalc.h"
#include "database/procs/labour/pay/LabourPayRun.h"
#include "platform/db/DbError.h"
#include "platform/db/StoredProc.h"
#include "tests/labour/pay/LabourPayData.h"
#include "tests/support/LabourFixture.h"

using namespace insa;
using namespace insa::labour::pay;

namespace {

class LabourPayRunTest : public test::LabourFixture
{
protected:
    void SetUp() override
    {
        LabourFixture::SetUp();
        test::payMonth(db());
    }

    int settle(const QString &payDate = QStringLiteral("2025-06-25"), const QString &month = QStringLiteral("2025-06"))
    {
        return runLabourPay(db(), { month, payDate, { QStringLiteral("10240001"), QStringLiteral("10.0.0.9") } });
    }

    // The month's rows as "LAB_NO column=value ..." for the columns asked, in number order.
    QStringList rows(const QStringList &columns, const QString &month = QStringLiteral("202506"))
    {
        db::Query q(db(),
            QStringLiteral("SELECT LAB_NO, %1 FROM QG120MS WHERE OCCU_MONT = :pMONT ORDER BY LAB_NO")
                .arg(columns.join(QStringLiteral(", "))));
        q.bind(QStringLiteral("pMONT"), month);
        q.exec();
        QStringList out;
        while (q.next()) {
            QString line = q.str(0);
            for (int i = 0; i < columns.size(); ++i)
                line += u' ' + columns.at(i) + u'=' + q.decimal(i + 1).toString();
            out << line;
        }
        return out;
    }

    QString one(const QString &labNo, const QString &column)
    {
        return db::Query::scalar(db(),
            QStringLiteral("SELECT %1 FROM QG120MS WHERE OCCU_MONT = '202506' AND LAB_NO = :pNO").arg(column),
            { { QStringLiteral("pNO"), labNo } });
    }

    qint64 amount(const QString &labNo, const QString &column) { return one(labNo, column).toLongLong(); }

    // What the server's reckoning of each row of the month finds off (insa_labour_pay_mismatch, by
    // which it judges a user's rows), "LAB_NO -" where it agrees; PostgreSQL only.
    QString serverMismatches()
    {
        return db::Query::scalar(db(),
            "SELECT string_agg(LAB_NO || ' ' || COALESCE(insa_labour_pay_mismatch(to_jsonb(Q)), '-'), ', '"
            " ORDER BY LAB_NO) FROM QG120MS Q WHERE OCCU_MONT = '202506'");
    }
    static constexpr const char *kServerAgrees = "16259001 -, 16259002 -, 16259003 -";

    int monthRows(const QString &month = QStringLiteral("202506"))
    {
        return db::Query::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM QG120MS WHERE OCCU_MONT = :pMONT"),
            { { QStringLiteral("pMONT"), month } })
            .toInt();
    }
};

TEST_F(LabourPayRunTest, WorkedExamplesOfTheMonth)
{
    // The three labourers of the month; those of the fixture have neither days nor inputs.
    EXPECT_EQ(settle(), 3);
    const struct
    {
        const char *labNo, *column;
        qint64 value;
    } cases[] = {
        // W1: every part of the pay and the deductions.
        { "16259001", "TOT_WORK_AMOU", 3800000 },
        { "16259001", "TOT_HOLI_AMOU", 200000 },
        { "16259001", "TOT_OT_AMOU", 375000 },
        { "16259001", "TOT_NI_AMOU", 50000 },
        { "16259001", "DAY_HOLI_AMOU", 300000 },
        { "16259001", "ALLW_FOOD_AMOU", 100000 },
        { "16259001", "ALLW_AMOU", 0 },
        { "16259001", "ADD_BONUS_AMOU", 0 },
        { "16259001", "TOT_PAYM_AMOU", 4825000 },
        { "16259001", "TAX_UNEM", 42520 },
        { "16259001", "TAX_ANNU", 225000 },
        { "16259001", "TAX_MEDI", 177250 },
        { "16259001", "TAX_INCM", 42520 },
        { "16259001", "TAX_RESD", 4250 },
        { "16259001", "DEDU_AMOU", 20000 },
        { "16259001", "DEDU_HAIR_AMOU", 12000 },
        { "16259001", "EQUI_AMOU", 0 },
        { "16259001", "PAYM_AMOU", 4301460 },
        // W2, the leaver: his rest days and his unreturned equipment.
        { "16259002", "TOT_WORK_AMOU", 3300000 },
        { "16259002", "PAYM_HOLI", 440000 },
        { "16259002", "TOT_PAYM_AMOU", 3740000 },
        { "16259002", "TAX_UNEM", 33660 },
        { "16259002", "TAX_ANNU", 297000 },
        { "16259002", "TAX_MEDI", 233970 },
        { "16259002", "TAX_INCM", 40230 },
        { "16259002", "TAX_RESD", 4020 },
        { "16259002", "EQUI_AMOU", 30000 },
        { "16259002", "PAYM_AMOU", 3101120 },
        // W3: the sixth day of a week.
        { "16259003", "ADD_BONUS_AMOU", 100000 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(amount(QLatin1String(c.labNo), QLatin1String(c.column)), c.value) << c.labNo << ' ' << c.column;
    EXPECT_EQ(rows({ "TOT_WORK_DAY", "TOT_HOLI_DAY", "TOT_OT_TIME", "TOT_NI_TIME", "DAY_HOLI_CNT", "ACCU_HOLI",
                  "ADD_BONUS_DAY" }),
        QStringList({ "16259001 TOT_WORK_DAY=19 TOT_HOLI_DAY=1 TOT_OT_TIME=10 TOT_NI_TIME=4 DAY_HOLI_CNT=1.5 "
                      "ACCU_HOLI=0 ADD_BONUS_DAY=0",
            "16259002 TOT_WORK_DAY=15 TOT_HOLI_DAY=0 TOT_OT_TIME=0 TOT_NI_TIME=0 DAY_HOLI_CNT=0 ACCU_HOLI=2 "
            "ADD_BONUS_DAY=0",
            "16259003 TOT_WORK_DAY=6 TOT_HOLI_DAY=0 TOT_OT_TIME=0 TOT_NI_TIME=0 DAY_HOLI_CNT=0 ACCU_HOLI=0 "
            "ADD_BONUS_DAY=1" }));
    EXPECT_EQ(one("16259001", "PAY_CLOSE_YN"), "N");
    EXPECT_EQ(one("16259001", "U_EMP_NO"), "10240001");
    EXPECT_EQ(one("16259003", "PAY_DATE"), "2025-06-25");
    // The weekly-holiday row takes its amount.
    EXPECT_EQ(db::Query::scalar(db(), "SELECT DAY_HOLI_AMOU FROM QG122DT WHERE LAB_NO = '16259001'"), "300000");
    // The server works every row out again as the run does (insa_labour_pay_mismatch, by which it
    // judges a user's rows): every example is worked both ways and must agree.
    if (onPostgres())
        EXPECT_EQ(serverMismatches(), kServerAgrees);
}

// The sixth days of W3's weeks and the rest days W2 leaves with, as the run reads them from the
// attendance, the weekly periods and the holiday balance; on PostgreSQL the server works each row
// out the same way.
TEST_F(LabourPayRunTest, SixthDaysAndLeaversRestFromWhatTheRunReads)
{
    const struct
    {
        const char *name;
        const char *before; // statements that make the case, separated by ';'
        const char *rest, *sixth; // W2's ACCU_HOLI, W3's ADD_BONUS_DAY
    } cases[] = {
        { "as given", "", "2", "1" },
        // W2: a half day more and a half used, rest used, class '06' counting paid rest as work,
        // public holidays of his contract less his exclusions, rest paid in a month before.
        { "half day", "INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND) VALUES ('16259002', '2025-06-02', '4')", "1.5",
            "1" },
        { "used", "INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND) VALUES ('16259002', '2025-06-02', '1')", "1",
            "1" },
        { "class 06",
            "UPDATE QG010MS SET LAB_CLAS = '06' WHERE LAB_NO = '16259002';"
            "INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND) VALUES ('16259002', '2025-06-02', '2'),"
            " ('16259002', '2025-06-03', '2'), ('16259002', '2025-06-04', '2')",
            "3", "1" },
        { "public holidays",
            "INSERT INTO QG100TS (LAB_DATE) VALUES ('2025-05-06'), ('2025-06-06'), ('2025-06-11');"
            "INSERT INTO QG100HS (LAB_NO, NON_HOLI_DATE, HOLI_REM) VALUES ('16259002', '2025-06-06', 'N')",
            "2", "1" },
        { "public holidays kept", "INSERT INTO QG100TS (LAB_DATE) VALUES ('2025-06-06'), ('2025-06-09')", "4", "1" },
        { "paid before",
            "INSERT INTO QG120MS (OCCU_MONT, LAB_NO, ACCU_HOLI, PAY_CLOSE_YN) VALUES ('202504', '16259002', 1.5, 'Y')",
            "0.5", "1" },
        { "excluded from rest", "UPDATE QG060MS SET ACCU_HOLI_YN = 'Y' WHERE LAB_NO = '16259002'", "0", "1" },
        { "no department", "UPDATE QG010MS SET DEPT_CODE = NULL WHERE LAB_NO = '16259002'", "0", "1" },
        // W3: a week of five days and a half, a week of six in the period's last week (a Sunday's),
        // his weeks unpaid, no weekly periods.
        { "half a sixth day",
            "INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND) VALUES ('16259003', '2025-05-26', '0'),"
            " ('16259003', '2025-05-27', '0'), ('16259003', '2025-05-28', '0'), ('16259003', '2025-05-29', '0'),"
            " ('16259003', '2025-05-30', '0'), ('16259003', '2025-05-31', '4'), ('16259003', '2025-06-01', '1')",
            "2", "1.5" },
        { "last week",
            "INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND) VALUES ('16259003', '2025-06-09', '0'),"
            " ('16259003', '2025-06-10', '0'), ('16259003', '2025-06-11', '0'), ('16259003', '2025-06-12', '5'),"
            " ('16259003', '2025-06-13', '7'), ('16259003', '2025-06-14', '2')",
            "2", "2" },
        { "unpaid", "UPDATE QG060MS SET ADD_AMOU_YN = 'N' WHERE LAB_NO = '16259003'", "2", "0" },
        { "no weeks", "DELETE FROM QB023MS", "2", "0" },
    };
    for (const auto &c : cases) {
        db::Transaction tx(db());
        for (const QString &sql : QString::fromUtf8(c.before).split(u';', Qt::SkipEmptyParts))
            exec(sql);
        settle();
        const QStringList paid = rows({ "ACCU_HOLI", "ADD_BONUS_DAY" });
        EXPECT_EQ(paid.value(1).section(u' ', 1, 1), QStringLiteral("ACCU_HOLI=") + QLatin1String(c.rest)) << c.name;
        EXPECT_EQ(paid.value(2).section(u' ', 2, 2), QStringLiteral("ADD_BONUS_DAY=") + QLatin1String(c.sixth))
            << c.name;
        if (onPostgres())
            EXPECT_EQ(serverMismatches(), kServerAgrees) << c.name;
        tx.rollback();
    }
}

TEST_F(LabourPayRunTest, RefusalsWriteNothing)
{
    const struct
    {
        const char *name;
        const char *before; // statements that make the case, separated by ';'
        const char *month, *payDate;
        int code;
        const char *text; // the message after "ORA-nnnnn: "
    } cases[] = {
        { "month", "", "2025-13", "2025-06-25", 20901, "조회년월을 제대로 입력하세요." },
        { "settled", "INSERT INTO QG120MS (OCCU_MONT, LAB_NO) VALUES ('202506', '16250001')", "2025-06", "", 20902,
            "자료가 존재 합니다.\r   재정산을 원하실 경우 정산취소를 먼저 하시기 바랍니다." },
        { "previous open", "UPDATE QG120MS SET PAY_CLOSE_YN = 'N' WHERE OCCU_MONT = '202505'", "2025-06", "", 20903,
            " 전월 급여가 마감되지 않았습니다.\r   전월급여를 먼저 마감하세." },
        { "previous empty", "UPDATE QG120MS SET PAY_CLOSE_YN = NULL WHERE OCCU_MONT = '202505'", "2025-06", "", 20903,
            " 전월 급여가 마감되지 않았습니다.\r   전월급여를 먼저 마감하세." },
        { "no wage", "INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND) VALUES ('16250005', '2025-06-02', '0')",
            "2025-06", "", 20904, "[16250005] 마연수\r기준일(2025-06-15) 현재 임금자료가 존재하지 않습니다." },
        { "no rates", "UPDATE QH010MS SET FROM_DATE = '2025-07-01'", "2025-06", "", 20905,
            "[2025-06-15] 보험 요율 자료가 존재하지 않습니다." },
        { "grade", "UPDATE QG060MS SET ANNU_GRAD = '99' WHERE LAB_NO = '16259002'", "2025-06", "", 20906,
            "[16259002] 나퇴직\r국민연금 등급 99 이(가) 요율표에 없습니다." },
        { "tax date", "", "2025-06", "2023-12-31", 20907,
            "[2023-12-31] 소득세 세율 자료가 존재하지 않습니다.\rQH022MS 과세표준세율 을(를) 2023-12-31 이전의 "
            "적용시작일로 소득세율 화면(QHI020)에서 등록하세요." },
    };
    for (const auto &c : cases) {
        db::Transaction tx(db());
        for (const QString &sql : QString::fromUtf8(c.before).split(u';', Qt::SkipEmptyParts))
            exec(sql);
        const int before = monthRows();
        try {
            settle(QLatin1String(c.payDate), QLatin1String(c.month));
            ADD_FAILURE() << c.name << ": settled";
        } catch (const db::DbError &e) {
            EXPECT_EQ(e.nativeCode(), c.code) << c.name;
            EXPECT_EQ(e.message(), db::DbError::oraMessage(c.code, QString::fromUtf8(c.text))) << c.name;
        }
        EXPECT_EQ(monthRows(), before) << c.name;
        EXPECT_EQ(db::Query::scalar(db(), "SELECT COUNT(*) FROM QG122DT WHERE DAY_HOLI_AMOU IS NOT NULL"), "0")
            << c.name;
        tx.rollback();
    }
    // A previous month without rows passes.
    exec("DELETE FROM QG120MS");
    EXPECT_EQ(settle(), 3);
}

TEST_F(LabourPayRunTest, CancelThenSettleGivesTheSameRows)
{
    settle();
    const QStringList columns { "TOT_PAYM_AMOU", "PAYM_AMOU", "TAX_INCM", "DAY_HOLI_AMOU", "PAYM_HOLI", "EQUI_AMOU" };
    const QStringList first = rows(columns);
    // A second run is refused by the rows of the first.
    EXPECT_THROW(settle(), db::DbError);
    EXPECT_TRUE(cancelLabourPay(db(), QStringLiteral("202506")));
    EXPECT_EQ(monthRows(), 0);
    settle();
    EXPECT_EQ(rows(columns), first);
}

TEST_F(LabourPayRunTest, CloseAndReopenFollowTheMonths)
{
    settle();
    const Writer writer { QStringLiteral("10240002"), QStringLiteral("10.0.0.8") };
    const QString flag = QStringLiteral("SELECT PAYM_CLOS FROM QG110MS WHERE CLOS_MONT = '202506'");
    // Closing inserts the labourer closing's row of the month with its pay flag.
    EXPECT_EQ(setLabourPayClosed(db(), QStringLiteral("202506"), true, writer), CloseRefusal::None);
    EXPECT_EQ(db::Query::scalar(db(), flag), "1");
    EXPECT_EQ(db::Query::scalar(db(),
                  "SELECT COUNT(*) FROM QG120MS WHERE OCCU_MONT = '202506' AND PAY_CLOSE_YN = 'Y' AND U_EMP_NO = "
                  "'10240002' AND U_IP = '10.0.0.8'"),
        "3");
    EXPECT_EQ(setLabourPayClosed(db(), QStringLiteral("202506"), true, writer), CloseRefusal::Closed);
    EXPECT_FALSE(cancelLabourPay(db(), QStringLiteral("202506")));
    EXPECT_EQ(monthRows(), 3);
    // A closed month after it keeps it closed.
    exec("INSERT INTO QG120MS (OCCU_MONT, LAB_NO, PAY_CLOSE_YN) VALUES ('202507', '16259001', 'Y')");
    EXPECT_EQ(setLabourPayClosed(db(), QStringLiteral("202506"), false, writer), CloseRefusal::NextClosed);
    exec("DELETE FROM QG120MS WHERE OCCU_MONT = '202507'");
    EXPECT_EQ(setLabourPayClosed(db(), QStringLiteral("202506"), false, writer), CloseRefusal::None);
    EXPECT_EQ(db::Query::scalar(db(), flag), "0");
    EXPECT_EQ(one("16259001", "PAY_CLOSE_YN"), "N");
    // Closing refuses a month before that is open by 'N' and a month without rows.
    exec("UPDATE QG120MS SET PAY_CLOSE_YN = 'N' WHERE OCCU_MONT = '202505'");
    EXPECT_EQ(setLabourPayClosed(db(), QStringLiteral("202506"), true, writer), CloseRefusal::PrevOpen);
    EXPECT_EQ(setLabourPayClosed(db(), QStringLiteral("202508"), true, writer), CloseRefusal::NoRows);
    EXPECT_EQ(db::Query::scalar(db(), flag), "0");
}

TEST_F(LabourPayRunTest, AllowanceItemsByTheInformationValues)
{
    // W3's allowances of the month, once each; one ended in the month before.
    exec("INSERT INTO QG123DT (LAB_NO, ALLW_CODE, PALW_BGN_MONT, PALW_END_MONT, PALW_AMOU) VALUES "
         "('16259003', 'Z011', '202506', '202506', 10000), ('16259003', 'Z012', '202501', NULL, 20000), "
         "('16259003', 'B050', '202506', NULL, 30000), ('16259003', 'B041', '202506', NULL, 40000), "
         "('16259003', 'X999', '202506', NULL, 5000), ('16259003', 'X998', '202501', '202505', 7000)");
    const QStringList columns { "RETR_PAYM", "ALLW_ADD_AMOU", "B050_AMT", "ALLW_AMOU", "ALLW_FOOD_AMOU" };
    const struct
    {
        const char *code, *value; // an information value set before the run ("" none)
        const char *row;
    } cases[] = {
        { "", "", "16259003 RETR_PAYM=10000 ALLW_ADD_AMOU=20000 B050_AMT=30000 ALLW_AMOU=45000 ALLW_FOOD_AMOU=0" },
        { "82", "B041",
            "16259003 RETR_PAYM=40000 ALLW_ADD_AMOU=20000 B050_AMT=30000 ALLW_AMOU=15000 ALLW_FOOD_AMOU=0" },
        { "84", "X999",
            "16259003 RETR_PAYM=10000 ALLW_ADD_AMOU=20000 B050_AMT=30000 ALLW_AMOU=40000 ALLW_FOOD_AMOU=5000" },
    };
    for (const auto &c : cases) {
        exec("DELETE FROM QJ050MS WHERE INFO_CODE IN ('82', '83', '84', '85')");
        if (*c.code)
            run("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES (:pC, :pV)",
                { { "pC", QLatin1String(c.code) }, { "pV", QLatin1String(c.value) } });
        cancelLabourPay(db(), QStringLiteral("202506"));
        settle();
        EXPECT_EQ(rows(columns).last(), QLatin1String(c.row)) << c.code;
        if (onPostgres())
            EXPECT_EQ(serverMismatches(), kServerAgrees) << c.code;
    }
}

TEST_F(LabourPayRunTest, StoredProcedureCommitsItsRun)
{
    registerLabourProcedures();
    db::StoredProc proc(db(), QStringLiteral("PR_QGI120_01"));
    proc.setParam("pPAY_YM", "2025-06");
    // A pay date that is no date: the tax is read at the period's end.
    proc.setParam("pPAY_DATE", "2025-06-3x");
    proc.setParam("pU_EMP_NO", "10240001");
    proc.setParam("pU_IP", "10.0.0.9");
    proc.execProc();
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(monthRows(), 3);
    EXPECT_EQ(amount("16259001", "TAX_INCM"), 42520);
    // The results carry the period's end as their pay date then.
    EXPECT_EQ(
        db::Query::scalar(db(), "SELECT MIN(PAY_DATE) || ' ' || MAX(PAY_DATE) FROM QG120MS"), "2025-06-15 2025-06-15");
}

TEST(LabourPayCalc, TaxDaysAndFloors)
{
    LabourPayRules rules;
    rules.tax.dailyExemption = 150000;
    rules.tax.taxRate = Decimal::fromInt64(6);
    rules.tax.credit = Decimal::fromInt64(55);
    rules.tax.residentRate = Decimal::fromInt64(10);
    rules.tax.unemploymentRate = *Decimal::parse(u"0.9");
    rules.tax.smallTax = 1000;
    // Pay without a day of a counted kind is taxed as one day; equipment never adds to the pay.
    LabourPayInput in;
    in.dayWage = 200000;
    in.allowances = 400000;
    in.equipment = -5000;
    const LabourPayResult r = LabourPayCalc::labourer(rules, in);
    EXPECT_EQ(r.taxDays, 1);
    EXPECT_EQ(r.incomeTax, 6750); // (400,000 - 150,000) x 6 % x 45 %
    EXPECT_EQ(r.equipment, 0);
    EXPECT_EQ(r.net, 400000 - 6750 - 670);
    // Deductions beyond the pay leave a negative net; no pay, no tax day.
    LabourPayInput empty;
    empty.otherDeduction = 30000;
    const LabourPayResult e = LabourPayCalc::labourer(rules, empty);
    EXPECT_EQ(e.taxDays, 0);
    EXPECT_EQ(e.net, -30000);
}

} // namespace
