// The settings window as a user meets it: its pages, the tree, the railway hand-off, and OK and Cancel.
#include "core/AppContext.h"
#include "core/SysFile.h"
#include "core/cPrivateProfile.h"
#include "data/mItemStruct.h"
#include "data/mLogData.h"
#include "masters/mEstRail.h"
#include "masters/support/InfoFakes.h"
#include "masters/support/MastersFixture.h"
#include "masters/support/RailFixture.h"
#include "masters/windows/fEstRailEx.h"
#include "masters/windows/fInfoWinEx.h"
#include "support/Windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>

using namespace MastersTest;
using TestSupport::AppDir;
using TestSupport::click;
using TestSupport::ReadBytes;
using TestSupport::SameList;
using TestSupport::Script;
using TestSupport::whenShown;
using TestSupport::WriteBytes;

namespace {

class InfoWindow : public ::testing::Test
{
protected:
    InfoTest::Session session;
    InfoTest::Pages pages;
    QPointer<fInfoWinEx> w;

    void SetUp() override
    {
        QDir().mkpath(AppDir() + S("B_system"));
        RailTest::Seed(Db());
        for (const char *t : {"B_物件", "棟マスタ"})
            Db().Execute(S("DELETE FROM \"%1\"").arg(S(t)));
    }
    void TearDown() override { delete w.data(); }
    void Open()
    {
        w = new fInfoWinEx(session, pages);
        w->ShowWnd(0);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }
    template <typename T = QWidget> T *C(const char *name) const { return w->findChild<T *>(S(name)); }
    QLineEdit *Box(const char *name) const { return C<QLineEdit>(name); }
    bool Checked(const char *name) const
    {
        if (auto *b = C<QCheckBox>(name))
            return b->isChecked();
        return C<QRadioButton>(name)->isChecked();
    }
    bool Enabled(const char *name) const { return C(name)->isEnabled(); }
    QTreeWidgetItem *Node(const char *key) const
    {
        auto *tree = C<QTreeWidget>("SSTree1");
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->data(0, Qt::UserRole).toString() == S(key))
                return *it;
        return nullptr;
    }
    QString CurrentKey() const { return C<QTreeWidget>("SSTree1")->currentItem()->data(0, Qt::UserRole).toString(); }
    // A click focuses the tree, then selects.
    void ClickNode(const char *key) const
    {
        C<QTreeWidget>("SSTree1")->setFocus();
        C<QTreeWidget>("SSTree1")->setCurrentItem(Node(key));
    }
    void Ok()
    {
        Script().Expect(S("システムデータを保存します"), Mb::Yes);
        click(w, "pbOK");
    }
    static QString Protect()
    {
        cPrivateProfile p;
        p.SetFileName(AppDir() + S("B_system/protect"));
        p.SetSectionName(S("protect"));
        p.SetKeyName(S("Environment"));
        p.SetDefault(QString());
        return p.GetString();
    }
    QString Cfg() const { return AppDir() + S("B_system/B_SysCfg.ini"); }
};

TEST_F(InfoWindow, MissingFilesShowTheDefaultsAndCancelAsksNothing)
{
    Open();
    EXPECT_EQ(w->windowTitle(), S("環境設定 [0]"));
    EXPECT_EQ(Protect(), gComputerName);
    EXPECT_TRUE(QFileInfo(AppDir() + S("B_db/backup")).isDir());
    EXPECT_TRUE(Checked("optOutlookMode(0)"));
    EXPECT_EQ(Box("txDeadLine")->text(), S("21"));
    EXPECT_EQ(Box("txtKakunin")->text(), S("14"));
    EXPECT_TRUE(Checked("optSeiyaku(0)"));
    EXPECT_EQ(Box("txtSeiyaku")->text(), S("7"));
    EXPECT_TRUE(Checked("chkSeiyaku(0)"));
    for (const char *n : {"txtSeiyaku", "chkSeiyaku(0)", "chkSeiyaku(1)"})
        EXPECT_FALSE(Enabled(n)) << n;
    EXPECT_TRUE(Checked("chkMsgDel"));
    EXPECT_EQ(C<QStackedWidget>("SSActiveTabs1")->currentIndex(), 0);
    EXPECT_EQ(Node("Syumoku_1")->text(0), S("事業用 (41)"));

    click(w, "pbCancel");
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_TRUE(Protect().isEmpty());
}

