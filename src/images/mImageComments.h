#pragma once
#include <QString>
#include <QVariantList>
#include <functional>
#include <optional>

// The comments of one image's 画像マスタ row, read and written by the image viewer; each call opens the connection
// and, for the write, the transaction itself.
namespace mImageComments {
struct Key
{
    qint32 number = 0; // 物件番号
    int kind = 0;      // 種類
    int order = 0;     // 表示順
    QVariantList Params() const { return {number, kind, order}; }
};
struct Comments
{
    QString comment, shortComment; // コメント, 簡易コメント
};
// The row's comments; none when the row is not there.
std::optional<Comments> Read(const Key &key);
// The stored comments against those read: 0 the same, 1 saved since by another computer, 2 the row is gone.
int StoredState(const Key &key, const Comments &read);
// In one transaction: when read is given and another computer saved the comments since (StoredState 1), nothing is
// written and false returned; otherwise the comments texts() gives are written. Errors are raised, nothing written.
bool Save(const Key &key, const std::optional<Comments> &read, const std::function<Comments()> &texts);
} // namespace mImageComments
