// The folder tree dialog and the mail-box folder helpers it builds on.
#include "core/AppContext.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/fFolderMake.h"
#include "ui/mMailFolders.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using TestSupport::click;
using TestSupport::whenShown;

QString selectedKey(QWidget *dlg)
{
    QTreeWidgetItem *it = dlg->findChild<QTreeWidget *>(QStringLiteral("ssTree"))->currentItem();
    return it ? it->data(0, mMail::KeyRole).toString() : QString();
}

QStringList childNames(QTreeWidgetItem *node)
{
    QStringList names;
    for (int i = 0; i < node->childCount(); ++i)
        names << node->child(i)->text(0);
    names.sort();
    return names;
}

// Clicks the tree's node as the user selects it, scrolled into sight first.
void clickNode(QTreeWidget *tree, QTreeWidgetItem *node)
{
    ASSERT_NE(node, nullptr);
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    EXPECT_EQ(tree->currentItem(), node);
}

// Types the name over the box's text; the Tab key moves on, so a tab reaches the box only by a paste.
void typeName(QLineEdit *box, const QString &name)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    if (name.contains(u'\t')) {
        QApplication::clipboard()->setText(name);
        QTest::keySequence(box, QKeySequence::Paste);
    } else {
        TestSupport::TypeText(box, name);
    }
    EXPECT_EQ(box->text(), name);
}

class FolderTree : public ::testing::Test
{
protected:
    void SetUp() override
    {
        root = gAppPath + QStringLiteral("B_FileManager/123/");
        for (const char *d : {"資料/図面", "写真", "tmp/中"})
            QDir().mkpath(root + QString::fromUtf8(d));
        dlg.SetLoadMode(1);
        dlg.SetCallFormMode(1);
        dlg.SetUseDocMode(0);
        dlg.SetFolderNumber(QStringLiteral("123/"));
        dlg.SetFolderName(root + QStringLiteral("資料/図面/"));
    }
    // Types the name and presses OK; answers each scripted message, then leaves with Cancel when asked.
    // The node of that folder is clicked first when given.
    void createIn(const QString &name, bool cancelAfter, const QString &folder = {})
    {
        whenShown(QStringLiteral("fFolderMake"), [=, this](QWidget *w) {
            seenKey = selectedKey(w);
            if (!folder.isEmpty()) {
                auto *tree = w->findChild<QTreeWidget *>(QStringLiteral("ssTree"));
                clickNode(tree, mMail::FindNode(tree, folder));
            }
            auto *box = w->findChild<QLineEdit *>(QStringLiteral("txtFolderName"));
            typeName(box, name);
            if (!cancelAfter) {
                TestSupport::clickToClose(w, "pbOK");
                return;
            }
            click(w, "pbOK");
            stillOpen = w->isVisible();
            EXPECT_EQ(box->text(), name);
            TestSupport::clickToClose(w, "pbCancel");
        });
        dlg.exec();
    }
    QString root;
    fFolderMake dlg;
    QString seenKey;
    bool stillOpen = false;
};

TEST_F(FolderTree, OpensDownToTheCallersFolderAndCreatesTheTrimmedName)
{
    QStringList top;
    QString rootText;
    whenShown(QStringLiteral("fFolderMake"), [&](QWidget *w) {
        auto *tree = w->findChild<QTreeWidget *>(QStringLiteral("ssTree"));
        rootText = tree->topLevelItem(0)->text(0);
        top = childNames(tree->topLevelItem(0));
    });
    createIn(QStringLiteral("  新しい図面　"), false);
    EXPECT_EQ(rootText, QStringLiteral("123"));
    EXPECT_EQ(top, (QStringList{QStringLiteral("写真"), QStringLiteral("資料")})); // "tmp" is never shown
    EXPECT_EQ(seenKey, root + QStringLiteral("資料/図面/"));
    EXPECT_TRUE(dlg.MakeFolder());
    // Half-width blanks are trimmed; the full-width one belongs to the name.
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("資料/図面/新しい図面　")).isDir());

    // The folder the user clicks in the tree receives the new one.
    createIn(QStringLiteral("外観"), false, root + QStringLiteral("写真/"));
    EXPECT_TRUE(dlg.MakeFolder());
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("写真/外観")).isDir());
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("資料/図面/外観")));

    // A folder that no longer exists: the tree opens as far as the path goes.
    dlg.SetFolderName(root + QStringLiteral("写真/消えた/"));
    whenShown(QStringLiteral("fFolderMake"), [&](QWidget *w) {
        seenKey = selectedKey(w);
        w->close();
    });
    dlg.exec();
    EXPECT_EQ(seenKey, root + QStringLiteral("写真/"));
    // The close box returns no folder, whatever the last showing made.
    EXPECT_FALSE(dlg.MakeFolder());
}

