/*
 * Drives cSQLStringX from a base statement to the rows it yields. The kind and source index are
 * set first, QueryClassOn then rewrites the WHERE conditions, and MakeQuery appends an ORDER BY
 * built from the items, the default item and the direction. The first tests compare statement
 * text; the later ones also run the statements on a main database, filled by Fixture where the
 * rows matter. Sort keys are checked against the statement's result columns, and a rejected one
 * leaves a warning in the program log, which the fixture sends to a file that Log reads back.
 */
#include "core/AppContext.h"
#include "core/Cp932.h"
#include "core/TvError.h"
#include "core/cLogger.h"
#include "data/MainDb.h"
#include "data/SortOrderCheck.h"
#include "data/cDatabase.h"
#include "data/cSQLStringX.h"
#include "support/TestSupport.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using TestSupport::ErrorOf;
using TestSupport::S;

class QueryBuilder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        cLogger &log = cLogger::Program();
        log.SetOutputPath(gAppPath + QStringLiteral("test.log"));
        // Tests rely on both outcomes at this level: a rejected sort key must leave a WARN line,
        // and a run with good keys must leave the text empty.
        log.SetOutputLevel(cLogger::Warn);
        log.SetAllowOutput(true);
    }
    void TearDown() override
    {
        cLogger::Program().SetAllowOutput(false);
        MainDb::CloseConnection();
    }
    QString Log() const
    {
        QString text;
        Cp932::ReadTextFile(gAppPath + QStringLiteral("test.log"), text);
        return text;
    }

    // Kind, class and price of properties 1-5, each with the four cost and four road rows a save writes.
    static cDatabase Fixture()
    {
        cDatabase db(MainDb::Acquire());
        db.Execute(
            S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (1, 1, 'あ不動産'), (2, 1, 'い不動産')"));
        // Columns are number, kind, class, price and broker. With kind 2 and source index 4 the
        // rows 2, 3 and 4 remain: row 1 falls out by its class 0, row 5 by its kind 0. Row 5 has
        // the highest price, so a lost kind condition would put it first in a descending list.
        const int rows[][5] = {
            {1, 2, 0, 3000, 1}, {2, 2, 1, 2000, 2}, {3, 2, 2, 5000, 1}, {4, 2, 3, 2000, 1}, {5, 0, 1, 9000, 1}};
        for (const auto &r : rows) {
            db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 物件分類, 価格, 元付業者No) VALUES (?, ?, ?, ?, ?)"),
                       {r[0], r[1], r[2], r[3], r[4]});
            for (int k = 0; k < 4; ++k) {
                db.Execute(S("INSERT INTO 諸費用マスタ (物件番号, 表示順, 諸費用名) VALUES (?, ?, ?)"),
                           {r[0], k, S("費用%1").arg(k)});
                db.Execute(S("INSERT INTO B_物件接道 (物件番号, 表示順) VALUES (?, ?)"), {r[0], k});
            }
        }
        return db;
    }

    // Keeps the order in which the record set delivers the rows, so callers check filter and sort
    // with one comparison.
    static QList<int> Numbers(const cDatabase &db, const QString &sql)
    {
        QList<int> out;
        for (cRecordset rs = db.OpenRecordset(sql); !rs.Eof(); rs.MoveNext())
            out << rs.Field(S("物件番号")).toInt();
        return out;
    }
};

} // namespace

