#include "property/EstFormTables.h"

#include <initializer_list>

namespace {
// "txtBus(0..2)" gives txtBus(0), txtBus(1), txtBus(2); any other name stands for itself.
QStringList Expand(std::initializer_list<const char *> names)
{
    QStringList out;
    for (const char *n : names) {
        const QString name = QString::fromUtf8(n);
        const qsizetype dots = name.indexOf(QStringLiteral(".."));
        if (dots < 0) {
            out << name;
            continue;
        }
        const qsizetype open = name.indexOf(QLatin1Char('('));
        const QString base = name.left(open);
        const int from = name.mid(open + 1, dots - open - 1).toInt();
        const int to = name.mid(dots + 2, name.size() - dots - 3).toInt();
        for (int i = from; i <= to; ++i)
            out << base + QLatin1Char('(') + QString::number(i) + QLatin1Char(')');
    }
    return out;
}

QString Label(int n)
{
    return QStringLiteral("lab物件(%1)").arg(n);
}

QList<int> Range(int from, int to)
{
    QList<int> out;
    for (int i = from; i <= to; ++i)
        out << i;
    return out;
}
} // namespace

namespace EstFormTables {

const QHash<QString, int> &FieldWidths()
{
    static const QHash<QString, int> widths = [] {
        QHash<QString, int> w;
        auto add = [&w](int width, std::initializer_list<const char *> names) {
            for (const QString &n : Expand(names))
                w.insert(n, width);
        };
        add(2, {"txtTikuM", "txtHikiM"});
        add(3, {"txtHeyasuu(0..1)"});
        add(4, {"txtBus(0..2)", "txtWalk(0..2)", "txtCar(0..2)", "txtGakkuKyori(0..1)", "txtTikuY", "txtKaidate",
                "txtUdKai", "txtUpKai", "txtSyozaiKai", "txtHikiY", "txtBusStpTm", "txtBusStpDs"});
        add(5, {"txtTouKosuu"});
        add(6, {"txtKenpei(0..1)", "txtYouseki(0..1)"});
        add(8, {"txtSyakuryo", "txtYubin", "txtKanrihi", "txtParkingPrice", "txtSyuzenhi"});
        add(9, {"txtSyakuM", "txtSyakuY", "txtBukkenNo"});
        add(10, {"txtKDate(0..1)", "txtStatus", "txtTDate", "txtHDate"});
        add(13, {"txtNensyuu", "txtKakaku"});
        add(20, {"txtGyouTel(0..2)", "txtGyouFax(0..2)", "txtGyouKeitaiTel(0..2)", "txtSyohiyou(0..3)",
                 "txtSetback(0..1)", "txtTesuuTani", "txtTesuu", "txtRoomNo", "txtZei", "txtBusStp", "txtTuboTanka",
                 "txtShidoMen", "txtBaruMen", "txtTochiMen", "txtTateMen", "txtSenyuuMen"});
        add(35, {"txtFukuin(0..3)", "txtSetsuMen(0..3)", "txtRimawari"});
        add(50, {"txtTrain(0..2)", "txtStation(0..2)", "txtSetsuDir(0..3)", "txtSetsuSyu(0..3)", "txtSitei(0..3)",
                 "txtSetsuJyou",   "txtKenchikuNo",    "txtKanriKei",       "txtKokudo",         "txtKumiai",
                 "txtToshiplan",   "txtTimoku",        "txtKenri",          "txtJyouken",        "txtKoumoku(0..3)",
                 "txtKanriNin",    "txtTantousya",     "txtTorihikiGyou",   "txtTorihiki",       "txtGenkyo",
                 "txtKeisoku",     "txtHikiJiki",      "txtBusStpSyu",      "txtParking",        "txtBaruDir",
                 "txtReinsNo",     "txtBukkenCode"});
        add(60, {"txtYouto(0..1)", "txtKanriCorp", "txtKouzou"});
        add(100, {"txtSyougaku", "txtChuugaku"});
        add(126, {"txtBukken", "txtAddress1", "txtBusStpNm", "txtAddress2"});
        add(254, {"txtGyousya(0..2)", "txtGyouEmail(0..2)", "txtSyousai", "txtTokki", "txtFuri", "txtOFTokki"});
        add(5860, {"txtTokusyoku", "txtWebComm", "txtMobComm", "txtMemo", "txtOFTokusyoku", "txtOFWebComm",
                   "txtOFMobComm", "txtOFMemo"});
        // The edit parts of the combo boxes.
        add(4, {"cobCar", "cobWalk", "cobBus"});
        add(50, {"cmbChisei", "cobStation", "cobTrain", "cobRank", "cmbSyumoku", "cmbTantousha"});
        return w;
    }();
    return widths;
}

int FieldWidth(const QString &name)
{
    return FieldWidths().value(name, 0);
}

const QStringList &TabOrder()
{
    static const QStringList order = [] {
        QStringList o = Expand({"cmbSyumoku", "cobRank", "cmbTantousha", "fgSyubetu", "chkAgent"});
        for (int i = 0; i < 3; ++i)
            for (const char *n : {"txtTrain", "txtStation", "txtBus", "txtWalk", "txtCar"})
                o << QStringLiteral("%1(%2)").arg(QString::fromUtf8(n)).arg(i);
        o << Expand({"txtBusStpSyu", "txtBusStpNm", "txtBusStp", "txtBusStpTm", "txtBusStpDs", "txtReinsNo",
                     "lvwBukken", "txtBukken", "txtFuri", "txtRoomNo", "txtSyougaku", "txtGakkuKyori(0)", "txtChuugaku",
                     "txtGakkuKyori(1)", "txtYubin", "lvwAddress", "txtAddress1", "txtAddress2", "txtKakaku", "txtZei",
                     "txtTuboTanka", "txtNensyuu", "txtStatus", "txtRimawari", "txtKanrihi", "txtSyuzenhi",
                     "txtParking", "txtParkingPrice",
                     // the second floor-plan row comes before the first
                     "txtHeyasuu(1)", "cmbMadori(1)", "cmbMadoriYobi(1)", "txtGenkyo", "txtHikiJiki", "txtHikiY",
                     "txtHikiM", "cobHiki", "txtKeisoku", "txtTochiMen", "txtShidoMen", "txtTateMen", "txtSenyuuMen",
                     "txtBaruMen", "txtBaruDir", "cmbSetback", "txtSetback(0)", "txtSetback(1)", "txtKokudo",
                     "txtToshiplan", "txtTimoku", "txtYouto(0)", "txtKenpei(0)", "txtYouseki(0)", "txtYouto(1)",
                     "txtKenpei(1)", "txtYouseki(1)", "txtKenchikuNo", "cmbChisei", "txtKenri", "txtJyouken",
                     "txtSyakuryo", "txtSyakuY", "txtSyakuM", "txtLimitY", "txtLimitM", "txtHeyasuu(0)", "cmbMadori(0)",
                     "cmbMadoriYobi(0)", "txtHeyaKai", "cmbHeyaKai", "cmbHeyaType", "txtHeyaSize", "pbMadoSet",
                     "txtSyousai", "txtKouzou", "txtTikuY", "txtTikuM", "txtUpKai", "txtUdKai", "txtSyozaiKai",
                     "txtKaidate", "txtTouKosuu", "txtKumiai", "txtKanriKei", "txtKanriNin", "txtKanriCorp"});
        for (int i = 0; i < 4; ++i)
            o << QStringLiteral("txtKoumoku(%1)").arg(i) << QStringLiteral("txtSyohiyou(%1)").arg(i);
        o << QStringLiteral("txtSetsuJyou");
        for (int i = 0; i < 4; ++i)
            for (const char *n : {"txtSetsuDir", "txtFukuin", "txtSetsuSyu", "txtSitei", "txtSetsuMen"})
                o << QStringLiteral("%1(%2)").arg(QString::fromUtf8(n)).arg(i);
        o << QStringLiteral("lvwGyousya");
        for (int i = 0; i < 3; ++i)
            for (const char *n : {"txtGyousya", "txtGyouTel", "txtGyouFax", "txtGyouEmail", "txtGyouKeitaiTel"})
                o << QStringLiteral("%1(%2)").arg(QString::fromUtf8(n)).arg(i);
        o << Expand({"txtTorihiki", "txtTorihikiGyou", "txtTantousya", "txtTesuu", "txtTesuuTani", "txtTokki",
                     "txtOFTokki", "txtBikou", "txtOFBikou", "fgTokusyoku", "txtTokusyoku", "txtOFTokusyoku",
                     "txtWebComm", "txtOFWebComm", "txtMobComm", "txtOFMobComm", "txtMemo", "txtOFMemo",
                     "cmbDropDown"});
        return o;
    }();
    return order;
}

const QStringList &KeepFocusColour()
{
    static const QStringList names = {QStringLiteral("txtBukkenNo"), QStringLiteral("txtOFTokusyoku"),
                                      QStringLiteral("txtOFWebComm"), QStringLiteral("txtOFMobComm")};
    return names;
}
} // namespace EstFormTables

