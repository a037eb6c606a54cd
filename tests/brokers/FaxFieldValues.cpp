// The texts a property's print fields give on a FAX sheet: column fields with their formats and units, the
// composite fields, and the errors that go to the sheet's builder.
#include "FaxSupport.h"
#include "brokers/cFAX.h"
#include "core/SysFile.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/mShellTv.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using FaxSupport::Columns;
using TestSupport::ErrorOf;

namespace {
// Each test stores a property through TestSupport, opens it again as a record set and asks a cFAX
// for the text of one print field, so the expected strings cover both the stored column types and
// the formatting.
class FaxFieldValues : public ::testing::Test
{
protected:
    cDatabase db{MainDb::Acquire()};
    // The next free property number. Value takes one per call, so each case reads a row of its own
    // and no columns are left over from an earlier case.
    qint32 next = 1;
    // Two-digit years are read around today's.
    TestSupport::FixedToday today{QDate(2026, 3, 1)};

    // The kind table is a global that the 種別 case needs: looking a kind up before the table is
    // loaded raises error 9.
    void SetUp() override { mShellTv::LoadKindMaster(db); }

    // The text of one print field for a new property with these columns.
    QString Value(const QString &item, const Columns &columns, const QHash<int, Columns> &expenses = {},
                  const QHash<int, Columns> &roads = {})
    {
        const qint32 number = next++;
        TestSupport::AddPropertyRows(db, number, columns, expenses, roads);
        cRecordset rs = FaxSupport::OpenProperty(db, number);
        cFAX fax;
        // A bare carriage return as the separator makes it visible in the expected texts of the
        // fields that join several lines.
        fax.SetLineFeedCode(u"\r"_qs);
        // The item stands second, behind a filler, because GetDataBaseValue takes an index counted
        // from 0. Index 1 therefore has to pick this item and not the first one.
        fax.SetSplitItem({u"物件名"_qs, item});
        return fax.GetDataBaseValue(rs, 1);
    }
};

struct FieldCase
{
    const char16_t *item;
    // The columns to store before the read. A composite field lists several, and a column may have
    // another name than the item.
    Columns columns;
    const char16_t *text;
};
} // namespace

TEST_F(FaxFieldValues, ColumnFieldsWithTheirFormatsAndUnits)
{
    // A Null column, as opposed to a stored 0: 小学校距離 gives "-" for 0 and an empty text for Null.
    const QVariant null;
    // Zero is handled per field: 徒歩 and 価格 give nothing, 修繕積立費 and 私道面積 give "-", and 手数料, stored
    // as text, keeps "0%". 修繕積立費 with -5 gives nothing at all. セットバック距離 goes up at the second
    // decimal, so 1.234 becomes 1.24 where rounding to the nearest would give 1.23. 確認日 widens a
    // two-digit year, but text that is no date passes through unchanged. 住所2 gets a leading
    // apostrophe as its text mark.
    const FieldCase cases[] = {
        {u"徒歩", {{u"徒歩"_qs, 0}}, u""},
        {u"徒歩", {{u"徒歩"_qs, 5}}, u"5分"},
        {u"徒歩2", {{u"徒歩2"_qs, 1200}}, u"1,200分"},
        {u"バス", {{u"バス"_qs, 0}}, u""},
        {u"価格", {{u"価格"_qs, 0}}, u""},
        {u"価格", {{u"価格"_qs, 3980}}, u"3,980万円"},
        {u"価格", {{u"価格"_qs, 1234.5}}, u"1,234.5万円"},
        {u"建ぺい率1", {{u"建ぺい率1"_qs, 60}}, u"60％"},
        {u"土地面積", {{u"土地面積"_qs, 100.25}}, u"100.25㎡"},
        {u"修繕積立費", {{u"修繕積立費"_qs, 0}}, u"-"},
        {u"修繕積立費", {{u"修繕積立費"_qs, 15000}}, u"15,000円"},
        {u"修繕積立費", {{u"修繕積立費"_qs, -5}}, u""},
        {u"私道面積", {{u"私道面積"_qs, 0}}, u"-"},
        {u"小学校距離", {{u"小学校距離"_qs, 0}}, u"-"},
        {u"小学校距離", {{u"小学校距離"_qs, null}}, u""},
        {u"手数料", {{u"手数料"_qs, u"3"_qs}, {u"手数料単位"_qs, u"%"_qs}}, u"3%"},
        {u"手数料", {{u"手数料"_qs, u"0"_qs}, {u"手数料単位"_qs, u"%"_qs}}, u"0%"},
        {u"間取", {{u"部屋数"_qs, 3}, {u"間取"_qs, u"LDK"_qs}, {u"間取予備"_qs, u"S"_qs}}, u"3LDK＋S"},
        {u"間取", {{u"部屋数"_qs, 3}, {u"間取"_qs, u"LDK"_qs}, {u"間取予備"_qs, u""_qs}}, u"3LDK"},
        {u"間取", {{u"部屋数"_qs, 0}, {u"間取"_qs, u"LDK"_qs}, {u"間取予備"_qs, u""_qs}}, u""},
        {u"確認日", {{u"確認日"_qs, u"24/05/01"_qs}}, u"2024/05/01"},
        {u"確認日", {{u"確認日"_qs, null}}, u""},
        {u"確認日", {{u"確認日"_qs, u"未確認"_qs}}, u"未確認"},
        {u"物件分類", {{u"物件分類"_qs, 7}}, u"7"},
        {u"物件分類", {{u"物件分類"_qs, 1}}, u"商談中"},
        {u"種別", {{u"種別"_qs, 9}}, u""},
        {u"住所2", {{u"住所2"_qs, u"1-2-3"_qs}}, u"'1-2-3"},
        {u"地番", {{u"地番"_qs, -1}}, u"True"},
        {u"地番", {{u"地番"_qs, 0}}, u"False"},
        {u"セットバック距離", {{u"セットバック距離"_qs, 1.234}}, u"1.24ｍ"},
        {u"物件名", {{u"物件名"_qs, u"ハイツ"_qs}}, u"ハイツ"},
        {u"存在しない項目", {}, u""},
    };
    for (const FieldCase &c : cases)
        EXPECT_EQ(Value(QString::fromUtf16(c.item), c.columns), QString::fromUtf16(c.text))
            << QString::fromUtf16(c.item).toStdString();
}

