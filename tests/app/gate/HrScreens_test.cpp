#include "framework/lib/EmpInfo.h"
#include "framework/lib/ScreenGate.h"
#include "platform/db/Query.h"
#include "tests/app/screens/DemoCompany.h"

#include <QEvent>
#include <QSet>

namespace {

const QString HrMessage = QStringLiteral("인사부서에서만 사용이 가능한 화면입니다.");

// Notes whether the screen it watches was closed.
class CloseWatch : public QObject
{
public:
    bool closed = false;
    bool eventFilter(QObject *, QEvent *event) override
    {
        closed = closed || event->type() == QEvent::Close;
        return false;
    }
};

class HrScreensTest : public insa::test::DemoCompanyTest
{
protected:
    // Whether the program's screen, created as the registry creates it, closes as soon as it is
    // made for the signed-in user (the administrator) with or without the right over all
    // departments on his own post; the dialogs it showed stay in `dialogs`.
    bool closesAtOnce(const QString &id, bool hr)
    {
        // The flag as the rights screen (QJI060) gives and takes it; the screens read it again.
        insa::db::Query flag(db(), QStringLiteral("UPDATE QA010MS SET EMP_AFF_YN = :pYN WHERE EMP_NO = :pEMP_NO"));
        flag.bind(QStringLiteral("pYN"), hr ? QStringLiteral("Y") : QStringLiteral("N"))
            .bind(QStringLiteral("pEMP_NO"), SessionEmpNo);
        flag.exec();
        LoadEmpInfo();
        CloseWatch watch;
        bool closed = false;
        visit(
            id,
            [&] {
                QWidget *screen = ProgramRegistry::create(id);
                if (screen)
                    screen->installEventFilter(&watch);
                return screen;
            },
            [&](QWidget *) { closed = watch.closed; });
        return closed;
    }
};

// The programs reserved to the HR department (ZA160MS) are exactly those whose screens ask the HR
// gate: with every program listed for the walk, the screens that close at once for a user without
// the right over all departments, with the refusal "인사부서에서만 사용이 가능한 화면입니다." (the
// staff list by department without a word), and open for the same user with it.
TEST_F(HrScreensTest, TheReservedListIsTheScreensThatAskTheHrGate)
{
    QSet<QString> listed;
    insa::db::Query list(db(), QStringLiteral("SELECT PROGRAM_ID FROM ZA160MS"));
    list.exec();
    while (list.next())
        listed << list.str(0);
    ASSERT_FALSE(listed.isEmpty());
    db().execute(QStringLiteral("DELETE FROM ZA160MS"));
    for (const QString &id : ProgramRegistry::programIds()) {
        insa::db::Query add(db(), QStringLiteral("INSERT INTO ZA160MS (PROGRAM_ID) VALUES (:pID)"));
        add.bind(QStringLiteral("pID"), id);
        add.exec();
    }
    QSet<QString> refusing, built;
    for (const QString &id : ProgramRegistry::programIds()) {
        if (!ProgramRegistry::factory(ProgramRegistry::screenClass(id)))
            continue;
        built << id;
        if (!closesAtOnce(id, false))
            continue;
        // (A screen that closes with a refusal of its own, such as a period not open, is not the
        // gate's.)
        const QStringList shown = dialogs.texts();
        if (!QSet<QString>(shown.begin(), shown.end()).subtract({ HrMessage }).isEmpty() || closesAtOnce(id, true))
            continue;
        refusing << id;
        EXPECT_EQ(shown, id == u"QAS140" ? QStringList() : QStringList { HrMessage }) << id.toStdString();
    }
    for (const QString &id : listed - refusing)
        ADD_FAILURE() << id.toStdString() << " is listed, but its screen "
                      << (built.contains(id) ? "does not ask the HR gate" : "is not built");
    for (const QString &id : refusing - listed)
        ADD_FAILURE() << id.toStdString() << " asks the HR gate, but is not listed";
}

} // namespace
