// The settings window as a user meets it: its pages, the tree, the railway hand-off, and OK and Cancel.
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/IniFile.h"
#include "core/SysFile.h"
#include "core/cPrivateProfile.h"
#include "data/AccessReader.h"
#include "data/MainDb.h"
#include "data/cRowStamp.h"
#include "data/mItemStruct.h"
#include "data/mLogData.h"
#include "data/mSiblingDb.h"
#include "masters/cInfoMasters.h"
#include "masters/mEstRail.h"
#include "masters/support/InfoFakes.h"
#include "masters/support/MastersFixture.h"
#include "masters/support/RailFixture.h"
#include "masters/windows/fEstRailEx.h"
#include "masters/windows/fInfoWinEx.h"
#include "support/FakeAccessReader.h"
#include "support/FeatureIcons.h"
#include "support/KeyWalk.h"
#include "support/OtherComputer.h"
#include "support/ShippedMasters.h"
#include "support/Windows.h"
#include "ui/cGridView.h"
#include "ui/dItemsEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QUrl>
#include <QWindow>
#include <functional>

using namespace MastersTest;
using TestSupport::AppDir;
using TestSupport::click;
using TestSupport::ReadBytes;
using TestSupport::SameList;
using TestSupport::Script;
using TestSupport::TypeText;
using TestSupport::whenShown;
using TestSupport::WriteBytes;

namespace {

// Works the settings window with mouse and key events and then checks what it left in the settings
// files, the database, the globals and the log. A test writes its files and rows first, calls
// Open, which lets the window read them, goes to a page with ClickNode, edits, and ends with Ok or
// another way of closing. Messages, choosers and modal windows block the click that opens them, so
// their answers are queued before that click. The window may delete itself on closing, so w is
// tested for null before it is used. After a refused save the tests check that the stored data is
// as before and that the edits are still in the window.
class InfoWindow : public ::testing::Test
{
protected:
    // By default it grants rights and adds " [0]" to the caption. A test that needs other values
    // sets them before Open. Being a member of the fixture, it outlives the window, which TearDown
    // deletes.
    InfoTest::Session session;
    // Turns null by itself when the window is destroyed, so TearDown and the tests can delete
    // w.data() whether or not the window has already gone.
    QPointer<fInfoWinEx> w;

