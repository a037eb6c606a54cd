// The start-up check of the program folder and of B_db/: a folder that cannot be used is told once with its path.
#include "app/TvMain.h"
#include "app/cPassWord.h"
#include "app/cSession.h"
#include "app/fOpening.h"
#include "app/mProgramFolder.h"
#include "core/AppContext.h"
#include "core/Prompt.h"
#include "data/MainDb.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Runs the start-up and the folder checks of mProgramFolder against paths that a test declares
// unwritable, and compares the message boxes that come up. A test calls makeReadOnly before the
// check, the installed probe answers each write question from readOnly, and boxes() reads the
// texts back from the prompt script's history. The main menu factory is replaced by one that only
// sets handedOver, which tells whether the start got that far. Probe and factory are program-wide
// and hold the fixture's address, so TearDown must clear them.
class ProgramFolderCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        TvMain::SetMainMenuFactory([this]() -> QWidget * {
            handedOver = true;
            return nullptr;
        });
    }
    void TearDown() override
    {
        mProgramFolder::SetWriteProbe({});
        TvMain::SetMainMenuFactory({});
        gPassWord.reset();
        gSession.reset();
        MainDb::CloseConnection();
    }
    // Root writes anywhere, so the probe stands in for the file modes: the paths under readOnly take no write.
    void makeReadOnly(const QString &path)
    {
        readOnly = QDir::cleanPath(path);
        // The prefix comparison refuses the path and whatever lies beneath it: with B_db
        // read-only, the database file inside takes no write either.
        mProgramFolder::SetWriteProbe([this](const QString &p) { return !QDir::cleanPath(p).startsWith(readOnly); });
    }
    QStringList boxes() const
    {
        QStringList texts;
        for (const ScriptedPrompt::Seen &s : TestSupport::Script().History())
            texts << s.text;
        return texts;
    }
    QString readOnly;
    bool handedOver = false;
};

TEST_F(ProgramFolderCheck, ReadOnlyProgramFolderShowsOneBoxWithItsPathAndEnds)
{
    const QString app = gAppPath;
    makeReadOnly(app);
    TestSupport::Script().Expect(QStringLiteral("データフォルダに書き込めません。"), Mb::OK);
    EXPECT_EQ(TvMain::Start({QStringLiteral("open")}), TvMain::StartResult::Ended);
    // Comparing whole lists checks text and number of boxes at once; the path is told without its
    // closing slash.
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("データフォルダに書き込めません。\n\n") + QDir::cleanPath(app)});
    EXPECT_FALSE(handedOver);
    // Nothing was written before the check: no layout, no log.
    EXPECT_FALSE(QFileInfo::exists(app + QStringLiteral("B_system")));
    EXPECT_FALSE(QFileInfo::exists(app + QStringLiteral("B_log")));
}

TEST_F(ProgramFolderCheck, ReadOnlyDatabaseFolderIsToldOnceAndTheStartGoesOn)
{
    QDir().mkpath(gAppPath + QStringLiteral("B_db"));
    makeReadOnly(gAppPath + QStringLiteral("B_db"));
    // The start goes on with a folder that takes no write, so later steps may raise boxes of their
    // own; only this one is counted, and it must come first.
    TestSupport::AllowUnexpectedPrompts();
    TvMain::Start({QStringLiteral("open")});
    const QStringList texts = boxes();
    const QString told = QStringLiteral("データフォルダに書き込めません。\n\n") + gAppPath + QStringLiteral("B_db");
    EXPECT_EQ(texts.count(told), 1) << texts.join(u'|').toStdString();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.first(), told);
}

TEST_F(ProgramFolderCheck, ReadOnlyMainDatabaseIsNamed)
{
    QDir().mkpath(gAppPath + QStringLiteral("B_db"));
    TestSupport::WriteBytes(MainDb::MainDbPath(), {});
    // Only the file is refused here. B_db is shorter than the refused prefix and stays writable,
    // so the message has to carry the file's path.
    makeReadOnly(MainDb::MainDbPath());
    TestSupport::Script().Expect(QStringLiteral("データフォルダに書き込めません。"), Mb::OK);
    EXPECT_FALSE(mProgramFolder::CheckDataFolder(gAppPath));
    EXPECT_EQ(boxes(), QStringList{QStringLiteral("データフォルダに書き込めません。\n\n") + MainDb::MainDbPath()});
}

TEST_F(ProgramFolderCheck, WritableFoldersAndAMissingDatabaseFolderSayNothing)
{
    EXPECT_TRUE(mProgramFolder::CheckProgramFolder(gAppPath));
    // B_db does not exist yet at this call; a missing folder counts as usable.
    EXPECT_TRUE(mProgramFolder::CheckDataFolder(gAppPath));
    QDir().mkpath(gAppPath + QStringLiteral("B_db"));
    EXPECT_TRUE(mProgramFolder::CheckDataFolder(gAppPath));
    EXPECT_TRUE(boxes().isEmpty());
    // The probe leaves nothing behind.
    EXPECT_TRUE(
        QDir(gAppPath + QStringLiteral("B_db")).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST(ProgramFolderExamine, TellsWhatIsWrong)
{
    const QString base = gAppPath;
    TestSupport::WriteBytes(base + QStringLiteral("plain"), "x");
    // With create set, missing levels are made. Without it, an absent folder is no fault and stays
    // absent. A file at the path itself gives NotAFolder, a file higher up gives CannotCreate.
    const struct
    {
        QString folder;
        bool create;
        mProgramFolder::Fault fault;
    } cases[] = {
        {base + QStringLiteral("new/deeper/"), true, mProgramFolder::Fault::None},
        {base + QStringLiteral("absent/"), false, mProgramFolder::Fault::None},
        {base + QStringLiteral("plain/"), true, mProgramFolder::Fault::NotAFolder},
        {base + QStringLiteral("plain/home/"), true, mProgramFolder::Fault::CannotCreate},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        EXPECT_EQ(mProgramFolder::Examine(c.folder, c.create), c.fault);
    }
    EXPECT_TRUE(QFileInfo(base + QStringLiteral("new/deeper")).isDir());
    EXPECT_FALSE(QFileInfo::exists(base + QStringLiteral("absent")));
    EXPECT_EQ(mProgramFolder::Message(mProgramFolder::Fault::NotWritable, QStringLiteral("/srv/tavro/")),
              QStringLiteral("データフォルダに書き込めません。\n\n/srv/tavro"));
}
} // namespace
