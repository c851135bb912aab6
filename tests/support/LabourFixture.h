/*
 * Fills a test database with one fixed company before each test that derives from the fixture.
 * SetUp lets the base prepare the database, then labourCompany writes departments, the dated tree,
 * codes, labourers and wage rows in that order. Each insert ends in run, which binds its values by
 * name on the connection db() gives. The rows are tied together only by the codes and labourer
 * numbers repeated in the literals, so a changed code must be changed in each list that uses it.
 * Derived tests can add rows of their own with run, labourer and wage.
 */
#pragma once

// A small labourer company for the labourer screens and stored code:
// - departments 0000 회사, 1100 인사팀, 2200 객실팀, 3300 리프트팀 in a dated tree with two versions:
//   until 2024-12-31 2200 is "객실팀", from 2025-01-01 "객실운영팀";
// - the codes the labourer record reads (classes, grades, shifts, equipment, languages, ...);
// - one labourer of each contract type, received in 2024 and 2025, with wage rows, except the
//   trainee 16250005, who has none; the person 7001011234567 is engaged three times
//   (16230001, 16240001, 16250001).

#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

#include <QVariantMap>

namespace insa::test {

class LabourFixture : public DbTest
{
protected:
    void SetUp() override
    {
        // Must come before the inserts, which need the prepared database.
        DbTest::SetUp();
        labourCompany();
    }

    // Runs one statement and drops any result, so it suits inserts and deletes rather than
    // queries. The map's keys are the placeholder names without the colon.
    void run(const QString &sql, const QVariantMap &values = {})
    {
        db::Query q(db(), sql);
        // The map iterates in key order, not in the order of the SQL, which is harmless because
        // binding goes by name.
        for (auto it = values.begin(); it != values.end(); ++it)
            q.bind(it.key(), it.value());
        q.exec();
    }

    // One labourer; `resi` is the resident number (13 digits) before protection.
    void labourer(const QString &no, const QString &name, const QString &resi, const QString &contType,
        const QString &requDate, const QString &bgnDate, const QString &endDate, const QString &dept,
        const QString &area, const QString &clas = QStringLiteral("01"), const QString &grade = QString())
    {
        // The stored functions run inside the statement, so RESI_NO, the telephone and the address
        // columns hold their results, not the texts passed in. Sex and contact values are the same
        // for each labourer, whatever the resident number.
        run(QStringLiteral(
                "INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, RESI_NO, CONT_TYPE, REQU_DATE, LAB_BGN_DATE, LAB_END_DATE, "
                "DEPT_CODE, WORK_AREA, LAB_CLAS, WORK_GRAD, LAB_SEX, MEDI_YN, NPNS_YN, EINS_YN, MEDI_RED_YN, "
                "LAB_TEL, LAB_MOBI, LAB_EMAIL, LAB_ADDR1, LAB_ADDR2, BANK_ACCT_NO, LAB_ZIP) VALUES (:pNO, :pNAME, "
                "FN_ZA010MS_03(:pRESI), :pCONT, :pREQU, :pBGN, :pEND, :pDEPT, :pAREA, :pCLAS, :pGRADE, 'M', '0', "
                "'0', '0', '0', FN_ZA010MS_03('033-123-4567'), FN_ZA010MS_03(' '), FN_ZA010MS_03(' '), "
                "FN_ZA010MS_10('강원도 평창군'), FN_ZA010MS_10(' '), FN_ZA010MS_03(' '), '232950')"),
            { { "pNO", no }, { "pNAME", name }, { "pRESI", resi }, { "pCONT", contType }, { "pREQU", requDate },
                { "pBGN", bgnDate }, { "pEND", endDate }, { "pDEPT", dept }, { "pAREA", area }, { "pCLAS", clas },
                { "pGRADE", grade } });
    }

