/*
 * Checks what the logger writes, where and when. A line passes only if output is allowed and its
 * level is not below the one set; it is then stamped by the clock, tagged, encoded in CP932 and
 * appended with CR LF. The program's shared logger is set up by ConfigureProgramLogger, which
 * takes the date for the file name from the clock, so the tests fix the clock before that call. A
 * logger constructed on its own starts switched off.
 */
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Cp932.h"
#include "core/TvError.h"
#include "core/cLogger.h"
#include "support/TestSupport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
// Decodes the file's raw bytes, so expected lines can be written as text with their CR LF still
// visible.
QString ReadLog(const QString &path)
{
    return Cp932::Decode(TestSupport::ReadBytes(path));
}
} // namespace

TEST(Logger, ProgramLogIsDatedByTheClockAndWrittenInCp932)
{
    Clock::Set(QDateTime(QDate(2024, 5, 1), QTime(9, 3, 7)));
    // With 0 the debug line below is dropped and the info line is kept.
    ConfigureProgramLogger(0);
    cLogger &log = cLogger::Program();
    const QString path = gAppPath + QStringLiteral("Tavro20240501.log");
    EXPECT_EQ(log.OutputPath(), path);

    log.DebugOut(QStringLiteral("dropped"));
    log.InfoOut(QStringLiteral("開始①㈱"));
    // Past midnight the run keeps its first day's file.
    Clock::Set(QDateTime(QDate(2024, 5, 2), QTime(0, 0, 1)));
    // An error passed along adds three lines of its own below the message: number, description and
    // source.
    log.WarnOut(QStringLiteral("pbSave_Click"),
                TvError(-2147217900, QStringLiteral("構文エラー～"), QStringLiteral("DAO")));

    const QByteArray bytes = TestSupport::ReadBytes(path);
    // The bytes are checked as well as the text, because CP932 has more than one code for ㈱ and
    // decoding would hide which one was written.
    EXPECT_TRUE(bytes.contains(TestSupport::Hex("8A 4A 8E 6E 87 40 87 8A 0D 0A"))) << bytes.toHex(' ').constData();
    EXPECT_EQ(Cp932::Decode(bytes), QStringLiteral("2024/05/01 09:03:07【INFO】開始①㈱\r\n"
                                                   "2024/05/02 00:00:01【WARN】pbSave_Click\r\n"
                                                   "【Err.Number】-2147217900\r\n"
                                                   "【Err.Description】構文エラー～\r\n"
                                                   "【Err.Source】DAO\r\n"));
    EXPECT_FALSE(QFile::exists(gAppPath + QStringLiteral("Tavro20240502.log")));
}

TEST(Logger, ForceDebugOutOneAddsDebugLines)
{
    Clock::Set(QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59)));
    ConfigureProgramLogger(1);
    cLogger::Program().DebugOut(QStringLiteral("trace"));
    EXPECT_EQ(ReadLog(gAppPath + QStringLiteral("Tavro20231231.log")),
              QStringLiteral("2023/12/31 23:59:59【DEBUG】trace\r\n"));
    // 2 is no step beyond 1: it puts the logger back to Info.
    ConfigureProgramLogger(2);
    EXPECT_EQ(cLogger::Program().OutputLevel(), cLogger::Info);
}

