// The postal-code import as a user meets it: reading the list, the prefecture option, ticking and importing.
#include "masters/support/MastersFixture.h"
#include "masters/windows/dGetPostData.h"
#include "support/KeyWalk.h"
#include "support/Windows.h"
#include "ui/cGridView.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace MastersTest;
using TestSupport::click;
using TestSupport::Script;
using TestSupport::whenShown;

namespace {

// Runs the postal import dialog as a user would: a scripted answer stands in for the file chooser,
// and mouse and key events act on the grid while ShowDlg blocks. Run queues the chooser's answer
// and the shown-callback before it opens the dialog, because nothing outside the callback can act
// until the dialog closes. The callback must therefore end by closing the window. Values are
// copied into locals of the test and compared after Run returns, when the dialog no longer exists.
// Grid rows count from 1, with row 0 as the header, so the number of data rows is Rows() - 1.
class GetPostDataWindow : public ::testing::Test
{
protected:
    // The flag is a global that other tests switch off, so it is set again here; the import test
    // compares the log rows and needs logging on.
    void SetUp() override { gLoggingEnabled = true; }

    static cGridView *List(QWidget *w) { return w->findChild<cGridView *>(S("VsPost")); }
    static QString Cell(QWidget *w, int row, const char *key)
    {
        // The column is found by its key, so these tests keep working if columns are moved or
        // hidden.
        return List(w)->TextMatrix(row, List(w)->ColIndex(S(key)));
    }
    static int RowOf(QWidget *w, const char *code)
    {
        // Returns the first match, which matters because a code can stand in several rows: 0660005
        // has three in the fixture file. A code that is absent gives -1.
        for (int r = 1; r < List(w)->Rows(); ++r)
            if (Cell(w, r, "郵便番号") == S(code))
                return r;
        return -1;
    }
    static QString Count(QWidget *w) { return w->findChild<QLabel *>(S("lblSrchCnt"))->text(); }
    static QPoint CellAt(QWidget *w, int row, const char *key)
    {
        cGridView *g = List(w);
        // Scrolls first, because visualRect gives the cell's place in the current scroll position
        // and the mouse events need a point inside the viewport. The grid's row 1 is the model's
        // row 0, and LogicalOf turns the grid's column into the model's.
        g->ShowCell(row, g->ColIndex(S(key)));
        return g->visualRect(g->model()->index(row - 1, g->LogicalOf(g->ColIndex(S(key))))).center();
    }
    static QPoint TickCell(QWidget *w, int row) { return CellAt(w, row, "取込"); }
    static void Drag(QWidget *w, int from, int to)
    {
        QWidget *vp = List(w)->viewport();
        // Press and release alone make the drag, with no move between them. With from equal to to
        // it is a plain click, which toggles that one row.
        QTest::mousePress(vp, Qt::LeftButton, {}, TickCell(w, from));
        QTest::mouseRelease(vp, Qt::LeftButton, {}, TickCell(w, to));
    }
    static QStringList Ticked(QWidget *w)
    {
        QStringList out;
        // The tick is plain cell text, a blank followed by the square, so the comparison has to
        // include the leading blank.
        for (int r = 1; r < List(w)->Rows(); ++r)
            if (Cell(w, r, "取込") == S(" ■"))
                out << QString::number(r);
        return out;
    }
    // Opens the window on the table and reads the file through the chooser.
    static void Run(const QString &file, const std::function<void(QWidget *)> &act)
    {
        Script().ExpectText(S("郵便番号データ読込"), file);
        whenShown(S("dGetPostData"), [act](QWidget *w) {
            click(w, "pbGetPostData");
            act(w);
        });
        // The dialog is local to this function. Widget pointers taken inside act are dangling once
        // Run returns, which is why the tests keep texts and counts instead.
        dGetPostData dlg;
        dlg.SetTable(S("郵便番号"));
        dlg.ShowDlg();
    }
};

TEST_F(GetPostDataWindow, ReadsTheListWithThePrefectureOption)
{
    QString withPrefecture, without, count, fileName;
    int rows = 0;
    Run(KenPart(), [&](QWidget *w) {
        rows = List(w)->Rows() - 1;
        count = Count(w);
        fileName = w->findChild<QLineEdit *>(S("txtFileName"))->text();
        withPrefecture = Cell(w, RowOf(w, "0600000"), "住所");
        // The option rewrites the list already read: the same row loses its prefecture without the
        // file being chosen a second time.
        TestSupport::tick(w->findChild<QRadioButton *>(S("OpPost(1)")));
        without = Cell(w, RowOf(w, "0600000"), "住所");
        w->close();
    });
    EXPECT_EQ(rows, 36);
    EXPECT_EQ(count, S("36件"));
    EXPECT_EQ(fileName, S("ken_part.csv"));
    EXPECT_EQ(withPrefecture, S("北海道札幌市中央区"));
    EXPECT_EQ(without, S("札幌市中央区"));
    EXPECT_EQ(dGetPostData::RememberedFolder(), QFileInfo(KenPart()).absolutePath() + u'/');
}

TEST_F(GetPostDataWindow, KeywordsNarrowTheList)
{
    QStringList shownAnd, shownOr;
    Run(KenPart(), [&](QWidget *w) {
        TestSupport::TypeText(w->findChild<QLineEdit *>(S("txKeyWord")), S("千歳市 協和"));
        click(w, "pbYubinSrch");
        for (int r = 1; r < List(w)->Rows(); ++r)
            shownAnd << Cell(w, r, "郵便番号");
        // Switches from all words to any word and filters again. 千歳市 協和 first leaves the one row
        // that has both words, then the four rows that have at least one.
        TestSupport::tick(w->findChild<QRadioButton *>(S("OpSelect(0)")));
        click(w, "pbYubinSrch");
        for (int r = 1; r < List(w)->Rows(); ++r)
            shownOr << Cell(w, r, "郵便番号");
        w->close();
    });
    EXPECT_TRUE(TestSupport::SameList(shownAnd, {S("0660005")}));
    EXPECT_TRUE(TestSupport::SameList(shownOr, {S("0660075"), S("0660005"), S("0660005"), S("0660005")}));
}

// Tab leaves the read list for the commands below it instead of moving through its cells, and Enter presses the
// focused button: 絞込み reached by the keys narrows the list.
TEST_F(GetPostDataWindow, TabLeavesTheListAndEnterPressesTheFocusedButton)
{
    QString afterList;
    QStringList shown;
    Run(KenPart(), [&](QWidget *w) {
        List(w)->setFocus();
        List(w)->SetCurrentCell(1, 1);
        QTest::keyClick(List(w), Qt::Key_Tab);
        afterList = TestSupport::FocusName(QApplication::focusWidget());
        auto *words = w->findChild<QLineEdit *>(S("txKeyWord"));
        words->setFocus();
        TestSupport::TypeText(words, S("千歳市 協和"));
        // The walk also stops when the focus reaches the grid. If the button dropped out of the
        // tab order, the loop would still end and the list comparison below would fail instead of
        // the test hanging.
        while (QApplication::focusWidget() != w->findChild<QWidget *>(S("pbYubinSrch")) &&
               TestSupport::FocusName(QApplication::focusWidget()) != S("VsPost"))
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        for (int r = 1; r < List(w)->Rows(); ++r)
            shown << Cell(w, r, "郵便番号");
        w->close();
    });
    EXPECT_EQ(afterList, S("AllCheck"));
    EXPECT_TRUE(TestSupport::SameList(shown, {S("0660005")}));
}

TEST_F(GetPostDataWindow, DragInTheTickColumnTogglesEveryRowBetween)
{
    QStringList down, up, all;
    QString caption;
    Run(KenPart(), [&](QWidget *w) {
        Drag(w, 3, 6);
        down = Ticked(w);
        // A drag toggles rather than sets. Rows 3 to 6 are ticked, so going from 5 to 2 turns row
        // 2 on and 3, 4 and 5 off, while 6 is not touched: 2 and 6 remain.
        Drag(w, 5, 2); // upwards: 2 to 5 toggle again
        up = Ticked(w);
        // With two rows ticked already, the button ticks all 36 instead of inverting them, and its
        // caption changes to the one for clearing.
        click(w, "AllCheck");
        all = Ticked(w);
        caption = w->findChild<QPushButton *>(S("AllCheck"))->text();
        w->close();
    });
    EXPECT_TRUE(TestSupport::SameList(down, {S("3"), S("4"), S("5"), S("6")}));
    EXPECT_TRUE(TestSupport::SameList(up, {S("2"), S("6")}));
    EXPECT_EQ(all.size(), 36);
    EXPECT_EQ(caption, S("全件解除"));
}

TEST_F(GetPostDataWindow, AReleaseBesideTheTickColumnTogglesFromThePressedRow)
{
    struct Case
    {
        const char *pressKey;
        int pressRow;
        const char *releaseKey;
        int releaseRow;
        bool listEnabled;
        QStringList ticked;
    };
    const QList<Case> cases = {
        {"取込", 5, "郵便番号", 2, true, {S("2"), S("3"), S("4"), S("5")}},
        {"取込", 2, "住所", 4, true, {S("2"), S("3"), S("4")}},
        {"郵便番号", 3, "取込", 3, true, {}}, // a press outside the tick column remembers nothing
        {"住所", 2, "郵便番号", 5, true, {}},
        {"取込", 5, "郵便番号", 2, false, {}}, // the list disabled while a file is read
        {"取込", 3, "取込", 5, false, {}},
    };
    // A fresh dialog per case, so ticks and a remembered pressed row cannot pass from one case to
    // the next.
    for (const Case &c : cases) {
        QStringList ticked;
        Run(KenPart(), [&](QWidget *w) {
            List(w)->setEnabled(c.listEnabled);
            QWidget *vp = List(w)->viewport();
            const QPoint from = CellAt(w, c.pressRow, c.pressKey);
            QTest::mousePress(vp, Qt::LeftButton, {}, from);
            // Computed after the press, because bringing this cell into view may scroll the grid
            // and would move a point worked out earlier.
            const QPoint to = CellAt(w, c.releaseRow, c.releaseKey);
            QTest::mouseMove(vp, to);
            QTest::mouseRelease(vp, Qt::LeftButton, {}, to);
            ticked = Ticked(w);
            w->close();
        });
        EXPECT_TRUE(TestSupport::SameList(ticked, c.ticked))
            << c.pressKey << c.pressRow << " to " << c.releaseKey << c.releaseRow << " enabled " << c.listEnabled;
    }
}

TEST_F(GetPostDataWindow, ShortLineStopsWithTheRowsBefore)
{
    // Splitting at the line feed leaves the carriage return on each piece, so adding '\n' back
    // restores the original line ends. The line with eight fields goes in third, after two good
    // rows and before another good one.
    const QList<QByteArray> lines = TestSupport::ReadBytes(KenPart()).split('\n');
    const QString path = TestSupport::AppDir() + S("B_Temp/eight.csv");
    TestSupport::WriteBytes(path,
                            lines[0] + '\n' + lines[1] + '\n' + "1,2,\"0600009\",4,5,6,7,8\r\n" + lines[2] + '\n');
    Script().Expect(S("郵便番号データの読込中にエラーが発生しました。"), Mb::OK);
    QString count;
    int rows = 0;
    Run(path, [&](QWidget *w) {
        rows = List(w)->Rows() - 1;
        count = Count(w);
        w->close();
    });
    // The two rows read before the short line stay in the list, and the good line behind it is not
    // read.
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(count, S("2件"));
    const auto &seen = Script().History();
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.last().title, S("読込エラー"));
}

