// The data maintenance window: start-up on the kind of the menu, the operation modes, the lists of both tabs
// with their kinds and classes, marks, header sorts and drops, closing, and opening a row in its master.
#include "brokers/mAgentQuery.h"
#include "brokers/windows/fAgentMastEx.h"
#include "brokers/windows/fAgentSrch.h"
#include "contracts/AgentNeighbours.h"
#include "contracts/EstNeighbours.h"
#include "core/AppContext.h"
#include "core/SysFile.h"
#include "core/TvFile.h"
#include "core/cPrivateProfile.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "maintenance/IDBDelSession.h"
#include "maintenance/windows/cDBDelPanels.h"
#include "maintenance/windows/fDBDel.h"
#include "search/windows/fEstSrchEx.h"
#include "support/KeyWalk.h"
#include "support/LogTest.h"
#include "support/OtherComputer.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"
#include "ui/mVSFlex.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

using TestSupport::S;
using TestSupport::Script;

namespace {

// Answers the window's password question from a field and counts the asking, so that a test can
// state both the answer and how often it was wanted. The other members pass everything through.
struct FakeSession : IDBDelSession
{
    // -1 grants and 0 refuses. The window never sees a real dialog, so a test that needs a refusal
    // sets this before the step that asks.
    int passwordAnswer = -1;
    int passwordCalls = 0;
    // The mode the next password question must carry. Broker steps ask with 1, the value here;
    // deleting properties and restoring the database ask with 0, so those tests set 0 before they
    // press. A question in another mode fails inside ShowPasswordInput.
    int expectedMode = 1;
    QString AddCaptionInfo(const QString &caption) override { return caption; }
    bool CheckFormAccessAuthority() override { return true; }
    QString SelectNumber() override { return {}; }
    int ShowPasswordInput(int mode) override
    {
        EXPECT_EQ(mode, expectedMode);
        ++passwordCalls;
        return passwordAnswer;
    }
};

// Each test gets its own rows and program-wide values, opens the window itself with open() and
// then works it by mouse and keys through the helpers below.
class DBDelWindow : public ::testing::Test
{
protected:
    FakeSession session;
    // The window deletes itself after closing, and this pointer then turns null. That is how tests
    // check that it is really gone, and why TearDown can ask for it safely after a test has closed
    // it.
    QPointer<fDBDel> w;

    void SetUp() override
    {
        // These globals must stand before open(), because the window reads its start-up state from
        // the program and not from arguments.
        gTrainName = S("路線");
        gStationName = S("駅");
        gBCodeMode = 0;
        gWalkMode = 0;
        // The kind the window opens on. Kind 2 with the class 通常 lists properties 1, 2 and 3,
        // which is why so many tests begin from 3件; property 4 is of kind 2 too, but its class 2
        // keeps it out.
        gCurrentSyubetu = 2;
        QDir().mkpath(TestSupport::AppDir() + S("B_system"));
        // The broker list's query and sort outlive the window, so a search made in an earlier test
        // would otherwise shape the first broker list here.
        AgentListState().gGyosyaListSQL = {};
        cDatabase db(MainDb::Acquire());
        // Kind 2: three 通常 and one 成約; kind 1 and kind 3 one each.
        addProperty(db, 1, 2, 0, 500, S("東西線"));
        // The one price that differs: 1 and 3 share 500, so a sort by price also shows how equal
        // rows are ordered.
        addProperty(db, 2, 2, 0, 300, S("南北線"));
        addProperty(db, 3, 2, 0, 500, S("東西線"));
        addProperty(db, 4, 2, 2, 100, S("東西線"));
        addProperty(db, 5, 1, 0, 100, S("東西線"));
        addProperty(db, 6, 3, 0, 100, S("東西線"));
        // The broker kind is a sum of 1, 2 and 4: 元 is 1, 客 is 2 and オ is 4, so broker 5 is 元･オ
        // and broker 7 all three. The reading falls as the number rises, 7 having ｷﾞｮｳｼｬ1 and 1
        // having ｷﾞｮｳｼｬ7, so that a sort by reading cannot be taken for one by number or name.
        for (int kind = 1; kind <= 7; ++kind)
            db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者名フリガナ) VALUES (?, ?, ?, ?)"),
                       {kind, kind, S("業者%1").arg(kind), S("ｷﾞｮｳｼｬ%1").arg(8 - kind)});
    }
    void TearDown() override
    {
        // Null when the test has closed the window itself and its deletion has run.
        if (w)
            w->close();
        // processEvents alone does not carry out a deleteLater outside a running event loop.
        // Without this line the old window would live on into the next test.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    }
    // Writes one property with the values the lists sort and filter by. 特色 runs against the
    // number, 眺望6 for property 1 down to 眺望1 for property 6, so a sort on it turns the list round.
    static void addProperty(cDatabase &db, int no, int kind, int cls, int price, const QString &train)
    {
        db.Execute(
            S("INSERT INTO B_物件 (物件番号, 物件コード, 種別, 物件分類, 価格, 沿線, 特色, HP公開) VALUES (?, ?, "
              "?, ?, ?, ?, ?, -1)"),
            {no, S("C%1").arg(no), kind, cls, price, train, S("眺望%1").arg(7 - no)});
        // Four dependent rows in each of two tables, so that a deletion can be seen to take the
        // property's 接道 rows along with it.
        for (int i = 0; i < 4; ++i) {
            db.Execute(S("INSERT INTO B_物件接道 (物件番号, 表示順) VALUES (?, ?)"), {no, i});
            db.Execute(S("INSERT INTO 諸費用マスタ (物件番号, 表示順) VALUES (?, ?)"), {no, i});
        }
    }
    void open()
    {
        // Opening goes through the single-window holder, so a second call in one test, after the
        // first window is gone, yields a new window.
        w = cSingleWindow<fDBDel>::Open(session);
        // A failed ASSERT returns from this helper only, which is also why the helpers that use
        // one return void; the calling test runs on.
        ASSERT_TRUE(w);
    }
    template <class T> T *find(const QString &name) const
    {
        // Looks up by object name and type together. The number in names such as pbDel(0) is the
        // list's index: 0 for the properties, 1 for the brokers.
        T *c = w->findChild<T *>(name);
        // Reports a missing control by its name, but the null is still returned to the caller.
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    // Lists count from 0 while tab() and SelectedTab() count from 1: grid(0) lies on tab 1,
    // grid(1) on tab 2, and tab 3 holds the database tools. The parameter called tab in the
    // helpers below is the list's index.
    cGridView *grid(int tab) const { return w->List(tab); }
    // The user's steps: a tab, a button or ribbon, a choice from a combo's opened list, a cell, a header cell.
    void tab(int n)
    {
        // n counts from 1 and the tab bar from 0, hence the n - 1.
        QTabBar *bar = find<QTabWidget>(S("SSActiveTabs1"))->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(n - 1).center());
        ASSERT_EQ(w->SelectedTab(), n);
    }
    // A click on a check box's own tick mark.
    static void tick(QCheckBox *box)
    {
        // Eight pixels in from the left edge. The middle of a wide check box can lie beyond its
        // short label, where a click does nothing.
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        ASSERT_TRUE(box->isChecked()) << box->objectName().toStdString();
    }
    // Looking for the common button class lets one helper serve push buttons and ribbons. The
    // click runs its handler before it returns, so any message the handler shows must be scripted
    // before the press.
    void press(const char *name) { QTest::mouseClick(find<QAbstractButton>(S(name)), Qt::LeftButton); }
    void choose(const char *combo, const QString &text)
    {
        ASSERT_TRUE(TestSupport::ChooseFromList(find<QComboBox>(S(combo)), text));
    }
    void chooseKind(int index)
    {
        // Goes by index but picks by the item's text, so the choice is still made from the opened
        // list. Index 5 is 全て, and the index becomes gCurrentSyubetu.
        auto *kind = find<QComboBox>(S("cboSyubetu"));
        choose("cboSyubetu", kind->itemText(index));
    }
    QPoint cell(int tab, int row, const QString &key) const
    {
        cGridView *g = grid(tab);
        // Grid rows count from 1 with the heading as row 0, while the model holds data rows only,
        // hence row - 1. ColIndex gives the column's present position and LogicalOf turns that
        // into the model's column, which matters once columns have been moved.
        const QModelIndex i = g->GridModel()->index(row - 1, g->LogicalOf(g->ColIndex(key)));
        // Scrolling comes first, since the rectangle of a cell out of view would give a point no
        // click can reach.
        static_cast<QAbstractItemView *>(g)->scrollTo(i);
        return g->visualRect(i).center();
    }
    void clickCell(int tab, int row, const QString &key)
    {
        // Cell rectangles are in the viewport's coordinates, so the viewport and not the grid must
        // receive the click.
        QTest::mouseClick(grid(tab)->viewport(), Qt::LeftButton, {}, cell(tab, row, key));
    }
    void doubleClickCell(int tab, int row, const QString &key)
    {
        // The point is worked out once, before the first click, so that both gestures land on the
        // same spot.
        const QPoint at = cell(tab, row, key);
        QTest::mouseClick(grid(tab)->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid(tab)->viewport(), Qt::LeftButton, {}, at);
    }
    QPoint headerPoint(int tab, const QString &key) const
    {
        cGridView *g = grid(tab);
        const int logical = g->LogicalOf(g->ColIndex(key));
        // Brings the column into view by way of the first data row; the section's position is only
        // read after that, because it changes with the scrolling.
        static_cast<QAbstractItemView *>(g)->scrollTo(g->GridModel()->index(0, logical));
        QHeaderView *h = g->horizontalHeader();
        // The middle of the section, away from its edges, where a press would take hold of the
        // border to resize the column.
        return QPoint(h->sectionViewportPosition(logical) + h->sectionSize(logical) / 2, h->height() / 2);
    }
    void clickHeader(int tab, const QString &key)
    {
        // The header has a viewport of its own, and headerPoint is measured in it.
        QTest::mouseClick(grid(tab)->horizontalHeader()->viewport(), Qt::LeftButton, {}, headerPoint(tab, key));
    }
    // A right press on the header cell, sent through the window as the context menu arrives.
    void rightClickHeader(int tab, const QString &key)
    {
        QWidget *vp = grid(tab)->horizontalHeader()->viewport();
        // Any other menu that opens is closed again, so that the test reads what opened.
        QTimer::singleShot(0, [] {
            if (QWidget *other = QApplication::activePopupWidget())
                other->close();
        });
        // The point is translated from the header's viewport to the window, as the event goes to
        // the window. The timer above has to be set before this click, because a menu that opens
        // runs its own loop and would keep the click from returning.
        QTest::mouseClick(w->windowHandle(), Qt::RightButton, {}, vp->mapTo(w.data(), headerPoint(tab, key)));
        QApplication::processEvents();
    }
    QStringList column(int tab, const QString &key) const
    {
        // Texts as shown, from the top row down, so that comparing the result checks order as well
        // as content. Row 0, the heading, is left out.
        QStringList out;
        cGridView *g = grid(tab);
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, g->ColIndex(key));
        return out;
    }
    QString sysCfg(const QString &key, const QString &def = S("<none>")) const
    {
        cPrivateProfile ini;
        ini.SetFileName(TestSupport::AppDir() + S("B_system/B_SysCfg.ini"));
        ini.SetSectionName(S("Option"));
        ini.SetKeyName(key);
        ini.SetDefault(def);
        return ini.GetString();
    }
};

