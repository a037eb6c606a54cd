#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <utility>

class cDatabase;

// The stamp of a changed record: its 編集日 and, for a property whose published data changed, the 物件情報更新 flag.
namespace EstEditStamp {
using Columns = QList<std::pair<QString, QVariant>>;
// 編集日 as the time stamp "yyyy/MM/dd hh:mm:ss" of now and, when marked, 物件情報更新 = 1.
Columns Stamp(const QDateTime &now, bool markUpdated = false);
// The stamp of now written on the property's B_物件 row in one statement, after the other columns given; the rows
// written.
long Write(cDatabase &db, qint64 bukkenNo, const Columns &with = {}, bool markUpdated = false);
} // namespace EstEditStamp