    void SetUp() override
    {
        // The settings files and the protect file lie in this folder. mkpath also succeeds when
        // the folder is there already.
        QDir().mkpath(AppDir() + S("B_system"));
        TestSupport::ClearShippedMasters(cDatabase(MainDb::Acquire()));
        RailTest::Seed(Db());
        for (const char *t : {"B_物件", "棟マスタ"})
            Db().Execute(S("DELETE FROM \"%1\"").arg(S(t)));
    }
    void TearDown() override { delete w.data(); }
    void Open()
    {
        w = new fInfoWinEx(session);
        w->ShowWnd(0);
        w->activateWindow();
        // Without an active window QApplication::focusWidget() is of no use and the focus checks
        // would fail at random. A failed ASSERT in a helper leaves only the helper, not the test
        // that called it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // Finds a control by its object name and gives null if no child has both that name and the
    // type T. Checked uses this to tell a check box from an option button.
    template <typename T = QWidget> T *C(const char *name) const { return w->findChild<T *>(S(name)); }
    QLineEdit *Box(const char *name) const { return C<QLineEdit>(name); }
    bool Checked(const char *name) const
    {
        if (auto *b = C<QCheckBox>(name))
            return b->isChecked();
        // Reached when no check box has the name, so the name must then be that of an option
        // button.
        return C<QRadioButton>(name)->isChecked();
    }
    bool Enabled(const char *name) const { return C(name)->isEnabled(); }
    QTreeWidgetItem *Node(const char *key) const
    {
        auto *tree = C<QTreeWidget>("SSTree1");
        // Visits collapsed branches too. Nodes are told apart by the key in their user data, since
        // their captions carry entry counts that change while the lists are edited.
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == S(key))
                return *it;
        return nullptr;
    }
    QString CurrentKey() const
    {
        const QTreeWidgetItem *current = C<QTreeWidget>("SSTree1")->currentItem();
        // An empty string stands for no current node. The current node and the highlighted ones
        // are separate in Qt, so the tree test checks both.
        return current ? current->data(0, Qt::UserRole).toString() : QString();
    }
    // The mouse click on the node's row, its closed branches clicked open first, as a user reaches it.
    void ClickNode(const char *key) const
    {
        auto *tree = C<QTreeWidget>("SSTree1");
        QTreeWidgetItem *item = Node(key);
        ASSERT_TRUE(item) << key;
        QList<QTreeWidgetItem *> closed;
        // Prepending puts the outermost branch first. Branches have to be opened from the outside
        // in, because a node inside a closed branch has no visible row to click.
        for (QTreeWidgetItem *p = item->parent(); p; p = p->parent())
            closed.prepend(p);
        closed << item;
        for (QTreeWidgetItem *at : std::as_const(closed)) {
            // An ancestor that is open already is passed over; the target itself is clicked in
            // either state.
            if (at != item && at->isExpanded())
                continue;
            // Scrolling and measuring happen inside the loop, because opening a branch moves the
            // rows beneath it and a position worked out earlier would be wrong.
            tree->scrollToItem(at);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(at).center());
        }
    }
    // A mouse click on a cell of a grid, scrolled into view first.
    static void ClickCell(cGridView *g, int row, int col) { TestSupport::clickCell(g, row - 1, g->LogicalOf(col)); }
    // The keys of the highlighted nodes.
    QStringList Highlighted() const
    {
        QStringList out;
        for (QTreeWidgetItem *i : C<QTreeWidget>("SSTree1")->selectedItems())
            out << i->data(0, Qt::UserRole).toString();
        return out;
    }
    // A mouse click on the box of a check box or option button.
    void Tick(const char *name) const
    {
        auto *b = C<QAbstractButton>(name);
        ASSERT_TRUE(b) << name;
        ASSERT_TRUE(b->isVisible()) << name;
        // Aims 8 pixels from the left edge, where the box is drawn. The middle of a wide control
        // can lie beside the part that reacts to a click.
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
    }
    // A click into the box, its text selected and replaced by typing, then Tab.
    void TypeOver(const char *name, const QString &text) const
    {
        QLineEdit *box = Box(name);
        // The page that holds the box must be showing, so tests go to it with ClickNode first.
        ASSERT_TRUE(box && box->isVisible()) << name;
        QTest::mouseClick(box, Qt::LeftButton);
        box->selectAll();
        // Deleting the selection before typing clears the box even when the new text is empty. The
        // Tab at the end takes the focus away, which sets off what the window does on leaving a
        // box, such as trimming or refusing a blank name.
        QTest::keyClick(box, Qt::Key_Delete);
        TypeText(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }
    // The close from the title bar, as the window system sends it.
    void CloseFromTitleBar() const { TestSupport::closeFromTitleBar(w); }
    // A key of a settings file in B_system.
    static QString Stored(const QString &file, const char *section, const char *key)
    {
        // Inside the fixture this function hides the Stored of the postal fixtures, which reads
        // table rows; here the name means one key of a settings file.
        cPrivateProfile p;
        p.SetFileName(AppDir() + S("B_system/") + file);
        p.SetSectionName(S(section));
        p.SetKeyName(S(key));
        // Tells a key that is missing from one that is stored empty.
        p.SetDefault(S("<none>"));
        return p.GetString();
    }
    void Ok()
    {
        // The question appears while the click is still being handled, so its answer has to be
        // waiting. Tests that expect a refusal during the save queue that answer before they call
        // Ok.
        Script().Expect(S("システムデータを保存します"), Mb::Yes);
        click(w, "pbOK");
    }
    static QString Protect()
    {
        cPrivateProfile p;
        p.SetFileName(AppDir() + S("B_system/protect"));
        p.SetSectionName(S("protect"));
        p.SetKeyName(S("Environment"));
        // Gives an empty text for a missing entry as well as for an emptied one. While the window
        // is open the entry holds this computer's name, and closing clears it.
        p.SetDefault(QString());
        return p.GetString();
    }
    QString Cfg() const { return AppDir() + S("B_system/B_SysCfg.ini"); }
    // An office program on the search path while it lives, so that the FAX frame shows.
    struct OfficeOnPath
    {
        QTemporaryDir bin;
        // Members are initialised before the constructor's body runs, so this keeps the PATH from
        // before the replacement.
        QByteArray path = qgetenv("PATH");
        OfficeOnPath()
        {
            // PATH becomes this one folder instead of being extended, so an office program
            // installed on the machine has no influence. The object must exist before the window
            // opens.
            qputenv("PATH", bin.path().toUtf8());
            WriteBytes(bin.path() + S("/soffice"), "#!/bin/sh\n");
            // The file must be executable, or a search of PATH would pass over it.
            QFile::setPermissions(bin.path() + S("/soffice"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        ~OfficeOnPath() { qputenv("PATH", path); }
    };
    cGridView *Grid(const char *name) const { return C<cGridView>(name); }
    // The name dialog, once it opens, gets the text and OK.
    static void Answer(const QString &text)
    {
        // A timer of zero fires when events are next processed, which is inside the name dialog's
        // own modal loop. Call this just before the action that opens the dialog: if events ran
        // earlier, no dialog would be active and the check below would fail.
        QTimer::singleShot(0, [text] {
            auto *dlg = qobject_cast<dItemsEdit *>(QApplication::activeModalWidget());
            ASSERT_NE(dlg, nullptr);
            auto *name = dlg->findChild<QLineEdit *>(S("txtName"));
            name->setFocus();
            name->selectAll();
            QTest::keyClick(name, Qt::Key_Delete);
            TypeText(name, text);
            QTest::mouseClick(dlg->findChild<QPushButton *>(S("pbOK")), Qt::LeftButton);
        });
    }
    QStringList Column(cGridView *g, int col) const
    {
        QStringList out;
        // Starts at 1 to leave out the header row.
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, col);
        return out;
    }
};

TEST_F(InfoWindow, MissingFilesShowTheDefaultsAndCancelAsksNothing)
{
    Open();
    EXPECT_EQ(w->windowTitle(), S("環境設定 [0]"));
    // Opening the window enters this computer's name in the protect file. Cancel removes it again,
    // as the end of the test checks.
    EXPECT_EQ(Protect(), gComputerName);
    EXPECT_TRUE(QFileInfo(AppDir() + S("B_db/backup")).isDir());
    EXPECT_TRUE(Checked("optOutlookMode(0)"));
    EXPECT_EQ(Box("txDeadLine")->text(), S("21"));
    EXPECT_EQ(Box("txtKakunin")->text(), S("14"));
    EXPECT_TRUE(Checked("optSeiyaku(0)"));
    EXPECT_EQ(Box("txtSeiyaku")->text(), S("7"));
    EXPECT_TRUE(Checked("chkSeiyaku(0)"));
    // These belong to the other option of the pair, so they stay disabled while optSeiyaku(0) is
    // chosen, although they already show their defaults.
    for (const char *n : {"txtSeiyaku", "chkSeiyaku(0)", "chkSeiyaku(1)"})
        EXPECT_FALSE(Enabled(n)) << n;
    EXPECT_TRUE(Checked("chkMsgDel"));
    EXPECT_EQ(C<QStackedWidget>("SSActiveTabs1")->currentIndex(), 0);
    // The number in brackets is the count of entries in that list, none here.
    EXPECT_EQ(Node("Syumoku_1")->text(0), S("事業用 (0)"));

    click(w, "pbCancel");
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_TRUE(Protect().isEmpty());
}

TEST_F(InfoWindow, WithoutRightsOnlyTheOwnKeysAreSaved)
{
    // Set before Open, because the window decides from the rights which controls it enables.
    session.rights = false;
    // Values a user without rights may not change. They must come through the save as they are,
    // while the company name is added to the same file.
    WriteBytes(Cfg(), "[Option]\r\nBackUpName=/kept\r\nChkBackUp=1\r\nBCodeMode=1\r\n");
    const QByteArray dat = "[System]\r\nLogging=1\r\n";
    WriteBytes(AppDir() + S("B_system/B_SysDat.ini"), dat);
    Open();
    for (const char *n : {"chkLog", "chkBukkenCode", "TxSyubetu1(0)", "chkWalkMode", "optSeiyaku(1)", "pbBkup"})
        EXPECT_FALSE(Enabled(n)) << n;
    for (const char *n : {"optOutlookMode(0)", "optOutlookMode(1)", "txCompany", "txEnsenNm", "txDeadLine"})
        EXPECT_TRUE(Enabled(n)) << n;
    Tick("optOutlookMode(1)");
    // The text can be typed over although the folder button is disabled; the save has to leave
    // BackUpName at /kept all the same.
    TypeOver("txtBackup", S("/elsewhere"));
    ClickNode("System_Company");
    TypeOver("txCompany", S("東都不動産"));
    // Differs on purpose from Logging=1 in the file. If the save published the logging box without
    // rights, the flag would turn true.
    gLoggingEnabled = false;
    Ok();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_FALSE(gLoggingEnabled);
    EXPECT_EQ(ReadBytes(AppDir() + S("B_system/B_SysDat.ini")), dat);
    const QByteArray cfg = ReadBytes(Cfg());
    EXPECT_TRUE(cfg.contains("BackUpName=/kept\r\nChkBackUp=1\r\nBCodeMode=1")) << cfg.constData();
    // The file is written in Shift_JIS, so the bytes of 東都不動産 are compared instead of a Unicode
    // literal.
    EXPECT_TRUE(cfg.contains("Company=\x93\x8c\x93\x73\x95\x73\x93\xae\x8e\x59"));
    // The mail option is a setting of this computer, kept in a file whose name begins with the
    // computer's name, and it can be saved without rights.
    EXPECT_TRUE(ReadBytes(AppDir() + S("B_system/") + gComputerName + S("B_SysEnv.ini")).contains("OutLookMode=1"));
    EXPECT_EQ(gCompanyName, S("東都不動産")); // published as the window closed
}

TEST_F(InfoWindow, WithdrawalActionsKeepOneTicked)
{
    // Mode 0 stands for neither action. The window does not show that state and ticks the first
    // box instead.
    WriteBytes(Cfg(), "[Option]\r\nAutoSeiyakuChange=1\r\nSeiyakuChangeMode=0\r\n");
    Open();
    EXPECT_TRUE(Checked("chkSeiyaku(0)"));
    EXPECT_FALSE(Checked("chkSeiyaku(1)"));
    // Clicking the one ticked box would leave none, so the tick stays.
    QTest::mouseClick(C<QCheckBox>("chkSeiyaku(0)"), Qt::LeftButton);
    EXPECT_TRUE(Checked("chkSeiyaku(0)"));
    QTest::mouseClick(C<QRadioButton>("optSeiyaku(0)"), Qt::LeftButton);
    EXPECT_FALSE(Enabled("chkSeiyaku(0)"));
    EXPECT_FALSE(Enabled("txtSeiyaku"));
    Ok();
    EXPECT_TRUE(ReadBytes(Cfg()).contains("AutoSeiyakuChange=0"));
    // The mode is saved even though the automatic change is now off. 1 means the first box alone;
    // with both boxes ticked the value is 3, as the test of all boxes shows.
    EXPECT_TRUE(ReadBytes(Cfg()).contains("SeiyakuChangeMode=1"));
}

TEST_F(InfoWindow, TreeOpensBranchesOnTheirFirstPage)
{
    Open();
    // After every click the highlighted node is the one whose page is shown.
    ClickNode("Estate_Root");
    // A branch has no page of its own: the click moves on to its first node, and the current and
    // the highlighted node must both follow.
    EXPECT_EQ(CurrentKey(), S("Estate_Syubetu"));
    EXPECT_EQ(Highlighted(), QStringList{S("Estate_Syubetu")});
    EXPECT_EQ(C<QStackedWidget>("SSActiveTabs1")->currentIndex(), 3);
    EXPECT_EQ(QApplication::focusWidget(), C("TxSyubetu1(0)"));
    // Opening one root closes the other.
    EXPECT_FALSE(Node("System_Root")->isExpanded());
    auto *tree = C<QTreeWidget>("SSTree1");
    // The open root clicked: nothing changes.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(Node("Estate_Root")).center());
    EXPECT_EQ(CurrentKey(), S("Estate_Syubetu"));
    EXPECT_EQ(Highlighted(), QStringList{S("Estate_Syubetu")});

    ClickNode("Estate_Syumoku");
    // This node leads on in the same way, to the first of its lists.
    EXPECT_EQ(CurrentKey(), S("Syumoku_0"));
    EXPECT_EQ(Highlighted(), QStringList{S("Syumoku_0")});
    EXPECT_EQ(C<QLabel>("lbNodeName(4)")->text(), S(" 特選 － 居住用"));
    ClickNode("Syumoku_1");
    EXPECT_EQ(Highlighted(), QStringList{S("Syumoku_1")});
    EXPECT_EQ(C<QLabel>("lbNodeName(4)")->text(), S(" 特選 － 事業用"));
    // Both lists share page 4. Moving between them changes the heading and the contents but not
    // the page.
    EXPECT_EQ(C<QStackedWidget>("SSActiveTabs1")->currentIndex(), 4);

    ClickNode("System_Root");
    EXPECT_EQ(CurrentKey(), S("System_General_1"));
    EXPECT_EQ(Highlighted(), QStringList{S("System_General_1")});
    EXPECT_FALSE(Node("Estate_Root")->isExpanded());
    ClickNode("System_General_7");
    EXPECT_EQ(Highlighted(), QStringList{S("System_General_7")});
    auto *pages = C<QStackedWidget>("SSActiveTabs1");
    EXPECT_EQ(pages->currentIndex(), 11);
    // The message page gives no control the focus, so it stays in the tree.
    EXPECT_EQ(QApplication::focusWidget(), C("SSTree1"));

    // The portal's frame is not showing in this test, so it is made visible by hand to check the
    // tab order. A disabled or hidden widget does not take the focus, hence the enabling first and
    // the second setFocus after the frame is shown.
    C("txtHulvek")->setEnabled(true);
    C("txtHulvek")->setFocus();
    C<QGroupBox>("frmHulvek")->setVisible(true);
    C("txtHulvek")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), C("pbOK"));
}

// The portal's frame of the message page shows when the portal database has a login account and the portal
// program lies in the program folder under the name every other window starts it by.
TEST_F(InfoWindow, ThePortalFrameShowsWithThePortalProgramAndItsAccount)
{
    AccessReader::SetFactory([] { return std::make_unique<FakeAccessReader>(); });
    // One login table with a single account row, which is what the fake reader hands out in all
    // three cases.
    FakeAccessReader::tables = {{S("MST_LOGIN_ACCOUNT"), {{S("USER_NAME"), AccessColumn::Text}}, {{S("admin")}}}};
    QDir().mkpath(AppDir() + S("hulvek/db"));
    WriteBytes(mShellTv::PortalDatabasePath(), "portal");
    // The program's name alone differs between the cases, so the visibility of the frame depends
    // on that name. The .exe form does not count.
    const struct
    {
        const char *program;
        bool shown;
    } cases[] = {{nullptr, false}, {"HulvekPortal.exe", false}, {"HulvekPortal", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.program ? c.program : "no program");
        // Both names are removed in each round, so a file from the round before cannot make the
        // frame appear.
        for (const char *name : {"HulvekPortal", "HulvekPortal.exe"})
            QFile::remove(AppDir() + S(name));
        if (c.program)
            WriteBytes(AppDir() + S(c.program), "#!/bin/sh\n");
        Open();
        ClickNode("System_Root");
        ClickNode("System_General_7");
        EXPECT_EQ(C<QGroupBox>("frmHulvek")->isVisible(), c.shown);
        if (c.shown) {
            // The box switches the days' box and its arrows.
            ASSERT_TRUE(Checked("chkHulvek"));
            ASSERT_TRUE(Enabled("txtHulvek"));
            Tick("chkHulvek");
            EXPECT_FALSE(Enabled("txtHulvek"));
            EXPECT_FALSE(Enabled("UpHulvek"));
            Tick("chkHulvek");
            EXPECT_TRUE(Enabled("txtHulvek"));
            EXPECT_TRUE(Enabled("UpHulvek"));
        }
        click(w, "pbCancel");
        // Cancel may merely hide the window; deleting it here lets the next round open a new one
        // that looks for the program again.
        delete w.data();
    }
    // The factory and the tables are static and would otherwise reach the tests that run later.
    AccessReader::SetFactory({});
    FakeAccessReader::tables.clear();
}

TEST_F(InfoWindow, RailwayPageHandsTheLoadedNamesToTheMaster)
{
    WriteBytes(Cfg(), "[Area]\r\nTrainNm=\x98\x48\x90\xfc\r\nStationNm=\x89\x77\r\n"); // 路線, 駅
    gTrainName = S("路線");                                                            // as the start-up read them
    gStationName = S("駅");
    Open();
    // The captions are put together from the two configured words: 路線 and 駅 give 路線、駅情報.
    EXPECT_EQ(C<QGroupBox>("frTrain")->title(), S("路線、駅情報"));
    EXPECT_EQ(C<QGroupBox>("frTrainDisp")->title(), S("表示用　路線、駅名称変更"));
    EXPECT_EQ(C<QPushButton>("pbRailChg")->text(), S("路線・駅情報変更"));
    EXPECT_EQ(C<QLabel>("lbEnsen")->text(), S("路線名称"));
    ClickNode("Estate_Rail");
    EXPECT_EQ(QApplication::focusWidget(), C("txEnsenNm"));
    // Enter goes round the page's own boxes, from the station name to the walk box and back to the
    // line name. Tab, in contrast, goes on to OK.
    QTest::mouseClick(C("txStatNm"), Qt::LeftButton);
    QTest::keyClick(C("txStatNm"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), C("chkWalkMode"));
    QTest::keyClick(C("chkWalkMode"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), C("txEnsenNm"));

    // Typed but not saved. The master must go on using the word loaded at opening, so it shows 路線名
    // and not 沿線名.
    TypeOver("txEnsenNm", S("沿線"));
    bool shown = false;
    // The master is modal and blocks the click on pbRailChg, so what happens inside it is prepared
    // beforehand.
    whenShown(S("fEstRailEx"), [&](QWidget *m) {
        shown = true;
        EXPECT_EQ(static_cast<fEstRailEx *>(m)->TrainName(), S("路線名"));
        click(m, "pbOK");
    });
    // The first visit marks a line deleted, then leaves with OK.
    w->RailTree()->GroupItems()->FindItem(1, S("JR山手線"), 0)->SetAction(4);
    click(w, "pbRailChg");
    EXPECT_TRUE(shown);
    // OK in the master keeps the deletion in the tree in memory; the tables change when the
    // settings window itself is saved.
    EXPECT_TRUE(mEstRail::DataModify(w->RailTree()));

    // Leaving the master with Cancel asks first. Yes takes back all pending railway edits,
    // including the deletion made before the first visit.
    whenShown(S("fEstRailEx"), [&](QWidget *m) {
        Script().Expect(S("変更したデータがあります"), Mb::Yes);
        click(m, "pbCancel");
    });
    click(w, "pbRailChg");
    EXPECT_FALSE(mEstRail::DataModify(w->RailTree()));
    // Typing the loaded word back makes the box equal to its starting value, so nothing counts as
    // changed and Cancel closes without a question.
    TypeOver("txEnsenNm", S("路線"));
    const int asked = Script().History().size();
    click(w, "pbCancel");
    EXPECT_EQ(Script().History().size(), asked);
}

// Each page reached from the tree, as a user clicks its node: the control the page gives the focus to, and the path
// Tab takes from it through the page's part of the window's order, OK and Cancel, the tree and round again; Shift+Tab
// goes the same way back. The options clicked first enable the boxes they govern, which join the path. From the
// tree, Down goes on to the next page.
TEST_F(InfoWindow, TabWalksEachPageInTheWindowsOrder)
{
    const OfficeOnPath office;
    Open();
    ASSERT_TRUE(C("frFAX")->isVisible());
    // The part common to all the pages: after a page's last control come OK, Cancel and the tree,
    // and then the page begins again.
    const QStringList ok = {S("pbOK"), S("pbCancel"), S("SSTree1")};
    const struct
    {
        const char *node;
        const char *focus; // none where the node's page is shown already: the click leaves the focus in the tree
        // The controls in the order Tab reaches them, ending with the one the walk starts from, so
        // that pressing Tab as often as the list is long makes a full round.
        QStringList ring;
        QStringList ticks = {}; // clicked before the walk, which starts from the ring's last control
    } pages[] = {
        {"Estate_Root", "TxSyubetu1(0)",
         QStringList{S("TxSyubetu1(1)"), S("TxSyubetu1(2)"), S("TxSyubetu1(3)"), S("TxSyubetu1(4)")} + ok +
             QStringList{S("TxSyubetu1(0)")}},
        {"Estate_Syumoku", "vfSyumokuList",
         QStringList{S("pbSyumokuAdd"), S("pbSyumokuEdit"), S("pbSyumokuDel"), S("pbSyumokuUp"), S("pbSyumokuDown")} +
             ok + QStringList{S("vfSyumokuList")}},
        {"Estate_Tokusyoku", "vfTokusyokuList",
         QStringList{S("pbTokusyokuAdd"), S("pbTokusyokuEdit"), S("pbTokusyokuDel"), S("pbTokusyokuUp"),
                     S("pbTokusyokuDown")} +
             ok + QStringList{S("vfTokusyokuList")}},
        {"Estate_Rail", "txEnsenNm",
         QStringList{S("txStatNm"), S("chkWalkMode")} + ok + QStringList{S("pbRailChg"), S("txEnsenNm")}},
        // The chosen option alone of its pair, as for every option pair below; the boxes its pair governs wait
        // for the other option.
        {"System_Root", "optOutlookMode(0)",
         QStringList{S("ListView1"), S("optYesNoBKMode(0)"), S("txtBackup"), S("pbBkup"), S("optOfficeUse(0)"),
                     S("chkLog"), S("chkLogErr")} +
             ok + QStringList{S("optOutlookMode(0)")}},
        {"System_General_1",
         nullptr,
         QStringList{S("txtMailerCommand"), S("ListView1"), S("optYesNoBKMode(0)"), S("txtBackup"), S("pbBkup"),
                     S("optOfficeUse(1)"), S("txtOfficeUse"), S("pbOfficeUse"), S("txtOwnerTemp"), S("pbOwnerUse"),
                     S("chkLog"), S("chkLogErr")} +
             ok + QStringList{S("optOutlookMode(1)")},
         {S("optOutlookMode(1)"), S("optOfficeUse(1)")}},
        {"System_General_2", "optFolderRegMode(0)",
         QStringList{S("chkGazoFilter"), S("chkGazoImageKit")} + ok + QStringList{S("optFolderRegMode(0)")}},
        {"System_General_3", "txDeadLine", QStringList{S("optSendDrawType(0)")} + ok + QStringList{S("txDeadLine")}},
        {"System_General_4", "txtKakunin", QStringList{S("optSeiyaku(0)")} + ok + QStringList{S("txtKakunin")}},
        {"System_General_4",
         nullptr,
         QStringList{S("optSeiyaku(1)"), S("txtSeiyaku"), S("chkSeiyaku(0)"), S("chkSeiyaku(1)")} + ok +
             QStringList{S("txtKakunin")},
         {S("optSeiyaku(1)")}},
        {"System_General_5", "chkAllDisp",
         QStringList{S("chkBukkenCode"), S("chkExpensesRoad")} + ok +
             QStringList{S("optBukkenAdd(0)"), S("txtAdd"), S("txtZeroNoInput"), S("chkZeroNoInput"), S("chkAllDisp")}},
        {"System_General_6", "chkAutocompBukken",
         QStringList{S("chkAutocompZyusyo"), S("chkAutocompGyosya"), S("chkAutocompKenpei"), S("chkAutocompKanri")} +
             ok + QStringList{S("chkAutocompBukken")}},
        {"System_General_7", "SSTree1", QStringList{S("chkMsgCopy"), S("chkMsgDel")} + ok},
        {"System_Company", "txCompany",
         QStringList{S("txAddr"), S("txTel"), S("txFax"), S("txURL"), S("txEmail"), S("txLicense"), S("txMember(0)"),
                     S("txMember(1)"), S("txMember(2)"), S("txMember(3)"), S("txMember(4)")} +
             ok + QStringList{S("txCompany")}},
    };
    for (const auto &p : pages) {
        SCOPED_TRACE(p.node);
        ClickNode(p.node);
        if (p.focus) {
            EXPECT_EQ(TestSupport::FocusName(QApplication::focusWidget()), S(p.focus));
        }
        if (!p.ticks.isEmpty()) {
            for (const QString &t : p.ticks)
                Tick(t.toLatin1().constData());
            // Clicking the options moved the focus, so it is put back on the control the ring
            // starts from.
            C(p.ring.last().toLatin1().constData())->setFocus(Qt::TabFocusReason);
        }
        const int n = int(p.ring.size());
        EXPECT_EQ(TestSupport::KeyWalk(Qt::Key_Tab, {}, n).join(u' ').toStdString(), p.ring.join(u' ').toStdString());
        // Backwards the same ring is met in reverse, with the start still last: for a ring A, B, C
        // begun at C, Tab gives A, B, C and Shift+Tab gives B, A, C.
        QStringList back = p.ring.mid(0, n - 1);
        std::reverse(back.begin(), back.end());
        back << p.ring.last();
        EXPECT_EQ(TestSupport::KeyWalk(Qt::Key_Backtab, Qt::ShiftModifier, n).join(u' ').toStdString(),
                  back.join(u' ').toStdString());
    }

    ClickNode("System_General_2");
    EXPECT_EQ(TestSupport::KeyWalk(Qt::Key_Backtab, Qt::ShiftModifier, 1), QStringList{S("SSTree1")});
    // The page opened by the arrow key gives its box the focus just as a click does.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(CurrentKey(), S("System_General_3"));
    EXPECT_EQ(TestSupport::FocusName(QApplication::focusWidget()), S("txDeadLine"));
}

// Enter presses the focused button: the railway button opens the master, Cancel closes the window.
TEST_F(InfoWindow, EnterPressesTheFocusedButton)
{
    Open();
    ClickNode("Estate_Rail");
    // The railway button comes just before the line name in the tab order, so one step back from
    // the page's first focus reaches it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), C("pbRailChg"));
    bool opened = false;
    whenShown(S("fEstRailEx"), [&](QWidget *m) {
        opened = true;
        TestSupport::clickToClose(m, "pbCancel");
    });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(opened);
    // The closed master leaves the activation open. The settings window must be active again
    // before the focus can be put on Cancel.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    C("pbCancel")->setFocus();
    QTest::keyClick(C("pbCancel"), Qt::Key_Return);
    // Lets a close or a deletion that was merely posted take place before the window is looked at.
    QApplication::processEvents();
    EXPECT_TRUE(!w || !w->isVisible());
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

// A line deleted in the railway master and saved with OK leaves on the property the note the master's own words
// make ("路線" is the master's "路線名", "駅" its "駅名"), as in every caption and message of the master.
TEST_F(InfoWindow, ADeletedLinesNoteUsesTheMastersWords)
{
    WriteBytes(Cfg(), "[Area]\r\nTrainNm=\x98\x48\x90\xfc\r\nStationNm=\x89\x77\r\n"); // 路線, 駅
    Db().Execute(S("INSERT INTO B_物件 (物件番号, 種別, 沿線番号, 沿線表示番号, 沿線, 駅番号, 駅表示番号, 駅名, "
                   "駅番号2, 駅番号3, メモ) VALUES (1, 0, 2, 1, 'JR山手線', 5, 4, '渋谷', -1, -1, '角地')"));
    Open();
    ClickNode("Estate_Rail");
    whenShown(S("fEstRailEx"), [&](QWidget *m) {
        EXPECT_EQ(m->windowTitle(), S("路線名・駅名設定"));
        auto *lines = m->findChild<cGridView *>(S("vfTrain"));
        // Row 2 holds JR山手線, the second of the seeded lines.
        lines->SetCurrentCell(2, 2);
        Script().Expect(S("路線名 [ JR山手線 ] を削除します。"), Mb::Yes);
        click(m, "pbTrainDel");
        click(m, "pbOK");
    });
    click(w, "pbRailChg");
    Ok();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    // The old memo stays in front and the notes follow, joined by 、. The station gets a note of
    // its own because it goes together with its line.
    EXPECT_EQ(Db().Scalar(S("SELECT メモ FROM B_物件 WHERE 物件番号=1")).toString(),
              S("角地、路線名削除：JR山手線、駅名削除：渋谷"));
    EXPECT_EQ(Db().Scalar(S("SELECT COUNT(*) FROM 沿線マスタ WHERE 沿線番号=2")).toInt(), 0);
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

// A railway line deleted in the master on tables another computer changed after the window read them is refused at
// OK, with the message, and the other computer's change stays; opened again, the same deletion goes through.
TEST_F(InfoWindow, ARailwayEditOverAnotherComputersSaveIsRefused)
{
    // A second connection to the same database, so its changes reach the tables without the window
    // knowing.
    cDatabase other = TestSupport::OtherComputer();
    // Used twice, once for the refused and once for the accepted save. The ASSERTs inside end only
    // the lambda they stand in, not the test.
    auto deleteYamanote = [this] {
        ClickNode("Estate_Rail");
        whenShown(S("fEstRailEx"), [&](QWidget *m) {
            cGridView *lines = m->findChild<cGridView *>(S("vfTrain"));
            ASSERT_NE(lines, nullptr);
            lines->SetCurrentCell(2, 2);
            Script().Expect(S("JR山手線"), Mb::Yes);
            click(m, "pbTrainDel");
            click(m, "pbOK");
        });
        click(w, "pbRailChg");
        ASSERT_TRUE(mEstRail::DataModify(w->RailTree()));
    };
    auto lines = [this] { return Db().Scalar(S("SELECT COUNT(*) FROM 沿線マスタ WHERE 沿線番号=2")).toInt(); };
    Open();
    deleteYamanote();
    other.Execute(S("UPDATE 沿線マスタ SET 表示名='南武線' WHERE 沿線番号=5"));
    Script().Expect(S("他のコンピュータ"), Mb::OK);
    Ok();
    // The scripted text is a fragment that identifies the message; this compares the whole
    // wording.
    EXPECT_EQ(Script().Texts().last(), cRowStamp::ChangedText(S("環境設定"), S("保存"), S("環境設定を開き直して")));
    EXPECT_EQ(lines(), 1);
    EXPECT_EQ(Db().Scalar(S("SELECT 表示名 FROM 沿線マスタ WHERE 沿線番号=5")).toString(), S("南武線"));
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    // The deletion is still pending in the window after the refusal.
    EXPECT_TRUE(mEstRail::DataModify(w->RailTree()));
    // Removed directly, because its copy of the tables is out of date and would be refused again.
    // The next window reads the tables afresh.
    delete w.data();

    Open();
    deleteYamanote();
    Ok();
    EXPECT_EQ(lines(), 0);
    EXPECT_EQ(Db().Scalar(S("SELECT 表示名 FROM 沿線マスタ WHERE 沿線番号=5")).toString(), S("南武線"));
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

TEST_F(InfoWindow, CompanyTextsReachTheNextStart)
{
    Open();
    Tick("chkLog"); // a save that turns logging off leaves no row of its own
    ClickNode("System_Company");
    // What is typed and the key it is expected under; the same table serves the typing and the
    // later check of the file.
    const struct
    {
        const char *box, *text, *key;
    } boxes[] = {{"txCompany", "東都不動産", "Company"},    {"txTel", "03-1234-5678", "Tel"},
                 {"txFax", "03-1234-5679", "Fax"},          {"txURL", "https://toto.example", "URL"},
                 {"txEmail", "info@toto.example", "Email"}, {"txLicense", "東京都知事(1)第1号", "License"},
                 {"txMember(0)", "会員一", "Member1"},      {"txMember(4)", "会員五", "Member5"}};
    for (const auto &b : boxes)
        TypeOver(b.box, S(b.text));
    // Tab from the company name goes on to the address; a pasted address of two lines becomes one at once and
    // loses its outer blanks on leaving.
    QTest::mouseClick(Box("txCompany"), Qt::LeftButton);
    QTest::keyClick(Box("txCompany"), Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), Box("txAddr"));
    // Holds a line break inside and blanks at both ends. The two are dealt with at different
    // moments: the break while pasting, the blanks when the box is left.
    QApplication::clipboard()->setText(S(" 東京都\r\n千代田区 "));
    QTest::keyClick(Box("txAddr"), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Box("txAddr")->text(), S(" 東京都千代田区 "));
    QTest::keyClick(Box("txAddr"), Qt::Key_Tab);
    EXPECT_EQ(Box("txAddr")->text(), S("東京都千代田区"));
    Ok();
    // Logging was switched off by this very save, so even the save itself is not recorded.
    EXPECT_TRUE(LogRows().isEmpty());
    for (const auto &b : boxes)
        EXPECT_EQ(Stored(S("B_SysCfg.ini"), "Printer", b.key), S(b.text)) << b.key;
    // Empties the settings in memory before loading them, so the values below can come only from
    // the file and not from what the save published.
    gSystemSettings = SystemSettings();
    SysFile::LoadSystemSettings();
    EXPECT_EQ(gCompanyName, S("東都不動産"));
    EXPECT_EQ(gCompanyTel, S("03-1234-5678"));
    EXPECT_EQ(gCompanyAddress, S("東京都千代田区"));
}

TEST_F(InfoWindow, TheCompanyBoxesAreNamedByTheirLabels)
{
    Open();
    ClickNode("System_Company");
    EXPECT_EQ(QApplication::focusWidget(), C("txCompany"));
    // Checks the whole group around the box for inputs without an accessible name; the loop below
    // then compares some of the names exactly.
    const QStringList faults = TestSupport::UnnamedInputs(C("txCompany")->parentWidget());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    for (const auto &[box, name] : {std::pair{"txCompany", "会社名"},
                                    {"txAddr", "住所"},
                                    {"txTel", "Ｔｅｌ"},
                                    {"txLicense", "免許"},
                                    {"txMember(0)", "会員1"},
                                    {"txMember(4)", "会員5"}})
        EXPECT_EQ(C(box)->accessibleName(), S(name)) << box;
}

TEST_F(InfoWindow, TheRailwayNameBoxesAreNamedByTheirLabels)
{
    WriteBytes(Cfg(), "[Area]\r\nTrainNm=\x98\x48\x90\xfc\r\nStationNm=\x89\x77\r\n"); // 路線, 駅
    Open();
    ClickNode("Estate_Rail");
    const QStringList faults = TestSupport::UnnamedInputs(C("txEnsenNm")->parentWidget()->parentWidget());
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    // The name for screen readers is built from the configured word, as the visible label is: 路線
    // gives 路線名称.
    EXPECT_EQ(C("txEnsenNm")->accessibleName(), S("路線名称"));
    EXPECT_EQ(C("txStatNm")->accessibleName(), S("駅名称"));
}

TEST_F(InfoWindow, InsertionTextRefusesSymbols)
{
    Open();
    QLineEdit *add = Box("txtAdd");
    // The page of this box is not the one showing. Key events sent straight to the widget reach it
    // anyway, so the filter can be tested without going there.
    add->setFocus();
    QTest::keyClicks(add, S("#!"));
    EXPECT_TRUE(add->text().isEmpty());
    // A paste is not refused as a whole: the forbidden character is dropped and the rest kept,
    // with the cursor behind the two remaining letters.
    QApplication::clipboard()->setText(S("A;B"));
    QTest::keyClick(add, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(add->text(), S("AB"));
    EXPECT_EQ(add->cursorPosition(), 2);
    // Inserting from code passes the same filter as typing and pasting, and the full-width bar is
    // refused too.
    add->insert(S("｜"));
    EXPECT_EQ(add->text(), S("AB"));
}

TEST_F(InfoWindow, FailedSaveKeepsTheWindowAndItsEdits)
{
    const QByteArray cfg = "[Printer]\r\nCompany=old\r\n";
    WriteBytes(Cfg(), cfg);
    Open();
    ClickNode("System_Company");
    TypeOver("txCompany", S("新社名"));
    // Puts a new entry straight into the list held by the window, marked with action 2. The marks
    // in these lists are 0 for untouched, 1 for changed, 2 for new and 4 for deleted.
    cInfoMasters::AddEntry(cInfoMasters::List(w->Masters().Tokusen(), S("0"))->SubItems(), S("角地"), true);
    // Makes the database part of the save fail. The trigger is temporary and is dropped further
    // down, so that the second OK can succeed.
    Db().Execute(S("CREATE TEMP TRIGGER refuse BEFORE INSERT ON main.特選マスタ BEGIN SELECT RAISE(ABORT, 'injected'); "
                   "END"));
    Script().Expect(S("3022"), Mb::OK);
    Ok();
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Box("txCompany")->text(), S("新社名"));
    // The settings file is byte for byte what it was: a failure in the database also keeps the
    // file from changing.
    EXPECT_EQ(ReadBytes(Cfg()), cfg);
    EXPECT_TRUE(LogRows().isEmpty());
    // The entry is still marked new. Had the failed save reset the mark, the next OK would leave
    // the entry out.
    EXPECT_EQ(cInfoMasters::List(w->Masters().Tokusen(), S("0"))->SubItems()->FindItem(1, S("角地"), 0)->Action(), 2);

    Db().Execute(S("DROP TRIGGER refuse"));
    Ok();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_TRUE(ReadBytes(Cfg()).contains("Company=\x90\x56\x8e\xd0\x96\xbc"));
    // One row, from the save that succeeded; the failed attempt wrote none.
    EXPECT_EQ(LogRows().size(), 1);
    EXPECT_EQ(Db().Scalar(S("SELECT ファイル名 FROM 特選マスタ")).toString(), S("tokusen1"));
}

// Settings files that cannot be written are told once; nothing of the save is kept, database included, and the
// window stays with what was typed, so OK can be pressed again.
TEST_F(InfoWindow, AnUnwritableSettingsFileIsToldOnceAndNothingIsSaved)
{
    const QByteArray cfg = "[Printer]\r\nCompany=old\r\n";
    WriteBytes(Cfg(), cfg);
    Open();
    ClickNode("System_Company");
    TypeOver("txCompany", S("新社名"));
    cInfoMasters::AddEntry(cInfoMasters::List(w->Masters().Tokusen(), S("0"))->SubItems(), S("角地"), true);
    // Returning false makes the replacement of a settings file fail, for whichever file the save
    // tries to write.
    IniFile::SetBeforeReplaceHook([](const QString &) { return false; });
    Script().Expect(S("設定ファイルに書き込めませんでした。"), Mb::OK);
    Ok();
    // Taken away before the checks, because a failed ASSERT ends the test and would leave the hook
    // set for the tests after it.
    IniFile::SetBeforeReplaceHook({});
    int told = 0;
    for (const auto &m : Script().History())
        told += m.text.startsWith(S("設定ファイルに書き込めませんでした。")) ? 1 : 0;
    EXPECT_EQ(told, 1);
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Box("txCompany")->text(), S("新社名"));
    EXPECT_EQ(ReadBytes(Cfg()), cfg);
    // The entry went through the database part of the save and must have been rolled back when the
    // file could not be written.
    EXPECT_EQ(Db().Scalar(S("SELECT COUNT(*) FROM 特選マスタ")).toInt(), 0);
    EXPECT_TRUE(LogRows().isEmpty());

    Ok();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_TRUE(ReadBytes(Cfg()).contains("Company=\x90\x56\x8e\xd0\x96\xbc"));
    EXPECT_EQ(Db().Scalar(S("SELECT COUNT(*) FROM 特選マスタ")).toInt(), 1);
}

// A saved search's profile or a feature's icon that cannot be written is told once, as a settings file is: nothing
// of the save is kept (database, settings file, profile, icons and backups alike) and the window stays with what was
// typed and edited, so OK can be pressed again.
TEST_F(InfoWindow, AnUnwritableProfileOrIconIsToldOnceAndNothingIsSaved)
{
    const QByteArray cfg = "[Printer]\r\nCompany=old\r\n", ensen3 = "[Items]\r\nEnsen=3\r\n";
    const QString profile = AppDir() + S("B_system/find/b1.ini"), icon = AppDir() + S("B_Icon/k0.ico"),
                  temp = AppDir() + S("B_Temp"), backup = temp + S("/20261217090000_k0.ico");
    // The name of an icon's backup begins with the time of the save, so the clock is fixed to make
    // it predictable: 2026-12-17 09:00:00 gives 20261217090000_k0.ico.
    Clock::Set(QDateTime(QDate(2026, 12, 17), QTime(9, 0, 0)));
    // Resets the clock however the test ends, including through a failed ASSERT.
    const auto resetClock = qScopeGuard([] { Clock::Reset(); });
    struct Case
    {
        // breakIt makes one kind of file unwritable and mendIt undoes it, so the same window can
        // be saved successfully afterwards.
        const char *name;
        std::function<void()> breakIt, mendIt;
        QString told; // the file named in the message
    };
    const QList<Case> cases = {
        {"a saved search's profile",
         [] { IniFile::SetBeforeReplaceHook([](const QString &path) { return !path.contains(S("/find/")); }); },
         [] { IniFile::SetBeforeReplaceHook({}); }, profile},
        {"a feature's icon, its backup folder a plain file",
         [&] {
             // With a plain file in place of the folder, the backup copy of the icon cannot be
             // created inside it.
             QDir(temp).removeRecursively();
             WriteBytes(temp, "plain");
         },
         [&] {
             QFile::remove(temp);
             QDir().mkpath(temp);
         },
         backup},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The first round ends with a save that succeeds and deletes data, so the tables and files
        // are built again for the second.
        RailTest::Seed(Db());
        Db().Execute(S("DELETE FROM 検索条件マスタ"));
        // The saved search asks for display order 3, the place of 東京メトロ銀座線, and the profile
        // written below holds the same number. Both have to follow when the line moves up.
        Db().Execute(S("INSERT INTO 検索条件マスタ (番号, 物件モード, 検索SQL) VALUES (1, -1, '沿線表示番号=3')"));
        Db().Execute(S("DELETE FROM 特色マスタ"));
        for (int i = 0; i < 2; ++i)
            TestSupport::AddFeature(Db(), 0, i, S("特色%1").arg(i), i);
        WriteBytes(Cfg(), cfg);
        QDir().mkpath(AppDir() + S("B_system/find"));
        WriteBytes(profile, ensen3);
        TestSupport::WriteIcon(icon, Qt::red);
        const QByteArray red = ReadBytes(icon);
        QDir(temp).removeRecursively();
        QDir().mkpath(temp);
        // The log keeps the row of the round before, so the checks compare with this count and not
        // with zero.
        const int logs = LogRows().size();
        Open();
        ClickNode("System_Company");
        TypeOver("txCompany", S("新社名"));
        // JR山手線 goes (東京メトロ銀座線 moves from display order 3 to 2); 特色0 goes with its stored icon.
        w->RailTree()->GroupItems()->FindItem(1, S("JR山手線"), 0)->SetAction(4);
        const cSubItemsPtr features = cInfoMasters::List(w->Masters().Tokusyoku(), S("0"))->SubItems();
        cInfoMasters::DeleteEntry(features, features->FindItem(1, S("特色0"), 0));

        c.breakIt();
        // Messages of earlier rounds stay in the history. Looking from this point on counts only
        // those of the present attempt.
        const qsizetype asked = Script().History().size();
        Script().Expect(S("設定ファイルに書き込めませんでした。"), Mb::OK);
        Ok();
        // Mended before the first ASSERT, so a failing check leaves neither the hook nor the plain
        // file behind.
        c.mendIt();
        QStringList told;
        for (qsizetype i = asked; i < Script().History().size(); ++i)
            if (Script().History()[i].text.startsWith(S("設定ファイルに書き込めませんでした。")))
                told << Script().History()[i].text;
        ASSERT_EQ(told.size(), 1);
        // The message names the file that could not be written, which shows that the failure came
        // from the intended place.
        EXPECT_TRUE(told.first().contains(c.told)) << told.first().toStdString();
        ASSERT_FALSE(w.isNull());
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(Box("txCompany")->text(), S("新社名"));
        EXPECT_EQ(ReadBytes(Cfg()), cfg);
        EXPECT_EQ(ReadBytes(profile), ensen3);
        EXPECT_EQ(ReadBytes(icon), red);
        // Working files of the icon save must not be left behind in the icon folder either.
        EXPECT_TRUE(QDir(AppDir() + S("B_Icon")).entryList({S("@@@*")}, QDir::Files).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(backup));
        EXPECT_EQ(Db().Scalar(S("SELECT COUNT(*) FROM 沿線マスタ WHERE 沿線番号=2")).toInt(), 1);
        EXPECT_EQ(Db().Scalar(S("SELECT COUNT(*) FROM 特色マスタ")).toInt(), 2);
        EXPECT_EQ(LogRows().size(), logs);
        EXPECT_TRUE(mEstRail::DataModify(w->RailTree()));
        // The feature still carries the delete mark 4, so the next OK can carry out the deletion.
        EXPECT_EQ(
            cInfoMasters::List(w->Masters().Tokusyoku(), S("0"))->SubItems()->FindItem(1, S("特色0"), 0)->Action(), 4);

        // Saves the same window once more with nothing typed again: the edits kept after the
        // failure are enough.
        Ok();
        EXPECT_TRUE(w.isNull() || !w->isVisible());
        EXPECT_TRUE(ReadBytes(Cfg()).contains("Company=\x90\x56\x8e\xd0\x96\xbc"));
        EXPECT_EQ(ReadBytes(profile), QByteArray("[Items]\r\nEnsen=2\r\n"));
        EXPECT_FALSE(QFileInfo::exists(icon));
        // The deleted icon is not lost: its bytes are in the backup folder under the name with the
        // time.
        EXPECT_EQ(ReadBytes(backup), red);
        EXPECT_EQ(Db().Scalar(S("SELECT COUNT(*) FROM 沿線マスタ WHERE 沿線番号=2")).toInt(), 0);
        EXPECT_EQ(Db().Scalar(S("SELECT COUNT(*) FROM 特色マスタ")).toInt(), 1);
        EXPECT_EQ(LogRows().size(), logs + 1);
        delete w.data();
    }
}

TEST_F(InfoWindow, SpecialSelectionsAreEditedInTheGrid)
{
    for (const char *n : {"角地", "南向き"})
        Db().Execute(S("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, ファイル名, HP表示, 表示順番) VALUES (0, "
                       "(SELECT COUNT(*) FROM 特選マスタ), ?, '', -1, (SELECT COUNT(*) FROM 特選マスタ))"),
                     {S(n)});
    Open();
    ClickNode("Estate_Syumoku");
    cGridView *g = Grid("vfSyumokuList");
    EXPECT_EQ(QApplication::focusWidget(), g);
    EXPECT_TRUE(SameList(Column(g, 2), {S("角地"), S("南向き")}));
    // The first column shows a running number from 1, while the stored order counts from 0.
    EXPECT_TRUE(SameList(Column(g, 1), {S("1"), S("2")}));
    EXPECT_FALSE(g->testAttribute(Qt::WA_InputMethodEnabled));

    ClickCell(g, 1, 2);
    // Queued before the click on the edit button, which opens the name dialog; the question comes
    // after the dialog's OK.
    Answer(S("カド地"));
    Script().Expect(S("この特選項目名 [ 角地 ] を [ カド地 ] に変更します。よろしいですか？"), Mb::Yes);
    click(w, "pbSyumokuEdit");
    EXPECT_EQ(g->TextMatrix(1, 2), S("カド地"));
    ASSERT_FALSE(Script().History().isEmpty());
    EXPECT_EQ(Script().History().last().title, S("特選項目変更"));
    ASSERT_FALSE(Script().History().isEmpty());
    // The second button is the default, so an Enter pressed by mistake answers No.
    EXPECT_EQ(Script().History().last().style, Mb::YesNo | Mb::Question | Mb::DefaultButton2);
    const cSubItemsPtr list = cInfoMasters::List(w->Masters().Tokusen(), S("0"))->SubItems();
    EXPECT_EQ(list->FindItem(1, S("カド地"), 0)->Action(), 1);
    // The same name marks nothing and asks nothing.
    ClickCell(g, 2, 2);
    Answer(S("南向き"));
    // Remembers how many messages there were, to show that confirming an unchanged name brings no
    // question.
    const int asked = Script().History().size();
    QTest::keyClick(g, Qt::Key_F2);
    EXPECT_EQ(Script().History().size(), asked);
    EXPECT_EQ(list->FindItem(1, S("南向き"), 0)->Action(), 0);

    Answer(S("駅近"));
    // Insert adds the entry at the end, selects it and raises the count shown in the tree.
    QTest::keyClick(g, Qt::Key_Insert);
    EXPECT_TRUE(SameList(Column(g, 2), {S("カド地"), S("南向き"), S("駅近")}));
    EXPECT_EQ(Node("Syumoku_0")->text(0), S("居住用 (3)"));
    EXPECT_EQ(g->Row(), 3);
    Script().Expect(S("この特選項目 [ 駅近 ] を削除します。よろしいですか？"), Mb::Yes);
    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_EQ(Node("Syumoku_0")->text(0), S("居住用 (2)"));
    // An entry that was not saved yet is taken out of the list, while a stored one would stay in
    // it with a delete mark until the save.
    EXPECT_EQ(list->FindItem(1, S("駅近"), 0), nullptr); // new, so gone at once

    ClickCell(g, 1, 2);
    click(w, "pbSyumokuDown");
    EXPECT_TRUE(SameList(Column(g, 2), {S("南向き"), S("カド地")}));
    // The selection goes with the moved entry, so pressing the button again would move the same
    // one further.
    EXPECT_EQ(g->Row(), 2);
    click(w, "pbSyumokuUp");
    EXPECT_TRUE(SameList(Column(g, 2), {S("カド地"), S("南向き")}));
    EXPECT_EQ(g->Row(), 1);
    // Moves it down once more, so that the order to be saved differs from the one that was loaded.
    click(w, "pbSyumokuDown");
    Ok();
    EXPECT_EQ(
        Db().Scalar(S("SELECT group_concat(特選名称, ',') FROM (SELECT 特選名称 FROM 特選マスタ ORDER BY 表示順番)"))
            .toString(),
        S("南向き,カド地"));
}

TEST_F(InfoWindow, SpecialSelectionsOfTheBusinessListByMouseAndButtons)
{
    // Fills the list to its limit of 200, which makes 201 grid rows with the header.
    for (int i = 0; i < 200; ++i)
        Db().Execute(
            S("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, ファイル名, HP表示, 表示順番) VALUES (1, ?, ?, "
              "'', -1, ?)"),
            {i, S("項目%1").arg(i), i});
    Open();
    ClickNode("Syumoku_1");
    cGridView *g = Grid("vfSyumokuList");
    ASSERT_EQ(g->Rows(), 201);
    const cSubItemsPtr list = cInfoMasters::List(w->Masters().Tokusen(), S("1"))->SubItems();
    // Works out a cell's place without scrolling to it, so the grid is scrolled to the top before
    // row 1 is used.
    const auto cell = [g](int row) { return g->visualRect(g->model()->index(row - 1, g->LogicalOf(2))).center(); };
    // A double click on a name renames it.
    g->scrollToTop();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, cell(1));
    Answer(S("一番"));
    Script().Expect(S("この特選項目名 [ 項目0 ] を [ 一番 ] に変更します。よろしいですか？"), Mb::Yes);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, cell(1));
    EXPECT_EQ(g->TextMatrix(1, 2), S("一番"));
    EXPECT_EQ(list->FindItem(1, S("一番"), 0)->Action(), 1);
    // The first row does not move up.
    click(w, "pbSyumokuUp");
    EXPECT_EQ(g->TextMatrix(1, 2), S("一番"));
    EXPECT_EQ(g->Row(), 1);
    // A full list refuses another entry; after a delete one more is taken.
    Script().Expect(S("最大登録数は 200 個までです。\r\nこれ以上追加できません。"), Mb::OK);
    // No name is prepared for this press: the limit is checked before the name dialog opens.
    click(w, "pbSyumokuAdd");
    ASSERT_FALSE(Script().History().isEmpty());
    EXPECT_EQ(Script().History().last().title, S("特選項目追加"));
    EXPECT_EQ(g->Rows(), 201);
    EXPECT_EQ(w->focusWidget(), g);
    Script().Expect(S("この特選項目 [ 一番 ] を削除します。よろしいですか？"), Mb::Yes);
    click(w, "pbSyumokuDel");
    EXPECT_EQ(g->Rows(), 200);
    // The row after the deleted one takes its place and stays selected.
    EXPECT_EQ(g->TextMatrix(g->Row(), 2), S("項目1"));
    EXPECT_EQ(Node("Syumoku_1")->text(0), S("事業用 (199)"));
    Answer(S("追加"));
    click(w, "pbSyumokuAdd");
    EXPECT_EQ(g->Rows(), 201);
    EXPECT_EQ(g->TextMatrix(200, 2), S("追加"));
    EXPECT_EQ(g->Row(), 200);
    EXPECT_EQ(Node("Syumoku_1")->text(0), S("事業用 (200)"));
    // The residential list and back: the edits stay.
    ClickNode("Syumoku_0");
    EXPECT_EQ(g->Rows(), 1);
    ClickNode("Syumoku_1");
    // The grid was refilled twice in between. The new entry is still there because the edits live
    // in the window's list and the grid merely shows it.
    EXPECT_EQ(g->TextMatrix(200, 2), S("追加"));
    Ok();
    EXPECT_EQ(Db().Scalar(S("SELECT COUNT(*) FROM 特選マスタ WHERE 切替フラグ=1")).toInt(), 200);
    // Display orders are numbered again without gaps on saving. 199 old entries take 0 to 198, so
    // the added one gets 199.
    EXPECT_EQ(Db().Scalar(S("SELECT 表示順番 FROM 特選マスタ WHERE 特選名称='追加'")).toInt(), 199);
}

