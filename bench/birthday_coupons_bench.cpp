// The birthday-cake coupon screen (QII160) listing the birthdays of one month among 3,000 serving
// employees, half of them with lunar birthdays converted by SF_LUNAR_TO_SOLAR, timed on SQLite
// (resident numbers protected with a key of the run); then 100,000 lunar conversions in one SQLite statement.
// Prints the times; exit status 1 when a limit is missed or the list is wrong.
#include "BenchSize.h"
#include "bench/BenchDatabase.h"
#include "bench/BenchEngines.h"
#include "bench/BenchMain.h"
#include "database/procs/Procedures.h"
#include "facilities/tickets/QII160.h"
#include "framework/forms/ZZI000.h"
#include "framework/lib/DataModule.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/widgets/MemGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace birthday_coupons_bench {

using namespace insa::db;

namespace {

// Both sizes must be multiples of 12, so that each month holds exactly kEmployees / 12 birthdays:
// 250 at full size, 20 at the small one. The four-digit numbering below also limits the size to
// 10,000.
const int kEmployees = insa::bench::sized(3000, 240);

// Puts all employees into one department and derives the birthday, the resident number and the
// birthday type from the loop index, so the expected list can be worked out without a query.
void fill(Connection &c)
{
    Transaction tx(c);
    c.execute(QStringLiteral(
        "INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME, DEPT_AFF_YN) VALUES ('1000', '영업팀', 'Y')"));
    Query emp(c,
        QStringLiteral("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_POS_CODE, EMP_STAY_CODE, EMP_AFF_DEPT_CODE, "
                       "EMP_ACC_DEPT_CODE, EMP_ENT_DATE, EMP_SOC_ID, EMP_BIRTH_TYPE, EMP_BIRTH_DATE) VALUES (:pEMP_NO, "
                       ":pNAME, '20', '01', '1000', '1000', '2015-03-02', FN_ZA010MS_03(:pSOC), :pTYPE, :pBIRTH)"));
    for (int e = 0; e < kEmployees; ++e) {
        // Birthdays spread over the year: day e % 28 + 1 of month e % 12 + 1.
        const int month = e % 12 + 1;
        // Stopping at 28 keeps the day valid in February as well as in a lunar month, which has 29
        // or 30 days.
        const int day = e % 28 + 1;
        const QString md = QStringLiteral("%1%2").arg(month, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0'));
        // Employee 14 has md 0315, resident number 8003151234567 and birth date 1980-03-15. Month
        // and type both follow from the index, so month 3 (2, 14, 26 and so on) has only even
        // numbers and thus only type 2.
        emp.bindAll({ { "pEMP_NO", QStringLiteral("1024%1").arg(e, 4, 10, QLatin1Char('0')) },
            { "pNAME", QStringLiteral("직원%1").arg(e) },
            { "pSOC", QStringLiteral("80") + md + QStringLiteral("1234567") },
            { "pTYPE", e % 2 ? QStringLiteral("1") : QStringLiteral("2") },
            { "pBIRTH", QStringLiteral("1980-") + md.left(2) + u'-' + md.right(2) } });
        emp.exec();
    }
    tx.commit();
}

// Returns the seconds of one search, or -1 when the list is wrong, so a fast but incomplete list
// cannot pass.
double run(Connection &c)
{
    fill(c);
    TfrmZZD000 module;
    module.borrowConnection(c);
    // The global points at a local object, so it is reset before this function returns. The inner
    // block destroys the form first, while the module is still there.
    frmZZD000 = &module;
    SessionEmpNo = QStringLiteral("10240001");
    LocalIP = QStringLiteral("10.0.0.1");
    double seconds = -1;
    {
        std::unique_ptr<TfrmQII160> f(insa::forms::createForm<TfrmQII160>());
        f->medOptBgnDate->setText(QStringLiteral("2024-03-01"));
        f->medOptEndDate->setText(QStringLiteral("2024-03-31"));
        // Started after the form is built and the dates are set, so that only the search is
        // measured.
        QElapsedTimer t;
        t.start();
        f->bbtSearchClick();
        seconds = t.nsecsElapsed() / 1e9;
        // Month 3 holds every twelfth employee.
        const int expected = kEmployees / 12;
        // Counts the rows whose birthday text has the full eight characters; a conversion that
        // gave nothing leaves the text shorter and shows up as a missing one.
        int converted = 0;
        for (int r = 0; r < f->rgrGrid->rowCount(); ++r)
            converted += f->rgrGrid->text(r, TfrmQII160::BirthDate).size() == 8 ? 1 : 0;
        if (f->rgrGrid->rowCount() != expected || converted != expected) {
            std::printf("  listed %d, with a birthday %d (expected %d)\n", f->rgrGrid->rowCount(), converted, expected);
            seconds = -1;
        }
    }
    frmZZD000 = nullptr;
    return seconds;
}

// 100,000 lunar dates of 1950 to 2049 through the SQL function in one statement.
const int kConversions = insa::bench::sized(100000, 10000);

// Uses a fresh in-memory connection without any tables, as the statement generates its own dates.
// The time includes opening the query, and -1 reports that some date was not converted.
double conversions()
{
    Connection c(ConnectionConfig::sqliteMemory());
    QElapsedTimer t;
    t.start();
    // I = 0 gives 19500101 and I = 99999 gives 20490408. Days stop at 29, which each lunar month
    // has. The comparison with an empty string forces the function to run for each row and counts
    // only dates that came back converted.
    Query q(c,
        QStringLiteral(
            "WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < :pLAST) "
            "SELECT COUNT(*) FROM N WHERE SF_LUNAR_TO_SOLAR(CAST(1950 + I % 100 AS TEXT) "
            "|| SUBSTR('0' || CAST(I % 12 + 1 AS TEXT), -2) || SUBSTR('0' || CAST(I % 29 + 1 AS TEXT), -2)) <> ''"));
    // The recursion starts at 0, so the last index is one less than the number of rows.
    q.bind(QStringLiteral("pLAST"), kConversions - 1);
    q.exec();
    q.next();
    const double seconds = t.nsecsElapsed() / 1e9;
    return q.int64(0) == kConversions ? seconds : -1;
}

} // namespace

int benchMain(int argc, char **argv)
{
    registerProgramProcedures();
    insa::bench::drawOffscreen();
    QApplication app(argc, argv);
    double list = -1;
    {
        // The block closes this database before the conversions are timed on a connection of their
        // own.
        insa::bench::BenchDatabase database;
        if (!database)
            return 2;
        list = run(*database);
    }
    std::printf("sqlite     birthdays of a month among 3,000 employees: %s%.3f s (limit 0.5 s)\n",
        list < 0 ? "FAILED " : "", list < 0 ? 0.0 : list);
    // Kept for the end instead of returned at once, so the conversions are measured and printed
    // even when the list failed.
    const int status = list >= 0 && list < insa::bench::limit(0.5) ? 0 : 1;
    const double lunar = conversions();
    std::printf("sqlite     %d lunar conversions: %s%.3f s (limit 0.2 s)\n", kConversions, lunar < 0 ? "FAILED " : "",
        lunar < 0 ? 0.0 : lunar);
    return status != 0 || lunar < 0 || lunar >= insa::bench::limit(0.2) ? 1 : 0;
}

const insa::bench::Registration registration("birthday_coupons", benchMain);

} // namespace birthday_coupons_bench
