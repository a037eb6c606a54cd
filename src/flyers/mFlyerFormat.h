#pragma once
#include <QString>
#include <QStringList>
#include <array>

class cPrintDoc;

// The short texts of a flyer panel, made from the property's stored texts. None reads the database or keeps
// state. "The number" of a text is its leading number as Val reads it (0 when there is none).
namespace mFlyerFormat {

// One road contact of a property, as the road columns give it.
struct Road
{
    QString direction;
    float width = 0;
    QString kind;
    QString position;
    float frontage = 0;
};

// The picture file stretched into the box (twips); nothing for an empty path or a file that does not load.
void DrawPictureInRect(cPrintDoc &doc, const QString &path, double left, double top, double width, double height);
// "1,280.5万円" for an amount above 0 (up to four decimals), else "".
QString FormatManYen(const QString &amount);
// Line and station, then the separator and the bus or walk minutes (left out unless gWalkMode is 0), in
// half-width characters.
QString FormatTransportText(const QString &line, const QString &station, const QString &busMinutes,
                            const QString &walkMinutes, const QString &separator);
// Address 1, with address 2 only when the property is not shown by its parcel number, address 2 is there, the
// name is shown and address 2 is not hidden; in half-width characters.
QString FormatLocationText(bool showName, bool hideAddress2, bool parcelNumber, const QString &address1,
                           const QString &address2);
// "95.0㎡(28.73坪)", or "95.0㎡" without tsubo; "" for an area not above 0.
QString FormatAreaWithTsubo(const QString &area, bool withTsubo);
// "3LDK" when the number is above 0 and the suffix is there, else "".
QString JoinIfPositive(const QString &number, const QString &suffix);
// Both zonings shortened and joined when both are there, a single one in full.
QString JoinUseAreas(const QString &useArea1, const QString &useArea2);
// Both zonings shortened, joined by "・" when both are there.
QString JoinShortUseAreas(const QString &useArea1, const QString &useArea2);
// "60％・200％", "・200％", "60％".
QString FormatPercentPair(const QString &ratio1, const QString &ratio2);
// "10階建 3階部分"; either part left out when its number is not above 0.
QString FormatFloorsText(const QString &totalFloors, const QString &floor);
// "8.5％(現状)"; "" for a yield not above 0.
QString FormatYieldText(const QString &yield, const QString &note);
// The features cut at "、" once the trailing separators are gone; never empty (one empty element at least).
QStringList SplitFeatureList(const QString &list);
// The remarks, then "建築確認番号／" and the number.
QString AppendConfirmationNumber(const QString &remarks, const QString &number);
// "-" for 0, "" for -1, else the amount in the Japanese currency format ("￥8,000", "-￥2").
QString FormatFeeAmount(const QString &amount);
// Roads 1 and 2 described and joined by "、", " 他" when road 3 or 4 has anything; not trimmed.
QString FormatRoadAccessText(const std::array<Road, 4> &roads);

} // namespace mFlyerFormat
