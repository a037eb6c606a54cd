// The fixed-key master: its groups by show mode, the hand-over of a double-clicked key, the buttons a press
// sets, the wizard's formula builder and checks, and the search key's round trip through its profile.
#include "core/Clock.h"
#include "core/SysFile.h"
#include "core/TvError.h"
#include "core/cPrivateProfile.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"
#include "mail/IFixedKeyOwner.h"
#include "mail/mFixedKeySearch.h"
#include "mail/windows/fFixedKeyMast.h"
#include "search/windows/fEstSrchEx.h"
#include "support/KeyWalk.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/cGridView.h"
#include "ui/cSingleWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

using TestSupport::S;
using TestSupport::Script;

namespace {

// A radio button takes a click on its mark, not on the empty room right of its caption.
void ClickRadio(QRadioButton *b)
{
    // Without a point QTest clicks the centre of the widget, which on a wide button can lie beyond
    // the caption. Eight pixels from the left at half height is on the mark.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(8, b->height() / 2));
}

// Stands in for a window manager that places a window shown again as it places a new one: at the screen's left.
struct PlacesShownWindowsAnew : QObject
{
    // Watches the native window, not the widget, since that is what a window manager places.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only the horizontal place is changed, to 0; the height is kept. A test must therefore
        // start from a place other than the left edge to see a difference.
        if (auto *window = qobject_cast<QWindow *>(watched); window && event->type() == QEvent::Show)
            window->setFramePosition(QPoint(0, window->framePosition().y()));
        // The event goes on to the window; the filter changes the place but does not swallow the
        // showing.
        return false;
    }
};

// Records what the window does to its owner: the keys handed over, in order and with repeats, and
// whether the owner was last told to hide or show.
struct FakeOwner : IFixedKeyOwner
{
    QStringList selected;
    bool hidden = false;
    QWidget *window = nullptr; // the owner's own window, where a test needs one shown and hidden
    void FixedKeySelect(const QString &keyText) override { selected << keyText; }
    void HideOwner() override
    {
        hidden = true;
        if (window)
            window->hide();
    }
    void ShowOwner() override
    {
        hidden = false;
        if (window)
            window->show();
    }
};

// Each test gets three properties, a fixed date and a fake owner. AddKey puts user keys into the
// table, Open shows the window, and the helpers press its controls by object name as a user would.
class FixedKeyMastWindow : public ::testing::Test
{
protected:
    FakeOwner owner;
    // The window may delete itself when it closes. QPointer turns null then, so TearDown and the
    // tests can ask whether it is still there.
    QPointer<fFixedKeyMast> w;
    cDatabase db;
    // The class and kind of every search asked for through the hook that Open installs.
    QList<QPair<int, int>> searches;

    void SetUp() override
    {
        // The date is fixed because 本日 and the date style samples are built from it: 15 June 2025
        // gives 06/15.
        Clock::Set(QDateTime(QDate(2025, 6, 15), QTime(10, 0)));
        gCompanyName = S("タブロ不動産");
        gKindTable.clear();
        // The order matters: the tests expect the position in this table as the kind number, so
        // マンション, the second entry, is kind 1.
        for (const char *k : {"土地", "マンション", "戸建", "事業用", "投資用", "物件"})
            gKindTable.append(KindEntry{S(k), {}, {}});
        db = cDatabase(MainDb::Acquire());
        QDir().mkpath(TestSupport::AppDir() + S("B_system"));
        // All three properties have 種別 1, so a count over マンション gives 3. Each also gets four road
        // rows and four cost rows, numbered 0 to 3.
        for (int no = 1; no <= 3; ++no) {
            db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 物件分類, 物件名) VALUES (?, 1, 0, ?)"),
                       {no, S("物件%1").arg(no)});
            for (int i = 0; i < 4; ++i) {
                db.Execute(S("INSERT INTO B_物件接道 (物件番号, 表示順) VALUES (?, ?)"), {no, i});
                db.Execute(S("INSERT INTO 諸費用マスタ (物件番号, 表示順) VALUES (?, ?)"), {no, i});
            }
        }
    }
    // A test may have closed the window itself, so the pointer is checked first.
    void TearDown() override
    {
        if (w)
            w->close();
        // No event loop runs between tests, so a deletion put off by deleteLater would stay
        // pending. It is carried out here, before the clock is released and the next test makes
        // its window.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Clock::Reset();
    }
    // Mode, property number and search hook are set before SubLoad fills and shows the window. The
    // hook only records the request, so no search window opens; tests that need the real one make
    // the window themselves.
    void Open(int mode, const QString &bukkenNo = {})
    {
        w = new fFixedKeyMast;
        w->SetShowMode(mode);
        w->SetBukkenNo(bukkenNo);
        w->StartSearch = [this](int cls, int kind) { searches.append({cls, kind}); };
        w->SubLoad(&owner);
    }
    cGridView *Grid() { return w->findChild<cGridView *>(S("VsKey")); }
    template <class T> T *C(const char *name) { return w->findChild<T *>(S(name)); }
    // The four wizard buttons: 0 is 戻る, 1 is 次へ, 2 is 完了, and 3 leaves for the list.
    QPushButton *Step(int i) { return C<QPushButton>(qPrintable(S("ssStep(%1)").arg(i))); }
    // Row 0 is the heading, so the search starts at 1. The first row of that name wins, which is
    // not enough where a user key shares the name of a built-in one; -1 means the list does not
    // hold it.
    int RowOf(const QString &name)
    {
        cGridView *g = Grid();
        for (int r = 1; r < g->Rows(); ++r)
            if (g->TextMatrix(r, g->ColIndex(S("固定キー名称"))) == name)
                return r;
        return -1;
    }
    // The name has to be in the list: a -1 from RowOf would be passed on as a row number.
    QString Value(const QString &name) { return Grid()->TextMatrix(RowOf(name), Grid()->ColIndex(S("変換後データ"))); }
    // The point of a list cell, by grid row and column key, as the mouse finds it.
    QPoint CellPoint(int row, const char *column = "固定キー名称")
    {
        cGridView *g = Grid();
        // The grid counts its heading as row 0 and the model does not, so grid row 1 is model row
        // 0. LogicalOf likewise turns the grid's column number into the model's.
        const QModelIndex cell = g->model()->index(row - 1, g->LogicalOf(g->ColIndex(S(column))));
        // The cell is brought into view before its rectangle is read; for a row scrolled away the
        // rectangle lies outside the viewport and the click would miss it.
        static_cast<QAbstractItemView *>(g)->scrollTo(cell);
        return g->visualRect(cell).center();
    }
    void PressRow(const QString &name)
    {
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, CellPoint(RowOf(name)));
    }
    void DoubleClickRow(const QString &name, const char *column = "固定キー名称")
    {
        // A user's double-click comes as a click followed by the double-click event.
        const QPoint at = CellPoint(RowOf(name), column);
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, at);
    }
    void Click(const char *name) { QTest::mouseClick(C<QPushButton>(name), Qt::LeftButton); }
    // The captions of the group rows, in the order they stand in the list.
    QStringList Groups()
    {
        QStringList out;
        for (int r = 1; r < Grid()->Rows(); ++r)
            if (w->IsGroupRow(r))
                out << Grid()->TextMatrix(r, Grid()->ColIndex(S("固定キー名称")));
        return out;
    }
    // The mode tells how the key is made: 0 by a search, 1 by a formula, 2 by free text. Call it
    // before Open, which reads the table. The number returned is the highest オートNo, which is the
    // new row's as long as numbers rise.
    long AddKey(const QString &key, int mode, const QString &definition, const QString &name)
    {
        db.Execute(S("INSERT INTO 固定キーマスタ (固定キー, 固定キー名称, モード, 固定キー定義) VALUES (?, ?, ?, ?)"),
                   {key, name, mode, definition});
        return db.Scalar(S("SELECT MAX(オートNo) FROM 固定キーマスタ")).toLongLong();
    }
};

