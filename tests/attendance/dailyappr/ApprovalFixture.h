#pragma once

#include "../screens/ScreenFixture.h"

// The Monday of month 202501 that the tests approve.
inline const QString kDay = QStringLiteral("2025-01-06");

// A company whose tree goes down to teams (20-character paths), for the approval levels:
//   section 3000 영업부 (0000100020003000): teams 3100 객실1팀, 3200 객실2팀
//   section 4000 식음부 (0000100020004000): team 4100 식음1팀
// Employees (regular staff since 2020): 10000011, 10000012 in 3100; 10000021 in 3200; 10000031 in
// 4100; the team leader 10000010 (3100, duty '04'); the division head 10000009 (3000, duty '14');
// 10472915 (3000, no duty); a clerk 10000013 (3100, no duty). The HR user 10240001 of the
// screen fixture. Pay day 16: month 202501 runs from 2024-12-16 to 2025-01-15.
class ApprovalFixture : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        exec("INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')");
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q045', '01', '근무'), ('Q045', '21', '휴무'), "
             "('Q045', '22', '오전'), ('Q045', '32', '년차')");
        const struct
        {
            const char *code, *name, *path, *type;
        } depts[] = {
            { "3000", "영업부", "0000100020003000", "2" },
            { "3100", "객실1팀", "00001000200030003100", "3" },
            { "3200", "객실2팀", "00001000200030003200", "3" },
            { "4000", "식음부", "0000100020004000", "2" },
            { "4100", "식음1팀", "00001000200040004100", "3" },
        };
        int order = 10;
        for (const auto &d : depts) {
            insa::db::Query c(db(), "INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES (:pCODE, :pNAME)");
            c.bind("pCODE", QString::fromLatin1(d.code)).bind("pNAME", QString::fromUtf8(d.name));
            c.exec();
            insa::db::Query q(db(),
                "INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN, LVL, "
                "SORT_ORD, R_CODE, R_NAME, R_NAME2) VALUES ('2024-01-01', '2100-01-01', :pCODE, :pNAME, :pTYPE, 'Y', "
                ":pLVL, :pORD, :pPATH, :pRNAME, :pNAME)");
            q.bind("pCODE", QString::fromLatin1(d.code))
                .bind("pNAME", QString::fromUtf8(d.name))
                .bind("pTYPE", QString::fromLatin1(d.type))
                .bind("pLVL", QString::number(QString::fromLatin1(d.path).size() / 4))
                .bind("pORD", QString::number(order++))
                .bind("pPATH", QString::fromLatin1(d.path))
                .bind("pRNAME", QStringLiteral("본사―") + QString::fromUtf8(d.name));
            q.exec();
        }
        employee("10000011", "3100");
        employee("10000012", "3100");
        employee("10000021", "3200");
        employee("10000031", "4100");
        employee("10000010", "3100", "04");
        employee("10000009", "3000", "14");
        employee("10472915", "3000");
        employee("10000013", "3100");
    }

    void employee(const char *emp, const char *dept, const char *duty = "")
    {
        insa::db::Query q(db(),
            "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_SEX_TYPE, EMP_AFF_DEPT_CODE, EMP_ENT_DATE, "
            "EMP_DUTY_CODE, EMP_AFF_YN) VALUES (:pEMP_NO, :pNAME, '02', 'M', :pDEPT, '2020-01-01', :pDUTY, 'N')");
        q.bindAll(
            { { "pEMP_NO", emp }, { "pNAME", QString(QStringLiteral("직원") + QString::fromLatin1(emp).right(2)) },
                { "pDEPT", dept }, { "pDUTY", duty } });
        q.exec();
        for (const char *table : { "QA140MS", "QA140HS" }) {
            insa::db::Query o(db(),
                QStringLiteral(
                    "INSERT INTO %1 (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE, ANN_DUTY_CODE) "
                    "VALUES (:pEMP_NO, '2020010101', '2020-01-01', '01', :pDEPT, :pDUTY)")
                    .arg(QLatin1String(table)));
            o.bindAll({ { "pEMP_NO", emp }, { "pDEPT", dept }, { "pDUTY", duty } });
            o.exec();
        }
    }

    // The day's rows of the four staff, every flag 'N' (as the generation leaves them).
    void dayRows(const QString &day)
    {
        for (const char *emp : { "10000011", "10000012", "10000021", "10000031" })
            exec(QStringLiteral(
                "INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND, WORK_PART, TEAM_APPR_YN, BON_APPR_YN, "
                "AFF_APPR_YN, FINA_APPR_YN) VALUES ('%1', '%2', '01', '01', 'N', 'N', 'N', 'N')")
                     .arg(day, QLatin1String(emp)));
    }

    // Each row of the day: employee and the four flags, joined by "|", rows by " ".
    QString flags(const QString &day)
    {
        return rows("SELECT EMP_NO, COALESCE(TEAM_APPR_YN, '-'), COALESCE(BON_APPR_YN, '-'), AFF_APPR_YN, FINA_APPR_YN "
                    "FROM QB040MS WHERE WORK_DATE = '"
            + day + "' ORDER BY EMP_NO")
            .join(u' ');
    }

    void signIn(const QString &empNo) { SessionEmpNo = empNo; }
};
