// The settings panels of the bulk edit and their name completion, in the window.
#include "core/SysFile.h"
#include "core/TvFile.h"
#include "core/cPrivateProfile.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"
#include "maintenance/IDBDelSession.h"
#include "maintenance/windows/cDBDelPanels.h"
#include "maintenance/windows/fDBDel.h"
#include "support/KeyWalk.h"
#include "support/ShippedMasters.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"
#include "ui/cVFCheckGrid.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using TestSupport::S;
using TestSupport::SameList;
using TestSupport::Script;

namespace {

struct Session : IDBDelSession
{
    QString AddCaptionInfo(const QString &caption) override { return caption; }
    bool CheckFormAccessAuthority() override { return true; }
    QString SelectNumber() override { return {}; }
    int ShowPasswordInput(int) override { return -1; }
};

class DBDelPanels : public ::testing::Test
{
protected:
    Session session;
    QPointer<fDBDel> w;
    void SetUp() override
    {
        TestSupport::ClearShippedMasters(cDatabase(MainDb::Acquire()));
        gCurrentSyubetu = 2;
        QDir().mkpath(TestSupport::AppDir() + S("B_system"));
        gTrainName = S("沿線");
        gStationName = S("駅名");
        cDatabase db(MainDb::Acquire());
        db.Execute(S("DELETE FROM 特選マスタ"));
        db.Execute(S("INSERT INTO 特選マスタ (特選No, 特選名称, 切替フラグ, 表示順番) VALUES (1, '駅近', 0, 1), "
                     "(2, '新築', 0, 2), (3, '角地', 1, 1)"));
        int no = 0;
        for (const char *n : {"50%ハイツ", "500ハイツ", "O'Hara"})
            db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 物件名, 物件名フリガナ) VALUES (?, 2, ?, ?)"),
                       {++no, S(n), S("ﾖﾐ%1").arg(no)});
        db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (1, 7, 'O''Hara'), (2, 4, 'Oscar'), "
                     "(3, 2, 'Olive')"));
    }
    void TearDown() override
    {
        if (w)
            w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void open()
    {
        w = cSingleWindow<fDBDel>::Open(session);
        ASSERT_TRUE(w);
        QTabBar *bar = find<QTabWidget>("SSActiveTabs1")->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
        QTest::mouseClick(find<cRibbon>("rbnOperationMode(1)"), Qt::LeftButton);
        ASSERT_TRUE(w->EditMode(0));
    }
    // A click on a check box's own tick mark.
    static void clickBox(QCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }
    template <class T> T *find(const char *name) const
    {
        T *c = w->findChild<T *>(S(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
};

TEST_F(DBDelPanels, TheKindSettingLocksTheCheckGridsAndAllKindsEmptiesThem)
{
    open();
    cDBDelPanels &p = w->Panels();
    EXPECT_EQ(p.Tokusen()->CheckItems()->Count(), 2); // kind 2: the list of switch flag 0
    clickBox(p.Box(3));
    EXPECT_TRUE(p.Tokusen()->Enabled());
    Script().Expect(S("種別の変更を行なう場合は"), Mb::OK);
    clickBox(p.Box(13));
    ASSERT_FALSE(Script().History().isEmpty());
    EXPECT_EQ(Script().History().last().title, S("種別変更"));
    EXPECT_EQ(Script().History().last().text,
              S("種別の変更を行なう場合は、特選、特色の情報を設定することはできません。\r\n"
                "※種別の変更を行なうと、特選、特色のチェック状態はリセットされるのでご注意ください。"));
    EXPECT_FALSE(p.Box(3)->isChecked());
    EXPECT_FALSE(p.Box(3)->isEnabled());
    EXPECT_FALSE(p.Box(4)->isEnabled());
    EXPECT_FALSE(p.Tokusen()->Enabled());
    EXPECT_FALSE(find<QWidget>("fgSyubetu")->isEnabled());
    EXPECT_FALSE(find<QRadioButton>("optTokusyoku(2)")->isEnabled());
    clickBox(p.Box(13));
    EXPECT_TRUE(p.Box(3)->isEnabled());

    // All kinds: no 特選 list, the counts read under group -1 and kind 5.
    cPrivateProfile ini;
    ini.SetFileName(TestSupport::AppDir() + S("B_system/B_SysDat.ini"));
    ini.SetSectionName(S("CheckCols-1"));
    ini.SetKeyName(S("Syubetu-1"));
    ini.SetString(S("4"));
    ini.SetKeyName(S("Tokusyoku5"));
    ini.SetString(S("3"));
    ASSERT_TRUE(TestSupport::ChooseFromList(find<QComboBox>("cboSyubetu"), S("全て")));
    EXPECT_EQ(p.Tokusen()->CheckItems()->Count(), 0);
    EXPECT_EQ(p.Tokusen()->ColumnCount(), 4);
    EXPECT_EQ(p.Tokusyoku()->ColumnCount(), 3);
    EXPECT_FALSE(p.Box(3)->isEnabled());
    ASSERT_TRUE(TestSupport::ChooseFromList(find<QComboBox>("cboSyubetu"), find<QComboBox>("cboSyubetu")->itemText(3)));
    EXPECT_EQ(p.Tokusen()->CheckItems()->Count(), 1); // kinds 3 and 4: switch flag 1
}

// 条件リセット of each tab clears its setting boxes and puts its inputs back to their first values.
TEST_F(DBDelPanels, EachConditionResetPutsItsPanelBack)
{
    open();
    cDBDelPanels &p = w->Panels();
    clickBox(p.Box(0));
    auto *hide = find<QComboBox>("cmbHide");
    ASSERT_TRUE(TestSupport::ChooseFromList(hide, hide->itemText(1)));
    clickBox(p.Box(8));
    auto *name = find<QLineEdit>("txtBukken");
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClicks(name, S("zz"));
    QTest::mouseClick(find<QPushButton>("pbConditionReset(0)"), Qt::LeftButton);
    EXPECT_FALSE(p.Box(0)->isChecked());
    EXPECT_FALSE(p.Box(8)->isChecked());
    EXPECT_EQ(hide->currentIndex(), 0);
    EXPECT_FALSE(hide->isEnabled());
    EXPECT_EQ(name->text(), S(""));

    QTabBar *bar = find<QTabWidget>("SSActiveTabs1")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QTest::mouseClick(find<cRibbon>("rbnOperationModeG(1)"), Qt::LeftButton);
    clickBox(p.BoxG());
    auto *listing = find<QCheckBox>("chkSyubetuG(0)");
    auto *buyer = find<QCheckBox>("chkSyubetuG(1)");
    clickBox(buyer);
    ASSERT_TRUE(buyer->isChecked());
    QTest::mouseClick(find<QPushButton>("pbConditionReset(1)"), Qt::LeftButton);
    EXPECT_FALSE(p.BoxG()->isChecked());
    EXPECT_TRUE(listing->isChecked());
    EXPECT_FALSE(buyer->isChecked());
    EXPECT_FALSE(listing->isEnabled());
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

TEST_F(DBDelPanels, PublicationMessagesAndTheDateAndDaysInputs)
{
    open();
    cDBDelPanels &p = w->Panels();
    Script().Expect(S("ＨＰ未公開に設定すると画像も未公開"), Mb::OK);
    clickBox(p.Box(1));
    EXPECT_EQ(Script().History().last().title, S("HP公開"));
    EXPECT_EQ(Script().History().last().text, S("ＨＰ未公開に設定すると画像も未公開に設定されます。"));

    clickBox(p.Box(2));
    auto *date = find<QLineEdit>("txtDate");
    EXPECT_TRUE(date->isEnabled());
    date->setFocus();
    date->clear();
    QTest::keyClicks(date, S("h17/1/1/"));
    EXPECT_EQ(date->text(), S("H17/1/1")); // a third slash is refused
    Script().Expect(S("入力した文字が日付として認識できません"), Mb::OK);
    date->setText(S("99/99/99"));
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_EQ(Script().History().last().title, S("入力エラー"));
    QApplication::processEvents(); // the focus goes back to the box
    EXPECT_EQ(date->text(), S("99/99/99"));
    date->setText(S("R2/5/1"));
    QTest::keyClick(date, Qt::Key_Return);
    EXPECT_EQ(date->text(), S("20/05/01"));

    clickBox(p.Box(15));
    auto *days = find<QLineEdit>("txtKakunin");
    QTest::keyClicks(days, S("x"));
    EXPECT_EQ(days->text(), S("0"));
    days->clear();
    EXPECT_EQ(days->text(), S(""));
}

// Leaving the date box checks it each time: a refused date keeps the focus, and leaving again without a change
// asks again rather than letting the date through; a good one is written in the box's form.
TEST_F(DBDelPanels, LeavingTheDateBoxChecksItEveryTime)
{
    open();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    clickBox(w->Panels().Box(2));
    auto *date = find<QLineEdit>("txtDate");
    date->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(date->hasFocus());
    date->selectAll();
    QTest::keyClicks(date, S("2005/1"));
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        Script().Expect(S("日を入力してください"), Mb::OK);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_TRUE(Script().Unused().isEmpty());
        EXPECT_TRUE(date->hasFocus());
        EXPECT_EQ(date->text(), S("2005/1"));
    }
    QTest::keyClicks(date, S("/2"));
    QTest::keyClick(date, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_FALSE(date->hasFocus());
    EXPECT_EQ(date->text(), S("05/01/02"));
}

TEST_F(DBDelPanels, TheStationFollowsThePickedLinePastAnEmptyEntry)
{
    gRailLines.clear();
    gRailLines.resize(3);
    gRailLines[0].沿線名 = S("東西線");
    gRailLines[2].沿線名 = S("南北線");
    gRailLines[2].Stations.resize(2);
    gRailLines[2].Stations[0].駅名 = S("北駅");
    gRailLines[2].Stations[1].駅名 = S("南駅");
    open();
    // The master tables were read again at start-up: set the lines once more and refill.
    gRailLines.clear();
    gRailLines.resize(3);
    gRailLines[0].沿線名 = S("東西線");
    gRailLines[2].沿線名 = S("南北線");
    gRailLines[2].Stations.resize(2);
    gRailLines[2].Stations[0].駅名 = S("北駅");
    gRailLines[2].Stations[1].駅名 = S("南駅");
    w->Panels().FillConditionLists();
    clickBox(w->Panels().Box(5));
    auto *train = find<QComboBox>("cobTrain");
    auto *station = find<QComboBox>("cobStation");
    EXPECT_FALSE(station->isEnabled());
    ASSERT_EQ(train->count(), 3);
    TestSupport::chooseWithKeys(train, 2);
    EXPECT_EQ(station->currentText(), S("北駅"));
    EXPECT_TRUE(station->isEnabled());
    train->setFocus();
    train->lineEdit()->end(false);
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(train, Qt::Key_Backspace);
    EXPECT_EQ(train->currentText(), S(""));
    EXPECT_EQ(station->currentText(), S(""));
    EXPECT_FALSE(station->isEnabled());
}

// A screen reader tells the railway slot, the line, the station and every other box by their own names, not by the
// frame's title.
TEST_F(DBDelPanels, TheBoxesAreNamedForAScreenReader)
{
    open();
    const auto name = [this](const char *box) {
        return QAccessible::queryAccessibleInterface(find<QWidget>(box))->text(QAccessible::Name);
    };
    // The slot's picker reads its pick; its name is what a list of the fields shows.
    EXPECT_EQ(find<QWidget>("cboTrainClass")->accessibleName(), S("沿線・駅名"));
    EXPECT_EQ(name("cobTrain"), S("沿線"));
    EXPECT_EQ(name("cobStation"), S("駅名"));
    // The other rows' boxes by their rows' captions, the reading by its label.
    const struct
    {
        const char *box, *name;
    } rows[] = {{"txtDate", "確認日"},          {"txtBukken", "物件名"},        {"txtFuri", "ﾌﾘｶﾞﾅ"},
                {"txtGyosya(0)", "元付業者名"}, {"txtGyosya(1)", "客付業者名"}, {"cobSyougaku", "小学校区"},
                {"cobChuugaku", "中学校区"},    {"txtKakunin", "確認予定日"},   {"cobTantousha", "担当者"}};
    for (const auto &r : rows)
        EXPECT_EQ(name(r.box), S(r.name)) << r.box;
}

// The railway setting stores the places and numbers of the line and the station picked, past a line without a name
// that the list leaves out.
TEST_F(DBDelPanels, TheRailwaySettingStoresThePickedLineAndStation)
{
    cDatabase db(MainDb::Acquire());
    db.Execute(S("DELETE FROM 沿線マスタ"));
    db.Execute(S("DELETE FROM 駅名マスタ"));
    db.Execute(S("INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示順位, レインズ沿線番号) VALUES (11, '東西線', 0, ''), "
                 "(22, '', 1, ''), (33, '南北線', 2, '')"));
    db.Execute(
        S("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順位, レインズ駅番号) VALUES (33, 331, '北駅', 0, ''), "
          "(33, 332, '南駅', 1, '')"));
    open();
    clickBox(w->Panels().Box(5));
    auto *train = find<QComboBox>("cobTrain");
    ASSERT_EQ(train->count(), 3);
    TestSupport::chooseWithKeys(train, 2);
    ASSERT_EQ(train->currentText(), S("南北線"));
    TestSupport::chooseWithKeys(find<QComboBox>("cobStation"), 2);
    ASSERT_EQ(find<QComboBox>("cobStation")->currentText(), S("南駅"));
    QTest::mouseClick(find<cRibbon>("rbnSelect(0)"), Qt::LeftButton);
    Script().Expect(S("3件の物件情報を"), Mb::OK);
    QTest::mouseClick(find<QPushButton>("pbDel(0)"), Qt::LeftButton);
    EXPECT_TRUE(Script().Unused().isEmpty());
    EXPECT_EQ(db.Scalar(S("SELECT GROUP_CONCAT(沿線 || ':' || 沿線表示番号 || ':' || 沿線番号 || ':' || 駅名 || ':' || "
                          "駅表示番号 || ':' || 駅番号, ',') FROM B_物件"))
                  .toString(),
              S("南北線:2:33:南駅:1:332,南北線:2:33:南駅:1:332,南北線:2:33:南駅:1:332"));
}

// Tab and Shift+Tab walk the window's tab stops on the tab in front, in their order, wrapping once, in both modes:
// the operation-mode ribbons after the class, in the bulk edit the ＨＰ公開 and ポータル公開 ribbons of the settings
// shown, the select-all ribbon before the list's buttons. A list, a check list, a name list or any other input of
// the settings panels clicked into keeps no Tab: the first Tab leaves it, on to those stops.
TEST_F(DBDelPanels, TabWalksTheTabStopsOfEachTabAndLeavesEveryControlOfIt)
{
    open();
    QTabBar *bar = find<QTabWidget>("SSActiveTabs1")->tabBar();
    const QStringList top{S("pbEnd"), S("SSActiveTabs1")};
    const QStringList head{S("cmbClass"), S("cboSyubetu")};
    const QStringList modes{S("rbnOperationMode(0)"), S("rbnOperationMode(1)")};
    const QStringList list{S("rbnSelect(0)"), S("pbReset(0)"), S("pbSearch(0)"), S("pbDel(0)"), S("VSFlexGrid1")};
    // Row by row, each box and the inputs beside it; 種別's list stays greyed with its box off, the station with no
    // line chosen, and each option group is one stop, on its chosen option.
    const QStringList panel{S("chkSetup(0)"),   S("cmbHide"),      S("chkSetup(1)"),   S("RbnHpUp"),
                            S("chkSetup(2)"),   S("cboDay"),       S("txtDate"),       S("chkSetup(3)"),
                            S("optSyubetu(0)"), S("fgSyubetu"),    S("chkSetup(4)"),   S("optTokusyoku(0)"),
                            S("fgTokusyoku"),   S("chkSetup(5)"),  S("cboTrainClass"), S("cobTrain"),
                            S("chkSetup(8)"),   S("txtBukken"),    S("txtFuri"),       S("chkSetup(9)"),
                            S("txtGyosya(0)"),  S("chkSetup(10)"), S("txtGyosya(1)"),  S("chkSetup(11)"),
                            S("cobSyougaku"),   S("chkSetup(12)"), S("cobChuugaku"),   S("chkSetup(13)"),
                            S("chkSetup(14)"),  S("rbnJisya(1)"),  S("chkSetup(15)"),  S("txtKakunin"),
                            S("chkSetup(16)"),  S("cobTantousha"), S("chkSetup(17)"),  S("rbnPortalUp")};
    const QStringList brokerHead{S("cboSyubetuG")};
    const QStringList brokerModes{S("rbnOperationModeG(0)"), S("rbnOperationModeG(1)")};
    const QStringList brokerList{S("rbnSelect(1)"), S("pbReset(1)"), S("pbSearch(1)"), S("pbDel(1)"), S("VSFlexGrid3")};
    const struct
    {
        int tab;
        const char *mode;
        QStringList stops;
    } cases[] = {
        {0, "rbnOperationMode(0)", top + head + modes + list},
        {0, "rbnOperationMode(1)", top + head + QStringList{S("pbConditionReset(0)")} + modes + panel + list},
        {1, "rbnOperationModeG(0)", top + brokerHead + brokerModes + brokerList},
        {1, "rbnOperationModeG(1)",
         top + brokerHead + QStringList{S("pbConditionReset(1)")} + brokerModes +
             QStringList{S("chkSetupG(0)"), S("chkSyubetuG(0)"), S("chkSyubetuG(1)"), S("chkSyubetuG(2)")} +
             brokerList},
        {2, nullptr, top + QStringList{S("pbCompact"), S("pbPicture"), S("chkPict"), S("pbDBbkup"), S("pbRestore")}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode ? c.mode : "tools");
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(c.tab).center());
        if (c.mode)
            QTest::mouseClick(find<cRibbon>(c.mode), Qt::LeftButton);
        // Every setting of the panel on, its inputs with it; 種別 stays off, which would lock the check lists.
        const bool edit = c.mode && S(c.mode).endsWith(S("(1)"));
        if (edit && c.tab == 0 && !w->Panels().Box(1)->isChecked())
            Script().Expect(S("に設定すると画像も"), Mb::OK);
        for (int i = 0; edit && c.tab == 0 && i < 18; ++i)
            if (QCheckBox *box = w->Panels().Box(i); box && i != 13 && !box->isChecked())
                clickBox(box);
        if (edit && c.tab == 1 && !w->Panels().BoxG()->isChecked())
            clickBox(w->Panels().BoxG());
        // Each control of the tab in front that takes the focus, clicked into: the first Tab leaves it.
        QWidget *page = find<QTabWidget>("SSActiveTabs1")->currentWidget();
        for (QWidget *control : page->findChildren<QWidget *>()) {
            if (!control->isVisible() || !control->isEnabled() || control->focusPolicy() == Qt::NoFocus ||
                control->objectName().isEmpty() || control->visibleRegion().isEmpty())
                continue;
            if (qobject_cast<QAbstractItemView *>(control) || qobject_cast<QLineEdit *>(control))
                QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, control->height() - 4));
            else
                control->setFocus(Qt::MouseFocusReason);
            QWidget *from = w->focusWidget();
            if (from != control && !control->isAncestorOf(from))
                continue; // a cell's click that opened nothing to stay in
            QTest::keyClick(from, Qt::Key_Tab);
            EXPECT_NE(w->focusWidget(), from) << TestSupport::FocusName(control).toStdString();
        }
        // The name lists that open under their boxes by Down.
        if (edit && c.tab == 0) {
            for (const char *box : {"txtGyosya(0)", "txtBukken"}) {
                auto *typed = find<QLineEdit>(box);
                QTest::mouseClick(typed, Qt::LeftButton);
                QTest::keyClicks(typed, S("O"));
                QTest::keyClick(typed, Qt::Key_Down);
                QWidget *list = w->focusWidget();
                ASSERT_NE(list, typed) << box;
                QTest::keyClick(list, Qt::Key_Tab);
                EXPECT_NE(w->focusWidget(), list) << box;
                EXPECT_FALSE(list->isVisible()) << box;
            }
        }
        // The walk after all those clicks: no option group took a tab stop of its own.
        for (const bool forward : {true, false}) {
            const int n = int(c.stops.size());
            QStringList expected;
            for (int i = 1; i <= n; ++i)
                expected << c.stops[((forward ? i : -i) % n + n) % n];
            EXPECT_TRUE(
                SameList(TestSupport::KeyPath(find<QWidget>("pbEnd"), n, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                                              forward ? Qt::NoModifier : Qt::ShiftModifier),
                         expected))
                << (forward ? "Tab" : "Shift+Tab");
        }
    }
}

TEST_F(DBDelPanels, NameCompletionListsAndTheReading)
{
    open();
    cDBDelPanels &p = w->Panels();
    clickBox(p.Box(8));
    auto *name = find<QLineEdit>("txtBukken");
    auto *furi = find<QLineEdit>("txtFuri");
    name->setFocus();
    QTest::keyClicks(name, S("50%"));
    QTreeWidget *list = p.PropertyNameList();
    ASSERT_TRUE(list->isVisible());
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(1)->text(0), S("50%ハイツ"));
    QApplication::processEvents();
    EXPECT_EQ(furi->text(), S("50%")); // typed without the input method
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(furi->text(), S(""));

    // A picked name with a quote keeps it, and Down lists again over it.
    QTest::keyClicks(name, S("Hara"));
    ASSERT_EQ(list->topLevelItemCount(), 2);
    // Picked by a double click on it.
    const QPoint picked = list->visualItemRect(list->topLevelItem(1)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, picked);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, picked);
    EXPECT_EQ(name->text(), S("O'Hara"));
    EXPECT_EQ(furi->text(), S("ﾖﾐ3"));
    name->setFocus();
    QTest::keyClick(name, Qt::Key_Down);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->topLevelItemCount(), 2);
    QTest::keyClick(list, Qt::Key_Escape);

    // Brokers: a kind-7 broker in both lists, a kind-4 one in neither; a picked name loses its quote.
    clickBox(p.Box(9));
    clickBox(p.Box(10));
    for (int i = 0; i < 2; ++i) {
        auto *box = find<QLineEdit>(i == 0 ? "txtGyosya(0)" : "txtGyosya(1)");
        box->setFocus();
        QTest::keyClicks(box, S("O"));
        cGridView *brokers = p.BrokerList();
        ASSERT_TRUE(brokers->isVisible()) << i;
        QStringList shown;
        for (int r = 1; r < brokers->Rows(); ++r)
            shown << brokers->TextMatrix(r, brokers->ColIndex(S("業者種別")));
        shown.sort();
        EXPECT_TRUE(
            TestSupport::SameList(shown, i == 0 ? QStringList{S("元+客+オ")} : QStringList{S("元+客+オ"), S("客付")}))
            << i;
        const int hara = brokers->FindRowFrom(S("O'Hara"), 1, brokers->ColIndex(S("業者名")), true, true);
        ASSERT_GT(hara, 0);
        // Return on the first, a double click on the second.
        if (i == 0) {
            brokers->SetCurrentCell(hara, 3);
            QTest::keyClick(brokers, Qt::Key_Return);
        } else {
            const QPoint at = brokers->visualRect(brokers->GridModel()->index(hara - 1, 2)).center();
            QTest::mouseClick(brokers->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(brokers->viewport(), Qt::LeftButton, {}, at);
        }
        EXPECT_EQ(box->text(), S("OHara")) << i;
        EXPECT_FALSE(brokers->isVisible());
        // Down lists again.
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
        EXPECT_TRUE(brokers->isVisible());
        QTest::keyClick(brokers, Qt::Key_Escape);
    }
}

