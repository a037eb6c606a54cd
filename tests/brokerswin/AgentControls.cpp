// The mail, FAX and print controls of the broker master, against recording fakes of the windows they open.
#include "brokers/windows/fAgentMastEx.h"
#include "brokerswin/AgentWindows.h"
#include "contracts/AgentNeighbours.h"
#include "core/AppContext.h"
#include "core/SysFile.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "outside/cMailOutlook.h"
#include "property/EstServices.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {
// One object serves as the mail templates, the FAX settings and the print neighbour at once, so
// calls to them land in one list in the order they were made, and a test can compare that order.
struct FakeSending : IEstMail, IAgentFaxSet, IAgentPrint
{
    QStringList calls;
    // Records the action, the mode and the two numbers passed in, then answers true with a subject
    // and a body, so the mail goes on to the hand-over. The subject set here comes back in the
    // mails list of the fixture.
    bool ChooseTemplateAndSign(int action, int mode, QString &subject, QString &body, const QString &, const QString &,
                               int, bool, qint32 templateNo, qint32 signNo) override
    {
        calls << S("choose %1 %2 %3 %4").arg(action).arg(mode).arg(templateNo).arg(signNo);
        subject = S("件名");
        body = S("本文");
        return true;
    }
    void Send(const QString &, const QString &, const QString &, int) override { calls << S("send"); }
    // Enables the target again, which the FAX test checks on the broker window after the button
    // press.
    void Show(QWidget *target, int yousiCall) override
    {
        calls << S("fax %1").arg(yousiCall);
        target->setEnabled(true);
    }
    // Notes the tab, and whether the query handed over reads the broker table: "print 1 Data1"
    // means tab 1 with a statement that names 業者マスタ, while "?" would mark another one.
    void Document_Print(const mAgentQuery::BoundSql &data1, int tab) override
    {
        calls << S("print %1 %2").arg(tab).arg(data1.sql.contains(S("業者マスタ")) ? S("Data1") : S("?"));
    }
};

// The fixture routes the window's neighbours into recording members: fake takes the template, FAX
// and print calls, mails the composed mails and accounts the account windows. The tests drive the
// window with real clicks and compare these lists.
class AgentControls : public ::testing::Test
{
protected:
    cDatabase db{MainDb::Acquire()};
    // A QPointer turns null when the window is destroyed, so a test may delete the window itself
    // and TearDown still sees whether one is left.
    QPointer<fAgentMastEx> w;
    FakeSending fake;
    QStringList mails;
    QStringList accounts;

    void SetUp() override
    {
        cAgentNeighbours &n = AgentNeighbours();
        // The neighbours are shared by the whole program, so the set is emptied before the hooks
        // of this test go in; none set by an earlier test stays behind.
        n = cAgentNeighbours{};
        n.CheckFormAccessAuthority = [] { return true; };
        n.ShowPasswordInput = [](int) { return -1; };
        n.mailTemplates = &fake;
        n.faxSet = &fake;
        n.print = &fake;
        n.HandOverMail = [this](cMailOutlook &m) {
            mails << S("%1 %2 %3").arg(m.OutlookType()).arg(m.ToRecip(1)->Address(), m.Subject());
            return true;
        };
        n.ShowAccounts = [this](qint32 no, int mode) { accounts << S("%1 %2").arg(no).arg(mode); };
        gOutlookMode = 1;
    }
    // Runs before the members are destroyed, so the window goes while the database handle and the
    // fake it points to still exist. The Outlook mode is global and is set back to 0 for the tests
    // that follow.
    void TearDown() override
    {
        if (w)
            delete w.data();
        gOutlookMode = 0;
    }
    QLineEdit *Box(const char *name) const { return w->findChild<QLineEdit *>(S(name)); }
    QPushButton *Button(const char *name) const { return w->findChild<QPushButton *>(S(name)); }
    // Clicks a button the user can see and reach.
    void Press(const char *name) const
    {
        // An ASSERT inside a helper leaves the helper and not the test, so a button that cannot be
        // pressed is reported by its name and the test carries on without the click.
        QPushButton *b = Button(name);
        ASSERT_TRUE(b && b->isVisible() && b->isEnabled()) << name;
        QTest::mouseClick(b, Qt::LeftButton);
    }
};

