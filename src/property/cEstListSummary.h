#pragma once
#include <QString>

// The property master's status-bar summary: how many properties of one kind the database holds, in all and per
// class (物件分類). It counts the whole table for the kind, not the list's current selection.
struct cEstListSummary
{
    long all = 0;
    long normal = 0;  // 0 通常
    long shoudan = 0; // 1 商談中
    long seiyaku = 0; // 2 成約
    long uridome = 0; // 3 売止め

    // COUNT(*) per class of the kind on a handle of the main database; a failure raises (the list fill reports it).
    static cEstListSummary Count(int kind);
    // "総物件数 12 件 < 通常 7 ： 売止め 1 ： 商談中 2 ： 成約 2 >"
    QString Text() const;
};
