// The settings window's working state: its keys read and written, the input checks and the save's transaction
// with the files written only after the commit.
#include "core/AppContext.h"
#include "core/IniFile.h"
#include "core/SysFile.h"
#include "core/cPrivateProfile.h"
#include "data/MainDb.h"
#include "data/mItemStruct.h"
#include "data/mLogData.h"
#include "masters/cInfoSave.h"
#include "masters/cInfoSettings.h"
#include "masters/mEstRail.h"
#include "masters/support/InfoFakes.h"
#include "masters/support/MastersFixture.h"
#include "masters/support/RailFixture.h"
#include "support/ChildProcess.h"
#include "support/SqliteFaults.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <functional>
#include <memory>

using namespace MastersTest;
using TestSupport::AppDir;
using TestSupport::ReadBytes;
using TestSupport::SameList;
using TestSupport::WriteBytes;

namespace {

// Creates the folder when it is absent and returns its path with a trailing slash, so a caller can
// append a file name directly.
QString SysFolder()
{
    QDir().mkpath(AppDir() + S("B_system"));
    return AppDir() + S("B_system/");
}

// The bytes of every file the save may touch, to compare before and after.
QList<QByteArray> Files(const QStringList &paths)
{
    QList<QByteArray> out;
    for (const QString &p : paths)
        out << (QFile::exists(p) ? ReadBytes(p) : QByteArray("<none>"));
    return out;
}

// Holds one settings state, s, beside the fakes a save needs. A test changes session first and
// then calls Open, because Open copies the session's values into s.
class InfoSettings : public ::testing::Test
{
protected:
    cInfoSettings s;
    InfoTest::Session session;
    InfoTest::Pages pages;

