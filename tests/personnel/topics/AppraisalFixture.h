#pragma once

// The appraisal screens on the small company of the health fixture, with orders that place
// everybody as of the appraisal date 2024-06-30 (position, work code):
//
//   10000001 관리자  2000  20 W1  the signed-in user: appraisal officer, evaluator of the open period
//   10000002 홍길동  1000  20 W1
//   10000003 김영희  1000  10 W1  position not above '15'
//   10000004 박퇴사  3000         retired in 2020
//   10000005 이사원  3000  20 W2  no rights of its own
//   10000006 신입사  1000  20 W1  entered 2024-05-01, less than three months before
//
// Periods: 2024-06-30 open (its input period covers today), 2023-12-31 closed.

#include "tests/personnel/health/HealthFixture.h"

#include <QDate>

namespace insa::test {

class AppraisalFixture : public HealthFixture
{
protected:
    void SetUp() override
    {
        HealthFixture::SetUp();
        exec("UPDATE QA160MS_DATE SET DEPT_TYPE = CASE WHEN DEPT_CODE = '0000' THEN '0' ELSE '2' END, "
             "R_NAME = CASE WHEN DEPT_CODE = '0000' THEN DEPT_NAME ELSE '회사―' || DEPT_NAME END");
        person("10000006", "신입사", "1000", "N", socId(1999), "");
        exec("UPDATE QA010MS SET EMP_ENT_DATE = '2024-05-01', EMP_WORK_BGN_DATE = '2024-05-01' WHERE EMP_NO = "
             "'10000006'");
        exec("UPDATE QA010MS SET EMP_EVAL_YN = 'Y' WHERE EMP_NO = '10000001'");
        exec("DELETE FROM QA140HS");
        const char *staff[][4] = { { "10000001", "2000", "20", "W1" }, { "10000002", "1000", "20", "W1" },
            { "10000003", "1000", "10", "W1" }, { "10000005", "3000", "20", "W2" },
            { "10000006", "1000", "20", "W1" } };
        int seq = 0;
        for (const auto &s : staff) {
            const QByteArray no = QByteArray("20200101") + QByteArray::number(++seq).rightJustified(2, '0');
            const char *date = QLatin1String(s[0]) == QLatin1String("10000006") ? "2024-05-01" : "2020-01-01";
            confirmedOrder({ s[0], no.constData(), date, "03", s[1], s[1], s[2] });
            db::Query q(db(), QStringLiteral("UPDATE QA140HS SET ANN_WORK_CODE = :pWORK WHERE EMP_NO = :pEMP"));
            q.bindAll({ { "pWORK", s[3] }, { "pEMP", s[0] } });
            q.exec();
            db::Query m(db(),
                QStringLiteral("UPDATE QA010MS SET EMP_POS_CODE = :pPOS, EMP_WORK_CODE = :pWORK "
                               "WHERE EMP_NO = :pEMP"));
            m.bindAll({ { "pPOS", s[2] }, { "pWORK", s[3] }, { "pEMP", s[0] } });
            m.exec();
        }
        const QDate today = QDate::fromString(db().serverDate(), QStringLiteral("yyyy-MM-dd"));
        period("2024-06-30", today.addDays(-10), today.addDays(10));
        period("2023-12-31", QDate(2024, 1, 1), QDate(2024, 1, 31));
        exec("INSERT INTO QA205DT (EVAL_DATE, EMP_NO) VALUES ('2024-06-30', '10000001')");
    }

    void period(const char *date, const QDate &from, const QDate &to)
    {
        db::Query q(db(),
            QStringLiteral("INSERT INTO QA200MS (EVAL_DATE, EVAL_TRG, EVAL_FROM_DATE, EVAL_TO_DATE) "
                           "VALUES (:pDATE, '전 직원', :pFROM, :pTO)"));
        q.bindAll({ { "pDATE", date }, { "pFROM", from.toString(Qt::ISODate) }, { "pTO", to.toString(Qt::ISODate) } });
        q.exec();
    }

    void score(const char *date, const char *emp, double total)
    {
        db::Query q(
            db(), QStringLiteral("INSERT INTO QA200DT (EVAL_DATE, EMP_NO, EVAL_POIN) VALUES (:pDATE, :pEMP, :pP)"));
        q.bindAll({ { "pDATE", date }, { "pEMP", emp }, { "pP", total } });
        q.exec();
    }
};

} // namespace insa::test
