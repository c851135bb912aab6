/*
 * Checks the procedures that flatten the versioned department tree into one row per version and
 * department, with level, path and validity dates. SetUp() loads the same source data into two
 * sets of tables; PR_QAI180_01 reads the first and fills QA160MS_DATE, PR_QAI190_01 does the same
 * from the second into QA260MS_DATE. A test changes the source tables, calls rebuild() and then
 * reads the result, mostly through chart(). The result tables do not follow the source by
 * themselves, so a change shows only after the next rebuild.
 */
#include "database/procs/personnel/OrgChart.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "tests/support/TestDatabase.h"

using namespace insa::db;

namespace {

// Two chart versions: from 2023-01-01 team 2100 sits under division 2000; from 2024-01-01
// (the version in force) it moves under division 1000 and team 1100 is added.
class OrgChartTest : public insa::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The prefix is completed to the table name, so "QA1" + "60MS" gives QA160MS and "QA2" +
        // "60MS" gives QA260MS.
        for (const QString &prefix : { QStringLiteral("QA1"), QStringLiteral("QA2") }) {
            exec(QStringLiteral("INSERT INTO %1 (DEPT_CODE, DEPT_NAME) VALUES ('M100', '본사')").arg(prefix + "50MS"));
            const char *depts[][3] = { { "0000", "회사", "0" }, { "1000", "영업본부", "1" },
                { "2000", "관리본부", "1" }, { "1100", "판매팀", "2" }, { "2100", "인사팀", "2" } };
            for (const auto &d : depts)
                exec(QStringLiteral("INSERT INTO %1 (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_CODE, DEPT_TYPE, DEPT_AFF_YN) "
                                    "VALUES ('%2', '%3', 'M100', '%4', 'Y')")
                         .arg(prefix + "60MS", QLatin1String(d[0]), QString::fromUtf8(d[1]), QLatin1String(d[2])));
            exec(QStringLiteral("INSERT INTO %1 (BGN_DATE, END_DATE) VALUES ('2023-01-01', '2023-12-31')")
                     .arg(prefix + "70MS"));
            // This version has no end date; the result shows 2100-01-01 for it.
            exec(QStringLiteral("INSERT INTO %1 (BGN_DATE) VALUES ('2024-01-01')").arg(prefix + "70MS"));
            // Version, department, parent and sort order, with 4 rows for 2023 and 5 for 2024. The
            // rows are not in chart order (2000 comes before 1000 in 2023), so the order of
            // insertion cannot pass for the sort order.
            const char *tree[][4] = {
                { "2023-01-01", "0000", "", "1" },
                { "2023-01-01", "2000", "0000", "2" },
                { "2023-01-01", "1000", "0000", "1" },
                { "2023-01-01", "2100", "2000", "1" },
                { "2024-01-01", "0000", "", "1" },
                { "2024-01-01", "1000", "0000", "1" },
                { "2024-01-01", "2000", "0000", "2" },
                { "2024-01-01", "2100", "1000", "2" },
                { "2024-01-01", "1100", "1000", "1" },
            };
            for (const auto &t : tree) {
                Query q(db(),
                    QStringLiteral("INSERT INTO %1 (BGN_DATE, AFF_DEPT_CODE, UP_AFF_DEPT_CODE, SORT_ORD) "
                                   "VALUES (:pBGN_DATE, :pCODE, :pUP, :pSORT)")
                        .arg(prefix + "70DT"));
                q.bindAll({ { "pBGN_DATE", t[0] }, { "pCODE", t[1] }, { "pUP", t[2] }, { "pSORT", t[3] } });
                q.exec();
            }
        }
    }

    // Runs a procedure and returns the row count it reports; the output parameter has its value
    // only after execProc().
    qint64 rebuild(const char *proc)
    {
        StoredProc p(db(), proc);
        p.execProc();
        return p.paramInt64("pROW_CNT");
    }

    // The chart valid at a date as "LVL|L_NAME|R_CODE|R_NAME|END_DATE" lines in SORT_ORD order.
    QStringList chart(const QString &table, const QString &date)
    {
        // Both ends of the range are included. The dates are text in year-month-day form, so
        // comparing them as text gives the order of the calendar.
        Query q(db(),
            QStringLiteral("SELECT LVL, L_NAME, R_CODE, R_NAME, END_DATE FROM %1 "
                           "WHERE BGN_DATE <= :pD AND END_DATE >= :pD ORDER BY SORT_ORD")
                .arg(table));
        q.bind("pD", date).exec();
        QStringList out;
        while (q.next())
            out << QStringList({ q.str(0), q.str(1), q.str(2), q.str(3), q.str(4) }).join('|');
        return out;
    }
};

