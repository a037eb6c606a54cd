/*
 * Fills the main database with small sets of rows, runs the mShellTv loaders and checks the global
 * tables they build for rail lines, kinds, special selections, features and floor plans. Those
 * tables outlive a test, so SetUp empties the ones it relies on along with the shipped rows. The
 * kind table has to be loaded before the features, and loading it again discards them. Rows that
 * break a rule are checked by the number of the TvError they raise and by what the tables hold
 * afterwards.
 */
#include "data/MasterTables.h"
#include "core/TvError.h"
#include "data/cDatabase.h"
#include "data/mShellTv.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

class MasterTablesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TestSupport::BeginTest();
        QDir().mkpath(TestSupport::AppDir() + u"B_db"_qs);
        mShellTv::OpenMainDatabase(db);
        // Without the entries a new database ships with: each test reads its own rows.
        Run({u"DELETE FROM ランクマスタ"_qs, u"DELETE FROM 特選マスタ"_qs, u"DELETE FROM 特色マスタ"_qs,
             u"DELETE FROM B_間取マスタ"_qs});
        // Cleared so that an entry found later, or a table still empty, is the work of the loader
        // under test.
        gRailLines.clear();
        gKindTable.clear();
        gTokusenTable.clear();
        gMadoriTable.clear();
    }
    void TearDown() override
    {
        db.Close();
        TestSupport::EndTest();
    }
    void Run(const QStringList &statements)
    {
        for (const QString &sql : statements)
            db.Execute(sql);
    }
    // Returns the number of the TvError that f raises, or 0 if it returns normally. Other
    // exceptions pass through and fail the test.
    static long ErrorOf(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const TvError &e) {
            return e.Number();
        }
        return 0;
    }

    cDatabase db;
};

// Joins the names in table order and writes "-" for an entry without one, so gaps and their
// positions can be compared as one string.
QString LineNames()
{
    QStringList s;
    for (const RailLine &l : gRailLines)
        s << (l.沿線名.isEmpty() ? u"-"_qs : l.沿線名);
    return s.join(u' ');
}

QString StationNames(const RailLine &line)
{
    QStringList s;
    for (const RailStation &st : line.Stations)
        s << (st.駅名.isEmpty() ? u"-"_qs : st.駅名);
    return s.join(u' ');
}

// Gives number, name and a "+" if the item is to be shown, such as "2駅近+". Name and mark are
// filled in by one arg call, so a "%3" inside a name would not be taken for a placeholder.
QString ItemNames(const QList<MasterItem> &items)
{
    QStringList s;
    for (const MasterItem &i : items)
        s << u"%1%2%3"_qs.arg(i.No).arg(i.名称, i.表示 ? u"+"_qs : u""_qs);
    return s.join(u' ');
}

