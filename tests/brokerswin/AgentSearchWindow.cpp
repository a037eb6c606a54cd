// The broker search window: conditions, the result list and the hand-back to each kind of opener.
#include "brokers/windows/fAgentMastEx.h"
#include "brokers/windows/fAgentSrch.h"
#include "contracts/AgentNeighbours.h"
#include "core/Clock.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "support/KeyWalk.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/SysLibForms.h"
#include "ui/cGridView.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {
// List printing or data maintenance as the search sees them.
struct FakeOpener : IAgentSrchCaller
{
    QString name;
    QWidget window;
    cGridView grid;
    bool chkGet = false;
    QStringList calls;
    mAgentQuery::BoundSql statement;

    explicit FakeOpener(const char *formName) : name(S(formName)) {}
    QString FormName() const override { return name; }
    QWidget *Window() override { return &window; }
    cGridView *ListGrid() override { return &grid; }
    bool ChkGetValue() const override { return chkGet; }
    void SetChkGetValue(bool on) override
    {
        chkGet = on;
        ChkGet_Click(on);
    }
    void ChkGet_Click(bool on) override
    {
        calls << S("ChkGet %1").arg(on);
        const int sel = grid.ColIndex(S("選択"));
        for (int r = 1; sel > 0 && r < grid.Rows(); ++r)
            grid.SetCellValue(r, sel, on);
    }
    void SetCountCaption(const QString &text) override { calls << S("pnlCount ") + text; }
    void DBQuery_Search(const mAgentQuery::BoundSql &sql, const QString &items, const QString &order) override
    {
        statement = sql;
        calls << S("DBQuery_Search %1 %2").arg(items, order);
    }
};

class AgentSearchWindow : public ::testing::Test
{
protected:
    cDatabase db{MainDb::Acquire()};
    QPointer<fAgentMastEx> master;

    void SetUp() override
    {
        cAgentNeighbours &n = AgentNeighbours();
        n = cAgentNeighbours{};
        n.CheckFormAccessAuthority = [] { return true; };
        n.ShowPasswordInput = [](int) { return -1; };
        db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者メモ, 自宅住所, FAX送信日) VALUES "
                     "(1, 1, 'あ元付', 'x', '自宅1', '2023/04/01'), (2, 3, 'い元客', 'y', NULL, NULL), "
                     "(3, 2, 'う客付', NULL, NULL, NULL), (4, 4, 'えオーナー', NULL, '自宅4', NULL), "
                     "(5, 5, 'お両方', NULL, NULL, NULL)"));
        gGyosyaSelectQuery = {};
    }
    void TearDown() override
    {
        cSingleWindow<fAgentSrch>::Unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (master)
            delete master.data();
        AgentListState().gGyosyaListSQL = {};
        AgentListState().gGyosyaSortItems.clear();
        AgentListState().gGyosyaSortOrder.clear();
    }
    static fAgentSrch *Search() { return &cSingleWindow<fAgentSrch>::Get(); }
    template <typename T> static T *W(const char *name) { return Search()->findChild<T *>(S(name)); }
    // The 業者No column of a grid, top to bottom.
    static QStringList Numbers(const cGridView *g)
    {
        QStringList out;
        const int c = g->ColIndex(S("業者No"));
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, c);
        return out;
    }
    // The date of range end which (0 mail from, 1 mail to, 2 FAX from, 3 FAX to): each part chosen from its list,
    // or typed over the box's text when typed is set.
    static void SetDate(int which, const char *yy, const char *mm, const char *dd, bool typed = false)
    {
        const char *prefix = which < 2 ? "cboMail" : "cboFax";
        const char *parts[3][2] = {{"YY", yy}, {"MM", mm}, {"DD", dd}};
        for (const auto &p : parts) {
            auto *box = W<QComboBox>(qPrintable(S("%1%2(%3)").arg(S(prefix), S(p[0])).arg(which % 2)));
            if (!typed) {
                TestSupport::chooseInList(box, S(p[1]));
                continue;
            }
            box->setFocus();
            box->lineEdit()->selectAll();
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClicks(box, S(p[1]));
        }
    }
    static void Press(const char *button) { TestSupport::click(Search(), button); }
    // The master's search command, clicked: the search window opens over it.
    void OpenFromMaster()
    {
        if (!master)
            master = cSingleWindow<fAgentMastEx>::Open();
        TestSupport::click(master, "pbComd(3)");
        ASSERT_TRUE(cSingleWindow<fAgentSrch>::IsLoaded());
        QApplication::setActiveWindow(Search());
    }
    // Where the header shows grid column col, in the header viewport's coordinates.
    static QPoint HeaderPoint(cGridView *g, int col)
    {
        QHeaderView *h = g->horizontalHeader();
        const int logical = g->LogicalOf(col);
        return {h->sectionViewportPosition(logical) + h->sectionSize(logical) / 2, h->height() / 2};
    }
    static void ClickHeader(cGridView *g, int col)
    {
        QTest::mouseClick(g->horizontalHeader()->viewport(), Qt::LeftButton, {}, HeaderPoint(g, col));
    }
    // A right press on the header of col: the column menu pops up.
    static QMenu *RightPressHeader(cGridView *g, int col)
    {
        const QPoint at = g->horizontalHeader()->viewport()->mapTo(Search(), HeaderPoint(g, col));
        QTest::mouseClick(Search()->windowHandle(), Qt::RightButton, {}, at);
        QMenu *menu = Search()->ColumnMenu();
        EXPECT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000)) << "no column menu";
        return menu;
    }
    static void ChooseInMenu(QMenu *menu, const char *item)
    {
        QAction *a = menu->findChild<QAction *>(S(item));
        ASSERT_NE(a, nullptr) << item;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        QApplication::processEvents();
    }
};

