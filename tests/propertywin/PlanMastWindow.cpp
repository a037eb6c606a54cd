// The layouts' display-order dialog as a user meets it: moves by button and by drag, OK, Cancel and a failed save.
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "property/windows/fPlanMast.h"
#include "support/PlanRows.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/cGridView.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <sqlite3.h>

using TestSupport::click;
using TestSupport::S;
using TestSupport::Script;
using TestSupport::whenShown;

namespace {

// Each test queues its user actions with whenShown before calling ShowDlg, because the dialog is
// driven and closed from inside that call. The lambda copies what it sees into locals, which are
// checked once ShowDlg has returned. ShowDlg gives 0 after a save and -1 when nothing was stored.
class PlanMastWindow : public ::testing::Test
{
protected:
    cDatabase db;

    void SetUp() override
    {
        db = cDatabase(MainDb::Acquire());
        TestSupport::SetPlans(db, {{1, "1K", 1}, {2, "1DK", 2}, {3, "1LDK", 3}});
    }

    // Gives "name:order" with the plans in a fixed sequence, not sorted by order: after 1DK and
    // 1LDK swap, the list reads 1K:1, 1DK:3, 1LDK:2.
    QStringList Stored() const { return TestSupport::StoredPlanOrders(db); }

    static cGridView *List(QWidget *w) { return w->findChild<cGridView *>(S("VSFlexGrid1")); }

    // "番号 名称" of the shown rows.
    static QStringList Rows(QWidget *w)
    {
        cGridView *g = List(w);
        QStringList out;
        // Row 0 of the grid is the heading, so the data starts at 1.
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, 1) + u' ' + g->TextMatrix(r, 2);
        return out;
    }

    // SQLite's running count of rows written on this connection. It also rises for an update that
    // stores the value already there, which comparing the orders could not show.
    static int Changes() { return sqlite3_total_changes(MainDb::Acquire()->Handle()); }
    static QStringList Names(const char *spaced) { return S(spaced).split(u' '); }
};

TEST_F(PlanMastWindow, UpOnTheLastRowAndOkSwapsTheOrders)
{
    QStringList shown, after;
    whenShown(S("fPlanMast"), [&](QWidget *w) {
        shown = Rows(w);
        // The last of the three rows (the model counts from the first data row).
        TestSupport::clickCell(List(w), 2, 1);
        click(w, "pbUp");
        // Read before OK, while the dialog is still open.
        after = Rows(w);
        TestSupport::clickToClose(w, "pbOK");
    });
    fPlanMast dlg;
    EXPECT_EQ(dlg.ShowDlg(nullptr), 0);
    EXPECT_EQ(dlg.windowTitle(), S("表示順番変更"));
    EXPECT_TRUE(TestSupport::SameList(shown, {S("1 1K"), S("2 1DK"), S("3 1LDK")}));
    // The running numbers are written again after the move.
    EXPECT_TRUE(TestSupport::SameList(after, {S("1 1K"), S("2 1LDK"), S("3 1DK")}));
    EXPECT_TRUE(TestSupport::SameList(Stored(), {S("1K:1"), S("1DK:3"), S("1LDK:2")}));
}

TEST_F(PlanMastWindow, OkWithoutAMoveTouchesNothing)
{
    // Taken after SetUp has stored its plans, so those writes do not count.
    const int before = Changes();
    whenShown(S("fPlanMast"), [&](QWidget *w) {
        // Up on the first row and down on the last move nothing.
        TestSupport::clickCell(List(w), 0, 1);
        click(w, "pbUp");
        TestSupport::clickCell(List(w), 2, 1);
        click(w, "pbDown");
        TestSupport::clickToClose(w, "pbOK");
    });
    QWidget owner;
    owner.show();
    fPlanMast dlg;
    // OK with nothing moved returns the same -1 as a cancel.
    EXPECT_EQ(dlg.ShowDlg(&owner), -1);
    // Over the owner, which does not own it.
    EXPECT_EQ(dlg.windowHandle()->transientParent(), owner.windowHandle());
    EXPECT_EQ(dlg.parentWidget(), nullptr);
    EXPECT_EQ(Changes(), before);
    EXPECT_TRUE(TestSupport::SameList(Stored(), {S("1K:1"), S("1DK:2"), S("1LDK:3")}));
}

TEST_F(PlanMastWindow, CancelAfterAMoveAsksAndNoKeepsTheMoves)
{
    QStringList kept;
    bool stillOpen = false;
    whenShown(S("fPlanMast"), [&](QWidget *w) {
        TestSupport::clickCell(List(w), 0, 1);
        click(w, "pbDown");
        // This works only if the selection follows the moved row: 1K goes down to the second
        // place, and Up must then act on 1K there to restore the order.
        click(w, "pbUp"); // back where it was: still a change
        // The answer has to be queued first, as the question comes up inside close().
        Script().Expect(S("表示順番が変更されています。"), Mb::No);
        w->close(); // the close box
        stillOpen = w->isVisible();
        kept = Rows(w);
        // Answering No leaves the change pending, so Cancel asks a second time.
        Script().Expect(S("表示順番が変更されています。"), Mb::Yes);
        TestSupport::clickToClose(w, "pbCancel");
    });
    fPlanMast dlg;
    EXPECT_EQ(dlg.ShowDlg(nullptr), -1);
    EXPECT_TRUE(stillOpen);
    EXPECT_TRUE(TestSupport::SameList(kept, {S("1 1K"), S("2 1DK"), S("3 1LDK")}));
    // Stops the test here if no question was recorded, since first() needs a non-empty list.
    ASSERT_EQ(Script().History().size(), 2);
    const auto &q = Script().History().first();
    EXPECT_EQ(q.title, S("変更内容未登録"));
    EXPECT_EQ(q.text, S("表示順番が変更されています。\r\nこのまま操作を続行すると変更した情報は失われます。\r\n\r\n"
                        "操作を中止する場合は「いいえ」をクリックしてください。"));
    // The second button is No, so the default answer keeps the dialog open.
    EXPECT_EQ(q.style, Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2);
    EXPECT_TRUE(TestSupport::SameList(Stored(), {S("1K:1"), S("1DK:2"), S("1LDK:3")}));
}

