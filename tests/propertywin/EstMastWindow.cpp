// The property master window as a user meets it: opening, the read-only window, the Enter order, closing,
// placement and settings, clearing, byte-counted fields, the kind's list and the overflow boxes.
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/IniFile.h"
#include "core/Prompt.h"
#include "core/SysFile.h"
#include "core/TvFile.h"
#include "core/cPrivateProfile.h"
#include "data/MainDb.h"
#include "data/MasterTables.h"
#include "data/cDatabase.h"
#include "property/EstFormTables.h"
#include "property/cEstSettings.h"
#include "property/support/EstFixture.h"
#include "property/windows/cEstFieldEditors.h"
#include "property/windows/fEstMastEx.h"
#include "propertywin/support/EstWindowTest.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"
#include "ui/cTabOrder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QtTest/qtestspontaneevent.h>

using TestSupport::S;
using TestSupport::Script;

namespace {
// An owner that counts its call-backs.
struct Owner : IEstOwner
{
    // Goes up once per call-back. The tests expect exactly 1 for each one-property window, whether
    // it was closed normally or refused to open.
    int calls = 0;
    // Lives inside the Owner, so a test closes its property window and settles before the Owner
    // goes out of scope.
    QWidget window;
    void Check_Est_Status() override { ++calls; }
    QWidget *OwnerWindow() override { return &window; }
};

// Hidden windows are counted too, because topLevelWidgets() lists them. The cast gives null for
// other widget types, so each of those adds 0.
int OpenMasters()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        n += qobject_cast<fEstMastEx *>(w) != nullptr;
    return n;
}

// A conversion the input method hands over.
void Commit(QWidget *box, const QString &text)
{
    // The event carries a commit string and no preedit text, so the box receives the whole string
    // at once, with no key presses. Byte-counted fields have to check this path separately from
    // typing.
    QInputMethodEvent e;
    e.setCommitString(text);
    QApplication::sendEvent(box, &e);
}

QColor Base(QWidget *w)
{
    return w->palette().color(QPalette::Base);
}

class EstMastWindow : public EstWinTest::Fixture
{
protected:
    // A property with the road and cost rows the list's joins need.
    void Store(qint32 no, int kind)
    {
        // The kind is written as given, without a check, which lets a test store a kind the window
        // must refuse, such as 9. Class 0 and price 1980 are the same for every row, and the two
        // code columns get 200 zeros each.
        db.Execute(S("INSERT INTO B_物件 (物件番号, 種別, 物件分類, 物件名, 価格, 特選コード, 特色コード) "
                     "VALUES (?, ?, 0, ?, 1980, ?, ?)"),
                   {no, kind, QStringLiteral("物件%1").arg(no), QString(200, QLatin1Char('0')),
                    QString(200, QLatin1Char('0'))});
        EstTest::StoreSideRows(db, no);
    }

    fEstMastEx *Single(qint32 no, bool readOnly, Owner &owner)
    {
        // The window has no parent and is held by a plain pointer. Callers end it with close()
        // followed by Settle().
        auto *w = new fEstMastEx;
        const qint32 id = w->ShowSingle(no, readOnly, &owner);
        EXPECT_NE(id, -1);
        return w;
    }

    fEstMastEx *Main()
    {
        // EXPECT does not stop the test, so callers that go on to use the pointer assert it once
        // more.
        fEstMastEx *w = cSingleWindow<fEstMastEx>::Open();
        EXPECT_NE(w, nullptr);
        return w;
    }
};
} // namespace

TEST_F(EstMastWindow, ShowSingleRefusesNoNumberAndABadKindAndLeavesNoWindow)
{
    Store(7, 9);
    struct Case
    {
        qint32 number;
        const char *message;
        const char *title;
    };
    // The three numbers fail at different steps: 0 is no number at all, 8 has no stored row, and 7
    // is stored but with kind 9.
    for (const Case &c : {Case{0, "物件番号を入力してください！！", "物件情報読込み"},
                          Case{8, "物件番号が違います！！", "物件情報読込み"},
                          Case{7, "「種別」データが異常です！！", "物件データチェック"}}) {
        SCOPED_TRACE(c.number);
        Owner owner;
        // Has to be scripted before ShowSingle, since the message comes up inside that call.
        Script().Expect(S(c.title), Mb::OK);
        // A refused window destroys itself. The QPointer turns null when that happens, so the test
        // can check it without touching a dead object.
        QPointer<fEstMastEx> w = new fEstMastEx;
        EXPECT_EQ(w->ShowSingle(c.number, false, &owner), -1);
        EstWinTest::Settle();
        EXPECT_TRUE(w.isNull());
        EXPECT_EQ(OpenMasters(), 0);
        // The owner is called back even though nothing opened, and just once.
        EXPECT_EQ(owner.calls, 1);
        EXPECT_EQ(Script().Texts().last(), S(c.message));
    }
}

