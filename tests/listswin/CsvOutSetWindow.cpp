// The CSV output settings window: its column list, the setting files it opens and saves, the default file of a
// table, the table switch and the hand-back to its caller.
#include "lists/windows/fCsvOutSet.h"
#include "support/KeyWalk.h"
#include "support/TestSupport.h"
#include "support/Windows.h"

#include "core/cPrivateProfile.h"
#include "data/MasterTables.h"
#include "lists/mCsvOutput.h"
#include "lists/windows/fEstPrnt.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {
// Stands in for the window that opened the settings. Lists instead of single values show how often
// and in which order the calls came, and also that none came.
class RecordingCaller : public ICsvOutSetCaller
{
public:
    void SetOutPutCSVFileName(const QString &path) override { handed << path; }
    void RefreshCSVSet(const QString &tableName) override { refreshed << tableName; }
    QStringList handed, refreshed;
};

// Each test writes the setting files it needs, calls Open and then works the real window through
// its controls. Dialogs are answered from the script, so an answer must be queued before the click
// that raises its dialog.
class CsvOutSetWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir().mkpath(Output()));
        // The window disables this widget while it is open and enables it again on closing, so it
        // has to exist before Open.
        caller = std::make_unique<QWidget>();
    }
    void TearDown() override
    {
        // The window deletes itself after closing. The QPointer is null by then, so a test that
        // already left through 戻る skips this.
        if (window)
            window->close();
        // Runs what the close posted while recorder and caller still exist.
        QCoreApplication::processEvents();
    }
    static QString Output() { return TestSupport::AppDir() + S("B_system/output/"); }
    // The window takes its input through public members, filled between construction and Start,
    // which builds the list from them. Without a preset the table's stored default file is loaded,
    // and without that every offered field.
    fCsvOutSet *Open(const QString &table, const QString &preset = {})
    {
        window = new fCsvOutSet(&recorder, caller.get());
        window->SysFolderPath = TestSupport::AppDir() + S("B_system/");
        window->SysDatFilePath = S("B_SysDat.ini");
        // The order here is the order in which the table button goes round: properties, listing
        // brokers, client brokers, then properties again.
        window->SelectTabels = S("B_物件,元付業者マスタ,客付業者マスタ");
        window->TableName = table;
        window->PreSetFileName = preset;
        window->Start();
        // Focus checks need an active window, since QApplication::focusWidget() reports only the
        // focus within that one.
        QApplication::setActiveWindow(window);
        return window;
    }
    QString Count() const { return window->findChild<QLabel *>(S("pnlCount"))->text(); }
    cGridView *Grid() const { return window->findChild<cGridView *>(S("VsFields")); }
    // The field chosen from the opened choice list.
    void Choose(const char *field)
    {
        TestSupport::chooseInList(window->findChild<QComboBox *>(S("cmbFields")), S(field));
    }
    void Press(const char *button) { TestSupport::click(window, button); }
    // A click on the row's 出力項目 cell.
    void ClickRow(int row, Qt::KeyboardModifiers mods = {})
    {
        // Grid rows count from 1 with the header as row 0, while the model counts from 0: row 3
        // here is model row 2. LogicalOf turns the shown column into the model's.
        TestSupport::clickCell(Grid(), row - 1, Grid()->LogicalOf(2), mods);
    }

    // The window keeps a plain pointer to this, so it must outlive the window. TearDown closes the
    // window before the members are destroyed.
    RecordingCaller recorder;
    std::unique_ptr<QWidget> caller;
    QPointer<fCsvOutSet> window;
};
} // namespace

