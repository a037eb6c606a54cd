// The property master's field editors as a user meets them: price per tsubo and yield while typing, the tsubo
// captions and the tsubo entry of the area boxes, amount forms, and the shared drop-down editor.
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/SysFile.h"
#include "core/cPrivateProfile.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/mLogData.h"
#include "property/cEstSettings.h"
#include "property/support/EstFixture.h"
#include "property/windows/cEstCommands.h"
#include "property/windows/cEstFieldEditors.h"
#include "property/windows/fEstMastEx.h"
#include "propertywin/support/EstWindowTest.h"
#include "support/KeyWalk.h"
#include "support/ShippedMasters.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/ByteLimit.h"
#include "ui/IPostalSearch.h"
#include "ui/SysLibForms.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"
#include "ui/cTabOrder.h"
#include "ui/cVFCheckGrid.h"
#include "ui/dVFCheckWin2.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <tuple>

using TestSupport::S;
using TestSupport::SameList;
using TestSupport::Script;

namespace {
using EstWinTest::Owner;

// Drives the property window with key presses and mouse clicks and compares three places: the
// widget on show, the form state behind it and the rows in the database. A test usually calls
// Open, which stores a property and shows it in an active window, then edits boxes and reads the
// result back. Focus changes settle through processEvents before a check. Answers to message boxes
// are queued with Script().Expect, and handlers for dialogs with whenShown, before the action that
// raises them. The global gRailLines is emptied again by the tests that fill it.
class EstFieldEditorsWindow : public EstWinTest::Fixture
{
protected:
    Owner owner;

    // The clock is set before the base set-up, so that whatever runs there already sees 2026-03-01
    // 10:00, the time behind the expected dates. The shipped master rows go afterwards, once there
    // is a database to clear; the tests' expected lists hold just the rows they insert themselves.
    void SetUp() override
    {
        now = QDateTime(QDate(2026, 3, 1), QTime(10, 0));
        Fixture::SetUp();
        TestSupport::ClearShippedMasters(cDatabase(MainDb::Acquire()));
    }

    // A one-property window on a stored property of the kind.
    fEstMastEx *Open(int kind, qint32 no = 7)
    {
        // The name is built from the number, so property 7 is stored as 物件7, a name that later
        // list checks count on. A test that opens several windows through this helper gives each
        // its own number, such as 7 and then 8.
        StoreProperty(no, kind, QStringLiteral("物件%1").arg(no));
        auto *w = new fEstMastEx;
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void. After a failed
        // opening the window is still returned and the test runs on.
        EXPECT_NE(w->ShowSingle(no, false, &owner), -1);
        // Widgets take keyboard focus only in the active window, so without this the focusWidget()
        // checks and the editors that open on focus would have nothing to work with.
        QApplication::setActiveWindow(w);
        return w;
    }

    static QLineEdit *Box(fEstMastEx *w, const char *name) { return w->Widgets().As<QLineEdit>(S(name)); }
    // Clears the box in one step, then sends the characters one by one, so each passes the key
    // filter and the while-typing calculations. The keys go straight to the box, which need not
    // have the focus. keyClicks works through Latin-1, so the text must be ASCII.
    static void Type(QLineEdit *box, const char *text)
    {
        box->clear();
        QTest::keyClicks(box, S(text));
    }
    // An empty string stands both for a missing label and for an empty caption, so a wrong label
    // number shows up as a failed comparison and not as a crash.
    static QString Caption(fEstMastEx *w, int n)
    {
        auto *l = w->Widgets().As<QLabel>(EstCtl::labBukken(n));
        return l ? l->text() : QString();
    }
};
} // namespace

// Covers kind 4, whose price per tsubo rests on the building area. 75 m² is 22.6875 tsubo, and
// 2000 / 22.6875 = 88.154, shown as 88.15.
TEST_F(EstFieldEditorsWindow, PricePerTsuboFollowsThePriceAndTheKindsArea)
{
    fEstMastEx *w = Open(4);
    Type(Box(w, "txtKakaku"), "2000");
    Type(Box(w, "txtTateMen"), "75");
    EXPECT_EQ(w->Form().Text(S("txtTuboTanka")), S("88.15"));
    EXPECT_EQ(Box(w, "txtTuboTanka")->text(), S("88.15"));
    // The caption cuts after two places and does not round: 22.6875 shows as 22.68, not 22.69. The
    // price above is worked out from the uncut area, since 2000 / 22.68 would have given 88.18.
    EXPECT_EQ(Caption(w, 155), S("(22.68坪)"));
    // 土地面積 is not kind 4's area: the price per tsubo stays.
    Type(Box(w, "txtTochiMen"), "10");
    EXPECT_EQ(w->Form().Text(S("txtTuboTanka")), S("88.15"));
    // The caption follows its own box even where the area takes no part in the price: 10 m² is
    // 3.025 tsubo, cut to 3.02.
    EXPECT_EQ(Caption(w, 156), S("(3.02坪)"));
}

// Covers kind 2, where the land area is the divisor, and the entry of an area in tsubo by a
// closing T.
TEST_F(EstFieldEditorsWindow, LandPricePerTsuboAndTheTsuboEntryConvertsOnTheFirstEnter)
{
    fEstMastEx *w = Open(2);
    Type(Box(w, "txtKakaku"), "1980");
    QLineEdit *land = Box(w, "txtTochiMen");
    Type(land, "99.17");
    // 99.17 m² is just under 30 tsubo, and 1980 / 29.9989 = 66.002. Two places would be 66.00; the
    // trailing zeros are dropped.
    EXPECT_EQ(w->Form().Text(S("txtTuboTanka")), S("66"));

    land->setFocus();
    QCoreApplication::processEvents();
    Type(land, "10t"); // typed t becomes T
    EXPECT_EQ(land->text(), S("10T"));
    QTest::keyClick(land, Qt::Key_Return);
    // Ten tsubo at about 3.305785 m² each. The result is written with 15 significant digits and
    // replaces the typed 10T in the box and in the form state.
    EXPECT_EQ(land->text(), S("33.0578501974736"));
    EXPECT_EQ(w->Form().Text(S("txtTochiMen")), S("33.0578501974736"));
    // The way back must use the same factor as the way in. With a plain 0.3025 the stored area
    // would give 9.9999997 tsubo, and cutting that to two places would show 9.99 instead of 10.
    EXPECT_EQ(Caption(w, 156), S("(10坪)"));
    // The Enter that converts stays in the box so that the user can see the result; the next one
    // finds a plain number and moves on.
    EXPECT_EQ(QApplication::focusWidget(), land);
    QTest::keyClick(land, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), land);
}

// Yield is yearly income / price × 100, kept to two places. Kind 3 works it out while either box
// is typed in; kind 1 must leave a stored yield untouched.
TEST_F(EstFieldEditorsWindow, YieldForInvestmentKindsOnlyAndAnEmptiedPriceLeavesOtherKindsAlone)
{
    fEstMastEx *w = Open(3);
    Type(Box(w, "txtKakaku"), "100");
    Type(Box(w, "txtNensyuu"), "1.15");
    // 1.15 / 100 × 100 has to come back as 1.15. Neither 1.15 nor the quotient is exact in binary,
    // so a bare cut to two places could land on 1.14.
    EXPECT_EQ(w->Form().Text(S("txtRimawari")), S("1.15"));
    Type(Box(w, "txtKakaku"), "3000");
    Type(Box(w, "txtNensyuu"), "250");
    EXPECT_EQ(w->Form().Text(S("txtRimawari")), S("8.33"));
    // The monthly income in the tooltip is the yearly figure over twelve: 250 / 12 = 20.833, shown
    // as 20.83.
    EXPECT_EQ(w->Widgets().W(EstCtl::labBukken(14))->toolTip(), S("月額収入：20.83万円"));
    // A second point is refused.
    Type(Box(w, "txtNensyuu"), "1.2.5");
    // Just the second point is dropped; the 5 after it is still taken, so the box ends at 1.25 and
    // not at 1.2.
    EXPECT_EQ(Box(w, "txtNensyuu")->text(), S("1.25"));
    w->close();
    EstWinTest::Settle();

    fEstMastEx *one = Open(1, 8);
    // SetText changes the form state alone; Refresh then carries it to the widgets. Other tests
    // use the same pair to prepare a window.
    one->Form().SetText(S("txtTuboTanka"), S("50"));
    one->Form().SetText(S("txtRimawari"), S("4"));
    one->Refresh();
    Type(Box(one, "txtKakaku"), "3000");
    Box(one, "txtKakaku")->clear();
    // Both values outlive the typing of 3000 and the clearing of the box. Had kind 1 recalculated
    // on an empty price, the stored 50 and 4 would be gone.
    EXPECT_EQ(one->Form().Text(S("txtTuboTanka")), S("50"));
    EXPECT_EQ(one->Form().Text(S("txtRimawari")), S("4"));
}

// The form state holds the grouped text once the box is left, so code that reads txtKakaku from it
// must expect commas.
TEST_F(EstFieldEditorsWindow, PriceShowsPlainWhileFocusedAndGroupedWhenLeft)
{
    fEstMastEx *w = Open(2);
    QLineEdit *price = Box(w, "txtKakaku");
    price->setFocus();
    QCoreApplication::processEvents();
    Type(price, "3000");
    QTest::keyClick(price, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Form().Text(S("txtKakaku")), S("3,000"));
    price->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(price->text(), S("3000"));
}

// One shared combo serves many boxes: it is laid over the focused box, hides it, and on leaving
// writes the choice into the form and shows the box again.
TEST_F(EstFieldEditorsWindow, DropDownStandsOverTheBoxAndHandsItsChoiceBack)
{
    fEstMastEx *w = Open(1);
    auto *drop = w->Widgets().As<QComboBox>(S("cmbDropDown"));
    QLineEdit *measure = Box(w, "txtKeisoku");
    ASSERT_NE(drop, nullptr);
    // Kept for two comparisons: the combo must take over this tab position while it stands in for
    // the box, and the box must have it back afterwards. Otherwise Enter and Tab would carry on
    // from the wrong place.
    const int place = w->TabOrder().TabIndexOf(measure);
    measure->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(drop->isVisible());
    EXPECT_FALSE(measure->isVisible());
    EXPECT_EQ(w->FieldEditors().GetDropDownTarget(), measure);
    EXPECT_EQ(w->TabOrder().TabIndexOf(drop), place);
    // The entries depend on the kind. For kind 1 they are an empty one, 壁芯 and 内法, so entry 2 is
    // 内法; in a window of kind 0 the same index gives 実測.
    ASSERT_EQ(drop->count(), 3);
    EXPECT_EQ(drop->itemText(1), S("壁芯"));
    TestSupport::chooseWithKeys(drop, 2);
    QTest::keyClick(drop, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_FALSE(drop->isVisible());
    EXPECT_TRUE(measure->isVisibleTo(w));
    EXPECT_EQ(w->Form().Text(S("txtKeisoku")), S("内法"));
    // Enter in the combo moves on to the next field and does not drop back into the box just
    // served.
    EXPECT_NE(QApplication::focusWidget(), measure);
    EXPECT_EQ(w->TabOrder().TabIndexOf(measure), place);
}

TEST_F(EstFieldEditorsWindow, DropDownChecksYearsAndMonthsOnEnter)
{
    fEstMastEx *w = Open(0);
    auto *drop = w->Widgets().As<QComboBox>(S("cmbDropDown"));
    QLineEdit *year = Box(w, "txtHikiY");
    year->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(drop->isVisible());
    QTest::keyClicks(drop, S("x")); // refused by the key filter
    // Typed letters are raised to capitals and the era year is converted when the field is left:
    // H17 is 1988 + 17 = 2005, the form this field keeps.
    QTest::keyClicks(drop, S("h17"));
    EXPECT_EQ(drop->currentText(), S("H17"));
    QTest::keyClick(drop, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Form().Text(S("txtHikiY")), S("2005"));

    QLineEdit *month = Box(w, "txtHikiM");
    month->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(w->FieldEditors().GetDropDownTarget(), month);
    // setEditText puts the text in without key events, so the value reaches the check on Enter
    // whatever the key filter would make of it.
    drop->setEditText(S("13"));
    // Expect is given the title of the box and the button to press. The message itself is read
    // afterwards from Script().Texts().
    Script().Expect(S("入力エラー"), Mb::OK);
    QTest::keyClick(drop, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(Script().Texts().last(), S("12 以下の数字を入力してください。"));
    // The refused month keeps the editor over its own box: Enter moved nothing.
    EXPECT_TRUE(drop->isVisible());
    EXPECT_EQ(w->FieldEditors().GetDropDownTarget(), month);
    EXPECT_FALSE(month->isVisible());
    drop->setEditText(S("7"));
    QTest::keyClick(drop, Qt::Key_Return);
    QCoreApplication::processEvents();
    // An accepted month is padded to two digits, so the typed 7 is kept as 07, like the entries of
    // the month list.
    EXPECT_EQ(w->Form().Text(S("txtHikiM")), S("07"));
}

// The row is of kind 1 and the box is the one that does open the drop-down in an editable window,
// so it is the read-only flag, the second argument of ShowSingle, that keeps it shut.
TEST_F(EstFieldEditorsWindow, ReadOnlyWindowOpensNoDropDown)
{
    db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 物件分類, 物件名, 特選コード, 特色コード) VALUES (9, 1, 0, "
                 "'x', ?, ?)"),
               {QString(200, QLatin1Char('0')), QString(200, QLatin1Char('0'))});
    EstTest::StoreSideRows(db, 9);
    auto *w = new fEstMastEx;
    ASSERT_NE(w->ShowSingle(9, true, &owner), -1);
    QApplication::setActiveWindow(w);
    Box(w, "txtKeisoku")->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->Widgets().W(S("cmbDropDown"))->isVisible());
}

