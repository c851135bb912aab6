// The dorm status screen (QIS060): one search fills its three tabs (position classes, buildings,
// departments) for 6 villages of 2,000 rooms with 3,000 present stays of employees (with their
// confirmed orders), labourers, contractor staff and outside persons, on an in-memory SQLite
// database and, with INSA_TEST_PG, in a PostgreSQL schema of its own. The median of five
// searches counts. Exit status 1 when a limit is passed or the counts are wrong.
#include "BenchSize.h"
#include "bench/BenchCompany.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchEngines.h"
#include "bench/BenchMain.h"
#include "database/Database.h"
#include "facilities/dorms/QIS060.h"
#include "framework/forms/ZZI000.h"
#include "framework/lib/DataModule.h"
#include "platform/data/DataSet.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/MaskEdit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace dorm_status_bench {

using namespace insa::db;

namespace {

const int kRooms = insa::bench::sized(2000, 200);
// Must be divisible by 4, because searches() expects exactly three quarters of the stays by
// department: 3000 * 3 / 4 = 2250. With 2,000 rooms the first 1,000 get two stays and the others
// one, which keeps within the LODG_POSS_CNT of 2.
const int kStays = insa::bench::sized(3000, 300);
const QString kDate = QStringLiteral("2025-06-15");

void fill(Connection &c)
{
    Transaction tx(c);
    insa::bench::addTeamTree(c, 20);
    c.execute("INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q054', '01', '하린'), ('Q054', '02', '솔'), "
              "('Q054', '03', '눈꽃'), ('Q054', '04', '별빛'), ('Q054', '05', '계곡'), ('Q054', '06', '숲속'), "
              "('Q005', '13', '과장'), ('Q005', '15', '사원')");
    Query room(c,
        "INSERT INTO QI010MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, LODG_POSS_CNT, LODG_BGN_DATE, LODG_USE_YN) "
        "VALUES (:pTOWN, :pBLD, :pNO, 2, '2020-01-01', :pUSE)");
    // Town and building come from the room index through these two lambdas, used for rooms and
    // stays alike, so a stay's key matches an inserted room.
    const auto town = [](int r) { return QStringLiteral("0%1").arg(1 + r % 6); };
    // Village "01" in buildings A-G, "06" in A-D, the others in one building.
    const auto bld = [](int r) {
        // r / 6 counts how often the rotation has come back to the same village and so moves the
        // building on: r = 6 is village 01, building B, and r = 11 is village 06, building B.
        // Villages 02 to 05 stay in building A.
        const int t = 1 + r % 6;
        return QString(QChar(u'A' + (t == 1 ? (r / 6) % 7 : t == 6 ? (r / 6) % 4 : 0)));
    };
    for (int r = 0; r < kRooms; ++r) {
        // One room in ten is marked not in use. The stays below do not avoid these rooms, and the
        // expected totals include the people in them.
        room.bindAll({ { "pTOWN", town(r) }, { "pBLD", bld(r) }, { "pNO", QString::number(1000 + r) },
            { "pUSE", r % 10 == 0 ? QStringLiteral("N") : QStringLiteral("Y") } });
        room.exec();
    }
    Query emp(c,
        "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_POS_CODE, EMP_AFF_DEPT_CODE, EMP_ENT_DATE) "
        "VALUES (:pNO, :pNO, :pPOS, :pDEPT, '2020-01-01')");
    // An employee's order is written twice under the same number and sequence: here with its
    // fixing date and in QA140HS as the confirmed copy. Both carry the department of the master
    // row, so the sources agree.
    Query order(c,
        "INSERT INTO QA140MS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE, ANN_FIX_DATE) "
        "VALUES (:pNO, '1', '2020-01-01', '01', :pDEPT, '2020-01-01')");
    Query confirmed(c,
        "INSERT INTO QA140HS (EMP_NO, ANN_SEQ_NO, ANN_DATE, ANN_CODE, ANN_AFF_DEPT_CODE) "
        "VALUES (:pNO, '1', '2020-01-01', '01', :pDEPT)");
    Query lab(c,
        "INSERT INTO QG010MS (LAB_NO, LAB_K_NAME, CONT_TYPE, WORK_AREA, LAB_BGN_DATE) "
        "VALUES (:pNO, :pNO, :pTYPE, :pDEPT, '2025-01-01')");
    Query mpcm(c,
        "INSERT INTO QI120MS (MPCM_NO, MPCM_K_NAME, MPCM_AFF_DEPT_CODE, MPCM_BGN_DATE) "
        "VALUES (:pNO, :pNO, :pDEPT, '2025-01-01')");
    Query stay(c,
        "INSERT INTO QI020MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, LODG_PERS, LODG_PERS_TYPE, LODG_IN_DATE, "
        "LODG_BIGO) VALUES (:pTOWN, :pBLD, :pNO, :pPERS, :pKIND, '2025-01-01', :pBIGO)");
    for (int s = 0; s < kStays; ++s) {
        // Since 20 is a multiple of 4, a team receives people of one kind only: employees fall in
        // teams 0, 4, 8, 12 and 16, labourers in 1, 5, 9, 13 and 17. The teams drawn for outside
        // persons are not stored.
        const QString dept = insa::bench::benchTeam(s % 20);
        QString pers;
        switch (s % 4) {
        case 0:
            pers = insa::bench::benchEmpNo(s / 4);
            // Employees have s divisible by 4, so the test by 8 splits them evenly between
            // positions 13 and 15: s = 0 gets 13 and s = 4 gets 15.
            emp.bindAll({ { "pNO", pers }, { "pPOS", s % 8 == 0 ? QStringLiteral("13") : QStringLiteral("15") },
                { "pDEPT", dept } });
            emp.exec();
            order.bindAll({ { "pNO", pers }, { "pDEPT", dept } });
            order.exec();
            confirmed.bindAll({ { "pNO", pers }, { "pDEPT", dept } });
            confirmed.exec();
            break;
        case 1:
            pers = QStringLiteral("1625%1").arg(s / 4, 4, 10, QLatin1Char('0'));
            // Spreads labourers over contract types 0, 1 and 2: s = 1, 5 and 9 give 1, 2 and 0.
            lab.bindAll({ { "pNO", pers }, { "pTYPE", QString::number(s % 3) }, { "pDEPT", dept } });
            lab.exec();
            break;
        case 2:
            pers = QStringLiteral("1725%1").arg(s / 4, 4, 10, QLatin1Char('0'));
            mpcm.bindAll({ { "pNO", pers }, { "pDEPT", dept } });
            mpcm.exec();
            break;
        default:
            // No master row is inserted for outside persons. The text is made from s, so it
            // differs from stay to stay.
            pers = QStringLiteral("외부%1").arg(s);
        }
        const int r = s % kRooms;
        // The kind 1 to 4 follows the switch above. Only contractor staff and outside persons,
        // kinds 3 and 4, get a text in LODG_BIGO.
        stay.bindAll({ { "pTOWN", town(r) }, { "pBLD", bld(r) }, { "pNO", QString::number(1000 + r) },
            { "pPERS", pers }, { "pKIND", QString::number(s % 4 + 1) },
            { "pBIGO", s % 4 >= 2 ? QStringLiteral("용역A사") : QString() } });
        stay.exec();
    }
    tx.commit();
}

// The median of five searches; negative when the tabs do not count every stay.
double searches(Connection &c)
{
    // The form works through globals, so the data module and the session employee are set before
    // it is created. The module only borrows the connection, which has to outlive this function's
    // use of it.
    TfrmZZD000 module;
    module.borrowConnection(c);
    frmZZD000 = &module;
    SessionEmpNo = QStringLiteral("10000001");
    auto *form = insa::forms::createForm<TfrmQIS060>();
    form->medSearchWORK_DATE->setText(kDate);
    std::vector<double> times;
    QString classTotal, deptTotal, occupants;
    for (int i = 0; i < 5; ++i) {
        // Ends the previous pass's search before the timer starts, so the cancelling is not part
        // of the measured time.
        if (form->bbtCancel->isEnabled())
            form->bbtCancelClick();
        QElapsedTimer t;
        t.start();
        form->bbtSearchClick();
        times.push_back(t.nsecsElapsed() / 1e9);
        // The totals are taken from the last record of each tab's dataset, after the time has been
        // recorded, so moving there costs nothing in the result. Each pass overwrites them, and
        // only those of the fifth are checked.
        form->cdsDef->last();
        classTotal = form->cdsDef->fieldByName(QStringLiteral("CNT_TOT")).asString();
        form->cdsDept->last();
        deptTotal = form->cdsDept->fieldByName(QStringLiteral("TOT")).asString();
        form->cdsTOWN->last();
        occupants = form->cdsTOWN->fieldByName(QStringLiteral("TOT")).asString();
    }
    // The form goes first, while the module it was created against is still there. The global is
    // then cleared because it points at a local object.
    delete form;
    frmZZD000 = nullptr;
    std::sort(times.begin(), times.end());
    // Outside persons are not counted by department.
    const bool ok = classTotal == QString::number(kStays) && deptTotal == QString::number(kStays * 3 / 4)
        && occupants == QString::number(kStays);
    if (!ok)
        std::printf("counts: classes %s, departments %s, occupants %s\n", qPrintable(classTotal), qPrintable(deptTotal),
            qPrintable(occupants));
    // Index 2 of the five sorted times is the median. The -1 for differing totals makes report()
    // fail.
    return ok ? times[2] : -1;
}

bool report(const char *engine, double seconds, double limit)
{
    std::printf("%-10s dorm status, three tabs (2,000 rooms, 3,000 stays): %.3f s (limit %.1f s)%s\n", engine, seconds,
        limit, seconds < 0 ? " - wrong counts" : "");
    return seconds >= 0 && seconds < insa::bench::limit(limit);
}

} // namespace