namespace EstTypeLayout {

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
        auto add = [&g](const char *op, std::initializer_list<const char *> controls, QList<int> labels,
                        std::initializer_list<const char *> edit = {},
                        std::initializer_list<const char *> editOnly = {}) {
            g << Group{QString::fromUtf8(op), Expand(controls), labels, Expand(edit), Expand(editOnly)};
        };
        add("ShowRoomNo", {"txtRoomNo"}, {6});
        add("ShowTuboTanka", {"txtTuboTanka"}, {12, 13});
        add("ShowNensyuu", {"txtNensyuu", "txtStatus", "txtRimawari"}, {14, 15, 16, 17});
        add("ShowZei", {"txtZei"}, {18});
        add("ShowKanrihi", {"txtKanrihi", "txtSyuzenhi"}, {19, 20, 21, 22});
        add("ShowParking", {"txtParking"}, {86}, {"pbCustom(5)"});
        add("ShowParkingPrice", {"txtParkingPrice"}, {23, 24});
        add("ShowTochiMen", {"txtTochiMen", "txtShidoMen"}, {31, 32, 156, 37, 38});
        add("ShowBalcony", {"txtBaruMen", "txtBaruDir"}, {39, 40, 88}, {"pbCustom(6)"});
        add("ShowToshiplan", {"txtToshiplan", "txtTimoku"}, {42, 43});
        add("ShowKenpeiYouseki", {"txtKenpei(0..1)", "txtYouseki(0..1)"}, Range(103, 110));
        add("ShowJyouken", {"txtJyouken"}, {46});
        add("ShowSyakuchi", {"txtSyakuY", "txtSyakuM", "txtSyakuryo", "txtLimitY", "txtLimitM"},
            Range(47, 51) + Range(95, 97));
        add("ShowMadori", {"txtHeyasuu(0..1)", "cmbMadori(0..1)", "cmbMadoriYobi(0..1)"}, {87, 89, 127},
            {"pbMadori(0..1)", "pbCustom(32)"});
        add("ShowHeyaDetail", {"txtSyousai"}, {54}, {"pbMadoSet", "pbMadoClr"},
            {"txtHeyaKai", "cmbHeyaKai", "cmbHeyaType", "txtHeyaSize", "lab物件(52)", "lab物件(53)"});
        add("ShowKouzou", {"txtKouzou", "txtTikuY", "txtTikuM"}, {90, 55, 56, 57}, {"pbCustom(7)"});
        add("ShowKanri", {"txtKumiai", "txtKanriKei", "txtKanriNin", "txtKanriCorp"}, {66, 67, 68, 98});
        add("ShowSetsudou",
            {"txtSetsuJyou", "txtSetsuDir(0..3)", "txtFukuin(0..3)", "txtSetsuSyu(0..3)", "txtSitei(0..3)",
             "txtSetsuMen(0..3)"},
            Range(163, 191), {"pbCustom(8)", "pbCustom(12)"});
        add("ShowBikou", {"txtBikou"}, {74});
        return g;
    }();
    return groups;
}

