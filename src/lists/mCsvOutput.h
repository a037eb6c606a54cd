#pragma once
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <functional>

class cDatabase;
class cRecordset;

// The CSV export of the list printing window and the setting files that choose its columns: the three export
// tables with their field lists, the setting files' sections, the writer and its cell rules.
namespace mCsvOutput {

// The export tables by number: 0 B_物件, 1 元付業者マスタ, 2 客付業者マスタ ("B_物件,元付業者マスタ,客付業者マスタ").
QString TableName(int number);
// -1 for a name that is not an export table.
int TableNumber(const QString &table);
// "物件データ", "元付業者データ", "客付業者データ"; any other table its name.
QString TableLabel(const QString &table);
// "set", "set3", "set4".
QString SetFileExtension(int number);
// The table of a list kind: 0, 1, 2 the property table, 6 the listing brokers, 7 the client brokers; -1 else.
int TableOfKind(int kind);

// The statement whose result columns are the table's field list: for B_物件 the 181 fields over the property
// table, its costs, roads and brokers, returning no row; for the broker tables every column of 業者マスタ (the
// listing brokers followed by their four class counts).
QString FieldListSql(int number);
// The names of the field list, by position.
QStringList FieldNames(const cDatabase &db, int number);
// The same on a connection of its own.
QStringList FieldNames(int number);
// The fields the settings window neither offers nor lists by default.
QStringList HiddenFields(const QString &table);
// フリー1 to フリー3 as [RankName] Free1Name to Free3Name of B_SysDat<n>.ini name them ("案内", "購入", "資産" when not
// set); any other name unchanged.
QString FieldCaption(const QString &field);

// A setting file's columns: [SetCount] Count (the default when missing) and Field1..Field<Count> of [Fields],
// -1 for a blank column. A missing Field<i> reads i - 1 for the export (so no file gives the whole list in order),
// 0 for the settings window.
QList<int> ReadSetFile(const QString &path, int defaultCount, bool positionDefaults = true);
// Writes Count, Field1..Field<n> and [Type] OutPutMode; keys of an earlier longer list stay behind Count.
// Returns false when the file could not be written.
bool WriteSetFile(const QString &path, const QList<int> &fields, int tableNumber);
// [Type] OutPutMode (0 when missing).
int SetFileTable(const QString &path);
// [OutPutCSV] RegulationsFile_<table> of B_SysDat<n>.ini: the table's default setting file, empty for none.
// iniPath: the data set's B_SysDat<n>.ini when empty.
QString RegulationsFile(const QString &table, const QString &iniPath = {});
bool SetRegulationsFile(const QString &table, const QString &path, const QString &iniPath = {});

// The column names of a setting file's positions in a field list: blank (empty) for -1; raises 9 for a position
// outside the list.
QStringList ColumnNames(const QList<int> &positions, const QStringList &fieldNames);

// A history text on one line: CR LF as " -- ", lone CR and LF removed, trimmed, without a trailing " --".
QString JoinHistoryLines(const QString &text);
// A value as the export writes it: empty for Null, True or False for a Yes/No column (yesNo), else its text.
QString ValueText(const QVariant &value, bool yesNo);
// The text of one cell of the general export (setting-file columns), by the column's name; yesNo tells that the
// value is of a Yes/No column (True or False).
QString Cell(const QString &column, const QVariant &value, bool yesNo);
// A CSV file in code page 932 with CR LF line ends, written through a temporary file beside it and renamed into
// place by Commit, so the target appears only whole. Raises when it cannot be opened or written.
class CsvFile
{
public:
    explicit CsvFile(const QString &path);
    void Put(const QString &line);
    void Commit();

private:
    QString m_path;
    QSaveFile m_file;
};

// One line: every cell in double quotes, separated by commas, quotes inside written as they are.
QString Line(const QStringList &cells);

// One run of the writer.
struct Export
{
    int kind = 0; // the list kind: 0, 1, 2, 6, 7
    QString path; // the file written (replaced)
    QString sql;  // the data statement and its values
    QVariantList params;
    QStringList columns; // the column set (blank entries for blank columns)
    // Whether the record of this key (the kind's key column as text) is written: marked in the list. A record
    // whose key has no row in the list is not written either.
    std::function<bool(const QString &key)> marked;
    // A hand-off's fixed list: the cell of each column of a record, in place of the general rules, and the fields
    // those cells read from the record (checked before a line is written, in place of the columns).
    std::function<QString(const QString &column, const cRecordset &record)> cell;
    QStringList recordFields;
    // Runs once per written record (the running count).
    std::function<void(long written)> progress;
};
// The key column of a list kind: 物件番号 or 業者No.
QString KeyColumn(int kind);
// Writes the header and the marked records in the statement's order to a temporary file renamed into place, so a
// failure leaves no partial file (an earlier file stays). Returns the records written. Raises on any failure.
long WriteCsvData(const cDatabase &db, const Export &run);
// The master lists beside an export of 物件一覧: <folder><yymmdd>-特選マスタ.csv and -特色マスタ.csv, each only when
// its table has rows; the folder is made when missing. Raises on a failure.
void WriteSideFiles(const cDatabase &db, const QString &folder, const QString &yymmdd);
} // namespace mCsvOutput
