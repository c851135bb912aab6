// SMS hand-over. 5,000 employees with protected mobile numbers; the messages of a send to all of
// them go through PR_QMI010_01, one call per recipient as the SMS screens make them, to the
// gateway "queue", which writes each as a waiting row of SC_TRAN (here in the same database) with
// the name of the one employee the number belongs to. Under 10 s on SQLite and 20 s on
// PostgreSQL; exit status 1 when a limit is passed or a row is missing.
#include "BenchSize.h"
#include "bench/BenchEngines.h"
#include "bench/BenchMain.h"
#include "database/procs/Procedures.h"
#include "database/procs/messaging/SmsDatabase.h"
#include "database/procs/messaging/SmsGateway.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace sms_handover_bench {

using namespace insa::db;

namespace {

const int kRecipients = insa::bench::sized(5000, 200);

QString mobile(int i)
{
    return QStringLiteral("010-%1-%2").arg(1000 + i / 10000).arg(i % 10000, 4, 10, QLatin1Char('0'));
}

double run(Connection &c)
{
    insa::messaging::migrateSmsDatabase(c);
    {
        Transaction tx(c);
        c.execute(QStringLiteral("INSERT INTO ZA010MS (EMP_NO, EMP_NAME) VALUES ('10000001', '관리자')"));
        Query emp(c,
            QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_STAY_CODE, EMP_MOBIL_NO) "
                           "VALUES (:pNO, :pNAME, '01', FN_ZA010MS_03(:pMOBIL))"));
        for (int i = 0; i < kRecipients; ++i) {
            emp.bind(QStringLiteral("pNO"), QString::number(20000000 + i))
                .bind(QStringLiteral("pNAME"), QStringLiteral("직원%1").arg(i))
                .bind(QStringLiteral("pMOBIL"), mobile(i));
            emp.exec();
        }
        tx.commit();
    }
    insa::bench::gatherStatistics(c);
    insa::messaging::SmsGateway::registerKind(
        QStringLiteral("queue"), [&c] { return std::make_unique<insa::messaging::QueueSmsGateway>(c); });
    insa::messaging::SmsGateway::select(QStringLiteral("queue"));

    QElapsedTimer t;
    t.start();
    StoredProc proc(c, QStringLiteral("PR_QMI010_01"));
    for (int i = 0; i < kRecipients; ++i) {
        QString digits = mobile(i);
        digits.remove(u'-');
        proc.setParam(QStringLiteral("vSend_num"), digits);
        proc.setParam(QStringLiteral("vReci_num"), QStringLiteral("0333301000"));
        proc.setParam(QStringLiteral("vMsg"), QStringLiteral("직원%1님, 금일 18시 안전교육이 있습니다.").arg(i));
        proc.setParam(QStringLiteral("vGubun"), QStringLiteral("S"));
        proc.setParam(QStringLiteral("vEmp_no"), QStringLiteral("10000001"));
        proc.execProc();
    }
    const double seconds = t.nsecsElapsed() / 1e9;
    insa::messaging::SmsGateway::deselect();
    insa::messaging::SmsGateway::unregisterKind(QStringLiteral("queue"));
    const qint64 rows = Query::scalar(
        c, QStringLiteral("SELECT COUNT(*) FROM SC_TRAN WHERE TR_SENDSTAT = 0 AND TR_ETC2 LIKE '직원%'"))
                            .toLongLong();
    if (rows != kRecipients) {
        std::printf("  %lld waiting rows with their names, %d expected\n", static_cast<long long>(rows), kRecipients);
        return -1;
    }
    return seconds;
}

bool report(const char *label, double seconds, double limit)
{
    if (seconds < 0) {
        std::printf("%-10s FAIL: wrong rows\n", label);
        return false;
    }
    std::printf(
        "%-10s PR_QMI010_01: %d recipients handed over in %.3f s (limit %.3f s)\n", label, kRecipients, seconds, limit);
    return seconds < insa::bench::limit(limit);
}

} // namespace

int benchMain(int argc, char **argv)
{
    registerProgramProcedures();
    QCoreApplication app(argc, argv);
    return insa::bench::runOnEngines(QStringLiteral("sms"), run, report, 10.0, 20.0, insa::bench::Keyed::Yes);
}

const insa::bench::Registration registration("sms_handover", benchMain);

} // namespace sms_handover_bench