TEST_F(FaxFieldValues, RoadColumnsOfTheFirstSide)
{
    // The width's format has no fixed digit before the point, so 0.5 gives ".5ｍ" and not "0.5ｍ".
    // 位置指定 puts its label in front only when the column holds text.
    const struct
    {
        Columns road;
        const char16_t *item;
        const char16_t *text;
    } cases[] = {
        {{{u"幅員"_qs, 0}}, u"幅員1", u""},
        {{{u"幅員"_qs, 4.5}}, u"幅員1", u"4.5ｍ"},
        {{{u"幅員"_qs, 0.5}}, u"幅員1", u".5ｍ"},
        {{{u"位置指定"_qs, u"X"_qs}}, u"位置指定1", u"位置指定X"},
        {{{u"位置指定"_qs, u""_qs}}, u"位置指定1", u""},
    };
    // The key 1 of the road map is the side that the digit at the end of the item's name asks for.
    for (const auto &c : cases)
        EXPECT_EQ(Value(QString::fromUtf16(c.item), {}, {}, {{1, c.road}}), QString::fromUtf16(c.text))
            << QString::fromUtf16(c.text).toStdString();
}

TEST_F(FaxFieldValues, SettingsOfTheOffice)
{
    // Mode 1 puts the office's text in place of an empty 和暦築年月, and mode 0 leaves the field empty.
    gTikunenNoInputMode = 1;
    gTikunenNoInputText = u"不詳"_qs;
    EXPECT_EQ(Value(u"和暦築年月"_qs, {{u"和暦築年月"_qs, u""_qs}}), u"不詳"_qs);
    gTikunenNoInputMode = 0;
    EXPECT_EQ(Value(u"和暦築年月"_qs, {{u"和暦築年月"_qs, u""_qs}}), QString());

    // With captions set, the item is named by the caption while the value still comes from the
    // fixed column, 沿線 or 駅名.
    gTrainName = u"路線"_qs;
    gStationName = u"最寄駅"_qs;
    EXPECT_EQ(Value(u"路線"_qs, {{u"沿線"_qs, u"東西線"_qs}}), u"東西線"_qs);
    EXPECT_EQ(Value(u"最寄駅"_qs, {{u"駅名"_qs, u"中野"_qs}}), u"中野"_qs);

    gAddText = u"No."_qs;
    gBukkenAddMode = 0;
    // Has to be read before Value moves the counter on. Four calls came before, so the number is 5
    // and the text is "No.5".
    const qint32 number = next;
    EXPECT_EQ(Value(u"物件番号"_qs, {}), u"No.%1"_qs.arg(number));
}

