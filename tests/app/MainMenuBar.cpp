// The main menu's menu bar chosen with the mouse, as a user reaches its commands: the password set-up, the
// settings window after the program password, the signature master and the template editor, and what each leaves
// of the menu; the work windows of the buttons, each giving the menu back.
#include "app/MenuStart.h"
#include "app/TvMain.h"
#include "app/cPassWord.h"
#include "app/fMainMnu.h"
#include "app/mFeatureWindows.h"
#include "core/Clock.h"
#include "core/cPrivateProfile.h"
#include "support/ProgramRun.h"
#include "support/PromptCheck.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "support/state/AppState.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

using TestSupport::S;
using TestSupport::whenShown;

QWidget *shownTopLevel(const QString &name)
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == name && w->isVisible())
            return w;
    return nullptr;
}

// Opens the menu of that object name on the bar with a click and clicks the entry: what the user does. An entry
// that opens a modal dialog returns when the dialog has closed.
void chooseEntry(QWidget *menu, const char *menuName, const char *entry)
{
    auto *bar = menu->findChild<QMenuBar *>(S("SSActiveToolBars1"));
    auto *popup = menu->findChild<QMenu *>(QString::fromLatin1(menuName));
    ASSERT_TRUE(bar && popup) << menuName;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(popup->menuAction()).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }, 2000)) << menuName;
    QAction *action = popup->findChild<QAction *>(QString::fromLatin1(entry));
    ASSERT_NE(action, nullptr) << entry;
    ASSERT_TRUE(action->isEnabled()) << entry;
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(action).center());
    QApplication::processEvents();
}

class MainMenuBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AppTestState::PrepareMainMenuFolder();
        menu = static_cast<fMainMnu *>(CreateMainMenu());
        menu->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(menu));
    }
    void TearDown() override
    {
        for (const char *id : {"ID_Tool_MailSet", "ID_Tool_EnvironmentSet"})
            MainMenuWindows::Unregister(QString::fromLatin1(id));
        // The windows the menu opened first: while one is open the menu refuses to close.
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != menu)
                w->close();
        QApplication::processEvents();
        if (menu) {
            whenShown(S("dExitBox"), [](QWidget *box) { TestSupport::click(box, "cmdOk"); });
            menu->close();
            QApplication::processEvents();
        }
        gPassWord.reset();
    }

    void choose(const char *menuName, const char *entry) { chooseEntry(menu, menuName, entry); }

    QPointer<fMainMnu> menu;
};

// A window registered for a tool entry, as the settings window and the signature master are: modeless, gone when
// closed.
void registerToolWindow(const char *id, const char *name)
{
    MainMenuWindows::Register(QString::fromLatin1(id), [name](QWidget *) {
        auto *w = new QWidget(nullptr, Qt::Window);
        w->setObjectName(QString::fromLatin1(name));
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        return w;
    });
}

TEST_F(MainMenuBar, ToolWindowsDisableTheMenuUntilClosedFromTheTitleBar)
{
    const struct
    {
        const char *id, *name;
        bool asksPassword;
    } cases[] = {{"ID_Tool_MailSet", "fSignMast", false}, {"ID_Tool_EnvironmentSet", "fInfoWinEx", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.id);
        registerToolWindow(c.id, c.name);
        bool asked = false;
        if (c.asksPassword)
            whenShown(S("dPassInp"), [&](QWidget *dlg) {
                asked = true;
                QTest::keyClicks(dlg->findChild<QLineEdit *>(S("txtInputText")), S("tavro"));
                QTest::keyClick(dlg->findChild<QLineEdit *>(S("txtInputText")), Qt::Key_Return);
            });
        choose("ID_Tool", c.id);
        EXPECT_EQ(asked, c.asksPassword);
        QWidget *opened = shownTopLevel(QString::fromLatin1(c.name));
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_FALSE(menu->isEnabled());
        opened->close();
        QApplication::processEvents();
        EXPECT_TRUE(menu->isEnabled());
        EXPECT_TRUE(menu->isVisible());
    }

    // A cancelled password opens nothing and says nothing of its own.
    registerToolWindow("ID_Tool_EnvironmentSet", "fInfoWinEx");
    whenShown(S("dPassInp"), [](QWidget *dlg) { QTest::keyClick(dlg, Qt::Key_Escape); });
    choose("ID_Tool", "ID_Tool_EnvironmentSet");
    EXPECT_EQ(shownTopLevel(S("fInfoWinEx")), nullptr);
    EXPECT_TRUE(menu->isEnabled());
    EXPECT_TRUE(TestSupport::Script().History().isEmpty());
}

