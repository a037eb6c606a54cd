// The sort and find the dialogs use, on the real grid over a database list whose rows arrive in blocks.
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cPagedQuery.h"
#include "data/cTransaction.h"
#include "data/mShellTv.h"
#include "support/TestSupport.h"
#include "ui/cGridModel.h"
#include "ui/cGridView.h"
#include "ui/mVSFlex.h"

#include <QHeaderView>
#include <QTest>
#include <gtest/gtest.h>

namespace {
constexpr int kRows = 10000;

// 業者マスタ with 10,000 brokers: 業者No 1 ..., 業者名 "業者<No % 100>" (so names repeat), and a few names that
// try the find's escaping and case folding.
class GridSortFind : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MainDb::CloseConnection();
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        cTransaction tx(db);
        for (int i = 1; i <= kRows; ++i) {
            QString name = QStringLiteral("業者%1").arg(i % 100, 2, 10, QLatin1Char('0'));
            if (i == 9001)
                name = QStringLiteral("10%引き");
            if (i == 9002)
                name = QStringLiteral("10x引き");
            if (i == 9500)
                name = QStringLiteral("Abc_Def");
            db.Execute(QStringLiteral("INSERT INTO 業者マスタ (業者No, 業者名, 業者Tel) VALUES (?,?,?)"),
                       {i, name, QStringLiteral("03-%1").arg(i)});
        }
        tx.Commit();
        grid.resize(600, 400);
        auto q = std::make_unique<cPagedQuery>();
        q->SetSource(QStringLiteral("SELECT 業者No, 業者名, 業者Tel FROM 業者マスタ"));
        q->SetKeyField(QStringLiteral("業者No"));
        grid.SetQuery(std::move(q));
    }
    void TearDown() override { MainDb::CloseConnection(); }

    IGridSortFind &sf() { return grid; }
    cGridView grid;
};
} // namespace

TEST_F(GridSortFind, OpensWithOneBlockAndCountsWithCountStar)
{
    EXPECT_EQ(grid.Rows() - 1, cPagedQuery::kFirstRows);
    EXPECT_EQ(sf().DataRowCount(), kRows);
    const auto cols = sf().SortFindColumns();
    ASSERT_EQ(cols.size(), 3);
    EXPECT_EQ(cols[1].key, QStringLiteral("業者名"));
    EXPECT_EQ(cols[1].caption, QStringLiteral("業者名"));
}

TEST_F(GridSortFind, FindsRowsNotYetFetched)
{
    ASSERT_FALSE(grid.Query()->Complete());
    struct Case
    {
        const char *text;
        bool whole, backward, wrap;
        long from, expected;
    } cases[] = {
        {"10%", false, false, false, 1, 9001},   // % is a character, not a wildcard
        {"10_", false, false, false, 1, -1},     // so is _
        {"abc_d", false, false, false, 1, 9500}, // case folded as the grid shows the name
        {"ABC_DEF", true, false, false, 1, 9500},
        {"abc_de", true, false, false, 1, -1}, // whole match needs the whole text
        {"業者07", true, false, false, 200, 207},
        {"業者07", true, true, false, 9999, 9907},
        {"業者07", true, false, false, 9908, -1},
        {"業者07", true, false, true, 9908, 7}, // wraps once to the top
        {"", false, false, false, 5, 5},        // an empty prefix matches every row
    };
    for (const Case &c : cases) {
        IGridSortFind::FindOptions o;
        o.whole = c.whole;
        o.backward = c.backward;
        o.wrap = c.wrap;
        EXPECT_EQ(sf().FindRow(QString::fromUtf8(c.text), QStringLiteral("業者名"), c.from, o), c.expected)
            << c.text << " from " << c.from;
    }
    EXPECT_EQ(sf().FindRow(QStringLiteral("x"), QStringLiteral("価格"), 1, {}), -1);

    // The dialogs' column-index form finds in SQL too.
    ISortFindTarget &target = grid;
    const int nameCol = grid.ColIndex(QStringLiteral("業者名"));
    EXPECT_EQ(target.FindRow(QStringLiteral("ABC_d"), 1, nameCol, false, false), 9500);
    EXPECT_EQ(target.FindRow(QStringLiteral("業者07"), 9908, nameCol, false, true), -1);
    target.SelectCell(9500, nameCol);
    EXPECT_EQ(sf().CurrentRow(), 9500);

    // Showing a hit beyond the fetched rows brings the whole order in and makes it current.
    sf().ShowFoundCell(9001, QStringLiteral("業者名"));
    EXPECT_EQ(grid.Rows() - 1, kRows);
    EXPECT_EQ(sf().CurrentRow(), 9001);
    EXPECT_EQ(grid.TextMatrix(9001, grid.ColIndex(QStringLiteral("業者名"))), QStringLiteral("10%引き"));
}