TEST_F(EstMastWindow, ReadOnlyWindowTakesNoTypingAndHidesItsCommands)
{
    Store(5, 0);
    Owner owner;
    fEstMastEx *w = Single(5, true, owner);
    cEstWidgets &ws = w->Widgets();
    auto *name = ws.As<QLineEdit>(S("txtBukken"));
    ASSERT_NE(name, nullptr);
    const QString before = name->text();
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("abc"));
    EXPECT_EQ(name->text(), before);
    // The form keeps its own copy of the text, so the box and the form are both checked: a key
    // could be dropped by one and still reach the other.
    EXPECT_EQ(w->Form().Text(S("txtBukken")), before);
    // isVisibleTo(w) looks at the controls between the widget and w, and not at whether w itself
    // is on screen, so a false here means the command was really hidden.
    for (const char *hidden : {"pbOperator(4)", "pbOperator(10)", "chkRequest", "pbSyubetu(0)", "pbSyubetu(1)",
                               "pbSyubetu(2)", "pbSyubetu(3)"})
        EXPECT_FALSE(ws.W(S(hidden))->isVisibleTo(w)) << hidden;
    for (const char *off : {"pbYubin", "pbKokai(0)", "pbKokai(3)", "spHP(1)", "spKaiin(4)"})
        EXPECT_FALSE(ws.W(S(off))->isEnabled()) << off;
    // No focus sink in this window: the field keeps its open colour.
    QApplication::setActiveWindow(w);
    name->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(Base(name), QColor(255, 255, 192));
    w->close();
    EstWinTest::Settle();
    EXPECT_EQ(owner.calls, 1);
}

TEST_F(EstMastWindow, EnterOrTabIntoAStoredTextTypesAtItsCaretInsteadOfReplacingIt)
{
    Store(5, 0);
    const QString remark = QString(80, u'特');
    // 80 full-width characters are long enough that the overflow box may take over from txtTokki;
    // the address is a short text that serves as the counterpart.
    db.Execute(S("UPDATE B_物件 SET 特記事項=?, 住所2=? WHERE 物件番号=5"), {remark, S("二丁目3番")});
    Owner owner;
    fEstMastEx *w = Single(5, false, owner);
    w->show();
    QApplication::setActiveWindow(w);
    cEstWidgets &ws = w->Widgets();
    struct Case
    {
        const char *from;
        Qt::Key key;
        const char *to;
        QString stored;
    };
    const Case cases[] = {
        {"txtTesuuTani", Qt::Key_Return, "txtTokki", remark},
        {"txtAddress1", Qt::Key_Return, "txtAddress2", S("二丁目3番")},
        {"txtAddress1", Qt::Key_Tab, "txtAddress2", S("二丁目3番")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.to + std::string(c.key == Qt::Key_Tab ? " by Tab" : " by Enter"));
        auto *box = ws.As<QLineEdit>(S(c.to));
        // The stored text is put back under the event lock so that it does not count as an edit.
        // The reset matters because txtAddress2 is used by two cases and still holds the typed
        // letter from the first.
        w->SetEventLock(true);
        box->setText(c.stored);
        w->SetEventLock(false);
        w->SetFocus(S(c.from));
        QCoreApplication::processEvents();
        // The key goes to whatever holds the focus, as a shared drop-down may be standing over the
        // field named in the case.
        QTest::keyClick(QApplication::focusWidget(), c.key);
        QCoreApplication::processEvents();
        QWidget *typing = QApplication::focusWidget();
        // Either the field itself or its overflow box may have the focus. The overflow name is
        // built by dropping "txt" and putting "txtOF" in front, so txtTokki gives txtOFTokki.
        ASSERT_TRUE(typing == box || typing == ws.W(S("txtOF") + S(c.to).mid(3)));
        QTest::keyClick(typing, 'y');
        // If entering the field selected its text, the letter would replace it and leave a length
        // of 1. Here 80 characters become 81 and the five of the address become 6; the next check
        // also rules out an insertion in the middle.
        EXPECT_EQ(box->text().size(), c.stored.size() + 1);
        EXPECT_TRUE(box->text().contains(c.stored));
    }
    // The typed letters are unsaved changes, so closing asks; Yes gives them up and lets the
    // window go.
    Script().Expect(S("変更内容未登録"), Mb::Yes);
    w->close();
    EstWinTest::Settle();
}