// Mode 4 lists the keys that need no property or customer; mode 0 adds those.
TEST_F(FixedKeyMastWindow, GroupsByShowModeAndTheRowsTheyHold)
{
    AddKey(S("[[ %文% ]]"), 2, S("本文"), S("文"));
    Open(4);
    EXPECT_EQ(w->windowTitle(), S("固定キーマスタ"));
    EXPECT_TRUE(TestSupport::SameList(Groups(), {S("生成した固定キー"), S("会社情報関連"), S("物件情報固定キー")}));
    EXPECT_EQ(Value(S("会社名")), S("タブロ不動産"));
    EXPECT_EQ(Value(S("本日")), S("06/15"));
    // Counted over the three properties that SetUp stores.
    EXPECT_EQ(Value(S("全物件数")), S("3"));
    EXPECT_EQ(Value(S("文")), S("本文"));
    EXPECT_EQ(RowOf(S("顧客名")), -1);
    // A text key is listed but not offered for formulas.
    EXPECT_EQ(C<QComboBox>("cmbConstKey")->count(), 1);
    const int group = RowOf(S("会社情報関連"));
    EXPECT_EQ(Grid()->CellBackColor(group, 2), QColor(0, 128, 128));
    EXPECT_TRUE(Grid()->CellFontBold(group, 2));
    EXPECT_EQ(Grid()->RowHeight(group), 300);
    EXPECT_EQ(Grid()->CellForeColor(RowOf(S("会社名")), Grid()->ColIndex(S("固定キー"))), QColor(0, 0, 255));
    // No row has been pressed yet, so there is nothing to edit.
    EXPECT_FALSE(C<QPushButton>("pbFixedKeyEdit")->isEnabled());

    // Setting the mode does not by itself refill a window already open; the list is built again by
    // the next call.
    w->SetShowMode(0);
    w->MakeFixedKeyList();
    EXPECT_TRUE(TestSupport::SameList(
        Groups(), {S("生成した固定キー"), S("会社情報関連"), S("物件情報固定キー"), S("物件情報関連")}));
    EXPECT_GT(RowOf(S("顧客名")), 0);
    // The window was opened without a property number, so the keys of a property are listed with a
    // placeholder in place of a value.
    EXPECT_EQ(Value(S("物件名")), S(" -- "));
    EXPECT_EQ(Value(S("西暦築年月(築年数)")), S(" -- "));
    EXPECT_GT(RowOf(S("諸費用名1")), 0);
    // The owner's keys stay out of the list in this mode too.
    EXPECT_EQ(RowOf(S("オーナー名")), -1);
    EXPECT_EQ(RowOf(S("オーナーNo")), -1);
}

TEST_F(FixedKeyMastWindow, DoubleClickAndPressByRow)
{
    AddKey(S("[[ %文% ]]"), 2, S("本文"), S("文"));
    // With property number 2 the same keys now show that property's data.
    Open(0, S("2"));
    EXPECT_EQ(Value(S("物件名")), S("物件2"));
    // A group row and the picture column hand over nothing.
    DoubleClickRow(S("物件名"));
    // Five presses are made in all counting the ones that must be ignored; the list compared below
    // holds just the two real hand-overs, so an extra one would show.
    DoubleClickRow(S("会社情報関連"));
    DoubleClickRow(S("会社名"), "画像");
    DoubleClickRow(S("会社名"));
    EXPECT_TRUE(TestSupport::SameList(owner.selected, {S("[[ %物件名% ]]"), S("[[ %会社名% ]]")}));

    // Three sorts of row: a user's own key can be edited and deleted, a built-in key with a
    // setting (date style, number of days) can be edited only, and the rest allow neither.
    struct Case
    {
        const char *row;
        bool edit, del;
    } cases[] = {{"文", true, true},       {"本日", true, false},    {"新着全物件数", true, false},
                 {"会社名", false, false}, {"物件名", false, false}, {"会社情報関連", false, false}};
    for (const Case &c : cases) {
        PressRow(S(c.row));
        EXPECT_EQ(C<QPushButton>("pbFixedKeyEdit")->isEnabled(), c.edit) << c.row;
        EXPECT_EQ(C<QPushButton>("pbFixedKeyDelete")->isEnabled(), c.del) << c.row;
    }
}

