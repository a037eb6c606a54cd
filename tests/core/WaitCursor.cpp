#include "core/cWaitCursor.h"

#include <gtest/gtest.h>

// A guard gives the cursor back once however often it is released, and takes it once however often it resumes: a
// second give-back would end an outer guard's wait, a second take would leave the wait cursor on for good.
TEST(WaitCursor, ReleaseAndResumeKeepTheOuterGuardsWait)
{
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        const cWaitCursor outer;
        {
            cWaitCursor inner;
            inner.Release();
            inner.Release();
        }
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        {
            cWaitCursor inner;
            inner.Release();
            inner.Resume();
            inner.Resume();
        }
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A window that waits for the user in the middle of a command: the normal pointer however deep the waits are
// stacked, its own work under the wait cursor, and the command's waits back after it, less one given back meanwhile.
TEST(WaitCursor, AUserTurnSetsTheWaitsAsideAndGivesThemBack)
{
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        cWaitCursor command;
        cWaitCursor caller;
        {
            const cWaitCursor::UserTurn turn;
            EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
            {
                const cWaitCursor own;
                ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
                EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
            }
            EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
            caller.Release();
            EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        }
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        command.Release();
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the wait given back in the turn came back after it";
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A wait taken in one user turn and given back in the next: the first turn handed it back to the stack as it ended,
// the second set it aside, and the give-back takes it from there, so no wait is left once the turn is over.
TEST(WaitCursor, AWaitTakenInOneTurnAndGivenBackInTheNextLeavesNoWait)
{
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        cWaitCursor wait;
        wait.Release();
        {
            const cWaitCursor::UserTurn first;
            wait.Resume();
            EXPECT_NE(QGuiApplication::overrideCursor(), nullptr);
        }
        {
            const cWaitCursor::UserTurn second;
            EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
            wait.Release();
        }
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}
