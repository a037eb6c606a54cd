#pragma once
#include "core/SysFile.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>

// The list printing window's statements and rules that need no window: the property and broker list queries, the
// list-kind codes, the sort recorded by a header click, the marked-row limits and the report title rules.
namespace mListQueries {

// The list kinds as the window reports them: 0 物件一覧, 1 抜取表, 2 業者別一覧, 6 元付業者一覧, 7 客付業者一覧.
// The ribbon index is 0, 1, 2 or 6; listing tells which broker ribbon is down.
int FormatIndex(int ribbonIndex, bool listing);
bool IsPropertyKind(int code);
// The caption of a list-kind ribbon: "物件一覧", "抜取表", "業者別一覧", "業者一覧".
QString RibbonCaption(int ribbonIndex);

// The base statement key of the kind combo: "lst0" for 全て (5), a kind below 3 or none (-1), "lst1" otherwise.
QString BaseKey(int comboIndex);
// The list statement of kind index k (0-4: one kind, 5: every kind), always of 物件分類 0.
QString KindQuery(const QString &base, int k);
// Every entry gets its kind's statement (binding no value), the default sort columns and ASC.
void ResetBukkenQueries(std::array<MastSortSetting, 6> &settings, const QString &base);
inline const char *kDefaultBukkenItems = "沿線番号,駅番号,価格,バス,徒歩,物件番号";

// The broker list of listing brokers (with the four class counts) or of client brokers, in SQLite's form, with
// its default sort.
MastSortSetting AgentListQuery(bool listing);

// A list statement as the grid runs it: the SELECT, its bound values and the sort terms. The sort columns are
// the merged items (the default key appended when missing) that are result columns of the statement; directions
// other than DESC sort ascending. A statement that already holds "ORDER BY" keeps its own terms, each with its own
// direction, and adds none; a term that is not a plain result column with ASC or DESC is left out.
struct ListStatement
{
    QString source;
    QVariantList params;
    QStringList fields;
    bool descending = false;
    // The direction of each field when the statement brought its own order; empty: every field by descending.
    QList<bool> directions;
    bool Descending(qsizetype field) const { return field < directions.size() ? directions[field] : descending; }
    // source + " ORDER BY " + each field with its direction, quoted; the source alone without fields.
    QString Ordered() const;
};
// Raises when the statement does not run.
ListStatement BuildListStatement(const QString &sql, const QVariantList &params, const QString &items,
                                 const QString &order, const QString &defaultKey);

// The key a header click records, or an empty text for a column that records nothing.
QString HeaderSortKey(bool brokerList, const QString &header, const QString &key, const QString &trainName,
                      const QString &stationName);
// A header click's rule on the entry: another key starts ASC; the same key flips, unless the direction recorded
// last differs from the entry's, which starts ASC again. lastKey and lastOrder are the window's memory.
void RecordHeaderSort(MastSortSetting &entry, const QString &key, QString &lastKey, QString &lastOrder);

// Rows per extraction page: 25 on Ａ４ (paper index 0), 32 otherwise.
int RowsPerPage(int paperIndex);
// The number of marked rows a list of this code counts: the pages (a text, 0 when empty) times the rows per page
// for 抜取表; 0 (no limit) for every other list.
long MarkLimit(int code, const QString &pagesText, int paperIndex);
// The marked rows counted: every one, or no more than the limit when it is above 0.
long LimitedCount(long marked, long limit);

// "tmpdbwk_" and the computer name without the characters a table name may not hold.
QString MakeWorkTablePrefix(const QString &computerName);
// The work table of a run at the time given ("hh:mm:ss").
QString WorkTableName(const QString &prefix, const QString &time);

// The title box after a change: "|", "'" and "[" removed; a text of 65 bytes or more in CP932 cut to its first 32
// characters.
QString CleanTitle(const QString &text);
// Whether a key press is refused: the title already takes 65 bytes or more.
bool TitleFull(const QString &text);
// The report title: the typed one when not blank, else the ribbon's caption, "物件一覧 (<kind>)" for the property
// list (empty without a kind text).
QString ReportTitle(const QString &typed, const QString &caption, const QString &kindText);
// The title history kind of a list code: 1 for the property lists, 4 listing brokers, 5 client brokers.
int HistoryKind(int code);
} // namespace mListQueries

// The values each entry's Query of gMastSortSettings binds (a search's conditions), by the same index.
extern std::array<QVariantList, 6> gMastSortParams;
// The broker list's query in force: built by the list printing window, changed by a header click and by the broker
// search when it returns.
extern MastSortSetting gAgentListQuery;
// The values gAgentListQuery's Query binds (the broker search's conditions).
extern QVariantList gAgentListParams;
