// The list printing window: its lists, the marks, and the hand-off of a report run to the report window.
#include "lists/windows/fEstPrnt.h"
#include "support/FakeAccessReader.h"
#include "support/KeyWalk.h"
#include "support/LogTest.h"
#include "support/TestSupport.h"
#include "support/Windows.h"

#include "brokers/mAgentSearch.h"
#include "core/Clock.h"
#include "core/Cp932.h"
#include "core/IniFile.h"
#include "core/SysFile.h"
#include "core/TvFile.h"
#include "core/cPrivateProfile.h"
#include "core/cRegistry.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"
#include "data/mSiblingDb.h"
#include "lists/ListServices.h"
#include "lists/mCsvOutput.h"
#include "lists/mHandOff.h"
#include "lists/mListQueries.h"
#include "lists/support/ListFixture.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"
#include "ui/mQueryGrid.h"
#include "ui/mVSFlex.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {
class RecordingReport : public IEstRept
{
public:
    void SetTableName(const QString &name) override { table = name; }
    void SetRecordCnt(long count) override { records = count; }
    void DataReport_Open(cRecordset &rows, bool preview, int number, int reportType, const QString &softMode,
                         const QString &) override
    {
        opened << QStringLiteral("%1|%2|%3|%4").arg(preview ? -1 : 0).arg(number).arg(reportType).arg(softMode);
        firstRow = rows.Text(rows.FieldName(0));
        // The work table is there while the report runs.
        workRows =
            MainDb::Acquire()
                ? cDatabase(MainDb::Acquire()).Scalar(S("SELECT COUNT(*) FROM temp.\"") + table + u'"').toLongLong()
                : -1;
        title = gListReportContext.Title;
    }
    QString table, firstRow, title;
    long records = -1;
    qint64 workRows = -1;
    QStringList opened;
};

class RecordingHistory : public IHistory
{
public:
    QStringList SetHistory(int kind) override { return titles.value(kind); }
    void UseCountUp(const QString &title, int kind, int mode) override
    {
        calls << QStringLiteral("%1|%2|%3").arg(title).arg(kind).arg(mode);
        if (mode == 1 && !titles[kind].contains(title))
            titles[kind] << title;
        if (mode == 2)
            titles[kind].removeAll(title);
    }
    QHash<int, QStringList> titles;
    QStringList calls;
};

class EstPrntWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gKindTable.clear();
        for (const char *name : {"土地", "戸建", "マンション", "事業用", "収益", "全て"}) {
            KindEntry e;
            e.種別 = S(name);
            gKindTable << e;
        }
        cDatabase db(MainDb::Acquire());
        int no = 0;
        for (int kind = 0; kind < 5; ++kind)
            for (int i = 0; i < 3; ++i) {
                ++no;
                ListFixture::AddListedProperty(db, no, kind, i == 2 ? 1 : 0, no * 100);
            }
        db.Execute(S("DELETE FROM 一覧表マスタ"));
        db.Execute(
            S("INSERT INTO 一覧表マスタ (区分, 種別, 印刷モード, パターン, パターン名, 設定項目, 設定項目表示名, "
              "設定項目幅, 設定項目位置) VALUES (0, 5, 0, 1, '標準', '物件番号,価格', '番号,価格', '10,10', "
              "'1,1'), (0, 0, 0, 1, '土地', '物件番号', '番号', '10', '1')"));
        ListNeighbours().report = &report;
        ListNeighbours().history = &history;
        // Program-wide state no reset of the test program covers: the sort settings and the window's searches.
        gMastSortSettings = {};
        ListWinNeighbours() = {};
        gCurrentSyubetu = 5;
    }
    void TearDown() override
    {
        if (fEstPrnt *w = cSingleWindow<fEstPrnt>::Existing())
            w->close();
        QCoreApplication::processEvents();
    }
    static cRibbon *Ribbon(fEstPrnt *w, const QString &name) { return w->findChild<cRibbon *>(name); }
    // The ribbon clicked by the mouse; it must come to stand as down says.
    static void ClickRibbon(fEstPrnt *w, const char *name, bool down = true)
    {
        cRibbon *r = Ribbon(w, S(name));
        ASSERT_NE(r, nullptr) << name;
        QTest::mouseClick(r, Qt::LeftButton);
        ASSERT_EQ(r->Value(), down) << name;
    }
    static void ClickHeader(cGridView *grid, int col)
    {
        QHeaderView *header = grid->horizontalHeader();
        const int logical = grid->LogicalOf(col);
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(logical) + header->sectionSize(logical) / 2, header->height() / 2));
    }
    // A click on the grid cell where the user sees it: a frozen column on the frozen overlay.
    static void ClickCell(cGridView *grid, int row, int col, Qt::KeyboardModifiers mods = {})
    {
        auto *frozen = grid->findChild<QTableView *>();
        const QModelIndex cell = grid->model()->index(row - 1, grid->LogicalOf(col));
        QAbstractItemView *view = frozen && frozen->isVisible() && grid->FrozenCols() >= col
                                      ? static_cast<QAbstractItemView *>(frozen)
                                      : static_cast<QAbstractItemView *>(grid);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, mods, view->visualRect(cell).center());
    }
    // The window as the main menu opens it: shown and active.
    static fEstPrnt *OpenList()
    {
        fEstPrnt *w = cSingleWindow<fEstPrnt>::Open();
        QApplication::setActiveWindow(w);
        return w;
    }
    static QString Text(fEstPrnt *w, const char *label) { return w->findChild<QLabel *>(S(label))->text(); }
    static cGridView *Grid(fEstPrnt *w) { return w->findChild<cGridView *>(S("VSFlexGrid1")); }

    // A sibling product installed at root, as the registry's stand-in names it.
    static void Install(const char *product, const QString &root)
    {
        ASSERT_TRUE(QDir().mkpath(TestSupport::AppDir() + S("B_system")));
        cRegistry reg;
        reg.SetRegKey(cRegistry::HKEY_LOCAL_MACHINE);
        reg.SetSubKey(S("SOFTWARE\\Corvane\\") + S(product));
        reg.SetValueName(S("InstallRoot"));
        reg.SetSetValue(root);
        reg.SetSubKey(); // creates the key
        ASSERT_EQ(reg.SetString(), 0);
    }
    static QStringList Lines(const QString &path)
    {
        return Cp932::Decode(TestSupport::ReadBytes(path)).split(S("\r\n"), Qt::SkipEmptyParts);
    }
    static QString LockNow(const QString &path)
    {
        TestSupport::WriteBytes(path, "<?xml version=\"1.0\"?><Lock><LockTime>" +
                                          Clock::Now().toString(S("yyyy/MM/dd HH:mm:ss")).toUtf8() +
                                          "</LockTime></Lock>");
        return path;
    }

    RecordingReport report;
    RecordingHistory history;
};

// Takes the sibling's lock while its database is read, as the sibling might during a hand-off.
class LockingReader : public FakeAccessReader
{
public:
    static inline QString lockFile;
    void Open(const QString &path) override
    {
        FakeAccessReader::Open(path);
        if (!lockFile.isEmpty())
            TestSupport::WriteBytes(lockFile, "<Lock><LockTime>" +
                                                  Clock::Now().toString(S("yyyy/MM/dd HH:mm:ss")).toUtf8() +
                                                  "</LockTime></Lock>");
    }
};
} // namespace

