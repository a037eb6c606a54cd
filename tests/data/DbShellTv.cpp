// The small helpers of mShellTv: program folder, counts, comma lists, sort keys and the wait.
#include "core/AppContext.h"
#include "core/Clock.h"
#include "data/mShellTv.h"
#include "support/TestSupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

TEST(ShellTv, InitAppPathEndsWithOneSlash)
{
    // The three values cover the root, a folder without a trailing slash and one that already has
    // it. gAppPath must come out with one slash at its end, because callers append names such as
    // "B_system/" to it directly.
    for (const char *home : {"/", "/srv/tavro", "/srv/tavro/"}) {
        qputenv("TAVRO_HOME", home);
        mShellTv::InitAppPath();
        EXPECT_TRUE(gAppPath.endsWith(u'/')) << home;
        EXPECT_FALSE(gAppPath.endsWith(QStringLiteral("//"))) << home;
    }
    // The root gets an exact check too: taking its slash off and putting one back must still give
    // "/", not an empty or doubled path.
    qputenv("TAVRO_HOME", "/");
    mShellTv::InitAppPath();
    EXPECT_EQ(gAppPath, QStringLiteral("/"));
}

TEST(ShellTv, Counts)
{
    // Matches may overlap: "aa" is found in "aaa" at positions 0 and 1, hence 2.
    struct
    {
        const char *text, *search;
        long count;
    } occurrences[] = {{"aaa", "aa", 2}, {"", "x", 0}, {"AND and AND", "AND", 2}, {"abc", "d", 0}};
    for (const auto &c : occurrences)
        EXPECT_EQ(mShellTv::CountOccurrences(QString::fromUtf8(c.text), QString::fromUtf8(c.search)), c.count)
            << c.text;
    // Only a group in double parentheses is left out. The first text holds four ANDs, two of them
    // inside ((...)), which leaves 2. Single parentheses take nothing off, so the second gives 3,
    // and a double group that is never closed still has its AND counted.
    struct
    {
        const char *sql;
        short count;
    } ands[] = {{"A AND ((B AND C) OR (D AND E)) AND F", 2},
                {"A AND B AND (C AND D)", 3},
                {"((B AND C", 1},
                // only the first group is left out
                {"X AND ((Y)) AND ((Z AND W))", 3}};
    for (const auto &c : ands)
        EXPECT_EQ(mShellTv::CountTopLevelAnd(QString::fromUtf8(c.sql)), c.count) << c.sql;
}

TEST(ShellTv, CommaListsAndSortKeys)
{
    // Positions start at 0. A position past the end, an empty list and an empty item give a result
    // equal to QString(), and that comparison does not tell a null string from an empty one.
    EXPECT_EQ(mShellTv::GetCommaItem(QStringLiteral("a,b,c"), 2), QStringLiteral("c"));
    EXPECT_EQ(mShellTv::GetCommaItem(QStringLiteral("a,b,c"), 3), QString());
    EXPECT_EQ(mShellTv::GetCommaItem(QString(), 0), QString());
    EXPECT_EQ(mShellTv::GetCommaItem(QStringLiteral("a,,c"), 1), QString());

    const QString defaults = QStringLiteral("沿線番号,駅番号,価格,バス,徒歩");
    // Merging puts the given keys first, then the defaults not yet named; "価格 DESC" counts as 価格,
    // so that default is not repeated. In mode 2 a lone 成約 or 売止め gives way to the default 業者No,
    // while mode 1 keeps 成約, and so does mode 2 when another key follows it.
    struct
    {
        const char *keys, *defaults;
        int mode; // -1: MergeSortKeys
        const char *expected;
    } cases[] = {
        {"価格", "沿線番号,駅番号,価格,バス,徒歩", -1, "価格,沿線番号,駅番号,バス,徒歩"},
        {"", "沿線番号,駅番号,価格,バス,徒歩", -1, "沿線番号,駅番号,価格,バス,徒歩"},
        {"価格 DESC,徒歩", "沿線番号,価格,徒歩", -1, "価格 DESC,徒歩,沿線番号"},
        {"成約", "業者No", 2, "業者No"},
        {"成約", "業者No", 1, "成約,業者No"},
        {"売止め", "業者No", 2, "業者No"},
        {"成約,業者名", "業者No", 2, "成約,業者名,業者No"},
    };
    for (const auto &c : cases) {
        const QString keys = QString::fromUtf8(c.keys), defs = QString::fromUtf8(c.defaults);
        const QStringList got =
            c.mode < 0 ? mShellTv::MergeSortKeys(keys, defs) : mShellTv::BuildSortKeyList(keys, defs, c.mode);
        EXPECT_EQ(got.join(u','), QString::fromUtf8(c.expected)) << c.keys << " mode " << c.mode;
    }
}

