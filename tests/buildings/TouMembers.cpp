/*
 * Checks the member list of a building, which cTouMembers keeps as rows in a temporary work table
 * with a tick flag (選択フラグ) and an excluded flag (削除フラグ). The step table fills the list with
 * building 5, runs a few calls and compares the listed, ticked and excluded numbers. The other
 * tests cover kinds, marks, and the making and dropping of the table. Every check reads the work
 * table directly, so it does not lean on the class's own getters.
 */
#include "buildings/cTouMembers.h"

#include "buildings/TouWorkTable.h"
#include "support/TouFixture.h"

#include <functional>

using namespace TouTest;

namespace {
// Building 5 holds 1 and 2, building 6 holds 3; 4 is in none; 7 is of another kind.
struct TouMembersTest : ::testing::Test
{
    cDatabase db = Db();

    void SetUp() override
    {
        for (int n : {1, 2, 3, 4})
            StoreProperty(db, n, 1);
        StoreProperty(db, 7, 0);
        StoreBuilding(db, 5, 1);
        StoreBuilding(db, 6, 1);
        AddMember(db, 5, 1);
        AddMember(db, 5, 2);
        AddMember(db, 6, 3);
    }
    // The inner query sorts first so that the joined text has a fixed order, such as "1,2,4". The
    // condition is pasted into the statement as it stands, so pass only literals. No rows give
    // Null, which reads as an empty text.
    QString Numbers(const cTouMembers &m, const char *where)
    {
        return db
            .Scalar(S("SELECT GROUP_CONCAT(物件番号) FROM (SELECT 物件番号 FROM ") + MainDb::QuoteName(m.Name()) +
                    S(" WHERE ") + S(where) + S(" ORDER BY 物件番号)"))
            .toString();
    }
    // SQLite lists temporary tables per connection, so this works only while db shares its
    // connection with cTouMembers.
    bool TempTable(const QString &name)
    {
        return db.Scalar(S("SELECT COUNT(*) FROM sqlite_temp_master WHERE name=?"), {name}).toInt() == 1;
    }
};

struct TouMembersStep
{
    const char *name;
    // The steps after the list was filled with building 5; what the last one hands back (-1 for none).
    std::function<int(cTouMembers &)> steps;
    int answer;
    const char *listed, *ticked, *excluded;
};

const TouMembersStep kTouMembersSteps[] = {
    {"the refill holds the building's members", [](cTouMembers &) { return -1; }, -1, "1,2", "", ""},
    {"a refill for no building empties the list",
     [](cTouMembers &m) {
         m.Refill(0);
         return -1;
     },
     -1, "", "", ""},
    {"the pick skips a member of another building",
     [](cTouMembers &m) {
         // 3 belongs to building 6 and is skipped; 4 is free and is added, so the answer is 1.
         return m.Include({3, 4}, 5);
     },
     1, "1,2,4", "", ""},
    {"the pick of the shown building's excluded member includes it unticked",
     [](cTouMembers &m) {
         // The second Select puts a tick on the row while it is excluded. Include then has to
         // clear both flags, or 1 would come back ticked.
         m.Select(1, true);
         m.ExcludeSelected();
         m.Select(1, true);
         return m.Include({1}, 5);
     },
     1, "1,2", "", ""},
    {"a number added again keeps its tick",
     [](cTouMembers &m) {
         // 2 is already listed, so Add leaves its row and tick alone; 4 gets a new row without a
         // tick.
         m.Select(2, true);
         m.Add(2);
         m.Add(4);
         return -1;
     },
     -1, "1,2,4", "2", ""},
    {"the ticked ones are excluded, their ticks cleared",
     [](cTouMembers &m) {
         m.SelectAll({1, 2}, true);
         m.Select(2, false);
         m.ExcludeSelected();
         return -1;
     },
     -1, "2", "", "1"},
    {"a member of another kind now leaves the list on its replace",
     [](cTouMembers &m) {
         // The second argument is the property's kind now. 1 turns to kind 0 and its row goes
         // altogether, which is why the excluded list stays empty too; 2 is still kind 1 and
         // stays.
         m.Replace(1, 0);
         m.Replace(2, 1);
         return -1;
     },
     -1, "2", "", ""},
};

struct TouMembersSteps : TouMembersTest, ::testing::WithParamInterface<TouMembersStep>
{
};
} // namespace

