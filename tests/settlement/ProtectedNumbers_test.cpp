/*
 * Writes one resident number into seven columns of the year-end tables through the database's own
 * protecting function and reads each back, first as stored and then through the reverse function.
 * The cases run in one test on one database, so rows of earlier cases are still there when a later
 * one is read.
 */
#include "platform/db/Query.h"
#include "tests/support/TestDatabase.h"

using namespace insa::db;

namespace {

class ProtectedNumbersTest : public insa::test::DbTest
{
protected:
    // The rows go in from the top down: the department, the employee who names it, then the year's
    // master row for that employee.
    void SetUp() override
    {
        DbTest::SetUp();
        exec("INSERT INTO QA160MS (AFF_DEPT_CODE, AFF_DEPT_NAME) VALUES ('0000', '회사')");
        exec("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME, EMP_AFF_DEPT_CODE) VALUES ('10200001', '홍길동', '0000')");
        exec("INSERT INTO QE020MS (YCAL_YEAR, EMP_NO) VALUES ('2025', '10200001')");
    }
};

// Every resident number of the year-end tables is written through FN_ZA010MS_03: the column holds
// the protected form, never the number, and FN_ZA010MS_04 gives the number back.
TEST_F(ProtectedNumbersTest, ResidentNumbersAreStoredProtectedAndReadBack)
{
    // Three cases share QE027MS and use the sequence numbers 1 to 3, so their rows can stand side
    // by side.
    const struct
    {
        const char *table;
        const char *column;
        const char *insert; // :pNO is the resident number
    } cases[] = {
        { "QE027MS", "MONT_RESI_NO",
            "INSERT INTO QE027MS (YCAL_YEAR, EMP_NO, SEQ_NO, MONT_RESI_NO) VALUES ('2025', '10200001', 1, "
            "FN_ZA010MS_03(:pNO))" },
        { "QE027MS", "LENDER_RESI_NO",
            "INSERT INTO QE027MS (YCAL_YEAR, EMP_NO, SEQ_NO, LENDER_RESI_NO) VALUES ('2025', '10200001', 2, "
            "FN_ZA010MS_03(:pNO))" },
        { "QE027MS", "LESSOR_RESI_NO",
            "INSERT INTO QE027MS (YCAL_YEAR, EMP_NO, SEQ_NO, LESSOR_RESI_NO) VALUES ('2025', '10200001', 3, "
            "FN_ZA010MS_03(:pNO))" },
        { "QE021MS", "FAMI_RESI",
            "INSERT INTO QE021MS (YCAL_YEAR, EMP_NO, SEQ_NO, FAMI_RESI) VALUES ('2025', '10200001', 1, "
            "FN_ZA010MS_03(:pNO))" },
        { "QE023MS", "PROV_RESI_NO",
            "INSERT INTO QE023MS (YCAL_YEAR, EMP_NO, SEQ_NO, PROV_RESI_NO) VALUES ('2025', '10200001', 1, "
            "FN_ZA010MS_03(:pNO))" },
        { "QE023DT", "YCAL_RESI",
            "INSERT INTO QE023DT (YCAL_YEAR, EMP_NO, YCAL_SEQ_NO, YCAL_RESI) VALUES ('2025', '10200001', 1, "
            "FN_ZA010MS_03(:pNO))" },
        { "QE030MS", "SOC_ID", "INSERT INTO QE030MS (YCAL_YEAR, SOC_ID) VALUES ('2025', FN_ZA010MS_03(:pNO))" },
    };
    const QString number = QStringLiteral("8501011234567");
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column);
        Query insert(db());
        insert.prepare(QString::fromLatin1(c.insert));
        insert.bind(QStringLiteral("pNO"), number);
        insert.exec();
        // Each insert fills only its own number column, so this condition finds the one row of the
        // case, even in the table that three cases share.
        const QString from
            = QStringLiteral(" FROM %1 WHERE %2 IS NOT NULL").arg(QLatin1String(c.table), QLatin1String(c.column));
        const QString stored = scalar(QStringLiteral("SELECT %1").arg(QLatin1String(c.column)) + from);
        // An empty value would pass the next check as well, so the column must first be shown to
        // hold something.
        EXPECT_FALSE(stored.isEmpty());
        EXPECT_FALSE(stored.contains(number));
        EXPECT_EQ(scalar(QStringLiteral("SELECT FN_ZA010MS_04(%1)").arg(QLatin1String(c.column)) + from), number);
    }
}

} // namespace
