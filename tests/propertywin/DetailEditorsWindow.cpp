// The property master's second and third detail pages as a user meets them: year and month boxes, the feature
// grid and its text, room entries, the broker rows with their list and buttons, long texts and document folders.
#include "core/AppContext.h"
#include "core/IniFile.h"
#include "core/Prompt.h"
#include "core/cPrivateProfile.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "property/EstServices.h"
#include "property/cEstSettings.h"
#include "property/support/EstFixture.h"
#include "property/windows/cEstCommands.h"
#include "property/windows/cEstDetailEditors.h"
#include "property/windows/cEstFieldEditors.h"
#include "property/windows/cEstMediaSlots.h"
#include "property/windows/fEstMastEx.h"
#include "propertywin/support/EstWindowTest.h"
#include "support/ShippedMasters.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"
#include "ui/cSingleWindow.h"
#include "ui/cVFCheckGrid.h"
#include "ui/dVFCheckWin2.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using TestSupport::S;
using TestSupport::Script;

namespace {
using EstWinTest::Owner;

// The broker master and the session as recording stand-ins.
struct AgentMaster : IEstAgentMaster, IEstSession
{
    // Each Open call adds one line of the form mode:number:name:flag, the flag as 1 or 0.
    // "1:3:山本オーナー:1" is thus mode 1, broker 3, the owner's name and a true notOwnerPass.
    QStringList opened;
    // Whoever made the latest Open call, null until then. A test calls Check_Agent_Status on it to
    // play the moment the user comes back from the broker master. Not owned here.
    IAgentMastCaller *caller = nullptr;
    // Counts the password questions, so a test can tell a second question from a remembered
    // answer.
    int passwordAsked = 0;
    // Opens no window. It keeps the caller and writes down the arguments, which is how the tests
    // see which broker was asked for.
    qint32 Open(IAgentMastCaller *c, qint32, int mode, const QString &number, const QString &name,
                bool notOwnerPass) override
    {
        caller = c;
        opened << QStringLiteral("%1:%2:%3:%4").arg(mode).arg(number, name).arg(notOwnerPass);
        // One fixed handle for every call. It is positive, which AgentWindows::FindAgentMaster
        // further down takes as the sign of an open broker master.
        return 77;
    }
    // Authority is granted without condition, so a refusal in a test can't come from here.
    bool CheckFormAccessAuthority() override { return true; }
    int ShowPasswordInput(int) override
    {
        ++passwordAsked;
        // The owner test counts on this value letting the user through: after it the broker master
        // is opened on the owner.
        return -1;
    }
};

// Each test stores its rows first, opens a real fEstMastEx on them, acts through focus, keys and
// clicks, and then compares the widgets with the form state, the message script or the database.
// Form().SetText changes the state alone, so tests that use it call Refresh() before they click.
class EstDetailEditorsWindow : public EstWinTest::Fixture
{
protected:
    // Handed to ShowSingle for each window of the test, so it lives as long as the fixture.
    Owner owner;

    void SetUp() override
    {
        Fixture::SetUp();
        // The shipped master rows have to go, because the tests insert their own feature and
        // broker numbers from 1 up and compare whole lists. It comes after the base SetUp, whose
        // db it uses.
        TestSupport::ClearShippedMasters(db);
    }

    // A one-property window on a stored property of the kind, with a column set first when given.
    fEstMastEx *Open(int kind, qint32 no = 7, const QString &column = QString(), const QVariant &value = QVariant())
    {
        // The row must exist before the UPDATE below, which would otherwise match nothing and
        // leave the window with the default value.
        StoreProperty(no, kind);
        // A column name can't be bound as a parameter, so it is put into the statement's text,
        // while the value and the number are bound. Pass literal column names only.
        if (!column.isEmpty())
            db.Execute(QStringLiteral("UPDATE B_物件 SET %1=? WHERE 物件番号=?").arg(column), {value, no});
        auto *w = new fEstMastEx;
        // EXPECT and not ASSERT: the ASSERT macros return without a value and so don't compile in
        // a function that returns the window. After a failure here the test still runs on.
        EXPECT_NE(w->ShowSingle(no, false, &owner), -1);
        // Focus changes reach QApplication::focusWidget() only through an active window, and
        // nearly all tests here compare that. A test with two windows has to call this again when
        // it goes back to the first.
        QApplication::setActiveWindow(w);
        return w;
    }
    static QLineEdit *Box(fEstMastEx *w, const QString &name) { return w->Widgets().As<QLineEdit>(name); }
    // The last message shown; none fails the comparison instead of the test program.
    static QString LastText()
    {
        const auto texts = Script().Texts();
        return texts.isEmpty() ? QString() : texts.last();
    }
    // The event pass lets work queued by the focus change finish. For a field served by the shared
    // drop-down the focus then sits in the drop-down and not in the box passed in, so keys must go
    // to QApplication::focusWidget().
    static void Focus(QWidget *box)
    {
        box->setFocus();
        QCoreApplication::processEvents();
    }
    static void Click(fEstMastEx *w, const QString &button) { EstWinTest::ClickButton(w, button); }
    // Stores one broker. Kind 5 is an owner in these tests, 1 and 2 are ordinary brokers. Fax,
    // mail and mobile number are the same for all, and the pick test looks for that "090" to see
    // that a whole row was filled.
    void Agent(int no, int kind, const char *name, const char *tel, const char *url = "")
    {
        db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者Tel, 業者Fax, 業者Email, 携帯電話, URL) "
                     "VALUES (?, ?, ?, ?, 'f', 'e@x.jp', '090', ?)"),
                   {no, kind, S(name), S(tel), S(url)});
    }
    // One column of the top-level rows, the blank first row included, so expected lists begin with
    // an empty string. It reads the items whether or not the list is on screen.
    static QStringList Rows(QTreeWidget *list, int column)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->text(column);
        return out;
    }
};
} // namespace