// The kind is switched in the list window only: a single window keeps its kind box locked.
TEST_F(EstMastWindow, DownOnTheKindOrTheLineOpensItsListAndChangesNothing)
{
    fEstMastEx *main = Main();
    ASSERT_NE(main, nullptr);
    main->show();
    QApplication::setActiveWindow(main);
    auto *kind = main->Widgets().As<QComboBox>(S("cmbSyubetu"));
    kind->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), kind);
    const int before = main->Form().mSyubetu;
    // A plain combo box moves to the next entry on Down, which would switch the kind and reload
    // the list. Here the key must open the list and leave the kind as it was.
    QTest::keyClick(kind, Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_TRUE(kind->view()->isVisible());
    EXPECT_EQ(main->Form().mSyubetu, before);
    // Sent to the popup's view, not to the combo box, because the open list is what takes the
    // keys.
    QTest::keyClick(kind->view(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(main->Form().mSyubetu, before);
    main->close();
    EstWinTest::Settle();

    Store(5, 0);
    Owner owner;
    fEstMastEx *w = Single(5, false, owner);
    w->show();
    QApplication::setActiveWindow(w);
    EXPECT_FALSE(w->Widgets().W(S("cmbSyubetu"))->isEnabled());
    // The line's drop-down standing over the first road row: its line and station stay.
    RailLine a, b;
    // Two lines are set up so that Down would have another entry to move to. LoadPickLists() has
    // to run after gRailLines is filled, and Refresh() then brings the form's state to the
    // controls.
    a.沿線名 = S("A線");
    b.沿線名 = S("B線");
    RailStation b0;
    b0.駅名 = S("b0");
    b.Stations = {b0};
    gRailLines = {a, b};
    w->Form().LoadPickLists();
    w->Refresh();
    cEstWidgets &ws = w->Widgets();
    const QString line = ws.As<QLineEdit>(S("txtTrain(0)"))->text(),
                  station = ws.As<QLineEdit>(S("txtStation(0)"))->text();
    w->SetFocus(S("txtTrain(0)"));
    QCoreApplication::processEvents();
    // txtTrain(0) is a line edit, so finding a combo box in focus shows that the shared drop-down
    // has taken its place.
    auto *train = qobject_cast<QComboBox *>(QApplication::focusWidget());
    ASSERT_NE(train, nullptr);
    ASSERT_GT(train->count(), 1);
    QTest::keyClick(train, Qt::Key_Down);
    QCoreApplication::processEvents();
    EXPECT_TRUE(train->view()->isVisible());
    QTest::keyClick(train->view(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(ws.As<QLineEdit>(S("txtTrain(0)"))->text(), line);
    EXPECT_EQ(ws.As<QLineEdit>(S("txtStation(0)"))->text(), station);
    // Covers both halves of the test: neither window put up a message, not even when the list
    // window closed.
    EXPECT_TRUE(Script().History().isEmpty());
    // The rail lines are global and would otherwise still be there for the tests that follow.
    gRailLines.clear();
    w->close();
    EstWinTest::Settle();
}

TEST_F(EstMastWindow, EnterWalksTheFixedOrderSkippingWhatCannotTakeTheFocus)
{
    fEstMastEx *w = Main();
    ASSERT_NE(w, nullptr);
    const QStringList order = EstFormTables::TabOrder();
    ASSERT_EQ(order.size(), 169);
    // The position in the list must equal the tab index, so one control missing or out of place
    // fails at the first name where the two part.
    for (int i = 0; i < order.size(); ++i)
        ASSERT_EQ(w->TabOrder().TabIndexOf(w->Widgets().W(order.at(i))), i) << order.at(i).toStdString();

    QApplication::setActiveWindow(w);
    // Disabled so that Enter from txtHikiM has to pass over it. Refresh() carries the change from
    // the form to the control.
    w->Form().C(S("cobHiki")).Enabled = false;
    w->Refresh();
    QWidget *month = w->Widgets().W(S("txtHikiM"));
    ASSERT_TRUE(month->isVisibleTo(w)) << "a kind with a delivery month";
    // Both boxes have fixed choices: the shared drop-down stands over each in turn.
    QWidget *drop = w->Widgets().W(S("cmbDropDown"));
    w->SetFocus(S("txtHikiM"));
    ASSERT_EQ(QApplication::focusWidget(), drop);
    // The focus widget is the same drop-down before and after Enter, so its target is what tells
    // which field the user is in.
    ASSERT_EQ(w->FieldEditors().GetDropDownTarget(), month);
    QTest::keyClick(drop, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), drop);
    EXPECT_EQ(w->FieldEditors().GetDropDownTarget(), w->Widgets().W(S("txtKeisoku")));
    w->SetFocus(S("cmbSyumoku"));
    // Calls the Enter walk directly, without a key press, and expects it to land on txtMemo.
    w->EnterFocus(S("cmbSyumoku"), true);
    EXPECT_EQ(QApplication::focusWidget(), w->Widgets().W(S("txtMemo")));
}

TEST_F(EstMastWindow, CloseAsksOnlyWhenSomethingWouldBeLost)
{
    fEstMastEx *w = Main();
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(w);
    // Mode 1 with a typed name: the question, No keeps the window.
    auto *name = w->Widgets().As<QLineEdit>(S("txtBukken"));
    // Clicks and types as a user would, so that the name counts as a change worth asking about.
    QTest::mouseClick(name, Qt::LeftButton);
    QTest::keyClicks(name, S("abc"));
    QCoreApplication::processEvents();
    Script().Expect(S("変更内容未登録"), Mb::No);
    QPointer<fEstMastEx> kept = w;
    QTest::mouseClick(w->Widgets().W(S("pbOperator(9)")), Qt::LeftButton);
    EstWinTest::Settle();
    ASSERT_FALSE(kept.isNull());
    ASSERT_EQ(Script().Texts().size(), 1);
    // After No the button carries this mark, which says the window must not be closed.
    EXPECT_EQ(w->Widgets().W(S("pbOperator(9)"))->property("Tag").toString(), S("終了してはいけない"));
    EXPECT_EQ(Script().Texts().last(),
              S("物件情報が変更されています。\r\nこのまま操作を続行すると変更した情報は失われます。"
                "\r\n\r\n操作を中止する場合は「いいえ」をクリックしてください。"));
    // The mask picks out the two flags under test, so the other style bits do not matter. With No
    // as the default, a hasty Enter does not throw the input away.
    EXPECT_EQ(Script().History().last().style & (Mb::DefaultButton2 | Mb::Exclamation),
              Mb::DefaultButton2 | Mb::Exclamation);
    EXPECT_EQ(name->text(), S("abc"));
    // 編集 with no property read: mode 2 with no number, whose close asks nothing.
    Script().Expect(S("変更内容未登録"), Mb::Yes);
    QTest::mouseClick(w->Widgets().W(S("pbOperator(1)")), Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_EQ(w->Form().mEditMode, 2);
    ASSERT_TRUE(w->Form().Text(S("txtBukkenNo")).isEmpty());
    // No answer is scripted for this close, so a question here would show up in Unexpected()
    // below.
    EstWinTest::TitleBarClose(w);
    EstWinTest::Settle();
    EXPECT_TRUE(kept.isNull());
    EXPECT_TRUE(Script().Unexpected().isEmpty());
}

TEST_F(EstMastWindow, SingleWindowLeavesTheListSortAlone)
{
    Store(5, 1);
    const QString cfg = SysFile::SysCfgFile();
    // Changes the sort of kind 1 in memory, which gives the window something it could write out on
    // closing. The property is stored with kind 1 to match.
    gMastSortSettings[1].Items = S("価格");
    Owner owner;
    fEstMastEx *w = Single(5, false, owner);
    w->close();
    EstWinTest::Settle();
    EXPECT_EQ(owner.calls, 1);
    cPrivateProfile ini;
    ini.SetFileName(cfg);
    ini.SetSectionName(S("Option"));
    ini.SetKeyName(S("MastSortItem1"));
    // A key that is not in the file reads back as this default, so getting it returned proves that
    // closing wrote no sort entry.
    ini.SetDefault(S("<none>"));
    EXPECT_EQ(ini.GetString(), S("<none>"));
}

TEST_F(EstMastWindow, PlacementAndSettingsOfAFirstOpening)
{
    // An empty placement stands for a window that was never placed before.
    gWindowPlacements[1] = WindowPlacement{};
    fEstMastEx *w = Main();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->pos(), QPoint(0, 0));
    EXPECT_EQ(w->size(), QSize(1070, 700));
    EXPECT_FALSE(w->Form().C(S("rbnSizeLock")).Checked);
    EXPECT_EQ(w->Settings().PlanDelay, 1000);
    EXPECT_EQ(w->Context().mDeletePassword, 1);
    w->close();
    EstWinTest::Settle();

    // Four zeros and a final 1 are what the second opening finds. The window must still come up in
    // a usable state and not minimized.
    gWindowPlacements[1] = WindowPlacement{0, 0, 0, 0, 1};
    w = Main();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->isMinimized());
}

TEST_F(EstMastWindow, DeletePasswordSettingDecidesTheQuestion)
{
    // The setting is written before each opening and the window is closed after it, so each round
    // reads the file afresh.
    for (int value : {0, 1, 2}) {
        cPrivateProfile ini;
        ini.SetFileName(SysFile::SysDatFile());
        ini.SetSectionName(S("MessagePut"));
        ini.SetKeyName(S("DeletePassword"));
        ini.SetString(QString::number(value));
        fEstMastEx *w = Main();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->Context().mDeletePassword, value);
        w->close();
        EstWinTest::Settle();
    }
}

TEST_F(EstMastWindow, NewRecordShowsTodayAndTheSlotRibbonsOfANewRecord)
{
    fEstMastEx *w = Main();
    ASSERT_NE(w, nullptr);
    cEstWidgets &ws = w->Widgets();
    EXPECT_EQ(ws.As<QLineEdit>(S("txtTDate"))->text(), S("24/05/03"));
    for (int i = 0; i < 11; ++i) {
        auto *hp = ws.As<cRibbon>(S("spHP(%1)").arg(i).toUtf8().constData());
        ASSERT_NE(hp, nullptr);
        // Slots 1, 2 and 4 to 8 start public; 0, 3, 9 and 10 do not. Value, caption and colour are
        // checked together because they have to agree.
        const bool on = i == 1 || i == 2 || (i >= 4 && i <= 8);
        EXPECT_EQ(hp->Value(), on) << i;
        EXPECT_EQ(hp->text(), on ? S("公開") : S("非公開")) << i;
        EXPECT_EQ(hp->BackColor(), on ? QColor(255, 192, 192) : QColor(128, 255, 128)) << i;
    }
    EXPECT_EQ(ws.As<cRibbon>(S("spKaiin(9)"))->text(), S("Gマップ一般"));
    // A user's press of the drawing slot's ribbon changes only its caption and colour.
    auto *drawing = ws.As<cRibbon>(S("spHP(3)"));
    // Slot 3 starts off, so one press must turn it on.
    EstWinTest::ClickButton(w, S("spHP(3)"));
    EXPECT_TRUE(drawing->Value());
    EXPECT_EQ(drawing->text(), S("公開"));
}

TEST_F(EstMastWindow, NameBoxCountsShiftJisBytesForTypingAndPastingOnly)
{
    fEstMastEx *w = Main();
    ASSERT_NE(w, nullptr);
    auto *name = w->Widgets().As<QLineEdit>(S("txtBukken"));
    QApplication::setActiveWindow(w);
    name->setFocus();
    // 62 full-width characters at two bytes each plus one ASCII letter make 125 bytes. The limit
    // that shows below is 126.
    name->setText(QString(62, QChar(0x3042)) + QLatin1Char('a'));
    name->end(false);
    // Two more bytes would make 127, so the character is refused and the length stays at 63.
    Commit(name, S("い"));
    EXPECT_EQ(name->text().size(), 63);
    // One byte still fits: 126 bytes in 64 characters.
    QTest::keyClicks(name, QStringLiteral("b"));
    EXPECT_EQ(name->text().size(), 64);
    name->clear();
    QApplication::clipboard()->setText(QString(70, QChar(0x3042)));
    name->paste();
    // The 140 bytes pasted are cut to 126, which is 63 whole characters.
    EXPECT_EQ(name->text().size(), 63);
    // Text put in by code is never cut.
    w->Form().SetText(S("txtKakaku"), S("12345678901234"));
    w->Refresh();
    EXPECT_EQ(w->Widgets().As<QLineEdit>(S("txtKakaku"))->text(), S("12345678901234"));
}

TEST_F(EstMastWindow, MainWindowListsTheLastKindUsed)
{
    // One transaction around the inserts spares a commit for each statement.
    db.Execute(S("BEGIN"));
    // The remainder spreads the numbers evenly over the kinds 0 to 4, 200 properties each, which
    // is where both expected counts come from.
    for (int i = 1; i <= 1000; ++i)
        Store(i, i % 5);
    db.Execute(S("COMMIT"));
    gCurrentSyubetu = 2;
    fEstMastEx *w = Main();
    ASSERT_NE(w, nullptr);
    cEstWidgets &ws = w->Widgets();
    EXPECT_EQ(ws.As<QComboBox>(S("cmbSyubetu"))->currentText(), S("売土地"));
    EXPECT_EQ(ws.As<QComboBox>(S("cmbSyubetu"))->count(), 5);
    // Lists identify properties by number: the code box is not shown.
    EXPECT_FALSE(ws.W(S("txtBukkenCode"))->isVisibleTo(w));
    EXPECT_EQ(w->Form().mEditMode, 1);
    EXPECT_EQ(ws.As<QLineEdit>(S("txtTDate"))->text(), S("24/05/03"));
    // More than a screenful: the count comes with the list's whole order, read after the first screen.
    const auto counted = [](QLabel *count) {
        // Keeps the event loop running while the count is still empty and gives up after five
        // seconds, returning false.
        return QTest::qWaitFor([count] { return !count->text().isEmpty(); }, 5000);
    };
    EXPECT_TRUE(counted(ws.As<QLabel>(S("pnCount"))));
    EXPECT_EQ(ws.As<QLabel>(S("pnCount"))->text(), S("200件"));
    auto *grid = ws.As<cGridView>(S("VSFlexGrid1"));
    const int kindCol = grid->ColIndex(S("種別"));
    ASSERT_GT(kindCol, 0);
    // Samples ten rows, 1, 12, 23 and so on up to 100, instead of reading them all.
    for (int r = 1; r <= 100; r += 11)
        EXPECT_EQ(grid->CellValue(r, kindCol).toInt(), 2) << r;

    // The kind chosen in the box is the one the next opening lists, after 閉じる.
    w->show();
    QApplication::setActiveWindow(w);
    auto *kind = ws.As<QComboBox>(S("cmbSyubetu"));
    // Picked with keys, as a user does, so the window's own handling of a kind change runs and
    // remembers the choice.
    TestSupport::chooseWithKeys(kind, 4);
    ASSERT_EQ(w->Form().mSyubetu, 4);
    QPointer<fEstMastEx> closed = w;
    QTest::mouseClick(ws.W(S("pbOperator(9)")), Qt::LeftButton);
    EstWinTest::Settle();
    ASSERT_TRUE(closed.isNull());
    w = Main();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->Widgets().As<QComboBox>(S("cmbSyubetu"))->currentText(), S("建物一部"));
    EXPECT_TRUE(counted(w->Widgets().As<QLabel>(S("pnCount"))));
    EXPECT_EQ(w->Widgets().As<QLabel>(S("pnCount"))->text(), S("200件"));
}