TEST_F(EstPrntWindowTest, AllKindsListAndTheKindPutBackOnClose)
{
    gCurrentSyubetu = 1;
    fEstPrnt *w = OpenList();
    auto *kinds = w->findChild<QComboBox *>(S("CobSyubetu"));
    EXPECT_EQ(kinds->count(), 6);
    EXPECT_EQ(kinds->currentIndex(), 1);
    EXPECT_EQ(Text(w, "pnlCount"), S("2件"));
    TestSupport::chooseInList(kinds, S("全て"));
    EXPECT_EQ(gCurrentSyubetu, 5);
    EXPECT_EQ(Text(w, "pnlCount"), S("10件"));
    EXPECT_EQ(Text(w, "SSPanel2"), S("10件"));
    EXPECT_EQ(Grid(w)->GridModel()->AlternateColor(), QColor(0xFF, 0xFF, 0xC0));
    EXPECT_EQ(Grid(w)->TextMatrix(0, 1), S("選択"));
    // Only the selection column is frozen: the stored count is 0. 閉じる closes the window.
    TestSupport::click(w, "pbClose");
    EXPECT_TRUE(cSingleWindow<fEstPrnt>::Existing() == nullptr || !w->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(gCurrentSyubetu, 1);
}

TEST_F(EstPrntWindowTest, SwitchingPropertyListsRunsNoQueryAndMarksEveryRow)
{
    fEstPrnt *w = OpenList();
    cGridView *grid = Grid(w);
    const cPagedQuery *first = grid->Query();
    for (const char *ribbon : {"OptPrint(1)", "OptPrint(2)", "OptPrint(0)"}) {
        grid->GridModel()->SetCell(0, grid->LogicalOf(1), false);
        w->UpdateCheckedCount();
        EXPECT_EQ(Text(w, "SSPanel2"), S("9件"));
        ClickRibbon(w, ribbon);
        EXPECT_EQ(grid->Query(), first) << ribbon;
        EXPECT_EQ(Text(w, "SSPanel2"), S("10件")) << ribbon;
    }
    EXPECT_FALSE(w->findChild<QWidget *>(S("frNukitori"))->isVisible());
    ClickRibbon(w, "OptPrint(1)");
    EXPECT_TRUE(w->findChild<QWidget *>(S("frNukitori"))->isVisible());
    // Without Zandor installed its button stays hidden on the broker list.
    ClickRibbon(w, "OptPrint(6)");
    EXPECT_FALSE(w->findChild<QPushButton *>(S("pbZandor"))->isVisible());
    EXPECT_TRUE(w->findChild<QWidget *>(S("frAgent"))->isVisible());
    EXPECT_EQ(Text(w, "pnlCount"), S("0社"));
    EXPECT_EQ(Text(w, "SSPanel2"), S("0社"));
    EXPECT_EQ(Ribbon(w, S("ChkGet"))->text(), S("全選択"));
}

TEST_F(EstPrntWindowTest, ReleaseOnASelectedRowTurnsEachSelectedRowAround)
{
    fEstPrnt *w = OpenList();
    cGridView *grid = Grid(w);
    const int logical = grid->LogicalOf(1);
    grid->GridModel()->SetCell(2, logical, false); // row 3 unmarked
    // Rows 2 to 4 picked on another column; a Ctrl-click on row 3's mark takes it out of the selection and its
    // release turns the clicked row and the rows still selected around.
    const int price = grid->ColIndex(S("価格"));
    ASSERT_FALSE(grid->isColumnHidden(grid->LogicalOf(price)));
    ClickCell(grid, 2, price);
    ClickCell(grid, 4, price, Qt::ShiftModifier);
    ASSERT_EQ(grid->selectionModel()->selectedRows().size(), 3);
    EXPECT_EQ(Text(w, "SSPanel2"), S("9件"));
    ClickCell(grid, 3, 1, Qt::ControlModifier);
    EXPECT_EQ(grid->TextMatrix(2, 1), S("□"));
    EXPECT_EQ(grid->TextMatrix(3, 1), S("■"));
    EXPECT_EQ(grid->TextMatrix(4, 1), S("□"));
    EXPECT_EQ(grid->TextMatrix(1, 1), S("■"));
    EXPECT_EQ(Text(w, "SSPanel2"), S("8件"));
}

TEST_F(EstPrntWindowTest, ClicksOnTheMarkCellAndOnTheMarkAllRibbon)
{
    fEstPrnt *w = OpenList();
    QApplication::setActiveWindow(w);
    cGridView *grid = Grid(w);
    // A frozen column is clicked where the user sees it, on the frozen overlay.
    auto *frozen = grid->findChild<QTableView *>();
    const auto click = [&](int row, int col) {
        const QModelIndex cell = grid->model()->index(row - 1, grid->LogicalOf(col));
        QAbstractItemView *view = frozen && frozen->isVisible() && grid->FrozenCols() >= col
                                      ? static_cast<QAbstractItemView *>(frozen)
                                      : static_cast<QAbstractItemView *>(grid);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->visualRect(cell).center());
    };
    ASSERT_EQ(grid->TextMatrix(0, 1), S("選択"));
    EXPECT_EQ(Text(w, "SSPanel2"), S("10件"));
    click(2, 1);
    EXPECT_EQ(grid->TextMatrix(2, 1), S("□"));
    EXPECT_EQ(Text(w, "SSPanel2"), S("9件"));
    // A click on another column marks nothing.
    click(3, grid->ColIndex(S("価格")));
    EXPECT_EQ(grid->TextMatrix(3, 1), S("■"));
    click(2, 1);
    EXPECT_EQ(grid->TextMatrix(2, 1), S("■"));
    auto *all = Ribbon(w, S("ChkGet"));
    EXPECT_EQ(all->text(), S("全解除"));
    QTest::mouseClick(all, Qt::LeftButton);
    EXPECT_EQ(all->text(), S("全選択"));
    EXPECT_EQ(Text(w, "SSPanel2"), S("0件"));
    QTest::mouseClick(all, Qt::LeftButton);
    EXPECT_EQ(all->text(), S("全解除"));
    EXPECT_EQ(Text(w, "SSPanel2"), S("10件"));
}

TEST_F(EstPrntWindowTest, PreviewHandsTheMarkedRowsAndRecordsTheTitle)
{
    fEstPrnt *w = OpenList();
    cGridView *grid = Grid(w);
    // 全て with its pattern "標準".
    EXPECT_EQ(w->findChild<QComboBox *>(S("CombPattern"))->currentText(), S("標準"));
    grid->GridModel()->SetCell(0, grid->LogicalOf(1), false);
    TestSupport::click(w, "pbPreView");
    ASSERT_EQ(report.opened, QStringList{S("-1|20|0|B")});
    EXPECT_EQ(report.records, 9);
    EXPECT_EQ(report.workRows, 9);
    EXPECT_TRUE(report.table.startsWith(w->WorkTablePrefix()));
    EXPECT_EQ(report.title, S("物件一覧 (全て)"));
    EXPECT_TRUE(history.calls.isEmpty()); // an empty title is not recorded
    EXPECT_EQ(gListReportContext.PrintItems.size(), 2);

    auto *title = w->findChild<QComboBox *>(S("cmbTitle"));
    title->setFocus();
    TestSupport::TypeText(title->lineEdit(), S("春の物件"));
    ASSERT_EQ(title->currentText(), S("春の物件"));
    TestSupport::click(w, "pbPrint");
    ASSERT_EQ(report.opened.size(), 2);
    EXPECT_EQ(report.opened.last(), S("0|20|0|B"));
    EXPECT_TRUE(history.calls.isEmpty()); // a print does not record
    TestSupport::click(w, "pbPreView");
    EXPECT_EQ(history.calls, QStringList{S("春の物件|1|1")});
    EXPECT_EQ(report.title, S("春の物件"));
    auto *remove = w->findChild<QPushButton *>(S("pbDelete"));
    EXPECT_TRUE(remove->isEnabled());
    // 削除 takes the recorded title out of the history once confirmed.
    TestSupport::Script().Expect(S("履歴 『 春の物件 』 を削除します。"), Mb::Cancel);
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(history.calls.size(), 1);
    EXPECT_TRUE(remove->isEnabled());
    TestSupport::Script().Expect(S("履歴 『 春の物件 』 を削除します。"), Mb::OK);
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    EXPECT_EQ(history.calls.last(), S("春の物件|1|2"));
    EXPECT_FALSE(remove->isEnabled());

    // The work tables go when the window closes.
    const QString prefix = w->WorkTablePrefix();
    w->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(cDatabase(MainDb::Acquire())
                  .Scalar(S("SELECT COUNT(*) FROM sqlite_temp_master WHERE instr(name, ?)>0"), {prefix})
                  .toLongLong(),
              0);
}

TEST_F(EstPrntWindowTest, APageCountOfZeroHandsTheReportACountOfZero)
{
    fEstPrnt *w = OpenList();
    ClickRibbon(w, "OptPrint(1)");
    auto *pages = w->findChild<QComboBox *>(S("ComNuki"));
    const struct
    {
        const char *pages;
        long count;
    } cases[] = {{"0", 0}, {"1", 10}};
    for (const auto &c : cases) {
        pages->setEditText(S(c.pages));
        w->MakeNukitoriTable(true);
        // Every marked row reaches the sheet's table whatever the page count.
        EXPECT_EQ(cDatabase(MainDb::Acquire()).Scalar(S("SELECT COUNT(*) FROM B_抜取表")).toLongLong(), 10) << c.pages;
        w->MakeDmyTable();
        EXPECT_EQ(report.records, c.count) << c.pages;
    }
}

TEST_F(EstPrntWindowTest, NoMarkAndNoPatternStop)
{
    fEstPrnt *w = OpenList();
    ClickRibbon(w, "ChkGet", false);
    EXPECT_EQ(Text(w, "SSPanel2"), S("0件"));
    TestSupport::Script().Expect(S("印刷するデータの選択欄にチェックを付けてください。"), Mb::OK);
    TestSupport::click(w, "pbPreView");
    EXPECT_TRUE(report.opened.isEmpty());
    EXPECT_EQ(TestSupport::Script().History().value(0).title, S("選択データなし"));

    ClickRibbon(w, "ChkGet");
    TestSupport::chooseInList(w->findChild<QComboBox *>(S("CobSyubetu")), S("事業用"));
    auto *patterns = w->findChild<QComboBox *>(S("CombPattern"));
    ASSERT_EQ(patterns->count(), 1);
    EXPECT_EQ(patterns->currentText(), S("デフォルト"));
    TestSupport::Script().Expect(S("印刷設定が見つかりません。"), Mb::OK);
    TestSupport::click(w, "pbPreView");
    EXPECT_TRUE(report.opened.isEmpty());
}

TEST_F(EstPrntWindowTest, TitleOfSixtyFourBytesGivenOneMoreKeepsThirtyTwo)
{
    fEstPrnt *w = OpenList();
    auto *title = w->findChild<QComboBox *>(S("cmbTitle"));
    const QString full = QString(32, QChar(0x3042));
    title->setEditText(full);
    EXPECT_EQ(title->currentText(), full);
    title->setEditText(full + S("い"));
    EXPECT_EQ(title->currentText(), full);
    title->setEditText(S("a|b'c"));
    EXPECT_EQ(title->currentText(), S("abc"));
}

