// The saved-conditions window: the count waits for a one-shot timer, and the check marks of the lists.
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "search/windows/SrchIcons.h"
#include "search/windows/fFindList.h"
#include "support/OtherComputer.h"
#include "support/TestSupport.h"
#include "support/Windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using TestSupport::S;
using TestSupport::Script;

namespace {

// Three saved conditions 駅近物件, 新築, 角部屋 (番号 1 to 3), the list in choose mode.
void SaveThree()
{
    // This list object is shared: the windows under test read the call mode, paths and rows set on
    // it, and their clicks change its current row, title and query. What is set here therefore
    // still holds when a test builds its window.
    cFindList &list = fFindList::List();
    list.SysPath = TestSupport::AppDir() + S("B_system/");
    QDir().mkpath(list.SysPath + S("find"));
    list.FileName = list.SysPath + S("PCEstSrchItems.ini");
    TestSupport::WriteBytes(list.FileName, "[Items]\r\ntxtAddress=a\r\n");
    // Call mode -1 is save mode and 0 is choose mode; SetupWindow titles the window 検索条件保存 or
    // 検索条件選択 accordingly.
    list.CallMode = -1;
    list.sql = S("SELECT 1");
    for (const char *title : {"駅近物件", "新築", "角部屋"}) {
        // The answer is queued before Save because the message comes up inside that call.
        Script().Expect(S("を追加しました。"), Mb::OK);
        ASSERT_TRUE(list.Save(S(title)));
    }
    // Back to choose mode, so that a window set up after this shows the saved rows and not the
    // save page.
    list.CallMode = 0;
}

// Lets the count's one-shot timer fire; the count runs to its end inside.
void RunCount(fFindList &w)
{
    // Without a started timer there is nothing to wait for, so this fails at once. An ASSERT
    // leaves only the function it stands in: the calling test goes on after a failure here.
    ASSERT_TRUE(w.CountTimer()->isActive());
    QElapsedTimer waited;
    waited.start();
    // A single-shot timer turns inactive as it fires, and its slot runs inside processEvents, so
    // the loop ends only after the count has returned. The 5000 ms limit keeps a timer that never
    // fires from hanging the run.
    while (w.CountTimer()->isActive() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

void ClickRow(fFindList &w, int row)
{
    QTableWidget *grid = w.Grid();
    // visualItemRect answers in viewport coordinates, so the click goes to the viewport; sent to
    // the table itself it would be off by the header and frame.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(row, 0)).center());
}

void Click(fFindList &w, const char *name)
{
    // The button is looked up by object name and class; findChild gives null when no push button
    // of the window has that name.
    QTest::mouseClick(w.findChild<QPushButton *>(S(name)), Qt::LeftButton);
}

// Reads the first column from top to bottom, so the result is the order on screen, which can
// differ from the stored 並び順 until the window closes.
QStringList Titles(const fFindList &w)
{
    QStringList t;
    for (int r = 0; r < w.Grid()->rowCount(); ++r)
        t << w.Grid()->item(r, 0)->text();
    return t;
}

// While another connection holds the database, the delete, the order save and the count each fail
// with their own message and leave the window usable. Once the lock is gone, closing works and
// stores the move made in the meantime.
TEST(FindListWindow, ADatabaseErrorInDeleteSaveOrderOrCountIsShownAndTheWindowStays)
{
    SaveThree();
    fFindList w;
    w.SetupWindow();
    w.show();
    // Row 1 is 新築, whose 番号 is 2.
    ClickRow(w, 1);
    {
        // The lock lasts as long as this object, that is to the end of the inner block. Its
        // statement sets 並び順 to itself, so no stored order changes and the check at the end sees
        // only what the window wrote.
        TestSupport::OtherComputersLock lock("UPDATE 検索条件マスタ SET 並び順=並び順", 100);
        Script().Expect(S("『 新築 』の検索条件を削除してもよろしいですか？"), Mb::OK);
        // Two messages come from one click: the question, answered OK, then the error of the
        // failed delete. They are queued in that order.
        Script().Expect(S("ErrNo："), Mb::OK);
        Click(w, "pbDelete");
        EXPECT_EQ(Script().History().last().title, S("検索条件削除エラー"));
        // The row leaves the grid only when the delete has worked, so all three titles are still
        // there.
        EXPECT_EQ(Titles(w), QStringList({S("駅近物件"), S("新築"), S("角部屋")}));

        // The order goes back on close; when it cannot, the window says so and stays open.
        Click(w, "pbDown");
        Script().Expect(S("ErrNumber："), Mb::OK);
        w.close();
        EXPECT_EQ(Script().History().last().title, S("検索条件リスト作成エラー"));
        // A failed save must refuse the close, or the new order would be lost without a chance to
        // try again.
        EXPECT_TRUE(w.isVisible());

        // The count ends at the error with the rows not counted left empty.
        auto *view = w.findChild<QCheckBox *>(S("chkViewColumn"));
        Script().Expect(S("ErrNumber："), Mb::OK); // the order save of the click
        TestSupport::tick(view);
        Script().Expect(S("ErrNumber："), Mb::OK);
        RunCount(w);
        EXPECT_EQ(Script().History().last().title, S("検索条件リスト作成エラー"));
        // Column 1 holds the counts; the error already stops the count before the first row gets
        // its number.
        EXPECT_TRUE(w.Grid()->item(0, 1)->text().isEmpty());
        // The error path has to clean up like a normal end: panel hidden, pointer back to the
        // arrow.
        EXPECT_FALSE(w.Percent()->isVisible());
        EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
    }
    // The lock is released by now, so this second close can save the order and the window goes
    // away.
    w.close();
    EXPECT_FALSE(w.isVisible());
    cDatabase db(MainDb::Acquire());
    // pbDown moved 新築 from the second place to the third, so 並び順 3 now belongs to 番号 2.
    EXPECT_EQ(db.Scalar(S("SELECT 番号 FROM 検索条件マスタ WHERE 並び順=3")).toInt(), 2);
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

TEST(FindListWindow, AHeaderClickSortsAndTheOrderIsKeptButNotWhileCounting)
{
    SaveThree();
    fFindList w;
    w.SetupWindow();
    w.show();
    QHeaderView *header = w.Grid()->horizontalHeader();
    // Clicks ten pixels into the first section at half the header's height, in the header
    // viewport's coordinates. The position is worked out at each call.
    const auto clickTitleHeader = [header] {
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(0) + 10, header->height() / 2));
    };
    clickTitleHeader();
    const QStringList ascending = Titles(w);
    QStringList sorted = ascending;
    // The titles are compared by locale, not by character code, which is the order the window is
    // expected to sort in.
    std::sort(sorted.begin(), sorted.end(),
              [](const QString &a, const QString &b) { return a.localeAwareCompare(b) < 0; });
    EXPECT_EQ(ascending, sorted);
    clickTitleHeader();
    // The three titles differ, so descending order is exactly the ascending one reversed.
    std::reverse(sorted.begin(), sorted.end());
    EXPECT_EQ(Titles(w), sorted);

    // During the count a header click leaves the order; the percentage panel and the busy pointer show meanwhile.
    TestSupport::tick(w.findChild<QCheckBox *>(S("chkViewColumn")));
    // These are filled in from inside the count, since the panel and the busy pointer are gone
    // again by the time RunCount returns.
    bool probed = false, panelShown = false;
    Qt::CursorShape pointer = Qt::ArrowCursor;
    // The list is refilled between the rows of the count.
    QObject::connect(w.Grid()->model(), &QAbstractItemModel::dataChanged, &w, [&] {
        // Several cells change during a count; only the first change is probed, so the header is
        // clicked once.
        if (probed)
            return;
        probed = true;
        panelShown = w.Percent()->isVisible();
        pointer = w.cursor().shape();
        clickTitleHeader();
    });
    RunCount(w);
    // Without this check the test could pass with a probe that never ran.
    EXPECT_TRUE(probed);
    EXPECT_TRUE(panelShown);
    EXPECT_EQ(pointer, Qt::BusyCursor);
    EXPECT_EQ(Titles(w), sorted);
    EXPECT_FALSE(w.Percent()->isVisible());
    // The bar is hidden but keeps its last value, which shows that the count went through to the
    // end.
    EXPECT_EQ(w.Percent()->value(), 100);
    EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);

    // The sorted order reaches the database at the close, so the table is read only after it.
    w.close();
    cDatabase db(MainDb::Acquire());
    QStringList stored;
    for (cRecordset rs = db.OpenRecordset(S("SELECT タイトル FROM 検索条件マスタ ORDER BY 並び順")); !rs.Eof();
         rs.MoveNext())
        stored << rs.Text(S("タイトル"));
    EXPECT_EQ(stored, sorted);
}

TEST(FindListWindow, CountsStartFromAOneShotTimerInChooseModeOnly)
{
    SaveThree();
    cFindList &list = fFindList::List();
    list.SysPath = TestSupport::AppDir() + S("B_system/");
    QDir().mkpath(list.SysPath + S("find"));
    list.CallMode = 0;
    // Counter=1 in this settings file makes SetupWindow tick chkViewColumn, which in choose mode
    // starts the timer.
    TestSupport::WriteBytes(list.SysPath + S("B_SysDat.ini"), "[FindList]\r\nCounter=1\r\n");
    fFindList w;
    w.SetupWindow();
    EXPECT_TRUE(w.findChild<QCheckBox *>(S("chkViewColumn"))->isChecked());
    EXPECT_EQ(w.windowTitle(), S("検索条件選択"));
    EXPECT_TRUE(w.CountTimer()->isSingleShot());
    EXPECT_EQ(w.CountTimer()->interval(), 100);
    // No events have run since SetupWindow, so the timer is still waiting and nothing has been
    // counted yet.
    EXPECT_TRUE(w.CountTimer()->isActive());
    EXPECT_EQ(w.Grid()->horizontalHeaderItem(1)->text(), S("該当物件数"));

    list.CallMode = -1;
    fFindList save;
    // The box is ticked before SetupWindow, and still no timer runs afterwards: in save mode there
    // are no rows to count.
    save.findChild<QCheckBox *>(S("chkViewColumn"))->setChecked(true);
    save.SetupWindow();
    EXPECT_EQ(save.windowTitle(), S("検索条件保存"));
    EXPECT_FALSE(save.CountTimer()->isActive());
}

// The save page's OK and Cancel stand side by side at their own size under the prompt, and the window ends under
// them; Cancel closes.
TEST(FindListWindow, TheSaveButtonsStandSideBySideUnderThePrompt)
{
    cFindList &list = fFindList::List();
    list.SysPath = TestSupport::AppDir() + S("B_system/");
    QDir().mkpath(list.SysPath + S("find"));
    list.CallMode = -1;
    fFindList w;
    w.SetupWindow();
    w.show();
    // Positions and sizes are compared below, so the window has to be on screen with its layout
    // done.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    auto *ok = w.findChild<QPushButton *>(S("pbOK"));
    auto *cancel = w.findChild<QPushButton *>(S("pbCancel"));
    ASSERT_TRUE(ok && cancel && ok->isVisible() && cancel->isVisible());
    QLabel *prompt = nullptr;
    // The prompt is found by its text, so changing that wording means changing it here too.
    for (QLabel *l : w.findChildren<QLabel *>())
        if (l->text() == S("上記タイトルで検索条件を保存してよろしいですか？"))
            prompt = l;
    ASSERT_TRUE(prompt);
    // Both rectangles are mapped to window coordinates, which makes them comparable whatever
    // widgets the buttons lie in.
    const QRect okAt(ok->mapTo(&w, QPoint()), ok->size()), cancelAt(cancel->mapTo(&w, QPoint()), cancel->size());
    EXPECT_EQ(okAt.top(), cancelAt.top());
    EXPECT_LT(okAt.right(), cancelAt.left());
    // The mapped point is the first pixel row below the prompt. With the prompt at 40 and 20 high
    // it is 60, so a button top of 60 passes and 59 fails.
    EXPECT_GT(okAt.top(), prompt->mapTo(&w, QPoint(0, prompt->height())).y() - 1);
    for (QPushButton *b : {ok, cancel})
        EXPECT_LE(b->width(), b->sizeHint().width() + 20) << b->objectName().toStdString();
    // The window ends under the buttons: the list page's room is not kept below them.
    EXPECT_LE(w.height() - cancelAt.bottom(), 24);
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());

