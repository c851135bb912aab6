#include "framework/forms/ZQI020.h"
#include "tests/app/screens/DemoCompany.h"
#include "tests/support/FormDriver.h"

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

} // namespace
