#pragma once
#include <QString>
#include <QStringList>

// The rules of the duplicate-file dialog that need no window: the folder's names, the proposed free name, the
// check of a typed name and the file block's texts. Names compare ignoring letter case, as a shared folder may
// hold only one of two such names.
namespace mDocSelect {
// The plain files of the folder (no folders, no hidden files), as the file system lists them; one empty entry
// for an empty or missing folder.
QStringList FolderFileNames(const QString &folder);

// base + "_" + i + extension for the first i from 1 whose name the folder does not hold.
QString ProposeNewFileName(const QString &fileName, const QStringList &folderFiles);

enum class NameCheck { Passes, ForbiddenCharacter, TooLong, InUse };
// The check of a new name for saveFolder (with its trailing slash): forbidden characters, then the path length
// with the incoming file's extension, then a clash with the folder's names (blanks trimmed on both sides).
NameCheck CheckNewFileName(const QString &name, const QString &saveFolder, const QString &fileName,
                           const QStringList &folderFiles);
// The two lines of the message that refuses a name; empty for Passes.
QString NameCheckMessage(NameCheck check);

// "ﾌｧｲﾙｻｲｽﾞ：" + KB (bytes / 1000, half to even) + "KB" CR LF "更新日時：" + the time of last change.
QString FileInfoText(qint64 bytes, const QString &changed);
} // namespace mDocSelect
