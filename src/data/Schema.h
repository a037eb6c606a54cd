#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class cConnection;

// The main database's schema, described once: every table with its columns in their given order (CSV settings
// and list layouts store column positions), the keys and indexes, the saved queries as views, and the rows a new
// database starts with. The catalogue answers a column's type, size and default at run time.
namespace Schema {
constexpr int kVersion = 6;

// Jet type names kept in the catalogue (ColumnDef::type). Single matters: it selects float arithmetic.
inline constexpr const char *kText = "Text";
inline constexpr const char *kMemo = "Memo";
inline constexpr const char *kLong = "Long";
inline constexpr const char *kInteger = "Integer";
inline constexpr const char *kByte = "Byte";
inline constexpr const char *kSingle = "Single";
inline constexpr const char *kDouble = "Double";
inline constexpr const char *kCurrency = "Currency";
inline constexpr const char *kYesNo = "YesNo";
inline constexpr const char *kDateTime = "DateTime";
inline constexpr const char *kAutoNumber = "AutoNumber";

struct ColumnDef
{
    QString name;
    QString type;          // Jet type name, one of the constants above
    int size = 0;          // characters for Text, bytes for the numeric types, 0 for Memo
    QVariant defaultValue; // null: the column has no default
    bool required = false; // NOT NULL
    QString collation;     // "JAPANESE" for text columns, else empty
};

struct IndexDef
{
    QString name;
    QStringList columns;
    bool unique = false;
    bool primary = false;
};

struct TableDef
{
    QString name;
    QList<ColumnDef> columns;
    QList<IndexDef> indexes;
    bool perDataSet = false; // exists once per data set: the name plus the data-set suffix
};

struct ViewDef
{
    QString name;
    QString sql;
};

// Every table of a new database (per-set tables under their base name) and every saved query, in creation order.
const QList<TableDef> &Tables();
const QList<ViewDef> &Views();

// A per-set name ("検索条件マスタ2") resolves to its base definition. Names compare exactly.
const TableDef *FindTable(const QString &name);
const ColumnDef *FindColumn(const QString &table, const QString &column);
// The same within a table of the catalogue (one that FindTable gave), without looking the table up again.
const ColumnDef *FindColumn(const TableDef &table, const QString &column);
bool IsYesNo(const QString &table, const QString &column);
// Column names in order; empty for an unknown table.
QStringList ColumnNames(const QString &table);
// Position of a column, -1 when absent.
int ColumnIndex(const QString &table, const QString &column);
// The base name of a per-set table name, or the name itself.
QString BaseTableName(const QString &name);
// The name of a per-set table for the data-set suffix (empty suffix: the default set).
QString DataSetTableName(const QString &base, const QString &suffix);

// SQLite declared type of a column: TEXT, INTEGER or REAL.
QString SqlType(const ColumnDef &column);
// A column's definition as CREATE TABLE and ALTER TABLE ADD COLUMN take it; with autoNumberKey, as the table's
// own row number.
QString ColumnSql(const ColumnDef &column, bool autoNumberKey = false);
// "CREATE TABLE" text of a definition, optionally under another name (TEMP copies, per-set tables).
QString CreateTableSql(const TableDef &table, const QString &nameOverride = {});
// "CREATE INDEX" texts of the non-primary indexes.
QStringList CreateIndexSql(const TableDef &table, const QString &nameOverride = {});

// Creates all tables, indexes, views and seed rows, runs the registered seeders and sets PRAGMA user_version,
// inside one transaction level of the connection. Raises TvError on failure and leaves the database as it was.
void CreateDatabase(cConnection &conn);
// Creates the per-set tables of one data set (suffix "1", "2" ...) when they are missing.
void CreateDataSetTables(cConnection &conn, const QString &suffix);

// Rows that other areas add to a new database (print patterns, FAX patterns ...). Registered before the database
// is created; run by CreateDatabase in registration order. A second registration under a name replaces the first.
using Seeder = std::function<void(cConnection &)>;
void RegisterSeeder(const QString &name, Seeder seeder);
void UnregisterSeeder(const QString &name);

// The definition of a run-once fix's marker table: one Text(255) column "Number" with default "".
TableDef MarkerTableDef(const QString &name);
} // namespace Schema