TEST_F(MainMenuBar, SwitchingThePasswordOffOpensTheGuardedWindowsAtOnce)
{
    // パスワード: the change dialog with its on/off part; 解除 asks the password, OK asks to store the change.
    bool hadSwitch = false;
    whenShown(S("dPassChg"), [&](QWidget *dlg) {
        hadSwitch = dlg->findChild<QGroupBox *>(S("fraProperty"))->isVisible();
        whenShown(S("dPassInp"), [](QWidget *inp) {
            EXPECT_EQ(inp->windowTitle(), S("パスワード入力"));
            QTest::keyClicks(inp->findChild<QLineEdit *>(S("txtInputText")), S("tavro"));
            TestSupport::click(inp, "cmdOK");
        });
        TestSupport::click(dlg, "cmdDisable");
        EXPECT_TRUE(dlg->findChild<QPushButton *>(S("cmdEnable"))->isEnabled());
        EXPECT_FALSE(dlg->findChild<QPushButton *>(S("cmdDisable"))->isEnabled());
        TestSupport::Script().Expect(S("変更したパスワード情報を登録します。"), Mb::OK);
        TestSupport::click(dlg, "cmdOK");
    });
    choose("ID_Tool", "ID_Tool_PasWord");
    EXPECT_TRUE(hadSwitch);
    ASSERT_TRUE(gPassWord);
    EXPECT_FALSE(gPassWord->Enabled());
    EXPECT_EQ(gPassWord->Mode(), 0);

    // ログ表示 and 環境設定 now open without a password dialog.
    choose("ID_Tool", "ID_Tool_LogDisp");
    QWidget *viewer = shownTopLevel(S("fLogView"));
    ASSERT_NE(viewer, nullptr);
    EXPECT_FALSE(menu->isVisible());
    viewer->close();
    QApplication::processEvents();
    EXPECT_TRUE(menu->isVisible());
    registerToolWindow("ID_Tool_EnvironmentSet", "fInfoWinEx");
    choose("ID_Tool", "ID_Tool_EnvironmentSet");
    EXPECT_NE(shownTopLevel(S("fInfoWinEx")), nullptr);
    EXPECT_EQ(shownTopLevel(S("dPassInp")), nullptr);
}

TEST_F(MainMenuBar, OwnerPasswordHasNoSwitchAndTheFileCloseEntryAsksToEnd)
{
    bool hadSwitch = true;
    whenShown(S("dPassChg"), [&](QWidget *dlg) {
        hadSwitch = dlg->findChild<QGroupBox *>(S("fraProperty"))->isVisible();
        // Closed from its title bar: nothing is stored.
        dlg->close();
    });
    choose("ID_Tool", "ID_Tool_OwnerPassWord");
    EXPECT_FALSE(hadSwitch);
    ASSERT_TRUE(gPassWord);
    EXPECT_EQ(gPassWord->Mode(), 1);
    EXPECT_TRUE(TestSupport::Script().History().isEmpty());

    auto *close = menu->findChild<QAction *>(S("ID_File_Close"));
    EXPECT_EQ(close->text(), S("Tavro-Mizenの終了(&C)"));
    whenShown(S("dExitBox"), [](QWidget *box) { TestSupport::click(box, "cmdCancel"); });
    choose("ID_File", "ID_File_Close");
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible());
    whenShown(S("dExitBox"), [](QWidget *box) { TestSupport::click(box, "cmdOk"); });
    choose("ID_File", "ID_File_Close");
    QApplication::processEvents();
    EXPECT_FALSE(menu);
}

TEST_F(MainMenuBar, ManualPresentWithoutAPdfProgramSaysSo)
{
    TestSupport::WriteBytes(gAppPath + S("B_help/UsersManualQ7Kap.pdf"), "%PDF-1.4");
    // No program on the search path opens a PDF document.
    const QByteArray path = qgetenv("PATH");
    QTemporaryDir empty;
    qputenv("PATH", QFile::encodeName(empty.path()));
    TestSupport::Script().Expect(S("PDF文書を開けません。"), Mb::OK);
    choose("ID_Help", "ID_Help_Manual");
    qputenv("PATH", path);
    ASSERT_EQ(TestSupport::Script().History().size(), 1);
    const auto &seen = TestSupport::Script().History().first();
    EXPECT_EQ(seen.text, S("PDF文書を開けません。"));
    EXPECT_EQ(seen.title, S("ユーザーズマニュアル"));
    EXPECT_EQ(Mb::IconOf(seen.style), int(Mb::Exclamation));
}

// Answers the exit box (OK or Cancel) whenever it is up, and counts how often it was.
struct ExitBoxWatch
{
    int shown = 0;
    bool ok = true;
    QTimer timer;
    ExitBoxWatch()
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (QWidget *box = shownTopLevel(S("dExitBox"))) {
                ++shown;
                TestSupport::click(box, ok ? "cmdOk" : "cmdCancel");
            }
        });
        timer.start();
    }
};

