// The daily backup: plain copies, the monthly compaction, the clean-up and a damaged database.
#include "app/mAutoBackup.h"
#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/IniFile.h"
#include "data/MainDb.h"
#include "data/mLogData.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {
enum class Db { Sound, Missing, Damaged };

struct BackupCase
{
    const char *name;
    QStringList existing; // files already in the backup folder
    int count;            // BackUpCount, -1 for none
    Db db;
    QStringList expected; // the folder afterwards
    QString logDetail;    // the log row's detail 1, empty for no row
};

class AutoBackup : public ::testing::TestWithParam<BackupCase>
{
protected:
    void TearDown() override { MainDb::CloseConnection(); }
};

QStringList logDetails()
{
    QStringList out;
    const QString path = mLogData::LogFilePath(2024, 5);
    if (!QFileInfo::exists(path))
        return out;
    mLogData::cLogReader log(path);
    log.Rows(
        {}, {}, [](long long) {}, [&](const QStringList &v) { out << v[2] + u'|' + v[3] + u'|' + v[4]; });
    return out;
}

TEST_P(AutoBackup, MakesOneCopyADayAndKeepsTheCount)
{
    const BackupCase &c = GetParam();
    Clock::Set(QDateTime(QDate(2024, 5, 31), QTime(9, 0)), false);
    gLoggingEnabled = true;
    const QString folder = gAppPath + QStringLiteral("B_db/backup/");
    QDir().mkpath(folder);
    for (const QString &f : c.existing)
        TestSupport::WriteBytes(folder + f, "old");
    if (c.count >= 0) {
        QDir().mkpath(gAppPath + QStringLiteral("B_system"));
        IniFile::WriteString(gAppPath + QStringLiteral("B_system/B_SysCfg.ini"), QStringLiteral("Option"),
                             QStringLiteral("BackUpCount"), QString::number(c.count));
    }
    if (c.db == Db::Sound) {
        MainDb::Acquire();
        MainDb::CloseConnection();
    } else if (c.db == Db::Damaged) {
        TestSupport::WriteBytes(MainDb::MainDbPath(), QByteArray(8192, 'z'));
    }

    mAutoBackup::RunAutomaticBackup();

    QStringList files = QDir(folder).entryList(QDir::Files, QDir::Name);
    QStringList expected = c.expected;
    expected.sort();
    EXPECT_EQ(files, expected);
    const QStringList rows = logDetails();
    if (c.logDetail.isEmpty()) {
        EXPECT_TRUE(rows.isEmpty()) << rows.join(u',').toStdString();
    } else {
        EXPECT_EQ(rows, QStringList{QStringLiteral("保存|") + c.logDetail + QStringLiteral("|オープニング")});
        // The copy is a database of its own, with the tables of the main one.
        MainDb::CloseConnection();
        cConnection copy(folder + QStringLiteral("20240531Q7KapDB.db"), true);
        QSqlQuery q(copy.Db());
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE name='B_物件'")));
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 1);
    }
}

const QString kToday = QStringLiteral("20240531Q7KapDB.db");
const QString kPlain = QStringLiteral("自動データベースバックアップ");
const QString kCompact = QStringLiteral("自動データベースバックアップ【最適化】");

QStringList dated(std::initializer_list<const char *> days)
{
    QStringList out;
    for (const char *d : days)
        out << QString::fromLatin1(d) + QStringLiteral("Q7KapDB.db");
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoBackup,
    ::testing::Values(
        BackupCase{"EmptyFolder", {}, -1, Db::Sound, {kToday}, kPlain},
        BackupCase{"NewestFromLastMonth", dated({"20240430"}), -1, Db::Sound, dated({"20240430"}) << kToday, kCompact},
        BackupCase{"NewestFromLastYear", dated({"20231231"}), -1, Db::Sound, dated({"20231231"}) << kToday, kCompact},
        BackupCase{"NewestFromThisMonth", dated({"20240401", "20240502"}), -1, Db::Sound,
                   dated({"20240401", "20240502"}) << kToday, kPlain},
        // Seven old copies and today's make eight: only the oldest goes; names without a valid date never do.
        BackupCase{
            "CountSevenDeletesTheOldest",
            dated({"20240501", "20240502", "20240503", "20240504", "20240505", "20240506", "20240507", "20241301"})
                << QStringLiteral("copy-Q7KapDB.db"),
            7, Db::Sound,
            dated({"20240502", "20240503", "20240504", "20240505", "20240506", "20240507", "20241301"})
                << QStringLiteral("copy-Q7KapDB.db") << kToday,
            kPlain},
        BackupCase{"CountZeroKeepsOne", {}, 0, Db::Sound, {kToday}, kPlain},
        BackupCase{
            "TodaysCopyExists", dated({"20240101", "20240531"}), 0, Db::Sound, dated({"20240101", "20240531"}), {}},
        BackupCase{"NoDatabaseNoRow", {}, -1, Db::Missing, {}, {}},
        BackupCase{"DamagedDatabaseIsLeftToTheRepair", {}, -1, Db::Damaged, {}, {}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(AutoBackupSettings, MissingConfiguredFolderAndCancelMakesNothing)
{
    QDir().mkpath(gAppPath + QStringLiteral("B_system"));
    IniFile::WriteString(gAppPath + QStringLiteral("B_system/B_SysCfg.ini"), QStringLiteral("Option"),
                         QStringLiteral("BackUpName"), gAppPath + QStringLiteral("nowhere"));
    MainDb::Acquire();
    TestSupport::Script().Expect(QStringLiteral("パスが見つかりません"), Mb::Cancel);
    mAutoBackup::RunAutomaticBackup();
    EXPECT_TRUE(QDir(gAppPath + QStringLiteral("B_db/backup")).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(gAppPath + QStringLiteral("nowhere")));
    EXPECT_EQ(TestSupport::Script().Texts().size(), 1);
    MainDb::CloseConnection();
}
// A file standing where the default backup folder belongs is told once, clearly, and ends nothing; a configured
// folder still takes the day's copy.
TEST(AutoBackupSettings, FileInPlaceOfTheBackupFolderIsToldOnce)
{
    MainDb::Acquire();
    const QString def = gAppPath + QStringLiteral("B_db/backup");
    TestSupport::WriteBytes(def, "not a folder");
    TestSupport::Script().Expect(QStringLiteral("バックアップフォルダを作成できないため"), Mb::OK);
    EXPECT_NO_THROW(mAutoBackup::RunAutomaticBackup());
    const QStringList texts = TestSupport::Script().Texts();
    ASSERT_EQ(texts.size(), 1);
    EXPECT_TRUE(texts.first().endsWith(def)) << texts.first().toStdString();
    EXPECT_EQ(TestSupport::Script().History().first().title, QStringLiteral("自動バックアップ作成"));

    const QString elsewhere = gAppPath + QStringLiteral("copies");
    QDir().mkpath(elsewhere);
    QDir().mkpath(gAppPath + QStringLiteral("B_system"));
    IniFile::WriteString(gAppPath + QStringLiteral("B_system/B_SysCfg.ini"), QStringLiteral("Option"),
                         QStringLiteral("BackUpName"), elsewhere);
    mAutoBackup::RunAutomaticBackup();
    EXPECT_EQ(TestSupport::Script().Texts().size(), 1);
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::Files).size(), 1);
    MainDb::CloseConnection();
}

} // namespace
