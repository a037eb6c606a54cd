/*
 * Checks the application's shared helpers: the unit derived from the screen's DPI, the application
 * folder, the replaceable clock, scripted message boxes and raised errors. The clock and the
 * prompt script are shared state that outlives a call. So the tests that fix the clock also reset
 * it, and the prompt test queues its answer before the box is asked for.
 */
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

TEST(Context, PixelUnitRoundsHalfToEven)
{
    // The unit is 1440 divided by the DPI, so 96 gives 15. A zero on one axis must not enter the
    // mean: (0 + 96) / 2 = 48 would give 30, while 15 is expected.
    struct Case
    {
        double x, y;
        short unit;
    } cases[] = {
        {96, 96, 15},
        {120, 120, 12},
        {144, 144, 10},
        {192, 192, 8},
        // 1440/110.77 = 13.0 ; a mean of exactly 12.5 rounds to 12, 13.5 to 14
        {1440.0 / 12.5, 1440.0 / 12.5, 12},
        {1440.0 / 13.5, 1440.0 / 13.5, 14},
        {0, 96, 15},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AppContext::PixelUnitFromDpi(c.x, c.y), c.unit) << c.x << "x" << c.y;
}

TEST(Context, AppPathFromEnvironmentEndsWithOneSlash)
{
    qputenv("TAVRO_HOME", "/tmp/some//where///");
    EXPECT_EQ(AppContext::ResolveAppPath(), QStringLiteral("/tmp/some/where/"));
    // An empty variable counts as no setting, and the folder under the user's home is taken.
    qputenv("TAVRO_HOME", "");
    EXPECT_TRUE(AppContext::ResolveAppPath().endsWith(QStringLiteral("/.local/share/tavro-mizen/")));
}

TEST(Context, ClockCanBeFixed)
{
    Clock::Set(QDateTime(QDate(2024, 5, 1), QTime(9, 3, 7)));
    EXPECT_EQ(Clock::Today(), QDate(2024, 5, 1));
    EXPECT_EQ(Clock::Now().time(), QTime(9, 3, 7));
    Clock::Reset();
    EXPECT_FALSE(Clock::IsSet());
}

// The clock to the second, for stamps written in bulk: the local time of the second's start, between the readings
// around it; a fixed clock as it was fixed.
TEST(Context, ClockToTheSecond)
{
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime at = Clock::NowToTheSecond();
    const QDateTime after = QDateTime::currentDateTime();
    EXPECT_EQ(at.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(at.time().msec(), 0);
    // The stamp may lie before the first reading, so that reading is cut to its own second: a
    // reading at 10:00:00.700 allows a stamp of 10:00:00.000.
    EXPECT_LE(before.addMSecs(-before.time().msec()), at);
    EXPECT_LE(at, after);
    const QDateTime fixed(QDate(2024, 5, 1), QTime(9, 3, 7, 450));
    Clock::Set(fixed);
    EXPECT_EQ(Clock::NowToTheSecond(), fixed);
    Clock::Reset();
}

TEST(Context, ScriptedPromptAnswersAndReportsTheUnexpected)
{
    auto &s = TestSupport::Script();
    // The scripted text is only a part of the message shown below, so a script need not repeat the
    // whole wording.
    s.Expect(QStringLiteral("削除しますか"), Mb::No);
    EXPECT_EQ(Prompt::MsgBox(QStringLiteral("この物件を削除しますか？"), Mb::YesNo | Mb::Question), Mb::No);
    EXPECT_EQ(s.History().first().title, Prompt::AppTitle());
    // Not scripted: answered with the default button (here the second, No) and reported.
    EXPECT_EQ(Prompt::MsgBox(QStringLiteral("想定外"), Mb::YesNo | Mb::DefaultButton2, QStringLiteral("題")), Mb::No);
    ASSERT_EQ(s.Unexpected().size(), 1);
    EXPECT_EQ(s.Unexpected().first().text, QStringLiteral("想定外"));
    TestSupport::AllowUnexpectedPrompts();
}

TEST(Context, ErrorsCarryNumberDescriptionAndSource)
{
    // Starts with number 0, so a handler that was not called shows up in the check for 6.
    TvError seen(0, QString());
    // The description is left empty on purpose: the error must fill in the standard text of number
    // 6. Catch returns false once the handler has taken an error.
    const bool ok = Err::Catch([] { Err::Raise(6, {}, QStringLiteral("CInt")); }, [&](const TvError &e) { seen = e; });
    EXPECT_FALSE(ok);
    EXPECT_EQ(seen.Number(), 6);
    EXPECT_EQ(seen.Description(), QStringLiteral("オーバーフローしました。"));
    EXPECT_EQ(seen.Source(), QStringLiteral("CInt"));
    EXPECT_EQ(Err::InfoText(seen), QStringLiteral("エラー情報\nErrNo：6\nErrDescription：オーバーフローしました。"));
}
