// What a user meets first: Qt's own texts in Japanese whatever the locale, one font family for every script, the
// names the desktop knows the program by, the exit box answering Enter and Esc, and every window's labels wide
// enough for their texts at 96 and at 144 dpi.
#include "app/AppIcon.h"
#include "app/ISession.h"
#include "app/TvMain.h"
#include "app/cPassWord.h"
#include "app/dPassChg.h"
#include "app/dPassInp.h"
#include "app/dPassSet.h"
#include "app/fMainMnu.h"
#include "app/fOpening.h"
#include "app/fSysVer.h"
#include "app/mAppSetup.h"
#include "core/AppContext.h"
#include "core/SysFile.h"
#include "core/cPrivateProfile.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "support/state/AppState.h"
#include "ui/FontHelper.h"
#include "ui/QtPrompt.h"
#include "ui/cGridView.h"
#include "ui/cVFCheckGrid.h"
#include "ui/dAboutBox.h"
#include "ui/dColumnsSet.h"
#include "ui/dExitBox.h"
#include "ui/dFileProperties.h"
#include "ui/dFontSet.h"
#include "ui/dItemsEdit.h"
#include "ui/dProgressBox.h"
#include "ui/dSortChgEx.h"
#include "ui/dTextFind.h"
#include "ui/dTextFind2.h"
#include "ui/dVFCheckWin2.h"
#include "ui/fFolderMake.h"
#include "ui/fLogView.h"
#include "ui/fRepear.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGlyphRun>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRawFont>
#include <QScreen>
#include <QTest>
#include <QTextLayout>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

#include "support/ProgramRun.h"

namespace {

// Tests that change the application object (translations, its font) or need an environment set before it
// exists run again in a child process of this test program; the parent only checks that the child passed.
using TestSupport::RunThisTestInChild;

// False in the parent run, true in the child. A test that needs a child opens with this check: the
// parent launches the child and returns, and the child falls through to the real checks.
bool inChild()
{
    return TestSupport::IsChildRun();
}

// Runs act once on the first shown top-level widget that match accepts, from the event loop the caller waits in;
// for Qt's own dialogs, which bear no object name.
void whenShown(std::function<bool(QWidget *)> match, std::function<void(QWidget *)> act)
{
    // On the heap, since it has to outlive this call. It polls every 10 ms and is released after
    // the first match.
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, match, act] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && match(w)) {
                // The timer stops before act runs, so a window that stays open is not acted on
                // twice. It is released with deleteLater because this code runs inside its own
                // timeout signal.
                timer->stop();
                timer->deleteLater();
                act(w);
                // Leaves the loop at once: act may close or delete windows that the list still
                // points to.
                return;
            }
        }
    });
    timer->start();
}

QString cancelOf(const QDialogButtonBox *box)
{
    const QPushButton *b = box ? box->button(QDialogButtonBox::Cancel) : nullptr;
    return b ? b->text() : QStringLiteral("<none>");
}