TEST_F(GetPostDataWindow, ImportOfThreeTickedRows)
{
    // Both messages are queued before the window opens. The check that no scripted answer is left
    // unused then proves that the question and the closing report were both shown.
    Script().Expect(S("3件の郵便番号データを取り込みます。\n\nよろしいですか？"), Mb::OK);
    Script().Expect(S("3件の郵便番号データ取得が正常に終了しました。"), Mb::OK);
    Run(KenPart(), [&](QWidget *w) {
        Drag(w, 1, 3);
        click(w, "pbAdd");
        w->close();
    });
    EXPECT_TRUE(Script().Unused().isEmpty()) << Script().Unused().join(u'|').toStdString();
    QStringList titles;
    for (const auto &s : Script().History())
        titles << s.title;
    EXPECT_TRUE(titles.contains(S("郵便番号取込")));
    EXPECT_TRUE(titles.contains(S("郵便番号取得完了")));
    EXPECT_EQ(Stored().size(), 3);
    EXPECT_TRUE(Stored().contains(S("0600000 北海道札幌市中央区")));
    EXPECT_TRUE(TestSupport::SameList(LogRows(), {S("取込|郵便番号|3件")}));
}

TEST_F(GetPostDataWindow, FailureAtTheThirdRowLeavesTheTable)
{
    // The trigger fires when the table already holds two rows, so the first two inserts succeed
    // and the third is aborted. An empty table afterwards shows that those two were rolled back as
    // well.
    FailInsertsAfter(S("郵便番号"), 2);
    Script().Expect(S("3件の郵便番号データを取り込みます。"), Mb::OK);
    Script().Expect(S("データ取込中に予期せぬエラーが発生しました。"), Mb::OK);
    Run(KenPart(), [&](QWidget *w) {
        Drag(w, 1, 3);
        click(w, "pbAdd");
        w->close();
    });
    EXPECT_TRUE(Script().Unused().isEmpty()) << Script().Unused().join(u'|').toStdString();
    EXPECT_EQ(Script().History().last().title, S("データ取込エラー"));
    EXPECT_TRUE(Stored().isEmpty());
    EXPECT_TRUE(LogRows().isEmpty());
}

