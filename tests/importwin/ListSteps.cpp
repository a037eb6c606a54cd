// The import lists as the user works them: clicks and drags in the check column, the kind correction over a cell,
// the column menu, the jump from a result line, editing a cell, and the title bar's close.
#include "core/AppContext.h"
#include "core/Cp932.h"
#include "core/SysFile.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"
#include "import/IReinsOwner.h"
#include "import/cCsvRun.h"
#include "import/windows/fCsvGet.h"
#include "import/windows/fReinsGet.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/cGridView.h"
#include "ui/dMsgBoxEx.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {

// The opener that the REINS import window reports to. It counts the search and show calls, so a
// test can tell that a close made each call once. A request to show a stored property is ignored.
struct ListOwner : IReinsOwner
{
    void DBQuery_Search(const QString &) override { ++searches; }
    void ShowStoredProperty(Store::Key) override {}
    void ShowOwner() override { ++shown; }
    int searches = 0, shown = 0;
};

// Takes a row of the grid's model, which counts from 0, while the list's rows and Row() count from
// 1: row 3 here is list row 4. The point is in viewport coordinates, so clicks on it must go to
// the viewport and not to the grid itself.
QPoint ListCellAt(cGridView *g, int row, int col)
{
    return g->visualRect(g->GridModel()->index(row, col)).center();
}

// Opens the REINS window over six rows put straight into its list, without reading a file. Row 4
// is the odd one: its kind is 不明, and the tests use it to show that a row takes a tick only once
// its kind is corrected.
class ReinsListSteps : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gPixelUnit = 15;
        gReinsArea = 0;
        QDir().mkpath(gAppPath + S("B_system"));
        // The table is global, so it is emptied before it is filled; otherwise the kinds would
        // pile up from test to test. The order matters: the tests below count on 売マンション being the
        // second entry and 売土地 the third.
        gKindTable.clear();
        for (const char *k : {"売一戸建", "売マンション", "売土地", "建物全部", "建物一部", "全て"})
            gKindTable << KindEntry{S(k), {}, {}};
        sql.SetItems(S("物件番号"));
        sql.SetQuery(S("SELECT * FROM B_物件"));
        w = fReinsGet::Open(&owner, 0, sql);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        cReinsList &list = w->List();
        // Row 0 is counted too, so 7 rows leave list rows 1 to 6 for data.
        list.SetRows(7);
        for (int r = 1; r <= 6; ++r) {
            list.SetTextMatrix(r, list.ColIndex(S("取込")), S("  □"));
            list.SetTextMatrix(r, list.ColIndex(S("種別")), S("売一戸建"));
            // Gives twelve-digit numbers, 100000000001 for row 1 up to 100000000006 for row 6. The
            // result jump below finds its row by such a number.
            list.SetTextMatrix(r, list.ColIndex(S("物件番号")), S("10000000000%1").arg(r));
        }
        list.SetTextMatrix(4, list.ColIndex(S("種別")), S("不明"));
        list.SetRowData(4, 1);
        w->ShowList(list);
        w->Grid()->SetLeftCol(1);
    }
    void TearDown() override
    {
        // Asks for the existing window instead of using w, since a test may have closed it
        // already. The close has to happen here, while the fixture lives, because it calls back
        // into owner.
        if (cSingleWindow<fReinsGet>::Existing())
            cSingleWindow<fReinsGet>::Existing()->close();
        QApplication::processEvents();
    }
    // GetReinsCell gives the mark without its leading blanks: a cell set to "  □" reads as "□".
    // The CSV tests read TextMatrix and so compare with the blanks included.
    QString Mark(int r) { return w->List().GetReinsCell(r, S("取込")); }
    int Col(const char *key) { return w->List().ColIndex(S(key)); }
    // Scrolls sideways until the column is in view. Call it before clicking in a column, as the
    // centre of a cell that is scrolled out lies outside the viewport and the click would miss it.
    void Show(int col) { static_cast<QAbstractItemView *>(w->Grid())->scrollTo(w->Grid()->GridModel()->index(0, col)); }

    ListOwner owner;
    cSQLStringX sql;
    fReinsGet *w = nullptr;
};

