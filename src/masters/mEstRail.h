#pragma once
#include "data/cDatabase.h"
#include "data/cItemStruct.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

// The railway master's data: the line and station tree read from and written to 沿線マスタ and 駅名マスタ, and
// the run that carries a save's changes into every table and profile that refers to lines and stations.
// Action bits at both levels: 1 changed, 2 added, 4 deleted.
namespace mEstRail {

// The master's word for a line or a station made from the configured caption: "名" is added unless the caption
// ends with it ("沿線" is "沿線名"); an empty caption keeps current. Captions, messages and the notes of a deleted line
// or station all use it.
QString MasterWord(const QString &caption, const QString &current);

// Fills the empty tree with every line and station and the two counters. A counter at or below the highest
// stored number is raised above it, so the renumbering never touches a stored number.
qint32 ReadTable(const cDatabase &db, const cItemStructPtr &items);
// Writes every pending change and brings the tree into line with the tables. Opens no transaction.
qint32 WriteTable(const cDatabase &db, const cItemStructPtr &items);
// Whether any line or station carries a mark.
bool DataModify(const cItemStructPtr &items);
// Whether the tables still hold every line and station as asRead holds them (marks aside): a save of changes made
// on a tree another computer's save has since made stale would renumber the stored data by the wrong orders.
bool StoredAsRead(const cDatabase &db, const cItemStructPtr &asRead);

// The line of the new tree that had this display order in the old tree; none when deleted or unknown.
cGroupItemPtr FindLineByOldOrder(const cItemStructPtr &oldTree, const cItemStructPtr &newTree, qint32 order);
cSubItemPtr FindStationByOldOrder(const cItemStructPtr &oldTree, const cItemStructPtr &newTree, qint32 lineOrder,
                                  qint32 stationOrder);

// A profile key a save writes with its other files, just before its transaction commits.
struct ProfileWrite
{
    QString path;
    QString key;
    QString value;
};

struct AdjustContext
{
    QString trainName = QStringLiteral("沿線名");
    QString stationName = QStringLiteral("駅名");
    qint32 dataSetCount = 0;
    QString appPath; // ends with '/'
};

// One carrying run over the stored data. The profile values it decides are collected, not written: the caller
// writes them inside its transaction and puts them back when it rolls back, so a rollback leaves every file as it
// was.
class cRailAdjust
{
public:
    cRailAdjust(const cDatabase &db, const cItemStructPtr &oldTree, const cItemStructPtr &newTree,
                const AdjustContext &context);
    ~cRailAdjust();
    cRailAdjust(const cRailAdjust &) = delete;
    cRailAdjust &operator=(const cRailAdjust &) = delete;

    // The seven steps: properties, wishes, deletion records, property searches, customer searches, fixed keys,
    // buildings. Raises on the first failure.
    void DataAdjust();
    const QList<ProfileWrite> &PendingProfiles() const { return m_profiles; }

    // The condition rewriting on a text cut at blanks.
    qint32 AdjustLineConditions(QStringList &tokens, const QString &column);
    void AdjustStationConditions(QStringList &tokens, qint32 oldLine, const QString &column);
    void AdjustStationRangeConditions(QStringList &tokens, qint32 oldLine, const QString &column);
    QString RewriteDisplayText(const QString &text);
    QString RewriteCustomerText(const QString &text);
    // Read the key of [Items]; -1 when the file or key is missing. A value of 0 or more is queued.
    qint32 AdjustLineProfileKey(const QString &path, const QString &key);
    void AdjustStationProfileKey(const QString &path, const QString &key, qint32 oldLine);

private:
    struct Lookup;
    qint32 carriedLine(qint32 order) const;
    qint32 carriedStation(qint32 lineOrder, qint32 order) const;
    void adjustSlotsTable(const QString &table, const QString &stamp);
    void adjustWishes(const QString &suffix);
    void adjustDeletionRecords();
    void adjustPropertySearches(const QString &suffix);
    void adjustCustomerSearches(const QString &suffix);
    void adjustFixedKeys();
    void adjustDisplayProfile(const QString &path);

    cDatabase m_db;
    AdjustContext m_ctx;
    std::unique_ptr<Lookup> m_lookup;
    QString m_now; // the run's one time stamp, for the properties' 編集日 and the buildings' 更新日時
    QList<ProfileWrite> m_profiles;
};

// The run for a caller that writes profiles at once (no transaction to wait for).
void DataAdjust(const cDatabase &db, const cItemStructPtr &oldTree, const cItemStructPtr &newTree,
                const AdjustContext &context);
// Writes the queued profile keys; the files that could not be written. A file gone meanwhile is not created.
QStringList WriteProfiles(const QList<ProfileWrite> &writes);

} // namespace mEstRail