TEST_F(InfoWindow, AClickOnTheFlyerBoxTogglesItUpToTwelveFeatures)
{
    // Thirteen features, of which the first twelve have the flyer flag set as -1; that is the
    // limit.
    for (int i = 0; i < 13; ++i)
        Db().Execute(
            S("INSERT INTO 特色マスタ (種別番号, 特色No, 特色名称, チラシ表示, 表示順番) VALUES (2, ?, ?, ?, ?)"),
            {i, S("特色%1").arg(i), i < 12 ? -1 : 0, i});
    Open();
    ClickNode("Tokusyoku_2");
    cGridView *g = Grid("vfTokusyokuList");
    ASSERT_EQ(g->Rows(), 14);
    const cSubItemsPtr list = cInfoMasters::List(w->Masters().Tokusyoku(), S("2"))->SubItems();
    const auto clickFlag = [g](int row) {
        g->ShowCell(row, 3);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                          g->visualRect(g->model()->index(row - 1, g->LogicalOf(3))).center());
    };
    const auto flagged = [&](int row) {
        // Gives the flag as the grid shows it and as the list holds it, since the two have to
        // agree. Names count from 0, so row 13 is 特色12.
        return std::pair{g->CellValue(row, 3).toBool(), list->FindItem(1, S("特色%1").arg(row - 1), 0)->Visible()};
    };
    clickFlag(13);
    EXPECT_EQ(flagged(13), std::pair(false, false)) << "a thirteenth is refused";
    // Takes a flag away to make room: with eleven left, the thirteenth feature is accepted on the
    // second try.
    clickFlag(1);
    EXPECT_EQ(flagged(1), std::pair(false, false));
    clickFlag(13);
    EXPECT_EQ(flagged(13), std::pair(true, true));
    Ok();
    // Looks at the two features that were changed. Number 0 lost its flag and 12 gained one, so 12
    // alone comes back.
    EXPECT_EQ(
        Db().Scalar(
                S("SELECT group_concat(特色No) FROM 特色マスタ WHERE 種別番号=2 AND チラシ表示<>0 AND 特色No IN (0, "
                  "12)"))
            .toString(),
        S("12"));
}

