#pragma once
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>

class cDatabase;
class cRecordset;
class cRowStamp;

// The FAX layout patterns of the sheet kinds (区分 0 listing brokers, 1 buyer-side brokers, 3 owners): the
// office's own in 業者FAXリスト, one factory layout per kind in 業者FAXマスタ. The four item lists are stored
// joined with "|" and read back in parallel. Every statement binds its values.
namespace mFaxPatterns {
inline constexpr const char *kPatternTable = "業者FAXリスト";
inline constexpr const char *kFactoryTable = "業者FAXマスタ";

struct FaxPattern
{
    qint16 kind = 0;
    qint32 pattern = 0; // 0: none yet; SavePattern gives out the next number
    QString name;
    bool isDefault = false;
    QString titleFont;
    QString titleFontSize; // as typed, "10.5"
    QString bukkenFont;
    QString bukkenFontSize;
    // Parallel: entry i of each describes the i-th column of the sheet's property table.
    QStringList items;     // print-field names
    QStringList names;     // headings
    QStringList positions; // "左寄せ", "中央寄せ", "右寄せ"
    QStringList widths;    // whole millimetres
};

// The pattern list of a kind, for a list window's source.
struct ListSource
{
    QString sql;
    QVariantList params;
};
ListSource PatternListSource(qint16 kind);

// "|" lists: an empty text is no items.
QStringList SplitList(const QString &text);
QString JoinList(const QStringList &items);

// Blanks every item whose name drop accepts, with its entries in the other three lists, then keeps the entries
// whose item name is not empty, in order. Raises 9 when one of the other lists is shorter than the item list.
void DropItems(QStringList &items, QStringList &positions, QStringList &widths, QStringList &names,
               const std::function<bool(const QString &)> &drop);

// A row of either table as stored, numbers read by their leading number.
FaxPattern ReadRow(const cRecordset &rs);

enum class Source {
    Default, // the kind's default pattern
    One,     // the pattern of that number
    Factory  // the kind's factory layout
};
// The row for the editor, without 物件コード while properties are keyed by 物件番号 and without バス and 徒歩 while
// the office hides walking times; nothing when there is no such row.
std::optional<FaxPattern> LoadPattern(const cDatabase &db, Source source, qint16 kind, qint32 pattern = 0);

// Highest pattern of the kind plus one; 1 for a kind without patterns.
qint32 NextPatternNo(const cDatabase &db, qint16 kind);
// Stores the pattern under its number, or under the next free number when it has none, and returns that number.
// A default pattern takes the flag from the kind's other rows. Runs as one transaction: the number stays ours
// until the row is in, and a failed save leaves the rows as they were. Headings and names lose "|", "'" and "[";
// a field shown under the office's railway captions is stored as "沿線" or "駅名".
// With read (the row as the editor loaded it, kept by KeepRow), a pattern whose stored row is no longer the one read
// (another computer saved or deleted it since) is left as it is: changed is set and nothing is written. read then
// holds the row as written.
qint32 SavePattern(const cDatabase &db, const FaxPattern &pattern, cRowStamp *read = nullptr, bool *changed = nullptr);
// Keeps the stored row of a pattern in read, in place of any row kept before.
void KeepRow(const cDatabase &db, qint16 kind, qint32 pattern, cRowStamp &read);
void DeletePattern(const cDatabase &db, qint16 kind, qint32 pattern);

// The stored name of a field shown under the office's captions, and back; without a caption the field shows
// under its own name.
QString StoredFieldName(const QString &shown);
QString ShownFieldName(const QString &stored);
} // namespace mFaxPatterns