// Follows one list through deleting, editing and back to deleting, checking that button text,
// colour, columns and the edit pane change together.
TEST_F(DBDelWindow, OpensOnTheToolsTabWithTheKindsListAndSwitchesModes)
{
    open();
    EXPECT_EQ(w->SelectedTab(), 3);
    EXPECT_EQ(w->windowTitle(), S("データメンテ"));
    // Kind 2 holds four properties; 4 is 成約 and the window opens on 通常, so three remain.
    EXPECT_EQ(w->CountCaption(0), S("3件"));
    EXPECT_TRUE(TestSupport::SameList(column(0, S("物件番号")), {S("1"), S("2"), S("3")}));
    EXPECT_TRUE(TestSupport::SameList(column(0, S("選択")), {S("□"), S("□"), S("□")}));
    // Row 0 of TextMatrix is the heading, and column 1 is always the mark.
    EXPECT_EQ(grid(0)->TextMatrix(0, 1), S("選択"));
    EXPECT_EQ(grid(0)->GridModel()->headerData(0, Qt::Vertical).toString(), S("1"));
    tab(1);

    auto *run = find<QPushButton>(S("pbDel(0)"));
    EXPECT_EQ(run->text(), S("　 削除実行"));
    // The colour is sought in the style sheet by its hex name, here #ff8080, so the sheet must
    // spell it that way.
    EXPECT_TRUE(run->styleSheet().contains(QColor(255, 128, 128).name()));
    for (const char *key : {"物件分類", "HP公開", "確認日", "物件公開", "画像公開"})
        EXPECT_TRUE(grid(0)->ColHidden(grid(0)->ColIndex(S(key)))) << key;
    // isVisibleTo asks whether the pane itself is switched on within the window, whatever the
    // state of the windows around it.
    EXPECT_FALSE(find<QWidget>(S("fraSetup(0)"))->isVisibleTo(w));
    // The product is 0 when the pane is hidden or has no height, so either way of taking no room
    // passes.
    EXPECT_EQ(find<QWidget>(S("Command_Middle"))->height() * int(find<QWidget>(S("Command_Middle"))->isVisible()), 0);

    press("rbnOperationMode(1)");
    EXPECT_FALSE(find<cRibbon>(S("rbnOperationMode(0)"))->isChecked());
    EXPECT_EQ(run->text(), S("　 一括編集"));
    EXPECT_TRUE(run->styleSheet().contains(QColor(192, 192, 255).name()));
    // Four of the five columns hidden before; 画像公開 is left out here because it stays hidden while
    // editing too, as checked below.
    for (const char *key : {"物件分類", "HP公開", "確認日", "物件公開"})
        EXPECT_FALSE(grid(0)->ColHidden(grid(0)->ColIndex(S(key)))) << key;
    EXPECT_TRUE(grid(0)->ColHidden(grid(0)->ColIndex(S("画像公開"))));
    EXPECT_TRUE(find<QWidget>(S("fraSetup(0)"))->isVisibleTo(w));
    EXPECT_TRUE(find<QWidget>(S("pbConditionReset(0)"))->isVisibleTo(w));
    // The list shows words for the stored codes: class 0 reads 通常 and HP公開 -1 reads 公開.
    EXPECT_EQ(grid(0)->TextMatrix(1, grid(0)->ColIndex(S("物件分類"))), S("通常"));
    EXPECT_EQ(grid(0)->TextMatrix(1, grid(0)->ColIndex(S("HP公開"))), S("公開"));
    // addProperty writes no 物件公開, and the cell stays blank instead of showing a word.
    EXPECT_EQ(grid(0)->TextMatrix(1, grid(0)->ColIndex(S("物件公開"))), S(""));
    // Pressing the ribbon that is down keeps it down; 削除 takes the pane away again.
    press("rbnOperationMode(1)");
    EXPECT_TRUE(find<cRibbon>(S("rbnOperationMode(1)"))->isChecked());
    press("rbnOperationMode(0)");
    EXPECT_EQ(run->text(), S("　 削除実行"));
    EXPECT_FALSE(find<QWidget>(S("fraSetup(0)"))->isVisibleTo(w));
    EXPECT_TRUE(grid(0)->ColHidden(grid(0)->ColIndex(S("物件分類"))));
}

