#include "platform/db/Connection.h"
#include "platform/db/DbError.h"
#include "tests/support/TestDatabase.h"

#include <QString>
#include <QStringList>

using namespace insa::db;

namespace {

class DayFormatsTest : public insa::test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('10240001', '홍길동')");
        exec("INSERT INTO QG010MS (LAB_NO, LAB_K_NAME) VALUES ('10240001', '노무1')");
    }

    // The native number of the refusal of `sql`, 0 when it passes.
    int refusal(const QString &sql)
    {
        try {
            exec(sql);
            return 0;
        } catch (const DbError &e) {
            m_message = e.message();
            return e.nativeCode();
        }
    }

    // Runs `sql`, which passes where `refused` is empty and is refused with ORA-20985 and that
    // refusal otherwise.
    void expectOutcome(const QString &sql, const QString &refused)
    {
        m_message.clear();
        const int code = refusal(sql);
        EXPECT_EQ(code, refused.isEmpty() ? 0 : 20985) << sql.toStdString() << ": " << m_message.toStdString();
        if (!refused.isEmpty())
            EXPECT_EQ(m_message, "ORA-20985: " + refused) << sql.toStdString();
    }

    // A statement, its refusal (empty: it passes) and what `rows` reads after it (nullptr: as it
    // read before).
    struct KeptCase
    {
        QString sql;
        QString refusal;
        const char *after = nullptr;
    };

    // Runs the cases in turn: each passes or is refused as it says, and leaves the rows as it says.
    void expectKept(const QString &rows, const char *kept, std::initializer_list<KeptCase> cases)
    {
        for (const KeptCase &c : cases) {
            expectOutcome(c.sql, c.refusal);
            EXPECT_EQ(scalar(rows), QString::fromUtf8(c.after ? c.after : kept)) << c.sql.toStdString();
            if (c.after)
                kept = c.after;
        }
    }

    // A statement on a table of one row, its refusal (empty: it passes) and the column read after
    // it with the value it keeps (nullptr: NULL).
    struct ChoiceCase
    {
        QString sql;
        QString refusal;
        const char *read;
        const char *kept;
    };

    template <std::size_t N> void expectChoices(const ChoiceCase (&cases)[N])
    {
        for (const auto &c : cases) {
            expectOutcome(c.sql, c.refusal);
            const int word = c.sql.startsWith(QLatin1String("INSERT")) ? 2 : 1;
            const QString table = c.sql.section(u' ', word, word);
            EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(c.read), table)),
                c.kept ? QString::fromLatin1(c.kept) : QString())
                << c.sql.toStdString();
        }
    }

    QString m_message;
};

enum class Outcome { Kept, BadFormat, NotADay, NoValue };