    // The list keeps its room in choose mode.
    list.CallMode = 0;
    fFindList choose;
    choose.SetupWindow();
    choose.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&choose));
    // The counterpart of the check above: shrinking the window for the save page must not squeeze
    // the list in choose mode.
    EXPECT_GE(choose.Grid()->height(), choose.Grid()->sizeHint().height());
    choose.close();
}

// The title typed and OK, or Enter in the title, saves the conditions under it and closes the window.
TEST(FindListWindow, OkOrEnterSavesUnderTheTitleTyped)
{
    cFindList &list = fFindList::List();
    list.SysPath = TestSupport::AppDir() + S("B_system/");
    QDir().mkpath(list.SysPath + S("find"));
    list.FileName = list.SysPath + S("PCEstSrchItems.ini");
    TestSupport::WriteBytes(list.FileName, "[Items]\r\ntxtAddress=a\r\n");
    list.sql = S("SELECT 1");
    for (bool byEnter : {false, true}) {
        list.CallMode = -1;
        fFindList w;
        w.SetupWindow();
        w.show();
        // The title needs an active window to hold the keyboard focus.
        QApplication::setActiveWindow(&w);
        auto *title = w.findChild<QLineEdit *>(S("txtTitle"));
        title->setFocus();
        // Selecting everything first makes the typed title replace whatever the box already shows.
        title->selectAll();
        TestSupport::TypeText(title, byEnter ? S("新築") : S("駅近物件"));
        Script().Expect(S("を追加しました。"), Mb::OK);
        if (byEnter)
            QTest::keyClick(title, Qt::Key_Return);
        else
            TestSupport::clickToClose(&w, "pbOK");
        EXPECT_FALSE(w.isVisible()) << byEnter;
    }
    cDatabase db(MainDb::Acquire());
    QStringList stored;
    for (cRecordset rs = db.OpenRecordset(S("SELECT タイトル FROM 検索条件マスタ ORDER BY 並び順")); !rs.Eof();
         rs.MoveNext())
        stored << rs.Text(S("タイトル"));
    // Read by 並び順, the second save stands after the first: a new condition is added at the end.
    EXPECT_EQ(stored, (QStringList{S("駅近物件"), S("新築")}));
    // Both scripted messages were used, so each of the two ways saved exactly as reported.
    EXPECT_TRUE(Script().Unused().isEmpty());
}