// A double click on a broker list that found nobody (only its header row) empties the box it serves and closes it,
// wherever on the list it lands: below the header, or on the header itself.
TEST_F(DBDelPanels, ADoubleClickOnABrokerListWithOnlyItsHeaderEmptiesTheBox)
{
    open();
    cDBDelPanels &p = w->Panels();
    clickBox(p.Box(9));
    auto *box = find<QLineEdit>("txtGyosya(0)");
    cGridView *brokers = p.BrokerList();
    for (const bool onHeader : {false, true}) {
        SCOPED_TRACE(onHeader ? "header" : "body");
        box->setFocus();
        box->clear();
        QTest::keyClicks(box, S("Zz"));
        ASSERT_TRUE(brokers->isVisible());
        ASSERT_EQ(brokers->Rows(), 1);
        QWidget *part = onHeader ? brokers->horizontalHeader()->viewport() : brokers->viewport();
        const QPoint at = part->rect().center();
        QTest::mouseClick(part, Qt::LeftButton, {}, at);
        QTest::mouseDClick(part, Qt::LeftButton, {}, at);
        EXPECT_EQ(box->text(), S(""));
        EXPECT_FALSE(brokers->isVisible());
    }
}

// Delete and Backspace as X11 sends them, with the texts U+007F and U+0008: neither reaches the reading, and the
// bulk edit stores the reading as it was typed.
TEST_F(DBDelPanels, DeleteAndBackspaceTextsAddNoReadingAndNoneIsStored)
{
    open();
    cDBDelPanels &p = w->Panels();
    clickBox(p.Box(8));
    auto *name = find<QLineEdit>("txtBukken");
    auto *furi = find<QLineEdit>("txtFuri");
    name->setFocus();
    QTest::keyClicks(name, S("ABC"));
    QTest::keyClick(name, Qt::Key_Escape); // the name list closed
    QTest::keyClick(name, Qt::Key_Home);
    QTest::sendKeyEvent(QTest::Click, name, Qt::Key_Delete, S("\x7f"), {});
    QTest::keyClick(name, Qt::Key_End);
    QTest::sendKeyEvent(QTest::Click, name, Qt::Key_Backspace, S("\b"), {});
    QApplication::processEvents();
    EXPECT_EQ(name->text(), S("B"));
    EXPECT_EQ(furi->text(), S("ABC"));

    QTest::mouseClick(find<cRibbon>("rbnSelect(0)"), Qt::LeftButton);
    Script().Expect(S("3件の物件情報を"), Mb::OK);
    QTest::mouseClick(find<QPushButton>("pbDel(0)"), Qt::LeftButton);
    EXPECT_TRUE(Script().Unused().isEmpty());
    cDatabase db(MainDb::Acquire());
    EXPECT_EQ(db.Scalar(S("SELECT GROUP_CONCAT(物件名 || ':' || 物件名フリガナ) FROM B_物件")).toString(),
              S("B:ABC,B:ABC,B:ABC"));
}