// A day column (attendance), a month column (leave balances), a plan's month and substitute day
// and the other days and months the screens write, each written by an insert and by a change of
// the column of a kept row.
TEST_F(DayFormatsTest, DayAndMonthColumnsKeepTheirFormat)
{
    const struct
    {
        const char *table;
        const char *column;
        const char *kept; // a value in the format, of the row the update changes
        const char *value; // nullptr: NULL
        Outcome outcome;
        const char *others = ""; // the row's other columns that take a value, with it
        const char *person = "EMP_NO"; // the column that takes the employee, none for nullptr
        const char *format = nullptr; // the format the refusal names, by the column's name for nullptr
    } cases[] = {
        // Values that fit the column: a longer one is refused for its length on PostgreSQL first.
        { "QB040MS", "WORK_DATE", "2026-11-02", "2026-11-01", Outcome::Kept },
        { "QB040MS", "WORK_DATE", "2026-11-02", "2026-02-28", Outcome::Kept },
        { "QB040MS", "WORK_DATE", "2026-11-02", "2026-11-1", Outcome::BadFormat },
        { "QB040MS", "WORK_DATE", "2026-11-02", "2026/11/01", Outcome::BadFormat },
        { "QB040MS", "WORK_DATE", "2026-11-02", "2026-13-01", Outcome::BadFormat },
        { "QB040MS", "WORK_DATE", "2026-11-02", "2026-11-32", Outcome::BadFormat },
        { "QB040MS", "WORK_DATE", "2026-11-02", "2026-11", Outcome::BadFormat },
        { "QB040MS", "WORK_DATE", "2026-11-02", " 2026-11-1", Outcome::BadFormat },
        { "QB040MS", "WORK_DATE", "2026-11-02", "2026-02-30", Outcome::NotADay },
        { "QB040MS", "WORK_DATE", "2026-11-02", nullptr, Outcome::NoValue },
        { "QB100MS", "WORK_MONT", "202610", "202611", Outcome::Kept },
        { "QB100MS", "WORK_MONT", "202610", "202612", Outcome::Kept },
        { "QB100MS", "WORK_MONT", "202610", "2026-1", Outcome::BadFormat },
        { "QB100MS", "WORK_MONT", "202610", "202613", Outcome::BadFormat },
        { "QB100MS", "WORK_MONT", "202610", "202600", Outcome::BadFormat },
        { "QB100MS", "WORK_MONT", "202610", "20261", Outcome::BadFormat },
        { "QB100MS", "WORK_MONT", "202610", "2026/1", Outcome::BadFormat },
        { "QB100MS", "WORK_MONT", "202610", nullptr, Outcome::NoValue },
        { "QB021MS", "PLAN_MONT", "202610", "202611", Outcome::Kept, "PLAN_DATE = '2026-11-02'" },
        { "QB021MS", "PLAN_MONT", "202610", "202613", Outcome::BadFormat, "PLAN_DATE = '2026-11-02'" },
        { "QB020MS", "PLAN_MONT", "202610", "2026-1", Outcome::BadFormat, "PLAN_DATE = '2026-11-02'" },
        { "QB021MS", "REPL_DATE", "2026-11-02", "2026-11-09", Outcome::Kept,
            "PLAN_MONT = '202611', PLAN_DATE = '2026-11-02'" },
        { "QB021MS", "REPL_DATE", "2026-11-02", "50-21-6202", Outcome::BadFormat,
            "PLAN_MONT = '202611', PLAN_DATE = '2026-11-02'" },
        { "QB020MS", "REPL_DATE", "2026-11-02", "2026-11-31", Outcome::NotADay,
            "PLAN_MONT = '202611', PLAN_DATE = '2026-11-02'" },
        // The other day and month columns the screens write: a dorm stay's days (the pay run's
        // dorm fee compares them as text), the added rest days' month, a pay run's month and pay
        // day, a certificate request's day.
        { "QI020MS", "LODG_IN_DATE", "2026-11-02", "2026-12-17", Outcome::Kept,
            "LODG_TOWN_CODE = '01', LODG_BLD_NO = 'A', LODG_ROOM_NO = '101'", "LODG_PERS" },
        { "QI020MS", "LODG_IN_DATE", "2026-11-02", "20261217", Outcome::BadFormat,
            "LODG_TOWN_CODE = '01', LODG_BLD_NO = 'A', LODG_ROOM_NO = '101'", "LODG_PERS" },
        { "QI020MS", "LODG_OUT_DATE", "2026-11-02", "2026-02-30", Outcome::NotADay,
            "LODG_TOWN_CODE = '01', LODG_BLD_NO = 'A', LODG_ROOM_NO = '101', LODG_IN_DATE = '2026-01-02'",
            "LODG_PERS" },
        { "QI020MS", "LODG_OUT_DATE", "2026-11-02", nullptr, Outcome::Kept,
            "LODG_TOWN_CODE = '01', LODG_BLD_NO = 'A', LODG_ROOM_NO = '101', LODG_IN_DATE = '2026-01-02'",
            "LODG_PERS" },
        { "QB110MS", "WORK_MONT", "202610", "2026-1", Outcome::BadFormat },
        { "QD100MS", "PAY_YM", "202610", "202611", Outcome::Kept, "PAY_CODE = '01'", nullptr },
        { "QD100MS", "PAY_YM", "202610", "202613", Outcome::BadFormat, "PAY_CODE = '01'", nullptr },
        { "QD100MS", "PAY_DATE", "2026-11-25", "2027-13-25", Outcome::BadFormat, "PAY_YM = '202611', PAY_CODE = '01'",
            nullptr },
        { "QA130MS", "CERT_APPL_DATE", "2026-11-02", "2026-11-1", Outcome::BadFormat, "CERT_APPL_SEQ_NO = 1" },
        // A labourer's career days and schooling months as the records type them ('000000' the
        // entry month an application did not give), and the cards' days without hyphens.
        { "QG012DT", "ENT_DATE", "2020-01-02", "2020-1-2", Outcome::BadFormat, "", "LAB_NO" },
        { "QG012DT", "RET_DATE", "2020-12-31", "2020-02-30", Outcome::NotADay, "ENT_DATE = '2020-01-02'", "LAB_NO" },
        // The labourers' pay inputs, read by the month the labour pay run pays.
        { "QG121DT", "OCCU_MONT", "202611", "202612", Outcome::Kept, "", "LAB_NO" },
        { "QG121DT", "OCCU_MONT", "202611", "2027-1", Outcome::BadFormat, "", "LAB_NO" },
        { "QG125DT", "OCCU_MONT", "202611", "zz", Outcome::BadFormat, "", "LAB_NO" },
        { "QG016DT", "ENT_YM", "201903", "000000", Outcome::Kept, "", "LAB_NO" },
        { "QG016DT", "ENT_YM", "201903", "2019-3", Outcome::BadFormat, "", "LAB_NO", "YYYYMM 또는 000000" },
        { "QG016DT", "GRA_YM", "202302", "000000", Outcome::BadFormat, "ENT_YM = '201903'", "LAB_NO" },
        // The temporary staff's public holidays, counted row by row into a labourer's holidays.
        { "QG100TS", "LAB_DATE", "2026-06-06", "2026-08-15", Outcome::Kept, "", nullptr },
        { "QG100TS", "LAB_DATE", "2026-06-06", "2026-06-ab", Outcome::BadFormat, "", nullptr },
        { "QG100TS", "LAB_DATE", "2026-06-06", "2026-02-30", Outcome::NotADay, "", nullptr },
        { "QG310MS", "LAB_BGN_DATE", "20141201", "20261130", Outcome::Kept,
            "ACCEPT_NO = '9001', MEMBER_NO = '9020149999'", nullptr },
        { "QG310MS", "LAB_END_DATE", "20151231", "2026-1-3", Outcome::BadFormat,
            "ACCEPT_NO = '9001', MEMBER_NO = '9020149999'", nullptr, "YYYYMMDD" },
        { "QG310MS", "ACCEPT_RE_DATE", "20141201", "20260230", Outcome::NotADay,
            "ACCEPT_NO = '9001', MEMBER_NO = '9020149999'", nullptr, "YYYYMMDD" },
        { "QG310DT", "CARD_RETU_DATE", "20261130", "20261301", Outcome::BadFormat, "RF_NUMBER = 'RF1', SEQ_NO = 1",
            "LAB_NO", "YYYYMMDD" },
        { "QG310DT", "CARD_PROV_DATE", "20261130", nullptr, Outcome::Kept, "RF_NUMBER = 'RF1', SEQ_NO = 1", "LAB_NO" },
        // The personnel master's record lists: their days as the tabs' date edits give them, a
        // schooling's months.
        { "QA040MS", "CARE_ENT_DATE", "2020-01-02", "2026-1-1", Outcome::BadFormat },
        { "QA040MS", "CARE_RET_DATE", "2020-12-31", "zz", Outcome::BadFormat, "CARE_ENT_DATE = '2020-01-02'" },
        { "QA050MS", "LICE_DATE", "2020-01-02", "2020-02-30", Outcome::NotADay, "LICE_SEQ_NO = 1" },
        { "QA070MS", "AWRD_END_DATE", "2020-12-31", nullptr, Outcome::Kept,
            "AWRD_DATE = '2020-01-02', AWRD_CODE = '01'" },
        { "QA090MS", "EDUC_END_DATE", "2020-12-31", "2020-13-01", Outcome::BadFormat, "EDUC_BGN_DATE = '2020-01-02'" },
        { "QA120MS", "LUNI_BGN_DATE", "2020-01-02", "2026-12-01", Outcome::Kept },
        { "QA030MS", "SCHS_GRA_YM", "202002", "2020-2", Outcome::BadFormat },
        { "QA030MS", "SCHS_ENT_YM", "201603", "201613", Outcome::BadFormat, "SCHS_GRA_YM = '202002'" },
        // An order's day and a leave's return day.
        { "QA140MS", "ANN_DATE", "2026-11-02", "2026-02-30", Outcome::NotADay,
            "ANN_SEQ_NO = '2026110201', ANN_CODE = '11'" },
        { "QA140MS", "ANN_REIN_DATE", "2026-11-20", "2026-11-1", Outcome::BadFormat,
            "ANN_SEQ_NO = '2026110201', ANN_DATE = '2026-11-02', ANN_CODE = '11'" },
        { "QA140MS", "ANN_REIN_DATE", "2026-11-20", nullptr, Outcome::Kept,
            "ANN_SEQ_NO = '2026110201', ANN_DATE = '2026-11-02', ANN_CODE = '11'" },
    };
    for (const auto &c : cases) {
        const QString table = QString::fromLatin1(c.table);
        const QString column = QString::fromLatin1(c.column);
        const QString value
            = c.value ? QStringLiteral("'%1'").arg(QString::fromLatin1(c.value)) : QStringLiteral("NULL");
        // The tables' check on PostgreSQL asks the format alone; the column's trigger refuses first
        // what it refuses and a day outside its month, on both engines.
        int expected = 0;
        if (c.outcome == Outcome::BadFormat || c.outcome == Outcome::NotADay)
            expected = 20985;
        if (c.outcome == Outcome::NoValue)
            expected = 1400;
        // (The row's other columns that take a value beside the person, as the case gives them.)
        QStringList columns { column };
        QStringList values { QStringLiteral("%1") };
        if (c.person) {
            columns << QString::fromLatin1(c.person);
            values << QStringLiteral("'10240001'");
        }
        for (const QString &other : QString::fromLatin1(c.others).split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
            columns << other.section(QStringLiteral(" = "), 0, 0);
            values << other.section(QStringLiteral(" = "), 1);
        }
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                   .arg(table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")));
        for (const bool update : { false, true }) {
            exec(QStringLiteral("DELETE FROM %1").arg(table));
            m_message.clear();
            int code = 0;
            if (update) {
                exec(insert.arg(QStringLiteral("'%1'").arg(QString::fromLatin1(c.kept))));
                code = refusal(QStringLiteral("UPDATE %1 SET %2 = %3").arg(table, column, value));
            } else {
                code = refusal(insert.arg(value));
            }
            const QString where
                = QStringLiteral("%1.%2 = %3 (%4)")
                      .arg(table, column, value, update ? QStringLiteral("update") : QStringLiteral("insert"));
            EXPECT_EQ(code, expected) << where.toStdString() << ": " << m_message.toStdString();
            if (code == 20985)
                EXPECT_TRUE(m_message.startsWith(QStringLiteral("ORA-20985: "))
                    && m_message.contains(
                        QStringLiteral("날짜 형식이 올바르지 않습니다(%1.%2: %3, %4만 저장됩니다)")
                            .arg(table, column, value,
                                c.format ? QString::fromUtf8(c.format)
                                    : column.endsWith(QLatin1String("MONT")) || column.endsWith(QLatin1String("_YM"))
                                    ? QStringLiteral("YYYYMM")
                                    : QStringLiteral("YYYY-MM-DD"))))
                    << m_message.toStdString();
            if (code == 0)
                EXPECT_EQ(scalar(QStringLiteral("SELECT %1 FROM %2").arg(column, table)), QString::fromLatin1(c.value))
                    << where.toStdString();
        }
    }
}

// The fixed choices the screens write (check boxes, a combo's codes): a value outside them is
// refused, on insert and on a change, saying which values the column of the table takes, and the
// row keeps its value; a value of the choice and NULL pass, but where the screen always saves one.
TEST_F(DayFormatsTest, FixedChoicesAreRefusedNamingTheValuesTheColumnTakes)
{
    exec("INSERT INTO QA160MS (AFF_DEPT_CODE) VALUES ('2200')");
    const QString shift = QStringLiteral("INSERT INTO QB010MS (WORK_DATE, DEPT_CODE, WORK_PART, USE_YN)"
                                         " VALUES ('2026-11-02', '2200', '01', %1)");
    exec(shift.arg(QStringLiteral("'Y'")));
    exec("INSERT INTO QI020MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, LODG_PERS, LODG_IN_DATE, LODG_PERS_TYPE)"
         " VALUES ('01', 'A', '101', '10240001', '2026-11-02', '1')");
    exec("UPDATE QA010MS SET EMP_LUNI_YN = 'N', EMP_NEWLUNI_YN = 'N'");
    exec("INSERT INTO QA190MS (HOSP_CODE, HOSP_NAME) VALUES ('H001', '검진')");
    const QString yesNo = QStringLiteral("Y 또는 N만 저장됩니다)");
    const ChoiceCase cases[] = {
        { "UPDATE QB010MS SET USE_YN = 'Q'", "값이 올바르지 않습니다(QB010MS.USE_YN: 'Q', " + yesNo, "USE_YN", "Y" },
        { "UPDATE QB010MS SET USE_YN = 'y'", "값이 올바르지 않습니다(QB010MS.USE_YN: 'y', " + yesNo, "USE_YN", "Y" },
        { "UPDATE QB010MS SET USE_YN = 'N'", "", "USE_YN", "N" },
        // (The shift's box is always saved: no shift without it.)
        { "UPDATE QB010MS SET USE_YN = NULL", "값을 입력하세요(QB010MS.USE_YN: 빈 값은 저장되지 않습니다)", "USE_YN",
            "N" },
        { shift.arg(QStringLiteral("NULL")).replace(QStringLiteral("'01'"), QStringLiteral("'03'")),
            "값을 입력하세요(QB010MS.USE_YN: 빈 값은 저장되지 않습니다)", "COUNT(*)", "1" },
        { shift.arg(QStringLiteral("'X'")).replace(QStringLiteral("'01'"), QStringLiteral("'02'")),
            "값이 올바르지 않습니다(QB010MS.USE_YN: 'X', " + yesNo, "COUNT(*)", "1" },
        { "UPDATE QI020MS SET LODG_PERS_TYPE = 'Z'",
            "값이 올바르지 않습니다(QI020MS.LODG_PERS_TYPE: 'Z', 1, 2, 3 또는 4만 저장됩니다)", "LODG_PERS_TYPE", "1" },
        { "UPDATE QI020MS SET LODG_PERS_TYPE = '5'",
            "값이 올바르지 않습니다(QI020MS.LODG_PERS_TYPE: '5', 1, 2, 3 또는 4만 저장됩니다)", "LODG_PERS_TYPE", "1" },
        { "UPDATE QI020MS SET LODG_PERS_TYPE = '4'", "", "LODG_PERS_TYPE", "4" },
        { "UPDATE QA010MS SET EMP_LUNI_YN = 'X'", "값이 올바르지 않습니다(QA010MS.EMP_LUNI_YN: 'X', " + yesNo,
            "EMP_LUNI_YN", "N" },
        { "UPDATE QA010MS SET EMP_NEWLUNI_YN = '1'", "값이 올바르지 않습니다(QA010MS.EMP_NEWLUNI_YN: '1', " + yesNo,
            "EMP_NEWLUNI_YN", "N" },
        { "UPDATE QA010MS SET EMP_LUNI_YN = 'Y', EMP_NEWLUNI_YN = NULL", "", "EMP_LUNI_YN", "Y" },
        // A check-up institution's code of four characters, no space at either end.
        { "INSERT INTO QA190MS (HOSP_CODE, HOSP_NAME) VALUES ('H9', '단기')",
            "값이 올바르지 않습니다(QA190MS.HOSP_CODE: 'H9', 4자리 코드만 저장됩니다)", "COUNT(*)", "1" },
        { "UPDATE QA190MS SET HOSP_CODE = ' H01'",
            "값이 올바르지 않습니다(QA190MS.HOSP_CODE: ' H01', 4자리 코드만 저장됩니다)", "HOSP_CODE", "H001" },
        { "UPDATE QA190MS SET HOSP_CODE = 'H 02'", "", "HOSP_CODE", "H 02" },
    };
    expectChoices(cases);
}

// The personnel master's check boxes, radio groups and combos, the check-ups', a dorm room's and
// a lift card's: each column keeps to its screen's choices (NULL where no choice was made), a
// check-up to a day of the calendar and a card's window to clock times.
TEST_F(DayFormatsTest, TheScreensChoicesHoldInTheRecordsAndCards)
{
    exec("INSERT INTO QA020MS (EMP_NO, FAM_SEQ_NO, FAM_PAY_YN) VALUES ('10240001', 1, 'N')");
    exec("INSERT INTO QA180MS (EMP_NO, MEXA_DATE, MEXA_YN) VALUES ('10240001', '2026-03-02', '1')");
    exec("INSERT INTO QI010MS (LODG_TOWN_CODE, LODG_BLD_NO, LODG_ROOM_NO, LODG_USE_YN) VALUES ('01', 'A', '101', 'Y')");
    exec("INSERT INTO QG310MS (ACCEPT_NO, MEMBER_NO, USE_YN, FROM_TIME) VALUES ('0001', '9020140001', 'Y', '0930')");
    const auto values = [](const char *column, const char *value, const char *takes) {
        return QStringLiteral("값이 올바르지 않습니다(%1: '%2', %3만 저장됩니다)")
            .arg(QLatin1String(column), QLatin1String(value), QString::fromUtf8(takes));
    };
    const ChoiceCase cases[] = {
        { "UPDATE QA010MS SET EMP_EXEPT_YN = 'Q'", values("QA010MS.EMP_EXEPT_YN", "Q", "Y 또는 N"), "EMP_EXEPT_YN",
            nullptr },
        { "UPDATE QA010MS SET EMP_EXEPT_YN = 'Y'", "", "EMP_EXEPT_YN", "Y" },
        { "UPDATE QA010MS SET EMP_SEX_TYPE = 'Q'", values("QA010MS.EMP_SEX_TYPE", "Q", "M 또는 F"), "EMP_SEX_TYPE",
            nullptr },
        { "UPDATE QA010MS SET EMP_HOUSE_HOLD_TYPE = 'Y'", values("QA010MS.EMP_HOUSE_HOLD_TYPE", "Y", "1 또는 2"),
            "EMP_HOUSE_HOLD_TYPE", nullptr },
        { "UPDATE QA010MS SET EMP_RECOM_IO_TYPE = 'X', EMP_SEX_TYPE = 'F'", "", "EMP_RECOM_IO_TYPE", "X" },
        { "UPDATE QA020MS SET FAM_PAY_YN = 'Q'", values("QA020MS.FAM_PAY_YN", "Q", "Y 또는 N"), "FAM_PAY_YN", "N" },
        { "UPDATE QA020MS SET FAM_PAY_YN = NULL", "", "FAM_PAY_YN", nullptr },
        { "INSERT INTO QA080MS (EMP_NO, ASSU_2_TYPE) VALUES ('10240001', '3')",
            values("QA080MS.ASSU_2_TYPE", "3", "0, 1 또는 2"), "COUNT(*)", "0" },
        { "UPDATE QA180MS SET MEXA_DATE = 'abc'",
            "날짜 형식이 올바르지 않습니다(QA180MS.MEXA_DATE: 'abc', YYYY-MM-DD만 저장됩니다)", "MEXA_DATE",
            "2026-03-02" },
        { "UPDATE QA180MS SET MEXA_YN = 'Q'", values("QA180MS.MEXA_YN", "Q", "1, 2, 3 또는 N"), "MEXA_YN", "1" },
        { "UPDATE QI010MS SET LODG_USE_YN = 'Q'", values("QI010MS.LODG_USE_YN", "Q", "Y 또는 N"), "LODG_USE_YN", "Y" },
        { "UPDATE QG310MS SET SKI_ALL_YN = 'Q'", values("QG310MS.SKI_ALL_YN", "Q", "Y 또는 N"), "SKI_ALL_YN", nullptr },
        { "UPDATE QG310MS SET SKI_USE_YN = 'N'", values("QG310MS.SKI_USE_YN", "N", "Y"), "SKI_USE_YN", nullptr },
        { "UPDATE QG310MS SET FROM_TIME = '9999'",
            "시각 형식이 올바르지 않습니다(QG310MS.FROM_TIME: '9999', HHMM만 저장됩니다)", "FROM_TIME", "0930" },
        { "UPDATE QG310MS SET TO_TIME = 'abcd'",
            "시각 형식이 올바르지 않습니다(QG310MS.TO_TIME: 'abcd', HHMM만 저장됩니다)", "TO_TIME", nullptr },
        { "UPDATE QG310MS SET FROM_TIME = '0600', TO_TIME = '2359'", "", "TO_TIME", "2359" },
    };
    expectChoices(cases);
}

// No check of the tables the users write is left to refuse in its own English words: each has the
// trigger that refuses first in Korean, on its column (the owner's one-row tables aside).
TEST_F(DayFormatsTest, EveryCheckOfTheUsersTablesIsRefusedInKorean)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite keeps no checks of its own";
    // (The schema's checks are found where the test looks: the added rest days' month is one.)
    ASSERT_EQ(scalar("SELECT COUNT(*) FROM pg_constraint WHERE conname = 'ck_qb110ms_work_mont'"
                     " AND connamespace = current_schema()::regnamespace"),
        QStringLiteral("1"));
    EXPECT_EQ(scalar("SELECT COALESCE(string_agg(k.conname, ', ' ORDER BY k.conname), '') FROM pg_constraint k"
                     " JOIN pg_attribute a ON a.attrelid = k.conrelid AND a.attnum = k.conkey[1]"
                     " WHERE k.contype = 'c' AND k.connamespace = current_schema()::regnamespace"
                     "   AND k.conname NOT LIKE 'ck\\_zz\\_%'"
                     "   AND NOT EXISTS (SELECT 1 FROM pg_trigger t WHERE t.tgrelid = k.conrelid"
                     "                     AND t.tgfoid = 'insa_check_refused'::regproc"
                     "                     AND (string_to_array(encode(t.tgargs, 'escape'), '\\000'))[1] = a.attname)")
                  .toStdString(),
        "");
}