TEST_F(InfoWindow, InsertAndDeleteInTheIconColumnChooseAndRemoveAFeaturesIcon)
{
    for (int i = 0; i < 2; ++i)
        Db().Execute(
            S("INSERT INTO 特色マスタ (種別番号, 特色No, 特色名称, チラシ表示, 表示順番) VALUES (0, ?, ?, 0, ?)"),
            {i, S("特色%1").arg(i), i});
    // An icon file is named after its feature's number, so this one belongs to 特色1 in the second
    // row, and the first row starts without a picture.
    TestSupport::WriteIcon(AppDir() + S("B_Icon/k1.ico"), Qt::blue);
    TestSupport::WriteIcon(AppDir() + S("pick/new.ico"), Qt::yellow);
    const QByteArray yellow = ReadBytes(AppDir() + S("pick/new.ico"));
    Open();
    ClickNode("Tokusyoku_0");
    cGridView *g = Grid("vfTokusyokuList");
    ASSERT_EQ(g->Rows(), 3);
    const int tag = g->LogicalOf(4);
    // Asks the model whether the cell has a picture, since the icon is not readable as cell text.
    const auto picture = [g, tag](int row) { return !g->GridModel()->Picture(row - 1, tag).isNull(); };
    EXPECT_FALSE(picture(1));
    EXPECT_TRUE(picture(2));
    // Insert in the icon column asks for the file; the name column's Insert would add a feature instead.
    g->SetCurrentCell(1, 4);
    Script().ExpectText(S("特色0のアイコン選択"), AppDir() + S("pick/new.ico"));
    QTest::keyClick(g, Qt::Key_Insert);
    EXPECT_TRUE(picture(1));
    // Still two features and the header, so Insert worked on the icon and did not add a row.
    EXPECT_EQ(g->Rows(), 3);
    // Delete there asks before the icon goes; No keeps it.
    g->SetCurrentCell(2, 4);
    // The same key is tried with both answers: No must leave the picture in place before Yes
    // removes it.
    Script().Expect(S("このアイコンを削除します。よろしいですか？"), Mb::No);
    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_TRUE(picture(2));
    ASSERT_FALSE(Script().History().isEmpty());
    EXPECT_EQ(Script().History().last().title, S("アイコン削除"));
    Script().Expect(S("このアイコンを削除します。よろしいですか？"), Mb::Yes);
    QTest::keyClick(g, Qt::Key_Delete);
    EXPECT_FALSE(picture(2));
    EXPECT_EQ(g->Rows(), 3);
    EXPECT_EQ(w->focusWidget(), g);
    Ok();
    // The chosen file has been copied under the feature's number with its bytes unchanged, and the
    // removed icon's file is gone.
    EXPECT_EQ(ReadBytes(AppDir() + S("B_Icon/k0.ico")), yellow);
    EXPECT_FALSE(QFileInfo::exists(AppDir() + S("B_Icon/k1.ico")));
    EXPECT_EQ(Db().Scalar(S("SELECT COUNT(*) FROM 特色マスタ WHERE 種別番号=0")).toInt(), 2);
}