// Picks a postal code and its address as the user would in the postal-code search.
struct PickingPostal : IPostalSearch
{
    QStringList asked;
    QString table;
    qint32 PostSearch(QString &code, QString &address, const QString &tableName, qint32, qint32, qint16,
                      qint16) override
    {
        asked << code;
        table = tableName;
        code = S("152-0002");
        address = S("東京都目黒区目黒本町");
        return 0;
    }
};

TEST_F(AgentSearchWindow, MasterOpensOnItsListAndTakesTheResultBack)
{
    OpenFromMaster();
    EXPECT_TRUE(master->isHidden());
    EXPECT_TRUE(Search()->isVisible());
    EXPECT_EQ(Search()->windowTitle(), S("業者検索"));
    EXPECT_EQ(Search()->GyosyaKind(), 1);
    // The opening shows the master's list as it stands, the home columns hidden.
    EXPECT_EQ(Numbers(Search()->ResultGrid()), (QStringList{S("1"), S("2"), S("5")}));
    EXPECT_EQ(W<QLabel>("lblSrchCnt")->text(), S("3社"));
    cGridView *g = Search()->ResultGrid();
    EXPECT_TRUE(g->ColHidden(g->ColIndex(S("自宅住所"))));
    EXPECT_GT(g->ColIndex(S("メモ")), 0);      // keyed as the broker list keys it
    EXPECT_GT(g->ColIndex(S("Fax送信日")), 0); // header FAX送信日
    EXPECT_GT(g->ColIndex(S("通常")), 0);

    TestSupport::TypeText(W<QLineEdit>("txtGyousyaName"), S("元"));
    Press("pbKensaku");
    EXPECT_EQ(Numbers(g), (QStringList{S("1"), S("2")}));
    EXPECT_EQ(W<QLabel>("lblSrchCnt")->text(), S("2社"));

    // The header on 業者名 sorts descending at the second click.
    ClickHeader(g, g->ColIndex(S("業者名")));
    EXPECT_EQ(AgentListState().gGyosyaSortOrder, S("ASC"));
    ClickHeader(g, g->ColIndex(S("業者名")));
    EXPECT_EQ(AgentListState().gGyosyaSortItems, S("業者名"));
    EXPECT_EQ(AgentListState().gGyosyaSortOrder, S("DESC"));
    EXPECT_EQ(Numbers(g), (QStringList{S("2"), S("1")}));

    // The close box hands back like the close button: the master lists the result in the same sort.
    EXPECT_FALSE(Search()->close());
    EXPECT_TRUE(cSingleWindow<fAgentSrch>::IsLoaded());
    EXPECT_TRUE(Search()->isHidden());
    EXPECT_TRUE(master->isVisible());
    EXPECT_EQ(Numbers(master->GyosyaList()), (QStringList{S("2"), S("1")}));
    EXPECT_EQ(master->findChild<QLabel *>(S("lblSrchCnt"))->text(), S("2社"));

    // The conditions stay for the next opening; 閉じる hands back as well; the list reset of the master unloads
    // the window.
    OpenFromMaster();
    EXPECT_TRUE(Search()->isVisible());
    EXPECT_EQ(W<QLineEdit>("txtGyousyaName")->text(), S("元"));
    W<QLineEdit>("txtGyousyaName")->clear();
    Press("pbKensaku");
    Press("pbClose");
    EXPECT_TRUE(Search()->isHidden());
    EXPECT_TRUE(master->isVisible());
    EXPECT_EQ(Numbers(master->GyosyaList()), (QStringList{S("5"), S("2"), S("1")}));
    TestSupport::click(master, "pbReset");
    EXPECT_FALSE(cSingleWindow<fAgentSrch>::IsLoaded());
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

TEST_F(AgentSearchWindow, WrongDateStopsTheSearchAndMemoHeaderRunsNoQuery)
{
    OpenFromMaster();
    const QString before = AgentListState().gGyosyaListSQL.sql;
    TestSupport::TypeText(W<QLineEdit>("txtGyousyaName"), S("あ"));
    SetDate(2, "2023", "04", "31");
    TestSupport::Script().Expect(S("FAX作成日が間違っています。"), Mb::OK);
    Press("pbKensaku");
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    EXPECT_EQ(TestSupport::Script().History().last().title, S("業者検索"));
    EXPECT_EQ(AgentListState().gGyosyaListSQL.sql, before);
    EXPECT_EQ(Numbers(Search()->ResultGrid()).size(), 3);

    // A month typed "4" compares as "04": 2023/4/1 to today finds the FAX of 2023/04/01.
    SetDate(2, "2023", "4", "1", true);
    EXPECT_EQ(W<QComboBox>("cboFaxDD(0)")->currentText(), S("1"));
    EXPECT_EQ(W<QComboBox>("cboFaxMM(0)")->currentText(), S("4"));
    Press("pbKensaku");
    EXPECT_EQ(Numbers(Search()->ResultGrid()), QStringList{S("1")});

    // A broker added meanwhile shows only when a query runs: the 業者メモ header runs none.
    cGridView *g = Search()->ResultGrid();
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, FAX送信日) VALUES (6, 1, 'あ新', '2023/05/01')"));
    ClickHeader(g, g->ColIndex(S("業者名")));
    ASSERT_EQ(AgentListState().gGyosyaSortItems, S("業者名"));
    ASSERT_EQ(Numbers(g), (QStringList{S("1"), S("6")}));
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, FAX送信日) VALUES (7, 1, 'あ後', '2023/05/01')"));
    ClickHeader(g, g->ColIndex(S("メモ")));
    EXPECT_TRUE(AgentListState().gGyosyaSortItems.isEmpty());
    EXPECT_EQ(Numbers(g), (QStringList{S("1"), S("6")}));

    // The reset empties the conditions, the kind box back at its first entry, and sorts by 業者No ascending.
    TestSupport::chooseInList(W<QComboBox>("cmbSyubetsu"), S("全て"));
    AgentListState().gGyosyaSortOrder = S("DESC");
    Press("pbReset");
    EXPECT_TRUE(W<QLineEdit>("txtGyousyaName")->text().isEmpty());
    EXPECT_TRUE(W<QComboBox>("cboFaxYY(0)")->currentText().isEmpty());
    EXPECT_EQ(W<QComboBox>("cmbSyubetsu")->currentIndex(), 0);
    EXPECT_EQ(AgentListState().gGyosyaSortItems, S("業者No"));
    EXPECT_EQ(AgentListState().gGyosyaSortOrder, S("ASC"));
    EXPECT_EQ(Numbers(g), (QStringList{S("1"), S("2"), S("5"), S("6"), S("7")}));
    EXPECT_EQ(W<QLabel>("lblSrchCnt")->text(), S("5社"));
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

