// The property master's list as a user meets it: opening a listed property, the header sort and its memory, the
// list sources, the reset, the quick find, the lock message, the summary, the scroll tip and the layout reset.
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/IniFile.h"
#include "core/SysFile.h"
#include "core/TvFile.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cPagedQuery.h"
#include "data/cTransaction.h"
#include "property/cEstSettings.h"
#include "property/support/EstFixture.h"
#include "property/windows/cEstList.h"
#include "property/windows/fEstMastEx.h"
#include "propertywin/support/EstWindowTest.h"
#include "support/OtherComputer.h"
#include "support/ShippedMasters.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/cEvents.h"
#include "ui/cGridModel.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"
#include "ui/cSplitter.h"
#include "ui/cVFCheckGrid.h"
#include "ui/mVSFlex.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTest>

using TestSupport::S;
using TestSupport::Script;

namespace {
QByteArray Bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The saved searches the search issues will give: the chosen search's conditions and the SELECT rebuilt from them.
struct FakeSavedSearches : IEstSavedSearches
{
    QString query;
    int sourceIndex = 0;
    QStringList files;
    QString ChooseSavedSearch(const QString &conditionsFile) override
    {
        files << conditionsFile;
        if (!query.isEmpty())
            IniFile::WriteString(conditionsFile, S("Items"), S("cobClass"), QString::number(sourceIndex));
        return query;
    }
};

// The property search as the list's search button opens it: each request it was given.
struct FakeSearch : IEstSearchWindow
{
    QList<Request> shown;
    void SetSearchFilePath(const QString &) override {}
    void DeleteSearchItemsFile() override {}
    bool IsLoaded() override { return false; }
    void Unload() override {}
    void ShowShubetuChSearch(const Request &request) override { shown << request; }
    bool TakeSyubetuChange(int &) override { return false; }
};

class EstList : public EstWinTest::Fixture
{
protected:
    fEstMastEx *w = nullptr;
    cGridView *grid = nullptr;

    void TearDown() override
    {
        // A test that stopped early must not leave its stand-ins (gone with the test body) to the windows' unload.
        EstNeighbours().search = nullptr;
        EstNeighbours().savedSearches = nullptr;
        Fixture::TearDown();
        gBCodeMode = 0;
    }

    void Store(qint32 no, int kind, int bunrui = 0, const QString &name = {}, double price = 1980)
    {
        db.Execute(S("INSERT INTO B_物件 (物件番号, 物件コード, 種別, 物件分類, 物件名, 価格, 特選コード, 特色コード) "
                     "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                   {no, QStringLiteral("K-%1").arg(no), kind, bunrui,
                    name.isEmpty() ? QStringLiteral("物件%1").arg(no) : name, price, QString(200, QLatin1Char('0')),
                    QString(200, QLatin1Char('0'))});
        EstTest::StoreSideRows(db, no);
    }

    void Open(int kind)
    {
        gCurrentSyubetu = kind;
        w = cSingleWindow<fEstMastEx>::Open();
        ASSERT_NE(w, nullptr);
        grid = w->Widgets().As<cGridView>(S("VSFlexGrid1"));
        ASSERT_NE(grid, nullptr);
    }