TEST_F(FixedKeyMastWindow, FormulaBuilderAndKeyNameRules)
{
    // The ideographic space. It stands before every term and operator in a formula and in its
    // result, so expected texts have to begin with it.
    const QChar sp(0x3000);
    // A is a search key without a search and counts as 0. F is a formula that uses A, and is
    // edited further down.
    AddKey(S("[[ %A% ]]"), 0, S(""), S("A"));
    const long f = AddKey(S("[[ %F% ]]"), 1, sp + S("[[ %A% ]]"), S("F"));
    Open(4);
    // Focus is only given and taken in an active window, and the wizard acts on leaving a field,
    // so the window is made active first.
    QApplication::setActiveWindow(w);
    Click("pbMakeConstKey");
    EXPECT_EQ(w->CurrentPage(), S("Step1"));
    EXPECT_FALSE(Step(2)->isEnabled());
    // "次へ" needs a display name.
    Script().Expect(S("固定キー名称未入力"), Mb::OK);
    // The answer is scripted before the click, because the message comes up during it and
    // mouseClick returns only once it has been answered.
    QTest::mouseClick(Step(1), Qt::LeftButton);
    EXPECT_EQ(w->CurrentPage(), S("Step1"));

    auto *keyName = C<QLineEdit>("txtKeyName");
    auto *fixedKey = C<QLineEdit>("txtFixedKey");
    keyName->setFocus();
    TestSupport::TypeText(keyName, S("会社(本店)"));
    // Leaving the display name fills the key text with the characters a key may hold: 会社(本店) loses
    // its brackets.
    QTest::keyClick(keyName, Qt::Key_Return);
    EXPECT_EQ(fixedKey->text(), S("会社本店"));
    fixedKey->selectAll();
    // Typed straight into the key text, the slash and the colon are refused one by one, so five
    // strokes leave three letters.
    QTest::keyClicks(fixedKey, S("a/b:c"));
    EXPECT_EQ(fixedKey->text(), S("abc"));

    // The chosen method is drawn bold; the kind list serves the search method alone.
    for (int option : {2, 0, 1}) {
        // The loop ends on method 1, the formula, because the step after it has to lead to the
        // formula page.
        ClickRadio(C<QRadioButton>(qPrintable(S("opPattern(%1)").arg(option))));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(C<QRadioButton>(qPrintable(S("opPattern(%1)").arg(i)))->font().bold(), i == option) << option;
        EXPECT_EQ(C<QComboBox>("cmbSyubetu")->isEnabled(), option == 0);
    }
    QTest::mouseClick(Step(1), Qt::LeftButton);
    EXPECT_EQ(w->CurrentPage(), S("Step2"));
    auto *keys = C<QComboBox>("cmbConstKey");
    Script().Expect(S("固定キー未指定"), Mb::OK);
    Click("pbSet");
    TestSupport::chooseInList(keys, S("[[ %A% ]]"));
    Click("pbSet");
    // One key alone is a complete formula, so 完了 opens.
    EXPECT_TRUE(Step(2)->isEnabled());
    // セット changes between the key page and the operator page with each press. With the operator
    // set the formula ends in "＋" and cannot be finished.
    Click("pbSet"); // the operator page: "＋"
    EXPECT_FALSE(Step(2)->isEnabled());
    // クリア empties the whole formula, the key as well as the operator, and returns to the key page.
    Click("pbClear");
    EXPECT_FALSE(Step(2)->isEnabled());
    EXPECT_TRUE(C<QLabel>("pnlDescript")->text().isEmpty());
    Click("pbSet"); // the key page again, "[[ %A% ]]" still chosen
    EXPECT_EQ(C<QLabel>("pnlDescript")->text(), sp + S("[[ %A% ]]"));
    // The result line has the same shape as the formula, with each key replaced by its value; A
    // counts 0.
    EXPECT_EQ(C<QLabel>("pnlResult")->text(), sp + S("0"));
    Click("pbClear");
    EXPECT_TRUE(Step(2)->isEnabled());
    QTest::mouseClick(Step(3), Qt::LeftButton);
    EXPECT_EQ(w->CurrentPage(), S("List"));

    // Editing F: F itself cannot be a term of its own formula.
    PressRow(S("F"));
    Click("pbFixedKeyEdit");
    // The hidden number ties the wizard to the stored row; it holds the row's オートNo while a key is
    // edited.
    EXPECT_EQ(C<QLineEdit>("txtAutoNo")->text(), QString::number(f));
    // The field shows the bare name without the brackets and percent signs that the table stores
    // around it.
    EXPECT_EQ(fixedKey->text(), S("F"));
    EXPECT_TRUE(C<QRadioButton>("opPattern(1)")->isChecked());
    QTest::mouseClick(Step(1), Qt::LeftButton);
    // The stored formula is cleared so that the next セット is asked for a key and not for an
    // operator.
    Click("pbClear");
    TestSupport::chooseInList(keys, S("[[ %F% ]]"));
    Script().Expect(S("使用不可"), Mb::OK);
    Click("pbSet");
    // last() must not be called on an empty list, so the history is checked first.
    ASSERT_FALSE(Script().History().isEmpty());
    EXPECT_EQ(Script().History().last().text, S("選択した固定キーは使用することができません。"));
    EXPECT_TRUE(C<QLabel>("pnlDescript")->text().isEmpty());
}

TEST_F(FixedKeyMastWindow, TextKeySavedThroughTheWizard)
{
    Open(4);
    QApplication::setActiveWindow(w);
    Click("pbMakeConstKey");
    TestSupport::TypeText(C<QLineEdit>("txtKeyName"), S("挨拶"));
    // The click takes the focus from the display name, and that fills the key text just as Enter
    // does.
    ClickRadio(C<QRadioButton>("opPattern(2)"));
    EXPECT_EQ(C<QLineEdit>("txtFixedKey")->text(), S("挨拶"));
    QTest::mouseClick(Step(1), Qt::LeftButton);
    EXPECT_EQ(w->CurrentPage(), S("Free"));
    auto *text = C<QPlainTextEdit>("rtbKey");
    // The text edit receives its mouse events through its viewport, so the click goes there.
    QTest::mouseClick(text->viewport(), Qt::LeftButton);
    TestSupport::TypeText(text, S("TEL [[ %TEL% ]]"));
    Script().Expect(S("固定キー生成完了"), Mb::OK);
    QTest::mouseClick(Step(2), Qt::LeftButton);
    EXPECT_EQ(w->CurrentPage(), S("List"));
    // The key inside the text is stored as typed and not replaced by its value. The name is stored
    // in its full bracketed form, which is why the query spells it so.
    EXPECT_EQ(db.Scalar(S("SELECT 固定キー定義 FROM 固定キーマスタ WHERE 固定キー='[[ %挨拶% ]]'")).toString(),
              S("TEL [[ %TEL% ]]"));
    EXPECT_GT(RowOf(S("挨拶")), 0);
}

TEST_F(FixedKeyMastWindow, SearchKeyKeepsItsConditions)
{
    Open(4);
    QApplication::setActiveWindow(w);
    Click("pbMakeConstKey");
    TestSupport::TypeText(C<QLineEdit>("txtKeyName"), S("マンション数"));
    TestSupport::chooseInList(C<QComboBox>("cmbSyubetu"), S("マンション"));
    QTest::mouseClick(Step(1), Qt::LeftButton);
    ASSERT_EQ(searches.size(), 1);
    // Class 0 and kind 1, the place of マンション in the kind table.
    EXPECT_EQ(searches.first(), qMakePair(0, 1));
    EXPECT_EQ(w->CurrentPage(), S("BukkenSearch"));
    EXPECT_TRUE(owner.hidden);
    // The search ran with class 通常 and wrote its conditions; its close hands back a query text.
    cPrivateProfile ini;
    // The hook opened no window, so the test writes the file a search would have left. File,
    // section and key name are set before the value, since they say where it goes.
    ini.SetFileName(w->ConditionsFile());
    ini.SetSectionName(S("Items"));
    ini.SetKeyName(S("cobClass"));
    ini.SetStrValue(S("0"));
    // Plays the search window's close. The count shown is 3, the stored properties of kind 1,
    // where the query text handed in would give one row.
    w->DBQuery_Search(S("SELECT 1"), true);
    EXPECT_FALSE(owner.hidden);
    EXPECT_EQ(C<QLineEdit>("txtSearchCount")->text(), S("3件"));
    // The kind can be read back from the query the wizard keeps, which is what lets a stored key
    // be edited with its kind preset.
    EXPECT_EQ(mFixedKeySearch::KindFromSearchSql(w->SearchSQL()), 1);
    Script().Expect(S("固定キー生成完了"), Mb::OK);
    QTest::mouseClick(Step(2), Qt::LeftButton);
    // The table holds this one key, so no condition is needed. Its number also names the profile
    // file with the conditions.
    const long no = db.Scalar(S("SELECT オートNo FROM 固定キーマスタ")).toLongLong();
    EXPECT_TRUE(QFileInfo::exists(mFixedKeySearch::ProfileFile(no)));
    EXPECT_EQ(Value(S("マンション数")), S("3"));

    // Editing it hands the search the profile's class and conditions again.
    PressRow(S("マンション数"));
    Click("pbFixedKeyEdit");
    EXPECT_EQ(C<QComboBox>("cmbSyubetu")->currentIndex(), 1);
    // Deleted so that its presence after the step proves the wizard wrote it again from the key's
    // profile.
    QFile::remove(w->ConditionsFile());
    QTest::mouseClick(Step(1), Qt::LeftButton);
    ASSERT_EQ(searches.size(), 2);
    EXPECT_TRUE(QFileInfo::exists(w->ConditionsFile()));
}