TEST(Logger, LevelDropsLowerLinesWithoutTouchingTheFile)
{
    Clock::Set(QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5)));
    // The position of a tag in this list is its level number, which the loop below relies on when
    // it compares t with level.
    const QStringList tags = {QStringLiteral("【DEBUG】"), QStringLiteral("【INFO】"), QStringLiteral("【WARN】"),
                              QStringLiteral("【ERROR】")};
    for (int level = 0; level <= 3; ++level) {
        const QString path = gAppPath + QStringLiteral("level%1.log").arg(level);
        cLogger log;
        log.SetOutputPath(path);
        log.SetAllowOutput(true);
        log.SetOutputLevel(level);
        log.DebugOut(QStringLiteral("m"));
        // The debug line comes first and alone, so at levels 1 to 3 the file must still be missing
        // here. It is made by the first line that passes.
        EXPECT_EQ(QFile::exists(path), level == 0) << "a dropped line must not create the file, level " << level;
        log.InfoOut(QStringLiteral("m"));
        log.WarnOut(QStringLiteral("m"));
        log.ErrorOut(QStringLiteral("m"));
        const QString text = ReadLog(path);
        for (int t = 0; t <= 3; ++t)
            EXPECT_EQ(text.contains(tags[t]), t >= level) << "level " << level << " tag " << t;
        // Each message is a single line, so the line ends count the messages: level 0 lets four
        // through, level 3 only one.
        EXPECT_EQ(text.count(QStringLiteral("\r\n")), 4 - level);
    }
}

TEST(Logger, FreshInstanceWritesNothingThenErrorsOnly)
{
    cLogger log;
    EXPECT_EQ(log.OutputPath(), gAppPath + QStringLiteral("logger.log"));
    log.ErrorOut(QStringLiteral("off"));
    // Output is off until it is allowed, and even an error leaves no file behind.
    EXPECT_FALSE(QFile::exists(log.OutputPath()));
    log.SetAllowOutput(true);
    // The starting level lets only errors through, so this warning is lost although output is now
    // on.
    log.WarnOut(QStringLiteral("warn"));
    log.ErrorOut(QStringLiteral("on"));
    const QString text = ReadLog(log.OutputPath());
    // This test fixes no clock, so only the part after the stamp can be compared.
    EXPECT_TRUE(text.endsWith(QStringLiteral("【ERROR】on\r\n"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("warn")));
}

TEST(Logger, ErrorLinesAreWrittenForNumberZeroAndBreaksStay)
{
    Clock::Set(QDateTime(QDate(2024, 2, 29), QTime(12, 0, 0)));
    cLogger log;
    log.SetOutputPath(gAppPath + QStringLiteral("e.log"));
    log.SetAllowOutput(true);
    // Number 0 does not mean that there is no error to write: the three lines appear all the same,
    // with the blank description kept and nothing after the source tag.
    log.ErrorOut(QStringLiteral("Form_Load"), TvError(0, QStringLiteral(" "), QString()));
    // The break inside the message is written as it is, so the second line has neither stamp nor
    // tag. Whoever reads a log by lines must expect such lines.
    log.ErrorOut(QStringLiteral("一行目\r\n二行目"));
    EXPECT_EQ(ReadLog(gAppPath + QStringLiteral("e.log")),
              QStringLiteral("2024/02/29 12:00:00【ERROR】Form_Load\r\n【Err.Number】0\r\n【Err.Description】 \r\n"
                             "【Err.Source】\r\n"
                             "2024/02/29 12:00:00【ERROR】一行目\r\n二行目\r\n"));
}

TEST(Logger, UnwritablePathLosesTheLineQuietly)
{
    TestSupport::WriteBytes(gAppPath + QStringLiteral("plain"), "x");
    // Three ways to fail: a folder that does not exist, a path that runs through a plain file, and
    // a path that is itself a folder. None of them may throw.
    const QString paths[] = {gAppPath + QStringLiteral("missing/t.log"), gAppPath + QStringLiteral("plain/t.log"),
                             QString(gAppPath)};
    for (const QString &path : paths) {
        cLogger log;
        log.SetOutputPath(path);
        log.SetAllowOutput(true);
        log.SetOutputLevel(0);
        // Made before the write, to show that a failing write leaves the number of the error being
        // logged alone.
        const TvError pending(53, QString(), QStringLiteral("src"));
        log.WarnOut(QStringLiteral("w"), pending);
        EXPECT_EQ(pending.Number(), 53);
    }
    // The logger does not make missing folders.
    EXPECT_FALSE(QFileInfo::exists(gAppPath + QStringLiteral("missing")));
    EXPECT_EQ(TestSupport::ReadBytes(gAppPath + QStringLiteral("plain")), QByteArray("x"));
}
