// The postal-code search window as a user meets it: the search, the choice, the close buttons and the upkeep.
#include "core/AppContext.h"
#include "core/TvFile.h"
#include "masters/mPostalFile.h"
#include "masters/support/MastersFixture.h"
#include "masters/windows/dPostAddrEx.h"
#include "support/KeyWalk.h"
#include "support/Windows.h"
#include "ui/cGridView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

using namespace MastersTest;
using TestSupport::click;
using TestSupport::Script;
using TestSupport::whenShown;

namespace {

// Plays a user at the postal search window and checks what the window shows, returns and stores.
// PostSearch returns once the window has closed, so a test registers a whenShown callback first
// and then calls PostSearch. The callback works the controls, copies what it sees into the test's
// locals and closes the window, and the expectations read those locals afterwards. Answers to
// message boxes are queued in Script() in the same way, before the window opens. The helpers find
// controls by object name, and SetUp gives the tests the same starting table.
class PostAddrWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixture lines, loaded by the import.
        QList<mPostalData::Pair> pairs;
        // Read hands over one row at a time, so the rows are gathered first and imported in one
        // call. They come to 36 stored pairs, a number later tests use in their totals.
        mPostalFile::Read(KenPart(), {}, [&](const mPostalFile::Row &r) { pairs.append({r.code, r.address}); });
        mPostalFile::Import(S("郵便番号"), pairs);
    }

    // findChild gives null when no child has this name and type, and the callers use the result
    // unchecked, so a renamed control crashes the test instead of failing an expectation.
    static cGridView *List(QWidget *w) { return w->findChild<cGridView *>(S("VsPost")); }
    static QLineEdit *Box(QWidget *w, const char *name) { return w->findChild<QLineEdit *>(S(name)); }
    // Grid row 0 is not data, so reading starts at 1 and the last data row is Rows() - 1. Rows
    // come out as code, space, address, the form Stored() uses, which lets the two be compared
    // directly.
    static QStringList Shown(QWidget *w)
    {
        QStringList out;
        cGridView *g = List(w);
        for (int r = 1; r < g->Rows(); ++r)
            out << g->TextMatrix(r, 1) + u' ' + g->TextMatrix(r, 2);
        return out;
    }
    // The row is counted as the grid counts it, from 1, while the model counts from 0: row 3 is
    // model row 2. ShowCell must come first, because visualRect gives a usable point in the
    // viewport only for a row scrolled into view.
    static void ClickRow(QWidget *w, int row, Qt::KeyboardModifiers mods = {})
    {
        cGridView *g = List(w);
        g->ShowCell(row, 1);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, mods, g->visualRect(g->model()->index(row - 1, 0)).center());
    }
    // Runs the search on the window with the two inputs.
    static void Search(QWidget *w, const char *code, const char *address)
    {
        // Both boxes are emptied through key presses, since a code passed to PostSearch or an
        // earlier search may have left text that would join the new input.
        for (QLineEdit *box : {Box(w, "txtPostNo"), Box(w, "txtAddress")}) {
            box->setFocus();
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
        }
        QTest::keyClicks(Box(w, "txtPostNo"), S(code));
        // QTest::keyClicks sends Latin-1 characters, which is enough for the code's digits; a
        // Japanese address has to go through TypeText.
        TestSupport::TypeText(Box(w, "txtAddress"), S(address));
        click(w, "pbSearch");
    }
};

TEST_F(PostAddrWindow, SearchAndTheCloseBox)
{
    QStringList codeOnly, withAddress;
    QString count;
    whenShown(S("dPostAddrEx"), [&](QWidget *w) {
        // No search is pressed before this: the window comes up already listing the rows for the
        // code given to PostSearch.
        codeOnly = Shown(w);
        count = w->findChild<QLabel *>(S("lbSearchCount"))->text();
        Search(w, "060", "協和");
        withAddress = Shown(w);
        w->close();
    });
    dPostAddrEx dlg;
    QString code = S("452"), address;
    // The sixth argument chooses the mode, 1 for upkeep and 0 for picking a row. Closed in upkeep
    // the call returns 0 and leaves code and address as they were passed; closed without a choice
    // in picking mode it returns 1.
    EXPECT_EQ(dlg.PostSearch(code, address, S("郵便番号"), 0, 0, 1, 0), 0);
    EXPECT_EQ(code, S("452"));
    EXPECT_EQ(address, QString());
    // Without this an empty list would pass the loop below without a single check.
    ASSERT_FALSE(codeOnly.isEmpty());
    for (const QString &row : codeOnly)
        EXPECT_TRUE(row.startsWith(S("452"))) << row.toStdString();
    // 4520961's rows, each pair once, and the count from the same query.
    EXPECT_EQ(count, S("0/%1").arg(codeOnly.size()));
    // This code ends in 452 but does not begin with it, so its absence shows that the code is
    // matched from its start.
    EXPECT_FALSE(codeOnly.contains(S("0798452 北海道旭川市永山北２条")));
    // The two inputs widen each other: a row is listed if its code begins with 060 or its address
    // contains 協和. The row added below has code 0660005, so it can come in through its address
    // alone.
    QStringList expected;
    for (const QString &row : Stored())
        if (row.startsWith(S("060")))
            expected << row;
    expected << S("0660005 北海道千歳市協和（８８－２、２７１－１０、３４３－２、４０４－１、４２７－");
    expected.sort();
    EXPECT_TRUE(TestSupport::SameList(withAddress, expected));
}

