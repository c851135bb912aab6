/*
 * Builds the company that the pay base tests work on and offers a stand-alone host that opens and
 * closes screens without a main window. PayBaseTest::SetUp writes codes, then departments, then
 * employees, then pay bases, and last completes one pay base with an UPDATE, which needs its row
 * to be there already. Tests change the data through member and payBase and read single values
 * back with one. ScreenHost keeps the screens it opened and deletes those still alive when it
 * goes.
 */
#pragma once

// A small company for the pay base screens: a department tree with a renamed team, codes, a
// serving employee with a complete pay base, a leaver, an employee without a pay base, dorm
// stays and clubs.

#include "PayrollFixture.h"

#include "framework/lib/ProgramHost.h"

#include <QHash>
#include <QPointer>

namespace insa::test {

// The main window as far as the hand-over sees it: the user's menu and the open tabs.
template <class Screen> class ScreenHost : public ProgramHost
{
public:
    // Ids that openProgram accepts; it is empty at first, so a test has to fill it before a screen
    // can open.
    QStringList menu;
    // QPointer turns null when its widget is deleted, so an entry can outlive its screen without
    // dangling.
    QHash<QString, QPointer<QWidget>> tabs;

    // Returns the live screen of this id or creates one, and null for an id outside the menu.
    // Every id gives the same Screen type, whatever it is called.
    QWidget *openProgram(const QString &id) override
    {
        if (!menu.contains(id))
            return nullptr;
        // Also true for a screen that was closed: its entry remains with a null pointer, and the
        // next call puts a new screen there.
        if (!tabs.value(id))
            tabs[id] = forms::createForm<Screen>();
        return tabs.value(id);
    }
    QWidget *findProgram(const QString &id) const override { return tabs.value(id); }
    // Deletes at once, not through the event loop, so the caller must not touch the screen
    // afterwards.
    void closeProgram(QWidget *screen) override { delete screen; }
    ~ScreenHost() override
    {
        // Entries of closed screens hold null here, and deleting null does nothing.
        for (const QPointer<QWidget> &w : std::as_const(tabs))
            delete w.data();
    }
};

// 10190001 serves and has a full pay base, 10190002 left on 2024-06-30 and has accounting
// department 3200 against 3100 in HR, 10190003 serves without a pay base.
class PayBaseTest : public PayrollScreenTest
{
protected:
    void SetUp() override
    {
        PayrollScreenTest::SetUp();
        for (const auto &c : { std::array<const char *, 3> { "Q001", "02", "정규직" }, { "Q002", "01", "재직" },
                 { "Q002", "02", "퇴직" }, { "Q002", "03", "휴직" }, { "Q005", "05", "사원" },
                 { "Q058", "04", "국민은행" }, { "Q058", "11", "농협" }, { "Q054", "01", "본관" } })
            code(c[0], c[1], c[2], c[1]);
        // 3000 영업부 over 3100 (객실1팀 until 2024, 객실팀 from 2025) and 3200; 4000 식음부.
        const struct
        {
            const char *bgn, *end, *code, *name, *path, *rname;
            int order;
        } depts[] = {
            { "2020-01-01", "2100-01-01", "3000", "영업부", "0000100020003000", "본사―영업부", 10 },
            { "2020-01-01", "2024-12-31", "3100", "객실1팀", "00001000200030003100", "본사―영업부―객실1팀", 11 },
            { "2025-01-01", "2100-01-01", "3100", "객실팀", "00001000200030003100", "본사―영업부―객실팀", 11 },
            { "2020-01-01", "2100-01-01", "3200", "객실2팀", "00001000200030003200", "본사―영업부―객실2팀", 12 },
            { "2020-01-01", "2100-01-01", "4000", "식음부", "0000100020004000", "본사―식음부", 20 },
        };
        for (const auto &d : depts) {
            // 3100 comes twice in the list. QA160MS keeps only its first name, 객실1팀, because the
            // second insert is skipped; QA160MS_DATE gets both names with periods that do not
            // overlap.
            db::Query c(db(),
                QStringLiteral("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES (:pCODE, :pNAME)"
                               " ON CONFLICT (AFF_DEPT_CODE) DO NOTHING"));
            c.bind(QStringLiteral("pCODE"), QString::fromLatin1(d.code))
                .bind(QStringLiteral("pNAME"), QString::fromUtf8(d.name));
            c.exec();
            db::Query q(db(),
                QStringLiteral(
                    "INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN,"
                    " LVL, SORT_ORD, R_CODE, R_NAME, R_NAME2) VALUES (:pBGN, :pEND, :pCODE, :pNAME, '3', 'Y',"
                    " :pLVL, :pORD, :pPATH, :pRNAME, :pRNAME)"));
            // The level follows from the path at four characters each: 20 characters for 3100 give
            // level 5, 16 for 3000 give level 4. strlen counts characters here because the path is
            // plain ASCII.
            q.bindAll({ { "pBGN", d.bgn }, { "pEND", d.end }, { "pCODE", d.code },
                { "pNAME", QString::fromUtf8(d.name) }, { "pLVL", QString::number(int(strlen(d.path)) / 4) },
                { "pORD", QString::number(d.order) }, { "pPATH", d.path }, { "pRNAME", QString::fromUtf8(d.rname) } });
            q.exec();
        }
        // The HR user sits in a department, so that his employee look-ups see everybody.
        exec(QStringLiteral("UPDATE QA010MS SET EMP_AFF_DEPT_CODE = '3000' WHERE EMP_NO = '10000001'"));
        member("10190001", "홍길동", "01", "3100", "3100", nullptr);
        member("10190002", "김퇴사", "02", "3100", "3200", "2024-06-30");
        member("10190003", "이무급", "01", "3200", "3200", nullptr);
        payBase("10190001", "Y", 10, 12);
        payBase("10190002", "N", 1, 1);
        // Replaces the tax rate '1' that payBase wrote by '2', so this row can be told from one
        // with the default.
        exec(QStringLiteral("UPDATE QD040MS SET PAY_BANK_CODE = '04', PAY_BANK_ACCT_NO = FN_ZA010MS_03('123-456-789'),"
                            " PAY_HMND_CHLD_CNT = 2, PAY_TAX_RATE = '2', PAY_HINS_DATE = '2020-03-01', PAY_REM = '비고'"
                            " WHERE EMP_NO = '10190001'"));
    }

