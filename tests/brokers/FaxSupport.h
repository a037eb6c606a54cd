#pragma once
// A property as the FAX field texts read it: one B_物件 row with its four expense and four road rows, read
// through the property list query.
#include "data/cDatabase.h"
#include "data/cRecordset.h"

#include <QHash>
#include <QString>
#include <QVariant>

namespace FaxSupport {
using Columns = QList<std::pair<QString, QVariant>>;

// Inserts property number with the given B_物件 columns; expenses and roads give the rows' columns by the
// query's side (1 to 4) as "諸費用名", "諸費用額", "方向", "幅員", "種別", "位置指定", "接面".
void AddProperty(const cDatabase &db, qint32 number, const Columns &columns, const QHash<int, Columns> &expenses = {},
                 const QHash<int, Columns> &roads = {});
// The property list query's row of that number.
cRecordset OpenProperty(const cDatabase &db, qint32 number);
} // namespace FaxSupport
