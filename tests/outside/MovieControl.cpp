#include "outside/cMciVideo.h"
#include "support/TestSupport.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QTest>
#include <QVideoSink>
#include <gtest/gtest.h>

namespace {

// A one-second movie without sound, made with ffmpeg at path.
bool MakeOneSecondMovie(const QString &path)
{
    QProcess ff;
    ff.start(QStringLiteral("ffmpeg"), {"-y", "-loglevel", "error", "-f", "lavfi", "-i",
                                        "testsrc=duration=1:size=160x120:rate=25", "-an", "-pix_fmt", "yuv420p", path});
    return ff.waitForFinished(60000) && ff.exitCode() == 0 && QFileInfo::exists(path);
}

TEST(MovieControl, CommandTextsWithoutADevice)
{
    cMciVideo v;
    QString text;
    EXPECT_EQ(v.SendString(QString(), text), -1);
    EXPECT_EQ(text, QStringLiteral("コマンド文字列が指定されていません"));

    v.SetcmdAlias(QStringLiteral("avfile"));
    // Unknown alias: a code, its text in the last text, and "Error:" + code from the getters.
    const qint32 code = v.cmdPlay();
    EXPECT_EQ(code, cMciVideo::ErrNotOpen);
    EXPECT_EQ(v.LastText(), QStringLiteral("指定されたデバイスは開かれていません。"));
    EXPECT_EQ(v.cmdGetMode(), QStringLiteral("Error:263"));
    EXPECT_EQ(v.GetString(QStringLiteral("frobnicate avfile")), QStringLiteral("Error:261"));

    qint32 x = 7, y = 8, w = 9, h = 10;
    EXPECT_EQ(v.cmdGetSize(QStringLiteral("source"), x, y, w, h), QStringLiteral("Error:263"));
    EXPECT_EQ(QList<qint32>({x, y, w, h}), QList<qint32>({7, 8, 9, 10}));
    EXPECT_TRUE(cMciVideo::ErrorString(9999).isEmpty());
}

TEST(MovieControl, MissingAndBrokenFilesGiveOurTexts)
{
    cMciVideo v;
    v.SetcmdAlias(QStringLiteral("avfile"));
    EXPECT_EQ(v.cmdOpen(TestSupport::AppDir() + QStringLiteral("なし.mp4")), cMciVideo::ErrFileNotFound);
    EXPECT_EQ(v.LastText(), QStringLiteral("指定されたファイルが見つかりません。"));

    const QString broken = TestSupport::AppDir() + QStringLiteral("壊れた 動画.mp4");
    TestSupport::WriteBytes(broken, QByteArray("\x00\x00\x00\x18"
                                               "ftypmp42 this is not a movie at all",
                                               40));
    EXPECT_EQ(v.cmdOpen(broken), cMciVideo::ErrUnplayable);
    EXPECT_EQ(v.LastText(), QStringLiteral("このファイルは再生できません。形式が違うか、壊れています。"));
    // Nothing stays open under the alias after a failed open.
    EXPECT_EQ(v.cmdGetMode(), QStringLiteral("Error:263"));
}

TEST(MovieControl, OpensPlaysPausesAndReportsPosition)
{
    // Blanks and Japanese in the path must survive the quoted open command.
    const QString path = TestSupport::AppDir() + QStringLiteral("物件 動画.mp4");
    ASSERT_TRUE(MakeOneSecondMovie(path));

    cMciVideo v;
    QString text;
    v.SetcmdAlias(QStringLiteral("avfile"));
    ASSERT_EQ(v.cmdOpen(path), 0) << v.LastText().toStdString();
    EXPECT_EQ(v.cmdOpen(path), cMciVideo::ErrDuplicateAlias);
    EXPECT_EQ(v.cmdSetTimeFormat(QStringLiteral("milliseconds")), QStringLiteral("0"));
    EXPECT_EQ(v.cmdGetTimeFormat(), QStringLiteral("milliseconds"));
    const int length = v.cmdGetLength().toInt();
    EXPECT_NEAR(length, 1000, 80);
    EXPECT_EQ(v.cmdGetMode(), QStringLiteral("stopped"));
    EXPECT_EQ(v.cmdGetPosition(), QStringLiteral("0"));

    qint32 x = -1, y = -1, w = -1, h = -1;
    v.cmdGetSize(QStringLiteral("source"), x, y, w, h);
    EXPECT_EQ(QList<qint32>({x, y, w, h}), QList<qint32>({0, 0, 160, 120}));
    EXPECT_EQ(v.cmdDispTargethWnd(4711), 0);
    EXPECT_EQ(cMciVideo::TargetWindow(QStringLiteral("AVFILE")), 4711);
    EXPECT_EQ(v.cmdDispTargetRect(10, 20, 320, 240), 0);
    EXPECT_EQ(v.cmdGetSize(QStringLiteral("destination"), x, y, w, h), QStringLiteral("10 20 320 240"));
    EXPECT_EQ(v.cmdSnapshot(1), cMciVideo::ErrUnsupported);

    QVideoSink *sink = cMciVideo::VideoSink(QStringLiteral("avfile"));
    ASSERT_NE(sink, nullptr);
    int frames = 0;
    QObject::connect(sink, &QVideoSink::videoFrameChanged, sink, [&frames] { ++frames; });

    // Only "to" given: it plays from the position and stops there.
    ASSERT_EQ(v.cmdPlay(QString(), QStringLiteral("300")), 0);
    EXPECT_EQ(v.cmdGetMode(), QStringLiteral("playing"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return v.cmdGetMode() == QStringLiteral("stopped"); }, 5000));
    // Stopped by the "to" position, not by the end of the movie.
    const int stoppedAt = v.cmdGetPosition().toInt();
    EXPECT_GE(stoppedAt, 300);
    EXPECT_LT(stoppedAt, length);