// ポータル公開's ribbon, pressed by the mouse: its caption and colour follow each press without a message, and the
// bulk edit's confirmation and the stored flag take the caption shown.
TEST_F(DBDelPanels, ThePortalRibbonFollowsEachPressAndTheConfirmationShowsItsCaption)
{
    open();
    clickBox(w->Panels().Box(17));
    auto *ribbon = find<cRibbon>("rbnPortalUp");
    ASSERT_TRUE(ribbon->isEnabled());
    QStringList seen;
    auto look = [&] {
        const QColor c = ribbon->BackColor();
        return ribbon->text() + QStringLiteral(" %1,%2,%3").arg(c.red()).arg(c.green()).arg(c.blue());
    };
    seen << look();
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(ribbon, Qt::LeftButton);
        seen << look();
    }
    EXPECT_TRUE(SameList(
        seen, {S("未公開 128,255,128"), S("公開 255,192,192"), S("未公開 128,255,128"), S("公開 255,192,192")}));
    EXPECT_TRUE(Script().History().isEmpty());

    QTest::mouseClick(find<cRibbon>("rbnSelect(0)"), Qt::LeftButton);
    Script().Expect(S("3件の物件情報を\r\n\r\nポータル公開設定\t：　公開\r\n"), Mb::OK);
    QTest::mouseClick(find<QPushButton>("pbDel(0)"), Qt::LeftButton);
    EXPECT_TRUE(Script().Unused().isEmpty());
    cDatabase db(MainDb::Acquire());
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM B_物件 WHERE ポータル公開<>0")).toInt(), 3);
}

