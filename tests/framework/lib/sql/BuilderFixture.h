/*
 * Fills the test database before each test and offers helpers that insert single records and read
 * query results back as text. SetUp lets the base class prepare the connection, then enters
 * departments, chart versions and chart lines, and only after that rebuilds the organisation
 * chart. Codes, employees and orders follow. The insert helpers bind their arguments as
 * parameters, while rows() and columns() turn a result into a string list that one expectation can
 * compare. Derived fixtures call this SetUp first and can then add their own records with the same
 * helpers.
 */
#pragma once

#include "database/procs/personnel/OrgChart.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

#include <QStringList>
#include <ostream>

// Readable failure output for texts.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace insa::test {

// A small organisation, common codes, employees and orders shared by the tests of the SQL
// builders, the working periods and the data-level rights.
//
// Chart 2020-01-01..2023-12-31: 0000 회사 > 2000 영업본부 > 1100 인사팀, 1000 경영본부 > 2100 매장.
// Chart 2024-01-01 (in force): 0000 회사 > 1000 경영본부 > 1100 인사팀 > 1110 인사파트 > 1111 급여반,
//                                          2000 영업본부 > 2100 매장 (not affiliated).
// Employees: 10240001 홍길동 (1111, manager duty 03), 10240002 김철수 (1110, left 2023-06-30),
//            10240003 이영희 (1100, joined 2024-02-01, work start 2024-03-01).
class BuilderFixture : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The last argument is the affiliation flag. Only 2100 has "N", which makes it the
        // department that tests use to tell affiliated lists from complete ones.
        dept("0000", "회사", "Y");
        dept("1000", "경영본부", "Y");
        dept("1100", "인사팀", "Y");
        dept("1110", "인사파트", "Y");
        dept("1111", "급여반", "Y");
        dept("2000", "영업본부", "Y");
        dept("2100", "매장", "N");
        exec("INSERT INTO QA170MS (BGN_DATE, END_DATE) VALUES ('2020-01-01', '2023-12-31')");
        // END_DATE is left out here, so this version has no entered end and covers the dates from
        // 2024-01-01 on.
        exec("INSERT INTO QA170MS (BGN_DATE) VALUES ('2024-01-01')");
        // The arguments are version, department, parent and position among the siblings; an empty
        // parent marks the root. The versions differ on purpose-relevant points: 1100 hangs under
        // 2000 in the first and under 1000 in the second, and the order of 1000 and 2000 is
        // swapped. A changed line shifts the paths and row counts that tests expect.
        line("2020-01-01", "0000", "", 1);
        line("2020-01-01", "2000", "0000", 1);
        line("2020-01-01", "1000", "0000", 2);
        line("2020-01-01", "1100", "2000", 1);
        line("2020-01-01", "2100", "1000", 1);
        line("2024-01-01", "0000", "", 1);
        line("2024-01-01", "1000", "0000", 1);
        line("2024-01-01", "1100", "1000", 1);
        line("2024-01-01", "1110", "1100", 1);
        line("2024-01-01", "1111", "1110", 1);
        line("2024-01-01", "2000", "0000", 2);
        line("2024-01-01", "2100", "2000", 1);
        // Has to come after the departments, versions and lines, since it works from the rows
        // already entered.
        procs::rebuildOrgChart(db(), procs::OrgTables::primary());

        code("Q001", "01", "정규직", "1");
        code("Q001", "02", "계약직", "2");
        code("Q001", "06", "기타", "3");
        // The sort numbers of this group run against its codes: 05 sorts as 1 and 03 as 2. Groups
        // with an empty sort text have no display position.
        code("Q005", "03", "과장", "2");
        code("Q005", "05", "사원", "1");
        code("Q006", "01", "1급", "");
        code("Q008", "03", "팀장", "");
        code("Q041", "01", "입사", "");
        code("Q041", "02", "전보", "");
        code("Q041", "18", "겸직", "");
        code("Q028", "04", "대학교", "");

        employee("10240001", "홍길동", "01", "1111", "2020-03-02", "2020-03-02", "", "9001011234567");
        // employee() takes no position, duty, class, sex or work flag, so they are set afterwards,
        // and for this employee alone.
        exec("UPDATE QA010MS SET EMP_POS_CODE = '03', EMP_DUTY_CODE = '03', EMP_CLS_CODE = '01', "
             "EMP_SEX_TYPE = 'M', EMP_WORK_YN = 'Y' WHERE EMP_NO = '10240001'");
        employee("10240002", "김철수", "06", "1110", "2021-01-01", "", "2023-06-30", "");
        employee("10240003", "이영희", "02", "1100", "2024-02-01", "2024-03-01", "", "0502034123456");
        // The sequence number is the order date followed by a two-digit counter, so 2020-03-02
        // gives 2020030201. The newest of the three orders has code 18, a concurrent post, so the
        // latest order depends on whether such posts count.
        order("10240001", "2020030201", "2020-03-02", "01", "1100", "05");
        order("10240001", "2024011501", "2024-01-15", "02", "1111", "03");
        order("10240001", "2024020101", "2024-02-01", "18", "2000", "03");
    }

    void dept(const char *code, const char *name, const char *aff)
    {
        db::Query q(db(),
            "INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_AFF_YN, USE_YN) VALUES (:pC, :pN, :pA, 'Y')");
        // Names are converted from UTF-8 explicitly because they hold Korean text; the codes and
        // flags are plain ASCII.
        q.bindAll({ { "pC", code }, { "pN", QString::fromUtf8(name) }, { "pA", aff } });
        q.exec();
    }

    void line(const char *version, const char *code, const char *up, int sort)
    {
        db::Query q(db(),
            "INSERT INTO QA170DT (BGN_DATE, AFF_DEPT_CODE, UP_AFF_DEPT_CODE, SORT_ORD) VALUES (:pB, :pC, :pU, :pS)");
        q.bindAll({ { "pB", version }, { "pC", code }, { "pU", up }, { "pS", sort } });
        q.exec();
    }

    void code(const char *head, const char *detail, const char *name, const char *sort)
    {
        db::Query q(db(), "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM15) VALUES (:pH, :pD, :pN, :pS)");
        q.bindAll({ { "pH", head }, { "pD", detail }, { "pN", QString::fromUtf8(name) }, { "pS", sort } });
        q.exec();
    }

    void employee(const char *no, const char *name, const char *kind, const char *deptCode, const char *ent,
        const char *workBgn, const char *ret, const char *socId)
    {
        // The last value passes through FN_ZA010MS_03 inside the statement, so the column receives
        // that function's result and not the argument itself.
        db::Query q(db(),
            "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_AFF_DEPT_CODE, EMP_ENT_DATE, "
            "EMP_WORK_BGN_DATE, EMP_RET_DATE, EMP_SOC_ID) "
            "VALUES (:pNO, :pNAME, :pKIND, :pDEPT, :pENT, :pWORK, :pRET, FN_ZA010MS_03(:pSOC))");
        q.bindAll({ { "pNO", no }, { "pNAME", QString::fromUtf8(name) }, { "pKIND", kind }, { "pDEPT", deptCode },
            { "pENT", ent }, { "pWORK", workBgn }, { "pRET", ret }, { "pSOC", socId } });
        q.exec();
    }

    // A confirmed order (entered and confirmed copies).
    void order(const char *emp, const char *seq, const char *date, const char *annCode, const char *deptCode,
        const char *pos, const char *endDate = "", const char *duty = "", const char *work = "")
    {
        // The same order goes into QA140MS and QA140HS under one employee and sequence number. The
        // end date, duty and work code are written to QA140HS only.
        db::Query ms(db(),
            "INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE, ANN_POS_CODE) "
            "VALUES (:pE, :pS, :pD, :pC, :pA, :pP)");
        ms.bindAll(
            { { "pE", emp }, { "pS", seq }, { "pD", date }, { "pC", annCode }, { "pA", deptCode }, { "pP", pos } });
        ms.exec();
        db::Query hs(db(),
            "INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_END_DATE, ANN_CODE, ANN_AFF_DEPT_CODE, "
            "ANN_POS_CODE, ANN_DUTY_CODE, ANN_WORK_CODE) VALUES (:pE, :pS, :pD, :pEND, :pC, :pA, :pP, :pDUTY, :pW)");
        hs.bindAll({ { "pE", emp }, { "pS", seq }, { "pD", date }, { "pEND", endDate }, { "pC", annCode },
            { "pA", deptCode }, { "pP", pos }, { "pDUTY", duty }, { "pW", work } });
        hs.exec();
    }

    // Every row of a query, its columns joined by "|".
    QStringList rows(const QString &sql)
    {
        db::Query q(db(), sql);
        q.exec();
        // Each row adds one string, so a query without rows gives an empty list, while a row with
        // a single empty column gives a list with one empty string. Tests rely on that difference.
        QStringList out;
        while (q.next()) {
            QStringList cols;
            for (int i = 0; i < q.fieldCount(); ++i)
                cols << q.str(i);
            out << cols.join(u'|');
        }
        return out;
    }

    // The names of a query's result columns.
    QStringList columns(const QString &sql)
    {
        db::Query q(db(), sql);
        q.exec();
        QStringList out;
        // Names come from the executed query without fetching a row, so a query that finds nothing
        // still reports its columns.
        for (const auto &f : q.fields())
            out << f.name;
        return out;
    }
};

} // namespace insa::test
