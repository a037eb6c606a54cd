#pragma once
#include <QString>
#include <QStringList>

// The numbers and code strings stored in the main database, and their meanings.
namespace Code {
// Yes/No columns hold -1 and 0.
constexpr int kTrue = -1;
constexpr int kFalse = 0;

// 物件分類: class of a property (also 物件分類変更履歴.分類).
constexpr int kBunruiTsujo = 0;     // 通常, on offer
constexpr int kBunruiShodanchu = 1; // 商談中
constexpr int kBunruiSeiyaku = 2;   // 成約
constexpr int kBunruiUridome = 3;   // 売止め
// "通常", "商談中", "成約", "売止め"; any other value "その他".
QString BunruiName(int bunrui);
// The class of one of those four names, exactly as written; -1 for any other text.
int BunruiCode(const QString &name);
// The four names in class order, 通常 to 売止め.
const QStringList &BunruiNames();
// The mark colour of a class in the property lists, as RGB 0xRRGGBB: 通常 green, 商談中 yellow, 成約 blue, 売止め
// red; black for any other value.
quint32 BunruiColour(int bunrui);

// 種別: property kind.
constexpr int kSyubetuKodate = 0;  // 売一戸建
constexpr int kSyubetuMansion = 1; // 売マンション
constexpr int kSyubetuTochi = 2;   // 売土地
constexpr int kSyubetuZenbu = 3;   // 建物全部
constexpr int kSyubetuIchibu = 4;  // 建物一部
constexpr int kSyubetuCount = 5;
constexpr int kSyubetuAll = 5; // the all-kinds entry of the kind table
// The name a new database gives each kind in B_種別マスタ; empty for other values.
QString DefaultSyubetuName(int syubetu);
// The letter that starts a property's image, plan and drawing file names ("k" ... "i"); empty for other values.
QString SyubetuFileLetter(int syubetu);
bool IsResidential(int syubetu); // 0-2
bool IsBusiness(int syubetu);    // 3-4
// 特選マスタ.切替フラグ of a kind: 0 for residential kinds, 1 for business kinds, -1 for anything else.
int TokusenGroup(int syubetu);
constexpr int kTokusenResidential = 0;
constexpr int kTokusenBusiness = 1;

// 業者種別: bit set of a broker's roles.
constexpr int kGyosyaMotozuke = 1;  // listing broker (元付)
constexpr int kGyosyaKyakuzuke = 2; // buyer-side broker (客付)
constexpr int kGyosyaOwner = 4;     // owner (オーナー)
// Short label of a combination: 1 "元" ... 7 "元･客･オ"; empty for other values.
QString GyosyaShortLabel(int gyosyaSyubetu);

// 画像マスタ.種類 and the 28 image slots of a property.
constexpr int kImageGenshi = 0; // 原紙
constexpr int kImageMadori = 1; // 間取
constexpr int kImageSyasin = 2; // 写真
constexpr int kImageZumen = 3;  // 図面
constexpr int kImageChizu = 4;  // 地図
constexpr int kImageDouga = 5;  // 動画
constexpr int kImageSlotCount = 28;
// The kind and 表示順 of a slot (0-27); -1 for a slot outside the range.
int ImageSlotKind(int slot);
int ImageSlotOrder(int slot);
// "原紙", "間取1" ... "写真20"; empty outside the range.
QString ImageSlotName(int slot);
// The slot of a kind and 表示順; -1 when there is none.
int ImageSlot(int kind, int order);

// 価格履歴マスタ.属性 with its 単位.
constexpr int kPriceYen = 1;    // "円"
constexpr int kPriceManYen = 2; // "万円"; the automatic price history writes this one

// 口座番号マスタ.口座種類.
constexpr int kKozaFutsu = 0; // 普通
constexpr int kKozaToza = 1;  // 当座

// ランクマスタ.切替フラグ: which selectable list.
constexpr int kRankKubun = 0;       // B_物件.区分
constexpr int kRankSyumokuBase = 6; // B_物件.種目 of kind k is list k + 6 (6-10)
constexpr int kRankSyumokuLast = 10;
constexpr int kRankBusStopKind = 12;      // バス停種別
constexpr int kRankElementarySchool = 13; // 小学校区
constexpr int kRankJuniorHighSchool = 14; // 中学校区
constexpr int kRankParkingKodate = 15;    // 駐車場 of kind 0
constexpr int kRankParkingOther = 16;     // 駐車場 of the other kinds
constexpr int kRankDirection = 17;        // 方向 (balcony and roads)
constexpr int kRankStructure = 18;        // 建物構造
constexpr int kRankRoadKind = 19;         // B_物件接道.種別
constexpr int kRankFeeUnit = 20;          // 手数料単位
constexpr int kRankCostName = 22;         // 諸費用マスタ.諸費用名
constexpr int kRankGenkyoHouse = 23;      // 現況 of kinds 0, 1
constexpr int kRankGenkyoLand = 24;       // 現況 of kind 2
constexpr int kRankGenkyoBusiness = 25;   // 現況 of kinds 3, 4
constexpr int kRankStaff = 29;            // 物件担当者
constexpr int kRankLandRight = 30;        // 土地権利
constexpr int kRankTerrain = 31;          // 地勢
constexpr int kRankMadoriYobi = 32;       // 間取予備
constexpr int RankSyumoku(int syubetu)
{
    return syubetu + kRankSyumokuBase;
}

// 特選コード and 特色コード: one "0"/"1" per list entry in display order, padded with "0" to exactly 200.
constexpr int kCodeLength = 200;
constexpr int kCodeMaxEntries = 200;
QString NormalizeCode(const QString &code);
// The JETLIKE pattern that finds a check list's choices in a stored code, from the list's code without its filling
// zeros: each "0" becomes "#" (any digit), with exclude each "1" becomes "0" (the properties lacking every chosen
// entry), followed by "*". Empty when nothing is chosen, so no condition is added.
QString CodeSearchPattern(const QString &code, bool exclude);

// 和暦築年月 era letters.
inline constexpr char16_t kEraShowa = u'S';
inline constexpr char16_t kEraHeisei = u'H';
inline constexpr char16_t kEraReiwa = u'R';

// 間取番号: (rooms - 1) * 100 + the layout's number in B_間取マスタ; -1 when no layout is set.
constexpr int kNoMadori = -1;
constexpr long MadoriCode(long rooms, long layout)
{
    return (rooms - 1) * 100 + layout;
}
constexpr long MadoriRooms(long code)
{
    return code / 100 + 1;
}
constexpr long MadoriLayout(long code)
{
    return code % 100;
}

// 重複処理マスタ: 種別 0-4 the kinds, then customers and brokers; モード the rule's use.
constexpr int kDupCustomer = 5;
constexpr int kDupBroker = 6;
constexpr int kDupModeReins = 0;
constexpr int kDupModeCsv = 1;
constexpr int kDupModeMaster = 2;
constexpr int kDupModeRequired = 3;
} // namespace Code
