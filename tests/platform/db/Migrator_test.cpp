/*
 * Covers the script runner: cutting a script into statements, adapting a statement to the engine,
 * and applying a directory of files to a live database. Applied schema files are recorded in
 * ZZ_SCHEMA_VERSION under names such as schema/zt-01-first.sql, so a later run can skip them. A
 * schema file may not change once applied, while a function file is run again when its text
 * differs. The fixture tests write scripts into a temporary directory and pass it to
 * applyDirectory.
 */
#include "platform/db/DbError.h"
#include "platform/db/Migrator.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace insa::db;

namespace {

TEST(MigratorSplit, SplitsAtStatementEndsOnly)
{
    // Semicolons sit where they must not end a statement: in comments, in quoted text with a
    // doubled quote, and in dollar-quoted bodies with and without a tag. Seven lines give four
    // parts, because the lone semicolon and the trailing comment yield no statement.
    const QString script
        = QStringLiteral("-- leading comment; not a statement\n"
                         "CREATE TABLE A (X VARCHAR(10) DEFAULT 'a;b');\n"
                         "/* block; comment */ INSERT INTO A VALUES ('it''s; fine');\n"
                         "CREATE FUNCTION f() RETURNS int LANGUAGE sql AS $$ SELECT 1; $$;\n"
                         "CREATE FUNCTION g() RETURNS int LANGUAGE plpgsql AS $body$ BEGIN RETURN 2; END $body$;\n"
                         "  ;\n"
                         "-- trailing comment only\n");
    const QStringList parts = Migrator::splitStatements(script);
    ASSERT_EQ(parts.size(), 4);
    // Parts come back without their closing semicolon, while those inside quotes and bodies stay.
    EXPECT_TRUE(parts[0].endsWith("DEFAULT 'a;b')"));
    EXPECT_TRUE(parts[1].endsWith("VALUES ('it''s; fine')"));
    EXPECT_TRUE(parts[2].endsWith("$$ SELECT 1; $$"));
    EXPECT_TRUE(parts[3].endsWith("END $body$"));
}

TEST(MigratorSplit, EngineMarksAndBinaryType)
{
    // A statement marked for the other engine adapts to empty text.
    EXPECT_EQ(Migrator::adapt(Engine::Sqlite, "-- @postgres\nCREATE INDEX X ON T USING gin (C)"), QString());
    EXPECT_EQ(Migrator::adapt(Engine::Postgres, "-- @sqlite\nPRAGMA x"), QString());
    // BYTEA is replaced only as a whole word, so the column BYTEA_NOTE keeps its name.
    EXPECT_EQ(Migrator::adapt(Engine::Sqlite, "CREATE TABLE T (P BYTEA, BYTEA_NOTE VARCHAR(2))"),
        "CREATE TABLE T (P BLOB, BYTEA_NOTE VARCHAR(2))");
    EXPECT_EQ(Migrator::adapt(Engine::Postgres, "CREATE TABLE T (P BYTEA)"), "CREATE TABLE T (P BYTEA)");
}

class MigratorTest : public insa::test::DbTest
{
protected:
    QTemporaryDir dir;

    // Truncating makes a second write under the same name a changed file, which the tests for
    // refusal and repeated application rely on.
    void write(const QString &name, const QString &text)
    {
        QFile f(QDir(dir.path()).filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
    }
};

TEST_F(MigratorTest, AppliesInOrderOnceAndRecordsVersions)
{
    // The second file is written first, and its INSERT needs the table from the other one, so the
    // run succeeds only if files are taken in name order.
    write("zt-02-second.sql", "INSERT INTO ZT_MIG (ID) VALUES (2);");
    write("zt-01-first.sql",
        "CREATE TABLE ZT_MIG (ID INTEGER NOT NULL PRIMARY KEY);\nINSERT INTO ZT_MIG (ID) VALUES (1);");
    Migrator m(db());
    EXPECT_EQ(m.applyDirectory(dir.path(), Migrator::Kind::Schema),
        QStringList({ "schema/zt-01-first.sql", "schema/zt-02-second.sql" }));
    EXPECT_EQ(m.applyDirectory(dir.path(), Migrator::Kind::Schema), QStringList());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZT_MIG"), "2");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZZ_SCHEMA_VERSION WHERE VERSION LIKE 'schema/zt-%'"), "2");
}

TEST_F(MigratorTest, ChangedSchemaFileIsRefusedAndFailedFileLeavesNothing)
{
    write("zt-01-a.sql", "CREATE TABLE ZT_MIG (ID INTEGER NOT NULL PRIMARY KEY);");
    Migrator m(db());
    m.applyDirectory(dir.path(), Migrator::Kind::Schema);
    // The extra column makes the next run throw. Restoring the first text further down lets the
    // run get past this file and reach zt-02-bad.sql.
    write("zt-01-a.sql", "CREATE TABLE ZT_MIG (ID INTEGER NOT NULL PRIMARY KEY, X VARCHAR(2));");
    EXPECT_THROW(m.applyDirectory(dir.path(), Migrator::Kind::Schema), DbError);

    write("zt-01-a.sql", "CREATE TABLE ZT_MIG (ID INTEGER NOT NULL PRIMARY KEY);");
    // The first statement is valid and the second fails, so the file has to be undone as a whole:
    // no open transaction, version row or ZT_MIG2 table may remain.
    write("zt-02-bad.sql", "CREATE TABLE ZT_MIG2 (ID INTEGER);\nINSERT INTO NO_SUCH_TABLE VALUES (1);");
    try {
        m.applyDirectory(dir.path(), Migrator::Kind::Schema);
        FAIL();
    } catch (const DbError &e) {
        EXPECT_TRUE(e.message().contains("zt-02-bad.sql")) << e.message().toStdString();
    }
    EXPECT_FALSE(db().inTransaction());
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZZ_SCHEMA_VERSION WHERE VERSION = 'schema/zt-02-bad.sql'"), "0");
    EXPECT_THROW(scalar("SELECT COUNT(*) FROM ZT_MIG2"), DbError);
}

TEST_F(MigratorTest, FunctionFilesAreAppliedAgainWhenChanged)
{
    write("zt-01-f.sql", "CREATE TABLE ZT_FNV (V INTEGER);\nINSERT INTO ZT_FNV VALUES (1);");
    Migrator m(db());
    EXPECT_EQ(m.applyDirectory(dir.path(), Migrator::Kind::Functions).size(), 1);
    // The new text leaves out CREATE TABLE, so it can run on top of the first one. V then holds 1
    // and 2, and the sum of 3 shows that each text ran once.
    write("zt-01-f.sql", "INSERT INTO ZT_FNV VALUES (2);");
    EXPECT_EQ(m.applyDirectory(dir.path(), Migrator::Kind::Functions).size(), 1);
    EXPECT_EQ(m.applyDirectory(dir.path(), Migrator::Kind::Functions).size(), 0);
    EXPECT_EQ(scalar("SELECT SUM(V) FROM ZT_FNV"), "3");
}

} // namespace
