/*
 * Gives the windows their reads and writes of a stored property by opening a main database
 * connection for the length of one call. Load copies the row out and closes the statement before
 * it judges the kind, so a caller sees a row only with a kind from 0 to 4. Save and Delete only
 * pass their arguments on to cEstRegister::Write and cEstDelete::Remove; ImagesOf supplies the
 * as-read image state that Delete takes. No connection is kept between calls, so two calls in a
 * row do not share one view of the data.
 */
#include "property/cEstStore.h"

#include "core/Prompt.h"
#include "core/VbCompat.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/cSQLStringX.h"
#include "data/mDbUtilities.h"
#include "data/mShellTv.h"
#include "property/EstEditStamp.h"
#include "property/cEstContext.h"
#include "property/cEstDelete.h"
#include "property/cEstFormState.h"
#include "property/cEstRecord.h"
#include "property/cEstRegister.h"
#include "property/cImageSlots.h"

namespace cEstStore {
using Store::Found;

// The range test runs first, so the conversion to int cannot overflow. A stored 2.5 is in range
// but becomes 2, which differs, and is refused.
bool IsKind(const QVariant &stored)
{
    const double kind = Vb::NumberOf(stored);
    return kind >= 0 && kind <= 4 && kind == double(int(kind));
}

// Cuts off any fraction without checking, so ask IsKind first: 2.5 would pass here as kind 2.
int KindOf(const QVariant &stored)
{
    return int(Vb::NumberOf(stored));
}

void TellBadKind(const QString &title)
{
    Prompt::MsgBox(QStringLiteral("「種別」データが異常です！！"), Mb::OKOnly | Mb::Critical, title);
}

Loaded Load(const cEstContext &ctx, const QString &column, const QVariant &value)
{
    cSQLStringX local;
    const cSQLStringX &sql = ctx.mSQLString ? *ctx.mSQLString : local;
    Loaded out;
    {
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        // The column name goes into the statement as text and must be a fixed name from the code;
        // only value is bound.
        cRecordset rs = db.OpenRecordset(sql.SourceQuery(ctx.mQueryPrefix + QStringLiteral("1")) +
                                             QStringLiteral(" WHERE ") + column + QStringLiteral("=?"),
                                         {value});
        if (rs.Eof()) {
            mShellTv::CloseObjects(db, rs);
            return out;
        }
        // The row has to be copied before CloseObjects, since the recordset cannot be read
        // afterwards.
        out.record.row = RecordFields::cStoredRow(rs);
        mShellTv::CloseObjects(db, rs);
    }
    // The box and the window's fill come once the statement is closed: no read lock is held meanwhile.
    const QVariant kind = out.record.row.Field(QStringLiteral("種別"));
    if (!IsKind(kind)) {
        TellBadKind(QStringLiteral("物件データチェック"));
        // A fresh result is returned instead of out, so the row already read does not reach the
        // caller.
        return {Found::BadKind, {}};
    }
    out.found = Found::Yes;
    out.record.kind = KindOf(kind);
    return out;
}

Loaded Load(const cEstContext &ctx, Store::Key number)
{
    return Load(ctx, QStringLiteral("物件番号"), QVariant(number));
}

Outcome Save(cEstRecord &record, cEstFormState &form, const Asked &asked, IEstImageCatalogue *images,
             const std::function<void(cDatabase &db)> &inSave)
{
    return cEstRegister::Write(record, form, asked, images, inSave);
}

// Takes the "2" forms, the origin values, so ribbon changes not yet saved are left out.
ImagesAsRead ImagesOf(const cEstFormState &form)
{
    return {qint32(Vb::NumberOf(form.C(EstCtl::cobClass).Tag)), form.Slots.GetSlotKoukaiFlags2(),
            form.Slots.GetSlotGazouKoukaiCodes2()};
}

Store::Deleted Delete(Store::Key bukkenNo, const ImagesAsRead &asRead, IEstImageCatalogue *images,
                      IEstFieldEditors *documents)
{
    return cEstDelete::Remove(bukkenNo, asRead, images, documents);
}

std::optional<QString> StampEdited(Store::Key bukkenNo, bool stamp)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    if (stamp)
        EstEditStamp::Write(db, bukkenNo);
    // Read back over the same connection after the stamp, so the caller gets what the table holds.
    std::optional<QString> stored = EstEditStamp::Stored(db, bukkenNo);
    mShellTv::CloseObjects(db);
    return stored;
}

bool SaveKakuninDates(Store::Key bukkenNo, const std::optional<QString> &kakunin, const QString &yotei)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    EstEditStamp::Columns dates;
    // Without a value the column is left out of the write and keeps its stored date; a given empty
    // string is still written.
    if (kakunin)
        dates.append({QStringLiteral("確認日"), *kakunin});
    dates.append({QStringLiteral("確認予定日"), yotei});
    const bool written = EstEditStamp::Write(db, bukkenNo, dates) > 0;
    mShellTv::CloseObjects(db);
    return written;
}

bool HasImageIn(Store::Key bukkenNo, const QList<int> &candidates)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    bool found = false;
    // Stops at the first slot with a record; an empty list gives false.
    for (int slot : candidates)
        if (cEstRecord::ImageRecordExists(db, slot, bukkenNo)) {
            found = true;
            break;
        }
    mShellTv::CloseObjects(db);
    return found;
}

qint32 BuildingOf(Store::Key bukkenNo, Store::Key &touNo)
{
    // Unopened: the lookup opens its own handle and shows a failure to open it, as the windows always did.
    cDatabase none;
    return mDbUtilities::GetTouOfBukken(bukkenNo, touNo, none);
}

void AddMapImage(Store::Key bukkenNo)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    cImageSlots::AddMapImageRow(db, bukkenNo);
}

int MaxPhotoOrder(Store::Key bukkenNo)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    return cImageSlots::MaxPhotoOrder(db, bukkenNo);
}
} // namespace cEstStore
