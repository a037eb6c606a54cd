// The railway master window and its edit dialog as a user meets them.
#include "data/mItemStruct.h"
#include "masters/IRailSession.h"
#include "masters/mEstRail.h"
#include "masters/support/MastersFixture.h"
#include "masters/support/RailFixture.h"
#include "masters/windows/dRailEdit.h"
#include "masters/windows/fEstRailEx.h"
#include "support/KeyWalk.h"
#include "support/Windows.h"
#include "ui/cGridView.h"

#include "core/AppContext.h"
#include "core/IniFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace MastersTest;
using TestSupport::click;
using TestSupport::clickToClose;
using TestSupport::SameList;
using TestSupport::Script;
using TestSupport::waitForFocusIn;
using TestSupport::whenShown;

namespace {

// Stands in for the session each window is built with: no data sets, the edit right granted and an
// empty selection number. The tests that need the right withdrawn do that on the window itself
// through SetAuthority, so this object can stay the same throughout.
struct Session : IRailSession
{
    bool authority = true;
    qint32 DataSetCount() const override { return 0; }
    bool Authority() const override { return authority; }
    QString SelectNumber() const override { return QString(); }
};

// Googletest builds a new fixture object for each test, so tree starts out freshly read every
// time. Within one test the same tree is passed to several windows or dialogs in turn, and what
// one of them leaves in it is what the next one meets.
class RailWindow : public ::testing::Test
{
protected:
    cDatabase db = Db();
    Session session;
    cItemStructPtr tree = std::make_shared<cItemStruct>();

    // The seed has to come before ReadTable, because the tree is filled from the rows it puts in
    // the database. The names, the order and the counts the tests expect, such as four lines and
    // five stations for the first of them, all come from this seed.
    void SetUp() override
    {
        RailTest::Seed(db);
        mEstRail::ReadTable(db, tree);
    }
    // Reads both captions at the moment of the call. The number in brackets is part of the text,
    // so comparing captions also checks the counts: lines on the first tab, the current line's
    // stations on the second.
    static QStringList Tabs(QWidget *w)
    {
        auto *tabs = w->findChild<QTabWidget *>(S("SSActiveTabs1"));
        return {tabs->tabText(0), tabs->tabText(1)};
    }
    // findChild matches both the object name and the type at any depth and gives null when nothing
    // fits. The callers use the result directly, so the object names set in the windows and the
    // strings passed here have to be changed together.
    static cGridView *Grid(QWidget *w, const char *name) { return w->findChild<cGridView *>(S(name)); }
    static QLineEdit *Box(QWidget *w, const char *name) { return w->findChild<QLineEdit *>(S(name)); }
    // Answers the edit dialog: types the name and presses OK.
    static void WhenEdit(const char *name)
    {
        // Must be called before the action that opens the dialog: the opening click or key comes
        // back only after the dialog has closed, so the answer has to be waiting already. The
        // lambda keeps just the pointer, which is fine for the string literals passed in.
        whenShown(S("dRailEdit"), [name](QWidget *d) {
            Box(d, "txtName")->setText(S(name));
            clickToClose(d, "pbOK");
        });
    }
};

// Shows one window twice on the same tree. The first round ends with nothing pending and cancels
// without a question; the second deletes a seeded line, so Cancel has to ask, and agreeing to it
// must leave the tree unmodified.
TEST_F(RailWindow, AddDeleteAndCancelQuestions)
{
    fEstRailEx window(session);
    window.SetTrainName(S("路線"));
    window.SetReinsType(2); // the REINS number takes its default
    // Set at the end of the second callback. Without it the test would pass even if that callback,
    // with all its expectations, never ran.
    bool checked = false;
    whenShown(S("fEstRailEx"), [&](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), S("路線名・駅名設定"));
        EXPECT_TRUE(SameList(Tabs(w), {S("路線名設定 (4)"), S("駅名設定 (5)")}));

        // A line added and deleted again leaves nothing behind.
        WhenEdit("JR横須賀線");
        click(w, "pbTrainAdd");
        EXPECT_EQ(Tabs(w).first(), S("路線名設定 (5)"));
        // The answer is scripted before the click, since the question is raised and answered while
        // the click is still being handled.
        Script().Expect(S("JR横須賀線"), Mb::Yes);
        click(w, "pbTrainDel");
        EXPECT_EQ(Tabs(w).first(), S("路線名設定 (4)"));
        // Rows counts the header as well: four lines and one header row give 5.
        EXPECT_EQ(Grid(w, "vfTrain")->Rows(), 5);
        clickToClose(w, "pbCancel"); // nothing pending: no question
    });
    EXPECT_EQ(window.ShowDlg(tree), -1);
    // The one entry is the question about deleting the added line. A second entry would mean that
    // Cancel had asked although adding and deleting had evened out.
    EXPECT_EQ(Script().History().size(), 1);

    whenShown(S("fEstRailEx"), [&](QWidget *w) {
        cGridView *lines = Grid(w, "vfTrain");
        // Row 0 is the header, so row 2 is the second line, JR山手線, which the delete question then
        // has to name.
        lines->SetCurrentCell(2, 2);
        Script().Expect(S("JR山手線"), Mb::Yes);
        click(w, "pbTrainDel");
        const auto asked = Script().History().last();
        EXPECT_EQ(asked.text, S("路線名 [ JR山手線 ] を削除します。よろしいですか？"));
        EXPECT_EQ(asked.title, S("路線名削除"));
        EXPECT_EQ(Mb::DefaultIndex(asked.style), 1);
        EXPECT_EQ(Tabs(w).first(), S("路線名設定 (3)"));

        // Answering No keeps the window open, so a plain click is used here and the window is
        // checked to be visible. Only the second Cancel, answered Yes, is expected to close it.
        Script().Expect(S("変更したデータがあります"), Mb::No);
        click(w, "pbCancel");
        EXPECT_EQ(Script().History().last().title, S("路線名・駅名設定"));
        EXPECT_TRUE(w->isVisible());
        Script().Expect(S("変更したデータがあります"), Mb::Yes);
        clickToClose(w, "pbCancel");
        checked = true;
    });
    EXPECT_EQ(window.ShowDlg(tree), -1);
    EXPECT_TRUE(checked);
    // The line deleted in the second round must not count as a change once the cancel is
    // confirmed.
    EXPECT_FALSE(mEstRail::DataModify(tree));
}