TEST_F(PlanMastWindow, FailedSaveStaysOpenAndOkTriesAgain)
{
    // The trigger rejects only plan 2, 1DK, which the move below sends from order 2 to 3. Being
    // TEMP, it exists only on the connection that creates it, so the save must run on that one.
    MainDb::Acquire()->ExecRaw(S("CREATE TEMP TRIGGER fail_plan BEFORE UPDATE ON B_間取マスタ "
                                 "WHEN NEW.間取番号=2 BEGIN SELECT RAISE(ABORT, 'disk full'); END"),
                               cConnection::Access::Write);
    bool openAfterFailure = false;
    QStringList storedAfterFailure;
    whenShown(S("fPlanMast"), [&](QWidget *w) {
        TestSupport::clickCell(List(w), 2, 1);
        click(w, "pbUp");
        Script().Expect(S("保存失敗"), Mb::OK);
        click(w, "pbOK");
        openAfterFailure = w->isVisible();
        storedAfterFailure = Stored();
        // The trigger must be gone before the second OK. That click makes no new move, so the
        // dialog must still hold the first one as unsaved.
        MainDb::Acquire()->ExecRaw(S("DROP TRIGGER fail_plan"), cConnection::Access::Write);
        TestSupport::clickToClose(w, "pbOK");
    });
    fPlanMast dlg;
    EXPECT_EQ(dlg.ShowDlg(nullptr), 0);
    EXPECT_TRUE(openAfterFailure);
    // ABORT undoes only the failing statement, so unchanged orders here mean that no other plan's
    // update was kept either.
    EXPECT_TRUE(TestSupport::SameList(storedAfterFailure, {S("1K:1"), S("1DK:2"), S("1LDK:3")}));
    EXPECT_TRUE(TestSupport::SameList(Stored(), {S("1K:1"), S("1DK:3"), S("1LDK:2")}));
}

TEST_F(PlanMastWindow, ShiftDragPutsTheRowWhereItIsDropped)
{
    QStringList after;
    QString selected;
    whenShown(S("fPlanMast"), [&](QWidget *w) {
        cGridView *g = List(w);
        QWidget *vp = g->viewport();
        // Takes a grid row, heading included, and returns a point in viewport coordinates, which
        // is why the mouse events go to the viewport.
        const auto centre = [&](int row) { return g->visualRect(g->GridModel()->index(row - 1, 1)).center(); };
        QTest::mouseClick(vp, Qt::LeftButton, {}, centre(3));
        QTest::mousePress(vp, Qt::LeftButton, Qt::ShiftModifier, centre(3));
        // No move event is sent between press and release, so the drop row must come from the
        // release point.
        QTest::mouseRelease(vp, Qt::LeftButton, Qt::ShiftModifier, centre(1));
        after = Rows(w);
        // The dragged row is selected again a moment later.
        (void)QTest::qWaitFor([&] { return g->TextMatrix(g->Row(), 2) == S("1LDK"); }, 5000);
        // The result of the wait is ignored; if it times out, the wrong name is caught by the
        // check on this value.
        selected = g->TextMatrix(g->Row(), 2);
        TestSupport::clickToClose(w, "pbOK");
    });
    fPlanMast dlg;
    EXPECT_EQ(dlg.ShowDlg(nullptr), 0);
    // A drag keeps the running numbers as they were.
    EXPECT_TRUE(TestSupport::SameList(after, {S("3 1LDK"), S("1 1K"), S("2 1DK")}));
    EXPECT_EQ(selected, S("1LDK"));
    // Orders follow the position, not the number shown: 1LDK still reads 3 but stands first and is
    // stored as 1.
    EXPECT_TRUE(TestSupport::SameList(Stored(), {S("1K:2"), S("1DK:3"), S("1LDK:1")}));
}
} // namespace

// The list keeps no Tab: Tab and Shift+Tab from a picked row go on to ▲ and back to Cancel, and round the dialog.
TEST_F(PlanMastWindow, TabAndShiftTabLeaveTheList)
{
    QStringList forward, back;
    whenShown(S("fPlanMast"), [&](QWidget *w) {
        // Without an active window focusWidget() can be null, and the loop below would record
        // nothing.
        QApplication::setActiveWindow(w);
        for (const auto &[mods, met] : {std::pair{Qt::KeyboardModifiers{}, &forward},
                                        std::pair{Qt::KeyboardModifiers{Qt::ShiftModifier}, &back}}) {
            // Both directions start from a picked row in the list.
            TestSupport::clickCell(List(w), 1, 1);
            // Five presses for five controls, so the last name recorded is the list again.
            for (int i = 0; i < 5 && QApplication::focusWidget(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, mods);
                *met << QApplication::focusWidget()->objectName();
            }
        }
        TestSupport::clickToClose(w, "pbCancel");
    });
    fPlanMast dlg;
    dlg.ShowDlg(nullptr);
    EXPECT_TRUE(TestSupport::SameList(forward, Names("pbUp pbDown pbOK pbCancel VSFlexGrid1")));
    EXPECT_TRUE(TestSupport::SameList(back, Names("pbCancel pbOK pbDown pbUp VSFlexGrid1")));
}
