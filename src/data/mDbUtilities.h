#pragma once
#include <QDate>
#include <QtGlobal>

class cDatabase;
class cRecordset;

// Keeps a property's side tables in step with its B_物件 row when it is saved, deleted or moved out of a building.
// Every handle shares the one connection, so the writers that open their own handle still write inside the
// caller's transaction and are committed or rolled back with it.
namespace mDbUtilities {

// A new 物件分類変更履歴 row (today's date). True means failure: the error was shown and nothing was written.
bool AddClassChangeHistory(qint32 bukkenNo, qint32 newClass);
// A new 価格履歴マスタ row (単位 "円" for attribute 1, "万円" for 2, else ""). True means failure, as above.
bool AddPriceHistory(qint32 bukkenNo, qint32 attribute, double amountBefore, double amount, bool hpPublish);
// The same two rows on the caller's handle, for a writer that fails as a whole: a failure raises, nothing shown.
void WriteClassChangeHistory(const cDatabase &db, qint32 bukkenNo, qint32 newClass);
// The same row dated by the caller, who read the clock once for the whole record.
void WriteClassChangeHistory(const cDatabase &db, qint32 bukkenNo, qint32 newClass, const QDate &day);
void WritePriceHistory(const cDatabase &db, qint32 bukkenNo, qint32 attribute, double amountBefore, double amount,
                       bool hpPublish);
// 価格履歴マスタ rows of a property and attribute; 0 after an error, which is shown.
qint32 CountPriceHistory(qint32 bukkenNo, qint16 attribute);

// The one 削除履歴マスタ row of the property on the record's current row (lines, stations, 特選コード, 種別 and
// today's date), added or overwritten; the one 物件削除履歴 row with the date and time. Failures reach the caller.
void AddDeleteHistory(const cDatabase &db, const cRecordset &bukken);
void AddBukkenDeleteRecord(const cDatabase &db, const cRecordset &bukken);

// The property's rows of one side table (the broker's accounts for DeleteAccountNumbers); nothing when the record
// is at its end. A statement that fails (a lock held past the busy timeout included) raises to the caller, whose
// transaction then rolls back: no row is passed over.
void DeleteLatLng(const cDatabase &db, const cRecordset &bukken);
void DeletePriceHistory(const cDatabase &db, const cRecordset &bukken);
void DeleteRoadContacts(const cDatabase &db, const cRecordset &bukken);
void DeleteExpenses(const cDatabase &db, const cRecordset &bukken);
void DeleteClassChangeHistory(const cDatabase &db, const cRecordset &bukken);
void DeleteAccountNumbers(const cDatabase &db, const cRecordset &gyosya);
// What a property's delete removes and adds beside its B_物件 row, for the property on the record's current row: its
// two history rows (AddDeleteHistory, AddBukkenDeleteRecord) and its rows of the five side tables above. Failures
// reach the caller, whose transaction then rolls back.
void DeleteBukkenSideRows(const cDatabase &db, const cRecordset &bukken);
// The property's 画像マスタ rows in a transaction of its own (a savepoint inside the caller's). On failure it
// rolls that back and raises to the caller.
void DeleteImageRecords(const cDatabase &db, qint32 bukkenNo);

// The building (棟物件) the property belongs to: the count of its first link, with its 棟番号 in touNo (0 when
// there is none). An unopened db makes the call use a handle of its own and leaves db unopened. Errors are shown;
// the count read so far is returned.
qint32 GetTouOfBukken(qint32 bukkenNo, qint32 &touNo, cDatabase &db);
// Removes the property's link to the building. Errors are shown.
void RemoveBukkenFromTou(qint32 bukkenNo, qint32 touNo, cDatabase &db);
// Sets 棟情報更新 and 更新日時 (now) of an existing 棟マスタ row; a missing building changes nothing. Errors are
// shown.
void StampTouUpdate(qint32 touNo, qint16 updateFlag, cDatabase &db);
// The same three on the caller's handle, for a writer that fails as a whole: a failure raises, nothing shown.
qint32 FindTouOfBukken(const cDatabase &db, qint32 bukkenNo, qint32 &touNo);
void UnlinkBukkenFromTou(const cDatabase &db, qint32 bukkenNo, qint32 touNo);
void WriteTouStamp(const cDatabase &db, qint32 touNo, qint16 updateFlag);

// The same steps for several stored properties at once, each statement over all of them ("[1,2,3]", a JSON array
// of 物件番号 in the order the properties come): their history rows (added in that order, one date for all),
// their rows of the five side tables, and their links to every building they are in with those buildings' stamps.
// Failures raise to the caller.
QString KeyList(const QList<qint32> &keys);
void AddDeleteHistories(const cDatabase &db, const QString &keyList);
void DeleteSideRows(const cDatabase &db, const QString &keyList);
void UnlinkFromEveryTou(const cDatabase &db, const QString &keyList, qint16 updateFlag);

} // namespace mDbUtilities
