/*
 * Builds GUID text from a fresh QUuid, put in braces and capitals.
 */
#include "core/mGuid.h"

#include <QUuid>

namespace mGuid {
QString CreateGuidString()
{
    const QUuid id = QUuid::createUuid();
    if (id.isNull())
        return {};
    return id.toString(QUuid::WithBraces).toUpper();
}
} // namespace mGuid
