// The property master's quick find: the chosen saved search's profile is copied over the caller's and its SELECT
// is rebuilt from it; nothing chosen gives nothing.
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "search/cSrchFormState.h"
#include "search/mSrchProfile.h"
#include "search/windows/cSavedSearches.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {

TEST(SavedSearches, TheChoiceCopiesItsProfileAndRebuildsItsQuery)
{
    cDatabase db(MainDb::Acquire());
    db.Execute(S(
        "INSERT INTO 検索条件マスタ (番号, タイトル, 物件モード, 物件種別, 並び順, 検索SQL) VALUES (3, 't', -1, 0, 1, "
        "'DELETE FROM B_物件')"));
    QDir().mkpath(TestSupport::AppDir() + S("B_system/find"));
    cSrchFormState form;
    form.SetText(S("txtAddress"), S("渋谷"));
    ASSERT_TRUE(mSrchProfile::WriteSrchItems(mSrchProfile::SavedSearchFile(3), form));
    const QString mine = TestSupport::AppDir() + S("B_system/PC7EstSrchItems.ini");

    cSavedSearches saved;
    saved.Choose = [](cFindList &list) {
        list.Fill();
        list.Current = 0;
        list.Select();
    };
    const QString select = saved.ChooseSavedSearch(mine);
    EXPECT_TRUE(select.startsWith(S("SELECT"))) << select.toStdString();
    EXPECT_FALSE(select.contains(S("DELETE")));
    EXPECT_EQ(TestSupport::ReadBytes(mine), TestSupport::ReadBytes(mSrchProfile::SavedSearchFile(3)));

    saved.Choose = [](cFindList &) {};
    EXPECT_TRUE(saved.ChooseSavedSearch(mine).isEmpty());
}

} // namespace
