#pragma once
#include <QString>

namespace mTextConvert {
// The short form of a zoning name where space is short ("第一種低層住居専用地域" -> "第一種低層"); names without a
// short form ("商業地域") come back unchanged.
QString ShortenUseArea(const QString &useArea);
} // namespace mTextConvert