TEST_F(AgentSearchWindow, OwnersShowTheHomeColumnsAndTheStatementIsRefusedSoftly)
{
    master = cSingleWindow<fAgentMastEx>::Open();
    auto *tabs = master->findChild<QTabBar *>(S("tabGyosya"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(2).center());
    ASSERT_EQ(tabs->currentIndex(), 2);
    OpenFromMaster();
    EXPECT_EQ(Search()->GyosyaKind(), 3);
    cGridView *g = Search()->ResultGrid();
    EXPECT_EQ(Numbers(g), (QStringList{S("4"), S("5")}));
    EXPECT_FALSE(g->ColHidden(g->ColIndex(S("自宅住所"))));
    const int home = g->ColIndex(S("自宅住所"));
    EXPECT_EQ(g->TextMatrix(1, home), S("自宅4"));

    // A statement the database refuses is reported; the list and the count stay.
    AgentListState().gGyosyaListSQL = {S("SELECT * FROM 無い表"), {}};
    TestSupport::Script().Expect(S("エラー番号："), Mb::OK);
    ClickHeader(g, g->ColIndex(S("業者名")));
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    EXPECT_EQ(Numbers(g), (QStringList{S("4"), S("5")}));
    EXPECT_EQ(W<QLabel>("lblSrchCnt")->text(), S("2社"));
    EXPECT_TRUE(Search()->isEnabled());

    // The column menu of a right press on a header: its tag, the ticked alignment, the frozen columns.
    QMenu *menu = RightPressHeader(g, 2);
    EXPECT_EQ(menu->property("Tag").toString(), S("2"));
    ChooseInMenu(menu, "mnu_RightAlign");
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(g->ColAlignment(2), 7);
    menu = RightPressHeader(g, 2);
    EXPECT_TRUE(menu->findChild<QAction *>(S("mnu_RightAlign"))->isChecked());
    EXPECT_FALSE(menu->findChild<QAction *>(S("mnu_LeftAlign"))->isChecked());
    ChooseInMenu(menu, "mnu_FrozonCol");
    EXPECT_EQ(g->FrozenCols(), 2);
    // 列幅を最適化 widens a column made too narrow to show its header.
    const int name = g->ColIndex(S("業者名"));
    g->SetColWidth(name, 60);
    const int narrow = g->ColWidth(name);
    ChooseInMenu(RightPressHeader(g, name), "mnu_ColAutoSize");
    EXPECT_GT(g->ColWidth(name), narrow);
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

TEST_F(AgentSearchWindow, DataMaintenanceGetsTheStatementAndTheWindowUnloads)
{
    FakeOpener dbdel("fDBDel");
    dbdel.window.show();
    gGyosyaSelectQuery = {S("SELECT * FROM 業者マスタ WHERE 業者種別=?"), S("DESC"), S("業者名"), {2}};
    Search()->Initial_Load(&dbdel, 2, 1);
    EXPECT_TRUE(dbdel.window.isHidden());
    EXPECT_EQ(Search()->CallerName(), S("fDBDel"));
    // The opening shows data maintenance's list in its own sort.
    EXPECT_EQ(AgentListState().gGyosyaSortItems, S("業者名"));
    EXPECT_EQ(Numbers(Search()->ResultGrid()), QStringList{S("3")});
    TestSupport::TypeText(W<QLineEdit>("txtGyousyaName"), S("い"));
    Press("pbKensaku");
    Press("pbClose");
    EXPECT_EQ(dbdel.calls, QStringList{S("DBQuery_Search 業者名 DESC")});
    EXPECT_TRUE(dbdel.statement.sql.contains(S("JETLIKE(業者名, ?)")));
    EXPECT_TRUE(dbdel.statement.params.contains(S("*い*")));
    EXPECT_EQ(gGyosyaSelectQuery.Params, dbdel.statement.params);
    EXPECT_TRUE(dbdel.window.isVisible());
    EXPECT_FALSE(cSingleWindow<fAgentSrch>::IsLoaded());
    // The next opening starts with empty conditions.
    Search()->Initial_Load(&dbdel, 2, 1);
    EXPECT_TRUE(W<QLineEdit>("txtGyousyaName")->text().isEmpty());
}

TEST_F(AgentSearchWindow, ListPrintingListsTheFoundBrokersAllSelected)
{
    FakeOpener prnt("fEstPrnt");
    gGyosyaSelectQuery = {
        S("SELECT * FROM 業者マスタ WHERE (業者種別=1 or 業者種別=3)"), S("ASC"), S("業者名フリガナ,業者No"), {}};
    AgentListState().gGyosyaSortItems = S("業者No");
    AgentListState().gGyosyaSortOrder = S("DESC");
    Search()->Initial_Load(&prnt, 1, 0);
    // List printing's statement in the sort last used by the search or the master.
    EXPECT_EQ(Numbers(Search()->ResultGrid()), (QStringList{S("2"), S("1")}));
    QApplication::setActiveWindow(Search());
    auto *rank = W<QComboBox>("cmbRank(0)");
    rank->setFocus();
    QTest::keyClicks(rank, S("A'"));
    EXPECT_EQ(rank->currentText(), S("A"));
    QTest::keyClick(rank, Qt::Key_Backspace);
    ASSERT_TRUE(rank->currentText().isEmpty());
    auto *from = W<QLineEdit>("txtGyoNo(0)");
    from->setFocus();
    QTest::keyClicks(from, S("002"));
    Press("pbKensaku");
    Press("pbClose");
    EXPECT_EQ(prnt.calls, (QStringList{S("ChkGet 1"), S("pnlCount 2社")}));
    EXPECT_EQ(Numbers(&prnt.grid), (QStringList{S("5"), S("2")}));
    const int sel = prnt.grid.ColIndex(S("選択"));
    ASSERT_GT(sel, 0);
    EXPECT_TRUE(prnt.grid.CellValue(1, sel).toBool());
    EXPECT_TRUE(prnt.grid.CellValue(2, sel).toBool());
    EXPECT_TRUE(Search()->isHidden());
    EXPECT_TRUE(cSingleWindow<fAgentSrch>::IsLoaded());

    // With the ribbon already down its click runs with True.
    Search()->Initial_Load(&prnt, 1, 0);
    EXPECT_EQ(W<QLineEdit>("txtGyoNo(0)")->text(), S("002"));
    Search()->close();
    EXPECT_EQ(prnt.calls.mid(2), (QStringList{S("ChkGet 1"), S("pnlCount 2社")}));

    // The master opening the same loaded window gets the result back itself.
    OpenFromMaster();
    EXPECT_TRUE(Search()->CallerName().isEmpty());
    Press("pbClose");
    EXPECT_TRUE(master->isVisible());
    EXPECT_EQ(prnt.calls.size(), 4);
}

TEST_F(AgentSearchWindow, KeysAndEnterOrder)
{
    OpenFromMaster();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Search()));
    QLineEdit *no = W<QLineEdit>("txtGyoNo(0)");
    no->setFocus();
    QTest::keyClicks(no, S("1a2"));
    EXPECT_EQ(no->text(), S("12"));
    QLineEdit *tel = W<QLineEdit>("txtTel");
    tel->setFocus();
    QTest::keyClicks(tel, S("0123456789-0123456789-012a"));
    ASSERT_EQ(tel->text(), S("0123456789-0123456789-012"));
    QTest::keyClick(tel, Qt::Key_5);
    EXPECT_EQ(tel->text().size(), 25);
    QTest::keyClick(tel, Qt::Key_Backspace);
    EXPECT_EQ(tel->text().size(), 24);
    QLineEdit *name = W<QLineEdit>("txtGyousyaName");
    name->setFocus();
    QTest::keyClicks(name, S("ab|c'[d"));
    EXPECT_EQ(name->text(), S("abcd"));
    // Enter goes on through the order; from the last date it wraps to the name.
    QTest::keyClick(name, Qt::Key_Return);
    EXPECT_EQ(Search()->focusWidget(), tel);
    QComboBox *last = W<QComboBox>("cboFaxDD(1)");
    last->setFocus();
    QTest::keyClick(last, Qt::Key_Return);
    EXPECT_EQ(Search()->focusWidget(), name);
    QComboBox *years = W<QComboBox>("cboMailYY(0)");
    EXPECT_EQ(years->itemText(1), S("2000"));
    EXPECT_EQ(years->itemText(years->count() - 1), QString::number(Clock::Today().year()));
    EXPECT_EQ(W<QComboBox>("cboMailMM(1)")->itemText(4), S("04"));
}

