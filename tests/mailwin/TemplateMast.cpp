// The mail-template editor: loading, saving, the change question, the preview and the key list.
#include "core/Cp932.h"
#include "core/SysFile.h"
#include "mail/windows/fTemplateMast.h"
#include "support/TestSupport.h"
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
};

TEST_F(TemplateMast, OpensOnTheListingFrameAndFollowsTheTree)
{
    fTemplateMast w;
    EXPECT_TEXT(w.CurrentNodeKey(), S("TEXT元付業者向けフレーム"));
    EXPECT_TEXT(Editor(w), S("agent_m.txt\n"));
    EXPECT_FALSE(w.pbPreview->isVisibleTo(&w));
    EXPECT_FALSE(w.pbRefresh->isVisibleTo(&w));
    // A root leads to its first leaf.
    w.treeTemplate_NodeClick(S("HTML"));
    EXPECT_TEXT(w.CurrentNodeKey(), S("HTML元付業者向けフレーム"));
    EXPECT_TEXT(Editor(w), S("agent_m.html\n"));
    EXPECT_TRUE(w.pbPreview->isVisibleTo(&w));
    EXPECT_EQ(w.treeTemplate->topLevelItemCount(), 2);
    int nodes = 0;
    for (QTreeWidgetItemIterator it(w.treeTemplate); *it; ++it)
        ++nodes;
    EXPECT_EQ(nodes, 20);
    // The key list follows the template: the listing brokers' HTML frame offers nine keys.
    EXPECT_EQ(w.VsKey->Rows() - 1, 9);
}

TEST_F(TemplateMast, ChangeQuestionGuardsUnsavedEdits)
{
    fTemplateMast w;
    w.rtbText->setPlainText(S("編集"));
    Script().Expect(S("内容が変更されています。保存しますか？"), Mb::Cancel);
    w.treeTemplate_NodeClick(S("HTML元付業者向けフレーム"));
    EXPECT_TEXT(Editor(w), S("編集"));
    EXPECT_TEXT(w.CurrentNodeKey(), S("TEXT元付業者向けフレーム"));
    EXPECT_EQ(w.treeTemplate->currentItem()->data(0, Qt::UserRole).toString(), S("TEXT元付業者向けフレーム"));
    ASSERT_FALSE(Script().History().isEmpty());
    EXPECT_EQ(Script().History().last().title, S("変更内容保存"));
    EXPECT_EQ(Script().History().last().style, Mb::YesNoCancel | Mb::Question | Mb::DefaultButton3);
    // Yes writes the old template first.
    Script().Expect(S("内容が変更されています。保存しますか？"), Mb::Yes);
    w.treeTemplate_NodeClick(S("HTML元付業者向けフレーム"));
    EXPECT_TEXT(Read(S("agent_m.txt")), S("編集\r\n"));
    EXPECT_TEXT(w.CurrentNodeKey(), S("HTML元付業者向けフレーム"));
    // Closing with edits asks the same; Cancel keeps the window.
    w.show();
    w.rtbText->setPlainText(S("別"));
    Script().Expect(S("内容が変更されています。保存しますか？"), Mb::Cancel);
    w.reject();
    EXPECT_TRUE(w.isVisible());
    Script().Expect(S("内容が変更されています。保存しますか？"), Mb::No);
    w.reject();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TEXT(Read(S("agent_m.html")), S("agent_m.html\r\n"));
}

