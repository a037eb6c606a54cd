#pragma once
#include <QString>

// Faults of the file layer under SQLite, for the tests of what the program does when the disk fails. While an
// object lives, it stands between SQLite and every file whose path ends with the given text.
namespace TestSupport {
class SqliteFaults
{
public:
    explicit SqliteFaults(const QString &pathEnd);
    ~SqliteFaults();
    SqliteFaults(const SqliteFaults &) = delete;
    SqliteFaults &operator=(const SqliteFaults &) = delete;

    // Every read of the file fails with an I/O error.
    void FailReads(bool on);
    // The k-th read of the file from now (from 1) fails once with an I/O error; the reads after it succeed.
    void FailReadNumber(int k);
    // The k-th read of the file from now comes back short once (zero bytes, the buffer zeroed), as a read over a
    // network folder that broke off; the reads after it succeed.
    void ShortReadNumber(int k);
    // Whether that read has not come yet.
    bool ReadFailurePending() const;
    // Every write of the file or its journal fails as on a full disk.
    void DiskFull(bool on);
    // The file opens read-only, as a file in a folder the user cannot write opens (files opened before stay).
    void ReadOnly(bool on);
};
} // namespace TestSupport