TEST_F(GridSortFind, SortsOnKeysWithTheListKeyLast)
{
    ASSERT_TRUE(sf().SortByKeys({{QStringLiteral("業者名"), true}}));
    // Names repeat every 100 numbers: ties keep ascending 業者No.
    EXPECT_EQ(grid.Query()->OrderByText(), QStringLiteral("\"業者名\" DESC, \"業者No\" ASC"));
    const int name = grid.ColIndex(QStringLiteral("業者名")), no = grid.ColIndex(QStringLiteral("業者No"));
    EXPECT_EQ(grid.TextMatrix(1, name), QStringLiteral("業者99"));
    EXPECT_EQ(grid.TextMatrix(1, no), QStringLiteral("99"));
    EXPECT_EQ(grid.TextMatrix(2, no), QStringLiteral("199"));

    // The find runs over the same order: the first 業者98 is row 101 (100 rows of 業者99 less the renamed one).
    IGridSortFind::FindOptions whole;
    whole.whole = true;
    const long r = sf().FindRow(QStringLiteral("業者98"), QStringLiteral("業者名"), 1, whole);
    sf().ShowFoundCell(r, QStringLiteral("業者名"));
    EXPECT_EQ(grid.TextMatrix(int(r), name), QStringLiteral("業者98"));
    EXPECT_EQ(grid.TextMatrix(int(r) - 1, name), QStringLiteral("業者99"));

    ASSERT_TRUE(sf().SortByKeys({{QStringLiteral("業者Tel"), false}, {QStringLiteral("業者名"), true}}));
    EXPECT_EQ(sf().SortKeys().size(), 2);
    EXPECT_FALSE(sf().SortByKeys({{QStringLiteral("価格"), false}}));
    EXPECT_FALSE(sf().SortByKeys({{QStringLiteral("業者No"), false},
                                  {QStringLiteral("業者名"), false},
                                  {QStringLiteral("業者Tel"), false},
                                  {QStringLiteral("業者No"), true}}));
    EXPECT_EQ(sf().SortKeys().first().key, QStringLiteral("業者Tel"));
}

TEST_F(GridSortFind, HeaderClickSortsAndTogglesDirectionKeepingLayout)
{
    const int name = grid.ColIndex(QStringLiteral("業者名"));
    grid.MoveColumn(name, 1);
    grid.SetColWidth(1, 2400);
    const int logical = grid.LogicalOf(1);
    emit grid.horizontalHeader()->sectionClicked(logical);
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("10%引き"));
    emit grid.horizontalHeader()->sectionClicked(logical);
    EXPECT_EQ(grid.TextMatrix(1, 1), QStringLiteral("業者99"));
    EXPECT_EQ(grid.ColKey(1), QStringLiteral("業者名"));
    EXPECT_EQ(grid.ColWidth(1), 2400);
}