TEST_F(AgentControls, SingleMailChecksTheAddressAndHandsTheMailOver)
{
    // The kinds decide the tab: broker 4 of kind 1 stands in the list shown on opening, broker 5
    // of kind 4 in the list of tab 2.
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者Email) VALUES (4, 1, '四', 'a@ex.jp')"));
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者Email) VALUES (5, 4, '五', 'o@ex.jp')"));
    w = cSingleWindow<fAgentMastEx>::Open();
    QApplication::processEvents();
    // No broker shown: nothing to mail.
    EXPECT_FALSE(Button("pbMailGyousya(0)")->isEnabled());
    AgentWindows::DoubleClickBroker(w, 4);
    ASSERT_EQ(Box("txtGyosyaNo")->text(), S("4"));
    Press("pbMailGyousya(0)");
    // Action 1, mode 1, and -1 for both the template and the signature number.
    EXPECT_EQ(fake.calls, QStringList{S("choose 1 1 -1 -1")});
    EXPECT_EQ(mails, QStringList{S("1 a@ex.jp 件名")});
    EXPECT_EQ(w->focusWidget(), Box("txtEmail(0)"));

    // The owner's home page: the home address is empty although the business one is not.
    AgentWindows::ClickKindTab(w, 2);
    ASSERT_EQ(w->GyosyaTab(), 2);
    AgentWindows::DoubleClickBroker(w, 5);
    ASSERT_EQ(Box("txtGyosyaNo")->text(), S("5"));
    QTest::mouseClick(w->findChild<cRibbon *>(S("rbnSelect(1)")), Qt::LeftButton);
    // The row was stored with 業者Email alone, so the second page has no address to use: the message
    // appears, the focus goes to that page's box and the mail count stays at 1.
    TestSupport::Script().Expect(S("Emailが空欄です！！"), Mb::OK);
    Press("pbMailGyousya(1)");
    EXPECT_EQ(AgentWindows::LastOf(TestSupport::Script().History()).title, S("Email空欄"));
    EXPECT_EQ(w->focusWidget(), Box("txtEmail(1)"));
    EXPECT_EQ(mails.size(), 1);

    gOutlookMode = 2; // the window's own mail list: nothing composed, nothing asked
    QTest::mouseClick(w->findChild<cRibbon *>(S("rbnSelect(0)")), Qt::LeftButton);
    Press("pbMailGyousya(0)");
    EXPECT_EQ(mails.size(), 1);
    // A scripted answer left over would mean that the question about the empty address was never
    // asked.
    EXPECT_TRUE(TestSupport::Script().Unused().isEmpty());
}

TEST_F(AgentControls, OptionFramesAndThePasswordMail)
{
    w = cSingleWindow<fAgentMastEx>::Open();
    QApplication::processEvents();
    auto *type = w->findChild<QComboBox *>(S("cmbMailType"));
    QWidget *mailFrame = w->findChild<QWidget *>(S("ssfMail"));
    QWidget *faxFrame = w->findChild<QWidget *>(S("ssfFax"));
    Press("pbMailSet");
    ASSERT_TRUE(mailFrame->isVisible());
    TestSupport::chooseInList(type, S("HTML形式"));
    ASSERT_EQ(type->currentIndex(), 1);
    // Option 2 puts the type back to text and locks the list; option 1 unlocks it. Ticking option
    // 1 when it is already chosen must leave the type alone, so HTML, index 1, is still there
    // after the second tick.
    TestSupport::tick(w->findChild<QRadioButton *>(S("optGyoMail(2)")));
    EXPECT_EQ(type->currentText(), S("TEXT形式"));
    EXPECT_FALSE(type->isEnabled());
    TestSupport::tick(w->findChild<QRadioButton *>(S("optGyoMail(1)")));
    ASSERT_TRUE(type->isEnabled());
    TestSupport::chooseInList(type, S("HTML形式"));
    TestSupport::tick(w->findChild<QRadioButton *>(S("optGyoMail(1)")));
    EXPECT_TRUE(type->isEnabled());
    EXPECT_EQ(type->currentIndex(), 1);

    // Twice opens and closes; the other arrow swaps the frames.
    Press("pbMailSet");
    EXPECT_TRUE(mailFrame->isHidden());
    Press("pbMailSet");
    EXPECT_FALSE(mailFrame->isHidden());
    Press("pbFaxReportSet");
    EXPECT_TRUE(mailFrame->isHidden());
    EXPECT_FALSE(faxFrame->isHidden());
    Press("pbFaxReportSet");
    EXPECT_TRUE(faxFrame->isHidden());
}