// The check on Enter separates what is missing from what cannot be a date, with a message for
// each, and converts a valid entry to a two-digit western year.
TEST_F(EstFieldEditorsWindow, DateBoxesCheckOnEnterAndKeepTheFocusWhenRefused)
{
    fEstMastEx *w = Open(0);
    QLineEdit *check = Box(w, "txtKDate(0)");
    check->setFocus();
    QCoreApplication::processEvents();
    struct Case
    {
        const char *typed, *message;
    };
    // 2024/6 lacks the day and a bare 12 lacks month and day. R5/2/30 is complete, but R5 is 2023
    // and its February ends on the 28th, so it is refused as no date.
    for (const Case &c : {Case{"2024/6", "日を入力してください"}, Case{"12", "月、日を入力してください"},
                          Case{"R5/2/30", "入力した文字が日付として認識できません\r\n西暦で入力する場合は 2005/01/01 "
                                          "、和暦で入力する場合は H17/01/01 としてください。"}}) {
        SCOPED_TRACE(c.typed);
        Type(check, c.typed);
        Script().Expect(S("入力エラー"), Mb::OK);
        QTest::keyClick(check, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(Script().Texts().last(), S(c.message));
        EXPECT_EQ(QApplication::focusWidget(), check);
    }
    Type(check, "S60/3/4");
    QTest::keyClick(check, Qt::Key_Return);
    // S60 is 1925 + 60 = 1985, hence 85/03/04. As with the tsubo entry, the Enter that rewrites
    // the text leaves the focus where it is.
    EXPECT_EQ(check->text(), S("85/03/04"));
    EXPECT_EQ(QApplication::focusWidget(), check);
    Type(check, "h1/1/8");
    EXPECT_EQ(check->text(), S("H1/1/8"));
    QTest::keyClick(check, Qt::Key_Return);
    // H1 is 1989, and January 8 is the first day of that era, so this entry sits right on its
    // lower edge.
    EXPECT_EQ(w->Form().Text(S("txtKDate(0)")), S("89/01/08"));
}

// pbKDate(0) marks the property as checked today and plans the next check; pbKDate(1) plans the
// next check from the last one. Both write to the database without the register command.
TEST_F(EstFieldEditorsWindow, CheckDateButtonsStoreTheDatesAtOnce)
{
    cPrivateProfile ini;
    ini.SetFileName(SysFile::SysCfgFile());
    ini.SetSectionName(S("Option"));
    ini.SetKeyName(S("KakuninYotei"));
    // The interval is written before Open, because the window's settings must already hold the 10
    // when it comes up; the assertion below makes sure of that.
    ini.SetString(S("10"));
    gLoggingEnabled = true;
    fEstMastEx *w = Open(0);
    ASSERT_EQ(w->Settings().KakuninYotei, 10);
    w->Form().SetText(S("txtKDate(0)"), S("26/11/30"));
    w->RefreshKakuninDateState();
    QTest::mouseClick(w->Widgets().As<QPushButton>(S("pbKDate(1)")), Qt::LeftButton);
    // Runs a fresh query at each call, so it shows what has reached the table and not what the
    // window holds.
    auto stored = [&](const char *column) {
        cRecordset rs = db.OpenRecordset(S("SELECT ") + S(column) + S(" FROM B_物件 WHERE 物件番号=7"));
        return rs.Field(S(column)).toString();
    };
    // 2026/11/30 plus 10 days is 2026/12/10. The column gets the four-digit year, while the box
    // shows the same date with two.
    EXPECT_EQ(stored("確認予定日"), S("2026/12/10"));
    EXPECT_EQ(w->Form().Text(S("txtKDate(1)")), S("26/12/10"));
    // The button also stamps the edit date, with the time of day taken from the fixed clock.
    EXPECT_EQ(stored("編集日"), S("2026/03/01 10:00:00"));
    QStringList logged;
    // The log file is chosen by year and month, so the arguments have to match the fixed clock.
    const QString path = mLogData::LogFilePath(2026, 3);
    ASSERT_TRUE(QFile::exists(path));
    mLogData::cLogReader(path).Rows(
        QString(), QString(), [](long long) {},
        [&logged](const QStringList &v) { logged << v.value(2) + u'|' + v.value(3) + u'|' + v.value(4); });
    EXPECT_TRUE(logged.contains(S("確認日|物件マスタ|物件No-7")));

    QTest::mouseClick(w->Widgets().As<QPushButton>(S("pbKDate(0)")), Qt::LeftButton);
    // The two date columns are written in different forms: 確認日 keeps the two-digit year, 確認予定日 the
    // four-digit one. A query that compares them as text has to allow for that.
    EXPECT_EQ(stored("確認日"), S("26/03/01"));
    // The plan is reckoned anew from today: 2026/03/01 plus 10 days is 2026/03/11, which replaces
    // the December date stored just before.
    EXPECT_EQ(stored("確認予定日"), S("2026/03/11"));
    EXPECT_EQ(w->Form().Text(S("txtHDate")), S("26/03/01"));
    gLoggingEnabled = false;

    // A new property without a number: shown, nothing written.
    w->Form().SetText(S("txtBukkenNo"), QString());
    w->Form().mEditMode = 1;
    QTest::mouseClick(w->Widgets().As<QPushButton>(S("pbKDate(1)")), Qt::LeftButton);
    EXPECT_EQ(w->Form().Text(S("txtKDate(1)")), S("26/03/11"));
}

// A change of class is put to the user before it stands. Without a property number there is no
// record to change, so a message comes up and the old choice is put back.
TEST_F(EstFieldEditorsWindow, ClassChangeAsksAndRefusesWithoutANumber)
{
    db.Execute(
        S("INSERT INTO B_物件 (物件番号, 種別, 物件分類, 物件名, 特選コード, 特色コード) VALUES (7, 0, 3, 'x', ?, ?)"),
        {QString(200, QLatin1Char('0')), QString(200, QLatin1Char('0'))});
    EstTest::StoreSideRows(db, 7);
    auto *w = new fEstMastEx;
    ASSERT_NE(w->ShowSingle(7, false, &owner), -1);
    auto *combo = w->Widgets().As<QComboBox>(S("cobClass"));
    ASSERT_EQ(combo->currentIndex(), 3);
    // The registration date is emptied first, so that the date seen after the question can have
    // come only from the class change.
    w->Form().SetText(S("txtTDate"), QString());
    w->Refresh();
    Script().Expect(S("物件分類設定"), Mb::Yes);
    TestSupport::chooseInList(combo, combo->itemText(0));
    EXPECT_EQ(Script().Texts().last(), S("この物件を「通常」に設定します｡\r\nよろしいですか？"));
    EXPECT_EQ(w->Form().Text(S("txtTDate")), S("26/03/01"));

    w->Form().SetText(S("txtBukkenNo"), QString());
    w->Refresh();
    Script().Expect(S("物件分類設定"), Mb::OK);
    TestSupport::chooseWithKeys(combo, 2);
    EXPECT_EQ(Script().Texts().last(), S("物件番号が未設定です！！"));
    // The combo had already moved to entry 2 when the message came, so the form state and the
    // widget both have to be set back to 0. Checking one alone would miss a window that shows one
    // class and keeps another.
    EXPECT_EQ(w->Form().ListIndex(S("cobClass")), 0);
    EXPECT_EQ(combo->currentIndex(), 0);
}

// With false the stored edit date is just read and shown; with true the current time is written
// first and then shown. The box drops the time and the century: 2025/12/24 09:00:00 becomes
// 25/12/24.
TEST_F(EstFieldEditorsWindow, HenshubiUpdateStampsAndShowsTheEditDate)
{
    fEstMastEx *w = Open(0);
    db.Execute(S("UPDATE B_物件 SET 編集日='2025/12/24 09:00:00' WHERE 物件番号=7"));
    w->FieldEditors().HenshubiUpdate(false);
    EXPECT_EQ(w->Form().Text(S("txtHDate")), S("25/12/24"));
    w->FieldEditors().HenshubiUpdate(true);
    EXPECT_EQ(db.Scalar(S("SELECT 編集日 FROM B_物件 WHERE 物件番号=7")).toString(), S("2026/03/01 10:00:00"));
    EXPECT_EQ(w->Form().Text(S("txtHDate")), S("26/03/01"));
}

// The position in the combo, the tag and the stored number are three different counts, and the
// nameless line in the middle of the table pulls them apart.
TEST_F(EstFieldEditorsWindow, TransportLineTagsAreTablePositionsAndTheBlankLineClearsTheStation)
{
    RailLine first, gap, third;
    first.沿線名 = S("A線");
    third.沿線名 = S("C線");
    RailStation c0, c1;
    c0.駅名 = S("c0");
    c1.駅名 = S("c1");
    third.Stations = {c0, c1};
    fEstMastEx *w = Open(0);
    // The table is filled after the window was opened, so LoadPickLists has to build the lists
    // again and Refresh to bring them to the combos.
    gRailLines = {first, gap, third};
    w->Form().LoadPickLists();
    w->Refresh();
    auto *train = w->Widgets().As<QComboBox>(S("cobTrain"));
    QLineEdit *line = Box(w, "txtTrain(0)");
    line->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(train->isVisible());
    ASSERT_EQ(w->FieldEditors().ComboTarget(train), line);
    // An empty entry, A線 and C線: the line without a name gets no entry. Entry 2 is therefore C線,
    // which stands at position 2 of the table, counted from 0.
    ASSERT_EQ(train->count(), 3);
    TestSupport::chooseWithKeys(train, 2);
    // Choosing a line puts its first station into the row's station box at once, before the line
    // combo is left.
    EXPECT_EQ(w->Form().Text(S("txtStation(0)")), S("c0"));
    EXPECT_EQ(w->Form().C(S("txtStation(0)")).Tag, S("1"));
    Box(w, "txtTDate")->setFocus();
    QCoreApplication::processEvents();
    EXPECT_FALSE(train->isVisible());
    EXPECT_EQ(w->Form().Text(S("txtTrain(0)")), S("C線"));
    // Tags count from 1 in the full table, gaps included, so C線 has tag 3 although it is entry 2
    // of the combo.
    EXPECT_EQ(w->Form().C(S("txtTrain(0)")).Tag, S("3"));
    w->Form().SetText(S("txtTDate"), S("26/03/01"));
    w->Commands().pbOperator_Click(4);
    // The column holds the position counted from 0, one less than the tag: tag 3 is stored as 2.
    EXPECT_EQ(db.Scalar(S("SELECT 沿線表示番号 FROM B_物件 WHERE 物件番号=7")).toInt(), 2);
    EXPECT_EQ(db.Scalar(S("SELECT 沿線 FROM B_物件 WHERE 物件番号=7")).toString(), S("C線"));

    // The blank line empties and disables the station box.
    line->setFocus();
    QCoreApplication::processEvents();
    TestSupport::chooseWithKeys(train, 0);
    EXPECT_EQ(w->Form().Text(S("txtStation(0)")), QString());
    // A tag of -1 marks a row without a station. The box is disabled too, so no station can be
    // entered before there is a line.
    EXPECT_EQ(w->Form().C(S("txtStation(0)")).Tag, S("-1"));
    EXPECT_FALSE(Box(w, "txtStation(0)")->isEnabled());
    gRailLines.clear();
}

// The minute combo accepts numbers that are not in its list. The letter in 7a5 is dropped, and 75
// goes back with tag 0 because no entry has that text.
TEST_F(EstFieldEditorsWindow, MinuteComboHandsATypedValueBackWithTagZero)
{
    fEstMastEx *w = Open(0);
    auto *walk = w->Widgets().As<QComboBox>(S("cobWalk"));
    Box(w, "txtWalk(1)")->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(walk->isVisible());
    walk->setEditText(QString());
    QTest::keyClicks(walk, S("7a5"));
    Box(w, "txtTDate")->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Form().Text(S("txtWalk(1)")), S("75"));
    EXPECT_EQ(w->Form().C(S("txtWalk(1)")).Tag, S("0"));
}

// The typed text goes into a search in which % and _ would be wildcards. The stored names hold
// these very characters, so a search without escaping would list every name instead of one.
TEST_F(EstFieldEditorsWindow, NameSuggestionsMatchTheTypedTextLiterallyAndARowFillsNameAndReading)
{
    fEstMastEx *w = Open(0);
    for (const auto &[no, name, reading] : {std::tuple{20, "青山ハイツ", "ｱｵﾔﾏﾊｲﾂ"}, std::tuple{21, "100%物件", ""},
                                            std::tuple{22, "A_B荘", ""}, std::tuple{23, "", "ｶﾗ"}})
        db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 物件分類, 物件名, 物件名フリガナ) VALUES (?, 0, 0, ?, ?)"),
                   {no, S(name), S(reading)});
    auto *list = w->Widgets().As<QTreeWidget>(S("lvwBukken"));
    QLineEdit *box = Box(w, "txtBukken");
    box->setFocus();
    QCoreApplication::processEvents();
    auto rows = [&] {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(0);
        return out;
    };
    Type(box, "%");
    EXPECT_TRUE(list->isVisible());
    // The first row of the list is always an empty one, ahead of the matches; when nothing
    // matches, the list is hidden altogether.
    EXPECT_EQ(rows(), (QStringList{QString(), S("100%物件")}));
    Type(box, "_");
    EXPECT_EQ(rows(), (QStringList{QString(), S("A_B荘")}));
    Type(box, "zz");
    EXPECT_FALSE(list->isVisible());

    box->clear();
    // Japanese text cannot be sent with keyClicks, so it is inserted directly; the change of text
    // is enough to bring up the list.
    box->insert(S("青"));
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), list);
    // The first Down moves from the box into the list, on its empty row; this second one reaches
    // 青山ハイツ.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(w->Form().Text(S("txtBukken")), S("青山ハイツ"));
    EXPECT_EQ(w->Form().Text(S("txtFuri")), S("ｱｵﾔﾏﾊｲﾂ"));
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), box);

    // An emptied box lists every stored name, the empty ones left out.
    box->clear();
    EXPECT_EQ(rows().size(), 5); // the blank row, 物件7 and the three names
}