// A search key changed later opens its search on the conditions it was made with and counts them; the search's
// close, by 閉じる or the title bar, brings the wizard back where it stood and active, so 完了 follows by the keys.
TEST_F(FixedKeyMastWindow, AChangedSearchKeyOpensOnItsConditionsAndComesBackActive)
{
    // Property 2 costs 6000 and the others 1000, so a lower limit of 5000 finds exactly one.
    db.Execute(S("UPDATE B_物件 SET 価格 = CASE 物件番号 WHEN 2 THEN 6000 ELSE 1000 END"));
    QWidget signMast;
    owner.window = &signMast;
    signMast.show();
    // Made without Open, which would replace the search hook; here the real search window has to
    // come up.
    w = new fFixedKeyMast;
    w->SetShowMode(4);
    w->SubLoad(&owner);
    w->move(700, 120);
    // Read after the move, as the place the window must come back to.
    const QPoint stood = w->pos();
    // Existing() does not create a window, so asking has no effect. A hidden instance counts as
    // none.
    const auto searchWindow = [] {
        fEstSrchEx *search = cSingleWindow<fEstSrchEx>::Existing();
        return search && search->isVisible() ? search : nullptr;
    };
    Click("pbMakeConstKey");
    TestSupport::TypeText(C<QLineEdit>("txtKeyName"), S("高額物件"));
    TestSupport::chooseInList(C<QComboBox>("cmbSyubetu"), S("マンション"));
    QTest::mouseClick(Step(1), Qt::LeftButton);
    fEstSrchEx *search = searchWindow();
    ASSERT_NE(search, nullptr);
    ASSERT_NE(search->findChild<QLineEdit *>(S("txtKakaku1")), nullptr);
    QTest::keyClicks(search->findChild<QLineEdit *>(S("txtKakaku1")), S("5000"));
    QTest::mouseClick(search->findChild<QPushButton *>(S("pbSearch")), Qt::LeftButton);
    ASSERT_EQ(search->CountCaption(), S("1件"));
    QTest::mouseClick(search->findChild<QPushButton *>(S("pbClose")), Qt::LeftButton);
    // Completes the deletion of the closed search, so that the next one is a new window and cannot
    // keep the conditions from this one.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(C<QLineEdit>("txtSearchCount")->text(), S("1件"));
    Script().Expect(S("固定キー生成完了"), Mb::OK);
    QTest::mouseClick(Step(2), Qt::LeftButton);
    ASSERT_EQ(Value(S("高額物件")), S("1"));

    PressRow(S("高額物件"));
    Click("pbFixedKeyEdit");
    QTest::mouseClick(Step(1), Qt::LeftButton);
    // Fetched again, because the earlier pointer belonged to the window just closed.
    search = searchWindow();
    ASSERT_NE(search, nullptr);
    // The value the form holds is compared exactly; of the visible field it is only asked that it
    // is not empty.
    EXPECT_EQ(search->Form.Text(S("txtKakaku1")), S("5000"));
    QLineEdit *price = search->findChild<QLineEdit *>(S("txtKakaku1"));
    ASSERT_NE(price, nullptr);
    EXPECT_FALSE(price->text().isEmpty());
    // Nobody has pressed the search button in this window: opening on stored conditions counts at
    // once.
    EXPECT_EQ(search->CountCaption(), S("1件"));
    EXPECT_FALSE(signMast.isVisible());
    // A window system may report another place for the hidden window, and the window manager may place it anew as
    // it shows again; it comes back where the user left it.
    w->move(0, stood.y());
    PlacesShownWindowsAnew windowManager;
    // The native window has to exist before a filter can be put on it.
    ASSERT_NE(w->windowHandle(), nullptr);
    w->windowHandle()->installEventFilter(&windowManager);
    TestSupport::closeFromTitleBar(search);
    // First the closed search is deleted, then the remaining events run, so that place, visibility
    // and activation are settled before they are compared.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    w->windowHandle()->removeEventFilter(&windowManager);
    ASSERT_EQ(searchWindow(), nullptr);
    EXPECT_EQ(C<QLineEdit>("txtSearchCount")->text(), S("1件"));
    EXPECT_TRUE(signMast.isVisible());
    ASSERT_TRUE(w->isVisible());
    EXPECT_EQ(w->pos(), stood);
    // The key presses below go to whatever has the focus, so the wizard must really be the active
    // window, not just visible.
    EXPECT_EQ(QApplication::activeWindow(), w.data());
    Script().Expect(S("固定キー編集完了"), Mb::OK);
    QWidget *at = QApplication::focusWidget();
    // The limit of 40 ends the walk when the button cannot be reached by Tab; the assertion after
    // it then fails instead of the test hanging. Without any focus the key goes to the window
    // itself.
    for (int i = 0; i < 40 && at != Step(2); ++i) {
        QTest::keyClick(at ? at : w.data(), Qt::Key_Tab);
        at = QApplication::focusWidget();
    }
    ASSERT_EQ(at, Step(2));
    QTest::keyClick(at, Qt::Key_Return);
    EXPECT_EQ(w->CurrentPage(), S("List"));
    EXPECT_EQ(Value(S("高額物件")), S("1"));
    // signMast ends with this function, while TearDown still works with the fixture's owner, so
    // the pointer to it is dropped.
    owner.window = nullptr;
}

