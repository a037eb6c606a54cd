#pragma once
#include "data/SuggestionPages.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

// The arithmetic and the checks behind the property master's field editors, without widgets: the tsubo
// conversions, the price per tsubo and the yield, the amount forms, and the shared drop-down editor's choices and
// its year and month checks.
namespace EstFieldRules {

// 0.3025 tsubo per square metre, held in single precision as the stored values were computed with it.
double TsuboFactor();

// The shortest decimal text of a number: no separators, at most 15 significant digits, no trailing zeros, never
// an exponent.
QString PlainText(double value);
// The value cut towards zero at n decimals (through the shared four-decimal fixed-point step).
double Cut(double value, int n);

// The plain text a focused amount box shows; an empty text stays empty.
QString PlainNumberForm(const QString &text);
// "General Number": a number loses its separators, any other text stays as it is; empty stays empty.
QString GeneralNumberForm(const QString &text);
// Amounts in 万円 once the box is left: cut to 4 decimals, "###,##0" or "###,##0.####"; empty stays empty.
QString AmountForm(const QString &text);
// Whole yen with separators ("###,##0"); empty stays empty.
QString YenForm(const QString &text);

// The price per tsubo of a price and an area text. Returns false when the box is to keep its text (a price or an
// area of 0); text is then left alone. An empty price or area gives an empty text.
bool TuboTanka(const QString &price, const QString &area, QString &text);
// The yield in percent of the annual income and the price, with the same rules.
bool Rimawari(const QString &income, const QString &price, QString &text);
// The tsubo caption beside an area box: "(30.25坪)"; "(0.00坪)" for an empty text.
QString TsuboCaption(const QString &area);
// True when the area text is a tsubo entry (holds an upper-case T).
bool IsTsuboEntry(const QString &area);
// The square metres of a tsubo entry ("10T" gives "33.0578501974736"); not cut.
QString TsuboEntryToArea(const QString &area);
// The tip of the annual income's caption.
QString MonthlyIncomeTip(const QString &income);

// What the shared drop-down editor offers over a box.
struct DropChoices
{
    bool known = false;      // the box is served by the drop-down editor
    QStringList items;       // fixed entries after the empty first one
    int rankList = -1;       // a selectable-name list of ランクマスタ (切替フラグ) instead of fixed entries
    int limit = 0;           // typing limit in bytes, 0 none
    double widthFactor = 1.; // the dropped list's width as a multiple of the box's
};
// The choices of a box (array elements by their names, "txtHeyasuu(0)") for the kind and the current year.
DropChoices Choices(const QString &box, int kind, int thisYear);
// Every box the drop-down editor serves.
const QStringList &DropDownBoxes();
bool IsYearBox(const QString &box);
bool IsMonthBox(const QString &box);
// The text a year box keeps of a picked entry: the part before the first blank when it holds "|".
QString YearEntryValue(const QString &text);

// The result of a check of the drop-down editor.
struct Check
{
    bool ok = true;
    QString value; // what the drop-down then holds
    QString message;
    QString title;
    int style = 0;
};
// The year check of txtHikiY, txtLimitY (the four-digit western year) and txtTikuY (the era year text).
Check CheckYear(const QString &box, const QString &text);
// The month check: above 12 is refused, else two digits; empty stays empty.
Check CheckMonth(const QString &text);

// The check of the header's date boxes (確認日, 確認予定日, 登録日): empty passes; the date, western or of an era
// (S, H, R), is shown "yy/mm/dd".
Check CheckDateBox(const QString &text);
// The class question for class index 0-3 (通常, 商談中, 成約, 売止め).
QString ClassQuestion(int index);

// The query of a suggestion list below 物件名 (column 物件名, with its reading) or 住所1: the distinct stored
// values that contain the typed text, matched literally (the text is bound, LIKE's wildcards escaped).
struct ListQuery
{
    QString sql;
    QVariantList params;
};
ListQuery AutoCompleteQuery(const QString &column, const QString &typed);
// The same values as pages (a name with several readings by its reading).
SuggestionPages::Source AutoCompleteSource(const QString &column, const QString &typed);
// The suggestion list read from the main database: AutoCompleteQuery for the text, the rows whose value is not
// empty with the value (and, for 物件名, its reading). With budgetMs above 0 a query still running after that long
// is stopped and nothing is read, so typing never waits for a sort of the whole table.
struct Suggestions
{
    bool complete = true; // false when the budget stopped the query
    bool none = true;     // the query returned no row
    QList<QStringList> rows;
};
Suggestions ReadSuggestions(const QString &column, const QString &typed, int budgetMs = 0);
// One page of the list after the cursor (at most limit rows), moving the cursor; budgetMs as for ReadSuggestions.
Suggestions ReadSuggestionPage(const QString &column, const QString &typed, SuggestionPages::Cursor &cursor, int limit,
                               int budgetMs = 0);
// What one change of a box may spend on its suggestion query; over it the list waits for a pause in typing.
constexpr int kSuggestBudgetMs = 40;
constexpr int kSuggestPauseMs = 400;

// The reading the input method reports (hiragana or katakana) as ﾌﾘｶﾞﾅ holds it: half-width katakana.
QString ReadingToFurigana(const QString &reading);
// ﾌﾘｶﾞﾅ with the reading appended, when the whole fits the byte limit (code page 932); else the text unchanged.
QString AppendFurigana(const QString &furigana, const QString &reading, int limitBytes);
// Whether the name box's own key steps (its suggestion list, its reading) take a key: not Tab, Clear, Enter, the
// modifier, pause and lock keys, Space, the page, end, home, Left, Up and Right keys, Select, Print, Execute,
// Print Screen, Insert, Help, Num Lock and the function keys.
bool NameBoxHandlesKey(int qtKey);
// 郵便番号 once left: a trailing hyphen dropped, then the first remaining hyphen removed ("100-" gives "100",
// "100-0001" gives "1000001").
QString PostalLeave(const QString &code);

} // namespace EstFieldRules
