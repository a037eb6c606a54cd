// The main menu: opening windows in its place, the exit question and what closing it stores.
#include "app/ISession.h"
#include "app/cPassWord.h"
#include "app/fMainMnu.h"
#include "app/mWebPage.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/IniFile.h"
#include "core/SysFile.h"
#include "core/TvFile.h"
#include "core/cPrivateProfile.h"
#include "data/mLogData.h"
#include "support/KeyWalk.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "support/state/AppState.h"
#include "ui/FontHelper.h"

#include "core/TvError.h"
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QRawFont>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using TestSupport::whenShown;

// Has to be called before the action that raises the box: the question holds up its caller, so the
// click must already be waiting when dExitBox appears. The lambda takes ok by value because it
// runs after this function has returned.
void answerExitBox(bool ok)
{
    whenShown(QStringLiteral("dExitBox"), [ok](QWidget *box) {
        QTest::mouseClick(box->findChild<QPushButton *>(ok ? QStringLiteral("cmdOk") : QStringLiteral("cmdCancel")),
                          Qt::LeftButton);
    });
}

// A hidden window counts as absent, so a nullptr here is how the tests prove that a window was not
// opened or has closed.
QWidget *topLevel(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

QString iniValue(const QString &file, const QString &section, const QString &key)
{
    cPrivateProfile ini;
    ini.SetFileName(file);
    ini.SetSectionName(section);
    ini.SetKeyName(key);
    ini.SetDefault(QStringLiteral("<none>"));
    return ini.GetString();
}

// Keeps the rows in the order the reader hands them over. The tests index from the front and rely
// on the latest entry coming first.
QList<QStringList> logRows()
{
    QList<QStringList> rows;
    mLogData::cLogReader reader(mLogData::GetLogFilePath());
    reader.Rows(
        {}, {}, [](long long) {}, [&](const QStringList &v) { rows << v; });
    return rows;
}

// The session with the rights the test sets; the data-set suffix is the program context's.
class FakeSession : public ISession
{
public:
    // Decides both the form check and the admin check. Set it before the object is moved into
    // gSession, since the test gives up its own pointer there.
    bool rights = true;
    void SetCheckTableName(const QString &) override {}
    qint32 DataSetCount() const override { return 1; }
    void SetDatabasePath(const QString &) override {}
    void SetDatabasePassword(const QString &) override {}
    QString SelectNumber() const override { return AppContext::SelectNumber(); }
    void SetSelectNumber(const QString &s) override { AppContext::SetSelectNumber(s); }
    bool CheckFormAccessAuthority() override { return rights; }
    bool CheckBukkenOnlyAuthority() override { return false; }
    bool CheckAdminOnlyAuthority() override { return rights; }
    QString OperatorName(qint32) override { return {}; }
    void SetOperatorName(qint32, const QString &) override {}
    qint32 OperatorAuthority(qint32) override { return 0; }
    void SetOperatorAuthority(qint32, qint32) override {}
    bool OperatorStartupDisp(qint32) override { return false; }
    void SetOperatorStartupDisp(qint32, bool) override {}
    bool TableExists(const QString &) override { return true; }
    void SetSysCfgFilePath(const QString &) override {}
    QString SelectTableName(const QString &) override { return {}; }
    void SetSelectTableName(const QString &, const QString &) override {}
    QString AddCaptionInfo(const QString &caption) override { return caption; }
    QString AddCaptionInfoShort(const QString &caption) override { return caption; }
    qint32 CurrentOperator() const override { return 0; }
    void SetCurrentOperator(qint32) override {}
};

// Gives each test a new menu over a prepared program folder, with logging on and the browser
// replaced by a recorder. The menu, the window registrations, the session and the password object
// are reached through globals, so what a test leaves there has to be undone in TearDown.
class MainMenu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AppTestState::PrepareMainMenuFolder();
        gLoggingEnabled = true;
        // Answering true tells the caller that the page opened. The lambda holds this fixture's
        // address, which is why TearDown replaces the opener before the fixture goes.
        mWebPage::SetOpener([this](const QString &url) {
            opened << url;
            return true;
        });
        menu = static_cast<fMainMnu *>(CreateMainMenu());
    }
    void TearDown() override
    {
        // Registrations outlive a test, and several of the lambdas registered under this name
        // refer to the test's local variables. Dropping the name first keeps the button from
        // reaching them while the menu is being closed. Other names are unregistered by the tests
        // that use them.
        MainMenuWindows::Unregister(QStringLiteral("pbEstMast"));
        mWebPage::SetOpener({});
        // Null when the test itself has ended the menu; then no exit box will come and none may be
        // awaited.
        if (menu) {
            answerExitBox(true);
            menu->close();
            QApplication::processEvents();
        }
        // Windows a failed test left open would otherwise be found by name in the next one.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                w->close();
        gPassWord.reset();
        gSession.reset();
        gLoggingEnabled = false;
    }

    // Turns null when the menu is deleted, so EXPECT_FALSE(menu) checks that it was destroyed and
    // not merely hidden.
    QPointer<fMainMnu> menu;
    // The addresses handed to the opener, in order. Some tests declare a local of the same name,
    // which hides this one.
    QStringList opened;
};