TEST_F(CsvOutSetWindowTest, NoPresetListsEveryOfferedFieldAndAFirstSaveBecomesTheDefault)
{
    fCsvOutSet *w = Open(S("B_物件"));
    EXPECT_FALSE(caller->isEnabled());
    EXPECT_EQ(w->findChild<QLabel *>(S("pnlTableName"))->text(), S("物件データ"));
    EXPECT_EQ(Count(), S("171項目"));
    // Columns() holds field numbers, which start at 0. They are not row positions: a hidden field
    // such as 120 leaves a gap in them.
    EXPECT_EQ(w->Columns().value(0), 0);
    EXPECT_FALSE(w->Columns().contains(120)); // オーナーNo is hidden
    auto *combo = w->findChild<QComboBox *>(S("cmbFields"));
    // One more than the 171 fields, for the empty entry at the top that stands for a blank column.
    EXPECT_EQ(combo->count(), 172);
    EXPECT_EQ(combo->itemText(0), QString());

    w->show();
    auto *save = w->findChild<QPushButton *>(S("pbSave"));
    // The name is typed without an ending and .set is added for the property table. This save
    // raises three dialogs in turn: the file choice, the notice of the new default and the
    // confirmation.
    TestSupport::Script().ExpectText(S("出力設定ファイルを保存"), Output() + S("a"));
    TestSupport::Script().Expect(S("物件データテーブルのＣＳＶ出力既定ファイルを『 a 』 に設定しました。"), Mb::OK);
    TestSupport::Script().Expect(S("出力設定ファイルを正常に保存しました。"), Mb::OK);
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_EQ(mCsvOutput::RegulationsFile(S("B_物件")), Output() + S("a.set"));
    // The file holds the whole list as it stood in the grid, not just a difference from the full
    // set.
    EXPECT_EQ(mCsvOutput::ReadSetFile(Output() + S("a.set"), 0).size(), 171);
    EXPECT_TRUE(w->findChild<QCheckBox *>(S("chkRegulations"))->isChecked());

    // Saved under another name: the box is unticked and the default stays.
    TestSupport::Script().ExpectText(S("出力設定ファイルを保存"), Output() + S("b.set"));
    TestSupport::Script().Expect(S("出力設定ファイルを正常に保存しました。"), Mb::OK);
    QTest::mouseClick(save, Qt::LeftButton);
    EXPECT_FALSE(w->findChild<QCheckBox *>(S("chkRegulations"))->isChecked());
    EXPECT_EQ(mCsvOutput::RegulationsFile(S("B_物件")), Output() + S("a.set"));
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}

TEST_F(CsvOutSetWindowTest, AFirstSaveWithTheBoxTickedForTheFileCalledMakesTheSavedFileTheDefault)
{
    ASSERT_TRUE(mCsvOutput::WriteSetFile(Output() + S("A.set"), {0, 2}, 0));
    fCsvOutSet *w = Open(S("B_物件"));
    w->show();
    auto *box = w->findChild<QCheckBox *>(S("chkRegulations"));
    TestSupport::Script().ExpectText(S("出力設定ファイルを開く"), Output() + S("A.set"));
    QTest::mouseClick(w->findChild<QPushButton *>(S("pbOpen")), Qt::LeftButton);
    // Opening a file does not make it the default. The box is ticked only when the file shown is
    // the table's stored default.
    ASSERT_FALSE(box->isChecked());
    TestSupport::Script().Expect(S("『 A 』 に設定しました。"), Mb::OK);
    // A check box reacts only within the rectangle its style defines. In a box wider than its text
    // the widget's centre can lie outside it, so the click goes to the centre of that rectangle.
    QStyleOptionButton option;
    option.initFrom(box);
    option.text = box->text();
    QTest::mouseClick(box, Qt::LeftButton, {},
                      box->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, box).center());
    ASSERT_TRUE(box->isChecked());
    ASSERT_EQ(mCsvOutput::RegulationsFile(S("B_物件")), Output() + S("A.set"));

    // Saved under another name with the box ticked: the saved file is the default, and confirmed so.
    TestSupport::Script().ExpectText(S("出力設定ファイルを保存"), Output() + S("B"));
    TestSupport::Script().Expect(S("『 B 』 に設定しました。"), Mb::OK);
    TestSupport::Script().Expect(S("出力設定ファイルを正常に保存しました。"), Mb::OK);
    // This is the window's first save, and the ticked box carries the default from A to B. In the
    // test above, a save had already taken place, and saving under another name cleared the tick
    // instead.
    QTest::mouseClick(w->findChild<QPushButton *>(S("pbSave")), Qt::LeftButton);
    EXPECT_EQ(mCsvOutput::RegulationsFile(S("B_物件")), Output() + S("B.set"));
    EXPECT_TRUE(box->isChecked());
    EXPECT_EQ(w->findChild<QLineEdit *>(S("txtFilePath"))->text(), Output() + S("B.set"));
    // The first message came from ticking the box for A, so mid(1) leaves those of the save.
    // Script entries need only part of a message; here the full wording is compared.
    EXPECT_EQ(TestSupport::Script().Texts().mid(1),
              (QStringList{S("物件データテーブルのＣＳＶ出力既定ファイルを『 B 』 に設定しました。"),
                           S("出力設定ファイルを正常に保存しました。")}));
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

