/*
 * Checks the application's widgets by driving real instances and reading back their text, focus,
 * selection and bound data. The tests on data-aware controls share a fixture that fills an
 * in-memory data set with three rows and leaves it on the first; the others build what they need
 * in the test body. Changes are followed in both directions, from control to field and from data
 * set to control. Error handling and the wait window are shared by the whole process, so a test
 * that installs a handler or sink takes it out again before its locals go.
 */
#include "platform/data/DataSet.h"
#include "platform/widgets/ComboBox.h"
#include "platform/widgets/DBControls.h"
#include "platform/widgets/Dialogs.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/Handlers.h"
#include "platform/widgets/MaskEdit.h"
#include "platform/widgets/MemGrid.h"
#include "platform/widgets/WaitWindow.h"
#include "tests/support/FormDriver.h"
#include "tests/support/QtPrinters.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace insa;
using namespace insa::widgets;

namespace {

// In these masks the part after the first semicolon decides whether text() keeps the literals (1)
// or drops them (0), and the last part is the character editText() shows for an unfilled position.
// Unfilled positions come back from text() as spaces: "2024" under "9999-99-99;0;_" gives the four
// digits and four spaces, while the edit shows "2024-__-__".
TEST(MaskEdit, TextWithAndWithoutLiterals)
{
    const struct
    {
        const char *mask;
        const char *input; // typed or set
        const char *text;
        const char *editText;
        // A 9 may stay blank but a 0 must be filled, so "12" under "000-0000" does not fit. Only
        // characters are checked, not the calendar: 2024-02-30 fits.
        bool fits;
    } cases[] = {
        { "9999-99;0;_", "202401", "202401", "2024-01", true },
        { "9999-99;1;_", "202401", "2024-01", "2024-01", true },
        { "9999-99-99;1;_", "", "    -  -  ", "____-__-__", true },
        { "9999-99-99;1; ", "", "    -  -  ", "    -  -  ", true },
        { "9999-99-99;1;_", "2024-02-30", "2024-02-30", "2024-02-30", true },
        { "9999-99-99;0;_", "2024", "2024    ", "2024-__-__", true },
        { "000-0000;0;_", "12", "12     ", "12_-____", false },
        { ">LL;1;_", "ab", "AB", "AB", true },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.mask) + " <- " + c.input);
        MaskEdit e;
        e.setEditMask(c.mask);
        e.setText(c.input);
        EXPECT_EQ(e.text(), c.text);
        EXPECT_EQ(e.editText(), c.editText);
        EXPECT_EQ(e.fitsMask(), c.fits);
    }
    MaskEdit plain;
    plain.setText("abc");
    EXPECT_EQ(plain.text(), "abc");
    EXPECT_FALSE(plain.isMasked());
}

// The window is no error sink, so the mask error raised on leaving the edit ends up in the
// fallback handler, where it is counted.
TEST(MaskEdit, ReportsATextThatDoesNotFitWhenLeft)
{
    QWidget window;
    auto *edit = new MaskEdit(&window);
    edit->setObjectName("medTEL");
    auto *next = new QLineEdit(&window);
    next->setObjectName("edtNext");
    next->move(0, 40);
    MaskEdit &e = *edit;
    e.setEditMask("000-0000;0;_");
    int reported = 0;
    ErrorReporter::setFallback([&](QObject *, std::exception_ptr error) {
        // Rethrowing is the only way to learn the type held by an exception_ptr; an error of
        // another type would escape the handler instead of being counted.
        try {
            std::rethrow_exception(error);
        } catch (const MaskError &) {
            ++reported;
        }
    });
    test::FormDriver d(&window);
    d.type("medTEL", "12");
    d.focus("edtNext");
    EXPECT_EQ(reported, 1);
    // Lets queued events run before the focus is read, so that a focus change posted by the edit
    // has taken effect.
    QApplication::processEvents();
    EXPECT_EQ(d.focused(), "medTEL") << "the edit keeps the focus";
    // Seven digits fill all positions, so leaving the edit now adds no report and the count stays
    // at 1.
    d.type("medTEL", "1234567");
    d.focus("edtNext");
    EXPECT_EQ(reported, 1);
    // The handler refers to the local counter and must not outlive it.
    ErrorReporter::setFallback(nullptr);
}

