// The building record's field input: Enter moves over the coded boxes, the shared drop-down and its year check,
// the list buttons, the transport combos, the suggestion lists, the pop-out editors, the postal search and the
// labels.
#include "buildings/TouSave.h"
#include "buildings/cTouSettings.h"
#include "buildings/support/TouFixture.h"
#include "buildings/windows/cTouFieldEditors.h"
#include "buildings/windows/fTouMast.h"
#include "contracts/EstNeighbours.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/IniFile.h"
#include "core/TvFile.h"
#include "data/MasterTables.h"
#include "support/BuildingWindows.h"
#include "support/KeyWalk.h"
#include "ui/IPostalSearch.h"
#include "ui/SysLibForms.h"
#include "ui/cGridView.h"
#include "ui/cOFTextHelper.h"
#include "ui/cRailNotice.h"
#include "ui/cRibbon.h"
#include "ui/cSuggestionFill.h"
#include "ui/cTabOrder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTest>
#include <QTreeWidget>

using namespace TouTest;
using TestSupport::Reversed;

namespace {
struct FakeRankMast : IEstRankMast
{
    QString title;
    int mode = -1;
    bool sort = true;
    std::function<void()> edit;
    void SubLoad(const QString &t, int m, bool s, QComboBox *, QComboBox *) override
    {
        title = t;
        mode = m;
        sort = s;
        if (edit)
            edit();
    }
};

struct FakePostal : IPostalSearch
{
    bool choose = false;
    QString gotCode, gotAddress, table;
    qint16 type = 0;
    qint32 PostSearch(QString &code, QString &address, const QString &tableName, qint32, qint32, qint16 callType,
                      qint16) override
    {
        gotCode = code;
        gotAddress = address;
        table = tableName;
        type = callType;
        if (!choose)
            return 1;
        code = S("1000001");
        address = S("東京都千代田区千代田");
        return 0;
    }
};

struct TouFieldInput : ::testing::Test
{
    cDatabase db = Db();
    NoCaller caller;
    fTouMast *w = nullptr;

