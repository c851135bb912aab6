/*
 * Fills the test database with the departments and code names that personnel orders refer to, and
 * offers helpers that add employees and orders and read rows back. confirmedOrder() builds on
 * order(): it stores the order, stamps it as confirmed, then copies the stored row into QA140HS.
 * The order helpers do not touch QA010MS, so a test has to give employee() the master values that
 * fit its orders. row() flattens one record into text, which lets a test compare many columns at
 * once.
 */
#pragma once

#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

#include <QString>
#include <QStringList>

namespace insa::test {

// One personnel order of a fixture. Empty texts are stored as NULL.
struct OrderRow
{
    const char *emp;
    // In the fixtures this is usually the digits of the date plus a two-digit number, as
    // 2024060101 for 2024-06-01. Nothing here checks that, so a test can let the two differ.
    const char *seq;
    const char *date;
    const char *code;
    const char *dept = "";
    const char *acc = "";
    const char *pos = "";
    const char *cls = "";
    const char *duty = "";
    // Shared by the orders that name no batch of their own. To set another one, a row must spell
    // out the five optional fields before it, with "" for the empty ones.
    const char *annNo = "2025000001";
    const char *rein = "";
};

// Departments in a dated chart, the order-code names, and helpers for employees and orders.
//
// Chart: 1000 영업팀, 2000 관리팀, 3000 시설팀 under 0000 회사 from 2020-01-01 to 2024-12-31;
// from 2025-01-01 on, 2000 is named 관리본부.
class OrderFixture : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        for (const char *d : { "0000:회사", "1000:영업팀", "2000:관리팀", "3000:시설팀" }) {
            const QStringList p = QString::fromUtf8(d).split(':');
            exec(QStringLiteral(
                "INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_AFF_YN) VALUES ('%1', '%2', 'Y')")
                     .arg(p[0], p[1]));
        }
        // The two periods meet without gap or overlap, so a date finds one name per department:
        // 2000 is 관리팀 on 2024-12-31 and 관리본부 a day later.
        const char *chart[] = { "2020-01-01:2024-12-31:0000:회사", "2020-01-01:2024-12-31:1000:영업팀",
            "2020-01-01:2024-12-31:2000:관리팀", "2020-01-01:2024-12-31:3000:시설팀", "2025-01-01:2100-01-01:0000:회사",
            "2025-01-01:2100-01-01:1000:영업팀", "2025-01-01:2100-01-01:2000:관리본부",
            "2025-01-01:2100-01-01:3000:시설팀" };
        int sort = 0;
        for (const char *row : chart) {
            const QStringList p = QString::fromUtf8(row).split(':');
            // The first arg() fills %1 to %4 in one pass, the second takes the marker left, %5. %3
            // stands twice, so R_CODE equals the department code.
            exec(QStringLiteral(
                "INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_AFF_YN, LVL, SORT_ORD, "
                "R_CODE) VALUES ('%1', '%2', '%3', '%4', 'Y', 1, %5, '%3')")
                     .arg(p[0], p[1], p[2], p[3])
                     .arg(++sort));
        }
        const char *codes[] = { "01:채용", "02:승진", "03:전보", "04:승급", "08:겸무", "10:퇴직", "11:휴직", "12:복직",
            "13:대기발령", "14:파견", "15:파견복귀", "16:직무대리", "17:직무대리해제", "18:겸직", "19:겸직해제",
            "20:공상", "22:임원위촉", "23:신분전환", "24:촉탁연장", "26:고문위촉", "27:고문해촉", "28:감사위촉",
            "29:감사해촉", "30:임원해촉", "32:직위해제", "35:채용취소", "37:공상복직" };
        for (const char *c : codes) {
            const QStringList p = QString::fromUtf8(c).split(':');
            exec(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q041', '%1', '%2')")
                     .arg(p[0], p[1]));
        }
    }

    // An employee as the master screen stores one: the order-driven columns as given (NULL when empty).
    void employee(
        const char *emp, const char *kind = "", const char *cls = "", const char *dept = "", const char *entDate = "")
    {
        db::Query q(db(),
            "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_STAY_CODE, EMP_CLS_CODE, "
            "EMP_AFF_DEPT_CODE, EMP_ACC_DEPT_CODE, EMP_ENT_DATE) VALUES (:pEMP_NO, '직원', :pKIND, :pSTAY, "
            ":pCLS, :pDEPT, :pDEPT, :pENT)");
        // A kind brings status 01 with it; without one the status stays empty too. `kind` is
        // dereferenced here, so it must not be null. The one department goes into both department
        // columns.
        q.bindAll({ { "pEMP_NO", emp }, { "pKIND", kind }, { "pSTAY", *kind ? "01" : "" }, { "pCLS", cls },
            { "pDEPT", dept }, { "pENT", entDate } });
        q.exec();
    }

    // An order as entered (unconfirmed).
    void order(const OrderRow &o)
    {
        // ANN_FIX_DATE is left out of the column list, which is what makes the order unconfirmed.
        db::Query q(db(),
            "INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_REAS_CODE, ANN_NO, ANN_POS_CODE, "
            "ANN_CLS_CODE, ANN_DUTY_CODE, ANN_AFF_DEPT_CODE, ANN_ACC_DEPT_CODE, ANN_REIN_DATE, ANN_INTER_YN, "
            "INPUT_DATE) VALUES (:pEMP_NO, :pANN_SEQ_NO, :pANN_DATE, :pANN_CODE, '01', :pANN_NO, :pPOS, :pCLS, "
            ":pDUTY, :pDEPT, :pACC, :pREIN, 'N', '2025-01-01 09:00:00')");
        q.bindAll({ { "pEMP_NO", o.emp }, { "pANN_SEQ_NO", o.seq }, { "pANN_DATE", o.date }, { "pANN_CODE", o.code },
            { "pANN_NO", o.annNo }, { "pPOS", o.pos }, { "pCLS", o.cls }, { "pDUTY", o.duty }, { "pDEPT", o.dept },
            { "pACC", o.acc }, { "pREIN", o.rein } });
        q.exec();
    }

    // An order confirmed in the past: QA140MS with its confirmation date and the QA140HS copy,
    // still in progress (ANN_END_DATE empty).
    void confirmedOrder(const OrderRow &o, const char *kind = "02")
    {
        // Has to come first: the UPDATE and the copy below both work on the row stored here.
        order(o);
        exec(QStringLiteral("UPDATE QA140MS SET ANN_FIX_DATE = ANN_DATE WHERE EMP_NO = '%1' AND ANN_SEQ_NO = '%2'")
                 .arg(QLatin1String(o.emp), QLatin1String(o.seq)));
        // Nothing is carried over from earlier orders: a transfer given without a position has
        // none in its history row either.
        db::Query q(db(),
            "INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_NO, ANN_KIND_CODE, ANN_STAY_CODE, "
            "ANN_POS_CODE, ANN_CLS_CODE, ANN_DUTY_CODE, ANN_AFF_DEPT_CODE, ANN_ACC_DEPT_CODE) SELECT EMP_NO, "
            "ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_NO, :pKIND, '01', ANN_POS_CODE, ANN_CLS_CODE, ANN_DUTY_CODE, "
            "ANN_AFF_DEPT_CODE, ANN_ACC_DEPT_CODE FROM QA140MS WHERE EMP_NO = :pEMP_NO AND ANN_SEQ_NO = :pSEQ");
        q.bindAll({ { "pKIND", kind }, { "pEMP_NO", o.emp }, { "pSEQ", o.seq } });
        q.exec();
    }

    // Values of one row joined by "|" (the columns as listed in `columns`).
    QString row(const QString &table, const QString &columns, const QString &where)
    {
        db::Query q(db(), QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(columns, table, where));
        q.exec();
        // Sets a missing row apart from one whose columns are all NULL, which for nine columns
        // gives eight bars.
        if (!q.next())
            return QStringLiteral("<none>");
        QStringList values;
        for (int i = 0; i < q.fieldCount(); ++i)
            values << q.str(i);
        return values.join(QLatin1Char('|'));
    }
};

} // namespace insa::test
