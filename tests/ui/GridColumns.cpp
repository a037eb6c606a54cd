// Property list columns, the cursor store on a plain grid and the row moves of ordered lists.
#include "core/SysFile.h"
#include "support/TestSupport.h"
#include "ui/cGridView.h"
#include "ui/mAlignMenu.h"
#include "ui/mVSFlex.h"

#include <QAction>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <gtest/gtest.h>

namespace {
// The order matters: key number i, counted from 0, belongs to grid column i + 1, because column 0
// is the grid's fixed column.
const QStringList kPropertyKeys = {QStringLiteral("物件番号"), QStringLiteral("種別"),       QStringLiteral("沿線"),
                                   QStringLiteral("駅名"),     QStringLiteral("地上階"),     QStringLiteral("建物面積"),
                                   QStringLiteral("土地面積"), QStringLiteral("接道方向3"),  QStringLiteral("管理費"),
                                   QStringLiteral("物件分類"), QStringLiteral("特選コード"), QStringLiteral("階建")};

// A property list with one column per key, the key also serving as the starting caption, so a
// caption that differs from its key was set by the code under test. Row 1 holds a single number,
// used to check the money format.
struct PropertyGrid
{
    cGridView view;
    PropertyGrid()
    {
        view.SetCols(int(kPropertyKeys.size()) + 1);
        view.SetRows(4);
        for (int c = 1; c <= kPropertyKeys.size(); ++c) {
            view.SetColKey(c, kPropertyKeys[c - 1]);
            view.SetTextMatrix(0, c, kPropertyKeys[c - 1]);
        }
        view.SetCellValue(1, view.ColIndex(QStringLiteral("管理費")), 15000.0);
    }
    // The key must be one of kPropertyKeys. ColIndex gives -1 for a key the grid does not have,
    // and the answer would then say nothing about a real column.
    bool Hidden(const char *key) const { return view.ColHidden(view.ColIndex(QString::fromUtf8(key))); }
    QString Caption(const char *key) const { return view.TextMatrix(0, view.ColIndex(QString::fromUtf8(key))); }
};

// The tests change global settings that the column rules read. The copy taken before a test is put
// back after it, so the order in which the tests run does not matter.
class GridColumns : public ::testing::Test
{
protected:
    void SetUp() override { saved = gSystemSettings; }
    void TearDown() override { gSystemSettings = saved; }
    SystemSettings saved;
};
} // namespace

TEST_F(GridColumns, KindRulesCaptionsAndColours)
{
    gDispMode = 1;
    gBCodeMode = 1;
    // The two captions that come from the settings are tried both ways: an empty name must blank
    // the caption of 沿線, and a filled one must replace that of 駅名.
    gTrainName = QString();
    gStationName = QStringLiteral("最寄駅");
    PropertyGrid g;
    mVSFlex::SetPropertyGridColumns(g.view, false, 1, false, false);
    EXPECT_EQ(g.Caption("地上階"), QStringLiteral("所在階"));
    EXPECT_EQ(g.Caption("建物面積"), QStringLiteral("専有面積"));
    EXPECT_EQ(g.Caption("沿線"), QString());
    EXPECT_EQ(g.Caption("駅名"), QStringLiteral("最寄駅"));
    EXPECT_TRUE(g.Hidden("土地面積"));
    EXPECT_TRUE(g.Hidden("接道方向3"));
    EXPECT_TRUE(g.Hidden("種別"));
    EXPECT_TRUE(g.Hidden("特選コード"));
    EXPECT_FALSE(g.Hidden("管理費"));
    EXPECT_EQ(g.view.ColWidth(0), 300);
    EXPECT_EQ(g.view.GridModel()->AlternateColor(), QColor(224, 224, 224));
    // The cell was given the number 15000.0. TextMatrix returns the text as displayed, with the
    // currency sign and the thousands separator that the column rules brought in.
    EXPECT_EQ(g.view.TextMatrix(1, g.view.ColIndex(QStringLiteral("管理費"))), QStringLiteral("￥15,000"));

    // The next call for kind 0 gives the captions and the land columns back.
    mVSFlex::SetPropertyGridColumns(g.view, true, 0, false, false);
    EXPECT_EQ(g.Caption("地上階"), QStringLiteral("地上階"));
    EXPECT_EQ(g.Caption("建物面積"), QStringLiteral("建物面積"));
    EXPECT_FALSE(g.Hidden("土地面積"));
    EXPECT_TRUE(g.Hidden("管理費"));
    EXPECT_TRUE(g.Hidden("階建"));
    EXPECT_EQ(g.view.GridModel()->AlternateColor(), QColor(192, 192, 255));

    // All kinds keep 種別 and the colour; kind 5 hides 種別 and applies no kind rule.
    mVSFlex::SetPropertyGridColumns(g.view, true, -1, false, false);
    EXPECT_FALSE(g.Hidden("種別"));
    EXPECT_FALSE(g.Hidden("階建"));
    // Kind -1 has no row colour of its own, so the grid keeps the one that the call for kind 0
    // left behind. Run on its own, this step would not find that colour.
    EXPECT_EQ(g.view.GridModel()->AlternateColor(), QColor(192, 192, 255));
    mVSFlex::SetPropertyGridColumns(g.view, true, 5, false, false);
    EXPECT_TRUE(g.Hidden("種別"));
    // The call for kind 0 had hidden 管理費. Kind 5 has no rule that shows or hides it, so finding it
    // visible proves that a call first undoes the hiding of earlier ones.
    EXPECT_FALSE(g.Hidden("管理費"));
}

