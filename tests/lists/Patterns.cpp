// The print patterns of the list print and the report context built from them.
#include "lists/cListPatterns.h"
#include "support/TestSupport.h"

#include "core/SysFile.h"
#include "core/TvFile.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"

#include <gtest/gtest.h>

using namespace cListPatterns;
using TestSupport::S;

namespace {
// Widths and positions are fixed at three entries each, so the item at place n has a known width:
// 10, 20 or 30. `paperMode` is written as stored, 0 or -1, while the functions under test are
// called with 0 or 1.
void AddPattern(const cDatabase &db, int code, int kind, int paperMode, int pattern, const QString &name,
                const QString &items, const QString &captions = {})
{
    db.Execute(S("INSERT INTO 一覧表マスタ (区分, 種別, 印刷モード, パターン, パターン名, 設定項目, 設定項目表示名, "
                 "設定項目幅, 設定項目位置) VALUES (?, ?, ?, ?, ?, ?, ?, '10,20,30', '1,2,3')"),
               {code, kind, paperMode, pattern, name, items, captions});
}
} // namespace

TEST(PrintPatterns, ListByCodePaperAndKind)
{
    cDatabase db(MainDb::Acquire());
    db.Execute(S("DELETE FROM 一覧表マスタ"));
    AddPattern(db, 0, 2, 0, 1, S("標準"), S("物件番号"));
    AddPattern(db, 0, 2, 0, 2, S("詳細"), S("物件番号"));
    AddPattern(db, 0, 2, -1, 3, S("B4用"), S("物件番号"));
    AddPattern(db, 6, 0, 0, 1, S("業者"), S("業者名"));
    EXPECT_EQ(LoadPatternList(db, 0, 0, 2), (QList<Entry>{{S("標準"), 1}, {S("詳細"), 2}}));
    // Paper mode 1 in the call finds the row stored with -1.
    EXPECT_EQ(LoadPatternList(db, 0, 1, 2), (QList<Entry>{{S("B4用"), 3}}));
    // The broker lists have no kind.
    EXPECT_EQ(LoadPatternList(db, 6, 0, 4), (QList<Entry>{{S("業者"), 1}}));
    EXPECT_EQ(LoadPatternList(db, 0, 0, 4), (QList<Entry>{{S("デフォルト"), 0}}));

    // The arguments are the number of entries and the remembered index. An index inside the list
    // is kept, and one past the end falls back to 0. With two entries -1 stays -1, meaning no
    // choice, while a single entry is chosen even then.
    EXPECT_EQ(ChooseEntry(2, 1), 1);
    EXPECT_EQ(ChooseEntry(2, 2), 0);
    EXPECT_EQ(ChooseEntry(2, -1), -1);
    EXPECT_EQ(ChooseEntry(1, 5), 0);
    EXPECT_EQ(ChooseEntry(1, -1), 0);
}

TEST(PrintPatterns, ReadsItemsAndLeavesWalkItemsOut)
{
    cDatabase db(MainDb::Acquire());
    db.Execute(S("DELETE FROM 一覧表マスタ"));
    AddPattern(db, 1, 5, -1, 1, S("抜取"), S("物件名,バス,価格"), S("名称,バス,価格"));
    ListReportContext c;
    // After the context come code, kind, paper mode, pattern number and walk mode.
    ASSERT_TRUE(LoadPrintPattern(db, c, 1, 5, 1, 1, 0));
    EXPECT_TRUE(c.PaperMode);
    ASSERT_EQ(c.PrintItems.size(), 3);
    EXPECT_EQ(c.PrintItems[0], (ListPrintItem{S("物件名"), S("名称"), S("10"), S("1")}));
    // The same context is loaded again with walk mode 1. Two items instead of five show that the
    // earlier list is replaced, not extended.
    ASSERT_TRUE(LoadPrintPattern(db, c, 1, 5, 1, 1, 1));
    ASSERT_EQ(c.PrintItems.size(), 2);
    EXPECT_EQ(c.PrintItems[1].FieldName, S("価格"));
    // バス is removed together with its caption, width and position. 価格 therefore keeps 30, its own
    // third width, and does not move up to the 20 of the removed item.
    EXPECT_EQ(c.PrintItems[1].Width, S("30"));
}