TEST_F(CsvOutSetWindowTest, OpeningRefusesAnotherTablesFileAndMarksFieldsBeyondTheList)
{
    // The ending is the one property files use, but the content is written for table 1, the
    // listing brokers. The refusal therefore rests on what the file says inside.
    ASSERT_TRUE(mCsvOutput::WriteSetFile(Output() + S("brokers.set"), {1, 2}, 1));
    // Written key by key to get a file with gaps: a count of 3 but only two fields, one of them
    // numbered far beyond the list. It names no table either, and is still accepted for the
    // properties.
    cPrivateProfile ini;
    ini.SetFileName(Output() + S("wide.set"));
    ini.SetSectionName(S("SetCount"));
    ini.SetKeyName(S("Count"));
    ini.SetString(S("3"));
    ini.SetSectionName(S("Fields"));
    for (const auto &[key, value] : {std::pair{"Field1", "500"}, std::pair{"Field2", "-1"}}) {
        ini.SetKeyName(S(key));
        ini.SetString(S(value));
    }
    fCsvOutSet *w = Open(S("B_物件"));
    TestSupport::Script().ExpectText(S("出力設定ファイルを開く"), Output() + S("brokers.set"));
    TestSupport::Script().Expect(S("指定したファイルは物件データ用ではありません"), Mb::OK);
    Press("pbOpen");
    EXPECT_EQ(TestSupport::Script().History().last().title, S("読込みエラー"));
    // A refused file leaves the list as it was.
    EXPECT_EQ(Count(), S("171項目"));

    // After an added column 呼出 asks first; いいえ keeps the list and shows no dialog.
    Press("pbAdd");
    // Only the question is queued. A file dialog after いいえ would find no answer waiting.
    TestSupport::Script().Expect(S("CSV出力設定変更確認"), Mb::No);
    Press("pbOpen");
    EXPECT_EQ(Count(), S("172項目"));
    TestSupport::Script().Expect(S("CSV出力設定変更確認"), Mb::Yes);
    // Given without an ending again; the path shown below has .set added.
    TestSupport::Script().ExpectText(S("出力設定ファイルを開く"), Output() + S("wide"));
    Press("pbOpen");
    EXPECT_EQ(w->findChild<QLineEdit *>(S("txtFilePath"))->text(), Output() + S("wide.set"));
    EXPECT_EQ(Count(), S("3項目"));
    // The numbers are kept as read, even 500, which has no field. Only the grid shows it as an
    // error, in yellow on red, while -1 is a regular blank column with an empty caption.
    EXPECT_EQ(w->Columns(), (QList<int>{500, -1, 0})); // a missing Field3 reads 0
    EXPECT_EQ(Grid()->TextMatrix(1, 2), S("エラー"));
    EXPECT_EQ(Grid()->CellForeColor(1, 2), QColor(255, 255, 0));
    EXPECT_EQ(Grid()->CellBackColor(1, 2), QColor(255, 0, 0));
    EXPECT_EQ(Grid()->TextMatrix(2, 2), QString());
    EXPECT_EQ(Grid()->TextMatrix(3, 2), S("物件分類"));
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}

