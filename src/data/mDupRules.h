#pragma once
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class cDatabase;

// The duplicate rule table 重複処理マスタ: one list of field names per record kind (0-4 the property kinds, 5
// customers, 6 brokers) and use. Uses 0 and 1 join the names with ",", uses 2 and 3 with "|".
namespace mDupRules {
enum Use : int { ReinsRule = 0, CsvRule = 1, CheckFields = 2, RequiredFields = 3 };
inline constexpr int kBrokerKind = 6;

QString Separator(int use);
// The names of a stored list, split at the use's separator; pieces are taken unchanged, empty ones dropped.
QStringList SplitItems(const QString &items, int use);
QString JoinItems(const QStringList &names, int use);

// 重複項目 of the first row of the kind and use; "" when there is none or it is Null.
QString ReadItems(const cDatabase &db, int kind, int use);
// The CSV import's rules: every use-1 row by 種別 (of two rows of a kind the later counts; Null as ""); kind 5
// passed over. A kind without a row is nullopt, told apart from a row emptied.
struct CsvRules
{
    std::array<std::optional<QString>, 5> kinds; // property kinds 0-4
    std::optional<QString> broker;               // kind 6
};
CsvRules ReadCsvRules(const cDatabase &db);
// Updates the first row of the kind and use, or adds one when there is none, in one transaction.
void WriteItems(const cDatabase &db, int kind, int use, const QString &items);

// Replaces every row of the kind and use by one row holding the items, in one transaction.
void ReplaceItems(const cDatabase &db, int kind, int use, const QString &items);

// How the rule editor shows a stored name of a property rule, and how it stores a shown one back. area is the
// REINS area (use 0); trainName and stationName are the user's captions of the railway line and station.
QString ShownName(const QString &stored, int use, int area, const QString &trainName, const QString &stationName);
QString StoredName(const QString &shown, const QString &trainName, const QString &stationName);
QString ShownItems(const QString &items, int use, int area, const QString &trainName, const QString &stationName);
QString StoredItems(const QStringList &shown, int use, const QString &trainName, const QString &stationName);

// The name removed from a list (letter case ignored); the rest joined again with no empty piece.
QString RemoveName(const QString &items, const QString &name, const QString &separator = QStringLiteral("|"));
// The clean-up of uses 2 and 3 when the settings switch fields off: 物件コード when codes go off, the bus, walk
// and car fields when those are hidden. Every row of both uses is rewritten.
void RemoveSwitchedOffFields(const cDatabase &db, bool codesOff, bool walkHidden);
} // namespace mDupRules