TEST(KindColours, ListRowsGreyTheSecondKindWhereButtonsAndChoosersKeepItWhite)
{
    // The two functions part in two places. Kind 1 is grey as a row and white as a tint, and for
    // -1 and 5 the row colour is an invalid QColor, meaning none, while the tint is white.
    const struct
    {
        long kind;
        QColor row, tint;
    } cases[] = {{0, QColor(192, 192, 255), QColor(192, 192, 255)},
                 {1, QColor(224, 224, 224), QColor(Qt::white)},
                 {2, QColor(255, 192, 192), QColor(255, 192, 192)},
                 {3, QColor(255, 192, 255), QColor(255, 192, 255)},
                 {4, QColor(192, 255, 255), QColor(192, 255, 255)},
                 {-1, QColor(), QColor(Qt::white)},
                 {5, QColor(), QColor(Qt::white)}};
    for (const auto &c : cases) {
        EXPECT_EQ(mVSFlex::KindRowColor(c.kind), c.row) << c.kind;
        EXPECT_EQ(mVSFlex::KindTintColor(c.kind), c.tint) << c.kind;
    }
}

TEST_F(GridColumns, DisplayModeZeroHidesClassUnlessBrokerOrBuildingList)
{
    gDispMode = 0;
    // One grid serves all three cases on purpose: the first hides 物件分類, so the second passes only
    // if the call shows the column again.
    PropertyGrid g;
    struct Case
    {
        bool broker, building, hidden;
    } cases[] = {{false, false, true}, {true, false, false}, {false, true, false}};
    for (const Case &c : cases) {
        g.view.SetColHidden(g.view.ColIndex(QStringLiteral("駅名")), true); // the window's own hiding is undone
        mVSFlex::SetPropertyGridColumns(g.view, false, 0, c.broker, c.building);
        EXPECT_EQ(g.Hidden("物件分類"), c.hidden) << c.broker << c.building;
        EXPECT_FALSE(g.Hidden("駅名"));
    }
}

