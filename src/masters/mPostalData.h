#pragma once
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

class cPagedQuery;

// The postal tables 郵便番号 and 郵便番号_顧客: two text columns, no key; a pair may be stored more than once.
namespace mPostalData {
inline constexpr const char *kTable = "郵便番号";
inline constexpr const char *kCustomerTable = "郵便番号_顧客";

struct Pair
{
    QString code;    // 郵便番号
    QString address; // 住所
    bool operator==(const Pair &) const = default;
};

// The table name goes into SQL text: only the two postal tables pass; any other raises error 5.
void CheckTable(const QString &table);

// The distinct pairs whose code starts with code and whose address contains address, both taken literally. The
// two conditions are joined with OR when both are given, else with AND, so two empty values list every pair whose
// columns both hold a value. The SELECT has no ORDER BY; the list orders it by 郵便番号, 住所.
struct Source
{
    QString sql;
    QVariantList params;
};
Source SearchSource(const QString &table, const QString &code, const QString &address);
// The list's query over that source, ordered by code and address.
void SetUpList(cPagedQuery &list, const QString &table, const QString &code, const QString &address);

// How many stored rows hold exactly this pair.
long CountRows(const QString &table, const Pair &pair);
void AddPair(const QString &table, const Pair &pair);
// Gives every stored row of the old pair the new values, in one transaction; the rows changed.
long ChangePair(const QString &table, const Pair &from, const Pair &to);
// Deletes every stored row of the pair; the rows deleted.
long DeletePair(const QString &table, const Pair &pair);

// A duration as the remaining-time line shows it: seconds up to a minute, then minutes and seconds, then hours
// and minutes ("2秒", "1分2秒", "2時間"); the seconds are rounded half to even.
QString TimeFormat(qint64 milliseconds);
// The estimate after i of n deletions took elapsed milliseconds: elapsed / i * (n - i), 0 before the first.
qint64 RemainingTime(qint64 elapsed, int i, int n);
} // namespace mPostalData