// A labourer's wage row as the wage screen (QGI060) saves it, whoever writes it: a start day of the
// calendar in its format, wages not below zero, the switches of its check boxes; a refused insert
// adds nothing and a refused change keeps the row; zero wages and NULLs pass.
TEST_F(DayFormatsTest, WageRowsKeepTheValuesOfTheirScreen)
{
    exec("INSERT INTO QG060MS (LAB_NO, STAN_DATE, DAY_COST, TIME_COST, MEDI_TAYN, ADD_AMOU_YN, ACCU_HOLI_YN,"
         " YEAR_HOLI_YN) VALUES ('10240001', '2026-11-01', 90000, 11250, '0', 'Y', 'N', 'N')");
    const QString rows = QStringLiteral("SELECT MIN(STAN_DATE || '/' || COALESCE(CAST(DAY_COST AS VARCHAR(20)), '-')"
                                        " || '/' || CAST(TIME_COST AS VARCHAR(20)) || '/' || COALESCE(MEDI_TAYN, '-')"
                                        " || COALESCE(ADD_AMOU_YN, '-') || ACCU_HOLI_YN || YEAR_HOLI_YN) || '/'"
                                        " || CAST(COUNT(*) AS VARCHAR(5)) FROM QG060MS");
    const auto added = [](const char *stan, const char *day, const char *flag) {
        return QStringLiteral("INSERT INTO QG060MS (LAB_NO, STAN_DATE, DAY_COST, TIME_COST, MEDI_TAYN, ACCU_HOLI_YN,"
                              " YEAR_HOLI_YN) VALUES ('10240001', '%1', %2, 11250, '%3', 'N', 'N')")
            .arg(QLatin1String(stan), QLatin1String(day), QLatin1String(flag));
    };
    const QString notNegative = QStringLiteral(", 0 이상만 저장됩니다)");
    const QString yesNo = QStringLiteral(", Y 또는 N만 저장됩니다)");
    expectKept(rows, "2026-11-01/90000/11250/0YNN/1",
        {
            { "UPDATE QG060MS SET DAY_COST = -1", "값이 올바르지 않습니다(QG060MS.DAY_COST: '-1'" + notNegative },
            { "UPDATE QG060MS SET TIME_COST = -11250",
                "값이 올바르지 않습니다(QG060MS.TIME_COST: '-11250'" + notNegative },
            { added("2026-12-01", "-90000", "0"), "값이 올바르지 않습니다(QG060MS.DAY_COST: '-90000'" + notNegative },
            { "UPDATE QG060MS SET MEDI_TAYN = 'Y'",
                "값이 올바르지 않습니다(QG060MS.MEDI_TAYN: 'Y', 0 또는 1만 저장됩니다)" },
            { added("2026-12-01", "90000", "2"),
                "값이 올바르지 않습니다(QG060MS.MEDI_TAYN: '2', 0 또는 1만 저장됩니다)" },
            { "UPDATE QG060MS SET ADD_AMOU_YN = '1'", "값이 올바르지 않습니다(QG060MS.ADD_AMOU_YN: '1'" + yesNo },
            { "UPDATE QG060MS SET ACCU_HOLI_YN = 'y'", "값이 올바르지 않습니다(QG060MS.ACCU_HOLI_YN: 'y'" + yesNo },
            { "UPDATE QG060MS SET YEAR_HOLI_YN = ''", "값이 올바르지 않습니다(QG060MS.YEAR_HOLI_YN: ''" + yesNo },
            { "UPDATE QG060MS SET STAN_DATE = '2026-11-1'",
                "날짜 형식이 올바르지 않습니다(QG060MS.STAN_DATE: '2026-11-1', YYYY-MM-DD만 저장됩니다)" },
            { added("2026-02-30", "90000", "0"),
                "날짜 형식이 올바르지 않습니다(QG060MS.STAN_DATE: '2026-02-30', YYYY-MM-DD만 저장됩니다)" },
            // What the screen writes: no wage (a day wage of class '04' saved as 0), the other switches.
            { "UPDATE QG060MS SET DAY_COST = 0, TIME_COST = 0, MEDI_TAYN = '1', ADD_AMOU_YN = 'N', ACCU_HOLI_YN = 'Y',"
              " YEAR_HOLI_YN = 'Y', STAN_DATE = '2026-12-01'",
                "", "2026-12-01/0/0/1NYY/1" },
            { "UPDATE QG060MS SET DAY_COST = NULL, MEDI_TAYN = NULL, ADD_AMOU_YN = NULL", "", "2026-12-01/-/0/--YY/1" },
            { added("2026-11-01", "0", "0"), "", "2026-11-01/0/11250/0-NN/2" },
        });
}