TEST_F(GridColumns, CursorByRowOnAShorterList)
{
    cGridView grid;
    grid.SetCols(3);
    grid.SetRows(11);
    grid.SetColKey(1, QStringLiteral("物件番号"));
    for (int r = 1; r <= 10; ++r)
        grid.SetTextMatrix(r, 1, QString::number(100 + r));
    // Away from both ends, so that neither a cursor that was never stored nor one reset to the
    // first row can pass for the stored one.
    grid.SetCurrentCell(9, 1);
    mVSFlex::GridPosition pos;
    // Mode 0 goes by row number. With no key passed, the key value is still filled in from the
    // cursor's row: row 9 holds 100 + 9 = 109.
    mVSFlex::StoreGridPosition(grid, pos, QStringLiteral("物件番号"), QString(), 0);
    EXPECT_EQ(pos.Row, 9);
    EXPECT_EQ(pos.KeyValue, 109);
    grid.SetRows(6); // the last rows were deleted
    mVSFlex::RestoreGridPosition(grid, pos, QStringLiteral("物件番号"), 0);
    // Six rows include the header, so the last one is row 5 and the stored row 9 is cut down to
    // it.
    EXPECT_EQ(grid.Row(), 5);
    // The cursor is on row 5 but the key passed is 103, which stands in row 3. Ending on row 3
    // shows that mode 2 follows the key and not the cursor.
    mVSFlex::StoreGridPosition(grid, pos, QStringLiteral("物件番号"), QStringLiteral("103"), 2);
    mVSFlex::RestoreGridPosition(grid, pos, QStringLiteral("物件番号"), 2);
    EXPECT_EQ(grid.Row(), 3);
}

// A remembered record that is gone, or a key that is no number, puts the cursor on row 1.
TEST_F(GridColumns, CursorByKeyFallsBackToTheFirstRow)
{
    struct Case
    {
        int mode;
        const char *key;
        qint32 keyValue;
        int row;
    };
    // The rows hold 101 to 110. "12ab" is read as far as its digits go, giving 12, and "ab" gives
    // 0; neither is in the list, nor is 999, so those three end on row 1. 107 is found in row 7.
    const Case cases[] = {{1, "999", 999, 1}, {2, "12ab", 12, 1}, {2, "ab", 0, 1}, {1, "107", 107, 7}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        cGridView grid;
        grid.SetCols(3);
        grid.SetRows(11);
        grid.SetColKey(1, QStringLiteral("物件番号"));
        for (int r = 1; r <= 10; ++r)
            grid.SetTextMatrix(r, 1, QString::number(100 + r));
        // Row 9 is no expected result, so a restore that left the cursor alone would fail in all
        // four cases.
        grid.SetCurrentCell(9, 1);
        mVSFlex::GridPosition pos;
        mVSFlex::StoreGridPosition(grid, pos, QStringLiteral("物件番号"), QString::fromUtf8(c.key), c.mode);
        EXPECT_EQ(pos.KeyValue, c.keyValue);
        mVSFlex::RestoreGridPosition(grid, pos, QStringLiteral("物件番号"), c.mode);
        EXPECT_EQ(grid.Row(), c.row);
    }
}

TEST_F(GridColumns, RowMovesSwapOrdersAndMarkItems)
{
    cGroupItems items;
    cGridView grid;
    grid.SetCols(4);
    grid.SetRows(7);
    grid.SetColKey(1, QStringLiteral("Name"));
    grid.SetColKey(2, QStringLiteral("Order"));
    grid.SetColKey(3, QStringLiteral("Key"));
    for (int r = 1; r <= 6; ++r) {
        const QString key = QStringLiteral("k%1").arg(r);
        // The item and its grid row share the same key and the same order number. A move has to
        // keep the two in step, which is why both are checked afterwards.
        items.Add(key, key)->SetOrder(r * 10);
        grid.SetTextMatrix(r, 1, key);
        grid.SetTextMatrix(r, 2, QString::number(r * 10));
        grid.SetTextMatrix(r, 3, key);
    }
    // The two numbers are the first and last row to be swapped with the row above: 5 with 4, 4
    // with 3, 3 with 2 and 2 with 1. Row 5 thus ends in row 1 and the others slip down by one.
    mVSFlex::MoveItemRowUp(items, grid, 5, 2); // to the top: four swaps
    QStringList names, orders;
    for (int r = 1; r <= 6; ++r) {
        names << grid.TextMatrix(r, 1);
        orders << grid.TextMatrix(r, 2);
    }
    EXPECT_EQ(names.join(QLatin1Char(',')), QStringLiteral("k5,k1,k2,k3,k4,k6"));
    // The order numbers stay with the rows while the names move, so the column still rises from 10
    // to 60. The items take over the number of their new row: k5 goes from 50 to 10, k4 from 40 to
    // 50.
    EXPECT_EQ(orders.join(QLatin1Char(',')), QStringLiteral("10,20,30,40,50,60"));
    EXPECT_EQ(items.Item(QStringLiteral("k5"))->Order(), 10);
    EXPECT_EQ(items.Item(QStringLiteral("k4"))->Order(), 50);
    // Bit 0 of Action is set on the five items whose order changed. k6 took no part in a swap and
    // stays at 0.
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(items.Item(QStringLiteral("k%1").arg(i))->Action() & 1, 1) << i;
    EXPECT_EQ(items.Item(QStringLiteral("k6"))->Action(), 0);
    EXPECT_EQ(grid.Row(), 1);

    // Row 1 has just the header above it and row 6 has nothing below it, so these calls must leave
    // the rows as they are instead of swapping with the header or running off the end.
    mVSFlex::MoveItemRowUp(items, grid, 1, 1);   // row 1 up: nothing
    mVSFlex::MoveItemRowDown(items, grid, 6, 6); // the last row down: nothing
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("k5"));
    EXPECT_EQ(grid.TextMatrix(6, 1), QStringLiteral("k6"));
    mVSFlex::MoveItemRowDown(items, grid, 1, 1);
    EXPECT_EQ(grid.TextMatrix(2, 1), QStringLiteral("k5"));
    EXPECT_EQ(grid.TextMatrix(2, 2), QStringLiteral("20"));
    EXPECT_EQ(grid.Row(), 2);
}

