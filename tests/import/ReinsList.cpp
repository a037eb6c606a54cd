// The store of the import list: rows and cells, the count text, and the kind words of free type texts.
#include "core/SysFile.h"
#include "core/TvError.h"
#include "import/cReinsList.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using TestSupport::ErrorOf;
using TestSupport::S;

namespace {

// Checks the list that holds the rows to import, where row 0 carries the captions, so four rows
// count as 3件. Clearing it or laying out its columns brings it back to the caption row alone. The
// text helpers are static and need no list.
TEST(ReinsListStore, RowsCellsAndTheirMarks)
{
    gReinsArea = 0;
    cReinsList list;
    EXPECT_EQ(list.Cols(), 72);
    // Key and caption differ: 管理組合 finds column 68, while its caption 管理組合有無 is no key.
    EXPECT_EQ(list.ColIndex(S("管理組合")), 68);
    EXPECT_EQ(list.TextMatrix(0, 68), S("管理組合有無"));
    EXPECT_EQ(list.ColIndex(S("管理組合有無")), -1);
    list.SetRows(4);
    list.SetTextMatrix(3, 2, S("  ■"));
    list.SetRowData(3, 1);
    list.SetCellBackColor(3, 2, 0xC0FFFF);
    EXPECT_EQ(list.TextMatrix(3, 2), S("  ■"));
    // Reading past the last row gives an empty text, but writing there raises error 381.
    EXPECT_EQ(list.TextMatrix(9, 2), S(""));
    EXPECT_EQ(ErrorOf([&] { list.SetTextMatrix(4, 0, S("x")); }), 381);
    list.ShowRowCount();
    EXPECT_EQ(list.CountText(), S("3件"));
    list.SetChkGet(true);
    EXPECT_EQ(list.ChkGetCaption(), S("全件解除"));

    // Rows taken away lose their marks; the count goes back to "0件".
    list.ClearReinsList();
    EXPECT_EQ(list.Rows(), 1);
    EXPECT_EQ(list.CountText(), S("0件"));
    // Growing to the same size again shows that the old marks do not come back.
    list.SetRows(4);
    EXPECT_EQ(list.TextMatrix(3, 2), S(""));
    EXPECT_EQ(list.RowData(3), 0);
    EXPECT_EQ(list.CellBackColor(3, 2), -1);

    list.SetFileButtonTag(S("x"));
    list.SetupReinsListColumns(true);
    EXPECT_TRUE(list.FileButtonTag().isEmpty());
    EXPECT_EQ(list.Rows(), 1);
}

TEST(ReinsListStore, KindWordsOfTypeTexts)
{
    const std::pair<const char *, const char *> cases[] = {
        {"中古テラスハウス", "売一戸建"},
        {"新築一戸建", "売一戸建"},
        {"中古マンション", "売マンション"},
        {"マンション", "建物全部"},
        {"リゾートマンション", "建物全部"},
        {"公社住宅", "売マンション"},
        {"借地権付売地", "売土地"},
        {"底地権付", "売土地"},
        {"店舗付住宅", "建物全部"},
        {"売アパート", "建物全部"},
        {"住宅", "建物一部"},
        {"", "建物一部"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(cReinsList::MapReinsKindName(S(in)), S(out)) << in;
    // Full-width spaces go, the half-width one stays.
    EXPECT_EQ(cReinsList::RemoveZenkakuSpaces(S("東京都　港区 芝　")), S("東京都港区 芝"));
}

} // namespace