TEST(FirstDayQtTexts, StandardButtonsAndMenusAreJapaneseUnderTheCLocale)
{
    // The locale variables have to be in place before the application object exists, which a
    // running test can no longer arrange.
    if (!inChild())
        return RunThisTestInChild({{QStringLiteral("LANG"), QStringLiteral("C")},
                                   {QStringLiteral("LC_ALL"), QStringLiteral("C")},
                                   {QStringLiteral("LANGUAGE"), QString()}});
    // Proves the environment took effect. On a Japanese locale, Japanese texts further down would
    // not show that they are independent of the locale.
    ASSERT_EQ(QLocale::system().name(), QStringLiteral("C"));
    EXPECT_GE(mAppSetup::InstallQtTranslations(*qApp), 1) << "qtbase_ja.qm is missing: install qt6-translations-l10n";

    // The program's own message box, and one with Qt's standard buttons.
    auto box =
        QtPrompt::BuildMessageBox(QStringLiteral("保存しますか？"), Mb::OKCancel, QStringLiteral("確認"), nullptr);
    QStringList captions;
    for (QAbstractButton *b : box->buttons())
        captions << b->text();
    EXPECT_TRUE(captions.contains(QStringLiteral("キャンセル"))) << captions.join(u',').toStdString();
    // A plain QMessageBox has no caption of the program's own, so its Cancel text can come only
    // from Qt's translations.
    QMessageBox standard(QMessageBox::Question, QStringLiteral("確認"), QStringLiteral("保存しますか？"),
                         QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(standard.button(QMessageBox::Cancel)->text(), QStringLiteral("キャンセル"));

    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    EXPECT_EQ(cancelOf(&buttons), QStringLiteral("キャンセル"));

    // The prompt service's input box is Qt's dialog with a button box.
    QString inputCancel;
    // Set up before InputBox is called, because that call does not return until the dialog ends.
    // The handler reads the caption first and then rejects the dialog, which gives the call its
    // empty result.
    whenShown([](QWidget *w) { return qobject_cast<QInputDialog *>(w) != nullptr; },
              [&](QWidget *w) {
                  inputCancel = cancelOf(w->findChild<QDialogButtonBox *>());
                  static_cast<QDialog *>(w)->reject();
              });
    QtPrompt prompt;
    EXPECT_FALSE(prompt.InputBox(QStringLiteral("名前"), QStringLiteral("入力"), {}).has_value());
    EXPECT_EQ(inputCancel, QStringLiteral("キャンセル"));

    QLineEdit edit;
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList items;
    // An action's text may carry its shortcut after a tab. The part before the tab is kept, so
    // "コピー(&C)", a tab and "Ctrl+C" become "コピー(&C)".
    for (const QAction *a : menu->actions())
        items << a->text().section(u'\t', 0, 0);
    EXPECT_TRUE(items.contains(QStringLiteral("コピー(&C)"))) << items.join(u',').toStdString();
}

TEST(FirstDayFont, LatinDigitsKanaAndKanjiComeFromOneFamily)
{
    if (!inChild())
        return RunThisTestInChild({});
    // Changes the font of the whole application object, hence the child process.
    mAppSetup::ApplyApplicationFont();
    const QString family = FontHelper::Family(QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(QApplication::font().families().value(0), family);
    QLabel label;
    // Mixes Latin, digits, kanji and half-width kana in one string. A character missing from the
    // font would be drawn from a fallback font and show up as a glyph run with another family
    // name.
    QTextLayout layout(QStringLiteral("Tavro-Mizen 売買版 No.123 ｶﾅ"), label.font());
    layout.beginLayout();
    // Without a line created between beginLayout and endLayout the layout yields no glyph runs.
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    // With no runs the loop after this would pass without checking anything.
    ASSERT_FALSE(runs.isEmpty());
    for (const QGlyphRun &run : runs)
        EXPECT_EQ(run.rawFont().familyName(), family);
}

TEST(FirstDayDesktop, NamesDesktopEntryAndIcon)
{
    if (!inChild())
        return RunThisTestInChild({});
    mAppSetup::SetUp(*qApp);
    EXPECT_EQ(QGuiApplication::desktopFileName(), QStringLiteral("tavro-mizen"));
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("tavro-mizen"));
    const QList<QSize> sizes = QApplication::windowIcon().availableSizes();
    // Each size the icon can be drawn in must be offered by the window icon; further sizes would
    // not fail the test.
    for (int s : AppIcon::Sizes())
        EXPECT_TRUE(sizes.contains(QSize(s, s))) << s;
}

// An X server of its own for a test that reads what a desktop is handed; stopped with the object.
class OwnXServer
{
public:
    // Tries display numbers 90 to 139 and returns true once a server's socket exists. It returns
    // false when Xvfb cannot be started or no number led to a running server.
    bool Start()
    {
        for (int n = 90; n < 140; ++n) {
            // Either the socket or the lock file marks a number as taken, by a running server or
            // by leftovers of one, so both are looked at.
            if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)) ||
                QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            m_name = QStringLiteral(":%1").arg(n);
            m_server.start(QStringLiteral("Xvfb"), {m_name, QStringLiteral("-screen"), QStringLiteral("0"),
                                                    QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                                                    QStringLiteral("tcp")});
            // A failure to launch the program does not depend on the display number, so the
            // remaining numbers are not tried.
            if (!m_server.waitForStarted(5000))
                return false;
            QElapsedTimer waited;
            waited.start();
            // A started process does not accept clients yet. The socket is awaited for up to 10 s
            // in steps of 50 ms, since a child launched earlier could not connect.
            while (waited.elapsed() < 10000 && m_server.state() == QProcess::Running) {
                if (QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(n)))
                    return true;
                QThread::msleep(50);
            }
            // The same QProcess is used for the next number, and it cannot be started again until
            // the previous run has ended.
            m_server.kill();
            m_server.waitForFinished();
        }
        return false;
    }
    // Names a usable display only after Start() has returned true; after a failure it may hold the
    // last number tried.
    QString Name() const { return m_name; }
    ~OwnXServer()
    {
        // Asks the server to end, allows it 5 s, then kills it. The last wait collects the
        // process, so the QProcess member is not destroyed while it still runs.
        m_server.terminate();
        if (!m_server.waitForFinished(5000))
            m_server.kill();
        m_server.waitForFinished();
    }

