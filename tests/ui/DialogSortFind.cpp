// The multi-key sort dialog and the grid find dialog on the program's list grid, and the rich-text find dialog.
#include "core/AppContext.h"
#include "core/TvFile.h"
#include "data/cGroupItem.h"
#include "data/cGroupItems.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/cGridView.h"
#include "ui/dSortChgEx.h"
#include "ui/dTextFind.h"
#include "ui/dTextFind2.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

using TestSupport::click;
using TestSupport::whenShown;

// A list grid as the windows fill it: column 0 the row-header column, row 0 the header row.
struct Col
{
    QString key, header;
    bool hidden = false, check = false;
};

std::unique_ptr<cGridView> listGrid(const QList<Col> &cols, const QList<QStringList> &rows)
{
    auto grid = std::make_unique<cGridView>();
    for (int c = 1; c < cols.size(); ++c) {
        const int at = grid->AddColumn(cols[c].key, cols[c].header);
        grid->SetColHidden(at, cols[c].hidden);
        grid->SetColBoolean(at, cols[c].check);
    }
    for (const QStringList &row : rows) {
        QList<QVariant> cells;
        for (const QString &cell : row)
            cells << cell;
        grid->AddRow(cells);
    }
    grid->resize(600, 300);
    grid->show();
    return grid;
}

Col col(const char *key, const char *header, bool hidden = false, bool check = false)
{
    return {QString::fromUtf8(key), QString::fromUtf8(header), hidden, check};
}

// The columns of a property list, with the kinds the sort dialog leaves out or offers only when hidden.
std::unique_ptr<cGridView> propertyList()
{
    return listGrid({col("", ""), col("選択", "選択", false, true), col("物件番号", "物件番号"), col("価格", "価格"),
                     col("所在地", "所在地"), col("駅", "駅"), col("間取", "間取"), col("メモ", "メモ"),
                     col("沿線表示番号1", "沿線表示番号1", true), col("間取番号", "間取番号", true),
                     col("内部", "内部", true), col("面積", "面積")},
                    {});
}

struct SortView
{
    QStringList rows;    // field texts of rows 1 to 5
    QStringList offered; // the field list
    bool ascending = false, descending = false;
};

SortView viewOf(QWidget *dlg)
{
    SortView v;
    auto *grid = dlg->findChild<QTableWidget *>(QStringLiteral("flxSort"));
    for (int r = 1; r <= 5; ++r)
        v.rows << (grid->item(r, 1) ? grid->item(r, 1)->text() : QString());
    auto *cmb = dlg->findChild<QComboBox *>(QStringLiteral("cmbSort"));
    for (int i = 0; i < cmb->count(); ++i)
        v.offered << cmb->itemText(i);
    v.ascending = dlg->findChild<QRadioButton *>(QStringLiteral("optSort0"))->isChecked();
    v.descending = dlg->findChild<QRadioButton *>(QStringLiteral("optSort1"))->isChecked();
    return v;
}

