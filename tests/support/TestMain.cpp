#include "support/ChildProcess.h"
#include "support/TestSupport.h"
#include "ui/cApplication.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {
// Every test starts on its own empty program folder, the real clock, the default data set and a fresh
// prompt script; a prompt the test did not script fails it.
class FreshContext : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override { TestSupport::BeginTest(); }
    void OnTestEnd(const ::testing::TestInfo &) override { TestSupport::EndTest(); }
};
} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_MEDIA_BACKEND", "ffmpeg");
    cApplication app(argc, argv);
    if (int code = 0; TestSupport::RunChildTask(code))
        return code;
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshContext);
    return RUN_ALL_TESTS();
}