TEST(ComboBox, ItemsCarryCodes)
{
    ComboBox c;
    c.addCodeItem("정규직", "10");
    c.addCodeItem("계약직", "11");
    EXPECT_EQ(c.indexOfCode("11"), 1);
    // Codes match whole: "1" does not find "10" or "11".
    EXPECT_EQ(c.indexOfCode("1"), -1);
    EXPECT_TRUE(c.setCode("11"));
    EXPECT_EQ(c.code(), "11");
    // codeText() packs name and code into one string, from which codeOf() and nameOf() recover
    // both parts.
    EXPECT_EQ(c.codeText().size(), 102);
    EXPECT_EQ(ComboBox::codeOf(c.codeText()), "11");
    EXPECT_EQ(ComboBox::nameOf(c.codeText()), "계약직");
    // A code that is not in the list also drops the selection made before.
    EXPECT_FALSE(c.setCode(""));
    EXPECT_EQ(c.currentIndex(), -1);
}

// Each test gets a fresh fixture, so edits and closing in one do not reach the next. The data set
// is a member and therefore outlives the controls bound to it, which are locals of the test
// bodies.
class BoundTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ds.addField("CODE", data::FieldType::String, 4);
        ds.addField("AMT", data::FieldType::LargeInt).setDisplayFormat("#,##0");
        ds.addField("USE_YN", data::FieldType::String, 1);
        ds.createDataSet();
        for (const auto &[code, amt] : QList<QPair<QString, int>> { { "A", 1234 }, { "B", 50 }, { "C", 700 } }) {
            ds.append();
            ds.fieldByName("CODE").setAsString(code);
            ds.fieldByName("AMT").setAsInteger(amt);
            ds.fieldByName("USE_YN").setAsString("Y");
            ds.post();
        }
        // Appending leaves the last row current; the tests expect to begin on row A.
        ds.first();
    }
    data::DataSet ds;
};

TEST_F(BoundTest, DataAwareControlsShowAndWriteTheirFields)
{
    QWidget window;
    auto *amt = new DBEdit(&window);
    amt->setObjectName("dedAMT");
    amt->setDataField(&ds, "AMT");
    auto *other = new DBEdit(&window);
    other->setDataField(&ds, "CODE");
    auto *use = new DBCheckBox(&window);
    use->setDataField(&ds, "USE_YN");
    other->move(0, 30);
    use->move(0, 60);
    EXPECT_EQ(amt->text(), "1,234");
    test::FormDriver d(&window);
    EXPECT_TRUE(use->isChecked());

    // With the focus the edit shows the plain number to type over, without the display format's
    // separator.
    d.focus("dedAMT");
    EXPECT_EQ(amt->text(), "1234");
    // Typing alone puts the data set into the Edit state; the row is then posted explicitly.
    d.type("dedAMT", "99");
    EXPECT_EQ(ds.state(), data::DataSet::State::Edit);
    ds.post();
    EXPECT_EQ(ds.fieldByName("AMT").asInteger(), 99);

    use->click();
    EXPECT_EQ(ds.fieldByName("USE_YN").asString(), "N");
    use->setReadOnly(true);
    use->click();
    EXPECT_EQ(ds.fieldByName("USE_YN").asString(), "N");
    // Posts the check box's change to row A before moving to row B.
    ds.post();

    ds.next();
    EXPECT_EQ(other->text(), "B");
    EXPECT_EQ(amt->text(), "50");
    ds.close();
    EXPECT_EQ(amt->text(), "");
}

// Clearing a memo over an empty list (an input panel being emptied) adds no row; typing starts one.
TEST_F(BoundTest, AMemoClearedOverAnEmptyListAddsNoRow)
{
    // A data set of its own, since the fixture's already has rows.
    data::DataSet empty;
    empty.addField("REM", data::FieldType::String, 100);
    empty.createDataSet();
    DBMemo memo;
    memo.setDataField(&empty, "REM");
    memo.clear();
    memo.setPlainText(QString());
    EXPECT_FALSE(empty.isEditing());
    EXPECT_EQ(empty.recordCount(), 0);
    memo.setPlainText("야간");
    EXPECT_TRUE(empty.isEditing());
    empty.post();
    EXPECT_EQ(empty.recordCount(), 1);
    EXPECT_EQ(empty.fieldByName("REM").asString(), "야간");
}