    // Amounts are fixed; only the date and the two departments vary, so one labourer can have
    // several rows told apart by STAN_DATE.
    void wage(const QString &no, const QString &stanDate, const QString &affDept, const QString &acctDept)
    {
        run(QStringLiteral(
                "INSERT INTO QG060MS (LAB_NO, STAN_DATE, DAY_COST, TIME_COST, MEDI_TAYN, AFF_DEPT, ACCT_DEPT) "
                "VALUES (:pNO, :pSTAN, 80000, 10000, '0', :pAFF, :pACCT)"),
            { { "pNO", no }, { "pSTAN", stanDate }, { "pAFF", affDept }, { "pACCT", acctDept } });
    }

private:
    void labourCompany()
    {
        // Each entry is split at colons, so no field may contain one and a new entry needs as many
        // fields as its neighbours.
        const char *depts[] = { "0000:회사", "1100:인사팀", "2200:객실팀", "3300:리프트팀" };
        for (const char *d : depts) {
            const QStringList p = QString::fromUtf8(d).split(u':');
            run(QStringLiteral("INSERT INTO QA150MS (DEPT_CODE, DEPT_NAME, USE_YN) VALUES (:pC, :pN, 'Y')"),
                { { "pC", p[0] }, { "pN", p[1] } });
            // Each department is its own affiliation: 1100 goes into both AFF_DEPT_CODE and
            // DEPT_CODE.
            run(QStringLiteral(
                    "INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_CODE, DEPT_TYPE, DEPT_AFF_YN, USE_YN) "
                    "VALUES (:pC, :pN, :pC, '2', 'Y', 'Y')"),
                { { "pC", p[0] }, { "pN", p[1] } });
        }
        // Two versions of the tree: 2200 is renamed from 2025 on.
        const char *tree[] = { "2020-01-01:2024-12-31:0000:회사:0:1:0000:회사",
            "2020-01-01:2024-12-31:1100:인사팀:1:2:00001100:회사―인사팀",
            "2020-01-01:2024-12-31:2200:객실팀:1:3:00002200:회사―객실팀",
            "2020-01-01:2024-12-31:3300:리프트팀:1:4:00003300:회사―리프트팀",
            "2025-01-01:2100-01-01:0000:회사:0:1:0000:회사",
            "2025-01-01:2100-01-01:1100:인사팀:1:2:00001100:회사―인사팀",
            "2025-01-01:2100-01-01:2200:객실운영팀:1:3:00002200:회사―객실운영팀",
            "2025-01-01:2100-01-01:3300:리프트팀:1:4:00003300:회사―리프트팀" };
        for (const char *t : tree) {
            const QStringList p = QString::fromUtf8(t).split(u':');
            // R_CODE is the path from the root, 0000 followed by 2200 giving 00002200. The two
            // periods meet without gap or overlap, so a date such as 2025-01-01 finds just one row
            // per department.
            run(QStringLiteral(
                    "INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN, LVL, "
                    "SORT_ORD, L_NAME, R_CODE, R_NAME, R_NAME2) VALUES (:pB, :pE, :pC, :pN, '2', 'Y', :pL, :pS, :pN, "
                    ":pR, :pRN, :pRN)"),
                { { "pB", p[0] }, { "pE", p[1] }, { "pC", p[2] }, { "pN", p[3] }, { "pL", p[4].toInt() },
                    { "pS", p[5].toInt() }, { "pR", p[6] }, { "pRN", p[7] } });
        }
        const char *codes[] = { "Q051:01:리프트", "Q051:02:매표", "Q052:A1:우수", "Q052:B1:보통", "Q043:01:주간",
            "Q044:01:조장", "Q009:01:안내", "Q058:04:국민은행", "Q028:05:대졸", "Q004:01:계약만료", "Q020:01:군필",
            "Q022:01:육군", "Q025:01:병장", "Q018:01:부", "Q053:01:안전화", "Q053:21:유니폼", "Q034:01:영어",
            "Q034:02:일어", "Q064:01:대학교", "Q063:11:서울", "Q065:01:공학" };
        // Counts on across the heads instead of restarting: Q051:02 gets 2 and Q052:A1 gets 3,
        // still rising within each head.
        int order = 0;
        for (const char *c : codes) {
            const QStringList p = QString::fromUtf8(c).split(u':');
            run(QStringLiteral("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME, ITEM15) VALUES (:pH, :pD, :pN, :pO)"),
                { { "pH", p[0] }, { "pD", p[1] }, { "pN", p[2] }, { "pO", ++order } });
        }

        // The three engagements of this person do not overlap: the first ends 2024-03-31, the
        // second runs from 2024-12-01 to 2025-03-31, and the third starts 2025-06-01 with no end.
        labourer("16230001", "강회차", "7001011234567", "1", "2023-11-01", "2023-12-01", "2024-03-31", "2200", "2200",
            "01", "B1");
        labourer("16240001", "강회차", "7001011234567", "1", "2024-11-01", "2024-12-01", "2025-03-31", "2200", "2200",
            "01", "A1");
        labourer(
            "16250001", "강회차", "7001011234567", "0", "2025-05-01", "2025-06-01", "", "3300", "3300", "02", "B1");
        labourer("16250002", "나일용", "9505051234567", "2", "2025-05-02", "2025-05-10", "", "2200", "2200");
        // Has no begin date, and its department 3300 differs from its work area 1100.
        labourer("16250003", "다실습", "0303034234567", "3", "2025-05-03", "", "", "3300", "1100");
        labourer("16250004", "라계절", "8808082234567", "1", "2025-05-04", "2025-05-20", "2025-09-30", "3300", "3300");
        labourer("16250005", "마연수", "0101013234567", "4", "2025-05-05", "2025-05-06", "", "2200", "2200");
        wage("16230001", "2023-12-01", "2200", "2200");
        wage("16240001", "2024-12-01", "2200", "2200");
        wage("16250001", "2025-06-01", "3300", "3300");
        wage("16250002", "2025-05-10", "2200", "2200");
        // A second row for the same labourer: from 2025-07-01 AFF_DEPT is 3300 while ACCT_DEPT
        // stays 2200, so the two columns can be told apart.
        wage("16250002", "2025-07-01", "3300", "2200");
        // Dated by the request date, as this labourer has no begin date.
        wage("16250003", "2025-05-03", "1100", "3300");
        wage("16250004", "2025-05-20", "3300", "3300");
    }
};

} // namespace insa::test
