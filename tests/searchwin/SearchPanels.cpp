// The condition panels of the search window through their widgets: the kind layout, the floating editor, the
// quick lists, the date checks, the suggestion lists, the postal lookup and the railway grid.
#include "contracts/EstNeighbours.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/SysFile.h"
#include "core/TvFile.h"
#include "core/cPrivateProfile.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"
#include "property/cEstSettings.h"
#include "search/SearchFixture.h"
#include "search/windows/cSrchPanels.h"
#include "search/windows/fEstSrchEx.h"
#include "support/KeyWalk.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/IPostalSearch.h"
#include "ui/SysLibForms.h"
#include "ui/cGridView.h"
#include "ui/cVFCheckGrid.h"
#include "ui/dVFCheckWin2.h"
#include "ui/mVSFlex.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {

struct FakePostal : IPostalSearch
{
    QStringList seen;
    qint32 PostSearch(QString &code, QString &address, const QString &table, qint32, qint32, qint16 callType,
                      qint16) override
    {
        seen << code + u'|' + address + u'|' + table + u'|' + QString::number(callType);
        code = S("1500041");
        address = S("渋谷区神南");
        return 0;
    }
};

struct FakeDrawView : IEstDrawView
{
    cEstDrawMembers members;
    QStringList calls;
    void SetMembers(const cEstDrawMembers &m) override { members = m; }
    int ViewDlg(int styles, int types, qint32) override
    {
        calls << S("%1/%2").arg(styles).arg(types);
        return 0;
    }
};

class SearchPanels : public ::testing::Test
{
protected:
    cSQLStringX query;
    QWidget caller;
    void SetUp() override
    {
        SearchTest::SaveRailTable();
        cDatabase db(MainDb::Acquire());
        for (int no = 1; no <= 3; ++no) {
            db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 物件分類, 住所1) VALUES (?, 0, 0, ?)"),
                       {no, no == 2 ? S("渋谷区宇田川町") : S("新宿区西新宿")});
            for (int i = 0; i < 4; ++i) {
                db.Execute(S("INSERT INTO B_物件接道 (物件番号, 表示順) VALUES (?, ?)"), {no, i});
                db.Execute(S("INSERT INTO 諸費用マスタ (物件番号, 表示順) VALUES (?, ?)"), {no, i});
            }
        }
        query.SetSyubetu(0);
        query.SetItems(S("物件番号"));
        query.SetSourceIndex(5);
        query.QueryClassOn(query.SourceQuery(S("lst0")));
        caller.show();
        QDir().mkpath(TestSupport::AppDir() + S("B_system/find"));
    }
    void TearDown() override
    {
        SysLib::SetPostalSearch(nullptr);
        if (cSingleWindow<fEstSrchEx>::IsLoaded())
            cSingleWindow<fEstSrchEx>::Get().Unload();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gRailLines.clear();
    }
    fEstSrchEx &open(int kind)
    {
        fEstSrchEx &w = cSingleWindow<fEstSrchEx>::Get();
        w.Call.Syubetu = kind;
        w.BukkenSQL = &query;
        w.SearchFilePath = TestSupport::AppDir() + S("B_system/PC1EstSrchItems.ini");
        w.ShowSearch(qint32(caller.winId()), 5, 3, false, false);
        return w;
    }
    static QLineEdit *box(fEstSrchEx &w, const char *name) { return w.Panels()->As<QLineEdit>(S(name)); }
};

TEST_F(SearchPanels, TheKindLayoutShowsItsFramesAndEmptiesTheHiddenOnes)
{
    fEstSrchEx &w = open(1);
    cSrchPanels *p = w.Panels();
    EXPECT_TRUE(p->W(S("frSenyuuMen"))->isVisibleTo(p));
    EXPECT_FALSE(p->W(S("frTubo"))->isVisibleTo(p));
    EXPECT_FALSE(p->W(S("frUsers"))->isVisibleTo(p));
    box(w, "txtSenyuuMen1")->setText(S("60"));
    box(w, "txtKakaku1")->setText(S("3000"));
    box(w, "txtWebComm")->setText(S("眺望"));
    p->As<QComboBox>(S("cobKouzou"))->setEditText(S("RC"));
    EXPECT_EQ(w.Form.Text(S("txtSenyuuMen1")), S("60"));

    p->Kind = 2;
    p->ApplyKindLayout(true);
    EXPECT_TRUE(p->W(S("frTubo"))->isVisibleTo(p));
    EXPECT_FALSE(p->W(S("frSenyuuMen"))->isVisibleTo(p));
    EXPECT_EQ(w.Form.Text(S("txtSenyuuMen1")), QString());
    EXPECT_EQ(box(w, "txtSenyuuMen1")->text(), QString());
    EXPECT_EQ(w.Form.Text(S("txtKakaku1")), S("3000"));
    // A tab page that is not the current one is not hidden by the layout.
    EXPECT_EQ(w.Form.Text(S("txtWebComm")), S("眺望"));
    // The structure box is a combo box: its text stays.
    EXPECT_EQ(w.Form.Text(S("cobKouzou")), S("RC"));

    // Kind 5: no NOT-search boxes; the image kinds always have their 29 entries.
    p->Kind = 5;
    p->ApplyKindLayout(false);
    EXPECT_FALSE(p->W(S("chkSyubetuNotSearch"))->isVisibleTo(p));
    EXPECT_EQ(w.Form.GazouCode.size(), 29);
}

TEST_F(SearchPanels, EveryBoxOfThePropertyPanelIsNamedByItsLabel)
{
    fEstSrchEx &w = open(0);
    cSrchPanels *p = w.Panels();
    p->As<QWidget>(S("cmbSyubetsu"))->show();
    const QStringList faults = TestSupport::UnnamedInputs(p->W(S("frBukken")));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    for (const auto &[box, name] :
         {std::pair{"txtKakaku1", "価格（下限）"}, std::pair{"txtKakaku2", "価格（上限）"},
          std::pair{"txtAddress", "住所"}, std::pair{"txtWalk", "徒歩"}, std::pair{"cmbSyubetsu", "種別"},
          std::pair{"txtBukkenCode", "物件ｺｰﾄﾞ"}, std::pair{"cobStation2", "駅（上限）"}})
        EXPECT_EQ(p->W(S(box))->accessibleName(), S(name)) << box;
}

TEST_F(SearchPanels, TheAllKindsListTakesItsColumnCountsFromTheMinusOneKey)
{
    TestSupport::WriteBytes(cEstSettingsPaths::Current().SysDat,
                            "[CheckCols-0]\r\nSyubetu-1=3\r\nSyubetu0=4\r\nTokusyoku5=2\r\n");
    fEstSrchEx &w = open(5);
    EXPECT_EQ(w.Panels()->CheckList(0)->ColumnCount(), 3);
    EXPECT_EQ(w.Panels()->CheckList(1)->ColumnCount(), 2);
    // The drawing kind and the deadline box go back to the same file at the unload.
    QTest::mouseClick(w.Panels()->As<QPushButton>(S("rbnDrawView")), Qt::LeftButton);
    w.Unload();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QByteArray ini = TestSupport::ReadBytes(cEstSettingsPaths::Current().SysDat);
    EXPECT_TRUE(ini.contains("DrawingType=1")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("ForceNotDeadline=1")) << ini.toStdString();
}

// 列数, 拡大 and 全選択/解除 beside 特選 and 特色 stand in a picker of one kind only; the same picker reopened for a
// kind after the all-kinds search shows them again.
TEST_F(SearchPanels, TheCheckListButtonsShowInAPickerOfOneKindOnly)
{
    const auto shown = [](fEstSrchEx &w) {
        QStringList on;
        for (const char *stem : {"pbSyubetu", "pbTokusyoku"})
            for (int i = 0; i < 3; ++i)
                if (w.Panels()->W(S("%1(%2)").arg(S(stem)).arg(i))->isVisibleTo(&w))
                    on << S("%1(%2)").arg(S(stem)).arg(i);
        return on.join(u' ').toStdString();
    };
    const std::string all = "pbSyubetu(0) pbSyubetu(1) pbSyubetu(2) pbTokusyoku(0) pbTokusyoku(1) pbTokusyoku(2)";
    for (const int kind : {0, 5, 3}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(shown(open(kind)), kind == 5 ? std::string() : all);
    }
    fEstSrchEx &w = cSingleWindow<fEstSrchEx>::Get();
    w.Unload();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fEstSrchEx &menu = cSingleWindow<fEstSrchEx>::Get();
    menu.Call.Syubetu = 0;
    menu.ShowUserSearch(qint32(caller.winId()), 3);
    EXPECT_TRUE(menu.Panels()->W(S("frSyubetu"))->isVisibleTo(&menu));
    EXPECT_EQ(shown(menu), std::string());
}

TEST_F(SearchPanels, TheUserSearchShowsTheKindButtonsAndSwitchesKinds)
{
    fEstSrchEx &w = cSingleWindow<fEstSrchEx>::Get();
    w.Call.Syubetu = 1;
    w.AskOperatorPassword = [] { return true; };
    w.ShowUserSearch(qint32(caller.winId()), 3);
    cSrchPanels *p = w.Panels();
    EXPECT_TRUE(p->W(S("frUsers"))->isVisibleTo(p));
    EXPECT_FALSE(p->W(S("SSActiveTabs1"))->isVisibleTo(p));
    EXPECT_FALSE(p->W(S("pbMove(1)"))->isEnabled());
    box(w, "txtAddress")->setText(S("渋谷"));
    TestSupport::click(&w, "pbMove(0)");
    EXPECT_EQ(w.Call.Syubetu, 0);
    EXPECT_TRUE(p->W(S("pbMove(1)"))->isEnabled());
    EXPECT_FALSE(p->W(S("pbMove(0)"))->isEnabled());
    // The switch resets the conditions and lists the new kind.
    EXPECT_EQ(box(w, "txtAddress")->text(), QString());
    EXPECT_EQ(w.CountCaption(), S("3件"));
    // The main menu's search hides the office-internal columns.
    cGridView *grid = w.ResultGrid();
    for (const char *key : {"物件分類", "住所2"}) {
        const int col = grid->ColIndex(S(key));
        ASSERT_GE(col, 0) << key;
        EXPECT_TRUE(grid->ColHidden(col)) << key;
    }
    EXPECT_FALSE(grid->ColHidden(grid->ColIndex(S("物件番号"))));

    // 確認予定日: the day count belongs to 未来 only.
    p->As<QRadioButton>(S("opKakunin(2)"))->setChecked(true);
    EXPECT_TRUE(p->W(S("txtKakunin"))->isEnabled());
    box(w, "txtKakunin")->setText(S("7"));
    p->As<QRadioButton>(S("opKakunin(1)"))->setChecked(true);
    EXPECT_FALSE(p->W(S("txtKakunin"))->isEnabled());
    EXPECT_EQ(w.Form.Text(S("txtKakunin")), QString());
}

