/*
 * Keeps the rows that surround a property record in step with it: class and price histories,
 * deletion histories, side tables, and links to buildings. Functions taking a const handle work on
 * it and let errors through, so they can join a caller's transaction; the others wrap them, open a
 * handle where needed and show the error. Deletion exists for one record and for a list of numbers
 * passed as JSON text, and its history rows must be written while the property rows still exist.
 */
#include "data/mDbUtilities.h"

#include "core/Clock.h"
#include "core/Prompt.h"
#include "core/TvError.h"
#include "data/MainDb.h"
#include "data/cDatabase.h"
#include "data/cRecordset.h"
#include "data/cTransaction.h"
#include "data/mShellTv.h"

#include <functional>

namespace mDbUtilities {

namespace {

QString Today()
{
    return Clock::Today().toString(QStringLiteral("yyyy/MM/dd"));
}

QString Now()
{
    return Clock::NowStamp();
}

void ShowError(const TvError &e)
{
    Prompt::MsgBox(Err::DataText(e), Mb::Exclamation);
}

// Runs a write through an own handle; the failure flag is True when it could not, the error shown.
bool OnOwnHandle(const std::function<void(const cDatabase &)> &write)
{
    // Declared outside the guarded call, so it is closed after a failure as well.
    cDatabase db;
    const bool ok = Err::Catch(
        [&] {
            mShellTv::OpenMainDatabase(db);
            write(db);
        },
        ShowError);
    db.Close();
    // Inverted on purpose for the callers: true means the write failed.
    return !ok;
}

// Adds or overwrites the one row of the property in a history table that keeps one row per property.
void PutHistoryRow(const cDatabase &db, const QString &table, const cRecordset &bukken, const QStringList &copied,
                   const QString &deleted)
{
    const QVariant no = bukken.Field(QStringLiteral("物件番号"));
    // The lookup decides between adding and editing, so deleting a property number again
    // overwrites its earlier history row. On a new row the key is filled by the copy loop, which
    // is why 物件番号 has to be in the copied list.
    cRecordset rs =
        db.OpenRecordset(QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE 物件番号=?"), {no});
    if (rs.Eof())
        rs.AddNew();
    else
        rs.Edit();
    for (const QString &column : copied)
        rs.SetField(column, bukken.Field(column));
    rs.SetField(QStringLiteral("削除日"), deleted);
    rs.Update();
    rs.Close();
}

// The columns of B_物件 the 削除履歴マスタ row keeps.
const QStringList &DeleteHistoryColumns()
{
    static const QStringList copied = {
        QStringLiteral("物件番号"),  QStringLiteral("沿線番号"),   QStringLiteral("沿線番号2"),
        QStringLiteral("沿線番号3"), QStringLiteral("駅番号"),     QStringLiteral("駅番号2"),
        QStringLiteral("駅番号3"),   QStringLiteral("駅名"),       QStringLiteral("駅名2"),
        QStringLiteral("駅名3"),     QStringLiteral("特選コード"), QStringLiteral("種別")};
    return copied;
}

// The side tables a deleted property's rows go from, by the column naming the property, in the order a delete
// empties them; one property's delete and a list's use the same table.
struct SideTable
{
    const char *table;
    const char *key;
};
// The values index kSideTables, so both must keep the same order.
enum Side { kLatLng, kPriceHistory, kClassChange, kRoadContacts, kExpenses };
// The key column's name differs by table, but the value compared with it is the property number in
// each case.
constexpr SideTable kSideTables[] = {{"緯度経度マスタ", "物件ID"},
                                     {"価格履歴マスタ", "物件No"},
                                     {"物件分類変更履歴", "物件番号"},
                                     {"B_物件接道", "物件番号"},
                                     {"諸費用マスタ", "物件番号"}};

QString DeleteFrom(const SideTable &t)
{
    return QStringLiteral("DELETE FROM ") + QString::fromUtf8(t.table) + QStringLiteral(" WHERE ") +
           QString::fromUtf8(t.key);
}

// The whole list is one bound text, so the SQL stays the same for any number of keys and meets no
// limit on parameters.
const QString kInKeys = QStringLiteral(" IN (SELECT value FROM json_each(?))");

// Adds or overwrites the one history row of each property of the list, the copied columns taken from B_物件.
void PutHistoryRows(const cDatabase &db, const QString &table, const QStringList &copied, const QString &keyList,
                    const QString &deleted)
{
    QStringList b;
    QStringList set;
    for (const QString &c : copied) {
        b << QStringLiteral("b.") + c;
        // The key is the conflict target and already equal, so it is left out of the update. With
        // 物件番号 and 駅名 copied, the set list becomes 駅名=excluded.駅名,削除日=excluded.削除日.
        if (c != QStringLiteral("物件番号"))
            set << c + QStringLiteral("=excluded.") + c;
    }
    set << QStringLiteral("削除日=excluded.削除日");
    // WHERE true is required: without it SQLite reads the ON of ON CONFLICT as a join condition.
    // The join drops numbers that B_物件 no longer holds, so this must run before those rows are
    // deleted. ON CONFLICT needs a unique index on 物件番号, and the values follow the order of the
    // placeholders: day first, then list.
    db.Execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + copied.join(u',') +
                   QStringLiteral(",削除日) SELECT ") + b.join(u',') +
                   QStringLiteral(",? FROM json_each(?) AS k JOIN B_物件 AS b ON b.物件番号=k.value WHERE true "
                                  "ORDER BY k.key ON CONFLICT(物件番号) DO UPDATE SET ") +
                   set.join(u','),
               {deleted, keyList});
}

void DeleteOf(const cDatabase &db, const cRecordset &record, const QString &sql, const QString &keyColumn)
{
    // Without a current row there is no key to read, so nothing is deleted.
    if (record.Eof())
        return;
    db.Execute(sql, {record.Field(keyColumn)});
}

void DeleteSideOf(const cDatabase &db, const cRecordset &bukken, Side side)
{
    // The number is read from the property record's 物件番号, even for tables that call their own
    // column 物件ID or 物件No.
    DeleteOf(db, bukken, DeleteFrom(kSideTables[side]) + QStringLiteral("=?"), QStringLiteral("物件番号"));
}

// Runs f on the caller's handle, or on an own one when the caller's is not open (closed again afterwards, so
// the caller's stays unopened). Failures are shown.
void OnHandle(cDatabase &db, const std::function<void(const cDatabase &)> &f)
{
    cDatabase own;
    // An error is shown and goes no further, so the caller sees only that its result variables
    // were not filled in.
    Err::Catch(
        [&] {
            if (db.IsOpen()) {
                f(db);
            } else {
                mShellTv::OpenMainDatabase(own);
                f(own);
            }
        },
        ShowError);
    own.Close();
}

} // namespace

void WriteClassChangeHistory(const cDatabase &db, qint32 bukkenNo, qint32 newClass)
{
    WriteClassChangeHistory(db, bukkenNo, newClass, Clock::Today());
}

void WriteClassChangeHistory(const cDatabase &db, qint32 bukkenNo, qint32 newClass, const QDate &day)
{
    // One text for every row, so the connection keeps the statement prepared for an import's next row; the
    // day's text made once for the rows of a day.
    thread_local Clock::cDayText dayText(QStringLiteral("yyyy/MM/dd"));
    db.Execute(QStringLiteral("INSERT INTO 物件分類変更履歴 (物件番号, 分類, 日付) VALUES (?, ?, ?)"),
               {bukkenNo, newClass, dayText.Of(day)});
}

// Returns true when the row could not be written, false on success.
bool AddClassChangeHistory(qint32 bukkenNo, qint32 newClass)
{
    return OnOwnHandle([&](const cDatabase &db) { WriteClassChangeHistory(db, bukkenNo, newClass); });
}

void WritePriceHistory(const cDatabase &db, qint32 bukkenNo, qint32 attribute, double amountBefore, double amount,
                       bool hpPublish)
{
    // Attribute 1 is stored with 円 and 2 with 万円; other attributes get an empty unit.
    const QString unit = attribute == 1 ? QStringLiteral("円") : attribute == 2 ? QStringLiteral("万円") : QString();
    // The new amount precedes the old one in the column list, the reverse of this function's
    // parameters; keep columns and values aligned.
    db.Execute(
        QStringLiteral("INSERT INTO 価格履歴マスタ (物件No, 属性, 金額, 金額変更前, 単位, 日付, HP掲載, コメント) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
        {bukkenNo, attribute, amount, amountBefore, unit, Today(), MainDb::YesNoValue(hpPublish), QString()});
}

// True reports a failure here too.
bool AddPriceHistory(qint32 bukkenNo, qint32 attribute, double amountBefore, double amount, bool hpPublish)
{
    return OnOwnHandle(
        [&](const cDatabase &db) { WritePriceHistory(db, bukkenNo, attribute, amountBefore, amount, hpPublish); });
}

qint32 CountPriceHistory(qint32 bukkenNo, qint16 attribute)
{
    cDatabase db;
    cRecordset rs;
    qint32 count = 0;
    Err::Catch(
        [&] {
            mShellTv::OpenMainDatabase(db);
            // Grouping returns no row at all when nothing matches, so the count then keeps its
            // initial 0.
            rs = db.OpenRecordset(QStringLiteral("SELECT 物件No,COUNT(*) AS サマリ FROM 価格履歴マスタ WHERE 物件No=? "
                                                 "AND 属性=? GROUP BY 物件No"),
                                  {bukkenNo, attribute});
            if (!rs.Eof())
                count = rs.Field(QStringLiteral("サマリ")).toInt();
        },
        [&](const TvError &e) {
            // A failed count also ends as 0; only the message shown tells it from a property
            // without history.
            count = 0;
            ShowError(e);
        });
    mShellTv::CloseDaoObjects(&db, &rs);
    return count;
}

void AddDeleteHistory(const cDatabase &db, const cRecordset &bukken)
{
    PutHistoryRow(db, QStringLiteral("削除履歴マスタ"), bukken, DeleteHistoryColumns(), Today());
}

// Stores the full time stamp in 削除日, where AddDeleteHistory stores just the day.
void AddBukkenDeleteRecord(const cDatabase &db, const cRecordset &bukken)
{
    PutHistoryRow(db, QStringLiteral("物件削除履歴"), bukken, {QStringLiteral("物件番号")}, Now());
}

void DeleteLatLng(const cDatabase &db, const cRecordset &bukken)
{
    DeleteSideOf(db, bukken, kLatLng);
}

void DeletePriceHistory(const cDatabase &db, const cRecordset &bukken)
{
    DeleteSideOf(db, bukken, kPriceHistory);
}

void DeleteRoadContacts(const cDatabase &db, const cRecordset &bukken)
{
    DeleteSideOf(db, bukken, kRoadContacts);
}

void DeleteExpenses(const cDatabase &db, const cRecordset &bukken)
{
    DeleteSideOf(db, bukken, kExpenses);
}

void DeleteClassChangeHistory(const cDatabase &db, const cRecordset &bukken)
{
    DeleteSideOf(db, bukken, kClassChange);
}

// Opens no transaction itself: for the histories and deletes to stand or fall together, the caller
// must hold one on this handle.
void DeleteBukkenSideRows(const cDatabase &db, const cRecordset &bukken)
{
    AddDeleteHistory(db, bukken);
    AddBukkenDeleteRecord(db, bukken);
    for (const Side side : {kLatLng, kPriceHistory, kClassChange, kRoadContacts, kExpenses})
        DeleteSideOf(db, bukken, side);
}

void DeleteAccountNumbers(const cDatabase &db, const cRecordset &gyosya)
{
    DeleteOf(db, gyosya, QStringLiteral("DELETE FROM 口座番号マスタ WHERE 業者No=?"), QStringLiteral("業者No"));
}

void DeleteImageRecords(const cDatabase &db, qint32 bukkenNo)
{
    // Inside a caller's transaction this is a savepoint, so the commit here becomes final only
    // with the outer one. If the delete throws, the guard rolls back.
    cTransaction trans(db);
    db.Execute(QStringLiteral("DELETE FROM 画像マスタ WHERE 物件番号=?"), {bukkenNo});
    trans.Commit();
}

qint32 FindTouOfBukken(const cDatabase &db, qint32 bukkenNo, qint32 &touNo)
{
    // Grouped by building and sorted, but only the first row is read: the result is the link count
    // within the lowest building number, not over all buildings. A property linked once to
    // building 3 and once to 5 gives 1 with touNo 3.
    cRecordset rs =
        db.OpenRecordset(QStringLiteral("SELECT COUNT(物件番号) AS 件数,棟番号 FROM 棟物件 WHERE 物件番号=? "
                                        "GROUP BY 棟番号 ORDER BY 棟番号"),
                         {bukkenNo});
    touNo = 0;
    if (rs.Eof())
        return 0;
    const qint32 count = rs.Field(QStringLiteral("件数")).toInt();
    if (count > 0)
        touNo = rs.Field(QStringLiteral("棟番号")).toInt();
    return count;
}

void UnlinkBukkenFromTou(const cDatabase &db, qint32 bukkenNo, qint32 touNo)
{
    db.Execute(QStringLiteral("DELETE FROM 棟物件 WHERE 棟番号=? AND 物件番号=?"), {touNo, bukkenNo});
}

void WriteTouStamp(const cDatabase &db, qint32 touNo, qint16 updateFlag)
{
    // A missing building matches no row.
    db.Execute(QStringLiteral("UPDATE 棟マスタ SET 棟情報更新=?, 更新日時=? WHERE 棟番号=?"),
               {updateFlag, Now(), touNo});
}

// Keys 12 and 7 give [12,7]. An empty list gives [], which json_each turns into no rows, so the
// list functions then change nothing.
QString KeyList(const QList<qint32> &keys)
{
    QStringList out;
    for (qint32 k : keys)
        out << QString::number(k);
    return u'[' + out.join(u',') + u']';
}

// Call this before the B_物件 rows are deleted, as both histories are filled by joining that table.
void AddDeleteHistories(const cDatabase &db, const QString &keyList)
{
    PutHistoryRows(db, QStringLiteral("削除履歴マスタ"), DeleteHistoryColumns(), keyList, Today());
    PutHistoryRows(db, QStringLiteral("物件削除履歴"), {QStringLiteral("物件番号")}, keyList, Now());
}

void DeleteSideRows(const cDatabase &db, const QString &keyList)
{
    // Runs through the same table as the single delete, so a side table added there is emptied
    // here too.
    for (const SideTable &t : kSideTables)
        db.Execute(DeleteFrom(t) + kInKeys, {keyList});
}

void UnlinkFromEveryTou(const cDatabase &db, const QString &keyList, qint16 updateFlag)
{
    // A property two computers put into two buildings leaves both: no building keeps a property that is gone.
    const QString linked = QStringLiteral("SELECT 棟番号 FROM 棟物件 WHERE 物件番号") + kInKeys;
    // Buildings are stamped before the links go, because the subquery finds them through those
    // links; in the other order no building would match. The list is bound last, as its
    // placeholder sits in the subquery at the end.
    db.Execute(QStringLiteral("UPDATE 棟マスタ SET 棟情報更新=?, 更新日時=? WHERE 棟番号 IN (") + linked + u')',
               {updateFlag, Now(), keyList});
    db.Execute(QStringLiteral("DELETE FROM 棟物件 WHERE 物件番号") + kInKeys, {keyList});
}

// If opening or the query fails, the result is 0 and touNo keeps the value it came with; a
// property without a building also gives 0 but sets touNo to 0.
qint32 GetTouOfBukken(qint32 bukkenNo, qint32 &touNo, cDatabase &db)
{
    qint32 count = 0;
    OnHandle(db, [&](const cDatabase &h) { count = FindTouOfBukken(h, bukkenNo, touNo); });
    return count;
}

void RemoveBukkenFromTou(qint32 bukkenNo, qint32 touNo, cDatabase &db)
{
    OnHandle(db, [&](const cDatabase &h) { UnlinkBukkenFromTou(h, bukkenNo, touNo); });
}

void StampTouUpdate(qint32 touNo, qint16 updateFlag, cDatabase &db)
{
    OnHandle(db, [&](const cDatabase &h) { WriteTouStamp(h, touNo, updateFlag); });
}

} // namespace mDbUtilities
