/*
 * Records on a property's B_物件 row when it was edited and, on request, that its published data
 * changed. Write and PictureChanged both take the time from Clock::Now(), the first through a
 * single statement, the second through a record set. PictureChanged also passes the mark on to the
 * building.
 */
#include "property/EstEditStamp.h"

#include "core/Clock.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/mDbUtilities.h"
#include "data/mShellTv.h"

namespace EstEditStamp {
Columns Stamp(const QDateTime &now, bool markUpdated)
{
    return EditStamp::Stamp(now, markUpdated);
}

long Write(cDatabase &db, qint64 bukkenNo, const Columns &with, bool markUpdated)
{
    return EditStamp::Write(db, QStringLiteral("B_物件"), QStringLiteral("物件番号"), bukkenNo, with, Clock::Now(),
                            markUpdated);
}

std::optional<QString> Stored(cDatabase &db, qint64 bukkenNo)
{
    cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT 編集日 FROM B_物件 WHERE 物件番号=?"), {bukkenNo});
    if (rs.Eof())
        return std::nullopt;
    // A row without an 編集日 gives an empty text, so nullopt stands for a missing row alone.
    const QString stored = rs.Field(QStringLiteral("編集日")).toString();
    rs.Close();
    return stored;
}

void MarkBuilding(qint32 bukkenNo)
{
    qint32 touNo = 0;
    cDatabase none;
    // touNo is used only after a result above 0; otherwise no building is stamped.
    if (mDbUtilities::GetTouOfBukken(bukkenNo, touNo, none) > 0)
        mDbUtilities::StampTouUpdate(touNo, 1, none);
}

std::optional<QDateTime> PictureChanged(qint32 bukkenNo, bool markUpdated)
{
    std::optional<QDateTime> stamped;
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    // Through a record set, which stores the mark as the Yes/No column's Yes.
    cRecordset rs = db.OpenRecordset(QStringLiteral("SELECT 物件番号,物件情報更新,編集日 FROM B_物件 WHERE 物件番号=?"),
                                     {bukkenNo});
    if (!rs.Eof()) {
        // One reading of the clock serves both the row and the return value, so the caller gets
        // the very time that was stored.
        const QDateTime now = Clock::Now();
        rs.Edit();
        for (const auto &[column, value] : Stamp(now, markUpdated))
            rs.SetField(column, value);
        rs.Update();
        stamped = now;
        if (markUpdated)
            MarkBuilding(bukkenNo);
    }
    mShellTv::CloseObjects(db, rs);
    return stamped;
}
} // namespace EstEditStamp
