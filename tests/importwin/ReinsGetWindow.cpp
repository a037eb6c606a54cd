// The REINS import window: the area switch and captions, the settings it writes on closing, the list's check
// column and kind correction, and a run from the window with its choice box.
#include "core/AppContext.h"
#include "core/Cp932.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/cPrivateProfile.h"
#include "core/cWaitCursor.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"
#include "import/IReinsOwner.h"
#include "import/windows/fReinsGet.h"
#include "importwin/ImportEnterCases.h"
#include "support/KeyWalk.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/cGridView.h"
#include "ui/dMsgBoxEx.h"
#include "ui/dProgressBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {

class RecordingOwner : public IReinsOwner
{
public:
    void DBQuery_Search(const QString &sql) override
    {
        calls << S("DBQuery_Search:") + sql;
        if (failSearch)
            Err::Raise(3008, S("テーブルは使用中です。"));
    }
    void ShowStoredProperty(Store::Key bukkenNo) override { calls << S("ShowStoredProperty:%1").arg(bukkenNo); }
    void ShowOwner() override { calls << S("ShowOwner"); }
    QStringList calls;
    bool failSearch = false;
};

QString Setting(const char *file, const char *key, const char *section = "Area")
{
    cPrivateProfile ini;
    ini.SetFileName(gAppPath + S("B_system/") + S(file));
    ini.SetSectionName(S(section));
    ini.SetKeyName(S(key));
    ini.SetDefault(S("<none>"));
    return ini.GetString();
}

class ReinsGetWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gPixelUnit = 15;
        QDir().mkpath(gAppPath + S("B_system"));
        gTrainName = S("路線");
        gStationName = S("最寄駅");
        gKindTable.clear();
        for (const char *k : {"売一戸建", "売マンション", "売土地", "建物全部", "建物一部", "全て"})
            gKindTable << KindEntry{S(k), {}, {}};
        sql.SetItems(S("物件番号"));
        sql.SetQuery(S("SELECT * FROM B_物件"));
        w = fReinsGet::Open(&owner, 0, sql);
    }
    void TearDown() override
    {
        if (cSingleWindow<fReinsGet>::Existing())
            cSingleWindow<fReinsGet>::Existing()->close();
        QApplication::processEvents();
    }
    template <class T> T *C(const char *name) { return w->findChild<T *>(S(name)); }
    void Rows(int n)
    {
        cReinsList &list = w->List();
        list.SetRows(n + 1);
        for (int r = 1; r <= n; ++r) {
            list.SetTextMatrix(r, list.ColIndex(S("取込")), S("  □"));
            list.SetTextMatrix(r, list.ColIndex(S("種別")), S("売一戸建"));
        }
        w->ShowList(list);
    }

    RecordingOwner owner;
    cSQLStringX sql;
    fReinsGet *w = nullptr;
};