    // Played on from there, paused, resumed to the end.
    ASSERT_EQ(v.cmdPlay(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return v.cmdGetPosition().toInt() > stoppedAt; }, 5000));
    EXPECT_EQ(v.cmdGetMode(), QStringLiteral("playing"));
    ASSERT_EQ(v.cmdPause(), 0);
    EXPECT_EQ(v.cmdGetMode(), QStringLiteral("paused"));
    // Settled once two reads 50 ms apart agree; a paused movie then stays there, which takes a span of time to
    // show: it is watched for 250 ms and the check ends at the first move.
    int held = -1;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            const int before = v.cmdGetPosition().toInt();
            QTest::qWait(50);
            held = v.cmdGetPosition().toInt();
            return held == before;
        },
        5000));
    for (QDeadlineTimer watch(250); !watch.hasExpired() && v.cmdGetPosition().toInt() == held;)
        QTest::qWait(10);
    EXPECT_EQ(v.cmdGetPosition().toInt(), held);
    EXPECT_GT(held, stoppedAt);
    EXPECT_GT(frames, 0);

    ASSERT_EQ(v.cmdResume(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return v.cmdGetMode() == QStringLiteral("stopped"); }, 5000));
    // At the end the position is the movie's own length, whatever the last position report said.
    EXPECT_EQ(v.cmdGetPosition().toInt(), length);

    EXPECT_EQ(v.cmdSeek(QStringLiteral("200")), 0);
    EXPECT_EQ(v.cmdGetMode(), QStringLiteral("stopped"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return v.cmdGetPosition() == QStringLiteral("200"); }, 2000));
    EXPECT_EQ(v.cmdSeek(QStringLiteral("99999")), cMciVideo::ErrOutOfRange);
    EXPECT_EQ(v.cmdPlay(QStringLiteral("abc")), cMciVideo::ErrBadInteger);
    EXPECT_EQ(v.SendString(QStringLiteral("play avfile from"), text), cMciVideo::ErrMissingParameter);
    EXPECT_EQ(v.SendString(QStringLiteral("play avfile speed 2"), text), cMciVideo::ErrUnknownKeyword);

    EXPECT_EQ(v.CmdClose(), 0);
    EXPECT_EQ(cMciVideo::VideoSink(QStringLiteral("avfile")), nullptr);
}

} // namespace
