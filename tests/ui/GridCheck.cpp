/*
 * Runs a cVFCheckGrid on a real grid and checks its layout, cursor, check codes and the text box
 * it keeps in step. An item takes three neighbouring cells: picture, hidden check cell, name. The
 * list counts rows and columns from 0 without the grid's header row and column, so its cell (0, 5)
 * is the grid's (1, 6), and both ways of counting appear in the tests. CheckWindow builds the list
 * in the order source grid, text box, Reset, items, column count, Refresh, then records the
 * signals that follow.
 */
#include "support/TestSupport.h"
#include "ui/cGridView.h"
#include "ui/cVFCheckGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {
struct CheckWindow
{
    // Declared before check, so it is destroyed after it: the list goes first, and the grid and
    // text box it was given are deleted with the window afterwards.
    QWidget window;
    cGridView *grid = new cGridView(&window);
    QLineEdit *box = new QLineEdit(&window);
    cVFCheckGrid check;
    QList<std::pair<QString, bool>> checked;
    int exits = 0;

    CheckWindow(const QStringList &names, int columnCount)
    {
        grid->setGeometry(0, 0, 900, 200);
        box->setGeometry(0, 210, 300, 24);
        check.SetSourceVSFlexGridL(grid);
        check.SetSyncTextBox(box);
        check.Reset();
        for (int i = 0; i < names.size(); ++i)
            check.CheckItems()->Add(QString::number(i + 1), names[i]);
        check.SetColumnCount(columnCount);
        check.Refresh();
        // Connected after the first Refresh, so checked and exits hold nothing that building the
        // list may have emitted.
        QObject::connect(&check, &cVFCheckGrid::ItemChecked,
                         [this](QString &name, bool &value) { checked << std::make_pair(name, value); });
        QObject::connect(&check, &cVFCheckGrid::ExitFocus, [this](short &, short &) { ++exits; });
        window.resize(920, 260);
        window.show();
        grid->setFocus();
    }
    // Takes the list's own cell numbers. The model has no header row, so row is used as it is,
    // while col needs 1 added for the grid's fixed column: Click(0, 3) aims at grid column 4, the
    // picture cell of item 2.
    void Click(int row, int col)
    {
        const QRect r = grid->visualRect(grid->GridModel()->index(row, grid->LogicalOf(col + 1)));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
    }
    void Key(int key, Qt::KeyboardModifiers mods = {}) { QTest::keyClick(grid, Qt::Key(key), mods); }
};

QStringList Names(int n)
{
    QStringList l;
    for (int i = 1; i <= n; ++i)
        l << QStringLiteral("項目%1").arg(i);
    return l;
}
} // namespace

TEST(GridCheck, TenItemsInFourColumns)
{
    CheckWindow w(Names(10), 4);
    EXPECT_EQ(w.grid->Rows() - 1, 3);
    EXPECT_EQ(w.grid->Cols() - 1, 12);
    // Item 9 has index 8: 8 / 4 gives row 2 and 8 % 4 gives slot 0, whose name cell is 0 * 3 + 2 =
    // 2. Item 10 is one slot further, at column 5.
    EXPECT_EQ(w.check.NameCellOf(QStringLiteral("9")), (QPair<int, int>{2, 2}));
    EXPECT_EQ(w.check.NameCellOf(QStringLiteral("10")), (QPair<int, int>{2, 5}));
    EXPECT_EQ(w.grid->TextMatrix(3, 9), QString()); // the last two slots of row 2 stay empty
    EXPECT_EQ(w.grid->ColWidth(2), 0);              // the check cell is hidden
    EXPECT_EQ(w.grid->ColWidth(1), 16 * 15);
}

