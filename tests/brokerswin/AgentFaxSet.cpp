// The FAX print settings window: opening per kind, the editor's rows and floating editors, the commands with
// their questions, the template choice and the closing order.
#include "brokers/mFaxPatterns.h"
#include "brokers/windows/fAgentFaxSet.h"
#include "core/AppContext.h"
#include "core/SysFile.h"
#include "core/TvFile.h"
#include "data/MainDb.h"
#include "data/SysLib.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/cRowStamp.h"
#include "support/OtherComputer.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/cGridView.h"
#include "ui/dFontSet.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using TestSupport::chooseInList;
using TestSupport::click;
using TestSupport::S;
using TestSupport::whenShown;

namespace {
// The tests store patterns straight into the database, open the window for a kind, work it with
// mouse and keys, and then compare its controls with the rows stored. The row helpers count from 0
// as the control names do, while the pattern list counts its heading as row 0.
class AgentFaxSet : public ::testing::Test
{
protected:
    cDatabase db{MainDb::Acquire()};
    // Takes the place of the window that opens this one. It is disabled before each test, so its
    // being enabled again shows that the settings window has really closed.
    QWidget master;
    QPointer<fAgentFaxSet> w;

    void SetUp() override
    {
        // The template files live under these folders; the closing test reads its copy back from
        // B_Temp.
        QDir().mkpath(gAppPath + S("B_system"));
        QDir().mkpath(gAppPath + S("B_Temp"));
        master.setEnabled(false);
    }
    // With the flag off a close merely hides the window, so the delete here is the one that
    // destroys it. A window already gone leaves w null and is skipped.
    void TearDown() override
    {
        if (w) {
            w->setAttribute(Qt::WA_DeleteOnClose, false);
            delete w.data();
        }
    }
    // The target and the call number must be set before Form_Load, which fills the window for the
    // kind they give: 7 opens kind 3, while 0 and 1 open the kinds of the same number. The wait
    // for activation matters because clicks and keys depend on the focus.
    void Open(int yousiCall)
    {
        w = new fAgentFaxSet;
        w->SetTargetForm(&master);
        w->SetYousiCall(yousiCall);
        w->Form_Load();
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    // Stores a pattern without going through the window. Headings are the field name plus 欄 and
    // alignments are 右寄せ, both unlike what the editor gives a new row, so a test can tell stored
    // values from defaults.
    void Pattern(qint16 kind, qint32 no, const char *name, bool isDefault, const char *items,
                 const char *widths = nullptr)
    {
        mFaxPatterns::FaxPattern p;
        p.kind = kind;
        p.pattern = no;
        p.name = S(name);
        p.isDefault = isDefault;
        p.titleFont = p.bukkenFont = S("ＭＳ Ｐゴシック");
        p.titleFontSize = S("10.5");
        p.bukkenFontSize = S("9");
        p.items = mFaxPatterns::SplitList(S(items));
        p.names = p.items;
        for (QString &n : p.names)
            n += S("欄");
        for (qsizetype i = 0; i < p.items.size(); ++i)
            p.positions << S("右寄せ");
        // Copying the positions gives the list its right length, and fill then overwrites each
        // entry: three items without widths become 20, 20, 20.
        p.widths = widths ? mFaxPatterns::SplitList(S(widths)) : p.positions;
        if (!widths)
            p.widths.fill(S("20"));
        mFaxPatterns::SavePattern(db, p);
    }
    // Controls are found by object name, and rows carry their index in it, as in cboField(2). The
    // result is null when no such child exists.
    template <typename T> T *C(const QString &name) const { return w->findChild<T *>(name); }
    QComboBox *Field(int i) const { return C<QComboBox>(S("cboField(%1)").arg(i)); }
    QLineEdit *Name(int i) const { return C<QLineEdit>(S("txtName(%1)").arg(i)); }
    QLineEdit *Width(int i) const { return C<QLineEdit>(S("txtWidth(%1)").arg(i)); }
    QLineEdit *Position(int i) const { return C<QLineEdit>(S("txtPosition(%1)").arg(i)); }
    // The width still free, as the label shows it: 160 less the widths of the rows in use. Three
    // new rows of 35 leave 55.
    QString Remaining() const { return C<QLabel>(S("lblMaxWidth"))->text(); }
    // The field chosen from the chooser's list and 追加 pressed.
    void Add(const QString &field)
    {
        chooseInList(C<QComboBox>(S("cboFields")), field);
        click(w, "pbAdd");
    }
    void Add(const char *field) { Add(S(field)); }
    // A click into the box, its text selected and typed over (ASCII), then Tab.
    static void TypeOver(QLineEdit *box, const char *text)
    {
        QTest::mouseClick(box, Qt::LeftButton);
        // The click may hand the focus to another box, as a width box does with its floating
        // editor. The keys therefore go to whatever line edit has the focus now, and the Tab makes
        // it run its leaving step.
        QLineEdit *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, S(text));
        QTest::keyClick(editor, Qt::Key_Tab);
    }
    // The heading row is counted by Rows and taken off here.
    int ListRows() const { return w->PatternList()->Rows() - 1; }
    // Double-clicks the list row of a pattern number.
    void DoubleClick(qint32 no)
    {
        cGridView *list = w->PatternList();
        // The number is looked up in a hidden column and the click goes to the visible name column
        // of the same row. FindRowFrom counts the heading as row 0, hence row - 1 for the model.
        const int row = int(list->FindRowFrom(QString::number(no), 1, list->ColIndex(S("パターン")), false, true));
        ASSERT_GT(row, 0);
        const QPoint at =
            list->visualRect(list->model()->index(row - 1, list->LogicalOf(list->ColIndex(S("パターン名"))))).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    }
};

TEST_F(AgentFaxSet, OpensForTheKindOfTheTab)
{
    // Two patterns of kind 3 and one of kind 1: the list must show 2 rows, so the filter by kind
    // is tested too.
    Pattern(3, 1, "オーナー甲", false, "物件番号|価格");
    Pattern(3, 2, "オーナー乙", false, "物件番号");
    Pattern(1, 1, "客付", true, "物件番号");
    Open(7);
    EXPECT_EQ(w->windowTitle(), S("オーナーFAX用紙印刷設定"));
    EXPECT_EQ(w->Kubun(), 3);
    EXPECT_EQ(ListRows(), 2);
    // The two key columns stay in the grid, where DoubleClick looks numbers up, but the user does
    // not see them.
    for (const char *hidden : {"区分", "パターン"})
        EXPECT_TRUE(w->PatternList()->ColHidden(w->PatternList()->ColIndex(S(hidden)))) << hidden;
    EXPECT_FALSE(w->PatternList()->ColHidden(w->PatternList()->ColIndex(S("パターン名"))));
    // No default: an empty editor, no row chosen, nothing to overwrite.
    EXPECT_TRUE(w->PatternNo().isEmpty());
    // LastRow is the index of the last row in use, so -1 means that the editor is empty.
    EXPECT_EQ(w->LastRow(), -1);
    EXPECT_FALSE(Field(0)->isVisible());
    EXPECT_EQ(Remaining(), S("160"));
    EXPECT_FALSE(w->Changed());
    EXPECT_EQ(C<QLineEdit>(S("txtYousi"))->text(), S("Fax_O.docx"));
    // With no pattern loaded the sizes are 10 and 8; compare the 10.5 shown below once a stored
    // pattern is opened.
    EXPECT_EQ(C<QComboBox>(S("cboTitleFont"))->currentText(), S("10"));
    EXPECT_EQ(C<QComboBox>(S("cboBukkenFont"))->currentText(), S("8"));
    // The answer is queued before the click, because the message is shown and answered while the
    // click is being handled.
    TestSupport::Script().Expect(S("上書したい設定を選択してください。"), Mb::OK);
    click(w, "pbCommand(1)");
    ASSERT_FALSE(TestSupport::Script().History().isEmpty());
    EXPECT_EQ(TestSupport::Script().History().last().title, S("上書登録"));
    TestSupport::Script().Expect(S("パターンを選択してください。"), Mb::OK);
    click(w, "pbCommand(2)");
    ASSERT_FALSE(TestSupport::Script().History().isEmpty());
    EXPECT_EQ(TestSupport::Script().History().last().title, S("設定削除"));
    // Both refused commands left the two rows of kind 3 alone.
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 業者FAXリスト WHERE 区分=3")).toInt(), 2);
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());