TEST_F(DBDelWindow, TheKindListsTakeTheFocusByAClickAndOpenOnDown)
{
    open();
    w->show();
    // Keys and the combo's popup depend on an active window.
    QApplication::setActiveWindow(w);
    // Off the tab chain, both kind lists are still the user's to click.
    for (const char *name : {"cboSyubetu", "cboSyubetuG"})
        EXPECT_TRUE(find<QComboBox>(S(name))->focusPolicy() & Qt::ClickFocus) << name;
    auto *kind = find<QComboBox>(S("cboSyubetu"));
    const int before = kind->currentIndex();
    QTest::mouseClick(kind, Qt::LeftButton);
    // The click may have opened the list. It is closed again so that the Down key below is what
    // opens it.
    if (kind->view()->isVisible())
        QTest::keyClick(kind->view(), Qt::Key_Escape);
    // The window's own focus widget is asked, which does not depend on the window being active at
    // this moment.
    ASSERT_EQ(kind->window()->focusWidget(), kind);
    // Down opens the list and does not step to the next kind. Stepping would change the kind and
    // fill the list again at each key; here the index holds through opening and Escape.
    QTest::keyClick(kind, Qt::Key_Down);
    EXPECT_TRUE(kind->view()->isVisible());
    EXPECT_EQ(kind->currentIndex(), before);
    QTest::keyClick(kind->view(), Qt::Key_Escape);
    EXPECT_EQ(kind->currentIndex(), before);
}

TEST_F(DBDelWindow, AllKindsAndClassesAndClosingPutsTheKindBack)
{
    open();
    auto *kind = find<QComboBox>(S("cboSyubetu"));
    ASSERT_EQ(kind->count(), 6);
    EXPECT_EQ(kind->itemText(5), S("全て"));
    chooseKind(5);
    EXPECT_EQ(gCurrentSyubetu, 5);
    // 全て takes every kind but still only the class 通常: properties 1, 2, 3, 5 and 6.
    EXPECT_EQ(w->CountCaption(0), S("5件"));
    EXPECT_EQ(grid(0)->GridModel()->AlternateColor(), QColor(255, 255, 192));
    choose("cmbClass", S("全て"));
    EXPECT_EQ(w->CountCaption(0), S("6件"));
    // Only property 4 has a class other than 0.
    choose("cmbClass", S("通常以外"));
    EXPECT_EQ(w->CountCaption(0), S("1件"));
    EXPECT_EQ(grid(0)->TextMatrix(1, grid(0)->ColIndex(S("物件分類"))), S("成約"));

    // From 通常以外 to kind 1, whose only property, 5, is 通常. The count of 1 is therefore right only
    // if the class went back to the first choice.
    chooseKind(1);
    EXPECT_EQ(grid(0)->GridModel()->AlternateColor(), QColor(224, 224, 224));
    EXPECT_TRUE(kind->styleSheet().contains(QColor(255, 255, 255).name()));
    EXPECT_EQ(find<QComboBox>(S("cmbClass"))->currentIndex(), 0); // the kind change resets the class
    EXPECT_EQ(w->CountCaption(0), S("1件"));

    // Closed on 5 on purpose: the 2 expected afterwards can then only come from the window putting
    // back the kind it was opened with.
    chooseKind(5);
    w->close(); // the title bar's close
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
    EXPECT_EQ(gCurrentSyubetu, 2);
    // One sort mode is stored for each of the six entries of the kind list, including those this
    // test never chose.
    for (int i = 0; i < 6; ++i)
        EXPECT_NE(sysCfg(S("DBDelSortMode%1").arg(i)), S("<none>")) << i;
}

TEST_F(DBDelWindow, ClosingStillUnloadsWhenTheSettingsFileCannotBeWritten)
{
    open();
    QFile::remove(TestSupport::AppDir() + S("B_system/B_SysCfg.ini"));
    // A folder under the file's name makes every attempt to write the settings fail, while its
    // parent stays usable.
    ASSERT_TRUE(QDir().mkpath(TestSupport::AppDir() + S("B_system/B_SysCfg.ini")));
    w->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(w);
    // The holder must have let go of the window as well; otherwise the next opening would be given
    // a deleted one.
    EXPECT_EQ(cSingleWindow<fDBDel>::Existing(), nullptr);
}

