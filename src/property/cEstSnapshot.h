#pragma once
#include <QList>
#include <QString>
#include <QVariant>

class cRecordset;

// The stored values of a property, one named value per column of the property query and seven per pair of
// road-contact and other-cost rows, for the modified check. Values are texts, numbers (double), Booleans or Null.
struct cEstSnapshotItem
{
    QString Name;
    QVariant Value;
};
using cEstSnapshot = QList<cEstSnapshotItem>;

namespace cEstSnapshotBuilder {
// One item per column of the record set (which need hold no row), then the 28 row items; every value "".
void BuildSnapshotItems(cEstSnapshot &items, const cRecordset &columns);
// Fills the values from the stored row and its eight side rows (road 0-3, cost 0-3), or with a new property's
// values when property is null. defaultKumiai is the 管理組合 a new property starts with. Database errors raise.
void ReadStoredValues(cEstSnapshot &items, const cRecordset *property, const cRecordset *const roads[4],
                      const cRecordset *const costs[4], const QString &defaultKumiai);
} // namespace cEstSnapshotBuilder
