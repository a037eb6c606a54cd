#include "core/Clock.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/Schema.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/cSQLStringX.h"
#include "data/cTransaction.h"
#include "data/mShellTvFormat.h"
#include "property/cEstFields.h"
#include "property/cEstFormState.h"
#include "property/cEstRecord.h"
#include "property/support/EstFixture.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

using TestSupport::S;

using cEstFields::Field;
using RecordFields::Rule;

constexpr qint32 kNo = 51;
constexpr qint32 kBroker = 7;

// A text of at most the column's size, with a space at each end where it fits, so that a trimming read shows
// less than is stored.
QString Padded(const Schema::ColumnDef &c, const QString &core)
{
    const int room = c.size > 0 ? c.size : 200;
    const QString t = u' ' + core + u' ';
    return t.size() <= room ? t : core.left(room);
}

// What a column holds when the record's rules leave it alone: a value of its type.
QVariant Plain(const Schema::ColumnDef &c)
{
    if (c.type == QLatin1String(Schema::kText) || c.type == QLatin1String(Schema::kMemo))
        return Padded(c, QStringLiteral("v"));
    if (c.type == QLatin1String(Schema::kYesNo))
        return -1;
    if (c.type == QLatin1String(Schema::kSingle) || c.type == QLatin1String(Schema::kDouble) ||
        c.type == QLatin1String(Schema::kCurrency))
        return 3.25;
    if (c.type == QLatin1String(Schema::kDateTime))
        return S("2026/04/01");
    return 3;
}

// A stored value the field's rule shows in its control and the write keeps, for a field of the kind. Where the
// field's control cannot show it (more decimals than the box, a plan outside the list, an era text too short for
// the boxes, a setback with a blank) the read keeps it and the write puts it back.
QVariant Kept(const Field &f, const Schema::ColumnDef &c, int kind)
{
    static const QHash<QString, QVariant> special = {
        {S("物件分類"), 1},
        {S("公開オプション"), 2},
        {S("編集日"), S("2026/03/04 09:05:07")},
        {S("確認日"), S("26/03/01")},
        {S("登録日"), S("26/02/01")},
        {S("確認予定日"), S("2026/04/01")},
        {S("特選コード"), S("101").leftJustified(200, u'0')},
        {S("特色コード"), S("011").leftJustified(200, u'0')},
        {S("物件番号"), kNo},
        {S("物件コード"), S(" C51 ")},
        {S("沿線表示番号"), 1},
        {S("駅表示番号"), 1},
        {S("沿線表示番号2"), -1},
        {S("駅表示番号2"), -1},
        {S("沿線表示番号3"), -1},
        {S("駅表示番号3"), -1},
        {S("価格"), 1980.12345},
        {S("管理費"), 12000.5},
        {S("私道面積"), -1},
        {S("引渡時期"), S("期日指定")},
        {S("引渡年月"), S("2028/02/29")},
        {S("和暦築年月"), S("H17/4")},
        {S("間取"), S("9LDKX")},
        {S("部屋数"), 3},
        {S("セットバック区分"), S("済 ")},
        {S("元付業者No"), kBroker},
        {S("客付業者No"), kBroker},
        {S("オーナーNo"), kBroker},
    };
    if (f.column == S("種別"))
        return kind;
    if (special.contains(f.column))
        return special.value(f.column);
    switch (f.write) {
    case Rule::WriteYesNo:
        return -1;
    case Rule::TrimmedText:
    case Rule::TextAsStored:
        return Padded(c, S("値"));
    case Rule::AmountOrMinusOne:
    case Rule::Amount:
        return 1234.56;
    default:
        return Plain(c);
    }
}

class EstFieldTable : public ::testing::TestWithParam<int>
{
protected:
    cDatabase db;