TEST_F(InfoWindow, FeatureGridTintsFlagsAndIcons)
{
    for (const char *n : {"駅近", "角地"})
        Db().Execute(S("INSERT INTO 特色マスタ (種別番号, 特色No, 特色名称, チラシ表示, 表示順番) VALUES (3, (SELECT "
                       "COUNT(*) FROM 特色マスタ), ?, 0, (SELECT COUNT(*) FROM 特色マスタ))"),
                     {S(n)});
    Open();
    ClickNode("Tokusyoku_3");
    cGridView *g = Grid("vfTokusyokuList");
    ASSERT_EQ(g->Rows(), 3);
    // The model counts from 0, so index 1 is the second data row, which carries the tint.
    const QModelIndex second = g->model()->index(1, g->LogicalOf(2));
    EXPECT_EQ(g->model()->data(second, Qt::BackgroundRole).value<QColor>(), QColor(255, 192, 255));

    // A press on the header row selects nothing.
    g->SetCurrentCell(2, 2);
    // The header is a widget of its own with its own viewport, so the click goes there and not to
    // the grid's cells.
    QHeaderView *header = g->horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(g->LogicalOf(2)) + 5, header->height() / 2));
    EXPECT_EQ(g->Row(), 2);

    // The flyer flag by Space in its column.
    g->SetCurrentCell(1, 3);
    QTest::keyClick(g, Qt::Key_Space);
    // Reads the flag from the window's list, to show that Space changed the data and not merely
    // the drawing.
    const cSubItemsPtr list = cInfoMasters::List(w->Masters().Tokusyoku(), S("3"))->SubItems();
    EXPECT_TRUE(list->FindItem(1, S("駅近"), 0)->Visible());

    ClickCell(g, 1, 2);
    Answer(S("駅近、徒歩"));
    Script().Expect(S("「、」は使用できないため、「，」に変換しました。"), Mb::OK);
    click(w, "pbTokusyokuAdd");
    // The ideographic comma was replaced by the full-width one and the feature was added all the
    // same.
    EXPECT_EQ(g->TextMatrix(3, 2), S("駅近，徒歩"));
    ASSERT_FALSE(Script().History().isEmpty());
    EXPECT_EQ(Script().History().last().title, S("特色項目変更"));

    // Icons: a file that is no icon, and drops of two files or none with ".ico".
    WriteBytes(AppDir() + S("photo.ico.bak"), "not an icon");
    Script().Expect(S("ファイルのロードに失敗しました。\r\nアイコンファイルではない可能性があります。"), Mb::OK);
    // The result -1 reports that the file was not taken as an icon, after the message has been
    // shown.
    EXPECT_EQ(w->ApplyIconFile(AppDir() + S("photo.ico.bak"), 1, 4), -1);
    ASSERT_FALSE(Script().History().isEmpty());
    EXPECT_EQ(Script().History().last().title, S("アイコン選択"));
    QWidget *port = g->viewport();
    const QPoint over(port->width() / 4, g->rowViewportPosition(0) + 3);
    // Sends the enter and move events of a drag and tells whether the move was accepted. No drop
    // follows, so nothing is loaded.
    const auto drag = [&](const QList<QUrl> &urls) {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(over, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(port, &enter);
        QDragMoveEvent move(over, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(port, &move);
        return move.isAccepted();
    };
    const QUrl bak = QUrl::fromLocalFile(AppDir() + S("photo.ico.bak"));
    // Accepted although the file is no icon and its name ends in .bak: while dragging, it is
    // enough that the name contains .ico. The contents are examined when the file is loaded.
    EXPECT_TRUE(drag({bak}));
    EXPECT_FALSE(drag({bak, bak}));
    EXPECT_FALSE(drag({QUrl::fromLocalFile(AppDir() + S("photo.png"))}));
    // The window disabled, as while a save goes on: the list takes no drop.
    w->setEnabled(false);
    EXPECT_FALSE(drag({bak}));
    w->setEnabled(true);
    EXPECT_TRUE(drag({bak}));
}

TEST_F(InfoWindow, KindNamesAreTrimmedAndNeverBlank)
{
    // The window has five boxes for kind names, so five known rows replace whatever is in the
    // table.
    Db().Execute(S("DELETE FROM B_種別マスタ"));
    for (int i = 0; i < 5; ++i)
        Db().Execute(S("INSERT INTO B_種別マスタ (種別番号, 種別) VALUES (?, ?)"), {i, S("種別%1").arg(i)});
    Open();
    ClickNode("Estate_Syubetu");
    EXPECT_EQ(Box("TxSyubetu1(0)")->text(), S("種別0"));
    Script().Expect(S("文字が入力されていません\r\n１文字以上の文字列を入力して下さい"), Mb::OK);
    TypeOver("TxSyubetu1(1)", S("   "));
    // Lets events posted while leaving the box run before the history is read.
    QApplication::processEvents();
    ASSERT_FALSE(Script().History().isEmpty());
    EXPECT_EQ(Script().History().last().title, S("種別名変更"));
    // The blanks were trimmed away, so the box is empty and does not go back to its old name.
    EXPECT_TRUE(Box("TxSyubetu1(1)")->text().isEmpty());
    // OK refuses the empty name too, before its question.
    Script().Expect(S("文字が入力されていません"), Mb::OK);
    click(w, "pbOK");
    EXPECT_TRUE(w->isVisible());
    // The refusal takes the user back to the box at fault.
    EXPECT_EQ(QApplication::focusWidget(), C("TxSyubetu1(1)"));
    TypeOver("TxSyubetu1(1)", S("マンション"));
    // The outer blanks are removed before saving, so the table gets 戸建て without them.
    TypeOver("TxSyubetu1(0)", S("  戸建て  "));
    Ok();
    EXPECT_EQ(Db().Scalar(S("SELECT 種別 FROM B_種別マスタ WHERE 種別番号=0")).toString(), S("戸建て"));
    EXPECT_EQ(Db().Scalar(S("SELECT 種別 FROM B_種別マスタ WHERE 種別番号=1")).toString(), S("マンション"));
}

TEST_F(InfoWindow, AKindNameOfSpacesCannotLeaveItsBoxByTabOrByOk)
{
    Db().Execute(S("DELETE FROM B_種別マスタ"));
    for (int i = 0; i < 5; ++i)
        Db().Execute(S("INSERT INTO B_種別マスタ (種別番号, 種別) VALUES (?, ?)"), {i, S("種別%1").arg(i)});
    Open();
    ClickNode("Estate_Syubetu");
    QLineEdit *name = Box("TxSyubetu1(2)");
    const auto blank = [name] {
        name->setFocus();
        name->selectAll();
        QTest::keyClicks(name, S("  "));
    };
    // Tab, and a click on OK, each show the message once and keep the focus in the emptied box.
    for (const bool ok : {false, true}) {
        // The box holds blanks again in each round, because the refusal of the round before
        // emptied it.
        blank();
        Script().Expect(S("文字が入力されていません\r\n１文字以上の文字列を入力して下さい"), Mb::OK);
        if (ok)
            QTest::mouseClick(C<QPushButton>("pbOK"), Qt::LeftButton);
        else
            QTest::keyClick(name, Qt::Key_Tab);
        // Processed twice, so that a repeated message posted by the first pass would show up as
        // well. One answer is queued, and a second message would therefore count as unexpected.
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_TRUE(Script().Unexpected().isEmpty()) << ok;
        ASSERT_FALSE(Script().History().isEmpty()) << ok;
        EXPECT_EQ(Script().History().last().title, S("種別名変更")) << ok;
        EXPECT_TRUE(name->text().isEmpty()) << ok;
        EXPECT_EQ(QApplication::focusWidget(), name) << ok;
        EXPECT_TRUE(w->isVisible()) << ok;
    }
    // The table still has the old name, as neither way of leaving got past the refusal.
    EXPECT_EQ(Db().Scalar(S("SELECT 種別 FROM B_種別マスタ WHERE 種別番号=2")).toString(), S("種別2"));
}

// Two settings windows, standing for two computers on one program folder: the later OK writes only what its user
// changed, and refuses a key the other saved after it opened, with a message; the window stays with the edits.
TEST_F(InfoWindow, TheLaterOkKeepsTheOtherComputersSave)
{
    // Opens another window beside w. It is not activated here, so each test step activates it
    // before typing.
    auto openOther = [this] {
        QPointer<fInfoWinEx> o = new fInfoWinEx(session);
        o->ShowWnd(0);
        return o;
    };
    // Takes the window as an argument, because the fixture's own helpers work on w.
    auto type = [](fInfoWinEx *win, const char *name, const char *text) {
        auto *box = win->findChild<QLineEdit *>(S(name));
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, S(text));
        QTest::keyClick(box, Qt::Key_Tab);
    };
    auto stored = [this](const char *name) {
        cPrivateProfile p;
        p.SetFileName(Cfg());
        p.SetSectionName(S("Printer"));
        p.SetKeyName(S(name));
        p.SetDefault(S("<none>"));
        return p.GetString();
    };
    Open();
    // Opened before the first save, so this window still knows the old company name when it saves
    // later.
    QPointer<fInfoWinEx> b = openOther();
    type(w, "txCompany", "TOTO");
    Ok();
    ASSERT_EQ(stored("Company"), S("TOTO"));
    b->activateWindow();
    type(b, "txDeadLine", "30");
    Script().Expect(S("システムデータを保存します"), Mb::Yes);
    click(b, "pbOK");
    // The second window did not touch the company name, so it must not write its old value over
    // TOTO.
    EXPECT_EQ(stored("Company"), S("TOTO"));
    EXPECT_EQ(stored("DeadLine"), S("30"));
    EXPECT_TRUE(b.isNull() || !b->isVisible());
    delete b.data();

    // Both change the company name: the later OK is refused.
    Open();
    // Again both windows are open before either of them saves, this time with an edit to the same
    // key.
    b = openOther();
    type(w, "txCompany", "AAA");
    Ok();
    ASSERT_EQ(stored("Company"), S("AAA"));
    b->activateWindow();
    type(b, "txCompany", "BBB");
    Script().Expect(S("システムデータを保存します"), Mb::Yes);
    // The question is answered with Yes and the refusal follows, since the stored name no longer
    // matches the one this window read.
    Script().Expect(S("他のコンピュータ"), Mb::OK);
    click(b, "pbOK");
    EXPECT_EQ(Script().Texts().last(), cRowStamp::ChangedText(S("環境設定"), S("保存"), S("環境設定を開き直して")));
    EXPECT_EQ(stored("Company"), S("AAA"));
    ASSERT_FALSE(b.isNull());
    EXPECT_TRUE(b->isVisible());
    // The refused text stays in the box, so the user can see what was not saved.
    EXPECT_EQ(b->findChild<QLineEdit *>(S("txCompany"))->text(), S("BBB"));
    EXPECT_TRUE(Script().Unexpected().isEmpty());
    delete b.data();
}
} // namespace

