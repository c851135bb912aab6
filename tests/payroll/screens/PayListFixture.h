/*
 * Adds to the pay base company what a list of pay needs: orders, a pay day, item catalogues and a
 * pay base for 10190003. A test calls payRow for the run header and the employee's totals, then
 * lines for the items behind them; neither checks the other. Browser takes over http addresses
 * between install and uninstall, so that a test can look at the address a viewer opened.
 */
#pragma once

// The lists of one pay run (statements, bank transfers) on the pay base company: pay day 16, the
// pay codes, orders for the employees, a small item catalogue and helpers that write pay rows and
// their lines.

#include "PayBaseFixture.h"

#include <QDesktopServices>
#include <QUrl>

namespace insa::test {

// Receives the addresses the report viewers hand to the desktop's browser (no browser starts).
class Browser : public QObject
{
    Q_OBJECT
public:
    // In order of arrival and never emptied here; a test that opens several viewers has to clear
    // it or look at the last entry.
    QList<QUrl> urls;
    // Qt calls the handler by the name given as text, so `open` has to stay a slot with one QUrl
    // parameter. Only the http scheme is redirected; https would still go to the desktop.
    void install() { QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "open"); }
    // The handler is registered for the whole process, so without this later tests would go on
    // sending their addresses here.
    void uninstall() { QDesktopServices::unsetUrlHandler(QStringLiteral("http")); }
public Q_SLOTS:
    void open(const QUrl &url) { urls << url; }
};

class PayListTest : public PayBaseTest
{
protected:
    void SetUp() override
    {
        // Has to run first: the orders and the pay base below belong to employees that it inserts.
        PayBaseTest::SetUp();
        exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
        for (const auto &c : { std::array<const char *, 3> { "Q047", "01", "급여" }, { "Q047", "02", "상여" },
                 { "Q047", "04", "연차수당" }, { "Q001", "01", "임원" }, { "Q001", "06", "계약직" } })
            code(c[0], c[1], c[2], c[1]);
        // Employee and department of the order. All three get the same sequence number and date,
        // so only the employee number tells the orders apart.
        for (const char *e : { "10190001:3100", "10190002:3100", "10190003:3200" }) {
            const QStringList f = QString::fromLatin1(e).split(u':');
            exec(QStringLiteral(
                "INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE) VALUES ('%1', '2020010101',"
                " '2020-01-01', '01')")
                     .arg(f[0]));
            exec(QStringLiteral(
                "INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_KIND_CODE, ANN_POS_CODE,"
                " ANN_CLS_CODE, ANN_AFF_DEPT_CODE) VALUES ('%1', '2020010101', '2020-01-01', '01', '02', '05',"
                " '11', '%2')")
                     .arg(f[0], f[1]));
        }
        // The base class leaves this employee without a pay base on purpose; in tests built on
        // this class he has one.
        payBase("10190003", "Y", 1, 1);
        // Code, name and sort order. The order differs from that of the codes (B033 before B022,
        // C003 before C002), so a list sorted by code shows up as wrong.
        const char *allowances[]
            = { "A001:기본급:1", "B033:연장수당:2", "B022:야간수당:3", "C003:적치휴무수당:4", "C002:월차수당:5" };
        for (const char *a : allowances) {
            const QStringList f = QString::fromUtf8(a).split(u':');
            exec(QStringLiteral("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME, ALLW_SORT_ORD) VALUES ('%1', '%2', %3)")
                     .arg(f[0], f[1], f[2]));
        }
        exec("INSERT INTO QD030MS (DEDU_CODE, DEDU_NAME, DEDU_SORT_ORD) VALUES ('A011', '소득세', 1), ('A012', "
             "'주민세', 2)");
    }

    // The run header and a pay row with its totals.
    void payRow(const char *month, const char *code, const char *empNo, const char *payDate, qint64 allowances,
        qint64 deductions, const char *recalc = "N")
    {
        // The first call for a month and code decides the header's pay date. A later call with
        // another date leaves the header as it is and puts its date only into its own pay row.
        exec(QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE) VALUES ('%1', '%2', '%3')"
                            " ON CONFLICT (PAY_YM, PAY_CODE) DO NOTHING")
                 .arg(QLatin1String(month), QLatin1String(code), QLatin1String(payDate)));
        // Each arg call fills the lowest marker left, so their order matters. The fifth marker
        // stands twice, which makes the ordinary wage equal to the allowance total. With 1000000
        // and 50000 the net amount is 950000.
        exec(QStringLiteral(
            "INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_DATE, PAY_NORM_AMT, PAY_ALLW_TOT_AMT,"
            " PAY_DEDU_TOT_AMT, PAY_REAL_AMT, PAY_RCAL_YN) VALUES ('%1', '%2', '%3', '%4', %5, %5, %6, %7,"
            " '%8')")
                 .arg(QLatin1String(month), QLatin1String(code), QLatin1String(empNo), QLatin1String(payDate))
                 .arg(allowances)
                 .arg(deductions)
                 .arg(allowances - deductions)
                 .arg(QLatin1String(recalc)));
    }
    // Lines "A001:1000 B033:50000:12.5" (code, amount, remark) of allowances ("QD111DT") or
    // deductions ("QD112DT").
    void lines(const char *table, const char *month, const char *code, const char *empNo, const char *items)
    {
        // Any other table name is given the deduction columns.
        const bool allowance = QLatin1String(table) == QLatin1String("QD111DT");
        for (const QString &item : QString::fromUtf8(items).split(u' ', Qt::SkipEmptyParts)) {
            const QStringList f = item.split(u':');
            db::Query q(db(),
                QStringLiteral("INSERT INTO %1 (PAY_YM, PAY_CODE, EMP_NO, %2_CODE, %2_AMT, %2_REM) VALUES"
                               " (:pYM, :pCODE, :pEMP, :pITEM, :pAMT, :pREM)")
                    .arg(QLatin1String(table), allowance ? QStringLiteral("ALLW") : QStringLiteral("DEDU")));
            // value() gives an empty text for a missing part, so an item without remark is fine.
            // The item is not added to a catalogue: codes outside those of SetUp have no name
            // there.
            q.bindAll({ { "pYM", month }, { "pCODE", code }, { "pEMP", empNo }, { "pITEM", f.value(0) },
                { "pAMT", f.value(1) }, { "pREM", f.value(2) } });
            q.exec();
        }
    }
};

} // namespace insa::test
