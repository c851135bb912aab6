/*
 * Checks the ticket procedures directly, without a form: PR_QII320MS_01 for facility applications
 * in QI320MS and PR_QII330MS_01 for gondola tickets in BB050MS. The helpers turn short arguments
 * into parameter lists for the fixture's call(), which sets the remaining parameters to empty and
 * supplies the user and IP. Results are read back with SQL, and refusals are compared by the
 * native error code that raised() returns. Issue numbers depend on transactions, so those tests
 * start and end them themselves.
 */
#include "tests/facilities/tickets/TicketFixture.h"

#include <QSet>

using namespace insa;

namespace {

// Wraps each of the two procedures in a helper, so that a test line shows only what varies.
class TicketProcsTest : public test::TicketFixture
{
protected:
    // One application row as the ticket screen sends it; flags "Y"/"N" in the order
    // day lift, night lift, ski rental, gondola.
    void apply(const char *check, const char *status, const char *name, const char *flags, const char *seq = "",
        const char *day = "2026-01-10", const char *empNo = "10000001")
    {
        // Makes a one-character string of a flag. Positions 0 to 3 are read, so flags needs at
        // least four characters.
        const auto flag = [&](int i) { return QString(QChar::fromLatin1(flags[i])); };
        call("PR_QII320MS_01",
            { { "AU_CHK", check }, { "AEDITSTATUS", status }, { "AEMP_NO", empNo }, { "AFACI_APPL_DATE", day },
                { "AFAM_NAME", QString::fromUtf8(name) }, { "AFACI_JOO_LIFT", flag(0) }, { "AFACI_HOO_LIFT", flag(1) },
                { "AFACI_RENT_SKI", flag(2) }, { "AFACI_GONDORA", flag(3) }, { "AFACI_APPL_SEQ_NO", seq } });
    }

    // Sorted by date and then number, so at(1) is the second application of the earliest day. The
    // last cell is empty until the row has an issue number.
    QStringList applications()
    {
        return rows(
            "SELECT FACI_APPL_SEQ_NO, FACI_FAM_NAME, FACI_JOO_LIFT, FACI_HOO_LIFT, FACI_RENT_SKI, FACI_GONDORA, "
            "FACI_SCHOOL, COALESCE(FACI_PUBL_NO, '') FROM QI320MS ORDER BY FACI_APPL_DATE, FACI_APPL_SEQ_NO");
    }