    // The kind's default opens in the editor with its row chosen.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    // Deletion on close was switched off so that w can still be asked whether it is visible.
    click(w, "pbClose");
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(master.isEnabled());
    delete w.data();
    // Closing enabled the master, so it is disabled again before the second window opens.
    master.setEnabled(false);
    Open(1);
    EXPECT_EQ(w->windowTitle(), S("客付業者向けFAX用紙印刷設定"));
    EXPECT_EQ(w->PatternNo(), S("1"));
    EXPECT_EQ(w->PatternList()->Row(), 1);
    EXPECT_EQ(Name(0)->text(), S("物件番号欄"));
    EXPECT_EQ(C<QComboBox>(S("cboTitleFont"))->currentText(), S("10.5"));
    EXPECT_TRUE(C<QCheckBox>(S("chkDefault"))->isChecked());
    // Filling the controls from a stored pattern must not count as a change, or closing would ask
    // about saving at once.
    EXPECT_FALSE(w->Changed());
}

TEST_F(AgentFaxSet, RowsAreAddedAndDeletedAsOneBlock)
{
    Open(0);
    Add("物件番号");
    Add("価格");
    Add("セットバック面積(坪)");
    // Each added row starts at width 35: 160 - 3 * 35 = 55.
    EXPECT_EQ(Remaining(), S("55"));
    EXPECT_TRUE(w->Changed());
    Add("セットバック");
    Add("物件名");
    // Five rows take 175, so the rest is 160 - 175 = -15. Going over the paper width is allowed
    // and shown in red.
    EXPECT_EQ(Remaining(), S("-15"));
    EXPECT_EQ(C<QLabel>(S("lblMaxWidth"))->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // The heading of a new row is normally the field name, but this field gets a shorter one.
    EXPECT_EQ(Name(2)->text(), S("SB面積(坪)"));
    EXPECT_EQ(Name(3)->text(), S("セットバック"));
    EXPECT_EQ(Position(0)->text(), S("左寄せ"));
    EXPECT_EQ(Width(0)->text(), S("35"));

    // A field may stand in the pattern once; the second 価格 is refused and the last row stays at
    // index 4.
    TestSupport::Script().Expect(S("[ 価格 ] は既に設定されています。追加できません。"), Mb::OK);
    Add("価格");
    EXPECT_EQ(w->LastRow(), 4);
    // Typing that is no entry never reaches the add button.
    auto *fields = C<QComboBox>(S("cboFields"));
    QTest::mouseClick(fields->lineEdit(), Qt::LeftButton);
    fields->lineEdit()->selectAll();
    QTest::keyClicks(fields, S("zz"));
    // Text that matches no entry is cleared from the chooser, so the press on the add button that
    // follows has nothing to add.
    EXPECT_TRUE(fields->currentText().isEmpty()) << fields->currentText().toStdString();
    click(w, "pbAdd");
    EXPECT_EQ(w->LastRow(), 4);

    // Row 3 gets a width of its own, so that the deletion below shows whether the width moves
    // together with its field.
    TypeOver(Width(3), "10");
    EXPECT_EQ(Width(3)->text(), S("10"));
    // Rows 3 and 4 move up by one with field, heading and width, and the old last row is emptied
    // and hidden. The widths are then 35, 35, 10 and 35, so 160 - 115 = 45 is left.
    click(w, "pbDelete(2)");
    EXPECT_EQ(w->LastRow(), 3);
    EXPECT_EQ(Field(2)->currentText(), S("セットバック"));
    EXPECT_EQ(Width(2)->text(), S("10"));
    EXPECT_EQ(Field(3)->currentText(), S("物件名"));
    EXPECT_EQ(Name(3)->text(), S("物件名"));
    // isVisibleTo asks whether the control itself is hidden, without needing the window on screen.
    EXPECT_FALSE(Field(4)->isVisibleTo(w));
    EXPECT_TRUE(Width(4)->text().isEmpty());
    EXPECT_EQ(Remaining(), S("45"));
}

// Twenty rows at most; after a deletion there is room again.
TEST_F(AgentFaxSet, TwentyRowsAtMost)
{
    Open(0);
    const QComboBox *fields = C<QComboBox>(S("cboFields"));
    // The test uses the entries 0 to 20 of the chooser, so it needs a list long enough for them.
    ASSERT_GT(fields->count(), 21);
    QStringList stored;
    for (int e = 0; e < 19; ++e)
        stored << fields->itemText(e);
    // The window is destroyed first so that the next one reads the pattern stored in between. The
    // fields pointer dies with it, which is why the chooser is looked up again below.
    delete w.data();
    // Nineteen rows come from a default pattern, so one more press reaches the limit: index 18 is
    // row nineteen, index 19 row twenty.
    Pattern(0, 1, "十九", true, stored.join(u'|').toUtf8().constData());
    Open(0);
    ASSERT_EQ(w->LastRow(), 18);
    Add(C<QComboBox>(S("cboFields"))->itemText(19));
    ASSERT_EQ(w->LastRow(), 19);
    // Row twenty-one is refused with a message and the last index stays at 19.
    TestSupport::Script().Expect(S("これ以上追加できません。"), Mb::OK);
    Add(C<QComboBox>(S("cboFields"))->itemText(20));
    ASSERT_FALSE(TestSupport::Script().History().isEmpty());
    EXPECT_EQ(TestSupport::Script().History().last().title, S("印刷項目追加数オーバー"));
    EXPECT_EQ(w->LastRow(), 19);
    const QString last = Field(19)->currentText();
    // With the first row gone the former last field moves from index 19 to 18 and frees one place.
    click(w, "pbDelete(0)");
    EXPECT_EQ(Field(18)->currentText(), last);
    EXPECT_FALSE(Field(19)->isVisible());
    // The field just deleted can be added again: the check for duplicates looks at the rows in
    // use, not at what was there before.
    Add(stored.first());
    EXPECT_EQ(w->LastRow(), 19);
    EXPECT_EQ(Field(19)->currentText(), stored.first());
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

TEST_F(AgentFaxSet, HeadingsFieldsAndFloatingEditors)
{
    Open(0);
    Add("物件番号");
    Add("価格");
    // An emptied heading gets its field's name back on leaving; forbidden characters never stay.
    TypeOver(Name(1), "  ");
    EXPECT_EQ(Name(1)->text(), S("価格"));
    QTest::mouseClick(Name(1), Qt::LeftButton);
    QTest::keyClick(Name(1), Qt::Key_End);
    // The three characters are dropped as they are typed, and the heading reads as before.
    QTest::keyClicks(Name(1), S("|'["));
    EXPECT_EQ(Name(1)->text(), S("価格"));
    // Another field chosen from the row's list replaces a typed heading.
    TypeOver(Name(0), "No");
    // Choosing a field resets the heading, even one typed by the user, to the default of the new
    // field, here the shortened form.
    chooseInList(Field(0), S("セットバック面積(坪)"));
    EXPECT_EQ(Name(0)->text(), S("SB面積(坪)"));
    EXPECT_EQ(Field(0)->currentText(), S("セットバック面積(坪)"));

    // The width editor lies over the box and writes through at once.
    QTest::mouseClick(Width(1), Qt::LeftButton);
    auto *com = C<QLineEdit>(S("txtComWidth"));
    // One editor serves the rows in turn: it takes the focus and the clicked box is hidden while
    // it is open, so a test must type into the editor and not into the box.
    ASSERT_EQ(QApplication::focusWidget(), com);
    EXPECT_FALSE(Width(1)->isVisible());
    EXPECT_TRUE(C<QWidget>(S("updComWidth"))->isVisible());
    EXPECT_EQ(com->text(), S("35"));
    com->selectAll();
    QTest::keyClicks(com, S("50"));
    EXPECT_EQ(Width(1)->text(), S("50"));
    // Row 0 still has 35 and row 1 now has 50, so 160 - 85 = 75. The label follows each key and
    // does not wait for the editor to be left.
    EXPECT_EQ(Remaining(), S("75"));
    QTest::keyClicks(com, S("0")); // 500: taken
    EXPECT_EQ(Width(1)->text(), S("500"));
    QTest::keyClicks(com, S("0")); // 5000, beyond 655: put back
    EXPECT_EQ(Width(1)->text(), S("500"));
    // Two presses shorten 500 to 50 and then to 5.
    QTest::keyClick(com, Qt::Key_Backspace);
    QTest::keyClick(com, Qt::Key_Backspace);
    EXPECT_EQ(Width(1)->text(), S("5"));
    // The up half of the arrows steps it by one.
    auto *arrows = C<QWidget>(S("updComWidth"));
    // A quarter of the height down lies in the upper arrow. The step takes 5 to 6, and 160 - 35 -
    // 6 gives 119.
    QTest::mouseClick(arrows, Qt::LeftButton, {}, QPoint(arrows->width() / 2, arrows->height() / 4));
    EXPECT_EQ(Width(1)->text(), S("6"));
    EXPECT_EQ(Remaining(), S("119"));
    // A click on the arrows must leave the focus in the editor, since losing it closes the editor,
    // as the Tab below shows.
    EXPECT_EQ(QApplication::focusWidget(), com);
    QTest::keyClick(com, Qt::Key_Tab);
    EXPECT_FALSE(com->isVisible());
    EXPECT_TRUE(Width(1)->isVisible());

    // The alignment list likewise; the down-arrow key opens its drop-down.
    QTest::mouseClick(Position(0), Qt::LeftButton);
    auto *list = C<QComboBox>(S("cboPosition"));
    ASSERT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(list->currentText(), S("左寄せ"));
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_TRUE(list->view()->isVisible());
    // Escape closes the drop-down opened by the key, so the choice that follows starts from a
    // closed list.
    QTest::keyClick(list->view(), Qt::Key_Escape);
    chooseInList(list, S("右寄せ"));
    // A click elsewhere takes the focus from the list, which then hides and leaves the chosen
    // alignment in the box.
    QTest::mouseClick(Name(1), Qt::LeftButton);
    EXPECT_EQ(Position(0)->text(), S("右寄せ"));
    EXPECT_FALSE(list->isVisible());

    // A size stops at one digit after the point.
    auto *size = C<QComboBox>(S("cboTitleFont"));
    QTest::mouseClick(size->lineEdit(), Qt::LeftButton);
    size->lineEdit()->selectAll();
    // The second 5 would be a second decimal and is dropped, leaving 10.5.
    QTest::keyClicks(size, S("10.55"));
    EXPECT_EQ(size->currentText(), S("10.5"));
    // A size chosen from the list is taken.
    chooseInList(size, S("14"));
    EXPECT_EQ(size->currentText(), S("14"));
    QTest::mouseClick(Name(1), Qt::LeftButton);
    // Wrong keys in headings, widths and sizes were corrected silently, without any message.
    EXPECT_TRUE(TestSupport::Script().History().isEmpty());
}

TEST_F(AgentFaxSet, AStoredFieldNoLongerOfferedKeepsItsRow)
{
    gBCodeMode = 1;
    // Three different widths show that each row keeps its own value when the middle field is not
    // known.
    Pattern(0, 1, "", true, "物件番号|物件コード|価格", "10|22|30");
    gBCodeMode = 0; // 物件コード is dropped on reading
    // Replaces the item list alone; headings, alignments and widths stay as saved. The middle
    // entry now names a field that the chooser does not offer.
    db.Execute(S("UPDATE 業者FAXリスト SET 設定項目='物件番号|バス停名|価格' WHERE 区分=0"));
    Open(0);
    EXPECT_EQ(w->LastRow(), 2);
    EXPECT_EQ(Field(0)->currentText(), S("物件番号"));
    EXPECT_TRUE(Field(1)->isVisibleTo(w));
    // The row has no entry chosen but keeps its place, so heading, alignment and width do not
    // slide onto a neighbouring field. The widths 10, 22 and 30 leave 160 - 62 = 98.
    EXPECT_EQ(Field(1)->currentIndex(), -1);
    EXPECT_EQ(Name(1)->text(), S("物件コード欄"));
    EXPECT_EQ(Position(1)->text(), S("右寄せ"));
    EXPECT_EQ(Width(1)->text(), S("22"));
    EXPECT_EQ(Remaining(), S("98"));
}

TEST_F(AgentFaxSet, CommandsAskBeforeLosingAChange)
{
    Pattern(1, 1, "一", false, "物件番号|価格");
    Pattern(1, 2, "二", false, "物件名");
    Open(1);
    // A single click chooses nothing.
    QTest::mouseClick(w->PatternList()->viewport(), Qt::LeftButton, {},
                      w->PatternList()->visualRect(w->PatternList()->model()->index(0, 1)).center());
    EXPECT_TRUE(w->PatternNo().isEmpty());
    // The double click binds the editor to the pattern: its number is now the one that 上書登録 and 削除
    // work on.
    DoubleClick(1);
    EXPECT_EQ(w->PatternNo(), S("1"));
    EXPECT_FALSE(w->Changed());
    TypeOver(C<QLineEdit>(S("txtPattern")), "Ichi");
    EXPECT_TRUE(w->Changed());
    // No drops the typed name and goes on to pattern 2. The check on the database further down
    // shows that pattern 1 is still called 一.
    TestSupport::Script().Expect(S("設定が変更されています。保存しますか。"), Mb::No);
    DoubleClick(2);
    ASSERT_FALSE(TestSupport::Script().History().isEmpty());
    EXPECT_EQ(TestSupport::Script().History().last().title, S("客付業者向けFAX用紙印刷設定"));
    EXPECT_EQ(w->PatternNo(), S("2"));
    EXPECT_EQ(C<QLineEdit>(S("txtPattern"))->text(), S("二"));
    EXPECT_EQ(db.Scalar(S("SELECT パターン名 FROM 業者FAXリスト WHERE 区分=1 AND パターン=1")).toString(), S("一"));

    // 新規登録 stores under the next number and binds the editor to it.
    Add("徒歩");
    click(w, "pbCommand(0)");
    EXPECT_EQ(w->PatternNo(), S("3"));
    EXPECT_FALSE(w->Changed());
    EXPECT_EQ(ListRows(), 3);
    EXPECT_EQ(db.Scalar(S("SELECT 設定項目 FROM 業者FAXリスト WHERE 区分=1 AND パターン=3")).toString(),
              S("物件名|徒歩"));

    // 削除 answered No still reads the list again and keeps the editor.
    Pattern(1, 4, "四", false, "価格");
    TestSupport::Script().Expect(S("設定された印刷設定を削除します。"), Mb::No);
    click(w, "pbCommand(2)");
    ASSERT_FALSE(TestSupport::Script().History().isEmpty());
    // The second button, No, is the default, so a quick Enter does not delete.
    EXPECT_EQ(TestSupport::Script().History().last().style, Mb::YesNo | Mb::Question | Mb::DefaultButton2);
    EXPECT_EQ(ListRows(), 4);
    EXPECT_EQ(w->PatternNo(), S("3"));
    EXPECT_EQ(w->LastRow(), 1);
    // Yes removes pattern 3; 1, 2 and 4 remain. The editor is emptied and loses its number, so a
    // following overwrite has no pattern to write to.
    TestSupport::Script().Expect(S("設定された印刷設定を削除します。"), Mb::Yes);
    click(w, "pbCommand(2)");
    EXPECT_EQ(ListRows(), 3);
    EXPECT_TRUE(w->PatternNo().isEmpty());
    EXPECT_EQ(w->LastRow(), -1);

    // 初期設定呼出 keeps the editor's number: 上書登録 then stores the factory layout under it.
    DoubleClick(4);
    // Cancel must leave the rows as loaded and not mark them as changed.
    TestSupport::Script().Expect(S("印刷設定を初期設定に戻します。"), Mb::Cancel);
    click(w, "pbDefault");
    ASSERT_FALSE(TestSupport::Script().History().isEmpty());
    EXPECT_EQ(TestSupport::Script().History().last().title, S("初期設定呼び出し確認"));
    EXPECT_FALSE(w->Changed());
    EXPECT_EQ(Field(0)->currentText(), S("価格"));
    // After OK the editor holds the layout of the kind but still belongs to number 4, and it
    // counts as changed because nothing has been stored yet.
    TestSupport::Script().Expect(S("印刷設定を初期設定に戻します。"), Mb::OK);
    click(w, "pbDefault");
    EXPECT_EQ(w->PatternNo(), S("4"));
    EXPECT_TRUE(w->Changed());
    click(w, "pbCommand(1)");
    // The stored items are compared with the row of the same kind in 業者FAXマスタ, so the test does
    // not repeat the layout itself.
    EXPECT_EQ(db.Scalar(S("SELECT 設定項目 FROM 業者FAXリスト WHERE 区分=1 AND パターン=4")).toString(),
              db.Scalar(S("SELECT 設定項目 FROM 業者FAXマスタ WHERE 区分=1")).toString());

    // クリア offers to save, then empties the editor but keeps the number.
    Add("バス");
    // Yes stores the added field first and empties the editor afterwards; in the reverse order an
    // empty pattern would be stored.
    TestSupport::Script().Expect(S("設定が変更されています。保存しますか。"), Mb::Yes);
    click(w, "pbClear");
    EXPECT_TRUE(
        db.Scalar(S("SELECT 設定項目 FROM 業者FAXリスト WHERE 区分=1 AND パターン=4")).toString().endsWith(S("|バス")));
    EXPECT_EQ(w->PatternNo(), S("4"));
    EXPECT_EQ(w->LastRow(), -1);
}

// Another computer saved (or deleted) the loaded pattern after the editor read it: 上書登録 writes nothing of the
// older copy and says so, the typed name stays; opened again from the list, the overwrite goes through, twice.
TEST_F(AgentFaxSet, AnotherComputersSaveOfTheLoadedPatternStands)
{
    Pattern(1, 1, "一", false, "物件番号|価格");
    // A second connection to the same data, through which the test plays the other user.
    cDatabase other = TestSupport::OtherComputer();
    Open(1);
    w->show();
    // Types over the pattern name without leaving the box, so the editor is changed and not yet
    // saved.
    auto type = [this](const char *text) {
        QLineEdit *box = C<QLineEdit>(S("txtPattern"));
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, S(text));
    };
    auto overwrite = [this] { QTest::mouseClick(C<QPushButton>(S("pbCommand(1)")), Qt::LeftButton); };
    // Reads the row from the database, not from the window, to tell what was stored from what is
    // shown.
    auto stored = [this](const char *column) {
        return db.Scalar(S("SELECT %1 FROM 業者FAXリスト WHERE 区分=1 AND パターン=1").arg(S(column))).toString();
    };
    DoubleClick(1);
    type("A");
    // The widths were 20 and 20 when the editor read the pattern. This later change makes the copy
    // in the editor out of date.
    other.Execute(S("UPDATE 業者FAXリスト SET 設定項目幅='30|30' WHERE 区分=1 AND パターン=1"));
    TestSupport::Script().Expect(S("他のコンピュータ"), Mb::OK);
    overwrite();
    ASSERT_FALSE(TestSupport::Script().Texts().isEmpty());
    // The expectation above gives a part of the message; here its whole wording is compared.
    EXPECT_EQ(TestSupport::Script().Texts().last(),
              cRowStamp::ChangedText(S("このパターン"), S("登録"), S("一覧から開き直して")));
    // Neither the name nor the widths of the editor were written: a partial save would leave A
    // beside the widths 30|30.
    EXPECT_EQ(stored("パターン名"), S("一"));
    EXPECT_EQ(stored("設定項目幅"), S("30|30"));
    EXPECT_EQ(C<QLineEdit>(S("txtPattern"))->text(), S("A"));
    EXPECT_TRUE(w->Changed());
    // Moving to a pattern with its save: refused the same way, and the editor stays on the typed values.
    const QString width = Width(0)->text();
    // Two messages come in this order: the question about saving, answered Yes, then the refusal
    // of that save. As the save failed, the move to the other pattern is dropped too, or the typed
    // values would be lost.
    TestSupport::Script().Expect(S("設定が変更されています。保存しますか。"), Mb::Yes);
    TestSupport::Script().Expect(S("他のコンピュータ"), Mb::OK);
    DoubleClick(1);
    EXPECT_EQ(TestSupport::Script().Texts().last(),
              cRowStamp::ChangedText(S("このパターン"), S("登録"), S("一覧から開き直して")));
    EXPECT_EQ(C<QLineEdit>(S("txtPattern"))->text(), S("A"));
    EXPECT_EQ(Width(0)->text(), width); // not the stored 30
    EXPECT_TRUE(w->Changed());

    // Answering No gives up the typed name and reads the row afresh, so the width turns from 20 to
    // 30.
    TestSupport::Script().Expect(S("設定が変更されています。保存しますか。"), Mb::No);
    DoubleClick(1);
    EXPECT_EQ(Width(0)->text(), S("30"));
    // The second round matters: after its own save the editor must take over the new state of the
    // row, or the next overwrite would be refused as if another computer had written.
    for (const char *name : {"A", "B"}) {
        type(name);
        overwrite();
        EXPECT_EQ(stored("パターン名"), S(name));
        EXPECT_EQ(stored("設定項目幅"), S("30|30"));
    }

    // Deleted meanwhile: the overwrite does not bring it back.
    other.Execute(S("DELETE FROM 業者FAXリスト WHERE 区分=1 AND パターン=1"));
    type("C");
    TestSupport::Script().Expect(S("他のコンピュータ"), Mb::OK);
    overwrite();
    // An overwrite changes an existing row and does not insert one, so the deleted pattern stays
    // deleted.
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 業者FAXリスト WHERE 区分=1")).toInt(), 0);
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

TEST_F(AgentFaxSet, ClosingChecksSizesThenTheTemplateThenTheEditor)
{
    const QString elsewhere = TestSupport::AppDir() + S("mine/");
    QDir().mkpath(elsewhere);
    // The template lies outside the program's own folders, so the copy checked at the end must
    // have been made by the window.
    TestSupport::WriteBytes(elsewhere + S("fax2.docx"), "docx");
    Open(0);
    auto *bukken = C<QComboBox>(S("cboBukkenFont"));
    QTest::mouseClick(bukken->lineEdit(), Qt::LeftButton);
    bukken->lineEdit()->selectAll();
    // A lone point is let through while typing, as it may begin a number, and is refused when the
    // window is closed.
    QTest::keyClicks(bukken, S("."));
    TestSupport::Script().Expect(S("数字を入力してください。"), Mb::OK);
    w->close(); // the title bar's close
    // The refused close neither hid nor destroyed the window, and the master stays disabled as
    // long as it is open.
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->isVisible());
    ASSERT_FALSE(TestSupport::Script().History().isEmpty());
    EXPECT_EQ(TestSupport::Script().History().last().title, S("フォントサイズ"));
    EXPECT_FALSE(master.isEnabled());

    bukken->lineEdit()->selectAll();
    QTest::keyClicks(bukken, S("9"));
    // Cancelling the file choice keeps the template name shown before.
    TestSupport::Script().ExpectText(S("用紙選択"), S("<cancel>"));
    click(w, "cmdYousi");
    EXPECT_EQ(C<QLineEdit>(S("txtYousi"))->text(), S("Fax_M.docx"));
    TestSupport::Script().ExpectText(S("用紙選択"), elsewhere + S("fax2.docx"));
    click(w, "cmdYousi");
    EXPECT_EQ(C<QLineEdit>(S("txtYousi"))->text(), S("fax2.docx"));
    // An impossible position is planted so that the check after closing can tell whether the
    // window stored its real one.
    gWindowPlacements[12].Left = -1000;
    // The answers must stand in the order of the questions: the template first, then the pattern.
    // The size typed above, 9 in place of 8, is what makes the second question appear.
    TestSupport::Script().Expect(S("Fax用紙が変更されていますが、保存しますか？"), Mb::Yes);
    TestSupport::Script().Expect(S("設定が変更されています。保存しますか。"), Mb::No);
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    click(w, "pbClose");
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(master.isEnabled());
    // Yes for the template stores its name and puts a copy of the file into B_Temp, while No for
    // the pattern leaves the table empty. The two answers do not affect each other.
    EXPECT_EQ(SysLib::GetFaxTemplateFile(0), S("fax2.docx"));
    EXPECT_EQ(TestSupport::ReadBytes(gAppPath + S("B_Temp/fax2.docx")), QByteArray("docx"));
    EXPECT_GT(gWindowPlacements[12].Left, -300);
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 業者FAXリスト")).toInt(), 0);
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());

    // Opened again, the box shows the stored template; closing asks nothing more.
    delete w.data();
    master.setEnabled(false);
    Open(0);
    EXPECT_EQ(C<QLineEdit>(S("txtYousi"))->text(), S("fax2.docx"));
    // The count is taken after opening, so the last check concerns the close alone.
    const auto asked = TestSupport::Script().History().size();
    w->close();
    // The window may already be destroyed or just hidden at this point; both count as closed.
    EXPECT_FALSE(w && w->isVisible());
    EXPECT_TRUE(master.isEnabled());
    EXPECT_EQ(TestSupport::Script().History().size(), asked);
}
} // namespace