// While 環境設定 or ひな形・署名 is open the menu is disabled, and its title bar's close neither asks nor ends the
// session; once the window is closed it asks again.
TEST_F(MainMenuBar, TheDisabledMenuRefusesTheWindowManagersCloseWithoutAQuestion)
{
    for (const auto &[id, name] :
         {std::pair{"ID_Tool_MailSet", "fSignMast"}, {"ID_Tool_EnvironmentSet", "fInfoWinEx"}}) {
        SCOPED_TRACE(id);
        registerToolWindow(id, name);
        if (QLatin1String(id) == QLatin1String("ID_Tool_EnvironmentSet"))
            whenShown(S("dPassInp"), [](QWidget *dlg) {
                QTest::keyClicks(dlg->findChild<QLineEdit *>(S("txtInputText")), S("tavro"));
                TestSupport::click(dlg, "cmdOK");
            });
        choose("ID_Tool", id);
        QWidget *opened = shownTopLevel(QString::fromLatin1(name));
        ASSERT_NE(opened, nullptr);
        ASSERT_FALSE(menu->isEnabled());
        ExitBoxWatch exitBox;
        TestSupport::closeFromTitleBar(menu);
        QApplication::processEvents();
        EXPECT_EQ(exitBox.shown, 0);
        ASSERT_TRUE(menu);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_EQ(cSingleWindow<fMainMnu>::Existing(), menu.data());
        opened->close();
        QApplication::processEvents();
        ASSERT_TRUE(menu->isEnabled());
        exitBox.ok = false;
        TestSupport::closeFromTitleBar(menu);
        QApplication::processEvents();
        EXPECT_EQ(exitBox.shown, 1);
        EXPECT_TRUE(menu->isVisible());
    }
}

} // namespace