// Tab and Shift+Tab go round every control in its place on the screen, the number range and the kind before the
// name, the postal search beside its box, the commands and the list after the dates; Enter keeps the conditions'
// order. A search is run and handed back by the keys alone.
TEST_F(AgentSearchWindow, TabReachesEveryControlAndTheKeysRunAndHandBackASearch)
{
    OpenFromMaster();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Search()));
    QStringList round{S("txtGyoNo(0)"), S("txtGyoNo(1)"), S("cmbSyubetsu"), S("txtGyousyaName"),
                      S("txtTel"),      S("txtYubin"),    S("pbYubinSrch"), S("txtAddress"),
                      S("cmbRank(0)"),  S("cmbRank(1)"),  S("txtMemo")};
    for (const char *prefix : {"cboMail", "cboFax"})
        for (int end = 0; end < 2; ++end)
            for (const char *part : {"YY", "MM", "DD"})
                round << S("%1%2(%3)").arg(S(prefix), S(part)).arg(end);
    round << S("pbKensaku") << S("pbReset") << S("pbClose") << S("VSFlexGrid1");
    // The window opens on the name, where the conditions' order starts.
    EXPECT_EQ(TestSupport::FocusName(), S("txtGyousyaName"));
    W<QLineEdit>("txtGyoNo(0)")->setFocus();
    TestSupport::ExpectTabRound(round);
    EXPECT_EQ(TestSupport::UnreachedControls(Search(), round).join(u' ').toStdString(), "");
    // Enter from the number range and the kind goes to the name, as the conditions' order has it; the list's own
    // cells keep no Tab.
    for (const char *from : {"txtGyoNo(0)", "txtGyoNo(1)", "cmbSyubetsu"})
        EXPECT_EQ(TestSupport::KeyPath(W<QWidget>(from), 1, Qt::Key_Return), QStringList{S("txtGyousyaName")}) << from;
    EXPECT_EQ(TestSupport::KeyPath(W<QWidget>("txtMemo"), 2, Qt::Key_Return),
              (QStringList{S("cboMailYY(0)"), S("cboMailMM(0)")}));

    QLineEdit *name = W<QLineEdit>("txtGyousyaName");
    name->setFocus();
    TestSupport::TypeText(name, S("元"));
    const auto tabTo = [](const char *target) {
        for (int i = 0; i < 40 && TestSupport::FocusName() != S(target); ++i)
            TestSupport::TabWalk(1);
        ASSERT_EQ(TestSupport::FocusName(), S(target));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    tabTo("pbKensaku");
    EXPECT_EQ(Numbers(Search()->ResultGrid()), (QStringList{S("1"), S("2")}));
    tabTo("pbClose");
    EXPECT_TRUE(Search()->isHidden());
    ASSERT_TRUE(master->isVisible());
    EXPECT_EQ(Numbers(master->GyosyaList()), (QStringList{S("1"), S("2")}));
}

