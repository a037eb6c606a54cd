// The rows of the duplicate view (names, pairing, match marks, the stored record's texts and rows) and the fields
// the duplicate-rule editor offers and stores.
#include "core/SysFile.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cSQLStringX.h"
#include "import/IncomingRecord.h"
#include "import/mRepeatRows.h"
#include "import/mRuleFields.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using TestSupport::S;
using namespace mRepeatRows;

namespace {

// Compares the captions and texts of an incoming record with those of a stored one, first with
// plain text functions and then on rows read back from the database. In the fixture, Store writes
// a property with its side rows, Read turns it into a StoredRecord, and Find and Has look up rows
// by caption. The line and station captions live in the globals gTrainName and gStationName, so a
// test sets them before it asks for names. The last test covers the field lists of mRuleFields,
// which need no database.
TEST(RepeatRows, NamesPairingAndMarks)
{
    gTrainName = S("沿線");
    gStationName = S("駅");
    const QStringList land = IncomingNames(kPropertyView, S("t"));
    ASSERT_EQ(land.size(), kPropertyRows);
    // The caption block that depends on the kind starts at row 5. With its ten names it fills the
    // view up to row 14.
    EXPECT_EQ(land.mid(5), QStringList({S("土地面積"), S("私道面積"), S("建ペイ率"), S("容積率"), S("用途地域"),
                                        S("都市計画"), S("地目"), S("業者名"), S("業者Tel"), S("取引態様")}));
    // Rows pair by index: 業者名 is the eighth name from row 5, so row 12, and the stored side shows
    // 元付業者名 in that same row.
    EXPECT_EQ(StoredNames(kPropertyView, S("t")).mid(12, 2), QStringList({S("元付業者名"), S("元付業者Tel")}));
    // An unknown kind letter blanks the ten captions but keeps their rows, so the row count holds.
    EXPECT_EQ(StoredNames(kPropertyView, S("x")).mid(5), QStringList(10));
    EXPECT_EQ(StoredNames(kBrokerView, {}).at(6), S("ランク"));

    // The names carried to the other grid, in both views.
    EXPECT_EQ(ToStoredName(S("建ペイ率"), kBrokerView), S("建ぺい率1"));
    // The 元付 prefix belongs to the property view only. The broker view leaves 業者名 as it is.
    EXPECT_EQ(ToStoredName(S("業者名"), kPropertyView), S("元付業者名"));
    EXPECT_EQ(ToStoredName(S("業者名"), kBrokerView), S("業者名"));
    EXPECT_EQ(ToStoredName(S("業者ランク"), kBrokerView), S("ランク"));
    EXPECT_EQ(ToIncomingName(S("元付業者Tel"), kPropertyView), S("業者Tel"));
    // ランク has a partner only in the broker view; elsewhere a name without a partner comes back
    // unchanged.
    EXPECT_EQ(ToIncomingName(S("ランク"), kPropertyView), S("ランク"));
    EXPECT_EQ(ToIncomingName(S("ランク"), kBrokerView), S("業者ランク"));

    // A full-width percent sign, outer blanks and well-placed thousands commas don't prevent a
    // match, while letter case and full-width digits do. "12,34" fails because its comma doesn't
    // split off three digits. Two empty texts get no mark, yet two spaces against an empty text
    // do.
    const struct
    {
        const char *incoming, *stored;
        bool marked;
    } marks[] = {{"60%", "60％", true},
                 {"15,000円", "15000円", true},
                 {"1,234,567", "1234567", true},
                 {" 3,500万円 ", "3500万円", true},
                 {"", "", false},
                 {"  ", "", true},
                 {"緑町1-2", "緑町１－２", false},
                 {"ABC", "abc", false},
                 {"12,34", "1234", false}};
    for (const auto &m : marks)
        EXPECT_EQ(Matches(S(m.incoming), S(m.stored)), m.marked) << m.incoming << " / " << m.stored;

    // The address parts are joined and narrowed, so 緑町 and １－２ give 緑町1-2. A bare 15000 gains its
    // comma, while a fee that already reads 15,000円 passes through as it is.
    IncomingRecord r;
    r.Address1 = S("緑町");
    r.Address2 = S("１－２");
    r.ManagementFee = S("15000");
    r.LandArea = S("100㎡");
    EXPECT_EQ(IncomingValues(r, kPropertyView, S("m")).at(2), S("緑町1-2"));
    EXPECT_EQ(IncomingValues(r, kPropertyView, S("m")).at(7), S("15,000"));
    r.ManagementFee = S("15,000円");
    EXPECT_EQ(IncomingValues(r, kPropertyView, S("m")).at(7), S("15,000円"));
    EXPECT_EQ(IncomingValues(r, kPropertyView, S("t")).at(5), S("100㎡"));
    EXPECT_EQ(IncomingValues(r, kPropertyView, S("q")).mid(5), QStringList(10));

    // Digits are taken up to the first other character, and an empty text counts as 0.
    EXPECT_EQ(LeadingNumberText(S("57")), S("57"));
    EXPECT_EQ(LeadingNumberText(S("")), S("0"));
    EXPECT_EQ(LeadingNumberText(S("12abc")), S("12"));
}

// Fixture for records read from the database. The tables are emptied before each test, so tests
// can use fixed numbers such as 7 or 57 without meeting leftover rows.
class StoredRows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = cDatabase(MainDb::Acquire());
        for (const char *t : {"B_物件", "諸費用マスタ", "B_物件接道", "業者マスタ"})
            db.Execute(S("DELETE FROM ") + S(t));
    }
    // Inserts the bare row first and then applies the set text, so columns it doesn't name keep
    // their defaults and a test can write NULL on purpose. The question marks in set take params
    // in order.
    void Store(qint32 no, int kind, const QString &set = {}, const QVariantList &params = {})
    {
        db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 物件分類) VALUES (?, ?, 0)"), {no, kind});
        if (!set.isEmpty())
            db.Execute(S("UPDATE B_物件 SET ") + set + S(" WHERE 物件番号=") + QString::number(no), params);
        // Each property gets four expense and four road rows, with orders 0 to 3.
        for (int i = 0; i < 4; ++i) {
            db.Execute(S("INSERT INTO 諸費用マスタ (物件番号, 表示順) VALUES (?, ?)"), {no, i});
            db.Execute(S("INSERT INTO B_物件接道 (物件番号, 表示順) VALUES (?, ?)"), {no, i});
        }
    }
    // The default modes show the walk and room number rows; 1 and 0 hide them.
    StoredRecord Read(qint32 no, int walkMode = 0, int dispMode = 1)
    {
        return ReadStoredProperty(db, cSQLStringX().SourceQuery(S("lst0")), QString::number(no),
                                  {S("路線"), S("最寄駅"), walkMode, dispMode, 1});
    }
    // Returns a pointer into the record's own rows, so the record must outlive it. An unknown
    // caption yields a placeholder row, which makes a comparison of its text fail instead of
    // dereferencing null.
    static const Row *Find(const StoredRecord &r, const char *name)
    {
        for (const Row &row : r.rows)
            if (row.name == S(name))
                return &row;
        static const Row missing{S("<missing>"), S("<missing>"), false};
        return std::string(name).empty() ? nullptr : &missing;
    }
    // Absence has to be asked here, because Find answers an unknown caption with a row too.
    static bool Has(const StoredRecord &r, const char *name)
    {
        for (const Row &row : r.rows)
            if (row.name == S(name))
                return true;
        return false;
    }
    cDatabase db;
};