TEST_F(EstPrntWindowTest, AForbiddenCharacterTypedInsideTheTitleKeepsTheCaret)
{
    fEstPrnt *w = OpenList();
    QApplication::setActiveWindow(w);
    auto *title = w->findChild<QComboBox *>(S("cmbTitle"));
    QLineEdit *edit = title->lineEdit();
    title->setFocus();
    QTest::keyClicks(title, S("abcdef"));
    ASSERT_EQ(edit->text(), S("abcdef"));
    for (const char *key : {"|", "'", "["}) {
        edit->setCursorPosition(2);
        QTest::keyClicks(title, S(key));
        EXPECT_EQ(edit->text(), S("abcdef")) << key;
        // Where the caret stood after the key, not at the end.
        EXPECT_EQ(edit->cursorPosition(), 3) << key;
    }
    // At the end the caret stays at the end of the shorter text.
    edit->setCursorPosition(6);
    QTest::keyClicks(title, S("|"));
    EXPECT_EQ(edit->text(), S("abcdef"));
    EXPECT_EQ(edit->cursorPosition(), 6);
}

TEST_F(EstPrntWindowTest, DownArrowOpensThePageCountsListAndEveryListShowsSixteenRows)
{
    fEstPrnt *w = OpenList();
    QApplication::setActiveWindow(w);
    QTest::mouseClick(Ribbon(w, S("OptPrint(1)")), Qt::LeftButton);
    auto *nuki = w->findChild<QComboBox *>(S("ComNuki"));
    ASSERT_TRUE(nuki->isVisible());
    ASSERT_EQ(nuki->currentText(), S("1"));
    nuki->setFocus();
    QTest::keyClick(nuki, Qt::Key_Down);
    EXPECT_EQ(nuki->currentText(), S("1"));
    EXPECT_TRUE(nuki->view()->isVisible());
    nuki->hidePopup();
    const QList<QComboBox *> combos = w->findChildren<QComboBox *>();
    EXPECT_EQ(combos.size(), 7);
    for (QComboBox *c : combos)
        EXPECT_EQ(c->maxVisibleItems(), 16) << c->objectName().toStdString();
}

TEST_F(EstPrntWindowTest, ThePrintTitleTakesThePanesWidth)
{
    fEstPrnt *w = OpenList();
    QCoreApplication::processEvents();
    const auto *title = w->findChild<QComboBox *>(S("cmbTitle"));
    const auto *paper = w->findChild<QComboBox *>(S("CombPaperSize"));
    EXPECT_GE(title->width(), paper->width());
}

TEST_F(EstPrntWindowTest, HeaderClicksRecordTheSort)
{
    gMastSortSettings[5].Items = S("物件名");
    gMastSortSettings[5].Order = S("DESC");
    fEstPrnt *w = OpenList();
    // The grid's deferred work (the whole order read after the first screen) is done before the clicks, as it
    // would be on a machine of any speed by the time a user clicks.
    QCoreApplication::processEvents();
    cGridView *grid = Grid(w);
    const int col = grid->ColIndex(S("価格"));
    ASSERT_GT(col, 0);
    QStringList seen;
    const auto clickHeader = [&](int c) { ClickHeader(grid, c); };
    for (int i = 0; i < 3; ++i) {
        clickHeader(col);
        seen << gMastSortSettings[5].Items + u' ' + gMastSortSettings[5].Order;
    }
    EXPECT_TRUE(TestSupport::SameList(seen, {S("価格 ASC"), S("価格 DESC"), S("価格 ASC")}));
    clickHeader(1);
    EXPECT_EQ(gMastSortSettings[5].Items, S("価格"));
    // Closing puts the sort columns back as they were when the window opened.
    w->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(gMastSortSettings[5].Items, S("物件名"));
    EXPECT_EQ(gMastSortSettings[5].Order, S("DESC"));
}

// CSV取込 hides the window and opens the import window on the list kind shown; オーナー出力 of the broker list writes
// the owners; the paper chosen reloads the pattern list of that paper.
TEST_F(EstPrntWindowTest, ImportOwnerExportAndPaperByTheirControls)
{
    struct RecordingImport : ICsvGet
    {
        void Open(ICsvGetCaller *, int listKind) override { kinds << listKind; }
        QList<int> kinds;
    } import;
    ListNeighbours().csvGet = &import;
    ASSERT_TRUE(QDir().mkpath(TestSupport::AppDir() + S("B_system")));
    cPrivateProfile ini;
    ini.SetFileName(SysFile::SysDatFile());
    ini.SetSectionName(S("OutPutCSV"));
    ini.SetKeyName(S("OwnerOutPut"));
    ini.SetString(S("1"));
    ASSERT_EQ(ini.GetInteger(), 1);
    cDatabase db(MainDb::Acquire());
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者名フリガナ) VALUES (9, 4, '大家', 'オオヤ')"));
    db.Execute(S("INSERT INTO 一覧表マスタ (区分, 種別, 印刷モード, パターン, パターン名, 設定項目, 設定項目表示名, "
                 "設定項目幅, 設定項目位置) VALUES (0, 5, 0, 2, '別', '物件番号', '番号', '10', '1')"));
    fEstPrnt *w = OpenList();

    auto *paper = w->findChild<QComboBox *>(S("CombPaperSize"));
    auto *patterns = w->findChild<QComboBox *>(S("CombPattern"));
    ASSERT_EQ(patterns->currentText(), S("標準"));
    TestSupport::chooseInList(paper, S("Ｂ４"));
    EXPECT_EQ(patterns->currentText(), S("デフォルト"));
    TestSupport::chooseInList(paper, S("Ａ４"));
    EXPECT_EQ(patterns->currentText(), S("標準"));
    // The pattern chosen is the one printed: 別 has the number column alone.
    TestSupport::chooseInList(patterns, S("別"));
    TestSupport::click(w, "pbPreView");
    EXPECT_EQ(gListReportContext.PrintItems.size(), 1);

    ClickRibbon(w, "OptPrint(6)");
    auto *owners = w->findChild<QPushButton *>(S("cmdOwnerOutPut"));
    ASSERT_TRUE(owners->isVisible());
    const QString path = TestSupport::AppDir() + S("owners.csv");
    TestSupport::Script().ExpectText(S("ＣＳＶファイルを保存"), path);
    QTest::mouseClick(owners, Qt::LeftButton);
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    EXPECT_TRUE(Cp932::Decode(TestSupport::ReadBytes(path)).contains(S("大家")));

    ClickRibbon(w, "OptPrint(0)");
    TestSupport::click(w, "pbCsvIn");
    EXPECT_EQ(import.kinds, QList<int>{0});
    EXPECT_FALSE(w->isVisible());
    ListNeighbours().csvGet = nullptr;
}

TEST_F(EstPrntWindowTest, ResetReloadsTheListInItsDefaultSort)
{
    fEstPrnt *w = OpenList();
    QCoreApplication::processEvents();
    cGridView *grid = Grid(w);
    ClickHeader(grid, grid->ColIndex(S("価格")));
    ASSERT_EQ(gMastSortSettings[5].Items, S("価格"));
    cDatabase db(MainDb::Acquire());
    ListFixture::AddListedProperty(db, 16, 0, 0, 1600);
    TestSupport::click(w, "pbReset");
    EXPECT_EQ(gMastSortSettings[5].Items, S("沿線番号,駅番号,価格,バス,徒歩,物件番号"));
    EXPECT_EQ(gMastSortSettings[5].Order, S("ASC"));
    EXPECT_EQ(Text(w, "pnlCount"), S("11件"));
    // The broker list reloads as well.
    ClickRibbon(w, "OptPrint(6)");
    EXPECT_EQ(Text(w, "pnlCount"), S("0社"));
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (1, 1, '業者')"));
    TestSupport::click(w, "pbReset");
    EXPECT_EQ(Text(w, "pnlCount"), S("1社"));
    EXPECT_EQ(Text(w, "SSPanel2"), S("1社"));
}

// Enter on a button reached by Tab runs it as a click does: リセット reads the list again, 閉じる closes.
TEST_F(EstPrntWindowTest, EnterOnAButtonReachedByTabRunsIt)
{
    fEstPrnt *w = OpenList();
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const auto enterOn = [w](const char *name) {
        ASSERT_TRUE(
            TestSupport::EnterByTab(w->findChild<QWidget *>(S("VSFlexGrid1")), w->findChild<QPushButton *>(S(name))))
            << name;
    };
    cDatabase db(MainDb::Acquire());
    ListFixture::AddListedProperty(db, 16, 0, 0, 1600);
    enterOn("pbReset");
    EXPECT_EQ(Text(w, "pnlCount"), S("11件"));
    enterOn("pbClose");
    EXPECT_TRUE(cSingleWindow<fEstPrnt>::Existing() == nullptr || !w->isVisible());
}

