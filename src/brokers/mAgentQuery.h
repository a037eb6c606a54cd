#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>

// The broker master's list statements: the broker list of each kind tab with its sort, and the pieces the
// property list of a broker is built from. The tab numbers here are the kind tabs counted from 1 (1 元付業者,
// 2 客付業者, 3 オーナー); the tab index counts from 0.
namespace mAgentQuery {

// A broker-list SELECT without ORDER BY with the values it binds.
struct BoundSql
{
    QString sql;
    QVariantList params;
    bool operator==(const BoundSql &) const = default;
};

// The list count query of the 元付業者 tab in the form the broker search starts from: every 業者マスタ column and
// the four class counts, up to (not including) its closing WHERE. roleColumn is 元付業者No or オーナーNo.
QString CountQueryHead(const QString &roleColumn);
// The list SELECT of a kind tab index (0 元付業者, 1 客付業者, 2 オーナー).
QString TabSelect(int tab);
// The same narrowed to one broker.
BoundSql OneBrokerOfTab(int tab, qint32 gyosyaNo);
// The broker's own row, as the list shows it when the window opens on one broker.
BoundSql BrokerRow(qint32 gyosyaNo);
// Narrows a list statement to one broker (the window opened for one broker).
BoundSql NarrowToBroker(const BoundSql &list, qint32 gyosyaNo);
// The COUNT(*) of a broker-list SELECT, with the same values bound. The class counts join at most one row to a
// broker, so a count query whose condition names none of them counts 業者マスタ alone, without grouping the
// properties; any other statement is counted as it stands.
QString CountSql(const QString &listSql);

// The bracketed derived tables "[SELECT …]. AS" become "(SELECT …) AS" and the own-company test "自社=True"
// becomes "自社<>0"; the rest stays as given.
QString ToSqlite(const QString &text);

// The sort keys of the broker list: the items completed with 業者No (on the 客付業者 tab, which has no count
// columns, a class count alone sorts by 業者No). Items that are not columns of the broker list are left out.
QStringList SortKeys(const QString &items, int tabNumber);
// " ORDER BY k1 ASC,k2 ASC" with the order given ("ASC" when empty; anything but DESC sorts ascending).
QString OrderBy(const QString &items, const QString &order, int tabNumber);
// The columns a broker-list statement may be sorted by: 業者マスタ's and the four class counts.
const QStringList &ListColumns();

// Looks for the first occurrence of word; when found, before and after get the text around it and true comes
// back; otherwise both stay as they were.
bool SplitAtWord(const QString &text, const QString &word, QString &before, QString &after);

// A property query as the search hands it back, parted at the first " ORDER BY" and, before it, at the first
// " WHERE".
struct QueryParts
{
    QString select;
    QString condition;
    QString order;
};
QueryParts SplitPropertyQuery(const QString &sql);

// The property query with the own-company condition taken out (with its AND or WHERE) and, when on, appended
// again at the end. The result is trimmed.
QString WithOwnCompany(const QString &query, bool on);

// The condition on the broker of a kind tab index: the properties it owns (2), else those it holds as 元付業者.
QString BrokerCondition(int tab, qint32 gyosyaNo);
// The property list statement narrowed by condition: joined by AND when it has a WHERE, else by WHERE.
QString WithCondition(const QString &base, const QString &condition);
// The property list statement sorted by order (only its result columns and ASC or DESC pass), by 物件番号 when
// order is empty or nothing of it passes.
QString WithOrder(const QString &base, const QString &order);
// The broker's property list read from the list statement source (its columns fields), with 種別 and 物件分類
// shown as names; an empty statement when fields lacks either of them or names a column twice.
BoundSql PropertyListSelect(const QString &source, const QStringList &fields);

// The class name of a 物件分類 value: 通常, 商談中, 成約, 売止め, else その他.
QString GetBukkenBunruiName(const QVariant &value);

// The rows a release on the selection column toggles: from the anchor row to the release row, both included,
// never above row 1. A release below the last row (row -1) toggles nothing.
struct RowRange
{
    int from = 0;
    int to = -1;
};
RowRange ToggleRange(int anchor, int releaseRow);
} // namespace mAgentQuery

// The broker list query in force and the recipient of a single mail. One object, program-wide: the broker master
// and the broker search hold it (and the data deletion's broker list runs the same query).
struct cAgentListState
{
    mAgentQuery::BoundSql gGyosyaListSQL;
    QString gGyosyaSortItems;
    QString gGyosyaSortOrder;
    // The recipient of a single mail.
    QString gMailToAddress;
    QString gMailToName;
};
cAgentListState &AgentListState();
