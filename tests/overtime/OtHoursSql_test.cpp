#include "database/procs/overtime/OtHours.h"
#include "platform/db/Query.h"
#include "tests/overtime/OtHoursCases.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace insa;
using overtime::OtRuleSet;

namespace {

// The server's hours (insa_ot_hours) against the program's (CalcOtHours): the same days give the
// same hours and the same break box, or nothing on both sides.
class OtHoursSqlTest : public test::DbTest
{
protected:
    void SetUp() override
    {
        test::DbTest::SetUp();
        if (!onPostgres())
            GTEST_SKIP() << "the server's overtime hours are PostgreSQL's";
    }

    // The server's hours of a day: {extended, night, box} as text, empty when it gives none.
    QStringList serverHours(OtRuleSet rules, const QString &start, const QString &end, const QString &shiftHours,
        const QString &fixedOtHours, bool box)
    {
        db::Query q(db(),
            QStringLiteral("SELECT trim_scale(extended)::text, trim_scale(night)::text, CASE WHEN rest_out THEN 'Y'"
                           " ELSE 'N' END FROM insa_ot_hours(CAST(:pRULES AS int), :pS, :pE,"
                           " CAST(:pSHIFT AS numeric), CAST(:pFIXED AS numeric), :pBOX = 'Y')"));
        q.bind(QStringLiteral("pRULES"), QString::number(static_cast<int>(rules)))
            .bind(QStringLiteral("pS"), start)
            .bind(QStringLiteral("pE"), end)
            .bind(QStringLiteral("pSHIFT"), shiftHours)
            .bind(QStringLiteral("pFIXED"), fixedOtHours)
            .bind(QStringLiteral("pBOX"), box ? QStringLiteral("Y") : QStringLiteral("N"));
        q.exec();
        if (!q.next())
            return {};
        return { q.str(0), q.str(1), q.str(2) };
    }

    // One day through both: the same hours and box, `what` naming the day.
    void expectSameHours(OtRuleSet rules, const char *start, const char *end, const char *shiftHours,
        const char *fixedOtHours, bool box, const std::string &what)
    {
        overtime::OtDay day { QString::fromLatin1(start), QString::fromLatin1(end), test::otDecimal(shiftHours),
            test::otDecimal(fixedOtHours), box };
        const std::optional<overtime::OtHours> program = overtime::CalcOtHours(rules, day);
        ASSERT_TRUE(program.has_value()) << what;
        const QStringList expected { program->extended, program->night,
            day.restTime ? QStringLiteral("Y") : QStringLiteral("N") };
        EXPECT_EQ(serverHours(rules, QString::fromLatin1(start), QString::fromLatin1(end),
                      QString::fromLatin1(shiftHours), QString::fromLatin1(fixedOtHours), box),
            expected)
            << what;
    }

    template <std::size_t N> void expectSameHours(const test::OtHoursCase (&cases)[N])
    {
        for (const test::OtHoursCase &c : cases)
            expectSameHours(c.rules, c.start, c.end, c.shiftHours, c.fixedOtHours, c.boxIn, c.what);
    }
};

TEST_F(OtHoursSqlTest, TheServerComputesTheStaffDaysAsTheProgram)
{
    expectSameHours(test::kStaffOtHoursCases);
}

TEST_F(OtHoursSqlTest, TheServerComputesTheLabourerDaysAsTheProgram)
{
    expectSameHours(test::kLabourOtHoursCases);
}

// Every rule set on days of every kind of window (early, late, past midnight, a whole day, the
// half hours at 05:30 and 22:30), shifts of a day, a night and none, the box either way.
TEST_F(OtHoursSqlTest, EveryRuleSetAgreesOverAGridOfDays)
{
    const char *starts[] = { "0000", "0500", "0530", "0600", "0900", "1800", "2215", "2230", "2359" };
    const char *ends[] = { "0000", "0600", "0700", "0900", "1715", "1800", "2000", "2100", "2200", "2230", "2359" };
    const char *shifts[] = { "0", "8", "9", "-16", "20", "19.5", "0.5" };
    for (int set = 1; set <= 7; ++set) {
        const auto rules = static_cast<OtRuleSet>(set);
        for (const char *s : starts)
            for (const char *e : ends)
                for (const char *shift : shifts)
                    for (bool box : { true, false })
                        expectSameHours(rules, s, e, shift, "1.5", box,
                            std::to_string(set) + ' ' + s + '-' + e + " shift " + shift + (box ? " box" : ""));
    }
}

TEST_F(OtHoursSqlTest, NothingForTimesThatAreNotTimesOfDay)
{
    for (const char *t : { "", "900", "09:00", "2400", "0960", "09 0", "abcd", "09000" }) {
        for (int set = 1; set <= 7; ++set) {
            const auto rules = static_cast<OtRuleSet>(set);
            EXPECT_TRUE(serverHours(
                rules, QString::fromLatin1(t), QStringLiteral("1800"), QStringLiteral("8"), QStringLiteral("0"), true)
                            .isEmpty())
                << t;
            EXPECT_TRUE(serverHours(
                rules, QStringLiteral("0900"), QString::fromLatin1(t), QStringLiteral("8"), QStringLiteral("0"), true)
                            .isEmpty())
                << t;
        }
    }
}

} // namespace
