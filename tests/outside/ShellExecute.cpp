/*
 * Opens, prints and starts files through stub programs and checks which stub was reached, with
 * which arguments, and which error text a failure leaves. The fixture puts its own folder at the
 * front of PATH, so the names xdg-open and lp lead to the stubs. Each stub records its arguments
 * in a file, which ArgsOf waits for; a test that uses a stub again deletes that file first, or it
 * would read the earlier call. Most checks run on both cShellExecute and cShellExecuteEx, which
 * answer false on success and true on failure. The last test covers the mapping from exit codes
 * and errno values to texts without starting anything.
 */
#include "outside/ShellHandlers.h"
#include "outside/cShellExecute.h"
#include "outside/cShellExecuteEx.h"
#include "support/TestSupport.h"

#include <QTest>
#include <cerrno>
#include <gtest/gtest.h>

namespace {

using TestSupport::SameList;

// Stub programs in the test's folder stand in for the desktop's handlers and for a started program. Each writes
// its arguments, NUL-separated, to <its name>.args beside it.
class ShellExecute : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_bin = TestSupport::AppDir() + QStringLiteral("bin/");
        QDir().mkpath(m_bin);
        m_oldPath = qgetenv("PATH");
        // The stubs' folder comes first, so that a real xdg-open or lp on the machine isn't found
        // before them.
        qputenv("PATH", QFile::encodeName(m_bin) + ':' + m_oldPath);
    }
    // PATH belongs to the whole process, so tests that run later would otherwise still look in
    // this test's folder.
    void TearDown() override { qputenv("PATH", m_oldPath); }

    // Without dir the stub lands in the folder on PATH and is found by its name; with dir it is
    // reached only by its full path. With executable false the content stays the same and just the
    // execute bit is missing.
    QString Stub(const QString &name, int exitCode = 0, bool executable = true, const QString &dir = {})
    {
        const QString path = (dir.isEmpty() ? m_bin : dir) + name;
        // The arguments are written under another name and then renamed, so a waiting test never
        // sees a half-written .args file. Only %1 is a place marker for arg(); the %s is left for
        // the shell's printf.
        const QString script =
            QStringLiteral("#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0.args\"\n"
                           "exit %1\n")
                .arg(exitCode);
        TestSupport::WriteBytes(path, script.toUtf8());
        QFile::setPermissions(path, executable
                                        ? QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                        : QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        return path;
    }
    // The arguments a stub received, waiting for a started program to write them.
    static QStringList ArgsOf(const QString &stub)
    {
        // A started program may still be running when the call returns, hence the wait of up to 5
        // seconds. If the file never appears, the comparison in the test fails, so the result of
        // the wait itself is not needed. A file left from an earlier call ends the wait at once.
        const QString file = stub + QStringLiteral(".args");
        (void)QTest::qWaitFor([&] { return QFileInfo::exists(file); }, 5000);
        QStringList args = QString::fromUtf8(TestSupport::ReadBytes(file)).split(QChar(0));
        if (!args.isEmpty())
            args.removeLast(); // after the last NUL
        return args;
    }
    QString Document(const QString &name)
    {
        const QString path = TestSupport::AppDir() + name;
        TestSupport::WriteBytes(path, "物件一覧\n");
        return path;
    }

    QString m_bin;
    QByteArray m_oldPath;
};

TEST_F(ShellExecute, ProgramGetsParametersSplitWithoutAShell)
{
    const QString program = Stub(QStringLiteral("記録 stub"), 0, true, TestSupport::AppDir());
    cShellExecute sh;
    // Inside a quoted part, three quotes in a row stand for one literal quote, so the third
    // argument arrives as say "hi" there. $HOME;ls and `id` must arrive as typed, since no shell
    // expands them.
    EXPECT_FALSE(sh.ExecuteProgram(
        program,
        QStringLiteral("plain \"with  blank\" \"say \"\"\"hi\"\"\" there\" 日本語 \"物件 一覧.pdf\" $HOME;ls `id`")));
    EXPECT_EQ(sh.ErrorMessage(), QString());
    EXPECT_TRUE(SameList(ArgsOf(program), QStringList({"plain", "with  blank", "say \"hi\" there", "日本語",
                                                       "物件 一覧.pdf", "$HOME;ls", "`id`"})));

    // The extended class starts it alike and keeps the process until it has ended.
    QFile::remove(program + QStringLiteral(".args"));
    cShellExecuteEx ex;
    EXPECT_FALSE(ex.ExecuteProgram(program, QStringLiteral("\"a b\"")));
    EXPECT_GT(ex.hProcess(), 0);
    ex.Wait(0, 50);
    EXPECT_TRUE(SameList(ArgsOf(program), QStringList({"a b"})));
}