namespace {
TEST_F(InfoWindow, TheProgramPageNamesTheHtmlMailProgramByItsCommand)
{
    // The mail settings belong to this computer and lie in the file that begins with its name.
    const QString env = AppDir() + S("B_system/") + gComputerName + S("B_SysEnv.ini");
    Open();
    auto *other = C<QRadioButton>("optOutlookMode(1)");
    ASSERT_TRUE(other && Box("txtMailerCommand"));
    EXPECT_FALSE(other->text().contains(S("Outlook")));
    EXPECT_TRUE(other->isVisible());
    EXPECT_TRUE(Box("txtMailerCommand")->isVisible());
    EXPECT_FALSE(Enabled("txtMailerCommand")) << "the desktop's default mail program needs no command";
    // Choosing the option enables the command box, which can then take the focus and the typing.
    QTest::mouseClick(other, Qt::LeftButton);
    ASSERT_TRUE(Enabled("txtMailerCommand"));
    Box("txtMailerCommand")->setFocus();
    QTest::keyClicks(Box("txtMailerCommand"), S("evolution --compose"));
    Ok();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    const QByteArray saved = ReadBytes(env);
    EXPECT_TRUE(saved.contains("OutLookMode=1")) << saved.constData();
    EXPECT_TRUE(saved.contains("MailerCommand1=evolution --compose")) << saved.constData();
    // The saved window may only be hidden, so it is deleted before a new one is opened to read the
    // file back.
    delete w.data();
    Open();
    EXPECT_TRUE(Checked("optOutlookMode(1)"));
    EXPECT_EQ(Box("txtMailerCommand")->text(), S("evolution --compose"));
}
} // namespace