TEST_F(GridColumns, FillCellRectFramesInBlack)
{
    QImage img(10, 10, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // A QRect at 2 with size 5 covers pixels 2 to 6. The corners (2, 2) and (6, 6) therefore lie
    // on the frame, (4, 4) inside it and (8, 8) outside, where the white must survive.
    mVSFlex::FillCellRect(p, QRect(2, 2, 5, 5), QColor(0, 255, 0));
    // The painter is ended before the image is read, so that the drawing is complete.
    p.end();
    EXPECT_EQ(img.pixelColor(2, 2), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(6, 6), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(4, 4), QColor(0, 255, 0));
    EXPECT_EQ(img.pixelColor(8, 8), QColor(Qt::white));
}

TEST_F(GridColumns, StatusColumnsPaintTheirMark)
{
    cGridView grid;
    grid.SetCols(3);
    grid.SetRows(3);
    grid.SetColKey(1, QStringLiteral("物件分類"));
    grid.SetColKey(2, QStringLiteral("物件名"));
    // Both columns get the same value, so the difference in painting can only come from the column
    // key.
    grid.SetCellValue(1, 1, 1);
    grid.SetCellValue(1, 2, 1);
    grid.resize(300, 150);
    grid.show();
    const QImage img = grid.grab().toImage();
    // visualRect is relative to the viewport, but grab() pictures the whole widget including its
    // headers, hence the added viewport position. The model's (0, 0) is the grid's cell (1, 1),
    // and the pixel tested lies 9 pixels from the cell's left edge.
    const QPoint at = grid.visualRect(grid.GridModel()->index(0, 0)).center() + grid.viewport()->pos();
    EXPECT_EQ(img.pixelColor(at.x() - grid.columnWidth(0) / 2 + 9, at.y()), QColor(255, 255, 0));
    const QPoint other = grid.visualRect(grid.GridModel()->index(0, 1)).center() + grid.viewport()->pos();
    EXPECT_NE(img.pixelColor(other.x() - grid.columnWidth(1) / 2 + 9, other.y()), QColor(255, 255, 0));
}

// A column layout sets what it gives and keeps the grid's width and alignment where it gives none.
TEST(GridColumnLayout, SpecsFromTheFirstColumnOn)
{
    cGridView view;
    view.SetCols(5);
    // Set beforehand because the layout below gives column 3 neither a width nor an alignment, and
    // both must come through unchanged.
    view.SetColWidth(3, 1500);
    view.SetColAlignment(3, 7);
    // The layout starts at column 1 and the grid ends at column 4, so the fifth entry has no
    // column left. It is dropped without adding one, and its key stays unknown to the grid.
    view.SetColumns({{QStringLiteral("a"), QStringLiteral("A"), 900, 4},
                     {QStringLiteral("b"), QString(), -1, -1, true},
                     {QStringLiteral("c"), QStringLiteral("C")},
                     {QStringLiteral("d"), QStringLiteral("D"), 600, 1},
                     {QStringLiteral("beyond"), QStringLiteral("X"), 600}},
                    1);
    EXPECT_EQ(view.ColIndex(QStringLiteral("a")), 1);
    EXPECT_EQ(view.ColIndex(QStringLiteral("d")), 4);
    EXPECT_EQ(view.ColIndex(QStringLiteral("beyond")), -1);
    EXPECT_EQ(view.TextMatrix(0, 1), QStringLiteral("A"));
    EXPECT_EQ(view.TextMatrix(0, 2), QString());
    EXPECT_EQ(view.ColAlignment(1), 4);
    EXPECT_EQ(view.ColWidth(3), 1500);
    EXPECT_EQ(view.ColAlignment(3), 7);
    EXPECT_EQ(view.ColWidth(4), 600);
    EXPECT_TRUE(view.ColHidden(2));
    EXPECT_FALSE(view.ColHidden(3));
}

// A layout laid again over the same columns: the header alignment stays where none is given, and only the
// columns it marks show check boxes.
TEST(GridColumnLayout, HeaderAlignmentAndCheckBoxColumns)
{
    cGridView view;
    view.SetCols(3);
    view.SetColumns({{QStringLiteral("a"), QStringLiteral("A"), -1, -1, false, 4, true},
                     {QStringLiteral("b"), QStringLiteral("B"), -1, -1, false, 7}});
    EXPECT_EQ(view.FixedAlignment(1), 4);
    EXPECT_EQ(view.FixedAlignment(2), 7);
    EXPECT_TRUE(view.ColBoolean(1));
    EXPECT_FALSE(view.ColBoolean(2));
    // The keys trade places. Column 1 keeps header alignment 4 although its new entry gives none,
    // but it loses its check boxes: that mark belongs to the latest layout and is not carried
    // over.
    view.SetColumns({{QStringLiteral("b"), QStringLiteral("B")},
                     {QStringLiteral("a"), QStringLiteral("A"), -1, -1, false, -1, true}});
    EXPECT_EQ(view.FixedAlignment(1), 4);
    EXPECT_FALSE(view.ColBoolean(1));
    EXPECT_TRUE(view.ColBoolean(2));
}

// The alignment pop-up ticks the entry of the column's code (none for another code) and shows only for a column
// the grid has.
TEST(GridAlignMenu, TicksTheColumnsAlignment)
{
    cGridView view;
    view.SetCols(3);
    view.SetColAlignment(1, 7);
    // No entry carries code 3, so this column must end with nothing ticked.
    view.SetColAlignment(2, 3);
    QMenu menu;
    for (int code : {1, 4, 7, 9}) {
        QAction *a = menu.addAction(QString::number(code));
        a->setCheckable(true);
        a->setData(code);
    }
    menu.addAction(QStringLiteral("固定列にする"))->setData(-1);
    // Collects the codes of the ticked entries. The last entry was not made checkable, so its -1
    // cannot turn up here.
    const auto ticked = [&menu] {
        QList<int> out;
        for (QAction *a : menu.actions())
            if (a->isChecked())
                out << a->data().toInt();
        return out;
    };
    EXPECT_TRUE(mAlignMenu::ShowAlignMenu(view, menu, 1, QPoint(1, 1)));
    EXPECT_EQ(ticked(), QList<int>{7});
    menu.hide();
    EXPECT_TRUE(mAlignMenu::ShowAlignMenu(view, menu, 2, QPoint(1, 1)));
    // The same menu was ticked at 7 for column 1, so an empty list also proves that the old tick
    // is removed.
    EXPECT_TRUE(ticked().isEmpty());
    menu.hide();
    // Three columns are numbered 0 to 2, so column 3 does not exist. The menu was hidden just
    // before, which makes the visibility check below tell whether this call opened it.
    EXPECT_FALSE(mAlignMenu::ShowAlignMenu(view, menu, 3, QPoint(1, 1)));
    EXPECT_FALSE(menu.isVisible());
}
