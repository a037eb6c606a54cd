#include "import/IncomingRecord.h"

#include "core/SysFile.h"
#include "core/VbCompat.h"
#include "data/SysLib.h"
#include "import/cReinsDuplicate.h"
#include "import/cReinsList.h"
#include "import/cReinsRailway.h"
#include "import/cReinsReaders.h"

IncomingRecord gIncomingRecord;

void IncomingRecord::ClearProperty()
{
    const IncomingRecord kept = *this;
    *this = IncomingRecord();
    GyosyaNo = kept.GyosyaNo;
    GyosyaName = kept.GyosyaName;
    GyosyaTel = kept.GyosyaTel;
    GyosyaFax = kept.GyosyaFax;
    GyosyaEmail = kept.GyosyaEmail;
    GyosyaAddress = kept.GyosyaAddress;
    GyosyaRank = kept.GyosyaRank;
    GyosyaUrl = kept.GyosyaUrl;
}

namespace {

QString KindLetterOf(const QString &kind)
{
    static const char *const kKinds[][2] = {
        {"売一戸建", "k"}, {"売マンション", "m"}, {"売土地", "t"}, {"建物全部", "z"}, {"建物一部", "i"}};
    for (const auto &k : kKinds)
        if (kind == QString::fromUtf8(k[0]))
            return QString::fromLatin1(k[1]);
    return {};
}

// A number written as the program writes one back from a text (65.50 gives 65.5).
QString NumberText(double v)
{
    return Vb::Format(v, QStringLiteral("General Number"));
}

QString FloorPart(const QString &floor)
{
    if (Vb::Val(floor) == 0)
        return QStringLiteral("--");
    if (floor.contains(u'B'))
        return floor;
    return NumberText(Vb::Val(floor));
}

} // namespace

void SetIncomingFromReins(const cReinsList &list, int row, const RailMatch &line, const RailMatch &station)
{
    IncomingRecord &r = gIncomingRecord;
    r.ClearProperty();
    const bool fresh = gReinsArea == 5;
    const auto cell = [&](const char *key) {
        const QString k = QString::fromUtf8(key);
        if (!fresh)
            return list.GetReinsCell(row, k);
        const int col = list.ColIndex(k);
        return col < 0 ? QString() : list.TextMatrix(row, col);
    };
    const auto rawCell = [&](const char *key) {
        const int col = list.ColIndex(QString::fromUtf8(key));
        return col < 0 ? QString() : list.TextMatrix(row, col);
    };

    r.ListNo = rawCell("No");
    r.KindLetter = KindLetterOf(rawCell("種別"));
    r.LineName = line.Name;
    r.StationName = station.Name;

    QString price = cell("価格");
    r.Address1 = cell("住所1");
    r.Address2 = cell("住所2");
    QString building = cell("建物面積");
    QString balcony, privateRoad;
    if (!fresh && gReinsArea <= 2) {
        balcony = cell("私道面積");
    } else {
        balcony = cell("バルコニ面積");
        privateRoad = cell("私道面積");
    }
    QString land = cell("土地面積");
    const QString coverage = cell("建ぺい率1");
    const QString floorRatio = cell("容積率1");
    r.LandCategory = cell("地目");
    const QString fee = cell("管理費");
    r.Structure = cell("建物構造");
    r.BuiltYearMonth = fresh ? cReinsReaders::ConvertReinsDate(cell("西暦築年月")) : cell("和暦築年月");
    r.Zoning = cell("用途地域1");
    r.CityPlanning = cell("都市計画");
    const QString units = cell("総戸数");
    r.ListingBrokerName = cell("元付業者名");
    r.ListingBrokerTel = cell("元付業者TEL");
    r.TradeForm = cell("取引態様");

    const QString rooms = cell("部屋数");
    if (Vb::Val(rooms) > 0)
        r.Layout = rooms + cell("間取");

    if (fresh) {
        const double yen = Vb::Val(price) / 10000;
        r.PriceText = (yen != 0 ? Vb::Format(yen, QStringLiteral("##,##0")) : QString()) + QStringLiteral("万円");
    } else {
        r.PriceText =
            (price.isEmpty() ? QString() : Vb::Format(price, QStringLiteral("##,##0"))) + QStringLiteral("万円");
    }
    r.CoverageRatio = Vb::Val(coverage) != 0 ? coverage + u'%' : QString();
    r.FloorAreaRatio = Vb::Val(floorRatio) != 0 ? floorRatio + u'%' : QString();
    r.ManagementFee = Vb::Val(fee) != 0 ? Vb::Format(fee, QStringLiteral("###,##0")) + QStringLiteral("円") : QString();
    const auto area = [&](const QString &text) {
        if (Vb::Val(text) == 0)
            return QString();
        return (fresh ? NumberText(Vb::CDbl(text)) : text) + QStringLiteral("㎡");
    };
    r.LandArea = area(land);
    r.BuildingArea = area(building);
    r.BalconyArea = area(balcony);
    r.PrivateRoadArea = area(privateRoad);
    if (fresh)
        r.UnitCount = Vb::Val(units) > 0 ? units + QStringLiteral("戸") : QString();
    else
        r.UnitCount = units == u"0" ? QString() : units + QStringLiteral("戸");

    if (r.KindLetter == u"k") {
        const QString floors = cell("地上階");
        r.FloorsText = Vb::Val(floors) == 0 ? QString() : QStringLiteral("--／") + floors;
    } else {
        const QString floors = cell("地上階");
        const QString floor = fresh && r.KindLetter == u"z" ? floors : cell("所在階");
        const QString floorsPart = Vb::Val(floors) == 0 ? QStringLiteral("--") : NumberText(Vb::Val(floors));
        r.FloorsText = FloorPart(floor) + QStringLiteral("／") + floorsPart;
    }
}

