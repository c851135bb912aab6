/*
 * Exercises the protection of personal values from two sides, the SQL functions used in statements
 * and the PersonalDataKey class that does the same work in C++. FN_ZA010MS_03 and FN_ZA010MS_10
 * turn a value into a text starting with P1$, and FN_ZA010MS_04 turns it back. Equal values give
 * equal texts under one key, so stored texts can be compared, and a blind index pairs values that
 * differ only in their separators. Texts that do not authenticate read as empty and raise a
 * failure count, whereas a connection without a key raises an error. Key files are checked for
 * content and permissions.
 */
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/PersonalData.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

using namespace insa::db;

namespace {

// Creates the file for its owner alone, because key files with wider permissions are refused. The
// permissions apply on creation; a later call with the same name, as for bad.key, just replaces
// the content. The result is the full path.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString path = QDir(dir.path()).filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate, QFile::ReadOwner | QFile::WriteOwner);
    f.write(content);
    return path;
}

std::shared_ptr<PersonalDataKey> randomKey()
{
    // The count given to fillRange is in quint32 elements, so 8 of them fill the 32 bytes. The two
    // numbers have to change together.
    QByteArray master(32, Qt::Uninitialized);
    QRandomGenerator::global()->fillRange(reinterpret_cast<quint32 *>(master.data()), 8);
    return PersonalDataKey::fromMaster(master);
}

class PersonalDataTest : public insa::test::DbTest
{
protected:
    // The function name becomes part of the statement text while the value is bound. In PostgreSQL
    // a cast to VARCHAR(300) cuts longer text without an error, so test values have to stay within
    // 300 characters.
    QString protect(const QString &value, const char *fn = "FN_ZA010MS_03")
    {
        return Query::scalar(
            db(), QStringLiteral("SELECT %1(CAST(:pV AS VARCHAR(300)))").arg(QLatin1String(fn)), { { "pV", value } });
    }
    // Stored texts are longer than the values they hold, hence the wider cast. A text cut by it
    // would no longer authenticate.
    QString reveal(const QString &stored)
    {
        return Query::scalar(db(), "SELECT FN_ZA010MS_04(CAST(:pV AS VARCHAR(1000)))", { { "pV", stored } });
    }
};

TEST_F(PersonalDataTest, RoundTripsAndGivesEqualTextsForEqualValues)
{
    // The single blank is a value of its own and is protected, unlike empty text, which is checked
    // after the loop.
    const QString values[] = { "8001011234567", "010-1234-5678", "hong@example.com", " ",
        "강원도 평창군 대관령면 올림픽로 715 (리조트 직원숙소 3동 201호)", QString(200, QChar(u'가')) };
    for (const QString &v : values) {
        const QString stored = protect(v);
        EXPECT_TRUE(stored.startsWith("P1$")) << v.toStdString();
        // A lone blank is left out here, since finding a blank in the stored text would say
        // nothing about a leaked value.
        if (!v.trimmed().isEmpty()) {
            EXPECT_FALSE(stored.contains(v)) << "clear value in the stored text";
        }
        EXPECT_EQ(protect(v), stored) << "deterministic";
        EXPECT_EQ(protect(v, "FN_ZA010MS_10"), stored);
        EXPECT_EQ(reveal(stored), v);
        // The C++ twin gives the same stored text on either engine.
        EXPECT_EQ(db().personalDataKey() ? db().personalDataKey()->protect(v) : QString(), stored);
    }
    EXPECT_NE(protect("8001011234567"), protect("8001011234568"));
    // Protected columns are wide enough for the longest entry (200 Hangul characters).
    EXPECT_LE(protect(QString(200, QChar(u'가'))).size(), db().columnSize("QA010MS", "EMP_ADDR2"));
    EXPECT_LE(protect(QString(50, QChar(u'가'))).size(), db().columnSize("QA010MS", "EMP_EMAIL"));
    // Empty input passes through both functions as empty. It becomes neither a protected text nor
    // a counted failure, so the count is still 0 at the end.
    EXPECT_EQ(protect(QString()), "");
    EXPECT_EQ(reveal(QString()), "");
    EXPECT_EQ(personal::failureCount(db()), 0);
}