TEST_F(EstPrntWindowTest, AListOfAnotherKindStartsAtItsFirstColumn)
{
    fEstPrnt *w = OpenList();
    QCoreApplication::processEvents();
    cGridView *grid = Grid(w);
    QScrollBar *bar = grid->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    const int first = grid->LeftCol();
    grid->SetLeftCol(first + 3);
    ASSERT_GT(bar->value(), 0);
    QTest::mouseClick(Ribbon(w, S("OptPrint(6)")), Qt::LeftButton);
    EXPECT_EQ(bar->value(), 0) << "業者一覧";
    ASSERT_GT(bar->maximum(), 0);
    grid->SetLeftCol(grid->LeftCol() + 2);
    ASSERT_GT(bar->value(), 0);
    QTest::mouseClick(Ribbon(w, S("OptPrint(0)")), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->value(), 0) << "物件一覧";
    // The same list read again keeps its place.
    grid->SetLeftCol(first + 3);
    const int kept = bar->value();
    ASSERT_GT(kept, 0);
    QTest::mouseClick(w->findChild<QPushButton *>(S("pbReset")), Qt::LeftButton);
    EXPECT_EQ(bar->value(), kept);
}

// The header's menu offers the alignments, ticked by the column's, and the column commands; over the header the
// pointer is the down arrow, over its dividers the resize pointer.
TEST_F(EstPrntWindowTest, TheHeaderMenuHasItsCommandsAndTheHeaderTheDownArrow)
{
    fEstPrnt *w = cSingleWindow<fEstPrnt>::Open();
    cGridView *grid = Grid(w);
    QHeaderView *header = grid->horizontalHeader();
    const int col = grid->ColIndex(S("価格"));
    ASSERT_GT(col, 1);
    const int logical = grid->LogicalOf(col);
    const QPoint at(header->sectionViewportPosition(logical) + 5, header->height() / 2);
    EXPECT_EQ(TestSupport::PopupMenuAt(header->viewport(), at, S("右寄せ")),
              (QStringList{S("左寄せ"), S("中央寄せ"), S("右寄せ"), S("✓自動"), S("-"), S("固定列にする"),
                           S("列幅を最適化"), S("全ての列幅を最適化")}));
    EXPECT_EQ(grid->ColAlignment(col), 7);
    EXPECT_EQ(TestSupport::PopupMenuAt(header->viewport(), at).value(2), S("✓右寄せ"));
    // 全ての列幅を最適化 fits every column, the one under the menu and the others.
    const int other = grid->ColIndex(S("物件番号"));
    grid->SetColWidth(col, 15);
    grid->SetColWidth(other, 15);
    TestSupport::PopupMenuAt(header->viewport(), at, S("全ての列幅を最適化"));
    EXPECT_GT(grid->ColWidth(col), 15);
    EXPECT_GT(grid->ColWidth(other), 15);

    EXPECT_EQ(TestSupport::PointersAlongHeader(header, logical),
              (QList<Qt::CursorShape>{Qt::BitmapCursor, Qt::SplitHCursor, Qt::BitmapCursor}));
}

// 広告可, HP公開 and ポータル公開 show as ticks, not as the stored -1 and 0.
TEST_F(EstPrntWindowTest, PublicationSwitchesShowAsTicks)
{
    cDatabase db(MainDb::Acquire());
    db.Execute(S("UPDATE B_物件 SET 広告可=0, HP公開=0, ポータル公開=0"));
    db.Execute(S("UPDATE B_物件 SET 広告可=-1, HP公開=-1, ポータル公開=-1 WHERE 物件番号=1"));
    gCurrentSyubetu = 0;
    fEstPrnt *w = cSingleWindow<fEstPrnt>::Open();
    cGridView *grid = Grid(w);
    const int no = grid->ColIndex(S("物件番号"));
    ASSERT_GT(grid->Rows(), 2);
    for (const char *column : {"広告可", "HP公開", "ポータル公開"}) {
        SCOPED_TRACE(column);
        const int col = grid->ColIndex(S(column));
        ASSERT_GT(col, 0);
        for (int row = 1; row <= 2; ++row) {
            const QModelIndex cell = grid->model()->index(row - 1, grid->LogicalOf(col));
            const bool ticked = grid->TextMatrix(row, no) == S("1");
            EXPECT_EQ(cell.data(Qt::CheckStateRole), QVariant(ticked ? Qt::Checked : Qt::Unchecked));
            EXPECT_FALSE(cell.data(Qt::DisplayRole).isValid());
        }
    }
}

TEST_F(EstPrntWindowTest, OnlyTheSelectionColumnFrozenStoresNone)
{
    ASSERT_TRUE(QDir().mkpath(TestSupport::AppDir() + S("B_system")));
    fEstPrnt *w = OpenList();
    cGridView *grid = Grid(w);
    ASSERT_EQ(grid->FrozenCols(), 1);
    // A column resized by the user saves the layout of the kind shown.
    grid->horizontalHeader()->resizeSection(grid->LogicalOf(grid->ColIndex(S("価格"))), 120);
    cPrivateProfile ini;
    ini.SetFileName(mVSFlex::LayoutFile(S("B5"), false));
    ini.SetSectionName(S("Bukken5"));
    ini.SetKeyName(S("FrozenCol"));
    ini.SetDefault(-1);
    EXPECT_EQ(ini.GetInteger(), 0);
}

// A column fitted from the header menu and a column moved, the window closed by 閉じる and opened again: the list
// shows its columns in the order and widths it was closed with, each time, the property list and the broker list.
TEST_F(EstPrntWindowTest, AReopenedListShowsTheColumnsAsTheyWereLeft)
{
    ASSERT_TRUE(QDir().mkpath(TestSupport::AppDir() + S("B_system")));
    cDatabase db(MainDb::Acquire());
    for (int no : {1, 2, 3})
        db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者名フリガナ) VALUES (?, 1, ?, ?)"),
                   {no, S("業者") + QString::number(no), S("ギョウシャ") + QString::number(no)});
    struct Case
    {
        const char *name, *ribbon, *fitted;
    };
    for (const Case &c : {Case{"land", nullptr, "価格"}, Case{"brokers", "OptPrint(6)", "業者名"}}) {
        SCOPED_TRACE(c.name);
        gCurrentSyubetu = 0;
        const auto open = [&] {
            fEstPrnt *w = OpenList();
            if (c.ribbon)
                ClickRibbon(w, c.ribbon);
            QCoreApplication::processEvents();
            return w;
        };
        // The columns in their order, each shown one with its width; 選択 leads.
        const auto shown = [](cGridView *grid) {
            QStringList columns;
            for (int col = 1; col < grid->Cols(); ++col)
                columns << grid->ColKey(col) +
                               (grid->ColHidden(col) ? QString() : u'=' + QString::number(grid->ColWidth(col)));
            return columns.join(u',').toStdString();
        };
        fEstPrnt *w = open();
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            cGridView *grid = Grid(w);
            ASSERT_GT(grid->Rows(), 1);
            ASSERT_EQ(grid->ColKey(1), S("選択"));
            QHeaderView *header = grid->horizontalHeader();
            const int logical = grid->LogicalOf(grid->ColIndex(S(c.fitted)));
            ASSERT_GE(logical, 0);
            grid->SetColWidth(grid->ColIndex(S(c.fitted)), 150);
            grid->ShowCell(1, grid->ColIndex(S(c.fitted)));
            TestSupport::PopupMenuAt(header->viewport(),
                                     QPoint(header->sectionViewportPosition(logical) + 3, header->height() / 2),
                                     S("列幅を最適化"));
            ASSERT_GT(grid->ColWidth(grid->ColIndex(S(c.fitted))), 150);
            // The last column dragged to the third place, then the fitted one to the end.
            header->moveSection(header->count() - 1, 2);
            header->moveSection(header->visualIndex(logical), header->count() - 1);
            const std::string left = shown(grid);
            ASSERT_EQ(grid->ColKey(grid->Cols() - 1), S(c.fitted));
            TestSupport::click(w, "pbClose");
            QCoreApplication::processEvents();
            ASSERT_EQ(cSingleWindow<fEstPrnt>::Existing(), nullptr);
            w = open();
            EXPECT_EQ(shown(Grid(w)), left);
        }
        w->close();
        QCoreApplication::processEvents();
    }
}

