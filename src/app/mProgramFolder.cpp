/*
 * Finds out by trying whether the folders and the main database take writes, and tells the user in
 * one message when they do not. Examine sorts the state of a folder into a Fault and Message words
 * it. The two checks differ in their use of it: a missing program folder is created, while a
 * missing database folder passes and is left alone. Both go through canWrite, which a probe can
 * replace.
 */
#include "app/mProgramFolder.h"

#include "core/Prompt.h"
#include "data/MainDb.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

namespace {
std::function<bool(const QString &)> gProbe;

bool canWrite(const QString &path)
{
    if (gProbe)
        return gProbe(path);
    const QFileInfo info(path);
    if (info.isDir()) {
        // Mode bits do not tell a read-only mount or another user's folder; a real file does.
        QTemporaryFile probe(QDir(path).filePath(QStringLiteral(".tvwrite-XXXXXX")));
        // The probe file is removed again when it goes out of scope.
        return probe.open();
    }
    QFile f(path);
    // ExistingOnly keeps the test from creating a file that is not there.
    return f.open(QIODevice::ReadWrite | QIODevice::ExistingOnly);
}

QString shown(const QString &folder)
{
    QString s = QDir::cleanPath(folder);
    return s.isEmpty() ? folder : s;
}
} // namespace

namespace mProgramFolder {

Fault Examine(const QString &folder, bool create)
{
    // On Unix a path ending in a slash does not match a plain file, so NotAFolder would be missed
    // with the slash left on.
    const QFileInfo info(folder.endsWith(u'/') ? folder.chopped(1) : folder);
    if (info.exists() && !info.isDir())
        return Fault::NotAFolder;
    if (!info.exists()) {
        if (!create)
            return Fault::None;
        if (!QDir().mkpath(info.absoluteFilePath()))
            return Fault::CannotCreate;
    }
    return canWrite(info.absoluteFilePath()) ? Fault::None : Fault::NotWritable;
}

QString Message(Fault fault, const QString &folder)
{
    QString what;
    switch (fault) {
    case Fault::None:
        return {};
    case Fault::NotAFolder:
        what = QStringLiteral("データフォルダの場所にファイルがあります。");
        break;
    case Fault::CannotCreate:
        what = QStringLiteral("データフォルダを作成できません。");
        break;
    case Fault::NotWritable:
        what = QStringLiteral("データフォルダに書き込めません。");
        break;
    }
    return what + QStringLiteral("\n\n") + shown(folder);
}

bool CheckProgramFolder(const QString &appPath)
{
    const Fault fault = Examine(appPath, true);
    if (fault == Fault::None)
        return true;
    Prompt::MsgBox(Message(fault, appPath), Mb::OKOnly | Mb::Critical, Prompt::AppTitle());
    return false;
}

bool CheckDataFolder(const QString &appPath, Fault *found)
{
    const QString folder = appPath + QStringLiteral("B_db/");
    Fault fault = Examine(folder, false);
    // Set before the database file is tested: for a file that takes no writes the result is false
    // while *found stays None.
    if (found)
        *found = fault;
    QString named = folder;
    if (fault == Fault::None) {
        const QString db = MainDb::MainDbPath();
        if (QFileInfo(db).isFile() && !canWrite(db)) {
            fault = Fault::NotWritable;
            named = db;
        }
    }
    if (fault == Fault::None)
        return true;
    Prompt::MsgBox(Message(fault, named), Mb::OKOnly | Mb::Exclamation, Prompt::AppTitle());
    return false;
}

void SetWriteProbe(std::function<bool(const QString &path)> probe)
{
    gProbe = std::move(probe);
}

} // namespace mProgramFolder
