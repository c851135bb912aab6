/*
 * Checks how a period of days becomes one grid column and one SQL column per day. The plain tests
 * build a MonthGrid and look at the names, titles, colours and positions of its columns without a
 * query. The fixture tests store a few attendance rows, put the text of select() into a statement,
 * bind the days with bindDays() and read the values back by column name, which is the prefix plus
 * month and day. Both ends of the period belong to the grid.
 */
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"
#include "workforce/MonthGrid.h"
#include "workforce/MonthGridColumns.h"

#include <QHash>
#include <stdexcept>

using namespace insa::attendance;
using insa::db::Query;

namespace {

TEST(MonthGridColumns, OneTitledColumnPerDayOfThePayPeriod)
{
    // Pay month 202501 with first day 16 takes 16 days of December and 15 of January, hence the 31
    // columns checked below.
    const MonthGrid grid = MonthGrid::forPayMonth("202501", 16);
    EXPECT_EQ(grid.fromDate(), "2024-12-16");
    EXPECT_EQ(grid.toDate(), "2025-01-15");
    const QVector<DayColumn> columns = grid.columns("work_kind_name_");
    ASSERT_EQ(columns.size(), 31);

    const QColor blue(0, 0, 255), lightBlue(200, 220, 255), red(255, 0, 0), beige(240, 220, 200);
    const struct
    {
        // Position counted from the first day of the period: 2024-12-16 is 0, so 2025-01-01 is 16.
        int index;
        const char *field;
        const char *title;
        // An empty QColor is an invalid colour and stands for a weekday left unpainted;
        // 2025-01-01, a Wednesday, gets no colour either.
        QColor text;
        QColor back;
    } cases[] = {
        { 0, "WORK_KIND_NAME_1216", "16  (월)", {}, {} },
        { 5, "WORK_KIND_NAME_1221", "21  (토)", blue, lightBlue },
        { 6, "WORK_KIND_NAME_1222", "22  (일)", red, beige },
        { 16, "WORK_KIND_NAME_0101", "01  (수)", {}, {} },
        { 30, "WORK_KIND_NAME_0115", "15  (수)", {}, {} },
    };
    for (const auto &c : cases) {
        const DayColumn &col = columns[c.index];
        EXPECT_EQ(col.field, QLatin1String(c.field));
        EXPECT_EQ(col.title, QString::fromUtf8(c.title));
        EXPECT_EQ(col.width, 27);
        EXPECT_EQ(col.alignment, Qt::AlignCenter);
        EXPECT_EQ(col.foreground, c.text) << c.field;
        EXPECT_EQ(col.background, c.back) << c.field;
    }
    EXPECT_EQ(columns[16].day.date, "2025-01-01");

    // The compact title drops the two blanks between day and weekday, and a width passed in
    // replaces the default of 27.
    const QVector<DayColumn> compact = grid.columns("PWORK_KIND_NAME_", 47, DayTitle::Compact);
    EXPECT_EQ(compact[5].title, QString::fromUtf8("21(토)"));
    EXPECT_EQ(compact[5].width, 47);

    // From 16 February to 15 March there are 13 + 15 = 28 days in 2025 and 14 + 15 = 29 in the
    // leap year 2024.
    EXPECT_EQ(MonthGrid::forPayMonth("202503", 16).dayCount(), 28);
    EXPECT_EQ(MonthGrid::forPayMonth("202403", 16).dayCount(), 29);
}

TEST(MonthGridColumns, RefusesWhatCannotBeAColumn)
{
    const MonthGrid grid("2025-01-01", "2025-01-03");
    // The prefix becomes part of a column name inside the statement's text, where it cannot be
    // bound, so it has to form a valid identifier: not empty, no sign such as a hyphen, no leading
    // digit.
    for (const char *prefix : { "", "DAY-", "X) FROM ZA010MS --", "1ABC" }) {
        EXPECT_THROW(grid.columns(QString::fromLatin1(prefix)), std::invalid_argument) << prefix;
        EXPECT_THROW(grid.select(QString::fromLatin1(prefix), "A.WORK_DATE", "1"), std::invalid_argument) << prefix;
    }
    // Column names carry month and day but no year, so 2024-01-01 and 2025-01-01 would both end in
    // 0101. The 366 days of 2024 are still distinct.
    EXPECT_THROW(MonthGrid("2024-01-01", "2025-01-01"), std::invalid_argument);
    EXPECT_NO_THROW(MonthGrid("2024-01-01", "2024-12-31"));
    // A period that ends before it starts has no days; it gives an empty column list instead of an
    // exception.
    EXPECT_TRUE(MonthGrid("2025-01-03", "2025-01-01").select("D_", "A.WORK_DATE", "1").isEmpty());
}

TEST(MonthGridColumns, LaidOutBetweenTheFixedAndTheClosingColumns)
{
    const MonthGrid grid("2025-01-03", "2025-01-06");
    const QVector<DayColumn> days = grid.columns("WORK_KIND_NAME_");

    insa::widgets::Grid rgrDef;
    rgrDef.setColumns({ { "EMP_NO", "사원번호" }, { "EMP_K_NAME", "성명" }, { "OLD_1", "x" } });
    // The first 2 columns stay, OLD_1 gives way to the days, and the closing column follows: 2 + 4
    // + 1 = 7.
    setDayColumns(rgrDef, 2, days, { { "USE_HOLI", "사용휴무", 40 } });
    ASSERT_EQ(rgrDef.columnCount(), 7);
    EXPECT_EQ(rgrDef.column(1).field, "EMP_K_NAME");
    EXPECT_EQ(rgrDef.column(2).field, "WORK_KIND_NAME_0103");
    EXPECT_EQ(rgrDef.column(3).title, QString::fromUtf8("04  (토)"));
    EXPECT_EQ(rgrDef.column(6).field, "USE_HOLI");

    insa::widgets::MemGrid memGrid;
    memGrid.setColumns({ { "", 20 }, { "사원", 60 }, { "구분", 30 } });
    // All 3 fixed columns are kept here, so the four days take positions 3 to 6 and 6 January is
    // the last.
    setDayColumns(memGrid, 3, days);
    ASSERT_EQ(memGrid.columnCount(), 7);
    EXPECT_EQ(memGrid.columns()[6].title, QString::fromUtf8("06  (월)"));
    EXPECT_EQ(memGrid.columns()[6].width, 27);

    insa::widgets::CellStyle style;
    // With the days starting at column 2 they occupy columns 2 to 5. Column 1 is a fixed one, 2 is
    // a Friday, 4 is Sunday the 5th, and 6 lies behind the last day.
    EXPECT_FALSE(dayCellStyle(days, 2, 1, style));
    EXPECT_FALSE(dayCellStyle(days, 2, 2, style));
    EXPECT_TRUE(dayCellStyle(days, 2, 4, style));
    EXPECT_EQ(style.foreground, QColor(255, 0, 0));
    EXPECT_EQ(style.background, QColor(240, 220, 200));
    EXPECT_FALSE(dayCellStyle(days, 2, 6, style));
}

// Two employees' attendance over four days across the year end.
class MonthGridQueryTest : public insa::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q045', '01', '근무'), ('Q045', '21', '휴무'), "
             "('Q045', '32', '년차')");
        exec("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('10240001', '홍길동'), ('10240002', '김철수')");
        // The first employee has a row on 12-30 and the second on 01-03, both just outside the
        // period of the grouped test. Each also lacks a day within it, which gives the empty
        // values.
        exec("INSERT INTO QB040MS (WORK_DATE, EMP_NO, WORK_KIND) VALUES "
             "('2024-12-30', '10240001', '01'), ('2024-12-31', '10240001', '32'), ('2025-01-01', '10240001', '21'), "
             "('2024-12-31', '10240002', '01'), ('2025-01-02', '10240002', '01'), ('2025-01-03', '10240002', '01')");
    }

    // The employee's row of the grid: field -> value.
    QHash<QString, QHash<QString, QString>> rows(const MonthGrid &grid, const QString &dayColumns)
    {
        Query q(db(),
            "SELECT A.EMP_NO, " + dayColumns
                + " FROM QB040MS A LEFT JOIN ZX010MS K ON K.HEAD = 'Q045' AND K.DETAIL = A.WORK_KIND"
                  " WHERE A.WORK_DATE >= :pBGN_DATE AND A.WORK_DATE <= :pEND_DATE GROUP BY A.EMP_NO");
        q.bind("pBGN_DATE", grid.fromDate()).bind("pEND_DATE", grid.toDate());
        // One call serves every select() list in the statement, also when two prefixes are used;
        // the period's limits are bound separately above.
        grid.bindDays(q);
        q.exec();
        QHash<QString, QHash<QString, QString>> out;
        while (q.next())
            for (int i = 1; i < q.fieldCount(); ++i)
                out[q.str(0)].insert(q.field(i).name, q.str(i));
        return out;
    }
};

