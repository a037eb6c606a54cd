// The search window: its caller found by window id at the close, the close box refused, the mode-1 hide, and a
// search on a fixture.
#include "core/AppContext.h"
#include "core/IniFile.h"
#include "core/SysFile.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "search/mSrchProfile.h"
#include "search/windows/fEstSrchEx.h"
#include "support/OtherComputer.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/cGridView.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>

using TestSupport::S;

namespace {

struct FakeCaller : QWidget, ISrchCaller
{
    QStringList calls;
    // The window asks for this through FormName(). Tests that need another kind of caller, such as
    // fTouMast or fEstPrnt, assign it before they open the window.
    QString name = S("fDBDel");
    QString FormName() const override { return name; }
    void AppendBukken(const QList<qint32> &numbers) override
    {
        // One entry per number, so the numbers 2 and 5 arrive as "Append2" and "Append5" and a
        // missing or doubled number shows up in the comparison.
        for (qint32 n : numbers)
            calls << S("Append%1").arg(n);
    }
    // The text argument is dropped; the flag is written as 1 or 0, so a search with layout true
    // reads "Search1".
    void DBQuery_Search(const QString &, bool layout) override { calls << S("Search%1").arg(layout); }
    void DBQuery_Change(int cls) override { calls << S("Change%1").arg(cls); }
};

// Gives each test six properties, a query that lists them and a loaded search window pointing at
// that query. The window is reached through cSingleWindow and not owned by the fixture, so
// TearDown has to unload it before query and caller are destroyed.
class SearchWindow : public ::testing::Test
{
protected:
    // The window keeps the address of this object in BukkenSQL, so it must live as long as the
    // window does. Tests also read its kind, items and order to see what the window changed.
    cSQLStringX query;
    FakeCaller caller;
    void SetUp() override
    {
        cDatabase db(MainDb::Acquire());
        // Each property with the side rows the list's joins need.
        for (int no = 1; no <= 6; ++no) {
            // The expected counts below rest on these rows. Number 2 is the one property in 渋谷区
            // and has class 2, number 5 has class 7, and the other four have class 0 in 新宿区. An
            // address search for 渋谷 therefore goes from 6件 to 1件.
            db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 物件分類, 住所1) VALUES (?, 0, ?, ?)"),
                       {no,
                        no == 2   ? 2
                        : no == 5 ? 7
                                  : 0,
                        no == 2 ? S("渋谷区") : S("新宿区")});
            // Four rows each, with 表示順 0 to 3, in both side tables.
            for (int i = 0; i < 4; ++i) {
                db.Execute(S("INSERT INTO B_物件接道 (物件番号, 表示順) VALUES (?, ?)"), {no, i});
                db.Execute(S("INSERT INTO 諸費用マスタ (物件番号, 表示順) VALUES (?, ?)"), {no, i});
            }
        }
        query.SetSyubetu(0);
        query.SetItems(S("物件番号"));
        query.SetSourceIndex(5);
        query.QueryClassOn(query.SourceQuery(S("lst0")));
        caller.show();
        cSingleWindow<fEstSrchEx>::Get().Call.Syubetu = 0;
        cSingleWindow<fEstSrchEx>::Get().BukkenSQL = &query;
        // Replaces the path a new window takes from the computer name, so the conditions read and
        // written by the tests lie under the test's own application folder.
        cSingleWindow<fEstSrchEx>::Get().SearchFilePath = TestSupport::AppDir() + S("B_system/PC1EstSrchItems.ini");
        // mkpath also creates missing parent folders and succeeds if the folder is already there,
        // so B_system needs no step of its own.
        QDir().mkpath(TestSupport::AppDir() + S("B_system/find"));
    }
    void TearDown() override
    {
        // IsLoaded() is asked first because Get() on an unloaded window makes a new one, which a
        // test that ended with a close would then create just to unload it.
        if (cSingleWindow<fEstSrchEx>::IsLoaded())
            cSingleWindow<fEstSrchEx>::Get().Unload();
        // No event loop runs between tests, so deletions queued by deleteLater are carried out
        // here. Otherwise an unloaded window could last into the next test while its query is
        // already gone.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Brings the widget's id to the 32-bit form the window's Show methods take; winId() creates
    // the native window if there is none yet.
    qint32 callerId() { return qint32(caller.winId()); }
};

