// The labourers' pay ledger (QGS160) over one month of 2,000 labourers in 20 departments, each with
// a wage row and a result row, on SQLite: the ledger's statement read into a client dataset as the
// screen reads it (the median of three runs) and its print by department (TfrmQGP160_1) laid out
// and written as PDF. Prints the times; exit status 1 when the ledger takes 0.5 s or more or the
// print 5 s or more.
#include "BenchEngines.h"
#include "BenchLabourers.h"
#include "BenchSize.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchMain.h"
#include "database/Database.h"
#include "database/procs/labour/pay/LabourCost.h"
#include "labour/pay/QGP160.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <vector>

namespace labour_cost_bench {

using namespace insa;

namespace {

const int kLabourers = bench::sized(2000, 200);
const int kDepts = 20;

// Pads the index to three digits, so 0 to 19 give 5000 to 5019.
QString dept(int i)
{
    return QStringLiteral("5%1").arg(i, 3, 10, QLatin1Char('0'));
}

// Writes each department to three tables and then each labourer with a master, a wage and a result
// row. The month in the result rows must match the one benchMain asks for, or the ledger comes
// back empty.
void month(db::Connection &c)
{
    db::Transaction tx(c);
    db::Query code(c, "INSERT INTO QA150MS (DEPT_CODE, DEPT_NAME, USE_YN) VALUES (:pC, :pN, 'Y')");
    db::Query master(c,
        "INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_CODE, DEPT_TYPE, DEPT_AFF_YN, USE_YN) VALUES (:pC, "
        ":pN, :pC, '2', 'Y', 'Y')");
    // The dated row is valid from 2020 to 2100 and so covers the month of the ledger.
    db::Query tree(c,
        "INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN, LVL, SORT_ORD, "
        "L_NAME, R_CODE, R_NAME, R_NAME2) VALUES ('2020-01-01', '2100-01-01', :pC, :pN, '2', 'Y', 1, :pS, :pN, :pC, "
        ":pN, :pN)");
    for (int d = 0; d < kDepts; ++d) {
        const QString name = QStringLiteral("노무부서%1").arg(d);
        code.bindAll({ { "pC", dept(d) }, { "pN", name } });
        code.exec();
        master.bindAll({ { "pC", dept(d) }, { "pN", name } });
        master.exec();
        tree.bindAll({ { "pC", dept(d) }, { "pN", name }, { "pS", d + 1 } });
        tree.exec();
    }
    db::Query lab(c,
        "INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, RESI_NO, CONT_TYPE, LAB_CLAS, LAB_SEX, LAB_BGN_DATE, DEPT_CODE, "
        "WORK_AREA, BANK_CODE, BANK_ACCT_NO, LAB_ADDR1, LAB_ADDR2, LAB_EMAIL) VALUES (:pNO, :pNAME, "
        "FN_ZA010MS_03(:pRESI), '1', '01', 'M', '2025-01-02', :pD, :pD, '04', FN_ZA010MS_03('123-456-789'), "
        "FN_ZA010MS_10('강원도 평창군'), FN_ZA010MS_10('대관령면'), FN_ZA010MS_03('a@b.kr'))");
    db::Query wage(c,
        "INSERT INTO QG060MS (LAB_NO, STAN_DATE, DAY_COST, TIME_COST, MEDI_TAYN, AFF_DEPT, ACCT_DEPT) VALUES (:pNO, "
        "'2025-01-02', 100000, 12500, '0', :pD, :pD)");
    // Every labourer has the same figures, and they fit the wage row: 20.5 days at 100,000 are
    // 2,050,000, and 6.5 hours at 12,500 times 1.5 are 121,875.
    db::Query result(c,
        "INSERT INTO QG120MS (OCCU_MONT, LAB_NO, TOT_WORK_DAY, TOT_HOLI_DAY, TOT_OT_TIME, TOT_WORK_AMOU, "
        "TOT_OT_AMOU, ADD_BONUS_AMOU, TOT_PAYM_AMOU, PAYM_AMOU, TAX_INCM, TAX_RESD, TAX_UNEM, DEDU_AMOU) VALUES "
        "('202506', :pNO, 20.5, 4, 6.5, 2050000, 121875, 12345, 2600000, 2480000, 60000, 6000, 23400, 30600)");
    for (int i = 0; i < kLabourers; ++i) {
        const QString no = QStringLiteral("1650%1").arg(i, 4, 10, QLatin1Char('0'));
        // Deals the labourers out in turn, so 2,000 of them make 100 per department; index 21
        // lands in 5001.
        const QString d = dept(i % kDepts);
        // The index is added to the last seven digits, which keeps the number at 13 digits and
        // different for each labourer.
        lab.bindAll({ { "pNO", no }, { "pNAME", QStringLiteral("노무자%1").arg(i) },
            { "pRESI", QStringLiteral("900101%1").arg(1000000 + i) }, { "pD", d } });
        lab.exec();
        wage.bindAll({ { "pNO", no }, { "pD", d } });
        wage.exec();
        result.bind("pNO", no).exec();
    }
    tx.commit();
}

} // namespace

int benchMain(int argc, char **argv)
{
    bench::drawOffscreen();
    QApplication app(argc, argv);
    QTemporaryDir dir;
    bench::BenchDatabase c;
    // Status 2 tells a database that could not be set up from a missed limit, which gives 1.
    if (!c)
        return 2;
    month(*c);

    // Built once and prepared on a new query for each read, so the timed ledger and the print work
    // on the same selection.
    const auto statement = labour::pay::labCostRowsSql(labour::pay::LabCostRows::Ledger,
        labour::pay::LabourMonth::of(QStringLiteral("202506")), QString(), labour::pay::LabCostSort::DeptAndNo);
    // The ledger as the screen reads it: the statement into a client dataset.
    std::vector<double> times;
    int rows = 0;
    for (int run = 0; run < 3; ++run) {
        QElapsedTimer t;
        t.start();
        // Dataset and query are new in each run, so no run starts with rows already loaded. Their
        // destruction falls after the time is taken.
        data::DataSet ledger;
        db::Query q(*c);
        statement.prepare(q);
        q.exec();
        ledger.open(q);
        rows = ledger.recordCount();
        times.push_back(t.nsecsElapsed() / 1e9);
    }
    const double ledgerTime = bench::median(times);

    // The print is timed once, from reading the rows again to the finished file.
    QElapsedTimer t;
    t.start();
    auto rowsSet = std::make_unique<data::DataSet>();
    db::Query q(*c);
    statement.prepare(q);
    q.exec();
    rowsSet->open(q);
    TfrmQGP160_1 form;
    // The form lives on the stack. With this attribute set, closing it would make Qt delete an
    // object that was never allocated with new.
    form.setAttribute(Qt::WA_DeleteOnClose, false);
    // The form takes over the dataset, so rowsSet is empty from here on. Rows and month have to be
    // in place before the report is laid out.
    form.setRows(std::move(rowsSet));
    form.setMonth(QStringLiteral("2025-06"), QDate::currentDate());
    // Lays out the pages and returns their number, which is only printed; the export that follows
    // belongs to the same time.
    const int pages = form.qrpReport.prepare();
    const bool written = form.qrpReport.exportPdf(dir.filePath(QStringLiteral("QGP160_1.pdf")));
    const double printTime = t.nsecsElapsed() / 1e9;

    // Compares the row count of the last ledger run, since each run overwrites it.
    const bool complete = rows == kLabourers && written;
    std::printf("Labour pay ledger, %d rows: %.3f s (limit 0.5 s)\n", rows, ledgerTime);
    std::printf("Its print by department, %d pages to PDF: %.3f s (limit 5 s)%s\n", pages, printTime,
        complete ? "" : " - rows or file missing");
    // Missing rows or a missing file fail the benchmark even when both times are within their
    // limits.
    return complete && ledgerTime < insa::bench::limit(0.5) && printTime < insa::bench::limit(5.0) ? 0 : 1;
}

const insa::bench::Registration registration("labour_cost", benchMain);

} // namespace labour_cost_bench
