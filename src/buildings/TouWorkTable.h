#pragma once
#include <QList>
#include <QSet>
#include <QString>
#include <QTime>
#include <QVariant>

class cDatabase;
class cSQLStringX;

// The member work table of one building window: a TEMP table of the program's connection, so it never reaches
// the database file, no other program instance sees it, and it goes with the connection at the latest.
namespace TouWork {
// "棟マスタワーク_" + the computer name without the 26 characters a table name must not carry.
QString MakeWorkTablePrefix(const QString &computerName);
// The prefix + "hhmmss".
QString WorkTableName(const QString &prefix, const QTime &time);
// Drops this connection's TEMP table of that name and its leftovers (prefix + six digits); errors are ignored.
void DropWorkTables(cDatabase &db, const QString &tableName, const QString &prefix);
// Creates the empty work table: the columns of the list's base SELECT, then 選択フラグ and 削除フラグ (0).
void MakeDmyTable(cDatabase &db, const QString &tableName);
// Replaces the rows by the members of the building (none for 0).
void RefillMembers(cDatabase &db, const QString &tableName, qint32 touNo);
// Every row of the work table, excluded members and hidden classes too.
QString AllRowsQuery(const QString &tableName);
// The member list's statement: the work table (without excluded rows when asked), narrowed by the builder's kind
// and class filter; the builder's Query holds it afterwards.
QString MemberQuery(cSQLStringX &sql, const QString &tableName, bool withoutExcluded);
// query + " ORDER BY " + the sort keys (物件番号 added), each with the direction; a query that already holds
// "ORDER BY" stays as it is. The keys and the direction come from the settings file: only result columns of query
// and ASC or DESC are taken (SortOrderCheck::Terms), the rest left out with a WARN line.
QString WithMemberOrder(cDatabase &db, const QString &query, const QString &items, const QString &order);
// The class filter index of a class ribbon (0 通常, 1 通常以外, 2 全て).
int FilterIndexOfRibbon(int ribbon);
// Whether pressing the ribbon changes the filter in force.
bool RibbonChangesFilter(int ribbon, int filterIndex);
// 選択フラグ of one member, and the ticked members among those not excluded.
void SetSelectFlag(cDatabase &db, const QString &tableName, qint64 bukkenNo, int flag);
QSet<qint64> ListedSelection(cDatabase &db, const QString &tableName);
// The property as it is now: found, and its kind.
struct BukkenStatus
{
    bool found = false;
    int syubetu = 0;
};
BukkenStatus ReadBukkenStatus(cDatabase &db, qint64 bukkenNo);
// The property's 種別 as the property list's source shows it; null when the source does not hold it.
QVariant ListedKind(cDatabase &db, qint64 bukkenNo);
// Puts the property into the list: a new row from B_物件 (flags 0), or its row included again (削除フラグ 0, and
// 選択フラグ 0 too when clearSelect).
void IncludeMember(cDatabase &db, const QString &tableName, qint64 bukkenNo, bool clearSelect);
// The ticked members, and the exclusion of one (its tick cleared).
QList<qint64> SelectedMembers(cDatabase &db, const QString &tableName);
void ExcludeMember(cDatabase &db, const QString &tableName, qint64 bukkenNo);
// The member's row taken again from B_物件 (flags 0), or left out when it has gone or changed its kind.
void ReplaceMember(cDatabase &db, const QString &tableName, qint64 bukkenNo, int kind);
// The selectable names of each member row (種目, バス停種別, 建物構造, 土地権利) taken again from its property, after
// a list of names was edited; a row whose property has gone keeps them. The flags are not touched.
void TakeListNames(cDatabase &db, const QString &tableName);
} // namespace TouWork
