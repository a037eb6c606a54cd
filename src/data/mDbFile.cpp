#include "data/mDbFile.h"

#include "core/TvError.h"
#include "data/MainDb.h"

#include <QFile>
#include <QFileInfo>

namespace mDbFile {

cDatabase OpenFile(const QString &path)
{
    if (path.isEmpty())
        throw TvError(17, QStringLiteral("要求された操作は実行できません。データベースのパスがありません。"),
                      QStringLiteral("mDbFile"));
    // SQLite would create a missing file; a database that is not there is an error here.
    if (!QFileInfo(path).isFile())
        throw TvError(3024, QStringLiteral("ファイル '%1' が見つかりません。").arg(path), QStringLiteral("mDbFile"));
    if (QFileInfo(path).canonicalFilePath() == QFileInfo(MainDb::MainDbPath()).canonicalFilePath())
        return cDatabase(MainDb::Acquire());
    return cDatabase(std::make_shared<cConnection>(path, false));
}

bool IsSqliteFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return f.read(16) == QByteArray("SQLite format 3\0", 16);
}

QStringList UserTables(const cDatabase &db)
{
    QStringList names;
    cRecordset rs = db.OpenRecordset(
        QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
    for (; !rs.Eof(); rs.MoveNext())
        names << rs.Text(QStringLiteral("name"));
    return names;
}

bool TableExists(const cDatabase &db, const QString &name)
{
    for (const QString &table : UserTables(db))
        if (table.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace mDbFile
