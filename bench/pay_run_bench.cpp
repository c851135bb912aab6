// The regular pay run of April 2026 (pay day 16) for 10,000 employees with 44 fixed allowances
// each, which gives 50 lines a result (44 allowances, income and resident tax, employment, health,
// care and pension insurance): PR_QDI140_01 twice, the second run taking back what the first wrote
// before writing it again; a bonus ('02') over the month; then, over a year of closed regular pay,
// April's run again, a December bonus and a retroactive pay ('03') recomputing three months for
// 3,000 employees; then the removal alone and, for comparison, a bare bulk insert of the same
// rows. Runs on an in-memory SQLite database and, when INSA_TEST_PG holds a connection string, in
// a schema of its own on PostgreSQL that is dropped afterwards, its tables without autovacuum and
// a checkpoint before each measured write (settle), the runs there by the pay clerk's own role
// (signInClerk). Prints the phases; exit status 1
// when one of the month's '01' runs (the two, and April's again over the year) reaches the limit
// of a run (10 s on SQLite, 20 s on PostgreSQL) or, on PostgreSQL, 1.5 times the floor of its
// writes measured in the same process, or the rows are not the expected ones.
#include "BenchSize.h"
#include "bench/BenchEngines.h"
#include "bench/BenchMain.h"
#include "database/procs/Procedures.h"
#include "database/procs/payroll/PayRun.h"
#include "platform/db/BulkStatement.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/Roles.h"
#include "platform/db/StoredProc.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <memory>

