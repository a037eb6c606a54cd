#include "buildings/cTouStore.h"

#include "buildings/TouDelete.h"
#include "buildings/TouSave.h"
#include "data/cDatabase.h"
#include "data/cTransaction.h"
#include "data/mShellTv.h"
#include "property/cEstStore.h"

namespace cTouStore {
TouSummary Figures(qint32 touNo)
{
    return mShellTv::GetTouSummary(touNo);
}

Found Load(qint64 touNo, Stored &out)
{
    {
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        if (!TouLoad::ReadTou(db, touNo, out.row))
            return Found::No;
    }
    const QVariant kind = out.row.values.value(QStringLiteral("種別"));
    if (!cEstStore::IsKind(kind))
        return Found::BadKind;
    out.kind = cEstStore::KindOf(kind);
    out.figures = Figures(qint32(touNo));
    return Found::Yes;
}

int Save(cTouForm &form, const QString &workTable, const std::array<bool, 5> &ribbons, const QDateTime &now)
{
    return TouSave::Register(form, workTable, ribbons, now);
}

bool LoadMember(const QString &workTable, qint64 bukkenNo, TouLoad::StoredRow &out)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    return TouLoad::ReadMember(db, workTable, bukkenNo, out);
}

TouWork::BukkenStatus MemberStatus(qint64 bukkenNo)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    return TouWork::ReadBukkenStatus(db, bukkenNo);
}

Deleted Delete(qint32 touNo, const std::array<bool, 5> &storedFlags, const QDateTime &now)
{
    {
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        cTransaction tx(db);
        if (!TouLoad::TouExists(db, touNo))
            return Deleted::No;
        // A failure's box comes after the rollback: no box while the write lock is held.
        if (TouDelete::Database_Delete(db, touNo, now, &tx) != 0)
            return Deleted::Failed;
        tx.Commit();
    }
    TouDelete::DeleteTouPhotoFiles(touNo, storedFlags);
    return Deleted::Done;
}
} // namespace cTouStore