TEST_F(ReinsListSteps, ClicksAndDragsInTheCheckColumn)
{
    cGridView *g = w->Grid();
    QWidget *vp = g->viewport();
    const int check = Col("取込");
    Show(check);
    // Model row 1 is list row 2, hence Mark(2) in the check.
    QTest::mouseClick(vp, Qt::LeftButton, {}, ListCellAt(g, 1, check));
    EXPECT_EQ(Mark(2), S("■"));
    // A drag from row 6 up to row 3 toggles rows 3 to 6; the 不明 row stays unchecked.
    QTest::mousePress(vp, Qt::LeftButton, {}, ListCellAt(g, 5, check));
    QTest::mouseMove(vp, ListCellAt(g, 2, check));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, ListCellAt(g, 2, check));
    // Row 2 lies just above the end of the drag and keeps the tick from the single click. A range
    // reaching one row too far would have toggled it back to □.
    EXPECT_EQ(Mark(2), S("■"));
    EXPECT_EQ(Mark(3), S("■"));
    EXPECT_EQ(Mark(4), S("□"));
    EXPECT_EQ(Mark(5), S("■"));
    EXPECT_EQ(Mark(6), S("■"));
}

TEST_F(ReinsListSteps, KindCorrectionOverTheCell)
{
    cGridView *g = w->Grid();
    QWidget *vp = g->viewport();
    const int kind = Col("種別");
    Show(kind);
    // Model row 3 is the 不明 row. The click on its kind cell lays the combo box over the cell and
    // gives it the focus, so the keys that follow go to it.
    QTest::mouseClick(vp, Qt::LeftButton, {}, ListCellAt(g, 3, kind));
    auto *combo = w->findChild<QComboBox *>(S("cmbSyubetu"));
    ASSERT_TRUE(combo->isVisible());
    EXPECT_TRUE(combo->hasFocus());
    // 不明 is no entry of the kind table, and the combo box starts on the first entry, 売一戸建. Two
    // steps down pass 売マンション and reach 売土地.
    QTest::keyClick(combo, Qt::Key_Down);
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentText(), S("売土地"));
    // A click elsewhere in the list writes the kind.
    QTest::mouseClick(vp, Qt::LeftButton, {}, ListCellAt(g, 0, kind));
    // The correction has to arrive in two places: the list, which the run works on and where this
    // is row 4, and the grid's model, where the same row is 3.
    EXPECT_EQ(w->List().GetReinsCell(4, S("種別")), S("売土地"));
    EXPECT_EQ(g->GridModel()->Text(3, kind), S("売土地"));
    EXPECT_FALSE(combo->isVisible());
    // Now the row is checked by a click.
    const int check = Col("取込");
    Show(check);
    // The same row stayed □ under a drag while its kind was 不明; with a kind from the table it
    // takes the tick.
    QTest::mouseClick(vp, Qt::LeftButton, {}, ListCellAt(g, 3, check));
    EXPECT_EQ(Mark(4), S("■"));
}

TEST_F(ReinsListSteps, KindCorrectionThenRunButton)
{
    cGridView *g = w->Grid();
    const int kind = Col("種別");
    Show(kind);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, ListCellAt(g, 3, kind));
    auto *combo = w->findChild<QComboBox *>(S("cmbSyubetu"));
    // One step down from the first entry selects 売マンション. It is not yet written to the list; that
    // happens when the combo box loses the focus.
    QTest::keyClick(combo, Qt::Key_Down);
    // A button that takes the focus
    QTest::mouseClick(w->findChild<QPushButton *>(S("ChkGet")), Qt::LeftButton);
    // One click on the button does two things in order: the focus change writes the pending kind,
    // then the command ticks the rows, row 4 among them.
    EXPECT_EQ(w->List().GetReinsCell(4, S("種別")), S("売マンション"));
    EXPECT_EQ(Mark(4), S("■"));
}

TEST_F(ReinsListSteps, KindChosenFromThePopUp)
{
    cGridView *g = w->Grid();
    const int kind = Col("種別");
    Show(kind);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, ListCellAt(g, 3, kind));
    auto *combo = w->findChild<QComboBox *>(S("cmbSyubetu"));
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView *view = combo->view();
    ASSERT_TRUE(view->isVisible());
    const QRect at = view->visualRect(view->model()->index(2, 0));
    // A combo box ignores a mouse release that comes within the double-click interval after its
    // list has popped up. Without this wait the click on the entry would be swallowed and the
    // selection would stay as it was.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at.center());
    QApplication::processEvents();
    EXPECT_EQ(combo->currentText(), S("売土地"));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, ListCellAt(g, 0, kind));
    EXPECT_EQ(w->List().GetReinsCell(4, S("種別")), S("売土地"));
}

