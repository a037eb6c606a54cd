// The session: answers without data sets, counting of numbered tables, operators and captions.
#include "app/cSession.h"
#include "core/AppContext.h"
#include "core/IniFile.h"
#include "data/MainDb.h"
#include "data/mShellTv.h"
#include "support/TestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {
// Checks cSession against a real main database and settings file in the test's program folder.
// SetUp gives the session both paths and opens a second handle, db, through which the tests create
// numbered tables and look at what the session wrote. The session learns of new tables only
// through CountDataSetTables, so each test that needs data sets calls makeTables first and counts
// afterwards. Operators and captions then depend on that count and on the selected number.
class Session : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir().mkpath(gAppPath + QStringLiteral("B_system"));
        s.SetDatabasePath(MainDb::MainDbPath());
        s.SetSysCfgFilePath(gAppPath + QStringLiteral("B_system/B_SysCfg.ini"));
        mShellTv::OpenMainDatabase(db);
    }
    void TearDown() override
    {
        db.Close();
        MainDb::CloseConnection();
    }
    void makeTables(std::initializer_list<int> numbers)
    {
        for (int n : numbers)
            db.Execute(QStringLiteral("CREATE TABLE \"顧客データ%1\" (x INTEGER)").arg(n));
    }
    cSession s;
    cDatabase db;
};

TEST_F(Session, NewSessionHasNoDataSets)
{
    EXPECT_EQ(s.SelectNumber(), QString());
    EXPECT_EQ(s.DataSetCount(), 0);
    // With no data sets there are no operators to restrict, so form access and the admin check
    // pass.
    EXPECT_TRUE(s.CheckFormAccessAuthority());
    EXPECT_FALSE(s.CheckBukkenOnlyAuthority());
    EXPECT_TRUE(s.CheckAdminOnlyAuthority());
    EXPECT_EQ(s.AddCaptionInfo(QStringLiteral("物件マスタ")), QStringLiteral("物件マスタ"));
    EXPECT_EQ(s.AddCaptionInfoShort(QStringLiteral("物件マスタ")), QStringLiteral("物件マスタ"));
    // The operator table is not touched while there are no data sets.
    EXPECT_FALSE(s.TableExists(cSession::kOperatorTable));
    // The suffix is the program-wide one that the settings files use.
    s.SetSelectNumber(QStringLiteral("2"));
    EXPECT_EQ(AppContext::SelectNumber(), QStringLiteral("2"));
}

TEST_F(Session, CountStopsAtAGapAndAtSeventeen)
{
    s.SetCheckTableName(QStringLiteral("顧客データ"));
    makeTables({1, 2, 4});
    s.CountDataSetTables();
    // Counting runs upwards from 1 and ends at the first missing number: 1, 2 and 4 give 2,
    // although three tables exist.
    EXPECT_EQ(s.DataSetCount(), 2);
    makeTables({3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20});
    s.CountDataSetTables();
    // Tables 1 to 20 now exist without a gap, yet the count stops at 17.
    EXPECT_EQ(s.DataSetCount(), 17);
    EXPECT_TRUE(s.TableExists(QStringLiteral("顧客データ1")));
    EXPECT_FALSE(s.TableExists(QStringLiteral("顧客データ21")));
}

TEST_F(Session, OperatorsLiveInTheirTable)
{
    s.SetCheckTableName(QStringLiteral("顧客データ"));
    makeTables({1});
    s.CountDataSetTables();
    ASSERT_EQ(s.DataSetCount(), 1);

    // Reading creates the table with rows 0 to DataSetCount; a missing row gives the default.
    EXPECT_EQ(s.OperatorName(3), QStringLiteral("サブユーザー3"));
    EXPECT_TRUE(s.TableExists(cSession::kOperatorTable));
    // One data set gives rows 0 and 1. Operator 3 was asked for above and still has no row.
    EXPECT_EQ(db.Scalar(QStringLiteral("SELECT COUNT(*) FROM 管理者マスタ")).toInt(), 2);
    EXPECT_EQ(s.OperatorName(1), QStringLiteral("サブユーザー1"));
    EXPECT_EQ(s.OperatorAuthority(1), 65535);

    s.SetOperatorName(3, QStringLiteral("佐藤"));
    EXPECT_EQ(s.OperatorName(3), QStringLiteral("佐藤"));
    // An empty name brings back the default, which carries the operator's number.
    s.SetOperatorName(3, QString());
    EXPECT_EQ(s.OperatorName(3), QStringLiteral("サブユーザー3"));
    s.SetOperatorAuthority(0, 5);
    // Operator 0 keeps authority 0 whatever is set; the 5 is not taken over.
    EXPECT_EQ(s.OperatorAuthority(0), 0);
    s.SetOperatorAuthority(2, 5);
    EXPECT_EQ(s.OperatorAuthority(2), 5);
    EXPECT_FALSE(s.OperatorStartupDisp(2));
    s.SetOperatorStartupDisp(2, true);
    EXPECT_TRUE(s.OperatorStartupDisp(2));

    s.SetCurrentOperator(2);
    // Operator 2 was given authority 5 above and is refused, while operator 0 passes.
    EXPECT_FALSE(s.CheckFormAccessAuthority());
    s.SetCurrentOperator(0);
    EXPECT_TRUE(s.CheckFormAccessAuthority());
}

TEST_F(Session, CaptionsAndDataSetNames)
{
    EXPECT_EQ(s.SelectTableName(QStringLiteral("2")), QStringLiteral("顧客データ2"));
    // An empty name is stored as the default name, in the settings file whose suffix is the data
    // set's number.
    s.SetSelectTableName(QStringLiteral("2"), QString());
    EXPECT_EQ(IniFile::ReadString(gAppPath + QStringLiteral("B_system/B_SysCfg2.ini"), QStringLiteral("Option"),
                                  QStringLiteral("TableName"), {}),
              QStringLiteral("顧客データ2"));
    s.SetSelectTableName(QStringLiteral("2"), QStringLiteral("本店"));

    s.SetCheckTableName(QStringLiteral("顧客データ"));
    makeTables({1});
    s.CountDataSetTables();
    // No number is selected yet, so the caption names the operator alone; once 2 is selected, the
    // data set stands before it.
    EXPECT_EQ(s.AddCaptionInfo(QStringLiteral("物件マスタ")),
              QStringLiteral("物件マスタ ＜使用者 [0：メインユーザー]＞"));
    s.SetSelectNumber(QStringLiteral("2"));
    EXPECT_EQ(s.AddCaptionInfo(QStringLiteral("物件マスタ")),
              QStringLiteral("物件マスタ ＜選択顧客データ [2：本店] ／ 使用者 [0：メインユーザー]＞"));
    EXPECT_EQ(s.AddCaptionInfoShort(QStringLiteral("物件マスタ")),
              QStringLiteral("物件マスタ ＜[2：本店] ／ [0：メインユーザー]＞"));
}
} // namespace
