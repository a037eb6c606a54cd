#pragma once
#include <QDateTime>
#include <QString>
#include <QStringList>

// The document folders of the document manager, window-free: where a property's or a broker's documents live,
// the listing of a folder, the totals of a document root, the texts of the file list and the keys of the folder
// tree, whose nodes are keyed by their folder's full path ending in "/".
namespace mEstDocuments {
// "B_FileManager/" for property documents (useDocMode 0), "B_Agent/" for broker documents (1).
QString ModeFolder(qint32 useDocMode);
// <app> + mode folder + number + "/".
QString DocumentRoot(qint32 useDocMode, const QString &numberText);
// Creates the mode folder and the document root when missing; false when one could not be made.
bool EnsureDocumentFolder(qint32 useDocMode, const QString &numberText);

// The plain files of a folder (no folders, no hidden files), as the file system lists them. Both raise 76 when
// the folder is gone and 70 when it cannot be read.
QStringList FileNames(const QString &folder);
// The sub-folders of a folder, as the file system lists them.
QStringList SubFolderNames(const QString &folder);

struct FolderTotals
{
    qint32 folders = 0;   // directly in the folder
    qint64 files = 0;     // at any depth
    qint64 kilobytes = 0; // bytes of every file at any depth / 1000, half to even
};
// All zero for a missing folder.
FolderTotals GetFolderTotals(const QString &folder);
// "総ﾌｫﾙﾀﾞ数：" F "、総ﾌｧｲﾙ数：" N "、容量：" K "KB".
QString FolderInfoText(const FolderTotals &totals);

// Bytes / 1000 in its shortest decimal form + "KB": 1234 → "1.234KB", 3000 → "3KB".
QString SizeText(qint64 bytes);
// "yyyy/mm/dd hh:mm:ss".
QString DateText(const QDateTime &changed);
// The icon cache's key of a file: its extension with the dot as written (the whole name without a dot), or the
// file name for an exactly ".ico" or ".exe" file, whose icon is its own.
QString IconKey(const QString &fileName);

// The last element of a folder key: "…/契約書/2023/" → "2023".
QString LastPathElement(const QString &key);
// The key of the folder of nodeKey after it is renamed to newName.
QString RenamedKey(const QString &nodeKey, const QString &newName);
// The key of a loaded node below a renamed folder: only its leading oldKey is replaced by newKey (a deeper folder
// of the same name keeps its name); a key outside the renamed folder comes back as it is.
QString ReplaceKeyPrefix(const QString &key, const QString &oldKey, const QString &newKey);

// Today (the context's clock) as "yyyy/mm/dd" into the broker's メール送信日; a broker no longer stored is left.
void UpdateBrokerMailDate(qint32 gyosyaNo);
} // namespace mEstDocuments