namespace {
// Plays one step of an input method. With a preedit text alone the composition goes on; with a
// commit string it ends and that text enters the box. sendEvent delivers at once, so the steps
// arrive in the order of the calls.
void Ime(QWidget *box, const QString &preedit, const QString &commit = QString())
{
    QInputMethodEvent e(preedit, {});
    if (!commit.isEmpty())
        e.setCommitString(commit);
    QApplication::sendEvent(box, &e);
}
} // namespace

TEST_F(EstFieldEditorsWindow, ReadingOfACommittedNameIsAppendedAsHalfWidthKatakana)
{
    fEstMastEx *w = Open(0);
    QLineEdit *name = Box(w, "txtBukken");
    name->setFocus();
    QCoreApplication::processEvents();
    w->Form().SetText(S("txtFuri"), QString());
    w->Refresh();
    // The reading has to be caught while the composition still shows kana. The next step already
    // holds the converted 東京, and the commit brings the same kanji, neither of which tells how it
    // is read.
    Ime(name, S("とうきょう"));
    Ime(name, S("東京"));
    Ime(name, QString(), S("東京"));
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Form().Text(S("txtFuri")), S("ﾄｳｷｮｳ"));

    // A reading that would pass ﾌﾘｶﾞﾅ's byte limit appends nothing.
    const int limit = ByteLimit::Get(Box(w, "txtFuri"));
    ASSERT_GT(limit, 3);
    // Leaves room for three bytes. ﾄｳｷｮｳ is five half-width characters of one byte each, so it
    // would end two bytes over the limit. It is then left out whole and not cut to ﾄｳｷ.
    const QString full(limit - 3, QLatin1Char('x'));
    w->Form().SetText(S("txtFuri"), full);
    w->Refresh();
    Ime(name, S("とうきょう"));
    Ime(name, QString(), S("東京"));
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Form().Text(S("txtFuri")), full);

    // Emptying the name with Backspace empties the reading.
    name->setCursorPosition(int(name->text().size()));
    while (!name->text().isEmpty())
        QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(w->Form().Text(S("txtFuri")), QString());
}

// The lookup is replaced by a stub that counts its calls and returns a set result, first as a
// window closed without a choice and then as one with an address.
TEST_F(EstFieldEditorsWindow, PostalCodeLosesItsHyphenAndAClosedLookupKeepsTheBoxes)
{
    EstWinTest::PostalStub stub;
    SysLib::SetPostalSearch(&stub);
    fEstMastEx *w = Open(0);
    QLineEdit *code = Box(w, "txtYubin");
    code->setFocus();
    QCoreApplication::processEvents();
    Type(code, "100--");
    // A second hyphen in a row is refused while typing. The remaining one may stand until the box
    // is left, and only then goes.
    EXPECT_EQ(code->text(), S("100-"));
    Box(w, "txtTDate")->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Form().Text(S("txtYubin")), S("100"));

    w->Form().SetText(S("txtAddress1"), S("東京都"));
    w->Refresh();
    code->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(code, Qt::Key_Return);
    QCoreApplication::processEvents();
    // Enter in the code box starts the lookup once. As it brings no address, both boxes keep their
    // text and the focus stays on the code.
    EXPECT_EQ(stub.calls, 1);
    EXPECT_EQ(w->Form().Text(S("txtYubin")), S("100"));
    EXPECT_EQ(w->Form().Text(S("txtAddress1")), S("東京都"));
    EXPECT_EQ(QApplication::focusWidget(), code);

    // A result of 0 means that an address was chosen. The button then fills code and address from
    // the stub.
    stub.result = 0;
    stub.code = S("1000001");
    stub.address = S("東京都千代田区千代田");
    EstWinTest::ClickButton(w, S("pbYubin"));
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Form().Text(S("txtYubin")), S("1000001"));
    EXPECT_EQ(w->Form().Text(S("txtAddress1")), S("東京都千代田区千代田"));
    EXPECT_EQ(QApplication::focusWidget(), Box(w, "txtAddress1"));
    // The cursor stands behind the tenth character, at the end of the address, ready for the rest
    // to be typed.
    EXPECT_EQ(Box(w, "txtAddress1")->cursorPosition(), int(S("東京都千代田区千代田").size()));
    // Filling the address by program must not bring up the suggestion list that belongs to the
    // address box.
    EXPECT_FALSE(w->Widgets().W(S("lvwAddress"))->isVisible());
    // The stub is a local object, so the global pointer to it has to be cleared before the test
    // returns.
    SysLib::SetPostalSearch(nullptr);
}

// Uses the single shared window, as choosing another kind there starts a new record. The question
// comes because the typed name is not saved yet.
TEST_F(EstFieldEditorsWindow, KindChangeAsksForUnsavedChangesAndStartsANewRecordOfTheKind)
{
    fEstMastEx *w = cSingleWindow<fEstMastEx>::Open();
    ASSERT_NE(w, nullptr);
    const int kind = w->Form().mSyubetu;
    // The kind at opening is not fixed here, so the target is picked to differ from it: 1 when the
    // window starts with 2, otherwise 2.
    const int other = kind == 2 ? 1 : 2;
    auto *combo = w->Widgets().As<QComboBox>(S("cmbSyubetu"));
    Type(Box(w, "txtBukken"), "abc");
    Script().Expect(S("変更内容未登録"), Mb::No);
    TestSupport::chooseWithKeys(combo, other);
    EXPECT_EQ(w->Form().mSyubetu, kind);
    // After No the combo has to be set back too, since it already showed the new kind when the
    // question came up.
    EXPECT_EQ(combo->currentIndex(), kind);
    EXPECT_EQ(w->Form().Text(S("txtBukken")), S("abc"));

    Script().Expect(S("変更内容未登録"), Mb::Yes);
    TestSupport::chooseWithKeys(combo, other);
    EXPECT_EQ(w->Form().mSyubetu, other);
    EXPECT_EQ(w->Form().mEditMode, 1);
    EXPECT_EQ(w->Form().Text(S("txtBukken")), QString());
}

// The HP switch and the publish flags of the image slots have to agree: switching HP off clears
// the flags, and switching it on offers to set them.
TEST_F(EstFieldEditorsWindow, HpSwitchOffAsksAndTakesEveryImageOffTheSite)
{
    fEstMastEx *w = Open(0);
    cEstFormState &f = w->Form();
    auto *hp = w->Widgets().As<cRibbon>(S("RbnHpUp"));
    auto *ad = w->Widgets().As<cRibbon>(S("rbnAdPermit"));
    f.SetChecked(S("RbnHpUp"), true);
    f.SetChecked(S("rbnAdPermit"), true);
    f.Slots.SetAllSlotPublish(true);
    w->Refresh();

    // Switching 広告可 off asks the HP question; No leaves HP on.
    Script().Expect(S("HP公開"), Mb::No);
    // SetValue on the ribbon sets off the same questions as a change by the user. The advertising
    // switch is off whatever the answer; the answer decides about HP alone, so after No its images
    // stay published as well.
    ad->SetValue(false);
    EXPECT_EQ(Script().Texts().last(),
              S("この物件をＨＰ未公開にしますか？\r\n\r\n※未公開にすると画像が非公開に設定されます。"));
    EXPECT_EQ(f.Text(S("rbnAdPermit")), S("広告不可"));
    EXPECT_TRUE(f.Checked(S("RbnHpUp")));
    EXPECT_TRUE(f.Slots.mPhotoKokai[0][0]);

    Script().Expect(S("HP公開"), Mb::Yes);
    hp->SetValue(false);
    EXPECT_FALSE(f.Checked(S("RbnHpUp")));
    EXPECT_EQ(f.Text(S("RbnHpUp")), S("ＨＰ未公開"));
    // One photo flag and one floor-plan flag stand for their groups, as both kinds of image are
    // kept in separate arrays.
    EXPECT_FALSE(f.Slots.mPhotoKokai[0][0]);
    EXPECT_FALSE(f.Slots.mMadoriKokai[0][1]);

    // On again without a stored published image: asked whether to publish every image.
    Script().Expect(S("HP公開"), Mb::Yes);
    hp->SetValue(true);
    EXPECT_EQ(Script().Texts().last(), S("全ての画像を公開に設定しますか？"));
    EXPECT_TRUE(f.Slots.mPhotoKokai[0][0]);
    EXPECT_TRUE(f.Checked(S("spHP(4)")));
}

// The levels exclude each other, although each is a ribbon of its own: pressing one releases the
// one before.
TEST_F(EstFieldEditorsWindow, PublicationLevelsSwitchTheImageFlags)
{
    fEstMastEx *w = Open(0);
    cEstFormState &f = w->Form();
    auto level = [&](int i) { return w->Widgets().As<cRibbon>(QStringLiteral("rbnBukkenKoukai(%1)").arg(i)); };
    level(2)->SetValue(true);
    EXPECT_EQ(f.GetKoukaiOption(), 2);
    // Level 2 opens photos and the movie to members. Level 3 then closes the photos both to
    // members and to the public, which also releases the image switch spHP(4).
    EXPECT_TRUE(f.Slots.mPhotoKaiin[0][0]);
    EXPECT_TRUE(f.Slots.mMovieKaiin);
    level(3)->SetValue(true);
    EXPECT_EQ(f.GetKoukaiOption(), 3);
    EXPECT_FALSE(f.Checked(S("rbnBukkenKoukai(2)")));
    EXPECT_FALSE(f.Slots.mPhotoKaiin[0][0]);
    EXPECT_FALSE(f.Slots.mPhotoKokai[0][0]);
    EXPECT_FALSE(f.Checked(S("spHP(4)")));
    EXPECT_EQ(f.C(S("rbnBukkenKoukai(3)")).ForeColor, QColor(Qt::white));
}

namespace {
// The history dialog's prices, unit and entry state as shown.
QString Entry(QWidget *d)
{
    // Gives old price, new price and the tag of the save button as one string. The tag is the ID
    // of the row being changed and empty for a new row, so "3,000>2,800 " with its trailing blank
    // means that the next save adds a row.
    return d->findChild<QLineEdit *>(S("txtOldPrice"))->text() + u'>' +
           d->findChild<QLineEdit *>(S("txtNewPrice"))->text() + u' ' +
           d->findChild<QPushButton *>(S("pbSave"))->property("Tag").toString();
}

void SetPrice(QWidget *d, const char *box, const char *text)
{
    auto *b = d->findChild<QLineEdit *>(S(box));
    b->clear();
    QTest::keyClicks(b, S(text));
}

// Three special selections 駅近, 南向き, 角地 for both switch flags.
void StoreSpecialSelections(const cDatabase &db)
{
    // The list is kept apart for two values of the switch flag, and the kind of property decides
    // which is read. With the same rows under both, a window of kind 0 and one of kind 3 show the
    // same three names.
    for (int flag = 0; flag < 2; ++flag)
        for (int i = 1; i <= 3; ++i)
            db.Execute(S("INSERT INTO 特選マスタ (切替フラグ, 特選No, 特選名称, ファイル名, HP表示, 表示順番) "
                         "VALUES (?, ?, ?, '', 0, ?)"),
                       {flag, i, QStringList{S("駅近"), S("南向き"), S("角地")}.at(i - 1), i});
}

// Double-clicks grid row (1 ...) as a user does.
void DoubleClickRow(QWidget *d, int row)
{
    // Rows are counted from 1 by the callers and from 0 by the model, hence row - 1. The mouse
    // events go to the viewport, whose coordinates visualRect gives.
    auto *g = d->findChild<cGridView *>(S("VSFlexGrid1"));
    const QPoint at = g->visualRect(g->GridModel()->index(row - 1, g->LogicalOf(g->ColIndex(S("Date"))))).center();
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, at);
}
} // namespace