TEST_F(FaxFieldValues, CompositeFields)
{
    // 借地期間 drops whichever part is zero, while 借地期限 needs both: 10 years and 0 months give
    // nothing. The bus stop's name is left out as long as バス停手段 is empty. 物件状況, 価格変更 and ポータルサイト掲載
    // give fixed choices to mark by hand, even with no column set. The 坪 area is the square metres
    // times 0.3025, so 100 gives 30.25.
    const FieldCase cases[] = {
        {u"借地期間", {{u"借地期間年"_qs, 30}, {u"借地期間月"_qs, 0}}, u"30年"},
        {u"借地期間", {{u"借地期間年"_qs, 0}, {u"借地期間月"_qs, 6}}, u"6ヶ月"},
        {u"借地期間", {{u"借地期間年"_qs, 0}, {u"借地期間月"_qs, 0}}, u""},
        {u"借地期限", {{u"借地期限年"_qs, 10}, {u"借地期限月"_qs, 0}}, u""},
        {u"借地期限", {{u"借地期限年"_qs, 10}, {u"借地期限月"_qs, 3}}, u"10年3月"},
        {u"施設・バス停名", {{u"バス停名"_qs, u"駅前"_qs}, {u"バス停手段"_qs, u""_qs}}, u""},
        {u"施設・バス停名",
         {{u"バス停名"_qs, u"駅前"_qs}, {u"バス停手段"_qs, u"徒歩"_qs}, {u"バス停時間"_qs, 3}},
         u"駅前より徒歩3分"},
        {u"物件状況", {}, u"有・終了"},
        {u"価格変更", {}, u"無・有（　　　　）"},
        {u"ポータルサイト掲載", {}, u"ＯＫ・ＮＧ"},
        {u"土地面積(坪)", {{u"土地面積"_qs, 100}}, u"30.25坪"},
        {u"土地面積(坪)", {{u"土地面積"_qs, 0}}, u""},
        {u"元付業者No", {{u"元付業者No"_qs, 42}}, u"42"},
        {u"客付業者No", {{u"客付業者No"_qs, QVariant()}}, u""},
    };
    for (const FieldCase &c : cases)
        EXPECT_EQ(Value(QString::fromUtf16(c.item), c.columns), QString::fromUtf16(c.text))
            << QString::fromUtf16(c.item).toStdString();
}

TEST_F(FaxFieldValues, AllExpensesSkipTheEmptyOnesAndTheAmountsOfNone)
{
    // The keys are the expense numbers. Number 1 has a name and an amount, 2 has neither, 3 has
    // the amount -1 and keeps only its name, and 4 has an amount but no name and is skipped. Four
    // entries therefore give two lines.
    const QHash<int, Columns> expenses{
        {1, {{u"諸費用名"_qs, u"管理費"_qs}, {u"諸費用額"_qs, 12000}}},
        {2, {{u"諸費用名"_qs, u""_qs}, {u"諸費用額"_qs, QVariant()}}},
        {3, {{u"諸費用名"_qs, u"町会費"_qs}, {u"諸費用額"_qs, -1}}},
        {4, {{u"諸費用名"_qs, u""_qs}, {u"諸費用額"_qs, 500}}},
    };
    EXPECT_EQ(Value(u"諸費用(全て)"_qs, {}, expenses), u"管理費 12,000円\r町会費"_qs);
    // A Null amount works like a negative one: the name stands alone.
    const QHash<int, Columns> unpriced{{1, {{u"諸費用名"_qs, u"管理費"_qs}, {u"諸費用額"_qs, QVariant()}}}};
    EXPECT_EQ(Value(u"諸費用(全て)"_qs, {}, unpriced), u"管理費"_qs);
    // Side 2 is missing between sides 1 and 3, and the gap must not leave an empty line in the
    // text.
    const QHash<int, Columns> roads{{1, {{u"方向"_qs, u"北"_qs}, {u"幅員"_qs, 4}}}, {3, {{u"種別"_qs, u"私道"_qs}}}};
    EXPECT_EQ(Value(u"接道(全て)"_qs, {}, {}, roads), u"北 4m(幅員)\r私道"_qs);
}

TEST_F(FaxFieldValues, FailuresGoToTheCaller)
{
    TestSupport::AddPropertyRows(db, 90, {{u"価格"_qs, QVariant()}});
    cRecordset rs = FaxSupport::OpenProperty(db, 90);
    cFAX fax;
    // With a single item, index 0 is the only valid one, so both 1 and -1 raise error 9, subscript
    // out of range.
    fax.SetSplitItem({u"価格"_qs});
    EXPECT_EQ(ErrorOf([&] { fax.GetDataBaseValue(rs, 1); }), 9);
    EXPECT_EQ(ErrorOf([&] { fax.GetDataBaseValue(rs, -1); }), 9);
    EXPECT_EQ(ErrorOf([&] { fax.GetDataBaseValue(rs, 0); }), 94); // Null read as a number
    // A record set without the unit column that 手数料 reads.
    db.Execute(u"UPDATE B_物件 SET 手数料='3' WHERE 物件番号=90"_qs);
    fax.SetSplitItem({u"手数料"_qs});
    cRecordset bare = db.OpenRecordset(u"SELECT 物件番号, 手数料 FROM B_物件 WHERE 物件番号=90"_qs);
    // Expects some error and no particular number; what matters is that a missing column is not
    // read as an empty unit.
    EXPECT_NE(ErrorOf([&] { fax.GetDataBaseValue(bare, 0); }), 0);
}