// The stored left and top are the frame's, as the close stores them: a window placed at the screen's corner keeps
// its title bar on the screen, and a close and a reopening leave it where the user put it.
TEST_F(DBDelWindow, ThePlacementKeepsTheFrameWhereItWasStored)
{
    // Placements are stored in units, gPixelUnit to a pixel. At 15, a width of 900 pixels is
    // stored as 13500; 15 also serves when no unit is set.
    const int u = gPixelUnit > 0 ? gPixelUnit : 15;
    // Place 3 is this window's. It has to be filled before open(), which reads left, top, width
    // and height from it.
    gWindowPlacements.at(3) = {0, 0, 900 * u, 700 * u, 0};
    open();
    EXPECT_EQ(w->frameGeometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(w->size(), QSize(900, 700));
    // move() places the frame, title bar included, just as frameGeometry reports it. The left and
    // top stored at the close are therefore expected as 120 and 80 times the unit, with no
    // allowance for the frame.
    w->move(120, 80);
    QTest::mouseClick(find<QPushButton>(S("pbEnd")), Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The placement is read only after the window is gone, and the reopening below must build a
    // new one from it.
    ASSERT_FALSE(w);
    EXPECT_EQ(gWindowPlacements.at(3).Left, 120 * u);
    EXPECT_EQ(gWindowPlacements.at(3).Top, 80 * u);
    EXPECT_EQ(gWindowPlacements.at(3).Width, 900 * u);
    open();
    EXPECT_EQ(w->frameGeometry().topLeft(), QPoint(120, 80));
    EXPECT_EQ(w->size(), QSize(900, 700));
}

TEST_F(DBDelWindow, BrokerTabListsEachKindWithItsNames)
{
    open();
    tab(2);
    // The list starts on 元, the kinds with 1 in them: 1, 3, 5 and 7.
    EXPECT_EQ(w->CountCaption(1), S("4社"));
    // Sorted by the reading: 7, 5, 3, 1.
    EXPECT_TRUE(TestSupport::SameList(column(1, S("業者No")), {S("7"), S("5"), S("3"), S("1")}));
    choose("cboSyubetuG", S("オーナー"));
    // オーナー takes the kinds with 4 in them. By reading they stand 7, 6, 5, 4, which are 4+2+1, 4+2,
    // 4+1 and 4.
    EXPECT_TRUE(TestSupport::SameList(column(1, S("業者種別")), {S("元･客･オ"), S("客･オ"), S("元･オ"), S("オ")}));
    // Asks for the number cell of broker 7, the first row. The column goes through ColIndex and
    // LogicalOf because the model counts its own columns.
    EXPECT_EQ(
        grid(1)->GridModel()->data(grid(1)->GridModel()->index(0, grid(1)->LogicalOf(grid(1)->ColIndex(S("業者No")))),
                                   Qt::BackgroundRole),
        QVariant(QColor(255, 128, 128)));

    // A header sort is remembered program-wide for the next query.
    clickHeader(1, S("業者名"));
    // The first click sorts upwards and the second turns the same column to DESC, which puts 業者7
    // on top.
    clickHeader(1, S("業者名"));
    EXPECT_EQ(AgentListState().gGyosyaSortItems, S("業者名"));
    EXPECT_EQ(AgentListState().gGyosyaSortOrder, S("DESC"));
    EXPECT_EQ(column(1, S("業者No")).first(), S("7"));
    // 検索リセット puts the kind's own query and sort back.
    press("pbReset(1)");
    EXPECT_EQ(AgentListState().gGyosyaSortItems, S("業者名フリガナ,業者No"));
    // The reset keeps the chosen kind: 4社 are again the four オーナー brokers.
    EXPECT_EQ(w->CountCaption(1), S("4社"));
}

TEST_F(DBDelWindow, TheBrokerSearchNarrowsTheBrokerListAndShowsTheWindowAgain)
{
    open();
    tab(2);
    press("pbSearch(1)");
    ASSERT_TRUE(cSingleWindow<fAgentSrch>::IsLoaded());
    fAgentSrch *search = &cSingleWindow<fAgentSrch>::Get();
    // The window hides instead of closing, and the search keeps its name so as to find the way
    // back.
    EXPECT_TRUE(w->isHidden());
    EXPECT_EQ(search->CallerName(), S("fDBDel"));
    auto *name = search->findChild<QLineEdit *>(S("txtGyousyaName"));
    QTest::mouseClick(name, Qt::LeftButton);
    TestSupport::TypeText(name, S("業者3"));
    QTest::mouseClick(search->findChild<QPushButton *>(S("pbKensaku")), Qt::LeftButton);
    // The search's close is what brings data maintenance back; the narrowed list must already be
    // in place by then.
    QTest::mouseClick(search->findChild<QPushButton *>(S("pbClose")), Qt::LeftButton);
    EXPECT_FALSE(cSingleWindow<fAgentSrch>::IsLoaded());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(column(1, S("業者No")), QStringList{S("3")});
    EXPECT_EQ(w->CountCaption(1), S("1社"));
    // No message appeared that the test had not announced.
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

// 物件検索 hides the window behind the property search; its 閉じる hands the list back and shows the window again.
TEST_F(DBDelWindow, ThePropertySearchHandsTheListBackAndShowsTheWindowAgain)
{
    open();
    tab(1);
    choose("cmbClass", S("全て"));
    // All classes of kind 2, property 4 included. This is the count that the deletion further down
    // lowers.
    ASSERT_EQ(w->CountCaption(0), S("4件"));
    // The search served another window before, whose lookup of its caller knows only that window.
    cSingleWindow<fEstSrchEx>::Get().FindCaller = [](qint32) -> ISrchCaller * { return nullptr; };
    press("pbSearch(0)");
    ASSERT_TRUE(cSingleWindow<fEstSrchEx>::IsLoaded());
    // Closed, the search is deleted.
    QPointer<fEstSrchEx> search = &cSingleWindow<fEstSrchEx>::Get();
    EXPECT_TRUE(search->isVisible());
    EXPECT_TRUE(w->isHidden());
    // A property gone meanwhile: the list handed back is read afresh.
    {
        cDatabase db(MainDb::Acquire());
        // Removes a row behind the window's back. A list merely kept would still say 4件 on return,
        // one read again says 3件.
        db.Execute(S("DELETE FROM B_物件 WHERE 物件番号=4"));
    }
    QTest::mouseClick(search->findChild<QPushButton *>(S("pbSearch")), Qt::LeftButton);
    QTest::mouseClick(search->findChild<QPushButton *>(S("pbClose")), Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Deleted or just hidden, either counts as closed.
    EXPECT_TRUE(!search || !search->isVisible());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->CountCaption(0), S("3件"));
    EXPECT_EQ(find<QComboBox>(S("cmbClass"))->currentText(), S("全て"));
    EXPECT_TRUE(Script().Unexpected().isEmpty()) << Script().Texts().join(S(" | ")).toStdString();
}

TEST_F(DBDelWindow, AFillDuringAnotherComputersLockShowsTheLockMessage)
{
    open();
    tab(1);
    // Taken only after the window has filled its lists, so that the reset is the first query to
    // meet the lock.
    TestSupport::OtherComputersLock lock;
    Script().Expect(S("他のユーザー"), Mb::OK);
    press("pbReset(0)");
    lock.Release();
    ASSERT_FALSE(Script().Texts().isEmpty());
    // The script matches on a part of the text, so the whole message is compared here.
    EXPECT_EQ(Script().Texts().last(), S("他のユーザーが編集中です。検索リセットボタンをクリックしてください。"));
    // The failed fill must not leave the window closed to input, as the message sends the user to
    // one of its buttons.
    EXPECT_TRUE(w->isEnabled());
}

// The current row's mark reads as it is: a ■ drawn in the highlight's white looked like an empty box.
TEST_F(DBDelWindow, TheMarkOfTheCurrentRowReadsMarkedOrUnmarked)
{
    open();
    tab(1);
    cGridView *g = grid(0);
    QWidget *vp = g->viewport();
    // Model row 1 is grid row 2, the row TextMatrix reads below.
    const QModelIndex mark = g->GridModel()->index(1, g->LogicalOf(1));
    const QPoint at = g->visualRect(mark).center();
    // The middle of the mark: the ■'s ink, the □'s inside.
    auto ink = [&] { return vp->grab().toImage().pixelColor(at * vp->devicePixelRatioF()).lightness(); };
    QTest::mouseClick(vp, Qt::LeftButton, {}, at);
    ASSERT_EQ(g->TextMatrix(2, 1), S("■"));
    ASSERT_TRUE(g->selectionModel()->isSelected(mark));
    const int marked = ink();
    // The same click again takes the mark off while the row stays selected, so the two readings
    // differ by the mark alone.
    QTest::mouseClick(vp, Qt::LeftButton, {}, at);
    ASSERT_EQ(g->TextMatrix(2, 1), S("□"));
    ASSERT_TRUE(g->selectionModel()->isSelected(mark));
    const int unmarked = ink();
    EXPECT_LT(marked, 80);
    // Compared with the marked reading and not with a fixed value, since the highlight behind the
    // □ depends on the style.
    EXPECT_GT(unmarked, marked + 60);
}

TEST_F(DBDelWindow, MarksByReleaseShiftSpaceAndSelectAll)
{
    open();
    tab(1);
    cGridView *g = grid(0);
    QWidget *vp = g->viewport();
    // Takes the place of the fixture's helper inside this test: it goes by column number and does
    // not scroll.
    auto cell = [g](int row, int col) {
        return g->visualRect(g->GridModel()->index(row - 1, g->LogicalOf(col))).center();
    };
    // A press on row 3 and a release on row 1 toggle rows 1 to 3, each on its own.
    QTest::mouseClick(vp, Qt::LeftButton, {}, cell(2, 1));
    EXPECT_TRUE(TestSupport::SameList(column(0, S("選択")), {S("□"), S("■"), S("□")}));
    // Rows 1 to 3 stand at □■□ before and at ■□■ after, so each mark is turned over and none is
    // copied from the first row.
    QTest::mousePress(vp, Qt::LeftButton, {}, cell(3, 1));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, cell(1, 1));
    EXPECT_TRUE(TestSupport::SameList(column(0, S("選択")), {S("■"), S("□"), S("■")}));
    // Shift on a marked row with three rows selected clears all three.
    g->selectAll();
    // Only the release is sent, as a press would replace the three-row selection. All rows take
    // the opposite of row 1's ■, so row 2, already □, stays □ instead of being turned over.
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::ShiftModifier, cell(1, 1));
    EXPECT_TRUE(TestSupport::SameList(column(0, S("選択")), {S("□"), S("□"), S("□")}));
    // Space toggles only in the 選択 column.
    g->SetCurrentCell(2, 1);
    QTest::keyClick(g, Qt::Key_Space);
    // Column 5 is not the mark, so the second Space must leave row 3 unmarked.
    g->SetCurrentCell(3, 5);
    QTest::keyClick(g, Qt::Key_Space);
    EXPECT_TRUE(TestSupport::SameList(column(0, S("選択")), {S("□"), S("■"), S("□")}));

    auto *all = find<cRibbon>(S("rbnSelect(0)"));
    // The ribbon stays down while everything is marked and then offers 全解除; pressing it again
    // clears the marks and restores its text.
    press("rbnSelect(0)");
    EXPECT_EQ(all->text(), S("全解除"));
    EXPECT_TRUE(TestSupport::SameList(column(0, S("選択")), {S("■"), S("■"), S("■")}));
    press("rbnSelect(0)");
    EXPECT_EQ(all->text(), S("全選択"));
    EXPECT_TRUE(TestSupport::SameList(column(0, S("選択")), {S("□"), S("□"), S("□")}));
    // A fill clears the marks.
    press("rbnSelect(0)");
    // The reset fills the list again. The ribbon must come up together with the marks, or its next
    // press would clear where the user expects it to mark.
    press("pbReset(0)");
    EXPECT_TRUE(TestSupport::SameList(column(0, S("選択")), {S("□"), S("□"), S("□")}));
    EXPECT_FALSE(all->isChecked());
}

// While the window is disabled (a run under way, events still running) a list takes no mark and opens no row.
TEST_F(DBDelWindow, ADisabledListTakesNoMarkAndOpensNoRow)
{
    // Counts the openings and shows nothing. The 0 it returns stands for no window.
    struct BrokerMaster : IEstAgentMaster
    {
        int opened = 0;
        qint32 Open(IAgentMastCaller *, qint32, int, const QString &, const QString &, bool) override
        {
            ++opened;
            return 0;
        }
    } master;
    // The neighbour table belongs to the whole program, so the former entry is kept and put back
    // at the end; the fake lives only as long as this test.
    IEstAgentMaster *const wasMaster = EstNeighbours().agentMaster;
    EstNeighbours().agentMaster = &master;
    open();
    tab(2);
    // indexOf gives -1 for a missing broker, which makes the row 0, the heading. The check below
    // catches that.
    const int row = int(column(1, S("業者No")).indexOf(S("1"))) + 1;
    ASSERT_GT(row, 0);
    // The enabled pass repeats the very same clicks and must have their effect, which shows that
    // the disabled pass aimed at the right cells. Broker 1 is no オーナー, so no password comes
    // between.
    for (const bool enabled : {false, true}) {
        w->setEnabled(enabled);
        clickCell(1, row, S("選択"));
        doubleClickCell(1, row, S("業者No"));
        EXPECT_EQ(grid(1)->TextMatrix(row, grid(1)->ColIndex(S("選択"))), enabled ? S("■") : S("□")) << enabled;
        EXPECT_EQ(master.opened, enabled ? 1 : 0) << enabled;
    }
    EstNeighbours().agentMaster = wasMaster;
}

TEST_F(DBDelWindow, HeaderSortsDropsAndTheirMemories)
{
    open();
    tab(1);
    cGridView *g = grid(0);
    QHeaderView *h = g->horizontalHeader();
    // Upwards: 300 for property 2, then the two at 500 in number order, 1 before 3.
    clickHeader(0, S("価格"));
    EXPECT_TRUE(TestSupport::SameList(column(0, S("物件番号")), {S("2"), S("1"), S("3")}));
    clickHeader(0, S("価格"));
    // Equal prices stand in 物件番号 order in the same direction.
    EXPECT_TRUE(TestSupport::SameList(column(0, S("物件番号")), {S("3"), S("1"), S("2")}));
    EXPECT_EQ(w->PropertyQuery().mSQLString.Items(), S("価格"));
    EXPECT_EQ(w->PropertyQuery().mSQLString.Order(), S("DESC"));

    clickHeader(0, S("路線"));
    // The column's key is 路線 but the query sorts by the table's field 沿線.
    EXPECT_EQ(w->PropertyQuery().mSQLString.Items(), S("沿線"));
    EXPECT_EQ(w->PropertyQuery().mSQLString.Order(), S("ASC"));
    // This sort turns the rows shown, 眺望4, 眺望5, 眺望6 for 3, 2, 1, and leaves the query's own sort
    // on 沿線.
    clickHeader(0, S("特色"));
    EXPECT_TRUE(TestSupport::SameList(column(0, S("物件番号")), {S("3"), S("2"), S("1")}));
    EXPECT_EQ(w->PropertyQuery().mSQLString.Items(), S("沿線"));
    // The 選択 header does not sort.
    clickHeader(0, S("選択"));
    EXPECT_TRUE(TestSupport::SameList(column(0, S("物件番号")), {S("3"), S("2"), S("1")}));

    // Column 12 dropped at position 1 lands at 2, and the layout is written at once.
    const QString key12 = g->ColKey(12);
    // moveSection counts positions from 0, so this takes column 12 to the very front. 選択 has to
    // stay first, and the moved column is put right behind it.
    h->moveSection(11, 0);
    EXPECT_EQ(g->ColKey(1), S("選択"));
    EXPECT_EQ(g->ColKey(2), key12);
    cPrivateProfile ini;
    ini.SetFileName(mVSFlex::LayoutFile(S("D"), false));
    ini.SetSectionName(S("DataMaimte1"));
    ini.SetKeyName(key12);
    // The position is stored under the column's own key, here while the window is still open.
    EXPECT_EQ(ini.GetString(), S("2"));
}

TEST_F(DBDelWindow, TheHeaderMenuTicksTheAlignmentAndFreezesColumns)
{
    open();
    tab(1);
    cGridView *g = grid(0);
    QStringList ticked;
    QString choose = S("popAlign_Frozen");
    // Takes the place of showing the menu: it notes which entries are ticked and returns the one
    // named in choose, or null for a menu left without a choice. Both variables are held by
    // reference, so changing choose steers the next menu.
    w->ExecMenu = [&](QMenu &menu, const QPoint &) -> QAction * {
        QAction *pick = nullptr;
        for (QAction *a : menu.actions()) {
            if (a->isChecked())
                ticked << a->objectName();
            if (a->objectName() == choose)
                pick = a;
        }
        return pick;
    };
    const int number = g->ColIndex(S("物件番号"));
    rightClickHeader(0, S("物件番号"));
    EXPECT_TRUE(TestSupport::SameList(ticked, {S("popAlign_Right")}));
    // Freezing reaches up to and includes the clicked column, so the count equals its position,
    // which was read beforehand.
    EXPECT_EQ(g->FrozenCols(), number);
    cPrivateProfile ini;
    ini.SetFileName(mVSFlex::LayoutFile(S("D"), false));
    ini.SetSectionName(S("DataMaimte1"));
    ini.SetKeyName(S("FrozenCol"));
    EXPECT_EQ(ini.GetString(), QString::number(number));

    ticked.clear();
    choose = S("popAlign_Center");
    const int name = g->ColIndex(S("物件名"));
    rightClickHeader(0, S("物件名"));
    EXPECT_TRUE(TestSupport::SameList(ticked, {S("popAlign_Left")}));
    // 4 is the grid's value for centred, and the file stores the same number under the column's
    // key with Align added.
    EXPECT_EQ(g->ColAlignment(name), 4);
    ini.SetKeyName(S("物件名Align"));
    EXPECT_EQ(ini.GetString(), S("4"));

    // The 選択 header opens no menu.
    ticked.clear();
    bool asked = false;
    w->ExecMenu = [&](QMenu &, const QPoint &) -> QAction * {
        asked = true;
        return nullptr;
    };
    rightClickHeader(0, S("選択"));
    EXPECT_FALSE(asked);
    // The counter-check: another header does ask for the menu, so the silence on 選択 is not due to
    // a click that missed.
    rightClickHeader(0, S("価格"));
    EXPECT_TRUE(asked);
}

TEST_F(DBDelWindow, HelpTextsOfTheTools)
{
    open();
    auto *help = find<QTextEdit>(S("rtfDB"));
    // Moving over a button is enough to show its help; nothing is pressed.
    QTest::mouseMove(find<QPushButton>(S("pbRestore")));
    EXPECT_TRUE(help->toPlainText().contains(S("※上書きしてしまうと")));
    QTextCursor c(help->document());
    // Goes to the end and one place back, so that the colour is read inside the closing words of
    // the help, which are the red warning.
    c.movePosition(QTextCursor::End);
    c.movePosition(QTextCursor::Left);
    EXPECT_EQ(c.charFormat().foreground().color(), QColor(255, 0, 0));
    QTest::mouseMove(find<QPushButton>(S("pbCompact")));
    EXPECT_TRUE(help->toPlainText().contains(S("backup_Q7KapDB.db")));
    // A point near the corner of the panel itself, off its buttons, where the help text empties.
    QTest::mouseMove(find<QWidget>(S("SSActiveTabPanel3")), QPoint(2, 2));
    EXPECT_TRUE(help->toPlainText().isEmpty());
}

TEST_F(DBDelWindow, AnOwnerBrokerAsksThePasswordAndARefusalOpensNothing)
{
    open();
    tab(2);
    choose("cboSyubetuG", S("オーナー"));
    // Row 3 is the 元･オ broker.
    ASSERT_EQ(grid(1)->TextMatrix(3, grid(1)->ColIndex(S("業者種別"))), S("元･オ"));
    session.passwordAnswer = 0;
    // The notice comes before the password question, so it has to be scripted although the
    // password is then refused.
    Script().Expect(S("オーナーの情報が含まれる業者を開く場合"), Mb::OK);
    doubleClickCell(1, 3, S("業者No"));
    EXPECT_EQ(session.passwordCalls, 1);
    ASSERT_FALSE(Script().History().isEmpty());
    EXPECT_EQ(Script().History().last().title, S("業者表示"));
    EXPECT_EQ(Script().History().last().text,
              S("オーナーの情報が含まれる業者を開く場合、パスワードが必要となります。\r\n"));
    // The window hides only when a broker really opens, so after a refusal it must still be there.
    EXPECT_TRUE(w->isVisible());
}

// A granted password opens that one owner broker: the next opening asks again, and so does the broker bulk edit.
TEST_F(DBDelWindow, EachOwnerBrokerOpeningAsksThePasswordAgain)
{
    // Records the broker numbers it is asked to open, in order.
    struct BrokerMaster : IEstAgentMaster
    {
        QStringList opened;
        qint32 Open(IAgentMastCaller *, qint32, int, const QString &number, const QString &, bool) override
        {
            opened << number;
            return 0;
        }
    } master;
    IEstAgentMaster *const wasMaster = EstNeighbours().agentMaster;
    EstNeighbours().agentMaster = &master;
    open();
    tab(2);
    choose("cboSyubetuG", S("オーナー"));
    session.passwordAnswer = -1;
    // 5 comes twice, with 6 between: a grant remembered for the window, or for the broker already
    // opened, would leave the count below 3.
    for (const char *number : {"5", "6", "5"}) {
        const int row = int(column(1, S("業者No")).indexOf(S(number))) + 1;
        ASSERT_GT(row, 0) << number;
        Script().Expect(S("オーナーの情報が含まれる業者を開く場合"), Mb::OK);
        doubleClickCell(1, row, S("業者No"));
        // Every round must use up its scripted notice, so a round that skipped it fails under its
        // own number.
        EXPECT_TRUE(Script().Unused().isEmpty()) << number;
        w->show(); // as the broker master does when it closes
    }
    EXPECT_EQ(session.passwordCalls, 3);
    EXPECT_TRUE(TestSupport::SameList(master.opened, {S("5"), S("6"), S("5")}));

    // The bulk edit of an owner broker still asks, the openings having granted nothing for the window.
    press("rbnOperationModeG(1)");
    ASSERT_TRUE(w->EditMode(1));
    // The openings clicked the number cell and not 選択, so this is the only mark and the question
    // speaks of 1社.
    const int row = int(column(1, S("業者No")).indexOf(S("5"))) + 1;
    clickCell(1, row, S("選択"));
    tick(w->Panels().BoxG());
    tick(find<QCheckBox>(S("chkSyubetuG(1)")));
    Script().Expect(S("1社の情報を"), Mb::OK);
    press("pbDel(1)");
    EXPECT_EQ(session.passwordCalls, 4);
    EstNeighbours().agentMaster = wasMaster;
}

TEST_F(DBDelWindow, APropertyOpenedFromTheListComesBackToItsKindAndItsRowIsRefreshed)
{
    open();
    tab(1);
    chooseKind(5);
    qint32 opened = 0;
    int kindWhileOpen = -1;
    // Stands in for the property master: it notes the number and the kind in force at that moment
    // and returns 77 as the handle of the window opened.
    w->ShowSingle = [&](fDBDel &, qint32 number) {
        opened = number;
        kindWhileOpen = gCurrentSyubetu;
        return qint32(77);
    };
    const int row = int(column(0, S("物件番号")).indexOf(S("6"))) + 1;
    ASSERT_GT(row, 0);
    doubleClickCell(0, row, S("物件番号"));
    EXPECT_EQ(opened, 6);
    EXPECT_EQ(gOpenedBukkenNo, 6);
    EXPECT_EQ(kindWhileOpen, 3); // the master opens on the property's own kind
    EXPECT_FALSE(w->isVisible());
    {
        cDatabase db(MainDb::Acquire());
        // Changes made while the master is open. Property 6 becomes 成約 and so drops out of the 通常
        // list; 5, which was not opened, loses its price.
        db.Execute(S("UPDATE B_物件 SET 物件分類=2 WHERE 物件番号=6"));
        db.Execute(S("UPDATE B_物件 SET 価格=NULL WHERE 物件番号=5"));
    }
    // These two calls are the return from the master: afterwards the kind is 5 again instead of 3,
    // and the list shows the changes.
    w->Check_Est_Status();
    w->ShowCaller();
    EXPECT_EQ(gCurrentSyubetu, 5);
    EXPECT_FALSE(column(0, S("物件番号")).contains(S("6")));
    // Five properties were 通常, and 6 no longer is.
    EXPECT_EQ(w->CountCaption(0), S("4件"));
    const int five = int(column(0, S("物件番号")).indexOf(S("5"))) + 1;
    // A price of NULL reads as blank and not as 0.
    EXPECT_EQ(grid(0)->TextMatrix(five, grid(0)->ColIndex(S("価格"))), S(""));

    // A property deleted since the list was filled opens nothing.
    {
        cDatabase db(MainDb::Acquire());
        db.Execute(S("DELETE FROM B_物件 WHERE 物件番号=5"));
    }
    // Cleared so that the 6 of the first opening cannot be taken for a new one. The row number of
    // 5 still holds, as the list has not been filled since.
    opened = 0;
    Script().Expect(S("は「削除」されています"), Mb::OK);
    doubleClickCell(0, five, S("物件番号"));
    EXPECT_EQ(opened, 0);
    ASSERT_FALSE(Script().Texts().isEmpty());
    EXPECT_EQ(Script().Texts().last(), S("物件番号：5は「削除」されています！！"));
}
} // namespace

