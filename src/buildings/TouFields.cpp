#include "buildings/TouFields.h"

#include <QHash>

namespace TouFields {
namespace {
using namespace TouCtl;

constexpr int K(std::initializer_list<int> ks)
{
    int m = 0;
    for (int k : ks)
        m |= 1 << k;
    return m;
}

const int kCityPlan = K({0, 2, 3, 4});
const int kBuilding = K({0, 1, 3, 4});
const int kStoreys = K({1, 3, 4});
const int kManaged = K({1, 4});

Field Make(const QString &column, TouCtl::Control control, int index, Show show, Write write, Compare compare,
           int kinds = 0x1F)
{
    Field f;
    f.column = column;
    f.control = control;
    f.index = index;
    f.show = show;
    f.write = write;
    f.compare = compare;
    f.kinds = kinds;
    return f;
}

QList<Field> MakeFields()
{
    QList<Field> f;
    // A text box shown trimmed, written trimmed and compared as text.
    auto text = [&f](const char *column, TouCtl::Control box, int kinds = 0x1F) {
        f.append(Make(QString::fromUtf8(column), box, 0, Show::Trimmed, Write::Trimmed, Compare::Text, kinds));
    };
    // A column the writer alone fills.
    auto written = [&f](const QString &column, Write write, int index = 0) {
        Field x = Make(column, TouCtl::Control{-1}, index, Show::None, write, Compare::None);
        x.fromMember = false;
        f.append(x);
    };
    written(QStringLiteral("HP公開"), Write::False);
    written(QStringLiteral("更新日時"), Write::Stamp);
    written(QStringLiteral("棟番号"), Write::TouNo);
    written(QStringLiteral("種別"), Write::Kind);
    f.append(Make(QStringLiteral("種目"), cmbSyumoku, 0, Show::Syumoku, Write::Syumoku, Compare::Syumoku));
    for (int i = 0; i < 3; ++i) {
        const QString n = i == 0 ? QString() : QString::number(i + 1);
        f.append(Make(QStringLiteral("沿線") + n, txtTrain(i), i, Show::Trimmed, Write::Trimmed, Compare::Text));
        f.append(Make(QStringLiteral("沿線表示番号") + n, txtTrain(i), i, Show::DisplayTag, Write::DisplayPosition,
                      Compare::DisplayNo));
        written(QStringLiteral("沿線番号") + n, Write::RailLine, i);
        f.append(Make(QStringLiteral("駅名") + n, txtStation(i), i, Show::Trimmed, Write::Trimmed, Compare::Text));
        f.append(Make(QStringLiteral("駅表示番号") + n, txtStation(i), i, Show::DisplayTag, Write::DisplayPosition,
                      Compare::DisplayNo));
        written(QStringLiteral("駅番号") + n, Write::RailStation, i);
        for (const auto &[column, box] :
             {std::pair{"バス", txtBus}, std::pair{"徒歩", txtWalk}, std::pair{"車", txtCar}})
            f.append(
                Make(QString::fromUtf8(column) + n, box(i), i, Show::Minutes, Write::NumberOrNull, Compare::Minutes));
    }
    text("バス停種別", txtBusStpSyu);
    text("バス停名", txtBusStpNm);
    text("バス停手段", txtBusStp);
    f.append(Make(QStringLiteral("バス停時間"), txtBusStpTm, 0, Show::Minutes, Write::NumberOrNull, Compare::Minutes));
    f.append(Make(QStringLiteral("最寄施設距離"), txtBusStpDs, 0, Show::NonZero, Write::Number, Compare::Number));
    // A member property gives its own name and reading.
    text("棟物件名", txtBukkenName);
    f.last().memberColumn = QStringLiteral("物件名");
    text("棟物件名フリガナ", txtFuri);
    f.last().memberColumn = QStringLiteral("物件名フリガナ");
    text("郵便番号", txtYubin);
    text("住所1", txtAddress1);
    text("住所2", txtAddress2);
    for (int i = 0; i < 5; ++i) {
        f.append(Make(QStringLiteral("写真%1").arg(i + 1), TouCtl::Control{-1}, i, Show::Photo, Write::Photo,
                      Compare::Photo));
        f.last().fromMember = false;
    }
    text("国土法届出", txtKokudo);
    text("都市計画", txtToshiplan, kCityPlan);
    text("地目", txtTimoku, kCityPlan);
    text("建築確認番号", txtKenchikuNo);
    text("用途地域1", txtYouto(0));
    text("用途地域2", txtYouto(1));
    text("土地権利", txtKenri);
    text("建物構造", txtKouzou, kBuilding);
    f.append(Make(QStringLiteral("和暦築年月"), txtTikuY, 0, Show::BuiltDate, Write::BuiltEra, Compare::BuiltDate,
                  kBuilding));
    f.last().check = Check::BuiltDate;
    f.last().label = QStringLiteral("築年月");
    written(QStringLiteral("西暦築年月"), Write::BuiltWestern);
    f.last().kinds = kBuilding;
    f.append(Make(QStringLiteral("階建"), txtKaidate, 0, Show::NonZero, Write::Number, Compare::Number, kStoreys));
    f.append(
        Make(QStringLiteral("棟総戸数"), txtTouKosuu, 0, Show::Positive, Write::Number, Compare::Number, kStoreys));
    f.append(Make(QStringLiteral("管理組合"), txtKumiai, 0, Show::Trimmed, Write::Trimmed, Compare::Kumiai, kManaged));
    text("管理形態", txtKanriKei, kManaged);
    text("管理人状況", txtKanriNin, kManaged);
    text("管理会社", txtKanriCorp, kManaged);
    text("取引態様", txtTorihiki);
    text("備考", txtBikou);
    f.last().fromMember = false;
    text("メモ", txtMemo);
    f.last().fromMember = false;
    // The web comment has no use here: always saved empty.
    written(QStringLiteral("Webコメント"), Write::Empty);
    written(QStringLiteral("棟情報更新"), Write::One);
    return f;
}
} // namespace

const QList<Field> &Fields()
{
    static const QList<Field> fields = MakeFields();
    return fields;
}

const Field *ByColumn(const QString &column)
{
    static const QHash<QString, int> byColumn = [] {
        QHash<QString, int> h;
        for (int i = 0; i < Fields().size(); ++i)
            h.insert(Fields().at(i).column, i);
        return h;
    }();
    const auto it = byColumn.constFind(column);
    return it == byColumn.constEnd() ? nullptr : &Fields().at(*it);
}

} // namespace TouFields
