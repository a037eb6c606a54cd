// The broker master window as a user meets it: opening for one broker, the kind tabs, the lists, registering
// and the kind revert.
#include "brokers/AgentControls.h"
#include "brokers/cAgentSave.h"
#include "brokers/windows/fAgentFaxSet.h"
#include "brokers/windows/fAgentMastEx.h"
#include "brokers/windows/fAgentSrch.h"
#include "brokerswin/AgentWindows.h"
#include "contracts/AgentNeighbours.h"
#include "contracts/EstNeighbours.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/cPrivateProfile.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/SysLib.h"
#include "data/cDatabase.h"
#include "data/cRowStamp.h"
#include "data/mLogData.h"
#include "support/KeyWalk.h"
#include "support/LogTest.h"
#include "support/OtherComputer.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/IPostalSearch.h"
#include "ui/SysLibForms.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"
#include "ui/cSplitter.h"
#include "ui/dAboutBox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {
struct FakeCaller : QObject, IAgentMastCaller
{
    int calls = 0;
    void Check_Agent_Status() override { ++calls; }
};

// Data maintenance: a window that hides while the broker master it opened is up, with an empty call-back.
struct CallerWindow : QWidget, IAgentMastCaller
{
    int calls = 0;
    void Check_Agent_Status() override { ++calls; }
};

// The property search as far as its saved conditions: deleting them removes the file of the path set.
struct FakeSearch : IEstSearchWindow
{
    QString path;
    void SetSearchFilePath(const QString &p) override { path = p; }
    void DeleteSearchItemsFile() override { QFile::remove(path); }
    bool IsLoaded() override { return false; }
    void Unload() override {}
    void ShowShubetuChSearch(const Request &) override {}
    bool TakeSyubetuChange(int &) override { return false; }
};

struct FakePostal : IPostalSearch
{
    QStringList asked;
    qint32 PostSearch(QString &code, QString &, const QString &, qint32, qint32, qint16, qint16) override
    {
        asked << code;
        return 1; // nothing picked
    }
};

struct FakeMailColumns : IAgentMailColumns
{
    QStringList calls;
    void LoadGridColumns(const QString &s, cGridView &, const QString &c) override { calls << u"Load:"_qs + s + c; }
    void SaveGridColumns(const QString &s, cGridView &, const QString &c) override { calls << u"Save:"_qs + s + c; }
};

class AgentMastWindow : public ::testing::Test
{
protected:
    cDatabase db{MainDb::Acquire()};
    QPointer<fAgentMastEx> w;
    int passwords = 0;
    int passwordAnswer = -1;
    FakeMailColumns mail;

    void SetUp() override
    {
        Clock::Set(QDateTime(QDate(2025, 6, 1), QTime(10, 0)));
        QDir().mkpath(gAppPath + S("B_system"));
        // The window reads its kinds again from the database as it opens.
        gKindTable.clear();
        int number = 0;
        for (const char *k : {"売地", "戸建", "マンション", "事業用", "賃貸"}) {
            KindEntry e;
            e.種別 = S(k);
            gKindTable << e;
            db.Execute(S("UPDATE B_種別マスタ SET 種別=? WHERE 種別番号=?"), {e.種別, number++});
        }
        cAgentNeighbours &n = AgentNeighbours();
        n = cAgentNeighbours{};
        n.CheckFormAccessAuthority = [] { return true; };
        n.ShowPasswordInput = [this](int) {
            ++passwords;
            return passwordAnswer;
        };
        n.mailColumns = &mail;
        gLoggingEnabled = true;
    }
    void TearDown() override
    {
        if (w)
            delete w.data();
        cAgentSave::SetFaultHook({});
        gLoggingEnabled = false;
        Clock::Reset();
    }
    void Broker(qint32 no, int kind, const QString &name)
    {
        db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者Tel) VALUES (?, ?, ?, '03')"),
                   {no, kind, name});
    }
    void Property(qint32 no, qint32 moto, qint32 owner, int bunrui, int syubetu = 0, const QVariant &memo = {})
    {
        db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 物件分類, 元付業者No, 客付業者No, オーナーNo, メモ, 編集日) "
                     "VALUES (?, ?, ?, ?, 0, ?, ?, '25/01/01')"),
                   {no, syubetu, bunrui, moto, owner, memo});
        // The property lists join the four cost and four road rows of every property.
        for (int k = 0; k < 4; ++k) {
            db.Execute(S("INSERT INTO 諸費用マスタ (物件番号, 表示順) VALUES (?, ?)"), {no, k});
            db.Execute(S("INSERT INTO B_物件接道 (物件番号, 表示順) VALUES (?, ?)"), {no, k});
        }
    }
    template <typename T> T *W(const char *name) const { return w->findChild<T *>(S(name)); }
    // A double click on the broker's name cell of that list row, as the user gives it.
    void DoubleClickBroker(int row) const
    {
        cGridView *list = w->GyosyaList();
        const int col = list->ColIndex(S("業者名"));
        list->ShowCell(row, col);
        const QRect cell = list->visualRect(list->model()->index(row - 1, list->LogicalOf(col)));
        ASSERT_TRUE(cell.isValid());
        // A user's double click comes as a click followed by the double-click event.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, cell.center());
    }
    QTabBar *Tabs() const { return W<QTabBar>("tabGyosya"); }
    QString Ini(const QString &key) const
    {
        cPrivateProfile ini;
        ini.SetFileName(SysFile::SysDatFile());
        ini.SetSectionName(S("Panel-7"));
        ini.SetKeyName(key);
        ini.SetDefault(S("none"));
        return ini.GetString();
    }
    QStringList Boxes() const
    {
        QStringList out;
        for (const auto &h : TestSupport::Script().History())
            out << h.text;
        return out;
    }
};

TEST_F(AgentMastWindow, OpenedForOneBrokerCallsTheCallerBackOnce)
{
    Broker(12, 2, S("東都不動産"));
    FakeCaller caller;
    w = new fAgentMastEx;
    w->SetNotOwnerPass(true);
    w->sub_load(&caller, 4711, 1, S("12"), S("東都不動産"));
    EXPECT_EQ(w->windowTitle(), S("東都不動産"));
    EXPECT_EQ(Tabs()->currentIndex(), 1);
    EXPECT_EQ(W<QLineEdit>("txtGyosyaName")->text(), S("東都不動産"));
    EXPECT_EQ(w->EditMode(), 2);
    w->close(); // the title-bar box
    EXPECT_EQ(caller.calls, 1);
    EXPECT_EQ(Ini(S("Pin")), S("none"));
}

// A broker opened read only offers no postal search: both 〒検索 are hidden, and Enter in a postal box goes on to the
// next field without looking the code up, so nothing is written into the record.
TEST_F(AgentMastWindow, ReadOnlyBrokerOffersNoPostalSearch)
{
    Broker(12, 4, S("山田"));
    db.Execute(S("UPDATE 業者マスタ SET 業者郵便番号='1520002', 自宅郵便番号='1530061' WHERE 業者No=12"));
    FakePostal postal;
    SysLib::SetPostalSearch(&postal);
    const auto restore = qScopeGuard([] { SysLib::SetPostalSearch(nullptr); });
    FakeCaller caller;
    w = new fAgentMastEx;
    w->SetNotOwnerPass(true);
    w->sub_load(&caller, 4711, 2, S("12"), S("山田"));
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    ASSERT_EQ(w->GyosyaTab(), 2);
    for (const char *button : {"pbYubinSrch(0)", "pbYubinSrch(1)"})
        EXPECT_TRUE(W<QPushButton>(button)->isHidden()) << button;
    const struct
    {
        int page;
        const char *box, *next, *code;
    } cases[] = {{0, "txtYubin(0)", "txtAddress(0)", "1520002"}, {1, "txtYubin(1)", "txtAddress(1)", "1530061"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        QTest::mouseClick(W<cRibbon>(c.page == 0 ? "rbnSelect(0)" : "rbnSelect(1)"), Qt::LeftButton);
        QTest::mouseClick(W<QLineEdit>(c.box), Qt::LeftButton);
        ASSERT_EQ(w->focusWidget(), W<QWidget>(c.box));
        QTest::keyClick(w->focusWidget(), Qt::Key_Return);
        EXPECT_EQ(w->focusWidget(), W<QWidget>(c.next));
        EXPECT_EQ(W<QLineEdit>(c.box)->text(), S(c.code));
    }
    EXPECT_TRUE(postal.asked.isEmpty());
}

// The broker master and the broker search keep their least sizes in the normal state, whether the program or the
// window manager makes them smaller.
TEST_F(AgentMastWindow, TheBrokerWindowsKeepTheirLeastSizes)
{
    w = cSingleWindow<fAgentMastEx>::Open();
    QWidget *search = &cSingleWindow<fAgentSrch>::Get();
    search->show();
    const auto restore = qScopeGuard([] { cSingleWindow<fAgentSrch>::Unload(); });
    const struct
    {
        QWidget *window;
        QSize least;
    } cases[] = {{w, QSize(1000, 700)}, {search, search->minimumSize().expandedTo(QSize(530, 560))}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.window->objectName().toStdString());
        ASSERT_TRUE(QTest::qWaitForWindowExposed(c.window));
        c.window->resize(c.least.width() + 40, 300);
        EXPECT_EQ(c.window->size(), QSize(c.least.width() + 40, c.least.height()));
        c.window->windowHandle()->resize(300, 300);
        (void)QTest::qWaitFor([&] { return c.window->size() == c.least; }, 2000);
        EXPECT_EQ(c.window->size(), c.least);
    }
}

TEST_F(AgentMastWindow, SizeLockKeepsHeightsAndCloseStoresThePin)
{
    w = cSingleWindow<fAgentMastEx>::Open();
    w->resize(1000, 900);
    QApplication::processEvents();
    cSplitter *split = W<cSplitter>("SSSplitter1");
    const int restored = split->PaneHeight(S("Input"));
    const auto press = [this](const char *b) { QTest::mouseClick(W<QPushButton>(b), Qt::LeftButton); };
    // Unlocked: the View pane to its least, the Input pane to its least, and back to the remembered height.
    press("pbSizeButton(1)");
    EXPECT_EQ(split->PaneHeight(S("View")), split->MinHeight(S("View")));
    press("pbSizeButton(2)");
    EXPECT_EQ(split->PaneHeight(S("Input")), split->MinHeight(S("Input")));
    press("pbSizeButton(0)");
    EXPECT_EQ(split->PaneHeight(S("Input")), restored);
    QTest::mouseClick(W<cRibbon>("rbnSizeLock"), Qt::LeftButton);
    ASSERT_TRUE(W<cRibbon>("rbnSizeLock")->Value());
    const int before = split->PaneHeight(S("Input"));
    for (const char *b : {"pbSizeButton(1)", "pbSizeButton(2)", "pbSizeButton(0)"})
        press(b);
    EXPECT_EQ(split->PaneHeight(S("Input")), before);
    press("pbClose");
    EXPECT_EQ(Ini(S("Pin")), S("1"));
}

TEST_F(AgentMastWindow, EveryBoxIsNamedByItsLabel)
{
    w = cSingleWindow<fAgentMastEx>::Open();
    w->show();
    QWidget *home = W<QWidget>("frGyosya_home");
    for (const bool atHome : {false, true}) {
        W<QWidget>("frGyosya")->setVisible(!atHome);
        home->setVisible(atHome);
        const QStringList faults = TestSupport::UnnamedInputs(w);
        EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    }
    for (const auto &[box, name] : {std::pair{"txtGyosyaName", "業者名"}, std::pair{"txtAddress(0)", "住所"},
                                    std::pair{"txtTel(1)", "TEL"}, std::pair{"cmbRank", "ランク"},
                                    std::pair{"txtMailDate", "メール送信日"}, std::pair{"txtFaxDate", "Fax用紙作成日"}})
        EXPECT_EQ(W<QWidget>(box)->accessibleName(), S(name)) << box;
}