const QStringList &FixedFrames()
{
    static const QStringList names = Expand({"frSub", "frButton(0..1)", "frControls(0..4)", "frPanel", "frGazou",
                                             "frSyubetu", "frTokusyoku", "frChiban", "frSetback"});
    return names;
}

const QStringList &GroupFrames()
{
    static const QStringList names = Expand({"frTateMenseki", "frSenyuuMenseki", "frKai", "frSyozaiKai", "frKaidate"});
    return names;
}

const QStringList &CustomButtons()
{
    static const QStringList names =
        Expand({"pbCustom(0..7)", "pbCustom(12)", "pbCustom(16)", "pbCustom(20)", "pbCustom(21)", "pbCustom(29)",
                "pbCustom(30)", "pbCustom(31)", "pbKindChg"});
    return names;
}

bool KindShows(int kind, const QString &name)
{
    // Columns: kinds 0 売戸建, 1 売マンション, 2 売土地, 3 建物全部, 4 建物一部.
    static const QHash<QString, QString> table = {
        {QStringLiteral("frTateMenseki"), QStringLiteral("x..xx")},
        {QStringLiteral("frSenyuuMenseki"), QStringLiteral(".x...")},
        {QStringLiteral("frKai"), QStringLiteral("x..xx")},
        {QStringLiteral("frSyozaiKai"), QStringLiteral(".x...")},
        {QStringLiteral("frKaidate"), QStringLiteral(".x.xx")},
        {QStringLiteral("frSetback"), QStringLiteral("x.xx.")},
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
    if (kind < 0 || kind > 4)
        return false;
    const auto it = table.constFind(name);
    return it != table.constEnd() && it->at(kind) == QLatin1Char('x');
}

QHash<QString, bool> Visibility(int kind, int callType)
{
    const bool readOnly = callType == 2;
    QHash<QString, bool> v;
    for (const QString &f : FixedFrames())
        v.insert(f, true);
    v.insert(QStringLiteral("frSetback"), KindShows(kind, QStringLiteral("frSetback")));
    for (const QString &f : GroupFrames())
        v.insert(f, KindShows(kind, f));
    // List buttons outside the groups keep the state the load gave them (物件担当者設定 stays hidden without
    // administrator rights); the read-only window hides them all.
    if (readOnly)
        for (const QString &b : CustomButtons())
            v.insert(b, false);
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

const QStringList &BukkenCodeNames()
{
    static const QStringList names = {Label(1), QStringLiteral("txtBukkenCode")};
    return names;
}

const QStringList &TransportTimeNames()
{
    static const QStringList names = [] {
        QStringList n = Expand({"txtBus(0..2)", "txtWalk(0..2)", "txtCar(0..2)"});
        for (int l = 136; l <= 153; ++l)
            n << Label(l);
        return n;
    }();
    return names;
}
} // namespace EstTypeLayout
