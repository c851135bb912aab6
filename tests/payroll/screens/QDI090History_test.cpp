// The read-only history tabs of the pay base screen.

#include "PayBaseFixture.h"

#include "payroll/base/QDI090.h"
#include "platform/data/DataSet.h"
#include "platform/widgets/RadioGroup.h"

#include <QFileInfo>
#include <QTabWidget>
#include <QTemporaryDir>
#include <tuple>

using namespace insa;

namespace {

// Setup and insert helpers for the tabs that only show stored rows: pay history, retroactive runs
// and contracts. The rows written by pay() and line() belong to employee 10190001. A test inserts
// its rows first and calls searched() afterwards, because the search is what loads them.
class QDI090HistoryTest : public test::PayBaseTest
{
protected:
    void SetUp() override
    {
        PayBaseTest::SetUp();
        // Naming the array type on the first element lets the compiler deduce the list type; the
        // other braces convert to it. The names matter later: Q047 gives the pay names, and Q048
        // gives the contract name "정기적금".
        for (const auto &c : { std::array<const char *, 3> { "Q047", "01", "급여" }, { "Q047", "02", "상여" },
                 { "Q047", "04", "년차" }, { "Q047", "71", "급여(전)" }, { "Q048", "01", "정기적금" } })
            code(c[0], c[1], c[2], c[1]);
        exec("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME, ALLW_SORT_ORD) VALUES ('A001', '기본급', 1), ('B011', "
             "'직책수당', 2)");
        exec("INSERT INTO QD030MS (DEDU_CODE, DEDU_NAME, DEDU_SORT_ORD) VALUES ('A011', '소득세', 1), ('A012', "
             "'주민세', 2),"
             " ('C011', '건강보험', 3)");
    }
    TfrmQDI090 *searched(const char *empNo = "10190001")
    {
        auto *f = open<TfrmQDI090>();
        f->edtSearchEMP_NO->setText(QString::fromLatin1(empNo));
        driver->press(Qt::Key_F3);
        return f;
    }
    // Inserts the run itself and then the employee's totals for it, so call it once per month and
    // pay code. The net amount is computed, not passed: 3,200,000 allowances less 300,000
    // deductions stores 2,900,000.
    void pay(const char *ym, const char *code, const char *date, qint64 norm, qint64 allw, qint64 dedu)
    {
        db::Query run(db(), QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE) VALUES (:pYM, :pCODE)"));
        run.bindAll({ { "pYM", ym }, { "pCODE", code } });
        run.exec();
        db::Query q(db(),
            QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_DATE, PAY_ACC_DEPT_CODE, PAY_RCAL_YN,"
                           " PAY_NORM_AMT, PAY_ALLW_TOT_AMT, PAY_DEDU_TOT_AMT, PAY_REAL_AMT) VALUES (:pYM, :pCODE,"
                           " '10190001', :pDATE, '3100', 'N', :pNORM, :pALLW, :pDEDU, :pREAL)"));
        q.bindAll({ { "pYM", ym }, { "pCODE", code }, { "pDATE", date }, { "pNORM", norm }, { "pALLW", allw },
            { "pDEDU", dedu }, { "pREAL", allw - dedu } });
        q.exec();
    }
    // Adds one item line to a pay. The table name decides the columns: QD111DT gets the allowance
    // pair, and whatever else is passed gets the deduction pair.
    void line(const char *table, const char *ym, const char *payCode, const char *item, qint64 amount)
    {
        const bool allw = QLatin1String(table) == QLatin1String("QD111DT");
        // Table and column names cannot be bound as parameters, so they are put into the text
        // first; the values are still bound.
        db::Query q(db(),
            QStringLiteral("INSERT INTO %1 (PAY_YM, PAY_CODE, EMP_NO, %2, %3) VALUES (:pYM, :pCODE, '10190001',"
                           " :pITEM, :pAMT)")
                .arg(QLatin1String(table), allw ? QStringLiteral("ALLW_CODE") : QStringLiteral("DEDU_CODE"),
                    allw ? QStringLiteral("ALLW_AMT") : QStringLiteral("DEDU_AMT")));
        q.bindAll({ { "pYM", ym }, { "pCODE", payCode }, { "pITEM", item }, { "pAMT", amount } });
        q.exec();
    }
    // Turns a data set into one text per row, with the cells joined by "|". A closed set and an
    // open one without rows both give an empty list, so a test that cares about the difference
    // checks isActive() as well.
    static QStringList listed(data::DataSet *ds, const QStringList &fields)
    {
        QStringList out;
        if (!ds->isActive())
            return out;
        for (ds->first(); !ds->eof(); ds->next()) {
            QStringList cells;
            for (const QString &f : fields)
                cells << ds->fieldByName(f).asString();
            out << cells.join(u'|');
        }
        // The loop ends past the last row. Going back to the first row gives the detail sets a
        // current master row again, which the checks on lines rely on. It also means that a
        // locate() has to come after this call, not before it.
        ds->first();
        return out;
    }
    // Clicks the button with exactly this caption, as a user would, then runs the pending events
    // so that the lists are up to date. With no matching caption nothing is clicked and the old
    // choice stays.
    void choose(TfrmQDI090 *f, const char *caption)
    {
        for (int i = 0; i < f->rdgHPayPAY_CODE->count(); ++i)
            if (f->rdgHPayPAY_CODE->button(i)->text() == QString::fromUtf8(caption))
                f->rdgHPayPAY_CODE->button(i)->click();
        QCoreApplication::processEvents();
    }
};