// Every place of the control table is one widget of the window, named as the table names it and of its kind: a
// place the panes never make would leave the window a null control to call.
TEST_F(AgentMastWindow, EveryPlaceOfTheControlTableIsOneWidgetOfItsKind)
{
    w = cSingleWindow<fAgentMastEx>::Open();
    // Two places of the table have no widget in this window.
    const QStringList unmade{AgentCtl::frCmdBtn(0), AgentCtl::pbComd(1)};
    const auto fits = [](RecordControlKind k, QWidget *c) {
        switch (k) {
        case RecordControlKind::TextBox:
            return c->inherits("QLineEdit");
        case RecordControlKind::Combo:
            return qobject_cast<QComboBox *>(c) && qobject_cast<QComboBox *>(c)->isEditable();
        case RecordControlKind::DropList:
            return qobject_cast<QComboBox *>(c) && !qobject_cast<QComboBox *>(c)->isEditable();
        case RecordControlKind::Label:
            return c->inherits("QLabel");
        case RecordControlKind::Button:
            return c->inherits("QPushButton");
        case RecordControlKind::Ribbon:
            return c->inherits("cRibbon");
        case RecordControlKind::CheckBox:
            return c->inherits("QCheckBox");
        case RecordControlKind::Grid:
            return c->inherits("cGridView");
        case RecordControlKind::Tabs:
            return c->inherits("QTabBar") || c->inherits("QTabWidget");
        case RecordControlKind::Option:
            return c->inherits("QRadioButton");
        default:
            return true;
        }
    };
    for (int id = 0; id < AgentCtl::kCount; ++id) {
        const AgentCtl::Control c{id};
        const QList<QWidget *> found = w->findChildren<QWidget *>(c.str());
        if (unmade.contains(c.str())) {
            EXPECT_TRUE(found.isEmpty()) << c.str().toStdString();
            continue;
        }
        ASSERT_EQ(found.size(), 1) << c.str().toStdString();
        EXPECT_TRUE(fits(c.kind(), found.first()))
            << c.str().toStdString() << " " << found.first()->metaObject()->className();
    }
    EXPECT_EQ(AgentCtl::StBarPanel(2).str(), S("StBar.Panel(2)"));
    EXPECT_EQ(AgentCtl::txtTel.IndexOf(S("txtTel(1)")), 1);
    EXPECT_EQ(AgentCtl::txtTel.IndexOf(AgentCtl::txtFax(1)), -1);
    EXPECT_FALSE(AgentCtl::txtTel(2).Valid());
}

TEST_F(AgentMastWindow, ListsShowCountsAndTheSelectionColumn)
{
    Broker(5, 1, S("元付だけ"));
    Broker(6, 2, S("客付A"));
    Broker(7, 3, S("客付B"));
    Property(1, 5, 0, 2);
    Property(2, 5, 0, 2);
    w = cSingleWindow<fAgentMastEx>::Open();
    cGridView *list = w->GyosyaList();
    ASSERT_EQ(list->Rows(), 3); // brokers 5 and 7
    const int no = list->ColIndex(S("業者No"));
    EXPECT_EQ(list->TextMatrix(1, no), S("5"));
    EXPECT_EQ(list->TextMatrix(1, list->ColIndex(S("成約"))), S("2"));
    for (const char *empty : {"通常", "商談中", "売止め"})
        EXPECT_EQ(list->TextMatrix(1, list->ColIndex(S(empty))), QString()) << empty;
    EXPECT_LT(list->ColIndex(S("選択")), 0);

    AgentWindows::ClickKindTab(w, 1);
    ASSERT_EQ(list->Rows(), 3); // brokers 6 and 7
    EXPECT_EQ(list->ColIndex(S("選択")), 1);
    for (int r = 1; r < list->Rows(); ++r)
        EXPECT_EQ(list->TextMatrix(r, 1), S("□"));
    EXPECT_EQ(w->DBQuery_Search_G({S("SELECT * FROM 業者マスタ WHERE 業者No=?"), {6}}, {}, S("ASC")), 1);
    EXPECT_EQ(W<QLabel>("lblSrchCnt")->text(), S("1社"));
    // A header click on メモ runs no query and stores no sort.
    w->GyosyaList_Get(AgentListState().gGyosyaListSQL);
    const QString items = AgentListState().gGyosyaSortItems;
    W<QLabel>("lblSrchCnt")->setText(S("x"));
    AgentWindows::ClickHeader(list, S("メモ"));
    EXPECT_EQ(AgentListState().gGyosyaSortItems, items);
    EXPECT_EQ(W<QLabel>("lblSrchCnt")->text(), S("x"));
}

TEST_F(AgentMastWindow, KindOneToFiveAsksTheOwnerPasswordAndCarries)
{
    Broker(8, 1, S("八"));
    Broker(3, 4, S("山田"));
    Property(1, 8, 3, 0, 0, S("角地"));
    Property(2, 8, 0, 0);
    w = cSingleWindow<fAgentMastEx>::Open();
    const cGridView *list = w->GyosyaList();
    AgentWindows::DoubleClickBroker(w, 8);
    ASSERT_EQ(W<QLineEdit>("txtGyosyaNo")->text(), S("8"));
    TestSupport::tick(W<QCheckBox>("chkSyubetu(2)"));
    TestSupport::Script().Expect(
        S("元付あるいは客付業者がオーナー情報を含む種別に変更されます。\r\n変更を続行する場合は、パスワードを入力して"
          "ください。"),
        Mb::OK);
    QTest::mouseClick(W<QPushButton>("pbComd(2)"), Qt::LeftButton);
    EXPECT_EQ(passwords, 1);
    cRecordset rs = db.OpenRecordset(S("SELECT * FROM B_物件 ORDER BY 物件番号"));
    EXPECT_EQ(rs.Text(S("オーナーNo")), S("8"));
    EXPECT_EQ(rs.Text(S("メモ")), S("角地 【 オーナー変更：山田(業者No=3)から変更 2025/06/01 】"));
    EXPECT_EQ(rs.Text(S("編集日")), S("25/01/01"));
    rs.MoveNext();
    EXPECT_EQ(rs.Text(S("オーナーNo")), S("8"));
    EXPECT_EQ(rs.Text(S("メモ")), QString());
    EXPECT_EQ(TestSupport::LogRows(), QStringList{S("修正|業者マスタ|元付業者向け")});
    // The stored broker's list is on its row again.
    EXPECT_EQ(list->TextMatrix(list->Row(), list->ColIndex(S("業者No"))), S("8"));
}

// A kind change over another computer's save of the broker is refused before its question and the owner password.
TEST_F(AgentMastWindow, AStaleKindChangeIsRefusedBeforeThePassword)
{
    cDatabase other = TestSupport::OtherComputer();
    Broker(8, 1, S("八"));
    w = cSingleWindow<fAgentMastEx>::Open();
    AgentWindows::DoubleClickBroker(w, 8);
    ASSERT_EQ(W<QLineEdit>("txtGyosyaNo")->text(), S("8"));
    QTest::mouseClick(W<QCheckBox>("chkSyubetu(2)"), Qt::LeftButton);
    other.Execute(S("UPDATE 業者マスタ SET 業者Fax='03-9999' WHERE 業者No=8"));
    TestSupport::Script().Expect(S("他のコンピュータ"), Mb::OK);
    QTest::mouseClick(W<QPushButton>("pbComd(2)"), Qt::LeftButton);
    EXPECT_EQ(TestSupport::Script().Texts(),
              QStringList{cRowStamp::ChangedText(S("この業者"), S("登録"), S("業者を読み込み直して"))});
    EXPECT_EQ(passwords, 0);
    EXPECT_EQ(db.Scalar(S("SELECT 業者種別 FROM 業者マスタ WHERE 業者No=8")).toInt(), 1);
    EXPECT_TRUE(W<QPushButton>("pbComd(2)")->isEnabled());
}

// Another computer saved the shown broker after the window read it: the register writes nothing and says so, the
// typed memo stays; saves with nothing in between go through one after the other.
TEST_F(AgentMastWindow, AnotherComputersSaveOfTheShownBrokerStands)
{
    cDatabase other = TestSupport::OtherComputer();
    Broker(8, 1, S("八"));
    w = cSingleWindow<fAgentMastEx>::Open();
    AgentWindows::DoubleClickBroker(w, 8);
    ASSERT_EQ(W<QLineEdit>("txtGyosyaNo")->text(), S("8"));
    auto type = [this](const char *name, const char *text) {
        auto *box = W<QLineEdit>(name);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, S(text));
    };
    type("txtFax(0)", "03-2222");
    other.Execute(S("UPDATE 業者マスタ SET 業者Fax='03-9999' WHERE 業者No=8"));
    TestSupport::Script().Expect(S("他のコンピュータ"), Mb::OK);
    QTest::mouseClick(W<QPushButton>("pbComd(2)"), Qt::LeftButton);
    ASSERT_FALSE(TestSupport::Script().Texts().isEmpty());
    EXPECT_EQ(TestSupport::Script().Texts().last(),
              cRowStamp::ChangedText(S("この業者"), S("登録"), S("業者を読み込み直して")));
    EXPECT_EQ(db.Scalar(S("SELECT 業者Fax FROM 業者マスタ WHERE 業者No=8")).toString(), S("03-9999"));
    EXPECT_EQ(W<QLineEdit>("txtFax(0)")->text(), S("03-2222"));
    EXPECT_TRUE(W<QPushButton>("pbComd(2)")->isEnabled());
    EXPECT_TRUE(TestSupport::LogRows().isEmpty());

    // Read again: two saves in a row stand.
    AgentWindows::DoubleClickBroker(w, 8);
    type("txtFax(0)", "03-2222");
    QTest::mouseClick(W<QPushButton>("pbComd(2)"), Qt::LeftButton);
    EXPECT_EQ(db.Scalar(S("SELECT 業者Fax FROM 業者マスタ WHERE 業者No=8")).toString(), S("03-2222"));
    type("txtFax(0)", "03-3333");
    QTest::mouseClick(W<QPushButton>("pbComd(2)"), Qt::LeftButton);
    EXPECT_EQ(db.Scalar(S("SELECT 業者Fax FROM 業者マスタ WHERE 業者No=8")).toString(), S("03-3333"));
    EXPECT_EQ(TestSupport::Script().Texts().size(), 1);
}