TEST_F(PersonalDataTest, EqualitySearchComparesStoredTexts)
{
    exec("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES ('0000', '회사')");
    Query ins(db(),
        "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_SOC_ID, EMP_PHONE_NO) "
        "VALUES (:pEMP_NO, :pEMP_K_NAME, FN_ZA010MS_03(:pEMP_SOC_ID), FN_ZA010MS_03(COALESCE(:pEMP_PHONE_NO, ' ')))");
    // The empty telephone reaches the statement as null, so COALESCE replaces it with one blank
    // before the function sees it.
    ins.bindAll({ { "pEMP_NO", "10240001" }, { "pEMP_K_NAME", "홍길동" }, { "pEMP_SOC_ID", "8001011234567" },
        { "pEMP_PHONE_NO", "" } });
    ins.exec();
    // The search value is protected and the column is left as it is, so this is a plain comparison
    // of texts that decodes no row.
    EXPECT_EQ(Query::scalar(db(), "SELECT EMP_NO FROM QA010MS WHERE EMP_SOC_ID = FN_ZA010MS_03(:pSOC)",
                  { { "pSOC", "8001011234567" } }),
        "10240001");
    // The look-up that compares a value with the stored text whatever its form.
    const struct
    {
        const char *value;
        const char *matches;
    } lookups[] = { { "8001011234567", "10240001" }, { "8001011234568", "" }, { "", "" } };
    // An empty search value finds no row rather than every row, and neither does a number that
    // differs in its last digit.
    for (const auto &l : lookups)
        EXPECT_EQ(Query::scalar(db(), "SELECT EMP_NO FROM QA010MS WHERE INSA_PD_MATCHES(EMP_SOC_ID, :pSOC) = 1",
                      { { "pSOC", QString::fromLatin1(l.value) } }),
            QString::fromLatin1(l.matches))
            << l.value;
    // An empty telephone is stored as the protected blank and reads back as one blank.
    EXPECT_EQ(Query::scalar(db(), "SELECT FN_ZA010MS_04(EMP_PHONE_NO) FROM QA010MS"), " ");
    EXPECT_NE(Query::scalar(db(), "SELECT EMP_PHONE_NO FROM QA010MS"), " ");
}

