#include "drawings/mDrawPatterns.h"

#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/Schema.h"
#include "data/cStatement.h"

namespace mDrawPatterns {
namespace {
// The items of each kind's factory default in stored form, and their captions.
struct Factory
{
    int kind;
    const char *big;
    const char *small;
    const char *captions;
};
const Factory kFactories[] = {
    {0, "種目|価格",
     "所在地|沿線･駅名|土地面積|建物面積|間取|和暦築年月|建物構造|用途地域|建ぺい率|容積率|土地権利|接道状況|"
     "駐車場|現況|引渡時期|小学校区|中学校区|特色|諸費用|特記事項",
     "所在地|交通|土地面積|建物面積|間取|築年月|建物構造|用途地域|建ぺい率|容積率|土地権利|接道状況|駐車場|現況|"
     "引渡時期|小学校区|中学校区|特色|諸費用|特記事項"},
    {1, "種目|価格",
     "物件名|所在地|沿線･駅名|間取|建物面積|バルコニ面積|地上階|階建|和暦築年月|建物構造|棟総戸数|管理費|"
     "修繕積立費|管理形態|駐車場|現況|引渡時期|小学校区|特色|諸費用",
     "物件名|所在地|交通|間取|専有面積|バルコニー面積|所在階|階建|築年月|建物構造|総戸数|管理費|修繕積立費|"
     "管理形態|駐車場|現況|引渡時期|小学校区|特色|諸費用"},
    {2, "種目|価格",
     "所在地|沿線･駅名|土地面積|坪単価|私道面積|用途地域|建ぺい率|容積率|地目|都市計画|土地権利|建築条件|接道状況|"
     "セットバック|現況|引渡時期|小学校区|中学校区|特色|特記事項",
     "所在地|交通|土地面積|坪単価|私道面積|用途地域|建ぺい率|容積率|地目|都市計画|土地権利|建築条件|接道状況|"
     "セットバック|現況|引渡時期|小学校区|中学校区|特色|特記事項"},
    {3, "種目|価格",
     "所在地|沿線･駅名|利回り|年間収入|現状・予想|土地面積|建物面積|建物構造･階建|和暦築年月|用途地域|建ぺい率|"
     "容積率|土地権利|接道状況|駐車場|現況|引渡時期|棟総戸数|特色|備考",
     "所在地|交通|利回り|年間収入|現状・予想|土地面積|建物面積|構造・階建|築年月|用途地域|建ぺい率|容積率|"
     "土地権利|接道状況|駐車場|現況|引渡時期|総戸数|特色|備考"},
    {4, "種目|価格",
     "物件名|所在地|沿線･駅名|利回り|年間収入|現状・予想|建物面積|間取|地上階|和暦築年月|建物構造|管理費|"
     "修繕積立費|管理形態|駐車場|現況|引渡時期|特色|諸費用|備考",
     "物件名|所在地|交通|利回り|年間収入|現状・予想|建物面積|間取|所在階|築年月|建物構造|管理費|修繕積立費|"
     "管理形態|駐車場|現況|引渡時期|特色|諸費用|備考"},
};
} // namespace

void SeedFactoryPatterns(cConnection &conn)
{
    cStatement q(conn,
                 QStringLiteral("INSERT INTO 図面マスタ (パターン名, 種別, マスタ, 既定, 設定項目, 設定項目表示名, "
                                "表示位置, 項目分割) VALUES ('標準', ?, -1, -1, ?, ?, 0, '1')"),
                 {}, cStatement::Access::Write);
    for (const Factory &f : kFactories) {
        q.Bind({f.kind, QString::fromUtf8(f.big) + QStringLiteral("||") + QString::fromUtf8(f.small),
                QStringLiteral("||") + QString::fromUtf8(f.captions)});
        q.Exec();
    }
}

void RegisterFactoryPatterns()
{
    Schema::RegisterSeeder(QStringLiteral("図面マスタ"), &SeedFactoryPatterns);
}
} // namespace mDrawPatterns
