// The names a new office starts with: the selectable lists, the layout names, the special selections and the
// features. Each list is the office's own from the first day on; these are only its first entries.
#include "core/TvError.h"
#include "data/CodeValues.h"
#include "data/MainDb.h"
#include "data/SchemaTables.h"

#include "data/cStatement.h"

namespace Schema::Build {
namespace {
// One insert run once per row.
struct Statement
{
    cStatement q;
    Statement(cConnection &conn, const QString &text) : q(conn, text, {}, cStatement::Access::Write) {}
    void run(const QVariantList &values)
    {
        q.Bind(values);
        q.Exec();
    }
};

struct RankList
{
    int flag;
    QStringList names;
};

// One list per 切替フラグ. The school districts (13, 14) and the persons in charge (29) are the office's own and
// start empty. The 区分 entries are the ones the property master offers before the list is first edited.
const QList<RankList> &RankLists()
{
    static const QList<RankList> lists = {
        {0, {u"管理"_qs, u"専任"_qs, u"一般"_qs, u"他社"_qs}},
        {6, {u"新築一戸建"_qs, u"中古一戸建"_qs, u"新築テラスハウス"_qs, u"中古テラスハウス"_qs}},
        {7,
         {u"新築マンション"_qs, u"中古マンション"_qs, u"公団・公社住宅"_qs, u"タウンハウス"_qs,
          u"リゾートマンション"_qs}},
        {8, {u"売地"_qs, u"建築条件付土地"_qs, u"借地権"_qs, u"底地権"_qs}},
        {9,
         {u"店舗"_qs, u"事務所"_qs, u"店舗・事務所"_qs, u"店舗付住宅"_qs, u"ビル"_qs, u"一棟マンション"_qs,
          u"一棟アパート"_qs, u"倉庫"_qs, u"工場"_qs, u"寮・社宅"_qs, u"旅館・ホテル"_qs, u"その他"_qs}},
        {10, {u"店舗"_qs, u"事務所"_qs, u"店舗・事務所"_qs, u"住宅付店舗"_qs, u"倉庫"_qs, u"その他"_qs}},
        {12,
         {u"バス停"_qs, u"小学校"_qs, u"中学校"_qs, u"幼稚園"_qs, u"保育園"_qs, u"スーパー"_qs, u"コンビニ"_qs,
          u"病院"_qs, u"公園"_qs, u"郵便局"_qs, u"銀行"_qs, u"市役所"_qs}},
        {15, {u"有"_qs, u"無"_qs, u"1台"_qs, u"2台"_qs, u"3台以上"_qs, u"カーポート付"_qs, u"ビルトインガレージ"_qs}},
        {16, {u"有"_qs, u"無"_qs, u"空有"_qs, u"空無"_qs, u"敷地内(平置)"_qs, u"敷地内(機械式)"_qs, u"近隣"_qs}},
        {17, {u"北"_qs, u"北東"_qs, u"東"_qs, u"南東"_qs, u"南"_qs, u"南西"_qs, u"西"_qs, u"北西"_qs}},
        {18,
         {u"木造"_qs, u"軽量鉄骨造"_qs, u"鉄骨造"_qs, u"RC造"_qs, u"SRC造"_qs, u"ブロック造"_qs, u"ALC造"_qs,
          u"その他"_qs}},
        {19, {u"公道"_qs, u"私道"_qs, u"公道・私道"_qs, u"位置指定道路"_qs, u"二項道路"_qs, u"開発道路"_qs}},
        {20, {u"万円"_qs, u"円"_qs, u"％"_qs}},
        {22,
         {u"水道加入金"_qs, u"下水道負担金"_qs, u"修繕積立基金"_qs, u"管理準備金"_qs, u"町内会費"_qs,
          u"駐車場使用料"_qs, u"専用庭使用料"_qs, u"登記費用"_qs, u"測量費"_qs, u"解体費"_qs}},
        {23, {u"空家"_qs, u"居住中"_qs, u"賃貸中"_qs, u"建築中"_qs, u"未完成"_qs}},
        {24, {u"更地"_qs, u"古家有"_qs, u"建物有"_qs, u"駐車場"_qs, u"農地"_qs, u"造成中"_qs}},
        {25, {u"空室"_qs, u"使用中"_qs, u"賃貸中"_qs, u"一部賃貸中"_qs, u"満室"_qs}},
        {30, {u"所有権"_qs, u"旧法借地権"_qs, u"普通借地権"_qs, u"定期借地権"_qs, u"地上権"_qs, u"賃借権"_qs}},
        {31, {u"平坦"_qs, u"高台"_qs, u"低地"_qs, u"ひな段"_qs, u"傾斜地"_qs}},
        {32, {u"S"_qs, u"納戸"_qs, u"ロフト"_qs, u"屋根裏収納"_qs, u"WIC"_qs, u"サンルーム"_qs}},
    };
    return lists;
}

// The first nine numbers are the room types of the REINS files (1 R … 9 SLDK), so their layout codes read the
// same in every import. A stored layout code holds its number: numbers are never reused or changed.
struct Layout
{
    int number;
    const char16_t *name;
};
constexpr Layout kLayouts[] = {{1, u"R"},   {2, u"K"},   {3, u"DK"},   {4, u"LK"},    {5, u"LDK"},   {6, u"SK"},
                               {7, u"SDK"}, {8, u"SLK"}, {9, u"SLDK"}, {10, u"LLDK"}, {11, u"SLLDK"}};

// Special selections: group 0 for the residential kinds, group 1 for the business kinds. The position in the list
// is the entry's place in every stored 特選コード.
const QStringList &SpecialSelections(int group)
{
    static const QStringList residential = {u"新着物件"_qs,         u"おすすめ物件"_qs, u"価格改定物件"_qs,
                                            u"オープンハウス"_qs,   u"新築物件"_qs,     u"駅近物件"_qs,
                                            u"リフォーム済物件"_qs, u"即入居可"_qs};
    static const QStringList business = {u"新着物件"_qs, u"おすすめ物件"_qs, u"価格改定物件"_qs,
                                         u"収益物件"_qs, u"高利回り物件"_qs, u"駅前物件"_qs};
    return group == 0 ? residential : business;
}

// Features per kind; the first ones (at most twelve) may print on flyers.
struct Features
{
    QStringList names;
    int onFlyers;
};
const Features &FeaturesOf(int kind)
{
    static const Features kinds[Code::kSyubetuCount] = {
        {{u"駅徒歩10分以内"_qs,
          u"南向き"_qs,
          u"角地"_qs,
          u"閑静な住宅街"_qs,
          u"日当り良好"_qs,
          u"駐車2台可"_qs,
          u"オール電化"_qs,
          u"床暖房"_qs,
          u"対面キッチン"_qs,
          u"食器洗浄乾燥機"_qs,
          u"浴室乾燥機"_qs,
          u"追焚機能"_qs,
          u"ウォークインクローゼット"_qs,
          u"太陽光発電"_qs,
          u"リフォーム済"_qs,
          u"即入居可"_qs,
          u"庭付"_qs,
          u"二世帯住宅"_qs,
          u"耐震基準適合"_qs,
          u"都市ガス"_qs,
          u"本下水"_qs},
         12},
        {{u"駅徒歩10分以内"_qs, u"南向き"_qs,       u"角部屋"_qs,
          u"最上階"_qs,         u"眺望良好"_qs,     u"オートロック"_qs,
          u"宅配ボックス"_qs,   u"エレベーター"_qs, u"管理人常駐"_qs,
          u"ペット可"_qs,       u"駐車場有"_qs,     u"リノベーション済"_qs,
          u"床暖房"_qs,         u"対面キッチン"_qs, u"食器洗浄乾燥機"_qs,
          u"浴室乾燥機"_qs,     u"追焚機能"_qs,     u"ウォークインクローゼット"_qs,
          u"即入居可"_qs,       u"駐輪場有"_qs},
         12},
        {{u"駅徒歩10分以内"_qs, u"南道路"_qs, u"角地"_qs, u"整形地"_qs, u"建築条件なし"_qs, u"更地"_qs,
          u"閑静な住宅街"_qs, u"上下水道完備"_qs, u"都市ガス"_qs, u"平坦地"_qs, u"二方道路"_qs, u"分割可"_qs,
          u"古家有"_qs},
         12},
        {{u"駅徒歩5分以内"_qs, u"角地"_qs, u"満室稼働中"_qs, u"高利回り"_qs, u"エレベーター"_qs, u"駐車場有"_qs,
          u"新耐震基準"_qs, u"大通り沿い"_qs, u"店舗可"_qs, u"事務所可"_qs, u"一括借上"_qs, u"土地値"_qs},
         12},
        {{u"駅徒歩5分以内"_qs, u"路面店"_qs, u"1階"_qs, u"エレベーター"_qs, u"駐車場有"_qs, u"居抜き"_qs,
          u"事務所可"_qs, u"店舗可"_qs, u"24時間利用可"_qs, u"新耐震基準"_qs, u"賃貸中"_qs, u"空室"_qs},
         12},
    };
    return kinds[kind];
}
} // namespace

void SeedMasterRows(cConnection &conn)
{
    Statement rank(conn, u"INSERT INTO ランクマスタ (切替フラグ, 番号, ランク名称, 表示順位) VALUES (?, ?, ?, ?)"_qs);
    for (const RankList &list : RankLists())
        for (int i = 0; i < list.names.size(); ++i)
            rank.run({list.flag, i + 1, list.names[i], i + 1});

    Statement layout(conn, u"INSERT INTO B_間取マスタ (間取番号, 間取, 表示順) VALUES (?, ?, ?)"_qs);
    int order = 0;
    for (const Layout &l : kLayouts)
        layout.run({l.number, QString::fromUtf16(l.name), ++order});

    Statement special(conn, u"INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, ファイル名, HP表示, 表示順番) "
                            u"VALUES (?, ?, ?, ?, ?, ?)"_qs);
    for (int group : {0, 1}) {
        const QStringList &names = SpecialSelections(group);
        // The web page names run on over both groups, as the settings window gives them out.
        const int first = group == 0 ? 0 : int(SpecialSelections(0).size());
        for (int i = 0; i < names.size(); ++i)
            special.run({group, i, names[i], u"tokusen"_qs + QString::number(first + i), Code::kTrue, i});
    }

    Statement feature(conn, u"INSERT INTO 特色マスタ (種別番号, 特色No, 特色名称, チラシ表示, 表示順番) "
                            u"VALUES (?, ?, ?, ?, ?)"_qs);
    for (int kind = 0; kind < Code::kSyubetuCount; ++kind) {
        const Features &f = FeaturesOf(kind);
        for (int i = 0; i < f.names.size(); ++i)
            feature.run({kind, i, f.names[i], i < f.onFlyers ? Code::kTrue : Code::kFalse, i});
    }
}
} // namespace Schema::Build
