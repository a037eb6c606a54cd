/*
 * Drives the log window through its own widgets and checks what the user would see: grid rows,
 * count label, pick list, message frame and focus. SetUp writes rows for three months by moving
 * the clock and the user name before each write, then sets the clock to 20 May 2024 and opens the
 * window, which therefore starts on May. The tests find widgets by object name, type, commit,
 * paste or click, and read the grid back as one string per row. Most steps within a test build on
 * the state the step before left, so their order matters. Keyboard steps need the window active
 * and the right box focused.
 */
#include "ui/fLogView.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "data/mLogData.h"
#include "support/KeyWalk.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/ILogViewOwner.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Counts the calls of Show, so that the closing tests can tell one call from none or two.
struct Owner : ILogViewOwner
{
    int shown = 0;
    void Show() override { ++shown; }
};

// One log entry. It is written on the 10th of the month at 10:00 and the given second, so the
// month decides where it is listed and the second its place among the rows of that month.
struct FixtureRow
{
    int month, second;
    const char16_t *user, *action, *func01;
};

// Three months of rows; May is the month the window opens on.
const FixtureRow kRows[] = {
    {3, 0, u"tanaka", u"物件登録", u"march"}, {4, 0, u"suzuki", u"物件登録", u"april"},
    {4, 1, u"suzuki", u"物件削除", u"april"}, {5, 0, u"tanaka", u"物件登録", u"5%"},
    {5, 1, u"suzuki", u"物件削除", u"50"},    {5, 2, u"tanaka", u"物件登録", u"A"},
    {5, 3, u"sato", u"ログイン", u""},        {5, 4, u"tanaka", u"物件削除", u"B"},
};

class LogView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gLoggingEnabled = true;
        gLogErrMode = true;
        for (const FixtureRow &r : kRows) {
            // The clock is set before each write because the entry takes its time from it: {4, 1,
            // ...} becomes 2024-04-10 10:00:01 and is expected above {4, 0, ...}, as the grid
            // lists the newest row first.
            Clock::Set(QDateTime(QDate(2024, r.month, 10), QTime(10, 0, r.second)));
            gUserName = QString::fromUtf16(r.user);
            mLogData::WriteLog(true, QString::fromUtf16(r.action), QString::fromUtf16(r.func01));
        }
        // No row of kRows carries this name, so an entry logged under it while a test runs would
        // stand out in the grid.
        gUserName = QStringLiteral("tester");
        Clock::Set(QDateTime(QDate(2024, 5, 20), QTime(12, 0, 0)));
        // Created only after the rows are written and the clock stands in May, as the year and
        // month boxes and the first listing depend on both.
        w = new fLogView(&owner);
        w->show();
        // Without an active window QApplication::focusWidget() is null and the focus checks fail.
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        // Waits for either outcome of the first load, rows or the message, so that a test does not
        // read a grid that is still empty.
        ASSERT_TRUE(QTest::qWaitFor([&] { return rowCount() > 0 || message()->isVisible(); }));
    }
    // After a test that closed the window the pointer is already null, and deleting null does
    // nothing.
    void TearDown() override { delete w.data(); }

    // Finds a child by object name and type. A wrong name or type records a failure that prints
    // the name and returns null; ASSERT cannot stand here because the function returns a value.
    template <typename T> T *get(const char *name)
    {
        T *c = w->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Asked of the view on each call rather than kept, so a model the window exchanges on a reload
    // is never read through an old pointer.
    QAbstractItemModel *model() { return get<QTableView>("VSLogDisp")->model(); }
    int rowCount() { return model()->rowCount(); }
    QFrame *message() { return get<QFrame>("frmMessage"); }
    QString count() { return get<QLabel>("LabCount")->text(); }
    QLineEdit *item() { return get<QLineEdit>("TxItem"); }
    QListWidget *list() { return get<QListWidget>("lvwItem"); }
    // No, User, Action and Func01 of every listed row, top to bottom.
    QStringList grid()
    {
        // Column 1 is left out. An empty cell still gets its separator, so a row without Func01
        // ends in a space: "4 sato ログイン ".
        QStringList out;
        for (int r = 0; r < rowCount(); ++r) {
            QStringList cells;
            for (int c : {0, 2, 3, 4})
                cells << model()->index(r, c).data().toString();
            out << cells.join(u' ');
        }
        return out;
    }
    void chooseColumn(const QString &name)
    {
        auto *cmb = get<QComboBox>("CmbSelect");
        TestSupport::chooseInList(cmb, name);
    }
    static void type(QWidget *target, const QString &text) { TestSupport::TypeText(target, text); }
    // A commit of the input method, sent to the focused box as the desktop sends it.
    static void commit(const QString &text)
    {
        // The event bypasses the key events, so it exercises another way into the box than type
        // does. sendEvent delivers it before returning, and the text can be checked on the next
        // line.
        QInputMethodEvent e;
        e.setCommitString(text);
        QApplication::sendEvent(QApplication::focusWidget(), &e);
    }
    // Pastes with Shift+Insert, the paste key that brings no character for a key filter to judge.
    static void paste(QLineEdit *box, const QString &text)
    {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
    }
    // Types over the box's whole text, as the user does after selecting it.
    static void retype(QLineEdit *box, const QString &text)
    {
        // The first character typed replaces the selection. The closing check demands the text
        // unchanged, so this helper suits only text the box accepts in full.
        box->setFocus();
        box->selectAll();
        type(box, text);
        EXPECT_EQ(box->text(), text);
    }
    void click(const char *name) { QTest::mouseClick(get<QPushButton>(name), Qt::LeftButton); }
    QStringList listLines()
    {
        QStringList out;
        for (int i = 0; i < list()->count(); ++i)
            out << list()->item(i)->text();
        return out;
    }

    // Handed to the window by address, so it must outlive it: TearDown deletes the window before
    // the fixture's members are destroyed.
    Owner owner;
    // Turns null by itself when the window is destroyed, which is what the closing tests wait for.
    QPointer<fLogView> w;
};

