// Master tables: railway lines and stations, kinds, layout names, selectable lists, special selections and
// features, postal codes and the REINS field positions.
#include "data/SchemaTables.h"

namespace Schema::Build {

// Builds the catalogue definitions of the master tables in memory, in creation order; no database
// is touched here. WithTypeDefaults is not applied, so apart from the Yes/No columns and the one
// explicit -1, a column that an insert leaves out stays Null. SeedMasterRows fills four of these
// tables by column name, so a rename here has to be made there too.
QList<TableDef> MasterTables()
{
    QList<TableDef> t;
    t << Table(u"沿線マスタ"_qs,
               {Long(u"沿線番号"_qs), Text(u"沿線名"_qs), Text(u"表示名"_qs), Long(u"表示順位"_qs),
                Text(u"レインズ沿線番号"_qs), Long(u"オートNo"_qs)},
               {u"沿線番号"_qs},
               {Index(u"表示順位"_qs, {u"表示順位"_qs}), Index(u"沿線名"_qs, {u"沿線名"_qs}),
                Index(u"表示名"_qs, {u"表示名"_qs})});
    // Station numbers need to be unique only within their line, and the index leads with the line
    // so that one line's stations read in display order.
    t << Table(u"駅名マスタ"_qs,
               {Long(u"沿線番号"_qs), Long(u"駅番号"_qs), Text(u"駅名"_qs), Text(u"表示名"_qs), Long(u"表示順位"_qs),
                Text(u"レインズ駅番号"_qs), YesNo(u"HP表示"_qs), YesNo(u"HP表示J"_qs)},
               {u"沿線番号"_qs, u"駅番号"_qs}, {Index(u"表示順位"_qs, {u"沿線番号"_qs, u"表示順位"_qs})});
    t << Table(u"エリア駅"_qs, {Long(u"沿線番号"_qs), Long(u"駅番号"_qs)}, {},
               {Index(u"駅"_qs, {u"沿線番号"_qs, u"駅番号"_qs})});
    t << Table(u"B_種別マスタ"_qs, {Long(u"種別番号"_qs), Text(u"種別"_qs)}, {u"種別番号"_qs});
    t << Table(u"B_間取マスタ"_qs, {Long(u"間取番号"_qs), Text(u"間取"_qs), Long(u"表示順"_qs)}, {u"間取番号"_qs});
    // Numbers restart at 1 in each list, so the flag belongs to the key: (0, 1) is 管理 and (6, 1)
    // is 新築一戸建.
    t << Table(u"ランクマスタ"_qs,
               {Long(u"切替フラグ"_qs), Long(u"番号"_qs), Text(u"ランク名称"_qs), Long(u"表示順位"_qs)},
               {u"切替フラグ"_qs, u"番号"_qs}, {Index(u"表示順位"_qs, {u"切替フラグ"_qs, u"表示順位"_qs})});
    // 特選No restarts at 0 in each group, so it cannot be the key alone; ID identifies the row.
    t << Table(u"特選マスタ"_qs,
               {AutoNumber(u"ID"_qs), Long(u"切替フラグ"_qs), Long(u"特選No"_qs), Text(u"特選名称"_qs),
                Text(u"ファイル名"_qs), YesNo(u"HP表示"_qs), Long(u"表示順番"_qs)},
               {u"ID"_qs}, {Index(u"表示順番"_qs, {u"切替フラグ"_qs, u"表示順番"_qs})});
    t << Table(u"特色マスタ"_qs,
               {AutoNumber(u"ID"_qs), Long(u"種別番号"_qs), Long(u"特色No"_qs), Text(u"特色名称"_qs),
                YesNo(u"チラシ表示"_qs), Long(u"表示順番"_qs)},
               {u"ID"_qs}, {Index(u"表示順番"_qs, {u"種別番号"_qs, u"表示順番"_qs})});
    // 特選No -1 stands for "no special selection".
    t << Table(u"駅別一覧表示マスタ"_qs, {Long(u"切替フラグ"_qs), WithDefault(Long(u"特選No"_qs), -1)});
    // No key, since one postal code can cover several addresses.
    for (const QString &name : {u"郵便番号"_qs, u"郵便番号_顧客"_qs}) {
        t << Table(name, {Text(u"郵便番号"_qs, 7), Text(u"住所"_qs)}, {}, {Index(u"郵便番号"_qs, {u"郵便番号"_qs})});
    }
    t << Table(u"レインズ定義"_qs,
               {Long(u"東部配列No"_qs), Long(u"東部取得配列"_qs), Long(u"近畿配列No"_qs), Long(u"近畿取得配列"_qs),
                Long(u"近畿日報配列No"_qs), Long(u"近畿日報取得配列"_qs)},
               {}, {Index(u"東部配列No"_qs, {u"東部配列No"_qs})});
    return t;
}
} // namespace Schema::Build