// Renames through a replaced title prompt, then sets the counting flag by hand to see that a move
// is refused meanwhile.
TEST(FindListWindow, RenameChangesTheTitleOnlyAndMovesWaitForTheCount)
{
    cFindList &list = fFindList::List();
    list.SysPath = TestSupport::AppDir() + S("B_system/");
    QDir().mkpath(list.SysPath + S("find"));
    list.FileName = list.SysPath + S("PCEstSrchItems.ini");
    TestSupport::WriteBytes(list.FileName, "[Items]\r\ntxtAddress=a\r\n");
    list.CallMode = -1;
    list.sql = S("SELECT 1");
    for (const char *title : {"駅近物件", "新築"}) {
        TestSupport::Script().Expect(S("を追加しました。"), Mb::OK);
        ASSERT_TRUE(list.Save(S(title)));
    }
    list.CallMode = 0;
    fFindList w;
    w.SetupWindow();
    w.show();
    // Rows[0] is read further down, so the test stops here if the rows are missing.
    ASSERT_EQ(list.Rows.size(), 2);
    ClickRow(w, 0);
    // AskNewTitle stands in for the prompt: it gets the present title and returns the new one,
    // here 駅近物件 to 駅近物件2.
    w.AskNewTitle = [](const QString &title) { return title + S("2"); };
    Click(w, "pbEdit");
    cDatabase db(MainDb::Acquire());
    EXPECT_EQ(db.Scalar(S("SELECT タイトル FROM 検索条件マスタ WHERE 番号=1")).toString(), S("駅近物件2"));
    // 表示名 keeps the name given at saving; a rename writes タイトル alone.
    EXPECT_EQ(db.Scalar(S("SELECT 表示名 FROM 検索条件マスタ WHERE 番号=1")).toString(), S("駅近物件"));
    EXPECT_EQ(w.Grid()->item(0, 0)->text(), S("駅近物件2"));
    // A title beyond the column is refused.
    w.AskNewTitle = [](const QString &) { return QString(130, QChar(0x3042)); };
    TestSupport::Script().Expect(S("タイトルが長過ぎます。"), Mb::OK);
    Click(w, "pbEdit");
    EXPECT_EQ(TestSupport::Script().History().last().title, S("タイトル文字数オーバー"));
    // The refused title reached neither the grid's row data nor the list, which still holds the
    // first rename.
    EXPECT_EQ(list.Rows[0].title, S("駅近物件2"));

    // Setting the flag directly puts the list in its counting state without a running count, so
    // the refusal does not depend on timing.
    list.Counting = true;
    TestSupport::Script().Expect(S("現在 該当物件数 を取得中のため操作できません。"), Mb::OK);
    Click(w, "pbDown");
    EXPECT_EQ(TestSupport::Script().History().last().title, S("処理中"));
    EXPECT_EQ(list.Current, 0);
    // Row 0 is still current and still 番号 1, so nothing was moved.
    EXPECT_EQ(list.Rows[0].number, 1);
    // The flag belongs to the shared list, not to this window, so it is cleared before anything
    // else uses the list.
    list.Counting = false;
}