// A labourer's monthly deductions, whoever writes them: never below zero, a refused insert adding
// nothing and a refused change keeping the row; zero and NULL pass; the insurance back deductions
// stay signed (a refund of overpaid insurance).
TEST_F(DayFormatsTest, LabourerDeductionsAreNotBelowZero)
{
    exec("INSERT INTO QG121DT (OCCU_MONT, LAB_NO, DEDU_AMOU) VALUES ('202612', '10240001', 5000)");
    exec("INSERT INTO QG124DT (OCCU_MONT, LAB_NO, HAIR_PAYM) VALUES ('202612', '10240001', 9000)");
    const QString rows = QStringLiteral(
        "SELECT (SELECT COALESCE(CAST(MIN(DEDU_AMOU) AS VARCHAR(20)), '-') || '/' || COALESCE(CAST(MIN(DEDU_ADD_AMOU)"
        " AS VARCHAR(20)), '-') || '/' || CAST(COUNT(*) AS VARCHAR(5)) FROM QG121DT) || ' ' || (SELECT"
        " CAST(MIN(HAIR_PAYM) AS VARCHAR(20)) || '/' || CAST(COUNT(*) AS VARCHAR(5)) FROM QG124DT)");
    const QString notNegative = QStringLiteral(", 0 이상만 저장됩니다)");
    const struct
    {
        QString sql;
        QString refusal; // empty: it passes
        const char *after = nullptr; // the rows after it (nullptr: as they were)
    } cases[] = {
        { "UPDATE QG121DT SET DEDU_AMOU = -5000000",
            "값이 올바르지 않습니다(QG121DT.DEDU_AMOU: '-5000000'" + notNegative },
        { "UPDATE QG121DT SET DEDU_ADD_AMOU = -1", "값이 올바르지 않습니다(QG121DT.DEDU_ADD_AMOU: '-1'" + notNegative },
        { "INSERT INTO QG121DT (OCCU_MONT, LAB_NO, DEDU_AMOU) VALUES ('202701', '10240001', -1)",
            "값이 올바르지 않습니다(QG121DT.DEDU_AMOU: '-1'" + notNegative },
        { "INSERT INTO QG124DT (OCCU_MONT, LAB_NO, HAIR_PAYM) VALUES ('202701', '10240001', -3000000)",
            "값이 올바르지 않습니다(QG124DT.HAIR_PAYM: '-3000000'" + notNegative },
        { "UPDATE QG124DT SET HAIR_PAYM = -9000", "값이 올바르지 않습니다(QG124DT.HAIR_PAYM: '-9000'" + notNegative },
        { "UPDATE QG121DT SET DEDU_AMOU = 0, DEDU_ADD_AMOU = NULL", "", "0/-/1 9000/1" },
        { "INSERT INTO QG124DT (OCCU_MONT, LAB_NO, HAIR_PAYM) VALUES ('202701', '10240001', 0)", "", "0/-/1 0/2" },
        { "INSERT INTO QG120DT (OCCU_MONT, LAB_NO, RETR_UNEM, RETR_MEDI) VALUES ('202612', '10240001', -15000, 0)", "",
            "0/-/1 0/2" },
    };
    const char *kept = "5000/-/1 9000/1";
    for (const auto &c : cases) {
        expectOutcome(c.sql, c.refusal);
        EXPECT_EQ(scalar(rows), QString::fromUtf8(c.after ? c.after : kept)) << c.sql.toStdString();
        if (c.after)
            kept = c.after;
    }
}