TEST_F(ReinsGetWindow, AreaSwitchesCaptionsAndTheSettingsWrittenOnClosing)
{
    w->close();
    QApplication::processEvents();
    gReinsArea = 2;
    AppContext::SetSelectNumber(S("2"));
    w = fReinsGet::Open(&owner, 0, sql);
    EXPECT_EQ(w->windowTitle(), S("近畿レインズ取込"));
    EXPECT_EQ(C<QLabel>("LabReinsRepeat")->text(), S("レインズ重複処理"));
    EXPECT_EQ(w->List().Cols(), 62);
    EXPECT_EQ(w->Grid()->Cols(), 63);

    TestSupport::tick(C<QCheckBox>("chkNewReins"));
    EXPECT_EQ(gReinsArea, 5);
    EXPECT_EQ(w->windowTitle(), S("新レインズ取込"));
    EXPECT_EQ(w->List().Cols(), 90);
    EXPECT_TRUE(C<QGroupBox>("frmNewReins")->isVisible());
    EXPECT_EQ(C<QLabel>("LabReinsRepeat")->text(), S("レインズ重複"));
    // The address form is the option clicked, kept on closing.
    TestSupport::tick(C<QRadioButton>("opAddress(1)"));
    EXPECT_TRUE(C<QRadioButton>("opAddress(1)")->isChecked());
    EXPECT_EQ(w->List().OpAddress(), 1);

    // Ctrl+click on the file label cycles the regional area, the new layout switched off.
    QTest::mouseClick(C<QLabel>("LabReinsFile"), Qt::LeftButton, Qt::ControlModifier);
    EXPECT_EQ(w->windowTitle(), S("ふれんず取込"));
    EXPECT_EQ(C<QLabel>("LabReinsFile")->text(), S("ふれんずファイル"));
    EXPECT_FALSE(C<QCheckBox>("chkNewReins")->isChecked());
    QTest::mouseClick(C<QLabel>("LabReinsFile"), Qt::LeftButton);
    EXPECT_EQ(gReinsArea, 3);

    QTest::mouseClick(C<QPushButton>("pbBack"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(Setting("B_SysCfg.ini", "UseNewReins"), S("0"));
    EXPECT_EQ(Setting("B_SysCfg.ini", "ReinsArea"), S("3"));
    EXPECT_EQ(Setting("B_SysCfg2.ini", "ReinsArea"), S("<none>"));
    EXPECT_EQ(Setting("B_SysDat.ini", "ReadAddress", "Unit"), S("1"));
    EXPECT_EQ(owner.calls.value(0).left(15), S("DBQuery_Search:"));
    EXPECT_EQ(owner.calls.last(), S("ShowOwner"));
    AppContext::SetSelectNumber(QString());
}

// The grid shows the list's columns as the area's layout gives them: keys, captions, widths and the hidden ones,
// also after a switch to a layout whose columns stand elsewhere.
// The keyboard's path, in the order of the window's controls, both ways and round again: with an empty list, with
// rows (the list keeps no Tab), and in the new layout, whose address options join the path after its switch.
TEST_F(ReinsGetWindow, TabWalksEveryControlInTheWindowsOrder)
{
    const auto walk = [this](const QStringList &order) {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        C<QWidget>(qPrintable(order.first()))->setFocus();
        TestSupport::ExpectTabRound(order);
    };
    QStringList order = {S("TxFileNm"),        S("pbFileSel"),       S("chkNewReins"), S("chkStationMatch"),
                         S("CobReinsJyufuku"), S("CobRuijiJyufuku"), S("pbSet"),       S("ChkGet"),
                         S("VsReins"),         S("LvwKekka"),        S("pbDataGet"),   S("pbLog"),
                         S("pbBack")};
    walk(order);
    Rows(3);
    walk(order);
    TestSupport::tick(C<QCheckBox>("chkNewReins"));
    ASSERT_TRUE(C<QWidget>("frmNewReins")->isVisible());
    order.insert(3, S("opAddress(0)"));
    walk(order);
}

TEST_F(ReinsGetWindow, TheGridShowsTheLayoutsColumns)
{
    w->close();
    QApplication::processEvents();
    gReinsArea = 2;
    AppContext::SetSelectNumber(S("2"));
    w = fReinsGet::Open(&owner, 0, sql);
    for (const bool newReins : {false, true}) {
        if (newReins)
            TestSupport::tick(C<QCheckBox>("chkNewReins"));
        Rows(2);
        const cReinsList &list = w->List();
        const cGridView &grid = *w->Grid();
        ASSERT_EQ(grid.Cols(), list.Cols() + 1);
        int hidden = 0;
        for (int c = 0; c < list.Cols(); ++c) {
            EXPECT_EQ(grid.ColKey(c + 1), list.ColKey(c)) << c;
            EXPECT_EQ(grid.TextMatrix(0, c + 1), list.TextMatrix(0, c)) << c;
            EXPECT_EQ(grid.ColWidth(c + 1), list.ColWidth(c)) << c;
            EXPECT_EQ(grid.ColHidden(c + 1), list.ColHidden(c)) << c;
            hidden += list.ColHidden(c) ? 1 : 0;
        }
        if (!newReins) {
            EXPECT_GT(hidden, 0);
        }
    }
    AppContext::SetSelectNumber(QString());
}

TEST_F(ReinsGetWindow, DragTogglesAndKindCorrection)
{
    Rows(6);
    cReinsList &list = w->List();
    list.SetTextMatrix(3, list.ColIndex(S("取込")), S("  ■"));
    list.SetTextMatrix(6, list.ColIndex(S("種別")), S("不明"));
    list.SetRowData(6, 1);
    w->ShowList(list);
    const int check = list.ColIndex(S("取込"));
    w->VsReins_MouseDown(2, check, false);
    w->VsReins_MouseUp(4, check);
    EXPECT_EQ(list.GetReinsCell(2, S("取込")), S("■"));
    EXPECT_EQ(list.GetReinsCell(3, S("取込")), S("□"));
    EXPECT_EQ(list.GetReinsCell(4, S("取込")), S("■"));
    EXPECT_EQ(w->Grid()->GridModel()->Text(1, check), S("  ■"));

    // A 不明 row cannot be checked until its kind is chosen.
    w->VsReins_MouseDown(6, check, false);
    w->VsReins_MouseUp(6, check);
    EXPECT_EQ(list.GetReinsCell(6, S("取込")), S("□"));
    w->VsReins_MouseDown(6, list.ColIndex(S("種別")), false);
    QComboBox *combo = C<QComboBox>("cmbSyubetu");
    EXPECT_TRUE(combo->isVisible());
    TestSupport::chooseInList(combo, S("建物一部"));
    w->cmbSyubetu_LostFocus();
    EXPECT_EQ(list.GetReinsCell(6, S("種別")), S("建物一部"));
    EXPECT_EQ(list.CellBackColor(6, 2), qint64(0xF3EF9C));
    EXPECT_EQ(w->Grid()->GridModel()->BackColor(5, 2), QColor(156, 239, 243));
    QTest::mouseClick(C<QPushButton>("ChkGet"), Qt::LeftButton);
    EXPECT_EQ(C<QPushButton>("ChkGet")->text(), S("全件解除"));
    EXPECT_EQ(list.GetReinsCell(6, S("取込")), S("■"));
}

// The property master hid itself for the import: when its list cannot be queried again, the error is told and
// the master still comes back, from the title bar's close as from 閉じる.
TEST_F(ReinsGetWindow, TheMasterComesBackWhenItsRefreshFails)
{
    for (const bool titleBar : {true, false}) {
        owner.calls.clear();
        owner.failSearch = true;
        TestSupport::Script().Expect(S("テーブルは使用中です。"), Mb::OK);
        if (titleBar)
            w->close();
        else
            QTest::mouseClick(C<QPushButton>("pbBack"), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
        EXPECT_EQ(TestSupport::Script().History().last().title, S("エラー情報"));
        EXPECT_EQ(owner.calls.value(owner.calls.size() - 1), S("ShowOwner")) << titleBar;
        EXPECT_EQ(cSingleWindow<fReinsGet>::Existing(), nullptr);
        owner.failSearch = false;
        w = fReinsGet::Open(&owner, 0, sql);
    }
}

// The title bar's close hands the master back the property it had open, to read again from its store, after its list
// is queried again; a master that had none is only shown.
TEST_F(ReinsGetWindow, TheTitleBarCloseHandsTheMasterItsPropertyAgain)
{
    for (const int no : {21, 0}) {
        w->close();
        QApplication::processEvents();
        owner.calls.clear();
        w = fReinsGet::Open(&owner, no, sql);
        w->close();
        QApplication::processEvents();
        const QStringList want =
            no == 0 ? QStringList{S("ShowOwner")} : QStringList{S("ShowStoredProperty:21"), S("ShowOwner")};
        ASSERT_FALSE(owner.calls.isEmpty());
        EXPECT_TRUE(owner.calls.first().startsWith(S("DBQuery_Search:"))) << no;
        EXPECT_EQ(owner.calls.mid(1), want) << no;
        w = fReinsGet::Open(&owner, 0, sql);
    }
}

TEST_F(ReinsGetWindow, AnEmptyListLeavesTheSelectAllButtonReleased)
{
    QTest::mouseClick(C<QPushButton>("ChkGet"), Qt::LeftButton);
    EXPECT_FALSE(C<QPushButton>("ChkGet")->isChecked());
    EXPECT_EQ(C<QPushButton>("ChkGet")->text(), S("全件取込"));
}

TEST_F(ReinsGetWindow, ARunAsksThroughTheChoiceBox)
{
    w->close();
    QApplication::processEvents();
    gReinsArea = 3;
    w = fReinsGet::Open(&owner, 0, sql);
    cDatabase db(MainDb::Acquire());
    db.Execute(S("INSERT INTO B_物件 (物件番号, レインズ番号, 種別, 物件分類) VALUES (15, '100000000001', 0, 1)"));
    Rows(2);
    cReinsList &list = w->List();
    for (int r = 1; r <= 2; ++r) {
        list.SetTextMatrix(r, list.ColIndex(S("物件番号")), S("10000000000%1").arg(r));
        list.SetTextMatrix(r, list.ColIndex(S("取込")), S("  ■"));
    }
    w->ShowList(list);
    C<QLineEdit>("TxFileNm")->setText(S("f.csv"));
    TestSupport::tick(C<QCheckBox>("chkStationMatch"));
    EXPECT_EQ(gEkiCheck, 1);
    TestSupport::choose(C<QComboBox>("CobReinsJyufuku"), 2);
    QStringList seen;
    dMsgBoxEx::SetRunner([&](dMsgBoxEx &box) {
        seen << box.windowTitle() + u'|' + box.findChild<QLabel *>(S("lbPrompt"))->text();
        // While the box is up the progress window takes no clicks of its own and the list is disabled.
        EXPECT_FALSE(w->Grid()->isEnabled());
        // 重複上書 clicked as the user answers.
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        QTest::mouseClick(box.Button(4), Qt::LeftButton);
    });
    TestSupport::Script().Expect(S("2件の物件を取り込みます。"), Mb::OK);
    QTest::mouseClick(C<QPushButton>("pbDataGet"), Qt::LeftButton);
    EXPECT_EQ(
        seen,
        QStringList(
            {S("ふれんず番号重複|ふれんず番号の重複物件(物件番号：15）が存在します。\r\n処理を選択してください。")}));
    const QStringList lines = w->Results();
    ASSERT_EQ(lines.size(), 7);
    EXPECT_TRUE(lines[1].contains(S(" 重複上書 "))) << qPrintable(lines[1]);
    EXPECT_TRUE(lines[2].contains(S(" OK "))) << qPrintable(lines[2]);
    EXPECT_TRUE(w->Grid()->isEnabled());
    EXPECT_FALSE(cSingleWindow<dProgressBox>::Get().IsLoaded());
    // A click on a result line brings its row into view.
    auto *lvw = C<QListWidget>("LvwKekka");
    QTest::mouseClick(lvw->viewport(), Qt::LeftButton, {}, lvw->visualItemRect(lvw->item(2)).center());
    EXPECT_EQ(w->Grid()->Row(), 2);

    // ログ保存 writes every line but the empty first one, CP932 with CR LF.
    const QString log = gAppPath + S("B_Output/reins.txt");
    QDir().mkpath(gAppPath + S("B_Output"));
    TestSupport::Script().ExpectText(S("取込ログファイルを保存"), log);
    QTest::mouseClick(C<QPushButton>("pbLog"), Qt::LeftButton);
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    QString text;
    ASSERT_TRUE(Cp932::ReadTextFile(log, text));
    EXPECT_EQ(text, lines.mid(1).join(S("\r\n")) + S("\r\n"));
}

// Each button, reached by Tab from the file name, runs its command on Enter as on a click; each case goes on from
// the window the one before left.
TEST_F(ReinsGetWindow, EnterOnAButtonReachedByTabRunsIt)
{
    TestSupport::tick(C<QCheckBox>("chkNewReins"));
    const QString log = gAppPath + S("B_Output/enter.txt");
    QDir().mkpath(gAppPath + S("B_Output"));
    bool rulesShown = false;
    TestSupport::RunEnterCases(
        w, C<QLineEdit>("TxFileNm"),
        {
            {"pbFileSel",
             [] {
                 TestSupport::Script().ExpectText(S("B_Reins"),
                                                  TestSupport::SourcePath(S("tests/import/data/new_current.csv")));
             },
             [this] { EXPECT_GT(w->Grid()->Rows(), 1); }},
            ImportEnterCases::Rules(rulesShown),
            ImportEnterCases::SelectAll(w),
            ImportEnterCases::RunWithoutName(w),
            {"pbLog",
             [&] {
                 w->ClearResults();
                 w->AddResult(QString());
                 w->AddResult(S("No.0001 ：  正常"));
                 TestSupport::Script().ExpectText(S("取込ログファイルを保存"), log);
             },
             [&] { EXPECT_TRUE(QFile::exists(log)); }},
            {"pbBack", [] {}, [this] { EXPECT_EQ(owner.calls.value(owner.calls.size() - 1), S("ShowOwner")); }},
        });
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}

} // namespace

// After a file is read the list's columns are fitted: each holds its caption and its widest cell as the list draws
// them, the mark cells their mark, so no number, price or tick is cut to "…".
TEST_F(ReinsGetWindow, AReadFileFitsEveryColumnToItsCaptionAndCells)
{
    // On the box's indicator, as the user ticks it.
    QCheckBox *newReins = C<QCheckBox>("chkNewReins");
    QTest::mouseClick(newReins, Qt::LeftButton, {}, QPoint(8, newReins->height() / 2));
    ASSERT_TRUE(newReins->isChecked());
    TestSupport::Script().ExpectText(S("B_Reins"), TestSupport::SourcePath(S("tests/import/data/new_current.csv")));
    QTest::mouseClick(C<QPushButton>("pbFileSel"), Qt::LeftButton);
    const cGridView &grid = *w->Grid();
    ASSERT_GT(grid.Rows(), 1);
    const QHeaderView *header = grid.horizontalHeader();
    for (int c = 1; c < grid.Cols(); ++c) {
        if (grid.ColHidden(c))
            continue;
        const int logical = grid.LogicalOf(c);
        const int width = header->sectionSize(logical);
        EXPECT_GE(width, header->sectionSizeHint(logical)) << grid.TextMatrix(0, c).toStdString();
        for (int r = 0; r < grid.GridModel()->rowCount(); ++r) {
            const QModelIndex index = grid.GridModel()->index(r, logical);
            const int need = grid.sizeHintForIndex(index).width();
            EXPECT_GE(width, need) << grid.TextMatrix(0, c).toStdString() << " / "
                                   << index.data().toString().toStdString();
        }
    }
}

// A file read, or a choice given up, ends its own wait and no other: a wait the program shows meanwhile stays.
TEST_F(ReinsGetWindow, AFileReadEndsItsOwnWaitAndNoOther)
{
    QCheckBox *newReins = C<QCheckBox>("chkNewReins");
    QTest::mouseClick(newReins, Qt::LeftButton, {}, QPoint(8, newReins->height() / 2));
    const cWaitCursor other;
    for (const QString &answer : {QString(), TestSupport::SourcePath(S("tests/import/data/new_current.csv"))}) {
        SCOPED_TRACE(answer.toStdString());
        TestSupport::Script().ExpectText(S("B_Reins"), answer);
        QTest::mouseClick(C<QPushButton>("pbFileSel"), Qt::LeftButton);
        const QCursor *now = QGuiApplication::overrideCursor();
        EXPECT_TRUE(now && now->shape() == Qt::WaitCursor);
    }
    EXPECT_GT(w->Grid()->Rows(), 1);
}

// The column menu of a frozen column, scrolled sideways, opens under that column where it is shown, not where the
// scrolled header would have it.
TEST_F(ReinsGetWindow, TheColumnMenuOfAFrozenColumnOpensUnderIt)
{
    Rows(3);
    cGridView *grid = w->Grid();
    w->resize(700, 500);
    QApplication::processEvents();
    grid->SetFrozenCols(6);
    grid->SetLeftCol(30);
    QApplication::processEvents();
    const int scrolled = grid->horizontalScrollBar()->value();
    ASSERT_GT(scrolled, 0);
    // The right press on the frozen header cell of column 5, as the pointer meets it.
    const int logical = grid->LogicalOf(5);
    const QPoint shown(grid->frameWidth() + grid->verticalHeader()->width() + grid->ShownSectionX(logical) + 5,
                       grid->frameWidth() + grid->horizontalHeader()->height() / 2);
    QWidget *under = grid->childAt(shown);
    ASSERT_NE(under, nullptr);
    QTest::mouseClick(under, Qt::RightButton, {}, under->mapFrom(grid, shown));
    auto *menu = w->findChild<QMenu *>(S("popAlign"));
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isVisible());
    const int columnLeft =
        grid->mapToGlobal(
                QPoint(grid->frameWidth() + grid->verticalHeader()->width() + grid->ShownSectionX(logical), 0))
            .x();
    EXPECT_NEAR(menu->pos().x(), columnLeft, 4) << "scrolled by " << scrolled;
    menu->hide();
}

// A file dragged over the list is taken only when it is a CSV file, and dropped there it is read as the file
// choice reads it: its name in the name box and its rows in the list.
TEST_F(ReinsGetWindow, AFileDroppedOnTheListIsRead)
{
    TestSupport::tick(C<QCheckBox>("chkNewReins"));
    QWidget *list = w->Grid()->viewport();
    const QPoint at = list->rect().center();
    const auto over = [&](const QString &path) {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(list, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QApplication::sendEvent(list, &move);
        return enter.isAccepted() && move.isAccepted();
    };
    const QString text = gAppPath + S("B_Output/note.txt");
    TestSupport::WriteBytes(text, "x\r\n");
    EXPECT_FALSE(over(text));
    const QString csv = TestSupport::SourcePath(S("tests/import/data/new_current.csv"));
    ASSERT_TRUE(over(csv));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(csv)});
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(list, &drop);
    EXPECT_EQ(C<QLineEdit>("TxFileNm")->text(), S("new_current.csv"));
    EXPECT_GT(w->Grid()->Rows(), 1);
}

// A column moved by its header is kept for the area: the next opening shows the file read with the column where
// it was dropped.
TEST_F(ReinsGetWindow, AMovedColumnIsKeptForTheNextOpening)
{
    const QString csv = TestSupport::SourcePath(S("tests/import/data/new_current.csv"));
    const auto read = [&] {
        if (!C<QCheckBox>("chkNewReins")->isChecked())
            TestSupport::tick(C<QCheckBox>("chkNewReins"));
        TestSupport::Script().ExpectText(S(""), csv);
        QTest::mouseClick(C<QPushButton>("pbFileSel"), Qt::LeftButton);
        EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    };
    const auto keys = [this] {
        QStringList out;
        for (int c = 1; c < w->Grid()->Cols(); ++c)
            out << w->Grid()->ColKey(c);
        return out;
    };
    read();
    const QStringList before = keys();
    cGridView *grid = w->Grid();
    TestSupport::DragSection(grid->horizontalHeader(), grid->LogicalOf(3), grid->LogicalOf(5));
    const QStringList moved = keys();
    ASSERT_NE(moved, before);
    w->close();
    QApplication::processEvents();
    w = fReinsGet::Open(&owner, 0, sql);
    read();
    EXPECT_EQ(keys(), moved);
}