// A file that cannot be opened is told under エラー情報 with an empty list; 取込 with nothing ticked asks nothing; a
// second 取込 appends the rows again; 閉じる asks the postal window to search again, the title-bar close does not.
TEST_F(GetPostDataWindow, AMissingFileAnEmptyImportATwiceImportAndTheTwoCloses)
{
    Script().ExpectText(S("郵便番号データ読込"), TestSupport::AppDir() + S("B_Temp/none.csv"));
    Script().Expect(S("ErrNo：53\nErrDescription："), Mb::OK);
    QString count;
    bool enabled = false;
    whenShown(S("dGetPostData"), [&](QWidget *w) {
        click(w, "pbGetPostData");
        count = Count(w);
        enabled = w->isEnabled() && List(w)->isEnabled();
        // No answer is queued for this press. A question would be recorded as unexpected, and the
        // check below would fail.
        click(w, "pbAdd");
        w->close();
    });
    dGetPostData missing;
    missing.SetTable(S("郵便番号"));
    // The result tells the caller whether to search again: false here after a plain close, true in
    // the second half, where the window's own close button ends it.
    EXPECT_FALSE(missing.ShowDlg());
    EXPECT_EQ(Script().History().last().title, S("エラー情報"));
    EXPECT_EQ(Mb::IconOf(Script().History().last().style), int(Mb::Critical));
    EXPECT_EQ(count, S("0件"));
    EXPECT_TRUE(enabled);
    EXPECT_TRUE(Script().Unexpected().isEmpty());

    for (int i = 0; i < 2; ++i) {
        Script().Expect(S("1件の郵便番号データを取り込みます。"), Mb::OK);
        Script().Expect(S("1件の郵便番号データ取得が正常に終了しました。"), Mb::OK);
    }
    QStringList ticks;
    Script().ExpectText(S("郵便番号データ読込"), KenPart());
    whenShown(S("dGetPostData"), [&](QWidget *w) {
        click(w, "pbGetPostData");
        // One row is ticked and stays ticked after an import, so pressing the button twice imports
        // the same row twice. The table then holds two equal rows, as the import does not look for
        // duplicates.
        Drag(w, 1, 1);
        click(w, "pbAdd");
        click(w, "pbAdd");
        ticks = Ticked(w);
        TestSupport::clickToClose(w, "pbClose");
    });
    dGetPostData twice;
    twice.SetTable(S("郵便番号"));
    EXPECT_TRUE(twice.ShowDlg());
    EXPECT_TRUE(TestSupport::SameList(ticks, {S("1")}));
    EXPECT_EQ(Stored().size(), 2);
    EXPECT_TRUE(Script().Unused().isEmpty()) << Script().Unused().join(u'|').toStdString();
}

TEST_F(GetPostDataWindow, TableIsOneOfThePostalTables)
{
    dGetPostData dlg;
    // SetTable refuses a table outside the postal ones by raising error 5; ErrorOf gives 0 when
    // nothing is raised.
    EXPECT_EQ(TestSupport::ErrorOf([&] { dlg.SetTable(S("B_物件")); }), 5);
    EXPECT_EQ(TestSupport::ErrorOf([&] { dlg.SetTable(S("郵便番号_顧客")); }), 0);
}
} // namespace