TEST_F(QueryBuilder, QueryClassOnReplacesKindAndClassConditions)
{
    struct Case
    {
        const char *statement;
        qint32 syubetu, source;
        const char *query;
    };
    // Kind -1 adds no kind condition. Source index 0 to 3 becomes an equality on the class, 4
    // becomes <>0, and 5 adds no class condition. Kind and class conditions already in the
    // statement are taken out first, while others, such as the price limit or the nested SELECT
    // with its own WHERE, stay as they are.
    const Case cases[] = {
        {"SELECT * FROM B_物件", 2, 4, "SELECT * FROM B_物件 WHERE 種別=2 AND 物件分類<>0"},
        {"SELECT * FROM B_物件 WHERE 物件分類=1 AND 価格>1000", -1, 5, "SELECT * FROM B_物件 WHERE 価格>1000"},
        {"SELECT * FROM B_物件 WHERE 物件分類=1 AND 価格>1000", 3, 0,
         "SELECT * FROM B_物件 WHERE 価格>1000 AND 種別=3 AND 物件分類=0"},
        {"SELECT * FROM B_物件 WHERE 種別=1 AND 物件分類=2", 4, 3, "SELECT * FROM B_物件 WHERE 種別=4 AND 物件分類=3"},
        {"SELECT * FROM B_物件 WHERE 価格>1000 AND 物件分類<>0", -1, 1,
         "SELECT * FROM B_物件 WHERE 価格>1000 AND 物件分類=1"},
        {"SELECT * FROM B_物件 WHERE 物件番号 IN ((SELECT 物件番号 FROM 棟物件 WHERE 棟番号=1))", 2, 5,
         "SELECT * FROM B_物件 WHERE 物件番号 IN ((SELECT 物件番号 FROM 棟物件 WHERE 棟番号=1)) AND 種別=2"},
        {"SELECT * FROM B_物件 INNER JOIN ((SELECT 物件番号 AS 番号 FROM 棟物件 WHERE 棟番号=1)) AS T ON 番号=物件番号",
         2, 5,
         "SELECT * FROM B_物件 INNER JOIN ((SELECT 物件番号 AS 番号 FROM 棟物件 WHERE 棟番号=1)) AS T ON 番号=物件番号 "
         "WHERE 種別=2"},
        {"SELECT * FROM B_物件", -1, 5, "SELECT * FROM B_物件"},
    };
    for (const Case &c : cases) {
        // A new builder for each case, so no kind or source index carries over from the case
        // before.
        cSQLStringX q;
        q.SetSyubetu(c.syubetu);
        q.SetSourceIndex(c.source);
        q.QueryClassOn(S(c.statement));
        EXPECT_EQ(q.Query(), S(c.query)) << c.statement;
    }

    cSQLStringX q;
    // Pairs of source index and expected class: 0 stays 0, the tested indexes 1, 3 and 4 share
    // class 1, and 5 gives 2.
    const QList<QPair<qint32, qint32>> classes = {{0, 0}, {1, 1}, {3, 1}, {4, 1}, {5, 2}};
    for (const auto &c : classes) {
        q.SetSourceIndex(c.first);
        EXPECT_EQ(q.SourceClass(), c.second) << c.first;
    }
}

