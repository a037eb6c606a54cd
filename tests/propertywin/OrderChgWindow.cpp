// The column-order dialog on a list grid: widths in pixels, moves, OK applying them and Cancel leaving the grid.
#include "property/windows/dOrderChg.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/cGridView.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using TestSupport::click;
using TestSupport::S;
using TestSupport::whenShown;

namespace {

class OrderChgWindow : public ::testing::Test
{
protected:
    cGridView target;

    // Columns 物件名 (A, 1500), 価格 (B, hidden, 900) and 住所 (C, 1200) over two rows.
    void SetUp() override
    {
        target.SetCols(4);
        target.SetRows(3);
        const char *keys[] = {"A", "B", "C"};
        const char *captions[] = {"物件名", "価格", "住所"};
        const int widths[] = {1500, 900, 1200};
        for (int c = 1; c <= 3; ++c) {
            target.SetColKey(c, S(keys[c - 1]));
            target.SetTextMatrix(0, c, S(captions[c - 1]));
            target.SetColWidth(c, widths[c - 1]);
            for (int r = 1; r <= 2; ++r)
                target.SetTextMatrix(r, c, QStringLiteral("%1-%2").arg(r).arg(c));
        }
        target.SetTextMatrix(1, 3, S("ずっと長い住所の文字列がここに入ります"));
        target.SetColHidden(2, true);
    }

    static cGridView *List(QWidget *w) { return w->findChild<cGridView *>(S("VSFlexGrid1")); }
    // A click on the row's column name, as the user picks the column to move.
    static void Pick(QWidget *w, int row)
    {
        cGridView *g = List(w);
        TestSupport::clickCell(g, row - 1, g->LogicalOf(g->ColIndex(S("Name"))));
    }

    // Keys of the target's columns as they stand, with their widths.
    QStringList Columns() const
    {
        QStringList out;
        for (int c = 1; c < target.Cols(); ++c)
            out << QStringLiteral("%1:%2%3")
                       .arg(target.ColKey(c))
                       .arg(target.ColWidth(c))
                       .arg(target.ColHidden(c) ? S(" hidden") : QString());
        return out;
    }

    // Types a width into row's 列幅 cell as a user does: double-click, type, Enter (or not, when the user goes
    // straight to a button).
    static void TypeWidth(QWidget *w, int row, const QString &text, bool enter = true)
    {
        cGridView *g = List(w);
        const QPoint at = g->visualRect(g->GridModel()->index(row - 1, g->LogicalOf(g->ColIndex(S("Width"))))).center();
        // A user's double-click comes as a click followed by the double-click event.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
        auto *editor = w->findChild<QLineEdit *>(S("txtWidth"));
        ASSERT_TRUE(editor && editor->isVisible());
        editor->clear();
        QTest::keyClicks(editor, text);
        if (enter)
            QTest::keyClick(editor, Qt::Key_Return);
    }

    // "name width" of every row, hidden rows marked.
    static QStringList Rows(QWidget *w)
    {
        cGridView *g = List(w);
        QStringList out;
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, 1) + u' ' + g->TextMatrix(r, 2) +
                       (g->isRowHidden(r - 1) ? S(" hidden") : QString());
        return out;
    }
};

TEST_F(OrderChgWindow, WidthInPixelsAndOkAppliesIt)
{
    QStringList shown, edited;
    whenShown(S("dOrderChg"), [&](QWidget *w) {
        shown = Rows(w);
        TypeWidth(w, 1, S("120"));
        edited = Rows(w);
        TestSupport::clickToClose(w, "pbOK");
    });
    dOrderChg dlg;
    EXPECT_EQ(dlg.ShowDlg(&target), 0);
    EXPECT_EQ(dlg.windowTitle(), S("列位置並び替え"));
    EXPECT_TRUE(TestSupport::SameList(shown, {S("物件名 100"), S("価格 60 hidden"), S("住所 80")}));
    EXPECT_TRUE(TestSupport::SameList(edited, {S("物件名 120"), S("価格 60 hidden"), S("住所 80")}));
    EXPECT_TRUE(TestSupport::SameList(Columns(), {S("A:1800"), S("B:900 hidden"), S("C:1200")}));
}

