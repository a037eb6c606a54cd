#pragma once
#include <QString>

namespace Schema {
struct ColumnDef;
}

// The columns of the property list query: every column of B_物件 and the expense, road, broker and owner columns
// it joins in. Import rules and headers name columns of this list; a name that is none of them never reaches SQL.
namespace PropertyListColumns {
// The catalogue entry of a column of the list (a joined one as its own source column's type); nullptr when none.
const Schema::ColumnDef *Find(const QString &column);
// Whether the column is one the list joins in rather than one of B_物件.
bool IsJoined(const QString &column);
} // namespace PropertyListColumns