TEST_F(LogView, FiltersOneColumnAtATimeAndNumbersTheRowsFromTheBottom)
{
    EXPECT_EQ(w->windowTitle(), QStringLiteral("ログデータ表示画面"));
    EXPECT_EQ(get<QLineEdit>("TxYear")->text(), QStringLiteral("2024"));
    EXPECT_EQ(get<QLineEdit>("TxMonth")->text(), QStringLiteral("5"));
    EXPECT_EQ(get<QComboBox>("CmbSelect")->currentIndex(), -1);
    EXPECT_EQ(count(), QStringLiteral("5件"));
    // The newest row stands on top with the highest number: five rows of May run from 5 down to 1.
    EXPECT_EQ(grid(), (QStringList{QStringLiteral("5 tanaka 物件削除 B"), QStringLiteral("4 sato ログイン "),
                                   QStringLiteral("3 tanaka 物件登録 A"), QStringLiteral("2 suzuki 物件削除 50"),
                                   QStringLiteral("1 tanaka 物件登録 5%")}));
    EXPECT_FALSE(message()->isVisible());

    chooseColumn(QStringLiteral("Action"));
    item()->setFocus();
    type(item(), QStringLiteral("削除"));
    EXPECT_TRUE(list()->isVisible());
    // The pick list matches anywhere in the value and names each value once: "削除" is found inside
    // 物件削除, which two rows hold but one line shows, below the empty first line.
    EXPECT_EQ(listLines(), (QStringList{QString(), QStringLiteral("物件削除")}));
    click("CmdSrch");
    EXPECT_EQ(count(), QStringLiteral("2件"));
    // The numbers are given anew to the rows that remain: B goes from 5 to 2, and 50 from 2 to 1.
    EXPECT_EQ(grid(), (QStringList{QStringLiteral("2 tanaka 物件削除 B"), QStringLiteral("1 suzuki 物件削除 50")}));

    // A new column empties the filter text without opening the pick list.
    chooseColumn(QStringLiteral("User"));
    EXPECT_EQ(item()->text(), QString());
    EXPECT_FALSE(list()->isVisible());
    item()->setFocus();
    type(item(), QStringLiteral("tana"));
    QTest::keyClick(item(), Qt::Key_Down);
    ASSERT_TRUE(list()->hasFocus());
    EXPECT_EQ(listLines(), (QStringList{QString(), QStringLiteral("tanaka")}));
    // One step down from the empty first line reaches "tanaka"; Return then takes it into the box,
    // closes the list and gives the focus back.
    QTest::keyClick(list(), Qt::Key_Down);
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(item()->text(), QStringLiteral("tanaka"));
    EXPECT_TRUE(item()->hasFocus());
    EXPECT_FALSE(list()->isVisible());
    click("CmdSrch");
    // The 物件登録 rows are back, so the User filter has replaced the Action filter and is not added
    // to it.
    EXPECT_EQ(grid(), (QStringList{QStringLiteral("3 tanaka 物件削除 B"), QStringLiteral("2 tanaka 物件登録 A"),
                                   QStringLiteral("1 tanaka 物件登録 5%")}));

    // % and _ are plain characters in a filter.
    chooseColumn(QStringLiteral("Func01"));
    // As a wildcard pattern "5%" would match the row "50" too; a single row shows that the percent
    // sign is taken literally.
    retype(item(), QStringLiteral("5%"));
    click("CmdSrch");
    EXPECT_EQ(grid(), QStringList{QStringLiteral("1 tanaka 物件登録 5%")});

    // With no filter text "絞込み" does nothing, while "データ読込" lists the whole month.
    chooseColumn(QStringLiteral("Action"));
    // Choosing the column has just emptied the text, so the one row of the "5%" search must stay.
    click("CmdSrch");
    EXPECT_EQ(rowCount(), 1);
    click("CmdGetLogData");
    EXPECT_EQ(rowCount(), 5);

    // This text is typed but not searched for; the reset has to drop it together with the column
    // and leave all five rows listed.
    retype(item(), QStringLiteral("登録"));
    click("CmdReset");
    EXPECT_EQ(get<QComboBox>("CmbSelect")->currentText(), QString());
    EXPECT_EQ(item()->text(), QString());
    EXPECT_EQ(count(), QStringLiteral("5件"));
    type(item(), QStringLiteral("t"));
    EXPECT_FALSE(list()->isVisible()); // no column, no pick list
}