TEST_F(CsvOutSetWindowTest, AddRemoveAndMoveColumns)
{
    ASSERT_TRUE(mCsvOutput::WriteSetFile(Output() + S("p.set"), {1, 3, 22}, 0));
    fCsvOutSet *w = Open(S("B_物件"), Output() + S("p.set"));
    EXPECT_EQ(Count(), S("3項目"));
    EXPECT_FALSE(w->Changed());
    // No current row after the load: the new column goes first and becomes current; the empty choice adds a
    // blank column in its place.
    ASSERT_EQ(Grid()->Row(), 0);
    Choose("価格");
    Press("pbAdd");
    EXPECT_EQ(Grid()->Row(), 1);
    Choose("");
    Press("pbAdd");
    // 価格 is field 14. It goes in front of 1, 3, 22 and becomes row 1; the blank column, -1, then
    // takes row 1 and pushes it to row 2.
    EXPECT_EQ(w->Columns(), (QList<int>{-1, 14, 1, 3, 22}));
    EXPECT_TRUE(w->Changed());
    // Column 1 is the running number, which has to follow every insertion: the former third row is
    // now the fifth.
    EXPECT_EQ(Grid()->TextMatrix(5, 1), S("5"));
    EXPECT_EQ(Count(), S("5項目"));

    // Moving beyond either end says so; a move swaps the row with its neighbour, which becomes current.
    ClickRow(1);
    TestSupport::Script().Expect(S("最上位です。"), Mb::OK);
    Press("pbUp");
    ClickRow(5);
    TestSupport::Script().Expect(S("最下位です。"), Mb::OK);
    Press("pbDown");
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    // Row 2 is 価格. Moving it down swaps 14 with the 1 below and gives -1, 1, 14, 3, 22; the
    // running numbers stay with the places.
    ClickRow(2);
    Press("pbDown");
    EXPECT_EQ(w->Columns(), (QList<int>{-1, 1, 14, 3, 22}));
    EXPECT_EQ(Grid()->Row(), 3);
    EXPECT_EQ(Grid()->TextMatrix(3, 2), S("価格"));
    EXPECT_EQ(Grid()->TextMatrix(3, 1), S("3"));
    // The current row travels with the moved column, so two presses without a new click lift the
    // same column from row 3 to row 1.
    Press("pbUp");
    Press("pbUp");
    EXPECT_EQ(w->Columns(), (QList<int>{14, -1, 1, 3, 22}));
    EXPECT_EQ(Grid()->Row(), 1);

    // A selection holding 種別 answered with Cancel removes nothing; OK removes every selected row.
    ClickRow(2);
    // Rows 2 and 4 hold -1 and 3, and field 3 is 種別. One such row in the selection is enough to
    // raise the question for all of it.
    ClickRow(4, Qt::ControlModifier);
    TestSupport::Script().Expect(S("種別を削除するとCSV取込ができなくなります。"), Mb::Cancel);
    Press("pbDelete");
    EXPECT_EQ(w->Columns().size(), 5);
    TestSupport::Script().Expect(S("種別を削除するとCSV取込ができなくなります。"), Mb::OK);
    Press("pbDelete");
    // Both rows go in one step. Removing row 2 first and then whatever stood at row 4 would have
    // taken 22 and left 種別.
    EXPECT_EQ(w->Columns(), (QList<int>{14, 1, 22}));
    EXPECT_EQ(Count(), S("3項目"));
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}

TEST_F(CsvOutSetWindowTest, ClearListsEveryFieldAgainAndAsksOnlyAfterAChange)
{
    ASSERT_TRUE(mCsvOutput::WriteSetFile(Output() + S("p.set"), {1, 3, 22}, 0));
    fCsvOutSet *w = Open(S("B_物件"), Output() + S("p.set"));
    // Nothing has changed since the load, so no answer is queued for this press.
    Press("pbClear");
    EXPECT_EQ(Count(), S("171項目"));
    EXPECT_EQ(w->Columns().value(0), 0);
    // クリア replaces the columns but keeps the path, so the field still names p.set although the
    // list no longer matches it.
    EXPECT_EQ(w->findChild<QLineEdit *>(S("txtFilePath"))->text(), Output() + S("p.set"));
    ClickRow(3);
    Press("pbDelete");
    ASSERT_EQ(Count(), S("170項目"));
    TestSupport::Script().Expect(S("CSV出力設定変更確認"), Mb::No);
    Press("pbClear");
    EXPECT_EQ(Count(), S("170項目"));
    TestSupport::Script().Expect(S("CSV出力設定変更確認"), Mb::Yes);
    Press("pbClear");
    EXPECT_EQ(Count(), S("171項目"));
    // A cleared list counts as unchanged, so another クリア, 呼出 or table switch would not ask.
    EXPECT_FALSE(w->Changed());
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}