TEST_F(DBDelWindow, TheRunButtonDeletesTheMarkedPropertiesAndLogsThem)
{
    // The log rows read below are written only for a program that has logging on.
    gLoggingEnabled = true;
    open();
    tab(1);
    clickCell(0, 1, S("選択"));
    clickCell(0, 3, S("選択"));
    EXPECT_EQ(w->MarkedKeys(0), (QList<qint32>{1, 3}));
    // Set before the press, because the question and the password both come while the press is
    // running.
    session.expectedMode = 0;
    Script().Expect(S("2件の物件情報を削除します。\r\n\r\nよろしいですか？"), Mb::OK);
    press("pbDel(0)");

    ASSERT_FALSE(Script().History().isEmpty());
    // The second button, Cancel, is the default, so a careless Enter deletes nothing.
    EXPECT_EQ(Script().History().first().style, Mb::OKCancel | Mb::Exclamation | Mb::DefaultButton2);
    EXPECT_EQ(session.passwordCalls, 1);
    cDatabase db(MainDb::Acquire());
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM B_物件 WHERE 物件番号 IN (1, 3)")).toInt(), 0);
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM B_物件接道 WHERE 物件番号 IN (1, 3)")).toInt(), 0);
    EXPECT_TRUE(TestSupport::SameList(column(0, S("物件番号")), {S("2")}));
    // One row for the whole run, not one for each property.
    EXPECT_TRUE(TestSupport::SameList(TestSupport::LogRows(), {S("一括削除|データメンテ|物件情報")}));
    EXPECT_TRUE(w->isEnabled());

    // Nothing marked: refused with the information icon.
    Script().Expect(S("削除するデータがありません！！"), Mb::OK);
    press("pbDel(0)");
    ASSERT_EQ(Script().History().size(), 2);
    EXPECT_EQ(Script().History().last().style, Mb::OKOnly | Mb::Information);
}