// ＨＰ公開's ribbon by the mouse: caption and colour follow each press, and each press tells what it does to the
// pictures.
TEST_F(DBDelPanels, TheHomepageRibbonFollowsEachPressAndSaysWhatItSets)
{
    open();
    Script().Expect(S("ＨＰ未公開に設定すると画像も未公開"), Mb::OK);
    clickBox(w->Panels().Box(1));
    auto *ribbon = find<cRibbon>("RbnHpUp");
    QStringList seen;
    for (int i = 0; i < 2; ++i) {
        Script().Expect(S("ＨＰ"), Mb::OK);
        QTest::mouseClick(ribbon, Qt::LeftButton);
        const QColor c = ribbon->BackColor();
        seen << ribbon->text() + QStringLiteral(" %1,%2,%3 ").arg(c.red()).arg(c.green()).arg(c.blue()) +
                    Script().History().last().text;
    }
    EXPECT_TRUE(Script().Unused().isEmpty());
    EXPECT_TRUE(SameList(
        seen,
        {S("ＨＰ公開 255,192,192 ＨＰ公開に設定すると画像の公開チェックが動画を含めて公開に設定されます。"),
         S("ＨＰ未公開 128,255,128 ＨＰ未公開に設定すると画像の公開チェックが動画を含めて未公開に設定されます。")}));
}

