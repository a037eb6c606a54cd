// The mail, FAX and print controls of the broker master, against recording fakes of the windows they open.
#include "brokers/windows/fAgentMastEx.h"
#include "contracts/AgentNeighbours.h"
#include "core/AppContext.h"
#include "core/SysFile.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "outside/cMailOutlook.h"
#include "property/EstServices.h"
#include "support/TestSupport.h"
#include "ui/cGridView.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <gtest/gtest.h>

using TestSupport::S;

namespace {
struct FakeSending : IEstMail, IAgentFaxSet, IAgentPrint
{
    QStringList calls;
    bool ChooseTemplateAndSign(int action, int mode, QString &subject, QString &body, const QString &, const QString &,
                               int, bool, qint32 templateNo, qint32 signNo) override
    {
        calls << S("choose %1 %2 %3 %4").arg(action).arg(mode).arg(templateNo).arg(signNo);
        subject = S("件名");
        body = S("本文");
        return true;
    }
    void Send(const QString &, const QString &, const QString &, int) override { calls << S("send"); }
    void Show(QWidget *target, int yousiCall) override
    {
        calls << S("fax %1").arg(yousiCall);
        target->setEnabled(true);
    }
    void Document_Print(const mAgentQuery::BoundSql &data1, int tab) override
    {
        calls << S("print %1 %2").arg(tab).arg(data1.sql.contains(S("業者マスタ")) ? S("Data1") : S("?"));
    }
};

class AgentControls : public ::testing::Test
{
protected:
    cDatabase db{MainDb::Acquire()};
    QPointer<fAgentMastEx> w;
    FakeSending fake;
    QStringList mails;

    void SetUp() override
    {
        cAgentNeighbours &n = AgentNeighbours();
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
        gOutlookMode = 1;
    }
    void TearDown() override
    {
        if (w)
            delete w.data();
        gOutlookMode = 0;
    }
    QLineEdit *Box(const char *name) const { return w->findChild<QLineEdit *>(S(name)); }
    void Show(qint32 no)
    {
        const cGridView *list = w->GyosyaList();
        w->VSFlexGrid1_DblClick(
            int(list->FindRowFrom(QString::number(no), 1, list->ColIndex(S("業者No")), false, true)));
    }
};

TEST_F(AgentControls, SingleMailChecksTheAddressAndHandsTheMailOver)
{
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 業者Email) VALUES (4, 1, '四', 'a@ex.jp')"));
    w = cSingleWindow<fAgentMastEx>::Open();
    TestSupport::Script().Expect(S("業者が選択されていません！！"), Mb::OK);
    w->pbMailGyousya_Click(0);
    Show(4);
    TestSupport::Script().Expect(S("Emailが空欄です！！"), Mb::OK);
    w->pbMailGyousya_Click(1); // the home address is empty
    EXPECT_EQ(TestSupport::Script().History().last().title, S("Email空欄"));
    EXPECT_TRUE(mails.isEmpty());
    w->pbMailGyousya_Click(0);
    EXPECT_EQ(fake.calls, QStringList{S("choose 1 1 -1 -1")});
    EXPECT_EQ(mails, QStringList{S("1 a@ex.jp 件名")});
    gOutlookMode = 2; // the window's own mail list: nothing composed
    w->pbMailGyousya_Click(0);
    EXPECT_EQ(mails.size(), 1);
}