// Typing into either box drops | ' and [ (the caret goes on as over each key typed); the code box refuses them.
TEST_F(PostAddrWindow, TypingDropsBarsQuotesAndBrackets)
{
    QStringList seen;
    whenShown(S("dPostAddrEx"), [&](QWidget *w) {
        for (const char *name : {"txtAddress", "txtPostNo"}) {
            QLineEdit *box = Box(w, name);
            box->setFocus();
            box->clear();
            QTest::keyClicks(box, name == QLatin1String("txtAddress") ? S("Chiyoda[") : S("100"));
            QTest::keyClick(box, Qt::Key_Home);
            QTest::keyClicks(box, S("|'["));
            // Both the text and the caret are recorded. In the address box the caret goes from 0
            // to 3 over three dropped keys, giving "Chiyoda 3"; in the code box the keys do
            // nothing, giving "100 0".
            seen << box->text() + u' ' + QString::number(box->cursorPosition());
        }
        w->close();
    });
    dPostAddrEx dlg;
    QString code, address;
    dlg.PostSearch(code, address, S("郵便番号"), 0, 0, 1, 0);
    EXPECT_EQ(seen, (QStringList{S("Chiyoda 3"), S("100 0")}));
}

TEST_F(PostAddrWindow, CloseAndSelectButtons)
{
    whenShown(S("dPostAddrEx"), [&](QWidget *w) { TestSupport::clickToClose(w, "pbClose"); });
    dPostAddrEx dlg;
    QString code = S("100"), address;
    EXPECT_EQ(dlg.PostSearch(code, address, S("郵便番号"), 0, 0, 0, 0), 1);
    EXPECT_EQ(code, S("100"));

    // Starts as true so that the later expectation of false also proves that the callback ran.
    bool selEnabledBefore = true;
    whenShown(S("dPostAddrEx"), [&](QWidget *w) {
        selEnabledBefore = w->findChild<QPushButton *>(S("pbSel"))->isEnabled();
        ClickRow(w, 1);
        TestSupport::clickToClose(w, "pbSel");
    });
    // The same dialog object is opened a second time, and code still holds 100 from the first
    // call. Taking row 1 returns 0 and replaces the partial code with the full 1000001 and its
    // address.
    EXPECT_EQ(dlg.PostSearch(code, address, S("郵便番号"), 0, 0, 0, 0), 0);
    EXPECT_FALSE(selEnabledBefore);
    EXPECT_EQ(code, S("1000001"));
    EXPECT_EQ(address, S("東京都千代田区千代田"));
}

TEST_F(PostAddrWindow, EnterSearchesFromEitherBoxAndTakesTheRowFromTheList)
{
    QStringList byCode, byAddress;
    QString firstRow;
    whenShown(S("dPostAddrEx"), [&](QWidget *w) {
        QLineEdit *code = Box(w, "txtPostNo");
        QLineEdit *address = Box(w, "txtAddress");
        code->setFocus();
        QTest::keyClicks(code, S("060"));
        QTest::keyClick(code, Qt::Key_Return);
        byCode = Shown(w);
        // With the code box empty the next search goes by address alone. An empty box must not
        // match everything, or rows without 協和 would be listed.
        code->clear();
        address->setFocus();
        address->insert(S("協和")); // typed through the input method
        // The code box was tried with the main Return key; this is the separate Enter key of the
        // number pad, which Qt reports as another key code.
        QTest::keyClick(address, Qt::Key_Enter, Qt::KeypadModifier);
        byAddress = Shown(w);
        ClickRow(w, 1);
        // Read before Enter is sent, because the window may be gone afterwards.
        firstRow = List(w)->TextMatrix(1, 1);
        // QPointer turns null if Enter destroys the window, so the check below does not touch a
        // deleted widget.
        QPointer<QWidget> open = w;
        QTest::keyClick(List(w), Qt::Key_Return);
        if (open && open->isVisible())
            open->close(); // Enter took nothing: the test fails instead of waiting
    });
    dPostAddrEx dlg;
    QString code = S("452"), address;
    EXPECT_EQ(dlg.PostSearch(code, address, S("郵便番号"), 0, 0, 0, 0), 0);
    ASSERT_FALSE(byCode.isEmpty());
    for (const QString &row : byCode)
        EXPECT_TRUE(row.startsWith(S("060"))) << row.toStdString();
    EXPECT_TRUE(
        byAddress.contains(S("0660005 北海道千歳市協和（８８－２、２７１－１０、３４３－２、４０４－１、４２７－")));
    for (const QString &row : byAddress)
        EXPECT_TRUE(row.contains(S("協和"))) << row.toStdString();
    // Enter in the list took the chosen row.
    EXPECT_FALSE(firstRow.isEmpty());
    EXPECT_EQ(code, firstRow);
}

