/*
 * Describes, as data, how each property column travels between database row and form box: its
 * reading and writing rules, extra steps, comparison, stored form, first value and must-fill
 * check. Small builders such as Text and Number set the usual combination for one sort of field,
 * and the group functions chain the exceptions onto them. Lists puts the groups, cost rows and
 * road rows together once and indexes them by item name. The accessors at the end hand out
 * references and pointers into that single constant table, so callers may keep them.
 */
#include "property/cEstFields.h"

#include <QHash>

namespace cEstFields {

namespace {
using RecordFields::AllKindsBut;
using RecordFields::Kinds;
using RecordFields::Rule;

// One row of the lists: the shared part of the field, then the property's own.
struct Row : RecordFields::tFieldRow<Field, Row>
{
    Row(const QByteArray &column, EstCtl::Control control, Rule read, Rule write)
        : tFieldRow(QString::fromUtf8(column), control)
    {
        // The item name, under which Find knows the field, is the column name until item() changes
        // it. Rows of the side tables share their columns and therefore need names of their own.
        f.item = f.column;
        rules(read, write);
    }
    // The must-fill check takes the same kinds unless told otherwise.
    Row &kinds(int k) { return set(&Field::kinds, k).set(&Field::checkKinds, k); }
    // The setters return the row, so a later call in a chain replaces what a builder set:
    // Pick(...).compare(Compare::Item) keeps Pick's rules and check but loses its Compare::Text.
    Row &compare(Compare c) { return set(&Field::compare, c); }
    // A call with one argument also sets the first value back to Empty, so a row that needs
    // another one must name it in the same call.
    Row &stored(Stored s, Initial i = Initial::Empty) { return set(&Field::stored, s).set(&Field::initial, i); }
    // Leaving out the second argument sets Always again, even if an earlier call in the chain gave
    // a condition.
    Row &check(Check c, CheckWhen w = CheckWhen::Always) { return set(&Field::check, c).set(&Field::when, w); }
    // Must follow kinds(), which sets checkKinds as well and would undo it.
    Row &checkedForAllKinds() { return set(&Field::checkKinds, RecordFields::kAllKinds); }
    Row &item(const QString &name) { return set(&Field::item, name); }
    // The row number counts from 0. On Side::Main it does not pick a table row but tells a step
    // which of several like blocks it serves.
    Row &side(Side s, int row) { return set(&Field::side, s).set(&Field::row, row); }
};

// A text field: rule 1 / rule 10, compared and must-filled as text.
Row Text(const QByteArray &column, EstCtl::Control control)
{
    return Row(column, control, Rule::Text, Rule::TrimmedText)
        .compare(Compare::Text)
        .stored(Stored::Trim)
        .check(Check::Text);
}
// A pick-list field: rule 2 / rule 10.
Row Pick(const QByteArray &column, EstCtl::Control control)
{
    return Row(column, control, Rule::TextAsStored, Rule::TrimmedText)
        .compare(Compare::Text)
        .stored(Stored::Trim)
        .check(Check::Text);
}
// A number field: the given reading rule / rule 11.
Row Number(const QByteArray &column, EstCtl::Control control, Rule read)
{
    return Row(column, control, read, Rule::Number)
        .compare(Compare::Number)
        .stored(Stored::Number, Initial::Zero)
        .check(Check::Text);
}
// A yes/no field: rule 8 / rule 18.
Row YesNo(const QByteArray &column, EstCtl::Control control)
{
    return Row(column, control, Rule::YesNo, Rule::WriteYesNo)
        .compare(Compare::Checked)
        .stored(Stored::YesNo, Initial::No)
        .check(Check::SwitchOff);
}
// An amount with a mark for a missing value.
Row MinusOneAmount(const QByteArray &column, EstCtl::Control control)
{
    // The mark is -1: it is used in both directions and as the first value, which keeps an amount
    // nobody entered apart from a real 0.
    return Row(column, control, Rule::AmountOrMinusOne, Rule::AmountOrMinusOne)
        .compare(Compare::MinusOneGrouped)
        .stored(Stored::Number, Initial::MinusOne)
        .check(Check::Text);
}
// A column another step writes, with no field of its own.
Row Derived(const QByteArray &column)
{
    // Having neither box nor rule, the column gets its place in the list but its value has to come
    // from the step that handles the related field.
    return Row(column, EstCtl::Control{}, Rule::None, Rule::None).steps(DerivedStep, DerivedStep);
}

QList<Field> CoreFlagFields()
{
    // Where both rules are None, as for 物件分類 and 公開オプション, the value passes only through steps(),
    // whose first argument serves reading and whose second serves writing. The dates differ on
    // purpose: 確認日 is kept as text, 確認予定日 as a date value, 登録日 starts as today, and 編集日 is stamped
    // on writing whatever its box shows, so it gets no comparison.
    return {
        Row("物件分類", EstCtl::cobClass, Rule::None, Rule::None)
            .steps(ClassStep, ClassStep)
            .compare(Compare::ListIndex)
            .stored(Stored::Number, Initial::Zero)
            .check(Check::Text),
        YesNo("広告可", EstCtl::rbnAdPermit),
        YesNo("HP公開", EstCtl::RbnHpUp),
        Row("公開オプション", EstCtl::rbnBukkenKoukai(0), Rule::None, Rule::None)
            .controls({EstCtl::rbnBukkenKoukai(0), EstCtl::rbnBukkenKoukai(1), EstCtl::rbnBukkenKoukai(2),
                       EstCtl::rbnBukkenKoukai(3)})
            .steps(OptionStep, OptionStep)
            .compare(Compare::Option)
            .stored(Stored::Number, Initial::Zero)
            .check(Check::OptionZero),
        YesNo("ポータル公開", EstCtl::rbnPortalUp),
        Row("確認日", EstCtl::txtKDate(0), Rule::DateText, Rule::WriteDateText)
            .compare(Compare::Date)
            .stored(Stored::DateText)
            .check(Check::Text),
        Row("確認予定日", EstCtl::txtKDate(1), Rule::DateValue, Rule::Date20)
            .compare(Compare::Date)
            .stored(Stored::DateValue)
            .check(Check::NoDate),
        Row("登録日", EstCtl::txtTDate, Rule::DateText, Rule::WriteDateText)
            .compare(Compare::Date)
            .stored(Stored::DateText, Initial::Today)
            .check(Check::Text),
        Row("編集日", EstCtl::txtHDate, Rule::DateText, Rule::TimeStamp).stored(Stored::DateText).check(Check::Text),
        Row("特選コード", EstCtl::ofgSyubetu, Rule::CheckList, Rule::WriteCheckList)
            .steps(NoStep, CodeListStep)
            .compare(Compare::CheckCode)
            .stored(Stored::Trim, Initial::Zeros)
            .check(Check::NothingChecked),
    };
}

QList<Field> CoreIdentFields()
{
    // 物件番号 is handled by NumberStep alone and carries no comparison or check. 種別 has no box:
    // nothing is read for it and KindStep supplies it on writing. 物件コード has both rules and steps,
    // and its must-fill check depends on BCodeMode.
    return {
        Row("物件番号", EstCtl::txtBukkenNo, Rule::None, Rule::None).steps(NumberStep, NumberStep),
        Row("物件コード", EstCtl::txtBukkenCode, Rule::TextAsStored, Rule::TextAsStored)
            .steps(CodeStep, CodeStep)
            .compare(Compare::Text)
            .stored(Stored::Trim)
            .check(Check::Text, CheckWhen::BCodeMode),
        Row("種別", EstCtl::Control{}, Rule::None, Rule::None).steps(NoStep, KindStep),
        Pick("種目", EstCtl::cmbSyumoku).compare(Compare::Item),
        Pick("区分", EstCtl::cobRank),
        Pick("物件担当者", EstCtl::cmbTantousha),
        Pick("地勢", EstCtl::cmbChisei),
    };
}

QList<Field> TransportFields()
{
    QList<Field> t;
    for (int a = 0; a < 3; ++a) {
        // The first block has no number in its column names, the others count from 2: a = 0, 1, 2
        // gives 沿線, 沿線2, 沿線3.
        const QByteArray sfx = a == 0 ? QByteArray() : QByteArray::number(a + 1);
        auto col = [&](const char *base) { return QByteArray(base) + sfx; };
        // Each line and station box feeds two columns, its text and a list position. The position
        // row names the same box, but its value goes through LineStep or StationStep, which learns
        // the block from a; it starts at -1 and sets no must-fill check, since the text row
        // already checks the box.
        t << Text(col("沿線"), EstCtl::txtTrain(a))
          << Row(col("沿線表示番号"), EstCtl::txtTrain(a), Rule::None, Rule::None)
                 .side(Side::Main, a)
                 .steps(LineStep, LineStep)
                 .compare(Compare::TagPosition)
                 .stored(Stored::ListPos, Initial::MinusOne)
          << Text(col("駅名"), EstCtl::txtStation(a))
          << Row(col("駅表示番号"), EstCtl::txtStation(a), Rule::None, Rule::None)
                 .side(Side::Main, a)
                 .steps(StationStep, StationStep)
                 .compare(Compare::TagPosition)
                 .stored(Stored::ListPos, Initial::MinusOne);
        // These start as NULL and are written as a number or NULL, so an empty box is not the same
        // as 0. Their must-fill check is tied to WalkMode.
        for (const auto &[base, box] : {std::pair{"バス", EstCtl::txtBus(a)}, std::pair{"徒歩", EstCtl::txtWalk(a)},
                                        std::pair{"車", EstCtl::txtCar(a)}})
            t << Row(col(base), box, Rule::NumberNullEmpty, Rule::NumberOrNull)
                     .compare(Compare::NumberOrNull)
                     .stored(Stored::Raw, Initial::Null)
                     .check(Check::Text, CheckWhen::WalkMode);
    }
    t << Text("バス停種別", EstCtl::txtBusStpSyu) << Text("バス停名", EstCtl::txtBusStpNm)
      << Text("バス停手段", EstCtl::txtBusStp)
      << Row("バス停時間", EstCtl::txtBusStpTm, Rule::NumberNullEmpty, Rule::NumberOrNull)
             .compare(Compare::NumberOrNull)
             .stored(Stored::Raw, Initial::Null)
             .check(Check::Text)
      << Text("小学校区", EstCtl::txtSyougaku) << Text("中学校区", EstCtl::txtChuugaku);
    // The explicit Control around txtBusStpDs gives all three pairs one type, which a braced list
    // in a range-for needs.
    for (const auto &[column, box] :
         {std::pair{"小学校距離", EstCtl::txtGakkuKyori(0)}, std::pair{"中学校距離", EstCtl::txtGakkuKyori(1)},
          std::pair{"最寄施設距離", EstCtl::Control(EstCtl::txtBusStpDs)}}) {
        Row r = Number(column, box, Rule::NonZeroNumber);
        // Set on the field itself because Number fixes the writing rule: here the distance is
        // written as a number or 0.
        r.f.write = Rule::NumberOrZero;
        t << r;
    }
    return t;
}

QList<Field> LocationFields()
{
    // The numbers are property kinds: notLand leaves out kind 2, business means 3 and 4, but
    // flatsAndBusiness means 1 and 4 and so does not cover kind 3. Thus 年間収入 applies to kinds 3
    // and 4, while 管理費 applies to 1 and 4.
    const int flatsAndBusiness = Kinds({1, 4}), notLand = AllKindsBut({2}), business = Kinds({3, 4});
    // Amounts are compared in grouped form, as the boxes show them, and 修繕積立費 and 駐車場月額 keep -1
    // for a missing value where 管理費 starts at 0. 引渡年月 is one column made of three boxes, so
    // DeliveryStep moves it both ways and the must-fill check looks at the boxes joined.
    return {
        Text("物件名", EstCtl::txtBukken),
        Text("物件名フリガナ", EstCtl::txtFuri),
        Text("号室", EstCtl::txtRoomNo).kinds(flatsAndBusiness),
        YesNo("地番", EstCtl::chkChiban),
        Text("郵便番号", EstCtl::txtYubin),
        Text("住所1", EstCtl::txtAddress1),
        Text("住所2", EstCtl::txtAddress2),
        Row("価格", EstCtl::txtKakaku, Rule::Amount, Rule::Amount)
            .steps(PriceStep, NoStep)
            .compare(Compare::Grouped)
            .stored(Stored::Number, Initial::Zero)
            .check(Check::Text),
        Text("消費税", EstCtl::txtZei).kinds(notLand),
        Number("坪単価", EstCtl::txtTuboTanka, Rule::PositiveNumber).kinds(Kinds({2, 4})).compare(Compare::Grouped),
        Row("年間収入", EstCtl::txtNensyuu, Rule::Amount, Rule::Amount)
            .kinds(business)
            .compare(Compare::Grouped)
            .stored(Stored::Number, Initial::Zero)
            .check(Check::Text),
        Text("現状・予想", EstCtl::txtStatus).kinds(business),
        Number("利回り", EstCtl::txtRimawari, Rule::PositiveNumber).kinds(business),
        Text("駐車場", EstCtl::txtParking).kinds(notLand),
        Row("管理費", EstCtl::txtKanrihi, Rule::MonthlyAmount, Rule::MonthlyAmount)
            .kinds(flatsAndBusiness)
            .compare(Compare::Grouped)
            .stored(Stored::Number, Initial::Zero)
            .check(Check::Text),
        MinusOneAmount("修繕積立費", EstCtl::txtSyuzenhi).kinds(flatsAndBusiness),
        MinusOneAmount("駐車場月額", EstCtl::txtParkingPrice).kinds(flatsAndBusiness),
        Text("現況", EstCtl::txtGenkyo),
        Text("引渡時期", EstCtl::txtHikiJiki),
        Row("引渡年月", EstCtl::txtHikiY, Rule::None, Rule::None)
            .controls({EstCtl::txtHikiY, EstCtl::txtHikiM, EstCtl::cobHiki})
            .steps(DeliveryStep, DeliveryStep)
            .compare(Compare::Delivery)
            .check(Check::Joined),
    };
}

QList<Field> LandFields()
{
    const int notFlat = AllKindsBut({1}), flatsAndBusiness = Kinds({1, 4});
    // For kind 1 the column 建物面積 belongs to txtSenyuuMen, for the other kinds it has to
    // txtTateMen; alt() switches the box while the column and rules stay the same. 私道面積 uses -1
    // for a missing value like the marked amounts, but is compared without grouping.
    QList<Field> t{
        Text("計測方法", EstCtl::txtKeisoku),
        Number("土地面積", EstCtl::txtTochiMen, Rule::PositiveNumber).kinds(notFlat),
        Row("私道面積", EstCtl::txtShidoMen, Rule::NumberOrMinusOne, Rule::NumberOrMinusOne)
            .kinds(notFlat)
            .compare(Compare::MinusOnePlain)
            .stored(Stored::Number, Initial::MinusOne)
            .check(Check::Text),
        Number("建物面積", EstCtl::txtTateMen, Rule::PositiveNumber)
            .kinds(AllKindsBut({2}))
            .alt(EstCtl::txtSenyuuMen, Kinds({1})),
        Number("バルコニ面積", EstCtl::txtBaruMen, Rule::PositiveNumber).kinds(flatsAndBusiness),
        Text("方向", EstCtl::txtBaruDir).kinds(flatsAndBusiness),
        Text("レインズ番号", EstCtl::txtReinsNo),
        Text("国土法届出", EstCtl::txtKokudo),
        Text("都市計画", EstCtl::txtToshiplan).kinds(notFlat),
        Text("地目", EstCtl::txtTimoku).kinds(notFlat),
        Text("建築確認番号", EstCtl::txtKenchikuNo),
    };
    for (int i = 0; i < 2; ++i) {
        // Unlike the transport columns these number the first block too: i = 0 gives 用途地域1, i = 1
        // gives 用途地域2. Only the two ratios are limited by kind.
        const QByteArray n = QByteArray::number(i + 1);
        t << Text(QByteArray("用途地域") + n, EstCtl::txtYouto(i))
          << Number(QByteArray("建ぺい率") + n, EstCtl::txtKenpei(i), Rule::PositiveNumber).kinds(notFlat)
          << Number(QByteArray("容積率") + n, EstCtl::txtYouseki(i), Rule::PositiveNumber).kinds(notFlat);
    }
    // The month of 借地期限 is read by a two-digit rule, the other lease numbers by the plain positive
    // one, so the four rows are not interchangeable.
    t << Text("土地権利", EstCtl::txtKenri)
      << Number("借地期間年", EstCtl::txtSyakuY, Rule::PositiveNumber).kinds(notFlat)
      << Number("借地期間月", EstCtl::txtSyakuM, Rule::PositiveNumber).kinds(notFlat)
      << Number("借地期限年", EstCtl::txtLimitY, Rule::PositiveNumber).kinds(notFlat)
      << Number("借地期限月", EstCtl::txtLimitM, Rule::TwoDigitNumber).kinds(notFlat)
      << MinusOneAmount("借地料", EstCtl::txtSyakuryo).kinds(notFlat)
      << Text("建築条件", EstCtl::txtJyouken).kinds(Kinds({2, 4}));
    return t;
}

QList<Field> BuildingFields()
{
    // Here rooms means kinds 0, 1 and 4, and setback means 0, 2 and 3, so only kind 0 has both
    // sets of fields.
    const int notLand = AllKindsBut({2}), rooms = Kinds({0, 1, 4}), flatsAndBusiness = Kinds({1, 4});
    const int setback = Kinds({0, 2, 3});
    // Several columns depend on one another: 和暦築年月 joins two boxes through BuildEraStep, 西暦築年月 and
    // 間取番号 have no box, and 部屋数 is filled by a step on reading but written by its own rule. Rows
    // ending in checkedForAllKinds() are must-filled for every kind although they are limited
    // otherwise; 間取, for example, has kinds 0, 1 and 4. 地上階 changes to txtSyozaiKai for kind 1,
    // and セットバック区分 is written, compared and checked without trimming.
    QList<Field> t{
        Text("建物構造", EstCtl::txtKouzou).kinds(notLand),
        Row("和暦築年月", EstCtl::txtTikuY, Rule::None, Rule::None)
            .kinds(notLand)
            .controls({EstCtl::txtTikuY, EstCtl::txtTikuM})
            .steps(BuildEraStep, BuildEraStep)
            .compare(Compare::BuildYearMonth)
            .stored(Stored::Trim)
            .check(Check::Joined),
        Derived("西暦築年月").kinds(notLand),
        Row("間取", EstCtl::cmbMadori(0), Rule::None, Rule::TrimmedText)
            .kinds(rooms)
            .steps(FloorPlanStep, FloorPlanStep)
            .compare(Compare::Text)
            .stored(Stored::Trim)
            .check(Check::Text)
            .checkedForAllKinds(),
        Derived("間取番号").kinds(rooms),
        Number("部屋数", EstCtl::txtHeyasuu(0), Rule::PositiveNumber)
            .kinds(rooms)
            .steps(DerivedStep, NoStep)
            .checkedForAllKinds(),
        Text("間取詳細", EstCtl::txtSyousai).kinds(rooms).checkedForAllKinds(),
        Text("間取予備", EstCtl::cmbMadoriYobi(0)).kinds(rooms).steps(SpareRoomStep, NoStep).checkedForAllKinds(),
        Number("地上階", EstCtl::txtUpKai, Rule::PositiveNumber).kinds(notLand).alt(EstCtl::txtSyozaiKai, Kinds({1})),
        Number("地下階", EstCtl::txtUdKai, Rule::PositiveNumber).kinds(Kinds({0, 3, 4})).checkedForAllKinds(),
        Number("階建", EstCtl::txtKaidate, Rule::NonZeroNumber).kinds(Kinds({1, 3, 4})).checkedForAllKinds(),
        Number("棟総戸数", EstCtl::txtTouKosuu, Rule::PositiveNumber).kinds(Kinds({1, 3, 4})).checkedForAllKinds(),
        Text("管理組合", EstCtl::txtKumiai).kinds(flatsAndBusiness).stored(Stored::Trim, Initial::Kumiai),
        Text("管理形態", EstCtl::txtKanriKei).kinds(flatsAndBusiness),
        Text("管理人状況", EstCtl::txtKanriNin).kinds(flatsAndBusiness),
        Text("管理会社", EstCtl::txtKanriCorp).kinds(flatsAndBusiness),
        Row("セットバック区分", EstCtl::cmbSetback, Rule::None, Rule::TextAsStored)
            .kinds(setback)
            .steps(SetbackStep, NoStep)
            .compare(Compare::AsShown)
            .stored(Stored::AsStored)
            .check(Check::TextAsShown),
        Number("セットバック面積", EstCtl::txtSetback(0), Rule::PositiveNumber).kinds(setback),
        Number("セットバック距離", EstCtl::txtSetback(1), Rule::PositiveNumber).kinds(setback),
    };
    return t;
}

QList<Field> BrokerFields()
{
    // The order is the index b of the box arrays, so block 0 must remain 元付業者, 1 客付業者 and 2 オーナー.
    static const char *const kBlocks[3] = {"元付業者", "客付業者", "オーナー"};
    QList<Field> t;
    for (int b = 0; b < 3; ++b) {
        const QByteArray p(kBlocks[b]);
        // The positions are used below: 0 name, 1 Tel, 2 Fax, 3 Email, 4 携帯電話. The number row
        // takes the whole list, because BrokerStep serves all five boxes of block b.
        const QList<EstCtl::Control> boxes{EstCtl::txtGyousya(b), EstCtl::txtGyouTel(b), EstCtl::txtGyouFax(b),
                                           EstCtl::txtGyouEmail(b), EstCtl::txtGyouKeitaiTel(b)};
        // The block's number comes from the broker master: kept on reading, registered on writing.
        t << Row(b == 0   ? "元付業者No"
                 : b == 1 ? "客付業者No"
                          : "オーナーNo",
                 EstCtl::txtGyousya(b), Rule::None, Rule::None)
                 .controls(boxes)
                 .side(Side::Main, b)
                 .steps(BrokerStep, BrokerStep);
        // The block's texts come from the broker joined to the row; the writer stores only the number.
        auto text = [&](const char *suffix, EstCtl::Control box) {
            Row r = Text(p + suffix, box);
            // Only the writing rule is switched off; the comparison and must-fill check from Text
            // stay, so a changed broker text still counts as a difference.
            r.f.write = Rule::None;
            return r;
        };
        // The URL has no text box: it is tied to the button pbURL and filled by BrokerUrlStep on
        // reading, with nothing written back.
        t << text("名", boxes[0]) << text("Tel", boxes[1]) << text("Fax", boxes[2]) << text("Email", boxes[3])
          << Row(p + "URL", EstCtl::pbURL(b), Rule::None, Rule::None).steps(BrokerUrlStep, NoStep)
          << text("携帯電話", boxes[4]);
    }
    return t;
}

QList<Field> TradeTextFields()
{
    // 自社 has its own comparison and stored form besides the yes/no rules, and a step on reading.
    // 特色 goes through FeatureTextStep both ways in addition to its text rules. 携帯Webコメント has its
    // check switched off, so it is not must-filled, and 備考 is limited to kinds 3 and 4.
    return {
        Row("自社", EstCtl::chkAgent, Rule::YesNo, Rule::WriteYesNo)
            .steps(OwnCompanyStep, NoStep)
            .compare(Compare::OwnCompany)
            .stored(Stored::OwnCompany, Initial::Zero)
            .check(Check::SwitchOff),
        Text("取引態様", EstCtl::txtTorihiki),
        Text("業者取引態様", EstCtl::txtTorihikiGyou),
        Text("担当者", EstCtl::txtTantousya),
        Text("手数料", EstCtl::txtTesuu),
        Text("手数料単位", EstCtl::txtTesuuTani),
        Text("特記事項", EstCtl::txtTokki),
        // Only the current code is read: the feature list keeps its origin.
        Row("特色コード", EstCtl::ofgTokusyoku, Rule::None, Rule::WriteCheckList)
            .steps(CodeListStep, CodeListStep)
            .compare(Compare::CheckCode)
            .stored(Stored::Trim, Initial::Zeros)
            .check(Check::NothingChecked),
        Text("特色", EstCtl::txtTokusyoku).steps(FeatureTextStep, FeatureTextStep),
        Text("Webコメント", EstCtl::txtWebComm),
        Text("携帯Webコメント", EstCtl::txtMobComm).check(Check::None),
        Text("メモ", EstCtl::txtMemo),
        Text("備考", EstCtl::txtBikou).kinds(Kinds({3, 4})),
    };
}

QList<Field> BuildCostRow(int i)
{
    // The four cost rows share the columns 諸費用名, 諸費用額 and 単位; only the item names carry the
    // number, so row 0 gives 諸費用名1 and row 3 gives 諸費用名4. The column itself must stay unnumbered,
    // because side() already says which row is meant. 単位 has no box and is supplied by UnitStep on
    // writing.
    const QString n = QString::number(i + 1);
    Row name = Text("諸費用名", EstCtl::txtKoumoku(i));
    Row amount = MinusOneAmount("諸費用額", EstCtl::txtSyohiyou(i));
    return {name.side(Side::Cost, i).item(name.f.item + n), amount.side(Side::Cost, i).item(amount.f.item + n),
            Row("単位", EstCtl::Control{}, Rule::None, Rule::None)
                .side(Side::Cost, i)
                .item(QStringLiteral("単位") + n)
                .steps(NoStep, UnitStep)};
}

QList<Field> BuildRoadRow(int i)
{
    const QString n = QString::number(i + 1);
    const int notFlat = AllKindsBut({1});
    QList<Field> t;
    // The copy is needed, since elements of a braced list are const and each row is still changed
    // below. 方向 and 種別 get the prefix 接道 in their item names first, so row 0 has column 方向 with
    // item 接道方向1, while 幅員 simply becomes 幅員1.
    for (Row r :
         {Text("方向", EstCtl::txtSetsuDir(i)).item(QStringLiteral("接道方向")),
          Number("幅員", EstCtl::txtFukuin(i), Rule::PositiveNumber),
          Text("種別", EstCtl::txtSetsuSyu(i)).item(QStringLiteral("接道種別")), Text("位置指定", EstCtl::txtSitei(i)),
          Number("接面", EstCtl::txtSetsuMen(i), Rule::PositiveNumber)}) {
        // Applied to all five fields alike: no road row for kind 1, for the must-fill check
        // either.
        r.kinds(notFlat).side(Side::Road, i);
        t << r.item(r.f.item + n);
    }
    return t;
}

struct Lists
{
    QList<Field> groups[GroupCount];
    QList<Field> costs[4], roads[4];
    // Points at elements of the lists above, so these must be complete before they are indexed and
    // must not change afterwards; a copied Lists would still hold pointers taken from the first
    // one.
    QHash<QString, const Field *> byItem;
    Lists()
    {
        groups[CoreFlags] = CoreFlagFields();
        groups[CoreIdent] = CoreIdentFields();
        groups[Transport] = TransportFields();
        groups[Location] = LocationFields();
        groups[Land] = LandFields();
        groups[Building] = BuildingFields();
        // The comparison and stored form that Text sets are taken away again; its rules and
        // must-fill check remain.
        groups[RoadStatus] = {
            Text("接道状況", EstCtl::txtSetsuJyou).kinds(AllKindsBut({1})).compare(Compare::None).stored(Stored::None)};
        groups[Brokers] = BrokerFields();
        groups[TradeTexts] = TradeTextFields();
        for (int i = 0; i < 4; ++i) {
            costs[i] = BuildCostRow(i);
            roads[i] = BuildRoadRow(i);
        }
        // Item names have to be unique over all lists: inserting a name again replaces the earlier
        // pointer, and Find would then reach only the later field.
        auto index = [this](const QList<Field> &list) {
            for (const Field &f : list)
                byItem.insert(f.item, &f);
        };
        for (const QList<Field> &g : groups)
            index(g);
        for (int i = 0; i < 4; ++i) {
            index(costs[i]);
            index(roads[i]);
        }
    }
};

const Lists &All()
{
    // Built on the first call and only once, which C++ guarantees for a local static even with
    // several threads.
    static const Lists lists;
    return lists;
}
} // namespace

const QList<Field> &Fields(Group group)
{
    // The group is used directly as an array index, so it must be one of the values below
    // GroupCount.
    return All().groups[group];
}

const QList<Field> &CostRow(int row)
{
    // The row counts from 0 to 3, although the item names in it count from 1.
    return All().costs[row];
}

const QList<Field> &RoadRow(int row)
{
    return All().roads[row];
}

const Field *Find(const QString &item)
{
    // An unknown name gives null, which the caller has to test. Names are the numbered ones where
    // a row has a number: 方向 finds the field in the Land group, 接道方向1 the first road row.
    return All().byItem.value(item, nullptr);
}

} // namespace cEstFields