// By the keys: Tab from the class to 編集 and Space opens the bulk edit; with the two settings ticked, Tab and Space
// set ＨＰ公開 (which tells what it does to the pictures) and ポータル公開, mark every row with the select-all, and
// the run started from its button by Space stores both. The focus stays on each ribbon pressed.
TEST_F(DBDelPanels, SpaceOnARibbonReachedByTabPressesItAsAClickDoes)
{
    open();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::mouseClick(find<cRibbon>("rbnOperationMode(0)"), Qt::LeftButton);
    ASSERT_FALSE(w->EditMode(0));
    const auto space = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        return TestSupport::FocusName();
    };
    EXPECT_TRUE(SameList(TestSupport::KeyPath(find<QWidget>("cmbClass"), 3, Qt::Key_Tab),
                         {S("cboSyubetu"), S("rbnOperationMode(0)"), S("rbnOperationMode(1)")}));
    EXPECT_EQ(space(), S("rbnOperationMode(1)"));
    EXPECT_TRUE(w->EditMode(0));
    EXPECT_TRUE(find<QWidget>("fraSetup(0)")->isVisible());
    EXPECT_EQ(find<QPushButton>("pbDel(0)")->text(), S("　 一括編集"));

    Script().Expect(S("ＨＰ未公開に設定すると画像も未公開"), Mb::OK);
    clickBox(w->Panels().Box(1));
    clickBox(w->Panels().Box(17));
    QStringList seen;
    Script().Expect(S("ＨＰ公開に設定すると画像の公開チェック"), Mb::OK);
    // Each from the stop before it: its box, the last setting of the panel.
    for (const char *ribbon : {"RbnHpUp", "rbnPortalUp", "rbnSelect(0)"}) {
        QWidget *before = S(ribbon) == S("rbnSelect(0)") ? find<QWidget>("rbnPortalUp")
                          : S(ribbon) == S("RbnHpUp")    ? find<QWidget>("chkSetup(1)")
                                                         : find<QWidget>("chkSetup(17)");
        before->setFocus(Qt::TabFocusReason);
        seen << TestSupport::TabWalk(1);
        const QString focused = space();
        seen << focused + u' ' + find<cRibbon>(ribbon)->text();
    }
    EXPECT_TRUE(SameList(seen, {S("RbnHpUp"), S("RbnHpUp ＨＰ公開"), S("rbnPortalUp"), S("rbnPortalUp 公開"),
                                S("rbnSelect(0)"), S("rbnSelect(0) 全解除")}));
    EXPECT_EQ(TestSupport::TabWalk(3).last(), S("pbDel(0)"));
    Script().Expect(S("3件の物件情報を"), Mb::OK);
    space();
    EXPECT_TRUE(Script().Unused().isEmpty()) << Script().Unused().join(u'|').toStdString();
    cDatabase db(MainDb::Acquire());
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM B_物件 WHERE HP公開<>0 AND ポータル公開<>0")).toInt(), 3);
}