private:
    QProcess m_server;
    QString m_name;
};

// The title the window manager reads from a window, as the X server holds it.
QString titleOnTheDesktop(const QWidget *w)
{
    QProcess xprop;
    // Runs as a separate client on the DISPLAY this process inherited, so it reads the property
    // from the server and not from Qt's own copy of the title.
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(w->winId()),
                                          QStringLiteral("-notype"), QStringLiteral("_NET_WM_NAME")});
    if (!xprop.waitForFinished(10000))
        return QStringLiteral("<xprop>");
    // _NET_WM_NAME = "…"
    const QString out = QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
    // Takes what lies between the first quote and the closing one: from _NET_WM_NAME = "abc" the
    // mid() leaves abc" and chopped(1) leaves abc. Without a quote the whole output is returned,
    // so a missing property shows in the failure text.
    const qsizetype q = out.indexOf(QLatin1Char('"'));
    return q < 0 ? out : out.mid(q + 1).chopped(1);
}

// Under a window manager a box reads its own title whole, and one given none reads the program's: nothing is
// appended to what the box is given.
TEST(FirstDayDesktop, TheDesktopShowsEachBoxsTitleAsItIsGiven)
{
    if (!inChild()) {
        // Held by the parent while the child runs: the server stops when x goes out of scope,
        // after the child's result is in.
        OwnXServer x;
        ASSERT_TRUE(x.Start()) << "Xvfb did not start";
        return RunThisTestInChild({{QStringLiteral("DISPLAY"), x.Name()}},
                                  {QStringLiteral("-platform"), QStringLiteral("xcb")});
    }
    // On another platform plugin winId() would not be an X window that xprop can look up.
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    mAppSetup::SetUp(*qApp);
    QtPrompt prompt;
    // Sends Prompt::MsgBox to the real Qt box. The object is a local, so the pointer is cleared
    // again at the end of the test.
    Prompt::Set(&prompt);
    const struct
    {
        QString given, shown;
    } cases[] = {
        {QStringLiteral("郵便番号取込"), QStringLiteral("郵便番号取込")},
        {QString(), QStringLiteral("Tavro-Mizen(売買版)")},
    };
    for (const auto &c : cases) {
        QString shown;
        QTimer user;
        // MsgBox blocks in its own event loop, so a timer plays the user. It does nothing until a
        // message box is the active modal window and visible.
        QObject::connect(&user, &QTimer::timeout, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            user.stop();
            // The title is read while the box is still up; the click that follows ends the box and
            // lets MsgBox return.
            shown = titleOnTheDesktop(box);
            QTest::mouseClick(box->buttons().value(0), Qt::LeftButton);
        });
        user.start(50);
        Prompt::MsgBox(QStringLiteral("郵便番号データの取込が終了しました。"), Mb::OKOnly, c.given);
        EXPECT_EQ(shown, c.shown) << c.given.toStdString();
    }
    Prompt::Set(nullptr);
}

