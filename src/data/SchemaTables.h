#pragma once
#include "data/Schema.h"

// Building blocks of the table lists. Text columns sort in Japanese order; Yes/No columns start as No, as the
// engine the data came from kept them. The other defaults are set per table where a table needs them.
namespace Schema::Build {
inline constexpr int kTextSize = 255;
inline constexpr int kCodeSize = 200; // 特選コード, 特色コード

ColumnDef Text(const QString &name, int size = kTextSize);
ColumnDef Memo(const QString &name);
ColumnDef Long(const QString &name);
ColumnDef Integer(const QString &name);
ColumnDef Double(const QString &name);
ColumnDef YesNo(const QString &name);
ColumnDef DateTime(const QString &name);
ColumnDef AutoNumber(const QString &name);
ColumnDef WithDefault(ColumnDef column, const QVariant &value);

// Sets the zero value of its type as the default of every column that has none (DateTime keeps Null: no date).
QList<ColumnDef> WithTypeDefaults(QList<ColumnDef> columns);

IndexDef Index(const QString &name, const QStringList &columns, bool unique = false);
// A table with an optional primary key and further indexes; key columns become required.
TableDef Table(const QString &name, QList<ColumnDef> columns, const QStringList &primaryKey = {},
               QList<IndexDef> indexes = {}, bool perDataSet = false);

// The table groups, in creation order: properties and brokers, masters, settings, customers and buildings.
QList<TableDef> PropertyTables();
QList<TableDef> MasterTables();
QList<TableDef> SettingTables();
QList<TableDef> CustomerTables(const TableDef &property);
QList<ViewDef> PropertyViews();

// The first entries of the selectable lists, layout names, special selections and features of a new database.
void SeedMasterRows(cConnection &conn);
} // namespace Schema::Build