namespace pay_run_bench {

using namespace insa::db;

namespace {

const int kEmployees = insa::bench::sized(10000, 200);
constexpr int kItems = 44;
constexpr int kLines = kItems + 6;
const int kRetroEmployees = insa::bench::sized(3000, 60);
const QString kHrUser = QStringLiteral("10990001");
// How many times its write floor (writeFloor) a run of the month may take at most on PostgreSQL.
constexpr double kFloorRatio = 1.5;

QString empNo(int i)
{
    return QStringLiteral("1026%1").arg(i, 4, 10, QLatin1Char('0'));
}

QString item(int k)
{
    return QStringLiteral("X%1").arg(k, 3, 10, QLatin1Char('0'));
}

void fill(Connection &c)
{
    Transaction tx(c);
    for (const char *sql :
        { "INSERT INTO QJ010MS (PAY_DATE) VALUES ('16')",
            "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q047', '01', '급여')",
            "INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_MONT_HOLI_YN, PAY_ACCU_HOLI_YN, PAY_CLOSE_YN) VALUES "
            "('202604', '01', '2026-04-25', 'N', 'N', 'N')",
            "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q047', '02', '상여')",
            "INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_MONT_HOLI_YN, PAY_ACCU_HOLI_YN, PAY_CLOSE_YN) VALUES "
            "('202604', '02', '2026-04-25', 'N', 'N', 'N')",
            "INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME, ALLW_EINS_YN, ALLW_FTAX_YN) VALUES ('C004', 'C004', 'Y', 'N')",
            "INSERT INTO QH010MS (FROM_DATE, UNEM_RATE) VALUES ('2026-01-01', 0.9)",
            "INSERT INTO QH020MS (FROM_DATE, LABO_RATE, RESD_RATE, CHLD_DEDU_1, CHLD_DEDU_2, CHLD_DEDU_ADD) VALUES "
            "('2026-01-01', 1.0, 10, 20830, 45830, 33330)",
            "INSERT INTO QH026MS (FROM_DATE, TAX_FAM_FROM, TAX_FAM_TO, TAX_FAM_1, TAX_FAM_2) VALUES "
            "('2026-01-01', 1000000, 100000000, 98760, 65430)",
            "INSERT INTO QH027MS (FROM_DATE, PARM_CODE, SEQ_NO, BASE_AMT) VALUES ('2026-01-01', 'MIN_WAGE', 1, "
            "10320)" })
        c.execute(QString::fromUtf8(sql));
    for (const char *code : { "A011", "A012", "A021", "B011", "B013", "B021" })
        c.execute(
            QStringLiteral("INSERT INTO QD030MS (DEDU_CODE, DEDU_NAME) VALUES ('%1', '%1')").arg(QLatin1String(code)));
    {
        BulkStatement items(c,
            "INSERT INTO QD020MS (ALLW_CODE, ALLW_NAME, ALLW_NPAY_YN, ALLW_EINS_YN, ALLW_FTAX_YN, ALLW_BON_YN) VALUES "
            "(:pCODE, :pCODE, :pNPAY, 'Y', 'N', :pNPAY)");
        for (int k = 0; k < kItems; ++k) {
            items.row().bind("pCODE", item(k)).bind("pNPAY", k < 10 ? "Y" : "N");
            items.add();
        }
        items.finish();
    }
    {
        BulkStatement emp(c,
            "INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_KIND_CODE, EMP_CLS_CODE, EMP_ENT_DATE, EMP_AFF_YN) VALUES "
            "(:pEMP_NO, '직원', '02', '31', '2015-03-02', :pAFF)");
        for (int i = 0; i < kEmployees; ++i) {
            emp.row().bind("pEMP_NO", empNo(i)).bind("pAFF", "N");
            emp.add();
        }
        emp.row().bind("pEMP_NO", kHrUser).bind("pAFF", "Y");
        emp.add();
        emp.finish();
    }
    {
        BulkStatement base(c,
            "INSERT INTO QD040MS (EMP_NO, PAY_HMND_MATE_YN, PAY_EINS_YN, PAY_HINS_YN, PAY_HINS_AMT, PAY_HINS_OLD_AMT, "
            "PAY_NPNS_AMT, PAY_TAX_RATE) VALUES (:pEMP_NO, 'Y', 'Y', 'Y', 90000, 11000, 120000, '1')");
        for (int i = 0; i < kEmployees; ++i) {
            base.row().bind("pEMP_NO", empNo(i));
            base.add();
        }
        base.finish();
    }
    {
        BulkStatement fixed(c,
            "INSERT INTO QD041DT (EMP_NO, PAY_CODE, ALLW_CODE, PALW_BGN_DATE, PALW_AMT) VALUES (:pEMP_NO, '01', "
            ":pCODE, "
            "'2020-01-01', :pAMT)");
        for (int i = 0; i < kEmployees; ++i)
            for (int k = 0; k < kItems; ++k) {
                fixed.row()
                    .bind("pEMP_NO", empNo(i))
                    .bind("pCODE", item(k))
                    .bind("pAMT", qint64(40000 + (i % 7) * 1000 + k));
                fixed.add();
            }
        fixed.finish();
    }
    tx.commit();
}

// PostgreSQL: each measured write starts with the server's background work of the earlier phases
// done, so that it is measured on its own (five runs of the same tree varied by a quarter, the
// run that met the next minute's autovacuum of the month just written or a checkpoint begun by
// the history slower by as much). Autovacuum stays off for the bench's tables, whose statistics
// come from the bench's own ANALYZE and otherwise do not know the months written since, as right
// after a run; a checkpoint writes out what the earlier phases left in the shared buffers.
void withoutAutovacuum(Connection &c)
{
    if (!c.isPostgres())
        return;
    Query tables(c, QStringLiteral("SELECT tablename FROM pg_tables WHERE schemaname = current_schema()"));
    tables.exec();
    QStringList names;
    while (tables.next())
        names << tables.str(0);
    for (const QString &name : names)
        c.execute(QStringLiteral("ALTER TABLE %1 SET (autovacuum_enabled = false)").arg(name));
}

void settle(Connection &c)
{
    if (c.isPostgres())
        c.execute(QStringLiteral("CHECKPOINT"));
}

// One pay run by the pay clerk in a transaction of its own, the owner's connection settled before;
// the seconds.
double payRun(Connection &c, Connection &clerk, const char *payCode = "01", const char *month = "202604",
    const char *payDate = "2026-04-25", const char *retroBegin = "", const char *retroEnd = "")
{
    settle(c);
    QElapsedTimer t;
    t.start();
    clerk.beginIfNone();
    StoredProc proc(clerk, "PR_QDI140_01");
    for (const auto &[name, value] : { std::pair { "pPAY_YM", month }, std::pair { "pPAY_CODE", payCode },
             std::pair { "pPAY_DATE", payDate }, std::pair { "pPAY_RCAL_YN", "N" },
             std::pair { "pPAY_RETR_BGN_DATE", retroBegin }, std::pair { "pPAY_RETR_END_DATE", retroEnd } })
        proc.setParam(QLatin1String(name), value);
    proc.setParam("pU_EMP_NO", kHrUser);
    proc.setParam("pU_IP", "10.0.0.9");
    proc.execProc();
    clerk.commit();
    return t.nsecsElapsed() / 1e9;
}

// The regular pay of April paid again in another month of 2026, closed: a year of history.
void copyApril(Connection &c, int month)
{
    const QString ym = QStringLiteral("2026%1").arg(month, 2, 10, QLatin1Char('0'));
    const QString payDate = QStringLiteral("2026-%1-25").arg(month, 2, 10, QLatin1Char('0'));
    for (const char *sql :
        { "INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_MONT_HOLI_YN, PAY_ACCU_HOLI_YN, PAY_CLOSE_YN) VALUES "
          "(:pPAY_YM, '01', :pPAY_DATE, 'N', 'N', 'Y')",
            "INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_DATE, PAY_RCAL_YN, PAY_YEAR_YN, PAY_C003_YN, "
            "PAY_EXCEPT_YN, PAY_NORM_AMT, PAY_ALLW_TOT_AMT, PAY_DEDU_TOT_AMT, PAY_REAL_AMT, PAY_ACC_DEPT_CODE, "
            "U_EMP_NO, "
            "U_DATE, U_IP) SELECT :pPAY_YM, PAY_CODE, EMP_NO, :pPAY_DATE, PAY_RCAL_YN, PAY_YEAR_YN, PAY_C003_YN, "
            "PAY_EXCEPT_YN, PAY_NORM_AMT, PAY_ALLW_TOT_AMT, PAY_DEDU_TOT_AMT, PAY_REAL_AMT, PAY_ACC_DEPT_CODE, "
            "U_EMP_NO, "
            "U_DATE, U_IP FROM QD110MS WHERE PAY_YM = '202604' AND PAY_CODE = '01'",
            "INSERT INTO QD111DT (PAY_YM, PAY_CODE, EMP_NO, ALLW_CODE, ALLW_AMT, ALLW_REM) SELECT :pPAY_YM, PAY_CODE, "
            "EMP_NO, ALLW_CODE, ALLW_AMT, ALLW_REM FROM QD111DT WHERE PAY_YM = '202604' AND PAY_CODE = '01'",
            "INSERT INTO QD112DT (PAY_YM, PAY_CODE, EMP_NO, DEDU_CODE, DEDU_AMT, DEDU_REM) SELECT :pPAY_YM, PAY_CODE, "
            "EMP_NO, DEDU_CODE, DEDU_AMT, DEDU_REM FROM QD112DT WHERE PAY_YM = '202604' AND PAY_CODE = '01'" }) {
        Query q(c, QString::fromUtf8(sql));
        q.bind(QStringLiteral("pPAY_YM"), ym);
        if (q.hasParam(QStringLiteral("pPAY_DATE")))
            q.bind(QStringLiteral("pPAY_DATE"), payDate);
        q.exec();
    }
}

qint64 count(Connection &c, const char *table)
{
    return Query::scalar(c, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toLongLong();
}

// The tables a run writes, in the order it writes them.
const char *const kRunTables[] = { "QD110MS", "QD111DT", "QD112DT", "QD150MS" };

// The name of a run table's empty copy for the floor: QD111DT -> QF111DT.
QString floorCopy(QString sql)
{
    for (const char *table : kRunTables) {
        const QString name = QLatin1String(table);
        sql.replace(name, QString(name).replace(1, 1, u'F'), Qt::CaseInsensitive);
    }
    return sql;
}

// Empty copies of the run tables with the same columns, primary keys, indexes and foreign keys,
// declared or checked per statement (the lines' keys pointing at the copy of the results).
void createFloorCopies(Connection &c)
{
    for (const char *table : kRunTables) {
        const QString name = QLatin1String(table);
        if (c.isSqlite()) {
            // The table's statement first, then its indexes; the primary key's index comes with it.
            Query ddl(c,
                QStringLiteral("SELECT sql FROM sqlite_master WHERE tbl_name = :pTABLE AND sql IS NOT NULL ORDER BY "
                               "CASE type WHEN 'table' THEN 0 ELSE 1 END, name"));
            ddl.bind(QStringLiteral("pTABLE"), name).exec();
            QStringList statements;
            while (ddl.next())
                statements << floorCopy(ddl.str(0));
            for (const QString &sql : std::as_const(statements))
                c.execute(sql);
            continue;
        }
        c.execute(QStringLiteral("CREATE TABLE %1 (LIKE %2 INCLUDING ALL)").arg(floorCopy(name), name));
        // The table's own settings (the room left on its pages), which LIKE does not copy.
        const QString settings = Query::scalar(c,
            QStringLiteral(
                "SELECT array_to_string(reloptions, ', ') FROM pg_class WHERE oid = CAST(:pTABLE AS regclass)"),
            { { QStringLiteral("pTABLE"), name.toLower() } });
        if (!settings.isEmpty())
            c.execute(QStringLiteral("ALTER TABLE %1 SET (%2)").arg(floorCopy(name), settings));
        Query keys(c,
            QStringLiteral("SELECT conname, pg_get_constraintdef(oid) FROM pg_constraint WHERE conrelid = "
                           "CAST(:pTABLE AS regclass) AND contype = 'f' ORDER BY conname"));
        keys.bind(QStringLiteral("pTABLE"), name.toLower()).exec();
        QStringList statements;
        while (keys.next())
            statements << QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 %3")
                              .arg(floorCopy(name), floorCopy(keys.str(0)), floorCopy(keys.str(1)));
        for (const QString &sql : std::as_const(statements))
            c.execute(sql);
        // The keys checked once per statement (the lines' keys on PostgreSQL), made the same way.
        Query statementKeys(
            c, QStringLiteral("SELECT key_name, child_cols, parent, parent_cols FROM insa_statement_keys(:pTABLE)"));
        statementKeys.bind(QStringLiteral("pTABLE"), name).exec();
        std::vector<QStringList> definitions;
        while (statementKeys.next())
            definitions.push_back({ floorCopy(statementKeys.str(0)), floorCopy(name), statementKeys.str(1),
                floorCopy(statementKeys.str(2)), statementKeys.str(3) });
        for (const QStringList &d : definitions) {
            Query make(
                c, QStringLiteral("SELECT insa_statement_key(:pKEY, :pCHILD, :pCHILD_COLS, :pPARENT, :pPARENT_COLS)"));
            make.bind(QStringLiteral("pKEY"), d[0])
                .bind(QStringLiteral("pCHILD"), d[1])
                .bind(QStringLiteral("pCHILD_COLS"), d[2])
                .bind(QStringLiteral("pPARENT"), d[3])
                .bind(QStringLiteral("pPARENT_COLS"), d[4])
                .exec();
        }
    }
}

// The floor of a run's writes: the rows April's '01' run wrote (results, lines, tax-free amounts),
// read back in the order of their primary keys and written plainly (COPY on PostgreSQL) into empty
// copies of the tables with the same indexes and keys, in one transaction that is rolled back.
// The seconds of the writes alone.
double writeFloor(Connection &c)
{
    struct Rows
    {
        QString insert;
        QStringList params;
        std::vector<QVector<QVariant>> values;
    };
    std::vector<Rows> tables;
    for (const char *table : kRunTables) {
        Query q(c,
            QStringLiteral("SELECT * FROM %1 WHERE PAY_YM = '202604' AND PAY_CODE = '01' ORDER BY %2")
                .arg(QLatin1String(table),
                    QLatin1String(table) == u"QD111DT"       ? QStringLiteral("EMP_NO, ALLW_CODE")
                        : QLatin1String(table) == u"QD112DT" ? QStringLiteral("EMP_NO, DEDU_CODE")
                                                             : QStringLiteral("EMP_NO")));
        q.exec();
        Rows rows;
        QStringList columns;
        for (const auto &field : q.fields()) {
            columns << field.name;
            rows.params << QStringLiteral("p%1").arg(rows.params.size());
        }
        rows.insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (:%3)")
                          .arg(floorCopy(QLatin1String(table)), columns.join(QStringLiteral(", ")),
                              rows.params.join(QStringLiteral(", :")));
        while (q.next()) {
            QVector<QVariant> row;
            for (int i = 0; i < columns.size(); ++i)
                row << q.value(i);
            rows.values.push_back(std::move(row));
        }
        tables.push_back(std::move(rows));
    }
    settle(c);
    c.beginIfNone();
    createFloorCopies(c);
    QElapsedTimer t;
    t.start();
    for (const Rows &rows : tables) {
        BulkStatement insert(c, rows.insert);
        for (const QVector<QVariant> &row : rows.values) {
            for (int i = 0; i < row.size(); ++i)
                insert.row().bind(rows.params.at(i), row.at(i));
            insert.add();
        }
        insert.finish();
    }
    const double seconds = t.nsecsElapsed() / 1e9;
    c.rollback();
    return seconds;
}

bool complete(Connection &c)
{
    const qint64 rows = count(c, "QD110MS"), lines = count(c, "QD111DT") + count(c, "QD112DT");
    if (rows == kEmployees && lines == qint64(kEmployees) * kLines)
        return true;
    std::printf("  %lld results and %lld lines, %d and %lld expected\n", static_cast<long long>(rows),
        static_cast<long long>(lines), kEmployees, static_cast<long long>(kEmployees) * kLines);
    return false;
}

double runBy(Connection &c, Connection &clerk)
{
    QElapsedTimer t;
    const double first = payRun(c, clerk);
    if (!complete(c))
        return -1;
    const double floor = writeFloor(c);
    std::printf("  floor: the run's %d results and %d lines written plainly into empty copies of the tables "
                "(same indexes and keys) in %.3f s\n",
        kEmployees, kEmployees * kLines, floor);
    const double second = payRun(c, clerk);
    if (!complete(c))
        return -1;
    std::printf("  first run %.3f s, second run (taking back the first) %.3f s, together %.3f s\n", first, second,
        first + second);
    // A bonus ('02') of the month: the company's rate of the bonus items, taxed by the bonus
    // method over the month's regular pay.
    const double bonus = payRun(c, clerk, "02");
    std::printf("  bonus run ('02', C004 and 4 deductions each) %.3f s, %lld results\n", bonus,
        static_cast<long long>(
            Query::scalar(c, QStringLiteral("SELECT COUNT(*) FROM QD110MS WHERE PAY_CODE = '02'")).toLongLong()));
    clerk.beginIfNone();
    insa::procs::payroll::RemoveRunProducts(clerk, "202604", "02", QString(), kHrUser, "10.0.0.9");
    clerk.commit();

    // A year of history: the other eleven months of 2026 paid and closed like April; then the
    // December bonus, whose tax reads the year, and a '03' that recomputes January to March for
    // 3,000 employees after their first item went up by 1,000 (the others' salary step is '99').
    t.restart();
    c.beginIfNone();
    {
        // The history is the bench's own set-up: copied month by month, its lines' foreign-key
        // checks on the generic plans.
        GenericPlans generic(c);
        for (int month = 1; month <= 12; ++month)
            if (month != 4)
                copyApril(c, month);
    }
    for (const char *sql : { "INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_MONT_HOLI_YN, PAY_ACCU_HOLI_YN, "
                             "PAY_CLOSE_YN) VALUES ('202612', '02', '2026-12-24', 'N', 'N', 'N')",
             "INSERT INTO ZX010MS (HEAD, DETAIL, DETAIL_NAME) VALUES ('Q047', '03', '소급')",
             "INSERT INTO QD030MS (DEDU_CODE, DEDU_NAME) VALUES ('A022', 'A022')",
             "INSERT INTO QD100MS (PAY_YM, PAY_CODE, PAY_DATE, PAY_MONT_HOLI_YN, PAY_ACCU_HOLI_YN, PAY_RETR_BGN_DATE, "
             "PAY_RETR_END_DATE, PAY_CLOSE_YN) VALUES ('202606', '03', '2026-06-24', 'N', 'N', '2026-01-01', "
             "'2026-03-31', 'N')" })
        c.execute(QString::fromUtf8(sql));
    c.commit();
    insa::bench::gatherStatistics(c);
    std::printf("  history: 11 more months of %d results in %.3f s\n", kEmployees, t.nsecsElapsed() / 1e9);
    // April paid again over the year: the month's lines go into tables of 5.5 million.
    const double overYear = payRun(c, clerk);
    const qint64 aprilLines = Query::scalar(c,
        QStringLiteral("SELECT (SELECT COUNT(*) FROM QD111DT WHERE PAY_YM = '202604' AND PAY_CODE = "
                       "'01') + (SELECT COUNT(*) FROM QD112DT WHERE PAY_YM = '202604' AND PAY_CODE = '01')"))
                                  .toLongLong();
    std::printf("  run of April again over the year (taking back its earlier run) %.3f s, %lld lines\n", overYear,
        static_cast<long long>(aprilLines));
    if (aprilLines != qint64(kEmployees) * kLines)
        return -1;
    const double yearBonus = payRun(c, clerk, "02", "202612", "2026-12-24");
    std::printf("  bonus run ('02' of December over the year's %lld lines) %.3f s, %lld results\n",
        static_cast<long long>(count(c, "QD111DT") + count(c, "QD112DT")), yearBonus,
        static_cast<long long>(
            Query::scalar(c, QStringLiteral("SELECT COUNT(*) FROM QD110MS WHERE PAY_YM = '202612' AND PAY_CODE = '02'"))
                .toLongLong()));
    c.beginIfNone();
    Query retroOut(
        c, QStringLiteral("UPDATE QA010MS SET EMP_SAL_CLS_CODE = '99' WHERE EMP_NO >= :pFROM AND EMP_NO <> :pHR"));
    retroOut.bind(QStringLiteral("pFROM"), empNo(kRetroEmployees)).bind(QStringLiteral("pHR"), kHrUser).exec();
    c.execute(QStringLiteral("UPDATE QD041DT SET PALW_AMT = PALW_AMT + 1000 WHERE ALLW_CODE = 'X000'"));
    c.commit();
    const double retro = payRun(c, clerk, "03", "202606", "2026-06-24", "2026-01-01", "2026-03-31");
    const qint64 retroRows
        = Query::scalar(c, QStringLiteral("SELECT COUNT(*) FROM QD110MS WHERE PAY_YM = '202606' AND PAY_CODE = '03'"))
              .toLongLong();
    const qint64 differences
        = Query::scalar(c, QStringLiteral("SELECT COUNT(*) FROM QD110MS WHERE PAY_CODE IN ('71', '81', '91')"))
              .toLongLong();
    std::printf(
        "  retroactive run ('03' over three closed months, %d employees) %.3f s: %lld rows, %lld rows 71/81/91\n",
        kRetroEmployees, retro, static_cast<long long>(retroRows), static_cast<long long>(differences));
    if (retroRows != kRetroEmployees || differences != 9 * kRetroEmployees)
        return -1;
    t.restart();
    clerk.beginIfNone();
    insa::procs::payroll::RemoveRunProducts(clerk, "202606", "03", QString(), kHrUser, "10.0.0.9");
    clerk.commit();
    std::printf("  removal of the '03' %.3f s\n", t.nsecsElapsed() / 1e9);

    // The removal alone, and a bare bulk insert of the same lines, both rolled back.
    t.restart();
    c.beginIfNone();
    insa::procs::payroll::RemoveRunProducts(c, "202604", "01", QString(), kHrUser, "10.0.0.9");
    const double removal = t.nsecsElapsed() / 1e9;
    t.restart();
    {
        BulkStatement rows(c,
            "INSERT INTO QD110MS (PAY_YM, PAY_CODE, EMP_NO, PAY_DATE, PAY_RCAL_YN, PAY_NORM_AMT, PAY_ALLW_TOT_AMT, "
            "U_EMP_NO, U_DATE, U_IP) VALUES ('202604', '01', :pEMP_NO, '2026-04-25', 'N', 400000, 1800000, :pU_EMP_NO, "
            "'2026-04-25 10:00:00', '10.0.0.9')");
        for (int i = 0; i < kEmployees; ++i) {
            rows.row().bind("pEMP_NO", empNo(i)).bind("pU_EMP_NO", kHrUser);
            rows.add();
        }
        rows.finish();
        for (const char *table : { "QD111DT", "QD112DT" }) {
            const bool allowances = QLatin1String(table) == QLatin1String("QD111DT");
            BulkStatement lines(c,
                QStringLiteral(
                    "INSERT INTO %1 (PAY_YM, PAY_CODE, EMP_NO, %2, %3, U_EMP_NO, U_DATE, U_IP) VALUES ('202604', "
                    "'01', :pEMP_NO, :pCODE, :pAMT, :pU_EMP_NO, '2026-04-25 10:00:00', '10.0.0.9')")
                    .arg(QLatin1String(table), allowances ? QStringLiteral("ALLW_CODE") : QStringLiteral("DEDU_CODE"),
                        allowances ? QStringLiteral("ALLW_AMT") : QStringLiteral("DEDU_AMT")));
            const QStringList deductions = { "A011", "A012", "A021", "B011", "B013", "B021" };
            for (int i = 0; i < kEmployees; ++i)
                for (int k = 0; k < (allowances ? kItems : int(deductions.size())); ++k) {
                    lines.row()
                        .bind("pEMP_NO", empNo(i))
                        .bind("pCODE", allowances ? item(k) : deductions[k])
                        .bind("pAMT", qint64(40000 + k))
                        .bind("pU_EMP_NO", kHrUser);
                    lines.add();
                }
            lines.finish();
        }
    }
    const double bare = t.nsecsElapsed() / 1e9;
    c.rollback();
    std::printf("  removal alone %.3f s; bare bulk insert of the %d results and %d lines %.3f s\n", removal, kEmployees,
        kEmployees * kLines, bare);
    const double slowest = std::max({ first, second, overYear });
    const double ratio = slowest / floor;
    std::printf("  the slowest run is %.2f x the floor (limit %.1f on PostgreSQL); first %.2f, second %.2f, April "
                "over the year %.2f\n",
        ratio, insa::bench::limit(kFloorRatio), first / floor, second / floor, overYear / floor);
    // On PostgreSQL the runs go through the clerk's own role: the row rules, guards and stamps he
    // meets stay within this of the plain writes of the same rows.
    if (c.isPostgres() && ratio > insa::bench::limit(kFloorRatio)) {
        std::printf("  FAIL: the slowest run is %.2f times its floor, more than %.1f\n", ratio,
            insa::bench::limit(kFloorRatio));
        return -1;
    }
    return slowest;
}

// PostgreSQL: the pay clerk as the program meets him, an HR user (the right over all departments)
// holding the pay run's screen and signed in as his own role with his password, so that the runs
// meet the grants, row security, guards and the server's naming of the writer; SQLite has no
// roles, and the clerk's connection is the owner's.
const QString kClerkPassword = QStringLiteral("bench-pay-clerk");

QString rolePrefix()
{
    return QStringLiteral("bench%1_").arg(QCoreApplication::applicationPid());
}

std::unique_ptr<Connection> signInClerk(Connection &c)
{
    Query user(c,
        QStringLiteral("INSERT INTO ZA010MS (EMP_NO, EMP_NAME, USE_YN, ADMIN_YN) VALUES (:pEMP_NO, '급여', 'Y', 'N')"));
    user.bind(QStringLiteral("pEMP_NO"), kHrUser).exec();
    Query right(c,
        QStringLiteral(
            "INSERT INTO ZA150MS (EMP_NO, PROJECT_ID, PROGRAM_ID, ADD_YN) VALUES (:pEMP_NO, 'INSA', 'QDI140', 'Y')"));
    right.bind(QStringLiteral("pEMP_NO"), kHrUser).exec();
    insa::db::roles::enable(c, rolePrefix());
    insa::db::roles::setUserPassword(c, kHrUser, kClerkPassword, false);
    ConnectionConfig config = c.config();
    config.keyFile.clear();
    config.user = insa::db::roles::userRoleName(rolePrefix(), kHrUser);
    config.password = kClerkPassword;
    return std::make_unique<Connection>(config);
}

// The roles the run made, which belong to the whole server: their grants in this database, then
// the roles themselves.
void dropRoles(Connection &c)
{
    Query q(c, QStringLiteral("SELECT rolname FROM pg_roles WHERE starts_with(rolname, :pPREFIX) ORDER BY rolname"));
    q.bind(QStringLiteral("pPREFIX"), rolePrefix()).exec();
    QStringList names;
    while (q.next())
        names << q.str(0);
    for (const QString &name : std::as_const(names))
        c.execute(QStringLiteral("DROP OWNED BY \"%1\"").arg(name));
    for (const QString &name : std::as_const(names))
        c.execute(QStringLiteral("DROP ROLE \"%1\"").arg(name));
}

double run(Connection &c)
{
    withoutAutovacuum(c);
    QElapsedTimer t;
    t.start();
    fill(c);
    insa::bench::gatherStatistics(c);
    std::printf("  fixture: %d employees x %d fixed items in %.3f s\n", kEmployees, kItems, t.nsecsElapsed() / 1e9);
    if (!c.isPostgres())
        return runBy(c, c);
    double seconds = -1;
    try {
        std::unique_ptr<Connection> clerk = signInClerk(c);
        std::printf("  the runs by the pay clerk %s, an HR user signed in as his own role\n", qPrintable(kHrUser));
        seconds = runBy(c, *clerk);
    } catch (...) {
        dropRoles(c);
        throw;
    }
    dropRoles(c);
    return seconds;
}

bool report(const char *label, double seconds, double limit)
{
    if (seconds < 0) {
        std::printf("%-10s FAIL: wrong rows, or a run too far above its floor (above)\n", label);
        return false;
    }
    std::printf("%-10s PR_QDI140_01: the slowest run of %d employees x %d lines in %.3f s (limit %.1f s)\n", label,
        kEmployees, kLines, seconds, limit);
    return seconds < insa::bench::limit(limit);
}

} // namespace

int benchMain(int argc, char **argv)
{
    registerProgramProcedures();
    QCoreApplication app(argc, argv);
    return insa::bench::runOnEngines(QStringLiteral("payrun"), run, report, 10.0, 20.0);
}

const insa::bench::Registration registration("pay_run", benchMain);

} // namespace pay_run_bench
