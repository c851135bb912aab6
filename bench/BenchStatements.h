/*
 * Fills a database with one pay run ready for statements and builds the request that asks for
 * them. addPayRun works in a single transaction: first the teams, the codes and the run itself,
 * then a set of rows per employee through queries prepared once before the loop.
 * monthlyMailRequest names the same run by the same literals, month 202403 and code 01, so the two
 * must change together. It also hands the connection on to look up the neighbouring months, so it
 * belongs after the fill.
 */
#pragma once

// One regular pay run of March 2024 for `employees` employees of ten teams, each with a statement:
// an order in a team, the statement flag, the pay row with three allowance and two deduction lines,
// and a registered address.
#include "BenchCompany.h"
#include "database/procs/payroll/PayStatementHtml.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

namespace insa::bench {

// The run, the codes and the order numbers are literals, so a second call on the same database
// would insert the same keys again.
inline void addPayRun(db::Connection &c, int employees)
{
    db::Transaction tx(c);
    addTeamTree(c, 10);
    c.execute(QStringLiteral("INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME, ALLW_SORT_ORD) VALUES ('A001', '기본급', 1),"
                             " ('B011', '식대', 2), ('B033', '연근', 3)"));
    c.execute(QStringLiteral("INSERT INTO QD030MS (DEDU_CODE, DEDU_NAME, DEDU_SORT_ORD) VALUES ('A011', '갑근세', 1),"
                             " ('A012', '주민세', 2)"));
    c.execute(QStringLiteral("INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE) VALUES ('202403', '01', '2024-03-25')"));
    db::Query emp(c,
        QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_POS_CODE, EMP_STAY_CODE, EMP_EMAIL) VALUES (:pNO,"
                       " :pNAME, '05', '01', FN_ZA010MS_03(:pMAIL))"));
    db::Query order(c,
        QStringLiteral("INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_KIND_CODE, ANN_POS_CODE,"
                       " ANN_CLS_CODE, ANN_AFF_DEPT_CODE) VALUES (:pNO, '2020010101', '2020-01-01', '01', '02', '05',"
                       " '11', :pDEPT)"));
    db::Query orderRow(c,
        QStringLiteral("INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE) VALUES (:pNO, '2020010101',"
                       " '2020-01-01', '01')"));
    db::Query base(
        c, QStringLiteral("INSERT INTO QD040MS (EMP_NO, PAY_HMND_MATE_YN, PAY_SPEC_PRT_YN) VALUES (:pNO, 'Y', 'Y')"));
    // The totals are literals and must agree with the lines inserted below: 1000000 + 100000 +
    // 50000 = 1150000 in allowances, 40000 + 5000 = 45000 in deductions, and 1150000 - 45000 =
    // 1105000 paid out.
    db::Query pay(c,
        QStringLiteral("INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_DATE, PAY_ALLW_TOT_AMT, PAY_DEDU_TOT_AMT,"
                       " PAY_REAL_AMT, PAY_RCAL_YN) VALUES ('202403', '01', :pNO, '2024-03-25', 1150000, 45000,"
                       " 1105000, 'N')"));
    db::Query allowance(c,
        QStringLiteral("INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT) VALUES ('202403', '01',"
                       " :pNO, :pCODE, :pAMT)"));
    db::Query deduction(c,
        QStringLiteral("INSERT INTO QD112DT (PAY_YM, PAY_CODE, EMP_NO, DEDU_CODE, DEDU_AMT) VALUES ('202403', '01',"
                       " :pNO, :pCODE, :pAMT)"));
    for (int i = 0; i < employees; ++i) {
        const QString no = benchEmpNo(i);
        emp.bindAll({ { "pNO", no }, { "pNAME", QStringLiteral("직원%1").arg(i) },
            { "pMAIL", QStringLiteral("e%1@harin.example").arg(i) } });
        emp.exec();
        orderRow.bind(QStringLiteral("pNO"), no).exec();
        // The modulus must match the ten teams of addTeamTree above. Employee 23, for example,
        // goes to benchTeam(3).
        order.bindAll({ { "pNO", no }, { "pDEPT", benchTeam(i % 10) } });
        order.exec();
        for (db::Query *q : { &base, &pay }) {
            q->bind(QStringLiteral("pNO"), no);
            q->exec();
        }
        // Only the first element is spelled std::pair: the element type of the list is deduced
        // from it, and the plain braces after it convert to that type.
        for (const auto &[code, amount] :
            { std::pair { "A001", "1000000" }, { "B011", "100000" }, { "B033", "50000" } }) {
            allowance.bindAll({ { "pNO", no }, { "pCODE", QLatin1String(code) }, { "pAMT", QLatin1String(amount) } });
            allowance.exec();
        }
        for (const auto &[code, amount] : { std::pair { "A011", "40000" }, { "A012", "5000" } }) {
            deduction.bindAll({ { "pNO", no }, { "pCODE", QLatin1String(code) }, { "pAMT", QLatin1String(amount) } });
            deduction.exec();
        }
    }
    tx.commit();
}

// The monthly mail's request over the whole run.
inline payroll::PayStatementRequest monthlyMailRequest(db::Connection &c)
{
    payroll::PayStatementRequest r;
    r.payYm = QStringLiteral("202403");
    r.payCode = QStringLiteral("01");
    r.payName = QStringLiteral("급여");
    r.empNoPrefix = true;
    r.form = payroll::PayStatementForm::MonthlyMail;
    // The tie assigns in order, previous month first. The call takes payCode and payYm from the
    // request, so both must be set before it.
    std::tie(r.prevYm, r.nextYm) = payroll::runStatementMonths(c, r.payCode, r.payYm);
    return r;
}

} // namespace insa::bench