// The added suspension days of a pay month, whoever writes them: never below zero (the pay run
// would pay the fixed allowances beyond their whole), a refused insert adding nothing and a refused
// change keeping the row; zero passes (the values below are those both engines print alike).
TEST_F(DayFormatsTest, SuspensionDaysAreNotBelowZero)
{
    exec("INSERT INTO QB110MS (EMP_NO, WORK_MONT, ADD_HOLI_DAY) VALUES ('10240001', '202612', 2)");
    const QString rows = QStringLiteral("SELECT CAST(CAST(SUM(ADD_HOLI_DAY) AS INTEGER) AS VARCHAR(20)) || '/'"
                                        " || CAST(COUNT(*) AS VARCHAR(5)) FROM QB110MS");
    const QString notNegative = QStringLiteral(", 0 이상만 저장됩니다)");
    expectKept(rows, "2/1",
        {
            { "UPDATE QB110MS SET ADD_HOLI_DAY = -29.5",
                "값이 올바르지 않습니다(QB110MS.ADD_HOLI_DAY: '-29.5'" + notNegative },
            { "INSERT INTO QB110MS (EMP_NO, WORK_MONT, ADD_HOLI_DAY) VALUES ('10240001', '202701', -0.5)",
                "값이 올바르지 않습니다(QB110MS.ADD_HOLI_DAY: '-0.5'" + notNegative },
            { "UPDATE QB110MS SET ADD_HOLI_DAY = 0", "", "0/1" },
            { "INSERT INTO QB110MS (EMP_NO, WORK_MONT, ADD_HOLI_DAY) VALUES ('10240001', '202701', 30)", "", "30/2" },
        });
}