TEST_F(MasterTablesTest, RailLinesSitAtTheirDisplayPositionsWithGaps)
{
    // The fourth value of a line is its position, as is the fifth of a station. Positions 2, 1 and
    // 4 need a table of 5 entries, in which 0 and 3 stay empty. The rows are inserted out of order
    // on purpose.
    Run({u"INSERT INTO 沿線マスタ VALUES (10, 'A線', 'A', 2, 'RA', 1)"_qs,
         u"INSERT INTO 沿線マスタ VALUES (11, 'B線', 'B', 1, 'RB', 1)"_qs,
         u"INSERT INTO 沿線マスタ VALUES (12, 'C線', NULL, 4, '', 1)"_qs,
         u"INSERT INTO 駅名マスタ VALUES (10, 5, 'a1', 'A1', 1, 'S5', -1, -1)"_qs,
         u"INSERT INTO 駅名マスタ VALUES (10, 6, 'a3', 'A3', 3, 'S6', 0, 0)"_qs,
         u"INSERT INTO 駅名マスタ VALUES (11, 7, 'b0', NULL, 0, 'S7', 0, 0)"_qs});
    mShellTv::LoadRailMaster(db);

    EXPECT_EQ(LineNames(), u"- B線 A線 - C線"_qs);
    // The last station of this line is at position 3, so the array has 4 entries, with gaps at 0
    // and 2.
    EXPECT_TRUE(gRailLines[2].Stations.size() == 4 && gRailLines[3].Stations.isEmpty());
    EXPECT_EQ(StationNames(gRailLines[2]), u"- a1 - a3"_qs);
    const RailStation &a1 = gRailLines[2].Stations[1];
    EXPECT_EQ(a1.表示名 + a1.レインズ駅番号, u"A1S5"_qs);
    // The rows store -1 for true and 0 for false.
    EXPECT_TRUE(a1.HP表示);
    EXPECT_FALSE(gRailLines[2].Stations[3].HP表示);
    // A Null display name is allowed and loads as an empty string, unlike the fields in the error
    // test further down.
    EXPECT_EQ(gRailLines[4].表示名, QString());
    EXPECT_EQ(gRailLines[2].レインズ沿線番号, u"RA"_qs);

    struct Case
    {
        int line, station;
        long lineNumber, stationNumber;
    };
    const Case cases[] = {
        {2, 1, 10, 5}, {1, 0, 11, 7}, {3, 0, 0, -1}, // an empty entry gives its number 0 and has no stations
        {0, 0, 0, -1}, {2, 0, 10, 0}, {2, 4, 10, -1}, {5, 0, -1, -1}, {-1, 0, -1, -1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(mShellTv::RailLineNumber(c.line), c.lineNumber) << c.line;
        EXPECT_EQ(mShellTv::RailStationNumber(c.line, c.station), c.stationNumber) << c.line << "," << c.station;
    }

    // A reload after the lines were removed leaves nothing of them; lookups then give -1 everywhere.
    Run({u"DELETE FROM 沿線マスタ"_qs});
    mShellTv::LoadRailMaster(db);
    EXPECT_TRUE(gRailLines.isEmpty());
    EXPECT_EQ(mShellTv::RailLineNumber(0), -1);
    EXPECT_EQ(mShellTv::RailStationNumber(0, 0), -1);
}

TEST_F(MasterTablesTest, LinesSharingAPositionShareOneEntry)
{
    // Both lines ask for position 0, and the one read later overwrites the name and number of the
    // first.
    Run({u"INSERT INTO 沿線マスタ VALUES (1, 'first', 'f', 0, 'R1', 1)"_qs,
         u"INSERT INTO 沿線マスタ VALUES (2, 'second', 's', 0, 'R2', 1)"_qs,
         u"INSERT INTO 駅名マスタ VALUES (1, 1, 'x0', '', 0, '', 0, 0)"_qs,
         u"INSERT INTO 駅名マスタ VALUES (1, 2, 'x2', '', 2, '', 0, 0)"_qs,
         u"INSERT INTO 駅名マスタ VALUES (2, 1, 'y1', '', 1, '', 0, 0)"_qs});
    mShellTv::LoadRailMaster(db);
    ASSERT_EQ(gRailLines.size(), 1);
    EXPECT_EQ(gRailLines[0].沿線名, u"second"_qs);
    EXPECT_EQ(gRailLines[0].沿線番号, 2);
    // The later line's stations resize the same array to their own last position.
    EXPECT_EQ(StationNames(gRailLines[0]), u"x0 y1"_qs);
}

TEST_F(MasterTablesTest, KindsTakeTheirDetailNamesAndTheAllKindsUnion)
{
    // The values are flag, number, name and position. Flags 6 to 10 feed the entries 0 to 4, and
    // the row with flag 11 must appear nowhere.
    Run({u"INSERT INTO ランクマスタ VALUES (6, 1, '戸建B', 2)"_qs,
         u"INSERT INTO ランクマスタ VALUES (6, 2, '戸建A', 1)"_qs,
         u"INSERT INTO ランクマスタ VALUES (7, 1, '共通', 5)"_qs,
         u"INSERT INTO ランクマスタ VALUES (8, 1, '戸建A', 0)"_qs,
         u"INSERT INTO ランクマスタ VALUES (10, 1, '一部', 5)"_qs,
         u"INSERT INTO ランクマスタ VALUES (11, 1, '外', 0)"_qs,
         u"INSERT INTO ランクマスタ VALUES (6, 3, '共通', 9)"_qs});
    mShellTv::LoadKindMaster(db);
    ASSERT_EQ(gKindTable.size(), 6);
    EXPECT_EQ(gKindTable[0].種別, u"売一戸建"_qs);
    // Ordered by position 1, 2 and 9, not by number or by insertion.
    EXPECT_EQ(gKindTable[0].ランク名称.join(u' '), u"戸建A 戸建B 共通"_qs);
    EXPECT_EQ(gKindTable[1].ランク名称.join(u' '), u"共通"_qs);
    EXPECT_TRUE(gKindTable[3].ランク名称.isEmpty());
    EXPECT_EQ(gKindTable[4].ランク名称.join(u' '), u"一部"_qs);
    // Without a kind row 5 the all-kinds entry stays empty.
    EXPECT_TRUE(gKindTable[5].種別.isEmpty() && gKindTable[5].ランク名称.isEmpty());

    // With row 5: each name once, by the smallest flag that has it, then its smallest position there.
    Run({u"INSERT INTO B_種別マスタ VALUES (5, '全種別')"_qs});
    mShellTv::LoadKindMaster(db);
    EXPECT_EQ(gKindTable[5].種別, u"全種別"_qs);
    // Flag 6 supplies 戸建A, 戸建B and 共通. The 共通 of flag 7 and the 戸建A of flag 8 are repeats, so only
    // 一部 of flag 10 is added. 共通 keeps its place from flag 6, although its position 5 under flag 7
    // is smaller than the 9 there.
    EXPECT_EQ(gKindTable[5].ランク名称.join(u' '), u"戸建A 戸建B 共通 一部"_qs);
    EXPECT_TRUE(gKindTable[5].特色.isEmpty());
}

TEST_F(MasterTablesTest, SpecialSelectionsAndFeaturesFollowTheirDisplayOrder)
{
    // The first value picks the list, and only 0 and 1 have one, so the rows with 2 and -1 must
    // vanish without an error.
    Run({u"INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, ファイル名, HP表示, 表示順番) VALUES (0, 2, '駅近', 'e.gif', -1, 2)"_qs,
         u"INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, ファイル名, HP表示, 表示順番) VALUES (0, 1, '新築', NULL, 0, 1)"_qs,
         u"INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, ファイル名, HP表示, 表示順番) VALUES (1, 1, '店舗', '', 0, 1)"_qs,
         u"INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, ファイル名, HP表示, 表示順番) VALUES (2, 1, '外', '', 0, 1)"_qs,
         u"INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, ファイル名, HP表示, 表示順番) VALUES (-1, 1, '無', '', 0, 1)"_qs,
         u"INSERT INTO 特色マスタ (種別番号, 特色No, 特色名称, チラシ表示, 表示順番) VALUES (2, 2, '角地', -1, 2)"_qs,
         u"INSERT INTO 特色マスタ (種別番号, 特色No, 特色名称, チラシ表示, 表示順番) VALUES (2, 1, '南向', 0, 1)"_qs,
         u"INSERT INTO 特色マスタ (種別番号, 特色No, 特色名称, チラシ表示, 表示順番) VALUES (4, 1, '一部', 0, 1)"_qs});
    // Kinds come first because the feature loader puts its lists into the kind table.
    mShellTv::LoadKindMaster(db);
    mShellTv::LoadTokusenMaster(db);
    mShellTv::LoadTokusyokuMaster(db);
    ASSERT_EQ(gTokusenTable.size(), 2);
    EXPECT_EQ(ItemNames(gTokusenTable[0]), u"1新築 2駅近+"_qs);
    EXPECT_EQ(ItemNames(gTokusenTable[1]), u"1店舗"_qs); // group 2 is in neither list
    EXPECT_EQ(gTokusenTable[0][1].ファイル名, u"e.gif"_qs);
    EXPECT_EQ(ItemNames(gTokusyokuTable[2]), u"1南向 2角地+"_qs);
    EXPECT_EQ(ItemNames(gTokusyokuTable[4]), u"1一部"_qs);
    EXPECT_TRUE(gTokusyokuTable[0].isEmpty() && gTokusyokuTable[5].isEmpty());
    EXPECT_EQ(gTokusyokuTable.size(), 5);

    // A kind reload drops the feature lists until the features are loaded again.
    mShellTv::LoadKindMaster(db);
    EXPECT_TRUE(gTokusyokuTable[2].isEmpty());

    struct Count
    {
        int mode;
        long kind;
        int count;
    };
    // Mode 0 counts special selections: kinds 0 and 2 get the two of list 0, the other kinds tried
    // get the one of list 1. Mode 1 counts the features of a kind. It still gives 2 for kind 2
    // although the reload has just emptied that list, so the count does not depend on
    // gTokusyokuTable.
    const Count counts[] = {{0, 0, 2}, {0, 2, 2}, {0, 4, 1}, {0, 3, 1}, {0, 7, 1}, {0, -1, 1}, {1, 2, 2}, {1, 3, 0}};
    for (const Count &c : counts)
        EXPECT_EQ(mShellTv::CountTokusenTokusyoku(c.mode, c.kind), c.count) << c.mode << "," << c.kind;
}

TEST_F(MasterTablesTest, FloorPlansByOrderThenNumberAndTheFullLoad)
{
    // The third value is the order. 5 and 3 share order 1 and are inserted the wrong way round, so
    // the number has to decide between them. The Null name must load as an empty text.
    Run({u"INSERT INTO B_間取マスタ VALUES (5, 'LDK', 1)"_qs, u"INSERT INTO B_間取マスタ VALUES (3, 'DK', 1)"_qs,
         u"INSERT INTO B_間取マスタ VALUES (1, 'K', 0)"_qs, u"INSERT INTO B_間取マスタ VALUES (2, NULL, 2)"_qs,
         u"INSERT INTO 沿線マスタ VALUES (1, 'L', 'L', 0, 'R', 1)"_qs});
    // The full load leaves the floor plans to their own loader.
    mShellTv::LoadMasterTables();
    EXPECT_EQ(gRailLines.size(), 1);
    EXPECT_EQ(gKindTable.size(), 6);
    EXPECT_EQ(gTokusenTable.size(), 2);
    EXPECT_TRUE(gMadoriTable.isEmpty());
    mShellTv::LoadMadoriMaster(db);
    QStringList got;
    for (const MadoriEntry &m : gMadoriTable)
        got << m.間取番号 + u':' + m.間取;
    EXPECT_EQ(got, (QStringList{u"1:K"_qs, u"3:DK"_qs, u"5:LDK"_qs, u"2:"_qs}));
}

// Fields read directly must hold a value; the loader stops at the row, keeping what it wrote before it.
TEST_F(MasterTablesTest, RowsBreakingTheMastersRulesStopTheLoadWithTheirError)
{
    // A row that breaks one rule, the loader that meets it and the error number it must raise.
    struct Case
    {
        const char *what;
        QString row;
        std::function<void(const cDatabase &)> load;
        long error;
    };
    const auto rail = [](const cDatabase &d) { mShellTv::LoadRailMaster(d); };
    const auto tokusen = [](const cDatabase &d) { mShellTv::LoadTokusenMaster(d); };
    const auto kinds = [](const cDatabase &d) { mShellTv::LoadKindMaster(d); };
    // Loads the kinds first; without them the features would fail with 9 before reaching the bad
    // row.
    const auto features = [](const cDatabase &d) {
        mShellTv::LoadKindMaster(d);
        mShellTv::LoadTokusyokuMaster(d);
    };
    // The number depends on the loader as well as on the fault: a Null gives 94 for rail lines and
    // selections but 13 for features. Position 40000 is past the 32767 of a 16-bit integer and
    // gives 6, while position -1 and kind 6 lie outside their tables and give 9.
    const Case cases[] = {
        {"Null REINS line", u"INSERT INTO 沿線マスタ VALUES (2, 'N', '', 1, NULL, 1)"_qs, rail, 94},
        {"Null REINS station", u"INSERT INTO 駅名マスタ VALUES (1, 9, 's', '', 1, NULL, 0, 0)"_qs, rail, 94},
        {"Null web flag", u"INSERT INTO 駅名マスタ VALUES (1, 9, 's', '', 1, 'R', NULL, 0)"_qs, rail, 94},
        {"position beyond Integer", u"INSERT INTO 沿線マスタ VALUES (2, 'N', '', 40000, 'R', 1)"_qs, rail, 6},
        {"negative station position", u"INSERT INTO 駅名マスタ VALUES (1, 9, 's', '', -1, 'R', 0, 0)"_qs, rail, 9},
        {"Null 特選No", u"INSERT INTO 特選マスタ (切替フラグ, 特選No, HP表示, 表示順番) VALUES (1, NULL, 0, 1)"_qs,
         tokusen, 94},
        {"Null 特選 web flag",
         u"INSERT INTO 特選マスタ (切替フラグ, 特選No, HP表示, 表示順番) VALUES (0, 1, NULL, 1)"_qs, tokusen, 94},
        {"kind 6", u"INSERT INTO B_種別マスタ VALUES (6, 'x')"_qs, kinds, 9},
        {"empty 特色No", u"INSERT INTO 特色マスタ (種別番号, 特色No, チラシ表示, 表示順番) VALUES (1, NULL, 0, 1)"_qs,
         features, 13},
        {"empty flyer flag",
         u"INSERT INTO 特色マスタ (種別番号, 特色No, チラシ表示, 表示順番) VALUES (1, 1, NULL, 1)"_qs, features, 13},
    };
    Run({u"INSERT INTO 沿線マスタ VALUES (1, 'L', 'L', 0, 'R', 1)"_qs});
    for (const Case &c : cases) {
        // Limits a bad row to its own case; left in place, it would stop the next load before that
        // one's row was reached. ROLLBACK TO undoes the insert but keeps the savepoint open, so
        // RELEASE is needed to end it before the next round.
        db.Execute(u"SAVEPOINT t"_qs);
        db.Execute(c.row);
        EXPECT_EQ(ErrorOf([&] { c.load(db); }), c.error) << c.what;
        db.Execute(u"ROLLBACK TO t"_qs);
        db.Execute(u"RELEASE t"_qs);
    }
    // An error in a line's second field leaves the line's first fields in the table; the kinds loaded before stay.
    mShellTv::LoadKindMaster(db);
    Run({u"INSERT INTO 沿線マスタ VALUES (2, 'N', 'n', 1, NULL, 1)"_qs});
    EXPECT_EQ(ErrorOf([] { mShellTv::LoadMasterTables(); }), 94);
    ASSERT_EQ(gRailLines.size(), 2);
    EXPECT_EQ(gRailLines[0].沿線名, u"L"_qs);
    // Name, display name and number were stored before the Null stopped the load, so the entry
    // stays half filled.
    EXPECT_EQ(gRailLines[1].沿線名 + gRailLines[1].表示名, u"Nn"_qs);
    EXPECT_EQ(gRailLines[1].沿線番号, 2);
    EXPECT_EQ(gKindTable.size(), 6);

    // Features need the kind table.
    gKindTable.clear();
    // The table is emptied by hand, so the loader finds no entry for its lists and raises 9.
    EXPECT_EQ(ErrorOf([this] { mShellTv::LoadTokusyokuMaster(db); }), 9);
}
} // namespace