TEST_F(CsvOutSetWindowTest, AfterARemovalOnlyTheRowAtTheLowestRemovedPlaceIsSelected)
{
    fCsvOutSet *w = Open(S("B_物件"));
    w->show();
    QApplication::setActiveWindow(w);
    cGridView *g = Grid();
    const auto caption = [&](int row) { return g->TextMatrix(row, 2); };
    const auto click = [&](int row, Qt::KeyboardModifiers mods) {
        const QRect cell = g->visualRect(g->model()->index(row - 1, g->LogicalOf(1)));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, mods, cell.center());
    };
    // The selection model returns rows in no fixed order and counts from 0, hence the sort and the
    // + 1.
    const auto selected = [&] {
        QList<int> rows;
        for (const QModelIndex &i : g->selectionModel()->selectedRows())
            rows << i.row() + 1;
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    // Read before anything is removed, because the captions move up afterwards. The rows are 15,
    // 17 and 18: with 14 and 16 gone, row 15 stands at 14 and row 17 at 15.
    const QString fifth = caption(15), seventh = caption(17), eighth = caption(18);
    for (int row : {14, 15, 16})
        ASSERT_NE(caption(row), S("種別")); // no confirmation in between
    click(14, Qt::NoModifier);
    click(16, Qt::ControlModifier);
    ASSERT_EQ(selected(), (QList<int>{14, 16}));
    auto *remove = w->findChild<QPushButton *>(S("pbDelete"));
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(Count(), S("169項目"));
    EXPECT_EQ(caption(14), fifth);
    EXPECT_EQ(caption(15), seventh);
    EXPECT_EQ(selected(), QList<int>{14});
    // Current row and selection agree, so the next 削除 and a move both act on row 14.
    EXPECT_EQ(g->Row(), 14);
    // A second 削除 takes the one row shown selected, nothing the user never picked.
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(Count(), S("168項目"));
    EXPECT_EQ(caption(14), seventh);
    EXPECT_EQ(caption(15), eighth);
    EXPECT_EQ(selected(), QList<int>{14});
    // The last rows removed: no row stands there, and none is left selected.
    const int last = g->Rows() - 1;
    // Rows() counts the header, so with 168 columns last is 168. Rows 167 and 168 go, 166 remain,
    // and the lowest removed place no longer has a row to select.
    click(last - 1, Qt::NoModifier);
    click(last, Qt::ShiftModifier);
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(Count(), S("166項目"));
    EXPECT_TRUE(selected().isEmpty());
    TestSupport::Script().Expect(S("削除項目未選択"), Mb::OK);
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(Count(), S("166項目"));
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

TEST_F(CsvOutSetWindowTest, DownArrowOpensTheFieldChoiceAndTypedKeysPickNothing)
{
    fCsvOutSet *w = Open(S("B_物件"));
    w->show();
    QApplication::setActiveWindow(w);
    auto *combo = w->findChild<QComboBox *>(S("cmbFields"));
    combo->setFocus();
    ASSERT_EQ(combo->currentIndex(), 0);
    // Makes sure an entry starts with W. Otherwise the typed letter could pick nothing in any case
    // and the checks below would prove nothing.
    ASSERT_GE(combo->findText(S("Webコメント")), 0);
    // A choice-only list: a letter picks no entry, neither in the closed box nor in the open list.
    QTest::keyClicks(combo, S("W"));
    EXPECT_EQ(combo->currentIndex(), 0);
    // A combo box normally steps to its next entry on this key. Here it has to open the list and
    // leave the choice alone.
    QTest::keyClick(combo, Qt::Key_Down);
    EXPECT_EQ(combo->currentIndex(), 0);
    ASSERT_TRUE(combo->view()->isVisible());
    QTest::keyClicks(combo->view(), S("W"));
    // Return takes the list's current entry, so an index still at 0 shows that the letter did not
    // move it there either.
    QTest::keyClick(combo->view(), Qt::Key_Return);
    EXPECT_EQ(combo->currentIndex(), 0);
    EXPECT_FALSE(combo->view()->isVisible());
    EXPECT_EQ(combo->maxVisibleItems(), 16);
}

TEST_F(CsvOutSetWindowTest, TableSwitchCyclesAndAsksOnlyAfterAddingOrRemoving)
{
    ASSERT_TRUE(mCsvOutput::WriteSetFile(Output() + S("k.set4"), {0, 2}, 2));
    // The stored default belongs to the client brokers alone, which is why the other two tables
    // come up with their full lists.
    ASSERT_TRUE(mCsvOutput::SetRegulationsFile(S("客付業者マスタ"), Output() + S("k.set4")));
    fCsvOutSet *w = Open(S("B_物件"));
    ClickRow(1);
    Press("pbDown"); // a move alone asks nothing
    Press("pbChangeTable");
    EXPECT_EQ(w->TableName, S("元付業者マスタ"));
    EXPECT_EQ(w->findChild<QLabel *>(S("pnlTableName"))->text(), S("元付業者データ"));
    EXPECT_EQ(Count(), S("20項目")); // 28 less the 8 home fields
    EXPECT_EQ(QApplication::focusWidget(), w->findChild<QComboBox *>(S("cmbFields")));
    Press("pbAdd");
    // いいえ keeps the table and the added column: 20 and the blank one make 21.
    TestSupport::Script().Expect(S("CSV出力設定変更の作業は中断されます。"), Mb::No);
    Press("pbChangeTable");
    EXPECT_EQ(w->TableName, S("元付業者マスタ"));
    EXPECT_EQ(Count(), S("21項目"));
    TestSupport::Script().Expect(S("CSV出力設定変更の作業は中断されます。"), Mb::Yes);
    Press("pbChangeTable");
    EXPECT_EQ(w->TableName, S("客付業者マスタ"));
    // The table's default file is shown and ticked without a message.
    EXPECT_EQ(w->findChild<QLineEdit *>(S("txtFilePath"))->text(), Output() + S("k.set4"));
    EXPECT_TRUE(w->findChild<QCheckBox *>(S("chkRegulations"))->isChecked());
    EXPECT_EQ(Count(), S("2項目"));
    // The switch before loaded a fresh list, which counts as unchanged, so no question comes. From
    // the last table the round returns to the first.
    Press("pbChangeTable");
    EXPECT_EQ(w->TableName, S("B_物件"));
    EXPECT_EQ(Count(), S("171項目"));
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}

TEST_F(CsvOutSetWindowTest, BackHandsTheFileOverAndTheCloseBoxNothing)
{
    fCsvOutSet *w = Open(S("B_物件"));
    // Without a file there is nothing to hand over: 戻る reports it, stays open and does not call
    // the caller.
    TestSupport::Script().Expect(S("出力設定ファイルが設定されていません！"), Mb::OK);
    Press("pbBack");
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(recorder.handed.isEmpty());
    w->close();
    QCoreApplication::processEvents();
    // Closing still makes both calls, the path being an empty string. The caller thus learns that
    // the window has gone and for which table.
    EXPECT_EQ(recorder.handed, QStringList{QString()});
    EXPECT_EQ(recorder.refreshed, QStringList{S("B_物件")});
    EXPECT_TRUE(caller->isEnabled());

    ASSERT_TRUE(mCsvOutput::WriteSetFile(Output() + S("m.set3"), {0}, 1));
    w = Open(S("元付業者マスタ"), Output() + S("m.set3"));
    // An unsaved change is not written: the export takes the file as saved.
    Press("pbAdd");
    Press("pbBack");
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isNull());
    // The blank column added above is missing from the file, which still lists field 0 alone.
    EXPECT_EQ(mCsvOutput::ReadSetFile(Output() + S("m.set3"), 0), QList<int>{0});
    EXPECT_EQ(recorder.handed.last(), Output() + S("m.set3"));
    EXPECT_EQ(recorder.refreshed.last(), S("元付業者マスタ"));
}