TEST_F(DBDelWindow, ABrokerKindEditAsksTheOwnerPasswordOnce)
{
    open();
    tab(2);
    press("rbnOperationModeG(1)");
    ASSERT_TRUE(w->EditMode(1));
    cGridView *g = grid(1);
    // Marks brokers 3 and 5: 3 is 元･客 and 5 is an オーナー already.
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, g->ColIndex(S("業者No"))) == S("3") ||
            g->TextMatrix(r, g->ColIndex(S("業者No"))) == S("5"))
            clickCell(1, r, S("選択"));
    tick(w->Panels().BoxG());
    // All three kinds ticked make 1 + 2 + 4 = 7, the kind both brokers must have afterwards.
    for (const char *name : {"chkSyubetuG(0)", "chkSyubetuG(1)", "chkSyubetuG(2)"})
        tick(find<QCheckBox>(S(name)));
    Script().Expect(S("2社の情報を"), Mb::OK);
    press("pbDel(1)");

    // One is an オーナー before the edit and both are after it, yet the run asks a single time.
    EXPECT_EQ(session.passwordCalls, 1);
    cDatabase db(MainDb::Acquire());
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 業者マスタ WHERE 業者No IN (3, 5) AND 業者種別 IN (7)")).toInt(), 2);
}

TEST_F(DBDelWindow, ABulkEditAfterSelectAllRunsOverEveryRowStillMarked)
{
    open();
    tab(1);
    press("rbnOperationMode(1)");
    tick(w->Panels().Box(0));
    // Entry 1 of the list is 商談中, which is stored as class 1.
    choose("cmbHide", find<QComboBox>(S("cmbHide"))->itemText(1));
    cGridView *g = grid(0);
    // 全選択, then the user takes one row out again with a click in its 選択 cell.
    press("rbnSelect(0)");
    const int row = int(column(0, S("物件番号")).indexOf(S("2"))) + 1;
    ASSERT_GE(row, 1);
    // Marks one row off after 全選択. The run must go by the marks as they now stand and not by the
    // ribbon, which was pressed for all rows.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                      g->visualRect(g->GridModel()->index(row - 1, g->LogicalOf(g->ColIndex(S("選択"))))).center());
    ASSERT_EQ(g->TextMatrix(row, g->ColIndex(S("選択"))), S("□"));
    EXPECT_EQ(w->MarkedKeys(0), (QList<qint32>{1, 3}));

    Script().Expect(S("2件の物件情報を\r\n\r\n物件分類\t：　商談中\r\n"), Mb::OK);
    press("pbDel(0)");
    ASSERT_EQ(Script().History().size(), 1);
    cDatabase db(MainDb::Acquire());
    // 1 and 3 take class 1. Property 2 was unmarked and keeps 0, and 4 keeps its 2, since a 通常
    // list never showed it.
    EXPECT_EQ(db.Scalar(S("SELECT GROUP_CONCAT(物件番号 || ':' || 物件分類) FROM (SELECT * FROM B_物件 WHERE 種別 = 2 "
                          "ORDER BY 物件番号)"))
                  .toString(),
              S("1:1,2:0,3:1,4:2"));
}

