// "一覧表印刷設定": opening for a list, the item grid, the stored patterns and the hand-back to the list printing
// window.
#include "lists/windows/report/fEstPrintSetEx.h"
#include "support/OtherComputer.h"
#include "support/TestSupport.h"
#include "support/Windows.h"

#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cRowStamp.h"
#include "lists/report/cPrintPatternRecords.h"
#include "ui/cTabOrder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {
// Stands in for the list printing window. The setter calls and RefreshList go into one list in the
// order they arrive, so a test can compare the whole hand-back at once. The enabled state is kept
// apart, so disabling and enabling the caller leaves that list empty.
class FakeCaller : public IEstPrintSetCaller
{
public:
    void SetPaperSize(int index) override { values << S("paper=%1").arg(index); }
    void SetPattern(int index) override { values << S("pattern=%1").arg(index); }
    void SetPrintFormat(int code) override { values << S("format=%1").arg(code); }
    void SetPrintSyubetu(int kind) override { values << S("kind=%1").arg(kind); }
    void RefreshList() override { values << S("RefreshList"); }
    void SetCallerEnabled(bool on) override { enabled = on; }
    QStringList values;
    bool enabled = true;
};

// Drives the real window with mouse and keyboard events against the main database, then checks the
// grid, the tables and what reached the caller. Message boxes are announced through
// TestSupport::Script() before the action that raises them.
class PrintSetWindowTest : public ::testing::Test
{
protected:
    // Both tables are emptied, so a test starts without patterns unless it calls AddRow. The two
    // captions are what the window shows for railway and station items; the reset in
    // SaveChangePromptResetAndClose depends on 路線.
    void SetUp() override
    {
        db.Execute(S("DELETE FROM 一覧表マスタ"));
        db.Execute(S("DELETE FROM 一覧表初期マスタ"));
        gListReportContext = {};
        gListReportContext.TrainCaption = S("路線");
        gListReportContext.StationCaption = S("最寄駅");
    }
    void TearDown() override
    {
        // The hook is static and would outlive the test, making later writes fail, so it is
        // cleared first. The window may be null if a test ended before Open.
        cPrintPatternRecords::WriteHook() = nullptr;
        if (w)
            w->close();
        delete w;
    }
    // The kind is a position in the comma list below: 0 is 売一戸建, 2 is 売土地, 5 is 全部, and -1 means
    // no kind. The window keeps a pointer to the caller, which is a fixture member and so is still
    // alive when TearDown deletes the window.
    fEstPrintSetEx *Open(int format, int pattern, int kind)
    {
        w = new fEstPrintSetEx;
        IEstPrintSetEx::Request r;
        r.PrintFormat = format;
        r.PrintPattern = pattern;
        r.Syubetu = S("売一戸建,売マンション,売土地,建物全部,建物一部,全部");
        r.SyubetuIndex = kind;
        w->SubLoad(&caller, r);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
        return w;
    }
    void Press(const char *name) { QTest::mouseClick(Child<QPushButton>(name), Qt::LeftButton); }
    void Choose(const char *combo, const QString &text)
    {
        TestSupport::chooseInList(Child<QComboBox>(combo), text);
        EXPECT_EQ(Child<QComboBox>(combo)->currentText(), text) << combo;
    }
    void ClickCell(int row, int col)
    {
        // Mouse events for the cells belong to the table's viewport, and visualItemRect is in
        // viewport coordinates. The cell must already hold an item.
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {},
                          Grid()->visualItemRect(Grid()->item(row, col)).center());
    }
    // A cell typed over as the user does: a click, F2, the old text selected and replaced, Enter.
    void TypeInCell(int row, int col, const QString &text)
    {
        ClickCell(row, col);
        QTest::keyClick(Grid(), Qt::Key_F2);
        // The cell editor has no name to look up, so it is taken as the widget that has the focus
        // once F2 has opened it. The ASSERT leaves this helper alone; the calling test runs on.
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_TRUE(editor) << row << "," << col;
        editor->selectAll();
        TestSupport::TypeText(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits the editor's text from its event loop.
        QApplication::processEvents();
    }
    // The item of a row chosen from the list the cell opens with a click.
    void ChooseItem(int row, const QString &item)
    {
        // A name that is not offered would give findText -1 and an invalid index further down, so
        // it is refused before anything is clicked.
        ASSERT_GE(Child<QComboBox>("CombFields")->findText(item), 0) << item.toStdString();
        ClickCell(row, 1);
        QComboBox *box = nullptr;
        // The list may open some time after the click. The lambda captures the pointer by
        // reference, so the box found by the last poll is the one used below.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            box = Grid()->findChild<QComboBox *>(S("cboItem"));
            return box && box->view()->isVisible();
        }));
        // Waits past the double-click interval so that the next click cannot be taken together
        // with the one that opened the list.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        const QModelIndex entry = box->model()->index(box->findText(item), 0);
        // An entry outside the visible part has a rectangle outside the viewport, and the click
        // would miss it; scrolling has to come before visualRect.
        box->view()->scrollTo(entry);
        QTest::mouseClick(box->view()->viewport(), Qt::LeftButton, {},
                          QPoint(8, box->view()->visualRect(entry).center().y()));
        QTest::keyClick(box, Qt::Key_Return);
        QApplication::processEvents();
    }
    // The pattern name typed over.
    void TypeName(const QString &text)
    {
        auto *name = Child<QLineEdit>("txPatternName");
        QTest::mouseClick(name, Qt::LeftButton);
        name->selectAll();
        // Typed as key events because QLineEdit::setText would not emit textEdited, which a user's
        // typing does.
        TestSupport::TypeText(name, text);
    }
    template <class T> T *Child(const char *name) { return w->findChild<T *>(S(name)); }
    QTableWidget *Grid() { return Child<QTableWidget>("VSPrintSet"); }
    void Add(const char *item)
    {
        Choose("CombFields", S(item));
        Press("ssAdd");
    }
    // Joins one grid column from top to bottom. Column 0 is the running number, 1 the item, 2 the
    // caption and 3 the width, so two rows give "1,2" for column 0. Each cell must have an item,
    // as the pointer is not checked.
    QString Column(int col)
    {
        QStringList l;
        for (int r = 0; r < Grid()->rowCount(); ++r)
            l << Grid()->item(r, col)->text();
        return l.join(u',');
    }
    // A text snapshot of every field of every stored pattern in rowid order. Comparing two
    // snapshots shows that nothing was added, removed or altered in between.
    QString Rows()
    {
        QStringList rows;
        for (cRecordset rs = db.OpenRecordset(S("SELECT * FROM 一覧表マスタ ORDER BY rowid")); !rs.Eof();
             rs.MoveNext()) {
            QStringList f;
            for (int i = 0; i < rs.FieldCount(); ++i)
                f << rs.Text(rs.FieldName(i));
            rows << f.join(u'|');
        }
        return rows.join(u'\n');
    }
    // Stores one pattern as the window reads it: items, captions, widths and alignments are
    // parallel comma lists of equal length. "物件番号,価格" gets the same text as captions, "30,30" as
    // widths and "左寄せ,左寄せ" as alignments.
    void AddRow(int format, int kind, int paper, int pattern, const char *name, const char *items)
    {
        const QStringList names = S(items).split(u',');
        db.Execute(
            S("INSERT INTO 一覧表マスタ (区分, 種別, 印刷モード, パターン, パターン名, 設定項目, 設定項目表示名, "
              "設定項目幅, 設定項目位置) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {format, kind, paper, pattern, S(name), names.join(u','), names.join(u','),
             QStringList(names.size(), S("30")).join(u','), QStringList(names.size(), S("左寄せ")).join(u',')});
    }

    cDatabase db{MainDb::Acquire()};
    FakeCaller caller;
    fEstPrintSetEx *w = nullptr;
};
} // namespace

