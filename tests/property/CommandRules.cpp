// The rules behind the property master's command buttons.
#include "core/AppContext.h"
#include "property/cEstCommandRules.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>

using TestSupport::S;

namespace {

TEST(CommandRules, ListEditorsFollowTheKindWhereTheListDoes)
{
    struct Case
    {
        // The index stands for the command and the kind for the property's kind; mode is the list
        // to edit. Index 5 gives 15 for kind 0 but 16 for kinds 1 and 4. Where there is no list,
        // mode is -1 and the title empty.
        int index, kind, mode;
        const char *title;
    } cases[] = {
        {5, 0, 15, "駐車場設定"},
        {5, 1, 16, "駐車場設定"},
        {5, 4, 16, "駐車場設定"},
        {21, 1, 23, "現況設定"},
        {21, 2, 24, "現況設定"},
        {21, 3, 25, "現況設定"},
        {3, 2, 8, "種目設定"},
        {8, 0, 17, "接道方向設定"},
        {6, 0, 17, "バルコニー方向設定"},
        {15, 0, 19, "接道種別設定"},
        {19, 0, 22, "諸費用設定"},
        {32, 0, 32, "間取予備設定"},
        {22, 0, -1, ""},
        {28, 0, -1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << "/" << c.kind);
        const cEstCommandRules::RankList r = cEstCommandRules::CustomList(c.index, c.kind);
        EXPECT_EQ(r.mode, c.mode);
        EXPECT_EQ(r.title, S(c.title));
    }
    EXPECT_TRUE(cEstCommandRules::CustomList(2, 0).sort);
    EXPECT_FALSE(cEstCommandRules::CustomList(0, 0).sort);
    EXPECT_TRUE(cEstCommandRules::CustomList(3, 0).reloadMasters);
    EXPECT_TRUE(cEstCommandRules::CustomList(32, 0).refillMadoriYobi);
}

TEST(CommandRules, BuiltYearTipReadsTheEraYear)
{
    struct Case
    {
        // The era letter sets the base year: H10 is 1988 + 10 = 1998, R2 is 2018 + 2 = 2020 and
        // S64 is 1925 + 64 = 1989. Case and trailing letters do not matter, but a year without an
        // era letter gives no tip.
        const char *year, *month, *tip;
    } cases[] = {
        {"H10", "5", "1998年5月"}, {"R2", "", "2020年"}, {"h10", "", "1998年"}, {"S64", "1", "1989年1月"},
        {"H10xyz", "", "1998年"},  {"1998", "5", ""},    {"", "5", ""},         {"Hx", "", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cEstCommandRules::BuiltYearTip(S(c.year), S(c.month)), S(c.tip)) << c.year;
}

TEST(CommandRules, DocumentCountTakesNestedFolders)
{
    const QString folder = cEstCommandRules::DocumentFolder(S("12"));
    EXPECT_EQ(folder, gAppPath + S("B_FileManager/12/"));
    // Counted before mkpath: a folder that does not exist yet counts as empty.
    EXPECT_EQ(cEstCommandRules::CountFiles(folder), 0);
    EXPECT_EQ(cEstCommandRules::DocumentTip(0), S("ファイルが保存されていません"));
    QDir().mkpath(folder + S("図面/古い"));
    // One file at each of three depths, so a count of the top folder alone would give 1.
    for (const char *file : {"a.pdf", "図面/b.pdf", "図面/古い/c.jpg"}) {
        QFile f(folder + S(file));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    EXPECT_EQ(cEstCommandRules::CountFiles(folder), 3);
    EXPECT_EQ(cEstCommandRules::DocumentTip(3), S("3個のファイルが保存されています"));
}

TEST(CommandRules, PageKeysStopAtTheEnds)
{
    // The pages run from 0 to 2, and -1 means that the key moves nowhere.
    EXPECT_EQ(cEstCommandRules::PageAfterKey(0, true), 1);
    EXPECT_EQ(cEstCommandRules::PageAfterKey(2, true), -1);
    EXPECT_EQ(cEstCommandRules::PageAfterKey(0, false), -1);
    EXPECT_EQ(cEstCommandRules::PageAfterKey(2, false), 1);
}
} // namespace
