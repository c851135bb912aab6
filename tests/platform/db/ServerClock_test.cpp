#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

#include <QDateTime>
#include <ctime>

namespace {

using insa::db::Connection;
using insa::db::Query;

// The program reads its clock in the zone its environment names (TZ): this process does, for the
// guard's lifetime.
class ProgramZone
{
public:
    explicit ProgramZone(const char *zone)
        : m_had(qEnvironmentVariableIsSet("TZ"))
        , m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ProgramZone()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }
    ProgramZone(const ProgramZone &) = delete;
    ProgramZone &operator=(const ProgramZone &) = delete;

private:
    bool m_had;
    QByteArray m_old;
};

// The zone a PostgreSQL installation gives the program's database (ALTER DATABASE … SET timezone),
// which holds for the sessions that start after it; removed again with the guard, since the test
// process keeps its database for its later tests.
class DatabaseZone
{
public:
    DatabaseZone(Connection &db, const char *zone)
        : m_db(db)
    {
        m_db.execute(QStringLiteral("DO $$ BEGIN EXECUTE format('ALTER DATABASE %I SET timezone = %L', "
                                    "current_database(), '%1'); END $$")
                         .arg(QLatin1String(zone)));
    }
    ~DatabaseZone()
    {
        m_db.execute(QStringLiteral(
            "DO $$ BEGIN EXECUTE format('ALTER DATABASE %I RESET timezone', current_database()); END $$"));
    }
    DatabaseZone(const DatabaseZone &) = delete;
    DatabaseZone &operator=(const DatabaseZone &) = delete;

private:
    Connection &m_db;
};

class ServerClockTest : public insa::test::DbTest
{
};

// "Today", the time of day the close times are compared with and the audit times come from the
// database's clock: a session of the company's database reads it as the program started in the
// company's zone reads its own, on either engine. The zones lie on both sides of UTC, so that at
// any hour one of them is on another date than UTC's.
TEST_F(ServerClockTest, TheDatabaseReadsTheProgramsClockInTheCompanysZone)
{
    for (const char *zone : { "Asia/Seoul", "Pacific/Pago_Pago", "Pacific/Kiritimati" }) {
        SCOPED_TRACE(zone);
        const ProgramZone program(zone);
        std::unique_ptr<DatabaseZone> database;
        std::unique_ptr<Connection> session;
        if (onPostgres()) {
            database = std::make_unique<DatabaseZone>(db(), zone);
            session = insa::test::openSecondConnection(db());
        }
        Connection &c = session ? *session : db();
        const QDate before = QDate::currentDate();
        const QDateTime now = c.serverNow();
        const QStringList days = { c.serverDate(), Query::scalar(c, QStringLiteral("SELECT SYS_DATE()")) };
        const QDate after = QDate::currentDate();
        EXPECT_LT(qAbs(now.secsTo(QDateTime::currentDateTime())), 60) << now.toString(Qt::ISODate).toStdString();
        for (const QString &day : days)
            EXPECT_TRUE(day == before.toString(Qt::ISODate) || day == after.toString(Qt::ISODate))
                << day.toStdString() << " against " << before.toString(Qt::ISODate).toStdString();
    }
}

} // namespace