TEST_F(FolderTree, EnterMovesFromTheNameToOkAndEnterOnAButtonPressesIt)
{
    QString focusAfterName;
    whenShown(QStringLiteral("fFolderMake"), [&](QWidget *w) {
        QApplication::setActiveWindow(w);
        auto *box = w->findChild<QLineEdit *>(QStringLiteral("txtFolderName"));
        box->setFocus();
        box->insert(QStringLiteral("打合せ")); // typed through the input method
        QTest::keyClick(box, Qt::Key_Return);
        focusAfterName = w->focusWidget() ? w->focusWidget()->objectName() : QString();
        QTest::keyClick(w->findChild<QPushButton *>(QStringLiteral("pbOK")), Qt::Key_Return);
        if (w->isVisible())
            w->close(); // Enter pressed nothing: the test fails instead of waiting
    });
    dlg.exec();
    EXPECT_EQ(focusAfterName, QStringLiteral("pbOK"));
    EXPECT_TRUE(dlg.MakeFolder());
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("資料/図面/打合せ")).isDir());

    // Enter on Cancel leaves without a folder.
    whenShown(QStringLiteral("fFolderMake"), [&](QWidget *w) {
        QApplication::setActiveWindow(w);
        auto *box = w->findChild<QLineEdit *>(QStringLiteral("txtFolderName"));
        box->setFocus();
        box->insert(QStringLiteral("要らない"));
        auto *cancel = w->findChild<QPushButton *>(QStringLiteral("pbCancel"));
        cancel->setFocus();
        QTest::keyClick(cancel, Qt::Key_Return);
        if (w->isVisible())
            w->close();
    });
    EXPECT_EQ(dlg.exec(), int(QDialog::Rejected));
    EXPECT_FALSE(dlg.MakeFolder());
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("資料/図面/要らない")));
}

