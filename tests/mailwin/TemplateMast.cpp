// The mail-template editor: loading, saving, the change question, the preview and the key list.
#include "core/Cp932.h"
#include "core/ScreenTwips.h"
#include "core/SysFile.h"
#include "core/TvFile.h"
#include "mail/windows/fTemplateMast.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/SysLibForms.h"
#include "ui/cGridView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTreeWidget>
#include <gtest/gtest.h>

using TestSupport::S;
using TestSupport::Script;

#define EXPECT_TEXT(a, b) EXPECT_EQ(QString(a).toStdString(), QString(b).toStdString())

namespace {

class TemplateMast : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir(Folder()).removeRecursively();
        QDir().mkpath(Folder());
        QDir().mkpath(TestSupport::AppDir() + S("B_system"));
        gHomepageColors = HomepageColors{};
        for (const char *name : {"agent_m.txt", "agent_m.html", "agent_parts_m.txt", "agent_parts_m.html",
                                 "agent_k.html", "agent_parts_k.html"})
            Write(QString::fromUtf8(name), QString::fromUtf8(name) + S("\r\n"));
    }
    void TearDown() override { fTemplateMast::SetWriteHook({}); }
    static QString Folder() { return TestSupport::AppDir() + S("B_Temp/TempMail/"); }
    static void Write(const QString &name, const QString &text)
    {
        TestSupport::WriteBytes(Folder() + name, Cp932::Encode(text));
    }
    static QString Read(const QString &name) { return Cp932::Decode(TestSupport::ReadBytes(Folder() + name)); }
    static QString Editor(fTemplateMast &w) { return w.rtbText->toPlainText(); }
    static void Show(fTemplateMast &w)
    {
        w.show();
        QApplication::setActiveWindow(&w);
    }
    // Clicks the tree node of that key as the mouse does.
    static void ClickNode(fTemplateMast &w, const QString &key)
    {
        for (QTreeWidgetItemIterator it(w.treeTemplate); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == key) {
                w.treeTemplate->scrollToItem(*it);
                const QRect r = w.treeTemplate->visualItemRect(*it);
                QTest::mouseClick(w.treeTemplate->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
                return;
            }
        ADD_FAILURE() << key.toStdString();
    }
    // Replaces the editor's text by typing it, as the user edits.
    static void Type(fTemplateMast &w, const QString &text)
    {
        w.rtbText->setFocus();
        w.rtbText->selectAll();
        TestSupport::TypeText(w.rtbText, text);
    }
    static void Click(QPushButton *b) { QTest::mouseClick(b, Qt::LeftButton); }
    static QPoint KeyCell(fTemplateMast &w, const QString &key)
    {
        for (int r = 1; r < w.VsKey->Rows(); ++r)
            if (w.VsKey->TextMatrix(r, 1) == key)
                return w.VsKey->visualRect(w.VsKey->model()->index(r - 1, w.VsKey->LogicalOf(1))).center();
        ADD_FAILURE() << key.toStdString();
        return {};
    }
    static void DoubleClickAt(fTemplateMast &w, QPoint at)
    {
        // A user's double-click comes as a click followed by the double-click event.
        QTest::mouseClick(w.VsKey->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(w.VsKey->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
};

TEST_F(TemplateMast, OpensOnTheListingFrameAndFollowsTheTree)
{
    fTemplateMast w;
    Show(w);
    EXPECT_TEXT(w.CurrentNodeKey(), S("TEXT元付業者向けフレーム"));
    EXPECT_TEXT(Editor(w), S("agent_m.txt\n"));
    EXPECT_FALSE(w.pbPreview->isVisible());
    EXPECT_FALSE(w.pbRefresh->isVisible());
    EXPECT_EQ(w.VsKey->Rows() - 1, 5);
    // A root leads to its first leaf, a group to its frame.
    ClickNode(w, S("HTML"));
    EXPECT_TEXT(w.CurrentNodeKey(), S("HTML元付業者向けフレーム"));
    EXPECT_TEXT(Editor(w), S("agent_m.html\n"));
    EXPECT_TRUE(w.pbPreview->isVisible());
    EXPECT_TRUE(w.pbRefresh->isVisible());
    EXPECT_EQ(w.treeTemplate->topLevelItemCount(), 2);
    int nodes = 0;
    for (QTreeWidgetItemIterator it(w.treeTemplate); *it; ++it)
        ++nodes;
    EXPECT_EQ(nodes, 20);
    // The key list follows the template: the listing brokers' HTML frame offers nine keys.
    EXPECT_EQ(w.VsKey->Rows() - 1, 9);
    ClickNode(w, S("HTML客付業者向け"));
    EXPECT_TEXT(w.CurrentNodeKey(), S("HTML客付業者向けフレーム"));
    EXPECT_TEXT(Editor(w), S("agent_k.html\n"));
}

TEST_F(TemplateMast, ChangeQuestionGuardsUnsavedEdits)
{
    fTemplateMast w;
    Show(w);
    Type(w, S("編集"));
    Script().Expect(S("内容が変更されています。保存しますか？"), Mb::Cancel);
    ClickNode(w, S("HTML元付業者向けフレーム"));
    EXPECT_TEXT(Editor(w), S("編集"));
    EXPECT_TEXT(w.CurrentNodeKey(), S("TEXT元付業者向けフレーム"));
    ASSERT_NE(w.treeTemplate->currentItem(), nullptr);
    EXPECT_EQ(w.treeTemplate->currentItem()->data(0, Qt::UserRole).toString(), S("TEXT元付業者向けフレーム"));
    ASSERT_FALSE(Script().History().isEmpty());
    EXPECT_EQ(Script().History().last().title, S("変更内容保存"));
    EXPECT_EQ(Script().History().last().style, Mb::YesNoCancel | Mb::Question | Mb::DefaultButton3);
    // Yes writes the old template first.
    Script().Expect(S("内容が変更されています。保存しますか？"), Mb::Yes);
    ClickNode(w, S("HTML元付業者向けフレーム"));
    EXPECT_TEXT(Read(S("agent_m.txt")), S("編集\r\n"));
    EXPECT_TEXT(w.CurrentNodeKey(), S("HTML元付業者向けフレーム"));
    // No drops the edit and loads the other template.
    Type(w, S("捨てる"));
    Script().Expect(S("内容が変更されています。保存しますか？"), Mb::No);
    ClickNode(w, S("TEXT元付業者向け物件情報"));
    EXPECT_TEXT(Editor(w), S("agent_parts_m.txt\n"));
    EXPECT_TEXT(Read(S("agent_m.html")), S("agent_m.html\r\n"));
    // Closing with edits asks the same; Cancel keeps the window.
    Type(w, S("別"));
    Script().Expect(S("内容が変更されています。保存しますか？"), Mb::Cancel);
    w.close();
    EXPECT_TRUE(w.isVisible());
    Script().Expect(S("内容が変更されています。保存しますか？"), Mb::No);
    Click(w.pbClose);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TEXT(Read(S("agent_parts_m.txt")), S("agent_parts_m.txt\r\n"));
}

TEST_F(TemplateMast, SaveEndsTheFileWithOneLineEndAndKeepsTheChangeOnFailure)
{
    fTemplateMast w;
    Show(w);
    Type(w, S("A"));
    QTest::keyClick(w.rtbText, Qt::Key_Return);
    for (int i = 0; i < 2; ++i) {
        Script().Expect(S("変更内容を保存します。よろしいですか？"), Mb::Yes);
        Click(w.pbSave);
        EXPECT_TEXT(Read(S("agent_m.txt")), S("A\r\n"));
    }
    EXPECT_FALSE(w.IsChanged());
    // No means nothing is written.
    Type(w, S("B"));
    Script().Expect(S("変更内容を保存します。よろしいですか？"), Mb::No);
    Click(w.pbSave);
    EXPECT_TEXT(Read(S("agent_m.txt")), S("A\r\n"));
    // A failed write leaves the file and the changed state.
    fTemplateMast::SetWriteHook([](const QString &) { return false; });
    Script().Expect(S("変更内容を保存します。よろしいですか？"), Mb::Yes);
    Script().Expect(S("ErrNumber："), Mb::OK);
    Click(w.pbSave);
    ASSERT_FALSE(Script().History().isEmpty());
    EXPECT_EQ(Script().History().last().title, S("変更内容保存"));
    EXPECT_TEXT(Read(S("agent_m.txt")), S("A\r\n"));
    EXPECT_TRUE(w.IsChanged());
    EXPECT_TEXT(w.SavedText(), S("A\n"));
}

TEST_F(TemplateMast, OwnerTemplateFoundWhateverTheLetterCase)
{
    Write(S("agent_o.txt"), S("小文字\r\n"));
    fTemplateMast w;
    Show(w);
    ClickNode(w, S("TEXTオーナー向け"));
    EXPECT_TEXT(w.CurrentNodeKey(), S("TEXTオーナー向けフレーム"));
    EXPECT_TEXT(Editor(w), S("小文字\n"));
    Type(w, S("新"));
    Script().Expect(S("変更内容を保存します。"), Mb::Yes);
    Click(w.pbSave);
    EXPECT_TEXT(Read(S("agent_o.txt")), S("新\r\n"));
    EXPECT_FALSE(QFile::exists(Folder() + S("agent_O.txt")));
    // A missing template is made under the editor's name.
    EXPECT_TEXT(fTemplateMast::GetTemplateFilePath(S("HTMLオーナー向け物件情報")), Folder() + S("agent_parts_O.html"));
}

TEST_F(TemplateMast, PreviewComposesFrameAndPartWithSamples)
{
    Write(S("agent_k.html"), S("<TABLE>[[ %詳細リンクヘッダ% ]][[ %物件情報% ]]</TABLE>"));
    fTemplateMast w;
    Show(w);
    ClickNode(w, S("HTML客付業者向け物件情報"));
    Type(w, S("<TR bgcolor=\"[[ %物件情報背景色% ]]\">[[ %動的リンク% ]]</TR>"));
    Click(w.pbPreview);
    EXPECT_TRUE(w.wbPreview->isVisible());
    EXPECT_TEXT(Read(S("PreviewMailTemplate.html")),
                S("<TABLE><TH><FONT color=\"#FFFFFF\" size=2>詳細</FONT></TH><TR bgcolor=\"#E6E6E6\"><TD "
                  "align=middle><FONT size=2><a href=\"#\">詳細</a></FONT></TD></TR></TABLE>\r\n"));
    // 更新 rebuilds the page from the edits and keeps the preview shown.
    Type(w, S("<TR>[[ %物件情報文字色% ]]</TR>"));
    Click(w.pbRefresh);
    EXPECT_TRUE(w.wbPreview->isVisible());
    EXPECT_TEXT(Read(S("PreviewMailTemplate.html")),
                S("<TABLE><TH><FONT color=\"#FFFFFF\" size=2>詳細</FONT></TH><TR>#000000</TR></TABLE>\r\n"));
    // The frame missing: the preview reports its error and keeps its visibility.
    QFile::remove(Folder() + S("agent_k.html"));
    Script().Expect(S("ErrNumber："), Mb::OK);
    Click(w.pbRefresh);
    ASSERT_FALSE(Script().History().isEmpty());
    EXPECT_EQ(Script().History().last().title, S("プレビュー作成エラー"));
    EXPECT_TRUE(w.wbPreview->isVisible());
    // プレビュー again hides it.
    Write(S("agent_k.html"), S("<TABLE></TABLE>"));
    Click(w.pbPreview);
    EXPECT_FALSE(w.wbPreview->isVisible());
    Click(w.pbPreview);
    // A TEXT template hides the preview, and back on HTML it stays hidden.
    Script().Expect(S("内容が変更されています。"), Mb::No);
    ClickNode(w, S("TEXT元付業者向けフレーム"));
    EXPECT_FALSE(w.wbPreview->isVisible());
    EXPECT_FALSE(w.pbPreview->isVisible());
    ClickNode(w, S("HTML元付業者向けフレーム"));
    EXPECT_FALSE(w.wbPreview->isVisible());
}

TEST_F(TemplateMast, KeyListWritesTheKeyOverTheSelection)
{
    fTemplateMast w;
    Show(w);
    Type(w, S("abcdefg"));
    QTextCursor c = w.rtbText->textCursor();
    c.setPosition(2);
    c.setPosition(5, QTextCursor::KeepAnchor);
    w.rtbText->setTextCursor(c);
    // Below the last key row nothing is written.
    DoubleClickAt(w, QPoint(10, w.VsKey->viewport()->height() - 3));
    EXPECT_TEXT(Editor(w), S("abcdefg"));
    DoubleClickAt(w, KeyCell(w, S("[[ %物件情報% ]]")));
    EXPECT_TEXT(Editor(w), S("ab[[ %物件情報% ]]fg"));
    EXPECT_EQ(w.rtbText->textCursor().position(), 2 + 12);
    EXPECT_FALSE(w.rtbText->textCursor().hasSelection());
}

TEST_F(TemplateMast, TreeKeyListAndCloseAsTheUserMeetsThem)
{
    fTemplateMast w;
    w.show();
    QApplication::setActiveWindow(&w);
    const auto clickNode = [&](const char *key) {
        for (QTreeWidgetItemIterator it(w.treeTemplate); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == S(key)) {
                const QRect r = w.treeTemplate->visualItemRect(*it);
                QTest::mouseClick(w.treeTemplate->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
                return;
            }
        ADD_FAILURE() << key;
    };
    clickNode("HTML元付業者向けフレーム");
    EXPECT_TEXT(w.CurrentNodeKey(), S("HTML元付業者向けフレーム"));
    EXPECT_TRUE(w.pbPreview->isVisible());
    // Typed at the end, then a key double-clicked in the list goes in at the caret.
    w.rtbText->setFocus();
    w.rtbText->moveCursor(QTextCursor::End);
    QTest::keyClicks(w.rtbText, S("x"));
    int row = 0;
    for (int r = 1; r < w.VsKey->Rows(); ++r)
        if (w.VsKey->TextMatrix(r, 1) == S("[[ %物件情報% ]]"))
            row = r;
    ASSERT_GT(row, 0);
    const QPoint at = w.VsKey->visualRect(w.VsKey->model()->index(row - 1, w.VsKey->LogicalOf(1))).center();
    QTest::mouseClick(w.VsKey->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(w.VsKey->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TEXT(Editor(w), S("agent_m.html\nx[[ %物件情報% ]]"));
    // Another leaf with the edit unsaved: Cancel keeps the template and puts the tree back.
    Script().Expect(S("内容が変更されています。保存しますか？"), Mb::Cancel);
    clickNode("TEXT客付業者向けフレーム");
    EXPECT_TEXT(w.CurrentNodeKey(), S("HTML元付業者向けフレーム"));
    EXPECT_EQ(w.treeTemplate->currentItem()->data(0, Qt::UserRole).toString(), S("HTML元付業者向けフレーム"));
    // The title bar's close asks the same; Cancel keeps the window, No drops the edit.
    Script().Expect(S("内容が変更されています。保存しますか？"), Mb::Cancel);
    w.close();
    EXPECT_TRUE(w.isVisible());
    Script().Expect(S("内容が変更されています。保存しますか？"), Mb::No);
    QTest::mouseClick(w.pbClose, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TEXT(Read(S("agent_m.html")), S("agent_m.html\r\n"));
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

} // namespace

namespace {

// A stored placement below the least size opens at it, a place left of or above the screen at its edge, and a
// stored minimized state as normal.
TEST_F(TemplateMast, AStoredPlacementOpensNoSmallerThanTheLeastSize)
{
    gWindowPlacements[28] = WindowPlacement{-300, -45, 1500, 1500, 1};
    fTemplateMast w;
    Show(w);
    const QRect place = SysLib::WindowPlace(&w);
    EXPECT_EQ(place.topLeft(), QPoint(0, 0));
    EXPECT_EQ(place.width(), ScreenTwips::ToPixels(12900));
    EXPECT_EQ(place.height(), ScreenTwips::ToPixels(10500));
    EXPECT_FALSE(w.isMinimized());
    w.close();
    EXPECT_EQ(gWindowPlacements[28].State, 0);
    EXPECT_EQ(gWindowPlacements[28].Width, 12900);
}

} // namespace
