// The broker record's fields as they are typed in: number entry, key rules, the reading, the Web button and the
// phone-number match list.
#include "brokers/windows/fAgentMastEx.h"
#include "brokerswin/AgentWindows.h"
#include "contracts/AgentNeighbours.h"
#include "core/AppContext.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {
class AgentFieldInput : public ::testing::Test
{
protected:
    cDatabase db{MainDb::Acquire()};
    QPointer<fAgentMastEx> w;
    QStringList opened;

    void SetUp() override
    {
        cAgentNeighbours &n = AgentNeighbours();
        n = cAgentNeighbours{};
        n.CheckFormAccessAuthority = [] { return true; };
        n.ShowPasswordInput = [](int) { return -1; };
        n.OpenWebAddress = [this](const QString &url) { opened << url; };
        w = cSingleWindow<fAgentMastEx>::Open();
    }
    void TearDown() override
    {
        if (w)
            delete w.data();
    }
    void Broker(qint32 no, int kind, const QString &name, const QString &tel = S("03"))
    {
        db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者Tel) VALUES (?, ?, ?, ?)"),
                   {no, kind, name, tel});
    }
    QLineEdit *Box(const char *name) const { return w->findChild<QLineEdit *>(S(name)); }
    void StoredMode() { QTest::mouseClick(w->findChild<cRibbon *>(S("RbnInpMode(1)")), Qt::LeftButton); }
    // The number as it stands in the box (a pasted 12a or 7.5 cannot be typed), then Enter.
    void EnterNumber(const QString &text)
    {
        QLineEdit *no = Box("txtGyosyaNo");
        no->setText(text);
        QTest::keyClick(no, Qt::Key_Return);
    }
};

TEST_F(AgentFieldInput, NumberEntryRefusesWrongNumbersAndChoosesTheTab)
{
    Broker(6, 6, S("客オ"));
    Broker(3, 3, S("元客"));
    StoredMode();
    const struct
    {
        const char *text, *message;
        bool emptied;
    } wrong[] = {{"", "業者番号を入力してください！！", false},
                 {"12a", "業者番号を入力する際は、数値で入力してください", false},
                 {"000", "業者番号が違います！！", true},
                 {"7.5", "業者番号が違います！！", true},
                 {"9", "業者番号が違います！！", true}};
    for (const auto &c : wrong) {
        TestSupport::Script().Expect(S(c.message), Mb::OK);
        EnterNumber(S(c.text));
        EXPECT_EQ(Box("txtGyosyaNo")->text().isEmpty(), c.emptied || !*c.text) << c.text;
        EXPECT_TRUE(Box("txtGyosyaName")->text().isEmpty()) << c.text;
    }
    for (const auto &h : TestSupport::Script().History())
        EXPECT_EQ(h.title, S("業者情報読込み"));

    EnterNumber(S("006")); // a 客付 and owner broker typed on the 元付業者 tab
    EXPECT_EQ(w->GyosyaTab(), 1);
    EXPECT_EQ(Box("txtGyosyaNo")->text(), S("6"));
    EXPECT_EQ(Box("txtGyosyaName")->text(), S("客オ"));
    EXPECT_FALSE(Box("txtGyosyaNo")->isEnabled());

    // 修正 again empties the record and opens the number box.
    QTest::mouseClick(w->findChild<cRibbon *>(S("RbnInpMode(0)")), Qt::LeftButton);
    StoredMode();
    ASSERT_TRUE(Box("txtGyosyaNo")->isEnabled());
    EnterNumber(S("3"));
    EXPECT_EQ(w->GyosyaTab(), 1);
    EXPECT_EQ(Box("txtGyosyaName")->text(), S("元客"));
}

// An imported broker without kind (業者種別 0) stays on the tab it is typed on, with that tab's box alone, and
// 登録 stores that kind.
TEST_F(AgentFieldInput, ABrokerWithoutKindKeepsTheTabAndTakesItsKind)
{
    Broker(12, 0, S("取込"));
    auto *tabs = w->findChild<QTabBar *>(S("tabGyosya"));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    ASSERT_EQ(w->GyosyaTab(), 1);
    QTest::mouseClick(w->findChild<cRibbon *>(S("RbnInpMode(1)")), Qt::LeftButton);
    ASSERT_EQ(w->EditMode(), 2);
    QLineEdit *no = Box("txtGyosyaNo");
    QTest::keyClicks(no, S("12"));
    QTest::keyClick(no, Qt::Key_Return);
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(Box("txtGyosyaName")->text(), S("取込"));
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(w->findChild<QCheckBox *>(S("chkSyubetu(%1)").arg(k))->isChecked(), k == 1) << k;
    QTest::mouseClick(w->findChild<QPushButton *>(S("pbComd(2)")), Qt::LeftButton);
    EXPECT_EQ(db.Scalar(S("SELECT 業者種別 FROM 業者マスタ WHERE 業者No=12")).toInt(), 2);
    EXPECT_TRUE(TestSupport::Script().Unexpected().isEmpty());
}