void clickRow(QWidget *dlg, int row)
{
    auto *grid = dlg->findChild<QTableWidget *>(QStringLiteral("flxSort"));
    const QRect r = grid->visualRect(grid->model()->index(row, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, r.center());
}

void pick(QWidget *dlg, const QString &text)
{
    auto *cmb = dlg->findChild<QComboBox *>(QStringLiteral("cmbSort"));
    const int i = cmb->findText(text);
    ASSERT_GE(i, 0) << text.toStdString();
    // The list appears where the row was clicked: a second press there at once would be a double click.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    TestSupport::choose(cmb, i);
}

TEST(DialogSort, ThreeKeysEditedAndHandedBack)
{
    const auto grid = propertyList();
    SortView opened, afterEdit;
    bool comboShownOnRow4 = true;
    whenShown(QStringLiteral("dSortChgEx"), [&](QWidget *dlg) {
        opened = viewOf(dlg);
        clickRow(dlg, 3);
        pick(dlg, QStringLiteral("所在地"));
        // Only the first empty row takes a new field.
        clickRow(dlg, 5);
        comboShownOnRow4 = dlg->findChild<QComboBox *>(QStringLiteral("cmbSort"))->isVisible();
        QTest::mouseClick(dlg->findChild<QRadioButton *>(QStringLiteral("optSort1")), Qt::LeftButton);
        afterEdit = viewOf(dlg);
        click(dlg, "pbClose");
    });
    QString keys = QStringLiteral("価格,駅");
    QString order = QStringLiteral("ASC");
    dSortChgEx dlg;
    dlg.ShowDlg(grid.get(), keys, order, QStringLiteral("物件番号"), 0);
    EXPECT_EQ(opened.rows, (QStringList{QStringLiteral("価格"), QStringLiteral("駅"), QStringLiteral("物件番号"),
                                        QString(), QString()}));
    EXPECT_EQ(opened.offered,
              (QStringList{QString(), QStringLiteral("物件番号"), QStringLiteral("価格"), QStringLiteral("所在地"),
                           QStringLiteral("駅"), QStringLiteral("間取"), QStringLiteral("沿線表示番号1"),
                           QStringLiteral("間取番号"), QStringLiteral("面積")}));
    EXPECT_TRUE(opened.ascending);
    EXPECT_FALSE(comboShownOnRow4);
    EXPECT_TRUE(afterEdit.descending);
    EXPECT_FALSE(afterEdit.ascending);
    // The default key the user replaced is gone from the result.
    EXPECT_EQ(keys, QStringLiteral("価格,駅,所在地"));
    EXPECT_EQ(order, QStringLiteral("DESC"));
}

TEST(DialogSort, DuplicatesEmptyingAndPackingRows)
{
    const auto grid = propertyList();
    SortView afterEmpty;
    int editingAfterDuplicate = 0;
    TestSupport::Script().Expect(QStringLiteral("その項目は既に指定されています。"), Mb::OK);
    whenShown(QStringLiteral("dSortChgEx"), [&](QWidget *dlg) {
        clickRow(dlg, 1);
        pick(dlg, QStringLiteral("駅")); // row 3 holds it: refused, still editing
        editingAfterDuplicate = dlg->findChild<QComboBox *>(QStringLiteral("cmbSort"))->isVisible();
        clickRow(dlg, 2);
        pick(dlg, QString()); // row 2 emptied: rows 3 and 4 move up
        afterEmpty = viewOf(dlg);
        dlg->close();
    });
    QString keys = QStringLiteral("価格,所在地,駅,物件番号");
    QString order = QStringLiteral("XYZ");
    dSortChgEx dlg;
    dlg.ShowDlg(grid.get(), keys, order, QStringLiteral("物件番号"), 2);
    EXPECT_TRUE(editingAfterDuplicate);
    EXPECT_EQ(afterEmpty.rows, (QStringList{QStringLiteral("価格"), QStringLiteral("駅"), QStringLiteral("物件番号"),
                                            QString(), QString()}));
    // Kind 2 offers no 間取番号; a direction of neither kind selects no option and returns DESC.
    EXPECT_FALSE(afterEmpty.offered.contains(QStringLiteral("間取番号")));
    EXPECT_FALSE(afterEmpty.ascending || afterEmpty.descending);
    EXPECT_EQ(keys, QStringLiteral("価格,駅,物件番号"));
    EXPECT_EQ(order, QStringLiteral("DESC"));
}

TEST(DialogSort, ClickingTheSelectedDirectionKeepsIt)
{
    const auto grid = propertyList();
    SortView afterClicks;
    whenShown(QStringLiteral("dSortChgEx"), [&](QWidget *dlg) {
        auto *ascending = dlg->findChild<QRadioButton *>(QStringLiteral("optSort0"));
        QTest::mouseClick(ascending, Qt::LeftButton); // already selected
        afterClicks = viewOf(dlg);
        click(dlg, "pbClose");
    });
    QString keys = QStringLiteral("価格");
    QString order = QStringLiteral("ASC");
    dSortChgEx dlg;
    dlg.ShowDlg(grid.get(), keys, order, QStringLiteral("物件番号"), 0);
    EXPECT_TRUE(afterClicks.ascending);
    EXPECT_FALSE(afterClicks.descending);
    EXPECT_EQ(order, QStringLiteral("ASC"));
}

// Answers through the test's script, taking the focus from the focused box meanwhile as a real message box does.
class FocusTakingPrompt : public DefaultPrompt
{
public:
    QPointer<QWidget> focused;
    int MsgBox(const QString &text, int style, const QString &title) override
    {
        if (focused) {
            QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QApplication::sendEvent(focused, &out);
        }
        return TestSupport::Script().MsgBox(text, style, title);
    }
};

TEST(DialogSort, TheDropDownStaysOnItsRowAfterTheDuplicateWarning)
{
    const auto grid = propertyList();
    FocusTakingPrompt prompt;
    Prompt::Set(&prompt);
    bool editing = false;
    SortView afterPick;
    TestSupport::Script().Expect(QStringLiteral("その項目は既に指定されています。"), Mb::OK);
    whenShown(QStringLiteral("dSortChgEx"), [&](QWidget *dlg) {
        clickRow(dlg, 1);
        auto *cmb = dlg->findChild<QComboBox *>(QStringLiteral("cmbSort"));
        prompt.focused = cmb;
        pick(dlg, QStringLiteral("駅")); // row 2 holds it
        editing = cmb->isVisible();
        // Still the editing row: the next pick lands on row 1.
        pick(dlg, QStringLiteral("所在地"));
        afterPick = viewOf(dlg);
        click(dlg, "pbClose");
    });
    QString keys = QStringLiteral("価格,駅");
    QString order = QStringLiteral("ASC");
    dSortChgEx dlg;
    dlg.ShowDlg(grid.get(), keys, order, QString(), 0);
    Prompt::Set(&TestSupport::Script());
    EXPECT_TRUE(editing);
    EXPECT_EQ(afterPick.rows.mid(0, 2), (QStringList{QStringLiteral("所在地"), QStringLiteral("駅")}));
    EXPECT_EQ(keys, QStringLiteral("所在地,駅"));
}

// Keyboard use: Down on the open row's drop-down picks the next field, Enter then neither asks to reset nor
// closes; Enter on a focused button presses it.
TEST(DialogSort, EnterAfterAKeyboardPickAsksNothing)
{
    const auto grid = propertyList();
    SortView afterKeys;
    bool open = false;
    TestSupport::Script().Expect(QStringLiteral("ソート条件をリセットしますか？"), Mb::No);
    whenShown(QStringLiteral("dSortChgEx"), [&](QWidget *dlg) {
        clickRow(dlg, 1);
        auto *cmb = dlg->findChild<QComboBox *>(QStringLiteral("cmbSort"));
        // The pick takes the focus once the dialog is the active window, which a loaded machine gives late; a
        // failure closes the dialog, so the test ends instead of waiting in it.
        QElapsedTimer waited;
        waited.start();
        while (QApplication::focusWidget() != cmb && waited.elapsed() < 5000)
            QTest::qWait(10);
        EXPECT_EQ(QApplication::focusWidget(), cmb);
        if (QApplication::focusWidget() != cmb) {
            click(dlg, "pbClose");
            return;
        }
        QTest::keyClick(cmb, Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        auto *table = dlg->findChild<QTableWidget *>(QStringLiteral("flxSort"));
        table->setFocus();
        QTest::keyClick(table, Qt::Key_Return);
        afterKeys = viewOf(dlg);
        open = dlg->isVisible();
        auto *reset = dlg->findChild<QPushButton *>(QStringLiteral("pbSortReset"));
        reset->setFocus();
        QTest::keyClick(reset, Qt::Key_Return);
        click(dlg, "pbClose");
    });
    QString keys, order;
    dSortChgEx dlg;
    dlg.ShowDlg(grid.get(), keys, order, QString(), 0);
    EXPECT_TRUE(open);
    EXPECT_EQ(afterKeys.rows.first(), QStringLiteral("物件番号"));
    EXPECT_EQ(TestSupport::Script().History().size(), 1);
    EXPECT_EQ(keys, QStringLiteral("物件番号"));
}

TEST(DialogSort, AtMostFiveKeysUnknownKeysLeftOutAndReset)
{
    const auto grid = propertyList();
    SortView opened, afterReset;
    TestSupport::Script().Expect(QStringLiteral("ソート条件をリセットしますか？"), Mb::Yes);
    whenShown(QStringLiteral("dSortChgEx"), [&](QWidget *dlg) {
        opened = viewOf(dlg);
        click(dlg, "pbSortReset");
        afterReset = viewOf(dlg);
        click(dlg, "pbClose");
    });
    QString keys = QStringLiteral("価格,なし,所在地,駅,間取,面積");
    QString order = QStringLiteral("DESC");
    dSortChgEx dlg;
    dlg.ShowDlg(grid.get(), keys, order, QStringLiteral("物件番号"), 0);
    EXPECT_EQ(opened.rows, (QStringList{QStringLiteral("価格"), QStringLiteral("所在地"), QStringLiteral("駅"),
                                        QStringLiteral("間取"), QStringLiteral("面積")}));
    EXPECT_EQ(afterReset.rows, (QStringList{QStringLiteral("物件番号"), QString(), QString(), QString(), QString()}));
    EXPECT_TRUE(afterReset.ascending);
    EXPECT_EQ(keys, QStringLiteral("物件番号"));
    EXPECT_EQ(order, QStringLiteral("ASC"));

    // Nothing at all: empty keys come back.
    whenShown(QStringLiteral("dSortChgEx"), [](QWidget *d) { click(d, "pbClose"); });
    keys.clear();
    order.clear();
    dlg.ShowDlg(grid.get(), keys, order, QString(), 0);
    EXPECT_EQ(keys, QString());
    EXPECT_EQ(order, QStringLiteral("ASC"));
}

std::unique_ptr<cGridView> nameList()
{
    return listGrid(
        {col("", ""), col("選択", "選択", false, true), col("名称", "名称"), col("コード", "コード"),
         col("内部", "内部", true)},
        {{"", "Beta", "x1"}, {"", "alpha", "x2"}, {"", "ALPHAVILLE", "y1"}, {"", "gamma", "x3"}, {"", "Alpha", "y2"}});
}

// The current cell of the grid: x the column, y the row.
QPoint current(const cGridView &grid)
{
    return {grid.Col(), grid.Row()};
}

class DialogFind : public ::testing::Test
{
protected:
    void TearDown() override
    {
        if (auto *d = &cSingleWindow<dTextFind>::Get())
            d->close();
    }
    static QLineEdit *keyword()
    {
        return cSingleWindow<dTextFind>::Get().findChild<QLineEdit *>(QStringLiteral("txtKeyword"));
    }
    static void next() { click(&cSingleWindow<dTextFind>::Get(), "pbNext"); }
};

TEST_F(DialogFind, PrefixSearchWrapsAfterTheLastHit)
{
    const auto grid = nameList();
    dTextFind *dlg = &cSingleWindow<dTextFind>::Get();
    dlg->ShowDlg(grid.get());
    auto *fields = dlg->findChild<QComboBox *>(QStringLiteral("cmbFields"));
    EXPECT_EQ(fields->count(), 2); // no check-box, hidden or row-header column
    EXPECT_EQ(fields->itemText(0), QStringLiteral("名称"));
    EXPECT_FALSE(dlg->findChild<QPushButton *>(QStringLiteral("pbNext"))->isEnabled());
    QTest::keyClicks(keyword(), QStringLiteral("alpha"));
    QList<int> hits;
    for (int i = 0; i < 3; ++i) {
        next();
        hits << grid->Row();
    }
    EXPECT_EQ(hits, (QList<int>{2, 3, 5}));
    TestSupport::Script().Expect(QStringLiteral("該当データはありません"), Mb::OK);
    next();
    EXPECT_EQ(dlg->LastHitRow(), -1);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(TestSupport::Script().History().last().title, QStringLiteral("検索終了"));
    next();
    EXPECT_EQ(grid->Row(), 2);

    // Full match takes only the cells that hold the text alone; Enter searches too.
    TestSupport::choose(dlg->findChild<QComboBox *>(QStringLiteral("cmbCondition")), 1);
    QTest::keyClick(keyword(), Qt::Key_Return);
    EXPECT_EQ(grid->Row(), 5);
}

TEST_F(DialogFind, NextStartsAtTheFirstDataRowOfTheRealListGrid)
{
    const auto grid =
        listGrid({col("", ""), col("名称", "名称")}, {{"x"}, {"y"}, {"hit"}, {"z"}, {"w"}, {"v"}, {"hit"}, {"u"}});
    dTextFind *dlg = &cSingleWindow<dTextFind>::Get();
    dlg->ShowDlg(grid.get());
    QTest::keyClicks(keyword(), QStringLiteral("hit"));
    next();
    EXPECT_EQ(grid->Row(), 3);
    next();
    EXPECT_EQ(grid->Row(), 7);
    TestSupport::Script().Expect(QStringLiteral("該当データはありません"), Mb::OK);
    next();
    next();
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

TEST_F(DialogFind, FieldChangeContinuesBelowTheHitAndCancelRebuildsTheList)
{
    const auto grid = nameList();
    dTextFind *dlg = &cSingleWindow<dTextFind>::Get();
    dlg->ShowDlg(grid.get());
    QTest::keyClicks(keyword(), QStringLiteral("a"));
    next();
    next();
    EXPECT_EQ(current(*grid), QPoint(2, 3));
    auto *fields = dlg->findChild<QComboBox *>(QStringLiteral("cmbFields"));
    TestSupport::chooseWithKeys(fields, 1);
    keyword()->blockSignals(true);
    keyword()->setText(QStringLiteral("y"));
    keyword()->blockSignals(false);
    next();
    EXPECT_EQ(current(*grid), QPoint(3, 5));

    // Showing again keeps the chosen field; after Cancel, Escape or the close box the list is built anew.
    const std::function<void()> leaves[] = {
        [dlg] { click(dlg, "pbCancel"); }, [] { QTest::keyClick(keyword(), Qt::Key_Escape); }, [dlg] { dlg->close(); }};
    for (const auto &leave : leaves) {
        dlg->ShowDlg(grid.get());
        TestSupport::choose(fields, 1);
        QTest::keyClicks(keyword(), QStringLiteral("y"));
        dlg->ShowDlg(grid.get());
        EXPECT_EQ(fields->currentIndex(), 1);
        leave();
        EXPECT_FALSE(dlg->isVisible());
        EXPECT_EQ(dlg->FieldIndex(), -1);
        dlg->ShowDlg(grid.get());
        EXPECT_EQ(fields->currentIndex(), 0);
        EXPECT_TRUE(keyword()->text().isEmpty());
    }

    // Items of the item model name the columns that take part.
    click(dlg, "pbCancel");
    cGroupItems items;
    items.Add(QStringLiteral("1"), QStringLiteral("コード"))->SetNumber(3);
    items.Item(1)->SetFlags(true);
    items.Add(QStringLiteral("2"), QStringLiteral("名称"))->SetNumber(2);
    items.Add(QStringLiteral("3"), QStringLiteral("選択"))->SetNumber(1);
    items.Item(3)->SetFlags(true);
    dlg->ShowDlgEx(grid.get(), items);
    ASSERT_EQ(fields->count(), 1);
    EXPECT_EQ(fields->itemText(0), QStringLiteral("コード"));
}

class DialogTextFind2 : public ::testing::Test
{
protected:
    void SetUp() override
    {
        edit.setPlainText(QString(10, u'.') + QStringLiteral("word") + QString(26, u'.') + QStringLiteral("WORD") +
                          QStringLiteral(" swordfish"));
        edit.show();
        dlg = new dTextFind2;
        dlg->SetSourceRichTextBox(&edit);
        dlg->show();
    }
    void TearDown() override
    {
        if (dlg)
            dlg->close();
    }
    // Types over the box's text, as the user does.
    static void typeOver(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, text);
    }
    void typeSearch(const QString &text)
    {
        typeOver(dlg->findChild<QComboBox *>(QStringLiteral("cobSearch"))->lineEdit(), text);
    }
    void search(const QString &text)
    {
        typeSearch(text);
        click(dlg, "pbSearch");
    }
    // Clicks the box where its tick is not as wanted.
    void setOption(const char *name, bool on)
    {
        auto *box = dlg->findChild<QCheckBox *>(QString::fromLatin1(name));
        if (box->isChecked() != on)
            TestSupport::tick(box);
        EXPECT_EQ(box->isChecked(), on) << name;
    }
    void clickTab(int index)
    {
        auto *tabs = dlg->findChild<QTabBar *>();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    }
    QTextEdit edit;
    QPointer<dTextFind2> dlg;
};

TEST_F(DialogTextFind2, FindWrapsOnceAndEndsThePass)
{
    // A click into the text at position 20 starts the next pass there.
    QTextCursor c = edit.textCursor();
    c.setPosition(20);
    edit.setTextCursor(c);
    QTest::mouseClick(edit.viewport(), Qt::LeftButton, {}, edit.cursorRect(c).center());
    edit.setTextCursor(c);
    setOption("chkFind0", true);
    QList<int> starts;
    search(QStringLiteral("word"));
    starts << edit.textCursor().selectionStart();
    search(QStringLiteral("word"));
    starts << edit.textCursor().selectionStart();
    EXPECT_EQ(starts, (QList<int>{40, 10}));
    TestSupport::Script().Expect(QStringLiteral("検索が終了しました"), Mb::OK);
    search(QStringLiteral("word"));
    EXPECT_EQ(TestSupport::Script().Texts().size(), 1);
    // Searched three times, listed once.
    EXPECT_EQ(dlg->findChild<QComboBox *>(QStringLiteral("cobSearch"))->count(), 1);
}

TEST_F(DialogTextFind2, ReplaceAllEndsWhenTheReplacementHoldsTheText)
{
    const struct
    {
        const char *replacement;
        bool matchCase;
        const char *tail;
    } cases[] = {
        {"wordword", false,
         "wordword"
         "..........................wordword swordwordfish"},
        {"", false, ".......................... sfish"},
        {"X", true, "X..........................WORD sXfish"},
    };
    // The tabs show the replacing controls on 置換 only.
    auto *all = dlg->findChild<QPushButton *>(QStringLiteral("pbReplaceAll"));
    clickTab(1);
    EXPECT_TRUE(all->isVisibleTo(dlg));
    EXPECT_TRUE(dlg->findChild<QLineEdit *>(QStringLiteral("txtReplace"))->isVisibleTo(dlg));
    clickTab(0);
    EXPECT_FALSE(all->isVisibleTo(dlg));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.replacement);
        edit.setPlainText(QString(10, u'.') + QStringLiteral("word") + QString(26, u'.') + QStringLiteral("WORD") +
                          QStringLiteral(" swordfish"));
        edit.moveCursor(QTextCursor::Start);
        QTest::mouseClick(edit.viewport(), Qt::LeftButton, {}, QPoint(1, 1));
        edit.moveCursor(QTextCursor::Start);
        setOption("chkFind1", c.matchCase);
        dlg->ChangeFindMode(true);
        EXPECT_TRUE(all->isVisibleTo(dlg));
        typeSearch(QStringLiteral("word"));
        typeOver(dlg->findChild<QLineEdit *>(QStringLiteral("txtReplace")), QString::fromUtf8(c.replacement));
        TestSupport::Script().Expect(QStringLiteral("一致する文字を全て置換します。"), Mb::OK);
        TestSupport::Script().Expect(QStringLiteral("検索が終了しました"), Mb::OK);
        click(dlg, "pbReplaceAll");
        EXPECT_EQ(edit.toPlainText(), QString(10, u'.') + QString::fromUtf8(c.tail));
    }
    // An empty search box searches nothing.
    TestSupport::Script().Expect(QStringLiteral("検索する文字列を指定してください"), Mb::OK);
    typeSearch(QString());
    click(dlg, "pbReplaceAll");
}

