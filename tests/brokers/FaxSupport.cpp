#include "FaxSupport.h"

#include "data/cSQLStringX.h"

#include <QStringList>

namespace FaxSupport {
namespace {
void Insert(const cDatabase &db, const QString &table, Columns columns)
{
    QStringList names, marks;
    QVariantList values;
    for (const auto &[name, value] : columns) {
        names << name;
        marks << u"?"_qs;
        values << value;
    }
    db.Execute(u"INSERT INTO "_qs + table + u" ("_qs + names.join(u", "_qs) + u") VALUES ("_qs + marks.join(u", "_qs) +
                   u")"_qs,
               values);
}
} // namespace

void AddProperty(const cDatabase &db, qint32 number, const Columns &columns, const QHash<int, Columns> &expenses,
                 const QHash<int, Columns> &roads)
{
    Insert(db, u"B_物件"_qs, Columns{{u"物件番号"_qs, number}} + columns);
    // Side k of the query is the row of display order k - 1.
    for (int k = 1; k <= 4; ++k) {
        Insert(db, u"諸費用マスタ"_qs, Columns{{u"物件番号"_qs, number}, {u"表示順"_qs, k - 1}} + expenses.value(k));
        Insert(db, u"B_物件接道"_qs, Columns{{u"物件番号"_qs, number}, {u"表示順"_qs, k - 1}} + roads.value(k));
    }
}

cRecordset OpenProperty(const cDatabase &db, qint32 number)
{
    return db.OpenRecordset(cSQLStringX().SourceQuery(u"lst0"_qs) + u" WHERE 物件番号=?"_qs, {number});
}
} // namespace FaxSupport
