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
#include "property/cEstFormState.h"
#include "property/cEstRecord.h"
#include "property/cImageSlots.h"

namespace cEstStore {
bool IsKind(const QVariant &stored)
{
    const double kind = Vb::NumberOf(stored);
    return kind >= 0 && kind <= 4 && kind == double(int(kind));
}

int KindOf(const QVariant &stored)
{
    return int(Vb::NumberOf(stored));
}

Found Load(cEstContext &ctx, const QString &column, const QVariant &key,
           const std::function<void(int kind)> &beforeRead)
{
    cSQLStringX local;
    const cSQLStringX &sql = ctx.mSQLString ? *ctx.mSQLString : local;
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    cRecordset rs = db.OpenRecordset(sql.SourceQuery(ctx.mQueryPrefix + QStringLiteral("1")) +
                                         QStringLiteral(" WHERE ") + column + QStringLiteral("=?"),
                                     {key});
    if (rs.Eof()) {
        mShellTv::CloseObjects(db, rs);
        return Found::No;
    }
    const QVariant kind = rs.Field(QStringLiteral("種別"));
    if (!IsKind(kind)) {
        mShellTv::CloseObjects(db, rs);
        Prompt::MsgBox(QStringLiteral("「種別」データが異常です！！"), Mb::OKOnly | Mb::Critical,
                       QStringLiteral("物件データチェック"));
        return Found::BadKind;
    }
    if (beforeRead)
        beforeRead(KindOf(kind));
    ctx.form.mReadResult = ctx.Database_Read ? ctx.Database_Read(rs) : -1;
    mShellTv::CloseObjects(db, rs);
    return Found::Yes;
}

Found Load(cEstContext &ctx, const QVariant &number, const std::function<void(int kind)> &beforeRead)
{
    return Load(ctx, QStringLiteral("物件番号"), number, beforeRead);
}

std::optional<QString> StampEdited(qint64 bukkenNo, bool stamp)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    if (stamp)
        EstEditStamp::Write(db, bukkenNo);
    std::optional<QString> stored = EstEditStamp::Stored(db, bukkenNo);
    mShellTv::CloseObjects(db);
    return stored;
}

bool SaveKakuninDates(qint64 bukkenNo, const std::optional<QString> &kakunin, const QString &yotei)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    EstEditStamp::Columns dates;
    if (kakunin)
        dates.append({QStringLiteral("確認日"), *kakunin});
    dates.append({QStringLiteral("確認予定日"), yotei});
    const bool written = EstEditStamp::Write(db, bukkenNo, dates) > 0;
    mShellTv::CloseObjects(db);
    return written;
}

bool HasImageIn(qint32 bukkenNo, const QList<int> &candidates)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    bool found = false;
    for (int slot : candidates)
        if (cEstRecord::ImageRecordExists(db, slot, bukkenNo)) {
            found = true;
            break;
        }
    mShellTv::CloseObjects(db);
    return found;
}

qint32 BuildingOf(qint32 bukkenNo, qint32 &touNo)
{
    // Unopened: the lookup opens its own handle and shows a failure to open it, as the windows always did.
    cDatabase none;
    return mDbUtilities::GetTouOfBukken(bukkenNo, touNo, none);
}

void AddMapImage(qint32 bukkenNo)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    cImageSlots::AddMapImageRow(db, bukkenNo);
}

int MaxPhotoOrder(qint32 bukkenNo)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    return cImageSlots::MaxPhotoOrder(db, bukkenNo);
}
} // namespace cEstStore
