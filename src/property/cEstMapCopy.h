#pragma once
#include <QtGlobal>

struct cEstContext;

namespace cEstMapCopy {
// Gives a copied property the source's 緯度経度マスタ row, after asking unless mGoogleMapCopy says to copy at
// once. Database errors raise to the caller.
void CopyMapPosition(cEstContext &ctx, qint32 source, qint32 target);
} // namespace cEstMapCopy