TEST(GridCheck, NamelessLastItemHidesItsRow)
{
    // With two columns the nameless item 2 ends the first row, and that hides the whole row, item
    // 1 included. The item still exists under a placeholder name, which the signal reports but the
    // text box leaves out.
    CheckWindow w({QStringLiteral("A"), QString(), QStringLiteral("C"), QStringLiteral("D")}, 2);
    EXPECT_EQ(w.grid->TextMatrix(1, 6), QStringLiteral("(名称未設定)"));
    EXPECT_EQ(w.grid->RowHeight(1), 0);
    EXPECT_EQ(w.grid->RowHeight(2), 18 * 15);
    w.check.ToggleItem(0, 4); // checking it adds nothing to the text box
    EXPECT_EQ(w.box->text(), QString());
    ASSERT_EQ(w.checked.size(), 1);
    EXPECT_EQ(w.checked[0].first, QStringLiteral("(名称未設定)"));
}

TEST(GridCheck, ClickAnywhereOnAnItemToggles)
{
    // A column count of 0 puts the three items in one row, with name cells at columns 2, 5 and 8.
    CheckWindow w(Names(3), 0);
    w.Click(0, 3); // picture cell of item 2
    EXPECT_EQ(w.check.ShortCheckCode(), QStringLiteral("010"));
    // The click was on column 3, yet the cursor rests on the name cell of the same item.
    EXPECT_EQ(w.check.CurrentCol(), 5);
    ASSERT_EQ(w.checked.size(), 1);
    EXPECT_EQ(w.checked[0], std::make_pair(QStringLiteral("項目2"), true));
    EXPECT_EQ(w.box->text(), QStringLiteral("項目2"));
    EXPECT_EQ(w.check.CheckItems()->Item(2)->Action(), 1);
    w.Click(0, 8); // name cell of item 3
    EXPECT_EQ(w.box->text(), QStringLiteral("項目2、項目3"));

    w.check.SetLocked(true);
    // A locked list ignores both the click and the space bar. The cursor set by this click is what
    // lets the space bar tick item 1 once the lock is off.
    w.Click(0, 0);
    EXPECT_EQ(w.check.ShortCheckCode(), QStringLiteral("011"));
    EXPECT_EQ(w.check.CurrentCol(), 2); // the cursor still moves
    w.Key(Qt::Key_Space);
    EXPECT_EQ(w.check.ShortCheckCode(), QStringLiteral("011"));
    w.check.SetLocked(false);
    w.Key(Qt::Key_Space);
    EXPECT_EQ(w.check.ShortCheckCode(), QStringLiteral("111"));
}

