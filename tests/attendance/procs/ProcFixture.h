#pragma once

#include "platform/db/DbError.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "tests/support/TestDatabase.h"

#include <QStringList>
#include <functional>
#include <ostream>

// Texts in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace insa::test {

// A small company for the attendance procedures. Pay day 16. Chart (valid from 2020-01-01):
// 0000 회사 / 1000 운영본부 / 1100 객실팀, 1200 식음팀; 0000 / 2000 관리본부 / 2100 인사팀.
// Path codes are four characters a level ("000010001100" is 객실팀).
class ProcFixture : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
        const char *depts[] = { "0000:회사:0000", "1000:운영본부:00001000", "1100:객실팀:000010001100",
            "1200:식음팀:000010001200", "2000:관리본부:00002000", "2100:인사팀:000020002100" };
        int sort = 0;
        for (const char *d : depts) {
            const QStringList p = QString::fromUtf8(d).split(':');
            exec(QStringLiteral(
                "INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_AFF_YN) VALUES ('%1', '%2', 'Y')")
                     .arg(p[0], p[1]));
            exec(QStringLiteral("INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_AFF_YN, LVL, "
                                "SORT_ORD, R_CODE) VALUES ('2020-01-01', '2100-01-01', '%1', '%2', 'Y', %3, %4, '%5')")
                     .arg(p[0], p[1])
                     .arg(p[2].size() / 4)
                     .arg(++sort)
                     .arg(p[2]));
        }
    }

    // An employee with a confirmed hire into the department on the entry date.
    void employee(const char *emp, const char *dept, const char *entDate = "2020-03-02", const char *kind = "02",
        const char *sex = "M", const char *hrYn = "N", const char *retDate = "")
    {
        db::Query q(db(),
            "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_SEX_TYPE, EMP_AFF_DEPT_CODE, EMP_ENT_DATE, "
            "EMP_RET_DATE, EMP_AFF_YN) VALUES (:pEMP_NO, '직원', :pKIND, :pSEX, :pDEPT, :pENT, :pRET, :pAFF)");
        q.bindAll({ { "pEMP_NO", emp }, { "pKIND", kind }, { "pSEX", sex }, { "pDEPT", dept }, { "pENT", entDate },
            { "pRET", retDate }, { "pAFF", hrYn } });
        q.exec();
        order(emp, entDate, "01", dept);
    }

    void order(const char *emp, const char *date, const char *code, const char *dept = "", const char *end = "")
    {
        const QString seq = QString::fromLatin1(date).remove('-') + QStringLiteral("01");
        for (const char *table : { "QA140MS", "QA140HS" }) {
            db::Query q(db(),
                QStringLiteral("INSERT INTO %1 (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE) "
                               "VALUES (:pEMP_NO, :pSEQ, :pDATE, :pCODE, :pDEPT)")
                    .arg(QLatin1String(table)));
            q.bindAll({ { "pEMP_NO", emp }, { "pSEQ", seq }, { "pDATE", date }, { "pCODE", code }, { "pDEPT", dept } });
            q.exec();
        }
        if (*end)
            exec(QStringLiteral("UPDATE QA140HS SET ANN_END_DATE = '%1' WHERE EMP_NO = '%2' AND ANN_SEQ_NO = '%3'")
                     .arg(QLatin1String(end), QLatin1String(emp), seq));
    }

    // The native number of the DbError that `f` raised (0 when none).
    static int raised(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const db::DbError &e) {
            return e.nativeCode();
        }
        return 0;
    }

    // The rows of a statement, each row's columns joined by '|', rows joined by ' '.
    QString rows(const QString &sql)
    {
        db::Query q(db(), sql);
        q.exec();
        QStringList out;
        while (q.next()) {
            QStringList cols;
            for (int i = 0; i < q.fieldCount(); ++i)
                cols << q.str(i);
            out << cols.join('|');
        }
        return out.join(' ');
    }

    // Runs a procedure as a screen does: in a transaction of its own, committed on success.
    void runProc(const char *name, std::initializer_list<std::pair<const char *, QString>> params)
    {
        db::StoredProc proc(db(), QString::fromLatin1(name));
        for (const auto &p : params)
            proc.setParam(QString::fromLatin1(p.first), p.second);
        const bool started = db().beginIfNone();
        try {
            proc.execProc();
            if (started)
                db().commit();
        } catch (...) {
            if (started)
                db().rollback();
            throw;
        }
    }
};

} // namespace insa::test
