/*
 * Runs the building record's reads, save and delete on the main database and turns the outcomes of
 * TouLoad, TouSave and TouDelete into Store results for the window. Functions that need a
 * connection open it for the one call. Save and Delete add a cTransaction: Delete commits it here,
 * while Save hands it to TouSave::Register and translates the code that comes back.
 */
#include "buildings/cTouStore.h"

#include "buildings/TouDelete.h"
#include "buildings/TouSave.h"
#include "data/cDatabase.h"
#include "data/cTransaction.h"
#include "data/mShellTv.h"
#include "property/cEstStore.h"

namespace cTouStore {
TouSummary Figures(Store::Key touNo)
{
    return mShellTv::GetTouSummary(touNo);
}

Loaded Load(Store::Key touNo)
{
    Loaded out;
    {
        // The inner scope ends this handle before Figures reads through mShellTv. When there is no
        // row, out goes back with found still at its default.
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        if (!TouLoad::ReadTou(db, touNo, out.record.row))
            return out;
    }
    const QVariant kind = out.record.row.values.value(QStringLiteral("種別"));
    // KindOf is asked only about a value IsKind accepted; otherwise kind stays 0 and the figures
    // are still read.
    out.found = cEstStore::IsKind(kind) ? Store::Found::Yes : Store::Found::BadKind;
    if (out.found == Store::Found::Yes)
        out.record.kind = cEstStore::KindOf(kind);
    out.record.figures = Figures(touNo);
    return out;
}

Store::Saved Save(cTouForm &form, const cTouMembers &members, const std::array<bool, 5> &ribbons, const QDateTime &now)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    // A new building's number is taken at once, before the save's transaction.
    const std::optional<qint32> touNo = TouSave::NumberToSave(db, form);
    // No transaction has begun at this point, so leaving here has nothing to roll back.
    if (!touNo)
        return Store::Saved::Refused;
    cTransaction tx(db);
    // Only 0 and -2 have a meaning of their own. A further code from Register would reach the
    // window as Refused unless it gets a case here.
    switch (TouSave::Register(db, tx, form, *touNo, members.Name(), ribbons, now)) {
    case 0:
        return Store::Saved::Done;
    case -2:
        return Store::Saved::Failed;
    default:
        return Store::Saved::Refused;
    }
}

LoadedMember LoadMember(const cTouMembers &members, Store::Key bukkenNo)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    LoadedMember out;
    if (TouLoad::ReadMember(db, members.Name(), bukkenNo, out.record))
        out.found = Store::Found::Yes;
    return out;
}

BukkenStatus MemberStatus(Store::Key bukkenNo)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    return TouWork::ReadBukkenStatus(db, bukkenNo);
}

Store::Deleted Delete(Store::Key touNo, const std::array<bool, 5> &storedFlags, const QDateTime &now)
{
    {
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        cTransaction tx(db);
        // Checked inside the transaction, so the check and the delete form one unit.
        if (!TouLoad::TouExists(db, touNo))
            return Store::Deleted::No;
        // A failure's box comes after the rollback: no box while the write lock is held.
        if (TouDelete::Database_Delete(db, touNo, now, &tx) != 0)
            return Store::Deleted::Failed;
        tx.Commit();
    }
    // Files cannot be rolled back, so they go only after the commit; a failed delete returns
    // earlier and leaves them in place. The flags come from the caller because the row is gone by
    // now.
    TouDelete::DeleteTouPhotoFiles(touNo, storedFlags);
    return Store::Deleted::Done;
}
} // namespace cTouStore
