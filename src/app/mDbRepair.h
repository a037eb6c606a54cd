#pragma once
#include <QString>
#include <functional>

// The repair of a damaged main database: a dated safety copy in B_db/broken/, a new file built from the schema
// that receives every row still readable from the damaged one (through SQLite, then from the file's pages for
// the rows SQLite no longer reaches), a check of the new file, and the swap (the damaged file is kept as
// B_db/broken_Q7KapDB.db). No SQL text of the damaged file is run. Failures raise; the safety copy stays.
namespace mDbRepair {
// B_db/broken/<yy.MM.dd>Q7KapDB.db of today.
QString SafetyCopyPath();
QString RebuiltPath(); // B_db/compct_Q7KapDB.db
QString BrokenPath();  // B_db/broken_Q7KapDB.db

// What a rebuild carried over.
struct Result
{
    qint64 rows = 0;       // every table
    qint64 properties = 0; // B_物件
    qint64 agents = 0;     // 業者マスタ
    qint64 buildings = 0;  // 棟マスタ
    // The property rows the damaged file could be seen to hold, read or not.
    qint64 propertiesCounted = 0;
    // The three tables were read to their end and hold nothing: a database without properties yet.
    bool mainTablesEmpty = true;
};

// Copies the damaged file aside (step 1); status is called between the steps.
void MakeSafetyCopy();
// Builds the new file and swaps it in (steps 2 and 3) and tells what it carried. When no property, broker or
// building could be carried,
// or fewer properties than the damaged file holds and the user does not agree, the damaged file stays in place,
// the user is told, and the answer is false.
bool RebuildAndSwap(const std::function<void()> &pumpEvents = {});

// Builds a database at target from the schema and carries into it every row of source that can still be read.
Result Rebuild(const QString &source, const QString &target, const std::function<void()> &pumpEvents = {});

// The newest dated copy of the daily backup, empty when there is none.
QString NewestBackup();
} // namespace mDbRepair
