#pragma once
#include "data/cDatabase.h"
#include "data/cRecordset.h"

#include <QString>
#include <QStringList>

class cPagedQuery;

// The door to the main database and the small helpers around it that every window uses. The window and pick-list
// helpers are in the user-interface library (mShellTvWindows.h), under the same namespace.
namespace mShellTv {
// Sets gAppPath: the program folder with exactly one trailing '/'.
void InitAppPath();

// Opens a handle on the main database gAppPath + "B_db/Q7KapDB.db" into db (a handle db held before is released).
// A missing file is created with the schema. Nothing is caught: a file that is not a database or is damaged raises
// 3343, a lock held too long 3011 or 3050.
void OpenMainDatabase(cDatabase &db);
// Binds a window's list to the main database; the caller then sets its source and opens it.
void ConnectDataControl(cPagedQuery &list);

// Closes and clears each given object that is open: the record sets first, then the handles.
void CloseDaoObjects(cDatabase *db1 = nullptr, cRecordset *rs1 = nullptr, cDatabase *db2 = nullptr,
                     cRecordset *rs2 = nullptr, cDatabase *db3 = nullptr, cRecordset *rs3 = nullptr,
                     cDatabase *db4 = nullptr, cRecordset *rs4 = nullptr);
// Closes each given object, from the last to the first.
inline void CloseObjects() {}
template <typename First, typename... Rest> void CloseObjects(First &first, Rest &...rest)
{
    CloseObjects(rest...);
    first.Close();
}

// Occurrences of search in text, overlapping ones included (case-sensitive). 0 for an empty text.
long CountOccurrences(const QString &text, const QString &search);
// The "AND"s of a WHERE text outside its first "((" ... "))" group.
short CountTopLevelAnd(const QString &sql);
// The n-th (0-based) item of a comma list, or "".
QString GetCommaItem(const QString &list, int n);
// The user's sort keys followed by each default key they do not already name.
QStringList MergeSortKeys(const QString &sortKeys, const QString &defaultKeys);
// As MergeSortKeys; in list mode 2 a per-class count column as the only key gives the defaults alone.
QStringList BuildSortKeyList(const QString &sortKeys, const QString &defaultKeys, int listMode);

// Waits the given seconds by the program clock, letting pending events run meanwhile (so the caller's windows may
// receive clicks). A wait across midnight ends on time. Without userInput the windows repaint but a click or key
// waits until the wait's caller is done: for the short pause that lets a progress box show in the middle of work
// that a click (the window's close) would pull from under it.
void WaitSeconds(float seconds, bool userInput = true);

// The program that opens PDF files with the desktop's default application ("" when there is none). Run it with
// OpenPdf, never through a shell.
QString GetPdfOpenCommand();
// Opens a PDF file with that program; false when it could not be started.
bool OpenPdf(const QString &path);
} // namespace mShellTv