// The steps of both tabs as the user takes them: a click on a line and the move buttons, F2 and a double click on a
// line, the station tab by its tab, a line chosen from the opened line list, Insert, Delete and the station buttons in
// the station grid, the new-REINS box ticked and unticked, and OK, which stores the box and hands back the tree.
TEST_F(RailWindow, BothTabsByTheMouseAndTheKeys)
{
    // The folder is made ready before OK writes the state of the new-REINS box to B_SysCfg.ini in
    // it. mkpath also succeeds when the folder is already there.
    QDir().mkpath(gAppPath + S("B_system"));
    fEstRailEx window(session);
    window.SetReinsType(3);
    // Becomes true on the last line of the callback. A failed ASSERT inside the lambda leaves only
    // the lambda, so a walk cut short also shows up here as false.
    bool walked = false;
    whenShown(S("fEstRailEx"), [&](QWidget *w) {
        cGridView *lines = Grid(w, "vfTrain");
        cGridView *stations = Grid(w, "vfStation");
        auto name = [](cGridView *g, int row) { return g->TextMatrix(row, g->ColIndex(S("Name"))); };
        // Turns a grid row into a point to click. Grid rows count the header as 0 while model rows
        // start at the first line, so grid row 2 is model row 1. LogicalOf maps the grid's column
        // number to the one the model index needs.
        auto cellOf = [](cGridView *g, int row) {
            return g->visualRect(g->model()->index(row - 1, g->LogicalOf(g->ColIndex(S("Name"))))).center();
        };
        // With no position given, mouseClick hits the centre of the button. Where the button opens
        // the edit dialog, WhenEdit has to come first.
        auto press = [w](const char *button) {
            QTest::mouseClick(w->findChild<QPushButton *>(S(button)), Qt::LeftButton);
        };
        QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, cellOf(lines, 2));
        ASSERT_EQ(lines->Row(), 2);
        // The selection travels with the moved line: JR山手線 goes from row 2 to row 1 and the
        // current row becomes 1. That is why the next press acts on the same line again.
        press("pbTrainUp");
        EXPECT_EQ(name(lines, 1), S("JR山手線"));
        EXPECT_EQ(lines->Row(), 1);
        press("pbTrainUp"); // the first line goes no higher
        EXPECT_EQ(name(lines, 1), S("JR山手線"));
        // One step down brings the line back to row 2, which also shows that the second press of
        // Up moved nothing. Its station count is then read from the new row, to see that the whole
        // row moved and not just the name.
        press("pbTrainDown");
        EXPECT_EQ(name(lines, 2), S("JR山手線"));
        EXPECT_EQ(lines->TextMatrix(2, lines->ColIndex(S("Count"))), S("2"));

        WhenEdit("JR山手線(環状)");
        QTest::keyClick(lines, Qt::Key_F2);
        EXPECT_EQ(name(lines, 2), S("JR山手線(環状)"));
        WhenEdit("JR山手線");
        press("pbTrainEdit");
        EXPECT_EQ(name(lines, 2), S("JR山手線"));
        WhenEdit("JR南武線(川崎～立川)");
        // The single click makes row 3 current and opens nothing, so the prepared answer is still
        // waiting for the double click. Row 3 stays current afterwards, which decides whose
        // stations the second tab shows.
        QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, cellOf(lines, 3));
        QTest::mouseDClick(lines->viewport(), Qt::LeftButton, {}, cellOf(lines, 3));
        EXPECT_EQ(name(lines, 3), S("JR南武線(川崎～立川)"));

        QTabBar *bar = w->findChild<QTabWidget *>(S("SSActiveTabs1"))->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        EXPECT_EQ(w->focusWidget(), stations);
        EXPECT_EQ(name(stations, 1), S("川崎")); // the stations of the line last clicked
        auto *list = w->findChild<QComboBox *>(S("cobTrain"));
        QTest::mouseClick(list, Qt::LeftButton);
        ASSERT_TRUE(list->view()->isVisible());
        // A combo box ignores a mouse release that follows the opening of its list within the
        // double-click interval, so that the opening click doesn't choose an entry. Without this
        // wait the click on the entry below could be swallowed; the 50 ms are a margin.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        // The combo list has no header row: entry 3 is the fourth line, which is why the line grid
        // is then expected on row 4. The click lands 8 pixels from the left edge at the height of
        // the entry's middle.
        const QRect entry = list->view()->visualRect(list->model()->index(3, 0));
        QTest::mouseClick(list->view()->viewport(), Qt::LeftButton, {}, QPoint(8, entry.center().y()));
        QApplication::processEvents();
        EXPECT_EQ(list->currentText(), S("東京メトロ銀座線"));
        EXPECT_EQ(lines->Row(), 4);
        EXPECT_EQ(name(stations, 1), S("浅草(その他)"));
        EXPECT_EQ(w->focusWidget(), stations);

        WhenEdit("末広町");
        // Five stations and the header make 6 rows, and the inserted one makes 7. The check is an
        // ASSERT because the steps after it read and move row 6.
        QTest::keyClick(stations, Qt::Key_Insert);
        ASSERT_EQ(stations->Rows(), 7);
        EXPECT_EQ(name(stations, 6), S("末広町"));
        EXPECT_EQ(Tabs(w).last(), S("駅名設定 (6)"));
        press("pbStationUp");
        EXPECT_EQ(name(stations, 5), S("末広町"));
        press("pbStationDown");
        EXPECT_EQ(name(stations, 6), S("末広町"));
        WhenEdit("神田");
        press("pbStationEdit");
        EXPECT_EQ(name(stations, 6), S("神田"));
        WhenEdit("上野");
        // Moves the selection from row 6 to row 4 before the double click. Confirming 上野 unchanged
        // raises no message, so an item's own name doesn't count as a duplicate; only the names of
        // its siblings do.
        QTest::mouseClick(stations->viewport(), Qt::LeftButton, {}, cellOf(stations, 4));
        QTest::mouseDClick(stations->viewport(), Qt::LeftButton, {}, cellOf(stations, 4));
        EXPECT_EQ(name(stations, 4), S("上野")); // the same name again
        WhenEdit("上野駅");
        QTest::mouseDClick(stations->viewport(), Qt::LeftButton, {}, cellOf(stations, 4));
        EXPECT_EQ(name(stations, 4), S("上野駅"));
        // Back to row 6, so that both delete questions are about 神田. No through the button leaves
        // 7 rows, Yes through the Delete key leaves 6, and the caption falls from 6 to 5 with it.
        QTest::mouseClick(stations->viewport(), Qt::LeftButton, {}, cellOf(stations, 6));
        Script().Expect(S("駅名 [ 神田 ] を削除します。よろしいですか？"), Mb::No);
        press("pbStationDel");
        EXPECT_EQ(stations->Rows(), 7);
        Script().Expect(S("駅名 [ 神田 ] を削除します。よろしいですか？"), Mb::Yes);
        QTest::keyClick(stations, Qt::Key_Delete);
        EXPECT_EQ(stations->Rows(), 6);
        EXPECT_EQ(Tabs(w).last(), S("駅名設定 (5)"));
        WhenEdit("三越前");
        press("pbStationAdd");
        EXPECT_EQ(name(stations, 6), S("三越前"));

        auto *reins = w->findChild<QCheckBox *>(S("chkNewReins"));
        // Clicked near the left edge, where the box itself is drawn, because the middle of a wide
        // check box can lie beyond its text and miss. Ticked gives type 2 and unticked gives type
        // 3; the third click leaves it ticked for OK to store.
        QTest::mouseClick(reins, Qt::LeftButton, {}, QPoint(8, reins->height() / 2));
        EXPECT_EQ(window.ReinsType(), 2);
        QTest::mouseClick(reins, Qt::LeftButton, {}, QPoint(8, reins->height() / 2));
        EXPECT_EQ(window.ReinsType(), 3);
        QTest::mouseClick(reins, Qt::LeftButton, {}, QPoint(8, reins->height() / 2));
        press("pbOK");
        walked = true;
    });
    // 0 is the result for OK and -1 the one for cancel. The test stops here on anything else, as
    // the checks below are about a tree that has taken over the edits.
    ASSERT_EQ(window.ShowDlg(tree), 0);
    EXPECT_TRUE(walked);
    EXPECT_TRUE(mEstRail::DataModify(tree));
    const cGroupItemPtr ginza = tree->GroupItems()->FindItem(1, S("東京メトロ銀座線"), 0);
    ASSERT_TRUE(ginza);
    EXPECT_TRUE(ginza->SubItems()->FindItem(1, S("三越前"), 0));
    // 神田 was added, renamed and deleted within the same session of the window, so a lookup by name
    // must not find it, while 三越前, added after it, must be there.
    EXPECT_FALSE(ginza->SubItems()->FindItem(1, S("神田"), 0));
    EXPECT_TRUE(ginza->SubItems()->FindItem(1, S("上野駅"), 0));
    EXPECT_TRUE(tree->GroupItems()->FindItem(1, S("JR南武線(川崎～立川)"), 0));
    // The value "1" comes from the third click on the box, made just before OK.
    EXPECT_EQ(IniFile::ReadString(gAppPath + S("B_system/B_SysCfg.ini"), S("Area"), S("UseNewReins"), QString()),
              S("1"));
    // Catches any message box that came up during the walk without having been scripted.
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