// The drop-down serves as the editor of the year box: Return either writes the converted year into
// the box or raises a message and keeps the editor where it is. The cases run on one window, so
// each starts from what the one before left.
TEST_F(EstDetailEditorsWindow, BuildingYearTakesEraYearsAndOffersFiftyYears)
{
    fEstMastEx *w = Open(0);
    auto *drop = w->Widgets().As<QComboBox>(S("cmbDropDown"));
    Focus(Box(w, S("txtTikuY")));
    ASSERT_TRUE(drop->isVisible());
    // A blank first, then 2034 down to 1985 with 2019 twice.
    ASSERT_EQ(drop->count(), 52);
    // Row 0 is the blank, so the years fill rows 1 to 51: 2034 back to 1985 is 50 years, and 2019
    // adds one more as both R01 and H31. With R01 as 2019, 2034 is R16.
    EXPECT_EQ(drop->itemText(1), S("R16  | 2034"));
    EXPECT_EQ(drop->itemText(51), S("S60  | 1985"));
    // R01 stands directly above H31. A missing entry gives -1 and fails as well: without R01 the
    // left side is 0, the blank's row, and without H31 the right side is -1.
    EXPECT_EQ(drop->findText(S("R01  | 2019")) + 1, drop->findText(S("H31  | 2019")));

    // Either value or message is set. A null message marks a year that is accepted, and the loop
    // branches on that.
    struct Case
    {
        const char *typed, *value, *message, *title;
    };
    // The first three are years in which the era changed, and they take the new era: 1989 becomes
    // H01 and not S64. "h8" is padded to two digits. 1900 is a number too early to convert, while
    // A5 fails as a date because of its letter, so their messages differ.
    const Case cases[] = {
        {"1989", "H01", nullptr, nullptr},
        {"2019", "R01", nullptr, nullptr},
        {"1926", "S01", nullptr, nullptr},
        {"h8", "H08", nullptr, nullptr},
        {"1900", nullptr,
         "和暦に変換できません。\r\n\r\n西暦で入力した場合は1926以降の年を入力してください。\r\n和暦で入力した場合は有"
         "効な"
         "元号を入力してください。",
         "和暦変換エラー"},
        {"A5", nullptr, "入力した文字が日付として認識できません\r\nH17 のように、元号を先頭に付けてください。",
         "入力エラー"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        drop = w->Widgets().As<QComboBox>(S("cmbDropDown"));
        // After a refusal the editor already stands over the box, so the focus is set only when it
        // has gone elsewhere.
        if (w->FieldEditors().GetDropDownTarget() != Box(w, S("txtTikuY")))
            Focus(Box(w, S("txtTikuY")));
        ASSERT_TRUE(drop->isVisible());
        // Taken before each try so a refusal can be shown to change nothing. 1900 and A5 both
        // follow "h8", so the year kept there is H08.
        const QString before = w->Form().Text(S("txtTikuY"));
        // Without this the keys would be added to whatever the editor holds for the current year.
        drop->setEditText(QString());
        // Accepted input and input that starts with a digit is typed key by key. Of the cases only
        // A5 takes the other branch.
        if (c.message == nullptr || QString(S(c.typed)).at(0).isDigit())
            QTest::keyClicks(drop, S(c.typed)); // typed: a small h becomes H
        else
            drop->setEditText(S(c.typed)); // pasted: past the key filter
        // The answer has to be in the script before Return, because the message comes up while
        // that key is being handled.
        if (c.message)
            Script().Expect(S(c.title), Mb::OK);
        QTest::keyClick(drop, Qt::Key_Return);
        QCoreApplication::processEvents();
        if (c.message) {
            EXPECT_EQ(LastText(), S(c.message));
            // The editor stays over the refused year.
            EXPECT_EQ(w->FieldEditors().GetDropDownTarget(), Box(w, S("txtTikuY")));
            EXPECT_EQ(QApplication::focusWidget(), drop);
            EXPECT_EQ(w->Form().Text(S("txtTikuY")), before);
        } else {
            EXPECT_EQ(w->Form().Text(S("txtTikuY")), S(c.value));
        }
    }
}

// The same drop-down works by other rules over other boxes: the lease year turns an era year into
// a Western one, the reverse of the building year, and the month is padded and limited to 12.
TEST_F(EstDetailEditorsWindow, LeaseYearAndMonthBoxes)
{
    fEstMastEx *w = Open(0);
    auto *drop = w->Widgets().As<QComboBox>(S("cmbDropDown"));
    // Puts the text into the drop-down over the box and confirms it with Return. setEditText skips
    // the key filter, so what is tested is the check made on Return.
    auto take = [&](const char *box, const char *typed) {
        Focus(Box(w, S(box)));
        EXPECT_TRUE(drop->isVisible()) << box;
        drop->setEditText(S(typed));
        QTest::keyClick(drop, Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    // H01 is 1989, so H30 is 1988 + 30 = 2018.
    take("txtLimitY", "H30");
    EXPECT_EQ(w->Form().Text(S("txtLimitY")), S("2018"));
    take("txtTikuM", "9");
    EXPECT_EQ(w->Form().Text(S("txtTikuM")), S("09"));
    Script().Expect(S("入力エラー"), Mb::OK);
    // 14 is over the limit of 12. The drop-down stays up over the refused month, as it does for a
    // refused year.
    take("txtTikuM", "14");
    EXPECT_EQ(LastText(), S("12 以下の数字を入力してください。"));
    EXPECT_TRUE(drop->isVisible());
}

// Checking an item adds its name to 特色 unless an entry already starts with it, and unchecking
// takes out the entry that starts with it. A new name goes behind the entry the caret stands in,
// or to the end when no caret was placed.
TEST_F(EstDetailEditorsWindow, FeatureChecksEditTheFeatureTextWhereTheCaretStands)
{
    for (const auto &[order, name] : {std::pair{1, "駅近"}, std::pair{2, "角地"}, std::pair{3, "南向き"}})
        db.Execute(S("INSERT INTO 特色マスタ (種別番号, 特色No, 特色名称, 表示順番) VALUES (3, ?, ?, ?)"),
                   {order, S(name), order});
    fEstMastEx *w = Open(3, 7, S("特色"), S("角地（南東）"));
    cVFCheckGrid &grid = w->FeatureGrid();
    QLineEdit *text = Box(w, S("txtTokusyoku"));
    // NameCellOf gives the cell of the item's name, with a negative row for an unknown key. The
    // check box sits one column to its left, hence the minus 1. A failed ASSERT leaves only this
    // lambda, and the test goes on.
    auto toggle = [&](const char *key) {
        const auto cell = grid.NameCellOf(S(key));
        ASSERT_GE(cell.first, 0) << key;
        grid.ToggleItem(cell.first, cell.second - 1);
        QCoreApplication::processEvents();
    };
    EXPECT_EQ(text->text(), S("角地（南東）"));
    toggle("2");
    // 角地 gets checked, but the text already has an entry that begins with it, so no second one is
    // added.
    EXPECT_EQ(text->text(), S("角地（南東）"));
    // The full code has 200 places, one digit for each item: 3 written out here and 197 zeros.
    // Item 2 is the second digit.
    EXPECT_EQ(grid.CheckCode(), S("010") + QString(197, QLatin1Char('0')));
    toggle("1");
    EXPECT_EQ(text->text(), S("角地（南東）、駅近"));
    // The caret placed at 2 by the user: the next name goes behind the entry it stands in.
    Focus(text);
    // The caret is set to 3 and moved by a real key press to 2, inside 角地（南東）, which is six
    // characters long. The next name therefore lands between that entry and 駅近.
    text->setCursorPosition(3);
    QTest::keyClick(text, Qt::Key_Left);
    toggle("3");
    EXPECT_EQ(text->text(), S("角地（南東）、南向き、駅近"));
    // The whole entry goes, with the （南東） the user had added to the name, and so does its
    // separator.
    toggle("2");
    EXPECT_EQ(text->text(), S("南向き、駅近"));
    EXPECT_EQ(w->Form().Text(S("txtTokusyoku")), S("南向き、駅近"));

    // The count is asked as the special-selection list's is, with the slots' redraw pass stopped meanwhile.
    auto *media = dynamic_cast<cEstMediaSlots *>(w->MediaSlots());
    ASSERT_TRUE(media);
    // The timer has to run beforehand, or finding it stopped while the dialog is up would prove
    // nothing.
    media->SetTimerEnabled(true);
    bool passStopped = false;
    // Registered ahead of the click, because the click returns only when the dialog has been dealt
    // with. The steps inside run while it is on screen.
    TestSupport::whenShown(S("dColumnsSet"), [&](QWidget *d) {
        passStopped = !media->TimerActive();
        auto *noWrap = d->findChild<QCheckBox *>(S("Check1"));
        if (noWrap->isChecked())
            TestSupport::tick(noWrap);
        auto *count = d->findChild<QLineEdit *>(S("Text1"));
        // Selecting everything makes the typed 4 replace the old count; otherwise it would be
        // joined to it.
        count->selectAll();
        QTest::keyClicks(count, S("4"));
        TestSupport::click(d, "cmdOk");
    });
    Click(w, S("pbTokusyoku(0)"));
    EXPECT_TRUE(passStopped);
    EXPECT_TRUE(media->TimerActive());
    EXPECT_EQ(grid.ColumnCount(), 4);
    // The count is read back from the settings file too, since the grid alone would not show that
    // it was stored.
    cPrivateProfile ini;
    ini.SetFileName(cEstSettingsPaths::Current().SysDat);
    ini.SetSectionName(S("CheckCols-1"));
    ini.SetKeyName(S("Tokusyoku3"));
    EXPECT_EQ(ini.GetString(), S("4"));
}

// One button does two things depending on the grid: with something checked it asks and then
// clears, with nothing checked it checks all. The undo button is enabled only between a clearing
// and its undo.
TEST_F(EstDetailEditorsWindow, FeatureClearAllAsksAndUndoPutsBackAPartlyCheckedGrid)
{
    for (const auto &[order, name] : {std::pair{1, "駅近"}, std::pair{2, "角地"}})
        db.Execute(S("INSERT INTO 特色マスタ (種別番号, 特色No, 特色名称, 表示順番) VALUES (3, ?, ?, ?)"),
                   {order, S(name), order});
    // The stored code has 200 places: item 1 checked, item 2 not, the remaining 198 zero. A partly
    // checked grid shows that undo restores the old pattern and not simply all or nothing.
    fEstMastEx *w = Open(3, 7, S("特色コード"), S("10") + QString(198, QLatin1Char('0')));
    cVFCheckGrid &grid = w->FeatureGrid();
    // Only the code column was stored, so the text is set by hand: one feature name and one free
    // note, to see which of them the clearing takes out.
    Box(w, S("txtTokusyoku"))->setText(S("駅近、メモ"));
    // Answered No, the grid keeps its checks.
    Script().Expect(S("特色一括クリア"), Mb::No);
    Click(w, S("pbTokusyoku(2)"));
    EXPECT_EQ(grid.ShortCheckCode(), S("10"));
    Script().Expect(S("特色一括クリア"), Mb::Yes);
    Click(w, S("pbTokusyoku(2)"));
    EXPECT_EQ(grid.ShortCheckCode(), S("00"));
    // The clearing takes out the names of the checked items and leaves what the user wrote. Undo
    // brings back the text as well as the checks.
    EXPECT_EQ(w->Form().Text(S("txtTokusyoku")), S("メモ"));
    EXPECT_TRUE(w->Form().C(S("pbTokusyoku(3)")).Enabled);
    Click(w, S("pbTokusyoku(3)"));
    EXPECT_EQ(grid.ShortCheckCode(), S("10"));
    EXPECT_EQ(w->Form().Text(S("txtTokusyoku")), S("駅近、メモ"));
    EXPECT_FALSE(w->Form().C(S("pbTokusyoku(3)")).Enabled);
    // Nothing checked: check all, without a question.
    grid.SetCheckCode(QString());
    // No answer is queued in the script here, as none should be needed.
    Click(w, S("pbTokusyoku(2)"));
    EXPECT_EQ(grid.ShortCheckCode(), S("11"));
}

// The same steps by the mouse on the buttons themselves: the undo button is offered after the clearing and
// withdrawn after the undo.
TEST_F(EstDetailEditorsWindow, FeatureClearAndUndoByTheMouse)
{
    for (const auto &[order, name] : {std::pair{1, "駅近"}, std::pair{2, "角地"}})
        db.Execute(S("INSERT INTO 特色マスタ (種別番号, 特色No, 特色名称, 表示順番) VALUES (3, ?, ?, ?)"),
                   {order, S(name), order});
    fEstMastEx *w = Open(3, 7, S("特色コード"), S("10") + QString(198, QLatin1Char('0')));
    auto *clear = w->Widgets().As<QPushButton>(S("pbTokusyoku(2)"));
    auto *undo = w->Widgets().As<QPushButton>(S("pbTokusyoku(3)"));
    // A mouse click needs the button on screen, so the page ribbons are tried in turn until its
    // page is in front.
    for (int page = 0; page < 3 && !clear->isVisible(); ++page)
        QTest::mouseClick(w->Widgets().W(S("rbnSelect(%1)").arg(page)), Qt::LeftButton);
    ASSERT_TRUE(clear->isVisible());
    Box(w, S("txtTokusyoku"))->setText(S("駅近、メモ"));
    EXPECT_FALSE(undo->isEnabled());
    // The enlarged window of the grid, whose back button follows the grid's.
    Click(w, S("pbTokusyoku(1)"));
    ASSERT_TRUE(cSingleWindow<dVFCheckWin2>::IsLoaded());
    dVFCheckWin2 &enlarged = cSingleWindow<dVFCheckWin2>::Get();
    EXPECT_EQ(enlarged.SourceCheckGrid(), &w->FeatureGrid());
    EXPECT_TRUE(enlarged.windowTitle().startsWith(S("特色")));
    // The enlarged window leaves the main one usable, and the button that opened it stays enabled.
    EXPECT_TRUE(w->Widgets().W(S("pbTokusyoku(1)"))->isEnabled());
    auto *enlargedBack = enlarged.findChild<QPushButton *>(S("pbBack"));
    ASSERT_NE(enlargedBack, nullptr);
    // The enlarged window may have become the active one, while the next clicks and messages
    // belong to the property window.
    QApplication::setActiveWindow(w);
    Script().Expect(S("特色一括クリア"), Mb::Yes);
    QTest::mouseClick(clear, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->FeatureGrid().ShortCheckCode(), S("00"));
    EXPECT_EQ(w->Form().Text(S("txtTokusyoku")), S("メモ"));
    ASSERT_TRUE(undo->isEnabled());
    // Both undo buttons are checked together, here and after the undo: the enlarged window must
    // follow a change made in the main window.
    EXPECT_TRUE(enlargedBack->isEnabled());
    QTest::mouseClick(undo, Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->FeatureGrid().ShortCheckCode(), S("10"));
    EXPECT_EQ(w->Form().Text(S("txtTokusyoku")), S("駅近、メモ"));
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(enlargedBack->isEnabled());
    // The enlarged window is reached through static calls and not through w, so the test closes it
    // itself.
    enlarged.close();
}

// 追加 builds an entry from four inputs, (floor + unit) + type + size, and puts it where the caret
// stands in 詳細; 削除 drops the last entry.
TEST_F(EstDetailEditorsWindow, RoomEntriesFollowTheCaretAndTheLastOneComesOff)
{
    fEstMastEx *w = Open(0, 7, S("間取詳細"), S("和6"));
    cEstFormState &f = w->Form();
    QLineEdit *detail = Box(w, S("txtSyousai"));
    ASSERT_EQ(detail->text(), S("和6"));
    // The inputs are written to the form state, and Refresh() carries them to the widgets before
    // the click, so no key filter or drop-down takes part here.
    auto room = [&](const char *floor, const char *unit, const char *type, const char *size) {
        f.SetText(S("txtHeyaKai"), S(floor));
        f.SetText(S("cmbHeyaKai"), S(unit));
        f.SetText(S("cmbHeyaType"), S(type));
        f.SetText(S("txtHeyaSize"), S(size));
        w->Refresh();
        Click(w, S("pbMadoSet"));
    };
    room("B1", "Ｆ", "LDK", "12.5");
    EXPECT_EQ(f.Text(S("txtSyousai")), S("和6、(B1Ｆ)LDK12.5"));
    // The focus goes to the room type, ready for the next room.
    EXPECT_EQ(QApplication::focusWidget(), w->Widgets().W(S("cmbHeyaType")));
    // A click at the start of 詳細 puts the next entry first.
    Focus(detail);
    // A click one pixel from the left edge puts the caret at 0, which the line below makes sure of
    // before the room is added.
    QTest::mouseClick(detail, Qt::LeftButton, {}, QPoint(1, detail->height() / 2));
    ASSERT_EQ(detail->cursorPosition(), 0);
    // Without a floor the whole bracket is left out, although a unit is still set: 洋8 and not
    // (Ｆ)洋8.
    room("", "Ｆ", "洋", "8");
    EXPECT_EQ(f.Text(S("txtSyousai")), S("洋8、和6、(B1Ｆ)LDK12.5"));

    Script().Expect(S("間取詳細設定"), Mb::OK);
    // Floor and size don't make a room without a type: the message comes and 詳細 stays as it was.
    room("2", "階", "", "6");
    EXPECT_EQ(LastText(), S("部屋タイプが未設定です。"));
    EXPECT_EQ(f.Text(S("txtSyousai")), S("洋8、和6、(B1Ｆ)LDK12.5"));

    // In the first text only what follows the 、 is taken off, and the comma entry before it stays
    // whole. A single entry leaves an empty text.
    for (const auto &[before, after] : {std::pair{"和6,洋4.5、DK8", "和6,洋4.5"}, std::pair{"洋8", ""}}) {
        f.SetText(S("txtSyousai"), S(before));
        w->Refresh();
        Click(w, S("pbMadoClr"));
        EXPECT_EQ(f.Text(S("txtSyousai")), S(after)) << before;
    }
}

// The room inputs as the user fills them: the floor and size typed into the drop-down, unit and type picked with
// the keys, 追加 and 削除 clicked with the mouse; the caret placed by a click decides where the room goes.
TEST_F(EstDetailEditorsWindow, RoomEntryTypedAndPickedByTheUserGoesWhereTheCaretStands)
{
    fEstMastEx *w = Open(0, 7, S("間取詳細"), S("和6、洋4.5"));
    QLineEdit *detail = Box(w, S("txtSyousai"));
    auto *unit = w->Widgets().As<QComboBox>(S("cmbHeyaKai"));
    auto *type = w->Widgets().As<QComboBox>(S("cmbHeyaType"));
    QWidget *add = w->Widgets().W(S("pbMadoSet"));
    // Focusing these boxes brings up the drop-down over them, so the keys are sent to the widget
    // that has the focus then.
    auto typeInto = [&](const char *box, const char *keys) {
        Focus(Box(w, S(box)));
        QTest::keyClicks(QApplication::focusWidget(), S(keys)); // the drop-down standing over the box
    };
    // Counts from the current choice. The type therefore moves on from 洋 with a 1 further down and
    // doesn't start again from the top.
    auto pick = [&](QComboBox *combo, int downs) {
        Focus(combo);
        TestSupport::chooseWithKeys(combo, combo->currentIndex() + downs);
    };
    typeInto("txtHeyaKai", "2");
    pick(unit, 2);
    pick(type, 2);
    typeInto("txtHeyaSize", "6");
    // Clicked straight from the size's drop-down: the typed size comes with the room.
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_EQ(detail->text(), S("和6、洋4.5、(2階)洋6"));
    EXPECT_EQ(QApplication::focusWidget(), type);

    // A click into the first room puts the next one right after it; the room inputs kept their values.
    QTest::mouseClick(detail, Qt::LeftButton, {},
                      QPoint(4 + detail->fontMetrics().horizontalAdvance(S("和")), detail->height() / 2));
    // The click lies 4 pixels past the width of 和, inside 和6. A caret at 0 would put the room in
    // front and make the next comparison fail for the wrong reason.
    ASSERT_GT(detail->cursorPosition(), 0);
    pick(type, 1);
    QTest::mouseClick(add, Qt::LeftButton);
    // Only the type was changed, to K, so floor 2階 and size 6 come from the room before.
    EXPECT_EQ(detail->text(), S("和6、(2階)K6、洋4.5、(2階)洋6"));
    EXPECT_EQ(w->Form().Text(S("txtSyousai")), detail->text());

    QTest::mouseClick(w->Widgets().W(S("pbMadoClr")), Qt::LeftButton);
    // 削除 goes by the end of the text and not by the caret: the last room, (2階)洋6, comes off
    // although the caret was placed in the first.
    EXPECT_EQ(detail->text(), S("和6、(2階)K6、洋4.5"));
    EXPECT_EQ(QApplication::focusWidget(), type);
}

// 管理会社's list by the keys and the mouse: Down opens it even when nothing matches, Esc and Up on the first row give
// the box back, Enter and a double click choose.
TEST_F(EstDetailEditorsWindow, ManagementCompanyListChoiceByTheKeysAndTheMouse)
{
    // The suggestions are drawn from the companies stored with other properties, so two of them
    // are needed before the window opens.
    db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 管理会社) VALUES (21, 1, '東都管理'), (22, 1, '西都管理')"));
    fEstMastEx *w = Open(1);
    auto *list = w->Widgets().As<QTreeWidget>(S("lvwKanri"));
    QLineEdit *corp = Box(w, S("txtKanriCorp"));
    ASSERT_TRUE(corp->isVisible());
    Focus(corp);
    // Typing something that matches nothing opens no list; only Down does, and then with the blank
    // row alone.
    QTest::keyClicks(corp, S("zz"));
    EXPECT_FALSE(list->isVisible());
    QTest::keyClick(corp, Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), list);
    EXPECT_EQ(list->topLevelItemCount(), 1);
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), corp);

    corp->clear();
    QTest::keyClick(corp, Qt::Key_Down);
    ASSERT_EQ(Rows(list, 0), (QStringList{QString(), S("西都管理"), S("東都管理")})); // in the office's code order
    // Down from the box put the focus on the blank row 0, so two more presses reach row 2, 東都管理.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(w->Form().Text(S("txtKanriCorp")), S("東都管理"));
    EXPECT_EQ(QApplication::focusWidget(), corp);
    // The caret stands behind the four characters of the chosen name.
    EXPECT_EQ(corp->cursorPosition(), 4);
    EXPECT_FALSE(list->isVisible()); // the written name opens no list

    // The empty first row, double-clicked, empties the box.
    QTest::keyClick(corp, Qt::Key_Down);
    QCoreApplication::processEvents();
    const QPoint first = list->visualItemRect(list->topLevelItem(0)).center();
    // A real double click starts with a single one, so both are sent. The position is taken from
    // the first row's rectangle, in viewport coordinates.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, first);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, first);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Form().Text(S("txtKanriCorp")), QString());
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), corp);
    // The first window is closed and its closing worked off before the switch is changed, so the
    // next window meets the new setting from its start.
    w->close();
    EstWinTest::Settle();

    // With the computer's switch off the list never shows, typed or asked for with Down.
    IniFile::WriteString(cEstSettingsPaths::Current().SysEnv, S("AutoComplete"), S("Kanri"), S("0"));
    auto *off = new fEstMastEx;
    ASSERT_NE(off->ShowSingle(7, false, &owner), -1);
    QApplication::setActiveWindow(off);
    QLineEdit *box = Box(off, S("txtKanriCorp"));
    Focus(box);
    box->insert(S("都")); // as the input method hands it over
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_FALSE(off->Widgets().W(S("lvwKanri"))->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), box);
}

