#pragma once
#include <QString>
#include <array>

class cDatabase;

// The helpers of the CSV record writer: the road and expense rows of the property in hand, the year-month
// conversions, the layout code and the new numbers.
namespace cCsvFields {

struct RoadRow
{
    QString 種別, 方向, 位置指定;
    float 幅員 = 0, 接面 = 0;
};
struct ExpenseRow
{
    QString 諸費用名;
    float 諸費用額 = -1; // -1: no amount
};
using RoadRows = std::array<RoadRow, 4>;
using ExpenseRows = std::array<ExpenseRow, 4>;

// Case-insensitive match anywhere in the text; an invalid pattern gives false.
bool TestPattern(const QString &text, const QString &pattern);

// Which of the rows 0-3 of a side table are stored.
using StoredOrders = std::array<bool, 4>;

// The stored rows 0-3 of B_物件接道 and 諸費用マスタ, empty entries where there are none; which were found, when
// asked, for the writes below.
void LoadStoredRoadsAndExpenses(const cDatabase &db, qint32 bukkenNo, RoadRows &roads, ExpenseRows &expenses,
                                StoredOrders *roadOrders = nullptr, StoredOrders *expenseOrders = nullptr);
// The four rows of each, added or overwritten, empty entries included (諸費用マスタ with 単位 "円"). The stored rows
// are read again unless given (as loaded above, with no write to the table since).
void WriteRoadRow(const cDatabase &db, qint32 bukkenNo, const RoadRows &roads, const StoredOrders *stored = nullptr);
void WriteExpenseRow(const cDatabase &db, qint32 bukkenNo, const ExpenseRows &expenses,
                     const StoredOrders *stored = nullptr);

// "S55/03" as "1980/03"; any text not led by S, H or R (upper case) gives the western text back.
QString EraToWesternYearMonth(const QString &era, const QString &western);
// "1980/03" as "S55/03"; an empty text or one led by H, R or S gives the era text back.
QString WesternToEraYearMonth(const QString &western, const QString &era);

// 間取番号 of a layout name (made half-width) and a room count: (rooms - 1) × 100 + the master's number; -1 when
// the name is empty, the rooms are 0 or less or the master has no such name.
qint32 MadoriCode(const cDatabase &db, const QString &layout, double rooms);

// The next 物件番号 of the counter row (-1 without one) and the next 業者No (the highest plus one).
qint32 TakeNewBukkenNo(const cDatabase &db);
qint32 TakeNewGyosyaNo(const cDatabase &db);

} // namespace cCsvFields
