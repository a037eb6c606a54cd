#pragma once
#include <QString>
#include <QStringList>

// The fields the duplicate-rule editor offers, and the list it stores from the chosen ones.
namespace mRuleFields {
// What the REINS import's rule offers for a kind (0-4) from the keys of its list, from the second column on; the
// railway keys by the REINS area.
QStringList FromReinsKeys(const QStringList &keys, int kind, int reinsArea, const QString &trainName,
                          const QString &stationName);
// What the CSV import's rule offers from the columns of its source: the property list (broker false, with the
// kind) or 業者マスタ.
QStringList FromTableColumns(const QStringList &columns, bool broker, int kind, const QString &trainName,
                             const QString &stationName, int walkMode, int bCodeMode);

struct StoredList
{
    QString items;
    bool repeats = false;
};
// The chosen names in order as stored: a repeat (empty ones included) left out, the captions stored by their
// names for a property rule, no empty piece.
StoredList BuildStored(const QStringList &chosen, bool broker, const QString &trainName, const QString &stationName);
} // namespace mRuleFields