TEST(GridCheck, KeysMoveOverNameCellsAndExitAtTheEnds)
{
    CheckWindow w(Names(6), 4); // row 0 full, row 1 holds two items
    w.check.RefreshFocus();
    EXPECT_EQ(w.check.CurrentCol(), 2);
    w.Key(Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(w.exits, 1);
    w.Key(Qt::Key_Right);
    EXPECT_EQ(w.check.CurrentCol(), 5);
    w.Key(Qt::Key_Left);
    EXPECT_EQ(w.check.CurrentCol(), 2);
    // Column 11 is the name cell of the fourth and last slot, 3 * 3 + 2.
    w.check.SetCurrentCell(0, 11);
    w.Key(Qt::Key_Return); // end of a full row: first item of the next row
    EXPECT_EQ(w.check.CurrentRow(), 1);
    EXPECT_EQ(w.check.CurrentCol(), 2);
    w.Key(Qt::Key_Right);
    EXPECT_EQ(w.check.CurrentCol(), 5);
    w.Key(Qt::Key_Right); // onto an empty slot: refused
    EXPECT_EQ(w.check.CurrentCol(), 5);
    // Enter and the arrows differ at the end of the items: Right onto the empty slot did nothing,
    // while Enter from the same cell raises ExitFocus, the second one after Shift+Enter on the
    // first item.
    w.Key(Qt::Key_Return); // the next slot is empty
    EXPECT_EQ(w.exits, 2);
    w.check.SetCurrentCell(0, 8);
    w.Key(Qt::Key_Down); // into an empty slot: refused
    EXPECT_EQ(w.check.CurrentRow(), 0);
    w.check.SetCurrentCell(1, 2);
    w.Key(Qt::Key_Return, Qt::ShiftModifier); // first slot of a later row: last item of the row above
    EXPECT_EQ(w.check.CurrentRow(), 0);
    EXPECT_EQ(w.check.CurrentCol(), 11);
}

// Tab and Shift+Tab leave the list for the window's next and previous field from any item, as the other fields of a
// window's order do; the cursor stays where it was.
TEST(GridCheck, TabAndShiftTabLeaveTheListFromAnyItem)
{
    CheckWindow w(Names(6), 4);
    auto *before = new QLineEdit(&w.window);
    before->setGeometry(320, 210, 100, 24);
    before->show();
    QWidget::setTabOrder(before, w.grid);
    QWidget::setTabOrder(w.grid, w.box);
    // QApplication::focusWidget() reports the focus of the active window, so the checks below need
    // this window to be active.
    QApplication::setActiveWindow(&w.window);
    struct Case
    {
        int row, col;
        Qt::KeyboardModifiers mods;
        QWidget *next;
    };
    for (const Case &c :
         {Case{0, 2, {}, w.box}, Case{0, 5, {}, w.box}, Case{1, 5, {}, w.box}, Case{0, 2, Qt::ShiftModifier, before},
          Case{1, 2, Qt::ShiftModifier, before}, Case{1, 5, Qt::ShiftModifier, before}}) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col << (c.mods ? " Shift+Tab" : " Tab"));
        // The Tab of the previous case moved the focus away, so it is brought back before the
        // cursor is placed.
        w.grid->setFocus(Qt::MouseFocusReason);
        w.check.SetCurrentCell(c.row, c.col);
        ASSERT_EQ(QApplication::focusWidget(), w.grid);
        w.Key(Qt::Key_Tab, c.mods);
        EXPECT_EQ(QApplication::focusWidget(), c.next);
        EXPECT_EQ(w.check.CurrentRow(), c.row);
        EXPECT_EQ(w.check.CurrentCol(), c.col);
    }
    // Tab leaves through the window's tab order and not through the ExitFocus signal.
    EXPECT_EQ(w.exits, 0);
}

TEST(GridCheck, AMoveOntoAnEmptySlotIsRefusedBeforeTheListScrolls)
{
    CheckWindow w(Names(6), 4); // row 1 holds two items
    // Narrow enough that the columns do not fit and the grid has to scroll sideways.
    w.grid->setGeometry(0, 0, 140, 200);
    QApplication::processEvents();
    w.check.SetCurrentCell(1, 5);
    // ShowCell counts as the grid does: (2, 6) is the list's cell (1, 5), where the cursor was
    // just put. The scroll value read next is the one that a refused move must leave alone.
    w.grid->ShowCell(2, 6);
    const int x = w.grid->horizontalScrollBar()->value();
    // The empty slot's name cell lies beyond the right edge.
    const int empty = w.grid->LogicalOf(9);
    // If the empty slot were already in view, moving there would not scroll and the checks below
    // would pass without proving anything.
    ASSERT_GT(w.grid->columnViewportPosition(empty) + w.grid->columnWidth(empty), w.grid->viewport()->width());
    const struct
    {
        const char *how;
        std::function<void()> move;
    } moves[] = {
        {"Right", [&] { w.Key(Qt::Key_Right); }},
        {"code", [&] { w.grid->SetCurrentCell(2, 9); }},
    };
    for (const auto &m : moves) {
        m.move();
        EXPECT_EQ(w.check.CurrentRow(), 1) << m.how;
        EXPECT_EQ(w.check.CurrentCol(), 5) << m.how;
        EXPECT_EQ(w.grid->horizontalScrollBar()->value(), x) << m.how;
    }
    // A key going up lets the list scroll again.
    w.Key(Qt::Key_Left);
    w.check.SetCurrentCell(0, 11);
    EXPECT_GT(w.grid->horizontalScrollBar()->value(), x);
}