TEST_F(MainMenu, LogViewerTakesTheMenusPlaceAfterThePassword)
{
    // Prepared before the command is used, because the password dialog runs inside that call and
    // control comes back only after it has been answered.
    whenShown(QStringLiteral("dPassInp"), [](QWidget *dlg) {
        QTest::keyClicks(dlg->findChild<QLineEdit *>(QStringLiteral("txtInputText")), QStringLiteral("tavro"));
        QTest::mouseClick(dlg->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    TestSupport::useCommand(menu, menu->findChild<QAction *>(QStringLiteral("ID_Tool_LogDisp")));
    QWidget *viewer = topLevel(QStringLiteral("fLogView"));
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(menu->isVisible());
    // The viewer hides the menu without disabling it, so showing it again is enough to make it
    // usable.
    EXPECT_TRUE(menu->isEnabled());
    viewer->close();
    QApplication::processEvents();
    EXPECT_TRUE(menu->isVisible());

    // A wrong password opens nothing.
    TestSupport::Script().Expect(QStringLiteral("パスワードが間違っています"), Mb::OK);
    // A second dialog needs its own handler, this time with the wrong text; the expected message
    // is scripted before it as well, since it appears within the same command.
    whenShown(QStringLiteral("dPassInp"), [](QWidget *dlg) {
        QTest::keyClicks(dlg->findChild<QLineEdit *>(QStringLiteral("txtInputText")), QStringLiteral("wrong"));
        QTest::mouseClick(dlg->findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    });
    TestSupport::useCommand(menu, menu->findChild<QAction *>(QStringLiteral("ID_Tool_LogDisp")));
    EXPECT_EQ(topLevel(QStringLiteral("fLogView")), nullptr);
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(MainMenu, RegisteredWindowTakesTheMenusPlaceUntilItCloses)
{
    auto *button = menu->findChild<QPushButton *>(QStringLiteral("pbEstMast"));
    // With no window registered for it the button is disabled and its tooltip says so, while
    // pbClose works without a registration.
    EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(button->toolTip(), QStringLiteral("未実装"));
    EXPECT_TRUE(menu->findChild<QPushButton *>(QStringLiteral("pbClose"))->isEnabled());
    EXPECT_EQ(menu->findChild<QAction *>(QStringLiteral("ID_Tool_MailSet"))->toolTip(), QStringLiteral("未実装"));

    // A guarded pointer, because the window deletes itself on close and a plain pointer would be
    // left dangling.
    QPointer<QWidget> opened;
    QWidget *ownerSeen = nullptr;
    MainMenuWindows::Register(QStringLiteral("pbEstMast"), [&](QWidget *owner) {
        ownerSeen = owner;
        opened = new QWidget(nullptr, Qt::Window);
        opened->setAttribute(Qt::WA_DeleteOnClose);
        opened->show();
        return opened.data();
    });
    // The registration reaches a menu that already exists: the same button object is enabled
    // without the menu being built again.
    ASSERT_TRUE(button->isEnabled());
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(opened);
    // The opener receives the menu itself as owner. This window is still created without a parent,
    // so its life does not depend on the menu's.
    EXPECT_EQ(ownerSeen, menu.data());
    EXPECT_TRUE(opened->isVisible());
    EXPECT_FALSE(menu->isVisible());
    // A window that hides itself to hand over to another is still at work: the menu stays away.
    opened->hide();
    QApplication::processEvents();
    EXPECT_FALSE(menu->isVisible());
    // Shown again first, so that this close acts on a visible window; the next test covers the
    // close of a hidden one.
    opened->show();
    opened->close();
    QApplication::processEvents();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(menu->isEnabled());
}

// Neither a deletion nor a change from visible to hidden happens at the close here. A menu that
// waited for one of those would stay away for good, so it has to notice the close itself.
TEST_F(MainMenu, AWindowClosedWhileHiddenGivesTheMenuBack)
{
    // A kept window (not deleted on close) that hid itself for a hand-over and is then closed.
    QWidget kept(nullptr, Qt::Window);
    MainMenuWindows::Register(QStringLiteral("pbEstMast"), [&](QWidget *) {
        kept.show();
        return &kept;
    });
    QTest::mouseClick(menu->findChild<QPushButton *>(QStringLiteral("pbEstMast")), Qt::LeftButton);
    kept.hide();
    QApplication::processEvents();
    EXPECT_FALSE(menu->isVisible());
    kept.close();
    QApplication::processEvents();
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(MainMenu, AWindowThatFailsToOpenReportsItsErrorAndTheMenuStays)
{
    // The return type is spelled out because the body has no return statement; without it the
    // lambda would be deduced as void and could not serve as an opener.
    MainMenuWindows::Register(QStringLiteral("pbEstMast"),
                              [](QWidget *) -> QWidget * { Err::Raise(3050, QStringLiteral("ロック")); });
    TestSupport::Script().Expect(QStringLiteral("エラー情報"), Mb::OK);
    QTest::mouseClick(menu->findChild<QPushButton *>(QStringLiteral("pbEstMast")), Qt::LeftButton);
    // Stops the test before last() is called on an empty history, which is not allowed.
    ASSERT_FALSE(TestSupport::Script().History().isEmpty());
    EXPECT_TRUE(TestSupport::Script().History().last().text.contains(QStringLiteral("ErrNo：3050")));
    // A failed opening must leave the menu both shown and enabled, otherwise the user would have
    // no window left to work in.
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(menu->isEnabled());
}

// The window is a child of the menu, so Qt deletes it from within the menu's own destruction.
// Whatever the menu does when an opened window goes must cope with the menu itself being half
// gone.
TEST_F(MainMenu, AWindowOwnedByTheMenuMayStillBeOpenWhenTheMenuGoes)
{
    QPointer<QWidget> opened;
    MainMenuWindows::Register(QStringLiteral("pbEstMast"), [&](QWidget *owner) {
        opened = new QWidget(owner, Qt::Window);
        opened->show();
        return opened.data();
    });
    QTest::mouseClick(menu->findChild<QPushButton *>(QStringLiteral("pbEstMast")), Qt::LeftButton);
    ASSERT_TRUE(opened);
    // Deleting directly skips the exit question. The guarded pointer is null afterwards, so
    // TearDown does not wait for a box either.
    delete menu.data();
    EXPECT_FALSE(opened);
}

TEST_F(MainMenu, ClosingAsksAndOkStoresPlaceSettingsPlacementsAndLogOut)
{
    // Comes back as IniSyu "3" once the close has been confirmed.
    gCurrentSyubetu = 3;
    menu->move(40, 20);
    // The close button asks the same question.
    answerExitBox(false);
    QTest::mouseClick(menu->findChild<QPushButton *>(QStringLiteral("pbClose")), Qt::LeftButton);
    QApplication::processEvents();
    // Checked before the pointer is used: had Cancel been ignored, the menu would be deleted by
    // now.
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    answerExitBox(false);
    menu->close();
    QApplication::processEvents();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    const QString sysDat = gAppPath + QStringLiteral("B_system/B_SysDat.ini");
    // Two cancelled closes, one by the button and one by close(), have left the position
    // unwritten; storing belongs to the confirmed close.
    EXPECT_EQ(iniValue(sysDat, QStringLiteral("Window"), QStringLiteral("WinX")), QStringLiteral("<none>"));

    answerExitBox(true);
    menu->close();
    QApplication::processEvents();
    EXPECT_FALSE(menu);
    // Positions are stored in units of 15 to the pixel: the menu was moved to 40, 20, which gives
    // 40 x 15 = 600 and 20 x 15 = 300.
    EXPECT_EQ(iniValue(sysDat, QStringLiteral("Window"), QStringLiteral("WinX")), QStringLiteral("600"));
    EXPECT_EQ(iniValue(sysDat, QStringLiteral("Window"), QStringLiteral("WinY")), QStringLiteral("300"));
    EXPECT_EQ(iniValue(sysDat, QStringLiteral("Initial"), QStringLiteral("IniSyu")), QStringLiteral("3"));
    // The computer name is part of the file name, so each computer keeps window placements of its
    // own.
    const QString winDat = gAppPath + QStringLiteral("B_system/") + gComputerName + QStringLiteral("B_WinDat.ini");
    // Each comparison adds 1 for a key that is present and 0 for an absent one. The expected 355
    // is 71 placements of five keys, so the number has to follow any change to
    // kWindowPlacementCount or to the keys of a placement.
    int keys = 0;
    for (int i = 0; i < kWindowPlacementCount; ++i)
        for (int f = 0; f < 5; ++f)
            keys += iniValue(winDat, QStringLiteral("WINDOW"), TvFile::PlacementKey(i, f)) != QStringLiteral("<none>");
    EXPECT_EQ(keys, 355);
    const QList<QStringList> rows = logRows();
    ASSERT_FALSE(rows.isEmpty());
    // Newest first: Date, User, Action, Func01..
    EXPECT_EQ(rows.first().at(2), QStringLiteral("LogOut"));
    EXPECT_EQ(rows.first().at(3), QStringLiteral("--------------------"));
    // Ending the menu leaves no password object behind for a later session to find.
    EXPECT_FALSE(gPassWord);
}

// Closing the menu on one computer leaves the 表示日数 another computer saved since this one started, and writes
// the colour this computer changed.
TEST_F(MainMenu, ClosingKeepsAnotherComputersLaterHomepageSave)
{
    const QString hp = gAppPath + QStringLiteral("B_system/B_SysHp.ini");
    // The value before start-up is 1 and is loaded into memory. The colour is then changed in
    // memory only, and the 7 is written to the file behind the program's back, as another computer
    // would do it.
    IniFile::WriteString(hp, QStringLiteral("HomePage"), QStringLiteral("NewUpDate"), QStringLiteral("1"));
    SysFile::LoadHomepageSettings(); // as the start-up reads it
    gHomepageColors.EkiOddLine = QStringLiteral("FFFFCC");
    IniFile::WriteString(hp, QStringLiteral("HomePage"), QStringLiteral("NewUpDate"), QStringLiteral("7"));
    answerExitBox(true);
    menu->close();
    QApplication::processEvents();
    EXPECT_FALSE(menu);
    // Writing the loaded settings back as a whole would put the 1 in place again. The section is
    // written as HomePage and read as Homepage: its name is matched without regard to case.
    EXPECT_EQ(iniValue(hp, QStringLiteral("Homepage"), QStringLiteral("NewUpDate")), QStringLiteral("7"));
    EXPECT_EQ(iniValue(hp, QStringLiteral("Kyojyu"), QStringLiteral("EkiOddLine")), QStringLiteral("FFFFCC"));
    // A colour this test never sets still has its value after the close.
    EXPECT_EQ(iniValue(hp, QStringLiteral("Kyojyu"), QStringLiteral("EkiTitle")), QStringLiteral("FF962D"));
}

// Each axis is judged by itself: 1500 with -300 gives x = 1500 / 15 = 100 but the designed y. The
// limit is exact, as -300 is refused while -299 is used: -299 / 15 = -19.93, cut towards zero to
// -19.
TEST_F(MainMenu, PositionAtOrBelowMinus300KeepsTheDesignedPlace)
{
    const struct
    {
        short left, top;
        int x, y; // pixels, -1: the designed place
    } cases[] = {{-300, -300, -1, -1}, {-299, 300, -19, 20}, {1500, -300, 100, -1}};
    for (const auto &c : cases) {
        gMainMenuLeft = c.left;
        gMainMenuTop = c.top;
        fMainMnu m;
        // Read before Load, which may move the window; afterwards the designed place could no
        // longer be told.
        const QPoint designed = m.pos();
        m.Load();
        // A negative x alone does not mean the designed place, since -19 is a real result; the
        // stored value has to be at or below -300 too. No case expects a negative y in pixels, so
        // the sign is enough there.
        EXPECT_EQ(m.pos().x(), c.x < 0 && c.left <= -300 ? designed.x() : c.x) << c.left;
        EXPECT_EQ(m.pos().y(), c.y < 0 ? designed.y() : c.y) << c.top;
        m.hide();
    }
}

// The move to 200, 220 would be stored as 3000 and 3300. Since the menu is minimised at the close,
// the values from the prepared folder stay: 1500 and 750, which are 100 and 50 pixels.
TEST_F(MainMenu, ClosingWhileMinimisedKeepsTheStoredPlace)
{
    menu->move(200, 220);
    menu->showMinimized();
    ASSERT_TRUE(menu->isMinimized());
    answerExitBox(true);
    menu->close();
    QApplication::processEvents();
    EXPECT_FALSE(menu);
    const QString sysDat = gAppPath + QStringLiteral("B_system/B_SysDat.ini");
    EXPECT_EQ(iniValue(sysDat, QStringLiteral("Window"), QStringLiteral("WinX")), QStringLiteral("1500"));
    EXPECT_EQ(iniValue(sysDat, QStringLiteral("Window"), QStringLiteral("WinY")), QStringLiteral("750"));
}

TEST_F(MainMenu, OnlineCommandsLogAndOpenTheirPagesAndDownloadAsksToEnd)
{
    TestSupport::useCommand(menu, menu->findChild<QAction *>(QStringLiteral("ID_Help_Online_Technique")));
    TestSupport::useCommand(menu, menu->findChild<QAction *>(QStringLiteral("ID_Help_Online_Remote")));
    // Of the three commands only the download asks to end the program, so the answer is prepared
    // just before it. Its page is opened even when the answer is Cancel, as the count of three
    // shows.
    answerExitBox(false);
    TestSupport::useCommand(menu, menu->findChild<QAction *>(QStringLiteral("ID_Help_Online_Download")));
    EXPECT_TRUE(menu->isVisible());
    ASSERT_EQ(opened.size(), 3);
    for (const QString &url : opened)
        EXPECT_TRUE(url.startsWith(QStringLiteral("https://"))) << url.toStdString();
    // A set drops duplicates, so three entries mean that no two commands share an address.
    EXPECT_EQ(QSet<QString>(opened.begin(), opened.end()).size(), 3);
    const QList<QStringList> rows = logRows();
    ASSERT_GE(rows.size(), 3);
    // Newest first.
    const QStringList actions{QStringLiteral("最新版ダウンロード"), QStringLiteral("リモート・サポート"),
                              QStringLiteral("テクニック集")};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(rows.at(i).at(2), actions.at(i));
        EXPECT_EQ(rows.at(i).at(3), QStringLiteral("Tavroオンライン"));
    }

    answerExitBox(true);
    TestSupport::useCommand(menu, menu->findChild<QAction *>(QStringLiteral("ID_Help_Online_Download")));
    QApplication::processEvents();
    EXPECT_FALSE(menu);
}

TEST_F(MainMenu, ManualIsLookedForBeforeThePdfProgram)
{
    TestSupport::Script().Expect(QStringLiteral("ユーザーズマニュアルが見つかりません。"), Mb::OK);
    TestSupport::useCommand(menu, menu->findChild<QAction *>(QStringLiteral("ID_Help_Manual")));
    // Comparing the whole list shows that the missing manual is the one thing reported: no second
    // message about a PDF program follows.
    EXPECT_EQ(TestSupport::Script().Texts(), QStringList{QStringLiteral("ユーザーズマニュアルが見つかりません。")});
    EXPECT_EQ(TestSupport::Script().History().first().title, QStringLiteral("ユーザーズマニュアル"));
}

TEST_F(MainMenu, VersionWindowShowsUserComputerAndFolder)
{
    // These checks run while the version window is open inside the command. An ASSERT here leaves
    // the lambda alone, not the test, and would skip the click that closes the window.
    whenShown(QStringLiteral("fSysVer"), [this](QWidget *w) {
        // In the middle of the screen at the size its texts give it.
        EXPECT_TRUE(TestSupport::CentredOnScreen(w));
        auto *list = w->findChild<QListWidget *>(QStringLiteral("lstMessage"));
        ASSERT_EQ(list->count(), 2);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("tester ( TESTPC )"));
        EXPECT_EQ(list->item(1)->text(), QStringLiteral("ｲﾝｽﾄｰﾙDir ") + gAppPath);
        EXPECT_TRUE(w->findChild<QLabel *>(QStringLiteral("lbSystemName"))
                        ->text()
                        .endsWith(QStringLiteral("     Version1.14")));
        // Each link opens its own address and the window stays.
        QStringList targets;
        for (const char *link : {"lbTavroURL", "lbMakerURL"}) {
            auto *label = w->findChild<QLabel *>(QString::fromLatin1(link));
            // The label carries its address in the Tag property, apart from the text it shows; the
            // opener must receive exactly that value.
            targets << label->property("Tag").toString();
            QTest::mouseClick(label, Qt::LeftButton);
        }
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(opened, targets);
        EXPECT_NE(targets.at(0), targets.at(1));
        TestSupport::clickToClose(w, "pbOK");
    });
    TestSupport::useCommand(menu, menu->findChild<QAction *>(QStringLiteral("ID_Help_Version")));
    // Also proves that the handler ran: without it no link would have been clicked and the list
    // would be empty.
    EXPECT_EQ(opened.size(), 2);
    EXPECT_TRUE(menu->isVisible());
}

TEST_F(MainMenu, WithoutRightsThePasswordCommandsAndTheLogViewerRefuse)
{
    auto session = std::make_unique<FakeSession>();
    session->rights = false;
    gSession = std::move(session);
    const struct
    {
        // The ids are plain ASCII, but the titles are Japanese text in UTF-8, hence fromLatin1 for
        // the first and fromUtf8 for the second.
        const char *id, *title;
    } cases[] = {{"ID_Tool_PasWord", "パスワード"},
                 {"ID_Tool_OwnerPassWord", "オーナーパスワード"},
                 {"ID_Tool_LogDisp", "ログ表示"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        TestSupport::Script().Expect(QStringLiteral("選択する権限がありません。"), Mb::OK);
        TestSupport::useCommand(menu, menu->findChild<QAction *>(QString::fromLatin1(c.id)));
        const auto &seen = TestSupport::Script().History().last();
        EXPECT_EQ(seen.title, QString::fromUtf8(c.title));
        EXPECT_EQ(Mb::IconOf(seen.style), int(Mb::Critical));
    }
    // One message for each of the three commands, so a refusal is not followed by a further
    // prompt.
    EXPECT_EQ(TestSupport::Script().History().size(), 3);
    EXPECT_EQ(topLevel(QStringLiteral("fLogView")), nullptr);
}

TEST_F(MainMenu, SearchRunsOnTheDefaultDataSetUntilTheMenuIsBack)
{
    gSession = std::make_unique<FakeSession>();
    AppContext::SetSelectNumber(QStringLiteral("2"));
    gCurrentSyubetu = 4;
    // Tells an opener that never ran from one that ran and saw an empty suffix.
    QString suffixWhileOpen = QStringLiteral("<unset>");
    QPointer<QWidget> search;
    MainMenuWindows::Register(QStringLiteral("pbSerch"), [&](QWidget *) {
        suffixWhileOpen = AppContext::SelectNumber();
        search = new QWidget(nullptr, Qt::Window);
        search->setAttribute(Qt::WA_DeleteOnClose);
        search->show();
        return search.data();
    });
    QTest::mouseClick(menu->findChild<QPushButton *>(QStringLiteral("pbSerch")), Qt::LeftButton);
    EXPECT_EQ(suffixWhileOpen, QString());
    // The suffix stays empty after the opener has returned, for as long as the search window is
    // open, and not just during the call.
    EXPECT_EQ(AppContext::SelectNumber(), QString());
    EXPECT_FALSE(menu->isVisible());
    search->close();
    QApplication::processEvents();
    // The window system activates the menu some time after it is shown, so this polls for it. The
    // suffix is checked once the menu is active again and must then be back at "2".
    QTRY_VERIFY(menu->isActiveWindow());
    EXPECT_EQ(AppContext::SelectNumber(), QStringLiteral("2"));
    MainMenuWindows::Unregister(QStringLiteral("pbSerch"));
}

TEST_F(MainMenu, TabVisitsSevenButtonsAndNeverTheBuildingMaster)
{
    // The openers do nothing; registering them is what enables the buttons, and Tab passes over a
    // disabled button.
    for (const char *name : {"pbEstMast", "pbSerch", "pbPrint", "pbChirashi", "pbAgent", "pbDataMainte"})
        MainMenuWindows::Register(QString::fromLatin1(name), [](QWidget *) { return nullptr; });
    // Enabled as well, so that its absence from the order comes from the tab order itself and not
    // from being disabled.
    MainMenuWindows::Register(QStringLiteral("pbTouMast"), [](QWidget *) { return nullptr; });
    menu->activateWindow();
    menu->findChild<QPushButton *>(QStringLiteral("pbEstMast"))->setFocus();
    QStringList order;
    // The name is noted before Tab is pressed. Seven rounds therefore record seven buttons, and
    // the last Tab leads back to the first, which is checked after the loop.
    for (int i = 0; i < 7; ++i) {
        QWidget *focused = menu->focusWidget();
        ASSERT_NE(focused, nullptr);
        order << focused->objectName();
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    EXPECT_EQ(order, (QStringList{QStringLiteral("pbEstMast"), QStringLiteral("pbSerch"), QStringLiteral("pbPrint"),
                                  QStringLiteral("pbChirashi"), QStringLiteral("pbAgent"),
                                  QStringLiteral("pbDataMainte"), QStringLiteral("pbClose")}));
    EXPECT_EQ(menu->focusWidget()->objectName(), QStringLiteral("pbEstMast"));
    for (const char *name : {"pbEstMast", "pbSerch", "pbPrint", "pbChirashi", "pbAgent", "pbDataMainte", "pbTouMast"})
        MainMenuWindows::Unregister(QString::fromLatin1(name));
}

// Each window button, reached by Tab from the first, opens its window on Enter as on a click.
TEST_F(MainMenu, EnterOnAButtonReachedByTabOpensItsWindow)
{
    const QStringList buttons = {QStringLiteral("pbEstMast"), QStringLiteral("pbSerch"),
                                 QStringLiteral("pbPrint"),   QStringLiteral("pbChirashi"),
                                 QStringLiteral("pbAgent"),   QStringLiteral("pbDataMainte")};
    QStringList opened;
    for (const QString &name : buttons)
        MainMenuWindows::Register(name, [&opened, name](QWidget *) {
            opened << name;
            // With no window returned the menu stays in place, so the next button can be tried at
            // once.
            return nullptr;
        });
    menu->activateWindow();
    // Key presses and focus depend on the active window, and activation arrives with a delay.
    ASSERT_TRUE(QTest::qWaitForWindowActive(menu));
    for (const QString &name : buttons) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(TestSupport::EnterByTab(menu->findChild<QPushButton *>(QStringLiteral("pbEstMast")),
                                            menu->findChild<QPushButton *>(name)));
        // value() gives an empty string for an index out of range, so a button that opened nothing
        // fails the comparison instead of breaking off the program.
        EXPECT_EQ(opened.value(opened.size() - 1), name);
    }
    // The complete list also catches a button that opened its window twice.
    EXPECT_EQ(opened, buttons);
    for (const QString &name : buttons)
        MainMenuWindows::Unregister(name);
}

// A keyboard user sees which picture button holds the keys: reached by Tab it is drawn otherwise than when the
// focus has gone on.
TEST_F(MainMenu, TheButtonTabReachedShowsItHasTheFocus)
{
    MainMenuWindows::Register(QStringLiteral("pbSerch"), [](QWidget *) { return nullptr; });
    // A guard rather than a last line, because each ASSERT below can leave the test early and the
    // registration would stay for later tests.
    const auto unregister = qScopeGuard([] { MainMenuWindows::Unregister(QStringLiteral("pbSerch")); });
    menu->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(menu));
    auto *first = menu->findChild<QPushButton *>(QStringLiteral("pbEstMast"));
    auto *search = menu->findChild<QPushButton *>(QStringLiteral("pbSerch"));
    first->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(TestSupport::TabTo(search));
    const QImage focused = search->grab().toImage();
    QTest::keyClick(search, Qt::Key_Tab);
    // If the focus had not moved on, both pictures would show the same state and the comparison
    // would say nothing about the drawing.
    ASSERT_NE(QApplication::focusWidget(), search);
    EXPECT_NE(search->grab().toImage(), focused);
}

TEST_F(MainMenu, IconDoubleClickMailsOnTheDefaultDataSetAndCloses)
{
    // Route 2 composes nothing: only the notice is shown, and the window closes.
    cPrivateProfile env;
    env.SetFileName(gAppPath + QStringLiteral("B_system/") + gComputerName + QStringLiteral("B_SysEnv.ini"));
    env.SetSectionName(QStringLiteral("Mailer"));
    env.SetKeyName(QStringLiteral("OutlookMode"));
    // The route is set in this computer's file only. That gOutlookMode is 2 at the end shows that
    // the program read it from there.
    env.SetString(QStringLiteral("2"));
    AppContext::SetSelectNumber(QStringLiteral("3"));
    TestSupport::Script().Expect(QStringLiteral("データベースをコルヴェーン株式会社に送信します。"), Mb::OK);
    bool closed = false;
    whenShown(QStringLiteral("fSysVer"), [&](QWidget *w) {
        QTest::mouseDClick(w->findChild<QLabel *>(QStringLiteral("imgIcon")), Qt::LeftButton);
        // Noted inside the handler, right after the double click, so it tells that the double
        // click itself closed the window.
        closed = !w->isVisible();
    });
    TestSupport::useCommand(menu, menu->findChild<QAction *>(QStringLiteral("ID_Help_Version")));
    EXPECT_TRUE(closed);
    EXPECT_EQ(gOutlookMode, 2);
    // The suffix in use before the command is in place again after the mailing.
    EXPECT_EQ(AppContext::SelectNumber(), QStringLiteral("3"));
    ASSERT_EQ(TestSupport::Script().History().size(), 1);
    EXPECT_EQ(TestSupport::Script().History().first().title, QStringLiteral("データベース送信確認"));
}

// Runs without the fixture, so it installs its own opener and takes it away at the end: the lambda
// refers to a local list.
TEST(MainMenuLinks, OnlyHttpAndHttpsReachTheBrowser)
{
    QStringList opened;
    mWebPage::SetOpener([&](const QString &url) {
        opened << url;
        return true;
    });
    for (const char *bad : {"file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/", "mailto:a@b.jp", ""})
        EXPECT_FALSE(mWebPage::Open(QString::fromLatin1(bad))) << bad;
    EXPECT_TRUE(mWebPage::Open(QStringLiteral("http://example.jp/a")));
    // The scheme is compared without regard to case.
    EXPECT_TRUE(mWebPage::Open(QStringLiteral("HTTPS://example.jp/b")));
    // Two entries for two accepted addresses: a refused one is not passed to the opener before
    // false is returned.
    EXPECT_EQ(opened.size(), 2);
    mWebPage::SetOpener({});
}

TEST(MainMenuFonts, TheMenusFontsDrawEveryCharacterOfItsTexts)
{
    gSystemName = QStringLiteral("Tavro-Mizen 売買版");
    fMainMnu m;
    QStringList texts{m.windowTitle()};
    for (QAction *a : m.findChildren<QAction *>())
        texts << a->text();
    for (QMenu *menu : m.findChildren<QMenu *>())
        texts << menu->title();
    // Buttons are taken by their accessible names, and texts not sure to be on a widget at this
    // moment are added by hand below.
    for (QPushButton *b : m.findChildren<QPushButton *>())
        texts << b->accessibleName();
    texts << QStringLiteral("Tavro-Mizen の終了(&C)") << QStringLiteral("未実装");
    const QFont fonts[] = {m.font(), FontHelper::MakeFont(QStringLiteral("ＭＳ Ｐゴシック"), 12, true)};
    for (const QFont &f : fonts) {
        // The raw font stands for one real font, without the substitutes Qt would quietly use
        // while drawing. A character missing from it therefore fails here even if it would still
        // appear on the screen.
        const QRawFont raw = QRawFont::fromFont(f, QFontDatabase::Japanese);
        ASSERT_TRUE(raw.isValid());
        EXPECT_TRUE(raw.familyName().contains(QStringLiteral("Noto Sans CJK"))) << raw.familyName().toStdString();
        for (const QString &t : texts)
            for (const char32_t c : t.toUcs4())
                EXPECT_TRUE(c == U' ' || raw.supportsCharacter(c))
                    << t.toStdString() << " U+" << std::hex << quint32(c);
    }
}

} // namespace
