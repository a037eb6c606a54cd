/*
 * Builds the table that describes the building record, one row for each stored column, from small
 * helpers that preset the rules of a text, number, minutes or written-only field. MakeFields runs
 * once, on the first call of Fields; MemberFields and ByColumn derive their own static views from
 * that list. The save walks the rows in order and takes each value by the row's rule or its step,
 * so a new column needs a row here and, where no rule fits, a case in the save's switch.
 */
#include "buildings/TouFields.h"

#include "buildings/cTouForm.h"

#include <QHash>
#include <tuple>

namespace TouFields {
namespace {
using namespace TouCtl;

// The numbers are window kinds: a field whose list lacks the form's mSyubetu is saved as its
// column's default. For kind 2 the 地目 box is saved but 建物構造 is not.
const int kCityPlan = RecordFields::Kinds({0, 2, 3, 4});
const int kBuilding = RecordFields::Kinds({0, 1, 3, 4});
const int kStoreys = RecordFields::Kinds({1, 3, 4});
const int kManaged = RecordFields::Kinds({1, 4});

using RecordFields::Rule;

// One row of the table: the shared part of the field, then the building's own.
struct Row : RecordFields::tFieldRow<Field, Row>
{
    // Without a control the row holds -1, as the written-only columns do.
    Row(const QString &column, TouCtl::Control control = TouCtl::Control{-1}) : tFieldRow(column, control) {}
    Row &index(int i) { return set(&Field::index, i); }
    Row &compare(Compare c) { return set(&Field::compare, c); }
    Row &memberColumn(const QString &column) { return set(&Field::memberColumn, column); }
    Row &notFromMember() { return set(&Field::fromMember, false); }
    Row &check(Check c) { return set(&Field::check, c); }
    Row &constant(const QVariant &value) { return set(&Field::constant, value); }
};

// A text box shown trimmed, written trimmed and compared as text.
Row Text(const char *column, TouCtl::Control box)
{
    return Row(QString::fromUtf8(column), box).rules(Rule::Text, Rule::WhiteTrimmedText).compare(Compare::Text);
}
// A number box.
Row Number(const char *column, TouCtl::Control box, Rule read)
{
    return Row(QString::fromUtf8(column), box).rules(read, Rule::Number).compare(Compare::Number);
}
// A minutes box: no value shows empty, an empty box writes Null.
Row Minutes(const QString &column, TouCtl::Control box, int index)
{
    return Row(column, box)
        .index(index)
        .rules(Rule::NumberWhiteEmpty, Rule::NumberOrNullIfWhite)
        .compare(Compare::Minutes);
}
// A column the writer alone fills, by a step of the record's own.
Row Written(const QString &column, Step step, int index = 0)
{
    // The value belongs to the save, so the row has no reading step and MemberFields leaves it
    // out.
    return Row(column).index(index).steps(NoStep, step).notFromMember();
}
// A column the save always writes the same value into.
Row Constant(const QString &column, const QVariant &value)
{
    return Written(column, ConstantStep).constant(value);
}

QList<Field> MakeFields()
{
    QList<Field> f;
    // 種目 keeps its text rules next to ItemStep, because on writing the step applies the write rule
    // to form.syumoku and not to a box.
    f << Constant(QStringLiteral("HP公開"), false) << Written(QStringLiteral("更新日時"), StampStep)
      << Written(QStringLiteral("棟番号"), TouNoStep) << Written(QStringLiteral("種別"), KindStep)
      << Row(QStringLiteral("種目"), cmbSyumoku)
             .rules(Rule::TextAsStored, Rule::WhiteTrimmedText)
             .compare(Compare::Syumoku)
             .steps(ItemStep, ItemStep);
    for (int i = 0; i < 3; ++i) {
        // The first of the three rows has no suffix: i = 0 gives 沿線, i = 1 gives 沿線2 and i = 2
        // gives 沿線3.
        const QString n = i == 0 ? QString() : QString::number(i + 1);
        // The line and the station: the name, the display number in the box's Tag, the master number.
        for (const auto &[name, display, box, number, step] :
             {std::tuple{"沿線", "沿線表示番号", txtTrain(i), "沿線番号", RailLineStep},
              std::tuple{"駅名", "駅表示番号", txtStation(i), "駅番号", RailStationStep}})
            f << Row(QString::fromUtf8(name) + n, box)
                     .index(i)
                     .rules(Rule::Text, Rule::WhiteTrimmedText)
                     .compare(Compare::Text)
              << Row(QString::fromUtf8(display) + n, box).index(i).compare(Compare::DisplayNo).steps(TagStep, TagStep)
              << Written(QString::fromUtf8(number) + n, step, i);
        // txtBus, txtWalk and txtCar stand here without an index, so box(i) picks the element for
        // the row.
        for (const auto &[column, box] :
             {std::pair{"バス", txtBus}, std::pair{"徒歩", txtWalk}, std::pair{"車", txtCar}})
            f << Minutes(QString::fromUtf8(column) + n, box(i), i);
    }
    f << Text("バス停種別", txtBusStpSyu) << Text("バス停名", txtBusStpNm) << Text("バス停手段", txtBusStp)
      << Minutes(QStringLiteral("バス停時間"), txtBusStpTm, 0)
      << Number("最寄施設距離", txtBusStpDs, Rule::NonZeroNumber)
      // A member property gives its own name and reading.
      << Text("棟物件名", txtBukkenName).memberColumn(QStringLiteral("物件名"))
      << Text("棟物件名フリガナ", txtFuri).memberColumn(QStringLiteral("物件名フリガナ")) << Text("郵便番号", txtYubin)
      << Text("住所1", txtAddress1) << Text("住所2", txtAddress2);
    // Columns count from 1 and flags from 0: 写真1 takes index 0, 写真5 takes index 4.
    for (int i = 0; i < 5; ++i)
        f << Row(QStringLiteral("写真%1").arg(i + 1))
                 .index(i)
                 .compare(Compare::Photo)
                 .steps(PhotoStep, PhotoStep)
                 .notFromMember();
    // 和暦築年月 names only the year box as its control; its step reads the month box as well, and
    // 西暦築年月 is derived from the same two boxes. 備考 and メモ are not taken from a member's row.
    f << Text("国土法届出", txtKokudo) << Text("都市計画", txtToshiplan).kinds(kCityPlan)
      << Text("地目", txtTimoku).kinds(kCityPlan) << Text("建築確認番号", txtKenchikuNo)
      << Text("用途地域1", txtYouto(0)) << Text("用途地域2", txtYouto(1)) << Text("土地権利", txtKenri)
      << Text("建物構造", txtKouzou).kinds(kBuilding)
      << Row(QStringLiteral("和暦築年月"), txtTikuY)
             .compare(Compare::BuiltDate)
             .kinds(kBuilding)
             .steps(BuiltDateStep, BuiltDateStep)
             .check(Check::BuiltDate)
             .label(QStringLiteral("築年月"))
      << Written(QStringLiteral("西暦築年月"), BuiltWesternStep).kinds(kBuilding)
      << Number("階建", txtKaidate, Rule::NonZeroNumber).kinds(kStoreys)
      << Number("棟総戸数", txtTouKosuu, Rule::PositiveNumber).kinds(kStoreys)
      << Text("管理組合", txtKumiai).compare(Compare::Kumiai).kinds(kManaged)
      << Text("管理形態", txtKanriKei).kinds(kManaged) << Text("管理人状況", txtKanriNin).kinds(kManaged)
      << Text("管理会社", txtKanriCorp).kinds(kManaged) << Text("取引態様", txtTorihiki)
      << Text("備考", txtBikou).notFromMember()
      << Text("メモ", txtMemo).notFromMember()
      // The web comment has no use here: always saved empty.
      << Constant(QStringLiteral("Webコメント"), QString()) << Constant(QStringLiteral("棟情報更新"), 1);
    return f;
}
} // namespace

const QList<Field> &Fields()
{
    // Built once and kept until the program ends, which is why ByColumn may hand out pointers into
    // it.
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
    // Holds positions rather than fields; a column entered twice in the table would be found at
    // its later row.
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
    // 種目 passes this test too, as it has the rule and a control although its value travels by a
    // step. Number boxes keep their typed text.
    for (const Field &f : Fields())
        if (f.write == Rule::WhiteTrimmedText && f.control.Valid())
            form.SetText(f.control, form.Text(f.control).trimmed());
}

} // namespace TouFields
