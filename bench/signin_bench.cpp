// Times the launcher's sign-in check for an unknown employee number, a known number with a
// wrong password and a known number whose stored hash is malformed, 20 tries each, interleaved,
// on an in-memory SQLite users table whose hashes have the standard iteration count. Prints the
// mean of each and their ratio to the known number's; exit status 1 when one lies more than 10 %
// from it, so that the answer's time does not tell the numbers apart.
#include "BenchSize.h"
#include "app/launcher/SignIn.h"
#include "framework/lib/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <cmath>

using namespace insa;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // A ratio of times needs the full count of tries also at CI's small size: at 6 tries this
    // machine's timing noise alone moved one case's mean by up to 11 %.
    const int kTries = insa::bench::sized(20, 20);
    db::Connection c(db::ConnectionConfig::sqliteMemory());
    c.execute("CREATE TABLE ZA010MS (EMP_NO VARCHAR(8) PRIMARY KEY, EMP_NAME VARCHAR(50), PASSWORD_HASH VARCHAR(200), "
              "USE_YN VARCHAR(1))");
    // The wrong tries in a row that lock a number (database/schema/02-attempt-limits.sql); the
    // counts are cleared between tries, so that every try runs the password check it times.
    c.execute("CREATE TABLE ZX960MS (ATTEMPT_KIND VARCHAR(10) NOT NULL, EMP_NO VARCHAR(20) NOT NULL, FAIL_CNT "
              "INTEGER NOT NULL, LOCKED_UNTIL VARCHAR(19), PRIMARY KEY (ATTEMPT_KIND, EMP_NO))");
    db::Query q(c, "INSERT INTO ZA010MS (EMP_NO, EMP_NAME, PASSWORD_HASH, USE_YN) VALUES (:pEMP_NO, 'x', :pHASH, 'Y')");
    q.bind("pEMP_NO", "10000001").bind("pHASH", security::hashPassword("right-password"));
    q.exec();
    q.bind("pEMP_NO", "10000002").bind("pHASH", "pbkdf2-sha256$600000$broken");
    q.exec();

    const struct
    {
        const char *label;
        const char *empNo;
    } cases[] = { { "known number, wrong password", "10000001" }, { "unknown number", "99999999" },
        { "malformed stored hash", "10000002" } };
    double total[3] = { 0, 0, 0 };
    for (int i = 0; i < kTries; ++i) {
        c.execute("DELETE FROM ZX960MS");
        // Each case takes each place in the round in turn, so that no case gains from its place.
        for (int n = 0; n < 3; ++n) {
            const int k = (n + i) % 3;
            QElapsedTimer t;
            t.start();
            launcher::checkSignIn(c, cases[k].empNo, "wrong-password");
            total[k] += double(t.nsecsElapsed()) / 1e6;
        }
    }
    QTextStream out(stdout);
    bool within = true;
    for (int k = 0; k < 3; ++k) {
        const double ratio = total[k] / total[0];
        within = within && std::abs(ratio - 1.0) <= 0.10;
        out << cases[k].label << ": " << QString::number(total[k] / kTries, 'f', 1) << " ms per try, ratio "
            << QString::number(ratio, 'f', 3) << Qt::endl;
    }
    return within ? 0 : 1;
}