// The search a search key is made with narrows by conditions only: it shows neither quick list (numbers and codes,
// REINS numbers), and the next search opened elsewhere shows both again.
TEST_F(FixedKeyMastWindow, TheSearchOfASearchKeyShowsNoQuickListTabs)
{
    // No hook is set here either, so the wizard opens the real search window.
    w = new fFixedKeyMast;
    w->SetShowMode(4);
    w->SubLoad(&owner);
    QTest::mouseClick(C<QPushButton>("pbMakeConstKey"), Qt::LeftButton);
    QTest::keyClicks(C<QLineEdit>("txtKeyName"), S("Count"));
    QTest::mouseClick(C<QRadioButton>("opPattern(0)"), Qt::LeftButton);
    QTest::mouseClick(Step(1), Qt::LeftButton);
    ASSERT_EQ(w->CurrentPage(), S("BukkenSearch"));
    fEstSrchEx *search = cSingleWindow<fEstSrchEx>::Existing();
    ASSERT_NE(search, nullptr);
    ASSERT_TRUE(search->isVisible());
    auto *tabs = search->findChild<QTabWidget *>(S("SSActiveTabs1"));
    ASSERT_NE(tabs, nullptr);
    // The first two tabs carry the conditions and stay; the two after them are the quick lists.
    EXPECT_TRUE(tabs->isTabVisible(0));
    EXPECT_TRUE(tabs->isTabVisible(1));
    EXPECT_FALSE(tabs->isTabVisible(2));
    EXPECT_FALSE(tabs->isTabVisible(3));
    QTest::mouseClick(search->findChild<QPushButton *>(S("pbClose")), Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(cSingleWindow<fEstSrchEx>::Existing(), nullptr);
    // Get() makes a new window, and its flag is on again: hiding the tabs holds for the one search
    // and is not remembered.
    EXPECT_TRUE(cSingleWindow<fEstSrchEx>::Get().TabVisible);
    // The window made by the line above was never shown or closed, so it is deleted by hand.
    delete cSingleWindow<fEstSrchEx>::Existing();
}

TEST_F(FixedKeyMastWindow, SearchFailuresLeaveTheWizardWhereItWas)
{
    Open(4);
    QApplication::setActiveWindow(w);
    Click("pbMakeConstKey");
    TestSupport::TypeText(C<QLineEdit>("txtKeyName"), S("件数"));
    // The search fails to open. The wizard has to report the error under its own title and stay on
    // its first page, with the window still visible.
    w->StartSearch = [](int, int) { Err::Raise(91, S("検索画面を開けません。"), S("test")); };
    Script().Expect(S("ErrNumber："), Mb::OK);
    QTest::mouseClick(Step(1), Qt::LeftButton);
    EXPECT_EQ(w->CurrentPage(), S("Step1"));
    ASSERT_FALSE(Script().History().isEmpty());
    EXPECT_EQ(Script().History().last().title, S("固定キーマスタ"));
    EXPECT_TRUE(w->isVisible());

    // Closed before a search of its own, the search counts its opening class; a failed save stores nothing.
    w->StartSearch = [](int, int) {};
    TestSupport::chooseInList(C<QComboBox>("cmbSyubetu"), S("マンション"));
    QTest::mouseClick(Step(1), Qt::LeftButton);
    // No conditions file was written this time, so the count rests on the class and kind the
    // search was opened with: 3 for マンション.
    w->DBQuery_Search(S("SELECT 1"), true);
    EXPECT_EQ(C<QLineEdit>("txtSearchCount")->text(), S("3件"));
    // ABORT makes the insert fail inside the database, so the wizard meets a real database error.
    // The trigger is temporary and belongs to this connection.
    db.Execute(S("CREATE TEMP TRIGGER 追加失敗 BEFORE INSERT ON main.固定キーマスタ BEGIN SELECT RAISE(ABORT, '障害'); "
                 "END"));
    Script().Expect(S("固定キー生成失敗"), Mb::OK);
    QTest::mouseClick(Step(2), Qt::LeftButton);
    EXPECT_EQ(w->CurrentPage(), S("BukkenSearch"));
    // The number stays empty, so the wizard still treats the key as new and 完了 can be pressed
    // again.
    EXPECT_TRUE(C<QLineEdit>("txtAutoNo")->text().isEmpty());
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 固定キーマスタ")).toInt(), 0);
    // The profile is named after the row's number, so without a row no file may be left.
    EXPECT_TRUE(QDir(TestSupport::AppDir() + S("B_system/fixedkey")).isEmpty());

    // A profile that cannot be written shows its error and keeps the page; the row is stored.
    db.Execute(S("DROP TRIGGER 追加失敗"));
    // A plain file takes the name of the folder, so no profile can be created below it, while the
    // insert works again.
    QDir(TestSupport::AppDir() + S("B_system/fixedkey")).removeRecursively();
    TestSupport::WriteBytes(TestSupport::AppDir() + S("B_system/fixedkey"), "plain file");
    Script().Expect(S("固定キー生成完了"), Mb::OK);
    Script().Expect(S("ErrNumber："), Mb::OK);
    QTest::mouseClick(Step(2), Qt::LeftButton);
    EXPECT_EQ(w->CurrentPage(), S("BukkenSearch"));
    // The row was stored before the profile failed, so the wizard now holds its number although
    // the page has not changed.
    EXPECT_FALSE(C<QLineEdit>("txtAutoNo")->text().isEmpty());
}

TEST_F(FixedKeyMastWindow, DateStyleAndTopMost)
{
    cPrivateProfile ini;
    // Written before Open, because the window reads the switch as it loads.
    ini.SetFileName(SysFile::SysDatFile());
    ini.SetSectionName(S("CustomFixedProperty"));
    ini.SetKeyName(S("WindowPosZOrder"));
    ini.SetStrValue(S("1"));
    Open(4);
    QApplication::setActiveWindow(w);
    auto *front = C<QCheckBox>("chkAlwayZorder0");
    EXPECT_TRUE(front->isChecked());
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    PressRow(S("本日"));
    Click("pbFixedKeyEdit");
    EXPECT_EQ(w->CurrentPage(), S("Date"));
    // The captions are samples of the styles, drawn with the fixed date.
    EXPECT_EQ(C<QRadioButton>("optPattern(4)")->text(), S("25年06月15日"));
    EXPECT_TRUE(C<QRadioButton>("optPattern(0)")->isChecked());
    TestSupport::tick(C<QRadioButton>("optPattern(3)"));
    QTest::mouseClick(Step(2), Qt::LeftButton);
    // The chosen style takes effect in the list at once: 06/15 before, 06月15日 now.
    EXPECT_EQ(Value(S("本日")), S("06月15日"));
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    Click("pbMakeConstKey");
    // While the wizard is open the window leaves the front band and hides the switch; both come
    // back with the list.
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(front->isVisible());
    QTest::mouseClick(Step(3), Qt::LeftButton);
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(front->isVisible());

    // The days of 新着全物件数 change in memory only.
    gNewUpDate = 3;
    PressRow(S("新着全物件数"));
    Click("pbFixedKeyEdit");
    EXPECT_EQ(w->CurrentPage(), S("NewUpDate"));
    auto *days = C<QLineEdit>("txtNewUpDate");
    EXPECT_EQ(days->text(), S("3"));
    // Selected first so that the typed 12 replaces the 3 and is not added to it.
    days->selectAll();
    QTest::keyClicks(days, S("12"));
    QTest::mouseClick(Step(2), Qt::LeftButton);
    EXPECT_EQ(gNewUpDate, 12);
    EXPECT_EQ(w->CurrentPage(), S("List"));

    // The box takes the window out of the front band and stores it; 閉じる closes, and the next opening reads it.
    TestSupport::tick(front);
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // The profile object still points at the same key, so it reads what the window has just
    // written.
    EXPECT_EQ(ini.GetStrValue(), S("0"));
    // The path is taken while the window exists; after closing there is nothing left to ask. The
    // file is put there to show that closing removes it.
    const QString conditions = w->ConditionsFile();
    TestSupport::WriteBytes(conditions, "[Items]");
    TestSupport::clickToClose(w, "pbClose");
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_FALSE(QFileInfo::exists(conditions));
    // The new window reads the stored 0 and starts unticked; ticking it stores 1 again.
    Open(4);
    EXPECT_FALSE(C<QCheckBox>("chkAlwayZorder0")->isChecked());
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    TestSupport::tick(C<QCheckBox>("chkAlwayZorder0"));
    EXPECT_TRUE(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(ini.GetStrValue(), S("1"));
}

} // namespace

namespace {

TEST_F(FixedKeyMastWindow, ANewTextKeyTypedAndStepped)
{
    // Stored beforehand to give the duplicate check something to meet.
    AddKey(S("[[ %Hello% ]]"), 2, S("x"), S("Hello"));
    Open(4);
    QApplication::setActiveWindow(w);
    // Asked anew at each call, so the keys always go where the previous stroke left the focus.
    const auto focus = [] { return QApplication::focusWidget(); };
    auto *fixedKey = C<QLineEdit>("txtFixedKey");
    QTest::mouseClick(C<QPushButton>("pbMakeConstKey"), Qt::LeftButton);
    ASSERT_EQ(focus(), C<QLineEdit>("txtKeyName"));
    // Enter moves on; leaving the display name of a new key copies it without the characters a key cannot hold.
    QTest::keyClicks(focus(), S("Re:ply"));
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(focus(), fixedKey);
    EXPECT_EQ(fixedKey->text(), S("Reply"));
    fixedKey->setCursorPosition(2);
    QTest::keyClicks(focus(), S("/"));
    EXPECT_EQ(fixedKey->text(), S("Reply"));
    // The refused character must not move the caret either, as setting the whole text again would
    // do.
    EXPECT_EQ(fixedKey->cursorPosition(), 2);
    QTest::keyClick(focus(), Qt::Key_Return);
    EXPECT_EQ(focus(), C<QRadioButton>("opPattern(0)"));
    ClickRadio(C<QRadioButton>("opPattern(2)"));
    QTest::mouseClick(Step(1), Qt::LeftButton);
    ASSERT_EQ(w->CurrentPage(), S("Free"));
    // Tab in the free text moves on, as in every field of the wizard, and types nothing.
    auto *text = C<QPlainTextEdit>("rtbKey");
    QTest::mouseClick(text->viewport(), Qt::LeftButton);
    QTest::keyClicks(focus(), S("TEL"));
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_NE(focus(), text);
    EXPECT_EQ(text->toPlainText(), S("TEL"));
    // 戻る leads back to the first page.
    QTest::mouseClick(Step(0), Qt::LeftButton);
    EXPECT_EQ(w->CurrentPage(), S("Step1"));
    EXPECT_FALSE(Step(0)->isEnabled());
    EXPECT_TRUE(Step(1)->isEnabled());
    // A key text already taken keeps the wizard on its page.
    fixedKey->setFocus();
    fixedKey->selectAll();
    // Only the case differs from the stored Hello, and it still counts as the same key. 次へ lets it
    // pass; the check is made at 完了.
    QTest::keyClicks(focus(), S("hello"));
    ClickRadio(C<QRadioButton>("opPattern(2)"));
    QTest::mouseClick(Step(1), Qt::LeftButton);
    Script().Expect(S("固定キー重複"), Mb::OK);
    QTest::mouseClick(Step(2), Qt::LeftButton);
    EXPECT_EQ(w->CurrentPage(), S("Free"));
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 固定キーマスタ")).toInt(), 1);
    // Set directly, as the field is on another page. The free text typed before has survived the
    // way back and forth, so TEL is what gets stored.
    fixedKey->setText(S("Reply"));
    Script().Expect(S("固定キー生成完了"), Mb::OK);
    QTest::mouseClick(Step(2), Qt::LeftButton);
    EXPECT_EQ(w->CurrentPage(), S("List"));
    EXPECT_EQ(db.Scalar(S("SELECT 固定キー定義 FROM 固定キーマスタ WHERE 固定キー='[[ %Reply% ]]'")).toString(),
              S("TEL"));
    // A message nobody scripted would be listed here, so this also proves that no other one came
    // up.
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

TEST_F(FixedKeyMastWindow, AUserKeyNamedLikeABuiltInOneOpensItsOwnWizard)
{
    const long no = AddKey(S("[[ %today% ]]"), 2, S("今日は"), S("本日"));
    Open(4);
    QApplication::setActiveWindow(w);
    cGridView *g = Grid();
    int row = -1;
    // The name 本日 stands in the list twice, so the row is found by its number.
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, g->ColIndex(S("オートNo"))) == QString::number(no))
            row = r;
    // A row of -1 would give a model index that does not exist and a click at a meaningless place.
    ASSERT_GT(row, 0);
    const QModelIndex cell = g->model()->index(row - 1, g->LogicalOf(g->ColIndex(S("固定キー名称"))));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(cell).center());
    QTest::mouseClick(C<QPushButton>("pbFixedKeyEdit"), Qt::LeftButton);
    EXPECT_EQ(w->CurrentPage(), S("Step1"));
    EXPECT_EQ(C<QLineEdit>("txtAutoNo")->text(), QString::number(no));
    EXPECT_EQ(C<QLineEdit>("txtFixedKey")->text(), S("today"));
    EXPECT_TRUE(C<QRadioButton>("opPattern(2)")->isChecked());
    QTest::mouseClick(Step(3), Qt::LeftButton);
    // The built-in 本日 still opens its date styles.
    int builtInRow = -1;
    // A built-in key has no number, and the empty オートNo tells it from the user's key of the same
    // name.
    for (int r = 1; r < g->Rows(); ++r)
        if (g->TextMatrix(r, g->ColIndex(S("固定キー名称"))) == S("本日") &&
            g->TextMatrix(r, g->ColIndex(S("オートNo"))).isEmpty())
            builtInRow = r;
    ASSERT_GT(builtInRow, 0);
    const QModelIndex dateCell = g->model()->index(builtInRow - 1, g->LogicalOf(g->ColIndex(S("固定キー名称"))));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(dateCell).center());
    QTest::mouseClick(C<QPushButton>("pbFixedKeyEdit"), Qt::LeftButton);
    EXPECT_EQ(w->CurrentPage(), S("Date"));
}

} // namespace