// Each column searches by its own content, leaves owners out and takes % literally. The list
// always stands under the row's name box, and a pick fills the whole row.
TEST_F(EstDetailEditorsWindow, BrokerListFollowsTheTypedColumnWithoutOwners)
{
    // The brokers are chosen to tell the rules apart: number 3 is an owner with an 03 number,
    // number 4 has a % in its name, and number 5 has 03 in the number but not at its start.
    Agent(1, 1, "山田不動産", "03-1111", "www.yamada.jp");
    Agent(2, 2, "青山ハウス", "03-0001");
    Agent(3, 5, "山本オーナー", "03-0500");
    Agent(4, 1, "50%商事", "06-1234");
    Agent(5, 1, "大阪商事", "06-0003");
    fEstMastEx *w = Open(0);
    auto *list = w->Widgets().As<QTreeWidget>(S("lvwGyousya"));
    QLineEdit *tel = Box(w, S("txtGyouTel(1)"));
    Focus(tel);
    QTest::keyClicks(tel, S("03"));
    ASSERT_TRUE(list->isVisible());
    // 06-0003 contains 03 but doesn't begin with it, so numbers are matched from the start.
    // 03-0500 fits and is missing because it is an owner's. The rest is sorted by number.
    EXPECT_EQ(Rows(list, 1), (QStringList{QString(), S("03-0001"), S("03-1111")}));
    // The typing was in the Tel box, yet the list lines up with the name box of the same row,
    // where its first column belongs.
    EXPECT_EQ(list->x(), Box(w, S("txtGyousya(1)"))->mapTo(w, QPoint(0, 0)).x());
    // The name and number columns are as wide as the boxes they fill, so they can be read before the pick.
    auto leftOf = [&](const char *box) { return Box(w, S(box))->mapTo(w, QPoint(0, 0)).x(); };
    // The expected width is the distance between the left edges of two neighbouring boxes. The
    // lower bound after it catches boxes that have no proper position yet, where both sides could
    // be equally small.
    EXPECT_EQ(list->columnWidth(0), leftOf("txtGyouTel(0)") - leftOf("txtGyousya(0)"));
    EXPECT_GT(list->columnWidth(0), 100);
    EXPECT_EQ(list->columnWidth(1), leftOf("txtGyouFax(0)") - leftOf("txtGyouTel(0)"));
    EXPECT_GT(list->columnWidth(1), 60);

    QLineEdit *name = Box(w, S("txtGyousya(1)"));
    Focus(name);
    QTest::keyClicks(name, S("%"));
    // As a wildcard, % would list all the brokers. Here only the name that has the character is
    // offered.
    EXPECT_EQ(Rows(list, 0), (QStringList{QString(), S("50%商事")}));
    QTest::keyClicks(name, S("x"));
    // "%x" fits no name, so the open list is taken away again.
    EXPECT_FALSE(list->isVisible());

    // Down opens the list and takes the focus into it; a pick fills the row and its home-page tip.
    name->clear();
    name->insert(S("山田")); // what an input method commits
    QTest::keyClick(name, Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), list);
    // The focus is on the blank row first; one Down reaches 山田不動産, the only match for 山田.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Form().Text(S("txtGyousya(1)")), S("山田不動産"));
    EXPECT_EQ(w->Form().Text(S("txtGyouKeitaiTel(1)")), S("090"));
    EXPECT_EQ(w->Widgets().W(S("pbURL(1)"))->toolTip(), S("www.yamada.jp"));
    EXPECT_EQ(QApplication::focusWidget(), name);
    // The caret stands behind the five characters of the name.
    EXPECT_EQ(name->cursorPosition(), 5);

    // The blank first row empties the row and its tip.
    QTest::keyClick(name, Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), list);
    // Return straight after Down takes the blank row, which is a choice like any other: all five
    // boxes of the row are emptied.
    QTest::keyClick(list, Qt::Key_Return);
    QCoreApplication::processEvents();
    for (const char *box :
         {"txtGyousya(1)", "txtGyouTel(1)", "txtGyouFax(1)", "txtGyouEmail(1)", "txtGyouKeitaiTel(1)"})
        EXPECT_EQ(w->Form().Text(S(box)), QString()) << box;
    EXPECT_EQ(w->Widgets().W(S("pbURL(1)"))->toolTip(), QString());
}