    // Makes the folder before reading, so a test that has written no files still reads from an
    // existing place. It may be called again in mid-test to load s from the files as they then
    // are.
    void Open()
    {
        s.suffix = session.suffix;
        s.dataSetCount = session.count;
        s.rights = session.rights;
        SysFolder();
        s.TakeProgramWide();
        s.ReadSettingsFiles();
    }
    // The order matters to callers that take the first or last entry: SysCfg comes first, and a
    // path appended by a test comes last.
    QStringList Paths() const
    {
        return {s.SysCfg(QString()), s.SysDat(QString()), s.SysEnv(), AppDir() + S("B_Temp/Fax_Template.xlsx")};
    }
};

TEST_F(InfoSettings, MissingFilesGiveTheDefaultsAndTheBackupFolder)
{
    Open();
    EXPECT_TRUE(QFileInfo(AppDir() + S("B_db/backup")).isDir());
    // The test writes no settings file before Open, so each value checked from here on is a
    // default and not something read back.
    EXPECT_EQ(s.BackUpName.loaded, AppDir() + S("B_db/backup"));
    EXPECT_EQ(s.sys.OutlookMode, 0);
    EXPECT_EQ(s.sys.DeadLine, 21);
    EXPECT_EQ(s.KakuninYotei.current, 14);
    EXPECT_EQ(s.AutoSeiyakuChange, 0);
    EXPECT_EQ(s.Seiyakuday, 7);
    EXPECT_EQ(s.SeiyakuChangeMode, 1);
    EXPECT_EQ(s.DeletePassword.current, 1);
    EXPECT_EQ(s.Logging.current, 1);
    EXPECT_EQ(s.HulvekIntervalMsg.current, 4);
    EXPECT_EQ(s.FaxTemplate.current, S("Fax_Template.xlsx"));
    EXPECT_FALSE(s.IsSettingsChanged());
}

// Start-up and the window read the keys they share from one table: a value in each file reaches both alike.
TEST_F(InfoSettings, TheWindowReadsTheSharedKeysAsStartUpDoes)
{
    // Indexed by a key's file member cast to int, so the order here must match that enum's values.
    const QString files[] = {s.SysCfg(QString()), s.SysDat(QString()), s.SysEnv()};
    SysFolder();
    int n = 0;
    for (const SysFile::SettingKey &k : SysFile::SharedSettingKeys()) {
        // Each key gets a value of its own, 30, 31 and so on or 値 with the running number, so two
        // keys read into each other's fields would fail. The checking loop walks the same table
        // with n restarted at 0 and so expects the same values.
        const QString value = k.number ? QString::number(30 + n) : S("値") + QString::number(n);
        IniFile::WriteString(files[int(k.file)], QString::fromUtf16(k.section), QString::fromUtf16(k.key), value);
        ++n;
    }
    // The start-up read works on a fresh global, and the earlier one is put back before Open. The
    // values it read are therefore no longer in the global when the window reads its own.
    const SystemSettings saved = gSystemSettings;
    gSystemSettings = SystemSettings();
    SysFile::LoadSystemSettings();
    const SystemSettings startUp = gSystemSettings;
    gSystemSettings = saved;
    Open();
    n = 0;
    for (const SysFile::SettingKey &k : SysFile::SharedSettingKeys()) {
        const std::string what = QString::fromUtf16(k.key).toStdString();
        if (k.number) {
            EXPECT_EQ(s.sys.*k.number, 30 + n) << what;
            EXPECT_EQ(startUp.*k.number, 30 + n) << what;
        } else {
            // A key is one of three kinds: a number, a text member, or, when both of those
            // pointers are null, a line of the company note found by its index.
            const QString &window = k.text ? s.sys.*k.text : s.sys.CompanyNoteLines[size_t(k.noteLine)];
            const QString &start = k.text ? startUp.*k.text : startUp.CompanyNoteLines[size_t(k.noteLine)];
            EXPECT_EQ(window, S("値") + QString::number(n)) << what;
            EXPECT_EQ(start, window) << what;
        }
        ++n;
    }
    EXPECT_EQ(s.sys.CompanyNoteLines[5], startUp.CompanyNoteLines[5]);
    // Two empty lines would also compare equal, so the line must hold text for the comparison
    // above to mean anything.
    EXPECT_FALSE(s.sys.CompanyNoteLines[5].isEmpty());
    // Without files this value is 0, as the defaults test shows, so anything above 0 came from a
    // file.
    EXPECT_GT(s.sys.OutlookMode, 0);
}

TEST_F(InfoSettings, WithdrawalModeZeroReadsAndWritesAsOne)
{
    WriteBytes(SysFolder() + S("B_SysCfg.ini"), "[Option]\r\nSeiyakuChangeMode=0\r\n");
    Open();
    EXPECT_EQ(s.SeiyakuChangeMode, 1);
    s.SeiyakuChangeMode = 0; // both boxes cleared
    // WriteSettingsFiles corrects the field in s as well as the list it returns. ApplyWrites is
    // static and sees only the list, so the 1 expected in s below cannot come from it.
    cInfoSettings::ApplyWrites(s.WriteSettingsFiles());
    EXPECT_EQ(s.SeiyakuChangeMode, 1);
    EXPECT_TRUE(ReadBytes(s.SysCfg()).contains("SeiyakuChangeMode=1"));
}

TEST_F(InfoSettings, WithoutRightsOnlyTheOwnAndComputerKeysAreWritten)
{
    // Set before Open, which copies both values into s.
    session.rights = false;
    session.count = 1;
    // The shared keys start with known values that differ from the ones set below, so an unwanted
    // write would be visible.
    WriteBytes(SysFolder() + S("B_SysCfg.ini"), "[Option]\r\nBackUpName=/old\r\nBCodeMode=1\r\n");
    WriteBytes(SysFolder() + S("B_SysDat.ini"), "[System]\r\nLogging=1\r\n");
    Open();
    // Taken after Open, so whatever loading may do to the files is not counted against the save.
    const QList<QByteArray> dat = Files({s.SysDat(QString()), s.SysDat(S("1")), s.SysCfg(S("1"))});
    s.sys.CompanyName = S("東都不動産");
    s.sys.BCodeMode = 0;
    s.BackUpName.current = S("/new");
    s.Logging.current = 0;
    s.sys.OutlookMode = 1;
    // Logging.current is 0, so the global would turn false if a save without rights applied it.
    gLoggingEnabled = true;
    EXPECT_TRUE(cInfoSettings::ApplyWrites(s.WriteSettingsFiles()).isEmpty());
    EXPECT_TRUE(gLoggingEnabled);
    EXPECT_EQ(Files({s.SysDat(QString()), s.SysDat(S("1")), s.SysCfg(S("1"))}), dat);
    const QByteArray cfg = ReadBytes(s.SysCfg());
    EXPECT_TRUE(cfg.contains("BackUpName=/old") && cfg.contains("BCodeMode=1")) << cfg.constData();
    // Compared as raw bytes and not as decoded text, so the encoding used in the file is checked
    // along with the value.
    EXPECT_TRUE(cfg.contains(QByteArray("Company=\x93\x8c\x93\x73\x95\x73\x93\xae\x8e\x59"))) << cfg.constData();
    EXPECT_TRUE(ReadBytes(s.SysEnv()).contains("OutLookMode=1"));
}

TEST_F(InfoSettings, WithRightsEveryDataSetGetsTheSharedKeys)
{
    // A count of 2 means three sets of files: the one without a number, 1 and 2. Set 1 is the open
    // one.
    session.count = 2;
    session.suffix = S("1");
    Open();
    s.sys.BCodeMode = 1;
    s.sys.DispMode = 1;
    s.Logging.current = 0;
    gLoggingEnabled = true;
    cInfoSettings::ApplyWrites(s.WriteSettingsFiles());
    // Writing with rights also switches logging in the running program: Logging 0 turns the global
    // off.
    EXPECT_FALSE(gLoggingEnabled);
    for (const char *n : {"", "1", "2"}) {
        EXPECT_TRUE(ReadBytes(s.SysCfg(S(n))).contains("BCodeMode=1")) << n;
        EXPECT_TRUE(ReadBytes(s.SysDat(S(n))).contains("Logging=0")) << n;
    }
    // DispMode belongs to the open data set alone. With suffix 1 it reaches that set's file and
    // stays out of the unnumbered one.
    EXPECT_TRUE(ReadBytes(s.SysCfg(S("1"))).contains("DispMode=1"));
    EXPECT_FALSE(ReadBytes(s.SysCfg(S(""))).contains("DispMode"));
}

TEST_F(InfoSettings, AFileThatCannotBeWrittenIsNamedOnce)
{
    // A plain file stands where the path needs a folder, so nothing can be created below it,
    // whatever the user's permissions.
    WriteBytes(AppDir() + S("plain"), "x");
    const QString bad = AppDir() + S("plain/B_SysCfg.ini");
    const QString good = SysFolder() + S("B_SysDat.ini");
    // The good file sits between two writes to the bad one. This shows that a failure does not
    // stop the later writes and that two failed keys of one file give one entry.
    const QStringList failed = cInfoSettings::ApplyWrites({{bad, S("Option"), S("DispMode"), S("1")},
                                                           {good, S("System"), S("Logging"), S("0")},
                                                           {bad, S("Option"), S("BCodeMode"), S("1")}});
    EXPECT_TRUE(SameList(failed, {bad}));
    EXPECT_TRUE(ReadBytes(good).contains("Logging=0"));
}

TEST_F(InfoSettings, InputChecksStopAtTheFirstFault)
{
    // Message 0 means accepted. The rows fix the order of the checks: "A!\" has a forbidden
    // character and a final backslash and gives 1, so the backslash is tested first; "A\" with
    // "x\" gives 1 and not 3, so the first text is tested before the second. A backslash inside,
    // as in "A\B", passes.
    struct Case
    {
        const char *add, *zero;
        int message;
    } cases[] = {
        {"", "", 0},   {"AB", "未定", 0}, {"A\\", "x\\", 1}, {"A!\\", "", 1}, {"[A", "", 2},
        {"A]", "", 2}, {"A B", "\\", 3},  {"", "a;b", 4},    {" # ", "", 2},  {"A\\B", "", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(cInfoSettings::CheckInput(S(c.add), S(c.zero), S("築年月")).number, c.message) << c.add << c.zero;
    // The third argument is the item's label and opens message 3; message 2 below is complete
    // without one.
    const auto m3 = cInfoSettings::CheckInput({}, S("x\\"), S("築年月"));
    EXPECT_EQ(m3.text, S("築年月未入力時表記文字の後部に、\"\\\"が含まれています！\r\n\"\\\"を削除してください。"));
    EXPECT_EQ(cInfoSettings::CheckInput(S("#"), {}, {}).text,
              S("挿入文字に禁止文字が含まれています！\r\n[!\"\"#$%&'~|`{}?^@;:,.<>/!] 文字を削除してください。"));
}

TEST_F(InfoSettings, TemplateCopiesNeedAFileNamedByItsPath)
{
    Open();
    QDir().mkpath(AppDir() + S("B_Temp"));
    QDir().mkpath(AppDir() + S("mine"));
    WriteBytes(AppDir() + S("mine/FaxA.xlsx"), "new");
    WriteBytes(AppDir() + S("B_Temp/FaxB.xlsx"), "own");
    // The current names are bare file names; a copy's target is that name inside B_Temp.
    s.FaxTemplate.current = S("FaxA.xlsx");
    s.FaxTemplateOwner.current = S("FaxB.xlsx");
    // The bare name shown on loading, and the target itself, copy nothing.
    EXPECT_TRUE(s.TemplateCopies(S("FaxA.xlsx"), AppDir() + S("B_Temp/FaxB.xlsx")).isEmpty());
    // The second source does not exist and is dropped without an entry, which is why one copy is
    // expected and not two.
    const auto copies = s.TemplateCopies(AppDir() + S("mine/FaxA.xlsx"), AppDir() + S("mine/none.xlsx"));
    ASSERT_EQ(copies.size(), 1);
    EXPECT_TRUE(cInfoSettings::ApplyCopies(copies).isEmpty());
    EXPECT_EQ(ReadBytes(AppDir() + S("B_Temp/FaxA.xlsx")), QByteArray("new"));
}

// Adds a seeded database and the railway list to the settings state, so a whole save can run and
// be compared before and after.
class InfoSave : public InfoSettings
{
protected:
    cDatabase db = Db();
    // rail is the list a test edits; railLoaded keeps it as it was read. The save is given both.
    cItemStructPtr rail = std::make_shared<cItemStruct>(), railLoaded;

    void SetUp() override
    {
        RailTest::Seed(db);
        for (const char *t : {"B_物件", "棟マスタ"})
            db.Execute(S("DELETE FROM \"%1\"").arg(S(t)));
        session.count = 0;
        pages.changed = true;
        Open();
        mEstRail::ReadTable(db, rail);
        // Must follow the read and come before any edit, or the copy would not show the loaded
        // state.
        mItemStruct::CopyItemStruct(rail, railLoaded);
        QDir().mkpath(AppDir() + S("B_Temp"));
        QDir().mkpath(AppDir() + S("mine"));
        // The template in place and the one to be copied differ in content, so a test can tell
        // from the bytes whether the copy was made.
        WriteBytes(AppDir() + S("B_Temp/Fax_Template.xlsx"), "old");
        WriteBytes(AppDir() + S("mine/Fax_Template.xlsx"), "new");
        // Puts the settings on disk once, so later comparisons start from files with real
        // contents.
        cInfoSettings::ApplyWrites(s.WriteSettingsFiles());
        // The window reads the files as they now are: keys written behind its back would be another computer's.
        s.ReadSettingsFiles();
    }
    // Builds a new saver for each call but hands it the same s, session, pages and lists, so a
    // second call continues with whatever the first left in them. The template is named by its
    // full path, since a bare name copies nothing.
    cInfoSave::Result Save()
    {
        return cInfoSave(s, session, pages).Run(rail, railLoaded, AppDir() + S("mine/Fax_Template.xlsx"), {});
    }
    // Reads the names in display order, so comparing two results covers the order of the lines as
    // well as which ones exist.
    QStringList Lines()
    {
        QStringList out;
        cRecordset rs = db.OpenRecordset(S("SELECT 沿線名 FROM 沿線マスタ ORDER BY 表示順位"));
        for (; !rs.Eof(); rs.MoveNext())
            out << rs.Text(S("沿線名"));
        return out;
    }
};

TEST_F(InfoSave, FailuresLeaveDatabaseAndFilesAsTheyWere)
{
    // Action 4 marks the line for deletion: after a save that succeeds, its name is gone from the
    // table.
    rail->GroupItems()->FindItem(1, S("JR山手線"), 0)->SetAction(4);
    s.sys.CompanyName = S("東都不動産");
    s.Logging.current = 0;
    const QList<QByteArray> before = Files(Paths());
    const QStringList lines = Lines();

    // The third page step fails, so the expected calls end there and go straight to
    // RestoreAfterFailure, with no code rewriting or icons.
    pages.failAt = S("SaveTokusyokuItems");
    cInfoSave::Result r = Save();
    EXPECT_TRUE(r.failed);
    EXPECT_EQ(r.number, 3022) << r.description.toStdString();
    EXPECT_TRUE(SameList(pages.calls, {S("BeginSave"), S("SaveKindNames"), S("SaveTokusenItems"),
                                       S("SaveTokusyokuItems"), S("RestoreAfterFailure")}));

    // The railway write fails inside the same transaction.
    pages.failAt.clear();
    // A TEMP trigger acts only on the connection that created it, so this also relies on the save
    // using the same connection as db. The page steps pass, and the first row deleted from the
    // railway table aborts.
    db.Execute(S("CREATE TEMP TRIGGER fail_rail BEFORE DELETE ON main.沿線マスタ BEGIN SELECT RAISE(ABORT, 'disk "
                 "full'); END"));
    EXPECT_TRUE(Save().failed);
    EXPECT_EQ(Files(Paths()), before);
    EXPECT_TRUE(SameList(Lines(), lines));
    // The edit must still count as unsaved after a failure, so that pressing OK again saves it.
    EXPECT_TRUE(mEstRail::DataModify(rail));
    EXPECT_TRUE(gLoggingEnabled);

    // Nothing is edited again before the next save: it has to succeed from the state the two
    // failures left behind.
    db.Execute(S("DROP TRIGGER fail_rail"));
    pages.calls.clear();
    r = Save();
    EXPECT_FALSE(r.failed);
    EXPECT_TRUE(r.notWritten.isEmpty()) << r.notWritten.join(u' ').toStdString();
    EXPECT_TRUE(SameList(pages.calls, {S("BeginSave"), S("SaveKindNames"), S("SaveTokusenItems"),
                                       S("SaveTokusyokuItems"), S("RewriteTokusenCodes"), S("RewriteTokusyokuCodes"),
                                       S("SaveTokusyokuIcons"), S("WriteIcons"), S("FinishSave")}));
    EXPECT_FALSE(Lines().contains(S("JR山手線")));
    EXPECT_FALSE(mEstRail::DataModify(rail));
    EXPECT_EQ(ReadBytes(AppDir() + S("B_Temp/Fax_Template.xlsx")), QByteArray("new"));
    EXPECT_TRUE(ReadBytes(s.SysCfg()).contains("Company="));
    EXPECT_FALSE(gLoggingEnabled);

    cInfoSave::ReloadMasterTables(s);
    EXPECT_EQ(s.railLines.size(), 3);
    EXPECT_TRUE(gRailLines.isEmpty()); // the program-wide table waits for the window to close
}

// Two settings windows on two computers: the later save writes only the keys its user changed, and refuses one
// the other computer saved meanwhile.
TEST_F(InfoSave, AnotherComputersSavedSettingStands)
{
    auto key = [](const QString &file, const char *section, const char *name) {
        cPrivateProfile p;
        p.SetFileName(file);
        p.SetSectionName(S(section));
        p.SetKeyName(S(name));
        p.SetDefault(S("<none>"));
        return p.GetString();
    };
    // Stands for the second computer: a separate state that loads the files as they are at the
    // moment of the call. When it is called relative to a write therefore decides what it counts
    // as loaded.
    auto other = [&] {
        auto b = std::make_unique<cInfoSettings>();
        b->suffix = s.suffix;
        b->dataSetCount = s.dataSetCount;
        b->rights = s.rights;
        b->TakeProgramWide();
        b->ReadSettingsFiles();
        return b;
    };
    Open();
    std::unique_ptr<cInfoSettings> b = other();
    b->sys.CompanyName = S("西都不動産");
    // OwnWrites reduces the full list to the keys b changed since it read them; the full list
    // would also write back every value b merely loaded.
    ASSERT_TRUE(cInfoSettings::ApplyWrites(b->OwnWrites(b->WriteSettingsFiles())).isEmpty());
    // This window changed another key: the other computer's name stands.
    s.sys.DeadLine = 30;
    cInfoSave::Result r = Save();
    EXPECT_FALSE(r.failed);
    EXPECT_FALSE(r.changedElsewhere);
    EXPECT_EQ(key(s.SysCfg(), "Printer", "Company"), S("西都不動産"));
    EXPECT_EQ(key(s.SysCfg(), "Printer", "DeadLine"), S("30"));

    // Both changed the name: the later save is refused and writes nothing, database and files alike.
    Open();
    b = other();
    b->sys.CompanyName = S("南都不動産");
    ASSERT_TRUE(cInfoSettings::ApplyWrites(b->OwnWrites(b->WriteSettingsFiles())).isEmpty());
    // Both windows loaded 西都不動産. The file now holds 南都不動産, which is neither what this window
    // loaded nor the 北都不動産 it wants to write, so the save is refused.
    s.sys.CompanyName = S("北都不動産");
    // No other computer touched this key, yet it must stay unwritten too: one conflict refuses the
    // whole save. The value 25 reaches the file only with the later save.
    s.sys.DeadLine = 25;
    rail->GroupItems()->FindItem(1, S("JR山手線"), 0)->SetAction(4);
    const QList<QByteArray> before = Files(Paths());
    pages.calls.clear();
    r = Save();
    EXPECT_TRUE(r.changedElsewhere);
    EXPECT_EQ(Files(Paths()), before);
    // A conflict in the settings is found before BeginSave, so no page has anything to restore.
    EXPECT_TRUE(pages.calls.isEmpty());
    EXPECT_TRUE(Lines().contains(S("JR山手線")));
    EXPECT_EQ(key(s.SysCfg(), "Printer", "Company"), S("南都不動産"));
    // The other computer saving the same value is no loss: the save goes through.
    b = other();
    // The file now holds the value this window wants to write. It still differs from the one
    // loaded here, but no change would be lost.
    b->sys.CompanyName = S("北都不動産");
    cInfoSettings::ApplyWrites(b->OwnWrites(b->WriteSettingsFiles()));
    EXPECT_FALSE(Save().changedElsewhere);
    EXPECT_EQ(key(s.SysCfg(), "Printer", "DeadLine"), S("25"));

    // A master list another computer saved since the window loaded it: nothing is written and the edits stay.
    Open();
    s.sys.DeadLine = 40;
    // The fake now reports that a master list is no longer as the window loaded it.
    pages.asLoaded = false;
    pages.calls.clear();
    const QList<QByteArray> files = Files(Paths());
    r = Save();
    EXPECT_TRUE(r.changedElsewhere);
    EXPECT_FALSE(r.failed);
    // Unlike a settings conflict, this one is found after BeginSave, so the pages have to be
    // restored.
    EXPECT_TRUE(SameList(pages.calls, {S("BeginSave"), S("RestoreAfterFailure")}));
    EXPECT_EQ(Files(Paths()), files);
}

// A file of the save that cannot be written, or a failed commit, leaves nothing of the save: the files written
// before it (settings, template, a saved search's profile) are put back and the database part is rolled back; the
// next save, with the files writable, is whole.
TEST_F(InfoSave, AFileThatCannotBeWrittenLeavesTheSaveUnmade)
{
    struct Case
    {
        const char *name;
        // breakIt runs before the files are recorded and mendIt after they are compared, so the
        // broken state itself is part of both pictures.
        std::function<void()> breakIt, mendIt;
        QString unwritten; // empty: the commit fails
    };
    const QString temp = AppDir() + S("B_Temp");
    // Deleting JR山手線 moves 東京メトロ銀座線 from display order 3 to 2, in this saved search too.
    db.Execute(S("DELETE FROM 検索条件マスタ"));
    db.Execute(S("INSERT INTO 検索条件マスタ (番号, 物件モード, 検索SQL) VALUES (1, -1, '沿線表示番号=3')"));
    const QString profile = SysFolder() + S("find/b1.ini");
    QDir().mkpath(SysFolder() + S("find"));
    WriteBytes(profile, "[Items]\r\nEnsen=3\r\n");
    // The profile goes last, so last() below is the profile and first() is SysCfg.
    const QStringList paths = Paths() << profile;
    // What the files held when the icons' turn came: the others written by then.
    QList<QByteArray> atIcons;
    const auto seeFiles = [&] { atIcons = Files(paths); };
    // Declared outside the cases because one lambda creates it and another releases it.
    std::unique_ptr<TestSupport::SqliteFaults> faults;
    const QList<Case> cases = {
        {"a settings file",
         [] { IniFile::SetBeforeReplaceHook([](const QString &path) { return !path.contains(S("B_SysDat")); }); },
         [] { IniFile::SetBeforeReplaceHook({}); }, s.SysDat()},
        {"the template's folder a plain file",
         [&] {
             // With a plain file in the folder's place, the template has nowhere to be copied to.
             // Mending rebuilds the folder with the old template for the next round.
             QDir(temp).removeRecursively();
             WriteBytes(temp, "plain");
         },
         [&] {
             QFile::remove(temp);
             QDir().mkpath(temp);
             WriteBytes(temp + S("/Fax_Template.xlsx"), "old");
         },
         temp + S("/Fax_Template.xlsx")},
        {"a saved search's profile",
         [] { IniFile::SetBeforeReplaceHook([](const QString &path) { return !path.contains(S("/find/")); }); },
         [] { IniFile::SetBeforeReplaceHook({}); }, profile},
        {"an icon",
         [&] {
             // The icon step is a fake: returning a path reports that file as not written, without
             // touching the disk.
             pages.onWriteIcons = [&] {
                 seeFiles();
                 return QStringList{AppDir() + S("B_Icon/k0.ico")};
             };
         },
         [&] { pages.onWriteIcons = {}; }, AppDir() + S("B_Icon/k0.ico")},
        {"the commit",
         [&] {
             faults = std::make_unique<TestSupport::SqliteFaults>(S("B_db/Q7KapDB.db"));
             MainDb::CloseConnection(); // the save's handle opens through the faults
             // When the icons' turn comes, the settings and the profile are already on disk but
             // the commit has not run. Filling the disk only here lets every earlier database step
             // pass and makes the commit fail.
             pages.onWriteIcons = [&] {
                 seeFiles();
                 faults->DiskFull(true);
                 return QStringList();
             };
         },
         [&] {
             pages.onWriteIcons = {};
             faults->DiskFull(false);
             // The connection was opened through the fault layer, so it is closed before that
             // layer is released.
             MainDb::CloseConnection();
             faults.reset();
         },
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        rail->GroupItems()->FindItem(1, S("JR山手線"), 0)->SetAction(4);
        s.sys.CompanyName = S("東都不動産");
        s.Logging.current = 0;
        gLoggingEnabled = true;
        atIcons.clear();
        c.breakIt();
        const QList<QByteArray> before = Files(paths);
        const QStringList lines = Lines();
        pages.calls.clear();
        const cInfoSave::Result r = Save();
        EXPECT_EQ(Files(paths), before);
        c.mendIt();
        // Filled only in the icon and commit cases. There it proves that SysCfg and the profile
        // really had been changed, so the equality above means they were put back and not that
        // they were never written.
        if (!atIcons.isEmpty()) {
            EXPECT_EQ(atIcons.last(), QByteArray("[Items]\r\nEnsen=2\r\n"));
            EXPECT_NE(atIcons.first(), before.first());
        }
        // The two outcomes are reported differently: a failed commit sets failed and names no
        // file, while an unwritable file is named and leaves failed false. Both end in
        // RestoreAfterFailure.
        EXPECT_EQ(r.failed, c.unwritten.isEmpty());
        EXPECT_TRUE(SameList(r.notWritten, c.unwritten.isEmpty() ? QStringList() : QStringList{c.unwritten}));
        EXPECT_TRUE(SameList(Lines(), lines));
        EXPECT_TRUE(mEstRail::DataModify(rail));
        EXPECT_TRUE(gLoggingEnabled);
        ASSERT_FALSE(pages.calls.isEmpty());
        EXPECT_EQ(pages.calls.last(), S("RestoreAfterFailure"));
    }
    // Saves the edits of the last round without setting them again, so the failed commit must have
    // left them intact.
    const cInfoSave::Result r = Save();
    EXPECT_TRUE(r.notWritten.isEmpty() && !r.failed);
    EXPECT_FALSE(Lines().contains(S("JR山手線")));
    EXPECT_TRUE(ReadBytes(s.SysCfg()).contains("Company="));
    EXPECT_EQ(ReadBytes(AppDir() + S("B_Temp/Fax_Template.xlsx")), QByteArray("new"));
    EXPECT_EQ(ReadBytes(profile), QByteArray("[Items]\r\nEnsen=2\r\n"));
    EXPECT_FALSE(gLoggingEnabled);
}

// One computer's settings window: read, then (once every computer has read) one key changed and OK pressed, with
// each file write slowed as on a network folder. "same" in the folder's case file: every computer changes the
// company name; else the first the name and the second the deadline. Exit 0 saved, 3 refused, 1 failed.
const TestSupport::ChildTaskRegistration gInfoOk("info-settings-ok", [](int index) {
    const bool same = TestSupport::ReadBytes(gAppPath + S("info-case")) == "same";
    InfoTest::Session session;
    InfoTest::Pages pages;
    cInfoSettings s;
    s.suffix = session.suffix;
    s.dataSetCount = session.count;
    s.rights = session.rights;
    s.TakeProgramWide();
    s.ReadSettingsFiles();
    cItemStructPtr rail = std::make_shared<cItemStruct>(), railLoaded;
    mEstRail::ReadTable(Db(), rail);
    mItemStruct::CopyItemStruct(rail, railLoaded);
    // Each process marks that it has read and then waits for both marks. Neither can save before
    // the other has loaded the same old values.
    WriteBytes(gAppPath + S("read-%1").arg(index), "read");
    for (int i = 0; i < 2; ++i)
        while (!QFile::exists(gAppPath + S("read-%1").arg(i)))
            QThread::msleep(1);
    // The delay before each replacement makes the two saves overlap; returning true lets the write
    // go ahead.
    IniFile::SetBeforeReplaceHook([](const QString &) {
        QThread::msleep(100);
        return true;
    });
    if (same)
        s.sys.CompanyName = S("同名%1").arg(index);
    else if (index == 0)
        s.sys.CompanyName = S("会社%1").arg(index);
    else
        s.sys.DeadLine = 30;
    const cInfoSave::Result r = cInfoSave(s, session, pages).Run(rail, railLoaded, {}, {});
    return r.changedElsewhere ? 3 : r.failed || !r.notWritten.isEmpty() ? 1 : 0;
});

// Two computers pressing OK at the same moment: changes of different keys both stand; of the same key, one is
// saved and the other refused, never both told saved with one lost.
TEST_F(InfoSave, TwoComputersPressingOkAtOnceLoseNoChange)
{
    auto key = [this](const char *name) { return IniFile::ReadString(s.SysCfg(), S("Printer"), S(name), S("<none>")); };
    // Written before the children start, since they read it first.
    WriteBytes(AppDir() + S("info-case"), "different");
    ASSERT_EQ(TestSupport::RunChildren("info-settings-ok", 2), QList<int>({0, 0}));
    EXPECT_EQ(key("Company"), S("会社0"));
    EXPECT_EQ(key("DeadLine"), S("30"));

    // Marks left from the first run would let a child pass the wait at once. It could then save
    // before the other had read, and both would succeed.
    for (int i = 0; i < 2; ++i)
        QFile::remove(AppDir() + S("read-%1").arg(i));
    WriteBytes(AppDir() + S("info-case"), "same");
    const QList<int> codes = TestSupport::RunChildren("info-settings-ok", 2);
    // Either process may win, so both orders are accepted, but exactly one must be refused.
    ASSERT_TRUE(codes == QList<int>({0, 3}) || codes == QList<int>({3, 0})) << codes[0] << " " << codes[1];
    // Exit codes are listed by child index, and each child put its index in the name. With codes 3
    // and 0 the winner is child 1, so the file must hold 同名1.
    EXPECT_EQ(key("Company"), S("同名%1").arg(codes.indexOf(0)));
}

TEST_F(InfoSave, WithoutRightsNoMasterIsTouched)
{
    // SetUp has already called Open, so changing the session alone would no longer reach s; both
    // are set.
    session.rights = false;
    s.rights = false;
    rail->GroupItems()->FindItem(1, S("JR山手線"), 0)->SetAction(4);
    EXPECT_FALSE(Save().failed);
    // The icon step still runs without rights, but no step that saves a master does.
    EXPECT_TRUE(SameList(pages.calls, {S("BeginSave"), S("WriteIcons"), S("FinishSave")}));
    EXPECT_TRUE(Lines().contains(S("JR山手線")));
    // The skipped edit must not be marked as saved.
    EXPECT_TRUE(mEstRail::DataModify(rail));
}
} // namespace