namespace {

TEST_F(FixedKeyMastWindow, DeleteAndTheNewDaysPageByTheMouse)
{
    const long no = AddKey(S("[[ %Old% ]]"), 2, S("x"), S("Old"));
    Open(4);
    QApplication::setActiveWindow(w);
    cGridView *g = Grid();
    // The name is looked up at each call, since the list may have been rebuilt and the row moved.
    // Unlike PressRow it does not scroll, so the row has to be in view.
    const auto clickRow = [&](const QString &name) {
        const QModelIndex cell = g->model()->index(RowOf(name) - 1, g->LogicalOf(g->ColIndex(S("固定キー名称"))));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, g->visualRect(cell).center());
    };
    clickRow(S("Old"));
    auto *remove = C<QPushButton>("pbFixedKeyDelete");
    ASSERT_TRUE(remove->isEnabled());
    // Cancel comes first: the row has to survive in the table and in the list before OK removes it
    // from both.
    Script().Expect(S("固定キー削除確認"), Mb::Cancel);
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 固定キーマスタ WHERE オートNo=?"), {qlonglong(no)}).toInt(), 1);
    EXPECT_GT(RowOf(S("Old")), 0);
    Script().Expect(S("固定キー削除確認"), Mb::OK);
    QTest::mouseClick(remove, Qt::LeftButton);
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 固定キーマスタ")).toInt(), 0);
    EXPECT_EQ(RowOf(S("Old")), -1);
    EXPECT_EQ(w->CurrentPage(), S("List"));

