/*
 * Answers the building window's questions about layout, limits and list columns from data held in
 * code, returning names and SQL text without running any of it. The lists handed out by reference
 * are built on the first call and shared from then on, while those that depend on the kind are
 * built anew at each call. TextBoxes is put together from FocusOrder and FigureBoxes, so a box
 * added to either appears there too. A control without a limit gets 0 and an unknown group an
 * empty list, not an error. TouListSql gives a statement that CompleteTouListSql can extend.
 */
#include "buildings/TouTables.h"

#include "buildings/TouControls.h"
#include "core/VbCompat.h"
#include "data/CodeValues.h"
#include "data/RecordFields.h"

namespace TouTables {
namespace {
using namespace TouCtl;

// Keyed by control name. insert replaces an earlier entry, so a control named under two limits
// would keep the later one.
QHash<QString, int> makeTextLimits()
{
    QHash<QString, int> m;
    auto put = [&m](int bytes, std::initializer_list<TouCtl::Control> names) {
        for (TouCtl::Control n : names)
            m.insert(n, bytes);
    };
    // Counts from index 0: putArray(4, txtBus, 3) sets txtBus(0) to txtBus(2). A control array
    // that grows needs its count raised here, or the new box has no limit.
    auto putArray = [&m](int bytes, TouCtl::ControlArray name, int count) {
        for (int i = 0; i < count; ++i)
            m.insert(name(i), bytes);
    };
    put(2, {txtTikuM});
    putArray(4, txtBus, 3);
    putArray(4, txtWalk, 3);
    putArray(4, txtCar, 3);
    put(4, {txtBusStpDs, txtBusStpTm, txtKaidate, txtTikuY});
    put(5, {txtTouKosuu});
    putArray(6, txtKenpei, 4);
    putArray(6, txtYouseki, 4);
    put(8, {txtYubin});
    put(9, {txtTouNo});
    putArray(13, txtKakaku, 2);
    for (TouCtl::ControlArray n : {txtTochiMen, txtSenyuuMenseki, txtTateMen, txtBaruMen})
        putArray(20, n, 2);
    putArray(50, txtTrain, 3);
    putArray(50, txtStation, 3);
    put(50, {txtKenri, txtTimoku, txtToshiplan, txtKokudo, txtKanriNin, txtKumiai, txtKanriKei, txtTorihiki,
             txtKenchikuNo});
    putArray(60, txtYouto, 2);
    put(60, {txtKouzou, txtKanriCorp});
    put(126, {txtBukkenName, txtAddress1, txtAddress2, txtBusStpNm});
    put(254, {txtFuri});
    put(5860, {txtWeb, txtMemo, txtBikou, txtOFWeb, txtOFBikou, txtOFMemo});
    return m;
}
} // namespace

const QStringList &FocusOrder()
{
    static const QStringList order = [] {
        QStringList o{cmbSyumoku};
        // Goes line by line, not box by box: train, station, bus, walk and car of index 0, then
        // the same five of index 1 and of index 2. With 種目 before them and the 35 names below,
        // this makes 1 + 15 + 35 = 51.
        for (int i = 0; i < 3; ++i)
            for (TouCtl::ControlArray n : {txtTrain, txtStation, txtBus, txtWalk, txtCar})
                o << n(i);
        o << RecordControlNames<TouControlTag>(
            {txtBusStpSyu, txtBusStpNm,   txtBusStp,   txtBusStpTm, txtBusStpDs, lvwBukken,   txtBukkenName,
             txtFuri,      txtYubin,      lvwAddress,  txtAddress1, txtAddress2, txtKokudo,   txtToshiplan,
             txtTimoku,    txtKenchikuNo, txtYouto(0), txtYouto(1), txtKenri,    txtKouzou,   txtTikuY,
             txtTikuM,     txtKaidate,    txtTouKosuu, txtKumiai,   txtKanriKei, txtKanriNin, lvwKanri,
             txtKanriCorp, txtTorihiki,   txtBikou,    txtOFBikou,  txtMemo,     txtOFMemo,   cmbDropDown});
        return o;
    }();
    return order;
}

// Each non-empty name that opens a group is itself in FocusOrder; txtCar(2), for one, is the last
// box of the three train lines. Taking such a control out of that order would leave its group
// without a place.
const QList<std::pair<QString, QStringList>> &TabOnlyStops()
{
    // Right of 種目 its list button and the page ribbons; on the pages each button beside its box; below the record
    // the member bar (the number box, its commands, the class ribbons, the select-all and the layout reset) and the
    // member list, then the building list's bar and the list. The round closes at the top: the operator bar, the
    // kind and the building number left of 種目, the one input of a window waiting for a number.
    static const QList<std::pair<QString, QStringList>> stops = {
        {cmbSyumoku, {pbCustom(0), rbnSelect(0), rbnSelect(1)}},
        {txtCar(2), {QStringLiteral("pbRailMaster"), pbCustom(1)}},
        {txtYubin, {pbYubin}},
        {txtKenri, {pbCustom(3)}},
        {txtKouzou, {pbCustom(2)}},
        {txtOFMemo, {pbTagCall(0)}},
        {QString(),
         {txtBukkenNo,
          pbBukkenAdd,
          pbSearch,
          pbBukkenOut,
          rbnChange(0),
          rbnChange(1),
          rbnChange(2),
          RbnAllSend,
          pbInitialize(1),
          QStringLiteral("VSFlexGrid1"),
          txtSearch,
          pbSearchName,
          chkButtonImage,
          pbInitialize(0),
          pbSizeButton(0),
          pbSizeButton(1),
          pbSizeButton(2),
          rbnSizeLock,
          QStringLiteral("VSFlexGrid2"),
          pbOperator(0),
          pbOperator(1),
          pbOperator(2),
          pbOperator(3),
          pbOperator(4),
          pbOperator(5),
          cmbSyubetu,
          txtTouNo}}};
    return stops;
}

int TextByteLimit(const QString &control)
{
    static const QHash<QString, int> limits = makeTextLimits();
    return limits.value(control, 0);
}

// The limits equal those makeTextLimits gives the boxes of the same data: 4 for txtCar, txtWalk
// and txtBus, 50 for txtStation and txtTrain. A change on one side has to be made on the other to
// keep them equal.
int ComboByteLimit(const QString &control)
{
    if (control == cobCar.str() || control == cobWalk.str() || control == cobBus.str())
        return 4;
    if (control == cobStation.str() || control == cobTrain.str())
        return 50;
    return 0;
}

const QStringList &FigureBoxes()
{
    // Six pairs, two sets of four and one single box: 12 + 8 + 1 = 21 names.
    static const QStringList boxes = [] {
        QStringList b;
        for (TouCtl::ControlArray n : {txtKakaku, txtMadori, txtTochiMen, txtTateMen, txtSenyuuMenseki, txtBaruMen})
            for (int i = 0; i < 2; ++i)
                b << n(i);
        for (TouCtl::ControlArray n : {txtKenpei, txtYouseki})
            for (int i = 0; i < 4; ++i)
                b << n(i);
        b << txtSaitaKakaku;
        return b;
    }();
    return boxes;
}

const QStringList &TextBoxes()
{
    static const QStringList boxes = [] {
        QStringList b{txtTouNo, txtBukkenNo, txtSearch};
        // The name's prefix decides, so the lists and combos of the focus order stay out. Nothing
        // removes duplicates: a figure box put into the focus order as well would be listed twice.
        for (const QString &n : FocusOrder())
            if (n.startsWith(u"txt"))
                b << n;
        b << FigureBoxes();
        b << txtWeb << txtOFWeb;
        for (int i = 4; i <= 8; ++i)
            b << txtDmyFocus(i);
        return b;
    }();
    return boxes;
}

// Kind 1 alone shows frSenyuMen, and kind 4 shows all the others. An unknown kind shows no area
// frame.
QStringList KindFrames(int kind)
{
    switch (kind) {
    case 0:
        return {frTateMen, frTochiMen};
    case 1:
        return {frSenyuMen, frBaru, frKaidate};
    case 2:
        return {frTochiMen};
    case 3:
        return {frTateMen, frTochiMen, frKaidate};
    case 4:
        return {frTateMen, frTochiMen, frBaru, frKaidate};
    default:
        return {};
    }
}

// The names must match the keys in GroupMembers letter for letter, since a misspelt one finds an
// empty group there without any error. Kind 1 goes without CityPlan and Ratio, kind 2 has nothing
// but those two, and kind 4 has all five groups.
QStringList KindGroups(int kind)
{
    const QString cp = QStringLiteral("CityPlan"), rt = QStringLiteral("Ratio"), md = QStringLiteral("Madori"),
                  bl = QStringLiteral("Building"), mg = QStringLiteral("Management");
    switch (kind) {
    case 0:
        return {cp, rt, md, bl};
    case 1:
        return {md, bl, mg};
    case 2:
        return {cp, rt};
    case 3:
        return {cp, rt, bl};
    case 4:
        return {cp, rt, md, bl, mg};
    default:
        return {};
    }
}

const QStringList &GroupMembers(const QString &group)
{
    static const QHash<QString, QStringList> groups{
        {QStringLiteral("CityPlan"), {labTou(31), txtToshiplan, labTou(32), txtTimoku}},
        {QStringLiteral("Building"),
         {pbCustom(2), txtKouzou, labKouzou, txtTikuY, txtTikuM, labTou(39), labTou(40), labTou(41)}},
        {QStringLiteral("Management"),
         {txtKumiai, txtKanriKei, txtKanriNin, txtKanriCorp, labTou(50), labTou(51), labTou(52), labTou(57)}},
        {QStringLiteral("Madori"), {lbMadori, txtMadori(0), txtMadori(1), lbMadori1}},
        {QStringLiteral("Ratio"),
         {frKenpei(0), frKenpei(1), frYouseki(0), frYouseki(1), labTou(56), labTou(60), labTou(42), labTou(44)}},
    };
    // The result is a reference, so an unknown group needs an empty list that outlives the call; a
    // local one would be gone on return.
    static const QStringList none;
    auto it = groups.find(group);
    return it == groups.end() ? none : *it;
}

// KindFrames picks from these five names. A frame added there belongs here too, or it would stay
// on screen after a change to a kind that lacks it.
const QStringList &KindDependentFrames()
{
    static const QStringList frames{frTochiMen, frTateMen, frSenyuMen, frBaru, frKaidate};
    return frames;
}

// The column choices follow the kind layout above: a column is hidden where its group or frame is
// not shown. The first four names and the last seven are hidden whatever the kind, even an unknown
// one.
QStringList HiddenListColumns(int kind, int walkMode, int dispMode)
{
    QStringList h{QStringLiteral("種別"), QStringLiteral("西暦築年月"), QStringLiteral("棟情報更新"),
                  QStringLiteral("最多価格帯")};
    // Kind 1 has no CityPlan group, and kind 2 below has no Building group.
    if (kind == 1)
        h << QStringLiteral("地目") << QStringLiteral("都市計画");
    if (kind == 2)
        h << QStringLiteral("和暦築年月") << QStringLiteral("建物構造");
    // These are the kinds without the Management group in KindGroups, so the four columns stay for
    // kinds 1 and 4.
    if (kind == 0 || kind == 2 || kind == 3)
        h << QStringLiteral("管理組合") << QStringLiteral("管理形態") << QStringLiteral("管理人状況")
          << QStringLiteral("管理会社");
    // Matches KindFrames, where kinds 0 and 2 come without frKaidate.
    if (kind == 0 || kind == 2)
        h << QStringLiteral("階建") << QStringLiteral("棟総戸数");
    // The first of the three lines carries no digit, so the names run バス, バス2, バス3; the loop hides
    // nine columns, and the one for dispMode 0 hides twelve.
    if (walkMode == 1)
        for (const QString &s : {QString(), QStringLiteral("2"), QStringLiteral("3")})
            h << QStringLiteral("バス") + s << QStringLiteral("徒歩") + s << QStringLiteral("車") + s;
    if (dispMode == 0)
        for (const QString &s : {QString(), QStringLiteral("2"), QStringLiteral("3")})
            h << QStringLiteral("沿線番号") + s << QStringLiteral("駅番号") + s << QStringLiteral("沿線表示番号") + s
              << QStringLiteral("駅表示番号") + s;
    h << QStringLiteral("HP公開");
    for (int i = 1; i <= 5; ++i)
        h << QStringLiteral("写真%1").arg(i);
    h << QStringLiteral("Webコメント");
    return h;
}

bool IsSortRefused(const QString &key)
{
    return key == u"Webコメント" || key == u"メモ" || key == u"備考";
}

QString TouListSql(int kind)
{
    return QStringLiteral("SELECT * FROM 棟マスタ WHERE 種別=") + QString::number(kind);
}

// A number wins over the condition, which is then dropped, not combined with it. With the base of
// kind 1 and the number 12 the text ends in "WHERE 種別=1 AND 棟番号=12". An empty number, condition
// and order give the base back unchanged.
QString CompleteTouListSql(const QString &base, const QString &number, const QString &condition, const QString &order)
{
    QString sql = base;
    // The number enters as a number: the box's text never becomes SQL.
    const QString cond =
        number.isEmpty() ? condition : QStringLiteral(" 棟番号=") + QString::number(qint64(Vb::NumberOf(number)));
    // No space is put after the keyword, so a condition must bring its own leading one, as the
    // number's does. The search takes an upper-case WHERE anywhere in the base. AND binds tighter
    // than OR, so a condition with an OR at its top level needs brackets.
    if (!cond.isEmpty())
        sql += (sql.contains(QStringLiteral("WHERE")) ? QStringLiteral(" AND") : QStringLiteral(" WHERE")) + cond;
    // The order goes in as written: a finished list of terms, without the keywords.
    if (!order.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + order;
    return sql;
}

QString BukkenBunruiName(const QVariant &code)
{
    if (code.isNull() || code.toString().trimmed().isEmpty())
        return QStringLiteral("その他");
    const qint64 n = qint64(Vb::NumberOf(code));
    // Codes 0 to 3 go through after any fraction is cut off; every other number is passed as -1,
    // so 7 and -2 get the same name.
    return Code::BunruiName(n >= 0 && n <= 3 ? int(n) : -1);
}
} // namespace TouTables