// The broker list read into the grid the property list left takes none of that list's widths or hidden columns:
// its 選択 column shows, and with no layout stored yet every broker column is shown at the one default width, and
// that is what is stored.
TEST_F(EstPrntWindowTest, TheBrokerListTakesNoWidthOrHiddenColumnFromThePropertyList)
{
    ASSERT_TRUE(QDir().mkpath(TestSupport::AppDir() + S("B_system")));
    gCurrentSyubetu = 0;
    fEstPrnt *w = OpenList();
    QCoreApplication::processEvents();
    cGridView *grid = Grid(w);
    QHeaderView *header = grid->horizontalHeader();
    // The user narrows a property column by its divider; the land list hides some of its own.
    const int narrowed = grid->ColIndex(S("確認日"));
    ASSERT_GT(narrowed, 1);
    header->resizeSection(grid->LogicalOf(narrowed), 30);
    ClickRibbon(w, "OptPrint(6)");
    QCoreApplication::processEvents();
    ASSERT_EQ(grid->ColKey(2), S("業者No"));
    ASSERT_EQ(grid->ColKey(1), S("選択"));
    EXPECT_FALSE(grid->ColHidden(1));
    const int width = grid->ColWidth(2);
    QStringList odd;
    for (int col = 2; col < grid->Cols(); ++col)
        if (grid->ColKey(col) != S("業者種別") && (grid->ColHidden(col) || grid->ColWidth(col) != width))
            odd << grid->ColKey(col) + u'=' + QString::number(grid->ColHidden(col) ? -1 : grid->ColWidth(col));
    EXPECT_EQ(odd.join(u',').toStdString(), "");
    // A broker column widened by the user stores the list as it stands: the others at the default width.
    header->resizeSection(grid->LogicalOf(2), header->sectionSize(grid->LogicalOf(2)) + 40);
    const QStringList stored = IniFile::ReadSection(mVSFlex::LayoutFile(S("G"), false), S("GyosyaWidth"));
    EXPECT_GT(stored.size(), 10);
    for (const QString &line : stored) {
        if (!line.startsWith(S("業者No=")) && !line.startsWith(S("業者種別="))) {
            EXPECT_TRUE(line.endsWith(u'=' + QString::number(width))) << line.toStdString();
        }
    }
    // Back to a property list with no layout stored: its columns take none of the broker list's widths either.
    ASSERT_TRUE(QFile::remove(mVSFlex::LayoutFile(S("B0"), false)));
    ClickRibbon(w, "OptPrint(0)");
    QCoreApplication::processEvents();
    const QStringList hidden = mVSFlex::PropertyHiddenColumns(0, false, false);
    odd.clear();
    for (int col = 2; col < grid->Cols(); ++col)
        if (!hidden.contains(grid->ColKey(col)) && (grid->ColHidden(col) || grid->ColWidth(col) != width))
            odd << grid->ColKey(col) + u'=' + QString::number(grid->ColHidden(col) ? -1 : grid->ColWidth(col));
    EXPECT_EQ(odd.join(u',').toStdString(), "");
}

// A layout an earlier save wrote with 選択 counted in at 1 is read one place forward, and the next save drops it.
TEST_F(EstPrntWindowTest, ALayoutStoredWithTheSelectionCountedInKeepsItsOrder)
{
    ASSERT_TRUE(QDir().mkpath(TestSupport::AppDir() + S("B_system")));
    const QString file = mVSFlex::LayoutFile(S("B0"), false);
    IniFile::WriteSection(file, S("Bukken0"), {S("選択=1"), S("価格=2"), S("物件番号=3")});
    gCurrentSyubetu = 0;
    fEstPrnt *w = OpenList();
    cGridView *grid = Grid(w);
    EXPECT_EQ(grid->ColIndex(S("価格")), 2);
    EXPECT_EQ(grid->ColIndex(S("物件番号")), 3);
    grid->horizontalHeader()->resizeSection(grid->LogicalOf(grid->ColIndex(S("価格"))), 120);
    const QStringList stored = IniFile::ReadSection(file, S("Bukken0"));
    EXPECT_FALSE(stored.contains(S("選択=1")));
    EXPECT_TRUE(stored.contains(S("価格=1")));
    EXPECT_TRUE(stored.contains(S("物件番号=2")));
}

TEST_F(EstPrntWindowTest, BrokerSearchStartsFromTheListAndItsNarrowedListIsPrinted)
{
    cDatabase db(MainDb::Acquire());
    for (int no : {1, 2, 3})
        db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者名フリガナ) VALUES (?, 1, ?, ?)"),
                   {no, S("業者") + QString::number(no), S("ギョウシャ") + QString::number(no)});
    db.Execute(S("DELETE FROM 一覧表マスタ"));
    db.Execute(S("INSERT INTO 一覧表マスタ (区分, 種別, 印刷モード, パターン, パターン名, 設定項目, 設定項目表示名, "
                 "設定項目幅, 設定項目位置) VALUES (6, 0, 0, 1, '業者', '業者名', '業者名', '10', '1')"));
    QString handed;
    int kind = 0;
    // The search as it hands back: the caller's grid reloaded with its narrowed list, ChkGet down, the count.
    ListWinNeighbours().showAgentSearch = [&](qint32, int brokerKind) {
        kind = brokerKind;
        handed = gGyosyaSelectQuery.Source;
        fEstPrnt *w = cSingleWindow<fEstPrnt>::Existing();
        gGyosyaSelectQuery.Source += S(" AND 業者No=?");
        gGyosyaSelectQuery.Params = {2};
        const long count = mQuery::LoadListGrid(gGyosyaSelectQuery, *w->ListGrid(), true, 6, 1);
        w->SetChkGetValue(true);
        w->ChkGet_Click(true);
        w->AgentSearchReturned(QString::number(count) + S("社"));
    };
    fEstPrnt *w = OpenList();
    ClickRibbon(w, "OptPrint(6)");
    EXPECT_EQ(Text(w, "pnlCount"), S("3社"));
    TestSupport::click(w, "pbKensaku");
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(handed, mListQueries::AgentListQuery(true).Query);
    EXPECT_EQ(gAgentListQuery.Query, handed + S(" AND 業者No=?"));
    EXPECT_EQ(gAgentListParams, QVariantList{2});
    EXPECT_EQ(Text(w, "pnlCount"), S("1社"));
    EXPECT_EQ(Text(w, "SSPanel2"), S("1社"));
    // The list the search handed back stores its layout without its selection column, as the broker master reads it.
    ASSERT_TRUE(QDir().mkpath(TestSupport::AppDir() + S("B_system")));
    cGridView *grid = Grid(w);
    grid->horizontalHeader()->resizeSection(grid->LogicalOf(grid->ColIndex(S("業者名"))), 120);
    const QStringList stored = IniFile::ReadSection(mVSFlex::LayoutFile(S("G"), false), S("Gyosya"));
    EXPECT_TRUE(stored.contains(S("FrozenCol=0")));
    EXPECT_TRUE(stored.contains(S("業者名=") + QString::number(grid->ColIndex(S("業者名")) - 1)));
    EXPECT_FALSE(stored.filter(S("選択=")).size());
    TestSupport::click(w, "pbPreView");
    ASSERT_EQ(report.opened.size(), 1);
    EXPECT_EQ(report.workRows, 1);
    ListWinNeighbours() = {};
}

TEST_F(EstPrntWindowTest, CsvExportWritesTheMarkedRowsOfTheSettingFilesColumns)
{
    gLoggingEnabled = true;
    const QString set = TestSupport::AppDir() + S("B_system/output/two.set");
    ASSERT_TRUE(QDir().mkpath(TestSupport::AppDir() + S("B_system/output")));
    ASSERT_TRUE(mCsvOutput::WriteSetFile(set, {1, 22}, 0));
    ASSERT_TRUE(mCsvOutput::SetRegulationsFile(S("B_物件"), set));
    gCurrentSyubetu = 0;
    fEstPrnt *w = OpenList();
    EXPECT_EQ(Text(w, "lblOutPutCSV"), S("two"));
    cGridView *grid = Grid(w);
    grid->GridModel()->SetCell(1, grid->LogicalOf(1), false); // the second row unmarked
    const QString path = TestSupport::AppDir() + S("out/list.csv");
    QDir().mkpath(TestSupport::AppDir() + S("out"));
    TestSupport::Script().Expect(S("物件一覧をＣＳＶファイルに出力します。"), Mb::OK);
    TestSupport::Script().ExpectText(S("ＣＳＶファイルを保存"), path);
    TestSupport::click(w, "pbCsvEx");
    const QStringList lines = Cp932::Decode(TestSupport::ReadBytes(path)).split(S("\r\n"));
    EXPECT_EQ(lines, (QStringList{S("\"物件番号\",\"物件名\""), S("\"1\",\"物件1\""), QString()}));
    EXPECT_EQ(TestSupport::LogRows(), QStringList{S("ＣＳＶ出力|一覧表印刷|list.csv")});
    // A name given with another extension keeps it.
    TestSupport::Script().Expect(S("物件一覧をＣＳＶファイルに出力します。"), Mb::OK);
    TestSupport::Script().ExpectText(S("ＣＳＶファイルを保存"), TestSupport::AppDir() + S("out/list.dat"));
    TestSupport::click(w, "pbCsvEx");
    EXPECT_EQ(Cp932::Decode(TestSupport::ReadBytes(TestSupport::AppDir() + S("out/list.dat"))).split(S("\r\n")), lines);
    EXPECT_FALSE(QFile::exists(TestSupport::AppDir() + S("out/list.dat.csv")));
    EXPECT_EQ(TestSupport::LogRows().value(1), S("ＣＳＶ出力|一覧表印刷|list.dat"));

    // A target under a plain file: the writer's message, no file, no log row.
    TestSupport::WriteBytes(TestSupport::AppDir() + S("plain"), "x");
    TestSupport::Script().Expect(S("物件一覧をＣＳＶファイルに出力します。"), Mb::OK);
    TestSupport::Script().ExpectText(S("ＣＳＶファイルを保存"), TestSupport::AppDir() + S("plain/list.csv"));
    TestSupport::Script().Expect(S("Csv出力中に予期せぬエラーが発生しました。"), Mb::OK);
    TestSupport::click(w, "pbCsvEx");
    EXPECT_FALSE(QFile::exists(TestSupport::AppDir() + S("plain/list.csv")));
    EXPECT_EQ(TestSupport::LogRows().size(), 2);
    EXPECT_EQ(TestSupport::Script().History().value(TestSupport::Script().History().size() - 1).title,
              S("Csv出力エラー"));
}

