/*
 * Checks how pay and signature passwords are set, verified and changed against a real database,
 * and what the schema step does for employees without a pay base. The pay password lives in
 * QD040MS and the signature password in QD180MS, and the tests hold the two apart. Each test
 * starts from the company of PayBaseTest, where no password is set, and its steps build on one
 * another, so their order matters.
 */
#include "PayBaseFixture.h"

#include "framework/lib/PasswordHash.h"
#include "payroll/PayPasswordEntry.h"

#include <QFile>
#include <QRegularExpression>
#include <stdexcept>

using namespace insa;
using payroll::PayPassword;

namespace {

class PayPasswordTest : public test::PayBaseTest
{
protected:
    // The serving employee with a complete pay base; his row in QD040MS is where the pay password
    // goes.
    const QString emp = QStringLiteral("10190001");
};

TEST_F(PayPasswordTest, OnlyTheStoredPasswordOfTheEmployeeMatches)
{
    // Never set: nothing matches, not even an empty text.
    for (const QString &typed : { QString(), QStringLiteral(" "), QStringLiteral("x") })
        EXPECT_FALSE(PayPassword::verify(db(), emp, typed)) << typed.toStdString();
    payroll::setPayPassword(db(), emp, QStringLiteral("급여1234"), 1000);
    expectAudited(QStringLiteral("QD040MS"), QStringLiteral("EMP_NO = '10190001'"));
    EXPECT_TRUE(PayPassword::verify(db(), emp, QStringLiteral("급여1234")));
    // Each entry differs from the right pair in one respect. The text with a trailing blank shows
    // that input is compared untrimmed, and the one a character short that a matching beginning is
    // not enough.
    const struct
    {
        const char *emp, *typed;
    } refused[] = {
        { "10190001", "" },
        { "10190001", "급여123" },
        { "10190001", "급여1234 " },
        { "10190002", "급여1234" }, // another employee's password
        { "10190003", "급여1234" }, // no pay base row
        { "", "급여1234" },
    };
    for (const auto &r : refused)
        EXPECT_FALSE(PayPassword::verify(db(), QString::fromLatin1(r.emp), QString::fromUtf8(r.typed)))
            << r.emp << r.typed;
    // The same password gives another hash each time it is set.
    const QString first = one(QStringLiteral("SELECT PAY_PW FROM QD040MS WHERE EMP_NO = '10190001'"));
    // Since the same text is stored differently each time, a password can be checked only through
    // verify, not by comparing stored values.
    payroll::setPayPassword(db(), emp, QStringLiteral("급여1234"), 1000);
    EXPECT_NE(one(QStringLiteral("SELECT PAY_PW FROM QD040MS WHERE EMP_NO = '10190001'")), first);
    // An empty password is refused by an exception, so it cannot be used to clear the stored one.
    EXPECT_THROW(payroll::setPayPassword(db(), emp, QString(), 1000), std::invalid_argument);
}

TEST_F(PayPasswordTest, StoredCodeNamesTheWriterInTheAuditColumns)
{
    // The writer is a different employee from the owner, so mixing up the two arguments would show
    // in the audit columns.
    PayPassword::set(
        db(), emp, QStringLiteral("급여5678"), QStringLiteral("10190002"), QStringLiteral("10.1.2.3"), 1000);
    // In SQL, joining with a NULL gives NULL, so this fails if either column was left unset.
    EXPECT_EQ(one(QStringLiteral("SELECT U_EMP_NO || '|' || U_IP FROM QD040MS WHERE EMP_NO = '10190001'")),
        "10190002|10.1.2.3");
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"))
                    .match(one(QStringLiteral("SELECT U_DATE FROM QD040MS WHERE EMP_NO = '10190001'")))
                    .hasMatch());
    EXPECT_TRUE(PayPassword::verify(db(), emp, QStringLiteral("급여5678")));
    EXPECT_THROW(PayPassword::set(db(), emp, QString(), QStringLiteral("10190002"), QStringLiteral("10.1.2.3"), 1000),
        std::invalid_argument);
}

TEST_F(PayPasswordTest, TheSignaturePasswordIsTheSignatureTables)
{
    // Only the pay password exists at this point, so the check that follows shows that it is not
    // accepted as a signature.
    payroll::setPayPassword(db(), emp, QStringLiteral("pay"), 1000);
    EXPECT_FALSE(PayPassword::verifySignature(db(), emp, QStringLiteral("pay")));
    // Written directly instead of through PayPassword, so verifySignature has to accept what
    // hashPassword returns.
    db::Query q(db(), QStringLiteral("INSERT INTO QD180MS (EMP_NO, EMP_PW) VALUES (:pEMP_NO, :pEMP_PW)"));
    q.bind(QStringLiteral("pEMP_NO"), emp)
        .bind(QStringLiteral("pEMP_PW"), security::hashPassword(QStringLiteral("sign"), 1000));
    q.exec();
    EXPECT_TRUE(PayPassword::verifySignature(db(), emp, QStringLiteral("sign")));
    EXPECT_FALSE(PayPassword::verifySignature(db(), emp, QStringLiteral("pay")));
    EXPECT_FALSE(PayPassword::verifySignature(db(), emp, QString()));
}

