/*
 * Prepares the database that the headcount tests share, and gives them insert helpers and a text
 * reader for datasets. SetUp() stores the departments; a test then adds people and days through
 * the helpers, which write straight to the tables, and opens a screen that queries them. The
 * helpers check nothing themselves, so a test can store rows that a report has to leave out, such
 * as a day after the end of a contract. table() turns the result into strings, so that one
 * comparison covers all the rows.
 */
#pragma once

// A small company for the headcount reports: two teams with their parts, accounting departments
// (one of type '1'), and helpers that add staff with their orders, labourers and attendance rows.
//
//   team 0100 객실팀 (type 2): parts 0132 프런트, 0131 하우스키핑
//   team 0300 식음팀 (type 2): parts 0123 레스토랑, 0036 연회, 0200 바, 0008 룸서비스
//   accounting departments 0501 객실회계, 0502 식음회계 (type 3), 0601 본사관리 (type 1) and
//   0602 본부 (type 0)

#include "platform/data/DataSet.h"
#include "tests/attendance/screens/ScreenFixture.h"

class HeadcountFixture : public ScreenFixture
{
protected:
    void SetUp() override
    {
        // The base has to be set up before the inserts below, which run on the connection that
        // db() returns.
        ScreenFixture::SetUp();
        exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
        const struct
        {
            // The path ends in the department's own code and begins with that of its parent: 0132
            // has 000010000100, the path of team 0100, followed by 0132. The weekly test expects
            // those first twelve characters as the team code.
            const char *code, *name, *type, *path;
            // Stored as SORT_ORD, which the expected lists follow: 0132 (11) comes before 0131
            // (12), and both before 0123 (21).
            int order;
        } depts[] = { { "0100", "객실팀", "2", "000010000100", 10 }, { "0132", "프런트", "3", "0000100001000132", 11 },
            { "0131", "하우스키핑", "3", "0000100001000131", 12 }, { "0300", "식음팀", "2", "000010000300", 20 },
            { "0123", "레스토랑", "3", "0000100003000123", 21 }, { "0036", "연회", "3", "0000100003000036", 22 },
            { "0200", "바", "3", "0000100003000200", 23 }, { "0008", "룸서비스", "3", "0000100003000008", 24 },
            { "0501", "객실회계", "3", "000010000501", 30 }, { "0502", "식음회계", "3", "000010000502", 31 },
            { "0601", "본사관리", "1", "000010000601", 32 }, { "0602", "본부", "0", "000010000602", 33 } };
        for (const auto &d : depts) {
            insa::db::Query a(db(), "INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES (:pCODE, :pNAME)");
            // The names are Korean and need fromUtf8(); codes, types and paths are plain digits,
            // for which fromLatin1() is enough.
            a.bind("pCODE", QString::fromLatin1(d.code)).bind("pNAME", QString::fromUtf8(d.name));
            a.exec();
            // Valid from 2020 to 2100, so the dates the tests search, including those a year back,
            // fall inside. :pNAME stands three times in the statement but is bound once.
            insa::db::Query q(db(),
                "INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN, LVL, "
                "SORT_ORD, R_CODE, R_NAME, R_NAME2) VALUES ('2020-01-01', '2100-01-01', :pCODE, :pNAME, :pTYPE, 'Y', "
                "3, :pORD, :pPATH, :pNAME, :pNAME)");
            q.bind("pCODE", QString::fromLatin1(d.code))
                .bind("pNAME", QString::fromUtf8(d.name))
                .bind("pTYPE", QString::fromLatin1(d.type))
                .bind("pORD", QString::number(d.order))
                .bind("pPATH", QString::fromLatin1(d.path));
            q.exec();
        }
    }