TEST_F(InfoWindow, WithoutRightsOnlyTheOwnKeysAreSaved)
{
    session.rights = false;
    WriteBytes(Cfg(), "[Option]\r\nBackUpName=/kept\r\nChkBackUp=1\r\nBCodeMode=1\r\n");
    const QByteArray dat = "[System]\r\nLogging=1\r\n";
    WriteBytes(AppDir() + S("B_system/B_SysDat.ini"), dat);
    Open();
    for (const char *n : {"chkLog", "chkBukkenCode", "TxSyubetu1(0)", "chkWalkMode", "optSeiyaku(1)", "pbBkup"})
        EXPECT_FALSE(Enabled(n)) << n;
    for (const char *n : {"optOutlookMode(0)", "optOutlookMode(1)", "txCompany", "txEnsenNm", "txDeadLine"})
        EXPECT_TRUE(Enabled(n)) << n;
    C<QRadioButton>("optOutlookMode(1)")->setChecked(true);
    Box("txCompany")->setText(S("東都不動産"));
    Box("txtBackup")->setText(S("/elsewhere"));
    gLoggingEnabled = false;
    Ok();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_FALSE(gLoggingEnabled);
    EXPECT_EQ(ReadBytes(AppDir() + S("B_system/B_SysDat.ini")), dat);
    const QByteArray cfg = ReadBytes(Cfg());
    EXPECT_TRUE(cfg.contains("BackUpName=/kept\r\nChkBackUp=1\r\nBCodeMode=1")) << cfg.constData();
    EXPECT_TRUE(cfg.contains("Company=\x93\x8c\x93\x73\x95\x73\x93\xae\x8e\x59"));
    EXPECT_TRUE(ReadBytes(AppDir() + S("B_system/") + gComputerName + S("B_SysEnv.ini")).contains("OutLookMode=1"));
    EXPECT_EQ(gCompanyName, S("東都不動産")); // published as the window closed
    EXPECT_TRUE(pages.calls.contains(S("FinishSave")));
    EXPECT_FALSE(pages.calls.contains(S("SaveKindNames")));
}

TEST_F(InfoWindow, WithdrawalActionsKeepOneTicked)
{
    WriteBytes(Cfg(), "[Option]\r\nAutoSeiyakuChange=1\r\nSeiyakuChangeMode=0\r\n");
    Open();
    EXPECT_TRUE(Checked("chkSeiyaku(0)"));
    EXPECT_FALSE(Checked("chkSeiyaku(1)"));
    QTest::mouseClick(C<QCheckBox>("chkSeiyaku(0)"), Qt::LeftButton);
    EXPECT_TRUE(Checked("chkSeiyaku(0)"));
    QTest::mouseClick(C<QRadioButton>("optSeiyaku(0)"), Qt::LeftButton);
    EXPECT_FALSE(Enabled("chkSeiyaku(0)"));
    EXPECT_FALSE(Enabled("txtSeiyaku"));
    Ok();
    EXPECT_TRUE(ReadBytes(Cfg()).contains("AutoSeiyakuChange=0"));
    EXPECT_TRUE(ReadBytes(Cfg()).contains("SeiyakuChangeMode=1"));
}

TEST_F(InfoWindow, TreeOpensBranchesOnTheirFirstPage)
{
    Open();
    ClickNode("Estate_Root");
    EXPECT_EQ(CurrentKey(), S("Estate_Syubetu"));
    EXPECT_EQ(C<QStackedWidget>("SSActiveTabs1")->currentIndex(), 3);
    EXPECT_EQ(QApplication::focusWidget(), C("TxSyubetu1(0)"));
    EXPECT_FALSE(Node("System_Root")->isExpanded());
    ClickNode("Estate_Root"); // expanded: nothing changes
    EXPECT_EQ(CurrentKey(), S("Estate_Syubetu"));

    pages.calls.clear();
    ClickNode("Estate_Syumoku");
    EXPECT_EQ(CurrentKey(), S("Syumoku_0"));
    EXPECT_EQ(C<QLabel>("lbNodeName(4)")->text(), S(" 特選 － 居住用"));
    EXPECT_TRUE(SameList(pages.calls, {S("FillList 4 0")}));
    ClickNode("Syumoku_1");
    EXPECT_EQ(C<QLabel>("lbNodeName(4)")->text(), S(" 特選 － 事業用"));
    EXPECT_EQ(C<QStackedWidget>("SSActiveTabs1")->currentIndex(), 4);

    ClickNode("System_Root");
    EXPECT_EQ(CurrentKey(), S("System_General_1"));
    EXPECT_FALSE(Node("Estate_Root")->isExpanded());
    ClickNode("System_General_7");
    auto *pages = C<QStackedWidget>("SSActiveTabs1");
    EXPECT_EQ(pages->currentIndex(), 11);
    EXPECT_EQ(QApplication::focusWidget(), C("SSTree1"));

    C("txtHulvek")->setEnabled(true);
    C("txtHulvek")->setFocus();
    C<QGroupBox>("frmHulvek")->setVisible(true);
    C("txtHulvek")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), C("pbOK"));
}

