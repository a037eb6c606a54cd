#pragma once
// The base of the property master's window tests: a program folder with its main database and a fixed clock,
// and every property master closed (its unload run) when the test ends.
#include "core/AppContext.h"
#include "core/Clock.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "property/windows/fEstMastEx.h"

#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

namespace EstWinTest {

// Deferred deletes (a window's own close) have run.
inline void Settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

class Fixture : public ::testing::Test
{
protected:
    cDatabase db;
    // The clock the test starts with.
    QDateTime now = QDateTime(QDate(2024, 5, 3), QTime(10, 0));

    void SetUp() override
    {
        Clock::Set(now);
        QDir().mkpath(gAppPath + QStringLiteral("B_system"));
        db = cDatabase(MainDb::Acquire());
    }
    void TearDown() override
    {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *m = qobject_cast<fEstMastEx *>(w))
                m->close();
        Settle();
        Clock::Reset();
    }
};
} // namespace EstWinTest
