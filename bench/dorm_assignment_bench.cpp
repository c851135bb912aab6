// The dorm assignment (QII020): the room list of one village of 300 rooms with 1,500 present
// stays of 3,000 people of all four kinds (employees, labourers, contractor staff, outside
// persons), NUM_CNT and the names included; and the all-data export of 2,000 rooms in six
// villages with their stays, personal values read through the protecting function. On an
// in-memory SQLite database and, with INSA_TEST_PG, in a PostgreSQL schema of its own (the room
// list). The median of five runs counts. Exit status 1 when a limit is passed or a count is wrong.
#include "BenchSize.h"
#include "bench/BenchCompany.h"
#include "bench/BenchEngines.h"
#include "bench/BenchMain.h"
#include "database/Database.h"
#include "facilities/dorms/QII020.h"
#include "platform/db/Connection.h"
#include "platform/db/Like.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace dorm_assignment_bench {

using namespace insa::db;

namespace {

// fill() gives stay s to person(s) for s below 2 * kStays, so this must be at least twice kStays:
// 3,000 people for 2 * 1,500 stays, or 300 for 2 * 150 at the smaller size.
const int kPeople = insa::bench::sized(3000, 300);
const int kRooms = insa::bench::sized(2000, 200);
// Must stay below kRooms, because fill() takes a remainder by the difference. It also divides
// kStays evenly, 1500 / 300 or 150 / 30, which gives five present stays to a room.
const int kVillageRooms = insa::bench::sized(300, 30);
const int kStays = insa::bench::sized(1500, 150);
const QString kDate = QStringLiteral("2025-06-15");

// Builds the identifier from the index alone, so the master row and the stay written for the same
// i agree. The remainder by 4 picks the kind and i / 4 is the running number within it: 5 gives
// "16250001", 6 gives "17250001" and 7 gives "외부인7".
QString person(int i)
{
    switch (i % 4) {
    case 0:
        return insa::bench::benchEmpNo(i / 4);
    case 1:
        return QStringLiteral("1625%1").arg(i / 4, 4, 10, QLatin1Char('0'));
    case 2:
        return QStringLiteral("1725%1").arg(i / 4, 4, 10, QLatin1Char('0'));
    default:
        return QStringLiteral("외부인%1").arg(i);
    }
}

void fill(Connection &c)
{
    Transaction tx(c);
    insa::bench::addTeamTree(c, 20);
    // These codes have to cover the values written below: towns 01 to 06 in the rooms and stays,
    // and position 07 of the employees.
    c.execute("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q054', '01', '하린'), ('Q054', '02', '솔'), "
              "('Q054', '03', '눈꽃'), ('Q054', '04', '별빛'), ('Q054', '05', '계곡'), ('Q054', '06', '숲속'), "
              "('Q005', '07', '사원')");
    Query emp(c,
        "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_POS_CODE, EMP_AFF_DEPT_CODE, EMP_ACC_DEPT_CODE, EMP_STAY_CODE, "
        "EMP_SOC_ID, EMP_MOBIL_NO, EMP_ADDR1) VALUES (:pNO, :pNAME, '07', :pDEPT, :pDEPT, '01', "
        "FN_ZA010MS_03('8001011234567'), FN_ZA010MS_03('010-1234-5678'), FN_ZA010MS_10('평창군 1'))");
    Query lab(c,
        "INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, CONT_TYPE, WORK_AREA, DEPT_CODE, LAB_BGN_DATE, RESI_NO, LAB_MOBI) "
        "VALUES (:pNO, :pNAME, '2', :pDEPT, :pDEPT, '2025-01-01', FN_ZA010MS_03('9001011234567'), "
        "FN_ZA010MS_03('010-1234-5678'))");
    Query mpcm(c,
        "INSERT INTO QI120MS (MPCM_NO, MPCM_K_NAME, MPCM_AFF_DEPT_CODE, MPCM_ACC_DEPT_CODE, MPCM_BGN_DATE, RESI_NO) "
        "VALUES (:pNO, :pNAME, :pDEPT, :pDEPT, '2025-01-01', FN_ZA010MS_03('8505052234567'))");
    for (int i = 0; i < kPeople; ++i) {
        // A person with remainder 3 has no master row and exists only as the text in LODG_PERS of
        // a stay, so a quarter of the indexes is skipped here.
        Query *q = i % 4 == 0 ? &emp : i % 4 == 1 ? &lab : i % 4 == 2 ? &mpcm : nullptr;
        if (!q)
            continue;
        q->bindAll({ { "pNO", person(i) }, { "pNAME", QStringLiteral("이름%1").arg(i % 700) },
            { "pDEPT", insa::bench::benchTeam(i % 20) } });
        q->exec();
    }
    Query room(c,
        "INSERT INTO QI010MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, LODG_POSS_CNT, LODG_BGN_DATE, LODG_USE_YN) "
        "VALUES (:pTOWN, :pBLD, :pNO, 5, '2020-01-01', 'Y')");
    for (int r = 0; r < kRooms; ++r) {
        // The first kVillageRooms rooms form village 01, the one roomList() asks for; the rest
        // rotate through 02 to 06, so r = 304 falls in village 06. The stay loop repeats the
        // formulas for town, building and number, and both places must change together or stays
        // would name rooms that were not inserted.
        const int town = r < kVillageRooms ? 1 : 2 + (r % 5);
        room.bindAll({ { "pTOWN", QStringLiteral("0%1").arg(town) }, { "pBLD", QString(QChar(u'A' + r % 7)) },
            { "pNO", QString::number(1000 + r) } });
        room.exec();
    }
    // 1,500 present stays in the village's rooms (five each) and as many ended ones elsewhere.
    Query stay(c,
        "INSERT INTO QI020MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, LODG_PERS, LODG_PERS_TYPE, LODG_IN_DATE, "
        "LODG_OUT_DATE) VALUES (:pTOWN, :pBLD, :pNO, :pPERS, :pKIND, :pIN, :pOUT)");
    for (int s = 0; s < 2 * kStays; ++s) {
        const bool present = s < kStays;
        // Present stays wrap around the village, so s = 300 returns to room 0. Ended stays go to
        // the rooms after it: s = 1500 gives 300 + 1500 % 1700 = 1800.
        const int r = present ? s % kVillageRooms : kVillageRooms + s % (kRooms - kVillageRooms);
        const int town = r < kVillageRooms ? 1 : 2 + (r % 5);
        const int p = s; // each person once
        // The kind is the same remainder by 4 that person() uses, plus one, so identifier and kind
        // match. Ended stays close on 2025-03-31, before kDate, and must not be counted as
        // present.
        stay.bindAll({ { "pTOWN", QStringLiteral("0%1").arg(town) }, { "pBLD", QString(QChar(u'A' + r % 7)) },
            { "pNO", QString::number(1000 + r) }, { "pPERS", person(p) }, { "pKIND", QString::number(p % 4 + 1) },
            { "pIN", QStringLiteral("2025-01-01") }, { "pOUT", present ? QString() : QStringLiteral("2025-03-31") } });
        stay.exec();
    }
    tx.commit();
}

// Reads every column of every row; returns the rows.
int readAll(Query &q, int *present)
{
    int n = 0;
    while (q.next()) {
        // Fetching each field as text puts the cost of the conversion inside the measured time,
        // not just that of stepping through the rows.
        for (int i = 0; i < q.fieldCount(); ++i)
            q.str(i);
        // Adds to the caller's total without clearing it, so the caller sets it to zero before
        // each run. The export passes nullptr and skips the sum.
        if (present)
            *present += q.str(QStringLiteral("NUM_CNT")).toInt();
        ++n;
    }
    return n;
}

// Returns the median seconds of five runs, or -1 when the last run's row count or NUM_CNT total
// differs from what fill() inserted. report() turns the negative value into a failure.
double roomList(Connection &c)
{
    std::vector<double> times;
    int rooms = 0, present = 0;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        // The query is built after the timer starts, so generating and preparing the SQL counts
        // towards the result.
        Query q(c, TfrmQII020::RoomListSQL(false));
        q.bindAll(
            { { "pTOWN", QStringLiteral("01") }, { "pDATE", kDate }, { "pSER", insa::db::likeContains(QString()) } });
        q.exec();
        present = 0;
        rooms = readAll(q, &present);
        times.push_back(t.nsecsElapsed() / 1e9);
    }
    std::sort(times.begin(), times.end());
    if (rooms != kVillageRooms || present != kStays) {
        std::printf("room list: %d rooms, %d present stays\n", rooms, present);
        return -1;
    }
    return times[2];
}

