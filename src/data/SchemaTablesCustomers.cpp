// Customers, buildings, the tables of the list kinds, the work-database templates and the extraction sheet.
#include "data/SchemaTables.h"

namespace Schema::Build {
namespace {
// A building column that has the type and default of the property column of the same name.
ColumnDef Like(const TableDef &property, const QString &name)
{
    for (const ColumnDef &c : property.columns) {
        if (c.name == name) {
            ColumnDef copy = c;
            copy.required = false;
            return copy;
        }
    }
    qFatal("schema: no property column %s", qUtf8Printable(name));
}

TableDef Building(const TableDef &p)
{
    QList<ColumnDef> c;
    c << Long(u"棟番号"_qs) << Like(p, u"種別"_qs) << Like(p, u"種目"_qs) << Text(u"登録日"_qs) << Like(p, u"HP公開"_qs)
      << Text(u"更新日時"_qs);
    for (const QString &n : {QString(), u"2"_qs, u"3"_qs}) {
        for (const char16_t *base :
             {u"沿線", u"沿線表示番号", u"沿線番号", u"駅名", u"駅表示番号", u"駅番号", u"バス", u"徒歩", u"車"})
            c << Like(p, QString::fromUtf16(base) + n);
    }
    for (const char16_t *name : {u"バス停種別", u"バス停名", u"バス停手段", u"バス停時間", u"最寄施設距離"})
        c << Like(p, QString::fromUtf16(name));
    c << Text(u"棟物件名"_qs) << Text(u"棟物件名フリガナ"_qs) << Like(p, u"郵便番号"_qs) << Like(p, u"住所1"_qs)
      << Like(p, u"住所2"_qs);
    for (int i = 1; i <= 5; ++i)
        c << YesNo(u"写真%1"_qs.arg(i));
    for (const char16_t *name :
         {u"国土法届出", u"都市計画",   u"地目",       u"建築確認番号", u"用途地域1", u"用途地域2",  u"土地権利",
          u"建物構造",   u"和暦築年月", u"西暦築年月", u"階建",         u"棟総戸数",  u"管理組合",   u"管理形態",
          u"管理人状況", u"管理会社",   u"取引態様",   u"備考",         u"メモ",      u"Webコメント"})
        c << Like(p, QString::fromUtf16(name));
    c << Integer(u"棟情報更新"_qs);
    return Table(u"棟マスタ"_qs, WithTypeDefaults(c), {u"棟番号"_qs});
}
} // namespace

QList<TableDef> CustomerTables(const TableDef &property)
{
    constexpr bool kPerSet = true;
    QList<TableDef> t;
    t << Table(u"顧客マスタ"_qs, {Long(u"顧客番号"_qs), Text(u"氏名フリガナ"_qs), Memo(u"メモ"_qs)}, {u"顧客番号"_qs});
    t << Table(u"B_顧客希望管理"_qs,
               {Long(u"顧客番号"_qs), Long(u"希望番号"_qs), Long(u"物件種別"_qs), Long(u"沿線番号"_qs),
                Text(u"沿線"_qs), Long(u"駅番号min"_qs), Long(u"駅番号max"_qs), Text(u"駅名min"_qs),
                Text(u"駅名max"_qs), Text(u"特選コード"_qs, kCodeSize), Text(u"特色コード"_qs, kCodeSize),
                // The wish texts of the matching mails read these.
                Text(u"物件種目"_qs), Double(u"価格min"_qs), Double(u"価格max"_qs), Long(u"部屋数min"_qs),
                Text(u"間取min"_qs), Long(u"部屋数max"_qs), Text(u"間取max"_qs), Double(u"面積min"_qs),
                Double(u"面積max"_qs), Double(u"建物面積min"_qs), Double(u"建物面積max"_qs), Text(u"築年月min"_qs),
                Text(u"築年月max"_qs), Text(u"バス"_qs), Long(u"徒歩max"_qs), Text(u"住所"_qs), Text(u"小学校区"_qs),
                Text(u"中学校区"_qs), Text(u"現状・予想"_qs), Double(u"利回りmin"_qs), Double(u"利回りmax"_qs)},
               {u"顧客番号"_qs, u"希望番号"_qs}, {}, kPerSet);
    t << Building(property);
    t << Table(u"棟物件"_qs, {Long(u"棟番号"_qs), Long(u"物件番号"_qs)}, {u"棟番号"_qs, u"物件番号"_qs},
               {Index(u"物件番号"_qs, {u"物件番号"_qs})});
    t << Table(u"棟削除履歴"_qs, {Long(u"棟番号"_qs), Text(u"削除日"_qs)}, {},
               {Index(u"棟番号"_qs, {u"棟番号"_qs}, true)});
    t << Table(u"B_取扱物件"_qs, {Long(u"物件番号"_qs), Long(u"元付業者No"_qs), Long(u"客付業者No"_qs)}, {},
               {Index(u"物件番号"_qs, {u"物件番号"_qs})});
    t << Table(
        u"客付業者マスタ"_qs,
        {Long(u"業者No"_qs), Text(u"業者名"_qs), Text(u"業者Tel"_qs), Text(u"業者Fax"_qs), Text(u"業者Email"_qs)}, {},
        {Index(u"業者No"_qs, {u"業者No"_qs})});
    t << Table(u"送信済みリスト"_qs, {Long(u"顧客番号"_qs), Text(u"物件コード"_qs)}, {},
               {Index(u"顧客番号"_qs, {u"顧客番号"_qs})});
    t << Table(u"スケジュールマスタ"_qs,
               {Long(u"顧客番号"_qs), Long(u"ルールNo"_qs), Long(u"スケジュールNo"_qs), Text(u"対応日"_qs),
                Long(u"アクションNo"_qs)},
               {}, {Index(u"顧客番号"_qs, {u"顧客番号"_qs})});
    t << Table(u"ルールマスタ"_qs,
               {Long(u"ルールNo"_qs), Memo(u"対象SQL"_qs), Memo(u"固定条件"_qs), Long(u"アクションNo"_qs)}, {},
               {Index(u"ルールNo"_qs, {u"ルールNo"_qs})});
    // Templates of a computer's work database: the property numbers a matching or extraction lists.
    t << Table(u"マッチング物件リスト"_qs, {Long(u"顧客番号"_qs), Long(u"物件番号"_qs)});
    t << Table(u"一括マッチングリスト"_qs, {Long(u"顧客番号"_qs), Long(u"物件番号"_qs)});
    t << Table(u"抽出物件リスト"_qs, {Long(u"物件番号"_qs)});
    // The extraction sheet is filled by column position from list rows that start with B_物件.*, and read
    // through the property list's joins: exactly the property columns, in order, without a key.
    TableDef sheet = property;
    sheet.name = u"B_抜取表"_qs;
    sheet.indexes.clear();
    for (ColumnDef &col : sheet.columns)
        col.required = false;
    t << sheet;
    return t;
}
} // namespace Schema::Build
