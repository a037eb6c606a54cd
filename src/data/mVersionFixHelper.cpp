#include "data/mVersionFixHelper.h"
#include "data/EditStamp.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/WidthConv.h"
#include "core/cLogger.h"
#include "core/cRegistry.h"
#include "core/mShlwVB.h"
#include "data/Schema.h"
#include "data/cTransaction.h"
#include "data/mDbFile.h"
#include "data/mShellTv.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kKeisokuMarker = QStringLiteral("RecBukData_Keisoku");
const QString kHulvekMarker = QStringLiteral("HulvekFixCopy");

// The form two names share when they differ only in case, width or kana type.
QString textKey(const QString &name)
{
    QString s = name;
    for (QChar &c : s)
        if (c.unicode() >= 0x3041 && c.unicode() <= 0x3096)
            c = QChar(char16_t(c.unicode() + 0x60)); // hiragana to katakana
    return WidthConv::ToNarrow(s).toCaseFolded();
}

// Writes through a file beside the destination and renames it into place, so a cut-off copy leaves the old file.
void copyOver(const QString &from, const QString &to)
{
    const QString temp = to + QStringLiteral(".tmp");
    QFile::remove(temp);
    if (!QFile::copy(from, temp))
        throw TvError(70, QStringLiteral("ファイル '%1' をコピーできません。").arg(from),
                      QStringLiteral("mVersionFixHelper"));
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(to).constData()) != 0) {
        QFile::remove(temp);
        throw TvError(70, QStringLiteral("ファイル '%1' を置き換えられません。").arg(to),
                      QStringLiteral("mVersionFixHelper"));
    }
}

void makeFolder(const QString &path)
{
    if (!QFileInfo(path).isDir() && !QDir().mkdir(path))
        throw TvError(76, QStringLiteral("フォルダ '%1' を作成できません。").arg(path),
                      QStringLiteral("mVersionFixHelper"));
}
} // namespace

namespace mVersionFixHelper {

void RunVersionFixes()
{
    FixKeisokuMethod();
    CopyHulvekPortalFiles();
}

bool TableExists(const cDatabase &db, const QString &tableName)
{
    const QString key = textKey(tableName);
    for (const QString &table : mDbFile::UserTables(db))
        if (textKey(table) == key)
            return true;
    return false;
}

void CreateMarkerTable(const cDatabase &db, const QString &tableName)
{
    db.Execute(Schema::CreateTableSql(Schema::MarkerTableDef(tableName)));
}

void CreateHulvekMarker(const cDatabase &db)
{
    CreateMarkerTable(db, kHulvekMarker);
}

void FixKeisokuMethod()
{
    cDatabase db;
    Err::Catch(
        [&] {
            mShellTv::OpenMainDatabase(db);
            if (TableExists(db, kKeisokuMarker))
                return;
            {
                cTransaction tx(db);
                db.Execute(QStringLiteral("UPDATE B_物件 SET 計測方法='公簿', 物件情報更新=-1, 編集日=? "
                                          "WHERE 計測方法='公薄'"),
                           {EditStamp::Text(Clock::Now())});
                tx.Commit();
            }
            CreateMarkerTable(db, kKeisokuMarker);
        },
        [&](const TvError &e) { cLogger::Program().WarnOut(kKeisokuMarker, e); });
    mShellTv::CloseDaoObjects(&db);
}

void CopyHulvekPortalFiles()
{
    cDatabase db;
    Err::Catch(
        [&] {
            mShellTv::OpenMainDatabase(db);
            if (TableExists(db, kHulvekMarker))
                return;
            cRegistry reg;
            reg.SetRegKey(cRegistry::HKEY_LOCAL_MACHINE);
            reg.SetSubKey(QStringLiteral("SOFTWARE\\Corvane\\HulvekPortal"));
            reg.SetValueName(QStringLiteral("InstallRoot"));
            reg.SetDefault(QString());
            QString root = reg.GetString().trimmed();
            // Without an install folder the copy cannot run; marking it done would never copy a later portal.
            if (root.isEmpty())
                return;
            root = mShlwVB::AddBackslash(QDir::fromNativeSeparators(root));
            const QString app = mShlwVB::AddBackslash(gAppPath);
            makeFolder(app + QStringLiteral("hulvek"));
            makeFolder(app + QStringLiteral("hulvek/db"));
            const QStringList files{QStringLiteral("db/HulvekPortalDB.mdb"), QStringLiteral("HulvekLayout.xml"),
                                    QStringLiteral("BukkenSetting.xml")};
            for (const QString &f : files)
                if (QFileInfo(root + f).isFile())
                    copyOver(root + f, app + QStringLiteral("hulvek/") + f);
            CreateHulvekMarker(db);
        },
        [&](const TvError &e) {
            Prompt::MsgBox(QStringLiteral("ErrNumber：") + QString::number(e.Number()) + u'\n' +
                               QStringLiteral("ErrDescription：") + e.Description(),
                           Mb::Critical, QStringLiteral("ハルヴェク"));
        });
    mShellTv::CloseDaoObjects(&db);
}

} // namespace mVersionFixHelper