TEST_F(PostAddrWindow, EnterInTheListWithNoRowChosenClosesAndOnAButtonPressesIt)
{
    int pressed = 0;
    bool closedByEnter = true;
    whenShown(S("dPostAddrEx"), [&](QWidget *w) {
        auto *search = w->findChild<QPushButton *>(S("pbSearch"));
        // Counts the presses of the button itself, so the later expectation of 1 fails both when
        // Enter does nothing and when it presses twice.
        QObject::connect(search, &QPushButton::clicked, [&] { ++pressed; });
        search->setFocus();
        QTest::keyClick(search, Qt::Key_Return);
        List(w)->setFocus();
        QPointer<QWidget> open = w;
        // The search leaves no row chosen, so Enter here has nothing to take. It ends the window
        // as the close button does: PostSearch returns 1 and code stays 452.
        QTest::keyClick(List(w), Qt::Key_Return);
        if (open && open->isVisible()) {
            closedByEnter = false;
            open->close();
        }
    });
    dPostAddrEx dlg;
    QString code = S("452"), address;
    EXPECT_EQ(dlg.PostSearch(code, address, S("郵便番号"), 0, 0, 0, 0), 1);
    EXPECT_TRUE(closedByEnter);
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(code, S("452"));
}

TEST_F(PostAddrWindow, KeysChooseTheRowAndShiftExtendsABlock)
{
    QString afterDown;
    // Each flag starts at the opposite of what is expected, so neither expectation can pass unless
    // the callback has set it.
    bool addAfterDown = false, addAfterShift = true;
    QString operate;
    whenShown(S("dPostAddrEx"), [&](QWidget *w) {
        ClickRow(w, 1);
        // Down moves the choice from row 1 to row 2, and the code box follows with that row's
        // code, 4520919. With one row chosen the add button stays enabled.
        QTest::keyClick(List(w), Qt::Key_Down);
        QApplication::processEvents();
        afterDown = Box(w, "txtPostNo")->text();
        addAfterDown = w->findChild<QPushButton *>(S("pbAdd"))->isEnabled();
        // The block now covers rows 2 and 3, which disables the add button and gives the count of
        // 2 in lbOperate.
        QTest::keyClick(List(w), Qt::Key_Down, Qt::ShiftModifier);
        QApplication::processEvents();
        addAfterShift = w->findChild<QPushButton *>(S("pbAdd"))->isEnabled();
        auto *lbOperate = w->findChild<QLabel *>(S("lbOperate"));
        // The label is filled some time after the key press, so the test waits up to two seconds
        // for text instead of reading it at once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !lbOperate->text().isEmpty(); }, 2000));
        operate = lbOperate->text();
        w->close();
    });
    dPostAddrEx dlg;
    QString code = S("452"), address;
    dlg.PostSearch(code, address, S("郵便番号"), 0, 0, 1, 0);
    EXPECT_EQ(afterDown, S("4520919"));
    EXPECT_TRUE(addAfterDown);
    EXPECT_FALSE(addAfterShift);
    EXPECT_EQ(operate, S("2件 選択中..."));
}

