// The condition panel's input rules: the date and days inputs, the railway pick lists and the 特選 groups.
#include "core/cPrivateProfile.h"
#include "maintenance/mDBDelConditions.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace mDBDelConditions;
using TestSupport::S;

namespace {

// Calls the mDBDelConditions functions directly, with typed text, hand-built railway lists and one
// ini value, and compares what they return. The date test pins the current date first. The grid
// test creates the B_system folder before it writes the ini key that CheckColumns then reads from
// the same path.
TEST(DBDelConditionDate, AcceptsDatesAndEraFormsAndRefusesTheRest)
{
    const TestSupport::FixedToday today(QDate(2026, 12, 17));
    struct Case
    {
        // Era years are counted from the era's start: H17 is 1988 + 17 = 2005, R2 is 2018 + 2 =
        // 2020, S60 is 1925 + 60 = 1985.
        const char *typed;
        bool ok;
        const char *text; // the box text after, or the start of the message
    } cases[] = {
        {"", true, ""},
        {"H17/1/1", true, "05/01/01"},
        {"R2/5/1", true, "20/05/01"},
        {"2005/1/1", true, "05/01/01"},
        {"24/05/01", true, "24/05/01"},
        {"S60/2/3", true, "85/02/03"},
        {"2005/1", false, "日を入力してください"},
        {"20050101", false, "月、日を入力してください"},
        {"99/99/99", false, "入力した文字が日付として認識できません\r\n西暦で入力する場合は 2005/01/01 "},
    };
    for (const Case &c : cases) {
        const DateCheck d = ValidateDate(S(c.typed));
        EXPECT_EQ(d.ok, c.ok) << c.typed;
        if (c.ok)
            EXPECT_EQ(d.text, S(c.text)) << c.typed;
        else
            EXPECT_TRUE(d.message.startsWith(S(c.text))) << c.typed << " " << d.message.toStdString();
    }
}

TEST(DBDelConditionDays, ReadsTheNumberOrLeavesItEmpty)
{
    // Text without a number becomes 0 while an empty box stays empty, so the two inputs stay
    // distinguishable.
    EXPECT_EQ(NormalizeDays(S("a")), S("0"));
    EXPECT_EQ(NormalizeDays(S("")), S(""));
    EXPECT_EQ(NormalizeDays(S("12")), S("12"));
    // The comma is dropped and not read as a decimal point: 1,5 gives 15.
    EXPECT_EQ(NormalizeDays(S("1,5")), S("15"));
}

TEST(DBDelConditionRail, EntriesKeepTheirTablePositionsPastEmptyOnes)
{
    QList<RailLine> lines(3);
    lines[0].沿線名 = S("東西線");
    lines[2].沿線名 = S("南北線"); // position 1 is an empty entry
    lines[2].Stations.resize(3);
    lines[2].Stations[1].駅名 = S("北駅");
    lines[2].Stations[2].駅名 = S("南駅");
    const QList<Entry> trains = TrainEntries(lines);
    ASSERT_EQ(trains.size(), 3);
    EXPECT_EQ(trains[0].position, -1);
    EXPECT_EQ(trains[2].text, S("南北線"));
    EXPECT_EQ(trains[2].position, 2);
    const QList<Entry> stations = StationEntries(lines, trains[2].position);
    ASSERT_EQ(stations.size(), 3);
    EXPECT_EQ(stations[1].text, S("北駅"));
    EXPECT_EQ(StationEntries(lines, 0).size(), 1); // a line without stations: the blank row alone
    EXPECT_EQ(StationEntries({}, 0).size(), 1);
}

TEST(DBDelConditionGrids, GroupsAndColumnCounts)
{
    EXPECT_EQ(TokusenGroup(0), 0);
    EXPECT_EQ(TokusenGroup(2), 0);
    EXPECT_EQ(TokusenGroup(3), 1);
    EXPECT_EQ(TokusenGroup(4), 1);
    // An index past the last group gives -1, which must not be used as a group number.
    EXPECT_EQ(TokusenGroup(5), -1);
    QDir().mkpath(TestSupport::AppDir() + S("B_system"));
    const QString file = TestSupport::AppDir() + S("B_system/B_SysDat.ini");
    cPrivateProfile ini;
    ini.SetFileName(file);
    ini.SetSectionName(S("CheckCols-1"));
    ini.SetKeyName(S("Syubetu-1"));
    ini.SetString(S("3"));
    EXPECT_EQ(CheckColumns(file, S("Syubetu-1")), 3);
    EXPECT_EQ(CheckColumns(file, S("Tokusyoku5")), 0);
    EXPECT_TRUE(KindChangeMessage().contains(S("\r\n※")));
    EXPECT_EQ(PublishMessage(false), S("ＨＰ未公開に設定すると画像も未公開に設定されます。"));
}
} // namespace