TEST_F(OrderChgWindow, WidthStillBeingTypedCountsWhenOkIsClicked)
{
    whenShown(S("dOrderChg"), [&](QWidget *w) {
        TypeWidth(w, 3, S("90"), false);
        TestSupport::clickToClose(w, "pbOK");
    });
    dOrderChg dlg;
    EXPECT_EQ(dlg.ShowDlg(&target), 0);
    EXPECT_TRUE(TestSupport::SameList(Columns(), {S("A:1500"), S("B:900 hidden"), S("C:1350")}));
}

TEST_F(OrderChgWindow, WidthThatIsNoPositiveNumberPutsTheOldOneBack)
{
    QStringList rows;
    whenShown(S("dOrderChg"), [&](QWidget *w) {
        for (const char *typed : {"0", "abc", "-5", ""})
            TypeWidth(w, 3, S(typed));
        rows = Rows(w);
        TestSupport::clickToClose(w, "pbOK");
    });
    dOrderChg dlg;
    EXPECT_EQ(dlg.ShowDlg(&target), 0);
    EXPECT_TRUE(TestSupport::SameList(rows, {S("物件名 100"), S("価格 60 hidden"), S("住所 80")}));
    EXPECT_TRUE(TestSupport::SameList(Columns(), {S("A:1500"), S("B:900 hidden"), S("C:1200")}));
}

// Moving past a hidden column's row swaps the two columns without a visible change in the list.
TEST_F(OrderChgWindow, MovesApplyTheOrderHiddenColumnsIncluded)
{
    QStringList rows, down;
    whenShown(S("dOrderChg"), [&](QWidget *w) {
        Pick(w, 3);
        click(w, "pbUp");
        click(w, "pbUp");
        click(w, "pbUp");
        rows = Rows(w);
        // Down from the first row: 住所 goes below 物件名 and back.
        click(w, "pbDown");
        down = Rows(w);
        click(w, "pbUp");
        TestSupport::clickToClose(w, "pbOK");
    });
    dOrderChg dlg;
    EXPECT_EQ(dlg.ShowDlg(&target), 0);
    EXPECT_TRUE(TestSupport::SameList(rows, {S("住所 80"), S("物件名 100"), S("価格 60 hidden")}));
    EXPECT_TRUE(TestSupport::SameList(down, {S("物件名 100"), S("住所 80"), S("価格 60 hidden")}));
    EXPECT_TRUE(TestSupport::SameList(Columns(), {S("C:1200"), S("A:1500"), S("B:900 hidden")}));
    EXPECT_EQ(target.TextMatrix(1, 2), S("1-1"));
}

TEST_F(OrderChgWindow, CancelLeavesTheGridAsItWas)
{
    for (const bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox ? "close box" : "Cancel");
        whenShown(S("dOrderChg"), [&](QWidget *w) {
            TypeWidth(w, 1, S("200"));
            Pick(w, 3);
            click(w, "pbUp");
            if (closeBox)
                w->close();
            else
                TestSupport::clickToClose(w, "pbCancel");
        });
        dOrderChg dlg;
        EXPECT_EQ(dlg.ShowDlg(&target), -1);
        EXPECT_TRUE(TestSupport::SameList(Columns(), {S("A:1500"), S("B:900 hidden"), S("C:1200")}));
    }
}

TEST_F(OrderChgWindow, AutoSizeIgnoresTypedWidths)
{
    whenShown(S("dOrderChg"), [&](QWidget *w) {
        TypeWidth(w, 1, S("300"));
        auto *fit = w->findChild<QCheckBox *>(S("chkAutoSize"));
        EXPECT_FALSE(fit->isChecked());
        TestSupport::tick(fit);
        EXPECT_TRUE(fit->isChecked());
        TestSupport::clickToClose(w, "pbOK");
    });
    dOrderChg dlg;
    EXPECT_EQ(dlg.ShowDlg(&target), 0);
    EXPECT_NE(target.ColWidth(1), 300 * 15);
    // The long address makes its column wider than the short names make theirs.
    EXPECT_GT(target.ColWidth(3), target.ColWidth(1));
}