TEST_F(InfoWindow, RailwayPageHandsTheLoadedNamesToTheMaster)
{
    WriteBytes(Cfg(), "[Area]\r\nTrainNm=\x98\x48\x90\xfc\r\nStationNm=\x89\x77\r\n"); // 路線, 駅
    gTrainName = S("路線");                                                            // as the start-up read them
    gStationName = S("駅");
    Open();
    EXPECT_EQ(C<QGroupBox>("frTrain")->title(), S("路線、駅情報"));
    EXPECT_EQ(C<QGroupBox>("frTrainDisp")->title(), S("表示用　路線、駅名称変更"));
    EXPECT_EQ(C<QPushButton>("pbRailChg")->text(), S("路線・駅情報変更"));
    EXPECT_EQ(C<QLabel>("lbEnsen")->text(), S("路線名称"));
    ClickNode("Estate_Rail");
    EXPECT_EQ(QApplication::focusWidget(), C("txEnsenNm"));
    C("txStatNm")->setFocus();
    QTest::keyClick(C("txStatNm"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), C("chkWalkMode"));
    QTest::keyClick(C("chkWalkMode"), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), C("txEnsenNm"));

    Box("txEnsenNm")->setText(S("沿線"));
    bool shown = false;
    whenShown(S("fEstRailEx"), [&](QWidget *m) {
        shown = true;
        EXPECT_EQ(static_cast<fEstRailEx *>(m)->TrainName(), S("路線名"));
        click(m, "pbOK");
    });
    // The first visit marks a line deleted, then leaves with OK.
    w->RailTree()->GroupItems()->FindItem(1, S("JR山手線"), 0)->SetAction(4);
    click(w, "pbRailChg");
    EXPECT_TRUE(shown);
    EXPECT_TRUE(mEstRail::DataModify(w->RailTree()));

    whenShown(S("fEstRailEx"), [&](QWidget *m) {
        Script().Expect(S("変更したデータがあります"), Mb::Yes);
        click(m, "pbCancel");
    });
    click(w, "pbRailChg");
    EXPECT_FALSE(mEstRail::DataModify(w->RailTree()));
    Box("txEnsenNm")->setText(S("路線"));
    const int asked = Script().History().size();
    click(w, "pbCancel");
    EXPECT_EQ(Script().History().size(), asked);
}

TEST_F(InfoWindow, CompanyTextsReachTheNextStart)
{
    Open();
    Box("txCompany")->setText(S("東都不動産"));
    Box("txTel")->setText(S("03-1234-5678"));
    Box("txAddr")->insert(S("東京都\r\n千代田区"));
    EXPECT_EQ(Box("txAddr")->text(), S("東京都千代田区"));
    C<QCheckBox>("chkLog")->setChecked(false); // a save that turns logging off leaves no row of its own
    Ok();
    EXPECT_TRUE(LogRows().isEmpty());
    gSystemSettings = SystemSettings();
    SysFile::LoadSystemSettings();
    EXPECT_EQ(gCompanyName, S("東都不動産"));
    EXPECT_EQ(gCompanyTel, S("03-1234-5678"));
    EXPECT_EQ(gCompanyAddress, S("東京都千代田区"));
}

TEST_F(InfoWindow, InsertionTextRefusesSymbols)
{
    Open();
    QLineEdit *add = Box("txtAdd");
    add->setFocus();
    QTest::keyClicks(add, S("#!"));
    EXPECT_TRUE(add->text().isEmpty());
    QApplication::clipboard()->setText(S("A;B"));
    QTest::keyClick(add, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(add->text(), S("AB"));
    EXPECT_EQ(add->cursorPosition(), 2);
    add->insert(S("｜"));
    EXPECT_EQ(add->text(), S("AB"));
}

TEST_F(InfoWindow, FailedSaveKeepsTheWindowAndItsEdits)
{
    const QByteArray cfg = "[Printer]\r\nCompany=old\r\n";
    WriteBytes(Cfg(), cfg);
    Open();
    Box("txCompany")->setText(S("新社名"));
    pages.changed = true;
    pages.failAt = S("SaveTokusenItems");
    Script().Expect(S("injected"), Mb::OK);
    Ok();
    ASSERT_FALSE(w.isNull());
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(Box("txCompany")->text(), S("新社名"));
    EXPECT_EQ(ReadBytes(Cfg()), cfg);
    EXPECT_TRUE(LogRows().isEmpty());
    EXPECT_TRUE(pages.calls.contains(S("RestoreAfterFailure")));

    pages.failAt.clear();
    Ok();
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    EXPECT_TRUE(ReadBytes(Cfg()).contains("Company=\x90\x56\x8e\xd0\x96\xbc"));
    EXPECT_EQ(LogRows().size(), 1);
}
} // namespace