bool report(const char *engine, double seconds, double limit)
{
    std::printf("%-10s dorm room list (300 rooms, 1,500 stays): %.3f s (limit %.1f s)%s\n", engine, seconds, limit,
        seconds < 0 ? " - wrong counts" : "");
    // The printed limit is the nominal one, while the comparison uses what insa::bench::limit()
    // makes of it. The qualified name is needed because the parameter hides the function.
    return seconds >= 0 && seconds < insa::bench::limit(limit);
}

} // namespace

int benchMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString key = insa::bench::writeRunKey(dir);
    // Without a key the run ends with status 2, distinct from the 1 of a missed limit or count.
    if (key.isEmpty())
        return 2;
    bool ok = true;
    if (insa::bench::sqliteWanted()) {
        ConnectionConfig config = ConnectionConfig::sqliteMemory();
        config.keyFile = key;
        Connection c(config);
        insa::bench::migrateSqlite(c);
        fill(c);
        // report() stands left of && so that its line is printed even when ok is already false.
        ok = report("sqlite", roomList(c), 0.3) && ok;
        std::vector<double> times;
        int rows = 0;
        for (int i = 0; i < 5; ++i) {
            QElapsedTimer t;
            t.start();
            Query q(c, TfrmQII020::AllRoomsSQL(kDate));
            q.bind(QStringLiteral("pDATE"), kDate);
            q.exec();
            rows = readAll(q, nullptr);
            times.push_back(t.nsecsElapsed() / 1e9);
        }
        std::sort(times.begin(), times.end());
        // Every room once, a room of the village once per present stay.
        const int expected = kRooms - kVillageRooms + kStays;
        std::printf("sqlite     dorm all-data export (2,000 rooms): %d rows in %.3f s (limit 1.0 s)\n", rows, times[2]);
        // At full size 2000 - 300 + 1500 = 3,200 rows are expected. Rooms outside the village have
        // only ended stays and still count once.
        ok = ok && rows == expected && times[2] < insa::bench::limit(1.0);
    }
    const QString pg = QString::fromLocal8Bit(qgetenv("INSA_TEST_PG"));
    if (pg.isEmpty()) {
        std::printf("postgres   skipped (set INSA_TEST_PG to a connection string)\n");
        return ok ? 0 : 1;
    }
    ConnectionConfig config = ConnectionConfig::fromPostgresConnString(pg);
    config.keyFile = key;
    const QString schema = QStringLiteral("insa_bench_dorms_%1").arg(QCoreApplication::applicationPid());
    // Each statement gets a connection of its own from the base configuration, which does not name
    // the new schema, so it can run before the schema exists and after the bench connection has
    // closed.
    auto admin = [&](const QString &sql) {
        Connection a(config);
        a.execute(sql);
    };
    admin(QStringLiteral("CREATE SCHEMA %1").arg(schema));
    double seconds = -1;
    try {
        ConnectionConfig own = config;
        own.schema = schema;
        Connection c(own);
        insa::database::migrate(c);
        fill(c);
        seconds = roomList(c);
    } catch (...) {
        // Leaving the try block has already destroyed c, so its session no longer holds the tables
        // when the schema is dropped. The exception then travels on.
        admin(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema));
        throw;
    }
    admin(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema));
    ok = report("postgres", seconds, 1.0) && ok;
    return ok ? 0 : 1;
}

const insa::bench::Registration registration("dorm_assignment", benchMain);

} // namespace dorm_assignment_bench