// Beside a protected column the server keeps its blind index: equal values pair whatever their
// stored texts (here the written forms of one resident number), the duplicate key holds by it,
// what a writer puts into the index never stays, and rows without one get it at the next migration.
TEST_F(PersonalDataTest, BlindIndexesPairEqualValuesAndKeepDuplicateKeys)
{
    const QString index = Query::scalar(db(), "SELECT INSA_PD_INDEX('8001011234567')");
    EXPECT_EQ(index.size(), 32);
    // SQL was given the bare digits and C++ gets the hyphenated form, so the match shows that both
    // use the same key and drop the separator.
    EXPECT_EQ(db().personalDataKey()->blindIndex(QStringLiteral("800101-1234567")), index) << "the C++ twin";
    EXPECT_NE(Query::scalar(db(), "SELECT INSA_PD_INDEX('8001011234568')"), index);
    // Nothing is left of these values once blanks and hyphens are dropped, so their index is null.
    // As null equals nothing in SQL, such rows do not pair with each other.
    for (const char *empty : { "", " ", " - " })
        EXPECT_EQ(Query::scalar(db(), "SELECT COALESCE(INSA_PD_INDEX(:pV), 'none')", { { "pV", empty } }), "none")
            << "'" << empty << "'";

    // The statement writes 'planted' into the index column on purpose. The counts below find the
    // rows by the computed index, so the written one must have been replaced on insert.
    Query add(db(),
        "INSERT INTO QA220MS (EMP_SOC_ID, EMP_DATE, EMP_K_NAME, EMP_SOC_ID_PDX)"
        " VALUES (FN_ZA010MS_03(:pSOC), :pDATE, '홍길동', 'planted')");
    // Returns the error text, or an empty string if the row went in, so one call can be checked
    // for either result. The same prepared statement is bound and run again after a failure.
    const auto tryAdd = [&](const char *soc, const char *date) {
        try {
            add.bindAll({ { "pSOC", soc }, { "pDATE", date } });
            add.exec();
            return QString();
        } catch (const DbError &e) {
            return e.message();
        }
    };
    EXPECT_EQ(tryAdd("8001011234567", "2026-01-02"), "");
    // Another text of the same number on the same date is the same entry.
    EXPECT_TRUE(tryAdd("800101-1234567", "2026-01-02").contains("ORA-00001"));
    // The date belongs to the key, so the same number on another date is a new entry.
    EXPECT_EQ(tryAdd("800101-1234567", "2026-03-02"), "");
    EXPECT_EQ(tryAdd("9001011234567", "2026-01-02"), "");
    const QString countSql = "SELECT COUNT(*) FROM QA220MS WHERE EMP_SOC_ID_PDX = INSA_PD_INDEX(:pV)";
    // One row was written with bare digits and one with a hyphen, and a third form with a blank
    // finds both. Their stored texts still differ, hence the distinct count of 2 below.
    EXPECT_EQ(Query::scalar(db(), countSql, { { "pV", "800101 1234567" } }), "2");
    EXPECT_EQ(Query::scalar(db(), "SELECT COUNT(DISTINCT EMP_SOC_ID) FROM QA220MS WHERE EMP_SOC_ID_PDX = :pI",
                  { { "pI", index } }),
        "2");

    // A planted index is replaced on update too, and the index follows a changed value.
    exec("UPDATE QA220MS SET EMP_SOC_ID_PDX = 'planted', EMP_K_NAME = '홍길순'");
    EXPECT_EQ(Query::scalar(db(), countSql, { { "pV", "8001011234567" } }), "2");
    // The date limits the change to one of the two rows with this number, so the count for the old
    // index falls from 2 to 1 and the new number gets 1.
    Query change(db(),
        "UPDATE QA220MS SET EMP_SOC_ID = FN_ZA010MS_03('7001011234567') WHERE EMP_DATE = '2026-03-02'"
        " AND EMP_SOC_ID_PDX = INSA_PD_INDEX('8001011234567')");
    change.exec();
    EXPECT_EQ(Query::scalar(db(), countSql, { { "pV", "8001011234567" } }), "1");
    EXPECT_EQ(Query::scalar(db(), countSql, { { "pV", "7001011234567" } }), "1");

    // Rows written without their index (before the column, or without a key) get it.
    if (db().isPostgres()) {
        // An active trigger would put the computed index back at once, so it is switched off while
        // the column is emptied.
        exec("ALTER TABLE QA220MS DISABLE TRIGGER insa_pd_index");
        exec("UPDATE QA220MS SET EMP_SOC_ID_PDX = NULL");
        exec("ALTER TABLE QA220MS ENABLE TRIGGER insa_pd_index");
    } else {
        // SQLite has no way to disable a trigger, so it is dropped instead.
        exec("DROP TRIGGER QA220MS_EMP_SOC_ID_PDX_CHANGE");
        exec("UPDATE QA220MS SET EMP_SOC_ID_PDX = NULL");
    }
    EXPECT_EQ(Query::scalar(db(), "SELECT COUNT(*) FROM QA220MS WHERE EMP_SOC_ID_PDX IS NULL"), "3");
    // Fills the index of all three rows from their stored values.
    personal::keepIndexes(db());
    EXPECT_EQ(Query::scalar(db(), "SELECT COUNT(*) FROM QA220MS WHERE EMP_SOC_ID_PDX IS NULL"), "0");
    EXPECT_EQ(Query::scalar(db(), countSql, { { "pV", "7001011234567" } }), "1");
    // The planted value is replaced again. On SQLite this means that keepIndexes has also put the
    // dropped trigger back.
    exec("UPDATE QA220MS SET EMP_SOC_ID_PDX = 'planted'");
    EXPECT_EQ(Query::scalar(db(), "SELECT COUNT(*) FROM QA220MS WHERE EMP_SOC_ID_PDX = 'planted'"), "0");
}

TEST_F(PersonalDataTest, ValuesThatFailAuthenticationReadAsEmptyAndAreCounted)
{
    const QString good = protect("8001011234567");
    QString flipped = good;
    // Position 10 lies behind the three characters of P1$, so the text keeps its form and only its
    // content is damaged. Choosing between A and B makes sure the character really changes.
    flipped[10] = flipped[10] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
    const QString cases[] = {
        randomKey()->protect("8001011234567"), // another key
        flipped, // damaged
        "8001011234567", // clear text
        "P1$not base64!",
        "P1$QUJD", // too short
    };
    // Each bad text has to raise the count by exactly one and must not throw, so a damaged row
    // cannot stop a whole query. Reading the good text afterwards leaves the count at 5.
    qint64 expected = 0;
    for (const QString &stored : cases) {
        EXPECT_EQ(reveal(stored), "") << stored.toStdString();
        EXPECT_EQ(personal::failureCount(db()), ++expected) << stored.toStdString();
    }
    EXPECT_EQ(reveal(good), "8001011234567");
    EXPECT_EQ(personal::failureCount(db()), expected);
}

