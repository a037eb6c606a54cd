#pragma once
#include "data/EditStamp.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class cDatabase;

// The stamp of a changed property: its 編集日 and, when its published data changed, the 物件情報更新 flag and the
// flag of the building it belongs to.
namespace EstEditStamp {
using Columns = EditStamp::Columns;
// 編集日 as the time stamp "yyyy/MM/dd hh:mm:ss" of now and, when marked, 物件情報更新 = 1.
Columns Stamp(const QDateTime &now, bool markUpdated = false);
// The stamp of now written on the property's B_物件 row in one statement, after the other columns given; the rows
// written.
long Write(cDatabase &db, qint64 bukkenNo, const Columns &with = {}, bool markUpdated = false);
// The property's stored 編集日 as it stands; none when the property is not stored.
std::optional<QString> Stored(cDatabase &db, qint64 bukkenNo);
// Marks the building the property belongs to updated (棟情報更新 = 1, 更新日時 now); nothing when it belongs to
// none. Errors are shown.
void MarkBuilding(qint32 bukkenNo);
// A picture of the property changed: the stamp of now on its stored row and, when marked, on its building too.
// The time stamped; none when the property is not stored (nothing is written then).
std::optional<QDateTime> PictureChanged(qint32 bukkenNo, bool markUpdated);
} // namespace EstEditStamp