// The password is asked once for a window. After it the list offers owners, and a second 詳細 on an
// owner opens without a question.
TEST_F(EstDetailEditorsWindow, OwnersAppearOnlyAfterTheOwnerPasswordOfThisWindow)
{
    AgentMaster master;
    // One object plays both services. EstNeighbours() keeps plain addresses, so master has to stay
    // in scope as long as the window may call it.
    EstNeighbours().agentMaster = &master;
    EstNeighbours().session = &master;
    Agent(3, 5, "山本オーナー", "03-0500");
    Agent(1, 1, "山田不動産", "03-1111");
    fEstMastEx *w = Open(0);
    auto *list = w->Widgets().As<QTreeWidget>(S("lvwGyousya"));
    QLineEdit *name = Box(w, S("txtGyousya(2)"));
    Focus(name);
    name->insert(S("山"));
    // 山 also fits 山本オーナー, who is held back until the password has been given.
    EXPECT_EQ(Rows(list, 0), (QStringList{QString(), S("山田不動産")}));

    w->Form().SetText(S("txtGyousya(2)"), S("山本オーナー"));
    w->Form().SetText(S("txtGyouTel(2)"), S("03-0500"));
    w->Refresh();
    Script().Expect(S("業者表示"), Mb::OK);
    Click(w, S("pbDisp(2)"));
    // The password question comes before the broker master opens on an owner.
    EXPECT_EQ(master.passwordAsked, 1);
    EXPECT_EQ(master.opened, QStringList{S("1:3:山本オーナー:1")});
    // The property window hides while the broker master is open, and comes back when the caller's
    // Check_Agent_Status runs.
    EXPECT_FALSE(w->isVisible());

    // Back from the broker master with a new Tel; the list now offers owners too.
    db.Execute(S("UPDATE 業者マスタ SET 業者Tel='03-0555' WHERE 業者No=3"));
    // Plays the return from the broker master. The window shows itself again and reads the
    // broker's current Tel into the row.
    master.caller->Check_Agent_Status();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Form().Text(S("txtGyouTel(2)")), S("03-0555"));
    Focus(name);
    name->clear();
    name->insert(S("山"));
    EXPECT_TRUE(Rows(list, 0).contains(S("山本オーナー")));
    // The box held only the search text 山. Together with the new Tel, still in its own box, the
    // full name identifies the owner again.
    w->Form().SetText(S("txtGyousya(2)"), S("山本オーナー"));
    w->Refresh();
    Click(w, S("pbDisp(2)"));
    // The count is unchanged although the broker master was opened a second time.
    EXPECT_EQ(master.passwordAsked, 1);
    EXPECT_EQ(master.opened.size(), 2);
}