QString ReplaceLongDashes(QString &text)
{
    text = cReinsDuplicate::ReplaceLongVowelMarks(text);
    return text;
}

void SetIncomingFromCsv(const cReinsList &list, int row, short csvDataKind, const RailMatch &line,
                        const RailMatch &station)
{
    IncomingRecord &r = gIncomingRecord;
    const auto has = [&](const char *key) { return list.ColIndex(QString::fromUtf8(key)) >= 0; };
    const auto raw = [&](const char *key) {
        const int col = list.ColIndex(QString::fromUtf8(key));
        return col < 0 ? QString() : list.TextMatrix(row, col);
    };
    const auto cell = [&](const char *key) { return Vb::Trim(raw(key)); };
    if (csvDataKind == 4) {
        r.GyosyaNo = raw("業者No");
        r.GyosyaName = cell("業者名");
        r.GyosyaTel = cell("業者Tel");
        r.GyosyaFax = cell("業者Fax");
        r.GyosyaEmail = cell("業者Email");
        r.GyosyaAddress = cell("住所");
        r.GyosyaRank = cell("ランク");
        r.GyosyaUrl = cell("URL");
        return;
    }
    if (csvDataKind >= 3)
        return;
    r.ClearProperty();
    // The kind cell is read without a check; a missing or non-numeric one raises here.
    const QString kindText = Vb::Trim(list.TextMatrix(row, list.ColIndex(QStringLiteral("種別"))));
    const short kind = Vb::CInt(kindText);
    r.KindLetter = SysLib::GetSyubetuCode(kind);
    if (has("価格")) {
        const QString price = cell("価格");
        r.PriceText =
            (price.isEmpty() ? QString() : Vb::Format(price, QStringLiteral("##,##0"))) + QStringLiteral("万円");
    }
    r.Address1 = cell("住所1");
    QString address2 = cell("住所2");
    r.Address2 = ReplaceLongDashes(address2);
    r.LineName = line.Name;
    r.StationName = station.Name;
    r.BuildingArea = cell("建物面積");
    r.LandArea = cell("土地面積");
    r.CoverageRatio = cell("建ぺい率1");
    r.FloorAreaRatio = cell("容積率1");
    if (has("管理費"))
        r.ManagementFee = Vb::Format(cell("管理費"), QStringLiteral("##,##0")) + QStringLiteral("円");
    r.Structure = cell("建物構造");
    r.BuiltYearMonth = cell("和暦築年月");
    if (has("部屋数") && has("間取"))
        r.Layout = cell("部屋数") + cell("間取");
    r.Zoning = cell("用途地域1");
    r.CityPlanning = cell("都市計画");
    r.LandCategory = cell("地目");
    r.BalconyArea = cell("バルコニ面積");
    r.UnitCount = cell("棟総戸数");
    const QString floors = cell("階建");
    const QString floor = cell("地上階");
    if (kind == 0) {
        r.FloorsText = Vb::Val(floor) == 0 ? QStringLiteral("--") : QStringLiteral("--／") + floor;
    } else {
        const QString floorsPart = Vb::Val(floors) == 0 ? QStringLiteral("--") : NumberText(Vb::Val(floors));
        r.FloorsText = FloorPart(floor) + QStringLiteral("／") + floorsPart;
    }
    r.ListingBrokerName = cell("元付業者名");
    r.ListingBrokerTel = cell("元付業者TEL");
    r.TradeForm = cell("取引態様");

    const auto area = [](const QString &text) { return text == u"0" ? QString() : text + QStringLiteral("㎡"); };
    r.BuildingArea = area(r.BuildingArea);
    r.LandArea = area(r.LandArea);
    r.CoverageRatio = Vb::Val(r.CoverageRatio) != 0 ? r.CoverageRatio + u'%' : QString();
    r.FloorAreaRatio = Vb::Val(r.FloorAreaRatio) != 0 ? r.FloorAreaRatio + u'%' : QString();
    if (Vb::Val(r.ManagementFee) == 0)
        r.ManagementFee.clear();
    r.BalconyArea = Vb::Val(r.BalconyArea) != 0 ? r.BalconyArea + QStringLiteral("㎡") : QString();
    r.UnitCount = Vb::Val(r.UnitCount) != 0 ? r.UnitCount + QStringLiteral("戸") : QString();
}
