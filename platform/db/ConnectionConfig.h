#pragma once

#include "platform/db/Engine.h"

#include <QString>

namespace insa::db {

// Where and how to connect. Built from an alias of dbconnections.ini, from a libpq-style
// connection string (tests), or directly.
struct ConnectionConfig
{
    Engine engine = Engine::Sqlite;
    // SQLite: file path (":memory:" for an in-memory database). PostgreSQL: database name.
    QString database;
    QString host;
    int port = 5432;
    // PostgreSQL TLS mode: disable, prefer, require, verify-ca, verify-full. Every PostgreSQL
    // connection over TCP must use verify-full: it is used (and the personal-data keys of a key
    // file are sent) once it is checked to run over verified TLS or a Unix-domain socket.
    QString sslMode;
    QString sslRootCert; // certificate file of the authority that signed the server's certificate
    QString schema; // PostgreSQL schema placed first on the search path (empty: server default)
    QString user;
    QString password;
    int connectTimeoutSeconds = 10;
    // File holding the personal-data key (see PersonalData.h); empty: none, and protecting or
    // reading personal values fails.
    QString keyFile;
    // A PostgreSQL connection is refused when the server would write bound values or rows'
    // contents into its log (log_statement, log_min_duration_statement, auto_explain,
    // log_error_verbosity, ...), unless this is set (unsafe; never for the logging of every
    // statement or plan with its values).
    bool allowParameterLogging = false;
    // Settings come from this configuration only: the PG* environment variables are ignored
    // (aliases of dbconnections.ini).
    bool ignoreEnvironment = false;

    static ConnectionConfig sqliteMemory();
    static ConnectionConfig sqliteFile(const QString &path);

    // Reads section [alias] of an INI file:
    //   Driver=sqlite    + Database=<file path, relative to the INI's folder>
    //   Driver=postgres  + Host, Port, Database, SslMode, SslRootCert, Schema
    //   KeyFile=<personal-data key file, relative to the INI's folder> (either driver)
    //   AllowParameterLogging=1 (postgres, unsafe: see allowParameterLogging)
    // SslMode defaults to verify-full.
    // Throws DbError when the file or the alias is missing or the driver is unknown.
    static ConnectionConfig fromIni(const QString &iniPath, const QString &alias);

    // "host=127.0.0.1 port=5433 dbname=insa user=postgres password=x sslmode=verify-full
    //  sslrootcert=/path/ca.crt"
    static ConnectionConfig fromPostgresConnString(const QString &connString);
};

} // namespace insa::db