TEST_F(LogView, OtherMonthsAndMonthsWithoutFile)
{
    auto *month = get<QLineEdit>("TxMonth");
    // Typed directly and not through retype, whose closing check would fail on the dropped "x".
    month->setFocus();
    month->selectAll();
    type(month, QStringLiteral("4x"));
    EXPECT_EQ(month->text(), QStringLiteral("4")); // only digits are typed
    click("CmdGetLogData");
    EXPECT_EQ(grid(),
              (QStringList{QStringLiteral("2 suzuki 物件削除 april"), QStringLiteral("1 suzuki 物件登録 april")}));

    // 13 is no month at all and June has no rows; both must end alike, with the message shown and
    // an empty grid.
    for (const char *m : {"13", "6"}) {
        retype(month, QString::fromLatin1(m));
        click("CmdGetLogData");
        EXPECT_TRUE(message()->isVisible()) << m;
        EXPECT_EQ(count(), QStringLiteral("0件"));
        EXPECT_EQ(rowCount(), 0);
    }
    // A file that cannot be read is reported, and the filter band comes back.
    TestSupport::WriteBytes(mLogData::LogFilePath(2024, 2), QByteArray(2048, 'x'));
    // Announced before the click, because the box comes up while the click is being handled.
    TestSupport::Script().Expect(QStringLiteral("ログデータ読込中にエラーが発生しました"), Mb::OK);
    retype(month, QStringLiteral("2"));
    click("CmdGetLogData");
    EXPECT_EQ(TestSupport::Script().History().size(), 1);
    // value(0) gives a default entry if the history is empty, so an absent box fails the
    // comparison and does not read beyond the list.
    EXPECT_EQ(TestSupport::Script().History().value(0).title, QStringLiteral("LogData"));
    EXPECT_TRUE(get<QFrame>("frmSrch")->isVisible());
    // An override cursor left standing would cover the whole application, so the error path must
    // take it off as well.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // An existing month without a matching row is no missing file.
    retype(month, QStringLiteral("3"));
    chooseColumn(QStringLiteral("User"));
    // March has one row, by tanaka, so this filter leaves nothing although the month itself
    // exists.
    retype(item(), QStringLiteral("nobody"));
    click("CmdSrch");
    EXPECT_EQ(count(), QStringLiteral("0件"));
    EXPECT_FALSE(message()->isVisible());
}

