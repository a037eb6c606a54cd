#pragma once
#include <QList>
#include <QString>

// The selectable-name lists of ランクマスタ: the rows of one list (切替フラグ) in their display order.
namespace RankList {
struct Entry
{
    qint32 number = 0; // 番号
    QString name;      // ランク名称; "" when empty
};
QList<Entry> Read(int listNumber);
} // namespace RankList