TEST(FindListWindow, CheckMarksAreThirteenPixelsSquare)
{
    for (const char *id : {"ID_CHK_ENABLE", "ID_NOCHK_ENABLE", "ID_CHK_DISABLE"})
        EXPECT_EQ(SrchIcons::Get(S(id)).size(), QSize(13, 13)) << id;
    // An unknown name gives a null picture rather than one of the marks.
    EXPECT_TRUE(SrchIcons::Get(S("ID_OTHER")).isNull());
    // Equal sizes alone would also pass for two identical pictures, so the ticked and unticked
    // marks are compared as images.
    EXPECT_NE(SrchIcons::Get(S("ID_CHK_ENABLE")).toImage(), SrchIcons::Get(S("ID_NOCHK_ENABLE")).toImage());
}

} // namespace

namespace {
TEST(FindListWindow, ALongTitleIsShownWholeInTheChoiceList)
{
    cFindList &list = fFindList::List();
    list.SysPath = TestSupport::AppDir() + S("B_system/");
    QDir().mkpath(list.SysPath + S("find"));
    list.FileName = list.SysPath + S("PCEstSrchItems.ini");
    TestSupport::WriteBytes(list.FileName, "[Items]\r\ntxtAddress=a\r\n");
    list.CallMode = -1;
    list.sql = S("SELECT 1");
    const QString title = S("渋谷区・港区の駅徒歩十分以内の三ＬＤＫ");
    Script().Expect(S("を追加しました。"), Mb::OK);
    ASSERT_TRUE(list.Save(title));
    list.CallMode = 0;
    fFindList w;
    w.SetupWindow();
    w.show();
    auto *grid = w.findChild<QTableWidget *>(S("VsFindList"));
    ASSERT_TRUE(grid);
    // The width is measured in the grid's own font, so the title fits without being cut.
    EXPECT_GE(grid->columnWidth(0), grid->fontMetrics().horizontalAdvance(title));
    // The title column takes the whole viewport, leaving no empty strip beside it.
    EXPECT_EQ(grid->columnWidth(0), grid->viewport()->width());
}
} // namespace