TEST_F(QueryBuilder, SourcesSortItemsAndErrors)
{
    cSQLStringX q;
    EXPECT_EQ(q.Syubetu(), -1);
    EXPECT_EQ(q.SourceIndex(), 0);
    EXPECT_EQ(q.Order(), S("ASC"));
    EXPECT_EQ(q.SourceQuery(S("std1")), S("SELECT * FROM B_物件"));
    EXPECT_EQ(q.SourceQuery(S("tbl0")), S("B_物件"));
    EXPECT_TRUE(q.SourceQuery(S("tms")).endsWith(S("LEFT JOIN 棟物件 ON B_物件.物件番号=棟物件.物件番号")));
    EXPECT_EQ(q.SourceQuery(S("mch0")), q.SourceQuery(S("mod1")));
    EXPECT_NE(q.SourceQuery(S("mch0")), q.SourceQuery(S("mch1")));
    // An unknown key raises error 5 instead of giving an empty statement.
    EXPECT_EQ(ErrorOf([&] { q.SourceQuery(S("xyz")); }), 5);
    q.AddSourceQuery(S("own"), S("SELECT 物件番号 FROM B_物件"));
    // Keys are found without regard to case: added as own, read as OWN.
    EXPECT_EQ(q.SourceQuery(S("OWN")), S("SELECT 物件番号 FROM B_物件"));
    // A key that is already there is refused with 457, so a built-in statement cannot be replaced
    // this way.
    EXPECT_EQ(ErrorOf([&] { q.AddSourceQuery(S("lst0"), S("x")); }), 457);

    // The default columns go behind the chosen ones, and one that is already chosen is not
    // repeated: 物件番号 appears once here although both lists name it.
    EXPECT_EQ(q.ArrayItem(S("価格,物件番号"), S("物件番号")), (QStringList{S("価格"), S("物件番号")}));
    EXPECT_EQ(q.ArrayItem(S("価格"), S("物件番号,種別")), (QStringList{S("価格"), S("物件番号"), S("種別")}));
    EXPECT_EQ(q.ArrayItem(QString(), S("物件番号,価格")), (QStringList{S("物件番号"), S("価格")}));

    q.SetQuery(S("SELECT * FROM B_物件"));
    EXPECT_EQ(ErrorOf([&] { q.MakeQuery(); }), 5) << "no column to sort on";
    q.SetItems(S("価格,物件番号"));
    q.SetDefaultItem(S("物件番号"));
    q.SetOrder(S("DESC"));
    EXPECT_EQ(q.MakeQuery(), S("SELECT * FROM B_物件 ORDER BY 価格 DESC,物件番号 DESC"));
    // MakeQuery builds a new text each time and leaves Query without an ORDER BY; otherwise a
    // second call would append the clause twice.
    EXPECT_EQ(q.MakeQuery(), q.MakeQuery());
    EXPECT_EQ(q.Query(), S("SELECT * FROM B_物件"));

    // A whole ORDER BY list from the settings is checked term by term: the broker master's property list.
    const QString base = S("SELECT * FROM B_物件");
    const QStringList columns = SortOrderCheck::ResultColumns(base);
    struct Case
    {
        const char *terms, *checked;
    } const cases[] = {
        {"価格 desc,物件番号", "価格 DESC,物件番号 ASC"},
        {"(SELECT パス FROM データパスマスタ) ASC", ""},
        {"価格 ASC;DROP TABLE B_物件", ""},
        {"価格 DESC LIMIT 1", ""},
        {"価格 (SELECT 1)", ""},
        {"B_物件.価格 DESC", "B_物件.価格 DESC"},
        {"データパスマスタ.パス ASC", ""},
    };
    // One bad term empties the whole result, unlike MakeQuery, which drops just the bad item. A
    // term without a direction gets ASC, and a lower-case direction comes back in capitals.
    for (const Case &c : cases)
        EXPECT_EQ(SortOrderCheck::OrderBy(base, columns, S(c.terms)), S(c.checked)) << c.terms;
}

TEST_F(QueryBuilder, EveryBaseStatementRunsOnANewDatabase)
{
    cDatabase db(MainDb::Acquire());
    for (const char *key : {"lgt0", "lgt1", "lst0", "lst1", "std0", "std1", "egg0", "egg1", "mod0", "mod1", "mch0",
                            "mch1", "mnt", "tms"}) {
        cSQLStringX q;
        // Kind 2 and source index 4 make QueryClassOn add both conditions, so each base statement
        // is also tried with a WHERE that has to fit its joins.
        q.SetSyubetu(2);
        q.SetSourceIndex(4);
        q.QueryClassOn(q.SourceQuery(S(key)));
        q.SetItems(S("価格"));
        q.SetDefaultItem(S("物件番号"));
        q.SetOrder(S("DESC"));
        const QString sql = q.MakeQuery();
        // Opening the record set makes SQLite resolve the table and column names, so a statement
        // that names something the new database lacks fails here, even with no rows in it.
        EXPECT_NO_THROW(db.OpenRecordset(sql).Eof()) << key << ": " << sql.toStdString();
        // mnt selects no price.
        const char *orderBy =
            QString(key) == S("mnt") ? " ORDER BY 物件番号 DESC" : " ORDER BY 価格 DESC,物件番号 DESC";
        EXPECT_TRUE(sql.endsWith(S(orderBy))) << key;
    }
}