TEST_F(OrgChartTest, EachDateSeesItsVersionsTreeDepthFirst)
{
    // Counts the rows of all versions together: 4 + 5 = 9.
    EXPECT_EQ(rebuild("PR_QAI180_01"), 9);
    // The day before the first version begins, so no chart is valid.
    EXPECT_EQ(chart("QA160MS_DATE", "2022-12-31"), QStringList());
    // L_NAME is indented by one space per level below the root, and R_CODE strings together the
    // codes from the root down: 0000, 2000 and 2100 give 000020002100. Team 1100 is missing
    // because the 2023 tree has no row for it, although the department itself exists.
    const QStringList v2023 = {
        "1|회사|0000|회사|2023-12-31",
        "2| 영업본부|00001000|회사―영업본부|2023-12-31",
        "2| 관리본부|00002000|회사―관리본부|2023-12-31",
        "3|  인사팀|000020002100|회사―관리본부―인사팀|2023-12-31",
    };
    // This and the next check take the first and the last day of the version, where a wrong
    // comparison at either end would show.
    EXPECT_EQ(chart("QA160MS_DATE", "2023-01-01"), v2023);
    EXPECT_EQ(chart("QA160MS_DATE", "2023-12-31"), v2023);
    const QStringList v2024 = {
        "1|회사|0000|회사|2100-01-01",
        "2| 영업본부|00001000|회사―영업본부|2100-01-01",
        "3|  판매팀|000010001100|회사―영업본부―판매팀|2100-01-01",
        "3|  인사팀|000010002100|회사―영업본부―인사팀|2100-01-01",
        "2| 관리본부|00002000|회사―관리본부|2100-01-01",
    };
    EXPECT_EQ(chart("QA160MS_DATE", "2024-01-01"), v2024);
    EXPECT_EQ(chart("QA160MS_DATE", "2099-12-31"), v2024);
    // The department's own columns come along; the second path form leaves out the root.
    EXPECT_EQ(
        Query::scalar(db(),
            "SELECT DEPT_NAME || '/' || MAN_DEPT_CODE || '/' || MAN_DEPT_NAME || '/' || DEPT_TYPE || '/' || "
            "DEPT_AFF_YN || '/' || R_NAME2 FROM QA160MS_DATE WHERE BGN_DATE = '2024-01-01' AND DEPT_CODE = '2100'"),
        "인사팀/M100/본사/2/Y/영업본부―인사팀");
    // The second organisation set is untouched until its own procedure runs.
    EXPECT_EQ(Query::scalar(db(), "SELECT COUNT(*) FROM QA260MS_DATE"), "0");
    // Same source data in the second set, so the same count and, below, the same chart.
    EXPECT_EQ(rebuild("PR_QAI190_01"), 9);
    EXPECT_EQ(chart("QA260MS_DATE", "2024-06-30"), v2024);
}