TEST_P(TouMembersSteps, LeaveTheRowsAndFlags)
{
    const TouMembersStep &c = GetParam();
    cTouMembers m(S("pc"), QTime(10, 0, 0));
    m.Refill(5);
    // The steps must run before the three reads below, since they change the rows being read.
    EXPECT_EQ(c.steps(m), c.answer);
    EXPECT_EQ(Numbers(m, "削除フラグ=0"), S(c.listed));
    EXPECT_EQ(Numbers(m, "選択フラグ=1"), S(c.ticked));
    EXPECT_EQ(Numbers(m, "削除フラグ=1"), S(c.excluded));
}

INSTANTIATE_TEST_SUITE_P(Cases, TouMembersSteps, ::testing::ValuesIn(kTouMembersSteps),
                         [](const ::testing::TestParamInfo<TouMembersStep> &info) {
                             // GoogleTest allows only letters, digits and underscores in a case
                             // name, so everything else becomes an underscore; names must still
                             // differ after that.
                             std::string name;
                             for (const char *p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

TEST_F(TouMembersTest, TheKindOfAListedPropertyAndTheTicksOfTheListedRows)
{
    cTouMembers m(S("pc"), QTime(10, 0, 0));
    // Asked before any Refill, so the answer does not depend on the list being filled. 99 has no
    // property and gives Null, not kind 0.
    const std::pair<Store::Key, QVariant> kinds[] = {{1, 1}, {7, 0}, {99, QVariant()}};
    for (const auto &[n, kind] : kinds) {
        const QVariant got = m.ListedKind(n);
        EXPECT_EQ(got.isNull(), kind.isNull()) << n;
        if (!kind.isNull()) {
            EXPECT_EQ(got.toInt(), kind.toInt()) << n;
        }
    }
    m.Refill(5);
    m.Include({4}, 5);
    m.SelectAll({1, 2, 4}, true);
    m.Select(2, false);
    EXPECT_EQ(m.Selected(), (QList<Store::Key>{1, 4}));
    // Sets the flag by SQL to leave the tick of 4 in place, a state ExcludeSelected would not
    // produce because it clears ticks.
    db.Execute(S("UPDATE ") + MainDb::QuoteName(m.Name()) + S(" SET 削除フラグ=1 WHERE 物件番号=4"));
    // An excluded row is not shown, so it carries no mark.
    EXPECT_EQ(m.SelectionMarks(), (QSet<Store::Key>{1}));
}

TEST_F(TouMembersTest, MakesItsTableOverItsLeftoversAndDropsIt)
{
    const QString prefix = TouWork::MakeWorkTablePrefix(S("営業 (2F)"));
    // Leaves a table with the same prefix but another time, as an earlier window would; making the
    // new list must remove it.
    TouWork::MakeDmyTable(db, prefix + S("080000"));
    QString name;
    {
        // The block ends the object's life before the last check, because the destructor drops the
        // table. The name keeps 営業2F without blank and brackets, and 23:59:58 becomes 235958.
        cTouMembers m(S("営業 (2F)"), QTime(23, 59, 58));
        name = m.Name();
        EXPECT_EQ(name, S("棟マスタワーク_営業2F235958"));
        EXPECT_FALSE(m.MakeFailure());
        EXPECT_TRUE(TempTable(name));
        EXPECT_FALSE(TempTable(prefix + S("080000")));
        EXPECT_EQ(Numbers(m, "1"), QString());
    }
    EXPECT_FALSE(TempTable(name));
}