TEST_F(BoundTest, GridFollowsTheDataSet)
{
    Grid grid;
    // The column's own format wins over the field's "#,##0", so 1234 shows as "1,234원".
    grid.setColumns({ { "CODE", "코드", 60 }, { "AMT", "금액", 90, "#,##0원" } });
    grid.setDataSet(&ds);
    // The handler tests the raw value, not the formatted text: 1234 turns red, while 50 leaves the
    // style unset and the model returns no foreground at all.
    grid.setDrawCellHandler([this](int row, int column, CellStyle &style) {
        if (column == 1 && ds.valueAt(row, 1).toLongLong() > 1000)
            style.foreground = Qt::red;
    });
    grid.setFixedColumns(1);
    grid.show();
    EXPECT_EQ(grid.model()->rowCount(), 3);
    EXPECT_EQ(grid.model()->headerData(1, Qt::Horizontal).toString(), "금액");
    EXPECT_EQ(grid.cellText(0, 1), "1,234원");
    EXPECT_EQ(grid.model()->index(0, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::red));
    EXPECT_FALSE(grid.model()->index(1, 1).data(Qt::ForegroundRole).isValid());
    EXPECT_EQ(grid.columnWidth(0), 60);

    // The current row is kept in step both ways: selecting in the grid moves the data set, and
    // moving the data set selects in the grid.
    grid.setCurrentIndex(grid.model()->index(2, 0));
    EXPECT_EQ(ds.fieldByName("CODE").asString(), "C");
    ds.first();
    EXPECT_EQ(grid.currentIndex().row(), 0);

    QSignalSpy titles(&grid, &Grid::titleClicked);
    // Five pixels past the section's left edge lies inside the second title, wherever the first
    // column's width puts it.
    QTest::mouseClick(grid.horizontalHeader()->viewport(), Qt::LeftButton, {},
        QPoint(grid.horizontalHeader()->sectionViewportPosition(1) + 5, 5));
    ASSERT_EQ(titles.count(), 1);
    EXPECT_EQ(titles.at(0).at(0).toInt(), 1);

    ds.append();
    ds.fieldByName("CODE").setAsString("D");
    ds.post();
    EXPECT_EQ(grid.model()->rowCount(), 4);
    ds.close();
    EXPECT_EQ(grid.model()->rowCount(), 0);
}

// The sum reads "1,500" with its separator, takes "x" as nothing and goes beyond 32 bits:
// 3000000000 + 1500 = 3,000,001,500. The count is of rows, as the cells of its own column are
// never filled.
TEST(MemGrid, CellsRowStatesAndFooters)
{
    MemGrid g;
    g.setColumns({ MemColumn("이름", 80), MemColumn("금액", 90, MemDataType::Long, "#,##0", FooterKind::Sum),
        MemColumn("건수", 50, MemDataType::String, {}, FooterKind::Count) });
    g.setFooterVisible(true);
    for (const auto &[name, amt] :
        QList<QPair<QString, QString>> { { "가", "3000000000" }, { "나", "1,500" }, { "다", "x" } }) {
        const int r = g.appendRow();
        g.setText(r, 0, name);
        g.setText(r, 1, amt);
        g.setRowState(r, MemGrid::Existing);
    }
    g.recalcFooters();
    EXPECT_EQ(g.footerText(1), "3,000,001,500");
    EXPECT_EQ(g.footerText(2), "3");
    EXPECT_EQ(g.model()->index(1, 1).data().toString(), "1,500");

    // Attached after the filling, so that only the edit made through the model is counted.
    QSignalSpy changed(&g, &MemGrid::valueChanged);
    g.clearRowStates();
    // An edit through the model marks its row Existing again after the states were cleared; the
    // other rows stay at None.
    g.model()->setData(g.model()->index(0, 0), "갑");
    EXPECT_EQ(g.rowState(0), MemGrid::Existing);
    EXPECT_EQ(g.rowState(1), MemGrid::None);
    EXPECT_EQ(changed.count(), 1);

    // The order is numeric: compared as text, "x" would come first in descending order, not
    // 3000000000.
    g.sortByColumn(1, Qt::DescendingOrder);
    EXPECT_EQ(g.text(0, 0), "갑");
    EXPECT_EQ(g.rowState(0), MemGrid::Existing) << "states travel with their rows";
    QSignalSpy deleting(&g, &MemGrid::rowDeleting);
    g.deleteRow(0);
    EXPECT_EQ(deleting.count(), 1);
    // Deleting a row updates the footers without a call to recalcFooters().
    EXPECT_EQ(g.footerText(1), "1,500");
    g.setRowCount(0);
    EXPECT_EQ(g.footerText(2), "0");
}

