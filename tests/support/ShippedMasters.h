#pragma once
#include "data/cDatabase.h"

namespace TestSupport {
// Empties the lists a new database ships with (the selectable lists, layout names, special selections and
// features), for tests that lay out lists of their own and count on their positions.
inline void ClearShippedMasters(const cDatabase &db)
{
    for (const char *table : {"ランクマスタ", "B_間取マスタ", "特選マスタ", "特色マスタ"})
        db.Execute(QStringLiteral("DELETE FROM ") + QString::fromUtf8(table));
}
} // namespace TestSupport
