// Saving the property master's record as a user does it: the must-fill switch and its settings button, the
// must-fill questions of 登録, the brokers that 登録 registers and the duplicate check's scratch row.
#include "contracts/EstNeighbours.h"
#include "core/AppContext.h"
#include "core/TvFile.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "property/EstServices.h"
#include "property/windows/fEstMastEx.h"
#include "propertywin/support/EstWindowTest.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using TestSupport::S;
using TestSupport::Script;

namespace {

// The duplicate-check window and the must-fill settings: each call recorded, with the scratch row's kind.
struct RecordingOverlap : IEstOverlap
{
    QStringList calls;
    bool IsLoaded() override { return false; }
    void SetSyubetu(int kind) override { calls << QStringLiteral("Syubetu(%1)").arg(kind); }
    void ShowOverlap() override { calls << QStringLiteral("ShowOverlap"); }
    void ShowRequiredSettings(int kind) override { calls << QStringLiteral("Settings(%1)").arg(kind); }
};

class RecordSaveWindow : public EstWinTest::Fixture
{
protected:
    RecordingOverlap overlap;
    fEstMastEx *w = nullptr;

    void SetUp() override
    {
        Fixture::SetUp();
        EstNeighbours().overlap = &overlap;
    }
    void TearDown() override
    {
        Fixture::TearDown();
        EstNeighbours().overlap = nullptr;
    }
    // The main property master of the kind, shown and active, in new mode.
    void Open(int kind)
    {
        gCurrentSyubetu = kind;
        w = cSingleWindow<fEstMastEx>::Open();
        ASSERT_NE(w, nullptr);
        w->show();
        QApplication::setActiveWindow(w);
        QCoreApplication::processEvents();
    }
    QWidget *W(const char *name) { return w->Widgets().W(S(name)); }
    void Click(const char *name)
    {
        QWidget *c = W(name);
        ASSERT_NE(c, nullptr) << name;
        QTest::mouseClick(c, Qt::LeftButton);
        QCoreApplication::processEvents();
    }
    void Type(const char *box, const char *keys)
    {
        auto *b = w->Widgets().As<QLineEdit>(S(box));
        ASSERT_NE(b, nullptr) << box;
        b->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClicks(b, S(keys));
        QCoreApplication::processEvents();
    }
    QVariant Scalar(const char *sql) { return db.Scalar(S(sql)); }
};
} // namespace

// 設定 is enabled exactly while 未入力ﾁｪｯｸ is ticked, from the opening on, and opens the settings of the kind.
TEST_F(RecordSaveWindow, MustFillSwitchLeadsItsSettingsButton)
{
    Open(2);
    auto *check = w->Widgets().As<QCheckBox>(S("chkRequest"));
    ASSERT_NE(check, nullptr);
    ASSERT_FALSE(check->isChecked());
    EXPECT_FALSE(W("pbRequest")->isEnabled());
    Click("chkRequest");
    ASSERT_TRUE(check->isChecked());
    EXPECT_TRUE(W("pbRequest")->isEnabled());
    Click("pbRequest");
    EXPECT_EQ(overlap.calls, QStringList{S("Settings(2)")});
    Click("chkRequest");
    EXPECT_FALSE(W("pbRequest")->isEnabled());

    // The switch is kept with the window's settings: the next window opens with it ticked and its button enabled.
    Click("chkRequest");
    EstWinTest::TitleBarClose(w);
    EstWinTest::Settle();
    Open(2);
    EXPECT_TRUE(w->Widgets().As<QCheckBox>(S("chkRequest"))->isChecked());
    EXPECT_TRUE(W("pbRequest")->isEnabled());
}
