// The search window's steps as its user starts them: clicks on its buttons, a double click on a result row, the
// title bar's close, and what each then shows, enables and hands back.
#include "contracts/EstNeighbours.h"
#include "core/AppContext.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"
#include "search/mSrchProfile.h"
#include "search/windows/cSrchPanels.h"
#include "search/windows/fEstSrchEx.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/cGridView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {

// Stands in for the form that opens the search. Each call handed back is appended to calls in
// order, so a test can compare both the calls and their sequence. Tests set name before opening
// the window to pose as a different form.
struct Caller : QWidget, ISrchCaller
{
    QString name = S("fDBDel");
    QStringList calls;
    // Whether the drawing viewer was still shown when the search showed this caller again.
    std::function<bool()> viewerShown;
    QString FormName() const override { return name; }
    // The flag is formatted as a number, so true is recorded as "Search1" and false as "Search0".
    // The query text itself is not recorded.
    void DBQuery_Search(const QString &, bool layout) override { calls << S("Search%1").arg(layout); }
    void DBQuery_Change(int cls) override { calls << S("Change%1").arg(cls); }
    void SetAgentZisya(int value) override { calls << S("AgentZisya=%1").arg(value); }
    void ShowCaller() override
    {
        // The viewer is looked at before show(), at the moment control returns here. With no
        // viewerShown set, a plain "Show" is recorded.
        calls << (viewerShown && viewerShown() ? S("Show with the viewer") : S("Show"));
        show();
    }
};

// The drawing viewer: a modeless window the result list's double click shows, unloaded through the side windows.
struct Viewer : IEstDrawView, IEstSideWindows
{
    QWidget window;
    qint32 number = 0;
    // Keeps just the property number, so a test can tell which row the double click opened.
    void SetMembers(const cEstDrawMembers &m) override { number = m.Number; }
    int ViewDlg(int, int, qint32) override
    {
        window.show();
        return 0;
    }
    void UnloadDrawView() override { window.close(); }
    void UnloadImageViewEx() override {}
    void UnloadMoviePlay() override {}
    void UnloadTagSupport() override {}
    void UnloadVFCheckWin2() override {}
    void ReleaseImageViewer() override {}
};

// Each step starts from one query and one caller, with the window already pointed at both the
// query and a conditions file. Tests that need another kind change it in the query and in
// Call.Syubetu together.
class SearchSteps : public ::testing::Test
{
protected:
    cSQLStringX query;
    Caller caller;
    void SetUp() override
    {
        cDatabase db(MainDb::Acquire());
        // Properties 1 and 2 belong to broker 7 and properties 3 to 6 to broker 8. A search
        // limited to broker 7 therefore counts 2, and an unrestricted one counts 6.
        for (int no = 1; no <= 6; ++no) {
            db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 物件分類, 住所1, 元付業者No) VALUES (?, 0, 0, ?, ?)"),
                       {no, no == 2 ? S("渋谷区") : S("新宿区"), no <= 2 ? 7 : 8});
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
        fEstSrchEx &w = cSingleWindow<fEstSrchEx>::Get();
        w.Call.Syubetu = 0;
        // The window holds a pointer to the fixture's own query, so it has to be unloaded before
        // the fixture is destroyed; TearDown does that.
        w.BukkenSQL = &query;
        w.SearchFilePath = TestSupport::AppDir() + S("B_system/PC1EstSrchItems.ini");
        // mkpath also creates B_system when it is absent, which is the folder the conditions files
        // are written to.
        QDir().mkpath(TestSupport::AppDir() + S("B_system/find"));
    }
    void TearDown() override
    {
        // Several tests unload the window themselves. Asking IsLoaded first keeps Get from being
        // used on a window that is already gone.
        if (cSingleWindow<fEstSrchEx>::IsLoaded())
            cSingleWindow<fEstSrchEx>::Get().Unload();
        // No event loop runs between tests, so deferred deletes must be delivered by hand;
        // otherwise the old window would linger into the next test.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    static fEstSrchEx &win() { return cSingleWindow<fEstSrchEx>::Get(); }
    qint32 callerId() { return qint32(caller.winId()); }
    // Looks through all descendants by object name. A missing child is reported but the test
    // continues with null, because the fatal ASSERT macros cannot be used in a function that
    // returns a value. Tests that keep the pointer assert it themselves.
    template <typename T = QWidget> static T *find(const char *name)
    {
        T *w = win().findChild<T *>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    static void click(const char *name)
    {
        if (auto *b = find<QPushButton>(name))
            QTest::mouseClick(b, Qt::LeftButton);
    }
    // Opens the box's list and clicks the entry.
    static void choose(QComboBox *box, int at)
    {
        // Picking through the popup takes the user's path, on which the box emits activated;
        // setting the index from code would not emit it.
        box->showPopup();
        QAbstractItemView *view = box->view();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(at, 0)).center());
    }
    // row counts from 1, while the model counts from 0.
    static void doubleClickRow(int row)
    {
        cGridView *grid = win().ResultGrid();
        QHeaderView *header = grid->horizontalHeader();
        // The loop walks visual positions but keeps the logical column, which is what a model
        // index needs. With two frozen columns and visual column 2 hidden, it takes the logical
        // column shown at position 3.
        int logical = -1;
        // Past the frozen columns, whose overlay view covers the grid's own cells.
        for (int v = grid->FrozenCols(); v < header->count() && logical < 0; ++v)
            if (!header->isSectionHidden(header->logicalIndex(v)))
                logical = header->logicalIndex(v);
        const QRect cell = grid->visualRect(grid->model()->index(row - 1, logical));
        // The first press of a double click is a click of its own, as the platform delivers it.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    }
};