// Begun at 23:59:59.5, a one-second wait ends about one second later, and events keep running meanwhile.
TEST(ShellTv, WaitAcrossMidnightEndsOnTimeAndPumpsEvents)
{
    // The clock is set but keeps running (false), so the wait should finish near 00:00:00.5 of the
    // next day.
    Clock::Set(QDateTime(QDate(2024, 12, 31), QTime(23, 59, 59, 500)), false);
    bool fired = false;
    // Nothing else in this test runs an event loop, so the flag can only turn true if WaitSeconds
    // processes events itself.
    QTimer::singleShot(100, [&] { fired = true; });
    QElapsedTimer t;
    t.start();
    mShellTv::WaitSeconds(1.0f);
    // QElapsedTimer does not follow Clock, so it measures the real length of the wait. The lower
    // bound leaves 50 ms for timer inaccuracy.
    EXPECT_GE(t.elapsed(), 950);
    EXPECT_LT(t.elapsed(), 3000);
    EXPECT_TRUE(fired);
    EXPECT_EQ(Clock::Now().date(), QDate(2025, 1, 1));
}

// The clock set back (or set to a later time and held) during a wait: the wait still ends on time.
TEST(ShellTv, WaitEndsOnTimeWhenTheClockIsSetDuringIt)
{
    const QDateTime start(QDate(2024, 12, 31), QTime(10, 0, 0));
    for (const bool frozen : {false, true}) {
        Clock::Set(start, frozen);
        // After 100 ms the clock jumps back eight seconds, or stands still 300 ms past the start.
        // A wait that compared Clock with a deadline of start plus 500 ms would last about 8.6
        // seconds in the first round and would not end in the second.
        QTimer::singleShot(100, [&] { Clock::Set(frozen ? start.addMSecs(300) : start.addSecs(-8), frozen); });
        QElapsedTimer t;
        t.start();
        mShellTv::WaitSeconds(0.5f);
        EXPECT_GE(t.elapsed(), 450) << frozen;
        EXPECT_LT(t.elapsed(), 3000) << frozen;
    }
    // Clock is shared by the whole process, so the last value set here would otherwise reach later
    // tests.
    Clock::Reset();
}

namespace {
// Puts a recording xdg-open first on PATH: it writes its arguments, one a line, to xdg-open.args beside itself.
class PdfHandler : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_bin = TestSupport::AppDir() + QStringLiteral("bin/");
        // The script writes to a .part file and renames it at the end, so xdg-open.args is
        // complete as soon as it exists.
        TestSupport::WriteBytes(m_bin + QStringLiteral("xdg-open"),
                                "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.part\" && mv \"$0.part\" \"$0.args\"\n");
        QFile::setPermissions(m_bin + QStringLiteral("xdg-open"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        m_oldPath = qgetenv("PATH");
        // The old PATH stays behind the test folder because the script itself needs mv from it.
        qputenv("PATH", QFile::encodeName(m_bin) + ':' + m_oldPath);
    }
    void TearDown() override { qputenv("PATH", m_oldPath); }

    QString m_bin;
    QByteArray m_oldPath;
};
} // namespace

TEST_F(PdfHandler, OpenHandsTheFileToTheDesktopHandler)
{
    const QString cmd = mShellTv::GetPdfOpenCommand();
    EXPECT_EQ(cmd, m_bin + QStringLiteral("xdg-open"));
    EXPECT_TRUE(QFileInfo(cmd).isExecutable()) << cmd.toStdString();

    // A name with a space and a quote must arrive as one argument, not be split by a shell.
    const QString pdf = TestSupport::AppDir() + QStringLiteral("物件 一覧's.pdf");
    TestSupport::WriteBytes(pdf, "%PDF-1.4\n");
    // This one is an ASSERT, since after a failed start the wait below would run its full ten
    // seconds for nothing.
    ASSERT_TRUE(mShellTv::OpenPdf(pdf));
    const QString record = m_bin + QStringLiteral("xdg-open.args");
    // The handler is a separate process and may still be running when OpenPdf returns, so its
    // record is polled for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFileInfo::exists(record); }, 10000)) << "the handler never ran";
    // The script prints one line for each argument, so the path with a single newline shows that
    // exactly one argument arrived.
    EXPECT_EQ(QString::fromUtf8(TestSupport::ReadBytes(record)), pdf + u'\n');
}

TEST_F(PdfHandler, NoHandlerOnThePathOpensNothing)
{
    // PATH is replaced, not extended, so an xdg-open installed on the machine cannot be found
    // either; TearDown puts the old value back.
    qputenv("PATH", QFile::encodeName(TestSupport::AppDir() + QStringLiteral("empty")));
    EXPECT_EQ(mShellTv::GetPdfOpenCommand(), QString());
    EXPECT_FALSE(mShellTv::OpenPdf(TestSupport::AppDir() + QStringLiteral("a.pdf")));
}
