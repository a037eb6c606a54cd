// The masters' carry-overs into 100,000 stored properties: a railway line deleted, a special selection deleted.
#include "masters/cInfoMasters.h"
#include "masters/mCodeRewrite.h"
#include "masters/mEstRail.h"
#include "support/OfficeScale.h"
#include "support/TestSupport.h"

#include "core/AppContext.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cTransaction.h"
#include "data/mItemStruct.h"

#include <gtest/gtest.h>

using TestSupport::S;

TEST(MasterCarryOversAtScale, ALineDeletedMovesEveryLaterLineInEveryPropertyAndBuilding)
{
    TAVRO_SKIP_AT_SANITIZER_SCALE();
    cDatabase db(MainDb::Acquire());
    OfficeScale::Fill(db);
    {
        cTransaction tx(db);
        db.Execute(S("DELETE FROM 共通定義マスタ"));
        db.Execute(S("INSERT INTO 共通定義マスタ (沿線オートNo) VALUES (4)"));
        for (int l = 1; l <= 3; ++l) {
            db.Execute(S("INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示名, 表示順位, レインズ沿線番号, オートNo) "
                         "VALUES (?, ?, ?, ?, '1', 8)"),
                       {l, S("線%1").arg(l), S("線%1").arg(l), l - 1});
            for (int s = 1; s <= 7; ++s)
                db.Execute(
                    S("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示名, 表示順位, レインズ駅番号, HP表示, "
                      "HP表示J) VALUES (?, ?, ?, ?, ?, '1', -1, -1)"),
                    {l, s, S("駅%1").arg(s - 1), S("駅%1").arg(s - 1), s - 1});
        }
        tx.Commit();
    }
    cItemStructPtr before = std::make_shared<cItemStruct>(), after;
    mEstRail::ReadTable(db, before);
    // The copy keeps before as it was read. The deletion is then marked in after alone, which
    // leaves cRailAdjust two different states to compare.
    mItemStruct::CopyItemStruct(before, after);
    cTransaction tx(db);
    // Item counts from 1 and action 4 marks a deletion, so one of the three lines goes and the
    // check below finds two.
    after->GroupItems()->Item(1)->SetAction(4);
    ASSERT_NO_THROW(mEstRail::WriteTable(db, after));
    mEstRail::cRailAdjust run(db, before, after, {});
    ASSERT_NO_THROW(run.DataAdjust());
    tx.Commit();
    EXPECT_EQ(OfficeScale::Count(db, S("SELECT COUNT(*) FROM 沿線マスタ")), 2);
    // Only rows with an edit date other than 旧 count. A NULL date would not, since a comparison
    // with NULL is never true in SQL.
    EXPECT_GT(OfficeScale::Count(db, S("SELECT COUNT(*) FROM B_物件 WHERE 編集日<>'旧'")),
              OfficeScale::kProperties / 2);
}

TEST(MasterCarryOversAtScale, ASpecialSelectionDeletedShiftsEveryPropertysCode)
{
    TAVRO_SKIP_AT_SANITIZER_SCALE();
    cDatabase db(MainDb::Acquire());
    OfficeScale::Fill(db);
    for (int i = 0; i < 4; ++i)
        db.Execute(S("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, ファイル名, HP表示, 表示順番) "
                     "VALUES (0, ?, ?, ?, -1, ?)"),
                   {i, S("特選%1").arg(i), S("tokusen%1").arg(i), i});
    cInfoMasters m;
    m.LoadTokusenItems(db);
    cTransaction tx(db);
    const cSubItemsPtr list = cInfoMasters::List(m.Tokusen(), S("0"))->SubItems();
    // Numbers and orders run from 0 but Item from 1, so this takes 特選0 out and the other three
    // move down one place.
    cInfoMasters::DeleteEntry(list, list->Item(1));
    m.BeginSave();
    ASSERT_NO_THROW(m.SaveTokusenItems(db));
    // The rewrite compares the list as loaded with the list as edited, inside the transaction that
    // saved the list, so both are committed together.
    mCodeRewrite::cCodeRewrite rewrite(db, {0, gAppPath});
    ASSERT_NO_THROW(rewrite.RewriteTokusen(m.TokusenLoaded(), m.Tokusen()));
    tx.Commit();
    // The fixture's codes start "1101": the first selection goes, so kinds 0-2 now start "101".
    EXPECT_EQ(OfficeScale::Count(db, S("SELECT COUNT(*) FROM B_物件 WHERE 種別<=2 AND substr(特選コード,1,3)<>'101'")),
              0);
}
