/*
 * Makes one dated copy of the main database per day and thins out the old ones. RunAutomaticBackup
 * reads the settings, settles the folder, lists the copies already there to decide between a plain
 * and a compacted copy, has MakeBackupCopy write it and then lists again for DeleteOldestBackup.
 * No state is kept between runs: the dates in the file names are the only record of what was done
 * and when. BackupFolder and NewestBackup answer questions about the same folder without writing
 * or asking anything.
 */
#include "app/mAutoBackup.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/cLogger.h"
#include "core/cPrivateProfile.h"
#include "data/MainDb.h"
#include "data/cStatement.h"
#include "data/mDbFile.h"
#include "data/mLogData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sys/stat.h>

namespace {
const QString kSource = QStringLiteral("fOpening");

QString defaultFolder()
{
    return gAppPath + QStringLiteral("B_db/backup");
}

// Returns bare names, not paths. Only the end of the name is tested, so undated files come through
// and callers that need a date check it themselves; a leftover ending in ".part" does not match.
QStringList listBackups(const QString &folder)
{
    QStringList out;
    // "*Q7KapDB.db" without regard to case, as the Windows folders the copies came from compared names.
    const QRegularExpression pattern(QStringLiteral("Q7KapDB\\.db$"), QRegularExpression::CaseInsensitiveOption);
    QDir all(folder);
    all.setFilter(QDir::Files | QDir::Hidden);
    for (const QString &name : all.entryList())
        if (pattern.match(name).hasMatch())
            out << name;
    return out;
}

// Writes the copy under a temporary name beside the target and renames it into place, so a failed or cut-off
// backup never leaves a dated file that looks complete.
void writeCopy(const std::shared_ptr<cConnection> &source, const QString &target, bool compact)
{
    const QString part = target + QStringLiteral(".part");
    // VACUUM INTO refuses a target that already holds data, so a leftover of an interrupted run
    // has to go first.
    QFile::remove(part);
    const QByteArray partName = QFile::encodeName(part);
    if (compact) {
        try {
            cStatement(*source, QStringLiteral("VACUUM INTO ?"), {part}, cStatement::Access::Write).Exec();
        } catch (const TvError &e) {
            QFile::remove(part);
            // The unfinished part file is already gone here; the message names the final target,
            // and MakeBackupCopy shows it.
            Err::Raise(DbErr::kGeneral, target + u'\n' + QStringLiteral("SQLite: ") + e.Description(), kSource);
        }
    } else {
        // The online backup, under a temporary name and renamed into place, as every copy of the database.
        mDbFile::CopyDatabase(*source, target);
        ::chmod(QFile::encodeName(target).constData(), 0660);
        return;
    }
    ::chmod(partName.constData(), 0660);
    // The rename stays within one folder, so the dated name appears in one step, with the file's
    // mode already set by the chmod before it.
    if (std::rename(partName.constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(part);
        Err::Raise(75, Err::StandardDescription(75) + u'\n' + target, kSource);
    }
}
} // namespace

namespace mAutoBackup {

qint64 BackupDate(const QString &fileName)
{
    int n = 0;
    // Stopping at 18 digits keeps the number within qint64, whose largest value has 19.
    // "20240531Q7KapDB.db" gives 20240531, because the Q ends the run.
    while (n < fileName.size() && n < 18 && fileName[n] >= u'0' && fileName[n] <= u'9')
        ++n;
    return n == 0 ? 0 : fileName.left(n).toLongLong();
}

// Compares only year and month of the newest date. With 20240531 as the newest, 1 June 2024 is due
// since 5 < 6, while 31 May is not; 20231231 is due in January 2024 through the year alone. If no
// name starts with a digit, newest stays 0, the year reads as 0 and the answer is true.
bool IsMonthlyCompactionDue(const QStringList &files)
{
    qint64 newest = 0;
    for (const QString &f : files)
        newest = std::max(newest, BackupDate(f));
    const QString digits = QString::number(newest);
    const int year = digits.left(4).toInt();
    const int month = digits.mid(4, 2).toInt();
    const QDate today = Clock::Today();
    return year < today.year() || (year == today.year() && month < today.month());
}

bool MakeBackupCopy(const QString &today, const QString &folder, bool compact)
{
    const QString source = MainDb::MainDbPath();
    const QString target = folder + u'/' + today + kDbFileName;
    // Without a database there is nothing to copy, and a log row would claim a backup that was never made.
    if (!QFileInfo::exists(source))
        return false;
    try {
        std::shared_ptr<cConnection> conn;
        // This inner try covers opening the connection only. A damaged database ends quietly here,
        // while any other error is thrown on to the outer handler, which shows it in a box; so is
        // an error raised later during the copying.
        try {
            conn = MainDb::Acquire();
        } catch (const TvError &e) {
            if (e.Number() != DbErr::kNotDatabase)
                throw;
            // The start-up offers the repair of this file next; a copy of it would only be another damaged file.
            cLogger::Program().WarnOut(
                QStringLiteral("自動データベースバックアップ：データベースが破損しているため作成しません"), e);
            return false;
        }
        writeCopy(conn, target, compact);
    } catch (const TvError &e) {
        Prompt::MsgBox(Err::DataText(e), Mb::Exclamation, QStringLiteral("自動バックアップ作成"));
        return false;
    }
    mLogData::WriteLog(gLoggingEnabled, QStringLiteral("保存"),
                       compact ? QStringLiteral("自動データベースバックアップ【最適化】")
                               : QStringLiteral("自動データベースバックアップ"),
                       QStringLiteral("オープニング"));
    return true;
}

// Removes at most one file per call. The pattern is anchored at both ends, so a file with anything
// else before or after the eight digits and the database name is neither counted nor deleted.
void DeleteOldestBackup(const QString &folder, const QString &dbFileName, const QStringList &files, qint32 count)
{
    try {
        const QRegularExpression pattern(QStringLiteral("^(\\d{8})") + QRegularExpression::escape(dbFileName) + u'$',
                                         QRegularExpression::CaseInsensitiveOption);
        QString oldestName;
        qint64 oldest = 0;
        int kept = 0;
        for (const QString &f : files) {
            const auto m = pattern.match(f);
            if (!m.hasMatch())
                continue;
            const QString d = m.captured(1);
            // Eight digits that are no calendar day, such as 20240231, do not count as a copy and
            // are never chosen for deletion.
            if (!QDate(d.left(4).toInt(), d.mid(4, 2).toInt(), d.mid(6, 2).toInt()).isValid())
                continue;
            ++kept;
            const qint64 value = d.toLongLong();
            if (oldestName.isEmpty() || value < oldest) {
                oldest = value;
                oldestName = f;
            }
        }
        // At least the copy just made stays, whatever the count says.
        const qint32 keep = std::max<qint32>(count, 1);
        // With a count of 7, seven copies stay untouched (7 < 8) and the eighth causes the oldest
        // to be deleted.
        if (kept < keep + 1)
            return;
        const QString path = folder + u'/' + oldestName;
        if (QFileInfo::exists(path) && !QFile::remove(path))
            Err::Raise(75, Err::StandardDescription(75) + u'\n' + path, kSource);
    } catch (const TvError &e) {
        Prompt::MsgBox(Err::DataText(e), Mb::Exclamation, QStringLiteral("自動バックアップデータ削除"));
    }
}

QString BackupFolder()
{
    cPrivateProfile ini;
    ini.SetFileName(gAppPath + QStringLiteral("B_system/B_SysCfg.ini"));
    ini.SetSectionName(QStringLiteral("Option"));
    ini.SetKeyName(QStringLiteral("BackUpName"));
    ini.SetDefault(defaultFolder());
    QString folder = QDir::fromNativeSeparators(ini.GetString());
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = defaultFolder();
    // Trailing slashes go because callers add their own before the file name; the size test leaves
    // the root folder "/" as it is.
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

QString NewestBackup(const QString &folder)
{
    const QRegularExpression dated(QStringLiteral("^\\d{8}") + QRegularExpression::escape(kDbFileName) + u'$',
                                   QRegularExpression::CaseInsensitiveOption);
    QString newest;
    qint64 newestDate = 0;
    for (const QString &name : listBackups(folder)) {
        const qint64 d = BackupDate(name);
        // The pattern demands exactly eight digits before the name, so the values compared have
        // the same length and the larger number is the later date.
        if (dated.match(name).hasMatch() && d > newestDate) {
            newestDate = d;
            newest = name;
        }
    }
    return newest.isEmpty() ? QString() : folder + u'/' + newest;
}

void RunAutomaticBackup()
{
    cPrivateProfile ini;
    ini.SetFileName(gAppPath + QStringLiteral("B_system/B_SysCfg.ini"));
    ini.SetSectionName(QStringLiteral("Option"));
    ini.SetKeyName(QStringLiteral("ChkBackUp"));
    ini.SetDefault(0);
    // A value other than 0 switches the automatic copy off; a missing key reads as 0 and leaves it
    // on.
    if (ini.GetInteger() != 0)
        return;
    const QString def = defaultFolder();
    ini.SetKeyName(QStringLiteral("BackUpName"));
    ini.SetDefault(def);
    QString folder = QDir::fromNativeSeparators(ini.GetString());
    // The default folder is created even when another one is configured, so it is there to fall
    // back on further down.
    if (!QFileInfo(def).isDir() && !QDir().mkpath(def)) {
        // A file standing where the default folder belongs: told once, clearly, and the day's copy goes to the
        // configured folder when there is one; without it there is no copy today, and the start-up goes on.
        const bool configured =
            !folder.isEmpty() && QFileInfo(folder).isDir() && QDir::cleanPath(folder) != QDir::cleanPath(def);
        if (!configured) {
            Prompt::MsgBox(QStringLiteral("バックアップフォルダを作成できないため、自動バックアップを作成しません。\n"
                                          "同じ名前のファイルがあれば、移動するか削除してください。\n\n") +
                               def,
                           Mb::Exclamation, QStringLiteral("自動バックアップ作成"));
            return;
        }
    }
    ini.SetKeyName(QStringLiteral("BackUpCount"));
    ini.SetDefault(7);
    const qint32 count = ini.GetInteger();

    // Only a configured folder that is missing leads to the question, and anything but OK means no
    // copy in this run. An empty setting takes the default folder without asking.
    if (!folder.isEmpty() && !QFileInfo(folder).isDir()) {
        if (Prompt::MsgBox(QStringLiteral("設定されたバックアップパスが存在しません。\n"
                                          "バックアップをデフォルトフォルダに保存しますが、よろしいですか？"),
                           Mb::Exclamation | Mb::OKCancel, QStringLiteral("パスが見つかりません")) != Mb::OK)
            return;
        folder = def;
    }
    if (folder.isEmpty())
        folder = def;
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);

    const QString today = Clock::Today().toString(QStringLiteral("yyyyMMdd"));
    // Today's file marks the day's work as done: later starts on the same day neither copy nor
    // delete.
    if (QFileInfo::exists(folder + u'/' + today + kDbFileName))
        return;
    // The list must be taken before the copy is made: with today's file in it, the newest month
    // would be the current one and compaction would never be due. An empty folder gets a plain
    // copy first.
    const QStringList before = listBackups(folder);
    const bool compact = !before.isEmpty() && IsMonthlyCompactionDue(before);
    // The result is not needed, as the next step counts the files really there: with a count of 7,
    // seven old copies and a failed backup, nothing is deleted.
    MakeBackupCopy(today, folder, compact);
    const QStringList after = listBackups(folder);
    if (!after.isEmpty())
        DeleteOldestBackup(folder, kDbFileName, after, count);
}

} // namespace mAutoBackup