TEST_F(EstMastWindow, LongTextOpensItsOverflowBoxOnlyFromTheUser)
{
    fEstMastEx *w = Main();
    ASSERT_NE(w, nullptr);
    QApplication::setActiveWindow(w);
    auto *tokki = w->Widgets().As<QLineEdit>(S("txtTokki"));
    auto *box = w->Widgets().As<QPlainTextEdit>(S("txtOFTokki"));
    ASSERT_TRUE(tokki && box);
    // Filled under the event lock (as a read does): nothing opens.
    w->SetEventLock(true);
    tokki->setFocus();
    tokki->setText(QString(200, QLatin1Char('x')));
    w->SetEventLock(false);
    EXPECT_FALSE(box->isVisible());
    // Typed one character past the box's width: the overflow box opens.
    tokki->clear();
    const QFontMetrics fm(w->font());
    QString text;
    // Stops at the first text wider than the box. Dropping one character gives the longest that
    // fits: if 40 fit, the loop ends at 41 and 40 are set. The next typed x is then the one that
    // overflows.
    while (fm.horizontalAdvance(text) <= tokki->width())
        text += QLatin1Char('x');
    tokki->setText(text.chopped(1));
    tokki->end(false);
    QTest::keyClicks(tokki, QStringLiteral("x"));
    EXPECT_TRUE(box->isVisible());
}