TEST_F(QDI090HistoryTest, PayHistoryByReferenceDateAndPayCode)
{
    // Both announcement tables get the same rows: class 11 from 2024-01-01 and class 12 from
    // 2024-03-20. The change lies between the 15th and the 25th on purpose, so the two possible
    // reference days give different classes.
    for (const char *table : { "QA140MS", "QA140HS" })
        exec(QStringLiteral("INSERT INTO %1 (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_CLS_CODE) VALUES"
                            " ('10190001', '2024010101', '2024-01-01', '01', '11'),"
                            " ('10190001', '2024032001', '2024-03-20', '02', '12')")
                 .arg(QLatin1String(table)));
    exec("INSERT INTO QD050MS (EMP_NO, PSCL_BGN_DATE, PSCL_SAL_CLS_CODE) VALUES ('10190001', '2007-01-01', '03'),"
         " ('10190001', '2024-01-01', '01'), ('10190001', '2024-03-20', '02')");
    pay("202403", "01", "2024-03-25", 3000000, 3200000, 300000);
    pay("202403", "02", "2024-03-25", 0, 1000000, 50000);
    pay("202403", "04", "2024-03-31", 0, 100000, 0);
    // This code has a name in Q047 and the same date as the regular pay, so its absence from the
    // list below comes from the code itself.
    pay("202403", "71", "2024-03-25", 0, 3200000, 0);
    pay("200708", "01", "2007-08-25", 1000000, 1000000, 0);
    // The lines go in against their sort order, so the expected order cannot come from the order
    // of insertion.
    line("QD111DT", "202403", "01", "B011", 200000);
    line("QD111DT", "202403", "01", "A001", 3000000);
    line("QD112DT", "202403", "01", "A011", 300000);
    auto *f = searched();
    const QStringList fields { "PAY_YM_DISP", "PAY_NAME", "ANN_CLS_NAME", "PSCL_SAL_CLS_NAME", "PAY_ACC_DEPT_NAME" };
    // The regular pay of the 25th shows the class and step of the 15th; the bonus those of its day;
    // a step before October 2007 is not read; retroactive codes are never listed.
    EXPECT_EQ(listed(f->cdsHPay, fields),
        (QStringList { "2024-03|년차|2직급|2호봉|본사－영업부－객실1팀",
            "2024-03|급여|1직급|1호봉|본사－영업부－객실1팀", "2024-03|상여|2직급|2호봉|본사－영업부－객실1팀",
            "2007-08|급여|||" }));
    // Two rows have pay code 01. The lines expected next exist only for 202403, so the search must
    // stop at the first of the two.
    ASSERT_TRUE(f->cdsHPay->locate(QStringLiteral("PAY_CODE"), { QStringLiteral("01") }));
    EXPECT_EQ(
        listed(f->cdsHPayAllw, { "ALLW_NAME", "ALLW_AMT" }), (QStringList { "기본급|3000000", "직책수당|200000" }));
    EXPECT_EQ(listed(f->cdsHPayDedu, { "DEDU_NAME", "DEDU_AMT" }), QStringList { "소득세|300000" });

    f->pgcMain->setCurrentWidget(f->tshHPay);
    choose(f, "상여");
    EXPECT_EQ(listed(f->cdsHPay, { "PAY_CODE" }), QStringList { "02" });
    EXPECT_TRUE(listed(f->cdsHPayAllw, { "ALLW_CODE" }).isEmpty()) << "the bonus has no lines";
    // Had the click done nothing, the bonus list would still be open and this check would fail.
    choose(f, "적치휴무");
    EXPECT_FALSE(f->cdsHPay->isActive());
    choose(f, "전체");
    EXPECT_EQ(listed(f->cdsHPay, { "PAY_CODE" }), (QStringList { "04", "01", "02", "01" }));
    EXPECT_EQ(f->Mode, 1);
    EXPECT_FALSE(f->bbtAdd->isEnabled());
    EXPECT_FALSE(f->bbtEdit->isEnabled());
    EXPECT_TRUE(f->bbtExcel->isEnabled());
    screenshot(f, QStringLiteral("QDI090HPay"));
}