    // 新着全物件数: the days typed and finished with 完了 hold in memory.
    gNewUpDate = 3;
    clickRow(S("新着全物件数"));
    QTest::mouseClick(C<QPushButton>("pbFixedKeyEdit"), Qt::LeftButton);
    ASSERT_EQ(w->CurrentPage(), S("NewUpDate"));
    auto *days = C<QLineEdit>("txtNewUpDate");
    // The page opens with the days field ready for typing.
    EXPECT_EQ(QApplication::focusWidget(), days);
    days->selectAll();
    QTest::keyClicks(days, S("12"));
    QTest::mouseClick(Step(2), Qt::LeftButton);
    EXPECT_EQ(gNewUpDate, 12);
    EXPECT_EQ(w->CurrentPage(), S("List"));
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

} // namespace

namespace {

TEST_F(FixedKeyMastWindow, AFormulaKeyBuiltByTheMouseAndTheKeyboard)
{
    // Search keys, of no search: 0 each.
    AddKey(S("[[ %A% ]]"), 0, S(""), S("A"));
    AddKey(S("[[ %B% ]]"), 0, S(""), S("B"));
    Open(4);
    QApplication::setActiveWindow(w);
    const auto focus = [] { return QApplication::focusWidget(); };
    QTest::mouseClick(C<QPushButton>("pbMakeConstKey"), Qt::LeftButton);
    QTest::keyClicks(focus(), S("Sum"));
    QTest::keyClick(focus(), Qt::Key_Return);
    ClickRadio(C<QRadioButton>("opPattern(1)"));
    QTest::mouseClick(Step(1), Qt::LeftButton);
    ASSERT_EQ(w->CurrentPage(), S("Step2"));
    EXPECT_FALSE(Step(2)->isEnabled());
    auto *keys = C<QComboBox>("cmbConstKey");
    // Chooses with the arrow keys, as a user would. The check on the target also guards the loops:
    // with -1 the second one would press Up for ever at the first entry.
    const auto choose = [&](QComboBox *box, const QString &text) {
        box->setFocus();
        const int target = box->findText(text);
        ASSERT_GE(target, 0) << text.toStdString();
        while (box->currentIndex() < target)
            QTest::keyClick(box, Qt::Key_Down);
        while (box->currentIndex() > target)
            QTest::keyClick(box, Qt::Key_Up);
    };
    choose(keys, S("[[ %A% ]]"));
    QTest::mouseClick(C<QPushButton>("pbSet"), Qt::LeftButton);
    EXPECT_TRUE(Step(2)->isEnabled());
    // The operator is the full-width minus, and the text has to match the entry exactly.
    choose(C<QComboBox>("cmbOperation"), QString(QChar(0xFF0D)));
    QTest::mouseClick(C<QPushButton>("pbSet"), Qt::LeftButton);
    EXPECT_FALSE(Step(2)->isEnabled()); // a formula does not end in an operator
    choose(keys, S("[[ %B% ]]"));
    QTest::mouseClick(C<QPushButton>("pbSet"), Qt::LeftButton);
    const QChar sp(0x3000);
    // Three parts, each led by an ideographic space. The line under it repeats them with the
    // values, 0 minus 0.
    EXPECT_EQ(C<QLabel>("pnlDescript")->text(), sp + S("[[ %A% ]]") + sp + QChar(0xFF0D) + sp + S("[[ %B% ]]"));
    EXPECT_EQ(C<QLabel>("pnlResult")->text(), sp + S("0") + sp + QChar(0xFF0D) + sp + S("0"));
    Script().Expect(S("固定キー生成完了"), Mb::OK);
    QTest::mouseClick(Step(2), Qt::LeftButton);
    EXPECT_EQ(w->CurrentPage(), S("List"));
    EXPECT_EQ(db.Scalar(S("SELECT 固定キー定義 FROM 固定キーマスタ WHERE 固定キー='[[ %Sum% ]]'")).toString(),
              sp + S("[[ %A% ]]") + sp + QChar(0xFF0D) + sp + S("[[ %B% ]]"));
    // The stored formula is worked out again for the list: 0 - 0 = 0.
    EXPECT_EQ(Value(S("Sum")), S("0"));
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

} // namespace

namespace {

// The keyboard's path on the list and on each page of the wizard, in the window's tab order (txtKeyName,
// txtFixedKey, the three methods with the kind under the first, the key choice with the operator, セット and クリア,
// rtbKey, the date styles, the days, the list with its close button, commands and always-on-top switch, the four
// step buttons): from the page's first input, Tab and Enter go forward and Shift+Tab and Shift+Enter back over the
// inputs the page shows and the enabled buttons, and wrap. Tab stops once in a group of options, on the chosen one,
// and the arrows choose among them; Enter walks each of them, and on a button presses it.
TEST_F(FixedKeyMastWindow, TheKeysFollowTheTabOrderOnEveryPage)
{
    // A is a text key, which opens both edit and delete when its row is pressed. B is a formula
    // key, which the formula page offers in its key list, as it does not offer text keys.
    AddKey(S("[[ %A% ]]"), 2, S("x"), S("A"));
    AddKey(S("[[ %B% ]]"), 1, QString(), S("B"));
    // Gives back a function that leads a fresh window to a wizard page. A negative method stops on
    // the first page; otherwise the method is chosen and 次へ pressed.
    const auto wizard = [this](int method) {
        return [this, method] {
            QTest::mouseClick(C<QPushButton>("pbMakeConstKey"), Qt::LeftButton);
            QTest::keyClicks(QApplication::focusWidget(), S("Count"));
            if (method < 0)
                return;
            ClickRadio(C<QRadioButton>(qPrintable(S("opPattern(%1)").arg(method))));
            QTest::mouseClick(Step(1), Qt::LeftButton);
        };
    };
    // The same for a built-in key: press its row, then the edit button, which opens that key's own
    // page.
    const auto edit = [this](const char *row) {
        return [this, row] {
            PressRow(S(row));
            QTest::mouseClick(C<QPushButton>("pbFixedKeyEdit"), Qt::LeftButton);
        };
    };
    // One page, the way to it and the walks expected there. byTab names the first control at both
    // ends, because the round has to close.
    struct Page
    {
        const char *caption;
        std::function<void()> reach;
        const char *first;
        // Forward from first; Enter's walk ends on the first button, and the list and the free text keep their
        // Enter.
        QStringList byTab, byEnter;
    };
    const Page pages[] = {
        {"list",
         [this] { PressRow(S("A")); },
         "VsKey",
         {S("VsKey"), S("pbClose"), S("pbMakeConstKey"), S("pbFixedKeyEdit"), S("pbFixedKeyDelete"),
          S("chkAlwayZorder0"), S("VsKey")},
         {S("VsKey")}},
        {"name and method",
         wizard(-1),
         "txtKeyName",
         {S("txtKeyName"), S("txtFixedKey"), S("opPattern(0)"), S("cmbSyubetu"), S("ssStep(1)"), S("ssStep(3)"),
          S("txtKeyName")},
         {S("txtKeyName"), S("txtFixedKey"), S("opPattern(0)"), S("cmbSyubetu"), S("opPattern(1)"), S("opPattern(2)"),
          S("ssStep(1)")}},
        {"formula",
         wizard(1),
         "cmbConstKey",
         {S("cmbConstKey"), S("pbSet"), S("pbClear"), S("ssStep(0)"), S("ssStep(3)"), S("cmbConstKey")},
         {S("cmbConstKey"), S("pbSet")}},
        {"formula's operator",
         [&, this] {
             // The operator page is reached by setting a first key, so the formula page is opened
             // and B chosen by Down. The second condition stops the loop at the last entry if B is
             // not there.
             wizard(1)();
             auto *keys = C<QComboBox>("cmbConstKey");
             keys->setFocus(Qt::MouseFocusReason);
             while (keys->currentText() != S("[[ %B% ]]") && keys->currentIndex() < keys->count() - 1)
                 QTest::keyClick(keys, Qt::Key_Down);
             QTest::mouseClick(C<QPushButton>("pbSet"), Qt::LeftButton);
         },
         "cmbOperation",
         {S("cmbOperation"), S("pbSet"), S("pbClear"), S("ssStep(0)"), S("ssStep(2)"), S("ssStep(3)"),
          S("cmbOperation")},
         {S("cmbOperation"), S("pbSet")}},
        {"free text",
         wizard(2),
         "rtbKey",
         {S("rtbKey"), S("ssStep(0)"), S("ssStep(2)"), S("ssStep(3)"), S("rtbKey")},
         {S("rtbKey")}},
        {"date style",
         edit("本日"),
         "optPattern(0)",
         {S("optPattern(0)"), S("ssStep(2)"), S("ssStep(3)"), S("optPattern(0)")},
         {S("optPattern(0)"), S("optPattern(1)"), S("optPattern(2)"), S("optPattern(3)"), S("optPattern(4)"),
          S("optPattern(5)"), S("optPattern(6)"), S("ssStep(2)")}},
        // The spin box takes the days field's Enter.
        {"new days",
         edit("新着全物件数"),
         "txtNewUpDate",
         {S("txtNewUpDate"), S("ssStep(2)"), S("ssStep(3)"), S("txtNewUpDate")},
         {S("txtNewUpDate")}},
    };
    // A dash stands for no focus at all, so that a lost focus shows up in the compared list.
    const auto name = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : S("-"); };
    for (const Page &page : pages) {
        SCOPED_TRACE(page.caption);
        // Each page gets a new window, so nothing typed or chosen on one page can reach the next.
        Open(4);
        QApplication::setActiveWindow(w);
        // The way to a page types into the focused field, so the window must be active before it
        // starts.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        page.reach();
        ASSERT_TRUE(C<QWidget>(page.first)->isVisible());
        const struct
        {
            Qt::Key key;
            Qt::KeyboardModifiers mods;
            const char *caption;
        } keys[] = {{Qt::Key_Tab, Qt::NoModifier, "Tab"},
                    {Qt::Key_Tab, Qt::ShiftModifier, "Shift+Tab"},
                    {Qt::Key_Return, Qt::NoModifier, "Enter"},
                    {Qt::Key_Return, Qt::ShiftModifier, "Shift+Enter"}};
        for (const auto &k : keys) {
            SCOPED_TRACE(k.caption);
            // Every walk starts from the same control, wherever the last one ended.
            C<QWidget>(page.first)->setFocus(Qt::MouseFocusReason);
            QStringList expected = k.key == Qt::Key_Tab ? page.byTab : page.byEnter;
            if (k.mods & Qt::ShiftModifier) {
                // Back from the first input: the same places the other way round.
                QStringList around = page.byTab;
                // The free text page, for example, runs rtbKey, step 3, step 2, step 0, rtbKey.
                std::reverse(around.begin(), around.end());
                // Shift+Enter is followed for one step only, from the first input back to the last
                // button; a further Enter would press that button. Pages whose first control keeps
                // its Enter expect no step at all.
                expected = k.key == Qt::Key_Tab ? around : QStringList{S(page.first)};
                if (k.key == Qt::Key_Return && page.byEnter.size() > 1)
                    expected << S("ssStep(3)");
            }
            QStringList walked{name()};
            // The starting control is already noted, so there is one press fewer than names. A
            // path of a single name presses nothing.
            for (qsizetype i = 1; i < expected.size(); ++i) {
                QTest::keyClick(QApplication::focusWidget(), k.key, k.mods);
                walked << name();
            }
            EXPECT_TRUE(TestSupport::SameList(walked, expected));
            // Tab's round comes to every control the page shows and enables.
            if (k.key == Qt::Key_Tab) {
                // The comparison with the expected list would not notice a control missing from
                // that list, so the window's own controls are checked as well.
                EXPECT_TRUE(TestSupport::SameList(TestSupport::UnreachedControls(w, walked), {}));
            }
        }
        // The extra walk needs the first wizard page with its display name filled in, or 次へ would
        // stop with a message.
        if (S(page.first) == S("txtKeyName")) {
            // The arrows choose the next method, and the kind goes with the search method alone.
            C<QWidget>("opPattern(0)")->setFocus(Qt::TabFocusReason);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            EXPECT_EQ(name(), S("opPattern(1)"));
            EXPECT_TRUE(C<QRadioButton>("opPattern(1)")->isChecked());
            EXPECT_FALSE(C<QComboBox>("cmbSyubetu")->isEnabled());
            // Back on the search method, the kind is chosen by the keys too, and 次へ's search takes it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ASSERT_EQ(name(), S("cmbSyubetu"));
            // Down moves from the first kind to the second, number 1; Tab then goes to 次へ, as the
            // other methods are passed over, and Enter presses it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            // No other page starts a search, so the list holds this single request: class 0, kind
            // 1.
            EXPECT_EQ(searches, (QList<QPair<int, int>>{{0, 1}}));
        }
        // Closed and deleted before the next page opens its window, as only the last one would be
        // left to TearDown.
        w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

} // namespace
