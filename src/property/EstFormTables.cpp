/*
 * Builds, from the control catalogue EstCtl, the name lists and lookup tables that the property
 * window applies to its widgets. A table is written as short entries (one control, a whole array
 * or part of one) which Expand turns into single names, so the results can be compared with a
 * widget's name as text. The fixed tables are function-local statics, built on the first call and
 * then handed out by reference; TabOnlyStops and Visibility depend on their arguments and build a
 * new result each time. Visibility joins the frames, the groups and the kind table: a frame or
 * group name is looked up in KindShows, and the answer is spread over the controls it covers.
 */
#include "property/EstFormTables.h"

#include <initializer_list>

namespace {
// An entry of a table of controls: one control, a whole control array, or its elements from .. to.
struct Entry
{
    // The constructors are left implicit so that a braced list can mix single controls, whole
    // arrays and {array, from, to}. All three end up as an inclusive id range; for an array of
    // three whose base id is 40 that is 40 to 42. This relies on the elements of an array having
    // consecutive ids.
    Entry(EstCtl::Control c) : first(c.id), last(c.id) {}
    Entry(EstCtl::ControlArray a) : first(a.base), last(a.base + a.count - 1) {}
    Entry(EstCtl::ControlArray a, int from, int to) : first(a(from).id), last(a(to).id) {}
    int first, last;
};

// Keeps the order of the entries, and inside an array the order of its ids, because the tab order
// is read straight from the result. A name listed twice comes out twice, and an entry whose last
// id lies below its first adds nothing.
QStringList Expand(std::initializer_list<Entry> names)
{
    QStringList out;
    for (const Entry &n : names)
        for (int id = n.first; id <= n.last; ++id)
            out << EstCtl::Control{id}.str();
    return out;
}

// Lets the group tables write labels as plain indices; the control turns into its name only where
// it is added to a string list.
EstCtl::Control Label(int n)
{
    return EstCtl::labBukken(n);
}

// Both ends are included: Range(47, 51) gives 47, 48, 49, 50 and 51. With from above to the list
// is empty.
QList<int> Range(int from, int to)
{
    QList<int> out;
    for (int i = from; i <= to; ++i)
        out << i;
    return out;
}
} // namespace