    QString Text(const char *name) { return w->Form().Text(S(name)); }
    QString Panel(const char *name) { return w->Widgets().As<QLabel>(S(name))->text(); }
    // A press of a list button with the mouse.
    void Press(const char *button)
    {
        auto *b = w->Widgets().As<QPushButton>(S(button));
        ASSERT_NE(b, nullptr) << button;
        QTest::mouseClick(b, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    // A double-click on a cell of the row, as the user makes it.
    void DoubleClick(int row)
    {
        const QModelIndex index = grid->model()->index(row - 1, grid->LogicalOf(grid->ColIndex(S("物件名"))));
        grid->ShowCell(row, grid->ColIndex(S("物件名")));
        const QPoint at = grid->visualRect(index).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    void HeaderClick(const char *field)
    {
        const int col = grid->ColIndex(S(field));
        ASSERT_GE(col, 1) << field;
        QHeaderView *header = grid->horizontalHeader();
        grid->ShowCell(1, col);
        QCoreApplication::processEvents();
        const int logical = grid->LogicalOf(col);
        const QPoint at(header->sectionViewportPosition(logical) + header->sectionSize(logical) / 2,
                        header->height() / 2);
        ASSERT_GE(at.x(), 0) << field;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
    }
};
} // namespace

TEST_F(EstList, OnlyADoubleClickOpensAndNoToTheQuestionKeepsTheDetailAndTheCursor)
{
    for (qint32 no : {1, 2, 3})
        Store(no, 0);
    Open(0);
    ASSERT_EQ(grid->Rows(), 4);
    // A single click moves the cursor only.
    const QModelIndex second = grid->model()->index(1, grid->LogicalOf(grid->ColIndex(S("物件名"))));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(second).center());
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(Text("txtBukkenNo"), QString());
    EXPECT_EQ(w->Form().mEditMode, 1);

    DoubleClick(1);
    EXPECT_EQ(Text("txtBukkenNo"), S("1"));
    EXPECT_EQ(w->Form().mEditMode, 2);

    w->Widgets().As<QLineEdit>(S("txtBukken"))->setText(S("書き換えた名前"));
    Script().Expect(S("変更内容未登録"), Mb::No);
    DoubleClick(3);
    EXPECT_TRUE(Script().Unused().isEmpty());
    ASSERT_EQ(Script().Texts().size(), 1);
    EXPECT_EQ(Script().Texts().last(),
              S("物件情報が変更されています。\r\nこのまま操作を続行すると変更した情報は失われます。"
                "\r\n\r\n操作を中止する場合は「いいえ」をクリックしてください。"));
    EXPECT_EQ(Script().History().last().style & (Mb::DefaultButton2 | Mb::Exclamation),
              Mb::DefaultButton2 | Mb::Exclamation);
    EXPECT_EQ(Text("txtBukkenNo"), S("1"));
    EXPECT_EQ(Text("txtBukken"), S("書き換えた名前"));
    EXPECT_EQ(grid->Row(), 1);

    // Yes lets the other property in.
    Script().Expect(S("変更内容未登録"), Mb::Yes);
    DoubleClick(3);
    EXPECT_EQ(Text("txtBukkenNo"), S("3"));
    EXPECT_EQ(Text("txtBukken"), S("物件3"));
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

TEST_F(EstList, FindsARowNotYetFetched)
{
    {
        cTransaction tx(db);
        for (qint32 no = 1; no <= 1200; ++no)
            Store(no, 0);
        tx.Commit();
    }
    Open(0);
    // Opening lets events run, and on a busy machine the list's delayed read of the whole order may already have
    // come; a fill with no event loop after it leaves the rest of the rows unfetched.
    w->List().DBQuery_Search(w->MakeQuery(), false, false);
    ASSERT_LT(grid->model()->rowCount(), 1200) << "the list fetches its rows as they are looked at";
    EXPECT_EQ(w->FindListRow(600, -1), 600);
    EXPECT_EQ(grid->Row(), 600);
    EXPECT_EQ(grid->TopRow(), 600);
    EXPECT_LT(w->FindListRow(5000, 0), 0);
    EXPECT_EQ(grid->Row(), 600);
}

TEST_F(EstList, ALongListCountsEveryPropertyListedOnceItsOrderIsRead)
{
    const short mode = gExpensesRoadMode;
    // The list with the cost and road columns, which come from rows of their own.
    gExpensesRoadMode = 0;
    {
        cTransaction tx(db);
        for (qint32 no = 1; no <= 300; ++no)
            Store(no, 0);
        Store(301, 1);
        tx.Commit();
    }
    // A property without its cost rows and one without its road rows are listed, and counted, all the same.
    db.Execute(S("DELETE FROM 諸費用マスタ WHERE 物件番号=7"));
    db.Execute(S("DELETE FROM B_物件接道 WHERE 物件番号=300"));
    Open(0);
    auto *count = w->Widgets().As<QLabel>(S("pnCount"));
    // The refill, and the re-sort a header click makes.
    for (const bool sort : {false, true}) {
        if (sort)
            HeaderClick("価格");
        else
            Press("pbReset");
        EXPECT_TRUE(QTest::qWaitFor([&] { return !count->text().isEmpty(); }, 5000)) << sort;
        EXPECT_EQ(count->text(), S("300件")) << sort;
        EXPECT_EQ(grid->model()->rowCount(), 300) << sort;
    }
    const int key = grid->ColIndex(S("物件番号"));
    ASSERT_GE(key, 1);
    EXPECT_EQ(grid->CellValue(7, key).toInt(), 7);
    EXPECT_EQ(grid->CellValue(300, key).toInt(), 300);
    gExpensesRoadMode = mode;
}

TEST_F(EstList, HeaderSortRefusesLongTextAndRemembersTheKindsSortAtClose)
{
    for (qint32 no : {1, 2, 3})
        Store(no, 2, 0, {}, 1000.0 * no);
    Open(2);
    QSignalSpy fills(&w->List(), &cEstList::Filled);
    HeaderClick("携帯Webコメント");
    EXPECT_EQ(fills.count(), 0);
    HeaderClick("価格");
    HeaderClick("価格");
    ASSERT_EQ(fills.count(), 2);
    EXPECT_TRUE(fills.last().at(0).toString().endsWith(S("ORDER BY 価格 DESC,物件番号 DESC")))
        << fills.last().at(0).toString().toStdString();
    EXPECT_EQ(grid->TextMatrix(1, grid->ColIndex(S("物件番号"))), S("3"));
    QTest::mouseClick(w->Widgets().W(S("pbOperator(9)")), Qt::LeftButton);
    EstWinTest::Settle();
    const QString cfg = SysFile::SysCfgFile();
    EXPECT_EQ(IniFile::ReadString(cfg, S("Option"), S("MastSortItem2"), {}), S("価格"));
    EXPECT_EQ(IniFile::ReadString(cfg, S("Option"), S("MastSortMode2"), {}), S("DESC"));
}

TEST_F(EstList, SourceButtonsResetAndQuickFind)
{
    Store(1, 1, 0);
    Store(2, 1, 2);
    Store(3, 1, 3);
    Store(4, 2, 0);
    FakeSavedSearches saved;
    EstNeighbours().savedSearches = &saved;
    Open(1);
    gMastSortSettings.at(1).Items = S("価格");
    gMastSortSettings.at(1).Order = S("DESC");
    QSignalSpy fills(&w->List(), &cEstList::Filled);
    auto *count = w->Widgets().As<QLabel>(S("pnCount"));
    EXPECT_EQ(count->text(), S("1件"));

    Press("pbChange(1)");
    Press("pbChange(1)");
    EXPECT_EQ(fills.count(), 1);
    EXPECT_EQ(count->text(), S("2件"));
    EXPECT_EQ(gMastListSource, 1);
    Press("pbChange(2)");
    EXPECT_EQ(count->text(), S("3件"));
    Press("pbChange(0)");
    EXPECT_EQ(count->text(), S("1件"));
    EXPECT_EQ(gMastListSource, 0);
    Press("pbChange(0)");
    EXPECT_EQ(fills.count(), 3);
    Press("pbChange(2)");

    Press("pbReset");
    ASSERT_EQ(fills.count(), 5);
    EXPECT_TRUE(fills.last().at(0).toString().endsWith(S("ORDER BY 物件番号 ASC")));
    EXPECT_EQ(count->text(), S("1件"));
    EXPECT_EQ(gMastSortSettings.at(1).Items, S("価格"));
    EXPECT_EQ(gMastSortSettings.at(1).Order, S("DESC"));
    EXPECT_EQ(gMastListSource, 2);

    // Nothing chosen: nothing runs. A saved search of another kind switches the window to it.
    Press("pbQuick");
    EXPECT_EQ(fills.count(), 5);
    saved.query = S("SELECT * FROM B_物件 WHERE 種別=2 AND 価格>0");
    saved.sourceIndex = 5;
    Press("pbQuick");
    ASSERT_EQ(fills.count(), 6);
    EXPECT_EQ(saved.files.last(), w->List().SearchFilePath());
    EXPECT_EQ(w->Form().mSyubetu, 2);
    EXPECT_EQ(count->text(), S("1件"));
    EXPECT_EQ(grid->TextMatrix(1, grid->ColIndex(S("物件番号"))), S("4"));
    EstNeighbours().savedSearches = nullptr;
}

// The quick find of another kind over a record with changes asks first: No leaves list, kind and typing alone; Yes
// takes the search, and one that names no kind brings 売一戸建 with its counts in the status bar.
TEST_F(EstList, QuickFindOfAnotherKindAsksBeforeTheChangesGo)
{
    Store(1, 1);
    Store(2, 0);
    Store(3, 0, 1);
    FakeSavedSearches saved;
    EstNeighbours().savedSearches = &saved;
    Open(1);
    ASSERT_EQ(Panel("StatusPanel(1)"), S("総物件数 1 件 < 通常 1 ： 売止め 0 ： 商談中 0 ： 成約 0 >"));
    QSignalSpy fills(&w->List(), &cEstList::Filled);
    auto *name = w->Widgets().As<QLineEdit>(S("txtBukken"));
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClicks(name, S("abc"));
    saved.query = S("SELECT * FROM B_物件 WHERE 価格>0");
    Script().Expect(S("変更内容未登録"), Mb::No);
    QTest::mouseClick(w->Widgets().As<QPushButton>(S("pbQuick")), Qt::LeftButton);
    ASSERT_EQ(Script().Texts().size(), 1);
    EXPECT_EQ(fills.count(), 0);
    EXPECT_EQ(w->Form().mSyubetu, 1);
    EXPECT_EQ(w->Widgets().As<QComboBox>(S("cmbSyubetu"))->currentIndex(), 1);
    EXPECT_EQ(name->text(), S("abc"));

    Script().Expect(S("変更内容未登録"), Mb::Yes);
    QTest::mouseClick(w->Widgets().As<QPushButton>(S("pbQuick")), Qt::LeftButton);
    ASSERT_EQ(fills.count(), 1);
    EXPECT_EQ(w->Form().mSyubetu, 0);
    EXPECT_EQ(w->Widgets().As<QComboBox>(S("cmbSyubetu"))->currentIndex(), 0);
    EXPECT_EQ(w->Form().mEditMode, 1);
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_TRUE(fills.last().at(0).toString().contains(S("価格>0")));
    // The counts in the status bar are the new kind's.
    EXPECT_EQ(Panel("StatusPanel(1)"), S("総物件数 2 件 < 通常 1 ： 売止め 0 ： 商談中 1 ： 成約 0 >"));
    EstNeighbours().savedSearches = nullptr;
}

TEST_F(EstList, SearchAndQuickFindHandTheListToTheirWindows)
{
    Open(0);
    // Without their windows both buttons do nothing.
    Press("pbSearch");
    Press("pbQuick");
    EXPECT_TRUE(w->isVisible());

    FakeSearch search;
    FakeSavedSearches saved;
    EstNeighbours().search = &search;
    EstNeighbours().savedSearches = &saved;
    Press("pbQuick");
    EXPECT_EQ(saved.files, QStringList{w->List().SearchFilePath()});
    EXPECT_TRUE(w->isVisible());
    Press("pbSearch");
    ASSERT_EQ(search.shown.size(), 1);
    const IEstSearchWindow::Request &r = search.shown.first();
    EXPECT_EQ(r.callerHandle, w->WindowHandle());
    EXPECT_EQ(r.syubetu, 0);
    EXPECT_EQ(r.searchFilePath, w->List().SearchFilePath());
    EXPECT_NE(r.query, nullptr);
    // The new record could lose changes: the search is to ask before a kind change, none made yet.
    EXPECT_TRUE(r.askBeforeKindChange);
    EXPECT_FALSE(r.controlChanged);
    // The list waits hidden for the search's answer.
    EXPECT_FALSE(w->isVisible());
    w->close();
    EstWinTest::Settle();
}

TEST_F(EstList, SearchFromAMaximisedListHandsOnItsStateAndKeepsTheNormalPlace)
{
    FakeSearch search;
    EstNeighbours().search = &search;
    Open(0);
    w->showMaximized();
    EstWinTest::Settle();
    WindowPlacement &p = gWindowPlacements.at(1);
    p.Left = 1500;
    p.Width = 12000;
    p.State = 0;
    QTest::mouseClick(w->Widgets().As<QPushButton>(S("pbSearch")), Qt::LeftButton);
    ASSERT_EQ(search.shown.size(), 1);
    EXPECT_EQ(p.State, 2);
    EXPECT_EQ(p.Left, 1500);
    EXPECT_EQ(p.Width, 12000);
    EstNeighbours().search = nullptr;
    w->close();
    EstWinTest::Settle();
}

TEST_F(EstList, AFillDuringAnotherComputersLockShowsTheLockMessage)
{
    Store(1, 0);
    Open(0);
    TestSupport::OtherComputersLock lock;
    Script().Expect(S("他のユーザー"), Mb::OK);
    Press("pbRefresh");
    lock.Release();
    ASSERT_FALSE(Script().Texts().isEmpty());
    EXPECT_EQ(Script().Texts().last(),
              S("他のユーザーが編集しているため一覧を更新できません。\r\n再表示ボタンをクリックしてください。"));
    EXPECT_TRUE(w->isEnabled());
}

TEST_F(EstList, SummaryInTheStatusBarAndTheScrollTip)
{
    for (qint32 no = 81; no <= 88; ++no)
        Store(no, 3, no % 2, no == 88 ? S("北山荘") : QString());
    Store(99, 0);
    Open(3);
    EXPECT_EQ(Panel("StatusPanel(1)"), S("総物件数 8 件 < 通常 4 ： 売止め 0 ： 商談中 4 ： 成約 0 >"));
    EXPECT_TRUE(w->Widgets().W(S("StatusPanel(1)"))->isVisibleTo(w));
    EXPECT_FALSE(w->Widgets().W(S("StatusPanel(3)"))->isVisibleTo(w));
    Press("pbChange(2)");
    EXPECT_EQ(w->List().ScrollTipText(8), S("8行目 : 88 [ 北山荘 ]"));
    gBCodeMode = 1;
    EXPECT_EQ(w->List().ScrollTipText(8), S("8行目 : K-88 [ 北山荘 ]"));
}

TEST_F(EstList, LayoutResetCopiesTheSharedSectionOnYesAndLeavesTheFileOnNo)
{
    Store(1, 2);
    Open(2);
    const QString own = mVSFlex::LayoutFile(S("B2"), false);
    const QString shared = mVSFlex::LayoutFile(S("B2"), true);
    // The shared layout: every column placed, in reverse; widths and alignments for some, no row height or frozen
    // count.
    QStringList keys;
    for (int c = 1; c < grid->Cols(); ++c)
        keys << grid->ColKey(c);
    const int last = int(keys.size());
    for (int i = 0; i < last; ++i) {
        IniFile::WriteString(shared, S("Bukken2"), keys.at(i), QString::number(last - i));
        if (i % 3 == 0)
            IniFile::WriteString(shared, S("Bukken2Width"), keys.at(i), QString::number(600 + i));
        if (i % 4 == 0)
            IniFile::WriteString(shared, S("Bukken2"), keys.at(i) + S("Align"), S("7"));
    }
    IniFile::WriteString(own, S("Bukken2"), S("FrozenCol"), S("2"));
    IniFile::WriteString(own, S("Bukken2"), S("RowHeight"), S("400"));
    const QByteArray before = Bytes(own);

    Script().Expect(S("一覧表初期化"), Mb::No);
    Press("pbInitialize");
    ASSERT_EQ(Script().Texts().size(), 1);
    EXPECT_EQ(Script().Texts().first(), S("一覧表の列幅、項目位置を全て初期状態に戻します。\r\nよろしいですか？"));
    EXPECT_EQ(Bytes(own), before);

    Script().Expect(S("一覧表初期化"), Mb::Yes);
    Press("pbInitialize");
    EXPECT_TRUE(Script().Unused().isEmpty());
    EXPECT_EQ(IniFile::ReadString(own, S("Bukken2"), S("RowHeight"), {}), S("225"));
    EXPECT_EQ(IniFile::ReadString(own, S("Bukken2"), S("FrozenCol"), {}), S("0"));
    for (int i = 0; i < last; ++i) {
        const QString &k = keys.at(i);
        SCOPED_TRACE(k.toStdString());
        EXPECT_EQ(IniFile::ReadString(own, S("Bukken2"), k, {}), QString::number(last - i));
        EXPECT_EQ(IniFile::ReadString(own, S("Bukken2Width"), k, {}),
                  i % 3 == 0 ? QString::number(600 + i) : S("1000"));
        EXPECT_EQ(IniFile::ReadString(own, S("Bukken2"), k + S("Align"), {}), i % 4 == 0 ? S("7") : S("9"));
    }
}

// The stored ticks of 特選 and 特色 show with the record, and a new record shows none.
TEST_F(EstList, CheckListsShowTheTicksOfTheRecordOnShow)
{
    TestSupport::ClearShippedMasters(db);
    for (int i = 1; i <= 3; ++i) {
        db.Execute(S("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, 表示順番) VALUES (0, ?, ?, ?)"),
                   {i, QStringLiteral("特選%1").arg(i), i});
        db.Execute(S("INSERT INTO 特色マスタ (種別番号, 特色No, 特色名称, 表示順番) VALUES (0, ?, ?, ?)"),
                   {i, QStringLiteral("特色%1").arg(i), i});
    }
    Store(1, 0);
    db.Execute(S("UPDATE B_物件 SET 特選コード=?, 特色コード=? WHERE 物件番号=1"),
               {S("010") + QString(197, QLatin1Char('0')), S("101") + QString(197, QLatin1Char('0'))});
    Open(0);
    w->show();
    QCoreApplication::processEvents();
    auto ticks = [](cVFCheckGrid *g) {
        QString out;
        for (int key = 1; key <= 3; ++key) {
            const auto cell = g->NameCellOf(QString::number(key));
            out += cGridModel::Truthy(g->SourceVSFlexGridL()->CellValue(cell.first + 1, cell.second)) ? u'1' : u'0';
        }
        return out;
    };
    cVFCheckGrid *special = w->CheckGridSyubetu();
    ASSERT_NE(special, nullptr);
    DoubleClick(1);
    QCoreApplication::processEvents();
    ASSERT_EQ(Text("txtBukkenNo"), S("1"));
    EXPECT_EQ(ticks(special), S("010"));
    EXPECT_EQ(ticks(&w->FeatureGrid()), S("101"));
    QTest::mouseClick(w->Widgets().As<QPushButton>(S("pbOperator(0)")), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(ticks(special), S("000"));
    EXPECT_EQ(ticks(&w->FeatureGrid()), S("000"));

    // A click on a box ticks it where it stands: the detail does not scroll sideways.
    auto *viewport = qobject_cast<QAbstractScrollArea *>(w->Widgets().W(S("VSViewPort1")));
    ASSERT_NE(viewport, nullptr);
    const int left = viewport->horizontalScrollBar()->value();
    cGridView *g = special->SourceVSFlexGridL();
    const auto cell = special->NameCellOf(S("1"));
    const QRect at = g->visualRect(g->GridModel()->index(cell.first, g->LogicalOf(cell.second + 1)));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at.center());
    QCoreApplication::processEvents();
    EXPECT_EQ(viewport->horizontalScrollBar()->value(), left);
    EXPECT_EQ(ticks(special), S("100"));
}

// The order marker of 特色 belongs to the property shown: a click into the box of one property does not send the
// first name ticked in the next one to the front; it is appended, and 登録 stores that order.
TEST_F(EstList, AFeatureTickedAfterAnotherPropertyWasOpenedGoesLast)
{
    TestSupport::ClearShippedMasters(db);
    for (const auto &[order, name] : {std::pair{1, "駅近"}, std::pair{2, "角地"}})
        db.Execute(S("INSERT INTO 特色マスタ (種別番号, 特色No, 特色名称, 表示順番) VALUES (0, ?, ?, ?)"),
                   {order, S(name), order});
    Store(1, 0);
    Store(2, 0);
    db.Execute(S("UPDATE B_物件 SET 特色コード=?, 特色='角地', 登録日='24/04/01' WHERE 物件番号=2"),
               {S("01") + QString(198, QLatin1Char('0'))});
    Open(0);
    w->show();
    QApplication::setActiveWindow(w);
    QCoreApplication::processEvents();
    DoubleClick(1);
    QCoreApplication::processEvents();
    ASSERT_EQ(Text("txtBukkenNo"), S("1"));
    auto *clear = w->Widgets().As<QPushButton>(S("pbTokusyoku(2)"));
    for (int page = 0; page < 3 && !clear->isVisible(); ++page)
        QTest::mouseClick(w->Widgets().W(S("rbnSelect(%1)").arg(page)), Qt::LeftButton);
    auto *text = w->Widgets().As<QLineEdit>(S("txtTokusyoku"));
    ASSERT_TRUE(text->isVisible());
    QTest::mouseClick(text, Qt::LeftButton);
    QCoreApplication::processEvents();

    DoubleClick(2);
    QCoreApplication::processEvents();
    ASSERT_EQ(Text("txtBukkenNo"), S("2"));
    ASSERT_EQ(text->text(), S("角地"));
    cGridView *g = w->FeatureGrid().SourceVSFlexGridL();
    const auto cell = w->FeatureGrid().NameCellOf(S("1"));
    ASSERT_GE(cell.first, 0);
    const QModelIndex at = g->model()->index(cell.first, g->horizontalHeader()->logicalIndex(cell.second));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(at).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(text->text(), S("角地、駅近"));
    QTest::mouseClick(w->Widgets().As<QPushButton>(S("pbOperator(4)")), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(Script().Texts().isEmpty()) << Script().Texts().join(S(" | ")).toStdString();
    EXPECT_EQ(db.Scalar(S("SELECT 特色 FROM B_物件 WHERE 物件番号=2")).toString(), S("角地、駅近"));
}

// A tick by the mouse in the 特色 grid moves the focus into the 特色 field below it, but not the detail: with the field
// out of sight the clicked cell stays under the pointer, and the next click ticks the next feature.
TEST_F(EstList, AFeatureClickLeavesTheDetailWhereItIs)
{
    TestSupport::ClearShippedMasters(db);
    for (const auto &[order, name] : {std::pair{1, "南道路"}, std::pair{2, "整形地"}, std::pair{3, "更地"}})
        db.Execute(S("INSERT INTO 特色マスタ (種別番号, 特色No, 特色名称, 表示順番) VALUES (0, ?, ?, ?)"),
                   {order, S(name), order});
    Store(1, 0);
    Open(0);
    w->resize(1000, 600);
    w->show();
    QApplication::setActiveWindow(w);
    QCoreApplication::processEvents();
    DoubleClick(1);
    QCoreApplication::processEvents();
    auto *clear = w->Widgets().As<QPushButton>(S("pbTokusyoku(2)"));
    for (int page = 0; page < 3 && !clear->isVisible(); ++page)
        QTest::mouseClick(w->Widgets().W(S("rbnSelect(%1)").arg(page)), Qt::LeftButton);
    auto *port = qobject_cast<QAbstractScrollArea *>(w->Widgets().W(S("VSViewPort1")));
    auto *scroll = qobject_cast<QScrollArea *>(port);
    cGridView *g = w->FeatureGrid().SourceVSFlexGridL();
    auto *text = w->Widgets().As<QLineEdit>(S("txtTokusyoku"));
    ASSERT_TRUE(scroll && g && text && g->isVisible());
    // The grid's first row in sight at the bottom of the detail, the field below it out of sight.
    const int gridTop = g->mapTo(scroll->widget(), QPoint(0, 0)).y();
    port->verticalScrollBar()->setValue(std::max(0, gridTop + 60 - port->viewport()->height()));
    QCoreApplication::processEvents();
    const int scrolled = port->verticalScrollBar()->value();
    ASSERT_LT(g->mapTo(port->viewport(), QPoint(0, 40)).y(), port->viewport()->height());
    ASSERT_GT(text->mapTo(port->viewport(), QPoint(0, 0)).y(), port->viewport()->height());

    for (const char *key : {"1", "2", "3"}) {
        SCOPED_TRACE(key);
        const auto cell = w->FeatureGrid().NameCellOf(S(key));
        ASSERT_GE(cell.first, 0);
        const QModelIndex at = g->model()->index(cell.first, g->horizontalHeader()->logicalIndex(cell.second));
        const QPoint pointer = g->viewport()->mapToGlobal(g->visualRect(at).center());
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(at).center());
        QCoreApplication::processEvents();
        EXPECT_EQ(port->verticalScrollBar()->value(), scrolled);
        EXPECT_EQ(g->indexAt(g->viewport()->mapFromGlobal(pointer)), at);
        EXPECT_EQ(QApplication::focusWidget(), text);
    }
    EXPECT_EQ(w->FeatureGrid().ShortCheckCode(), S("111"));
    EXPECT_EQ(text->text(), S("南道路、整形地、更地"));
}

// 登録 after a kind change lists the kind now chosen, with the new row, and counts it.
TEST_F(EstList, RegisteringAfterAKindChangeListsTheNewKind)
{
    Open(0);
    w->show();
    QApplication::setActiveWindow(w);
    QCoreApplication::processEvents();
    auto registerNamed = [&](const char *name) {
        auto *box = w->Widgets().As<QLineEdit>(S("txtBukken"));
        box->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClicks(box, S(name));
        QCoreApplication::processEvents(); // the reading follows each key
        QTest::mouseClick(w->Widgets().As<QPushButton>(S("pbOperator(4)")), Qt::LeftButton);
        QCoreApplication::processEvents();
    };
    registerNamed("A1");
    ASSERT_EQ(grid->Rows(), 2) << Script().Texts().join(S(" | ")).toStdString();
    auto *kind = w->Widgets().As<QComboBox>(S("cmbSyubetu"));
    TestSupport::chooseWithKeys(kind, kind->currentIndex() + 1);
    ASSERT_EQ(w->Form().mSyubetu, 1);
    registerNamed("B1");
    ASSERT_EQ(db.Scalar(S("SELECT COUNT(*) FROM B_物件 WHERE 種別=1")).toInt(), 1);
    ASSERT_EQ(grid->Rows(), 2);
    EXPECT_EQ(grid->TextMatrix(1, grid->ColIndex(S("物件名"))), S("B1"));
    EXPECT_EQ(Panel("pnCount"), S("1件"));
    EXPECT_EQ(Panel("StatusPanel(1)"), S("総物件数 1 件 < 通常 1 ： 売止め 0 ： 商談中 0 ： 成約 0 >"));
}

// A list button takes no focus, yet the field the user was in is left: it shows the field colour again and its
// leaving work has run.
TEST_F(EstList, ListButtonsLeaveTheFieldTheUserWasIn)
{
    Open(0);
    w->show();
    QApplication::setActiveWindow(w);
    QCoreApplication::processEvents();
    auto *price = w->Widgets().As<QLineEdit>(S("txtKakaku"));
    auto *name = w->Widgets().As<QLineEdit>(S("txtBukken"));
    price->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClicks(price, S("1980"));
    name->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(name->palette().color(QPalette::Base), cEvents::FocusColor());
    QTest::mouseClick(w->Widgets().As<QPushButton>(S("pbChange(2)")), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_NE(QApplication::focusWidget(), name);
    EXPECT_EQ(name->palette().color(QPalette::Base), cEvents::FieldColor());

    // A refused date keeps its box and the command.
    auto *date = w->Widgets().As<QLineEdit>(S("txtTDate"));
    date->setFocus();
    QCoreApplication::processEvents();
    date->selectAll();
    QTest::keyClicks(date, S("12"));
    Script().Expect(S("入力エラー"), Mb::OK, true);
    QTest::mouseClick(w->Widgets().As<QPushButton>(S("pbOperator(4)")), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(Script().Texts().size(), 1) << Script().Texts().join(u'|').toStdString();
    EXPECT_EQ(Script().Texts().last(), S("月、日を入力してください"));
    EXPECT_EQ(QApplication::focusWidget(), date);
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM B_物件")).toInt(), 0);
}

// 広告可, HP公開 and ポータル公開 show as ticks, not as the stored -1 and 0.
TEST_F(EstList, PublicationSwitchesShowAsTicks)
{
    Store(1, 0);
    Store(2, 0);
    db.Execute(S("UPDATE B_物件 SET 広告可=-1, HP公開=-1, ポータル公開=0 WHERE 物件番号=1"));
    db.Execute(S("UPDATE B_物件 SET 広告可=0, HP公開=0, ポータル公開=-1 WHERE 物件番号=2"));
    Open(0);
    ASSERT_EQ(grid->Rows(), 3);
    const int noCol = grid->ColIndex(S("物件番号"));
    for (int row = 1; row <= 2; ++row) {
        const bool first = grid->TextMatrix(row, noCol) == S("1");
        struct Case
        {
            const char *column;
            bool ticked;
        };
        for (const Case &c : {Case{"広告可", first}, Case{"HP公開", first}, Case{"ポータル公開", !first}}) {
            SCOPED_TRACE(c.column);
            const QModelIndex index = grid->model()->index(row - 1, grid->LogicalOf(grid->ColIndex(S(c.column))));
            EXPECT_EQ(index.data(Qt::CheckStateRole), QVariant(c.ticked ? Qt::Checked : Qt::Unchecked));
            EXPECT_FALSE(index.data(Qt::DisplayRole).isValid());
            EXPECT_FALSE(index.flags() & Qt::ItemIsUserCheckable);
        }
    }
}

// 管理組合 of a new property starts with the value last registered, through 新規 and into the next opening, which
// takes it from the data set's settings written at the close.
TEST_F(EstList, UnionOfANewPropertyStartsWithTheOneLastRegistered)
{
    Open(1);
    w->show();
    QApplication::setActiveWindow(w);
    QCoreApplication::processEvents();
    auto button = [&](int i) { return w->Widgets().As<QPushButton>(S("pbOperator(%1)").arg(i)); };
    auto *name = w->Widgets().As<QLineEdit>(S("txtBukken"));
    auto *union_ = w->Widgets().As<QLineEdit>(S("txtKumiai"));
    ASSERT_TRUE(union_->isVisible());
    EXPECT_EQ(union_->text(), QString());
    name->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClicks(name, S("M1"));
    union_->setFocus();
    QCoreApplication::processEvents();
    auto *drop = w->Widgets().As<QComboBox>(S("cmbDropDown"));
    ASSERT_TRUE(drop->isVisible());
    drop->setCurrentIndex(drop->findText(S("無")));
    QTest::mouseClick(button(4), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(db.Scalar(S("SELECT 管理組合 FROM B_物件 WHERE 物件名='M1'")).toString(), S("無"))
        << Script().Texts().join(S(" | ")).toStdString();

    QTest::mouseClick(button(0), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(Text("txtBukken"), QString());
    EXPECT_EQ(union_->text(), S("無"));
    // Nothing typed yet: the default is no change to lose.
    QTest::mouseClick(button(9), Qt::LeftButton);
    EstWinTest::Settle();
    EXPECT_TRUE(Script().Unexpected().isEmpty());
    EXPECT_EQ(IniFile::ReadString(cEstSettingsPaths::Current().SysDat, S("Unit"), S("Kumiai"), {}), S("無"));

    Open(1);
    QTest::mouseClick(w->Widgets().W(S("pbOperator(0)")), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Widgets().As<QLineEdit>(S("txtKumiai"))->text(), S("無"));
}

// 再表示 runs the current query again with the cursor on the property shown, at the top; the hidden list-menu button
// comes and goes with the count panel's Shift+Ctrl+Alt right click, and its menu refreshes and jumps the same way.
TEST_F(EstList, RefreshAndTheListMenuPutTheCursorBackOnThePropertyShown)
{
    {
        cTransaction tx(db);
        for (qint32 no = 1; no <= 120; ++no)
            Store(no, 0);
        tx.Commit();
    }
    EstWinTest::ShowListPane();
    Open(0);
    w->resize(1200, 800);
    QCoreApplication::processEvents();
    DoubleClick(60);
    ASSERT_EQ(Text("txtBukkenNo"), S("60"));
    const int nameCol = grid->ColIndex(S("物件名"));
    auto clickRow = [&](int row) {
        grid->ShowCell(row, nameCol);
        const QModelIndex index = grid->model()->index(row - 1, grid->LogicalOf(nameCol));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
        QCoreApplication::processEvents();
    };
    clickRow(2);
    ASSERT_EQ(grid->Row(), 2);
    db.Execute(S("UPDATE B_物件 SET 物件名='改名した' WHERE 物件番号=60"));
    QSignalSpy fills(&w->List(), &cEstList::Filled);
    Press("pbRefresh");
    EXPECT_EQ(fills.count(), 1);
    EXPECT_EQ(grid->Row(), 60);
    EXPECT_EQ(grid->TopRow(), 60);
    EXPECT_EQ(grid->TextMatrix(60, nameCol), S("改名した"));

    auto *menuButton = w->Widgets().As<QPushButton>(S("pbOperator(11)"));
    QWidget *count = w->Widgets().W(S("pnCount"));
    ASSERT_TRUE(menuButton && count);
    EXPECT_FALSE(menuButton->isVisible());
    QTest::mouseClick(count, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_FALSE(menuButton->isVisible());
    QTest::mouseClick(count, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    ASSERT_TRUE(menuButton->isVisible());

    QMenu *menu = w->List().ListMenu();
    auto choose = [&](const char *entry) {
        clickRow(2);
        QTest::mouseClick(menuButton, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_TRUE(menu->isVisible());
        EXPECT_GE(menu->pos().y(), menuButton->mapToGlobal(QPoint(0, menuButton->height())).y());
        QAction *a = menu->findChild<QAction *>(S(entry));
        ASSERT_NE(a, nullptr) << entry;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        QCoreApplication::processEvents();
        EXPECT_FALSE(menu->isVisible());
    };
    QStringList captions;
    for (QAction *a : menu->actions())
        captions << a->text();
    EXPECT_EQ(captions,
              (QStringList{S("複数ｿｰﾄ"), S("列位置変更"), S("ﾃｷｽﾄ検索"), S("ｶｰｿﾙｼﾞｬﾝﾌﾟ"), S("最新の状態に更新")}));
    // ﾃｷｽﾄ検索 opens the find dialog beside the list, the first time in the middle of the screen.
    choose("popMenu_Find");
    QWidget *find = nullptr;
    for (QWidget *t : QApplication::topLevelWidgets())
        if (t->objectName() == S("dTextFind") && t->isVisible())
            find = t;
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(TestSupport::CentredOnScreen(find));
    find->close();
    EXPECT_EQ(fills.count(), 1);
    choose("popMenu_Refresh");
    EXPECT_EQ(fills.count(), 2);
    EXPECT_EQ(grid->Row(), 60);
    EXPECT_EQ(grid->TopRow(), 60);

    // ｶｰｿﾙｼﾞｬﾝﾌﾟ brings the cursor's row back into sight, and nothing is queried.
    clickRow(2);
    grid->SetTopRow(100);
    QCoreApplication::processEvents();
    ASSERT_GT(grid->TopRow(), 2);
    QTest::mouseClick(menuButton, Qt::LeftButton);
    QCoreApplication::processEvents();
    QAction *jump = menu->findChild<QAction *>(S("popMenu_Jump"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(jump).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(fills.count(), 2);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_LE(grid->TopRow(), 2);

    QTest::mouseClick(count, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    EXPECT_FALSE(menuButton->isVisible());
}

// 複数ソート: the sort dialog closed unchanged still refills the list with the cursor kept and writes the kind's sort
// back; the list menu's 複数ｿｰﾄ opens the same dialog.
TEST_F(EstList, MultiKeySortClosedUnchangedRefillsAndWritesTheKindsSort)
{
    for (qint32 no : {1, 2, 3})
        Store(no, 2, 0, {}, 1000.0 * no);
    gMastSortSettings.at(2).Items = S("価格");
    gMastSortSettings.at(2).Order = S("DESC");
    EstWinTest::ShowListPane();
    Open(2);
    ASSERT_EQ(grid->TextMatrix(1, grid->ColIndex(S("物件番号"))), S("3"));
    DoubleClick(2);
    ASSERT_EQ(Text("txtBukkenNo"), S("2"));
    gMastSortSettings.at(2).Items = S("物件番号");
    QSignalSpy fills(&w->List(), &cEstList::Filled);
    TestSupport::whenShown(S("dSortChgEx"), [](QWidget *d) { TestSupport::clickToClose(d, "pbClose"); });
    Press("pbSort");
    ASSERT_EQ(fills.count(), 1);
    EXPECT_TRUE(fills.last().at(0).toString().endsWith(S("ORDER BY 価格 DESC,物件番号 DESC")))
        << fills.last().at(0).toString().toStdString();
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_TRUE(gMastSortSettings.at(2).Items.startsWith(S("価格"))) << gMastSortSettings.at(2).Items.toStdString();
    EXPECT_EQ(gMastSortSettings.at(2).Order, S("DESC"));

    QTest::mouseClick(w->Widgets().W(S("pnCount")), Qt::RightButton,
                      Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    auto *menuButton = w->Widgets().As<QPushButton>(S("pbOperator(11)"));
    ASSERT_TRUE(menuButton->isVisible());
    QTest::mouseClick(menuButton, Qt::LeftButton);
    QCoreApplication::processEvents();
    QMenu *menu = w->List().ListMenu();
    ASSERT_TRUE(menu->isVisible());
    TestSupport::whenShown(S("dSortChgEx"), [](QWidget *d) { TestSupport::clickToClose(d, "pbClose"); });
    QTest::mouseClick(menu, Qt::LeftButton, {},
                      menu->actionGeometry(menu->findChild<QAction *>(S("popMenu_Sort"))).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(fills.count(), 2);
}

// The column menu from a right press on the header: the alignment ticked and saved for the kind, the frozen
// columns up to the one pressed.
TEST_F(EstList, ColumnMenuAlignsAndFreezesAndSavesTheLayoutOfTheKind)
{
    Store(1, 1);
    EstWinTest::ShowListPane();
    Open(1);
    w->resize(1200, 800);
    QCoreApplication::processEvents();
    const int col = grid->ColIndex(S("価格"));
    ASSERT_GE(col, 1);
    QHeaderView *header = grid->horizontalHeader();
    grid->ShowCell(1, col);
    QCoreApplication::processEvents();
    const int logical = grid->LogicalOf(col);
    const QPoint at(header->sectionViewportPosition(logical) + header->sectionSize(logical) / 2, header->height() / 2);
    const QString file = mVSFlex::LayoutFile(S("B1"), false);

    QStringList seen = TestSupport::PopupMenuAt(header->viewport(), at, S("右寄せ"));
    EXPECT_EQ(seen.mid(0, 4).filter(S("✓")).size(), 1) << seen.join(u'|').toStdString();
    EXPECT_EQ(grid->ColAlignment(col), 7);
    EXPECT_EQ(IniFile::ReadString(file, S("Bukken1"), S("価格Align"), {}), S("7"));
    seen = TestSupport::PopupMenuAt(header->viewport(), at);
    EXPECT_EQ(seen.mid(0, 4), (QStringList{S("左寄せ"), S("中央寄せ"), S("✓右寄せ"), S("自動")}));

    TestSupport::PopupMenuAt(header->viewport(), at, S("固定列にする"));
    EXPECT_EQ(grid->FrozenCols(), col);
    EXPECT_EQ(IniFile::ReadString(file, S("Bukken1"), S("FrozenCol"), {}), QString::number(col));

    // 列幅を最適化 fits this column alone, 全ての列幅を最適化 every one; both save the widths.
    const int name = grid->ColIndex(S("物件名"));
    grid->SetColWidth(col, 150);
    grid->SetColWidth(name, 150);
    grid->ShowCell(1, col);
    QCoreApplication::processEvents();
    const QPoint narrow(header->sectionViewportPosition(logical) + header->sectionSize(logical) / 2,
                        header->height() / 2);
    TestSupport::PopupMenuAt(header->viewport(), narrow, S("列幅を最適化"));
    EXPECT_NE(grid->ColWidth(col), 150);
    EXPECT_EQ(grid->ColWidth(name), 150);
    EXPECT_EQ(IniFile::ReadString(file, S("Bukken1Width"), S("価格"), {}), QString::number(grid->ColWidth(col)));
    TestSupport::PopupMenuAt(header->viewport(), narrow, S("全ての列幅を最適化"));
    EXPECT_NE(grid->ColWidth(name), 150);
    EXPECT_EQ(IniFile::ReadString(file, S("Bukken1Width"), S("物件名"), {}), QString::number(grid->ColWidth(name)));
}

// The size buttons: the list at its least, the detail at its least, the height remembered from the last drag back;
// a drag while a preset holds ends it without remembering; with the lock down no button changes anything, and a
// close while a preset holds keeps the stored height.
TEST_F(EstList, SizeButtonsPresetThePanesAndTheLockHoldsThem)
{
    Store(1, 0);
    Open(0);
    w->resize(1200, 900);
    QCoreApplication::processEvents();
    auto *split = w->findChild<cSplitter *>();
    ASSERT_NE(split, nullptr);
    auto sub = [&] { return split->PaneHeight(S("sub")); };
    QSplitterHandle *bar = split->findChild<QSplitter *>()->handle(2);
    auto drag = [&](int dy) {
        const QPoint from = bar->rect().center();
        QTest::mousePress(bar, Qt::LeftButton, {}, from);
        QTest::mouseMove(bar, from + QPoint(0, dy));
        QTest::mouseRelease(bar, Qt::LeftButton, {}, from + QPoint(0, dy));
        QCoreApplication::processEvents();
    };
    drag(-80);
    const int dragged = sub();
    ASSERT_GT(dragged, split->MinHeight(S("sub")) + 40);

    Press("pbSizeButton(1)");
    EXPECT_EQ(sub(), split->MinHeight(S("sub")));
    drag(-40);
    EXPECT_GT(sub(), split->MinHeight(S("sub")));
    Press("pbSizeButton(0)");
    EXPECT_NEAR(sub(), dragged, 1) << "the height of the drag made while no preset held";
    Press("pbSizeButton(2)");
    EXPECT_EQ(split->PaneHeight(S("main")), split->MinHeight(S("main")));

    auto *lock = w->Widgets().As<cRibbon>(S("rbnSizeLock"));
    QTest::mouseClick(lock, Qt::LeftButton);
    ASSERT_TRUE(lock->Value());
    const int held = sub();
    for (const char *b : {"pbSizeButton(0)", "pbSizeButton(1)"}) {
        Press(b);
        EXPECT_EQ(sub(), held) << b;
    }
    w->resize(1200, 950);
    QCoreApplication::processEvents();
    EXPECT_GT(split->PaneHeight(S("main")), split->MinHeight(S("main"))) << "no preset re-applied under the lock";

    // Closed with preset 2 in force and the lock down: the stored height stays, the lock is kept for the next
    // opening.
    const QString dat = cEstSettingsPaths::Current().SysDat;
    const QString height = IniFile::ReadString(dat, S("Panel-1"), S("Height"), S("none"));
    QTest::mouseClick(w->Widgets().W(S("pbOperator(9)")), Qt::LeftButton);
    EstWinTest::Settle();
    EXPECT_EQ(IniFile::ReadString(dat, S("Panel-1"), S("Height"), S("none")), height);
    EXPECT_EQ(IniFile::ReadString(dat, S("Panel-1"), S("Pin"), {}), S("1"));
    Open(0);
    lock = w->Widgets().As<cRibbon>(S("rbnSizeLock"));
    EXPECT_TRUE(lock->Value());
    QTest::mouseClick(lock, Qt::LeftButton);
    QTest::mouseClick(w->Widgets().W(S("pbOperator(9)")), Qt::LeftButton);
    EstWinTest::Settle();
    EXPECT_EQ(IniFile::ReadString(dat, S("Panel-1"), S("Pin"), {}), S("0"));
}

// Enter alone on the list does nothing; Shift+Enter opens the cursor's row, and only while the mouse rests over the
// rows; a double-click on the header opens nothing.
TEST_F(EstList, ShiftEnterOpensTheCursorsRowOnlyWithTheMouseOverTheRows)
{
    for (qint32 no : {1, 2, 3})
        Store(no, 0);
    EstWinTest::ShowListPane();
    Open(0);
    QApplication::setActiveWindow(w);
    const int nameCol = grid->ColIndex(S("物件名"));
    grid->ShowCell(1, nameCol);
    QCoreApplication::processEvents();
    auto centre = [&](int row) {
        return grid->visualRect(grid->model()->index(row - 1, grid->LogicalOf(nameCol))).center();
    };
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre(2));
    QCoreApplication::processEvents();
    ASSERT_EQ(grid->Row(), 2);
    ASSERT_EQ(w->focusWidget(), grid);
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(Text("txtBukkenNo"), QString());
    // The pointer has left the rows.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(grid->viewport(), &leave);
    QTest::keyClick(grid, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(Text("txtBukkenNo"), QString());

    // The pointer comes to rest over row 3, as the window system reports a move.
    QMouseEvent move(QEvent::MouseMove, centre(3), grid->viewport()->mapToGlobal(centre(3)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &move);
    QTest::keyClick(grid, Qt::Key_Return, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(Text("txtBukkenNo"), S("2")) << "the cursor's row, not the one under the pointer";
    EXPECT_EQ(w->Form().mEditMode, 2);

    QHeaderView *header = grid->horizontalHeader();
    const int logical = grid->LogicalOf(nameCol);
    const QPoint at(header->sectionViewportPosition(logical) + header->sectionSize(logical) / 2, header->height() / 2);
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    EXPECT_EQ(Text("txtBukkenNo"), S("2"));
}

// 列位置変更 from the list menu: Cancel leaves the layout file alone, OK stores the moved column's new place.
TEST_F(EstList, ColumnOrderFromTheListMenuStoresTheLayoutUnlessCancelled)
{
    Store(1, 2);
    EstWinTest::ShowListPane();
    Open(2);
    const QString file = mVSFlex::LayoutFile(S("B2"), false);
    QTest::mouseClick(w->Widgets().W(S("pnCount")), Qt::RightButton,
                      Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    auto *menuButton = w->Widgets().As<QPushButton>(S("pbOperator(11)"));
    ASSERT_TRUE(menuButton->isVisible());
    auto order = [&](std::function<void(QWidget *)> act) {
        TestSupport::whenShown(S("dOrderChg"), std::move(act));
        QTest::mouseClick(menuButton, Qt::LeftButton);
        QCoreApplication::processEvents();
        QMenu *menu = w->List().ListMenu();
        ASSERT_TRUE(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {},
                          menu->actionGeometry(menu->findChild<QAction *>(S("popMenu_Order"))).center());
        QCoreApplication::processEvents();
    };
    const QByteArray before = Bytes(file);
    order([](QWidget *d) { TestSupport::clickToClose(d, "pbCancel"); });
    EXPECT_EQ(Bytes(file), before);

    // The first shown column one place down.
    int first = 1;
    while (grid->ColHidden(first))
        ++first;
    const QString key = grid->ColKey(first);
    order([](QWidget *d) {
        auto *list = d->findChild<cGridView *>(S("VSFlexGrid1"));
        int row = 1;
        while (list->isRowHidden(row - 1))
            ++row;
        TestSupport::clickCell(list, row - 1, list->LogicalOf(list->ColIndex(S("Name"))));
        TestSupport::click(d, "pbDown");
        TestSupport::clickToClose(d, "pbOK");
    });
    EXPECT_EQ(grid->ColIndex(key), first + 1);
    EXPECT_EQ(IniFile::ReadString(file, S("Bukken2"), key, {}), QString::number(first + 1));
}
