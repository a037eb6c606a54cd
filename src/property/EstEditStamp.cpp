#include "property/EstEditStamp.h"

#include "core/Clock.h"
#include "data/cDatabase.h"

#include <QStringList>

namespace EstEditStamp {
Columns Stamp(const QDateTime &now, bool markUpdated)
{
    Columns c{{QStringLiteral("編集日"), now.toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"))}};
    if (markUpdated)
        c.append({QStringLiteral("物件情報更新"), 1});
    return c;
}

long Write(cDatabase &db, qint64 bukkenNo, const Columns &with, bool markUpdated)
{
    // The column names are the program's own.
    QStringList set;
    QVariantList params;
    for (const auto &[column, value] : with + Stamp(Clock::Now(), markUpdated)) {
        set << column + QStringLiteral("=?");
        params << value;
    }
    params << bukkenNo;
    return db.Execute(QStringLiteral("UPDATE B_物件 SET ") + set.join(QStringLiteral(", ")) +
                          QStringLiteral(" WHERE 物件番号=?"),
                      params);
}
} // namespace EstEditStamp