// The home-page button finds the row's broker by name and Tel and opens its URL; the detail button
// needs the broker master, and does nothing while there is none.
TEST_F(EstDetailEditorsWindow, DetailAndHomePageButtons)
{
    Agent(1, 1, "山田不動産", "03-1111", "www.yamada.jp");
    Agent(2, 1, "危険商事", "03-2222", "javascript:alert(1)");
    QStringList opened;
    // Takes the place of the real call, so addresses are collected and no browser starts.
    EstNeighbours().OpenWebAddress = [&](const QString &url) { opened << url; };
    fEstMastEx *w = Open(0);
    // Without the broker master 詳細 does nothing.
    Click(w, S("pbDisp(0)"));
    EXPECT_TRUE(Script().Texts().isEmpty());

    // Fills the first row and presses its home-page button at once.
    auto row = [&](const char *name, const char *tel) {
        w->Form().SetText(S("txtGyousya(0)"), S(name));
        w->Form().SetText(S("txtGyouTel(0)"), S(tel));
        w->Refresh();
        Click(w, S("pbURL(0)"));
    };
    row("山田不動産", "03-1111");
    EXPECT_EQ(opened, QStringList{S("http://www.yamada.jp")});
    Script().Expect(S("業者ホームページ表示エラー"), Mb::OK);
    // The broker is found, but an address with this scheme is not opened: the message is the same
    // as for a missing broker or URL.
    row("危険商事", "03-2222");
    EXPECT_EQ(LastText(), S("業者情報が業者マスタに登録されていないかURLが未設定のため、ホームページを開けません。"));
    Script().Expect(S("業者ホームページ表示エラー"), Mb::OK);
    row("", "");
    EXPECT_EQ(LastText(), S("業者情報が入力されていません。"));
    // Of the three tries only the first opened an address.
    EXPECT_EQ(opened.size(), 1);

    // 詳細 opens the broker master on the row's broker.
    AgentMaster master;
    EstNeighbours().agentMaster = &master;
    w->Form().SetText(S("txtGyousya(0)"), S("山田不動産"));
    w->Form().SetText(S("txtGyouTel(0)"), S("03-1111"));
    w->Refresh();
    Click(w, S("pbDisp(0)"));
    EXPECT_EQ(master.opened, QStringList{S("1:1:山田不動産:1")});
    EXPECT_EQ(opened.size(), 1);
}

// The long-text fields come in pairs: a single-line box and a larger editor that opens over it.
// Which keys open the editor, break the line or move on differs from field to field.
TEST_F(EstDetailEditorsWindow, LongTextsKeysAndTheMobileCommentPaste)
{
    fEstMastEx *w = Open(0);
    QLineEdit *tokki = Box(w, S("txtTokki"));
    auto *box = w->Widgets().As<QPlainTextEdit>(S("txtOFTokki"));
    Focus(tokki);
    tokki->setText(S("abc"));
    tokki->setCursorPosition(0);
    // With the caret at 0, Ctrl+Enter puts a line break in front of abc and opens the larger
    // editor, which takes the focus.
    QTest::keyClick(tokki, Qt::Key_Return, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Form().Text(S("txtTokki")), S("\r\nabc"));
    EXPECT_TRUE(box->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), box);
    // The same place has two numbers: the line edit counts CR and LF as two characters, while
    // QPlainTextEdit counts a line break as one.
    EXPECT_EQ(tokki->cursorPosition(), 2);
    EXPECT_EQ(box->textCursor().position(), 1); // just behind the break

    QLineEdit *memo = Box(w, S("txtMemo"));
    Focus(memo);
    QTest::keyClick(memo, Qt::Key_Return);
    QCoreApplication::processEvents();
    QWidget *kind = w->Widgets().W(S("cmbSyumoku"));
    // Enter in メモ leads to the 種目 box, but a disabled box can't take the focus, and then it stays
    // in メモ.
    EXPECT_EQ(QApplication::focusWidget(), kind->isEnabled() ? kind : static_cast<QWidget *>(memo));

    // 特色 takes no line break: Ctrl+Enter moves on.
    QLineEdit *feature = Box(w, S("txtTokusyoku"));
    Focus(feature);
    QTest::keyClick(feature, Qt::Key_Return, Qt::ControlModifier);
    QCoreApplication::processEvents();
    EXPECT_FALSE(feature->text().contains(u'\n'));
    EXPECT_NE(QApplication::focusWidget(), feature);

    // The open 特色 box stays open while the user works in the feature grid.
    auto *featureBox = w->Widgets().As<QPlainTextEdit>(S("txtOFTokusyoku"));
    // 300 characters are long enough for the larger editor to open on focus alone.
    feature->setText(QString(300, u'特'));
    Focus(feature);
    ASSERT_TRUE(featureBox->isVisible());
    Focus(w->Widgets().W(S("fgTokusyoku")));
    EXPECT_TRUE(featureBox->isVisible());
    Focus(Box(w, S("txtWebComm")));
    EXPECT_FALSE(featureBox->isVisible());

    Box(w, S("txtWebComm"))->setText(S("<b>PC</b>"));
    Click(w, S("pbWebCopy"));
    Script().Expect(S("携帯用Webコメント"), Mb::OK);
    Click(w, S("pbWebPaste"));
    Box(w, S("txtMobComm"))->clear();
    Click(w, S("pbWebPaste"));
    // The first paste raised the one message; after the mobile comment had been emptied, the
    // second went through without any.
    EXPECT_EQ(Script().Texts().size(), 1);
    EXPECT_EQ(w->Form().Text(S("txtMobComm")), S("<b>PC</b>"));
}

// Copying and deleting go by the exact folder name, made from the property number.
TEST_F(EstDetailEditorsWindow, DocumentFolderOfTheNumberOnly)
{
    fEstMastEx *w = Open(0, 12);
    const QString base = gAppPath + S("B_FileManager/");
    // 12 is the beginning of 120, so a delete that matched by prefix would take both folders and
    // be noticed.
    for (const char *folder : {"12", "120"}) {
        QDir().mkpath(base + S(folder));
        QFile f(base + S(folder) + S("/a.pdf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    IEstFieldEditors *editors = w->Services().editors;
    ASSERT_NE(editors, nullptr);
    editors->CopyDocumentFolder(12, 13);
    EXPECT_TRUE(QFileInfo::exists(base + S("13/a.pdf")));
    // An empty number deletes nothing. Joined to the base path it would otherwise name the folder
    // that holds all the others.
    editors->DeleteDocumentFolder(QString());
    EXPECT_TRUE(QFileInfo::exists(base + S("12/a.pdf")));
    editors->DeleteDocumentFolder(S("12"));
    EXPECT_FALSE(QFileInfo::exists(base + S("12")));
    EXPECT_TRUE(QFileInfo::exists(base + S("120/a.pdf")));
    EXPECT_TRUE(QFileInfo::exists(base + S("13/a.pdf")));
}

// The list offers ratio pairs found in stored properties. It can be searched from either box of a
// row, and a pick writes both.
TEST_F(EstDetailEditorsWindow, RatioListWritesBothBoxesOfTheRow)
{
    db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 建ぺい率1, 容積率1, 建ぺい率2, 容積率2) VALUES (1, 0, 60, 200, "
                 "40, 80)"));
    fEstMastEx *w = Open(0);
    auto *list = w->Widgets().As<QTreeWidget>(S("lvwKenpei"));
    QLineEdit *ratio = Box(w, S("txtYouseki(1)"));
    Focus(ratio);
    // The key filter drops the second point and keeps the digits around it: 2.0.0 becomes 2.00.
    QTest::keyClicks(ratio, S("2.0.0")); // a second point is refused
    EXPECT_EQ(ratio->text(), S("2.00"));
    ratio->clear();
    QTest::keyClicks(ratio, S("200"));
    ASSERT_TRUE(list->isVisible());
    // The stored property has the pairs 60/200 and 40/80; 200 typed as the second ratio leaves
    // only the first of them.
    EXPECT_EQ(Rows(list, 0), (QStringList{QString(), S("60")}));
    // Typed in the 容積率 box, but the list stands under 建ぺい率, the left box of the pair.
    EXPECT_EQ(list->x(), Box(w, S("txtKenpei(1)"))->mapTo(w, QPoint(0, 0)).x());
    QTest::keyClick(ratio, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Form().Text(S("txtKenpei(1)")), S("60"));
    EXPECT_EQ(w->Form().Text(S("txtYouseki(1)")), S("200"));
    EXPECT_FALSE(list->isVisible());
    // The focus returns to the box the typing was in, not to the first box of the pair.
    EXPECT_EQ(QApplication::focusWidget(), ratio);
}

// The list under a row's 建ぺい率 box, by the keyboard and the mouse: Up from the blank row and Esc go back to the
// box, a double click takes a pair, the blank row empties the row.
TEST_F(EstDetailEditorsWindow, RatioListKeysAndDoubleClick)
{
    // Both pairs share 60, so typing it lists the two, ordered by the second ratio: 150 before
    // 200.
    db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 建ぺい率1, 容積率1, 建ぺい率2, 容積率2) VALUES (1, 0, 60, 200, "
                 "60, 150)"));
    fEstMastEx *w = Open(0);
    auto *list = w->Widgets().As<QTreeWidget>(S("lvwKenpei"));
    QLineEdit *ratio = Box(w, S("txtKenpei(0)"));
    Focus(ratio);
    QTest::keyClicks(ratio, S("60"));
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(Rows(list, 1), (QStringList{QString(), S("150"), S("200")}));
    EXPECT_EQ(QApplication::focusWidget(), ratio);
    QTest::keyClick(ratio, Qt::Key_Down);
    ASSERT_EQ(QApplication::focusWidget(), list);
    // Up leaves the list only from its first row, so that row is made current first.
    list->setCurrentItem(list->topLevelItem(0));
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), ratio);
    QTest::keyClick(ratio, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), ratio);

    QTest::keyClick(ratio, Qt::Key_Down);
    // Row 0 is the blank and row 1 is 60/150, so row 2 is the pair 60/200.
    QTreeWidgetItem *pair = list->topLevelItem(2);
    const QPoint at = list->visualItemRect(pair).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Form().Text(S("txtKenpei(0)")), S("60"));
    EXPECT_EQ(w->Form().Text(S("txtYouseki(0)")), S("200"));
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), ratio);
    EXPECT_EQ(ratio->cursorPosition(), 2);

    QTest::keyClick(ratio, Qt::Key_Down);
    list->setCurrentItem(list->topLevelItem(0));
    QTest::keyClick(list, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(w->Form().Text(S("txtKenpei(0)")), QString());
    EXPECT_EQ(w->Form().Text(S("txtYouseki(0)")), QString());
}