TEST_F(TemplateMast, SaveEndsTheFileWithOneLineEndAndKeepsTheChangeOnFailure)
{
    fTemplateMast w;
    w.rtbText->setPlainText(S("A\n"));
    for (int i = 0; i < 2; ++i) {
        Script().Expect(S("変更内容を保存します。よろしいですか？"), Mb::Yes);
        w.pbSave_Click();
        EXPECT_TEXT(Read(S("agent_m.txt")), S("A\r\n"));
    }
    EXPECT_FALSE(w.IsChanged());
    // No means nothing is written.
    w.rtbText->setPlainText(S("B"));
    Script().Expect(S("変更内容を保存します。よろしいですか？"), Mb::No);
    w.pbSave_Click();
    EXPECT_TEXT(Read(S("agent_m.txt")), S("A\r\n"));
    // A failed write leaves the file and the changed state.
    fTemplateMast::SetWriteHook([](const QString &) { return false; });
    Script().Expect(S("変更内容を保存します。よろしいですか？"), Mb::Yes);
    Script().Expect(S("ErrNumber："), Mb::OK);
    w.pbSave_Click();
    EXPECT_EQ(Script().History().last().title, S("変更内容保存"));
    EXPECT_TEXT(Read(S("agent_m.txt")), S("A\r\n"));
    EXPECT_TRUE(w.IsChanged());
    EXPECT_TEXT(w.SavedText(), S("A\n"));
}

TEST_F(TemplateMast, OwnerTemplateFoundWhateverTheLetterCase)
{
    Write(S("agent_o.txt"), S("小文字\r\n"));
    fTemplateMast w;
    w.treeTemplate_NodeClick(S("TEXTオーナー向け"));
    EXPECT_TEXT(w.CurrentNodeKey(), S("TEXTオーナー向けフレーム"));
    EXPECT_TEXT(Editor(w), S("小文字\n"));
    w.rtbText->setPlainText(S("新"));
    Script().Expect(S("変更内容を保存します。"), Mb::Yes);
    w.pbSave_Click();
    EXPECT_TEXT(Read(S("agent_o.txt")), S("新\r\n"));
    EXPECT_FALSE(QFile::exists(Folder() + S("agent_O.txt")));
    // A missing template is made under the editor's name.
    EXPECT_TEXT(fTemplateMast::GetTemplateFilePath(S("HTMLオーナー向け物件情報")), Folder() + S("agent_parts_O.html"));
}

TEST_F(TemplateMast, PreviewComposesFrameAndPartWithSamples)
{
    Write(S("agent_k.html"), S("<TABLE>[[ %詳細リンクヘッダ% ]][[ %物件情報% ]]</TABLE>"));
    fTemplateMast w;
    w.treeTemplate_NodeClick(S("HTML客付業者向け物件情報"));
    w.rtbText->setPlainText(S("<TR bgcolor=\"[[ %物件情報背景色% ]]\">[[ %動的リンク% ]]</TR>"));
    w.PreviewTemplate(true);
    EXPECT_TRUE(w.wbPreview->isVisibleTo(&w));
    EXPECT_TEXT(Read(S("PreviewMailTemplate.html")),
                S("<TABLE><TH><FONT color=\"#FFFFFF\" size=2>詳細</FONT></TH><TR bgcolor=\"#E6E6E6\"><TD "
                  "align=middle><FONT size=2><a href=\"#\">詳細</a></FONT></TD></TR></TABLE>\r\n"));
    // The frame missing: the preview reports its error.
    QFile::remove(Folder() + S("agent_k.html"));
    Script().Expect(S("ErrNumber："), Mb::OK);
    w.PreviewTemplate(true);
    EXPECT_EQ(Script().History().last().title, S("プレビュー作成エラー"));
    // A TEXT template hides the preview.
    Script().Expect(S("内容が変更されています。"), Mb::No);
    w.treeTemplate_NodeClick(S("TEXT元付業者向けフレーム"));
    EXPECT_FALSE(w.wbPreview->isVisibleTo(&w));
}

TEST_F(TemplateMast, KeyListWritesTheKeyOverTheSelection)
{
    fTemplateMast w;
    w.rtbText->setPlainText(S("abcdefg"));
    QTextCursor c = w.rtbText->textCursor();
    c.setPosition(2);
    c.setPosition(5, QTextCursor::KeepAnchor);
    w.rtbText->setTextCursor(c);
    int row = 0;
    for (int r = 1; r < w.VsKey->Rows(); ++r)
        if (w.VsKey->TextMatrix(r, 1) == S("[[ %物件情報% ]]"))
            row = r;
    ASSERT_GT(row, 0);
    w.VsKey_DblClick(0);
    EXPECT_TEXT(Editor(w), S("abcdefg"));
    w.VsKey_DblClick(row);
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
