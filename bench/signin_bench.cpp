// The launcher's sign-in check must cost the same work for an unknown employee number, a known
// number with a wrong password and a known number whose stored hash is malformed, so that the
// answer's time does not tell the numbers apart. The work is the password hashing: the bench
// counts the hash rounds each case performs (every PBKDF2 call of the process passes through
// this file, which counts its iterations and blocks and hands it on to the library), over tries
// interleaved on an in-memory SQLite users table whose hashes have the standard iteration count.
// The count does not depend on the machine's load, where a ratio of times did (1.11 with other
// work beside it). Prints the rounds and, for information, the mean time of each case; exit
// status 1 when a case's rounds differ from the known number's or fall short of a standard hash.
#include "BenchSize.h"
#include "app/launcher/SignIn.h"
#include "bench/BenchMain.h"
#include "framework/lib/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <dlfcn.h>
#include <openssl/evp.h>

namespace signin_bench {

using namespace insa;

namespace {

// Hash rounds (iterations times output blocks of the digest) performed since the start.
qint64 hashRounds = 0;

} // namespace

// Counts the call's rounds and runs the library's own function.
extern "C" int PKCS5_PBKDF2_HMAC(const char *pass, int passlen, const unsigned char *salt, int saltlen, int iter,
    const EVP_MD *digest, int keylen, unsigned char *out)
{
    using Pbkdf2 = int (*)(const char *, int, const unsigned char *, int, int, const EVP_MD *, int, unsigned char *);
    static const auto library = reinterpret_cast<Pbkdf2>(dlsym(RTLD_NEXT, "PKCS5_PBKDF2_HMAC"));
    if (!library)
        return 0;
    const int blockSize = digest ? EVP_MD_get_size(digest) : 0;
    if (blockSize > 0 && iter > 0 && keylen > 0)
        hashRounds += qint64(iter) * ((keylen + blockSize - 1) / blockSize);
    return library(pass, passlen, salt, saltlen, iter, digest, keylen, out);
}

int benchMain(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The rounds are exact at any count of tries; the full size gives the times beside them a
    // mean worth reading.
    const int kTries = insa::bench::sized(20, 2);
    db::Connection c(db::ConnectionConfig::sqliteMemory());
    c.execute("CREATE TABLE ZA010MS (EMP_NO VARCHAR(8) PRIMARY KEY, EMP_NAME VARCHAR(50), PASSWORD_HASH VARCHAR(200), "
              "USE_YN VARCHAR(1))");
    // The wrong tries in a row that lock a number (database/schema/02-attempt-limits.sql); the
    // counts are cleared between tries, so that every try runs the password check it measures.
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
    double milliseconds[3] = { 0, 0, 0 };
    qint64 rounds[3] = { 0, 0, 0 };
    for (int i = 0; i < kTries; ++i) {
        c.execute("DELETE FROM ZX960MS");
        // Each case takes each place in the round in turn, so that no case gains from its place.
        for (int n = 0; n < 3; ++n) {
            const int k = (n + i) % 3;
            const qint64 before = hashRounds;
            QElapsedTimer t;
            t.start();
            launcher::checkSignIn(c, cases[k].empNo, "wrong-password");
            milliseconds[k] += double(t.nsecsElapsed()) / 1e6;
            rounds[k] += hashRounds - before;
        }
    }
    QTextStream out(stdout);
    // A real check of the known number hashes at least the standard iteration count each try.
    bool same = rounds[0] >= qint64(kTries) * security::DefaultPasswordIterations;
    for (int k = 0; k < 3; ++k) {
        same = same && rounds[k] == rounds[0];
        out << cases[k].label << ": " << rounds[k] / kTries << " hash rounds per try (known number's "
            << rounds[0] / kTries << "), " << QString::number(milliseconds[k] / kTries, 'f', 1) << " ms per try"
            << Qt::endl;
    }
    if (!same)
        out << "FAIL: the cases do not hash the same rounds as a real check" << Qt::endl;
    return same ? 0 : 1;
}

const insa::bench::Registration registration("signin", benchMain);

} // namespace signin_bench
