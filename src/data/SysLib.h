#pragma once
#include <QString>

// Shared domain texts (areas, prices, ages, setbacks, floors, delivery times, era years) and the small lookups
// several windows share. The texts depend on their arguments and today's date only. The helpers that work on
// windows are in the user-interface library (SysLibForms.h), under the same namespace.
namespace SysLib {

// One square metre in tsubo, taken as the single-precision value of 0.3025 (0.30250000953674316).
double TsuboFactor();
// The number at the start of the area text times the factor, cut (or raised away from zero) to two decimals, as
// plain text: "100" -> "30.25" and "30.26"; "" -> "0".
QString SquareMetersToTsubo(const QString &area);
QString SquareMetersToTsuboUp(const QString &area);
// Mode 1 "100㎡", 2 "30.25坪", 3 "100㎡(30.25坪)", other modes ""; 0 gives "-", a negative area "" ("&nbsp;" in
// the web form, which writes the unit "m<sup>2</sup>").
QString FormatAreaText(double area, qint16 unitMode, bool web);
// A monthly cost as "15,000円" ("￥15,000" in the web form), or the private-road area (column "私道面積") as
// "12.5㎡"; 0 gives "-", a negative amount "".
QString FormatPriceText(double amount, const QString &columnName, bool web);
// "築25年", "築1年未満" or "未完成" from a completion year-month "yyyy/mm" (month "00" read as January) to today;
// "" for a text that is not such a year-month.
QString FormatBuildingAge(const QString &yearMonth);
// "無", "セットバック済", or "有" with the area (raised to two decimals, with tsubo) and the distance when they are
// above zero: "有 面積20㎡(6.06坪) 距離1.5m" (the distance unit full-width "ｍ" on request); other texts "".
QString FormatSetback(const QString &setback, float area, float distance, bool fullWidthUnit);
// "5階／10階建", "地上:5階 地下:1階" ...; "地上:" is left out for kinds 0 and 1, basements for kind 1.
QString FormatFloors(qint16 syubetu, qint16 above, qint16 below, qint16 total);
// The delivery text, "即時" once a designated date (or none) has passed, else the era year-month and third of the
// month of the designated date ("令和81年03月中旬"). A date whose year or month is not a number raises 13.
QString FormatDeliveryTime(const QString &delivery, const QString &date);
// "期日指定：2025/03/上旬" for a designated date; the delivery text otherwise; "" without one.
QString FormatDesignatedDate(const QString &delivery, const QString &date);
// "k", "m", "t", "z", "i" for kinds 0-4; "" for any other value.
QString GetSyubetuCode(qint32 syubetu);
// The era year in form "ge" (H2, R7), "gee" (H02), "ggee" (平02) or "gggee" (平成02) in the era a stored
// year-month is written in: 昭和 from 1926 (昭和1), 平成 from 1989, 令和 from May 2019.
QString FormatEraYear(qint16 year, qint16 month, const QString &form);
// "R3/4/1" -> "2021/04/01"; a text not starting with "R" is read as a date and written "yyyy/mm/dd". Form "yyyy"
// keeps the year, "yyyy/mm" the year and month. A text that cannot be turned comes back unchanged.
QString ReiwaToGregorian(const QString &date, const QString &form);
// Occurrences of part in text, overlapping ones included, case-sensitive; an empty part counts each character.
qint16 CountSubstring(const QString &text, const QString &part);
// True when the last character, in its narrow form, is a digit.
bool IsLastCharNumeric(const QString &text);

// Writes key = value into section "protect" of B_system/protect; an empty value deletes the key.
void SetProtectEntry(const QString &key, const QString &value);
// "<総件数：n社　元付：n社　客付：n社　オーナー：n社>" over 業者マスタ; combined kinds count in the total only.
QString GetBrokerCountText();
// "通常：n件　商談中：n件　成約：n件　売止め：n件　" of a broker's listed properties (kind 4: owned properties).
QString GetBrokerPropertyCountText(qint32 gyosyaNo, qint16 gyosyaKind);
// Whether 緯度経度マスタ has a row of the property, and the 会員公開 flag of its first row (False without one).
bool HasLatLong(qint32 bukkenId);
bool IsLatLongMemberPublic(qint32 bukkenId);
// The Word template of a FAX sheet kind 0-7 from [YousiNini] of B_SysDat<n>.ini, with its default; "" for other
// kinds.
QString GetFaxTemplateFile(qint32 kind);

} // namespace SysLib
