#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

// The saved-conditions list (fFindList) without its widgets: the rows of 検索条件マスタ<n> of one mode, with save,
// choose, delete, reorder and the match counts. One program-wide object serves every opening: what the caller
// sets stays until it is set again.
class cFindList
{
public:
    struct Row
    {
        QString title;
        long number = 0;
        long order = 0;
        QString sql;
        QString fileName;
        bool publish = false;
        QString count; // the match count with its unit, empty until counted
        bool selected = false;
    };

    int CallMode = 0; // -1 save, 0 choose
    bool BukkenMode = true;
    QString SysPath;  // with a trailing slash
    QString FileName; // the caller's condition profile
    long Syubetu = 0;
    bool ForceFilter = false;
    bool PagePublish = false;
    int Class = 0;
    long FindCount = 0;
    QStringList WebFileNames; // names used elsewhere, which a new ファイル名 avoids
    QString Title;
    QString sql;

    QList<Row> Rows;
    int Current = -1; // index into Rows, -1 none
    int KeptRow = -1; // the row current at the last close, made current again at the next choice
    bool Counting = false;
    bool StopRequest = false;
    bool OrderChanged = false;
    bool Closing = false;

    // The data-set suffix of this opening, the table and the profile of a saved condition.
    QString Suffix() const;
    QString Table() const;
    QString ProfileFile(long number) const;
    // "該当物件数" or "該当顧客数"; the unit "件" or "人".
    QString CountHeader() const;
    QString Unit() const;

    // Reads the rows of the mode in their order. False, with no rows, after the error's message when they cannot
    // be read.
    bool Fill();
    // The save of the title page; true when the window closes.
    bool Save(const QString &typedTitle);
    // The choice of the current row: copies its profile over FileName and hands back its SQL and title (both
    // empty when its profile is missing).
    void Select();
    // Deletes the selected rows (the current one when none is selected) after the question. A database error ends
    // the delete with its message; the rows deleted before it stay deleted.
    void Delete();
    // Gives the current row a new title (the rename dialog's answer); only タイトル changes. False when nothing
    // changed (same title, no row, the row gone, or a title too long for the column).
    bool Rename(const QString &newTitle);
    // Moves the current row one place (delta -1 up, +1 down).
    void Move(int delta);
    // Writes 並び順 1, 2, ... for the listed rows. False, after the database error's message, when it failed.
    bool SaveListOrder();
    // Sorts the rows by a column of the list (0 the title, 1 the count) and marks the order changed. False, with
    // the order kept, while a count runs.
    bool Sort(int column, bool descending);
    // Counts each row not counted yet, letting pending events run before each and reporting the percentage done
    // after each; stops on a stop request, and on a database error after its message.
    void CountRows(const std::function<void()> &pending = {}, const std::function<void(int)> &progress = {});
    // True, after the "処理中" message, while a count runs: rename, delete and the moves are refused then.
    bool RefusedWhileCounting();

private:
    bool saveRow(const QString &typedTitle, const QString &title);
    long nextNumber() const;
    QString freeWebFileName() const;
    QList<int> chosenRows() const;
};
