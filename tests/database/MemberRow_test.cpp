/*
 * Runs writeMemberRow() twice against BA040MS, first with no row there and then over a row whose
 * columns were changed in between, to tell the columns an update writes from those it leaves
 * alone. The write() helper keeps the person and the kind fixed and varies just the guest type
 * flag and the end date.
 */
#include "database/MemberRow.h"
#include "tests/support/TestDatabase.h"

using insa::database::MemberKind;
using insa::database::MemberPerson;
using insa::database::writeMemberRow;

namespace {

class MemberRowTest : public insa::test::DbTest
{
protected:
    void write(bool guestTypeOnUpdate, const QString &endDate)
    {
        // Both structs are filled by position, and the empty braces hold the place of members this
        // test leaves unset, so a member added or moved in either struct shifts the values here.
        const MemberPerson person { QStringLiteral("1625000100"), QStringLiteral("김회원"), {}, {}, {}, {}, {},
            QStringLiteral("2025-06-01"), endDate };
        const MemberKind kind { {}, QStringLiteral("16"), QStringLiteral("106"), QStringLiteral("00"),
            guestTypeOnUpdate };
        writeMemberRow(db(), person, kind, QStringLiteral("7302"), { QStringLiteral("10000001"), {} });
    }
};

// Labourers leave the guest type of an existing row to the member system, contractor staff write
// it again; the PIN and MAIN_MEMBER_NO stay as the member system holds them either way.
TEST_F(MemberRowTest, AnUpdateWritesTheGuestTypeOnlyWhenAskedTo)
{
    for (const bool onUpdate : { false, true }) {
        // Empties the table so that the first write of each pass is an insert.
        exec(QStringLiteral("DELETE FROM BA040MS"));
        write(onUpdate, {});
        // Reads as 106, 7302 and 99991231: the guest type, the PIN given at insert, and the end
        // date stored when the person has none.
        EXPECT_EQ(
            scalar(QStringLiteral("SELECT GUEST_TYPE || PASSWORD_NO || USE_DATE_TO FROM BA040MS")), "106730299991231");
        // Sets values that write() never passes, so any that survive the next call were left alone
        // by it.
        exec(QStringLiteral("UPDATE BA040MS SET GUEST_TYPE = '999', PASSWORD_NO = '1111', MAIN_MEMBER_NO = 'X'"));

        write(onUpdate, QStringLiteral("2025-12-31"));
        // The end date is written by the update in both passes, and without its hyphens:
        // 2025-12-31 becomes 20251231.
        EXPECT_EQ(scalar(QStringLiteral("SELECT GUEST_TYPE || PASSWORD_NO || MAIN_MEMBER_NO || USE_DATE_TO "
                                        "FROM BA040MS")),
            (onUpdate ? QStringLiteral("106") : QStringLiteral("999")) + QStringLiteral("1111X20251231"))
            << "guest type on update: " << onUpdate;
        // The second call changed the row and did not add another.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM BA040MS")), "1");
    }
}

} // namespace