TEST_F(DBDelWindow, TheDatabaseToolsCompactAndSaveAndTheListsReadAgain)
{
    gLoggingEnabled = true;
    open();
    Script().Expect(S("データベースを最適化します。"), Mb::OK);
    press("pbCompact");
    EXPECT_TRUE(QFileInfo::exists(TestSupport::AppDir() + S("B_db/backup_Q7KapDB.db")));
    EXPECT_EQ(w->CountCaption(0), S("3件"));

    const QString folder = TestSupport::AppDir() + S("save");
    QDir().mkpath(folder);
    Script().Expect(S("現在使用しているデータベースを名前を付けて保存します。"), Mb::OK);
    // Answers the folder question that follows the confirmation; the program makes up the file
    // name itself.
    Script().ExpectText(S("Q7KapDB.db"), folder);
    press("pbDBbkup");
    const QStringList saved = QDir(folder).entryList(QDir::Files);
    ASSERT_EQ(saved.size(), 1);
    EXPECT_TRUE(saved[0].endsWith(S("-Q7KapDB.db")));
    const QStringList rows = TestSupport::LogRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0], S("最適化|データメンテ|データベース"));
    EXPECT_EQ(rows[1], S("保存|データメンテ|データベース"));
    EXPECT_TRUE(w->isEnabled());
    EXPECT_EQ(w->CountCaption(0), S("3件"));

    // 呼出: Cancel, the default, changes nothing; OK, the password and the saved file put it back.
    {
        // One property is taken out after the saving, so that 3件 at the end can only come from the
        // saved file.
        cDatabase db(MainDb::Acquire());
        db.Execute(S("DELETE FROM B_物件 WHERE 物件番号=1"));
    }
    Script().Expect(S("保存したデータベースを呼び出します。"), Mb::Cancel);
    press("pbRestore");
    ASSERT_FALSE(Script().History().isEmpty());
    // Index 1 is the second button, Cancel: a restore overwrites the data in use and must not
    // start on a plain Enter.
    EXPECT_EQ(Mb::DefaultIndex(Script().History().last().style), 1);
    // The password is asked only after the OK, so a cancelled restore never reaches it.
    EXPECT_EQ(session.passwordCalls, 0);
    session.expectedMode = 0;
    Script().Expect(S("保存したデータベースを呼び出します。"), Mb::OK);
    Script().ExpectText(S("B_db"), folder + S("/") + saved[0]);
    press("pbRestore");
    EXPECT_EQ(session.passwordCalls, 1);
    ASSERT_EQ(TestSupport::LogRows().size(), 3);
    EXPECT_EQ(TestSupport::LogRows()[2], S("呼出|データメンテ|データベース"));
    EXPECT_TRUE(w->isEnabled());
    tab(1);
    // Without the restored property 1 this would read 2件.
    EXPECT_EQ(w->CountCaption(0), S("3件"));
    EXPECT_TRUE(Script().Unused().isEmpty());
}

