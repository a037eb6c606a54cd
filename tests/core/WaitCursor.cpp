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
