#include "masters/cInfoSave.h"

#include "core/AppContext.h"
#include "core/FileLock.h"
#include "core/TvError.h"
#include "data/MasterTables.h"
#include "data/cStatement.h"
#include "data/cTransaction.h"
#include "data/mDupRules.h"
#include "data/mLogData.h"
#include "data/mShellTv.h"
#include "masters/IInfoMasterPages.h"
#include "masters/IInfoSession.h"
#include "masters/cInfoSettings.h"
#include "masters/cRailSave.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <memory>
#include <optional>
#include <vector>

namespace {
// A file as it was before the save wrote it, to put back when a later write of the same save fails.
struct KeptFile
{
    QString path;
    bool existed = false;
    QByteArray bytes;
};

QList<KeptFile> keepFiles(const QStringList &paths)
{
    QList<KeptFile> kept;
    for (const QString &path : paths) {
        KeptFile k{path, QFileInfo::exists(path), {}};
        QFile f(path);
        if (k.existed && f.open(QIODevice::ReadOnly))
            k.bytes = f.readAll();
        kept << k;
    }
    return kept;
}

void putBack(const QList<KeptFile> &kept)
{
    for (const KeptFile &k : kept) {
        if (!k.existed) {
            QFile::remove(k.path);
            continue;
        }
        QFile now(k.path);
        if (now.open(QIODevice::ReadOnly) && now.readAll() == k.bytes)
            continue;
        now.close();
        QSaveFile out(k.path);
        if (out.open(QIODevice::WriteOnly) && out.write(k.bytes) == k.bytes.size())
            out.commit();
    }
}
} // namespace

cInfoSave::cInfoSave(cInfoSettings &settings, const IInfoSession &session, IInfoMasterPages &pages)
    : m_settings(settings), m_session(session), m_pages(pages)
{}