// By the keys alone: Tab reaches a setting's box and its input, Space ticks the box and the arrows choose, Shift+Tab
// goes back to 条件リセット, whose Space puts the panel back with the focus kept on it; a setting at the panel's foot
// reached by the keys is scrolled into view; the tab row reached by Tab switches the tab by Right, and the image
// check's option beside 画像有無 is ticked by Space.
TEST_F(DBDelPanels, TheSettingsTheTabRowAndTheImageOptionAreWorkedByTheKeys)
{
    open();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    cDBDelPanels &p = w->Panels();
    // The offscreen platform leaves the activation with a list or notice that closed (a choice's list, a list's
    // reload), where a desktop gives it back to the window: the window is activated again as a desktop has it.
    const auto key = [this](Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        QWidget *at = QApplication::focusWidget();
        if (!at)
            return S("(none)");
        QTest::keyClick(at, k, mods);
        if (!w->isActiveWindow()) {
            w->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(w));
        }
        return TestSupport::FocusName();
    };
    auto *hide = find<QComboBox>("cmbHide");
    find<QWidget>("rbnOperationMode(1)")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(key(Qt::Key_Tab), S("chkSetup(0)"));
    key(Qt::Key_Space);
    EXPECT_TRUE(p.Box(0)->isChecked());
    EXPECT_EQ(key(Qt::Key_Tab), S("cmbHide"));
    // Down opens the list, where Down and Enter choose.
    key(Qt::Key_Down);
    ASSERT_TRUE(hide->view()->isVisible());
    QTest::keyClick(hide->view(), Qt::Key_Down);
    QTest::keyClick(hide->view(), Qt::Key_Return);
    EXPECT_EQ(hide->currentIndex(), 1);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    EXPECT_EQ(TestSupport::FocusName(), S("cmbHide"));
    EXPECT_TRUE(SameList(TestSupport::TabWalk(4, true), {S("chkSetup(0)"), S("rbnOperationMode(1)"),
                                                         S("rbnOperationMode(0)"), S("pbConditionReset(0)")}));
    EXPECT_EQ(key(Qt::Key_Space), S("pbConditionReset(0)"));
    EXPECT_FALSE(p.Box(0)->isChecked());
    EXPECT_EQ(hide->currentIndex(), 0);

    // The panel is taller than its pane at the window's first size.
    find<QWidget>("rbnSelect(0)")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(key(Qt::Key_Tab, Qt::ShiftModifier), S("chkSetup(17)"));
    EXPECT_FALSE(QApplication::focusWidget()->visibleRegion().isEmpty());
    EXPECT_EQ(key(Qt::Key_Tab), S("rbnSelect(0)"));

    find<QWidget>("cmbClass")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(key(Qt::Key_Tab, Qt::ShiftModifier), S("SSActiveTabs1"));
    EXPECT_EQ(key(Qt::Key_Right), S("SSActiveTabs1"));
    EXPECT_EQ(w->SelectedTab(), 2);
    EXPECT_EQ(key(Qt::Key_Tab), S("cboSyubetuG"));
    EXPECT_EQ(key(Qt::Key_Tab, Qt::ShiftModifier), S("SSActiveTabs1"));
    key(Qt::Key_Right);
    ASSERT_EQ(w->SelectedTab(), 3);
    EXPECT_TRUE(SameList(TestSupport::TabWalk(3), {S("pbCompact"), S("pbPicture"), S("chkPict")}));
    key(Qt::Key_Space);
    EXPECT_TRUE(find<QCheckBox>("chkPict")->isChecked());
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