// A part-timer's other deduction and his days' hours, whoever writes them: never below zero, a
// refused insert adding nothing and a refused change keeping the row; zero and NULL pass.
TEST_F(DayFormatsTest, PartTimeDeductionAndHoursAreNotBelowZero)
{
    exec("INSERT INTO QK020MS (PART_NO, WORK_FROM_DATE, WORK_TO_DATE, WORK_OTH_PAY) VALUES ('18260001', '2026-12-01',"
         " '2026-12-31', 5000)");
    exec("INSERT INTO QK021DT (PART_NO, WORK_DATE, WORK_TIME, WORK_OT_TIME, WORK_NI_TIME) VALUES ('18260001',"
         " '2026-12-01', 8, 2, 1)");
    // Tenths of an hour, as whole numbers alike on both engines.
    const QString rows = QStringLiteral(
        "SELECT (SELECT COALESCE(CAST(MIN(WORK_OTH_PAY) AS VARCHAR(20)), '-') FROM QK020MS) || ' ' || (SELECT"
        " CAST(CAST(SUM(WORK_TIME * 10) AS INTEGER) AS VARCHAR(9)) || '/' || CAST(CAST(SUM(WORK_OT_TIME * 10) AS"
        " INTEGER) AS VARCHAR(9)) || '/' || COALESCE(CAST(CAST(SUM(WORK_NI_TIME * 10) AS INTEGER) AS VARCHAR(9)), '-')"
        " || '/' || CAST(COUNT(*) AS VARCHAR(5)) FROM QK021DT)");
    const QString notNegative = QStringLiteral(", 0 이상만 저장됩니다)");
    expectKept(rows, "5000 80/20/10/1",
        {
            { "UPDATE QK020MS SET WORK_OTH_PAY = -2600000",
                "값이 올바르지 않습니다(QK020MS.WORK_OTH_PAY: '-2600000'" + notNegative },
            { "UPDATE QK021DT SET WORK_TIME = -2.5", "값이 올바르지 않습니다(QK021DT.WORK_TIME: '-2.5'" + notNegative },
            { "UPDATE QK021DT SET WORK_OT_TIME = -0.5",
                "값이 올바르지 않습니다(QK021DT.WORK_OT_TIME: '-0.5'" + notNegative },
            { "INSERT INTO QK021DT (PART_NO, WORK_DATE, WORK_TIME, WORK_NI_TIME) VALUES ('18260001', '2026-12-02', 4,"
              " -1.5)",
                "값이 올바르지 않습니다(QK021DT.WORK_NI_TIME: '-1.5'" + notNegative },
            { "UPDATE QK020MS SET WORK_OTH_PAY = 0", "", "0 80/20/10/1" },
            { "INSERT INTO QK021DT (PART_NO, WORK_DATE, WORK_TIME, WORK_OT_TIME) VALUES ('18260001', '2026-12-02', 0, "
              "0)",
                "", "0 80/20/10/2" },
        });
}