cInfoSave::Result cInfoSave::Run(cItemStructPtr &railEdited, cItemStructPtr &railLoaded, const QString &officeUseText,
                                 const QString &ownerTempText)
{
    Result result;
    QList<InfoKeyWrite> writes;
    QList<cInfoSettings::FileCopy> copies;
    cDatabase db;
    std::optional<cRailSave> rail;
    const bool rights = m_settings.rights;
    // Only the keys the user changed. The settings files cannot join the transaction: their locks are held from
    // the check to the last write, so another computer's save of the same files is seen by one of the two checks.
    // A lock not had in time is another computer still saving: refused the same way, nothing written.
    const QList<InfoKeyWrite> all = m_settings.WriteSettingsFiles();
    std::vector<std::unique_ptr<FileLock>> locks;
    for (const QString &file : cInfoSettings::FilesOf(all)) {
        locks.push_back(std::make_unique<FileLock>(file));
        if (locks.back()->HeldElsewhere()) {
            result.changedElsewhere = true;
            return result;
        }
    }
    writes = m_settings.OwnWrites(all);
    if (m_settings.ChangedElsewhere(writes)) {
        result.changedElsewhere = true;
        return result;
    }
    m_pages.BeginSave();
    // Every file is written just before the commit: when one fails, or the commit does, those already written are
    // put back and the database part is rolled back, so the save is whole or not made at all.
    QList<KeptFile> kept;
    bool filesWritten = false;
    const bool logging = gLoggingEnabled, logErrMode = gLogErrMode;
    auto takeFilesBack = [&] {
        putBack(kept);
        gLoggingEnabled = logging;
        gLogErrMode = logErrMode;
    };
    const bool ok = Err::Catch(
        [&] {
            mShellTv::OpenMainDatabase(db);
            rail.emplace(db, m_session, m_settings.sys.TrainName, m_settings.sys.StationName);
            cTransaction tx(db);
            bool tokusen = false, tokusyoku = false;
            if (rights && (!m_pages.StoredAsLoaded(db) ||
                           (mEstRail::DataModify(railEdited) && !mEstRail::StoredAsRead(db, railLoaded)))) {
                result.changedElsewhere = true;
                return;
            }
            if (rights) {
                if (m_pages.IsKindNamesChanged())
                    m_pages.SaveKindNames(db);
                // The railway tables and their carrying into stored data, on a copy of the tree.
                rail->Write(railEdited, railLoaded);
                tokusen = m_pages.IsTokusenChanged();
                if (tokusen)
                    m_pages.SaveTokusenItems(db);
                tokusyoku = m_pages.IsTokusyokuChanged(false);
                if (tokusyoku)
                    m_pages.SaveTokusyokuItems(db);
            }
            if (rights) {
                if (tokusen)
                    m_pages.RewriteTokusenCodes(db);
                if (tokusyoku)
                    m_pages.RewriteTokusyokuCodes(db);
            }
            // Fields the property master no longer shows leave its check lists.
            AdjustDuplicateFieldLists(db, gSystemSettings.BCodeMode == 1 && m_settings.sys.BCodeMode == 0,
                                      gSystemSettings.WalkMode == 0 && m_settings.sys.WalkMode == 1);
            if (rights) {
                if (m_pages.IsTokusyokuChanged(true))
                    m_pages.SaveTokusyokuIcons();
            }
            copies = m_settings.TemplateCopies(officeUseText, ownerTempText);
            // The saved searches' profile keys the railway and the code rewrites decided, in that order.
            QList<mEstRail::ProfileWrite> profiles = rail->Profiles();
            profiles << m_pages.PendingProfiles();
            QStringList targets = cInfoSettings::FilesOf(writes);
            for (const cInfoSettings::FileCopy &c : copies)
                targets << c.target;
            for (const mEstRail::ProfileWrite &p : profiles)
                targets << p.path;
            targets.removeDuplicates();
            kept = keepFiles(targets);
            filesWritten = true;
            result.notWritten << cInfoSettings::ApplyWrites(writes) << cInfoSettings::ApplyCopies(copies)
                              << mEstRail::WriteProfiles(profiles);
            // The icons put themselves back when one of their steps fails; RestoreAfterFailure undoes them after
            // a failed commit.
            if (result.notWritten.isEmpty())
                result.notWritten << m_pages.WriteIcons();
            if (!result.notWritten.isEmpty()) {
                takeFilesBack();
                return; // the transaction rolls back
            }
            tx.Commit();
        },
        [&](const TvError &e) {
            if (filesWritten)
                takeFilesBack();
            result.failed = true;
            result.number = e.Number();
            result.description = e.Description();
        });
    db.Close();
    if (!ok || result.changedElsewhere || !result.notWritten.isEmpty()) {
        m_pages.RestoreAfterFailure();
        result.notWritten.removeDuplicates();
        return result;
    }
    rail->Finish(railEdited, railLoaded);
    m_pages.FinishSave();
    return result;
}

void cInfoSave::RemoveListEntry(QString &list, const QString &name, const QString &separator)
{
    list = mDupRules::RemoveName(list, name, separator);
}

void cInfoSave::AdjustDuplicateFieldLists(const cDatabase &db, bool codesOff, bool walkHidden)
{
    mDupRules::RemoveSwitchedOffFields(db, codesOff, walkHidden);
}

void cInfoSave::ReloadMasterTables(cInfoSettings &s)
{
    // The loaders fill the program-wide tables; those stay as they were until the window publishes its copies.
    const QList<KindEntry> kinds = gKindTable;
    const QList<RailLine> rails = gRailLines;
    const QList<QList<MasterItem>> tokusen = gTokusenTable;
    gKindTable = s.kindTable;
    // The save is committed: a list that cannot be read now is read again at the next start.
    cDatabase db;
    if (Err::Catch([&] { mShellTv::OpenMainDatabase(db); }, [](const TvError &) {})) {
        if (Err::Catch([&] { mShellTv::LoadTokusenMaster(db); }, [](const TvError &) {}))
            s.tokusenTable = gTokusenTable;
        if (!gKindTable.isEmpty() && Err::Catch([&] { mShellTv::LoadTokusyokuMaster(db); }, [](const TvError &) {}))
            s.kindTable = gKindTable;
        if (Err::Catch([&] { mShellTv::LoadRailMaster(db); }, [](const TvError &) {}))
            s.railLines = gRailLines;
    }
    db.Close();
    gKindTable = kinds;
    gRailLines = rails;
    gTokusenTable = tokusen;
}