TEST_F(EstFieldEditorsWindow, PriceHistorySaveHandsTheNewestPriceToThePriceBox)
{
    // Read at 3,000万円: a price stored behind the window's back would be another computer's save.
    StoreProperty(7, 0, S("物件7"));
    // Set in the table before the window reads the record, so that the window and the database
    // agree on the old price when the register command runs.
    db.Execute(S("UPDATE B_物件 SET 価格=3000 WHERE 物件番号=7"));
    auto *w = new fEstMastEx;
    ASSERT_NE(w->ShowSingle(7, false, &owner), -1);
    QApplication::setActiveWindow(w);
    // The tag of the history button holds the last price known to the history, without commas,
    // while the price box holds the grouped form. Both are prepared here to describe the same
    // 3000.
    w->Form().C(S("pbHistory")).Tag = S("3000");
    w->Form().SetText(S("txtKakaku"), S("3,000"));
    w->Form().SetText(S("txtTDate"), S("26/03/01"));
    w->Refresh();
    QStringList seen;
    // The click on pbHistory returns only when the dialog is closed, so the handler must be in
    // place beforehand and has to close the dialog itself.
    TestSupport::whenShown(S("dPriceHistoryEx"), [&](QWidget *d) {
        // The window opens with the focus in 変更後, which then shows its plain number.
        seen << d->windowTitle() << Entry(d);
        SetPrice(d, "txtNewPrice", "2800");
        TestSupport::click(d, "pbSave");
        // The entry area is a new row again, with the saved prices.
        seen << Entry(d) << QString::number(d->findChild<cGridView *>(S("VSFlexGrid1"))->Rows() - 1);
        TestSupport::clickToClose(d, "pbClose");
    });
    EstWinTest::ClickButton(w, S("pbHistory"));
    // The first entry reads 3,000>3000 because the new price has the focus and shows its plain
    // number. After the save both prices are grouped, and the row count is 1 once the heading row
    // is taken off.
    EXPECT_TRUE(SameList(seen, {S("価格変更履歴"), S("3,000>3000 "), S("3,000>2,800 "), S("1")}));
    cRecordset rs = db.OpenRecordset(S("SELECT * FROM 価格履歴マスタ"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Field(S("金額変更前")).toDouble(), 3000.);
    EXPECT_EQ(rs.Field(S("金額")).toDouble(), 2800.);
    EXPECT_EQ(rs.Field(S("単位")).toString(), S("万円"));
    EXPECT_EQ(rs.Field(S("日付")).toString(), S("2026/03/01"));
    rs.Close();
    // On closing, the newest row goes back in two forms: plain into the tag, grouped into the
    // price box.
    EXPECT_EQ(w->Form().C(S("pbHistory")).Tag, S("2800"));
    EXPECT_EQ(w->Form().Text(S("txtKakaku")), S("2,800"));
    EXPECT_EQ(w->Form().C(S("pbHistory")).BackColor, QColor(255, 255, 0));
    EXPECT_EQ(db.Scalar(S("SELECT 編集日 FROM B_物件 WHERE 物件番号=7")).toString(), S("2026/03/01 10:00:00"));
    // As tag and price agree, registering must neither announce a price change nor add a second
    // row for the price that the dialog has already stored.
    w->Commands().pbOperator_Click(4);
    for (const auto &p : Script().History())
        EXPECT_NE(p.title, S("価格変更通知"));
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 価格履歴マスタ")).toInt(), 1);

    // A newest row of 金額 0 empties the price and the tag.
    TestSupport::whenShown(S("dPriceHistoryEx"), [&](QWidget *d) {
        SetPrice(d, "txtNewPrice", "0");
        TestSupport::click(d, "pbSave");
        TestSupport::clickToClose(d, "pbClose");
    });
    EstWinTest::ClickButton(w, S("pbHistory"));
    EXPECT_EQ(w->Form().Text(S("txtKakaku")), QString());
    EXPECT_EQ(w->Form().C(S("pbHistory")).Tag, QString());
}

// Two doubtful entries are stopped by a question each: a new price equal to the old one, and a
// pair of prices already stored for the same day.
TEST_F(EstFieldEditorsWindow, PriceHistoryAsksBeforeSamePricesAndTheSameDay)
{
    fEstMastEx *w = Open(0);
    db.Execute(S("INSERT INTO 価格履歴マスタ (物件No, 属性, 金額変更前, 金額, 単位, 日付, HP掲載, コメント) "
                 "VALUES (7, 2, 1000, 900, '万円', '2026/03/01', 0, '値下げ')"));
    QStringList seen;
    TestSupport::whenShown(S("dPriceHistoryEx"), [&](QWidget *d) {
        // The property has no price, so the dialog starts with 0>0. Saving that as it stands meets
        // the first question.
        seen << Entry(d);
        Script().Expect(S("登録確認"), Mb::No);
        TestSupport::click(d, "pbSave");
        // 1000 and 900 under today's date repeat the row inserted above, which was given the date
        // of the fixed clock for this purpose.
        SetPrice(d, "txtOldPrice", "1000");
        SetPrice(d, "txtNewPrice", "900");
        Script().Expect(S("登録確認"), Mb::No);
        TestSupport::click(d, "pbSave");
        // A second point is refused; the comment loses the characters it never holds.
        SetPrice(d, "txtNewPrice", "9.5.1");
        seen << d->findChild<QLineEdit *>(S("txtNewPrice"))->text();
        auto *comment = d->findChild<QLineEdit *>(S("txtComment"));
        // The text goes in as one piece, as a paste would: ', |, [ and the double quote are taken
        // out and 値下げ is left.
        comment->insert(S("値'下|げ[\""));
        seen << comment->text();
        TestSupport::clickToClose(d, "pbClose");
    });
    EstWinTest::ClickButton(w, S("pbHistory"));
    EXPECT_TRUE(SameList(Script().Texts(), {S("変更前価格と変更後価格が同じですがそのまま登録しますか？"),
                                            S("同じ価格で登録済みのデータが存在しますがそのまま登録しますか？")}));
    // The question is opened with its second button as default, so an Enter pressed too early does
    // not save.
    EXPECT_EQ(Script().History().first().style & Mb::DefaultButton2, Mb::DefaultButton2);
    EXPECT_TRUE(SameList(seen, {S("0>0 "), S("9.51"), S("値下げ")}));
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 価格履歴マスタ")).toInt(), 1);
    // Without a save the price box is left alone, and the button shows the stored row.
    EXPECT_EQ(w->Form().Text(S("txtKakaku")), QString());
    // Yellow means that the history holds rows for this property. It does not depend on whether
    // anything was saved in this visit.
    EXPECT_EQ(w->Form().C(S("pbHistory")).BackColor, QColor(255, 255, 0));
}

// Without the right, the click on delete ends in a message and the row stays. Loading a row for
// viewing is still allowed.
TEST_F(EstFieldEditorsWindow, PriceHistoryRefusesADeleteWithoutTheRight)
{
    fEstMastEx *w = Open(0);
    db.Execute(S("INSERT INTO 価格履歴マスタ (物件No, 属性, 金額変更前, 金額, 単位, 日付, HP掲載, コメント) "
                 "VALUES (7, 2, 1000, 900.5, '万円', '2026/02/01', -1, 'a')"));
    EstTest::CallLog log;
    EstTest::FakeSession session(log);
    session.allowed = false;
    w->Context().svc.session = &session;
    QStringList seen;
    TestSupport::whenShown(S("dPriceHistoryEx"), [&](QWidget *d) {
        // Read before a row is loaded: delete stays hidden as long as the entry area stands for a
        // new row.
        seen << QString::number(d->findChild<QPushButton *>(S("pbDelete"))->isVisible());
        DoubleClickRow(d, 1);
        seen << Entry(d) << QString::number(d->findChild<QCheckBox *>(S("chkHP"))->isChecked())
             << d->findChild<QDateEdit *>(S("dtpDate"))->date().toString(S("yyyy/MM/dd"));
        Script().Expect(S("価格変更履歴削除"), Mb::OK);
        TestSupport::click(d, "pbDelete");
        d->close(); // the close box
    });
    EstWinTest::ClickButton(w, S("pbHistory"));
    const QString id = db.Scalar(S("SELECT ID FROM 価格履歴マスタ")).toString();
    // After the double-click the tag holds the ID of the row. The stored -1 for HP shows as a
    // ticked box, and 900.5 keeps its decimal place.
    EXPECT_TRUE(SameList(seen, {S("0"), S("1,000>900.5 ") + id, S("1"), S("2026/02/01")}));
    EXPECT_TRUE(SameList(Script().Texts(), {S("削除する権限がありません。")}));
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 価格履歴マスタ")).toInt(), 1);
}

// In the read-only window a double-click still fills the entry area, but the frame around it is
// disabled and the delete button stays hidden even with a row loaded.
TEST_F(EstFieldEditorsWindow, PriceHistoryInTheReadOnlyWindowOnlyShows)
{
    db.Execute(S("INSERT INTO 価格履歴マスタ (物件No, 属性, 金額変更前, 金額, 単位, 日付, HP掲載, コメント) "
                 "VALUES (7, 2, 1000, 900, '万円', '2026/02/01', 0, '')"));
    StoreProperty(7);
    auto *w = new fEstMastEx;
    ASSERT_NE(w->ShowSingle(7, true, &owner), -1);
    QStringList seen;
    TestSupport::whenShown(S("dPriceHistoryEx"), [&](QWidget *d) {
        for (const char *b : {"pbAdd", "pbSave", "pbDelete"})
            seen << QString::number(d->findChild<QPushButton *>(S(b))->isVisible());
        DoubleClickRow(d, 1);
        seen << Entry(d) << QString::number(d->findChild<QWidget *>(S("SSFrame1"))->isEnabled())
             << QString::number(d->findChild<QPushButton *>(S("pbDelete"))->isVisible());
        TestSupport::clickToClose(d, "pbClose");
    });
    EstWinTest::ClickButton(w, S("pbHistory"));
    const QString id = db.Scalar(S("SELECT ID FROM 価格履歴マスタ")).toString();
    EXPECT_TRUE(SameList(seen, {S("0"), S("0"), S("0"), S("1,000>900 ") + id, S("0"), S("0")}));
}

// The codes have one digit for each row of the list. A partial choice can be cleared and brought
// back; a full or an empty one has nothing worth keeping.
TEST_F(EstFieldEditorsWindow, SpecialSelectionClearCheckAllAndBack)
{
    StoreSpecialSelections(db);
    fEstMastEx *w = Open(0);
    cVFCheckGrid *g = w->CheckGridSyubetu();
    ASSERT_EQ(g->ShortCheckCode(), S("000"));
    auto toggle = [&](const char *key) {
        const auto cell = g->NameCellOf(S(key));
        // ToggleItem is given the column two places to the left of the name cell, where the item
        // starts.
        g->ToggleItem(cell.first, cell.second - 2);
    };
    auto press = [&](int i) { EstWinTest::ClickButton(w, QStringLiteral("pbSyubetu(%1)").arg(i)); };
    auto back = [&] { return w->Widgets().W(S("pbSyubetu(3)"))->isEnabled(); };
    toggle("1");
    EXPECT_FALSE(back());
    Script().Expect(S("特選一括クリア"), Mb::Yes, true);
    // Clearing the partial 100 asks first and keeps that code for the back button, which becomes
    // enabled.
    press(2);
    EXPECT_EQ(g->ShortCheckCode(), S("000"));
    EXPECT_TRUE(back());
    EXPECT_TRUE(w->Form().ofgSyubetu.CheckCode().startsWith(S("000")));
    press(2); // nothing checked: all at once, without asking
    EXPECT_EQ(g->ShortCheckCode(), S("111"));
    EXPECT_EQ(Script().Texts().size(), 1);
    EXPECT_EQ(Script().Texts().first(),
              S("特選チェックをクリアします。\r\n操作を中止する場合は「いいえ」をクリックしてください。"));
    press(2); // a full list keeps the undo code of the partial clear
    // Clearing the full list must not overwrite the kept code with 111. That is why the next press
    // of the back button brings 100, the choice the user made by hand.
    EXPECT_EQ(g->ShortCheckCode(), S("000"));
    press(3);
    EXPECT_EQ(g->ShortCheckCode(), S("100"));
    EXPECT_TRUE(w->Form().ofgSyubetu.CheckCode().startsWith(S("100")));
    // The way back works once: after it there is no kept code and the button is disabled again.
    EXPECT_FALSE(back());
    // A check by hand after a clear leaves nothing to undo.
    press(2);
    EXPECT_TRUE(back());
    toggle("2");
    EXPECT_FALSE(back());
    EXPECT_EQ(g->ShortCheckCode(), S("010"));
}

// Kind 3 belongs to switch flag 1, so the column count set here must be saved under 1 and leave
// the one under 0 alone.
TEST_F(EstFieldEditorsWindow, SpecialSelectionWindowAndColumnCountsPerSwitchFlag)
{
    StoreSpecialSelections(db);
    fEstMastEx *w = Open(3);
    cVFCheckGrid *g = w->CheckGridSyubetu();
    EstWinTest::ClickButton(w, S("pbSyubetu(1)"));
    ASSERT_TRUE(cSingleWindow<dVFCheckWin2>::IsLoaded());
    // The enlarged window works on the same check grid and not on a choice of its own, so both
    // back buttons have to change together.
    EXPECT_EQ(cSingleWindow<dVFCheckWin2>::Get().SourceCheckGrid(), g);
    EXPECT_TRUE(w->Widgets().W(S("pbSyubetu(1)"))->isEnabled());
    // The enlarged window's back button follows the list's.
    auto *copy = cSingleWindow<dVFCheckWin2>::Get().findChild<QPushButton *>(S("pbBack"));
    EstWinTest::ClickButton(w, S("pbSyubetu(2)"));
    EXPECT_TRUE(copy->isEnabled());
    EstWinTest::ClickButton(w, S("pbSyubetu(3)"));
    EXPECT_FALSE(copy->isEnabled());
    cSingleWindow<dVFCheckWin2>::Get().close();

    TestSupport::whenShown(S("dColumnsSet"), [](QWidget *d) {
        auto *noWrap = d->findChild<QCheckBox *>(S("Check1"));
        // The click is aimed at the left edge, where the tick box is drawn; the middle of a wide
        // check box may lie beyond its caption and have no effect.
        QTest::mouseClick(noWrap, Qt::LeftButton, {}, QPoint(4, noWrap->height() / 2));
        auto *text = d->findChild<QLineEdit *>(S("Text1"));
        text->selectAll();
        QTest::keyClicks(text, S("4"));
        TestSupport::click(d, "cmdOk");
    });
    EstWinTest::ClickButton(w, S("pbSyubetu(0)"));
    EXPECT_EQ(g->ColumnCount(), 4);
    const cEstSettingsPaths paths = cEstSettingsPaths::Current();
    EXPECT_EQ(cEstSettings::CheckColsSyubetu(paths, 1), 4);
    EXPECT_EQ(cEstSettings::CheckColsSyubetu(paths, 0), 0);
    EXPECT_TRUE(w->isEnabled());
}

// Inside the list Enter walks from one item to the next, and at the last item it goes on to the
// following field.
TEST_F(EstFieldEditorsWindow, EnterLeavesTheSpecialSelectionListOnlyAtItsEnds)
{
    StoreSpecialSelections(db);
    fEstMastEx *w = Open(0);
    cVFCheckGrid *g = w->CheckGridSyubetu();
    QWidget *list = w->Widgets().W(S("fgSyubetu"));
    list->setFocus();
    QCoreApplication::processEvents();
    const auto first = g->NameCellOf(S("1")), last = g->NameCellOf(S("3"));
    g->SetCurrentCell(first.first, first.second);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), list);
    g->SetCurrentCell(last.first, last.second);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), list);
    // The item combo loses the characters no field holds, typed or pasted; Enter moves on to 区分, with Shift too.
    auto *item = w->Widgets().As<QComboBox>(S("cmbSyumoku"));
    QTest::mouseClick(item, Qt::LeftButton, {}, QPoint(8, item->height() / 2));
    QCoreApplication::processEvents();
    ASSERT_EQ(w->focusWidget(), item);
    QTest::keyClicks(item, S("A'B|C["));
    // The typed quote, bar and bracket are removed while the letters around them stay. The
    // insertion below does the same for text that arrives without key events.
    EXPECT_EQ(item->currentText(), S("ABC"));
    item->lineEdit()->insert(S("中'古|["));
    EXPECT_EQ(item->currentText(), S("ABC中古"));
    QTest::keyClick(item, Qt::Key_Return, Qt::ShiftModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->focusWidget(), w->Widgets().W(S("cobRank")));
}

