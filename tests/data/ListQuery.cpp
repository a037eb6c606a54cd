/*
 * Checks what a list window needs before it shows rows: the statement, layout and default sort of
 * each list kind, which sort columns a statement really has, and which columns the settings hide.
 * The statements are held against the tables' actual fields through cPagedQuery and mQuery. The
 * last test makes sure that a query that fails while binding its values releases its statement.
 */
#include "core/AppContext.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cPagedQuery.h"
#include "data/mQuery.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {
// The main connection and the two display modes are global, so each test starts without an open
// connection and leaves both modes at 0 for the next.
class ListQueryTest : public ::testing::Test
{
protected:
    void SetUp() override { MainDb::CloseConnection(); }
    void TearDown() override
    {
        MainDb::CloseConnection();
        gDispMode = 0;
        gBCodeMode = 0;
    }
};
} // namespace

TEST_F(ListQueryTest, Kinds)
{
    struct Case
    {
        int kind;
        const char *name, *code, *defaults;
    } cases[] = {{0, "Bukken", "B5", "物件番号"}, {1, "Cust", "C", "氏名フリガナ,顧客番号"},
                 {2, "Send", "S", "顧客番号"},    {3, "Schedul", "R", "スケジュールマスタ.顧客番号"},
                 {4, "Rule", "R", "ルールNo"},    {6, "Gyosya", "G", "業者No"}};
    for (const Case &c : cases) {
        mQuery::ListKind k;
        ASSERT_TRUE(mQuery::Kind(c.kind, QStringLiteral("SELECT * FROM 業者マスタ"), k)) << c.kind;
        EXPECT_EQ(k.LayoutName, QString::fromUtf8(c.name));
        EXPECT_EQ(k.LayoutCode, QString::fromUtf8(c.code));
        EXPECT_EQ(k.DefaultSort, QString::fromUtf8(c.defaults));
    }
    mQuery::ListKind k;
    // Kind 5 is a gap between valid numbers, so a plain range check would not be enough.
    EXPECT_FALSE(mQuery::Kind(5, {}, k));
    EXPECT_FALSE(mQuery::Kind(-1, {}, k));
}

TEST_F(ListQueryTest, PropertyListNamesBothBrokerTablesApart)
{
    mQuery::ListKind k;
    ASSERT_TRUE(mQuery::Kind(0, {}, k));
    cPagedQuery q;
    q.SetSource(k.Statement);
    const QStringList fields = q.Fields();
    // A set drops duplicates, so equal sizes mean that no field name repeats, although two broker
    // tables supply the same columns.
    EXPECT_EQ(fields.size(), QSet<QString>(fields.begin(), fields.end()).size()) << "field names repeat";
    EXPECT_TRUE(mQuery::HasField(k.Statement, QStringLiteral("業者マスタ.業者名")));
    EXPECT_TRUE(mQuery::HasField(k.Statement, QStringLiteral("客付業者マスタ.業者Email")));
    EXPECT_TRUE(mQuery::HasField(k.Statement, QStringLiteral("物件番号")));
    // The bare name is refused because it would not say which of the two broker tables is meant;
    // only the qualified names are fields.
    EXPECT_FALSE(mQuery::HasField(k.Statement, QStringLiteral("業者名")));
    EXPECT_FALSE(mQuery::HasField(k.Statement, QString()));
    EXPECT_FALSE(mQuery::HasField(k.Statement, QStringLiteral("物件ばんごう")));
}

TEST_F(ListQueryTest, KeptSortColumns)
{
    // kept holds the names to sort by, with any table prefix, and fields the bare column names.
    // Defaults apply when no items are given, unknown columns are dropped, and 業者no comes back in
    // the statement's spelling, 業者No.
    struct Case
    {
        const char *statement, *items, *defaults;
        QStringList kept, fields;
    } cases[] = {
        // 価格 is no column of the broker list: sorted on 業者No alone.
        {"SELECT * FROM 業者マスタ", "価格,業者No", "業者No", {"業者No"}, {"業者No"}},
        {"SELECT * FROM 顧客マスタ",
         "",
         "氏名フリガナ,顧客番号",
         {"氏名フリガナ", "顧客番号"},
         {"氏名フリガナ", "顧客番号"}},
        // The schedule list's qualified default sorts on its column.
        {"SELECT * FROM スケジュールマスタ",
         "",
         "スケジュールマスタ.顧客番号",
         {"スケジュールマスタ.顧客番号"},
         {"顧客番号"}},
        {"SELECT * FROM 業者マスタ", "業者名,業者no", "業者No", {"業者名", "業者No"}, {"業者名", "業者No"}},
        {"SELECT * FROM 業者マスタ", "価格", "", {}, {}},
    };
    for (const Case &c : cases) {
        QStringList fields;
        EXPECT_EQ(mQuery::KeptSortColumns(QString::fromUtf8(c.statement), QString::fromUtf8(c.items),
                                          QString::fromUtf8(c.defaults), fields),
                  c.kept)
            << c.statement << " / " << c.items;
        EXPECT_EQ(fields, c.fields) << c.statement << " / " << c.items;
    }
}

TEST_F(ListQueryTest, HiddenColumnsFollowTheSettings)
{
    gDispMode = 0;
    gBCodeMode = 0;
    EXPECT_EQ(mQuery::HiddenColumns(2), QStringList{QStringLiteral("物件コード")});
    EXPECT_EQ(mQuery::HiddenColumns(4).size(), 3);
    EXPECT_EQ(mQuery::HiddenColumns(3).size(), 4);
    // Switching both modes on brings back the columns hidden at 0, but 対象SQL of kind 4 stays
    // hidden.
    gDispMode = 1;
    gBCodeMode = 1;
    EXPECT_TRUE(mQuery::HiddenColumns(2).isEmpty());
    EXPECT_EQ(mQuery::HiddenColumns(4), QStringList{QStringLiteral("対象SQL")});
    EXPECT_TRUE(mQuery::HiddenColumns(3).isEmpty());
    EXPECT_EQ(mQuery::HiddenColumns(6), QStringList{QStringLiteral("業者種別")});
}

TEST_F(ListQueryTest, AStatementWhoseValuesDoNotFitIsFinalized)
{
    // A statement left unfinalized would keep its connection (and the file) from ever closing.
    auto conn = std::make_shared<cConnection>(gAppPath + QStringLiteral("paged.db"), false);
    conn->ExecRaw(QStringLiteral("CREATE TABLE t (a INTEGER)"), cConnection::Access::Write);
    cPagedQuery q;
    q.SetConnection(conn);
    // Two values for one placeholder make binding fail after the statement has been prepared,
    // which is the moment a statement could be left behind.
    q.SetSource(QStringLiteral("SELECT a FROM t WHERE a=?"), {1, 2});
    EXPECT_THROW(q.Fields(), TvError);
    // Given a null statement, SQLite returns the connection's first open one, so null here means
    // that none is left.
    EXPECT_EQ(sqlite3_next_stmt(conn->Handle(), nullptr), nullptr);
}