TEST_F(PrintSetWindowTest, ClientBrokersHideTheKindAndTabOrder)
{
    AddRow(7, -1, 0, 1, "客付", "業者名");
    Open(7, 0, -1);
    EXPECT_FALSE(caller.enabled);
    EXPECT_TRUE(Child<QComboBox>("CombSyubetu")->isHidden());
    EXPECT_TRUE(Child<QLabel>("lblSyubetu")->isHidden());
    const auto *fields = Child<QComboBox>("CombFields");
    for (const char *count : {"通常", "商談中", "成約", "売止め"})
        EXPECT_LT(fields->findText(S(count)), 0) << count;
    EXPECT_EQ(fields->itemText(fields->count() - 1), S("通し番号"));
    EXPECT_EQ(Column(1), S("業者名"));
    // The field shows the width still free. One stored item of 30 leaves 247, so the full width
    // for this paper is 277.
    EXPECT_EQ(Child<QLineEdit>("TxMaxWidth")->text(), S("247mm"));

    cTabOrder *tabs = w->TabOrder();
    EXPECT_EQ(tabs->TabIndexOf(Child<QComboBox>("CombPrintFormat")), 0);
    EXPECT_EQ(tabs->TabIndexOf(Child<QPushButton>("pbClose")), 2);
    EXPECT_EQ(tabs->TabIndexOf(Child<QPushButton>("pbSave")), 15);
    // The grid has no number within the order itself and is reported one past the last tab.
    EXPECT_EQ(tabs->TabIndexOf(Grid()), tabs->LastTab() + 1);

    // The close box asks nothing and hands nothing back.
    Add("業者Tel");
    // The item just added is an unsaved change, yet no box is scripted here. The pbClose button
    // behaves differently: it asks about changes and passes the choices to the caller.
    w->close();
    EXPECT_TRUE(caller.enabled);
    EXPECT_TRUE(caller.values.isEmpty());
}

