/*
 * Reads and writes the two comment texts of one image row, and detects whether they were changed
 * between a caller's reading and its saving. A caller keeps what Read gave and hands it to
 * StoredState or Save, which compare it with the row as it is now.
 */
#include "images/mImageComments.h"

#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/cTransaction.h"
#include "data/mShellTv.h"

namespace mImageComments {
namespace {
int stateOn(const cDatabase &db, const Key &key, const Comments &read)
{
    cRecordset rs = db.OpenRecordset(
        QStringLiteral("SELECT コメント, 簡易コメント FROM 画像マスタ WHERE 物件番号=? AND 種類=? AND 表示順=?"),
        key.Params());
    if (rs.Eof())
        return 2;
    return rs.Text(QStringLiteral("コメント")) == read.comment &&
                   rs.Text(QStringLiteral("簡易コメント")) == read.shortComment
               ? 0
               : 1;
}
} // namespace

std::optional<Comments> Read(const Key &key)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    cRecordset rs = db.OpenRecordset(
        QStringLiteral("SELECT * FROM 画像マスタ WHERE 物件番号=? AND 種類=? AND 表示順=?"), key.Params());
    if (rs.Eof())
        return std::nullopt;
    return Comments{rs.Text(QStringLiteral("コメント")), rs.Text(QStringLiteral("簡易コメント"))};
}

int StoredState(const Key &key, const Comments &read)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    return stateOn(db, key, read);
}

bool Save(const Key &key, const std::optional<Comments> &read, const std::function<Comments()> &texts)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    cTransaction tx(db);
    // The comparison runs inside the transaction, on the connection that writes. Only state 1
    // stops the save; when the row is gone, the UPDATE matches nothing.
    if (read && stateOn(db, key, *read) == 1)
        return false;
    // texts() is called only after the comparison has passed, and an exception from it leaves
    // before anything is written.
    const Comments c = texts();
    db.Execute(
        QStringLiteral("UPDATE 画像マスタ SET コメント=?, 簡易コメント=? WHERE 物件番号=? AND 種類=? AND 表示順=?"),
        QVariantList{c.comment, c.shortComment} + key.Params());
    tx.Commit();
    return true;
}
} // namespace mImageComments