TEST_F(StoredRows, TextsCaptionsAndHiddenRows)
{
    gTrainName = S("路線");
    gStationName = S("最寄駅");
    // 年間収入 is set to NULL in the text itself, so eight values serve nine columns.
    Store(7, 4, S("利回り=?, 年間収入=NULL, 借地料=?, 価格=?, 住所1=?, 住所2=?, 建ぺい率1=?, 管理費=?, 沿線2=?"),
          {5.5, -3, 3500, S("港区"), S("１－２"), 60, 0, S("山手線")});
    const StoredRecord r = Read(7, 1, 0);
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.shownNumber, S("7"));
    EXPECT_EQ(r.kind, 4);
    ASSERT_GE(r.rows.size(), kPropertyRows);
    EXPECT_EQ(r.rows.at(0).value, S("7"));
    EXPECT_EQ(r.rows.at(1).value, S("3,500万円"));
    EXPECT_EQ(r.rows.at(2).value, S("港区１－２"));
    EXPECT_EQ(r.rows.at(7).name, S("建ぺい率1"));
    EXPECT_EQ(r.rows.at(7).value, S("60％"));
    EXPECT_EQ(Find(r, "利回り")->value, S("5.5％"));
    // NULL shows as an empty text, a stored zero as 0円, and a negative amount as the bare number
    // without a unit.
    EXPECT_EQ(Find(r, "年間収入")->value, QString());
    EXPECT_EQ(Find(r, "借地料")->value, S("-3"));
    EXPECT_EQ(Find(r, "管理費")->value, S("0円"));
    // The caption of column 沿線2 is built from gTrainName, hence 路線2.
    EXPECT_EQ(Find(r, "路線2")->value, S("山手線"));
    EXPECT_EQ(Find(r, "所在階")->name, S("所在階"));
    EXPECT_TRUE(Find(r, "徒歩")->hidden);
    EXPECT_TRUE(Find(r, "間取番号")->hidden);
    EXPECT_TRUE(Find(r, "駅番号2")->hidden);
    // 住所2 has no row of its own because row 2 already joins it to 住所1.
    for (const char *never : {"住所2", "西暦築年月", "和暦築年月", "HP公開", "地上階"})
        EXPECT_FALSE(Has(r, never)) << never;
    // The walk and number rows come back with the settings.
    const StoredRecord shown = Read(7, 0, 1);
    EXPECT_FALSE(Find(shown, "徒歩")->hidden);
    EXPECT_FALSE(Find(shown, "間取番号")->hidden);
}