TEST_F(EstPrntWindowTest, CsvExportWithoutASettingFile)
{
    gCurrentSyubetu = 0;
    fEstPrnt *w = OpenList();
    // 物件一覧 is refused; 抜取表 writes every field of the property list.
    TestSupport::Script().Expect(S("CSV出力設定が未設定です。"), Mb::OK);
    TestSupport::click(w, "pbCsvEx");
    EXPECT_EQ(TestSupport::Script().History().value(TestSupport::Script().History().size() - 1).title,
              S("CSV出力設定未設定"));
    ClickRibbon(w, "OptPrint(1)");
    const QString path = TestSupport::AppDir() + S("sheet.csv");
    TestSupport::Script().Expect(S("抜取表をＣＳＶファイルに出力します。"), Mb::OK);
    TestSupport::Script().ExpectText(S("ＣＳＶファイルを保存"), path);
    TestSupport::click(w, "pbCsvEx");
    const QStringList lines = Cp932::Decode(TestSupport::ReadBytes(path)).split(S("\r\n"));
    ASSERT_EQ(lines.size(), 4); // header, two rows of 土地 (class 0), the last line end
    EXPECT_EQ(lines[0].count(S("\",\"")), 180);
    EXPECT_TRUE(lines[0].startsWith(S("\"物件分類\",\"物件番号\",")));
    // 業者別一覧 in the broker order, the same columns.
    ClickRibbon(w, "OptPrint(2)");
    const QString byBroker = TestSupport::AppDir() + S("broker.csv");
    TestSupport::Script().Expect(S("業者別一覧をＣＳＶファイルに出力します。"), Mb::OK);
    TestSupport::Script().ExpectText(S("ＣＳＶファイルを保存"), byBroker);
    TestSupport::click(w, "pbCsvEx");
    EXPECT_EQ(Cp932::Decode(TestSupport::ReadBytes(byBroker)).split(S("\r\n")).size(), 4);
    // In the listing brokers' kana, which the list does not carry: 3 (ア) before 1 (イ).
    cDatabase db(MainDb::Acquire());
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者名フリガナ) VALUES (7, 1, '乙', 'イ'), (8, 1, "
                 "'甲', 'ア')"));
    db.Execute(S("UPDATE B_物件 SET 元付業者No = CASE 物件番号 WHEN 1 THEN 7 ELSE 8 END"));
    TestSupport::chooseInList(w->findChild<QComboBox *>(S("ComGyosya")), S("フリガナ"));
    TestSupport::Script().Expect(S("業者別一覧をＣＳＶファイルに出力します。"), Mb::OK);
    TestSupport::Script().ExpectText(S("ＣＳＶファイルを保存"), byBroker);
    TestSupport::click(w, "pbCsvEx");
    const QStringList byKana = Cp932::Decode(TestSupport::ReadBytes(byBroker)).split(S("\r\n"));
    ASSERT_EQ(byKana.size(), 4);
    EXPECT_TRUE(byKana[1].startsWith(S("\"0\",\"2\",")));
    EXPECT_TRUE(byKana[2].startsWith(S("\"0\",\"1\",")));
    // 降順 turns the broker order round.
    TestSupport::chooseInList(w->findChild<QComboBox *>(S("CombSortMode")), S("降順"));
    TestSupport::Script().Expect(S("業者別一覧をＣＳＶファイルに出力します。"), Mb::OK);
    TestSupport::Script().ExpectText(S("ＣＳＶファイルを保存"), byBroker);
    TestSupport::click(w, "pbCsvEx");
    const QStringList descending = Cp932::Decode(TestSupport::ReadBytes(byBroker)).split(S("\r\n"));
    ASSERT_EQ(descending.size(), 4);
    EXPECT_TRUE(descending[1].startsWith(S("\"0\",\"1\",")));
    // No side files beside an export of 抜取表 or 業者別一覧.
    EXPECT_FALSE(QDir(TestSupport::AppDir() + S("B_Output")).exists() &&
                 !QDir(TestSupport::AppDir() + S("B_Output")).entryList({S("*マスタ.csv")}).isEmpty());
}

TEST_F(EstPrntWindowTest, ZandorStartsWithoutDataOrWithTheMarkedBrokers)
{
    gLoggingEnabled = true;
    ASSERT_TRUE(QDir().mkpath(TestSupport::AppDir() + S("B_system")));
    const QString root = TestSupport::AppDir() + S("zandor");
    TestSupport::WriteBytes(root + S("/Zandor"), "#!/bin/sh\n");
    cRegistry reg;
    reg.SetRegKey(cRegistry::HKEY_LOCAL_MACHINE);
    reg.SetSubKey(S("SOFTWARE\\Corvane\\Zandor"));
    reg.SetValueName(S("InstallRoot"));
    reg.SetSetValue(root);
    reg.SetSubKey(); // creates the key
    ASSERT_EQ(reg.SetString(), 0);
    QStringList started;
    ListWinNeighbours().startProgram = [&](const QString &program, const QStringList &args) {
        started << (QStringList{program} + args).join(u' ');
        return true;
    };
    fEstPrnt *w = OpenList();
    ClickRibbon(w, "OptPrint(6)");
    EXPECT_TRUE(w->findChild<QPushButton *>(S("pbZandor"))->isVisible());
    // No broker listed: No starts nothing, Yes starts Zandor alone.
    TestSupport::Script().Expect(S("データの受渡しをせずにTavro-Zandorを起動しますか？"), Mb::No);
    TestSupport::click(w, "pbZandor");
    EXPECT_TRUE(started.isEmpty());
    TestSupport::Script().Expect(S("データの受渡しをせずにTavro-Zandorを起動しますか？"), Mb::Yes);
    TestSupport::click(w, "pbZandor");
    EXPECT_EQ(TestSupport::Script().History().value(TestSupport::Script().History().size() - 1).title,
              S("出力データ０件"));
    EXPECT_EQ(started, QStringList{root + S("/Zandor")});

    cDatabase db(MainDb::Acquire());
    for (int no : {1, 2})
        db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者名フリガナ) VALUES (?, 2, ?, ?)"),
                   {no, S("客付") + QString::number(no), S("キャク") + QString::number(no)});
    ClickRibbon(w, "rbGyousya(1)");
    cGridView *grid = Grid(w);
    grid->GridModel()->SetCell(0, grid->LogicalOf(1), false);
    TestSupport::Script().Expect(S("受渡しデータを出力しTavro-Zandorを起動します。"), Mb::OK);
    TestSupport::click(w, "pbZandor");
    const QString file = TestSupport::AppDir() + S("B_Temp/Zandor.csv");
    ASSERT_EQ(started.size(), 2);
    EXPECT_EQ(started.last(), root + S("/Zandor -r ") + file);
    // Without Zandor.setPG every column of the client broker list; the marked broker only.
    const QStringList lines = Cp932::Decode(TestSupport::ReadBytes(file)).split(S("\r\n"));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].count(S("\",\"")), 23);
    EXPECT_TRUE(lines[1].startsWith(S("\"2\",\"2\",\"客付2\",")));
    EXPECT_EQ(TestSupport::LogRows(), QStringList{S("Zandor起動|一覧表印刷|") + file});
    // Back to the listing brokers, of which there are none.
    ClickRibbon(w, "rbGyousya(0)");
    EXPECT_FALSE(Ribbon(w, S("rbGyousya(1)"))->Value());
    EXPECT_EQ(Text(w, "pnlCount"), S("0社"));
}

