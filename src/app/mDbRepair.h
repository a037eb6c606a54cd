#pragma once
#include <QString>
#include <functional>

// The repair of a damaged main database: a dated safety copy in B_db/broken/, a new file built from the schema
// that receives every row still readable from the damaged one table by table, a check of the new file, and the
// swap (the damaged file is kept as B_db/broken_Q7KapDB.db). Failures raise; the safety copy stays.
namespace mDbRepair {
// B_db/broken/<yy.MM.dd>Q7KapDB.db of today.
QString SafetyCopyPath();
QString RebuiltPath(); // B_db/compct_Q7KapDB.db
QString BrokenPath();  // B_db/broken_Q7KapDB.db

// Copies the damaged file aside (step 1); status is called between the steps.
void MakeSafetyCopy();
// Builds the new file and swaps it in (steps 2 and 3).
void RebuildAndSwap(const std::function<void()> &pumpEvents = {});

// Builds a database at target from the schema and carries into it every row of source that SQLite can still read.
// Returns the number of rows carried.
qint64 Rebuild(const QString &source, const QString &target, const std::function<void()> &pumpEvents = {});
} // namespace mDbRepair