int benchMain(int argc, char **argv)
{
    // Called before QApplication is constructed, since that is when Qt chooses its platform
    // plugin.
    insa::bench::drawOffscreen();
    QApplication app(argc, argv);
    insa::widgets::QtDialogs dialogs;
    insa::widgets::Dialogs::setInstance(&dialogs);
    bool ok = true;
    if (insa::bench::sqliteWanted()) {
        Connection c(ConnectionConfig::sqliteMemory());
        insa::bench::migrateSqlite(c);
        fill(c);
        // report() comes first in the expression, so an earlier failure cannot suppress its
        // output.
        ok = report("sqlite", searches(c), 0.5) && ok;
    }
    const QString pg = QString::fromLocal8Bit(qgetenv("INSA_TEST_PG"));
    if (pg.isEmpty()) {
        std::printf("postgres   skipped (set INSA_TEST_PG to a connection string)\n");
    } else {
        const ConnectionConfig config = ConnectionConfig::fromPostgresConnString(pg);
        // The process number in the name keeps two runs at the same time on one server from
        // sharing a schema.
        const QString schema = QStringLiteral("insa_bench_dorm_status_%1").arg(QCoreApplication::applicationPid());
        const auto admin = [&](const QString &sql) {
            Connection a(config);
            a.execute(sql);
        };
        admin(QStringLiteral("CREATE SCHEMA %1").arg(schema));
        double seconds = -1;
        try {
            ConnectionConfig own = config;
            own.schema = schema;
            // Scoped to the try block, so this connection is closed before either DROP SCHEMA
            // below runs on a new one.
            Connection c(own);
            insa::database::migrate(c);
            fill(c);
            seconds = searches(c);
        } catch (...) {
            admin(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema));
            throw;
        }
        admin(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema));
        ok = report("postgres", seconds, 1.5) && ok;
    }
    // The registered object is local to this function, so the pointer to it is withdrawn before it
    // goes out of scope.
    insa::widgets::Dialogs::setInstance(nullptr);
    return ok ? 0 : 1;
}

const insa::bench::Registration registration("dorm_status", benchMain);

} // namespace dorm_status_bench