TEST_F(AgentControls, OptionFramesAndThePasswordMail)
{
    w = cSingleWindow<fAgentMastEx>::Open();
    auto *type = w->findChild<QComboBox *>(S("cmbMailType"));
    QWidget *mailFrame = w->findChild<QWidget *>(S("ssfMail"));
    QWidget *faxFrame = w->findChild<QWidget *>(S("ssfFax"));
    type->setCurrentIndex(1);
    w->findChild<QRadioButton *>(S("optGyoMail(2)"))->click();
    EXPECT_EQ(type->currentText(), S("TEXT形式"));
    EXPECT_FALSE(type->isEnabled());
    type->setCurrentIndex(1);
    w->findChild<QRadioButton *>(S("optGyoMail(0)"))->click();
    EXPECT_TRUE(type->isEnabled());
    EXPECT_EQ(type->currentIndex(), 1);

    w->pbMailSet_Click();
    EXPECT_FALSE(mailFrame->isHidden());
    w->pbFaxReportSet_Click();
    EXPECT_TRUE(mailFrame->isHidden());
    EXPECT_FALSE(faxFrame->isHidden());
    w->pbFaxReportSet_Click();
    EXPECT_TRUE(faxFrame->isHidden());
}

TEST_F(AgentControls, FaxSettingsAndTheListPrint)
{
    for (int no = 1; no <= 3; ++no)
        db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名) VALUES (?, 2, ?)"), {no, S("客%1").arg(no)});
    w = cSingleWindow<fAgentMastEx>::Open();
    auto *tabs = w->findChild<QTabBar *>(S("tabGyosya"));
    tabs->setCurrentIndex(2);
    w->pbFaxSet_Click();
    EXPECT_TRUE(w->isEnabled());
    tabs->setCurrentIndex(1);
    w->pbFaxSet_Click();

    cGridView *list = w->GyosyaList();
    ASSERT_EQ(list->Rows(), 4);
    list->SetTextMatrix(2, 1, S("■"));
    emit list->AfterUserResize(-1);
    w->pbPrint_Click();
    EXPECT_EQ(fake.calls, (QStringList{S("fax 7"), S("fax 1"), S("print 1 Data1")}));
    const int sel = list->ColIndex(S("選択"));
    ASSERT_EQ(sel, 1);
    QStringList marks;
    for (int r = 1; r < list->Rows(); ++r)
        marks << list->TextMatrix(r, sel);
    EXPECT_EQ(marks, (QStringList{S("□"), S("■"), S("□")}));

    db.Execute(S("DELETE FROM 業者マスタ"));
    w->DBQuery_Search_G(AgentListState().gGyosyaListSQL, {}, S("ASC"));
    TestSupport::Script().Expect(S("印刷するデータがありません。"), Mb::OK);
    w->pbPrint_Click();
    EXPECT_EQ(fake.calls.size(), 3);
}
} // namespace

namespace {
struct FakeDocuments : IAgentDocuments
{
    QStringList calls;
    int answer = 0;
    int sub_load(qint32 no, int callType, int mode) override
    {
        calls << S("%1 %2 %3 %4").arg(no).arg(callType).arg(mode).arg(AgentListState().gMailToAddress);
        return answer;
    }
};

TEST_F(AgentControls, DocumentButtonCountsTheFilesAndOpensTheManager)
{
    db.Execute(S("INSERT INTO 業者マスタ (業者No, 業者種別, 業者名, 自宅Email) VALUES (4, 1, '四', 'h@ex.jp')"));
    FakeDocuments docs;
    AgentNeighbours().documents = &docs;
    w = cSingleWindow<fAgentMastEx>::Open();
    auto *button = w->findChild<QPushButton *>(S("pbDocument"));
    EXPECT_TRUE(button->toolTip().isEmpty());
    w->pbDocument_Click();
    EXPECT_TRUE(docs.calls.isEmpty());

    Show(4);
    EXPECT_EQ(button->toolTip(), S("ファイルが保存されていません"));
    QDir().mkpath(gAppPath + S("B_Agent/4"));
    QFile file(gAppPath + S("B_Agent/4/a.pdf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    Box("txtGyosyaName")->setText(S("未登録の変更"));
    w->pbDocument_Click();
    EXPECT_EQ(docs.calls, QStringList{S("4 0 1 h@ex.jp")});
    EXPECT_EQ(button->toolTip(), S("1個のファイルが保存されています"));
    // Answer 0: the list and the fields are not read again.
    EXPECT_EQ(Box("txtGyosyaName")->text(), S("未登録の変更"));
}
} // namespace