TEST_F(ReinsListSteps, HeaderMenuAndResultJumpAndTitleBarClose)
{
    cGridView *g = w->Grid();
    QHeaderView *h = g->horizontalHeader();
    const int check = Col("取込");
    Show(check);
    // sectionViewportPosition already takes the sideways scroll into account, so the point falls
    // on the check column's header wherever Show has moved it.
    QTest::mouseClick(h->viewport(), Qt::RightButton, {},
                      QPoint(h->sectionViewportPosition(check) + 5, h->height() / 2));
    auto *menu = w->findChild<QMenu *>(S("popAlign"));
    EXPECT_TRUE(menu->isVisible());
    int ticked = 0;
    for (QAction *a : menu->actions())
        ticked += a->isChecked() ? 1 : 0;
    // The ticks of the menu exclude each other: one entry may be ticked, or none.
    EXPECT_LE(ticked, 1);
    // An open popup grabs the mouse, so it is put away before the click on the result list.
    menu->hide();

    auto *lvw = w->findChild<QListWidget *>(S("LvwKekka"));
    auto *item = new QListWidgetItem(S("No.0005"), lvw);
    // The line carries the property number that SetUp gave to row 5, and the click selects that
    // row. Row() counts from 1, so 5 is expected and not the model's 4.
    item->setData(Qt::UserRole, S("100000000005"));
    QTest::mouseClick(lvw->viewport(), Qt::LeftButton, {}, lvw->visualItemRect(item).center());
    EXPECT_EQ(g->Row(), 5);

    // Closing by the title bar has to bring the opener back and refresh its search, each once.
    w->close();
    QApplication::processEvents();
    EXPECT_EQ(owner.shown, 1);
    EXPECT_EQ(owner.searches, 1);
}

// Opens the CSV window and reads a file of five brokers by typing its name, so every test starts
// with a filled list and the keyboard path has been used once.
class CsvListSteps : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gPixelUnit = 15;
        QDir().mkpath(gAppPath + S("B_system"));
        QDir().mkpath(gAppPath + S("B_Output"));
        cCsvRun::PropertyWarned = cCsvRun::BrokerWarned = true;
        // Written before the name is entered, because Return in the name box reads the file at
        // once. The name is typed without a folder and is found in B_Output.
        TestSupport::WriteBytes(gAppPath + S("B_Output/b.csv"),
                                Cp932::Encode(S("\"業者No\",\"業者名\"\r\n\"1\",\"a\"\r\n\"2\",\"b\"\r\n\"3\",\"c\"\r\n"
                                                "\"4\",\"d\"\r\n\"5\",\"e\"\r\n")));
        w = fCsvGet::Open([this] { ++backs; });
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        // The opening puts the focus in the name box: the name is typed into the focused control.
        ASSERT_EQ(QApplication::focusWidget(), w->findChild<QLineEdit *>(S("TxFileNm")));
        QTest::keyClicks(QApplication::focusWidget(), S("b.csv"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    void TearDown() override
    {
        // The close calls the lambda given to Open, which counts in this fixture, so it must come
        // before the fixture is destroyed.
        if (cSingleWindow<fCsvGet>::Existing())
            cSingleWindow<fCsvGet>::Existing()->close();
        QApplication::processEvents();
    }
    fCsvGet *w = nullptr;
    int backs = 0;
};

TEST_F(CsvListSteps, ClickDragEditAndClose)
{
    cGridView *g = w->Grid();
    ASSERT_EQ(g->GridModel()->rowCount(), 5);
    QWidget *vp = g->viewport();
    QTest::mouseClick(vp, Qt::LeftButton, {}, ListCellAt(g, 0, 2));
    EXPECT_EQ(w->List().TextMatrix(1, 2), S("  ■"));
    // Drags from list row 5 up to list row 2. Row 1, ticked by the click before, is outside the
    // range; had the drag included it, it would have gone back to □ and the five marks would not
    // all be ■.
    QTest::mousePress(vp, Qt::LeftButton, {}, ListCellAt(g, 4, 2));
    QTest::mouseMove(vp, ListCellAt(g, 1, 2));
    QTest::mouseRelease(vp, Qt::LeftButton, {}, ListCellAt(g, 1, 2));
    QStringList marks;
    for (int r = 1; r <= 5; ++r)
        marks << w->List().TextMatrix(r, 2);
    EXPECT_EQ(marks, QStringList({S("  ■"), S("  ■"), S("  ■"), S("  ■"), S("  ■")}));

    const int nameCol = w->List().ColIndex(S("業者名"));
    ASSERT_GE(nameCol, 0);
    // Through the window, as the window system hands a double click over.
    QTest::mouseDClick(w->windowHandle(), Qt::LeftButton, {}, vp->mapTo(w, ListCellAt(g, 2, nameCol)));
    auto *edit = w->findChild<QLineEdit *>(S("VsCsvEdit"));
    ASSERT_TRUE(edit->isVisible());
    // The editor opens with the cell's old text, "c"; selecting it makes the typed text replace it
    // and not add to it.
    edit->selectAll();
    QTest::keyClicks(edit, S("xyz"));
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(w->List().TextMatrix(3, nameCol), S("xyz"));
    EXPECT_EQ(g->GridModel()->Text(2, nameCol), S("xyz"));
    EXPECT_FALSE(edit->isVisible());

    w->resize(1100, 760);
    w->move(30, 40);
    // Taken from the window after the resize, since the window system may not grant exactly the
    // size asked for. Only the size is compared after the reopening.
    const QRect was = w->geometry();
    w->close();
    QApplication::processEvents();
    EXPECT_EQ(backs, 1);
    w = fCsvGet::Open([this] { ++backs; });
    EXPECT_EQ(w->geometry().size(), was.size());
}

} // namespace

