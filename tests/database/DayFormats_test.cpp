#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "tests/support/TestDatabase.h"

#include <QString>
#include <QStringList>

using namespace insa::db;

namespace {

class DayFormatsTest : public insa::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('10240001', '홍길동')");
    }

    // The native number of the refusal of `sql`, 0 when it passes.
    int refusal(const QString &sql)
    {
        try {
            exec(sql);
            return 0;
        } catch (const DbError &e) {
            m_message = e.message();
            return e.nativeCode();
        }
    }

    QString m_message;
};

enum class Outcome { Kept, BadFormat, NotADay, NoValue };

// A day column (attendance), a month column (leave balances), a plan's month and substitute day
// and the other days and months the screens write, each written by an insert and by a change of
// the column of a kept row.
TEST_F(DayFormatsTest, DayAndMonthColumnsKeepTheirFormat)
{
    const struct
    {
        const char *table;
        const char *column;
        const char *kept; // a value in the format, of the row the update changes
        const char *value; // nullptr: NULL
        Outcome outcome;
        const char *others = ""; // the row's other columns that take a value, with it
        const char *person = "EMP_NO"; // the column that takes the employee, none for nullptr
    } cases[] = {
        // Values that fit the column: a longer one is refused for its length on PostgreSQL first.
        { "QB040MS", "WORK_DATE", "2026-11-02", "2026-11-01", Outcome::Kept },
        { "QB040MS", "WORK_DATE", "2026-11-02", "2026-02-28", Outcome::Kept },
        { "QB040MS", "WORK_DATE", "2026-11-02", "2026-11-1", Outcome::BadFormat },
        { "QB040MS", "WORK_DATE", "2026-11-02", "2026/11/01", Outcome::BadFormat },
        { "QB040MS", "WORK_DATE", "2026-11-02", "2026-13-01", Outcome::BadFormat },
        { "QB040MS", "WORK_DATE", "2026-11-02", "2026-11-32", Outcome::BadFormat },
        { "QB040MS", "WORK_DATE", "2026-11-02", "2026-11", Outcome::BadFormat },
        { "QB040MS", "WORK_DATE", "2026-11-02", " 2026-11-1", Outcome::BadFormat },
        { "QB040MS", "WORK_DATE", "2026-11-02", "2026-02-30", Outcome::NotADay },
        { "QB040MS", "WORK_DATE", "2026-11-02", nullptr, Outcome::NoValue },
        { "QB100MS", "WORK_MONT", "202610", "202611", Outcome::Kept },
        { "QB100MS", "WORK_MONT", "202610", "202612", Outcome::Kept },
        { "QB100MS", "WORK_MONT", "202610", "2026-1", Outcome::BadFormat },
        { "QB100MS", "WORK_MONT", "202610", "202613", Outcome::BadFormat },
        { "QB100MS", "WORK_MONT", "202610", "202600", Outcome::BadFormat },
        { "QB100MS", "WORK_MONT", "202610", "20261", Outcome::BadFormat },
        { "QB100MS", "WORK_MONT", "202610", "2026/1", Outcome::BadFormat },
        { "QB100MS", "WORK_MONT", "202610", nullptr, Outcome::NoValue },
        { "QB021MS", "PLAN_MONT", "202610", "202611", Outcome::Kept, "PLAN_DATE = '2026-11-02'" },
        { "QB021MS", "PLAN_MONT", "202610", "202613", Outcome::BadFormat, "PLAN_DATE = '2026-11-02'" },
        { "QB020MS", "PLAN_MONT", "202610", "2026-1", Outcome::BadFormat, "PLAN_DATE = '2026-11-02'" },
        { "QB021MS", "REPL_DATE", "2026-11-02", "2026-11-09", Outcome::Kept,
            "PLAN_MONT = '202611', PLAN_DATE = '2026-11-02'" },
        { "QB021MS", "REPL_DATE", "2026-11-02", "50-21-6202", Outcome::BadFormat,
            "PLAN_MONT = '202611', PLAN_DATE = '2026-11-02'" },
        { "QB020MS", "REPL_DATE", "2026-11-02", "2026-11-31", Outcome::NotADay,
            "PLAN_MONT = '202611', PLAN_DATE = '2026-11-02'" },
        // The other day and month columns the screens write: a dorm stay's days (the pay run's
        // dorm fee compares them as text), the added rest days' month, a pay run's month and pay
        // day, a certificate request's day.
        { "QI020MS", "LODG_IN_DATE", "2026-11-02", "2026-12-17", Outcome::Kept,
            "LODG_TOWN_CODE = '01', LODG_BLD_NO = 'A', LODG_ROOM_NO = '101'", "LODG_PERS" },
        { "QI020MS", "LODG_IN_DATE", "2026-11-02", "20261217", Outcome::BadFormat,
            "LODG_TOWN_CODE = '01', LODG_BLD_NO = 'A', LODG_ROOM_NO = '101'", "LODG_PERS" },
        { "QI020MS", "LODG_OUT_DATE", "2026-11-02", "2026-02-30", Outcome::NotADay,
            "LODG_TOWN_CODE = '01', LODG_BLD_NO = 'A', LODG_ROOM_NO = '101', LODG_IN_DATE = '2026-01-02'",
            "LODG_PERS" },
        { "QI020MS", "LODG_OUT_DATE", "2026-11-02", nullptr, Outcome::Kept,
            "LODG_TOWN_CODE = '01', LODG_BLD_NO = 'A', LODG_ROOM_NO = '101', LODG_IN_DATE = '2026-01-02'",
            "LODG_PERS" },
        { "QB110MS", "WORK_MONT", "202610", "2026-1", Outcome::BadFormat },
        { "QD100MS", "PAY_YM", "202610", "202611", Outcome::Kept, "PAY_CODE = '01'", nullptr },
        { "QD100MS", "PAY_YM", "202610", "202613", Outcome::BadFormat, "PAY_CODE = '01'", nullptr },
        { "QD100MS", "PAY_DATE", "2026-11-25", "2027-13-25", Outcome::BadFormat, "PAY_YM = '202611', PAY_CODE = '01'",
            nullptr },
        { "QA130MS", "CERT_APPL_DATE", "2026-11-02", "2026-11-1", Outcome::BadFormat, "CERT_APPL_SEQ_NO = 1" },
    };
    for (const auto &c : cases) {
        const QString table = QString::fromLatin1(c.table);
        const QString column = QString::fromLatin1(c.column);
        const QString value
            = c.value ? QStringLiteral("'%1'").arg(QString::fromLatin1(c.value)) : QStringLiteral("NULL");
        // The tables' check on PostgreSQL asks the format alone; a day outside its month is refused
        // to the users by their guard there, and by the trigger on SQLite.
        int expected = 0;
        if (c.outcome == Outcome::BadFormat || (c.outcome == Outcome::NotADay && !onPostgres()))
            expected = onPostgres() ? 2290 : 20985;
        if (c.outcome == Outcome::NoValue)
            expected = 1400;
        // (The row's other columns that take a value beside the person, as the case gives them.)
        QStringList columns { column };
        QStringList values { QStringLiteral("%1") };
        if (c.person) {
            columns << QString::fromLatin1(c.person);
            values << QStringLiteral("'10240001'");
        }
        for (const QString &other : QString::fromLatin1(c.others).split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
            columns << other.section(QStringLiteral(" = "), 0, 0);
            values << other.section(QStringLiteral(" = "), 1);
        }
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
        for (const bool update : { false, true }) {
            exec(QStringLiteral("DELETE FROM %1").arg(table));
            m_message.clear();
            int code = 0;
            if (update) {
                exec(insert.arg(QStringLiteral("'%1'").arg(QString::fromLatin1(c.kept))));
                code = refusal(QStringLiteral("UPDATE %1 SET %2 = %3").arg(table, column, value));
            } else {
                code = refusal(insert.arg(value));
            }
            const QString where
                = QStringLiteral("%1.%2 = %3 (%4)")
                      .arg(table, column, value, update ? QStringLiteral("update") : QStringLiteral("insert"));
            EXPECT_EQ(code, expected) << where.toStdString() << ": " << m_message.toStdString();
            if (code == 20985)
                EXPECT_TRUE(m_message.contains(
                    QStringLiteral("날짜 형식이 올바르지 않습니다(%1.%2: %3, %4만 저장됩니다)")
                        .arg(table, column, value,
                            column.endsWith(QLatin1String("MONT")) || column.endsWith(QLatin1String("_YM"))
                                ? QStringLiteral("YYYYMM")
                                : QStringLiteral("YYYY-MM-DD"))))
                    << m_message.toStdString();
            if (code == 0)
                EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM %2").arg(column, table)), QString::fromLatin1(c.value))
                    << where.toStdString();
        }
    }
}

} // namespace