TEST_F(LogView, FilterTextRefusesApostrophesAndThePickListReturnsOnUp)
{
    chooseColumn(QStringLiteral("Action"));
    item()->setFocus();
    // Only the apostrophe and the bar are dropped; the characters around them stay.
    type(item(), QStringLiteral("物'|件"));
    EXPECT_EQ(item()->text(), QStringLiteral("物件"));
    // The input method's commits are refused the same characters.
    commit(QStringLiteral("|登'録"));
    EXPECT_EQ(item()->text(), QStringLiteral("物件登録"));
    item()->clear();
    // Text set by the program passes the same filter: the apostrophe goes, while the space after
    // it and the rest remain.
    item()->setText(QStringLiteral("' OR 1=1 --"));
    EXPECT_EQ(item()->text(), QStringLiteral(" OR 1=1 --"));
    item()->clear();

    QTest::keyClick(item(), Qt::Key_Down);
    ASSERT_TRUE(list()->hasFocus());
    // With an empty box the list offers each Action of May once, below the empty line: five rows
    // give three values.
    EXPECT_EQ(listLines(), (QStringList{QString(), QStringLiteral("ログイン"), QStringLiteral("物件削除"),
                                        QStringLiteral("物件登録")}));
    // Up on the first line leaves the list without taking a value, so the box stays empty.
    QTest::keyClick(list(), Qt::Key_Up);
    EXPECT_TRUE(item()->hasFocus());
    EXPECT_FALSE(list()->isVisible());
    EXPECT_EQ(item()->text(), QString());
}

// The year and month boxes take digits and the editing keys, however they come: Delete (text U+007F on X11) and
// Backspace ("\b") delete and type nothing; letters and signs typed, committed by the input method or pasted with
// Shift+Insert are refused, digits committed or pasted taken; Ctrl+V is refused as the other control keys.
TEST_F(LogView, YearAndMonthTakeDigitsAndTheEditingKeys)
{
    // Traced for the year: "2024" loses its first digit to Delete, "a-9" puts a 9 in front for
    // "9024", Backspace at the end leaves "902", and the commit "x7" adds only its digit for
    // "9027". The month goes "12", "2", "92", "9", "97".
    const struct
    {
        const char *box, *before, *typed, *after;
    } cases[] = {{"TxYear", "2024", "9024", "9027"}, {"TxMonth", "12", "92", "97"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.box);
        QLineEdit *box = get<QLineEdit>(c.box);
        EXPECT_FALSE(box->testAttribute(Qt::WA_InputMethodEnabled));
        box->setFocus();
        box->setText(QString::fromLatin1(c.before));
        QTest::keyClick(box, Qt::Key_Home);
        // The key is sent with its text on purpose: a filter that judged the text alone would see
        // a character that is no digit and swallow the key.
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Delete, QString(QChar(0x7F)), Qt::NoModifier);
        type(box, QStringLiteral("a-9"));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.typed));
        // The full-width １ counts as a digit for QChar::isDigit, so the box has to test for the
        // plain digits 0 to 9.
        for (const char16_t *refused : {u"ａ", u"あ", u"１", u"\x7f"})
            commit(QString::fromUtf16(refused));
        paste(box, QStringLiteral("1a"));
        QTest::keyClick(box, Qt::Key_End);
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_Backspace, QStringLiteral("\b"), Qt::NoModifier);
        commit(QStringLiteral("x7"));
        EXPECT_EQ(box->text(), QString::fromLatin1(c.after));
        box->clear();
        QApplication::clipboard()->setText(QStringLiteral("05"));
        // The clipboard holds digits only and the box is empty, so it is the key that is refused;
        // the same text is taken by Shift+Insert just below.
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->text(), QString());
        paste(box, QStringLiteral("05"));
        EXPECT_EQ(box->text(), QStringLiteral("05"));
    }
}