TEST_F(QueryBuilder, KindClassAndSortReachTheRows)
{
    const cDatabase db = Fixture();
    cSQLStringX q;
    q.SetSyubetu(2);
    q.SetSourceIndex(4);
    q.QueryClassOn(q.SourceQuery(S("lst0")));
    q.SetItems(S("価格"));
    q.SetDefaultItem(S("物件番号"));
    q.SetOrder(S("DESC"));
    // Prices are 5000 for row 3 and 2000 for rows 4 and 2. The default item breaks the tie, also
    // descending, so 4 comes before 2.
    EXPECT_EQ(Numbers(db, q.MakeQuery()), (QList<int>{3, 4, 2}));

    // Joined columns are result columns too.
    q.SetItems(S("元付業者名,諸費用名1"));
    q.SetOrder(S("ASC"));
    EXPECT_EQ(q.MakeQuery(), q.Query() + S(" ORDER BY 元付業者名 ASC,諸費用名1 ASC,物件番号 ASC"));
    // Rows 3 and 4 belong to broker 1 and row 2 to broker 2, whose name sorts later. The cost
    // names are alike for every property, so the number decides between 3 and 4.
    EXPECT_EQ(Numbers(db, q.MakeQuery()), (QList<int>{3, 4, 2}));
    // Joined columns must pass the check without a warning, so the log has to be empty.
    EXPECT_EQ(Log(), QString());
}

TEST_F(QueryBuilder, SortKeysFromSettingsAreChecked)
{
    const cDatabase db = Fixture();
    cSQLStringX q;
    q.SetSyubetu(2);
    q.SetSourceIndex(4);
    q.QueryClassOn(q.SourceQuery(S("mod0")));
    q.SetDefaultItem(S("物件番号"));
    q.SetOrder(S("DESC"));

    // The item is not a result column and is left out with a warning. The default item remains, so
    // the statement still has an order: 4, 3, 2 by number.
    q.SetItems(S("価格;DROP TABLE B_物件"));
    EXPECT_EQ(q.MakeQuery(), q.Query() + S(" ORDER BY 物件番号 DESC"));
    EXPECT_EQ(Numbers(db, q.MakeQuery()), (QList<int>{4, 3, 2}));
    EXPECT_TRUE(Log().contains(S("価格;DROP TABLE B_物件"))) << Log().toStdString();
    EXPECT_TRUE(Log().contains(S("WARN"))) << Log().toStdString();

    struct Case
    {
        const char *items, *order, *orderBy;
    };
    // An item has to be a plain or table-qualified result column: an unknown qualifier, a
    // direction inside the item or a subquery drops it. Blanks around an item and an empty item
    // after a comma do no harm. A direction other than ASC or DESC is left off altogether, and
    // SQLite then sorts ascending.
    const Case cases[] = {
        {"諸費用名1,価格", "DESC", " ORDER BY 価格 DESC,物件番号 DESC"}, // mod0 does not join the costs
        {"B_物件.価格", "desc", " ORDER BY B_物件.価格 DESC,物件番号 DESC"},
        {"X.価格", "DESC", " ORDER BY 物件番号 DESC"},
        {"価格 DESC, 物件番号", "DESC", " ORDER BY 物件番号 DESC"},
        {"価格", "DESC; DELETE FROM B_物件", " ORDER BY 価格,物件番号"},
        {"(SELECT 1)", "ASC", " ORDER BY 物件番号 ASC"},
        {" 価格 ,", "ASC", " ORDER BY 価格 ASC,物件番号 ASC"},
    };
    for (const Case &c : cases) {
        q.SetItems(S(c.items));
        q.SetOrder(S(c.order));
        const QString sql = q.MakeQuery();
        EXPECT_EQ(sql, q.Query() + S(c.orderBy)) << c.items;
        EXPECT_NO_THROW(db.OpenRecordset(sql).Eof()) << sql.toStdString();
    }
    // Items were given but none passes, so the statement comes back without ORDER BY. That differs
    // from having no items at all, which raises error 5.
    q.SetItems(S("x;y"));
    q.SetDefaultItem(S("z"));
    EXPECT_EQ(q.MakeQuery(), q.Query()) << "nothing left to sort on";
    // All five rows are still there after the texts with DROP TABLE and DELETE went through the
    // items and the direction.
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM B_物件")).toInt(), 5);
}
