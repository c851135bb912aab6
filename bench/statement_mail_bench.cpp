// The statement mail run. 500 employees with statements; each statement goes as a message of its
// own over a connection of its own to the local test SMTP server, as the monthly mail sends them
// (StatementMailer, the body kept in memory). Under 60 s on SQLite; exit status 1 when the limit
// is passed or a message is missing.
#include "BenchSize.h"
#include "BenchStatements.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchEngines.h"
#include "bench/BenchMain.h"
#include "database/procs/Procedures.h"
#include "database/procs/messaging/StatementMail.h"
#include "database/procs/payroll/PayStatementHtml.h"
#include "framework/lib/CompanyIdentity.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace statement_mail_bench {

namespace {

const int kEmployees = insa::bench::sized(500, 20);
constexpr double kLimit = 60.0;

} // namespace

int benchMain(int argc, char **argv)
{
    registerProgramProcedures();
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QProcess server;
    server.setProgram(QStringLiteral("/usr/bin/python3"));
    server.setArguments({ QStringLiteral(INSA_MAIL_SERVERS), QStringLiteral("smtp"), dir.path() });
    server.start();
    if (!server.waitForStarted(5000) || !server.waitForReadyRead(5000)) {
        std::printf("FAIL: the test SMTP server did not start\n");
        return 1;
    }
    const int port = server.readLine().trimmed().toInt();

    // Addresses are stored protected: a key of this run.
    insa::bench::BenchDatabase database;
    if (!database)
        return 2;
    insa::db::Connection &c = *database;
    insa::bench::addPayRun(c, kEmployees);
    const insa::payroll::PayStatementRequest r = insa::bench::monthlyMailRequest(c);
    const CompanyIdentity company;

    insa::mail::SmtpSettings settings;
    settings.host = QStringLiteral("127.0.0.1");
    settings.port = port;
    settings.security = insa::mail::TlsMode::None;
    settings.from = QStringLiteral("insa@harin.example");
    settings.timeoutMs = 5000;
    int failures = 0;
    insa::messaging::StatementMailer mailer(
        settings, insa::messaging::RefusedStatement::EndRun, [&failures](const QString &) { ++failures; }, {});

    QElapsedTimer t;
    t.start();
    int sent = 0;
    for (const insa::payroll::PayStatementDocument &d : insa::payroll::buildPayStatements(c, r, company)) {
        const insa::messaging::StatementLetter letter { d.empNo, { d.email, d.empName },
            insa::payroll::payStatementSubject(company, r.payYm, r.payName), d.html, QStringLiteral("Regular.htm"),
            d.refusal };
        sent += mailer.mail(letter) == insa::messaging::LetterOutcome::Sent ? 1 : 0;
    }
    const double seconds = t.nsecsElapsed() / 1e9;
    server.kill();
    server.waitForFinished(5000);
    const int received = int(QDir(dir.path()).entryList({ QStringLiteral("message-*.eml") }, QDir::Files).size());
    if (sent != kEmployees || received != kEmployees || failures != 0) {
        std::printf(
            "sqlite     FAIL: %d sent, %d received, %d failures, %d expected\n", sent, received, failures, kEmployees);
        return 1;
    }
    std::printf("sqlite     %d statements mailed in %.3f s (limit %.3f s)\n", kEmployees, seconds, kLimit);
    return seconds < insa::bench::limit(kLimit) ? 0 : 1;
}

const insa::bench::Registration registration("statement_mail", benchMain);

} // namespace statement_mail_bench