// 手数料 masks the trade-term group by the mouse and shows it again: the texts stay, only their colour and the
// labels go.
TEST_F(EstDetailEditorsWindow, CommissionButtonMasksTheTradeTermsAndShowsThemAgain)
{
    fEstMastEx *w = Open(0);
    // The commission fields are on the page of the third ribbon, which has to be in front before
    // they can be typed in.
    QTest::mouseClick(w->Widgets().W(S("rbnSelect(2)")), Qt::LeftButton);
    QLineEdit *fee = Box(w, S("txtTesuu"));
    Focus(fee);
    QTest::keyClicks(fee, S("3.15"));
    auto *button = w->Widgets().As<QPushButton>(S("pbTesuu"));
    ASSERT_TRUE(button->isVisible());
    const QStringList labels = {S("取引態様"), S("業者取引態様"), S("業者担当者")};
    // Finds the group's labels by their text and counts those on screen, so it needs no widget
    // names.
    auto shownLabels = [&] {
        QStringList out;
        for (QLabel *l : w->findChildren<QLabel *>())
            if (labels.contains(l->text()) && l->isVisible())
                out << l->text();
        return out.size();
    };
    ASSERT_EQ(shownLabels(), 3);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(button->text(), S("×"));
    EXPECT_EQ(shownLabels(), 0);
    EXPECT_EQ(fee->text(), S("3.15"));
    for (const char *name : {"txtTesuu", "txtTantousya"}) {
        const QPalette p = Box(w, S(name))->palette();
        // Masked means the text is painted in the colour of its background. The text itself stays,
        // as the fee shows above.
        EXPECT_EQ(p.color(QPalette::Text), p.color(QPalette::Base)) << name;
    }
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(button->text(), S("手数料"));
    EXPECT_EQ(shownLabels(), 3);
    // After the second click the text has a colour of its own again, and the form still holds
    // 3.15.
    EXPECT_NE(fee->palette().color(QPalette::Text), fee->palette().color(QPalette::Base));
    EXPECT_EQ(w->Form().Text(S("txtTesuu")), S("3.15"));
}

// A field the drop-down has stood over is pale yellow once left, with no caret of its own; masked, its text takes
// that colour, so nothing of it shows.
TEST_F(EstDetailEditorsWindow, AFieldTheDropDownHasLeftIsPaintedAsLeft)
{
    fEstMastEx *w = Open(0);
    w->show();
    QTest::mouseClick(w->Widgets().W(S("rbnSelect(2)")), Qt::LeftButton);
    QWidget *drop = w->Widgets().W(S("cmbDropDown"));
    QLineEdit *typed = Box(w, S("txtTantousya"));
    for (const char *name : {"txtTorihiki", "txtTorihikiGyou", "txtTesuuTani"}) {
        SCOPED_TRACE(name);
        QLineEdit *field = Box(w, S(name));
        QTest::mouseClick(field, Qt::LeftButton);
        ASSERT_TRUE(drop->isVisible());
        // While the drop-down stands over a field, the field itself is hidden. It must come back,
        // painted as left, once the focus has moved on.
        ASSERT_FALSE(field->isVisible());
        QTest::mouseClick(typed, Qt::LeftButton);
        QCoreApplication::processEvents();
        ASSERT_TRUE(field->isVisible());
        ASSERT_EQ(typed->window()->focusWidget(), typed);
        EXPECT_EQ(field->palette().color(QPalette::Base), QColor(255, 255, 192));
        // The empty field draws nothing where its caret would stand.
        ASSERT_TRUE(field->text().isEmpty());
        // The painted field is examined as an image, because a caret shows up in no property that
        // could be compared.
        const QImage shot = field->grab().toImage();
        // The caret rectangle is in widget units and the image in device pixels, so x is scaled by
        // the pixel ratio: at ratio 2, an x of 3 is image column 6.
        const int x =
            field->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x() * int(shot.devicePixelRatio());
        // Looks for a dark pixel in that column. Only the middle half of the height is scanned, so
        // that the frame at the top and bottom doesn't count as ink.
        bool ink = false;
        for (int y = shot.height() / 4; y < shot.height() * 3 / 4; ++y)
            ink = ink || shot.pixelColor(x, y).lightness() < 100;
        EXPECT_FALSE(ink);
    }
    // Masked after being left, the three fields must hide their text against the pale yellow and
    // not against white.
    QTest::mouseClick(w->Widgets().W(S("pbTesuu")), Qt::LeftButton);
    for (const char *name : {"txtTorihiki", "txtTorihikiGyou", "txtTesuuTani"}) {
        const QPalette p = Box(w, S(name))->palette();
        EXPECT_EQ(p.color(QPalette::Text), p.color(QPalette::Base)) << name;
    }
}