// The rows are inserted after the window was opened, so they can appear only if the list is read
// again at the moment it drops down.
TEST_F(EstFieldEditorsWindow, StaffAndDivisionListsAreReadAgainWhenDroppedDown)
{
    fEstMastEx *w = Open(0);
    // The first number is the switch flag of the rank table: 29 holds the staff names, 0 the
    // divisions.
    for (const auto &[list, no, name] : {std::tuple{29, 1, "山田"}, std::tuple{29, 2, "鈴木"}, std::tuple{0, 1, "A級"}})
        db.Execute(S("INSERT INTO ランクマスタ (切替フラグ, 番号, ランク名称, 表示順位) VALUES (?, ?, ?, ?)"),
                   {list, no, S(name), no});
    auto items = [](QComboBox *c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    };
    auto *staff = w->Widgets().As<QComboBox>(S("cmbTantousha"));
    staff->setEditText(S("佐藤"));
    // The press is aimed at the arrow at the right edge. In an editable combo a press further left
    // would just place the cursor.
    QTest::mousePress(staff, Qt::LeftButton, {}, QPoint(staff->width() - 4, staff->height() / 2));
    QCoreApplication::processEvents();
    staff->hidePopup();
    EXPECT_TRUE(SameList(items(staff), {QString(), S("山田"), S("鈴木")}));
    EXPECT_TRUE(SameList(w->Form().C(S("cmbTantousha")).List, {QString(), S("山田"), S("鈴木")}));
    EXPECT_EQ(staff->currentText(), S("佐藤")); // a typed name stays
    auto *division = w->Widgets().As<QComboBox>(S("cobRank"));
    division->setFocus();
    // F4 opens the list of a combo box from the keyboard, so the second list is checked by a
    // different way in than the first.
    QTest::keyClick(division, Qt::Key_F4);
    QCoreApplication::processEvents();
    division->hidePopup();
    EXPECT_TRUE(SameList(items(division), {QString(), S("A級")}));
}

// These boxes depart from the common rules: one borrows another group's combo, some take digits
// only, one sets its own colours, and one is mirrored on a second frame.
TEST_F(EstFieldEditorsWindow, DetailBoxesWithRulesOfTheirOwn)
{
    fEstMastEx *w = Open(0);
    // The bus-stop minutes are chosen in the walking-minutes combo.
    auto *walk = w->Widgets().As<QComboBox>(S("cobWalk"));
    QLineEdit *minutes = Box(w, "txtBusStpTm");
    minutes->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(walk->isVisible());
    EXPECT_EQ(w->FieldEditors().ComboTarget(walk), minutes);
    TestSupport::chooseWithKeys(walk, 6);
    Box(w, "txtTDate")->setFocus();
    QCoreApplication::processEvents();
    // Entry 6 is 5 minutes, the same count as for the walking minutes: the empty entry is 0, and
    // the numbers start behind it with 0.
    EXPECT_EQ(w->Form().Text(S("txtBusStpTm")), S("5"));

    for (const char *name : {"txtBusStpDs", "txtGakkuKyori(1)"}) {
        Type(Box(w, name), "1a2.3");
        // Both the letter and the point are dropped. A distance takes whole numbers only, so 1a2.3
        // becomes 123 and not 12.3.
        EXPECT_EQ(Box(w, name)->text(), S("123")) << name;
    }
    // The school distance paints its own focus colours.
    Box(w, "txtGakkuKyori(0)")->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Form().C(S("txtGakkuKyori(0)")).BackColor, QColor(0xA0, 0xFF, 0xFF));
    Box(w, "txtTDate")->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Form().C(S("txtGakkuKyori(0)")).BackColor, QColor(0xFF, 0xFF, 0xC0));

    // A layout chosen on one frame shows on the other once left.
    for (int i = 0; i < 2; ++i)
        w->Form().C(QStringLiteral("cmbMadori(%1)").arg(i)).List = {QString(), S("K"), S("DK")};
    w->Refresh();
    auto *plan = w->Widgets().As<QComboBox>(S("cmbMadori(1)"));
    plan->setFocus();
    QCoreApplication::processEvents();
    TestSupport::chooseWithKeys(plan, 2);
    Box(w, "txtTDate")->setFocus();
    QCoreApplication::processEvents();
    // The copy to the other frame is made on leaving and goes to its form state as well as to its
    // widget.
    EXPECT_EQ(w->Form().ListIndex(S("cmbMadori(0)")), 2);
    EXPECT_EQ(w->Widgets().As<QComboBox>(S("cmbMadori(0)"))->currentIndex(), 2);
    EXPECT_EQ(w->Form().C(S("cmbMadori(1)")).BackColor, QColor(0xFF, 0xFF, 0xC0));
}

// Opened without touching a switch, so captions and colours must come from the record alone. In
// the table -1 stands for on and 0 for off.
TEST_F(EstFieldEditorsWindow, SwitchCaptionsFollowTheStoredRecord)
{
    db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 物件分類, 物件名, 特選コード, 特色コード, 広告可, ポータル公開, "
                 "HP公開, 公開オプション) VALUES (7, 0, 0, 'x', ?, ?, -1, 0, -1, 3)"),
               {QString(200, QLatin1Char('0')), QString(200, QLatin1Char('0'))});
    EstTest::StoreSideRows(db, 7);
    auto *w = new fEstMastEx;
    ASSERT_NE(w->ShowSingle(7, false, &owner), -1);
    auto caption = [&](const char *name) { return w->Widgets().As<cRibbon>(S(name))->text(); };
    EXPECT_EQ(caption("rbnAdPermit"), S("広告可"));
    EXPECT_EQ(caption("rbnPortalUp"), S("ﾎﾟｰﾀﾙ未公開"));
    EXPECT_EQ(caption("RbnHpUp"), S("ＨＰ公開"));
    // The stored option 3 gives its button the red of the chosen level, and the others keep their
    // pale green.
    EXPECT_EQ(w->Form().C(S("rbnBukkenKoukai(3)")).BackColor, QColor(255, 0, 0));
    EXPECT_EQ(w->Form().C(S("rbnBukkenKoukai(0)")).BackColor, QColor(0xC0, 0xFF, 0xC0));
}

// Kind 2 hides the structure fields. Showing them as a group has to bring boxes, labels and the
// list button together.
TEST_F(EstFieldEditorsWindow, FieldGroupsShowAsAWholeAndTheReadOnlyWindowKeepsTheirButtonsHidden)
{
    fEstMastEx *w = Open(2);
    auto shown = [&](fEstMastEx *win, const char *name) { return win->Widgets().W(S(name))->isVisibleTo(win); };
    ASSERT_FALSE(shown(w, "txtKouzou"));
    // The return value tells whether the group name is known; an unknown name gives false and is
    // no error.
    EXPECT_TRUE(w->FieldEditors().ShowFieldGroup(S("ShowKouzou"), true));
    // isVisibleTo is asked instead of isVisible, so the answer concerns the field's own state and
    // does not depend on the window itself being on the screen.
    for (const char *name : {"txtKouzou", "txtTikuY", "txtTikuM", "pbCustom(7)"})
        EXPECT_TRUE(shown(w, name)) << name;
    EXPECT_EQ(w->Widgets().As<QLabel>(EstCtl::labBukken(90))->isVisibleTo(w), true);
    EXPECT_FALSE(w->FieldEditors().ShowFieldGroup(S("ShowNothing"), true));
    w->FieldEditors().ShowCustomButtons(false);
    EXPECT_FALSE(shown(w, "pbKindChg"));
    EXPECT_FALSE(shown(w, "pbCustom(7)"));
    w->close();
    EstWinTest::Settle();

    StoreProperty(8);
    auto *ro = new fEstMastEx;
    ASSERT_NE(ro->ShowSingle(8, true, &owner), -1);
    // The same call in a read-only window shows the text of the group but leaves the entry
    // controls beside it hidden.
    ro->FieldEditors().ShowFieldGroup(S("ShowHeyaDetail"), true);
    EXPECT_TRUE(shown(ro, "txtSyousai"));
    for (const char *name : {"txtHeyaKai", "cmbHeyaType", "pbMadoSet"})
        EXPECT_FALSE(shown(ro, name)) << name;
}

// A stored row loaded for change, then 新規 by the mouse: the entry area is a new row with the loaded prices; the
// Enter order walks the entry area and wraps; a row saved with the HP box ticked, and an older one deleted.
TEST_F(EstFieldEditorsWindow, PriceHistoryNewEntryEnterOrderHpAndDeleteByTheMouse)
{
    fEstMastEx *w = Open(0);
    // The row of February is the newer one, so it is row 1 of the grid and its prices are the ones
    // offered. The ID of the January row is read now, for the comparison after its deletion.
    db.Execute(
        S("INSERT INTO 価格履歴マスタ (物件No, 属性, 金額変更前, 金額, 単位, 日付, HP掲載, コメント) VALUES "
          "(7, 2, 1200, 1000, '万円', '2026/01/10', 0, 'old'), (7, 2, 1000, 900, '万円', '2026/02/01', -1, 'a')"));
    const QString older = db.Scalar(S("SELECT ID FROM 価格履歴マスタ WHERE コメント='old'")).toString();
    QStringList seen;
    TestSupport::whenShown(S("dPriceHistoryEx"), [&](QWidget *d) {
        auto *add = d->findChild<QPushButton *>(S("pbAdd"));
        auto *del = d->findChild<QPushButton *>(S("pbDelete"));
        auto *hp = d->findChild<QCheckBox *>(S("chkHP"));
        auto *comment = d->findChild<QLineEdit *>(S("txtComment"));
        auto *date = d->findChild<QDateEdit *>(S("dtpDate"));
        const QColor newRow(252, 250, 156);
        EXPECT_EQ(add->palette().color(QPalette::Button), newRow);
        // Loading a row shows in three ways: its ID in the tag, the delete button, and the add
        // button losing its colour. 新規 has to undo all three.
        DoubleClickRow(d, 1);
        seen << Entry(d) << QString::number(del->isVisible()) << QString::number(hp->isChecked());
        EXPECT_NE(add->palette().color(QPalette::Button), newRow);
        QTest::mouseClick(add, Qt::LeftButton);
        // The new row keeps the prices of the loaded one but takes neither its HP mark nor its
        // comment, and its date is today, 2026/03/01.
        seen << Entry(d) << QString::number(del->isVisible()) << QString::number(hp->isChecked()) << comment->text()
             << date->date().toString(S("yyyy/MM/dd"));
        EXPECT_EQ(add->palette().color(QPalette::Button), newRow);

        // Enter walks 変更後, 単位, コメント, 日付, HP, 変更前 and back to 変更後; Shift+Enter goes back.
        auto *newPrice = d->findChild<QLineEdit *>(S("txtNewPrice"));
        QTest::mouseClick(newPrice, Qt::LeftButton);
        QStringList order;
        for (int i = 0; i < 6; ++i) {
            // The key goes to whichever widget has the focus at that moment, so the walk follows
            // the dialog's own order. Six steps make a full round back to the new price.
            QTest::keyClick(d->focusWidget(), Qt::Key_Return);
            order << d->focusWidget()->objectName();
        }
        QTest::keyClick(newPrice, Qt::Key_Return, Qt::ShiftModifier);
        order << d->focusWidget()->objectName();
        seen << order.join(u',');

        SetPrice(d, "txtNewPrice", "950");
        TestSupport::tick(hp);
        QTest::keyClicks(comment, S("c"));
        // Typing in the comment box can bring up the suggestions. Escape puts them away before the
        // save, while the dialog stays open.
        QTest::keyClick(comment, Qt::Key_Escape);
        TestSupport::click(d, "pbSave");
        seen << Entry(d);

        // The older row deleted after its question; the new row then offers that row's prices.
        DoubleClickRow(d, 3);
        seen << Entry(d);
        Script().Expect(S("削除確認"), Mb::Yes);
        TestSupport::click(d, "pbDelete");
        seen << Entry(d) << QString::number(del->isVisible());
        TestSupport::clickToClose(d, "pbClose");
    });
    QTest::mouseClick(w->Widgets().As<QPushButton>(S("pbHistory")), Qt::LeftButton);
    EXPECT_TRUE(
        SameList(seen, {S("1,000>900 ") + db.Scalar(S("SELECT ID FROM 価格履歴マスタ WHERE コメント='a'")).toString(),
                        S("1"), S("1"), S("1,000>900 "), S("0"), S("0"), QString(), S("2026/03/01"),
                        S("cboUnit,txtComment,dtpDate,chkHP,txtOldPrice,txtNewPrice,txtOldPrice"), S("1,000>950 "),
                        S("1,200>1,000 ") + older, S("1,200>1,000 "), S("0")}));
    EXPECT_TRUE(SameList(Script().Texts(), {S("選択履歴を削除します。\r\n\r\nよろしいですか？")}));
    cRecordset rs = db.OpenRecordset(S("SELECT * FROM 価格履歴マスタ WHERE コメント='c'"));
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Field(S("金額")).toDouble(), 950.);
    EXPECT_TRUE(rs.Field(S("HP掲載")).toBool());
    EXPECT_EQ(rs.Field(S("日付")).toString(), S("2026/03/01"));
    EXPECT_EQ(rs.Field(S("単位")).toString(), S("万円"));
    rs.Close();
    EXPECT_EQ(db.Scalar(S("SELECT COUNT(*) FROM 価格履歴マスタ WHERE ID=") + older).toInt(), 0);
    // The row of 950 is still the newest after the deletion, so it goes to the price box, although
    // the entry area last showed the prices of the deleted row.
    EXPECT_EQ(w->Form().Text(S("txtKakaku")), S("950"));
}

