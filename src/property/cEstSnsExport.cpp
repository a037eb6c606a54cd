#include "property/cEstSnsExport.h"

#include "core/AppContext.h"
#include "core/Clock.h"
#include "core/IniFile.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "data/cDatabase.h"
#include "data/cImageObject.h"
#include "data/cRecordset.h"
#include "data/cSQLStringX.h"
#include "data/mLogData.h"
#include "data/mShellTv.h"
#include "outside/OutsideProgram.h"
#include "property/EstServices.h"
#include "property/cEstSnsText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <cstdio>

namespace EstSns {

std::function<bool(const QString &from, const QString &to)> gRenameHook;

namespace {

void errorBox(long number, const QString &description)
{
    Prompt::MsgBox(QStringLiteral("エラー番号：") + QString::number(number) + QStringLiteral("\r\nエラー詳細：") +
                       description,
                   Mb::OKOnly | Mb::Exclamation);
}

bool renameIntoPlace(const QString &from, const QString &to)
{
    if (gRenameHook)
        return gRenameHook(from, to);
    // rename(2) replaces the old file in one step.
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

void start(const QString &service, const QString &file)
{
    const Command c = PostingCommand(service);
    if (c.program.isEmpty()) {
        Prompt::MsgBox(QStringLiteral("実行ファイルがありません！"), Mb::OKOnly | Mb::Exclamation);
        return;
    }
    const OutsideProgram::Result r = OutsideProgram::StartDetached(c.program, c.args + QStringList{file}, gAppPath);
    if (!r.started)
        Err::Raise(53, OutsideProgram::Describe(c.program, r));
}

} // namespace

QString TextFilePath(const QString &service)
{
    // Its path goes on the poster's command line: a folder of this computer's own, so that a second computer
    // posting meanwhile never replaces the text this one's poster is about to read.
    return gAppPath + QStringLiteral("B_Temp/") + gComputerName + QStringLiteral("/MSB_") + service +
           QStringLiteral("Temp.txt");
}

Command PostingCommand(const QString &service)
{
    const QString ini = gAppPath + QStringLiteral("B_system/") + gComputerName + QStringLiteral("B_SysEnv.ini");
    const QString value = IniFile::ReadString(ini, QStringLiteral("SNS"), service, QString()).trimmed();
    auto resolve = [](QString program) {
        if (!program.contains(QLatin1Char('/')))
            program = QStandardPaths::findExecutable(program);
        else if (QDir::isRelativePath(program))
            program = gAppPath + program;
        return !program.isEmpty() && QFileInfo(program).isFile() ? program : QString();
    };
    // The settings file drops the quotes around a whole value: a value that names a program as a whole is that
    // program, blanks and all.
    if (value.contains(QLatin1Char(' ')) && value.contains(QLatin1Char('/')))
        if (const QString whole = resolve(value); !whole.isEmpty())
            return {whole, {}};
    const QStringList words = OutsideProgram::SplitCommand(value);
    if (words.isEmpty() || words.first().isEmpty())
        return {};
    const QString program = resolve(words.first());
    if (program.isEmpty())
        return {};
    return {program, words.mid(1)};
}

bool ProgramExists(const QString &service)
{
    return !PostingCommand(service).program.isEmpty();
}

void WriteTextFile(const QString &path, const QByteArray &bytes)
{
    const QFileInfo target(path);
    // Read-only: no write permission for anyone (the owner of the program folder may pass every check).
    const auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    if (target.exists() && (!target.isFile() || !target.isWritable() || !(target.permissions() & writeBits)))
        Err::Raise(75, QStringLiteral("パス/ファイル アクセス エラーです。(") + path + u')');
    QTemporaryFile temp(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    if (!temp.open() || temp.write(bytes) != bytes.size() || !temp.flush())
        Err::Raise(75, QStringLiteral("ファイルに書き込めません。(") + path + u')');
    temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::WriteGroup | QFileDevice::ReadOther);
    temp.close();
    if (!renameIntoPlace(temp.fileName(), path))
        Err::Raise(75, QStringLiteral("ファイルを置き換えられません。(") + path + u')');
    temp.setAutoRemove(false);
}

bool MenuAllowed(IEstSession *session)
{
    if (!session || !session->CheckBukkenOnlyAuthority())
        return true;
    mLogData::WriteLog(gLoggingEnabled, QStringLiteral("SNS"), QStringLiteral("物件マスタ"),
                       QStringLiteral("権限エラー"));
    Prompt::MsgBox(QStringLiteral("使用する権限がありません。"), Mb::OKOnly | Mb::Critical, QStringLiteral("SNS"));
    return false;
}

void Export(const Request &request)
{
    cDatabase db;
    cRecordset rs;
    try {
        const QString file = TextFilePath(request.service);
        Input in;
        in.service = request.service;
        in.windowKind = request.windowKind;
        in.publication = request.publication;
        in.images = &cImageObject::Program();
        in.appPath = gAppPath;
        in.today = Clock::Today();
        if (!request.numberText.isEmpty()) {
            bool whole = false;
            const qint32 number = request.numberText.toInt(&whole);
            if (!whole)
                Err::Raise(13);
            mShellTv::OpenMainDatabase(db);
            rs = db.OpenRecordset(
                request.query->SourceQuery(QStringLiteral("lst0")) + QStringLiteral(" WHERE 物件番号=?"), {number});
            if (rs.Eof()) {
                mShellTv::CloseDaoObjects(&db, &rs);
                Prompt::MsgBox(QStringLiteral("物件データがありません！"), Mb::OKOnly | Mb::Exclamation,
                               QStringLiteral("Tavro"));
                return;
            }
            in.row = &rs;
            in.db = &db;
        }
        const QString text = BuildText(in);
        mShellTv::CloseDaoObjects(&db, &rs);
        QDir().mkpath(QFileInfo(file).absolutePath());
        WriteTextFile(file, FileBytes(text));
        start(request.service, file);
    } catch (const TvError &e) {
        mShellTv::CloseDaoObjects(&db, &rs);
        if (e.Number() != 0)
            errorBox(e.Number(), e.Description());
    } catch (const std::exception &) {
        mShellTv::CloseDaoObjects(&db, &rs);
        errorBox(5, Err::StandardDescription(5));
    }
}

} // namespace EstSns
