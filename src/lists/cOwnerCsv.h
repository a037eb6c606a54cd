#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class cDatabase;

// The owner CSV of the list printing window: every broker with the owner bit, written in code page 932 with CR LF
// line ends, the header of the column names unquoted, each cell quoted.
namespace cOwnerCsv {
// "SELECT * FROM 業者マスタ WHERE 業者No>0 AND 業者種別>=4 ORDER BY 業者名フリガナ ASC,業者No ASC".
QString Query();
// The text of one cell: 編集日 as "yyyy/mm/dd hh:nn:ss", a Yes/No column True or False, any other value as text
// (empty for null) with its line breaks encoded and its trailing spaces removed.
QString Cell(const QString &column, const QVariant &value);
// One data line: the cells quoted and joined with commas (quotes inside a value are written as they are).
QString Line(const QStringList &cells);
// Writes the file through a temporary file renamed into place, so a failure leaves an earlier file as it was.
// Returns the number of owners written; with none, 0 and nothing is written. progress runs once per record.
// Raises TvError when the file cannot be written.
long Write(const cDatabase &db, const QString &path, const std::function<void(long done, long total)> &progress = {});
// [OutPutCSV] OwnerOutPut of B_SysDat<n>.ini reads as 1: the owner button is shown.
bool ButtonShown();
} // namespace cOwnerCsv