// An employee's pay base as its screens write it, whoever writes it: dependant counts and
// insurance grades not below zero, the check boxes' switches 'Y' or 'N', the withholding level of
// the radio group; a refused change keeps the row. Zero and NULL pass, and so do negative
// insurance amounts, which the insurances screen takes.
TEST_F(DayFormatsTest, PayBaseKeepsTheValuesOfItsScreens)
{
    exec("INSERT INTO QA010MS (EMP_NO, EMP_K_NAME) VALUES ('10240002', '김철수')");
    exec("INSERT INTO QD040MS (EMP_NO, PAY_HMND_MATE_YN, PAY_HMND_CHLD_CNT, PAY_HINS_GRADE, PAY_HINS_YN, PAY_TAX_RATE)"
         " VALUES ('10240001', 'N', 1, 30, 'Y', '1')");
    const QString rows = QStringLiteral(
        "SELECT COALESCE(PAY_HMND_MATE_YN, '-') || '/' || COALESCE(CAST(PAY_HMND_CHLD_CNT AS VARCHAR(5)), '-') || '/'"
        " || COALESCE(CAST(PAY_HINS_GRADE AS VARCHAR(5)), '-') || '/' || COALESCE(PAY_HINS_YN, '-') || '/'"
        " || COALESCE(PAY_TAX_RATE, '-') || '/' || COALESCE(CAST(PAY_HINS_AMT AS VARCHAR(20)), '-') FROM QD040MS");
    const QString notNegative = QStringLiteral(", 0 이상만 저장됩니다)");
    const QString yesNo = QStringLiteral(", Y 또는 N만 저장됩니다)");
    expectKept(rows, "N/1/30/Y/1/-",
        {
            { "UPDATE QD040MS SET PAY_HMND_CHLD_CNT = -5",
                "값이 올바르지 않습니다(QD040MS.PAY_HMND_CHLD_CNT: '-5'" + notNegative },
            { "UPDATE QD040MS SET PAY_HMND_REAR_CNT = -1",
                "값이 올바르지 않습니다(QD040MS.PAY_HMND_REAR_CNT: '-1'" + notNegative },
            { "UPDATE QD040MS SET PAY_HINS_GRADE = -1",
                "값이 올바르지 않습니다(QD040MS.PAY_HINS_GRADE: '-1'" + notNegative },
            { "UPDATE QD040MS SET PAY_HMND_MATE_YN = 'X'",
                "값이 올바르지 않습니다(QD040MS.PAY_HMND_MATE_YN: 'X'" + yesNo },
            { "UPDATE QD040MS SET PAY_HINS_YN = 'Q'", "값이 올바르지 않습니다(QD040MS.PAY_HINS_YN: 'Q'" + yesNo },
            { "UPDATE QD040MS SET PAY_TAX_RATE = '9'",
                "값이 올바르지 않습니다(QD040MS.PAY_TAX_RATE: '9', 0, 1 또는 2만 저장됩니다)" },
            { "INSERT INTO QD040MS (EMP_NO, PAY_EINS_YN) VALUES ('10240002', 'y')",
                "값이 올바르지 않습니다(QD040MS.PAY_EINS_YN: 'y'" + yesNo },
            // What the screens write.
            { "UPDATE QD040MS SET PAY_HMND_MATE_YN = 'Y', PAY_HMND_CHLD_CNT = 0, PAY_HINS_GRADE = 0, PAY_HINS_YN = 'N',"
              " PAY_TAX_RATE = '2', PAY_HINS_AMT = -12000",
                "", "Y/0/0/N/2/-12000" },
            { "UPDATE QD040MS SET PAY_HMND_MATE_YN = NULL, PAY_HMND_CHLD_CNT = NULL, PAY_HINS_GRADE = NULL,"
              " PAY_HINS_YN = NULL, PAY_TAX_RATE = NULL",
                "", "-/-/-/-/-/-12000" },
        });
}

