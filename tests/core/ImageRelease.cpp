/*
 * Checks that releasing an image handle passes it to the common control and then asks for the
 * release, with a control that records its calls.
 */
#include "core/ImgLib.h"
#include "core/TvError.h"
#include "support/TestSupport.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {
// Records what the release asks of the common control; it can fail as a kit's control may.
class RecordingCommon : public IIkCommon
{
public:
    void SetImageHandle(qint32 handle) override { calls << QStringLiteral("handle %1").arg(handle); }
    void ReleaseImage() override
    {
        // Recorded before the error is raised, so a failed release still appears in the list.
        calls << QStringLiteral("release");
        if (fail)
            Err::Raise(5, QStringLiteral("image release failed"));
    }
    QStringList calls;
    bool fail = false;
};
} // namespace

TEST(ImageRelease, ZeroIsNoImageOtherHandlesAreFreed)
{
    // The order of the calls counts: the control must know the handle before it is told to
    // release. Only zero is skipped; a negative number is a handle like others.
    const struct
    {
        qint32 handle;
        QStringList calls;
    } cases[] = {
        {0, {}},
        {17, {"handle 17", "release"}},
        {-3, {"handle -3", "release"}},
    };
    for (const auto &c : cases) {
        RecordingCommon common;
        qint32 handle = c.handle;
        ImgLib::ReleaseIkImageHandle(handle, common);
        EXPECT_EQ(common.calls, c.calls) << c.handle;
        // The release leaves the caller's variable as it was and does not set it to zero.
        EXPECT_EQ(handle, c.handle);
    }
}

TEST(ImageRelease, FailureOfTheControlReachesTheCaller)
{
    RecordingCommon common;
    common.fail = true;
    long number = 0;
    try {
        ImgLib::ReleaseIkImageHandle(42, common);
    } catch (const TvError &e) {
        number = e.Number();
    }
    EXPECT_EQ(number, 5);
    EXPECT_EQ(common.calls, (QStringList{"handle 42", "release"}));
}
