#pragma once
#include <QDateTime>
#include <array>

class cDatabase;
class cTransaction;

namespace TouDelete {
// The building's member links, its history row (one per number, the date overwritten) and its 棟マスタ row, inside
// the caller's transaction tx, rolled back before a failure's box. 0 when done; -1 after the "エラー番号：" box and
// a warning line.
int Database_Delete(cDatabase &db, qint32 touNo, const QDateTime &now, cTransaction *tx = nullptr);
// Removes the photo files of the slots 4 to 8 from the folders their stored flags select.
void DeleteTouPhotoFiles(qint32 touNo, const std::array<bool, 5> &storedFlags);
} // namespace TouDelete