namespace {

// A chosen file of 99 rows with the header is fitted at once; from 100 rows the user is asked first, and Cancel
// leaves the widths as the file gave them. The notice of a fit goes away by itself.
TEST_F(CsvListSteps, ChosenFilesAreFittedOrAskedFirst)
{
    QLabel *notice = w->findChild<QLabel *>(S("Label1"));
    auto *timer = w->findChild<QTimer *>(S("TimerLabel"));
    // These are data rows. 98 and the header make 99, which is fitted without a question; 99 and
    // the header make 100, the first count that asks.
    for (const int rows : {98, 99}) {
        QStringList lines{S("\"業者No\",\"業者名\"")};
        for (int r = 1; r <= rows; ++r)
            lines << S("\"%1\",\"とても長い業者の名前がここに入ります%1\"").arg(r);
        const QString path = gAppPath + S("B_Output/many%1.csv").arg(rows);
        TestSupport::WriteBytes(path, Cp932::Encode(lines.join(S("\r\n")) + S("\r\n")));
        // Scripted for the larger file only; the check for unused entries then proves that the
        // question was really put.
        if (rows == 99)
            TestSupport::Script().Expect(S("オートサイズ確認"), Mb::Cancel);
        TestSupport::Script().ExpectText(S(""), path);
        QTest::mouseClick(w->findChild<QPushButton *>(S("pbFileSel")), Qt::LeftButton);
        EXPECT_TRUE(TestSupport::Script().Unused().isEmpty()) << rows;
        const int nameCol = w->List().ColIndex(S("業者名"));
        const int width = w->Grid()->horizontalHeader()->sectionSize(nameCol);
        if (rows == 98) {
            // QTableView makes sizeHintForColumn protected while QAbstractItemView has it public,
            // hence the cast. The hint is the width the contents need, so a fitted column is at
            // least that wide.
            EXPECT_GE(width, static_cast<QAbstractItemView *>(w->Grid())->sizeHintForColumn(nameCol));
            EXPECT_EQ(notice->text(), S("オートサイズが完了しました。"));
            EXPECT_FALSE(notice->isHidden());
            EXPECT_TRUE(timer->isActive());
            EXPECT_EQ(timer->interval(), 5000);
            // A new interval restarts a running timer, so 0 lets it fire in the short wait that
            // follows instead of after five seconds. The real interval has to be checked before
            // this.
            timer->setInterval(0);
            QTest::qWait(30);
            EXPECT_TRUE(notice->isHidden());
        } else {
            EXPECT_LT(width, static_cast<QAbstractItemView *>(w->Grid())->sizeHintForColumn(nameCol));
            EXPECT_TRUE(notice->isHidden());
        }
    }
}

} // namespace