namespace EstFormTables {

// Arrays are written out per element, so the keys are element names such as "txtHeyasuu(0)"; the
// bare array name is not a key and would get no limit.
const QHash<QString, int> &FieldWidths()
{
    static const QHash<QString, int> widths = [] {
        QHash<QString, int> w;
        // QHash::insert replaces an existing value, so a control named under two widths silently
        // takes the later one. Move a control to another width by removing it from its old line as
        // well.
        auto add = [&w](int width, std::initializer_list<Entry> names) {
            for (const QString &n : Expand(names))
                w.insert(n, width);
        };
        add(2, {EstCtl::txtTikuM, EstCtl::txtHikiM});
        add(3, {EstCtl::txtHeyasuu});
        // Four bytes are exactly the four-digit western year that CheckYear expects in txtHikiY; a
        // smaller width would make that entry impossible to type.
        add(4, {EstCtl::txtBus, EstCtl::txtWalk, EstCtl::txtCar, EstCtl::txtGakkuKyori, EstCtl::txtTikuY,
                EstCtl::txtKaidate, EstCtl::txtUdKai, EstCtl::txtUpKai, EstCtl::txtSyozaiKai, EstCtl::txtHikiY,
                EstCtl::txtBusStpTm, EstCtl::txtBusStpDs});
        add(5, {EstCtl::txtTouKosuu});
        add(6, {EstCtl::txtKenpei, EstCtl::txtYouseki});
        add(8,
            {EstCtl::txtSyakuryo, EstCtl::txtYubin, EstCtl::txtKanrihi, EstCtl::txtParkingPrice, EstCtl::txtSyuzenhi});
        add(9, {EstCtl::txtSyakuM, EstCtl::txtSyakuY, EstCtl::txtBukkenNo});
        // A date typed as yyyy/mm/dd needs all ten bytes, although the form shown after the check,
        // yy/mm/dd, takes eight.
        add(10, {EstCtl::txtKDate, EstCtl::txtStatus, EstCtl::txtTDate, EstCtl::txtHDate});
        add(13, {EstCtl::txtNensyuu, EstCtl::txtKakaku});
        add(20, {EstCtl::txtGyouTel, EstCtl::txtGyouFax, EstCtl::txtGyouKeitaiTel, EstCtl::txtSyohiyou,
                 EstCtl::txtSetback, EstCtl::txtTesuuTani, EstCtl::txtTesuu, EstCtl::txtRoomNo, EstCtl::txtZei,
                 EstCtl::txtBusStp, EstCtl::txtTuboTanka, EstCtl::txtShidoMen, EstCtl::txtBaruMen, EstCtl::txtTochiMen,
                 EstCtl::txtTateMen, EstCtl::txtSenyuuMen});
        add(35, {EstCtl::txtFukuin, EstCtl::txtSetsuMen, EstCtl::txtRimawari});
        add(50, {EstCtl::txtTrain,     EstCtl::txtStation,      EstCtl::txtSetsuDir,   EstCtl::txtSetsuSyu,
                 EstCtl::txtSitei,     EstCtl::txtSetsuJyou,    EstCtl::txtKenchikuNo, EstCtl::txtKanriKei,
                 EstCtl::txtKokudo,    EstCtl::txtKumiai,       EstCtl::txtToshiplan,  EstCtl::txtTimoku,
                 EstCtl::txtKenri,     EstCtl::txtJyouken,      EstCtl::txtKoumoku,    EstCtl::txtKanriNin,
                 EstCtl::txtTantousya, EstCtl::txtTorihikiGyou, EstCtl::txtTorihiki,   EstCtl::txtGenkyo,
                 EstCtl::txtKeisoku,   EstCtl::txtHikiJiki,     EstCtl::txtBusStpSyu,  EstCtl::txtParking,
                 EstCtl::txtBaruDir,   EstCtl::txtReinsNo,      EstCtl::txtBukkenCode});
        add(60, {EstCtl::txtYouto, EstCtl::txtKanriCorp, EstCtl::txtKouzou});
        add(100, {EstCtl::txtSyougaku, EstCtl::txtChuugaku});
        // The limit is in bytes, not characters: 126 lets in 63 full-width characters or 126
        // half-width ones, and any mixture in between.
        add(126, {EstCtl::txtBukken, EstCtl::txtAddress1, EstCtl::txtBusStpNm, EstCtl::txtAddress2});
        add(254, {EstCtl::txtGyousya, EstCtl::txtGyouEmail, EstCtl::txtSyousai, EstCtl::txtTokki, EstCtl::txtFuri,
                  EstCtl::txtOFTokki});
        add(5860, {EstCtl::txtTokusyoku, EstCtl::txtWebComm, EstCtl::txtMobComm, EstCtl::txtMemo,
                   EstCtl::txtOFTokusyoku, EstCtl::txtOFWebComm, EstCtl::txtOFMobComm, EstCtl::txtOFMemo});
        // The edit parts of the combo boxes.
        add(4, {EstCtl::cobCar, EstCtl::cobWalk, EstCtl::cobBus});
        // These combos follow the text boxes of the same stem: cobStation and cobTrain take 50
        // bytes like txtStation and txtTrain, as cobCar, cobWalk and cobBus above take the 4 of
        // txtCar, txtWalk and txtBus. Change both sides together, or the same value fits one and
        // not the other.
        add(50, {EstCtl::cmbChisei, EstCtl::cobStation, EstCtl::cobTrain, EstCtl::cobRank, EstCtl::cmbSyumoku,
                 EstCtl::cmbTantousha});
        return w;
    }();
    return widths;
}

// A misspelt name also answers 0, so a typing error here shows up as a missing limit and not as an
// error.
int FieldWidth(const QString &name)
{
    return FieldWidths().value(name, 0);
}

const QStringList &TabOrder()
{
    static const QStringList order = [] {
        QStringList o =
            Expand({EstCtl::cmbSyumoku, EstCtl::cobRank, EstCtl::cmbTantousha, EstCtl::fgSyubetu, EstCtl::chkAgent});
        // The rows are walked one by one, giving txtTrain(0), txtStation(0), txtBus(0),
        // txtWalk(0), txtCar(0), then txtTrain(1). Passing the bare arrays to Expand would instead
        // run down all the txtTrain boxes before the first txtStation.
        for (int i = 0; i < 3; ++i)
            for (EstCtl::ControlArray a :
                 {EstCtl::txtTrain, EstCtl::txtStation, EstCtl::txtBus, EstCtl::txtWalk, EstCtl::txtCar})
                o << a(i);
        // Arrays whose elements are not neighbours in the order are named element by element:
        // txtGakkuKyori(0) follows txtSyougaku and txtGakkuKyori(1) follows txtChuugaku. The bare
        // array name would put both boxes in one place.
        o << Expand(
            {EstCtl::txtBusStpSyu, EstCtl::txtBusStpNm, EstCtl::txtBusStp, EstCtl::txtBusStpTm, EstCtl::txtBusStpDs,
             EstCtl::txtReinsNo, EstCtl::lvwBukken, EstCtl::txtBukken, EstCtl::txtFuri, EstCtl::txtRoomNo,
             EstCtl::txtSyougaku, EstCtl::txtGakkuKyori(0), EstCtl::txtChuugaku, EstCtl::txtGakkuKyori(1),
             EstCtl::txtYubin, EstCtl::lvwAddress, EstCtl::txtAddress1, EstCtl::txtAddress2, EstCtl::txtKakaku,
             EstCtl::txtZei, EstCtl::txtTuboTanka, EstCtl::txtNensyuu, EstCtl::txtStatus, EstCtl::txtRimawari,
             EstCtl::txtKanrihi, EstCtl::txtSyuzenhi, EstCtl::txtParking, EstCtl::txtParkingPrice,
             // the second floor-plan row comes before the first
             EstCtl::txtHeyasuu(1), EstCtl::cmbMadori(1), EstCtl::cmbMadoriYobi(1), EstCtl::txtGenkyo,
             EstCtl::txtHikiJiki, EstCtl::txtHikiY, EstCtl::txtHikiM, EstCtl::cobHiki, EstCtl::txtKeisoku,
             EstCtl::txtTochiMen, EstCtl::txtShidoMen, EstCtl::txtTateMen, EstCtl::txtSenyuuMen, EstCtl::txtBaruMen,
             EstCtl::txtBaruDir, EstCtl::cmbSetback, EstCtl::txtSetback(0), EstCtl::txtSetback(1), EstCtl::txtKokudo,
             EstCtl::txtToshiplan, EstCtl::txtTimoku, EstCtl::txtYouto(0), EstCtl::txtKenpei(0), EstCtl::txtYouseki(0),
             EstCtl::txtYouto(1), EstCtl::txtKenpei(1), EstCtl::txtYouseki(1), EstCtl::txtKenchikuNo, EstCtl::cmbChisei,
             EstCtl::txtKenri, EstCtl::txtJyouken, EstCtl::txtSyakuryo, EstCtl::txtSyakuY, EstCtl::txtSyakuM,
             EstCtl::txtLimitY, EstCtl::txtLimitM, EstCtl::txtHeyasuu(0), EstCtl::cmbMadori(0),
             EstCtl::cmbMadoriYobi(0), EstCtl::txtHeyaKai, EstCtl::cmbHeyaKai, EstCtl::cmbHeyaType, EstCtl::txtHeyaSize,
             EstCtl::pbMadoSet, EstCtl::txtSyousai, EstCtl::txtKouzou, EstCtl::txtTikuY, EstCtl::txtTikuM,
             EstCtl::txtUpKai, EstCtl::txtUdKai, EstCtl::txtSyozaiKai, EstCtl::txtKaidate, EstCtl::txtTouKosuu,
             EstCtl::txtKumiai, EstCtl::txtKanriKei, EstCtl::txtKanriNin, EstCtl::txtKanriCorp});
        for (int i = 0; i < 4; ++i)
            o << EstCtl::txtKoumoku(i) << EstCtl::txtSyohiyou(i);
        o << EstCtl::txtSetsuJyou;
        // Row by row again, as for the transport rows: the five boxes of index 0 come before those
        // of index 1.
        for (int i = 0; i < 4; ++i)
            for (EstCtl::ControlArray a :
                 {EstCtl::txtSetsuDir, EstCtl::txtFukuin, EstCtl::txtSetsuSyu, EstCtl::txtSitei, EstCtl::txtSetsuMen})
                o << a(i);
        o << EstCtl::lvwGyousya;
        for (int i = 0; i < 3; ++i)
            for (EstCtl::ControlArray a : {EstCtl::txtGyousya, EstCtl::txtGyouTel, EstCtl::txtGyouFax,
                                           EstCtl::txtGyouEmail, EstCtl::txtGyouKeitaiTel})
                o << a(i);
        o << Expand({EstCtl::txtTorihiki, EstCtl::txtTorihikiGyou, EstCtl::txtTantousya, EstCtl::txtTesuu,
                     EstCtl::txtTesuuTani, EstCtl::txtTokki, EstCtl::txtOFTokki, EstCtl::txtBikou, EstCtl::txtOFBikou,
                     EstCtl::fgTokusyoku, EstCtl::txtTokusyoku, EstCtl::txtOFTokusyoku, EstCtl::txtWebComm,
                     EstCtl::txtOFWebComm, EstCtl::txtMobComm, EstCtl::txtOFMobComm, EstCtl::txtMemo, EstCtl::txtOFMemo,
                     EstCtl::cmbDropDown});
        // The parts add up to the 169 names the header promises: 5 + 15 + 85 + 8 + 1 + 20 + 1 + 15
        // + 19. A name inserted anywhere moves the position of each later one.
        return o;
    }();
    return order;
}

QList<std::pair<QString, QStringList>> TabOnlyStops(int callType)
{
    using namespace EstCtl;
    QList<std::pair<QString, QStringList>> stops;
    // The first argument is the anchor the group follows, and it has to be a name from TabOrder,
    // as each one below is. The list takes catalogue controls only, which is why the stop holding
    // "pbRailMaster", a plain string, is appended without this helper.
    const auto after = [&stops](const QString &control, std::initializer_list<Entry> names) {
        stops.append({control, Expand(names)});
    };
    // The header: the list buttons beside their combos, the 特選 list's buttons, then the trade-state row (class,
    // the dates and their buttons, the advertising switches, the must-fill check and its settings), the
    // publication level, the portal switch, the page ribbons and the documents.
    after(cmbSyumoku, {pbCustom(0)});
    after(cobRank, {pbCustom(29)});
    after(fgSyubetu, {pbSyubetu});
    after(chkAgent,
          {cobClass, pbKDate(0), txtKDate(0), pbKDate(1), txtKDate(1), pbTDate, txtTDate, txtHDate, rbnAdPermit,
           RbnHpUp, chkRequest, pbRequest, rbnBukkenKoukai, rbnPortalUp, rbnSelect, pbDocuments});
    // The pages: each button beside or above its field, in the row it stands in.
    stops.append({txtCar(2), {QStringLiteral("pbRailMaster"), pbCustom(1).str()}});
    after(txtRoomNo, {pbCustom(2)});
    after(txtGakkuKyori(0), {pbCustom(4)});
    after(txtYubin, {pbYubin, chkChiban});
    after(txtKakaku, {pbHistory});
    after(txtSyuzenhi, {pbCustom(5)});
    after(txtParkingPrice, {pbMadori(1)});
    after(cmbMadoriYobi(1), {pbCustom(21)});
    after(txtBaruMen, {pbCustom(6)});
    after(txtKenchikuNo, {pbCustom(31)});
    after(cmbChisei, {pbCustom(30)});
    after(txtLimitM, {pbMadori(0)});
    after(cmbMadori(0), {pbCustom(32)});
    after(pbMadoSet, {pbMadoClr});
    after(txtSyousai, {pbCustom(7)});
    after(txtKanriCorp, {pbCustom(16)});
    after(txtSetsuJyou, {pbCustom(8)});
    after(txtFukuin(0), {pbCustom(12)});
    after(lvwGyousya, {pbGyousya});
    // txtGyouKeitaiTel is the last box of a broker's row in TabOrder, so the row's two buttons
    // come after the whole row and before the next broker's first box.
    for (int i = 0; i < 3; ++i)
        after(txtGyouKeitaiTel(i), {pbURL(i), pbDisp(i)});
    after(txtTantousya, {pbTesuu});
    after(txtTesuu, {pbCustom(20)});
    after(fgTokusyoku, {pbTokusyoku});
    after(txtOFWebComm, {pbTagCall(0), pbWebCopy});
    after(txtOFMobComm, {pbTagCall(1), pbWebPaste, pbMemo});
    // Right of the pages the slots' bar (the page buttons, the bulk publication, the drawing and icon switches and
    // the thumbnails), then each slot's publication ribbons, tick and floor-plan button; below, the list's bar, its
    // size buttons and lock, and the list. The round closes at the top: the operator bar, as it is laid out for
    // the list or a single window, then the number and kind above 種目 and 種目's list button. The number box is
    // the one input of a window waiting for a number.
    QStringList last = Expand({pbMadoriSlide(1), pbMadoriSlide(0), pbPicSlide(1), pbPicSlide(0), pbKokai, rbnDrawView,
                               chkButtonImage, pbThumsList});
    // The count of spHP drives the index for spKaiin and chkUpGazou too, so those arrays need at
    // least as many elements. Slots 1 and 2 alone have a floor-plan button, which follows its own
    // slot's tick: spHP(1), spKaiin(1), chkUpGazou(1), pbPlan(1), then spHP(2).
    for (int i = 0; i < spHP.count; ++i) {
        last << spHP(i) << spKaiin(i) << chkUpGazou(i);
        if (i == 1 || i == 2)
            last << pbPlan(i);
    }
    last << Expand({pbChange, pbRefresh, pbReset, pbSort, pbSearch, pbQuick, pbInitialize, pbSizeButton, rbnSizeLock,
                    VSFlexGrid1});
    // Call type 0 gets the full operator bar of twelve stops. Any other value, the read-only 2
    // included, gets the five of a single window, in a different order; both rounds end on
    // pbOperator(9).
    if (callType == 0)
        last << Expand({pbOperator(0), pbOperator(1), pbOperator(2), pbOperator(3), pbOperator(4), pbOperator(6),
                        pbOperator(8), pbOperator(10), rbnService, pbOperator(12), pbOperator(11), pbOperator(9)});
    else
        last << Expand({pbOperator(12), rbnService, pbOperator(10), pbOperator(4), pbOperator(9)});
    last << Expand({txtBukkenNo, txtBukkenCode, cmbSyubetu, pbKindChg, pbCustom(3)});
    stops.append({QString(), last});
    return stops;
}

const QStringList &KeepFocusColour()
{
    // Not every txtOF box is here: txtOFTokki, txtOFBikou and txtOFMemo are left out, so the list
    // cannot be replaced by a test on the name's prefix.
    static const QStringList names = {EstCtl::txtBukkenNo, EstCtl::txtOFTokusyoku, EstCtl::txtOFWebComm,
                                      EstCtl::txtOFMobComm};
    return names;
}
} // namespace EstFormTables