// 登録 of a new broker: the highest number plus one, the tab's kind, the time of the save, one log row, the record
// emptied for the next broker and the list and counts showing it; the same broker again is refused as a duplicate.
TEST_F(AgentMastWindow, RegisteringANewBrokerNumbersItAfterTheHighestAndRefusesItsDuplicate)
{
    Broker(1, 1, S("一"));
    Broker(2, 2, S("二"));
    Broker(10, 1, S("十"));
    w = cSingleWindow<fAgentMastEx>::Open();
    QApplication::processEvents();
    const auto type = [this] {
        auto *name = W<QLineEdit>("txtGyosyaName");
        QTest::mouseClick(name, Qt::LeftButton);
        TestSupport::TypeText(name, S("新業者"));
        auto *tel = W<QLineEdit>("txtTel(0)");
        QTest::mouseClick(tel, Qt::LeftButton);
        QTest::keyClicks(tel, S("03-1"));
    };
    type();
    QTest::mouseClick(W<QPushButton>("pbComd(2)"), Qt::LeftButton);
    cRecordset rs = db.OpenRecordset(S("SELECT * FROM 業者マスタ WHERE 業者名='新業者'"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Text(S("業者No")), S("11"));
    EXPECT_EQ(rs.Text(S("業者種別")), S("1"));
    EXPECT_EQ(rs.Text(S("業者Tel")), S("03-1"));
    EXPECT_EQ(rs.Text(S("編集日")), S("2025/06/01 10:00:00"));
    EXPECT_EQ(TestSupport::LogRows(3), QStringList{S("登録|業者マスタ|元付業者向け|業者No-11")});
    EXPECT_EQ(w->EditMode(), 1);
    EXPECT_TRUE(W<QLineEdit>("txtGyosyaName")->text().isEmpty());
    EXPECT_TRUE(W<QLineEdit>("txtGyosyaNo")->text().isEmpty());
    const cGridView *list = w->GyosyaList();
    EXPECT_GT(list->FindRowFrom(S("11"), 1, list->ColIndex(S("業者No")), false, true), 0);
    EXPECT_EQ(W<QLabel>("StBar.Panel(1)")->text(), SysLib::GetBrokerCountText());
    EXPECT_TRUE(W<QPushButton>("pbComd(2)")->isEnabled());

    type();
    TestSupport::Script().Expect(S("新業者は既に登録済みです。"), Mb::OK);
    QTest::mouseClick(W<QPushButton>("pbComd(2)"), Qt::LeftButton);
    EXPECT_EQ(AgentWindows::LastOf(TestSupport::Script().History()).title, S("業者情報登録"));
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 業者マスタ")).toInt(), 4);
    EXPECT_EQ(TestSupport::LogRows().size(), 1);
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}

// Without the right, 登録 and 削除 refuse with their own texts; with [MessagePut] DeletePassword 0 a deletion asks
// the operator password, and a refused one leaves the broker.
TEST_F(AgentMastWindow, RegisterAndDeleteRefuseWithoutTheRightOrThePassword)
{
    Broker(8, 1, S("八"));
    cPrivateProfile ini;
    ini.SetFileName(SysFile::SysDatFile());
    ini.SetSectionName(S("MessagePut"));
    ini.SetKeyName(S("DeletePassword"));
    ini.SetString(S("0"));
    w = cSingleWindow<fAgentMastEx>::Open();
    QApplication::processEvents();
    AgentWindows::DoubleClickBroker(w, 8);
    ASSERT_EQ(W<QLineEdit>("txtGyosyaNo")->text(), S("8"));
    AgentNeighbours().CheckFormAccessAuthority = [] { return false; };
    const struct
    {
        const char *button, *text, *title;
    } refusals[] = {{"pbComd(2)", "登録する権限がありません。", "業者情報登録"},
                    {"pbComd(0)", "削除する権限がありません。", "業者情報削除"}};
    for (const auto &r : refusals) {
        TestSupport::Script().Expect(S(r.text), Mb::OK);
        QTest::mouseClick(W<QPushButton>(r.button), Qt::LeftButton);
        EXPECT_EQ(AgentWindows::LastOf(TestSupport::Script().History()).title, S(r.title)) << r.button;
    }
    AgentNeighbours().CheckFormAccessAuthority = [] { return true; };
    passwordAnswer = 0;
    TestSupport::Script().Expect(S("選択された業者情報を削除します"), Mb::OK);
    QTest::mouseClick(W<QPushButton>("pbComd(0)"), Qt::LeftButton);
    EXPECT_EQ(passwords, 1);
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 業者マスタ")).toInt(), 1);
    EXPECT_EQ(W<QLineEdit>("txtGyosyaNo")->text(), S("8"));
    EXPECT_TRUE(TestSupport::LogRows().isEmpty());
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}

// The checks before a save: a new broker like a stored one is refused and nothing is stored.
TEST_F(AgentMastWindow, ANewBrokerLikeAStoredOneIsRefused)
{
    Broker(8, 1, S("北斗"));
    w = cSingleWindow<fAgentMastEx>::Open();
    auto *name = W<QLineEdit>("txtGyosyaName");
    name->setFocus();
    TestSupport::TypeText(name, S("北斗"));
    auto *tel = W<QLineEdit>("txtTel(0)");
    tel->setFocus();
    QTest::keyClicks(tel, S("03"));
    TestSupport::Script().Expect(S("北斗は既に登録済みです。"), Mb::OK);
    QTest::mouseClick(W<QPushButton>("pbComd(2)"), Qt::LeftButton);
    EXPECT_EQ(Boxes(), QStringList{S("北斗は既に登録済みです。")});
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 業者マスタ")).toInt(), 1);
    EXPECT_TRUE(TestSupport::LogRows().isEmpty());
}

// A shown broker deleted elsewhere before its save is told as a wrong number, and not stored again.
TEST_F(AgentMastWindow, AShownBrokerDeletedMeanwhileIsNotStoredAgain)
{
    Broker(9, 1, S("九"));
    w = cSingleWindow<fAgentMastEx>::Open();
    const cGridView *list = w->GyosyaList();
    DoubleClickBroker(int(list->FindRowFrom(S("9"), 1, list->ColIndex(S("業者No")), false, true)));
    ASSERT_EQ(W<QLineEdit>("txtGyosyaNo")->text(), S("9"));
    TestSupport::OtherComputer().Execute(S("DELETE FROM 業者マスタ WHERE 業者No=9"));
    TestSupport::Script().Expect(S("業者番号が違います！！"), Mb::OK);
    QTest::mouseClick(W<QPushButton>("pbComd(2)"), Qt::LeftButton);
    EXPECT_EQ(Boxes(), QStringList{S("業者番号が違います！！")});
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 業者マスタ")).toInt(), 0);
    EXPECT_TRUE(TestSupport::LogRows().isEmpty());
}

TEST_F(AgentMastWindow, FailedRegistrationKeepsTheTypedFieldsAndLogsNothing)
{
    w = cSingleWindow<fAgentMastEx>::Open();
    W<QLineEdit>("txtGyosyaName")->setFocus();
    TestSupport::TypeText(W<QLineEdit>("txtGyosyaName"), S("新しい業者"));
    cAgentSave::SetFaultHook([](const QString &step) {
        if (step == S("broker-write"))
            Err::Raise(3260, S("ロックされています。"));
    });
    TestSupport::Script().Expect(S("エラー番号：3260"), Mb::OK);
    QTest::mouseClick(W<QPushButton>("pbComd(2)"), Qt::LeftButton);
    EXPECT_EQ(W<QLineEdit>("txtGyosyaName")->text(), S("新しい業者"));
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 業者マスタ")).toInt(), 0);
    EXPECT_TRUE(TestSupport::LogRows().isEmpty());
    EXPECT_TRUE(W<QPushButton>("pbComd(2)")->isEnabled());
}

// The kind boxes cannot all be off: unticking the last one says so and ticks it again; another box may go.
TEST_F(AgentMastWindow, TheLastTickedKindBoxStaysTicked)
{
    w = cSingleWindow<fAgentMastEx>::Open();
    QApplication::processEvents();
    auto *moto = W<QCheckBox>("chkSyubetu(0)");
    auto *kyaku = W<QCheckBox>("chkSyubetu(1)");
    ASSERT_TRUE(moto->isChecked());
    TestSupport::Script().Expect(S("全ての種別を外す事はできません！"), Mb::OK);
    TestSupport::tick(moto);
    ASSERT_EQ(TestSupport::Script().History().size(), 1);
    const auto &box = TestSupport::Script().History().last();
    EXPECT_EQ(box.text,
              S("全ての種別を外す事はできません！\r\n元付、客付、オーナー、どれかにチェックを付けてください。"));
    EXPECT_EQ(box.title, S("業者種別チェック"));
    EXPECT_EQ(box.style & Mb::Exclamation, Mb::Exclamation);
    EXPECT_TRUE(moto->isChecked());
    TestSupport::tick(kyaku);
    TestSupport::tick(moto);
    EXPECT_FALSE(moto->isChecked());
    EXPECT_TRUE(kyaku->isChecked());
    EXPECT_EQ(TestSupport::Script().History().size(), 1);
}

TEST_F(AgentMastWindow, RevertTicksTheStoredKindWithoutTheAllOffWarning)
{
    Broker(9, 6, S("九"));
    FakeCaller caller;
    w = new fAgentMastEx;
    w->SetNotOwnerPass(true);
    w->sub_load(&caller, 1, 1, S("9"), QString());
    ASSERT_EQ(Tabs()->currentIndex(), 1);
    // 元付 on, then 客付 and オーナー off, so the boxes are never all off.
    for (const char *b : {"chkSyubetu(0)", "chkSyubetu(1)", "chkSyubetu(2)"})
        TestSupport::tick(W<QCheckBox>(b));
    ASSERT_TRUE(W<QCheckBox>("chkSyubetu(0)")->isChecked());
    TestSupport::Script().Expect(S("業者種別を変更前に元に戻します。"), Mb::Yes);
    QTest::mouseClick(W<QPushButton>("pbReturn"), Qt::LeftButton);
    const QStringList boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(TestSupport::Script().History().first().style & Mb::DefaultButton2, Mb::DefaultButton2);
    EXPECT_FALSE(W<QCheckBox>("chkSyubetu(0)")->isChecked());
    EXPECT_TRUE(W<QCheckBox>("chkSyubetu(1)")->isChecked());
    EXPECT_TRUE(W<QCheckBox>("chkSyubetu(2)")->isChecked());
    // A kind-6 broker opened for editing never reaches the listing-broker tab.
    AgentWindows::ClickKindTab(w, 0);
    EXPECT_EQ(Tabs()->currentIndex(), 1);
}

// A window opened for one broker of kind 5 refuses the buyer-side tab and takes the other two.
TEST_F(AgentMastWindow, OpenedForAListingOwnerTheBuyerSideTabIsRefused)
{
    Broker(9, 5, S("九"));
    FakeCaller caller;
    w = new fAgentMastEx;
    w->SetNotOwnerPass(true);
    w->sub_load(&caller, 1, 1, S("9"), QString());
    QApplication::processEvents();
    ASSERT_EQ(w->GyosyaTab(), 0);
    ASSERT_TRUE(Tabs()->isEnabled());
    for (const auto &[click, lands] : {std::pair{1, 0}, std::pair{2, 2}, std::pair{1, 2}, std::pair{0, 0}}) {
        AgentWindows::ClickKindTab(w, click);
        EXPECT_EQ(Tabs()->currentIndex(), lands) << click;
        EXPECT_EQ(w->GyosyaTab(), lands) << click;
        EXPECT_EQ(W<QLineEdit>("txtGyosyaName")->text(), S("九")) << click;
    }
    EXPECT_EQ(passwords, 0);
}

// Closed by 閉じる or by the title bar, the main menu's window opens again fresh: the first tab, a new broker, the
// list by number, at the size it was left.
TEST_F(AgentMastWindow, ClosedAndOpenedAgainTheWindowStartsFresh)
{
    Broker(6, 2, S("イ"));
    Broker(7, 2, S("ア"));
    for (const bool byButton : {true, false}) {
        SCOPED_TRACE(byButton ? "閉じる" : "title bar");
        w = cSingleWindow<fAgentMastEx>::Open();
        QApplication::processEvents();
        w->resize(1040, 820);
        AgentWindows::ClickKindTab(w, 1);
        AgentWindows::DoubleClickBroker(w, 7);
        AgentWindows::ClickHeader(w->GyosyaList(), S("業者名"));
        ASSERT_FALSE(AgentListState().gGyosyaSortItems.isEmpty());
        if (byButton)
            QTest::mouseClick(W<QPushButton>("pbClose"), Qt::LeftButton);
        else
            w->close();
        QApplication::processEvents();
        QTest::qWait(0);
        ASSERT_EQ(cSingleWindow<fAgentMastEx>::Existing(), nullptr);

        w = cSingleWindow<fAgentMastEx>::Open();
        QApplication::processEvents();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(Tabs()->currentIndex(), 0);
        EXPECT_EQ(w->GyosyaTab(), 0);
        EXPECT_EQ(w->EditMode(), 1);
        EXPECT_TRUE(W<QLineEdit>("txtGyosyaName")->text().isEmpty());
        EXPECT_TRUE(AgentListState().gGyosyaSortItems.isEmpty());
        EXPECT_EQ(w->size(), QSize(1040, 820));
        w->close();
        QApplication::processEvents();
    }
}

TEST_F(AgentMastWindow, OwnerTabAsksThePasswordOnceAndACancelStays)
{
    Broker(4, 4, S("オーナー"));
    w = cSingleWindow<fAgentMastEx>::Open();
    passwordAnswer = 0;
    AgentWindows::ClickKindTab(w, 2);
    EXPECT_EQ(Tabs()->currentIndex(), 0);
    EXPECT_EQ(w->GyosyaTab(), 0);
    passwordAnswer = -1;
    AgentWindows::ClickKindTab(w, 2);
    EXPECT_EQ(w->GyosyaTab(), 2);
    AgentWindows::ClickKindTab(w, 0);
    AgentWindows::ClickKindTab(w, 2);
    EXPECT_EQ(passwords, 2); // the refused one and the accepted one
}

TEST_F(AgentMastWindow, PropertyListShowsAPropertyMissingItsCostOrRoadRows)
{
    Broker(4, 1, S("元付"));
    Property(1, 4, 0, 0);
    Property(2, 4, 0, 0);
    Property(3, 4, 0, 0);
    db.Execute(S("DELETE FROM 諸費用マスタ WHERE 物件番号=2 AND 表示順=3"));
    db.Execute(S("DELETE FROM B_物件接道 WHERE 物件番号=3"));
    w = cSingleWindow<fAgentMastEx>::Open();
    AgentWindows::DoubleClickBroker(w, 4);
    cGridView *g = w->BukkenGrid(0);
    ASSERT_EQ(g->Rows(), 4);
    const int no = g->ColIndex(S("物件番号"));
    EXPECT_EQ((QStringList{g->TextMatrix(1, no), g->TextMatrix(2, no), g->TextMatrix(3, no)}),
              (QStringList{S("1"), S("2"), S("3")}));
    EXPECT_EQ(W<QLabel>("lblBukkenCnt")->text(), S("3件"));
}

// The broker's property list shows its key cells, 物件番号 and 物件コード, on their own colour in every row.
TEST_F(AgentMastWindow, TheKeyCellsOfTheBrokersPropertyListStandOut)
{
    Broker(4, 1, S("元付"));
    Property(1, 4, 0, 0);
    Property(2, 4, 0, 0);
    w = cSingleWindow<fAgentMastEx>::Open();
    AgentWindows::DoubleClickBroker(w, 4);
    cGridView *g = w->BukkenGrid(0);
    ASSERT_EQ(g->Rows(), 3);
    const auto back = [g](int row, const char *key) {
        const int col = g->ColIndex(S(key));
        EXPECT_GT(col, 0) << key;
        return g->model()->index(row - 1, g->LogicalOf(col)).data(Qt::BackgroundRole).value<QColor>();
    };
    for (int row = 1; row < g->Rows(); ++row) {
        EXPECT_EQ(back(row, "物件番号"), QColor(0xFF, 0x80, 0x80)) << row;
        EXPECT_EQ(back(row, "物件コード"), QColor(0xFF, 0x80, 0x80)) << row;
        EXPECT_NE(back(row, "物件名"), QColor(0xFF, 0x80, 0x80)) << row;
    }
}

// The broker list's メモ and 選択 headers order the rows on screen, the marks with their rows, and neither store a
// sort nor run the list's query again.
TEST_F(AgentMastWindow, TheMemoAndSelectionHeadersSortTheRowsOnScreenAlone)
{
    for (const auto &[no, memo] : {std::pair{6, "う"}, std::pair{7, "い"}, std::pair{8, "あ"}}) {
        Broker(no, 2, S("客付%1").arg(no));
        db.Execute(S("UPDATE 業者マスタ SET 業者メモ=? WHERE 業者No=?"), {S(memo), no});
    }
    w = cSingleWindow<fAgentMastEx>::Open();
    AgentWindows::ClickKindTab(w, 1);
    cGridView *list = w->GyosyaList();
    const auto rows = [list] {
        QStringList out;
        for (int r = 1; r < list->Rows(); ++r)
            out << list->TextMatrix(r, list->ColIndex(S("業者No"))) + list->TextMatrix(r, list->ColIndex(S("選択")));
        return out;
    };
    ASSERT_TRUE(TestSupport::SameList(rows(), {S("6□"), S("7□"), S("8□")}));
    AgentWindows::ClickCell(list, 1, S("選択"));
    ASSERT_TRUE(TestSupport::SameList(rows(), {S("6■"), S("7□"), S("8□")}));
    const QString items = AgentListState().gGyosyaSortItems, order = AgentListState().gGyosyaSortOrder;
    W<QLabel>("lblSrchCnt")->setText(S("x"));
    AgentWindows::ClickHeader(list, S("メモ"));
    EXPECT_TRUE(TestSupport::SameList(rows(), {S("8□"), S("7□"), S("6■")}));
    AgentWindows::ClickHeader(list, S("メモ"));
    EXPECT_TRUE(TestSupport::SameList(rows(), {S("6■"), S("7□"), S("8□")}));
    // □ comes before ■ in the list's order of characters.
    AgentWindows::ClickHeader(list, S("選択"));
    EXPECT_TRUE(TestSupport::SameList(rows(), {S("7□"), S("8□"), S("6■")}));
    EXPECT_EQ(AgentListState().gGyosyaSortItems, items);
    EXPECT_EQ(AgentListState().gGyosyaSortOrder, order);
    EXPECT_EQ(W<QLabel>("lblSrchCnt")->text(), S("x"));
}

// On the buyer-side tab the selection column stays first: dragged elsewhere it does not move, and a column dropped
// in front of it stays where it was; other columns move as they are dropped.
TEST_F(AgentMastWindow, TheBuyerSideSelectionColumnKeepsTheFirstPlace)
{
    Broker(6, 2, S("客付A"));
    w = cSingleWindow<fAgentMastEx>::Open();
    AgentWindows::ClickKindTab(w, 1);
    cGridView *list = w->GyosyaList();
    const auto firstFour = [list] {
        QStringList out;
        for (int c = 1; c <= 4; ++c)
            out << list->ColKey(c);
        return out;
    };
    const QStringList start = firstFour();
    ASSERT_EQ(start.value(0), S("選択"));
    QHeaderView *header = list->horizontalHeader();
    const auto logical = [list](const QString &key) { return list->LogicalOf(list->ColIndex(key)); };
    TestSupport::DragSection(header, logical(start[2]), logical(S("選択")));
    EXPECT_TRUE(TestSupport::SameList(firstFour(), start));
    TestSupport::DragSection(header, logical(S("選択")), logical(start[3]));
    EXPECT_TRUE(TestSupport::SameList(firstFour(), start));
    TestSupport::DragSection(header, logical(start[3]), logical(start[1]));
    EXPECT_TRUE(TestSupport::SameList(firstFour(), {S("選択"), start[3], start[1], start[2]}));
}

// A row of the broker list made higher by its edge gives its height to every row.
TEST_F(AgentMastWindow, ADraggedRowHeightGoesToEveryRowOfTheBrokerList)
{
    for (int no = 1; no <= 3; ++no)
        Broker(no, 1, S("元付%1").arg(no));
    w = cSingleWindow<fAgentMastEx>::Open();
    QApplication::processEvents();
    cGridView *list = w->GyosyaList();
    ASSERT_EQ(list->Rows(), 4);
    QHeaderView *rows = list->verticalHeader();
    ASSERT_TRUE(rows->isVisible());
    const int before = rows->sectionSize(0);
    TestSupport::DragSectionEdge(rows, 1, 12);
    const int after = rows->sectionSize(1);
    ASSERT_GT(after, before);
    for (int r = 0; r < rows->count(); ++r)
        EXPECT_EQ(rows->sectionSize(r), after) << r;
}

TEST_F(AgentMastWindow, PropertyGridNamesClassesAndTogglesRanges)
{
    for (int i = 1; i <= 7; ++i)
        Property(i, 0, 0, i == 3 ? 9 : i == 5 ? 2 : 0, i == 2 ? 7 : 1);
    // The listing tab opens with no broker: the grid's columns, no rows and no wait box.
    w = cSingleWindow<fAgentMastEx>::Open();
    EXPECT_EQ(cSingleWindow<dAboutBox>::Existing(), nullptr);
    EXPECT_EQ(W<QLabel>("lblBukkenCnt")->text(), S("0件"));
    EXPECT_EQ(w->BukkenGrid(0)->Rows(), 1);

    AgentWindows::ClickKindTab(w, 1);
    QTest::mouseClick(W<cRibbon>("rbnChange(2)"), Qt::LeftButton);
    cGridView *g = w->BukkenGrid(1);
    ASSERT_EQ(g->Rows(), 8);
    EXPECT_EQ(g->ColIndex(S("選択")), 1);
    const int kind = g->ColIndex(S("種別")), cls = g->ColIndex(S("物件分類"));
    EXPECT_EQ(g->TextMatrix(2, kind), S("7"));
    EXPECT_EQ(g->TextMatrix(1, kind), S("戸建"));
    EXPECT_EQ(g->TextMatrix(3, cls), S("その他"));
    EXPECT_EQ(g->TextMatrix(1, cls), S("通常"));
    // The class column carries the marker of the shown name over the grid's own mark.
    const auto markAt = [&](int row) {
        QImage cell(120, 20, QImage::Format_RGB32);
        cell.fill(Qt::white);
        QPainter p(&cell);
        QStyleOptionViewItem option;
        option.initFrom(g);
        option.rect = cell.rect();
        g->itemDelegate()->paint(&p, option, g->model()->index(row - 1, g->LogicalOf(cls)));
        p.end();
        return cell.pixelColor(9, 10);
    };
    EXPECT_EQ(markAt(1), QColor(0, 255, 0));
    EXPECT_EQ(g->TextMatrix(5, cls), S("成約"));
    EXPECT_EQ(markAt(5), QColor(0, 0, 255));
    w->ClearBukkenSelection();
    // Press on row 4, release on row 6.
    auto at = [&](int row) {
        return g->visualRect(g->model()->index(row - 1, g->horizontalHeader()->logicalIndex(0))).center();
    };
    QMouseEvent press(QEvent::MouseButtonPress, at(4), g->viewport()->mapToGlobal(at(4)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at(6), g->viewport()->mapToGlobal(at(6)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    w->show();
    QApplication::sendEvent(g->viewport(), &press);
    QApplication::sendEvent(g->viewport(), &release);
    QStringList marks;
    for (int r = 1; r < g->Rows(); ++r)
        marks << g->CellValue(r, 1).toString();
    EXPECT_EQ(marks.join(u','), S("False,False,False,True,True,True,False"));
}
} // namespace

namespace {
TEST_F(AgentMastWindow, DeletionLogsOnlyWhenABrokerWent)
{
    Broker(8, 1, S("八"));
    Broker(9, 1, S("九"));
    Property(1, 8, 0, 0);
    w = cSingleWindow<fAgentMastEx>::Open();
    const cGridView *list = w->GyosyaList();
    const int no = list->ColIndex(S("業者No"));
    DoubleClickBroker(int(list->FindRowFrom(S("8"), 1, no, false, true)));
    ASSERT_EQ(W<QLineEdit>("txtGyosyaNo")->text(), S("8"));
    TestSupport::Script().Expect(S("選択された業者情報を削除します"), Mb::OK);
    QTest::mouseClick(W<QPushButton>("pbComd(0)"), Qt::LeftButton);
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 業者マスタ")).toInt(), 1);
    EXPECT_EQ(db.Scalar(S("SELECT 元付業者No FROM B_物件")).toInt(), 0);
    EXPECT_EQ(TestSupport::LogRows(), QStringList{S("削除|業者マスタ|元付業者向け")});
    EXPECT_EQ(W<QLineEdit>("txtGyosyaNo")->text(), QString());
    EXPECT_EQ(list->Rows(), 2);

    // Deleted elsewhere after it was shown: told, nothing logged.
    DoubleClickBroker(int(list->FindRowFrom(S("9"), 1, no, false, true)));
    ASSERT_EQ(W<QLineEdit>("txtGyosyaNo")->text(), S("9"));
    db.Execute(S("DELETE FROM 業者マスタ"));
    TestSupport::Script().Expect(S("選択された業者情報を削除します"), Mb::OK);
    TestSupport::Script().Expect(S("業者番号が違います！！"), Mb::OK);
    QTest::mouseClick(W<QPushButton>("pbComd(0)"), Qt::LeftButton);
    EXPECT_EQ(TestSupport::LogRows().size(), 1);
}

// The buyer-side list keeps its marks over a double click, which shows the broker and counts the list again;
// 初期化 turns every mark back; リセット lists the tab's brokers by 業者No again after a header sort.
TEST_F(AgentMastWindow, BuyerSideMarksOutliveADoubleClickAndTheResetsPutTheListBack)
{
    Broker(6, 2, S("イ客付"));
    Broker(7, 2, S("ア客付"));
    w = cSingleWindow<fAgentMastEx>::Open();
    w->resize(1000, 1100);
    AgentWindows::ClickKindTab(w, 1);
    QApplication::processEvents();
    cGridView *list = w->GyosyaList();
    ASSERT_EQ(list->Rows(), 3);
    const auto marks = [list] {
        QStringList out;
        for (int r = 1; r < list->Rows(); ++r)
            out << list->TextMatrix(r, list->ColIndex(S("選択")));
        return out.join(u',');
    };
    AgentWindows::ClickCell(list, 1, S("選択"));
    ASSERT_EQ(marks(), S("■,□"));
    AgentWindows::DoubleClickBroker(w, 7);
    EXPECT_EQ(W<QLineEdit>("txtGyosyaName")->text(), S("ア客付"));
    EXPECT_EQ(marks(), S("■,□"));
    EXPECT_EQ(W<QLabel>("lblSrchCnt")->text(), S("2社"));

    TestSupport::Script().Expect(S("業者一覧表の列幅、項目位置を全て初期状態に戻します。"), Mb::Yes);
    QTest::mouseClick(W<QPushButton>("pbInitialize"), Qt::LeftButton);
    EXPECT_EQ(AgentWindows::LastOf(TestSupport::Script().History()).title, S("業者一覧表初期化"));
    EXPECT_EQ(list->ColIndex(S("選択")), 1);
    EXPECT_EQ(marks(), S("□,□"));

    AgentWindows::ClickHeader(list, S("業者名"));
    ASSERT_EQ(list->TextMatrix(1, list->ColIndex(S("業者No"))), S("7"));
    QTest::mouseClick(W<QPushButton>("pbReset"), Qt::LeftButton);
    EXPECT_EQ(list->TextMatrix(1, list->ColIndex(S("業者No"))), S("6"));
    EXPECT_EQ(AgentListState().gGyosyaSortItems, S("業者No"));
    EXPECT_EQ(AgentListState().gGyosyaSortOrder, S("ASC"));
}

TEST_F(AgentMastWindow, HeaderSortStoresTheColumnAndReordersTheList)
{
    Broker(1, 1, S("ア"));
    Broker(2, 1, S("イ"));
    w = cSingleWindow<fAgentMastEx>::Open();
    cGridView *list = w->GyosyaList();
    AgentWindows::ClickHeader(list, S("Fax送信日"));
    EXPECT_EQ(AgentListState().gGyosyaSortItems, S("FAX送信日"));
    AgentWindows::ClickHeader(list, S("業者名"));
    AgentWindows::ClickHeader(list, S("業者名"));
    EXPECT_EQ(AgentListState().gGyosyaSortItems, S("業者名"));
    EXPECT_EQ(AgentListState().gGyosyaSortOrder, S("DESC"));
    EXPECT_EQ(list->TextMatrix(1, list->ColIndex(S("業者名"))), S("イ"));
}
} // namespace

namespace {
// The broker list's header menu has its commands, and an alignment chosen there outlives the next refill; the
// header shows the down arrow.
TEST_F(AgentMastWindow, TheBrokerListsHeaderMenuKeepsItsAlignmentAndTheHeaderTheDownArrow)
{
    Broker(1, 1, S("ア"));
    Broker(2, 1, S("イ"));
    w = cSingleWindow<fAgentMastEx>::Open();
    QApplication::processEvents();
    cGridView *list = w->GyosyaList();
    QHeaderView *header = list->horizontalHeader();
    const int col = list->ColIndex(S("業者名"));
    ASSERT_GT(col, 0);
    const int logical = list->LogicalOf(col);
    const QPoint at(header->sectionViewportPosition(logical) + 5, header->height() / 2);
    EXPECT_EQ(TestSupport::PopupMenuAt(header->viewport(), at, S("中央寄せ")),
              (QStringList{S("左寄せ"), S("中央寄せ"), S("右寄せ"), S("✓自動"), S("-"), S("固定列にする"),
                           S("列幅を最適化"), S("全ての列幅を最適化")}));
    QTest::mouseClick(W<QPushButton>("pbReset"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(list->ColAlignment(list->ColIndex(S("業者名"))), 4);
    EXPECT_EQ(TestSupport::PointersAlongHeader(header, list->LogicalOf(list->ColIndex(S("業者名")))),
              (QList<Qt::CursorShape>{Qt::BitmapCursor, Qt::SplitHCursor, Qt::BitmapCursor}));
}
} // namespace

namespace {
TEST_F(AgentMastWindow, DataMaintenanceComesBackWhenItsBrokerMasterCloses)
{
    Broker(12, 1, S("東都不動産"));
    // Both open modes, by 閉じる and by the title-bar box.
    for (const auto &[mode, byButton] : {std::pair{2, true}, std::pair{2, false}, std::pair{1, true}}) {
        CallerWindow caller;
        AgentNeighbours().ShowWindowOfHandle = [&caller](qint32 handle) {
            if (handle == 4711)
                caller.show();
        };
        w = new fAgentMastEx;
        w->SetNotOwnerPass(true);
        w->sub_load(&caller, 4711, mode, S("12"), QString());
        ASSERT_FALSE(caller.isVisible());
        if (byButton)
            QTest::mouseClick(W<QPushButton>("pbClose"), Qt::LeftButton);
        else
            w->close();
        EXPECT_EQ(caller.calls, 1) << mode << byButton;
        EXPECT_TRUE(caller.isVisible()) << mode << byButton;
        delete w.data();
    }
}

TEST_F(AgentMastWindow, DoubleClickOnAListingBrokerOrOwnerForgetsTheSearchConditions)
{
    FakeSearch search;
    IEstSearchWindow *const was = EstNeighbours().search;
    EstNeighbours().search = &search;
    Broker(5, 1, S("元付"));
    Broker(6, 2, S("客付"));
    Broker(7, 4, S("オーナー"));
    w = cSingleWindow<fAgentMastEx>::Open();
    const QString file =
        gAppPath + S("B_system/") + gComputerName + QString::number(w->WindowHandle()) + S("EstSrchItems.ini");
    struct Case
    {
        int tab;
        const char *number;
        bool forgotten;
    };
    for (const Case &c : {Case{0, "5", true}, Case{1, "6", false}, Case{2, "7", true}}) {
        AgentWindows::ClickKindTab(w, c.tab);
        TestSupport::WriteBytes(file, "[Search]\r\n");
        cGridView *list = w->GyosyaList();
        const long row = list->FindRowFrom(S(c.number), 1, list->ColIndex(S("業者No")), false, true);
        ASSERT_GT(row, 0) << c.tab;
        DoubleClickBroker(int(row));
        EXPECT_EQ(W<QLineEdit>("txtGyosyaNo")->text(), S(c.number)) << c.tab;
        EXPECT_EQ(QFile::exists(file), !c.forgotten) << c.tab;
    }
    // A kind-tab switch, clicked on the tab, forgets them as well.
    TestSupport::WriteBytes(file, "[Search]\r\n");
    QTest::mouseClick(Tabs(), Qt::LeftButton, {}, Tabs()->tabRect(0).center());
    ASSERT_EQ(Tabs()->currentIndex(), 0);
    EXPECT_FALSE(QFile::exists(file));
    EstNeighbours().search = was;
}

TEST_F(AgentMastWindow, OpeningReloadsTheMasterTablesAndTellsAFailure)
{
    // Renamed on another computer after this one had read its kinds.
    db.Execute(S("UPDATE B_種別マスタ SET 種別='売土地' WHERE 種別番号=0"));
    Broker(4, 1, S("元付"));
    Property(1, 4, 0, 0);
    w = cSingleWindow<fAgentMastEx>::Open();
    DoubleClickBroker(1);
    cGridView *g = w->BukkenGrid(0);
    ASSERT_EQ(g->Rows(), 2);
    EXPECT_EQ(g->TextMatrix(1, g->ColIndex(S("種別"))), S("売土地"));
    delete w.data();

    db.Execute(S("ALTER TABLE B_種別マスタ RENAME TO B_種別マスタ_old"));
    TestSupport::Script().Expect(S("業者マスタ"), Mb::OK);
    w = cSingleWindow<fAgentMastEx>::Open();
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    EXPECT_TRUE(w->isVisible());
}

// Enter walks the record's fields in their order; Enter in a postal box looks the code up; the memo's Enter goes
// back to the name while the home page is off, and to the home page's postal box where it is offered; the last
// field's goes round to the first kind box.
TEST_F(AgentMastWindow, EnterWalksTheRecordFieldsInTheirOrder)
{
    FakePostal postal;
    SysLib::SetPostalSearch(&postal);
    const auto restore = qScopeGuard([] { SysLib::SetPostalSearch(nullptr); });
    w = cSingleWindow<fAgentMastEx>::Open();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const auto walk = [this](const char *from, std::initializer_list<const char *> chain) {
        QTest::mouseClick(W<QWidget>(from), Qt::LeftButton);
        ASSERT_EQ(w->focusWidget(), W<QWidget>(from)) << from;
        for (const char *next : chain) {
            QTest::keyClick(w->focusWidget(), Qt::Key_Return);
            QApplication::processEvents();
            ASSERT_EQ(w->focusWidget(), W<QWidget>(next))
                << next << " got " << (w->focusWidget() ? w->focusWidget()->objectName().toStdString() : "none");
        }
    };
    walk("txtGyosyaName", {"txtFurigana", "txtEmail(0)", "txtURL", "txtYubin(0)", "txtYubin(0)"});
    EXPECT_EQ(postal.asked.size(), 1);
    walk("txtAddress(0)", {"txtTel(0)", "txtFax(0)", "txtKeitai(0)", "cmbRank", "txtMemo", "txtGyosyaName"});

    AgentWindows::ClickKindTab(w, 2);
    ASSERT_EQ(w->GyosyaTab(), 2);
    walk("txtMemo", {"txtYubin(1)"});
    EXPECT_TRUE(W<QWidget>("frGyosya_home")->isVisible());
    // Tab from the memo takes the same way, past the send dates under it.
    QTest::mouseClick(W<cRibbon>("rbnSelect(0)"), Qt::LeftButton);
    ASSERT_FALSE(W<QWidget>("frGyosya_home")->isVisible());
    QTest::mouseClick(W<QWidget>("txtMemo"), Qt::LeftButton);
    EXPECT_TRUE(TestSupport::SameList(TestSupport::TabWalk(3), {S("txtMailDate"), S("txtFaxDate"), S("txtYubin(1)")}));
    EXPECT_TRUE(W<QWidget>("frGyosya_home")->isVisible());
    QTest::mouseClick(W<QPushButton>("pbYubinSrch(1)"), Qt::LeftButton);
    EXPECT_EQ(postal.asked.size(), 2);
    EXPECT_EQ(w->focusWidget(), W<QWidget>("txtYubin(1)"));
    // From the last field Enter starts again at the top, at the first kind box, past the ribbons there.
    walk("txtAddress(1)",
         {"txtTel(1)", "txtFax(1)", "txtKeitai(1)", "txtEmail(1)", "txtKazoku", "txtFree", "chkSyubetu(0)"});
}

// Tab and Shift+Tab walk every control a user works, in its place on screen, forward and back, wrapping once, in
// every state of the window: the command bar; the list pane's size buttons and lock, the list's select-all (buyer-side
// brokers), commands and list; the kind tabs, the input modes and the page ribbons; the kinds with their revert; the
// record's fields in Enter's order with the Web and postal buttons beside them and the send dates under the memo; the
// sending row and the property list. The controls a state disables or hides are passed over (the list pane collapsed
// to nothing too), the fields of the page behind are reached and bring their page to the front, and no other control
// stands in the walk. A list clicked into lets Tab go on to a stop.
TEST_F(AgentMastWindow, TabWalksTheRecordFieldsInTheirOrderInEveryState)
{
    Broker(12, 4, S("山田"));
    const QStringList business{S("txtGyosyaName"), S("txtFurigana"), S("txtEmail(0)"),    S("txtURL"),
                               S("pbWeb"),         S("txtYubin(0)"), S("pbYubinSrch(0)"), S("txtAddress(0)"),
                               S("txtTel(0)"),     S("txtFax(0)"),   S("txtKeitai(0)"),   S("cmbRank"),
                               S("txtMemo"),       S("txtMailDate"), S("txtFaxDate")};
    const QStringList home{S("txtYubin(1)"),  S("pbYubinSrch(1)"), S("txtAddress(1)"), S("txtTel(1)"), S("txtFax(1)"),
                           S("txtKeitai(1)"), S("txtEmail(1)"),    S("txtKazoku"),     S("txtFree")};
    const QStringList kinds{S("chkSyubetu(0)"), S("chkSyubetu(1)"), S("chkSyubetu(2)"), S("pbReturn")};
    const QStringList modes{S("RbnInpMode(0)"), S("RbnInpMode(1)")};
    const QStringList sizes{S("pbSizeButton(0)"), S("pbSizeButton(1)"), S("pbSizeButton(2)"), S("rbnSizeLock")};
    const QStringList listCommands{S("pbComd(3)"), S("pbReset"), S("pbInitialize"), S("VSFlexGrid1")};
    const QStringList classes{S("rbnChange(0)"), S("rbnChange(1)"), S("rbnChange(2)"), S("RbnAllSend")};
    const QStringList sendCommands{S("pbMailSend"), S("pbMailSet"), S("pbFax"), S("pbFaxReportSet")};
    FakeCaller caller;
    const short outlook = gOutlookMode;
    const auto restore = qScopeGuard([outlook] { gOutlookMode = outlook; });
    const struct
    {
        const char *state;
        std::function<void()> open;
        QStringList order;
    } cases[] = {
        {"new listing broker", [&] { w = cSingleWindow<fAgentMastEx>::Open(); },
         QStringList{S("pbComd(2)"), S("pbPrint"), S("pbClose")} + sizes + listCommands + QStringList{S("tabGyosya")} +
             modes + QStringList{S("rbnSelect(0)")} + kinds + business + classes +
             QStringList{S("ChkEasy"), S("pbBukkenSrch"), S("pbZumen")} + sendCommands +
             QStringList{S("VSFlexGrid2(0)")}},
        {"new buyer-side broker",
         [&] {
             w = cSingleWindow<fAgentMastEx>::Open();
             AgentWindows::ClickKindTab(w, 1);
         },
         QStringList{S("pbComd(2)"), S("pbPrint"), S("pbClose")} + sizes + QStringList{S("RbnAllGyousya")} +
             listCommands + QStringList{S("tabGyosya")} + modes + QStringList{S("rbnSelect(0)")} + kinds + business +
             classes + QStringList{S("chkZisya"), S("ChkEasy"), S("pbBukkenSrch"), S("pbZumen"), S("pbStencilPrint")} +
             sendCommands + QStringList{S("VSFlexGrid2(1)")}},
        {"new owner",
         [&] {
             w = cSingleWindow<fAgentMastEx>::Open();
             AgentWindows::ClickKindTab(w, 2);
         },
         QStringList{S("pbComd(2)"), S("pbClose")} + sizes + listCommands + QStringList{S("tabGyosya")} + modes +
             QStringList{S("rbnSelect(0)"), S("rbnSelect(1)")} + kinds + business + home + classes +
             QStringList{S("pbBukkenSrch")} + sendCommands + QStringList{S("VSFlexGrid2(2)")}},
        {"buyer-side broker with the mail options open",
         [&] {
             w = cSingleWindow<fAgentMastEx>::Open();
             AgentWindows::ClickKindTab(w, 1);
             QTest::mouseClick(W<QPushButton>("pbMailSet"), Qt::LeftButton);
         },
         // The frame's format and its chosen option, after its arrow.
         QStringList{S("pbComd(2)"), S("pbPrint"), S("pbClose")} + sizes + QStringList{S("RbnAllGyousya")} +
             listCommands + QStringList{S("tabGyosya")} + modes + QStringList{S("rbnSelect(0)")} + kinds + business +
             classes +
             QStringList{S("chkZisya"), S("ChkEasy"), S("pbBukkenSrch"), S("pbZumen"), S("pbStencilPrint"),
                         S("pbMailSend"), S("pbMailSet"), S("cmbMailType"), S("optGyoMail(1)"), S("pbFax"),
                         S("pbFaxReportSet"), S("VSFlexGrid2(1)")}},
        {"listing broker with the FAX options open",
         [&] {
             w = cSingleWindow<fAgentMastEx>::Open();
             QTest::mouseClick(W<QPushButton>("pbFaxReportSet"), Qt::LeftButton);
         },
         // The colour box alone: the original sheets go to buyer-side brokers.
         QStringList{S("pbComd(2)"), S("pbPrint"), S("pbClose")} + sizes + listCommands + QStringList{S("tabGyosya")} +
             modes + QStringList{S("rbnSelect(0)")} + kinds + business + classes +
             QStringList{S("ChkEasy"), S("pbBukkenSrch"), S("pbZumen")} + sendCommands +
             QStringList{S("chkFaxColor"), S("VSFlexGrid2(0)")}},
        {"mail list in front",
         [&] {
             gOutlookMode = 2;
             w = cSingleWindow<fAgentMastEx>::Open();
             QTabBar *view = W<QTabWidget>("SSActiveTabs2")->tabBar();
             QTest::mouseClick(view, Qt::LeftButton, {}, view->tabRect(1).center());
         },
         // The List and MAIL tabs are a stop, the mail list stands for the broker list and its commands.
         QStringList{S("pbComd(2)"), S("pbPrint"), S("pbClose")} + sizes +
             QStringList{S("SSActiveTabs2"), S("VsMailList"), S("tabGyosya")} + modes + QStringList{S("rbnSelect(0)")} +
             kinds + business + classes + QStringList{S("ChkEasy"), S("pbBukkenSrch"), S("pbZumen")} + sendCommands +
             QStringList{S("VSFlexGrid2(0)")}},
        {"stored mode without a broker",
         [&] {
             w = cSingleWindow<fAgentMastEx>::Open();
             QTest::mouseClick(W<cRibbon>("RbnInpMode(1)"), Qt::LeftButton);
         },
         QStringList{S("pbPrint"), S("pbClose")} + sizes + listCommands + QStringList{S("tabGyosya")} + modes +
             QStringList{S("rbnSelect(0)"), S("txtGyosyaNo"), S("txtTel(0)"), S("txtMailDate"), S("txtFaxDate")} +
             classes + QStringList{S("pbBukkenSrch"), S("pbZumen")} + sendCommands + QStringList{S("VSFlexGrid2(0)")}},
        {"owner read only",
         [&] {
             w = new fAgentMastEx;
             w->SetNotOwnerPass(true);
             w->sub_load(&caller, 4711, 2, S("12"), S("山田"));
         },
         // The kinds, the rank and the kind tabs are disabled, the list pane is collapsed, the input modes and the
         // commands that change the broker are hidden.
         [&] {
             QStringList fields = business + home;
             fields.removeAll(S("cmbRank"));
             fields.removeAll(S("pbYubinSrch(0)"));
             fields.removeAll(S("pbYubinSrch(1)"));
             return QStringList{S("pbClose"), S("rbnSelect(0)"), S("rbnSelect(1)")} + fields + classes +
                    QStringList{S("pbBukkenSrch"), S("pbDocument"), S("pbMailGyousya(0)"), S("pbMailGyousya(1)"),
                                S("pbKouza")} +
                    sendCommands + QStringList{S("VSFlexGrid2(2)")};
         }()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.state);
        c.open();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        ASSERT_EQ(w->OpenMode() == 2 ? 2 : 0, w->OpenMode());
        // From the first text field, clicked.
        const int start =
            int(std::find_if(c.order.begin(), c.order.end(), [&](const QString &n) { return n.startsWith(S("txt")); }) -
                c.order.begin());
        // A field the walk reaches on the page behind is marked so.
        const auto shown = [](const QWidget *f) {
            return TestSupport::FocusName(f) + (f && f->isVisible() ? S("") : S(" behind"));
        };
        for (const bool forward : {true, false}) {
            QTest::mouseClick(W<QWidget>(c.order[start].toUtf8().constData()), Qt::LeftButton);
            ASSERT_EQ(TestSupport::FocusName(w->focusWidget()), c.order[start]);
            const int n = int(c.order.size());
            QStringList expected;
            for (int i = 1; i <= n; ++i)
                expected << c.order[((start + (forward ? i : -i)) % n + n) % n];
            EXPECT_TRUE(
                TestSupport::SameList(TestSupport::KeyWalk(forward ? Qt::Key_Tab : Qt::Key_Backtab,
                                                           forward ? Qt::NoModifier : Qt::ShiftModifier, n, shown),
                                      expected))
                << (forward ? "Tab" : "Shift+Tab");
        }
        for (QWidget *grid : {static_cast<QWidget *>(w->GyosyaList()), static_cast<QWidget *>(w->BukkenGrid(0)),
                              static_cast<QWidget *>(w->BukkenGrid(1)), static_cast<QWidget *>(w->BukkenGrid(2))}) {
            auto *view = static_cast<cGridView *>(grid);
            if (!view->isVisible() || view->viewport()->visibleRegion().isEmpty())
                continue;
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(4, view->viewport()->height() - 4));
            ASSERT_EQ(w->focusWidget(), view) << view->objectName().toStdString();
            QTest::keyClick(view, Qt::Key_Tab);
            EXPECT_TRUE(c.order.contains(TestSupport::FocusName(w->focusWidget())))
                << view->objectName().toStdString() << " to " << TestSupport::FocusName(w->focusWidget()).toStdString();
        }
        delete w.data();
        QApplication::processEvents();
        gOutlookMode = outlook;
    }
}

// By the keys alone, each command reached by Tab or Shift+Tab and pressed by Space or Enter does what its click
// does, and the window keeps the focus: 登録 stores a new broker, or the change of a stored one; 削除 asks and
// deletes; Right on the kind tabs switches the kind, and a switch the owner password refuses stays on its tab with
// the focus on the tabs; 閉じる closes the window.
TEST_F(AgentMastWindow, CommandsReachedByTabWorkFromTheKeys)
{
    Broker(4, 1, S("四"));
    w = cSingleWindow<fAgentMastEx>::Open();
    // The offscreen platform gives the activation to a notice the window shows for a moment (a registration, a
    // list's reload), which a desktop leaves with the window, and not back: the window is activated again as a
    // desktop has it.
    const auto activate = [this] {
        if (!w->isActiveWindow())
            w->activateWindow();
        return QTest::qWaitForWindowActive(w);
    };
    ASSERT_TRUE(activate());
    // Tab (Shift+Tab when back) until the focus is on the control, then the key into it; where the focus is then.
    const auto press = [this, &activate](const char *name, bool back, Qt::Key key) {
        QStringList walk;
        for (int i = 0; i < 80 && TestSupport::FocusName() != S(name); ++i)
            walk << TestSupport::TabWalk(1, back);
        if (TestSupport::FocusName() != S(name))
            return S("%1 not reached: %2").arg(S(name), walk.join(u' '));
        QTest::keyClick(QApplication::focusWidget(), key);
        QApplication::processEvents();
        if (!w || !w->isVisible())
            return S("(closed)");
        if (!activate())
            return S("(inactive)");
        return TestSupport::FocusName(w->focusWidget());
    };
    const auto type = [this](const char *box, const QString &text) {
        QTest::mouseClick(W<QLineEdit>(box), Qt::LeftButton);
        TestSupport::TypeText(W<QLineEdit>(box), text);
    };
    const auto stored = [this](const QString &sql) { return db.Scalar(sql).toInt(); };
    QStringList seen;
    type("txtGyosyaName", S("空白不動産"));
    seen << press("pbComd(2)", true, Qt::Key_Space);
    EXPECT_EQ(stored(S("SELECT COUNT(*) FROM 業者マスタ WHERE 業者名='空白不動産'")), 1);
    type("txtGyosyaName", S("次の不動産"));
    seen << press("pbComd(2)", true, Qt::Key_Return);
    EXPECT_EQ(stored(S("SELECT COUNT(*) FROM 業者マスタ WHERE 業者名='次の不動産'")), 1);

    DoubleClickBroker(1);
    ASSERT_EQ(W<QLineEdit>("txtGyosyaNo")->text(), S("4"));
    ASSERT_TRUE(activate());
    type("txtMemo", S("鍵あり"));
    seen << press("pbComd(2)", true, Qt::Key_Space);
    EXPECT_EQ(db.Scalar(S("SELECT 業者メモ FROM 業者マスタ WHERE 業者No=4")).toString(), S("鍵あり"));
    TestSupport::Script().Expect(S("選択された業者情報を削除します"), Mb::OK);
    seen << press("pbComd(0)", false, Qt::Key_Space);
    EXPECT_EQ(stored(S("SELECT COUNT(*) FROM 業者マスタ WHERE 業者No=4")), 0);
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());

    seen << press("tabGyosya", false, Qt::Key_Right);
    EXPECT_EQ(w->GyosyaTab(), 1);
    passwordAnswer = 0;
    seen << press("tabGyosya", true, Qt::Key_Right);
    EXPECT_EQ(passwords, 1);
    EXPECT_EQ(w->GyosyaTab(), 1);
    EXPECT_EQ(Tabs()->currentIndex(), 1);
    seen << press("pbClose", false, Qt::Key_Space);
    EXPECT_FALSE(w && w->isVisible());
    // The focus after each: the name of the next new broker, 登録 again after a change, the name after a deletion
    // and after a kind switch, the kind tabs after a refused one.
    EXPECT_TRUE(TestSupport::SameList(seen, {S("txtGyosyaName"), S("txtGyosyaName"), S("pbComd(2)"), S("txtGyosyaName"),
                                             S("txtGyosyaName"), S("tabGyosya"), S("(closed)")}));
}

TEST_F(AgentMastWindow, PostalSearchTakesTheCodeWithItsHyphen)
{
    FakePostal postal;
    SysLib::SetPostalSearch(&postal);
    w = cSingleWindow<fAgentMastEx>::Open();
    auto *yubin = W<QLineEdit>("txtYubin(0)");
    yubin->setFocus();
    QTest::keyClicks(yubin, S("152-0002"));
    QTest::mouseClick(W<QPushButton>("pbYubinSrch(0)"), Qt::LeftButton);
    EXPECT_EQ(yubin->text(), S("152-0002"));
    yubin->setFocus();
    yubin->selectAll();
    QTest::keyClicks(yubin, S("1530061"));
    QTest::keyClick(yubin, Qt::Key_Return);
    EXPECT_TRUE(TestSupport::SameList(postal.asked, {S("1520002"), S("1530061")}));
    // Nothing picked: the box keeps what was typed.
    EXPECT_EQ(yubin->text(), S("1530061"));
    SysLib::SetPostalSearch(nullptr);
}
} // namespace

namespace {
TEST_F(AgentMastWindow, ClickOnABuyerSideBrokersSelectionCellTogglesIt)
{
    Broker(6, 2, S("客付A"));
    Broker(7, 2, S("客付B"));
    w = cSingleWindow<fAgentMastEx>::Open();
    AgentWindows::ClickKindTab(w, 1);
    w->resize(1000, 1100);
    QApplication::processEvents();
    cGridView *list = w->GyosyaList();
    ASSERT_EQ(list->Rows(), 3);
    const int sel = list->ColIndex(S("選択"));
    ASSERT_EQ(sel, 1);
    // The click lands on whatever lies over the cell: the selection column is frozen.
    auto click = [&](int row) {
        const QPoint at = list->viewport()->mapTo(
            list, list->visualRect(list->model()->index(row - 1, list->LogicalOf(sel))).center());
        QWidget *target = list->childAt(at);
        ASSERT_NE(target, nullptr);
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(list, at));
    };
    click(2);
    EXPECT_EQ(list->TextMatrix(2, sel), S("■"));
    EXPECT_EQ(list->TextMatrix(1, sel), S("□"));
    click(2);
    EXPECT_EQ(list->TextMatrix(2, sel), S("□"));
}
} // namespace

namespace {
TEST_F(AgentMastWindow, BuyerSideSendingControlsShowWholeAtTheDefaultWidth)
{
    w = cSingleWindow<fAgentMastEx>::Open();
    w->resize(1000, 700);
    AgentWindows::ClickKindTab(w, 1);
    QApplication::processEvents();
    QWidget *row = W<QWidget>("frCmdBtn(2)");
    QList<QWidget *> shown;
    for (QWidget *c : row->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (c->isVisible() && (qobject_cast<QAbstractButton *>(c) || qobject_cast<QLabel *>(c)))
            shown << c;
    ASSERT_GE(shown.size(), 17);
    for (QWidget *c : shown) {
        const QString name = c->objectName();
        EXPECT_TRUE(row->rect().contains(c->geometry())) << name.toStdString();
        // The drop-down arrows are narrower than a button's usual width by design.
        EXPECT_GE(c->width(), std::min(c->sizeHint().width(), c->maximumWidth())) << name.toStdString();
        for (QWidget *d : shown) {
            if (d == c)
                continue;
            EXPECT_FALSE(c->geometry().intersects(d->geometry()))
                << name.toStdString() << " / " << d->objectName().toStdString();
        }
    }
}
} // namespace

namespace {
TEST_F(AgentMastWindow, ListingBrokersPropertyCountsShowWholeAtTheDefaultWidth)
{
    Broker(4, 1, S("元付"));
    Property(1, 4, 0, 0);
    w = cSingleWindow<fAgentMastEx>::Open();
    w->resize(1000, 700);
    QApplication::processEvents();
    DoubleClickBroker(1);
    QApplication::processEvents();
    auto *counts = W<QLabel>("lblGBukken");
    EXPECT_TRUE(counts->text().startsWith(S("通常：1件"))) << counts->text().toStdString();
    EXPECT_GE(counts->width(), counts->sizeHint().width());
    EXPECT_TRUE(counts->parentWidget()->rect().contains(counts->geometry()));
}
} // namespace

namespace {
// The original-sheet choices belong to the buyer-side tab: leaving it for the listing tab hides them and puts the
// mail back on the sheet information.
TEST_F(AgentMastWindow, OriginalSheetChoicesShowOnTheBuyerSideTabOnly)
{
    w = cSingleWindow<fAgentMastEx>::Open();
    w->resize(1000, 700);
    QApplication::processEvents();
    QTest::mouseClick(Tabs(), Qt::LeftButton, {}, Tabs()->tabRect(1).center());
    ASSERT_EQ(Tabs()->currentIndex(), 1);
    QTest::mouseClick(W<QPushButton>("pbMailSet"), Qt::LeftButton);
    auto *stencil = W<QRadioButton>("optGyoMail(0)");
    ASSERT_TRUE(stencil->isVisible());
    QTest::mouseClick(stencil, Qt::LeftButton, {}, QPoint(8, stencil->height() / 2));
    ASSERT_TRUE(stencil->isChecked());
    QTest::mouseClick(W<QPushButton>("pbFaxReportSet"), Qt::LeftButton);
    EXPECT_TRUE(W<QCheckBox>("chkStencilPrint")->isVisible());

    QTest::mouseClick(Tabs(), Qt::LeftButton, {}, Tabs()->tabRect(0).center());
    ASSERT_EQ(Tabs()->currentIndex(), 0);
    QTest::mouseClick(W<QPushButton>("pbMailSet"), Qt::LeftButton);
    EXPECT_FALSE(stencil->isVisible());
    EXPECT_TRUE(W<QRadioButton>("optGyoMail(1)")->isChecked());
    EXPECT_TRUE(W<QComboBox>("cmbMailType")->isEnabled());
    QTest::mouseClick(W<QPushButton>("pbFaxReportSet"), Qt::LeftButton);
    EXPECT_FALSE(W<QCheckBox>("chkStencilPrint")->isVisible());
}
} // namespace

namespace {
// リセット and 初期化 put away a mail or FAX option frame left open.
TEST_F(AgentMastWindow, ListResetAndLayoutResetCloseTheOptionFrames)
{
    w = cSingleWindow<fAgentMastEx>::Open();
    QApplication::processEvents();
    QWidget *mail = W<QWidget>("ssfMail");
    QWidget *fax = W<QWidget>("ssfFax");
    QTest::mouseClick(W<QPushButton>("pbMailSet"), Qt::LeftButton);
    ASSERT_TRUE(mail->isVisible());
    QTest::mouseClick(W<QPushButton>("pbReset"), Qt::LeftButton);
    EXPECT_FALSE(mail->isVisible());

    QTest::mouseClick(W<QPushButton>("pbFaxReportSet"), Qt::LeftButton);
    ASSERT_TRUE(fax->isVisible());
    TestSupport::Script().Expect(S("業者一覧表の列幅、項目位置を全て初期状態に戻します。"), Mb::No);
    QTest::mouseClick(W<QPushButton>("pbInitialize"), Qt::LeftButton);
    EXPECT_FALSE(fax->isVisible());
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());

    // So do a kind-tab switch and an input-mode ribbon.
    QTest::mouseClick(W<QPushButton>("pbMailSet"), Qt::LeftButton);
    ASSERT_TRUE(mail->isVisible());
    QTest::mouseClick(Tabs(), Qt::LeftButton, {}, Tabs()->tabRect(1).center());
    EXPECT_FALSE(mail->isVisible());
    QTest::mouseClick(W<QPushButton>("pbFaxReportSet"), Qt::LeftButton);
    ASSERT_TRUE(fax->isVisible());
    QTest::mouseClick(W<cRibbon>("RbnInpMode(1)"), Qt::LeftButton);
    EXPECT_FALSE(fax->isVisible());
}
} // namespace

namespace {
// 登録, 削除 and the kind revert put away a mail or FAX option frame left open, whether they go through or stop
// at a question.
TEST_F(AgentMastWindow, RegisterDeleteAndKindRevertCloseTheOptionFrames)
{
    Broker(8, 1, S("八"));
    w = cSingleWindow<fAgentMastEx>::Open();
    QApplication::processEvents();
    QWidget *mail = W<QWidget>("ssfMail");
    QWidget *fax = W<QWidget>("ssfFax");

    // A new, empty record: the refusal.
    QTest::mouseClick(W<QPushButton>("pbMailSet"), Qt::LeftButton);
    ASSERT_TRUE(mail->isVisible());
    TestSupport::Script().Expect(S("業者データが入力されていません！"), Mb::OK);
    QTest::mouseClick(W<QPushButton>("pbComd(2)"), Qt::LeftButton);
    EXPECT_FALSE(mail->isVisible());

    // A stored broker registered again, then its deletion cancelled.
    AgentWindows::DoubleClickBroker(w, 8);
    ASSERT_EQ(W<QLineEdit>("txtGyosyaNo")->text(), S("8"));
    QTest::mouseClick(W<QPushButton>("pbFaxReportSet"), Qt::LeftButton);
    ASSERT_TRUE(fax->isVisible());
    QTest::mouseClick(W<QPushButton>("pbComd(2)"), Qt::LeftButton);
    EXPECT_FALSE(fax->isVisible());
    EXPECT_EQ(W<QLineEdit>("txtGyosyaNo")->text(), S("8"));

    // The kind revert, with nothing to put back.
    QTest::mouseClick(W<QPushButton>("pbMailSet"), Qt::LeftButton);
    ASSERT_TRUE(mail->isVisible());
    QTest::mouseClick(W<QPushButton>("pbReturn"), Qt::LeftButton);
    EXPECT_FALSE(mail->isVisible());

    QTest::mouseClick(W<QPushButton>("pbMailSet"), Qt::LeftButton);
    ASSERT_TRUE(mail->isVisible());
    TestSupport::Script().Expect(S("選択された業者情報を削除します｡"), Mb::Cancel);
    QTest::mouseClick(W<QPushButton>("pbComd(0)"), Qt::LeftButton);
    EXPECT_FALSE(mail->isVisible());
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 業者マスタ")).toInt(), 1);
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}
} // namespace

namespace {
// The page ribbons, a kind box, 簡易で一括, a press on the broker or the property list and 物件検索 put away an open
// option frame too.
TEST_F(AgentMastWindow, PagesKindsListsAndPropertySearchCloseTheOptionFrames)
{
    Broker(8, 1, S("八"));
    w = cSingleWindow<fAgentMastEx>::Open();
    QApplication::processEvents();
    QWidget *mail = W<QWidget>("ssfMail");
    const cGridView *list = w->GyosyaList();
    const struct
    {
        const char *step;
        std::function<void()> act;
    } steps[] = {
        {"kind box", [&] { QTest::mouseClick(W<QCheckBox>("chkSyubetu(1)"), Qt::LeftButton); }},
        {"簡易で一括", [&] { QTest::mouseClick(W<QCheckBox>("ChkEasy"), Qt::LeftButton); }},
        {"list press",
         [&] {
             const QRect cell = list->visualRect(list->model()->index(0, list->LogicalOf(list->ColIndex(S("業者名")))));
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, cell.center());
         }},
        {"property list press",
         [&] { QTest::mouseClick(W<cGridView>("VSFlexGrid2(0)")->viewport(), Qt::LeftButton, {}, QPoint(5, 5)); }},
        {"物件検索",
         [&] {
             ASSERT_TRUE(W<QPushButton>("pbBukkenSrch")->isVisible());
             QTest::mouseClick(W<QPushButton>("pbBukkenSrch"), Qt::LeftButton);
         }},
    };
    for (const auto &s : steps) {
        QTest::mouseClick(W<QPushButton>("pbMailSet"), Qt::LeftButton);
        ASSERT_TRUE(mail->isVisible()) << s.step;
        s.act();
        EXPECT_FALSE(mail->isVisible()) << s.step;
        mail->hide();
    }
    EXPECT_TRUE(W<QCheckBox>("chkSyubetu(1)")->isChecked());
    EXPECT_TRUE(W<QCheckBox>("ChkEasy")->isChecked());

    // The home page ribbon, on the owners' tab where it is offered.
    AgentWindows::ClickKindTab(w, 2);
    ASSERT_EQ(w->GyosyaTab(), 2);
    QTest::mouseClick(W<QPushButton>("pbMailSet"), Qt::LeftButton);
    ASSERT_TRUE(mail->isVisible());
    QTest::mouseClick(W<QWidget>("rbnSelect(1)"), Qt::LeftButton);
    EXPECT_FALSE(mail->isVisible());
}

// A click on the pressed page ribbon leaves its page in front and the ribbon down; the other ribbon still switches.
TEST_F(AgentMastWindow, AClickOnThePressedPageRibbonKeepsItsPage)
{
    Broker(8, 1, S("八"));
    w = cSingleWindow<fAgentMastEx>::Open();
    QApplication::processEvents();
    auto *first = W<cRibbon>("rbnSelect(0)");
    auto *second = W<cRibbon>("rbnSelect(1)");
    ASSERT_TRUE(first->Value());
    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_TRUE(first->Value());
    // The second page is the owners' tab's.
    AgentWindows::ClickKindTab(w, 2);
    ASSERT_EQ(w->GyosyaTab(), 2);
    QTest::mouseClick(first, Qt::LeftButton);
    EXPECT_TRUE(first->Value());
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_TRUE(second->Value());
    EXPECT_FALSE(first->Value());
    QTest::mouseClick(second, Qt::LeftButton);
    EXPECT_TRUE(second->Value());
    EXPECT_FALSE(first->Value());
}
} // namespace

namespace {
// The mail and FAX options open whole over the window, under their buttons, and each is taken by mouse and keys.
TEST_F(AgentMastWindow, OptionFramesShowWholeAndEveryOptionIsTaken)
{
    w = cSingleWindow<fAgentMastEx>::Open();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::mouseClick(Tabs(), Qt::LeftButton, {}, Tabs()->tabRect(1).center());
    ASSERT_EQ(w->GyosyaTab(), 1);
    const auto whole = [](const QWidget *c) {
        return c->isVisible() && c->visibleRegion().boundingRect() == c->rect() &&
               c->window()->rect().contains(QRect(c->mapTo(c->window(), QPoint()), c->size()));
    };
    auto *type = W<QComboBox>("cmbMailType");
    const char *const mailChoices[] = {"cmbMailType", "optGyoMail(0)", "optGyoMail(1)", "optGyoMail(2)"};
    const char *const faxChoices[] = {"chkFaxColor", "chkStencilPrint"};
    // With the record pane at its least height too (its size button), where the pane's edge is close.
    for (const bool least : {true, false}) {
        QTest::mouseClick(W<QPushButton>(least ? "pbSizeButton(2)" : "pbSizeButton(0)"), Qt::LeftButton);
        QApplication::processEvents();
        QTest::mouseClick(W<QPushButton>("pbMailSet"), Qt::LeftButton);
        ASSERT_TRUE(W<QWidget>("ssfMail")->isVisible());
        for (const char *name : mailChoices)
            EXPECT_TRUE(whole(W<QWidget>(name))) << name << (least ? " least" : "");
        QTest::mouseClick(W<QPushButton>("pbFaxReportSet"), Qt::LeftButton);
        ASSERT_TRUE(W<QWidget>("ssfFax")->isVisible());
        for (const char *name : faxChoices)
            EXPECT_TRUE(whole(W<QWidget>(name))) << name << (least ? " least" : "");
        QTest::mouseClick(W<QPushButton>("pbFaxReportSet"), Qt::LeftButton);
    }
    // The options are clicked in the active window, where a click gives them the focus too.
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::mouseClick(W<QPushButton>("pbMailSet"), Qt::LeftButton);
    for (int i : {0, 2, 1}) {
        auto *o = W<QRadioButton>(S("optGyoMail(%1)").arg(i).toUtf8().constData());
        QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(8, o->height() / 2));
        EXPECT_TRUE(o->isChecked()) << i;
        EXPECT_EQ(type->isEnabled(), i != 2) << i;
    }
    // Tab from the arrow goes into the frame: the format, then the options, one stop for the group on its chosen
    // option; the arrow keys move among them and take the one they reach, Space takes the focused one.
    W<QPushButton>("pbMailSet")->setFocus();
    ASSERT_EQ(w->focusWidget(), W<QPushButton>("pbMailSet"));
    for (const char *next : {"cmbMailType", "optGyoMail(1)"}) {
        QTest::keyClick(w->focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(w->focusWidget(), W<QWidget>(next))
            << next << " got " << w->focusWidget()->objectName().toStdString();
    }
    QTest::keyClick(w->focusWidget(), Qt::Key_Down);
    ASSERT_EQ(w->focusWidget(), W<QWidget>("optGyoMail(2)"));
    QTest::keyClick(w->focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(W<QRadioButton>("optGyoMail(2)")->isChecked());
    EXPECT_FALSE(type->isEnabled());

    QTest::mouseClick(W<QPushButton>("pbFaxReportSet"), Qt::LeftButton);
    EXPECT_FALSE(W<QWidget>("ssfMail")->isVisible());
    ASSERT_TRUE(W<QWidget>("ssfFax")->isVisible());
    for (const char *name : faxChoices) {
        auto *box = W<QCheckBox>(name);
        QTest::mouseClick(box, Qt::LeftButton);
        EXPECT_TRUE(box->isChecked()) << name;
    }
}

// 新規 and a kind-tab switch clear the record: 簡易で一括 is unticked with the other sending options.
TEST_F(AgentMastWindow, ClearingTheRecordUnticksTheSendingOptions)
{
    w = cSingleWindow<fAgentMastEx>::Open();
    QApplication::processEvents();
    auto *easy = W<QCheckBox>("ChkEasy");
    QTest::mouseClick(easy, Qt::LeftButton);
    ASSERT_TRUE(easy->isChecked());
    QTest::mouseClick(Tabs(), Qt::LeftButton, {}, Tabs()->tabRect(1).center());
    ASSERT_EQ(w->GyosyaTab(), 1);
    EXPECT_FALSE(easy->isChecked());

    QTest::mouseClick(easy, Qt::LeftButton);
    ASSERT_TRUE(easy->isChecked());
    QTest::mouseClick(W<cRibbon>("RbnInpMode(1)"), Qt::LeftButton);
    QTest::mouseClick(W<cRibbon>("RbnInpMode(0)"), Qt::LeftButton);
    ASSERT_EQ(w->EditMode(), 1);
    EXPECT_FALSE(easy->isChecked());
}

// The mail, account and document buttons want a shown broker; the postal and Web buttons follow the inputs; a
// shown broker is edited from its name.
TEST_F(AgentMastWindow, BrokerButtonsFollowTheInputModeAndAShownBrokerTakesTheFocus)
{
    Broker(4, 1, S("元付"));
    w = cSingleWindow<fAgentMastEx>::Open();
    QApplication::processEvents();
    const char *const broker[] = {"pbMailGyousya(0)", "pbMailGyousya(1)", "pbKouza", "pbDocument"};
    const char *const inputs[] = {"pbYubinSrch(0)", "pbYubinSrch(1)", "pbWeb"};
    const auto expect = [&](bool brokerOn, bool inputsOn, const char *step) {
        for (const char *n : broker)
            EXPECT_EQ(W<QWidget>(n)->isEnabled(), brokerOn) << step << " " << n;
        for (const char *n : inputs)
            EXPECT_EQ(W<QWidget>(n)->isEnabled(), inputsOn) << step << " " << n;
    };
    QTest::mouseClick(W<cRibbon>("RbnInpMode(1)"), Qt::LeftButton);
    expect(false, false, "修正 without a broker");
    EXPECT_EQ(w->focusWidget(), W<QLineEdit>("txtGyosyaNo"));
    DoubleClickBroker(1);
    ASSERT_EQ(W<QLineEdit>("txtGyosyaNo")->text(), S("4"));
    expect(true, true, "a broker shown");
    EXPECT_EQ(w->focusWidget(), W<QLineEdit>("txtGyosyaName"));
    QTest::mouseClick(W<cRibbon>("RbnInpMode(0)"), Qt::LeftButton);
    expect(false, true, "新規");
}

// Leaving the mail list for the broker list counts the brokers again; the mail list empties the counts' panels.
TEST_F(AgentMastWindow, ListAndMailTabsShowTheirCounts)
{
    const short outlook = gOutlookMode;
    gOutlookMode = 2;
    const auto restore = qScopeGuard([outlook] { gOutlookMode = outlook; });
    Broker(4, 1, S("元付"));
    Property(1, 4, 0, 0);
    w = cSingleWindow<fAgentMastEx>::Open();
    QApplication::processEvents();
    DoubleClickBroker(1);
    ASSERT_EQ(W<QLineEdit>("txtGyosyaNo")->text(), S("4"));
    auto *view = W<QTabWidget>("SSActiveTabs2");
    QTabBar *bar = view->tabBar();
    auto *panel1 = W<QLabel>("StBar.Panel(1)");
    auto *panel3 = W<QLabel>("StBar.Panel(3)");
    ASSERT_TRUE(panel1 && panel3);
    const QString before = panel1->text();
    ASSERT_FALSE(before.isEmpty());
    W<QLabel>("StBar.Panel(3)")->setText(S("x"));

    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    ASSERT_EQ(view->currentIndex(), 1);
    EXPECT_EQ(bar->tabTextColor(1), QColor(Qt::blue));
    EXPECT_EQ(bar->tabTextColor(0), QColor(Qt::black));
    EXPECT_TRUE(panel1->text().isEmpty());
    EXPECT_TRUE(panel3->text().isEmpty());

    Broker(5, 2, S("客付")); // added on another computer
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(0).center());
    ASSERT_EQ(view->currentIndex(), 0);
    EXPECT_EQ(bar->tabTextColor(0), QColor(Qt::blue));
    EXPECT_EQ(bar->tabTextColor(1), QColor(Qt::black));
    EXPECT_EQ(panel1->text(), SysLib::GetBrokerCountText());
    EXPECT_NE(panel1->text(), before);
    EXPECT_EQ(W<QLabel>("lblGBukken")->text(), SysLib::GetBrokerPropertyCountText(4, 1));
}

// A step that disables its window for a query or an opened window leaves the focus where the user put it.
TEST_F(AgentMastWindow, StepsThatDisableTheWindowGiveTheFocusBack)
{
    const AgentWindows::OfficeProgramOnPath office;
    QDir().mkpath(gAppPath + S("B_Temp"));
    Broker(4, 2, S("客付"));
    Property(1, 0, 0, 0);
    w = cSingleWindow<fAgentMastEx>::Open();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QTest::mouseClick(Tabs(), Qt::LeftButton, {}, Tabs()->tabRect(1).center());
    ASSERT_EQ(w->GyosyaTab(), 1);
    // The press focuses the control; the step runs at the release.
    const auto press = [](QWidget *c, QPoint at = {}) {
        QTest::mousePress(c, Qt::LeftButton, {}, at);
        QWidget *focused = c->window()->focusWidget();
        QTest::mouseRelease(c, Qt::LeftButton, {}, at);
        return focused;
    };
    const struct
    {
        const char *window, *step;
        std::function<QWidget *()> act; // the focused control the step must leave focused
        std::function<QWidget *()> check;
    } steps[] = {
        {"業者マスタ", "通常以外 (the property query)", [&] { return press(W<QWidget>("rbnChange(2)")); },
         [&] { return w.data(); }},
        {"業者マスタ", "リセット (the broker query)", [&] { return press(W<QWidget>("pbReset")); },
         [&] { return w.data(); }},
        {"業者マスタ", "a property that does not open",
         [&] {
             cGridView *g = w->BukkenGrid(1);
             const int col = g->ColIndex(S("物件番号"));
             const QPoint at = g->visualRect(g->model()->index(0, g->LogicalOf(col))).center();
             QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
             QWidget *focused = w->focusWidget();
             QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
             return focused;
         },
         [&] { return w.data(); }},
        {"業者マスタ", "印刷設定 closed",
         [&] {
             QTest::mouseClick(W<QPushButton>("pbFaxReportSet"), Qt::LeftButton);
             QWidget *focused = press(W<QPushButton>("pbFaxSet"));
             EXPECT_FALSE(w->isEnabled());
             fAgentFaxSet *set = cSingleWindow<fAgentFaxSet>::Existing();
             EXPECT_TRUE(set);
             if (set)
                 set->close();
             return focused;
         },
         [&] { return w.data(); }},
        {"業者検索", "検索",
         [&]() -> QWidget * {
             QTest::mouseClick(W<QPushButton>("pbComd(3)"), Qt::LeftButton);
             fAgentSrch *search = cSingleWindow<fAgentSrch>::Existing();
             if (!search)
                 return nullptr;
             return press(search->findChild<QPushButton *>(S("pbKensaku")));
         },
         [] { return static_cast<QWidget *>(cSingleWindow<fAgentSrch>::Existing()); }},
    };
    for (const auto &s : steps) {
        // The user was in a field of the broker master.
        QTest::mouseClick(W<QLineEdit>("txtMemo"), Qt::LeftButton);
        QWidget *focused = s.act();
        QApplication::processEvents();
        QWidget *win = s.check();
        ASSERT_TRUE(win) << s.window << " " << s.step;
        EXPECT_TRUE(focused) << s.window << " " << s.step;
        EXPECT_TRUE(win->isEnabled()) << s.window << " " << s.step;
        EXPECT_EQ(win->focusWidget(), focused) << s.window << " " << s.step;
    }
}
} // namespace

// The rank list opens on Down and keeps the rank it shows.
TEST_F(AgentMastWindow, DownOpensTheRankListAndStoresNothing)
{
    w = cSingleWindow<fAgentMastEx>::Open();
    w->show();
    QApplication::setActiveWindow(w);
    auto *rank = W<QComboBox>("cmbRank");
    const QString before = rank->currentText();
    rank->setFocus();
    QTest::keyClick(rank, Qt::Key_Down);
    EXPECT_TRUE(rank->view()->isVisible());
    EXPECT_EQ(rank->currentText(), before);
    QTest::keyClick(rank->view(), Qt::Key_Escape);
    EXPECT_EQ(rank->currentText(), before);
}
