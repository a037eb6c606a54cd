#pragma once
#include <QList>
#include <array>

// Shell sorts of 32-bit numbers in place (gaps 1, 4, 13, 40 ...). Equal values may change their order.
class cSorts
{
public:
    // Items of two numbers each (item[0], item[1]), sorted by item[keyRow]; both numbers move together.
    // keyRow outside 0..1 raises error 9.
    static void ShellSortNumbers2Dimension(QList<std::array<qint32, 2>> &items, int keyRow, bool descending);
    static void ShellSortNumbers(QList<qint32> &values);
};