// A credit-union payment as the payment screen and the pay run write it, whoever writes it: deducted
// from pay or not, 'Y' or 'N', its count, amount and interest not below zero; a refused change keeps
// the row. Zero and NULL pass.
TEST_F(DayFormatsTest, CreditUnionPaymentKeepsTheValuesOfItsWriters)
{
    exec("INSERT INTO QD080MS (EMP_NO, KFCC_SEQ_NO) VALUES ('10240001', 1)");
    exec("INSERT INTO QD080DT (EMP_NO, KFCC_SEQ_NO, KFCC_DEDU_DATE, PAY_CODE, KFCC_PAY_DEDU_YN, KFCC_PAYM_CNT,"
         " KFCC_PAYM_AMT, KFCC_I_AMT) VALUES ('10240001', 1, '2026-01-25', '01', 'Y', 3, 100000, 0)");
    const QString rows = QStringLiteral(
        "SELECT COALESCE(KFCC_PAY_DEDU_YN, '-') || '/' || COALESCE(CAST(KFCC_PAYM_CNT AS VARCHAR(5)), '-') || '/'"
        " || COALESCE(CAST(KFCC_PAYM_AMT AS VARCHAR(20)), '-') || '/' || COALESCE(CAST(KFCC_I_AMT AS VARCHAR(20)), '-')"
        " FROM QD080DT");
    const QString notNegative = QStringLiteral(", 0 이상만 저장됩니다)");
    expectKept(rows, "Y/3/100000/0",
        {
            { "UPDATE QD080DT SET KFCC_PAY_DEDU_YN = 'Z'",
                "값이 올바르지 않습니다(QD080DT.KFCC_PAY_DEDU_YN: 'Z', Y 또는 N만 저장됩니다)" },
            { "UPDATE QD080DT SET KFCC_PAYM_CNT = -5",
                "값이 올바르지 않습니다(QD080DT.KFCC_PAYM_CNT: '-5'" + notNegative },
            { "UPDATE QD080DT SET KFCC_PAYM_AMT = -200000",
                "값이 올바르지 않습니다(QD080DT.KFCC_PAYM_AMT: '-200000'" + notNegative },
            { "INSERT INTO QD080DT (EMP_NO, KFCC_SEQ_NO, KFCC_DEDU_DATE, PAY_CODE, KFCC_I_AMT) VALUES ('10240001', 1,"
              " '2026-02-10', '01', -1)",
                "값이 올바르지 않습니다(QD080DT.KFCC_I_AMT: '-1'" + notNegative },
            // What the screen and the run write.
            { "UPDATE QD080DT SET KFCC_PAY_DEDU_YN = 'N', KFCC_PAYM_CNT = 0, KFCC_PAYM_AMT = 0, KFCC_I_AMT = 10", "",
                "N/0/0/10" },
            { "UPDATE QD080DT SET KFCC_PAY_DEDU_YN = NULL, KFCC_PAYM_CNT = NULL, KFCC_PAYM_AMT = NULL,"
              " KFCC_I_AMT = NULL",
                "", "-/-/-/-" },
        });
}

} // namespace
