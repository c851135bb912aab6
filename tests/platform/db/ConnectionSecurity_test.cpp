// What a connection with a personal-data key sends, and where: its settings come from the alias
// alone, the key goes only over verified TLS or a Unix-domain socket, and never to a server that
// logs bound values.
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/PersonalData.h"
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using namespace insa::db;

namespace {

// A server on 127.0.0.1 that records every byte a client sends. It declines TLS and, when told to,
// accepts the start-up without a password (so that libpq reports the connection as made); it
// closes a connection that stays quiet for half a second.
class RecordingServer
{
public:
    explicit RecordingServer(bool acceptStartup)
        : m_acceptStartup(acceptStartup)
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof a;
        ::bind(m_listener, reinterpret_cast<sockaddr *>(&a), sizeof a);
        ::listen(m_listener, 4);
        ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&a), &size);
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { run(); });
    }
    ~RecordingServer()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_listener);
    }
    int port() const { return m_port; }
    // Everything received so far (call after the client is done).
    QByteArray received() const { return m_received; }

private:
    bool readSome(int fd, QByteArray &into)
    {
        pollfd p { fd, POLLIN, 0 };
        if (::poll(&p, 1, 500) <= 0)
            return false;
        char buffer[4096];
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return false;
        into.append(buffer, n);
        return true;
    }
    void run()
    {
        while (!m_stop) {
            pollfd p { m_listener, POLLIN, 0 };
            if (::poll(&p, 1, 100) <= 0)
                continue;
            const int fd = ::accept(m_listener, nullptr, nullptr);
            if (fd < 0)
                continue;
            QByteArray packet;
            bool answered = false;
            while (readSome(fd, packet)) {
                m_received += packet;
                // An SSLRequest is refused with 'N'; a start-up packet, when accepted, is answered
                // with AuthenticationOk and ReadyForQuery.
                if (packet.size() == 8 && packet.endsWith(QByteArray::fromHex("04d2162f"))) {
                    (void)!::write(fd, "N", 1);
                } else if (m_acceptStartup && !answered) {
                    const QByteArray ok
                        = QByteArray::fromHex("520000000800000000") + QByteArray::fromHex("5a0000000549");
                    (void)!::write(fd, ok.constData(), ok.size());
                    answered = true;
                }
                packet.clear();
            }
            ::close(fd);
        }
    }

    bool m_acceptStartup;
    int m_listener = -1;
    int m_port = 0;
    std::atomic<bool> m_stop { false };
    QByteArray m_received;
    std::thread m_thread;
};

// Sets an environment variable for the life of the guard.
class EnvironmentVariable
{
public:
    EnvironmentVariable(const char *name, const QByteArray &value)
        : m_name(name)
        , m_old(qgetenv(name))
        , m_had(qEnvironmentVariableIsSet(name))
    {
        if (!value.isNull())
            qputenv(name, value);
    }
    ~EnvironmentVariable()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    QByteArray m_old;
    bool m_had;
};

QString writeAliasFile(const QTemporaryDir &dir, const QString &body)
{
    const QString path = dir.filePath("dbconnections.ini");
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(body.toUtf8());
    return path;
}

QByteArray keyHex()
{
    return PersonalDataKey::fromFile(insa::test::testKeyFile())->derivedKeysHex();
}

