#include "app/launcher/DemoDatabase.h"
#include "app/launcher/DemoActivity.h"

#include "database/Database.h"
#include "database/procs/labour/pay/PartTimePay.h"
#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "platform/db/ErrorMap.h"
#include "platform/db/Migrator.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QDate>
#include <QDir>
#include <QFile>

namespace insa::launcher {

namespace {

// The demo labourers of 60-labourers-demo.sql are written for the seasons up to January 2026.
// They are moved by whole months (ADD_MONTHS keeps month ends) so that the latest reception falls
// in the server's current month, on or before today, and the labourer lists open on them with
// their default dates; the logins follow the moved contract ends.
void dateDemoLabourers(db::Connection &c)
{
    const QDate latest = QDate::fromString(
        db::Query::scalar(c, QStringLiteral("SELECT MAX(REQU_DATE) FROM QG010MS")), QStringLiteral("yyyy-MM-dd"));
    const QDate today = QDate::fromString(c.serverDate(), QStringLiteral("yyyy-MM-dd"));
    if (!latest.isValid() || !today.isValid())
        return;
    int months = (today.year() - latest.year()) * 12 + today.month() - latest.month();
    if (today.day() < latest.day())
        --months;
    const QList<std::pair<const char *, QStringList>> dated {
        { "QG010MS",
            { "REQU_DATE", "EDUC_DATE", "LAB_BGN_DATE", "LAB_END_DATE", "INSU_ENTE_DATE", "INSU_LEAV_DATE",
                "INSU_IN_DATE", "INSU_OUT_DATE", "NPNS_IN_DATE", "NPNS_OUT_DATE", "EINS_IN_DATE", "EINS_OUT_DATE",
                "PLED_PAPE_DATE", "CONT_PAPE_DATE" } },
        { "QG060MS", { "STAN_DATE" } }, { "QG014DT", { "PROV_DATE", "RETU_DATE" } }
    };
    for (const auto &[table, columns] : dated) {
        QStringList sets;
        for (const QString &column : columns)
            sets << QStringLiteral("%1 = ADD_MONTHS(%1, CAST(:pMONTHS AS INTEGER))").arg(column);
        db::Query q(c, QStringLiteral("UPDATE %1 SET %2").arg(QLatin1String(table), sets.join(QStringLiteral(", "))));
        q.bind(QStringLiteral("pMONTHS"), months);
        q.exec();
    }
    db::Query logins(c,
        QStringLiteral("UPDATE ZA010MS SET USE_YN = (SELECT CASE WHEN L.LAB_END_DATE IS NULL OR "
                       "L.LAB_END_DATE > SYS_DATE() THEN 'Y' ELSE 'N' END FROM QG010MS L WHERE "
                       "L.LAB_NO = ZA010MS.EMP_NO) WHERE EMP_NO IN (SELECT LAB_NO FROM QG010MS)"));
    logins.exec();
}

// The demo part-timers of 97-part-time-demo.sql work the month before the database is made: their
// periods cover it, each weekday has its hours (Fridays two hours more as overtime, Saturdays'
// hours at night), and the periods are paid on the day the database is made through the
// part-time settlement of that month, over the window the settlement screen opens with.
void datePartTimeDemo(db::Connection &c)
{
    const QDate today = QDate::fromString(c.serverDate(), QStringLiteral("yyyy-MM-dd"));
    if (!today.isValid())
        return;
    const QDate first = QDate(today.year(), today.month(), 1).addMonths(-1);
    const QDate last = first.addMonths(1).addDays(-1);
    db::Query periods(c,
        QStringLiteral("UPDATE QK020MS SET WORK_FROM_DATE = :pFROM, WORK_TO_DATE = :pTO, PAY_DATE = :pPAY "
                       "WHERE WORK_FROM_DATE = '2000-01-01'"));
    periods.bind(QStringLiteral("pFROM"), first.toString(Qt::ISODate));
    periods.bind(QStringLiteral("pTO"), last.toString(Qt::ISODate));
    periods.bind(QStringLiteral("pPAY"), today.toString(Qt::ISODate));
    periods.exec();
    db::Query day(c,
        QStringLiteral("INSERT INTO QK021DT (PART_NO, WORK_DATE, WORK_TIME, WORK_OT_TIME, WORK_NI_TIME, U_EMP_NO, "
                       "U_DATE, U_IP) SELECT PART_NO, :pDAY, CAST(:pHOURS AS NUMERIC(7,1)), "
                       "CAST(:pOT AS NUMERIC(7,1)), CAST(:pNI AS NUMERIC(7,1)), '10000001', :pNOW, '127.0.0.1' "
                       "FROM QK020MS WHERE WORK_FROM_DATE = :pFROM AND PART_NO <> :pSKIP"));
    const QString now = c.serverNow().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    for (QDate d = first; d <= last; d = d.addDays(1)) {
        const int weekday = d.dayOfWeek();
        if (weekday == 7)
            continue;
        day.bind(QStringLiteral("pDAY"), d.toString(Qt::ISODate));
        day.bind(QStringLiteral("pHOURS"), weekday == 6 ? QStringLiteral("4.0") : QStringLiteral("6.0"));
        day.bind(QStringLiteral("pOT"), weekday == 5 ? QStringLiteral("2.0") : QString());
        day.bind(QStringLiteral("pNI"), weekday == 6 ? QStringLiteral("2.0") : QString());
        day.bind(QStringLiteral("pNOW"), now);
        day.bind(QStringLiteral("pFROM"), first.toString(Qt::ISODate));
        // One part-timer works weekdays only.
        day.bind(QStringLiteral("pSKIP"), weekday == 6 ? QStringLiteral("18250003") : QStringLiteral("-"));
        day.exec();
    }
    try {
        labour::pay::settlePartTimePay(c,
            { today.toString(QStringLiteral("yyyy-MM")), QDate(today.year(), today.month(), 1).toString(Qt::ISODate),
                today.toString(Qt::ISODate), today.toString(Qt::ISODate), QStringLiteral("10000001"),
                QStringLiteral("127.0.0.1") });
    } catch (const db::DbError &e) {
        qWarning("demo part-time settlement refused: %s", qPrintable(e.message()));
    }
}

} // namespace

QStringList applySeedFiles(db::Connection &connection, const QString &seedDir)
{
    QStringList applied;
    db::Migrator migrator(connection);
    const QDir dir(seedDir);
    for (const QString &name : dir.entryList({ QStringLiteral("*.sql") }, QDir::Files, QDir::Name)) {
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            throw db::DbError(db::native::Generic,
                db::DbError::oraMessage(db::native::Generic, QStringLiteral("cannot read %1").arg(file.fileName())));
        if (migrator.applyScript(
                QStringLiteral("seed/") + name, QString::fromUtf8(file.readAll()), db::Migrator::Kind::Schema))
            applied << name;
    }
    return applied;
}

QStringList prepareDatabase(db::Connection &connection, const QString &seedDir)
{
    database::migrate(connection);
    const QStringList applied = applySeedFiles(connection, seedDir);
    // Seed files write departments and chart versions as any screen would; the flattened chart
    // is then rebuilt by the same stored code the organisation screen calls after a save.
    if (!applied.isEmpty()
        && db::Query::scalar(connection, QStringLiteral("SELECT COUNT(*) FROM QA170MS")).toInt() > 0) {
        db::StoredProc rebuild(connection, QStringLiteral("PR_QAI180_01"));
        rebuild.execProc();
    }
    if (applied.contains(QStringLiteral("60-labourers-demo.sql")))
        dateDemoLabourers(connection);
    if (applied.contains(QStringLiteral("97-part-time-demo.sql")))
        datePartTimeDemo(connection);
    if (!applied.isEmpty())
        generateDemoActivity(connection);
    return applied;
}

} // namespace insa::launcher
