/*
 * Stores properties and photo files, then compares the display texts that the building functions
 * return for them. The fixture takes the shared main connection and fills the global layout table;
 * Add links properties to a building number, by which GetTouSummary finds them again. The summary
 * is all empty texts both when no member counts and when the query fails, so the failure test also
 * looks at the message box and the log.
 */
#include "core/AppContext.h"
#include "core/Cp932.h"
#include "core/Prompt.h"
#include "core/cLogger.h"
#include "data/BuildingAggregates.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace mShellTv;

namespace {

using TestSupport::S;

struct Member
{
    // klass is stored as 物件分類: members with 0 or 1 are expected to count in the summary, those
    // with 2 or 3 to be left out.
    int no, klass;
    QVariant price, madori, land;
};

class Buildings : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = cDatabase(MainDb::Acquire());
        // The expected texts fit a layout code of hundreds plus an entry key, with one room added:
        // 205 shows as 3LDK through entry 5, 300 as 4.
        gMadoriTable = {{S("5"), S("LDK")}};
    }
    void TearDown() override
    {
        gMadoriTable.clear();
        db.Close();
        MainDb::CloseConnection();
    }
    void Add(int tou, const QList<Member> &members)
    {
        for (const Member &m : members) {
            db.Execute(S("INSERT INTO B_物件 (物件番号, 物件分類, 価格, 間取番号, 土地面積, 建ぺい率1) "
                         "VALUES (?, ?, ?, ?, ?, 60)"),
                       {m.no, m.klass, m.price, m.madori, m.land});
            db.Execute(S("INSERT INTO 棟物件 (棟番号, 物件番号) VALUES (?, ?)"), {tou, m.no});
        }
    }
    // AllEmpty sees only what is listed here, so a text added to TouSummary has to be added here
    // too.
    static QStringList Fields(const TouSummary &s)
    {
        return {s.MaxKakaku,   s.MinKakaku,   s.MaxMadori,  s.MinMadori,  s.MaxTochiMen, s.MinTochiMen, s.MaxTateMen,
                s.MinTateMen,  s.MaxKenpei1,  s.MinKenpei1, s.MaxKenpei2, s.MinKenpei2,  s.MaxYouseki1, s.MinYouseki1,
                s.MaxYouseki2, s.MinYouseki2, s.MaxBaruMen, s.MinBaruMen, s.SaitaKakaku, s.SaitaCount};
    }
    static bool AllEmpty(const TouSummary &s)
    {
        for (const QString &f : Fields(s)) {
            if (!f.isEmpty())
                return false;
        }
        return true;
    }

    cDatabase db;
};

} // namespace

TEST_F(Buildings, SummaryOfLiveMembers)
{
    const QVariant null;
    // Building 1: live members of both classes, a 成約 and a 売止め member that take no part.
    Add(1, {{1, 0, 3480, 205, 65.5},
            {2, 1, 0, 300, 120},
            {3, 0, null, null, null},
            {4, 2, 9000, 900, 500},
            {5, 3, 9100, 901, 501}});
    // Members 4 and 5 hold the largest price, layout and area, so a maximum would show it if they
    // were let in. The null member leaves the lowest area at 65.5, while the stored price 0 does
    // win as the lowest.
    const TouSummary s = GetTouSummary(1);
    EXPECT_EQ(s.MaxKakaku, S("3,480"));
    EXPECT_EQ(s.MinKakaku, QString()) << "a lowest price of 0 shows nothing";
    EXPECT_EQ(s.MaxMadori, S("4")) << "no layout entry 0: the room count alone";
    EXPECT_EQ(s.MinMadori, S("3LDK"));
    EXPECT_EQ(s.MaxTochiMen, S("120"));
    EXPECT_EQ(s.MinTochiMen, S("65.5"));
    EXPECT_EQ(s.MaxKenpei1, S("60"));
    EXPECT_EQ(s.MinKenpei1, S("60"));
    EXPECT_EQ(s.MaxTateMen, QString());
    EXPECT_EQ(s.SaitaKakaku, S("3,400")) << "only the member priced 3,480 has a band";
    EXPECT_EQ(s.SaitaCount, S("1"));

    EXPECT_TRUE(AllEmpty(GetTouSummary(9))) << "a building without members";
    Add(2, {{10, 2, 3000, 205, 50}, {11, 3, 3000, 205, 50}});
    EXPECT_TRUE(AllEmpty(GetTouSummary(2))) << "members all 成約 or 売止め";
}