TEST_F(PersonalDataTest, WithoutAKeyProtectingAndReadingFailLoudly)
{
    // The settings are those of the test connection except for the key file. The functions still
    // exist there but fail with NoKeyError, so a value cannot be stored in clear because the key
    // was forgotten.
    ConnectionConfig config = db().config();
    config.keyFile.clear();
    Connection plain(config);
    for (const char *sql : { "SELECT FN_ZA010MS_03('8001011234567')", "SELECT FN_ZA010MS_10('서울')",
             "SELECT FN_ZA010MS_04('P1$QUJD')" }) {
        try {
            Query::scalar(plain, sql);
            ADD_FAILURE() << sql << " did not fail";
        } catch (const DbError &e) {
            EXPECT_EQ(e.nativeCode(), personal::NoKeyError) << sql;
        }
    }
    // Null reads as empty even without a key, so rows with no stored value can still be selected.
    EXPECT_EQ(Query::scalar(plain, "SELECT FN_ZA010MS_04(NULL)"), "");
}

TEST(PersonalDataKey, KeyFileIsNamedInTheSettingsAndChecked)
{
    QTemporaryDir dir;
    // One byte repeated 32 times gives 64 hex digits. The same bytes go through fromMaster below,
    // so equal results show that the file was decoded correctly, with its line end ignored.
    const QByteArray hex = QByteArray(32, '\x5a').toHex();
    QDir(dir.path()).mkpath("keys");
    writeFile(dir, "keys/insa.key", hex + "\n");
    const QString ini
        = writeFile(dir, "dbconnections.ini", "[INSA]\nDriver=sqlite\nDatabase=insa.db\nKeyFile=keys/insa.key\n");
    const ConnectionConfig c = ConnectionConfig::fromIni(ini, "INSA");
    // A relative KeyFile is resolved against the directory of the settings file, not the working
    // directory.
    EXPECT_EQ(c.keyFile, QDir(dir.path()).filePath("keys/insa.key"));
    const auto key = PersonalDataKey::fromFile(c.keyFile);
    EXPECT_EQ(key->protect("x"), PersonalDataKey::fromMaster(QByteArray(32, '\x5a'))->protect("x"));

    // The refused contents are an empty file, 62 digits (31 bytes), 66 digits (33 bytes) and 64
    // characters that are not hex digits.
    const QByteArray bad[] = { "", hex.left(62), hex + "00", QByteArray(64, 'g') };
    for (const QByteArray &content : bad) {
        const QString path = writeFile(dir, "bad.key", content);
        try {
            PersonalDataKey::fromFile(path);
            ADD_FAILURE() << "accepted " << content.constData();
        } catch (const DbError &e) {
            EXPECT_EQ(e.nativeCode(), personal::KeyFileError);
        }
    }
    EXPECT_THROW(PersonalDataKey::fromFile(QDir(dir.path()).filePath("missing.key")), DbError);
    // A key that others can read is refused, naming the file and the fix.
    for (const QFile::Permissions open : { QFile::ReadGroup, QFile::ReadOther, QFile::WriteGroup }) {
        // Setting permissions replaces the earlier ones, so each pass tests a single extra right
        // beside those of the owner.
        QFile::setPermissions(c.keyFile, QFile::ReadOwner | QFile::WriteOwner | open);
        try {
            PersonalDataKey::fromFile(c.keyFile);
            ADD_FAILURE() << "accepted a key file of mode " << std::oct << int(open);
        } catch (const DbError &e) {
            EXPECT_EQ(e.nativeCode(), personal::KeyFileError);
            EXPECT_TRUE(e.message().contains(c.keyFile)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(QStringLiteral("chmod 600"))) << e.message().toStdString();
        }
    }
    // A connection whose key file is missing does not open.
    ConnectionConfig broken = ConnectionConfig::sqliteMemory();
    // An in-memory database needs no file or server, so the key file is the one thing missing
    // here.
    broken.keyFile = QDir(dir.path()).filePath("missing.key");
    EXPECT_THROW(Connection { broken }, DbError);
}

} // namespace