TEST_F(AgentControls, FaxSettingsAndTheListPrint)
{
    // A named object, so that it lives until the end of the test and not just for this statement.
    const AgentWindows::OfficeProgramOnPath office;
    for (int no = 1; no <= 3; ++no)
        db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (?, 2, ?)"), {no, S("客%1").arg(no)});
    w = cSingleWindow<fAgentMastEx>::Open();
    w->resize(1000, 1100);
    QApplication::processEvents();
    // Tab 2 comes first and tab 1 last: the presses record "fax 7" and "fax 1", and the window is
    // left on tab 1, whose list holds the three brokers of kind 2 and is printed below.
    for (const int tab : {2, 1}) {
        AgentWindows::ClickKindTab(w, tab);
        ASSERT_EQ(w->GyosyaTab(), tab);
        Press("pbFaxReportSet");
        Press("pbFaxSet");
        EXPECT_TRUE(w->isEnabled());
    }

    cGridView *list = w->GyosyaList();
    // The heading counts as row 0, so three brokers make four rows, and row 1 of the model is row
    // 2 of TextMatrix.
    ASSERT_EQ(list->Rows(), 4);
    const int sel = list->ColIndex(S("選択"));
    ASSERT_EQ(sel, 1);
    // The selection column is frozen: the click lands on whatever lies over its cell.
    const QPoint at =
        list->viewport()->mapTo(list, list->visualRect(list->model()->index(1, list->LogicalOf(sel))).center());
    QWidget *target = list->childAt(at);
    ASSERT_NE(target, nullptr);
    // The point is carried from the list into the coordinates of the widget found there, since
    // mouseClick takes a position relative to its target.
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(list, at));
    ASSERT_EQ(list->TextMatrix(2, sel), S("■"));
    // A column widened by the user: the print saves the layout, which takes the selection column out.
    QHeaderView *header = list->horizontalHeader();
    const int name = list->LogicalOf(list->ColIndex(S("業者名")));
    TestSupport::PopupMenuAt(
        header->viewport(), QPoint(header->sectionViewportPosition(name) + 5, header->height() / 2), S("列幅を最適化"));
    Press("pbPrint");
    EXPECT_EQ(fake.calls, (QStringList{S("fax 7"), S("fax 1"), S("print 1 Data1")}));
    // After the print the selection column is back in its place and the mark is still on the
    // second broker, so neither is lost while the layout is saved.
    ASSERT_EQ(list->ColIndex(S("選択")), 1);
    QStringList marks;
    for (int r = 1; r < list->Rows(); ++r)
        marks << list->TextMatrix(r, sel);
    EXPECT_EQ(marks, (QStringList{S("□"), S("■"), S("□")}));

    // Deleted on another computer: リセット finds none left to print.
    db.Execute(S("DELETE FROM 業者マスタ"));
    Press("pbReset");
    TestSupport::Script().Expect(S("印刷するデータがありません。"), Mb::OK);
    Press("pbPrint");
    EXPECT_EQ(AgentWindows::LastOf(TestSupport::Script().History()).title, S("業者一覧印刷"));
    // Still the three calls from before: with an empty list the print neighbour is not reached.
    EXPECT_EQ(fake.calls.size(), 3);
}

// 口座番号 opens the shown broker's accounts, view only in a read-only window; with no broker shown it is off.
TEST_F(AgentControls, AccountsOpenForTheShownBroker)
{
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (4, 1, '四')"));
    w = cSingleWindow<fAgentMastEx>::Open();
    QApplication::processEvents();
    EXPECT_FALSE(Button("pbKouza")->isEnabled());
    AgentWindows::DoubleClickBroker(w, 4);
    Press("pbKouza");
    EXPECT_EQ(accounts, QStringList{S("4 0")});
    // The first window goes before the second is made; the QPointer is then null and takes the new
    // one.
    delete w.data();

    w = new fAgentMastEx;
    // Set before sub_load. The second argument noted for the accounts window changes from 0 to 1
    // with it.
    w->SetNotOwnerPass(true);
    w->sub_load(nullptr, 1, 2, S("4"), QString());
    QApplication::processEvents();
    Press("pbKouza");
    EXPECT_EQ(accounts, (QStringList{S("4 0"), S("4 1")}));
}
} // namespace

namespace {
struct FakeDocuments : IAgentDocuments
{
    QStringList calls;
    int answer = 0;
    int sub_load(qint32 no, int callType, int mode) override
    {
        // The shared mail address is read at the moment of the call, so the test also proves that
        // the window had set it before opening the manager.
        calls << S("%1 %2 %3 %4").arg(no).arg(callType).arg(mode).arg(AgentListState().gMailToAddress);
        return answer;
    }
};

// The file is written after the broker was loaded, so the tip still says that nothing is stored;
// the tip with one file can come only from a count made with the button press.
TEST_F(AgentControls, DocumentButtonCountsTheFilesAndOpensTheManager)
{
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 自宅Email) VALUES (4, 1, '四', 'h@ex.jp')"));
    FakeDocuments docs;
    AgentNeighbours().documents = &docs;
    w = cSingleWindow<fAgentMastEx>::Open();
    QApplication::processEvents();
    auto *button = w->findChild<QPushButton *>(S("pbDocument"));
    EXPECT_TRUE(button->toolTip().isEmpty());
    EXPECT_FALSE(button->isEnabled());

    AgentWindows::DoubleClickBroker(w, 4);
    EXPECT_EQ(button->toolTip(), S("ファイルが保存されていません"));
    QDir().mkpath(gAppPath + S("B_Agent/4"));
    QFile file(gAppPath + S("B_Agent/4/a.pdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // An unsaved name serves as the probe: reading the broker again would put the stored 四 back
    // into the box.
    Box("txtGyosyaName")->selectAll();
    TestSupport::TypeText(Box("txtGyosyaName"), S("未登録の変更"));
    Press("pbDocument");
    // Broker 4, call type 0, mode 1, and the home address, since this row was stored without a
    // business one.
    EXPECT_EQ(docs.calls, QStringList{S("4 0 1 h@ex.jp")});
    EXPECT_EQ(button->toolTip(), S("1個のファイルが保存されています"));
    // Answer 0: the list and the fields are not read again.
    EXPECT_EQ(Box("txtGyosyaName")->text(), S("未登録の変更"));
}
} // namespace
