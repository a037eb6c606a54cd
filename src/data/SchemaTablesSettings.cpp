// Settings and templates: saved searches, placeholder keys, mail boilerplates, print and FAX patterns, title
// history, duplicate rules and passwords.
#include "data/SchemaTables.h"

namespace Schema::Build {
namespace {
// Shared by 一覧表マスタ and 一覧表初期マスタ, so an edit here changes both tables alike.
QList<ColumnDef> ListPatternColumns()
{
    // Order matters: appendable in SchemaVersion.cpp compares a file's columns with these position
    // by position. A tenth column at the end is added with ALTER TABLE, while one put in the
    // middle makes the upgrade rebuild the table.
    return {Integer(u"区分"_qs),        Integer(u"種別"_qs),    Integer(u"印刷モード"_qs),
            Long(u"パターン"_qs),       Text(u"パターン名"_qs), Memo(u"設定項目"_qs),
            Memo(u"設定項目表示名"_qs), Text(u"設定項目幅"_qs), Text(u"設定項目位置"_qs)};
}

QList<ColumnDef> FaxPatternColumns()
{
    return {Long(u"パターン"_qs),
            Integer(u"区分"_qs),
            YesNo(u"既定"_qs),
            Text(u"パターン名"_qs),
            Text(u"タイトルフォント"_qs),
            Text(u"物件フォント"_qs),
            Text(u"タイトルフォントサイズ"_qs),
            Text(u"物件フォントサイズ"_qs),
            Memo(u"設定項目"_qs),
            Text(u"設定項目位置"_qs),
            Text(u"設定項目幅"_qs),
            Memo(u"設定項目名"_qs)};
}

QList<ColumnDef> ExplanationColumns()
{
    return {Memo(u"説明"_qs), Integer(u"携帯フラグ"_qs), YesNo(u"表示"_qs), Long(u"表示順"_qs)};
}
} // namespace

// Builds the definitions in memory and touches no database. An existing file gains a change made
// here only once Schema::kVersion rises, because Upgrade returns early when the versions are
// equal.
QList<TableDef> SettingTables()
{
    // Names the bare flag that lets bringMainUp also upgrade numbered copies such as 検索条件マスタ2.
    constexpr bool kPerSet = true;
    QList<TableDef> t;
    // The key is a pair, so 番号 5 can exist once with 物件モード off and once with it on.
    t << Table(u"検索条件マスタ"_qs,
               {Long(u"番号"_qs), Text(u"タイトル"_qs), Long(u"並び順"_qs), Memo(u"検索SQL"_qs),
                YesNo(u"ページ公開"_qs), YesNo(u"HP表示"_qs), YesNo(u"物件モード"_qs), Integer(u"分類"_qs),
                Long(u"物件種別"_qs), Text(u"表示名"_qs), Text(u"ファイル名"_qs)},
               {u"物件モード"_qs, u"番号"_qs}, {}, kPerSet);
    t << Table(u"固定キーマスタ"_qs,
               {AutoNumber(u"オートNo"_qs), Text(u"固定キー"_qs), Text(u"固定キー名称"_qs), Memo(u"固定キー定義"_qs),
                Long(u"モード"_qs)},
               {u"オートNo"_qs});
    t << Table(u"雛形署名マスタ"_qs,
               {AutoNumber(u"ID"_qs), Integer(u"切替フラグ"_qs), Long(u"番号"_qs), Integer(u"動作"_qs),
                Integer(u"動作Index"_qs), Integer(u"携帯フラグ"_qs), Text(u"タイトル"_qs), Text(u"件名"_qs),
                Memo(u"本体"_qs), YesNo(u"規定"_qs), Long(u"表示順"_qs)},
               {u"ID"_qs}, {Index(u"動作"_qs, {u"動作"_qs, u"動作Index"_qs})}, kPerSet);
    t << Table(u"雛形説明マスタ"_qs, ExplanationColumns(), {}, {}, kPerSet);
    // ExplanationColumns returns a new list by value, so appending 情報 as fifth column leaves
    // 雛形説明マスタ at four.
    t << Table(u"帯送信用雛型説明マスタ"_qs, ExplanationColumns() << Long(u"情報"_qs), {}, {}, kPerSet);
    for (const QString &name : {u"一覧表マスタ"_qs, u"一覧表初期マスタ"_qs}) {
        // The key list is empty; the four pattern columns are covered by an index instead.
        t << Table(name, ListPatternColumns(), {},
                   {Index(u"パターン"_qs, {u"区分"_qs, u"種別"_qs, u"印刷モード"_qs, u"パターン"_qs})});
    }
    t << Table(u"図面マスタ"_qs,
               {AutoNumber(u"パターン"_qs), Text(u"パターン名"_qs), Integer(u"種別"_qs), YesNo(u"マスタ"_qs),
                YesNo(u"既定"_qs), Memo(u"設定項目"_qs), Memo(u"設定項目表示名"_qs), Integer(u"表示位置"_qs),
                Text(u"項目分割"_qs)},
               {u"パターン"_qs});
    // パターン is a plain Long here, so the writer supplies it, and the same number may recur under
    // another 区分.
    for (const QString &name : {u"業者FAXリスト"_qs, u"業者FAXマスタ"_qs})
        t << Table(name, FaxPatternColumns(), {u"パターン"_qs, u"区分"_qs});
    t << Table(u"履歴マスタ"_qs,
               {AutoNumber(u"ID"_qs), Long(u"切替フラグ"_qs), Text(u"履歴"_qs), Integer(u"使用頻度"_qs)}, {u"ID"_qs},
               {Index(u"切替フラグ"_qs, {u"切替フラグ"_qs})});
    t << Table(u"重複処理マスタ"_qs, {Long(u"種別"_qs), Integer(u"モード"_qs), Text(u"重複項目"_qs)},
               {u"種別"_qs, u"モード"_qs});
    t << Table(u"データパスマスタ"_qs, {Integer(u"用途ID"_qs), Text(u"Password"_qs)}, {u"用途ID"_qs});
    return t;
}
} // namespace Schema::Build