    void member(
        const char *empNo, const char *name, const char *stay, const char *aff, const char *acc, const char *retDate)
    {
        db::Query q(db(),
            QStringLiteral(
                "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_STAY_CODE, EMP_POS_CODE,"
                " EMP_CLS_CODE, EMP_SAL_CLS_CODE, EMP_AFF_DEPT_CODE, EMP_ACC_DEPT_CODE, EMP_ENT_DATE,"
                " EMP_GRP_ENT_DATE, EMP_WORK_BGN_DATE, EMP_RET_DATE, EMP_SEX_TYPE, EMP_SOC_ID, EMP_LUNI_YN,"
                " EMP_NEWLUNI_YN, EMP_AFF_YN) VALUES (:pEMP_NO, :pNAME, '02', :pSTAY, '05', '11', '01', :pAFF,"
                " :pACC, '2020-01-01', '2019-01-01', '2020-01-01', :pRET, 'M', FN_ZA010MS_03('8501011234567'),"
                " 'Y', 'N', 'N')"));
        // A null `retDate` is bound as empty text, which is how the serving employees are entered.
        q.bindAll({ { "pEMP_NO", empNo }, { "pNAME", QString::fromUtf8(name) }, { "pSTAY", stay }, { "pAFF", aff },
            { "pACC", acc }, { "pRET", retDate ? retDate : "" } });
        q.exec();
    }
    void payBase(const char *empNo, const char *flag, int npnsGrade, int hinsGrade)
    {
        // One flag fills all eight yes/no columns. PAY_PW is left out, so an employee starts
        // without a pay password.
        db::Query q(db(),
            QStringLiteral("INSERT INTO QD040MS (EMP_NO, PAY_HMND_MATE_YN, PAY_HMND_WOMN_YN, PAY_SPEC_PRT_YN,"
                           " PAY_RET_CALC_YN, PAY_CEXP_DEDU_YN, PAY_HINS_YN, PAY_HINS_REDUCE_YN, PAY_EINS_YN,"
                           " PAY_NPNS_GRADE, PAY_HINS_GRADE, PAY_TAX_RATE) VALUES (:pEMP_NO, :pF, :pF, :pF, :pF, :pF,"
                           " :pF, :pF, :pF, :pN, :pH, '1')"));
        q.bindAll({ { "pEMP_NO", empNo }, { "pF", flag }, { "pN", QString::number(npnsGrade) },
            { "pH", QString::number(hinsGrade) } });
        q.exec();
    }
    QString one(const QString &sql)
    {
        const QStringList r = rows(sql);
        // The marker separates a query without rows from one whose value is empty.
        return r.isEmpty() ? QStringLiteral("<none>") : r.first();
    }
};

} // namespace insa::test