TEST_F(AgentFieldInput, KeysFollowEachFieldsRule)
{
    QLineEdit *postal = Box("txtYubin(0)");
    QTest::keyClicks(postal, S("123-4-5a"));
    EXPECT_EQ(postal->text(), S("123-45"));

    QLineEdit *mail = Box("txtEmail(0)");
    QTest::keyClicks(mail, S("a@b@c d"));
    EXPECT_EQ(mail->text(), S("a@bcd"));
    mail->clear();
    mail->insert(S("[info] @ex.jp")); // as pasted
    EXPECT_EQ(mail->text(), S("info@ex.jp"));

    QLineEdit *fax = Box("txtFax(0)");
    fax->setText(S("0123456789-0123456789-012"));
    QTest::keyClicks(fax, S("9x"));
    EXPECT_EQ(fax->text().size(), 25);
    QTest::keyClick(fax, Qt::Key_Backspace);
    EXPECT_EQ(fax->text().size(), 24);

    QLineEdit *address = Box("txtAddress(0)");
    address->setText(S("東京|都'[港区"));
    EXPECT_EQ(address->text(), S("東京都港区"));

    // The reading follows plain typing and empties with the name.
    QLineEdit *name = Box("txtGyosyaName");
    QTest::keyClicks(name, S("ABC"));
    EXPECT_EQ(Box("txtFurigana")->text(), S("ABC"));
    // Delete and Backspace with the texts X11 gives them add nothing to the reading.
    QTest::keyClick(name, Qt::Key_Left);
    QTest::sendKeyEvent(QTest::Click, name, Qt::Key_Delete, QString(QChar(0x7F)), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Click, name, Qt::Key_Backspace, S("\b"), Qt::NoModifier);
    EXPECT_EQ(name->text(), S("A"));
    EXPECT_EQ(Box("txtFurigana")->text(), S("ABC"));
    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_TRUE(Box("txtFurigana")->text().isEmpty());
}

TEST_F(AgentFieldInput, WebButtonOpensOnlyWebAddresses)
{
    for (const char *url : {"www.example.jp", "file:///bin/sh", "  "}) {
        QLineEdit *box = Box("txtURL");
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, S(url));
        QTest::mouseClick(w->findChild<QPushButton *>(S("pbWeb")), Qt::LeftButton);
    }
    EXPECT_EQ(opened, QStringList{S("http://www.example.jp")});
}

TEST_F(AgentFieldInput, PhoneMatchesListTheTabKindsAndPickABroker)
{
    for (int k = 1; k <= 7; ++k)
        Broker(k, k, S("業者%1").arg(k), S("090-%1").arg(k));
    AgentWindows::ClickKindTab(w, 2);
    // For a new broker the phone opens no list.
    QLineEdit *tel = Box("txtTel(0)");
    QTest::mouseClick(tel, Qt::LeftButton);
    QTest::keyClicks(tel, S("090"));
    EXPECT_TRUE(!w->TelList() || w->TelList()->isHidden());
    StoredMode();
    tel->setFocus();
    tel->selectAll();
    QTest::keyClicks(tel, S("090"));
    cGridView *list = w->TelList();
    ASSERT_FALSE(list->isHidden());
    QStringList rows;
    for (int r = 1; r < list->Rows(); ++r)
        rows << list->TextMatrix(r, 1) + u':' + list->TextMatrix(r, 2);
    rows.sort();
    EXPECT_EQ(rows, (QStringList{S("4:オーナー"), S("5:元+オ"), S("6:客+オ"), S("7:元+客+オ")}));

    // A broker deleted meanwhile.
    const int gone = list->FindRowFrom(S("5"), 1, 1, false, true);
    db.Execute(S("DELETE FROM 業者マスタ WHERE 業者No=5"));
    TestSupport::clickCell(list, gone - 1, list->LogicalOf(1));
    TestSupport::Script().Expect(S("業者Noが見つかりませんでした！！"), Mb::OK);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(TestSupport::Script().History().last().title, S("業者情報読み込み"));
    EXPECT_TRUE(Box("txtGyosyaNo")->text().isEmpty());

    // A double click picks the row too.
    {
        const QModelIndex at = list->model()->index(int(list->FindRowFrom(S("4"), 1, 1, false, true)) - 1, 0);
        TestSupport::clickCell(list, at.row(), at.column());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(at).center());
    }
    EXPECT_EQ(Box("txtGyosyaNo")->text(), S("4"));
    EXPECT_EQ(Box("txtGyosyaName")->text(), S("業者4"));
    // The picked broker is edited from its name.
    EXPECT_EQ(w->focusWidget(), Box("txtGyosyaName"));
    EXPECT_TRUE(list->isHidden());
    // With a broker shown a phone change opens nothing.
    Box("txtTel(0)")->setFocus();
    QTest::keyClicks(Box("txtTel(0)"), S("1"));
    EXPECT_TRUE(list->isHidden());
}