TEST_F(EstPrntWindowTest, OxleyHandsTheAcceptedPropertiesToItsConverter)
{
    gLoggingEnabled = true;
    const QString root = TestSupport::AppDir() + S("oxley");
    ASSERT_TRUE(QDir().mkpath(root));
    Install("Oxley", root);
    QStringList started;
    ListWinNeighbours().startProgram = [&](const QString &program, const QStringList &args) {
        started << (QStringList{program} + args).join(u' ');
        return true;
    };
    cDatabase db(MainDb::Acquire());
    // 土地: 1 published, 2 not on the home page, 3 商談中.
    db.Execute(S("UPDATE B_物件 SET HP公開=-1, 公開オプション=0, バス=0"));
    db.Execute(S("UPDATE B_物件 SET HP公開=0 WHERE 物件番号=2"));
    gCurrentSyubetu = 0;
    fEstPrnt *w = OpenList();
    EXPECT_TRUE(w->findChild<QPushButton *>(S("pbOxley"))->isVisible());
    EXPECT_EQ(w->OxleyColumnList(), mHandOff::BuildOxleyColumnList());

    // Without db/OxleyDB.mdb: only B_Oxley.csv, of the accepted row, and the converter on it.
    TestSupport::Script().Expect(S("Tavro-Oxley用のＣＳＶファイルを出力します。"), Mb::OK);
    TestSupport::click(w, "pbOxley");
    const QString file = root + S("/tavrocsv/B_Oxley.csv");
    EXPECT_EQ(started, QStringList{root + S("/OxleyConv 売買版 ") + file + S(" /ac:0")});
    const QStringList lines = Lines(file);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], mCsvOutput::Line(mHandOff::OxleyColumns()));
    EXPECT_TRUE(lines[1].startsWith(S("\"1\",\"0\",\"100\",")));
    EXPECT_TRUE(lines[1].contains(S("\"B\",\"Version1.14\"")));
    EXPECT_EQ(w->CountCheckedRows(), 1); // the refused rows lost their marks
    EXPECT_EQ(TestSupport::LogRows(), QStringList{S("Oxley起動|一覧表印刷|") + file});
    EXPECT_TRUE(QDir(root + S("/tavrocsv/delbukken")).isEmpty());

    // With OxleyDB.mdb: RECORD_TABLE3's withdrawal file; a deleted property always gets its row. Oxley takes its
    // lock while the files are written: they stay, the converter is not started.
    db.Execute(S("INSERT INTO 物件削除履歴 (物件番号, 削除日) VALUES (99, '2020/01/01')"));
    TestSupport::WriteBytes(root + S("/db/OxleyDB.mdb"), "mdb");
    FakeAccessReader::tables = {
        ListFixture::UploadTable(S("RECORD_TABLE3"), {{99, QDateTime(QDate(2099, 1, 1), QTime()), 2}})};
    LockingReader::lockFile = root + S("/Oxley_LockFile.xml");
    AccessReader::SetFactory([] { return std::make_unique<LockingReader>(); });
    w->SelectAllRows();
    TestSupport::Script().Expect(S("Tavro-Oxley用のＣＳＶファイルを出力します。"), Mb::OK);
    TestSupport::Script().Expect(S("出力終了後、直接ソフトを起動してください。"), Mb::OK);
    TestSupport::click(w, "pbOxley");
    AccessReader::SetFactory({});
    FakeAccessReader::tables.clear();
    LockingReader::lockFile.clear();
    EXPECT_EQ(TestSupport::Script().History().value(TestSupport::Script().History().size() - 1).title,
              S("Tavro-Oxley 連携ソフト 出力中"));
    EXPECT_EQ(started.size(), 1);
    EXPECT_EQ(TestSupport::LogRows().size(), 1);
    EXPECT_EQ(Lines(file).size(), 2);
    const QStringList withdrawn = Lines(root + S("/tavrocsv/delbukken/B_OxleyDel3.csv"));
    ASSERT_EQ(withdrawn.size(), 2);
    EXPECT_EQ(withdrawn[1], mCsvOutput::Line(mHandOff::OxleyDeleteRow(99)));

    // The lock held: nothing is asked or written.
    QFile::remove(file);
    TestSupport::Script().Expect(S("連携ソフト側が出力中の場合、CSVデータを出力する事はできません。"), Mb::OK);
    TestSupport::click(w, "pbOxley");
    EXPECT_FALSE(QFile::exists(file));
    // A lock file without LockTime: the error message before anything is written.
    TestSupport::WriteBytes(root + S("/Oxley_LockFile.xml"), "<Lock/>");
    TestSupport::Script().Expect(S("ErrNo：13"), Mb::OK);
    TestSupport::click(w, "pbOxley");
    EXPECT_EQ(TestSupport::Script().History().value(TestSupport::Script().History().size() - 1).title, S("エラー情報"));
    EXPECT_FALSE(QFile::exists(file));

    // A hand-off folder that cannot be made: the file goes below B_Temp and the converter gets that path.
    QFile::remove(root + S("/Oxley_LockFile.xml"));
    QFile::remove(root + S("/db/OxleyDB.mdb"));
    ASSERT_TRUE(QDir(root + S("/tavrocsv")).removeRecursively());
    TestSupport::WriteBytes(root + S("/tavrocsv"), "plain");
    TestSupport::Script().Expect(S("Tavro-Oxley用のＣＳＶファイルを出力します。"), Mb::OK);
    TestSupport::click(w, "pbOxley");
    const QString temp = TestSupport::AppDir() + S("B_Temp/tavrocsv/B_Oxley.csv");
    EXPECT_EQ(Lines(temp).size(), 2);
    EXPECT_EQ(started.last(), root + S("/OxleyConv 売買版 ") + temp + S(" /ac:0"));
}

TEST_F(EstPrntWindowTest, HulvekExportsTheFullFileAndTheChangesSinceTheUpload)
{
    gLoggingEnabled = true;
    const QString app = TestSupport::AppDir();
    ASSERT_TRUE(QDir().mkpath(app + S("B_system")));
    TestSupport::WriteBytes(app + S("HulvekPortal"), "#!/bin/sh\n");
    TestSupport::WriteBytes(mShellTv::PortalDatabasePath(), "mdb");
    AccessTable login;
    login.name = S("MST_LOGIN_ACCOUNT");
    login.columns = {{S("USER_NAME"), AccessColumn::Text}};
    login.rows = {{S("office")}};
    const QDateTime upload(QDate(2025, 1, 10), QTime(9, 0));
    // 2 was uploaded and edited since; unmarked below, still 通常, HP公開 -1, 公開オプション 0.
    FakeAccessReader::tables = {login, ListFixture::UploadTable(S("RECORD_TABLE"), {{2, upload, 2}})};
    AccessReader::SetFactory([] { return std::make_unique<FakeAccessReader>(); });
    QStringList started;
    ListWinNeighbours().startProgram = [&](const QString &program, const QStringList &args) {
        started << (QStringList{program} + args).join(u' ');
        return true;
    };
    cDatabase db(MainDb::Acquire());
    db.Execute(S("UPDATE B_物件 SET HP公開=-1, 公開オプション=0, ポータル公開=-1, 編集日='2025/01/20'"));
    cPrivateProfile notice;
    notice.SetFileName(SysFile::SysDatFile());
    notice.SetSectionName(S("HulvekSet"));
    notice.SetKeyName(S("HulvekDispMsg"));
    ASSERT_TRUE(notice.SetString(S("0")));
    gCurrentSyubetu = 0;
    fEstPrnt *w = OpenList();
    EXPECT_TRUE(w->findChild<QPushButton *>(S("pbHulvek"))->isVisible());
    cGridView *grid = Grid(w);
    grid->GridModel()->SetCell(1, grid->LogicalOf(1), false); // 2 unmarked
    TestSupport::Script().Expect(S("物件データの出力を行います。よろしいですか？"), Mb::OK);
    TestSupport::click(w, "pbHulvek");
    const QString full = app + S("hulvek/B_HulvekPortal.csv");
    EXPECT_EQ(started, QStringList{app + S("HulvekPortal be ") + full});
    const QStringList lines = Lines(full);
    ASSERT_EQ(lines.size(), 2); // 1 only: 3 is 商談中
    EXPECT_TRUE(lines[1].startsWith(S("\"1\",")));
    const QString header = mCsvOutput::Line(mHandOff::HulvekColumns());
    EXPECT_EQ(Lines(app + S("hulvek/updbukken/HulvekUpdate.csv")), QStringList{header});
    EXPECT_FALSE(QFile::exists(app + S("hulvek/updbukken/HulvekDel.csv")));
    EXPECT_EQ(TestSupport::LogRows(), QStringList{S("HulvekPortal起動|一覧表印刷|") + full});
    EXPECT_EQ(notice.GetString(), S("1"));

    // Without hulvek/ the full file cannot be written: the export stops after the writer's message.
    ASSERT_TRUE(QDir(app + S("hulvek")).removeRecursively());
    ASSERT_TRUE(notice.SetString(S("0")));
    w->SelectAllRows();
    TestSupport::Script().Expect(S("物件データの出力を行います。よろしいですか？"), Mb::OK);
    TestSupport::Script().Expect(S("Csv出力中に予期せぬエラーが発生しました。"), Mb::OK);
    TestSupport::click(w, "pbHulvek");
    AccessReader::SetFactory({});
    FakeAccessReader::tables.clear();
    EXPECT_EQ(started.size(), 1);
    EXPECT_EQ(TestSupport::LogRows().size(), 1);
    EXPECT_EQ(notice.GetString(), S("0"));
    EXPECT_FALSE(QDir(app + S("hulvek")).exists());

    // Every marked row refused: the marks go and nothing is written.
    db.Execute(S("UPDATE B_物件 SET ポータル公開=0"));
    TestSupport::Script().Expect(S("物件データの出力を行います。よろしいですか？"), Mb::OK);
    TestSupport::Script().Expect(S("CSV出力するデータの選択欄にチェックを付けてください。"), Mb::OK);
    TestSupport::click(w, "pbHulvek");
    EXPECT_EQ(w->CountCheckedRows(), 0);
    EXPECT_EQ(started.size(), 1);
}