TEST_F(SearchWindow, TheOwnerModeCloseCallsTheCallerBackAndUnloads)
{
    fEstSrchEx &w = cSingleWindow<fEstSrchEx>::Get();
    w.ShowOwnerSearch(callerId(), 5, 0, 3, false, false);
    EXPECT_EQ(w.CountCaption(), S("6件"));
    // Filling the field does not search by itself. The list and the count change with the click on
    // pbSearch that follows.
    w.Form.SetText(S("txtAddress"), S("渋谷"));
    TestSupport::click(&w, "pbSearch");
    EXPECT_EQ(w.CountCaption(), S("1件"));
    // Row 0 is the header, so row 1 is the first result. The column is looked up by its key and
    // not by a fixed position.
    EXPECT_EQ(w.ResultGrid()->TextMatrix(1, w.ResultGrid()->ColIndex(S("物件番号"))), S("2"));
    TestSupport::click(&w, "pbClose");
    EXPECT_TRUE(TestSupport::SameList(caller.calls, {S("Search1"), S("Change2")}));
    // The close queues the window's deletion, so IsLoaded() is checked after the queue has been
    // worked off.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(cSingleWindow<fEstSrchEx>::IsLoaded());
}

// Two kinds of close in one window: first a user search whose password is refused, where neither
// pbClose nor the close box may end it, then a search with AgentType 1, where pbClose hides the
// window but keeps it loaded.
TEST_F(SearchWindow, TheMenuSearchStaysWithoutThePasswordAndAPickerOnlyHides)
{
    fEstSrchEx &w = cSingleWindow<fEstSrchEx>::Get();
    // Takes the place of the password question and answers it with a refusal, so no dialog waits
    // for input.
    w.AskOperatorPassword = [] { return false; };
    w.ShowUserSearch(callerId(), 3);
    TestSupport::click(&w, "pbClose");
    // A new QCloseEvent starts out accepted, so finding it not accepted shows that the window
    // itself turned the close down.
    QCloseEvent box;
    QApplication::sendEvent(&w, &box);
    EXPECT_FALSE(box.isAccepted());
    // Runs any queued deletion before the check; without this, a window already marked for
    // deletion would still count as loaded and the test would pass wrongly.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(cSingleWindow<fEstSrchEx>::IsLoaded());
    EXPECT_TRUE(w.isVisible());

    w.BukkenSQL = &query;
    w.ShowSearch(callerId(), 0, 3, false, false);
    w.Call.AgentType = 1;
    TestSupport::click(&w, "pbClose");
    EXPECT_TRUE(cSingleWindow<fEstSrchEx>::IsLoaded());
    EXPECT_FALSE(w.isVisible());
}

// Follows ticks from the click to the caller: nothing is ticked on opening, some clicks tick and
// others must not, and pbClose hands each ticked number to AppendBukken.
TEST_F(SearchWindow, BuildingModeTicksAndNamesClassesAndHandsTheTickedBack)
{
    caller.name = S("fTouMast");
    fEstSrchEx &w = cSingleWindow<fEstSrchEx>::Get();
    w.ShowSearch(callerId(), 5, 3, false, true);
    cGridView *grid = w.ResultGrid();
    ASSERT_EQ(grid->ColIndex(S("選択")), 1);
    EXPECT_TRUE(w.TickedNumbers().isEmpty());
    const int cls = grid->ColIndex(S("物件分類名"));
    ASSERT_GT(cls, 0);
    EXPECT_FALSE(grid->ColHidden(cls));
    // The list is in number order, so row 2 holds property 2 with class 2, shown as 成約, and row 5
    // holds property 5 with class 7, shown as その他.
    EXPECT_EQ(grid->TextMatrix(2, cls), S("成約"));
    EXPECT_EQ(grid->TextMatrix(5, cls), S("その他"));
    // Clicks tick; with Ctrl, or in another column, they leave the boxes alone.
    const auto clickRow = [&](int row, int col, Qt::KeyboardModifiers mods = {}) {
        // Grid rows count the header as row 0 while the view counts data rows from 0, hence row -
        // 1: grid row 3 is view row 2. LogicalOf turns the grid's column number into the view's.
        TestSupport::clickCell(grid, row - 1, grid->LogicalOf(col), mods);
    };
    // Row 3 is clicked with Ctrl and row 4 outside the tick column, so both must stay unticked.
    clickRow(3, 1, Qt::ControlModifier);
    clickRow(4, 2);
    // Row 6 is clicked twice and ends unticked again. Together with the two clicks above, this
    // leaves 2 and 5 to be handed back.
    for (int row : {2, 5, 6, 6})
        clickRow(row, 1);
    TestSupport::click(&w, "pbClose");
    EXPECT_TRUE(TestSupport::SameList(caller.calls, {S("Append2"), S("Append5")}));
}

