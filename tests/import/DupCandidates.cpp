// The duplicate rules' candidate lookup: the loose key of a value against the database's own equality, and the
// lookup following what the connection and another computer write.
#include "data/MainDb.h"
#include "data/SqlFunctions.h"
#include "data/cDatabase.h"
#include "data/cTransaction.h"
#include "import/cDupCandidates.h"
#include "support/TestSupport.h"

#include <cmath>
#include <gtest/gtest.h>
#include <sqlite3.h>

using TestSupport::S;

namespace {

// The type name goes in front of the text because the same text can come from different types,
// such as 2980 as a number or as a string. An invalid variant has no type name and prints as
// "null".
QString Shown(const QVariant &v)
{
    return QString::fromLatin1(v.typeName() ? v.typeName() : "null") + u' ' + v.toString();
}

// Every pair the database calls equal, under each column affinity and collation the rules compare on, shares a
// key. (Pairs it calls different may share one too: the rule's query decides on them.)
TEST(DupKeys, EqualValuesShareAKey)
{
    cDatabase db(MainDb::Acquire());
    // The columns differ in affinity and collation on purpose: plain text, text under JAPANESE,
    // integer and real. The same bound value can therefore equal a stored one in one column and
    // not in another.
    db.Execute(S("CREATE TEMP TABLE keys (t TEXT, j TEXT COLLATE JAPANESE, i INTEGER, r REAL)"));
    // The list mixes spellings of one number with near misses and extremes. 0.1 + 0.2 is not the
    // double 0.3, 1e400 overflows a double, and 9007199254740993 has no exact double, so a REAL
    // column holds it as 9007199254740992.
    const QVariantList values = {
        2980,
        2980.0,
        qlonglong(2980),
        S("2980"),
        S("2980.0"),
        S(" 2980 "),
        S("+2980"),
        S("2.98e3"),
        S("2.98E3"),
        S("２９８０"),
        0.1 + 0.2,
        S("0.3"),
        0.3,
        -0.0,
        0,
        S("0"),
        S("-0"),
        true,
        -1,
        S("-1"),
        S("abc"),
        S("ABC"),
        S("Abc "),
        S("ａｂｃ"),
        S("ｱ"),
        S("ア"),
        QString(),
        S("1e400"),
        S("-1e400"),
        S("1e-400"),
        S("Inf"),
        S("-inf"),
        qInf(),
        S("0x10"),
        16,
        std::nan(""),
        QVariant(),
        1e15 + 0.5,
        S("1000000000000000.5"),
        qlonglong(9007199254740993LL),
        9007199254740992.0,
    };
    int equalPairs = 0;
    for (const char *column : {"t", "j", "i", "r"}) {
        for (const QVariant &stored : values) {
            db.Execute(S("DELETE FROM temp.keys"));
            db.Execute(S("INSERT INTO temp.keys (%1) VALUES (?)").arg(S(column)), {stored});
            // The value is read back because the column's affinity may have changed it on the way
            // in: the text "2980.0" comes back from the INTEGER column as the integer 2980. The
            // key is taken from this held form, as it would be for a real row.
            const QVariant held = db.Scalar(S("SELECT %1 FROM temp.keys").arg(S(column)));
            for (const QVariant &bound : values) {
                // The empty suffix compares under the column's own collation. An explicit COLLATE
                // NOCASE overrides that, so "abc" also meets "ABC" in column t.
                for (const char *collate : {"", " COLLATE NOCASE"}) {
                    // The table holds one row, so the count is 1 for equal and 0 otherwise. A
                    // comparison with NULL is never true, which keeps the null values out of the
                    // key check.
                    const bool equal =
                        db.Scalar(S("SELECT COUNT(*) FROM temp.keys WHERE %1=?%2").arg(S(column), S(collate)), {bound})
                            .toInt() == 1;
                    if (!equal)
                        continue;
                    ++equalPairs;
                    const auto a = DupKey::Of(held), b = DupKey::Of(bound);
                    // Both keys must exist before the next check dereferences them, hence the
                    // fatal assertion.
                    ASSERT_TRUE(a && b) << column << collate << ": " << qPrintable(Shown(held)) << " = "
                                        << qPrintable(Shown(bound));
                    EXPECT_EQ(a->toStdString(), b->toStdString())
                        << column << collate << ": " << qPrintable(Shown(held)) << " = " << qPrintable(Shown(bound));
                }
            }
        }
    }
    // The table is not vacuous: numbers meet texts, cases fold.
    EXPECT_GT(equalPairs, 100);
    // A TEMP table lasts as long as its connection, so it is dropped here and not left behind.
    db.Execute(S("DROP TABLE temp.keys"));
}

class DupLookup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = cDatabase(MainDb::Acquire());
        db.Execute(S("DELETE FROM B_物件"));
    }
    // The price is a variant so that a test can store the same amount as an integer or as a
    // double.
    void Store(qint32 no, int kind, const QVariant &price, const QString &address)
    {
        db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 価格, 住所2, 物件分類) VALUES (?, ?, ?, ?, 0)"),
                   {no, kind, price, address});
    }
    // All three items are passed as kept. No answer at all fails the test here, and the empty list
    // returned then only lets it run on; an answer without rows is a valid result.
    std::vector<qint64> Found(cDupCandidates &c, int kind, const QVariant &price, const QString &address)
    {
        const auto rows = c.Find({{S("種別"), kind, true}, {S("価格"), price, true}, {S("住所2"), address, true}});
        EXPECT_TRUE(rows.has_value());
        return rows.value_or(std::vector<qint64>{});
    }
    cDatabase db;
};