// Tab and Shift+Tab from the list go through the window's order and back to the list, and reach every other control
// at its place (the clear and upkeep buttons after 検索, the paging buttons before 確定), passing over what is disabled
// (確定, 変更 and 削除 before a row is chosen) or hidden (the upkeep buttons outside upkeep). Nothing shown and enabled
// is left out of the round.
TEST_F(PostAddrWindow, TabAndShiftTabWalkTheOrderAndLeaveTheList)
{
    // Each walk starts from the list, so these lists begin with the control after it and end with
    // VsPost, where the round closes. Upkeep adds pbAdd and pbGetPostData to the 10 stops here,
    // making 12; a chosen row adds pbEdit, pbDel and pbSel, making 15.
    const QStringList none = {S("txtPostNo"), S("txtAddress"), S("pbSearch"),  S("pbClr"),   S("pbDashBack"),
                              S("pbBack"),    S("pbFor"),      S("pbDashFor"), S("pbClose"), S("VsPost")};
    const QStringList upkeep = {S("txtPostNo"), S("txtAddress"), S("pbSearch"),      S("pbClr"),
                                S("pbAdd"),     S("pbDashBack"), S("pbBack"),        S("pbFor"),
                                S("pbDashFor"), S("pbClose"),    S("pbGetPostData"), S("VsPost")};
    const QStringList chosen = {S("txtPostNo"), S("txtAddress"), S("pbSearch"),   S("pbClr"),         S("pbAdd"),
                                S("pbEdit"),    S("pbDel"),      S("pbDashBack"), S("pbBack"),        S("pbFor"),
                                S("pbDashFor"), S("pbSel"),      S("pbClose"),    S("pbGetPostData"), S("VsPost")};
    const struct
    {
        const char *name;
        qint16 type;
        bool row;
        bool back;
        // The stops in the order expected. For the backward case VsPost is taken off, the other 14
        // are reversed and VsPost is put back at the end, so that walk runs from pbGetPostData to
        // txtPostNo and then to the list.
        QStringList walk;
    } rows[] = {{"picker, no row chosen", 0, false, false, none},
                {"upkeep, no row chosen", 1, false, false, upkeep},
                {"upkeep, a row chosen", 1, true, false, chosen},
                {"upkeep, a row chosen, backwards", 1, true, true,
                 TestSupport::Reversed(chosen.mid(0, chosen.size() - 1)) << S("VsPost")}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.name);
        QStringList walked, left;
        whenShown(S("dPostAddrEx"), [&](QWidget *w) {
            TestSupport::waitForFocusIn(w);
            if (r.row)
                ClickRow(w, 2);
            List(w)->setFocus();
            // The number of steps is the length of the expected walk, so a control too many or too
            // few shifts the last stop away from the list.
            walked = TestSupport::TabWalk(int(r.walk.size()), r.back);
            left = TestSupport::UnreachedControls(w, walked);
            w->close();
        });
        dPostAddrEx dlg;
        QString code = S("452"), address;
        dlg.PostSearch(code, address, S("郵便番号"), 0, 0, r.type, 0);
        EXPECT_EQ(walked.join(u' ').toStdString(), r.walk.join(u' ').toStdString());
        EXPECT_TRUE(left.isEmpty()) << left.join(u' ').toStdString();
    }
}

// The buttons Tab reaches beside the order press on Enter: 先頭へ goes to the first row, クリア empties both boxes.
TEST_F(PostAddrWindow, EnterPressesTheButtonsTabReachesBesideTheOrder)
{
    QString first, code, atFirst, atClear;
    whenShown(S("dPostAddrEx"), [&](QWidget *w) {
        TestSupport::waitForFocusIn(w);
        // Starting from row 3 makes the jump to the first row visible in the message.
        ClickRow(w, 3);
        first = List(w)->TextMatrix(1, 1);
        w->findChild<QPushButton *>(S("pbSearch"))->setFocus();
        // Five steps from pbSearch pass pbClr, pbAdd, pbEdit and pbDel and stop on pbDashBack. The
        // count depends on upkeep mode and a chosen row; otherwise pbEdit and pbDel are passed
        // over and the focus lands further on.
        TestSupport::TabWalk(5);
        atFirst = TestSupport::FocusName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        code = w->findChild<QLabel *>(S("lbMessage"))->text();
        // The page's move leaves the focus in the list.
        w->findChild<QPushButton *>(S("pbSearch"))->setFocus();
        TestSupport::TabWalk(1);
        atClear = TestSupport::FocusName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Whatever is left in the boxes follows the bar, so the expected text ending in the bar
        // means that both are empty.
        code += u'|' + Box(w, "txtPostNo")->text() + Box(w, "txtAddress")->text();
        w->close();
    });
    dPostAddrEx dlg;
    QString asked = S("452"), address;
    dlg.PostSearch(asked, address, S("郵便番号"), 0, 0, 1, 0);
    EXPECT_EQ(atFirst, S("pbDashBack"));
    EXPECT_EQ(atClear, S("pbClr"));
    EXPECT_EQ(code, S("郵便番号[ %1 ]を選択しています|").arg(first));
}

