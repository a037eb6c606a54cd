#pragma once
#include <QString>
#include <QStringView>

struct sqlite3;

// The collation text columns name for the Japanese sort order.
inline constexpr const char *kJapaneseCollation = "JAPANESE";

// SQL functions and the collation our SQL needs beyond SQLite's own, registered on every connection:
//   FORMAT(dateText, pattern)  dates stored as text, formatted with yyyy yy mm m dd d hh h nn n ss s
//   FIX(x)                     x truncated toward zero
//   POWER(x, y)                x to the power y (our SQL writes ^ this way)
//   NOW()                      the program clock as "yyyy/mm/dd hh:mm:ss"
//   JETLIKE(value, pattern)    matching with * ? # [list] [!list], regardless of case
// Every function gives Null for a Null argument.
namespace SqlFunctions {
void Register(sqlite3 *db);

bool JetLike(const QString &value, const QString &pattern);
// The text unchanged when it is not a date.
QString FormatDateText(const QString &value, const QString &pattern);
// The JAPANESE collation: <0, 0, >0.
int JapaneseCompare(QStringView a, QStringView b);
} // namespace SqlFunctions