    void SetUp() override
    {
        Clock::Set(QDateTime(QDate(2026, 3, 4), QTime(9, 5, 7)));
        db = cDatabase(MainDb::Acquire());
        EstTest::FillTwoRailLines();
        EstTest::FillSmallMasters();
        db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者Tel, 業者Fax, 業者Email, 携帯電話, URL) "
                     "VALUES (?, 7, 'B社', '03-7', '03-8', 'b@x.jp', '090', 'http://b.jp')"),
                   {kBroker});
    }
    void TearDown() override { Clock::Reset(); }

    // Inserts a row of the table: the given values, every other column plain.
    void Insert(const QString &table, const QHash<QString, QVariant> &values)
    {
        QStringList names, marks;
        QVariantList params;
        for (const Schema::ColumnDef &c : Schema::FindTable(table)->columns) {
            names << MainDb::QuoteName(c.name);
            marks << QStringLiteral("?");
            params << (values.contains(c.name) ? values.value(c.name) : Plain(c));
        }
        db.Execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                       .arg(MainDb::QuoteName(table), names.join(u','), marks.join(u',')),
                   params);
    }

    // The fields of a list as stored values for the kind: kept values where the field applies, else the
    // column's default, which the write stores for a field outside the kind.
    static void Fill(QHash<QString, QVariant> &values, const QString &table, const QList<Field> &fields, int kind)
    {
        for (const Field &f : fields) {
            const Schema::ColumnDef *c = Schema::FindColumn(table, f.column);
            if (!c)
                continue; // a broker's joined column
            values.insert(f.column, f.AppliesTo(kind) ? Kept(f, *c, kind) : c->defaultValue);
        }
    }

    void StoreFixture(int kind)
    {
        QHash<QString, QVariant> row;
        for (int g = 0; g < cEstFields::GroupCount; ++g)
            Fill(row, S("B_物件"), cEstFields::Fields(cEstFields::Group(g)), kind);
        // Columns the write derives from others.
        row.insert(S("物件情報更新"), 1);
        row.insert(S("沿線番号"), cEstRecord::GetTrainNo(1));
        row.insert(S("駅番号"), cEstRecord::GetStationNo(1, 1));
        for (const char *n : {"2", "3"}) {
            row.insert(S("沿線番号") + S(n), cEstRecord::GetTrainNo(-1));
            row.insert(S("駅番号") + S(n), cEstRecord::GetStationNo(-1, -1));
        }
        if (cEstFields::Find(S("西暦築年月"))->AppliesTo(kind))
            row.insert(S("西暦築年月"), S("2005/4"));
        if (cEstFields::Find(S("間取番号"))->AppliesTo(kind))
            row.insert(S("間取番号"), mShellTv::EncodeMadoriCode(S("3"), S("9LDKX")));
        Insert(S("B_物件"), row);
        {
            // Every save stores this mark as the record set writes it.
            cRecordset rs = db.OpenRecordset(S("SELECT * FROM B_物件 WHERE 物件番号=?"), {kNo});
            rs.Edit();
            rs.SetField(S("物件情報更新"), 1);
            rs.Update();
        }
        for (int i = 0; i < 4; ++i) {
            QHash<QString, QVariant> cost{{S("物件番号"), kNo}, {S("表示順"), i}}, road = cost;
            Fill(cost, S("諸費用マスタ"), cEstFields::CostRow(i), kind);
            cost.insert(S("単位"), S("円"));
            Fill(road, S("B_物件接道"), cEstFields::RoadRow(i), kind);
            Insert(S("諸費用マスタ"), cost);
            Insert(S("B_物件接道"), road);
        }
    }

    // Every column of the property's rows as SQLite quotes it: type and bytes.
    QStringList Stored(const QString &table)
    {
        QStringList cols;
        for (const Schema::ColumnDef &c : Schema::FindTable(table)->columns)
            cols << QStringLiteral("quote(%1)").arg(MainDb::QuoteName(c.name));
        QStringList out;
        cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT %1 FROM %2 WHERE 物件番号=? ORDER BY rowid")
                                             .arg(cols.join(u','), MainDb::QuoteName(table)),
                                         {kNo});
        const QList<Schema::ColumnDef> &defs = Schema::FindTable(table)->columns;
        for (; !rs.Eof(); rs.MoveNext())
            for (int i = 0; i < rs.FieldCount(); ++i)
                out << defs.at(i).name + u'=' + rs.Field(rs.FieldName(i)).toString();
        return out;
    }
};

