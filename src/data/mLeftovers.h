#pragma once
#include <QString>
#include <QStringList>

// Temporary files that a database creation or compaction leaves when its program is killed half-way: the main
// database's B_db/Q7KapDB.db.new<pid>, the log database's B_log/<name>.<pid>-<n>.new, and this computer's
// B_db/_compact<PC>_work.db (with their journals). The folder is shared by several computers, whose process
// numbers cannot be asked here, so a file goes only when no process of its number runs on this computer, no process
// holds a lock on it, and it has not been written for a while: a creation or compaction that still runs writes
// within seconds.
namespace mLeftovers {
// How long a leftover must have stood untouched, in seconds.
inline constexpr int kQuietSeconds = 600;

// Removes the leftovers under gAppPath; returns the paths removed.
QStringList RemoveLeftovers(const QString &computer);
} // namespace mLeftovers
