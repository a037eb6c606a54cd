/*
 * Checks the flat list of named values that a snapshot takes of a property, both for a stored row
 * and for a new one. Take first builds the items from the columns of the query and then lets
 * ReadStoredValues fill them, from the main row and its four road and four cost rows, or from null
 * pointers for a new property. Value looks up one item by name. The tests put awkward data in the
 * database or move the clock, take a snapshot and compare single items, as the values depend on
 * both.
 */
#include "property/cEstSnapshot.h"
#include "property/support/EstFixture.h"

using namespace EstTest;

namespace {

class Snapshot : public Fixture
{
protected:
    // The snapshot of a stored property, or of a new one when no is 0.
    cEstSnapshot Take(qint32 no)
    {
        // The items must exist before they can be filled, so BuildSnapshotItems comes first in
        // both cases.
        cEstSnapshot items;
        const QString mod0 = cSQLStringX().SourceQuery(QStringLiteral("mod0"));
        {
            // Number 0 stands for a new property, so this query serves to supply the column names.
            // The inner block closes the recordset before the next one opens.
            cRecordset columns = db.OpenRecordset(mod0 + S(" WHERE B_物件.物件番号=0"));
            cEstSnapshotBuilder::BuildSnapshotItems(items, columns);
        }
        if (no == 0) {
            // Null recordsets make the reader fall back to the values of a new property.
            cEstSnapshotBuilder::ReadStoredValues(items, nullptr, nullptr, nullptr, S("有"));
            return items;
        }
        cRecordset rs = db.OpenRecordset(mod0 + S(" WHERE B_物件.物件番号=?"), {no});
        cRecordset roads[4], costs[4];
        for (int i = 0; i < 4; ++i) {
            // The display order counts from 0 while the item names count from 1: order 1 fills
            // 諸費用名2.
            roads[i] = db.OpenRecordset(S("SELECT * FROM B_物件接道 WHERE 物件番号=? AND 表示順=?"), {no, i});
            costs[i] = db.OpenRecordset(S("SELECT * FROM 諸費用マスタ WHERE 物件番号=? AND 表示順=?"), {no, i});
        }
        // The reader gets pointers, so the recordsets have to stay alive in this scope until it
        // returns.
        const cRecordset *r[4] = {&roads[0], &roads[1], &roads[2], &roads[3]};
        const cRecordset *c[4] = {&costs[0], &costs[1], &costs[2], &costs[3]};
        cEstSnapshotBuilder::ReadStoredValues(items, &rs, r, c, S("有"));
        return items;
    }
    static QVariant Value(const cEstSnapshot &items, const char *name)
    {
        // A name that is not found fails the test without stopping it, and the caller goes on with
        // a null value.
        for (const cEstSnapshotItem &i : items)
            if (i.Name == S(name))
                return i.Value;
        ADD_FAILURE() << "no item " << name;
        return {};
    }
};

TEST_F(Snapshot, StoredValues)
{
    Store(1, 0);
    db.Execute(S("UPDATE B_物件 SET バス=NULL, 価格=NULL, 物件名=NULL, 確認予定日=NULL, 自社=NULL, "
                 "沿線表示番号=-5, 沿線表示番号2=0, 沿線表示番号3='', 登録日='2024/05/01', "
                 "セットバック区分=' 有 ', 地勢=' 平坦 ', 引渡時期='', 引渡年月='2020/03/20' WHERE 物件番号=1"));
    db.Execute(S("UPDATE 諸費用マスタ SET 諸費用名=' 測量費 ', 諸費用額=1234 WHERE 物件番号=1 AND 表示順=1"));
    // The import's cost rows and a road row left at the columns' default, Null: "" for a text, 0 for a number.
    db.Execute(S("UPDATE 諸費用マスタ SET 諸費用名=NULL, 諸費用額=NULL WHERE 物件番号=1 AND 表示順=2"));
    db.Execute(S("UPDATE B_物件接道 SET 方向=NULL, 幅員=NULL WHERE 物件番号=1 AND 表示順=3"));
    const cEstSnapshot items = Take(1);
    EXPECT_EQ(items.last().Name, S("諸費用額4"));
    struct Case
    {
        const char *item;
        QVariant value;
    };
    // Null stays null for バス but becomes 0 or an empty text elsewhere. A display flag that is not
    // zero becomes -1, so -5 is read as -1. 地勢 loses its outer blanks while セットバック区分 keeps them.
    // An empty 引渡時期 with a date that has passed turns into 即時, but the date itself stays.
    const Case cases[] = {
        {"バス", QVariant()},
        {"価格", 0.0},
        {"物件名", S("")},
        {"確認予定日", S("")},
        {"自社", qint16(0)},
        {"沿線表示番号", qint16(-1)},
        {"沿線表示番号2", 0.0},
        {"沿線表示番号3", 0.0},
        {"登録日", S("24/05/01")},
        {"セットバック区分", S(" 有 ")},
        {"地勢", S("平坦")},
        {"引渡時期", S("即時")},
        {"引渡年月", S("2020/03/20")},
        {"諸費用名2", S("測量費")},
        {"諸費用額2", 1234.0},
        {"諸費用名3", S("")},
        {"諸費用額3", 0.0},
        {"接道方向4", S("")},
        {"幅員4", 0.0},
        {"物件番号", S("")},
        {"元付業者URL", S("")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        const QVariant v = Value(items, c.item);
        // Null is compared first, because a null value also converts to an empty text and would
        // otherwise pass for one.
        EXPECT_EQ(v.isNull(), c.value.isNull());
        if (c.value.isNull())
            continue;
        // Texts stay texts; numbers are compared as numbers, whatever their width.
        EXPECT_EQ(v.typeId() == QMetaType::QString, c.value.typeId() == QMetaType::QString) << v.typeName();
        EXPECT_EQ(v.toString(), c.value.toString());
    }

    // A delivery date passed keeps another timing text; today's date has not passed.
    db.Execute(S("UPDATE B_物件 SET 引渡時期='相談' WHERE 物件番号=1"));
    EXPECT_EQ(Value(Take(1), "引渡時期"), S("相談"));
    // The stored day is the fixture's today, the edge at which the text must still be kept.
    db.Execute(S("UPDATE B_物件 SET 引渡時期='期日指定', 引渡年月='2026/03/04' WHERE 物件番号=1"));
    EXPECT_EQ(Value(Take(1), "引渡時期"), S("期日指定"));
}

TEST_F(Snapshot, NewPropertyValues)
{
    struct Case
    {
        QDate today;
        const char *delivery, *registered;
    };
    // The proposed delivery day is moved up to the end of its ten-day period: the 15th gives the
    // 20th, the 10th stays, and the 21st of February 2028 gives the 29th because that is a leap
    // year.
    const Case cases[] = {
        {QDate(2026, 3, 15), "2026/03/20", "26/03/15"},
        {QDate(2026, 12, 31), "2026/12/31", "26/12/31"},
        {QDate(2026, 3, 10), "2026/03/10", "26/03/10"},
        {QDate(2028, 2, 21), "2028/02/29", "28/02/21"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.delivery);
        // The defaults come from the program's clock, so it is set before the snapshot is taken.
        Clock::Set(QDateTime(c.today, QTime(12, 0)));
        const cEstSnapshot items = Take(0);
        EXPECT_EQ(Value(items, "引渡年月"), S(c.delivery));
        EXPECT_EQ(Value(items, "登録日"), S(c.registered));
        EXPECT_EQ(Value(items, "引渡時期"), S(""));
    }
    const cEstSnapshot items = Take(0);
    // One zero for each of the 200 places of the selection code, meaning that nothing is chosen.
    EXPECT_EQ(Value(items, "特選コード"), QString(200, QLatin1Char('0')));
    EXPECT_EQ(Value(items, "管理組合"), S("有"));
    EXPECT_TRUE(Value(items, "バス").isNull());
    EXPECT_EQ(Value(items, "修繕積立費"), qint16(-1));
    EXPECT_EQ(Value(items, "駅表示番号"), qint16(-1));
    EXPECT_EQ(Value(items, "広告可"), false);
}

} // namespace
