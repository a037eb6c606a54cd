#pragma once
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

class cDatabase;

// The selectable-name lists of ランクマスタ, one list per 切替フラグ: their entries, their upkeep and the carrying of
// a rename into the property and building rows that hold the old name.
namespace mRankMast {
struct Entry
{
    qint32 number = 0; // 番号
    QString name;      // ランク名称
    qint32 order = 0;  // 表示順位
};

// The longest name the list takes: 50 for the school districts, 30 for building structures, 20 for fee units,
// 25 for every other list.
int NameLimit(int listCode);

// The list in its display order.
QList<Entry> Load(int listCode);
std::optional<Entry> Find(int listCode, qint32 number);

// The outcome of a register.
enum class Stored { Saved, Duplicate, NotFound, Changed };

// A new entry at display order `order`, numbered MAX(番号) + 1 of its list but at least nextFree; a name the list
// already holds is refused. Then the display order of the entries numbered in `shown` becomes their position
// (1 ...). All in one transaction; *number gets the new entry's number.
Stored AddEntry(int listCode, const QString &name, qint32 nextFree, qint32 order, const QList<qint32> &shown,
                qint32 *number = nullptr, const QHash<qint32, qint32> *orderAsRead = nullptr);
// The entry numbered `number` gets the name and display order `order`; with carry the old name is rewritten in the
// stored rows (ReflectRename); then the display order of `shown` is written. One transaction: a failing carry
// leaves the old name everywhere. With nameAsRead, an entry whose stored name is no longer the one the window read
// (another computer renamed it since) is left as it is: Changed. orderAsRead (番号 to 表示順位 as the window read
// them), given to the add and the rename: a list another computer reordered since gives Changed.
Stored RenameEntry(int listCode, qint32 number, const QString &name, qint32 order, bool carry,
                   const QList<qint32> &shown, const QString *nameAsRead = nullptr,
                   const QHash<qint32, qint32> *orderAsRead = nullptr);
// Deletes the entry and writes the display order of `shown`, in one transaction. False when it was not stored, or
// (changed set) when another computer reordered the list since orderAsRead.
bool DeleteEntry(int listCode, qint32 number, const QList<qint32> &shown,
                 const QHash<qint32, qint32> *orderAsRead = nullptr, bool *changed = nullptr);
// The entries numbered in `shown` get their position (1 ...) as 表示順位, in one transaction. False, nothing
// written, when another computer reordered the list since orderAsRead.
bool SaveDisplayOrder(int listCode, const QList<qint32> &shown, const QHash<qint32, qint32> *orderAsRead = nullptr);

// Rewrites the old name to the new one in every stored field the list feeds (B_物件, 棟マスタ, B_物件接道,
// 諸費用マスタ), stamping 編集日 and 更新日時 from the program clock. Lists that feed nothing change nothing.
void ReflectRename(const cDatabase &db, int listCode, const QString &oldName, const QString &newName);
} // namespace mRankMast