namespace {
// Each check box and option button of the pages clicked on its page, saved with OK: the settings files hold the new
// values, and the window opened again shows them.
TEST_F(InfoWindow, EveryBoxOfThePagesIsSavedAndShownAgain)
{
    const QString env = gComputerName + S("B_SysEnv.ini");
    // The value is the one expected after a single click from the defaults. The rows depend on
    // their order: chkSeiyaku(1) can be clicked only because optSeiyaku(1) was chosen in the row
    // above it, and with the first box ticked as well the mode becomes 3.
    const struct
    {
        const char *node, *box;
        QString file;
        const char *section, *key, *value;
    } cases[] = {
        {"System_General_1", "optYesNoBKMode(1)", S("B_SysCfg.ini"), "Option", "ChkBackUp", "1"},
        {"System_General_1", "chkLog", S("B_SysDat.ini"), "System", "Logging", "0"},
        {"System_General_1", "chkLogErr", S("B_SysDat.ini"), "System", "LogErrMode", "0"},
        {"System_General_2", "optFolderRegMode(2)", S("B_SysCfg.ini"), "Option", "FolderRegMode", "2"},
        {"System_General_2", "chkGazoImageKit", S("B_SysDat.ini"), "ImageProperty", "OldDialog", "1"},
        {"System_General_2", "chkGazoFilter", S("B_SysDat.ini"), "ImageExtension", "AllFiles", "1"},
        {"System_General_3", "optSendDrawType(1)", S("B_SysDat.ini"), "SendDrawing", "SendDrawType", "1"},
        {"System_General_4", "optSeiyaku(1)", S("B_SysCfg.ini"), "Option", "AutoSeiyakuChange", "1"},
        {"System_General_4", "chkSeiyaku(1)", S("B_SysCfg.ini"), "Option", "SeiyakuChangeMode", "3"},
        {"System_General_5", "optBukkenAdd(1)", S("B_SysCfg.ini"), "Option", "BukkenAddMode", "1"},
        {"System_General_5", "chkZeroNoInput", S("B_SysCfg.ini"), "Option", "intTikunenNoInput", "1"},
        {"System_General_5", "chkBukkenCode", S("B_SysCfg.ini"), "Option", "BCodeMode", "1"},
        {"System_General_5", "chkAllDisp", S("B_SysCfg.ini"), "Option", "DispMode", "1"},
        {"System_General_5", "chkExpensesRoad", S("B_SysCfg.ini"), "Option", "ExpensesRoadMode", "1"},
        {"System_General_6", "chkAutocompBukken", env, "AutoComplete", "Bukken", "0"},
        {"System_General_6", "chkAutocompZyusyo", env, "AutoComplete", "Address", "0"},
        {"System_General_6", "chkAutocompGyosya", env, "AutoComplete", "Gyousya", "0"},
        {"System_General_6", "chkAutocompKenpei", env, "AutoComplete", "Kenpei", "0"},
        {"System_General_6", "chkAutocompKanri", env, "AutoComplete", "Kanri", "0"},
        {"System_General_7", "chkMsgCopy", S("B_SysDat.ini"), "MessagePut", "GoogleMapCopy", "1"},
        {"System_General_7", "chkMsgDel", S("B_SysDat.ini"), "MessagePut", "DeletePassword", "0"},
        {"Estate_Rail", "chkWalkMode", S("B_SysCfg.ini"), "Area", "WalkMode", "1"},
    };
    Open();
    QHash<QString, bool> before;
    for (const auto &c : cases) {
        // Kept for the end of the test, where the window opened again must show the opposite
        // state.
        before[S(c.box)] = Checked(c.box);
        ClickNode(c.node);
        Tick(c.box);
        EXPECT_NE(Checked(c.box), before[S(c.box)]) << c.box;
    }
    // The image page, shown again, focuses the folder option just chosen.
    ClickNode("System_General_1");
    ClickNode("System_General_2");
    EXPECT_EQ(QApplication::focusWidget(), C("optFolderRegMode(2)"));
    Ok();
    ASSERT_TRUE(w.isNull() || !w->isVisible());
    // Reads the files after the window has closed, so a value that had merely changed on screen
    // would be noticed.
    for (const auto &c : cases)
        EXPECT_EQ(Stored(c.file, c.section, c.key), S(c.value)) << c.box;
    delete w.data();
    Open();
    for (const auto &c : cases)
        EXPECT_NE(Checked(c.box), before[S(c.box)]) << c.box;
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

// The backup folder by 設定 and the folder browser; the two FAX templates by their buttons once "Microsoft Office
// を利用しない" is chosen; a cancelled chooser changes nothing. OK stores the folder and the templates' file names.
TEST_F(InfoWindow, TheBackupFolderAndTheFaxTemplatesAreChosenByTheirButtons)
{
    const OfficeOnPath office;
    QDir().mkpath(AppDir() + S("B_Temp"));
    QDir().mkpath(AppDir() + S("bk2"));
    WriteBytes(AppDir() + S("mine/fax.xlsx"), "fax");
    WriteBytes(AppDir() + S("mine/owner.xlsx"), "owner");
    Open();
    // The chooser's title contains the program's name and is needed to match the scripted answer.
    const QString folderTitle = gSystemName + S("のバックアップデータベースを保存");
    const QString was = Box("txtBackup")->text();
    // Plays a user who cancels the chooser; the box must keep its folder.
    Script().ExpectText(folderTitle, S("<cancel>"));
    click(w, "pbBkup");
    ASSERT_FALSE(Script().History().isEmpty());
    // The last history entry holds the folder the chooser started in, which is the one in the box.
    // cleanPath evens out differences such as a slash at the end.
    EXPECT_EQ(QDir::cleanPath(Script().History().last().text).toStdString(), QDir::cleanPath(was).toStdString());
    EXPECT_EQ(Box("txtBackup")->text(), was);
    Script().ExpectText(folderTitle, AppDir() + S("bk2"));
    click(w, "pbBkup");
    EXPECT_EQ(Box("txtBackup")->text(), AppDir() + S("bk2"));

    ASSERT_TRUE(C("frFAX")->isVisible());
    ASSERT_TRUE(Checked("optOfficeUse(0)"));
    for (const char *n : {"txtOfficeUse", "pbOfficeUse", "txtOwnerTemp", "pbOwnerUse"})
        EXPECT_FALSE(Enabled(n)) << n;
    // This option governs all four template controls, which were disabled until now.
    Tick("optOfficeUse(1)");
    for (const char *n : {"txtOfficeUse", "pbOfficeUse", "txtOwnerTemp", "pbOwnerUse"})
        EXPECT_TRUE(Enabled(n)) << n;
    const QString owner = Box("txtOwnerTemp")->text();
    Script().ExpectText(S("FAXテンプレートファイルの選択"), S("<cancel>"));
    click(w, "pbOwnerUse");
    EXPECT_EQ(Box("txtOwnerTemp")->text(), owner);
    Script().ExpectText(S("FAXテンプレートファイルの選択"), AppDir() + S("mine/owner.xlsx"));
    click(w, "pbOwnerUse");
    EXPECT_EQ(Box("txtOwnerTemp")->text(), AppDir() + S("mine/owner.xlsx"));
    Script().ExpectText(S("FAXテンプレートファイルの選択"), AppDir() + S("mine/fax.xlsx"));
    click(w, "pbOfficeUse");
    EXPECT_EQ(Box("txtOfficeUse")->text(), AppDir() + S("mine/fax.xlsx"));
    ASSERT_FALSE(Script().History().isEmpty());
    // The template chooser starts in B_Temp, not in the folder the owner template was just taken
    // from.
    EXPECT_EQ(Script().History().last().text, AppDir() + S("B_Temp/"));
    Ok();
    ASSERT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(Stored(S("B_SysCfg.ini"), "Option", "BackUpName"), AppDir() + S("bk2"));
    EXPECT_EQ(Stored(gComputerName + S("B_SysEnv.ini"), "FAX", "OfficeUseMode"), S("1"));
    // The box shows the full path, but the settings keep the file name without its folder.
    EXPECT_EQ(Stored(S("B_SysDat.ini"), "FAX", "FaxTemplate"), S("fax.xlsx"));
    EXPECT_EQ(Stored(S("B_SysDat.ini"), "FAX", "FaxTemplate_Owner"), S("owner.xlsx"));
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

// The feature page's 編集, 削除 and the two arrows, each pressed on the row clicked in the grid; OK stores the
// renamed list in its new order without the deleted feature.
TEST_F(InfoWindow, FeaturesAreRenamedDeletedAndMovedByTheButtons)
{
    // The subqueries count the rows already stored, so the features get the numbers and display
    // orders 0, 1 and 2.
    for (const char *n : {"駅近", "角地", "南向き"})
        Db().Execute(S("INSERT INTO 特色マスタ (種別番号, 特色No, 特色名称, チラシ表示, 表示順番) VALUES (1, (SELECT "
                       "COUNT(*) FROM 特色マスタ), ?, 0, (SELECT COUNT(*) FROM 特色マスタ))"),
                     {S(n)});
    Open();
    ClickNode("Tokusyoku_1");
    cGridView *g = Grid("vfTokusyokuList");
    ASSERT_TRUE(SameList(Column(g, 2), {S("駅近"), S("角地"), S("南向き")}));
    ClickCell(g, 2, 2);
    Answer(S("角地、整形"));
    Script().Expect(S("「、」は使用できないため、「，」に変換しました。"), Mb::OK);
    click(w, "pbTokusyokuEdit");
    // The comma typed into a new name is converted here as it is when adding, and the rename takes
    // effect without a further question.
    EXPECT_EQ(g->TextMatrix(2, 2), S("角地，整形"));
    ASSERT_FALSE(Script().History().isEmpty());
    EXPECT_EQ(Script().History().last().title, S("特色項目変更"));
    EXPECT_EQ(w->focusWidget(), g);

    click(w, "pbTokusyokuDown");
    EXPECT_TRUE(SameList(Column(g, 2), {S("駅近"), S("南向き"), S("角地，整形")}));
    // The row number follows the feature from 2 to 3, so the next press acts on the same one.
    EXPECT_EQ(g->Row(), 3);
    click(w, "pbTokusyokuDown"); // the last row stays
    EXPECT_EQ(g->Row(), 3);
    ClickCell(g, 2, 2);
    click(w, "pbTokusyokuUp");
    EXPECT_TRUE(SameList(Column(g, 2), {S("南向き"), S("駅近"), S("角地，整形")}));
    EXPECT_EQ(g->Row(), 1);
    // The running numbers belong to the places and not to the features, so they still read 1, 2, 3
    // after the moves.
    EXPECT_TRUE(SameList(Column(g, 1), {S("1"), S("2"), S("3")}));

    ClickCell(g, 2, 2);
    Script().Expect(S("この特色項目 [ 駅近 ] を削除します。よろしいですか？"), Mb::No);
    click(w, "pbTokusyokuDel");
    // Three features and the header: No has removed nothing.
    EXPECT_EQ(g->Rows(), 4);
    ASSERT_FALSE(Script().History().isEmpty());
    EXPECT_EQ(Script().History().last().title, S("特色項目削除"));
    ASSERT_FALSE(Script().History().isEmpty());
    EXPECT_EQ(Script().History().last().style, Mb::YesNo | Mb::Question | Mb::DefaultButton2);
    Script().Expect(S("この特色項目 [ 駅近 ] を削除します。よろしいですか？"), Mb::Yes);
    click(w, "pbTokusyokuDel");
    EXPECT_TRUE(SameList(Column(g, 2), {S("南向き"), S("角地，整形")}));
    // The last four characters of the node's caption are the blank and the bracketed count.
    EXPECT_EQ(Node("Tokusyoku_1")->text(0).right(4), S(" (2)"));
    EXPECT_EQ(w->focusWidget(), g);
    Ok();
    EXPECT_EQ(Db().Scalar(S("SELECT group_concat(特色名称, ',') FROM (SELECT 特色名称 FROM 特色マスタ WHERE 種別番号=1 "
                            "ORDER BY 表示順番)"))
                  .toString(),
              S("南向き,角地，整形"));
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

// Closed from the title bar with a change: No keeps the window with the edit, Yes closes it and drops the change;
// opened again, the window shows the stored value.
TEST_F(InfoWindow, TheTitleBarsCloseAsksBeforeDroppingAChange)
{
    WriteBytes(Cfg(), "[Printer]\r\nCompany=old\r\n");
    // The window is opened with the settings in memory matching the file, so the typed name is the
    // one change.
    SysFile::LoadSystemSettings(); // as the start-up read it
    Open();
    ClickNode("System_Company");
    TypeOver("txCompany", S("new"));
    Script().Expect(S("変更したシステムデータがあります。保存せずに終了してもよろしいですか？"), Mb::No);
    CloseFromTitleBar();
    // After No the window must still exist, so this stops the test before the box is read.
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible()) << Script().History().size();
    EXPECT_EQ(Box("txCompany")->text(), S("new"));
    ASSERT_FALSE(Script().History().isEmpty());
    EXPECT_EQ(Script().History().last().title, S("環境設定"));
    Script().Expect(S("変更したシステムデータがあります"), Mb::Yes);
    CloseFromTitleBar();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    // Closing from the title bar also takes this computer's name out of the protect file, as
    // Cancel does.
    EXPECT_EQ(Protect(), QString());
    EXPECT_EQ(Stored(S("B_SysCfg.ini"), "Printer", "Company"), S("old"));
    delete w.data();
    Open();
    EXPECT_EQ(Box("txCompany")->text(), S("old"));
    // Nothing changed: the title bar's close asks nothing.
    const auto asked = Script().History().size();
    CloseFromTitleBar();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(Script().History().size(), asked);
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}
} // namespace

namespace {
// OK checks the empty-value text before its question: a trailing backslash, then a forbidden character, each refused
// with its message while the window stays and nothing is written; the mended text is saved.
TEST_F(InfoWindow, OkRefusesAnEmptyValueTextEndingInABackslashOrWithAForbiddenCharacter)
{
    Open();
    ClickNode("System_General_5");
    // In the source the first text is written with an escaped backslash; what is typed is a hyphen
    // and one backslash.
    const struct
    {
        const char *typed, *message;
    } refused[] = {{"-\\", "築年月未入力時表記文字の後部に、\"\\\"が含まれています！\r\n\"\\\"を削除してください。"},
                   {"[-]", "築年月未入力時表記文字に禁止文字が含まれています！"}};
    for (const auto &r : refused) {
        SCOPED_TRACE(r.typed);
        TypeOver("txtZeroNoInput", S(r.typed));
        // The refusal's answer alone is queued. If the question about saving came up too, it would
        // be recorded as unexpected.
        Script().Expect(S(r.message), Mb::OK);
        click(w, "pbOK");
        ASSERT_FALSE(w.isNull());
        EXPECT_TRUE(w->isVisible());
        // No settings file existed at the start, so a file appearing here would mean that the
        // refused save had written something.
        EXPECT_FALSE(QFileInfo::exists(Cfg()));
        EXPECT_TRUE(Script().Unexpected().isEmpty());
    }
    TypeOver("txtZeroNoInput", S("-"));
    Ok();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_EQ(Stored(S("B_SysCfg.ini"), "Option", "strTikunenNoInput"), S("-"));
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}
} // namespace

namespace {
// The deadline's arrows step it and keep the focus in its box; typed over, it is saved.
TEST_F(InfoWindow, TheDeadlinesArrowsStepItAndOkSavesIt)
{
    Open();
    ClickNode("System_General_3");
    EXPECT_EQ(QApplication::focusWidget(), C("txDeadLine"));
    QWidget *arrows = C("updDeadLine");
    ASSERT_TRUE(arrows && arrows->isVisible());
    // The control has its up arrow in the upper half and its down arrow in the lower one, so the
    // clicks aim at a quarter and at three quarters of the height. From the default 21 one step up
    // gives 22, and two steps down give 20.
    QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(arrows->width() / 2, arrows->height() / 4));
    EXPECT_EQ(Box("txDeadLine")->text(), S("22"));
    EXPECT_EQ(QApplication::focusWidget(), C("txDeadLine"));
    QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(arrows->width() / 2, arrows->height() * 3 / 4));
    QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(arrows->width() / 2, arrows->height() * 3 / 4));
    EXPECT_EQ(Box("txDeadLine")->text(), S("20"));
    Ok();
    EXPECT_EQ(Stored(S("B_SysCfg.ini"), "Printer", "DeadLine"), S("20"));
}
} // namespace
