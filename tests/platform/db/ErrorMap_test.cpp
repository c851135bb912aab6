/*
 * Checks the functions that turn an engine's own error report into the number the application
 * works with, and the one that finds a number already written in a message. SQLite failures are
 * told apart by result code, message and statement text, PostgreSQL ones by SQLSTATE and message.
 * No database is needed, since literal inputs go straight into the functions.
 */
#include "platform/db/ErrorMap.h"

#include <gtest/gtest.h>

using namespace insa::db;

TEST(ErrorMap, SqliteMessagesMapToNativeNumbers)
{
    // Code 19 is shared by the constraint failures, so the message has to separate them. SQLite
    // words both foreign key failures alike, so the statement decides: INSERT gives 2291 and
    // DELETE gives 2292, even in lower case after leading blanks.
    const struct
    {
        int code;
        const char *msg;
        const char *sql;
        int expected;
    } cases[] = {
        { 19, "UNIQUE constraint failed: T.ID", "INSERT INTO T VALUES (1)", 1 },
        { 19, "NOT NULL constraint failed: T.NAME", "INSERT INTO T VALUES (1)", 1400 },
        { 19, "FOREIGN KEY constraint failed", "INSERT INTO C VALUES (1)", 2291 },
        { 19, "FOREIGN KEY constraint failed", "  delete from P", 2292 },
        { 5, "database is locked", "UPDATE T SET A = 1", 54 },
        { 1, "no such table: NOPE", "SELECT * FROM NOPE", 942 },
        { 1, "no such column: X", "SELECT X FROM T", 904 },
        { 1, "near \"SELEC\": syntax error", "SELEC 1", 600 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(mapSqliteError(c.code, QString::fromUtf8(c.msg), QString::fromUtf8(c.sql)), c.expected) << c.msg;
}

TEST(ErrorMap, PostgresStatesMapToNativeNumbers)
{
    // State 23503 covers both foreign key directions, and the wording picks 2291 or 2292. In the
    // rows with an empty state, only the message is left to decide.
    const struct
    {
        const char *state;
        const char *msg;
        int expected;
    } cases[] = {
        { "23505", "duplicate key value violates unique constraint", 1 },
        { "23502", "null value in column", 1400 },
        { "23503", "insert or update on table \"c\" violates foreign key constraint", 2291 },
        { "23503", "update or delete on table \"p\" violates foreign key constraint", 2292 },
        { "55P03", "could not obtain lock", 54 },
        { "08006", "", 3113 },
        { "53300", "sorry, too many clients already", 18 },
        { "", "FATAL:  sorry, too many clients already", 18 },
        { "", "FATAL:  password authentication failed for user", 1017 },
        { "", "server closed the connection unexpectedly", 3113 },
        { "", "could not connect to server: Connection refused", 12541 },
        { "42601", "syntax error", 600 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(mapPostgresError(QString::fromUtf8(c.state), QString::fromUtf8(c.msg)), c.expected)
            << c.state << c.msg;
}

TEST(ErrorMap, FindsRaisedOracleNumbersInMessages)
{
    QString text;
    // The prefix before the number and the CONTEXT line after it are cut off. A message without a
    // number gives 0, and the second argument may be left out.
    EXPECT_EQ(oraNumberIn(QStringLiteral("ERROR: ORA-20001: 기준일이 없습니다.\nCONTEXT: x"), &text), 20001);
    EXPECT_EQ(text, QStringLiteral("ORA-20001: 기준일이 없습니다."));
    EXPECT_EQ(oraNumberIn(QStringLiteral("no number here")), 0);
}