// A document from outside that holds a script and carries execute bits (as every file on a USB stick or network
// share does) is handed to the desktop's handler with every verb that opens, and never runs.
TEST_F(ShellExecute, AnExecutableDocumentIsOpenedInItsHandlerAndNeverRun)
{
    const QString opener = Stub(QStringLiteral("xdg-open"));
    const QString marker = TestSupport::AppDir() + QStringLiteral("ran");
    const QString document = TestSupport::AppDir() + QStringLiteral("物件資料");
    // If the document were run, it would create the marker file. Its name has no extension, so
    // only the content and the execute bits could suggest a program.
    TestSupport::WriteBytes(document, ("#!/bin/sh\ntouch '" + marker + "'\n").toUtf8());
    QFile::setPermissions(document, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                        QFileDevice::ExeGroup | QFileDevice::ExeOther);
    // As the operation argument, 2 means that the object's own Operation counts, here left at its
    // default; 5 is an operation with an empty verb text. Both have to end at the opener.
    for (int operation : {2, 5}) {
        QFile::remove(opener + QStringLiteral(".args"));
        cShellExecute sh;
        // The parameter --flag must not reach the opener, which gets the document's path alone.
        EXPECT_FALSE(sh.Execute(0, operation, document, QStringLiteral("--flag"))) << operation;
        EXPECT_TRUE(SameList(ArgsOf(opener), {document})) << operation;
        QFile::remove(opener + QStringLiteral(".args"));
        cShellExecuteEx ex;
        EXPECT_FALSE(ex.Execute(0, operation, document));
        EXPECT_TRUE(SameList(ArgsOf(opener), {document})) << operation;
    }
    // A check for something that does not happen needs a span of time, because a wrongly started
    // script would run beside the test.
    QTest::qWait(200); // time for a started script to have left its mark
    EXPECT_FALSE(QFileInfo::exists(marker));
}

TEST_F(ShellExecute, OnlyWebAndMailAddressesAreOpened)
{
    const QString opener = Stub(QStringLiteral("xdg-open"));
    // The spelling FILE: shows that schemes are compared without regard to case.
    for (const QString &refused : {QStringLiteral("file:///etc/passwd"), QStringLiteral("javascript:alert(1)"),
                                   QStringLiteral("FILE:/etc/shadow"), QStringLiteral("smb://server/share")}) {
        cShellExecute sh;
        sh.SetPathFolder(refused);
        EXPECT_TRUE(sh.Execute()) << refused.toStdString();
        EXPECT_EQ(sh.ErrorMessage(), QStringLiteral("このアドレスは開けません。"));
        cShellExecuteEx ex;
        EXPECT_TRUE(ex.Execute(0, 2, refused));
        EXPECT_EQ(ex.ErrorMessage(), QStringLiteral("このアドレスは開けません。"));
    }
    // This has to be checked before the accepted address below, which makes the opener write the
    // same file.
    EXPECT_FALSE(QFileInfo::exists(opener + QStringLiteral(".args")));

    cShellExecute sh;
    sh.SetPathFolder(QStringLiteral("https://example.jp/物件?a=1&b=2"));
    EXPECT_FALSE(sh.Execute());
    // The address arrives as one argument and unchanged: the & does not cut it and the Japanese
    // letters are not encoded.
    EXPECT_TRUE(SameList(ArgsOf(opener), QStringList({"https://example.jp/物件?a=1&b=2"})));
}