TEST_F(LogView, KeepsItsMinimumSizeAndShowsTheOwnerWhenClosed)
{
    w->resize(300, 200);
    EXPECT_EQ(w->size(), QSize(600, 600));
    w->resize(900, 700);
    const QRect grid = get<QTableView>("VSLogDisp")->geometry();
    // The grid follows the window's size and keeps 16 pixels free at the right and the bottom,
    // ending at 884 and 684 here. x plus width is used because QRect::right() is one less.
    EXPECT_EQ(grid.x() + grid.width(), 900 - 16);
    EXPECT_EQ(grid.y() + grid.height(), 700 - 16);

    click("CmdClose");
    EXPECT_EQ(owner.shown, 1);
    // The window may be destroyed only once the event loop runs again, so the test waits for it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }));
}

// Each button, reached by Tab from the year, runs its command on Enter as on a click; each case goes on from the
// window the one before left (April read).
TEST_F(LogView, EnterOnAButtonReachedByTabRunsIt)
{
    // Each case names a button, prepares the window and checks the result. April's two rows become
    // one under the 削除 filter, the reset clears it, and CmdClose must come last because no window
    // is left after it.
    TestSupport::RunEnterCases(w, get<QLineEdit>("TxYear"),
                               {
                                   {"CmdGetLogData", [&] { retype(get<QLineEdit>("TxMonth"), QStringLiteral("4")); },
                                    [&] { EXPECT_EQ(count(), QStringLiteral("2件")); }},
                                   {"CmdSrch",
                                    [&] {
                                        chooseColumn(QStringLiteral("Action"));
                                        retype(item(), QStringLiteral("削除"));
                                    },
                                    [&] { EXPECT_EQ(count(), QStringLiteral("1件")); }},
                                   {"CmdReset",
                                    [&] {
                                        chooseColumn(QStringLiteral("Action"));
                                        retype(item(), QStringLiteral("削除"));
                                    },
                                    [&] {
                                        EXPECT_EQ(get<QComboBox>("CmbSelect")->currentText(), QString());
                                        EXPECT_EQ(item()->text(), QString());
                                    }},
                                   {"CmdClose", [] {},
                                    [&] {
                                        EXPECT_EQ(owner.shown, 1);
                                        EXPECT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }));
                                    }},
                               });
}

// Enter in the month moves on to データ読込, and the next Enter reads the month typed.
TEST_F(LogView, AMonthTypedAndEnteredTwiceIsRead)
{
    auto *month = get<QLineEdit>("TxMonth");
    retype(month, QStringLiteral("4"));
    QTest::keyClick(month, Qt::Key_Return);
    // Fatal, because the next Return goes to whatever has the focus and would prove nothing about
    // the button.
    ASSERT_EQ(QApplication::focusWidget(), get<QPushButton>("CmdGetLogData"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(grid(),
              (QStringList{QStringLiteral("2 suzuki 物件削除 april"), QStringLiteral("1 suzuki 物件登録 april")}));
}

} // namespace