// Settings that would lead an alias onto plain TCP: a multi-host string, or PG* variables of the
// environment that libpq would otherwise apply. None of them may carry the key to the server.
TEST(ConnectionSecurity, AnAliasIgnoresThePgEnvironmentAndRefusesSeveralHosts)
{
    struct Case
    {
        const char *name;
        const char *host; // %1: the recording server's port is set by Port=
        const char *variable;
        const char *value;
        const char *refusal; // part of the message when refused before connecting, or ""
    };
    const Case cases[] = {
        { "several hosts", "/nonexistent,127.0.0.1", nullptr, nullptr, "several servers" },
        { "PGHOSTADDR beside a socket host", "/nonexistent", "PGHOSTADDR", "127.0.0.1", "" },
        { "PGHOST beside an empty host", "", "PGHOST", "127.0.0.1", "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingServer server(false);
        QTemporaryDir dir;
        const QString ini = writeAliasFile(dir,
            QString("[A]\nDriver=postgres\nHost=%1\nPort=%2\nDatabase=insa\nSslMode=disable\nKeyFile=%3\n")
                .arg(c.host)
                .arg(server.port())
                .arg(insa::test::testKeyFile()));
        EnvironmentVariable variable(
            c.variable ? c.variable : "INSA_UNUSED", c.value ? QByteArray(c.value) : QByteArray());
        Connection connection;
        try {
            connection.openAlias(ini, "A", "postgres", "secret");
            ADD_FAILURE() << "connected";
        } catch (const DbError &e) {
            if (*c.refusal) {
                EXPECT_TRUE(e.message().contains(c.refusal)) << e.message().toStdString();
            }
        }
        EXPECT_FALSE(connection.isOpen());
        EXPECT_EQ(server.received(), QByteArray()) << "the alias went to the address of the environment";
    }
}

// A connection that libpq completes over plain TCP although the settings named a socket: it is
// closed before the key is sent.
TEST(ConnectionSecurity, NoKeyGoesOverAPlainTcpConnection)
{
    for (const bool keyed : { true, false }) {
        SCOPED_TRACE(keyed ? "with a key file" : "without one");
        RecordingServer server(true);
        EnvironmentVariable variable("PGHOSTADDR", "127.0.0.1");
        ConnectionConfig config = ConnectionConfig::fromPostgresConnString(
            QString("host=/nonexistent port=%1 dbname=insa user=postgres sslmode=disable").arg(server.port()));
        if (keyed)
            config.keyFile = insa::test::testKeyFile();
        Connection connection;
        try {
            connection.open(config);
            ADD_FAILURE() << "connected";
        } catch (const DbError &e) {
            EXPECT_TRUE(e.message().contains("without verified TLS")) << e.message().toStdString();
        }
        EXPECT_FALSE(connection.isOpen());
        const QByteArray sent = server.received();
        EXPECT_TRUE(sent.contains("user")) << "the client reached the recording server";
        EXPECT_FALSE(sent.contains("pdkey")) << sent.toStdString();
        EXPECT_FALSE(sent.contains(keyHex().left(32))) << sent.toStdString();
    }
}

class ParameterLoggingTest : public insa::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (!onPostgres())
            GTEST_SKIP() << "PostgreSQL server settings";
        if (scalar("SELECT CASE WHEN rolsuper THEN 'Y' END FROM pg_roles WHERE rolname = current_user") != "Y")
            GTEST_SKIP() << "the test creates roles with their own logging settings";
    }
    void TearDown() override
    {
        for (const QString &role : std::as_const(m_roles))
            exec(QString("DROP ROLE IF EXISTS %1").arg(role));
        DbTest::TearDown();
    }

    // A login whose sessions run with the given server settings ("log_statement = 'all'", ...).
    ConnectionConfig loginWith(const QStringList &settings, bool allowParameterLogging = false)
    {
        const QString role = QString("insa_log_%1_%2").arg(QCoreApplication::applicationPid()).arg(m_roles.size());
        exec(QString("DROP ROLE IF EXISTS %1").arg(role));
        exec(QString("CREATE ROLE %1 LOGIN SUPERUSER PASSWORD 'logging-pass'").arg(role));
        m_roles << role;
        for (const QString &s : settings)
            exec(QString("ALTER ROLE %1 SET %2").arg(role, s));
        ConnectionConfig config = db().config();
        config.user = role;
        config.password = QStringLiteral("logging-pass");
        config.allowParameterLogging = allowParameterLogging;
        return config;
    }

    QFile *openLog()
    {
        m_log.setFileName(QDir(scalar("SHOW data_directory")).filePath("../server.log"));
        if (!m_log.open(QIODevice::ReadOnly))
            return nullptr;
        m_log.seek(m_log.size());
        return &m_log;
    }

    QStringList m_roles;
    QFile m_log;
};

TEST_F(ParameterLoggingTest, AServerThatLogsBoundValuesIsRefused)
{
    struct Case
    {
        QStringList settings;
        bool allow;
        const char *named; // the setting the message names
        const char *safe; // the safe value it gives
    };
    const Case cases[] = {
        { { "log_statement = 'all'" }, false, "log_statement=all", "log_statement=ddl" },
        { { "log_statement = 'all'" }, true, "log_statement=all", "key itself" },
        { { "log_statement = 'mod'" }, false, "log_statement=mod", "AllowParameterLogging=1" },
        { { "log_min_duration_statement = 0" }, false, "log_min_duration_statement=0",
            "log_min_duration_statement=-1" },
        { { "log_parameter_max_length_on_error = -1" }, false, "log_parameter_max_length_on_error=-1",
            "log_parameter_max_length_on_error=0" },
        { { "log_min_duration_sample = 0" }, false, "log_min_duration_sample=0", "log_min_duration_sample=-1" },
        // auto_explain logs the plans with the values of custom plans, whatever the statement
        // logging says.
        { { "session_preload_libraries = 'auto_explain'", "auto_explain.log_min_duration = 0",
              "auto_explain.log_verbose = on", "log_parameter_max_length = 0" },
            true, "auto_explain.log_min_duration=0", "key itself" },
        // The statements' trees: the plan of a custom plan holds the bound values.
        { { "debug_print_plan = on", "log_parameter_max_length = 0" }, true, "debug_print_plan=on",
            "debug_print_plan=off" },
        { { "debug_print_parse = on" }, true, "debug_print_parse=on", "key itself" },
        { { "debug_print_rewritten = on", "debug_pretty_print = off" }, false, "debug_print_rewritten=on",
            "debug_print_rewritten=off" },
        // An error's detail: the contents of a failing row, a duplicate key.
        { { "log_error_verbosity = 'default'" }, false, "log_error_verbosity=default", "log_error_verbosity=terse" },
        { { "log_error_verbosity = verbose", "log_min_messages = error" }, false, "log_error_verbosity=verbose",
            "AllowParameterLogging=1" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.settings.join(", ").toStdString());
        Connection connection;
        try {
            connection.open(loginWith(c.settings, c.allow));
            ADD_FAILURE() << "connected";
        } catch (const DbError &e) {
            EXPECT_TRUE(e.message().contains(c.named)) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains(c.safe)) << e.message().toStdString();
        }
        EXPECT_FALSE(connection.isOpen());
    }
    // The same for a connection without a key file: the users' own roles send personal values and
    // passwords' proofs as bound values too.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.settings.join(", ").toStdString());
        ConnectionConfig config = loginWith(c.settings, c.allow);
        config.keyFile.clear();
        Connection connection;
        try {
            connection.open(config);
            ADD_FAILURE() << "connected";
        } catch (const DbError &e) {
            EXPECT_TRUE(e.message().contains(c.named)) << e.message().toStdString();
        }
        EXPECT_FALSE(connection.isOpen());
    }
    // A server that logs no errors logs no error's detail either.
    Connection quiet(loginWith({ "log_error_verbosity = verbose", "log_min_messages = fatal" }));
    EXPECT_TRUE(quiet.isOpen());
}