TEST_F(EstDetailEditorsWindow, TypedBoxesFilterKeysFormatAmountsAndColourThemselves)
{
    fEstMastEx *w = Open(0);
    // Clicks into the box, empties it and types, so each key passes the box's filter. The window
    // is a parameter because some boxes are shown only in the second one.
    auto typeIn = [&](fEstMastEx *in, const QString &name, const char *keys) {
        QLineEdit *box = Box(in, name);
        EXPECT_TRUE(box->isVisible()) << name.toStdString();
        QTest::mouseClick(box, Qt::LeftButton);
        QCoreApplication::processEvents();
        box->clear();
        QTest::keyClicks(box, S(keys));
        return box;
    };
    auto type = [&](const QString &name, const char *keys) { return typeIn(w, name, keys); };
    struct Case
    {
        QString box;
        const char *keys, *kept;
        bool building = false; // shown for an investment property, not for kind 0
    };
    // The filters drop single keys and let the typing go on: in "10t.5." the t becomes T, the
    // first point stays and the last one is refused, which leaves 10T.5.
    std::vector<Case> cases = {
        {"txtSetback(0)", "10t.5.", "10T.5"},  {"txtSetback(1)", "1.2.3", "1.23"}, {"txtFukuin(2)", "4.5.0", "4.50"},
        {"txtTouKosuu", "12ab3", "123", true}, {"txtTesuu", "3.1a5.", "3.15"},     {"txtKanriCorp", "A'B", "AB", true},
    };
    // The fifteen boxes of the three broker rows.
    for (int row = 0; row < 3; ++row) {
        auto box = [row](const char *name) { return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(row); };
        cases.push_back({box("txtGyousya"), "A'B", "AB"});
        // A telephone number keeps two hyphens. The third and the letter are dropped: 03-12-34-5a
        // becomes 03-12-345.
        cases.push_back({box("txtGyouTel"), "03-12-34-5a", "03-12-345"});
        cases.push_back({box("txtGyouFax"), "06-1-2-3x", "06-1-23"});
        // A second @ and the space are refused, the letters after them kept.
        cases.push_back({box("txtGyouEmail"), "a@b@c d", "a@bcd"});
        cases.push_back({box("txtGyouKeitaiTel"), "090-1-2-3", "090-1-23"});
    }
    // A second window beside w, on property 8 of kind 4, for the cases marked as building.
    fEstMastEx *building = Open(4, 8);
    for (const Case &c : cases)
        EXPECT_EQ(typeIn(c.building ? building : w, c.box, c.keys)->text(), S(c.kept)) << c.box.toStdString();
    building->close();
    EstWinTest::Settle();
    // The closed window had been the active one; without this the focus colours below would not be
    // those of w.
    QApplication::setActiveWindow(w);

    // 10T becomes square metres once left; the ratio and road boxes paint their own focus colours.
    type(S("txtSetback(0)"), "10t");
    QLineEdit *width = type(S("txtFukuin(1)"), "4");
    // The conversion ran when the focus went on to the road box: 10 times 3.30578501974736, the
    // square metres of one T.
    EXPECT_EQ(w->Form().Text(S("txtSetback(0)")), S("33.0578501974736"));
    // This light blue marks the focused box, and the pale yellow further down a box that was left.
    EXPECT_EQ(width->palette().color(QPalette::Base), QColor(160, 255, 255));
    QLineEdit *lease = type(S("txtSyakuryo"), "1234567");
    EXPECT_EQ(width->palette().color(QPalette::Base), QColor(255, 255, 192));
    type(S("txtSyohiyou(0)"), "5000");
    // The thousands separators are put in when the box is left, and taken out again when it gets
    // the focus, so the user edits plain digits.
    EXPECT_EQ(lease->text(), S("1,234,567"));
    Focus(lease);
    EXPECT_EQ(lease->text(), S("1234567"));

    // Pasted text loses "|", "'" and "[" in the boxes that drop them.
    for (const char *name : {"txtKenchikuNo", "txtTantousya", "txtGyousya(1)"}) {
        // setText goes past the key filter, as pasting does, so the characters have to be removed
        // from the finished text.
        Box(w, S(name))->setText(S("a|b'c[d"));
        EXPECT_EQ(w->Form().Text(S(name)), S("abcd")) << name;
    }

    // A masked commission stays unreadable, focused or not.
    w->Commands().mMaskTesuu = true;
    // Masked text must follow the background as it changes: light blue with the focus, pale yellow
    // without. A fixed colour would show in one of the two.
    QLineEdit *fee = Box(w, S("txtTesuu"));
    Focus(fee);
    EXPECT_EQ(fee->palette().color(QPalette::Text), QColor(160, 255, 255));
    Focus(lease);
    EXPECT_EQ(fee->palette().color(QPalette::Text), QColor(255, 255, 192));
}

TEST_F(EstDetailEditorsWindow, ManagementCompanyListAndTheReadOnlyWindowsColours)
{
    // One company appears twice and one has a % in its name, to show that the list has no repeats
    // and takes % literally.
    db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 管理会社) VALUES (1, 0, '東都管理'), (2, 0, '100%管理'), "
                 "(3, 0, '東都管理')"));
    fEstMastEx *w = Open(0);
    auto *list = w->Widgets().As<QTreeWidget>(S("lvwKanri"));
    QLineEdit *corp = Box(w, S("txtKanriCorp"));
    Focus(corp);
    QTest::keyClicks(corp, S("%"));
    ASSERT_TRUE(list->isVisible());
    EXPECT_EQ(Rows(list, 0), (QStringList{QString(), S("100%管理")}));
    corp->clear();
    // Emptying the box while the list is open widens it to all the companies, 東都管理 once.
    EXPECT_EQ(Rows(list, 0), (QStringList{QString(), S("100%管理"), S("東都管理")}));
    QTest::keyClick(corp, Qt::Key_Escape);
    EXPECT_FALSE(list->isVisible());
    w->close();
    EstWinTest::Settle();

    StoreProperty(9);
    auto *ro = new fEstMastEx;
    ASSERT_NE(ro->ShowSingle(9, true, &owner), -1);
    QApplication::setActiveWindow(ro);
    QLineEdit *ratio = Box(ro, S("txtKenpei(0)"));
    const QColor before = ratio->palette().color(QPalette::Base);
    Focus(ratio);
    // In a read-only window the ratio box keeps its colour when focused, and Down opens no list
    // there.
    EXPECT_EQ(ratio->palette().color(QPalette::Base), before);
    QTest::keyClick(ratio, Qt::Key_Down);
    EXPECT_FALSE(ro->Widgets().W(S("lvwKenpei"))->isVisible());
}

namespace {
// One object is both the window registry and the broker master it finds. For a positive handle it
// answers with itself, as if a broker master were already open.
struct AgentWindows : IEstWindows, IAgentMaster
{
    IAgentMaster *FindAgentMaster(qint32 handle) override { return handle > 0 ? this : nullptr; }
    void SetAgentBukkenSave(bool) override {}
};
} // namespace

// Three cases are refused: a broker master already opened from this window, a window that itself
// belongs to one, and a row whose broker isn't stored. The first two share one message.
TEST_F(EstDetailEditorsWindow, OneBrokerWindowAtATime)
{
    AgentMaster master;
    EstNeighbours().agentMaster = &master;
    Agent(1, 1, "山田不動産", "03-1111");
    fEstMastEx *w = Open(0);
    w->Form().SetText(S("txtGyousya(0)"), S("山田不動産"));
    w->Form().SetText(S("txtGyouTel(0)"), S("03-1111"));
    w->Refresh();
    const QString busy = S("業者に関連する画面を複数開くことはできません。");
    Click(w, S("pbDisp(0)"));
    ASSERT_EQ(master.opened, QStringList{S("1:1:山田不動産:1")});
    // The window hides while its broker master is open: only the guard itself can be called meanwhile.
    ASSERT_FALSE(w->isVisible());
    Script().Expect(S("業者表示エラー"), Mb::OK);
    // Called directly, because the hidden window's button can't be clicked.
    w->DetailEditors().pbDisp_Click(0);
    EXPECT_EQ(LastText(), busy);
    // The broker's Tel changed in the broker master: both rows that named it take it.
    w->Form().SetText(S("txtGyousya(1)"), S("山田不動産"));
    w->Form().SetText(S("txtGyouTel(1)"), S("03-1111"));
    db.Execute(S("UPDATE 業者マスタ SET 業者Tel='03-1112' WHERE 業者No=1"));
    // On the return the rows are compared with the changed broker. The second row was filled in
    // meanwhile with the same broker, and it is updated too.
    master.caller->Check_Agent_Status();
    EXPECT_TRUE(w->Form().C(S("pbDisp(0)")).Enabled);
    for (const char *tel : {"txtGyouTel(0)", "txtGyouTel(1)"})
        EXPECT_EQ(w->Form().Text(S(tel)), S("03-1112")) << tel;

    // A property window the broker master opened opens no further broker master.
    AgentWindows windows;
    // The address of a local object, so it is taken out again further down, before the last case.
    w->Context().svc.windows = &windows;
    Script().Expect(S("業者表示エラー"), Mb::OK);
    Click(w, S("pbDisp(0)"));
    EXPECT_EQ(LastText(), busy);
    // Still the one opening from the start: neither refusal reached the broker master.
    EXPECT_EQ(master.opened.size(), 1);

    // A row typed but not saved is not in the broker master yet.
    w->Context().svc.windows = nullptr;
    // The name is stored but not with this Tel. Both must fit for the row to count as a known
    // broker.
    w->Form().SetText(S("txtGyouTel(0)"), S("03-9999"));
    w->Refresh();
    Script().Expect(S("業者表示エラー"), Mb::OK);
    Click(w, S("pbDisp(0)"));
    EXPECT_EQ(LastText(), S("業者情報が業者マスタに登録されていないため、詳細画面を表示できません。"));
}