// By the keys alone: from 閉じる, Tab reaches the tab row and each tool of the database tab; Space runs 最適化, 保存
// and 呼出 as their clicks do, and the focus is on the button pressed afterwards, where the tool closed the window
// to input or greyed the button as it ran.
TEST_F(DBDelWindow, TheDatabaseToolsPressedByTheKeysRunAndKeepTheFocus)
{
    open();
    w->activateWindow();
    // Focus and keys work only in an active window, so the test stops here if it cannot have one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_EQ(w->SelectedTab(), 3);
    find<QWidget>(S("pbEnd"))->setFocus(Qt::TabFocusReason);
    // The offscreen platform leaves the activation with a notice that closed (a question, a folder choice), where a
    // desktop gives it back to the window: the window is activated again as a desktop has it.
    const auto space = [this] {
        // Presses Space on whatever has the focus, never on a named button, and returns the name
        // of the focus afterwards. Each tool thus has to be reached by Tab and has to keep the
        // focus for the next walk to start from the right place.
        QWidget *at = QApplication::focusWidget();
        if (!at)
            return S("(none)");
        QTest::keyClick(at, Qt::Key_Space);
        if (!w->isActiveWindow()) {
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
        return TestSupport::FocusName();
    };
    EXPECT_TRUE(TestSupport::SameList(TestSupport::TabWalk(2), {S("SSActiveTabs1"), S("pbCompact")}));
    Script().Expect(S("データベースを最適化します。"), Mb::OK);
    EXPECT_EQ(space(), S("pbCompact"));
    EXPECT_TRUE(QFileInfo::exists(TestSupport::AppDir() + S("B_db/backup_Q7KapDB.db")));

    const QString folder = TestSupport::AppDir() + S("save");
    QDir().mkpath(folder);
    // Starts from pbCompact, where the focus must have stayed after 最適化; had it been lost, the
    // names would not match.
    EXPECT_TRUE(TestSupport::SameList(TestSupport::TabWalk(3), {S("pbPicture"), S("chkPict"), S("pbDBbkup")}));
    Script().Expect(S("現在使用しているデータベースを名前を付けて保存します。"), Mb::OK);
    Script().ExpectText(S("Q7KapDB.db"), folder);
    EXPECT_EQ(space(), S("pbDBbkup"));
    const QStringList saved = QDir(folder).entryList(QDir::Files);
    ASSERT_EQ(saved.size(), 1);

    {
        cDatabase db(MainDb::Acquire());
        db.Execute(S("DELETE FROM B_物件 WHERE 物件番号=1"));
    }
    EXPECT_TRUE(TestSupport::SameList(TestSupport::TabWalk(1), {S("pbRestore")}));
    session.expectedMode = 0;
    Script().Expect(S("保存したデータベースを呼び出します。"), Mb::OK);
    Script().ExpectText(S("B_db"), folder + S("/") + saved[0]);
    EXPECT_EQ(space(), S("pbRestore"));
    EXPECT_EQ(session.passwordCalls, 1);
    tab(1);
    EXPECT_EQ(w->CountCaption(0), S("3件"));
    EXPECT_TRUE(Script().Unused().isEmpty());
}

// Enter on a tool reached by Tab runs it as Space does: 最適化 compacts, and 閉じる closes the window.
TEST_F(DBDelWindow, EnterOnAToolReachedByTabRunsIt)
{
    open();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_EQ(w->SelectedTab(), 3);
    auto *compact = find<QPushButton>(S("pbCompact"));
    Script().Expect(S("データベースを最適化します。"), Mb::OK);
    // Walks by Tab from the first widget to the second and presses Enter there, so the message has
    // to be scripted before.
    ASSERT_TRUE(TestSupport::EnterByTab(find<QWidget>(S("pbEnd")), compact));
    EXPECT_TRUE(QFileInfo::exists(TestSupport::AppDir() + S("B_db/backup_Q7KapDB.db")));
    EXPECT_TRUE(Script().Unused().isEmpty());
    // The notice may have taken the activation with it, and the second walk needs it back.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_TRUE(TestSupport::EnterByTab(compact, find<QPushButton>(S("pbEnd"))));
    // Waits, because the close may finish only after the key has returned; a null pointer means
    // the window is already deleted.
    EXPECT_TRUE(QTest::qWaitFor([this] { return !w || !w->isVisible(); }));
}

// A restore refused for the chosen file, for its name, its being gone or its being the database in use, is told
// before anything closes: the broker master and the broker search stay open and the lists stay filled.
TEST_F(DBDelWindow, ARefusedRestoreLeavesTheLinkedWindowsOpen)
{
    const QString other = TestSupport::AppDir() + S("B_db/other.db");
    // A file that exists but is no database. It passes the check for being there and fails in the
    // restore itself, which then tells of the failure and of putting the former state back.
    TestSupport::WriteBytes(other, "not a database");
    // Each case is a chosen file with the messages it must bring, in the order they appear.
    const struct
    {
        QString chosen;
        QStringList told;
    } cases[] = {
        {MainDb::MainDbPath(), {S("指定したＤＢファイルは現在Tavroが使用中です！！")}},
        {TestSupport::AppDir() + S("B_db/gone_Q7KapDB.db"), {S("指定したＤＢファイルが見つかりません！！")}},
        {other, {S("データベースの呼出に失敗しました。"), S("データベースを呼出前の状態に戻しました。")}},
    };
    open();
    tab(1);
    const QString count = w->CountCaption(0);
    session.expectedMode = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        // Held by a QPointer, so that a restore which closed the broker master would show as a
        // null and not as a dangling pointer.
        QPointer<fAgentMastEx> broker = new fAgentMastEx;
        broker->SetNotOwnerPass(true);
        broker->sub_load(nullptr, 0, 2, S("1"), QString());
        cSingleWindow<fAgentSrch>::Get().show();
        Script().Expect(S("保存したデータベースを呼び出します。"), Mb::OK);
        Script().ExpectText(S("B_db"), c.chosen);
        // Queued after the question and the file, as the refusal comes last.
        for (const QString &text : c.told)
            Script().Expect(text, Mb::OK);
        press("pbRestore");
        EXPECT_TRUE(Script().Unused().isEmpty()) << Script().Unused().join(u'|').toStdString();
        ASSERT_TRUE(broker);
        EXPECT_TRUE(broker->isVisible());
        EXPECT_TRUE(cSingleWindow<fAgentSrch>::IsLoaded());
        EXPECT_TRUE(w->isEnabled());
        EXPECT_EQ(w->CountCaption(0), count);
        // Both linked windows are removed so that the next case begins with fresh ones.
        cSingleWindow<fAgentSrch>::Unload();
        delete broker.data();
    }
    // Only a restore that was carried out is logged.
    EXPECT_TRUE(TestSupport::LogRows().isEmpty());
}

TEST_F(DBDelWindow, TheImageCheckAsksTheSlowRunWarningOnce)
{
    gLoggingEnabled = true;
    for (const char *d : {"B_Html/kaiin", "B_Jpeg"})
        QDir().mkpath(TestSupport::AppDir() + S(d));
    open();
    // The true keeps this answer for every press, while the warning is scripted one answer at a
    // time.
    Script().Expect(S("画像の有無をチェックします。"), Mb::OK, true);
    Script().Expect(S("非常に時間がかかりますがよろしいですか？"), Mb::Cancel);
    press("pbPicture");
    EXPECT_TRUE(TestSupport::LogRows().isEmpty());
    // A Cancel does not count as having been warned: the second press asks again, and only its OK
    // spares the third.
    Script().Expect(S("非常に時間がかかりますがよろしいですか？"), Mb::OK);
    press("pbPicture");
    press("pbPicture");
    EXPECT_TRUE(TestSupport::SameList(
        TestSupport::LogRows(), {S("画像有無|データメンテ|データベース"), S("画像有無|データメンテ|データベース")}));
    // Two messages at the first press, two at the second and one at the third.
    EXPECT_EQ(Script().History().size(), 5);
    EXPECT_TRUE(w->isEnabled());
}

// The read-only broker master opened by a double click on a broker comes back to data maintenance as it closes,
// by 閉じる as by the title bar: data maintenance hides meanwhile, and without the showing no window of the
// program would be left.
TEST_F(DBDelWindow, ABrokerOpenedByDoubleClickShowsDataMaintenanceAgainAsItCloses)
{
    // Opens the real broker master instead of a counter, since its closing is what this test is
    // about.
    struct BrokerMaster : IEstAgentMaster
    {
        QPointer<fAgentMastEx> opened;
        qint32 Open(IAgentMastCaller *caller, qint32 handle, int mode, const QString &number, const QString &name,
                    bool notOwnerPass) override
        {
            opened = new fAgentMastEx;
            opened->SetNotOwnerPass(notOwnerPass);
            opened->sub_load(caller, handle, mode, number, name);
            // The handle lets data maintenance know the window it has opened.
            return opened->WindowHandle();
        }
    } master;
    IEstAgentMaster *const wasMaster = EstNeighbours().agentMaster;
    // A copy of the whole table, put back at the end. The function set below holds this test
    // object, which is gone after the test.
    const cAgentNeighbours wasAgent = AgentNeighbours();
    EstNeighbours().agentMaster = &master;
    // The way back: the closing broker master gives the handle of its caller, and the window is
    // shown only if that handle is its own.
    AgentNeighbours().ShowWindowOfHandle = [this](qint32 handle) {
        if (w && w->WindowHandle() == handle)
            w->show();
    };
    open();
    tab(2);
    cGridView *g = grid(1);
    // Both ways of closing run in one window, so the second round also shows that data maintenance
    // can open a broker again after coming back.
    for (const bool byButton : {true, false}) {
        const int row = int(column(1, S("業者No")).indexOf(S("1"))) + 1;
        ASSERT_GT(row, 0);
        // On the number, the cell that opens its broker.
        const QPoint at = g->visualRect(g->model()->index(row - 1, g->LogicalOf(g->ColIndex(S("業者No"))))).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
        ASSERT_TRUE(master.opened) << byButton;
        EXPECT_TRUE(master.opened->isVisible());
        EXPECT_FALSE(w->isVisible());
        if (byButton)
            QTest::mouseClick(master.opened->findChild<QPushButton *>(S("pbClose")), Qt::LeftButton);
        else
            master.opened->close();
        // The master's deletion is carried out here, so that the pointer below turns null if the
        // close really released it.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(master.opened) << byButton;
        EXPECT_TRUE(w->isVisible()) << byButton;
    }
    EstNeighbours().agentMaster = wasMaster;
    AgentNeighbours() = wasAgent;
}
