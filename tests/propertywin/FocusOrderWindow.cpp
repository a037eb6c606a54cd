// The keyboard's way through the property master: from the first field, Tab, Shift+Tab, Enter and Shift+Enter
// reach every field the kind shows, in the window's fixed order, and leave none behind; the check lists and the
// long texts' overflow boxes let Tab go on. Tab also stops on every other control a user works where it stands
// (the buttons, ribbons, ticks, the list and the command bar), Space presses a ribbon as a click does, and a
// command reached by Tab runs from the keys as its click does.
#include "core/TvFile.h"
#include "data/MasterTables.h"
#include "data/cImageObject.h"
#include "property/windows/cEstFieldEditors.h"
#include "property/windows/fEstMastEx.h"
#include "propertywin/support/EstWindowTest.h"
#include "support/KeyWalk.h"
#include "support/TestSupport.h"
#include "ui/SysLibForms.h"
#include "ui/cRailNotice.h"
#include "ui/cRibbon.h"
#include "ui/cSingleWindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>

using TestSupport::Reversed;
using TestSupport::S;
using TestSupport::Script;

namespace {
QStringList Names(const char *spaced)
{
    return S(spaced).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The names of a row of boxes repeated for rows 0 to count - 1: "txtA(0) txtB(0) txtA(1) ...".
QStringList Rows(const char *spaced, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        for (const QString &n : Names(spaced))
            out << QStringLiteral("%1(%2)").arg(n).arg(i);
    return out;
}

// The window's fixed order of fields, position 0 to 168, as Enter and Tab walk it.
QStringList FixedOrder()
{
    QStringList o = Names("cmbSyumoku cobRank cmbTantousha fgSyubetu chkAgent");
    o << Rows("txtTrain txtStation txtBus txtWalk txtCar", 3);
    o << Names("txtBusStpSyu txtBusStpNm txtBusStp txtBusStpTm txtBusStpDs txtReinsNo");
    o << Names("lvwBukken txtBukken txtFuri txtRoomNo");
    o << Names("txtSyougaku txtGakkuKyori(0) txtChuugaku txtGakkuKyori(1)");
    o << Names("txtYubin lvwAddress txtAddress1 txtAddress2");
    o << Names("txtKakaku txtZei txtTuboTanka txtNensyuu txtStatus txtRimawari txtKanrihi txtSyuzenhi txtParking "
               "txtParkingPrice");
    o << Names("txtHeyasuu(1) cmbMadori(1) cmbMadoriYobi(1)");
    o << Names("txtGenkyo txtHikiJiki txtHikiY txtHikiM cobHiki txtKeisoku");
    o << Names("txtTochiMen txtShidoMen txtTateMen txtSenyuuMen txtBaruMen txtBaruDir");
    o << Names("cmbSetback txtSetback(0) txtSetback(1)");
    o << Names("txtKokudo txtToshiplan txtTimoku");
    o << Names("txtYouto(0) txtKenpei(0) txtYouseki(0) txtYouto(1) txtKenpei(1) txtYouseki(1)");
    o << Names("txtKenchikuNo cmbChisei txtKenri txtJyouken txtSyakuryo txtSyakuY txtSyakuM txtLimitY txtLimitM");
    o << Names("txtHeyasuu(0) cmbMadori(0) cmbMadoriYobi(0)");
    o << Names("txtHeyaKai cmbHeyaKai cmbHeyaType txtHeyaSize pbMadoSet txtSyousai");
    o << Names("txtKouzou txtTikuY txtTikuM txtUpKai txtUdKai txtSyozaiKai txtKaidate txtTouKosuu");
    o << Names("txtKumiai txtKanriKei txtKanriNin txtKanriCorp");
    o << Rows("txtKoumoku txtSyohiyou", 4);
    o << Names("txtSetsuJyou");
    o << Rows("txtSetsuDir txtFukuin txtSetsuSyu txtSitei txtSetsuMen", 4);
    o << Names("lvwGyousya");
    o << Rows("txtGyousya txtGyouTel txtGyouFax txtGyouEmail txtGyouKeitaiTel", 3);
    o << Names("txtTorihiki txtTorihikiGyou txtTantousya txtTesuu txtTesuuTani");
    o << Names("txtTokki txtOFTokki txtBikou txtOFBikou");
    o << Names("fgTokusyoku txtTokusyoku txtOFTokusyoku txtWebComm txtOFWebComm txtMobComm txtOFMobComm txtMemo "
               "txtOFMemo");
    o << Names("cmbDropDown");
    return o;
}

// The fields a kind shows only for some kinds (the kind layout's groups and frames); every other field shows for
// every kind.
struct KindFields
{
    QStringList fields;
    QList<int> kinds;
};

const QList<KindFields> &KindLayout()
{
    static const QList<KindFields> layout = {
        {Names("txtTateMen"), {0, 3, 4}},
        {Names("txtSenyuuMen"), {1}},
        {Names("txtUpKai txtUdKai"), {0, 3, 4}},
        {Names("txtSyozaiKai"), {1}},
        {Names("txtKaidate txtTouKosuu"), {1, 3, 4}},
        {Names("cmbSetback txtSetback(0) txtSetback(1)"), {0, 2, 3}},
        {Names("txtRoomNo"), {1, 4}},
        {Names("txtTuboTanka"), {2, 4}},
        {Names("txtNensyuu txtStatus txtRimawari"), {3, 4}},
        {Names("txtZei"), {0, 1, 3, 4}},
        {Names("txtKanrihi txtSyuzenhi"), {1, 4}},
        {Names("txtParking"), {0, 1, 3, 4}},
        {Names("txtParkingPrice"), {1, 4}},
        {Names("txtTochiMen txtShidoMen"), {0, 2, 3, 4}},
        {Names("txtBaruMen txtBaruDir"), {1, 4}},
        {Names("txtToshiplan txtTimoku"), {0, 2, 3, 4}},
        {Names("txtKenpei(0) txtKenpei(1) txtYouseki(0) txtYouseki(1)"), {0, 2, 3, 4}},
        {Names("txtJyouken"), {2, 4}},
        {Names("txtSyakuY txtSyakuM txtSyakuryo txtLimitY txtLimitM"), {0, 2, 3, 4}},
        {Names("txtHeyasuu(0) txtHeyasuu(1) cmbMadori(0) cmbMadori(1) cmbMadoriYobi(0) cmbMadoriYobi(1)"), {0, 1, 4}},
        {Names("txtSyousai txtHeyaKai cmbHeyaKai cmbHeyaType txtHeyaSize pbMadoSet"), {0, 1, 4}},
        {Names("txtKouzou txtTikuY txtTikuM"), {0, 1, 3, 4}},
        {Names("txtKumiai txtKanriKei txtKanriNin txtKanriCorp"), {1, 4}},
        {Names("txtSetsuJyou") + Rows("txtSetsuDir txtFukuin txtSetsuSyu txtSitei txtSetsuMen", 4), {0, 2, 3, 4}},
        {Names("txtBikou"), {3, 4}},
    };
    return layout;
}

// How the window is opened: the list window on a new property, a stored one in the editable or the read-only
// single window, or a stored one whose long texts overflow their boxes.
enum class Opened { NewInList, Stored, ReadOnly, LongTexts };

struct State
{
    const char *name;
    int kind;
    Opened opened;
    bool drawing = false; // a drawing is stored, so its switch shows
};

// What else Tab reaches beside a field, in the windows that show it: the list window on a new property, the
// editable single window on a stored one, the read-only single window. A group stands before or after its field
// and shows only with it.
enum In { New = 1, Edit = 2, Read = 4, Open = New | Edit, All = New | Edit | Read };

struct Beside
{
    const char *field;
    bool before;
    const char *stops;
    int in;
};

In WindowOf(const State &s)
{
    return s.opened == Opened::NewInList ? New : s.opened == Opened::ReadOnly ? Read : Edit;
}

const QList<Beside> &BesideTheFields()
{
    static const QList<Beside> table = {
        {"cmbSyumoku", false, "pbCustom(0)", Open},
        {"cobRank", false, "pbCustom(29)", Open},
        {"fgSyubetu", false, "pbSyubetu(0) pbSyubetu(1) pbSyubetu(2)", Open},
        // The trade-state row under 自社 (class, dates, advertising, must-fill check), the publication level, the
        // portal switch, the page ribbons and the documents.
        {"txtTrain(0)", true, "cobClass", Edit},
        {"txtTrain(0)", true,
         "pbKDate(0) txtKDate(0) pbTDate txtTDate rbnAdPermit RbnHpUp chkRequest rbnBukkenKoukai(0) "
         "rbnBukkenKoukai(1) rbnBukkenKoukai(2) rbnBukkenKoukai(3) rbnPortalUp",
         Open},
        {"txtTrain(0)", true, "rbnSelect(0) rbnSelect(1) rbnSelect(2)", All},
        {"txtTrain(0)", true, "pbDocuments", Edit | Read},
        {"txtCar(2)", false, "pbCustom(1)", Open},
        {"txtSyougaku", true, "pbCustom(2)", Open},
        {"txtGakkuKyori(0)", false, "pbCustom(4)", Open},
        {"txtYubin", false, "pbYubin chkChiban", Open},
        {"txtKakaku", false, "pbHistory", Edit | Read},
        {"txtParking", true, "pbCustom(5)", Open},
        {"txtHeyasuu(1)", true, "pbMadori(1)", Open},
        {"txtGenkyo", true, "pbCustom(21)", Open},
        {"txtBaruMen", false, "pbCustom(6)", Open},
        {"txtKenchikuNo", false, "pbCustom(31)", Open},
        {"cmbChisei", false, "pbCustom(30)", Open},
        {"txtHeyasuu(0)", true, "pbMadori(0)", Open},
        {"cmbMadori(0)", false, "pbCustom(32)", Open},
        {"pbMadoSet", false, "pbMadoClr", Open},
        {"txtKouzou", true, "pbCustom(7)", Open},
        {"txtKoumoku(0)", true, "pbCustom(16)", Open},
        {"txtSetsuJyou", false, "pbCustom(8)", Open},
        {"txtFukuin(0)", false, "pbCustom(12)", Open},
        {"txtGyousya(0)", true, "pbGyousya", All},
        {"txtGyouKeitaiTel(0)", false, "pbURL(0) pbDisp(0)", All},
        {"txtGyouKeitaiTel(1)", false, "pbURL(1) pbDisp(1)", All},
        {"txtGyouKeitaiTel(2)", false, "pbURL(2) pbDisp(2)", All},
        {"txtTantousya", false, "pbTesuu", All},
        {"txtTesuu", false, "pbCustom(20)", Open},
        {"fgTokusyoku", false, "pbTokusyoku(0) pbTokusyoku(1) pbTokusyoku(2)", Open},
        {"txtWebComm", false, "pbTagCall(0) pbWebCopy", All},
        {"txtMobComm", false, "pbTagCall(1) pbMemo", All},
    };
    return table;
}

QStringList BesideField(const State &s, const QString &field, bool before)
{
    QStringList out;
    for (const Beside &b : BesideTheFields())
        if ((b.in & WindowOf(s)) && b.before == before && field == S(b.field))
            out << Names(b.stops);
    return out;
}

// After the fields: the slots' bar (the page buttons, the bulk publication, the drawing and icon switches, the
// thumbnails) and each slot's publication ribbons and tick; in the list window its bar, size buttons and lock and
// the list; then the command bar as the window lays it out, the kind box of the list window, the kind change of
// the editable single window and 種目's list button, which stand above 種目. The number box waits for a number in
// the edit mode only.
QStringList AfterTheFields(const State &s)
{
    const In in = WindowOf(s);
    QStringList out = Names("pbMadoriSlide(0) pbPicSlide(0)");
    if (in != Read)
        out << Rows("pbKokai", 4);
    if (s.drawing)
        out << S("rbnDrawView");
    out << S("chkButtonImage");
    if (in != New)
        out << S("pbThumsList");
    if (in != Read)
        out << Rows("spHP spKaiin chkUpGazou", 11);
    if (in == New)
        return out << Names("pbChange(0) pbChange(1) pbChange(2) pbRefresh pbReset pbSort pbSearch pbQuick "
                            "pbInitialize pbSizeButton(0) pbSizeButton(1) pbSizeButton(2) rbnSizeLock VSFlexGrid1 "
                            "pbOperator(0) pbOperator(1) pbOperator(2) pbOperator(4) pbOperator(6) pbOperator(8) "
                            "pbOperator(10) rbnService pbOperator(12) pbOperator(9) cmbSyubetu pbCustom(3)");
    if (in == Edit)
        return out << Names("pbOperator(12) rbnService pbOperator(10) pbOperator(4) pbOperator(9) pbKindChg "
                            "pbCustom(3)");
    return out << Names("pbOperator(12) rbnService pbOperator(9)");
}

// The fields a walk meets in this state, in the fixed order: those of the kind, without the suggestion lists and
// the overflow boxes (closed), the shared drop-down (it stands in for a field), the station boxes of a new
// property (no line chosen yet) and, in the read-only window, 自社 and the room editing row. Tab's round has the
// other controls among them, each at its place.
QStringList Expected(const State &s, bool tabRound = false)
{
    QStringList skip = Names("lvwBukken lvwAddress lvwGyousya cmbDropDown txtOFTokki txtOFBikou txtOFTokusyoku "
                             "txtOFWebComm txtOFMobComm txtOFMemo");
    for (const KindFields &k : KindLayout())
        if (!k.kinds.contains(s.kind))
            skip << k.fields;
    if (s.opened == Opened::NewInList)
        skip << Names("txtStation(0) txtStation(1) txtStation(2)");
    if (s.opened == Opened::ReadOnly)
        skip << Names("chkAgent txtHeyaKai cmbHeyaKai cmbHeyaType txtHeyaSize pbMadoSet");
    QStringList out;
    for (const QString &n : FixedOrder()) {
        if (skip.contains(n))
            continue;
        if (tabRound)
            out << BesideField(s, n, true);
        out << n;
        if (tabRound)
            out << BesideField(s, n, false);
    }
    if (tabRound)
        out << AfterTheFields(s);
    return out;
}

::testing::AssertionResult SameWalk(const QStringList &walked, const QStringList &expected)
{
    if (walked == expected)
        return ::testing::AssertionSuccess();
    qsizetype at = 0;
    while (at < walked.size() && at < expected.size() && walked[at] == expected[at])
        ++at;
    return ::testing::AssertionFailure() << "step " << at << ": walked " << walked.value(at, S("<end>")).toStdString()
                                         << ", expected " << expected.value(at, S("<end>")).toStdString()
                                         << "\nwalked   " << walked.join(u' ').toStdString() << "\nexpected "
                                         << expected.join(u' ').toStdString();
}

class FocusOrder : public EstWinTest::Fixture
{
protected:
    EstWinTest::Owner owner;
    EstWinTest::PostalStub postal;
    fEstMastEx *w = nullptr;
    qint32 m_stored = 0;
    // Fields a walk reached while their page stayed behind another.
    QStringList behind;

    void SetUp() override
    {
        Fixture::SetUp();
        // The postal lookup takes a row, so Enter in 郵便番号 goes on to 住所1.
        postal.result = 0;
        SysLib::SetPostalSearch(&postal);
        RailLine line;
        line.沿線名 = S("A線");
        RailStation station;
        station.駅名 = S("a0");
        line.Stations = {station};
        gRailLines = {line};
    }
    void TearDown() override
    {
        Fixture::TearDown();
        SysLib::SetPostalSearch(nullptr);
        gRailLines.clear();
        gCurrentSyubetu = 0;
    }
    void Open(const State &s)
    {
        if (s.opened == Opened::NewInList) {
            gCurrentSyubetu = s.kind;
            w = cSingleWindow<fEstMastEx>::Open();
            ASSERT_NE(w, nullptr);
            w->show();
        } else {
            // A stored property with a line and a station in each transport row.
            const qint32 no = ++m_stored;
            StoreProperty(no, s.kind);
            db.Execute(S("UPDATE B_物件 SET 沿線='A線', 沿線表示番号=0, 駅名='a0', 駅表示番号=0, 沿線2='A線', "
                         "沿線表示番号2=0, 駅名2='a0', 駅表示番号2=0, 沿線3='A線', 沿線表示番号3=0, 駅名3='a0', "
                         "駅表示番号3=0 WHERE 物件番号=?"),
                       {no});
            if (s.drawing) {
                cImageObject::Program().SetProgramFolders(gAppPath);
                TestSupport::WriteBytes(gAppPath + S("B_Draw/k%1p3.txt").arg(no), "drawing");
            }
            if (s.opened == Opened::LongTexts) {
                const QString text(200, QLatin1Char('x'));
                db.Execute(S("UPDATE B_物件 SET 特記事項=?, 備考=?, 特色=?, Webコメント=?, 携帯Webコメント=?, メモ=? "
                             "WHERE 物件番号=?"),
                           {text, text, text, text, text, text, no});
            }
            w = new fEstMastEx;
            ASSERT_NE(w->ShowSingle(no, s.opened == Opened::ReadOnly, &owner), -1);
        }
        QApplication::setActiveWindow(w);
        QCoreApplication::processEvents();
        ASSERT_EQ(w->Form().mSyubetu, s.kind);
        // The slots' next look at their files finds the drawing.
        if (s.drawing) {
            ASSERT_TRUE(QTest::qWaitFor([this] { return w->Widgets().W(S("rbnDrawView"))->isVisible(); }));
        }
    }
    // The field the focus stands for: the shared drop-down and the combos laid over a box stand for that box, an
    // overflow box for its field.
    QString FieldOf(QWidget *focus) const
    {
        if (!focus)
            return S("<none>");
        if (focus == w->Widgets().W(S("cmbDropDown")))
            if (QWidget *target = w->FieldEditors().GetDropDownTarget())
                return target->objectName();
        const QString name = focus->objectName();
        if (name.startsWith(QLatin1String("cob")) && name != QLatin1String("cobRank") &&
            name != QLatin1String("cobHiki") && name != QLatin1String("cobClass") && !w->Form().C(name).Tag.isEmpty())
            return w->Form().C(name).Tag;
        if (name.startsWith(QLatin1String("txtOF")))
            return S("txt") + name.mid(5);
        return name;
    }
    // Whether the field stands on the detail page whose ribbon is down (or on no page).
    bool PageInFront(const QString &field) const
    {
        QWidget *f = w->Widgets().W(field);
        for (int page = 0; page < 3; ++page)
            if (f && w->Widgets().W(S("frBukken(%1)").arg(page))->isAncestorOf(f))
                return w->Widgets().As<cRibbon>(S("rbnSelect(%1)").arg(page))->Value();
        return true;
    }
    // Clicks a field, turning first to its page.
    void ClickField(const char *name)
    {
        QWidget *f = w->Widgets().W(S(name));
        for (int page = 0; page < 3 && !f->isVisible(); ++page)
            QTest::mouseClick(w->Widgets().W(S("rbnSelect(%1)").arg(page)), Qt::LeftButton);
        QTest::mouseClick(f, Qt::LeftButton, {}, QPoint(4, f->height() / 2));
        QCoreApplication::processEvents();
    }
    // Presses the key into the focused control until the focus reaches the field named last, and gives the fields
    // met after the start. Enter walks a check list's items, which count once; keyAt may give another key for a
    // field (the way a user goes on past a field that keeps its own Enter).
    QStringList Walk(Qt::Key key, Qt::KeyboardModifiers mods, const QString &last,
                     const std::function<Qt::Key(const QString &field)> &keyAt = {})
    {
        QStringList met;
        for (int i = 0; i < 600; ++i) {
            QWidget *focus = QApplication::focusWidget();
            if (!focus)
                break;
            const Qt::Key k = keyAt ? keyAt(FieldOf(focus)) : key;
            QTest::keyClick(focus, k, mods);
            QCoreApplication::processEvents();
            const QString now = FieldOf(QApplication::focusWidget());
            if (!PageInFront(now))
                behind << now;
            if (met.isEmpty() || met.last() != now || key != Qt::Key_Return || !now.startsWith(QLatin1String("fg")))
                met << now;
            if (now == last || met.size() > 400)
                break;
        }
        return met;
    }
};

const State kStates[] = {
    {"売戸建, new", 0, Opened::NewInList},
    {"売マンション, new", 1, Opened::NewInList},
    {"売土地, new", 2, Opened::NewInList},
    {"建物全部, new", 3, Opened::NewInList},
    {"建物一部, new", 4, Opened::NewInList},
    {"売戸建 stored, with lines and a drawing", 0, Opened::Stored, true},
    {"建物一部 stored, read only", 4, Opened::ReadOnly},
    {"建物全部 stored, long texts", 3, Opened::LongTexts},
};
} // namespace

// Tab from 種目 goes once round every field the state shows and back to 種目, the check lists included, each field's
// page coming to the front, and the other controls the state lets the user work at their places; Shift+Tab goes
// the same way back. In the edit mode waiting for a number the round goes from the number box over the controls
// still on and back to it.
TEST_F(FocusOrder, TabAndShiftTabGoRoundEveryFieldOfTheKind)
{
    for (const State &s : kStates) {
        SCOPED_TRACE(s.name);
        Open(s);
        const QStringList order = Expected(s, true);
        ClickField("cmbSyumoku");
        ASSERT_EQ(FieldOf(QApplication::focusWidget()), S("cmbSyumoku"));
        EXPECT_TRUE(SameWalk(Walk(Qt::Key_Tab, {}, S("cmbSyumoku")), order.mid(1) << order.first()));
        EXPECT_TRUE(
            SameWalk(Walk(Qt::Key_Tab, Qt::ShiftModifier, S("cmbSyumoku")), Reversed(order.mid(1)) << order.first()));
        EXPECT_TRUE(behind.isEmpty()) << behind.join(u' ').toStdString();
        EXPECT_TRUE(Script().History().isEmpty()) << Script().Texts().join(S(" | ")).toStdString();
        w->close();
        EstWinTest::Settle();
    }

    Open(kStates[0]);
    QTest::mouseClick(w->Widgets().W(S("pbOperator(1)")), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(FieldOf(QApplication::focusWidget()), S("txtBukkenNo"));
    const QStringList waiting = Names(
        "pbCustom(3) pbCustom(0) pbCustom(29) chkRequest rbnSelect(0) rbnSelect(1) rbnSelect(2) pbCustom(1) "
        "pbCustom(2) "
        "pbCustom(4) pbCustom(5) pbMadori(1) pbCustom(21) pbCustom(31) pbCustom(30) pbMadori(0) pbCustom(32) "
        "pbCustom(7) "
        "pbCustom(16) pbCustom(8) pbCustom(12) pbGyousya pbURL(0) pbDisp(0) pbURL(1) pbDisp(1) pbURL(2) pbDisp(2) "
        "pbTesuu "
        "pbCustom(20) pbMemo pbMadoriSlide(0) pbPicSlide(0) chkButtonImage pbChange(0) pbChange(1) pbChange(2) "
        "pbRefresh "
        "pbReset pbSort pbSearch pbQuick pbInitialize pbSizeButton(0) pbSizeButton(1) pbSizeButton(2) rbnSizeLock "
        "VSFlexGrid1 pbOperator(0) pbOperator(1) pbOperator(2) pbOperator(6) pbOperator(8) pbOperator(10) rbnService "
        "pbOperator(12) pbOperator(9) txtBukkenNo");
    EXPECT_TRUE(SameWalk(Walk(Qt::Key_Tab, {}, S("txtBukkenNo")), waiting));
    EXPECT_TRUE(SameWalk(Walk(Qt::Key_Tab, Qt::ShiftModifier, S("txtBukkenNo")),
                         Reversed(waiting.mid(0, waiting.size() - 1)) << waiting.last()));
    w->close();
    EstWinTest::Settle();
}

// Enter from 種目 walks the same fields, each check list through its items, and メモ goes back to 種目. 追加 takes
// Enter as its own press (a room added to 詳細), so the walk goes on past it by Tab, which stops on 削除 beside it
// first, as it does past 郵便番号 in the read-only window, where Enter looks nothing up and stays.
TEST_F(FocusOrder, EnterWalksEveryFieldOfTheKind)
{
    for (const State &s : kStates) {
        SCOPED_TRACE(s.name);
        Open(s);
        QStringList order = Expected(s);
        if (const qsizetype add = order.indexOf(S("pbMadoSet")); add >= 0)
            order.insert(add + 1, S("pbMadoClr"));
        const bool readOnly = s.opened == Opened::ReadOnly;
        ClickField("cmbSyumoku");
        EXPECT_TRUE(SameWalk(Walk(Qt::Key_Return, {}, S("cmbSyumoku"),
                                  [readOnly](const QString &field) {
                                      return field == S("pbMadoSet") || field == S("pbMadoClr") ||
                                                     (readOnly && field == S("txtYubin"))
                                                 ? Qt::Key_Tab
                                                 : Qt::Key_Return;
                                  }),
                             order.mid(1) << order.first()));
        EXPECT_TRUE(behind.isEmpty()) << behind.join(u' ').toStdString();
        EXPECT_TRUE(Script().History().isEmpty()) << Script().Texts().join(S(" | ")).toStdString();
        w->close();
        EstWinTest::Settle();
    }
}

// Shift+Enter from each field, reached as Tab reaches it: the field before it, skipping what the state hides. The
// fields with their own Enter go where it goes: 種目 and the fields the shared drop-down serves on to the next
// field, メモ to 種目, 郵便番号 to 住所1 after its lookup (in the read-only window nowhere: no drop-down opens there,
// and 郵便番号 looks nothing up). An open long-text box goes back from its field, メモ's too, but 特色's to the
// 特色 field, which opens it again. 追加 is pressed by it and is left out here.
TEST_F(FocusOrder, ShiftEnterFromEachFieldGoesWhereItsPartSays)
{
    const QStringList dropDown =
        Names("txtBusStpSyu txtSyougaku txtChuugaku txtBusStp txtStatus txtZei txtParking txtHeyasuu(0) txtHeyasuu(1) "
              "txtGenkyo txtHikiJiki txtHikiY txtHikiM txtTikuM txtLimitM txtTikuY txtLimitY txtKeisoku txtBaruDir "
              "txtKokudo txtToshiplan txtTimoku txtYouto(0) txtYouto(1) txtKenri txtJyouken txtHeyaSize txtKouzou "
              "txtKaidate txtUpKai txtUdKai txtSyozaiKai txtHeyaKai txtSetsuJyou txtKumiai txtKanriKei txtKanriNin "
              "txtTorihiki txtTorihikiGyou txtTesuuTani") +
        Rows("txtSetsuDir txtSetsuSyu txtSitei txtKoumoku", 4);
    for (const State &s : kStates) {
        SCOPED_TRACE(s.name);
        Open(s);
        const QStringList order = Expected(s);
        const bool readOnly = s.opened == Opened::ReadOnly, longTexts = s.opened == Opened::LongTexts;
        QStringList wrong;
        for (qsizetype i = 0; i < order.size(); ++i) {
            const QString &field = order.at(i);
            if (field == S("pbMadoSet"))
                continue;
            QString want = order.at((i + order.size() - 1) % order.size());
            if (field == S("cmbSyumoku") || (!readOnly && dropDown.contains(field)))
                want = order.at((i + 1) % order.size());
            else if (field == S("txtMemo") && !longTexts)
                want = S("cmbSyumoku");
            else if (field == S("txtTokusyoku") && longTexts)
                want = field;
            else if (field == S("txtYubin"))
                want = readOnly ? field : S("txtAddress1");
            w->Widgets().W(field)->setFocus(Qt::TabFocusReason);
            QCoreApplication::processEvents();
            QWidget *from = QApplication::focusWidget();
            if (FieldOf(from) != field) {
                wrong << field + S(": not reached, ") + FieldOf(from);
                continue;
            }
            QTest::keyClick(from, Qt::Key_Return, Qt::ShiftModifier);
            QCoreApplication::processEvents();
            if (const QString now = FieldOf(QApplication::focusWidget()); now != want)
                wrong << field + S(" went to ") + now + S(", not ") + want;
        }
        EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString();
        EXPECT_TRUE(Script().History().isEmpty()) << Script().Texts().join(S(" | ")).toStdString();
        w->close();
        EstWinTest::Settle();
    }
}

// By the keys alone: Tab to a ribbon and Space presses it as a click does, and the focus stays on it (a page ribbon
// sends it to the page's first field, as its click does): the advertising and HP switches with the HP question, a
// publication level, the portal switch, a page, a photo's HP publication, the list's size lock and the reception
// switch.
TEST_F(FocusOrder, SpaceOnARibbonReachedByTabPressesItAsAClickDoes)
{
    Open(kStates[0]);
    cEstFormState &f = w->Form();
    cEstWidgets &ws = w->Widgets();
    // Tab (Shift+Tab when back) from the control named, the presses it takes to the ribbon, and Space there.
    const auto press = [&](const char *from, int presses, const char *ribbon, bool back = false) {
        ws.W(S(from))->setFocus(Qt::TabFocusReason);
        const QStringList walked = back ? TestSupport::TabWalk(presses, true) : TestSupport::TabWalk(presses);
        if (walked.value(presses - 1) != S(ribbon))
            return ::testing::AssertionFailure() << "walked " << walked.join(u' ').toStdString();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCoreApplication::processEvents();
        return ::testing::AssertionSuccess();
    };
    const auto focused = [this] { return FieldOf(QApplication::focusWidget()); };

    ASSERT_TRUE(press("chkAgent", 5, "rbnAdPermit"));
    EXPECT_TRUE(f.Checked(S("rbnAdPermit")));
    EXPECT_EQ(f.Text(S("rbnAdPermit")), S("広告可"));
    EXPECT_EQ(focused(), S("rbnAdPermit"));

    Script().Expect(S("全ての画像を公開に設定しますか？"), Mb::Yes);
    ASSERT_TRUE(press("rbnAdPermit", 1, "RbnHpUp"));
    EXPECT_TRUE(f.Checked(S("RbnHpUp")));
    EXPECT_TRUE(Script().Unused().isEmpty());
    EXPECT_EQ(focused(), S("RbnHpUp"));

    ASSERT_TRUE(press("RbnHpUp", 3, "rbnBukkenKoukai(1)"));
    EXPECT_TRUE(f.Checked(S("rbnBukkenKoukai(1)")));
    EXPECT_FALSE(f.Checked(S("rbnBukkenKoukai(0)")));
    EXPECT_EQ(focused(), S("rbnBukkenKoukai(1)"));

    ASSERT_TRUE(press("rbnBukkenKoukai(1)", 3, "rbnPortalUp"));
    EXPECT_TRUE(f.Checked(S("rbnPortalUp")));
    EXPECT_EQ(f.Text(S("rbnPortalUp")), S("ﾎﾟｰﾀﾙ公開"));
    EXPECT_EQ(focused(), S("rbnPortalUp"));

    ASSERT_TRUE(press("rbnPortalUp", 2, "rbnSelect(1)"));
    EXPECT_TRUE(ws.As<cRibbon>(S("rbnSelect(1)"))->Value());
    EXPECT_FALSE(ws.As<cRibbon>(S("rbnSelect(0)"))->Value());
    EXPECT_EQ(focused(), S("txtKokudo"));
    EXPECT_TRUE(PageInFront(S("txtKokudo")));

    // The first photo's HP publication, pressed for a new property, is released.
    ASSERT_TRUE(press("txtMemo", 20, "spHP(4)"));
    EXPECT_FALSE(f.Checked(S("spHP(4)")));
    EXPECT_EQ(f.Text(S("spHP(4)")), S("非公開"));
    EXPECT_FALSE(f.Slots.mPhotoKokai[0][0]);
    EXPECT_EQ(focused(), S("spHP(4)"));

    ASSERT_TRUE(press("VSFlexGrid1", 1, "rbnSizeLock", true));
    EXPECT_TRUE(f.Checked(S("rbnSizeLock")));
    EXPECT_EQ(focused(), S("rbnSizeLock"));

    ASSERT_TRUE(press("pbOperator(10)", 1, "rbnService"));
    EXPECT_TRUE(ws.As<cRibbon>(S("rbnService"))->Value());
    EXPECT_TRUE(ws.As<cRibbon>(S("rbnDrawView"))->Value());
    EXPECT_EQ(focused(), S("rbnService"));
    EXPECT_TRUE(Script().Unexpected().isEmpty()) << Script().Texts().join(S(" | ")).toStdString();

    w->close();
    EstWinTest::Settle();
}

// By the keys alone: the command bar stands above the record, so Shift+Tab from 種目 reaches it past 種目's list
// button and the kind; Space on 登録 stores the new property as its click does. Enter on 新規 reached by Tab over a
// begun record asks first, and answered No leaves the record and the user on 新規, not on no control at all.
// With no railway line stored, the notice under the transport rows offers 沿線マスタを開く: Tab reaches it at its place,
// after the last row's minutes by car and before the rows' list button, Space opens the railway master, and
// Shift+Tab comes back over it.
TEST_F(FocusOrder, TabReachesTheRailwayMasterButtonOfTheNoLineNotice)
{
    int opened = 0;
    cRailNotice::Opener() = [&](QWidget *) { ++opened; };
    gRailLines.clear();
    Open(kStates[0]);
    ClickField("txtCar(2)");
    ASSERT_EQ(FieldOf(QApplication::focusWidget()), S("txtCar(2)"));
    EXPECT_EQ(TestSupport::TabWalk(1), Names("pbRailMaster"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(TestSupport::TabWalk(1), Names("pbCustom(1)"));
    EXPECT_EQ(TestSupport::TabWalk(1, true), Names("pbRailMaster"));
    TestSupport::TabWalk(1, true);
    EXPECT_EQ(FieldOf(QApplication::focusWidget()), S("txtCar(2)"));
    cRailNotice::Opener() = {};
    w->close();
    EstWinTest::Settle();
}

TEST_F(FocusOrder, ACommandReachedByTabRunsFromTheKeysAsItsClickDoes)
{
    Open(kStates[0]);
    cEstWidgets &ws = w->Widgets();
    ClickField("txtBukken");
    QTest::keyClicks(QApplication::focusWidget(), S("Key house"));
    ws.W(S("cmbSyumoku"))->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(TestSupport::TabWalk(9, true),
              Names("pbCustom(3) cmbSyubetu pbOperator(9) pbOperator(12) rbnService pbOperator(10) pbOperator(8) "
                    "pbOperator(6) pbOperator(4)"));
    ASSERT_EQ(QApplication::focusWidget(), ws.W(S("pbOperator(4)")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QCoreApplication::processEvents();
    EXPECT_EQ(db.Scalar(S("SELECT 物件名 FROM B_物件")).toString(), S("Key house"));
    EXPECT_EQ(FieldOf(QApplication::focusWidget()), S("cmbSyumoku"));

    // The window stands on a new property again; another is begun.
    ASSERT_EQ(w->Form().Text(S("txtBukken")), QString());
    ClickField("txtBukken");
    QTest::keyClicks(QApplication::focusWidget(), S("Next"));
    ws.W(S("VSFlexGrid1"))->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(TestSupport::TabWalk(1), Names("pbOperator(0)"));
    Script().Expect(S("変更内容未登録"), Mb::No);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Script().Unused().isEmpty());
    EXPECT_EQ(w->Form().Text(S("txtBukken")), S("Next"));
    EXPECT_EQ(QApplication::focusWidget(), ws.W(S("pbOperator(0)")));
    EXPECT_TRUE(Script().Unexpected().isEmpty()) << Script().Texts().join(S(" | ")).toStdString();
    w->close();
    EstWinTest::Settle();
}
