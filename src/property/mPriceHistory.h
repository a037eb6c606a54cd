#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// 価格履歴マスタ as the price-change history dialog keeps it: the rows of one property and price attribute
// (2 price in 万円, 1 rent in 円), newest first, and the steps that add, change and delete one. Every step opens
// its own handle on the main database; a database failure raises TvError.
namespace mPriceHistory {

struct Row
{
    qint32 id = 0;
    QString date; // "yyyy/mm/dd"
    qint32 bukkenNo = 0;
    qint32 attribute = 0;
    double before = 0.;
    double after = 0.;
    QString unit;
    bool hp = false;
    QString comment;
    bool operator==(const Row &) const = default;
};

// The unit and the word of an attribute: "万円"/"価格" for 2, "円"/"賃料" for 1; false for any other.
bool AttributeWords(qint32 attribute, QString &unit, QString &word);
// The number a price box holds: thousands separators allowed; an empty or non-numeric text gives 0.
double PriceValue(const QString &text);
// A price as the list and the boxes show it ("###,##0" or "###,##0.####"); 0 shows "0".
QString PriceText(double value);

// The rows of the property and attribute by 日付, newest first (a later row of the same day first).
QList<Row> Rows(qint32 bukkenNo, qint32 attribute);
// The newest row, when there is one.
std::optional<Row> Newest(qint32 bukkenNo, qint32 attribute);
// True when a row of the same prices on the same day is stored.
bool SameExists(qint32 bukkenNo, qint32 attribute, double before, double after, const QString &date);
// True when the row of that ID is stored for the property and attribute.
bool Exists(qint32 bukkenNo, qint32 attribute, qint32 id);
// Adds the row (id 0) or rewrites the stored row of that ID; false when that row is gone. With asRead, a stored
// row that is no longer the one read (another computer saved it since) is left as it is: false, with changed set.
bool Write(const Row &row, qint32 id, const Row *asRead = nullptr, bool *changed = nullptr);
// Deletes the row; false when it is gone.
bool Remove(qint32 bukkenNo, qint32 attribute, qint32 id);
// 編集日 of the property becomes now ("yyyy/mm/dd hh:mm:ss"); nothing when the property is not stored.
void StampEditDate(qint32 bukkenNo);
// The distinct non-empty comments of every property that contain the text (matched literally), in order; none
// is set when the table holds no matching row at all.
QStringList Comments(const QString &text, bool &none);

} // namespace mPriceHistory
