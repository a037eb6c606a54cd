#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// The statement that reads one property's record with some of its side rows: the cost and road entries 1-4 and
// the two broker sides. Every side is left-joined, so a property lacking a side row is still read and the
// columns of the missing row are Null.
namespace mPropertyRecord {

struct Side
{
    // The columns the side adds to the record.
    QStringList names;
    QString select;
    QString join;
};

// Costs 1-4, roads 1-4, then 元付業者 and 客付業者.
const QList<Side> &Sides();
// "SELECT * FROM B_物件 WHERE 物件番号=?" without sides; otherwise B_物件.* and the sides' columns over a bracketed
// chain of joins in the order given. The property number is the statement's one bound value.
QString Statement(const QList<const Side *> &sides);

} // namespace mPropertyRecord
