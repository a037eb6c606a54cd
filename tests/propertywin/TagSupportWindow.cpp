// The HTML tag window: the buttons of each comment, insertion into its target, the colour chooser, the topmost
// setting and the place it reopens at.
#include "core/AppContext.h"
#include "core/cPrivateProfile.h"
#include "property/windows/EstCursors.h"
#include "property/windows/dTagSupport.h"
#include "support/KeyWalk.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using TestSupport::S;
using TestSupport::Script;

namespace {

// Drives the tag window with real clicks and keys and checks the text, the selection and the
// stored settings that result. A test hands a target widget to the static ShowDlg with a comment
// number; the window is then reached through cSingleWindow and its controls by object name, so the
// helpers need ShowDlg to have run first. The targets are members of the fixture and the window is
// unloaded in TearDown, while they still exist. Settings are read back from ini files below
// gAppPath, independently of the window.
class TagSupportWindow : public ::testing::Test
{
protected:
    QLineEdit web;
    QPlainTextEdit editor;

    void SetUp() override
    {
        // The ini files lie in this folder; mkpath also succeeds when it already exists.
        QDir().mkpath(gAppPath + S("B_system"));
        web.setText(S("abcdef"));
        // Start and length, not start and end: characters 2 and 3, "cd", are selected.
        web.setSelection(2, 2);
    }
    void TearDown() override
    {
        cSingleWindow<dTagSupport>::Unload();
        // No event loop runs between tests, so a window released with deleteLater would otherwise
        // live on into the next one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    static QPushButton *Button(int i)
    {
        return cSingleWindow<dTagSupport>::Existing()->findChild<QPushButton *>(QStringLiteral("pbAction(%1)").arg(i));
    }
    static QCheckBox *Topmost()
    {
        return cSingleWindow<dTagSupport>::Existing()->findChild<QCheckBox *>(S("chkAlwayZorder0"));
    }
    static QString WindowTab()
    {
        cPrivateProfile ini;
        ini.SetFileName(gAppPath + S("B_system/B_SysDat.ini"));
        ini.SetSectionName(S("CustomFixedProperty"));
        ini.SetKeyName(S("WindowTab"));
        // A default the window does not write tells an absent key from a stored "0".
        ini.SetDefault(S("missing"));
        return ini.GetString();
    }
    // A click on the box itself, at its tick mark.
    static void ClickTopmost() { QTest::mouseClick(Topmost(), Qt::LeftButton, {}, QPoint(8, Topmost()->height() / 2)); }
    // The labels in button order. isVisibleTo asks whether a button would show with its window, so
    // the result does not depend on the window itself being on screen.
    static QStringList Offered()
    {
        QStringList out;
        for (int i = 0; i < 12; ++i)
            if (Button(i)->isVisibleTo(cSingleWindow<dTagSupport>::Existing()))
                out << Button(i)->text();
        return out;
    }
};

TEST_F(TagSupportWindow, EachTagButtonWrapsTheSelectionAndSelectsItAgain)
{
    dTagSupport::ShowDlg(0, &web);
    ASSERT_TRUE(cSingleWindow<dTagSupport>::IsLoaded());
    EXPECT_EQ(cSingleWindow<dTagSupport>::Existing()->windowTitle(), S("HTMLタグ挿入"));
    EXPECT_TRUE(dTagSupport::IsSame(&web));
    // Button 8 is left out because it asks for a colour first, and button 11 because comment 0
    // does not offer it.
    const struct
    {
        int button;
        const char *opening, *closing;
    } cases[] = {{0, "<b>", "</b>"},
                 {1, "<i>", "</i>"},
                 {2, "<s>", "</s>"},
                 {3, "<u>", "</u>"},
                 {4, "<sup>", "</sup>"},
                 {5, "<sub>", "</sub>"},
                 {6, "<font size=\"+1\">", "</font>"},
                 {7, "<font size=\"-1\">", "</font>"},
                 {9, "<marquee loop=\"0\" behavior=\"scroll\">", "</marquee>"},
                 {10, "<br />", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        // The previous pass left its tags in the box, so each starts from the same text and
        // selection.
        web.setText(S("abcdef"));
        web.setSelection(2, 2);
        QTest::mouseClick(Button(c.button), Qt::LeftButton);
        const QString opening = S(c.opening);
        EXPECT_EQ(web.text(), S("ab") + opening + S("cd") + S(c.closing) + S("ef"));
        EXPECT_EQ(web.selectedText(), S("cd"));
        // The selection moves right by the opening tag's length: 2 + 3 = 5 for <b>. With <br />,
        // which has no closing part, the text becomes "ab<br />cdef" and the selection starts at
        // 8.
        EXPECT_EQ(web.selectionStart(), 2 + opening.size());
        EXPECT_FALSE(dTagSupport::IsAction());
    }
    // Nothing selected: the pair goes in at the caret, which stands between the tags.
    web.setText(S("abcdef"));
    web.setCursorPosition(3);
    QTest::mouseClick(Button(0), Qt::LeftButton);
    EXPECT_EQ(web.text(), S("abc<b></b>def"));
    // Caret 3 plus the three characters of <b>.
    EXPECT_EQ(web.cursorPosition(), 6);
}

// A tag button reached by Tab wraps the selection on Enter as on a click.
TEST_F(TagSupportWindow, EnterOnATagButtonReachedByTabWrapsTheSelection)
{
    dTagSupport::ShowDlg(0, &web);
    QWidget *w = cSingleWindow<dTagSupport>::Existing();
    w->activateWindow();
    // Key focus moves reliably only in an active window, and activation arrives asynchronously.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    for (const auto &[button, wrapped] : {std::pair{1, "ab<i>cd</i>ef"}, {3, "ab<u>cd</u>ef"}}) {
        SCOPED_TRACE(button);
        web.setText(S("abcdef"));
        web.setSelection(2, 2);
        ASSERT_TRUE(TestSupport::EnterByTab(Button(0), Button(button)));
        EXPECT_EQ(web.text(), S(wrapped));
    }
}

TEST_F(TagSupportWindow, ColourComesFromTheChooserAndCancelChangesNothing)
{
    dTagSupport::ShowDlg(0, &web);
    Script().ExpectText(S("色の設定"), S("0x804020"));
    QTest::mouseClick(Button(8), Qt::LeftButton);
    // The chooser's number holds red in its low byte, while HTML writes red first: 0x804020 is
    // blue 80, green 40, red 20, hence #204080.
    EXPECT_EQ(web.text(), S("ab<font color=\"#204080\">cd</font>ef"));
    EXPECT_EQ(web.selectedText(), S("cd"));
    // The chooser's custom colours went back to their file.
    cPrivateProfile inf;
    inf.SetFileName(gAppPath + S("B_system/B_SysInf.ini"));
    inf.SetSectionName(S("ChooseColor"));
    inf.SetKeyName(S("CustColor(0)"));
    inf.SetDefault(S("missing"));
    // Only the key's presence is checked, not which colour it holds.
    EXPECT_NE(inf.GetString(), S("missing"));

    web.setText(S("abcdef"));
    web.setSelection(1, 3);
    Script().ExpectText(S("色の設定"), S("<cancel>"));
    QTest::mouseClick(Button(8), Qt::LeftButton);
    EXPECT_EQ(web.text(), S("abcdef"));
    EXPECT_EQ(web.selectedText(), S("bcd"));
}

TEST_F(TagSupportWindow, EachCommentOffersItsButtonsAndALaterCallRetargets)
{
    dTagSupport::ShowDlg(0, &web);
    EXPECT_TRUE(TestSupport::SameList(Offered(),
                                      {S("太文字"), S("斜体"), S("取消線"), S("下線"), S("上付き"), S("下付き"),
                                       S("文字サイズ大"), S("文字サイズ小"), S("文字色"), S("マーキー"), S("改行")}));
    dTagSupport *first = cSingleWindow<dTagSupport>::Existing();
    editor.setPlainText(S("line1\nline2"));
    QTextCursor c = editor.textCursor();
    // "line1" and its line break take positions 0 to 5, so 6 to 11 spans "line2".
    c.setPosition(6);
    c.setPosition(11, QTextCursor::KeepAnchor);
    // textCursor() returned a copy; the editor's selection changes only when it is set back.
    editor.setTextCursor(c);
    dTagSupport::ShowDlg(1, &editor);
    // The second call keeps the same window and changes its target and its buttons.
    EXPECT_EQ(cSingleWindow<dTagSupport>::Existing(), first);
    EXPECT_TRUE(dTagSupport::IsSame(&editor));
    EXPECT_FALSE(dTagSupport::IsSame(&web));
    EXPECT_TRUE(TestSupport::SameList(Offered(), {S("文字色"), S("改行"), S("点滅")}));
    QTest::mouseClick(Button(11), Qt::LeftButton);
    EXPECT_EQ(editor.toPlainText(), S("line1\n<blink>line2</blink>"));
    EXPECT_EQ(editor.textCursor().selectedText(), S("line2"));
    EXPECT_EQ(web.text(), S("abcdef"));
}

TEST_F(TagSupportWindow, FocusTestKnowsTheWindowAndItsControls)
{
    // Asked before any window exists, the test must answer false.
    EXPECT_FALSE(dTagSupport::IsFocus(&web));
    dTagSupport::ShowDlg(0, &web);
    EXPECT_TRUE(dTagSupport::IsFocus(cSingleWindow<dTagSupport>::Existing()));
    EXPECT_TRUE(dTagSupport::IsFocus(Button(10)));
    EXPECT_TRUE(dTagSupport::IsFocus(Topmost()));
    EXPECT_FALSE(dTagSupport::IsFocus(&web));
    EXPECT_FALSE(dTagSupport::IsFocus(nullptr));
    // The QPointer turns null if the button is destroyed by the unload, so the last check never
    // passes a dangling pointer.
    QPointer<QPushButton> button = Button(10);
    cSingleWindow<dTagSupport>::Unload();
    EXPECT_FALSE(cSingleWindow<dTagSupport>::IsLoaded());
    EXPECT_FALSE(dTagSupport::IsFocus(button));
}

TEST_F(TagSupportWindow, TopmostSettingSurvivesAReopening)
{
    dTagSupport::ShowDlg(0, &web);
    EXPECT_FALSE(Topmost()->isChecked());
    EXPECT_FALSE(cSingleWindow<dTagSupport>::Existing()->windowFlags() & Qt::WindowStaysOnTopHint);
    ClickTopmost();
    EXPECT_TRUE(cSingleWindow<dTagSupport>::Existing()->windowFlags() & Qt::WindowStaysOnTopHint);
    // Qt hides a widget when its window flags are changed, so the window has to be shown again
    // after the switch.
    EXPECT_TRUE(cSingleWindow<dTagSupport>::Existing()->isVisible());
    cSingleWindow<dTagSupport>::Existing()->close(); // the title bar's close
    // Completes a deferred deletion, so that the next ShowDlg builds a new window and must read
    // the setting from the file.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(cSingleWindow<dTagSupport>::IsLoaded());
    EXPECT_EQ(WindowTab(), S("1"));

    dTagSupport::ShowDlg(1, &web);
    EXPECT_TRUE(Topmost()->isChecked());
    EXPECT_TRUE(cSingleWindow<dTagSupport>::Existing()->windowFlags() & Qt::WindowStaysOnTopHint);
    ClickTopmost();
    EXPECT_FALSE(cSingleWindow<dTagSupport>::Existing()->windowFlags() & Qt::WindowStaysOnTopHint);
    cSingleWindow<dTagSupport>::Existing()->close();
    // Read before any deferred deletion runs: the value must be stored by the time close()
    // returns.
    EXPECT_EQ(WindowTab(), S("0"));
}

TEST_F(TagSupportWindow, ReopensWhereItWasClosedAndFirstAtTheTopLeft)
{
    dTagSupport::ShowDlg(0, &web);
    EXPECT_EQ(cSingleWindow<dTagSupport>::Existing()->pos(), QPoint(0, 0));
    cSingleWindow<dTagSupport>::Existing()->move(40, 30);
    cSingleWindow<dTagSupport>::Existing()->close(); // the title bar's close
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    dTagSupport::ShowDlg(0, &web);
    EXPECT_EQ(cSingleWindow<dTagSupport>::Existing()->pos(), QPoint(40, 30));
    // A place off the screen's left side reopens at 0 on that side.
    cSingleWindow<dTagSupport>::Existing()->move(-20, 50);
    // Unloading records the place as closing does: x goes from -20 to 0, while y keeps its 50.
    cSingleWindow<dTagSupport>::Unload();
    dTagSupport::ShowDlg(0, &web);
    EXPECT_EQ(cSingleWindow<dTagSupport>::Existing()->pos(), QPoint(0, 50));
}

TEST(EstCursors, DownArrowIsTheProgramsOwnPicture)
{
    const QCursor c = EstCursors::DownArrow();
    // A cursor built from a picture reports BitmapCursor; a standard system shape would report its
    // own.
    EXPECT_EQ(c.shape(), Qt::BitmapCursor);
    EXPECT_EQ(c.pixmap().size(), QSize(32, 32));
    // The hot spot lies inside the 32 by 32 picture, mid-width and near its lower edge.
    EXPECT_EQ(c.hotSpot(), QPoint(15, 28));
}
} // namespace