    void SetUp() override { PrepareKinds(); }
    void TearDown() override
    {
        EstNeighbours().rankMast = nullptr;
        SysLib::SetPostalSearch(nullptr);
        gRailLines.clear();
        if (fTouMast *open = cSingleWindow<fTouMast>::Existing()) {
            TestSupport::AllowUnexpectedPrompts();
            delete open;
        }
        Settle();
    }
    void Open(int kind = 0, qint32 touNo = 0, int mode = 0)
    {
        gCurrentSyubetu = kind;
        qint32 b = 0, t = touNo;
        w = fTouMast::SubLoad(&caller, b, t, mode, S("SELECT caller"));
        ASSERT_TRUE(w);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    QLineEdit *Box(const char *name) const { return w->As<QLineEdit>(S(name)); }
    QComboBox *Drop() const { return w->As<QComboBox>(S("cmbDropDown")); }
    QWidget *Focus() const { return QApplication::focusWidget(); }
    QString Served() const
    {
        QLineEdit *b = w->Editors().GetDropDownTarget();
        return Focus() == Drop() && b ? b->objectName() : QString();
    }
    void Enter(QWidget *at, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(at, Qt::Key_Return, mods); }
};

TEST_F(TouFieldInput, EnterMovesOverHiddenFieldsAndTheItemComboGoesForward)
{
    Open(0);
    Click(w, S("rbnSelect(1)"));
    Box("txtKenchikuNo")->setFocus();
    Enter(Box("txtKenchikuNo"), Qt::ShiftModifier);
    EXPECT_EQ(Served(), S("txtTimoku"));

    // The item combo moves on with Shift+Enter too: the first line box is served by its combo.
    Click(w, S("rbnSelect(0)"));
    QWidget *item = w->W(S("cmbSyumoku"));
    item->setFocus();
    Enter(item, Qt::ShiftModifier);
    auto *train = w->As<QComboBox>(S("cobTrain"));
    EXPECT_EQ(Focus(), train);
    EXPECT_EQ(w->Editors().ComboTarget(train), Box("txtTrain(0)"));

    // The station combo takes no typed character, no paste; Backspace works. (A new record's station boxes wait
    // for a line.)
    Box("txtStation(0)")->setEnabled(true);
    Box("txtStation(0)")->setText(S("東京"));
    Box("txtStation(0)")->setFocus();
    auto *station = w->As<QComboBox>(S("cobStation"));
    ASSERT_EQ(Focus(), station);
    Type(station, S("a"));
    QApplication::clipboard()->setText(S("xyz"));
    QTest::keyClick(station, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(station->currentText(), S("東京"));
    QTest::keyClick(station, Qt::Key_Backspace);
    EXPECT_EQ(station->currentText(), S("東"));
}

// The keyboard's path through both record pages, by Tab, Shift+Tab, Enter and Shift+Enter: each step names the field
// the focus is on (through the editor standing in for it) and the page in front. The move past the last field of a
// page goes on to the first field of the other and brings that page to the front. Tab also stops where they stand on
// every other control a user works, which Enter passes over: 種目's list button and the page ribbons right of 種目,
// each button beside its field on the pages; below the record the member bar (the number box, its commands, the
// class ribbons, the select-all and the layout reset) and the member list, then the building list's bar and the
// list; then the command bar and the kind above the record, and the building number, the one input of a window
// waiting for a number, before 種目.
TEST_F(TouFieldInput, TheKeysWalkBothPagesInTheRecordsOrder)
{
    FakePostal postal; // Enter in 郵便番号 runs its search, which ends there without a choice
    SysLib::SetPostalSearch(&postal);
    const QStringList page0 = {
        S("txtTrain(0)"),  S("txtBus(0)"),   S("txtWalk(0)"),  S("txtCar(0)"),   S("txtTrain(1)"), S("txtBus(1)"),
        S("txtWalk(1)"),   S("txtCar(1)"),   S("txtTrain(2)"), S("txtBus(2)"),   S("txtWalk(2)"),  S("txtCar(2)"),
        S("txtBusStpSyu"), S("txtBusStpNm"), S("txtBusStp"),   S("txtBusStpTm"), S("txtBusStpDs"), S("txtBukkenName"),
        S("txtFuri"),      S("txtYubin"),    S("txtAddress1"), S("txtAddress2")};
    // Kind 4 shows every field of the second page.
    const QStringList page1 = {S("txtKokudo"),   S("txtToshiplan"), S("txtTimoku"),   S("txtKenchikuNo"),
                               S("txtYouto(0)"), S("txtYouto(1)"),  S("txtKenri"),    S("txtKouzou"),
                               S("txtTikuY"),    S("txtTikuM"),     S("txtKaidate"),  S("txtTouKosuu"),
                               S("txtKumiai"),   S("txtKanriKei"),  S("txtKanriNin"), S("txtKanriCorp"),
                               S("txtTorihiki"), S("txtBikou"),     S("txtMemo")};
    QStringList ring;
    for (const QString &f : page0)
        ring << f + S("@0");
    for (const QString &f : page1)
        ring << f + S("@1");
    // 種目 lies above the pages: the page of the field before it stays in front.
    ring << S("cmbSyumoku@1");
    QStringList back;
    for (qsizetype i = ring.size() - 2; i >= 0; --i)
        back << ring.at(i);
    back << S("cmbSyumoku@0");
    // Tab's round: the other controls at their places, each named with the page in front when the walk reaches it.
    const auto on = [](const QStringList &names, const char *page) {
        QStringList out;
        for (const QString &n : names)
            out << n + S(page);
        return out;
    };
    const auto names = [](const char *spaced) { return S(spaced).split(u' ', Qt::SkipEmptyParts); };
    const QHash<QString, QStringList> beside = {{S("txtCar(2)"), {S("pbCustom(1)")}},
                                                {S("txtYubin"), {S("pbYubin")}},
                                                {S("txtKenri"), {S("pbCustom(3)")}},
                                                {S("txtKouzou"), {S("pbCustom(2)")}},
                                                {S("txtMemo"), {S("pbTagCall(0)")}}};
    const auto withButtons = [&](const QStringList &fields, const char *page) {
        QStringList out;
        for (const QString &f : fields)
            out << on(QStringList{f} + beside.value(f), page);
        return out;
    };
    const QStringList top = on(names("pbCustom(0) rbnSelect(0) rbnSelect(1)"), "@0");
    const QStringList below =
        names("txtBukkenNo pbBukkenAdd pbSearch pbBukkenOut rbnChange(0) rbnChange(1) rbnChange(2) RbnAllSend "
              "pbInitialize(1) VSFlexGrid1 txtSearch pbSearchName chkButtonImage pbInitialize(0) pbSizeButton(0) "
              "pbSizeButton(1) pbSizeButton(2) rbnSizeLock VSFlexGrid2 pbOperator(0) pbOperator(1) pbOperator(2) "
              "pbOperator(4) pbOperator(5) cmbSyubetu");
    const QStringList pages = withButtons(page0, "@0") + withButtons(page1, "@1");
    const QStringList tabRing = top + pages + on(below, "@1") << S("cmbSyumoku@1");
    const QStringList tabBack = Reversed(on(below, "@0")) + Reversed(pages) + Reversed(top) << S("cmbSyumoku@0");
    // Waiting for a building number the record's boxes, the member bar's inputs and the record commands are off,
    // the buttons beside the fields, the lists, their layout controls and the other commands aside; the round comes
    // back to the number.
    const QStringList waiting =
        names("pbCustom(0)@0 rbnSelect(0)@0 rbnSelect(1)@0 pbCustom(1)@0 pbCustom(3)@1 pbCustom(2)@1 pbInitialize(1)@1 "
              "VSFlexGrid1@1 chkButtonImage@1 pbInitialize(0)@1 pbSizeButton(0)@1 pbSizeButton(1)@1 "
              "pbSizeButton(2)@1 rbnSizeLock@1 VSFlexGrid2@1 pbOperator(0)@1 pbOperator(1)@1 pbOperator(4)@1 "
              "pbOperator(5)@1 txtTouNo@1");
    const QStringList waitingBack =
        names("pbOperator(5)@0 pbOperator(4)@0 pbOperator(1)@0 pbOperator(0)@0 VSFlexGrid2@0 rbnSizeLock@0 "
              "pbSizeButton(2)@0 pbSizeButton(1)@0 pbSizeButton(0)@0 pbInitialize(0)@0 chkButtonImage@0 VSFlexGrid1@0 "
              "pbInitialize(1)@0 pbCustom(2)@1 pbCustom(3)@1 pbCustom(1)@0 rbnSelect(1)@0 rbnSelect(0)@0 "
              "pbCustom(0)@0 txtTouNo@0");

    const struct
    {
        const char *name;
        int kind, page;
        const char *start;
        int key;
        Qt::KeyboardModifiers mods;
        QStringList walk;
        int mode = 0;
    } rows[] = {
        {"Tab around the record", 4, 0, "cmbSyumoku", Qt::Key_Tab, {}, tabRing},
        {"Shift+Tab around the record", 4, 0, "cmbSyumoku", Qt::Key_Backtab, Qt::ShiftModifier, tabBack},
        {"Tab while waiting for a number", 4, 0, "txtTouNo", Qt::Key_Tab, {}, waiting, 1},
        {"Shift+Tab while waiting for a number", 4, 0, "txtTouNo", Qt::Key_Backtab, Qt::ShiftModifier, waitingBack, 1},
        {"Enter from the address over to the second page",
         4,
         0,
         "txtAddress1",
         Qt::Key_Return,
         {},
         ring.mid(page0.size() - 1, page1.size() + 3) + ring.mid(0, page0.size() - 2)},
        {"Enter in 種目 with 項目２ in front", 4, 1, "cmbSyumoku", Qt::Key_Return, {}, {S("txtTrain(0)@0")}},
        {"a flat: Tab from the address",
         1,
         0,
         "txtAddress2",
         Qt::Key_Tab,
         {},
         {S("txtKokudo@1"), S("txtKenchikuNo@1"), S("txtYouto(0)@1")}},
        {"a flat: Shift+Tab from 国土法届",
         1,
         1,
         "txtKokudo",
         Qt::Key_Backtab,
         Qt::ShiftModifier,
         {S("txtAddress2@0"), S("txtAddress1@0")}},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        Open(r.kind, 0, r.mode);
        Click(w, S(r.page == 0 ? "rbnSelect(0)" : "rbnSelect(1)"));
        w->W(S(r.start))->setFocus();
        QApplication::processEvents();
        const auto named = [this](const QWidget *f) {
            const QString tag = f ? f->property("Tag").toString() : QString();
            const QString field = tag.startsWith(u"txt") ? tag : TestSupport::FocusName(f);
            return field + (w->W(S("frTou(0)"))->isVisible() ? S("@0") : S("@1"));
        };
        const QStringList walked = TestSupport::KeyWalk(r.key, r.mods, int(r.walk.size()), named);
        EXPECT_EQ(walked.join(u' ').toStdString(), r.walk.join(u' ').toStdString());
        delete w;
        Settle();
    }

    // A line chosen puts its station box in the path, by Tab and by Enter.
    db.Execute(S("INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示順位, レインズ沿線番号) VALUES (33, 'C線', 0, '')"));
    db.Execute(S("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順位, レインズ駅番号, HP表示) VALUES "
                 "(33, 301, 'c1', 0, '', 0)"));
    Open(0);
    Click(w, S("rbnSelect(0)"));
    for (int key : {int(Qt::Key_Tab), int(Qt::Key_Return)}) {
        Box("txtTrain(0)")->setFocus();
        TestSupport::chooseInList(w->As<QComboBox>(S("cobTrain")), S("C線"));
        EXPECT_EQ(TestSupport::KeyWalk(key, {}, 2, [](const QWidget *f) { return f->property("Tag").toString(); }),
                  (QStringList{S("txtStation(0)"), S("txtBus(0)")}));
    }
}

// With no railway line stored, the notice under the transport rows offers 沿線マスタを開く: Tab reaches it after the
// last row's minutes by car and before the rows' list button, Space opens the railway master, and Shift+Tab comes
// back over it.
TEST_F(TouFieldInput, TabReachesTheRailwayMasterButtonOfTheNoLineNotice)
{
    int opened = 0;
    cRailNotice::Opener() = [&](QWidget *) { ++opened; };
    gRailLines.clear();
    Open(4);
    // The click hands the box to the list that edits it.
    QTest::mouseClick(Box("txtCar(2)"), Qt::LeftButton);
    QWidget *field = Focus();
    ASSERT_TRUE(field);
    EXPECT_EQ(TestSupport::TabWalk(1), QStringList{S("pbRailMaster")});
    QTest::keyClick(Focus(), Qt::Key_Space);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(TestSupport::TabWalk(1), QStringList{S("pbCustom(1)")});
    EXPECT_EQ(TestSupport::TabWalk(1, true), QStringList{S("pbRailMaster")});
    TestSupport::TabWalk(1, true);
    EXPECT_EQ(Focus(), field);
    cRailNotice::Opener() = {};
}

TEST_F(TouFieldInput, ShiftEnterFromTheCheckNumberSkipsTheHiddenCodesOfAFlat)
{
    Open(1);
    Click(w, S("rbnSelect(1)"));
    Box("txtKenchikuNo")->setFocus();
    Enter(Box("txtKenchikuNo"), Qt::ShiftModifier);
    EXPECT_EQ(Served(), S("txtKokudo"));
}

TEST_F(TouFieldInput, TheDropDownServesItsBoxAndWritesBack)
{
    // Kind 4 shows every coded field.
    Open(4);
    Click(w, S("rbnSelect(0)"));
    // Focusing 国土法届出 brings the second page forward.
    w->Editors().CodedBox_GotFocus(Box("txtKokudo"));
    EXPECT_TRUE(w->W(S("frTou(1)"))->isVisible());
    EXPECT_FALSE(w->W(S("frTou(0)"))->isVisible());

    Box("txtYouto(1)")->setFocus();
    ASSERT_EQ(Served(), S("txtYouto(1)"));
    EXPECT_EQ(Drop()->count(), 14);
    EXPECT_EQ(Drop()->itemText(0), QString());
    EXPECT_EQ(Drop()->itemText(8), S("近隣商業地域"));
    EXPECT_FALSE(Box("txtYouto(1)")->isVisible());
    EXPECT_EQ(w->TabOrder().TabIndexOf(Drop()), w->TabOrder().TabIndexOf(Box("txtYouto(0)")) + 1);
    Type(Drop(), S("近隣商業"));
    Box("txtKenri")->setFocus();
    EXPECT_EQ(Box("txtYouto(1)")->text(), S("近隣商業"));
    EXPECT_TRUE(Box("txtYouto(1)")->isVisible());
    EXPECT_EQ(Served(), S("txtKenri"));

    // 管理人状況 has no limit, 取引態様 takes 50.
    Box("txtKanriNin")->setFocus();
    Type(Drop(), QString(60, QChar(u'a')));
    Box("txtTorihiki")->setFocus();
    EXPECT_EQ(Box("txtKanriNin")->text().size(), 60);
    Type(Drop(), QString(51, QChar(u'b')));
    Box("txtKumiai")->setFocus();
    EXPECT_EQ(Box("txtTorihiki")->text().size(), 50);

    // Enter in 管理形態's drop-down (with Shift too) moves to 管理人状況.
    Box("txtKanriKei")->setFocus();
    Drop()->setEditText(S("自主管理"));
    Enter(Drop(), Qt::ShiftModifier);
    EXPECT_EQ(Served(), S("txtKanriNin"));
    EXPECT_EQ(Box("txtKanriKei")->text(), S("自主管理"));

    // The empty first entry empties the field.
    Drop()->setCurrentIndex(0);
    Box("txtKumiai")->setFocus();
    EXPECT_EQ(Box("txtKanriNin")->text(), QString());
}

TEST_F(TouFieldInput, BuiltYearListAndChecks)
{
    Clock::Set(QDateTime(QDate(2031, 4, 1), QTime(9, 0)));
    Open(0);
    Click(w, S("rbnSelect(1)"));
    Box("txtTikuY")->setFocus();
    ASSERT_EQ(Served(), S("txtTikuY"));
    ASSERT_EQ(Drop()->count(), 52);
    EXPECT_EQ(Drop()->itemText(1), S("R23  | 2041"));
    EXPECT_EQ(Drop()->itemText(51), S("H04  | 1992"));
    const int r01 = Drop()->findText(S("R01  | 2019"));
    EXPECT_GT(r01, 0);
    EXPECT_EQ(Drop()->itemText(r01 + 1), S("H31  | 2019"));

    const struct
    {
        const char *typed, *kept;
    } passes[] = {{"1990", "H02"}, {"s45", "S45"}, {"R5", "R05"}, {"1926", "S01"}};
    for (const auto &c : passes) {
        Box("txtTikuY")->setFocus();
        Drop()->setEditText(QString());
        Type(Drop(), S(c.typed));
        Enter(Drop());
        EXPECT_EQ(Box("txtTikuY")->text(), S(c.kept)) << c.typed;
        EXPECT_EQ(Served(), S("txtTikuM")) << c.typed;
    }

    // A refusal keeps the focus and the text, by Enter and by leaving alike.
    Box("txtTikuY")->setFocus();
    Drop()->setEditText(S("H32"));
    TestSupport::Script().Expect(S("西暦で入力する場合は 2005 、和暦で入力する場合は H17 としてください。"), Mb::OK);
    Enter(Drop());
    EXPECT_EQ(Served(), S("txtTikuY"));
    EXPECT_EQ(Drop()->currentText(), S("H32"));
    TestSupport::Script().Expect(S("H17 のように、元号を先頭に付けてください。"), Mb::OK);
    Drop()->setEditText(S("M40"));
    Box("txtKaidate")->setFocus();
    Settle();
    EXPECT_EQ(Served(), S("txtTikuY"));
    TestSupport::Script().Expect(S("和暦に変換できません。"), Mb::OK);
    Drop()->setEditText(S("1900"));
    Enter(Drop());
    EXPECT_EQ(Served(), S("txtTikuY"));
    const auto &seen = TestSupport::Script().History();
    ASSERT_GE(seen.size(), 3);
    EXPECT_EQ(seen[seen.size() - 3].title, S("入力エラー"));
    EXPECT_EQ(seen[seen.size() - 3].style & Mb::Critical, Mb::Critical);
    EXPECT_EQ(seen.last().title, S("和暦変換エラー"));
    EXPECT_EQ(seen.last().style & Mb::Exclamation, Mb::Exclamation);
    EXPECT_EQ(Box("txtTikuY")->text(), S("S01"));

    // The month: digits only, two of them.
    Drop()->setEditText(S("H17"));
    Enter(Drop());
    ASSERT_EQ(Served(), S("txtTikuM"));
    Type(Drop(), S("a0"));
    Enter(Drop());
    EXPECT_EQ(Box("txtTikuM")->text(), S("00"));
}

TEST_F(TouFieldInput, ListButtonOpensTheEditorAndRefreshesEveryWorkRow)
{
    StoreBuilding(db, 12, 0, S("A"));
    for (int no : {1, 2}) {
        StoreProperty(db, no, 0);
        AddMember(db, 12, no);
    }
    Open(0, 12);
    // One member excluded from the list: the refresh shows it again with the current name.
    db.Execute(S("UPDATE ") + MainDb::QuoteName(w->WorkTableName()) + S(" SET 削除フラグ=1 WHERE 物件番号=2"));
    w->DBQuery_Search(S("SELECT * FROM ") + MainDb::QuoteName(w->WorkTableName()) + S(" WHERE 削除フラグ<>1"),
                      QString(), QString());
    ASSERT_EQ(w->MemberGrid().Rows(), 2);
    w->MemberGrid().SetCurrentCell(1, 2);
    FakeRankMast editor;
    editor.edit = [this] { db.Execute(S("UPDATE B_物件 SET 建物構造='RC造'")); };
    EstNeighbours().rankMast = &editor;
    // The structure's list button sits on the second page.
    Click(w, S("rbnSelect(1)"));
    Click(w, S("pbCustom(2)"));
    EXPECT_EQ(editor.title, S("建物構造設定"));
    EXPECT_EQ(editor.mode, 18);
    EXPECT_FALSE(editor.sort);
    cGridView &m = w->MemberGrid();
    ASSERT_EQ(m.Rows(), 3);
    const int c = m.ColIndex(S("建物構造"));
    ASSERT_GT(c, 0);
    for (int r = 1; r < m.Rows(); ++r)
        EXPECT_EQ(m.TextMatrix(r, c), S("RC造")) << r;
    EXPECT_EQ(db.Scalar(S("SELECT 削除フラグ FROM ") + MainDb::QuoteName(w->WorkTableName()) + S(" WHERE 物件番号=2"))
                  .toInt(),
              1);

    // The item list's editor takes the kind's list; the bus-stop type and land-right buttons their own lists.
    Click(w, S("pbCustom(0)"));
    EXPECT_EQ(editor.title, S("種目設定"));
    EXPECT_EQ(editor.mode, 6);
    Click(w, S("rbnSelect(0)"));
    Click(w, S("pbCustom(1)"));
    EXPECT_EQ(editor.title, S("施設・バス停名種別設定"));
    EXPECT_EQ(editor.mode, 12);
    Click(w, S("rbnSelect(1)"));
    Click(w, S("pbCustom(3)"));
    EXPECT_EQ(editor.title, S("土地権利設定"));
    EXPECT_EQ(editor.mode, 30);
}

// The station is picked from its list: the click on the station box opens it at once.
TEST_F(TouFieldInput, TheStationListOpensOnTheFirstClick)
{
    db.Execute(S("INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示順位, レインズ沿線番号) VALUES (11, 'A線', 0, '')"));
    db.Execute(S("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順位, レインズ駅番号, HP表示) VALUES "
                 "(11, 101, 'a1', 0, '', 0), (11, 102, 'a2', 1, '', 0)"));
    Open(0);
    QTest::mouseClick(w->As<cRibbon>(S("rbnSelect(0)")), Qt::LeftButton);
    QTest::mouseClick(Box("txtTrain(0)"), Qt::LeftButton);
    QApplication::processEvents();
    auto *train = w->As<QComboBox>(S("cobTrain"));
    ASSERT_TRUE(train->isVisible());
    TestSupport::chooseInList(train, S("A線"));
    QLineEdit *box = Box("txtStation(0)");
    ASSERT_TRUE(box->isEnabled());
    auto *station = w->As<QComboBox>(S("cobStation"));
    QTest::mouseClick(box, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(station->isVisible());
    EXPECT_TRUE(station->view()->isVisible());
    station->hidePopup();
}

TEST_F(TouFieldInput, TransportLinesKeepTheirTablePositions)
{
    // Lines at table positions 0 and 2 only.
    db.Execute(S("INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示順位, レインズ沿線番号) VALUES (11, 'A線', 0, ''), "
                 "(33, 'C線', 2, '')"));
    db.Execute(S("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順位, レインズ駅番号, HP表示) VALUES "
                 "(11, 101, 'a1', 0, '', 0), (33, 301, 'c1', 0, '', 0), (33, 302, 'c2', 1, '', 0)"));
    Open(0);
    Click(w, S("rbnSelect(0)"));
    Box("txtTrain(2)")->setFocus();
    auto *train = w->As<QComboBox>(S("cobTrain"));
    ASSERT_EQ(Focus(), train);
    ASSERT_EQ(train->count(), 3);
    TestSupport::chooseInList(train, S("C線"));
    auto *station = Box("txtStation(2)");
    EXPECT_EQ(station->text(), S("c1"));
    EXPECT_EQ(station->property("Tag").toString(), S("1"));
    EXPECT_TRUE(station->isEnabled());
    EXPECT_EQ(Box("txtStation(1)")->property("Tag").toString(), QString());
    Box("txtBus(2)")->setFocus();
    EXPECT_EQ(Box("txtTrain(2)")->text(), S("C線"));
    EXPECT_EQ(Box("txtTrain(2)")->property("Tag").toString(), S("3"));

    // The station list holds the row's line only; a station left without a choice keeps its place.
    Box("txtStation(2)")->setFocus();
    auto *st = w->As<QComboBox>(S("cobStation"));
    EXPECT_EQ(st->count(), 3);
    Box("txtWalk(2)")->setFocus();
    EXPECT_EQ(station->property("Tag").toString(), S("1"));

    // The save stores the table position and the line's number.
    Box("txtTouNo")->setText(S("7"));
    ASSERT_TRUE(TouSave::WriteTouFields(db, w->Form(), true, {}, QDateTime(QDate(2031, 4, 1), QTime(9, 0))));
    EXPECT_EQ(db.Scalar(S("SELECT 沿線表示番号3 FROM 棟マスタ WHERE 棟番号=7")).toInt(), 2);
    EXPECT_EQ(db.Scalar(S("SELECT 沿線番号3 FROM 棟マスタ WHERE 棟番号=7")).toInt(), 33);
    EXPECT_EQ(db.Scalar(S("SELECT 駅番号3 FROM 棟マスタ WHERE 棟番号=7")).toInt(), 301);

    // Emptying the line greys the row's station.
    Box("txtTrain(2)")->setFocus();
    train->setEditText(QString());
    EXPECT_EQ(station->text(), QString());
    EXPECT_EQ(station->property("Tag").toString(), S("-1"));
    EXPECT_FALSE(station->isEnabled());
}

// A stored building on two lines with a station other than the line's first, and a line chosen anew in the
// window: the line box entered and left by Enter, Tab, a click on another field, or Down then Escape, keeps the
// row's station, as does the row's own line chosen again, and 登録 stores it as it stood.
TEST_F(TouFieldInput, LeavingTheLineBoxKeepsTheStationInEveryRow)
{
    db.Execute(
        S("INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示順位, レインズ沿線番号) VALUES (11, 'JR山手線', 0, ''), "
          "(22, '東急東横線', 1, '')"));
    db.Execute(S("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示順位, レインズ駅番号, HP表示) VALUES "
                 "(11, 101, '新宿', 0, '', 0), (11, 102, '渋谷', 1, '', 0), (11, 103, '品川', 2, '', 0), "
                 "(22, 201, '渋谷', 0, '', 0), (22, 202, '代官山', 1, '', 0), (22, 203, '中目黒', 2, '', 0), "
                 "(22, 204, '祐天寺', 3, '', 0), (22, 205, '自由が丘', 4, '', 0)"));
    StoreBuilding(db, 12, 0, S("南町ハイツ"));
    using TestSupport::Leave;
    for (const Leave leave : {Leave::Enter, Leave::Tab, Leave::Click, Leave::DownEscape}) {
        SCOPED_TRACE(TestSupport::LeaveName(leave));
        db.Execute(
            S("UPDATE 棟マスタ SET 沿線='東急東横線', 沿線表示番号=1, 沿線番号=22, 駅名='自由が丘', 駅表示番号=4, "
              "駅番号=205, 沿線2='JR山手線', 沿線表示番号2=0, 沿線番号2=11, 駅名2='品川', 駅表示番号2=2, "
              "駅番号2=103, 沿線3=NULL, 沿線表示番号3=-1, 沿線番号3=-1, 駅名3=NULL, 駅表示番号3=-1, "
              "駅番号3=-1 WHERE 棟番号=12"));
        Open(0, 12);
        Click(w, S("rbnSelect(0)"));
        ASSERT_EQ(Box("txtStation(0)")->text(), S("自由が丘"));
        auto *train = w->As<QComboBox>(S("cobTrain"));
        QLineEdit *name = Box("txtBukkenName");
        auto leaveLine = [&](int row) {
            SCOPED_TRACE(testing::Message() << "row " << row);
            QLineEdit *station = Box(qPrintable(QStringLiteral("txtStation(%1)").arg(row)));
            const QString before = station->text(), tag = station->property("Tag").toString();
            TestSupport::EnterAndLeave(Box(qPrintable(QStringLiteral("txtTrain(%1)").arg(row))), train, leave, name);
            EXPECT_EQ(station->text(), before);
            EXPECT_EQ(station->property("Tag").toString(), tag);
            QTest::mouseClick(name, Qt::LeftButton);
            QApplication::processEvents();
        };
        leaveLine(0);
        // Row 3 takes 東急東横線 and its 祐天寺 in the window.
        QTest::mouseClick(Box("txtTrain(2)"), Qt::LeftButton);
        QApplication::processEvents();
        TestSupport::chooseInList(train, S("東急東横線"));
        ASSERT_EQ(Box("txtStation(2)")->text(), S("渋谷"));
        QTest::mouseClick(Box("txtStation(2)"), Qt::LeftButton);
        QApplication::processEvents();
        auto *station = w->As<QComboBox>(S("cobStation"));
        station->hidePopup();
        TestSupport::chooseInList(station, S("祐天寺"));
        QTest::mouseClick(name, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(Box("txtStation(2)")->text(), S("祐天寺"));
        leaveLine(1);
        leaveLine(2);
        leaveLine(0);
        if (leave == Leave::Enter) {
            // The row's own line chosen again from the list keeps its station too.
            QTest::mouseClick(Box("txtTrain(0)"), Qt::LeftButton);
            QApplication::processEvents();
            TestSupport::chooseInList(train, S("東急東横線"));
            EXPECT_EQ(Box("txtStation(0)")->text(), S("自由が丘"));
            QTest::mouseClick(name, Qt::LeftButton);
            QApplication::processEvents();
        }
        QTest::mouseClick(w->As<QPushButton>(S("pbOperator(2)")), Qt::LeftButton);
        QApplication::processEvents();
        cRecordset rs = db.OpenRecordset(S("SELECT * FROM 棟マスタ WHERE 棟番号=12"));
        QStringList stored;
        for (const char *c : {"駅名", "駅表示番号", "駅番号", "駅名2", "駅表示番号2", "駅番号2", "沿線3", "駅名3",
                              "駅表示番号3", "駅番号3"})
            stored << rs.Field(S(c)).toString();
        EXPECT_EQ(stored.join(u'/'), S("自由が丘/4/205/品川/2/103/東急東横線/祐天寺/3/204"));
        TestSupport::AllowUnexpectedPrompts();
        delete w;
        w = nullptr;
        Settle();
    }
}

TEST_F(TouFieldInput, SuggestionListsFollowTheTypedText)
{
    db.Execute(S("INSERT INTO 棟マスタ (棟番号, 種別, 棟物件名, 棟物件名フリガナ) VALUES "
                 "(1, 0, '南町ハイツ', 'ﾐﾅﾐﾏﾁﾊｲﾂ'), (2, 0, '南町ハイツ', 'ﾐﾅﾐﾏﾁ'), (3, 0, '北50%ハウス', ''), "
                 "(4, 0, '東ハウス', '')"));
    for (int no : {1, 2, 3}) {
        StoreProperty(db, no, 0);
        db.Execute(S("UPDATE B_物件 SET 管理会社=? WHERE 物件番号=?"), {QStringLiteral("管理%1").arg(no), no});
    }
    Open(0);
    Click(w, S("rbnSelect(0)"));
    auto *name = Box("txtBukkenName");
    auto *list = w->As<QTreeWidget>(S("lvwBukken"));
    name->setFocus();
    Type(name, S("町"));
    Settle();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->parentWidget(), w);
    ASSERT_EQ(list->topLevelItemCount(), 3);
    EXPECT_EQ(Focus(), name);
    QTest::keyClick(name, Qt::Key_Down);
    ASSERT_EQ(Focus(), list);
    int reading = -1;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(1) == S("ﾐﾅﾐﾏﾁ"))
            reading = i;
    ASSERT_GT(reading, 0);
    list->setCurrentItem(list->topLevelItem(reading));
    Enter(list);
    EXPECT_EQ(Focus(), name);
    EXPECT_EQ(name->text(), S("南町ハイツ"));
    EXPECT_EQ(Box("txtFuri")->text(), S("ﾐﾅﾐﾏﾁ"));
    EXPECT_EQ(name->cursorPosition(), name->text().size());
    EXPECT_FALSE(list->isVisible());

    // "%" is a plain character; "?" in 管理会社 matches every company.
    EXPECT_FALSE(w->Editors().FillTouNameList(S("%")));
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->topLevelItem(1)->text(0), S("北50%ハウス"));
    EXPECT_FALSE(w->Editors().FillKanriList(S("?")));
    EXPECT_EQ(w->As<QTreeWidget>(S("lvwKanri"))->topLevelItemCount(), 4);
    // A pattern the engine refuses lists nothing.
    EXPECT_TRUE(w->Editors().FillTouNameList(S("[")));

    // Up on the blank entry goes back to the box.
    QTest::keyClick(name, Qt::Key_Down);
    ASSERT_EQ(Focus(), list);
    list->setCurrentItem(list->topLevelItem(0));
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(Focus(), name);
    EXPECT_FALSE(list->isVisible());

    // Typed without the input method, the characters are the reading.
    name->clear();
    Box("txtFuri")->clear();
    Type(name, S("ab"));
    Settle();
    EXPECT_EQ(Box("txtFuri")->text(), S("ab"));
    QTest::keyClick(name, Qt::Key_Backspace);
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(Box("txtFuri")->text(), QString());
}

TEST_F(TouFieldInput, TheCompanyListShowsItsFirstRowsAtOnceAndTheRestInOrderOnceTheWindowWaits)
{
    // More companies than the first rows read, each managing several properties.
    db.Execute(S("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<240) "
                 "INSERT INTO B_物件 (物件番号, 種別, 物件分類, 管理会社) SELECT i, 0, 0, "
                 "CASE WHEN i % 120 = 0 THEN '' ELSE printf('管理%03d', i % 120) END FROM n"));
    Open(0);
    auto *box = Box("txtKanriCorp");
    auto *list = w->As<QTreeWidget>(S("lvwKanri"));
    box->setFocus();
    Type(box, S("管"));
    ASSERT_TRUE(list->isVisible());
    EXPECT_GT(list->topLevelItemCount(), 10);
    EXPECT_LT(list->topLevelItemCount(), 120);
    for (int tries = 0; list->topLevelItemCount() < 120 && tries < 100; ++tries)
        QCoreApplication::processEvents();
    // The blank entry, then 管理001 to 管理119 once each in their order; the empty company is left out.
    ASSERT_EQ(list->topLevelItemCount(), 120);
    EXPECT_EQ(list->topLevelItem(0)->text(0), QString());
    for (int i = 1; i < 120; ++i)
        EXPECT_EQ(list->topLevelItem(i)->text(0), S("管理%1").arg(i, 3, 10, QLatin1Char('0')));
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));