TEST_F(ShellExecute, VerbsReachTheirHandlers)
{
    const QString opener = Stub(QStringLiteral("xdg-open"));
    const QString printer = Stub(QStringLiteral("lp"));
    const QString doc = Document(QStringLiteral("一覧 表.txt"));

    // Operation 3 with the operation argument 2: the argument stands for the property, so it prints.
    cShellExecute sh;
    // 3 prints, 0 edits, 1 explores, and an unknown value such as 9 falls back to open. The object
    // keeps the operation until it is set again, so each part below sets its own.
    sh.SetOperation(3);
    EXPECT_EQ(sh.OperationString(), QStringLiteral("print"));
    EXPECT_FALSE(sh.Execute(0, 2, doc));
    EXPECT_TRUE(SameList(ArgsOf(printer), QStringList({doc})));

    sh.SetOperation(9);
    EXPECT_EQ(sh.OperationString(), QStringLiteral("open"));
    EXPECT_FALSE(sh.Execute(0, 2, doc, QStringLiteral("ignored for a document")));
    EXPECT_TRUE(SameList(ArgsOf(opener), QStringList({doc})));

    // Editing a script opens it in its handler and never runs it.
    QFile::remove(opener + QStringLiteral(".args"));
    const QString script = Stub(QStringLiteral("run.sh"), 0, true, TestSupport::AppDir());
    sh.SetOperation(0);
    EXPECT_FALSE(sh.Execute(0, 2, script));
    EXPECT_TRUE(SameList(ArgsOf(opener), QStringList({script})));
    EXPECT_FALSE(QFileInfo::exists(script + QStringLiteral(".args")));

    // Explore opens folders only.
    QFile::remove(opener + QStringLiteral(".args"));
    sh.SetOperation(1);
    EXPECT_TRUE(sh.Execute(0, 2, doc));
    EXPECT_EQ(sh.ErrorMessage(), QStringLiteral("関連付けが指定されていません"));
    // The slash at the end of AppDir is dropped before the folder is passed on, so the expected
    // value is the absolute path without it.
    EXPECT_FALSE(sh.Execute(0, 2, TestSupport::AppDir()));
    EXPECT_TRUE(SameList(ArgsOf(opener), QStringList({QDir(TestSupport::AppDir()).absolutePath()})));
    EXPECT_EQ(sh.OperationString(), QStringLiteral("explore"));
    // 5 has no verb name, so its text is empty and does not fall back to open.
    sh.SetOperation(5);
    EXPECT_EQ(sh.OperationString(), QString());
}

TEST_F(ShellExecute, PropertiesShowOurDialog)
{
    struct Viewer : ShellHandlers::IFilePropertiesViewer
    {
        QStringList shown;
        bool ShowProperties(const QString &path) override
        {
            shown << path;
            return true;
        }
    } viewer;
    const QString doc = Document(QStringLiteral("図面.pdf"));
    cShellExecuteEx ex;
    ex.SetOperation(4);
    EXPECT_TRUE(ex.Execute(0, 2, doc)); // no dialog installed
    EXPECT_EQ(ex.ErrorMessage(), QStringLiteral("関連付けが指定されていません"));

    // Only the address of the local viewer is registered. It must be taken back before the
    // function ends, or a later call would use a destroyed object.
    ShellHandlers::SetPropertiesViewer(&viewer);
    EXPECT_FALSE(ex.Execute(0, 2, doc));
    ShellHandlers::SetPropertiesViewer(nullptr);
    EXPECT_TRUE(SameList(viewer.shown, {doc}));
    // The success has to clear the text left by the failed call before it.
    EXPECT_EQ(ex.ErrorMessage(), QString());
    EXPECT_EQ(ex.hProcess(), 0);
    ex.Wait(); // no process: returns at once
}

