/*
 * Checks how settings rows in QJ050MS become lists of employee numbers and departments. Each test
 * reads a record from the unfilled table, inserts rows through the test connection and reads a new
 * record to see which lists changed.
 */
#include "framework/lib/InfoValues.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

class InfoValuesTest : public insa::test::DbTest
{
};

TEST_F(InfoValuesTest, DefaultsUntilTheOfficeSetsAValue)
{
    using insa::lib::ApprovalUsers;
    ApprovalUsers users = ApprovalUsers::read(db());
    EXPECT_TRUE(users.isRestricted("10472915"));
    EXPECT_EQ(users.restrictedDepts, QStringList({ "0517", "0742" }));
    EXPECT_TRUE(users.isTeamLike("10795364"));
    EXPECT_FALSE(users.isTeamLike(""));

    exec("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('07', ' 10000001 ')");
    // Entries are trimmed and blank ones dropped, so '0100, ,0200,' gives two departments, not
    // four.
    exec("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('08', '0100, ,0200,')");
    exec("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('09', '   ')"); // empty: the default
    users = ApprovalUsers::read(db());
    EXPECT_TRUE(users.isRestricted("10000001"));
    // A set value replaces the default list instead of adding to it, so the default number is no
    // longer restricted.
    EXPECT_FALSE(users.isRestricted("10472915"));
    EXPECT_EQ(users.restrictedDepts, QStringList({ "0100", "0200" }));
    EXPECT_EQ(users.teamLikeApprovers, QStringList({ "10638257", "10795364" }));
}

TEST_F(InfoValuesTest, PayrollExclusionsAreEmptyUntilSet)
{
    using insa::lib::PayrollExclusions;
    PayrollExclusions none = PayrollExclusions::read(db());
    EXPECT_TRUE(none.pay.isEmpty() && none.ledger.isEmpty() && none.itemQuery.isEmpty() && none.bank.isEmpty());
    exec("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('51', '10000001, 10000002'), ('52', '10000003'),"
         " ('54', ' 10000004 ')");
    const PayrollExclusions set = PayrollExclusions::read(db());
    EXPECT_EQ(set.pay, QStringList({ "10000001", "10000002" }));
    EXPECT_EQ(set.ledger, QStringList({ "10000003" }));
    // This list got no row, so it stays empty beside the ones that were set.
    EXPECT_TRUE(set.itemQuery.isEmpty());
    EXPECT_EQ(set.bank, "10000004");
}

} // namespace