TEST_F(MonthGridQueryTest, OneValuePerEmployeeAndDay)
{
    const MonthGrid grid("2024-12-31", "2025-01-02");
    const QString columns = grid.select("WORK_KIND_NAME_", "A.WORK_DATE", "SUBSTR(K.DETAIL_NAME, 1, 2)") + ", "
        + grid.select("REST_", "A.WORK_DATE", "CASE WHEN A.WORK_KIND = '21' THEN 1 ELSE 0 END", DayAggregate::Sum);
    const auto r = rows(grid, columns);
    ASSERT_EQ(r.size(), 2);
    const struct
    {
        const char *emp;
        const char *field;
        const char *value;
    } cases[] = {
        { "10240001", "WORK_KIND_NAME_1231", "년차" },
        { "10240001", "WORK_KIND_NAME_0101", "휴무" },
        { "10240001", "WORK_KIND_NAME_0102", "" },
        { "10240001", "REST_1231", "0" },
        { "10240001", "REST_0101", "1" },
        { "10240001", "REST_0102", "0" },
        { "10240002", "WORK_KIND_NAME_1231", "근무" },
        { "10240002", "WORK_KIND_NAME_0101", "" },
        { "10240002", "WORK_KIND_NAME_0102", "근무" },
        { "10240002", "REST_0101", "0" },
    };
    for (const auto &c : cases) {
        // Reading a missing key from a const QHash gives an empty text, so without this check an
        // absent column would pass for an expected empty value.
        ASSERT_TRUE(r[c.emp].contains(QLatin1String(c.field))) << c.field;
        EXPECT_EQ(r[c.emp][QLatin1String(c.field)], QString::fromUtf8(c.value)) << c.emp << " " << c.field;
    }
    // Days outside the grid's period have no column.
    EXPECT_FALSE(r["10240001"].contains("WORK_KIND_NAME_1230"));
    EXPECT_FALSE(r["10240002"].contains("WORK_KIND_NAME_0103"));
}

TEST_F(MonthGridQueryTest, UngroupedDayValues)
{
    const MonthGrid grid("2024-12-30", "2024-12-31");
    // Without GROUP BY each attendance row stays a row of its own and fills the column of its own
    // day at most.
    Query q(db(),
        "SELECT A.EMP_NO, " + grid.select("K_", "A.WORK_DATE", "A.WORK_KIND", DayAggregate::Case)
            + " FROM QB040MS A WHERE A.EMP_NO = :pEMP_NO ORDER BY A.WORK_DATE");
    q.bind("pEMP_NO", "10240001");
    grid.bindDays(q);
    q.exec();
    QStringList seen;
    while (q.next())
        seen << q.str("K_1230") + "/" + q.str("K_1231");
    // The third row is 2025-01-01. The query does not limit the dates, so it is returned, but it
    // belongs to neither day and leaves both columns empty.
    EXPECT_EQ(seen, QStringList({ "01/", "/32", "/" }));
}

} // namespace
