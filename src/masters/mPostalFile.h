#pragma once
#include "masters/mPostalData.h"

#include <QList>
#include <QString>
#include <functional>

class cConnection;

// The national postal-code list as the import reads it: CP932 text, one code and town area a line, fields split
// at every comma, at least nine of them; fields 3 (code), 7 (prefecture), 8 (city) and 9 (town area) are used.
namespace mPostalFile {
// The town-area text of a code that has no town areas listed; it never enters an address.
inline constexpr const char *kNoTownArea = "以下に掲載がない場合";

struct Row
{
    QString code;       // field 3
    QString address;    // the joined address
    QString prefecture; // field 7
    QString address1;   // field 8 and field 9
};

// A field holding a double quote anywhere loses its first and last character; others stay as they are.
QString StripQuotes(const QString &field);
// The prefecture followed by address1, or address1 alone.
QString JoinAddress(const QString &prefecture, const QString &address1, bool withPrefecture);
// The keyword test on one raw line: the keywords in their narrow form, split at spaces, each looked for as it
// stands; with all, every word must be found, else one. An empty word is found in every line.
bool MatchKeywords(const QString &line, const QString &keywords, bool all);

struct Options
{
    bool withPrefecture = true;
    QString keywords;
    bool all = true; // AND
};
// Reads the file line by line: onRow gets each line that passes the keywords, progress the bytes read so far and
// the file's length. A file that cannot be opened (or is no plain file) raises 53; a line with fewer than nine
// fields raises 9, after the lines before it were handed over. A failed read, a line over the import readers'
// bound and a line (or a head) that is not CP932 raise 57 with what failed, also after the lines before.
void Read(const QString &path, const Options &options, const std::function<void(const Row &)> &onRow,
          const std::function<void(qint64 done, qint64 total)> &progress = {});

// The national list a new program folder is laid out with, under the program folder.
inline constexpr const char *kShippedList = "B_Post/ken_all.csv";
// Fills the postal table of a new database from the shipped list, read as the import reads it (addresses with
// the prefecture, every line): one prepared statement inside the caller's transaction. Without the file nothing
// is added; a damaged file raises as Read does.
void FillNewDatabase(cConnection &conn, const QString &listPath);
// Registers the fill from gAppPath + kShippedList as a seeder of new databases.
void RegisterFirstFill();

// Appends the pairs to the table in one transaction, with the log row 取込 / 郵便番号 / "<n>件" after its commit;
// progress gets the running count before each row. A failure rolls every row of this import back and raises.
void Import(const QString &table, const QList<mPostalData::Pair> &pairs,
            const std::function<void(int done)> &progress = {});
} // namespace mPostalFile
