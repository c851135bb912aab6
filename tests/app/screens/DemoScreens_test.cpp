#include "database/procs/payroll/Months.h"
#include "framework/forms/ZQI020.h"
#include "payroll/statistics/QDS330.h"
#include "platform/db/Query.h"
#include "platform/report/ReportViewer.h"
#include "platform/widgets/MaskEdit.h"
#include "tests/app/screens/DemoCompany.h"
#include "tests/support/FormDriver.h"

#include <QAbstractItemView>
#include <QDate>
#include <algorithm>
#include <map>

namespace {

// Every built screen opens on the demo company as the administrator, and its search runs without
// a database error.
class DemoScreensTest : public insa::test::DemoCompanyTest
{
};

// Screens whose first search, with the year, half or month they open on, lists the demo's rows:
// the half-year pay statement (this year's first half, paid by the demo's pay runs), the pay lists
// that open on the latest regular pay (pay bases, ledger, bank transfer, statements, pay by
// period), and, from the labourers' pay of this month, the insurance settlement at leaving and its
// listing (the demo leaver), the non-taxable amounts and the labour cost per department.
struct Filled
{
    const char *grid;
    int rows; // at least
    bool labourPay; // filled from this month's labourers' pay
};
const std::map<QString, Filled> kFilled = { { QStringLiteral("QEI160"), { "rgrDef", 1, false } },
    { QStringLiteral("QDS100"), { "rgrDef", 10, false } }, { QStringLiteral("QDS150"), { "rgrDef", 10, false } },
    { QStringLiteral("QDS160"), { "rgrDef", 10, false } }, { QStringLiteral("QDS170"), { "rgrDef", 10, false } },
    { QStringLiteral("QDS310"), { "rgrdef", 2, false } }, // the regular pay and the total row
    { QStringLiteral("QGI340"), { "rdgQG125MS", 1, true } }, { QStringLiteral("QGI128"), { "rdgQG125MS", 1, true } },
    { QStringLiteral("QGS260"), { "rgrDef", 2, true } }, // a department and the total row
    { QStringLiteral("QGS180"), { "rgrDef", 1, true } } };

// The pay by period report, searched: it opens on the latest month of regular pay (`latest`), not
// on the month not paid yet, and its first search shows that month's pay.
void expectLatestPayByPeriod(QWidget *screen, const QString &latest)
{
    auto *f = qobject_cast<TfrmQDS330 *>(screen);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->medSearchPAY_YM->text().remove(u'-'), latest);
    insa::print::Report *report = f->Rdviewer401->builtInReport();
    ASSERT_TRUE(report) << f->Rdviewer401->refusal().toStdString();
    ASSERT_FALSE(report->pages().isEmpty());
    EXPECT_EQ(report->pages().first().text(QStringLiteral("qrdPAY_YM_TEXT")), insa::payroll::shownMonth(latest));
}

TEST_F(DemoScreensTest, EveryBuiltScreenOpensAndSearches)
{
    // The labourers' pay settlement reads statutory figures the schema's own rows hold: the demo
    // must have settled this month's labourers' pay.
    const bool labourPaid
        = insa::db::Query::scalar(db(), QStringLiteral("SELECT COUNT(*) FROM QG120MS WHERE OCCU_MONT = :pMONT"),
              { { QStringLiteral("pMONT"), QDate::currentDate().toString(QStringLiteral("yyyyMM")) } })
              .toInt()
        > 0;
    EXPECT_TRUE(labourPaid);
    const QString latestPay
        = insa::db::Query::scalar(db(), QStringLiteral("SELECT MAX(PAY_YM) FROM QD110MS WHERE PAY_CODE = '01'"));
    EXPECT_FALSE(latestPay.isEmpty());
    int opened = 0, filled = 0;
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
                if (id == u"QDS330")
                    expectLatestPayByPeriod(screen, latestPay);
                const auto expected = kFilled.find(id);
                if (expected == kFilled.end() || (expected->second.labourPay && !labourPaid))
                    return;
                ++filled;
                EXPECT_TRUE(dialogs.texts().isEmpty())
                    << id.toStdString() << ": " << dialogs.texts().join(u' ').toStdString();
                auto *grid = screen->findChild<QAbstractItemView *>(QLatin1String(expected->second.grid));
                ASSERT_TRUE(grid && grid->model()) << id.toStdString();
                EXPECT_GE(grid->model()->rowCount(), expected->second.rows) << id.toStdString();
            });
        opened += created ? 1 : 0;
    }
    EXPECT_GE(opened, 60);
    const int fromLabourPay
        = int(std::count_if(kFilled.begin(), kFilled.end(), [](const auto &e) { return e.second.labourPay; }));
    EXPECT_EQ(filled, int(kFilled.size()) - (labourPaid ? 0 : fromLabourPay));
}

} // namespace
