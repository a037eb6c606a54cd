/*
 * Deletes a building in two separate parts: its database rows within the caller's transaction, and
 * its photo files on disk. The rows part reports by its return value and leaves the commit to the
 * caller, while the files part has no undo and reports nothing.
 */
#include "buildings/TouDelete.h"

#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "core/cLogger.h"
#include "data/BuildingAggregates.h"
#include "data/cDatabase.h"
#include "data/cTransaction.h"

#include <QFile>

namespace TouDelete {
int Database_Delete(cDatabase &db, qint32 touNo, const QDateTime &now, cTransaction *tx)
{
    int result = -1;
    Err::Catch(
        [&] {
            db.Execute(QStringLiteral("DELETE FROM 棟物件 WHERE 棟番号=?"), {touNo});
            const QString stamp = Clock::Stamp(now);
            // The count of updated rows decides: 0 means this number has no history row yet, so
            // one is inserted.
            if (db.Execute(QStringLiteral("UPDATE 棟削除履歴 SET 削除日=? WHERE 棟番号=?"), {stamp, touNo}) == 0)
                db.Execute(QStringLiteral("INSERT INTO 棟削除履歴 (棟番号, 削除日) VALUES (?, ?)"), {touNo, stamp});
            db.Execute(QStringLiteral("DELETE FROM 棟マスタ WHERE 棟番号=?"), {touNo});
            result = 0;
        },
        [tx](const TvError &e) {
            // No box while the write lock is held: it would hold up every other computer's save.
            if (tx)
                Err::Catch([tx] { tx->Rollback(); }, [](const TvError &) {});
            Prompt::MsgBox(Err::DataText(e), Mb::Exclamation);
            cLogger::Program().WarnOut(QStringLiteral("Database_Delete"), e);
        });
    return result;
}

void DeleteTouPhotoFiles(qint32 touNo, const std::array<bool, 5> &storedFlags)
{
    if (touNo <= 0)
        return;
    for (int slot = 4; slot <= 8; ++slot) {
        // Slot 4 reads flag 0 and slot 8 reads flag 4.
        const bool published = storedFlags[std::size_t(slot - 4)];
        if (!mShellTv::TouImageExists(touNo, slot, published))
            continue;
        const QString path = mShellTv::GetTouImagePath(touNo, slot, published);
        // Windows refuses to remove a read-only file, so write permission is added first.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
        QFile::remove(path);
    }
}
} // namespace TouDelete