TEST_F(Buildings, MostCommonPriceBand)
{
    struct Case
    {
        QList<double> prices;
        const char *band, *count, *min, *max;
    };
    // A band is the price cut down to a whole hundred: 3480 and 3410 both fall in 3,400, and 199.5
    // falls in 100.
    const Case cases[] = {
        {{3480, 3410, 2500, 2550, 1200}, "3,400", "2", "1,200", "3,480"}, // equal counts: the higher band
        {{2500, 2550, 2599, 3480, 3410}, "2,500", "3", "2,500", "3,480"},
        {{99, 50}, "", "", "50", "99"}, // below 100: no band
        {{100, 199.5, 4100}, "100", "2", "100", "4,100"},
        {{1234.5}, "1,200", "1", "1,234.5", "1,234.5"},
    };
    // Both counters run on across the cases, so a case gets its own building and no property
    // number is used twice.
    int tou = 10, no = 100;
    for (const Case &c : cases) {
        QList<Member> members;
        for (double p : c.prices)
            members << Member{no++, 0, p, 205, 1};
        Add(tou, members);
        const TouSummary s = GetTouSummary(tou++);
        EXPECT_EQ(s.SaitaKakaku, S(c.band)) << c.band;
        EXPECT_EQ(s.SaitaCount, S(c.count)) << c.band;
        EXPECT_EQ(s.MinKakaku, S(c.min)) << c.band;
        EXPECT_EQ(s.MaxKakaku, S(c.max)) << c.band;
    }
}

TEST_F(Buildings, FailureIsShownLoggedAndEmpty)
{
    cLogger &log = cLogger::Program();
    log.SetOutputPath(gAppPath + S("test.log"));
    log.SetOutputLevel(cLogger::Warn);
    log.SetAllowOutput(true);
    Add(1, {{1, 0, 3480, 205, 65.5}});
    // The members are stored first and the link table dropped after, so it is the query inside
    // GetTouSummary that fails.
    db.Execute(S("DROP TABLE 棟物件"));
    TestSupport::Script().Expect(S("ErrNumber："), Mb::OK);
    EXPECT_TRUE(AllEmpty(GetTouSummary(1)));
    log.SetAllowOutput(false);
    ASSERT_EQ(TestSupport::Script().History().size(), 1);
    EXPECT_TRUE(TestSupport::Script().History().at(0).text.contains(S("ErrDescription：")));
    EXPECT_EQ(TestSupport::Script().History().at(0).style & 0x70, int(Mb::Critical));
    QString text;
    Cp932::ReadTextFile(gAppPath + S("test.log"), text);
    EXPECT_TRUE(text.contains(S("GetBukkenMinMaxData"))) << text.toStdString();
}

TEST_F(Buildings, PhotoPathsAndTimes)
{
    EXPECT_EQ(GetTouImagePath(12, 4, false), gAppPath + S("B_Jpeg/g/4/12p4.jpg"));
    EXPECT_EQ(GetTouImagePath(12, 8, true), gAppPath + S("B_Html/g/8/12p8.jpg"));
    EXPECT_FALSE(TouImageExists(12, 4, false));
    EXPECT_EQ(GetFileUpdateTime(GetTouImagePath(12, 4, false)), QString());
    EXPECT_EQ(GetFileUpdateTime(QString()), QString());

    const QString path = GetTouImagePath(12, 4, false);
    TestSupport::WriteBytes(path, "jpeg");
    EXPECT_TRUE(TouImageExists(12, 4, false));
    EXPECT_FALSE(TouImageExists(12, 4, true));
    // Qt sets a file time only on an open file. The chosen time shows the zero padding and the
    // 24-hour clock in the text.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.setFileTime(QDateTime(QDate(2025, 1, 2), QTime(13, 4, 5)), QFileDevice::FileModificationTime));
    f.close();
    EXPECT_EQ(GetFileUpdateTime(path), S("2025/01/02 13:04:05"));
    QDir().mkpath(gAppPath + S("B_Jpeg/g/5/12p5.jpg"));
    EXPECT_FALSE(TouImageExists(12, 5, false)) << "a folder of that name is no photo";
}