// The signature password changes only with the current one, each try counted as the checks are;
// where none is stored nothing matches and nothing is stored (the pay group sets the first).
TEST_F(PayPasswordTest, TheSignaturePasswordChangesOnlyWithTheCurrentOne)
{
    // Again not the owner, so that the audit check further down can tell who made the change.
    const QString by = QStringLiteral("10190002");
    const QString ip = QStringLiteral("10.1.2.4");
    const auto change = [&](const char *current, const char *password) {
        return PayPassword::changeSignature(
            db(), emp, QString::fromUtf8(current), QString::fromUtf8(password), by, ip, 1000);
    };
    // No row in QD180MS at all; the next two tries run against a row whose password is NULL, where
    // an empty current password must not count as a match.
    EXPECT_FALSE(change("sign", "new-sign").right);
    exec(QStringLiteral("INSERT INTO QD180MS (EMP_NO) VALUES ('10190001')"));
    EXPECT_FALSE(change("", "new-sign").right);
    EXPECT_FALSE(change("sign", "new-sign").right);
    // COUNT of a column skips NULL, so 0 means that the row exists and the refused tries stored
    // nothing in it.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(EMP_PW) FROM QD180MS WHERE EMP_NO = '10190001'")), "0");

    // An UPDATE, because the row was inserted above without a password.
    db::Query q(db(), QStringLiteral("UPDATE QD180MS SET EMP_PW = :pEMP_PW WHERE EMP_NO = :pEMP_NO"));
    q.bind(QStringLiteral("pEMP_NO"), emp)
        .bind(QStringLiteral("pEMP_PW"), security::hashPassword(QStringLiteral("sign"), 1000));
    q.exec();
    payroll::setPayPassword(db(), emp, QStringLiteral("pay"), 1000);
    // The pay password is set and right for its own table, but does not open the signature
    // password.
    EXPECT_FALSE(change("pay", "new-sign").right);
    EXPECT_TRUE(change("sign", "new-sign").right);
    EXPECT_TRUE(PayPassword::verifySignature(db(), emp, QStringLiteral("new-sign")));
    EXPECT_FALSE(PayPassword::verifySignature(db(), emp, QStringLiteral("sign")));
    // Changing the signature password leaves the pay password as it was.
    EXPECT_TRUE(PayPassword::verify(db(), emp, QStringLiteral("pay")));
    EXPECT_EQ(one(QStringLiteral("SELECT U_EMP_NO || '|' || U_IP FROM QD180MS WHERE EMP_NO = '10190001'")),
        "10190002|10.1.2.4");
    // The current password is right here, so the exception comes from the empty new one and is not
    // reported as a wrong try.
    EXPECT_THROW(change("new-sign", ""), std::invalid_argument);

    // The fifth wrong one in a row refuses the right one too.
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(change("wrong", "other").right);
    // `new-sign` is the stored password, so its refusal can only come from the count of wrong
    // tries. A valid lockedUntil is what tells this case from a mistyped password.
    const PayPassword::Check locked = change("new-sign", "other");
    EXPECT_FALSE(locked.right);
    EXPECT_TRUE(locked.lockedUntil.isValid());
    EXPECT_FALSE(PayPassword::verifySignature(db(), emp, QStringLiteral("other")));
}

} // namespace

namespace {

// Adds nothing to the fixture; it gives the schema test a suite name of its own.
class PayBaseRowsTest : public test::PayBaseTest
{
};

// The schema step that gave every employee entered before the pay base rows a row of his own.
TEST_F(PayBaseRowsTest, EmployeesWithoutAPayBaseGetOneFromTheSchemaStep)
{
    // Read from the compiled-in Qt resources. ASSERT ends the test if it cannot be opened, since
    // running an empty script would only lead to misleading failures below.
    QFile file(QStringLiteral(":/insa/schema/52-payroll-base.sql"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Runs after SetUp, when 10190003 still has no pay base and 10190001 has one with other
    // values, so one run shows both the filling and the sparing of rows.
    exec(QString::fromUtf8(file.readAll()));
    EXPECT_EQ(
        one(QStringLiteral("SELECT PAY_HMND_MATE_YN || PAY_HMND_WOMN_YN || PAY_SPEC_PRT_YN || PAY_RET_CALC_YN"
                           " || PAY_CEXP_DEDU_YN || PAY_HINS_YN || PAY_HINS_REDUCE_YN || PAY_EINS_YN || PAY_TAX_RATE"
                           " FROM QD040MS WHERE EMP_NO = '10190003'")),
        "NNNNNNNN1");
    // Rows that exist are left alone.
    EXPECT_EQ(
        one(QStringLiteral("SELECT PAY_SPEC_PRT_YN || PAY_TAX_RATE FROM QD040MS WHERE EMP_NO = '10190001'")), "Y2");
    // Covers every employee in the table, also those entered outside this fixture's list such as
    // the HR user 10000001.
    EXPECT_EQ(one(QStringLiteral("SELECT COUNT(*) FROM QA010MS A WHERE NOT EXISTS"
                                 " (SELECT 1 FROM QD040MS P WHERE P.EMP_NO = A.EMP_NO)")),
        "0");
}

} // namespace