namespace EstTypeLayout {

// Lists the names without regard to kind or call type; whether each is shown is decided in
// Visibility.
QStringList Group::Names() const
{
    QStringList out = controls;
    for (int l : labels)
        out << Label(l);
    return out + edit + editOnly;
}

const QList<Group> &Groups()
{
    static const QList<Group> groups = [] {
        QList<Group> g;
        // The operation name is the key KindShows looks up. A new group therefore needs a row of
        // the same spelling in that table; without one it is hidden for all kinds.
        auto add = [&g](const char *op, std::initializer_list<Entry> controls, QList<int> labels,
                        std::initializer_list<Entry> edit = {}, std::initializer_list<Entry> editOnly = {}) {
            g << Group{QString::fromUtf8(op), Expand(controls), labels, Expand(edit), Expand(editOnly)};
        };
        add("ShowRoomNo", {EstCtl::txtRoomNo}, {6});
        add("ShowTuboTanka", {EstCtl::txtTuboTanka}, {12, 13});
        add("ShowNensyuu", {EstCtl::txtNensyuu, EstCtl::txtStatus, EstCtl::txtRimawari}, {14, 15, 16, 17});
        add("ShowZei", {EstCtl::txtZei}, {18});
        add("ShowKanrihi", {EstCtl::txtKanrihi, EstCtl::txtSyuzenhi}, {19, 20, 21, 22});
        // The button goes into the edit list, not among the controls, so the read-only window
        // still shows txtParking and its label 86 but not pbCustom(5).
        add("ShowParking", {EstCtl::txtParking}, {86}, {EstCtl::pbCustom(5)});
        add("ShowParkingPrice", {EstCtl::txtParkingPrice}, {23, 24});
        add("ShowTochiMen", {EstCtl::txtTochiMen, EstCtl::txtShidoMen}, {31, 32, 156, 37, 38});
        add("ShowBalcony", {EstCtl::txtBaruMen, EstCtl::txtBaruDir}, {39, 40, 88}, {EstCtl::pbCustom(6)});
        add("ShowToshiplan", {EstCtl::txtToshiplan, EstCtl::txtTimoku}, {42, 43});
        add("ShowKenpeiYouseki", {EstCtl::txtKenpei, EstCtl::txtYouseki}, Range(103, 110));
        add("ShowJyouken", {EstCtl::txtJyouken}, {46});
        add("ShowSyakuchi",
            {EstCtl::txtSyakuY, EstCtl::txtSyakuM, EstCtl::txtSyakuryo, EstCtl::txtLimitY, EstCtl::txtLimitM},
            Range(47, 51) + Range(95, 97));
        add("ShowMadori", {EstCtl::txtHeyasuu, EstCtl::cmbMadori, EstCtl::cmbMadoriYobi}, {87, 89, 127},
            {EstCtl::pbMadori, EstCtl::pbCustom(32)});
        // Labels 52 and 53 stand in the edit-only list instead of the label list because they must
        // disappear together with the entry boxes in the read-only window; as ordinary labels they
        // would stay there without boxes.
        add("ShowHeyaDetail", {EstCtl::txtSyousai}, {54}, {EstCtl::pbMadoSet, EstCtl::pbMadoClr},
            {EstCtl::txtHeyaKai, EstCtl::cmbHeyaKai, EstCtl::cmbHeyaType, EstCtl::txtHeyaSize, EstCtl::labBukken(52),
             EstCtl::labBukken(53)});
        add("ShowKouzou", {EstCtl::txtKouzou, EstCtl::txtTikuY, EstCtl::txtTikuM}, {90, 55, 56, 57},
            {EstCtl::pbCustom(7)});
        add("ShowKanri", {EstCtl::txtKumiai, EstCtl::txtKanriKei, EstCtl::txtKanriNin, EstCtl::txtKanriCorp},
            {66, 67, 68, 98});
        add("ShowSetsudou",
            {EstCtl::txtSetsuJyou, EstCtl::txtSetsuDir, EstCtl::txtFukuin, EstCtl::txtSetsuSyu, EstCtl::txtSitei,
             EstCtl::txtSetsuMen},
            Range(163, 191), {EstCtl::pbCustom(8), EstCtl::pbCustom(12)});
        add("ShowBikou", {EstCtl::txtBikou}, {74});
        return g;
    }();
    return groups;
}

// Visibility marks each name in this list as shown for every kind and call type, with frSetback as
// the one exception it corrects afterwards.
const QStringList &FixedFrames()
{
    // frPanel is the original's panel frame, which this window does not make.
    static const QStringList names =
        Expand({EstCtl::frSub, EstCtl::frButton, EstCtl::frControls}) + QStringList{QStringLiteral("frPanel")} +
        Expand({EstCtl::frGazou, EstCtl::frSyubetu, EstCtl::frTokusyoku, EstCtl::frChiban, EstCtl::frSetback});
    return names;
}

// Each frame here needs its own row in KindShows, otherwise it stays hidden whatever the kind.
const QStringList &GroupFrames()
{
    static const QStringList names =
        Expand({EstCtl::frTateMenseki, EstCtl::frSenyuuMenseki, EstCtl::frKai, EstCtl::frSyozaiKai, EstCtl::frKaidate});
    return names;
}

const QStringList &CustomButtons()
{
    // The first entry is an inclusive range, pbCustom(0) to pbCustom(7). pbCustom(8) and
    // pbCustom(32) are absent because they belong to the edit lists of ShowSetsudou and
    // ShowMadori, which hide them in the read-only window.
    static const QStringList names = Expand({{EstCtl::pbCustom, 0, 7},
                                             EstCtl::pbCustom(12),
                                             EstCtl::pbCustom(16),
                                             EstCtl::pbCustom(20),
                                             EstCtl::pbCustom(21),
                                             EstCtl::pbCustom(29),
                                             EstCtl::pbCustom(30),
                                             EstCtl::pbCustom(31),
                                             EstCtl::pbKindChg});
    return names;
}

bool KindShows(int kind, const QString &name)
{
    // Columns: kinds 0 売戸建, 1 売マンション, 2 売土地, 3 建物全部, 4 建物一部.
    static const QHash<QString, QString> table = {
        {EstCtl::frTateMenseki, QStringLiteral("x..xx")},
        {EstCtl::frSenyuuMenseki, QStringLiteral(".x...")},
        {EstCtl::frKai, QStringLiteral("x..xx")},
        {EstCtl::frSyozaiKai, QStringLiteral(".x...")},
        {EstCtl::frKaidate, QStringLiteral(".x.xx")},
        {EstCtl::frSetback, QStringLiteral("x.xx.")},
        {QStringLiteral("ShowRoomNo"), QStringLiteral(".x..x")},
        {QStringLiteral("ShowTuboTanka"), QStringLiteral("..x.x")},
        {QStringLiteral("ShowNensyuu"), QStringLiteral("...xx")},
        {QStringLiteral("ShowZei"), QStringLiteral("xx.xx")},
        {QStringLiteral("ShowKanrihi"), QStringLiteral(".x..x")},
        {QStringLiteral("ShowParking"), QStringLiteral("xx.xx")},
        {QStringLiteral("ShowParkingPrice"), QStringLiteral(".x..x")},
        {QStringLiteral("ShowTochiMen"), QStringLiteral("x.xxx")},
        {QStringLiteral("ShowBalcony"), QStringLiteral(".x..x")},
        {QStringLiteral("ShowToshiplan"), QStringLiteral("x.xxx")},
        {QStringLiteral("ShowKenpeiYouseki"), QStringLiteral("x.xxx")},
        {QStringLiteral("ShowJyouken"), QStringLiteral("..x.x")},
        {QStringLiteral("ShowSyakuchi"), QStringLiteral("x.xxx")},
        {QStringLiteral("ShowMadori"), QStringLiteral("xx..x")},
        {QStringLiteral("ShowHeyaDetail"), QStringLiteral("xx..x")},
        {QStringLiteral("ShowKouzou"), QStringLiteral("xx.xx")},
        {QStringLiteral("ShowKanri"), QStringLiteral(".x..x")},
        {QStringLiteral("ShowSetsudou"), QStringLiteral("x.xxx")},
        {QStringLiteral("ShowBikou"), QStringLiteral("...xx")},
    };
    // Must come before the lookup's at(kind): the patterns have five characters, so any other
    // index would read outside them. A further kind needs this bound raised and a sixth character
    // in every row.
    if (kind < 0 || kind > 4)
        return false;
    // The character at the kind's index decides: for "ShowRoomNo" the pattern ".x..x" gives true
    // for kinds 1 and 4 and false for 0, 2 and 3. An unknown name answers false, and testing for
    // the end first keeps the missing entry from being read.
    const auto it = table.constFind(name);
    return it != table.constEnd() && it->at(kind) == QLatin1Char('x');
}

QHash<QString, bool> Visibility(int kind, int callType)
{
    const bool readOnly = callType == 2;
    // A name absent from the result means "leave the control as it is", which differs from false.
    // The caller has to apply only the entries it finds.
    QHash<QString, bool> v;
    for (const QString &f : FixedFrames())
        v.insert(f, true);
    // Has to follow the loop above, which has just entered frSetback as shown; this insert
    // replaces that value with the one for the kind.
    v.insert(EstCtl::frSetback, KindShows(kind, EstCtl::frSetback));
    for (const QString &f : GroupFrames())
        v.insert(f, KindShows(kind, f));
    // List buttons outside the groups keep the state the load gave them (物件担当者設定 stays hidden without
    // administrator rights); the read-only window hides them all.
    if (readOnly)
        for (const QString &b : CustomButtons())
            v.insert(b, false);
    // Buttons 5, 6, 7 and 12 are in CustomButtons and in a group's edit list, and the group's
    // insert comes last, so the read-only test must be repeated here. For kind 1 and call type 2,
    // ShowParking is shown: txtParking gets true and pbCustom(5) false. For kind 2 both get false.
    for (const Group &g : Groups()) {
        const bool shown = KindShows(kind, g.operation);
        for (const QString &c : g.controls)
            v.insert(c, shown);
        for (int l : g.labels)
            v.insert(Label(l), shown);
        for (const QString &c : g.edit + g.editOnly)
            v.insert(c, shown && !readOnly);
    }
    return v;
}

// Visibility never enters these two names, so a switch of kind neither shows nor hides them
// through its result.
const QStringList &BukkenCodeNames()
{
    static const QStringList names = {Label(1), EstCtl::txtBukkenCode};
    return names;
}

const QStringList &TransportTimeNames()
{
    static const QStringList names = [] {
        QStringList n = Expand({EstCtl::txtBus, EstCtl::txtWalk, EstCtl::txtCar});
        // Eighteen labels, both ends included. Like the boxes above them they belong to no group,
        // so their state is independent of the kind.
        for (int l = 136; l <= 153; ++l)
            n << Label(l);
        return n;
    }();
    return names;
}
} // namespace EstTypeLayout
