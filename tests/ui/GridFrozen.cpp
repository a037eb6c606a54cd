// A grid with frozen columns, scrolled sideways: the mouse on the frozen cells and headers reaches the grid's and
// the windows' handlers as on the rest of the grid, and the keys follow a click there.
#include "support/TestSupport.h"
#include "ui/cGridView.h"
#include "ui/mAlignMenu.h"

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

namespace {
// Records what a window watching the grid's viewport sees: the cell under each mouse press.
struct ViewportWatch : QObject
{
    cGridView *grid;
    QList<QModelIndex> pressed;
    explicit ViewportWatch(cGridView *g) : grid(g) { g->viewport()->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress)
            pressed << grid->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        return false;
    }
};

struct GridFrozen : ::testing::Test
{
    cGridView grid;
    QWidget *cells = nullptr, *header = nullptr; // what lies under the pointer over the frozen part

    void SetUp() override
    {
        TestSupport::BeginTest();
        grid.SetCols(7);
        grid.SetRows(31);
        for (int c = 1; c <= 6; ++c) {
            grid.SetColKey(c, QStringLiteral("K%1").arg(c));
            grid.SetTextMatrix(0, c, QStringLiteral("列%1").arg(c));
            grid.SetColWidth(c, 1500);
            for (int r = 1; r <= 30; ++r)
                grid.SetTextMatrix(r, c, QStringLiteral("%1-%2").arg(r, 2, 10, QLatin1Char('0')).arg(c));
        }
        grid.GridModel()->ColumnRef(grid.LogicalOf(1)).select = true;
        grid.SetAlignMenu(false);
        grid.setContextMenuPolicy(Qt::CustomContextMenu);
        grid.setGeometry(300, 100, 400, 300);
        grid.show();
        QApplication::setActiveWindow(&grid);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
        grid.SetFrozenCols(2);
        grid.SetLeftCol(5);
        QApplication::processEvents();
        ASSERT_GT(grid.horizontalScrollBar()->value(), 0);
        cells = grid.childAt(CellPoint(4, 2));
        header = grid.childAt(HeaderPoint(1));
        ASSERT_TRUE(cells && header);
        ASSERT_NE(cells, grid.viewport());
        ASSERT_NE(header, grid.horizontalHeader()->viewport());
    }
    void TearDown() override { TestSupport::EndTest(); }

    // Where frozen cell (row, col) and frozen header col are shown, in the grid's coordinates, which are those of
    // the window.
    QPoint CellPoint(int row, int col) const
    {
        const int l = grid.LogicalOf(col);
        int x = grid.frameWidth() + grid.verticalHeader()->width();
        for (int c = 1; c < col; ++c)
            x += grid.columnWidth(grid.LogicalOf(c));
        x += grid.columnWidth(l) / 2;
        const int y = grid.viewport()->y() + grid.rowViewportPosition(row - 1) + grid.rowHeight(row - 1) / 2;
        return {x, y};
    }
    QPoint HeaderPoint(int col) const
    {
        QPoint p = CellPoint(1, col);
        p.setY(grid.frameWidth() + grid.horizontalHeader()->height() / 2);
        return p;
    }
    // The pointer goes through the window, as the desktop's does: a right press also asks for the context menu,
    // a second press soon after the first is a double click.
    QWindow *Win() { return grid.windowHandle(); }
    QModelIndex Cell(int row, int col) const { return grid.GridModel()->index(row - 1, grid.LogicalOf(col)); }
};

TEST_F(GridFrozen, MouseOnFrozenCellsReachesTheGrid)
{
    ViewportWatch watch(&grid);
    QSignalSpy clicked(&grid, &QAbstractItemView::clicked);
    QSignalSpy doubled(&grid, &QAbstractItemView::doubleClicked);
    QSignalSpy menu(&grid, &QWidget::customContextMenuRequested);
    QSignalSpy toggled(&grid, &cGridView::SelectToggled);

    QTest::mouseClick(Win(), Qt::LeftButton, {}, CellPoint(4, 2));
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][0].toModelIndex(), Cell(4, 2));
    EXPECT_EQ(grid.Row(), 4);
    EXPECT_EQ(grid.Col(), 2);
    ASSERT_EQ(watch.pressed.size(), 1);
    EXPECT_EQ(watch.pressed[0], Cell(4, 2));
    EXPECT_GT(grid.horizontalScrollBar()->value(), 0); // a frozen cell is in view as it is

    // The keys go to the grid.
    EXPECT_EQ(QApplication::focusWidget(), &grid);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(grid.Row(), 5);

    QTest::mouseDClick(Win(), Qt::LeftButton, {}, CellPoint(6, 2));
    ASSERT_EQ(doubled.count(), 1);
    EXPECT_EQ(doubled[0][0].toModelIndex(), Cell(6, 2));

    QTest::mouseClick(Win(), Qt::RightButton, {}, CellPoint(3, 1));
    ASSERT_EQ(menu.count(), 1);
    EXPECT_EQ(grid.indexAt(menu[0][0].toPoint()), Cell(3, 1));

    // The selection column toggles once per click.
    QTest::mouseClick(Win(), Qt::LeftButton, {}, CellPoint(2, 1));
    ASSERT_EQ(toggled.count(), 1);
    EXPECT_EQ(toggled[0][0].toInt(), 2);
    EXPECT_TRUE(toggled[0][1].toBool());
}

TEST_F(GridFrozen, MouseOnFrozenHeadersReachesTheGrid)
{
    QHeaderView *h = grid.horizontalHeader();
    h->setContextMenuPolicy(Qt::CustomContextMenu);
    QSignalSpy menu(h, &QWidget::customContextMenuRequested);
    QSignalSpy sorted(&grid, &cGridView::Sorted);
    QSignalSpy doubled(h, &QHeaderView::sectionDoubleClicked);

    QTest::mouseClick(Win(), Qt::RightButton, {}, HeaderPoint(2));
    ASSERT_EQ(menu.count(), 1);
    EXPECT_EQ(h->logicalIndexAt(menu[0][0].toPoint()), grid.LogicalOf(2));

    // Ascending, then descending.
    QTest::mouseClick(Win(), Qt::LeftButton, {}, HeaderPoint(2));
    QTest::mouseClick(Win(), Qt::LeftButton, {}, HeaderPoint(2));
    EXPECT_EQ(sorted.count(), 2);
    EXPECT_EQ(grid.TextMatrix(1, 2), QStringLiteral("30-2"));

    QTest::mouseDClick(Win(), Qt::LeftButton, {}, HeaderPoint(1));
    ASSERT_GE(doubled.count(), 1);
    EXPECT_EQ(doubled.last()[0].toInt(), grid.LogicalOf(1));
}

// The alignment menu of a frozen column opens under that column where it is shown.
TEST_F(GridFrozen, AlignMenuOpensUnderTheFrozenColumn)
{
    QHeaderView *h = grid.horizontalHeader();
    h->setContextMenuPolicy(Qt::CustomContextMenu);
    QMenu menu;
    menu.addAction(QStringLiteral("左寄せ"))->setData(1);
    QObject::connect(h, &QWidget::customContextMenuRequested, &menu, [&](const QPoint &pos) {
        mAlignMenu::ShowAlignMenu(grid, menu, h->visualIndex(h->logicalIndexAt(pos)) + 1, QPoint());
    });
    QTest::mouseClick(Win(), Qt::RightButton, {}, HeaderPoint(2));
    ASSERT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.pos(), h->mapToGlobal(QPoint(grid.columnWidth(grid.LogicalOf(1)), h->height())));
    menu.hide();
}
} // namespace