namespace {

// A similar stored property asked about in the run: the user opens 物件情報表示, pages to the second candidate,
// closes the confirmation from its title bar and presses 上書; the second candidate is the one overwritten. On the
// next row 上書 without the confirmation overwrites the first candidate.
TEST_F(CsvListSteps, TheCandidateShownInTheConfirmationIsTheOneOverwritten)
{
    cDatabase db(MainDb::Acquire());
    for (const int no : {40, 41}) {
        db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 物件名, 価格, 物件分類) VALUES (?, 0, '緑荘', 2800, 0)"),
                   {no});
        for (int i = 0; i < 4; ++i) {
            db.Execute(S("INSERT INTO 諸費用マスタ (物件番号, 表示順) VALUES (?, ?)"), {no, i});
            db.Execute(S("INSERT INTO B_物件接道 (物件番号, 表示順) VALUES (?, ?)"), {no, i});
        }
    }
    // The rules are held by kind, and kind 0 compares the name alone. Both file rows therefore
    // match both stored properties, although 2980 and 3100 differ from the stored 2800.
    gCsvDupRules = QStringList({S("物件名"), {}, {}, {}, {}});
    TestSupport::WriteBytes(
        gAppPath + S("B_Output/p.csv"),
        Cp932::Encode(S("\"物件番号\",\"種別\",\"物件名\",\"価格\"\r\n\"1\",\"0\",\"緑荘\",\"2980\"\r\n"
                        "\"2\",\"0\",\"緑荘\",\"3100\"\r\n")));
    auto *name = w->findChild<QLineEdit *>(S("TxFileNm"));
    // SetUp left b.csv in the box, and typed keys would be added to it.
    name->clear();
    QTest::keyClicks(name, S("p.csv"));
    QTest::keyClick(name, Qt::Key_Return);
    QTest::mouseClick(w->findChild<QPushButton *>(S("ChkGet")), Qt::LeftButton);
    TestSupport::choose(w->findChild<QComboBox *>(S("ComJyufuku")), 3);

    QString prompt, shown;
    int boxes = 0;
    // Called in place of the user for each question box, once per file row here. The first call
    // goes through the confirmation; the second presses 上書 straight away.
    dMsgBoxEx::SetRunner([&](dMsgBoxEx &box) {
        if (++boxes == 2) {
            QTest::mouseClick(box.findChild<QPushButton *>(S("cmdButton(1)")), Qt::LeftButton);
            return;
        }
        // Queued before the click that opens the confirmation, because that click returns only
        // when the modal dialog is closed. The dialog's own event loop runs this step, which pages
        // on, reads the number shown and closes it.
        QTimer::singleShot(0, [&] {
            auto *confirm = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(confirm, nullptr);
            QTest::mouseClick(confirm->findChild<QPushButton *>(S("pbFor")), Qt::LeftButton);
            shown = confirm->findChild<QTableWidget *>(S("VStavro"))->item(0, 1)->text();
            confirm->close();
        });
        QTest::mouseClick(box.findChild<QPushButton *>(S("cmdButton(8)")), Qt::LeftButton);
        // Read only after the confirmation has closed, as the prompt must by then name the
        // candidate last shown there, 41.
        prompt = box.findChild<QLabel *>(S("lbPrompt"))->text();
        QTest::mouseClick(box.findChild<QPushButton *>(S("cmdButton(1)")), Qt::LeftButton);
    });
    TestSupport::Script().Expect(S("2件の物件データを取り込みます。"), Mb::OK);
    TestSupport::Script().Expect(S("上書き登録を正常に行いました。"), Mb::OK);
    QTest::mouseClick(w->findChild<QPushButton *>(S("pbDataGet")), Qt::LeftButton);
    // The runner holds references to local variables, so it is removed before they go out of
    // scope.
    dMsgBoxEx::SetRunner({});
    EXPECT_EQ(shown, S("41"));
    EXPECT_EQ(prompt, S("物件番号（41）との処理を選択してください。"));
    // The first file row, 2980, went to the candidate paged to; the second, 3100, went to the
    // first candidate, 40.
    EXPECT_DOUBLE_EQ(db.Scalar(S("SELECT 価格 FROM B_物件 WHERE 物件番号=41")).toDouble(), 2980);
    EXPECT_DOUBLE_EQ(db.Scalar(S("SELECT 価格 FROM B_物件 WHERE 物件番号=40")).toDouble(), 3100);
    EXPECT_EQ(boxes, 2);
    gCsvDupRules = QStringList(5);
}

} // namespace

