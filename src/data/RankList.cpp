/*
 * Opens the main database on each call, reads one list's rows in display order and copies them
 * into plain entries, so nothing returned depends on the record set.
 */
#include "data/RankList.h"

#include "data/cDatabase.h"
#include "data/mShellTv.h"

namespace RankList {

QList<Entry> Read(int listNumber)
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    cRecordset rs = db.OpenRecordset(
        QStringLiteral("SELECT * FROM ランクマスタ WHERE 切替フラグ=? ORDER BY 表示順位 ASC"), {listNumber});
    QList<Entry> out;
    for (; !rs.Eof(); rs.MoveNext())
        out.append({rs.Value(QStringLiteral("番号")).toInt(), rs.Text(QStringLiteral("ランク名称"))});
    return out;
}

} // namespace RankList
