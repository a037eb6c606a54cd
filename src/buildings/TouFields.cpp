#include "buildings/TouFields.h"

#include "buildings/cTouForm.h"

#include <QHash>

namespace TouFields {
namespace {
using namespace TouCtl;

const int kCityPlan = RecordFields::Kinds({0, 2, 3, 4});
const int kBuilding = RecordFields::Kinds({0, 1, 3, 4});
const int kStoreys = RecordFields::Kinds({1, 3, 4});
const int kManaged = RecordFields::Kinds({1, 4});

using RecordFields::Rule;

Field Make(const QString &column, TouCtl::Control control, int index, Rule read, Rule write, Compare compare,
           int kinds = RecordFields::kAllKinds)
{
    Field f;
    f.column = column;
    f.control = control;
    f.index = index;
    f.read = read;
    f.write = write;
    f.compare = compare;
    f.kinds = kinds;
    return f;
}

Field &Steps(Field &f, Step read, Step write)
{
    f.readStep = read;
    f.writeStep = write;
    return f;
}

QList<Field> MakeFields()
{
    QList<Field> f;
    // A text box shown trimmed, written trimmed and compared as text.
    auto text = [&f](const char *column, TouCtl::Control box, int kinds = RecordFields::kAllKinds) {
        f.append(Make(QString::fromUtf8(column), box, 0, Rule::Text, Rule::WhiteTrimmedText, Compare::Text, kinds));
    };
    // A minutes box: no value shows empty, an empty box writes Null.
    auto minutes = [&f](const QString &column, TouCtl::Control box, int index) {
        f.append(Make(column, box, index, Rule::NumberWhiteEmpty, Rule::NumberOrNullIfWhite, Compare::Minutes));
    };
    // A column the writer alone fills, by a step of the record's own.
    auto written = [&f](const QString &column, Step step, int index = 0) {
        Field x = Make(column, TouCtl::Control{-1}, index, Rule::None, Rule::None, Compare::None);
        x.writeStep = step;
        x.fromMember = false;
        f.append(x);
    };
    auto constant = [&](const QString &column, const QVariant &value) {
        written(column, ConstantStep);
        f.last().constant = value;
    };
    constant(QStringLiteral("HP公開"), false);
    written(QStringLiteral("更新日時"), StampStep);
    written(QStringLiteral("棟番号"), TouNoStep);
    written(QStringLiteral("種別"), KindStep);
    f.append(Make(QStringLiteral("種目"), cmbSyumoku, 0, Rule::TextAsStored, Rule::WhiteTrimmedText, Compare::Syumoku));
    Steps(f.last(), ItemStep, ItemStep);
    for (int i = 0; i < 3; ++i) {
        const QString n = i == 0 ? QString() : QString::number(i + 1);
        f.append(Make(QStringLiteral("沿線") + n, txtTrain(i), i, Rule::Text, Rule::WhiteTrimmedText, Compare::Text));
        f.append(Make(QStringLiteral("沿線表示番号") + n, txtTrain(i), i, Rule::None, Rule::None, Compare::DisplayNo));
        Steps(f.last(), TagStep, TagStep);
        written(QStringLiteral("沿線番号") + n, RailLineStep, i);
        f.append(Make(QStringLiteral("駅名") + n, txtStation(i), i, Rule::Text, Rule::WhiteTrimmedText, Compare::Text));
        f.append(Make(QStringLiteral("駅表示番号") + n, txtStation(i), i, Rule::None, Rule::None, Compare::DisplayNo));
        Steps(f.last(), TagStep, TagStep);
        written(QStringLiteral("駅番号") + n, RailStationStep, i);
        for (const auto &[column, box] :
             {std::pair{"バス", txtBus}, std::pair{"徒歩", txtWalk}, std::pair{"車", txtCar}})
            minutes(QString::fromUtf8(column) + n, box(i), i);
    }
    text("バス停種別", txtBusStpSyu);
    text("バス停名", txtBusStpNm);
    text("バス停手段", txtBusStp);
    minutes(QStringLiteral("バス停時間"), txtBusStpTm, 0);
    f.append(Make(QStringLiteral("最寄施設距離"), txtBusStpDs, 0, Rule::NonZeroNumber, Rule::Number, Compare::Number));
    // A member property gives its own name and reading.
    text("棟物件名", txtBukkenName);
    f.last().memberColumn = QStringLiteral("物件名");
    text("棟物件名フリガナ", txtFuri);
    f.last().memberColumn = QStringLiteral("物件名フリガナ");
    text("郵便番号", txtYubin);
    text("住所1", txtAddress1);
    text("住所2", txtAddress2);
    for (int i = 0; i < 5; ++i) {
        f.append(
            Make(QStringLiteral("写真%1").arg(i + 1), TouCtl::Control{-1}, i, Rule::None, Rule::None, Compare::Photo));
        Steps(f.last(), PhotoStep, PhotoStep).fromMember = false;
    }
    text("国土法届出", txtKokudo);
    text("都市計画", txtToshiplan, kCityPlan);
    text("地目", txtTimoku, kCityPlan);
    text("建築確認番号", txtKenchikuNo);
    text("用途地域1", txtYouto(0));
    text("用途地域2", txtYouto(1));
    text("土地権利", txtKenri);
    text("建物構造", txtKouzou, kBuilding);
    f.append(Make(QStringLiteral("和暦築年月"), txtTikuY, 0, Rule::None, Rule::None, Compare::BuiltDate, kBuilding));
    Steps(f.last(), BuiltDateStep, BuiltDateStep).check = Check::BuiltDate;
    f.last().label = QStringLiteral("築年月");
    written(QStringLiteral("西暦築年月"), BuiltWesternStep);
    f.last().kinds = kBuilding;
    f.append(Make(QStringLiteral("階建"), txtKaidate, 0, Rule::NonZeroNumber, Rule::Number, Compare::Number, kStoreys));
    f.append(Make(QStringLiteral("棟総戸数"), txtTouKosuu, 0, Rule::PositiveNumber, Rule::Number, Compare::Number,
                  kStoreys));
    f.append(
        Make(QStringLiteral("管理組合"), txtKumiai, 0, Rule::Text, Rule::WhiteTrimmedText, Compare::Kumiai, kManaged));
    text("管理形態", txtKanriKei, kManaged);
    text("管理人状況", txtKanriNin, kManaged);
    text("管理会社", txtKanriCorp, kManaged);
    text("取引態様", txtTorihiki);
    text("備考", txtBikou);
    f.last().fromMember = false;
    text("メモ", txtMemo);
    f.last().fromMember = false;
    // The web comment has no use here: always saved empty.
    constant(QStringLiteral("Webコメント"), QString());
    constant(QStringLiteral("棟情報更新"), 1);
    return f;
}
} // namespace

const QList<Field> &Fields()
{
    static const QList<Field> fields = MakeFields();
    return fields;
}

const QList<Field> &MemberFields()
{
    static const QList<Field> fields = [] {
        QList<Field> out;
        for (const Field &f : Fields())
            if (f.fromMember)
                out << f;
        return out;
    }();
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

void ShowWrittenTexts(cTouForm &form)
{
    for (const Field &f : Fields())
        if (f.write == Rule::WhiteTrimmedText && f.control.Valid())
            form.SetText(f.control, form.Text(f.control).trimmed());
}

} // namespace TouFields