// A disabled list takes no Shift drag, as it takes no click: the rows stay. Enabled again, the same drag moves.
TEST_F(OrderChgWindow, ADisabledListTakesNoShiftDrag)
{
    QStringList disabled, enabled;
    whenShown(S("dOrderChg"), [&](QWidget *w) {
        cGridView *g = List(w);
        QWidget *vp = g->viewport();
        const auto centre = [&](int row) {
            return g->visualRect(g->GridModel()->index(row - 1, g->LogicalOf(g->ColIndex(S("Name"))))).center();
        };
        Pick(w, 1);
        const QStringList before = Rows(w);
        g->setEnabled(false);
        QTest::mousePress(vp, Qt::LeftButton, Qt::ShiftModifier, centre(1));
        QTest::mouseRelease(vp, Qt::LeftButton, Qt::ShiftModifier, centre(3));
        disabled = Rows(w);
        EXPECT_EQ(disabled, before);
        g->setEnabled(true);
        QTest::mousePress(vp, Qt::LeftButton, Qt::ShiftModifier, centre(1));
        QTest::mouseRelease(vp, Qt::LeftButton, Qt::ShiftModifier, centre(3));
        enabled = Rows(w);
        TestSupport::clickToClose(w, "pbOK");
    });
    dOrderChg dlg;
    EXPECT_EQ(dlg.ShowDlg(&target), 0);
    EXPECT_NE(enabled, disabled);
}

// Shift and a drag put the row where it is dropped; with two columns of the same heading the first row of that
// heading is selected a moment later.
TEST_F(OrderChgWindow, ShiftDragMovesTheRowAndSelectsTheFirstOfItsHeading)
{
    target.SetTextMatrix(0, 1, S("住所"));
    QStringList rows;
    int selected = -1;
    whenShown(S("dOrderChg"), [&](QWidget *w) {
        cGridView *g = List(w);
        QWidget *vp = g->viewport();
        const auto centre = [&](int row) {
            return g->visualRect(g->GridModel()->index(row - 1, g->LogicalOf(g->ColIndex(S("Name"))))).center();
        };
        Pick(w, 1);
        QTest::mousePress(vp, Qt::LeftButton, Qt::ShiftModifier, centre(1));
        QTest::mouseRelease(vp, Qt::LeftButton, Qt::ShiftModifier, centre(3));
        rows = Rows(w);
        (void)QTest::qWaitFor([&] { return g->Row() == 2; }, 3000);
        selected = g->Row();
        TestSupport::clickToClose(w, "pbOK");
    });
    dOrderChg dlg;
    EXPECT_EQ(dlg.ShowDlg(&target), 0);
    EXPECT_TRUE(TestSupport::SameList(rows, {S("価格 60 hidden"), S("住所 80"), S("住所 100")}));
    EXPECT_EQ(selected, 2) << "the first row headed 住所";
    EXPECT_TRUE(TestSupport::SameList(Columns(), {S("B:900 hidden"), S("C:1200"), S("A:1500")}));
}
} // namespace

// The list keeps no Tab: Tab and Shift+Tab from a picked row go round the dialog and back to the list.
TEST_F(OrderChgWindow, TabAndShiftTabLeaveTheList)
{
    QStringList forward, back;
    whenShown(S("dOrderChg"), [&](QWidget *w) {
        QApplication::setActiveWindow(w);
        for (const auto &[mods, met] : {std::pair{Qt::KeyboardModifiers{}, &forward},
                                        std::pair{Qt::KeyboardModifiers{Qt::ShiftModifier}, &back}}) {
            Pick(w, 1);
            for (int i = 0; i < 6 && QApplication::focusWidget(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, mods);
                *met << QApplication::focusWidget()->objectName();
            }
        }
        TestSupport::clickToClose(w, "pbCancel");
    });
    dOrderChg dlg;
    dlg.ShowDlg(&target);
    EXPECT_TRUE(TestSupport::SameList(forward, S("chkAutoSize pbUp pbDown pbOK pbCancel VSFlexGrid1").split(u' ')));
    EXPECT_TRUE(TestSupport::SameList(back, S("pbCancel pbOK pbDown pbUp chkAutoSize VSFlexGrid1").split(u' ')));
}