// Each kind's fixture row, read into the form and written back unchanged, leaves the property row and its side
// rows as they were, byte for byte.
TEST_P(EstFieldTable, ReadAndUnchangedWriteKeepTheRowsByteForByte)
{
    const int kind = GetParam();
    StoreFixture(kind);
    const QStringList tables{S("B_物件"), S("B_物件接道"), S("諸費用マスタ")};
    QList<QStringList> before;
    for (const QString &t : tables)
        before << Stored(t);
    ASSERT_EQ(before[1].size(), 4 * Schema::FindTable(S("B_物件接道"))->columns.size());

    cEstFormState f;
    f.mSyubetu = kind;
    f.LoadPickLists();
    f.LoadCheckLists();
    {
        cRecordset rs =
            db.OpenRecordset(cSQLStringX().SourceQuery(QStringLiteral("mod0")) + S(" WHERE B_物件.物件番号=?"), {kNo});
        ASSERT_FALSE(rs.Eof());
        ASSERT_EQ(cEstRecord(f).Database_Read(rs), 0);
    }
    // The read showed what it could: the stored values the boxes cannot show stay behind them.
    EXPECT_EQ(f.Text(EstCtl::txtKakaku), S("1,980.1234"));
    EXPECT_EQ(f.Text(EstCtl::txtGyousya(0)), S("B社"));
    if (kind != 2) {
        EXPECT_EQ(f.Text(EstCtl::txtTikuY), S(""));
    }
    {
        cTransaction tx(db);
        cRecordset rs = db.OpenRecordset(S("SELECT * FROM B_物件 WHERE 物件番号=?"), {kNo});
        ASSERT_EQ(cEstRecord(f).Database_Write(rs, false, 0), 0);
        tx.Commit();
    }
    for (int t = 0; t < tables.size(); ++t) {
        SCOPED_TRACE(tables[t].toStdString());
        const QStringList after = Stored(tables[t]);
        ASSERT_EQ(after.size(), before[t].size());
        for (int i = 0; i < after.size(); ++i)
            EXPECT_EQ(after[i].toStdString(), before[t][i].toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EstFieldTable, ::testing::Range(0, 5));

// Every field of the table names a column of its row (or a broker column of the read's query) and, where it
// has a control, a control of the form; every must-fill and compared field is found by its item name.
TEST(EstFieldList, FieldsNameRealColumnsAndControls)
{
    cEstFormState form;
    auto check = [&](const QString &table, const QList<Field> &fields) {
        for (const Field &f : fields) {
            SCOPED_TRACE(f.item.toStdString());
            const bool joined = f.column.startsWith(S("元付業者")) || f.column.startsWith(S("客付業者")) ||
                                f.column.startsWith(S("オーナー"));
            EXPECT_TRUE(Schema::FindColumn(table, f.column) || joined);
            for (int kind = 0; kind < 5; ++kind) {
                for (const EstCtl::Control control : f.Controls(kind)) {
                    const QString c = control.str();
                    if (!c.isEmpty() && c != EstCtl::ofgSyubetu && c != EstCtl::ofgTokusyoku) {
                        EXPECT_TRUE(form.Has(c)) << c.toStdString();
                    }
                }
            }
            EXPECT_EQ(cEstFields::Find(f.item), &f);
        }
    };
    for (int g = 0; g < cEstFields::GroupCount; ++g)
        check(S("B_物件"), cEstFields::Fields(cEstFields::Group(g)));
    for (int i = 0; i < 4; ++i) {
        check(S("諸費用マスタ"), cEstFields::CostRow(i));
        check(S("B_物件接道"), cEstFields::RoadRow(i));
    }
}

} // namespace