TEST_F(AgentSearchWindow, PostalSearchFromItsButtonAndFromEnterFillsCodeAndAddress)
{
    PickingPostal postal;
    SysLib::SetPostalSearch(&postal);
    OpenFromMaster();
    auto *yubin = W<QLineEdit>("txtYubin");
    auto *address = W<QLineEdit>("txtAddress");
    yubin->setFocus();
    QTest::keyClicks(yubin, S("152a"));
    Press("pbYubinSrch");
    EXPECT_EQ(postal.table, S("郵便番号"));
    EXPECT_EQ(yubin->text(), S("152-0002"));
    EXPECT_EQ(address->text(), S("東京都目黒区目黒本町"));
    yubin->setFocus();
    yubin->selectAll();
    QTest::keyClicks(yubin, S("153"));
    QTest::keyClick(yubin, Qt::Key_Return);
    EXPECT_EQ(postal.asked, (QStringList{S("152"), S("153")}));
    SysLib::SetPostalSearch(nullptr);
}
} // namespace

// At the default size every condition box shows its whole value: a year, a month and a day, a rank.
TEST_F(AgentSearchWindow, ConditionBoxesShowTheirWholeValuesAtTheDefaultSize)
{
    master = cSingleWindow<fAgentMastEx>::Open();
    QTest::mouseClick(master->findChild<QPushButton *>(S("pbComd(3)")), Qt::LeftButton);
    fAgentSrch *w = Search();
    ASSERT_TRUE(w->isVisible());
    QApplication::processEvents();
    for (const char *name : {"cboMailYY(0)", "cboMailMM(1)", "cboFaxDD(0)", "cboFaxYY(1)", "cmbRank(0)"}) {
        auto *box = W<QComboBox>(name);
        const QString value = box->itemText(box->count() - 1);
        ASSERT_FALSE(value.isEmpty()) << name;
        box->setCurrentIndex(box->count() - 1);
        EXPECT_GE(box->lineEdit()->width(), box->fontMetrics().horizontalAdvance(value)) << name;
    }
}