// The comment list under the comment box, as wide as the box and 20 pixels more, whole inside the window.
TEST_F(EstFieldEditorsWindow, PriceHistoryCommentListOffersStoredCommentsLiterally)
{
    fEstMastEx *w = Open(0);
    // The comments belong to property 99, so the suggestions are drawn from the whole history and
    // not just from the property on show. The empty comment must not be offered as an entry.
    for (const char *comment : {"値下げ", "50%値下げ", "5割引", ""})
        db.Execute(S("INSERT INTO 価格履歴マスタ (物件No, 属性, 金額変更前, 金額, 単位, 日付, HP掲載, コメント) "
                     "VALUES (99, 1, 10, 9, '円', '2025/01/01', 0, ?)"),
                   {S(comment)});
    QStringList seen;
    TestSupport::whenShown(S("dPriceHistoryEx"), [&](QWidget *d) {
        auto *box = d->findChild<QLineEdit *>(S("txtComment"));
        auto *list = d->findChild<QTreeWidget *>(S("lvwComment"));
        auto rows = [&] {
            QStringList out;
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                out << list->topLevelItem(i)->text(0);
            return out.join(u',');
        };
        auto empty = [&] {
            box->selectAll();
            QTest::keyClick(box, Qt::Key_Delete);
        };
        QTest::mouseClick(box, Qt::LeftButton);
        QCoreApplication::processEvents();
        QTest::keyClicks(box, S("%"));
        // An unescaped % would match all comments. Taken literally it finds one, and the comma
        // before it stands for the empty first row.
        seen << rows() + (list->isVisible() ? S(" shown") : S(" hidden"));
        EXPECT_GT(box->width(), 200);
        EXPECT_EQ(list->width(), box->width() + 20);
        EXPECT_EQ(list->height(), 120);
        EXPECT_EQ(list->columnWidth(0), box->width());
        // The list is a child of the dialog, so whatever reached past the edge would be cut off.
        // It must also leave the box uncovered, as typing goes on there.
        EXPECT_TRUE(d->rect().contains(list->geometry())) << list->geometry().y() << " " << d->height();
        EXPECT_FALSE(list->geometry().intersects(QRect(box->mapTo(d, QPoint(0, 0)), box->size())));
        empty();
        QTest::keyClicks(box, S("x"));
        seen << (list->isVisible() ? S("shown") : S("hidden"));
        // Down opens the list even when nothing matches, and moves into it.
        empty();
        QTest::keyClick(box, Qt::Key_Down);
        seen << rows() + (QApplication::focusWidget() == list ? S(" in list") : S(""));
        // Row 0 is the empty one, so row 1 is 50%値下げ; Enter copies it into the box and gives the
        // focus back.
        list->setCurrentItem(list->topLevelItem(1));
        QTest::keyClick(list, Qt::Key_Return);
        seen << box->text() + (QApplication::focusWidget() == box ? S(" in box") : S(""));
        QTest::keyClick(box, Qt::Key_Escape);
        seen << (list->isVisible() ? S("shown") : S("hidden"));
        TestSupport::clickToClose(d, "pbClose");
    });
    QTest::mouseClick(w->Widgets().As<QPushButton>(S("pbHistory")), Qt::LeftButton);
    EXPECT_TRUE(SameList(seen, {S(",50%値下げ shown"), S("hidden"), S(",50%値下げ,5割引,値下げ in list"),
                                S("50%値下げ in box"), S("hidden")}));
}

// The window's command buttons take no focus: what stands in the drop-down or a transport combo reaches its field
// before the command runs, as leaving it by a click elsewhere would.
TEST_F(EstFieldEditorsWindow, CommandButtonsTakeTheChoiceStandingInTheDropDown)
{
    fEstMastEx *w = Open(0);
    w->Form().SetText(S("txtTDate"), S("26/03/01"));
    w->Refresh();
    // Registered once at the start, so that the edits made below are the unsaved changes that the
    // later questions are about.
    w->Commands().pbOperator_Click(4);
    auto *drop = w->Widgets().As<QComboBox>(S("cmbDropDown"));
    auto *walk = w->Widgets().As<QComboBox>(S("cobWalk"));
    QLineEdit *measure = Box(w, "txtKeisoku");
    auto button = [&](int i) { return w->Widgets().As<QPushButton>(QStringLiteral("pbOperator(%1)").arg(i)); };
    // A failed ASSERT in a lambda leaves just the lambda and not the test, so the steps behind the
    // call would still run.
    auto pick = [&] {
        measure->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(w->FieldEditors().GetDropDownTarget(), measure);
        TestSupport::chooseWithKeys(drop, 2);
        ASSERT_EQ(drop->currentText(), S("実測"));
    };

    // 登録 stores the choice and the typed minutes.
    pick();
    // Entering another box hands the choice of the drop-down over. The typed 12 is still in the
    // minute combo when the button is pressed, so the command itself has to collect it.
    Box(w, "txtWalk(0)")->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(walk->isVisible());
    walk->setEditText(QString());
    QTest::keyClicks(walk, S("12"));
    QTest::mouseClick(button(4), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_FALSE(walk->isVisible());
    EXPECT_TRUE(Box(w, "txtWalk(0)")->isVisibleTo(w));
    EXPECT_EQ(db.Scalar(S("SELECT 計測方法 FROM B_物件 WHERE 物件番号=7")).toString(), S("実測"));
    EXPECT_EQ(db.Scalar(S("SELECT 徒歩 FROM B_物件 WHERE 物件番号=7")).toInt(), 12);

    // 閉じる and 新規 ask before a choice not yet stored goes; No keeps it on show.
    struct Case
    {
        int button;
        const char *value;
    };
    // The stored value is 実測 by now, so the empty entry and then 公簿 are both real changes. An
    // empty value in the case selects entry 0, otherwise entry 1.
    for (const Case &c : {Case{9, ""}, Case{0, "公簿"}}) {
        SCOPED_TRACE(c.button);
        measure->setFocus();
        QCoreApplication::processEvents();
        TestSupport::chooseWithKeys(drop, c.value[0] ? 1 : 0);
        Script().Expect(S("変更内容未登録"), Mb::No);
        // The texts add up over the whole test, so the count is taken just before the click and
        // must grow by one for each case.
        const int asked = int(Script().Texts().size());
        QTest::mouseClick(button(c.button), Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(Script().Texts().size(), asked + 1);
        EXPECT_TRUE(Script().Texts().last().contains(S("変更した情報は失われます")));
        // No stops the command but does not undo the hand-over: the form state already holds the
        // choice that stood in the drop-down.
        EXPECT_EQ(w->Form().Text(S("txtKeisoku")), S(c.value));
        EXPECT_TRUE(w->isVisible());
    }
}

// The click has moved the focus by the time the value is refused, so the editor has to take it
// back, with the wrong text still in place for correction.
TEST_F(EstFieldEditorsWindow, RefusedYearOrMonthKeepsTheDropDownOverItsBoxWhenAnotherFieldIsClicked)
{
    struct Case
    {
        const char *box, *typed, *clicked, *title;
    };
    for (const Case &c :
         {Case{"txtHikiM", "13", "txtGenkyo", "入力エラー"}, Case{"txtTikuY", "1900", "txtKouzou", "和暦変換エラー"}}) {
        SCOPED_TRACE(c.box);
        // Each case gets a property of its own: the fourth letter of the box name, H or T, selects
        // number 7 or 8.
        fEstMastEx *w = Open(0, c.box[3] == 'H' ? 7 : 8);
        auto *drop = w->Widgets().As<QComboBox>(S("cmbDropDown"));
        QLineEdit *box = Box(w, c.box);
        QLineEdit *clicked = Box(w, c.clicked);
        const int place = w->TabOrder().TabIndexOf(box);
        box->setFocus();
        QCoreApplication::processEvents();
        drop->setEditText(S(c.typed));
        Script().Expect(S(c.title), Mb::OK);
        QTest::mouseClick(clicked, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(w->FieldEditors().GetDropDownTarget(), box);
        EXPECT_EQ(QApplication::focusWidget(), drop);
        EXPECT_EQ(drop->currentText(), S(c.typed));
        EXPECT_TRUE(drop->isVisible());
        // The clicked box may have a drop-down of its own. It must stay visible, as the shared
        // combo is still needed over the refused one.
        EXPECT_TRUE(clicked->isVisible());
        EXPECT_EQ(w->TabOrder().TabIndexOf(drop), place);
        // Mended, the value reaches its box, which shows again in its place.
        drop->setEditText(QString());
        // An empty text passes the check, so it frees the editor from the refused value without
        // setting a new one.
        QTest::keyClick(drop, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_TRUE(box->isVisibleTo(w));
        EXPECT_EQ(w->TabOrder().TabIndexOf(box), place);
        w->close();
        EstWinTest::Settle();
    }
}

// Tab walks the positions Enter walks, with the buttons between: from the drop-down standing for a field to the
// stop after it.
TEST_F(EstFieldEditorsWindow, TabFromTheDropDownGoesOnToTheFieldAfterItsBox)
{
    fEstMastEx *w = Open(0);
    auto *drop = w->Widgets().As<QComboBox>(S("cmbDropDown"));
    QLineEdit *price = Box(w, "txtKakaku");
    price->setFocus();
    QCoreApplication::processEvents();
    // The price history's button beside 価格 first.
    QTest::keyClick(price, Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), w->Widgets().W(S("pbHistory")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), drop);
    ASSERT_EQ(w->FieldEditors().GetDropDownTarget(), Box(w, "txtZei"));
    // Entry 1 is 税込. It is handed over when Tab leaves the combo, just as with Enter.
    TestSupport::chooseWithKeys(drop, 1);
    QTest::keyClick(drop, Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Form().Text(S("txtZei")), S("税込"));
    // 坪単価 to 駐車月額 are not kind 0's: 駐車場's list button is next, then 駐車場, served by the drop-down again.
    QWidget *parkingList = w->Widgets().W(S("pbCustom(5)"));
    EXPECT_EQ(QApplication::focusWidget(), parkingList);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), drop);
    EXPECT_EQ(w->FieldEditors().GetDropDownTarget(), Box(w, "txtParking"));
    // Backwards the stops are the same. From the list button the combo comes back over txtZei,
    // although it served txtParking in between.
    QTest::keyClick(drop, Qt::Key_Backtab);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), parkingList);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), drop);
    EXPECT_EQ(w->FieldEditors().GetDropDownTarget(), Box(w, "txtZei"));
}