namespace {

// A similar stored property in a ふれんず run: the user opens 物件情報表示, pages to the second candidate, closes
// the confirmation from its title bar and presses 上書; the second candidate takes the listing. The confirmation
// takes clicks although the run's progress window keeps the import window, its parent, disabled.
TEST_F(ReinsListSteps, TheCandidateShownInTheConfirmationIsTheOneOverwritten)
{
    cDatabase db(MainDb::Acquire());
    db.Execute(S("INSERT INTO 沿線マスタ (沿線番号, 沿線名, 表示名, 表示順位, レインズ沿線番号) VALUES (7, 'JR山手線', "
                 "'JR山手線', 1, '1001')"));
    db.Execute(S("INSERT INTO 駅名マスタ (沿線番号, 駅番号, 駅名, 表示名, 表示順位, レインズ駅番号) VALUES (7, 12, "
                 "'渋谷', '渋谷', 1, '01')"));
    mShellTv::LoadKindMaster(db);
    for (const int no : {40, 41}) {
        db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 価格, 物件分類) VALUES (?, 0, 2980, 1)"), {no});
        for (int i = 0; i < 4; ++i) {
            db.Execute(S("INSERT INTO 諸費用マスタ (物件番号, 表示順) VALUES (?, ?)"), {no, i});
            db.Execute(S("INSERT INTO B_物件接道 (物件番号, 表示順) VALUES (?, ?)"), {no, i});
        }
    }
    // Mode 0 is the rule for this window, where the CSV import uses mode 1. It compares the price
    // alone, and both stored properties have the listing's 2980, so both become candidates.
    db.Execute(S("INSERT INTO 重複処理マスタ (種別, モード, 重複項目) VALUES (0, 0, '価格')"));
    // Ctrl+click on the file label three times: 中部, 近畿, ふれんず.
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(w->findChild<QLabel *>(S("LabReinsFile")), Qt::LeftButton, Qt::ControlModifier);
    ASSERT_EQ(w->windowTitle(), S("ふれんず取込"));
    cReinsList &list = w->List();
    // Replaces the six rows of SetUp with a single listing in row 1.
    list.SetRows(2);
    const auto cell = [&](const char *key, const char *text) { list.SetTextMatrix(1, Col(key), S(text)); };
    cell("No", "1");
    cell("取込", "  ■");
    cell("物件番号", "900000000004");
    cell("種別", "売一戸建");
    cell("沿線", "JR山手線");
    cell("駅名", "渋谷");
    cell("価格", "2980");
    w->ShowList(list);
    // A run with an empty name box is refused, so a name is needed even though the row was put
    // into the list directly and no f.csv is written.
    w->findChild<QLineEdit *>(S("TxFileNm"))->setText(S("f.csv"));
    TestSupport::choose(w->findChild<QComboBox *>(S("CobRuijiJyufuku")), 2);

    QString prompt, first, shown;
    dMsgBoxEx::SetRunner([&](dMsgBoxEx &box) {
        QTimer::singleShot(0, [&] {
            auto *confirm = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ASSERT_NE(confirm, nullptr);
            // The order of the two candidates is not taken for granted here: the number shown
            // first and the one after paging are both noted, and the checks below are built from
            // them.
            first = confirm->findChild<QTableWidget *>(S("VStavro"))->item(0, 1)->text();
            EXPECT_TRUE(confirm->isEnabled());
            QTest::mouseClick(confirm->findChild<QPushButton *>(S("pbFor")), Qt::LeftButton);
            shown = confirm->findChild<QTableWidget *>(S("VStavro"))->item(0, 1)->text();
            confirm->close();
        });
        QTest::mouseClick(box.findChild<QPushButton *>(S("cmdButton(7)")), Qt::LeftButton);
        prompt = box.findChild<QLabel *>(S("lbPrompt"))->text();
        QTest::mouseClick(box.findChild<QPushButton *>(S("cmdButton(1)")), Qt::LeftButton);
    });
    TestSupport::Script().Expect(S("1件の物件を取り込みます。"), Mb::OK);
    QTest::mouseClick(w->findChild<QPushButton *>(S("pbDataGet")), Qt::LeftButton);
    dMsgBoxEx::SetRunner({});
    // Holds in either order, but fails if paging showed the same property twice. It is an ASSERT
    // because the queries below are put together from these two numbers.
    ASSERT_EQ(QSet<QString>({first, shown}), QSet<QString>({S("40"), S("41")}));
    EXPECT_EQ(prompt, S("物件番号（") + shown + S("）との処理を選択してください。"));
    EXPECT_EQ(db.Scalar(S("SELECT レインズ番号 FROM B_物件 WHERE 物件番号=") + shown).toString(), S("900000000004"));
    // The candidate that was only looked at must not have taken the listing's number.
    EXPECT_NE(db.Scalar(S("SELECT レインズ番号 FROM B_物件 WHERE 物件番号=") + first).toString(), S("900000000004"));
    EXPECT_TRUE(w->Results().value(1).contains(S(" 重複上書 "))) << w->Results().value(1).toStdString();
}

} // namespace
