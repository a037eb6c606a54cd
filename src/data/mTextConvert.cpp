#include "data/mTextConvert.h"

#include <QHash>

namespace mTextConvert {

QString ShortenUseArea(const QString &useArea)
{
    static const QHash<QString, QString> table = {
        {QStringLiteral("第一種低層住居専用地域"), QStringLiteral("第一種低層")},
        {QStringLiteral("第二種低層住居専用地域"), QStringLiteral("第二種低層")},
        {QStringLiteral("第一種中高層住居専用地域"), QStringLiteral("第一種中高")},
        {QStringLiteral("第二種中高層住居専用地域"), QStringLiteral("第二種中高")},
        {QStringLiteral("第一種住居地域"), QStringLiteral("第一種住居")},
        {QStringLiteral("第二種住居地域"), QStringLiteral("第二種住居")},
        {QStringLiteral("準住居地域"), QStringLiteral("準住居")},
        {QStringLiteral("近隣商業地域"), QStringLiteral("近隣商業")},
        {QStringLiteral("準工業地域"), QStringLiteral("準工業")},
        {QStringLiteral("工業専用地域"), QStringLiteral("工業専用")},
    };
    return table.value(useArea, useArea);
}

} // namespace mTextConvert
