#pragma once

// The labourer company with a tree down to teams (20-character paths), for the approvals:
//   division 5000 운영본부 (0000100020005000): teams 5100 운영1팀, 5200 운영2팀;
//   division 6000 지원본부 (0000100020006000): team 6100 지원1팀;
//   5300 이동팀 under 5000 until 2025-06-30, under 6000 from 2025-07-01.
// Labourers under contract from 2025-01-01 (wage rows as their work area unless said):
//   16260001, 16260002 in 5100; 16260003 in 5200; 16260004 in 6100; 16260005 in 5300;
//   16260006 in 5200 without a wage row; 16260007 working in 6100 whose wage row puts him in 5100.
// The pay day is 16: month 202509 runs from 2025-08-16 to 2025-09-15. The data module is on the
// database for the screen tests; the signed-in user 10240001 is a personnel user of 1100.

#include "tests/support/LabourScreenFixture.h"

#include <QStringList>

class LabourApprovalFixture : public insa::test::LabourScreenFixture
{
protected:
    // The day the tests approve.
    static inline const QString D = QStringLiteral("2025-09-10");

    void SetUp() override
    {
        LabourScreenFixture::SetUp();
        const struct
        {
            const char *code, *name, *type, *path, *bgn, *end;
        } depts[] = {
            { "5000", "운영본부", "1", "0000100020005000", "2020-01-01", "2100-01-01" },
            { "5100", "운영1팀", "3", "00001000200050005100", "2020-01-01", "2100-01-01" },
            { "5200", "운영2팀", "3", "00001000200050005200", "2020-01-01", "2100-01-01" },
            { "6000", "지원본부", "1", "0000100020006000", "2020-01-01", "2100-01-01" },
            { "6100", "지원1팀", "3", "00001000200060006100", "2020-01-01", "2100-01-01" },
            { "5300", "이동팀", "3", "00001000200050005300", "2020-01-01", "2025-06-30" },
            { "5300", "이동팀", "3", "00001000200060005300", "2025-07-01", "2100-01-01" },
        };
        int order = 10;
        for (const auto &d : depts) {
            const QString code = QString::fromLatin1(d.code);
            const QString name = QString::fromUtf8(d.name);
            if (QLatin1String(d.bgn) == QLatin1String("2020-01-01")) {
                run("INSERT INTO QA150MS (DEPT_CODE, DEPT_NAME, USE_YN) VALUES (:pC, :pN, 'Y')",
                    { { "pC", code }, { "pN", name } });
                run("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_CODE, DEPT_TYPE, DEPT_AFF_YN, USE_YN) "
                    "VALUES (:pC, :pN, :pC, :pT, 'Y', 'Y')",
                    { { "pC", code }, { "pN", name }, { "pT", QString::fromLatin1(d.type) } });
            }
            run("INSERT INTO QA160MS_DATE (BGN_DATE, END_DATE, DEPT_CODE, DEPT_NAME, DEPT_TYPE, DEPT_AFF_YN, LVL, "
                "SORT_ORD, L_NAME, R_CODE, R_NAME, R_NAME2) VALUES (:pB, :pE, :pC, :pN, :pT, 'Y', :pL, :pS, :pN, :pR, "
                ":pRN, :pRN)",
                { { "pB", QString::fromLatin1(d.bgn) }, { "pE", QString::fromLatin1(d.end) }, { "pC", code },
                    { "pN", name }, { "pT", QString::fromLatin1(d.type) },
                    { "pL", int(QString::fromLatin1(d.path).size() / 4) }, { "pS", order++ },
                    { "pR", QString::fromLatin1(d.path) }, { "pRN", QStringLiteral("회사―") + name } });
        }
        const char *labs[] = { "16260001:5100:5100", "16260002:5100:5100", "16260003:5200:5200", "16260004:6100:6100",
            "16260005:5300:5300", "16260006:5200:", "16260007:6100:5100" };
        int n = 0;
        for (const char *l : labs) {
            const QStringList p = QString::fromLatin1(l).split(u':');
            ++n;
            labourer(p[0], QStringLiteral("노무%1").arg(n), QStringLiteral("80010%1123456").arg(n, 2, 10, QChar(u'0')),
                QStringLiteral("0"), QStringLiteral("2024-12-01"), QStringLiteral("2025-01-01"), QString(), p[1], p[1]);
            if (!p[2].isEmpty())
                wage(p[0], QStringLiteral("2025-01-01"), p[2], p[2]);
        }
    }

    // Rows of `table` (QG100MS, QG105MS, QG106MS by LAB_DATE, QG115MS by PLAN_DATE) on the day for
    // the labourers, every flag 'N'.
    void flagRows(const QString &table, const QString &day, const QStringList &labs = kAll)
    {
        for (const QString &lab : labs) {
            if (table == u"QG115MS")
                run("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, WORK_PART, TEAM_APPR_YN, "
                    "BON_APPR_YN, AFF_APPR_YN, FINA_APPR_YN) VALUES (:pM, :pNO, :pDAY, '0', '01', 'N', 'N', 'N', 'N')",
                    { { "pM", day.left(4) + day.mid(5, 2) }, { "pNO", lab }, { "pDAY", day } });
            else if (table == u"QG100MS")
                run("INSERT INTO QG100MS (LAB_NO, LAB_DATE, WORK_KIND, WORK_PART, TEAM_APPR_YN, BON_APPR_YN, "
                    "AFF_APPR_YN, FINA_APPR_YN) VALUES (:pNO, :pDAY, '0', '01', 'N', 'N', 'N', 'N')",
                    { { "pNO", lab }, { "pDAY", day } });
            else
                run(QStringLiteral("INSERT INTO %1 (LAB_DATE, LAB_NO, SECT_APPR_YN, BON_APPR_YN, AFF_APPR_YN, "
                                   "FINA_APPR_YN, PART_APPR_YN) VALUES (:pDAY, :pNO, 'N', 'N', 'N', 'N', 'N')")
                        .arg(table),
                    { { "pNO", lab }, { "pDAY", day } });
        }
    }

    // A plan of kind '0' on shift '01' for each labourer on D, and a clock-in of the first at 08:00.
    void plansWithOneClockIn(const QStringList &labs)
    {
        for (const QString &lab : labs)
            run("INSERT INTO QG115MS (PLAN_MONT, LAB_NO, PLAN_DATE, WORK_KIND, WORK_PART) VALUES ('202509', :pNO, "
                ":pDAY, '0', '01')",
                { { "pNO", lab }, { "pDAY", D } });
        run("INSERT INTO QB090MS (WORK_DATE, EMP_NO, GUBUN, WORK_TIME) VALUES (:pDAY, :pNO, '1', '202509100800')",
            { { "pDAY", D }, { "pNO", labs.value(0) } });
    }

    // The labourers whose flag is 'Y' in the table on the day, joined by blanks.
    QString approved(const QString &table, const QString &column, const QString &day)
    {
        const QString dayColumn = table == u"QG115MS" ? QStringLiteral("PLAN_DATE") : QStringLiteral("LAB_DATE");
        insa::db::Query q(db(),
            QStringLiteral("SELECT LAB_NO FROM %1 WHERE %2 = :pDAY AND %3 = 'Y' ORDER BY LAB_NO")
                .arg(table, dayColumn, column));
        q.bind(QStringLiteral("pDAY"), day).exec();
        QStringList out;
        while (q.next())
            out << q.str(0);
        return out.join(u' ');
    }

    static inline const QStringList kAll { "16260001", "16260002", "16260003", "16260004", "16260005", "16260006",
        "16260007" };
};
