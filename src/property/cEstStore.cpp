#include "property/cEstStore.h"

#include "core/Prompt.h"
#include "core/VbCompat.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/cSQLStringX.h"
#include "data/mShellTv.h"
#include "property/cEstContext.h"
#include "property/cEstFormState.h"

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
} // namespace cEstStore
