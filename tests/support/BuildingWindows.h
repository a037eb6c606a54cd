#pragma once
// Helpers of the building master's window tests: the event loop settled, typed text, the callers that open the
// window and the kind table it lists.
#include "buildings/TouServices.h"
#include "core/AppContext.h"
#include "data/MasterTables.h"
#include "support/TestSupport.h"
#include "support/Windows.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QStringList>
#include <QTest>
#include <QWidget>

namespace TouTest {
// Deferred deletes done and the posted events delivered.
inline void Settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Types each character as a key press (the test library's clicks take ASCII only).
inline void Type(QWidget *w, const QString &text)
{
    TestSupport::TypeText(w, text);
}

// Clicks the control of that object name inside window with the left mouse button, as the user does.
inline void Click(QWidget *window, const QString &name)
{
    QWidget *control = window->findChild<QWidget *>(name);
    ASSERT_TRUE(control) << "no control " << name.toStdString();
    QTest::mouseClick(control, Qt::LeftButton);
}

// A caller that is not the property master and does nothing.
struct NoCaller : ITouCaller
{
    bool IsPropertyMaster() const override { return false; }
    void DBQuery_Search(const QString &) override {}
    void DBQuery_Change(int) override {}
    void ShowCaller() override {}
};

// A caller that records what the window hands back to it.
struct FakeCaller : ITouCaller
{
    bool property = true;
    QStringList calls;
    bool IsPropertyMaster() const override { return property; }
    void DBQuery_Search(const QString &query) override { calls << TestSupport::S("Search:") + query; }
    void DBQuery_Change(int cls) override { calls << TestSupport::S("Change:%1").arg(cls); }
    void ShowCaller() override { calls << TestSupport::S("Show"); }
};

// The five kinds and the property entry of the kind table, and the system folder the window's settings use.
inline void PrepareKinds()
{
    gKindTable.clear();
    for (const char *k : {"売一戸建", "売マンション", "売土地", "建物全部", "建物一部", "物件"})
        gKindTable << KindEntry{TestSupport::S(k), {}, {}};
    QDir().mkpath(gAppPath + TestSupport::S("B_system"));
}
} // namespace TouTest