namespace {
TEST(FindListWindow, TheChoiceKeepsItsRowAndCountSwitchAndEnterChooses)
{
    {
        // No saved condition yet: nothing to choose, rename, delete or move.
        cFindList &list = fFindList::List();
        list.SysPath = TestSupport::AppDir() + S("B_system/");
        list.CallMode = 0;
        fFindList empty;
        empty.SetupWindow();
        empty.show();
        for (const char *name : {"pbSelect", "pbEdit", "pbDelete", "pbUp", "pbDown"})
            EXPECT_FALSE(empty.findChild<QPushButton *>(S(name))->isEnabled()) << name;
        empty.close();
    }
    SaveThree();
    {
        fFindList w;
        w.SetupWindow();
        w.show();
        EXPECT_TRUE(w.findChild<QPushButton *>(S("pbSelect"))->isEnabled());
        auto *counts = w.findChild<QCheckBox *>(S("chkViewColumn"));
        // A check box reacts only on its mark and label, so the click goes near the left edge; the
        // middle of a wide box could miss both.
        QTest::mouseClick(counts, Qt::LeftButton, {}, QPoint(6, counts->height() / 2));
        EXPECT_TRUE(w.findChild<QCheckBox *>(S("chkViewColumn"))->isChecked());
        QTableWidget *grid = w.Grid();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(1, 0)).center());
        // Clicking a row makes it the shared list's current one, which is what the next window has
        // to restore.
        ASSERT_EQ(fFindList::List().Current, 1);
        w.close();
        EXPECT_FALSE(w.isVisible());
    }
    // This is a new window object, so the ticked box and the current row can only come from what
    // the first one left behind.
    fFindList w;
    w.SetupWindow();
    w.show();
    EXPECT_TRUE(w.findChild<QCheckBox *>(S("chkViewColumn"))->isChecked()) << "the count switch is kept";
    EXPECT_EQ(fFindList::List().Current, 1) << "the row chosen last is current again";
    w.Grid()->setFocus();
    QTest::keyClick(w.Grid(), Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
    // Return takes the current row 1, 新築, and hands its title and query to the shared list, where
    // the caller reads them.
    EXPECT_EQ(fFindList::List().Title, S("新築"));
    EXPECT_EQ(fFindList::List().sql, S("SELECT 1"));

    // 検索条件呼出 and a double-click on a row choose the same way.
    for (int row : {0, 2}) {
        fFindList again;
        again.SetupWindow();
        again.show();
        QTableWidget *grid = again.Grid();
        const QPoint at = grid->visualItemRect(grid->item(row, 0)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        if (row == 0) {
            TestSupport::clickToClose(&again, "pbSelect");
        } else {
            // A real double click is a click followed by the double-click event; the plain click
            // above supplies the first half.
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
            EXPECT_FALSE(again.isVisible());
        }
        EXPECT_EQ(fFindList::List().Title, row == 0 ? S("駅近物件") : S("角部屋"));
    }
}
} // namespace

