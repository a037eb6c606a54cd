// The saved-conditions window: the count waits for a one-shot timer, and the check marks of the lists.
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "search/windows/SrchIcons.h"
#include "search/windows/fFindList.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {

TEST(FindListWindow, CountsStartFromAOneShotTimerInChooseModeOnly)
{
    cFindList &list = fFindList::List();
    list.SysPath = TestSupport::AppDir() + S("B_system/");
    QDir().mkpath(list.SysPath + S("find"));
    list.CallMode = 0;
    fFindList w;
    w.findChild<QCheckBox *>(S("chkViewColumn"))->setChecked(true);
    w.SetupWindow();
    EXPECT_EQ(w.windowTitle(), S("検索条件選択"));
    EXPECT_TRUE(w.CountTimer()->isSingleShot());
    EXPECT_EQ(w.CountTimer()->interval(), 100);
    EXPECT_TRUE(w.CountTimer()->isActive());
    EXPECT_EQ(w.Grid()->horizontalHeaderItem(1)->text(), S("該当物件数"));

    list.CallMode = -1;
    fFindList save;
    save.findChild<QCheckBox *>(S("chkViewColumn"))->setChecked(true);
    save.SetupWindow();
    EXPECT_EQ(save.windowTitle(), S("検索条件保存"));
    EXPECT_FALSE(save.CountTimer()->isActive());
}

TEST(FindListWindow, RenameChangesTheTitleOnlyAndMovesWaitForTheCount)
{
    cFindList &list = fFindList::List();
    list.SysPath = TestSupport::AppDir() + S("B_system/");
    QDir().mkpath(list.SysPath + S("find"));
    list.FileName = list.SysPath + S("PCEstSrchItems.ini");
    TestSupport::WriteBytes(list.FileName, "[Items]\r\ntxtAddress=a\r\n");
    list.CallMode = -1;
    list.sql = S("SELECT 1");
    for (const char *title : {"駅近物件", "新築"}) {
        TestSupport::Script().Expect(S("を追加しました。"), Mb::OK);
        ASSERT_TRUE(list.Save(S(title)));
    }
    list.CallMode = 0;
    fFindList w;
    w.SetupWindow();
    ASSERT_EQ(list.Rows.size(), 2);
    list.Current = 0;
    w.AskNewTitle = [](const QString &title) { return title + S("2"); };
    w.pbEdit_Click();
    cDatabase db(MainDb::Acquire());
    EXPECT_EQ(db.Scalar(S("SELECT タイトル FROM 検索条件マスタ WHERE 番号=1")).toString(), S("駅近物件2"));
    EXPECT_EQ(db.Scalar(S("SELECT 表示名 FROM 検索条件マスタ WHERE 番号=1")).toString(), S("駅近物件"));
    EXPECT_EQ(w.Grid()->item(0, 0)->text(), S("駅近物件2"));
    // A title beyond the column is refused.
    w.AskNewTitle = [](const QString &) { return QString(130, QChar(0x3042)); };
    TestSupport::Script().Expect(S("タイトルが長過ぎます。"), Mb::OK);
    w.pbEdit_Click();
    EXPECT_EQ(TestSupport::Script().History().last().title, S("タイトル文字数オーバー"));
    EXPECT_EQ(list.Rows[0].title, S("駅近物件2"));

    list.Counting = true;
    TestSupport::Script().Expect(S("現在 該当物件数 を取得中のため操作できません。"), Mb::OK);
    w.findChild<QPushButton *>(S("pbDown"))->click();
    EXPECT_EQ(TestSupport::Script().History().last().title, S("処理中"));
    EXPECT_EQ(list.Current, 0);
    EXPECT_EQ(list.Rows[0].number, 1);
    list.Counting = false;
}

TEST(FindListWindow, CheckMarksAreThirteenPixelsSquare)
{
    for (const char *id : {"ID_CHK_ENABLE", "ID_NOCHK_ENABLE", "ID_CHK_DISABLE"})
        EXPECT_EQ(SrchIcons::Get(S(id)).size(), QSize(13, 13)) << id;
    EXPECT_TRUE(SrchIcons::Get(S("ID_OTHER")).isNull());
    EXPECT_NE(SrchIcons::Get(S("ID_CHK_ENABLE")).toImage(), SrchIcons::Get(S("ID_NOCHK_ENABLE")).toImage());
}

} // namespace
