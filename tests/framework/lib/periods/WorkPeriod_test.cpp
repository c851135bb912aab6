/*
 * Checks the fallback dates of DateOrDefault and the two ways a screen is turned away: InitWorkVar
 * without a pay base day and RefuseHrScreen. ScriptedDialogs records the message boxes, so the
 * tests can compare their texts without a user. A plain widget must end up hidden, while a hosted
 * screen must emit closeRequested.
 */
#include "framework/lib/CodeSql.h"
#include "framework/lib/EmpInfo.h"
#include "framework/lib/ProgramHost.h"
#include "framework/lib/ScreenGate.h"
#include "framework/lib/WorkPeriod.h"
#include "tests/framework/lib/sql/BuilderFixture.h"
#include "tests/support/ScriptedDialogs.h"

#include <QWidget>
#include <stdexcept>

namespace {

// A screen as the main window hosts it: it asks for its tab to be closed by a signal.
class HostedScreen : public QWidget
{
    Q_OBJECT
Q_SIGNALS:
    // The code under test cannot know this local class, so it can reach the signal only through
    // the meta-object that Q_OBJECT provides.
    void closeRequested();
};

// Registers itself as the program host for its own lifetime and withdraws in the destructor, so
// that no later test meets a dangling instance.
class RecordingHost : public ProgramHost
{
public:
    RecordingHost() { ProgramHost::setInstance(this); }
    ~RecordingHost() override { ProgramHost::setInstance(nullptr); }
    QWidget *openProgram(const QString &) override { return nullptr; }
    QWidget *findProgram(const QString &) const override { return nullptr; }
    void closeProgram(QWidget *) override { }
};

class WorkPeriodTest : public insa::test::BuilderFixture
{
protected:
    void setPayDay(const char *day) { exec(QStringLiteral("INSERT INTO QJ010MS (PAY_DATE) VALUES ('%1')").arg(day)); }
};

TEST_F(WorkPeriodTest, DatesOrTheirDefaults)
{
    // The kind matters only when the text is not a real date: 3 gives 2100-01-01, 2 gives
    // 1900-01-01, 1 gives today and the other kinds tested give an empty string. 2024-02-30 has
    // the right shape but is no calendar day, so it falls back too. A valid text comes back as
    // written, with or without hyphens.
    const struct
    {
        const char *text;
        int kind;
        QString expected;
    } defaults[] = {
        { "2024-02-29", 3, "2024-02-29" },
        { "20240229", 0, "20240229" },
        { "2024-02-30", 3, "2100-01-01" },
        { "", 2, "1900-01-01" },
        { "x", 1, QDate::currentDate().toString("yyyy-MM-dd") },
        { "x", 0, "" },
        { "x", 7, "" },
    };
    for (const auto &c : defaults)
        EXPECT_EQ(DateOrDefault(c.text, c.kind), c.expected) << c.text << " " << c.kind;
}

TEST_F(WorkPeriodTest, WithoutAPayDayTheScreenCloses)
{
    insa::test::ScriptedDialogs dialogs;
    QWidget screen, screen2;
    screen.show();
    screen2.show();
    TQWorkVar v;
    EXPECT_FALSE(InitWorkVar(db(), v, "", &screen));
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].caption, "작업불가");
    EXPECT_EQ(dialogs.shown()[0].text, "급여기준일이 확정된후 작업하여 주시기 바랍니다.");
    EXPECT_EQ(dialogs.shown()[0].icon, QMessageBox::Critical);
    EXPECT_FALSE(screen.isVisible());
    EXPECT_EQ(v.Today, "");

    // With a pay base day the screen loads its record and stays open.
    setPayDay("5");
    // A second widget is needed because the first was closed by the refusal. The day "5" is padded
    // to "05", and the dialog count stays at 1 because the record is cumulative.
    EXPECT_TRUE(InitWorkVar(db(), v, "", &screen2));
    EXPECT_EQ(v.PayDay, "05");
    EXPECT_EQ(dialogs.shown().size(), 1);
    EXPECT_TRUE(screen2.isVisible());
}

// The refusal of a screen reserved to HR: its message, then the screen closes, inside the main
// window through its tab.
TEST_F(WorkPeriodTest, ARefusedHrScreenCloses)
{
    insa::test::ScriptedDialogs dialogs;
    QWidget plain;
    plain.show();
    RefuseHrScreen(&plain);
    EXPECT_FALSE(plain.isVisible());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].caption, "사용불가");
    EXPECT_EQ(dialogs.shown()[0].text, "인사부서에서만 사용이 가능한 화면입니다.");
    EXPECT_EQ(dialogs.shown()[0].icon, QMessageBox::Critical);

    RecordingHost host;
    HostedScreen hosted;
    int requests = 0;
    QObject::connect(&hosted, &HostedScreen::closeRequested, [&] { ++requests; });
    RefuseHrScreen(&hosted);
    EXPECT_EQ(requests, 1);
}

} // namespace

#include "WorkPeriod_test.moc"
