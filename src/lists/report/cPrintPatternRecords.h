#pragma once
#include "lists/ListServices.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class cDatabase;
class cConnection;
class cRowStamp;

// The stored print patterns (一覧表マスタ) and their factory forms (一覧表初期マスタ): a group is a list format,
// its property kind (formats 0, 1, 2 and 5 only) and a paper; a pattern is a group and its number. Each write
// runs in one transaction, so a failure leaves the table as it was; failures raise TvError.
namespace cPrintPatternRecords {
struct Group
{
    int format = 0;
    int kind = 0;  // 0-4, 5 全て
    int paper = 0; // 0 Ａ４, 1 Ｂ４
};

// The names a stored item is shown under (railway and station captions, 所在階 and 専有面積 for kind 1, 物件番号
// without the code mode) and back; shown names are stored back whatever the kind.
QString ShownName(const QString &stored, int kind, const ListReportContext &context);
// The railway and station captions of the settings; the stored names 沿線 and 駅名 while a setting is empty.
QString TrainCaption(const ListReportContext &context);
QString StationCaption(const ListReportContext &context);
QString StoredName(const QString &shown, const ListReportContext &context);
// The railway, station, floor and area items, whose captions the reset replaces by their shown names.
bool IsCaptionedItem(const QString &stored);

// A pattern's row: its paper and its items in stored form. Nothing when the row is missing; a caption, width or
// alignment list shorter than the items raises.
struct Loaded
{
    int paper = 0;
    QList<ListPrintItem> items;
};
std::optional<Loaded> LoadPattern(const cDatabase &db, const Group &group, int pattern, bool factory = false);

// The group's highest pattern number, nothing when it has no row.
std::optional<qint32> HighestPattern(const cDatabase &db, const Group &group);
// The same on a connection of its own.
std::optional<qint32> HighestPattern(const Group &group);

// Writes the items (stored form) into the pattern's row, adding the row (named name) when it is missing. With read
// (the row as the window loaded it, kept by KeepPattern), a row another computer saved, added or deleted since is
// left as it is: false, nothing written. read then holds the row as written.
bool SavePattern(const cDatabase &db, const Group &group, int pattern, const QString &name,
                 const QList<ListPrintItem> &items, cRowStamp *read = nullptr);
// Keeps the pattern's stored items (or its missing row) in read, beside the patterns kept before.
void KeepPattern(const cDatabase &db, const Group &group, int pattern, cRowStamp &read);
// Adds a pattern numbered the group's highest + 1; false (nothing written) when the group already has the name.
bool AddPattern(const cDatabase &db, const Group &group, const QString &name, const QList<ListPrintItem> &items);
// Renames or deletes the pattern; nothing when its row has gone.
void RenamePattern(const cDatabase &db, const Group &group, int pattern, const QString &name);
void DeletePattern(const cDatabase &db, const Group &group, int pattern);

// The settings window's reads and writes, each on a connection of its own: the pattern's row read and, unless
// factory, kept in read; the save, the addition, the renaming and the deletion as above.
std::optional<Loaded> ReadPattern(const Group &group, int pattern, bool factory, cRowStamp &read);
bool SavePattern(const Group &group, int pattern, const QString &name, const QList<ListPrintItem> &items,
                 cRowStamp *read);
bool AddPattern(const Group &group, const QString &name, const QList<ListPrintItem> &items);
void RenamePattern(const Group &group, int pattern, const QString &name);
void DeletePattern(const Group &group, int pattern);

// The four lists of the items, joined by ",".
QStringList JoinLists(const QList<ListPrintItem> &items);

// Runs inside each write's transaction after the write; tests raise from it.
std::function<void()> &WriteHook();

// The factory rows a new database starts with: pattern 0 of every format, kind and paper with the columns an
// office reads first in that list, and the same rows as the office's own pattern 0 ("デフォルト"), so the first
// preview finds its pattern. Registered as a seeder of new databases by RegisterFactoryPatterns.
void SeedFactoryPatterns(cConnection &conn);
void RegisterFactoryPatterns();
} // namespace cPrintPatternRecords