// A button the mouse left the focus on presses on Enter: 削除 of two rows refused, then Enter asks again.
TEST_F(PostAddrWindow, EnterPressesTheButtonTheMouseLeftTheFocusOn)
{
    // One answer is for the mouse click and one for Enter. Both are No, so the two rows stay
    // selected for the second question, and the check for unused answers fails if Enter does not
    // ask again.
    Script().Expect(S("2 件のデータを削除します"), Mb::No);
    Script().Expect(S("2 件のデータを削除します"), Mb::No);
    QWidget *focused = nullptr;
    whenShown(S("dPostAddrEx"), [&](QWidget *w) {
        // The click gives the button the focus only in the active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        ClickRow(w, 1);
        ClickRow(w, 2, Qt::ShiftModifier);
        auto *del = w->findChild<QPushButton *>(S("pbDel"));
        QTest::mouseClick(del, Qt::LeftButton);
        focused = QApplication::focusWidget();
        QTest::keyClick(focused, Qt::Key_Return);
        w->close();
    });
    dPostAddrEx dlg;
    QString code = S("452"), address;
    dlg.PostSearch(code, address, S("郵便番号"), 0, 0, 1, 0);
    EXPECT_EQ(TestSupport::FocusName(focused), S("pbDel"));
    EXPECT_TRUE(Script().Unused().isEmpty()) << Script().Unused().join(u'|').toStdString();
}

// The paging buttons from a chosen row, each one's row and the buttons it leaves; クリア empties both boxes.
TEST_F(PostAddrWindow, PagingButtonsAndClear)
{
    struct Case
    {
        const char *button;
        // The row chosen before the press and the row expected after it; a to of 0 stands for the
        // last row, whose number is known only once the window is open.
        int from, to;
    };
    const Case cases[] = {
        {"pbDashBack", 3, 1}, {"pbBack", 3, 2}, {"pbBack", 1, 1}, {"pbFor", 3, 4}, {"pbDashFor", 1, 0}};
    QStringList seen, expected;
    QString afterClear;
    bool focusInCode = false;
    whenShown(S("dPostAddrEx"), [&](QWidget *w) {
        const int last = List(w)->Rows() - 1;
        for (const Case &c : cases) {
            // Choosing the row afresh for each case keeps one button's move from setting the next
            // one's start.
            ClickRow(w, c.from);
            click(w, c.button);
            const int to = c.to ? c.to : last;
            seen << S("%1 %2 %3 %4")
                        .arg(S(c.button), w->findChild<QLabel *>(S("lbMessage"))->text(),
                             w->findChild<QLabel *>(S("lbSearchCount"))->text(),
                             QString::number(w->findChild<QPushButton *>(S("pbEdit"))->isEnabled()));
            // Pressing pbBack on row 3 should give row 2's code, then 2 over the number of rows,
            // then 1 because pbEdit is enabled. The first arg call fills places 1 and 2, the two
            // after it places 3 and 4.
            expected << S("%1 郵便番号[ %2 ]を選択しています %3/%4 1")
                            .arg(S(c.button), List(w)->TextMatrix(to, 1))
                            .arg(to)
                            .arg(last);
        }
        click(w, "pbClr");
        afterClear = Box(w, "txtPostNo")->text() + Box(w, "txtAddress")->text();
        // The window's focus: under load the window need not be the active one when the test reads it.
        focusInCode = w->focusWidget() == Box(w, "txtPostNo");
        w->close();
    });
    dPostAddrEx dlg;
    QString code = S("0"), address;
    dlg.PostSearch(code, address, S("郵便番号"), 0, 0, 1, 0);
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(afterClear, QString());
    EXPECT_TRUE(focusInCode);
}