TEST(PrintPatterns, FailuresShowTheirMessages)
{
    cDatabase db(MainDb::Acquire());
    db.Execute(S("DELETE FROM 一覧表マスタ"));
    AddPattern(db, 0, 0, 0, 1, S("歩き"), S("バス,徒歩"));
    AddPattern(db, 0, 0, 0, 2, S("空"), S(""));
    ScriptedPrompt &p = TestSupport::Script();
    // Three expectations serve four prompts: the last is marked to repeat and answers both calls
    // that end without items.
    p.Expect(S("パターンが設定されていません。"), Mb::OK);
    p.Expect(S("印刷設定が見つかりません。"), Mb::OK);
    p.Expect(S("印刷項目が１つも設定されていません。"), Mb::OK, true);
    ListReportContext c;
    // Pattern number -1 means nothing is chosen and is reported under its own title, apart from a
    // number that is not stored.
    EXPECT_FALSE(LoadPrintPattern(db, c, 0, 0, 0, -1, 0));
    // The "デフォルト" entry looks for pattern 0, which is not stored.
    EXPECT_FALSE(LoadPrintPattern(db, c, 0, 0, 0, 0, 0));
    EXPECT_FALSE(LoadPrintPattern(db, c, 0, 0, 0, 2, 0));
    // Both items of pattern 1 are walk items, so walk mode 1 leaves nothing to print and the
    // message is the same as for the empty pattern. With walk mode 0 the same pattern loads
    // without a prompt, even though it has no captions.
    EXPECT_FALSE(LoadPrintPattern(db, c, 0, 0, 0, 1, 1));
    EXPECT_TRUE(LoadPrintPattern(db, c, 0, 0, 0, 1, 0));
    const QList<ScriptedPrompt::Seen> &seen = p.History();
    ASSERT_EQ(seen.size(), 4);
    EXPECT_EQ(seen[0].title, S("パターン未設定"));
    EXPECT_EQ(seen[1].title, S("印刷設定読み込みエラー"));
    EXPECT_EQ(seen[2].title, S("印刷項目無し"));
    EXPECT_EQ(seen[3].title, S("印刷項目無し"));
}

TEST(ReportContext, SettingsTitleAndPlacement)
{
    // SetReportContext draws on these global settings, so they have to be filled before it is
    // called. In the placement the third value is the width and the fifth the state, which
    // reappear as 3000 and 2 below.
    gCompanyName = S("東都不動産");
    gTrainName = S("路線");
    gWalkMode = 1;
    gWindowPlacements[20] = WindowPlacement{10, 20, 3000, 4000, 2};
    ListReportContext c;
    SetReportContext(c, 4, S("全て"), S("題"), 1);
    // Code 4 takes no kind text although one is passed; the same text is accepted for code 0.
    EXPECT_TRUE(c.KindText.isEmpty());
    SetReportContext(c, 0, S("全て"), S("題"), 1);
    EXPECT_EQ(c.KindText, S("全て"));
    EXPECT_EQ(c.SoftMode, S("B"));
    EXPECT_EQ(c.CompanyName, S("東都不動産"));
    EXPECT_EQ(c.TrainCaption, S("路線"));
    EXPECT_EQ(c.WalkMode, 1);
    EXPECT_TRUE(c.PaperMode);
    EXPECT_EQ(c.Title, S("題"));
    EXPECT_EQ(c.ReportWidth, 3000);
    EXPECT_EQ(c.ReportState, 2);
    // The report window knows the same record by its own name.
    EXPECT_EQ(&gListPrintInfo, &gListReportContext);
}