TEST_F(QDI090HistoryTest, RetroactiveRunsBeforeAfterAndTheDifference)
{
    // The retro pay of June for April's regular pay (type 1): 71 as paid, 81 recomputed, 91 the difference.
    pay("202606", "03", "2026-06-24", 3500000, 500000, 62660);
    // In the result, the columns starting with A_, B_ and C_ take their amounts from codes 71, 81
    // and 91 in that order.
    pay("202604", "01", "2026-04-24", 3000000, 3200000, 373300);
    pay("202604", "71", "2026-04-24", 3000000, 3200000, 373300);
    pay("202604", "81", "2026-04-24", 3500000, 3700000, 435960);
    pay("202604", "91", "2026-04-24", 500000, 500000, 62660);
    // B011 is the same before and after and gets no line under 91, which the allowance list below
    // depends on.
    for (const auto &[code, a001, b011] :
        { std::tuple { "71", 3000000, 200000 }, std::tuple { "81", 3500000, 200000 } }) {
        line("QD111DT", "202604", code, "A001", a001);
        line("QD111DT", "202604", code, "B011", b011);
    }
    line("QD111DT", "202604", "91", "A001", 500000);
    line("QD112DT", "202604", "71", "A011", 74350);
    line("QD112DT", "202604", "81", "A011", 127220);
    line("QD112DT", "202604", "91", "A011", 52870);
    line("QD112DT", "202604", "71", "C011", 107850);
    line("QD112DT", "202604", "81", "C011", 107850);
    exec("INSERT INTO QD120MS (PAY_YM, RETR_PAY_YM, RETR_PAY_CODE, RETR_PAY_TYPE) VALUES ('202606', '202604', '01', "
         "'1')");
    auto *f = searched();
    EXPECT_EQ(listed(f->cdsRetrMonth, { "PAY_YM_DISP" }), QStringList { "2026-06" });
    // The net difference is 500,000 - 62,660 = 437,340. The two full runs agree: 3,264,040 after
    // less 2,826,700 before.
    EXPECT_EQ(listed(f->cdsRetr,
                  { "RETR_PAY_YM_DISP", "PAY_NAME", "PAY_DATE", "A_PAY_ALLW_TOT_AMT", "B_PAY_ALLW_TOT_AMT",
                      "C_PAY_ALLW_TOT_AMT", "C_PAY_NORM_AMT", "C_PAY_REAL_AMT" }),
        QStringList { "2026-04|급여|2026-04-24|3200000|3700000|500000|500000|437340" });
    // The unchanged B011 is left out here, whereas the unchanged deduction C011 is listed below
    // with a difference of 0.
    EXPECT_EQ(listed(f->cdsRetrAllw, { "ALLW_NAME", "A_ALLW_AMT", "B_ALLW_AMT", "C_ALLW_AMT" }),
        QStringList { "기본급|3000000|3500000|500000" });
    EXPECT_EQ(listed(f->cdsRetrDedu, { "DEDU_NAME", "A_DEDU_AMT", "B_DEDU_AMT", "C_DEDU_AMT" }),
        (QStringList { "소득세|74350|127220|52870", "건강보험|107850|107850|0" }));
    f->pgcMain->setCurrentWidget(f->tshRetr);
    QCoreApplication::processEvents();
    EXPECT_EQ(f->rgrRetr->cellText(0, 8), "3,700,000");
    screenshot(f, QStringLiteral("QDI090Retr"));

    // Excel takes the list of runs; the lines of the selected run stay.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("retro.xls"));
    dialogs.answerFile(file);
    driver->click(QStringLiteral("bbtExcel"));
    // QFileInfo gives size 0 for a file that does not exist, so this catches a missing export as
    // well as an empty one.
    EXPECT_GT(QFileInfo(file).size(), 0);
    EXPECT_EQ(listed(f->cdsRetrAllw, { "ALLW_NAME" }), QStringList { "기본급" });
}