TEST(GridCheck, FindMarksTheItemAndCheckAllSyncsTheBox)
{
    CheckWindow w({QStringLiteral("南向き"), QStringLiteral("南東向き"), QStringLiteral("角地")}, 0);
    EXPECT_TRUE(w.check.FindText(QStringLiteral("角")));
    // FindIndex counts items from 1, so 0 is free to mean that nothing was found.
    EXPECT_EQ(w.check.FindIndex(), 3);
    EXPECT_EQ(w.check.CurrentCol(), 8);
    EXPECT_EQ(w.grid->CellBackColor(1, 9), QColor(255, 255, 0));
    EXPECT_FALSE(w.check.FindText(QStringLiteral("x")));
    EXPECT_EQ(w.check.FindIndex(), 0);

    w.check.CheckAll();
    EXPECT_EQ(w.box->text(), QStringLiteral("南向き、南東向き、角地"));
    // CheckAll leaves the item's Action at 0, unlike a click on an item, which sets it to 1.
    EXPECT_EQ(w.check.CheckItems()->Item(1)->Action(), 0);
    // The code is shorter than the list. Undo reads the missing places as unchecked, so "01" comes
    // back as "010" for three items.
    w.check.SetUndoCheckCode(QStringLiteral("01"));
    w.check.SetUndoCheckText(QStringLiteral("南東向き"));
    w.check.Undo();
    EXPECT_EQ(w.check.ShortCheckCode(), QStringLiteral("010"));
    EXPECT_EQ(w.box->text(), QStringLiteral("南東向き"));
}

TEST(GridCheck, DisabledLookSurvivesRefreshButTheGridIsEnabled)
{
    CheckWindow w(Names(2), 0);
    w.check.SetCheckCode(QStringLiteral("1"));
    w.check.SetEnabled(false);
    EXPECT_FALSE(w.grid->isEnabled());
    // Refresh enables the grid widget again but keeps the list's disabled text colour. Only
    // SetEnabled(true) brings back the red of the checked item 1.
    w.check.Refresh();
    EXPECT_TRUE(w.grid->isEnabled());
    EXPECT_EQ(w.grid->CellForeColor(1, 3), w.grid->palette().color(QPalette::Disabled, QPalette::Text));
    w.check.SetEnabled(true);
    EXPECT_EQ(w.grid->CellForeColor(1, 3), QColor(255, 0, 0));
}

TEST(GridCheck, WithoutAListEveryCodeAsksForTheNamesFirst)
{
    CheckWindow w(Names(1), 0);
    w.check.SetCheckItems(nullptr);
    // The expected messages are registered before the calls that raise them. Without a list the
    // calls below return empty or false, and Refresh leaves just the fixed column.
    TestSupport::Script().Expect(QStringLiteral("先に項目名を設定してください"), Mb::OK, true);
    TestSupport::Script().Expect(QStringLiteral("先に項目を設定してください"), Mb::OK);
    EXPECT_EQ(w.check.CheckCode(), QString());
    EXPECT_FALSE(w.check.Modified(0));
    w.check.Refresh();
    EXPECT_EQ(w.grid->Cols(), 1);
    w.check.CheckAll();
    EXPECT_FALSE(w.check.FindText(QStringLiteral("a")));
}

TEST(GridCheck, AGridGivenUpNoLongerMovesTheCursor)
{
    CheckWindow w(Names(4), 4);
    cGridView *old = w.grid;
    auto *other = new cGridView(&w.window);
    other->setGeometry(0, 0, 900, 200);
    w.check.SetSourceVSFlexGridL(other);
    w.check.Refresh();
    w.check.SetCurrentCell(0, 5);
    // The old grid gets a data row and twelve data columns of its own, so that cell (1, 1) exists.
    // Its cursor then stays on column 1: the list neither follows it nor moves it on to a name
    // cell.
    old->SetRows(2);
    old->SetCols(13);
    old->SetCurrentCell(1, 1); // a picture cell of the grid the list has left
    EXPECT_EQ(w.check.CurrentRow(), 0);
    EXPECT_EQ(w.check.CurrentCol(), 5);
    EXPECT_EQ(old->Col(), 1);
}