namespace {
// Recording stand-ins of the windows later work adds beside the property master.
struct Neighbours : IEstSearchWindow, IEstDuplicateWindow, IEstMediaSlots, IEstPictMast
{
    QStringList calls;
    bool duplicateOpen = false;
    // What the duplicate window answers when asked to close: -1 refuses, 0 agrees.
    int duplicateAnswer = 0;
    // Logs the file name without its folder, so the check does not depend on where the file is
    // kept.
    void SetSearchFilePath(const QString &path) override { calls << S("SearchFilePath:") + QFileInfo(path).fileName(); }
    void DeleteSearchItemsFile() override { calls << S("DeleteSearchItemsFile"); }
    bool IsLoaded() override { return duplicateOpen; }
    void Unload() override { calls << S("Unload"); }
    int QueryFormClose() override
    {
        calls << S("QueryFormClose");
        return duplicateAnswer;
    }
    void tmrInterval_Timer() override { calls << S("DrawSlots"); }
    void ShowShubetuChSearch(const Request &) override { calls << S("ShowShubetuChSearch"); }
    bool TakeSyubetuChange(int &) override { return false; }
};

// Each window takes its own slots and thumbnail window; these forward to the one recorder.
struct SlotsOf : IEstMediaSlots
{
    // Held by reference, so the recorder has to outlive the window that uses this object; the test
    // closes the window before the recorder goes out of scope.
    Neighbours &n;
    explicit SlotsOf(Neighbours &r) : n(r) {}
    void tmrInterval_Timer() override { n.tmrInterval_Timer(); }
};
struct PictOf : IEstPictMast
{
    Neighbours &n;
    explicit PictOf(Neighbours &r) : n(r) {}
    bool IsLoaded() override { return true; }
    // Logged under its own name, so that it can be told apart from the plain Unload of the
    // duplicate window.
    void Unload() override { n.calls << S("PictMast.Unload"); }
};
} // namespace

