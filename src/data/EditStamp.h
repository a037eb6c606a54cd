#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

class cDatabase;

// The stamp a record changed by the program carries: 編集日 (properties, brokers) as the time stamp of the change
// and, for a property whose published data changed, 物件情報更新 set. Writers of one record stamp it here; a
// statement over many rows takes its value from Text.
namespace EditStamp {
using Columns = QList<std::pair<QString, QVariant>>;
// 編集日's value for a change at a time: "yyyy/MM/dd HH:mm:ss".
QString Text(const QDateTime &at);
// 編集日 of the time and, when marked, 物件情報更新 = 1 (a record set stores it as Yes, -1).
Columns Stamp(const QDateTime &at, bool markUpdated = false);
// The columns given, then the stamp of the time, written on the one row of table whose keyColumn holds key, in
// one statement; the rows written. Table and column names are the program's own; the values go as given.
long Write(const cDatabase &db, const QString &table, const QString &keyColumn, const QVariant &key,
           const Columns &with, const QDateTime &at, bool markUpdated = false);
} // namespace EditStamp
