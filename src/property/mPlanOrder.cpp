#include "property/mPlanOrder.h"

#include "core/Prompt.h"
#include "core/TvError.h"
#include "data/cDatabase.h"
#include "data/cTransaction.h"
#include "data/mShellTv.h"

namespace {
void ShowError(const TvError &e, const QString &title)
{
    Prompt::MsgBox(QStringLiteral("ErrNumber：%1\r\nErrDescription：%2").arg(e.Number()).arg(e.Description()),
                   Mb::OKOnly | Mb::Critical, title);
}

// The key column holds numbers; a key that is none is bound as the text it is and matches nothing.
QVariant KeyValue(const QString &key)
{
    bool ok = false;
    const qint64 n = key.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(key);
}
} // namespace

namespace mPlanOrder {
bool LoadPlanItems(cGroupItems &items)
{
    try {
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        cRecordset rs =
            db.OpenRecordset(QStringLiteral("SELECT * FROM B_間取マスタ ORDER BY 表示順 ASC, 間取番号 ASC"));
        qint32 number = 0;
        while (!rs.Eof()) {
            const auto item = items.Add(rs.Text(QStringLiteral("間取番号")), rs.Text(QStringLiteral("間取")));
            item->SetNumber(++number);
            item->SetOrder(
                qint32(rs.IsNull(QStringLiteral("表示順")) ? 0 : rs.Value(QStringLiteral("表示順")).toInt()));
            rs.MoveNext();
        }
        mShellTv::CloseObjects(db, rs);
        return true;
    } catch (const TvError &e) {
        ShowError(e, QStringLiteral("取得失敗"));
        return false;
    }
}

short SavePlanOrder(cGroupItems &items)
{
    try {
        cDatabase db;
        mShellTv::OpenMainDatabase(db);
        // Every row or none: a half-written order would mix the old and the new.
        cTransaction tx(db);
        for (const auto &item : items.NewEnum())
            db.Execute(QStringLiteral("UPDATE B_間取マスタ SET 表示順=? WHERE 間取番号=?"),
                       {item->Order(), KeyValue(item->Key())});
        tx.Commit();
        mShellTv::CloseObjects(db);
        return 0;
    } catch (const TvError &e) {
        ShowError(e, QStringLiteral("保存失敗"));
        return -1;
    }
}
} // namespace mPlanOrder
