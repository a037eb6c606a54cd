#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <array>

class cDatabase;
class cSQLStringX;

// The duplicate check of the property master: which stored properties of a kind agree with the scratch row (the
// property under edit) in the chosen fields. The condition is kept as text with ? and its values apart, so the
// list's class filters and sorts rebuild the statement around it and never cut a value out of text.
namespace mOverlapQuery {
struct Condition
{
    // Empty, or " WHERE " and the conditions joined by " AND ", each value a ?.
    QString where;
    QVariantList params;
};

// One chosen field as the report list shows it.
struct ReportItem
{
    QString Name;       // the field key, also the column read
    QString Tag;        // its caption
    QVariant Value;     // the value compared (text, number or flag); empty text when not read
    bool Flags = false; // it gave a condition
};

// The caption of a field in the report: 沿線 and 駅名 the office's railway words, 建物面積 and 地上階 of kind 1
// 専有面積 and 所在階, any other key itself.
QString OverlapItemCaption(const QString &key, int kind);

// The SELECT of the scratch row in the list's shape: the base list over this connection's TEMP scratch row of
// 重複チェックリスト and its TEMP road and cost rows.
QString ScratchQuery(const cSQLStringX &sql);

// Builds the condition from the scratch row and the keys ("|"-joined, in slot order) for the kind, its last term
// the exclusion of the row's own number. False when there is no scratch row or no key: condition and items are
// then left as they came.
bool MakeOverlapWhere(const cDatabase &db, const cSQLStringX &sql, int kind, const QString &keys, Condition &condition,
                      QList<ReportItem> &items);

// The list's statement with its ORDER BY: the base list followed by the condition, narrowed by the builder to
// its kind (Syubetu) and class filter (SourceIndex), sorted by its items. Also the builder's Query.
QString ListQuery(cSQLStringX &sql, const Condition &condition);

// Properties per class 通常, 商談中, 成約, 売止め among those the condition finds in the kind, every class
// counted whatever the list's filter, from one grouped query.
std::array<long, 4> ClassCounts(const cDatabase &db, const cSQLStringX &sql, const Condition &condition, int kind);
// "重複件数 < 通常 2 ： 売止め 1 ： 商談中 4 ： 成約 3 >".
QString CountsText(const std::array<long, 4> &counts);

// The long text columns a header click never sorts by.
bool RefusesSort(const QString &key);
} // namespace mOverlapQuery
