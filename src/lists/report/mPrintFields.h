#pragma once
#include <QString>
#include <QStringList>

class cDatabase;
struct ListReportContext;

// The items the print-pattern window offers for a list: the column names of the list's source statement under
// the rules of the list and the property kind, the derived items (tsubo areas, lease terms, image marks) and the
// serial number last.
namespace mPrintFields {
// format: 0, 1, 2 property lists, 6 listing brokers, 7 client brokers; kind: 0-4, 5 全て, -1 none. Raises TvError
// when the statement cannot be opened.
QStringList FillFieldList(const cDatabase &db, int format, int kind, const ListReportContext &context);
// The same on a connection of its own.
QStringList FillFieldList(int format, int kind, const ListReportContext &context);
// The rules alone, for the column names of a source in their order.
QStringList OfferedItems(const QStringList &columns, int format, int kind, const ListReportContext &context);
// The source statement of a list, returning no row.
QString SourceQuery(int format);
} // namespace mPrintFields