TEST_F(QDI090HistoryTest, ContractsWithTheirPayments)
{
    exec("INSERT INTO QD080MS (EMP_NO, KFCC_SEQ_NO, KFCC_CODE, KFCC_BGN_DATE, KFCC_RATE) VALUES"
         " ('10190001', 1, '01', '2024-01-01', 3.5), ('10190001', 2, '01', '2023-01-01', 2)");
    // All three payments belong to contract 1, the row that is current after the search. The one
    // marked 'N' is expected in the list too.
    exec("INSERT INTO QD080DT (EMP_NO, KFCC_SEQ_NO, KFCC_DEDU_DATE, PAY_CODE, KFCC_PAY_DEDU_YN, KFCC_PAYM_CNT) VALUES"
         " ('10190001', 1, '2024-01-25', '01', 'Y', 1), ('10190001', 1, '2024-02-10', '01', 'N', 2),"
         " ('10190001', 1, '2024-02-25', '01', 'Y', 2)");
    auto *f = searched();
    // This order fits both a rising sequence number and a falling start date, so it does not
    // settle which of them sorts the list.
    EXPECT_EQ(listed(f->cdsKfcc, { "KFCC_SEQ_NO", "KFCC_NAME" }), (QStringList { "1|정기적금", "2|정기적금" }));
    EXPECT_EQ(listed(f->cdsKfccPaym, { "KFCC_DEDU_DATE", "PAY_NAME" }),
        (QStringList { "2024-02-25|급여", "2024-02-10|급여", "2024-01-25|급여" }));
    f->pgcMain->setCurrentWidget(f->tshKfcc);
    QCoreApplication::processEvents();
    EXPECT_EQ(f->rgrKfcc->cellText(0, 9), "3.50");
    screenshot(f, QStringLiteral("QDI090Kfcc"));

    // Another employee without contracts shows both grids empty.
    driver->click(QStringLiteral("bbtCancel"));
    f->edtSearchEMP_NO->setText(QStringLiteral("10190002"));
    driver->press(Qt::Key_F3);
    // The search itself succeeds, so the screen is in browse mode even though both contract sets
    // stay closed.
    EXPECT_EQ(f->Mode, 1);
    EXPECT_FALSE(f->cdsKfcc->isActive());
    EXPECT_FALSE(f->cdsKfccPaym->isActive());
    EXPECT_EQ(f->rgrKfccPaym->model()->rowCount(), 0);
}

} // namespace