// The keyboard's path in each list kind: Tab goes round every control on screen, the list-kind and broker ribbons
// at their place before the kind's boxes and the select-all ribbon after the list, through the list and out of it
// again, and back to the first; Shift+Tab the other way.
TEST_F(EstPrntWindowTest, TabGoesRoundEveryControlOfEachListKind)
{
    fEstPrnt *w = OpenList();
    const QStringList kindRibbons{S("OptPrint(0)"), S("OptPrint(1)"), S("OptPrint(2)"), S("OptPrint(6)")};
    const QStringList brokerRibbons{S("rbGyousya(0)"), S("rbGyousya(1)")};
    const QStringList common{S("VSFlexGrid1"), S("ChkGet"),   S("CombPaperSize"), S("CombPattern"), S("cmbTitle"),
                             S("pbKensaku"),   S("pbReset"),  S("pbPreView"),     S("pbPrint"),     S("pbPrintSet"),
                             S("pbCsvEx"),     S("pbSetCSV"), S("pbCsvIn"),       S("pbClose")};
    const struct
    {
        const char *ribbon;
        QStringList first;
    } kinds[] = {{"OptPrint(0)", {S("CobSyubetu")}},
                 {"OptPrint(1)", {S("CobSyubetu"), S("ComNuki")}},
                 {"OptPrint(2)", {S("CobSyubetu"), S("ComGyosya"), S("CombSortMode")}},
                 {"OptPrint(6)", brokerRibbons},
                 {"rbGyousya(1)", brokerRibbons}};
    for (const auto &k : kinds) {
        SCOPED_TRACE(k.ribbon);
        QTest::mouseClick(Ribbon(w, S(k.ribbon)), Qt::LeftButton);
        const QStringList order = kindRibbons + k.first + common;
        QWidget *start = w->findChild<QWidget *>(order.first());
        const int n = int(order.size());
        EXPECT_TRUE(TestSupport::SameList(TestSupport::KeyPath(start, n, Qt::Key_Tab), order.mid(1) << order.first()));
        QStringList back = order.mid(1);
        std::reverse(back.begin(), back.end());
        EXPECT_TRUE(TestSupport::SameList(TestSupport::KeyPath(start, n, Qt::Key_Backtab, Qt::ShiftModifier),
                                          back << order.first()));
    }
}

// By the keys alone: Tab to a ribbon and Space chooses it as a click does, the list kind, the brokers and the
// select-all; Space on the list kind that is down leaves it down.
TEST_F(EstPrntWindowTest, SpaceOnARibbonReachedByTabChoosesAsAClickDoes)
{
    fEstPrnt *w = OpenList();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    Ribbon(w, S("OptPrint(0)"))->setFocus(Qt::TabFocusReason);
    const struct
    {
        Qt::Key key;
        int presses;
        const char *ribbon;
        int kind;
    } steps[] = {{Qt::Key_Tab, 1, "OptPrint(1)", 1},     {Qt::Key_Tab, 2, "OptPrint(6)", 6},
                 {Qt::Key_Tab, 2, "rbGyousya(1)", 7},    {Qt::Key_Backtab, 1, "rbGyousya(0)", 6},
                 {Qt::Key_Backtab, 3, "OptPrint(1)", 1}, {Qt::Key_Space, 0, "OptPrint(1)", 1}};
    for (const auto &s : steps) {
        SCOPED_TRACE(s.ribbon);
        const QStringList walked =
            TestSupport::KeyWalk(s.key, s.key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier, s.presses);
        ASSERT_EQ(TestSupport::FocusName().toStdString(), s.ribbon);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_TRUE(Ribbon(w, S(s.ribbon))->Value());
        EXPECT_EQ(w->GetFormatIndex(), s.kind);
    }
    EXPECT_EQ(Text(w, "sslbl"), S("抜取表を印刷します"));
    EXPECT_FALSE(Ribbon(w, S("OptPrint(0)"))->Value());
    // The select-all after the list, down with the list just loaded: Space clears every mark, and again marks
    // every row.
    Grid(w)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(Grid(w), Qt::Key_Tab);
    ASSERT_EQ(TestSupport::FocusName().toStdString(), "ChkGet");
    ASSERT_GT(Grid(w)->Rows(), 1);
    for (const bool all : {false, true}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_EQ(w->CountCheckedRows(), all ? Grid(w)->Rows() - 1 : 0);
        EXPECT_EQ(Ribbon(w, S("ChkGet"))->text(), all ? S("全解除") : S("全選択"));
    }
}

// A preview started from its focused button runs the report, and the kind box stepped by the arrow keys reloads the
// list, each with the window's frames off meanwhile: the focus is where the keys left it afterwards.
TEST_F(EstPrntWindowTest, TheFocusStaysThroughAKindChangeAndAPreviewStartedByTheKeys)
{
    fEstPrnt *w = OpenList();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    const struct
    {
        const char *control;
        Qt::Key key;
    } steps[] = {{"pbPreView", Qt::Key_Space}, {"CobSyubetu", Qt::Key_Up}};
    for (const auto &s : steps) {
        SCOPED_TRACE(s.control);
        w->findChild<QWidget *>(S(s.control))->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), s.key);
        EXPECT_EQ(TestSupport::FocusName().toStdString(), s.control);
    }
    EXPECT_EQ(gCurrentSyubetu, 4);
    EXPECT_EQ(report.opened.size(), 1);
}

// 削除 is offered for a title chosen from the history list, and not for the list's empty entry.
TEST_F(EstPrntWindowTest, ATitleChosenFromTheHistoryEnablesDelete)
{
    history.titles[1] = QStringList{S("春の物件"), S("秋の物件")};
    fEstPrnt *w = OpenList();
    auto *title = w->findChild<QComboBox *>(S("cmbTitle"));
    auto *remove = w->findChild<QPushButton *>(S("pbDelete"));
    ASSERT_FALSE(remove->isEnabled());
    const struct
    {
        const char *entry;
        bool enabled;
    } picks[] = {{"秋の物件", true}, {"", false}, {"春の物件", true}};
    for (const auto &p : picks) {
        TestSupport::chooseInList(title, S(p.entry));
        EXPECT_EQ(title->currentText(), S(p.entry));
        EXPECT_EQ(remove->isEnabled(), p.enabled) << p.entry;
    }
    TestSupport::Script().Expect(S("履歴 『 春の物件 』 を削除します。"), Mb::OK);
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(history.calls, QStringList{S("春の物件|1|2")});
    EXPECT_FALSE(remove->isEnabled());
}

TEST_F(EstPrntWindowTest, AChangeOfHistoryKindEmptiesTheTitleAndAPropertyListToAnotherKeepsIt)
{
    history.titles[1] = QStringList{S("春の物件")};
    history.titles[4] = QStringList{S("元付一覧")};
    history.titles[5] = QStringList{S("客付一覧")};
    fEstPrnt *w = OpenList();
    QApplication::setActiveWindow(w);
    auto *title = w->findChild<QComboBox *>(S("cmbTitle"));
    const auto typeTitle = [&] {
        title->setFocus();
        title->lineEdit()->selectAll();
        QTest::keyClicks(title, S("Title"));
        ASSERT_EQ(title->currentText(), S("Title"));
    };
    const auto entries = [&] {
        QStringList out;
        for (int i = 0; i < title->count(); ++i)
            out << title->itemText(i);
        return out;
    };
    typeTitle();
    // Between the property lists the history stays, and so does the title.
    QTest::mouseClick(Ribbon(w, S("OptPrint(1)")), Qt::LeftButton);
    EXPECT_EQ(title->currentText(), S("Title"));
    // Another history: its titles, and no title typed for the list left.
    QTest::mouseClick(Ribbon(w, S("OptPrint(6)")), Qt::LeftButton);
    EXPECT_EQ(entries(), (QStringList{QString(), S("元付一覧")}));
    EXPECT_EQ(title->currentText(), QString());
    typeTitle();
    QTest::mouseClick(Ribbon(w, S("rbGyousya(1)")), Qt::LeftButton);
    EXPECT_EQ(entries(), (QStringList{QString(), S("客付一覧")}));
    EXPECT_EQ(title->currentText(), QString());
    typeTitle();
    QTest::mouseClick(Ribbon(w, S("OptPrint(0)")), Qt::LeftButton);
    EXPECT_EQ(entries(), (QStringList{QString(), S("春の物件")}));
    EXPECT_EQ(title->currentText(), QString());
    EXPECT_FALSE(w->findChild<QPushButton *>(S("pbDelete"))->isEnabled());
}

TEST_F(EstPrntWindowTest, OxleyWithEveryMarkedRowRefusedUnmarksThemAndWritesNothing)
{
    const QString root = TestSupport::AppDir() + S("oxley");
    ASSERT_TRUE(QDir().mkpath(root));
    Install("Oxley", root);
    QStringList started;
    ListWinNeighbours().startProgram = [&](const QString &program, const QStringList &args) {
        started << (QStringList{program} + args).join(u' ');
        return true;
    };
    cDatabase db(MainDb::Acquire());
    // 土地: 1 off the home page, 2 with publication option 会員.
    db.Execute(S("UPDATE B_物件 SET HP公開=-1, 公開オプション=0"));
    db.Execute(S("UPDATE B_物件 SET HP公開=0 WHERE 物件番号=1"));
    db.Execute(S("UPDATE B_物件 SET 公開オプション=2 WHERE 物件番号=2"));
    gCurrentSyubetu = 0;
    fEstPrnt *w = OpenList();
    QApplication::setActiveWindow(w);
    ASSERT_EQ(w->CountCheckedRows(), 2);
    TestSupport::Script().Expect(S("Tavro-Oxley用のＣＳＶファイルを出力します。"), Mb::OK);
    TestSupport::Script().Expect(S("選択データなし"), Mb::OK);
    QTest::mouseClick(w->findChild<QPushButton *>(S("pbOxley")), Qt::LeftButton);
    EXPECT_EQ(w->CountCheckedRows(), 0);
    EXPECT_EQ(Text(w, "SSPanel2"), S("0件"));
    EXPECT_FALSE(QFileInfo::exists(root + S("/tavrocsv/B_Oxley.csv")));
    EXPECT_TRUE(started.isEmpty());
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}
