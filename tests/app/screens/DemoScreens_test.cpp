#include "framework/forms/ZQI020.h"
#include "tests/app/screens/DemoCompany.h"
#include "tests/support/FormDriver.h"

#include <QAbstractItemView>

namespace {

// Every built screen opens on the demo company as the administrator, and its search runs without
// a database error.
class DemoScreensTest : public insa::test::DemoCompanyTest
{
};

TEST_F(DemoScreensTest, EveryBuiltScreenOpensAndSearches)
{
    int opened = 0;
    for (const QString &id : ProgramRegistry::programIds()) {
        if (!ProgramRegistry::factory(ProgramRegistry::screenClass(id)))
            continue;
        const bool created = visit(
            id, [&id] { return ProgramRegistry::create(id); },
            [&](QWidget *screen) {
                if (auto *form = qobject_cast<TfrmZQI020 *>(screen); form && form->bbtSearch->isEnabled()) {
                    insa::test::FormDriver driver(form);
                    driver.press(Qt::Key_F3);
                }
                EXPECT_FALSE(dialogs.dialogs().contains(QStringLiteral("TFrmError")))
                    << id.toStdString() << ": " << dialogs.texts().join(u' ').toStdString();
            });
        opened += created ? 1 : 0;
    }
    EXPECT_GE(opened, 60);
}

// Screens whose first search, with the year, half or month they open on, lists the demo's rows:
// the half-year pay statement (the year's first half paid by the demo's pay runs), the insurance
// settlement at leaving and its listing (the demo leaver of the labourer month of today), the
// labourers' non-taxable amounts and the labour cost per department of this month.
TEST_F(DemoScreensTest, TheFilingAndLabourerPayScreensOpenOnRows)
{
    const struct
    {
        const char *id, *grid;
        int rows; // at least
    } cases[] = { { "QEI160", "rgrDef", 1 }, { "QGI340", "rdgQG125MS", 1 }, { "QGI128", "rdgQG125MS", 1 },
        { "QGS260", "rgrDef", 2 }, // a department and the total row
        { "QGS180", "rgrDef", 1 } };
    for (const auto &c : cases) {
        const QString id = QString::fromLatin1(c.id);
        const bool created = visit(
            id, [&id] { return ProgramRegistry::create(id); },
            [&](QWidget *screen) {
                auto *form = qobject_cast<TfrmZQI020 *>(screen);
                ASSERT_TRUE(form && form->bbtSearch->isEnabled()) << c.id;
                insa::test::FormDriver(form).press(Qt::Key_F3);
                EXPECT_TRUE(dialogs.texts().isEmpty()) << c.id << ": " << dialogs.texts().join(u' ').toStdString();
                auto *grid = screen->findChild<QAbstractItemView *>(QLatin1String(c.grid));
                ASSERT_TRUE(grid && grid->model()) << c.id;
                EXPECT_GE(grid->model()->rowCount(), c.rows) << c.id;
            });
        EXPECT_TRUE(created) << c.id;
    }
}

} // namespace