TEST_F(CsvOutSetWindowTest, TheListPrintingWindowTakesTheHandedBackFile)
{
    // The list window takes its kinds from this table, where the position is the kind's number: 土地
    // is 0 and 全て is 5.
    gKindTable.clear();
    for (const char *name : {"土地", "戸建", "マンション", "事業用", "収益", "全て"}) {
        KindEntry e;
        e.種別 = S(name);
        gKindTable << e;
    }
    ASSERT_TRUE(mCsvOutput::WriteSetFile(Output() + S("k.set4"), {0}, 2));
    // The default is set to a different file from the one handed back, so the label at the end
    // shows which of the two the list took.
    ASSERT_TRUE(mCsvOutput::SetRegulationsFile(S("客付業者マスタ"), Output() + S("other.set4")));
    fEstPrnt *list = cSingleWindow<fEstPrnt>::Open();
    TestSupport::click(list, "pbSetCSV");
    fCsvOutSet *settings = nullptr;
    // The list creates the settings window itself and gives out no pointer, so it is looked up
    // among the visible top-level windows.
    for (QWidget *t : QApplication::topLevelWidgets())
        if (auto *s = qobject_cast<fCsvOutSet *>(t); s && s->isVisible())
            settings = s;
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(list->isEnabled());
    EXPECT_EQ(settings->TableName, S("B_物件"));
    // From here on Press and TearDown work on the window the list opened.
    window = settings;
    Press("pbChangeTable");
    Press("pbChangeTable");
    TestSupport::Script().ExpectText(S("出力設定ファイルを開く"), Output() + S("k.set4"));
    Press("pbOpen");
    Press("pbBack");
    QCoreApplication::processEvents();
    // The list switched to the client brokers and shows the handed-back file, not the stored default.
    EXPECT_TRUE(list->isEnabled());
    EXPECT_TRUE(list->findChild<cRibbon *>(S("OptPrint(6)"))->Value());
    EXPECT_TRUE(list->findChild<cRibbon *>(S("rbGyousya(1)"))->Value());
    // The label shows the bare file name, without folder or ending.
    EXPECT_EQ(list->findChild<QLabel *>(S("lblOutPutCSV"))->text(), S("k"));
    // TearDown closes only the settings window, so the list has to be closed here.
    list->close();
    QCoreApplication::processEvents();
}