TEST_F(FolderTree, RefusedNamesKeepTheDialogOpen)
{
    QFile plain(root + QStringLiteral("資料/メモ"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const struct
    {
        const char *name;
        const char *message;
        const char *title;
        int icon;
    } cases[] = {
        {"   ", "作成するフォルダ名を入力してください。", "フォルダ名未入力", Mb::Exclamation},
        {"a:b", "フォルダ名に使用できない記号が含まれています。\n/\\*<>$,:?|'[]!#()\"", "フォルダ名使用不可",
         Mb::Critical},
        {"a\tb", "フォルダ名に使用できない記号が含まれています。", "フォルダ名使用不可", Mb::Critical},
        {"図面", "既に同じフォルダが存在します。\n違う名前に変更してください。", "フォルダ同一名称", Mb::Exclamation},
        {"メモ", "フォルダを作成できませんでした。", "フォルダ作成失敗", Mb::Critical},
    };
    dlg.SetFolderName(root + QStringLiteral("資料/"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TestSupport::Script().Expect(QString::fromUtf8(c.message), Mb::OK);
        createIn(QString::fromUtf8(c.name), true);
        EXPECT_TRUE(stillOpen);
        EXPECT_FALSE(dlg.MakeFolder());
        const auto &seen = TestSupport::Script().History().last();
        EXPECT_TRUE(seen.text.startsWith(QString::fromUtf8(c.message)));
        EXPECT_EQ(seen.title, QString::fromUtf8(c.title));
        EXPECT_EQ(Mb::IconOf(seen.style), c.icon);
    }
    EXPECT_TRUE(QFileInfo(root + QStringLiteral("資料/メモ")).isFile());
    EXPECT_EQ(TestSupport::Script().History().size(), 5);
}

TEST_F(FolderTree, MoveModeRefusesTheMailBoxItself)
{
    QDir().mkpath(gAppPath + QStringLiteral("B_Mail/box/受信フォルダ"));
    QDir().mkpath(gAppPath + QStringLiteral("B_Mail/box/削除済"));
    dlg.SetLoadMode(2);
    dlg.SetCallFormMode(0);
    dlg.SetMailFolder(QStringLiteral("B_Mail/box/"));
    dlg.SetFolderName(QString());
    TestSupport::Script().Expect(QStringLiteral("メールBoxには移動できません。"), Mb::OK);
    QString caption, rootText;
    bool nameShown = true;
    whenShown(QStringLiteral("fFolderMake"), [&](QWidget *w) {
        caption = w->windowTitle();
        nameShown = w->findChild<QLineEdit *>(QStringLiteral("txtFolderName"))->isVisible();
        auto *tree = w->findChild<QTreeWidget *>(QStringLiteral("ssTree"));
        rootText = tree->topLevelItem(0)->text(0);
        clickNode(tree, tree->topLevelItem(0));
        click(w, "pbOK");
        EXPECT_TRUE(w->isVisible());
        clickNode(tree, mMail::FindNode(tree, gAppPath + QStringLiteral("B_Mail/box/削除済/")));
        click(w, "pbOK");
    });
    dlg.exec();
    EXPECT_EQ(caption, QStringLiteral("フォルダ移動"));
    EXPECT_EQ(rootText, QStringLiteral("メールBox"));
    EXPECT_FALSE(nameShown);
    EXPECT_EQ(dlg.MoveFolder(), gAppPath + QStringLiteral("B_Mail/box/削除済/"));
}

TEST(MailFolders, ChildrenWithTheirPicturesAndExpanders)
{
    const QString base = gAppPath + QStringLiteral("box/");
    for (const char *d :
         {"削除済", "迷惑メール", "未送信フォルダ", "送信済フォルダ", "受信フォルダ/2024", "作業", "tmp"})
        QDir().mkpath(base + QString::fromUtf8(d));
    QTreeWidget tree;
    QTreeWidgetItem *root = mMail::AddNode(&tree, nullptr, base, QStringLiteral("メールBox"), QStringLiteral("FOLDER"),
                                           QStringLiteral("OPEN_FOLDER"));
    mMail::AddFolderNodes(&tree, root);
    const struct
    {
        const char *name, *picture, *open;
        bool expander;
    } cases[] = {
        {"削除済", "DUSTBOX", "DUSTBOX", false},
        {"迷惑メール", "TROUBLE", "TROUBLE", false},
        {"未送信フォルダ", "NON_SEND", "NON_SEND", false},
        {"送信済フォルダ", "SEND", "SEND", false},
        {"受信フォルダ", "RCV_FOLDER", "RCV_FOLDER", true},
        {"作業", "FOLDER", "OPEN_FOLDER", false},
    };
    EXPECT_EQ(root->childCount(), 6);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTreeWidgetItem *node = mMail::FindNode(&tree, base + QString::fromUtf8(c.name) + u'/');
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->text(0), QString::fromUtf8(c.name));
        EXPECT_EQ(node->data(0, mMail::PictureRole).toString(), QString::fromLatin1(c.picture));
        EXPECT_EQ(node->data(0, mMail::ExpandedPictureRole).toString(), QString::fromLatin1(c.open));
        EXPECT_EQ(node->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator, c.expander);
        EXPECT_EQ(mMail::HasSubFolders(base + QString::fromUtf8(c.name)), c.expander);
    }

    // Expanding along a path needs the tree's own expand handling to load each level; it stops where it ends.
    QObject::connect(&tree, &QTreeWidget::itemExpanded, [&](QTreeWidgetItem *n) {
        if (n->childCount() == 0)
            mMail::AddFolderNodes(&tree, n);
    });
    mMail::ExpandFolderPath(&tree, QStringLiteral("受信フォルダ/2024/無い/"), base);
    ASSERT_NE(tree.currentItem(), nullptr);
    EXPECT_EQ(tree.currentItem()->data(0, mMail::KeyRole).toString(), base + QStringLiteral("受信フォルダ/2024/"));
    // A folder that cannot be read adds nothing.
    QTreeWidgetItem *ghost = mMail::AddNode(&tree, nullptr, gAppPath + QStringLiteral("none/"), QStringLiteral("x"),
                                            QStringLiteral("FOLDER"), QStringLiteral("OPEN_FOLDER"));
    mMail::AddFolderNodes(&tree, ghost);
    EXPECT_EQ(ghost->childCount(), 0);
}

} // namespace
