/*
 * Opens the property list query narrowed to the bound 物件番号, keeping its other text.
 */
#include "FaxSupport.h"

#include "data/cSQLStringX.h"

#include <QStringList>

namespace FaxSupport {
cRecordset OpenProperty(const cDatabase &db, qint32 number)
{
    return db.OpenRecordset(cSQLStringX().SourceQuery(u"lst0"_qs) + u" WHERE 物件番号=?"_qs, {number});
}
} // namespace FaxSupport
