// The saved-conditions window: the count waits for a one-shot timer, and the check marks of the lists.
#include "search/windows/SrchIcons.h"
#include "search/windows/fFindList.h"
#include "support/TestSupport.h"

#include <QCheckBox>
#include <QDir>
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

TEST(FindListWindow, CheckMarksAreThirteenPixelsSquare)
{
    for (const char *id : {"ID_CHK_ENABLE", "ID_NOCHK_ENABLE", "ID_CHK_DISABLE"})
        EXPECT_EQ(SrchIcons::Get(S(id)).size(), QSize(13, 13)) << id;
    EXPECT_TRUE(SrchIcons::Get(S("ID_OTHER")).isNull());
    EXPECT_NE(SrchIcons::Get(S("ID_CHK_ENABLE")).toImage(), SrchIcons::Get(S("ID_NOCHK_ENABLE")).toImage());
}

} // namespace