namespace {
// The end rows refuse their move by the buttons; the close writes the shown order back. Rows picked with Ctrl go
// together after one question.
TEST(FindListWindow, TheButtonsMoveAtTheEndsOnlyWithAMessageAndDeleteEveryPickedRow)
{
    SaveThree();
    cFindList &list = fFindList::List();
    cDatabase db(MainDb::Acquire());
    // Shifts the stored places from 1, 2, 3 to 11, 12, 13. The order stays the same, but a close
    // that wrote nothing would now leave 13 as the highest.
    db.Execute(S("UPDATE 検索条件マスタ SET 並び順=並び順+10"));
    {
        fFindList w;
        w.SetupWindow();
        w.show();
        QTableWidget *grid = w.Grid();
        // The position is looked up at each call because the moves below change what lies in a
        // row.
        const auto at = [grid](int row) { return grid->visualItemRect(grid->item(row, 0)).center(); };
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at(0));
        Script().Expect(S("最上位です。"), Mb::OK);
        QTest::mouseClick(w.findChild<QPushButton *>(S("pbUp")), Qt::LeftButton);
        EXPECT_EQ(Script().History().last().title, S("表示順位変更"));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at(2));
        Script().Expect(S("最下位です。"), Mb::OK);
        QTest::mouseClick(w.findChild<QPushButton *>(S("pbDown")), Qt::LeftButton);
        // Both refused moves left the order alone.
        EXPECT_EQ(Titles(w), (QStringList{S("駅近物件"), S("新築"), S("角部屋")}));
        // The last row is still current, so this moves 角部屋 above 新築.
        QTest::mouseClick(w.findChild<QPushButton *>(S("pbUp")), Qt::LeftButton);
        EXPECT_EQ(Titles(w), (QStringList{S("駅近物件"), S("角部屋"), S("新築")}));
        EXPECT_EQ(grid->currentRow(), 1) << "the moved row stays current";
        w.close();
    }
    // The numbers in stored order: 駅近物件 1, 角部屋 3, 新築 2, as the grid showed them at the close.
    EXPECT_EQ(
        db.Scalar(S("SELECT GROUP_CONCAT(番号) FROM (SELECT 番号 FROM 検索条件マスタ ORDER BY 並び順)")).toString(),
        S("1,3,2"));
    // The close numbers the rows afresh from 1, so the highest place is 3 and not 13.
    EXPECT_EQ(db.Scalar(S("SELECT MAX(並び順) FROM 検索条件マスタ")).toInt(), 3);

    fFindList w;
    w.SetupWindow();
    w.show();
    QTableWidget *grid = w.Grid();
    const auto at = [grid](int row) { return grid->visualItemRect(grid->item(row, 0)).center(); };
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at(0));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, at(1));
    // A plain click picks one row and each Ctrl click adds another, which makes three; the
    // question names that number.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::ControlModifier, at(2));
    Script().Expect(S("3 件の検索条件を削除してもよろしいですか？"), Mb::Cancel);
    QTest::mouseClick(w.findChild<QPushButton *>(S("pbDelete")), Qt::LeftButton);
    EXPECT_EQ(Script().History().last().title, S("検索条件削除確認"));
    EXPECT_EQ(grid->rowCount(), 3);
    // After Cancel the profile files must survive along with the rows; they are numbered by 番号, 1
    // to 3.
    for (int n = 1; n <= 3; ++n)
        EXPECT_TRUE(QFile::exists(list.ProfileFile(n))) << n;
    Script().Expect(S("3 件の検索条件を削除してもよろしいですか？"), Mb::OK);
    QTest::mouseClick(w.findChild<QPushButton *>(S("pbDelete")), Qt::LeftButton);
    EXPECT_EQ(grid->rowCount(), 0);
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 検索条件マスタ")).toInt(), 0);
    // Deleting a condition removes its file too, not just its row in the table.
    for (int n = 1; n <= 3; ++n)
        EXPECT_FALSE(QFile::exists(list.ProfileFile(n))) << n;
    // With the list empty there is nothing left to delete, so the button goes off without
    // reopening the window.
    EXPECT_FALSE(w.findChild<QPushButton *>(S("pbDelete"))->isEnabled());
    EXPECT_TRUE(Script().Unexpected().isEmpty());
    w.close();
}
} // namespace
namespace {
// Tab and Shift+Tab go round the page's controls, the list counting once: Tab never walks the list's rows; Return
// presses the list page's buttons.
TEST(FindListWindow, TabGoesRoundThePageAndLeavesTheListAtItsRow)
{
    SaveThree();
    for (const int mode : {0, -1}) {
        SCOPED_TRACE(mode);
        // The mode decides which page SetupWindow builds, so it is set before the window is made.
        fFindList::List().CallMode = mode;
        fFindList w;
        w.SetupWindow();
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        const QStringList round = mode == 0
                                      ? QStringList{S("VsFindList"), S("chkViewColumn"), S("pbSelect"), S("pbEdit"),
                                                    S("pbDelete"),   S("pbUp"),          S("pbDown")}
                                      : QStringList{S("txtTitle"), S("pbOK"), S("pbCancel")};
        w.findChild<QWidget *>(round.first())->setFocus(Qt::TabFocusReason);
        // Remembered before the walk, so that a Tab moving through the rows would show up at the
        // end.
        const int row = w.Grid()->currentRow();
        for (const bool back : {false, true}) {
            QStringList walked;
            for (qsizetype i = 0; i < round.size(); ++i) {
                // Each key goes to whatever has the focus now, since the press before moved it.
                // Shift+Tab arrives in Qt as Key_Backtab with the Shift modifier.
                QTest::keyClick(QApplication::focusWidget(), back ? Qt::Key_Backtab : Qt::Key_Tab,
                                back ? Qt::ShiftModifier : Qt::NoModifier);
                walked << QApplication::focusWidget()->objectName();
            }
            QStringList expected = round;
            if (back)
                std::reverse(expected.begin() + 1, expected.end());
            // The walk notes where each press lands, so the start comes last. For A B C forward
            // gives B C A; backward the tail is turned first, A C B, and then gives C B A.
            expected.append(expected.takeFirst());
            EXPECT_EQ(walked.join(u' ').toStdString(), expected.join(u' ').toStdString()) << back;
        }
        EXPECT_EQ(w.Grid()->currentRow(), row);
        // Return on a button Tab reaches presses that button alone.
        if (mode == 0) {
            // Only the list page is checked here; an empty result means that no button misbehaved
            // on Return.
            EXPECT_EQ(TestSupport::ReturnKeyFaults(&w).join(u'\n').toStdString(), "");
        }
        w.close();
    }
}
} // namespace