    // An employee in service with one order per entry: (date, code, kind, HR department,
    // accounting department). The master row takes the last order's departments.
    struct Order
    {
        const char *date, *code, *kind, *dept, *acc;
    };
    // Writes one master row and, for each order, a row in QA140MS and one in QA140HS under the
    // same number. List the orders oldest first, because the master row takes its kind and
    // departments from the last one. That holds for a concurrent post too, so the master row can
    // then differ from the post a report has to show. The underscore in union_ is needed because
    // union is a C++ keyword.
    void staff(const QString &empNo, const QString &entered, std::initializer_list<Order> orders, bool union_ = false)
    {
        // At least one order is required; with an empty list this would read before the start of
        // the array.
        const Order &last = *(orders.end() - 1);
        insa::db::Query m(db(),
            "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_AFF_DEPT_CODE, EMP_ACC_DEPT_CODE, EMP_ENT_DATE, "
            "EMP_STAY_CODE, EMP_LUNI_YN, EMP_KIND_CODE) VALUES (:pEMP, :pEMP, :pDEPT, :pACC, :pENT, '01', :pLUNI, "
            ":pKIND)");
        m.bind("pEMP", empNo)
            .bind("pDEPT", QString::fromLatin1(last.dept))
            .bind("pACC", QString::fromLatin1(last.acc))
            .bind("pENT", entered)
            .bind("pLUNI", union_ ? QStringLiteral("Y") : QStringLiteral("N"))
            .bind("pKIND", QString::fromLatin1(last.kind));
        m.exec();
        int seq = 0;
        for (const Order &o : orders) {
            // The digits of the date and a two-digit counter: orders of 2020-01-01 and 2024-06-05
            // get 2020010101 and 2024060502. The counter does not restart with a new date, so two
            // orders of the same day still get different numbers.
            const QString seqNo
                = QString::fromLatin1(o.date).remove(u'-') + QStringLiteral("%1").arg(++seq, 2, 10, QChar(u'0'));
            insa::db::Query ms(db(),
                "INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE) "
                "VALUES (:pEMP, :pSEQ, :pDATE, :pCODE)");
            ms.bind("pEMP", empNo)
                .bind("pSEQ", seqNo)
                .bind("pDATE", QString::fromLatin1(o.date))
                .bind("pCODE", QString::fromLatin1(o.code));
            ms.exec();
            // Kind and departments of an order are stored only here; the QA140MS row above has
            // just its date and code.
            insa::db::Query hs(db(),
                "INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_KIND_CODE, ANN_AFF_DEPT_CODE, "
                "ANN_ACC_DEPT_CODE) VALUES (:pEMP, :pSEQ, :pDATE, :pCODE, :pKIND, :pDEPT, :pACC)");
            hs.bind("pEMP", empNo)
                .bind("pSEQ", seqNo)
                .bind("pDATE", QString::fromLatin1(o.date))
                .bind("pCODE", QString::fromLatin1(o.code))
                .bind("pKIND", QString::fromLatin1(o.kind))
                .bind("pDEPT", QString::fromLatin1(o.dept))
                .bind("pACC", QString::fromLatin1(o.acc));
            hs.exec();
        }
    }

    // A labourer: contract type ('0' part-time, '1'/'3' seasonal, '2' day labourer), work area
    // (HR department), department (accounting) and contract dates ("" open).
    void labourer(const QString &labNo, const QString &type, const QString &area, const QString &acc,
        const QString &begin, const QString &end = {})
    {
        // The number doubles as the name, so a labourer can be recognised in either column.
        insa::db::Query q(db(),
            "INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, CONT_TYPE, WORK_AREA, DEPT_CODE, LAB_BGN_DATE, "
            "LAB_END_DATE) VALUES (:pNO, :pNO, :pTYPE, :pAREA, :pACC, :pBGN, :pEND)");
        q.bind("pNO", labNo)
            .bind("pTYPE", type)
            .bind("pAREA", area)
            .bind("pACC", acc)
            .bind("pBGN", begin)
            .bind("pEND", end);
        q.exec();
    }
    // Stores one worked day, always with WORK_KIND '1'. The contract dates are not consulted,
    // which lets a test add days outside them.
    void labourerDay(const QString &labNo, const QString &date)
    {
        insa::db::Query q(db(), "INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND) VALUES (:pNO, :pDATE, '1')");
        q.bind("pNO", labNo).bind("pDATE", date);
        q.exec();
    }
    // A daily attendance row and a plan row of an employee.
    void attendance(const QString &empNo, const QString &date, const QString &kind)
    {
        insa::db::Query q(db(),
            "INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, AFF_APPR_YN) VALUES (:pDATE, :pEMP, :pKIND, 'N')");
        q.bind("pDATE", date).bind("pEMP", empNo).bind("pKIND", kind);
        q.exec();
    }
    void plan(const QString &empNo, const QString &date, const QString &kind)
    {
        insa::db::Query q(db(),
            "INSERT INTO QB020MS (PLAN_MONT, EMP_NO, PLAN_DATE, WORK_KIND) VALUES (:pMONT, :pEMP, :pDATE, :pKIND)");
        // PLAN_MONT is the year and month without the dash: 2024-06-10 gives 202406.
        q.bind("pMONT", date.left(4) + date.mid(5, 2)).bind("pEMP", empNo).bind("pDATE", date).bind("pKIND", kind);
        q.exec();
    }

    // The rows of a dataset, the named fields of each joined by "|".
    static QStringList table(insa::data::DataSet *ds, const QStringList &fields)
    {
        QStringList out;
        // A closed dataset gives an empty list, just like an open one without rows; a test that
        // must tell them apart checks isActive() itself.
        if (!ds->isActive())
            return out;
        for (int r = 0; r < ds->recordCount(); ++r) {
            QStringList cols;
            // Fields are looked up by name, so the column order of the query does not matter. An
            // empty field leaves nothing between the bars: a total row without a date begins with
            // one, as in |1|1.
            for (const QString &f : fields)
                cols << ds->textAt(r, ds->fieldByName(f).index());
            out << cols.join(u'|');
        }
        return out;
    }
};