TEST_F(StoredRows, CaptionsFollowTheStoredKind)
{
    // A condominium beside an incoming house: row 7 holds its 管理費 under that caption.
    Store(3, 1, S("管理費=?, 部屋数=?, 間取=?, 建物面積=?"), {15000, 3, S("LDK"), -2});
    const StoredRecord r = Read(3);
    EXPECT_EQ(r.rows.at(7).name, S("管理費"));
    // The stored side prints no thousands comma, so the mark against 15,000円 relies on Matches
    // dropping it.
    EXPECT_EQ(r.rows.at(7).value, S("15000円"));
    // Room count and layout word merge into one text: 3 and LDK give 3LDK.
    EXPECT_EQ(r.rows.at(8).value, S("3LDK"));
    EXPECT_EQ(r.rows.at(5).value, S("-2"));
    EXPECT_TRUE(Matches(S("15,000円"), r.rows.at(7).value));
    // A land property shows no building area; rooms without a layout word give no layout.
    Store(4, 2, S("建物面積=?, 部屋数=?, 管理費=NULL"), {50, 2});
    const StoredRecord land = Read(4);
    EXPECT_FALSE(Has(land, "建物面積"));
    EXPECT_FALSE(Has(land, "間取"));
    EXPECT_EQ(Find(land, "部屋数")->value, S("2"));
    EXPECT_EQ(Find(land, "管理費")->value, QString());
    EXPECT_EQ(land.rows.at(5).name, S("土地面積"));
    // A number no property has.
    const StoredRecord gone = Read(99);
    EXPECT_FALSE(gone.found);
    EXPECT_TRUE(gone.rows.isEmpty());
    EXPECT_EQ(gone.shownNumber, S("99"));
}

TEST_F(StoredRows, Broker)
{
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者名, ランク, 業者Tel) VALUES (57, 'さくら', 'A', '03')"));
    const StoredRecord r = ReadStoredBroker(db, S("57"));
    ASSERT_TRUE(r.found);
    EXPECT_EQ(r.shownNumber, S("57"));
    EXPECT_EQ(r.rows.at(1).value, S("さくら"));
    EXPECT_EQ(r.rows.at(6).name, S("ランク"));
    EXPECT_EQ(r.rows.at(6).value, S("A"));
    EXPECT_FALSE(ReadStoredBroker(db, S("58")).found);
}

TEST(RuleFields, OfferedAndStored)
{
    const QStringList keys{S("物件番号"), S("取込"),     S("坪単価"), S("管理費"), S("部屋数"), S("路線"),
                           S("物件名"),   S("報酬形態"), S("価格"),   S("True"),   S("")};
    // The same eleven keys yield different fields for other kind and area arguments. Here the line
    // caption turns into 沿線番号, while the second call keeps it as 路線.
    const QStringList land = mRuleFields::FromReinsKeys(keys, 2, 0, S("路線"), S("最寄駅"));
    EXPECT_EQ(land, QStringList({S("坪単価"), S("沿線番号"), S("物件名"), S("価格")}));
    const QStringList kinki = mRuleFields::FromReinsKeys(keys, 1, 2, S("路線"), S("最寄駅"));
    EXPECT_EQ(kinki, QStringList({S("管理費"), S("部屋数"), S("路線"), S("報酬形態"), S("価格")}));

    const QStringList brokerColumns{S("業者No"), S("業者名"), S("編集日"), S("業者Tel"), S("備考")};
    EXPECT_EQ(mRuleFields::FromTableColumns(brokerColumns, true, 3, S("路線"), S("最寄駅"), 0, 0),
              QStringList({S("業者No"), S("業者名"), S("業者Tel")}));
    const QStringList propertyColumns{S("物件コード"), S("沿線"), S("駅名"), S("徒歩"), S("備考"), S("幅員1")};
    // The columns 沿線 and 駅名 are offered under the captions passed in.
    EXPECT_EQ(mRuleFields::FromTableColumns(propertyColumns, false, 1, S("路線"), S("最寄駅"), 1, 1),
              QStringList({S("物件コード"), S("路線"), S("最寄駅")}));

    const auto b = mRuleFields::BuildStored({S("業者名"), S("業者Tel"), S("業者名")}, true, {}, {});
    EXPECT_EQ(b.items, S("業者名,業者Tel"));
    EXPECT_TRUE(b.repeats);
    // Captions are turned back into column names, so 路線 is stored as 沿線. The two empty choices are
    // the only repeat: they set the flag although neither reaches the list.
    const auto p =
        mRuleFields::BuildStored({S("価格"), S(""), S("路線"), S(""), S("業者担当者")}, false, S("路線"), S("最寄駅"));
    EXPECT_EQ(p.items, S("価格,沿線,担当者"));
    EXPECT_TRUE(p.repeats);
}

} // namespace
