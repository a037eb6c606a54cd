/*
 * Maintains the name lists that share one table, told apart by 切替フラグ, and carries a rename into
 * the rows that store the name as text. The writing calls open a transaction, compare the stored
 * order with the one the window read, change the entry, write the order of the shown list and
 * commit. Their early returns come before any row has changed. For a rename, TargetOf tells which
 * columns a list feeds and Rewrite turns that into one UPDATE per table.
 */
#include "masters/mRankMast.h"

#include "core/Clock.h"
#include "data/EditStamp.h"
#include "data/MainDb.h"
#include "data/Numbering.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/cTransaction.h"
#include "data/mShellTv.h"

namespace mRankMast {
namespace {
const QString kTable = QStringLiteral("ランクマスタ");

cDatabase Open()
{
    cDatabase db;
    mShellTv::OpenMainDatabase(db);
    return db;
}

// Whether the entries the window read still hold the display orders it read (番号 to 表示順位): the window writes
// the order of its whole list back, which would undo another computer's reordering. Entries another computer added
// or deleted since lose nothing by that write: they are not named in it.
bool OrderAsRead(const cDatabase &db, int listCode, const QHash<qint32, qint32> *asRead)
{
    // Without a read order the caller asks for no check.
    if (!asRead)
        return true;
    cRecordset rs =
        db.OpenRecordset(QStringLiteral("SELECT 番号, 表示順位 FROM ランクマスタ WHERE 切替フラグ=?"), {listCode});
    for (; !rs.Eof(); rs.MoveNext()) {
        const auto read = asRead->constFind(rs.Value(QStringLiteral("番号")).toInt());
        // Only entries known to both sides are compared. With 1 and 2 read at orders 1 and 2, a
        // stored order of 2 for entry 1 fails the check, while a new entry 5 is passed over and a
        // deleted one never comes up in the loop.
        if (read != asRead->constEnd() && *read != rs.Value(QStringLiteral("表示順位")).toInt())
            return false;
    }
    return true;
}

// Turns list positions into orders: shown 7, 3, 9 gives them 1, 2, 3. A number no longer stored
// updates no row, and entries not in shown keep their order. It opens no transaction, so the
// caller must hold one, or a failure midway would leave the list half renumbered.
void WriteOrder(const cDatabase &db, int listCode, const QList<qint32> &shown)
{
    for (int i = 0; i < shown.size(); ++i)
        db.Execute(QStringLiteral("UPDATE ランクマスタ SET 表示順位=? WHERE 切替フラグ=? AND 番号=?"),
                   {i + 1, listCode, shown[i]});
}

// Which stored fields a list feeds.
struct Target
{
    // One column name serves all the tables a list feeds: list 12 rewrites バス停種別 in both B_物件 and
    // 棟マスタ.
    const char *column;
    const char *kind; // the condition on 種別, or nullptr
    bool property;
    bool building;
    const char *sideTable; // nullptr for none
};

std::optional<Target> TargetOf(int listCode)
{
    switch (listCode) {
    case 0:
        return Target{"区分", nullptr, true, false, nullptr};
    // Lists 6 to 10 share the column 種目, and 種別 tells whose name a row holds. If lists 6 and 7
    // both have a name, renaming it in list 6 changes only the rows with 種別=0.
    case 6:
        return Target{"種目", "種別=0", true, true, nullptr};
    case 7:
        return Target{"種目", "種別=1", true, true, nullptr};
    case 8:
        return Target{"種目", "種別=2", true, true, nullptr};
    case 9:
        return Target{"種目", "種別=3", true, true, nullptr};
    case 10:
        return Target{"種目", "種別=4", true, true, nullptr};
    case 12:
        return Target{"バス停種別", nullptr, true, true, nullptr};
    case 13:
        return Target{"小学校区", nullptr, true, false, nullptr};
    case 14:
        return Target{"中学校区", nullptr, true, false, nullptr};
    case 15:
        return Target{"駐車場", "種別=0", true, false, nullptr};
    case 16:
        return Target{"駐車場", "種別<>0", true, false, nullptr};
    case 17:
        return Target{"方向", nullptr, true, false, "B_物件接道"};
    case 18:
        return Target{"建物構造", nullptr, true, true, nullptr};
    // Here 種別 is the column being rewritten, not a condition on the row, and only the side table
    // is touched.
    case 19:
        return Target{"種別", nullptr, false, false, "B_物件接道"};
    case 20:
        return Target{"手数料単位", nullptr, true, false, nullptr};
    case 22:
        return Target{"諸費用名", nullptr, false, false, "諸費用マスタ"};
    case 23:
        // The three 現況 lists divide 種別 without overlap: up to 1, exactly 2, and 3 or more.
        return Target{"現況", "種別<=1", true, false, nullptr};
    case 24:
        return Target{"現況", "種別=2", true, false, nullptr};
    case 25:
        return Target{"現況", "種別>=3", true, false, nullptr};
    case 29:
        return Target{"物件担当者", nullptr, true, false, nullptr};
    case 30:
        return Target{"土地権利", nullptr, true, true, nullptr};
    case 31:
        return Target{"地勢", nullptr, true, false, nullptr};
    case 32:
        return Target{"間取予備", nullptr, true, false, nullptr};
    default:
        return std::nullopt;
    }
}

// An empty stampColumn marks a side table: its rows are matched on the old name alone and get no
// time stamp.
void Rewrite(const cDatabase &db, const QString &table, const Target &t, const QString &stampColumn,
             const QString &oldName, const QString &newName, const QString &stamp)
{
    // Table and column names cannot be bound as parameters, so they go into the text quoted; the
    // names and the stamp are bound.
    const QString column = MainDb::QuoteName(QString::fromUtf8(t.column));
    QString sql =
        QStringLiteral("UPDATE ") + MainDb::QuoteName(table) + QStringLiteral(" SET ") + column + QStringLiteral("=?");
    QVariantList params{newName};
    if (!stampColumn.isEmpty()) {
        sql += QStringLiteral(", ") + MainDb::QuoteName(stampColumn) + QStringLiteral("=?");
        // The parameters must follow the question marks: new name, stamp if there is one, old
        // name.
        params << stamp;
    }
    sql += QStringLiteral(" WHERE ") + column + QStringLiteral("=?");
    params << oldName;
    if (t.kind && !stampColumn.isEmpty())
        sql += QStringLiteral(" AND ") + QString::fromUtf8(t.kind);
    // For list 6 on B_物件 the statement, quoting aside, sets 種目=?, 編集日=? where 種目=? AND 種別=0.
    db.Execute(sql, params);
}
} // namespace

// AddEntry and RenameEntry do not test the length, so a caller has to apply this limit before it
// calls them.
int NameLimit(int listCode)
{
    switch (listCode) {
    case 13:
    case 14:
        return 50;
    case 18:
        return 30;
    case 20:
        return 20;
    default:
        return 25;
    }
}

QList<Entry> Load(int listCode)
{
    cRecordset rs = Open().OpenRecordset(
        QStringLiteral("SELECT 番号, ランク名称, 表示順位 FROM ランクマスタ WHERE 切替フラグ=? ORDER BY 表示順位 ASC"),
        {listCode});
    QList<Entry> out;
    for (; !rs.Eof(); rs.MoveNext())
        out.append({rs.Value(QStringLiteral("番号")).toInt(), rs.Text(QStringLiteral("ランク名称")),
                    rs.Value(QStringLiteral("表示順位")).toInt()});
    return out;
}

std::optional<Entry> Find(int listCode, qint32 number)
{
    cRecordset rs = Open().OpenRecordset(
        QStringLiteral("SELECT 番号, ランク名称, 表示順位 FROM ランクマスタ WHERE 切替フラグ=? AND 番号=?"),
        {listCode, number});
    if (rs.Eof())
        return std::nullopt;
    return Entry{rs.Value(QStringLiteral("番号")).toInt(), rs.Text(QStringLiteral("ランク名称")),
                 rs.Value(QStringLiteral("表示順位")).toInt()};
}

Stored AddEntry(int listCode, const QString &name, qint32 nextFree, qint32 order, const QList<qint32> &shown,
                qint32 *number, const QHash<qint32, qint32> *orderAsRead)
{
    cDatabase db = Open();
    // IMMEDIATE: the duplicate check and the new number stay ours until the insert commits.
    cTransaction tx(db);
    // Checked inside the transaction, so that no other computer can reorder the list between this
    // check and WriteOrder.
    if (!OrderAsRead(db, listCode, orderAsRead))
        return Stored::Changed;
    if (db.Scalar(QStringLiteral("SELECT COUNT(*) FROM ランクマスタ WHERE 切替フラグ=? AND ランク名称=?"),
                  {listCode, name})
            .toLongLong() > 0)
        return Stored::Duplicate;
    // With nextFree 8 and a highest stored number of 5 the entry becomes 8; with a highest of 9 it
    // becomes 10. Numbers count within one list, so two lists may use the same one.
    const qint32 n = qMax(nextFree, Numbering::MaxPlusOne(db, kTable, QStringLiteral("番号"),
                                                          QStringLiteral("切替フラグ=?"), {listCode}));
    db.Execute(QStringLiteral("INSERT INTO ランクマスタ (番号, ランク名称, 表示順位, 切替フラグ) VALUES (?, ?, ?, ?)"),
               {n, name, order, listCode});
    // The new entry keeps the order it was inserted with unless shown already names its number.
    WriteOrder(db, listCode, shown);
    tx.Commit();
    // Set only after the commit, so a failed insert leaves the caller's variable alone.
    if (number)
        *number = n;
    return Stored::Saved;
}

Stored RenameEntry(int listCode, qint32 number, const QString &name, qint32 order, bool carry,
                   const QList<qint32> &shown, const QString *nameAsRead, const QHash<qint32, qint32> *orderAsRead)
{
    cDatabase db = Open();
    cTransaction tx(db);
    // The old name must be read before the UPDATE below replaces it; both the check against
    // nameAsRead and the carry need it.
    const QVariant old = db.Scalar(QStringLiteral("SELECT ランク名称 FROM ランクマスタ WHERE 切替フラグ=? AND 番号=?"),
                                   {listCode, number});
    // Existence is decided by the count rather than by the name just read, since an entry with an
    // empty name is still an entry.
    if (db.Scalar(QStringLiteral("SELECT COUNT(*) FROM ランクマスタ WHERE 切替フラグ=? AND 番号=?"), {listCode, number})
            .toLongLong() == 0)
        return Stored::NotFound;
    if ((nameAsRead && old.toString() != *nameAsRead) || !OrderAsRead(db, listCode, orderAsRead))
        return Stored::Changed;
    db.Execute(QStringLiteral("UPDATE ランクマスタ SET ランク名称=?, 表示順位=? WHERE 切替フラグ=? AND 番号=?"),
               {name, order, listCode, number});
    // Passing db keeps the carried rows in this transaction, so they commit together with the
    // entry's new name.
    if (carry)
        ReflectRename(db, listCode, old.toString(), name);
    // Written last, so a position in shown overrides the order given for this entry.
    WriteOrder(db, listCode, shown);
    tx.Commit();
    return Stored::Saved;
}

bool DeleteEntry(int listCode, qint32 number, const QList<qint32> &shown, const QHash<qint32, qint32> *orderAsRead,
                 bool *changed)
{
    cDatabase db = Open();
    cTransaction tx(db);
    if (!OrderAsRead(db, listCode, orderAsRead)) {
        // Only ever set to true here; the caller must start it at false to tell a reordered list
        // from an entry that was not stored.
        if (changed)
            *changed = true;
        return false;
    }
    // No row deleted means the entry was already gone, and the order is then left unwritten.
    if (db.Execute(QStringLiteral("DELETE FROM ランクマスタ WHERE 切替フラグ=? AND 番号=?"), {listCode, number}) == 0)
        return false;
    WriteOrder(db, listCode, shown);
    tx.Commit();
    return true;
}

bool SaveDisplayOrder(int listCode, const QList<qint32> &shown, const QHash<qint32, qint32> *orderAsRead)
{
    cDatabase db = Open();
    cTransaction tx(db);
    if (!OrderAsRead(db, listCode, orderAsRead))
        return false;
    WriteOrder(db, listCode, shown);
    tx.Commit();
    return true;
}

// Runs up to three updates without a transaction of its own; the caller's makes them one change.
void ReflectRename(const cDatabase &db, int listCode, const QString &oldName, const QString &newName)
{
    const std::optional<Target> t = TargetOf(listCode);
    if (!t)
        return;
    // The properties' 編集日 and the buildings' 更新日時 take the one time stamp.
    const QString stamp = EditStamp::Text(Clock::Now());
    if (t->property)
        Rewrite(db, QStringLiteral("B_物件"), *t, QStringLiteral("編集日"), oldName, newName, stamp);
    if (t->building)
        Rewrite(db, QStringLiteral("棟マスタ"), *t, QStringLiteral("更新日時"), oldName, newName, stamp);
    // The empty stamp column leaves these rows unstamped: list 17 stamps 編集日 in B_物件, but changes
    // only 方向 in B_物件接道.
    if (t->sideTable)
        Rewrite(db, QString::fromUtf8(t->sideTable), *t, {}, oldName, newName, stamp);
}
} // namespace mRankMast