// The byte limit and the box's own character filter both hold: letters typed among the digits are refused.
TEST_F(SearchPanels, DigitBoxesKeepTheirFilterUnderTheirByteLimit)
{
    fEstSrchEx &w = open(0);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    cSrchPanels *p = w.Panels();
    p->As<QRadioButton>(S("opKakunin(2)"))->setChecked(true);
    const struct
    {
        const char *box, *typed, *shown;
    } cases[] = {
        {"txtKakunin", "a1b2", "12"},
        {"txtBukkenNo1", "1a2b3c4567890", "123456789"},
        {"txtBukkenNo2", "x98", "98"},
        {"txtYubin", "1a50-b0041", "150-0041"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        QLineEdit *e = box(w, c.box);
        e->clear();
        e->setFocus();
        QTest::keyClicks(e, S(c.typed));
        EXPECT_EQ(e->text(), S(c.shown));
    }
}

TEST_F(SearchPanels, TheFloatingEditorChecksYearsMonthsAndDays)
{
    fEstSrchEx &w = open(0);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    cSrchPanels *p = w.Panels();
    // The user clicks the box, picks a line of its list or types over what the editor shows, and presses Enter:
    // false when the check refused it and the editor stayed.
    const auto commit = [&](const char *boxName, const QString &text) {
        QTest::mouseClick(box(w, boxName), Qt::LeftButton);
        QApplication::processEvents();
        if (p->EditingBox() != S(boxName)) {
            ADD_FAILURE() << "no editor over " << boxName;
            return false;
        }
        QComboBox *drop = p->DropDown();
        if (drop->findText(text) > 0) {
            TestSupport::chooseInList(drop, text);
        } else {
            drop->lineEdit()->selectAll();
            QTest::keyClicks(drop->lineEdit(), text);
        }
        QTest::keyClick(drop, Qt::Key_Return);
        QApplication::processEvents();
        return p->EditingBox() != S(boxName);
    };
    ASSERT_TRUE(commit("txtTikuY1", S("1989")));
    EXPECT_EQ(box(w, "txtTikuY1")->text(), S("H01"));
    ASSERT_TRUE(commit("txtTikuY2", S("2020")));
    EXPECT_EQ(w.Form.Text(S("txtTikuY2")), S("R02"));
    ASSERT_TRUE(commit("txtTikuY1", S("R01  | 2019")));
    EXPECT_EQ(w.Form.Text(S("txtTikuY1")), S("R01"));
    ASSERT_TRUE(commit("txtHenYY(0)", S("2019  | H31")));
    EXPECT_EQ(w.Form.Text(S("txtHenYY(0)")), S("2019"));

    // Typed letters in a year box are upper-cased; other characters are refused.
    QTest::mouseClick(box(w, "txtTouYY(0)"), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(p->EditingBox(), S("txtTouYY(0)"));
    p->DropDown()->lineEdit()->selectAll();
    QTest::keyClicks(p->DropDown()->lineEdit(), S("r/3"));
    EXPECT_EQ(p->DropDown()->currentText(), S("R3"));
    QTest::keyClick(p->DropDown(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(w.Form.Text(S("txtTouYY(0)")), S("2021"));
    EXPECT_TRUE(box(w, "txtTouYY(0)")->isVisibleTo(p));

    TestSupport::Script().Expect(S("31 以下の数字を入力してください。"), Mb::OK);
    EXPECT_FALSE(commit("txtHenDD(1)", S("32")));
    EXPECT_EQ(TestSupport::Script().History().last().title, S("入力エラー"));
    EXPECT_EQ(p->EditingBox(), S("txtHenDD(1)"));
    EXPECT_TRUE(p->DropDown()->isVisibleTo(p));
    p->DropDown()->lineEdit()->selectAll();
    QTest::keyClicks(p->DropDown()->lineEdit(), S("7"));
    QTest::keyClick(p->DropDown(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(w.Form.Text(S("txtHenDD(1)")), S("07"));

    // The list editor: a text outside the list opens on the empty entry; the from-box copies into the to-box.
    QTest::mouseClick(box(w, "txtBus"), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(p->EditingBox(), S("txtBus"));
    ASSERT_EQ(p->DropList()->count(), 3);
    TestSupport::choose(p->DropList(), 2);
    QTest::keyClick(p->DropList(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(w.Form.Text(S("txtBus")), S("可"));
    ASSERT_TRUE(commit("txtHeyasuu1", S("3")));
    EXPECT_EQ(w.Form.Text(S("txtHeyasuu2")), S("3"));
}

// Typing | ' or [ into the floating editor never leaves them in its text, in a year box as in a free one; a
// picked year line keeps its separator until the check cuts it.
// What is typed into the floating editor stays as typed until its check: no entry of the list completes it.
TEST_F(SearchPanels, TheFloatingEditorKeepsATypedTextAsTyped)
{
    fEstSrchEx &w = open(0);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    cSrchPanels *p = w.Panels();
    const struct
    {
        const char *box, *typed, *stored;
    } cases[] = {{"txtTikuM1", "1", "01"},   {"txtKakuDD(0)", "2", "02"}, {"txtTouDD(1)", "3", "03"},
                 {"txtHenMM(0)", "1", "01"}, {"txtTikuY1", "H1", "H01"},  {"txtHeyasuu1", "1", "1"},
                 {"txtWalk", "1", "1"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        QTest::mouseClick(box(w, c.box), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(p->EditingBox(), S(c.box));
        TestSupport::TypeText(QApplication::focusWidget(), S(c.typed));
        EXPECT_EQ(p->DropDown()->currentText().toStdString(), c.typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(box(w, c.box)->text().toStdString(), c.stored);
    }
}

// The editor takes the input method of the box it lies over at each opening: off over digits, on over names.
TEST_F(SearchPanels, TheFloatingEditorTakesItsBoxsInputMethod)
{
    fEstSrchEx &w = open(0);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    cSrchPanels *p = w.Panels();
    const struct
    {
        const char *box;
        bool typesKana;
    } cases[] = {{"txtTikuY1", false},    {"txtSyougaku", true},  {"txtTikuM1", false}, {"txtChuugaku", true},
                 {"txtKakuDD(0)", false}, {"txtHenYY(1)", false}, {"txtWalk", false},   {"txtHeyasuu2", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        QTest::mouseClick(box(w, c.box), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(p->EditingBox(), S(c.box));
        // What the platform's input method asks the control with the focus before it takes a key.
        QInputMethodQueryEvent asked(Qt::ImEnabled);
        QApplication::sendEvent(QApplication::focusObject(), &asked);
        EXPECT_EQ(asked.value(Qt::ImEnabled).toBool(), c.typesKana);
    }
}

TEST_F(SearchPanels, TheFloatingEditorDropsBarsQuotesAndBrackets)
{
    fEstSrchEx &w = open(0);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    cSrchPanels *p = w.Panels();
    const struct
    {
        const char *box, *typed, *shown;
    } cases[] = {{"txtSyougaku", "a|b'c[d", "abcd"}, {"txtTikuY1", "20|05", "2005"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        QTest::mouseClick(box(w, c.box), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(p->EditingBox(), S(c.box));
        QLineEdit *edit = p->DropDown()->lineEdit();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, S(c.typed));
        EXPECT_EQ(edit->text(), S(c.shown));
        QTest::keyClick(p->DropDown(), Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_NE(p->EditingBox(), S(c.box));
    }
    QTest::mouseClick(box(w, "txtTikuY1"), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(p->EditingBox(), S("txtTikuY1"));
    QComboBox *drop = p->DropDown();
    const int line = drop->findText(S("|"), Qt::MatchContains);
    ASSERT_GT(line, 0);
    TestSupport::chooseWithKeys(drop, line);
    EXPECT_TRUE(drop->currentText().contains(u'|'));
}

TEST_F(SearchPanels, TheFloatingEditorOpensOnAClickAndWritesBackOnTab)
{
    fEstSrchEx &w = open(0);
    cSrchPanels *p = w.Panels();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QApplication::processEvents();
    QLineEdit *month = box(w, "txtTikuM1");
    QTest::mouseClick(month, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(p->EditingBox(), S("txtTikuM1"));
    EXPECT_TRUE(p->DropDown()->hasFocus());
    EXPECT_FALSE(month->isVisibleTo(p));
    EXPECT_EQ(p->DropDown()->mapTo(p, QPoint()), month->mapTo(p, QPoint()));
    QTest::keyClicks(p->DropDown()->lineEdit(), S("134"));
    EXPECT_EQ(p->DropDown()->currentText(), S("13")) << "two digits at most";
    // A refused month keeps the focus and the box as it was.
    TestSupport::Script().Expect(S("12 以下の数字を入力してください。"), Mb::OK);
    QTest::keyClick(p->DropDown(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
    EXPECT_EQ(p->EditingBox(), S("txtTikuM1"));
    EXPECT_TRUE(p->DropDown()->hasFocus());
    EXPECT_EQ(w.Form.Text(S("txtTikuM1")), QString());
    // Corrected, Tab writes it back and the editor goes on to the next box.
    p->DropDown()->lineEdit()->selectAll();
    QTest::keyClicks(p->DropDown()->lineEdit(), S("7"));
    QTest::keyClick(p->DropDown(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(month->text(), S("07"));
    EXPECT_EQ(w.Form.Text(S("txtTikuM1")), S("07"));
    EXPECT_TRUE(month->isVisibleTo(p));
    EXPECT_EQ(p->EditingBox(), S("txtTikuY2"));
    EXPECT_TRUE(p->DropDown()->hasFocus());
    // Shift+Tab goes back to the month, written as it was.
    QTest::keyClick(p->DropDown(), Qt::Key_Backtab, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(p->EditingBox(), S("txtTikuM1"));
    EXPECT_EQ(p->DropDown()->currentText(), S("07"));
    EXPECT_TRUE(box(w, "txtTikuY2")->isVisibleTo(p));
}

TEST_F(SearchPanels, PriceAndAreaBoxesTakeDigitsAndOnePointAndEnterMovesOn)
{
    fEstSrchEx &w = open(0);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QApplication::processEvents();
    for (const auto &[from, to] : {std::pair{"txtKakaku1", "txtKakaku2"}, std::pair{"txtTochiMen2", "txtTateMen1"}}) {
        QLineEdit *b = box(w, from);
        b->setFocus();
        QTest::keyClicks(b, S("1a5.0.0"));
        EXPECT_EQ(b->text(), S("15.00")) << from;
        EXPECT_EQ(w.Form.Text(S(from)), S("15.00")) << from;
        QTest::keyClick(b, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), box(w, to)) << from;
        // A price is shown as a number when it leaves its box; an area stays as typed.
        EXPECT_EQ(b->text(), from == std::string_view("txtKakaku1") ? S("15") : S("15.00")) << from;
    }
    // A price leaves its box with thousands separators and comes back without them.
    QLineEdit *price = box(w, "txtKakaku2");
    price->setFocus();
    price->clear();
    QTest::keyClicks(price, S("1500.25"));
    QTest::keyClick(price, Qt::Key_Tab);
    EXPECT_EQ(price->text(), S("1,500.25"));
    EXPECT_EQ(box(w, "txtTochiMen2")->text(), S("15.00"));
    price->setFocus();
    EXPECT_EQ(price->text(), S("1500.25"));
    box(w, "txtKakaku1")->setFocus();
    box(w, "txtKakaku1")->clear();
    EXPECT_EQ(price->text(), S("1,500.25"));
    EXPECT_EQ(w.Form.Text(S("txtKakaku2")), S("1,500.25"));
}

TEST_F(SearchPanels, QuickListsAndDateChecksThroughTheWidgets)
{
    gBCodeMode = 0;
    fEstSrchEx &w = open(0);
    cSrchPanels *p = w.Panels();
    box(w, "txtBukkenQuick")->setText(S("3a5"));
    EXPECT_EQ(box(w, "txtBukkenQuick")->text(), S("3"));
    p->AddQuick(false);
    EXPECT_EQ(w.Form.BukkenCodeList, QStringList{S("3")});

    box(w, "txtReinsQuick")->setText(S("100123"));
    p->AddQuick(true);
    box(w, "txtReinsQuick")->setText(S("100123"));
    TestSupport::Script().Expect(S("既に追加されています。"), Mb::OK);
    p->AddQuick(true);
    EXPECT_EQ(TestSupport::Script().History().last().title, S("追加不可"));
    EXPECT_EQ(w.Form.ReinsList.size(), 1);

    box(w, "txtTouDD(0)")->setText(S("5"));
    TestSupport::Script().Expect(S("登録年を入力してください。"), Mb::OK);
    TestSupport::click(&w, "pbSearch");
    EXPECT_EQ(TestSupport::Script().History().last().title, S("物件情報検索"));

    // 価格変更履歴: the date boxes are on only with "あり".
    EXPECT_FALSE(p->W(S("txtMoneyYY(0)"))->isEnabled());
    auto *money = p->As<QComboBox>(S("cobMoney"));
    TestSupport::chooseInList(money, money->itemText(1));
    EXPECT_TRUE(p->W(S("txtMoneyYY(0)"))->isEnabled());
}

TEST_F(SearchPanels, TheQuickListsDeleteEverySelectedRowAfterTheQuestion)
{
    gBCodeMode = 0;
    fEstSrchEx &w = open(0);
    cSrchPanels *p = w.Panels();
    for (int n = 1; n <= 6; ++n) {
        box(w, "txtBukkenQuick")->setText(QString::number(n));
        p->AddQuick(false);
        box(w, "txtReinsQuick")->setText(QString::number(100 + n));
        p->AddQuick(true);
    }
    const auto select = [&](const char *list, std::initializer_list<int> rows) {
        auto *grid = p->As<QListWidget>(S(list));
        grid->clearSelection();
        for (int r : rows)
            grid->item(r)->setSelected(true);
        return grid;
    };
    select("VSFlexGrid2", {1, 4});
    TestSupport::Script().Expect(S("2個削除します。\r\nよろしいですか？"), Mb::Yes);
    TestSupport::click(p, "pbDel");
    EXPECT_EQ(TestSupport::Script().History().last().title, S("物件番号の削除"));
    EXPECT_EQ(w.Form.BukkenCodeList, (QStringList{S("1"), S("3"), S("4"), S("6")}));
    EXPECT_EQ(p->As<QListWidget>(S("VSFlexGrid2"))->count(), 4);

    // The Delete key and the REINS list's button; No keeps every entry.
    QListWidget *reins = select("VSFlexGrid3", {0, 2, 5});
    TestSupport::Script().Expect(S("3個削除します。"), Mb::No);
    QTest::keyClick(reins, Qt::Key_Delete);
    EXPECT_EQ(TestSupport::Script().History().last().title, S("ﾚｲﾝｽﾞ番号の削除"));
    EXPECT_EQ(w.Form.ReinsList.size(), 6);
    TestSupport::Script().Expect(S("3個削除します。"), Mb::Yes);
    TestSupport::click(p, "pbReinsDel");
    EXPECT_EQ(w.Form.ReinsList, (QStringList{S("102"), S("104"), S("105")}));
    select("VSFlexGrid2", {0});
    TestSupport::Script().Expect(S("1個削除します。"), Mb::Yes);
    QTest::keyClick(p->As<QListWidget>(S("VSFlexGrid2")), Qt::Key_Delete);
    EXPECT_EQ(w.Form.BukkenCodeList, (QStringList{S("3"), S("4"), S("6")}));
    // Nothing selected: nothing asked.
    p->As<QListWidget>(S("VSFlexGrid2"))->clearSelection();
    TestSupport::click(p, "pbDel");
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

TEST_F(SearchPanels, TypingOffersStoredValuesAndTheLookupFillsTheAddress)
{
    fEstSrchEx &w = open(0);
    cSrchPanels *p = w.Panels();
    QLineEdit *address = box(w, "txtAddress");
    QListWidget *list = p->SuggestionList(mSrchPanels::Family::Address);
    address->setFocus();
    QTest::keyClicks(address, S("%"));
    EXPECT_FALSE(list->isVisible()); // no stored address holds a "%"
    address->clear();
    QTest::keyClicks(address, S("["));
    EXPECT_EQ(address->text(), QString()); // the forbidden character goes at once
    QTest::keyClicks(address, S("-"));
    EXPECT_FALSE(list->isVisible());
    address->clear();
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, S("渋谷"));
    QApplication::sendEvent(address, &typed);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->count(), 2);
    address->clear();
    QTest::keyClick(address, Qt::Key_Down);
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(list->count(), 3); // the blank entry and both addresses
    list->setCurrentRow(1);
    p->TakeSuggestion(mSrchPanels::Family::Address);
    EXPECT_EQ(w.Form.Text(S("txtAddress")), list->item(1)->text());
    EXPECT_FALSE(list->isVisible());

    FakePostal postal;
    SysLib::SetPostalSearch(&postal);
    box(w, "txtYubin")->setText(S("150-0041"));
    TestSupport::click(p, "pbYubin");
    ASSERT_EQ(postal.seen.size(), 1);
    EXPECT_TRUE(postal.seen[0].endsWith(S("|郵便番号|1")));
    EXPECT_EQ(w.Form.Text(S("txtYubin")), S("1500041"));
    EXPECT_EQ(w.Form.Text(S("txtAddress")), S("渋谷区神南"));
    EXPECT_FALSE(list->isVisible());
    // Enter in the postal box cleans the code up and runs the lookup at once.
    box(w, "txtYubin")->setText(S("150-"));
    QTest::keyClick(box(w, "txtYubin"), Qt::Key_Return);
    ASSERT_EQ(postal.seen.size(), 2);
    EXPECT_TRUE(postal.seen[1].startsWith(S("150|")));
}

TEST_F(SearchPanels, ARailwayClickTicksALineWithItsStations)
{
    fEstSrchEx &w = open(0);
    cSrchPanels *p = w.Panels();
    ASSERT_FALSE(w.Form.grdEnsenEki.Rows().isEmpty());
    p->ToggleEnsen(0, 0);
    EXPECT_EQ(w.Form.grdEnsenEki.GetEnsenCheckList(true), S("12"));
    p->ToggleEnsen(0, 0);
    EXPECT_EQ(w.Form.grdEnsenEki.GetEnsenCheckList(true), QString());
    EXPECT_EQ(p->As<QComboBox>(S("cobTrain"))->count(), 4);
}

TEST_F(SearchPanels, ASuggestionListSitsUnderItsBoxAndLeavesWithEscapeOrUp)
{
    fEstSrchEx &w = open(0);
    cSrchPanels *p = w.Panels();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QApplication::processEvents(); // the editor of the box focused at the opening
    QLineEdit *address = box(w, "txtAddress");
    QListWidget *list = p->SuggestionList(mSrchPanels::Family::Address);
    address->setFocus();
    QTest::keyClick(address, Qt::Key_Down);
    ASSERT_TRUE(list->isVisible());
    EXPECT_TRUE(list->hasFocus());
    EXPECT_EQ(list->geometry(), QRect(address->mapTo(list->parentWidget(), QPoint(0, address->height())),
                                      QSize(address->width() + 20, 120)));
    QTest::keyClick(list, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(address->hasFocus());
    EXPECT_FALSE(p->DropDown()->isVisible() || p->DropList()->isVisible());
    // Up on the blank first entry returns to the box as well; further down it moves in the list.
    QTest::keyClick(address, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->currentRow(), 0);
    QTest::keyClick(list, Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(address->hasFocus());
    EXPECT_FALSE(p->DropDown()->isVisible() || p->DropList()->isVisible());
    // Escape in the box hides a list its typing showed.
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, S("渋谷"));
    QApplication::sendEvent(address, &typed);
    ASSERT_TRUE(list->isVisible());
    EXPECT_TRUE(address->hasFocus());
    QTest::keyClick(address, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
}

// Tab in a suggestion list entered by Down goes on from its box in the order, Shift+Tab back into the box; the list
// hides either way.
TEST_F(SearchPanels, TabInASuggestionListGoesOnFromItsBox)
{
    fEstSrchEx &w = open(0);
    cSrchPanels *p = w.Panels();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const struct
    {
        const char *box;
        mSrchPanels::Family family;
        const char *next;
    } cases[] = {{"txtAddress", mSrchPanels::Family::Address, "txtHeyasuu1"},
                 {"txtBukken", mSrchPanels::Family::Bukken, "txtGyousya"},
                 {"txtGyousya", mSrchPanels::Family::Gyousya, "txtMemo"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        QListWidget *list = p->SuggestionList(c.family);
        for (const bool back : {false, true}) {
            QTest::mouseClick(box(w, c.box), Qt::LeftButton);
            QTest::keyClick(box(w, c.box), Qt::Key_Down);
            ASSERT_TRUE(list->isVisible() && list->hasFocus());
            QTest::keyClick(list, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            QApplication::processEvents();
            QApplication::processEvents();
            EXPECT_FALSE(list->isVisible());
            const QString at =
                QApplication::focusWidget() == p->DropDown() || QApplication::focusWidget() == p->DropList()
                    ? p->EditingBox()
                    : QApplication::focusWidget()->objectName();
            EXPECT_EQ(at.toStdString(), back ? c.box : c.next);
        }
    }
}

// The suggestion list lies on the window, not inside the scrolled condition pane: it shows whole under its box.
TEST_F(SearchPanels, ASuggestionListLiesWholeOverTheWindowUnderItsBox)
{
    cDatabase db(MainDb::Acquire());
    for (int i = 1; i <= 8; ++i)
        db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者名, 業者種別) VALUES (?, ?, 0)"),
                   {i, S("東都不動産%1").arg(i)});
    fEstSrchEx &w = open(0);
    w.resize(1000, 700);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QApplication::processEvents();
    cSrchPanels *p = w.Panels();
    QListWidget *list = p->SuggestionList(mSrchPanels::Family::Gyousya);
    for (const char *name : {"txtGyousya", "txtBukken"}) {
        SCOPED_TRACE(name);
        QLineEdit *boxOf = box(w, name);
        QTest::mouseClick(boxOf, Qt::LeftButton);
        QApplication::processEvents();
        if (QLatin1String(name) == QLatin1String("txtGyousya")) {
            QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, S("東都"));
            QApplication::sendEvent(boxOf, &typed);
        } else {
            list = p->SuggestionList(mSrchPanels::Family::Bukken);
            QTest::keyClick(boxOf, Qt::Key_Down);
        }
        ASSERT_TRUE(list->isVisible());
        const QPoint under = boxOf->mapTo(&w, QPoint(0, boxOf->height()));
        EXPECT_EQ(list->mapTo(&w, QPoint()), under);
        EXPECT_EQ(list->size(), QSize(boxOf->width() + 20, 120));
        EXPECT_EQ(list->visibleRegion().boundingRect(), list->rect()) << "cut off";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }
}

TEST_F(SearchPanels, AnEntryOfTheSuggestionListIsTakenOverByEnterOrADoubleClick)
{
    fEstSrchEx &w = open(0);
    cSrchPanels *p = w.Panels();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QApplication::processEvents(); // the editor of the box focused at the opening
    QLineEdit *address = box(w, "txtAddress");
    QListWidget *list = p->SuggestionList(mSrchPanels::Family::Address);
    for (const bool dbl : {false, true}) {
        address->setFocus();
        address->clear();
        QTest::keyClick(address, Qt::Key_Down);
        ASSERT_TRUE(list->isVisible() && list->hasFocus()) << dbl;
        ASSERT_EQ(list->count(), 3) << dbl;
        const QString chosen = list->item(2)->text();
        if (dbl) {
            const QRect row = list->visualItemRect(list->item(2));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, row.center());
        } else {
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Down);
            QTest::keyClick(list, Qt::Key_Return);
        }
        QApplication::processEvents();
        EXPECT_EQ(address->text(), chosen) << dbl;
        EXPECT_EQ(w.Form.Text(S("txtAddress")), chosen) << dbl;
        EXPECT_EQ(address->cursorPosition(), chosen.size()) << dbl;
        EXPECT_TRUE(address->hasFocus()) << dbl;
        EXPECT_FALSE(list->isVisible()) << dbl;
        EXPECT_FALSE(p->DropDown()->isVisible() || p->DropList()->isVisible()) << dbl;
    }
}

TEST_F(SearchPanels, TheRailwayGridKeepsTicksAndCodesInColumnsTheDeveloperSwitchShows)
{
    fEstSrchEx &w = open(0);
    auto *grid = w.Panels()->As<QTableWidget>(S("grdEnsenEki"));
    ASSERT_EQ(grid->columnCount(), 12);
    // Line 12, its stations 1-3, then station 4 alone with two empty slots.
    EXPECT_EQ(grid->item(0, 2)->text(), S("12"));
    EXPECT_EQ(grid->item(1, 10)->text(), S("12-3"));
    EXPECT_EQ(grid->item(2, 3)->text(), S("駅12-4"));
    EXPECT_EQ(grid->item(2, 7), nullptr);
    for (int g = 0; g < 3; ++g) {
        EXPECT_TRUE(grid->isColumnHidden(4 * g + 1));
        EXPECT_TRUE(grid->isColumnHidden(4 * g + 2));
        EXPECT_EQ(grid->columnWidth(4 * g), 20);
        EXPECT_EQ(grid->columnWidth(4 * g + 3), 100);
    }
    // The tick and code columns and an empty slot take no click; a name ticks like its picture.
    for (int c : {5, 6})
        emit grid->cellClicked(1, c);
    TestSupport::clickCell(grid, 2, 4);
    EXPECT_EQ(w.Form.grdEnsenEki.GetEnsenCheckList(true), QString());
    TestSupport::clickCell(grid, 1, 7);
    EXPECT_EQ(w.Form.grdEnsenEki.GetEnsenCheckList(true), S("12-2"));
    EXPECT_EQ(grid->item(1, 5)->text(), S("True"));
    EXPECT_EQ(grid->item(1, 1)->text(), S("False"));
    // The line shows the partial picture (2) while some of its stations are ticked, none (0) after.
    EXPECT_EQ(grid->item(0, 0)->data(Qt::UserRole).toInt(), 2);
    EXPECT_EQ(grid->item(0, 1)->text(), S("False"));
    TestSupport::clickCell(grid, 1, 0);
    EXPECT_EQ(grid->item(0, 0)->data(Qt::UserRole).toInt(), 2);
    TestSupport::clickCell(grid, 1, 0);
    TestSupport::clickCell(grid, 1, 7);
    EXPECT_EQ(grid->item(0, 0)->data(Qt::UserRole).toInt(), 0);

    const auto all = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier;
    QTest::mouseClick(w.findChild<QWidget *>(S("pnCount")), Qt::RightButton, all);
    for (int g = 0; g < 3; ++g) {
        EXPECT_FALSE(grid->isColumnHidden(4 * g + 1));
        EXPECT_EQ(grid->columnWidth(4 * g + 1), 20);
        EXPECT_EQ(grid->columnWidth(4 * g + 2), 60);
    }
    QTest::mouseClick(w.findChild<QWidget *>(S("pnCount")), Qt::RightButton, all);
    EXPECT_TRUE(grid->isColumnHidden(5));
    EXPECT_TRUE(grid->isColumnHidden(10));
}

TEST_F(SearchPanels, ListsOpenWithDownAndCheckListsWalkTheirEntriesOnEnter)
{
    fEstSrchEx &w = open(0);
    cSrchPanels *p = w.Panels();
    p->SetActiveTab(1);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto *cls = p->As<QComboBox>(S("cobClass"));
    EXPECT_EQ(cls->maxVisibleItems(), 16);
    const int before = cls->currentIndex();
    QTest::keyClick(cls, Qt::Key_Down);
    EXPECT_TRUE(cls->view()->isVisible());
    EXPECT_EQ(cls->currentIndex(), before);
    cls->hidePopup();

    // Enter moves through the image kinds; after the last one the focus goes on to the next condition.
    cVFCheckGrid *images = p->CheckList(2);
    QWidget *grid = p->W(S("fgGazou"));
    grid->setFocus();
    images->SetCurrentCell(0, 2);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(images->CurrentRow(), 1);
    EXPECT_TRUE(grid->hasFocus());
    images->SetCurrentCell(28, 2);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_FALSE(grid->hasFocus());

    // The feature words lose the characters a condition cannot hold.
    box(w, "txtTokusyoku")->setText(S("駅'近|[角地"));
    EXPECT_EQ(w.Form.Text(S("txtTokusyoku")), S("駅近角地"));
}

// 担当者 opened by the Down key, as every list of the window opens, offers the names as they stand then; a name
// added meanwhile is there at the next opening.
TEST_F(SearchPanels, ThePersonInChargeListIsReadAnewAtEveryOpeningByTheKeys)
{
    cDatabase db(MainDb::Acquire());
    const auto addName = [&db](int no, const char *name) {
        db.Execute(S("INSERT INTO ランクマスタ (切替フラグ, 番号, ランク名称, 表示順位) VALUES (29, ?, ?, ?)"),
                   {no, S(name), no});
    };
    addName(1, "田中");
    addName(2, "佐藤");
    fEstSrchEx &w = open(0);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    cSrchPanels *p = w.Panels();
    QTabBar *bar = p->As<QTabWidget>(S("SSActiveTabs1"))->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    auto *names = p->As<QComboBox>(S("cmbTantousha"));
    ASSERT_TRUE(names->isVisible());
    const auto listed = [names] {
        QStringList l;
        for (int i = 0; i < names->count(); ++i)
            l << names->itemText(i);
        return l.join(u'/').toStdString();
    };
    QTest::mouseClick(names->lineEdit(), Qt::LeftButton);
    ASSERT_TRUE(names->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(names->view()->isVisible());
    EXPECT_EQ(listed(), "/田中/佐藤");
    QTest::keyClick(names->view(), Qt::Key_Escape);
    addName(3, "鈴木");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_EQ(listed(), "/田中/佐藤/鈴木");
    QTest::keyClick(names->view(), Qt::Key_Escape);
    // A click on the arrow reads them too.
    addName(4, "高橋");
    QTest::mouseClick(names, Qt::LeftButton, {}, QPoint(names->width() - 6, names->height() / 2));
    EXPECT_TRUE(names->view()->isVisible());
    EXPECT_EQ(listed(), "/田中/佐藤/鈴木/高橋");
    names->hidePopup();
}

// 区分, 建物構造 and 担当者 take what is typed as the condition: no entry of their lists completes it.
TEST_F(SearchPanels, TheEditableListsKeepATypedTextAsTyped)
{
    cDatabase db(MainDb::Acquire());
    const struct
    {
        const char *combo;
        int list, tab;
        const char *entry, *typed;
    } cases[] = {
        {"cobRank", 0, 1, "AB区分", "A"}, {"cobKouzou", 18, 2, "RC造", "R"}, {"cmbTantousha", 29, 2, "田中", "田"}};
    for (const auto &c : cases)
        db.Execute(S("INSERT INTO ランクマスタ (切替フラグ, 番号, ランク名称, 表示順位) VALUES (?, 901, ?, 901)"),
                   {c.list, S(c.entry)});
    fEstSrchEx &w = open(0);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    cSrchPanels *p = w.Panels();
    QTabBar *bar = p->As<QTabWidget>(S("SSActiveTabs1"))->tabBar();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.combo);
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(c.tab - 1).center());
        auto *combo = p->As<QComboBox>(S(c.combo));
        ASSERT_TRUE(combo && combo->isVisible());
        combo->showPopup(); // the list as its opening reads it
        combo->hidePopup();
        ASSERT_GE(combo->findText(S(c.entry)), 0);
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
        TestSupport::TypeText(QApplication::focusWidget(), S(c.typed));
        EXPECT_EQ(combo->currentText().toStdString(), c.typed);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(w.Form.Text(S(c.combo)).toStdString(), c.typed);
    }
}

TEST_F(SearchPanels, TheKindBoxAsksTheCallersQuestionOnceAndKeepsTheSpecialSelections)
{
    for (const char *name : {"売一戸建", "売マンション", "売土地", "建物全部", "建物一部", "物件"}) {
        KindEntry k;
        k.種別 = S(name);
        gKindTable << k;
    }
    QList<MasterItem> tokusen;
    for (const char *name : {"駅近", "角地"}) {
        MasterItem m;
        m.名称 = S(name);
        tokusen << m;
    }
    gTokusenTable = {tokusen, {}};
    fEstSrchEx &w = cSingleWindow<fEstSrchEx>::Get();
    IEstSearchWindow::Request r;
    r.callerHandle = qint32(caller.winId());
    r.sourceIndex = 5;
    r.syubetu = 0;
    r.searchFilePath = TestSupport::AppDir() + S("B_system/PC1EstSrchItems.ini");
    r.query = &query;
    r.controlChanged = true;
    r.messagePrompt = S("編集中のデータがあります。");
    w.ShowShubetuChSearch(r);
    cSrchPanels *p = w.Panels();
    auto *kinds = p->As<QComboBox>(S("cmbSyubetsu"));
    ASSERT_TRUE(kinds->isVisibleTo(&w));
    ASSERT_EQ(kinds->count(), 5);
    w.Form.SyubetuCode = S("1") + QString(199, u'0');
    p->ChecksFromForm();

    // Refused: the box goes back to the kind it showed.
    TestSupport::Script().Expect(S("編集中のデータがあります。"), Mb::No);
    TestSupport::chooseWithKeys(kinds, 1);
    ASSERT_FALSE(TestSupport::Script().History().isEmpty());
    EXPECT_EQ(TestSupport::Script().History().last().title, S("変更チェック"));
    EXPECT_EQ(w.Call.Syubetu, 0);
    EXPECT_EQ(kinds->currentIndex(), 0);

    TestSupport::Script().Expect(S("編集中のデータがあります。"), Mb::Yes);
    TestSupport::chooseInList(kinds, kinds->itemText(1));
    EXPECT_EQ(w.Call.Syubetu, 1);
    EXPECT_TRUE(w.Form.SyubetuCode.startsWith(u'1'));
    EXPECT_TRUE(p->W(S("frSenyuuMen"))->isVisibleTo(p));
    // Asked once: the next change goes through.
    TestSupport::chooseInList(kinds, kinds->itemText(2));
    EXPECT_EQ(w.Call.Syubetu, 2);
    int kind = -1;
    EXPECT_TRUE(w.TakeSyubetuChange(kind));
    EXPECT_EQ(kind, 2);
}

TEST_F(SearchPanels, APickerOpensAtItsStoredPlaceAndStoresItWhenItHides)
{
    gWindowPlacements[0] = {0, 0, 1200 * gPixelUnit, 800 * gPixelUnit, 0};
    fEstSrchEx &w = open(0);
    EXPECT_EQ(w.width(), 1200);
    EXPECT_EQ(w.height(), 800);
    w.resize(1100, 750);
    TestSupport::click(&w, "pbClose");
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(gWindowPlacements[0].Width, 1100 * gPixelUnit);
    EXPECT_EQ(gWindowPlacements[0].Height, 750 * gPixelUnit);
    gWindowPlacements[0] = {};
}

// The window keeps at least 1000 × 700 however it is made smaller, not only when its place is read back: it is the
// window's least size, which the window manager is given too.
TEST_F(SearchPanels, TheWindowKeepsItsLeastSize)
{
    fEstSrchEx &w = open(0);
    auto size = [&] { return std::to_string(w.width()) + "x" + std::to_string(w.height()); };
    w.resize(618, 300);
    EXPECT_EQ(size(), "1000x700");
    w.resize(1200, 300);
    EXPECT_EQ(size(), "1200x700");
    EXPECT_EQ(w.windowHandle()->minimumSize(), QSize(1000, 700));
}

TEST_F(SearchPanels, ADoubleClickShowsTheRowsDrawing)
{
    fEstSrchEx &w = open(0);
    cGridView *grid = w.ResultGrid();
    ASSERT_EQ(grid->Rows(), 4);
    FakeDrawView view;
    EstNeighbours().drawView = &view;
    w.VSFlexGrid1_DblClick(0, 1);
    EXPECT_TRUE(view.calls.isEmpty());
    // The first row goes to the viewer, with that row's property.
    w.VSFlexGrid1_DblClick(1, 1);
    ASSERT_EQ(view.calls, QStringList{S("3/0")});
    EXPECT_EQ(view.members.Number, grid->TextMatrix(1, grid->ColIndex(S("物件番号"))).toInt());
    w.VSFlexGrid1_DblClick(2, 1);
    EstNeighbours().drawView = nullptr;
    ASSERT_EQ(view.calls, (QStringList{S("3/0"), S("3/0")}));
    EXPECT_EQ(view.members.Number, grid->TextMatrix(2, grid->ColIndex(S("物件番号"))).toInt());
    EXPECT_EQ(view.members.Edition, S("B"));
    EXPECT_EQ(view.members.symbol, 0);
}

} // namespace

namespace {
TEST_F(SearchPanels, AQuickTabSetsTheConditionsAsideAndTheResetClearsOnlyItsList)
{
    fEstSrchEx &w = open(0);
    cSrchPanels *p = w.Panels();
    w.Form.SetText(S("txtSyumoku"), S("駅近"));
    w.Form.BukkenCodeList = {S("12"), S("15")};
    p->Refresh();
    p->SetActiveTab(3);
    EXPECT_FALSE(p->W(S("txtSyumoku"))->isEnabled());
    EXPECT_FALSE(p->W(S("txtChikunensu"))->isEnabled());
    EXPECT_TRUE(p->W(S("txtBukkenQuick"))->isEnabled());
    EXPECT_TRUE(p->W(S("chkDeadline"))->isEnabled());
    TestSupport::click(&w, "pbReset");
    EXPECT_TRUE(w.Form.BukkenCodeList.isEmpty());
    EXPECT_EQ(w.Form.Text(S("txtSyumoku")), S("駅近"));

    w.Form.BukkenCodeList = {S("12")};
    p->SetActiveTab(1);
    EXPECT_TRUE(p->W(S("txtSyumoku"))->isEnabled());
    TestSupport::click(&w, "pbReset");
    EXPECT_TRUE(w.Form.Text(S("txtSyumoku")).isEmpty());
    EXPECT_EQ(w.Form.BukkenCodeList, QStringList{S("12")});
    EXPECT_EQ(w.Form.ActiveTab, 1);
}
} // namespace

namespace {
TEST_F(SearchPanels, TheLineBoxRefillsThePresetsStationsAndTheUnitRelabels)
{
    fEstSrchEx &w = open(0);
    cSrchPanels *p = w.Panels();
    auto *train = p->As<QComboBox>(S("cobTrain"));
    auto *from = p->As<QComboBox>(S("cobStation1"));
    auto *to = p->As<QComboBox>(S("cobStation2"));
    TestSupport::chooseInList(train, train->itemText(2));
    EXPECT_EQ(from->currentText(), S("駅15-1"));
    EXPECT_EQ(w.Form.Text(S("cobStation1")), S("駅15-1"));
    EXPECT_EQ(to->currentIndex(), 0);
    EXPECT_TRUE(from->isEnabled() && to->isEnabled());
    TestSupport::chooseInList(from, from->itemText(3));
    EXPECT_EQ(w.Form.ListIndex(S("cobStation2")), 3) << "an open to-station follows";
    TestSupport::chooseInList(from, from->itemText(2));
    EXPECT_EQ(to->currentText(), S("駅15-3")) << "a chosen to-station stays";
    // Typed characters are refused; Backspace empties the line and shuts the stations.
    QTest::keyClick(train, Qt::Key_A);
    QTest::keyClick(train, Qt::Key_1);
    EXPECT_EQ(train->currentIndex(), 2);
    QTest::keyClick(train, Qt::Key_Backspace);
    EXPECT_TRUE(w.Form.Text(S("cobTrain")).isEmpty());
    EXPECT_TRUE(w.Form.Text(S("cobStation1")).isEmpty() && w.Form.Text(S("cobStation2")).isEmpty());
    EXPECT_FALSE(from->isEnabled() || to->isEnabled());
    // A restored line brings its own stations before their positions.
    w.Form.SetText(S("cobTrain"), S("線1"));
    w.Form.C(S("cobTrain")).ListIndex = 3;
    w.Form.C(S("cobStation1")).ListIndex = 1;
    w.Form.C(S("cobStation1")).Text = S("駅1-4");
    p->Refresh();
    EXPECT_EQ(from->count(), 2);
    EXPECT_EQ(from->currentText(), S("駅1-4"));

    w.Form.SetText(S("txtTochiMen1"), S("120"));
    p->Refresh();
    QTest::mouseClick(p->As<QRadioButton>(S("optUnit(1)")), Qt::LeftButton);
    EXPECT_EQ(p->As<QLabel>(S("lb土地㎡1"))->text(), S("坪"));
    EXPECT_EQ(p->As<QLabel>(S("lb専有㎡2"))->text(), S("坪"));
    EXPECT_EQ(box(w, "txtTochiMen1")->text(), S("120"));
    QTest::mouseClick(p->As<QRadioButton>(S("optUnit(0)")), Qt::LeftButton);
    EXPECT_EQ(p->As<QLabel>(S("lb建物㎡1"))->text(), S("㎡"));
}
} // namespace

namespace {
TEST_F(SearchPanels, TheButtonsBesideTheSpecialSelectionsCountCheckAllAndEnlarge)
{
    QList<MasterItem> tokusen;
    for (const char *name : {"駅近", "角地", "南向き"}) {
        MasterItem m;
        m.名称 = S(name);
        tokusen << m;
    }
    gTokusenTable = {tokusen, {}};
    fEstSrchEx &w = open(0);
    cSrchPanels *p = w.Panels();
    TestSupport::click(&w, "pbSyubetu(2)");
    EXPECT_TRUE(w.Form.SyubetuCode.startsWith(S("111")));
    w.Form.SyubetuCode = S("01") + QString(198, u'0');
    p->ChecksFromForm();
    TestSupport::click(&w, "pbSyubetu(2)");
    EXPECT_FALSE(w.Form.SyubetuCode.contains(u'1')) << "one ticked: all go";

    const QString sysDat = cEstSettingsPaths::Current().SysDat;
    w.AskColumns = [](qint32 &n) {
        n = 3;
        return short(-1);
    };
    TestSupport::click(&w, "pbSyubetu(0)");
    EXPECT_NE(p->CheckList(0)->ColumnCount(), 3);
    EXPECT_FALSE(TestSupport::ReadBytes(sysDat).contains("Syubetu0=")) << "a cancel stores nothing";
    w.AskColumns = [](qint32 &n) {
        n = 3;
        return short(0);
    };
    TestSupport::click(&w, "pbSyubetu(0)");
    EXPECT_EQ(p->CheckList(0)->ColumnCount(), 3);
    EXPECT_TRUE(TestSupport::ReadBytes(sysDat).contains("Syubetu0=3"));

    TestSupport::click(&w, "pbTokusyoku(1)");
    ASSERT_TRUE(cSingleWindow<dVFCheckWin2>::IsLoaded());
    EXPECT_EQ(cSingleWindow<dVFCheckWin2>::Get().SourceCheckGrid(), p->CheckList(1));
    EXPECT_TRUE(p->W(S("pbTokusyoku(1)"))->isEnabled() && w.isEnabled());
    p->ApplyTabRules();
    EXPECT_FALSE(cSingleWindow<dVFCheckWin2>::IsLoaded()) << "a tab change closes it";
}
} // namespace

namespace {
// A tick clicked in 特選 is one of the conditions at once: 条件クリア on a quick tab, which empties only its list and
// shows the conditions again, keeps it.
TEST_F(SearchPanels, ATickedSpecialSelectionOutlivesTheQuickTabsReset)
{
    QList<MasterItem> tokusen;
    for (const char *name : {"駅近", "角地", "南向き"}) {
        MasterItem m;
        m.名称 = S(name);
        tokusen << m;
    }
    gTokusenTable = {tokusen, {}};
    fEstSrchEx &w = open(0);
    cSrchPanels *p = w.Panels();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    auto *grid = p->As<cGridView>(S("fgSyubetu"));
    const QPair<int, int> cell = p->CheckList(0)->NameCellOf(S("2"));
    QTest::mouseClick(
        grid->viewport(), Qt::LeftButton, {},
        grid->visualRect(grid->GridModel()->index(cell.first, grid->LogicalOf(cell.second + 1))).center());
    ASSERT_TRUE(p->CheckList(0)->ShortCheckCode().startsWith(S("010")));
    QTabBar *bar = p->As<QTabWidget>(S("SSActiveTabs1"))->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    box(w, "txtBukkenQuick")->setText(S("12"));
    TestSupport::click(&w, "pbReset");
    EXPECT_TRUE(box(w, "txtBukkenQuick")->text().isEmpty());
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    EXPECT_EQ(p->CheckList(0)->ShortCheckCode().left(3).toStdString(), "010");
}

TEST_F(SearchPanels, TheCheckListButtonsByTheMouseAndATabClickClosingTheEnlargedList)
{
    QList<MasterItem> tokusen;
    for (const char *name : {"駅近", "角地", "南向き"}) {
        MasterItem m;
        m.名称 = S(name);
        tokusen << m;
    }
    gTokusenTable = {tokusen, {}};
    fEstSrchEx &w = open(0);
    cSrchPanels *p = w.Panels();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const auto press = [p](const char *name) { QTest::mouseClick(p->As<QPushButton>(S(name)), Qt::LeftButton); };
    press("pbSyubetu(2)");
    EXPECT_TRUE(w.Form.SyubetuCode.startsWith(S("111")));
    // The one enlarged list, last opened by the property master with its back button.
    QPushButton masterBack;
    masterBack.setEnabled(false);
    cSingleWindow<dVFCheckWin2>::Get().SetSyncpbBack(&masterBack);
    // The enlarged list follows a check-all of its own list.
    press("pbSyubetu(1)");
    ASSERT_TRUE(cSingleWindow<dVFCheckWin2>::IsLoaded());
    dVFCheckWin2 &big = cSingleWindow<dVFCheckWin2>::Get();
    EXPECT_EQ(big.SourceCheckGrid(), p->CheckList(0));
    // Opened from the search it has no back button.
    auto *back = big.findChild<QPushButton *>(S("pbBack"));
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->isVisible());
    EXPECT_TRUE(p->W(S("pbSyubetu(1)"))->isEnabled() && w.isEnabled());
    press("pbSyubetu(2)");
    EXPECT_FALSE(w.Form.SyubetuCode.contains(u'1'));
    EXPECT_FALSE(big.SourceCheckGrid()->ShortCheckCode().contains(u'1'));
    // Its clear button, with nothing ticked, ticks every entry and leaves the master's back button alone.
    QTest::mouseClick(big.findChild<QPushButton *>(S("pbClear")), Qt::LeftButton);
    EXPECT_TRUE(p->CheckList(0)->ShortCheckCode().startsWith(S("111")));
    EXPECT_FALSE(masterBack.isEnabled());
    // A click on another condition tab closes it.
    auto *tabs = p->As<QTabWidget>(S("SSActiveTabs1"));
    QTabBar *bar = tabs->tabBar();
    const int other = tabs->currentIndex() == 0 ? 1 : 0;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(other).center());
    EXPECT_EQ(tabs->currentIndex(), other);
    EXPECT_FALSE(cSingleWindow<dVFCheckWin2>::IsLoaded());
}

// 確認予定日: 未来 enables the day count in the condition colour; 指定なし and 過去 grey it and empty it.
TEST_F(SearchPanels, TheConfirmationDayCountTakesItsColourFromItsOption)
{
    fEstSrchEx &w = open(0);
    cSrchPanels *p = w.Panels();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTabBar *bar = p->As<QTabWidget>(S("SSActiveTabs1"))->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QLineEdit *days = box(w, "txtKakunin");
    ASSERT_TRUE(days->isVisible());
    const auto option = [p](int i) {
        auto *b = p->As<QRadioButton>(S("opKakunin(%1)").arg(i));
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
    };
    EXPECT_FALSE(days->isEnabled());
    EXPECT_EQ(days->palette().color(QPalette::Base), cSrchPanels::kOffColour);
    for (int off : {1, 0}) {
        SCOPED_TRACE(off);
        option(2);
        EXPECT_TRUE(days->isEnabled());
        EXPECT_EQ(days->palette().color(QPalette::Base), cSrchPanels::kConditionColour);
        QTest::mouseClick(days, Qt::LeftButton);
        QTest::keyClicks(days, S("30"));
        EXPECT_EQ(days->text(), S("30"));
        option(off);
        EXPECT_FALSE(days->isEnabled());
        EXPECT_TRUE(days->text().isEmpty());
        EXPECT_EQ(days->palette().color(QPalette::Base), cSrchPanels::kOffColour);
    }
}

// The day count of 確認予定日 reads as "within n days".
TEST_F(SearchPanels, TheConfirmationDayCountReadsWithinDays)
{
    fEstSrchEx &w = open(0);
    cSrchPanels *p = w.Panels();
    p->SetActiveTab(2);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QLineEdit *days = box(w, "txtKakunin");
    ASSERT_TRUE(days->isVisible());
    const QRect at(days->mapTo(&w, QPoint()), days->size());
    const QLabel *next = nullptr;
    int nearest = INT_MAX;
    for (const QLabel *l : w.findChildren<QLabel *>()) {
        const QRect r(l->mapTo(&w, QPoint()), l->size());
        if (l->isVisible() && r.left() >= at.right() && r.center().y() >= at.top() && r.center().y() <= at.bottom() &&
            r.left() - at.right() < nearest) {
            nearest = r.left() - at.right();
            next = l;
        }
    }
    ASSERT_TRUE(next);
    EXPECT_EQ(next->text().toStdString(), "日以内");
}

// An office that keeps no walk minutes (walk mode 1) searches without the bus and walk conditions.
TEST_F(SearchPanels, WalkModeOneHidesTheBusAndWalkConditions)
{
    const short kept = gWalkMode;
    for (const short mode : {short(0), short(1)}) {
        SCOPED_TRACE(mode);
        gWalkMode = mode;
        fEstSrchEx &w = open(0);
        cSrchPanels *p = w.Panels();
        for (const char *name : {"labBus", "txtBus", "labWalk", "txtWalk", "labWalk以下"}) {
            QWidget *c = p->W(S(name));
            ASSERT_TRUE(c) << name;
            EXPECT_EQ(c->isVisibleTo(&w), mode == 0) << name;
        }
        EXPECT_EQ(p->As<QLabel>(S("labWalk以下"))->text(), S("分以下"));
        EXPECT_TRUE(box(w, "txtAddress")->isVisibleTo(&w));
        w.Unload();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    gWalkMode = kept;
}

// 確認日空検索 and 新築 switch their boxes off and grey when ticked and back on in the condition colour when cleared,
// on each click.
TEST_F(SearchPanels, TheEmptyDateAndNewBuildTicksSetTheirBoxesStateAndColourOnEachClick)
{
    fEstSrchEx &w = open(0);
    cSrchPanels *p = w.Panels();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    const struct
    {
        const char *tick;
        QStringList boxes;
    } cases[] = {{"chkKaku",
                  {S("txtKakuYY(0)"), S("txtKakuMM(0)"), S("txtKakuDD(0)"), S("txtKakuYY(1)"), S("txtKakuMM(1)"),
                   S("txtKakuDD(1)")}},
                 {"chkShinchiku", {S("txtChikunensu")}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.tick);
        auto *tick = p->As<QCheckBox>(S(c.tick));
        ASSERT_TRUE(tick && tick->isVisible());
        for (const bool on : {true, false, true, false}) {
            TestSupport::tick(tick);
            ASSERT_EQ(tick->isChecked(), on);
            for (const QString &name : c.boxes) {
                QWidget *b = p->W(name);
                EXPECT_EQ(b->isEnabled(), !on) << name.toStdString() << " " << on;
                EXPECT_EQ(b->palette().color(QPalette::Base).name(),
                          (on ? cSrchPanels::kOffColour : cSrchPanels::kConditionColour).name())
                    << name.toStdString() << " " << on;
            }
        }
    }
    // On a quick tab they stay off, also when 条件クリア there shows the conditions again.
    QTabBar *bar = p->As<QTabWidget>(S("SSActiveTabs1"))->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    TestSupport::click(&w, "pbReset");
    for (const char *name : {"txtChikunensu", "txtKakuDD(0)"}) {
        EXPECT_FALSE(p->W(S(name))->isEnabled()) << name;
        EXPECT_EQ(p->W(S(name))->palette().color(QPalette::Base).name(), cSrchPanels::kOffColour.name()) << name;
    }
}

TEST_F(SearchPanels, ATabChangeColoursTheInputs)
{
    fEstSrchEx &w = open(0);
    cSrchPanels *p = w.Panels();
    const auto colour = [p](const char *name) { return p->W(S(name))->palette().color(QPalette::Base); };
    p->SetActiveTab(3);
    p->ApplyTabRules();
    EXPECT_EQ(colour("txtAddress"), cSrchPanels::kOffColour);
    EXPECT_EQ(colour("cobTrain"), cSrchPanels::kOffColour);
    w.Form.SetChecked(S("chkShinchiku"), true);
    p->SetActiveTab(1);
    p->ApplyTabRules();
    EXPECT_EQ(colour("txtAddress"), cSrchPanels::kConditionColour);
    EXPECT_EQ(colour("cobStation2"), cSrchPanels::kConditionColour);
    EXPECT_EQ(colour("txtChikunensu"), cSrchPanels::kOffColour) << "新築 takes the place of the years";
    EXPECT_EQ(colour("txtMoneyYY(0)"), cSrchPanels::kOffColour) << "the change dates wait for their choice";
    p->SetActiveTab(5);
    p->ApplyTabRules();
    EXPECT_EQ(colour("cobTrain"), cSrchPanels::kOffColour);
    EXPECT_FALSE(p->W(S("cobStation1"))->isEnabled());

    // The class box shows its class in colour.
    auto *cls = p->As<QComboBox>(S("cobClass"));
    ASSERT_GE(cls->count(), 6);
    TestSupport::chooseInList(cls, cls->itemText(3));
    EXPECT_EQ(cls->palette().color(QPalette::Button), QColor(255, 0, 0));
    EXPECT_EQ(cls->palette().color(QPalette::ButtonText), QColor(Qt::white));
    TestSupport::chooseInList(cls, cls->itemText(5));
    EXPECT_EQ(cls->palette().color(QPalette::Button), QColor(Qt::white));
}
} // namespace

namespace {
TEST_F(SearchPanels, NumberBoxesTakeNoInputMethodAndNameBoxesDo)
{
    fEstSrchEx &w = open(0);
    cSrchPanels *p = w.Panels();
    for (const char *n : {"txtYubin", "txtBukkenNo1", "txtTikuY2", "txtKakuDD(1)", "txtMoneyYY(0)", "chkShinchiku"})
        EXPECT_FALSE(p->W(S(n))->testAttribute(Qt::WA_InputMethodEnabled)) << n;
    for (const char *n : {"txtMemo", "txtAddress", "txtSyougaku"})
        EXPECT_TRUE(p->W(S(n))->testAttribute(Qt::WA_InputMethodEnabled)) << n;
}
} // namespace

namespace {
// What the user types into a quick tab's box goes to the list on Enter or 追加; a property number leaves the box,
// a property code stays for the next one.
TEST_F(SearchPanels, TheQuickListsTakeWhatIsTypedOnEnterOrTheButton)
{
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        gBCodeMode = mode;
        fEstSrchEx &w = open(0);
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        cSrchPanels *p = w.Panels();
        QTabBar *bar = p->As<QTabWidget>(S("SSActiveTabs1"))->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
        QLineEdit *number = box(w, "txtBukkenQuick");
        ASSERT_EQ(QApplication::focusWidget(), number);
        const QString typed = mode == 0 ? S("12") : S("Ab12");
        QTest::keyClicks(number, typed);
        QTest::keyClick(number, Qt::Key_Return);
        EXPECT_EQ(w.Form.BukkenCodeList, QStringList{typed});
        EXPECT_EQ(p->As<QListWidget>(S("VSFlexGrid2"))->count(), 1);
        EXPECT_EQ(number->text(), mode == 0 ? QString() : typed);
        EXPECT_EQ(QApplication::focusWidget(), number);
        if (mode == 1) {
            // A code differing only in letter case is the same code.
            number->setText(S("aB12"));
            TestSupport::Script().Expect(S("既に追加されています。"), Mb::OK);
            QTest::mouseClick(p->As<QPushButton>(S("pbAdd")), Qt::LeftButton);
            EXPECT_EQ(TestSupport::Script().History().last().title, S("追加不可"));
            EXPECT_EQ(w.Form.BukkenCodeList, QStringList{typed});
        }

        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(3).center());
        QLineEdit *reins = box(w, "txtReinsQuick");
        ASSERT_EQ(QApplication::focusWidget(), reins);
        for (int n = 1; n <= 30; ++n) {
            reins->setText(QString::number(100 + n));
            QTest::mouseClick(p->As<QPushButton>(S("pbReinsAdd")), Qt::LeftButton);
        }
        EXPECT_EQ(w.Form.ReinsList.size(), 30);
        EXPECT_EQ(reins->text(), mode == 0 ? QString() : S("130"));
        reins->setText(S("200"));
        TestSupport::Script().Expect(S("追加できるのは30個までです。"), Mb::OK);
        QTest::keyClick(reins, Qt::Key_Return);
        EXPECT_EQ(w.Form.ReinsList.size(), 30);
        EXPECT_EQ(reins->text(), S("200"));
        // The new row is scrolled into view, to the top as far as the list goes.
        auto *list = p->As<QListWidget>(S("VSFlexGrid3"));
        w.Form.ReinsList.removeLast();
        p->Refresh();
        QTest::keyClick(reins, Qt::Key_Return);
        EXPECT_EQ(w.Form.ReinsList.last(), S("200"));
        EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->item(29))));
        EXPECT_GT(list->indexAt(QPoint(2, 2)).row(), 0);
        EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
        cSingleWindow<fEstSrchEx>::Get().Unload();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    gBCodeMode = 0;
}

// The REINS number box drops | ' and [ as they are typed, the caret where it was, so none reaches the list.
TEST_F(SearchPanels, TheReinsNumberBoxDropsBarsQuotesAndBracketsAsTyped)
{
    fEstSrchEx &w = open(0);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTabBar *bar = w.Panels()->As<QTabWidget>(S("SSActiveTabs1"))->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(3).center());
    QLineEdit *reins = box(w, "txtReinsQuick");
    ASSERT_EQ(QApplication::focusWidget(), reins);
    QTest::keyClicks(reins, S("R1|2'3[4"));
    EXPECT_EQ(reins->text().toStdString(), "R1234");
    QTest::keyClick(reins, Qt::Key_Home);
    QTest::keyClick(reins, Qt::Key_Right);
    QTest::keyClicks(reins, S("'"));
    EXPECT_EQ(reins->text().toStdString(), "R1234");
    EXPECT_EQ(reins->cursorPosition(), 2) << "where it stood after the key";
    QTest::keyClick(reins, Qt::Key_Return);
    EXPECT_EQ(w.Form.ReinsList.join(u' ').toStdString(), "R1234");
}

// 管理費 and 坪単価 are edited as plain numbers and shown with separators; 利回り takes one point, 築年数 digits,
// and a 築年数 of 0 is no condition.
TEST_F(SearchPanels, TheFeeYieldAndAgeBoxesFilterTheirKeysAndShowTheirNumbers)
{
    fEstSrchEx &w = open(4);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    cSrchPanels *p = w.Panels();
    QTabBar *bar = p->As<QTabWidget>(S("SSActiveTabs1"))->tabBar();
    const struct
    {
        const char *name, *typed, *shown, *left;
    } rows[] = {
        {"txtKanrihi1", "12a34567", "1234567", "1,234,567"},
        {"txtKanrihi2", "15.5", "155", "155"},
        {"txtTuboTanka1", "12.123456", "12.123456", "12.1234"},
        {"txtRimawari1", "3.5.2", "3.52", "3.52"},
        {"txtChikunensu", "1a0", "10", "10"},
    };
    for (const auto &r : rows) {
        QLineEdit *b = box(w, r.name);
        if (!b->isVisible()) // 築年数 is on the second tab
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        ASSERT_TRUE(b->isVisible()) << r.name;
        b->setFocus();
        QTest::keyClicks(b, S(r.typed));
        EXPECT_EQ(b->text(), S(r.shown)) << r.name;
        QTest::keyClick(b, Qt::Key_Tab);
        EXPECT_EQ(b->text(), S(r.left)) << r.name;
        EXPECT_EQ(w.Form.Text(S(r.name)), S(r.left)) << r.name;
        b->setFocus();
        EXPECT_EQ(b->text(), S(r.left).remove(u',')) << r.name;
    }
    EXPECT_EQ(p->As<QLabel>(S("labChikunen"))->text(),
              Clock::Now().date().addMonths(-120).toString(S("yyyy年MM月")) + S(" ～"));
    QLineEdit *age = box(w, "txtChikunensu");
    age->setFocus();
    age->clear();
    QTest::keyClicks(age, S("0"));
    EXPECT_TRUE(age->text().isEmpty());
    EXPECT_TRUE(p->As<QLabel>(S("labChikunen"))->text().isEmpty());
}
} // namespace

namespace {
// Presses the key into the focused control until the control of that name has the focus; false when a round of
// presses never comes to it.
bool KeyTo(const QString &name, Qt::Key key, Qt::KeyboardModifiers mods = {})
{
    for (int i = 0; i < 200; ++i) {
        if (TestSupport::FocusName() == name)
            return true;
        QTest::keyClick(QApplication::focusWidget(), key, mods);
        QApplication::processEvents();
        QApplication::processEvents();
    }
    return false;
}

// By the keys alone: a condition typed, 検索 reached and pressed by Return, the list reached, Return on its row
// showing that row's drawing as a double click does, Tab out of the list and Return on 閉じる. On the quick tab the
// list of numbers is reached after its buttons.
TEST_F(SearchPanels, ASearchIsRunAndItsRowOpenedByTheKeysAlone)
{
    FakeDrawView view;
    EstNeighbours().drawView = &view;
    fEstSrchEx &w = open(0);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_EQ(w.ResultCount(), 3);
    ASSERT_TRUE(KeyTo(S("txtAddress"), Qt::Key_Tab));
    TestSupport::TypeText(QApplication::focusWidget(), S("渋谷"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(KeyTo(S("pbSearch"), Qt::Key_Backtab, Qt::ShiftModifier));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(w.ResultCount(), 1);
    EXPECT_EQ(TestSupport::FocusName(), S("pbSearch"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    cGridView *grid = w.ResultGrid();
    ASSERT_EQ(QApplication::focusWidget(), grid);
    ASSERT_TRUE(grid->currentIndex().isValid());
    QTest::keyClick(grid, Qt::Key_Return);
    EstNeighbours().drawView = nullptr;
    EXPECT_EQ(view.calls, QStringList{S("3/0")});
    EXPECT_EQ(view.members.Number, 2);
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(TestSupport::FocusName(), S("pbSearch"));

    // Each tab chosen from the tab row gives its first box the focus.
    QTabBar *bar = w.Panels()->As<QTabWidget>(S("SSActiveTabs1"))->tabBar();
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(KeyTo(S("SSActiveTabs1"), Qt::Key_Tab));
        QTest::keyClick(bar, Qt::Key_Right);
    }
    ASSERT_EQ(bar->tabText(bar->currentIndex()), S("物件番号指定"));
    EXPECT_EQ(TestSupport::FocusName(), S("txtBukkenQuick"));
    EXPECT_EQ(TestSupport::TabWalk(4).join(u' '), S("pbAdd pbDel VSFlexGrid2 VSFlexGrid1"));
    ASSERT_TRUE(KeyTo(S("pbClose"), Qt::Key_Tab));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(cSingleWindow<fEstSrchEx>::IsLoaded() && w.isVisible());
}

// The menu's search switches its kind from the kind buttons by the keys: Return on 売マンションを検索 reached by Tab
// lays the window out for that kind and leaves the focus on the kind buttons.
TEST_F(SearchPanels, TheMenusSearchTakesAnotherKindFromTheKeys)
{
    fEstSrchEx &w = cSingleWindow<fEstSrchEx>::Get();
    w.Call.Syubetu = 0;
    w.ShowUserSearch(qint32(caller.winId()), 3);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    ASSERT_TRUE(KeyTo(S("pbMove(1)"), Qt::Key_Tab));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The offscreen platform activates the switching notice as it shows, which a window manager does not.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    EXPECT_EQ(w.Call.Syubetu, 1);
    EXPECT_TRUE(w.Panels()->W(S("frSenyuuMen"))->isVisible());
    EXPECT_FALSE(w.Panels()->W(S("pbMove(1)"))->isEnabled());
    EXPECT_EQ(TestSupport::FocusName(), S("pbMove(2)"));
}
} // namespace

namespace {
// The viewer reads 広告有効期限を表示する from the settings file: a double click on a row stores the tick first.
TEST_F(SearchPanels, ADoubleClickOnARowStoresTheDeadlineTickForTheViewer)
{
    fEstSrchEx &w = open(0);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    cGridView *grid = w.ResultGrid();
    ASSERT_EQ(grid->Rows(), 4);
    FakeDrawView view;
    EstNeighbours().drawView = &view;
    const auto stored = [] {
        cPrivateProfile ini;
        ini.SetFileName(cEstSettingsPaths::Current().SysDat);
        ini.SetSectionName(S("SrchSetting-0"));
        ini.SetKeyName(S("ForceNotDeadline"));
        ini.SetDefault(S("-"));
        return ini.GetString();
    };
    auto *deadline = w.Panels()->As<QCheckBox>(S("chkDeadline"));
    for (int round = 0; round < 2; ++round) {
        QTest::mouseClick(deadline, Qt::LeftButton);
        const QString ticked = deadline->isChecked() ? S("1") : S("0");
        ASSERT_NE(stored(), ticked);
        const QRect cell =
            grid->visualRect(grid->model()->index(round, grid->LogicalOf(grid->ColIndex(S("物件番号")))));
        ASSERT_TRUE(grid->viewport()->rect().contains(cell.center()));
        // A double click is a click and then the double-click event.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        EXPECT_EQ(view.calls.size(), round + 1);
        EXPECT_EQ(stored(), ticked);
    }
    EstNeighbours().drawView = nullptr;
    EXPECT_EQ(view.members.Number, grid->TextMatrix(2, grid->ColIndex(S("物件番号"))).toInt());
}
} // namespace

namespace {
// 検索 clicked on a quick tab searches the listed numbers alone; back on the first tab the typed conditions count.
TEST_F(SearchPanels, TheSearchButtonSearchesTheQuickListOnItsTabAndTheConditionsOnTheirs)
{
    gBCodeMode = 0;
    fEstSrchEx &w = open(0);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    cSrchPanels *p = w.Panels();
    auto *search = w.findChild<QPushButton *>(S("pbSearch"));
    ASSERT_TRUE(search);
    QLineEdit *from = box(w, "txtBukkenNo1");
    from->setFocus();
    QTest::keyClicks(from, S("2"));
    QTabBar *bar = p->As<QTabWidget>(S("SSActiveTabs1"))->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(2).center());
    QLineEdit *number = box(w, "txtBukkenQuick");
    for (const char *n : {"1", "3"}) {
        QTest::keyClicks(number, S(n));
        QTest::keyClick(number, Qt::Key_Return);
    }
    // A quick tab has no conditions to open or save.
    auto *quickOpen = w.findChild<QPushButton *>(S("pbQuickOpen"));
    ASSERT_TRUE(quickOpen && quickOpen->isVisible());
    EXPECT_FALSE(quickOpen->isEnabled());
    QTest::mouseClick(search, Qt::LeftButton);
    EXPECT_EQ(w.CountCaption(), S("2件")) << "1 and 3, the number range set aside";
    EXPECT_TRUE(w.isEnabled());
    EXPECT_TRUE(QFile::exists(w.GridFilePath));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    EXPECT_TRUE(quickOpen->isEnabled());
    QTest::mouseClick(search, Qt::LeftButton);
    EXPECT_EQ(w.CountCaption(), S("2件")) << "2 and 3, the list set aside";
    // The condition search leaves no quick list behind, so the conditions stay savable from every condition tab.
    EXPECT_FALSE(QFile::exists(w.GridFilePath));
    auto *quickSave = w.findChild<QPushButton *>(S("pbQuickSave"));
    ASSERT_TRUE(quickSave);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_TRUE(quickSave->isEnabled());
    cGridView *grid = w.ResultGrid();
    ASSERT_EQ(grid->Rows(), 3);
    EXPECT_EQ(grid->TextMatrix(1, grid->ColIndex(S("物件番号"))).toInt(), 2);
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}
} // namespace

namespace {
// A heading clicked with the mouse sorts the list by that column and turns it round on the next click; the
// memo-like columns do not sort.
TEST_F(SearchPanels, AHeadingClickSortsTheListAndTheMemoColumnsDoNot)
{
    fEstSrchEx &w = open(0);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    cGridView *grid = w.ResultGrid();
    QHeaderView *header = grid->horizontalHeader();
    const auto click = [&](const char *key) {
        const int logical = grid->LogicalOf(grid->ColIndex(S(key)));
        static_cast<QAbstractItemView *>(grid)->scrollTo(grid->model()->index(0, logical));
        QApplication::processEvents();
        const int x = header->sectionViewportPosition(logical) + header->sectionSize(logical) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    };
    const auto numbers = [grid] {
        QStringList n;
        for (int r = 1; r < grid->Rows(); ++r)
            n << grid->TextMatrix(r, grid->ColIndex(S("物件番号")));
        return n.join(u',');
    };
    ASSERT_EQ(numbers(), S("1,2,3"));
    click("住所1");
    EXPECT_EQ(numbers(), S("2,1,3")) << "渋谷 before 新宿";
    EXPECT_EQ(query.Items(), S("住所1"));
    EXPECT_EQ(gMastSortSettings.at(0).Items, S("住所1"));
    click("住所1");
    EXPECT_EQ(query.Order(), S("DESC"));
    EXPECT_EQ(gMastSortSettings.at(0).Order, S("DESC"));
    EXPECT_EQ(numbers().left(1), S("1"));
    ASSERT_GT(grid->ColIndex(S("メモ")), 0);
    click("メモ");
    EXPECT_EQ(query.Items(), S("住所1"));
    EXPECT_EQ(gMastSortSettings.at(0).Items, S("住所1"));
}
} // namespace

namespace {
// Ticks clicked on the railway tab search the ticked line or stations; another tab ignores them.
TEST_F(SearchPanels, RailwayTicksClickedOnTheirTabAreSearchedThereOnly)
{
    cDatabase(MainDb::Acquire()).Execute(S("UPDATE B_物件 SET 沿線番号=12, 駅番号=2 WHERE 物件番号=2"));
    fEstSrchEx &w = open(0);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    cSrchPanels *p = w.Panels();
    QTabBar *bar = p->As<QTabWidget>(S("SSActiveTabs1"))->tabBar();
    // Every layout hides the tab; restored conditions that had it selected show it again.
    p->SetActiveTab(5);
    auto *grid = p->As<QTableWidget>(S("grdEnsenEki"));
    ASSERT_TRUE(grid->isVisible());
    const auto click = [grid](int row, int col) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, col)).center());
    };
    auto *search = w.findChild<QPushButton *>(S("pbSearch"));
    const auto picture = [grid](int row, int col) { return grid->item(row, col)->data(Qt::UserRole).toInt(); };
    click(1, 3); // station 12-1 by its name
    QTest::mouseClick(search, Qt::LeftButton);
    EXPECT_EQ(w.CountCaption(), S("0件"));
    EXPECT_EQ(picture(0, 0), 2) << "some stations of the line";
    click(1, 4); // station 12-2 by its picture
    QTest::mouseClick(search, Qt::LeftButton);
    EXPECT_EQ(w.CountCaption(), S("1件"));
    click(1, 0);
    click(1, 4);
    EXPECT_EQ(picture(0, 0), 0);
    click(0, 3); // the line by its name: every station with it
    EXPECT_EQ(picture(0, 0), 1);
    EXPECT_EQ(picture(2, 0), 1);
    EXPECT_EQ(w.Form.grdEnsenEki.GetEnsenCheckList(true), S("12"));
    QTest::mouseClick(search, Qt::LeftButton);
    EXPECT_EQ(w.CountCaption(), S("1件"));
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    QTest::mouseClick(search, Qt::LeftButton);
    EXPECT_EQ(w.CountCaption(), S("3件"));
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}
} // namespace

namespace {
// Stations deleted from the master leave gaps in their line's order: the railway grid shows no tick for a gap
// and hides a row of gaps, and the named stations beside a gap stay.
TEST_F(SearchPanels, GapsInAStationOrderShowNoTickAndARowOfGapsIsHidden)
{
    cDatabase db(MainDb::Acquire());
    // Line 12 holds stations 1-4 at places 0 to 3; 5 at place 6 leaves gaps at 4 and 5, 6 at 12 those at 7 to 11.
    db.Execute(S("INSERT INTO 駅名マスタ VALUES (12, 5, '駅12-5', '駅12-5', 6, '', 0, 0)"));
    db.Execute(S("INSERT INTO 駅名マスタ VALUES (12, 6, '駅12-6', '駅12-6', 12, '', 0, 0)"));
    fEstSrchEx &w = open(0);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    cSrchPanels *p = w.Panels();
    p->SetActiveTab(5);
    auto *grid = p->As<QTableWidget>(S("grdEnsenEki"));
    ASSERT_TRUE(grid->isVisible());
    // Rows: the line, 1-3, 4 and two gaps, 5 and two gaps, three gaps, 6.
    ASSERT_GE(grid->rowCount(), 6);
    EXPECT_EQ(grid->item(2, 3)->text(), S("駅12-4"));
    EXPECT_FALSE(grid->isRowHidden(2));
    for (int g = 1; g < 3; ++g) {
        EXPECT_EQ(grid->item(2, 4 * g), nullptr) << "no tick for a gap";
        EXPECT_EQ(grid->item(3, 4 * g), nullptr);
    }
    EXPECT_EQ(grid->item(3, 3)->text(), S("駅12-5"));
    EXPECT_TRUE(grid->isRowHidden(4));
    EXPECT_EQ(grid->item(5, 3)->text(), S("駅12-6"));
    // Ticking the line ticks its stations, and the list names the line alone.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(0, 3)).center());
    EXPECT_EQ(grid->item(5, 0)->data(Qt::UserRole).toInt(), 1);
    EXPECT_EQ(w.Form.grdEnsenEki.GetEnsenCheckList(true), S("12"));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(5, 3)).center());
    EXPECT_EQ(w.Form.grdEnsenEki.GetEnsenCheckList(true), S("12-1,12-2,12-3,12-4,12-5"));
}
} // namespace

namespace {
// A right click on a heading opens the alignment menu with the column's alignment ticked; the choice aligns the
// column and is stored in the picker's layout of the kind.
// 全ての列幅を最適化 from a heading's menu fits every column to its texts and stores the widths in the picker's layout.
TEST_F(SearchPanels, TheHeadingsMenuFitsEveryColumnAndStoresTheWidths)
{
    fEstSrchEx &w = open(0);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    cGridView *grid = w.ResultGrid();
    const QStringList keys = {S("物件番号"), S("住所1")};
    for (const QString &key : keys) {
        ASSERT_GE(grid->ColIndex(key), 1) << key.toStdString();
        grid->SetColWidth(grid->ColIndex(key), 150);
    }
    QHeaderView *header = grid->horizontalHeader();
    const int logical = grid->LogicalOf(grid->ColIndex(S("物件番号")));
    static_cast<QAbstractItemView *>(grid)->scrollTo(grid->model()->index(0, logical));
    const QPoint at(header->sectionViewportPosition(logical) + 4, header->height() / 2);
    const QStringList menu = TestSupport::PopupMenuAt(header->viewport(), at, S("全ての列幅を最適化"));
    ASSERT_TRUE(menu.contains(S("全ての列幅を最適化")));
    cPrivateProfile ini;
    ini.SetFileName(mVSFlex::LayoutFile(S("B0"), false));
    ini.SetSectionName(S("Bukken0Width"));
    for (const QString &key : keys) {
        SCOPED_TRACE(key.toStdString());
        const int col = grid->ColIndex(key);
        const int fitted = grid->ColWidth(col);
        EXPECT_GT(fitted, 150);
        EXPECT_GE(grid->columnWidth(grid->LogicalOf(col)),
                  grid->fontMetrics().horizontalAdvance(grid->TextMatrix(2, col)));
        ini.SetKeyName(key);
        EXPECT_EQ(ini.GetString().toInt(), fitted);
    }
}

TEST_F(SearchPanels, AHeadingsMenuAlignsTheColumnAndThePickerStoresIt)
{
    fEstSrchEx &w = open(0);
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    cGridView *grid = w.ResultGrid();
    QHeaderView *header = grid->horizontalHeader();
    const int col = grid->ColIndex(S("住所1"));
    const int logical = grid->LogicalOf(col);
    static_cast<QAbstractItemView *>(grid)->scrollTo(grid->model()->index(0, logical));
    QApplication::processEvents();
    const QPoint at(header->sectionViewportPosition(logical) + 4, header->height() / 2);
    QContextMenuEvent press(QContextMenuEvent::Mouse, at, header->viewport()->mapToGlobal(at));
    QApplication::sendEvent(header->viewport(), &press);
    auto *menu = w.findChild<QMenu *>(S("popAlign"));
    ASSERT_TRUE(menu && menu->isVisible());
    auto *right = menu->findChild<QAction *>(S("popAlign_Right"));
    EXPECT_FALSE(right->isChecked());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(right).center());
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(grid->ColAlignment(col), 7);
    cPrivateProfile ini;
    ini.SetFileName(mVSFlex::LayoutFile(S("B0"), false));
    ini.SetSectionName(S("Bukken0"));
    ini.SetKeyName(S("住所1Align"));
    EXPECT_EQ(ini.GetString(), S("7"));
    QApplication::sendEvent(header->viewport(), &press);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_TRUE(right->isChecked());
    menu->close();
}
} // namespace

namespace {
// The window's keyboard path as its focus order gives it: 閉じる, then the conditions from 種別 to the quick tabs'
// boxes and buttons, each control that shows and takes input at its place (公開 after HP公開). A control laid over
// by the floating editor is the editor while it has the focus.
const char *const kFocusOrder[] = {
    "pbClose",        "cmbSyubetsu",   "txtSyumoku",    "txtKakaku1",    "txtKakaku2",     "txtTuboTanka1",
    "txtTuboTanka2",  "txtKanrihi1",   "txtKanrihi2",   "txtRimawari",   "txtRimawari1",   "txtRimawari2",
    "txtTochiMen1",   "txtTochiMen2",  "txtTateMen1",   "txtTateMen2",   "txtSenyuuMen1",  "txtSenyuuMen2",
    "txtTikuY1",      "txtTikuM1",     "txtTikuY2",     "txtTikuM2",     "chkShinchiku",   "txtChikunensu",
    "cobTrain",       "cobStation1",   "cobStation2",   "txtBus",        "txtWalk",        "txtYubin",
    "txtAddress",     "txtHeyasuu1",   "txtMadori1",    "txtHeyasuu2",   "txtMadori2",     "txtSyougaku",
    "txtChuugaku",    "fgTokusyoku",   "cobClass",      "cobHpUp",       "cboBukkenKokai", "cobPortal",
    "chkZisya",       "cobGoogleMap",  "cobRank",       "cobAdPermit",   "txtBukken",      "txtGyousya",
    "txtMemo",        "txtBukkenNo1",  "txtBukkenNo2",  "txtBukkenCode", "chkKaku",        "txtKakuYY(0)",
    "txtKakuMM(0)",   "txtKakuDD(0)",  "txtKakuYY(1)",  "txtKakuMM(1)",  "txtKakuDD(1)",   "txtTouYY(0)",
    "txtTouMM(0)",    "txtTouDD(0)",   "txtTouYY(1)",   "txtTouMM(1)",   "txtTouDD(1)",    "txtHenYY(0)",
    "txtHenMM(0)",    "txtHenDD(0)",   "txtHenYY(1)",   "txtHenMM(1)",   "txtHenDD(1)",    "cobGazou",
    "fgGazou",        "cobMoney",      "txtMoneyYY(0)", "txtMoneyMM(0)", "txtMoneyDD(0)",  "txtMoneyYY(1)",
    "txtMoneyMM(1)",  "txtMoneyDD(1)", "txtTokusyoku",  "txtWebComm",    "txtGenkyo",      "cmbTantousha",
    "opKakunin(0)",   "opKakunin(1)",  "opKakunin(2)",  "txtKakunin",    "cobKouzou",      "fgSyubetu",
    "txtBukkenQuick", "pbAdd",         "pbDel",         "txtReinsQuick", "pbReinsAdd",     "pbReinsDel"};

// What else Tab stops on, after the control of the order it stands by: under 閉じる the kind buttons of the menu's
// search or the drawing switch and the deadline tick of a picker; the unit beside 土地面積; 〒検索; the joining boxes
// under the left column; each check list's NOT tick and buttons; the tab row (and the railway grid on its tab)
// before the tabs' boxes; the boxes beside 管理情報2's rows; each quick list under its buttons. The round ends at
// the result list and the command bar left of 閉じる.
const struct
{
    const char *after; // empty: at the round's end
    const char *stops;
} kTabOnly[] = {
    {"pbClose", "pbMove(0) pbMove(1) pbMove(2) pbMove(3) pbMove(4) rbnDrawView chkDeadline"},
    {"txtTochiMen2", "optUnit(0) optUnit(1)"},
    {"txtYubin", "pbYubin"},
    {"txtBukkenCode", "cobConnect cobConnect1 cobConnect2"},
    {"fgTokusyoku", "chkTokusyokuNotSearch pbTokusyoku(0) pbTokusyoku(1) pbTokusyoku(2) SSActiveTabs1 grdEnsenEki"},
    {"txtWebComm", "cobConnect3"},
    {"txtGenkyo", "cobChgQuery"},
    {"cmbTantousha", "cboGazoKokai"},
    {"fgSyubetu", "chkSyubetuNotSearch pbSyubetu(0) pbSyubetu(1) pbSyubetu(2)"},
    {"pbDel", "VSFlexGrid2"},
    {"pbReinsDel", "VSFlexGrid3"},
    {"", "VSFlexGrid1 pbSearch pbQuickSave pbQuickOpen pbReset pbSort RbnAllSel"},
};

QWidget *Control(fEstSrchEx &w, const QString &name)
{
    if (name == u"SSActiveTabs1")
        return w.Panels()->As<QTabWidget>(name)->tabBar();
    QWidget *c = w.Panels()->W(name);
    return c ? c : w.findChild<QWidget *>(name);
}

// The controls of the order that the window shows and lets the user into now, in order; with byTab the other
// controls Tab stops on too, each at its place. Tab takes an option group as one stop, at its chosen option (the
// arrows choose within it); Enter visits each option.
QStringList ReachableNow(fEstSrchEx &w, bool byTab)
{
    QStringList names;
    const auto stopsAfter = [&names](const char *control) {
        for (const auto &t : kTabOnly)
            if (QLatin1String(t.after) == QLatin1String(control))
                names << S(t.stops).split(u' ');
    };
    for (const char *name : kFocusOrder) {
        names << S(name);
        if (byTab)
            stopsAfter(name);
    }
    if (byTab)
        stopsAfter("");
    QStringList stops;
    for (const QString &name : names) {
        QWidget *c = Control(w, name);
        if (!c || !c->isVisibleTo(&w) || !c->isEnabled())
            continue;
        if (auto *option = qobject_cast<QRadioButton *>(c); byTab && option && !option->isChecked())
            continue;
        stops << name;
    }
    return stops;
}

// Where the focus stands: the box the floating editor serves while the editor has it, the tab control for its row.
QString FocusName(fEstSrchEx &w)
{
    QWidget *f = QApplication::focusWidget();
    if (!f)
        return S("<none>");
    if (f == w.Panels()->DropDown() || f == w.Panels()->DropList())
        return w.Panels()->EditingBox();
    return TestSupport::FocusName(f);
}

// Every control the window shows, lets the user into and takes the focus, that walked does not hold.
QStringList NeverReached(fEstSrchEx &w, const QStringList &walked)
{
    return TestSupport::UnreachedControls(&w, walked);
}

// Presses the key until the focus comes back to where it started (or stop is reached), the places passed in
// order; a check list walks its entries on Enter first and counts once.
QStringList Walk(fEstSrchEx &w, Qt::Key key, Qt::KeyboardModifiers mods, const QString &stop)
{
    const QString start = FocusName(w);
    QStringList walked;
    for (int i = 0; i < 400 && walked.size() < 180; ++i) {
        QTest::keyClick(QApplication::focusWidget(), key, mods);
        QApplication::processEvents();
        QApplication::processEvents();
        const QString now = FocusName(w);
        if (!walked.isEmpty() && walked.last() == now && now.startsWith(u"fg"))
            continue;
        walked << now;
        if (now == start || now == stop)
            break;
    }
    return walked;
}

// The window's states a user walks: each kind's picker on each tab, the menu's search, the kind box and the
// building master's picker with its all-select ribbon.
struct WindowState
{
    int kind;
    int tab; // the tab clicked, from 1; 0 the main menu's search
    bool kindBox = false;
    bool tou = false;
};

const WindowState kWindowStates[] = {
    {0, 1},
    {0, 2},
    {1, 1},
    {1, 2},
    {2, 1},
    {3, 2},
    {4, 1},
    {5, 1},
    {5, 2},
    {0, 3},
    {0, 4},
    {0, 0},
    {3, 0},
    {1, 1, true},
    {0, 1, false, true},
    {0, 3, false, true},
};

std::string StateName(const WindowState &c)
{
    return S("kind %1 tab %2%3%4")
        .arg(c.kind)
        .arg(c.tab)
        .arg(c.kindBox ? S(" kind box") : QString(), c.tou ? S(" building") : QString())
        .toStdString();
}

// Opens the window in the state for caller and its list query, and gives 閉じる the focus; false when the window
// did not become active.
bool OpenState(const WindowState &c, QWidget &caller, cSQLStringX &query)
{
    fEstSrchEx &w = cSingleWindow<fEstSrchEx>::Get();
    w.Call.Syubetu = c.kind;
    const QString items = TestSupport::AppDir() + S("B_system/PC1EstSrchItems.ini");
    if (c.tab == 0) {
        w.ShowUserSearch(qint32(caller.winId()), 3);
    } else if (c.kindBox) {
        IEstSearchWindow::Request r;
        r.callerHandle = qint32(caller.winId());
        r.sourceIndex = 5;
        r.syubetu = c.kind;
        r.searchFilePath = items;
        r.query = &query;
        w.ShowShubetuChSearch(r);
    } else {
        w.BukkenSQL = &query;
        w.SearchFilePath = items;
        w.ShowSearch(qint32(caller.winId()), 5, 3, false, c.tou);
    }
    w.activateWindow();
    if (!QTest::qWaitForWindowActive(&w))
        return false;
    if (c.tab > 0) {
        QTabBar *bar = w.Panels()->As<QTabWidget>(S("SSActiveTabs1"))->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(c.tab - 1).center());
    }
    w.findChild<QWidget *>(S("pbClose"))->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    return true;
}

// Tab and Shift+Tab from 閉じる go once round every control of the order that shows and takes input and every other
// control the user works there at its place, and back to 閉じる, in every state; no list keeps the focus, and no
// control the window shows and lets the user into is left out.
TEST_F(SearchPanels, TabAndShiftTabGoRoundEveryShownControlInTheOrder)
{
    for (const WindowState &c : kWindowStates) {
        SCOPED_TRACE(StateName(c));
        ASSERT_TRUE(OpenState(c, caller, query));
        fEstSrchEx &w = cSingleWindow<fEstSrchEx>::Get();
        QStringList expected = ReachableNow(w, true);
        ASSERT_EQ(expected.value(0), S("pbClose"));
        const QStringList missed = NeverReached(w, expected);
        expected.append(expected.takeFirst());
        const QStringList walked = Walk(w, Qt::Key_Tab, {}, {});
        EXPECT_EQ(walked.join(u' ').toStdString(), expected.join(u' ').toStdString());
        EXPECT_EQ(missed.join(u' ').toStdString(), "") << "shown and enabled, never on the round";
        EXPECT_EQ(NeverReached(w, walked).join(u' ').toStdString(), "") << "shown and enabled, never reached by Tab";
        QStringList back = expected;
        std::reverse(back.begin(), back.end());
        back.append(back.takeFirst());
        EXPECT_EQ(Walk(w, Qt::Key_Backtab, Qt::ShiftModifier, {}).join(u' ').toStdString(),
                  back.join(u' ').toStdString());
        w.Unload();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// In every state Return on each button Tab reaches presses that button alone, and Return in a box presses none.
TEST_F(SearchPanels, ReturnPressesTheFocusedButtonInEveryState)
{
    FakePostal postal;
    SysLib::SetPostalSearch(&postal);
    for (const WindowState &c : kWindowStates) {
        SCOPED_TRACE(StateName(c));
        ASSERT_TRUE(OpenState(c, caller, query));
        fEstSrchEx &w = cSingleWindow<fEstSrchEx>::Get();
        EXPECT_EQ(TestSupport::ReturnKeyFaults(&w).join(u'\n').toStdString(), "");
        w.Unload();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Enter from 種目 walks every condition of the tab in the order, the check lists through their entries, the postal
// box through its search, each option on its own, and comes round to 閉じる. Shift+Enter walks back; the floating
// editor moves on with Enter whether Shift is held or not.
TEST_F(SearchPanels, EnterAndShiftEnterWalkTheConditionsInTheOrder)
{
    FakePostal postal;
    SysLib::SetPostalSearch(&postal);
    for (const auto &[kind, tab] : {std::pair{0, 1}, std::pair{0, 2}, std::pair{5, 1}, std::pair{3, 2}}) {
        SCOPED_TRACE(S("kind %1 tab %2").arg(kind).arg(tab).toStdString());
        fEstSrchEx &w = open(kind);
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        QTabBar *bar = w.Panels()->As<QTabWidget>(S("SSActiveTabs1"))->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab - 1).center());
        w.findChild<QWidget *>(S("pbClose"))->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        QStringList expected = ReachableNow(w, false);
        QTest::mouseClick(box(w, "txtSyumoku"), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(FocusName(w), S("txtSyumoku"));
        expected.removeAll(S("txtSyumoku"));
        expected.append(expected.takeFirst()); // round to 閉じる, which Enter would press
        EXPECT_EQ(Walk(w, Qt::Key_Return, {}, S("pbClose")).join(u' ').toStdString(),
                  expected.join(u' ').toStdString());
        EXPECT_EQ(postal.seen.size(), 1) << "Enter in 〒 searches the code and goes on to 住所";

        // Back by Shift+Enter from the tab's last box to the floating box before it, where Shift+Enter goes on
        // as Enter does.
        const QString last = tab == 1 ? S("txtBukkenNo2") : S("fgSyubetu"),
                      floating = tab == 1 ? S("txtChuugaku") : S("txtGenkyo");
        if (tab == 1)
            QTest::mouseClick(box(w, "txtBukkenNo2"), Qt::LeftButton);
        else
            ASSERT_TRUE(KeyTo(last, Qt::Key_Backtab, Qt::ShiftModifier));
        QApplication::processEvents();
        ASSERT_EQ(FocusName(w), last);
        const QStringList order = ReachableNow(w, false);
        const qsizetype from = order.indexOf(floating), to = order.indexOf(last);
        ASSERT_TRUE(from >= 0 && to > from);
        QStringList back = order.mid(from, to - from);
        std::reverse(back.begin(), back.end());
        EXPECT_EQ(Walk(w, Qt::Key_Return, Qt::ShiftModifier, floating).join(u' ').toStdString(),
                  back.join(u' ').toStdString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ShiftModifier);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(FocusName(w), order.value(from + 1));
        postal.seen.clear();
        w.Unload();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
} // namespace