// Down opens a condition's list and leaves the value it holds.
TEST_F(AgentSearchWindow, DownOpensAConditionsListAndLeavesItsValue)
{
    master = cSingleWindow<fAgentMastEx>::Open();
    QTest::mouseClick(master->findChild<QPushButton *>(S("pbComd(3)")), Qt::LeftButton);
    fAgentSrch *w = Search();
    ASSERT_TRUE(w->isVisible());
    QApplication::setActiveWindow(w);
    for (const char *name : {"cboMailYY(0)", "cboFaxMM(1)", "cmbRank(0)"}) {
        SCOPED_TRACE(name);
        auto *box = W<QComboBox>(name);
        box->setCurrentIndex(box->count() - 1);
        const QString value = box->currentText();
        ASSERT_FALSE(value.isEmpty());
        QTest::mouseClick(box, Qt::LeftButton);
        if (box->view()->isVisible())
            QTest::keyClick(box->view(), Qt::Key_Escape);
        ASSERT_EQ(box->window()->focusWidget(), box);
        QTest::keyClick(box, Qt::Key_Down);
        EXPECT_TRUE(box->view()->isVisible());
        EXPECT_EQ(box->currentText(), value);
        QTest::keyClick(box->view(), Qt::Key_Escape);
        EXPECT_EQ(box->currentText(), value);
    }
}