TEST_F(EstMastWindow, MainWindowNamesItsSearchFileAndClosesWithItsNeighbours)
{
    Neighbours n;
    cEstNeighbours &hooks = EstNeighbours();
    // The hooks are shared by the whole program and have to be in place before Main(), since the
    // window already uses them while opening.
    hooks.search = &n;
    hooks.duplicate = &n;
    hooks.MakeMediaSlots = [&n](QWidget *) { return new SlotsOf(n); };
    hooks.MakePictMast = [&n](QWidget *) { return new PictOf(n); };
    fEstMastEx *w = Main();
    ASSERT_NE(w, nullptr);
    // The computer name and the window handle are part of the file name, so two windows do not
    // share one search file.
    const QString file = gComputerName + QString::number(w->WindowHandle()) + S("EstSrchItems.ini");
    EXPECT_TRUE(n.calls.contains(S("SearchFilePath:") + file));
    EXPECT_TRUE(n.calls.contains(S("DeleteSearchItemsFile")));
    EXPECT_EQ(n.calls.count(S("DrawSlots")), 1);

    // The duplicate check refuses to close: the property master stays.
    n.duplicateOpen = true;
    n.duplicateAnswer = -1;
    QPointer<fEstMastEx> kept = w;
    QTest::mouseClick(w->Widgets().W(S("pbOperator(9)")), Qt::LeftButton);
    EstWinTest::Settle();
    ASSERT_FALSE(kept.isNull());
    EXPECT_TRUE(n.calls.contains(S("QueryFormClose")));
    // The refusal has to come before anything is taken down; otherwise the window would stay open
    // without its thumbnails.
    EXPECT_FALSE(n.calls.contains(S("PictMast.Unload")));

    n.duplicateAnswer = 0;
    // Opening has already logged DeleteSearchItemsFile, so the log is emptied to prove that
    // closing calls it as well.
    n.calls.clear();
    EstWinTest::TitleBarClose(w);
    EstWinTest::Settle();
    EXPECT_TRUE(kept.isNull());
    EXPECT_TRUE(n.calls.contains(S("PictMast.Unload")));
    EXPECT_TRUE(n.calls.contains(S("DeleteSearchItemsFile")));
    // The single-window holder must let go of the closed window, or a later caller would be given
    // a dead pointer.
    EXPECT_EQ(cSingleWindow<fEstMastEx>::Existing(), nullptr);
}

