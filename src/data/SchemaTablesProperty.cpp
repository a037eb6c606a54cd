// Properties with their side tables, brokers, the counter row and the saved queries the property lists join.
#include "data/SchemaTables.h"

namespace Schema::Build {
namespace {

// One railway access: line, station and the minutes by bus, on foot and by car.
void AddAccess(QList<ColumnDef> &c, const QString &n)
{
    c << Text(u"沿線"_qs + n) << Long(u"沿線表示番号"_qs + n) << Long(u"沿線番号"_qs + n) << Text(u"駅名"_qs + n)
      << Long(u"駅表示番号"_qs + n) << Long(u"駅番号"_qs + n) << Double(u"バス"_qs + n) << Double(u"徒歩"_qs + n)
      << Double(u"車"_qs + n);
}

TableDef Property()
{
    QList<ColumnDef> c;
    c << Integer(u"物件分類"_qs) << YesNo(u"広告可"_qs) << YesNo(u"HP公開"_qs) << Long(u"公開オプション"_qs)
      << YesNo(u"ポータル公開"_qs) << Text(u"確認日"_qs) << DateTime(u"確認予定日"_qs) << Text(u"登録日"_qs)
      << Text(u"編集日"_qs) << Text(u"特選コード"_qs, kCodeSize) << Long(u"物件番号"_qs) << Text(u"物件コード"_qs)
      << Long(u"種別"_qs) << Text(u"種目"_qs) << Text(u"区分"_qs) << Text(u"物件担当者"_qs) << Text(u"地勢"_qs);
    AddAccess(c, {});
    AddAccess(c, u"2"_qs);
    AddAccess(c, u"3"_qs);
    c << Text(u"バス停種別"_qs) << Text(u"バス停名"_qs) << Text(u"バス停手段"_qs) << Double(u"バス停時間"_qs)
      << Text(u"小学校区"_qs) << Text(u"中学校区"_qs) << Double(u"小学校距離"_qs) << Double(u"中学校距離"_qs)
      << Double(u"最寄施設距離"_qs) << Text(u"物件名"_qs) << Text(u"物件名フリガナ"_qs) << Text(u"号室"_qs)
      << YesNo(u"地番"_qs) << Text(u"郵便番号"_qs) << Text(u"住所1"_qs) << Text(u"住所2"_qs) << Double(u"価格"_qs)
      << Text(u"消費税"_qs) << Double(u"坪単価"_qs) << Double(u"年間収入"_qs) << Text(u"現状・予想"_qs)
      << Double(u"利回り"_qs) << Text(u"駐車場"_qs) << Double(u"管理費"_qs) << Double(u"修繕積立費"_qs)
      << Double(u"駐車場月額"_qs) << Text(u"現況"_qs) << Text(u"引渡時期"_qs) << Text(u"引渡年月"_qs)
      << Text(u"計測方法"_qs) << Double(u"土地面積"_qs) << Double(u"私道面積"_qs) << Double(u"建物面積"_qs)
      << Double(u"バルコニ面積"_qs) << Text(u"方向"_qs) << Text(u"レインズ番号"_qs) << Text(u"国土法届出"_qs)
      << Text(u"都市計画"_qs) << Text(u"地目"_qs) << Text(u"建築確認番号"_qs) << Text(u"用途地域1"_qs)
      << Text(u"用途地域2"_qs) << Double(u"建ぺい率1"_qs) << Double(u"建ぺい率2"_qs) << Double(u"容積率1"_qs)
      << Double(u"容積率2"_qs) << Text(u"土地権利"_qs) << Double(u"借地期間年"_qs) << Double(u"借地期間月"_qs)
      << Double(u"借地期限年"_qs) << Double(u"借地期限月"_qs) << Double(u"借地料"_qs) << Text(u"建築条件"_qs)
      << Text(u"建物構造"_qs) << Text(u"和暦築年月"_qs) << Text(u"西暦築年月"_qs) << Long(u"間取番号"_qs)
      << Double(u"部屋数"_qs) << Text(u"間取"_qs) << Memo(u"間取詳細"_qs) << Text(u"間取予備"_qs)
      << Double(u"地上階"_qs) << Double(u"地下階"_qs) << Double(u"階建"_qs) << Double(u"棟総戸数"_qs)
      << Text(u"管理組合"_qs) << Text(u"管理形態"_qs) << Text(u"管理人状況"_qs) << Text(u"管理会社"_qs)
      << Text(u"セットバック区分"_qs) << Double(u"セットバック面積"_qs) << Double(u"セットバック距離"_qs)
      << Text(u"接道状況"_qs) << Long(u"元付業者No"_qs) << Long(u"客付業者No"_qs) << Long(u"オーナーNo"_qs)
      << YesNo(u"自社"_qs) << Text(u"取引態様"_qs) << Text(u"業者取引態様"_qs) << Text(u"担当者"_qs)
      << Text(u"手数料"_qs) << Text(u"手数料単位"_qs) << Memo(u"特記事項"_qs) << Text(u"特色コード"_qs, kCodeSize)
      << Text(u"特色"_qs) << Memo(u"Webコメント"_qs) << Memo(u"携帯Webコメント"_qs) << Memo(u"メモ"_qs)
      << Memo(u"備考"_qs) << YesNo(u"物件情報更新"_qs) << Double(u"評価点"_qs);
    // No line or station chosen is -1, the value the property master writes for "none".
    for (ColumnDef &col : c) {
        if (col.name.startsWith(u"沿線表示番号"_qs) || col.name.startsWith(u"駅表示番号"_qs) ||
            col.name.startsWith(u"沿線番号"_qs) || col.name == u"間取番号"_qs)
            col.defaultValue = -1;
    }
    return Table(u"B_物件"_qs, WithTypeDefaults(c), {u"物件番号"_qs},
                 {Index(u"種別"_qs, {u"種別"_qs, u"物件分類"_qs}), Index(u"元付業者No"_qs, {u"元付業者No"_qs}),
                  Index(u"レインズ番号"_qs, {u"レインズ番号"_qs}),
                  // The broker master's class counts per listing broker and per owner, read from the index alone
                  // in group order. The class comes second: led by it, the index would draw the lists of one class
                  // away from their order by number into a sort of every row.
                  Index(u"元付業者No分類"_qs, {u"元付業者No"_qs, u"物件分類"_qs}),
                  Index(u"オーナーNo分類"_qs, {u"オーナーNo"_qs, u"物件分類"_qs}),
                  // The suggestion lists' distinct values, read in their order without a sort.
                  Index(u"物件名"_qs, {u"物件名"_qs, u"物件名フリガナ"_qs}), Index(u"住所1"_qs, {u"住所1"_qs}),
                  Index(u"管理会社"_qs, {u"管理会社"_qs}),
                  // A kind's list in the orders it is read in most (the price, the print list's line, station and
                  // price) and its class and publication counts: walked in order from the first screen on, with
                  // no sort of the whole kind before it.
                  Index(u"種別価格"_qs, {u"種別"_qs, u"物件分類"_qs, u"価格"_qs}),
                  Index(u"種別沿線駅"_qs,
                        {u"種別"_qs, u"物件分類"_qs, u"沿線番号"_qs, u"駅番号"_qs, u"価格"_qs, u"バス"_qs, u"徒歩"_qs}),
                  Index(u"種別公開"_qs, {u"種別"_qs, u"物件分類"_qs, u"HP公開"_qs, u"公開オプション"_qs}),
                  Index(u"種別住所1"_qs, {u"種別"_qs, u"物件分類"_qs, u"住所1"_qs})});
}

TableDef Road()
{
    return Table(u"B_物件接道"_qs,
                 WithTypeDefaults({Long(u"物件番号"_qs), Integer(u"表示順"_qs), Text(u"方向"_qs), Double(u"幅員"_qs),
                                   Text(u"種別"_qs), Text(u"位置指定"_qs), Double(u"接面"_qs)}),
                 {u"物件番号"_qs, u"表示順"_qs});
}

QList<ColumnDef> BrokerColumns()
{
    return {Long(u"業者No"_qs),       Integer(u"業者種別"_qs), Text(u"業者名"_qs),       Text(u"業者名フリガナ"_qs),
            Text(u"業者Tel"_qs),      Text(u"業者Fax"_qs),     Text(u"業者Email"_qs),    Text(u"URL"_qs),
            Text(u"ランク"_qs),       Memo(u"業者メモ"_qs),    Text(u"業者郵便番号"_qs), Text(u"住所"_qs),
            Text(u"メール送信日"_qs), Text(u"FAX送信日"_qs),   Text(u"携帯電話"_qs),     Text(u"自宅郵便番号"_qs),
            Text(u"自宅住所"_qs),     Text(u"自宅Tel"_qs),     Text(u"自宅Fax"_qs),      Text(u"自宅Email"_qs),
            Text(u"自宅携帯電話"_qs), Text(u"家族構成"_qs),    Memo(u"備考"_qs),         Text(u"編集日"_qs)};
}

// Q_<prefix>: one broker role's columns under its own names, for the LEFT JOINs of the property lists.
ViewDef BrokerView(const QString &view, const QString &prefix)
{
    const QString sql = u"SELECT 業者No AS %1番号, 業者名 AS %1名, 業者Tel AS %1Tel, 業者Fax AS %1Fax, "
                        u"業者Email AS %1Email, URL AS %1URL, 携帯電話 AS %1携帯電話 FROM 業者マスタ"_qs.arg(prefix);
    return {view, sql};
}
} // namespace

QList<TableDef> PropertyTables()
{
    QList<TableDef> t;
    t << Property() << Road();
    t << Table(
        u"諸費用マスタ"_qs,
        {Long(u"物件番号"_qs), Integer(u"表示順"_qs), Text(u"諸費用名"_qs), Double(u"諸費用額"_qs), Text(u"単位"_qs)},
        {u"物件番号"_qs, u"表示順"_qs});
    // 物件ID 0 is a position of no property, so several rows may hold it: no key.
    t << Table(u"緯度経度マスタ"_qs,
               {Long(u"物件ID"_qs), Long(u"分類ID"_qs), Text(u"名称"_qs), Memo(u"コメント"_qs), Double(u"緯度"_qs),
                Double(u"経度"_qs), YesNo(u"GoogleMap公開"_qs), YesNo(u"会員公開"_qs)},
               {}, {Index(u"物件ID"_qs, {u"物件ID"_qs})});
    t << Table(u"価格履歴マスタ"_qs,
               {AutoNumber(u"ID"_qs), Long(u"物件No"_qs), Long(u"属性"_qs), Double(u"金額"_qs),
                Double(u"金額変更前"_qs), Text(u"単位"_qs), Text(u"日付"_qs), YesNo(u"HP掲載"_qs),
                Memo(u"コメント"_qs)},
               {u"ID"_qs}, {Index(u"物件No"_qs, {u"物件No"_qs, u"日付"_qs})});
    t << Table(u"画像マスタ"_qs,
               {AutoNumber(u"ID"_qs), Long(u"物件番号"_qs), Integer(u"種類"_qs), Long(u"表示順"_qs),
                Integer(u"公開"_qs), Integer(u"画像公開"_qs), Memo(u"コメント"_qs), Text(u"簡易コメント"_qs)},
               {u"ID"_qs}, {Index(u"物件番号"_qs, {u"物件番号"_qs, u"種類"_qs, u"表示順"_qs})});
    t << Table(u"物件分類変更履歴"_qs, {Long(u"物件番号"_qs), Long(u"分類"_qs), Text(u"日付"_qs)}, {},
               {Index(u"物件番号"_qs, {u"物件番号"_qs})});
    t << Table(u"削除履歴マスタ"_qs,
               {Long(u"物件番号"_qs), Long(u"沿線番号"_qs), Long(u"沿線番号2"_qs), Long(u"沿線番号3"_qs),
                Long(u"駅番号"_qs), Long(u"駅番号2"_qs), Long(u"駅番号3"_qs), Text(u"駅名"_qs), Text(u"駅名2"_qs),
                Text(u"駅名3"_qs), Text(u"特選コード"_qs, kCodeSize), Long(u"種別"_qs), Text(u"削除日"_qs)},
               {}, {Index(u"物件番号"_qs, {u"物件番号"_qs}, true)});
    t << Table(u"物件削除履歴"_qs, {Long(u"物件番号"_qs), Text(u"削除日"_qs)}, {},
               {Index(u"物件番号"_qs, {u"物件番号"_qs}, true)});
    t << Table(u"業者マスタ"_qs, BrokerColumns(), {u"業者No"_qs}, {Index(u"業者Tel"_qs, {u"業者Tel"_qs})});
    t << Table(u"口座番号マスタ"_qs,
               {AutoNumber(u"ID"_qs), Long(u"業者No"_qs), Text(u"銀行コード"_qs), Text(u"銀行名"_qs),
                Text(u"支店コード"_qs), Text(u"支店名"_qs), Integer(u"口座種類"_qs), Text(u"口座番号"_qs),
                Text(u"口座名義人"_qs), Text(u"名義人フリガナ"_qs)},
               {u"ID"_qs}, {Index(u"業者No"_qs, {u"業者No"_qs})});
    t << Table(u"共通定義マスタ"_qs,
               {Long(u"物件番号"_qs), Long(u"顧客番号"_qs), Long(u"棟番号"_qs), Long(u"沿線オートNo"_qs)});
    // The duplicate check writes the property under edit through the same save as B_物件: same columns, types
    // and defaults, no key.
    TableDef check = t.first();
    check.name = u"重複チェックリスト"_qs;
    check.indexes.clear();
    for (ColumnDef &col : check.columns)
        col.required = false;
    t << check;
    return t;
}

QList<ViewDef> PropertyViews()
{
    QList<ViewDef> v;
    for (int k = 1; k <= 4; ++k) {
        v << ViewDef{u"Q_諸費用%1"_qs.arg(k),
                     u"SELECT 物件番号 AS 諸費用物件番号%1, 諸費用名 AS 諸費用名%1, 諸費用額 AS 諸費用額%1 "
                     u"FROM 諸費用マスタ WHERE 表示順 = %2"_qs.arg(k)
                         .arg(k - 1)};
    }
    for (int k = 1; k <= 4; ++k) {
        v << ViewDef{u"Q_接道%1"_qs.arg(k),
                     u"SELECT 物件番号 AS 接道物件番号%1, 種別 AS 接道種別%1, 位置指定 AS 位置指定%1, "
                     u"方向 AS 接道方向%1, 幅員 AS 幅員%1, 接面 AS 接面%1 FROM B_物件接道 WHERE 表示順 = %2"_qs.arg(k)
                         .arg(k - 1)};
    }
    // No restriction to the broker kinds: every number a property refers to must find its names.
    v << BrokerView(u"Q_元付業者"_qs, u"元付業者"_qs) << BrokerView(u"Q_客付業者"_qs, u"客付業者"_qs)
      << BrokerView(u"Q_オーナー"_qs, u"オーナー"_qs);
    v << ViewDef{u"Q_物件緯度経度"_qs,
                 u"SELECT B_物件.物件番号 AS 物件番号, 緯度経度マスタ.GoogleMap公開 AS GoogleMap公開 "
                 u"FROM B_物件 LEFT JOIN 緯度経度マスタ ON B_物件.物件番号 = 緯度経度マスタ.物件ID"_qs};
    v << ViewDef{u"Q_価格履歴"_qs,
                 u"SELECT B_物件.物件番号 AS 物件番号, 価格履歴マスタ.物件No AS 物件No, 価格履歴マスタ.日付 AS 日付 "
                 u"FROM B_物件 LEFT JOIN 価格履歴マスタ ON B_物件.物件番号 = 価格履歴マスタ.物件No"_qs};
    return v;
}
} // namespace Schema::Build