// An error sink that records what reaches it.
class Sink : public QWidget, public ErrorSink
{
public:
    void ShowErrorDialog(QObject *sender, std::exception_ptr) override { senders << sender; }
    bool acceptsErrors() const override { return open; }
    QList<QObject *> senders;
    bool open = true;
};

// An error goes to the sink among the sender's parents, else to the registered sink, else to the
// fallback. A sink that does not accept errors is passed over.
TEST(ErrorReporter, RoutesToTheNearestOpenSink)
{
    Sink a, b;
    auto *child = new QWidget(&a);
    int fallback = 0;
    ErrorReporter::setFallback([&](QObject *, std::exception_ptr) { ++fallback; });
    ErrorReporter::registerSink(&b, &b);

    guard(child, [] { throw std::runtime_error("x"); });
    EXPECT_EQ(a.senders, QList<QObject *> { child });
    QObject loose;
    guard(&loose, [] { throw std::runtime_error("x"); });
    EXPECT_EQ(b.senders, QList<QObject *> { &loose });

    // A silent abort ends the guarded call without being reported, so the count stays at 1.
    guard(child, [] { silentAbort(); });
    EXPECT_EQ(a.senders.size(), 1);

    a.open = false;
    b.open = false;
    guard(child, [] { throw std::runtime_error("x"); });
    guard(&loose, [] { throw std::runtime_error("x"); });
    EXPECT_EQ(fallback, 2);
    EXPECT_EQ(a.senders.size(), 1);
    EXPECT_EQ(b.senders.size(), 1);
    // Both sinks and the counter are locals; left registered, they would be dangling for later
    // tests.
    ErrorReporter::registerSink(nullptr, nullptr);
    ErrorReporter::setFallback(nullptr);
}

TEST(WaitWindow, ShowsTextAndProgressUntilHidden)
{
    Dialogs::instance().showWaitWindow("자료를 읽고 있습니다.");
    // The window is not handed out by the call that shows it, so it is searched for among the
    // top-level widgets.
    auto *wait = qobject_cast<WaitWindow *>(QApplication::topLevelWidgets().isEmpty() ? nullptr : [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (qobject_cast<WaitWindow *>(w))
                return w;
        return static_cast<QWidget *>(nullptr);
    }());
    ASSERT_NE(wait, nullptr);
    EXPECT_EQ(wait->windowTitle(), "처리중...");
    EXPECT_EQ(wait->findChild<QLabel *>("panWait")->text(), "자료를 읽고 있습니다.");
    EXPECT_TRUE(wait->isVisible());
    {
        // The guard takes over the window already open and changes its text, and progress() leaves
        // that text alone.
        WaitWindowGuard again("두번째");
        again.progress(3, 10);
        EXPECT_EQ(wait->text(), "두번째");
    }
    // Showing is not counted: the window was shown twice, yet the end of the one guard is enough
    // to remove it. The pointer found above is not used from here on.
    QApplication::processEvents();
    for (QWidget *w : QApplication::topLevelWidgets())
        EXPECT_EQ(qobject_cast<WaitWindow *>(w), nullptr);
}

} // namespace