// The phone, FAX and mobile boxes refuse Ctrl+V like every key but a digit, "-", Backspace and Enter; what their
// menu's paste, the middle button or a drop puts in keeps only those characters, where the caret is.
TEST_F(AgentFieldInput, PhoneBoxesTakeOnlyWhatTheirKeysTypeFromAPaste)
{
    AgentWindows::ClickKindTab(w, 2);
    ASSERT_EQ(w->GyosyaTab(), 2);
    // The mobile boxes hold 20 bytes.
    const std::pair<const char *, int> boxes[] = {{"txtTel(0)", 25}, {"txtFax(0)", 25}, {"txtKeitai(0)", 20},
                                                  {"txtTel(1)", 25}, {"txtFax(1)", 25}, {"txtKeitai(1)", 20}};
    for (const auto &[name, most] : boxes) {
        SCOPED_TRACE(name);
        // The pop-up menu of the box before took the activation with it.
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        QLineEdit *box = Box(name);
        const bool home = S(name).endsWith(S("(1)"));
        QTest::mouseClick(w->findChild<cRibbon *>(home ? S("rbnSelect(1)") : S("rbnSelect(0)")), Qt::LeftButton);
        QTest::mouseClick(box, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), box);
        QTest::keyClicks(box, S("0312"));
        box->setCursorPosition(2);
        QApplication::clipboard()->setText(S("-9AB 内線5"));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
        EXPECT_EQ(box->text(), S("0312"));
        TestSupport::PopupMenuAt(box, box->rect().center(), S("&Paste\tCtrl+V"));
        EXPECT_EQ(box->text(), S("03-9512"));
        EXPECT_EQ(box->cursorPosition(), 5);
        QMimeData dropped;
        dropped.setText(S("x7'y"));
        const QPoint end(box->width() - 4, box->height() / 2);
        QDragEnterEvent enter(end, Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QDropEvent drop(QPointF(end), Qt::CopyAction, &dropped, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &drop);
        EXPECT_EQ(box->text(), S("03-95127"));
        if (QApplication::clipboard()->supportsSelection()) {
            QApplication::clipboard()->setText(S("内8"), QClipboard::Selection);
            QTest::mouseClick(box, Qt::MiddleButton, {}, end);
            EXPECT_EQ(box->text(), S("03-951278"));
        }
        // Where the keys stop, at 25 characters or the box's bytes, a paste stops too.
        box->selectAll();
        QApplication::clipboard()->setText(QString(30, u'1'));
        TestSupport::PopupMenuAt(box, box->rect().center(), S("&Paste\tCtrl+V"));
        EXPECT_EQ(box->text(), QString(most, u'1'));
    }
}

// A tab click the owner password then refuses puts the phone matches away first: the list is emptied and hidden,
// and the record stays on its tab.
TEST_F(AgentFieldInput, ARefusedOwnerTabStillPutsThePhoneMatchesAway)
{
    Broker(3, 1, S("東都不動産"), S("03-1234"));
    AgentNeighbours().ShowPasswordInput = [](int) { return 0; };
    StoredMode();
    QLineEdit *tel = Box("txtTel(0)");
    QTest::mouseClick(tel, Qt::LeftButton);
    QTest::keyClicks(tel, S("03"));
    cGridView *list = w->TelList();
    ASSERT_FALSE(list->isHidden());
    ASSERT_EQ(list->Rows(), 2);
    AgentWindows::ClickKindTab(w, 2);
    EXPECT_EQ(w->GyosyaTab(), 0);
    EXPECT_TRUE(list->isHidden());
    EXPECT_EQ(list->Rows(), 1);
}
} // namespace