// The reading box loses |, ' and [ whichever way they come, typed or pasted, with the caret kept.
TEST_F(DBDelPanels, TheReadingBoxStripsTheForbiddenCharacters)
{
    open();
    clickBox(w->Panels().Box(8));
    auto *furi = find<QLineEdit>("txtFuri");
    furi->setFocus();
    QTest::keyClicks(furi, S("A|B["));
    QApplication::clipboard()->setText(S("C'D"));
    QTest::keyClick(furi, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(furi->text(), S("ABCD"));
    EXPECT_EQ(furi->cursorPosition(), 4);
}

// The name boxes refuse |, ' and [ from the input method's commit as from a key: their strip runs on every change.
TEST_F(DBDelPanels, CommitsIntoTheNameBoxesLoseTheForbiddenCharacters)
{
    open();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    cDBDelPanels &p = w->Panels();
    for (int box : {8, 9})
        clickBox(p.Box(box));
    for (const char *name : {"txtBukken", "txtFuri", "txtGyosya(0)"}) {
        auto *box = find<QLineEdit>(name);
        QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), box) << name;
        QInputMethodEvent commit;
        commit.setCommitString(S("南'町|[駅"));
        QApplication::sendEvent(QApplication::focusWidget(), &commit);
        EXPECT_EQ(box->text(), S("南町駅")) << name;
        QTest::keyClick(box, Qt::Key_Escape);
    }
}
} // namespace
