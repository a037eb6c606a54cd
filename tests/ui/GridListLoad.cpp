// The list-query loader on a real grid over the main database.
#include "core/IniFile.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cPagedQuery.h"
#include "data/mShellTv.h"
#include "support/TestSupport.h"
#include "ui/cGridView.h"
#include "ui/mQueryGrid.h"
#include "ui/mVSFlex.h"

#include <QDir>
#include <QHeaderView>
#include <gtest/gtest.h>

namespace {
class GridListLoad : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MainDb::CloseConnection();
        QDir().mkpath(TestSupport::AppDir() + QStringLiteral("B_system"));
        mShellTv::OpenMainDatabase(db);
        for (int i = 1; i <= 5; ++i)
            db.Execute(QStringLiteral("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (?,?,?)"),
                       {i, 1, QStringLiteral("業者%1").arg(6 - i)});
    }
    void TearDown() override
    {
        db.Close();
        MainDb::CloseConnection();
    }
    cDatabase db;
    cGridView grid;
};
} // namespace

TEST_F(GridListLoad, BrokerListWithSelectionColumn)
{
    ASSERT_TRUE(IniFile::WriteString(mVSFlex::LayoutFile(QStringLiteral("G"), false), QStringLiteral("Gyosya"),
                                     QStringLiteral("FrozenCol"), QStringLiteral("1")));
    ListQuery q{QStringLiteral("SELECT * FROM 業者マスタ"), QStringLiteral("DESC"), QStringLiteral("価格,業者No")};
    EXPECT_EQ(mQuery::LoadListGrid(q, grid, true, 6, 1), 5);
    EXPECT_EQ(q.Items, QStringLiteral("業者No"));
    EXPECT_EQ(grid.ColKey(1), QStringLiteral("選択"));
    EXPECT_EQ(grid.TextMatrix(0, 1), QStringLiteral("選択"));
    EXPECT_EQ(grid.ColAlignment(1), 4);
    EXPECT_EQ(grid.FrozenCols(), 2); // the stored frozen column stays frozen behind it
    EXPECT_TRUE(grid.ColHidden(grid.ColIndex(QStringLiteral("業者種別"))));
    EXPECT_EQ(grid.TextMatrix(1, grid.ColIndex(QStringLiteral("業者No"))), QStringLiteral("5"));
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("□"));

    // A selection follows its broker through a sort and a reload.
    grid.SetCellValue(1, 1, true);
    ASSERT_TRUE(grid.SortByKeys({{QStringLiteral("業者No"), false}}));
    EXPECT_EQ(grid.TextMatrix(5, 1), QStringLiteral("■"));
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("□"));
    EXPECT_EQ(mQuery::LoadListGrid(q, grid, false, 6, 1), 5);
    EXPECT_EQ(grid.ColKey(1), QStringLiteral("選択"));
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("■"));
    EXPECT_EQ(grid.Cols(), int(db.OpenRecordset(QStringLiteral("SELECT * FROM 業者マスタ")).FieldCount()) + 2);
}

TEST_F(GridListLoad, CustomerListDefaultsAndEmptyList)
{
    ListQuery q{QString(), QStringLiteral("ASC"), QString()};
    EXPECT_EQ(mQuery::LoadListGrid(q, grid, true, 1, 0), 0);
    EXPECT_EQ(q.Source, QStringLiteral("SELECT * FROM 顧客マスタ"));
    EXPECT_EQ(q.Items, QStringLiteral("氏名フリガナ,顧客番号"));
    EXPECT_EQ(grid.Query()->OrderByText(), QStringLiteral("\"氏名フリガナ\" ASC, \"顧客番号\" ASC"));
    EXPECT_EQ(grid.Rows(), 1);
    EXPECT_EQ(grid.ColWidth(0), 405);
}

TEST_F(GridListLoad, ErrorsAreShownAndGiveZero)
{
    TestSupport::Script().Expect(QStringLiteral("ErrNumber：5"), Mb::OK);
    TestSupport::Script().Expect(QStringLiteral("ErrNumber："), Mb::OK);
    ListQuery bad{QStringLiteral("SELECT * FROM 業者マスタ"), QStringLiteral("ASC"), QString()};
    EXPECT_EQ(mQuery::LoadListGrid(bad, grid, true, 5, 0), 0);
    ListQuery missing{QStringLiteral("SELECT * FROM 無いテーブル"), QStringLiteral("ASC"), QString()};
    EXPECT_EQ(mQuery::LoadListGrid(missing, grid, true, 6, 0), 0);
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}
