/*
 * Builds document paths from the program folder, a mode and a number, reads such folders from
 * disk, and turns the results into display texts and keys. Both listings pass through one guard
 * that raises an error for a missing or unreadable folder, while the totals answer zeros for a
 * missing one. The key functions only edit strings, so renaming the folder itself is left to the
 * caller. The last function writes to the main database.
 */
#include "images/mEstDocuments.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/TvError.h"
#include "core/VbCompat.h"
#include "core/mShlwVB.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace mEstDocuments {
QString ModeFolder(qint32 useDocMode)
{
    return useDocMode == 1 ? QStringLiteral("B_Agent/") : QStringLiteral("B_FileManager/");
}

QString DocumentRoot(qint32 useDocMode, const QString &numberText)
{
    return gAppPath + ModeFolder(useDocMode) + numberText + u'/';
}

bool EnsureDocumentFolder(qint32 useDocMode, const QString &numberText)
{
    return QDir().mkpath(DocumentRoot(useDocMode, numberText));
}

namespace {
// A folder removed or made unreadable behind the window's back is an error, not an empty folder.
QDir ReadableFolder(const QString &folder)
{
    const QString path = mShlwVB::AddBackslash(folder);
    const QFileInfo info(path);
    // Existence is tested first because a missing folder is not readable either and would
    // otherwise be reported as 70 instead of 76.
    if (!info.isDir())
        Err::Raise(76, Err::StandardDescription(76), QStringLiteral("mEstDocuments"));
    if (!info.isReadable())
        Err::Raise(70, QStringLiteral("フォルダを読み込めません。"), QStringLiteral("mEstDocuments"));
    return QDir(path);
}
} // namespace

QStringList FileNames(const QString &folder)
{
    return ReadableFolder(folder).entryList(QDir::Files, QDir::Unsorted);
}

QStringList SubFolderNames(const QString &folder)
{
    // Hidden folders are listed here, although FileNames leaves hidden files out.
    return ReadableFolder(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Unsorted);
}

FolderTotals GetFolderTotals(const QString &folder)
{
    FolderTotals t;
    const QDir dir(folder);
    // The empty text needs its own test: QDir takes an empty path as the current directory, which
    // exists and would be counted.
    if (folder.isEmpty() || !dir.exists())
        return t;
    // An existing folder that cannot be read still raises 70 here, before any file is counted.
    t.folders = qint32(SubFolderNames(folder).size());
    // Every file at any depth counts once, hidden ones too, as the folder's size holds them; links to folders
    // are not followed, so a link cannot count a folder twice.
    qint64 bytes = 0;
    QDirIterator it(dir.path(), QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        ++t.files;
        bytes += it.fileInfo().size();
    }
    t.kilobytes = qint64(Vb::Round(double(bytes) / 1000));
    return t;
}

QString FolderInfoText(const FolderTotals &t)
{
    return QStringLiteral("総ﾌｫﾙﾀﾞ数：") + QString::number(t.folders) + QStringLiteral("、総ﾌｧｲﾙ数：") +
           QString::number(t.files) + QStringLiteral("、容量：") + QString::number(t.kilobytes) + QStringLiteral("KB");
}

QString SizeText(qint64 bytes)
{
    // Whole kilobytes exactly, the rest as the shortest decimal of the quotient.
    if (bytes % 1000 == 0)
        return QString::number(bytes / 1000) + QStringLiteral("KB");
    // Fifteen significant digits hide the binary rounding of the division: 1234567 bytes give
    // 1234.567KB.
    return QString::number(double(bytes) / 1000, 'g', 15) + QStringLiteral("KB");
}

QString DateText(const QDateTime &changed)
{
    return Clock::Stamp(changed);
}

QString IconKey(const QString &fileName)
{
    const QString name = mShlwVB::StripPath(fileName);
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString extension = dot >= 0 ? name.mid(dot) : name;
    // The comparison respects letter case: setup.exe keeps its full name as key, while SETUP.EXE
    // gets .EXE.
    if (extension == u".ico" || extension == u".exe")
        return name;
    return extension;
}

QString LastPathElement(const QString &key)
{
    QString k = key;
    if (k.endsWith(u'/'))
        k.chop(1);
    return k.mid(k.lastIndexOf(u'/') + 1);
}

QString RenamedKey(const QString &nodeKey, const QString &newName)
{
    QString k = nodeKey;
    // Without this cut the last slash would be the closing one, and renaming D:/a/old/ to new
    // would give D:/a/old/new/ instead of D:/a/new/.
    if (k.endsWith(u'/'))
        k.chop(1);
    return k.left(k.lastIndexOf(u'/') + 1) + newName + u'/';
}

QString ReplaceKeyPrefix(const QString &key, const QString &oldKey, const QString &newKey)
{
    // oldKey needs its closing slash: D:/a would also match D:/ab/, whereas D:/a/ does not.
    return key.startsWith(oldKey) ? newKey + key.mid(oldKey.size()) : key;
}

void UpdateBrokerMailDate(qint32 gyosyaNo)
{
    cDatabase db(MainDb::Acquire());
    db.Execute(QStringLiteral("UPDATE 業者マスタ SET メール送信日=? WHERE 業者No=?"),
               {Clock::Today().toString(QStringLiteral("yyyy/MM/dd")), gyosyaNo});
}
} // namespace mEstDocuments