TEST_F(DialogTextFind2, ReplaceFirstSelectsThenReplacesAndCancelCloses)
{
    edit.moveCursor(QTextCursor::Start);
    QTest::mouseClick(edit.viewport(), Qt::LeftButton, {}, QPoint(1, 1));
    edit.moveCursor(QTextCursor::Start);
    clickTab(1);
    typeSearch(QStringLiteral("word"));
    typeOver(dlg->findChild<QLineEdit *>(QStringLiteral("txtReplace")), QStringLiteral("X"));
    const QString before = edit.toPlainText();
    click(dlg, "pbReplace");
    EXPECT_EQ(edit.toPlainText(), before);
    EXPECT_EQ(edit.textCursor().selectionStart(), 10);
    click(dlg, "pbReplace");
    EXPECT_EQ(edit.toPlainText().mid(10, 2), QStringLiteral("X."));
    EXPECT_EQ(edit.textCursor().selectionStart(), 37);
    EXPECT_EQ(edit.textCursor().selectedText(), QStringLiteral("WORD"));
    TestSupport::clickToClose(dlg, "pbCancel");
    QApplication::processEvents();
    EXPECT_TRUE(!dlg || !dlg->isVisible());
}

TEST(DialogTextFind2Place, MinimisedStateOpensNormalAndThePlaceIsKept)
{
    gPixelUnit = 15;
    gWindowPlacements[61] = {300, 450, 0, 0, 1};
    auto *dlg = new dTextFind2;
    dlg->show();
    EXPECT_FALSE(dlg->isMinimized());
    EXPECT_EQ(dlg->pos(), QPoint(20, 30));
    dlg->move(40, 60);
    dlg->close();
    EXPECT_EQ(gWindowPlacements[61].Left, 600);
    EXPECT_EQ(gWindowPlacements[61].Top, 900);
    EXPECT_EQ(gWindowPlacements[61].State, 0);
}

} // namespace