// A user's first property: typed into the new record and registered with the button; the list shows it under 通常,
// the header keeps its 区分 box, and the next new record shows no area of the last one.
TEST_F(EstMastWindow, RegisteringANewPropertyListsItAndLeavesACleanNewRecord)
{
    gCurrentSyubetu = 0;
    fEstMastEx *w = Main();
    ASSERT_NE(w, nullptr);
    w->show();
    QCoreApplication::processEvents();
    cEstWidgets &ws = w->Widgets();
    ASSERT_EQ(ws.As<QLabel>(S("pnCount"))->text(), S("0件"));
    auto *rank = ws.W(S("cobRank"));
    ASSERT_TRUE(rank->isVisible());
    // Enters a field the way a user does: focus, replace the old text, leave with Tab. Leaving
    // matters, as work such as the 坪 caption may depend on it. The ASSERT inside ends the lambda
    // and not the test.
    auto type = [&](const char *name, const QString &text) {
        auto *box = ws.As<QLineEdit>(name);
        ASSERT_NE(box, nullptr) << name;
        box->setFocus();
        QCoreApplication::processEvents();
        box->selectAll();
        // The two encodings agree for pure ASCII only: é is one byte in Latin-1 and two in UTF-8,
        // and a kanji has no Latin-1 form. Other text goes in as an input method commit, because
        // keyClicks works with plain characters.
        if (text.toLatin1() == text.toUtf8())
            QTest::keyClicks(box, text);
        else
            Commit(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
        QCoreApplication::processEvents();
    };
    // Enter walks on from 区分 as from every header field.
    rank->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(rank, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_TRUE(rank->isVisible());
    type("txtBukken", S("中野ハイツ"));
    type("txtAddress1", S("東京都中野区中野1-1"));
    type("txtKakaku", S("1980"));
    type("txtTochiMen", S("65.29"));
    auto *tsubo = ws.As<QLabel>(S("lab物件(156)"));
    ASSERT_NE(tsubo, nullptr);
    // One 坪 is about 3.306 square metres, so 65.29 gives 19.75.
    ASSERT_EQ(tsubo->text(), S("(19.75坪)"));

    QTest::mouseClick(ws.As<QPushButton>(S("pbOperator(4)")), Qt::LeftButton);
    QCoreApplication::processEvents();
    // If nothing was stored, the messages the window put up are printed, since they are the
    // likeliest reason.
    ASSERT_EQ(db.Scalar(S("SELECT COUNT(*) FROM B_物件")).toInt(), 1) << Script().Texts().join(S(" | ")).toStdString();
    EXPECT_EQ(ws.As<QLabel>(S("pnCount"))->text(), S("1件"));
    EXPECT_TRUE(rank->isVisible());
    // The window is ready for the next new record: empty, its 坪 caption too.
    EXPECT_EQ(ws.As<QLineEdit>(S("txtTochiMen"))->text(), QString());
    EXPECT_EQ(tsubo->text(), S("(0.00坪)"));
    EXPECT_TRUE(rank->isVisible());
}

namespace {
using EstWinTest::TitleBarClose;

// Answers the close question after the window was closed once more while it is up, as a second click on the
// title bar or on 閉じる while the question waits.
struct SecondClosePrompt : ScriptedPrompt
{
    std::function<void()> meanwhile;
    int asked = 0;
    int MsgBox(const QString &text, int style, const QString &title) override
    {
        ++asked;
        if (meanwhile) {
            // The action is moved out and cleared before it runs, because it closes the window
            // again and may lead straight back into MsgBox. Left in place, it would start itself
            // over and over.
            auto once = std::move(meanwhile);
            meanwhile = nullptr;
            once();
        }
        // The scripted answer comes after the second close attempt, so that attempt happens while
        // the first question is still waiting.
        return ScriptedPrompt::MsgBox(text, style, title);
    }
};
} // namespace

TEST_F(EstMastWindow, CloseAsksAtMostOnceWhenClosedAgainWhileItAsks)
{
    struct Case
    {
        bool byButton;
        int answer;
    };
    for (const Case &c : {Case{false, Mb::No}, Case{true, Mb::No}, Case{false, Mb::Yes}}) {
        SCOPED_TRACE(c.byButton);
        fEstMastEx *w = Main();
        ASSERT_NE(w, nullptr);
        w->show();
        QPointer<fEstMastEx> kept = w;
        w->Widgets().As<QLineEdit>(S("txtBukken"))->setText(S("新しい物件"));
        SecondClosePrompt prompt;
        prompt.Expect(S("変更内容未登録"), c.answer, true);
        // Runs inside the TitleBarClose(w) call below, from within MsgBox, so the captured
        // references are still valid.
        prompt.meanwhile = [&] {
            if (c.byButton)
                QTest::mouseClick(w->Widgets().As<QPushButton>(S("pbOperator(9)")), Qt::LeftButton);
            else
                TitleBarClose(w);
        };
        Prompt::Set(&prompt);
        TitleBarClose(w);
        // The prompt is local to this round, so the shared script is put back before it is
        // destroyed.
        Prompt::Set(&Script());
        EstWinTest::Settle();
        EXPECT_EQ(prompt.asked, 1);
        // Both sides must agree: after Yes the window is gone or hidden, after No it is still on
        // screen.
        EXPECT_EQ(kept.isNull() || !kept->isVisible(), c.answer == Mb::Yes);
        if (kept)
            kept->close();
        EstWinTest::Settle();
    }
}

// The list keeps its height through 新規 and every kind change, and no operator button covers another.
TEST_F(EstMastWindow, ListAndOperatorBarKeepTheirRoomThroughModesAndKinds)
{
    // The list's height as a new program folder brings it.
    IniFile::WriteString(cEstSettingsPaths::Current().SysDat, S("Panel-1"), S("Height"), S("3600"));
    gCurrentSyubetu = 0;
    fEstMastEx *w = Main();
    ASSERT_NE(w, nullptr);
    w->show();
    QApplication::setActiveWindow(w);
    QCoreApplication::processEvents();
    cEstWidgets &ws = w->Widgets();
    QWidget *grid = ws.W(S("VSFlexGrid1"));
    const int listHeight = grid->height();
    // Guards the comparisons below: a list that had collapsed from the start would also keep its
    // height.
    ASSERT_GT(listHeight, 50);
    // Returns the names of overlapping pairs as "a/b", or an empty string when there are none, so
    // a failure shows which buttons collide. It takes the window as a parameter because the
    // one-property windows are checked with it too.
    auto overlaps = [](fEstMastEx *w) {
        cEstWidgets &ws = w->Widgets();
        QStringList out;
        QList<QWidget *> shown;
        // Numbers without a button and hidden buttons are left out, as the shown set differs with
        // mode and window.
        for (int i = 0; i < 13; ++i)
            if (QWidget *b = ws.W(QStringLiteral("pbOperator(%1)").arg(i)); b && b->isVisibleTo(w))
                shown << b;
        if (QWidget *r = ws.W(S("rbnService")); r && r->isVisibleTo(w))
            shown << r;
        for (int i = 0; i < shown.size(); ++i)
            for (int j = i + 1; j < shown.size(); ++j)
                if (shown[i]->geometry().intersects(shown[j]->geometry()))
                    out << shown[i]->objectName() + u'/' + shown[j]->objectName();
        return out.join(u' ');
    };
    EXPECT_EQ(overlaps(w), QString());
    QTest::mouseClick(ws.As<QPushButton>(S("pbOperator(0)")), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(grid->height(), listHeight);
    auto *kind = ws.As<QComboBox>(S("cmbSyubetu"));
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        // Moves on one entry per round from index 0, so round k must end on kind k.
        TestSupport::chooseWithKeys(kind, kind->currentIndex() + 1);
        ASSERT_EQ(w->Form().mSyubetu, k);
        EXPECT_EQ(grid->height(), listHeight);
        EXPECT_EQ(overlaps(w), QString());
    }
    // The one-property windows at their default size.
    Store(5, 0);
    for (const bool readOnly : {false, true}) {
        Owner owner;
        fEstMastEx *single = Single(5, readOnly, owner);
        QCoreApplication::processEvents();
        EXPECT_EQ(overlaps(single), QString()) << readOnly;
        single->close();
        EstWinTest::Settle();
    }
}
