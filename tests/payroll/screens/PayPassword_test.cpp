#include "PayBaseFixture.h"

#include "framework/lib/PasswordHash.h"
#include "payroll/PayPassword.h"

#include <stdexcept>

using namespace insa;
using payroll::PayPassword;

namespace {

class PayPasswordTest : public test::PayBaseTest
{
protected:
    const QString emp = QStringLiteral("10190001");
};

TEST_F(PayPasswordTest, OnlyTheStoredPasswordOfTheEmployeeMatches)
{
    // Never set: nothing matches, not even an empty text.
    for (const QString &typed : { QString(), QStringLiteral(" "), QStringLiteral("x") })
        EXPECT_FALSE(PayPassword::verify(db(), emp, typed)) << typed.toStdString();
    PayPassword::set(db(), emp, QStringLiteral("급여1234"), 1000);
    expectAudited(QStringLiteral("QD040MS"), QStringLiteral("EMP_NO = '10190001'"));
    EXPECT_TRUE(PayPassword::verify(db(), emp, QStringLiteral("급여1234")));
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
        EXPECT_FALSE(PayPassword::verify(db(), QString::fromLatin1(r.emp), QString::fromUtf8(r.typed))) << r.emp << r.typed;
    // The same password gives another hash each time it is set.
    const QString first = one(QStringLiteral("SELECT PAY_PW FROM QD040MS WHERE EMP_NO = '10190001'"));
    PayPassword::set(db(), emp, QStringLiteral("급여1234"), 1000);
    EXPECT_NE(one(QStringLiteral("SELECT PAY_PW FROM QD040MS WHERE EMP_NO = '10190001'")), first);
    EXPECT_THROW(PayPassword::set(db(), emp, QString(), 1000), std::invalid_argument);
}

TEST_F(PayPasswordTest, TheSignaturePasswordIsTheSignatureTables)
{
    PayPassword::set(db(), emp, QStringLiteral("pay"), 1000);
    EXPECT_FALSE(PayPassword::verifySignature(db(), emp, QStringLiteral("pay")));
    db::Query q(db(), QStringLiteral("INSERT INTO QD180MS (EMP_NO, EMP_PW) VALUES (:pEMP_NO, :pEMP_PW)"));
    q.bind(QStringLiteral("pEMP_NO"), emp).bind(QStringLiteral("pEMP_PW"), security::hashPassword(QStringLiteral("sign"), 1000));
    q.exec();
    EXPECT_TRUE(PayPassword::verifySignature(db(), emp, QStringLiteral("sign")));
    EXPECT_FALSE(PayPassword::verifySignature(db(), emp, QStringLiteral("pay")));
    EXPECT_FALSE(PayPassword::verifySignature(db(), emp, QString()));
}

} // namespace