TEST_F(ShellExecute, FailuresEndToEnd)
{
    const QString dir = TestSupport::AppDir();
    // A document type without a handler: the desktop's opener says so with its exit code 3.
    Stub(QStringLiteral("xdg-open"), 3);
    const QString doc = Document(QStringLiteral("謎.xyz"));

    struct Row
    {
        QString path;
        QString text;
    };
    // The first two rows differ only in whether the folder exists: a missing file and a missing
    // path have texts of their own. The third row needs the opener's exit code, so Execute has to
    // wait for the opener here. An empty path counts as a missing file.
    const QList<Row> rows = {
        {dir + QStringLiteral("ない.pdf"), QStringLiteral("ファイルが見つかりません")},
        {dir + QStringLiteral("ないフォルダ/ない.pdf"), QStringLiteral("パスが見つかりません")},
        {doc, QStringLiteral("関連付けが指定されていません")},
        {QString(), QStringLiteral("ファイルが見つかりません")},
    };
    for (const Row &r : rows) {
        cShellExecute sh;
        EXPECT_TRUE(sh.Execute(0, 2, r.path)) << r.path.toStdString();
        EXPECT_EQ(sh.ErrorMessage(), r.text) << r.path.toStdString();
        cShellExecuteEx ex;
        EXPECT_TRUE(ex.Execute(0, 2, r.path));
        EXPECT_EQ(ex.ErrorMessage(), r.text) << r.path.toStdString();
    }

    // A program file without its execute bit is refused by its mode, also for root; so is a folder or a file that
    // is not there.
    const QString noExec = Stub(QStringLiteral("setup.sh"), 0, false, dir);
    for (const Row &r : QList<Row>{{noExec, QStringLiteral("アクセスは拒否されました")},
                                   {dir, QStringLiteral("アクセスは拒否されました")},
                                   {dir + QStringLiteral("ない"), QStringLiteral("ファイルが見つかりません")},
                                   {QString(), QStringLiteral("ファイルが見つかりません")}}) {
        cShellExecute sh;
        EXPECT_TRUE(sh.ExecuteProgram(r.path));
        EXPECT_EQ(sh.ErrorMessage(), r.text) << r.path.toStdString();
    }
    // The error text alone would not show that nothing ran; the absent file does.
    EXPECT_FALSE(QFileInfo::exists(noExec + QStringLiteral(".args")));

    // A failure after a success leaves no process behind.
    const QString program = Stub(QStringLiteral("ok"), 0, true, dir);
    cShellExecuteEx ex;
    EXPECT_FALSE(ex.ExecuteProgram(program, QStringLiteral("x")));
    EXPECT_NE(ex.hProcess(), 0);
    EXPECT_TRUE(SameList(ArgsOf(program), {QStringLiteral("x")}));
    // The process number of the successful start must not survive this failure, or a caller could
    // wait for a program that has nothing to do with the failed call.
    EXPECT_TRUE(ex.Execute(0, 2, dir + QStringLiteral("ない.pdf")));
    EXPECT_EQ(ex.hProcess(), 0);
}

TEST(ShellResults, LinuxResultsMapOntoTheTexts)
{
    struct Row
    {
        const char *what;
        int code;
        const char *plain;
        const char *extended;
    };
    using namespace ShellHandlers;
    // code takes either a shell result or one converted from a handler's exit code or from errno.
    // The two classes do not share all texts: for ENOMEM only the extended one speaks of memory,
    // and for ENOEXEC only the plain one names the bad program format. Codes without a text of
    // their own in a class get the general one that the file can't be opened, as 28 does in the
    // plain class.
    const Row rows[] = {
        {"opener: file missing", CodeFromHandlerExit(2), "ファイルが見つかりません", "ファイルが見つかりません"},
        {"opener: no method for the type", CodeFromHandlerExit(3), "関連付けが指定されていません",
         "関連付けが指定されていません"},
        {"opener: action failed", CodeFromHandlerExit(4), "ファイルが開けません", "ファイルが開けません"},
        {"opener: no read permission", CodeFromHandlerExit(5), "アクセスは拒否されました", "アクセスは拒否されました"},
        {"opener/lp: other failure", CodeFromHandlerExit(1), "ファイルが開けません", "ファイルが開けません"},
        {"ENOENT", CodeFromErrno(ENOENT), "ファイルが見つかりません", "ファイルが見つかりません"},
        {"ENOTDIR", CodeFromErrno(ENOTDIR), "パスが見つかりません", "パスが見つかりません"},
        {"EACCES", CodeFromErrno(EACCES), "アクセスは拒否されました", "アクセスは拒否されました"},
        {"EPERM", CodeFromErrno(EPERM), "アクセスは拒否されました", "アクセスは拒否されました"},
        {"ENOMEM", CodeFromErrno(ENOMEM), "ファイルが開けません", "メモリが不足しています"},
        {"ENOEXEC", CodeFromErrno(ENOEXEC), "不正な形式の実行ファイルです", "ファイルが開けません"},
        {"EIO", CodeFromErrno(EIO), "ファイルが開けません", "ファイルが開けません"},
        {"shell 0", 0, "メモリまたはリソースが不足しています", "ファイルが開けません"},
        {"shell 27", 27, "関連付けが不完全です", "関連付けが不完全です"},
        {"shell 28", 28, "ファイルが開けません", "DDEがTime Outです"},
        {"shell 32", 32, "ファイルが開けません", "DDLが見つかりません"},
    };
    for (const Row &r : rows) {
        EXPECT_EQ(cShellExecute::ErrorText(r.code), QString::fromUtf8(r.plain)) << r.what;
        EXPECT_EQ(cShellExecuteEx::ErrorText(r.code), QString::fromUtf8(r.extended)) << r.what;
    }
    EXPECT_EQ(CodeFromHandlerExit(0), int(Accepted));
    // Results up to 32 stand for errors, so the value for success has to lie above them.
    EXPECT_GT(int(Accepted), 32);
}

} // namespace
