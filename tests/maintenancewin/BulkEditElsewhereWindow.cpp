// A property master that read 物件 4 before data maintenance set its 確認日 by a bulk edit, standing for the other
// computer: its later save of the older copy is refused with a message, and the bulk edit's date stays stored.
#include "contracts/EstNeighbours.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/TvFile.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cRowStamp.h"
#include "maintenance/IDBDelSession.h"
#include "maintenance/windows/cDBDelPanels.h"
#include "maintenance/windows/fDBDel.h"
#include "property/windows/fEstMastEx.h"
#include "support/TestSupport.h"
#include "support/Windows.h"
#include "ui/cGridView.h"
#include "ui/cRibbon.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

using TestSupport::S;
using TestSupport::Script;

namespace {

struct BulkEditSession : IDBDelSession
{
    QString AddCaptionInfo(const QString &caption) override { return caption; }
    bool CheckFormAccessAuthority() override { return true; }
    QString SelectNumber() override { return {}; }
    int ShowPasswordInput(int) override { return -1; }
};

// Owns the plain widget handed out as owner window. As a fixture member it outlives the master,
// which TearDown closes first.
struct MasterOwner : IEstOwner
{
    QWidget window;
    void Check_Est_Status() override {}
    QWidget *OwnerWindow() override { return &window; }
};

class BulkEditElsewhereWindow : public ::testing::Test
{
protected:
    BulkEditSession session;
    MasterOwner owner;
    // A QPointer turns null when its window is deleted, so TearDown can tell whether there is
    // still something to close.
    QPointer<fDBDel> maintenance;
    QPointer<fEstMastEx> master;
    cDatabase db;

    void SetUp() override
    {
        Clock::Set(QDateTime(QDate(2024, 5, 3), QTime(10, 0)));
        // Matches the 種別 1 of the property stored below, and is set before a window opens.
        gCurrentSyubetu = 1;
        QDir().mkpath(TestSupport::AppDir() + S("B_system"));
        db = cDatabase(MainDb::Acquire());
        // 物件 4, a flat in room 1203.
        db.Execute(
            S("INSERT INTO B_物件 (物件番号, 物件コード, 種別, 物件分類, 物件名, 価格, 号室, 登録日, 特選コード, "
              "特色コード) VALUES (4, 'C4', 1, 0, '中野ハイツ', 12800, '1203', '24/05/01', ?, ?)"),
            {QString(200, u'0'), QString(200, u'0')});
        for (int i = 0; i < 4; ++i) {
            db.Execute(S("INSERT INTO B_物件接道 (物件番号, 表示順) VALUES (4, ?)"), {i});
            db.Execute(S("INSERT INTO 諸費用マスタ (物件番号, 表示順, 諸費用名, 諸費用額, 単位) VALUES (4, ?, '', -1, "
                         "'円')"),
                       {i});
        }
    }
    void TearDown() override
    {
        if (master)
            master->close();
        if (maintenance)
            maintenance->close();
        // Closing may only schedule a window's deletion. Sending the deferred deletes here ends
        // the windows while session, owner and database still exist.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        Clock::Reset();
    }
    // The column name goes in as text because SQL cannot bind a name as a parameter; pass only
    // literals.
    QString Stored(const char *column)
    {
        return db.Scalar(S("SELECT %1 FROM B_物件 WHERE 物件番号=4").arg(S(column))).toString();
    }
};

TEST_F(BulkEditElsewhereWindow, TheOlderCopyDoesNotTakeTheBulkEditsDateAway)
{
    // Has to come before the bulk edit. Opened later, the master would hold the new date and its
    // save would have no reason to be refused.
    master = new fEstMastEx;
    ASSERT_NE(master->ShowSingle(4, false, &owner), -1);

    // The other computer's data maintenance sets 確認日 on 物件 4 by a bulk edit.
    maintenance = cSingleWindow<fDBDel>::Open(session);
    ASSERT_TRUE(maintenance);
    QTabBar *tabs = maintenance->findChild<QTabWidget *>(S("SSActiveTabs1"))->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    QTest::mouseClick(maintenance->findChild<cRibbon *>(S("rbnOperationMode(1)")), Qt::LeftButton);
    ASSERT_TRUE(maintenance->EditMode(0));
    QCheckBox *dateBox = maintenance->Panels().Box(2);
    // Clicks near the left edge, where the check mark is; the middle of a wide check box can lie
    // outside the part that reacts.
    QTest::mouseClick(dateBox, Qt::LeftButton, {}, QPoint(8, dateBox->height() / 2));
    ASSERT_TRUE(dateBox->isChecked());
    auto *day = maintenance->findChild<QComboBox *>(S("cboDay"));
    ASSERT_TRUE(TestSupport::ChooseFromList(day, day->itemText(0)));
    auto *date = maintenance->findChild<QLineEdit *>(S("txtDate"));
    date->setFocus();
    date->selectAll();
    QTest::keyClicks(date, S("24/05/03"));
    // Tab takes the focus away, so whatever the box does when its input ends runs before the row
    // is marked.
    QTest::keyClick(date, Qt::Key_Tab);
    cGridView *g = maintenance->List(0);
    // Rows() counts the heading too: 2 stands for the one property, which is row 0 of the model in
    // the click below.
    ASSERT_EQ(g->Rows(), 2);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {},
                      g->visualRect(g->GridModel()->index(0, g->LogicalOf(g->ColIndex(S("選択"))))).center());
    ASSERT_EQ(maintenance->MarkedKeys(0), QList<qint32>{4});
    // Announced before the click, since the message appears while the click is still being
    // handled.
    Script().Expect(S("1件の物件情報を"), Mb::OK);
    QTest::mouseClick(maintenance->findChild<QPushButton *>(S("pbDel(0)")), Qt::LeftButton);
    // Confirms that the date is really stored; otherwise the later check could not show that the
    // master left it alone.
    ASSERT_EQ(Stored("確認日"), S("24/05/03")) << Script().Texts().join(S(" | ")).toStdString();

    // This computer changes 号室 on its older copy and registers.
    auto *room = master->Widgets().As<QLineEdit>(S("txtRoomNo"));
    ASSERT_NE(room, nullptr);
    master->activateWindow();
    room->setFocus();
    room->selectAll();
    QTest::keyClicks(room, S("1204"));
    // Leaves the box so that the new room number is taken in before the register button is
    // pressed.
    QTest::keyClick(room, Qt::Key_Tab);
    Script().Expect(S("他のコンピュータ"), Mb::OK);
    QTest::mouseClick(master->Widgets().As<QPushButton>(S("pbOperator(4)")), Qt::LeftButton);
    QCoreApplication::processEvents();

    EXPECT_EQ(Script().Texts().last(), cRowStamp::ChangedText(S("この物件"), S("登録"), S("物件を読み込み直して")));
    EXPECT_EQ(Stored("確認日"), S("24/05/03"));
    // The save is refused as a whole: the stored room stays 1203, although the bulk edit never
    // touched that column.
    EXPECT_EQ(Stored("号室"), S("1203"));
    // The typed 1204 stays in the box after the refusal, so the entry is not lost from the screen.
    EXPECT_EQ(room->text(), S("1204"));
    EXPECT_TRUE(Script().Unexpected().isEmpty()) << Script().Texts().join(S(" | ")).toStdString();
}

} // namespace