// Floors, the other costs and the roads typed by the user and registered with the mouse: a 売マンション keeps its
// 所在階 in 地上階; empty amounts are stored as -1 and empty widths as 0, and both come back as empty boxes.
TEST_F(EstDetailEditorsWindow, BuildingCostAndRoadFieldsTypedAreStoredAndShownAgain)
{
    // The typed pairs serve twice: as keys to send, and as the texts expected when the property is
    // opened again. The last three fields are what the database should hold in between.
    struct Case
    {
        int kind;
        QList<std::pair<const char *, const char *>> typed; // box, keys
        QVariant floors, stories, units;
    };
    // Kind 1 types 所在階, and its 5 is expected in the 地上階 column. Kind 0 types 地上階 itself and
    // leaves the other two columns at 0.
    const Case cases[] = {
        {1,
         {{"txtSyozaiKai", "5"}, {"txtKaidate", "10"}, {"txtTouKosuu", "120"}, {"txtSyohiyou(1)", "300000"}},
         5,
         10,
         120},
        {0,
         {{"txtUpKai", "3"}, {"txtSyohiyou(1)", "300000"}, {"txtFukuin(2)", "4.5"}, {"txtSetsuMen(2)", "6"}},
         3,
         0,
         0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        const qint32 no = 7 + c.kind;
        fEstMastEx *w = Open(c.kind, no);
        w->Form().SetText(S("txtTDate"), S("26/03/01"));
        w->Refresh();
        // The button's handler runs once before anything is typed. The mouse click further down
        // runs it again, and it is that result which is read.
        w->Commands().pbOperator_Click(4);
        for (const auto &[box, keys] : c.typed) {
            ASSERT_TRUE(Box(w, S(box))->isVisible()) << box;
            Focus(Box(w, S(box)));
            // The keys go to the focused widget, since for some boxes this is the drop-down
            // standing over them.
            QTest::keyClicks(QApplication::focusWidget(), S(keys));
        }
        QTest::mouseClick(w->Widgets().W(S("pbOperator(4)")), Qt::LeftButton);
        QCoreApplication::processEvents();
        cRecordset rs = db.OpenRecordset(S("SELECT 地上階, 階建, 棟総戸数 FROM B_物件 WHERE 物件番号=?"), {no});
        EXPECT_EQ(rs.Field(S("地上階")).toInt(), c.floors.toInt());
        EXPECT_EQ(rs.Field(S("階建")).toInt(), c.stories.toInt());
        EXPECT_EQ(rs.Field(S("棟総戸数")).toInt(), c.units.toInt());
        // Joins the values of column v, one for each row, so that a whole sub-table is compared as
        // one text, with its order and number of rows.
        auto column = [&](const QString &sql) {
            QStringList out;
            for (cRecordset r = db.OpenRecordset(sql, {no}); !r.Eof(); r.MoveNext())
                out << r.Field(S("v")).toString();
            return out.join(u',');
        };
        // Four cost rows are stored although one was typed. Its place is the second, and the empty
        // ones hold -1, which keeps them apart from an amount of 0.
        EXPECT_EQ(column(S("SELECT CAST(諸費用額 AS INTEGER) AS v FROM 諸費用マスタ WHERE 物件番号=? ORDER BY 表示順")),
                  S("-1,300000,-1,-1"));
        if (c.kind == 0) {
            // %g prints no needless zeros, so a width of 4.5 and a frontage of 6 read 4.5/6. The
            // third row belongs to the boxes with index 2.
            EXPECT_EQ(
                column(S("SELECT printf('%g/%g', 幅員, 接面) AS v FROM B_物件接道 WHERE 物件番号=? ORDER BY 表示順")),
                S("0/0,0/0,4.5/6,0/0"));
        }
        // Closed before the property is opened again, so that the texts below come from the
        // database and not from a window still alive.
        w->close();
        EstWinTest::Settle();

        auto *again = new fEstMastEx;
        ASSERT_NE(again->ShowSingle(no, false, &owner), -1);
        // Amounts come back with separators, 300,000 for the typed 300000, so the commas are taken
        // out before comparing.
        for (const auto &[box, keys] : c.typed)
            EXPECT_EQ(Box(again, S(box))->text().remove(u','), S(keys)) << box;
        for (const char *empty : {"txtSyohiyou(0)", "txtSyohiyou(3)", "txtFukuin(1)", "txtSetsuMen(3)"})
            EXPECT_EQ(Box(again, S(empty))->text(), QString()) << empty;
        EXPECT_EQ(Box(again, S("txtSyohiyou(1)"))->text(), S("300,000"));
        again->close();
        EstWinTest::Settle();
    }
}

// Checks by the mouse in the 特色 grid: a name already standing at an element's start is not added again, a click at
// the text's start puts the next name first, an uncheck takes out the element that starts with the name, and the
// focus goes to the 特色 field.
TEST_F(EstDetailEditorsWindow, FeatureChecksByTheMousePlaceTheirNamesByTheCaret)
{
    for (const auto &[order, name] : {std::pair{1, "駅近"}, std::pair{2, "角地"}, std::pair{3, "南向"}})
        db.Execute(S("INSERT INTO 特色マスタ (種別番号, 特色No, 特色名称, 表示順番) VALUES (3, ?, ?, ?)"),
                   {order, S(name), order});
    fEstMastEx *w = Open(3, 7, S("特色"), S("南向き、静か"));
    auto *clear = w->Widgets().As<QPushButton>(S("pbTokusyoku(2)"));
    for (int page = 0; page < 3 && !clear->isVisible(); ++page)
        QTest::mouseClick(w->Widgets().W(S("rbnSelect(%1)").arg(page)), Qt::LeftButton);
    cGridView *g = w->FeatureGrid().SourceVSFlexGridL();
    ASSERT_NE(g, nullptr);
    // The grid counts in two ways: ShowCell takes rows and columns from 1, the model index from 0.
    // logicalIndex turns the shown column into the model's. The cell must be scrolled into view
    // first, or its rectangle would lie outside the part that can be clicked.
    auto clickItem = [&](const char *key) {
        const auto cell = w->FeatureGrid().NameCellOf(S(key));
        ASSERT_GE(cell.first, 0) << key;
        g->ShowCell(cell.first + 1, cell.second + 1);
        const QModelIndex i = g->model()->index(cell.first, g->horizontalHeader()->logicalIndex(cell.second));
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualRect(i).center());
        QCoreApplication::processEvents();
    };
    QLineEdit *text = Box(w, S("txtTokusyoku"));
    clickItem("1");
    EXPECT_EQ(text->text(), S("南向き、静か、駅近"));
    EXPECT_EQ(QApplication::focusWidget(), text);
    // The item is 南向 and the text begins with 南向き, so the check is set, 101, and the text left
    // alone.
    clickItem("3");
    EXPECT_EQ(w->FeatureGrid().ShortCheckCode(), S("101"));
    EXPECT_EQ(text->text(), S("南向き、静か、駅近"));
    QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(1, text->height() / 2));
    ASSERT_EQ(text->cursorPosition(), 0);
    clickItem("2");
    EXPECT_EQ(text->text(), S("角地、南向き、静か、駅近"));
    // Unchecking takes out 南向き too, though the user had written it and the check had not added it.
    // The code goes from 111 to 110.
    clickItem("3");
    EXPECT_EQ(w->FeatureGrid().ShortCheckCode(), S("110"));
    EXPECT_EQ(w->Form().Text(S("txtTokusyoku")), S("角地、静か、駅近"));
}

// Enter from the last setback box reaches 国土法届 through the drop-down standing over it: its page comes forward.
TEST_F(EstDetailEditorsWindow, EnterIntoTheNoticeFieldBringsTheSecondPageForward)
{
    fEstMastEx *w = Open(0);
    auto ribbon = [w](int i) { return w->Widgets().As<cRibbon>(S("rbnSelect(%1)").arg(i)); };
    ASSERT_TRUE(ribbon(0)->Value());
    // Goes by the focused widget again, as Return has to reach whatever stands over the box.
    Focus(w->Widgets().W(S("txtSetback(1)")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
    auto *drop = w->Widgets().As<QComboBox>(S("cmbDropDown"));
    EXPECT_EQ(w->FieldEditors().GetDropDownTarget(), Box(w, S("txtKokudo")));
    EXPECT_EQ(QApplication::focusWidget(), drop);
    EXPECT_TRUE(drop->isVisible());
    // 国土法届 is on the second page. Moving the focus there must also switch the page ribbons, or the
    // drop-down would stand over a field that can't be seen.
    EXPECT_TRUE(ribbon(1)->Value());
    EXPECT_FALSE(ribbon(0)->Value());
}

// A click on the pressed page ribbon leaves its page in front and the ribbon down; another ribbon still switches.
TEST_F(EstDetailEditorsWindow, AClickOnThePressedPageRibbonKeepsItsPage)
{
    fEstMastEx *w = Open(0);
    auto ribbon = [w](int i) { return w->Widgets().As<cRibbon>(S("rbnSelect(%1)").arg(i)); };
    ASSERT_TRUE(ribbon(0)->Value());
    // A plain checkable button would come up on this click and leave no page chosen.
    QTest::mouseClick(ribbon(0), Qt::LeftButton);
    EXPECT_TRUE(ribbon(0)->Value());
    QTest::mouseClick(ribbon(2), Qt::LeftButton);
    EXPECT_TRUE(ribbon(2)->Value());
    EXPECT_FALSE(ribbon(0)->Value());
    // The same on a ribbon pressed by the user and not by the opening of the window. All three are
    // checked, so exactly one is down.
    QTest::mouseClick(ribbon(2), Qt::LeftButton);
    EXPECT_TRUE(ribbon(2)->Value());
    EXPECT_FALSE(ribbon(0)->Value());
    EXPECT_FALSE(ribbon(1)->Value());
}