TEST_F(DupLookup, FollowsTheConnectionsWritesAndItsRollbacks)
{
    Store(5, 0, 2980, S("芝1丁目"));
    Store(3, 0, 2980.0, S("芝1丁目"));
    Store(4, 1, 2980, S("芝1丁目"));
    // One lookup object serves the whole test, so the later answers must reflect writes made after
    // it was built.
    cDupCandidates c(db, S("B_物件"));
    // Row 4 drops out by its kind. Rows 3 and 5 match although one price was stored as a double,
    // and they come in ascending number although 5 was stored first.
    EXPECT_EQ(Found(c, 0, 2980.0, S("芝1丁目")), std::vector<qint64>({3, 5}));
    // Only the kept items key the lookup; a Null value finds nothing.
    EXPECT_FALSE(c.Find({{S("住所1"), S("x"), false}}).has_value());
    EXPECT_EQ(Found(c, 0, QVariant(), S("芝1丁目")), std::vector<qint64>());

    // Written since: a new row, a changed key, a removed row.
    Store(9, 0, 2980, S("芝1丁目"));
    db.Execute(S("UPDATE B_物件 SET 住所2='芝2丁目' WHERE 物件番号=3"));
    db.Execute(S("DELETE FROM B_物件 WHERE 物件番号=5"));
    EXPECT_EQ(Found(c, 0, 2980, S("芝1丁目")), std::vector<qint64>({9}));
    EXPECT_EQ(Found(c, 0, 2980, S("芝2丁目")), std::vector<qint64>({3}));

    // A row's savepoint rolled back, and a whole transaction.
    {
        // Neither transaction is committed, so leaving its scope undoes it. The inner one takes
        // back only row 10; the outer price change on row 9 still stands for the two lookups that
        // follow, and is gone after the closing brace.
        cTransaction t(db);
        db.Execute(S("UPDATE B_物件 SET 価格=1 WHERE 物件番号=9"));
        {
            cTransaction row(db);
            Store(10, 0, 2980, S("芝1丁目"));
        }
        EXPECT_EQ(Found(c, 0, 2980, S("芝1丁目")), std::vector<qint64>());
        EXPECT_EQ(Found(c, 0, 1, S("芝1丁目")), std::vector<qint64>({9}));
    }
    EXPECT_EQ(Found(c, 0, 2980, S("芝1丁目")), std::vector<qint64>({9}));
    EXPECT_EQ(Found(c, 0, 1, S("芝1丁目")), std::vector<qint64>());
}

TEST_F(DupLookup, SeesWhatAnotherComputerCommitted)
{
    Store(1, 0, 2980, S("芝1丁目"));
    cDupCandidates c(db, S("B_物件"));
    EXPECT_EQ(Found(c, 0, 2980, S("芝1丁目")), std::vector<qint64>({1}));
    {
        const QByteArray path =
            db.Scalar(S("SELECT file FROM pragma_database_list WHERE name='main'")).toString().toUtf8();
        // A second raw connection to the same file plays the other computer. Its writes do not
        // pass through the connection the lookup uses.
        sqlite3 *other = nullptr;
        ASSERT_EQ(sqlite3_open_v2(path.constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        SqlFunctions::Register(other);
        const QByteArray sql = S("INSERT INTO B_物件 (物件番号, 種別, 価格, 住所2, 物件分類) VALUES (2, 0, 2980, "
                                 "'芝1丁目', 0); UPDATE B_物件 SET 価格=3000 WHERE 物件番号=1;")
                                   .toUtf8();
        char *error = nullptr;
        EXPECT_EQ(sqlite3_exec(other, sql.constData(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        // The message text is allocated by SQLite and must be released with its own function,
        // which accepts null when there was no error.
        sqlite3_free(error);
        sqlite3_close(other);
    }
    // Row 2 is new under the key, and row 1 left it when its price became 3000.
    EXPECT_EQ(Found(c, 0, 2980, S("芝1丁目")), std::vector<qint64>({2}));
}

TEST_F(DupLookup, AKeyOfManyRowsIsLeftToTheScan)
{
    cTransaction t(db);
    // One row more than kMaxChecked shares the key. The single transaction spares a commit for
    // each row.
    for (int no = 1; no <= int(cDupCandidates::kMaxChecked) + 1; ++no)
        Store(no, 0, 2980, S("芝1丁目"));
    t.Commit();
    cDupCandidates c(db, S("B_物件"));
    // No value means the lookup declines to answer, unlike an empty list, which says that no row
    // matches. The second lookup still answers in the same large table, so the limit concerns the
    // rows under one key and not the table's size.
    EXPECT_FALSE(c.Find({{S("種別"), 0, true}, {S("住所2"), S("芝1丁目"), true}}).has_value());
    EXPECT_EQ(c.Find({{S("種別"), 0, true}, {S("住所2"), S("芝2丁目"), true}}), std::vector<qint64>());
}

} // namespace
