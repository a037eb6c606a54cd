// The built program run as a process: the hidden switch, the hand-over to the auto-updater and a normal start.
#include "app/mUpdateHelper.h"
#include "core/AppContext.h"
#include "core/IniFile.h"
#include "support/ProgramRun.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>

namespace {
const QString kProgram = TestSupport::BinaryPath(QStringLiteral("tavro-mizen"));

using TestSupport::ProgramRun;

// Runs the program on its own program folder; prompts are answered by a script and noted in a log.
ProgramRun runProgram(const QString &home, const QStringList &args, const QString &script)
{
    return TestSupport::RunProgram(kProgram, home, args, script, home);
}

// Gives each log row as Action|Func01|Func02. With no log file the list is empty, which the tests
// below take as a sign that no session began.
QStringList logActions(const QString &home)
{
    QStringList actions;
    QDir dir(home + QStringLiteral("B_log"));
    for (const QString &f : dir.entryList({QStringLiteral("B_Kobalt-*.log")}, QDir::Files)) {
        // A named connection, so the default one of the test process is left alone.
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("exe-log"));
        db.setDatabaseName(dir.filePath(f));
        // A log that cannot be opened or has no table yet adds no rows, so a caller that polls
        // simply asks again.
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT Action, Func01, Func02 FROM LogData"));
            while (q.next())
                actions << q.value(0).toString() + u'|' + q.value(1).toString() + u'|' + q.value(2).toString();
        }
        // Qt wants no handle left on a connection that is removed. The query has already gone with
        // its block, and this lets go of the database.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("exe-log"));
    }
    return actions;
}

class Executable : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp skips the test itself, so a program that was not built gives
        // this one message.
        ASSERT_TRUE(QFileInfo(kProgram).isExecutable()) << "build tavro-mizen first: " << kProgram.toStdString();
        // A folder below the test's own, so the files of the program do not mix with those of the
        // test process.
        home = TestSupport::AppDir() + QStringLiteral("home/");
        QDir().mkpath(home);
    }
    QString home;
};

// The folder is empty and holds no updater, so the start goes on to its session and logs it.
TEST_F(Executable, StartsOnANewFolderAndWritesTheLogInRow)
{
    const ProgramRun r = runProgram(home, {}, {});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.prompts.isEmpty());
    // The action is stored with a space after it; a comparison with the bare word has to trim it.
    EXPECT_TRUE(logActions(home).contains(QStringLiteral("LogIn |--------------------|Version1.14")));
}

class HiddenSwitch : public Executable, public ::testing::WithParamInterface<QStringList>
{
};

TEST_P(HiddenSwitch, ShowsTheUpdaterArgumentsAndEnds)
{
    // A script line is a part of the prompt's text, a tab and the button to press.
    const ProgramRun r = runProgram(home, GetParam(), QStringLiteral("/cm:-c\tOK\n"));
    EXPECT_EQ(r.exitCode, 0);
    // Fatal, because the next lines read the first prompt.
    ASSERT_EQ(r.prompts.size(), 1);
    EXPECT_EQ(r.prompts[0].value(QStringLiteral("text")).toString(), mUpdateHelper::BuildUpdateArguments());
    EXPECT_EQ(r.prompts[0].value(QStringLiteral("style")).toInt(), int(Mb::Information));
    // The program ends before its session begins, so there is neither a row nor a log folder.
    EXPECT_TRUE(logActions(home).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("B_log")));
}

// The switch is tried first, last and in the middle, in mixed case, and after an empty argument,
// which must not end the search.
INSTANTIATE_TEST_SUITE_P(Positions, HiddenSwitch,
                         ::testing::Values(QStringList{QStringLiteral("-xobqt8264")},
                                           QStringList{QStringLiteral("-XOBQT8264")},
                                           QStringList{QStringLiteral("open"), QStringLiteral("-XobQt8264")},
                                           QStringList{QStringLiteral("a"), QStringLiteral(""),
                                                       QStringLiteral("-xObqT8264"), QStringLiteral("b")}));