namespace {
// The editor as the user works it: a field chosen and 追加 pressed, the width typed into its floating editor and
// left with Tab, the alignment chosen and left, a row's 削除 pressed, a size of 0 left with a click elsewhere.
TEST_F(AgentFaxSet, TheEditorByMouseAndKeys)
{
    Open(0);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    for (const char *f : {"物件番号", "価格", "物件名"})
        Add(f);
    ASSERT_EQ(w->LastRow(), 2);
    EXPECT_EQ(Remaining(), S("55"));

    QTest::mouseClick(Width(1), Qt::LeftButton);
    auto *com = C<QLineEdit>(S("txtComWidth"));
    ASSERT_EQ(QApplication::focusWidget(), com);
    com->selectAll();
    QTest::keyClicks(com, S("50"));
    // The widths are now 35, 50 and 35, so 160 - 120 = 40 is left before the editor has been left.
    EXPECT_EQ(Remaining(), S("40"));
    QTest::keyClick(com, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), com);
    EXPECT_FALSE(com->isVisible());
    EXPECT_TRUE(Width(1)->isVisible());
    EXPECT_EQ(Width(1)->text(), S("50"));

    QTest::mouseClick(Position(2), Qt::LeftButton);
    auto *list = C<QComboBox>(S("cboPosition"));
    ASSERT_EQ(QApplication::focusWidget(), list);
    // Row 2 gets an alignment of its own so that the deletion below can be followed: it must be
    // found at row 1 afterwards.
    chooseInList(list, S("中央寄せ"));
    QTest::mouseClick(Name(0), Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), Name(0));
    EXPECT_EQ(Position(2)->text(), S("中央寄せ"));
    EXPECT_TRUE(Position(2)->isVisible());
    EXPECT_FALSE(list->isVisible());

    // Rows 1 and 2 move up with the width 50 and the alignment chosen above. The widths 50 and 35
    // leave 160 - 85 = 75.
    QTest::mouseClick(C<QPushButton>(S("pbDelete(0)")), Qt::LeftButton);
    EXPECT_EQ(w->LastRow(), 1);
    EXPECT_EQ(Field(0)->currentText(), S("価格"));
    EXPECT_EQ(Width(0)->text(), S("50"));
    EXPECT_EQ(Position(1)->text(), S("中央寄せ"));
    EXPECT_FALSE(Field(2)->isVisible());
    EXPECT_EQ(Remaining(), S("75"));

    // An emptied heading gets the field's name back when left by Tab.
    Name(1)->setFocus();
    Name(1)->selectAll();
    QTest::keyClick(Name(1), Qt::Key_Delete);
    QTest::keyClick(Name(1), Qt::Key_Tab);
    EXPECT_EQ(Name(1)->text(), S("物件名"));

    auto *size = C<QComboBox>(S("cboTitleFont"));
    QTest::mouseClick(size->lineEdit(), Qt::LeftButton);
    size->lineEdit()->selectAll();
    // 0 is a digit and can be typed, but it is no usable size, so the refusal comes when the box
    // is left.
    QTest::keyClicks(size, S("0"));
    TestSupport::Script().Expect(S("0以上の数字を入力してください。"), Mb::OK);
    QTest::mouseClick(Name(0), Qt::LeftButton);
    // Pending events are run before the checks, so that a return of the focus that was posted for
    // later has taken place.
    QApplication::processEvents();
    ASSERT_FALSE(TestSupport::Script().History().isEmpty());
    EXPECT_EQ(TestSupport::Script().History().last().title, S("フォントサイズ"));
    EXPECT_TRUE(size->hasFocus());
}
// Two boxes with refused values could send the focus to and fro, each complaining as the other
// takes over. The test counts the messages to show that one click gives one message.
TEST_F(AgentFaxSet, TwoRefusedSizesDoNotTakeTheFocusFromEachOther)
{
    // A stored pattern is shown as stored, refused sizes too.
    Pattern(0, 1, "甲", true, "物件番号|価格");
    // Written by SQL because the values are ones the editor refuses: an empty title size and a 0
    // for the other, which lead to two different messages.
    db.Execute(S("UPDATE 業者FAXリスト SET タイトルフォントサイズ='', 物件フォントサイズ='0' WHERE 区分=0"));
    Open(0);
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    auto *title = C<QComboBox>(S("cboTitleFont"));
    auto *bukken = C<QComboBox>(S("cboBukkenFont"));
    QTest::mouseClick(title->lineEdit(), Qt::LeftButton);
    ASSERT_TRUE(title->hasFocus());

    // Each click from one into the other refuses the box left, once, and gives it the focus back.
    TestSupport::Script().Expect(S("数字を入力してください。"), Mb::OK);
    QTest::mouseClick(bukken->lineEdit(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(title->hasFocus());
    // With 12 the title size is accepted, so the next click may leave it without a message, and
    // the focus stays in the other box although that one still holds 0.
    QTest::keyClicks(title, S("12"));
    QTest::mouseClick(bukken->lineEdit(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_TRUE(bukken->hasFocus());
    TestSupport::Script().Expect(S("0以上の数字を入力してください。"), Mb::OK);
    QTest::mouseClick(title->lineEdit(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(bukken->hasFocus());
    // One message for each refused value; a third would mean that the box taking the focus was
    // checked as well.
    EXPECT_EQ(TestSupport::Script().History().size(), 2);
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
    EXPECT_EQ(title->currentText(), S("12"));
    // An accepted size replaces the 0 before the window is destroyed.
    bukken->setEditText(S("8"));
}
// 新規登録 lists the patterns again with the window disabled: the button keeps the focus.
TEST_F(AgentFaxSet, ARegistrationLeavesTheFocusOnItsButton)
{
    Pattern(1, 1, "一", false, "物件番号|価格");
    Open(1);
    DoubleClick(1);
    // Gives the loaded pattern one more field, which is then stored as a second pattern.
    Add("徒歩");
    auto *add = C<QPushButton>(S("pbCommand(0)"));
    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_EQ(ListRows(), 2);
    EXPECT_TRUE(w->isEnabled());
    // Qt takes the focus away from a control that becomes disabled, so the window has to give it
    // back once it is enabled again.
    EXPECT_EQ(w->focusWidget(), add);
}
} // namespace

namespace {
// The default box ticked and 新規登録 pressed: the new pattern is the kind's only default. A font face chosen in the
// font dialog with OK is shown and stored by 上書登録; Cancel keeps the face.
TEST_F(AgentFaxSet, TheDefaultBoxAndTheFontFacesAreStored)
{
    // The dialog lists these two faces instead of the installed fonts, so the test runs the same
    // on any computer.
    dFontSet::SetFaceSource([] { return QStringList{S("Alpha"), S("IPAGothic")}; });
    // Both kinds have a default from the start, to show later that a new default replaces the one
    // of its own kind and leaves the other kind's alone.
    Pattern(0, 1, "一", true, "物件番号");
    Pattern(1, 1, "客付", true, "物件番号");
    Open(0);
    auto *isDefaultBox = C<QCheckBox>(S("chkDefault"));
    ASSERT_TRUE(isDefaultBox->isChecked());
    ASSERT_FALSE(w->Changed());
    // The click goes to the left end, where the box itself is drawn; the middle of a wide control
    // may lie beyond its text and do nothing.
    QTest::mouseClick(isDefaultBox, Qt::LeftButton, {}, QPoint(8, isDefaultBox->height() / 2));
    EXPECT_FALSE(isDefaultBox->isChecked());
    EXPECT_TRUE(w->Changed());
    TestSupport::Script().Expect(S("設定が変更されています。保存しますか。"), Mb::No);
    click(w, "pbClear");
    // Clearing empties the rows but does not tick the box again, so the tick below is the user's
    // own.
    EXPECT_FALSE(C<QCheckBox>(S("chkDefault"))->isChecked());
    Add("価格");
    QTest::mouseClick(isDefaultBox, Qt::LeftButton, {}, QPoint(8, isDefaultBox->height() / 2));
    EXPECT_TRUE(isDefaultBox->isChecked());
    // Stored as number 2, the next one of kind 0, although the editor was still bound to number 1.
    // Pattern 1 loses its mark in the same step.
    click(w, "pbCommand(0)");
    const auto isDefault = [this](int kind, int no) {
        return db.Scalar(S("SELECT 既定 FROM 業者FAXリスト WHERE 区分=%1 AND パターン=%2").arg(kind).arg(no)).toBool();
    };
    EXPECT_FALSE(isDefault(0, 1));
    EXPECT_TRUE(isDefault(0, 2));
    EXPECT_TRUE(isDefault(1, 1));

    const auto pick = [this](const char *button, const char *face, const char *answer) {
        // The action is registered before the button is pressed, because the dialog is open while
        // the press is still being handled and must be answered from within.
        whenShown(S("dFontSet"), [face, answer](QWidget *dlg) {
            auto *list = dlg->findChild<QListWidget *>(S("ListView1"));
            const QList<QListWidgetItem *> found = list->findItems(S(face), Qt::MatchExactly);
            // The face must be found once, by its full name; otherwise the click below would have
            // no item to land on.
            ASSERT_EQ(found.size(), 1);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
            click(dlg, answer);
        });
        click(w, button);
    };
    // The face is selected in the dialog and then cancelled, so the label must keep the old face
    // and the editor must not count as changed.
    pick("pbTitleFont", "IPAGothic", "cmdCancel");
    EXPECT_EQ(C<QLabel>(S("lblTitleFontName"))->text(), S("ＭＳ Ｐゴシック"));
    EXPECT_FALSE(w->Changed());
    pick("pbTitleFont", "IPAGothic", "cmdOk");
    EXPECT_EQ(C<QLabel>(S("lblTitleFontName"))->text(), S("IPAGothic"));
    EXPECT_TRUE(w->Changed());
    pick("pbBukkenFont", "Alpha", "cmdOk");
    EXPECT_EQ(C<QLabel>(S("lblBukkenFontName"))->text(), S("Alpha"));
    click(w, "pbCommand(1)");
    EXPECT_FALSE(w->Changed());
    // Both faces are read in one query, joined by a comma, from pattern 2, to which the
    // registration had bound the editor.
    EXPECT_EQ(
        db.Scalar(S("SELECT タイトルフォント || ',' || 物件フォント FROM 業者FAXリスト WHERE 区分=0 AND パターン=2"))
            .toString(),
        S("IPAGothic,Alpha"));
    dFontSet::SetFaceSource({});
}

// A double click in an empty list, or on its heading row, changes nothing.
TEST_F(AgentFaxSet, ADoubleClickInAnEmptyListChangesNothing)
{
    Open(0);
    // One unsaved row is the probe: had a double click loaded something, the question about saving
    // would have come up or the row would be gone.
    Add("価格");
    cGridView *list = w->PatternList();
    const QPoint inside(list->viewport()->width() / 2, list->viewport()->height() / 2);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, inside);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, inside);
    QHeaderView *header = list->horizontalHeader();
    // The heading has a viewport of its own, so this click is sent there and not to the list.
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, QPoint(10, header->height() / 2));
    EXPECT_EQ(w->LastRow(), 0);
    EXPECT_TRUE(w->Changed());
    // No question was asked although the editor is changed, so neither double click was taken as a
    // choice.
    EXPECT_TRUE(TestSupport::Script().History().isEmpty());
}
} // namespace