TEST_F(OrgChartTest, RebuildFollowsChangesAndLeavesOutUnreachableDepartments)
{
    // Fills the table once, so that the rebuild further down has old rows to replace and its
    // result cannot come from an empty start.
    rebuild("PR_QAI180_01");
    exec("UPDATE QA160MS SET AFF_DEPT_NAME = '경영지원본부' WHERE AFF_DEPT_CODE = '2000'");
    // Puts team 1100 below team 2100, which makes a fourth level.
    exec("UPDATE QA170DT SET UP_AFF_DEPT_CODE = '2100' WHERE BGN_DATE = '2024-01-01' AND AFF_DEPT_CODE = '1100'");
    // 0 sorts before the 1 of department 1000, so the two divisions change places.
    exec("UPDATE QA170DT SET SORT_ORD = 0 WHERE BGN_DATE = '2024-01-01' AND AFF_DEPT_CODE = '2000'");
    // A cycle below the root that is not reachable from it.
    exec("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES ('9000', '폐지')");
    // The department is its own parent. A walk that starts at the root never meets it, so it must
    // neither appear nor keep the procedure from ending.
    exec("INSERT INTO QA170DT (BGN_DATE, AFF_DEPT_CODE, UP_AFF_DEPT_CODE, SORT_ORD) VALUES ('2024-01-01', '9000', "
         "'9000', 1)");
    // The rebuild runs inside a transaction opened by the caller here, whereas the other tests
    // call it without opening one.
    db().startTransaction();
    // Still 9: the moved and renamed departments keep their rows, 9000 gets none, and the rows of
    // the first rebuild are not counted again.
    EXPECT_EQ(rebuild("PR_QAI180_01"), 9);
    db().commit();
    EXPECT_EQ(chart("QA160MS_DATE", "2024-02-01"),
        QStringList({
            "1|회사|0000|회사|2100-01-01",
            "2| 경영지원본부|00002000|회사―경영지원본부|2100-01-01",
            "2| 영업본부|00001000|회사―영업본부|2100-01-01",
            "3|  인사팀|000010002100|회사―영업본부―인사팀|2100-01-01",
            "4|   판매팀|0000100021001100|회사―영업본부―인사팀―판매팀|2100-01-01",
        }));
    // A prefix test on the path code finds a department under each of its ancestors.
    EXPECT_EQ(Query::scalar(
                  db(), "SELECT COUNT(*) FROM QA160MS_DATE WHERE BGN_DATE = '2024-01-01' AND R_CODE LIKE '00001000%'"),
        "3");
}

// Siblings follow their sort order as a number, equal ones their code, those without one last;
// a version whose tree names no root has no rows.
TEST_F(OrgChartTest, SiblingsFollowTheirSortOrderThenTheirCode)
{
    // The values are chosen so that text and number order differ: as text "10" comes before "9",
    // as numbers it comes after. 2400 is inserted before 2200 with the same 9, so only the code
    // can put 2200 first.
    const char *teams[][2] = { { "2500", "10" }, { "2400", "9" }, { "2300", nullptr }, { "2200", "9" } };
    for (const auto &t : teams) {
        exec(QStringLiteral("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES ('%1', '팀%1')")
                 .arg(QLatin1String(t[0])));
        Query q(db(),
            "INSERT INTO QA170DT (BGN_DATE, AFF_DEPT_CODE, UP_AFF_DEPT_CODE, SORT_ORD) VALUES ('2024-01-01', :pCODE,"
            " '2000', :pSORT)");
        // A null pointer has to become an empty QVariant, which is bound as NULL; that is the team
        // without a sort order.
        q.bindAll({ { "pCODE", t[0] }, { "pSORT", t[1] ? QVariant(t[1]) : QVariant() } });
        q.exec();
    }
    exec("INSERT INTO QA170MS (BGN_DATE) VALUES ('2025-01-01')");
    // The version has no row for 0000. Department 1000 has no parent here and is still not taken
    // as a root.
    exec("INSERT INTO QA170DT (BGN_DATE, AFF_DEPT_CODE, UP_AFF_DEPT_CODE, SORT_ORD) VALUES ('2025-01-01', '1000', "
         "NULL, 1), ('2025-01-01', '1100', '1000', 1)");
    // 4 rows for 2023, 5 + 4 teams for 2024 and none for 2025 make 13.
    EXPECT_EQ(rebuild("PR_QAI180_01"), 13);
    QStringList paths;
    // SORT_ORD in the result is a running number through the whole version, not the order among
    // siblings that the source table holds under the same name.
    Query q(db(), "SELECT SORT_ORD || ' ' || R_CODE FROM QA160MS_DATE WHERE BGN_DATE = '2024-01-01' ORDER BY SORT_ORD");
    q.exec();
    while (q.next())
        paths << q.str(0);
    // Positions 6 to 9 are the new teams below 2000: 2200 and 2400 with 9, 2500 with 10, and 2300
    // without a value.
    EXPECT_EQ(paths,
        QStringList({ "1 0000", "2 00001000", "3 000010001100", "4 000010002100", "5 00002000", "6 000020002200",
            "7 000020002400", "8 000020002500", "9 000020002300" }));
}

} // namespace
