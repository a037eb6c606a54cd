// Small faults found by the crash and fault tests: blank lines kept around a deleted key, DateSerial's argument
// limits, and the mode of a new settings file.
#include "core/IniFile.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "support/TestSupport.h"

#include <QFile>
#include <climits>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
// Gives the number of the TvError that f throws, or 0 when f returns normally. Other exception
// types are not caught here and reach the test framework.
long errorOf(const std::function<void()> &f)
{
    try {
        f();
    } catch (const TvError &e) {
        return e.Number();
    }
    return 0;
}

TEST(IniDeleteKeyLines, BlankLinesAroundTheKeyStay)
{
    // Deleting a key takes its text and its own line ending, nothing more. In the first case,
    // removing "k=1\n" brings the header's lone CR up against the blank line's LF. Read as one
    // CRLF they would swallow the blank line, so the header's ending has to become CRLF.
    struct Case
    {
        const char *before, *after;
    } cases[] = {
        {"[s]\rk=1\n\nz=2\r\n", "[s]\r\n\nz=2\r\n"}, // a lone CR must not join the blank line's LF
        {"[s]\r\nk=1\r\n\r\nz=2\r\n", "[s]\r\n\r\nz=2\r\n"},
        {"[s]\n\nk=1\n\nz=2\n", "[s]\n\n\nz=2\n"},
        {"[s]\rk=1\r\rz=2\r", "[s]\r\rz=2\r"},
        {"[s]\rk=1\rz=2", "[s]\rz=2"},
    };
    const QString file = TestSupport::AppDir() + QStringLiteral("lines.ini");
    for (const Case &c : cases) {
        TestSupport::WriteBytes(file, QByteArray(c.before));
        ASSERT_TRUE(IniFile::DeleteKey(file, QStringLiteral("s"), QStringLiteral("k")));
        EXPECT_EQ(TestSupport::ReadBytes(file), QByteArray(c.after)) << c.before;
        // The default 0 differs from the stored 2, so a key lost with its neighbour shows up here.
        EXPECT_EQ(IniFile::ReadInt(file, QStringLiteral("s"), QStringLiteral("z"), 0), 2) << c.before;
    }
}

TEST(DateSerialLimits, ArgumentsPastSixteenBitsOverflow)
{
    // Month and day are checked against 16 bits before any date is built, giving error 6. Month
    // -32768 passes that check but lands centuries before year 1, giving error 5.
    struct Case
    {
        int y, m, d;
        long error;
    } cases[] = {
        {2024, INT_MAX, 1, 6}, {2024, INT_MIN, 1, 6}, {2024, 1, INT_MAX, 6}, {2024, 1, INT_MIN, 6},
        {INT_MAX, 1, 1, 6},    {2024, 32768, 1, 6},   {2024, 1, -32769, 6},  {2024, 32767, 1, 0},
        {2024, 1, 32767, 0},   {2024, -32768, 1, 5},  {2024, 1, -32768, 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(errorOf([&] { Vb::DateSerial(c.y, c.m, c.d); }), c.error) << c.y << "/" << c.m << "/" << c.d;
    // Day 1 is the first of January itself, so day 32767 lies 32766 days after it.
    EXPECT_EQ(Vb::DateSerial(2024, 1, 32767), QDate(2024, 1, 1).addDays(32766));
}

TEST(SettingsFileMode, NewFileIsForOwnerAndGroupOnly)
{
    const QString file = TestSupport::AppDir() + QStringLiteral("B_SysDat.ini");
    ASSERT_TRUE(IniFile::WriteString(file, QStringLiteral("System"), QStringLiteral("PassWord"), QStringLiteral("x")));
    struct stat st
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    // The mask drops the file type bits, leaving only permissions to compare.
    EXPECT_EQ(st.st_mode & 0777, 0660u);
    // A file that stands keeps the mode it was given.
    ::chmod(QFile::encodeName(file).constData(), 0640);
    ASSERT_TRUE(IniFile::WriteString(file, QStringLiteral("System"), QStringLiteral("PassWord"), QStringLiteral("y")));
    ASSERT_EQ(::stat(QFile::encodeName(file).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}
} // namespace