// Without the edit right the edit buttons and OK are disabled, and Insert, F2, Delete and a double click do nothing;
// with no line the station tab is refused with its message.
TEST_F(RailWindow, WithoutTheRightOrALineNothingChanges)
{
    fEstRailEx window(session);
    window.SetAuthority(false);
    whenShown(S("fEstRailEx"), [&](QWidget *w) {
        // Streaming the name into the expectation tells which button failed, since all of them
        // share one line of code. Cancel isn't in the list: it stays enabled and closes the window
        // below.
        for (const char *b : {"pbTrainAdd", "pbTrainEdit", "pbTrainDel", "pbTrainUp", "pbTrainDown", "pbStationAdd",
                              "pbStationEdit", "pbStationDel", "pbStationUp", "pbStationDown", "pbOK"})
            EXPECT_FALSE(w->findChild<QPushButton *>(S(b))->isEnabled()) << b;
        cGridView *lines = Grid(w, "vfTrain");
        // No dialog answer and no question is scripted for these keys, so they have to pass
        // without opening anything. The row count of 5 further down, four lines and the header,
        // confirms that nothing was added or removed.
        for (Qt::Key k : {Qt::Key_Insert, Qt::Key_F2, Qt::Key_Delete})
            QTest::keyClick(lines, k);
        // Here the model is addressed directly, so index 0 is the first line and not the header.
        const QPoint at =
            lines->visualRect(lines->model()->index(0, lines->LogicalOf(lines->ColIndex(S("Name"))))).center();
        QTest::mouseClick(lines->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(lines->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(lines->Rows(), 5);
        clickToClose(w, "pbCancel");
    });
    EXPECT_EQ(window.ShowDlg(tree), -1);
    EXPECT_FALSE(mEstRail::DataModify(tree));

    // An empty tree brings up the other refusal: the right is there, but no line exists that a
    // station could belong to.
    auto empty = std::make_shared<cItemStruct>();
    fEstRailEx bare(session);
    bare.SetAuthority(true);
    Script().Expect(S("まず沿線名設定を行ってください"), Mb::OK);
    whenShown(S("fEstRailEx"), [&](QWidget *w) {
        auto *tabs = w->findChild<QTabWidget *>(S("SSActiveTabs1"));
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        // The click on the second tab raises the message and the first tab has to stay current.
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_EQ(Script().History().last().title, S("沿線名設定"));
        QTest::keyClick(Grid(w, "vfTrain"), Qt::Key_Insert); // the first line comes by the button only
        // Only the header row is there, so Insert added no line.
        EXPECT_EQ(Grid(w, "vfTrain")->Rows(), 1);
        w->close(); // the close box cancels; nothing is pending
    });
    EXPECT_EQ(bare.ShowDlg(empty), -1);
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

// Tab leaves each grid for its buttons and goes on to OK and Cancel, the switch and the tab strip and back, on either
// tab (the station tab's line list before its grid); disabled buttons are passed over, and nothing shown and enabled
// is left out of the round. Ctrl+Tab brings the station tab.
TEST_F(RailWindow, TabLeavesTheGridsAndFollowsTheOrder)
{
    // Both lists begin with the stop after the grid and end with the grid itself, because the
    // focus starts there and a full round comes back to it. For the backward walk the grid is
    // taken off the end, the rest is reversed and the grid is put back last, so that walk begins
    // with the tab strip.
    const QStringList lines = {S("pbTrainAdd"),    S("pbTrainEdit"), S("pbTrainDel"), S("pbTrainUp"),
                               S("pbTrainDown"),   S("pbOK"),        S("pbCancel"),   S("chkNewReins"),
                               S("SSActiveTabs1"), S("vfTrain")};
    const QStringList stations = {S("pbStationAdd"),  S("pbStationEdit"), S("pbStationDel"), S("pbStationUp"),
                                  S("pbStationDown"), S("pbOK"),          S("pbCancel"),     S("chkNewReins"),
                                  S("SSActiveTabs1"), S("cobTrain"),      S("vfStation")};
    // The length of walk is also the number of key presses: ten for a full round of the line tab,
    // four when the disabled buttons are passed over, one for Ctrl+Tab. An entry added to or taken
    // from a list changes how far the walk goes.
    const struct
    {
        const char *name;
        bool authority;
        int tab;
        int key;
        Qt::KeyboardModifiers mods;
        QStringList walk;
    } rows[] = {{"the line tab", true, 0, Qt::Key_Tab, {}, lines},
                {"the line tab backwards", true, 0, Qt::Key_Backtab, Qt::ShiftModifier,
                 TestSupport::Reversed(lines.mid(0, lines.size() - 1)) << S("vfTrain")},
                {"the station tab", true, 1, Qt::Key_Tab, {}, stations},
                {"without the right",
                 false,
                 0,
                 Qt::Key_Tab,
                 {},
                 {S("pbCancel"), S("chkNewReins"), S("SSActiveTabs1"), S("vfTrain")}},
                {"Ctrl+Tab from the lines", true, 0, Qt::Key_Tab, Qt::ControlModifier, {S("vfStation")}}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        // Each row gets its own window, so neither the right nor the focus carries over from the
        // row before.
        fEstRailEx window(session);
        window.SetAuthority(r.authority);
        QStringList walked, left;
        whenShown(S("fEstRailEx"), [&](QWidget *w) {
            // The keys go to whatever has the focus, so the walk may begin only when the line grid
            // has it.
            EXPECT_TRUE(waitForFocusIn(Grid(w, "vfTrain")));
            if (r.tab == 1) {
                QTabBar *bar = w->findChild<QTabWidget *>(S("SSActiveTabs1"))->tabBar();
                // Clicking the tab puts the focus in the station grid, which is where the expected
                // walk for that tab sets out from.
                QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
            }
            walked = TestSupport::KeyWalk(r.key, r.mods, int(r.walk.size()));
            // Ctrl+Tab is a single step and not a round, so nearly every control would count as
            // unreached; left stays empty for it.
            if (!(r.mods & Qt::ControlModifier))
                left = TestSupport::UnreachedControls(w, walked);
            clickToClose(w, "pbCancel");
        });
        window.ShowDlg(tree);
        // Joined into one string each, the two walks are printed in full when they differ, and the
        // place where they part is easy to see.
        EXPECT_EQ(walked.join(u' ').toStdString(), r.walk.join(u' ').toStdString());
        EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
    }
}

// Enter presses the button Tab brought the focus to: 追加 opens the dialog, whose OK takes the typed name, and Cancel
// asks about the line it added.
TEST_F(RailWindow, EnterPressesTheFocusedButton)
{
    fEstRailEx window(session);
    window.SetReinsType(2); // the REINS number takes its default
    Script().Expect(S("変更したデータがあります"), Mb::Yes);
    // rows and okFocused carry what the callbacks saw out to the checks after ShowDlg.
    int rows = 0;
    QString okFocused;
    whenShown(S("fEstRailEx"), [&](QWidget *w) {
        EXPECT_TRUE(waitForFocusIn(Grid(w, "vfTrain")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Registered before the Return key that opens the dialog. The first Tab has moved the
        // focus from the grid to the add button, so Return presses that one.
        whenShown(S("dRailEdit"), [&](QWidget *d) {
            EXPECT_TRUE(waitForFocusIn(Box(d, "txtName")));
            TestSupport::TypeText(QApplication::focusWidget(), S("京王線"));
            // Three steps lead from the name to the REINS number, the REINS name and then OK. With
            // type 2 the number is filled by default, so it isn't refused on the way.
            for (int i = 0; i < 3; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            okFocused = TestSupport::FocusName(QApplication::focusWidget());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // If Return did not close the dialog, it is closed here. Its modal loop would
            // otherwise keep the test from ever reaching the expectations that report the failure.
            if (d->isVisible())
                d->close();
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        rows = Grid(w, "vfTrain")->Rows();
        // The added line's row has the focus again once the window is active again, as the desktop makes it.
        w->activateWindow();
        EXPECT_TRUE(waitForFocusIn(Grid(w, "vfTrain")));
        QTest::keyClick(Grid(w, "vfTrain"), Qt::Key_Backtab, Qt::ShiftModifier);
        if (TestSupport::FocusName(QApplication::focusWidget()) == S("pbCancel"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        if (w->isVisible())
            w->close();
    });
    EXPECT_EQ(window.ShowDlg(tree), -1);
    EXPECT_EQ(okFocused, S("pbOK"));
    // The header, the four seeded lines and the added 京王線 make 6.
    EXPECT_EQ(rows, 6);
    // The scripted question must have been asked; an entry left over would mean that the window
    // closed without asking about the added line.
    EXPECT_TRUE(Script().Unused().isEmpty()) << Script().Unused().join(u'|').toStdString();
}

// Tries the same new name twice on JR南武線. At first JR山手線 holds it and the dialog refuses and stays
// open; once that item is marked, the name is free and OK goes through.
TEST_F(RailWindow, DialogRefusesASiblingsNameUntilItIsDeleted)
{
    dRailEdit dialog;
    dialog.SetTitle(S("路線名変更"));
    dialog.SetLabelName(S("路線名"));
    const cGroupItemsPtr &lines = tree->GroupItems();
    const cGroupItemPtr nambu = lines->FindItem(1, S("JR南武線"), 0);
    Script().Expect(S("同じ名前"), Mb::OK);
    whenShown(S("dRailEdit"), [](QWidget *d) {
        Box(d, "txtName")->setText(S("JR山手線"));
        click(d, "pbOK");
        EXPECT_TRUE(d->isVisible());
        clickToClose(d, "pbCancel");
    });
    // The list passed along holds the siblings whose names are compared with the typed one. After
    // the refusal the dialog is cancelled, so the result is -1 and the item keeps its old name.
    EXPECT_EQ(dialog.ShowDlg(nambu, *lines, S("9999")), -1);
    const auto refused = Script().History().last();
    EXPECT_EQ(refused.text, S("同じ名前が既に存在します\r\n違う名前にしてください"));
    EXPECT_EQ(refused.title, S("路線名変更"));
    EXPECT_EQ(Mb::IconOf(refused.style), int(Mb::Critical));
    EXPECT_EQ(nambu->Name(), S("JR南武線"));

    // With action 4 on JR山手線 its name no longer counts as taken, so the entry refused above now
    // returns 0 and renames JR南武線.
    lines->FindItem(1, S("JR山手線"), 0)->SetAction(4);
    WhenEdit("JR山手線");
    EXPECT_EQ(dialog.ShowDlg(nambu, *lines, S("9999")), 0);
    EXPECT_EQ(nambu->Name(), S("JR山手線"));
}

// Enter in each box runs that box's check and moves on by the REINS code type; Enter in the REINS name runs OK; a box
// refused on Tab takes the focus back; the title-bar close leaves the item as it was.
TEST_F(RailWindow, EnterAndTabWalkTheDialogByTheReinsTypeAndTheCloseBoxCancels)
{
    const cGroupItemsPtr &lines = tree->GroupItems();
    const struct
    {
        // Drives where Enter in the name goes. With type 2, "Keio" is copied to the REINS name,
        // the number becomes 9999 and the focus skips to the REINS name; with type 0 the number
        // stays empty and gets the focus; with type 7 the focus stays in the name.
        int type;
        const char *next;   // where Enter in the name goes
        const char *number; // the REINS number after the name's check
    } cases[] = {{0, "txtReinsNumber", ""},
                 {1, "txtReinsNumber", ""},
                 {2, "txtReinsName", "9999"},
                 {4, "txtReinsName", "9999"},
                 {7, "txtName", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        dRailEdit dialog;
        dialog.SetTitle(S("路線名追加"));
        dialog.SetLabelName(S("路線名"));
        dialog.SetReinsType(c.type);
        auto line = std::make_shared<cGroupItem>();
        whenShown(S("dRailEdit"), [&](QWidget *d) {
            waitForFocusIn(d);
            EXPECT_EQ(QApplication::focusWidget(), Box(d, "txtName"));
            QTest::keyClicks(QApplication::focusWidget(), S("Keio"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_EQ(QApplication::focusWidget(), Box(d, c.next));
            EXPECT_EQ(Box(d, "txtReinsName")->text(), S("Keio"));
            EXPECT_EQ(Box(d, "txtReinsNumber")->text(), S(c.number));
            // By now the boxes hold text, yet the item must still be empty after the close:
            // nothing typed reaches it before OK.
            d->close();
        });
        EXPECT_EQ(dialog.ShowDlg(line, *lines, S("9999")), -1);
        EXPECT_TRUE(line->Name().isEmpty());
        EXPECT_TRUE(line->Tag().isEmpty());
    }

    // Type 0: the empty REINS number is refused where it is typed; Enter in the REINS name stores the three texts.
    dRailEdit dialog;
    dialog.SetTitle(S("路線名追加"));
    dialog.SetLabelName(S("路線名"));
    auto line = std::make_shared<cGroupItem>();
    Script().Expect(S("ﾚｲﾝｽﾞ番号が入力されていません"), Mb::OK);
    whenShown(S("dRailEdit"), [&](QWidget *d) {
        waitForFocusIn(d);
        QTest::keyClicks(QApplication::focusWidget(), S("Keio"));
        // The first Return accepts the name and moves to the number; the second meets the empty
        // number and is refused there. After "12" a third moves on to the REINS name, and the
        // fourth runs OK.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), Box(d, "txtReinsNumber"));
        QTest::keyClicks(QApplication::focusWidget(), S("12"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), Box(d, "txtReinsName"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(dialog.ShowDlg(line, *lines, S("9999")), 0);
    EXPECT_EQ(Script().History().last().title, S("路線名追加"));
    EXPECT_EQ(line->Name(), S("Keio"));
    EXPECT_EQ(line->Value().toString(), S("12"));
    // Nobody typed the REINS name: it was copied from the name, so both texts are "Keio".
    EXPECT_EQ(line->Tag(), S("Keio"));

    // Tab out of an empty name: its message, and the focus comes back to it.
    auto blank = std::make_shared<cGroupItem>();
    Script().Expect(S("路線名が入力されていません"), Mb::OK);
    whenShown(S("dRailEdit"), [&](QWidget *d) {
        waitForFocusIn(d);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        // Lets queued events run before the focus is read, so that a focus change still waiting in
        // the queue has taken effect.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), Box(d, "txtName"));
        d->close();
    });
    EXPECT_EQ(dialog.ShowDlg(blank, *lines, S("9999")), -1);
    EXPECT_EQ(Script().History().last().text, S("路線名が入力されていません"));

    // Type 2: an emptied REINS name is refused by its own message at Enter, and keeps the focus.
    dialog.SetReinsType(2);
    auto other = std::make_shared<cGroupItem>();
    Script().Expect(S("ﾚｲﾝｽﾞ路線名が入力されていません"), Mb::OK);
    whenShown(S("dRailEdit"), [&](QWidget *d) {
        waitForFocusIn(d);
        QTest::keyClicks(QApplication::focusWidget(), S("Keio"));
        // Tab stops at the number even with type 2, where Enter would skip it, so two Tabs are
        // needed to reach the REINS name.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), Box(d, "txtReinsName"));
        EXPECT_EQ(Box(d, "txtReinsNumber")->text(), S("9999"));
        // Selecting all and deleting removes the "Keio" that was copied in when the name was left,
        // so that Return meets an empty box.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), Box(d, "txtReinsName"));
        EXPECT_TRUE(d->isVisible());
        clickToClose(d, "pbCancel");
    });
    EXPECT_EQ(dialog.ShowDlg(other, *lines, S("9999")), -1);
    EXPECT_EQ(Script().History().last().text, S("ﾚｲﾝｽﾞ路線名が入力されていません"));
    EXPECT_EQ(Mb::IconOf(Script().History().last().style), int(Mb::Critical));
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

TEST_F(RailWindow, DialogDefaultsCleaningAndByteLimit)
{
    dRailEdit dialog;
    dialog.SetTitle(S("駅名追加"));
    dialog.SetLabelName(S("駅名"));
    dialog.SetReinsType(2);
    const cSubItemsPtr &stations = tree->GroupItems()->Item(1)->SubItems();
    auto station = std::make_shared<cSubItem>();
    WhenEdit("西大井");
    // WhenEdit fills in the name only, so the number 999 and the REINS name 西大井 stored in the item
    // are the dialog's own defaults.
    ASSERT_EQ(dialog.ShowDlg(station, *stations, S("999")), 0);
    EXPECT_EQ(station->Value().toString(), S("999"));
    EXPECT_EQ(station->Tag(), S("西大井"));

    whenShown(S("dRailEdit"), [](QWidget *d) {
        // | ' [ typed into any box leave no trace; blanks typed at the ends of the names go at once.
        const struct
        {
            // For the names " a|b'c[d " becomes "abcd", without the blanks at either end. The
            // number "1|2'3[4 " becomes "1234 ": the three characters are dropped there too, but
            // the blank at the end stays.
            const char *box, *typed, *kept;
        } typing[] = {{"txtName", " a|b'c[d ", "abcd"},
                      {"txtReinsName", " a|b'c[d ", "abcd"},
                      {"txtReinsNumber", "1|2'3[4 ", "1234 "}};
        for (const auto &t : typing) {
            QLineEdit *box = Box(d, t.box);
            box->setFocus();
            // The box may still hold text from the item or from an earlier row; with everything
            // selected, the first key replaces it.
            box->selectAll();
            QTest::keyClicks(box, S(t.typed));
            EXPECT_EQ(box->text(), S(t.kept)) << t.box;
        }
        QLineEdit *name = Box(d, "txtName");
        name->setFocus();
        name->clear();
        QApplication::clipboard()->setText(S("品川\r\n駅"));
        // Pasting puts in the whole text at once instead of key by key, so the line break inside
        // 品川\r\n駅 has to be removed from the middle of it.
        name->paste();
        EXPECT_EQ(name->text(), S("品川駅"));
        name->clear();
        // Japanese arrives as input-method commits.
        QInputMethodEvent commit;
        // The string has 26 kana and 25 of them stay. Counted at two bytes each that is 50 bytes,
        // so the limit has to hold for a long commit arriving in one piece as well.
        commit.setCommitString(S("あいうえおかきくけこさしすせそたちつてとなにぬねのは"));
        QApplication::sendEvent(name, &commit);
        EXPECT_EQ(name->text().size(), 25);
        clickToClose(d, "pbCancel");
    });
    EXPECT_EQ(dialog.ShowDlg(station, *stations, S("999")), -1);
    // The typing, the paste and the commit all ended in Cancel, so the station still has the name
    // stored by the first dialog.
    EXPECT_EQ(station->Name(), S("西大井"));
}

} // namespace