    // The check value picks the action: "2" creates, "P" marks as printed, "3" cancels a day and
    // "4" cancels one ticket by its RF number.
    void gondola(const char *check, const QList<std::pair<QString, QString>> &values)
    {
        QList<std::pair<QString, QString>> all { { "AU_CHK", check }, { "AEMP_NO", "10000001" } };
        all += values;
        call("PR_QII330MS_01", all);
    }
};

TEST_F(TicketProcsTest, ApplicationsAreNumberedPerDayChangedByTheirNumberAndNothingTickedStoresNothing)
{
    // Status "2" adds a row and "1" changes the row whose number is given. The third call ticks
    // nothing and leaves no row or gap, and the fourth starts at 1 again on its new day.
    apply("1", "2", "김아내", "YNYN");
    apply("1", "2", "김첫째", "NYNY");
    apply("1", "2", "김첫째", "NNNN");
    apply("1", "2", "김첫째", "YNNN", "", "2026-01-11");
    EXPECT_EQ(applications(), (QStringList { "1|김아내|1|0|1|0|0|", "2|김첫째|0|1|0|1|0|", "1|김첫째|1|0|0|0|0|" }));
    apply("1", "1", "김첫째", "YYNN", "2");
    EXPECT_EQ(applications().at(1), QStringLiteral("2|김첫째|1|1|0|0|0|"));
    // Unticking every box of a stored application removes it.
    apply("1", "1", "김아내", "NNNN", "1");
    EXPECT_EQ(applications().size(), 2);
    // The user and IP are the ones call() fills in, so the procedure has to store them with the
    // row.
    EXPECT_EQ(scalar("SELECT U_EMP_NO || '|' || U_IP FROM QI320MS WHERE FACI_APPL_SEQ_NO = 2"),
        QStringLiteral("10000001|10.1.2.3"));
}

TEST_F(TicketProcsTest, AnIssueGivesTheRowsOfOneSaveOneNumberAndAnIssuedRowCannotChange)
{
    // The transaction is what makes this one save. Within it the two rows of 10000001 share 0001,
    // while 10000002 gets 0002.
    db().startTransaction();
    apply("P", "2", "김아내", "YNNN");
    apply("P", "2", "김첫째", "NNNY");
    apply("P", "2", "이아들", "YNNN", "", "2026-01-10", "10000002");
    db().commit();
    // An issue number is the server's day without dashes plus four digits. It does not follow the
    // application date: the row for 2026-01-12 below gets the server's day too.
    const QString first = serverDay() + QStringLiteral("0001");
    const QString second = serverDay() + QStringLiteral("0002");
    EXPECT_EQ(rows("SELECT EMP_NO, FACI_FAM_NAME, FACI_PUBL_NO, FACI_PUBL_DATE FROM QI320MS ORDER BY EMP_NO, "
                   "FACI_APPL_SEQ_NO"),
        (QStringList { "10000001|김아내|" + first + "|" + db().serverDate(),
            "10000001|김첫째|" + first + "|" + db().serverDate(),
            "10000002|이아들|" + second + "|" + db().serverDate() }));
    // A later save of the same person and day is another issue.
    db().startTransaction();
    // Same person and day, but a new transaction, so the number moves on to 0003.
    apply("P", "2", "김첫째", "YNNN");
    db().commit();
    EXPECT_EQ(
        scalar("SELECT FACI_PUBL_NO FROM QI320MS WHERE FACI_APPL_SEQ_NO = 3"), serverDay() + QStringLiteral("0003"));

    db().startTransaction();
    // Row 1 already has an issue number, so the change raises 20955 and its flags stay as they
    // were.
    EXPECT_EQ(raised([&] { apply("1", "1", "김아내", "YYNN", "1"); }), 20955);
    db().rollback();
    EXPECT_EQ(applications().first(), QStringLiteral("1|김아내|1|0|0|0|0|") + first);
    // A failed issue gives its number back.
    db().startTransaction();
    // The first call succeeds and takes a number, then the change to issued row 2 fails and the
    // rollback undoes both. The repeated save therefore gets 0004 and not 0005.
    apply("P", "2", "김아내", "NYNN", "", "2026-01-12");
    EXPECT_EQ(raised([&] { apply("P", "1", "김첫째", "NNNN", "2"); }), 20955);
    db().rollback();
    db().startTransaction();
    apply("P", "2", "김아내", "NYNN", "", "2026-01-12");
    db().commit();
    EXPECT_EQ(scalar("SELECT FACI_PUBL_NO FROM QI320MS WHERE FACI_APPL_DATE = '2026-01-12'"),
        serverDay() + QStringLiteral("0004"));
}

TEST_F(TicketProcsTest, GondolaTicketsAreCreatedPrintedAndCancelled)
{
    gondola("2", { { "AFACI_APPL_DATE", "20260110" }, { "AGONDORA_CNT", "10" } });
    const QStringList tickets
        = rows("SELECT MEMBER_NO, RF_NUMBER, ISSUE_DATE, COALESCE(FROM_DATE, ''), TO_DATE FROM BB050MS "
               "ORDER BY MEMBER_NO");
    ASSERT_EQ(tickets.size(), 10);
    // The member number is built from 14, the day as 260110 and a four-digit count. The RF number
    // is 00 with a ten-digit count. FROM_DATE is empty until printing.
    EXPECT_EQ(tickets.first(), QStringLiteral("142601100001|000000000001|20260110||20260110"));
    EXPECT_EQ(tickets.last(), QStringLiteral("142601100010|000000000010|20260110||20260110"));
    // A refused count raises 20956 and must not leave part of a batch behind, so the ten tickets
    // remain.
    for (const char *count : { "11", "0", "", "2a" })
        EXPECT_EQ(raised([&] {
            gondola("2", { { "AFACI_APPL_DATE", "20260110" }, { "AGONDORA_CNT", count } });
        }),
            20956)
            << count;
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM BB050MS"), QStringLiteral("10"));

    // The prefixes are information values; the numbers go on from the last ones.
    exec("INSERT INTO QJ050MS (INFO_CODE, INFO_VALUE) VALUES ('FF', '15'), ('FG', '77')");
    gondola("2", { { "AFACI_APPL_DATE", "20260111" }, { "AGONDORA_CNT", "1" } });
    // FF replaces the 14 and FG the 00. Both counts stand at 1 under the new prefixes and day,
    // although ten tickets exist under the old ones.
    EXPECT_EQ(rows("SELECT MEMBER_NO, RF_NUMBER FROM BB050MS WHERE ISSUE_DATE = '20260111'"),
        QStringList { "152601110001|770000000001" });

    // Printing fills FROM_DATE for the ten tickets of the day. After that the day can no longer be
    // cancelled as a whole, and 20957 leaves all 11 rows in place.
    gondola("P", { { "AFACI_APPL_DATE", "20260110" } });
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM BB050MS WHERE FROM_DATE = '20260110'"), QStringLiteral("10"));
    EXPECT_EQ(raised([&] { gondola("3", { { "AFACI_APPL_DATE", "20260110" } }); }), 20957);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM BB050MS"), QStringLiteral("11"));

    // A single ticket can still be cancelled after printing. Repeating it finds no such number and
    // raises 20958.
    gondola("4", { { "ARF_NUMBER", "000000000003" } });
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM BB050MS WHERE ISSUE_DATE = '20260110'"), QStringLiteral("9"));
    EXPECT_EQ(raised([&] { gondola("4", { { "ARF_NUMBER", "000000000003" } }); }), 20958);

    // The ticket of this day was never printed, so cancelling the whole day works.
    gondola("3", { { "AFACI_APPL_DATE", "20260111" } });
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM BB050MS WHERE ISSUE_DATE = '20260111'"), QStringLiteral("0"));
}

} // namespace
