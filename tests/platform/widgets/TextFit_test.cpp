#include "platform/data/DataSet.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/MemGrid.h"
#include "platform/widgets/TextFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace insa;
using namespace insa::widgets;

namespace {

// A column is at least as wide as the widest line of its title; a wider declared width stays.
TEST(TextFit, GridColumnsGrowToTheirTitles)
{
    Grid grid;
    grid.setColumns({ { "D16", "16\n(월)", 10 }, { "CODE", "코드", 200 }, { "HIDDEN", "", 0 } });
    const int title = textWidth(&grid, QStringLiteral("(월)"));
    EXPECT_GT(grid.columnWidth(0), title);
    EXPECT_EQ(grid.columnWidth(1), 200);
    EXPECT_EQ(grid.columnWidth(2), 0);

    MemGrid mem;
    mem.setColumns({ MemColumn("전월이월연차", 20) });
    EXPECT_GT(mem.columnWidth(0), textWidth(&mem, QStringLiteral("전월이월연차")));

    // A grid asks for the width of its visible columns.
    EXPECT_GE(grid.sizeHint().width(), grid.columnWidth(0) + 200);
    EXPECT_LT(grid.sizeHint().width(), grid.columnWidth(0) + 200 + 60);
}

// A cell whose text is cut shows it whole in a tool tip; a cell that fits shows none.
TEST(TextFit, CutCellsShowTheirWholeText)
{
    data::DataSet ds;
    ds.addField("NAME", data::FieldType::String, 100);
    ds.createDataSet();
    const char *longName = "리조트운영본부─고객서비스팀─프런트─야간근무조─주말지원─시즌계약직";
    for (const char *name : { longName, "인사" }) {
        ds.append();
        ds.fieldByName("NAME").setAsString(QString::fromUtf8(name));
        ds.post();
    }
    Grid grid;
    grid.setColumns({ { "NAME", "부서", 60 } });
    grid.setDataSet(&ds);
    grid.resize(200, 120);
    grid.show();
    QApplication::processEvents();

    const auto tipAt = [&](int row) {
        QToolTip::hideText();
        const QPoint at = grid.visualRect(grid.model()->index(row, 0)).center();
        QHelpEvent help(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid.viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    EXPECT_EQ(tipAt(1), QString());
    EXPECT_EQ(tipAt(0), QString::fromUtf8(longName));
}

// Columns grow to the widest value of their rows in view, up to a limit, and never narrow: an employee
// number in a column declared too narrow shows whole; a long name stops at the limit (and shows
// in a tool tip); a hidden column, or one of width 0, stays.
TEST(TextFit, GridColumnsGrowToTheirValues)
{
    data::DataSet ds;
    for (const char *field : { "EMP_NO", "NAME", "WIDE", "HIDDEN", "ZERO" })
        ds.addField(field, data::FieldType::String, 200);
    ds.createDataSet();
    ds.append();
    ds.fieldByName("EMP_NO").setAsString(QStringLiteral("10000001"));
    ds.fieldByName("NAME").setAsString(QString(80, QChar(0xAC00)));
    ds.fieldByName("WIDE").setAsString(QStringLiteral("1"));
    ds.fieldByName("HIDDEN").setAsString(QStringLiteral("10000001"));
    ds.fieldByName("ZERO").setAsString(QStringLiteral("10000001"));
    ds.post();
    Grid grid;
    GridColumn hidden("HIDDEN", "숨김", 20);
    hidden.visible = false;
    grid.setColumns(
        { { "EMP_NO", "사원", 30 }, { "NAME", "성명", 60 }, { "WIDE", "넓게", 250 }, hidden, { "ZERO", "", 0 } });
    grid.setDataSet(&ds);
    QApplication::processEvents();
    EXPECT_GE(grid.columnWidth(0), textWidth(&grid, QStringLiteral("10000001")) + 6);
    EXPECT_LT(grid.columnWidth(0), 120);
    EXPECT_GT(grid.columnWidth(1), 60);
    EXPECT_LE(grid.columnWidth(1), 320);
    EXPECT_EQ(grid.columnWidth(2), 250);
    EXPECT_TRUE(grid.isColumnHidden(3));
    EXPECT_EQ(grid.columnWidth(4), 0);

    // A grid filled cell by cell grows once its rows are in.
    MemGrid mem;
    mem.setColumns({ MemColumn("사원", 30) });
    mem.setRowCount(2);
    mem.setText(1, 0, QStringLiteral("2026-01-31"));
    QApplication::processEvents();
    EXPECT_GE(mem.columnWidth(0), textWidth(&mem, QStringLiteral("2026-01-31")) + 6);
}

// A list held to a width beside the client grid (a department list) grows its values whole and its
// names only into the room they leave, so that no column is pushed out of it; a list free to widen
// grows its names too.
TEST(TextFit, AHeldListGrowsItsNamesOnlyIntoItsRoom)
{
    data::DataSet ds;
    for (const char *field : { "R_NAME", "EMP_CNT", "MARK" })
        ds.addField(field, data::FieldType::String, 200);
    ds.createDataSet();
    ds.append();
    ds.fieldByName("R_NAME").setAsString(QStringLiteral("하린그룹―하린리조트―리조트운영본부―고객서비스팀"));
    ds.fieldByName("EMP_CNT").setAsString(QStringLiteral("1234567"));
    ds.fieldByName("MARK").setAsString(QStringLiteral("Ｏ"));
    ds.post();
    const struct
    {
        const char *what;
        int maximum; // 0: free
        bool nameWhole;
    } cases[] = {
        { "held narrower than the path", 220, false },
        { "held wider than every column", 600, true },
        { "free", 0, true },
    };
    for (const auto &c : cases) {
        Grid grid;
        grid.setColumns({ { "R_NAME", "부서", 100 }, { "EMP_CNT", "인원", 20 }, { "MARK", "팀장", 35 } });
        if (c.maximum > 0)
            grid.setMaximumWidth(c.maximum);
        grid.setDataSet(&ds);
        QApplication::processEvents();
        const int name = textWidth(&grid, ds.fieldByName("R_NAME").asString());
        EXPECT_GE(grid.columnWidth(1), textWidth(&grid, QStringLiteral("1234567")) + 6) << c.what;
        EXPECT_EQ(grid.columnWidth(0) >= name + 6, c.nameWhole) << c.what << ' ' << grid.columnWidth(0);
        EXPECT_GT(grid.columnWidth(0), 100) << c.what;
        if (c.maximum > 0)
            EXPECT_LE(grid.sizeHint().width(), c.maximum) << c.what;
    }
}

// Check boxes keep their text's width in a crowded line; a group box's own minimum is raised for
// its title only, never lowered below what its contents need.
TEST(TextFit, TextsStayWholeInACrowdedLine)
{
    QWidget form;
    auto *line = new QHBoxLayout(&form);
    auto *check = new QCheckBox(QStringLiteral("전년도근태"), &form);
    line->addWidget(check);
    auto *wide = new QGroupBox(QStringLiteral("가족"), &form);
    auto *inside = new QHBoxLayout(wide);
    auto *content = new QWidget(wide);
    content->setFixedWidth(300);
    inside->addWidget(content);
    line->addWidget(wide);
    auto *titled = new QGroupBox(QStringLiteral("외국인단일세율적용 여부"), &form);
    line->addWidget(titled);

    keepTextsWhole(&form);
    EXPECT_GE(check->minimumWidth(), check->sizeHint().width());
    EXPECT_EQ(wide->minimumWidth(), 0);
    EXPECT_GE(wide->minimumSizeHint().width(), 300);
    EXPECT_GT(std::max(titled->minimumWidth(), titled->minimumSizeHint().width()), textWidth(titled, titled->title()));

    form.resize(50, 50);
    form.show();
    QApplication::processEvents();
    EXPECT_GE(check->width(), check->sizeHint().width());
    EXPECT_GE(wide->width(), 300);
}

} // namespace
