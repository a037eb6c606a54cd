#include "import/IncomingRecord.h"

#include "core/SysFile.h"
#include "core/VbCompat.h"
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

// The whole text must be a number; a text that only starts with one raises 13.
double StrictNumber(const QString &text)
{
    return Vb::CDbl(text);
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
        return (fresh ? NumberText(StrictNumber(text)) : text) + QStringLiteral("㎡");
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
