#pragma once
#include "buildings/cTouForm.h"

#include <QHash>
#include <QStringList>
#include <QVariant>

class cDatabase;

// The building master's reads of a stored row: the building record and a member row of the work table.
namespace TouLoad {
// One row of a statement, kept once its recordset is closed; a column it lacks raises 3265.
struct StoredRow
{
    QHash<QString, QVariant> values;
    QStringList columns;
    TouRow Row() const;
};
// The building's 棟マスタ row; false when there is none.
bool ReadTou(cDatabase &db, qint64 touNo, StoredRow &out);
// Whether the building's 棟マスタ row is there.
bool TouExists(cDatabase &db, qint64 touNo);
// The member's row of the work table; false when there is none.
bool ReadMember(cDatabase &db, const QString &workTable, qint64 bukkenNo, StoredRow &out);
} // namespace TouLoad
