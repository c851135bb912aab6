#include "platform/widgets/WindowPlacement.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

using insa::widgets::placeReadableCentred;
using insa::widgets::readableCentredGeometry;

namespace {

// 85 % of the available area in each direction, its centre on the area's centre (the area of a
// screen beside another, or below a panel, does not begin at 0,0).
TEST(WindowPlacement, ReadableSizeCentredOnTheAvailableArea)
{
    const struct
    {
        QRect available;
        QRect placed;
    } cases[] = {
        { QRect(0, 0, 1280, 1024), QRect(96, 77, 1088, 870) },
        { QRect(0, 32, 1920, 1048), QRect(144, 111, 1632, 890) },
        { QRect(1920, 0, 1024, 768), QRect(1997, 58, 870, 652) },
    };
    for (const auto &c : cases) {
        const QRect placed = readableCentredGeometry(c.available);
        EXPECT_EQ(placed, c.placed) << c.available.x() << "," << c.available.y();
        EXPECT_TRUE(c.available.contains(placed));
        EXPECT_LE(std::abs(placed.center().x() - c.available.center().x()), 1);
        EXPECT_LE(std::abs(placed.center().y() - c.available.center().y()), 1);
    }
}

// A window placed so shows there on the screen it opens from, not in the corner.
TEST(WindowPlacement, AWindowOpensCentredOnItsScreen)
{
    QWidget main;
    main.resize(800, 600);
    main.show();
    QWidget viewer(&main, Qt::Window);
    placeReadableCentred(&viewer);
    viewer.show();
    QApplication::processEvents();
    const QRect available = main.screen()->availableGeometry();
    EXPECT_EQ(viewer.geometry(), readableCentredGeometry(available));
    EXPECT_NE(viewer.geometry().topLeft(), available.topLeft());
}

} // namespace