    // The last entry, reached with the keys, is taken as any other.
    QTest::keyClick(box, Qt::Key_Down);
    ASSERT_EQ(Focus(), list);
    QTest::keyClick(list, Qt::Key_End);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(box->text(), S("管理119"));
    EXPECT_FALSE(list->isVisible());
}

TEST_F(TouFieldInput, ARareCompanyIsFoundBetweenTheWindowsEventsAndANewerKeyEndsTheOlderSearch)
{
    // A stretch of companies ahead of the two that match, more than one page reads; every pass of the window's
    // events reads as little as it may.
    db.Execute(S("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<20000) "
                 "INSERT INTO B_物件 (物件番号, 種別, 物件分類, 管理会社) SELECT i, 0, 0, 'A社' FROM n"));
    db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 物件分類, 管理会社) VALUES (20001, 0, 0, 'Z希少管理'), "
                 "(20002, 0, 0, 'Z希望管理')"));
    struct Slice
    {
        Slice() { cSuggestionFill::SetSliceForTest(0); }
        ~Slice() { cSuggestionFill::SetSliceForTest(-1); }
    } slice;
    Open(0);
    auto *box = Box("txtKanriCorp");
    auto *list = w->As<QTreeWidget>(S("lvwKanri"));
    box->setFocus();
    const auto rows = [list] {
        QStringList out;
        for (int i = 1; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(0);
        return out;
    };
    const auto waitShown = [list] {
        for (int tries = 0; !list->isVisible() && tries < 100; ++tries)
            QCoreApplication::processEvents();
    };

    // Nothing matched within the keystroke: no list yet, then the list with the row once the window waits.
    Type(box, S("希少"));
    EXPECT_FALSE(list->isVisible());
    waitShown();
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(rows(), QStringList{S("Z希少管理")});
    EXPECT_EQ(list->currentItem(), list->topLevelItem(0));

    // A key typed while the search for "希" goes on: only the newer text's rows are shown, and nothing follows.
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_FALSE(list->isVisible());
    Type(box, S("望"));
    waitShown();
    ASSERT_TRUE(list->isVisible());
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(rows(), QStringList{S("Z希望管理")});

    // A text nothing matches leaves the list hidden once the search ends.
    Type(box, S("X"));
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(list->isVisible());
}