TEST_F(GridSortFind, CursorRestoreByKeyFindsUnfetchedRecord)
{
    mVSFlex::GridPosition pos;
    mVSFlex::StoreGridPosition(grid, pos, QStringLiteral("業者No"), QStringLiteral("8000"), 1);
    EXPECT_EQ(pos.KeyValue, 8000);
    EXPECT_EQ(pos.TopRow, 1);
    mVSFlex::RestoreGridPosition(grid, pos, QStringLiteral("業者No"), 1);
    EXPECT_EQ(grid.Row(), 8000);
    EXPECT_EQ(grid.TopRow(), 8000);

    // A key no longer in the list, and a key text that is no number: row 1.
    for (const char *key : {"20000", "abc"}) {
        mVSFlex::StoreGridPosition(grid, pos, QStringLiteral("業者No"), QString::fromUtf8(key), 2);
        mVSFlex::RestoreGridPosition(grid, pos, QStringLiteral("業者No"), 2);
        EXPECT_EQ(grid.Row(), 1) << key;
    }
}

TEST_F(GridSortFind, ReloadWithOtherFieldsKeepsSelectionsAndSortKeysByKey)
{
    const QString select = QString::fromUtf8(cGridModel::kSelectKey);
    grid.AddColumn(select, select);
    grid.GridModel()->ColumnRef(grid.GridModel()->ColumnOfKey(select)).select = true;
    ASSERT_TRUE(sf().SortByKeys({{QStringLiteral("業者Tel"), true}}));
    const int no = grid.ColIndex(QStringLiteral("業者No"));
    const QString firstNo = grid.TextMatrix(1, no);
    grid.SetCellValue(1, grid.ColIndex(select), true);

    // The same list without 業者Tel: the own column moves one place to the left.
    auto q = std::make_unique<cPagedQuery>();
    q->SetSource(QStringLiteral("SELECT 業者No, 業者名 FROM 業者マスタ"));
    q->SetKeyField(QStringLiteral("業者No"));
    q->SetOrder({{QStringLiteral("業者No"), false}});
    grid.SetQuery(std::move(q));
    const int sel = grid.ColIndex(select);
    ASSERT_EQ(grid.Cols(), 4);
    for (int r = 1; r <= 3; ++r)
        EXPECT_EQ(grid.TextMatrix(r, sel),
                  grid.TextMatrix(r, no) == firstNo ? QStringLiteral("■") : QStringLiteral("□"))
            << r;
    const int row = int(sf().FindRow(firstNo, QStringLiteral("業者No"), 1, {true, false, false}));
    ASSERT_GT(row, 0);
    EXPECT_EQ(grid.TextMatrix(row, sel), QStringLiteral("■"));
    // The sort key named a column the new list does not have.
    for (const IGridSortFind::SortKey &k : sf().SortKeys())
        EXPECT_NE(k.key, QStringLiteral("業者Tel"));
}

TEST_F(GridSortFind, ListThatCannotBeReadLeavesNoSortKeys)
{
    ASSERT_TRUE(sf().SortByKeys({{QStringLiteral("業者名"), false}}));
    auto q = std::make_unique<cPagedQuery>();
    q->SetSource(QStringLiteral("SELECT 業者No FROM 無い表"));
    EXPECT_THROW(grid.SetQuery(std::move(q)), TvError);
    EXPECT_EQ(grid.Cols(), 1);
    EXPECT_TRUE(sf().SortKeys().isEmpty());
    EXPECT_TRUE(sf().SortFindColumns().isEmpty());
}

TEST_F(GridSortFind, WholeOrderWaitsForTheFirstRowsOnScreen)
{
    // A grid that paints nothing (never shown) reads the whole order after the delay, for the scroll bar.
    EXPECT_TRUE(QTest::qWaitFor([&] { return grid.Rows() - 1 == kRows; }, 5000));

    // While the first rows are not on screen the read waits; it follows once they are.
    cGridModel *model = grid.GridModel();
    bool painted = false;
    model->SetOrderGate([&] { return painted; });
    model->Requery();
    ASSERT_EQ(model->rowCount(), cPagedQuery::kFirstRows);
    QTest::qWait(cGridModel::kOrderDelayMs * 3);
    EXPECT_EQ(model->rowCount(), cPagedQuery::kFirstRows);
    painted = true;
    EXPECT_TRUE(QTest::qWaitFor([&] { return model->rowCount() == kRows; }, 5000));
}