TEST_F(Executable, HandsOverToTheUpdaterWhenStartedWithoutArguments)
{
    const QString stub = home + mUpdateHelper::kUpdaterName;
    const QString out = home + QStringLiteral("updater-args.txt");
    // The arguments go one to a line into a temporary file, which is then renamed. The loop below
    // waits only for the name to exist, so it must not appear before the content is complete.
    TestSupport::WriteBytes(stub, QByteArrayLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0-args.tmp\"\n"
                                                    "mv \"$0-args.tmp\" \"$(dirname \"$0\")/updater-args.txt\"\n"));
    QFile::setPermissions(stub, QFile::permissions(stub) | QFileDevice::ExeOwner | QFileDevice::ExeUser);

    const ProgramRun r = runProgram(home, {}, {});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_TRUE(r.prompts.isEmpty());
    QElapsedTimer t;
    t.start();
    // The program does not wait for the updater, so the file may come after the program has ended.
    while (!QFileInfo::exists(out) && t.elapsed() < 20000)
        QThread::msleep(20);
    const QString args = QString::fromUtf8(TestSupport::ReadBytes(out));
    EXPECT_EQ(args, mUpdateHelper::UpdateArgumentList().join(u'\n') + u'\n');
    // No quotes here, unlike in the text of the hidden switch: the list goes to the process
    // directly, with no shell to take them off.
    EXPECT_EQ(mUpdateHelper::UpdateArgumentList().value(1), QStringLiteral("/ap:Tavro-MizenVer.1"));
    // The program ended before its session: no log-in row.
    EXPECT_FALSE(QFileInfo::exists(home + QStringLiteral("B_log")));
    // The folder had no settings at first, so the key was written by the program itself.
    EXPECT_EQ(IniFile::ReadString(home + QStringLiteral("B_system/") + AppContext::HostName() +
                                      QStringLiteral("B_SysEnv.ini"),
                                  QStringLiteral("Option"), QStringLiteral("AutoUpdate"), {}),
              QStringLiteral("1"));
}

// A logout or shut-down ends the program with SIGTERM (a closed terminal with SIGHUP): the unload still runs,
// asking nothing.
TEST_F(Executable, ATermOrHangupSignalUnloadsAndWritesWhatTheEndWrites)
{
    // A first start lays the folder out.
    ASSERT_EQ(runProgram(home, {}, {}).exitCode, 0);
    // The names hold the select number and the host name as this process sees them; the program
    // started below must arrive at the same ones.
    const QString sysDat =
        home + QStringLiteral("B_system/B_SysDat") + AppContext::SelectNumber() + QStringLiteral(".ini");
    const QString placements =
        home + QStringLiteral("B_system/") + AppContext::HostName() + QStringLiteral("B_WinDat.ini");
    for (int signal : {SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        // A value that the program would not write, so any change to it shows that the unload
        // wrote the key.
        for (const char *key : {"WinX", "WinY"})
            ASSERT_TRUE(IniFile::WriteString(sysDat, QStringLiteral("Window"), QString::fromLatin1(key),
                                             QStringLiteral("unwritten")));
        ASSERT_TRUE(IniFile::WriteString(sysDat, QStringLiteral("Initial"), QStringLiteral("IniSyu"),
                                         QStringLiteral("unwritten")));
        QFile::remove(placements);
        // Compares the first field only, trimmed because the action is stored with a space after
        // it.
        const auto count = [&](const QString &action) {
            int n = 0;
            for (const QString &row : logActions(home))
                n += row.section(u'|', 0, 0).trimmed() == action;
            return n;
        };
        // The log grows from run to run, and the first start has already added its rows, so only
        // the difference counts.
        const int logIns = count(QStringLiteral("LogIn")), logOuts = count(QStringLiteral("LogOut"));

        std::unique_ptr<QProcess> p = TestSupport::StartProgram(kProgram, home, {}, {}, home);
        ASSERT_TRUE(p);
        // Signalled once the session has begun.
        QElapsedTimer t;
        t.start();
        // The log-in row is the sign that the session has begun; a signal sent earlier would not
        // test its unload.
        while (count(QStringLiteral("LogIn")) == logIns && t.elapsed() < 60000)
            QThread::msleep(50);
        ASSERT_GT(count(QStringLiteral("LogIn")), logIns);
        // The row may be written before the start is quite through, so the rest gets a moment.
        QThread::msleep(300);
        ASSERT_EQ(::kill(pid_t(p->processId()), signal), 0);
        ASSERT_TRUE(p->waitForFinished(60000));
        // A signal left to its default action would end the process as a crash. A normal exit with
        // code 0 means that the program handled it.
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0);
        for (const char *key : {"WinX", "WinY"})
            EXPECT_NE(IniFile::ReadString(sysDat, QStringLiteral("Window"), QString::fromLatin1(key), {}),
                      QStringLiteral("unwritten"))
                << key;
        EXPECT_EQ(IniFile::ReadString(sysDat, QStringLiteral("Initial"), QStringLiteral("IniSyu"), {}),
                  QStringLiteral("0"));
        // The start writes the file without placements; the unload writes them all.
        EXPECT_FALSE(
            IniFile::ReadString(placements, QStringLiteral("WINDOW"), QStringLiteral("Wind0-Left"), {}).isEmpty());
        // Exactly one more: the unload must log the end, and must not do so twice.
        EXPECT_EQ(count(QStringLiteral("LogOut")), logOuts + 1);
    }
}
} // namespace
