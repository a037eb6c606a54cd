// Railway matching of REINS rows against two lines loaded from the shared railway data.
#include "core/SysFile.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "import/cReinsRailway.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QHash>
#include <QTextStream>

#include <gtest/gtest.h>

using TestSupport::S;

namespace {

// Checks how a line and a station are matched against 沿線マスタ and 駅名マスタ. SetUp empties both tables
// and loads two lines with their stations from the shared CSV files, so the numbers the tests
// expect follow from those files and from the order of the two line codes. Match sets the global
// area before it asks, because the area decides whether the two texts are taken as names or as
// codes. MatchedLine and MatchedStation then hold the answer of the latest call, and the global
// gEkiCheck decides whether a missing station still counts as a success.
QList<QStringList> ReadCsv(const char *name)
{
    QFile file(TestSupport::SharedData(QStringLiteral("rail/") + QString::fromLatin1(name)));
    // EXPECT is used because gtest's ASSERT macros need a function that returns void.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    QTextStream in(&file);
    QList<QStringList> rows;
    // The first line is read and dropped, so it never becomes a row.
    in.readLine();
    while (!in.atEnd())
        rows << in.readLine().split(QLatin1Char(','));
    return rows;
}

class ReinsRailway : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = cDatabase(MainDb::Acquire());
        db.Execute(S("DELETE FROM 沿線マスタ"));
        db.Execute(S("DELETE FROM 駅名マスタ"));
        QHash<QString, QString> stationNames;
        for (const QStringList &r : ReadCsv("station.csv"))
            stationNames.insert(r[0], r[3]);
        // The position in this list gives a line its number and order: 28001 is at index 1, so it
        // becomes number 2 with order 11.
        const QStringList codes = {S("11302"), S("28001")};
        for (const QStringList &r : ReadCsv("line.csv"))
            if (codes.contains(r[0]))
                db.Execute(S("INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示名, 表示順位, レインズ沿線番号) VALUES "
                             "(?, ?, ?, ?, ?)"),
                           {codes.indexOf(r[0]) + 1, r[2], r[2], codes.indexOf(r[0]) + 10, r[0]});
        for (const QStringList &r : ReadCsv("register.csv")) {
            if (!codes.contains(r[1]))
                continue;
            QString name = stationNames.value(r[0]);
            // Stored with 駅 at the end, so that a test can ask for 五反田 and get 五反田駅 back.
            if (name == S("五反田"))
                name += S("駅");
            db.Execute(S("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示名, 表示順位, レインズ駅番号) VALUES "
                         "(?, ?, ?, ?, ?, ?)"),
                       {codes.indexOf(r[1]) + 1, r[2].toInt(), name, name, r[2].toInt() * 10, r[0]});
        }
        // The setting is a global that tests change, so each test starts from 0.
        gEkiCheck = 0;
    }
    bool Match(short area, const char *line, const char *station)
    {
        gReinsArea = area;
        return rail.MatchReinsRailway(db, S(line), S(station));
    }
    cDatabase db;
    cReinsRailway rail;
};

TEST_F(ReinsRailway, NamesFindTheStationOnTheNamedLineOnly)
{
    ASSERT_TRUE(Match(3, "東京メトロ銀座線", "渋谷"));
    EXPECT_EQ(rail.MatchedLine.Number, 2);
    EXPECT_EQ(rail.MatchedLine.Order, 11);
    EXPECT_EQ(rail.MatchedLine.Name, S("東京メトロ銀座線"));
    EXPECT_EQ(rail.MatchedStation.Number, 19);
    EXPECT_EQ(rail.MatchedStation.Order, 190);
    EXPECT_EQ(rail.MatchedStation.Name, S("渋谷"));

    ASSERT_TRUE(Match(3, "JR山手線", "五反田"));
    EXPECT_EQ(rail.MatchedStation.Name, S("五反田駅"));
    // Exact comparison: a half-width letter differs.
    EXPECT_FALSE(Match(3, "ＪＲ山手線", "渋谷"));
}

TEST_F(ReinsRailway, CodesAreLookedUpByTheReinsNumbers)
{
    ASSERT_TRUE(Match(0, "11302", "1130205"));
    EXPECT_EQ(rail.MatchedLine.Number, 1);
    EXPECT_EQ(rail.MatchedStation.Number, 5);
    EXPECT_EQ(rail.MatchedStation.Name, S("渋谷"));
    // A name is no code in areas 0 and 1, and nothing matched leaves empty names.
    EXPECT_FALSE(Match(1, "JR山手線", "渋谷"));
    // The failed call has replaced the result of the successful one before it.
    EXPECT_EQ(rail.MatchedLine.Number, -1);
    EXPECT_EQ(rail.MatchedLine.Name, S(""));
    EXPECT_EQ(rail.MatchedStation.Name, S(""));
}

TEST_F(ReinsRailway, AnUnknownStationKeepsTheLineAndDependsOnTheSetting)
{
    EXPECT_FALSE(Match(3, "JR山手線", "新駅"));
    EXPECT_EQ(rail.MatchedLine.Number, 1);
    EXPECT_EQ(rail.MatchedStation.Number, -1);
    EXPECT_EQ(rail.MatchedStation.Order, -1);
    EXPECT_EQ(rail.MatchedStation.Name, S("新駅"));
    gEkiCheck = 1;
    EXPECT_TRUE(Match(3, "JR山手線", "新駅"));
    EXPECT_EQ(rail.MatchedLine.Number, 1);
    // An empty station: no lookup at all.
    EXPECT_TRUE(Match(3, "JR山手線", ""));
    EXPECT_EQ(rail.MatchedLine.Number, -1);
    EXPECT_EQ(rail.MatchedLine.Name, S("JR山手線"));
    gEkiCheck = 0;
    EXPECT_FALSE(Match(3, "JR山手線", ""));
}

TEST_F(ReinsRailway, WithinOneScopeRepeatedRowsAnswerAsTheFirstAndANewScopeLooksAgain)
{
    rail.SetMatchScope(7);
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(Match(3, "東京メトロ銀座線", "渋谷"));
        EXPECT_EQ(rail.MatchedStation.Number, 19);
        EXPECT_FALSE(Match(3, "JR山手線", "新駅"));
        EXPECT_EQ(rail.MatchedLine.Number, 1);
        EXPECT_EQ(rail.MatchedStation.Name, S("新駅"));
        // The same texts as codes are another question.
        EXPECT_FALSE(Match(0, "JR山手線", "新駅"));
        EXPECT_EQ(rail.MatchedLine.Name, S(""));
    }
    // The scope is still 7, yet the answer turns to true: a repeated question has to follow the
    // current setting.
    gEkiCheck = 1;
    EXPECT_TRUE(Match(3, "JR山手線", "新駅"));
    gEkiCheck = 0;
    db.Execute(
        S("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示名, 表示順位) VALUES (1, 900, '新駅', '新駅', 1)"));
    // The station was added after scope 7 had answered that it is missing; the new scope has to
    // find it.
    rail.SetMatchScope(8);
    ASSERT_TRUE(Match(3, "JR山手線", "新駅"));
    EXPECT_EQ(rail.MatchedStation.Number, 900);
    rail.SetMatchScope(-1);
}

} // namespace