// 削除 and クリア reached by Tab from the list run on Enter as on a click; every button Tab reaches presses on Enter,
// and Enter in a box presses none.
TEST_F(CsvOutSetWindowTest, EnterPressesTheFocusedButton)
{
    ASSERT_TRUE(mCsvOutput::WriteSetFile(Output() + S("p.set"), {1, 3, 22}, 0));
    fCsvOutSet *w = Open(S("B_物件"), Output() + S("p.set"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    // An ASSERT in a lambda leaves only the lambda. The test goes on, and the counts below fail as
    // well.
    const auto enterOn = [this, w](const char *name) {
        ASSERT_TRUE(TestSupport::EnterByTab(Grid(), w->findChild<QPushButton *>(S(name)))) << name;
    };
    // Row 3 holds field 22 and not 種別, so 削除 asks nothing. The click also puts the focus in the
    // grid, where the walk by Tab starts.
    ClickRow(3);
    enterOn("pbDelete");
    EXPECT_EQ(Count(), S("2項目"));
    ClickRow(1);
    TestSupport::Script().Expect(S("CSV出力設定変更確認"), Mb::Yes);
    enterOn("pbClear");
    EXPECT_EQ(Count(), S("171項目"));
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
    // The check cuts the buttons' commands off, so it comes last.
    const QStringList faults = TestSupport::ReturnKeyFaults(w);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
}
