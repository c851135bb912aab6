#include "platform/data/DataSet.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/TextFit.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <gtest/gtest.h>

using namespace insa;
using namespace insa::widgets;

namespace {

// A grid of five columns over a dataset of three records: 코드, then four amounts.
class GridBandsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ds.addField("CODE", data::FieldType::String, 4);
        for (const char *name : { "A", "B", "C", "D" })
            ds.addField(name, data::FieldType::LargeInt);
        ds.createDataSet();
        for (int r = 0; r < 3; ++r) {
            ds.append();
            ds.fieldByName("CODE").setAsString(QString::number(r));
            ds.post();
        }
        grid.setColumns(
            { { "CODE", "코드", 60 }, { "A", "가", 70 }, { "B", "나", 80 }, { "C", "다", 90 }, { "D", "라", 100 } });
        grid.setDataSet(&ds);
    }

    int headerHeight() const { return grid.horizontalHeader()->sizeHint().height(); }

    data::DataSet ds;
    Grid grid;
};

// The band row adds one line of header text while a captioned group is shown; otherwise the
// header is the plain one of a table view over the same columns.
TEST_F(GridBandsTest, BandRowAddsOneLineOnlyForShownCaptions)
{
    QTableView plain;
    plain.setModel(grid.model());
    const int plainHeight = plain.horizontalHeader()->sizeHint().height();
    ASSERT_EQ(headerHeight(), plainHeight);

    const struct
    {
        const char *name;
        QVector<GridBand> bands;
        bool shown;
        bool bandRow;
    } cases[] = {
        { "no groups", {}, true, false },
        { "captioned group", { { "금액", 1, 3, {} } }, true, true },
        { "captioned group switched off", { { "금액", 1, 3, {} } }, false, false },
        { "tint without caption", { { "", 1, 3, QColor(255, 240, 200) } }, true, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        grid.setBands(c.bands);
        grid.setBandsVisible(c.shown);
        if (c.bandRow) {
            EXPECT_GT(headerHeight(), plainHeight);
            EXPECT_LE(headerHeight(), 2 * plainHeight);
            EXPECT_EQ(grid.bandRect(1).height(), headerHeight() - plainHeight);
        } else {
            EXPECT_EQ(headerHeight(), plainHeight);
            EXPECT_TRUE(grid.bandRect(1).isEmpty());
        }
        // The view lays its header out at that height.
        grid.resize(400, 200);
        grid.show();
        EXPECT_EQ(grid.horizontalHeader()->height(), headerHeight());
    }

    // The same columns again keep the groups; other columns drop them, their positions meant the
    // old ones.
    grid.setBands({ { "금액", 1, 3, {} } });
    grid.setColumns(grid.columns());
    EXPECT_EQ(grid.bands().size(), 1);
    grid.setColumns(grid.columns().mid(0, 3));
    EXPECT_TRUE(grid.bands().isEmpty());
    EXPECT_EQ(headerHeight(), plainHeight);
    EXPECT_EQ(grid.horizontalHeader()->height(), plainHeight);
}

// The caption spans the shown columns of its group that stand side by side, in the header's
// viewport: it follows their widths, hiding, moves and the sideways scrolling.
TEST_F(GridBandsTest, CaptionFollowsWidthsHidingMovesAndScrolling)
{
    grid.setBands({ { "금액", 1, 3, {} } });
    grid.resize(260, 200);
    grid.show();
    QHeaderView *header = grid.horizontalHeader();
    const auto span = [&](std::initializer_list<int> columns) {
        int width = 0;
        for (int c : columns)
            width += grid.columnWidth(c);
        return QRect(header->sectionViewportPosition(*columns.begin()), 0, width, grid.bandRect(1).height());
    };

    EXPECT_TRUE(grid.bandRect(0).isEmpty());
    EXPECT_TRUE(grid.bandRect(4).isEmpty());
    EXPECT_EQ(grid.bandRect(1), span({ 1, 2, 3 }));
    EXPECT_EQ(grid.bandRect(3), grid.bandRect(1));

    grid.setColumnWidth(2, 130);
    EXPECT_EQ(grid.bandRect(1), span({ 1, 2, 3 }));

    grid.setColumnHidden(2, true);
    EXPECT_EQ(grid.bandRect(1), span({ 1, 3 }));
    EXPECT_TRUE(grid.bandRect(2).isEmpty());
    grid.setColumnHidden(2, false);

    // Moving 다 behind 라 splits the group: each part carries the caption over itself.
    header->moveSection(header->visualIndex(3), header->visualIndex(4));
    EXPECT_EQ(grid.bandRect(1), span({ 1, 2 }));
    EXPECT_EQ(grid.bandRect(3), span({ 3 }));
    header->moveSection(header->visualIndex(3), 3);

    const QRect before = grid.bandRect(1);
    grid.horizontalScrollBar()->setValue(1);
    EXPECT_LT(grid.bandRect(1).x(), before.x());
    EXPECT_EQ(grid.bandRect(1), span({ 1, 2, 3 }));
}

// A caption wider than its shown columns widens them evenly; other columns keep their width.
TEST_F(GridBandsTest, WideCaptionWidensItsColumns)
{
    grid.setColumns({ { "CODE", "코드", 60 }, { "A", "가", 30 }, { "B", "나", 30 }, { "C", "다", 30 } });
    const QString caption = QStringLiteral("비과세근로소득(복리후생) 합계");
    grid.setBands({ { caption, 1, 2, {} } });
    const int a = grid.columnWidth(1), b = grid.columnWidth(2);
    EXPECT_GE(a + b, textWidth(&grid, caption));
    EXPECT_LE(std::abs(a - b), 1);
    EXPECT_EQ(grid.columnWidth(3), 30);
    EXPECT_EQ(grid.columnWidth(0), 60);

    // Without the band row the columns keep their declared widths.
    grid.setBandsVisible(false);
    EXPECT_EQ(grid.columnWidth(1), 30);
}

// Cells and titles take the column's colour, else its group's; the draw handler has the last word.
TEST_F(GridBandsTest, ColumnsAndGroupsTintTheirCells)
{
    const QColor own(200, 220, 255), group(255, 240, 200), drawn(Qt::yellow);
    QVector<GridColumn> columns = grid.columns();
    columns[2].color = own;
    grid.setColumns(columns);
    grid.setBands({ { "", 1, 2, group }, { "무색", 3, 3, {} } });
    grid.setDrawCellHandler([&](int row, int column, CellStyle &style) {
        if (row == 2 && column == 1)
            style.background = drawn;
    });
    const struct
    {
        int row, column;
        QColor cell, title;
    } cases[] = {
        { 0, 0, {}, {} }, // outside every group
        { 0, 1, group, group },
        { 0, 2, own, own },
        { 0, 3, {}, {} }, // a group without colour
        { 2, 1, drawn, group },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << ',' << c.column);
        EXPECT_EQ(grid.model()->index(c.row, c.column).data(Qt::BackgroundRole).value<QColor>(), c.cell);
        EXPECT_EQ(grid.model()->headerData(c.column, Qt::Horizontal, Qt::BackgroundRole).value<QColor>(), c.title);
    }
}

} // namespace