// A double click on a row takes it, as 確定 does.
TEST_F(PostAddrWindow, DoubleClickTakesTheRow)
{
    QString second;
    whenShown(S("dPostAddrEx"), [&](QWidget *w) {
        cGridView *g = List(w);
        second = g->TextMatrix(2, 1);
        // Model row 1 is grid row 2, the row whose code was read just above.
        const QPoint at = g->visualRect(g->model()->index(1, 0)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
        QPointer<QWidget> open = w;
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
        (void)QTest::qWaitFor([&] { return !open || !open->isVisible(); }, 2000);
        if (open && open->isVisible())
            open->close();
    });
    dPostAddrEx dlg;
    QString code = S("452"), address;
    EXPECT_EQ(dlg.PostSearch(code, address, S("郵便番号"), 0, 0, 0, 0), 0);
    EXPECT_FALSE(second.isEmpty());
    EXPECT_EQ(code, second);
}

// 郵便番号データ取込 opens the import over the window; its 閉じる searches again with the last search's values.
TEST_F(PostAddrWindow, ImportButtonOpensTheImportAndItsCloseSearchesAgain)
{
    bool shownOver = false;
    QStringList before, after;
    whenShown(S("dPostAddrEx"), [&](QWidget *w) {
        Search(w, "060", "");
        before = Shown(w);
        // The box now holds 06. A search on that text would also list codes such as 0660005, so
        // the final check that each row begins with 060 tells the two apart.
        QTest::keyClick(Box(w, "txtPostNo"), Qt::Key_Backspace); // typed, not searched: the close repeats 060
        // The pair goes straight into the table while the window is open, so it can appear in the
        // list only through a new search.
        mPostalData::AddPair(S("郵便番号"), {S("0600099"), S("北海道札幌市テスト町")});
        // Registered before the button is clicked, because the click does not return until the
        // import window has closed.
        whenShown(S("dGetPostData"), [&](QWidget *import) {
            shownOver = import->parentWidget() == w;
            TestSupport::clickToClose(import, "pbClose");
        });
        click(w, "pbGetPostData");
        after = Shown(w);
        w->close();
    });
    dPostAddrEx dlg;
    QString code, address;
    dlg.PostSearch(code, address, S("郵便番号"), 0, 0, 1, 0);
    EXPECT_TRUE(shownOver);
    EXPECT_FALSE(before.contains(S("0600099 北海道札幌市テスト町")));
    EXPECT_TRUE(after.contains(S("0600099 北海道札幌市テスト町")));
    for (const QString &row : after)
        EXPECT_TRUE(row.startsWith(S("060"))) << row.toStdString();
}

TEST_F(PostAddrWindow, PlacementFiftyKeepsLeftAndTop)
{
    // Placements are kept in units and widget positions in pixels, with unit as the factor between
    // them; qMax keeps it at 1 or more.
    const int unit = qMax<int>(1, gPixelUnit);
    gWindowPlacements[50] = {};
    gWindowPlacements[50].Left = 120 * unit;
    gWindowPlacements[50].Top = -300; // not above -300: not used
    QPoint shownAt;
    whenShown(S("dPostAddrEx"), [&](QWidget *w) {
        shownAt = w->pos();
        // The place at closing is what gets stored: a window moved to 40, 60 leaves 40 and 60
        // times the unit in slot 50. The Left given above comes back as x = 120.
        w->move(40, 60);
        w->close();
    });
    dPostAddrEx dlg;
    QString code, address;
    dlg.PostSearch(code, address, S("郵便番号"), 0, 0, 0, 0);
    EXPECT_EQ(shownAt.x(), 120);
    EXPECT_EQ(gWindowPlacements[50].Left, 40 * unit);
    EXPECT_EQ(gWindowPlacements[50].Top, 60 * unit);
}

TEST_F(PostAddrWindow, OnlyThePostalTablesOpen)
{
    Script().Expect(S("ErrNumber：5"), Mb::OK);
    dPostAddrEx dlg;
    QString code, address;
    // A returned 0 does not tell this refusal from a row taken, so the error message and the
    // window staying hidden are checked as well. Calling the query directly gives the same error
    // number.
    EXPECT_EQ(dlg.PostSearch(code, address, S("B_物件"), 0, 0, 1, 0), 0);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(TestSupport::ErrorOf([&] { dlg.PostQuery_Search({}, {}, S("B_物件")); }), 5);
}

TEST_F(PostAddrWindow, AddChecksTheCode)
{
    Script().Expect(S("7桁の郵便番号を入力してください"), Mb::OK);
    whenShown(S("dPostAddrEx"), [&](QWidget *w) {
        // Six digits, one short of the seven required. The address is filled in so that the code
        // is the only thing to refuse, and the table must still hold 36 pairs afterwards.
        Box(w, "txtPostNo")->setText(S("100000"));
        Box(w, "txtAddress")->setText(S("東京都"));
        click(w, "pbAdd");
        w->close();
    });
    dPostAddrEx dlg;
    QString code, address;
    dlg.PostSearch(code, address, S("郵便番号"), 0, 0, 1, 0);
    ASSERT_FALSE(Script().History().isEmpty());
    EXPECT_EQ(Script().History().first().title, S("郵便番号 - 住所追加"));
    EXPECT_EQ(Stored().size(), 36);
}

// Over a list of the national list's length shown whole, 追加 makes the added pair current at once: the window is not
// held while the list is read row by row.
TEST_F(PostAddrWindow, AddOverALongListChoosesTheNewPairAtOnce)
{
    QList<mPostalData::Pair> many;
    // The codes run from 2000000 to 2079999, so 9999999 typed below does not meet any of them. The
    // import adds to the 36 pairs already there.
    for (int i = 0; i < 80000; ++i)
        many.append({S("%1").arg(2000000 + i), S("テスト県テスト市%1").arg(i)});
    mPostalFile::Import(S("郵便番号"), many);
    qint64 took = -1;
    QString chosen, shouldBe, row;
    whenShown(S("dPostAddrEx"), [&](QWidget *w) {
        QLineEdit *code = Box(w, "txtPostNo");
        code->setFocus();
        QTest::keyClicks(code, S("9999999"));
        Box(w, "txtAddress")->setFocus();
        TestSupport::TypeText(Box(w, "txtAddress"), S("テスト県テスト市百"));
        QPushButton *add = w->findChild<QPushButton *>(S("pbAdd"));
        add->setFocus();
        QElapsedTimer clock;
        clock.start();
        // keyClick returns only after the press has been handled, so the clock covers adding the
        // pair, listing again and choosing its row.
        QTest::keyClick(add, Qt::Key_Return);
        took = clock.elapsed();
        chosen = w->findChild<QLabel *>(S("lbSearchCount"))->text();
        cGridView *g = List(w);
        row = g->TextMatrix(g->Row(), 1) + u' ' + g->TextMatrix(g->Row(), 2);
        // The total is 36 + 80000 + 1 = 80037. The row number is taken from the grid, so the label
        // and the grid must agree on the current row.
        shouldBe = S("%1/%2").arg(g->Row()).arg(36 + 80000 + 1);
        w->close();
    });
    dPostAddrEx dlg;
    QString code, address;
    dlg.PostSearch(code, address, S("郵便番号"), 0, 0, 1, 0);
    EXPECT_EQ(row, S("9999999 テスト県テスト市百"));
    EXPECT_EQ(chosen, shouldBe);
    EXPECT_LT(took, 3000);
}

// A typed pair is added and becomes the current row of the repeated search; 削除 on one row asks and deletes it.
TEST_F(PostAddrWindow, AddATypedPairThenDeleteItsRow)
{
    Script().Expect(S("このデータを削除します\nよろしいですか？"), Mb::Yes);
    QString chosen, shouldBe;
    QStringList added;
    whenShown(S("dPostAddrEx"), [&](QWidget *w) {
        QLineEdit *code = Box(w, "txtPostNo");
        code->setFocus();
        QTest::keyClicks(code, S("1000002"));
        Box(w, "txtAddress")->setFocus();
        TestSupport::TypeText(Box(w, "txtAddress"), S("東京都千代田区皇居外苑"));
        click(w, "pbAdd");
        // Taken between adding and deleting, since the pair is gone again by the time the window
        // closes.
        added = Stored();
        // Finds the new pair by its code. The bound stops the loop on the last row if the code is
        // not there, so it cannot run past the grid.
        int row = 1;
        while (row < List(w)->Rows() - 1 && List(w)->TextMatrix(row, 1) != S("1000002"))
            ++row;
        chosen = w->findChild<QLabel *>(S("lbSearchCount"))->text();
        shouldBe = S("%1/%2").arg(row).arg(List(w)->Rows() - 1);
        ClickRow(w, row);
        click(w, "pbDel");
        w->close();
    });
    dPostAddrEx dlg;
    QString code = S("100"), address;
    dlg.PostSearch(code, address, S("郵便番号"), 0, 0, 1, 0);
    EXPECT_TRUE(added.contains(S("1000002 東京都千代田区皇居外苑")));
    EXPECT_EQ(chosen, shouldBe);
    EXPECT_TRUE(Script().Unused().isEmpty()) << Script().Unused().join(u'|').toStdString();
    EXPECT_FALSE(Stored().contains(S("1000002 東京都千代田区皇居外苑")));
    EXPECT_EQ(Stored().size(), 36);
}

TEST_F(PostAddrWindow, ChangeRewritesEveryRowOfThePair)
{
    // The fixture already has this pair, so the table now holds it twice while the list shows it
    // once. The change must reach both: one row in the list, but a count of 2 in Stored().
    mPostalData::AddPair(S("郵便番号"), {S("1000001"), S("東京都千代田区千代田")});
    Script().Expect(S("このデータを変更します"), Mb::Yes);
    QStringList after;
    whenShown(S("dPostAddrEx"), [&](QWidget *w) {
        ClickRow(w, 1);
        // Set after the click, because choosing a row writes that row's values into the boxes and
        // would replace the new address.
        Box(w, "txtAddress")->setText(S("東京都千代田区千代田一丁目"));
        click(w, "pbEdit");
        after = Shown(w);
        w->close();
    });
    dPostAddrEx dlg;
    QString code = S("1000001"), address;
    dlg.PostSearch(code, address, S("郵便番号"), 0, 0, 1, 0);
    EXPECT_TRUE(TestSupport::SameList(after, {S("1000001 東京都千代田区千代田一丁目")}));
    EXPECT_EQ(Stored().count(S("1000001 東京都千代田区千代田一丁目")), 2);
    EXPECT_FALSE(Stored().contains(S("1000001 東京都千代田区千代田")));
}

// Ctrl with a click adds a row to the selection or takes it out, and 削除 asks for and deletes the rows selected:
// never one the user took out.
TEST_F(PostAddrWindow, CtrlClickTakesARowOutOfTheSelectionAndDeleteLeavesIt)
{
    struct Click
    {
        int row;
        Qt::KeyboardModifiers mods;
    };
    const struct
    {
        const char *name;
        std::vector<Click> clicks;
        const char *question;
        // Grid rows expected to go, counted from 1. Rows 1 to 3 less row 2 leave 1 and 3, hence
        // the question for 2; adding row 2 and taking it out again leaves row 1 and the question
        // for a single row.
        QList<int> deleted;
    } cases[] = {
        {"a block less its middle",
         {{1, {}}, {3, Qt::ShiftModifier}, {2, Qt::ControlModifier}},
         "2 件のデータを削除します\nよろしいですか？",
         {1, 3}},
        {"rows added one by one",
         {{1, {}}, {3, Qt::ControlModifier}, {4, Qt::ControlModifier}},
         "3 件のデータを削除します\nよろしいですか？",
         {1, 3, 4}},
        {"the current row taken out of two",
         {{1, {}}, {2, Qt::ControlModifier}, {2, Qt::ControlModifier}},
         "このデータを削除します\nよろしいですか？",
         {1}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Read anew for each case, because the rows deleted by earlier cases stay deleted.
        const QStringList before = Stored();
        Script().Expect(S(c.question), Mb::Yes);
        QStringList listed;
        whenShown(S("dPostAddrEx"), [&](QWidget *w) {
            listed = Shown(w);
            for (const Click &k : c.clicks)
                ClickRow(w, k.row, k.mods);
            click(w, "pbDel");
            w->close();
        });
        dPostAddrEx dlg;
        QString code = S("452"), address;
        dlg.PostSearch(code, address, S("郵便番号"), 0, 0, 1, 0);
        EXPECT_TRUE(Script().Unused().isEmpty()) << Script().Unused().join(u'|').toStdString();
        // gone starts as the table before the deletion and loses one entry for each row still
        // stored, so what remains is what was deleted. Removing one at a time keeps duplicates
        // counted.
        QStringList expected, gone = before;
        for (int row : c.deleted)
            expected << listed.value(row - 1);
        for (const QString &row : Stored())
            gone.removeOne(row);
        EXPECT_EQ(gone.join(u'|').toStdString(), expected.join(u'|').toStdString());
    }
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

TEST_F(PostAddrWindow, ManyRowsAskTheLongQuestionAndAbortStops)
{
    QList<mPostalData::Pair> pairs;
    // The number is padded to six digits after the 9, so 7 gives 9000007 and the codes run from
    // 9000000 to 9000100, 101 in all.
    for (int i = 0; i < 101; ++i)
        pairs.append({S("9%1").arg(i, 6, 10, QLatin1Char('0')), S("削除町%1").arg(i)});
    mPostalFile::Import(S("郵便番号"), pairs);
    Script().Expect(S("101 件のデータを削除します\n削除にはかなり時間がかかりますがよろしいですか？"), Mb::Yes);
    Script().Expect(S("削除処理を中止しました"), Mb::OK);
    whenShown(S("dPostAddrEx"), [&](QWidget *w) {
        ClickRow(w, 1);
        ClickRow(w, 101, Qt::ShiftModifier);
        // The abort is pressed while the first row goes.
        QTimer::singleShot(0, w, [w] { click(w, "pbAbort"); });
        click(w, "pbDel");
        w->close();
    });
    dPostAddrEx dlg;
    QString code = S("9"), address;
    dlg.PostSearch(code, address, S("郵便番号"), 0, 0, 1, 0);
    EXPECT_TRUE(Script().Unused().isEmpty()) << Script().Unused().join(u'|').toStdString();
    // One pair went before the abort was honoured.
    EXPECT_EQ(Stored().size(), 36 + 100);
}
} // namespace

namespace {
TEST_F(PostAddrWindow, TheSearchOpensOverTheWindowItWasAskedFromEvenOneKeptOnTop)
{
    QWidget search;
    search.setWindowFlag(Qt::WindowStaysOnTopHint);
    search.show();
    search.activateWindow();
    // The window has to be active before the search is asked for, as it is the one expected to
    // become the parent.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&search));
    bool over = false;
    whenShown(S("dPostAddrEx"), [&](QWidget *w) {
        // The widget parent alone does not settle the stacking; the transient parent of the native
        // window is what the window system goes by. windowHandle is null until a native window
        // exists, so it is tested before use.
        over = w->parentWidget() == &search && w->windowHandle() &&
               w->windowHandle()->transientParent() == search.windowHandle();
        TestSupport::clickToClose(w, "pbClose");
    });
    QString code = S("100"), address;
    EXPECT_EQ(dPostAddrEx::Service().PostSearch(code, address, S("郵便番号"), 0, 0, 0, 0), 1);
    EXPECT_TRUE(over);
}
} // namespace
