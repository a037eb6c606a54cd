// The change stamp every writer of one record takes: its text, its columns and the one-statement write.
#include "data/EditStamp.h"
#include "core/Clock.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using TestSupport::S;

TEST(EditStamp, TheTextAndColumnsOfAChange)
{
    // An afternoon hour keeps the 24-hour clock; the milliseconds are left off.
    EXPECT_EQ(EditStamp::Text(QDateTime(QDate(2026, 3, 5), QTime(18, 0, 1, 250))), S("2026/03/05 18:00:01"));
    EXPECT_EQ(EditStamp::Text(QDateTime(QDate(2026, 1, 2), QTime(7, 8, 9))), S("2026/01/02 07:08:09"));
    const QDateTime at(QDate(2026, 3, 5), QTime(9, 5, 7));
    EXPECT_EQ(EditStamp::Stamp(at), (EditStamp::Columns{{S("編集日"), S("2026/03/05 09:05:07")}}));
    EXPECT_EQ(EditStamp::Stamp(at, true),
              (EditStamp::Columns{{S("編集日"), S("2026/03/05 09:05:07")}, {S("物件情報更新"), 1}}));
}

// One broker row by its number: the columns given and the stamp, the neighbour untouched; a number not stored
// writes nothing.
TEST(EditStamp, WritesTheOneRowWithItsColumns)
{
    const cDatabase db(MainDb::Acquire());
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者名, 業者種別, 編集日) VALUES (3, 'A', 1, '2020/01/01 00:00:00'), "
                 "(4, 'B', 1, '2020/01/01 00:00:00')"));
    const QDateTime at(QDate(2026, 3, 5), QTime(18, 0, 1));
    EXPECT_EQ(EditStamp::Write(db, S("業者マスタ"), S("業者No"), 3, {{S("業者種別"), 5}}, at), 1);
    EXPECT_EQ(EditStamp::Write(db, S("業者マスタ"), S("業者No"), 9, {{S("業者種別"), 5}}, at), 0);
    QStringList rows;
    for (cRecordset rs = db.OpenRecordset(S("SELECT 業者No, 業者種別, 編集日 FROM 業者マスタ ORDER BY 業者No"));
         !rs.Eof(); rs.MoveNext())
        rows << rs.Text(S("業者No")) + u'|' + rs.Text(S("業者種別")) + u'|' + rs.Text(S("編集日"));
    EXPECT_TRUE(TestSupport::SameList(rows, {S("3|5|2026/03/05 18:00:01"), S("4|1|2020/01/01 00:00:00")}));
}