TEST_F(TouFieldInput, AListSwitchedOffNeverOpens)
{
    IniFile::WriteString(cTouSettings::Paths().SysEnv, S("AutoComplete"), S("Address"), S("0"));
    db.Execute(S("INSERT INTO 棟マスタ (棟番号, 種別, 住所1) VALUES (1, 0, '東京都')"));
    Open(0);
    Click(w, S("rbnSelect(0)"));
    auto *address = Box("txtAddress1");
    address->setFocus();
    Type(address, S("東"));
    EXPECT_FALSE(w->W(S("lvwAddress"))->isVisible());
    QTest::keyClick(address, Qt::Key_Down);
    EXPECT_EQ(Focus(), address);
    EXPECT_FALSE(w->W(S("lvwAddress"))->isVisible());
}

TEST_F(TouFieldInput, EnterIntoALongRemarkTypesAtTheCaretAndCtrlEnterBreaksBeforeASelection)
{
    // A stored 300-character remark, entered by Enter from 取引: the first key typed goes in at the start.
    const QString remark = QString(300, u'備');
    db.Execute(S("INSERT INTO 棟マスタ (棟番号, 種別, 棟物件名, 備考) VALUES (1, 0, 'A棟', ?)"), {remark});
    Open(0, 1);
    QTest::mouseClick(w->W(S("rbnSelect(1)")), Qt::LeftButton);
    auto *bikou = Box("txtBikou");
    auto *out = w->As<QPlainTextEdit>(S("txtOFBikou"));
    ASSERT_TRUE(bikou && out);
    ASSERT_EQ(bikou->text(), remark);
    Box("txtTorihiki")->setFocus();
    Enter(Focus()); // the drop-down standing over 取引
    ASSERT_EQ(Focus(), out) << (Focus() ? Focus()->objectName().toStdString() : "");
    EXPECT_FALSE(out->textCursor().hasSelection());
    QTest::keyClick(out, 'y');
    EXPECT_EQ(bikou->text(), S("y") + remark);

    // "bc" of "abcde" selected from its left end: Ctrl+Enter breaks before it and keeps it.
    Box("txtTorihiki")->setFocus();
    bikou->setText(S("abcde"));
    bikou->setFocus();
    QTest::keyClick(bikou, Qt::Key_Home);
    QTest::keyClick(bikou, Qt::Key_Right);
    QTest::keyClick(bikou, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(bikou, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(bikou, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(bikou->text(), S("a\r\nbcde"));
}

TEST_F(TouFieldInput, PopOutEditorsOfRemarkAndMemo)
{
    Open(0);
    Click(w, S("rbnSelect(1)"));
    auto *bikou = Box("txtBikou");
    auto *out = w->As<QPlainTextEdit>(S("txtOFBikou"));
    ASSERT_TRUE(bikou && out);
    EXPECT_EQ(out->parentWidget(), w);
    bikou->setFocus();
    bikou->setText(S("あいうえお"));
    EXPECT_FALSE(out->isVisible());
    bikou->setCursorPosition(3);
    QTest::keyClick(bikou, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(bikou->text(), S("あいう\r\nえお"));
    EXPECT_EQ(out->toPlainText(), S("あいう\nえお"));
    EXPECT_TRUE(out->isVisible());
    EXPECT_EQ(Focus(), out);
    EXPECT_EQ(out->textCursor().position(), 4);
    // Removing the break closes the pop-out and gives the focus back.
    out->setPlainText(S("あいうえお"));
    EXPECT_FALSE(out->isVisible());
    EXPECT_EQ(Focus(), bikou);
    EXPECT_EQ(bikou->text(), S("あいうえお"));

    // Enter in the remark's pop-out goes to the memo; Shift+Enter in the memo to the item combo.
    bikou->setText(S("x\r\ny"));
    ASSERT_EQ(Focus(), out);
    Enter(out);
    EXPECT_EQ(Focus(), Box("txtMemo"));
    Enter(Box("txtMemo"), Qt::ShiftModifier);
    EXPECT_EQ(Focus(), w->W(S("cmbSyumoku")));

    // A loaded remark that overflows opens nothing until the box is entered.
    w->LockFieldEvents(true);
    bikou->setText(QString(300, QChar(u'あ')));
    w->LockFieldEvents(false);
    EXPECT_FALSE(out->isVisible());
    bikou->setFocus();
    EXPECT_TRUE(out->isVisible());
    EXPECT_FALSE(w->W(S("txtWeb"))->isVisibleTo(w));
}

TEST_F(TouFieldInput, PostalSearchAndLabels)
{
    FakePostal postal;
    SysLib::SetPostalSearch(&postal);
    db.Execute(S("INSERT INTO 棟マスタ (棟番号, 種別, 住所1) VALUES (1, 0, '東京都千代田区千代田')"));
    Open(0);
    Click(w, S("rbnSelect(0)"));
    auto *yubin = Box("txtYubin");
    auto *address = Box("txtAddress1");
    yubin->setFocus();
    yubin->setText(S("12-34"));
    address->setText(S("東京"));
    w->W(S("lvwAddress"))->hide();
    Enter(yubin);
    EXPECT_EQ(postal.gotCode, S("1234"));
    EXPECT_EQ(postal.table, S("郵便番号"));
    EXPECT_EQ(postal.type, 1);
    EXPECT_EQ(yubin->text(), S("1234"));
    EXPECT_EQ(address->text(), S("東京"));
    EXPECT_EQ(Focus(), yubin);
    EXPECT_TRUE(yubin->isEnabled());

    postal.choose = true;
    Click(w, S("pbYubin"));
    EXPECT_EQ(yubin->text(), S("1000001"));
    EXPECT_EQ(address->text(), S("東京都千代田区千代田"));
    EXPECT_EQ(Focus(), address);
    EXPECT_EQ(address->cursorPosition(), address->text().size());
    EXPECT_FALSE(w->W(S("lvwAddress"))->isVisible());

    // The tsubo labels follow their boxes; the band label is reset by an empty band.
    auto *tochi = Box("txtTochiMen(0)");
    EXPECT_EQ(w->As<QLabel>(S("lblTochiMenTubo(0)"))->text(), S("（0.00坪）"));
    for (const auto &[area, caption] : {std::pair{"50", "(15.12坪)"}, std::pair{"33.06", "(10坪)"},
                                        std::pair{"250.5", "(75.77坪)"}, std::pair{"abc", "(0坪)"}}) {
        tochi->setText(S(area));
        EXPECT_EQ(w->As<QLabel>(S("lblTochiMenTubo(0)"))->text(), S(caption)) << area;
    }
    Box("txtSenyuuMenseki(1)")->setText(S("100"));
    EXPECT_EQ(w->As<QLabel>(S("lbSenyuuTubo(1)"))->text(), S("(30.25坪)"));
    auto *count = w->As<QLabel>(S("lblSaitaCount"));
    Box("txtSaitaKakaku")->setText(S("3000"));
    count->setText(S("(3戸)"));
    Box("txtSaitaKakaku")->setText(QString());
    EXPECT_EQ(count->text(), S("(0戸)"));
}
} // namespace

namespace {
// The lists as the keyboard and the mouse meet them: nothing found, the blank entry, Escape, a double click, the
// reading box at its limit and Shift+Enter with a list open.
TEST_F(TouFieldInput, SuggestionListsByKeyAndMouse)
{
    db.Execute(S("INSERT INTO 棟マスタ (棟番号, 種別, 棟物件名, 棟物件名フリガナ, 住所1) VALUES "
                 "(1, 0, '南町ハイツ', 'ﾐﾅﾐﾏﾁ', '東京都'), (2, 0, 'O''Hara', 'ｵﾊﾗ', '大阪府')"));
    Open(0);
    Click(w, S("rbnSelect(0)"));
    auto *name = Box("txtBukkenName");
    auto *furi = Box("txtFuri");
    auto *list = w->As<QTreeWidget>(S("lvwBukken"));
    name->setFocus();
    // Nothing found hides the list; Down on the same text opens it with the blank entry alone.
    Type(name, S("zz"));
    Settle();
    EXPECT_FALSE(list->isVisible());
    QTest::keyClick(name, Qt::Key_Down);
    ASSERT_EQ(Focus(), list);
    EXPECT_EQ(list->topLevelItemCount(), 1);
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_EQ(Focus(), name);
    EXPECT_FALSE(list->isVisible());

    // The blank entry empties the name and its reading.
    EXPECT_EQ(furi->text(), S("zz"));
    QTest::keyClick(name, Qt::Key_Down);
    ASSERT_EQ(Focus(), list);
    list->setCurrentItem(list->topLevelItem(0));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(name->text(), QString());
    EXPECT_EQ(furi->text(), QString());
    EXPECT_EQ(Focus(), name);

    // A double click takes the entry; an apostrophe loaded in the name is looked up as text.
    QTest::keyClick(name, Qt::Key_Down);
    ASSERT_EQ(Focus(), list);
    ASSERT_EQ(list->topLevelItemCount(), 3);
    QTreeWidgetItem *hara = list->findItems(S("O'Hara"), Qt::MatchExactly).value(0);
    ASSERT_TRUE(hara);
    const QRect r = list->visualItemRect(hara);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(name->text(), S("O'Hara"));
    EXPECT_EQ(furi->text(), S("ｵﾊﾗ"));
    EXPECT_FALSE(list->isVisible());
    QTest::keyClick(name, Qt::Key_Down);
    ASSERT_EQ(Focus(), list);
    EXPECT_EQ(list->topLevelItemCount(), 2);
    QTest::keyClick(list, Qt::Key_Escape);

    // An apostrophe typed adds nothing to either box.
    name->clear();
    furi->clear();
    Type(name, S("a'"));
    Settle();
    EXPECT_EQ(name->text(), S("a"));
    EXPECT_EQ(furi->text(), S("a"));

    // The reading box takes a typed letter up to its 254 bytes, never more.
    furi->setText(QString(252, QChar(u'x')));
    Type(name, S("bc"));
    Settle();
    EXPECT_EQ(name->text(), S("abc"));
    EXPECT_EQ(furi->text().size(), 254);

    // Shift+Enter leaves the address box with its list open; the list closes.
    auto *address = Box("txtAddress1");
    auto *addresses = w->As<QTreeWidget>(S("lvwAddress"));
    address->setFocus();
    Type(address, S("京"));
    Settle();
    ASSERT_TRUE(addresses->isVisible());
    const int at = w->TabOrder().TabIndexOf(address);
    QTest::keyClick(address, Qt::Key_Return, Qt::ShiftModifier);
    Settle();
    EXPECT_LT(w->TabOrder().TabIndexOf(Focus()), at - 1);
    EXPECT_FALSE(addresses->isVisible());
}
} // namespace

// Down in the built year's drop-down opens its list over the box; an entry chosen there and Enter take the era year
// and move on to the month.
TEST_F(TouFieldInput, DownOpensTheYearListAndAChosenYearIsTaken)
{
    Clock::Set(QDateTime(QDate(2031, 4, 1), QTime(9, 0)));
    Open(0);
    Click(w, S("rbnSelect(1)"));
    QTest::mouseClick(Box("txtTikuY"), Qt::LeftButton);
    Settle();
    ASSERT_EQ(Served(), S("txtTikuY"));
    QTest::keyClick(Focus(), Qt::Key_Down);
    Settle();
    EXPECT_TRUE(Drop()->isVisible());
    ASSERT_TRUE(Drop()->view()->isVisible());
    EXPECT_FALSE(Box("txtTikuY")->isVisible());
    ASSERT_TRUE(Focus());
    QTest::keyClick(Focus(), Qt::Key_Down);
    QTest::keyClick(Focus(), Qt::Key_Return);
    Settle();
    EXPECT_FALSE(Drop()->view()->isVisible());
    ASSERT_EQ(Served(), S("txtTikuY"));
    EXPECT_EQ(Drop()->currentText(), S("R23  | 2041"));
    QTest::keyClick(Focus(), Qt::Key_Return);
    EXPECT_EQ(Box("txtTikuY")->text(), S("R23"));
    EXPECT_EQ(Served(), S("txtTikuM"));
}

// Back on the first page, the line editor lies over the row it serves once the page is laid out, and it is named as
// that row's box is.
TEST_F(TouFieldInput, BackOnTheFirstPageTheLineEditorLiesOverItsRow)
{
    const QString line = gTrainName;
    const auto restore = qScopeGuard([&] { gTrainName = line; });
    gTrainName = S("沿線");
    Open(0);
    Click(w, S("pbOperator(0)"));
    Settle();
    QTest::mouseClick(w->As<cRibbon>(S("rbnSelect(1)")), Qt::LeftButton);
    Settle();
    QTest::mouseClick(w->As<cRibbon>(S("rbnSelect(0)")), Qt::LeftButton);
    Settle();
    auto *train = w->As<QComboBox>(S("cobTrain"));
    QLineEdit *row = Box("txtTrain(0)");
    ASSERT_EQ(Focus(), train);
    EXPECT_TRUE(train->isVisible());
    EXPECT_FALSE(row->isVisible());
    EXPECT_EQ(train->mapTo(w, QPoint()), row->mapTo(w, QPoint()));
    EXPECT_EQ(train->accessibleName(), S("沿線1"));
    // The rows below keep their places: the editor covers row 1 only.
    EXPECT_LT(train->mapTo(w, QPoint()).y() + train->height(), Box("txtTrain(1)")->mapTo(w, QPoint()).y() + 1);
}

// An editor over a box takes the focus as the box gets it; after a kind switch only the focused box shows a caret.
TEST_F(TouFieldInput, AfterAKindSwitchOneCaretIsShown)
{
    Open(0);
    Settle();
    auto *kind = w->As<QComboBox>(S("cmbSyubetu"));
    for (const char *page : {"rbnSelect(1)", "rbnSelect(0)"}) {
        QTest::mouseClick(w->As<cRibbon>(S(page)), Qt::LeftButton);
        Settle();
    }
    ASSERT_EQ(Focus(), w->W(S("cobTrain")));
    TestSupport::chooseInList(kind, kind->itemText(1));
    Settle();
    ASSERT_EQ(Focus(), w->W(S("cmbSyumoku")));
    EXPECT_EQ(TestSupport::BlinkingBoxes(w), QStringList{S("cmbSyumoku")});
    // The built year's drop-down the same.
    QTest::mouseClick(w->As<cRibbon>(S("rbnSelect(1)")), Qt::LeftButton);
    QTest::mouseClick(Box("txtTikuY"), Qt::LeftButton);
    Settle();
    ASSERT_EQ(Served(), S("txtTikuY"));
    TestSupport::chooseInList(kind, kind->itemText(0));
    Settle();
    ASSERT_EQ(Focus(), w->W(S("cmbSyumoku")));
    EXPECT_EQ(TestSupport::BlinkingBoxes(w), QStringList{S("cmbSyumoku")});
}