TEST(FirstDayIcon, EverySizeIsDrawnOnATransparentCorner)
{
    for (int s : AppIcon::Sizes()) {
        const QImage image = AppIcon::Draw(s);
        EXPECT_EQ(image.size(), QSize(s, s));
        // The corner must be fully transparent and the centre fully opaque; a size of 48 is probed
        // at (0,0) and (24,24).
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << s;
        EXPECT_EQ(qAlpha(image.pixel(s / 2, s / 2)), 255) << s;
    }
}

// The main menu as the start-up leaves it, with a program password.
class FirstDayMenu : public ::testing::Test
{
protected:
    void SetUp() override { AppTestState::PrepareMainMenuFolder(); }
    void TearDown() override
    {
        // The menu goes before the password and session objects are reset, so it does not outlive
        // them. Deleting is harmless if the menu is already gone, as the pointer is then null.
        delete menu.data();
        for (QWidget *w : QApplication::topLevelWidgets())
            w->hide();
        gPassWord.reset();
        gSession.reset();
    }
    // A guarded pointer, because closing the menu may delete it; it then reads as null.
    QPointer<QWidget> menu;
};

// The exit box opens on Cancel: Enter there keeps the program, Tab to OK and Enter ends it, Esc keeps it.
TEST_F(FirstDayMenu, ExitBoxEnterPressesTheFocusedButtonAndEscKeepsTheProgram)
{
    const struct
    {
        QList<Qt::Key> keys;
        bool ends;
    } cases[] = {{{Qt::Key_Return}, false}, {{Qt::Key_Tab, Qt::Key_Return}, true}, {{Qt::Key_Escape}, false}};
    for (const auto &c : cases) {
        // Tells the cases apart in a failure message. Return is 16777220, so Return alone traces
        // as 16777320 and Tab with Return as 16777420.
        SCOPED_TRACE(c.keys.size() * 100 + int(c.keys.last()));
        menu = CreateMainMenu();
        ASSERT_TRUE(menu);
        QString focused;
        bool ignored = false;
        // Registered before menu->close(), which brings up the box this handler answers.
        TestSupport::whenShown(QStringLiteral("dExitBox"), [&](QWidget *box) {
            QWidget *f = box->focusWidget();
            focused = f ? f->objectName() : QString();
            const QPointer<QWidget> still(box);
            // The focus is looked up again for each key: Tab moves it from Cancel to OK, and
            // Return must then go to OK. The guard stops the loop once a key has closed the box.
            for (const Qt::Key key : c.keys)
                if (still && still->isVisible())
                    QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, key);
            // A box that did not answer the keys is closed, so the test fails instead of waiting.
            QTimer::singleShot(300, [still, &ignored] {
                if (still && still->isVisible()) {
                    ignored = true;
                    still->close();
                }
            });
        });
        menu->close();
        QApplication::processEvents();
        EXPECT_FALSE(ignored);
        EXPECT_EQ(focused, QStringLiteral("cmdCancel"));
        // The program counts as ended when the menu is either deleted or merely hidden.
        EXPECT_EQ(!menu || !menu->isVisible(), c.ends);
        // A menu that was kept must be usable again once the box is gone.
        if (menu && menu->isVisible()) {
            EXPECT_TRUE(menu->isEnabled());
        }
        delete menu.data();
    }
}