TEST_F(PrintSetWindowTest, TheDownArrowDropsEveryListDownAndLeavesItsChoice)
{
    AddRow(0, 2, 0, 1, "土地", "物件番号");
    Open(0, 0, 2);
    // Focus and key handling need an active window, which a test run does not get by itself.
    QApplication::setActiveWindow(w);
    for (const char *name : {"CombPrintFormat", "CombPaperSize", "CombSyubetu", "CombPattern", "CombFields"}) {
        auto *c = Child<QComboBox>(name);
        ASSERT_TRUE(c->isVisible()) << name;
        const int before = c->currentIndex();
        c->setFocus();
        // A plain QComboBox would step to the next entry on this key. Here the list must open and
        // the index stay as it was.
        QTest::keyClick(c, Qt::Key_Down);
        EXPECT_EQ(c->currentIndex(), before) << name;
        EXPECT_TRUE(c->view()->isVisible()) << name;
        // An open popup would grab the input meant for the next combo box in the loop.
        c->hidePopup();
        EXPECT_EQ(c->maxVisibleItems(), 16) << name;
    }
    // Typed characters pick nothing in the offered items, nor do the input method's commits.
    auto *fields = Child<QComboBox>("CombFields");
    int lettered = -1;
    // Looks for an entry starting with an ASCII letter, which keyClicks can send. The search
    // begins at 1 because entry 0 is the current one, and a match there would leave the index
    // unchanged whether or not typing selects.
    for (int i = 1; i < fields->count() && lettered < 0; ++i)
        if (fields->itemText(i).at(0).isLetter() && fields->itemText(i).at(0).unicode() < 0x80)
            lettered = i;
    ASSERT_GT(lettered, 0);
    fields->setCurrentIndex(0);
    fields->setFocus();
    QTest::keyClicks(fields, fields->itemText(lettered).left(1));
    EXPECT_EQ(fields->currentIndex(), 0);
    // Text from an input method arrives as its own event and not as key presses, so blocking the
    // keys does not cover it.
    QInputMethodEvent commit;
    commit.setCommitString(fields->itemText(lettered).left(1));
    QApplication::sendEvent(QApplication::focusWidget(), &commit);
    EXPECT_EQ(fields->currentIndex(), 0);
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

TEST_F(PrintSetWindowTest, GridAddDeleteMoveAndWidths)
{
    // The table is empty, so opening finds no pattern and shows this box. It has to be announced
    // before Open.
    TestSupport::Script().Expect(S("印刷設定クリア確認"), Mb::OK);
    Open(0, 0, 2);
    EXPECT_EQ(Child<QComboBox>("CombPattern")->currentText(), S("デフォルト"));
    const auto *fields = Child<QComboBox>("CombFields");
    EXPECT_GE(fields->findText(S("坪単価")), 0);
    // Kind 2 is land, so the items that describe a building are not offered.
    for (const char *absent : {"建物面積", "間取", "地上階"})
        EXPECT_LT(fields->findText(S(absent)), 0) << absent;

    Add("セットバック面積(坪)");
    Add("価格");
    Add("物件番号");
    EXPECT_EQ(Column(2), S("SB面積(坪),価格,物件番号"));
    // Each added item starts at a width of 20: 277 - 3 × 20 = 217.
    EXPECT_EQ(Child<QLineEdit>("TxMaxWidth")->text(), S("217mm"));
    EXPECT_TRUE(w->Modified());
    TestSupport::Script().Expect(S("追加済"), Mb::OK);
    Add("価格");

    ClickCell(1, 2);
    TestSupport::Script().Expect(S("削除確認"), Mb::Cancel);
    Press("ssDeleteEx");
    // Three rows prove two things: the second 価格 was not added, and Cancel kept the row.
    EXPECT_EQ(Grid()->rowCount(), 3);
    TestSupport::Script().Expect(S("削除確認"), Mb::OK);
    Press("ssDeleteEx");
    // The prompt counts rows from 1, so grid row 1 is named as 2. After the deletion the remaining
    // rows are numbered again without a gap.
    EXPECT_EQ(TestSupport::Script().Texts().last(), S("『 2 : 価格 』を削除してもよろしいですか？"));
    EXPECT_EQ(Column(0), S("1,2"));
    EXPECT_EQ(Column(1), S("セットバック面積(坪),物件番号"));

    ClickCell(0, 2);
    TestSupport::Script().Expect(S("表示順位変更"), Mb::OK);
    Press("pbUp");
    EXPECT_EQ(TestSupport::Script().Texts().last(), S("最上位です。"));
    Press("pbDown");
    // The items change places while the numbers in column 0 stay in sequence.
    EXPECT_EQ(Column(1), S("物件番号,セットバック面積(坪)"));
    EXPECT_EQ(Column(0), S("1,2"));

    // Decimals are cut off, text and negative values become 0, leading zeros go, and 999 is the
    // largest width accepted without a message.
    struct
    {
        const char *typed, *kept;
    } widths[] = {{"12.9", "12"}, {"abc", "0"}, {"020", "20"}, {"-50", "0"}, {"999", "999"}};
    for (const auto &c : widths) {
        TypeInCell(0, 3, S(c.typed));
        EXPECT_EQ(Grid()->item(0, 3)->text(), S(c.kept)) << c.typed;
    }
    TestSupport::Script().Expect(S("入力桁エラー"), Mb::OK);
    TypeInCell(0, 3, S("1000"));
    // A width that is too large is reported but left in the cell for the user to correct.
    EXPECT_EQ(Grid()->item(0, 3)->text(), S("1000"));
    // Another cell brings the focus back to the refused width.
    ClickCell(1, 2);
    QApplication::processEvents();
    EXPECT_EQ(Grid()->currentRow(), 0);
    EXPECT_EQ(Grid()->currentColumn(), 3);
    TypeInCell(0, 3, S("237"));
    // The other row is 20 wide: 277 - 237 - 20 = 20. With 257 nothing is left, and the field is
    // already red at exactly 0.
    EXPECT_EQ(Child<QLineEdit>("TxMaxWidth")->text(), S("20mm"));
    TypeInCell(0, 3, S("257"));
    EXPECT_EQ(Child<QLineEdit>("TxMaxWidth")->text(), S("0mm"));
    EXPECT_EQ(Child<QLineEdit>("TxMaxWidth")->palette().color(QPalette::Text), QColor(Qt::red));

    // An item already in the grid puts the old one back; a blank caption takes the item's name; a comma is kept
    // out of the stored list.
    TestSupport::Script().Expect(S("追加済"), Mb::OK);
    ChooseItem(1, S("物件番号"));
    EXPECT_EQ(Grid()->item(1, 1)->text(), S("セットバック面積(坪)"));
    TypeInCell(0, 2, S("  "));
    EXPECT_EQ(Grid()->item(0, 2)->text(), S("物件番号"));
    TypeInCell(0, 2, S("番号,コード"));
    // Captions are stored as a comma list, so a half-width comma would split this one in two. It
    // is replaced by the full-width form.
    EXPECT_EQ(Grid()->item(0, 2)->text(), S("番号，コード"));
    // Another item chosen in its cell takes its caption with セットバック shortened.
    ChooseItem(0, S("セットバック面積"));
    EXPECT_EQ(Grid()->item(0, 1)->text(), S("セットバック面積"));
    EXPECT_EQ(Grid()->item(0, 2)->text(), S("SB面積"));
}

TEST_F(PrintSetWindowTest, SaveChangePromptResetAndClose)
{
    TestSupport::Script().Expect(S("印刷設定クリア確認"), Mb::OK, true);
    Open(0, 0, 5);
    TypeName(S("私の一覧"));
    Add("物件番号");
    Add("価格");
    TestSupport::Script().Expect(S("印刷設定保存"), Mb::OK);
    Press("pbSave");
    // The first pattern saved into an empty table gets number 0. Name, number and items are joined
    // so that one query checks all three.
    EXPECT_EQ(db.Scalar(S("SELECT パターン名 || '/' || パターン || '/' || 設定項目 FROM 一覧表マスタ")).toString(),
              S("私の一覧/0/物件番号,価格"));
    EXPECT_FALSE(w->Modified());

    // An edit, then another paper: one prompt, saved under the paper the grid belonged to.
    Add("住所");
    TestSupport::Script().Expect(S("変更保存確認"), Mb::OK);
    Choose("CombPaperSize", S("Ｂ４"));
    const auto &h = TestSupport::Script().History();
    EXPECT_EQ(std::count_if(h.begin(), h.end(), [](const auto &s) { return s.title == S("変更保存確認"); }), 1);
    EXPECT_EQ(db.Scalar(S("SELECT 設定項目 FROM 一覧表マスタ WHERE 印刷モード=0")).toString(), S("物件番号,価格,住所"));
    // The second save replaced the row of the first, and moving to the other paper stored nothing
    // for it.
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 一覧表マスタ")).toInt(), 1);

    // The reset captions the factory railway items with their shown names.
    db.Execute(
        S("INSERT INTO 一覧表初期マスタ (区分, 種別, 印刷モード, パターン, 設定項目, 設定項目表示名, 設定項目幅, "
          "設定項目位置) VALUES (0, 5, -1, 0, '沿線2,価格', 'x,y', '20,20', '左寄せ,左寄せ')"));
    TestSupport::Script().Expect(S("諸設定呼び出し確認"), Mb::OK);
    Press("pbClear");
    // 沿線2 becomes 路線2 through the caption set in SetUp, and its stored caption x is replaced as
    // well, while 価格 keeps its stored caption y. The reset counts as a change still to be saved.
    EXPECT_EQ(Column(1), S("路線2,価格"));
    EXPECT_EQ(Column(2), S("路線2,y"));
    EXPECT_TRUE(w->Modified());

    TestSupport::Script().Expect(S("変更保存確認"), Mb::Cancel);
    Press("pbClose");
    // Cancel drops the edit but still closes and hands back. The refresh comes last, once the
    // caller has all four values; paper 1 is the Ｂ４ chosen above.
    EXPECT_EQ(caller.values, (QStringList{S("paper=1"), S("pattern=0"), S("format=0"), S("kind=5"), S("RefreshList")}));
    EXPECT_TRUE(caller.enabled);
}

// Another computer saved the shown pattern after the window read it: 保存 writes nothing of the older copy and says
// so, the grid keeps the edit; read again, the save goes through, and so does the next one.
TEST_F(PrintSetWindowTest, AnotherComputersSaveOfTheShownPatternStands)
{
    AddRow(0, 5, 0, 0, "既定", "物件番号,価格");
    cDatabase other = TestSupport::OtherComputer();
    Open(0, 0, 5);
    ASSERT_EQ(Column(1), S("物件番号,価格"));
    auto items = [this] {
        return db.Scalar(S("SELECT 設定項目 FROM 一覧表マスタ WHERE 区分=0 AND 印刷モード=0")).toString();
    };
    auto save = [this] {
        TestSupport::Script().Expect(S("の設定を保存します。"), Mb::OK);
        QTest::mouseClick(Child<QPushButton>("pbSave"), Qt::LeftButton);
    };
    Add("住所");
    // Written through the second connection, between the window's reading in Open and its save, so
    // the copy in the window is out of date.
    other.Execute(S("UPDATE 一覧表マスタ SET 設定項目='物件番号,価格,所在階', 設定項目表示名='物件番号,価格,所在階', "
                    "設定項目幅='30,30,30', 設定項目位置='左寄せ,左寄せ,左寄せ' WHERE 区分=0"));
    TestSupport::Script().Expect(S("他のコンピュータ"), Mb::OK);
    save();
    // Calling last() on an empty list is invalid, so the test stops here if no box appeared.
    ASSERT_FALSE(TestSupport::Script().Texts().isEmpty());
    EXPECT_EQ(TestSupport::Script().Texts().last(),
              cRowStamp::ChangedText(S("この印刷設定"), S("保存"), S("印刷パターンを選択し直して")));
    EXPECT_EQ(items(), S("物件番号,価格,所在階"));
    EXPECT_EQ(Column(1), S("物件番号,価格,住所"));
    EXPECT_TRUE(w->Modified());

    // Another paper (without a pattern) and back reads the pattern again.
    TestSupport::Script().Expect(S("変更保存確認"), Mb::Cancel);
    TestSupport::Script().Expect(S("印刷設定クリア確認"), Mb::OK);
    Choose("CombPaperSize", S("Ｂ４"));
    Choose("CombPaperSize", S("Ａ４"));
    ASSERT_EQ(items(), S("物件番号,価格,所在階"));
    ASSERT_EQ(Column(1).left(5), S("物件番号,"));
    // Two saves in a row, because the first changes the stored row itself. The window must take
    // its own save as the new state, or the second would be refused as another computer's change.
    for (const char *item : {"住所", "セットバック面積(坪)"}) {
        Add(item);
        save();
        EXPECT_TRUE(items().endsWith(S(item))) << items().toStdString();
    }
    EXPECT_EQ(TestSupport::Script().Texts().filter(S("他のコンピュータ")).size(), 1);
}

TEST_F(PrintSetWindowTest, PatternCommandsAndFailures)
{
    AddRow(0, 0, 0, 1, "標準", "物件番号,価格");
    Open(0, 0, 0);
    EXPECT_EQ(Column(1), S("物件番号,価格"));
    auto *name = Child<QLineEdit>("txPatternName");
    EXPECT_EQ(name->text(), S("標準"));

    // An add that fails leaves the table and says so; one that works numbers the pattern after the highest.
    const QString before = Rows();
    // Makes the pattern writes throw, so both the add and the save below run into a failure and
    // must leave the rows as they were.
    cPrintPatternRecords::WriteHook() = [] { throw TvError(3000, S("書込失敗")); };
    TypeName(S("追加分"));
    TestSupport::Script().Expect(S("パターン追加確認"), Mb::OK);
    TestSupport::Script().Expect(S("パターン新規エラー"), Mb::OK);
    Press("pbCommand(0)");
    Add("住所");
    TestSupport::Script().Expect(S("印刷設定保存"), Mb::OK, true);
    Press("pbSave");
    EXPECT_EQ(Rows(), before);
    // The failed save does not cost the user the edit; the grid still holds 住所.
    EXPECT_EQ(Column(1), S("物件番号,価格,住所"));
    EXPECT_TRUE(TestSupport::Script().Texts().last().startsWith(S("ErrNumber：3000")));
    cPrintPatternRecords::WriteHook() = nullptr;

    // The add stores the grid and leaves nothing to ask about for the pattern selected before.
    TestSupport::Script().Expect(S("パターン追加確認"), Mb::OK);
    Press("pbCommand(0)");
    EXPECT_FALSE(w->Modified());
    // Pattern 1 keeps its two items although the grid had a third when the add was pressed. The
    // new pattern gets number 2, one above the highest stored.
    EXPECT_EQ(db.Scalar(S("SELECT 設定項目 FROM 一覧表マスタ WHERE パターン=1")).toString(), S("物件番号,価格"));
    EXPECT_EQ(db.Scalar(S("SELECT 設定項目 FROM 一覧表マスタ WHERE パターン=2")).toString(), S("物件番号,価格,住所"));
    auto *patterns = Child<QComboBox>("CombPattern");
    EXPECT_EQ(patterns->count(), 2);

    // The name is still the one just stored, so the add is reported as a duplicate; the count of 2
    // below shows that no pattern came of it.
    TestSupport::Script().Expect(S("パターン名重複"), Mb::OK);
    TestSupport::Script().Expect(S("パターン追加確認"), Mb::OK);
    Press("pbCommand(0)");
    EXPECT_EQ(patterns->count(), 2);

    // A name of nothing but blanks counts as missing, and the delete command stops at that
    // message.
    TypeName(S("   "));
    TestSupport::Script().Expect(S("パターン名未入力"), Mb::OK);
    Press("pbCommand(2)");

    Choose("CombPattern", patterns->itemText(1));
    TypeName(S("改名"));
    TestSupport::Script().Expect(S("パターン編集確認"), Mb::OK);
    // Command 1 renames the selected pattern in place, so it stays at position 1 in the list.
    // Command 0 adds and command 2 deletes.
    Press("pbCommand(1)");
    EXPECT_EQ(patterns->itemText(1), S("改名"));
    TestSupport::Script().Expect(S("パターン削除確認"), Mb::OK);
    Press("pbCommand(2)");
    EXPECT_EQ(patterns->count(), 1);
    // With the selected pattern gone, the selection falls to the one that remains.
    EXPECT_EQ(patterns->currentIndex(), 0);
}