// Sends mouse events to the viewport at the cell's position, so the grid's own mouse handling
// decides what is ticked.
TEST_F(SearchWindow, AMouseClickOnTheTickColumnTicksTheRowAndAnotherColumnOrCtrlLeavesIt)
{
    caller.name = S("fTouMast");
    fEstSrchEx &w = cSingleWindow<fEstSrchEx>::Get();
    w.ShowSearch(callerId(), 5, 3, false, true);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    cGridView *grid = w.ResultGrid();
    const int sel = grid->ColIndex(S("選択"));
    ASSERT_GE(sel, 1);
    // Gives the point to click for a grid cell. ShowCell comes first because visualRect depends on
    // the scroll position, and a cell scrolled out of view would give a point outside the
    // viewport.
    const auto at = [grid](int row, int col) {
        grid->ShowCell(row, col);
        return grid->visualRect(grid->model()->index(row - 1, grid->LogicalOf(col))).center();
    };
    const int other = grid->ColIndex(S("物件番号"));
    ASSERT_GE(other, 0);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at(2, sel));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at(5, sel));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, at(3, sel));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at(4, other));
    // Rows() includes the header, so the loop starts at 1 and covers each data row. Rows 3 and 4
    // were clicked too and must still be clear.
    for (int row = 1; row < grid->Rows(); ++row)
        EXPECT_EQ(grid->CellValue(row, sel).toBool(), row == 2 || row == 5) << row;
    // A second click on a ticked box clears it.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at(5, sel));
    EXPECT_FALSE(grid->CellValue(5, sel).toBool());
}

// Building mode: a right click on a row's 選択 cell opens the tick menu for the rows selected before it and leaves
// that selection; with no row selected nothing opens.
TEST_F(SearchWindow, ARightClickOnTheTickColumnServesTheRowsSelectedBefore)
{
    caller.name = S("fTouMast");
    fEstSrchEx &w = cSingleWindow<fEstSrchEx>::Get();
    w.ShowSearch(callerId(), 5, 3, false, true);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    cGridView *grid = w.ResultGrid();
    const int sel = grid->ColIndex(S("選択")), no = grid->ColIndex(S("物件番号"));
    ASSERT_TRUE(sel >= 1 && no >= 1);
    const auto at = [grid](int row, int col) {
        grid->ShowCell(row, col);
        return grid->visualRect(grid->model()->index(row - 1, grid->LogicalOf(col))).center();
    };
    // Lists the selected rows in grid numbering, such as "2,3". selectedRows() promises no order,
    // so the texts are sorted, which is enough for the one-digit rows here.
    const auto selectedRows = [grid] {
        QStringList rows;
        for (const QModelIndex &i : grid->selectionModel()->selectedRows())
            rows << QString::number(i.row() + 1);
        rows.sort();
        return rows.join(u',').toStdString();
    };
    // Reads the boxes themselves and not the selection, so the test can tell a ticked row from a
    // selected one. The loop already runs in row order.
    const auto ticked = [grid, sel] {
        QStringList rows;
        for (int r = 1; r < grid->Rows(); ++r)
            if (grid->CellValue(r, sel).toBool())
                rows << QString::number(r);
        return rows.join(u',').toStdString();
    };
    // With nothing selected, the right click must neither open a menu nor select the row under the
    // mouse.
    grid->clearSelection();
    EXPECT_TRUE(TestSupport::PopupMenuAt(grid->viewport(), at(4, sel)).isEmpty());
    EXPECT_EQ(selectedRows(), "");

    // Clicks in the number column select without ticking, and the Shift click extends the
    // selection from row 2 to row 3.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at(2, no));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ShiftModifier, at(3, no));
    ASSERT_EQ(selectedRows(), "2,3");
    // The menu is opened over row 4, which is not selected, and the entry is chosen. Rows 2 and 3
    // get the tick, so the menu works on the selection and not on the row under the mouse.
    const QStringList menu = TestSupport::PopupMenuAt(grid->viewport(), at(4, sel), S("選択した行をチェックする"));
    EXPECT_EQ(menu.join(u'/').toStdString(),
              "選択した行をチェックする/選択した行のチェックを外す/-/全ての行をチェックする/全ての行のチェックを外す");
    EXPECT_EQ(ticked(), "2,3");
    EXPECT_EQ(selectedRows(), "2,3");
    // Outside the 選択 column a data row has no menu.
    EXPECT_TRUE(TestSupport::PopupMenuAt(grid->viewport(), at(4, no)).isEmpty());
    EXPECT_EQ(selectedRows(), "2,3");
}