// A box covered by its combo keeps its room: the rest of its row stays where it was.
TEST_F(EstFieldEditorsWindow, CoveredBoxKeepsItsRoomInTheRow)
{
    fEstMastEx *w = Open(0);
    // Switches to the other part of the form first, since the boxes of this row are not on show
    // before.
    QTest::mouseClick(w->Widgets().As<cRibbon>(S("rbnSelect(1)")), Qt::LeftButton);
    QCoreApplication::processEvents();
    QWidget *label = w->Widgets().W(S("lab物件(42)"));
    QLineEdit *plan = Box(w, "txtToshiplan");
    ASSERT_TRUE(label && label->isVisible());
    // Taken before the combo appears. A hidden widget normally gives up its place in a layout,
    // which would pull label and plan box to the left.
    const QRect labelAt = label->geometry(), planAt = plan->geometry();
    QTest::mouseClick(Box(w, "txtKokudo"), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(w->FieldEditors().GetDropDownTarget(), Box(w, "txtKokudo"));
    EXPECT_EQ(label->geometry(), labelAt);
    EXPECT_EQ(plan->geometry(), planAt);
    auto *drop = w->Widgets().As<QComboBox>(S("cmbDropDown"));
    // The combo may be wider than the box it covers, but its right edge must not reach the label
    // that follows.
    EXPECT_LE(drop->mapTo(w, QPoint(drop->width(), 0)).x(), label->mapTo(w, QPoint(0, 0)).x());
}

// The click on a station box that brings its combo opens the combo's list too.
TEST_F(EstFieldEditorsWindow, StationListOpensOnTheFirstClick)
{
    RailLine line;
    line.沿線名 = S("A線");
    RailStation a, b;
    a.駅名 = S("a0");
    b.駅名 = S("a1");
    line.Stations = {a, b};
    fEstMastEx *w = Open(0);
    gRailLines = {line};
    w->Form().LoadPickLists();
    w->Refresh();
    auto *train = w->Widgets().As<QComboBox>(S("cobTrain"));
    QTest::mouseClick(Box(w, "txtTrain(0)"), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(train->isVisible());
    // The choice fills and enables the station box, which has to happen before it can be clicked.
    TestSupport::chooseWithKeys(train, 1);
    QLineEdit *box = Box(w, "txtStation(0)");
    ASSERT_TRUE(box->isEnabled());
    auto *station = w->Widgets().As<QComboBox>(S("cobStation"));
    QTest::mouseClick(box, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(station->isVisible());
    // view() is the popup list of the combo, so this tells an opened list from a combo that merely
    // stands there.
    EXPECT_TRUE(station->view()->isVisible());
    // The open popup is put away before the test ends, as it would otherwise take the next mouse
    // and key events.
    station->hidePopup();
    gRailLines.clear();
}

// The history grid shows its prices whole.
TEST_F(EstFieldEditorsWindow, PriceHistoryGridShowsItsPricesWhole)
{
    fEstMastEx *w = Open(0);
    // 18,480.5 is long on purpose: five digits, a comma and a decimal place need more room than
    // the round prices of the other tests.
    db.Execute(S("INSERT INTO 価格履歴マスタ (物件No, 属性, 金額変更前, 金額, 単位, 日付, HP掲載, コメント) "
                 "VALUES (7, 2, 18500, 18480.5, '万円', '2026/02/01', 0, 'a')"));
    QStringList clipped;
    TestSupport::whenShown(S("dPriceHistoryEx"), [&](QWidget *d) {
        auto *g = d->findChild<cGridView *>(S("VSFlexGrid1"));
        // sizeHintForColumn is public in this base class, hence the pointer to it.
        const QAbstractItemView *view = g; // what the delegate asks for a column's texts
        for (const char *key : {"Date", "BeforePrice", "AfterPrice", "Unit", "Comment"}) {
            const int logical = g->LogicalOf(g->ColIndex(S(key)));
            const int needed = view->sizeHintForColumn(logical);
            if (g->columnWidth(logical) < needed)
                clipped << S(key) + u':' + QString::number(g->columnWidth(logical)) + u'<' + QString::number(needed);
        }
        TestSupport::clickToClose(d, "pbClose");
    });
    QTest::mouseClick(w->Widgets().As<QPushButton>(S("pbHistory")), Qt::LeftButton);
    EXPECT_TRUE(clipped.isEmpty()) << clipped.join(u' ').toStdString();
}

// The text arrives from the clipboard in one piece, so a filter that looks at single keys is not
// enough. The form state is compared as well, so that the removed characters do not live on behind
// the box.
TEST_F(EstFieldEditorsWindow, ForbiddenCharactersPastedIntoNameAndAddressBoxesGoAtOnce)
{
    fEstMastEx *w = Open(1);
    const struct
    {
        const char *box, *pasted, *kept;
    } cases[] = {{"txtBukken", "青山|ハイツ'[", "青山ハイツ"},
                 {"txtFuri", "ｱｵ|ﾔﾏ", "ｱｵﾔﾏ"},
                 {"txtRoomNo", "1[02", "102"},
                 {"txtYubin", "100|0001", "1000001"},
                 {"txtAddress1", "東京都'港区", "東京都港区"},
                 {"txtAddress2", "1-2[3", "1-23"},
                 {"txtBusStpNm", "市役所|前", "市役所前"},
                 {"txtReinsNo", "R'12", "R12"}};
    for (const auto &c : cases) {
        QLineEdit *box = Box(w, c.box);
        ASSERT_NE(box, nullptr) << c.box;
        QTest::mouseClick(box, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), box) << c.box;
        box->selectAll();
        QApplication::clipboard()->setText(QString::fromUtf8(c.pasted));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QString::fromUtf8(c.kept)) << c.box;
        EXPECT_EQ(w->Form().Text(S(c.box)), QString::fromUtf8(c.kept)) << c.box;
    }
}

// The combo offers fixed parts of a month. Letters and a pasted entry must both leave the choice
// alone, even though 上旬 looks like a valid part.
TEST_F(EstFieldEditorsWindow, PartOfTheMonthTakesNoTypingAndBackspaceClearsIt)
{
    fEstMastEx *w = Open(0);
    auto *part = w->Widgets().As<QComboBox>(S("cobHiki"));
    part->setFocus();
    QCoreApplication::processEvents();
    TestSupport::chooseWithKeys(part, part->findText(S("下旬")));
    ASSERT_EQ(w->Form().Text(S("cobHiki")), S("下旬"));
    QApplication::clipboard()->setText(S("上旬"));
    QTest::keyClicks(part, S("ab"));
    QTest::keyClick(part, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(part->currentText(), S("下旬"));
    // Backspace is the way back to the empty entry at position 0. It clears the form state too and
    // keeps the focus.
    QTest::keyClick(part, Qt::Key_Backspace);
    EXPECT_EQ(part->currentIndex(), 0);
    EXPECT_EQ(w->Form().Text(S("cobHiki")), QString());
    EXPECT_EQ(QApplication::focusWidget(), part);
}

// Every field of the choice table, clicked as the user does: the drop-down stands over it with the field's list, and
// the last entry chosen with the keys and Enter reaches the field (a year as its checked form) as the focus moves on.
TEST_F(EstFieldEditorsWindow, EveryChoiceFieldOffersItsListInTheDropDownAndTakesTheEntryChosen)
{
    // One row is stored under each flag, named after it, so ランク17 in a list proves that the field
    // reads flag 17 and not a neighbour.
    const std::vector<int> rankLists = {12, 13, 14, 16, 17, 18, 19, 20, 22, 25, 30};
    for (int flag : rankLists)
        db.Execute(S("INSERT INTO ランクマスタ (切替フラグ, 番号, ランク名称, 表示順位) VALUES (?, 1, ?, 1)"),
                   {flag, QStringLiteral("ランク%1").arg(flag)});
    // width pads with zeros: numbers(1, 12, 2) gives 01 to 12, as the month fields need, and
    // without it the numbers stay as they are.
    auto numbers = [](int from, int to, int width = 0) {
        QStringList out;
        for (int n = from; n <= to; ++n)
            out << QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
        return out;
    };
    auto rank = [](int flag) { return QStringList{QStringLiteral("ランク%1").arg(flag)}; };
    QStringList sizes;
    // Room sizes go in steps of a half: half = 1 gives 0.5, 2 gives 1, 3 gives 1.5, and 120 gives
    // 60.
    for (int half = 1; half <= 120; ++half)
        sizes << (half % 2 ? QStringLiteral("%1.5").arg(half / 2) : QString::number(half / 2));
    const QStringList trade = {S("売主"),     S("代理"), S("専属専任媒介"), S("専任媒介"),
                               S("一般媒介"), S("仲介"), S("その他")};
    const QStringList zoning = {S("第一種低層住居専用地域"),
                                S("第二種低層住居専用地域"),
                                S("第一種中高層住居専用地域"),
                                S("第二種中高層住居専用地域"),
                                S("第一種住居地域"),
                                S("第二種住居地域"),
                                S("準住居地域"),
                                S("近隣商業地域"),
                                S("商業地域"),
                                S("準工業地域"),
                                S("工業地域"),
                                S("工業専用地域"),
                                S("無指定")};
    struct Case
    {
        const char *field;
        QStringList entries; // after the empty first entry; for the year lists the first only
        const char *taken;   // what the field holds after the last entry; empty: that entry's text
    };
    const std::vector<Case> cases = {
        {"txtBusStpSyu", rank(12), ""},
        {"txtSyougaku", rank(13), ""},
        {"txtChuugaku", rank(14), ""},
        {"txtBusStp", {S("停歩"), S("徒歩"), S("車")}, ""},
        {"txtStatus", {S("現状"), S("予想")}, ""},
        {"txtZei", {S("税込"), S("税別"), S("税無")}, ""},
        {"txtParking", rank(16), ""},
        {"txtHeyasuu(0)", numbers(1, 20), ""},
        {"txtGenkyo", rank(25), ""},
        {"txtHikiJiki", {S("即時"), S("相談"), S("期日指定")}, ""},
        {"txtHikiY", {S("2026  | R08")}, "2056"},
        {"txtHikiM", numbers(1, 12, 2), ""},
        {"txtTikuY", {S("R18  | 2036")}, "S62"},
        {"txtTikuM", numbers(1, 12, 2), ""},
        {"txtLimitY", {S("2026  | R08")}, "2126"},
        {"txtLimitM", numbers(1, 12, 2), ""},
        {"txtKeisoku", {S("公簿"), S("実測"), S("壁芯"), S("内法")}, ""},
        {"txtBaruDir", rank(17), ""},
        {"txtKokudo", {S("要"), S("不要"), S("届出中")}, ""},
        {"txtToshiplan",
         {S("市街化区域"), S("市街化調整区域"), S("非線引区域"), S("都市計画区域外"), S("準都市計画区域")},
         ""},
        {"txtTimoku", {S("宅地"), S("田"), S("畑"), S("山林"), S("雑種地"), S("その他")}, ""},
        {"txtYouto(1)", zoning, ""},
        {"txtKenri", rank(30), ""},
        {"txtJyouken", {S("条件無"), S("条件付")}, ""},
        {"txtHeyaSize", sizes, ""},
        {"txtKouzou", rank(18), ""},
        {"txtKaidate", numbers(1, 99), ""},
        {"txtUpKai", numbers(1, 99), ""},
        {"txtUdKai", numbers(1, 99), ""},
        {"txtHeyaKai", QStringList{S("B3"), S("B2"), S("B1")} + numbers(1, 99), ""},
        {"txtSetsuJyou", {S("一方"), S("二方"), S("三方"), S("四方"), S("角地")}, ""},
        {"txtSetsuDir(2)", rank(17), ""},
        {"txtSetsuSyu(3)", rank(19), ""},
        {"txtSitei(0)", {S("有"), S("無")}, ""},
        {"txtKumiai", {S("有"), S("無")}, ""},
        {"txtKanriKei", {S("自主管理"), S("一部委託"), S("全部委託")}, ""},
        {"txtKanriNin", {S("常駐"), S("日勤"), S("巡回")}, ""},
        {"txtKoumoku(1)", rank(22), ""},
        {"txtTorihiki", trade, ""},
        {"txtTorihikiGyou", trade, ""},
        {"txtTesuuTani", rank(20), ""},
    };
    // A window of kind 4 is used because it has all these fields on show; the assertion in the
    // loop would stop at the first one missing.
    fEstMastEx *w = Open(4);
    auto *drop = w->Widgets().As<QComboBox>(S("cmbDropDown"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.field);
        // From the name box: Enter may have brought the drop-down over this field already.
        QTest::mouseClick(Box(w, "txtBukken"), Qt::LeftButton);
        QCoreApplication::processEvents();
        QLineEdit *box = Box(w, c.field);
        ASSERT_TRUE(box && box->isVisible());
        // Global coordinates, taken before the click, because the box is hidden once the drop-down
        // stands over it and the two may have different parents.
        const QRect place(box->mapToGlobal(QPoint(0, 0)), box->size());
        QTest::mouseClick(box, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_TRUE(drop->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), drop);
        EXPECT_EQ(w->FieldEditors().GetDropDownTarget(), box);
        EXPECT_FALSE(box->isVisible());
        EXPECT_TRUE(QRect(drop->mapToGlobal(QPoint(0, 0)), drop->size()).contains(place.center()));
        QStringList items;
        for (int i = 0; i < drop->count(); ++i)
            items << drop->itemText(i);
        ASSERT_FALSE(items.isEmpty());
        EXPECT_EQ(items.takeFirst(), QString());
        // A case with a fixed result belongs to a year list. There just the first entry is
        // compared, as the text of an entry carries both calendars and the field keeps one of
        // them.
        if (QString::fromLatin1(c.taken).isEmpty())
            EXPECT_EQ(items, c.entries);
        else
            EXPECT_EQ(items.value(0), c.entries.first());
        const QString last = drop->itemText(drop->count() - 1);
        TestSupport::chooseWithKeys(drop, drop->count() - 1);
        QTest::keyClick(drop, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(w->Form().Text(S(c.field)), *c.taken ? S(c.taken) : last);
        EXPECT_TRUE(box->isVisible());
        QWidget *now = QApplication::focusWidget();
        // The next field may be served by the same drop-down, so finding the focus on it is fine
        // as long as its target is no longer this box.
        EXPECT_TRUE(now && now != box && (now != drop || w->FieldEditors().GetDropDownTarget() != box));
    }
    // A room count shows on both frames.
    EXPECT_EQ(w->Form().Text(S("txtHeyasuu(1)")), S("20"));
}

// The fifteen transport boxes clicked in turn: each is served by its own combo laid over it; a line puts its first
// station into the row's station box; minutes typed or chosen go back with the index of their entry, 0 for a number
// the list does not hold.
TEST_F(EstFieldEditorsWindow, EveryTransportBoxIsServedByItsComboAndTakesItsValueBack)
{
    RailLine a, b;
    a.沿線名 = S("A線");
    b.沿線名 = S("B線");
    RailStation a0, b0, b1;
    a0.駅名 = S("a0");
    b0.駅名 = S("b0");
    b1.駅名 = S("b1");
    a.Stations = {a0};
    b.Stations = {b0, b1};
    fEstMastEx *w = Open(0);
    gRailLines = {a, b};
    w->Form().LoadPickLists();
    w->Refresh();
    auto combo = [&](const char *name) { return w->Widgets().As<QComboBox>(S(name)); };
    // Clicks the box and returns the combo that then stands over it.
    auto enter = [&](const QString &box, const char *served) {
        // A real click is used, so the way from the box to its combo runs through the focus change
        // as it does for a user.
        QTest::mouseClick(w->Widgets().W(box), Qt::LeftButton);
        QCoreApplication::processEvents();
        QComboBox *c = combo(served);
        EXPECT_TRUE(c->isVisible()) << served;
        EXPECT_EQ(w->FieldEditors().ComboTarget(c), w->Widgets().W(box)) << served;
        EXPECT_EQ(w->focusWidget(), c) << served;
        return c;
    };
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        auto name = [row](const char *box) { return QStringLiteral("%1(%2)").arg(QLatin1String(box)).arg(row); };
        QComboBox *line = enter(name("txtTrain"), "cobTrain");
        TestSupport::chooseWithKeys(line, 2);
        // Entry 2 is B線, so the station box gets b0, the first station of that line. Its combo
        // then has three entries: an empty one, b0 and b1.
        EXPECT_EQ(w->Form().Text(name("txtStation")), S("b0"));
        QComboBox *station = enter(name("txtStation"), "cobStation");
        ASSERT_EQ(station->count(), 3);
        TestSupport::chooseWithKeys(station, 2);
        QComboBox *bus = enter(name("txtBus"), "cobBus");
        // The stored record's 0 stands in the box: the user takes it off first.
        QTest::keyClick(bus, Qt::Key_Backspace);
        QTest::keyClicks(bus, S("75"));
        TestSupport::chooseWithKeys(enter(name("txtWalk"), "cobWalk"), 6);
        // Here the typed 1a2 becomes 12, which the list does hold, so the tag is its entry, 13.
        // The 75 for the bus is not in the list and gets 0.
        QComboBox *car = enter(name("txtCar"), "cobCar");
        QTest::keyClick(car, Qt::Key_Backspace);
        QTest::keyClicks(car, S("1a2"));
        // Left by a click elsewhere, the last combo hands its value back too.
        QTest::mouseClick(Box(w, "txtBukken"), Qt::LeftButton);
        QCoreApplication::processEvents();
        for (const char *c : {"cobTrain", "cobStation", "cobBus", "cobWalk", "cobCar"})
            EXPECT_FALSE(combo(c)->isVisible()) << c;
        QStringList got;
        for (const char *box : {"txtTrain", "txtStation", "txtBus", "txtWalk", "txtCar"})
            got << w->Form().Text(name(box)) + u':' + w->Form().C(name(box)).Tag;
        // Each value is paired with its tag. For the minutes the entry is one more than the
        // number, 5:6 and 12:13, because an empty entry and 0 come first.
        EXPECT_TRUE(SameList(got, {S("B線:2"), S("b1:2"), S("75:0"), S("5:6"), S("12:13")}));
    }
    gRailLines.clear();
}

// 登録日 puts today into its box; the register command stores it.
TEST_F(EstFieldEditorsWindow, RegistrationDateButtonPutsTodayIntoItsBoxOnly)
{
    fEstMastEx *w = Open(0);
    EstWinTest::ClickButton(w, S("pbTDate"));
    EXPECT_EQ(Box(w, "txtTDate")->text(), S("26/03/01"));
    EXPECT_EQ(w->Form().Text(S("txtTDate")), S("26/03/01"));
    // The query reads the table directly: the button has filled box and form state, but the column
    // is still empty.
    EXPECT_TRUE(db.Scalar(S("SELECT 登録日 FROM B_物件 WHERE 物件番号=7")).toString().isEmpty());
}

// Every area box takes a tsubo entry as the user types it: a second point is refused and t becomes T; the first
// Enter converts and stays, the second moves on; a click elsewhere converts too, and the tsubo caption follows.
TEST_F(EstFieldEditorsWindow, EveryAreaBoxConvertsATsuboEntryOnEnterAndOnLeaving)
{
    struct Case
    {
        const char *box;
        int kind;
        int caption; // 0: none
    };
    qint32 number = 20;
    // Each case gets a new property number, counted up from 20, as it opens a window of its own.
    // The kind is one that shows the box, and a caption of 0 marks the areas without a tsubo
    // label.
    for (const Case &c : {Case{"txtTochiMen", 4, 156}, Case{"txtTateMen", 4, 155}, Case{"txtShidoMen", 0, 0},
                          Case{"txtSenyuuMen", 1, 154}, Case{"txtBaruMen", 1, 0}}) {
        SCOPED_TRACE(c.box);
        fEstMastEx *w = Open(c.kind, ++number);
        QLineEdit *box = Box(w, c.box);
        ASSERT_TRUE(box && box->isVisible());
        QTest::mouseClick(box, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(w->focusWidget(), box);
        box->selectAll();
        QTest::keyClicks(box, S("1.0.t"));
        EXPECT_EQ(box->text(), S("1.0T"));
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
        // The typed 1.0.t has become 1.0T, and one tsubo gives the factor itself, to 15
        // significant digits.
        EXPECT_EQ(w->Form().Text(S(c.box)), S("3.30578501974736"));
        EXPECT_EQ(w->focusWidget(), box);
        QTest::keyClick(box, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_NE(w->focusWidget(), box);

        QTest::mouseClick(box, Qt::LeftButton);
        QCoreApplication::processEvents();
        box->selectAll();
        QTest::keyClicks(box, S("30t"));
        QTest::mouseClick(Box(w, "txtBukken"), Qt::LeftButton);
        QCoreApplication::processEvents();
        // 30 times the printed factor would end in 208. The 209 shows that the conversion works
        // with more digits than it writes out, so the factor must not be shortened to the 15
        // shown.
        EXPECT_EQ(w->Form().Text(S(c.box)), S("99.1735505924209"));
        if (c.caption) {
            EXPECT_EQ(Caption(w, c.caption), S("(30坪)"));
        }
        w->close();
        EstWinTest::Settle();
    }
}

// Stored lines with a station other than the line's first, and a line chosen anew in the window: the line box
// entered and left by Enter, Tab, a click on another field, or Down then Escape, keeps the row's station, as does
// the row's own line chosen again, and 登録 stores it as it stood.
TEST_F(EstFieldEditorsWindow, LeavingTheLineBoxKeepsTheStationInEveryRow)
{
    RailLine yamanote, toyoko;
    yamanote.沿線名 = S("JR山手線");
    toyoko.沿線名 = S("東急東横線");
    // 渋谷 lies on both lines and is the first station of 東急東横線. The rows use other stations, so a
    // reset to the first one cannot go unnoticed.
    for (const char *name : {"新宿", "渋谷", "品川"}) {
        RailStation s;
        s.駅名 = S(name);
        yamanote.Stations << s;
    }
    for (const char *name : {"渋谷", "代官山", "中目黒", "祐天寺", "自由が丘"}) {
        RailStation s;
        s.駅名 = S(name);
        toyoko.Stations << s;
    }
    StoreProperty(7, 0, S("物件7"));
    using TestSupport::Leave;
    for (const Leave leave : {Leave::Enter, Leave::Tab, Leave::Click, Leave::DownEscape}) {
        SCOPED_TRACE(TestSupport::LeaveName(leave));
        // Each pass registers a third line at its end, so the record is set back to its starting
        // state first. Positions count from 0: 中目黒 is 2 on its line and 品川 is 2 on the other.
        db.Execute(S("UPDATE B_物件 SET 沿線='東急東横線', 沿線表示番号=1, 駅名='中目黒', 駅表示番号=2, "
                     "沿線2='JR山手線', 沿線表示番号2=0, 駅名2='品川', 駅表示番号2=2, 沿線3=NULL, 沿線表示番号3=-1, "
                     "駅名3=NULL, 駅表示番号3=-1 WHERE 物件番号=7"));
        auto *w = new fEstMastEx;
        ASSERT_NE(w->ShowSingle(7, false, &owner), -1);
        QApplication::setActiveWindow(w);
        gRailLines = {yamanote, toyoko};
        w->Form().LoadPickLists();
        w->Form().SetText(S("txtTDate"), S("26/03/01"));
        w->Refresh();
        ASSERT_EQ(Box(w, "txtStation(0)")->text(), S("中目黒"));
        auto *train = w->Widgets().As<QComboBox>(S("cobTrain"));
        auto *station = w->Widgets().As<QComboBox>(S("cobStation"));
        QLineEdit *name = Box(w, "txtBukken");
        auto leaveLine = [&](int row) {
            SCOPED_TRACE(testing::Message() << "row " << row);
            const QString box = QStringLiteral("txtStation(%1)").arg(row);
            // Text and tag are both kept for comparison. The station could look right on the
            // screen and still have lost the position that is stored from the tag.
            const QString before = w->Form().Text(box), tag = w->Form().C(box).Tag;
            TestSupport::EnterAndLeave(w->Widgets().W(QStringLiteral("txtTrain(%1)").arg(row)), train, leave, name);
            EXPECT_EQ(w->Form().Text(box), before);
            EXPECT_EQ(w->Form().C(box).Tag, tag);
            // Ends in the name box whichever way the line was left, so the next call starts from
            // the same place with no combo open.
            QTest::mouseClick(name, Qt::LeftButton);
            QCoreApplication::processEvents();
        };
        leaveLine(0);
        // Row 3 takes 東急東横線 and its 祐天寺 in the window.
        QTest::mouseClick(Box(w, "txtTrain(2)"), Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), train);
        TestSupport::chooseWithKeys(train, 2);
        ASSERT_EQ(w->Form().Text(S("txtStation(2)")), S("渋谷"));
        QTest::mouseClick(Box(w, "txtStation(2)"), Qt::LeftButton);
        QCoreApplication::processEvents();
        // The click opens the station list too.
        ASSERT_TRUE(station->view()->isVisible());
        station->hidePopup();
        QCoreApplication::processEvents();
        // Entry 4 is 祐天寺: the empty entry comes first, so its position on the line is 3, the
        // number expected in the table below.
        TestSupport::chooseWithKeys(station, 4);
        QTest::mouseClick(name, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(w->Form().Text(S("txtStation(2)")), S("祐天寺"));
        leaveLine(1);
        leaveLine(2);
        // Row 0 is visited once more after the others, since all rows share one combo and what it
        // held for another row must not come through.
        leaveLine(0);
        if (leave == Leave::Enter) {
            // The row's own line chosen again from the list keeps its station too.
            QTest::mouseClick(Box(w, "txtTrain(0)"), Qt::LeftButton);
            QCoreApplication::processEvents();
            // Entry 2 is 東急東横線, the line this row already has. A choice that changes nothing must
            // not put 渋谷, its first station, in place of 中目黒.
            TestSupport::chooseWithKeys(train, 2);
            EXPECT_EQ(w->Form().Text(S("txtStation(0)")), S("中目黒"));
            QTest::mouseClick(name, Qt::LeftButton);
            QCoreApplication::processEvents();
        }
        EstWinTest::ClickButton(w, S("pbOperator(4)"));
        cRecordset rs = db.OpenRecordset(S("SELECT 沿線, 駅名, 駅表示番号, 沿線2, 駅名2, 駅表示番号2, 沿線3, 駅名3, "
                                           "駅表示番号3 FROM B_物件 WHERE 物件番号=7"));
        QStringList stored;
        for (const char *c :
             {"沿線", "駅名", "駅表示番号", "沿線2", "駅名2", "駅表示番号2", "沿線3", "駅名3", "駅表示番号3"})
            stored << rs.Field(S(c)).toString();
        // Read from the table and not from the window: name and position of each row have to fit
        // together, and row 3 has been stored although it began as NULL.
        EXPECT_EQ(stored.join(u'/'), S("東急東横線/中目黒/2/JR山手線/品川/2/東急東横線/祐天寺/3"));
        w->close();
        EstWinTest::Settle();
    }
    gRailLines.clear();
}

// The line row of a property without a line walked by the keys, and the focus then in another field: one caret,
// where the focus is; none in the boxes the row's combos stood over, the disabled station box among them.
TEST_F(EstFieldEditorsWindow, WalkingTheLineRowLeavesOneCaret)
{
    RailLine line;
    line.沿線名 = S("A線");
    RailStation a0;
    a0.駅名 = S("a0");
    line.Stations = {a0};
    fEstMastEx *w = Open(0);
    gRailLines = {line};
    w->Form().LoadPickLists();
    w->Refresh();
    // Without a line the station box is disabled from the start, so the walk has to pass a box
    // that cannot take the focus.
    ASSERT_FALSE(Box(w, "txtStation(0)")->isEnabled());
    for (const auto &[key, mods] : {std::pair{Qt::Key_Return, Qt::NoModifier}, std::pair{Qt::Key_Tab, Qt::NoModifier},
                                    std::pair{Qt::Key_Return, Qt::ShiftModifier}}) {
        SCOPED_TRACE(testing::Message() << "key " << key << " mods " << mods);
        // With Shift the walk runs backwards, so it starts at the last box of the row instead of
        // the first.
        w->SetFocus(mods ? S("txtCar(0)") : S("txtTrain(0)"));
        QCoreApplication::processEvents();
        const QStringList walked = TestSupport::KeyWalk(key, mods, 4);
        ASSERT_FALSE(walked.isEmpty());
        QTest::mouseClick(Box(w, "txtBukken"), Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_EQ(QApplication::focusWidget(), Box(w, "txtBukken"));
        // BlinkingBoxes must name one box. A box that keeps its caret after its combo has covered
        // it would be listed as well, and the message then prints the stops walked.
        EXPECT_EQ(TestSupport::BlinkingBoxes(w), QStringList{S("txtBukken")}) << walked.join(u' ').toStdString();
    }
    // A line chosen, its station box walked into and out of, and the line cleared again: the station box greys.
    auto *train = w->Widgets().As<QComboBox>(S("cobTrain"));
    w->SetFocus(S("txtTrain(0)"));
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), train);
    TestSupport::chooseWithKeys(train, 1);
    auto *station = w->Widgets().As<QComboBox>(S("cobStation"));
    QTest::mouseClick(Box(w, "txtStation(0)"), Qt::LeftButton);
    QCoreApplication::processEvents();
    station->hidePopup();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), station);
    // From the station combo one Enter goes on to the bus minutes, and two steps back pass the
    // station again and end on the line. The station box has then been covered and uncovered
    // twice.
    EXPECT_EQ(TestSupport::KeyWalk(Qt::Key_Return, {}, 1), QStringList{S("cobBus")});
    EXPECT_EQ(TestSupport::KeyWalk(Qt::Key_Return, Qt::ShiftModifier, 2),
              (QStringList{S("cobStation"), S("cobTrain")}));
    // The empty entry takes the line off and disables the station box, which was in use a moment
    // ago and must not keep a caret.
    TestSupport::chooseWithKeys(train, 0);
    ASSERT_FALSE(Box(w, "txtStation(0)")->isEnabled());
    QTest::mouseClick(Box(w, "txtBukken"), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(TestSupport::BlinkingBoxes(w), QStringList{S("txtBukken")});
    gRailLines.clear();
}