namespace {

// Steps a user takes, one each tenth of a second, from the program's own event loop; the last one ends it.
struct UserSteps
{
    QList<std::function<void()>> steps;
    int done = 0;
    // Runs the steps in the application's event loop; true when every step ran before the program ended.
    bool Run()
    {
        QTimer timer;
        timer.setInterval(100);
        QObject::connect(&timer, &QTimer::timeout, [this, &timer] {
            if (done >= steps.size()) {
                timer.stop();
                return;
            }
            // A step that asks runs its own loop: the next one waits for it.
            timer.stop();
            steps[done]();
            ++done;
            timer.start();
        });
        timer.start();
        // A step that never returns, or a program that never ends, fails the test instead of holding it.
        QTimer deadline;
        deadline.setSingleShot(true);
        QObject::connect(&deadline, &QTimer::timeout, [] {
            ADD_FAILURE() << "the steps did not end within the deadline";
            QCoreApplication::exit(1);
        });
        deadline.start(120000);
        QApplication::exec();
        return done == steps.size();
    }
};

// A title-bar close of a work window while its question is up (the question's own event loop running), whatever
// the answer, and a close with nothing to ask: the menu comes back and the program goes on until its exit.
TEST(MainMenuWorkWindows, AMasterClosedByItsTitleBarWhileItAsksGivesTheMenuBack)
{
    if (!TestSupport::IsChildRun())
        return TestSupport::RunThisTestInChild({});
    QPointer<fMainMnu> menu = TestSupport::StartToTheMainMenu();
    ASSERT_TRUE(menu);
    // Each question stays up a moment with its event loop running, as a user reads it, before the script answers.
    TestSupport::PromptCheck held([](const QString &, const QString &) {
        QEventLoop loop;
        QTimer::singleShot(150, &loop, &QEventLoop::quit);
        loop.exec();
    });
    QPointer<QWidget> master;
    const auto open = [&] {
        QTest::mouseClick(menu->findChild<QPushButton *>(S("pbEstMast")), Qt::LeftButton);
        master = shownTopLevel(S("fEstMastEx"));
        ASSERT_TRUE(master);
        EXPECT_FALSE(menu->isVisible());
    };
    const auto edit = [&] {
        auto *name = master->findChild<QLineEdit *>(S("txtBukken"));
        ASSERT_NE(name, nullptr);
        name->setFocus();
        QTest::keyClicks(name, S("abc"));
    };
    const auto menuBack = [&] {
        ASSERT_TRUE(menu);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_TRUE(menu->isEnabled());
        EXPECT_FALSE(master && master->isVisible());
    };
    ExitBoxWatch exitBox;
    exitBox.timer.stop();
    UserSteps user;
    user.steps = {
        // Edited, closed by the title bar, はい: the master goes and the menu is back.
        open,
        edit,
        [&] {
            TestSupport::Script().Expect(S("変更内容未登録"), Mb::Yes);
            TestSupport::closeFromTitleBar(master);
        },
        menuBack,
        // いいえ keeps the master and the menu away; 閉じる then, はい: the menu is back.
        open,
        edit,
        [&] {
            TestSupport::Script().Expect(S("変更内容未登録"), Mb::No);
            TestSupport::closeFromTitleBar(master);
            ASSERT_TRUE(master);
            EXPECT_TRUE(master->isVisible());
        },
        [&] { EXPECT_FALSE(menu->isVisible()); },
        [&] {
            TestSupport::Script().Expect(S("変更内容未登録"), Mb::Yes);
            QTest::mouseClick(master->findChild<QPushButton *>(S("pbOperator(9)")), Qt::LeftButton);
        },
        menuBack,
        // Unchanged, closed by the title bar: nothing is asked and the menu is back.
        open,
        [&] { TestSupport::closeFromTitleBar(master); },
        menuBack,
        // The program ends through the menu's exit.
        [&] {
            exitBox.timer.start();
            QTest::mouseClick(menu->findChild<QPushButton *>(S("pbClose")), Qt::LeftButton);
        },
    };
    EXPECT_TRUE(user.Run()) << "the program ended after step " << user.done;
    EXPECT_EQ(exitBox.shown, 1);
    EXPECT_FALSE(menu);
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    for (const QString &command : MainMenuWindows::Commands())
        MainMenuWindows::Unregister(command);
}

// The work windows themselves, as the start-up registers them: each button's window takes the menu's place, and
// closing it gives the menu back, enabled, for the next button.
TEST(MainMenuWorkWindows, EachButtonsWindowGivesTheMenuBackWhenClosed)
{
    TestSupport::AllowUnexpectedPrompts();
    QPointer<fMainMnu> menu = TestSupport::StartToTheMainMenu();
    ASSERT_TRUE(menu);
    QApplication::processEvents();
    for (const char *name : {"pbEstMast", "pbTouMast", "pbSerch", "pbAgent", "pbDataMainte", "pbPrint", "pbChirashi"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(menu);
        auto *button = menu->findChild<QPushButton *>(QString::fromLatin1(name));
        ASSERT_TRUE(button && button->isEnabled());
        QList<QWidget *> before;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible())
                before << w;
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
        QWidget *opened = nullptr;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w->isWindow() && !before.contains(w) && !w->inherits("QMenu"))
                opened = w;
        ASSERT_NE(opened, nullptr);
        EXPECT_FALSE(menu->isVisible()) << opened->objectName().toStdString();
        // The search that the menu opened leaves by its close button only; every other window by its title bar.
        if (opened->objectName() == u"fEstSrchEx") {
            // A new program folder's password is empty.
            whenShown(S("dPassInp"), [](QWidget *dlg) { TestSupport::click(dlg, "cmdOK"); });
            QTest::mouseClick(opened->findChild<QAbstractButton *>(S("pbClose")), Qt::LeftButton);
        } else
            opened->close();
        QApplication::processEvents();
        QApplication::processEvents();
        ASSERT_TRUE(menu);
        EXPECT_TRUE(menu->isVisible()) << opened->objectName().toStdString();
        EXPECT_TRUE(menu->isEnabled());
    }
    // The signature master and the settings window (after the empty password) disable the menu until closed.
    for (const auto &[entry, name] :
         {std::pair{"ID_Tool_MailSet", "fSignMast"}, {"ID_Tool_EnvironmentSet", "fInfoWinEx"}}) {
        SCOPED_TRACE(entry);
        if (QLatin1String(entry) == QLatin1String("ID_Tool_EnvironmentSet"))
            whenShown(S("dPassInp"), [](QWidget *dlg) { TestSupport::click(dlg, "cmdOK"); });
        chooseEntry(menu, "ID_Tool", entry);
        // Closed, the window may be deleted.
        QPointer<QWidget> opened = shownTopLevel(QString::fromLatin1(name));
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(menu->isVisible());
        EXPECT_FALSE(menu->isEnabled());
        opened->close();
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_TRUE(!opened || !opened->isVisible());
        EXPECT_TRUE(menu->isEnabled());
    }
    // The mail template editor is modal over the menu and closes from its title bar.
    bool templateShown = false;
    whenShown(S("fTemplateMast"), [&](QWidget *w) {
        templateShown = true;
        w->close();
    });
    chooseEntry(menu, "ID_Tool", "ID_Tool_TemplateModelSet");
    EXPECT_TRUE(templateShown);
    EXPECT_EQ(shownTopLevel(S("fTemplateMast")), nullptr);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_TRUE(menu->isEnabled());
    whenShown(S("dExitBox"), [](QWidget *box) { TestSupport::click(box, "cmdOk"); });
    menu->close();
    QApplication::processEvents();
    EXPECT_FALSE(menu);
    for (const QString &command : MainMenuWindows::Commands())
        MainMenuWindows::Unregister(command);
}

} // namespace