// A row clicked in the result list, Tab leaves the list for 検索 and the command bar, Shift+Tab for the last control
// above it: the list does not walk its cells.
TEST_F(SearchWindow, TabLeavesTheResultListForTheWindowsControls)
{
    fEstSrchEx &w = cSingleWindow<fEstSrchEx>::Get();
    w.ShowSearch(callerId(), 5, 3, false, false);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    cGridView *grid = w.ResultGrid();
    // Forward first, then backward. The row is clicked anew in each pass because the key press of
    // the first pass has moved the focus away.
    for (const bool back : {false, true}) {
        TestSupport::clickCell(grid, 1, grid->LogicalOf(grid->ColIndex(S("物件番号"))));
        ASSERT_EQ(QApplication::focusWidget(), grid);
        // Kept to show that the current cell is the same after the key: the focus moved, not the
        // cell.
        const QModelIndex cell = grid->currentIndex();
        // Qt reports Shift+Tab as Key_Backtab, so the backward pass sends that key together with
        // Shift.
        QTest::keyClick(grid, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_NE(QApplication::focusWidget(), grid) << back;
        EXPECT_EQ(grid->currentIndex(), cell) << back;
        if (!back) {
            EXPECT_EQ(QApplication::focusWidget()->objectName().toStdString(), "pbSearch");
        }
    }
}

TEST_F(SearchWindow, ASearchDuringAnotherComputersLockKeepsThePreviousCount)
{
    fEstSrchEx &w = cSingleWindow<fEstSrchEx>::Get();
    w.ShowOwnerSearch(callerId(), 5, 0, 3, false, false);
    ASSERT_EQ(w.CountCaption(), S("6件"));
    // Taken after the first listing, so 6件 comes from a normal read and the lock meets just the
    // search that follows.
    TestSupport::OtherComputersLock lock;
    // The answer is set up before the click, because the message appears while the click is being
    // handled.
    TestSupport::Script().Expect(S("他のユーザー"), Mb::OK);
    w.Form.SetText(S("txtAddress"), S("渋谷"));
    TestSupport::click(&w, "pbSearch");
    lock.Release();
    ASSERT_FALSE(TestSupport::Script().Texts().isEmpty());
    EXPECT_EQ(TestSupport::Script().Texts().last(),
              S("他のユーザーが編集しているため一覧が更新できません。\r\n再度、検索ボタンをクリックしてください。"));
    // The address 渋谷 would have given 1件, so 6件 shows that the failed search left the old count
    // standing. The window must also be usable for another try.
    EXPECT_EQ(w.CountCaption(), S("6件"));
    EXPECT_TRUE(w.isEnabled());
}

// Saves conditions, clears them and calls them up again, with ShowFindList standing in for the
// user's work in the list dialog.
TEST_F(SearchWindow, QuickSaveAndOpenGoThroughTheSavedConditions)
{
    fEstSrchEx &w = cSingleWindow<fEstSrchEx>::Get();
    w.ShowOwnerSearch(callerId(), 5, 0, 3, false, false);
    w.Form.SetText(S("txtAddress"), S("渋谷"));
    TestSupport::click(&w, "pbSearch");
    w.ShowFindList = [](cFindList &list) {
        list.Fill();
        // Save() shows this message itself, so its answer has to be scripted before the call.
        TestSupport::Script().Expect(S("を追加しました。"), Mb::OK);
        list.Save(S("渋谷の物件"));
    };
    TestSupport::click(&w, "pbQuickSave");
    EXPECT_EQ(w.ConditionTitle, S("渋谷の物件"));

    // Empties the address and searches again. With the count back at 6件, the later 渋谷 and 1件 can
    // come from nothing but the saved conditions.
    w.Form.SetText(S("txtAddress"), QString());
    TestSupport::click(&w, "pbSearch");
    EXPECT_EQ(w.CountCaption(), S("6件"));
    w.ShowFindList = [](cFindList &list) {
        list.Fill();
        // The first entry, which is the one saved above; Select() takes the entry that Current
        // points to.
        list.Current = 0;
        list.Select();
    };
    TestSupport::click(&w, "pbQuickOpen");
    EXPECT_EQ(w.Form.Text(S("txtAddress")), S("渋谷"));
    // pbSearch was not clicked after the conditions were opened, so opening them also runs the
    // search.
    EXPECT_EQ(w.CountCaption(), S("1件"));
}

// 条件呼出 on a data set whose saved conditions cannot be read: the list's own message, then the list with its header
// only, nothing to choose and no count started.
TEST_F(SearchWindow, ASavedListThatCannotBeReadIsToldUnderItsOwnTitleAndTheListStillOpens)
{
    TestSupport::WriteBytes(TestSupport::AppDir() + S("B_system/B_SysDat.ini"), "[FindList]\r\nCounter=1\r\n");
    // With the table gone, reading the saved conditions has to fail.
    cDatabase(MainDb::Acquire()).Execute(S("DROP TABLE 検索条件マスタ"));
    fEstSrchEx &w = cSingleWindow<fEstSrchEx>::Get();
    w.ShowOwnerSearch(callerId(), 5, 0, 3, false, false);
    TestSupport::Script().Expect(S("ErrNumber："), Mb::OK);
    bool shown = false;
    // Registered before the click because the real list dialog opens during it. The callback
    // closes the list at its end so that the test can go on.
    TestSupport::whenShown(S("fFindList"), [&](QWidget *list) {
        shown = true;
        EXPECT_EQ(list->windowTitle(), S("検索条件選択"));
        auto *grid = list->findChild<QTableWidget *>(S("VsFindList"));
        ASSERT_TRUE(grid);
        EXPECT_TRUE(grid->isVisible());
        EXPECT_EQ(grid->rowCount(), 0);
        for (const char *name : {"pbSelect", "pbEdit", "pbDelete", "pbUp", "pbDown"})
            EXPECT_FALSE(list->findChild<QPushButton *>(S(name))->isEnabled()) << name;
        EXPECT_FALSE(list->findChild<QTimer *>(S("Timer1"))->isActive());
        list->close();
    });
    TestSupport::click(&w, "pbQuickOpen");
    // The checks inside the callback count for nothing if it never ran, so this flag proves that
    // the list did open.
    EXPECT_TRUE(shown);
    ASSERT_FALSE(TestSupport::Script().History().isEmpty());
    EXPECT_EQ(TestSupport::Script().History().last().title, S("検索条件リスト作成エラー"));
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
    EXPECT_TRUE(w.isVisible());
}

// The same saved conditions are opened twice with unsaved input: No must leave kind and sort as
// they were, and Yes must switch both to those of the saved kind.
TEST_F(SearchWindow, SavedConditionsOfAnotherKindAskTheCallersQuestionAndTakeThatKindsSort)
{
    caller.name = S("fEstPrnt");
    fEstSrchEx &w = cSingleWindow<fEstSrchEx>::Get();
    w.ShowOwnerSearch(callerId(), 5, 0, 3, false, false);
    w.Form.SetText(S("txtAddress"), S("渋谷"));
    TestSupport::click(&w, "pbSearch");
    w.ShowFindList = [](cFindList &list) {
        list.Fill();
        TestSupport::Script().Expect(S("を追加しました。"), Mb::OK);
        list.Save(S("渋谷の物件"));
    };
    TestSupport::click(&w, "pbQuickSave");
    w.ShowFindList = [](cFindList &list) {
        list.Fill();
        list.Current = 0;
        list.Select();
    };
    // The caller meanwhile lists kind 1 and holds unsaved input.
    w.Call.Syubetu = 1;
    // The query's kind is changed along with Call.Syubetu so that window and query agree on kind 1
    // before conditions of kind 0 are opened.
    query.SetSyubetu(1);
    w.ControlChanged = true;
    w.MessagePrompt = S("物件情報が変更されています。");
    w.MessageTitle = S("変更内容未登録");
    // Differs from the 物件番号 in the query, so the test can see whether the stored sort of kind 0
    // was taken over.
    gMastSortSettings.at(0).Items = S("価格");
    gMastSortSettings.at(0).Order = S("DESC");
    TestSupport::Script().Expect(S("物件情報が変更されています。"), Mb::No);
    TestSupport::click(&w, "pbQuickOpen");
    const ScriptedPrompt::Seen asked = TestSupport::Script().History().last();
    EXPECT_EQ(asked.title, S("変更内容未登録"));
    // DefaultButton2 makes No the default of the Yes/No pair, so pressing Enter without reading
    // keeps the unsaved input.
    EXPECT_EQ(asked.style, Mb::YesNo | Mb::Exclamation | Mb::DefaultButton2);
    EXPECT_EQ(w.Call.Syubetu, 1);
    EXPECT_FALSE(w.SyubetuChanged);
    EXPECT_EQ(query.Items(), S("物件番号"));

    // Yes takes the whole change: kind 0, its sort 価格 DESC, the saved address and a new count of
    // 1件.
    TestSupport::Script().Expect(S("物件情報が変更されています。"), Mb::Yes);
    TestSupport::click(&w, "pbQuickOpen");
    EXPECT_EQ(w.Call.Syubetu, 0);
    EXPECT_TRUE(w.SyubetuChanged);
    EXPECT_EQ(query.Syubetu(), 0);
    EXPECT_EQ(query.Items(), S("価格"));
    EXPECT_EQ(query.Order(), S("DESC"));
    EXPECT_EQ(w.Form.Text(S("txtAddress")), S("渋谷"));
    EXPECT_EQ(w.CountCaption(), S("1件"));
}

TEST_F(SearchWindow, WithTheCategoryCheckSavedConditionsAskOnlyAcrossResidentialAndBusiness)
{
    // Kinds 0 and 2 lie on one side and 3 and 4 on the other. A step within a side, such as 3 to
    // 4, is no change; a step across, such as 2 to 3, is one in either direction.
    const struct
    {
        int from, to;
        bool change;
    } kinds[] = {{0, 2, false}, {2, 0, false}, {3, 4, false}, {2, 3, true}, {3, 2, true}, {0, 4, true}, {4, 0, true}};
    for (const auto &k : kinds)
        EXPECT_EQ(fEstSrchEx::IsCategoryChange(k.from, k.to), k.change) << k.from << ' ' << k.to;

    caller.name = S("fAdvPrint");
    // These settings are global, so each is given a known sort before a change of kind can take
    // one over.
    for (MastSortSetting &sort : gMastSortSettings) {
        sort.Items = S("物件番号");
        sort.Order = S("ASC");
    }
    fEstSrchEx &w = cSingleWindow<fEstSrchEx>::Get();
    w.ShowOwnerSearch(callerId(), 5, 0, 3, false, false);
    w.Form.SetText(S("txtAddress"), S("渋谷"));
    TestSupport::click(&w, "pbSearch");
    w.ShowFindList = [](cFindList &list) {
        list.Fill();
        TestSupport::Script().Expect(S("を追加しました。"), Mb::OK);
        list.Save(S("渋谷の物件"));
    };
    TestSupport::click(&w, "pbQuickSave");
    w.ShowFindList = [](cFindList &list) {
        list.Fill();
        list.Current = 0;
        list.Select();
    };
    IEstSearchWindow::Request r;
    r.callerHandle = callerId();
    r.query = &query;
    r.searchFilePath = w.SearchFilePath;
    // Set for both openings, so unsaved input alone does not bring the question: with the category
    // check on, the step from kind 2 to 0 passes without it.
    r.controlChanged = true;
    r.categoryCheck = true;
    r.messagePrompt = S("居住用のデータが選択されています。");
    r.messageTitle = S("チラシ印刷編集");
    // Kind 2 to the saved kind 0: both 居住用, nothing asked.
    r.syubetu = 2;
    w.ShowShubetuChSearch(r);
    TestSupport::click(&w, "pbQuickOpen");
    EXPECT_EQ(w.Call.Syubetu, 0);
    // Saving has shown messages before, so the last title is compared instead of expecting an
    // empty history. The test for empty comes first because last() needs an entry.
    EXPECT_TRUE(TestSupport::Script().History().isEmpty() ||
                TestSupport::Script().History().last().title != S("チラシ印刷編集"));
    // Kind 3 to kind 0 crosses: asked, and No keeps kind 3.
    r.syubetu = 3;
    w.ShowShubetuChSearch(r);
    TestSupport::Script().Expect(S("居住用のデータが選択されています。"), Mb::No);
    TestSupport::click(&w, "pbQuickOpen");
    EXPECT_EQ(TestSupport::Script().History().last().title, S("チラシ印刷編集"));
    EXPECT_EQ(w.Call.Syubetu, 3);
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

TEST_F(SearchWindow, ANewWindowSearchesInTheComputersConditionsFile)
{
    // SetUp has already given the loaded window a path, so that window must be fully gone before
    // Get() can show what a new one starts with.
    cSingleWindow<fEstSrchEx>::Get().Unload();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Set before Get(), since the new window forms its path from this name: PC7 gives
    // PC7EstSrchItems.ini.
    gComputerName = S("PC7");
    EXPECT_EQ(cSingleWindow<fEstSrchEx>::Get().SearchFilePath, gAppPath + S("B_system/PC7EstSrchItems.ini"));
}
} // namespace

namespace {
TEST_F(SearchWindow, BuildingModeHeaderSortReordersAndIsRememberedForTheBuildingMaster)
{
    caller.name = S("fTouMast");
    fEstSrchEx &w = cSingleWindow<fEstSrchEx>::Get();
    w.ShowSearch(callerId(), 5, 3, false, true);
    cGridView *grid = w.ResultGrid();
    const int no = grid->ColIndex(S("物件番号"));
    ASSERT_GT(no, 0);
    // 2 sorts downwards, which puts 6 in the first row and stores DESC; 1 sorts upwards.
    w.SortByColumn(no, 2);
    // Columns are found by key: the list is rebuilt.
    EXPECT_EQ(grid->TextMatrix(1, grid->ColIndex(S("物件番号"))), S("6"));
    EXPECT_EQ(gTouSortSettings.at(0).Items, S("物件番号"));
    EXPECT_EQ(gTouSortSettings.at(0).Order, S("DESC"));
    // The tick column neither sorts nor moves from the front; the list keeps its order.
    w.SortByColumn(grid->ColIndex(S("選択")), 1);
    EXPECT_EQ(grid->TextMatrix(1, grid->ColIndex(S("物件番号"))), S("6"));
    EXPECT_EQ(grid->ColIndex(S("選択")), 1);

    // One click ticks all six rows, and the button's text then offers the reverse, 全解除.
    QTest::mouseClick(w.AllSelButton(), Qt::LeftButton);
    EXPECT_EQ(w.TickedNumbers().size(), 6);
    EXPECT_EQ(w.AllSelButton()->text(), S("全解除"));
    // Clearing the boxes from code must also reset the button, or its next click would start from
    // the wrong state.
    w.SetChecks(false, false);
    EXPECT_TRUE(w.TickedNumbers().isEmpty());
    EXPECT_FALSE(w.AllSelButton()->isChecked());
    EXPECT_EQ(w.AllSelButton()->text(), S("全選択"));
}

TEST_F(SearchWindow, DataMaintenanceSortStaysInItsOwnMemory)
{
    // A copy and not a reference, so a change to the global setting would show in the comparison
    // at the end.
    const MastSortSetting before = gMastSortSettings.at(0);
    fEstSrchEx &w = cSingleWindow<fEstSrchEx>::Get();
    w.ShowOwnerSearch(callerId(), 5, 0, 3, false, false);
    ASSERT_TRUE(w.FromDBDel);
    w.SortByColumn(w.ResultGrid()->ColIndex(S("物件番号")), 2);
    EXPECT_EQ(w.DBDelSortSettings.at(0).Order, S("DESC"));
    EXPECT_EQ(gMastSortSettings.at(0).Items, before.Items);
    EXPECT_EQ(gMastSortSettings.at(0).Order, before.Order);
}
// The sort button opens the sort dialog; its choice sorts the list and is remembered for the list it came from.
TEST_F(SearchWindow, TheSortButtonSortsByTheDialogsChoice)
{
    fEstSrchEx &w = cSingleWindow<fEstSrchEx>::Get();
    w.ShowOwnerSearch(callerId(), 5, 0, 3, false, false);
    ASSERT_TRUE(w.FromDBDel);
    auto *sort = w.findChild<QPushButton *>(S("pbSort"));
    ASSERT_TRUE(sort && sort->isVisible());
    cGridView *grid = w.ResultGrid();
    // Sorts upwards first, so that 1 is on top and the 6 found later must come from the dialog.
    w.SortByColumn(grid->ColIndex(S("物件番号")), 1);
    ASSERT_EQ(grid->TextMatrix(1, grid->ColIndex(S("物件番号"))), S("1"));
    bool shown = false;
    // Set up before the click on the sort button, as the dialog opens during that click. The
    // callback picks optSort1, which sorts downwards here, and closes the dialog.
    TestSupport::whenShown(S("dSortChgEx"), [&](QWidget *dlg) {
        shown = true;
        QTest::mouseClick(dlg->findChild<QRadioButton *>(S("optSort1")), Qt::LeftButton);
        TestSupport::click(dlg, "pbClose");
    });
    QTest::mouseClick(sort, Qt::LeftButton);
    EXPECT_TRUE(shown);
    EXPECT_EQ(grid->TextMatrix(1, grid->ColIndex(S("物件番号"))), S("6"));
    EXPECT_EQ(w.DBDelSortSettings.at(0).Order, S("DESC"));
}
TEST_F(SearchWindow, TheCountPanelSwitchShowsTheSqlLogOnlyWithAllThreeModifiers)
{
    fEstSrchEx &w = cSingleWindow<fEstSrchEx>::Get();
    w.ShowSearch(callerId(), 5, 3, false, false);
    // Each of the first two clicks lacks one part: this one has no Alt, the next uses the left
    // button. Neither may show the log.
    QTest::mouseClick(w.findChild<QWidget *>(S("pnCount")), Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_FALSE(w.SqlLog()->isVisibleTo(&w));
    const Qt::KeyboardModifiers all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    QTest::mouseClick(w.findChild<QWidget *>(S("pnCount")), Qt::LeftButton, all);
    EXPECT_FALSE(w.SqlLog()->isVisibleTo(&w));
    QTest::mouseClick(w.findChild<QWidget *>(S("pnCount")), Qt::RightButton, all);
    ASSERT_TRUE(w.SqlLog()->isVisibleTo(&w));
    TestSupport::click(&w, "pbSearch");
    EXPECT_TRUE(w.SqlLog()->toPlainText().contains(S("SELECT")));
    // The same click again hides the log, so it works as a switch.
    QTest::mouseClick(w.findChild<QWidget *>(S("pnCount")), Qt::RightButton, all);
    EXPECT_FALSE(w.SqlLog()->isVisibleTo(&w));
}
} // namespace

namespace {
TEST_F(SearchWindow, StoredConditionsForAnotherClassAreResetOnOpening)
{
    fEstSrchEx &w = cSingleWindow<fEstSrchEx>::Get();
    w.ShowOwnerSearch(callerId(), 5, 0, 3, false, false);
    w.Form.SetText(S("txtBukken"), S("駅前"));
    // Stores the text without a search, so the next opening has conditions to find.
    ASSERT_TRUE(mSrchProfile::WriteSrchItems(w.SearchFilePath, w.Form));
    w.ShowOwnerSearch(callerId(), 5, 0, 3, false, false);
    EXPECT_EQ(w.Form.Text(S("txtBukken")), S("駅前")) << "the same list keeps its conditions";
    // The caller's list is now of class 2: the stored conditions go, its list shows.
    w.ShowOwnerSearch(callerId(), 2, 0, 3, false, false);
    EXPECT_TRUE(w.Form.Text(S("txtBukken")).isEmpty());
    // Property 2 is the one with class 2. The opening with 5 listed all six, though no property
    // has class 5.
    EXPECT_EQ(w.CountCaption(), S("1件"));
}
} // namespace

// A pasted text of several lines keeps its first line in the box: the saved conditions get no other keys from it.
TEST_F(SearchWindow, APastedTextOfSeveralLinesAddsNoConditions)
{
    fEstSrchEx &w = cSingleWindow<fEstSrchEx>::Get();
    w.ShowOwnerSearch(callerId(), 5, 0, 3, false, false);
    auto *box = w.findChild<QLineEdit *>(S("txtAddress"));
    ASSERT_NE(box, nullptr);
    box->setFocus();
    // The second and third lines look like entries of the conditions file. Written out with their
    // line breaks, they would be read back as conditions of their own.
    QApplication::clipboard()->setText(S("駅前\r\ncobClass=2\r\nchkKaku=1"));
    // The box's own right-click menu; its paste entry is known by the paste key it shows whatever the language.
    const QString key = u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    const QPoint at = box->rect().center();
    // Opened once just to read the entries; the menu is opened again below to choose the one that
    // was found.
    const QStringList entries = TestSupport::PopupMenuAt(box, at);
    const auto paste = std::find_if(entries.begin(), entries.end(), [&](const QString &e) { return e.endsWith(key); });
    // Has to hold before paste is dereferenced, since the end iterator points at no entry.
    ASSERT_NE(paste, entries.end()) << entries.join(u' ').toStdString();
    TestSupport::PopupMenuAt(box, at, *paste);
    QCoreApplication::processEvents();
    EXPECT_EQ(box->text(), S("駅前"));
    // The search writes the form's conditions to SearchFilePath, which is then read back line by
    // line.
    QTest::mouseClick(w.findChild<QPushButton *>(S("pbSearch")), Qt::LeftButton);
    const QStringList lines = IniFile::ReadSection(w.SearchFilePath, S("Items"));
    EXPECT_TRUE(lines.contains(S("txtAddress=駅前"))) << lines.join(u' ').toStdString();
    EXPECT_FALSE(lines.contains(S("chkKaku=1")));
    EXPECT_FALSE(lines.contains(S("cobClass=2")));
}
