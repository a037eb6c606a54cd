// The copy of a record's stored rows a window keeps, and its comparison with the rows stored by the time of the
// save.
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cRowStamp.h"
#include "support/OtherComputer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using TestSupport::S;

namespace {

TEST(RowStamp, StoredValuesCompareByValue)
{
    struct Case
    {
        QVariant a, b;
        bool same;
    };
    const Case cases[] = {
        {QVariant(), QVariant(), true},
        {QVariant(), QVariant(QString()), false}, // Null is no empty text
        {QVariant(qint64(12800)), QVariant(12800.0), true},
        {QVariant(12800.0), QVariant(12500.0), false},
        {QVariant(S("12800")), QVariant(12800.0), false}, // a text where a number was stored was changed too
        {QVariant(S("号室")), QVariant(S("号室")), true},
        {QVariant(QByteArray("\x01\x02")), QVariant(QByteArray("\x01\x03")), false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cRowStamp::SameValue(c.a, c.b), c.same)
            << c.a.toString().toStdString() << " / " << c.b.toString().toStdString();
}

TEST(RowStamp, KeptRowsAgainstTheRowsStoredNow)
{
    cDatabase db(MainDb::Acquire());
    cDatabase other = TestSupport::OtherComputer();
    db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 物件名, 価格, 編集日) VALUES (4, 1, '中野', 12800, 'x')"));
    const QString row = S("SELECT * FROM B_物件 WHERE 物件番号=?");
    cRowStamp read;
    read.Keep(S("B_物件"), db.OpenRecordset(row, {4}));
    read.Keep(S("none"), db.OpenRecordset(row, {5}));
    EXPECT_TRUE(read.Same(S("B_物件"), db.OpenRecordset(row, {4})));
    EXPECT_TRUE(read.Same(S("none"), db.OpenRecordset(row, {5})));
    EXPECT_TRUE(read.Same(S("never kept"), db.OpenRecordset(row, {4})));

    // Only a time stamp: no change of what the row holds.
    other.Execute(S("UPDATE B_物件 SET 編集日='y' WHERE 物件番号=4"));
    EXPECT_TRUE(read.Same(S("B_物件"), db.OpenRecordset(row, {4})));
    other.Execute(S("UPDATE B_物件 SET 価格=12500 WHERE 物件番号=4"));
    EXPECT_FALSE(read.Same(S("B_物件"), db.OpenRecordset(row, {4})));
    // The window's own write of the column follows into its copy.
    read.Follow(S("B_物件"), {{S("価格"), 12500.0}});
    EXPECT_TRUE(read.Same(S("B_物件"), db.OpenRecordset(row, {4})));

    // A row added or deleted meanwhile.
    other.Execute(S("INSERT INTO B_物件 (物件番号, 種別) VALUES (5, 1)"));
    EXPECT_FALSE(read.Same(S("none"), db.OpenRecordset(row, {5})));
    other.Execute(S("DELETE FROM B_物件 WHERE 物件番号=4"));
    EXPECT_FALSE(read.Same(S("B_物件"), db.OpenRecordset(row, {4})));

    // Other ignored columns, for rows whose stamps are kept apart.
    cRowStamp own{{S("物件名")}};
    own.Keep(S("5"), db.OpenRecordset(row, {5}));
    other.Execute(S("UPDATE B_物件 SET 物件名='南' WHERE 物件番号=5"));
    EXPECT_TRUE(own.Same(S("5"), db.OpenRecordset(row, {5})));
    other.Execute(S("UPDATE B_物件 SET 編集日='z' WHERE 物件番号=5"));
    EXPECT_FALSE(own.Same(S("5"), db.OpenRecordset(row, {5})));
}

} // namespace
