// Window ids: a number of its own for every open window of the process, handed round.
#include "core/WindowIds.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

TEST(WindowIds, AnIdComesBackOnlyAfterEveryOtherNumberWasHandedOut)
{
    const qint32 first = WindowIds::Take();
    EXPECT_NE(first, 0);
    WindowIds::Release(first);
    QSet<qint32> open;
    for (int i = 0; i < 510; ++i)
        open << WindowIds::Take();
    EXPECT_EQ(open.size(), 510);
    EXPECT_FALSE(open.contains(first));
    // The 511th number is the released one; with every number open a further window still gets one.
    EXPECT_EQ(WindowIds::Take(), first);
    for (qint32 id : open)
        WindowIds::Release(id);
    WindowIds::Release(first);
}

} // namespace