// Statements logged without their values; and values written under an allowed logging of writes,
// protected before they leave the workstation.
TEST_F(ParameterLoggingTest, NoResidentNumberNorKeyReachesALoggingServer)
{
    struct Case
    {
        QStringList settings;
        bool allow;
    };
    const Case cases[] = {
        { { "log_statement = 'all'", "log_parameter_max_length = 0" }, false },
        { { "log_statement = 'mod'" }, true },
        // The statistics of each statement come with its text, not its values.
        { { "log_statement_stats = on" }, false },
        { { "log_parser_stats = on", "log_planner_stats = on", "log_executor_stats = on" }, false },
        { { "log_min_messages = debug5", "log_min_error_statement = debug5" }, false },
    };
    exec("CREATE TABLE ZT_PD (ID INTEGER NOT NULL PRIMARY KEY, RES VARCHAR(200), MAIL VARCHAR(200), "
         "SHORT_RES VARCHAR(5))");
    int id = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.settings.join(", ").toStdString());
        QFile *log = openLog();
        ASSERT_TRUE(log) << "the throwaway server logs to server.log beside its data";
        const QString plain = QString("77070712345%1").arg(10 + id);
        {
            Connection connection(loginWith(c.settings, c.allow));
            Query save(connection, "INSERT INTO ZT_PD (ID, RES, MAIL) VALUES (:pID, FN_ZA010MS_03(:pRES), :pMAIL)");
            save.bind("pID", ++id).bind("pRES", plain).bind("pMAIL", "logged@example.com").exec();
            Query find(connection, "SELECT FN_ZA010MS_04(RES) FROM ZT_PD WHERE RES = FN_ZA010MS_03(:pRES)");
            find.bind("pRES", plain).exec();
            ASSERT_TRUE(find.next());
            EXPECT_EQ(find.str(0), plain);
            // Failed statements are logged with their text.
            Query tooLong(connection, "INSERT INTO ZT_PD (ID, SHORT_RES) VALUES (0, :pRES)");
            tooLong.bind("pRES", plain);
            EXPECT_THROW(tooLong.exec(), DbError);
            save.bind("pID", id).bind("pRES", plain).bind("pMAIL", "logged@example.com");
            EXPECT_THROW(save.exec(), DbError);
            // A failing row's contents stay out of the log (the server logs errors tersely).
            Query noKey(connection, "INSERT INTO ZT_PD (ID, MAIL) VALUES (NULL, :pMAIL)");
            noKey.bind("pMAIL", QString("row-%1@example.com").arg(id));
            EXPECT_THROW(noKey.exec(), DbError);
        }
        const QString written = QString::fromUtf8(log->readAll());
        EXPECT_TRUE(written.contains("INSERT INTO ZT_PD")) << "the server logged the statement";
        EXPECT_TRUE(written.contains("duplicate key")) << written.toStdString();
        EXPECT_TRUE(written.contains("not-null constraint")) << written.toStdString();
        EXPECT_FALSE(written.contains(plain)) << written.toStdString();
        EXPECT_FALSE(written.contains(QString("row-%1@").arg(id))) << written.toStdString();
        EXPECT_FALSE(written.contains(QString::fromLatin1(keyHex().left(32)))) << written.toStdString();
        log->close();
    }
    // Written on the workstation as the server would have written it.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM ZT_PD WHERE RES = FN_ZA010MS_03(FN_ZA010MS_04(RES))"),
        QString::number(std::size(cases)));
}

} // namespace
