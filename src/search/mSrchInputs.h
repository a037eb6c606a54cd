#pragma once
#include <QString>
#include <QStringList>

class cSrchFormState;

// The checks of the search window's inputs, without the widgets: each shows its own message and answers whether
// the input is taken.
namespace mSrchInputs {
// The date triples of 確認日, 登録日 and 編集日 (tabs 1 and 2 only) and 変更日 (every tab): a month or day without
// its year, or a day without its month, is refused with its message under "物件情報検索".
bool CheckDateTriples(const cSrchFormState &form);

// The drop-down editor's year box: a western year or an era year (S, H, R and its number, either case). A
// built-year box takes the era year ("H01"), a date-year box the western year ("2021"). An era number outside
// its era (H32, S64, H00, R00) is refused as not a date.
bool CheckYear(QString &text, bool builtYear);
// Month and day boxes: above max refused, else written with two digits ("7" -> "07"; empty stays empty).
bool CheckMonthDay(QString &text, int max);

// The code quick list's input after a change: | ' [ removed; while lists are keyed by 物件番号 only the leading
// number is kept ("3a5" -> "3", "0" -> "").
QString FilterQuickCode(const QString &text, int bCodeMode);
// Adds the typed text to a quick list: refused at 30 entries and for an entry already there (letter case aside).
// False when nothing was added.
bool AddQuick(QStringList &list, const QString &text);
} // namespace mSrchInputs
