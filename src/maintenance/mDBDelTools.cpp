/*
 * Compacts, saves and restores the program's SQLite main database through the shared connection
 * that MainDb hands out. Copies from and into the live database go through mDbFile; a plain file
 * copy serves solely to put a safety copy back. A restore has two stages: CheckRestoreChoice
 * judges the chosen file, then PlaceRestoreChoice takes a safety copy, overwrites the main
 * database and opens it again. Errors travel as TvError and end here as a message box or log entry
 * and a return value.
 */
#include "maintenance/mDBDelTools.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/cLogger.h"
#include "data/MainDb.h"
#include "data/Schema.h"
#include "data/SchemaVersion.h"
#include "data/cCreateUserDatabase.h"
#include "data/mDbFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <functional>

namespace mDBDelTools {

namespace {
const QString kDbName = QStringLiteral("Q7KapDB.db");
const QString kRestoreTitle = QStringLiteral("データベース呼出");

// Symbolic links and ".." are resolved for an existing file, so two spellings of one file compare
// equal. Qt gives an empty canonical path for a missing file, hence the absolute path as the
// fallback.
QString canonical(const QString &path)
{
    const QFileInfo f(path);
    return f.exists() ? f.canonicalFilePath() : f.absoluteFilePath();
}

// A file fit to become the main database: SQLite, sound, and of this program's version or an older one.
void checkRestorable(const QString &path)
{
    if (!mDbFile::IsSqliteFile(path))
        throw TvError(DbErr::kNotDatabase, QStringLiteral("データベースファイルではありません。"),
                      QStringLiteral("fDBDel"));
    const std::optional<int> version = SchemaVersion::FileVersion(path);
    // A file without a readable version, with a negative one or with one above Schema::kVersion is
    // refused: if kVersion were 7, versions 3 and 7 would pass and 8 would not.
    if (!version || *version < 0 || *version > Schema::kVersion)
        throw TvError(SchemaVersion::kNewerFile,
                      QStringLiteral("このプログラムでは使えないバージョンのデータベースです。"),
                      QStringLiteral("fDBDel"));
    cConnection::Options o;
    o.check = true;
    o.readOnly = true;
    // Opened just for the effect of opening with the check option, and read-only so that the
    // chosen file stays unchanged; the connection ends with the function.
    cConnection probe(path, o);
}

// The restore's failure: its error, what is put back meanwhile, and that the database is as before.
void tellFailure(const TvError &e, const std::function<void()> &putBack = {})
{
    Prompt::MsgBox(QStringLiteral("データベースの呼出に失敗しました。\r\n\r\nエラー番号：") +
                       QString::number(e.Number()) + QStringLiteral("\r\nエラー内容：") + e.Description(),
                   Mb::OKOnly | Mb::Critical, kRestoreTitle);
    // CheckRestoreChoice passes no function, having changed nothing that would need putting back.
    if (putBack)
        putBack();
    Prompt::MsgBox(QStringLiteral("データベースを呼出前の状態に戻しました。"), Mb::OKOnly | Mb::Information,
                   kRestoreTitle);
}

// Puts a file in place of the main database by a copy beside it renamed over it, with the connection closed.
void placeFile(const QString &source, const QString &target)
{
    // An open connection would go on working with the file that the rename below detaches from its
    // name.
    MainDb::CloseConnection();
    const QString tmp = target + QStringLiteral(".restore");
    // QFile::copy does not overwrite, so a leftover of an interrupted run would make it fail.
    QFile::remove(tmp);
    // std::rename replaces an existing target, which QFile::rename refuses to do. The copy lies in
    // the target's own folder because a rename cannot cross file systems.
    if (!QFile::copy(source, tmp) ||
        std::rename(QFile::encodeName(tmp).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(tmp);
        throw TvError(75, Err::StandardDescription(75) + u'\n' + target, QStringLiteral("fDBDel"));
    }
}
} // namespace

QString DbFolder()
{
    return gAppPath + QStringLiteral("B_db/");
}

bool CompactMainDatabase()
{
    try {
        const QString dir = DbFolder();
        // Left by an earlier way of compacting that copied the file aside first.
        QFile::remove(dir + QStringLiteral("compct_") + kDbName);
        const std::shared_ptr<cConnection> conn = MainDb::Acquire();
        // The backup comes before VACUUM: if the copy throws, compaction is not reached.
        mDbFile::CopyDatabase(*conn, dir + QStringLiteral("backup_") + kDbName);
        conn->ExecRaw(QStringLiteral("VACUUM"), cConnection::Access::Write);
        const QString work = cCreateUserDatabase::WorkDatabasePath(gComputerName);
        // The work database goes by the computer's name and may not exist yet. An error in this
        // part also gives false, although the main database is compacted by then.
        if (QFileInfo::exists(work)) {
            cCreateUserDatabase user;
            user.SetSourceDatabasePath(MainDb::MainDbPath());
            user.SetPassword(MainDb::Password());
            user.SetUserDatabasePath(work);
            user.Compact();
        }
        return true;
    } catch (const TvError &e) {
        cLogger::Program().ErrorOut(QStringLiteral("fDBDel.CompactMainDatabase"), e);
        Prompt::MsgBox(QStringLiteral("最適化に失敗しました。"), Mb::OKOnly | Mb::Critical,
                       QStringLiteral("データベース最適化"));
        return false;
    }
}

QString SaveTarget(const QString &folder, const QDate &day)
{
    // "/save" and "/save/" both become "/save/" before the name is added. The name depends on the
    // day alone, so a second save into one folder on the same day gets the same target.
    QString f = folder;
    if (!f.endsWith(u'/'))
        f += u'/';
    return f + day.toString(QStringLiteral("yyMMdd")) + u'-' + kDbName;
}

bool SaveMainDatabase(const QString &target)
{
    if (!QFileInfo::exists(MainDb::MainDbPath()))
        return true;
    try {
        mDbFile::CopyDatabase(*MainDb::Acquire(), target);
        return true;
    } catch (const TvError &e) {
        Prompt::MsgBox(QStringLiteral("データベースの保存に失敗しました。\r\nエラー番号：") +
                           QString::number(e.Number()) + QStringLiteral("\r\nエラー詳細：") + e.Description(),
                       Mb::OKOnly | Mb::Critical, QStringLiteral("データベース保存"));
        return false;
    }
}

QString MakeTimeStamp(const QString &text)
{
    // The milliseconds keep the names of databases replaced in quick succession apart in
    // PlaceRestoreChoice.
    return Clock::Now().toString(QStringLiteral("yyyyMMddHHmmsszzz")) + text;
}

Restore CheckRestoreChoice(const QString &chosen)
{
    try {
        // The name need only contain Q7KapDB.db, so saved files with a day or "backup_" in front
        // pass; the comparison is case-sensitive.
        if (!QFileInfo(chosen).fileName().contains(kDbName))
            throw TvError(DbErr::kCannotOpen, QStringLiteral("データベースファイルの名前が正しくありません。"),
                          QStringLiteral("fDBDel"));
        if (!QFileInfo(chosen).isFile()) {
            Prompt::MsgBox(
                QStringLiteral("指定したＤＢファイルが見つかりません！！\r\n正しいファイルを指定してください。"),
                Mb::OKOnly | Mb::Critical, kRestoreTitle);
            return Restore::Refused;
        }
        // Without regard to case, a differently written path to the main database is recognised on
        // file systems that ignore case.
        if (canonical(chosen).compare(canonical(MainDb::MainDbPath()), Qt::CaseInsensitive) == 0) {
            Prompt::MsgBox(QStringLiteral("指定したＤＢファイルは現在Tavroが使用中です！！"), Mb::OKOnly | Mb::Critical,
                           kRestoreTitle);
            return Restore::Refused;
        }
        checkRestorable(chosen);
        return Restore::Done;
    } catch (const TvError &e) {
        tellFailure(e);
        return Restore::Failed;
    }
}

Restore RestoreMainDatabase(const QString &chosen)
{
    const Restore checked = CheckRestoreChoice(chosen);
    return checked == Restore::Done ? PlaceRestoreChoice(chosen) : checked;
}

Restore PlaceRestoreChoice(const QString &chosen)
{
    const QString main = MainDb::MainDbPath();
    const QString safety = DbFolder() + QStringLiteral("bk_") + kDbName;
    // Both flags tell the failure handler how far the work had got.
    bool safetyTaken = false;
    bool copied = false; // the chosen file's content is in the main database
    try {
        if (QFileInfo::exists(main)) {
            mDbFile::CopyDatabase(*MainDb::Acquire(), safety);
            safetyTaken = true;
        }
        mDbFile::CopyInto(*MainDb::Acquire(), chosen);
        copied = true;
        // Opened anew: an older file is brought up to this program's version.
        MainDb::CloseConnection();
        // This step can fail after the content has already been replaced, which is the case where
        // the safety copy must go back.
        MainDb::Acquire();
    } catch (const TvError &e) {
        // The online copy is all or nothing: before it finished the main database is as it was.
        tellFailure(e, [&] {
            // Three cases: without a safety copy nothing is done; with one but before the content
            // was replaced, it is merely deleted; after that it is put back first. If placeFile
            // throws, the deletion is skipped and the safety copy stays on disk.
            if (safetyTaken && QFileInfo::exists(safety)) {
                try {
                    if (copied)
                        placeFile(safety, main);
                    QFile::remove(safety);
                } catch (const TvError &again) {
                    cLogger::Program().ErrorOut(QStringLiteral("fDBDel.RestoreMainDatabase"), again);
                }
            }
        });
        return Restore::Failed;
    }
    if (safetyTaken) {
        const QString folder = DbFolder() + QStringLiteral("restore");
        QDir().mkpath(folder);
        const QString kept = folder + u'/' + MakeTimeStamp(QString()) + kDbName;
        // A failed move is only logged: the restore still counts as done, and the replaced
        // database then stays in B_db/ under its bk_ name.
        if (std::rename(QFile::encodeName(safety).constData(), QFile::encodeName(kept).constData()) != 0)
            cLogger::Program().ErrorOut(QStringLiteral("fDBDel.RestoreMainDatabase: ") + kept);
    }
    return Restore::Done;
}

} // namespace mDBDelTools