// A window under test and what puts it away again.
struct Shown
{
    QWidget *window = nullptr;
    // Called after measuring. It deletes, hides or closes the window according to who owns it, so
    // callers must not delete the window themselves.
    std::function<void()> done;
};

// For windows made with new: shows w and hands its deletion to done. Shared single windows are not
// passed here, since deleting them is not the caller's business.
template <typename W> Shown owned(W *w)
{
    w->show();
    return {w, [w] { delete w; }};
}

// The labels whose text is wider than the label, as "window/label: text (text width > label width)".
QStringList clippedLabels(QWidget *window)
{
    QApplication::processEvents();
    // Painting the window offscreen lays out and polishes every control first.
    (void)window->grab();
    QStringList clipped;
    for (const QLabel *l : window->findChildren<QLabel *>()) {
        // Hidden labels and labels without text cannot show a clipped text, so they are passed
        // over.
        if (!l->isVisibleTo(window) || l->text().isEmpty())
            continue;
        // A wrapping label may be narrower than its text on one line, so its width need is set to
        // 0 and its height is tested instead. A plain label with a hint of 120 in a width of 100
        // is reported as (120 > 100).
        const int need = l->wordWrap() ? 0 : l->sizeHint().width();
        const bool tooNarrow = need > l->width();
        // For a wrapping label the two figures in the report are heights: a text needing 48 at the
        // label's width, in a label 32 high, gives (48 > 32).
        const bool tooLow = l->wordWrap() && l->heightForWidth(l->width()) > l->height();
        if (tooNarrow || tooLow)
            clipped << QStringLiteral("%1/%2: %3 (%4 > %5)")
                           .arg(window->objectName(), l->objectName(), l->text())
                           .arg(tooNarrow ? need : l->heightForWidth(l->width()))
                           .arg(tooNarrow ? l->width() : l->height());
    }
    return clipped;
}