TEST_F(SearchSteps, EveryCloseUnloadsTheDrawingViewerBeforeTheCallerShowsAgain)
{
    Viewer viewer;
    EstNeighbours().drawView = &viewer;
    EstNeighbours().sideWindows = &viewer;
    // If the caller were shown while the viewer is still open, the last call would read "Show with
    // the viewer" and the comparison with "Show" below would fail. That is how the order of the
    // two steps is checked.
    caller.viewerShown = [&viewer] { return viewer.window.isVisible(); };
    caller.name = S("fEstPrnt");
    for (int mode : {0, 1, 2}) {
        caller.calls.clear();
        fEstSrchEx &w = win();
        // A pass may get a new window after the previous close unloaded the old one, so the query
        // and the password answer are set again each time.
        w.BukkenSQL = &query;
        // The menu search of mode 0 closes from its button only when the password is granted.
        w.AskOperatorPassword = [] { return true; };
        if (mode == 0)
            w.ShowUserSearch(callerId(), 3);
        else if (mode == 1)
            w.ShowSearch(callerId(), 5, 3, false, false);
        else
            w.ShowOwnerSearch(callerId(), 5, 0, 3, false, false);
        doubleClickRow(1);
        ASSERT_TRUE(viewer.window.isVisible()) << mode;
        EXPECT_EQ(viewer.number, 1) << mode;
        click("pbClose");
        EXPECT_FALSE(viewer.window.isVisible()) << mode;
        ASSERT_FALSE(caller.calls.isEmpty()) << mode;
        EXPECT_EQ(caller.calls.last(), S("Show")) << mode;
        // Completes any unloading begun by the close, so the next pass does not pick up a window
        // still waiting for deletion.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(SearchSteps, TheListingBrokersRestrictionShowsItsNameAndOutlivesTheReset)
{
    caller.name = S("fAgentMastEx");
    query.SetSyubetu(5);
    win().Call.Syubetu = 5;
    // The conditions of an earlier search name another broker.
    cSrchFormState stored;
    // Broker 8 has four properties and broker 7 has two. The count of 2 below therefore shows that
    // the broker passed at opening won over the stored one.
    stored.SetText(S("txtGyousya"), S("南北商事"));
    stored.C(S("txtGyousya")).Tag = S("8");
    ASSERT_TRUE(mSrchProfile::WriteSrchItems(win().SearchFilePath, stored));
    win().ShowAgentSearch(callerId(), 1, 7, S("東西不動産"), 5, 3, false, 0);
    auto *broker = find<QLineEdit>("txtGyousya");
    ASSERT_TRUE(broker);
    EXPECT_EQ(broker->text(), S("東西不動産"));
    EXPECT_FALSE(broker->isEnabled());
    click("pbSearch");
    EXPECT_EQ(win().CountCaption(), S("2件"));
    click("pbReset");
    EXPECT_EQ(broker->text(), S("東西不動産"));
    EXPECT_FALSE(broker->isEnabled());
    click("pbSearch");
    EXPECT_EQ(win().CountCaption(), S("2件"));
    click("pbClose");
    // Two searches ran, yet the caller received a single query: it is handed over at closing,
    // before the caller is shown.
    EXPECT_TRUE(TestSupport::SameList(caller.calls, {S("Search0"), S("Show")}));

    // The hidden picker then opened by the list printing lists every broker's properties.
    caller.name = S("fEstPrnt");
    // Moves to a conditions file this test has not written, so the broker stored in the first file
    // cannot narrow the second search.
    win().SearchFilePath = TestSupport::AppDir() + S("B_system/PC2EstSrchItems.ini");
    win().ShowSearch(callerId(), 5, 3, false, false);
    click("pbSearch");
    EXPECT_EQ(win().CountCaption(), S("6件"));
    // The pointer found earlier is still valid, since closing merely hid this picker and its
    // widgets were kept.
    EXPECT_TRUE(broker->isEnabled());
}

TEST_F(SearchSteps, TheBuyerSideBrokersOwnCompanyValueIsTheMastersAtOpeningAndTheLastSearchsAtClose)
{
    caller.name = S("fAgentMastEx");
    query.SetSyubetu(5);
    win().Call.Syubetu = 5;
    cSrchFormState stored;
    stored.SetChecked(S("chkZisya"), true);
    ASSERT_TRUE(mSrchProfile::WriteSrchItems(win().SearchFilePath, stored));
    win().ShowAgentSearch(callerId(), 2, 0, QString(), 5, 3, false, 0);
    auto *own = find<QCheckBox>("chkZisya");
    ASSERT_TRUE(own);
    EXPECT_FALSE(own->isChecked()) << "the broker master's value wins over the stored one";
    QTest::mouseClick(own, Qt::LeftButton);
    ASSERT_TRUE(own->isChecked());
    click("pbSearch");
    click("pbClose");
    // The box was unchecked at opening and clicked before the search, so 1 is the value searched
    // with. It reaches the caller ahead of the query.
    EXPECT_TRUE(TestSupport::SameList(caller.calls, {S("AgentZisya=1"), S("Search0"), S("Show")}));
}

TEST_F(SearchSteps, TheQuickButtonsShowOnlyInThePickersOfOneKind)
{
    const struct
    {
        int mode, kind;
        // The cases show that the way of opening and the kind both count: kind 0 has the buttons
        // in mode 1 but not in mode 0, and mode 1 loses them with kind 5.
        bool shown;
    } cases[] = {{0, 0, false}, {1, 5, false}, {2, 5, false}, {1, 0, true}, {2, 3, true}};
    for (const auto &c : cases) {
        fEstSrchEx &w = win();
        w.Call.Syubetu = c.kind;
        query.SetSyubetu(c.kind);
        w.BukkenSQL = &query;
        w.AskOperatorPassword = [] { return true; };
        if (c.mode == 0)
            w.ShowUserSearch(callerId(), 3);
        else if (c.mode == 1)
            w.ShowSearch(callerId(), 5, 3, false, false);
        else
            w.ShowOwnerSearch(callerId(), 5, 0, 3, false, false);
        for (const char *name : {"pbQuickSave", "pbQuickOpen"})
            EXPECT_EQ(find(name)->isVisible(), c.shown) << name << ' ' << c.mode << ' ' << c.kind;
        click("pbClose");
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(SearchSteps, AQuickSaveBeforeAnySearchSaysSoAndSavesNothing)
{
    fEstSrchEx &w = win();
    // Starts without recalled conditions left by an earlier run.
    QFile::remove(w.SearchFilePath);
    bool listed = false;
    // Replaces the opening of the list window with a flag, so the test can prove that the save
    // stopped before reaching it.
    w.ShowFindList = [&listed](cFindList &) { listed = true; };
    w.ShowOwnerSearch(callerId(), 5, 0, 3, false, false);
    EXPECT_FALSE(find("pbQuickSave")->isEnabled()) << "nothing searched yet";
    // A tab change with no quick list stored enables it.
    auto *tabs = find<QTabWidget>("SSActiveTabs1")->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ASSERT_TRUE(find("pbQuickSave")->isEnabled());
    // The answer has to be scripted before the click that raises the message. Only the opening
    // sentence is given here; the full text is compared afterwards from the history.
    TestSupport::Script().Expect(S("物件検索が行われていません。"), Mb::OK);
    click("pbQuickSave");
    ASSERT_FALSE(TestSupport::Script().History().isEmpty());
    const ScriptedPrompt::Seen box = TestSupport::Script().History().last();
    EXPECT_EQ(box.text, S("物件検索が行われていません。\r\n\r\n"
                          "検索条件を設定の上、検索ボタンをクリック後もう一度操作を行ってください。"));
    EXPECT_EQ(box.title, S("物件検索未実行"));
    EXPECT_EQ(box.style, Mb::Exclamation);
    EXPECT_FALSE(listed);
    EXPECT_EQ(cDatabase(MainDb::Acquire()).Scalar(S("SELECT COUNT(*) FROM 検索条件マスタ")).toInt(), 0);
}

TEST_F(SearchSteps, AQuickSaveStoresTheListsClassCodeThroughTheSaveWindowOverTheSearch)
{
    fEstSrchEx &w = win();
    w.ShowOwnerSearch(callerId(), 0, 0, 3, false, false);
    auto *cls = find<QComboBox>("cobClass");
    ASSERT_TRUE(cls);
    // The loop does not choose anything on its first pass, so the box must already stand on the
    // first entry.
    ASSERT_EQ(cls->currentIndex(), 0);
    // 通常, 商談中, 成約, 売止め, 通常以外, 全て.
    const int expected[] = {1, 2, 4, 4, 4, 4};
    for (int at = 0; at < 6; ++at) {
        if (at > 0)
            choose(cls, at);
        ASSERT_EQ(cls->currentIndex(), at);
        click("pbSearch");
        // A title of its own for each pass lets the query below read back exactly that pass's row:
        // at 3, 条件3 must hold class code 4.
        const QString title = S("条件%1").arg(at);
        bool over = false;
        // Registered before the click, because the save window is filled in and confirmed while
        // the click is still being handled. If it never appeared, over would stay false and the
        // check would fail.
        TestSupport::whenShown(S("fFindList"), [&](QWidget *list) {
            // Checks ownership twice, in the widget tree and between the native windows; the
            // latter is what keeps the save window above the search.
            over = list->parentWidget() == &w && list->windowHandle() &&
                   list->windowHandle()->transientParent() == w.windowHandle();
            auto *box = list->findChild<QLineEdit *>(S("txtTitle"));
            box->setText(title);
            QTest::keyClick(box, Qt::Key_Return);
        });
        TestSupport::Script().Expect(S("を追加しました。"), Mb::OK);
        click("pbQuickSave");
        EXPECT_TRUE(over) << at;
        EXPECT_EQ(
            cDatabase(MainDb::Acquire()).Scalar(S("SELECT 分類 FROM 検索条件マスタ WHERE タイトル=?"), {title}).toInt(),
            expected[at])
            << at;
    }
}

// Line 12 (display order 0) with four stations, as another computer saved them in the masters.
void SaveRailway()
{
    cDatabase db(MainDb::Acquire());
    db.Execute(S("INSERT INTO 沿線マスタ VALUES (12, '線12', '線12', 0, '', 1)"));
    // Station codes run from 1 but display orders from 0, so 駅12-2 has display order 1.
    for (int s = 1; s <= 4; ++s)
        db.Execute(S("INSERT INTO 駅名マスタ VALUES (12, ?, ?, ?, ?, '', 0, 0)"),
                   {s, S("駅12-%1").arg(s), S("駅12-%1").arg(s), s - 1});
}

TEST_F(SearchSteps, TheSearchListsTheRailwayAsTheMastersHoldItNowAndSaysWhenTheyCannotBeRead)
{
    // Empties the railway list in memory. The window already exists from SetUp, so 線12 can appear
    // only if opening the search reads the masters again.
    gRailLines.clear();
    SaveRailway();
    win().ShowOwnerSearch(callerId(), 5, 0, 3, false, false);
    auto *line = find<QComboBox>("cobTrain");
    ASSERT_TRUE(line);
    EXPECT_EQ(line->findText(S("線12")), 1);
    win().Unload();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // With the table renamed, reading the lines fails. The search must report this under its own
    // title and still open.
    cDatabase(MainDb::Acquire()).Execute(S("ALTER TABLE 沿線マスタ RENAME TO 沿線マスタ_"));
    TestSupport::Script().Expect(S("エラー"), Mb::OK);
    fEstSrchEx &w = win();
    w.Call.Syubetu = 0;
    w.BukkenSQL = &query;
    w.ShowOwnerSearch(callerId(), 5, 0, 3, false, false);
    ASSERT_FALSE(TestSupport::Script().History().isEmpty());
    EXPECT_EQ(TestSupport::Script().History().last().title, S("物件検索"));
    EXPECT_TRUE(w.isVisible());
}

TEST_F(SearchSteps, RecalledConditionsShowTheirLineAndStationsAndSearchWithThem)
{
    SaveRailway();
    cDatabase db(MainDb::Acquire());
    // Property 3 gets station order 2 and property 4 station order 0. The recalled range runs from
    // 1 to 2, so property 3 alone matches and the count is 1.
    db.Execute(S("UPDATE B_物件 SET 沿線表示番号=0, 駅表示番号=? WHERE 物件番号=?"), {2, 3});
    db.Execute(S("UPDATE B_物件 SET 沿線表示番号=0, 駅表示番号=? WHERE 物件番号=?"), {0, 4});
    // Ensen, Eki1 and Eki2 hold display orders, not codes: 0 is 線12, 1 is 駅12-2 and 2 is 駅12-3.
    // The file must be in place before the window opens.
    TestSupport::WriteBytes(win().SearchFilePath, "[Items]\r\nEnsen=0\r\nEki1=1\r\nEki2=2\r\nSSActiveTabs1=1\r\n");
    win().ShowOwnerSearch(callerId(), 5, 0, 3, false, false);
    EXPECT_EQ(find<QComboBox>("cobTrain")->currentText(), S("線12"));
    EXPECT_EQ(find<QComboBox>("cobStation1")->currentText(), S("駅12-2"));
    EXPECT_EQ(find<QComboBox>("cobStation2")->currentText(), S("駅12-3"));
    click("pbSearch");
    EXPECT_EQ(win().CountCaption(), S("1件"));
}

TEST_F(SearchSteps, TheMenuSearchCoversTheScreenWithoutATitleBarAndLeavesOnlyThroughItsPassword)
{
    fEstSrchEx &w = win();
    int asked = 0;
    bool grant = false;
    // grant is read at each call, so changing the variable later changes the answer without
    // replacing the function.
    w.AskOperatorPassword = [&] {
        ++asked;
        return grant;
    };
    w.ShowUserSearch(callerId(), 3);
    EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(w.windowFlags() &
                 (Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint));
    EXPECT_EQ(w.geometry(), QGuiApplication::primaryScreen()->geometry());
    EXPECT_TRUE(w.isVisible());
    ASSERT_TRUE(w.focusWidget());
    EXPECT_EQ(w.focusWidget()->objectName(), S("txtSyumoku"));
    // No window command closes it; 閉じる asks the password: refused, the search stays; granted, it goes.
    EXPECT_FALSE(w.close());
    // The refused window command did not even ask; the password belongs to the button.
    EXPECT_EQ(asked, 0);
    click("pbClose");
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(cSingleWindow<fEstSrchEx>::IsLoaded() && w.isVisible());
    grant = true;
    click("pbClose");
    EXPECT_EQ(asked, 2);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(cSingleWindow<fEstSrchEx>::IsLoaded());
    // The menu search hands back no query and no class change, just the showing of its caller.
    EXPECT_TRUE(TestSupport::SameList(caller.calls, {S("Show")}));
}

TEST_F(SearchSteps, TheOwnerSearchClosedFromItsTitleBarHandsBackAndUnloads)
{
    win().ShowOwnerSearch(callerId(), 5, 0, 3, false, false);
    EXPECT_TRUE(win().close());
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(cSingleWindow<fEstSrchEx>::IsLoaded());
    // Closing hands back the query and class even though nothing was searched. The order is fixed:
    // query, class, then the caller's showing.
    EXPECT_TRUE(TestSupport::SameList(caller.calls, {S("Search1"), S("Change2"), S("Show")}));
}

TEST_F(SearchSteps, SavedConditionsOfAnotherKindShowThatKindInTheKindBox)
{
    caller.name = S("fEstMastEx");
    for (MastSortSetting &sort : gMastSortSettings) {
        sort.Items = S("物件番号");
        sort.Order = S("ASC");
    }
    fEstSrchEx &w = win();
    IEstSearchWindow::Request r;
    r.callerHandle = callerId();
    r.sourceIndex = 5;
    r.query = &query;
    r.searchFilePath = w.SearchFilePath;
    r.syubetu = 0;
    w.ShowShubetuChSearch(r);
    click("pbSearch");
    // Saves straight through the list object without opening its window. The message is scripted
    // first because Save raises it.
    w.ShowFindList = [](cFindList &list) {
        list.Fill();
        TestSupport::Script().Expect(S("を追加しました。"), Mb::OK);
        list.Save(S("売一戸建の条件"));
    };
    click("pbQuickSave");
    // Removes the replacement, so that the recall below opens the real list window that whenShown
    // waits for.
    w.ShowFindList = nullptr;
    r.syubetu = 1;
    query.SetSyubetu(1);
    w.ShowShubetuChSearch(r);
    auto *kinds = find<QComboBox>("cmbSyubetsu");
    ASSERT_TRUE(kinds);
    // The box must start on kind 1; otherwise finding 0 after the recall would prove nothing.
    ASSERT_EQ(kinds->currentIndex(), 1);
    TestSupport::whenShown(S("fFindList"), [](QWidget *list) { TestSupport::click(list, "pbSelect"); });
    click("pbQuickOpen");
    // The kind is held in the call, the box and the panels, and a recall has to move all three
    // together.
    EXPECT_EQ(w.Call.Syubetu, 0);
    EXPECT_EQ(kinds->currentIndex(), 0);
    EXPECT_EQ(w.Panels()->Kind, 0);
}

TEST_F(SearchSteps, APickersConditionsGoWithItsWindow)
{
    fEstSrchEx &w = win();
    w.ShowSearch(callerId(), 5, 3, false, false);
    click("pbSearch");
    ASSERT_TRUE(QFile::exists(w.SearchFilePath));
    click("pbClose");
    EXPECT_TRUE(QFile::exists(w.SearchFilePath)) << "hidden, the picker keeps them for its next opening";
    // Copied because the window, and the member with it, is deleted before the last check.
    const QString path = w.SearchFilePath;
    // The caller unloads it as it closes itself.
    w.Unload();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