class FirstDayLabels : public FirstDayMenu, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(FirstDayLabels, NoWindowClipsALabel)
{
    const QString mode = QString::fromLatin1(GetParam());
    if (!inChild()) {
        QList<std::pair<QString, QString>> env;
        // Qt reads the scale factor when the application is created, so it is handed to the child
        // through the environment. The other mode adds nothing.
        if (mode == QLatin1String("Scale150"))
            env << std::pair{QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("1.5")};
        return RunThisTestInChild(env);
    }
    mAppSetup::ApplyApplicationFont();
    gPixelUnit = AppContext::ScreenPixelUnit();
    if (mode == QLatin1String("Scale150")) {
        // Confirms that the factor was taken up: 96 dpi times 1.5 is 144. Otherwise the second
        // mode would silently measure the first one again.
        ASSERT_DOUBLE_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.5);
    }
    TestSupport::AllowUnexpectedPrompts();
    // A fixed list of faces keeps the font dialog's contents independent of the fonts installed on
    // the machine. It has to be set before that dialog is opened.
    dFontSet::SetFaceSource([] { return QStringList{QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("ＭＳ 明朝")}; });
    const QString file = gAppPath + QStringLiteral("B_system/B_SysDat.ini");

    // Holds openers and not windows, so a window is built only when its turn comes. The names
    // serve the failure trace alone.
    const QList<std::pair<const char *, std::function<Shown()>>> windows = {
        {"fMainMnu",
         [this] {
             // Kept in the fixture's member, so done is empty and TearDown deletes the menu.
             menu = CreateMainMenu();
             return Shown{menu, [] {}};
         }},
        {"fOpening", [] { return owned(new fOpening); }},
        {"fSysVer", [] { return owned(new fSysVer); }},
        {"dPassInp", [] { return owned(new dPassInp); }},
        {"dPassSet", [] { return owned(new dPassSet); }},
        {"dPassChg", [] { return owned(new dPassChg); }},
        {"fLogView",
         [] {
             // The month without a log shows the viewer's big message, once its first load has run.
             Shown s = owned(new fLogView);
             const QWidget *message = s.window->findChild<QWidget *>(QStringLiteral("frmMessage"));
             // Hidden labels are skipped when measuring, so without this wait the message could go
             // unchecked.
             EXPECT_TRUE(QTest::qWaitFor([message] { return message->isVisible(); }, 5000));
             return s;
         }},
        {"dExitBox",
         [] {
             auto *w = new dExitBox;
             // Title and size are settled before owned() shows the box.
             w->setWindowTitle(QStringLiteral("Tavro-Mizen 売買版"));
             w->adjustSize();
             return owned(w);
         }},
        {"dAboutBox",
         [] {
             dAboutBox::ShowWindow(QStringLiteral("データベースを最適化しています。\nしばらくお待ちください。"), {}, 0);
             // The box is created inside ShowWindow, so its pointer is fetched afterwards, and it
             // is put away through its own CloseWindow.
             return Shown{cSingleWindow<dAboutBox>::Existing(), [] { dAboutBox::CloseWindow(); }};
         }},
        {"dProgressBox",
         [] {
             dProgressBox &box = cSingleWindow<dProgressBox>::Get();
             box.OpenWindow(nullptr, QStringLiteral("物件データを読み込んでいます..."), 100, QStringLiteral("処理中"),
                            true);
             return Shown{box.Window(), [&box] { box.CloseWindow(); }};
         }},
        {"dColumnsSet", [] { return owned(new dColumnsSet); }},
        {"dFileProperties", [file] { return owned(new dFileProperties(file)); }},
        {"dFontSet", [] { return owned(new dFontSet); }},
        {"dItemsEdit", [] { return owned(new dItemsEdit); }},
        {"dSortChgEx", [] { return owned(new dSortChgEx); }},
        {"dTextFind",
         [] {
             dTextFind *w = &cSingleWindow<dTextFind>::Get();
             // The cast selects QWidget's plain show(), whatever dTextFind itself declares under
             // that name.
             static_cast<QWidget *>(w)->show();
             return Shown{w, [w] { w->hide(); }};
         }},
        {"dTextFind2", [] { return owned(new dTextFind2); }},
        {"dVFCheckWin2",
         [] {
             dVFCheckWin2 &w = cSingleWindow<dVFCheckWin2>::Get();
             w.show();
             // Hidden and not deleted, because the instance belongs to cSingleWindow.
             return Shown{&w, [&w] { w.hide(); }};
         }},
        {"fFolderMake", [] { return owned(new fFolderMake); }},
        {"fRepear", [] { return owned(new fRepear); }},
        {"QtPrompt",
         [] {
             auto box = QtPrompt::BuildMessageBox(QStringLiteral("物件データを削除します。\nよろしいですか？"),
                                                  Mb::YesNoCancel | Mb::Question, QStringLiteral("物件削除"), nullptr);
             // Ownership passes from the smart pointer to owned(), whose done deletes the box. It
             // is shown without exec(), so the loop is not blocked waiting for an answer.
             QMessageBox *w = box.release();
             w->setObjectName(QStringLiteral("QtPromptBox"));
             return owned(w);
         }},
    };
    for (const auto &[name, open] : windows) {
        SCOPED_TRACE(name);
        Shown s = open();
        ASSERT_NE(s.window, nullptr);
        // An EXPECT, so one clipped window does not keep done() from running or the remaining
        // windows from being measured.
        const QStringList clipped = clippedLabels(s.window);
        EXPECT_TRUE(clipped.isEmpty()) << clipped.join(u'\n').toStdString();
        s.done();
    }
}

// The strings choose the mode as well as the test's name: "Scale150" is compared in the test body,
// so renaming it here alone would drop the scaling. The generator's names must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Resolutions, FirstDayLabels, ::testing::Values("Dpi96", "Scale150"),
                         [](const ::testing::TestParamInfo<const char *> &info) { return std::string(info.param); });

} // namespace
